#pragma once
// The one game object of the process: owns every piece of game state from
// construction until the shell deletes it, one state record per folder, and
// hands each window its context. Windows, screens and the world frame are free
// functions of their own folders; what stays here is the frame loop, graphics
// start and stop, start-up, the HUD frame, the command router and the routing
// of the windows' requests.
//
// Sections: view ids and their order; the graphics state; the Application
// class (the Game interface, frame routines, graphics start and stop,
// start-up steps, the HUD frame, world content, the windows' context, then
// its members in numbered groups); the clock and the showcase
// model name.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/audio/music_choice.h"
#include "app/audio/music_player.h"
#include "app/audio/sound_effects.h"
#include "app/files/settings.h"
#include "app/hud/press.h"
#include "app/hud/touch_controls.h"
#include "base/game.h"
#include "gfx/gfx.h"
#include "net/client/network_client.h"
#include "net/profile.h"
#include "ui/kit/chat_log.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/layouts/desktop_cursor.h"
#include "ui/tables/game_tables.h"
#include "world/model.h"
#include "world/name_tags.h"
#include "world/posed.h"
#include "world/race_assets.h"
#include "world/shader_sets.h"

// The records below are held by reference to one record defined in
// application.cpp, so that an edit to a window's header does not rebuild
// every unit that includes this one: a unit that reads a record includes
// its header itself.
namespace r6m {
class Platform;
struct DesktopPicks;
struct HudState;
struct MainHudState;
struct Screens;
struct StageDraw;
struct TargetBoard;
struct WindowContext;
struct WindowRequest;
}  // namespace r6m
namespace r6net {
struct Entity;
struct InventoryItem;
}  // namespace r6net

namespace r6app {

struct AtlasState;
struct CommandHandlers;
struct GmState;
struct HeldHudEvents;
struct HudFrameState;
struct ItemsState;
struct PetsGamesState;
struct ProgressionState;
struct QuestsState;
struct ShopsState;
struct SocialState;
struct WikiState;
struct WorldFrame;
struct WorldServices;
// The records above, in one piece; defined in application.cpp.
struct HeldRecords;

// The renderer's views of a frame.
inline constexpr r6gfx::ViewId kViewScene = 0;         // the 3D scene, into the scene buffer
inline constexpr r6gfx::ViewId kViewNameTags = 1;      // name tags over the world
inline constexpr r6gfx::ViewId kViewHud = 2;           // the HUD and its windows
inline constexpr r6gfx::ViewId kViewHudTop = 3;        // HUD drawing above the HUD models
inline constexpr r6gfx::ViewId kViewScreen = 4;        // pre-game screens, the desktop cursor
inline constexpr r6gfx::ViewId kViewSceneBackdrop = 5; // 2D in HUD units, into the scene buffer
inline constexpr r6gfx::ViewId kViewComposite = 6;     // the scene buffer onto the back buffer
inline constexpr r6gfx::ViewId kViewHudModel = 7;      // models inside a HUD window
inline constexpr r6gfx::ViewId kViewShadow = 8;        // characters into the shadow target
inline constexpr r6gfx::ViewId kViewGroundPicture = 9; // a terrain sector's ground picture
// The order the renderer processes them in: the world frame owns the name
// tags, HUD, HUD-model, shadow and ground-picture views.
inline constexpr r6gfx::ViewId kViewOrder[] = {
    kViewGroundPicture, kViewShadow,   kViewSceneBackdrop, kViewScene,  kViewComposite,
    kViewNameTags,      kViewHud,      kViewHudModel,      kViewHudTop, kViewScreen};
// Clear colour of the 3D scene.
constexpr uint32_t kSceneClear = 0x2A2F3AFF;

// Model drawing with the views above handed down.
inline r6m::ModelDraw ModelDrawOnAppViews() {
  r6m::ModelDraw draw;
  draw.views = {kViewScene, kViewHudModel, kViewShadow};
  draw.sceneView = kViewScene;
  return draw;
}

// The renderer's objects, alive between StartGraphics and StopGraphics.
struct GraphicsState {
  uint32_t resetFlags = 0;  // the renderer's, once it started
  uint32_t windowWidth = 0, windowHeight = 0;
  uint32_t hudWidth = 0, hudHeight = 0;
  uint32_t sceneWidth = 0, sceneHeight = 0;
  float desktopPoint = 0;
  r6gfx::FrameBufferHandle sceneBuffer;
  r6gfx::TextureHandle sceneColor;
  r6gfx::VertexBufferHandle fullScreenQuad;
  r6gfx::VertexLayout quadLayout;
  int antialiasInUse = 0;
  bool sceneDirect = false;  // no scene buffer: the scene view draws into the back buffer
  // The bone texture, the model shader sets and the views models draw on.
  r6m::ModelDraw models = ModelDrawOnAppViews();

