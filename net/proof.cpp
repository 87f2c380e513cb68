/*
 * Runs the client's side of a key exchange in which the server signs its answer. SetProof supplies
 * the accepted server keys and the client value; ProofBegin then makes a fresh key pair, and
 * ProofFinish needs that same hello along with the server's reply. From the shared secret it
 * derives two separate outputs, the proof and the stream key. Keys, client value and labels sit in
 * one process-wide state.
 */
#include "net/proof.h"

#include <sodium.h>

#include <cstring>
#include <random>

namespace r6net {
namespace {

struct ProofState {
  std::vector<ProofPublicKey> keys;
  std::array<uint8_t, 32> clientValue{};
  ProofLabels labels = DevelopmentProofLabels();
};

ProofState& State() {
  static ProofState state;
  return state;
}

void EnsureSodium() {
  static const int ready = sodium_init();
  (void)ready;
}

}  // namespace

ProofLabels DevelopmentProofLabels() {
  // Development values, not those of any production server.
  return {"r6dev-server-sign-1", "r6dev-client-prove1", "r6dev-stream-key"};
}

void SetProof(const std::vector<ProofPublicKey>& keys, const std::array<uint8_t, 32>& clientValue) {
  State().keys = keys;
  State().clientValue = clientValue;
}

bool SetProofLabels(const ProofLabels& labels) {
  // ProofFinish copies exactly 19, 19 and 16 bytes out of these labels, so other lengths would
  // break its fixed layouts. A refused set leaves the current labels in place.
  if (labels.serverSignature.size() != 19 || labels.clientProof.size() != 19 ||
      labels.streamKey.size() != 16)
    return false;
  State().labels = labels;
  return true;
}

bool ProofOn() { return !State().keys.empty(); }

uint32_t RandomWord() {
  static std::random_device device("/dev/urandom");
  return device();
}

void ProofBegin(ProofHello& hello) {
  EnsureSodium();
  // Only the low byte of each random word is kept, so 32 words are drawn.
  for (auto& b : hello.secret) b = static_cast<uint8_t>(RandomWord());
  crypto_scalarmult_base(hello.publicKey.data(), hello.secret.data());
}

bool ProofFinish(const ProofHello& hello, const uint8_t reply[96], uint8_t proof[32],
                 uint8_t streamKey[16]) {
  EnsureSodium();
  const ProofState& state = State();
  if (state.keys.empty()) return false;

  const std::string& sigLabel = state.labels.serverSignature;
  uint8_t signedMessage[64 + 83];
  // The reply is the server's public key (32 bytes), then its signature (64). crypto_sign_open
  // expects the signature in front of the message, which is label, client key and server key: 19 +
  // 32 + 32 = 83 bytes. Signing the client's fresh key ties the reply to this hello.
  std::memcpy(signedMessage, reply + 32, 64);
  std::memcpy(signedMessage + 64, sigLabel.data(), 19);
  std::memcpy(signedMessage + 64 + 19, hello.publicKey.data(), 32);
  std::memcpy(signedMessage + 64 + 51, reply, 32);

  // Every key is tried, also after a success, so the time taken does not tell which one matched.
  bool accepted = false;
  for (const auto& key : state.keys) {
    uint8_t opened[sizeof signedMessage];
    unsigned long long openedLength = 0;
    if (crypto_sign_open(opened, &openedLength, signedMessage, sizeof signedMessage, key.data()) == 0 &&
        openedLength == 83)
      accepted = true;
  }
  if (!accepted) return false;

  // A low-order server key gives an all-zero secret, which libsodium refuses: not proven.
  uint8_t shared[32];
  if (crypto_scalarmult(shared, hello.secret.data(), reply) != 0) return false;

  uint8_t digest[64];
  uint8_t proofInput[19 + 32 + 32 + 32 + 32];
  // The parts start at 0, 19, 51, 83 and 115 and fill 147 bytes; changing a label's length shifts
  // all later ones.
  std::memcpy(proofInput, state.labels.clientProof.data(), 19);
  std::memcpy(proofInput + 19, state.clientValue.data(), 32);
  std::memcpy(proofInput + 51, shared, 32);
  std::memcpy(proofInput + 83, hello.publicKey.data(), 32);
  std::memcpy(proofInput + 115, reply, 32);
  crypto_hash_sha512(digest, proofInput, sizeof proofInput);
  std::memcpy(proof, digest, 32);

  uint8_t keyInput[16 + 32 + 32 + 32];
  // A different label and no client value keep this hash distinct from the proof, though both use
  // the same secret.
  std::memcpy(keyInput, state.labels.streamKey.data(), 16);
  std::memcpy(keyInput + 16, shared, 32);
  std::memcpy(keyInput + 48, hello.publicKey.data(), 32);
  std::memcpy(keyInput + 80, reply, 32);
  crypto_hash_sha512(digest, keyInput, sizeof keyInput);
  std::memcpy(streamKey, digest, 16);

  // sodium_memzero is used because a plain memset of buffers about to go out of scope may be
  // optimised away.
  sodium_memzero(shared, sizeof shared);
  sodium_memzero(digest, sizeof digest);
  sodium_memzero(proofInput, sizeof proofInput);
  sodium_memzero(keyInput, sizeof keyInput);
  return true;
}

}  // namespace r6net
