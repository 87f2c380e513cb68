// The window context the application hands its windows each frame, what the
// stages of the pre-game screens draw with, and the requests of the windows
// it carries out.
#include "app/application/application.h"
#include "app/application/character_wiring.h"
#include "app/world/drop_picked.h"
#include "app/world/mobile_buttons.h"
#include "base/log.h"
#include "features/gm/gm_hooks.h"

namespace r6app {
namespace {

// A request's number argument; false for anything but plain digits.
bool ParseCode(const std::string& text, unsigned long& code) {
  if (text.empty() || text.size() > 9) return false;
  code = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    code = code * 10 + unsigned(ch - '0');
  }
  return true;
}

}  // namespace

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
  return c;
}

StageDraw Application::Stage() {
  return StageDraw{raceAssets, gfx.models, gfx.particleProgram, gfx.particle, kViewSceneBackdrop,
                   kSceneClear};
}

// Only the inventory's selection and the picked skill exist yet; the other
// windows' picks are absent. The picked skill is the character window's
// selection, which outlives a closed window: only an open one carries it, so
// a hidden selection neither blocks the world's presses nor is dropped.
r6m::DesktopPicks Application::Picks() {
  r6m::DesktopPicks picks;
  picks.inventorySelected = &items.inventory.selected;
  if (mainHud.character.view.open) picks.pickedSkill = &mainHud.character.view.selectedSkill;
  return picks;
}

