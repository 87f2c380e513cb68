// "links.txt" and "news_read.txt".
#include <gtest/gtest.h>

#include "app/files/links_file.h"
#include "app/files/news_read.h"
#include "tests/support/fake_platform.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::ReadWholeFile;
using r6test::TempDir;
using r6test::WriteWholeFile;

TEST(LinksFile, ParsesKeysExactlyAndTrimsOnlyTheEndOfAddresses) {
  r6app::Links links;
  r6app::ParseLinks(
      "# comment\n"
      "mall=x\r\n"
      "discord= https://chat.example/a  \t\r\n"
      "empty=\n"
      "blank= \r\n"
      "report =https://r.example\n"
      "no equals sign\n"
      "\n"
      "=https://nokey.example\n"
      "mall=y\n"
      "eq=a=b",
      links);
  // Each pair is split at its first equals sign, so "eq=a=b" keeps "a=b", while the blank in
  // "report " stays part of the key. "empty=" and "blank= " leave no entry because nothing remains
  // after the end is trimmed. The later mall line overwrites the earlier one.
  const r6app::Links expected = {
      {"mall", "y"},
      {"discord", " https://chat.example/a"},
      {"report ", "https://r.example"},
      {"", "https://nokey.example"},
      {"eq", "a=b"},
  };
  EXPECT_EQ(links, expected);
}

TEST(LinksFile, TheSharedFolderWinsOverThePackagedCopy) {
  TempDir dir;
  r6test::FakePlatform platform;
  platform.packed["links.txt"] = "discord=packaged\n";
  r6app::Links links;
  r6app::LoadLinks(dir.path(), &platform, links);
  EXPECT_EQ(links["discord"], "packaged");

  // A local file replaces the packaged one whole. The two are not merged, so the packaged discord
  // entry must not appear in the result.
  ASSERT_TRUE(WriteWholeFile(dir / "links.txt", "mall=local\n"));
  r6app::Links local;
  r6app::LoadLinks(dir.path(), &platform, local);
  EXPECT_EQ(local, (r6app::Links{{"mall", "local"}}));

  platform.packed.clear();
  r6app::Links none;
  r6app::LoadLinks(dir / "missing", &platform, none);
  EXPECT_TRUE(none.empty());
}

TEST(NewsReadFile, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    int expected;
  };
  // Leading blanks and a sign are accepted and reading stops at the first character that is not a
  // digit. A sign parted from its digits, as in "- 3", gives 0, and a number too large for 32 bits
  // stops at INT32_MAX instead of wrapping.
  const Case cases[] = {
      {"42\n", 42},  {"42 and more", 42}, {"  -7", -7}, {"+5\n", 5}, {"abc", 0},
      {"", 0},       {"- 3", 0},           {"99999999999", INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    ASSERT_TRUE(WriteWholeFile(dir / "news_read.txt", c.text));
    EXPECT_EQ(r6app::LoadNewsRead(dir / "news_read.txt"), c.expected);
  }
  TempDir dir;
  EXPECT_EQ(r6app::LoadNewsRead(dir / "missing.txt"), 0);
  ASSERT_TRUE(r6app::SaveNewsRead(dir / "news_read.txt", 17));
  EXPECT_EQ(ReadWholeFile(dir / "news_read.txt"), "17\n");
}

}  // namespace
