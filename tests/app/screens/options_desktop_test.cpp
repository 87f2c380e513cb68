// The options window's desktop look on test-written layouts, on the
// recording renderer: page choice and placement, the layouts' boxes in the
// buttons record (one table of element names and fields), the game options'
// scrolled content and scroll bar, the pick-up pages with and without the
// premium pick-up, toggles and their presses into "settings.txt".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/files/settings.h"
#include "app/screens/options_window.h"
#include "app/screens/screens.h"
#include "base/local_file.h"
#include "gfx/recording.h"
#include "net/world_records.h"
#include "tests/app/hud/window_rig.h"
#include "tests/app/screens/options_desktop_art.h"
#include "tests/ui/kit/recorded_quads.h"

namespace {

using r6m::Box;
using r6m::OptionsButtons;
using r6app::OptionsView;
using r6test::BoxNear;
using r6test::LayoutButton;
using r6test::LayoutOf;

// Checks what DrawOptions draws and records, and what PressOption and WheelOptions then do with
// it. A test edits files and settings.options and draws through Draw, or through Game for page 3.
// One frame yields three results to check: the quads returned, the boxes in screens.optionsButtons
// and the strings in texts. Presses take their box from that record, so a frame has to be drawn
// before them. Expected positions are written in layout units and multiplied by kS.
constexpr float kS = 1.5f;  // the HUD scale of these tests
// The screen size is in pixels, not layout units: at scale 1.5 it is about 1067 x 600 units.
constexpr float kW = 1600, kH = 900;

// Lets the translate hook, which captures nothing, reach the vector of the running test. SetUp
// points it at the fixture's own member, so it is valid just as long as that fixture lives.
std::vector<std::u32string>* gDesktopTexts = nullptr;

// The fixture keeps one button record and one text list, which successive draws overwrite. A test
// that needs values from an earlier frame has to copy them first.
class OptionsDesktop : public r6test::WindowRig {
 protected:
  // A desktop screen with the window's art and its three layouts.
  void SetUp() override {
    WindowRig::SetUp();
    r6m::gDesktopPoint = 1;
    r6test::AddOptionsArt(files);
    // Both elements here are at least 20 units high and lie inside the 318-unit root; tests that
    // need other buttons replace the file through Layout.
    files["ui/pc/layouts/systemdialog.txt"] =
        LayoutOf(318, LayoutButton("help_button", 10, 20) + LayoutButton("cancel_button", 10, 280));
    files["ui/pc/layouts/systemoptiondialog.txt"] =
        LayoutOf(565, LayoutButton("camera_short", 135, 140) +
                          LayoutButton("camera_long", 185, 140));
    // The root alone will do, because the tabs and categories of page 3 get their places from code
    // and its content comes from the game_option_<tab>_<category> layouts.
    files["ui/pc/layouts/gameoptiondialog.txt"] = LayoutOf(401, "");
    Create(720);
    hud.uiScale = kS;
    gDesktopTexts = &texts;
    // The hook notes each text it is asked for and hands it back unchanged, so a string key such
    // as AUTOMATIC_PCIK_UP_BELT appears on screen as itself and tests can look for the key.
    hud.translate = [](const std::u32string& text) {
      gDesktopTexts->push_back(text);
      return text;
    };
  }
  void Layout(const std::string& name, float height, const std::string& lines) {
    files["ui/pc/layouts/" + name + ".txt"] = LayoutOf(height, lines);
    // Drops the copy kept under this name; without this a layout used by an earlier draw could
    // still be the one shown after the file has changed.
    hud.layouts.erase(name);
  }
  // Draws one frame; the quads it drew.
  std::vector<r6test::Quad> Draw(float w = kW, float h = kH) {
    // Emptied before drawing so that Shown speaks for the latest frame, not for texts left by an
    // earlier one.
    texts.clear();
    // The same call emits the quads and refills the button record, so boxes and pictures checked
    // afterwards belong to one frame.
    r6m::DrawOptions(hud, 2, shaders, w, h, settings.options, screens.optionsButtons);
    return r6test::QuadsOf(EndFrame(), hud, shaders);
  }
  bool Shown(const std::u32string& text) const {
    // Compares whole strings, so a longer text that merely contains the one sought does not count.
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // Page 3 on a tab and category, scrolled.
  std::vector<r6test::Quad> Game(int tab, int category, float scroll = 0) {
    // The values are stored as given, even out of range, so that the clamping under test happens
    // in the drawing code and not here.
    settings.options.page = 3;
    settings.options.pc_tab = tab;
    settings.options.pc_category = category;
    settings.options.scroll = scroll;
    return Draw();
  }
  // Returned by value: it keeps the area of the last frame even after another draw refills the
  // record.
  Box Content() const { return screens.optionsButtons.scroll_area; }

  // Carried from draw to press: Draw fills its optionsButtons, and PressOption and WheelOptions
  // receive the same object.
  r6m::Screens screens;
  r6net::Entity player;
  std::vector<std::u32string> texts;
};

// The pictures drawn with their boxes, by picture file.
std::vector<Box> BoxesOf(const std::vector<r6test::Quad>& quads, const std::string& picture) {
  std::vector<Box> out;
  for (const r6test::Quad& q : r6test::QuadsWith(quads, picture)) out.push_back(q.box);
  return out;
}

bool DrawnAt(const std::vector<r6test::Quad>& quads, const std::string& picture, const Box& box) {
  // Many elements share a picture, layout/default.png above all, so one match among its boxes is
  // enough and other places do not make it fail.
  for (const Box& b : BoxesOf(quads, picture)) {
    if (BoxNear(b, box)) return true;
  }
  return false;
}

// The pick-up page's kinds ("pick_up_<kind>") and rarities ("rarity_<rarity>"),
// in the order of the buttons record.
constexpr const char* kKinds[18] = {
    "weapons", "armors",    "shield", "ring",     "helmets", "bracelets", "necklace", "earrings",
    "costume", "petnmount", "sash",   "talisman", "books",   "stones",    "quol",     "chests",
    "foots",   "belt"};
// The index is also the bit in pickup_rarities: 0b100 stands for "rare". The spellings are part of
// the layout element names, so correcting one here would make its button go unfound.
constexpr const char* kRarities[6] = {"normal", "uncommun", "rare", "epic", "relic", "legendary"};

// The kinds' buttons in rows of six from (10, 40).
std::string KindButtons() {
  std::string lines;
  for (int k = 0; k < 18; ++k) {
    // Integer division picks the row before the conversion to float. For k = 7 the column is 1 and
    // the row 1, giving (55, 65). Steps of 45 and 25 leave 5 units between the 40 x 20 buttons, so
    // no two boxes coincide.
    lines += LayoutButton("pick_up_" + std::string(kKinds[k]), 10 + 45 * float(k % 6),
                          40 + 25 * float(k / 6));
  }
  return lines;
}

TEST_F(OptionsDesktop, PageChoiceAndTheLayoutsThatMakeTheLook) {
  struct Case {
    int page;
    float w, h;  // design units of the window drawn; 0: nothing
  };
  // Page 0 must record an empty window, and the numbers outside the known pages, -1 and 9, must
  // land on the 330 x 565 window of page 2.
  const Case cases[] = {{0, 0, 0},     {1, 200, 318}, {2, 330, 565}, {3, 494, 401},
                        {4, 360, 290}, {5, 330, 565}, {-1, 330, 565}, {9, 330, 565}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    settings.options.page = c.page;
    Draw();
    const Box& window = screens.optionsButtons.window;
    EXPECT_FLOAT_EQ(window.w, c.w * kS);
    EXPECT_FLOAT_EQ(window.h, c.h * kS);
  }
  // Without any one of the three layouts, or on a touch screen, page 1 is
  // the classic menu (200 x 288) with its system options button.
  settings.options.page = 1;
  // Three passes take away one layout; the last keeps the files and clears the desktop flag
  // instead. Either way the classic menu has to appear.
  for (const char* missing : {"systemdialog", "gameoptiondialog", "systemoptiondialog", ""}) {
    SCOPED_TRACE(missing);
    const std::string path = "ui/pc/layouts/" + std::string(missing) + ".txt";
    const r6test::Bytes kept = files[path];
    if (*missing) {
      // The file and the parsed copies both have to go, since the loop above has already drawn
      // with these layouts.
      files.erase(path);
      hud.layouts.clear();
    } else {
      r6m::gDesktopPoint = 0;
    }
    Draw();
    // The height tells the two looks apart: 288 units are 432 pixels, while the desktop menu would
    // be 318 units or 477 pixels.
    EXPECT_FLOAT_EQ(screens.optionsButtons.window.h, 288 * kS);
    EXPECT_GT(screens.optionsButtons.system_options.w, 0);
    // Put back before the next pass, so that each pass lacks a single thing and a failure points
    // at that one.
    files[path] = kept;
    hud.layouts.clear();
    r6m::gDesktopPoint = 1;
  }
  // Shows that the desktop menu returns once everything is restored, so the classic results above
  // came from what was taken away.
  Draw();
  EXPECT_FLOAT_EQ(screens.optionsButtons.window.h, 318 * kS);
}

TEST_F(OptionsDesktop, WindowPlacement) {
  struct Case {
    int page;
    float savedX, savedY, screenW, screenH;
    float left, top;
  };
  // In pixels these are 300 x 477 for page 1 and 741 x 601.5 for page 3.
  const float w1 = 200 * kS, h1 = 318 * kS, w3 = 494 * kS, h3 = 401 * kS;
  // Centring page 1 gives left (1600 - 300) / 2 = 650 and top (900 - 55.5 - 477) / 2 = 183.75,
  // rounded to 184. The strip counts for centring alone: a saved place may reach the bottom of the
  // screen, so 5000 is pulled back to 1300 and 423.
  const Case cases[] = {
      // Centred in the height above the 37-unit strip.
      {1, -1, -1, kW, kH, std::round((kW - w1) / 2), std::round((kH - 37 * kS - h1) / 2)},
      {3, -1, -1, kW, kH, std::round((kW - w3) / 2), std::round((kH - 37 * kS - h3) / 2)},
      {1, 40, 60, kW, kH, 40, 60},
      // Beyond the screen: pulled back so the window fits.
      {1, 5000, 5000, kW, kH, kW - w1, kH - h1},
      // Narrower than the window: left edge 0.
      {3, -1, -1, 600, kH, 0, std::round((kH - 37 * kS - h3) / 2)},
      {3, 300, -1, 600, 500, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << " " << c.savedX << " " << c.screenW);
    OptionsView& o = settings.options;
    o.page = c.page;
    // A coordinate of -1 means that no place is saved and the window is centred. Resetting all
    // pages keeps the previous row's place out of this one.
    std::fill(std::begin(o.window_x), std::end(o.window_x), -1.0f);
    std::fill(std::begin(o.window_y), std::end(o.window_y), -1.0f);
    o.window_x[c.page] = c.savedX;
    o.window_y[c.page] = c.savedY;
    // The screen size varies by row, because the clamp depends on how much of the window fits: a
    // 741-pixel window on a 600-pixel screen starts at 0.
    Draw(c.screenW, c.screenH);
    EXPECT_FLOAT_EQ(screens.optionsButtons.window.x, c.left);
    EXPECT_FLOAT_EQ(screens.optionsButtons.window.y, c.top);
  }
  // Each page keeps its own place.
  settings.options.window_x[1] = 40;
  // Page 1 holds a saved 40 while page 2 has none, so page 2 must be centred: (1600 - 495) / 2 =
  // 552.5, rounded to 553. Using the place of page 1 would give 40.
  settings.options.window_x[2] = -1;
  settings.options.page = 2;
  Draw();
  EXPECT_FLOAT_EQ(screens.optionsButtons.window.x, std::round((kW - 330 * kS) / 2));
}

// Every layout element the window takes a box from, and the field it fills.
struct Named {
  // Tab and category matter on page 3 alone; rows for pages 1 and 2 carry zeros.
  int page, tab, category;
  const char* layout;
  const char* element;
  // Returns a reference into the record it is given, so the result is good until that record is
  // refilled or destroyed.
  std::function<const Box&(const OptionsButtons&)> field;
  // Left empty where the default view already gives the element a box; the test checks for that
  // before calling it.
  std::function<void(OptionsView&)> state;  // for the elements that need one
};

// The return type is spelled out on purpose. Without it the lambda would return a copy, and the
// std::function, which promises a reference, would hand back one to a dead temporary.
#define R6_BOX(member) [](const OptionsButtons& b) -> const Box& { return b.member; }
std::vector<Named> NamedBoxes() {
  // Without the premium the pick-up buttons are drawn but record no box, so their rows would find
  // an empty field.
  const auto premium = [](OptionsView& o) { o.premium_pickup = true; };
  // Builds a state that sets one flag. The member pointer and value are captured by copy, because
  // the returned function is called long after this one has ended.
  const auto on = [](bool OptionsView::*f, bool v) {
    return [f, v](OptionsView& o) { o.*f = v; };
  };
  // On page 3 the layout name repeats the row's tab and category. Some fields occur twice, such as
  // camera_short, which both page 2 and the game options fill. Toggle elements such as vsble0 have
  // two rows instead, since the current value decides whether the "on" or the "off" field receives
  // the box.
  std::vector<Named> rows = {
      {1, 0, 0, "systemdialog", "help_button", R6_BOX(help), {}},
      {1, 0, 0, "systemdialog", "mall_button", R6_BOX(mall), {}},
      {1, 0, 0, "systemdialog", "change_channel_button", R6_BOX(change_channel), {}},
      {1, 0, 0, "systemdialog", "game_option_button", R6_BOX(game_options), {}},
      {1, 0, 0, "systemdialog", "change_button", R6_BOX(change_character), {}},
      {1, 0, 0, "systemdialog", "logout_button", R6_BOX(logout), {}},
      {1, 0, 0, "systemdialog", "exit_button", R6_BOX(exit), {}},
      {1, 0, 0, "systemdialog", "cancel_button", R6_BOX(cancel), {}},
      {2, 0, 0, "systemoptiondialog", "bgm_button", R6_BOX(change_music), {}},
      {2, 0, 0, "systemoptiondialog", "camera_short", R6_BOX(camera_short), {}},
      {2, 0, 0, "systemoptiondialog", "camera_long", R6_BOX(camera_long), {}},
      {2, 0, 0, "systemoptiondialog", "fog_level0", R6_BOX(fog_dense), {}},
      {2, 0, 0, "systemoptiondialog", "fog_level1", R6_BOX(fog_middle), {}},
      {2, 0, 0, "systemoptiondialog", "tiling_cpu", R6_BOX(engine_a), {}},
      {2, 0, 0, "systemoptiondialog", "tiling_gpu", R6_BOX(engine_b), {}},
      {2, 0, 0, "systemoptiondialog", "tiling_apply", R6_BOX(apply_engine), {}},
      {3, 0, 0, "game_option_0_0", "pvp_peace", R6_BOX(pvp[0]), {}},
      {3, 0, 0, "game_option_0_0", "pvp_revenge", R6_BOX(pvp[1]), {}},
      {3, 0, 0, "game_option_0_0", "pvp_guild", R6_BOX(pvp[2]), {}},
      {3, 0, 0, "game_option_0_0", "pvp_free", R6_BOX(pvp[3]), {}},
      {3, 0, 0, "game_option_0_0", "block_exchange_button", R6_BOX(block[0]), {}},
      {3, 0, 0, "game_option_0_0", "block_party_button", R6_BOX(block[1]), {}},
      {3, 0, 0, "game_option_0_0", "block_guild_button", R6_BOX(block[2]), {}},
      {3, 0, 0, "game_option_0_0", "block_whisper_button", R6_BOX(block[3]), {}},
      {3, 0, 0, "game_option_0_0", "block_friend_button", R6_BOX(block[4]), {}},
      {3, 0, 0, "game_option_0_0", "block_party_request_button", R6_BOX(block[5]), {}},
      {3, 0, 0, "game_option_0_0", "show_letter", R6_BOX(quest_letters_on), {}},
      {3, 0, 0, "game_option_0_0", "hide_letter", R6_BOX(quest_letters_off), {}},
      {3, 0, 0, "game_option_0_0", "view_chat_on_button", R6_BOX(view_chat_on), {}},
      {3, 0, 0, "game_option_0_0", "view_chat_off_button", R6_BOX(view_chat_off), {}},
      {3, 0, 0, "game_option_0_0", "country_flag_on", R6_BOX(country_flag_on), {}},
      {3, 0, 0, "game_option_0_0", "country_flag_off", R6_BOX(country_flag_off), {}},
      {3, 0, 0, "game_option_0_0", "name_color_normal", R6_BOX(name_normal), {}},
      {3, 0, 0, "game_option_0_0", "name_color_empire", R6_BOX(name_empire), {}},
      {3, 0, 0, "game_option_0_0", "target_board_no_view", R6_BOX(board_hide), {}},
      {3, 0, 0, "game_option_0_0", "target_board_view", R6_BOX(board_show), {}},
      {3, 0, 0, "game_option_0_0", "show_mob_level_button", R6_BOX(mob_level_on),
       on(&OptionsView::mob_level, false)},
      {3, 0, 0, "game_option_0_0", "show_mob_level_button", R6_BOX(mob_level_off),
       on(&OptionsView::mob_level, true)},
      {3, 0, 0, "game_option_0_0", "show_mob_AI_flag_button", R6_BOX(mob_aggressive_on),
       on(&OptionsView::mob_aggressive, false)},
      {3, 0, 0, "game_option_0_0", "show_mob_AI_flag_button", R6_BOX(mob_aggressive_off),
       on(&OptionsView::mob_aggressive, true)},
      {3, 0, 1, "game_option_0_1", "pick_up_button_activate", R6_BOX(pickup_on), premium},
      {3, 0, 1, "game_option_0_1", "pick_up_button_deactivate", R6_BOX(pickup_off), premium},
      {3, 1, 0, "game_option_1_0", "show_damage_on_button", R6_BOX(show_damage_on), {}},
      {3, 1, 0, "game_option_1_0", "show_damage_off_button", R6_BOX(show_damage_off), {}},
      {3, 1, 0, "game_option_1_0", "camera_short", R6_BOX(camera_short), {}},
      {3, 1, 0, "game_option_1_0", "camera_long", R6_BOX(camera_long), {}},
      {3, 1, 0, "game_option_1_0", "fog_level0", R6_BOX(fog_dense), {}},
      {3, 1, 0, "game_option_1_0", "fog_level1", R6_BOX(fog_middle), {}},
      {3, 1, 0, "game_option_1_0", "nightmode_on", R6_BOX(night_on), {}},
      {3, 1, 0, "game_option_1_0", "nightmode_off", R6_BOX(night_off), {}},
      {3, 1, 1, "game_option_1_1", "salestext_on_button", R6_BOX(sales_text_on), {}},
      {3, 1, 1, "game_option_1_1", "salestext_off_button", R6_BOX(sales_text_off), {}},
      {3, 1, 1, "game_option_1_1", "vsble0", R6_BOX(trees_on), on(&OptionsView::trees, false)},
      {3, 1, 1, "game_option_1_1", "vsble0", R6_BOX(trees_off), on(&OptionsView::trees, true)},
      {3, 1, 1, "game_option_1_1", "vsble1", R6_BOX(clouds_on), on(&OptionsView::clouds, false)},
      {3, 1, 1, "game_option_1_1", "vsble1", R6_BOX(clouds_off), on(&OptionsView::clouds, true)},
      {3, 1, 1, "game_option_1_1", "show_snow_button", R6_BOX(snow_on), {}},
      {3, 1, 1, "game_option_1_1", "hide_snow_button", R6_BOX(snow_off), {}},
      {3, 1, 2, "game_option_1_2", "always_show_name_on_button", R6_BOX(always_show_name_on), {}},
      {3, 1, 2, "game_option_1_2", "always_show_name_off_button", R6_BOX(always_show_name_off),
       {}},
      {3, 1, 2, "game_option_1_2", "outline_on_button", R6_BOX(outline_on), {}},
      {3, 1, 2, "game_option_1_2", "outline_off_button", R6_BOX(outline_off), {}},
      {3, 1, 2, "game_option_1_2", "show_affect_icons", R6_BOX(affect_icons_on), {}},
      {3, 1, 2, "game_option_1_2", "hide_affect_icons", R6_BOX(affect_icons_off), {}},
      {3, 1, 2, "game_option_1_2", "pet_on", R6_BOX(pets_on), {}},
      {3, 1, 2, "game_option_1_2", "pet_off", R6_BOX(pets_off), {}},
      {3, 2, 0, "game_option_2_0", "bgm_button", R6_BOX(change_music), {}},
  };
  // The rows keep bare character pointers into these strings, so they must outlive this function;
  // hence static.
  static std::vector<std::string> names;
  // A further call rebuilds the names, which ends the life of the pointers in rows returned
  // before. Use one result at a time.
  names.clear();
  // Growing the vector would move its strings, and the pointers of short ones would dangle. The
  // loops add 18 + 6 + 10 = 34 names, so 64 is enough; raise it if more than 30 are added.
  names.reserve(64);
  for (size_t k = 0; k < 18; ++k) {
    names.push_back("pick_up_" + std::string(kKinds[k]));
    // The index is captured by value, as the loop variable is gone by the time the row is used.
    rows.push_back({3, 0, 1, "game_option_0_1", names.back().c_str(),
                    [k](const OptionsButtons& b) -> const Box& { return b.pickup_kind[k]; },
                    premium});
  }
  for (size_t k = 0; k < 6; ++k) {
    names.push_back("rarity_" + std::string(kRarities[k]));
    rows.push_back({3, 0, 1, "game_option_0_1", names.back().c_str(),
                    [k](const OptionsButtons& b) -> const Box& { return b.pickup_rarity[k]; },
                    premium});
  }
  // Five effect levels and five shop ranges, named from 0 to 4 with the same index as their array
  // fields.
  for (size_t m = 0; m < 5; ++m) {
    names.push_back("effect_level" + std::to_string(m));
    rows.push_back({3, 1, 2, "game_option_1_2", names.back().c_str(),
                    [m](const OptionsButtons& b) -> const Box& { return b.effect_level[m]; }, {}});
    names.push_back("bazaar" + std::to_string(m));
    rows.push_back({3, 1, 2, "game_option_1_2", names.back().c_str(),
                    [m](const OptionsButtons& b) -> const Box& { return b.shop_range[m]; }, {}});
  }
  // The moved-up elements of the performance page keep their names.
  rows.push_back({3, 1, 2, "game_option_1_2", "npcName_on", R6_BOX(npc_names_on), {}});
  rows.push_back({3, 1, 2, "game_option_1_2", "npcName_off", R6_BOX(npc_names_off), {}});
  return rows;
}
#undef R6_BOX

TEST_F(OptionsDesktop, EveryNamedElementFillsItsField) {
  for (const Named& row : NamedBoxes()) {
    SCOPED_TRACE(std::string(row.layout) + " " + row.element);
    // Starts from the defaults, so the premium or a flag set by one row cannot carry over into the
    // next.
    settings.options = OptionsView();
    if (row.state) row.state(settings.options);
    // The element alone, where nothing else is drawn.
    Layout(row.layout, row.page == 3 ? 300 : 565, LayoutButton(row.element, 61, 133));
    OptionsView& o = settings.options;
    o.page = row.page;
    o.pc_tab = row.tab;
    o.pc_category = row.category;
    Draw();
    const OptionsButtons& b = screens.optionsButtons;
    // Pages 1 and 2 place elements from the window's corner, page 3 from the corner of its
    // scrolled content, which is at scroll 0 here.
    float x = b.window.x, y = b.window.y;
    if (row.page == 3) {
      x = Content().x;
      y = Content().y;
    }
    // The two npcName buttons are drawn 65 units above their layout position, so y = 133 is
    // expected at 68, which is 102 pixels below the content's top.
    const bool moved = std::string(row.element).starts_with("npcName");
    const Box expected{x + 61 * kS, y + (133 - (moved ? 65 : 0)) * kS, 40 * kS, 20 * kS};
    EXPECT_TRUE(BoxNear(row.field(b), expected));
    // No other field took it.
    int holders = 0;
    // The element stands alone at an unusual spot, so its box should occur once in the whole
    // record. A count of 2 means that a second field was filled from the same element.
    for (const Box& box : r6m::AllBoxes(b)) holders += r6m::SameBox(box, row.field(b)) ? 1 : 0;
    EXPECT_EQ(holders, 1);
  }
}

TEST_F(OptionsDesktop, GameGeneralScrollsOverItsOwnRowsAndClipsWholeBands) {
  // The only layout element ends at 50, so the page height must come from the rows drawn in code:
  // the lowest ends at 685, and 8 more make 693.
  Layout("game_option_0_0", 400, LayoutButton("pvp_peace", 20, 30));
  // With 0 no country is chosen and the row reads "Según idioma".
  settings.options.country = 0;
  struct Case {
    float scroll;
    bool title, country, button, look;  // bands 540, 565, 590, 630/660
  };
  // The content area shows 324 units: band b is inside when
  // b.top - scroll >= 0 and b.bottom - scroll <= 324.
  const Case cases[] = {
      {0, false, false, false, false},
      {238, false, false, false, false},  // the title ends 325 units down
      {239, true, false, false, false},   // 563 - 239 = 324: the title fits
      {290, true, true, false, false},    // the button's band is one unit out
      {291, true, true, true, false},     // 615 - 291 = 324
      {361, true, true, true, true},      // 685 - 361 = 324
      {5000, true, true, true, true},     // clamped to the end, 693 - 324
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scroll);
    // The rows sit one unit either side of a limit. At scroll 238 the title ends at 563 - 238 =
    // 325, one past the 324 in view, and is left out whole instead of being cut.
    const auto quads = Game(0, 0, c.scroll);
    const OptionsButtons& b = screens.optionsButtons;
    EXPECT_FLOAT_EQ(b.content_height, 693);
    // Mirrors the limit of the scroll: 693 - 324 = 369, so the 5000 row is compared as if it had
    // been scrolled by 369.
    const float sc = std::min(c.scroll, 369.0f);
    // The pixel position of content unit 0, which lies above the area once scrolled; the bands
    // below are measured from it.
    const float cx = Content().x, top = Content().y - sc * kS;
    EXPECT_EQ(DrawnAt(quads, "opt/game/gameoption/option_title.png",
                      Box{cx, top + 540 * kS, 180 * kS, 23 * kS}),
              c.title);
    EXPECT_EQ(Shown(U"Según idioma"), c.country);
    const Box button{cx + 17 * kS, top + 590 * kS, 153 * kS, 25 * kS};
    if (c.button) {
      EXPECT_TRUE(BoxNear(b.country, button));
    } else {
      // A button out of view leaves an empty box, so it cannot be pressed where it is not seen.
      EXPECT_EQ(b.country.w, 0);
    }
    EXPECT_EQ(b.look_classic.w > 0, c.look);
    EXPECT_EQ(b.look_new.w > 0, c.look);
    if (c.look) {
      EXPECT_TRUE(BoxNear(b.look_new, Box{cx + 97 * kS, top + 660 * kS, 76 * kS, 25 * kS}));
    }
  }
  // A chosen country shows its name.
  settings.options.country = 3;
  // The row shows the name held in the view, with no lookup from the number 3 in sight of this
  // test. Scroll 300 keeps the band at 565 inside the area.
  settings.options.country_name = U"Portugal";
  Game(0, 0, 300);
  EXPECT_TRUE(Shown(U"Portugal"));
  EXPECT_FALSE(Shown(U"Según idioma"));
  // A missing layout still has the 693 units of its own rows.
  files.erase("ui/pc/layouts/game_option_0_0.txt");
  // Removing the file is not enough, because the frames above have already used this layout.
  hud.layouts.erase("game_option_0_0");
  Game(0, 0);
  EXPECT_FLOAT_EQ(screens.optionsButtons.content_height, 693);
  // With the layout gone its elements record nothing, while the height from the code's own rows
  // remains.
  EXPECT_EQ(screens.optionsButtons.pvp[0].w, 0);
}

TEST_F(OptionsDesktop, ContentHeightAndScrollBar) {
  struct Case {
    int tab, category;
    std::string lines;
    float height;
  };
  // Traced by row: 620 + 20 + 8 = 648; a 4-unit element counts as 20 and gives the same 648; 100 +
  // 50 + 8 = 158. The last two follow the same sum with 400 and 50.
  const Case cases[] = {
      // The lowest bottom, at least 20 high, plus 8; the root does not count.
      {1, 0, LayoutButton("a", 0, 620, 40, 20), 648},
      {1, 0, LayoutButton("a", 0, 620, 40, 4) + LayoutButton("b", 0, 10, 40, 100), 648},
      {1, 1, LayoutButton("a", 0, 100, 40, 50), 158},
      {2, 0, "", 0},      // the root alone
      {1, 3, "", 515},    // advanced: drawn in code
      {7, 0, LayoutButton("a", 0, 400), 428},  // any other tab is sound
      {-4, 1, LayoutButton("a", 0, 50), 78},   // a negative tab is the game tab
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tab << " " << c.category);
    // Repeats the clamp expected of the window, so that the layout is written under the name it
    // will ask for: tab 7 uses game_option_2_0 and tab -4 game_option_0_1.
    const int t = std::clamp(c.tab, 0, 2);
    // The root is 900 high in these layouts, so counting it by mistake would exceed each height
    // listed.
    Layout("game_option_" + std::to_string(t) + "_" + std::to_string(c.category), 900, c.lines);
    const auto quads = Game(c.tab, c.category, 0);
    EXPECT_FLOAT_EQ(screens.optionsButtons.content_height, c.height);
    // The bar appears just when the content is higher than the 324 units in view.
    EXPECT_EQ(BoxesOf(quads, "ui/gameoption/scrollbar/scroll_mid").size(),
              c.height > 324 ? 1u : 0u);
  }
  // Hc 648 scrolled by 1000: the scroll is 324, the thumb 159.5 units high at
  // the bottom of the bar.
  Layout("game_option_1_0", 900, LayoutButton("a", 0, 620, 40, 20));
  // The scroll is cut to 648 - 324 = 324. Half the content is visible, so the thumb takes half of
  // the 319-unit bar, 159.5, and at the end it starts 159.5 down.
  const auto quads = Game(1, 0, 1000);
  const Box area = Content();
  const float x = area.x + 291 * kS, ty = area.y + 159.5f * kS;
  const std::string bar = "ui/gameoption/scrollbar/";
  EXPECT_TRUE(DrawnAt(quads, bar + "scroll_top", Box{x, area.y, 9 * kS, 2 * kS}));
  EXPECT_TRUE(DrawnAt(quads, bar + "scroll_mid", Box{x, area.y + 2 * kS, 9 * kS, 315 * kS}));
  EXPECT_TRUE(DrawnAt(quads, bar + "scrollbar_top", Box{x, ty, 9 * kS, 7 * kS}));
  EXPECT_TRUE(
      DrawnAt(quads, bar + "scrollbar_scale", Box{x, ty + 7 * kS, 9 * kS, 146.5f * kS}));
  // The 7-unit grip is centred on the thumb: 159.5 / 2 - 3.5 = 76.25 units below its top.
  EXPECT_TRUE(DrawnAt(quads, bar + "scrollbar_mid",
                      Box{x, ty + (159.5f / 2 - 3.5f) * kS, 9 * kS, 7 * kS}));
  // The cap is 6 units high and starts at 313, so the thumb ends exactly at the bar's 319. The
  // middle piece above is what remains: 159.5 - 7 - 6 = 146.5.
  EXPECT_TRUE(DrawnAt(quads, bar + "scrollbar_bottom",
                      Box{x, area.y + 313 * kS, 9 * kS, 6 * kS}));
  // The element 620 units down shows at the top of the area.
  EXPECT_TRUE(DrawnAt(quads, "layout/default.png", Box{area.x, area.y + 296 * kS, 40 * kS,
                                                       20 * kS}));
  // The scroll bar, at 291 with a width of 9, lies inside the right edge of this 300-unit area.
  EXPECT_TRUE(BoxNear(area, Box{screens.optionsButtons.window.x + 179 * kS,
                                screens.optionsButtons.window.y + 68 * kS, 300 * kS, 324 * kS}));
}

