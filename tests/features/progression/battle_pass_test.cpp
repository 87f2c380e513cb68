// The simple battle pass without an application: its sentences, pages,
// header and countdown from the snapshot's missions, the drawn boxes, the
// row and reward toggles, the claim's refusals and the wheel's paging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/progression/battle_pass.h"
#include "features/progression/progression_state.h"
#include "features/progression/track_format.h"
#include "tests/app/hud/window_rig.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/kit/text_codec.h"

namespace battle_pass_test {

using r6app::PassMission;
using r6app::ProgressionState;
using r6m::Box;
using Mission = r6net::World::BattlePassMission;

// Fills the first reward pair (m5, m6) and the third (m9, m10). The second and fourth keep their
// defaults, which gives the tests empty places between real rewards.
Mission MakeMission(int32_t type, int32_t value, int32_t target, int32_t progress,
                    bool claimed = false) {
  Mission m;
  m.m0 = type;
  m.m1 = value;
  m.m2 = target;
  m.m3 = progress;
  m.m4 = claimed;
  m.m5 = 30001;
  m.m6 = 2;
  m.m9 = 30002;
  m.m10 = 7;
  return m;
}

// A press is aimed at a box from the last Frame(), so a test must run a frame before pressing and
// another before reading rows, rewards or header again. The press itself changes page, selection
// and open state at once.
class Pass : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    r6test::AddClassicArt(files);
    r6test::AddKitArt(files);
    Create(720);
    tables.itemTableLooked = true;
    tables.itemTable.items[30001].icon = "icon/item/30001";
    // Only 30001 is in the table, three cells tall; MakeMission's other reward, 30002, is left out
    // to stand for an unknown item.
    tables.itemTable.items[30001].size = 3;
  }
  void Frame() {
    r6app::UpdateBattlePass(p.pass, Context(), names, tooltip);
    r6app::DrawBattlePass(hud, 2, shaders, 1280, 720, p.pass.view, p.pass.buttons);
  }
  void Missions(int n) {
    // Mission i has progress i of 10, so a row's count text tells which mission it shows, and
    // missions from 10 on are complete.
    for (int i = 0; i < n; ++i) snapshot.battlePassMissions.push_back(MakeMission(1, 0, 10, i));
  }
  // Nothing in play opens it; whatever would sets these.
  void Open() {
    p.pass.view.open = true;
    // The header's four seconds of loading are counted from this moment.
    p.pass.openedAt = now;
  }

  ProgressionState p;
  r6app::PassNames names;
  r6app::PassTooltip tooltip;
};

TEST(PassText, SentencesByType) {
  r6app::PassNames names;
  names.mobName = [](uint32_t race) { return race == 101 ? U"Lobo" : U""; };
  names.itemName = [](uint32_t vnum) { return vnum == 7 ? U"Torre" : U""; };
  struct Case {
    uint32_t type, value;
    int32_t target;
    std::u32string text;
  };
  // Types 0 and 22 have no sentence of their own and show just their number. A name lookup that
  // returns an empty text falls back to the number, as for monster 1234 and item 99. A negative
  // target is printed as it is.
  const Case cases[] = {
      {0, 0, 5, U"Misi\u00f3n 0"},
      {22, 0, 5, U"Misi\u00f3n 22"},
      {1, 0, 30, U"Mata 30 monstruos"},
      {2, 101, 50, U"Mata 50 Lobo"},
      {2, 1234, 50, U"Mata 50 1234"},  // an unknown monster: its number
      {18, 7, 1, U"Completa la mazmorra Torre"},
      {20, 99, 3, U"Craftea 3 99"},
      {9, 0, -4, U"Haz -4 de da\u00f1o a monstruos"},
      {21, 0, 2, U"Gasta 2 tokens en la tienda"},
  };
  for (const Case& k : cases) {
    PassMission m;
    m.type = k.type;
    m.value = k.value;
    m.target = k.target;
    EXPECT_EQ(r6app::PassMissionText(m, names), k.text) << k.type;
  }
}

