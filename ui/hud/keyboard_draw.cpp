// The on-screen keyboard's drawing: with its own art when "ui/hud/kb_key"
// exists, else the plain panel, window buttons and text labels, so that a
// keyboard without any of its pictures still works.
#include <algorithm>

#include "ui/hud/keyboard.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

namespace {

// Lays out the on-screen keyboard for one frame, records its keys in the KeyboardButtons it is
// given and draws them. DrawKeyboard empties that record, has LayKeyboard fill it with boxes and
// codes, upper-cases the codes under shift, then draws the panel, the keys and last the popup of
// the highlighted key. Boxes and codes share one index throughout. Pictures go out at once while
// texts wait for the closing FlushText, so the order of the calls decides what covers what.
constexpr uint32_t kKeyText = 0xFFF1D6;

struct KeyArt {
  const char* normal;
  const char* pressed;
  float u;
};

// Space and Enter are tested before the general cases, which would otherwise give them the wide or
// the ordinary key's art. The `u` of the plain look stays 0 because DrawKeyboard passes its own
// fraction there.
KeyArt ArtOf(int32_t code, bool design) {
  if (!design) {
    if (code == kKeyEnter) return {"ui/hud/win_button_main", "ui/hud/win_button_main_pressed", 0};
    return {"ui/hud/win_button", "ui/hud/win_button_pressed", 0};
  }
  if (code == U' ') return {"ui/hud/kb_space", "ui/hud/kb_space_pressed", 0.05f};
  if (code == kKeyEnter) {
    return {"ui/hud/kb_key_primary", "ui/hud/kb_key_primary_pressed", 1.0f / 6};
  }
  if (code < 0) return {"ui/hud/kb_key_wide", "ui/hud/kb_key_wide_pressed", 1.0f / 6};
  return {"ui/hud/kb_key", "ui/hud/kb_key_pressed", 0.25f};
}

// Null for the page keys and anything else without an icon, which sends DrawKeyboard on to
// LabelOf.
const char* IconOf(int32_t code, int32_t shift) {
  switch (code) {
    case kKeyShift:
      return shift == 0 ? "ui/hud/kb_icon_shift"
             : shift == 1 ? "ui/hud/kb_icon_shift_on"
                          : "ui/hud/kb_icon_caps";
    case kKeyBackspace: return "ui/hud/kb_icon_backspace";
    case kKeyGlobe: return "ui/hud/kb_icon_globe";
    case kKeyEnter: return "ui/hud/kb_icon_enter";
    default: return nullptr;
  }
}

// The two page keys name the page they lead to, not the current one: on page 0 the letters key
// reads "123", on the others "ABC".
std::u32string LabelOf(int32_t code, int32_t page, int32_t shift) {
  switch (code) {
    case kKeyShift: return shift == 0 ? U"mayús" : shift == 1 ? U"Mayús" : U"MAYÚS";
    case kKeyBackspace: return U"Borrar";
    case kKeyLetters: return page == 0 ? U"123" : U"ABC";
    case kKeySymbols: return page == 1 ? U"#+=" : U"123";
    case kKeyGlobe: return U"Sist.";
    case kKeyEnter: return U"OK";
    default: return {};
  }
}

void Popup(Hud& hud, uint16_t view, const HudShaders& shaders, float width, float u,
           const r6m::OnScreenKeyboard& k, KeyboardButtons& b) {
  // The index is not checked here; DrawKeyboard calls this with a highlight inside `keys`.
  const Box& key = b.keys[size_t(k.highlight)];
  const int32_t code = b.codes[size_t(k.highlight)];
  if (!k.accents.empty()) {
    // With u = 1, a width of 400 and six accents the row is 240 wide, so a key at x 380 starts it
    // at min(380, 156) = 156 and it ends at 396.
    const float n = float(k.accents.size()), cellW = 40 * u, cellH = 46 * u;
    // Moved in to 4u from either screen edge.
    const float x0 = key.x < 4 * u ? 4 * u : std::min(key.x, width - cellW * n - 4 * u);
    const float y0 = key.y - cellH - 6 * u;
    const Box back{x0 - 4 * u, y0 - 4 * u, cellW * n + 8 * u, cellH + 8 * u};
    if (HasPicture(hud, "ui/hud/kb_accents")) {
      hud.Nine(view, shaders, hud.Icon("ui/hud/kb_accents"), back, 0.075f, 0.27272728f, 12 * u,
               12 * u, 1);
    } else {
      hud.ClientBoard(view, shaders, back, true, true);
    }
    for (size_t i = 0; i < k.accents.size(); ++i) {
      const Box cell{x0 + cellW * float(i), y0, cellW, cellH};
      // Recorded before the selection test skips ahead, so that cell i belongs to accent i whether
      // selected or not.
      b.accentCells.push_back(cell);
      if (int32_t(i) != k.accentSel) continue;
      if (HasPicture(hud, "ui/hud/kb_accent_selected")) {
        hud.Image(view, shaders, hud.Icon("ui/hud/kb_accent_selected"), cell, kWholePicture, 1, false);
      } else {
        hud.Nine(view, shaders, hud.Icon("ui/hud/win_list_selected"), cell, 0.25f, 0.25f, 8 * u,
                 8 * u, 1);
      }
    }
    for (size_t i = 0; i < k.accents.size(); ++i) {
      hud.TextCentred(15, std::u32string(1, k.accents[i]), x0 + cellW * float(i) + 20 * u,
                      y0 + 23 * u, kKeyText, true);
    }
    // The accent row takes the place of the single-letter preview.
    return;
  }
  // Space and the function keys, whose codes are not above 0, get no preview.
  if (code <= int32_t(U' ')) return;
  // For a key 36 wide at u = 1 the preview is max(43.2, 52) = 52 wide, centred on the key, and its
  // lower 8 overlap the key's top.
  const float pw = std::max(1.2f * key.w, 52 * u), ph = 64 * u;
  const Box preview{key.x + key.w / 2 - pw / 2, key.y - ph + 8 * u, pw, ph};
  if (HasPicture(hud, "ui/hud/kb_key_popup")) {
    hud.Image(view, shaders, hud.Icon("ui/hud/kb_key_popup"), preview, kWholePicture, 1, false);
  } else {
    hud.ClientBoard(view, shaders, preview, true, true);
  }
  hud.TextCentred(15, std::u32string(1, char32_t(code)), preview.x + pw / 2,
                  preview.y + 0.4f * ph, 0xFFFFFF, true);
}

}  // namespace

