#pragma once
// The atlas window: the picture of one map with its NPCs, portals, guild
// lands, quest targets and the player; zoom and pan in picture units, the
// pick label, the three looks' drawing and the input that acts on the view.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/hud/held_presses.h"
#include "ui/kit/asset_loader.h"
#include "ui/kit/draw_types.h"
#include "ui/tables/finder_tables.h"

namespace r6m {
class Hud;
struct HudShaders;
struct WindowContext;
}  // namespace r6m

namespace r6net {
struct Entity;
}  // namespace r6net

namespace r6app {

inline constexpr float kAtlasZoomMax = 2.5f;
// The drop-info button off the desktop: the wiki's maps page at a name key.
inline constexpr char kRequestOpenWikiMap[] = "OpenWikiMap";

struct AtlasPoint {
  float x = 0, y = 0;
};

struct AtlasView {
  struct Mark {
    float x = 0, y = 0;  // picture units
    uint32_t colour = 0;
    std::u32string label;
    int32_t a = 0, b = 0;  // what the pick label shows, world units from the map's origin
    // -1 NPC, portal or finder NPC; 6 a guild land's centre; targets: 1 the newest, else 0.
    int32_t kind = -1;
  };
  struct LandRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // inclusive
    int32_t guild = 0;
    int32_t cx = 0, cy = 0;  // the centre, world units from the map's origin
  };
  struct FinderRow {
    int32_t role = 0;
    std::u32string name;
    bool selected = false;
    bool monster = false;
    int32_t level = 0;
  };
  struct Spot {
    float x = 0, y = 0, radius = 0;
  };

  bool open = false;
  AtlasPoint position{-1, -1};  // negative: centred on that axis
  r6m::ScreenImage picture;
  AtlasPoint pictureSize{256, 256};
  std::vector<Mark> marks;
  std::vector<Mark> targets;
  AtlasPoint playerPoint;
  float playerAngle = 0;
  std::u32string title;
  bool showLands = true;
  bool finderOpen = false;
  bool browsingOther = false;
  std::u32string finderTitle, finderMapName;
  std::vector<FinderRow> finderRows;
  bool monsterTab = false;
  std::vector<Spot> spawnCircles;
  bool arrowShown = false;
  int32_t finderScroll = 0;
  std::vector<std::u32string> regionNames, mapLabels;
  int32_t regionIndex = -1, mapIndex = -1, openDropDown = 0, dropDownScroll = 0;
  bool dropInfoOpen = false;
  std::vector<FinderRow> monsterRows;
  std::vector<std::u32string> lootNames;
  int32_t monsterScroll = 0, lootScroll = 0;
  AtlasPoint finderPanelPos{-1, -1};
  AtlasPoint monsterPanelPos{-1, -1};
  bool compactLook = false;
  bool hasTarget = false;
  AtlasPoint targetPos;
  std::u32string targetName;
  float zoom = 1;
  AtlasPoint pan;
  bool pickRequested = false;
  AtlasPoint pickPoint;
  std::u32string pickText;
  uint32_t pickColor = 0;
  AtlasPoint pickAnchor;
  r6m::ScreenImage pickImage;
  std::vector<LandRect> lands;

  // Zoom to `z` (kept in 1 ... 2.5) with the picture point (x, y) kept in place.
  void ZoomAt(float z, float x, float y);
  // Zoom in 1 ... 2.5, pan in 0 ... size - size / zoom; non-finite values
  // become 1 (zoom) and 0 (pan).
  void ClampView();
};

