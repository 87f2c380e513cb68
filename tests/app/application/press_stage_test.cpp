// The press stage in the world through the real frame loop on the recording
// renderer: the frame's index ranges, the rows the gathering builds, the
// routing's order (the modal question box, the 1 % rule), the fixed HUD buttons, the menu keys, the tooltip buttons and
// the destroy question.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/application/application.h"
#include "app/application/chat_inputs.h"
#include "app/application/command_router.h"
#include "features/progression/biologist.h"
#include "features/quests/missions.h"
#include "features/items/inventory_press_list.h"
#include "features/wiki/wiki_state.h"
#include "features/items/dragon_soul.h"
#include "features/items/dragon_soul_refine.h"
#include "features/items/sash.h"
#include "features/items/switchbot.h"
#include "app/application/item_mall_inputs.h"
#include "features/shops/shop_search.h"
#include "features/shops/shops_state.h"
#include "app/application/gem_shop_inputs.h"
#include "app/hud/desktop_keys.h"
#include "features/quests/quests_state.h"
#include "features/social/chat.h"
#include "features/social/chat_log_window.h"
#include "features/social/whisper.h"
#include "features/social/guild.h"
#include "features/social/guild_war.h"
#include "features/social/build.h"
#include "features/social/mark_picker.h"
#include "features/social/party.h"
#include "app/application/press_tables.h"
#include "app/files/settings.h"
#include "app/hud/fixed_buttons.h"
#include "app/hud/desktop_keys.h"
#include "app/hud/game_menu.h"
#include "app/hud/item_cells.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/hud/window_requests.h"
#include "app/screens/options_window.h"
#include "base/input_events.h"
#include "base/look.h"
#include "gfx/recording.h"
#include "net/world.h"
#include "tests/app/application/character_look.h"
#include "tests/app/application/press_stage_fixture.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/app/screens/options_desktop_art.h"
#include "ui/kit/text_codec.h"
#include "tests/app/screens/options_window_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/hud/taskbar_art.h"
#include "app/screens/screens.h"
#include "app/hud/hud_state.h"
#include "features/pets_games/auto_hunt_window.h"
#include "features/items/items_state.h"
#include "ui/hud/main_hud_state.h"
#include "ui/hud/target_board.h"
#include "features/progression/progression_state.h"
#include "features/quests/quests_state.h"
#include "features/social/social_state.h"
#include "features/pets_games/pets_games_state.h"
#include "app/world/world_frame.h"
#include "app/hud/window_context.h"

namespace {

using r6m::FixedButton;
using r6m::Box;
using r6m::PressRow;
using r6test::PressStage;
using r6test::kFirstStretch;
using r6test::DragBy;
using r6test::FreePointOf;


// Every row records its start in append order, open or not; the death
// screen's two restart buttons, when shown, come first and move every index.
TEST_F(PressStage, IndexRangesWithAndWithoutRestartButtons) {
  Enter();
  r6app::Application& a = *app;
  for (bool death : {false, true}) {
    ShowDeathScreen(death);
    const r6m::PressFrame& f = a.presses;
    const size_t s = death ? 2 : 0;
    EXPECT_EQ(f.first.restart, death ? 0 : -1);
    EXPECT_EQ(f.first.ring, s);
    EXPECT_EQ(f.first.ringCount, 0u);
    EXPECT_EQ(f.first.chat, s);
    EXPECT_EQ(f.first.actions, s + 1);
    EXPECT_EQ(f.first.fixed, s + 9);
    EXPECT_EQ(Group(PressRow::kQuestion).start, s + kFirstStretch);
    // No window open: the 16 tooltip buttons, the nine item actions and the
    // minimap's buttons (drawn or not: 9, the 8 channels and its side buttons).
    const size_t minimap = 9 + 8 + r6app::kMinimapSideButtons;
    EXPECT_EQ(Group(PressRow::kTooltipButtons).count, 16u);
    EXPECT_EQ(Group(PressRow::kItemActions).count, 9u);
    EXPECT_EQ(Group(PressRow::kMinimap).count, minimap);
    // The chat panel's and the chat log's boxes, zero while they are closed.
    const size_t chat = r6app::ChatPressList(a.social.chatPanel).size() +
                        r6app::ChatLogPressList(a.social.chatLogWindow).size();
    EXPECT_EQ(Group(PressRow::kChat).count + Group(PressRow::kChatLog).count, chat);
    // The whisper window's buttons, zero while no conversation is open.
    const size_t whisper = r6app::WhisperPressList(a.social.whisper).size();
    EXPECT_EQ(Group(PressRow::kWhisper).count, whisper);
    // The community window's buttons, zero while it is closed.
    const size_t messenger = r6app::MessengerPressList(a.social.community).size();
    EXPECT_EQ(Group(PressRow::kMessenger).count, messenger);
    // The party column's, the guild war dialog's, the guild window's, the
    // mark picker's, the build window's and the placement bar's boxes, zero
    // while closed.
    const size_t social = r6app::PartyPressList(a.social.party).size() +
                          r6app::GuildWarPressList(a.social.guildWar).size() +
                          r6app::GuildPressList(a.social.guild).size() +
                          r6app::MarkPickerPressList(a.social.markPicker).size() +
                          r6app::BuildPressList(a.social.build).size() +
                          r6app::BuildPlacerPressList(a.social.build).size();
    // The quest notices' two boxes, drawn or not.
    EXPECT_EQ(Group(PressRow::kQuestNotices).count, 2u);
    EXPECT_EQ(f.rects.size(),
              s + kFirstStretch + 16 + 9 + minimap + chat + whisper + messenger + social + 2);
    size_t next = s + kFirstStretch;
    for (size_t r = 0; r < r6m::kPressRows; ++r) {
      EXPECT_EQ(f.groups[r].start, next) << "row " << r;
      next = f.groups[r].start + f.groups[r].count;
    }
    EXPECT_EQ(a.hudState.touchControls.buttons.size(), f.rects.size());
  }
  // The restart buttons take their presses before everything else.
  Record(0);
  Record(1);
  a.Frame();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/restart_here", "/restart_town"}));
}

// With skills learned the ring takes one index per skill before the chat
// button, behind the restart buttons while they show; the action buttons
// and the fixed buttons follow it.
TEST_F(PressStage, TheRingLeadsTheStretchAfterTheRestartButtons) {
  Enter();
  r6app::Application& a = *app;
  for (uint32_t k = 1; k <= 3; ++k) {
    r6m::SkillInfo& skill = a.tables.skillBook.skills[k];
    skill.vnum = k;
    skill.job = 0;
    skill.motion = int(k);
  }
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->skillLevels.assign(10, r6net::SkillLevel{1, 0});
  }
  for (bool death : {false, true}) {
    ShowDeathScreen(death);
    const r6m::PressFrame& f = a.presses;
    const size_t s = death ? 2 : 0;
    EXPECT_EQ(f.first.ring, s);
    EXPECT_EQ(f.first.ringCount, 3u);
    EXPECT_EQ(f.first.chat, s + 3);
    EXPECT_EQ(f.first.actions, s + 4);
    EXPECT_EQ(f.first.fixed, s + 12);
    EXPECT_EQ(a.hudState.held.fixedStart, int32_t(s + 12));
    EXPECT_EQ(Group(PressRow::kQuestion).start, s + 3 + kFirstStretch);
    EXPECT_EQ(a.mainHud.skillBar.ringCount, 3u);
  }
}

