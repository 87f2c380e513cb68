// The press stage in the world through the real frame loop on the recording
// renderer: the frame's index ranges, the rows the gathering builds, the
// routing's order (the modal question box, the item mall's exclusivity, the
// 1 % rule), the fixed HUD buttons, the menu keys, the tooltip buttons and
// the destroy question.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/application/application.h"
#include "app/application/chat_inputs.h"
#include "app/application/command_router.h"
#include "features/items/inventory_press_list.h"
#include "features/items/dragon_soul.h"
#include "features/items/dragon_soul_refine.h"
#include "features/items/sash.h"
#include "features/items/switchbot.h"
#include "app/application/item_mall_inputs.h"
#include "features/shops/shop_search.h"
#include "features/shops/shops_state.h"
#include "app/application/gem_shop_inputs.h"
#include "app/hud/desktop_keys.h"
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
#include "features/items/items_state.h"
#include "ui/hud/main_hud_state.h"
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


// Every row records its start in append order, open or not; the death
// screen's two restart buttons, when shown, come first and move every index.
TEST_F(PressStage, IndexRangesWithAndWithoutRestartButtons) {
  Enter();
  r6app::Application& a = *app;
  for (bool death : {false, true}) {
    a.mainHud.deathShown = death;
    a.mainHud.restartHere = {10, 10, 50, 20};
    a.mainHud.restartTown = {10, 40, 50, 20};
    a.Frame();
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
    EXPECT_EQ(f.rects.size(),
              s + kFirstStretch + 16 + 9 + minimap + chat + whisper + messenger + social);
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
    a.mainHud.deathShown = death;
    a.mainHud.restartHere = {10, 10, 50, 20};
    a.mainHud.restartTown = {10, 40, 50, 20};
    a.Frame();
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
  EXPECT_EQ(Group(PressRow::kStorageGroup).boxes, r6m::InputPressBoxes(a.hudState));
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
  a.mainHud.deathShown = true;
  a.mainHud.restartHere = {10, 10, 50, 20};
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

// The item mall takes every press while it or its preview is open.
TEST_F(PressStage, TheItemMallIsExclusive) {
  Enter();
  r6app::Application& a = *app;
  OpenOptionsMenu();
  struct Case {
    bool mall;
    bool preview;
    bool taken;
  };
  for (const Case& c : {Case{true, false, false}, Case{false, true, false},
                        Case{false, false, true}}) {
    a.shops.mall.view.open = c.mall;
    a.shops.preview.view.open = c.preview;
    a.shops.preview.openedOutsideMall = c.preview;
    a.hudState.desktopKeys.quickPage = 0;
    a.settings.options.page = 1;
    a.Frame();
    Record(a.presses.first.fixed + size_t(FixedButton::kQuickPageOn));
    Record(size_t(IndexIn(PressRow::kOptions, a.screens.optionsButtons.system_options)));
    a.Frame();
    EXPECT_EQ(a.hudState.desktopKeys.quickPage, c.taken ? 1 : 0) << c.mall << c.preview;
    EXPECT_EQ(a.settings.options.page, c.taken ? 2 : 1) << c.mall << c.preview;
  }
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
    EXPECT_EQ(a.items.inventory.open, open);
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
    EXPECT_EQ(a.items.dragonSoul.open, open);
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
  ASSERT_TRUE(a.items.safeboxOpen);
  Sent();  // the inventory the storage opened asks for the second set
  a.items.safeboxCell = 4;
  press(FixedButton::kSafebox);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/safebox_close"});
  EXPECT_FALSE(a.items.safeboxOpen);
  EXPECT_EQ(a.items.safeboxCell, -1);
  press(FixedButton::kSafebox);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/click_safebox"}) << "opened through the menu";

  // A closed window's key falls to the menu, which says what is not ready.
  a.progression.rankingOpen = true;
  const size_t before = a.chatLog.lines.size();
  press(FixedButton::kRanking);
  EXPECT_FALSE(a.progression.rankingOpen);
  EXPECT_EQ(a.chatLog.lines.size(), before) << "closing is all";
  press(FixedButton::kRanking);
  EXPECT_EQ(a.chatLog.lines.size(), before + 1) << "the menu's notice";

  // The gem shop, whose key the menu switches off, opens by its button and
  // closes by it; the bag's gem button opens it too.
  press(FixedButton::kGemShop);
  EXPECT_TRUE(a.shops.gemShopOpen);
  EXPECT_EQ(a.chatLog.lines.size(), before + 1) << "nothing said";
  press(FixedButton::kGemShop);
  EXPECT_FALSE(a.shops.gemShopOpen);
  a.items.inventory.open = true;
  a.Frame();
  a.Route({r6m::kRequestOpenMenuByKey, "gemshop"});  // what the bag's gem button posts
  EXPECT_TRUE(a.shops.gemShopOpen);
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
  a.tables.inventoryLayout.offlineShops = true;
  menu.open = 1;
  a.Frame();
  ASSERT_FALSE(menu.entries.empty());
  EXPECT_EQ(Group(PressRow::kGameMenu).boxes, r6m::GameMenuPressBoxes(menu));
  ASSERT_EQ(menu.buttons.entries.size(), menu.entries.size());
  size_t mall = menu.indices.size();
  for (size_t k = 0; k < menu.indices.size(); ++k) {
    if (std::string(r6m::kMenuEntries[size_t(menu.indices[k])].key) == "itemshop") mall = k;
  }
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

TEST_F(PressStage, CloseIfOpenByKey) {
  Enter();
  r6app::Application& a = *app;
  struct Row {
    const char* key;
    bool* open;
  };
  for (const Row& r : {Row{"gemshop", &a.shops.gemShopOpen}, Row{"pet", &a.petsGames.petOpen},
                       Row{"switchbot", &a.items.switchbot.view.open},
                       Row{"shopsearch", &a.shops.search.view.open}, Row{"wiki", &a.screens.wikiView.open},
                       Row{"missions", &a.quests.missionsOpen},
                       Row{"ranking", &a.progression.rankingOpen}, Row{"zodiac", &a.progression.zodiacOpen},
                       Row{"autohunt", &a.petsGames.autoHuntOpen}, Row{"okey", &a.petsGames.okeyOpen},
                       Row{"catchking", &a.petsGames.catchKingOpen}}) {
    EXPECT_FALSE(a.CloseIfOpen(r.key)) << r.key;
    *r.open = true;
    EXPECT_FALSE(a.CloseIfOpen(std::string(r.key) + "x")) << "whole keys only";
    EXPECT_TRUE(*r.open);
    EXPECT_TRUE(a.CloseIfOpen(r.key)) << r.key;
    EXPECT_FALSE(*r.open) << r.key;
  }
  // "pet" with both pet windows open closes the pet window alone.
  a.petsGames.petOpen = a.petsGames.petOfficialOpen = true;
  EXPECT_TRUE(a.CloseIfOpen("pet"));
  EXPECT_FALSE(a.petsGames.petOpen);
  EXPECT_TRUE(a.petsGames.petOfficialOpen);
  EXPECT_TRUE(a.CloseIfOpen("pet"));
  EXPECT_FALSE(a.petsGames.petOfficialOpen);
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
  a.items.inventory.open = true;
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
  a.items.inventory.selected = 7;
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
  EXPECT_EQ(a.items.inventory.selected, 7);
  Record(g.start);
  a.Frame();
  EXPECT_EQ(a.items.inventory.selected, -1);
  EXPECT_TRUE(Sent().empty());
  // Every entry closes by writing its value, in the gathering's order.
  const auto table = r6app::TooltipTable(a);
  for (const r6app::TooltipEntry& e : table) {
    EXPECT_TRUE(e.window && e.box && e.close) << "every place is filled";
  }
  EXPECT_STREQ(table[2].window, "storage");
  EXPECT_STREQ(table[5].window, "dragon soul");
  a.items.safeboxCell = a.items.mallStorageCell = 2;
  table[2].close(a);
  EXPECT_EQ(a.items.safeboxCell, -1);
  EXPECT_EQ(a.items.mallStorageCell, -1);
}

// The use button uses the selected bag item and hides its tooltip.
TEST_F(PressStage, TheUseButtonUsesTheSelectedItem) {
  Enter(false);
  r6app::Application& a = *app;
  a.network.world->inventory[6].vnum = 27001;
  PickOnTouch(6);
  ASSERT_GT(a.items.actions[0].w, 0);
  Record(Group(PressRow::kItemActions).start);
  a.Frame();
  std::vector<uint32_t> used;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const auto& c : a.network.commands) {
      if (c.kind == r6m::ClientCommand::kUseItem) used.push_back(c.a);
    }
  }
  EXPECT_EQ(used, std::vector<uint32_t>{6});
  EXPECT_EQ(a.items.inventory.selected, -1);
  EXPECT_EQ(a.items.tooltipWidth, 0);
}

// The destroy button asks first, with the count of a stack; yes destroys only
// while the asked cell still holds the asked item.
TEST_F(PressStage, DestroyAsksAndDestroysOnlyTheAskedItem) {
  Enter(false);
  r6app::Application& a = *app;
  auto& inventory = a.network.world->inventory;
  PickOnTouch(-1);
  Sent();  // what opening the inventory asks the server
  const auto ask = [&](int32_t cell) {
    PickOnTouch(cell);
    Record(Group(PressRow::kItemActions).start + 8);
    a.Frame();
  };
  const auto answerYes = [&] {
    a.Frame();  // the box is drawn
    Record(size_t(IndexIn(PressRow::kQuestion, a.hudState.question.buttons.yes)));
    a.Frame();
  };
  struct Stack {
    int32_t cell;
    uint32_t count;
    bool marked;
  };
  for (const Stack& s : {Stack{3, 5, true}, Stack{4, 1, false}}) {
    inventory[s.cell] = r6net::InventoryItem{};
    inventory[s.cell].vnum = 27001;
    inventory[s.cell].count = s.count;
    ask(s.cell);
    ASSERT_TRUE(a.hudState.question.view.open) << s.cell;
    const std::u32string& text = a.hudState.question.view.text;
    EXPECT_EQ(text.rfind(U"¿Destruir ", 0), 0u);
    EXPECT_EQ(text.find(U" x5") != std::u32string::npos, s.marked);
    EXPECT_NE(text.find(U"? No se puede recuperar."), std::u32string::npos);
    EXPECT_EQ(a.items.inventory.selected, -1);
    EXPECT_TRUE(Sent().empty()) << "nothing before yes";
    answerYes();
    EXPECT_EQ(Sent(), std::vector<std::string>{"/destroy_item " + std::to_string(s.cell)});
  }
  // Another item moved into the cell while the box was open: yes destroys nothing.
  ask(3);
  inventory[3].vnum = 11299;
  a.Frame();
  answerYes();
  EXPECT_TRUE(Sent().empty());
  // An emptied cell neither.
  inventory[3].vnum = 27001;
  ask(3);
  inventory.erase(3);
  a.Frame();
  answerYes();
  EXPECT_TRUE(Sent().empty());
  // An empty cell asks nothing.
  ask(9);
  EXPECT_FALSE(a.hudState.question.view.open);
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
    EXPECT_EQ(a.progression.multiFarmWait, yes ? now + 10.5 : 0);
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
  a.mainHud.targetBoard.view.open = true;
  a.mainHud.targetBoard.view.detailsOpen = true;
  a.mainHud.targetBoard.buttons.panel = {0, 0, 20, 20};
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

// A player of the own empire as the target, with the board's menu drawn.
void TargetAPlayer(r6app::Application& a, const r6net::Entity& self) {
  r6net::Entity other;
  other.vid = 88;
  other.type = 6;
  other.name = "Ana";
  other.empire = self.empire;
  other.hpPercent = 100;
  a.network.world->entities[other.vid] = other;
  a.world.targetVid = other.vid;
  a.Frame();
}

// The whisper line that the target board's whisper button opens stays open,
// frame after frame, until the player closes it.
TEST_F(PressStage, TheTargetBoardsWhisperLineStaysOpen) {
  Enter();
  r6app::Application& a = *app;
  TargetAPlayer(a, player);
  const r6m::TargetBoard& board = a.mainHud.targetBoard;
  ASSERT_TRUE(board.view.open);
  ASSERT_FALSE(board.keys.empty());
  ASSERT_EQ(board.keys[0], "TARGET_BUTTON_WHISPER");
  ASSERT_FALSE(board.buttons.actions.empty());
  const int index = IndexIn(PressRow::kTargetBoard, board.buttons.actions[0]);
  ASSERT_GE(index, 0);
  Record(size_t(index));
  a.Frame();
  ASSERT_TRUE(a.hudState.typing.open);
  EXPECT_EQ(a.hudState.typing.target, "Ana");
  for (int frame = 0; frame < 10; ++frame) a.Frame();
  EXPECT_TRUE(a.hudState.typing.open);
  EXPECT_EQ(a.hudState.typing.target, "Ana");
  EXPECT_FALSE(r6test::Logged("typing line of a closed window let go"));
  a.CloseChat();
  a.Frame();
  EXPECT_FALSE(a.hudState.typing.open);
}

// While the exchange or the atlas is open the board is not drawn and no
// stale box of it can be pressed; it comes back when they close.
TEST_F(PressStage, TheExchangeAndTheAtlasHideTheTargetBoard) {
  Enter();
  r6app::Application& a = *app;
  TargetAPlayer(a, player);
  const r6m::TargetBoard& board = a.mainHud.targetBoard;
  ASSERT_FALSE(board.buttons.actions.empty());
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "exchange" : "atlas");
    const auto trade = [&a](bool open) {
      std::lock_guard<std::mutex> lock(a.network.mutex);
      a.network.world->exchange.open = open;
    };
    if (which == 0) trade(true);
    if (which == 1) a.Route({"ToggleAtlas", ""});
    a.Frame();
    EXPECT_TRUE(board.buttons.actions.empty());
    EXPECT_EQ(board.buttons.board.w, 0);
    EXPECT_EQ(board.buttons.close.w, 0);
    for (size_t i = Group(PressRow::kTargetBoard).start;
         i < Group(PressRow::kTargetBoard).start + Group(PressRow::kTargetBoard).count; ++i) {
      EXPECT_EQ(a.hudState.touchControls.buttons[i].w, 0) << i;
    }
    if (which == 0) trade(false);
    if (which == 1) a.Route({"ToggleAtlas", ""});
    a.Frame();
    EXPECT_FALSE(board.buttons.actions.empty());
  }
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

// On the desktop the bag cell under the pointer becomes the selected item's
// use-on target when the item can be used on it; the box of a tall item's
// lower cell names its top cell. Off the desktop there is none.
TEST_F(PressStage, TheUseOnTargetFollowsTheItemRules) {
  Enter();
  r6app::Application& a = *app;
  auto info = [&a](uint32_t vnum, const char* type, const char* subtype, int32_t size) {
    r6m::ItemInfo i;
    i.type = type;
    i.subtype = subtype;
    i.size = size;
    a.tables.itemTable.items[vnum] = i;
  };
  info(27001, "ITEM_SARNU", "", 1);
  info(150, "ITEM_WEAPON", "WEAPON_SWORD", 2);
  info(12010, "ITEM_ARMOR", "ARMOR_HEAD", 1);
  r6net::World& server = *a.network.world;
  server.inventory[0].vnum = 27001;
  server.inventory[5].vnum = 150;
  server.inventory[5].sockets = {0, 1, 0};
  server.inventory[3].vnum = 12010;
  server.inventory[3].sockets = {1, 1, 1};
  // The bag's boxes as its drawing lays them out: five columns.
  for (size_t i = 0; i < 45; ++i) {
    a.items.inventoryButtons.cells[i] = {100 + 40 * float(i % 5), 100 + 40 * float(i / 5), 38, 38};
  }
  a.items.inventory.open = true;
  a.items.inventory.selected = 0;
  const float kx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float ky = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  struct Case {
    const char* what;
    size_t box;
    int32_t target;
  };
  const Case cases[] = {
      {"the weapon's top cell", 5, 5},
      {"the weapon's lower cell", 10, 5},
      {"a helmet", 3, -1},
      {"an empty cell", 20, -1},
      {"the stone itself", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const r6m::Box& b = a.items.inventoryButtons.cells[c.box];
    a.hudState.pointer.lastPointer = {(b.x + 19) * kx, (b.y + 19) * ky};
    a.Frame();
    EXPECT_EQ(a.items.useOnTarget, c.target);
  }
  a.hudState.touchControls.desktop = false;
  const r6m::Box& b = a.items.inventoryButtons.cells[5];
  a.hudState.pointer.lastPointer = {(b.x + 19) * kx, (b.y + 19) * ky};
  a.Frame();
  EXPECT_EQ(a.items.useOnTarget, -1);
}

// The chat panel and the chat log through the frame: the panel's mode
// button from its press row, the log opened by its key, and a tap on a
// linked line of the log opening the item's popup anchored at that line.
TEST_F(PressStage, ChatPanelAndLogTakeTheirPressesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  a.OpenChat();
  a.Frame();
  a.Frame();
  ASSERT_TRUE(a.social.chatPanel.view.open);
  const int mode = IndexIn(PressRow::kChat, a.social.chatPanel.buttons.mode);
  ASSERT_GE(mode, 0);
  ASSERT_GT(a.social.chatPanel.buttons.mode.w, 0);
  Record(size_t(mode));
  a.Frame();
  EXPECT_EQ(a.hudState.typing.text, U"#");
  a.CloseChat();

  r6m::PushChat(a.chatLog, {a.clock(), r6m::ChatText{0, U"[Espada]", 0xFDFF7C, 0}}, 4,
                {"item:13:1:0:0:1c"}, 1);
  Key(r6m::KeyEvent::Physical::L);
  a.Frame();
  a.Frame();  // the press rectangles gathered before this frame's drawing
  const r6app::ChatLogWindow& log = a.social.chatLogWindow;
  ASSERT_TRUE(log.view.open);
  ASSERT_EQ(log.buttons.lineBoxes.size(), 1u);
  const Box row = log.buttons.lineBoxes[0].box;
  const r6m::InputScale k = r6m::InputScaleOf(a.Context(r6app::kViewHud, a.clock()));
  auto& t = a.hudState.touchControls;
  t.pressStart = {(row.x + 5) * k.x, (row.y + 2) * k.y};
  t.releasePoint = {(row.x + 5) * k.x, (row.y + 4) * k.y};
  const int area = IndexIn(PressRow::kChatLog, log.buttons.lineArea);
  ASSERT_GE(area, 0);
  Record(size_t(area));
  a.Frame();
  const r6app::ChatItemPopup& popup = a.social.chatPanel.popup;
  ASSERT_TRUE(popup.shown);
  EXPECT_EQ(popup.item.vnum, 19u);
  EXPECT_TRUE(r6m::SameBox(popup.anchor, row));
}

// A whisper through the frame: it leaves a letter, the letter's press opens
// the window and addresses the typing line, Enter sends the reply into the
// conversation, and minimise turns it back into a letter.
TEST_F(PressStage, WhisperLettersAndWindowTakeTheirPressesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->whispers.push_back({0, "Brun", "hola"});
  }
  a.Frame();
  r6app::WhisperWindow& w = a.social.whisper;
  ASSERT_EQ(w.whisperLetters, std::vector<std::string>{"Brun"});
  a.Frame();  // the letters' rectangles gathered before this frame's drawing
  ASSERT_EQ(w.letterBoxes.size(), 1u);
  const int letter = IndexIn(PressRow::kWhisper, w.letterBoxes[0]);
  ASSERT_GE(letter, 0);
  Record(size_t(letter));
  a.Frame();
  EXPECT_EQ(w.whisperPartner, "Brun");
  EXPECT_TRUE(w.whisperLetters.empty());
  EXPECT_EQ(a.hudState.typing.target, "Brun");
  a.Frame();
  ASSERT_TRUE(w.view.open);
  ASSERT_GT(w.buttons.minimize.w, 0);
  Sent();
  for (char32_t ch : std::u32string(U"qué tal")) {
    r6m::KeyEvent e;
    e.ch = ch;
    e.down = true;
    a.OnKey(e);
  }
  a.OnKey(r6app::SendKey());
  ASSERT_EQ(w.whisperLines["Brun"].size(), 2u);
  EXPECT_NE(w.whisperLines["Brun"][1].text.find(U"qué tal"), std::u32string::npos);
  EXPECT_EQ(Sent().size(), 1u) << "the whisper went to the server";
  a.Frame();
  a.Frame();
  const int minimise = IndexIn(PressRow::kWhisper, w.buttons.minimize);
  ASSERT_GE(minimise, 0);
  Record(size_t(minimise));
  a.Frame();
  EXPECT_TRUE(w.whisperPartner.empty());
  EXPECT_EQ(w.whisperLetters, std::vector<std::string>{"Brun"});
  EXPECT_FALSE(a.hudState.typing.open);
}

}  // namespace