// The wheel over the content scrolls 32 units a notch within the content; a
// turn that is no finite number moves nothing, a huge one goes to an end.
TEST_F(OptionsDesktop, TheWheelScrollsThePageWithinItsContent) {
  const float inf = std::numeric_limits<float>::infinity();
  Layout("game_option_1_0", 900, LayoutButton("a", 0, 620, 40, 20));
  // Drawing comes first so that the record holds the height of this page when the wheel is turned.
  Game(1, 0, 100);  // 648 high: 324 to scroll
  r6app::OptionsView& o = settings.options;
  // A turn away from the content is refused and leaves the scroll at 100; the first turn below
  // relies on that.
  EXPECT_FALSE(r6m::WheelOptions(screens, o, false, -1)) << "off the content";
  // The turns build on one another: 100 + 32 = 132, then 132 - 64 = 68. The last starts from the
  // lower end, 324 - 32 = 292. A negative delta scrolls down.
  const struct {
    float delta, scroll;
  } turns[] = {
      {-1, 132},   {2, 68},         {std::numeric_limits<float>::quiet_NaN(), 68},
      {inf, 68},   {-inf, 68},      {1e30f, 0},
      {-1e30f, 324}, {1, 292},
  };
  for (const auto& t : turns) {
    // The turn is accepted even when nothing moves, since the pointer is over the content.
    EXPECT_TRUE(r6m::WheelOptions(screens, o, true, t.delta)) << t.delta;
    EXPECT_FLOAT_EQ(o.scroll, t.scroll) << t.delta;
  }
}