// Requests of the windows, by name, carried out at once; an unknown one is logged.
void Application::Route(const r6m::WindowRequest& request) {
  const std::string& name = request.name;
  // The name tags, the server texts and the HUD, again (a new language, new data).
  if (name == "CreateNameTags") return CreateNameTags();
  if (name == "LoadGameAssets") return LoadGameAssets();
  if (name == "ClearItemLooks") return items.itemLooks.clear();
  if (name == "RefreshSceneBuffer") return RefreshSceneBuffer();
  if (name == "ApplySnow") return r6app::ApplySnow(world, &platform, settings.options.snow);
  // The night option changes which environment applies to the loaded map.
  if (name == "LoadEnvironment") {
    if (world.terrain.mapName.empty()) return;
    return r6app::LoadEnvironment(world, Services(), Context(kViewHud, clock()),
                                  world.terrain.mapName);
  }
  if (name == "CameraReturn") {
    world.camera.cameraReturn = settings.options.camera_return;
    return;
  }
  if (name == "CloseChat") return CloseChat();
  // The options window's channel change opens the minimap's channel list.
  if (name == "OpenChannelList") {
    mainHud.minimap.view.channelListOpen = true;
    return;
  }
  // The minimap's atlas button and the desktop's atlas key.
  if (name == "ToggleAtlas") {
    atlas.atlasOpen = atlas.atlasOpen ? 0 : 1;
    return;
  }
  // The minimap's character button keeps the page; the page keys name theirs.
  if (name == "ToggleCharacterWindow") {
    r6m::CharacterView& v = mainHud.character.view;
    unsigned long page = 0;
    if (!ParseCode(request.argument, page)) return ToggleCharacterWindow(v);
    if (page > 3) return;
    return ToggleCharacterPage(v, int32_t(page));
  }
  // Studio mode stages the minimap with a prepared view of its own.
  if (name == "DrawStudioMinimap") {
    const r6m::WindowContext c = Context(kViewHud, clock());
    r6m::MinimapView view;
    view.connectionName = U"Wexana2 CH1";
    r6m::MinimapSide side;
    return r6m::DrawMinimap(hud, c.view, *c.shaders, c.width, c.height, view,
                            mainHud.minimap.buttons, r6m::MinimapLook{0, false, c.now}, side);
  }
  if (name == "OpenChat") return OpenChat();
  if (name == "OpenWhisper") {
    return r6app::OpenWhisper(hudState.typing, hudState.chatSending, &platform,
                              hudState.touchControls.desktop, request.argument);
  }
  // Escape: the mercenary menu, then the mercenary guild, before the desktop windows.
  if (name == "CloseDesktopWindow") {
    if (CloseMercMenu(gm) || CloseMercGuild(gm)) return;
    return CloseDesktopWindow();
  }
  if (name == "OpenMenuByKey") {
    const double now = clock();
    return OpenMenuByKey(hudState.gameMenu, Context(kViewHud, now), request.argument, now);
  }
  // A mount item used while riding: the playing skill's use goes out first.
  if (name == "PrepareDismount") {
    const r6net::Entity& player = PlayerEntity();
    if (player.vid == 0) return;
    const double now = clock();
    return PrepareDismount(world, Context(kViewHud, now), player, now);
  }
  // A skill of the character window: 131 runs on the server alone; the other
  // skills wait for the character's own skill use.
  if (name == "UseSkill") {
    if (request.argument == std::to_string(kServerSupportSkill)) {
      return network.UseSkill(kServerSupportSkill, 0);
    }
    unsigned long number = 0;
    const r6net::Entity& player = PlayerEntity();
    if (player.vid == 0 || !ParseCode(request.argument, number)) return;
    const r6m::SkillInfo* skill = tables.skillBook.Find(uint32_t(number));
    if (!skill) return;
    const double now = clock();
    return UseSkill(world, &raceAssets, Context(kViewHud, now), player, *skill, now);
  }
  if (name == "ForgetSkillState") return ForgetSkillState(world);
  // A quick slot: used by its place on the page shown, or placed on by its
  // position (0-35).
  if (name == "UseQuickSlot" || name == "PlaceOnQuickSlot") {
    unsigned long number = 0;
    const r6net::Entity& player = PlayerEntity();
    if (player.vid == 0 || !ParseCode(request.argument, number) || number > 35) return;
    const r6m::WindowContext c = Context(kViewHud, clock());
    if (name == "UseQuickSlot") {
      return UseQuickSlot(c, player, int32_t(number), hudState.desktopKeys.quickPage);
    }
    QuickPicks picks;
    picks.pickedQuickSlot = &hudState.held.pickedQuickSlot;
    if (items.inventory.open) picks.inventoryPicked = &items.inventory.selected;
    picks.bagCells = tables.inventoryLayout.bagCells;
    // The character window's pick counts while the window is open.
    r6m::CharacterView& character = mainHud.character.view;
    if (character.open) picks.characterPicked = &character.selectedSkill;
    picks.skills = &mainHud.character.state.skillNumbers;
    picks.supportSkills = &mainHud.character.state.supportNumbers;
    return PlaceOnQuickSlot(c, player, picks, int32_t(number));
  }
  // An action button by code (the desktop's pick-up key asks for code 2).
  if (name == "PressMobileButton") {
    const r6net::Entity& player = PlayerEntity();
    unsigned long code = 0;
    if (player.vid == 0 || !ParseCode(request.argument, code)) return;
    // The window may have closed since its boxes were drawn.
    hudState.characterBoxes.open = mainHud.character.view.open;
    const MobileWindows windows{items.inventory.open, items.inventory.selected,
                                hudState.characterBoxes, mainHud.character.view.selectedSkill,
                                hudState.autoHunt};
    const double now = clock();
    return PressMobileButton(world, windows, Context(kViewHud, now), code, player, now);
  }
  // Enter in the typing line while it types for the text-input dialog.
  if (name == "AcceptPassword") return AcceptPassword(hudState, Context(kViewHud, clock()));
  // The world frame's per-stay interface state goes with the stay.
  if (name == "EndWorldStay") {
    DropTargetAndChase(world);
    CloseChat();
    hudState.gameMenu.open = 0;
    world.picking.worldPresses.clear();
    DropQuestion(hudState.question);
    DropInput(hudState);
    ReadKeyMove();
    screens.help_open = false;
    hudFrame.pendingMenuKey = PendingMenuKey{};
    return;
  }
  if (name == "DropPicked") {
    world.picking.windows.pickedCell = &items.inventory.selected;
    world.picking.windows.question = &hudState.question;
    return DropPicked(world, Services(), Context(kViewHud, clock()));
  }
  // A stay in the world begins: the keys held through the loading steer at once.
  if (name == "StartWorldStay") {
    DropTargetAndChase(world);
    world.picking.worldPresses.clear();
    return ReadKeyMove();
  }
  r6m::LogHidden(true, "window request %s is not routed", name.c_str());
}

}  // namespace r6app
