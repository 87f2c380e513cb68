// The pets and games folder's entries in the window table: the level-up pet
// window, the mini-games (the fishing game, the Okey card game, Catch the
// King), the automatic hunt's settings window and the skill-group choice.
#include <string>
#include <utility>
#include <vector>

#include "app/application/application.h"
#include "app/application/auto_hunt_inputs.h"
#include "app/application/hud_rows.h"
#include "app/application/pet_official_inputs.h"
#include "app/application/pets_games_frame.h"
#include "app/application/window_table.h"
#include "app/application/game_names.h"
#include "app/hud/command_args.h"
#include "app/hud/game_menu.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/typing.h"
#include "app/hud/window_context.h"
#include "app/screens/studio_screen.h"
#include "app/world/world_frame.h"
#include "features/items/items_hooks.h"
#include "features/pets_games/auto_hunt_window.h"
#include "features/pets_games/catch_king.h"
#include "features/pets_games/fish_game.h"
#include "features/pets_games/growth_pet.h"
#include "features/pets_games/okey.h"
#include "features/pets_games/pet.h"
#include "features/pets_games/pets_games_hooks.h"
#include "features/pets_games/pets_games_state.h"
#include "features/pets_games/skill_group.h"
#include "net/server_clock.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/item_table.h"
#include "world/name_tags.h"

