/*
 * Computes SHA-256 digests from data fed in pieces of any length. Update gathers bytes into
 * 64-byte blocks and passes them to Blocks, which picks the SHA extensions or the portable
 * Compress; Finish pads through Update and writes the digest. Both paths keep the eight state
 * words in the same order between calls, so the path may change in the middle of a digest. The
 * order of calls is Update as often as needed, then Finish once, as padding alters the state.
 */
#include "data/patcher/sha256.h"

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace r6m {
namespace {

// One constant a round, in round order; the extension path loads them four at a time.
constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// `n` must lie in 1 to 31, since a shift by 32 is undefined; the calls here use 2 to 25.
inline uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

std::atomic<bool> gShaAllowed{true};

// The CPU is asked once and the answer kept. SSE4.1 is required too, for the blends around the
// rounds.
bool CpuHasSha() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1");
  }();
  return has;
}

// The same compression with the SHA extensions: two rounds an instruction,
// the message schedule four words at a time. State words are kept as the
// instructions want them, ABEF and CDGH.
__attribute__((target("sha,sse4.1"))) void BlocksWithShaExtensions(uint32_t state[8],
                                                                    const uint8_t* data,
                                                                    size_t count) {
  // Reverses the bytes in each 32-bit word, as the message is big-endian and the CPU
  // little-endian.
  const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
  // The variable names list words from the highest lane to the lowest, so state[0], which is a,
  // sits lowest in dcba.
  __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0]));
  __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4]));
  __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
  __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
  __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
  __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
  for (; count > 0; --count, data += 64) {
    const __m128i abefBefore = abef, cdghBefore = cdgh;
    __m128i w[4];
    for (int i = 0; i < 4; ++i) {
      w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)),
                              byteSwap);
    }
    for (int group = 0; group < 16; ++group) {
      const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kRound[4 * group]));
      __m128i wk = _mm_add_epi32(w[group & 3], k);
      // Two rounds yield the new ABEF, while the old ABEF is by then the new CDGH. The result
      // therefore goes into `cdgh`, and the second call swaps the roles back.
      cdgh = _mm_sha256rnds2_epu32(cdgh, abef, wk);
      // The instruction reads the low two words of `wk`, so the upper two are moved down for the
      // next two rounds.
      wk = _mm_shuffle_epi32(wk, 0x0E);
      abef = _mm_sha256rnds2_epu32(abef, cdgh, wk);
      // Group 11 makes the words of group 15, the last one, so later groups need no schedule.
      if (group < 12) {
        // W[t] for the group four ahead, from the four groups held now.
        const __m128i& w0 = w[group & 3];
        const __m128i& w1 = w[(group + 1) & 3];
        const __m128i& w2 = w[(group + 2) & 3];
        const __m128i& w3 = w[(group + 3) & 3];
        // At group 0 the four hold W0 to W15; the alignr picks W9 to W12, the words seven back
        // from W16 to W19. The result replaces W0 to W3, which are no longer needed.
        const __m128i partial =
            _mm_add_epi32(_mm_sha256msg1_epu32(w0, w1), _mm_alignr_epi8(w3, w2, 4));
        w[group & 3] = _mm_sha256msg2_epu32(partial, w3);
      }
    }
    abef = _mm_add_epi32(abef, abefBefore);
    cdgh = _mm_add_epi32(cdgh, cdghBefore);
  }
  // Undoes the shuffles from the start, giving back the order a to h that Compress expects.
  const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
  const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

}  // namespace

void AllowShaInstructions(bool allowed) { gShaAllowed = allowed; }

bool ShaInstructionsInUse() { return gShaAllowed.load() && CpuHasSha(); }

void Sha256::Blocks(const uint8_t* data, size_t count) {
  if (ShaInstructionsInUse()) {
    BlocksWithShaExtensions(state, data, count);
    return;
  }
  for (; count > 0; --count, data += 64) Compress(data);
}

void Sha256::Compress(const uint8_t* block) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i)
    w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8 |
           uint32_t(block[4 * i + 3]);
  for (int i = 16; i < 64; ++i) {
    uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
  // t1 and t2 are taken from the old values, then the words move from h down to a so that none is
  // overwritten before it is copied.
  for (int i = 0; i < 64; ++i) {
    uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
    uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // The block's result is added to the state it began with, modulo 2^32.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
  state[5] += f;
  state[6] += g;
  state[7] += h;
}

void Sha256::Update(const uint8_t* data, size_t length) {
  total += length;
  // Tops up a partial block first: with 60 bytes held and 10 fed, 4 complete the block and 6 are
  // kept.
  if (buffered > 0) {
    size_t take = std::min(length, 64 - buffered);
    std::memcpy(buffer + buffered, data, take);
    buffered += take;
    data += take;
    length -= take;
    if (buffered < 64) return;
    Blocks(buffer, 1);
    buffered = 0;
  }
  // Whole blocks are hashed straight from the caller's memory; fewer than 64 bytes remain to be
  // copied.
  const size_t whole = length / 64;
  Blocks(data, whole);
  data += whole * 64;
  length -= whole * 64;
  std::memcpy(buffer, data, length);
  buffered = length;
}

void Sha256::Finish(uint8_t out[32]) {
  // Taken before the padding goes through Update, which adds to `total`.
  uint64_t bits = total * 8;
  uint8_t pad[72] = {0x80};
  // Leaves room for the 8 length bytes at a block's end. With 55 bytes held, 1 + 8 fill the block;
  // with 56, 64 + 8 are needed, the full 72 of `pad`.
  size_t padLength = (buffered < 56 ? 56 : 120) - buffered;
  for (int i = 0; i < 8; ++i) pad[padLength + i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
  Update(pad, padLength + 8);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 4; ++j) out[4 * i + j] = static_cast<uint8_t>(state[i] >> (24 - 8 * j));
}

}  // namespace r6m
