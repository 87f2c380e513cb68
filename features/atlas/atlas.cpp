// The atlas's tables, its per-frame refill, the pick label, zoom and pan.
#include "features/atlas/atlas.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

#include "app/hud/window_context.h"
#include "features/atlas/finder.h"
#include "net/client/network_client.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {
namespace {

// Folds ASCII letters only and leaves other bytes alone, so the result does not depend on the
// locale. Map keys are compared through it.
std::string Lower(std::string s) {
  for (char& ch : s) {
    if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
  }
  return s;
}

// The tables are token streams with no line meaning.
std::istringstream Tokens(const std::vector<uint8_t>& bytes) {
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  // The classic locale reads "1.5" the same way whatever the global locale is.
  in.imbue(std::locale::classic());
  return in;
}

float Finite(float value, float otherwise) { return std::isfinite(value) ? value : otherwise; }

// Each pan axis in 0 ... size - size / zoom; a NaN pan is 0.
float ClampPan(float pan, float size, float zoom) {
  pan = Finite(pan, 0);
  if (pan < 0) return 0;
  // Size 256 at zoom 2 shows 128 units, so pan stops at 128; at zoom 1 only 0 is left. The outer
  // max covers a negative upper bound.
  return std::max(std::min(size - size / zoom, pan), 0.0f);
}

// Forgets the handle without freeing the texture; an owner must free it first, as
// ReleaseAtlasPicture does.
void ResetImage(r6m::ScreenImage& image) { image = r6m::ScreenImage{}; }

std::u32string Decimal(int64_t n) { return r6m::DecodeUtf8(std::to_string(n)); }

}  // namespace

void AtlasView::ZoomAt(float z, float x, float y) {
  const float old = zoom;
  const float next = std::clamp(Finite(z, 1), 1.0f, kAtlasZoomMax);
  // Solves next * (x - newPan) = old * (x - pan) for newPan. From zoom 1 and pan 0, zooming to 2
  // at x = 100 gives 100 - 100 / 2 = 50, and 2 * (100 - 50) is again 100. ClampView may then shift
  // the point near an edge.
  pan.x = x - old * (x - pan.x) / next;
  pan.y = y - old * (y - pan.y) / next;
  zoom = next;
  ClampView();
}

void AtlasView::ClampView() {
  // Zoom is settled first because the pan range depends on it.
  zoom = std::clamp(Finite(zoom, 1), 1.0f, kAtlasZoomMax);
  pan.x = ClampPan(pan.x, pictureSize.x, zoom);
  pan.y = ClampPan(pan.y, pictureSize.y, zoom);
}

std::u32string AtlasLevelLabel(const AtlasArea& a) {
  if (a.levelFrom < 1) return {};
  std::u32string label =
      U"(" + r6m::AppText(a.levelKind != 0 ? U"Niv. C" : U"Nv.") + Decimal(a.levelFrom);
  // An area without an upper level keeps the single number, as in "(Nv.10)".
  if (a.levelTo >= 1) label += U"~" + Decimal(a.levelTo);
  return label + U")";
}

void ToggleAtlas(AtlasView& v) { v.open = !v.open; }

void OpenAtlas(AtlasView& v) { v.open = true; }

void LoadAtlasPictures(AtlasWindow& w, const r6m::AssetLoader& read) {
  // Keys stay as written in the table, and UpdateAtlas looks them up with their exact case.
  if (!w.atlasPictures.empty() || !read) return;
  std::istringstream in = Tokens(read("ui/atlas/atlas.txt"));
  std::string key;
  float width = 0, height = 0;
  while (in >> key >> width >> height) w.atlasPictures[key] = {width, height};
}

void LoadAtlasAreas(AtlasWindow& w, const r6m::AssetLoader& read) {
  if (!w.atlasAreas.empty()) return;
  if (read) {
    std::istringstream in = Tokens(read("text/atlas_areas.txt"));
    std::string key;
    AtlasArea area;
    // Reading ends at the first row that does not parse, and the rows before it are kept.
    // ShowPicture searches with a lower-case key, so the table's keys must be lower case.
    while (in >> key >> area.nameKey >> area.levelFrom >> area.levelTo >> area.levelKind) {
      w.atlasAreas[key] = area;
    }
  }
  // Never empty again, so a missing file is read once.
  w.atlasAreas.emplace("", AtlasArea{});
}