// The rows that exist: the question box's drawn buttons, the options list
// filtered to its drawn boxes and appended late (after the music list, so
// after the target board it was fetched behind), the password box leading
// the storage group; and the window areas of the open ones.
TEST_F(PressStage, RowsAgainstTheWindowsRecords) {
  Enter();
  r6app::Application& a = *app;
  OpenOptionsMenu();
  const r6m::PressGroup& options = Group(PressRow::kOptions);
  const std::vector<const Box*> list = r6m::OptionButtons(a.screens);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(options.boxes, list);
  EXPECT_EQ(options.start, Group(PressRow::kMusicList).start + Group(PressRow::kMusicList).count);
  const r6m::PressGroup& target = Group(PressRow::kTargetBoard);
  EXPECT_GE(options.start, target.start + target.count);
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& r = a.presses.rects[options.start + i];
    EXPECT_EQ(r.x, list[i]->x);  // one input unit a pixel here
    EXPECT_GT(r.w, 0);
  }
  EXPECT_EQ(Group(PressRow::kQuestion).count, 0u) << "closed: an empty range";
  EXPECT_EQ(Group(PressRow::kStorageGroup).count, 0u);
  ASSERT_EQ(a.hudState.touchControls.windows.size(), 2u) << "the options and minimap panels";

  r6m::Ask(a.hudState.question, a.Context(r6app::kViewHud, now), U"¿Sí?", [] {}, true, {});
  r6m::OpenInput(a.hudState, a.Context(r6app::kViewHud, now), U"Clave", false,
                   [](const std::string&) {}, U"", false, 0);
  a.Frame();
  // One button: yes alone; the panel takes no press.
  EXPECT_EQ(Group(PressRow::kQuestion).boxes,
            (std::vector<const Box*>{&a.hudState.question.buttons.yes}));
  EXPECT_EQ(Group(PressRow::kStorageGroup).boxes, r6m::InputPressBoxes(a.hudState.textInput));
  EXPECT_GE(Group(PressRow::kStorageGroup).count, 3u);
  EXPECT_EQ(a.hudState.touchControls.windows.size(), 4u)
      << "options, minimap, question, password";
}

// While the question box is open it alone of the windows takes presses; the
// restart buttons and the skill-editing panel still work.
TEST_F(PressStage, TheQuestionBoxIsFirstAndModal) {
  Enter();
  r6app::Application& a = *app;
  OpenOptionsMenu();
  a.mainHud.death.shown = true;
  a.mainHud.death.restartHere = {10, 10, 50, 20};
  a.hudState.skillArrangement.editing = true;
  a.mainHud.editingPanel = {300, 300, 40, 40};
  int yes = 0;
  r6m::Ask(a.hudState.question, a.Context(r6app::kViewHud, now), U"¿Seguro?", [&] { ++yes; },
             false, {});
  a.Frame();
  ASSERT_GE(a.presses.first.editing, 0);
  const int system = IndexIn(PressRow::kOptions, a.screens.optionsButtons.system_options);
  ASSERT_GE(system, 0);
  Record(size_t(system));
  Record(0);
  Record(size_t(a.presses.first.editing));
  a.Frame();
  EXPECT_EQ(a.settings.options.page, 1) << "the window under the box took nothing";
  EXPECT_EQ(Sent(), std::vector<std::string>{"/restart_here"});
  EXPECT_FALSE(a.hudState.skillArrangement.editing);
  EXPECT_TRUE(a.hudState.question.view.open);
  Record(size_t(IndexIn(PressRow::kQuestion, a.hudState.question.buttons.yes)));
  a.Frame();
  EXPECT_EQ(yes, 1);
  // The next frame's ranges no longer hold the box's two buttons.
  a.Frame();
  Record(size_t(IndexIn(PressRow::kOptions, a.screens.optionsButtons.system_options)));
  a.Frame();
  EXPECT_EQ(a.settings.options.page, 2) << "closed, the box no longer holds the windows";
}

// A press reaches its box only while the box is where it was touched, to 1 %
// of the screen's height in each of its four numbers.
TEST_F(PressStage, APressWhoseBoxMovedIsDropped) {
  Enter();
  r6app::Application& a = *app;
  const float height = a.hudState.touchControls.height;
  ASSERT_GT(height, 0);
  for (const float shift : {0.009f, 0.011f}) {
    OpenOptionsMenu();
    const int i = IndexIn(PressRow::kOptions, a.screens.optionsButtons.system_options);
    ASSERT_GE(i, 0);
    auto& t = a.hudState.touchControls;
    auto touched = t.buttons[size_t(i)];
    touched.y += shift * height;
    t.presses.push_back(i);
    t.pressRects.push_back(touched);
    a.Frame();
    EXPECT_EQ(a.settings.options.page, shift < 0.01f ? 2 : 1) << shift;
  }
}

// The fixed HUD buttons by number.
TEST_F(PressStage, FixedButtons) {
  using B = FixedButton;
  Enter();
  r6app::Application& a = *app;
  // Button `k`, or the button `place` after it in its run.
  const auto press = [&](B k, size_t place = 0) {
    Record(a.presses.first.fixed + size_t(k) + place);
    a.Frame();
  };
  // The system button opens the options on their menu page, as Escape does,
  // and closes them.
  press(B::kSystem);
  EXPECT_EQ(a.settings.options.page, 1);
  press(B::kSystem);
  EXPECT_EQ(a.settings.options.page, 0);
  // The page buttons turn the quick-slot page round 0..3.
  struct Page {
    B k;
    int from, to;
  };
  for (const Page& p : {Page{B::kQuickPageBack, 0, 3}, Page{B::kQuickPageBack, 3, 2},
                        Page{B::kQuickPageOn, 3, 0}, Page{B::kQuickPageOn, 1, 2}}) {
    a.hudState.desktopKeys.quickPage = p.from;
    press(p.k);
    EXPECT_EQ(a.hudState.desktopKeys.quickPage, p.to) << int(p.k) << " from " << p.from;
  }
  a.hudState.quickSlots.quickRowPages = {2, 0, 3};
  press(B::kRowPage, 2);
  EXPECT_EQ(a.hudState.desktopKeys.quickPage, 3);
  press(B::kExperienceSwitch);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/anti_exp"});
  // On a server without offline shops the HUD frame keeps the game menu closed.
  a.tables.inventoryLayout.offlineShops = false;
  press(B::kGameMenu);
  a.Frame();
  EXPECT_EQ(a.hudState.gameMenu.open, 0);
  a.tables.inventoryLayout.offlineShops = true;
  press(B::kGameMenu);
  EXPECT_EQ(a.hudState.gameMenu.open, 1);
  press(B::kGameMenu);
  EXPECT_EQ(a.hudState.gameMenu.open, 0);
  // Both character buttons flip the character window, on the page it was on.
  a.mainHud.character.view.page = 2;
  for (B k : {B::kCharacter, B::kCharacterSecond, B::kCharacterSecond, B::kCharacter}) {
    const bool was = a.mainHud.character.view.open;
    const size_t before = a.chatLog.lines.size();
    press(k);
    EXPECT_NE(a.mainHud.character.view.open, was) << int(k);
    EXPECT_EQ(a.mainHud.character.view.page, 2) << int(k);
    EXPECT_EQ(a.chatLog.lines.size(), before) << int(k);
  }
  // The inventory button opens and closes the inventory.
  for (bool open : {true, false}) {
    const size_t before = a.chatLog.lines.size();
    press(B::kInventory);
    EXPECT_EQ(a.items.inventory.view.open, open);
    EXPECT_EQ(a.chatLog.lines.size(), before);
  }
  // The community button opens and closes the community window.
  for (bool open : {true, false}) {
    press(B::kMessenger);
    EXPECT_EQ(a.social.community.view.open, open);
  }
  // The building button opens and closes the build window.
  for (bool open : {true, false}) {
    press(B::kBuilding);
    EXPECT_EQ(a.social.build.view.open, open);
  }
  // The special storage's button flips it; the dragon-soul button flips its
  // window once the character may use it.
  for (bool open : {true, false}) {
    press(B::kSpecialStorage);
    EXPECT_EQ(a.shops.specialStorage.view.open, open);
  }
  a.network.world->timedAffects[{r6app::kDragonSoulQualified, 0}] = {};
  a.Frame();
  for (bool open : {true, false}) {
    press(B::kDragonSoul);
    EXPECT_EQ(a.items.dragonSoul.view.open, open);
  }
  // Windows that do not exist yet say so in the chat, in the notice colour.
  for (B k : {B::kInventorySecondPage}) {
    const size_t before = a.chatLog.lines.size();
    press(k);
    ASSERT_EQ(a.chatLog.lines.size(), before + 1) << int(k);
    EXPECT_EQ(a.chatLog.lines.back().second.text, U"Esta ventana aún no está disponible.");
    EXPECT_EQ(a.chatLog.lines.back().second.colour, 0xFFC8C8u);
  }
  // The chat button opens and closes the typing line.
  press(B::kChat);
  EXPECT_TRUE(a.hudState.typing.open);
  press(B::kChat);
  EXPECT_FALSE(a.hudState.typing.open);
  // Each display button flips its own flag of the HUD, and only that one.
  const auto flags = [&] {
    const r6m::MainHudState& h = a.mainHud;
    return std::array<bool, 3>{h.displayFirst, h.displaySecond, h.displayThird};
  };
  struct Display {
    B k;
    size_t flag;
  };
  for (const Display& d : {Display{B::kFirstDisplay, 0}, Display{B::kSecondDisplay, 1},
                           Display{B::kThirdDisplay, 2}}) {
    std::array<bool, 3> want = flags();
    want[d.flag] = !want[d.flag];
    press(d.k);
    EXPECT_EQ(flags(), want) << int(d.k);
    want[d.flag] = !want[d.flag];
    press(d.k);
    EXPECT_EQ(flags(), want) << int(d.k);
  }
}

