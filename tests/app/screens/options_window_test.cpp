// The options window on a window context: every box's press (fields, chat
// line, page, the file written), pick-up groups, PvP and block switches; its
// kit and classic looks on the recording renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "app/files/asset_reader.h"
#include "app/files/settings.h"
#include "app/hud/typing_line.h"
#include "app/screens/options_window.h"
#include "app/screens/screens.h"
#include "base/local_file.h"
#include "net/world_records.h"
#include "tests/app/hud/window_rig.h"
#include "tests/app/screens/options_window_fixture.h"
#include "tests/support/run_process.h"
#include "ui/kit/text_codec.h"

namespace {

using r6m::Box;
using r6m::OptionsButtons;
using r6app::OptionsView;

using r6test::kOptionsKitPictures;

// The options window alone on a window context: its folder's record beside
// the rig's settings, tables and chat log; lines sent and requests kept.
class OptionsWindow : public r6test::WindowRig {
 protected:
  // The kit art of the options window when `kit`; the HUD for a 1280 x 720
  // screen at the desktop point given (0: a touch screen).
  void Enter(bool kit = true, float desktopPoint = 1) {
    // The desktop point is a global, so its value outlives a test. Each test of this fixture goes
    // through Enter before it draws or presses, which sets the value afresh; a new test that skips
    // Enter would run with whatever the test before it left behind.
    r6m::gDesktopPoint = desktopPoint;
    if (kit) {
      // One 8 x 8 picture serves under every kit name, because the tests look at boxes and texts
      // and not at pixels. Leaving the names out of the file table is what gives the classic look,
      // as the classic tests do with Enter(false).
      const r6test::Bytes png = r6test::SolidPng(8, 8);
      for (const char* name : kOptionsKitPictures) files[std::string(name) + ".png"] = png;
    }
    Create(720);
    // Level 30 with a guild meets both PvP conditions, so in EveryBox each of the four PvP buttons
    // sends its line. The PvP test overwrites both values for each of its cases.
    player.level = 30;
    player.guild = 7;
  }

  // The time argument has no name and is dropped. Callers hand over the box by its place on the
  // screen, so the record in screens.optionsButtons must hold boxes, numbered or drawn, before a
  // press can find its control.
  void PressOption(const Box& box, const r6net::Entity& who, double) {
    r6m::PressOption(screens, Context(), box, who);
  }

  std::string SettingsText() {
    std::string text;
    r6m::ReadSmallFile(settingsPath, text);
    return text;
  }

  // Drawing is also what fills screens.optionsButtons: the tests draw, then read the boxes from
  // the record. References taken into the record before a later Draw see the new boxes, since the
  // record stays where it is.
  void Draw(float w = 1280, float h = 720) {
    r6m::DrawOptions(hud, 2, shaders, w, h, settings.options, screens.optionsButtons);
  }


 public:
  // These two are public because the callbacks of PressCase are plain lambdas outside the class,
  // and because the tests reach the fixture through an OptionsWindow reference, which gives no
  // access to protected members.
  r6m::Screens screens;
  r6net::Entity player;
};


// The options as Python reads them back from "settings.txt".
const std::map<std::string, std::function<double(const OptionsView&)>>& SavedFields() {
  // The macro makes the map key from the member's own name, so a member must be spelled just like
  // its key in the settings file. Values of every type become double, a bool turning into 0 or 1,
  // which lets one comparison serve them all.
  static const std::map<std::string, std::function<double(const OptionsView&)>> fields = {
#define R6_FIELD(name) {#name, [](const OptionsView& o) { return double(o.name); }}
      R6_FIELD(sound), R6_FIELD(music), R6_FIELD(camera), R6_FIELD(fog), R6_FIELD(tiling),
      R6_FIELD(name_color), R6_FIELD(target_board), R6_FIELD(fog_on), R6_FIELD(view_chat),
      R6_FIELD(always_show_name), R6_FIELD(show_damage), R6_FIELD(sales_text),
      R6_FIELD(quest_letters), R6_FIELD(country_flag), R6_FIELD(mob_level),
      R6_FIELD(mob_aggressive), R6_FIELD(night), R6_FIELD(trees), R6_FIELD(clouds), R6_FIELD(snow),
      R6_FIELD(outline), R6_FIELD(affect_icons), R6_FIELD(pets), R6_FIELD(npc_names),
      R6_FIELD(effect_level), R6_FIELD(shop_range), R6_FIELD(fov), R6_FIELD(object_distance),
      R6_FIELD(drop_level), R6_FIELD(country), R6_FIELD(controls_inset), R6_FIELD(new_look),
      R6_FIELD(antialias), R6_FIELD(resolution), R6_FIELD(mobile_mark), R6_FIELD(new_graphics),
      R6_FIELD(shadows), R6_FIELD(shadow_quality), R6_FIELD(camera_return),
      R6_FIELD(camera_angle), R6_FIELD(camera_sens),
#undef R6_FIELD
  };
  return fields;
}

// Reads "key value" files in the order the settings file must keep, each
// value as a number; prints "file key value" lines.
constexpr const char* kReader = R"(
import sys
order = ("sound music camera fog tiling name_color target_board fog_on view_chat always_show_name "
         "show_damage sales_text inventory_fold inventory_fold_trade quest_letters country_flag "
         "mob_level mob_aggressive night trees clouds snow outline affect_icons pets npc_names "
         "effect_level shop_range fov object_distance drop_level country controls_inset new_look "
         "antialias resolution mobile_mark new_graphics shadows shadow_quality mouse_left "
         "mouse_right camera_return camera_angle camera_sens field_music track_dungeon track_boss "
         "bio_notify language auto_translate").split()
floats = {"sound", "music", "fov", "object_distance", "controls_inset", "camera_angle", "camera_sens"}
for n, path in enumerate(sys.argv[1:]):
    lines = open(path, "rb").read().decode("ascii").split("\n")
    assert lines[-1] == "", path
    pairs = [line.split(" ") for line in lines[:-1]]
    assert [p[0] for p in pairs] == order, path
    for key, value in pairs:
        if key == "field_music":
            continue
        if key in floats:
            assert len(value.split(".")[1]) == 3, (key, value)
            print(n, key, float(value))
        else:
            print(n, key, int(value))
)";

