/*
 * Enciphers or deciphers a buffer in place, working through its whole 8-byte blocks from the
 * front. Each public function takes eight blocks at a time through the lane version while that
 * many remain, then finishes with the single-block version. Both versions run the same rounds on
 * the same key words, so where the split falls does not change the result. No block depends on
 * another, and nothing is kept between calls.
 */
#include "net/xtea.h"

namespace r6net {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
// Taken modulo 2^32, this is what sum holds after 32 encrypting rounds, so decryption counts back
// from it to 0.
constexpr uint32_t kDecryptStart = 0xC6EF3720u;  // kDelta * 32
constexpr size_t kLanes = 8;                    // blocks worked on together

// Eight independent blocks at once: the compiler turns these lane loops into
// vector code, which is what lifts the cipher well above one block at a time.
typedef uint32_t Lanes __attribute__((vector_size(kLanes * 4)));

inline uint32_t Load32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void Store32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

void LoadLanes(const uint8_t* p, Lanes& v0, Lanes& v1) {
  for (size_t i = 0; i < kLanes; ++i) {
    v0[i] = Load32(p + 8 * i);
    v1[i] = Load32(p + 8 * i + 4);
  }
}
void StoreLanes(uint8_t* p, const Lanes& v0, const Lanes& v1) {
  for (size_t i = 0; i < kLanes; ++i) {
    Store32(p + 8 * i, v0[i]);
    Store32(p + 8 * i + 4, v1[i]);
  }
}

void EncryptBlock(uint8_t* p, const TeaKey& k) {
  uint32_t v0 = Load32(p), v1 = Load32(p + 4), sum = 0;
  for (int i = 0; i < 32; ++i) {
    v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + k[sum & 3]);
    // The sum moves on between the two halves, so each half picks its own key word: the first
    // round uses k[0], then k[3].
    sum += kDelta;
    v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + k[(sum >> 11) & 3]);
  }
  Store32(p, v0);
  Store32(p + 4, v1);
}

void DecryptBlock(uint8_t* p, const TeaKey& k) {
  uint32_t v0 = Load32(p), v1 = Load32(p + 4), sum = kDecryptStart;
  for (int i = 0; i < 32; ++i) {
    // The halves are undone in reverse order, v1 first, because its mask was made from the v0 that
    // the round left behind.
    v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + k[(sum >> 11) & 3]);
    sum -= kDelta;
    v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + k[sum & 3]);
  }
  Store32(p, v0);
  Store32(p + 4, v1);
}

void EncryptLanes(uint8_t* p, const TeaKey& k) {
  Lanes v0, v1;
  LoadLanes(p, v0, v1);
  uint32_t sum = 0;
  for (int i = 0; i < 32; ++i) {
    v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + k[sum & 3]);
    sum += kDelta;
    v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + k[(sum >> 11) & 3]);
  }
  StoreLanes(p, v0, v1);
}

void DecryptLanes(uint8_t* p, const TeaKey& k) {
  Lanes v0, v1;
  LoadLanes(p, v0, v1);
  uint32_t sum = kDecryptStart;
  for (int i = 0; i < 32; ++i) {
    v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + k[(sum >> 11) & 3]);
    sum -= kDelta;
    v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + k[sum & 3]);
  }
  StoreLanes(p, v0, v1);
}

}  // namespace

void TeaEncrypt(uint8_t* data, size_t length, const TeaKey& key) {
  // A length of 84 gives 10 blocks: one lane pass, two single blocks, and the last 4 bytes stay as
  // they were.
  size_t blocks = length / 8, i = 0;
  for (; i + kLanes <= blocks; i += kLanes) EncryptLanes(data + 8 * i, key);
  for (; i < blocks; ++i) EncryptBlock(data + 8 * i, key);
}

void TeaDecrypt(uint8_t* data, size_t length, const TeaKey& key) {
  size_t blocks = length / 8, i = 0;
  for (; i + kLanes <= blocks; i += kLanes) DecryptLanes(data + 8 * i, key);
  for (; i < blocks; ++i) DecryptBlock(data + 8 * i, key);
}

TeaKey TeaKeyFromBytes(const uint8_t bytes[16]) {
  return {Load32(bytes), Load32(bytes + 4), Load32(bytes + 8), Load32(bytes + 12)};
}

}  // namespace r6net
