#pragma once
// The one game object of the process: owns every piece of game state from
// construction until the shell deletes it. Its operations are spread over the
// files of the features that own them.
//
// Sections: the shell's credential store; view ids and their order; the
// graphics state; the Application class (the Game interface, frame routines,
// graphics start and stop, start-up steps, pre-game screens, world content,
// music, the HUD kit, then its members in numbered groups); the clock and the
// showcase model name.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/screens/studio_scene.h"
#include "app/application/track_table.h"
#include "app/audio/music_choice.h"
#include "app/audio/music_player.h"
#include "app/audio/sound_effects.h"
#include "base/game.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "ui/tables/inventory_layout.h"
#include "app/files/links_file.h"
#include "app/files/saved_logins.h"
#include "app/screens/server_screen.h"
#include "app/screens/login_screen.h"
#include "app/screens/select_screen.h"
#include "app/screens/create_screen.h"
#include "app/screens/delete_code.h"
#include "app/screens/empire_screen.h"
#include "app/screens/studio_screen.h"
#include "app/screens/empire_text.h"
#include "app/screens/patch_texts.h"
#include "app/files/settings.h"
#include "app/world/combat_actors.h"
#include "app/world/map_environment.h"
#include "data/launcher/launcher.h"
#include "data/patcher/news_feed.h"
#include "data/patcher/patcher.h"
#include "gfx/gfx.h"
#include "net/client/network_client.h"
#include "net/client/server_list.h"
#include "net/profile.h"
#include "ui/kit/chat_log.h"
#include "ui/tables/game_strings.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/tables/interface_sounds.h"
#include "ui/kit/inventory_view.h"
#include "ui/tables/item_descriptions.h"
#include "ui/tables/item_rules.h"
#include "ui/tables/item_table.h"
#include "app/screens/music_list_view.h"
#include "app/screens/screens.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/server_text.h"
#include "ui/tables/skill_book.h"
#include "ui/tables/skill_icons.h"
#include "ui/tables/wiki_strings.h"
#include "world/effect_instance.h"
#include "world/effect_renderer.h"
#include "world/flight.h"
#include "world/model.h"
#include "world/name_tags.h"
#include "world/shader_sets.h"
#include "world/terrain.h"
#include "world/tree_renderer.h"
#include "world/wardrobe.h"

namespace r6m {
class Platform;
}  // namespace r6m
namespace r6net {
struct Entity;
struct InventoryItem;
}  // namespace r6net

namespace r6app {

// The window surface: the platform's Window() points at an r6gfx::PlatformData
// that describes the window's GL surface (null: no window).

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
// The order the renderer processes them in: the world frame owns the name
// tags, HUD, HUD-model and shadow views.
inline constexpr r6gfx::ViewId kViewOrder[] = {kViewShadow,    kViewSceneBackdrop, kViewScene,
                                               kViewComposite, kViewNameTags,      kViewHud,
                                               kViewHudModel,  kViewHudTop,        kViewScreen};
// Clear colour of the 3D scene.
constexpr uint32_t kSceneClear = 0x2A2F3AFF;

// The renderer's objects, alive between StartGraphics and StopGraphics.
struct GraphicsState {
  uint32_t windowWidth = 0, windowHeight = 0;
  uint32_t hudWidth = 0, hudHeight = 0;
  uint32_t sceneWidth = 0, sceneHeight = 0;
  float desktopPoint = 0;
  r6gfx::FrameBufferHandle sceneBuffer;
  r6gfx::TextureHandle sceneColor;
  r6gfx::VertexBufferHandle fullScreenQuad;
  r6gfx::VertexLayout quadLayout;
  int antialiasInUse = 0;
  r6gfx::TextureHandle skinning;
  std::vector<float> skinningBuffer;
  uint32_t skinningTexels = 0;  // written this frame
  r6gfx::ViewId sceneView = kViewScene;  // kViewHudModel while a HUD window draws
  uint8_t characterShadows = 0;  // 1: models are also drawn into view 8