namespace {

// The shop search through the frame: the menu's entry opens it, its boxes
// are the press row's, an answer fills it, two rows marked and bought
// through one question go out 0.4 s apart, and close closes it.
TEST_F(PressStage, TheShopSearchFromTheMenuToTheQueue) {
  Enter();
  r6app::Application& a = *app;
  r6m::GameMenu& menu = a.hudState.gameMenu;
  a.tables.inventoryLayout.offlineShops = true;
  menu.open = 1;
  a.Frame();
  size_t entry = menu.indices.size();
  for (size_t k = 0; k < menu.indices.size(); ++k) {
    if (std::string(r6m::kMenuEntries[size_t(menu.indices[k])].key) == "shopsearch") entry = k;
  }
  ASSERT_LT(entry, menu.indices.size());
  Record(size_t(IndexIn(PressRow::kGameMenu, menu.buttons.entries[entry])));
  a.Frame();
  r6app::ShopSearch& s = a.shops.search;
  ASSERT_TRUE(s.view.open);
  EXPECT_EQ(menu.open, 0);
  EXPECT_TRUE(Shown().empty()) << "no notice that it is coming";
  a.Frame();
  EXPECT_EQ(Group(PressRow::kShopSearch).boxes, r6app::ShopSearchPressList(s));

  std::vector<r6net::World::ShopSearchItem> offers(3);
  for (uint32_t i = 0; i < 3; ++i) {
    offers[i].id = 10 + i;
    offers[i].ownerId = 900 + i;
    offers[i].item.vnum = 11;
    offers[i].item.count = 1;
    offers[i].price = 0;  // the player here has no money
    offers[i].displayPos = i;
    offers[i].buyerName = "Vendedor";
  }
  a.network.world->shopSearch = offers;
  ++a.network.world->shopSearchRevision;
  a.Frame();
  a.Frame();
  ASSERT_EQ(s.view.rows.size(), 3u);
  ASSERT_EQ(s.buttons.checkBoxes.size(), 3u);
  // A right press asks about the row it lands on, though the last frame saw
  // the pointer over another; no leaves the list as it was.
  const float k = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  r6m::PointerEvent e;
  e.x = (s.buttons.rowBoxes[0].x + 4) * k;
  e.y = (s.buttons.rowBoxes[0].y + 4) * k;
  a.OnPointer(e);
  a.Frame();
  ASSERT_EQ(s.hoveredRow, 0);
  e.kind = r6m::PointerEvent::kSecondaryDown;
  e.x = (s.buttons.rowBoxes[2].x + 4) * k;
  e.y = (s.buttons.rowBoxes[2].y + 4) * k;
  a.OnPointer(e);
  EXPECT_EQ(s.view.selectedRow, 2);
  ASSERT_TRUE(a.hudState.question.view.open);
  e.kind = r6m::PointerEvent::kSecondaryUp;
  a.OnPointer(e);
  a.Frame();
  Record(size_t(IndexIn(PressRow::kQuestion, a.hudState.question.buttons.no)));
  a.Frame();
  EXPECT_FALSE(a.hudState.question.view.open);
  EXPECT_TRUE(s.bought.empty());
  // The pointer leaves, so the hovered row's tooltip covers no check box.
  a.OnPointer(r6m::PointerEvent{});
  a.Frame();
  for (size_t row : {0u, 2u}) {
    Record(size_t(IndexIn(PressRow::kShopSearch, s.buttons.checkBoxes[row])));
    a.Frame();
    a.Frame();
  }
  EXPECT_EQ(s.marked, (std::set<uint32_t>{10, 12}));
  ASSERT_GT(s.buttons.buyMarked.w, 0);
  Record(size_t(IndexIn(PressRow::kShopSearch, s.buttons.buyMarked)));
  a.Frame();
  ASSERT_TRUE(a.hudState.question.view.open);
  a.Frame();
  Record(size_t(IndexIn(PressRow::kQuestion, a.hudState.question.buttons.yes)));
  a.Frame();
  EXPECT_EQ(s.bought, std::set<uint32_t>{}) << "the first goes out the frame after";
  now += 0.02;
  a.Frame();
  EXPECT_EQ(s.bought, std::set<uint32_t>{10});
  now += 0.3;
  a.Frame();
  EXPECT_EQ(s.bought, std::set<uint32_t>{10});
  now += 0.11;
  a.Frame();
  EXPECT_EQ(s.bought, (std::set<uint32_t>{10, 12}));
  EXPECT_EQ(s.view.rows.size(), 1u);
  Record(size_t(IndexIn(PressRow::kShopSearch, s.buttons.close)));
  a.Frame();
  EXPECT_FALSE(s.view.open);
  a.Frame();
  EXPECT_EQ(Group(PressRow::kShopSearch).count, 0u);
}

// The item mall through the real frame: the menu entry opens it and asks for
// the catalogue, the catalogue's card is drawn with a buy button, the press
// asks, and yes sends the purchase; the close box ends its presses.
TEST_F(PressStage, TheItemMallFromTheMenuToThePurchase) {
  Enter();
  r6app::Application& a = *app;
  r6m::GameMenu& menu = a.hudState.gameMenu;
  a.tables.inventoryLayout.offlineShops = true;
  menu.open = 1;
  a.Frame();
  size_t entry = menu.indices.size();
  for (size_t k = 0; k < menu.indices.size(); ++k) {
    if (std::string(r6m::kMenuEntries[size_t(menu.indices[k])].key) == "itemshop_catalog") {
      entry = k;
    }
  }
  ASSERT_LT(entry, menu.indices.size());
  Sent();
  Record(size_t(IndexIn(PressRow::kGameMenu, menu.buttons.entries[entry])));
  a.Frame();
  r6app::ItemMall& m = a.shops.mall;
  ASSERT_TRUE(m.view.open);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop data -1"});
  EXPECT_TRUE(Shown().empty()) << "no notice that it is coming";

  r6net::ItemShopItem offer;
  offer.id = 5;
  offer.vnum = 11;
  offer.price = 30;
  offer.popularity = 1;
  offer.stock = -1;
  a.network.world->itemShopItems = {{0, {{0, {offer}}}}};
  a.network.world->itemShopLoaded = true;
  a.network.world->itemShopCoins = 100;
  a.Frame();
  a.Frame();
  ASSERT_EQ(m.view.cards.size(), 1u);
  EXPECT_EQ(m.view.coinText, U"100");
  EXPECT_EQ(Group(PressRow::kItemShop).boxes, r6app::ItemShopPressList(a.shops));
  ASSERT_EQ(m.buttons.buyBoxes.size(), 1u);
  ASSERT_GT(m.buttons.buyBoxes[0].w, 0);
  Record(size_t(IndexIn(PressRow::kItemShop, m.buttons.buyBoxes[0])));
  a.Frame();
  ASSERT_TRUE(a.hudState.question.view.open);
  a.Frame();
  Record(size_t(IndexIn(PressRow::kQuestion, a.hudState.question.buttons.yes)));
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop buy 5 1"});
  // The router's roulette word reaches this mall's wheel.
  ASSERT_TRUE(a.commandHandlers.wheelResult);
  a.commandHandlers.wheelResult(3, now);
  EXPECT_TRUE(m.spinning);
  const float turn = std::fmod(m.targetAngle, 360.0f);
  EXPECT_TRUE(turn == 252 || turn == -108) << turn;
  a.Frame();  // the question's boxes leave the list
  Record(size_t(IndexIn(PressRow::kItemShop, m.buttons.close)));
  a.Frame();
  EXPECT_FALSE(m.view.open);
  a.Frame();
  EXPECT_EQ(Group(PressRow::kItemShop).count, 0u);
}

// The look preview through the real frame: the card under the pointer shows
// its tooltip with "Vista previa", whose press opens the preview on the
// player; while it is open only its buttons act; it closes with the mall.
// From the bag, Shift and X open one that stays while the mall is closed.
TEST_F(PressStage, TheLookPreviewFromTheMallCardAndTheBag) {
  Enter();
  r6app::Application& a = *app;
  r6m::ItemInfo& costume = a.tables.itemTable.items[11];
  costume.type = "ITEM_COSTUME";
  costume.subtype = "COSTUME_BODY";
  costume.antiFlags = "ANTI_ASSASSIN";
  r6app::ItemMall& m = a.shops.mall;
  r6app::ItemPreview& preview = a.shops.preview;
  a.Route({r6m::kRequestOpenItemMall, ""});
  r6net::ItemShopItem offer;
  offer.id = 5;
  offer.vnum = 11;
  offer.price = 30;
  offer.stock = -1;
  a.network.world->itemShopItems = {{0, {{0, {offer}}}}};
  a.network.world->itemShopLoaded = true;
  a.Frame();
  a.Frame();
  ASSERT_EQ(m.buttons.cardBoxes.size(), 1u);
  const float k = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  r6m::PointerEvent e;
  e.x = (m.buttons.cardBoxes[0].x + 4) * k;
  e.y = (m.buttons.cardBoxes[0].y + 4) * k;
  a.OnPointer(e);
  a.Frame();
  EXPECT_EQ(m.selectedCard, 5u);
  ASSERT_EQ(m.tooltipButtons.size(), 1u) << "the costume has a look";
  Record(size_t(IndexIn(PressRow::kItemShop, m.tooltipButtons[0])));
  a.Frame();
  ASSERT_TRUE(preview.view.open);
  EXPECT_EQ(preview.item, 11u);
  EXPECT_TRUE(preview.view.dressed);
  EXPECT_FALSE(preview.view.raceAvailable[1]);
  EXPECT_EQ(m.selectedCard, 0u) << "the card tooltip closed";
  a.Frame();
  ASSERT_GT(preview.buttons.race2.w, 0);
  Record(size_t(IndexIn(PressRow::kItemShop, preview.buttons.race2)));
  a.Frame();
  EXPECT_EQ(preview.view.race, 2);
  Record(size_t(IndexIn(PressRow::kItemShop, preview.buttons.race1)));
  Record(size_t(IndexIn(PressRow::kItemShop, m.buttons.homeTab)));
  a.Frame();
  EXPECT_EQ(preview.view.race, 2) << "race 1 is excluded";
  EXPECT_TRUE(m.view.open) << "the mall under the preview takes no press";
  Record(size_t(IndexIn(PressRow::kItemShop, m.buttons.close)));
  a.Frame();
  EXPECT_TRUE(m.view.open);
  a.Frame();
  Record(size_t(IndexIn(PressRow::kItemShop, preview.buttons.close)));
  a.Frame();
  EXPECT_FALSE(preview.view.open);
  EXPECT_TRUE(m.view.open);

  // Opened from the mall, it closes with the mall.
  r6app::OpenItemLook(a.shops, 11, r6app::ItemMallInputsOf(a), now, false);
  m.view.open = false;
  a.Frame();
  EXPECT_FALSE(preview.view.open);

  // From the bag with Shift and X held it stays without the mall.
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->inventory[3].vnum = 11;
    a.network.world->inventory[3].count = 1;
  }
  a.Route({r6m::kRequestToggleInventory, ""});
  a.Frame();
  a.Frame();
  const r6app::InventoryButtons& bag = a.items.inventoryButtons;
  ASSERT_GT(bag.cells[3].w, 0);
  a.hudState.desktopKeys.held[size_t(r6m::KeyEvent::Physical::Shift)] = 1;
  a.hudState.desktopKeys.held[size_t(r6m::KeyEvent::Physical::X)] = 1;
  Record(size_t(IndexIn(PressRow::kInventory, bag.cells[3])));
  a.Frame();
  a.Frame();
  EXPECT_TRUE(preview.view.open);
  EXPECT_TRUE(preview.openedOutsideMall);
  EXPECT_EQ(a.items.inventory.selected, -1) << "the cell was not picked";
}

}  // namespace