TEST_F(OptionsDesktop, TabsAndCategories) {
  struct Case {
    int tab, category;
    size_t categories;
    int currentTab, currentCategory;
  };
  // The tabs have 2, 4 and 1 categories. Both numbers are clamped, the category to the chosen tab:
  // category 9 on tab 0 becomes 1, and category 2 on tab 5, taken as tab 2, becomes 0.
  const Case cases[] = {{0, 0, 2, 0, 0}, {0, 9, 2, 0, 1}, {1, 3, 4, 1, 3},
                        {2, 0, 1, 2, 0}, {-3, -3, 2, 0, 0}, {5, 2, 1, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tab << " " << c.category);
    const auto quads = Game(c.tab, c.category);
    const OptionsButtons& b = screens.optionsButtons;
    const float left = b.window.x, top = b.window.y;
    // The tabs are not evenly spaced: they cover 21 to 143, 146 to 266 and 270 to 392 units, so a
    // common step would miss the middle or the last one.
    const float tabX[3] = {21, 146, 270}, tabW[3] = {122, 120, 122};
    const char* tabPictures[3] = {"first_title", "middle_title", "end_title"};
    for (size_t j = 0; j < 3; ++j) {
      const Box box{left + tabX[j] * kS, top + 40 * kS, tabW[j] * kS, 24 * kS};
      EXPECT_TRUE(BoxNear(b.pc_tab[j], box));
      // The suffix _2 marks the current tab and _0 the others, so checking all three also proves
      // that just one is lit.
      const std::string picture = std::string("ui/gameoption/") + tabPictures[j] +
                                  (int(j) == c.currentTab ? "_2" : "_0");
      EXPECT_TRUE(DrawnAt(quads, picture, box)) << picture;
    }
    for (size_t k = 0; k < 4; ++k) {
      if (k >= c.categories) {
        // Slots beyond the tab's categories must be empty. The one-category row directly after the
        // four-category one also shows that boxes of the earlier frame are cleared.
        EXPECT_EQ(b.pc_category[k].w, 0);
        continue;
      }
      // Categories stack 30 units apart; the fourth, k = 3, starts at 75 + 90 = 165.
      const Box box{left + 15 * kS, top + (75 + 30 * float(k)) * kS, 153 * kS, 25 * kS};
      EXPECT_TRUE(BoxNear(b.pc_category[k], box));
      EXPECT_TRUE(DrawnAt(quads, int(k) == c.currentCategory ? "ui/gameoption/category_2"
                                                             : "ui/gameoption/category_0",
                          box));
    }
  }
  // A tab press chooses the tab's first category from the top.
  settings.options.pc_category = 1;
  settings.options.scroll = 50;
  // Starts from a category and a scroll other than zero, as otherwise the resets checked below
  // would prove nothing.
  Game(0, 1, 50);
  // The button is identified by its box, so the one passed must come from the frame just drawn.
  r6m::PressOption(screens, Context(), screens.optionsButtons.pc_tab[1], player);
  EXPECT_EQ(settings.options.pc_tab, 1);
  EXPECT_EQ(settings.options.pc_category, 0);
  EXPECT_EQ(settings.options.scroll, 0);
}