// The boxes of the last drawing (pixels); a control not drawn keeps a zero box.
struct AtlasButtons {
  r6m::Box window, titleBar, closeButton, mapBox;
  r6m::Box guildLandButton, dropInfoButton, zoomInButton, zoomOutButton, myLocationButton;
  r6m::Box finderButton;
  r6m::Box regionPrevButton, regionNextButton, mapPrevButton, mapNextButton;
  r6m::Box rowsUpButton, rowsDownButton;
  r6m::Box npcTabButton, monsterTabButton, removeArrowButton;
  r6m::Box finderPanel, finderTitleBar, closeFinderButton;
  r6m::Box regionDropButton, mapDropButton;
  r6m::Box npcListBox;
  r6m::Box compactLookButton;
  std::vector<r6m::Box> warpButtons;
  std::vector<r6m::Box> dropDownButtons;
  int32_t dropDownFirst = 0;
  r6m::Box dropDownList;
  r6m::Box monsterPanel, monsterPanelTitleBar, monsterPanelCloseButton;
  r6m::Box monsterUpButton, monsterDownButton, lootUpButton, lootDownButton;
  r6m::Box monsterListBox, lootListBox;
  std::vector<r6m::Box> monsterRowButtons, lootRowButtons;
  int32_t monsterFirstRow = 0, lootFirstRow = 0;
  std::vector<r6m::Box> rowButtons;
  int32_t firstRow = 0, visibleRows = 0;
};

// The boxes by name, for the press that tells them apart.
enum class AtlasBox {
  kNone, kWindow, kTitleBar, kClose, kMap, kGuildLand, kDropInfo, kZoomIn, kZoomOut,
  kMyLocation, kFinder, kOther
};
AtlasBox WhichAtlasBox(const AtlasButtons& b, const r6m::Box& box);

// One row of the area table.
struct AtlasArea {
  std::string nameKey;
  int32_t levelFrom = 0, levelTo = 0, levelKind = 0;
};

// The finger on the map between frames.
struct AtlasTouch {
  bool active = false, dragged = false, pinching = false;
  AtlasPoint start, previous;  // pixels
  float startDistance = 1, startZoom = 1;
  AtlasPoint anchor;  // picture units
  double lastTap = -1;
  AtlasPoint lastTapPoint;
};

// The finder's choices that showing another map drops (BrowseMap).
struct FinderSelection {
  int32_t finderVnum = -1, finderScrollWanted = 0, desktopMonster = -1;
  int32_t monsterScrollWanted = 0, lootScrollWanted = 0, desktopRegion = 0;
  bool regionBrowsing = false;
};

// The rest of the finder's state: the pick, what stands behind each row
// drawn, and the monster levels taken from the bestiary.
struct FinderState {
  int32_t finderPick = 0;
  std::vector<uint32_t> rowVnums;
  std::vector<int32_t> rowOrdinals, rowNpcs;  // rowNpcs: index into the NPC table
  std::vector<uint32_t> monsterRowVnums;
  int32_t arrowSource = 0;  // desktop: 0 nothing, 1 the chosen NPC, 2 the chosen monster
  std::vector<int32_t> desktopRegions;
  std::vector<std::string> desktopMaps;
  bool centerOnTarget = false;
  std::map<uint32_t, int32_t> mapMobLevels;
};

struct AtlasWindow {
  AtlasView view;
  AtlasButtons buttons;
  std::map<std::string, AtlasPoint> atlasPictures;  // map key -> picture size
  std::map<std::string, AtlasArea> atlasAreas;
  std::string atlasAreaKey;
  std::string browsedMap;
  std::string loadedAtlasPicture;
  std::map<std::string, std::pair<int32_t, int32_t>> mapSectors;  // lower-case key
  AtlasTouch atlasTouch;
  bool atlasHoverPick = false;
  FinderSelection finder;
  FinderState finderState;
  r6m::FinderTables finderTables;
};

// What the atlas reads of its neighbours each frame.
struct AtlasInputs {
  float playerX = 0, playerY = 0;  // world units
  float facing = 0;                // degrees
  std::string mapName;             // the loaded terrain's key
  float originX = 0, originY = 0, extentX = 0, extentY = 0;
  bool hasSectors = false;
  const std::map<int32_t, double>* questTargetStamps = nullptr;
  r6m::AssetLoader readAsset;
  std::function<uint16_t(const std::vector<uint8_t>& bytes)> createTexture;
  std::function<void(uint16_t texture)> freeTexture;
  std::function<std::u32string(uint32_t vnum)> mobName;
  // The guild's mark as a picture; false when it has none.
  std::function<bool(uint32_t guild, r6m::ScreenImage& mark)> guildMark;
  bool desktop = false;
  // The finder's neighbours: item names, a map key's display name, a
  // monster's loot (item numbers in order) and the bestiary's levels.
  std::function<std::u32string(uint32_t vnum)> itemName;
  std::function<std::u32string(const std::string& map)> mapDisplayName;
  std::function<std::vector<uint32_t>(uint32_t vnum)> lootOf;
  std::function<void(std::map<uint32_t, int32_t>& levels)> bestiaryLevels;
  // The direction arrow: whether it shows, and aiming it at a key (refused
  // while that key is the dismissed one).
  bool arrowActive = false;
  std::function<void(const std::string& key, float x, float y, float radius)> aimArrow;
};

