/*
 * Rebuilds the finder's rows, target mark, spawn circles and arrow from the finder tables and the
 * current choice. UpdateFinder clears the shared output first, then takes the desktop path or,
 * with the finder open, the touch path; both list monsters through UpdateFinderMobs. The tables
 * are loaded on the way, just before they are read. The view's rows and the vnum and index lists
 * beside them are filled in step, so a row's place leads back to its record.
 */
#include "features/atlas/finder.h"

#include <algorithm>
#include <cmath>

#include "app/hud/window_context.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {
namespace {

// Folds A to Z alone: bytes from 0x80 up, as in UTF-8 text, pass unchanged, and the locale plays
// no part.
char FoldAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; }

std::string FoldKey(std::string s) {
  for (char& ch : s) ch = FoldAscii(ch);
  return s;
}


std::u32string CountText(int64_t n) { return r6m::DecodeUtf8(std::to_string(n)); }

// The callback may be unset, hence the test; the row then gets an empty name.
std::u32string MobName(const AtlasInputs& in, uint32_t vnum) {
  return in.mobName ? in.mobName(vnum) : std::u32string();
}


void Aim(const AtlasInputs& in, const std::string& key, float x, float y, float radius) {
  if (in.aimArrow) in.aimArrow(key, x, y, radius);
}

// A scroll kept in 0 ... max(count, shown) - shown.
int32_t ClampScroll(int32_t wanted, size_t count, int32_t shown) {
  // With 12 rows and 10 shown, a wish of 7 becomes 2; with 4 rows the limit is 10 - 10 = 0, so a
  // short list stays at the top.
  if (wanted < 0) return 0;
  return std::min(wanted, std::max(int32_t(count), shown) - shown);
}

// Zoom at least 2 with the target in the middle, within the view's limits.
void CentreOnTarget(AtlasView& v) {
  // A picture 512 wide at zoom 2 shows 256 of it: a target at 300 gives a pan of 300 - 128 = 172,
  // while one at 50 gives -78 and is held at 0, so near an edge the target sits off the middle.
  const float z = std::clamp(std::max(v.zoom, 2.0f), 1.0f, kAtlasZoomMax);
  const auto axis = [z](float target, float size) {
    const float pan = target - size / z * 0.5f;
    return std::clamp(pan, 0.0f, std::max(size - size / z, 0.0f));
  };
  v.zoom = z;
  v.pan = {axis(v.targetPos.x, v.pictureSize.x), axis(v.targetPos.y, v.pictureSize.y)};
}

void MarkTarget(AtlasView& v, const AtlasInputs& in, const r6m::FinderNpc& npc, float sx,
                float sy) {
  // The mark is kept in picture units, the ones CentreOnTarget pans in, so this has to run before
  // it.
  v.hasTarget = true;
  v.targetPos = {float(npc.x) * sx, float(npc.y) * sy};
  v.targetName = MobName(in, npc.vnum);
}

// The pick is part of the key, so two NPCs of one vnum have different keys, such as npc:9001:0 and
// npc:9001:1.
std::string NpcKey(uint32_t vnum, int32_t pick) {
  return "npc:" + std::to_string(vnum) + ":" + std::to_string(pick);
}

