// Every entry of the window table walked through the real frame on the
// recording renderer: opened the way the program opens it (its opener, else
// what the server sends, a key or a press), drawn that frame by its own HUD
// row, a press on it taken by its own press row, Escape's click on the first
// close box drawn (else its last step), moved on the desktop by its panel or
// title strip and on a touch screen by a finger on its title bar. A window
// added to the table with an opener, a menu key, an opening request or an
// opening server word is walked here without a new test; one with none of
// these fails the walk, by its key, until it has a way below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/application/hud_frame_state.h"
#include "app/application/press_tables.h"
#include "app/application/window_table.h"
#include "app/hud/game_menu.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_requests.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "base/input_events.h"
#include "features/items/dragon_soul.h"
#include "features/items/items_state.h"
#include "features/pets_games/pets_games_state.h"
#include "features/progression/battle_pass.h"
#include "features/progression/progression_state.h"
#include "features/shops/shops_state.h"
#include "features/shops/special_storage.h"
#include "features/social/build.h"
#include "features/social/guild.h"
#include "features/social/social_state.h"
#include "net/world.h"
#include "tests/app/application/press_stage_fixture.h"
#include "tests/support/png_bytes.h"
#include "ui/hud/main_hud_state.h"
#include "ui/tables/interface_sounds.h"

namespace {

using r6app::WindowEntry;
using r6app::WindowGrip;
using Phys = r6m::KeyEvent::Physical;
using r6m::PressRow;

// The player's name (its guild's leader) and a trading partner.
constexpr char kSelf[] = "Yo";
constexpr uint32_t kPartnerVid = 88;

class WindowWalk : public r6test::PressStage {
 protected:
  void EnterWalk(bool desktop) {
    world.platform.desktopPoint = desktop ? 1 : 0;
    player.vid = 77;
    player.type = 6;
    player.level = 30;
    player.guild = 9;
    player.name = kSelf;
    EnterWorld(player, true);
    Frames(1);
    ASSERT_TRUE(app->InWorld());
    // What the windows need to open: a guild this player leads, the
    // dragon-soul qualification, a server with offline shops (else the game
    // menu stays shut) and the calendar's board picture.
    ChangeWorld([](r6net::World& w) {
      w.guild.loaded = true;
      w.guild.masterPid = 1;
      w.guildMembers[1].name = kSelf;
      w.timedAffects[{r6app::kDragonSoulQualified, 0}] = {};
    });
    app->tables.inventoryLayout.offlineShops = true;
    const r6test::Bytes board = r6test::SolidPng(4, 4);
    world.platform.packed["ui/cal/board.png"] = std::string(board.begin(), board.end());
    app->hud.classicSprites["game/event_calendar/board"] = {"cal/board.png", 0, 0, 1, 1, 16, 16};
    // The atlas shows the map the player stands on: one sector without GPU
    // objects, and its picture's size.
    app->world.terrain.sectors.resize(1);
    app->world.terrain.sectorsX = app->world.terrain.sectorsY = 1;
    app->world.terrain.mapName = "walk_map";
    world.platform.packed["ui/atlas/atlas.txt"] = "walk_map 256 256";
    Frames(1);
  }