std::pair<int32_t, int32_t> MapSectors(AtlasWindow& w, const r6m::AssetLoader& read,
                                       const std::string& map) {
  if (w.mapSectors.empty()) {
    if (read) {
      std::istringstream in = Tokens(read("maps/atlas.txt"));
      std::string key;
      int64_t baseX = 0, baseY = 0;
      int32_t width = 0, height = 0;
      while (in >> key >> baseX >> baseY >> width >> height) {
        w.mapSectors[Lower(key)] = {width, height};
      }
    }
    // The placeholder keeps the table non-empty, so later calls skip the read even when the file
    // gave nothing.
    w.mapSectors.emplace("", std::pair<int32_t, int32_t>{1, 1});
  }
  const auto found = w.mapSectors.find(Lower(map));
  return found == w.mapSectors.end() ? std::pair<int32_t, int32_t>{1, 1} : found->second;
}

void ReleaseAtlasPicture(AtlasWindow& w, const std::function<void(uint16_t)>& freeTexture) {
  // Freed before the reset, which loses the handle. Clearing the loaded key afterwards makes
  // ShowPicture load the picture again when it next runs.
  if (w.view.picture.texture != r6m::kNoPicture && freeTexture) freeTexture(w.view.picture.texture);
  ResetImage(w.view.picture);
  w.loadedAtlasPicture.clear();
}

namespace {

// Steps 5 to 7: the picture, its size and the title of the shown map.
void ShowPicture(AtlasWindow& w, const r6m::WindowContext& c, const AtlasInputs& in,
                 const std::string& key, AtlasPoint size) {
  AtlasView& v = w.view;
  // The picture is loaded only when the key changes, not on each frame.
  if (key != w.loadedAtlasPicture) {
    ReleaseAtlasPicture(w, in.freeTexture);
    // The key comes from the server's map or a table: the reader keeps it inside the data.
    if (in.readAsset && in.createTexture) {
      const std::vector<uint8_t> bytes = in.readAsset("ui/atlas/" + key + ".png");
      if (!bytes.empty()) v.picture.texture = in.createTexture(bytes);
    }
    // Recorded even when no texture came out, so a missing picture is not requested again every
    // frame.
    w.loadedAtlasPicture = key;
    v.zoom = 1;
    v.pan = {};
  }
  v.pictureSize = size;
  LoadAtlasAreas(w, in.readAsset);
  const auto area = w.atlasAreas.find(Lower(key));
  w.atlasAreaKey = area == w.atlasAreas.end() ? std::string() : area->second.nameKey;
  v.title = w.atlasAreaKey.empty() ? std::u32string() : r6m::GameString(c, w.atlasAreaKey, 0);
  // A non-empty title means a non-empty name key, which only a found area supplies, so area is not
  // end() here.
  if (!v.title.empty()) v.title += AtlasLevelLabel(area->second);
}

const r6net::Entity* EntityOf(const r6m::NetworkClient::Snapshot& s, uint32_t vid) {
  // The binary search needs the snapshot's entities in ascending vid order. The returned pointer
  // refers into the snapshot and must not outlive it.
  const auto at = std::lower_bound(s.entities.begin(), s.entities.end(), vid,
                                   [](const r6net::Entity& e, uint32_t v) { return e.vid < v; });
  return at != s.entities.end() && at->vid == vid ? &*at : nullptr;
}

// Step 13: the quest targets on the map, the newest marked.
void AddTargets(AtlasView& v, const r6m::NetworkClient::Snapshot& s, const AtlasInputs& in,
                AtlasPoint scale) {
  const auto stampOf = [&](int32_t id, double& stamp) {
    if (!in.questTargetStamps) return false;
    const auto found = in.questTargetStamps->find(id);
    if (found == in.questTargetStamps->end()) return false;
    stamp = found->second;
    return true;
  };
  double newest = -1;
  size_t equal = 0;
  for (const auto& [id, target] : s.targets) {
    double stamp = 0;
    if (!stampOf(id, stamp)) continue;
    if (stamp > newest) {
      newest = stamp;
      equal = 1;
    } else if (stamp == newest) {
      ++equal;
    }
  }
  // A mark is useful only if it tells targets apart. Stamps 5, 7, 7 give equal = 2 of 3, so both
  // 7s are marked; a lone target, or targets all stamped alike, get no mark. Targets without a
  // stamp still count in the size.
  const bool marking = equal >= 1 && equal < s.targets.size();
  for (const auto& [id, target] : s.targets) {
    float x = 0, y = 0;
    // A visible entity's current position goes before the target's fixed place, which serves when
    // the entity is not in the snapshot.
    const r6net::Entity* e = target.vid != 0 ? EntityOf(s, target.vid) : nullptr;
    if (e) {
      x = e->position[0], y = e->position[1];
    } else if (target.placed) {
      x = target.x, y = target.y;
    } else {
      continue;
    }
    // Both edges are inclusive, and the negated form also drops NaN coordinates, since every
    // comparison with NaN is false.
    if (!(in.originX <= x && x <= in.originX + in.extentX && in.originY <= y &&
          y <= in.originY + in.extentY)) {
      continue;
    }
    AtlasView::Mark m;
    const float rx = x - in.originX, ry = y - in.originY;
    m.x = scale.x * rx;
    m.y = scale.y * ry;
    m.colour = 0xFFFFFF;
    // A name starting with '@' is left without a label.
    if (target.name.empty() || target.name[0] != '@') m.label = r6m::DecodeServerText(target.name);
    m.a = int32_t(rx);
    m.b = int32_t(ry);
    double stamp = 0;
    m.kind = marking && stampOf(id, stamp) && stamp == newest ? 1 : 0;
    v.targets.push_back(std::move(m));
  }
}

}  // namespace

