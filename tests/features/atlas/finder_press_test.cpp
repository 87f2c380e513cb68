// Presses on the finder's boxes, one script of cases over both layouts, and
// the NPC warp: its question, its command only on yes, and the refusals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/atlas/atlas.h"
#include "features/atlas/atlas_commands.h"
#include "features/atlas/finder.h"
#include "ui/kit/chat_log.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"

namespace finder_press_test {

using r6app::AtlasButtons;
using r6app::AtlasWindow;

// A fresh window, context and small NPC table for one case. The request callback holds this, so a
// Rig must stay where it was built and is passed by reference.
struct Rig {
  Rig() {
    tables.load = [](const std::string&) { return std::vector<uint8_t>(); };
    c.tables = &tables;
    // Name and argument are joined by a space, so a case can compare whole requests and their
    // order as plain strings.
    c.request = [this](const r6m::WindowRequest& r) { requests.push_back(r.name + " " + r.argument); };
    w.finderTables.finderLoaded = true;
    // Regions 1 (a1, a2, a3), 2 (b1) and 3 (c1); map_z has no picture.
    for (const char* row : {"map_a1 1", "map_a2 1", "map_a3 1", "map_b1 2", "map_c1 3", "map_z 4"}) {
      const std::string s = row;
      // The text is split at the space: "map_b1 2" gives the map "map_b1" and region 2. std::stoi
      // skips the space left in front of the number.
      w.finderTables.finderNpcs.push_back({s.substr(0, s.find(' ')), std::stoi(s.substr(s.find(' '))), 1, 0, 0, 0});
      // Regions without a picture are not listed, so map_z stands for a current map whose region
      // the region buttons cannot find.
      if (s.rfind("map_z", 0) != 0) w.atlasPictures[s.substr(0, s.find(' '))] = {256, 256};
    }
  }
  void Press(const r6m::Box& box, bool desktop) { r6app::PressFinder(w, c, box, terrain, desktop); }

