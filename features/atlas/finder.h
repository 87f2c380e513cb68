#pragma once
// The atlas's NPC and monster finder: its rows rebuilt every frame from the
// finder tables and the choice, the mark and the direction arrow, and the
// presses on its boxes.
#include <cstdint>
#include <string>
#include <vector>

#include "features/atlas/atlas.h"

namespace r6app {

// Requests the finder's presses post to what lies outside the atlas.
// The arrow: "off", "dismiss" (its key becomes the dismissed one, then off)
// or "undismiss" (no key is dismissed).
inline constexpr char kRequestFinderArrow[] = "FinderArrow";
// The warp question for the NPC at that index of the finder table.
inline constexpr char kRequestNpcWarp[] = "NpcWarp";
// The bestiary page of a monster number.
inline constexpr char kRequestOpenBestiary[] = "OpenBestiary";

using r6m::SameMapKey;
// Whether the atlas has a picture for a key (exactly).
r6m::HasAtlasPicture AtlasPictured(const AtlasWindow& w);

// Every frame while the atlas is open, for the map shown (`mapKey`), with
// world-to-picture factors (sx, sy).
void UpdateFinder(AtlasWindow& w, const AtlasInputs& in, const std::string& mapKey, float sx,
                  float sy);
void UpdateFinderDesktop(AtlasWindow& w, const AtlasInputs& in, const std::string& mapKey,
                         float sx, float sy);
// The monster rows of a map into `rows`/`rowVnums`, the chosen one's spawn
// circles, and the arrow at its nearest spawn when `aim`.
void UpdateFinderMobs(AtlasWindow& w, const AtlasInputs& in, const std::string& mapKey, float sx,
                      float sy, float ox, float oy, std::vector<AtlasView::FinderRow>& rows,
                      std::vector<uint32_t>& rowVnums, int32_t selectedVnum, bool aim);
// A monster's bestiary level, 0 when unknown; the bestiary is asked once.
int32_t MapMobLevel(FinderState& s, const AtlasInputs& in, uint32_t vnum);

// The finder's boxes by name.
enum class FinderBox {
  kNone, kFinder, kRemoveArrow, kNpcTab, kMonsterTab, kRegionPrev, kRegionNext, kMapPrev,
  kMapNext, kRowsUp, kRowsDown, kCloseFinder, kRegionDrop, kMapDrop, kMonsterUp, kMonsterDown,
  kLootUp, kLootDown, kCompactLook, kMonsterPanelClose, kAbsorbing, kRow, kWarp, kDropDown,
  kMonsterRow, kLootRow
};
// Which finder box `box` is; `index` gets its place in its list.
FinderBox WhichFinderBox(const AtlasButtons& b, const r6m::Box& box, int32_t& index);

// A press the atlas did not take itself. `terrainMap` is the loaded map.
void PressFinder(AtlasWindow& w, const r6m::WindowContext& c, const r6m::Box& box,
                 const std::string& terrainMap, bool desktop);
// The desktop's part; true when it took the press.
bool PressFinderDesktop(AtlasWindow& w, const r6m::WindowContext& c, const r6m::Box& box,
                        const std::string& terrainMap);

}  // namespace r6app
