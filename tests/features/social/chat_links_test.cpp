// Chat text codes and item links: the table of edge cases, then thousands of
// random texts, items and payloads against chat_links_oracle.py, an
// implementation of the same rules written apart from the client.
#include "features/social/chat_links.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_process.h"
#include "ui/kit/text_codec.h"

namespace {

using r6app::kLinkEnd;
using r6app::kLinkStart;

// Keeps failure messages readable: characters outside 32 to 126 print as their code point in hex,
// so U+00F1 comes out as <F1> and the link marks, which have no glyph of their own, can be told
// apart.
std::string Printable(const std::u32string& t) {
  std::string out;
  for (char32_t c : t) {
    if (c >= 32 && c < 127) {
      out += char(c);
    } else {
      // The longest result is eight hex digits, two brackets and the terminator, 11 chars in all.
      char buf[16];
      std::snprintf(buf, sizeof buf, "<%X>", unsigned(c));
      out += buf;
    }
  }
  return out;
}

TEST(ChatTextCodes, StripTheCodesOfTheTable) {
  struct Case {
    std::u32string in, out;
  };
  // A colour code takes at most eight hex digits and stops early at the first other character:
  // "|cFFaabbcc12rest" loses FFaabbcc and keeps "12rest", "|Cabz" loses "ab", "|cxyz" loses just
  // "|c". "|E" and "|H" swallow their body up to the closing "|e" or "|h", or to the end of the
  // text when it is missing. A "|e" with nothing open is plain text, while a stray "|h" or "|r" is
  // removed.
  const std::vector<Case> cases = {
      {U"|cffaabbccword|r", U"word"},
      {U"|cxyz", U"xyz"},
      {U"|cFFaabbcc12rest", U"12rest"},
      {U"|Cabz", U"z"},
      // A '|' before a non-code stays, so both stay here; the second one can
      // still open a code, as the next case shows.
      {U"||x", U"||x"},
      {U"||cff00ff00go", U"|go"},
      {U"one |Esmile|e two", U"one two"},
      {U"|Esmile|e two", U" two"},
      {U"a |Esmile|e", U"a "},
      {U"end|", U"end|"},
      {U"|e stays", U"|e stays"},
      {U"before|Hno end", U"before"},
      {U"before|Eno end", U"before"},
      {U"a|Hitem:1|h[x]|hb", U"a[x]b"},
      {U"|h|R|rplain", U"plain"},
      {U"|", U"|"},
      {U"", U""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Printable(r6app::StripTextCodes(c.in)), Printable(c.out)) << Printable(c.in);
}

TEST(ChatTextCodes, TwoLinksGiveTwoPayloadsAndTwoMarkedNames) {
  const std::u32string line =
      U"Ana : |cffffc700|Hitem:13:1:0:0:1c|h[Sword]|h|r and |cffffc700|Hitem:14:0|h[Bow]|h|r";
  // The payload is what stands between "|H" and the next "|h", so the colour codes and the name
  // stay out of it.
  const std::vector<std::string> links = r6app::TakeItemLinks(line);
  EXPECT_EQ(links, (std::vector<std::string>{"item:13:1:0:0:1c", "item:14:0"}));
  // Marking has to come before stripping: stripping removes the "|H...|h" that the marking looks
  // for, and the names would then be plain text with no marks around them.
  const std::u32string shown = r6app::StripTextCodes(r6app::MarkItemLinks(line));
  EXPECT_EQ(shown, U"Ana : " + std::u32string(1, kLinkStart) + U"[Sword]" + kLinkEnd + U" and " +
                       kLinkStart + U"[Bow]" + kLinkEnd);
  EXPECT_EQ(r6app::WithoutLinkMarks(shown), U"Ana : [Sword] and [Bow]");
  // A link without its name's end passes the marking unchanged.
  const std::u32string cut = U"x |Hitem:5|h[Half";
  EXPECT_EQ(r6app::MarkItemLinks(cut), cut);
  // The payload is complete at the first "|h", so it is still taken although the name never ends.
  // In the line after, a character outside ASCII becomes '?' in the payload.
  EXPECT_EQ(r6app::TakeItemLinks(cut), std::vector<std::string>{"item:5"});
  EXPECT_EQ(r6app::TakeItemLinks(U"|Hitem:\u00F1|h"), std::vector<std::string>{"item:?"});
}

TEST(ItemLinks, ExamplePayloadsAndTheirParse) {
  r6net::InventoryItem a;
  a.vnum = 19;
  a.flags = 1;
  a.sockets[2] = 28;
  // The number and the flags are written in hex, 19 as 13, and so are the sockets, 28 as 1c.
  // Sockets after the last filled one are left out, hence three socket fields and not eight.
  EXPECT_EQ(r6app::ItemLinkPayload(a), "item:13:1:0:0:1c");
  r6net::InventoryItem b;
  b.vnum = 20;
  b.attrType[0] = 7;
  b.attrValue[0] = -5;
  // An attribute is found by its position, so the eight empty sockets must be written out before
  // it: one zero for the flags, eight for the sockets, then type 7 and value -5.
  EXPECT_EQ(r6app::ItemLinkPayload(b), "item:14:0:0:0:0:0:0:0:0:0:7:-5");
  // The visible form keeps the name's Unicode, while the link is made of Windows-1252 bytes:
  // U+00F1 becomes the byte F1 and U+4E00, which that code page lacks, becomes '?'.
  const auto [visible, link] = r6app::MakeItemLink(a, U"Espada \u00F1\u4E00");
  EXPECT_EQ(visible, U"[Espada \u00F1\u4E00]");
  EXPECT_EQ(link, " |cffffc700|Hitem:13:1:0:0:1c|h[Espada \xF1?]|h|r");

  // The vnum is the one expected after the call, also when parsing fails. Empty lists of sockets
  // or attributes check no values, except that the first slot after the listed attributes must be
  // empty.
  struct Case {
    std::string payload;
    bool ok;
    uint32_t vnum;
    std::vector<int32_t> sockets;
    std::vector<std::pair<int, int>> attrs;
  };
  // Attribute types are hex and values decimal: "a:300" gives type 10 and value 300. A value is
  // cut to 16 bits, so 40000 becomes -25536. A last type without its value is dropped. Numbers may
  // have a leading space and "0x". A payload with a wrong prefix or no flags leaves the item
  // alone, but a number that reads as zero is stored before the payload is refused.
  const std::vector<Case> cases = {
      {"item:14:0:1:2:3:4:5:6:7:8:7:-5:a:300", true, 20, {1, 2, 3, 4, 5, 6, 7, 8}, {{7, -5}, {10, 300}}},
      {"item:14:0:1:2:3", true, 20, {1, 2, 3, 0, 0, 0, 0, 0}, {}},
      {"item:1:0:0:0:0:0:0:0:0:0:1:40000", true, 1, {}, {{1, 40000 - 65536}}},
      {"item:1:0:0:0:0:0:0:0:0:0:1:5:2", true, 1, {}, {{1, 5}}},
      {"item:0:5", false, 0, {}, {}},
      {"item:zz:5", false, 0, {}, {}},
      {"items:1:2", false, 99, {}, {}},
      {"item:1", false, 99, {}, {}},
      {"Item:1:2", false, 99, {}, {}},
      {"item: 0x1f:2", true, 31, {}, {}},
  };
  for (const Case& c : cases) {
    r6net::InventoryItem item;
    // A start value that no case parses to tells an untouched item (99) from one whose number was
    // overwritten with 0.
    item.vnum = 99;
    EXPECT_EQ(r6app::ParseItemLink(c.payload, item), c.ok) << c.payload;
    EXPECT_EQ(item.vnum, c.vnum) << c.payload;
    if (!c.ok) continue;
    // The payload carries no count, so a parsed item has to stand for a single piece.
    EXPECT_EQ(item.count, 1u);
    for (size_t i = 0; i < c.sockets.size(); ++i) EXPECT_EQ(item.sockets[i], c.sockets[i]) << c.payload;
    for (size_t i = 0; i < c.attrs.size(); ++i) {
      EXPECT_EQ(item.attrType[i], c.attrs[i].first) << c.payload;
      EXPECT_EQ(item.attrValue[i], c.attrs[i].second) << c.payload;
    }
    // The slot after the last expected attribute must be empty: with two attributes that is index
    // 2. The index is held at 14 so that a case with all fifteen slots filled would not read past
    // the array.
    EXPECT_EQ(item.attrType[c.attrs.size() < 15 ? c.attrs.size() : 14] == 0, c.attrs.size() < 15);
  }
}

// --- against the oracle ---

std::string TextHex(const std::u32string& t) {
  // Code points differ in their number of digits, so commas separate them: "a|" becomes "61,7c".
  // An empty text gives an empty string.
  std::string out;
  char buf[16];
  for (size_t i = 0; i < t.size(); ++i) {
    std::snprintf(buf, sizeof buf, i ? ",%x" : "%x", unsigned(t[i]));
    out += buf;
  }
  return out;
}

// Two digits for each byte need no separator. The loop variable is unsigned because a signed char
// such as F1 would be widened to a negative int and print as more than two digits.
std::string BytesHex(const std::string& b) {
  std::string out;
  char buf[4];
  for (unsigned char c : b) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    out += buf;
  }
  return out;
}

// Sends the requests in a single run of the script and returns its output by lines. Callers pair
// answer i with request i, so they must compare the counts before indexing.
std::vector<std::string> AskOracle(const std::string& requests) {
  const r6test::ProcessResult r =
      r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/chat_links_oracle.py", {}, requests);
  // ASSERT_EQ is not possible in a function that returns a value. After a failed run the lines may
  // be too few, which the callers' own size check catches.
  EXPECT_EQ(r.exitCode, 0);
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::u32string RandomText(std::mt19937& rng) {
  // Repeated entries raise the odds of '|', spaces and link openings. The digit runs of six and
  // four characters join with single digits into runs both shorter and longer than the eight of a
  // colour code.
  static const std::vector<std::u32string> pieces = {
      U"|", U"|", U"|", U"c", U"C", U"E", U"e", U"H", U"h", U"r", U"R", U"x", U"0", U"7", U"a",
      U"F", U"f", U"g", U"ffffff", U"0a1B", U" ", U" ", U":", U"[", U"]", U"|Hitem:", U"|Hitem:", U"item", U"\u00F1",
      U"\u4E00", std::u32string(1, kLinkStart), std::u32string(1, kLinkEnd)};
  std::u32string t;
  const int n = int(rng() % 24);
  for (int i = 0; i < n; ++i) t += pieces[rng() % pieces.size()];
  return t;
}

TEST(ChatTextCodes, RandomTextsMatchTheIndependentReading) {
  // A fixed seed with plain remainders gives the same texts on every platform. The standard's
  // distributions may differ between libraries.
  std::mt19937 rng(60);
  std::vector<std::u32string> texts;
  for (int i = 0; i < 4000; ++i) texts.push_back(RandomText(rng));
  std::string requests;
  for (const auto& t : texts) requests += "T " + TextHex(t) + "\n";
  const std::vector<std::string> answers = AskOracle(requests);
  ASSERT_EQ(answers.size(), texts.size());
  int failures = 0;
  for (size_t i = 0; i < texts.size() && failures < 10; ++i) {
    std::string payloads;
    const std::vector<std::string> taken = r6app::TakeItemLinks(texts[i]);
    // Hex digits contain no comma, so the joined list stays unambiguous.
    for (size_t k = 0; k < taken.size(); ++k) payloads += (k ? "," : "") + BytesHex(taken[k]);
    // The four results are joined in the order of the oracle's answer: stripped, marked, payloads,
    // without marks.
    const std::string mine = TextHex(r6app::StripTextCodes(texts[i])) + "|" +
                             TextHex(r6app::MarkItemLinks(texts[i])) + "|" + payloads + "|" +
                             TextHex(r6app::WithoutLinkMarks(texts[i]));
    if (mine != answers[i]) {
      ++failures;
      ADD_FAILURE() << Printable(texts[i]) << "\n client " << mine << "\n oracle " << answers[i];
    }
  }
}

TEST(ItemLinks, RandomItemsRoundTripWithTheOraclesBytes) {
  std::mt19937 rng(61);
  std::vector<r6net::InventoryItem> items;
  std::vector<std::u32string> names;
  // The set mixes characters inside and outside Windows-1252 with the signs of the link syntax. It
  // has no 'h' or 'H', so a '|' in a name cannot open or close a link and the round trip below
  // stays well defined.
  const std::u32string nameChars = U"Ab \u00F1\u20AC\u0081\u4E00[]|:";
  for (int i = 0; i < 2000; ++i) {
    r6net::InventoryItem item;
    // Adding 1 keeps the number from being 0, which ParseItemLink refuses. The wide range ends at
    // 0xFFFFFFFD, so the sum cannot wrap.
    item.vnum = 1 + rng() % (i % 3 ? 100000u : 0xFFFFFFFEu);
    item.flags = rng() % 4 ? rng() % 16 : rng();
    // Mostly empty slots, so every counting case turns up.
    const int shape = int(rng() % 4);
    // Shape 0 leaves the item bare, shape 1 allows sockets alone, and shapes 2 and 3 allow both
    // sockets and attributes.
    for (int s = 0; s < 8; ++s)
      if (shape && rng() % 3 == 0) item.sockets[size_t(s)] = rng() % 2 ? int32_t(rng() % 100) : int32_t(rng());
    if (shape >= 2)
      for (int a = 0; a < 15; ++a)
        if (rng() % 4 == 0) {
          // The type may stay 0 while its value is set, and the round trip demands such a value
          // back too.
          item.attrType[size_t(a)] = uint8_t(rng() % 3 ? rng() % 100 : 0);
          item.attrValue[size_t(a)] = int16_t(rng());
        }
    std::u32string name;
    for (int k = int(rng() % 6); k > 0; --k) name += nameChars[rng() % nameChars.size()];
    items.push_back(item);
    names.push_back(name);
  }
  std::string requests;
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& it = items[i];
    // Numbers go out in decimal: item number, flags, 8 sockets, 15 types, 15 values, then the name
    // in hex. The fields are found by position, so this order is part of the protocol.
    std::string r = "I " + std::to_string(it.vnum) + " " + std::to_string(it.flags);
    for (int32_t s : it.sockets) r += " " + std::to_string(s);
    for (uint8_t t : it.attrType) r += " " + std::to_string(t);
    for (int16_t v : it.attrValue) r += " " + std::to_string(v);
    requests += r + " " + TextHex(names[i]) + "\n";
  }
  const std::vector<std::string> answers = AskOracle(requests);
  ASSERT_EQ(answers.size(), items.size());
  int failures = 0;
  for (size_t i = 0; i < items.size() && failures < 10; ++i) {
    const auto [visible, link] = r6app::MakeItemLink(items[i], names[i]);
    EXPECT_EQ(visible, U"[" + names[i] + U"]");
    if (BytesHex(link) != answers[i]) {
      ++failures;
      ADD_FAILURE() << "item " << i << ": " << link << "\n oracle " << answers[i];
      // A link that already differs from the oracle's is not read back, which would report the
      // same failure twice.
      continue;
    }
    // The link as it comes back in a chat line reads back into the same item.
    const std::vector<std::string> payloads = r6app::TakeItemLinks(r6m::DecodeCp1252(link));
    ASSERT_EQ(payloads.size(), 1u) << link;
    r6net::InventoryItem back;
    ASSERT_TRUE(r6app::ParseItemLink(payloads[0], back)) << payloads[0];
    EXPECT_EQ(back.vnum, items[i].vnum);
    EXPECT_EQ(back.flags, items[i].flags);
    EXPECT_EQ(back.sockets, items[i].sockets) << payloads[0];
    EXPECT_EQ(back.attrType, items[i].attrType) << payloads[0];
    EXPECT_EQ(back.attrValue, items[i].attrValue) << payloads[0];
  }
}

TEST(ItemLinks, RandomPayloadsParseAsTheOracleReadsThem) {
  std::mt19937 rng(62);
  // The numbers sit around the limits of 16 and 32 bits and beyond 64. The same piece is read as
  // hex or decimal depending on the field it lands in.
  static const std::vector<std::string> pieces = {
      "item", "item", ":", ":", ":", "0", "1", "f", "F", "7fff", "8000", "40000", "-5", "-",
      " ", "0x", "0X1a", "ffffffff", "100000000", "99999999999999999999999", "g", "\xF1", "+3"};
  std::vector<std::string> payloads;
  for (int i = 0; i < 4000; ++i) {
    // A quarter of the payloads start without the prefix, though the pieces can still build it by
    // chance.
    std::string p = rng() % 4 ? "item:" : "";
    for (int k = int(rng() % 40); k > 0; --k) p += pieces[rng() % pieces.size()];
    payloads.push_back(p);
  }
  std::string requests;
  for (const std::string& p : payloads) requests += "P " + BytesHex(p) + "\n";
  const std::vector<std::string> answers = AskOracle(requests);
  ASSERT_EQ(answers.size(), payloads.size());
  int failures = 0;
  for (size_t i = 0; i < payloads.size() && failures < 10; ++i) {
    r6net::InventoryItem item;
    item.vnum = 77;
    const bool ok = r6app::ParseItemLink(payloads[i], item);
    std::string mine;
    // A refused payload that left the 77 in place answers "no". One refused for a zero number has
    // already been written to the item, so its fields are compared as well.
    if (!ok && item.vnum == 77) {
      mine = "no";
    } else {
      mine = std::to_string(item.vnum) + " " + std::to_string(item.flags);
      for (int32_t s : item.sockets) mine += " " + std::to_string(s);
      for (uint8_t t : item.attrType) mine += " " + std::to_string(t);
      for (int16_t v : item.attrValue) mine += " " + std::to_string(v);
      EXPECT_EQ(ok, item.vnum != 0) << payloads[i];
    }
    if (mine != answers[i]) {
      ++failures;
      ADD_FAILURE() << "payload " << payloads[i] << "\n client " << mine << "\n oracle " << answers[i];
    }
  }
}

}  // namespace