// One row of the press table. EveryBoxPressedOnce resets the options to their defaults with page 1
// open, runs before, throws away the lines sent so far, presses the box, then runs expect and
// compares the chat lines.
struct PressCase {
  int box;  // 1-based, record order
  // Needs to set just what differs from the default options on page 1. Where a press writes a
  // value, the row can first put in another one, so that the expected value has to come from the
  // press.
  std::function<void(OptionsWindow&)> before;
  std::function<void(const OptionsWindow&)> expect;
  // Empty is a check too: the press must then send no line at all.
  std::string sent;  // the one chat line sent, or none
};

// Builds the press table in record order, where box n has index n - 1 in the record. A box may
// have several rows, as box 11 has. A new control needs a row here, or the coverage count at the
// end of EveryBoxPressedOnce fails.
std::vector<PressCase> EveryBox() {
  using App = OptionsWindow;
  std::vector<PressCase> cases;
  auto none = [](App&) {};
  auto page = [](int p) { return [p](App& a) { a.settings.options.page = p; }; };
  // The callbacks are stored in the table and run after this function has returned, so they must
  // hold copies of loop values and member pointers, never references to locals.
  auto add = [&](int box, std::function<void(App&)> before, std::function<void(const App&)> expect,
                 std::string sent = {}) { cases.push_back({box, before, expect, sent}); };
  // Looks at the page and nothing else. For the sliders and box 22 the test loop still demands one
  // save and no chat line, but the slider's new value is not compared with an expected one.
  auto unchanged = [](const App& a) { EXPECT_EQ(a.settings.options.page, 1); };

  add(2, none, [](const App& a) { EXPECT_EQ(a.settings.options.page, 0); EXPECT_TRUE(a.screens.help_open); });
  // The item mall row opens the menu's catalogue entry, which the application owns.
  add(3, [](App& a) { a.requests.clear(); }, [](const App& a) {
    EXPECT_EQ(a.settings.options.page, 0);
    // Other requests may stand in the list, so the menu requests are picked out by name first.
    // Comparing the whole filtered list then also fails when the menu is asked for twice.
    std::vector<std::string> menus;
    for (const auto& r : a.requests) {
      if (r.name == "OpenMenuByKey") menus.push_back(r.argument);
    }
    EXPECT_EQ(menus, std::vector<std::string>{"itemshop_catalog"});
  });
  add(4, none, [](const App& a) { EXPECT_EQ(a.settings.options.page, 2); EXPECT_EQ(a.settings.options.tab, 0); });
  // The scroll starts at 5 to prove that the press resets it. Tab 4 is the first tab of page 3, as
  // tabs 0 to 3 belong to page 2.
  add(5, [](App& a) { a.settings.options.scroll = 5; }, [](const App& a) {
    EXPECT_EQ(a.settings.options.page, 3);
    EXPECT_EQ(a.settings.options.tab, 4);
    EXPECT_EQ(a.settings.options.scroll, 0);
  });
  add(6, none, [](const App& a) { EXPECT_EQ(a.settings.options.page, 0); EXPECT_TRUE(a.screens.leaving_to_select); },
      "/phase_select");
  add(7, none, [](const App& a) { EXPECT_EQ(a.settings.options.page, 0); EXPECT_TRUE(a.screens.logging_out); },
      "/logout");
  add(8, none, [](const App& a) { EXPECT_EQ(a.settings.options.page, 0); }, "/quit");
  add(9, none, [](const App& a) { EXPECT_EQ(a.settings.options.page, 0); });
  add(10, [](App& a) { a.requests.clear(); }, [](const App& a) {
    EXPECT_EQ(a.settings.options.page, 0);
    EXPECT_TRUE(std::any_of(a.requests.begin(), a.requests.end(), [](const r6m::WindowRequest& r) {
      return r.name == r6m::kRequestStartReport;
    })) << "the report window opens through the application";
  });
  // The same box leads to different places: from page 2 it closes the window, while from page 4 it
  // goes back to page 3.
  add(11, page(2), [](const App& a) { EXPECT_EQ(a.settings.options.page, 0); });
  add(11, page(4), [](const App& a) { EXPECT_EQ(a.settings.options.page, 3); });
  for (int slider : {12, 13, 87, 88, 89, 110, 111}) add(slider, none, unchanged);
  // The list that opens here is shared with the country choice of box 45; both flags must be false
  // for it to offer music.
  add(14, none, [](const App& a) {
    EXPECT_TRUE(a.screens.musicList.open);
    EXPECT_FALSE(a.screens.musicList.countries || a.screens.musicList.titles);
    EXPECT_EQ(a.settings.options.page, 1);
  });
  add(15, [](App& a) { a.settings.options.camera = 1; }, [](const App& a) { EXPECT_EQ(a.settings.options.camera, 0); });
  add(16, none, [](const App& a) { EXPECT_EQ(a.settings.options.camera, 1); });
  for (int i = 0; i < 3; ++i) {
    // fog_on starts as the opposite of what the press must give: false for the first box, true for
    // the other two. The fog value of 1 must survive all three.
    add(17 + i, [i](App& a) { a.settings.options.fog_on = i != 0 ? true : false; a.settings.options.fog = 1; },
        [i](const App& a) {
          EXPECT_EQ(a.settings.options.fog_on, i == 0);
          EXPECT_EQ(a.settings.options.fog, 1);  // only shown, never changed
        });
  }
  for (int i = 0; i < 2; ++i) {
    // Starting from 1 - i makes each press a real change: box 20 goes from 1 to 0 and box 21 from
    // 0 to 1. The renderer must stay at -1 either way.
    add(20 + i, [i](App& a) { a.settings.options.tiling = 1 - i; }, [i](const App& a) {
      EXPECT_EQ(a.settings.options.tiling, i);
      EXPECT_EQ(a.settings.options.renderer, -1);
    });
  }
  add(22, none, unchanged);  // one engine: nothing to apply
  add(23, [](App& a) { a.settings.options.name_color = 1; }, [](const App& a) { EXPECT_EQ(a.settings.options.name_color, 0); });
  add(24, none, [](const App& a) { EXPECT_EQ(a.settings.options.name_color, 1); });
  add(25, none, [](const App& a) { EXPECT_EQ(a.settings.options.target_board, 0); });
  add(26, [](App& a) { a.settings.options.target_board = 0; }, [](const App& a) { EXPECT_EQ(a.settings.options.target_board, 1); });
  // The numbers sent do not follow the order of the buttons: the third button, box 29, sends
  // "/pkmode 4" and the fourth, box 30, sends "/pkmode 2". The local pk_mode is expected to be 0
  // after each of them.
  const int modes[4] = {0, 1, 4, 2};
  for (int i = 0; i < 4; ++i) {
    add(27 + i, none, [](const App& a) { EXPECT_EQ(a.settings.options.pk_mode, 0); },
        "/pkmode " + std::to_string(modes[i]));
  }
  // A press sends the whole mask with one bit flipped, not the single switch. From 9 (bits 0 and 3
  // set) box 31 sends 8, box 32 sends 11 and box 34 sends 1, while the local mask stays 9.
  for (int b = 0; b < 6; ++b) {
    add(31 + b, [](App& a) { a.settings.options.block_mode = 9; },
        [](const App& a) { EXPECT_EQ(a.settings.options.block_mode, 9); },  // follows the server
        "/setblockmode " + std::to_string(9 ^ (1 << b)));
  }
  // The boolean pairs, by their first box.
  const std::pair<int, bool OptionsView::*> pairs[] = {
      {37, &OptionsView::view_chat},     {39, &OptionsView::always_show_name},
      {41, &OptionsView::show_damage},   {43, &OptionsView::sales_text},
      {48, &OptionsView::quest_letters}, {50, &OptionsView::country_flag},
      {52, &OptionsView::mob_level},     {54, &OptionsView::mob_aggressive},
      {56, &OptionsView::night},         {58, &OptionsView::trees},
      {60, &OptionsView::clouds},        {62, &OptionsView::snow},
      {64, &OptionsView::outline},       {66, &OptionsView::affect_icons},
      {68, &OptionsView::pets},          {70, &OptionsView::npc_names},
      {106, &OptionsView::mobile_mark},  {108, &OptionsView::camera_return},
  };
  for (const auto& [first, field] : pairs) {
    // The copy is needed because a name from a structured binding cannot be captured by a lambda
    // before C++20. The first box of a pair must turn the option on and the next one off, each
    // starting from the opposite state.
    const auto f = field;
    add(first, [f](App& a) { a.settings.options.*f = false; }, [f](const App& a) { EXPECT_TRUE(a.settings.options.*f); });
    add(first + 1, [f](App& a) { a.settings.options.*f = true; }, [f](const App& a) { EXPECT_FALSE(a.settings.options.*f); });
  }
  add(45, [](App& a) { a.settings.options.country = 0; }, [](const App& a) {
    EXPECT_TRUE(a.screens.musicList.open);
    EXPECT_TRUE(a.screens.musicList.countries);
    EXPECT_EQ(a.screens.musicList.selected, 0);
  });
  // The look is held twice, in the options and in the global gNewLook, and a press must change
  // both. Box 46 turns it off and box 47 on, the reverse of the pairs above, so these two boxes
  // have rows of their own.
  add(46, [](App& a) { a.settings.options.new_look = r6m::gNewLook = true; }, [](const App& a) {
    EXPECT_FALSE(a.settings.options.new_look);
    EXPECT_FALSE(r6m::gNewLook);
  });
  add(47, none, [](const App& a) { EXPECT_TRUE(a.settings.options.new_look); EXPECT_TRUE(r6m::gNewLook); });
  const std::pair<int, int OptionsView::*> levels[] = {
      {72, &OptionsView::effect_level}, {77, &OptionsView::shop_range}, {82, &OptionsView::drop_level}};
  for (const auto& [first, field] : levels) {
    // Five boxes per option, box first + i setting level i: 72 to 76, 77 to 81 and 82 to 86. The
    // start value 9 is none of the five levels, so a press that did nothing would fail even for
    // level 0.
    for (int i = 0; i < 5; ++i) {
      const auto f = field;
      add(first + i, [f](App& a) { a.settings.options.*f = 9; }, [f, i](const App& a) { EXPECT_EQ(a.settings.options.*f, i); });
    }
  }
  const struct {
    int first, count;
    int OptionsView::*field;
  } choices[] = {{90, 3, &OptionsView::antialias}, {93, 4, &OptionsView::resolution},
                 {99, 4, &OptionsView::shadows}, {103, 3, &OptionsView::shadow_quality}};
  for (const auto& c : choices) {
    for (int i = 0; i < c.count; ++i) {
      // The member pointer is copied out since choices is a local array and the lambdas are run
      // later. The start value 7 lies outside all four choices, for the same reason as the 9
      // above.
      const auto f = c.field;
      add(c.first + i, [f](App& a) { a.settings.options.*f = 7; }, [f, i](const App& a) { EXPECT_EQ(a.settings.options.*f, i); });
    }
  }
  // Off comes before on in this pair, so it cannot stand in the table of pairs, whose first box
  // turns its option on.
  add(97, none, [](const App& a) { EXPECT_FALSE(a.settings.options.new_graphics); });
  add(98, [](App& a) { a.settings.options.new_graphics = false; }, [](const App& a) { EXPECT_TRUE(a.settings.options.new_graphics); });
  // Bit 0 of pickup_mode is the main switch, and the bits above it belong to the kinds. Turning it
  // on makes 5 out of 4 and leaves bit 2, which is kind 1, as it was. The second number of the
  // line is the rarity mask.
  add(112, [](App& a) { a.settings.options.pickup_mode = 4; },
      [](const App& a) { EXPECT_EQ(a.settings.options.pickup_mode, 5); }, "/setpickupmode 5 0");
  add(113, [](App& a) { a.settings.options.pickup_mode = 5; },
      [](const App& a) { EXPECT_EQ(a.settings.options.pickup_mode, 4); }, "/setpickupmode 4 0");
  for (int k = 0; k < 18; ++k) {
    // Kind k owns bit k + 1, and a set bit leaves that kind on the ground. A press flips one bit
    // of the starting 2: kind 0 gives 0, kind 1 gives 6, kind 17 gives 262146.
    const int bits = (1 << (k + 1)) ^ 2;  // kind 0 starts left on the ground
    add(114 + k, [](App& a) { a.settings.options.pickup_mode = 2; },
        [bits](const App& a) { EXPECT_EQ(a.settings.options.pickup_mode, bits); },
        "/setpickupmode " + std::to_string(bits) + " 0");
  }
  for (int r = 0; r < 6; ++r) {
    // Rarity r owns bit r, without the shift by one that the kinds have. From 1, box 132 gives 0,
    // box 133 gives 3 and box 137 gives 33. The mode goes out beside it unchanged, here as 0.
    add(132 + r, [](App& a) { a.settings.options.pickup_rarities = 1; },
        [r](const App& a) { EXPECT_EQ(a.settings.options.pickup_rarities, 1 ^ (1 << r)); },
        "/setpickupmode 0 " + std::to_string(1 ^ (1 << r)));
  }
  for (int t = 0; t < 7; ++t) {
    add(138 + t, none, [t](const App& a) {
      EXPECT_EQ(a.settings.options.tab, t);
      // Pressing a tab also picks the page that holds it, so tabs 4 to 6 must move the window from
      // page 1 to page 3.
      EXPECT_EQ(a.settings.options.page, t <= 3 ? 2 : 3);
    });
  }
  // The channel list is the minimap's, which the application owns.
  add(145, [](App& a) { a.requests.clear(); }, [](const App& a) {
    EXPECT_EQ(a.settings.options.page, 0);
    const bool asked = std::any_of(a.requests.begin(), a.requests.end(),
                                   [](const auto& r) { return r.name == "OpenChannelList"; });
    EXPECT_TRUE(asked);
  });
  add(146, none, [](const App& a) { EXPECT_EQ(a.settings.options.page, 4); });
  for (int g = 0; g < 7; ++g) {
    // The kinds come from the same function the application offers, so the row follows a changed
    // grouping without an edit. Group 2 with kinds 3, 5, 6, 7 and 11 gives 16 + 64 + 128 + 256 +
    // 4096 = 4560. A group without kinds gives 0 and is still expected to send its line.
    const std::vector<int> kinds = r6m::PickupGroupKinds(g);
    int bits = 0;
    for (int kind : kinds) bits |= 1 << (kind + 1);
    add(147 + g, none, [bits](const App& a) { EXPECT_EQ(a.settings.options.pickup_mode, bits); },
        "/setpickupmode " + std::to_string(bits) + " 0");
  }
  for (int t = 0; t < 3; ++t) {
    // Both the category and the scroll start away from 0, since a position kept from the old tab
    // would mean nothing in the new one.
    add(154 + t, [](App& a) { a.settings.options.pc_category = 2; a.settings.options.scroll = 9; }, [t](const App& a) {
      EXPECT_EQ(a.settings.options.pc_tab, t);
      EXPECT_EQ(a.settings.options.pc_category, 0);
      EXPECT_EQ(a.settings.options.scroll, 0);
    });
  }
  for (int c = 0; c < 4; ++c) {
    add(157 + c, [](App& a) { a.settings.options.scroll = 9; }, [c](const App& a) {
      EXPECT_EQ(a.settings.options.pc_category, c);
      EXPECT_EQ(a.settings.options.scroll, 0);
    });
  }
  return cases;
}

