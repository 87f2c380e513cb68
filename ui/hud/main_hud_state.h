#pragma once
// The main HUD's windows: the player panel, the skill bar, the minimap, the
// character window and the rows around them (notices, on-screen keyboard,
// affects, shop signs, death screen). The target board is a record of its
// own: the units that read this one need not its header.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/hud/affects.h"
#include "ui/hud/character.h"
#include "ui/hud/death_screen.h"
#include "ui/hud/keyboard.h"
#include "ui/hud/main_hud.h"
#include "ui/hud/minimap.h"
#include "ui/hud/notices.h"
#include "ui/hud/skill_bar.h"
#include "ui/kit/draw_types.h"

namespace r6m {
struct Screens;
}

namespace r6m {

struct TargetBoard;
struct WindowContext;

struct MainHudState {
  MainHud hud;  // the player panel, the skill bar and their boxes
  // The skill ring and the action buttons, rebuilt by the press stage.
  SkillBar skillBar;
  Box minimapPanel;
  // The buttons beside the minimap, in the order the area takes them.
  std::array<Box, 6> minimapSideButtons{};
  DeathScreen death;
  // The skill bar's editing panel, the on-screen keyboard, the HUD's display
  // flags and the mouse-settings popup, as the press stage reads them.
  Box editingPanel;  // drawn while the skill arrangement's editing is on
  int32_t keyboardOpen = 0;
  Box keyboardPanel;
  NoticeView notices;  // refilled every frame by the notice queue
  KeyboardButtons keyboard;  // the last drawing's keys
  bool displayFirst = false, displaySecond = false, displayThird = false;
  int32_t mousePopup = 0;  // 0 none, 1 the left button's choice, 2 the right one's
  // The character window's view, boxes and kept state; its view's selected
  // skill is also the skill a quick slot takes and the desktop pointer carries.
  CharacterWindow character;
  // The shop signs drawn this frame, one box per sign of the world's list.
  std::vector<Box> shopSignBoxes;
  // The affect row: its icons, last frame's boxes, the server's farm and horse words.
  AffectState affects;
  MinimapState minimap;
};

// The target board, made where its header is read, so that the record's
// holder needs only its name.
using TargetBoardHolder = std::unique_ptr<TargetBoard, void (*)(TargetBoard*)>;
TargetBoardHolder MakeTargetBoard();
// The target board's expanded panel, which covers the fixed buttons and the
// minimap's buttons once more; null while it is not drawn.
const Box* ExpandedTargetPanel(const TargetBoard& board);

// The HUD's three display flags the fixed buttons flip.
enum class DisplayFlag : uint8_t { kFirst, kSecond, kThird };
void FlipDisplayFlag(MainHudState& hud, DisplayFlag flag);
// Opens the mouse-settings popup's choice for `popup` (1 the left button, 2
// the right one), or closes it when that choice is already open.
void FlipMousePopup(int32_t& mousePopup, int32_t popup);
// Choice `choice` (0-2) of the open popup: the left button takes it as it is,
// the right one 0 for the first and 2 for the others. The popup closes, the
// touch controls drag on a desktop when the left button drags, and the
// settings file is written.
void ChooseMouseButton(int32_t& mousePopup, r6m::Screens& screens, const WindowContext& c,
                       int32_t choice);

}  // namespace r6m