// On a desktop screen the taskbar draws its buttons: their boxes become the
// fixed buttons of the same frame's press list, and the system button there
// opens the options window.
TEST_F(PressStage, TheTaskbarsButtonsArePressableTheFrameTheyAreDrawn) {
  const std::string sheet = r6test::SpriteSheet(r6test::ClassicTaskbarSprites());
  const r6test::Bytes png = r6test::SolidPng(8, 8);
  world.platform.packed["ui/pc/sprites.txt"] = sheet;
  world.platform.packed["ui/client/taskbar.png"] = std::string(png.begin(), png.end());
  Enter();
  r6app::Application& a = *app;
  a.hudState.desktopKeys.quickPage = 2;
  a.Frame();
  const r6m::QuickSlots& q = a.hudState.quickSlots;
  EXPECT_FLOAT_EQ(q.taskbarHeight, 37 * a.hud.uiScale);
  EXPECT_EQ(q.quickRowPages, (std::array<int32_t, 3>{1, 0, 3}));
  const r6m::MainHud& m = a.mainHud.hud;
  EXPECT_TRUE(r6m::SameBox(q.fixedBoxes[size_t(FixedButton::kSystem)],
                           m.taskbar.systemButtonBox));
  EXPECT_TRUE(r6m::SameBox(q.fixedBoxes[size_t(FixedButton::kQuickSlot) + 3],
                           m.taskbar.quickSlotBoxes[3]));
  EXPECT_EQ(q.fixedBoxes[size_t(FixedButton::kMallCoin)].w, 0) << "no extended art: no mall coin";
  const size_t system = a.presses.first.fixed + size_t(FixedButton::kSystem);
  const auto& rect = a.hudState.touchControls.buttons[system];
  EXPECT_GT(rect.w, 0);
  Record(system);
  a.Frame();
  EXPECT_EQ(a.settings.options.page, 1);

  // The game menu has no key and no picture: its taskbar button opens it
  // (on a server with offline shops; without them the menu stays closed).
  a.tables.inventoryLayout.offlineShops = true;
  a.settings.options.page = 0;
  a.Frame();
  const size_t menu = a.presses.first.fixed + size_t(FixedButton::kGameMenu);
  EXPECT_TRUE(r6m::SameBox(q.fixedBoxes[size_t(FixedButton::kGameMenu)], m.taskbar.gameMenuBox));
  EXPECT_GT(a.hudState.touchControls.buttons[menu].w, 0);
  Record(menu);
  a.Frame();
  EXPECT_EQ(a.hudState.gameMenu.open, 1);
  a.Frame();
  EXPECT_FALSE(a.hudState.gameMenu.buttons.entries.empty()) << "the open menu draws its entries";
}

// On a desktop screen the taskbar's quick cells carry the page's slots and
// the quick bar's rows their rows' pages: the pointer on a filled cell draws
// its item's tip, a right click on it uses the item, and a right click on an
// empty cell uses nothing.
TEST_F(PressStage, TheTaskbarsQuickCellsShowTheirTipsAndUseTheirSlotsOnARightClick) {
  std::vector<r6test::SpriteSize> sprites = r6test::ClassicTaskbarSprites();
  const std::vector<r6test::SpriteSize> more = r6test::ExtendedTaskbarSprites();
  sprites.insert(sprites.end(), more.begin(), more.end());
  const std::string sheet = r6test::SpriteSheet(sprites);
  const r6test::Bytes png = r6test::SolidPng(8, 8);
  world.platform.packed["ui/pc/sprites.txt"] = sheet;
  world.platform.packed["ui/client/taskbar.png"] = std::string(png.begin(), png.end());
  Enter();
  r6app::Application& a = *app;
  a.hudState.desktopKeys.quickPage = 1;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::World& w = *a.network.world;
    w.quickSlots[8 + 3] = {1, 5};  // page 1, cell 3: the item in bag cell 5
    w.inventory[5].vnum = 27001;
    w.inventory[5].count = 1;
  }
  a.tables.itemTable.items[27001].type = "ITEM_USE";
  a.nameTags.itemNames[27001] = U"Poción";
  a.Frame();
  const Box filled = a.mainHud.hud.taskbar.quickSlotBoxes[3];
  const Box empty = a.mainHud.hud.taskbar.quickSlotBoxes[4];
  ASSERT_GT(filled.w, 0);
  ASSERT_GT(empty.w, 0);
  const auto pointer = [&](int32_t kind, const Box& b) {
    r6m::PointerEvent e;
    e.kind = kind;
    e.x = b.x + b.w / 2;
    e.y = b.y + b.h / 2;
    a.OnPointer(e);
  };
  const auto hudDraws = [&](const Box& b) {
    pointer(r6m::PointerEvent::kMoved, b);
    a.Frame();
    return r6gfx::rec::lastFrame()->drawsIn(r6app::kViewHud).size();
  };
  const size_t off = hudDraws(empty);
  EXPECT_GT(hudDraws(filled), off) << "the item's tip";
  EXPECT_EQ(hudDraws(empty), off);

  const auto used = [&] { return r6test::TakeUsedItemCells(a.network); };
  used();
  for (auto kind : {r6m::PointerEvent::kSecondaryDown, r6m::PointerEvent::kSecondaryUp}) {
    pointer(kind, filled);
  }
  EXPECT_EQ(used(), std::vector<uint32_t>{5});
  EXPECT_FALSE(a.hudState.pointer.rightDragActive);
  pointer(r6m::PointerEvent::kSecondaryDown, empty);
  EXPECT_TRUE(used().empty());
  EXPECT_FALSE(a.hudState.pointer.rightDragActive) << "the cell takes the press";
  pointer(r6m::PointerEvent::kSecondaryUp, empty);

  // The quick bar shown by its toggle: its second row holds another page.
  Record(a.presses.first.fixed + size_t(FixedButton::kThirdDisplay));
  a.Frame();
  const int32_t page = a.hudState.quickSlots.quickRowPages[1];
  ASSERT_NE(page, 1);
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::World& w = *a.network.world;
    w.quickSlots[size_t(page) * 8 + 6] = {1, 7};
    w.inventory[7].vnum = 27001;
    w.inventory[7].count = 1;
  }
  a.Frame();
  const Box barCell = a.mainHud.hud.taskbar.expandedSlotBoxes[8 + 6];
  const Box barEmpty = a.mainHud.hud.taskbar.expandedSlotBoxes[8 + 5];
  ASSERT_GT(barCell.w, 0);
  const size_t barOff = hudDraws(barEmpty);
  EXPECT_GT(hudDraws(barCell), barOff) << "the bar cell's tip";
  used();
  for (auto kind : {r6m::PointerEvent::kSecondaryDown, r6m::PointerEvent::kSecondaryUp}) {
    pointer(kind, barCell);
  }
  EXPECT_EQ(used(), std::vector<uint32_t>{7});
}

