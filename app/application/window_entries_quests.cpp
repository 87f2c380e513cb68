// The quests folder's entries in the window table: the quest dialog; the
// quest letters' notices and the mission book join here as they land.
#include "app/application/application.h"
#include "app/application/quest_dialog_inputs.h"
#include "app/application/quests_frame.h"
#include "app/application/window_table.h"
#include "app/hud/window_context.h"
#include "features/quests/quests_state.h"

namespace r6app {
namespace {

using namespace window_entry_args;

struct QuestDialogRecord { static auto& Of(auto& a) { return a.quests.dialog; } };

// Row 70: the dialog over the letterbox, then a pressed item picture's card.
void QuestDialogRow(HudPass& p) {
  Application& a = p.app;
  QuestDialogState& d = a.quests.dialog;
  DrawQuestDialog(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, d.view, d.buttons);
  DrawQuestItemTooltip(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, d);
}

// An inner box (a button, an answer, an item picture) is offered before the
// panel that holds it, so it takes the press.
void PressQuestDialogBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PressQuest(a.quests.dialog, c, QuestDialogInputsOf(a, c), box);
}

bool QuestDialogOpen(A a) { return a.quests.dialog.view.open; }
// Closing shows nothing to the server; a new page opens it again.
void CloseQuestDialog(M a) {
  a.quests.dialog.player.open = false;
  a.quests.dialog.view.open = false;
}

}  // namespace

void UpdateQuestsOf(Application& a, float dt) {
  const r6m::WindowContext c = a.Context(kViewHud, a.lastFrameTime);
  UpdateQuests(a.quests.dialog, c, QuestDialogInputsOf(a, c), dt);
}

void ForgetQuestPicturesOf(Application& a) { ForgetQuestPictures(a.quests.dialog); }

std::vector<WindowEntry> QuestWindowEntries() {
  using D = QuestDialogRecord;
  return {
      {.key = "questdialog",
       .isOpen = QuestDialogOpen,
       .close = CloseQuestDialog,
       .hudRow = 70,
       .pressRow = PressRow::kQuestDialog,
       .draw = {"DrawQuestDialog", QuestDialogRow},
       .gather = Gather<D, QuestDialogPressList>,
       .press = PressQuestDialogBox,
       .routeOrder = 23,
       .areas = {{{10, ButtonBox<D, &QuestDialogButtons::text>, Covers::kNo}}}},
  };
}

}  // namespace r6app
