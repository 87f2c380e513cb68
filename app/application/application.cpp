/*
 * Runs the application's start-up and teardown. The constructor allocates one record with the
 * features' state, binds references into it, installs loaders and sound callbacks, then starts a
 * studio scene if R6M_STUDIO has text, or the ordinary start otherwise. The ordinary start loads
 * settings before the configuration, and stays in showcase mode when there is no shared folder or
 * the configuration fails to load. Past that it restores accounts, servers and links, then starts
 * the patcher and news feed if a patch address is set, or else the network if automatic login is
 * on. Teardown stops audio and network while the members still exist.
 */
#include "app/application/application.h"
#include "app/hud/window_context.h"
#include "base/credential_store.h"

#include <time.h>

#include <algorithm>
#include <cstdlib>

#include "app/application/command_router.h"
#include "app/application/held_hud_events.h"
#include "app/application/hud_frame_state.h"
#include "app/application/pets_games_frame.h"
#include "app/application/window_table.h"
#include "app/hud/hud_state.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "features/atlas/atlas_hooks.h"
#include "features/gm/gm_hooks.h"
#include "features/items/items_hooks.h"
#include "features/pets_games/pets_games_hooks.h"
#include "features/progression/progression_hooks.h"
#include "features/quests/quests_hooks.h"
#include "features/shops/shops_hooks.h"
#include "features/social/social_hooks.h"
#include "features/wiki/wiki_hooks.h"
#include "ui/hud/main_hud_state.h"
#include "app/hud/typed_lines.h"
#include "app/files/asset_reader.h"
#include "app/files/build_config.h"
#include "app/files/languages.h"
#include "base/local_file.h"
#include "base/log.h"
#include "app/files/login_config.h"
#include "app/files/news_read.h"
#include "base/monotonic_clock.h"
#include "base/platform.h"
#include "app/files/seed_config.h"
#include "app/files/server_choice.h"
#include "data/download_root.h"
#include "data/patcher/crash_report.h"
#include "data/patcher/manifest.h"
#include "data/update_pack.h"
#include "gfx/image/create_texture.h"
#include "ui/kit/text_codec.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

// The constructor dereferences each holder once and keeps the reference, so every Make function
// has to return a filled holder, and none may be replaced later or the Application's reference
// would dangle.
struct HeldRecords {
  r6m::Screens screens;
  r6m::HudState hudState;
  ItemsStateHolder items = MakeItemsState();
  AtlasStateHolder atlas = MakeAtlasState();
  GmStateHolder gm = MakeGmState();
  HudFrameState hudFrame;
  r6m::MainHudState mainHud;
  r6m::TargetBoardHolder targetBoard = r6m::MakeTargetBoard();
  ShopsStateHolder shops = MakeShopsState();
  ProgressionStateHolder progression = MakeProgressionState();
  QuestsStateHolder quests = MakeQuestsState();
  WikiStateHolder wiki = MakeWikiState();
  SocialStateHolder social = MakeSocialState();
  PetsGamesStateHolder petsGames = MakePetsGamesState();
  WorldFrame world;
  CommandHandlers commandHandlers;
  HeldHudEvents heldHudEvents;
};

// The initialisers read through records, which works because it is declared before every reference
// in the class: members are initialised in declaration order, whatever the order of this list.
Application::Application(r6m::Platform& platformRef)
    : records(std::make_unique<HeldRecords>()),
      platform(platformRef),
      screens(records->screens),
      hudState(records->hudState),
      items(*records->items),
      atlas(*records->atlas),
      gm(*records->gm),
      hudFrame(records->hudFrame),
      mainHud(records->mainHud),
      targetBoard(*records->targetBoard),
      shops(*records->shops),
      progression(*records->progression),
      quests(*records->quests),
      wiki(*records->wiki),
      social(*records->social),
      petsGames(*records->petsGames),
      world(records->world),
      commandHandlers(records->commandHandlers),
      heldHudEvents(records->heldHudEvents),
      clock(r6m::MonotonicSeconds) {
  tables.load = AssetLoader();
  hudState.gameMenu.actions = MenuActions();
  hudState.desktopKeys.windowKeys = DesktopWindowKeys();
  WirePetOfficialTake(*this);
  tables.interfaceSounds.load = AssetLoader();
  tables.gameStrings.load = AssetLoader();
  tables.wikiStrings.load = AssetLoader();
  tables.itemDescriptions.load = AssetLoader();
  tables.skillTexts.load = AssetLoader();
  tables.itemLimits.load = AssetLoader();
  tables.interfaceSounds.decode = [](const std::vector<uint8_t>& bytes) {
    return r6m::SoundEffects::Decode(bytes);
  };
  // Capturing this is sound because Application can be neither copied nor moved, so its address
  // stays the same for as long as the tables hold the callback.
  tables.interfaceSounds.play = [this](const r6m::SoundSamples& samples, float volume) {
    effects.Play(samples, volume);
  };
  raceAssets.load = AssetLoader();
  // Race folders come through the patcher while a patch server is configured.
  raceAssets.wantAssets = [this](const std::string& folder) {
    // Both values are read at each call, so it does not matter that netConfig is filled only
    // later, in OrdinaryStart. Without a patch address the answer is true at once and the patcher
    // is not asked.
    return netConfig.patch_url.empty() || screens.patcher.Want(folder);
  };
  // Calls through the member instead of copying it, so a clock put in place later is followed here
  // too.
  raceAssets.clock = [this] { return clock(); };
  raceAssets.decodeSound = [](const std::vector<uint8_t>& bytes) {
    return r6m::SoundEffects::Decode(bytes);
  };
  raceAssets.playSound = [this](const r6m::SoundSamples& samples, float volume) {
    effects.Play(samples, volume);
  };
  raceAssets.soundVolume = [this] { return settings.options.sound; };
  if (const char* asked = std::getenv("R6M_PREVIEW")) screens.preview = asked;
  ClearLeftoverQuitRequest();
  const char* studioText = std::getenv("R6M_STUDIO");
  // A variable that is set but empty counts as unset and leads to the ordinary start.
  if (studioText && *studioText) {
    StudioStart(studioText);
  } else {
    OrdinaryStart();
  }
}