// A learned skill on a taskbar quick cell is drawn from its desktop sprite
// even when the skill ring has no picture of it (no skill atlas).
TEST_F(PressStage, ATaskbarQuickCellDrawsItsSkillsSpriteWithoutTheRingsPicture) {
  std::vector<r6test::SpriteSize> sprites = r6test::ClassicTaskbarSprites();
  sprites.push_back({"skill/warrior/sword_spin_01", 32, 32});
  const std::string sheet = r6test::SpriteSheet(sprites);
  const r6test::Bytes png = r6test::SolidPng(8, 8);
  world.platform.packed["ui/pc/sprites.txt"] = sheet;
  world.platform.packed["ui/client/taskbar.png"] = std::string(png.begin(), png.end());
  Enter();
  r6app::Application& a = *app;
  r6m::SkillInfo& skill = a.tables.skillBook.skills[1];
  skill.vnum = 1;
  skill.job = 0;
  skill.animation = "SWORD_SPIN";
  skill.motion = 1;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->skillLevels.assign(10, r6net::SkillLevel{1, 0});
  }
  const auto draws = [&](int32_t type) {
    {
      std::lock_guard<std::mutex> lock(a.network.mutex);
      a.network.world->quickSlots[0] = {type, 1};  // the skill of slot number 1
    }
    a.Frame();
    a.Frame();
    return r6gfx::rec::lastFrame()->drawsIn(r6app::kViewHud).size();
  };
  const size_t empty = draws(0);
  ASSERT_GT(a.mainHud.hud.taskbar.quickSlotBoxes[0].w, 0);
  ASSERT_EQ(a.mainHud.skillBar.skills.size(), 1u) << "the skill is on the ring too";
  EXPECT_GT(draws(2), empty) << "the skill's picture in the cell";
}

// The mouse buttons' choices write "settings.txt" once each, read back by
// another program.
TEST_F(PressStage, MouseChoicesWriteTheSettingsFile) {
  Enter();
  r6app::Application& a = *app;
  // Button `k`, or the button `place` after it in its run.
  const auto press = [&](FixedButton k, size_t place = 0) {
    Record(a.presses.first.fixed + size_t(k) + place);
    a.Frame();
  };
  const auto readBack = [&] {
    const std::string command = std::string(R6M_PYTHON) + " -c \"import sys\n"
                                "v = dict(l.split(' ', 1) for l in open(sys.argv[1], "
                                "encoding='latin-1').read().splitlines() if ' ' in l)\n"
                                "print(v['mouse_left'].strip(), v['mouse_right'].strip())\" '" +
                                a.settingsPath + "'";
    FILE* p = popen(command.c_str(), "r");
    char line[64] = {};
    const bool got = p && fgets(line, sizeof line, p);
    if (p) pclose(p);
    return got ? std::string(line) : std::string("(nothing)");
  };
  // The popup button, the popup it opens (1 left, 2 right), the choice.
  constexpr FixedButton kLeft = FixedButton::kMouseLeftPopup;
  constexpr FixedButton kRight = FixedButton::kMouseRightPopup;
  struct Case {
    FixedButton popup;
    int32_t shown;
    size_t choice;
    const char* file;
  };
  const uint32_t saves = a.screens.settingsSaves;
  uint32_t expected = saves;
  for (const Case& c : {Case{kLeft, 1, 0, "0 2\n"}, Case{kLeft, 1, 2, "2 2\n"},
                        Case{kRight, 2, 0, "2 0\n"}, Case{kRight, 2, 1, "2 2\n"},
                        Case{kLeft, 1, 1, "1 2\n"}}) {
    press(c.popup);
    EXPECT_EQ(a.mainHud.mousePopup, c.shown);
    press(FixedButton::kMouseChoice, c.choice);
    EXPECT_EQ(a.mainHud.mousePopup, 0);
    EXPECT_EQ(a.screens.settingsSaves, ++expected);
    EXPECT_EQ(readBack(), c.file) << c.shown << " " << c.choice;
    EXPECT_EQ(a.hudState.touchControls.dragInDesktop, a.settings.mouse_left == 2);
  }
  press(kRight);
  press(kRight);
  EXPECT_EQ(a.mainHud.mousePopup, 0) << "the same button closes its choice";
}

// A menu key closes its window when open, else opens it through the menu:
// the open storage gets "/safebox_close" once and is not reopened by the
// same press.
TEST_F(PressStage, MenuKeysCloseThenOpen) {
  Enter();
  r6app::Application& a = *app;
  const auto press = [&](FixedButton k) {
    Record(a.presses.first.fixed + size_t(k));
    a.Frame();
  };
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->safebox.size = 9;
    a.network.world->safebox.generation += 1;
    a.network.world->safebox.items[4].vnum = 27001;
  }
  a.tables.itemTable.items[27001].icon = "potion";
  a.Frame();
  ASSERT_TRUE(a.items.safebox.storage.open);
  Sent();  // the inventory the storage opened asks for the second set
  a.items.safebox.storage.cell = 4;
  press(FixedButton::kSafebox);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/safebox_close"});
  EXPECT_FALSE(a.items.safebox.storage.open);
  EXPECT_EQ(a.items.safebox.storage.cell, -1);
  press(FixedButton::kSafebox);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/click_safebox"}) << "opened through the menu";

  // A closed window's key falls to the menu, which says what is not ready.
  a.progression.ranking.view.open = true;
  const size_t before = a.chatLog.lines.size();
  press(FixedButton::kRanking);
  EXPECT_FALSE(a.progression.ranking.view.open);
  EXPECT_EQ(a.chatLog.lines.size(), before) << "closing is all";
  press(FixedButton::kRanking);
  EXPECT_TRUE(a.progression.ranking.view.open) << "opened through the menu";

  // The gem shop, whose key the menu switches off, opens by its button and
  // closes by it; the bag's gem button opens it too.
  press(FixedButton::kGemShop);
  EXPECT_TRUE(a.shops.gem.open);
  EXPECT_EQ(a.chatLog.lines.size(), before) << "nothing said";
  press(FixedButton::kGemShop);
  EXPECT_FALSE(a.shops.gem.open);
  a.items.inventory.view.open = true;
  a.Frame();
  a.Route({r6m::kRequestOpenMenuByKey, "gemshop"});  // what the bag's gem button posts
  EXPECT_TRUE(a.shops.gem.open);
}