// Presses every row of EveryBox and checks the fields, the chat line and the save count, then
// checks the written files twice: by loading and saving them again in C++, and by a separate
// reader in Python, which knows the key order and number format on its own account.
TEST_F(OptionsWindow, EveryBoxPressedOnce) {
  Enter();
  OptionsWindow& a = *this;
  const std::vector<PressCase> cases = EveryBox();
  // A set, because box 11 has two rows; its size then counts distinct boxes.
  std::set<int> covered;
  // This local list hides the fixture's table of the same name. Entry n belongs to entry n of
  // after, and the Python reader prints that same n before each value, which is how a printed line
  // finds its options again.
  std::vector<std::string> files;  // a copy of the file after each press
  std::vector<OptionsView> after;
  r6test::TempDir copies;
  for (const PressCase& c : cases) {
    SCOPED_TRACE("box " + std::to_string(c.box));
    covered.insert(c.box);
    a.settings.options = OptionsView{};
    a.settings.options.page = 1;
    a.screens.help_open = false;
    a.screens.leaving_to_select = a.screens.logging_out = false;
    a.screens.musicList = {};
    // The global is not part of the options, so resetting those leaves it alone; without this line
    // the look set by one row would carry over into the next.
    r6m::gNewLook = false;
    // Numbered boxes take the place of a draw. Each is 8 wide and starts 10 after the one before,
    // so they never overlap and a box's place tells which control is meant, even for controls that
    // no single page shows together.
    a.screens.optionsButtons = r6test::NumberedOptionBoxes();
    c.before(a);
    // Takes away lines sent earlier, so that the call after the press returns the lines of this
    // press alone.
    Sent();
    const uint32_t saves = a.screens.settingsSaves;
    PressOption(r6m::AllBoxes(a.screens.optionsButtons)[size_t(c.box - 1)], player, now);
    c.expect(a);
    const std::vector<std::string> sent = Sent();
    if (c.sent.empty()) {
      EXPECT_TRUE(sent.empty()) << sent.front();
    } else {
      EXPECT_EQ(sent, std::vector<std::string>{c.sent});
    }
    // Each press writes the file, and it reads back as the options are.
    EXPECT_EQ(a.screens.settingsSaves, saves + 1);
    r6app::Settings loaded;
    r6app::LoadSettings(a.settingsPath, loaded);
    // The file is loaded, saved under another name and compared as text, so a value that loading
    // lost or changed shows up as a difference when it is written again.
    EXPECT_EQ(SettingsText(), [&] {
      r6test::TempDir dir;
      r6app::SaveSettings(dir / "again", loaded);
      std::string text;
      r6m::ReadSmallFile(dir / "again", text);
      return text;
    }());
    // The settings file is written anew by every press, so its text is copied under a number for
    // the single Python run at the end. The list's size before the push is the index of the new
    // entry.
    const std::string copy = copies / ("settings" + std::to_string(files.size()) + ".txt");
    r6test::WriteWholeFile(copy, SettingsText());
    files.push_back(copy);
    after.push_back(a.settings.options);
  }
  // Leaves the global as the later tests expect it, whatever the last row did.
  r6m::gNewLook = false;
  // Every box but the window and the desktop scroll area is a control.
  EXPECT_EQ(covered.size(), OptionsButtons::kBoxCount - 2);
  EXPECT_EQ(covered.count(1), 0u);
  EXPECT_EQ(covered.count(161), 0u);

  // With -c Python puts "-c" itself in sys.argv[0], so the paths start at index 1, where the
  // script begins to read and to count them from 0.
  std::vector<std::string> argv = {"/usr/bin/python3", "-c", kReader};
  argv.insert(argv.end(), files.begin(), files.end());
  const r6test::ProcessResult python = r6test::RunProcess(argv);
  // A failed assert in the script ends it with a non-zero code, so a wrong key order or a float
  // without three decimals stops the test here, before the values are compared.
  ASSERT_EQ(python.exitCode, 0) << "the Python reader failed (is /usr/bin/python3 there?)";
  std::istringstream lines(python.out);
  size_t n = 0, compared = 0;
  std::string key;
  double value = 0;
  while (lines >> n >> key >> value) {
    const auto field = SavedFields().find(key);
    // The script prints more keys than SavedFields knows, such as track_boss and language; those
    // are checked for order and form but have no option to compare with.
    if (field == SavedFields().end()) continue;
    ASSERT_LT(n, after.size());
    // Floats are written with three decimals, so rounding may move a value by half of 0.001.
    EXPECT_NEAR(field->second(after[n]), value, 0.0005) << key << " after press " << n;
    ++compared;
  }
  // Guards against a loop that ended early: every file must have given all 41 known fields, or
  // values that were never compared would pass unseen.
  EXPECT_EQ(compared, files.size() * SavedFields().size());
}

