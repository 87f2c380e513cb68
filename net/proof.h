#pragma once
// The server-proof handshake: the server signs the key agreement with one of
// the operator's Ed25519 keys; both sides derive a stream key from it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace r6net {

using ProofPublicKey = std::array<uint8_t, 32>;

struct ProofHello {
  std::array<uint8_t, 32> secret{};     // ephemeral X25519 secret key
  std::array<uint8_t, 32> publicKey{};  // its public key
};

// The three labels mixed into the exchange; they must match the servers.
struct ProofLabels {
  std::string serverSignature;  // 19 bytes
  std::string clientProof;      // 19 bytes
  std::string streamKey;        // 16 bytes
};

// Development labels; the build's configuration replaces them with SetProofLabels.
ProofLabels DevelopmentProofLabels();

// Process-wide, set once on the main thread before any connection is made.
// An empty key list leaves the handshake off.
void SetProof(const std::vector<ProofPublicKey>& keys, const std::array<uint8_t, 32>& clientValue);
// False (nothing changed) when a label has the wrong length.
bool SetProofLabels(const ProofLabels& labels);
bool ProofOn();

void ProofBegin(ProofHello& hello);
// Checks the server's 96-byte reply; on success writes the 32-byte proof and
// the 16-byte stream key. False (outputs untouched) when no trusted key
// verifies the signature or the server's key is of low order.
bool ProofFinish(const ProofHello& hello, const uint8_t reply[96], uint8_t proof[32],
                 uint8_t streamKey[16]);

// The system random source shared by the handshake and the session keys.
uint32_t RandomWord();

}  // namespace r6net
