// The quests folder's entries in the window table: the quest dialog, the
// quest letters' notices and the mission book.
#include <string>

#include "app/application/application.h"
#include "app/application/quest_dialog_inputs.h"
#include "app/application/quests_frame.h"
#include "app/application/window_table.h"
#include "features/quests/quest_dialog.h"
#include "features/quests/quests_hooks.h"
#include "app/application/game_names.h"
#include "app/hud/game_menu.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "app/files/asset_reader.h"
#include "features/atlas/atlas_state.h"
#include "features/quests/missions.h"
#include "features/quests/quest_notices.h"
#include "features/quests/quests_state.h"
#include "features/social/social_hooks.h"
#include "ui/hud/character.h"
#include "ui/hud/main_hud_state.h"
#include "ui/kit/c_numbers.h"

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

struct QuestNoticesRecord { static auto& Of(auto& a) { return a.quests; } };

// Row 7: the icons while the "quest_letters" setting is on and the player
// has not hidden them by their key; otherwise nothing can be pressed there.
void QuestNoticesRow(HudPass& p) {
  Application& a = p.app;
  const bool shown = a.settings.options.quest_letters && !a.quests.letterIconsHidden;
  DrawQuestLetterNotices(a.quests, a.mainHud.character, p.c, shown, a.snapshot.party.empty());
}

void PressNoticeBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PressQuestNoticeBox(a.quests, a.mainHud.character, c, box);
}

struct MissionsRecord { static auto& Of(auto& a) { return a.quests.missions; } };

// The names the mission rows show, and where a monster lives from the finder's table.
MissionsInputs MissionsInputsOf(Application& a) {
  MissionsInputs in;
  in.itemName = ItemNamer(a);
  in.mobName = MobNamer(a);
  in.mobWhere = [&a](uint32_t vnum) {
    return r6m::MobWhere(a.atlas.atlas.finderTables,
                         [&a](const std::string& path) { return ReadAsset(&a.platform, path); },
                         a.tables.gameStrings, vnum);
  };
  return in;
}

// Row 39: the mission book.
void MissionsRow(HudPass& p) {
  Application& a = p.app;
  MissionsWindow& m = a.quests.missions;
  UpdateMissions(m, p.c, MissionsInputsOf(a), p.c.now);
  DrawMissions(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, m.view, m.buttons, p.c.now);
}

void PressMissionsBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PressMissions(a.quests.missions, a.hudState.question, c, box);
}

r6m::WindowContext QuestsContext(M a) { return a.Context(kViewHud, a.clock()); }

// A reward icon's item card, as a linked chat line shows it, at the icon.
void ShowMissionRewardRequest(M a, C, const std::string& argument) {
  uint32_t vnum = 0, count = 0;
  if (ReadMissionReward(argument, vnum, count)) {
    ShowChatItemCard(a.social, vnum, count, a.quests.missions.shownIcon);
  }
}

}  // namespace

void UpdateQuestsOf(Application& a, float dt) {
  const r6m::WindowContext c = a.Context(kViewHud, a.lastFrameTime);
  UpdateQuests(a.quests.dialog, c, QuestDialogInputsOf(a, c), dt);
}

void ForgetQuestPicturesOf(Application& a) { ForgetQuestPictures(a.quests.dialog); }

std::vector<WindowEntry> QuestWindowEntries() {
  using D = QuestDialogRecord;
  using Mi = MissionsRecord;
  using Arg = const std::string&;
  return {
      {.key = kWindowQuestDialog,
       .isOpen = QuestDialogOpen,
       .close = CallOn<D, CloseQuestDialog>,
       .hudRow = 70,
       .pressRow = PressRow::kQuestDialog,
       .draw = {"DrawQuestDialog", QuestDialogRow},
       .gather = Gather<D, QuestDialogPressList>,
       .press = PressQuestDialogBox,
       .routeOrder = 23,
       .areas = {{{10, ButtonBox<D, &QuestDialogButtons::text>, Covers::kNo}}}},
      {.key = kWindowQuestNotices,
       .isOpen = [](A a) { return QuestNoticesShown(a.quests); },
       .close = CallOn<QuestNoticesRecord, ForgetQuestNotices>,
       .hudRow = 7,
       .pressRow = PressRow::kQuestNotices,
       .draw = {"DrawQuestLetterNotices", QuestNoticesRow},
       .gather = Gather<QuestNoticesRecord, QuestNoticePressList>,
       .press = PressNoticeBox,
       .routeOrder = 25,
       // An opened quest's letters leave the dialog's list.
       .requests = {{r6m::kRequestDropQuestLetters, [](M a, C, const std::string& quest) {
                       DropQuestLetters(a.quests, r6m::ReadLeadingInt32(quest));
                     }}}},
      {.key = r6m::kMenuMissions,
       .isOpen = ViewOpen<Mi>,
       .close = CloseView<Mi>,
       .open = [](M a) { OpenMissions(Mi::Of(a), QuestsContext(a)); },
       .hudRow = 39,
       .pressRow = PressRow::kMissions,
       .draw = {"DrawMissions", MissionsRow},
       .gather = Gather<Mi, MissionsPressList>,
       .press = PressMissionsBox,
       .routeOrder = 2,
       .areas = {{{53, ButtonBox<Mi, &MissionsButtons::window>, Covers::kInOrder}}},
       .escape = {{{18, ButtonBox<Mi, &MissionsButtons::close>}}},
       .keyedOrder = 1,
       .grip = PanelGrip<Mi, &MissionsButtons::window>,
       .list = {r6m::DragListId::kMissions,
                [](M a, const r6m::Box* held, r6m::ListScroll& s, int32_t*& first) {
                  return MissionsListDrag(Mi::Of(a), held, s, first);
                }},
       .menuKey = r6m::kMenuMissions,
       .menuRequest = kRequestOpenMissions,
       .desktopKey = r6m::KeyEvent::Physical::F11,
       .fixedButton = r6m::FixedButton::kMissions,
       .requests = {{kRequestOpenMissions,
                     [](M a, C c, Arg) { OpenMissions(Mi::Of(a), c); }},
                    {kRequestShowMissionReward, ShowMissionRewardRequest}},
       // Whole rows from the row drawn first.
       .wheel = {11, [](M a, const WheelPoint& p) { return WheelMissionsOf(a.quests, p.x, p.y, p.delta); }}},
  };
}

}  // namespace r6app
