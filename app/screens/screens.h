#pragma once
// The state of the pre-game screens and the options window: the one record
// the application holds for this folder. Each screen's own records are in
// its header; the screens read and write only this record and what the
// application hands them each frame.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/files/links_file.h"
#include "app/files/saved_logins.h"
#include "app/screens/create_screen.h"
#include "app/screens/delete_code.h"
#include "app/screens/empire_screen.h"
#include "app/screens/empire_text.h"
#include "app/screens/login_screen.h"
#include "app/screens/music_list.h"
#include "app/screens/options_window.h"
#include "app/screens/patch_texts.h"
#include "app/screens/select_screen.h"
#include "app/screens/server_screen.h"
#include "app/screens/studio_scene.h"
#include "app/screens/studio_screen.h"
#include "data/launcher/launcher.h"
#include "data/patcher/news_feed.h"
#include "data/patcher/patcher.h"
#include "data/patcher/problem_report.h"
#include "net/client/server_list.h"
#include "world/actor.h"

namespace r6m {

// The links the login and server screens offer, by key of the links file.
inline constexpr std::array<const char*, 5> kSocialKeys = {"instagram", "facebook", "discord",
                                                           "whatsapp", "report"};
inline constexpr std::array<const char*, 4> LinkKeys = {"register", "terms", "privacy",
                                                        "delete_account"};

// News pictures become textures on the main thread, through the kit's decoder.
r6m::NewsTextures NewsTexturesOfScreens();

struct Screens {
  // Which screen shows; the world shows when none of them does.
  bool patchScreen = false;
  bool serverScreen = false;
  bool loginScreen = false;
  bool selectScreen = false;
  bool createScreen = false;
  bool empireScreen = false;
  // Studio mode and the preview jump.
  bool studioMode = false;
  StudioScene studio;
  float studioFrameStep = 0;
  std::string preview;  // R6M_PREVIEW, read once at start
  bool previewApplied = false;
  // The patch screen: the patcher and the news feed run threads of their own.
  r6m::Patcher patcher;
  std::deque<SpeedSample> speedSamples;
  r6m::Launcher launcher;
  r6m::LauncherView launcherView;
  r6m::LauncherButtons launcherButtons;
  int32_t lastReadNews = 0;
  std::string newsReadPath;  // "news_read.txt" in the private folder
  double patchFailedAt = -1;
  double patchDoneAt = -1;
  int32_t patchRetries = 0;
  bool restartTried = false;
  float newsDragY = -1;
  r6m::NewsFeed newsFeed{NewsTexturesOfScreens()};
  std::vector<r6m::NewsItem> newsItems;
  // The server and channel list, the login screen and the saved logins.
  int32_t languageIndex = 0;
  r6m::LoginView loginView;
  r6m::LoginButtons loginButtons;
  bool keyboardShown = false;
  double loginPhaseTime = -1;
  r6m::ServerView serverView;
  r6m::ServerButtons serverButtons;
  // The channel-state query on its own task; it reads `profile`, so it is
  // stopped and waited for before the application goes.
  std::future<std::map<uint16_t, int>> channelQuery;
  std::atomic<bool> channelQueryStop{false};
  double channelQueryStart = -100;
  std::map<uint16_t, int> channelStates;
  std::vector<r6app::SavedLogin> savedLogins;
  std::string accountsPath;
  std::vector<r6m::ServerEntry> servers;
  int32_t serverIndex = 0, channelIndex = 0;
  std::string serverPath;
  std::string builtinServers;  // the build's server list text
  r6app::Links links;
  // The pre-game screens' pictures, loaded on first use, freed at graphics stop.
  r6m::ScreenImage loginImage, loadingImage, gaugeEmptyImage, gaugeFullImage, selectImage,
      serverImage;
  // Loading and the stays in the game.
  double loadingSince = -1;
  bool wasInGame = false;
  // The disconnect reports going out, stopped and waited for at teardown.
  r6m::ReportPosts disconnectReports;
  bool gameSessionStarted = false;
  bool logging_out = false;
  bool leaving_to_select = false;
  uint32_t characterVid = 0;   // the main character the per-character state belongs to
  uint32_t blockModeVid = 0;   // the main character the block mode was sent for
  uint32_t announcedVid = 0;
  // Set by the world frame when the terrain around the character could not be
  // loaded, so that the loading screen cannot wait for it for ever.
  bool terrainFailed = false;
  // Character selection, creation, the delete-code dialog and the empire choice.
  r6m::SelectView selectView;
  r6m::SelectButtons selectButtons;
  int32_t selectedSlot = 0;
  double enterTime = -1;
  int32_t listVersion = 0;
  std::map<std::string, std::string> jobDescriptions;  // language code + path -> text
  // The stage of selection and creation.
  std::array<float, 4> slotAngles{-1, -1, -1, -1};  // degrees; -1: not yet placed
  double stageStartTime = -1;                       // time base of the idle motions
  float stageYaw = 0;                               // radians, turns every figure
  // The drawing state of the figures: one a selection slot, creation's, the studio's.
  std::array<r6m::Actor, 4> stageActors;
  r6m::Actor createActor;
  r6m::Actor studioActor;
  r6m::CreateView createView;
  r6m::CreateButtons createButtons;
  float createTurn = 0;  // degrees, the creation figure's turn
  r6m::PasswordView passwordView;
  r6m::PasswordButtons passwordButtons;
  // The delete-code dialog's request and the empire choice.
  std::string deleteCode;  // the digits typed; never logged
  bool deleteWaiting = false;
  int32_t deleteResultsSeen = 0;
  r6m::EmpireView empireView;
  r6m::EmpireButtons empireButtons;
  bool empireFromSelection = false;
  std::vector<EmpirePage> empirePages;
  int32_t empirePage = 0;
  float empireRevealed = 0;
  // Press entries queued by keys for the selection screen; the empire choice
  // takes them too, so that none waits for the selection behind it.
  std::vector<int32_t> selectKeyQueue;
  // The options window and the list window it opens.
  r6m::OptionsButtons optionsButtons;
  r6m::MusicListView musicList;
  r6m::MusicListButtons musicListButtons;
  r6m::TitleTextsRead titleTexts;
  std::map<int, std::u32string> countryNames;
  std::string countryLanguage;
  bool countriesRead = false;
  bool settingsDirty = false;  // a slider moved; saved once no slider is held
  bool help_open = false;
  std::vector<r6m::Box> optionPressBoxes;  // the boxes offered last frame, in press order
  uint32_t settingsSaves = 0;              // writes of "settings.txt" so far
};

}  // namespace r6m