  r6m::GameTables tables;
  r6m::WindowContext c;
  AtlasWindow w;
  // The map the player is on, in region 1. A case may change it, and a browsedMap set by the case
  // takes its place when stepping through maps.
  std::string terrain = "map_a1";
  std::vector<std::string> requests;
};

// One press: set prepares the rig, box picks what is pressed, check reads the outcome. The desktop
// flag selects the layout whose rules apply.
struct Case {
  const char* name;
  bool desktop;
  std::function<void(Rig&)> set;
  // Must return the box inside the rig's own buttons, not a copy. Most boxes here are all zero, so
  // only their address tells them apart; that is why the lambdas spell out their reference return
  // type.
  std::function<const r6m::Box&(AtlasButtons&)> box;
  std::function<void(Rig&)> check;
};

// Grows the list so that box i exists. Growing can move the boxes, so a reference from an earlier
// call must not be kept.
const r6m::Box& Row(AtlasButtons& b, size_t i) {
  if (b.rowButtons.size() <= i) b.rowButtons.resize(i + 1);
  return b.rowButtons[i];
}

TEST(FinderPress, OneScriptOverBothLayouts) {
  using B = AtlasButtons;
  // Stepping to a region browses its first map, and map names match whatever their case: MAP_A2
  // steps to map_a3. Touch scrolling moves by visibleRows from firstRow: 3 - 6 is held at 0, and 3
  // + 6 asks for 9 without looking at the list's length.
  const Case cases[] = {
      {"region next on the last wraps to the first", false,
       [](Rig& r) { r.terrain = "map_c1"; }, [](B& b) -> const r6m::Box& { return b.regionNextButton; },
       [](Rig& r) { EXPECT_EQ(r.w.browsedMap, "map_a1"); }},
      {"region previous on the first wraps to the last", false, [](Rig&) {},
       [](B& b) -> const r6m::Box& { return b.regionPrevButton; },
       [](Rig& r) { EXPECT_EQ(r.w.browsedMap, "map_c1"); }},
      {"a region not listed goes to the first", false, [](Rig& r) { r.terrain = "map_z"; },
       [](B& b) -> const r6m::Box& { return b.regionPrevButton; },
       [](Rig& r) { EXPECT_EQ(r.w.browsedMap, "map_a1"); }},
      {"map next walks the region", false, [](Rig& r) { r.w.browsedMap = "MAP_A2"; },
       [](B& b) -> const r6m::Box& { return b.mapNextButton; },
       [](Rig& r) { EXPECT_EQ(r.w.browsedMap, "map_a3"); }},
      {"map previous on an unknown map's region walks region 1", false,
       [](Rig& r) { r.terrain = "map_q"; }, [](B& b) -> const r6m::Box& { return b.mapPrevButton; },
       [](Rig& r) { EXPECT_EQ(r.w.browsedMap, "map_a1"); }},
      {"rows up asks a page back, never below 0", false,
       [](Rig& r) { r.w.buttons.firstRow = 3, r.w.buttons.visibleRows = 6; },
       [](B& b) -> const r6m::Box& { return b.rowsUpButton; },
       [](Rig& r) { EXPECT_EQ(r.w.finder.finderScrollWanted, 0); }},
      {"rows down asks a page on, the drawing clamps", false,
       [](Rig& r) { r.w.buttons.firstRow = 3, r.w.buttons.visibleRows = 6; },
       [](B& b) -> const r6m::Box& { return b.rowsDownButton; },
       [](Rig& r) { EXPECT_EQ(r.w.finder.finderScrollWanted, 9); }},
      {"rows down on the desktop is one row", true,
       [](Rig& r) { r.w.finder.finderScrollWanted = 4; },
       [](B& b) -> const r6m::Box& { return b.rowsDownButton; },
       [](Rig& r) { EXPECT_EQ(r.w.finder.finderScrollWanted, 5); }},
      {"the third row box below row 10 chooses row 12", false,
       [](Rig& r) {
         // Boxes count from the first visible row: box 2 with firstRow 10 is row 12, whose vnum is
         // 500 + 12 = 512.
         r.w.buttons.firstRow = 10;
         for (uint32_t v = 0; v < 15; ++v) r.w.finderState.rowVnums.push_back(500 + v);
       },
       [](B& b) -> const r6m::Box& { return Row(b, 2); },
       [](Rig& r) {
         EXPECT_EQ(r.w.finder.finderVnum, 512);
         EXPECT_EQ(r.w.finderState.finderPick, 0);
         EXPECT_TRUE(r.w.finderState.centerOnTarget);
         // A new choice also brings back an arrow that was dismissed before.
         EXPECT_EQ(r.requests, (std::vector<std::string>{"FinderArrow undismiss"}));
       }},
      {"a row beyond the list does nothing", false, [](Rig&) {},
       [](B& b) -> const r6m::Box& { return Row(b, 0); },
       [](Rig& r) {
         // -1 means nothing is chosen. The box exists but rowVnums is empty, so the press must be
         // dropped before the list is read.
         EXPECT_EQ(r.w.finder.finderVnum, -1);
         EXPECT_TRUE(r.requests.empty());
       }},
      {"the chosen monster again opens its bestiary page", false,
       [](Rig& r) {
         r.w.view.monsterTab = true;
         r.w.finderState.rowVnums = {101};
         // The same vnum is already chosen, which makes this the second press; the next case
         // leaves this line out and gets no bestiary request.
         r.w.finder.finderVnum = 101;
       },
       [](B& b) -> const r6m::Box& { return Row(b, 0); },
       [](Rig& r) {
         EXPECT_EQ(r.requests, (std::vector<std::string>{"FinderArrow undismiss", "OpenBestiary 101"}));
       }},
      {"a first press on a monster only chooses it", false,
       [](Rig& r) {
         r.w.view.monsterTab = true;
         r.w.finderState.rowVnums = {101};
       },
       [](B& b) -> const r6m::Box& { return Row(b, 0); },
       [](Rig& r) {
         EXPECT_EQ(r.w.finder.finderVnum, 101);
         EXPECT_EQ(r.requests, (std::vector<std::string>{"FinderArrow undismiss"}));
       }},
      {"a warp box on a monster row does nothing", false,
       [](Rig& r) {
         r.w.view.monsterTab = true;
         r.w.finderState.rowVnums = {101};
         // The box has to exist for the case to press it; the monster tab is what should keep it
         // silent.
         r.w.buttons.warpButtons.resize(1);
       },
       [](B& b) -> const r6m::Box& { return b.warpButtons[0]; },
       [](Rig& r) { EXPECT_TRUE(r.requests.empty()); }},
      {"a warp box asks for its row's NPC", true,
       [](Rig& r) {
         r.w.buttons.firstRow = 1;
         // Box 0 with firstRow 1 is row 1, so the request carries 4, the second entry.
         r.w.finderState.rowNpcs = {0, 4};
         r.w.buttons.warpButtons.resize(1);
       },
       [](B& b) -> const r6m::Box& { return b.warpButtons[0]; },
       [](Rig& r) { EXPECT_EQ(r.requests, (std::vector<std::string>{"NpcWarp 4"})); }},
      {"closing the touch finder drops the choice, the arrow and the browsing", false,
       [](Rig& r) {
         r.w.view.finderOpen = true;
         r.w.browsedMap = "map_b1";
         r.w.finder.finderVnum = 7;
         r.w.view.position = {30, 40};
       },
       [](B& b) -> const r6m::Box& { return b.finderButton; },
       [](Rig& r) {
         EXPECT_FALSE(r.w.view.finderOpen);
         EXPECT_TRUE(r.w.browsedMap.empty());
         EXPECT_EQ(r.w.finder.finderVnum, -1);
         // An x of -1 is the unset position, so the atlas forgets where it was placed.
         EXPECT_EQ(r.w.view.position.x, -1);
         EXPECT_EQ(r.requests, (std::vector<std::string>{"FinderArrow off"}));
       }},
      {"remove arrow dismisses its key", false, [](Rig&) {},
       [](B& b) -> const r6m::Box& { return b.removeArrowButton; },
       [](Rig& r) { EXPECT_EQ(r.requests, (std::vector<std::string>{"FinderArrow dismiss"})); }},
      {"a tab drops the choice", false,
       [](Rig& r) { r.w.finder.finderVnum = 7, r.w.finder.finderScrollWanted = 5; },
       [](B& b) -> const r6m::Box& { return b.monsterTabButton; },
       [](Rig& r) {
         EXPECT_TRUE(r.w.view.monsterTab);
         EXPECT_EQ(r.w.finder.finderVnum, -1);
         // The other tab has its own list, so the scroll starts again at the top.
         EXPECT_EQ(r.w.finder.finderScrollWanted, 0);
       }},
      {"desktop: the chosen NPC again ends it; the monster keeps its arrow", true,
       [](Rig& r) {
         r.w.finderState.rowVnums = {9};
         // A desktop row is known by vnum and ordinal together. Both match the choice here (9 and
         // 1), so the press ends it.
         r.w.finderState.rowOrdinals = {1};
         r.w.finder.finderVnum = 9;
         r.w.finderState.finderPick = 1;
         // arrowSource is 1 when the arrow belongs to the NPC and 2 when it belongs to the
         // monster. The NPC does not hold it here, so ending that choice must send no arrow
         // request.
         r.w.finderState.arrowSource = 2;
       },
       [](B& b) -> const r6m::Box& { return Row(b, 0); },
       [](Rig& r) {
         EXPECT_EQ(r.w.finder.finderVnum, -1);
         EXPECT_EQ(r.w.finderState.arrowSource, 2);
         EXPECT_TRUE(r.requests.empty());
       }},
      {"desktop: the chosen NPC again hands the arrow to the monster", true,
       [](Rig& r) {
         r.w.finderState.rowVnums = {9};
         r.w.finderState.rowOrdinals = {0};
         r.w.finder.finderVnum = 9;
         r.w.finderState.arrowSource = 1;
         // With a monster still chosen, the arrow passes to it instead of just vanishing.
         r.w.finder.desktopMonster = 44;
       },
       [](B& b) -> const r6m::Box& { return Row(b, 0); },
       [](Rig& r) {
         EXPECT_EQ(r.w.finderState.arrowSource, 2);
         // The order counts: the old arrow goes off before the other one is allowed to show.
         EXPECT_EQ(r.requests, (std::vector<std::string>{"FinderArrow off", "FinderArrow undismiss"}));
       }},
      {"desktop: another NPC row takes the arrow", true,
       [](Rig& r) {
         r.w.finderState.rowVnums = {9, 9};
         // Both rows have vnum 9 and differ only in ordinal. The choice is 9 with ordinal 0, so
         // row 1 is another NPC; comparing vnums alone would end the choice instead.
         r.w.finderState.rowOrdinals = {0, 1};
         r.w.finder.finderVnum = 9;
         r.w.finderState.arrowSource = 2;
       },
       [](B& b) -> const r6m::Box& { return Row(b, 1); },
       [](Rig& r) {
         EXPECT_EQ(r.w.finderState.finderPick, 1);
         EXPECT_EQ(r.w.finderState.arrowSource, 1);
         EXPECT_TRUE(r.w.finderState.centerOnTarget);
       }},
      {"desktop: the chosen monster again hands the arrow to the NPC", true,
       [](Rig& r) {
         r.w.buttons.monsterRowButtons.resize(1);
         r.w.finderState.monsterRowVnums = {44};
         r.w.finder.desktopMonster = 44;
         // An NPC is still chosen, so this mirrors the NPC case above: the arrow goes from 2 back
         // to 1.
         r.w.finder.finderVnum = 9;
         r.w.finderState.arrowSource = 2;
         r.w.finder.lootScrollWanted = 3;
       },
       [](B& b) -> const r6m::Box& { return b.monsterRowButtons[0]; },
       [](Rig& r) {
         EXPECT_EQ(r.w.finder.desktopMonster, -1);
         EXPECT_EQ(r.w.finderState.arrowSource, 1);
         // The loot list belonged to the monster just dropped, so its scroll goes back to the top.
         EXPECT_EQ(r.w.finder.lootScrollWanted, 0);
         EXPECT_EQ(r.requests, (std::vector<std::string>{"FinderArrow off", "FinderArrow undismiss"}));
       }},
      {"desktop: a monster row takes the arrow", true,
       [](Rig& r) {
         r.w.buttons.monsterRowButtons.resize(1);
         r.w.finderState.monsterRowVnums = {44};
       },
       [](B& b) -> const r6m::Box& { return b.monsterRowButtons[0]; },
       [](Rig& r) {
         EXPECT_EQ(r.w.finder.desktopMonster, 44);
         EXPECT_EQ(r.w.finderState.arrowSource, 2);
       }},
      {"desktop: choosing the shown map's own region keeps the choices", true,
       [](Rig& r) {
         // Both drop-downs share dropDownButtons; openDropDown says which one they belong to, 1
         // for regions and 2 for maps.
         r.w.view.openDropDown = 1;
         r.w.finderState.desktopRegions = {1, 2, 3};
         r.w.buttons.dropDownButtons.resize(1);
         r.w.finder.finderVnum = 9;
         // Region 3 is being browsed while the shown map, map_a1, lies in region 1, the entry
         // pressed.
         r.w.finder.desktopRegion = 3;
         r.w.finder.regionBrowsing = true;
       },
       [](B& b) -> const r6m::Box& { return b.dropDownButtons[0]; },
       [](Rig& r) {
         // 0 means no region of its own: the finder follows the shown map again.
         EXPECT_EQ(r.w.finder.desktopRegion, 0);
         EXPECT_FALSE(r.w.finder.regionBrowsing);
         EXPECT_EQ(r.w.finder.finderVnum, 9);
         EXPECT_EQ(r.w.view.openDropDown, 0);
       }},
      {"desktop: another region browses it and drops the choices", true,
       [](Rig& r) {
         r.w.view.openDropDown = 1;
         r.w.finderState.desktopRegions = {1, 2, 3};
         // The list is scrolled by one, so box 1 is entry 2 of desktopRegions, which is region 3.
         r.w.buttons.dropDownFirst = 1;
         r.w.buttons.dropDownButtons.resize(2);
         r.w.finder.finderVnum = 9;
       },
       [](B& b) -> const r6m::Box& { return b.dropDownButtons[1]; },
       [](Rig& r) {
         EXPECT_EQ(r.w.finder.desktopRegion, 3);
         EXPECT_TRUE(r.w.finder.regionBrowsing);
         // The chosen NPC belonged to the list being left.
         EXPECT_EQ(r.w.finder.finderVnum, -1);
       }},
      {"desktop: a map entry browses that map", true,
       [](Rig& r) {
         r.w.view.openDropDown = 2;
         r.w.finderState.desktopMaps = {"map_a1", "map_a2"};
         r.w.buttons.dropDownButtons.resize(2);
       },
       [](B& b) -> const r6m::Box& { return b.dropDownButtons[1]; },
       [](Rig& r) { EXPECT_EQ(r.w.browsedMap, "map_a2"); }},
      {"desktop: the map drop-down stays shut without maps", true, [](Rig&) {},
       [](B& b) -> const r6m::Box& { return b.mapDropButton; },
       [](Rig& r) { EXPECT_EQ(r.w.view.openDropDown, 0); }},
      {"desktop: the region drop-down toggles", true, [](Rig&) {},
       [](B& b) -> const r6m::Box& { return b.regionDropButton; },
       [](Rig& r) { EXPECT_EQ(r.w.view.openDropDown, 1); }},
      {"desktop: any other press closes an open drop-down", true,
       [](Rig& r) { r.w.view.openDropDown = 2; },
       [](B& b) -> const r6m::Box& { return b.zoomInButton; },
       [](Rig& r) { EXPECT_EQ(r.w.view.openDropDown, 0); }},
      {"desktop: the monster panel absorbs", true, [](Rig&) {},
       [](B& b) -> const r6m::Box& { return b.monsterPanel; },
       [](Rig& r) { EXPECT_TRUE(r.requests.empty()); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new rig for each case, so no choice, scroll or request carries over to the next.
    Rig r;
    k.set(r);
    // set has to run before box is asked, because several boxes exist only after set has resized
    // their list.
    r.Press(k.box(r.w.buttons), k.desktop);
    k.check(r);
  }
}

// The monster panel lies over the finder's warp boxes: the press list
// offers the panel first, so a press there asks nothing.
TEST(FinderPress, TheMonsterPanelTakesThePressBeforeAWarpBox) {
  Rig r;
  AtlasButtons& b = r.w.buttons;
  b.monsterPanel = {100, 100, 210, 430};
  // Spans 120 to 144 by 150 to 174, so the point 130, 160 lies in this box and in the panel.
  b.warpButtons = {{120, 150, 24, 24}};
  r.w.finderState.rowNpcs = {0};
  const r6m::Box* taken = nullptr;
  // Takes the first box in list order that holds the point and skips empty ones, so the order of
  // the list alone decides between overlapping boxes.
  for (const r6m::Box* box : r6app::AtlasPressList(b, true)) {
    if (box->w > 0 && r6m::BoxHolds(*box, 130, 160)) {
      taken = box;
      break;
    }
  }
  // Compares addresses, and stops the test if nothing was hit, since taken is read next.
  ASSERT_EQ(taken, &b.monsterPanel);
  r.Press(*taken, true);
  EXPECT_TRUE(r.requests.empty());
  // Pressing the warp box directly shows that the rig would answer, so the silence above comes
  // from the panel being taken first.
  r.Press(b.warpButtons[0], true);
  EXPECT_EQ(r.requests, (std::vector<std::string>{"NpcWarp 0"})) << "uncovered it would ask";
}

// The price by map and region, the question's words, and the command only on yes.
TEST(NpcWarp, PriceQuestionAndCommand) {
  r6m::FinderTables t;
  // Two NPCs in region 1 on different maps, and one in region 2 with a negative coordinate to
  // check the command's sign.
  t.finderNpcs = {{"map_a1", 1, 1, 0, 0, 0}, {"map_a2", 1, 2, 0, 0, 0}, {"map_b1", 2, 20354, 512, -40, 0}};
  // The price is 1 on the same map, whatever the case of its name, 2 in the same region and 3 in
  // another. A loaded map missing from the table has no region to match, so it costs 3 as well.
  const struct {
    size_t npc;
    const char* loaded;
    int32_t price;
  } cases[] = {{0, "MAP_A1", 1}, {1, "map_a1", 2}, {2, "map_a1", 3}, {1, "map_q", 3}};
  for (const auto& k : cases) {
    EXPECT_EQ(r6app::NpcWarpPrice(t, t.finderNpcs[k.npc], k.loaded), k.price) << k.loaded;
  }
  // The command carries map, vnum and the two coordinates; the region is left out.
  EXPECT_EQ(r6app::NpcWarpLine(t.finderNpcs[2]), "/npc_warp map_b1 20354 512 -40");

  r6m::QuestionBox q;
  r6m::WindowContext c;
  std::vector<std::string> sent;
  c.send = [&sent](const std::string& line) { sent.push_back(line); };
  r6app::AskNpcWarp(q, c, t, t.finderNpcs[2], "map_a1", U"Herrero");
  // The expected words are built from the same translated template. The price is 3 because map_a1
  // is in region 1 and the NPC in region 2.
  std::u32string want =
      r6m::AppText(U"¿Quieres usar {n} Piedras de teletransporte para teletransportarte a {name}?");
  // The counts 3 and 6 are the lengths of "{n}" and "{name}". A template without one of them makes
  // replace throw, so the test fails there.
  want.replace(want.find(U"{n}"), 3, U"3");
  want.replace(want.find(U"{name}"), 6, U"Herrero");
  EXPECT_EQ(q.view.text, want);
  EXPECT_TRUE(sent.empty()) << "nothing before yes";
  // onClose may be unset, and either way no command may go out.
  if (q.onClose) q.onClose();
  EXPECT_TRUE(sent.empty()) << "closing sends nothing";
  ASSERT_TRUE(q.onYes);
  q.onYes();
  // The whole list is compared, so a second command sent by the same yes would fail too.
  EXPECT_EQ(sent, (std::vector<std::string>{"/npc_warp map_b1 20354 512 -40"}));
}

TEST(NpcWarp, RefusalsInTheChat) {
  r6m::ChatLog chat;
  r6m::WindowContext c;
  c.chat = &chat;
  // Any distinct value would do; the check on type below shows that the line takes it from the
  // context.
  c.chatInfoType = 5;
  // Code 0, the unlisted 9 and the negative -3 share the general refusal. Codes 6 and 7 put n into
  // their text, as seconds left and stones needed, while code 1 leaves its 7 out.
  const struct {
    int code, n;
    std::u32string want;
  } cases[] = {
      {0, 0, r6m::AppText(U"No puedes teletransportarte ahora.")},
      {9, 0, r6m::AppText(U"No puedes teletransportarte ahora.")},
      {-3, 0, r6m::AppText(U"No puedes teletransportarte ahora.")},
      {1, 7, r6m::AppText(U"No se encontró a ese personaje en su mapa.")},
      {6, 15, U"Podrás volver a teletransportarte en 15 segundos."},
      {7, 2, U"No tienes suficientes Piedras de teletransporte (necesitas 2)."},
  };
  for (const auto& k : cases) {
    r6app::TellNpcWarpFail(c, k.code, k.n);
    // One chat serves all the cases and keeps filling up, so the newest record is the one to read.
    ASSERT_FALSE(chat.records.empty());
    EXPECT_EQ(chat.records.back().text, k.want) << k.code;
    EXPECT_EQ(chat.records.back().colour, 0xFFC8C8u);
    EXPECT_EQ(chat.records.back().type, 5) << "an information line";
  }
}

}  // namespace finder_press_test
