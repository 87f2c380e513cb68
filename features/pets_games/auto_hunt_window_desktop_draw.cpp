// The automatic hunt's window in the desktop layout "autowindow": the layout
// draws the frame, switches, bars, slot frames and buttons; this draws the
// slots' contents, the texts that change and the pick-up switch the layout
// lacks, and takes every control's box from the layout.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/hud/auto_hunt_view.h"
#include "app/hud/game_menu.h"
#include "features/pets_games/auto_hunt_window.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/layout_draw.h"

namespace r6app {
namespace {

using r6m::AutoHuntView;
using r6m::Box;

// In units before scaling: at a scale of 2 the window covers 508 by 1078 pixels.
constexpr float kHuntDesktopWidth = 254, kHuntDesktopHeight = 539;
// Entry i here, in kToggleOf, in kBars and in kBarTexts describes the same row, so the four arrays
// must keep one order.
constexpr const char* kToggleNames[5] = {"AutoAttackButton", "AutoRangeButton",
                                         "AutoPotionButton", "AutoSkillButton",
                                         "AutoRestartHereButton"};
// Gives the index into the view's toggles and the press boxes; the pick-up switch is handled apart
// below.
constexpr int kToggleOf[5] = {0, 1, 2, 3, 4};
constexpr const char* kBars[5] = {"attack_text_bar", "range_text_bar", "potion_text_bar",
                                  "skill_text_bar", "restart_text_bar"};
constexpr const char* kBarTexts[5] = {"AUTO_AUTO_ATTACK", "AUTO_AUTO_RANGE", "AUTO_AUTO_POTION",
                                      "AUTO_AUTO_SKILL", "AUTO_AUTO_RESTART"};
constexpr const char* kHuntMovedButtons[3] = {"AutoSaveOnButton", "AutoStartOnButton",
                                          "AutoStartOffButton"};

// A name the layout does not have gives an empty box, which draws nothing and takes no press.
Box HuntLayoutBox(const r6m::LayoutBoxes& boxes, const std::string& name) {
  const auto it = boxes.find(name);
  return it == boxes.end() ? Box{} : it->second;
}

// The opener of a sub-panel at the right of its switch; none without the switch.
Box HuntOpener(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, const Box& anchor,
           float s) {
  // Centred on the switch's height: at scale 1, a switch 40 high puts the opener 11 below its top.
  // The box is returned even when the picture is missing, so the opener can still be pressed.
  if (!(anchor.w > 0)) return {};
  const Box box{anchor.x + anchor.w, anchor.y + (anchor.h - 18 * s) / 2, 11 * s, 18 * s};
  const r6m::ScreenImage& picture =
      hud.Icon(std::string("ui/auto_hunting/option_window_open_button_") + AutoHuntHover(hud, box));
  if (picture.texture != r6m::kNoPicture) {
    hud.Image(view, shaders, picture, box, r6m::kWholePicture, 1, false);
  }
  return box;
}

}  // namespace

// Works from back to front: board, layout, then what changes. The layout's boxes are needed for
// the openers and slot contents, so DrawLayout has to come before them. The returned place lets
// the overlays follow the window.
AutoHuntPlace DrawAutoHuntDesktop(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                                  float width, float height, const AutoHuntView& v,
                                  AutoHuntButtons& b) {
  const float s = hud.uiScale;
  AutoHuntPlace w;
  w.desktop = true;
  w.s = s;
  w.width = kHuntDesktopWidth;
  w.height = kHuntDesktopHeight;
  // Centred unless dragged: a screen 1280 wide at scale 1 gives (1280 - 254) / 2 = 513.
  w.x = hud.Moved(r6m::kMenuAutoHunt, 0, std::round((width - kHuntDesktopWidth * s) / 2));
  // Keeps 37 units free in the height: 720 at scale 1 gives (720 - 37 - 539) / 2 = 72. On a screen
  // too short for the window the limit of 0 keeps the title bar in view.
  w.y = hud.Moved(r6m::kMenuAutoHunt, 1,
                  std::round(std::max((height - 37 * s - kHuntDesktopHeight * s) / 2, 0.0f)));
  const float x = w.x, y = w.y;
  b.panel = {x, y, kHuntDesktopWidth * s, kHuntDesktopHeight * s};
  hud.ClientBoard(view, shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(view, shaders, x + 8 * s, y + 7 * s, 239, hud.Say("AUTO_TITLE"));

  // Everything the layout should show differently must be in `state` before DrawLayout reads it.
  r6m::LayoutState state;
  for (int i = 0; i < 5; ++i) {
    const bool on = v.toggles[kToggleOf[i]];
    state.texts[kToggleNames[i]] = hud.Say(on ? "AUTO_ON" : "AUTO_OFF");
    if (on) state.down.insert(kToggleNames[i]);
    // Blanks the bar's own text, as the label is drawn over it by hand further down and the two
    // would overlap.
    state.texts[std::string(kBars[i]) + "/BaseInfo"] = U"";
  }
  state.texts["AutoSaveOnButton"] = hud.Say("AUTO_SAVE");
  state.texts["AutoStartOnButton"] = hud.Say("AUTO_START");
  state.texts["AutoStartOffButton"] = hud.Say("AUTO_END");
  // ClientBoard has already drawn the frame; the layout's board would cover it and the title bar.
  state.hidden.insert("board");
  for (const char* name : kHuntMovedButtons) state.offsets[name] = r6m::LayoutOffset{0, 27};
  // The start button stays pressed in for as long as the hunt runs.
  if (v.hunting) state.down.insert("AutoStartOnButton");
  const r6m::LayoutBoxes boxes = r6m::DrawLayout(hud, view, shaders, "autowindow", x, y, state);

  for (int i = 0; i < 5; ++i) {
    b.toggleBoxes[size_t(kToggleOf[i])] = HuntLayoutBox(boxes, kToggleNames[i]);
    const Box bar = HuntLayoutBox(boxes, kBars[i]);
    if (bar.w > 0) {
      hud.Text(hud.clientFont, hud.Say(kBarTexts[i]), bar.x + 4 * s, bar.y + bar.h / 2, 0xFFFFFF,
               true);
    }
  }
  // Anchored to switches 0 and 1, whose boxes the loop above has just set.
  b.targetsButton = HuntOpener(hud, view, shaders, b.toggleBoxes[0], s);
  b.rangeButton = HuntOpener(hud, view, shaders, b.toggleBoxes[1], s);

  // The pick-up switch, which the layout lacks; stones have no switch here.
  const std::string bar = "game/windows/auto_system_text_bar_02";
  // A missing sprite costs only the bar; the label and the switch are still drawn.
  if (const r6m::Hud::Sprite* sprite = hud.FindSprite(bar)) {
    hud.DrawSpriteIn(view, shaders, bar, {x + 17 * s, y + 463 * s, sprite->w * s, sprite->h * s},
                     1);
  }
  hud.Text(hud.clientFont, r6m::AppText(U"Recoger"), x + 21 * s, y + 472 * s, 0xFFFFFF, true);
  const bool pickUp = v.toggles[r6m::kHuntPickUp];
  b.toggleBoxes[r6m::kHuntPickUp] =
      hud.ClientButton(view, shaders, "public/small_button", x + 194 * s, y + 462 * s,
                       hud.Say(pickUp ? "AUTO_ON" : "AUTO_OFF"), true, pickUp);

  // The layout draws these buttons itself; only their places are taken over, for the presses.
  b.save = HuntLayoutBox(boxes, "AutoSaveOnButton");
  b.start = HuntLayoutBox(boxes, "AutoStartOnButton");
  b.stop = HuntLayoutBox(boxes, "AutoStartOffButton");
  b.clearSkills = HuntLayoutBox(boxes, "AutoSkillClearButton");
  b.clearItems = HuntLayoutBox(boxes, "AutoPotionClearButton");
  b.resetToggles = HuntLayoutBox(boxes, "AutoAllClearButton");
  b.help = HuntLayoutBox(boxes, "AutoToolTipButton");

  // Item slots take the table numbers 13-24: 12 is never used.
  for (int m = 0; m < r6m::kAutoHuntSlots; ++m) {
    const bool item = m >= r6m::kAutoHuntItemSlot;
    // Skills use m as it is, items m + 1: slot 11 is table 11, slot 12 is table 13 and slot 23 is
    // table 24.
    const Box box =
        HuntLayoutBox(boxes, "Auto_Active_Skill_Slot_Table#" + std::to_string(item ? m + 1 : m));
    (item ? b.itemCells[size_t(m - r6m::kAutoHuntItemSlot)] : b.skillCells[size_t(m)]) = box;
    const AutoHuntView::Cell& cell = v.cells[size_t(m)];
    // The box is stored before this test, so an empty slot still takes the press that opens the
    // picker.
    if (!cell.present || !(box.w > 0)) continue;
    if (item) {
      const r6m::ScreenImage& picture = hud.Icon(cell.icon);
      // An item that has run out stays in its slot, dimmed to 0.35, with a count of 0.
      if (!cell.icon.empty() && picture.texture != r6m::kNoPicture) {
        hud.Image(view, shaders, picture, box, r6m::kWholePicture, cell.count < 1 ? 0.35f : 1,
                  false);
      }
      const std::u32string count = r6m::DecodeUtf8(std::to_string(cell.count));
      // Right-aligned to 31 units from the slot's left edge: at scale 1, a text 12 wide starts at
      // 19.
      hud.Text(hud.clientFont, count, box.x + 31 * s - hud.Width(hud.clientFont, count),
               box.y + 26 * s, 0xFFFFFF, true);
    } else if (cell.image.texture != r6m::kNoPicture) {
      hud.Image(view, shaders, cell.image, box, r6m::kWholePicture, 1, false);
    }
    // These names count straight through without the gap at 12, so item slot 12 pairs table 13
    // with cool_time_Image12.
    const Box cool = HuntLayoutBox(boxes, "cool_time_Image" + std::to_string(m));
    if (cool.w > 0) {
      hud.TextCentred(hud.clientFont,
                      r6m::DecodeUtf8(std::to_string(cell.value)) + (cell.potion ? U"%" : U""),
                      cool.x + cool.w / 2, cool.y + cool.h / 2, 0xFFFFFF, true);
    }
  }

  // A message takes precedence over the premium line until it is cleared.
  std::u32string status = v.message;
  if (status.empty()) {
    status = v.premium ? r6m::AppText(U"Premium: ") + v.premiumLeft
                       : r6m::AppText(U"Necesitas Autocaza (tienda de ítems)");
  }
  // The second colour is kept for the missing-premium notice; a message uses the first even
  // without premium.
  hud.TextCentred(hud.clientFont, status, x + 127 * s, y + 525 * s,
                  v.premium || !v.message.empty() ? 0x9CFF8A : 0xFF9A7A, true);
  // The Text calls take no view or shaders; the flush puts them out before the window's place is
  // handed back for the overlays.
  hud.FlushText(view, shaders);
  return w;
}

}  // namespace r6app
