#pragma once
// The pieces the desktop look's pages share: the painter they draw with,
// window placement, box lookups and the rows drawn in code.
#include <string>
#include <string_view>

#include "app/screens/options_window.h"
#include "ui/kit/hud.h"
#include "ui/layouts/layout_draw.h"

namespace r6m::pc_options {

constexpr uint32_t kGreyed = 0x707070, kDimLabel = 0xC8B48C,
                   kCurrent = 0xFFD25A, kHint = 0xFFE3AD, kPremiumOn = 0x00CB45,
                   kPremiumOff = 0xFF8F84, kNote = 0xC8C8C8;
// The labels of the five-step level rows.
constexpr const char32_t* kLevels[5] = {U"1", U"2", U"3", U"4", U"5"};

struct Painter {
  Hud& hud;
  uint16_t view;
  const HudShaders& shaders;
  float s;  // HUD scale: design units to pixels
};

// The page's box: a saved edge when not negative, else centred (the height
// above the 37-unit strip), then pulled onto the screen.
Box PlaceWindow(const r6app::OptionsView& v, int page, float screenW, float screenH, float w, float h,
                float s);

// The boxes of a pair of choices, each zero when the layout lacks it.
void Pair(const LayoutBoxes& boxes, const char* on, const char* off, Box& onBox, Box& offBox);

// A screen text in the interface language.
std::u32string Shown(const Painter& p, const std::u32string& text);

// "public/<name>_03" (active) or "_01" at (x, y) with its label centred; a
// disabled one is greyed, its veil left to the caller (`veil` set), and
// yields a zero box.
Box KitButton(const Painter& p, const std::string& name, const std::u32string& label,
              bool active, bool disabled, float x, float y, Box* veil = nullptr);

// The tabbed game options page; the other pages are drawn beside it.
void DrawGameOptionsPage(const Painter& p, float screenW, float screenH, const r6app::OptionsView& v,
                         OptionsButtons& b);

// What the content of a page-3 category draws into.
struct Content {
  float cx = 0, top = 0;  // the content's origin: left and scrolled top, pixels
  float cy = 0;           // the content area's top, pixels
  float clipTop = 0, clipBottom = 0;
};

// The content of the category `c` of the raw tab `tab`.
void DrawCategory(const Painter& p, int tab, int c, const Content& area, const r6app::OptionsView& v,
                  OptionsButtons& b);

}  // namespace r6m::pc_options
