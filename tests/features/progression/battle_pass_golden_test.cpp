// The two battle passes rendered by llvmpipe over art drawn with Pillow
// (tests/features/progression/pass_art.py), compared with reviewed images
// (golden/): the extended pass's missions tab, its list scrolled with
// another mission's details, its pass tab with a reward's card and the claim
// lit, the not-activated notice; the simple pass with a mission's rewards.
// With R6M_SHOTS set the renders are also written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "features/progression/battle_pass.h"
#include "features/progression/battle_pass_ex.h"
#include "features/progression/progression_hooks.h"
#include "features/progression/progression_state.h"
#include "net/world_trade_records.h"
#include "tests/support/png_bytes.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/tables/game_tables.h"

namespace battle_pass_golden_test {

// Server words go through ProgressionCommand into p, an update turns p and the context into a
// view, and the draw paints that view and fills the button boxes. A test may also write view
// fields directly, but values the update derives, such as claimable, are current only after the
// next update.
class PassGolden : public r6test::GoldenTest {
 protected:
  PassGolden() {
    width = 760;
    height = 440;
  }
  void Art() {
    AddPythonArt(std::string(R6M_TEST_SOURCE_DIR) + "/pass_art.py");
    r6test::AddClassicArt(files);
    r6test::AddKitArt(files);
  }
  void Strings() {
    // The description's \\n is a backslash and the letter n, not a line break in the string. In
    // the status text the colour is exactly the eight digits FF9CFF8C; the E after them is also a
    // hex digit but begins "Estado".
    const std::pair<const char*, const char32_t*> strings[] = {
        {"BATTLEPASS_TITLE", U"Pase de batalla"},
        {"BATTLEPASS_INFORMATION", U"Información"},
        {"BATTLEPASS_DESCRIPTION", U"Descripción"},
        {"BATTLEPASS_INFORMATION_EX", U"Pase del mes"},
        {"BATTLEPASS_TOTAL_PROGRESS", U"Progreso total"},
        {"BATTLEPASS_TIME_FORMAT", U"%dd %02dh %02dm"},
        {"BATTLEPASS_DEACTIVE_TEXT_1", U"Tu pase no está activado."},
        {"BATTLEPASS_DEACTIVE_TEXT_2", U"Usa el objeto del pase para activarlo."},
        {"MISSION_MONSTER", U"Cazar monstruos"},
        {"MISSION_PLAYTIME", U"Tiempo de juego"},
        {"MISSION_EARN_MONEY", U"Ganar dinero"},
        {"MISSION_MONSTER_SUB", U"Monstruo:"},
        {"MISSION_SUB_ALL", U"Todos"},
        {"MISSION_REMAINING", U"Meta:"},
        {"MISSION_COMPLETED", U"Hecho:"},
        {"MISSION_MONSTER_DESC", U"Caza los monstruos pedidos\\nen cualquier mapa."},
        {"MISSION_STATUS_ACTIVE", U"|cFF9CFF8CEstado: Activo"},
        {"EVENT_MONTH_12", U"Diciembre"},
    };
    for (const auto& [key, text] : strings) hud.gameStrings[key] = text;
  }
  // The state after the server's words, at the frame clock 1000.
  void Words(const std::vector<std::string>& lines) {
    // The clock is the same 1000 that Context() gives, so no time passes between the words and the
    // drawn frame and the images stay repeatable.
    r6m::WindowContext c;
    c.now = 1000;
    for (const std::string& line : lines) {
      std::istringstream in(line);
      std::string word;
      in >> word;
      // The command name is already taken off the stream, so the handler reads only the arguments.
      r6app::ProgressionCommand(p, c, word, in);
    }
  }
  // The context points at the fixture's own members, so a change to tables or snapshot shows at
  // the next update without any copying.
  r6m::WindowContext Context() {
    r6m::WindowContext c;
    c.hud = &hud;
    c.tables = &tables;
    c.snapshot = &snapshot;
    c.now = 1000;
    return c;
  }
  void Shoot(const std::string& name, const std::vector<uint8_t>& rgba) { CompareAndShoot(name, rgba); }
  // The update must come first, as the draw reads only the view it leaves. The card is drawn last
  // so that it lies over the window.
  void DrawEx(bool tooltip) {
    r6app::UpdateBattlePassEx(p.passEx, Context(), names);
    r6app::DrawBattlePassEx(hud, 0, shaders, width, height, p.passEx.view, p.passEx.buttons);
    if (!tooltip) return;
    // A fixed two-line card stands in for the real item text, so the image depends only on the
    // reward's count.
    r6app::DrawPassExTooltip(hud, 0, shaders, width, height, p.passEx,
                             [](const r6net::InventoryItem& item, r6m::TooltipLines& lines,
                                float& w) {
                               lines.push_back({});
                               lines.back().text = U"Gema roja";
                               lines.back().colour = 0xF2E7C1;
                               lines.push_back({});
                               lines.back().text = U"Cantidad: " + r6m::DecimalText(item.count);
                               w = 150;
                             });
  }