TEST_F(OptionsWindow, PvpNeedsLevelFifteenAndGuildModeAGuild) {
  Enter();
  OptionsWindow& a = *this;
  a.tables.gameStrings.table["OPTION_PVPMODE_PROTECT"] = "Desde el nivel %d.";
  a.screens.optionsButtons = r6test::NumberedOptionBoxes();
  const OptionsButtons& b = a.screens.optionsButtons;
  struct Case {
    // A snapshot level of 0 makes the entity's level count; any other wins over it. So 0 and 14 is
    // refused as level 14, 14 and 40 is refused as well, and 15 and 1 is allowed.
    int snapshotLevel, entityLevel;
    uint32_t guild;
    // Index into the pvp boxes and not the mode sent: index 2 is the guild mode, which goes out as
    // 4, and index 3 goes out as 2.
    int button;
    std::string sent;
    std::u32string said;
  } cases[] = {
      {0, 14, 7, 1, "", U"Desde el nivel 15."},
      {14, 40, 7, 1, "", U"Desde el nivel 15."},     // the snapshot's level first
      {0, 15, 7, 1, "/pkmode 1", U""},
      {15, 1, 0, 3, "/pkmode 2", U""},
      {15, 1, 0, 2, "", U"OPTION_PVPMODE_CANNOT_SET_GUILD_MODE"},  // no such game string
      {15, 1, 3, 2, "/pkmode 4", U""},
      {0, 15, 0, 0, "/pkmode 0", U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent + " level " + std::to_string(c.entityLevel));
    a.snapshot.level = c.snapshotLevel;
    player.level = c.entityLevel;
    player.guild = c.guild;
    // A refusal must add exactly one chat line, with the time of the press, and an accepted press
    // none, so the count is taken before pressing.
    const size_t lines = a.chatLog.lines.size();
    Sent();
    PressOption(b.pvp[size_t(c.button)], player, now);
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), c.sent);
    if (c.said.empty()) {
      EXPECT_EQ(a.chatLog.lines.size(), lines);
    } else {
      ASSERT_EQ(a.chatLog.lines.size(), lines + 1);
      EXPECT_EQ(a.chatLog.lines.back().second.text, c.said);
      EXPECT_EQ(a.chatLog.lines.back().second.colour, 0xFFC8C8u);
      EXPECT_EQ(a.chatLog.lines.back().first, now);
    }
  }
}