TEST_F(OptionsDesktop, PickupFlagsShowWhatIsPickedUp) {
  std::string lines = LayoutButton("pick_up_button_activate", 10, 10) +
                      LayoutButton("pick_up_button_deactivate", 60, 10) + KindButtons();
  lines += LayoutButton("rarity_normal", 10, 120) + LayoutButton("rarity_rare", 60, 120);
  Layout("game_option_0_1", 300, lines);
  OptionsView& o = settings.options;
  // Needed for the boxes: without the premium they are empty and the picture checks below would
  // have no place to look.
  o.premium_pickup = true;
  // Bit 0 is the on/off switch and bit k + 1 belongs to kind k. A set kind bit means left out, so
  // 0b110 leaves out kinds 0 and 1 and, with bit 0 clear, shows the "off" button pressed.
  o.pickup_mode = 0b110;
  // The same inverted sense, but without a switch bit: bit 2 leaves out rarity 2, which is drawn
  // unpressed.
  o.pickup_rarities = 0b100;
  const auto quads = Game(0, 1);
  const OptionsButtons& b = screens.optionsButtons;
  // Both helpers search the one captured frame, so pressed and unpressed looks are judged
  // together.
  auto down = [&](const Box& box) { return DrawnAt(quads, "layout/down.png", box); };
  auto up = [&](const Box& box) { return DrawnAt(quads, "layout/default.png", box); };
  EXPECT_TRUE(down(b.pickup_off));
  EXPECT_TRUE(up(b.pickup_on));
  EXPECT_TRUE(up(b.pickup_kind[0]));
  EXPECT_TRUE(up(b.pickup_kind[1]));
  // Kinds 2 to 17 have clear bits, so they are picked up and drawn pressed.
  for (size_t k = 2; k < 18; ++k) EXPECT_TRUE(down(b.pickup_kind[k])) << k;
  EXPECT_TRUE(down(b.pickup_rarity[0]));
  EXPECT_TRUE(up(b.pickup_rarity[2]));
  EXPECT_EQ(b.pickup_rarity[1].w, 0);  // not in the layout
}

