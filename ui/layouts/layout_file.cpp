/*
 * Turns layout text into elements and caches them in the Hud. Work that would otherwise recur each
 * frame is done once per line: the kind, the name hash, the label and a compact copy of the
 * attributes named by LayoutKey. FindLayout loads and parses on a cache miss, and drawing then
 * reads attributes through LayoutValue, by enum or by string.
 */
#include "ui/layouts/layout_file.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "ui/kit/text_codec.h"
#include "ui/layouts/layout_names.h"
#include "ui/layouts/layout_numbers.h"

namespace r6m {

namespace {

// In the order of LayoutKey.
constexpr std::array<std::string_view, size_t(LayoutKey::kCount)> kLayoutKeyNames = {
    "default_image", "down_image", "over_image", "text",    "text_x",
    "image",         "text_horizontal_align",    "halign",  "valign",
    "color",         "scaled",     "rect",       "slot",    "x_count",
    "y_count",       "x_step",     "y_step",     "x_blank", "y_blank"};

UiKind LayoutKindOf(std::string_view type) {
  static const std::unordered_map<std::string_view, UiKind> kKinds = {
      {"board", UiKind::kBoard},
      {"thinboard", UiKind::kThinBoard},
      {"board_with_titlebar", UiKind::kTitledBoard},
      {"thinboard_gold", UiKind::kGoldBoard},
      {"thinboard_circle", UiKind::kCircleBoard},
      {"slotbar", UiKind::kSlotBar},
      {"line", UiKind::kLine},
      {"titlebar", UiKind::kTitleBar},
      {"horizontalbar", UiKind::kHorizontalBar},
      {"bar", UiKind::kBar},
      {"expanded_image", UiKind::kExpandedImage},
      {"image", UiKind::kImage},
      {"ani_image", UiKind::kAnimation},
      {"button", UiKind::kButton},
      {"radio_button", UiKind::kButton},
      {"toggle_button", UiKind::kButton},
      {"grid_table", UiKind::kGrid},
      {"slot", UiKind::kSlot},
      {"text", UiKind::kText},
  };
  const auto it = kKinds.find(type);
  // An unknown type is no error: the element stays in the list, so its children keep their parent.
  return it == kKinds.end() ? UiKind::kNone : it->second;
}

// The label a button or text shows from its "text": "@key" is an interface
// string, looked up when drawn. Otherwise only plain text with a lower-case
// letter is shown, which keeps placeholder captions in capitals off the
// screen; a text also shows short marks such as a digit or "x".
void NoteFileLabel(UiElement& e) {
  if (e.kind != UiKind::kButton && e.kind != UiKind::kText) return;
  const std::string& text = LayoutValue(e, LayoutKey::kText);
  // A lone "@" names no string, so it goes on as plain text: a text element shows it, a button
  // does not.
  e.labelIsKey = text.size() >= 2 && text[0] == '@';
  if (e.labelIsKey) return;
  // The size is in bytes: "x", "10" and even "OK" pass, while a two-byte letter fails on its first
  // byte.
  if (e.kind == UiKind::kText && !text.empty() && text.size() <= 2 && uint8_t(text[0]) < 0x80) {
    e.fileLabel = DecodeUtf8(text);
    return;
  }
  const bool ascii =
      std::all_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x80; });
  const bool lower =
      std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  // Copying byte by byte is right only because all bytes are ASCII, each a whole code point.
  // "Start" is kept, "START" is not.
  if (ascii && lower) e.fileLabel.assign(text.begin(), text.end());
}

// Calls take(field) for every TAB-separated field of the line, empty ones too.
template <class F>
void EachField(std::string_view line, F&& take) {
  // A line with n TABs gives n + 1 fields, so an empty line still gives one.
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    take(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return;
    start = tab + 1;
  }
}

