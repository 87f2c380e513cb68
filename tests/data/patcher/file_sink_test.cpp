/*
 * Exercises a sink that takes a transfer in pieces, inflates it if it is gzip, hashes the content
 * and stores it in a file or a vector, up to a size limit. Feed pushes the bytes in as a download
 * would and stops at the first write that returns false. The tests then compare the stored
 * content, its size and its digest with what the gzip and sha256sum tools make of the same data.
 * Two short tests at the end cover making the folders of a path and escaping names for URLs.
 */
#include "data/patcher/file_sink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "base/hex.h"
#include "data/patcher/sha256.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

// mt19937 gives the same sequence for a seed everywhere, so a failure can be repeated.
std::string Random(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() % 7);  // compressible, not trivial
  return s;
}

// With -n the header carries no name or time and stays at ten bytes; the broken stream below
// counts on that.
std::string Gzip(const std::string& data) { return r6test::RunProcess({"gzip", "-n", "-c"}, data).out; }

std::string Sha256sum(const std::string& path) { return r6test::RunProcess({"sha256sum", path}).out.substr(0, 64); }

// Feeds `data` in pieces; false at the first refused piece.
bool Feed(r6m::FileSink& sink, const std::string& data, size_t piece, size_t* fed = nullptr) {
  for (size_t at = 0; at < data.size(); at += piece) {
    if (!sink.Write(reinterpret_cast<const uint8_t*>(data.data()) + at, std::min(piece, data.size() - at))) {
      // This is the offset where the refused piece starts, so it counts just the bytes accepted
      // before it.
      if (fed) *fed = at;
      return false;
    }
  }
  if (fed) *fed = data.size();
  return true;
}

std::string DigestOf(r6m::FileSink& sink) {
  uint8_t d[32];
  sink.Digest(d);
  return r6m::HexText(d, 32);
}

TEST(FileSink, PlainAndGzipTransfersWriteTheContent) {
  r6test::TempDir dir;
  std::string content = Random(300000, 1);
  std::string gz = Gzip(content);
  ASSERT_LT(gz.size(), content.size());
  for (bool gzip : {false, true}) {
    // Pieces of one byte split the gzip header, data and trailer at every byte, so the sink has to
    // carry its state from one write to the next.
    for (size_t piece : {1u, 1000u, 65536u}) {
      std::string path = dir / "f.part";
      r6m::FileSink sink(path, gzip, content.size());
      ASSERT_TRUE(Feed(sink, gzip ? gz : content, piece)) << gzip << " " << piece;
      EXPECT_TRUE(sink.Close());
      EXPECT_EQ(sink.Written(), content.size());
      // A plain transfer has no end mark, so Ended stays false even with all the content in.
      EXPECT_EQ(sink.Ended(), gzip);
      EXPECT_EQ(r6test::ReadWholeFile(path), content);
      EXPECT_EQ(DigestOf(sink), Sha256sum(path));
    }
  }
}

TEST(FileSink, GzipStreamEdges) {
  r6test::TempDir dir;
  std::string content = Random(100000, 2);
  std::string gz = Gzip(content);
  {
    // Cut short: everything written is accepted, but the stream never ends.
    r6m::FileSink sink(dir / "cut", true, content.size());
    // A gzip stream closes with eight bytes of checksum and length; cutting ten also takes the end
    // of the compressed data.
    EXPECT_TRUE(Feed(sink, gz.substr(0, gz.size() - 10), 4096));
    EXPECT_FALSE(sink.Ended());
  }
  {
    // Bytes after the end of the stream are ignored.
    r6m::FileSink sink(dir / "tail", true, content.size());
    EXPECT_TRUE(Feed(sink, gz + "trailing garbage", 4096));
    EXPECT_TRUE(sink.Ended());
    EXPECT_EQ(sink.Written(), content.size());
  }
  {
    std::string broken = gz;
    // Bytes 20 and 21 lie past the header, inside the compressed data.
    broken[20] ^= 0xFF;
    broken[21] ^= 0xFF;
    r6m::FileSink sink(dir / "broken", true, content.size());
    EXPECT_FALSE(Feed(sink, broken, 4096));
  }
  {
    r6m::FileSink sink(dir / "empty", true, 0);
    EXPECT_TRUE(sink.Write(nullptr, 0));
  }
}