  r6app::ProgressionState p;
  r6app::PassNames names;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
};

TEST_F(PassGolden, ExtendedPassTabsListTooltipAndNotice) {
  Art();
  Create();
  Strings();
  hud.uiScale = 1;
  tables.itemTableLooked = true;
  tables.itemTable.items[30001].icon = "icon/item/30001";
  tables.itemTable.items[30002].icon = "icon/item/30002";
  // This picture is two cells tall, while the other two items keep the default size.
  tables.itemTable.items[30002].size = 2;
  tables.itemTable.items[30003].icon = "icon/item/30003";
  names.mobName = [](uint32_t race) { return race == 101 ? U"Lobo gris" : U""; };
  // The instant falls on 6 December in the morning UTC, so no time zone can move it into another
  // month and away from EVENT_MONTH_12.
  names.wallClock = [] { return std::time_t(1765000000); };  // December 2025
  std::vector<std::string> words;
  for (int i = 0; i < 7; ++i) {
    // The kinds run 10, 13, 7, 10, 13, 7, 10, so the three BattlePassSetMission words further down
    // reach all seven missions.
    const int kind = i % 3 == 0 ? 10 : i % 3 == 1 ? 13 : 7;
    // For i = 2 the line is "BattlePassAppendMission 7 30001|3#30002|2#30003|15 1400 3600 101 2".
    // The i * 700 number passes the 3600 beside it only at i = 6, with 4200.
    words.push_back("BattlePassAppendMission " + std::to_string(kind) + " 30001|" +
                    std::to_string(i + 1) + "#30002|2#30003|15 " + std::to_string(i * 700) +
                    " 3600 101 " + std::to_string(i));
  }
  // 1209600 seconds are 14 days. Item 30001 comes twice, with counts 1 and 40, so rewards must be
  // told apart by place and not by item.
  words.push_back("BattlePassSetStatus 1 1209600 30001|1#30002|2#30003|3#30001|40");
  Words(words);
  p.passEx.view.open = true;
  p.passEx.requested = true;
  DrawEx(false);
  Shoot("pass_ex_missions", Render());
  p.passEx.scroll = 2;
  // Counted from zero, this is the last of the seven missions.
  p.passEx.selected = 6;
  DrawEx(false);
  Shoot("pass_ex_scrolled_details", Render());
  // Every mission complete: the claim lights up; reward 3's card beside it.
  Words({"BattlePassSetMission 10 3600", "BattlePassSetMission 13 3600",
         "BattlePassSetMission 7 3600"});
  p.passEx.tab = 1;
  p.passEx.rewardTip = 3;
  DrawEx(true);
  // This holds only after DrawEx, whose update works out the claim from the new progress.
  EXPECT_TRUE(p.passEx.view.claimable);
  EXPECT_GT(p.passEx.tipBox.w, 0);
  Shoot("pass_ex_pass_tab_tooltip", Render());
  // The tab and the reward card's index are left as they were, so the notice has to win over a
  // pass tab already in use.
  Words({"BattlePassSetStatusEx 0"});
  DrawEx(false);
  Shoot("pass_ex_notice", Render());
}

TEST_F(PassGolden, SimplePassWithRewards) {
  Art();
  Create();
  hud.uiScale = 1;
  tables.itemTableLooked = true;
  tables.itemTable.items[30001].icon = "icon/item/30001";
  tables.itemTable.items[30002].icon = "icon/item/30002";
  tables.itemTable.items[30002].size = 2;
  // Eight missions are more than the six rows of a page. Progress goes 0, 12, up to 84 against a
  // target of 50, so missions 5 to 7 are over it, and mission 5 is also claimed.
  for (int i = 0; i < 8; ++i) {
    r6net::World::BattlePassMission m;
    m.m0 = i + 1;
    m.m1 = 1234;
    m.m2 = 50;
    m.m3 = i * 12;
    m.m4 = i == 5;
    // Only the first two of the four reward pairs are set here.
    m.m5 = 30001, m.m6 = 3, m.m7 = 30002, m.m8 = 1;
    snapshot.battlePassMissions.push_back(m);
  }
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit, so a swapped unit in the countdown would not
  // show up here, but a missing one would.
  snapshot.battlePassValue = 90061;
  p.pass.view.open = true;
  p.pass.openedAt = 990;
  // Mission 4 stands at 48 of 50, so its rewards are shown while it is still incomplete.
  p.pass.view.selected = 4;
  r6app::UpdateBattlePass(p.pass, Context(), names, {});
  r6app::DrawBattlePass(hud, 0, shaders, width, height, p.pass.view, p.pass.buttons);
  Shoot("pass_simple", Render());
}

}  // namespace battle_pass_golden_test
