// The wiki's text page files: attribute groups, the line rules and the wrap
// by character count.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>

#include "features/wiki/wiki.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"

namespace r6app {

namespace {

// ParseWikiPage takes a heading still in this colour as having none of its own and turns it
// 0xFFC700. A COLOR item that sets exactly FFF1D6 gets the same treatment.
constexpr uint32_t kPlainColour = 0xFFF1D6;

// A CR is no blank here, so TrimBack leaves it at the end of a line.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimFront(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}
std::string_view TrimBack(std::string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Digits in decimal up to the first other character; the numbers come from
// data files, so they saturate rather than wrap.
uint32_t ReadItemNumber(std::string_view s) {
  // Empty text or text without a leading digit gives 0, which ParseWikiPage reads as no item.
  uint64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    // The bound is applied at each digit, so the product stays far inside 64 bits: 4294967296 ends
    // as 4294967295.
    n = std::min<uint64_t>(n * 10 + uint64_t(c - '0'), std::numeric_limits<uint32_t>::max());
  }
  return uint32_t(n);
}

// Hex digits count up to the first other character; with none at all the colour is 0.
uint32_t ReadColour(std::string_view s) {
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
  uint64_t n = 0;
  for (char c : s) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) break;
    // Shifting is done only while the top four bits are free. After that the value sticks at the
    // maximum, so an overlong number ends as 0xFFFFFF.
    n = n > (std::numeric_limits<uint64_t>::max() >> 4) ? std::numeric_limits<uint64_t>::max()
                                                         : (n << 4) | uint64_t(d);
  }
  // Only the low 24 bits stay: FF112233 gives 0x112233.
  return uint32_t(n & 0xFFFFFF);
}

// BannerKey lowers the ASCII letters before it looks here, so an entry with a capital would never
// match.
const std::set<std::string>& PageBanners() {
  static const std::set<std::string> banners = {
      "alchemy", "basic",  "bio_wall", "bonus67", "drops",     "events",
      "mechanics", "pets_wall", "rules", "skins", "guide_wall"};
  return banners;
}

// Reduces a path to its bare file name: "img/Basic.png" gives "basic". A name outside the set
// gives an empty key, which counts as no banner.
std::string BannerKey(std::string_view value) {
  const size_t slash = value.rfind('/');
  if (slash != std::string_view::npos) value.remove_prefix(slash + 1);
  // The first dot after the last slash cuts, so "rules.old.png" still gives "rules".
  const size_t dot = value.find('.');
  if (dot != std::string_view::npos) value = value.substr(0, dot);
  std::string key(value);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return PageBanners().count(key) ? key : std::string();
}

// One file line's attributes as its groups set them.
struct Attributes {
  WikiView::Line line;
  // Set even when the banner's name is unknown, so that a line holding just that picture is
  // dropped instead of counting as a blank one.
  bool picture = false;
  bool divider = false;
  std::string banner;
  uint32_t item = 0;
};

// Takes one "KEY=value" piece. Keys are case-sensitive, unknown ones are ignored, and a later item
// overwrites what an earlier one set.
void ApplyItem(Attributes& a, std::string_view item) {
  item = TrimFront(item);
  const size_t eq = item.find('=');
  // Without '=' the whole piece is the key and the value is empty, which is enough for
  // CENTER_ALIGN.
  const std::string_view key = TrimBack(item.substr(0, eq));
  const std::string_view value =
      eq == std::string_view::npos ? std::string_view() : TrimFront(item.substr(eq + 1));
  if (key == "IMG") {
    a.picture = true;
    if (value.find("divider") != std::string_view::npos) a.divider = true;
  } else if (key == "BANNER_IMG") {
    a.picture = true;
    a.banner = BannerKey(value);
  } else if (key == "ITEM") {
    a.item = ReadItemNumber(value);
  } else if (key == "X_PADDING") {
    // Half the number, at most 60: 40 gives 20 and 200 gives 60.
    a.line.indent = std::min(float(r6m::ReadLeadingInt32(value)) / 2.0f, 60.0f);
  } else if (key == "FONT_SIZE") {
    const int32_t size = r6m::ReadLeadingInt32(value);
    // Sizes 16 to 23 make a heading and 24 or more a big one as well; 15 or less clears both
    // flags.
    a.line.heading = size > 15;
    a.line.bigHeading = size > 23;
  } else if (key == "CENTER_ALIGN") {
    a.line.centred = true;
  } else if (key == "COLOR") {
    a.line.colour = ReadColour(value);
  }
}