// Toggled by the M key and the minimap's button; the alert opens it.
void ToggleAtlas(AtlasView& v);
void OpenAtlas(AtlasView& v);

// The tables, each read once (the picture table again while it stays empty).
void LoadAtlasPictures(AtlasWindow& w, const r6m::AssetLoader& read);
void LoadAtlasAreas(AtlasWindow& w, const r6m::AssetLoader& read);
// A map's size in sectors, (1, 1) when unknown.
std::pair<int32_t, int32_t> MapSectors(AtlasWindow& w, const r6m::AssetLoader& read,
                                       const std::string& map);

// Refills the view every frame, open or not.
void UpdateAtlas(AtlasWindow& w, const r6m::WindowContext& c, const r6net::Entity& player,
                 const AtlasInputs& in);
// Fills the pick label; (px, py) the player in world units from the map's origin.
void PickAtlas(AtlasView& v, const r6m::WindowContext& c, const r6net::Entity& player,
               const AtlasInputs& in, int px, int py);
// Shows another map, or the player's own.
void BrowseMap(AtlasWindow& w, const std::string& terrainMap, const std::string& map);
// Asks the wiki to open its maps page at a name key (the wiki's OpenWikiMapOf);
// nothing for an empty key.
void AskWikiMapOf(const r6m::WindowContext& c, const std::string& nameKey);
// Lets the picture go with the renderer.
void ReleaseAtlasPicture(AtlasWindow& w, const std::function<void(uint16_t)>& freeTexture);

// The level label of an area, "(Nv.10~30)"; empty below level 1.
std::u32string AtlasLevelLabel(const AtlasArea& a);

// Draws the window and writes its boxes; nothing but empty boxes while closed.
void DrawAtlas(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float w, float h,
               const AtlasView& v, AtlasButtons& b, double now);
// The desktop finder and monster panels beside the classic look, and the open
// drop-down list above both; (x, y) the atlas window's corner in pixels.
void DrawAtlasSide(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float w, float h,
                   const AtlasView& v, AtlasButtons& b, float x, float y);

// The boxes the press row takes, in their order; `desktop` places the finder rows.
std::vector<const r6m::Box*> AtlasPressList(const AtlasButtons& b, bool desktop);
// A press on one of its boxes. `terrainMap` is the player's map.
void PressAtlas(AtlasWindow& w, const r6m::WindowContext& c, const r6m::Box& box,
                const std::string& terrainMap, bool desktop);
// The wheel at (x, y) pixels while open on the desktop; true when it took it.
bool WheelAtlas(AtlasWindow& w, float x, float y, float delta);
// The map under the finger or the pointer, once a frame.
struct AtlasFingers {
  bool down = false;
  float scaleX = 1, scaleY = 1;
  double now = 0;
  bool hover = false;
  float hoverX = 0, hoverY = 0;
  AtlasPoint first;  // the first touch, input units
  bool two = false;  // both touch ids valid
  AtlasPoint second;
};
void TouchAtlas(AtlasWindow& w, const AtlasFingers& f);
// A held title bar moves its window or panel: the grab offset on the first
// frame of press `press`, then the corner follows, never below 0. False when
// `held` is none of them.
bool DragAtlasPart(AtlasWindow& w, r6m::WindowDrag& d, const r6m::Box* held, int32_t press,
                   r6m::HeldPoint finger, r6m::HeldPoint start);

inline constexpr char kWindowAtlas[] = "atlas";

}  // namespace r6app
