// Kit window pieces on the desktop classic look: each piece the kit draws is
// swapped at draw time for its classic art, so no window has to know.
#include <cmath>
#include <string>
#include <string_view>

#include "ui/kit/hud.h"

namespace r6m {

namespace {

enum class Piece {
  kPanel,
  kPanelThin,
  kTitleBar,
  kOrnament,
  kClose,
  kButtonPressed,
  kButton,
  kButtonMain,
  kCell,
  kCellSelected,
};

struct Named {
  const char* name;
  Piece piece;
};

// Tried in this order; the first texture match decides.
constexpr Named kPieces[] = {
    {"ui/hud/win_panel", Piece::kPanel},
    {"ui/hud/win_panel_thin", Piece::kPanelThin},
    {"ui/hud/win_title_bar", Piece::kTitleBar},
    {"ui/hud/win_title_ornament", Piece::kOrnament},
    {"ui/hud/win_close", Piece::kClose},
    {"ui/hud/win_button_pressed", Piece::kButtonPressed},
    {"ui/hud/win_button", Piece::kButton},
    {"ui/hud/win_button_main", Piece::kButtonMain},
    {"ui/hud/win_cell", Piece::kCell},
    {"ui/hud/win_cell_selected", Piece::kCellSelected},
};

// The classic button families, smallest first.
constexpr const char* kSizes[] = {"public/small_button", "public/middle_button",
                                  "public/large_button", "public/xlarge_button"};

}  // namespace

bool Hud::DesktopSkin(uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
                      const Box& box, float alpha) {
  if (picture.texture == kNoPicture) return false;
  const Piece* found = nullptr;
  for (const Named& named : kPieces) {
    // A piece drawn at all was made by Icon, so the cache alone answers
    // without reading files in the middle of a frame.
    const auto it = iconCache.find(std::string_view(named.name));
    if (it == iconCache.end() || it->second.texture == kNoPicture ||
        it->second.texture != picture.texture) {
      continue;
    }
    found = &named.piece;
    break;
  }
  if (!found) return false;
  const float s = uiScale;
  switch (*found) {
    case Piece::kPanel:
    case Piece::kPanelThin:
      ClientBoard(view, shaders, box, *found == Piece::kPanelThin, true);
      return true;
    case Piece::kTitleBar: {
      const float height = 32 * s, top = box.y + box.h / 2 - 11 * s;
      const float cap = std::min(box.w / 2, 32 * s);
      DrawSpriteIn(view, shaders, "pattern/titlebar_left", {box.x, top, cap, height}, 1);
      DrawSpriteIn(view, shaders, "pattern/titlebar_center",
                   {box.x + cap, top, std::max(box.w - 2 * cap, 0.0f), height}, 1);
      DrawSpriteIn(view, shaders, "pattern/titlebar_right", {box.x + box.w - cap, top, cap, height},
                   1);
      DrawSprite(view, shaders, "public/close_button_01", box.x + box.w - 18 * s, top + 3 * s, 1, 1);
      skinTitleBar = {box.x, top, box.w, 23 * s};
      return true;
    }
    case Piece::kOrnament:
      return true;
    case Piece::kClose: {
      // The last title bar drew its own close button at its right end.
      const Box& bar = skinTitleBar;
      const float right = bar.x + bar.w;
      if (bar.w > 0 && box.x < right + 20 * s && box.x + box.w > right - 40 * s &&
          box.y < bar.y + bar.h + 20 * s && box.y + box.h > bar.y - 20 * s) {
        return true;
      }
      const float side = std::min({16 * s, box.w, box.h});
      DrawSpriteIn(view, shaders, "public/close_button_01",
                   {box.x + (box.w - side) / 2, box.y + (box.h - side) / 2, side, side}, alpha);
      return true;
    }
    case Piece::kButtonPressed:
    case Piece::kButton:
    case Piece::kButtonMain: {
      const float aspect = box.w / std::max(box.h, 1.0f);
      const char* family = "public/large_button";
      float best = 1e9f;
      for (const char* size : kSizes) {
        const Sprite* sprite = FindSprite(std::string(size) + "_01");
        if (!sprite) continue;
        const float d = std::fabs(std::log(aspect / (sprite->w / sprite->h)));
        if (d < best) {
          best = d;
          family = size;
        }
      }
      const char* suffix = *found == Piece::kButtonPressed ? "_03" : "_01";
      DrawSpriteIn(view, shaders, std::string(family) + suffix, box, alpha);
      return true;
    }
    case Piece::kCell:
    case Piece::kCellSelected:
      DrawSpriteIn(view, shaders, "public/slot_base", box, alpha);
      if (*found == Piece::kCellSelected) {
        shapes.RoundRect(box, 0, Paint{0xFFF3A0, 0.25f}, 0, Paint{0x000000, 1});
        shapes.Flush(view, shaders.shapesProgram);
      }
      return true;
  }
  return false;
}

}  // namespace r6m