  r6m::TerrainShaders terrain;
  r6m::NameTagShaders nameTags;
  r6m::HudShaders hud;
  r6gfx::ProgramHandle particleProgram;
  r6gfx::UniformHandle particle;  // u_particle
  r6gfx::ProgramHandle treeLeafProgram;
  r6gfx::ProgramHandle gradeProgram;
  r6gfx::UniformHandle grade, gradeTexel;
  r6gfx::UniformHandle fog, fogColor;

  // Every object created above, so that stopping releases each exactly once.
  r6m::ShaderObjects objects;
};

class Application : public r6m::Game {
 public:
  explicit Application(r6m::Platform& platform);
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // r6m::Game.
  void WindowCreated() override;
  void WindowDestroyed() override;
  void WindowResized() override;
  void Paused() override;
  void Resumed() override;
  bool OnTouch(const r6m::TouchEvent& event) override;
  bool OnKey(const r6m::KeyEvent& event) override;
  void OnWheel(float x, float y, float delta) override;
  void OnPointer(const r6m::PointerEvent& event) override;
  bool CloseAsked() override;
  // The in-game world shows: no other screen, in the game and loaded.
  bool InWorld() const;
  // A pointer point (window pixels) in the backbuffer's pixels, where the
  // touch controls and the windows lie.
  r6m::TouchControls::Point ToBackbuffer(float x, float y) const;
  bool Running() const override { return running; }
  void Frame() override;

  // Frame routines.
  void ClearLeftoverQuitRequest();
  void CheckQuitRequest(double now);
  void PrepareScreenView();
  void DrawShowcase(double now);
  void CompositeScene();
  void DrawTouchControls(double now);
  void UploadSkinning();

  // Graphics start and stop.
  void StartGraphics();
  void StopGraphics();
  void CreateSceneBuffer();
  void ClearFlatScreen();
  void CreateNameTags();
  void Resize();

  // Start-up steps.
  void StudioStart(const std::string& description);
  void OrdinaryStart();
  void LoadServers(const std::string& folder, const r6m::NetConfig& config);
  void LoadLinks(const std::string& folder);
  void LoadNewsRead();
  std::string PrivateFolder();
  r6m::AssetLoader AssetLoader();

  // The HUD frame in the world: the windows on the HUD view, their presses
  // and Escape (hud_frame.cpp); the server's command words
  // (command_router.cpp), routed once per world frame by HandleCommands.
  void DrawHud(const r6net::Entity& player, double now);
  void UpdateSkillButtons(const r6net::Entity& player, const r6m::WindowContext& c);
  // The press stage (press_gathering.cpp, press_dispatch.cpp, press_callbacks.cpp):
  // every window's drawn boxes become the frame's press rectangles, in press
  // priority; each press taken reaches the one window whose range holds it.
  void GatherPresses(r6m::PressFrame& frame);
  void RoutePress(const r6m::PressFrame& frame, size_t index, const r6net::Entity& player,
                  const r6m::WindowContext& c, r6m::PressTurn& turn);
  void PressFixedButton(int k, const r6net::Entity& player, const r6m::WindowContext& c);
  bool CloseIfOpen(const std::string& key);
  int32_t ChannelNumber(int index) const;
  void AskMultiFarm(const r6m::WindowContext& c);
  // What happens while a press is held, before the frame's presses are taken
  // (held_presses.cpp); then the releases end the drags, taking the presses a
  // drag consumed out of `taken` and adding those it hands to a drop target.
  void HoldPresses(const r6m::PressFrame& frame, const r6net::Entity& player, double now);
  void EndDrags(const r6m::PressFrame& frame, std::vector<int>& taken, double now);
  // The desktop's work outside any one window (desktop_windows.cpp): the
  // frame step before the world frame's, Escape, what the pointer carries.
  void UpdateDesktop(float dt);
  void CloseDesktopWindow();
  // The tip under the desktop pointer (drawable pixels), above every window.
  void DrawDesktopHoverTips(const r6net::Entity& player, const r6m::WindowContext& c, float px,
                            float py);
  void DrawDesktopAttached(const r6net::Entity& player);
  // The typing line with this application's keyboard, channels and files (input.cpp).
  void OpenChat();
  void CloseChat();
  bool OnTypingKey(const r6m::KeyEvent& event);
  // Rebuilds the scene buffer when the resolution or antialiasing changed it.
  void RefreshSceneBuffer();
  void HandleCommands();
  // The main character's entity of the snapshot; an empty one when absent.
  const r6net::Entity& PlayerEntity() const;

  // The application's share of the world content (world_content.cpp).
  bool CompositeGraded();
  // Starts the effect mixer, installs the combat hooks, loads the world's
  // assets, hands the run speeds to the network client and loads the skill book.
  void LoadGameAssets();
  float FogReach() const;
  // The showcase model, the world's assets and the bone texture.
  void ReleaseWorldGpu();

  // Music: the world's choice.
  void UpdateMusic();