  // The interface sounds played from now on, by name, into `heard`.
  void HearSounds() {
    r6m::InterfaceSounds& sounds = app->tables.interfaceSounds;
    sounds.cache.clear();
    sounds.load = [](const std::string&) { return std::vector<uint8_t>{1}; };
    sounds.decode = [](const std::vector<uint8_t>&) {
      return std::make_shared<const std::vector<int16_t>>(1, int16_t(1));
    };
    sounds.play = [this, &sounds](const r6m::SoundSamples& samples, float) {
      for (const auto& [name, cached] : sounds.cache) {
        if (cached == samples) heard.push_back(name);
      }
    };
    app->settings.options.sound = 1;
  }
  std::vector<std::string> heard;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      now += 0.05;
      app->Frame();
    }
  }

  // A line the server sends, handled by the next frame's router.
  void ServerSays(const std::string& line) {
    ChangeWorld([&line](r6net::World& w) { w.commandLines.push_back(line); });
  }

  void KeyDown(Phys key, bool down) {
    r6m::KeyEvent e;
    e.physical = key;
    e.down = down;
    app->OnKey(e);
  }

  // A click (the left button, a tap) at a point of the HUD.
  void ClickAt(float x, float y) {
    const r6m::TouchControls::Point at = ToInput(x, y);
    for (int phase : {0, 3}) {
      r6m::TouchEvent e;
      e.phase = phase;
      e.touches = {{1, at.x, at.y}};
      app->OnTouch(e);
    }
  }

  // A press recorded on `box` of `row` as drawn, and the frame that takes it.
  void PressOn(PressRow row, const r6m::Box& box) {
    const int index = IndexIn(row, box);
    ASSERT_GE(index, 0) << "not on its row";
    Record(size_t(index));
    Frames(1);
  }

  // A character of the player's empire beside the player, in the world.
  void PartnerNearby() {
    ChangeWorld([](r6net::World& w) {
      r6net::Entity& e = w.entities[kPartnerVid];
      e.vid = kPartnerVid;
      e.type = 6;
      e.name = "Ana";
      e.position[0] = 100;
    });
  }

  // How the program opens each window that has no opener of its own and
  // that no menu key, opening request or bare server word of its entry
  // opens: the server's packet (the world it leaves), a server line with its
  // arguments, a key or a press, by the window's key.
  struct Way {
    const char* how;
    std::function<void()> open;
  };
  std::map<std::string, Way> Ways() {
    r6app::Application& a = *app;
    return {
        {"question", {"the server's party request", [this] { ServerSays("PartyRequest 88"); }}},
        {"textinput",
         {"the server's storage password word", [this] { ServerSays("ShowMeSafeboxPassword"); }}},
        {"targetboard",
         {"a character picked in the world",
          [this, &a] {
            PartnerNearby();
            Frames(1);
            a.world.targetVid = kPartnerVid;  // what a pick leaves
          }}},
        {"draggeditem",
         {"a bag item held and moved",
          [this, &a] {
            GiveBagItem(0, 27001);
            a.Route({r6m::kRequestToggleInventory, ""});
            Frames(2);
            HoldAndMoveBagCell(0);
          }}},
        {"bagsort",
         {"the special storage's sort button, answered yes",
          [this, &a] {
            a.Route({r6m::kRequestToggleSpecialStorage, ""});
            Frames(2);
            PressOn(PressRow::kSpecialStorage, a.shops.specialStorage.buttons.sort);
            Frames(1);
            PressOn(PressRow::kQuestion, a.hudState.question.buttons.yes);
          }}},
        {"refine",
         {"the server's refine offer",
          [this] {
            ChangeWorld([](r6net::World& w) {
              w.refineOffer.sequence += 1;
              w.refineOffer.resultVnum = 11;
            });
          }}},
        {"mallstorage",
         {"the server's item-mall storage",
          [this] {
            ChangeWorld([](r6net::World& w) {
              w.mall.size = 9;
              w.mall.generation += 1;
            });
          }}},
        {"safebox",
         {"the server's storage",
          [this] {
            ChangeWorld([](r6net::World& w) {
              w.safebox.size = 9;
              w.safebox.generation += 1;
            });
          }}},
        {"exchange",
         {"the server's trade",
          [this] {
            PartnerNearby();
            ChangeWorld([](r6net::World& w) {
              w.exchange.open = true;
              w.exchange.targetVid = kPartnerVid;
            });
          }}},
        {"cube", {"the server's cube opening", [this] { ServerSays("cube open 20018"); }}},
        {"crafting",
         {"the server's crafting list",
          [this] { ChangeWorld([](r6net::World& w) { w.cubeEvents.push_back({}); }); }}},
        {"attr67",
         {"the server's bonus window",
          [this] { ChangeWorld([](r6net::World& w) { w.attr67Open = true; }); }}},
        {"soulrefine",
         {"the server's dragon-soul refine",
          [this] { ChangeWorld([](r6net::World& w) { w.soulRefineEvents.push_back({}); }); }}},
        {"shop",
         {"the server's shop",
          [this] { ChangeWorld([](r6net::World& w) { w.shop.open = true; }); }}},
        {"itempreview",
         {"a bag item's look: Shift and X held on its cell",
          [this, &a] {
            a.tables.itemTable.items[11299].type = "ITEM_ARMOR";
            a.tables.itemTable.items[11299].subtype = "ARMOR_BODY";
            GiveBagItem(0, 11299);
            a.Route({r6m::kRequestToggleInventory, ""});
            Frames(2);
            KeyDown(Phys::Shift, true);
            KeyDown(Phys::X, true);
            PressOn(PressRow::kInventory, a.items.inventory.buttons.cells[0]);
            KeyDown(Phys::X, false);
            KeyDown(Phys::Shift, false);
          }}},
        {"whisper",
         {"a partner's name", [&a] { a.Route({r6m::kRequestOpenWhisper, "Ana"}); }}},
        {"chat", {"the Return key", [this] { Key(Phys::Return); }}},
        {"chatlink",
         {"a press on a linked line of the chat log",
          [this, &a] {
            r6m::PushChat(a.chatLog, {a.clock(), r6m::ChatText{0, U"[Espada]", 0xFDFF7C, 0}}, 4,
                          {"item:13:1:0:0:1c"}, 1);
            Key(Phys::L);
            Frames(2);
            const auto& lines = a.social.chatLogWindow.buttons.lineBoxes;
            ASSERT_FALSE(lines.empty());
            const r6m::Box row = lines[0].box;
            ClickAt(row.x + 20, row.y + row.h / 2);
          }}},
        {"party",
         {"the server's party",
          [this] {
            ChangeWorld([](r6net::World& w) {
              r6net::World::PartyMember self, member;
              self.pid = 1;
              self.vid = 77;
              self.name = kSelf;
              self.state = 1;
              member.pid = 2;
              member.vid = kPartnerVid;
              member.name = "Ana";
              w.party = {self, member};
            });
          }}},
        {"markpicker",
         {"the guild window's mark request",
          [&a] { a.Route({r6app::kRequestOpenMarkPicker, ""}); }}},
        {"build", {"the minimap's build request", [this] { OpenBuild(); }}},
        {"buildplacer",
         {"the build window's place button on the guild's land",
          [this, &a] {
            ChangeWorld([](r6net::World& w) {
              r6net::World::LandArea land;
              land.w5 = 9;
              land.w1 = land.w2 = -100000;
              land.w3 = land.w4 = 200000;
              w.landAreas = {land};
            });
            OpenBuild();
            Frames(1);
            PressOn(PressRow::kBuild, a.social.build.buttons.rows[0]);
            Frames(1);
            PressOn(PressRow::kBuild, a.social.build.buttons.place);
          }}},
        {"guildwar",
         {"the server's war declaration",
          [this] {
            ChangeWorld([](r6net::World& w) {
              w.guildNames[5] = "Rivales";
              w.warDeclarations.push_back({5, 0});
            });
          }}},
        {"questdialog",
         {"the server's quest script",
          [this] {
            ChangeWorld([](r6net::World& w) { w.scriptMessages.push_back({1, "Hola"}); });
          }}},
        {"questnotices",
         {"unread quests and the server's categories",
          [this] {
            ChangeWorld([](r6net::World& w) {
              w.quests[1].title = "Lobos";
              w.quests[2].title = "Fiesta";
            });
            ServerSays("quest_category 2:3");
          }}},
        {"fishgame",
         {"the server's fishing game", [this] { ServerSays("OpenFishGameWindow 3"); }}},
        {"autoskill",
         {"the server's skill-group word", [this] { ServerSays("OpenAutoSkill"); }}},
        {"petinfo", {"growth pets on, then the menu's pet key", [this] { OpenGrowthPet(); }}},
        {"petfeed",
         {"the growth pet's feed button",
          [this, &a] {
            a.tables.itemTable.items[55701].type = "ITEM_PET";
            GiveBagItem(5, 55701);
            ServerSays("PetSetSlotIndex 5");
            OpenGrowthPet();
            Frames(2);
            PressOn(PressRow::kPetOfficial, a.petsGames.petOfficial.buttons.subButtons[0]);
          }}},
        {"pethatch",
         {"an egg used from the bag",
          [this, &a] {
            ServerSays("petsys 2");
            GiveBagItem(0, 55401);
            a.Route({r6m::kRequestToggleInventory, ""});
            Frames(2);
            const r6m::Box cell = a.items.inventory.buttons.cells[0];
            const auto at = ToInput(cell.x + cell.w / 2, cell.y + cell.h / 2);
            for (auto kind : {r6m::PointerEvent::kMoved, r6m::PointerEvent::kSecondaryDown,
                              r6m::PointerEvent::kSecondaryUp}) {
              r6m::PointerEvent e;
              e.kind = kind;
              e.x = at.x;
              e.y = at.y;
              a.OnPointer(e);
            }
          }}},
        // Nothing in play opens the simple pass (the menu's pass is the
        // extended one): setting its record stands for what would.
        {"battlepass",
         {"its record's flag", [&a] {
            a.progression.pass.view.open = true;
            a.progression.pass.openedAt = a.clock();
          }}},
        {"help",
         {"the options' help button",
          [this, &a] {
            Key(Phys::Escape);
            Frames(2);
            PressOn(PressRow::kOptions, a.screens.optionsButtons.help);
          }}},
    };
  }

  // A finger down on the drawn bag cell `cell`, held past the touch screen's
  // arming time, then moved three cells to the left, still down.
  void HoldAndMoveBagCell(size_t cell) {
    const r6m::Box box = app->items.inventory.buttons.cells[cell];
    const auto from = ToInput(box.x + box.w / 2, box.y + box.h / 2);
    const auto to = ToInput(box.x + box.w / 2 - 3 * box.w, box.y + box.h / 2);
    r6m::TouchEvent e;
    e.touches = {{2, from.x, from.y}};
    app->OnTouch(e);
    Frames(8);
    e.phase = 2;
    e.touches = {{2, to.x, to.y}};
    app->OnTouch(e);
  }

  void OpenBuild() {
    world.platform.packed[r6app::kBuildTablePath] =
        "14001\tHEADQUARTER\tSede\t1000\t\t360\n14002\tHEADQUARTER\tMuro\t10\t\t0\n";
    app->Route({r6m::kRequestToggleBuildShop, ""});
  }

  void OpenGrowthPet() {
    ServerSays("petsys 2");
    Frames(1);
    app->Route({r6m::kRequestOpenMenuByKey, "pet"});
  }

  // The windows the game never shows, each with what shows it: none of them
  // is walked, and each reason is checked.
  struct Unshown {
    const char* why;
    std::function<void(const WindowEntry& e)> check;
  };
  std::map<std::string, Unshown> UnshownWindows() {
    r6app::Application& a = *app;
    // Its server words go to stand-ins, and nothing in the table opens it.
    const auto notBuilt = [](const WindowEntry& e) {
      EXPECT_FALSE(e.open || e.menuRequest || !e.words.empty() || !e.requests.empty())
          << "it has a way to open now: walk it";
    };
    return {
        {"beltpouch",
         {"the pouch beside the bag stays hidden",
          [this, &a](const WindowEntry& e) {
            a.Route({r6m::kRequestToggleInventory, ""});
            a.items.inventory.pouch.open = true;
            Frames(1);
            EXPECT_FALSE(e.isOpen(a)) << "its row hides it";
          }}},
        {"wiki",
         {"the wiki shows in studio mode only",
          [this, &a](const WindowEntry& e) {
            a.Route({r6app::kRequestOpenWikiSheet, "27001"});
            EXPECT_TRUE(e.isOpen(a));
            Frames(1);
            EXPECT_FALSE(e.isOpen(a)) << "its row closes it in the game";
          }}},
        {"botadmin", {"not built", notBuilt}},
        {"mercguild", {"not built", notBuilt}},
        {"mercmenu", {"not built", notBuilt}},
    };
  }

  // Opens the window: its opener, else its way above, else what its entry
  // names (its menu key, its requests, its server words), each tried alone.
  // `how` says which; false when nothing opened it.
  bool Open(const WindowEntry& e, std::string& how) {
    if (e.open) {
      how = "its opener";
      e.open(*app);
      Frames(2);
      return e.isOpen(*app);
    }
    const std::map<std::string, Way> ways = Ways();
    if (const auto way = ways.find(e.key); way != ways.end()) {
      how = way->second.how;
      way->second.open();
      Frames(2);
      return e.isOpen(*app);
    }
    const auto tried = [&](const std::string& what) {
      Frames(2);
      if (e.isOpen(*app)) {
        how = what;
        return true;
      }
      CloseAll();
      return false;
    };
    if (e.menuKey) {
      app->Route({r6m::kRequestOpenMenuByKey, e.menuKey});
      if (tried(std::string("its menu key ") + e.menuKey)) return true;
    }
    for (const r6app::RequestRoute& r : e.requests) {
      app->Route({std::string(r.name), ""});
      if (tried("its request " + std::string(r.name))) return true;
    }
    for (const r6app::WindowWord& w : e.words) {
      ServerSays(std::string(w.word));
      if (tried("its server word " + std::string(w.word))) return true;
    }
    return false;
  }

  // Every window of the table closed, the options and the typing line too,
  // fingers let go, and a frame drawn.
  void CloseAll() {
    r6m::TouchEvent cancel;
    cancel.phase = 5;
    app->OnTouch(cancel);
    r6m::TouchControls& t = app->hudState.touchControls;
    t.pressFinger = t.pressIndex = t.windowFinger = -1;
    // What the server opened it ends, as its packets would.
    ChangeWorld([](r6net::World& w) {
      w.exchange.open = false;
      w.shop.open = false;
      w.party.clear();
      w.quests.clear();
    });
    // Twice: a press of the last frame may open a window on the next refill.
    for (int pass = 0; pass < 2; ++pass) {
      for (const WindowEntry& e : r6app::WindowTable()) {
        if (e.isOpen(*app)) e.close(*app);
      }
      Frames(1);
    }
    app->settings.options.page = 0;
    app->items.inventory.view.selected = -1;
    app->CloseChat();  // a typing line left addressed to a window's partner
    app->world.targetVid = 0;  // the pick let go
    Frames(2);
    for (const WindowEntry& e : r6app::WindowTable()) {
      EXPECT_FALSE(e.isOpen(*app)) << e.key << " stays open after its entry's close";
    }
  }

  // The boxes that show the window: the press row's it gathers (or its share
  // of one) and its window areas'.
  std::vector<const r6m::Box*> BoxesOf(const WindowEntry& e) {
    std::vector<const r6m::Box*> boxes;
    if (e.gather) {
      e.gather(*app, boxes);
    } else if (e.share.gather) {
      e.share.gather(*app, boxes);
    }
    for (const r6app::AreaRow& row : e.areas) {
      if (row.order > 0) boxes.push_back(row.box(*app));
    }
    return boxes;
  }

  // A box of the window drawn this frame.
  bool Drawn(const WindowEntry& e) {
    for (const r6m::Box* box : BoxesOf(e)) {
      if (box && box->w > 0) return true;
    }
    return false;
  }

  // Its boxes zeroed just before its HUD row runs: true when its own row
  // draws one again.
  bool DrawnOnItsRow(const WindowEntry& e) {
    bool drawn = false;
    app->hudFrame.rowSeen = [&](int row) {
      for (const r6m::Box* box : BoxesOf(e)) {
        if (!box) continue;
        // Only a drawn box: an empty one may be a constant that stands for none.
        if (row == e.hudRow - 1 && box->w > 0) *const_cast<r6m::Box*>(box) = r6m::Box{};
        if (row == e.hudRow) drawn = drawn || box->w > 0;
      }
    };
    Frames(1);
    app->hudFrame.rowSeen = nullptr;
    return drawn;
  }

  // A press on the first drawn box of its press row, recorded as the touch
  // overlay records one: the press rows whose step took it.
  std::vector<PressRow> PressItsRow(const WindowEntry& e) {
    std::vector<PressRow> taken;
    const r6m::PressGroup& g = app->presses.groups[size_t(e.pressRow)];
    r6m::TouchControls& t = app->hudState.touchControls;
    for (size_t k = 0; k < g.boxes.size(); ++k) {
      if (!g.boxes[k] || !(g.boxes[k]->w > 0) || g.start + k >= t.buttons.size()) continue;
      app->hudFrame.pressSeen = [&](PressRow row) { taken.push_back(row); };
      t.presses.push_back(int32_t(g.start + k));
      t.pressRects.push_back(t.buttons[g.start + k]);
      Frames(1);
      app->hudFrame.pressSeen = nullptr;
      break;
    }
    return taken;
  }

  void Escape() {
    r6m::KeyEvent k;
    k.physical = Phys::Escape;
    k.down = true;
    app->OnKey(k);
  }

  // Drawable pixels to the units touches and the pointer arrive in.
  r6m::TouchControls::Point ToInput(float x, float y) {
    const auto& g = app->gfx;
    return {x * float(g.windowWidth) / float(g.hudWidth),
            y * float(g.windowHeight) / float(g.hudHeight)};
  }

  // The box a window's own finger drag takes as its title bar: the first of
  // its press row's drawn boxes that its drag takes (held where it is, so
  // nothing moves).
  const r6m::Box* OwnDragHandle(const WindowEntry& e, int& index) {
    const r6m::PressGroup& g = app->presses.groups[size_t(e.pressRow)];
    for (size_t i = 0; i < g.boxes.size(); ++i) {
      const r6m::Box* box = g.boxes[i];
      if (!box || !(box->w > 0)) continue;
      const r6m::HeldPoint at{box->x + box->w / 2, box->y + box->h / 2};
      r6m::WindowDrag probe;
      if (e.fingerDrag(*app, probe, box, int32_t(g.start + i), at, at)) {
        index = int(g.start + i);
        return box;
      }
    }
    return nullptr;
  }

  std::vector<std::u32string> Shown() {
    std::vector<std::u32string> texts;
    for (const auto& line : app->chatLog.lines) texts.push_back(line.second.text);
    return texts;
  }
};

