#pragma once
// One fuzz input for the readers of the login road, fed as a server would feed them:
// byte 0 picks the reader, byte 1 how the connection opens, the rest is what the
// server sends (or, for the profile and key readers, the file or key text; for the
// snapshot, the game's packets as framed on the connection).
#include <cstddef>
#include <cstdint>

namespace r6fuzz {

// The readers, by the first byte of an input (taken modulo kLoginReaders).
enum LoginReader : uint8_t {
  kAuthLogin = 0,       // the authentication server's answer
  kCharacterList = 1,   // the game core's login answer and character list
  kSelectAndEnter = 2,  // the list, then selecting a character and entering the game
  kCreateDelete = 3,    // the list, then creating and deleting a character
  kChannelStatus = 4,   // the channel-status answer
  kMarkDownload = 5,    // the guild-mark index and blocks
  kMarkUpload = 6,      // the mark server's side of an upload
  kProfileFiles = 7,    // "protocol.txt", a line "%%", then "sequence.bin"
  kLegacyKey = 8,       // the build's legacy key text
  kSnapshot = 9,        // game packets into the client's world, a snapshot read after each
  kWarps = 10,          // the list, then entering the game through the cores and warps the
                        // packets name, and a rejoin: one stream a connection, apart by a
                        // line "%%"; every connection reaches the fuzz server whatever
                        // address and port the packets name
  kLoginReaders = 11,
};

// How the connection opens, by the second byte (taken modulo 4).
enum LoginOpening : uint8_t {
  kNoProof = 0,      // no trusted key: the stream is the server's first byte on
  kServedProof = 1,  // a trusted key, and the server proves itself before the stream
  kFuzzedProof = 2,  // a trusted key, and the stream's first 96 bytes are the proof reply
  kLegacyCipher = 3, // a profile with LEGACY_TEA: what follows the first phase that turns the
                     // cipher on goes enciphered under the legacy key, as the server sends it
  kOpenings = 4,
};

// Runs one input; traps on any broken invariant.
void RunLoginInput(const uint8_t* data, size_t size);

}  // namespace r6fuzz
