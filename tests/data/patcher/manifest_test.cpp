/*
 * Tests the text form of the patch manifest, from reading and name checks to signatures and
 * saving. ParseManifest is lenient and skips lines it cannot use, while ParseSigned refuses the
 * whole text when the signature, a hash or a name is wrong. The signed tests share a fixture that
 * signs a message with openssl and sets the accepted keys, which are global and have to be reset
 * after each test. SaveManifest is tied to the global update pack: it writes the manifest only
 * once the pack has committed. The remaining tests cover which names count as critical and the
 * small file that keeps the last serial.
 */
#include "data/patcher/manifest.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "data/patcher/sha256.h"
#include "data/update_pack.h"
#include "tests/data/patcher/disk_full.h"
#include "tests/data/patcher/patch_tree.h"
#include "tests/support/temp_dir.h"

namespace {

// 64 hex digits, the length of a SHA-256 in text.
const std::string kHash(64, 'a');

using r6test::FileSizeLimit;
using r6test::NoiseBytes;

// One line of format 2: hash, checksum in hex, size 10, packed size 7, flags and name, separated
// by TABs.
std::string Line2(const std::string& hash, const std::string& crc, const std::string& flags, const std::string& name) {
  return hash + "\t" + crc + "\t10\t7\t" + flags + "\t" + name + "\n";
}

TEST(ParseManifest, HeaderDecidesTheFormat) {
  struct Case {
    std::string text;
    bool ok;
    size_t entries;
  };
  // Format 1 has no hash field. When it reads a format 2 line, the hash lands in the checksum, 1
  // in the size, 10 in the packed size and 7 in the flags, which leaves "-\ta" as the name. A
  // header with no entries after it is still a valid manifest.
  const Case cases[] = {
      {"r6patch 2\n" + Line2(kHash, "1", "-", "a"), true, 1},
      {"r6patch 2 local\n" + Line2(kHash, "1", "-", "a"), true, 1},
      {"r6patch 2\r\n" + Line2(kHash, "1", "-", "a"), true, 1},
      {"r6patch 1\n1\t10\t7\t-\ta\n", true, 1},
      {"r6patch 1\n" + Line2(kHash, "1", "-", "a"), true, 1},  // six fields read as five: name keeps a TAB
      {"r6patch 2\n", true, 0},
      {"r6patch 3\n" + Line2(kHash, "1", "-", "a"), false, 0},
      {"r6patch\n" + Line2(kHash, "1", "-", "a"), false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    r6m::Manifest m;
    EXPECT_EQ(r6m::ParseManifest(c.text, m), c.ok) << c.text;
    EXPECT_EQ(m.size(), c.entries) << c.text;
  }
}

TEST(ParseManifest, EntryFieldsAndSkippedLines) {
  std::string text = "r6patch 2\n"
                     "serial 4\n"
                     "# comment\n"
                     "\n"
                     "r6patch 2 again\n" +
                     Line2(kHash, "ABCD", "lz", "both") + Line2("-", "1", "-", "none") +
                     Line2(kHash, "1", "Z", "upper") + Line2(kHash, "1", "l", "tab\tname") +
                     Line2(kHash, "1", "z", "crlf.txt\r") + Line2(kHash, "1", "-", "twice") +
                     kHash + "\t2\t11\t8\t-\ttwice\n" + kHash + "\t1\t10\t7\t-\t\n";  // empty rest: no entry
  r6m::Manifest m;
  ASSERT_TRUE(r6m::ParseManifest(text, m));
  // The six are both, none, upper, the name with a TAB, crlf.txt and twice. The serial, comment,
  // blank and repeated header lines give no entry, nor does the line with an empty name.
  EXPECT_EQ(m.size(), 6u);
  const r6m::PatchEntry& both = m.at("both");
  EXPECT_EQ(both.crc, 0xABCDu);
  EXPECT_EQ(both.size, 10);
  EXPECT_EQ(both.packed, 7);
  // z sets gzip and l sets onDemand; the letters are case-sensitive, so the Z of "upper" sets
  // neither.
  EXPECT_TRUE(both.gzip && both.onDemand && both.hasHash);
  EXPECT_FALSE(m.at("none").hasHash);
  EXPECT_FALSE(m.at("upper").gzip || m.at("upper").onDemand);
  EXPECT_TRUE(m.count("tab\tname"));
  EXPECT_TRUE(m.count("crlf.txt"));
  EXPECT_EQ(m.at("twice").size, 11);  // the later line wins
}

TEST(ParseManifest, NamesThatLeaveTheFolderAreSkipped) {
  const char* bad[] = {"/etc/passwd", "../up", "a/../../up", "a//b", "a/", "./a", "a\\b", "..",
                       // the patcher's own files and temporaries in the same folder
                       "updates.vek", "manifest.local", "manifest.serial", "maps/x.txt.part", "updates.vek.part"};
  // A name is judged by its whole segments, so "a..b" passes where ".." does not. updates.vek is
  // reserved at the top level only, but the ending .part is refused in subfolders too.
  const char* good[] = {"a", "maps/water/x.txt", "a..b", ".hidden", "name with blank", "maps/updates.vek",
                        "maps/x.part1"};
  for (const char* name : bad) {
    r6m::Manifest m;
    // A bad name costs its own line, not the manifest: parsing still succeeds.
    ASSERT_TRUE(r6m::ParseManifest("r6patch 2\n" + Line2(kHash, "1", "-", name), m));
    EXPECT_TRUE(m.empty()) << name;
    EXPECT_FALSE(r6m::ManifestNameSafe(name)) << name;
  }
  for (const char* name : good) EXPECT_TRUE(r6m::ManifestNameSafe(name)) << name;
  // The length is given because a plain literal would end at the zero byte and test just "a".
  EXPECT_FALSE(r6m::ManifestNameSafe(std::string("a\0b", 3)));
}

class SignedManifest : public ::testing::Test {
 protected:
  // A signed text of `message` made by openssl; the key becomes the trusted one.
  std::string Signed(const std::string& message, const std::string& lineEnd = "\n") {
    std::string signature;
    EXPECT_TRUE(r6test::SignMessage(key, message, publicKey, signature));
    // Replaces the whole list of accepted keys, so a test that wants other keys has to set them
    // after its last call of Signed.
    r6m::SetManifestKeys({publicKey});
    return "r6patch 2 " + signature + lineEnd + message;
  }
  // The key list outlives the fixture; emptying it keeps one test's key from being accepted in the
  // next.
  void TearDown() override { r6m::SetManifestKeys({}); }

  // Declared before key, whose initializer uses it; members are initialized in this order.
  r6test::TempDir dir;
  std::string key = dir / "key.pem";
  r6m::ManifestKey publicKey{};
  r6m::Manifest m;
  int64_t serial = -1;
  std::string error;
};

const char kNotSigned[] = "the server's patch manifest is not signed by Halvorinde: not taken";

TEST_F(SignedManifest, ValidSignatureGivesEntriesAndSerial) {
  std::string body = "serial 42\n" + Line2(kHash, "1", "z", "a.txt");
  // The signature covers the message after the header line, so the header's own line end may be
  // either form.
  for (const char* end : {"\n", "\r\n"}) {
    m.clear();
    ASSERT_TRUE(r6m::ParseSigned(Signed(body, end), m, serial, error)) << error;
    EXPECT_EQ(serial, 42);
    EXPECT_EQ(m.size(), 1u);
  }
  // The serial line counts only as the first line.
  ASSERT_TRUE(r6m::ParseSigned(Signed(Line2(kHash, "1", "-", "a") + "serial 42\n"), m, serial, error));
  EXPECT_EQ(serial, 0);
  EXPECT_EQ(m.size(), 1u);
}

TEST_F(SignedManifest, RefusalsGiveTheirTexts) {
  std::string good = Signed("serial 1\n" + Line2(kHash, "1", "-", "a"));
  // "r6patch 2 " takes 10 characters and the signature 128 hex digits; the line end is at 138, so
  // the message starts at 139.
  std::string sig = good.substr(10, 128);
  std::string message = good.substr(139);
  std::string tampered = good;
  // The last byte is the line end, so this changes the final letter of the name. The text keeps
  // its form and only the signature can tell.
  tampered[tampered.size() - 2] ^= 1;
  struct Case {
    std::string text;
    std::string error;
  };
  // A header without a signature, or without a line end, is not a signed manifest at all. A
  // signature of 127 or 129 digits, or with a letter that is no hex digit, counts as a wrong
  // signature. The last two are signed correctly and refused for their entries, even though the
  // first entry is good.
  const Case cases[] = {
      {"r6patch 2\n" + message, "the server's manifest2.txt is not a signed patch manifest"},
      {"r6patch 2 " + sig, "the server's manifest2.txt is not a signed patch manifest"},
      {"r6patch 2 " + sig.substr(1) + "\n" + message, kNotSigned},
      {"r6patch 2 " + sig + "0\n" + message, kNotSigned},
      {"r6patch 2 " + sig.substr(0, 127) + "g\n" + message, kNotSigned},
      {tampered, kNotSigned},
      {Signed(Line2(kHash, "1", "-", "a") + Line2("-", "1", "-", "b")),
       "the server's patch manifest has a file without its hash: b"},
      {Signed(Line2(kHash, "1", "-", "a") + Line2(kHash, "1", "-", "../b")),
       "the server's patch manifest names a file outside the data folder: not taken"},
  };
  for (const Case& c : cases) {
    error.clear();
    EXPECT_FALSE(r6m::ParseSigned(c.text, m, serial, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  // With no keys configured nothing is accepted, not even the text that was signed correctly.
  r6m::SetManifestKeys({});
  EXPECT_FALSE(r6m::ParseSigned(good, m, serial, error));
  EXPECT_EQ(error, kNotSigned);
}

TEST_F(SignedManifest, EitherConfiguredKeyIsAccepted) {
  std::string text = Signed(Line2(kHash, "1", "-", "a"));
  r6m::ManifestKey other{};
  other[0] = 9;
  // The matching key comes second, so a mismatch with the first must not end the check.
  r6m::SetManifestKeys({other, publicKey});
  EXPECT_TRUE(r6m::ParseSigned(text, m, serial, error)) << error;
  r6m::SetManifestKeys({other});
  EXPECT_FALSE(r6m::ParseSigned(text, m, serial, error));
}

TEST(SaveManifest, WritesAndReadsBackTheSameEntries) {
  r6test::TempDir dir;
  r6m::Manifest m;
  r6m::PatchEntry e;
  e.crc = 0xabc;
  e.size = 12;
  e.packed = 9;
  e.gzip = true;
  e.hasHash = true;
  e.sha256.fill(0x5a);
  m["sub/a.txt"] = e;
  r6m::PatchEntry plain;
  plain.onDemand = true;
  m["b name"] = plain;
  std::string path = dir / "manifest.local";
  ASSERT_TRUE(r6m::SaveManifest(path, m));
  std::string text = r6test::ReadWholeFile(path);
  std::string hash;
  for (int i = 0; i < 32; ++i) hash += "5a";
  // Lines are ordered by name, though sub/a.txt was put in first. The checksum is padded to eight
  // lowercase digits, and an entry without a hash gets "-".
  EXPECT_EQ(text, "r6patch 2 local\n"
                  "-\t00000000\t0\t0\tl\tb name\n" +
                      hash + "\t00000abc\t12\t9\tz\tsub/a.txt\n");
  EXPECT_EQ(text.find(".part"), std::string::npos);
  EXPECT_FALSE(r6test::ReadWholeFile(path + ".part").size());
  r6m::Manifest back;
  ASSERT_TRUE(r6m::ParseManifest(text, back));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_FALSE(back.at("b name").hasHash);
  EXPECT_TRUE(back.at("b name").onDemand);
  EXPECT_EQ(back.at("sub/a.txt").sha256, e.sha256);
  EXPECT_EQ(back.at("sub/a.txt").crc, e.crc);
  EXPECT_TRUE(back.at("sub/a.txt").gzip);
}

// The local manifest may only name what the pack's index on disk holds: when
// the pack cannot commit, the previous manifest stays.
TEST(SaveManifest, PackThatCannotCommitKeepsTheOldFile) {
  r6test::TempDir dir;
  const std::string pack = dir / "updates.vek";
  const std::string path = dir / "manifest.local";
  ASSERT_TRUE(r6m::Updates().Open(pack, 0x5eed));
  r6m::Manifest m;
  m["a"] = r6m::PatchEntry{};
  ASSERT_TRUE(r6m::SaveManifest(path, m));
  const std::string old = r6test::ReadWholeFile(path);
  // Noise does not compress, so the new entry really needs its space in the pack.
  ASSERT_TRUE(r6m::Updates().Add("b", NoiseBytes(8000)));
  m["b"].size = 8000;
  {
    // The limit is the pack's present size, so any growth during the commit fails. It holds for
    // every file the process writes, hence the narrow scope.
    FileSizeLimit full(std::filesystem::file_size(pack));
    EXPECT_FALSE(r6m::SaveManifest(path, m));
  }
  EXPECT_EQ(r6test::ReadWholeFile(path), old);
  // With the limit lifted the same call succeeds, so the failed attempt did not lose the added
  // entry.
  ASSERT_TRUE(r6m::SaveManifest(path, m));
  EXPECT_NE(r6test::ReadWholeFile(path).find("\tb\n"), std::string::npos);
}

TEST(Critical, MarksTablesMapsAndAttacks) {
  struct Case {
    const char* name;
    bool critical;
  };
  // Under text/ only .txt files directly in the folder count. Under maps/ and races/ the last part
  // of the name decides, with or without a folder between. Case matters throughout.
  const Case cases[] = {
      {"text/item.txt", true},         {"text/sub/item.txt", false},   {"text/item.TXT", false},
      {"text/", false},                {"maps/a/collisions.txt", true}, {"maps/a/attr.atr", true},
      {"maps/a/setting.txt", true},    {"maps/a/other.txt", false},    {"maps/attr.atr", true},
      {"races/w/attacks.txt", true},   {"races/attacks.txt", true},   {"Text/item.txt", false},
      {"bgm/a.mp3", false},
  };
  for (const Case& c : cases) EXPECT_EQ(r6m::Critical(c.name), c.critical) << c.name;
}

TEST(SerialFile, MissingOrUnreadableIsZero) {
  r6test::TempDir dir;
  std::string path = dir / "sub/manifest.serial";
  EXPECT_EQ(r6m::ReadSerial(path), 0);
  // The folder "sub" does not exist yet, and the value is past 32 bits.
  ASSERT_TRUE(r6m::WriteSerial(path, 123456789012LL));
  EXPECT_EQ(r6test::ReadWholeFile(path), "123456789012\n");
  EXPECT_EQ(r6m::ReadSerial(path), 123456789012LL);
  ASSERT_TRUE(r6test::WriteWholeFile(path, "nonsense"));
  EXPECT_EQ(r6m::ReadSerial(path), 0);
}

}  // namespace