void UpdateAtlas(AtlasWindow& w, const r6m::WindowContext& c, const r6net::Entity& player,
                 const AtlasInputs& in) {
  AtlasView& v = w.view;
  // Emptied before the early returns, as both the browsed map and the player's map append to it
  // below.
  v.marks.clear();
  if (!v.open) {
    v.pickText.clear();
    return;
  }
  LoadAtlasPictures(w, in.readAsset);
  // Once the player stands on the browsed map, browsing ends and the live view with player, lands
  // and targets takes over.
  v.browsingOther = !w.browsedMap.empty() && Lower(w.browsedMap) != Lower(in.mapName);
  if (!v.browsingOther) w.browsedMap.clear();
  const std::string key = v.browsingOther ? w.browsedMap : in.mapName;
  const auto picture = w.atlasPictures.find(key);
  // The player's own map also needs hasSectors, because its extent comes from the inputs; a
  // browsed map takes its extent from MapSectors.
  if (picture == w.atlasPictures.end() || (!v.browsingOther && !in.hasSectors)) {
    v.open = false;
    return;
  }
  ShowPicture(w, c, in, key, picture->second);

  float ox = in.originX, oy = in.originY, ex = in.extentX, ey = in.extentY;
  if (v.browsingOther) {
    const auto [sx, sy] = MapSectors(w, in.readAsset, key);
    ox = oy = 0;
    // A sector is 25600 world units wide, so 4 sectors make 102400.
    ex = float(sx) * 25600;
    ey = float(sy) * 25600;
  }
  // Picture units per world unit: 256 over 102400 is 0.0025, which puts x = 51200 at 128. The max
  // keeps a zero extent from dividing by zero.
  const AtlasPoint s{v.pictureSize.x / std::max(ex, 1.0f), v.pictureSize.y / std::max(ey, 1.0f)};
  UpdateFinder(w, in, key, s.x, s.y);

  if (v.browsingOther) {
    r6m::LoadFinder(w.finderTables, in.readAsset);
    for (const r6m::FinderNpc& npc : w.finderTables.finderNpcs) {
      if (npc.map != key) continue;
      v.marks.push_back({s.x * float(npc.x), s.y * float(npc.y), 0x7AE75D,
                         in.mobName ? in.mobName(npc.vnum) : std::u32string(), npc.x, npc.y, -1});
    }
    // Lands and targets belong to the player's map. The pick request is dropped too, or it would
    // be answered after the return to that map.
    v.lands.clear();
    v.targets.clear();
    v.pickRequested = false;
    return;
  }

  // Static, so the reference below stays valid and no empty snapshot is built each frame.
  static const r6m::NetworkClient::Snapshot kNone;
  const r6m::NetworkClient::Snapshot& snap = c.snapshot ? *c.snapshot : kNone;
  for (const r6net::AtlasMark& mark : snap.atlasMarks) {
    if (mark.type != 1 && mark.type != 3) continue;
    std::string text = mark.name;
    // Keeps the text before the first space; without one, find gives npos and substr keeps the
    // whole name.
    if (mark.type == 3) text = text.substr(0, text.find(' '));
    std::u32string label;
    if (!text.empty()) {
      label = r6m::DecodeServerText(text);
    } else if (mark.extra != 0 && in.mobName) {
      label = in.mobName(uint32_t(mark.extra));
    }
    v.marks.push_back({s.x * float(mark.x), s.y * float(mark.y),
                       mark.type == 1 ? 0x7AE75Du : 0x88DAF1u, std::move(label), mark.x, mark.y,
                       -1});
  }

  v.lands.clear();
  for (const r6net::World::LandArea& land : snap.landAreas) {
    // Read as {id, guild, x, y, width, height}.
    const int32_t guild = land.w5, x = land.w1, y = land.w2, width = land.w3, height = land.w4;
    // Summed in 64 bits, since x + width could overflow 32. x = 1000 and width = 501 give 1250,
    // the half being cut off.
    const int64_t cx = int64_t(x) + int64_t(width) / 2, cy = int64_t(y) + int64_t(height) / 2;
    v.marks.push_back({s.x * float(cx), s.y * float(cy), guild == 0 ? 0xC8C8C8u : 0xFFD040u, {},
                       int32_t(cx), int32_t(cy), 6});
    v.lands.push_back({s.x * float(x), s.y * float(y), s.x * float(int64_t(x) + width),
                       s.y * float(int64_t(y) + height), guild, int32_t(cx), int32_t(cy)});
  }

  v.targets.clear();
  AddTargets(v, snap, in, s);

  v.playerPoint = {s.x * (in.playerX - ox), s.y * (in.playerY - oy)};
  v.playerAngle = 180 - in.facing;
  // Runs last because the pick searches the marks, lands and player point filled in above.
  if (v.pickRequested) PickAtlas(v, c, player, in, int(in.playerX - ox), int(in.playerY - oy));
}