// The packet's thirteen numbers in their places.
TEST(PassText, SnapshotMissionMapping) {
  Mission m = MakeMission(2, 101, 50, 20, true);
  // These fill the places MakeMission leaves, so all four pairs differ and a swapped pair would be
  // noticed. The -1 checks that a count keeps its sign.
  m.m7 = 5;
  m.m8 = -1;
  m.m11 = 9;
  m.m12 = 4;
  const PassMission out = r6app::PassMissionOf(m);
  EXPECT_EQ(out.type, 2u);
  EXPECT_EQ(out.value, 101u);
  EXPECT_EQ(out.target, 50);
  EXPECT_EQ(out.progress, 20);
  EXPECT_TRUE(out.claimed);
  EXPECT_EQ(out.rewards, (r6app::PassRewards{{30001, 2}, {5, -1}, {30002, 7}, {9, 4}}));
}

TEST_F(Pass, PagesOfSixAndTheirRows) {
  Missions(13);
  Open();
  Frame();
  // Thirteen missions make pages of 6, 6 and 1.
  EXPECT_EQ(p.pass.view.pages, 3);
  EXPECT_EQ(p.pass.view.rows.size(), 6u);
  // A page past the end is brought back by the next update to the last one, 2, which holds only
  // mission 12.
  p.pass.view.page = 7;
  Frame();
  EXPECT_EQ(p.pass.view.page, 2);
  ASSERT_EQ(p.pass.view.rows.size(), 1u);
  r6app::PressBattlePass(p.pass, Context(), p.pass.buttons.next);
  EXPECT_EQ(p.pass.view.page, 2) << "next on the last page stays there";
  r6app::PressBattlePass(p.pass, Context(), p.pass.buttons.prev);
  EXPECT_EQ(p.pass.view.page, 1);
  // Over target: the smaller number on both sides, a full bar.
  snapshot.battlePassMissions[6] = MakeMission(1, 0, 100, 120);
  // Page 1 starts at mission 6, so the replaced mission is rows[0] and mission 7, with progress 7
  // of 10, is rows[1].
  Frame();
  EXPECT_EQ(p.pass.view.rows[0].countText, U"100 / 100");
  EXPECT_EQ(p.pass.view.rows[0].fraction, 1);
  EXPECT_TRUE(p.pass.view.rows[0].done);
  EXPECT_EQ(p.pass.view.rows[1].countText, U"7 / 10");
  const auto& b = p.pass.buttons;
  const float S = hud.uiScale;
  // The corner is rounded in unscaled units and only then multiplied. At scale 1 it would be (1280
  // - 574) / 2 = 353 and (720 - 318) / 2 = 201.
  const float x0 = S * std::round((1280 / S - 574) / 2), y0 = S * std::round((720 / S - 318) / 2);
  EXPECT_TRUE(r6test::BoxNear(b.panel, Box{x0, y0, 574 * S, 318 * S}));
  ASSERT_EQ(b.rows.size(), 6u);
  EXPECT_TRUE(r6test::BoxNear(b.rows[2], Box{x0 + 12 * S, y0 + 116 * S, 360 * S, 34 * S}));
  EXPECT_TRUE(r6test::BoxNear(b.prev, Box{x0 + 12 * S, y0 + 270 * S, 50 * S, 22 * S}));
}