namespace r6app {
namespace {

using namespace window_entry_args;

// --- The level-up pet window ---

// The item names, the server clock, the bag cell the pointer carries and the
// question box.
PetInputs PetInputsOf(Application& a) {
  PetInputs in;
  in.itemName = ItemNamer(a);
  in.mobName = MobNamer(a);
  in.serverNow = r6net::ServerClock();
  in.carried = &InventorySelection(a.items);
  in.question = &a.hudState.question;
  return in;
}

// Row 73: the pet window, refilled and drawn.
void PetRow(HudPass& p) {
  Application& a = p.app;
  PetsGamesState& s = a.petsGames;
  UpdatePet(s.petView, p.c, PetInputsOf(a), s.petCell, s.petSelectedSkill);
  DrawPet(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, s.petView, s.petButtons);
}

void PressPetBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PetsGamesState& s = a.petsGames;
  PressPet(s.petView, s.petButtons, c, PetInputsOf(a), s.petCell, s.petSelectedSkill, box);
}

// The menu's "pet": the growth pets' windows or this one.
void OpenPetWindow(M a) { PetMenuEntry(a.petsGames); }

WindowEntry PetEntry() {
  return {.key = r6m::kMenuPet,
          .isOpen = [](A a) { return a.petsGames.petView.open; },
          .close = [](M a) { a.petsGames.petView.open = false; },
          .open = OpenPetWindow,
          .hudRow = 73,
          .pressRow = PressRow::kPet,
          .draw = {"DrawPet", PetRow},
          .gather = [](A a, std::vector<const r6m::Box*>& boxes) {
            boxes = PetPressList(a.petsGames.petButtons);
          },
          .press = PressPetBox,
          .routeOrder = 6,
          .areas = {{{68, [](A a) { return &a.petsGames.petButtons.panel; }, Covers::kInOrder}}},
          .escape = {{{14, [](A a) { return &a.petsGames.petButtons.close; }}}},
          .keyedOrder = 4,
          .grip = [](M a) { return WindowGrip{nullptr, a.petsGames.petButtons.panel}; },
          .menuKey = r6m::kMenuPet,
          .menuRequest = kRequestOpenPet,
          .desktopKey = r6m::KeyEvent::Physical::P,
          .fixedButton = r6m::FixedButton::kPet,
          .requests = {{kRequestOpenPet, [](M a, C, const std::string&) { OpenPetWindow(a); }}}};
}

// --- The growth pets: the main window and its pages, the sub-window, the
// name window; the mini panel is drawn with them ---

bool GrowthPetsOn(A a) { return a.petsGames.petOfficial.systemMode == 2; }

// Row 51: the refill, the four windows and the hover tooltip.
void PetOfficialRow(HudPass& p) {
  Application& a = p.app;
  DrawPetOfficialWindows(a.petsGames.petOfficial, p.c, PetOfficialInputsOf(a, p.player),
                         a.snapshot.inGame, p.now);
}

void PressPetOfficialBox(M a, const r6m::Box& box, const r6net::Entity& player, C c) {
  PressPetOfficial(a.petsGames.petOfficial, c, PetOfficialInputsOf(a, player), box, c.now);
}

bool PetOfficialWords(M a, C c, const std::string& word, std::istream& in) {
  PetOfficialCommand(a.petsGames, c, word, in);
  return true;
}

std::vector<WindowEntry> PetOfficialEntries() {
  return {
      {.key = kWindowPetInfo,
       .isOpen = [](A a) { return GrowthPetsOn(a) && a.petsGames.petOfficial.mainOpen; },
       .close =
           [](M a) {
             a.petsGames.petOfficial.mainOpen = false;
             a.petsGames.petOfficial.subWindow = -1;
           },
       .hudRow = 51,
       .pressRow = PressRow::kPetOfficial,
       .draw = {"DrawPetOfficialWindows", PetOfficialRow},
       .gather = [](A a, std::vector<const r6m::Box*>& boxes) {
         boxes = PetOfficialAreas(a.petsGames.petOfficial);
       },
       .press = PressPetOfficialBox,
       .routeOrder = 14,
       .keyedOrder = 24,
       .grip = [](M a) { return WindowGrip{nullptr, a.petsGames.petOfficial.buttons.panel}; },
       .words = {{44, "petsys", false, PetOfficialWords},
                 {44, "petg_done", false, PetOfficialWords}}},
      {.key = kWindowPetFeed,
       .isOpen = [](A a) { return GrowthPetsOn(a) && a.petsGames.petOfficial.subWindow >= 0; },
       .close = [](M a) { a.petsGames.petOfficial.subWindow = -1; },
       .hudRow = 51,
       .keyedOrder = 25,
       .grip = [](M a) { return WindowGrip{nullptr, a.petsGames.petOfficial.buttons.subPanel}; }},
      {.key = kWindowPetHatch,
       .isOpen = [](A a) { return GrowthPetsOn(a) && a.petsGames.petOfficial.nameOpen; },
       .close = [](M a) { a.petsGames.petOfficial.nameOpen = false; },
       .hudRow = 51,
       .keyedOrder = 26,
       .grip = [](M a) { return WindowGrip{nullptr, a.petsGames.petOfficial.buttons.namePanel}; }},
  };
}

struct FishGameRecord { static auto& Of(auto& a) { return a.petsGames.fish; } };

// Row 80: the pond's steps due this frame, the bag sort, then the pond.
void FishGameRow(HudPass& p) {
  Application& a = p.app;
  FishGameWindow& f = a.petsGames.fish;
  UpdateFishGame(f, p.c, p.now);
  BagSortStep(p);
  DrawFishGame(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, f.view, f.buttons);
}

void PressFishGameBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PressFishGame(a.petsGames.fish, c, box, c.now);
}

void CloseFishGameWindow(M a) {
  CloseFishGameOf(a.petsGames, a.Context(kViewHud, a.clock()), true);
}

// The server opens the pond by its id and closes it without a report.
bool FishGameWords(M a, C c, const std::string& word, std::istream& in) {
  if (word == "CloseFishGame") {
    CloseFishGameOf(a.petsGames, c, false);
  } else {
    OpenFishGameOf(a.petsGames, c, r6m::ReadArg(in, 0), c.now);
  }
  return true;
}

struct CatchKingRecord { static auto& Of(auto& a) { return a.petsGames.catchKing; } };

// Row 82: the frame's time and the King card's picture, then the window.
void CatchKingRow(HudPass& p) {
  Application& a = p.app;
  CatchKingWindow& w = a.petsGames.catchKing;
  w.view.now = p.now;
  FillCatchKingIconOf(a.petsGames, p.c);
  DrawCatchKing(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w.view, w.buttons);
}

void PressCatchKingBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PressCatchKing(a.petsGames.catchKing, a.hudState.question, c, CatchKingLinksOf(c, ItemNamer(a)),
                 box, c.now);
}

struct OkeyRecord { static auto& Of(auto& a) { return a.petsGames.okey; } };

// Row 81: the frame's time, then the window.
void OkeyRow(HudPass& p) {
  Application& a = p.app;
  OkeyWindow& w = a.petsGames.okey;
  w.view.now = p.now;
  DrawOkey(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w.view, w.buttons);
}

void PressOkeyBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PressOkey(a.petsGames.okey, a.hudState.question, c, box, c.now);
}

// The automatic hunt: its settings are the HUD's record (the world frame's
// hunt reads them), its boxes the folder's.
struct AutoHuntRecord {
  static auto& Of(auto& a) { return a.hudState.autoHunt; }
};

// Row 83: the window over the HUD; the hunt's step refreshes it while open.
void AutoHuntRow(HudPass& p) {
  Application& a = p.app;
  DrawAutoHunt(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, a.hudState.autoHunt.view,
               a.petsGames.autoHuntButtons);
}

void GatherAutoHunt(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = AutoHuntPressList(std::as_const(a.hudState.autoHunt), a.petsGames.autoHuntButtons);
}

void PressAutoHuntBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PressAutoHunt(a.hudState.autoHunt, a.petsGames.autoHuntButtons, a.world, r6m::Typing(a.hudState),
                c, AutoHuntInputsOf(a), box, c.now);
}

void OpenAutoHuntOf(M a, C c) { OpenAutoHunt(a.hudState.autoHunt, c, AutoHuntInputsOf(a), c.now); }

// The skill-group choice.
struct AutoSkillRecord {
  static auto& Of(auto& a) { return a.petsGames.autoSkill; }
};

// Row 68: the choice over the HUD.
void AutoSkillRow(HudPass& p) {
  SkillGroupChoice& s = p.app.petsGames.autoSkill;
  DrawAutoSkill(p.app.hud, kViewHud, p.app.gfx.hud, p.dw, p.dh, s.view, s.buttons);
}

void PressAutoSkillBox(M a, const r6m::Box& box, const r6net::Entity&, C c) {
  PressAutoSkill(a.petsGames.autoSkill, c, box);
}

// Studio mode stages the choice for its player, opened once.
void DrawStudioAutoSkill(M a, C c) {
  SkillGroupChoice& s = a.petsGames.autoSkill;
  if (!s.view.open) OpenAutoSkill(s, c);
  DrawAutoSkill(*c.hud, c.view, *c.shaders, c.width, c.height, s.view, s.buttons);
}

}  // namespace