  r6m::Programs scene;
  r6m::Programs shadow;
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
  std::vector<r6gfx::ShaderHandle> sharedShaders;
  std::vector<r6gfx::ProgramHandle> programs;
  std::vector<r6gfx::UniformHandle> uniforms;
};

// The plain ground drawn while no terrain is loaded: a 2 x 2 checker of two
// dark greens and the layout of its vertices.
struct Ground {
  r6gfx::TextureHandle texture;
  r6gfx::VertexLayout layout;
};

// effect space (z up) to world space (y up): (x, y, z) -> (x, z, -y).
inline constexpr float kEffectBasis[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};

class Application : public r6m::Game {
 public:
  // Race motion tables: what happens at which moment of a race's clips.
  struct AttackTiming {
    float a = 0, b = 0, c = 0;
    int32_t d = 0;
    float e = 0, g = 0, h = 0;  // g is stored negated
  };
  struct WeaponSweep {
    int32_t i1 = 0, i2 = 0;
    float s[6] = {0, 0, 0, 0, 0, 0};
  };
  struct SplashSphere : WeaponSweep {
    bool flag = true;
  };
  struct MotionHits {
    std::vector<WeaponSweep> sweeps;
    std::vector<SplashSphere> spheres;
  };
  struct MotionSound {
    float time = 0;
    r6m::SoundEffects::Sound samples;
  };
  struct FlyEvent {
    float time = 0;
    std::string bone;  // empty: none
    const r6m::FlyData* fly = nullptr;
  };
  struct TargetEffectEvent {
    float time = 0;
    bool follow = false;
    float x = 0, y = 0, z = 0;
    const r6m::EffectData* effect = nullptr;
  };
  struct MotionEffectEvent {
    float time = 0;
    std::string bone;  // empty: none
    bool follow = false;
    float x = 0, y = 0, z = 0;
    const r6m::EffectData* effect = nullptr;
  };
  template <class T>
  using ByRace = std::map<int, T>;
  template <class T>
  using ByClip = std::map<int, std::map<int, T>>;  // race, then clip index

  // An effect shown on a model: at a bone, or at the origin when empty.
  struct EffectAttachment {
    std::string bone;
    const r6m::EffectData* effect = nullptr;  // held by the effect library
  };

  // The drawing state of one character.
  struct Actor {
    struct MotionEffect {
      r6m::EffectInstance instance;
      std::string bone;
      bool follow = false;
      float offset[3] = {0, 0, 0};
    };
    static constexpr int kSlots = 9;

    int32_t reserved1 = -1, reserved2 = -1;
    r6m::Model* model = nullptr;
    int32_t clip = -1;
    double clipStart = 0;
    bool loop = true;
    float speed = 1;
    int64_t reserved3 = 0, reserved4 = 0;
    int32_t previousClip = -2;  // -2: never drawn
    double previousStart = 0;
    bool previousLoop = true;
    float previousSpeed = 1;
    r6m::Model* previousModel = nullptr;
    r6m::Model::Blend blend;
    double blendStart = 0;
    int32_t eventClip = -1;
    double eventStart = 0;
    float eventTime = 0;
    std::vector<std::unique_ptr<MotionEffect>> motionEffects;
    std::vector<std::unique_ptr<MotionEffect>> followingEffects;
    std::map<int, std::unique_ptr<MotionEffect>> keyedEffects;
    std::vector<std::pair<std::string, std::unique_ptr<MotionEffect>>> namedEffects;
    // 0 right refine glow, 1 left refine glow, 2 armour refine glow, 3 right
    // shining, 4 left shining, 5 and 6 body shining, 7 and 8 armour extra glows.
    std::array<r6m::EffectInstance, kSlots> slots;
    uint32_t effectGeneration = 0;  // the application's, when last drawn
  };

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
  bool Running() const override { return running; }
  void Frame() override;

  // Frame routines.
  void ClearLeftoverQuitRequest();
  void CheckQuitRequest(double now);
  void PrepareScreenView();
  void DrawShowcase(double now);
  void CompositeScene();
  void DrawTouchControls();
  void UploadSkinning();

  // Graphics start and stop.
  void StartGraphics();
  void StopGraphics();
  void CreateSceneBuffer();
  void CreateNameTags();
  void Resize();

  // Start-up steps.
  void StudioStart(const std::string& description);
  void OrdinaryStart();
  void LoadServers(const std::string& folder, const r6m::NetConfig& config);
  void LoadLinks(const std::string& folder);
  void LoadNewsRead();
  std::string PrivateFolder();
  r6m::NameTags::Loader AssetLoader();

