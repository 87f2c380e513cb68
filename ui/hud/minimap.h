#pragma once
// The round map in the top right corner: the terrain pictures around the
// player turned with the camera, marks of what is near, quest targets, the
// clock, frame rate and ping, the channel selector, the temple dial and the
// shortcut buttons. Refilled every frame of the world by UpdateMinimap,
// drawn by DrawMinimap whether open or folded.
#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "net/world_records.h"
#include "ui/kit/asset_loader.h"
#include "ui/kit/draw_types.h"
#include "world/terrain.h"

namespace r6m {

class Hud;
struct HudShaders;
struct WindowContext;

// Positions are minimap units from the centre; the picture circle's radius is 64.
struct MinimapView {
  struct Tile {
    ScreenImage image;
    std::array<float, 2> near{}, far{};  // the sector's low and high corners
  };
  struct Mark {
    float x = 0, y = 0;
    uint32_t colour = 0;
    // marks: 0 player, 1 party member, 2 NPC, 3 portal, 4 monster or stone,
    // 5 boss, 6 guild land; quest marks: -1 inside the circle, 1 outside.
    int32_t kind = 0;
  };
  struct TempleDial {
    bool shown = false;
    bool expanded = false;
    bool urgent = false;
    int32_t signIndex = -1;
    float timeLeft = 0;
    std::u32string floorText, floorShort, timeText, nextText, nextShort, beadText, taskText;
  };

