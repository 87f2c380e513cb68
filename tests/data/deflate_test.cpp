// Whole-buffer zlib streams checked against zlib itself: zlib reads every
// stream made here, every stream zlib makes reads here, and a damaged stream
// never reads as anything but its original content.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "data/deflate.h"
#include "tests/data/pack_oracle.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::Bytes;

// zlib's verdict on a stream that must yield exactly `length` bytes.
bool ZlibInflate(const Bytes& stream, size_t length, Bytes& out) {
  out.assign(length + 1, 0);  // the spare byte shows a stream that runs long
  uLongf made = static_cast<uLongf>(out.size());
  uLong used = static_cast<uLong>(stream.size());
  const uint8_t none = 0;
  int rc = uncompress2(out.data(), &made, stream.empty() ? &none : stream.data(), &used);
  out.resize(rc == Z_OK ? made : 0);
  return rc == Z_OK && made == length;
}

// A test-side writer: zlib's deflate with a chosen window, memory level and
// strategy, so the reader meets stored, fixed and dynamic blocks and small
// windows, not only what one compressor happens to emit.
Bytes ZlibDeflate(const Bytes& content, int level, int windowBits = 15, int memLevel = 8,
                  int strategy = Z_DEFAULT_STRATEGY) {
  z_stream zs{};
  EXPECT_EQ(deflateInit2(&zs, level, Z_DEFLATED, windowBits, memLevel, strategy), Z_OK);
  Bytes out(deflateBound(&zs, static_cast<uLong>(content.size())));
  zs.next_in = const_cast<Bytef*>(content.data());
  zs.avail_in = static_cast<uInt>(content.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

struct Content {
  const char* name;
  Bytes data;
};

std::vector<Content> Contents() {
  Bytes mixed = r6test::TextBytes(300000, 4);
  Bytes noise = r6test::RandomBytes(300000, 5);
  mixed.insert(mixed.end(), noise.begin(), noise.end());
  return {
      {"empty", {}},
      {"one byte", {'x'}},
      {"text", r6test::TextBytes(100000, 1)},
      {"random", r6test::RandomBytes(50000, 2)},
      // Far more than 8:1 and past a megabyte: the reader's growing path.
      {"zeros", Bytes(3u << 20, 0)},
      {"text then noise", mixed},
  };
}

TEST(DeflateZlib, ZlibReadsWhatWeMakeAtEveryLevel) {
  for (const Content& c : Contents()) {
    for (int level = 0; level <= 9; ++level) {
      SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(level));
      Bytes stream, back;
      ASSERT_TRUE(r6m::DeflateZlib(c.data.data(), c.data.size(), level, r6m::kDeflateAnySize, stream));
      ASSERT_TRUE(ZlibInflate(stream, c.data.size(), back));
      EXPECT_EQ(back, c.data);
      ASSERT_TRUE(r6m::InflateZlibExact(stream.data(), stream.size(), c.data.size(), back));
      EXPECT_EQ(back, c.data);
    }
  }
}

Bytes FileStart(const std::string& path, size_t most) {
  std::string bytes = r6test::ReadWholeFile(path);
  return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(std::min(most, bytes.size())));
}

// The packs' writers must not store more than zlib would at their level.
// Real content: prose and machine code. (Streams of a few words picked at
// random compress a little worse than zlib's at levels 5 to 9.)
TEST(DeflateZlib, RealContentIsNoLargerThanZlibsWithinTwoPercent) {
  const Content contents[] = {{"licence text", FileStart("/usr/share/common-licenses/GPL-3", 1u << 20)},
                              {"this program", FileStart("/proc/self/exe", 1u << 20)}};
  for (const Content& c : contents) {
    ASSERT_GT(c.data.size(), 30000u) << c.name;
    for (int level = 1; level <= 9; ++level) {
      SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(level));
      Bytes ours;
      ASSERT_TRUE(r6m::DeflateZlib(c.data.data(), c.data.size(), level, r6m::kDeflateAnySize, ours));
      EXPECT_LE(ours.size(), ZlibDeflate(c.data, level).size() * 102 / 100);
    }
  }
}

TEST(DeflateZlib, SizeLimitAndLevelsOutsideZlibsScaleFail) {
  Bytes text = r6test::TextBytes(20000, 3);
  Bytes stream;
  ASSERT_TRUE(r6m::DeflateZlib(text.data(), text.size(), 6, r6m::kDeflateAnySize, stream));
  const size_t size = stream.size();
  struct Case {
    const char* name;
    int level;
    size_t maxSize;
    bool ok;
  };
  const Case cases[] = {
      {"limit equal to the stream", 6, size, true},
      {"limit one byte short", 6, size - 1, false},
      {"no room at all", 6, 0, false},
      {"level -1", -1, r6m::kDeflateAnySize, false},
      {"level 10", 10, r6m::kDeflateAnySize, false},
  };
  for (const Case& c : cases) {
    Bytes out{1, 2, 3};
    EXPECT_EQ(r6m::DeflateZlib(text.data(), text.size(), c.level, c.maxSize, out), c.ok) << c.name;
    if (c.ok) EXPECT_EQ(out, stream) << c.name;
    else EXPECT_TRUE(out.empty()) << c.name;
  }
}