  // Pre-game screens.
  void ApplyPreview();
  void DrawStudio(double now);
  void DrawSelectScreen(double now, float dt);
  // The screens' functions that selection and studio mode still call as
  // members, with this application's state.
  r6m::ScreenImage LoadScreenImage(const std::string& list, const std::string& folder, size_t index);
  void LoginFailed(const std::string& status);
  void OpenSelect();
  // Character selection and its stage.
  void DrawCarousel(float shift, double now, float dt);
  void SetUpStage(float shift, float distance);
  void DrawFigure(Actor& actor, int race, unsigned mainPart, unsigned hairPart, float x, float z,
                  const char* motion, bool waiting, double startTime, double now);
  // Selection's tables, presses and description cache.
  static std::u32string ClassName(int race);
  static std::u32string EmpireName(int empire);
  static constexpr std::array<const char*, 4> kJobs = {"warrior", "assassin", "vael", "shaman"};
  static constexpr std::array<float, 4> SlotRotation = {135, 225, 315, 45};  // degrees by place
  // "ui/pc/jobdesc_<job>.txt" of the race's class, read once per language.
  const std::string& JobDescription(int race);
  void PressSelect(int index, double now);
  void QueueSelectKey(const r6m::KeyEvent& event);
  // Shows creation with a fresh view.
  void OpenCreate();
  // Fires the clip's events the clip time passed since the last call.
  void PlayMotionEvents(int race, r6m::Model& model, Actor& actor, float time, float distance,
                        const float* matrix);
  // The race's sounds of the clip timed in (from, to].
  void PlayMotionSounds(int race, int clip, float from, float to, float distance);
  // Character creation.
  void DrawCreateScreen(double now);
  bool OnCreateKey(const r6m::KeyEvent& event);
  void SubmitCreate();
  void PressCreate(int index, bool kitLook);
  void HideCreateKeyboard();  // typing ends, the on-screen keyboard goes
  void StartNewCharacter();
  // The delete-code dialog.
  std::u32string DeleteSay(const std::string& key, const std::u32string& fallback);
  void OpenDeleteCode();
  void PressDeleteCode(int index);
  bool OnDeleteCodeKey(const r6m::KeyEvent& event);
  void AcceptDeleteCode();
  void UpdateDeleteCharacter();
  // Empire choice.
  void OpenEmpire(bool fromSelection);
  void ShowEmpire(int empire);
  void DrawEmpireScreen(float dt);
  // Studio mode: its staged figure and windows.
  void DrawStudioFigure(double now);
  std::vector<std::u32string> SearchCategories();
  std::vector<std::u32string> SearchSubCategories(int32_t category);
  void UpdateWiki();
  void OpenAutoSkill();

  // The options window, and the least of the HUD frame around it: the
  // window drawn on the HUD view, its presses, slider drags and Escape.
  void PressOption(const r6m::Box& box, const r6net::Entity& player, double now);
  std::vector<r6m::Box> OptionButtons() const;
  std::map<int, std::u32string>& CountryNames();
  void OpenCountryList(const std::string& search);
  static std::u32string FoldName(const std::u32string& name);
  void SendPickupMode();
  // Writes "settings.txt" (an error is logged, the old file stays).
  void SaveSettings();
  // Rebuilds the scene buffer when the resolution or antialiasing changed it.
  void RefreshSceneBuffer();
  void CloseDesktopWindow();
  void DrawHud(const r6net::Entity& player, double now);
  void UpdateSkillButtons(const r6net::Entity& player, double now);
  void DragOptionSliders();
  void RunServerCommand(const std::string& line);
  void OpenMusicList();
  void StartProblemReport(const r6net::Entity& player, double now);
  // The main character's entity of the snapshot; an empty one when absent.
  const r6net::Entity& PlayerEntity() const;

  // World content and world frame.
  void DrawWorld(double now, float dt);
  void ApplySnow();
  bool CompositeGraded();
  void LoadGameAssets();
  void LoadModel(r6m::Model& model, const std::string& path);
  float FogReach() const;
  // A model in one pose into the scene view (and the shadow view while
  // character shadows are drawn). Skinned models share the frame's bone
  // texture; one that does not fit is not drawn.
  void DrawPosed(r6m::Model& model, const float* matrix, int clip, float time, bool loop,
                 const r6m::Shine* shine, bool cull);
  // Room for the model's bone matrices in this frame's bone texture.
  bool ReserveTexels(const r6m::Model& model, r6m::SkinBinding& binding);
  void ReleaseWorldGpu();
  // Empties everything that points into the effect and fly caches.
  void ForgetEffects();

  // Race motion tables and the effect lookup with its sound lists.
  void LoadRaceSounds(int race, const r6m::Model& model);
  void LoadRaceEffects(int race, const r6m::Model& model);
  // The fly events alone, read again when the fly cache was emptied.
  void LoadRaceFlies(int race, const r6m::Model& model);
  const r6m::EffectData* FindEffect(const std::string& name);
  r6m::SoundEffects::Sound DecodeSound(const std::string& path);