// Appends `text` cut into lines of at most 74 characters, at a blank where
// one stands late enough.
void AppendWrapped(std::vector<WikiView::Line>& out, const WikiView::Line& attrs,
                   std::u32string text) {
  constexpr size_t kWidth = 74, kEarliestCut = 37;
  while (text.size() > kWidth) {
    // The search includes position 74, so a blank right after 74 characters still allows a full
    // line.
    const size_t blank = text.find_last_of(U' ', kWidth);
    // A blank before position 37 would leave a stub, so the text is cut hard at 74. With 100
    // characters, a last blank at 60 gives 60 and 39, one at 20 gives 74 and 26.
    const size_t cut = blank != std::u32string::npos && blank >= kEarliestCut ? blank : kWidth;
    WikiView::Line piece = attrs;
    piece.text = text.substr(0, cut);
    out.push_back(std::move(piece));
    text.erase(0, cut < text.size() && text[cut] == U' ' ? cut + 1 : cut);
  }
  WikiView::Line last = attrs;
  last.text = std::move(text);
  out.push_back(std::move(last));
}

}  // namespace

// Each file line gives its banner, else its divider, else its item, else its text; the first that
// applies wins.
std::vector<WikiView::Line> ParseWikiPage(const std::string& bytes,
                                          const std::function<std::u32string(uint32_t)>& itemName,
                                          const std::u32string& notice) {
  std::vector<WikiView::Line> out;
  // Starts as true so that blank lines at the top are dropped; pictures set it too, which drops
  // blanks right after them.
  bool previousBlank = true;
  size_t start = 0;
  // Lines end at LF; a CR stays in the text. A last LF ends the last line.
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string_view rest(bytes.data() + start, end - start);
    start = end + 1;

    Attributes a;
    // Groups count only at the front of the line. A '[' that is never closed stays in the text.
    while (!rest.empty() && rest.front() == '[') {
      const size_t close = rest.find(']');
      if (close == std::string_view::npos) break;
      std::string_view group = rest.substr(1, close - 1);
      rest.remove_prefix(close + 1);
      while (true) {
        const size_t semi = group.find(';');
        ApplyItem(a, group.substr(0, semi));
        if (semi == std::string_view::npos) break;
        group.remove_prefix(semi + 1);
      }
    }
    const std::string_view text = TrimBack(rest);

    if (!a.banner.empty()) {
      WikiView::Line line = a.line;
      line.image = a.banner;
      out.push_back(std::move(line));
      previousBlank = true;
      continue;
    }
    if (a.divider && text.empty()) {
      WikiView::Line line = a.line;
      line.image = "divider";
      out.push_back(std::move(line));
      previousBlank = true;
      continue;
    }
    WikiView::Line line = a.line;
    if (a.item != 0) {
      // The bullet keeps the text from being empty, so an item without a name still gets its line.
      line.text = U"\u2022 " + (itemName ? itemName(a.item) : std::u32string());
      line.colour = 0x8FD7FF;
    } else if (a.picture && text.empty()) {
      // Leaves previousBlank alone: a skipped picture neither ends nor starts a run of blank
      // lines.
      continue;
    } else {
      line.text = r6m::DecodeUtf8(std::string(text));
      if (line.heading && line.colour == kPlainColour) line.colour = 0xFFC700;
    }
    if (line.text.empty()) {
      if (!previousBlank) {
        out.push_back(line);
        previousBlank = true;
      }
      continue;
    }
    std::u32string whole = std::move(line.text);
    // The pieces are copies of this line, so it must not carry the full text along.
    line.text.clear();
    AppendWrapped(out, line, std::move(whole));
    previousBlank = false;
  }
  if (out.empty()) {
    WikiView::Line line;
    line.text = notice;
    line.colour = 0x9A9A9A;
    line.centred = true;
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace r6app