// How far a drag moves a window: towards the middle of the screen, so that
// no drawing holds it at an edge.
r6m::TouchControls::Point Move(const r6m::Box& panel, float width, float height) {
  return {panel.x + panel.w / 2 < width / 2 ? 30.0f : -30.0f,
          panel.y + panel.h / 2 < height / 2 ? 10.0f : -10.0f};
}

// Escape's steps ahead of its close order: the mercenary menu, the
// mercenary guild and the growth pet's innermost window, in this order.
const std::vector<std::string> kClosedAheadOfTheOrder = {"mercmenu", "mercguild", "pethatch",
                                                         "petfeed", "petinfo"};

// Every entry opens the way the program opens it, or is one the game never
// shows for the reason given; none is left without a way.
TEST_F(WindowWalk, EveryEntryOpens) {
  EnterWalk(true);
  const std::map<std::string, Unshown> unshown = UnshownWindows();
  const std::map<std::string, Way> ways = Ways();
  std::set<std::string> keys;
  for (const WindowEntry& e : r6app::WindowTable()) keys.insert(e.key);
  for (const auto& [key, way] : ways) {
    EXPECT_TRUE(keys.count(key)) << key << ": no such entry";
    EXPECT_FALSE(r6app::FindWindow(key.c_str()) && r6app::FindWindow(key.c_str())->open)
        << key << ": its opener is the way";
    EXPECT_FALSE(unshown.count(key)) << key << ": shown or not?";
  }
  for (const auto& [key, u] : unshown) EXPECT_TRUE(keys.count(key)) << key << ": no such entry";
  int opened = 0;
  for (const WindowEntry& e : r6app::WindowTable()) {
    SCOPED_TRACE(e.key);
    CloseAll();
    if (const auto u = unshown.find(e.key); u != unshown.end()) {
      SCOPED_TRACE(u->second.why);
      u->second.check(e);
      continue;
    }
    std::string how;
    if (!Open(e, how)) {
      ADD_FAILURE() << e.key << " has no way to open: give it an opener, or a way in this test";
      continue;
    }
    ++opened;
  }
  EXPECT_EQ(opened + int(unshown.size()), int(r6app::WindowTable().size()));
}