TEST_F(OptionsWindow, PickupGroupsSetAllOrClearAll) {
  Enter();
  OptionsWindow& a = *this;
  a.screens.optionsButtons = r6test::NumberedOptionBoxes();
  const Box group2 = a.screens.optionsButtons.pickup_group[2];  // kinds 3, 5, 6, 7, 11
  // Each kind sits one bit above its number, so the five kinds use bits 4, 6, 7, 8 and 12,
  // together 4560.
  const int all = (1 << 4) | (1 << 6) | (1 << 7) | (1 << 8) | (1 << 12);
  OptionsView& o = a.settings.options;
  o.pickup_mode = 1;  // on, every kind picked up
  PressOption(group2, player, now);
  EXPECT_EQ(o.pickup_mode, 1 | all);
  PressOption(group2, player, now);
  EXPECT_EQ(o.pickup_mode, 1);
  // One kind already left is enough for the press to clear the group and not complete it: 1 + 64 +
  // 2 = 67 becomes 3. The bit of kind 0 and the main switch are outside the group and must stay.
  o.pickup_mode = 1 | (1 << 6) | 2;  // kind 5 already left, and kind 0 of another group
  PressOption(group2, player, now);
  EXPECT_EQ(o.pickup_mode, 1 | 2);
  Sent();
  PressOption(a.screens.optionsButtons.pickup_group[5], player, now);  // an empty group still sends
  EXPECT_EQ(o.pickup_mode, 3);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/setpickupmode 3 0"});
}