TEST_F(OptionsDesktop, PremiumGatesThePickupControls) {
  std::string lines = LayoutButton("pick_up_button_activate", 10, 10) +
                      LayoutButton("pick_up_button_deactivate", 60, 10) +
                      "1\tpickup_premimum_image\timage\t200 10 30 30\n" +
                      "1\tpickup_premium_text_1\ttext\t10 200 200 20\n" + KindButtons();
  // The six rarities share one spot; they still give six quads and six boxes, which is all that
  // the counts below need.
  for (const char* r : kRarities) lines += LayoutButton("rarity_" + std::string(r), 10, 130);
  Layout("game_option_0_1", 300, lines);
  OptionsView& o = settings.options;
  o.premium_left = U"2d 5h";
  for (const bool premium : {false, true}) {
    SCOPED_TRACE(premium);
    o.premium_pickup = premium;
    // Page 3, Recoger: the layout is drawn, but pressable only with the premium.
    const auto quads = Game(0, 1);
    const OptionsButtons& b = screens.optionsButtons;
    // Gathers what the premium controls: 2 switches, 18 kinds and 6 rarities, 26 boxes in total.
    std::vector<Box> gated = {b.pickup_on, b.pickup_off};
    gated.insert(gated.end(), b.pickup_kind.begin(), b.pickup_kind.end());
    gated.insert(gated.end(), b.pickup_rarity.begin(), b.pickup_rarity.end());
    ASSERT_EQ(gated.size(), 26u);
    for (const Box& box : gated) EXPECT_EQ(box.w > 0, premium);
    // Counts both pictures because a button's flag decides which one it uses; the sum shows that
    // the buttons are drawn with or without the premium.
    EXPECT_GE(BoxesOf(quads, "layout/default.png").size() +
                  BoxesOf(quads, "layout/down.png").size(),
              26u);
    EXPECT_EQ(BoxesOf(quads, "ui/gameoption/pickup/activated").size(), premium ? 1u : 0u);
    // Closing, changing tab and changing category must stay possible without the premium, or the
    // player would be stuck on this page.
    EXPECT_GT(b.close.w, 0);
    EXPECT_GT(b.pc_tab[0].w, 0);
    EXPECT_GT(b.pc_category[1].w, 0);

    // Page 4: 18 kind buttons, greyed under a veil without the premium.
    o.page = 4;
    texts.clear();
    // Called directly instead of through Draw, since the raw frame is needed to count draws by
    // shader program; that is also why the texts are cleared by hand.
    r6m::DrawOptions(hud, 2, shaders, kW, kH, o, screens.optionsButtons);
    const r6gfx::rec::Frame& frame = EndFrame();
    size_t veils = 0;
    for (const r6gfx::rec::Draw& d : frame.draws) {
      // The veil is recognised by its shader program, not by a picture. Without the premium there
      // must be at least one such draw, with it none.
      veils += d.program.idx == shaders.shapesProgram.idx ? 1 : 0;
    }
    const auto page4 = r6test::QuadsOf(frame, hud, shaders);
    const Box& w = screens.optionsButtons.window;
    // The two pictures are the unpressed and pressed looks, so their sum is 18 whatever the flags
    // say.
    EXPECT_EQ(BoxesOf(page4, "opt/public/middle_button_01.png").size() +
                  BoxesOf(page4, "opt/public/middle_button_03.png").size(),
              18u);
    for (size_t j = 0; j < 18; ++j) {
      const Box& kind = screens.optionsButtons.pickup_kind[j];
      if (!premium) {
        EXPECT_EQ(kind.w, 0);
        continue;
      }
      // This page has five kinds to a row, unlike the six of KindButtons. For j = 7 the column is
      // 2 and the row 1, which gives (155, 65) from the window's corner.
      EXPECT_TRUE(BoxNear(kind, Box{w.x + (25 + 65 * float(j % 5)) * kS,
                                    w.y + (40 + 25 * float(j / 5)) * kS, 60 * kS, 20 * kS}));
    }
    EXPECT_EQ(veils > 0, !premium);
    EXPECT_EQ(Shown(U"Necesitas el Auto Recoger Premium para usar esta opción."), !premium);
    EXPECT_EQ(Shown(U"Premium 2d 5h"), premium);
    EXPECT_TRUE(Shown(U"Lo marcado se recoge; lo demás se deja en el suelo."));
    EXPECT_TRUE(Shown(U"AUTOMATIC_PCIK_UP_BELT"));
    o.page = 3;
  }
}