// Opened, drawn, Escape's click on the first close box drawn (else its last
// step), and moved on the desktop.
TEST_F(WindowWalk, EveryWindowOnTheDesktop) {
  EnterWalk(true);
  HearSounds();
  r6app::Application& a = *app;
  const std::map<std::string, Unshown> unshown = UnshownWindows();
  int walked = 0, escaped = 0, dragged = 0;
  for (const WindowEntry& e : r6app::WindowTable()) {
    SCOPED_TRACE(e.key);
    if (unshown.count(e.key)) continue;
    CloseAll();
    std::string how;
    ASSERT_TRUE(Open(e, how));
    SCOPED_TRACE("opened by " + how);
    ++walked;
    if (!BoxesOf(e).empty()) {
      EXPECT_TRUE(Drawn(e)) << "drawn in the frame after it opened";
    }

    // Escape: a pick let go; else the windows closed ahead of the order;
    // else a click on the first close box of the order drawn (a box whose
    // picture is missing is not drawn, and not clicked); else the special
    // storage, the dragon-soul window or the options.
    const r6app::EscapeStep* first = nullptr;
    const std::vector<r6app::EscapeStep> steps = r6app::EscapeList(a);
    for (const r6app::EscapeStep& step : steps) {
      if (step.box && step.box->w > 0) {
        first = &step;
        break;
      }
    }
    const WindowEntry* ahead = nullptr;
    for (const std::string& key : kClosedAheadOfTheOrder) {
      const WindowEntry* w = r6app::FindWindow(key.c_str());
      if (!ahead && w && w->isOpen(a)) ahead = w;
    }
    const bool picked = a.items.inventory.view.selected >= 0;
    const bool storage = r6app::FindWindow("storage")->isOpen(a);
    const bool dragonSoul = r6app::FindWindow("dragonsoul")->isOpen(a);
    int rowsDrawn = 0;
    for (const r6app::EscapeRow& row : e.escape) {
      rowsDrawn += row.order > 0 && row.box(a)->w > 0;
    }
    ClearCommands();
    heard.clear();
    Escape();
    // Its click lands on that box, as a press the next frame takes.
    if (!picked && !ahead && first) {
      const std::vector<int32_t>& presses = a.hudState.touchControls.presses;
      ASSERT_FALSE(presses.empty()) << "Escape clicked nothing";
      EXPECT_EQ(presses.back(), IndexIn(first->window->pressRow, *first->box))
          << first->window->key << "'s box " << first->order;
    }
    Frames(2);
    if (picked) {
      EXPECT_EQ(a.items.inventory.view.selected, -1) << "the pick let go";
    } else if (ahead) {
      EXPECT_FALSE(ahead->isOpen(a)) << ahead->key << " closed ahead of the order";
    } else if (first) {
      ++escaped;
      // Its only close box drawn closes it, or asks the server to.
      if (first->window == &e && rowsDrawn == 1) {
        EXPECT_TRUE(!e.isOpen(a) || CountCommands([](const r6m::ClientCommand&) { return true; }))
            << "Escape clicks its close box";
      }
    } else if (storage) {
      EXPECT_FALSE(r6app::FindWindow("storage")->isOpen(a));
    } else if (dragonSoul) {
      EXPECT_FALSE(r6app::FindWindow("dragonsoul")->isOpen(a));
    } else {
      EXPECT_EQ(a.settings.options.page, 1) << "no close box drawn: the options open";
      EXPECT_EQ(heard, std::vector<std::string>{"click"});
      if (std::string(e.key) != "options") {
        EXPECT_TRUE(e.isOpen(a)) << "Escape goes past it";
      }
    }

    // The desktop drags: a fixed window by its panel, a keyed one by its
    // title strip.
    // The options' corner is read by their desktop look, whose art this rig
    // lacks; their own tests move them.
    if ((e.fixedOrder == 0 && e.keyedOrder == 0) || std::string(e.key) == "options") continue;
    CloseAll();
    ASSERT_TRUE(Open(e, how));
    const r6m::Box before = e.grip(a).panel;
    ASSERT_GT(before.w, 0);
    const auto [kMoveX, kMoveY] = Move(before, float(a.gfx.hudWidth), float(a.gfx.hudHeight));
    r6m::TouchControls& t = a.hudState.touchControls;
    const float gx = before.x + 10, gy = before.y + 10;
    if (e.fixedOrder > 0) {
      t.windowFinger = 5;
      t.windowStart = t.windowPoint = ToInput(gx, gy);
      Frames(1);
      t.windowPoint = ToInput(gx + kMoveX, gy + kMoveY);
      Frames(1);
      t.windowFinger = -1;
    } else {
      a.hudState.pointer.lastPointer = ToInput(gx, gy);
      t.windowFinger = 5;
      Frames(1);
      a.hudState.pointer.lastPointer = ToInput(gx + kMoveX, gy + kMoveY);
      Frames(1);
      t.windowFinger = -1;
    }
    Frames(2);
    const r6m::Box after = e.grip(a).panel;
    EXPECT_NEAR(after.x, std::max(before.x + kMoveX, 0.0f), 1.5f) << "moved by its drag";
    EXPECT_NEAR(after.y, std::max(before.y + kMoveY, 0.0f), 1.5f);
    ++dragged;
  }
  EXPECT_EQ(walked + int(unshown.size()), int(r6app::WindowTable().size()));
  EXPECT_GT(escaped, 0);
  EXPECT_GT(dragged, 0);
}