// The game menu, once something opens it: its boxes fill its row the frame
// they are drawn, the window swallows a press, an entry runs its row and
// closes the menu, and the closed menu leaves its row empty.
TEST_F(PressStage, TheGameMenuRunsItsEntriesThroughItsRow) {
  Enter();
  r6app::Application& a = *app;
  r6m::GameMenu& menu = a.hudState.gameMenu;
  EXPECT_EQ(Group(PressRow::kGameMenu).count, 0u) << "closed when the world starts";
  // A server without offline shops keeps it closed before it is drawn.
  a.tables.inventoryLayout.offlineShops = false;
  menu.open = 1;
  a.Frame();
  EXPECT_EQ(menu.open, 0);
  EXPECT_EQ(Group(PressRow::kGameMenu).count, 0u);
  const size_t mall = OpenGameMenuAt("itemshop");
  ASSERT_FALSE(menu.entries.empty());
  EXPECT_EQ(Group(PressRow::kGameMenu).boxes, r6m::GameMenuPressBoxes(menu));
  ASSERT_EQ(menu.buttons.entries.size(), menu.entries.size());
  ASSERT_LT(mall, menu.indices.size());

  Record(size_t(IndexIn(PressRow::kGameMenu, menu.buttons.window)));
  a.Frame();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(menu.open, 1);
  Record(size_t(IndexIn(PressRow::kGameMenu, menu.buttons.entries[mall])));
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/click_mall"});
  EXPECT_EQ(menu.open, 0);
  a.Frame();
  EXPECT_EQ(Group(PressRow::kGameMenu).count, 0u);
  EXPECT_TRUE(menu.buttons.entries.empty());
}

// The game menu's "missions" entry opens the mission book, which asks for
// the list; its row takes its boxes the frame they are drawn, a press on
// one reaches the book, and a mission's reward asks before it is sent.
TEST_F(PressStage, TheMissionsEntryOpensTheBookAndItsRowTakesPresses) {
  Enter();
  r6app::Application& a = *app;
  r6app::MissionsWindow& m = a.quests.missions;
  const size_t entry = OpenGameMenuAt("missions");
  ASSERT_LT(entry, a.hudState.gameMenu.indices.size());
  RecordOn(PressRow::kGameMenu, a.hudState.gameMenu.buttons.entries[entry]);
  a.Frame();
  EXPECT_TRUE(m.view.open);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/mission_books load"});
  a.snapshot.commandLines.clear();
  std::istringstream in("12#50001#0#101#5#10#10#600#x#14:05:09-03/00/2024#0#0#0#0#0#0");
  ASSERT_TRUE(r6app::MissionCommand(m, a.Context(r6app::kViewHud, a.clock()), "UpdateMissionInfo", in));
  a.Frame();
  EXPECT_EQ(Group(PressRow::kMissions).boxes, r6app::MissionsPressList(m));
  ASSERT_EQ(m.buttons.rewardButtons.size(), 1u);
  RecordOn(PressRow::kMissions, m.buttons.rewardButtons[0]);
  a.Frame();
  ASSERT_TRUE(a.hudState.question.view.open);
  AnswerYes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/mission_books reward 12"});
  a.Frame();  // the rows without the question's
  ExpectClosesBy(PressRow::kMissions, m.buttons.close, m.view.open);
}

// The game menu's biologist entry opens the window over the server's
// mission word, and its hand-in reaches the server through its row; the
// tracker, opened by its entry, sends a card's teleport and its details
// open the dungeon list.
TEST_F(PressStage, TheBiologistAndTheTrackerTakePressesThroughTheirRows) {
  Enter();
  r6app::Application& a = *app;
  r6app::ProgressionState& p = a.progression;
  const size_t entry = OpenGameMenuAt("biologist");
  ASSERT_LT(entry, a.hudState.gameMenu.indices.size());
  RecordOn(PressRow::kGameMenu, a.hudState.gameMenu.buttons.entries[entry]);
  a.Frame();
  EXPECT_TRUE(p.biologist.view.open);
  a.snapshot.commandLines = {"biodata 1 2 0"};
  a.HandleCommands();
  a.snapshot.commandLines.clear();
  a.Frame();
  EXPECT_TRUE(p.biologist.view.hasMission);
  EXPECT_EQ(Group(PressRow::kBiologist).boxes, r6app::BiologistPressList(p.biologist));
  RecordOn(PressRow::kBiologist, p.biologist.buttons.give);
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/bio mission 0 0"});
  ExpectClosesBy(PressRow::kBiologist, p.biologist.buttons.close, p.biologist.view.open);
  // Nothing in play opens the tracker: its entry's opener does.
  r6app::FindWindow("track")->open(a);
  a.Frame();
  ASSERT_EQ(p.track.buttons.rows.size(), 4u);
  RecordOn(PressRow::kTrack, p.track.buttons.rows[1]);
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/track_window teleport 1"});
  RecordOn(PressRow::kTrack, p.track.buttons.details);
  a.Frame();
  EXPECT_FALSE(p.track.view.open);
  EXPECT_TRUE(p.track.dungeons.view.open);
  a.Frame();
  ExpectClosesBy(PressRow::kDungeons, p.track.dungeons.buttons.close, p.track.dungeons.view.open);
  EXPECT_TRUE(Sent().empty());
}

// The game menu's "autohunt" entry asks for the automatic hunt's window,
// which loads the character's settings; its row takes a switch the frame
// it is drawn, and its close box closes it.
TEST_F(PressStage, TheAutoHuntEntryOpensTheWindowAndItsRowTakesASwitch) {
  Enter();
  r6app::Application& a = *app;
  r6m::AutoHunt& hunt = a.hudState.autoHunt;
  const r6app::AutoHuntButtons& b = a.petsGames.autoHuntButtons;
  const size_t entry = OpenGameMenuAt("autohunt");
  ASSERT_LT(entry, a.hudState.gameMenu.indices.size());
  RecordOn(PressRow::kGameMenu, a.hudState.gameMenu.buttons.entries[entry]);
  a.Frame();
  EXPECT_TRUE(hunt.view.open);
  EXPECT_EQ(hunt.name, player.name);
  a.Frame();
  EXPECT_EQ(Group(PressRow::kAutoHunt).boxes, r6app::AutoHuntPressList(hunt, b));
  const bool potions = hunt.view.toggles[r6m::kHuntPotions];
  RecordOn(PressRow::kAutoHunt, b.toggleBoxes[r6m::kHuntPotions]);
  a.Frame();
  EXPECT_NE(hunt.view.toggles[r6m::kHuntPotions], potions);
  ExpectClosesBy(PressRow::kAutoHunt, b.close, hunt.view.open);
  EXPECT_TRUE(Sent().empty()) << "the window tells the server nothing";
}

TEST_F(PressStage, CloseIfOpenByKey) {
  Enter();
  r6app::Application& a = *app;
  struct Row {
    const char* key;
    bool* open;
  };
  for (const Row& r : {Row{"gemshop", &a.shops.gem.open}, Row{"pet", &a.petsGames.petView.open},
                       Row{"switchbot", &a.items.switchbot.view.open},
                       Row{"shopsearch", &a.shops.search.view.open}, Row{"wiki", &a.wiki.view.open},
                       Row{"missions", &a.quests.missions.view.open},
                       Row{"ranking", &a.progression.ranking.view.open}, Row{"zodiac", &a.progression.zodiac.view.open},
                       Row{"autohunt", &a.hudState.autoHunt.view.open}, Row{"okey", &a.petsGames.okey.view.open},
                       Row{"catchking", &a.petsGames.catchKing.view.open}}) {
    EXPECT_FALSE(a.CloseIfOpen(r.key)) << r.key;
    *r.open = true;
    EXPECT_FALSE(a.CloseIfOpen(std::string(r.key) + "x")) << "whole keys only";
    EXPECT_TRUE(*r.open);
    EXPECT_TRUE(a.CloseIfOpen(r.key)) << r.key;
    EXPECT_FALSE(*r.open) << r.key;
  }
  // "pet" with both pet windows open closes the pet window alone.
  a.petsGames.petView.open = a.petsGames.petOfficial.mainOpen = true;
  EXPECT_TRUE(a.CloseIfOpen("pet"));
  EXPECT_FALSE(a.petsGames.petView.open);
  EXPECT_TRUE(a.petsGames.petOfficial.mainOpen);
  EXPECT_TRUE(a.CloseIfOpen("pet"));
  EXPECT_FALSE(a.petsGames.petOfficial.mainOpen);
  EXPECT_FALSE(a.CloseIfOpen(""));
  EXPECT_TRUE(Sent().empty()) << "only the storage tells the server";
}