// A stream that inflates past the size it is allowed is refused while it
// streams, long before its end, and never writes past the limit.
TEST(FileSink, InflationPastTheLimitIsRefusedAsItStreams) {
  r6test::TempDir dir;
  std::string bomb = Gzip(std::string(50 << 20, '\0'));  // 50 MiB of zeros in about 50 KiB
  std::string path = dir / "bomb.part";
  // Zeros shrink about a thousandfold, so this limit of 1 MiB is reached after roughly 1 KiB of
  // input. The tenth of the stream allowed below leaves room for a few more pieces.
  r6m::FileSink sink(path, true, 1 << 20);
  size_t fed = 0;
  EXPECT_FALSE(Feed(sink, bomb, 1024, &fed));
  EXPECT_TRUE(sink.Overflowed());
  EXPECT_LT(fed, bomb.size() / 10);
  EXPECT_LE(sink.Written(), 1u << 20);
  sink.Close();
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_LE(st.st_size, 1 << 20);

  r6m::FileSink plain(dir / "plain.part", false, 100);
  // 60 + 40 bytes fill the limit exactly and are accepted; the single byte after them is one too
  // many.
  EXPECT_TRUE(Feed(plain, std::string(100, 'x'), 60));
  EXPECT_FALSE(plain.Write(reinterpret_cast<const uint8_t*>("y"), 1));
  EXPECT_TRUE(plain.Overflowed());
}

// Content bound for the update pack is gathered in memory: the same bytes
// and digest as a file would get, the same limit.
TEST(FileSink, MemorySinkHoldsWhatAFileWould) {
  std::string content = Random(200000, 3);
  std::string gz = Gzip(content);
  r6test::TempDir dir;
  const std::string path = dir / "same.part";
  ASSERT_TRUE(r6test::WriteWholeFile(path, content));
  for (bool gzip : {false, true}) {
    std::vector<uint8_t> held = {1, 2, 3};  // replaced, not appended to
    r6m::FileSink sink(held, gzip, content.size());
    EXPECT_TRUE(sink.Opened());
    ASSERT_TRUE(Feed(sink, gzip ? gz : content, 5000));
    EXPECT_TRUE(sink.Close());
    EXPECT_FALSE(sink.Close()) << "once";
    EXPECT_EQ(std::string(held.begin(), held.end()), content);
    EXPECT_EQ(DigestOf(sink), Sha256sum(path));
  }
  std::vector<uint8_t> bounded;
  r6m::FileSink sink(bounded, true, 1 << 20);
  EXPECT_FALSE(Feed(sink, Gzip(std::string(4 << 20, '\0')), 1024));
  EXPECT_TRUE(sink.Overflowed());
  EXPECT_LE(bounded.size(), 1u << 20);
}

TEST(FileSink, UnopenableFileRefusesEverything) {
  r6test::TempDir dir;
  // The sink does not make missing folders, so a caller needs MakeDirectories first. The failure
  // shows in the return values.
  r6m::FileSink sink(dir / "missing/folder/f.part", false, 10);
  EXPECT_FALSE(sink.Opened());
  EXPECT_FALSE(sink.Write(reinterpret_cast<const uint8_t*>("x"), 1));
  EXPECT_FALSE(sink.Close());
}

TEST(MakeDirectories, CreatesEveryFolderButTheLast) {
  r6test::TempDir dir;
  r6m::MakeDirectories(dir / "a/b/c/file.txt");
  struct stat st;
  ASSERT_EQ(stat((dir / "a/b/c").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_NE(stat((dir / "a/b/c/file.txt").c_str(), &st), 0);
}

TEST(EncodeUrlName, KeepsUnreservedAndPercentEncodesTheRest) {
  struct Case {
    std::string name, url;
  };
  // The slash stays, since it separates folders. The percent sign is escaped too, or it would read
  // as the start of an escape, and a two-byte letter becomes two escapes.
  const Case cases[] = {
      {"maps/water/a_b-c.d~e", "maps/water/a_b-c.d~e"},
      {"a b", "a%20b"},
      {"a+b", "a%2Bb"},
      {"100%", "100%25"},
      {"\xC3\xA9", "%C3%A9"},
      {"a?b#c&d", "a%3Fb%23c%26d"},
  };
  for (const Case& c : cases) EXPECT_EQ(r6m::EncodeUrlName(c.name), c.url) << c.name;
}

}  // namespace