// The touch layout's rows: one a vnum, by role, the chosen one standing for
// the NPC its pick counts to.
void TouchNpcRows(AtlasWindow& w, const AtlasInputs& in, const std::string& mapKey, float sx,
                  float sy, float ox, float oy) {
  AtlasView& v = w.view;
  FinderState& s = w.finderState;
  const std::vector<r6m::FinderNpc>& npcs = w.finderTables.finderNpcs;
  // Each group holds indexes into the NPC table in table order, so members[0] is the vnum's first
  // NPC on this map and the pick counts along that order.
  std::vector<std::pair<uint32_t, std::vector<int32_t>>> groups;
  for (size_t i = 0; i < npcs.size(); ++i) {
    if (!SameMapKey(npcs[i].map, mapKey)) continue;
    auto at = std::find_if(groups.begin(), groups.end(),
                           [&](const auto& g) { return g.first == npcs[i].vnum; });
    // Growing the vector can invalidate the iterator from the search, so the one insert returns
    // takes its place.
    if (at == groups.end()) at = groups.insert(groups.end(), {npcs[i].vnum, {}});
    at->second.push_back(int32_t(i));
  }
  // Stable, so groups of the same role keep the order in which their vnums first appear in the
  // table.
  std::stable_sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) {
    return npcs[size_t(a.second[0])].role < npcs[size_t(b.second[0])].role;
  });
  for (const auto& [vnum, members] : groups) {
    const r6m::FinderNpc& first = npcs[size_t(members[0])];
    std::u32string name = MobName(in, vnum);
    if (members.size() >= 2) name += U" (" + CountText(int64_t(members.size())) + U")";
    const bool chosen = int64_t(vnum) == w.finder.finderVnum;
    v.finderRows.push_back({first.role, std::move(name), chosen, false, 0});
    s.rowVnums.push_back(vnum);
    const int32_t count = int32_t(members.size());
    // The pick may run past either end and wraps: with 3 members, 4 becomes 1 and -1 becomes 2.
    // The added count is needed because % keeps the sign of a negative pick.
    const int32_t pick = chosen ? ((s.finderPick % count) + count) % count : 0;
    s.rowNpcs.push_back(members[size_t(pick)]);
    if (!chosen) continue;
    const r6m::FinderNpc& npc = npcs[size_t(members[size_t(pick)])];
    MarkTarget(v, in, npc, sx, sy);
    if (!v.browsingOther) {
      Aim(in, NpcKey(vnum, pick), ox + float(npc.x), oy + float(npc.y), 300);
    }
  }
  if (s.centerOnTarget && v.hasTarget) CentreOnTarget(v);
  // The wish to centre lasts one pass, target found or not; left set, it would pull the view back
  // on each frame.
  s.centerOnTarget = false;
}

}  // namespace

r6m::HasAtlasPicture AtlasPictured(const AtlasWindow& w) {
  // The test holds a reference to the window, so it must not outlive it.
  return [&w](const std::string& map) { return w.atlasPictures.count(map) > 0; };
}

// The sort in UpdateFinderMobs calls this from its comparison, so the answers must not change
// midway: the first call fills the cache and later ones only read it. An unknown vnum is looked up
// without being added.
int32_t MapMobLevel(FinderState& s, const AtlasInputs& in, uint32_t vnum) {
  if (s.mapMobLevels.empty()) {
    if (in.bestiaryLevels) in.bestiaryLevels(s.mapMobLevels);
    s.mapMobLevels[0] = 0;  // never empty again: the bestiary is asked once
  }
  const auto found = s.mapMobLevels.find(vnum);
  return found == s.mapMobLevels.end() ? 0 : found->second;
}

void UpdateFinder(AtlasWindow& w, const AtlasInputs& in, const std::string& mapKey, float sx,
                  float sy) {
  AtlasView& v = w.view;
  FinderState& s = w.finderState;
  v.finderRows.clear();
  s.rowVnums.clear();
  s.rowNpcs.clear();
  v.spawnCircles.clear();
  v.hasTarget = false;
  // Comes before the finderOpen test, so the desktop lists are rebuilt even while the panel is
  // closed.
  if (in.desktop) {
    UpdateFinderDesktop(w, in, mapKey, sx, sy);
    return;
  }
  if (!v.finderOpen) return;
  r6m::LoadFinder(w.finderTables, in.readAsset);
  const int32_t category = r6m::FinderCategoryOf(w.finderTables, mapKey);
  v.finderTitle = category >= 1 ? r6m::FinderCategoryName(category)
                                : r6m::AppText(U"Seleccionar región");
  v.finderMapName = in.mapDisplayName ? in.mapDisplayName(mapKey) : r6m::DecodeUtf8(mapKey);
  v.finderScroll = w.finder.finderScrollWanted;
  v.arrowShown = in.arrowActive;
  // The origin moves places on the map into the coordinates of the player's position. For another
  // map being browsed it is 0, and no arrow is aimed.
  const float ox = v.browsingOther ? 0 : in.originX, oy = v.browsingOther ? 0 : in.originY;
  if (v.monsterTab) {
    UpdateFinderMobs(w, in, mapKey, sx, sy, ox, oy, v.finderRows, s.rowVnums,
                     w.finder.finderVnum, true);
    // The monster tab marks no target, so a waiting wish to centre is dropped here.
    s.centerOnTarget = false;
    return;
  }
  TouchNpcRows(w, in, mapKey, sx, sy, ox, oy);
}