// Each window drawn by its own HUD row; a press on it reaches the dispatch
// at its own press row and nowhere else.
TEST_F(WindowWalk, EachWindowDrawsOnItsRowAndTakesItsPresses) {
  EnterWalk(true);
  const std::map<std::string, Unshown> unshown = UnshownWindows();
  int pressed = 0;
  for (const WindowEntry& e : r6app::WindowTable()) {
    SCOPED_TRACE(e.key);
    if (unshown.count(e.key)) continue;
    CloseAll();
    std::string how;
    ASSERT_TRUE(Open(e, how));
    SCOPED_TRACE("opened by " + how);
    if (!BoxesOf(e).empty()) {
      EXPECT_TRUE(DrawnOnItsRow(e)) << "drawn by HUD row " << e.hudRow;
    }
    if (!e.press) continue;
    EXPECT_EQ(PressItsRow(e), std::vector<PressRow>{e.pressRow});
    ++pressed;
    // What the press opened (the options' first box shows the help) closes.
    app->screens.help_open = false;
  }
  EXPECT_GT(pressed, 0);
}

// A menu entry whose window is built opens it and never says it is coming.
TEST_F(WindowWalk, MenuEntriesOfBuiltWindowsOpenThem) {
  EnterWalk(true);
  r6app::Application& a = *app;
  for (const WindowEntry& e : r6app::WindowTable()) {
    if (!e.menuKey) continue;
    SCOPED_TRACE(e.key);
    CloseAll();
    a.chatLog = {};
    a.hudState.gameMenu.open = 1;
    a.Route({r6m::kRequestOpenMenuByKey, e.menuKey});
    Frames(2);
    // A window the server opens: its row sends the command for it.
    if (e.menuCommand) {
      EXPECT_EQ(a.hudState.gameMenu.open, 0);
      std::lock_guard<std::mutex> lock(a.network.mutex);
      ASSERT_FALSE(a.network.commands.empty());
      EXPECT_EQ(a.network.commands.back().text, e.menuCommand);
      a.network.commands.clear();
      continue;
    }
    // A key the menu switches off opens only a window of that key with an
    // opener: the battle pass key opens nothing while it is off.
    const WindowEntry* byKey = r6app::FindWindow(e.menuKey);
    if (!r6m::MenuKeyOn(e.menuKey) && !(byKey && byKey->open)) {
      EXPECT_FALSE(e.isOpen(a));
      EXPECT_FALSE(byKey && byKey->isOpen(a));
      continue;
    }
    EXPECT_TRUE(e.isOpen(a));
    EXPECT_EQ(a.hudState.gameMenu.open, 0);
    for (const std::u32string& line : Shown()) {
      EXPECT_EQ(line.find(U"próximamente"), std::u32string::npos);
    }
    EXPECT_TRUE(Drawn(e));
  }
  // The game menu lists each of them as ready.
  for (size_t i = 0; i < a.hudState.gameMenu.entries.size(); ++i) {
    const std::string key = r6m::kMenuEntries[size_t(a.hudState.gameMenu.indices[i])].key;
    for (const r6m::MenuAction& built : r6app::MenuActions()) {
      if (key == built.key) {
        EXPECT_TRUE(a.hudState.gameMenu.entries[i].ready) << key;
      }
    }
  }
}