void ParseLine(std::string_view line, std::vector<UiElement>& out) {
  UiElement e;
  int field = 0;
  EachField(line, [&](std::string_view f) {
    switch (field++) {
      case 0:
        e.depth = LayoutInt(f);
        break;
      case 1:
        e.name = f;
        break;
      case 2:
        e.type = f;
        break;
      case 3: {
        float n[4];
        ReadLayoutFloats(f, ' ', n, 4);
        e.box = Box{n[0], n[1], n[2], n[3]};
        break;
      }
      default: {
        const size_t equals = f.find('=');
        // This leaves only the lambda: a field without '=' is passed over and the rest of the line
        // is still read.
        if (equals == std::string_view::npos) return;
        // Only the first '=' splits, so "text=a=b" has the value "a=b". A repeated key keeps its
        // last value.
        e.values.insert_or_assign(std::string(f.substr(0, equals)),
                                  std::string(f.substr(equals + 1)));
      }
    }
  });
  // By now field is the number of fields seen. A negative depth passes and is treated as 0 by the
  // layout walk.
  if (field < 4 || e.depth > kMaxLayoutDepth) return;
  // The four numbers are shares of the screen's excess over 1920 x 1080 added to x, y, w and h: "0
  // 0 1 0" on a 2120-wide screen widens the element by 200.
  if (auto it = e.values.find("screen"); it != e.values.end()) {
    float n[4];
    ReadLayoutFloats(it->second, ' ', n, 4);
    e.anchor = Box{n[0], n[1], n[2], n[3]};
  }
  e.kind = LayoutKindOf(e.type);
  e.nameHash = LayoutNameHash(e.name);
  // Values are packed in key order: an element with only keys 3 and 9 sets those two bits and
  // stores them at 0 and 1. A knownAt entry means nothing unless its bit is set.
  for (size_t k = 0; k < kLayoutKeyNames.size(); ++k) {
    const auto it = e.values.find(kLayoutKeyNames[k]);
    if (it == e.values.end()) continue;
    e.knownKeys |= 1u << k;
    e.knownAt[k] = uint8_t(e.knownValues.size());
    e.knownValues.push_back(it->second);
  }
  // Needs the kind and the packed values filled in above, since it reads the text through them.
  NoteFileLabel(e);
  out.push_back(std::move(e));
}

}  // namespace

std::vector<UiElement> ParseLayout(std::string_view text) {
  std::vector<UiElement> elements;
  size_t start = 0;
  // Text ending in LF gives one last empty line, which ParseLine drops for having too few fields.
  while (start <= text.size()) {
    const size_t lf = text.find('\n', start);
    const size_t end = lf == std::string_view::npos ? text.size() : lf;
    ParseLine(text.substr(start, end - start), elements);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return elements;
}

const std::string& LayoutValue(const UiElement& element, std::string_view key) {
  // An element carries a handful of attributes: a walk comparing lengths
  // first passes most keys without comparing characters.
  if (element.values.size() <= 8) {
    for (const auto& [name, value] : element.values) {
      if (name.size() == key.size() && name == key) return value;
    }
    // An absent key and an empty value look the same to the caller.
    return kNoLayoutValue;
  }
  const auto it = element.values.find(key);
  return it == element.values.end() ? kNoLayoutValue : it->second;
}

std::string_view LayoutKeyName(LayoutKey key) { return kLayoutKeyNames[size_t(key)]; }

const std::vector<UiElement>* FindLayout(Hud& hud, std::string_view name) {
  auto it = hud.layouts.find(name);
  if (it == hud.layouts.end()) {
    const std::string path = "ui/pc/layouts/" + std::string(name) + ".txt";
    const std::vector<uint8_t> bytes = hud.loader ? hud.loader(path) : std::vector<uint8_t>();
    std::vector<UiElement> elements =
        ParseLayout(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    it = hud.layouts.emplace(std::string(name), std::move(elements)).first;
  }
  // The pointer leads into the cache, so the entry must stay untouched while a caller walks it;
  // DrawLayout also keeps views of the names.
  return it->second.empty() ? nullptr : &it->second;
}

}  // namespace r6m