  // Race models and clips.
  r6m::Model* RaceModel(int race);
  static int StanceClip(const r6m::Model& model, const std::string& stance, const std::string& clip);
  static int PickAnimation(const r6m::Model& model, bool moving, const std::string& stance, bool walk);
  bool UsingSkill(const r6net::Entity& entity, double now);
  void InstallCombatHooks();
  // What the blocked hook asks of the terrain.
  bool TerrainBlocked(float x, float y);
  void MakeGround();
  void ReadEffectTables();

  // Characters.
  void DrawCharacter(r6m::Model& raceModel, const r6m::Look& look, const float* matrix, Actor& actor,
                     float time);
  void DrawWindowModel(int race, const float* box, Actor& actor, double now,
                       const r6net::Entity* entity, float angle);
  // Starts the slot's effect when it changed, then updates and renders it at
  // the node's matrix (none: not placed).
  void UpdateSlot(r6m::EffectInstance& slot, const r6m::EffectData* effect, const float* node,
                  const float* matrix);

  // Music: the screens' track (for selection, through app/audio) and the world's choice.
  void PlayIntroMusic(const std::string& name);
  void UpdateMusic();

  // What a window gets this frame, drawing on `view`.
  r6m::WindowContext Context(uint16_t view, double now);
  // Carries out a window's request for something above its folder.
  void Route(const r6m::WindowRequest& request);

  // Desktop layouts, chat and the HUD kit.
  void DrawDesktopCursor();
  void UiSound(const std::string& name);
  std::u32string GameString(const std::string& key, int n);
  std::u32string Tr(const std::u32string& text);
  int PushChat(std::pair<double, r6m::ChatText> line, int type, std::vector<std::string> links);

  // Item table and skill icons.
  using ItemInfo = r6m::ItemInfo;
  using AtlasEntry = r6m::SkillAtlasEntry;
  // Reads "text/item_table.txt" while the table is empty; null when unknown.
  const ItemInfo* FindItemInfo(uint32_t vnum);
  // The texture of "skills/<name>" and its size; 0xFFFF with 0 x 0 when missing.
  uint16_t SkillAtlas(const std::string& name, uint16_t& width, uint16_t& height);
  bool ClassicSkillIcon(const r6m::SkillInfo& skill, int grade, r6m::ScreenImage& image);

  // Item tooltips and item rules, on the kit's tables.
  using TooltipLine = r6m::InventoryView::TooltipLine;
  void ItemTooltip(const r6net::InventoryItem& item, const r6net::Entity& entity,
                   std::vector<TooltipLine>& lines, float& width, bool withPrice);
  std::pair<std::u32string, std::u32string> ItemDescription(uint32_t vnum);
  static std::vector<std::u32string> SplitDescription(const std::u32string& text);
  static bool IsAura(const ItemInfo* info);
  double AuraDrain(const r6net::InventoryItem& item);
  uint32_t AuraShownVnum(const r6net::InventoryItem& item);
  std::pair<int32_t, int32_t> AuraBoost(int32_t word);
  const r6m::ItemLimit* FindItemLimit(uint32_t vnum);
  static bool IsAutoPotion(uint32_t vnum);
  bool CannotGive(const ItemInfo* info, const r6net::InventoryItem& item) const;
  static bool Transmutable(const ItemInfo* info);
  // Whether the look preview can show the item; none can until it exists.
  bool HasItemLook(unsigned int item);
  // The growth-pet lines of an item; none until growth pets exist.
  void PetOfficialTooltip(const r6net::InventoryItem& item, std::vector<TooltipLine>& lines);

