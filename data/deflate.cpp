#include "data/deflate.h"

#include <libdeflate.h>
#include <pthread.h>

#include <algorithm>

namespace r6m {
namespace {

constexpr int kLevelMax = 9;
// Deflate cannot expand input by more than 1032:1, so a longer length can
// never inflate exactly; refusing it early avoids allocating gigabytes for
// a damaged record.
constexpr uint64_t kMaxInflateRatio = 1032;
// Lengths up to this much are inflated in one call into a buffer of exactly
// that size; beyond it the buffer grows as the stream proves it yields more.
constexpr uint64_t kFirstInflateStep = 1u << 20;
constexpr uint64_t kPlausibleRatio = 8;

// Each thread keeps its compressors and its decompressor until it ends.
// They hang off a pthread key rather than a C++ thread_local: the main
// thread's thread_locals are destroyed before static objects, and the
// process-wide update pack still compresses its index in its destructor.
struct Kept {
  libdeflate_compressor* compressors[kLevelMax + 1] = {};
  libdeflate_decompressor* decompressor = nullptr;
};

void FreeKept(void* kept) {
  Kept* k = static_cast<Kept*>(kept);
  for (libdeflate_compressor* c : k->compressors) libdeflate_free_compressor(c);
  libdeflate_free_decompressor(k->decompressor);
  delete k;
}

Kept* ThisThread() {
  static pthread_key_t key;
  static const bool made = pthread_key_create(&key, FreeKept) == 0;
  if (!made) return nullptr;
  Kept* k = static_cast<Kept*>(pthread_getspecific(key));
  if (!k) {
    k = new Kept;
    if (pthread_setspecific(key, k) != 0) {
      delete k;
      return nullptr;
    }
  }
  return k;
}

libdeflate_compressor* CompressorFor(int level) {
  Kept* k = ThisThread();
  if (!k) return nullptr;
  if (!k->compressors[level]) k->compressors[level] = libdeflate_alloc_compressor(level);
  return k->compressors[level];
}

libdeflate_decompressor* Decompressor() {
  Kept* k = ThisThread();
  if (!k) return nullptr;
  if (!k->decompressor) k->decompressor = libdeflate_alloc_decompressor();
  return k->decompressor;
}

}  // namespace

bool DeflateZlib(const uint8_t* data, size_t size, int level, size_t maxSize, std::vector<uint8_t>& out) {
  out.clear();
  if (level < 0 || level > kLevelMax) return false;
  libdeflate_compressor* c = CompressorFor(level);
  if (!c) return false;
  // The whole bound, not just maxSize: the compressor gives up a few bytes
  // short of a tight buffer, and a stream of exactly maxSize must count.
  out.resize(libdeflate_zlib_compress_bound(c, size));
  size_t made = libdeflate_zlib_compress(c, data, size, out.data(), out.size());
  if (made == 0 || made > maxSize) made = 0;
  out.resize(made);
  return made > 0;
}

bool InflateZlibExact(const uint8_t* src, size_t srcLen, size_t length, std::vector<uint8_t>& out) {
  libdeflate_decompressor* d = Decompressor();
  if (!d || static_cast<uint64_t>(length) > static_cast<uint64_t>(srcLen) * kMaxInflateRatio) {
    out.clear();
    return false;
  }
  uint8_t none = 0;  // a valid destination for an empty result
  size_t room = static_cast<size_t>(
      std::min<uint64_t>(length, kFirstInflateStep + static_cast<uint64_t>(srcLen) * kPlausibleRatio));
  for (;;) {
    out.resize(room);  // bytes already there are overwritten, not cleared first
    uint8_t* dst = out.empty() ? &none : out.data();
    if (room == length) {
      // Without a place for the actual size, anything but exactly `length` fails.
      if (libdeflate_zlib_decompress(d, src, srcLen, dst, length, nullptr) == LIBDEFLATE_SUCCESS) return true;
      break;
    }
    size_t made = 0;
    // Success here means the stream ended short of `length`.
    if (libdeflate_zlib_decompress(d, src, srcLen, dst, room, &made) != LIBDEFLATE_INSUFFICIENT_SPACE) break;
    room = static_cast<size_t>(std::min<uint64_t>(length, static_cast<uint64_t>(room) * 2));
  }
  out.clear();
  return false;
}

}  // namespace r6m
