// The window context the application hands its windows each frame, what the
// stages of the pre-game screens draw with, and the one table of the windows'
// requests it carries out.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "app/application/application.h"
#include "app/application/character_wiring.h"
#include "app/application/request_routes.h"
#include "app/application/quick_slot_inputs.h"
#include "app/application/window_table.h"
#include "app/hud/command_args.h"
#include "app/hud/desktop_keys.h"
#include "app/hud/game_menu.h"
#include "app/hud/quick_slots.h"
#include "app/hud/typing_line.h"
#include "app/hud/window_requests.h"
#include "app/screens/create_screen.h"
#include "app/screens/loading_screen.h"
#include "app/screens/options_window.h"
#include "app/screens/select_screen.h"
#include "app/screens/studio_screen.h"
#include "app/world/mobile_buttons.h"
#include "app/world/mount_key.h"
#include "base/log.h"
#include "features/gm/gm_hooks.h"
#include "app/screens/screens.h"
#include "app/hud/hud_state.h"
#include "features/items/items_hooks.h"
#include "features/shops/shops_hooks.h"
#include "features/social/social_hooks.h"
#include "app/application/hud_frame_state.h"
#include "ui/hud/main_hud_state.h"
#include "features/quests/quests_hooks.h"
#include "features/pets_games/pets_games_hooks.h"
#include "app/world/world_frame.h"
#include "app/hud/window_context.h"