void DrawKeyboard(Hud& hud, uint16_t view, const HudShaders& shaders, float width, float height,
                  const r6m::OnScreenKeyboard& k, KeyboardButtons& b) {
  // Emptied before the visibility test, so a hidden keyboard does not keep the last drawing's
  // keys.
  b = KeyboardButtons{};
  if (!k.visible) return;
  const float u = KeyboardUnit(height);
  const int32_t page = k.page == 0 ? 0 : k.page == 1 ? 1 : 2;
  LayKeyboard(page, width, height, b.panel, b.keys, b.codes);
  // The recorded codes themselves change, so the label, the popup and whoever reads the record
  // agree on the letter. Codes of 0 or less name function keys and must stay as they are.
  if (k.shift != 0) {
    for (int32_t& code : b.codes) {
      if (code > 0) code = int32_t(KeyboardUpper(char32_t(code)));
    }
  }
  const bool design = ChooseLook(hud, {}, "ui/hud/kb_key") == Look::Kit;
  if (design) {
    hud.Nine(view, shaders, hud.Icon("ui/hud/kb_panel"), b.panel, 0.013729977f, 0.06818182f,
             12 * u, 12 * u, 1);
  } else {
    // Shapes go out at once so that the keys lie above the panel.
    hud.shapes.RoundRect(b.panel, 0, Paint{0x0E0B08, 0.94f}, 0, Paint{0, 0});
    hud.shapes.RoundRect(Box{b.panel.x, b.panel.y, b.panel.w, 2 * u}, 0, Paint{0xB08A4A, 1}, 0,
                         Paint{0, 0});
    hud.shapes.Flush(view, shaders.shapesProgram);
  }
  for (size_t i = 0; i < b.keys.size(); ++i) {
    const Box& box = b.keys[i];
    const int32_t code = b.codes[i];
    const KeyArt art = ArtOf(code, design);
    const char* picture = int32_t(i) == k.highlight ? art.pressed : art.normal;
    if (design) {
      hud.Nine(view, shaders, hud.Icon(picture), box, art.u, 0.2777778f, 10 * u, 10 * u, 1);
    } else {
      hud.Nine(view, shaders, hud.Icon(picture), box, 0.14583333f, 0, 10 * u, 0, 1);
    }
    const float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
    if (code > 0) {
      if (code != int32_t(U' ')) {
        hud.TextCentred(15, std::u32string(1, char32_t(code)), cx, cy, kKeyText, true);
      }
      continue;
    }
    // An icon whose picture is absent falls through to the written label below.
    const char* icon = IconOf(code, k.shift);
    if (icon && HasPicture(hud, icon)) {
      hud.Image(view, shaders, hud.Icon(icon), Box{cx - 10 * u, cy - 10 * u, 20 * u, 20 * u},
                kWholePicture, 1, false);
      continue;
    }
    const uint32_t colour = code == kKeyShift && k.shift != 0 ? 0xFFD25A : kKeyText;
    hud.TextCentred(hud.clientFont, LabelOf(code, page, k.shift), cx, cy, colour, true);
  }
  // The popup comes after the whole key loop so that its pictures cover the neighbouring keys. A
  // highlight of -1 means no popup and matches no key in the loop either.
  if (k.highlight >= 0 && size_t(k.highlight) < b.keys.size()) {
    Popup(hud, view, shaders, width, u, k, b);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6m