namespace {

// The inventory through the real frame: "I" opens it, its drawing gives the
// bag cells boxes, a press on a cell reaches the window and picks its item,
// a second press lets go, and "I" closes it again.
TEST_F(PressStage, TheInventoryPicksACellThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->inventory[3].vnum = 27001;
    a.network.world->inventory[3].count = 1;
  }
  a.tables.itemTable.items[27001].icon = "potion";
  a.Route({r6m::kRequestToggleInventory, ""});
  a.Frame();
  ASSERT_TRUE(a.items.inventory.open);
  const r6app::InventoryButtons& b = a.items.inventoryButtons;
  ASSERT_GT(b.panel.w, 0);
  ASSERT_GT(b.cells[3].w, 0);
  EXPECT_EQ(a.items.inventory.slots.count(3), 1u);
  for (int32_t expected : {3, -1}) {
    Record(size_t(IndexIn(PressRow::kInventory, b.cells[3])));
    a.Frame();
    EXPECT_EQ(a.items.inventory.selected, expected);
  }
  a.Route({r6m::kRequestToggleInventory, ""});
  a.Frame();
  EXPECT_FALSE(a.items.inventory.open);
  EXPECT_EQ(b.panel.w, 0);
}

// A picked item pressed onto a free bag cell moves there through the frame,
// and the selected item's split button reaches the split dialog.
TEST_F(PressStage, TheInventoryMovesAndSplitsThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->inventory[3].vnum = 27001;
    a.network.world->inventory[3].count = 5;
  }
  a.tables.itemTable.items[27001].icon = "potion";
  a.Route({r6m::kRequestToggleInventory, ""});
  a.Frame();
  const r6app::InventoryButtons& b = a.items.inventoryButtons;
  ASSERT_GT(b.cells[8].w, 0);
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.commands.clear();
  }
  for (size_t cell : {3, 8}) {
    Record(size_t(IndexIn(PressRow::kInventory, b.cells[cell])));
    a.Frame();
  }
  bool moved = false;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      moved |= command.kind == r6m::ClientCommand::kMoveItem && command.a == 3 && command.b == 8 &&
               command.count == 0;
    }
  }
  EXPECT_TRUE(moved);
  a.Route({r6app::kRequestSplitStack, "3"});
  EXPECT_TRUE(a.hudState.textInput.view.open);
  EXPECT_NE(a.hudState.textInput.view.title.find(U"(1-4)"), std::u32string::npos);
}