// --- the kit look, on the recording renderer ---

std::vector<std::u32string>* gTexts = nullptr;

class OptionsLook : public OptionsWindow {
 protected:
  // Records each text the window hands to translate and returns it unchanged. The lambda captures
  // nothing, so it reaches the list through gTexts, which must point at the running test's own
  // list; call this before the first Draw whose texts matter.
  void SpyTexts() {
    gTexts = &texts;
    hud.translate = [](const std::u32string& text) {
      gTexts->push_back(text);
      return text;
    };
  }
  // Matches a whole text, not a part of one. The list grows over several draws, so a test clears
  // it before it asks about the next one.
  bool Shown(const std::u32string& text) const {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  std::vector<std::u32string> texts;
};

TEST_F(OptionsLook, ClosedWindowLeavesEveryBoxZero) {
  Enter();
  // The record starts full of boxes, so the zeros checked below have to come from Draw clearing
  // it, and not from a record that was empty all along.
  screens.optionsButtons = r6test::NumberedOptionBoxes();
  settings.options.page = 0;
  Draw();
  for (const Box& box : r6m::AllBoxes(screens.optionsButtons)) {
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.w, 0);
    EXPECT_EQ(box.h, 0);
  }
  EXPECT_EQ(screens.optionsButtons.content_height, 0);
  EXPECT_TRUE(r6m::OptionButtons(screens).empty());
}

TEST_F(OptionsLook, MenuOnAPhoneSizedScreen) {
  Enter(true, 0);
  ASSERT_EQ(r6m::gDesktopPoint, 0);
  settings.options.page = 1;
  Draw(1280, 720);
  // The touch layout fits 402 units into the screen's height, so here s is about 1.791. The window
  // of 260 x 364 units becomes about 465.7 x 651.9 pixels, centred at x 407.2 and y 34.0.
  const float s = 720.0f / 402;
  const Box& w = screens.optionsButtons.window;
  EXPECT_FLOAT_EQ(w.w, 260 * s);
  EXPECT_FLOAT_EQ(w.h, 364 * s);
  EXPECT_FLOAT_EQ(w.x, (1280 - 260 * s) / 2);
  EXPECT_FLOAT_EQ(w.y, (720 - 364 * s) / 2);
  const OptionsButtons& b = screens.optionsButtons;
  // Eight rows of 228 x 36 units, 39 apart, the last the exit row.
  const Box* rows[8] = {&b.system_options, &b.game_options, &b.help, &b.report_problem,
                        &b.mall, &b.change_character, &b.logout, &b.exit};
  for (int k = 0; k < 8; ++k) {
    EXPECT_FLOAT_EQ(rows[k]->x, w.x + 16 * s);
    // Row k starts 44 + 39k units below the window's top: 44 for the first and 317 for the last,
    // which ends at 353 of 364. The small tolerance allows for float sums taken in another order.
    EXPECT_NEAR(rows[k]->y, w.y + (44 + 39 * k) * s, 1e-3);
    EXPECT_FLOAT_EQ(rows[k]->w, 228 * s);
  }
  EXPECT_FLOAT_EQ(b.cancel.x, w.x + (260 - 42) * s);
  EXPECT_EQ(b.close.w, 0);
  // Eight rows and the cancel box; the window itself is no button and close has no box on this
  // page.
  EXPECT_EQ(r6m::OptionButtons(screens).size(), 9u);
}

TEST_F(OptionsLook, TogglesOfferTheBoxThatChangesThem) {
  Enter();
  OptionsView& o = settings.options;
  o.page = 2;
  o.tab = 2;
  o.always_show_name = true;
  o.show_damage = false;
  o.snow = true;
  o.mobile_mark = false;
  Draw();
  const OptionsButtons& b = screens.optionsButtons;
  // Of each pair just the box that leads to the other state gets a size. The zero box cannot be
  // pressed, so a click on the toggle has one meaning at a time.
  EXPECT_GT(b.always_show_name_off.w, 0);  // on: a press turns it off
  EXPECT_EQ(b.always_show_name_on.w, 0);
  EXPECT_GT(b.show_damage_on.w, 0);
  EXPECT_EQ(b.show_damage_off.w, 0);
  EXPECT_GT(b.snow_off.w, 0);
  EXPECT_GT(b.mobile_mark_on.w, 0);
  EXPECT_LT(b.snow_off.x, b.mobile_mark_on.x);  // left and right columns
  // And pressing the offered box turns it off.
  PressOption(b.always_show_name_off, player, now);
  EXPECT_FALSE(o.always_show_name);
  Draw();
  EXPECT_GT(screens.optionsButtons.always_show_name_on.w, 0);
  // A tab of the other page shows the page's first tab.
  o.tab = 5;
  Draw();
  // The drawing falls back to a tab of the open page when the stored one belongs elsewhere, and
  // gives boxes to that page's tabs alone: 0 to 3 on page 2, 4 to 6 on page 3.
  EXPECT_GT(screens.optionsButtons.music.w, 0);  // tab 0's first row
  EXPECT_GT(screens.optionsButtons.tab[0].w, 0);
  EXPECT_EQ(screens.optionsButtons.tab[4].w, 0);
  o.page = 3;
  o.tab = 2;
  Draw();
  EXPECT_GT(screens.optionsButtons.name_normal.w, 0);  // tab 4
  EXPECT_EQ(screens.optionsButtons.tab[0].w, 0);
  EXPECT_GT(screens.optionsButtons.tab[6].w, 0);
}