// Reads no settings, accounts or configuration and leaves clientMode false. The download root
// changes only when R6M_STUDIO_DATA is set.
void Application::StudioStart(const std::string& description) {
  screens.studio = r6m::ParseStudioScene(description);
  if (const char* data = std::getenv("R6M_STUDIO_DATA")) r6m::SetDownloadRoot(data);
  screens.studioMode = true;
  r6m::LogHidden(false, "studio: race %d armor %u weapon %u clip %s at %.2f", screens.studio.race,
                 screens.studio.armor, screens.studio.weapon, screens.studio.clip.c_str(),
                 double(screens.studio.holdAt));
}

void Application::OrdinaryStart() {
  const std::string shared = platform.SharedFolder();
  SeedConfig(platform, shared);
  // Every mode draws with the user's settings, the showcase too.
  const std::string folder = PrivateFolder();
  // The folder is empty only when the platform has neither a private nor a shared one; the
  // settings then keep their defaults and settingsPath stays empty.
  if (!folder.empty()) {
    settingsPath = folder + "/settings.txt";
    LoadSettings(settingsPath, settings);
  }
  r6m::NetConfig config;
  std::string error;
  // Returning here or after a failed LoadConfig leaves clientMode false and netConfig at its
  // defaults, while the settings loaded above stay in force.
  if (shared.empty()) {
    r6m::LogHidden(false, "showcase mode (%s)", "no shared folder");
    return;
  }
  const BuildConfig build = LoadBuildConfig(platform);
  if (!LoadConfig(shared, build, config, error, r6m::gCredentialStore)) {
    r6m::LogHidden(false, "showcase mode (%s)", error.c_str());
    return;
  }
  screens.builtinServers = build.builtinServers;
  r6m::SetManifestKeys(build.manifestKeys);
  config.profile_dir = shared + "/profile";
  world.combat.keepAttacking = config.auto_attack;
  configDebug = config.debug;
  configPing = config.ping;
  hudState.windowToOpen = config.open_window;
  r6m::SetDownloadRoot(shared + "/data");
  r6m::Updates().Open(shared + "/data/updates.vek", build.updatePackKey);
  clientMode = true;
  // Has to precede LoadServers, which writes the chosen server into netConfig. The local config
  // does not receive that choice and keeps the values it was loaded with.
  netConfig = config;

  screens.accountsPath = folder + "/accounts.txt";
  LoadAccounts(screens.accountsPath, screens.savedLogins);
  // Keeps the index usable for kLanguages further down: a stored -3 becomes 0, and a number past
  // the end becomes the last language.
  screens.languageIndex = std::clamp(settings.language, 0, kLanguageCount - 1);
  hud.mouseLeft = settings.mouse_left;
  hud.mouseRight = settings.mouse_right;

  hudState.touchControls.SetEdgeShift(0.25f * settings.options.controls_inset);
  r6app::ApplySnow(world, &platform, settings.options.snow);

  std::vector<uint8_t> commands;
  std::string why;
  // A missing file is the normal case and is not logged; other failures are. Parsing follows
  // either way, so a failed read does not stop the start.
  if (!r6m::ReadRegularFile(folder + "/commands.txt", commands, r6m::kLocalFileLimit, why) &&
      why != "missing") {
    r6m::LogHidden(true, "commands.txt is not read: %s", why.c_str());
  }
  hudState.typedLines = r6m::ParseTypedLines(commands);
  if (!folder.empty()) hudState.typedLinesPath = folder + "/commands.txt";

  LoadServers(shared, config);
  LoadLinks(shared);
  screens.serverScreen = !config.autologin;
  screens.loginScreen = false;

  if (config.autologin && !config.user.empty()) {
    // The login screen that follows a failed automatic login offers the account it tried,
    // with the password saved for it, if any.
    screens.loginView.user = r6m::DecodeCp1252(config.user);
    // Names are compared as stored, before decoding, and the first match ends the search.
    for (const SavedLogin& saved : screens.savedLogins) {
      if (saved.login != config.user) continue;
      screens.loginView.password = r6m::DecodeCp1252(SavedPassword(saved, r6m::gCredentialStore));
      break;
    }
  } else if (!screens.savedLogins.empty()) {
    // Also reached when automatic login is on but names no user: the first saved account is
    // offered.
    const SavedLogin& first = screens.savedLogins.front();
    screens.loginView.user = r6m::DecodeCp1252(first.login);
    screens.loginView.password = r6m::DecodeCp1252(SavedPassword(first, r6m::gCredentialStore));
  }

  // The patch address takes precedence: with one set, the network is not started here even when
  // automatic login is on.
  if (!config.patch_url.empty()) {
    screens.patchScreen = true;
    std::vector<uint8_t> manifest = platform.ReadPacked("apk-manifest.txt");
    // An empty result means no packed manifest, and the patcher then starts without a packed
    // source. The reader captures the platform pointer, so the platform must outlive the patcher's
    // use of it.
    if (!manifest.empty()) {
      r6m::Platform* p = &platform;
      screens.patcher.SetPacked(std::string(manifest.begin(), manifest.end()),
                        [p](const std::string& name) { return p->ReadPacked(name); },
                        platform.ReadsPackedInPlace());
    }
    r6m::SendCrashReport(r6m::CrashReportFolder(platform), r6m::ReportBaseUrl(config));
    screens.patcher.programPath = platform.ProgramPath();
    screens.patcher.programStamp = 0;
    screens.patcher.Start(config.patch_url, shared + "/data");
    LoadNewsRead();
    screens.newsFeed.Start(config.patch_url);
  } else if (config.autologin) {
    config.language = kLanguages[screens.languageIndex].number;
    network.Start(config);
  }
  r6m::LogHidden(false, "network mode: %s",
                 config.user.empty() ? "the login screen's account" : config.user.c_str());
}