TEST_F(OptionsDesktop, TogglesStoreTheirBoxByValueAndPressIntoTheSettingsFile) {
  Layout("game_option_1_1", 300,
         LayoutButton("vsble0", 20, 20) + LayoutButton("vsble1", 80, 20) +
             LayoutButton("show_snow_button", 20, 60) + LayoutButton("hide_snow_button", 80, 60));
  OptionsView& o = settings.options;
  struct Case {
    bool trees;
    bool pressedDown;  // drawn pressed while trees are off
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.trees);
    o.trees = c.trees;
    const auto quads = Game(1, 1);
    const OptionsButtons& b = screens.optionsButtons;
    // The filled field names what a press will do, not the present state: with trees on, the
    // button is recorded as trees_off.
    const Box& stored = c.trees ? b.trees_off : b.trees_on;
    const Box& other = c.trees ? b.trees_on : b.trees_off;
    EXPECT_GT(stored.w, 0);
    // The opposite field stays empty, so one button cannot answer to two actions.
    EXPECT_EQ(other.w, 0);
    EXPECT_EQ(DrawnAt(quads, "layout/down.png", stored), c.pressedDown);
    // A press flips it, and the file says so.
    r6m::PressOption(screens, Context(), stored, player);
    // Compared with the row's own value, because the press has already changed the one in the
    // view.
    EXPECT_EQ(o.trees, !c.trees);
    std::string text;
    // Read straight after the press, so saving must not wait for the window to close.
    ASSERT_TRUE(r6m::ReadSmallFile(settingsPath, text));
    // The line breaks on both sides make this a match of the whole line; a longer key ending in
    // "trees" or a value such as 10 would not pass.
    EXPECT_NE(text.find(std::string("\ntrees ") + (c.trees ? "0" : "1") + "\n"),
              std::string::npos)
        << text;
  }
  // The snow pair: the pressed look follows the value.
  o.snow = true;
  // Snow has a button for each value, unlike the single toggles above, so both are on screen at
  // once and exactly the one for the current value is pressed.
  const auto quads = Game(1, 1);
  EXPECT_TRUE(DrawnAt(quads, "layout/down.png", screens.optionsButtons.snow_on));
  EXPECT_TRUE(DrawnAt(quads, "layout/default.png", screens.optionsButtons.snow_off));
}