// On a touch screen a held finger on a window's title bar moves it: the
// grip's handle, or the box its own drag takes.
// A cancelled touch ends a bag item's drag: the dragged icon goes, nothing
// stays picked, and the next hold drags again.
TEST_F(WindowWalk, ACancelledTouchEndsAnItemDrag) {
  EnterWalk(false);
  r6app::Application& a = *app;
  const auto entry = std::find_if(r6app::WindowTable().begin(), r6app::WindowTable().end(),
                                  [](const WindowEntry& e) { return e.key == std::string("draggeditem"); });
  ASSERT_NE(entry, r6app::WindowTable().end());
  std::string how;
  ASSERT_TRUE(Open(*entry, how));
  ASSERT_EQ(a.hudState.held.cellDragSource, 0);
  r6m::TouchEvent cancel;
  cancel.phase = 5;
  a.OnTouch(cancel);
  Frames(2);
  EXPECT_EQ(a.hudState.held.cellDragSource, -1);
  EXPECT_FALSE(entry->isOpen(a)) << "the dragged icon lingers";
  EXPECT_EQ(a.items.inventory.view.selected, -1);
  GiveBagItem(1, 27001);
  Frames(2);
  HoldAndMoveBagCell(1);
  Frames(2);
  EXPECT_EQ(a.hudState.held.cellDragSource, 1);
  EXPECT_TRUE(entry->isOpen(a));
}