  // 1. Interface.
  int32_t badgeCount = 0;
  float pointerX = -1, pointerY = -1;  // window pixels; negative: unknown
  bool pointerDown = false;
  // 2. Progression.
  std::vector<TrackEntry> tracks = DefaultTracks();
  bool trackDungeons = false;
  bool trackBosses = false;
  // 7. Platform.
  r6m::Platform& platform;
  bool running = false;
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
  int32_t levelOverride = 0;              // the main character's level once known; 0: the entity's
  int32_t growthPetMode = 0;              // 2: the growth-pet system is on
  int32_t mallCardTooltip = 0;            // 1 while the item mall builds a card's tooltip
  std::map<int32_t, uint32_t> itemLooks;  // cell -> transmuted look, from "ItemLook"
  MapEnvironment mapEnvironment;
  std::string windowToOpen;
  int32_t gameMenu = 0;
  bool typingLineOpen = false;
  // 10. Options.
  Settings settings;
  std::string settingsPath;
  // 11. The pre-game screens and the options window, with the patcher and
  // the news feed.
  Screens screens;
  // 12. Configuration.
  r6m::NetConfig netConfig;
  // 13. Graphics.
  GraphicsState gfx;
  r6m::TouchControls touchControls;
  r6m::NameTags nameTags;
  uint32_t nameTagCache = 0xFFFFFFFFu;
  r6m::Hud hud;
  // The desktop value of the in-game HUD state (4 on the desktop, else 0),
  // kept here until the in-game HUD brings its own state.
  int32_t hudDesktopState = 0;
  r6m::Terrain terrain;
  bool snowEvent = false;
  bool configAutoAttack = false;
  bool configDebug = false;
  bool configPing = false;
  // 14. World play.
  r6m::ChatLog chatLog;
  std::vector<std::u32string> typedLines;
  // 15. Model, network, audio.
  r6m::Model showcaseModel;
  std::string showcaseName;
  int showcaseAnimation = -1;
  r6m::NetworkClient network;
  r6m::MusicPlayer music;
  MusicMemory musicMemory;
  std::string orderedTrack;  // ordered by the server; empty when none
  r6m::SoundEffects effects;
  // 16. World drawing.
  r6m::NetworkClient::Snapshot snapshot;
  // 17. World content: wardrobe, effects, flights, race models and tables.
  r6m::Wardrobe wardrobe;
  r6m::EffectLibrary effectLibrary;
  r6m::FlyLibrary flyLibrary;
  r6m::EffectRenderer effectRenderer;
  r6m::TreeRenderer treeRenderer;
  r6m::EffectCamera effectCamera;
  r6m::CombatActors combatActors;
  r6m::Model placeholderModel;
  std::map<int, std::shared_ptr<r6m::Model>> raceModels;
  std::set<int> missingRaces;
  int64_t frameCount = 0;
  int64_t loadFrame = -1;
  double loadSeconds = 0;
  std::map<int, EffectAttachment> affectEffects, weaponEffects, titleEffects, auraEffects,
      empireEffects;
  std::map<std::pair<int, int>, std::array<float, 3>> auraScales;  // (item, race)
  std::map<int, std::string> refineEffects;
  std::map<int, std::string> flyNames;
  uint16_t sphereMap = r6gfx::kInvalidHandle, sphereMap01 = r6gfx::kInvalidHandle;
  Ground ground;
  float shineOffset = 0;
  float viewOrigin[2] = {0, 0};  // the view's floating origin (x, z)
  bool suppressEffects = false;
  float runSpeeds[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // handed to the network client
  ByClip<AttackTiming> attackTimings;
  ByClip<float> warpTimes;
  ByClip<std::pair<float, float>> hideWindows;
  ByClip<MotionHits> hitShapes;
  ByClip<std::vector<MotionSound>> motionSounds;
  ByRace<std::vector<EffectAttachment>> attachedEffects;
  ByClip<std::vector<FlyEvent>> flyEvents;
  ByClip<std::vector<TargetEffectEvent>> targetEffects;
  ByClip<std::vector<std::pair<float, const r6m::EffectData*>>> fishingEffects;
  ByRace<std::map<int, EffectAttachment>> smokeEffects;
  ByClip<std::vector<MotionEffectEvent>> motionEffects;
  std::map<const r6m::EffectData*, std::vector<r6m::SoundEffects::Sound>> effectSounds;
  std::map<std::string, r6m::SoundEffects::Sound> soundCache;  // null: did not decode
  // Grows whenever the effect caches are emptied: an actor drawn under an
  // older number stops its effects before touching them.
  uint32_t effectGeneration = 1;
  // Asks the patcher for a race folder; null: the patcher itself. Tests replace it.
  std::function<bool(const std::string& folder)> wantAssets;

  // Frame loop state.
  uint64_t frameNumber = 0;
  double lastFrameTime = 0;
  float lastDt = 0;
  int32_t framesThisSecond = 0;
  double rateWindowStart = 0;
  double framesPerSecond = 0;
  double animationStart = 0;
  double showcaseStart = 0;
  std::array<Actor, 4> stageActors;
  Actor createActor;
  // Studio mode's staged windows and their sample content.
  Actor studioActor;
  // Seconds of the monotonic clock; tests replace it.
  std::function<double()> clock;
};

// Seconds of the monotonic clock.
double MonotonicSeconds();

// A selection slot's stage angle one frame on towards its target, the short
// way round, by 6 x dt of the rest (all of it from dt 1/6 s); degrees 0..360.
float EaseSlotAngle(float angle, float target, float dt);

// The race a new character of the class (0..3) and gender (0 male) gets.
int CreationRace(int classIndex, int gender);

// The asset name of the showcase model: the first ".glb" at the data root.
std::string FirstModel(r6m::Platform* platform);

}  // namespace r6app