// Two presses in one frame, the first closing the options window: the second
// still reads its own box, which only the next drawing rewrites.
TEST_F(PressStage, TwoPressesInOneFrameTheFirstClosingItsWindow) {
  Enter();
  r6app::Application& a = *app;
  OpenOptionsMenu();
  const r6m::OptionsButtons& b = a.screens.optionsButtons;
  const uint32_t saves = a.screens.settingsSaves;
  Record(size_t(IndexIn(PressRow::kOptions, b.cancel)));
  Record(size_t(IndexIn(PressRow::kOptions, b.system_options)));
  a.Frame();
  EXPECT_EQ(a.screens.settingsSaves, saves + 2) << "both presses reached the window";
  EXPECT_EQ(a.settings.options.page, 2) << "closed, then the system page from the same list";
}

// The tooltip buttons: 16 zero rectangles on a desktop screen, the entries'
// boxes on a touch screen, where a press closes that tooltip and nothing else.
TEST_F(PressStage, TooltipButtonsCloseTheirTooltip) {
  Enter();
  r6app::Application& a = *app;
  // The inventory open with a potion picked at cell 7: its card shows on a
  // touch screen only.
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->inventory[7].vnum = 27001;
    a.network.world->inventory[7].count = 1;
  }
  a.tables.itemTable.items[27001].type = "ITEM_USE";
  a.nameTags.itemNames[27001] = U"Poción";
  a.items.inventory.view.open = true;
  // The character window with its details open and the tip of detail 1
  // tapped: the frame draws the tip (a touch screen's, not the desktop's).
  r6m::CharacterButtons drawn;
  drawn.window = {100, 100, 400, 400};
  drawn.detailsBoard = {520, 100, 300, 400};
  drawn.detailRows = {{530, 150, 280, 24}};
  drawn.detailRowIndex = {1};
  r6test::DrawCharacterAs(a, drawn);
  r6m::CharacterWindow& character = a.mainHud.character;
  character.view.open = true;
  character.view.detailsOpen = true;
  character.state.shownDetailTip = 1;
  a.items.inventory.view.selected = 7;
  a.hudState.touchControls.desktop = true;
  a.Frame();
  ASSERT_GT(character.view.details.size(), 1u);
  ASSERT_FALSE(character.view.details[1].tip.empty());
  const int32_t selectedSkill = character.view.selectedSkill;
  const r6m::PressGroup& g = Group(PressRow::kTooltipButtons);
  ASSERT_EQ(g.count, 16u);
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(a.presses.rects[g.start + i].w, 0);

  a.hudState.touchControls.desktop = false;
  a.Frame();
  // The open inventory asked for the second equipment set once.
  EXPECT_EQ(Sent(), std::vector<std::string>{"/change_equip_wa 0"});
  EXPECT_GT(a.presses.rects[g.start].w, 0);
  EXPECT_GT(a.presses.rects[g.start + 15].w, 0);
  Record(g.start + 15);
  a.Frame();
  EXPECT_EQ(a.mainHud.character.state.shownDetailTip, -1);
  EXPECT_EQ(a.mainHud.character.view.selectedSkill, selectedSkill);
  EXPECT_EQ(a.items.inventory.view.selected, 7);
  Record(g.start);
  a.Frame();
  EXPECT_EQ(a.items.inventory.view.selected, -1);
  EXPECT_TRUE(Sent().empty());
  // Every entry closes by writing its value, in the gathering's order.
  const auto table = r6app::TooltipTable(a);
  for (const r6app::TooltipEntry& e : table) {
    EXPECT_TRUE(e.window && e.box && e.close) << "every place is filled";
  }
  EXPECT_STREQ(table[2].window, "storage");
  EXPECT_STREQ(table[5].window, "dragon soul");
  a.items.safebox.storage.cell = a.items.safebox.mall.cell = 2;
  table[2].close(a);
  EXPECT_EQ(a.items.safebox.storage.cell, -1);
  EXPECT_EQ(a.items.safebox.mall.cell, -1);
}

// The multi-farm question sends its switch only on yes, and holds the next
// one back 10.5 s.
TEST_F(PressStage, TheMultiFarmQuestionSwitchesOnYes) {
  Enter();
  r6app::Application& a = *app;
  for (bool yes : {false, true}) {
    a.AskMultiFarm(a.Context(r6app::kViewHud, now));
    ASSERT_TRUE(a.hudState.question.view.open);
    a.Frame();
    const r6m::QuestionButtons& b = a.hudState.question.buttons;
    Record(size_t(IndexIn(PressRow::kQuestion, yes ? b.yes : b.no)));
    a.Frame();
    EXPECT_FALSE(a.hudState.question.view.open);
    EXPECT_EQ(Sent(), yes ? std::vector<std::string>{"/multi_farm"} : std::vector<std::string>{});
    EXPECT_EQ(a.progression.multiFarm.wait, yes ? now + 10.5 : 0);
  }
}

// A channel's number is its name's digits, saturating; index + 1 without any.
TEST_F(PressStage, ChannelNumbersSaturate) {
  Enter();
  r6app::Application& a = *app;
  r6m::ServerEntry server;
  for (const char* name : {"CH1", "Canal 3", "Norte", "", "4a2", "CH0", "99999999999999999999"}) {
    server.channels.push_back({name, 1});
  }
  a.screens.servers = {server};
  a.screens.serverIndex = 0;
  const int32_t expected[] = {1, 3, 3, 4, 42, 6, INT32_MAX};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(a.ChannelNumber(i), expected[i]) << i;
  EXPECT_EQ(a.ChannelNumber(-1), 0);
  EXPECT_EQ(a.ChannelNumber(7), 0);
  a.screens.serverIndex = 1;
  EXPECT_EQ(a.ChannelNumber(0), 0) << "no such server";
}

// The list merge keeps each list's order: the window's, the question box's,
// then the dialog's.
TEST(PressLists, MergeWithDialogs) {
  const Box b[5];
  EXPECT_EQ(r6app::MergeWithDialogs({&b[0], &b[1]}, {&b[2]}, {&b[3], &b[4]}),
            (std::vector<const Box*>{&b[0], &b[1], &b[2], &b[3], &b[4]}));
  EXPECT_EQ(r6app::MergeWithDialogs({}, {}, {&b[1]}), (std::vector<const Box*>{&b[1]}));
}

// The inventory's list over a record with the inventory's member names: the
// small controls first (the close box before the title strip that holds it),
// then the belt, costume, bag and worn cells; nothing while not drawn.
struct FakeInventoryButtons {
  Box panel, header, close;
  std::array<Box, 4> pageTabs;
  Box mall, costume, dragonSoul, moneyBox, unused, fold, offlineShop, specialStorage;
  Box safebox, gemShop, pet, closeButton;
  std::array<Box, 4> shortcutButtons;
  Box sell, sellConfirm, sellCancel, sort, secondSetTab, secondSetEquip;
  std::array<Box, 90> cells;
  std::array<Box, 16> wornBoxes;
  Box costumePanel, costumeClose;
  std::array<Box, 13> costumeBoxes;
  std::array<Box, 7> costumeHide;
  Box beltToggle, beltPanel, beltClose;
  std::array<Box, 36> beltBoxes;
};