// The header: loading for 4 s, then the no-pass sentence; with missions the
// countdown runs from the last seconds the server sent, down to zero.
TEST_F(Pass, HeaderAndCountdown) {
  Open();
  Frame();
  EXPECT_EQ(p.pass.view.header, U"Cargando...");
  // Without missions the paging buttons have no box, so there is nothing to press.
  EXPECT_EQ(p.pass.buttons.prev.w, 0);
  // 3.9 s is still inside the loading time; the 0.2 s added next makes 4.1 s and ends it.
  now += 3.9;
  Frame();
  EXPECT_EQ(p.pass.view.header, U"Cargando...");
  now += 0.2;
  Frame();
  EXPECT_EQ(p.pass.view.header.substr(0, 30), U"No tienes un Battle Pass activ");
  Missions(2);
  // Mission 0 stays at 0 of 10 and this one is at 3 of 3, hence "1 / 2".
  snapshot.battlePassMissions[1] = MakeMission(1, 0, 3, 3);
  // The count starts at the frame that first sees this value, not at Open() 4.1 s earlier: 90061 s
  // reads as 1d 01h 01m.
  snapshot.battlePassValue = 90061;
  Frame();
  EXPECT_EQ(p.pass.view.header,
            U"Completadas 1 / 2  \u00b7  Termina en 1d 01h 01m");
  // 90061 - 3600.5 leaves 86460.5 s, one day and one minute. The snapshot still holds 90061, so an
  // unchanged value must not restart the count.
  now += 3600.5;
  Frame();
  EXPECT_EQ(p.pass.view.header, U"Completadas 1 / 2  \u00b7  Termina en 1d 00h 01m");
  // This is more than the time left, so the countdown has to stop at zero instead of going
  // negative.
  now += 200000;
  Frame();
  EXPECT_EQ(p.pass.view.header, U"Completadas 1 / 2  \u00b7  Termina en 0d 00h 00m");
  // New seconds from the server start the count again.
  snapshot.battlePassValue = 120;
  Frame();
  EXPECT_EQ(p.pass.view.header, U"Completadas 1 / 2  \u00b7  Termina en 0d 00h 02m");
}

TEST_F(Pass, RowAndRewardToggles) {
  Missions(8);
  snapshot.battlePassMissions[7] = MakeMission(1, 0, 5, 5);
  Open();
  int32_t tipped = 0;
  tooltip = [&tipped](const r6net::InventoryItem& item, r6m::TooltipLines& lines, float& width) {
    tipped = int32_t(item.vnum);
    lines.push_back({});
    width = 150;
  };
  // Page 1 holds missions 6 and 7, so rows[1] is the completed mission 7.
  p.pass.view.page = 1;
  Frame();
  EXPECT_TRUE(p.pass.buttons.rewards.empty());
  r6app::PressBattlePass(p.pass, Context(), p.pass.buttons.rows[1]);
  // The selection is a row within the page, not an index into the whole list, which would be 7.
  EXPECT_EQ(p.pass.view.selected, 1);
  // The reward boxes exist only once a frame has been drawn with a row selected.
  Frame();
  ASSERT_EQ(p.pass.view.rewards.size(), 4u);
  EXPECT_EQ(p.pass.view.rewards[0].icon, "icon/item/30001");
  EXPECT_EQ(p.pass.view.rewards[0].cells, 3);
  EXPECT_EQ(p.pass.view.rewards[1].icon, "");  // item 0: an empty place
  EXPECT_EQ(p.pass.view.rewards[2].icon, "");  // unknown item
  EXPECT_TRUE(p.pass.view.claimable);
  ASSERT_EQ(p.pass.buttons.rewards.size(), 4u);
  r6app::PressBattlePass(p.pass, Context(), p.pass.buttons.rewards[2]);
  EXPECT_EQ(p.pass.view.rewardTip, 2);
  Frame();
  // The card's text comes from the callback, so even an item missing from the table, with no
  // picture, gets one.
  EXPECT_EQ(tipped, 30002);
  EXPECT_EQ(p.pass.tip.size(), 1u);
  // Frame() only prepares the card's lines; this separate draw gives it its box.
  r6app::DrawBattlePassTooltip(hud, 2, shaders, 1280, 720, p.pass);
  EXPECT_GT(p.pass.tipBox.w, 0);
  r6app::PressBattlePass(p.pass, Context(), p.pass.buttons.rewards[2]);
  EXPECT_EQ(p.pass.view.rewardTip, -1) << "a second tap hides the card";
  r6app::PressBattlePass(p.pass, Context(), p.pass.buttons.rows[1]);
  EXPECT_EQ(p.pass.view.selected, -1) << "a second tap hides the rewards";
  // The list shrinks under the selection: it is dropped.
  p.pass.view.selected = 1;
  // Seven missions leave only mission 6 on page 1, so row 1 no longer exists.
  snapshot.battlePassMissions.resize(7);
  Frame();
  EXPECT_EQ(p.pass.view.selected, -1);
}