void UpdateFinderMobs(AtlasWindow& w, const AtlasInputs& in, const std::string& mapKey, float sx,
                      float sy, float ox, float oy, std::vector<AtlasView::FinderRow>& rows,
                      std::vector<uint32_t>& rowVnums, int32_t selectedVnum, bool aim) {
  AtlasView& v = w.view;
  r6m::LoadMapMobs(w.finderTables, in.readAsset);
  const std::vector<r6m::MapMob>& mobs = w.finderTables.mapMobs;
  // A vnum may have several spawn records on the map but gets one row, whose group comes from the
  // first of them.
  std::vector<std::pair<uint32_t, size_t>> order;  // vnum, its first record
  for (size_t i = 0; i < mobs.size(); ++i) {
    if (!SameMapKey(mobs[i].map, mapKey)) continue;
    const uint32_t vnum = mobs[i].vnum;
    if (std::none_of(order.begin(), order.end(), [vnum](const auto& o) { return o.first == vnum; })) {
      order.push_back({vnum, i});
    }
  }
  FinderState& s = w.finderState;
  // By group, then level, then vnum; vnums are unique here, so no two rows tie. A monster without
  // a known level counts as 0.
  std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
    const int32_t ga = mobs[a.second].group, gb = mobs[b.second].group;
    if (ga != gb) return ga < gb;
    const int32_t la = MapMobLevel(s, in, a.first), lb = MapMobLevel(s, in, b.first);
    if (la != lb) return la < lb;
    return a.first < b.first;
  });
  for (const auto& [vnum, first] : order) {
    // Compared in 64 bits, so a choice of -1 cannot equal the vnum 4294967295.
    rows.push_back({mobs[first].group, MobName(in, vnum), int64_t(vnum) == selectedVnum, true,
                    MapMobLevel(s, in, vnum)});
    rowVnums.push_back(vnum);
  }
  // A negative choice means none: the rows above stand, without circles or arrow.
  if (selectedVnum < 0) return;
  const r6m::MapMob* nearest = nullptr;
  double best = 1e30;
  for (const r6m::MapMob& m : mobs) {
    if (int64_t(m.vnum) != selectedVnum || !SameMapKey(m.map, mapKey)) continue;
    v.spawnCircles.push_back({float(m.x) * sx, float(m.y) * sy, float(m.radius) * sx});
    const double d = std::hypot(double(ox) + m.x - in.playerX, double(oy) + m.y - in.playerY);
    // Strictly less, so of two equally near spawns the earlier in the table wins.
    if (d < best) {
      best = d;
      nearest = &m;
    }
  }
  if (aim && !v.browsingOther && nearest) {
    // The arrow's radius is at least 300: a spawn radius of 120 gives 300, one of 500 stays 500.
    Aim(in, "mob:" + std::to_string(nearest->vnum), ox + float(nearest->x),
        oy + float(nearest->y), float(std::max(nearest->radius, 300)));
  }
}