TEST_F(OptionsDesktop, ShadowHintFollowsThePointerWithin45Units) {
  OptionsView& o = settings.options;
  o.mobile_mark = true;
  // No layout is written for this category, as its rows are drawn in code.
  Game(1, 3);
  // A copy, because the loop below redraws and refills the record while still measuring from these
  // boxes.
  const OptionsButtons b = screens.optionsButtons;
  EXPECT_FLOAT_EQ(b.content_height, 515);
  // Radio rows 65 apart; "Sombra del objetivo" is the third, choices 50 apart.
  const Box area = Content();
  // The third row starts at 2 x 65 = 130, and its radio buttons lie 33 units below that, at 163.
  EXPECT_TRUE(BoxNear(b.shadows[0], Box{area.x + 17 * kS, area.y + (130 + 33) * kS, 18 * kS,
                                        18 * kS}));
  EXPECT_FLOAT_EQ(b.shadows[1].x - b.shadows[0].x, 50 * kS);
  struct Case {
    float dx, dy;
    const char32_t* hint;
  };
  // Offsets count from the first choice, and choice i starts at 50 i. The hint reaches 45 units
  // right and 18 down from there: 150 + 44 is still on the fourth choice, but 18.1 down is
  // outside, as is -0.1 to the left.
  const Case cases[] = {{0, 0, U"Sin sombra"},         {44.9f, 5, U"Sin sombra"},
                        {-0.1f, 5, nullptr},          {50 + 10, 5, U"Sombra de fondo"},
                        {150 + 44, 17.9f, U"Sombra para todos los objetivos"},
                        {150 + 10, 18.1f, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
    // Pointer positions are in pixels, so the unit offsets are scaled before they are added.
    hud.pointerX = b.shadows[0].x + c.dx * kS;
    hud.pointerY = b.shadows[0].y + c.dy * kS;
    Game(1, 3);
    const char32_t* hints[4] = {U"Sin sombra", U"Sombra de fondo",
                                U"Sombra de fondo y sombra de jugador",
                                U"Sombra para todos los objetivos"};
    for (const char32_t* hint : hints) {
      // Checks all four hints, so a wrong one shown beside the right one also fails. The null test
      // comes first, as a string cannot be built from a null pointer.
      EXPECT_EQ(Shown(hint), c.hint && std::u32string(c.hint) == hint);
    }
  }
  // Scrolled to the end (191 units): the first row is out of sight and
  // records no box; the mobile mark and the camera slider come in.
  hud.pointerX = hud.pointerY = -1;
  // The scroll is cut to 515 - 324 = 191. The pointer has been moved off the window so that no
  // hint takes part in this frame.
  const auto quads = Game(1, 3, 500);
  const OptionsButtons& e = screens.optionsButtons;
  EXPECT_EQ(e.graphics_classic.w, 0);
  EXPECT_EQ(e.graphics_new.w, 0);
  // The area found before the loop still holds, since neither the page nor the screen size has
  // changed.
  const float top = area.y - 191 * kS;
  EXPECT_TRUE(BoxNear(e.mobile_mark_on, Box{area.x + 17 * kS, top + 423 * kS, 18 * kS, 18 * kS}));
  // A true mark selects the first choice, "Sí".
  EXPECT_TRUE(DrawnAt(quads, "opt/game/gameoption/radio_selected.png", e.mobile_mark_on));
  // The second choice must be unselected, so that a row with both buttons lit does not pass.
  EXPECT_TRUE(DrawnAt(quads, "opt/game/gameoption/radio_unselected.png", e.mobile_mark_off));
  EXPECT_GT(e.camera_sens.w, 0);
  // The slider starts at 495 - 191 = 304 units, close to the lower edge of the 324 in view.
  EXPECT_FLOAT_EQ(e.camera_sens.y, top + 495 * kS);
}

}  // namespace
