// The quests folder's entries in the window table: the mission book; the
// quest dialog and the quest letters' notices join here as they land.
#include <cstdlib>
#include <string>

#include "app/application/application.h"
#include "app/application/window_table.h"
#include "app/hud/game_menu.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/quests/missions.h"
#include "features/quests/quests_state.h"
#include "features/social/social_hooks.h"

namespace r6app {
namespace {

using namespace window_entry_args;

struct MissionsRecord { static auto& Of(auto& a) { return a.quests.missions; } };

// The names the mission rows show. The monster finder is not built yet: no
// mission names a place.
MissionsInputs MissionsInputsOf(const Application& a) {
  MissionsInputs in;
  in.itemName = [&a](uint32_t vnum) { return a.nameTags.ItemName(vnum); };
  in.mobName = [&a](uint32_t race) { return a.nameTags.MobName(race); };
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
  char* end = nullptr;
  const unsigned long vnum = std::strtoul(argument.c_str(), &end, 10);
  const long count = std::strtol(end, nullptr, 10);
  if (vnum == 0 || vnum > 0xFFFFFFFFul || count < 1 || count > 0x7FFFFFFFl) return;
  ShowChatItemCard(a.social, uint32_t(vnum), uint32_t(count), a.quests.missions.shownIcon);
}

}  // namespace

std::vector<WindowEntry> QuestWindowEntries() {
  using Mi = MissionsRecord;
  using Arg = const std::string&;
  return {
      {.key = "missions",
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
       .menuKey = "missions",
       .requests = {{r6m::kRequestOpenMissions,
                     [](M a, C c, Arg) { OpenMissions(Mi::Of(a), c); }},
                    {kRequestShowMissionReward, ShowMissionRewardRequest}}},
  };
}

}  // namespace r6app
