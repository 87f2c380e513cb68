// The LZO1X decoder against liblzo2's compressors and decoder and the lzop tool. Inputs
// and outputs sit against inaccessible pages, so any access past either buffer faults
// in every build, not only under a sanitizer.
#include "net/lzo1x_decompress.h"

#include <gtest/gtest.h>
#include <lzo/lzo1x.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/net/support/lzo_samples.h"
#include "tests/support/run_process.h"

namespace {

using r6test::Bytes;
using r6test::LzoCompress;
using r6test::LzoLevel;

// Bytes placed flush against an inaccessible page: after them by default, before them
// with `fenceBefore`.
class Fenced {
 public:
  // The size is rounded up to whole pages and one page is added on each side. With 4096-byte
  // pages, 7 bytes get a 4096-byte body and data_ starts 4089 bytes into it, so reading byte 7
  // faults, while reads just below data_ land in slack unless fenceBefore is set. Size 0 gives an
  // empty body: data_ is then non-null but points at an inaccessible page.
  explicit Fenced(const Bytes& bytes, bool fenceBefore = false) : size_(bytes.size()) {
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t body = (size_ + page - 1) / page * page;
    length_ = body + 2 * page;
    // Everything starts inaccessible and only the body is opened below, which leaves a guard page
    // at either end.
    void* map = mmap(nullptr, length_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return;
    base_ = static_cast<uint8_t*>(map);
    mprotect(base_ + page, body, PROT_READ | PROT_WRITE);
    data_ = fenceBefore ? base_ + page : base_ + page + body - size_;
    if (size_) std::memcpy(data_, bytes.data(), size_);
  }
  // The non-zero fill keeps output the decoder never wrote from passing as correctly decoded
  // zeros.
  explicit Fenced(size_t size, bool fenceBefore = false) : Fenced(Bytes(size, 0xEE), fenceBefore) {}
  ~Fenced() {
    if (base_) munmap(base_, length_);
  }
  // The mapping has one owner; a copy would unmap it a second time.
  Fenced(const Fenced&) = delete;
  Fenced& operator=(const Fenced&) = delete;

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  Bytes bytes() const { return Bytes(data_, data_ + size_); }

 private:
  size_t size_;
  size_t length_ = 0;
  // Stays null when the mapping fails, which tells the destructor there is nothing to unmap.
  uint8_t* base_ = nullptr;
  uint8_t* data_ = nullptr;
};

// The size is the exact output length demanded, not just a capacity. The output buffer is copied
// to out even when decoding fails, so its contents mean something only when the result is true.
bool Decode(const Bytes& stream, size_t size, Bytes* out = nullptr) {
  Fenced input(stream), output(size);
  const bool ok = r6net::Lzo1xDecompress(input.data(), input.size(), output.data(), size);
  if (out) *out = output.bytes();
  return ok;
}

// liblzo2's verdict: the stream decodes to exactly `size` bytes (input left over allowed).
bool ReferenceDecodes(const Bytes& stream, size_t size, Bytes* out = nullptr) {
  // The spare byte keeps the pointer non-null when size is 0. It is never offered to liblzo2,
  // which is told the capacity is size.
  Bytes buffer(size + 1);
  lzo_uint written = size;
  const int result = lzo1x_decompress_safe(stream.data(), stream.size(), buffer.data(), &written, nullptr);
  buffer.resize(size);
  if (out) *out = buffer;
  // On entry written held the capacity, on return it holds the bytes produced. liblzo2 accepts a
  // stream that yields less than the capacity, so the equality is what makes its verdict as strict
  // as the exact-size rule of the decoder under test.
  return (result == LZO_E_OK || result == LZO_E_INPUT_NOT_CONSUMED) && written == size;
}

struct Sample {
  const char* name;
  Bytes data;
};

// Mark blocks are repeated in turn until they cover the size, then the last one is cut to fit. For
// size 0 the loop does not run and all four samples are empty.
std::vector<Sample> Samples(size_t size) {
  const auto image = r6test::MarkImage(7, 60);
  Bytes marks;
  for (int p = 0; marks.size() < size; p = (p + 1) % r6test::kMarkBlocks) {
    const auto block = r6test::MarkBlock(image, p);
    marks.insert(marks.end(), block.begin(), block.end());
  }
  marks.resize(size);
  return {{"zeros", Bytes(size, 0)},
          {"random", r6test::RandomBytes(size, size + 1)},
          {"text", r6test::TextBytes(size, size + 2)},
          {"marks", marks}};
}

void RoundTrips(LzoLevel level, const std::vector<size_t>& sizes) {
  for (size_t size : sizes)
    for (const auto& sample : Samples(size)) {
      SCOPED_TRACE(std::string(sample.name) + " of " + std::to_string(size) + " bytes");
      const Bytes stream = LzoCompress(sample.data, level);
      // Even empty data compresses to the three-byte end marker.
      ASSERT_GE(stream.size(), 3u);
      Bytes out;
      EXPECT_TRUE(Decode(stream, size, &out));
      EXPECT_TRUE(out == sample.data);
      // A size one too large must fail although every byte decodes, and one too small must fail as
      // an overrun. Size 0 skips the latter because size - 1 would wrap around.
      EXPECT_FALSE(Decode(stream, size + 1));
      if (size > 0) {
        EXPECT_FALSE(Decode(stream, size - 1));
      }
      // Decoding has to stop at the first end marker and ignore what follows, even when that
      // begins like another marker.
      Bytes trailing = stream;
      trailing.insert(trailing.end(), {0x11, 0x00, 0x00, 0xFF, 0x00});
      EXPECT_TRUE(Decode(trailing, size, &out));
      EXPECT_TRUE(out == sample.data);
    }
}

const std::vector<size_t> kSizes = {0, 1, 3, 4, 17, 18, 255, 256, 4096, 12288, 65537, 1 << 20};

TEST(Lzo1xDecompress, DecodesWhatLzo1x1Wrote) { RoundTrips(LzoLevel::Fast, kSizes); }
TEST(Lzo1xDecompress, DecodesWhatLzo1x999Wrote) { RoundTrips(LzoLevel::Best, kSizes); }

// lzop's container: a header, then blocks of (uncompressed length, compressed length,
// checksums, data) up to a zero length; a block whose lengths are equal is stored as it is.
struct LzopBlock {
  uint32_t length = 0;
  Bytes data;
  bool stored() const { return data.size() == length; }
};

// Appends each block to blocks and returns true only on reaching the zero length that ends the
// list. A file that stops early returns false, with the blocks read so far left in place.
// Checksums are stepped over, not verified.
bool ReadLzop(const std::string& file, std::vector<LzopBlock>& blocks) {
  size_t at = 0;
  auto take = [&](size_t n) {
    if (at + n > file.size()) return false;
    at += n;
    return true;
  };
  // Reads n bytes, most significant first: 0x09 0x40 becomes 0x0940. The cast to uint8_t stops a
  // char of 0x80 or more from being sign-extended over the bytes already read.
  auto be = [&](size_t n, uint32_t& value) {
    if (at + n > file.size()) return false;
    value = 0;
    for (size_t i = 0; i < n; ++i) value = value << 8 | uint8_t(file[at + i]);
    at += n;
    return true;
  };
  static const char kMagic[] = "\x89LZO\x00\r\n\x1a\n";
  // The length is given explicitly because the magic contains a zero byte, at which a plain C
  // string conversion would stop after four characters.
  if (file.compare(0, 9, std::string(kMagic, 9)) != 0) return false;
  at = 9;
  uint32_t version = 0, needed = 0, flags = 0, nameLength = 0;
  if (!be(2, version) || !take(2) || !be(2, needed) || !take(2) || !be(4, flags)) return false;
  // Older headers lack some of the fields stepped over here, so reading on would lose the
  // alignment.
  if (version < 0x0940) return false;
  constexpr uint32_t kAdlerData = 0x1, kAdlerCompressed = 0x2, kExtra = 0x40, kCrcData = 0x100,
                     kCrcCompressed = 0x200, kFilter = 0x800;
  if ((flags & kFilter) && !take(4)) return false;
  if (!take(4 + 8) || !be(1, nameLength) || !take(nameLength + 4)) return false;
  if (flags & kExtra) {
    uint32_t extra = 0;
    if (!be(4, extra) || !take(extra + 4)) return false;
  }
  for (;;) {
    LzopBlock block;
    uint32_t compressed = 0;
    if (!be(4, block.length)) return false;
    if (block.length == 0) return true;
    if (!be(4, compressed)) return false;
    const int dataSums = bool(flags & kAdlerData) + bool(flags & kCrcData);
    const int packedSums = bool(flags & kAdlerCompressed) + bool(flags & kCrcCompressed);
    // Checksums of the packed data exist only for blocks that shrank. With one checksum flag of
    // each kind set, a compressed block has 8 bytes to skip and a stored one 4.
    if (!take(4 * size_t(dataSums) + (compressed < block.length ? 4 * size_t(packedSums) : 0))) return false;
    if (at + compressed > file.size()) return false;
    block.data.assign(file.begin() + long(at), file.begin() + long(at + compressed));
    at += compressed;
    blocks.push_back(std::move(block));
  }
}

TEST(Lzo1xDecompress, DecodesTheBlocksOfLzopFiles) {
  // Several of lzop's 256 KiB blocks: some compress, the random ones are stored.
  Bytes original = r6test::TextBytes(300000, 1);
  const auto image = r6test::MarkImage(3, 70);
  original.insert(original.end(), image.begin(), image.end());
  // 600000 random bytes span more than two 256 KiB blocks, so at least one block holds nothing
  // else, wherever the noise begins.
  const Bytes noise = r6test::RandomBytes(600000, 2);
  original.insert(original.end(), noise.begin(), noise.end());
  const std::string input(original.begin(), original.end());
  for (const char* level : {"-1", "-9"}) {
    SCOPED_TRACE(std::string("lzop ") + level);
    const auto run = r6test::RunProcess({"lzop", level, "-c"}, input);
    ASSERT_EQ(run.exitCode, 0) << "lzop did not run";
    std::vector<LzopBlock> blocks;
    ASSERT_TRUE(ReadLzop(run.out, blocks));
    Bytes joined;
    int decoded = 0, stored = 0;
    for (const auto& block : blocks) {
      // A stored block is already its own output; for a compressed one this copy is overwritten by
      // Decode.
      Bytes out = block.data;
      if (block.stored()) {
        ++stored;
      } else {
        ++decoded;
        ASSERT_TRUE(Decode(block.data, block.length, &out)) << "block " << decoded + stored;
      }
      joined.insert(joined.end(), out.begin(), out.end());
    }
    // These counts make sure both kinds of block were really exercised, since the joined
    // comparison alone would not show it.
    EXPECT_GE(decoded, 2);
    EXPECT_GE(stored, 1);
    EXPECT_TRUE(joined == original);
  }
}

TEST(Lzo1xDecompress, EveryCutOfAStreamFailsWithinItsInput) {
  const auto image = r6test::MarkImage(11, 50);
  const std::vector<std::pair<Bytes, LzoLevel>> sources = {
      {r6test::TextBytes(3000, 4), LzoLevel::Fast},
      {r6test::TextBytes(3000, 4), LzoLevel::Best},
      {r6test::MarkBlock(image, 9), LzoLevel::Best},
      {Bytes(40000, 0), LzoLevel::Fast},
      {r6test::RandomBytes(700, 5), LzoLevel::Fast},
  };
  for (const auto& [data, level] : sources) {
    const Bytes stream = LzoCompress(data, level);
    SCOPED_TRACE("stream of " + std::to_string(stream.size()) + " bytes");
    // Even the last cuts must fail: without its final byte a stream has produced all its output,
    // but the end marker is incomplete.
    for (size_t cut = 0; cut < stream.size(); ++cut) {
      // Exactly sized on the heap too, for sanitizer builds.
      const Bytes prefix(stream.begin(), stream.begin() + long(cut));
      Fenced input(prefix), output(data.size());
      // A cut at 0 passes the empty vector's own pointer here, while the heap variant below passes
      // a non-null pointer with length 0. Both must be refused.
      ASSERT_FALSE(r6net::Lzo1xDecompress(cut ? input.data() : prefix.data(), cut, output.data(), data.size()))
          << "cut at " << cut;
      std::vector<uint8_t> exact(data.size());
      auto heap = std::make_unique<uint8_t[]>(cut ? cut : 1);
      if (cut) std::memcpy(heap.get(), prefix.data(), cut);
      ASSERT_FALSE(r6net::Lzo1xDecompress(heap.get(), cut, exact.data(), exact.size())) << "cut at " << cut;
    }
    // The uncut stream decodes, so the failures above come from the cuts alone.
    EXPECT_TRUE(Decode(stream, data.size()));
  }
}

TEST(Lzo1xDecompress, MarkerOnlyStreamIsTheEmptyOutput) {
  const Bytes marker = {0x11, 0x00, 0x00};
  // A null output is acceptable when no bytes are expected.
  EXPECT_TRUE(r6net::Lzo1xDecompress(marker.data(), marker.size(), nullptr, 0));
  EXPECT_TRUE(Decode(marker, 0));
  EXPECT_FALSE(Decode(marker, 1));
  EXPECT_FALSE(Decode(marker, 12288));
  EXPECT_TRUE(LzoCompress({}, LzoLevel::Fast) == marker);
}

TEST(Lzo1xDecompress, RefusesMissingBuffersBeforeReading) {
  uint8_t out[4];
  const uint8_t marker[] = {0x11, 0x00, 0x00};
  EXPECT_FALSE(r6net::Lzo1xDecompress(nullptr, 3, out, 0));
  // Empty input is not a valid encoding of empty output, as the end marker is still required.
  EXPECT_FALSE(r6net::Lzo1xDecompress(marker, 0, out, 0));
  EXPECT_FALSE(r6net::Lzo1xDecompress(marker, 0, nullptr, 0));
  const uint8_t literals[] = {0x12, 'a', 0x11, 0x00, 0x00};
  // 0x12 announces 0x12 - 17 = 1 literal, so the null output would have to be written. The same
  // stream succeeds below with a real buffer.
  EXPECT_FALSE(r6net::Lzo1xDecompress(literals, sizeof literals, nullptr, 1));
  EXPECT_TRUE(r6net::Lzo1xDecompress(literals, sizeof literals, out, 1));
}

// Hand-made streams, each checked against liblzo2's decoder as well.
struct Case {
  const char* what;
  Bytes stream;
  size_t size;
  // The verdict expected of both decoders. When it is false, output is left empty and not
  // compared.
  bool ok;
  std::string output;
};

// A first byte above 17 means that many minus 17 literals, so 0x15 gives four. In 0x4C 0x00 the
// top three bits give length 2 + 1 = 3 and the next three distance 3 + 1 = 4, turning abcd into
// abcdabc; 0x50 makes the distance 5, before the start. 0xC4 gives length 7 at distance 2,
// overlapping its own output. In 0x05 the low two bits ask for one trailing literal. A run
// starting 0x00 0x01 has 15 + 1 + 3 = 19 literals.
const Case kCases[] = {
    {"one literal opens the stream", {0x12, 'a', 0x11, 0, 0}, 1, true, "a"},
    {"four literals, then a 3-byte match 4 back", {0x15, 'a', 'b', 'c', 'd', 0x4C, 0x00, 0x11, 0, 0}, 7, true,
     "abcdabc"},
    {"match 5 back after 4 bytes", {0x15, 'a', 'b', 'c', 'd', 0x50, 0x00, 0x11, 0, 0}, 7, false, ""},
    {"overlapping match repeats its pattern", {0x13, 'a', 'b', 0xC4, 0x00, 0x11, 0, 0}, 9, true, "ababababa"},
    {"2-byte match after few literals", {0x13, 'a', 'b', 0x04, 0x00, 0x11, 0, 0}, 4, true, "abab"},
    {"2-byte match 3 back after 2 bytes", {0x13, 'a', 'b', 0x08, 0x00, 0x11, 0, 0}, 4, false, ""},
    {"trailing literals after a match", {0x13, 'a', 'b', 0x05, 0x00, 'x', 0x11, 0, 0}, 5, true, "ababx"},
    {"long-distance match before the start", {0x15, 'a', 'b', 'c', 'd', 0x11, 0x04, 0x00, 0x11, 0, 0}, 7, false,
     ""},
    {"literal run after a match", {0x13, 'a', 'b', 0x04, 0x00, 0x01, 'p', 'q', 'r', 's', 0x11, 0, 0}, 8, true,
     "ababpqrs"},
    {"3-byte match after a literal run reaches 2049 back", {0x00, 0x01, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i',
     'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 0x00, 0x00, 0x11, 0, 0}, 22, false, ""},
    {"literal run longer than the input", {0x05, 'a', 'b', 'c'}, 8, false, ""},
    {"literal run longer than the output", {0x15, 'a', 'b', 'c', 'd', 0x11, 0, 0}, 3, false, ""},
    {"length extension reaching the end of input", {0x00, 0x00, 0x00}, 1000, false, ""},
    {"match code without its distance", {0x15, 'a', 'b', 'c', 'd', 0x4C}, 7, false, ""},
    {"long match code without its distance", {0x15, 'a', 'b', 'c', 'd', 0x21, 0x04}, 7, false, ""},
    {"no end marker", {0x15, 'a', 'b', 'c', 'd'}, 4, false, ""},
    {"end marker with a length extension", {0x10, 0x00, 0x01, 0x00, 0x00}, 0, true, ""},
    {"end marker carrying length bits", {0x12, 'a', 0x17, 0x00, 0x00}, 1, true, "a"},
    {"high long-distance code with distance 0 is a match", {0x12, 'a', 0x19, 0x00, 0x00}, 1, false, ""},
};

TEST(Lzo1xDecompress, HandMadeStreamsAgreeWithLiblzo2) {
  // liblzo2 requires this before its other functions are used.
  ASSERT_EQ(lzo_init(), LZO_E_OK);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Bytes out, reference;
    EXPECT_EQ(Decode(c.stream, c.size, &out), c.ok);
    EXPECT_EQ(ReferenceDecodes(c.stream, c.size, &reference), c.ok);
    if (c.ok) {
      EXPECT_EQ(std::string(out.begin(), out.end()), c.output);
      EXPECT_TRUE(out == reference);
    }
  }
}

TEST(Lzo1xDecompress, MatchNeverReadsBeforeTheOutput) {
  // Output flush against an inaccessible page before it: a match reaching back one
  // byte too far must be refused, not read.
  const Bytes stream = {0x15, 'a', 'b', 'c', 'd', 0x50, 0x00, 0x11, 0, 0};
  // Four literals are written, then the match asks for distance 5, one byte below the buffer.
  // Decode puts its output at the end of the page, where that read would hit accessible slack and
  // go unnoticed.
  Fenced input(stream), output(7, true);
  EXPECT_FALSE(r6net::Lzo1xDecompress(input.data(), input.size(), output.data(), output.size()));
}

}  // namespace