// The sort button asks first; yes announces the sort to the server, and the
// frame's sort step then moves one item at a time as the server carries the
// moves out, until it says the bag is sorted.
TEST_F(PressStage, TheSortButtonSortsTheBagThroughTheFrame) {
  // The new art's title bar carries the sort button.
  const r6test::Bytes png = r6test::SolidPng(8, 8);
  world.platform.packed["ui/pc/sprites.txt"] = r6test::SpriteSheet(
      {{"rework_inv/new_equipment_bg", 156, 180}, {"game/inventory/refresh_small_button_01", 19, 19}});
  world.platform.packed["ui/client/taskbar.png"] = std::string(png.begin(), png.end());
  Enter();
  r6app::Application& a = *app;
  a.tables.itemTable.items[27001].icon = "potion";
  a.tables.itemTable.items[27001].type = "ITEM_USE";
  a.tables.itemTable.items[19].icon = "sword";
  a.tables.itemTable.items[19].type = "ITEM_WEAPON";
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->inventory[0].vnum = 27001;
    a.network.world->inventory[0].count = 5;
    a.network.world->inventory[10].vnum = 19;
    a.network.world->inventory[10].count = 1;
  }
  a.Route({r6m::kRequestToggleInventory, ""});
  a.Frame();
  const r6app::InventoryButtons& b = a.items.inventoryButtons;
  ASSERT_GT(b.sort.w, 0);
  Sent();
  Record(size_t(IndexIn(PressRow::kInventory, b.sort)));
  a.Frame();
  ASSERT_TRUE(a.hudState.question.view.open);
  EXPECT_EQ(Sent(), std::vector<std::string>{}) << "nothing before the answer";
  a.Frame();
  Record(size_t(IndexIn(PressRow::kQuestion, a.hudState.question.buttons.yes)));
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/click_sort_items"});
  // The server carries each move out; the next step follows its confirmation.
  std::vector<std::pair<uint32_t, uint32_t>> moves;
  for (int frame = 0; frame < 60 && a.items.inventory.sorting; ++frame) {
    now += 0.05;
    a.Frame();
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      if (command.kind != r6m::ClientCommand::kMoveItem) continue;
      moves.push_back({command.a, command.b});
      auto& bag = a.network.world->inventory;
      bag[int32_t(command.b)] = bag[int32_t(command.a)];
      bag.erase(int32_t(command.a));
    }
    a.network.commands.clear();
  }
  EXPECT_EQ(moves, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}, {10, 0}}));
  EXPECT_FALSE(a.items.inventory.sorting);
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().back(), U"Inventario ordenado.");
}

// The storage the server grants opens beside the inventory through the
// frame, and a bag item pressed onto one of its free cells is put in.
TEST_F(PressStage, TheStoragePutsAnItemInThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->safebox.size = 9;
    a.network.world->safebox.generation += 1;
    a.network.world->inventory[3].vnum = 27001;
    a.network.world->inventory[3].count = 1;
  }
  a.tables.itemTable.items[27001].icon = "potion";
  a.Frame();
  ASSERT_TRUE(a.items.safebox.open);
  ASSERT_TRUE(a.items.inventory.open);
  a.Frame();
  const r6app::SafeboxButtons& b = a.items.safeboxButtons;
  ASSERT_GT(b.cells[6].w, 0);
  a.items.inventory.selected = 3;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.commands.clear();
  }
  Record(size_t(IndexIn(PressRow::kStorageGroup, b.cells[6])));
  a.Frame();
  bool putIn = false;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      putIn |= command.kind == r6m::ClientCommand::kSafeboxIn && command.a == 3 && command.b == 6;
    }
  }
  EXPECT_TRUE(putIn);
  EXPECT_EQ(a.items.inventory.selected, -1);
}

// The NPC shop through the real frame: the world's shop opens the window,
// two presses within 0.4 s on one cell buy it, a right click on a cell asks,
// and the close box leaves the shop.
TEST_F(PressStage, TheShopBuysByASecondPressThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  a.tables.itemTable.items[27001].icon = "potion";
  a.tables.itemTable.items[27001].size = 1;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::ShopState& shop = a.network.world->shop;
    shop.open = true;
    shop.ownerVid = 9;
    shop.slots[3].vnum = 27001;
    shop.slots[3].count = 1;
    shop.slots[3].price = 50;
  }
  a.Frame();
  const r6app::ShopWindow& w = a.shops.shop;
  ASSERT_TRUE(w.view.open);
  a.Frame();
  EXPECT_EQ(Group(PressRow::kShop).boxes, r6app::ShopPressList(w));
  ASSERT_GT(w.buttons.cells[3].w, 0);
  const auto commands = [&a](r6m::ClientCommand::Kind kind) {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    std::vector<int32_t> cells;
    for (const r6m::ClientCommand& command : a.network.commands) {
      if (command.kind == kind) cells.push_back(int32_t(command.c));
    }
    return cells;
  };
  Record(size_t(IndexIn(PressRow::kShop, w.buttons.cells[3])));
  a.Frame();
  EXPECT_EQ(w.view.selectedCell, 3);
  EXPECT_TRUE(commands(r6m::ClientCommand::kBuyFromShop).empty());
  now += 0.2;
  Record(size_t(IndexIn(PressRow::kShop, w.buttons.cells[3])));
  a.Frame();
  EXPECT_EQ(commands(r6m::ClientCommand::kBuyFromShop), std::vector<int32_t>{3});
  EXPECT_EQ(w.view.selectedCell, -1);

  // A right press asks about the cell it lands on, though the last frame saw
  // the pointer over another; yes buys that cell.
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->shop.slots[8] = a.network.world->shop.slots[3];
  }
  a.Frame();
  const float k = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  r6m::PointerEvent e;
  e.x = (w.buttons.cells[3].x + 4) * k;
  e.y = (w.buttons.cells[3].y + 4) * k;
  a.OnPointer(e);
  a.Frame();
  e.kind = r6m::PointerEvent::kSecondaryDown;
  e.x = (w.buttons.cells[8].x + 4) * k;
  e.y = (w.buttons.cells[8].y + 4) * k;
  a.OnPointer(e);
  ASSERT_TRUE(a.hudState.question.view.open);
  a.hudState.question.onYes();
  a.hudState.question.view.open = false;
  EXPECT_EQ(commands(r6m::ClientCommand::kBuyFromShop), (std::vector<int32_t>{3, 8}));
  e.kind = r6m::PointerEvent::kSecondaryUp;
  a.OnPointer(e);
  a.Frame();
  Record(size_t(IndexIn(PressRow::kShop, w.buttons.close)));
  a.Frame();
  EXPECT_EQ(commands(r6m::ClientCommand::kLeaveShop).size(), 1u);
}

// Shift and X held over a shop's cell open the look preview of its goods on
// the player's own character; it stays without the item mall, and the cell
// is not chosen.
TEST_F(PressStage, TheLookPreviewFromAShopCellThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  r6m::ItemInfo& costume = a.tables.itemTable.items[11];
  costume.type = "ITEM_COSTUME";
  costume.subtype = "COSTUME_BODY";
  costume.icon = "potion";
  costume.size = 1;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::ShopState& shop = a.network.world->shop;
    shop.open = true;
    shop.ownerVid = 9;
    shop.slots[3].vnum = 11;
    shop.slots[3].count = 1;
    shop.slots[3].price = 50;
  }
  a.Frame();
  a.Frame();
  const r6app::ShopWindow& w = a.shops.shop;
  ASSERT_GT(w.buttons.cells[3].w, 0);
  a.hudState.desktopKeys.held[size_t(r6m::KeyEvent::Physical::Shift)] = 1;
  a.hudState.desktopKeys.held[size_t(r6m::KeyEvent::Physical::X)] = 1;
  Record(size_t(IndexIn(PressRow::kShop, w.buttons.cells[3])));
  a.Frame();
  a.Frame();
  const r6app::ItemPreview& preview = a.shops.preview;
  EXPECT_TRUE(preview.view.open);
  EXPECT_EQ(preview.item, 11u);
  EXPECT_TRUE(preview.openedOutsideMall);
  EXPECT_FALSE(a.shops.mall.view.open);
  EXPECT_EQ(w.view.selectedCell, -1) << "the cell was not chosen";
}

// The builder's model preview through the real frame on the recording
// renderer: the chosen model's figure is drawn into the preview box on the
// HUD model view; a model without a figure draws nothing there.
TEST_F(PressStage, TheBuilderPreviewDrawsTheChosenModelThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  const std::string file = world.dir / "shop_model.glb";
  ASSERT_EQ(r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/../../world/race_model.py",
                              {file, "WAIT:2"})
                .exitCode,
            0);
  world.platform.packed["races/30003/model.glb"] = r6test::ReadWholeFile(file);
  r6app::HandleCommandLine(a, "OpenOfflineShop");
  a.Frame();
  a.Frame();
  const r6app::ShopWindow& w = a.shops.shop;
  ASSERT_TRUE(a.shops.offlineShopBuilderOpen);
  ASSERT_GT(w.buttons.modelPreview.w, 4);
  ASSERT_GT(w.buttons.modelForward.w, 0);
  EXPECT_EQ(r6gfx::rec::lastFrame()->findView(r6app::kViewHudModel), nullptr)
      << "model 0 has no figure";
  for (int i = 0; i < 3; ++i) {
    Record(size_t(IndexIn(PressRow::kShop, w.buttons.modelForward)));
    a.Frame();
  }
  ASSERT_EQ(w.builder.builderModel, 3);
  a.Frame();
  const r6gfx::rec::Frame* f = r6gfx::rec::lastFrame();
  const r6gfx::rec::View* v = f->findView(r6app::kViewHudModel);
  ASSERT_NE(v, nullptr);
  const r6m::Box& box = w.buttons.modelPreview;
  EXPECT_EQ(v->rect, (r6gfx::rec::Rect{uint16_t(box.x), uint16_t(box.y), uint16_t(box.w),
                                       uint16_t(box.h)}));
  EXPECT_FALSE(f->drawsIn(r6app::kViewHudModel).empty());
  Record(size_t(IndexIn(PressRow::kShop, w.buttons.modelForward)));
  a.Frame();
  a.Frame();
  EXPECT_EQ(r6gfx::rec::lastFrame()->findView(r6app::kViewHudModel), nullptr)
      << "model 4 has no figure";
}