  bool open = true;
  int32_t dailyState = 0;  // 0 no button, 1 a reward waits, 2 nothing to claim
  float attentionPulse = 0;
  float zoom = 2;
  std::vector<Tile> tiles;
  std::vector<Mark> marks;
  std::vector<Mark> questMarks;
  int32_t blink = 0;
  float playerHeading = 0;
  float cameraAngle = 0;
  std::u32string connectionName;
  std::u32string serverTimeLabel;
  std::u32string clockText;
  std::vector<std::u32string> channels;
  int32_t channelIndex = 0;
  bool channelListOpen = false;  // the one switch; the options window opens it too
  std::u32string fpsText;
  std::u32string pingText;
  std::u32string observerText;
  uint32_t pingColour = 0xA0FFA0;
  TempleDial dial;
};

// Hit boxes of the last drawing; a control not drawn keeps an empty box.
struct MinimapButtons {
  Box frame;
  Box zoomIn, zoomOut, close, open, atlas, dial;
  bool dialDrawn = false;  // the design look drew the unfolded dial instead of the map
  Box channelArea;
  std::array<Box, 8> channels{};
  Box biologist, daily;
};

// The buttons the drawing puts beside the minimap: the HUD's own buttons,
// pressed through PressMinimapSide; and the point below the daily reward.
struct MinimapSide {
  Box system, character, community, build;
  float dailyX = 0, dailyY = 0;  // (0, 0): no daily button
};

enum class MinimapSideButton { kSystem, kCharacter, kCommunity, kBuild };

// The zodiac temple's run as the dial shows it.
struct TempleState {
  int32_t floor = 0, nextFloor = 0, task = 0;
  double endTime = 0;  // steady-clock seconds
  float duration = 0;  // seconds of the floor; 0 unknown
  int32_t sign = 0;    // 1 to 12, else none
  int32_t beads = -1;  // negative: unknown
  bool dialCollapsed = false;
};

// What UpdateMinimap reads from its neighbours this frame.
struct MinimapInput {
  float x = 0, y = 0;      // the player, world units
  float rotation = 0;      // the character's, degrees
  float cameraYaw = 0;     // radians
  bool questAttention = false;
  int64_t systemSeconds = 0;  // wall clock, seconds since the epoch
  std::u32string connectionName;
  std::vector<std::u32string> channels;  // of the current server, decoded
  std::vector<int32_t> channelNumbers;   // what "/move_channel" takes for each
  int32_t channelIndex = 0;
  bool pingSwitch = false;  // the configuration's "ping"
  std::string mapName;
  int32_t observerCount = 0;
  float mapX = 0, mapY = 0;  // the map's origin, world units
  TempleState temple;
  int32_t dailyState = 0;  // the daily reward's button, as the view keeps it
  std::function<std::vector<Terrain::SectorPlace>(float x, float y, float radius)> sectorsNear;
  // The monster's rank, -1 when the race is unknown.
  std::function<int32_t(uint16_t race)> mobRank;
  std::function<uint32_t(const r6net::Entity& entity, int ownEmpire)> playerColour;
  // A file's bytes, empty when missing; and a texture from picture bytes (kNoPicture on failure).
  AssetLoader readAsset;
  std::function<uint16_t(const std::vector<uint8_t>& bytes)> createTexture;
};

// The minimap's record in the application: the view, its boxes, the sector
// pictures loaded so far (failures too) and when each quest target was first seen.
struct MinimapState {
  MinimapView view;
  MinimapButtons buttons;
  std::map<std::string, ScreenImage> pictures;
  std::map<int32_t, double> firstSeen;
  std::vector<int32_t> channelNumbers;
  int32_t frames = 0;
  double lastMeasure = -1;  // negative: the frame-rate count has not started
  TempleState temple;       // as the server's temple words left it
};

// What the drawing reads of the HUD beside the view.
struct MinimapLook {
  int32_t panelStyle = 0;
  bool onOwnLand = false;
  double now = 0;  // steady clock, seconds
};

// The task texts of the temple dial, by task number.
inline constexpr std::array<const char32_t*, 5> kTempleTasks = {
    U"Piso superado", U"Elimina los monstruos", U"Derrota a los Oficiales",
    U"Destruye los Sarnu", U"Mercader del templo"};

// Refills the view for this frame; `main` is the main character (its empire
// colours the players). Reads the clock and the snapshot from the context.
void UpdateMinimap(MinimapState& m, const WindowContext& c, const MinimapInput& in,
                   const r6net::Entity& main);
// The colour of a ping: green below 80 ms, yellow below 150, else red.
uint32_t PingColour(int32_t ms);

// Runs the press of a box of the last drawing; false when no box holds it.
bool PressMinimap(MinimapState& m, const WindowContext& c, const Box& pressed);
void PressMinimapSide(const WindowContext& c, MinimapSideButton button);
// The options window's channel change: the channel list shows.
void OpenChannelList(MinimapState& m);
// Half a step nearer (in) or farther, between 0.5 and 4.
void ZoomMinimap(MinimapState& m, bool in);
// The temple's server words ("ZodiacInfo", "SetBeadCount") with the rest of
// their line in `args`, timed by the context's clock; any other word does nothing.
void MinimapCommand(MinimapState& m, const WindowContext& c, const std::string& word,
                    std::istream& args);
// The sector pictures are GPU textures: freed and forgotten when graphics stop.
void FreeMinimapPictures(MinimapState& m);

// Studio mode's staging: a prepared view with its connection name, drawn
// with the minimap's boxes in the context's view.
void DrawStudioMinimap(MinimapState& m, const WindowContext& c);
// Chooses the look and draws; empties every box first.
void DrawMinimap(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                 float screenHeight, const MinimapView& v, MinimapButtons& b,
                 const MinimapLook& look, MinimapSide& side);
void DrawDesignMinimap(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                       float screenHeight, const MinimapView& v, MinimapButtons& b,
                       const MinimapLook& look, MinimapSide& side);
void DrawClassicMinimap(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                        const MinimapView& v, MinimapButtons& b, const MinimapLook& look,
                        MinimapSide& side);
// The classic side buttons from the classic minimap's left edge x and top y.
void DrawMinimapSide(Hud& hud, uint16_t view, const HudShaders& shaders, float x, float y,
                     bool folded, const MinimapLook& look, MinimapSide& side);
// A guild-land flag of side `size` centred on (x, y).
void DrawLandFlag(Hud& hud, uint16_t view, const HudShaders& shaders, float x, float y,
                  float size);
// The disc of radius `radius` centred on (cx, cy): each sector picture,
// placed `unit` pixels per map unit, clipped to the circle.
void DrawMinimapTiles(Hud& hud, uint16_t view, const HudShaders& shaders, const MinimapView& v,
                      float cx, float cy, float radius, float unit);
// The circle polygon, each point {x, y, u, v}, clipped to a tile's rectangle
// with the tile's picture mapped over it; fewer than 3 points: nothing shows.
std::vector<std::array<float, 4>> ClipDiscToTile(float cx, float cy, float radius,
                                                 const Box& tile, const ScreenImage& picture);

// The minimap's requests of windows above its folder.
inline constexpr char kRequestOpenDailyReward[] = "OpenDailyReward";
inline constexpr char kRequestToggleMessenger[] = "ToggleMessenger";
inline constexpr char kRequestToggleBuildShop[] = "ToggleBuildShop";

}  // namespace r6m