// The order matters: the list is built first, the saved choice is read, then clamped against that
// list, and only then used as an index. The list must hold at least one server for the last line.
void Application::LoadServers(const std::string& folder, const r6m::NetConfig& config) {
  screens.servers = BuiltinServers(screens.builtinServers, config);
  // Starts from a fresh profile and an empty error, so nothing from an earlier load remains. A
  // failure is kept in profileError and does not stop the start; the inventory layout is then
  // derived from whatever the profile holds.
  profile = r6net::Profile();
  profileError.clear();
  profile.Load(folder + "/profile", profileError);
  tables.inventoryLayout = r6m::InventoryLayoutFrom(profile);
  screens.serverPath = PrivateFolder() + "/server.txt";
  LoadServerChoice(screens.serverPath, screens.serverIndex, screens.channelIndex);
  ClampServerChoice(screens.servers, screens.serverIndex, screens.channelIndex);
  ApplyServerChoice(screens.servers[size_t(screens.serverIndex)], screens.channelIndex, netConfig);
}

void Application::LoadLinks(const std::string& folder) {
  r6app::LoadLinks(folder, &platform, screens.links);
}

void Application::LoadNewsRead() {
  screens.newsReadPath = PrivateFolder() + "/news_read.txt";
  screens.lastReadNews = r6app::LoadNewsRead(screens.newsReadPath);
}

// Falls back to the shared folder, so callers see an empty string only when both are empty.
std::string Application::PrivateFolder() {
  std::string folder = platform.PrivateFolder();
  return folder.empty() ? platform.SharedFolder() : folder;
}

// The loader captures the platform pointer and not the Application, so a copy of it depends only
// on the platform staying alive.
r6m::AssetLoader Application::AssetLoader() {
  r6m::Platform* p = &platform;
  return [p](const std::string& path) { return ReadAsset(p, path); };
}

Application::~Application() {
  // The audio thread and the network threads use members; silence them
  // before any member goes. The rest ends in reverse declaration order.
  r6m::StopChannelQuery(screens);
  music.Stop();
  effects.Stop();
  network.Stop();
}

// Only the audio is paused here; the network client is left as it is.
void Application::Paused() {
  music.Pause();
  effects.Pause();
}

void Application::Resumed() {
  music.Resume();
  effects.Resume();
}

}  // namespace r6app

// The game keeps a reference to the platform, so the caller must keep the platform alive until the
// game is destroyed.
std::unique_ptr<r6m::Game> r6m::CreateGame(r6m::Platform& platform) {
  return std::make_unique<r6app::Application>(platform);
}