TEST(PressLists, InventoryControlsBeforeCells) {
  FakeInventoryButtons b;
  EXPECT_TRUE(r6app::InventoryPressList(b).empty()) << "closed";
  b.panel = {10, 10, 300, 400};
  const std::vector<const Box*> list = r6app::InventoryPressList(b);
  ASSERT_EQ(list.size(), 37u + 36 + 13 + 90 + 16);
  EXPECT_EQ(list[0], &b.close);
  EXPECT_EQ(list[3], &b.header);
  EXPECT_EQ(list[4], &b.pageTabs[0]);
  EXPECT_EQ(list[37], &b.beltBoxes[0]);
  EXPECT_EQ(list[37 + 36], &b.costumeBoxes[0]);
  EXPECT_EQ(list[37 + 36 + 13], &b.cells[0]);
  EXPECT_EQ(list[37 + 36 + 13 + 89], &b.cells[89]);
  EXPECT_EQ(list.back(), &b.wornBoxes[15]);
  for (const Box* panel : {&b.panel, &b.costumePanel, &b.beltPanel, &b.unused}) {
    EXPECT_EQ(std::count(list.begin(), list.end(), panel), 0) << "no panel, no unnamed box";
  }
}

}  // namespace

namespace {

// The covering passes: a drawn fixed button under an open window's panel is
// blanked (strictly overlapping only); the target board's expanded panel then
// covers alone; the keyboard's panel joins the window areas.
TEST_F(PressStage, CoveringBlanksTheFixedButtonsUnderWindows) {
  Enter();
  r6app::Application& a = *app;
  a.settings.options.page = 1;  // the options menu: its panel is a covering area
  a.Frame();
  const Box panel = a.screens.optionsButtons.window;
  ASSERT_GT(panel.w, 0);
  // A frame whose first stretch is three fixed buttons: inside the panel,
  // touching its right edge, and far away.
  const auto gather = [&] {
    r6m::PressFrame frame;
    frame.first.fixed = 0;
    frame.rects = {{panel.x + 4, panel.y + 4, 10, 10},
                   {panel.x + panel.w, panel.y + 4, 10, 10},
                   {2, 2, 10, 10}};
    a.GatherPresses(frame);
    return frame;
  };
  const auto drawn = [](const r6m::TouchControls::Area& r) { return r.w > 0; };
  r6m::PressFrame frame = gather();
  EXPECT_FALSE(drawn(frame.rects[0])) << "under the panel";
  EXPECT_TRUE(drawn(frame.rects[1])) << "only touching it";
  EXPECT_TRUE(drawn(frame.rects[2]));

  // The expanded target board covers alone: the far button goes, the one
  // under the options panel is blanked already.
  a.targetBoard.view.open = true;
  a.targetBoard.view.detailsOpen = true;
  a.targetBoard.buttons.panel = {0, 0, 20, 20};
  frame = gather();
  EXPECT_FALSE(drawn(frame.rects[2]));
  EXPECT_TRUE(drawn(frame.rects[1]));

  const size_t windows = frame.windows.size();
  a.mainHud.keyboardOpen = 1;
  a.mainHud.keyboardPanel = {0, 500, 800, 200};
  frame = gather();
  ASSERT_EQ(frame.windows.size(), windows + 1);
  EXPECT_EQ(frame.windows.back().y, 500);
}

// The buttons the minimap draws beside itself (the gauge panel's screens;
// here the system button, whose picture is there) are pressed with the
// minimap's row and do what the HUD's own do; with the taskbar they are not
// drawn and its own buttons stand in their place.
TEST_F(PressStage, TheMinimapsSideButtons) {
  const r6test::Bytes png = r6test::SolidPng(8, 8);
  world.platform.packed["ui/mobile/system_n.png"] = std::string(png.begin(), png.end());
  Enter();
  r6app::Application& a = *app;
  ASSERT_EQ(a.mainHud.hud.panelStyle, r6m::kPanelTaskbar);
  for (const Box& b : a.mainHud.minimapSideButtons) EXPECT_EQ(b.w, 0);
  a.mainHud.hud.panelStyle = r6m::kPanelGauge;
  a.Frame();
  const Box& system = a.mainHud.minimapSideButtons[0];
  ASSERT_GT(system.w, 0);
  const int index = IndexIn(PressRow::kMinimap, system);
  ASSERT_GE(index, 0);
  Record(size_t(index));
  a.Frame();
  EXPECT_EQ(a.settings.options.page, 1) << "the system menu";
}

// A run of the temple shows the dial; a press on it through the frame folds
// it and a second unfolds it. The channel names read in the server's code
// page: under 1254 the byte 0xD0 is a G with breve, not an Eth.
TEST_F(PressStage, TheTempleDialFoldsAndChannelsReadInTheServersCodePage) {
  const r6test::Bytes png = r6test::SolidPng(8, 8);
  for (const char* name : {"ui/hud/map_frame.png", "ui/hud/zodiac_dial.png"}) {
    world.platform.packed[name] = std::string(png.begin(), png.end());
  }
  Enter();
  r6app::Application& a = *app;
  a.mainHud.hud.panelStyle = r6m::kPanelGauge;
  r6m::TempleState& temple = a.mainHud.minimap.temple;
  temple.floor = 3;
  temple.nextFloor = 4;
  temple.endTime = a.clock() + 300;
  temple.duration = 300;
  a.screens.servers = {r6m::ServerEntry{}};
  a.screens.servers[0].channels = {{"CH\xD0 1", 13002}, {"CH2", 13003}};
  r6m::SetServerCodePage("tr");
  a.Frame();
  EXPECT_EQ(a.mainHud.minimap.view.channels,
            (std::vector<std::u32string>{U"CH\u011E 1", U"CH2"}));
  r6m::SetServerCodePage("");
  ASSERT_TRUE(a.mainHud.minimap.view.dial.expanded);
  for (bool folded : {true, false}) {
    const Box& dial = a.mainHud.minimap.buttons.dial;
    ASSERT_GT(dial.w, 0);
    const int index = IndexIn(PressRow::kMinimap, dial);
    ASSERT_GE(index, 0);
    Record(size_t(index));
    a.Frame();
    EXPECT_EQ(temple.dialCollapsed, folded);
    a.Frame();
    EXPECT_EQ(a.mainHud.minimap.view.dial.expanded, !folded);
  }
  EXPECT_FALSE(r6test::Logged("ToggleTempleDial"));
}

// A press on the free part of the character window's panel drags the
// window: its corner follows the finger with the grab of the first frame.
TEST_F(PressStage, AFixedWindowFollowsTheFingerOnItsPanel) {
  Enter();
  r6app::Application& a = *app;
  a.Route({"ToggleCharacterWindow", "0"});
  a.Frame();
  a.Frame();
  const r6m::Box panel = a.mainHud.character.buttons.window;
  ASSERT_GT(panel.w, 0);
  const r6m::TouchControls& t = a.hudState.touchControls;
  const float sx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float sy = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  // A point of the panel (input units) that no button claims.
  float x = -1, y = -1;
  for (float fy = 0.05f; fy < 1 && x < 0; fy += 0.05f) {
    for (float fx = 0.05f; fx < 1; fx += 0.05f) {
      const float px = (panel.x + panel.w * fx) * sx, py = (panel.y + panel.h * fy) * sy;
      if (t.OnWindow(px, py) && t.ButtonAt(px, py) < 0) {
        x = px;
        y = py;
        break;
      }
    }
  }
  ASSERT_GE(x, 0) << "no free point on the panel";
  auto touch = [&a](int phase, float tx, float ty) {
    r6m::TouchEvent e;
    e.phase = phase;
    e.touches = {{1, tx, ty}};
    a.OnTouch(e);
  };
  touch(0, x, y);
  ASSERT_GE(t.windowFinger, 0);
  a.Frame();
  touch(2, x + 40 * sx, y + 30 * sy);
  a.Frame();
  a.Frame();
  EXPECT_NEAR(a.mainHud.character.buttons.window.x, panel.x + 40, 0.5f);
  EXPECT_NEAR(a.mainHud.character.buttons.window.y, panel.y + 30, 0.5f);
  touch(3, x + 40 * sx, y + 30 * sy);
  a.Frame();
  EXPECT_LT(t.windowFinger, 0);
  EXPECT_NEAR(a.mainHud.character.buttons.window.x, panel.x + 40, 0.5f) << "it stays";
}

// The options window's desktop look moves by the free part of its panel like
// the character window; each page keeps its own corner.
TEST_F(PressStage, TheOptionsWindowFollowsTheFingerOnItsPanel) {
  for (const char* name : {"systemdialog", "gameoptiondialog", "systemoptiondialog"}) {
    const r6test::Bytes layout = r6test::LayoutOf(318, "");
    world.platform.packed[std::string("ui/pc/layouts/") + name + ".txt"] =
        std::string(layout.begin(), layout.end());
  }
  Enter();
  r6app::Application& a = *app;
  a.settings.options.page = 1;
  a.Frame();
  const r6m::Box panel = a.screens.optionsButtons.window;
  ASSERT_GT(panel.w, 0);
  ASSERT_EQ(panel.w, 200 * a.hud.uiScale) << "the desktop look's menu page";
  const r6m::TouchControls& t = a.hudState.touchControls;
  const float sx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float sy = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  const float x = (panel.x + panel.w / 2) * sx, y = (panel.y + panel.h / 2) * sy;
  ASSERT_TRUE(t.OnWindow(x, y));
  ASSERT_LT(t.ButtonAt(x, y), 0) << "a free point of the panel";
  auto touch = [&a](int phase, float tx, float ty) {
    r6m::TouchEvent e;
    e.phase = phase;
    e.touches = {{1, tx, ty}};
    a.OnTouch(e);
  };
  touch(0, x, y);
  a.Frame();
  touch(2, x - 40 * sx, y - 30 * sy);
  a.Frame();
  a.Frame();
  touch(3, x - 40 * sx, y - 30 * sy);
  a.Frame();
  EXPECT_NEAR(a.screens.optionsButtons.window.x, panel.x - 40, 0.5f);
  EXPECT_NEAR(a.screens.optionsButtons.window.y, panel.y - 30, 0.5f);
  EXPECT_NEAR(a.settings.options.window_x[1], panel.x - 40, 0.5f);
  EXPECT_EQ(a.settings.options.window_x[2], -1) << "the system options keep theirs";
}

// The pointer's pressed look follows the first finger: a second finger going
// down and up (phases 1 and 4) leaves it pressed until the first lifts.
TEST_F(PressStage, ASecondFingerLiftedLeavesThePointerPressed) {
  Enter();
  r6app::Application& a = *app;
  const struct {
    int32_t phase;
    int32_t finger;
    bool down;
  } steps[] = {{0, 1, true}, {1, 2, true}, {4, 2, true}, {3, 1, false},
               {0, 1, true}, {5, 1, false}};
  for (const auto& s : steps) {
    r6m::TouchEvent e;
    e.phase = s.phase;
    e.touches = {{s.finger, 5, 5}};
    a.OnTouch(e);
    a.Frame();
    EXPECT_EQ(a.hud.pointerDown, s.down) << "phase " << s.phase << " finger " << s.finger;
  }
}

}  // namespace