TEST_F(OptionsLook, PickupKindsNeedThePremium) {
  Enter();
  SpyTexts();
  OptionsView& o = settings.options;
  o.page = 3;
  o.tab = 5;
  Draw();
  const OptionsButtons& b = screens.optionsButtons;
  // Without the premium the kinds and the main switch get no size, so no press can reach them; the
  // texts below explain why.
  for (const Box& kind : b.pickup_kind) EXPECT_EQ(kind.w, 0);
  EXPECT_EQ(b.pickup_on.w, 0);
  EXPECT_EQ(b.pickup_off.w, 0);
  EXPECT_TRUE(Shown(U"Premium no activado"));
  EXPECT_TRUE(Shown(U"Necesitas el Auto Recoger Premium para usar esta opción."));
  EXPECT_TRUE(Shown(U"AUTOMATIC_PCIK_UP_BELT"));

  texts.clear();
  o.premium_pickup = true;
  o.premium_left = U"3d 2h";
  // On, with kind 2 left on the ground, as bit 3 belongs to kind 2.
  o.pickup_mode = 1 | (1 << 3);
  Draw();
  for (const Box& kind : screens.optionsButtons.pickup_kind) EXPECT_GT(kind.w, 0);
  EXPECT_GT(screens.optionsButtons.pickup_off.w, 0);  // on: the box turns it off
  EXPECT_TRUE(Shown(U"Premium 3d 2h"));
  EXPECT_TRUE(Shown(U"Lo marcado se recoge; lo demás se deja en el suelo."));
  // Kind i in five columns, 86 apart, rows 31 apart.
  const Box& k0 = screens.optionsButtons.pickup_kind[0];
  // Index 6 is column 1 of row 1, so one step right and one step down from kind 0 checks both
  // spacings at once.
  const Box& k6 = screens.optionsButtons.pickup_kind[6];
  EXPECT_FLOAT_EQ(k6.x - k0.x, 86);
  EXPECT_FLOAT_EQ(k6.y - k0.y, 31);
}

TEST_F(OptionsLook, SliderTexts) {
  Enter();
  SpyTexts();
  OptionsView& o = settings.options;
  o.page = 2;
  o.tab = 0;
  // The stored values run from 0 to 1 and each slider has a text of its own: 0.5 shows as 50 for
  // music, as 30° for the camera angle and as 1.6x for its sensitivity.
  o.music = 0.5f;
  o.sound = 0.0f;
  o.camera_angle = 0.5f;
  o.camera_sens = 0.5f;
  o.controls_inset = 1.0f;
  Draw();
  EXPECT_TRUE(Shown(U"50"));
  EXPECT_TRUE(Shown(U"0"));
  EXPECT_TRUE(Shown(U"30°"));
  EXPECT_TRUE(Shown(U"1.6x"));
  EXPECT_TRUE(Shown(U"100"));
  texts.clear();
  o.tab = 1;
  o.fov = 0.5f;
  Draw();
  EXPECT_TRUE(Shown(U"65°"));
  EXPECT_TRUE(Shown(U"OPTION_TILING_CPU"));  // one engine: the tiling choice
  EXPECT_FALSE(Shown(U"Vulkan"));
  texts.clear();
  // Far beyond the end of the slider. The text must stop at 100°, not go on growing from the 65°
  // that 0.5 shows.
  o.fov = 3;
  Draw();
  EXPECT_TRUE(Shown(U"100°"));
  // The slider's box: 200 units wide at 220.
  const Box& fov = screens.optionsButtons.fov;
  EXPECT_FLOAT_EQ(fov.x - screens.optionsButtons.window.x, 220);
  EXPECT_FLOAT_EQ(fov.w, 200);
}

}  // namespace