namespace r6app {

r6m::WindowContext Application::Context(uint16_t view, double now) {
  r6m::WindowContext c;
  c.hud = &hud;
  c.shaders = &gfx.hud;
  c.view = view;
  c.width = float(gfx.hudWidth);
  c.height = float(gfx.hudHeight);
  c.windowWidth = float(gfx.windowWidth);
  c.windowHeight = float(gfx.windowHeight);
  c.now = now;
  c.dt = lastDt;
  c.snapshot = &snapshot;
  c.send = [this](const std::string& line) { network.Chat(line, 0); };
  c.request = [this](const r6m::WindowRequest& request) { Route(request); };
  c.network = &network;
  c.tables = &tables;
  c.chat = &chatLog;
  c.chatInfoType = profile.Const("CHAT_TYPE_INFO", -1);
  c.settings = &settings;
  c.settingsPath = &settingsPath;
  c.platform = &platform;
  c.touch = &hudState.touchControls;
  c.music = &music;
  c.musicMemory = &musicMemory;
  c.autoHunt = &hudState.autoHunt;
  c.horseLevel = &mainHud.affects.horseLevel;
  return c;
}

r6m::StageDraw Application::Stage() {
  return r6m::StageDraw{raceAssets, gfx.models, gfx.particleProgram, gfx.particle, kViewSceneBackdrop,
                   kSceneClear};
}

// The windows' picks count only while their window is open (the picked
// skill is the character window's selection, which outlives a closed
// window), so a hidden selection neither blocks the world's presses nor is
// dropped. The quick slot a desktop drag carries and the split count are
// the HUD's and the bag's.
r6m::DesktopPicks Application::Picks() {
  r6m::DesktopPicks picks;
  picks.inventorySelected = &InventorySelection(items);
  picks.shopPick = ShopPick(shops);
  picks.specialStoragePick = SpecialStoragePick(shops);
  picks.storagePick = StoragePick(items);
  picks.mallStoragePick = MallStoragePick(items);
  if (mainHud.character.view.open) picks.pickedSkill = &mainHud.character.view.selectedSkill;
  picks.pickedQuickSlot = &hudState.held.pickedQuickSlot;
  picks.splitCount = &InventorySplitCount(items);
  return picks;
}

namespace {


// The night option changes which environment applies to the loaded map.
void LoadEnvironmentRequest(Application& a, const r6m::WindowContext& c, const std::string&) {
  if (a.world.terrain.mapName.empty()) return;
  LoadEnvironment(a.world, a.Services(), c, a.world.terrain.mapName);
}

// The minimap's character button keeps the page; the page keys name theirs.
void ToggleCharacterRequest(Application& a, const r6m::WindowContext&, const std::string& argument) {
  r6m::CharacterView& v = a.mainHud.character.view;
  unsigned long page = 0;
  if (!r6m::ParseRequestNumber(argument, page)) return ToggleCharacterWindow(v);
  if (page > 3) return;
  ToggleCharacterPage(v, int32_t(page));
}

// Escape: an item held on the pointer is let go; else the mercenary menu,
// the mercenary guild and the growth pet's window, before the desktop windows.
void CloseDesktopWindowRequest(Application& a, const r6m::WindowContext&, const std::string&) {
  if (std::exchange(InventorySelection(a.items), -1) >= 0) return;
  if (CloseMercWindows(a.gm) || ClosePetOfficial(a.petsGames)) return;
  a.CloseDesktopWindow();
}

void OpenMenuByKeyRequest(Application& a, const r6m::WindowContext& c, const std::string& key) {
  if (OpenWindowWithoutMenu(a, key)) return;
  const double now = c.now;
  r6m::OpenMenuByKey(a.hudState.gameMenu, c, key, now);
}

// A mount item used while riding: the playing skill's use goes out first.
void PrepareDismountRequest(Application& a, const r6m::WindowContext& c, const std::string&) {
  const r6net::Entity& player = a.PlayerEntity();
  if (player.vid == 0) return;
  const double now = c.now;
  PrepareDismount(a.world, c, player, now);
}

void MountKeyRequest(Application& a, const r6m::WindowContext& c, const std::string&) {
  const r6net::Entity& player = a.PlayerEntity();
  if (player.vid == 0) return;
  const double now = c.now;
  PressMountKey(a.world, c, player, now);
}

void ZoomMinimapRequest(Application& a, const r6m::WindowContext&, const std::string& way) {
  if (way == "in" || way == "out") r6m::ZoomMinimap(a.mainHud.minimap, way == "in");
}

// A skill of the character window: 131 runs on the server alone; the other
// skills wait for the character's own skill use.
void UseSkillRequest(Application& a, const r6m::WindowContext& c, const std::string& argument) {
  if (argument == std::to_string(r6m::kServerSupportSkill)) {
    return a.network.UseSkill(r6m::kServerSupportSkill, 0);
  }
  unsigned long number = 0;
  const r6net::Entity& player = a.PlayerEntity();
  if (player.vid == 0 || !r6m::ParseRequestNumber(argument, number)) return;
  const r6m::SkillInfo* skill = a.tables.skillBook.Find(uint32_t(number));
  if (!skill) return;
  const double now = c.now;
  UseSkill(a.world, &a.raceAssets, c, player, *skill, now);
}

// A quick slot by its place on the page shown (0-35).
void UseQuickSlotRequest(Application& a, const r6m::WindowContext& c, const std::string& argument) {
  unsigned long number = 0;
  const r6net::Entity& player = a.PlayerEntity();
  if (player.vid == 0 || !r6m::ParseRequestNumber(argument, number) || number > 35) return;
  r6m::UseQuickSlot(c, player, int32_t(number),
               a.hudState.desktopKeys.quickPage);
}

// What is picked goes onto a quick slot by its position (0-35).
void PlaceOnQuickSlotRequest(Application& a, const r6m::WindowContext& c, const std::string& argument) {
  unsigned long number = 0;
  const r6net::Entity& player = a.PlayerEntity();
  if (player.vid == 0 || !r6m::ParseRequestNumber(argument, number) || number > 35) return;
  r6m::PlaceOnQuickSlot(c, player, QuickPicksOf(a), int32_t(number));
}

// An action button by code (the desktop's pick-up key asks for its code).
void PressMobileButtonRequest(Application& a, const r6m::WindowContext& c, const std::string& argument) {
  r6m::CharacterWindow& character = a.mainHud.character;
  const MobileWindows windows{InventoryOpen(a.items),
                              InventorySelection(a.items),
                              character.view.open,
                              character.state.skillNumbers,
                              character.state.supportNumbers,
                              character.view.selectedSkill,
                              a.hudState.autoHunt};
  PressMobileButtonCode(a.world, windows, c, a.PlayerEntity(),
                        argument);
}

// The per-stay state of the world, the HUD, the help overlay and the HUD
// frame's pending menu key goes with the stay.
void EndWorldStayRequest(Application& a, const r6m::WindowContext&, const std::string&) {
  ChangeWorldStay(a.world);
  r6m::EndHudStay(a.hudState, &a.platform);
  r6m::CloseHelp(a.screens);
  a.hudFrame.pendingMenuKey = PendingMenuKey{};
}

// A stay in the world begins: the keys held through the loading steer at once.
void StartWorldStayRequest(Application& a, const r6m::WindowContext&, const std::string&) {
  ChangeWorldStay(a.world);
  r6m::ReadKeyMove(a.hudState);
}

// Every request the application carries out, by name.
const std::vector<RequestRoute>& RouteTable() {
  using A = Application&;
  using Arg = const std::string&;
  using C = const r6m::WindowContext&;
  static const std::vector<RequestRoute> table = [] {
    std::vector<RequestRoute> own = {
      // The name tags, the server texts and the HUD, again (a new language, new data).
      {r6m::kRequestCreateNameTags, [](A a, C, Arg) { a.CreateNameTags(); }},
      {r6m::kRequestLoadGameAssets, [](A a, C, Arg) { a.LoadGameAssets(); }},
      {r6m::kRequestRefreshSceneBuffer, [](A a, C, Arg) { a.RefreshSceneBuffer(); }},
      {r6m::kRequestApplySnow,
       [](A a, C, Arg) { ApplySnow(a.world, &a.platform, a.settings.options.snow); }},
      {r6m::kRequestLoadEnvironment, LoadEnvironmentRequest},
      {r6m::kRequestCameraReturn,
       [](A a, C, Arg) { TakeCameraReturn(a.world.camera, a.settings.options); }},
      {r6m::kRequestCloseChat, [](A a, C, Arg) { a.CloseChat(); }},
      {r6m::kRequestClearChat,
       [](A a, C, Arg) { ClearChat(a.chatLog, a.world.bubbles, a.world.nameTags.shownChatLines); }},
      {r6m::kRequestOpenChannelList, [](A a, C, Arg) { r6m::OpenChannelList(a.mainHud.minimap); }},
      {r6m::kRequestToggleCharacterWindow, ToggleCharacterRequest},
      {r6m::kRequestDrawStudioMinimap,
       [](A a, C c, Arg) { r6m::DrawStudioMinimap(a.mainHud.minimap, c); }},
      {r6m::kRequestOpenChat, [](A a, C, Arg) { a.OpenChat(); }},
      {r6m::kRequestCloseDesktopWindow, CloseDesktopWindowRequest},
      {r6m::kRequestOpenMenuByKey, OpenMenuByKeyRequest},
      {r6m::kRequestPrepareDismount, PrepareDismountRequest},
      {r6m::kRequestToggleQuestLetterIcons, [](A a, C, Arg) { ToggleQuestLetterIcons(a.quests); }},
      {r6m::kRequestMountKey, MountKeyRequest},
      {r6m::kRequestZoomMinimap, ZoomMinimapRequest},
      {r6m::kRequestUseSkill, UseSkillRequest},
      {r6m::kRequestForgetSkillState, [](A a, C, Arg) { ForgetSkillState(a.world); }},
      {r6m::kRequestUseQuickSlot, UseQuickSlotRequest},
      {r6m::kRequestPlaceOnQuickSlot, PlaceOnQuickSlotRequest},
      {r6m::kRequestPressMobileButton, PressMobileButtonRequest},
      // Enter in the typing line while it types for the text-input dialog.
      {r6m::kRequestAcceptPassword,
       [](A a, C c, Arg) { r6m::AcceptPassword(a.hudState, c); }},
      {r6m::kRequestEndWorldStay, EndWorldStayRequest},
      {r6m::kRequestStartWorldStay, StartWorldStayRequest},
    };
    for (const FolderRequests* folder :
         {&ItemsRequests(), &SocialRequests(), &AtlasRequests()}) {
      own.insert(own.end(), folder->routes.begin(), folder->routes.end());
    }
    for (const WindowEntry& e : WindowTable()) {
      own.insert(own.end(), e.requests.begin(), e.requests.end());
    }
    return own;
  }();
  return table;
}

}  // namespace

std::vector<std::string_view> Application::RoutedRequests() {
  std::vector<std::string_view> names;
  for (const RequestRoute& route : RouteTable()) names.push_back(route.name);
  return names;
}

// Posted by windows whose target window is not built yet.
const std::vector<std::string_view>& Application::UnavailableRequests() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> own = {
        r6m::kRequestToggleGuildLandView,
    };
    for (const FolderRequests* folder :
         {&ItemsRequests(), &SocialRequests(), &AtlasRequests()}) {
      own.insert(own.end(), folder->later.begin(), folder->later.end());
    }
    return own;
  }();
  return names;
}

// Carried out at once; a request of a window not built yet is told once, at
// information level, and an unknown one is logged as an error.
void Application::Route(const r6m::WindowRequest& request) {
  const std::string& name = request.name;
  for (const RequestRoute& route : RouteTable()) {
    if (route.name == name) return route.run(*this, Context(kViewHud, clock()), request.argument);
  }
  const std::vector<std::string_view>& later = UnavailableRequests();
  if (std::find(later.begin(), later.end(), name) != later.end()) {
    TellNotAvailable("window request", name);
    return;
  }
  r6m::LogHidden(true, "window request %s is not routed", name.c_str());
}

}  // namespace r6app