// The special storage through the real frame: its key opens it, a right
// press uses the item under it, a selected bag item pressed onto an empty
// cell moves in, the stored item selected and taken out goes to a free bag
// cell, the close box closes it.
TEST_F(PressStage, TheSpecialStorageMovesItemsInAndOutThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  a.tables.itemTable.items[27001].icon = "potion";
  a.tables.itemTable.items[27001].size = 1;
  a.tables.itemTable.items[27002].icon = "potion";
  a.tables.itemTable.items[27002].size = 2;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->inventory[3].vnum = 27001;
    a.network.world->inventory[3].count = 1;
    a.network.world->specialStorages[6][4].vnum = 27001;
    a.network.world->specialStorages[6][4].count = 2;
    // The shown grid's first two cells: a small item and a tall one.
    for (int32_t g : {0, 45}) {
      a.network.world->specialStorages[6][g].vnum = 27001;
      a.network.world->specialStorages[6][g].count = 1;
      a.network.world->specialStorages[6][g + 1].vnum = 27002;
      a.network.world->specialStorages[6][g + 1].count = 1;
    }
  }
  a.Route({r6m::kRequestToggleSpecialStorage, ""});
  a.Frame();
  a.Frame();
  r6app::SpecialStorage& s = a.shops.specialStorage;
  ASSERT_TRUE(s.view.open);
  ASSERT_GT(s.buttons.cells[0][7].w + s.buttons.cells[1][7].w, 0);
  const int grid = s.buttons.cells[0][7].w > 0 ? 0 : 1;
  const auto moves = [&a] {
    std::vector<std::pair<int64_t, int64_t>> out;
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      if (command.kind == r6m::ClientCommand::kMoveItem) out.emplace_back(command.a, command.b);
    }
    a.network.commands.clear();
    return out;
  };
  moves();

  // A right press uses the item whose cells it lands on, though the last
  // frame saw the pointer over another item.
  const float k = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const auto at = [&s, k, grid](r6m::PointerEvent e, int32_t i) {
    e.x = (s.buttons.cells[size_t(grid)][size_t(i)].x + 4) * k;
    e.y = (s.buttons.cells[size_t(grid)][size_t(i)].y + 4) * k;
    return e;
  };
  a.OnPointer(at({}, 0));
  a.Frame();
  ASSERT_EQ(s.hoveredCell, grid * 45);
  r6m::PointerEvent right;
  right.kind = r6m::PointerEvent::kSecondaryDown;
  a.OnPointer(at(right, 6));  // under the tall item of cell 1
  right.kind = r6m::PointerEvent::kSecondaryUp;
  a.OnPointer(at(right, 6));
  {
    std::vector<int64_t> used;
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      if (command.kind == r6m::ClientCommand::kUseItem) used.push_back(command.a);
    }
    a.network.commands.clear();
    EXPECT_EQ(used, std::vector<int64_t>{6 * 65536 + grid * 45 + 1});
  }
  a.items.inventory.selected = 3;
  Record(size_t(IndexIn(PressRow::kSpecialStorage, s.buttons.cells[size_t(grid)][7])));
  a.Frame();
  EXPECT_EQ(moves(), (std::vector<std::pair<int64_t, int64_t>>{{3, 6 * 65536 + grid * 45 + 7}}));
  EXPECT_EQ(a.items.inventory.selected, -1);
  if (grid == 0) {
    Record(size_t(IndexIn(PressRow::kSpecialStorage, s.buttons.cells[0][4])));
    a.Frame();
    EXPECT_EQ(s.view.selected, 4);
  }
  Record(size_t(IndexIn(PressRow::kSpecialStorage, s.buttons.close)));
  a.Frame();
  EXPECT_FALSE(s.view.open);
  a.Frame();
  EXPECT_EQ(Group(PressRow::kSpecialStorage).count, 0u);
}

// The gem shop through the real frame: its boxes are the frame's, the
// question's yes pressed in the frame buys the offer, a right press asks
// about the offer under it, the close box closes.
TEST_F(PressStage, TheGemShopBuysThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  a.tables.itemTable.items[27001].icon = "potion";
  a.tables.itemTable.items[27001].size = 1;
  r6app::ShopsState& shops = a.shops;
  shops.gemShopOpen = true;
  shops.gemLoaded = true;
  shops.gemItems[1] = {27001, 1, 0, false};
  shops.gemItems[2] = {27001, 1, 7, false};
  a.Frame();
  a.Frame();
  ASSERT_GT(shops.gem.buttons.cells[1].w, 0);
  EXPECT_EQ(Group(PressRow::kGemShop).boxes, r6app::GemShopPressList(shops));
  Sent();
  r6m::HudState& h = a.hudState;
  a.snapshot.gem = 10;  // as the frame's points would give it
  r6app::AskGemBuy(shops, h, a.Context(r6app::kViewHud, a.clock()), r6app::GemShopInputsOf(a), 1,
                   a.clock());
  ASSERT_TRUE(h.question.view.open);
  a.Frame();
  Record(size_t(IndexIn(PressRow::kQuestion, h.question.buttons.yes)));
  a.Frame();
  std::vector<std::string> gem;
  for (const std::string& line : Sent()) {
    if (line.rfind("/gem", 0) == 0) gem.push_back(line);
  }
  EXPECT_EQ(gem, std::vector<std::string>{"/gem buy 1"});

  // A right press asks about the offer it lands on, though the last frame saw
  // the pointer over another; yes buys that offer.
  const float k = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  r6m::PointerEvent e;
  e.x = (shops.gem.buttons.cells[1].x + 4) * k;
  e.y = (shops.gem.buttons.cells[1].y + 4) * k;
  a.OnPointer(e);
  a.Frame();
  ASSERT_EQ(shops.gem.hovered, 1);
  a.snapshot.gem = 10;
  e.kind = r6m::PointerEvent::kSecondaryDown;
  e.x = (shops.gem.buttons.cells[2].x + 4) * k;
  e.y = (shops.gem.buttons.cells[2].y + 4) * k;
  a.OnPointer(e);
  ASSERT_TRUE(h.question.view.open);
  EXPECT_NE(h.question.view.text.find(U"por 7 gemas"), std::u32string::npos);
  e.kind = r6m::PointerEvent::kSecondaryUp;
  a.OnPointer(e);
  a.Frame();
  Record(size_t(IndexIn(PressRow::kQuestion, h.question.buttons.yes)));
  a.Frame();
  gem.clear();
  for (const std::string& line : Sent()) {
    if (line.rfind("/gem", 0) == 0) gem.push_back(line);
  }
  EXPECT_EQ(gem, std::vector<std::string>{"/gem buy 2"});
  a.Frame();
  Record(size_t(IndexIn(PressRow::kGemShop, shops.gem.buttons.close)));
  a.Frame();
  EXPECT_FALSE(shops.gemShopOpen);
}

// The server's refine offer opens the refine window through the frame, and
// its cancel button declines the offer at the server.
TEST_F(PressStage, TheRefineOfferIsDeclinedThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    auto& offer = a.network.world->refineOffer;
    offer.sequence += 1;
    offer.cell = 3;
    offer.resultVnum = 27001;
    offer.probability = 50;
    a.network.commands.clear();
  }
  a.tables.itemTable.items[27001].icon = "potion";
  a.Frame();
  ASSERT_TRUE(a.items.refine.open);
  a.Frame();
  const r6app::RefineButtons& b = a.items.refineButtons;
  ASSERT_GT(b.cancel.w, 0);
  Record(size_t(IndexIn(PressRow::kStorageGroup, b.cancel)));
  a.Frame();
  bool declined = false;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      declined |= command.kind == r6m::ClientCommand::kRefine && command.c == 255 && command.b == 255;
    }
  }
  EXPECT_TRUE(declined);
  EXPECT_FALSE(a.items.refine.open);
}

// The server's trade opens the trade window beside the inventory through
// the frame, and its accept button reaches the server as an accept.
TEST_F(PressStage, TheTradeAcceptsThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->exchange.open = true;
    a.network.commands.clear();
  }
  a.Frame();
  ASSERT_TRUE(a.items.exchange.open);
  EXPECT_TRUE(a.items.inventory.open);
  const r6app::ExchangeButtons& b = a.items.exchangeButtons;
  ASSERT_GT(b.accept.w, 0);
  Record(size_t(IndexIn(PressRow::kExchange, b.accept)));
  a.Frame();
  bool accepted = false;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      accepted |= command.kind == r6m::ClientCommand::kExchange && command.c == 4;
    }
  }
  EXPECT_TRUE(accepted);
}

// A point of `box` (input units) that the touch overlay gives to no button:
// the free part of a window's panel. {-1, -1} when there is none.
r6m::TouchControls::Point FreePointOf(const r6app::Application& a, const Box& box) {
  const r6m::TouchControls& t = a.hudState.touchControls;
  const float sx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float sy = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  for (float fy = 0.05f; fy < 1; fy += 0.05f) {
    for (float fx = 0.05f; fx < 1; fx += 0.05f) {
      const float px = (box.x + box.w * fx) * sx, py = (box.y + box.h * fy) * sy;
      if (t.OnWindow(px, py) && t.ButtonAt(px, py) < 0) return {px, py};
    }
  }
  return {-1, -1};
}

// One finger (the left button on the desktop) down at a point, moved by
// (dx, dy) over two frames, then lifted; points in HUD pixels.
void DragBy(r6app::Application& a, r6m::TouchControls::Point at, float dx, float dy,
            bool inputUnits = false) {
  const float sx = inputUnits ? 1 : float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float sy = inputUnits ? 1 : float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  // The pointer moves with the button, as the desktop reports both.
  auto touch = [&a](int phase, float tx, float ty) {
    r6m::PointerEvent moved;
    moved.kind = r6m::PointerEvent::kMoved;
    moved.x = tx;
    moved.y = ty;
    a.OnPointer(moved);
    r6m::TouchEvent e;
    e.phase = phase;
    e.touches = {{1, tx, ty}};
    a.OnTouch(e);
  };
  const float x = at.x * sx, y = at.y * sy;
  touch(0, x, y);
  a.Frame();
  touch(2, x + dx * sx, y + dy * sy);
  a.Frame();
  a.Frame();
  touch(3, x + dx * sx, y + dy * sy);
  a.Frame();
}

// The storage through the frame on the desktop: the pointer over an item
// shows its tooltip, the title strip and the panel's free part move the
// window, a picked item rides on the pointer, and Escape closes it.
TEST_F(PressStage, TheStorageShowsTipsMovesAndClosesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->safebox.size = 9;
    a.network.world->safebox.generation += 1;
    a.network.world->safebox.items[2].vnum = 27001;
    a.network.world->safebox.items[2].count = 1;
  }
  a.tables.itemTable.items[27001].icon = "potion";
  a.nameTags.itemNames[27001] = U"Poción";
  a.Frame();
  a.Frame();
  ASSERT_TRUE(a.items.safebox.open);
  const r6app::SafeboxButtons& b = a.items.safeboxButtons;
  ASSERT_GT(b.cells[2].w, 0);
  const auto pointAt = [&](const Box& box) {
    r6m::PointerEvent e;
    e.kind = r6m::PointerEvent::kMoved;
    e.x = (box.x + box.w / 2) * float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
    e.y = (box.y + box.h / 2) * float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
    a.OnPointer(e);
    a.Frame();
  };
  pointAt(b.cells[2]);
  EXPECT_EQ(a.items.storageHover, 2);
  EXPECT_FALSE(a.items.storageTooltipLines.empty());
  EXPECT_GT(a.items.storageTooltip.w, 0);
  pointAt(b.cells[3]);
  EXPECT_EQ(a.items.storageTooltip.w, 0);

  // The title strip, then the free part of the panel.
  const Box panel = b.panel;
  DragBy(a, {b.titleStrip.x + 10, b.titleStrip.y + b.titleStrip.h / 2}, 40, 30);
  EXPECT_NEAR(b.panel.x, panel.x + 40, 0.5f);
  EXPECT_NEAR(b.panel.y, panel.y + 30, 0.5f);
  EXPECT_TRUE(a.items.safebox.open) << "the strip's press does nothing else";
  const r6m::TouchControls::Point free = FreePointOf(a, b.panel);
  ASSERT_GE(free.x, 0) << "no free point on the panel";
  DragBy(a, free, -20, 10, true);
  EXPECT_NEAR(b.panel.x, panel.x + 20, 0.5f);
  EXPECT_NEAR(b.panel.y, panel.y + 40, 0.5f);

  // A picked chest item is carried and keeps the world's presses off.
  a.items.safeboxCell = 2;
  a.Frame();
  EXPECT_TRUE(r6m::AnyDesktopPick(a.Picks()));
  r6m::ClearDesktopPicks(a.Picks());
  a.Frame();
  EXPECT_EQ(a.items.safebox.selected, -1);

  Sent();
  Key(r6m::KeyEvent::Physical::Escape);
  a.Frame();
  a.Frame();
  EXPECT_FALSE(a.items.safebox.open);
  const std::vector<std::string> sent = Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "/safebox_close"), 1);
}