namespace {

// Classic sprites of the options window: "<name> <file> x0 y0 x1 y1 w h" lines.
void AddClassicButtons(std::map<std::string, r6test::Bytes>& files, bool mallSprite) {
  // Every sprite cuts the same 8 x 8 picture and differs just in the size at the end of its line,
  // for example "public/small_button_01 classic/plain.png 0 0 8 8 43 21". The tests call this
  // before Enter, so the table is filled when Create runs.
  const r6test::Bytes png = r6test::SolidPng(8, 8);
  files["ui/classic/plain.png"] = png;
  std::string sheet;
  auto sprite = [&](const std::string& name, int w, int h) {
    sheet += name + " classic/plain.png 0 0 8 8 " + std::to_string(w) + " " + std::to_string(h) + "\n";
  };
  for (const char* state : {"_01", "_03"}) {
    sprite(std::string("public/xlarge_button") + state, 180, 25);
    sprite(std::string("public/middle_button") + state, 61, 21);
    sprite(std::string("public/small_button") + state, 43, 21);
  }
  // Left out on purpose by the touch screen test, which checks that the mall row then has no box.
  if (mallSprite) sprite("public/xlarge_button_02", 180, 25);
  sprite("game/windows/sliderbar", 100, 9);
  sprite("public/close_button_01", 16, 16);
  files["ui/pc/sprites.txt"] = r6test::Text(sheet);
}

TEST_F(OptionsLook, ClassicWindowsSizedByTheirLabels) {
  AddClassicButtons(files, true);
  Enter(false);
  OptionsWindow& a = *this;
  // Proves that the kit pictures are absent; with them the test would measure the wrong look.
  ASSERT_EQ(hud.Icon("ui/hud/sys_row").texture, 0xFFFF);
  OptionsView& o = a.settings.options;
  const float c = hud.uiScale;
  o.page = 1;
  Draw();
  const OptionsButtons& b = a.screens.optionsButtons;
  // The position is rounded to whole pixels, the size is not. 37 units are taken off the height
  // before centring, which lifts the window: at a scale of 1 it would stand at x 540 and y 198,
  // from 197.5.
  const float x1 = std::round((1280 - 200 * c) / 2), y1 = std::round((720 - 37 * c - 288 * c) / 2);
  EXPECT_FLOAT_EQ(b.window.x, x1);
  EXPECT_FLOAT_EQ(b.window.y, y1);
  EXPECT_FLOAT_EQ(b.window.h, 288 * c);
  EXPECT_FLOAT_EQ(b.help.x, x1 + 10 * c);
  EXPECT_FLOAT_EQ(b.help.y, y1 + 17 * c);
  EXPECT_FLOAT_EQ(b.cancel.y, y1 + 247 * c);
  EXPECT_GT(b.mall.w, 0);
  EXPECT_EQ(r6m::OptionButtons(screens).size(), 8u);

  // Page 2 widens by the widest of its labels (the keys themselves here).
  o.page = 2;
  Draw();
  float widest = 0;
  for (const char* key : {"OPTION_SOUND", "OPTION_MUSIC", "OPTION_CAMERA_DISTANCE", "OPTION_FOG", "OPTION_TILING"}) {
    widest = std::max(widest, hud.Width(hud.clientFont, r6m::DecodeUtf8(key)));
  }
  // The label column is 110 units wide and needs 38 more than its text. A widest label of 100
  // units would give e = 28 and a window of 333; short labels give 0, never a narrower window.
  const float e = std::max(0.0f, std::ceil(widest / c + 38 - 110));
  // If the labels fitted, e would be 0 and the checks below would say nothing about widening.
  ASSERT_GT(e, 0);
  EXPECT_FLOAT_EQ(b.window.w, (305 + e) * c);
  EXPECT_FLOAT_EQ(b.sound.x, b.window.x + (110 + e) * c);
  EXPECT_FLOAT_EQ(b.music.y, b.window.y + 75 * c);
  EXPECT_FLOAT_EQ(b.engine_b.x, b.window.x + (160 + e) * c);
  EXPECT_GT(b.apply_engine.w, 0);
  EXPECT_GT(b.close.w, 0);
  EXPECT_EQ(b.cancel.w, 0);  // no box of another page stays

  // Page 3: four PvP buttons 45 apart, six block switches in two rows.
  o.page = 3;
  Draw();
  for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(b.pvp[size_t(i)].x - b.pvp[0].x, 45 * i * c);
  EXPECT_FLOAT_EQ(b.block[3].y - b.block[0].y, 25 * c);
  // Three switches to a row: index 2 is two columns of 65 units to the right, and index 3 begins
  // the second row.
  EXPECT_FLOAT_EQ(b.block[2].x - b.block[0].x, 130 * c);
  EXPECT_GT(b.sales_text_off.w, 0);
  // The drawing may change scale and font on its way, but whatever the HUD draws next relies on
  // finding both as they were.
  EXPECT_EQ(hud.uiScale, c);
  EXPECT_EQ(hud.clientFont, 11);
}

TEST_F(OptionsLook, ClassicOnATouchScreenScalesTheOptionPages) {
  AddClassicButtons(files, false);
  Enter(false, 0);
  OptionsWindow& a = *this;
  OptionsView& o = a.settings.options;
  const float c = hud.uiScale;
  o.page = 1;
  Draw();
  EXPECT_FLOAT_EQ(a.screens.optionsButtons.window.w, 200 * c);
  EXPECT_EQ(a.screens.optionsButtons.mall.w, 0);  // without its sprite the mall row has no box
  o.page = 3;
  Draw();
  // The option pages are a quarter larger on a touch screen, while the menu checked above keeps
  // the plain scale.
  EXPECT_FLOAT_EQ(a.screens.optionsButtons.window.h, 283 * c * 1.25f);
  EXPECT_EQ(hud.uiScale, c);  // restored
  EXPECT_EQ(hud.clientFont, 11);
}

}  // namespace

namespace {

// The press list in its order of precedence, told by each box's place in the
// record (box 0 the window): the menu and the sliders, the tabs, the pairs,
// then the choices; a box not drawn leaves it and the rest move up.
TEST(OptionButtonsList, PointsIntoTheRecordInPressOrder) {
  // Indexes into the record count from 0, so each is one less than the box number used in
  // EveryBox: 1 is box 2, the help row.
  std::vector<size_t> expected = {1,  9,  2,  3,  4,  5,   6,   7,   8,   10,  11,  12,
                                  13, 21, 86, 87, 44, 45,  46,  88,  109, 110, 144, 145};
  const auto range = [&](size_t from, size_t to) {
    // Both ends are included.
    for (size_t i = from; i <= to; ++i) expected.push_back(i);
  };
  range(146, 152);  // the pick-up groups
  range(137, 143);  // the kit tabs
  range(153, 159);  // the desktop tabs and categories
  for (size_t i : {107, 108, 14, 15, 19, 20, 22, 23, 24, 25}) expected.push_back(i);
  range(36, 43);   // chat, names, damage, sales texts
  range(47, 62);   // letters to snow
  range(105, 106);  // the mobile mark
  range(63, 70);   // outline to NPC names
  range(111, 112);  // pick-up on and off
  range(71, 80);   // effect level, shop range
  range(89, 91);   // antialiasing
  range(96, 104);  // graphics, shadows, shadow quality
  range(92, 95);   // resolution
  range(81, 85);   // drop level
  range(113, 136);  // pick-up kinds and rarities
  range(16, 18);   // fog
  range(26, 35);   // PvP and blocks
  // Checks the hand-written list itself before it is used: 24 single entries and the groups after
  // them must come to 159.
  ASSERT_EQ(expected.size(), r6m::OptionsButtons::kBoxCount - 2) << "all but window and scroll";

  r6m::Screens screens;
  screens.optionsButtons = r6test::NumberedOptionBoxes();
  // Views the record as a plain run of boxes, the same layout NumberedOptionBoxes copies into.
  // Subtracting this start from a listed pointer gives its index, which works only because the
  // list points into the record and not at copies.
  const auto* record = reinterpret_cast<const r6m::Box*>(&screens.optionsButtons);
  std::vector<size_t> got;
  for (const r6m::Box* box : r6m::OptionButtons(screens)) got.push_back(size_t(box - record));
  EXPECT_EQ(got, expected);

  // Undrawn boxes leave; the others keep their order and their addresses.
  screens.optionsButtons.help = {};
  // The second PvP box has index 27, since the first has 26; help has index 1. Those two must
  // vanish from the list and nothing else may move past its neighbour.
  screens.optionsButtons.pvp[1] = {};
  expected.erase(std::remove(expected.begin(), expected.end(), size_t(1)), expected.end());
  expected.erase(std::remove(expected.begin(), expected.end(), size_t(27)), expected.end());
  got.clear();
  for (const r6m::Box* box : r6m::OptionButtons(screens)) got.push_back(size_t(box - record));
  EXPECT_EQ(got, expected);
}

}  // namespace