TEST_F(WindowWalk, AHeldFingerMovesEveryWindowThatHasATitleBar) {
  EnterWalk(false);
  r6app::Application& a = *app;
  int moved = 0;
  for (const WindowEntry* e : r6app::FingerDragList()) {
    SCOPED_TRACE(e->key);
    CloseAll();
    std::string how;
    ASSERT_TRUE(Open(*e, how));
    SCOPED_TRACE("opened by " + how);
    ASSERT_TRUE(e->grip) << "its panel tells whether it moved";
    const WindowGrip grip = e->grip(a);
    int index = -1;
    const r6m::Box* handle = nullptr;
    if (e->fingerDrag) {
      handle = OwnDragHandle(*e, index);
    } else if (grip.handle) {
      handle = grip.handle;
      const r6m::PressGroup& g = a.presses.groups[size_t(e->pressRow)];
      for (size_t i = 0; i < g.boxes.size(); ++i) {
        if (g.boxes[i] == handle) index = int(g.start + i);
      }
    }
    ASSERT_TRUE(handle) << "a title bar its finger drag takes";
    ASSERT_GT(handle->w, 0);
    ASSERT_GE(index, 0) << "its title bar takes presses";
    const r6m::Box before = e->grip(a).panel;
    // Across only: a window typing on a touch screen keeps above its keyboard.
    const float kMoveX = Move(before, float(a.gfx.hudWidth), float(a.gfx.hudHeight)).x;
    const float kMoveY = 0;
    const float hx = handle->x + handle->w / 2, hy = handle->y + handle->h / 2;
    r6m::TouchControls& t = a.hudState.touchControls;
    t.pressFinger = 3;
    t.pressIndex = index;
    t.pressStart = t.pressPoint = ToInput(hx, hy);
    Frames(1);
    t.pressPoint = ToInput(hx + kMoveX, hy + kMoveY);
    Frames(1);
    t.pressFinger = -1;
    t.pressIndex = -1;
    Frames(2);
    const r6m::Box after = e->grip(a).panel;
    EXPECT_NEAR(after.x, std::max(before.x + kMoveX, 0.0f), 1.5f);
    EXPECT_NEAR(after.y, std::max(before.y + kMoveY, 0.0f), 1.5f);
    ++moved;
  }
  EXPECT_EQ(moved, int(r6app::FingerDragList().size()));
}

}  // namespace