namespace {

// A quest page the server sends: its answer pressed through the real frame
// reaches the server as the answer's number; the answers are offered before
// the panel around them, so the panel's own press (the page at once) never
// takes them.
TEST_F(PressStage, AQuestAnswerReachesTheServer) {
  Enter();
  r6app::Application& a = *app;
  ServerOpens([](r6net::World& w) {
    w.scriptMessages.push_back({1, "[DELAY value;0]\xBFVienes?[QUESTION 1;No|2;S\xED]"});
  });
  const r6app::QuestDialogButtons& b = a.quests.dialog.buttons;
  ASSERT_EQ(b.answerBoxes.size(), 2u);
  const int answer = IndexIn(PressRow::kQuestDialog, b.answerBoxes[1]);
  const int panel = IndexIn(PressRow::kQuestDialog, b.text);
  ASSERT_GE(answer, 0);
  EXPECT_LT(answer, panel);
  Record(size_t(answer));
  a.Frame();
  EXPECT_EQ(TakeCommands(r6m::ClientCommand::kAnswerScript,
                         [](const r6m::ClientCommand& c) { return c.c; }),
            std::vector<uint8_t>{1});
  a.Frame();
  EXPECT_FALSE(a.quests.dialog.view.open);
}

// Two unread quests, one of them an event quest: both notices count one; a
// press on the blue one through the frame opens the quest page with the
// event category open, and only the ordinary notice stays.
TEST_F(PressStage, AQuestNoticeOpensTheQuestPageAndLeavesTheOtherNotice) {
  Enter();
  r6app::Application& a = *app;
  ChangeWorld([](r6net::World& w) {
    w.quests[1].title = "Lobos";
    w.quests[2].title = "Fiesta";
  });
  r6app::HandleCommandLine(a, "quest_category 2:3");
  DrawFrames(2);
  const std::vector<Box>& boxes = a.quests.noticeBoxes;
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].w, 0);
  ASSERT_GT(boxes[1].w, 0);
  ASSERT_GT(boxes[2].w, 0);
  EXPECT_LT(boxes[1].y, boxes[2].y);
  const int index = IndexIn(PressRow::kQuestNotices, boxes[2]);
  ASSERT_GE(index, 0);
  Record(size_t(index));
  DrawFrames(2);
  const r6m::CharacterWindow& character = a.mainHud.character;
  EXPECT_TRUE(character.view.open);
  EXPECT_EQ(character.view.page, 3);
  EXPECT_EQ(character.state.openCategories, (std::set<int32_t>{3}));
  EXPECT_GT(boxes[1].w, 0);
  EXPECT_EQ(boxes[2].w, 0);
  // Hidden by their key, the icons leave nothing to press.
  a.quests.letterIconsHidden = true;
  DrawFrames(1);
  EXPECT_EQ(boxes[1].w, 0);
}

}  // namespace

// The menu's pet entry opens the level-up pet window; its row takes the
// evolve press, a locked cell asks, and an answer given after the pet moved
// sends nothing.
TEST_F(PressStage, ThePetEntryOpensThePetWindowAndItsRowTakesPresses) {
  Enter();
  r6app::Application& a = *app;
  r6app::PetsGamesState& p = a.petsGames;
  const auto putPet = [&](int32_t cell, int32_t level) {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::World& w = *a.network.world;
    w.inventory.erase(5);
    w.inventory.erase(6);
    r6net::InventoryItem& pet = w.inventory[cell];
    pet.vnum = 53001;
    pet.count = 1;
    pet.sockets[1] = level;
    pet.attrType[4] = 99;
  };
  a.tables.itemTable.items[53001].type = "ITEM_PET";
  putPet(5, 40);
  p.petCell = 5;
  const size_t entry = OpenGameMenuAt("pet");
  ASSERT_LT(entry, a.hudState.gameMenu.indices.size());
  RecordOn(PressRow::kGameMenu, a.hudState.gameMenu.buttons.entries[entry]);
  a.Frame();
  ASSERT_TRUE(p.petView.open);
  a.Frame();
  ASSERT_TRUE(p.petView.hasPet);
  EXPECT_EQ(Group(PressRow::kPet).boxes, r6app::PetPressList(p.petButtons));
  Sent();
  RecordOn(PressRow::kPet, p.petButtons.evolve);
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/pet_evolve"});

  putPet(5, 115);
  a.Frame();
  RecordOn(PressRow::kPet, p.petButtons.skills[4]);
  a.Frame();
  ASSERT_TRUE(a.hudState.question.view.open);
  putPet(6, 115);  // the pet moved while the question was open
  a.Frame();
  AnswerYes();
  EXPECT_TRUE(Sent().empty());
  a.Frame();
  ExpectClosesBy(PressRow::kPet, p.petButtons.close, p.petView.open);
}