TEST_F(Pass, ClaimRefusedWhileOpenOrTaken) {
  // The first mission is unfinished at 3 of 10; the second is both complete and claimed, so its
  // press must give the "already received" answer.
  snapshot.battlePassMissions = {MakeMission(1, 0, 10, 3), MakeMission(1, 0, 1, 1, true)};
  Open();
  p.pass.view.selected = 0;
  Frame();
  EXPECT_FALSE(p.pass.view.claimable);
  // The claim button keeps its box while the claim is not possible, and the press is answered with
  // a chat line.
  r6app::PressBattlePass(p.pass, Context(), p.pass.buttons.claim);
  ASSERT_FALSE(chatLog.lines.empty());
  EXPECT_EQ(chatLog.lines.back().second.text, U"Completa la misi\u00f3n primero.");
  p.pass.view.selected = 1;
  Frame();
  EXPECT_TRUE(p.pass.view.claimed);
  r6app::PressBattlePass(p.pass, Context(), p.pass.buttons.claim);
  EXPECT_EQ(chatLog.lines.back().second.text, U"Ya recibiste esa recompensa.");
  r6app::PressBattlePass(p.pass, Context(), p.pass.buttons.close);
  EXPECT_FALSE(p.pass.view.open);
  Frame();
  // A frame drawn while closed empties the panel's box.
  EXPECT_EQ(p.pass.buttons.panel.w, 0);
}

TEST_F(Pass, WheelTurnsPagesAndDropsTheSelection) {
  Missions(13);
  Open();
  Frame();
  // No further frame is run, so this copy stays valid and each wheel call works on the state the
  // one before left.
  const Box panel = p.pass.buttons.panel;
  p.pass.view.selected = 2;
  EXPECT_TRUE(r6app::WheelBattlePass(p.pass, panel.x + 5, panel.y + 5, -1.5f));
  EXPECT_EQ(p.pass.view.page, 1);
  // A selection is a row of the page just left, so it would point at another mission after the
  // turn.
  EXPECT_EQ(p.pass.view.selected, -1);
  p.pass.view.selected = 2;
  EXPECT_TRUE(r6app::WheelBattlePass(p.pass, panel.x + 5, panel.y + 5, 0.4f));  // carry 0.9
  EXPECT_EQ(p.pass.view.selected, 2) << "no whole step: the page stays";
  // However large the turn, the page stops at the last one, 2.
  EXPECT_TRUE(r6app::WheelBattlePass(p.pass, panel.x + 5, panel.y + 5, -9));
  EXPECT_EQ(p.pass.view.page, 2);
  // Five units left of the panel is outside it, so the wheel is not taken.
  EXPECT_FALSE(r6app::WheelBattlePass(p.pass, panel.x - 5, panel.y + 5, -1));
}

// The tracker's templates: padded widths after the first, capped at 32.
TEST(TrackTemplate, PlaceholdersWidthsAndColours) {
  struct Case {
    std::u32string text;
    std::vector<std::u32string> values;
    std::u32string out;
  };
  // A later value is padded with zeros even when its width has no leading 0, so %3d turns 8 into
  // 008. A colour code loses its eight digits but |r stays, and a code cut short ends the text. An
  // unknown or lone % is kept. The huge width gives 31 zeros and the 1, 32 characters in all.
  const Case cases[] = {
      {U"%dd %02dh %02dm", {U"1", U"2", U"3"}, U"1d 02h 03m"},
      {U"%05d-%3d", {U"7", U"8"}, U"7-008"},  // the first is not padded
      {U"%s: %d", {U"Jefe"}, U"Jefe: "},     // past the values: dropped
      {U"|cFFFF0000Rojo|r %s", {U"x"}, U"Rojo|r x"},
      {U"abc|c12", {}, U"abc"},
      {U"100% %q %", {U"1"}, U"100% %q %"},
      {U"%s %999999999d", {U"a", U"1"}, U"a " + std::u32string(31, U'0') + U"1"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(r6app::FillTrackTemplate(k.text, k.values), k.out) << r6m::EncodeUtf8(k.text);
  }
}

}  // namespace battle_pass_test