// The item-mall storage through the frame on the desktop: its item's
// tooltip under the pointer, its title strip moves it, Escape closes it
// before the storage.
TEST_F(PressStage, TheMallStorageShowsTipsMovesAndClosesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::World& w = *a.network.world;
    w.mall.size = 9;
    w.mall.generation += 1;
    w.mall.items[0].vnum = 27001;
    w.mall.items[0].count = 1;
    w.safebox.size = 9;
    w.safebox.generation += 1;
  }
  a.tables.itemTable.items[27001].icon = "potion";
  a.nameTags.itemNames[27001] = U"Poción";
  a.Frame();
  a.Frame();
  ASSERT_TRUE(a.items.mall.open);
  ASSERT_TRUE(a.items.safebox.open);
  const r6app::SafeboxButtons& b = a.items.mallButtons;
  ASSERT_GT(b.cells[0].w, 0);
  r6m::PointerEvent e;
  e.kind = r6m::PointerEvent::kMoved;
  e.x = (b.cells[0].x + 5) * float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  e.y = (b.cells[0].y + 5) * float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  a.OnPointer(e);
  a.Frame();
  EXPECT_EQ(a.items.mallHover, 0);
  EXPECT_GT(a.items.storageTooltip.w, 0);

  const Box panel = b.panel;
  DragBy(a, {b.titleStrip.x + 10, b.titleStrip.y + b.titleStrip.h / 2}, -40, 30);
  EXPECT_NEAR(b.panel.x, panel.x - 40, 0.5f);
  EXPECT_NEAR(b.panel.y, panel.y + 30, 0.5f);

  Sent();
  Key(r6m::KeyEvent::Physical::Escape);
  a.Frame();
  a.Frame();
  EXPECT_FALSE(a.items.mall.open);
  EXPECT_TRUE(a.items.safebox.open);
  const std::vector<std::string> sent = Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "/mall_close"), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "/safebox_close"), 0);
}

// The trade through the frame on the desktop: the pointer over an offered
// item shows its tip, the title bar moves the window, a bag item dropped on
// a player goes into the open trade, and Escape cancels the trade.
TEST_F(PressStage, TheTradeShowsTipsMovesAndCancelsThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->exchange.open = true;
    a.network.world->exchange.mine.items[0].vnum = 27001;
    a.network.world->exchange.mine.items[0].count = 1;
  }
  a.tables.itemTable.items[27001].icon = "potion";
  a.nameTags.itemNames[27001] = U"Poción";
  a.Frame();
  a.Frame();
  ASSERT_TRUE(a.items.exchange.open);
  EXPECT_TRUE(a.items.inventory.trading) << "the inventory knows: no selling mode";
  const r6app::ExchangeButtons& b = a.items.exchangeButtons;
  ASSERT_GT(b.mine[0].w, 0);
  const auto hudDraws = [&](const Box& box) {
    r6m::PointerEvent e;
    e.kind = r6m::PointerEvent::kMoved;
    e.x = (box.x + box.w / 2) * float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
    e.y = (box.y + box.h / 2) * float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
    a.OnPointer(e);
    a.Frame();
    return r6gfx::rec::lastFrame()->drawsIn(r6app::kViewHud).size();
  };
  const size_t off = hudDraws(b.mine[5]);
  EXPECT_GT(hudDraws(b.mine[0]), off) << "the offered item's tip";
  EXPECT_EQ(hudDraws(b.theirs[0]), off);

  const Box panel = b.panel;
  DragBy(a, {b.header.x + 10, b.header.y + b.header.h / 2}, 40, 30);
  EXPECT_NEAR(b.panel.x, panel.x + 40, 0.5f);
  EXPECT_NEAR(b.panel.y, panel.y + 30, 0.5f);

  // The world's drop on a player reaches the open trade's first free place.
  ASSERT_TRUE(a.world.picking.windows.tradeOpen);
  ASSERT_TRUE(a.world.picking.windows.offerToTrade);
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.commands.clear();
  }
  r6net::InventoryItem held;
  held.vnum = 27001;
  held.count = 1;
  a.world.picking.windows.offerToTrade(7, held);
  const auto trades = [&a] {
    std::vector<std::array<int64_t, 3>> out;
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      if (command.kind == r6m::ClientCommand::kExchange) {
        out.push_back({command.c, int64_t(command.b), int64_t(command.x)});
      }
    }
    a.network.commands.clear();
    return out;
  };
  EXPECT_EQ(trades(), (std::vector<std::array<int64_t, 3>>{{1, 1, 7}}));

  Key(r6m::KeyEvent::Physical::Escape);
  a.Frame();
  a.Frame();
  EXPECT_EQ(trades(), (std::vector<std::array<int64_t, 3>>{{5, 0, 0}}));
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->exchange.open = false;
  }
  // The world's picking runs before the HUD closes the window: a frame later.
  a.Frame();
  a.Frame();
  EXPECT_FALSE(a.world.picking.windows.tradeOpen);
}

// The refine window: Escape presses its close cross, which declines the
// offer; its title strip is a desktop drag under the name "refine".
TEST_F(PressStage, TheRefineWindowClosesByEscapeAndMovesByItsTitle) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    auto& offer = a.network.world->refineOffer;
    offer.sequence += 1;
    offer.cell = 3;
    offer.resultVnum = 27001;
    offer.probability = 50;
  }
  a.tables.itemTable.items[27001].icon = "potion";
  a.Frame();
  a.Frame();
  ASSERT_TRUE(a.items.refine.open);
  const Box panel = a.items.refineButtons.panel;
  ASSERT_GT(panel.w, 0);
  DragBy(a, {panel.x + 20, panel.y + 10}, -30, 25);
  EXPECT_NEAR(a.items.refineButtons.panel.x, panel.x - 30, 0.5f);
  EXPECT_NEAR(a.items.refineButtons.panel.y, panel.y + 25, 0.5f);
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.commands.clear();
  }
  Key(r6m::KeyEvent::Physical::Escape);
  a.Frame();
  a.Frame();
  EXPECT_FALSE(a.items.refine.open);
  bool declined = false;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      declined |= command.kind == r6m::ClientCommand::kRefine && command.c == 255;
    }
  }
  EXPECT_TRUE(declined);
}

// The server's sash packet opens the window beside the inventory; a bag
// cell picked, then the window's main cell pressed, registers it with the
// server; the server's answer fills the cell; Escape closes the window and
// tells the server.
TEST_F(PressStage, TheSashRegistersAndClosesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->inventory[3].vnum = 27001;
    a.network.world->inventory[3].count = 1;
    r6net::WorldRecords::SashEvent open;
    open.subheader = 0;
    open.flag = true;
    a.network.world->sashEvents.push_back(open);
    a.network.commands.clear();
  }
  a.tables.itemTable.items[27001].icon = "potion";
  a.Frame();
  a.Frame();
  ASSERT_TRUE(a.items.sash.open);
  ASSERT_TRUE(a.items.inventory.open);
  const r6app::SashButtons& b = a.items.sashButtons;
  const r6app::InventoryButtons& inventory = a.items.inventoryButtons;
  ASSERT_GT(b.panel.w, 0);
  EXPECT_LE(b.panel.x + b.panel.w, inventory.panel.x);  // left of the inventory
  Record(size_t(IndexIn(PressRow::kInventory, inventory.cells[3])));
  a.Frame();
  ASSERT_EQ(a.items.inventory.selected, 3);
  Record(size_t(IndexIn(PressRow::kSash, b.slots[0])));
  a.Frame();
  const auto sash = [&a] {
    std::vector<std::array<int, 3>> out;
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      if (command.kind == r6m::ClientCommand::kSash) out.push_back({int(command.c), int(command.b), int(command.a)});
    }
    a.network.commands.clear();
    return out;
  };
  EXPECT_EQ(sash(), (std::vector<std::array<int, 3>>{{1, 0, 3}}));
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::WorldRecords::SashEvent registered;
    registered.subheader = 2;
    registered.byte7 = 0;
    registered.word9 = 3;
    a.network.world->sashEvents.push_back(registered);
  }
  a.Frame();
  EXPECT_TRUE(a.items.sash.filled[0]);
  Key(r6m::KeyEvent::Physical::Escape);
  a.Frame();
  a.Frame();
  EXPECT_FALSE(a.items.sash.open);
  EXPECT_EQ(sash(), (std::vector<std::array<int, 3>>{{0, 0, 0}}));
}

// The inventory's dragon-soul button opens the window through the frame; a
// stone pressed twice within 0.4 s by the frame clock asks, and yes moves it
// from window 5 into its deck slot.
TEST_F(PressStage, TheDragonSoulEquipsAStoneThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  double fake = 500;
  a.clock = [&fake] { return fake; };
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->timedAffects[{r6app::kDragonSoulQualified, 0}] = {};
    auto& stone = a.network.world->dragonSoulInventory[4];
    stone.vnum = 110003;
    stone.count = 1;
    stone.sockets[0] = 100;
    a.network.commands.clear();
  }
  a.tables.itemTable.items[110003].subtype = "DS_SLOT3";
  a.tables.itemTable.items[110003].icon = "potion";
  a.hud.classicSprites["dragonsoul/dss_inventory_button_01"] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 30, 20};
  a.Route({r6m::kRequestToggleInventory, ""});
  a.Frame();
  const r6app::InventoryButtons& inventory = a.items.inventoryButtons;
  ASSERT_GT(inventory.dragonSoul.w, 0);
  Record(size_t(IndexIn(PressRow::kInventory, inventory.dragonSoul)));
  a.Frame();
  a.Frame();
  ASSERT_TRUE(a.items.dragonSoul.open);
  const r6app::DragonSoulButtons& b = a.items.dragonSoulButtons;
  ASSERT_GT(b.pageCells[4].w, 0);
  for (const double at : {501.0, 501.3}) {
    fake = at;
    Record(size_t(IndexIn(PressRow::kDragonSoul, b.pageCells[4])));
    a.Frame();
  }
  ASSERT_TRUE(a.hudState.question.view.open);
  a.Frame();
  Record(size_t(IndexIn(PressRow::kQuestion, a.hudState.question.buttons.yes)));
  a.Frame();
  const int32_t slot = r6app::DragonSoulDeckCell(a.Context(r6app::kViewHud, fake), 0, 2);
  bool moved = false;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      moved |= command.kind == r6m::ClientCommand::kMoveItem && command.a == uint32_t(5 * 65536 + 4) &&
               command.b == uint32_t(slot);
    }
  }
  EXPECT_TRUE(moved);
}

// The server's refine event opens the refine window beside the dragon-soul
// window through the frame; its close button tells the server.
TEST_F(PressStage, TheSoulRefineOpensBesideTheStonesAndClosesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->soulRefineEvents.push_back({0, 0});
    a.network.commands.clear();
  }
  a.Frame();
  a.Frame();
  ASSERT_TRUE(a.items.soulRefine.open);
  ASSERT_TRUE(a.items.dragonSoul.open);
  const r6app::DragonSoulRefineButtons& b = a.items.soulRefineButtons;
  const Box soul = a.items.dragonSoulButtons.panel;
  ASSERT_GT(b.panel.w, 0);
  ASSERT_GT(soul.w, 0);
  EXPECT_NEAR(b.panel.x + b.panel.w, soul.x, 0.5f);  // beside the stones' panel
  Record(size_t(IndexIn(PressRow::kSoulRefine, b.close)));
  a.Frame();
  EXPECT_FALSE(a.items.soulRefine.open);
  bool closed = false;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      closed |= command.kind == r6m::ClientCommand::kSoulRefine && command.c == 1;
    }
  }
  EXPECT_TRUE(closed);
}

}  // namespace

