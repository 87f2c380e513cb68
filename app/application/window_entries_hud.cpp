// The entries of the HUD's own windows and shared dialogs in the window
// table: the question box, the text-input dialog, the game menu, the
// options window, the character window and the target board.
#include "app/application/application.h"
#include "app/application/window_table.h"
#include "app/hud/game_menu.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/screens/options_window.h"
#include "ui/hud/character.h"
#include "ui/hud/target_board.h"

namespace r6app {
namespace {

using namespace window_entry_args;

bool DragCharacter(M a, r6m::WindowDrag& d, const r6m::Box* held, int32_t press,
                   r6m::HeldPoint finger, r6m::HeldPoint start) {
  return r6m::DragCharacterWindow(a.mainHud.character, d, held, press, finger, start);
}

}  // namespace

std::vector<WindowEntry> HudWindowEntries() {
  return {
      // A question with two buttons is answered no; with one, yes.
      {.key = "question",
       .isOpen = [](A a) { return a.hudState.question.view.open; },
       .close = [](M a) { a.hudState.question.view.open = false; },
       .hudRow = 85,
       .pressRow = PressRow::kQuestion,
       .escape = {{{1, [](A a) { return &a.hudState.question.buttons.no; }},
                   {2, [](A a) { return &a.hudState.question.buttons.yes; }}}}},
      {.key = "textinput",
       .isOpen = [](A a) { return a.hudState.textInput.view.open; },
       .close = [](M a) { r6m::CancelInput(a.hudState, a.Context(kViewHud, a.clock())); },
       .hudRow = 77,
       .pressRow = PressRow::kStorageGroup,
       .escape = {{{3, [](A a) { return &a.hudState.textInput.buttons.titleBar; }}}}},
      {.key = "gamemenu",
       .isOpen = [](A a) { return a.hudState.gameMenu.open != 0; },
       .close = [](M a) { r6m::CloseGameMenu(a.hudState.gameMenu); },
       .open = [](M a) { a.hudState.gameMenu.open = 1; },
       .hudRow = 65,
       .pressRow = PressRow::kGameMenu,
       .escape = {{{16, [](A a) { return &a.hudState.gameMenu.buttons.close; }}}}},
      // The options window moves the corner of the page it shows.
      {.key = "options",
       .isOpen = [](A a) { return a.settings.options.page != 0; },
       .close = [](M a) { a.settings.options.page = 0; },
       .open = [](M a) { a.settings.options.page = 1; },
       .hudRow = 66,
       .pressRow = PressRow::kOptions,
       .escape = {{{24, [](A a) { return &a.screens.optionsButtons.close; }},
                   {25, [](A a) { return &a.screens.optionsButtons.cancel; }}}},
       .fixedOrder = 1,
       .grip = [](M a) {
         OptionsView& o = a.settings.options;
         const size_t page = size_t(r6m::OptionsCornerPage(o));
         return WindowGrip{nullptr, a.screens.optionsButtons.window, &o.window_x[page],
                           &o.window_y[page]};
       }},
      // Its details panel closes before the window.
      {.key = "character",
       .isOpen = [](A a) { return a.mainHud.character.view.open; },
       .close = [](M a) { a.mainHud.character.view.open = false; },
       .open = [](M a) { a.mainHud.character.view.open = true; },
       .hudRow = 30,
       .pressRow = PressRow::kCharacter,
       .escape = {{{26, [](A a) { return &a.mainHud.character.buttons.detailsClose; }},
                   {27, [](A a) { return &a.mainHud.character.buttons.close; }}}},
       .fixedOrder = 4,
       .fingerOrder = 3,
       .grip = [](M a) {
         r6m::CharacterWindow& w = a.mainHud.character;
         return WindowGrip{nullptr, w.buttons.window, &w.view.x, &w.view.y};
       },
       .fingerDrag = DragCharacter,
       .rightPressOrder = 1,
       .rightPress = [](M a, P p) {
         return r6m::RightClickCharacter(a.mainHud.character, *p.c, p.bx, p.by, a.world.targetVid);
       },
       .tooltips = {{{7, "character skill", [](A a) { return &a.mainHud.character.skillTipButton; },
                      [](M a) {
                        r6m::CloseCharacterTip(a.mainHud.character, r6m::CharacterTip::kSkill);
                      }},
                     {16, "character detail",
                      [](A a) { return &a.mainHud.character.detailTipButton; },
                      [](M a) {
                        r6m::CloseCharacterTip(a.mainHud.character, r6m::CharacterTip::kDetail);
                      }}}}},
      {.key = "targetboard",
       .isOpen = [](A a) { return a.mainHud.targetBoard.view.open; },
       .close = [](M a) { a.mainHud.targetBoard.view.open = false; },
       .hudRow = 72,
       .pressRow = PressRow::kTargetBoard},
  };
}

}  // namespace r6app
