// The entries of the HUD's own windows and shared dialogs in the window
// table: the question box, the text-input dialog, the game menu, the
// options window, the character window and the target board.
#include "app/application/application.h"
#include "app/application/window_table.h"
#include "app/application/character_wiring.h"
#include "ui/kit/box_position.h"
#include "app/application/character_inputs.h"
#include "app/hud/game_menu.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/screens/options_window.h"
#include "ui/hud/character.h"
#include "ui/hud/target_board.h"
#include "app/screens/screens.h"
#include "app/hud/hud_state.h"
#include "features/items/items_hooks.h"
#include "features/atlas/atlas_hooks.h"
#include "ui/hud/main_hud_state.h"
#include "app/world/world_frame.h"
#include "app/hud/window_context.h"

namespace r6app {
namespace {

using namespace window_entry_args;

// Each window's record, as its entry reaches it.
struct QuestionRecord { static auto& Of(auto& a) { return a.hudState.question; } };
struct TextInputRecord { static auto& Of(auto& a) { return a.hudState.textInput; } };
struct GameMenuRecord { static auto& Of(auto& a) { return a.hudState.gameMenu; } };
struct CharacterRecord { static auto& Of(auto& a) { return a.mainHud.character; } };
struct TargetBoardRecord { static auto& Of(auto& a) { return a.targetBoard; } };
using r6m::CharacterButtons;
using r6m::CharacterWindow;
using r6m::GameMenuButtons;
using r6m::PasswordButtons;
using r6m::QuestionButtons;
using r6m::TargetBoardButtons;

void QuestionRow(HudPass& p) {
  Application& a = p.app;
  r6m::DrawQuestion(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.hudState.question.view,
                    a.hudState.question.buttons);
}

void PasswordRow(HudPass& p) {
  Application& a = p.app;
  r6m::DrawPassword(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.hudState.textInput.view,
                    a.hudState.textInput.buttons);
}

// Row 65: nothing here opens the game menu; whoever sets `open` shows it.
void GameMenuRow(HudPass& p) {
  r6m::GameMenu& menu = p.app.hudState.gameMenu;
  r6m::DrawGameMenu(p.app.hud, kViewHud, p.app.gfx.hud, p.dw, p.dh, menu, menu.buttons);
}

void OptionsRow(HudPass& p) {
  Application& a = p.app;
  r6m::UpdatePkMode(a.settings.options, p.player);
  r6m::DrawOptions(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.settings.options,
                   a.screens.optionsButtons);
}

// Row 30: the character window, every frame, open or not. Its view is
// refilled first (closed, only while the hover tips want its skill values);
// the drawing resets its boxes, so a closed window leaves nothing to press.
void CharacterRow(HudPass& p) {
  Application& a = p.app;
  r6m::CharacterWindow& w = a.mainHud.character;
  r6m::UpdateCharacterView(w, p.c, CharacterInputsOf(a, p.player));
  r6m::DrawCharacter(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w.view, w.buttons);
}

// The board is rebuilt from the frame's snapshot; the press stage reads its
// open and details state and the details panel there. The exchange and the
// atlas hide it, and then none of its buttons can be pressed.
void TargetBoardRow(HudPass& p) {
  Application& a = p.app;
  r6m::TargetBoard& board = a.targetBoard;
  r6m::UpdateTargetBoard(board, a.world, p.c, &a.nameTags, a.tables.mobInfo, &a.profile, p.player,
                         p.now);
  if (TradeOn(a.items) || AtlasShown(a.atlas)) {
    return r6m::ResetTargetBoardButtons(board.buttons);
  }
  r6m::DrawTargetBoard(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, board.view, board.buttons,
                       board.trail, p.c.now);
}

// The question box, then nothing else while it is open: it is modal.
void PressQuestionBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  r6m::PressQuestion(a.hudState.question, c, box);
}
void PressInputBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  r6m::PressInput(a.hudState, c, box);
}
void PressGameMenuBox(M a, const r6m::Box& box, const r6net::Entity&,
                      const r6m::WindowContext& c) {
  r6m::PressGameMenu(a.hudState.gameMenu, c, box, c.now);
}
void GatherOptions(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = r6m::OptionButtons(a.screens);
}
void PressOptionsBox(M a, const r6m::Box& box, const r6net::Entity& player,
                     const r6m::WindowContext& c) {
  PressOption(a.screens, c, box, player);
}
void GatherCharacter(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = CharacterPressList(a.mainHud.character.buttons);
}
// An emote cell plays its emote; every other box is the window's own press.
void PressCharacterBox(M a, const r6m::Box& box, const r6net::Entity&,
                       const r6m::WindowContext& c) {
  const r6m::CharacterButtons& b = a.mainHud.character.buttons;
  if (const int32_t at = r6m::BoxPosition(b.emoteSlots, box); at >= 0) {
    const size_t k = size_t(at);
    if (k >= b.emoteIds.size()) return;
    r6m::UiSound(c, "click");
    return r6m::PressEmotion(c, b.emoteIds[k], a.world.targetVid);
  }
  r6m::PressCharacter(a.mainHud.character, c, box, c.now);
}
void GatherTargetBoard(A a, std::vector<const r6m::Box*>& boxes) {
  const r6m::TargetBoard& board = a.targetBoard;
  boxes = r6m::TargetBoardPressList(board.buttons, board.view);
}
// The drops scroll by whole rows of items: the board's own drag.
void DragDrops(M a, r6m::ListDrag& drag, const r6m::Box* held, r6m::HeldPoint finger,
               r6m::HeldPoint start) {
  r6m::DragTargetDrops(a.targetBoard, drag, held != nullptr, finger.y, start.y);
}
void PressTargetBoardBox(M a, const r6m::Box& box, const r6net::Entity&,
                         const r6m::WindowContext& c) {
  r6m::PressTarget(a.targetBoard, a.world, c, box, c.now);
}

}  // namespace