void UpdateFinderDesktop(AtlasWindow& w, const AtlasInputs& in, const std::string& mapKey,
                         float sx, float sy) {
  AtlasView& v = w.view;
  FinderState& s = w.finderState;
  FinderSelection& f = w.finder;
  const r6m::FinderTables& t = w.finderTables;
  r6m::LoadFinder(w.finderTables, in.readAsset);
  // UpdateFinder has already emptied finderRows, rowVnums and rowNpcs. The loops below only
  // append, so calling this without it would double the rows and upset the ordinals.
  s.rowOrdinals.clear();
  s.monsterRowVnums.clear();
  v.monsterRows.clear();
  v.lootNames.clear();
  v.monsterTab = false;
  v.arrowShown = false;

  s.desktopRegions = r6m::FinderCategories(t, AtlasPictured(w));
  v.regionNames.clear();
  for (int32_t r : s.desktopRegions) v.regionNames.push_back(r6m::FinderCategoryName(r));
  // A region picked by hand wins; otherwise the shown map's own region is used.
  const int32_t region = f.desktopRegion > 0 ? f.desktopRegion : r6m::FinderCategoryOf(t, mapKey);
  const auto at = std::find(s.desktopRegions.begin(), s.desktopRegions.end(), region);
  // -1 when the region is not among those listed, which leaves the drop-down field on its prompt.
  v.regionIndex = at == s.desktopRegions.end() ? -1 : int32_t(at - s.desktopRegions.begin());

  s.desktopMaps = region > 0 ? r6m::FinderMapsOf(t, region, AtlasPictured(w)) : std::vector<std::string>();
  v.mapLabels.clear();
  v.mapIndex = -1;
  for (size_t i = 0; i < s.desktopMaps.size(); ++i) {
    const std::string& k = s.desktopMaps[i];
    std::u32string label = in.mapDisplayName ? in.mapDisplayName(k) : r6m::DecodeUtf8(k);
    // Looked up by the folded key, so a map name with capitals still finds an area stored in lower
    // case.
    const auto area = w.atlasAreas.find(FoldKey(k));
    if (area != w.atlasAreas.end()) label += AtlasLevelLabel(area->second);
    v.mapLabels.push_back(std::move(label));
    if (!f.regionBrowsing && SameMapKey(k, mapKey)) v.mapIndex = int32_t(i);
  }
  // Any value but 1, closed included, measures the map list, so the scroll is held within range
  // there too.
  const size_t entries = v.openDropDown == 1 ? v.regionNames.size() : v.mapLabels.size();
  v.dropDownScroll = ClampScroll(v.dropDownScroll, entries, 10);

  // While a region is browsed no map is chosen: the lists stay empty and their scrolls return to
  // the top. A waiting wish to centre is kept until a map is shown.
  if (f.regionBrowsing) {
    f.finderScrollWanted = v.finderScroll = 0;
    f.monsterScrollWanted = f.lootScrollWanted = 0;
    v.monsterScroll = v.lootScroll = 0;
    return;
  }
  const float ox = v.browsingOther ? 0 : in.originX, oy = v.browsingOther ? 0 : in.originY;

  std::vector<int32_t> rows;
  for (size_t i = 0; i < t.finderNpcs.size(); ++i) {
    if (SameMapKey(t.finderNpcs[i].map, mapKey)) rows.push_back(int32_t(i));
  }
  std::stable_sort(rows.begin(), rows.end(), [&t](int32_t a, int32_t b) {
    return t.finderNpcs[size_t(a)].role < t.finderNpcs[size_t(b)].role;
  });
  for (size_t r = 0; r < rows.size(); ++r) {
    const r6m::FinderNpc& npc = t.finderNpcs[size_t(rows[r])];
    int32_t ordinal = 0;
    // Counts the earlier rows with the same vnum: vnums 5, 7, 5 get ordinals 0, 0, 1. It reads
    // rowVnums, so each row must be appended before the next is counted.
    for (size_t e = 0; e < r; ++e) ordinal += s.rowVnums[e] == npc.vnum;
    const bool chosen = int64_t(npc.vnum) == f.finderVnum && ordinal == s.finderPick;
    v.finderRows.push_back({npc.role, MobName(in, npc.vnum), chosen, false, 0});
    s.rowVnums.push_back(npc.vnum);
    s.rowOrdinals.push_back(ordinal);
    s.rowNpcs.push_back(rows[r]);
    if (!chosen) continue;
    MarkTarget(v, in, npc, sx, sy);
    // With arrowSource 2 the arrow belongs to the chosen monster, aimed by UpdateFinderMobs below;
    // this test keeps the two from aiming in the same pass.
    if (!v.browsingOther && s.arrowSource != 2) {
      Aim(in, NpcKey(npc.vnum, ordinal), ox + float(npc.x), oy + float(npc.y), 300);
    }
  }
  // The clamped value is written back to the wish as well, so scrolling past the end builds up
  // nothing to undo.
  f.finderScrollWanted = v.finderScroll = ClampScroll(f.finderScrollWanted, v.finderRows.size(), 10);
  if (s.centerOnTarget && v.hasTarget) CentreOnTarget(v);
  s.centerOnTarget = false;

  UpdateFinderMobs(w, in, mapKey, sx, sy, ox, oy, v.monsterRows, s.monsterRowVnums,
                   f.desktopMonster, s.arrowSource == 2);
  f.monsterScrollWanted = v.monsterScroll = ClampScroll(f.monsterScrollWanted, v.monsterRows.size(), 9);
  if (f.desktopMonster >= 1 && in.lootOf) {
    for (uint32_t item : in.lootOf(uint32_t(f.desktopMonster))) {
      // A missing name still takes an entry, so a loot row's place matches the item's place in the
      // list.
      v.lootNames.push_back(in.itemName ? in.itemName(item) : std::u32string());
    }
  }
  f.lootScrollWanted = v.lootScroll = ClampScroll(f.lootScrollWanted, v.lootNames.size(), 9);
}

}  // namespace r6app