std::vector<WindowEntry> PetsGamesWindowEntries() {
  using F = FishGameRecord;
  using K = CatchKingRecord;
  using O = OkeyRecord;
  using Arg = const std::string&;
  std::vector<WindowEntry> entries = {
      PetEntry(),
      {.key = kWindowFishGame,
       .isOpen = ViewOpen<F>,
       .close = CloseFishGameWindow,
       .hudRow = 80,
       .pressRow = PressRow::kFishGame,
       .draw = {"DrawFishGame", FishGameRow},
       .gather = Gather<F, FishGamePressList>,
       .lead = {2, PressFishGameBox},
       .escape = {{{11, ButtonBox<F, &FishGameButtons::close>}}},
       .words = {{60, "OpenFishGameWindow", false, FishGameWords},
                 {62, "CloseFishGame", false, FishGameWords}}},
      {.key = r6m::kMenuOkey,
       .isOpen = ViewOpen<O>,
       .close = CloseView<O>,
       .open = [](M a) { OpenOkey(O::Of(a), a.Context(kViewHud, a.clock())); },
       .hudRow = 81,
       .pressRow = PressRow::kOkey,
       .draw = {"DrawOkey", OkeyRow},
       .gather = Gather<O, OkeyPressList>,
       .lead = {3, PressOkeyBox},
       .keyedOrder = 14,
       .grip = PanelGrip<O, &OkeyButtons::panel>,
       .menuKey = r6m::kMenuOkey,
       .menuRequest = kRequestOpenOkey,
       .fixedButton = r6m::FixedButton::kCardGame,
       // On the game page the right button over a hand card discards it.
       .rightPressOrder = 3,
       .rightPress = [](M a, P p) {
         return RightPressOkey(O::Of(a), a.hudState.question, *p.c, p.bx, p.by);
       },
       // The card games' table words.
       .words = {{39, "cards", false,
                  [](M a, C c, Arg, std::istream& in) {
                    CardsCommandOf(a.petsGames, c, in, c.now);
                    return true;
                  }}},
       .requests = {{kRequestOpenOkey, [](M a, C c, Arg) { OpenOkey(O::Of(a), c); }}}},
      {.key = r6m::kMenuCatchKing,
       .isOpen = ViewOpen<K>,
       .close = CloseView<K>,
       .open = [](M a) { OpenCatchKing(K::Of(a)); },
       .hudRow = 82,
       .pressRow = PressRow::kCatchKing,
       .draw = {"DrawCatchKing", CatchKingRow},
       .gather = Gather<K, CatchKingPressList>,
       .lead = {4, PressCatchKingBox},
       .keyedOrder = 15,
       .grip = PanelGrip<K, &CatchKingButtons::panel>,
       .menuKey = r6m::kMenuCatchKing,
       .menuRequest = kRequestOpenCatchKing,
       .fixedButton = r6m::FixedButton::kCatchGame,
       .requests = {{kRequestOpenCatchKing, [](M a, C, Arg) { OpenCatchKing(K::Of(a)); }}}},
      // Escape's close order has no row for it: its close box alone closes it.
      {.key = r6m::kMenuAutoHunt,
       .isOpen = ViewOpen<AutoHuntRecord>,
       .close = CallOn<AutoHuntRecord, CloseAutoHunt>,
       .open = [](M a) { OpenAutoHuntOf(a, a.Context(kViewHud, a.clock())); },
       .hudRow = 83,
       .pressRow = PressRow::kAutoHunt,
       .draw = {"DrawAutoHunt", AutoHuntRow},
       .gather = GatherAutoHunt,
       .lead = {5, PressAutoHuntBox},
       .keyedOrder = 16,
       .grip = [](M a) { return WindowGrip{nullptr, a.petsGames.autoHuntButtons.panel}; },
       .menuKey = r6m::kMenuAutoHunt,
       .menuRequest = kRequestOpenAutoHunt,
       .fixedButton = r6m::FixedButton::kAutoHuntWindow,
       .requests = {{kRequestOpenAutoHunt, [](M a, C c, Arg) { OpenAutoHuntOf(a, c); }}}},
      {.key = r6m::kWindowAutoSkill,
       .isOpen = ViewOpen<AutoSkillRecord>,
       .close = CloseView<AutoSkillRecord>,
       .hudRow = 68,
       .pressRow = PressRow::kAutoSkill,
       .draw = {"DrawAutoSkill", AutoSkillRow},
       .gather = Gather<AutoSkillRecord, AutoSkillPressList>,
       .press = PressAutoSkillBox,
       .routeOrder = 50,
       .areas = {{{40, ButtonBox<AutoSkillRecord, &AutoSkillButtons::panel>, Covers::kInOrder}}},
       // Escape's row 13 is its close box, which it never draws: Escape passes
       // over the choice, which closes only by a choice.
       .escape = {{{13, ButtonBox<AutoSkillRecord, &AutoSkillButtons::close>}}},
       .requests = {{r6m::kRequestDrawStudioAutoSkill,
                     [](M a, C c, Arg) { DrawStudioAutoSkill(a, c); }}}},
  };
  for (WindowEntry& e : PetOfficialEntries()) entries.push_back(std::move(e));
  return entries;
}

}  // namespace r6app