namespace {

// A click made as the pointer arrives on a chat-log tab, the move and the
// click between two frames, as at a low frame rate: the tab takes it.
TEST_F(PressStage, AChatLogTabClickedAsThePointerArrives) {
  const r6test::Bytes png = r6test::SolidPng(8, 8);
  world.platform.packed["ui/pc/sprites.txt"] = r6test::SpriteSheet(
      {{"public/xsmall_button_01", 44, 18}, {"public/xsmall_button_03", 44, 18}});
  world.platform.packed["ui/client/taskbar.png"] = std::string(png.begin(), png.end());
  Enter();
  r6app::Application& a = *app;
  Key(r6m::KeyEvent::Physical::L);
  a.Frame();
  a.OpenChat();
  a.Frame();
  a.Frame();
  const r6app::ChatLogWindow& log = a.social.chatLogWindow;
  ASSERT_TRUE(log.view.open);
  const Box tab = log.buttons.partyTab;
  ASSERT_GT(tab.w, 0);
  const float sx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float sy = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  auto pointer = [&a](float px, float py) {
    r6m::PointerEvent e;
    e.kind = r6m::PointerEvent::kMoved;
    e.x = px;
    e.y = py;
    a.OnPointer(e);
  };
  auto touch = [&a](int phase, float tx, float ty) {
    r6m::TouchEvent e;
    e.phase = phase;
    e.touches = {{1, tx, ty}};
    a.OnTouch(e);
  };
  // The pointer comes from the panel's log button, as after opening the log.
  const Box from = a.social.chatPanel.buttons.chatLog;
  pointer((from.x + from.w / 2) * sx, (from.y + from.h / 2) * sy);
  a.Frame();
  a.Frame();
  const Box seen = log.buttons.partyTab;  // where the player sees the tab
  const float x = (seen.x + seen.w / 2) * sx, y = (seen.y + seen.h / 2) * sy;
  pointer(x, y);
  touch(0, x, y);
  touch(3, x, y);
  a.Frame();
  a.Frame();
  EXPECT_TRUE(log.view.showParty);
  EXPECT_FALSE(log.view.showAll);
  EXPECT_TRUE(a.hudState.typing.open) << "the click was not taken for one in the world";
}

}  // namespace

namespace {

// The log opened from the panel docks above the panel as drawn that frame:
// opening it shortens the panel, and it must not stand a frame higher first.
TEST_F(PressStage, TheChatLogOpensDockedWhereItStays) {
  Enter();
  r6app::Application& a = *app;
  a.OpenChat();
  a.Frame();
  a.Frame();
  const float panelTop = a.social.chatPanel.buttons.panel.y;
  a.Route({r6m::kRequestToggleChatLog, ""});  // as the panel's log button asks
  const r6app::ChatLogWindow& log = a.social.chatLogWindow;
  ASSERT_TRUE(log.view.open);
  a.Frame();
  EXPECT_NE(a.social.chatPanel.buttons.panel.y, panelTop) << "the panel shortened";
  const Box first = log.buttons.window;
  ASSERT_GT(first.w, 0);
  a.Frame();
  EXPECT_TRUE(r6m::SameBox(first, log.buttons.window))
      << first.y << " then " << log.buttons.window.y;
}

}  // namespace

namespace {

// A click on a linked line of the chat log through the real touch events and
// frames: the next frame draws the item's card above the line, and the next
// press anywhere dismisses it.
TEST_F(PressStage, ALinkedLineShowsTheItemCardUntilTheNextPress) {
  Enter();
  r6app::Application& a = *app;
  r6m::PushChat(a.chatLog, {a.clock(), r6m::ChatText{0, U"Bo : mira [Espada]", 0xFDFF7C, 0}},
                4, {"item:13:1:0:0:1c"}, 1);
  Key(r6m::KeyEvent::Physical::L);
  a.Frame();
  a.Frame();
  const r6app::ChatLogWindow& log = a.social.chatLogWindow;
  ASSERT_EQ(log.buttons.lineBoxes.size(), 1u);
  const Box row = log.buttons.lineBoxes[0].box;
  const float sx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float sy = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  auto click = [&a, sx, sy](float x, float y) {
    for (int phase : {0, 3}) {
      r6m::TouchEvent e;
      e.phase = phase;
      e.touches = {{1, x * sx, y * sy}};
      a.OnTouch(e);
    }
  };
  EXPECT_EQ(a.social.chatItemTooltipBox.w, 0);
  click(row.x + 40, row.y + row.h / 2);
  a.Frame();
  const r6app::ChatItemPopup& popup = a.social.chatPanel.popup;
  ASSERT_TRUE(popup.shown);
  EXPECT_EQ(popup.item.vnum, 19u);
  a.Frame();
  const Box card = a.social.chatItemTooltipBox;
  ASSERT_GT(card.w, 0) << "the card is drawn";
  ASSERT_FALSE(popup.lines.empty());
  EXPECT_FALSE(popup.lines[0].text.empty()) << "the item's name leads the card";
  EXPECT_LE(card.y + card.h, row.y) << "above the line";
  // A press on the log's title bar, which does nothing itself: the card goes.
  const Box tab = log.buttons.titleBar;
  ASSERT_GT(tab.w, 0);
  click(tab.x + tab.w / 2, tab.y + tab.h / 2);
  a.Frame();
  EXPECT_FALSE(popup.shown);
  a.Frame();
  EXPECT_EQ(a.social.chatItemTooltipBox.w, 0);
  // Opened again, it goes with the log.
  ASSERT_TRUE(log.view.open);
  click(row.x + 40, row.y + row.h / 2);
  a.Frame();
  ASSERT_TRUE(popup.shown);
  Key(r6m::KeyEvent::Physical::L);
  a.Frame();
  EXPECT_FALSE(popup.shown) << "no window that opens it shows";
}

// The desktop panel's drag bar held and moved up through the frame adds a
// line per 15 scaled pixels; the wheel over the lines scrolls them back.
TEST_F(PressStage, TheChatDragBarAndTheWheelThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  for (int i = 0; i < 12; ++i) {
    r6m::PushChat(a.chatLog, {a.clock(), r6m::ChatText{0, U"linea", 0xFFFFFF, 0}}, 0, {}, 1);
  }
  a.OpenChat();
  a.Frame();
  a.Frame();
  const r6app::ChatWindow& chat = a.social.chatPanel;
  ASSERT_EQ(chat.buttons.rowsShown, 6);
  const Box bar = chat.buttons.dragBar;
  ASSERT_GT(bar.w, 0);
  const float sx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float sy = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  auto touch = [&a, sx, sy](int phase, float x, float y) {
    r6m::TouchEvent e;
    e.phase = phase;
    e.touches = {{1, x * sx, y * sy}};
    a.OnTouch(e);
  };
  const float x = bar.x + 50, y = bar.y + bar.h / 2;
  const float line = 15 * a.hud.uiScale;
  touch(0, x, y);
  a.Frame();
  touch(2, x, y - 2 * line);
  a.Frame();
  EXPECT_EQ(chat.view.desktopLineCount, 8);
  touch(3, x, y - 2 * line);
  a.Frame();
  a.Frame();
  EXPECT_EQ(chat.view.desktopLineCount, 8) << "let go, the count stays";
  EXPECT_EQ(chat.buttons.rowsShown, 8);
  EXPECT_TRUE(a.hudState.typing.open) << "the drag was not a click in the world";

  const Box lines = chat.buttons.lineArea;
  ASSERT_GT(lines.w, 0);
  a.OnWheel((lines.x + 20) * sx, (lines.y + 10) * sy, 3);
  a.Frame();
  EXPECT_EQ(chat.view.scroll, 3);
  a.OnWheel((lines.x + 20) * sx, (lines.y + 10) * sy, 3);
  EXPECT_EQ(a.hudState.typing.chatScroll, 4) << "no further than the oldest page";
  a.OnWheel((lines.x + 20) * sx, (lines.y + lines.h + 200) * sy, -3);
  EXPECT_EQ(a.hudState.typing.chatScroll, 4) << "off the lines the wheel is not the chat's";
}

// The community window through the frame: the taskbar's button opens it,
// its tabs and switches take presses from the press row, a saved switch
// reaches the server, and the wheel over its list scrolls it.
TEST_F(PressStage, TheCommunityWindowOpensSwitchesTabsAndSavesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  r6app::CommunityState& s = a.social.community;
  Record(a.presses.first.fixed + size_t(FixedButton::kMessenger));
  a.Frame();
  ASSERT_TRUE(s.view.open);
  a.Frame();
  ASSERT_GT(s.buttons.settingsTab.w, 0);
  const int tab = IndexIn(PressRow::kMessenger, s.buttons.settingsTab);
  ASSERT_GE(tab, 0);
  Record(size_t(tab));
  a.Frame();
  EXPECT_EQ(s.view.tab, 2);
  a.Frame();
  ASSERT_GE(s.buttons.switchBoxes.size(), 1u);
  const int toggle = IndexIn(PressRow::kMessenger, s.buttons.switchBoxes[0]);
  ASSERT_GE(toggle, 0);
  Record(size_t(toggle));
  a.Frame();
  a.Frame();
  EXPECT_TRUE(s.view.settings[1].on) << "whispers blocked, pending";
  a.Frame();
  Record(size_t(IndexIn(PressRow::kMessenger, s.buttons.save)));
  a.Frame();
  ASSERT_TRUE(a.hudState.question.view.open);
  a.Frame();
  Record(size_t(IndexIn(PressRow::kQuestion, a.hudState.question.buttons.yes)));
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/setblockmode 8"});
  // The close box closes it; nothing of it is left to press.
  a.Frame();
  Record(size_t(IndexIn(PressRow::kMessenger, s.buttons.close)));
  a.Frame();
  EXPECT_FALSE(s.view.open);
  a.Frame();
  for (const Box* box : Group(PressRow::kMessenger).boxes) EXPECT_FALSE(box->w > 0);
}

}  // namespace

namespace {

// Translations are asked in the interface language's code and number,
// whatever folder its assets come from (Spanish's is none).
TEST_F(PressStage, TranslationsNameTheInterfaceLanguage) {
  Enter();
  r6app::Application& a = *app;
  for (const auto& [row, code, number] :
       {std::tuple<int, const char*, int>{0, "es", 5}, {1, "en", 1}, {6, "de", 2}}) {
    a.settings.language = row;
    EXPECT_EQ(r6app::WhisperInputsOf(a).language, code);
    // The chat intake sets the service each frame from what the inputs gather.
    r6app::UpdateChat(a.social.chat, r6app::ChatInputsOf(a), 0);
    EXPECT_EQ(a.social.whisper.translations.language, code);
    EXPECT_EQ(a.social.whisper.translations.languageNumber, number);
  }
}

// The party column through the frame: the leader's press on a member's row
// opens the classic role menu, and its attacker button gives the role.
TEST_F(PressStage, ThePartyColumnGivesARoleThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::World::PartyMember self, member;
    self.pid = 1;
    self.vid = 77;
    self.name = "Yo";
    self.state = 1;
    member.pid = 2;
    member.vid = 88;
    member.name = "Ana";
    a.network.world->party = {self, member};
    a.network.world->skillLevels.assign(122, r6net::SkillLevel{0, 0});
    a.network.world->skillLevels[121].level = 20;
    a.network.commands.clear();
  }
  a.Frame();
  const r6app::PartyWindow& party = a.social.party;
  ASSERT_EQ(party.view.members.size(), 2u);
  EXPECT_TRUE(party.view.leader);
  EXPECT_GT(a.mainHud.hud.partyListRight, 0) << "the classic column's edge";
  const int row = IndexIn(PressRow::kParty, party.buttons.rows[1]);
  ASSERT_GE(row, 0);
  Record(size_t(row));
  a.Frame();
  ASSERT_EQ(party.view.selected, 1);
  a.Frame();  // the menu is drawn the frame after the press
  const int attacker = IndexIn(PressRow::kParty, party.buttons.actions[0]);
  ASSERT_GE(attacker, 0);
  ASSERT_GT(party.buttons.actions[0].w, 0);
  Record(size_t(attacker));
  a.Frame();
  EXPECT_EQ(party.view.selected, -1);
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> roles;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      if (command.kind == r6m::ClientCommand::kSetPartyRole) {
        roles.emplace_back(command.a, command.c, command.b);
      }
    }
  }
  EXPECT_EQ(roles, (std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{{2, 2, 1}}));
}