TEST(InflateZlibExact, ReadsWhatZlibMakesInEveryBlockKindOnlyAtItsExactLength) {
  struct Writer {
    const char* name;
    int level, windowBits, memLevel, strategy;
  };
  const Writer writers[] = {
      {"stored blocks", 0, 15, 8, Z_DEFAULT_STRATEGY}, {"level 1", 1, 15, 8, Z_DEFAULT_STRATEGY},
      {"level 6", 6, 15, 8, Z_DEFAULT_STRATEGY},       {"level 9", 9, 15, 8, Z_DEFAULT_STRATEGY},
      {"fixed codes", 6, 15, 8, Z_FIXED},              {"Huffman only", 6, 15, 8, Z_HUFFMAN_ONLY},
      {"runs only", 6, 15, 8, Z_RLE},                  {"512-byte window", 9, 9, 1, Z_DEFAULT_STRATEGY},
  };
  for (const Content& c : Contents()) {
    for (const Writer& w : writers) {
      SCOPED_TRACE(std::string(c.name) + ", " + w.name);
      Bytes stream = ZlibDeflate(c.data, w.level, w.windowBits, w.memLevel, w.strategy);
      Bytes out{9};
      ASSERT_TRUE(r6m::InflateZlibExact(stream.data(), stream.size(), c.data.size(), out));
      EXPECT_EQ(out, c.data);
      for (size_t length : {c.data.size() + 1, c.data.size() - 1}) {
        if (length > c.data.size() + 1) continue;  // no shorter length for empty content
        out = {9};
        EXPECT_FALSE(r6m::InflateZlibExact(stream.data(), stream.size(), length, out)) << length;
        EXPECT_TRUE(out.empty());
      }
    }
  }
}

// Memory that ends where an unreadable page begins: bytes placed at its end
// make any read past them fault, even inside a library built without
// sanitizers.
class GuardedTail {
 public:
  explicit GuardedTail(size_t room) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    span_ = (room + page - 1) / page * page + page;
    void* base = mmap(nullptr, span_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    base_ = base == MAP_FAILED ? nullptr : static_cast<uint8_t*>(base);
    guard_ = base_ ? base_ + span_ - page : nullptr;
    if (base_ && mprotect(guard_, page, PROT_NONE) != 0) guard_ = nullptr;
  }
  ~GuardedTail() {
    if (base_) munmap(base_, span_);
  }
  bool ok() const { return guard_ != nullptr; }
  const uint8_t* Place(const uint8_t* bytes, size_t size) {
    std::memcpy(guard_ - size, bytes, size);
    return guard_ - size;
  }

 private:
  uint8_t* base_ = nullptr;
  uint8_t* guard_ = nullptr;
  size_t span_ = 0;
};

// Every cut of a stream fails; every single flipped bit either fails or,
// where it lands in bits no decoder looks at, reads the original content.
// zlib gives the same verdict each time. Each damaged stream ends at an
// unreadable page, so reading past it crashes the test.
TEST(InflateZlibExact, EveryTruncationAndBitFlipIsRefusedOrReadsTheOriginal) {
  const Bytes content = r6test::TextBytes(3000, 21);
  Bytes ours;
  ASSERT_TRUE(r6m::DeflateZlib(content.data(), content.size(), 6, r6m::kDeflateAnySize, ours));
  struct Stream {
    const char* name;
    Bytes bytes;
  };
  const Stream streams[] = {{"ours", ours}, {"zlib's", ZlibDeflate(content, 9)},
                            {"zlib's fixed codes", ZlibDeflate(content, 6, 15, 8, Z_FIXED)}};
  GuardedTail tail(content.size());
  ASSERT_TRUE(tail.ok());
  for (const Stream& s : streams) {
    SCOPED_TRACE(s.name);
    Bytes out, zlibOut;
    for (size_t cut = 0; cut < s.bytes.size(); ++cut) {
      const uint8_t* damaged = tail.Place(s.bytes.data(), cut);
      out = {9};
      EXPECT_FALSE(r6m::InflateZlibExact(damaged, cut, content.size(), out)) << "cut at " << cut;
      EXPECT_TRUE(out.empty());
    }
    int harmless = 0;
    for (size_t bit = 0; bit < s.bytes.size() * 8; ++bit) {
      Bytes damaged = s.bytes;
      damaged[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
      bool ok = r6m::InflateZlibExact(tail.Place(damaged.data(), damaged.size()), damaged.size(), content.size(), out);
      ASSERT_EQ(ok, ZlibInflate(damaged, content.size(), zlibOut)) << "bit " << bit;
      if (ok) {
        ASSERT_EQ(out, content) << "bit " << bit;
        ++harmless;
      } else {
        ASSERT_TRUE(out.empty()) << "bit " << bit;
      }
    }
    EXPECT_LT(harmless, 8) << "only the unused bits after the last block may flip unnoticed";
  }
}

// Each thread has its own compressors and decompressor: threads working at
// once at both pack levels still make streams zlib reads back.
TEST(DeflateZlib, ThreadsWorkingAtOnceKeepTheirOwnState) {
  std::vector<std::thread> threads;
  std::vector<int> failures(6, 0);
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([t, &failures] {
      for (int round = 0; round < 12; ++round) {
        Bytes content = r6test::TextBytes(40000 + 977 * static_cast<size_t>(round), static_cast<uint64_t>(t * 100 + round));
        Bytes stream, back, zlibBack;
        int level = round % 2 ? 9 : 6;
        if (!r6m::DeflateZlib(content.data(), content.size(), level, r6m::kDeflateAnySize, stream) ||
            !ZlibInflate(stream, content.size(), zlibBack) || zlibBack != content ||
            !r6m::InflateZlibExact(stream.data(), stream.size(), content.size(), back) || back != content)
          ++failures[static_cast<size_t>(t)];
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(failures, std::vector<int>(6, 0));
}

}  // namespace
