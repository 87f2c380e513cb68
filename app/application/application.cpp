#include "app/application/application.h"
#include "base/credential_store.h"

#include <time.h>

#include <algorithm>
#include <cstdlib>

#include "app/hud/typed_lines.h"
#include "app/files/asset_reader.h"
#include "app/files/build_config.h"
#include "app/files/languages.h"
#include "base/local_file.h"
#include "base/log.h"
#include "app/files/login_config.h"
#include "app/files/news_read.h"
#include "base/platform.h"
#include "app/files/seed_config.h"
#include "app/files/server_choice.h"
#include "data/download_root.h"
#include "data/patcher/crash_report.h"
#include "data/patcher/manifest.h"
#include "data/update_pack.h"
#include "gfx/image/create_texture.h"
#include "ui/kit/text_codec.h"

namespace r6app {

namespace {

// News pictures become textures on the main thread, through the kit's decoder.
r6m::NewsTextures NewsTexturesOfApplication() {
  r6m::NewsTextures t;
  t.create = [](const std::vector<uint8_t>& bytes, int* width, int* height) -> uint16_t {
    uint16_t w = 0, h = 0;
    const uint16_t texture = r6m::CreateTexture(bytes, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
    return texture;
  };
  t.destroy = [](uint16_t texture) {
    if (texture != 0xFFFF) r6gfx::destroy(r6gfx::TextureHandle{texture});
  };
  return t;
}

}  // namespace

double MonotonicSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec) / 1e9;
}

Application::Application(r6m::Platform& platformRef)
    : platform(platformRef), newsFeed(NewsTexturesOfApplication()), clock(MonotonicSeconds) {
  interfaceSounds.load = AssetLoader();
  gameStrings.load = AssetLoader();
  wikiStrings.load = AssetLoader();
  itemDescriptions.load = AssetLoader();
  itemLimits.load = AssetLoader();
  interfaceSounds.decode = [](const std::vector<uint8_t>& bytes) {
    return r6m::SoundEffects::Decode(bytes);
  };
  interfaceSounds.play = [this](const r6m::SoundSamples& samples, float volume) {
    effects.Play(samples, volume);
  };
  if (const char* asked = std::getenv("R6M_PREVIEW")) preview = asked;
  ClearLeftoverQuitRequest();
  const char* studioText = std::getenv("R6M_STUDIO");
  if (studioText && *studioText) {
    StudioStart(studioText);
  } else {
    OrdinaryStart();
  }
}

void Application::StudioStart(const std::string& description) {
  studio = ParseStudioScene(description);
  if (const char* data = std::getenv("R6M_STUDIO_DATA")) r6m::SetDownloadRoot(data);
  studioMode = true;
  r6m::LogHidden(false, "studio: race %d armor %u weapon %u clip %s at %.2f", studio.race,
                 studio.armor, studio.weapon, studio.clip.c_str(), double(studio.holdAt));
}

