// The on-screen keyboard's layout and key handling. Only key-down events
// go out: the key entry types on the down, as for a hardware key.
#include <algorithm>
#include <cmath>

#include "base/input_events.h"
#include "base/look.h"
#include "ui/hud/keyboard.h"

namespace r6m {

namespace {

// Lays out the key pages and turns a held or tapped key into key events. KeyboardRows describes a
// page, and LayKeyboard turns it into boxes and codes in step, so one index names a key in both.
// UpdateKeyboard follows the held finger from frame to frame: it repeats Backspace, opens the
// accents, and calls ReleaseKey when the finger leaves a key. PressKey handles presses from the
// dispatch and skips the key that the update has just released. Held key, accents, shift and page
// live in the OnScreenKeyboard they share.
std::vector<Key> Chars(const std::u32string& chars) {
  std::vector<Key> row;
  for (char32_t c : chars) row.push_back(Key{1, int32_t(c)});
  return row;
}

// Two end keys of 1.5 widths around seven characters make 10 widths, so the row is as wide as a
// row of ten plain keys.
std::vector<Key> Framed(int32_t left, const std::u32string& chars) {
  std::vector<Key> row{Key{1.5f, left}};
  for (const Key& k : Chars(chars)) row.push_back(k);
  row.push_back(Key{1.5f, kKeyBackspace});
  return row;
}

struct Accent {
  char32_t key;
  const char32_t* variants;
};
constexpr Accent kAccents[] = {
    {U'a', U"aáàäâ"}, {U'e', U"eéèëê"}, {U'i', U"iíìïî"}, {U'o', U"oóòöô"}, {U'u', U"uúùüû"},
    {U'n', U"nñ"},    {U'c', U"cç"},    {U'?', U"?¿"},    {U'!', U"!¡"},
};

constexpr double kLongPress = 0.45, kRepeat = 0.07, kDoubleTap = 0.35;

KeyEvent Down(int32_t special, char32_t ch) {
  KeyEvent e;
  e.special = special;
  e.down = true;
  e.ch = ch;
  return e;
}

void Send(const KeyboardEntry& entry, const KeyEvent& e) {
  // Calling an empty std::function throws, so with no handler set the event is dropped.
  if (entry.key) entry.key(e);
}

}  // namespace

std::vector<std::vector<Key>> KeyboardRows(int32_t page) {
  std::vector<std::vector<Key>> rows;
  if (page == 0) {
    rows = {Chars(U"qwertyuiop"), Chars(U"asdfghjklñ"), Framed(kKeyShift, U"zxcvbnm")};
  } else if (page == 1) {
    rows = {Chars(U"1234567890"), Chars(U"-/:;()€&@\""), Framed(kKeySymbols, U".,?!'#%")};
  } else {
    rows = {Chars(U"[]{}#%^*+="), Chars(U"_\\|~<>$£¥•"), Framed(kKeySymbols, U".,?!'¿¡")};
  }
  rows.push_back({Key{1.5f, kKeyLetters}, Key{1, kKeyGlobe}, Key{1, U','}, Key{3.5f, U' '},
                  Key{1, U'.'}, Key{2, kKeyEnter}});
  return rows;
}

float KeyboardUnit(float height) {
  return KitUnit(height);
}

// Appends to keys and codes without clearing them: pass both empty, or an index no longer matches
// the page's key.
void LayKeyboard(int32_t page, float width, float height, Box& panel, std::vector<Box>& keys,
                 std::vector<int32_t>& codes) {
  const float u = KeyboardUnit(height);
  const float content = std::min(width - 24 * u, 600 * u);
  const float p = std::min(content + 24 * u, width);
  panel = Box{std::round((width - p) / 2), height - 176 * u, p, 176 * u};
  // Ten keys and nine gaps fill the content. At u = 1 and 800 pixels wide the content is 600, a
  // unit key 54.6 and the panel 624 from x 88.
  const float gap = 6 * u, unit = (content - 9 * gap) / 10, keyHeight = 36 * u;
  const std::vector<std::vector<Key>> rows = KeyboardRows(page);
  for (size_t r = 0; r < rows.size(); ++r) {
    const float top = height - 176 * u + 10 * u + float(r) * (keyHeight + gap);
    float total = gap * float(rows[r].size() - 1);
    for (const Key& k : rows[r]) total += k.width * unit + (k.width - 1) * gap;
    float x = (width - total) / 2;
    for (const Key& k : rows[r]) {
      // A wide key also takes the gaps it spans, so rows with fewer keys still line up: 1.5 widths
      // are 81.9 + 3 = 84.9 in that example.
      const float w = k.width * unit + (k.width - 1) * gap;
      keys.push_back(Box{x, top, w, keyHeight});
      codes.push_back(k.code);
      x += w + gap;
    }
  }
}

char32_t KeyboardUpper(char32_t c) {
  // Lower and upper case lie 32 apart in both ranges, so 241 becomes 209. 247 is the division
  // sign, which has no capital.
  if ((c >= U'a' && c <= U'z') || (c >= 224 && c <= 254 && c != 247)) return c - 32;
  return c;
}

std::u32string AccentsOf(char32_t c) {
  for (const Accent& a : kAccents) {
    if (a.key == c) return a.variants;
  }
  return {};
}

void UpdateKeyboard(r6m::OnScreenKeyboard& k, const KeyboardButtons& buttons,
                    const KeyboardEntry& entry, int32_t index, double now) {
  // Holds for one frame only, so PressKey has to run after this update and before the next one to
  // see it.
  k.releasedKey = -1;
  if (!k.visible) return;
  if (index < 0 || size_t(index) >= buttons.keys.size()) index = -1;
  if (index != k.heldKey) {
    if (k.heldKey >= 0) {
      // Released now, so a variant chosen in the popup is typed.
      k.releasedKey = k.heldKey;
      ReleaseKey(k, buttons, entry, k.heldKey, now);
    }
    k.heldKey = index;
    k.keyDownTime = k.nextRepeatTime = now;
    // Reset only after ReleaseKey, which still reads the repeat flag and the accents of the key
    // just left.
    k.backspaceRepeated = false;
    k.accents.clear();
    k.accentSel = -1;
    if (index < 0) {
      k.highlight = -1;
      return;
    }
    if (entry.click) entry.click();
  }
  k.highlight = k.heldKey;
  if (k.heldKey < 0 || !k.visible || size_t(k.heldKey) >= buttons.codes.size()) return;
  const int32_t code = buttons.codes[size_t(k.heldKey)];
  if (code == kKeyBackspace) {
    // The first repeat comes once 0.45 seconds have passed, then one at most every 0.07: down at
    // 10.00 sends just after 10.45 and again from about 10.52.
    if (now - k.keyDownTime > kLongPress && now >= k.nextRepeatTime) {
      Send(entry, Down(KeyEvent::kBackspace, 0));
      k.backspaceRepeated = true;
      k.nextRepeatTime = now + kRepeat;
    }
    return;
  }
  if (code <= 0) return;
  if (k.accents.empty() && now - k.keyDownTime > kLongPress) {
    const bool upper = code >= int32_t(U'A') && code <= int32_t(U'Z');
    // The table holds lower case only: 69 (E) is looked up as 101 (e), and the variants found are
    // raised again.
    const std::u32string variants = AccentsOf(upper ? char32_t(code + 32) : char32_t(code));
    if (!variants.empty()) {
      k.accents = variants;
      if (upper) {
        for (char32_t& c : k.accents) c = KeyboardUpper(c);
      }
      k.accentSel = 0;
    }
  }
  if (k.accents.empty()) return;
  for (size_t i = 0; i < buttons.accentCells.size(); ++i) {
    const Box& cell = buttons.accentCells[i];
    // Only x counts, so the finger may stay below the popup; outside every cell the last choice
    // stands.
    if (cell.x <= entry.fingerX && entry.fingerX < cell.x + cell.w) k.accentSel = int32_t(i);
  }
}

// Special keys return before the shift is spent, so a Backspace or a page change keeps a shift
// meant for one character.
void ReleaseKey(r6m::OnScreenKeyboard& k, const KeyboardButtons& buttons,
                const KeyboardEntry& entry, int32_t index, double now) {
  if (index < 0 || size_t(index) >= buttons.codes.size()) return;
  const int32_t code = buttons.codes[size_t(index)];
  switch (code) {
    case kKeyEnter: return Send(entry, Down(KeyEvent::kEnter, 0));
    case kKeyGlobe:
      k.useSystemKeyboard = true;
      if (entry.systemKeyboard) entry.systemKeyboard();
      return;
    case kKeySymbols: k.page = k.page == 2 ? 1 : 2; return;
    case kKeyLetters: k.page = k.page == 0 ? 1 : 0; return;
    case kKeyBackspace:
      // A hold that has repeated already deleted its characters, so lifting the finger adds no
      // further Backspace.
      if (!k.backspaceRepeated) Send(entry, Down(KeyEvent::kBackspace, 0));
      return;
    case kKeyShift:
      if (k.shift != 0) {
        k.shift = 0;
        k.shiftTapTime = 0;
      } else if (now - k.shiftTapTime < kDoubleTap) {
        k.shift = 2;
        k.shiftTapTime = 0;
      } else {
        k.shift = 1;
        k.shiftTapTime = now;
      }
      return;
    default: break;
  }
  if (code <= 0) return;
  const bool variant = !k.accents.empty() && k.accentSel >= 0 &&
                       size_t(k.accentSel) < k.accents.size();
  Send(entry, Down(KeyEvent::kNoSpecial, variant ? k.accents[size_t(k.accentSel)]
                                                 : char32_t(code)));
  // Shift 1 lasts for one character, while 2 stays on.
  if (k.shift == 1) k.shift = 0;
  // The gold amount keeps its digits while spaces group them.
  if (code == U' ' && k.page != 0 && !entry.goldTarget) k.page = 0;
}

void PressKey(r6m::OnScreenKeyboard& k, const KeyboardButtons& buttons,
              const KeyboardEntry& entry, int32_t index, double now) {
  if (index == k.releasedKey) return;
  // Without these resets, a flag or popup left by a key held earlier could swallow a Backspace or
  // change the character typed.
  k.backspaceRepeated = false;
  k.accents.clear();
  ReleaseKey(k, buttons, entry, index, now);
}

}  // namespace r6m