  // What a window gets this frame, drawing on `view`.
  r6m::WindowContext Context(uint16_t view, double now);
  // What the world frame draws with this frame.
  WorldServices Services();
  // The world frame's phases with the steps above the world between them;
  // true when the frame shows no scene (the loading screen before its map).
  bool RunWorldFrame(double now, float dt);
  // What the stages of selection, creation and studio mode draw their figures with.
  r6m::StageDraw Stage();
  // Carries out a window's request for something above its folder, by one
  // table of names; a request of a window not built yet is logged once.
  void Route(const r6m::WindowRequest& request);
  // The names the table carries out, in its order; and the requests windows
  // post whose window is not built yet.
  static std::vector<std::string_view> RoutedRequests();
  static const std::vector<std::string_view>& UnavailableRequests();
  // Tells the log, once per run and at information level, that `what`
  // (a window request, a server word) named `name` reached a window not built yet.
  void TellNotAvailable(std::string_view what, std::string_view name);
  // What the desktop pointer may carry, from the windows that exist.
  r6m::DesktopPicks Picks();

  // The desktop cursor, after the screen's drawing (desktop_cursor.cpp).
  void DrawDesktopCursor();
  // Whether a drawn box holds the desktop pointer, in render pixels.
  bool PointerOverBox(const r6m::Box& box) const;

  // The records held by reference below, first made and last gone.
  std::unique_ptr<HeldRecords> records;
  // 7. Platform.
  r6m::Platform& platform;
  bool running = false;
  bool sceneProfileTaken = false;  // the renderer's scene defaults, once a run
  bool clientMode = false;
  double lastQuitCheck = 0;
  // A "quit.request" left by an earlier run that could not be removed: it is
  // not taken as a request while it is the same file (device, inode).
  uint64_t stuckQuitDevice = 0, stuckQuitInode = 0;
  // 8. Protocol profile.
  r6net::Profile profile;
  std::string profileError;
  // 9. Windows.
  r6m::GameTables tables;
  // 10. Options.
  Settings settings;
  std::string settingsPath;
  // 11. The pre-game screens and the options window, with the patcher and
  // the news feed.
  r6m::Screens& screens;
  // 12. Configuration.
  r6m::NetConfig netConfig;
  // 13. Graphics.
  GraphicsState gfx;
  // The HUD's touch controls, pointer, typing line and game menu.
  r6m::HudState& hudState;
  // What the platform was last told of the desktop cursor.
  r6m::DesktopCursor desktopCursor;
  // The inventory window and the cells under the pointer.
  ItemsState& items;
  // The atlas and the calendar; the game-master panel and the mercenaries.
  AtlasState& atlas;
  GmState& gm;
  // What the HUD frame keeps between frames, and the records of the windows
  // it reads, least until each window is built.
  HudFrameState& hudFrame;
  r6m::MainHudState& mainHud;
  // The selected entity's board, beside the HUD record so that its header
  // reaches only the units that read it.
  r6m::TargetBoard& targetBoard;
  ShopsState& shops;
  ProgressionState& progression;
  QuestsState& quests;
  // The wiki window.
  WikiState& wiki;
  SocialState& social;
  PetsGamesState& petsGames;
  // This frame's press ranges. The touch controls own the window areas,
  // which the next frame's skill bar reads.
  r6m::PressFrame presses;
  r6m::NameTags nameTags;
  uint32_t nameTagCache = 0xFFFFFFFFu;
  r6m::Hud hud;
  // The world frame: terrain, map environment, snow event, combat actors.
  WorldFrame& world;
  bool configDebug = false;
  bool configPing = false;
  // 14. World play.
  r6m::ChatLog chatLog;
  // 15. Model, network, audio.
  r6m::Model showcaseModel;
  std::string showcaseName;
  int showcaseAnimation = -1;
  r6m::NetworkClient network;
  r6m::MusicPlayer music;
  r6m::MusicMemory musicMemory;
  std::string orderedTrack;  // ordered by the server; empty when none
  // The features' readers of their own command words; empty until built.
  CommandHandlers& commandHandlers;
  // The requests and server words of windows not built yet that the log has told of.
  std::set<std::string, std::less<>> notAvailableTold;
  r6m::SoundEffects effects;
  // 16. World drawing.
  r6m::NetworkClient::Snapshot snapshot;
  // The snapshot's questions and whispers that wait for a frame with the HUD.
  HeldHudEvents& heldHudEvents;
  // 17. World content: wardrobe, effects, flights, race models and tables.
  r6m::RaceAssets raceAssets;

  // Frame loop state.
  uint64_t frameNumber = 0;
  double lastFrameTime = 0;
  float lastDt = 0;
  int32_t framesThisSecond = 0;
  double rateWindowStart = 0;
  double framesPerSecond = 0;
  double animationStart = 0;
  double showcaseStart = 0;
  // Seconds of the monotonic clock; tests replace it.
  std::function<double()> clock;
};

// The asset name of the showcase model: the first ".glb" at the data root.
std::string FirstModel(r6m::Platform* platform);

}  // namespace r6app