void Application::OrdinaryStart() {
  const std::string shared = platform.SharedFolder();
  SeedConfig(platform, shared);
  r6m::NetConfig config;
  std::string error;
  if (shared.empty()) {
    r6m::LogHidden(false, "showcase mode (%s)", "no shared folder");
    return;
  }
  const BuildConfig build = LoadBuildConfig(platform);
  if (!LoadConfig(shared, build, config, error, r6m::gCredentialStore)) {
    r6m::LogHidden(false, "showcase mode (%s)", error.c_str());
    return;
  }
  builtinServers = build.builtinServers;
  r6m::SetManifestKeys(build.manifestKeys);
  config.profile_dir = shared + "/profile";
  configAutoAttack = config.auto_attack;
  configDebug = config.debug;
  configPing = config.ping;
  windowToOpen = config.open_window;
  r6m::SetDownloadRoot(shared + "/data");
  r6m::Updates().Open(shared + "/data/updates.vek", build.updatePackKey);
  clientMode = true;
  netConfig = config;

  const std::string folder = PrivateFolder();
  accountsPath = folder + "/accounts.txt";
  LoadAccounts(accountsPath, savedLogins);
  settingsPath = folder + "/settings.txt";
  LoadSettings(settingsPath, settings);
  languageIndex = std::clamp(settings.language, 0, kLanguageCount - 1);
  hud.mouseLeft = settings.mouse_left;
  hud.mouseRight = settings.mouse_right;

  touchControls.SetEdgeShift(0.25f * settings.options.controls_inset);
  ApplySnow();

  std::vector<uint8_t> commands;
  std::string why;
  if (!ReadRegularFile(folder + "/commands.txt", commands, kLocalFileLimit, why) &&
      why != "missing") {
    r6m::LogHidden(true, "commands.txt is not read: %s", why.c_str());
  }
  typedLines = ParseTypedLines(commands);

  LoadServers(shared, config);
  LoadLinks(shared);
  serverScreen = !config.autologin;
  loginScreen = false;

  if (!savedLogins.empty()) {
    const SavedLogin& first = savedLogins.front();
    loginView.user = r6m::DecodeCp1252(first.login);
    loginView.password = r6m::DecodeCp1252(SavedPassword(first, r6m::gCredentialStore));
  }

  if (!config.patch_url.empty()) {
    patchScreen = true;
    std::vector<uint8_t> manifest = platform.ReadPacked("apk-manifest.txt");
    if (!manifest.empty()) {
      r6m::Platform* p = &platform;
      patcher.SetPacked(std::string(manifest.begin(), manifest.end()),
                        [p](const std::string& name) { return p->ReadPacked(name); },
                        platform.ReadsPackedInPlace());
    }
    SendCrashReport(CrashReportFolder(platform), r6m::ReportBaseUrl(config));
    patcher.programPath = platform.ProgramPath();
    patcher.programStamp = 0;
    patcher.Start(config.patch_url, shared + "/data");
    LoadNewsRead();
    newsFeed.Start(config.patch_url);
  } else if (config.autologin) {
    config.language = kLanguages[languageIndex].number;
    network.Start(config);
  }
  r6m::LogHidden(false, "network mode: %s",
                 config.user.empty() ? "the login screen's account" : config.user.c_str());
}

void Application::LoadServers(const std::string& folder, const r6m::NetConfig& config) {
  servers = BuiltinServers(builtinServers, config);
  profile = r6net::Profile();
  profileError.clear();
  profile.Load(folder + "/profile", profileError);
  inventoryLayout = InventoryLayoutFrom(profile);
  serverPath = PrivateFolder() + "/server.txt";
  LoadServerChoice(serverPath, serverIndex, channelIndex);
  ClampServerChoice(servers, serverIndex, channelIndex);
  ApplyServerChoice(servers[size_t(serverIndex)], channelIndex, netConfig);
}

void Application::LoadLinks(const std::string& folder) {
  r6app::LoadLinks(folder, &platform, links);
}

void Application::LoadNewsRead() {
  lastReadNews = r6app::LoadNewsRead(PrivateFolder() + "/news_read.txt");
}

std::string Application::PrivateFolder() {
  std::string folder = platform.PrivateFolder();
  return folder.empty() ? platform.SharedFolder() : folder;
}

r6m::NameTags::Loader Application::AssetLoader() {
  r6m::Platform* p = &platform;
  return [p](const std::string& path) { return ReadAsset(p, path); };
}

Application::~Application() {
  // The audio thread and the network threads use members; silence them
  // before any member goes. The rest ends in reverse declaration order.
  StopChannelQuery();
  music.Stop();
  effects.Stop();
  network.Stop();
}

void Application::Paused() {
  music.Pause();
  effects.Pause();
}

void Application::Resumed() {
  music.Resume();
  effects.Resume();
}

}  // namespace r6app

namespace r6m {

std::unique_ptr<Game> CreateGame(Platform& platform) {
  return std::make_unique<r6app::Application>(platform);
}

}  // namespace r6m