// The build window through the frame: the minimap's build request opens it
// with the table read, a row press chooses, and without a loaded map the
// place button and the minimap's button stay off; the placement bar's
// presses move the point and close it.
TEST_F(PressStage, TheBuildWindowAndPlacementBarTakePressesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  world.platform.packed[r6app::kBuildTablePath] =
      "14001\tHEADQUARTER\tSede\t1000\t\t360\n14002\tHEADQUARTER\tMuro\t10\t\t0\n";
  a.Route({r6m::kRequestToggleBuildShop, ""});
  a.Frame();
  const r6app::BuildState& build = a.social.build;
  ASSERT_TRUE(build.view.open);
  ASSERT_EQ(build.view.rows.size(), 2u);
  const int row = IndexIn(PressRow::kBuild, build.buttons.rows[1]);
  ASSERT_GE(row, 0);
  Record(size_t(row));
  a.Frame();
  EXPECT_EQ(build.view.selected, 1);
  a.Frame();  // the view shows the choice the frame after the press
  EXPECT_EQ(build.view.name, U"Muro");
  EXPECT_FALSE(build.view.onOwnLand) << "no map is loaded";
  EXPECT_FALSE(a.mainHud.hud.onOwnLand);
  const int place = IndexIn(PressRow::kBuild, build.buttons.place);
  ASSERT_GE(place, 0);
  Record(size_t(place));
  a.Frame();
  EXPECT_TRUE(build.view.open);
  EXPECT_FALSE(build.placer.open);
  const int close = IndexIn(PressRow::kBuild, build.buttons.close);
  ASSERT_GE(close, 0);
  Record(size_t(close));
  a.Frame();
  EXPECT_FALSE(build.view.open);
  // The bar as a place press leaves it, facing along the view's heading 0.
  a.social.build.placer.open = true;
  a.social.build.placed = 14001;
  a.social.build.x = a.world.playerX;
  a.social.build.y = a.world.playerY - 600;
  a.world.camera.yaw = 0;
  a.Frame();
  EXPECT_EQ(build.placer.message, U"Fuera de tu terreno");
  const int up = IndexIn(PressRow::kBuildPlacer, build.placerButtons.up);
  ASSERT_GE(up, 0);
  Record(size_t(up));
  a.Frame();
  EXPECT_NEAR(build.y, a.world.playerY - 700, 0.01);
  const int accept = IndexIn(PressRow::kBuildPlacer, build.placerButtons.accept);
  ASSERT_GE(accept, 0);
  Record(size_t(accept));
  a.Frame();
  EXPECT_TRUE(build.placer.open) << "off the land nothing is sent";
  EXPECT_TRUE(Sent().empty());
  const int cancel = IndexIn(PressRow::kBuildPlacer, build.placerButtons.cancel);
  ASSERT_GE(cancel, 0);
  Record(size_t(cancel));
  a.Frame();
  EXPECT_FALSE(build.placer.open);
}

}  // namespace

namespace {

// The cube through the real frame: the server's word opens it, the press
// stage hands a grid cell and the OK button to the window, the lines leave.
TEST_F(PressStage, TheCubeTakesABagItemAndCraftsThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  a.tables.itemTable.items[27001].icon = "potion";
  a.tables.itemTable.items[27001].size = 1;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->inventory[3].vnum = 27001;
    a.network.world->inventory[3].count = 1;
  }
  EXPECT_EQ(r6app::HandleCommandLine(a, "cube open 20"), 86);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cube r_info"});
  r6app::HandleCommandLine(a, "cube r_list 20 0 27001,1");
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cube r_info 0 1"});
  a.Frame();
  a.Frame();
  const r6app::CubeButtons& b = a.items.cube.buttons;
  ASSERT_TRUE(a.items.cube.view.open);
  ASSERT_GT(b.cells[0].w, 0);
  Sent();  // the inventory the cube opened asks for the second set
  a.items.inventory.selected = 3;
  Record(size_t(IndexIn(PressRow::kCube, b.cells[0])));
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cube add 0 3"});
  a.Frame();
  EXPECT_TRUE(a.items.cube.view.cellUsed[0]);
  Record(size_t(IndexIn(PressRow::kCube, b.make)));
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cube make"});
  Record(size_t(IndexIn(PressRow::kCube, b.cancel)));
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cube close"});
  EXPECT_FALSE(a.items.cube.view.open);
}

}  // namespace

namespace {

// The crafting window through the real frame: the server's packets open it,
// a recipe row, "+" twice and OK reach the server as one craft of three.
TEST_F(PressStage, TheCraftingWindowCraftsThreeThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    auto& events = a.network.world->cubeEvents;
    r6net::WorldRecords::CubeRecipeEvent e;
    events.push_back(e);
    e.subheader = 1;
    events.push_back(e);
    e.subheader = 2;
    e.resultVnum = 27001;
    e.resultCount = 1;
    e.flag = true;
    e.category = "SASH";
    events.push_back(e);
    a.network.commands.clear();
  }
  a.Frame();
  a.Frame();
  const r6app::CubeRenewalButtons& b = a.items.crafting.buttons;
  ASSERT_TRUE(a.items.crafting.view.open);
  ASSERT_GT(b.rows[1].w, 0);
  Record(size_t(IndexIn(PressRow::kCubeRenewal, b.rows[1])));
  a.Frame();
  EXPECT_EQ(a.items.crafting.view.selected, 0);
  a.Frame();
  for (int i = 0; i < 2; ++i) {
    Record(size_t(IndexIn(PressRow::kCubeRenewal, b.plus)));
    a.Frame();
  }
  Record(size_t(IndexIn(PressRow::kCubeRenewal, b.make)));
  a.Frame();
  std::vector<std::array<int64_t, 3>> crafts;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      if (command.kind == r6m::ClientCommand::kCubeRenewal) {
        crafts.push_back({int64_t(command.c), command.b, command.a});
      }
    }
  }
  EXPECT_EQ(crafts, (std::vector<std::array<int64_t, 3>>{{4, 0, 3}}));

  // On a touch screen the result shows its item's card at the pressed box;
  // the next press elsewhere lets it go.
  world.platform.desktopPoint = 0;
  a.Frame();
  a.Frame();
  ASSERT_EQ(r6m::gDesktopPoint, 0.0f);
  ASSERT_GT(b.result.w, 0);
  Record(size_t(IndexIn(PressRow::kCubeRenewal, b.result)));
  a.Frame();
  const r6app::ChatItemPopup& card = a.social.chatPanel.popup;
  EXPECT_TRUE(card.shown);
  EXPECT_EQ(card.item.vnum, 27001u);
  EXPECT_EQ(card.item.count, 1u);
  EXPECT_EQ(card.anchor.x, b.result.x);
  a.Frame();
  EXPECT_TRUE(a.social.chatPanel.popup.shown) << "kept while the crafting window shows";
  Record(size_t(IndexIn(PressRow::kCubeRenewal, b.plus)));
  a.Frame();
  EXPECT_FALSE(a.social.chatPanel.popup.shown);
}

}  // namespace

namespace {

// The sixth-and-seventh-bonus window through the real frame: the server's
// packet opens it, a bag item goes into its slot, add and the question's yes
// send the request.
TEST_F(PressStage, TheBonusWindowRegistersAndAsksThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  a.tables.itemTable.items[11].type = "ITEM_WEAPON";
  a.tables.itemTable.items[11].size = 1;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    auto& item = a.network.world->inventory[3];
    item.vnum = 11;
    item.count = 1;
    for (size_t i = 0; i < 5; ++i) item.attrType[i] = uint8_t(i + 1);
    a.network.world->attr67Open = true;
  }
  a.Frame();
  a.Frame();
  const r6app::Attr67Buttons& b = a.items.attr67.buttons;
  ASSERT_TRUE(a.items.attr67.view.open);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/attr67 info", "/change_equip_wa 0"}));
  a.items.inventory.selected = 3;
  Record(size_t(IndexIn(PressRow::kAttr67, b.slots[0])));
  a.Frame();
  EXPECT_EQ(a.items.attr67.registered, 3);
  a.Frame();
  ASSERT_GT(b.add.w, 0);
  Record(size_t(IndexIn(PressRow::kAttr67, b.add)));
  a.Frame();
  a.Frame();
  ASSERT_GT(a.hudState.question.buttons.yes.w, 0);
  Record(size_t(IndexIn(PressRow::kQuestion, a.hudState.question.buttons.yes)));
  a.Frame();
  int requests = 0;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      requests += command.kind == r6m::ClientCommand::kAttr67 && command.a == 3 && command.c == 1;
    }
  }
  EXPECT_EQ(requests, 1);
  EXPECT_FALSE(a.items.attr67.view.open);
}

// The switchbot opened from the game menu: a selected bag item pressed into
// slot 1, a bonus chosen for the first row, start: the typed request.
TEST_F(PressStage, TheSwitchbotTakesABagItemAndStartsThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  a.tables.itemTable.items[11].type = "ITEM_WEAPON";
  a.tables.itemTable.items[11].size = 1;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    auto& item = a.network.world->inventory[3];
    item.vnum = 11;
    item.count = 1;
    a.network.world->switchbotAttributes[0] = {{1, 2000}};
  }
  r6m::GameMenu& menu = a.hudState.gameMenu;
  a.tables.inventoryLayout.offlineShops = true;  // else the menu stays closed
  menu.open = 1;
  a.Frame();
  size_t entry = menu.indices.size();
  for (size_t k = 0; k < menu.indices.size(); ++k) {
    if (std::string(r6m::kMenuEntries[size_t(menu.indices[k])].key) == "switchbot") entry = k;
  }
  ASSERT_LT(entry, menu.buttons.entries.size());
  Record(size_t(IndexIn(PressRow::kGameMenu, menu.buttons.entries[entry])));
  a.Frame();
  a.Frame();
  const r6app::SwitchbotButtons& b = a.items.switchbot.buttons;
  ASSERT_TRUE(a.items.switchbot.view.open);
  ASSERT_GT(b.slots[0].w, 0);
  a.items.inventory.selected = 3;
  Record(size_t(IndexIn(PressRow::kSwitchbot, b.slots[0])));
  a.Frame();
  const int32_t window = r6app::SwitchbotWindow(a.profile.Const("SWITCHBOT", -1));
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    int moves = 0;
    for (const r6m::ClientCommand& command : a.network.commands) {
      moves += command.kind == r6m::ClientCommand::kMoveItem && command.a == 3 &&
               command.b == uint32_t(window << 16);
    }
    EXPECT_EQ(moves, 1);
    // The server moves it.
    a.network.world->switchbotItems[0] = a.network.world->inventory[3];
    a.network.world->inventory.erase(3);
  }
  a.Frame();
  Record(size_t(IndexIn(PressRow::kSwitchbot, b.names[0])));
  a.Frame();
  a.Frame();
  ASSERT_EQ(a.items.switchbot.view.bonusChooser, 0);
  ASSERT_EQ(b.choices.size(), 1u);
  Record(size_t(IndexIn(PressRow::kSwitchbot, b.choices[0])));
  a.Frame();
  a.Frame();
  ASSERT_TRUE(a.items.switchbot.view.canStart);
  Record(size_t(IndexIn(PressRow::kSwitchbot, b.start)));
  a.Frame();
  std::lock_guard<std::mutex> lock(a.network.mutex);
  std::vector<int32_t> numbers;
  for (const r6m::ClientCommand& command : a.network.commands) {
    if (command.kind == r6m::ClientCommand::kSwitchbotStart && command.c == 0) numbers = command.numbers;
  }
  ASSERT_EQ(numbers.size(), 20u);
  EXPECT_EQ(numbers[0], 1);
  EXPECT_EQ(numbers[1], 2000);
}

}  // namespace