void PickAtlas(AtlasView& v, const r6m::WindowContext& c, const r6net::Entity& player,
               const AtlasInputs& in, int px, int py) {
  // Clears the old answer first, so a pick that hits nothing leaves no label. The player is tried
  // first, then the nearest mark, then the land under the point; quest targets are not searched.
  v.pickRequested = false;
  v.pickText.clear();
  ResetImage(v.pickImage);
  const auto distance = [&](float x, float y) {
    return std::hypot(x - v.pickPoint.x, y - v.pickPoint.y);
  };
  // The reach shrinks with zoom to stay the same on screen: 12 picture units at zoom 1, 4.8 at
  // 2.5.
  float best = 12 / std::max(v.zoom, 1.0f);
  const AtlasView::Mark* found = nullptr;
  for (const AtlasView::Mark& m : v.marks) {
    const float d = distance(m.x, m.y);
    // The strict test keeps the earlier of two equally near marks, and leaves in best the distance
    // the player has to match.
    if (d < best) {
      best = d;
      found = &m;
    }
  }
  const auto show = [&](std::u32string text, int64_t a, int64_t b, uint32_t colour) {
    v.pickText = std::move(text) + U"(" + Decimal(a) + U", " + Decimal(b) + U")";
    v.pickColor = colour;
    // Copied, so the label stays where it was picked when pickPoint moves on.
    v.pickAnchor = v.pickPoint;
  };
  if (distance(v.playerPoint.x, v.playerPoint.y) <= best) {
    show(r6m::DecodeServerText(player.name), px, py, 0xFFD74C);
    return;
  }
  // Kind 6 is a land's centre, which carries no label; the rectangles below answer for it.
  if (found && found->kind != 6) {
    show(found->label, found->a, found->b, found->colour);
    return;
  }
  const AtlasPoint p = v.pickPoint;
  for (const AtlasView::LandRect& land : v.lands) {
    // Edges are inclusive, and where lands touch or overlap the first in the list wins.
    if (!(land.x0 <= p.x && p.x <= land.x1 && land.y0 <= p.y && p.y <= land.y1)) continue;
    const std::string* name = nullptr;
    if (c.snapshot && land.guild != 0) {
      const auto found = c.snapshot->guildNames.find(uint32_t(land.guild));
      if (found != c.snapshot->guildNames.end()) name = &found->second;
    }
    if (name) {
      show(r6m::DecodeServerText(*name), land.cx, land.cy, 0xFFE08A);
      r6m::ScreenImage mark;
      if (in.guildMark && in.guildMark(uint32_t(land.guild), mark)) v.pickImage = mark;
    } else {
      show(r6m::GameString(c, "GUILD_EMPTY_AREA", 0), land.cx, land.cy, 0xF2F2F2);
    }
    return;
  }
}

void BrowseMap(AtlasWindow& w, const std::string& terrainMap, const std::string& map) {
  // An empty browsedMap stands for the player's own map. UpdateAtlas acts on the change at its
  // next call.
  w.browsedMap = Lower(map) == Lower(terrainMap) ? std::string() : map;
  w.finder = FinderSelection{};
  w.view.zoom = 1;
  w.view.pan = {};
}

void AskWikiMapOf(const r6m::WindowContext& c, const std::string& nameKey) {
  if (nameKey.empty()) return;
  r6m::Request(c, kRequestOpenWikiMap, nameKey);
}

}  // namespace r6app
