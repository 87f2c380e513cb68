// Chat translation's text forms: the base address, the request address
// against Python's own percent-encoding, and the bodies the service returns.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "features/social/translation.h"
#include "tests/support/run_process.h"
#include "tests/support/utf8_text.h"

namespace {

// The setting wins over the patch address and gains a closing slash if it lacks one. Otherwise the
// patch address lends its scheme and host: its port gives way to 8002 and its path is dropped.
// Without a scheme, as in "patch.example/files", the base is empty.
TEST(Translation, TheBaseComesFromTheSettingOrThePatchHost) {
  struct Case {
    std::string translate, patch, want;
  };
  const Case cases[] = {
      {"http://t.example/api", "", "http://t.example/api/"},
      {"http://t.example/api/", "http://p/", "http://t.example/api/"},
      {"", "https://patch.example:8080/files/", "https://patch.example:8002/"},
      {"", "http://patch.example", "http://patch.example:8002/"},
      {"", "patch.example/files", ""},
      {"", "a:", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.patch);
    EXPECT_EQ(r6app::TranslateBase(c.translate, c.patch), c.want);
  }
}

// The number names the source language: 1 gives from=en and 9 gives from=it, while the forced
// request with 6 carries no from.
TEST(Translation, TheAddressNamesLanguagesAndForce) {
  EXPECT_EQ(r6app::TranslateAddress("http://t/", "es", 1, false, U"Hi you"),
            "http://t/translate?to=es&from=en&q=Hi%20you");
  // Left bare, the text's own & and = would read as further query parameters.
  EXPECT_EQ(r6app::TranslateAddress("http://t/", "de", 6, true, U"a&b=c"),
            "http://t/translate?to=de&force=1&q=a%26b%3Dc");
  EXPECT_EQ(r6app::TranslateAddress("http://t/", "pt", 9, false, U"~"),
            "http://t/translate?to=pt&from=it&q=%7E");
}

// 2,000 random texts over ASCII, Latin, CJK and astral characters, encoded
// here and by Python's quote with the same safe set ("~" escaped as well).
TEST(Translation, PercentEncodingMatchesPythonsQuote) {
  // A fixed seed and plain modulo repeat the same texts on every run.
  std::mt19937 random(62);
  // The control range stops at 0x09 because a newline inside a text would split it into two input
  // lines.
  const std::vector<std::pair<char32_t, char32_t>> ranges = {
      {0x20, 0x7E}, {0xA0, 0x24F}, {0x4E00, 0x4FFF}, {0x1F300, 0x1F5FF}, {0x01, 0x09}};
  std::vector<std::u32string> texts;
  std::string input;
  for (int i = 0; i < 2000; ++i) {
    std::u32string t;
    // Lengths run from 0 to 23, so empty texts are covered as empty lines.
    const int n = int(random() % 24);
    for (int k = 0; k < n; ++k) {
      const auto& r = ranges[random() % ranges.size()];
      t += char32_t(r.first + random() % (r.second - r.first + 1));
    }
    texts.push_back(t);
    input += r6test::Utf8(t) + "\n";
  }
  // Python reads raw bytes and drops the empty piece after the final newline, so its output keeps
  // one line per text, in order.
  const r6test::ProcessResult python = r6test::RunProcess(
      {R6M_PYTHON, "-c",
       "import sys, urllib.parse\n"
       "for line in sys.stdin.buffer.read().split(b'\\n')[:-1]:\n"
       "    sys.stdout.write(urllib.parse.quote(line, safe='-._').replace('~', '%7E') + '\\n')\n"},
      input);
  ASSERT_EQ(python.exitCode, 0);
  std::istringstream lines(python.out);
  for (const std::u32string& t : texts) {
    std::string want;
    ASSERT_TRUE(std::getline(lines, want));
    ASSERT_EQ(r6app::PercentEncode(t), want) << r6test::Utf8(t);
  }
}

// An empty translation still succeeds; a body without a line break fails.
TEST(Translation, ABodyGivesItsLinesAfterTheFirstOrFails) {
  struct Case {
    std::string body;
    bool ok;
    std::u32string want;
  };
  const Case cases[] = {
      {"es\nhola \r\n\n", true, U"hola"},
      {"es\n", true, U""},
      {"en\nuno\ndos", true, U"unodos"},  // a line break would start a line of its own
      {"es\nfr\xC3\xADo\x01\x7F", true, U"frío"},
      {"sin salto", false, U""},
      {"", false, U""},
      {"es\n" + std::string(8189, 'x'), false, U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 20));
    // The old text shows that a failure clears the output too.
    std::u32string got = U"old";
    EXPECT_EQ(r6app::TranslationOf(c.body, got), c.ok);
    EXPECT_EQ(got, c.want);
  }
  std::u32string got;
  // With the three bytes of "es\n" this body is 8191 bytes and passes; the 8192-byte one above
  // fails.
  EXPECT_TRUE(r6app::TranslationOf("es\n" + std::string(8188, 'x'), got));
  EXPECT_EQ(got.size(), 8188u);
}

}  // namespace