std::vector<WindowEntry> HudWindowEntries() {
  return {
      // A question with two buttons is answered no; with one, yes.
      {.key = r6m::kWindowQuestion,
       .isOpen = ViewOpen<QuestionRecord>,
       .close = CloseView<QuestionRecord>,
       .hudRow = 85,
       .pressRow = PressRow::kQuestion,
       .draw = {"DrawQuestion", QuestionRow},
       .gather = Gather<QuestionRecord, r6m::QuestionPressBoxes>,
       .lead = {1, PressQuestionBox, &r6m::PressTurn::asked, ViewOpen<QuestionRecord>},
       .areas = {{{12, ButtonBox<QuestionRecord, &QuestionButtons::window>, Covers::kInOrder}}},
       .escape = {{{1, ButtonBox<QuestionRecord, &QuestionButtons::no>},
                   {2, ButtonBox<QuestionRecord, &QuestionButtons::yes>}}}},
      {.key = r6m::kWindowTextInput,
       .isOpen = ViewOpen<TextInputRecord>,
       .close = [](M a) { r6m::CancelInput(a.hudState, a.Context(kViewHud, a.clock())); },
       .hudRow = 77,
       .pressRow = PressRow::kStorageGroup,
       .draw = {"DrawPassword", PasswordRow},
       // Its four boxes lead the storage group.
       .lead = {8, PressInputBox, &r6m::PressTurn::typed, nullptr, 4},
       .share = {1, Gather<TextInputRecord, r6m::InputPressBoxes>},
       .areas = {{
           {32, ButtonBox<TextInputRecord, &PasswordButtons::panel>, Covers::kInOrder},
           {34, [](A a) { return ChestCardBox(a.items); }, Covers::kAtEnd, 3}}},
       .escape = {{{3, ButtonBox<TextInputRecord, &PasswordButtons::titleBar>}}}},
      {.key = r6m::kWindowGameMenu,
       .isOpen = FlagOpen<GameMenuRecord, &r6m::GameMenu::open>,
       .close = CallOn<GameMenuRecord, r6m::CloseGameMenu>,
       .open = SetFlag<GameMenuRecord, &r6m::GameMenu::open>,
       .hudRow = 65,
       .pressRow = PressRow::kGameMenu,
       .draw = {"DrawGameMenu", GameMenuRow},
       .gather = Gather<GameMenuRecord, r6m::GameMenuPressBoxes>,
       .press = PressGameMenuBox,
       .routeOrder = 21,
       .areas = {{{51, ButtonBox<GameMenuRecord, &GameMenuButtons::window>, Covers::kInOrder}}},
       .escape = {{{16, ButtonBox<GameMenuRecord, &GameMenuButtons::close>}}}},
      // The options window moves the corner of the page it shows.
      {.key = r6m::kWindowOptions,
       .isOpen = [](A a) { return a.settings.options.page != 0; },
       .close = [](M a) { a.settings.options.page = 0; },
       .open = [](M a) { a.settings.options.page = 1; },
       .hudRow = 66,
       .pressRow = PressRow::kOptions,
       .draw = {"DrawOptions", OptionsRow},
       .gather = GatherOptions,
       .press = PressOptionsBox,
       .routeOrder = 27,
       .areas = {{
           {1, [](A a) { return &a.screens.optionsButtons.window; }, Covers::kInOrder}}},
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
      {.key = r6m::kWindowCharacter,
       .isOpen = ViewOpen<CharacterRecord>,
       .close = CloseView<CharacterRecord>,
       .open = OpenView<CharacterRecord>,
       .hudRow = 30,
       .pressRow = PressRow::kCharacter,
       .draw = {"DrawCharacter", CharacterRow},
       .gather = GatherCharacter,
       .press = PressCharacterBox,
       .routeOrder = 31,
       .areas = {{
           {6, ButtonBox<CharacterRecord, &CharacterButtons::window>, Covers::kInOrder},
           {7, ButtonBox<CharacterRecord, &CharacterButtons::detailsBoard>, Covers::kInOrder},
           {8, ButtonBox<CharacterRecord, &CharacterButtons::detailsToggle>, Covers::kInOrder},
           {24, RecordBox<CharacterRecord, &CharacterWindow::skillTipButton>, Covers::kAtEnd, 6}}},
       .escape = {{{26, ButtonBox<CharacterRecord, &CharacterButtons::detailsClose>},
                   {27, ButtonBox<CharacterRecord, &CharacterButtons::close>}}},
       .fixedOrder = 4,
       .fingerOrder = 3,
       .grip = CornerGrip<CharacterRecord, nullptr, &CharacterButtons::window>,
       .fingerDrag = FingerDragOf<CharacterRecord, r6m::DragCharacterWindow>,
       .rightPressOrder = 1,
       .rightPress = [](M a, P p) {
         return r6m::RightClickCharacter(a.mainHud.character, *p.c, p.bx, p.by, a.world.targetVid);
       },
       .tooltips = {{{7, "character skill",
                      RecordBox<CharacterRecord, &CharacterWindow::skillTipButton>,
                      [](M a) {
                        r6m::CloseCharacterTip(a.mainHud.character, r6m::CharacterTip::kSkill);
                      }},
                     {16, "character detail",
                      RecordBox<CharacterRecord, &CharacterWindow::detailTipButton>,
                      [](M a) {
                        r6m::CloseCharacterTip(a.mainHud.character, r6m::CharacterTip::kDetail);
                      }}}},
       // The quest list's categories.
       .words = {{46, "quest_category", false,
                  [](M a, C, const std::string&, std::istream& in) {
                    r6m::QuestCategoryCommand(a.mainHud.character, in);
                    return true;
                  }}},
       // The quest list: whole rows, the fraction kept.
       .wheel = {7, [](M a, const WheelPoint& p) {
                   return r6m::WheelQuestRows(a.mainHud.character, a.Context(kViewHud, a.clock()),
                                              p.bx, p.by, p.delta);
                 }}},
      {.key = r6m::kWindowTargetBoard,
       .isOpen = ViewOpen<TargetBoardRecord>,
       .close = CloseView<TargetBoardRecord>,
       .hudRow = 72,
       .pressRow = PressRow::kTargetBoard,
       .draw = {"DrawTargetBoard", TargetBoardRow},
       .gather = GatherTargetBoard,
       .press = PressTargetBoardBox,
       .routeOrder = 26,
       .areas = {{
           {13, ButtonBox<TargetBoardRecord, &TargetBoardButtons::board>, Covers::kNo},
           {14, ButtonBox<TargetBoardRecord, &TargetBoardButtons::panel>, Covers::kNo}}},
       .list = {r6m::DragListId::kTargetDrops, nullptr, DragDrops}},
  };
}

}  // namespace r6app
