// The minimap's per-frame fill and its presses.
#include "ui/hud/minimap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/hud/game_menu.h"
#include "app/files/settings.h"
#include "app/hud/command_args.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "gfx/gfx.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "base/math_constants.h"
#include "ui/kit/translation.h"

namespace r6m {

namespace {



// Fills the minimap's view once a frame and answers its presses and server commands. UpdateMinimap
// turns the snapshot and the input into texts, tiles and marks, all placed relative to the player
// and scaled by the zoom. PressMinimap compares a pressed box with the boxes in `m.buttons` and
// changes the view, sends a command or files a request. MinimapCommand and the dial's press write
// the temple state kept in MinimapState, whereas the dial is filled from the one in the input.
// Sector pictures stay cached until FreeMinimapPictures destroys them.
void FillDial(MinimapView::TempleDial& d, const TempleState& temple, double t) {
  // Emptied first, so the early returns leave no old texts: no floor means not shown, and a
  // collapsed dial is shown but not expanded.
  d = {};
  d.shown = temple.floor > 0;
  if (temple.floor < 1) return;
  d.expanded = !temple.dialCollapsed;
  if (temple.dialCollapsed) return;
  // Held at 0 once the end has passed. Rounding up keeps the last moment visible: 0.3 s left reads
  // "00:01" and 61.2 s reads "01:02".
  const double r = std::max(temple.endTime - t, 0.0);
  const int64_t secs = int64_t(std::ceil(r));
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(secs / 60),
                static_cast<long long>(secs % 60));
  d.timeText = AsciiToUtf32(text);
  d.floorShort = NumberText(temple.floor);
  d.floorText = AppText(U"Piso ") + d.floorShort;
  if (temple.nextFloor < 1) {
    d.nextShort = d.nextText = U"Final";
  } else {
    d.nextShort = NumberText(temple.nextFloor);
    d.nextText = AppText(U"Sig. ") + d.nextShort;
  }
  // The cap matters because MinimapCommand may set an end further off than the fixed duration of
  // its mode.
  d.timeLeft = temple.duration > 0 ? float(std::min(r / temple.duration, 1.0)) : 0.0f;
  d.urgent = secs < 61 && temple.task != 0;
  // Turns 1 to 12 round into 11 to 0; any other sign gives -1.
  d.signIndex = temple.sign >= 1 && temple.sign <= 12 ? 12 - temple.sign : -1;
  d.beadText = temple.beads < 0 ? U"-" : NumberText(temple.beads);
  // A task outside 0 to 4 takes entry 0, which keeps the index inside the range used here.
  d.taskText = kTempleTasks[temple.task >= 0 && temple.task <= 4 ? size_t(temple.task) : 0];
}

// Frames are counted over at least half a second; the first frame only starts the count.
void MeasureFrames(MinimapState& m, const WindowContext& c, const MinimapInput& in, double t) {
  MinimapView& v = m.view;
  // A negative time marks a count that has not begun.
  if (m.lastMeasure < 0) {
    m.lastMeasure = t;
    m.frames = 0;
    return;
  }
  ++m.frames;
  const double e = t - m.lastMeasure;
  if (e < 0.5) return;
  // 31 frames in 0.5 s give 62. The test above guarantees a divisor of at least 0.5.
  v.fpsText = NumberText(std::llround(m.frames / e)) + U" FPS";
  const int32_t ping = c.snapshot ? c.snapshot->ping : -1;
  // A ping below 0 stands for unknown, also without a snapshot, and leaves the text empty.
  v.pingText = ping >= 0 && in.pingSwitch ? NumberText(ping) + U" MS" : U"";
  v.pingColour = PingColour(ping);
  m.frames = 0;
  m.lastMeasure = t;
}

// Loads a folder's picture at its first use. A failed read or texture is cached as well, so a
// sector without a picture is not read again each frame; UpdateMinimap skips it by its kNoPicture.
const ScreenImage& SectorPicture(MinimapState& m, const MinimapInput& in,
                                 const std::string& folder) {
  auto it = m.pictures.find(folder);
  if (it != m.pictures.end()) return it->second;
  ScreenImage picture;
  const std::vector<uint8_t> bytes =
      in.readAsset ? in.readAsset(folder + "minimap.png") : std::vector<uint8_t>();
  if (!bytes.empty() && in.createTexture) picture.texture = in.createTexture(bytes);
  picture.aspect = 4.0f / 3.0f;
  return m.pictures.emplace(folder, picture).first->second;
}

// 4096 is 64 squared, the dial's radius in view units. A point at (48, 42) gives 4068 and is in;
// one at exactly 64 is out.
bool InCircle(float dx, float dy) { return dx * dx + dy * dy < 4096; }

void EntityMarks(MinimapView& v, const NetworkClient::Snapshot& snap, const MinimapInput& in,
                 const r6net::Entity& main, float s, double t) {
  // Below zoom 2 only types 1 and 3 are marked; types 0, 2 and 6 need the closer view.
  const bool close = v.zoom >= 2;
  for (const r6net::Entity& e : snap.entities) {
    if (e.vid == snap.mainVid || e.dead) continue;
    const float dx = (e.position[0] - in.x) * s, dy = (e.position[1] - in.y) * s;
    if (!InCircle(dx, dy)) continue;
    MinimapView::Mark mark{dx, dy, 0, 0};
    switch (e.type) {
      case 0:
        if (!close) continue;
        // Rank 4 and above gets kind 5. Without a rank lookup the mark stays kind 4.
        mark.kind = in.mobRank && in.mobRank(e.race) >= 4 ? 5 : 4;
        mark.colour = 0xEB1609;
        break;
      case 1:
        mark = {dx, dy, 0x7AE75D, 2};
        break;
      case 2:
        if (!close) continue;
        mark = {dx, dy, 0xEB1609, 4};
        break;
      case 3:
        mark = {dx, dy, 0x88DAF1, 3};
        break;
      case 6: {
        if (!close) continue;
        const bool member = std::any_of(snap.party.begin(), snap.party.end(),
                                        [&](const auto& p) { return p.vid == e.vid; });
        if (member) {
          // The sine moves the factor between 0.6 and 1 about once a second, so a party member's
          // blue pulses without changing hue. Each channel stays within 255, which keeps the
          // packed bytes from spilling into each other.
          const double f = (std::sin(6 * t) + 1) / 5 + 0.6;
          const uint32_t r = uint32_t(std::min(128 * f, 255.0));
          const uint32_t g = uint32_t(std::min(192 * f, 255.0));
          const uint32_t b = uint32_t(std::min(255 * f, 255.0));
          mark = {dx, dy, (r << 16) + (g << 8) + b, 1};
        } else {
          mark = {dx, dy, in.playerColour ? in.playerColour(e, main.empire) : 0xFFFFFFu, 0};
        }
        break;
      }
      default:
        continue;
    }
    v.marks.push_back(mark);
  }
}

// A mark sits at the middle of the land: a map origin of 1000, a w1 of 200 and a w3 of 100 give x
// = 1250.
void LandMarks(MinimapView& v, const NetworkClient::Snapshot& snap, const MinimapInput& in,
               float s) {
  for (const auto& land : snap.landAreas) {
    // Sums in 64 bits: the server's numbers may sit near the int32 ends.
    const double cx = double(in.mapX) + land.w1 + int64_t(land.w3) / 2.0;
    const double cy = double(in.mapY) + land.w2 + int64_t(land.w4) / 2.0;
    const float dx = float((cx - in.x) * s), dy = float((cy - in.y) * s);
    if (!InCircle(dx, dy)) continue;
    v.marks.push_back({dx, dy, land.w5 != 0 ? 0xFFD040u : 0xC8C8C8u, 6});
  }
}

void QuestMarks(MinimapState& m, const NetworkClient::Snapshot& snap, const MinimapInput& in,
                float s, double t) {
  // emplace leaves a known key alone, so the time stays that of the first sighting. The erase
  // below forgets vanished targets, and one that returns counts as new.
  for (const auto& [key, target] : snap.targets) m.firstSeen.emplace(key, t);
  std::erase_if(m.firstSeen, [&](const auto& entry) { return !snap.targets.count(entry.first); });
  MinimapView& v = m.view;
  v.questMarks.clear();
  // Flips every 80 ms: t = 0.10 gives step 1 and blink 1, t = 0.17 gives step 2 and blink 0.
  v.blink = int32_t(std::floor(t * 1000 / 80)) % 2;
  for (const auto& [key, target] : snap.targets) {
    float x = 0, y = 0;
    // A copy: the fuzzer's clang cannot capture a structured binding.
    const uint32_t vid = target.vid;
    auto at = std::find_if(snap.entities.begin(), snap.entities.end(),
                           [vid](const r6net::Entity& e) { return e.vid == vid; });
    // A live entity's position wins over the target's fixed one, so the mark follows it. A target
    // with neither is passed over.
    if (target.vid != 0 && at != snap.entities.end()) {
      x = at->position[0], y = at->position[1];
    } else if (target.placed) {
      x = target.x, y = target.y;
    } else {
      continue;
    }
    const float dx = (x - in.x) * s, dy = (y - in.y) * s;
    // Unlike entities and lands, a target outside the circle is kept, under another kind and with
    // its true offset.
    if (InCircle(dx, dy))
      v.questMarks.push_back({dx, dy, 0xFFFFFF, -1});
    else
      v.questMarks.push_back({dx, dy, 0, 1});
  }
}

}  // namespace

uint32_t PingColour(int32_t ms) { return ms < 80 ? 0xA0FFA0 : ms < 150 ? 0xFFE080 : 0xFF8080; }

void UpdateMinimap(MinimapState& m, const WindowContext& c, const MinimapInput& in,
                   const r6net::Entity& main) {
  // Stands in for a missing snapshot, so the code below needs no null tests.
  static const NetworkClient::Snapshot kEmpty;
  const NetworkClient::Snapshot& snap = c.snapshot ? *c.snapshot : kEmpty;
  MinimapView& v = m.view;
  const double t = c.now;
  v.connectionName = in.connectionName;
  v.dailyState = in.dailyState;

  v.observerText.clear();
  if (snap.observerMode && in.observerCount >= 1 && in.mapName.size() >= 12 &&
      in.mapName.starts_with("sarnu2_map_t"))
    v.observerText = GameString(c, "MINIMAP_OBSERVER_COUNT", in.observerCount);

  const int64_t secs = in.systemSeconds;
  // The hours wrap at a day: 90061 seconds read 01:01:01. The position is shown in hundredths of
  // the world's units.
  char clock[96];
  std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld - (%.0f, %.0f)",
                static_cast<long long>(secs / 3600 % 24), static_cast<long long>(secs / 60 % 60),
                static_cast<long long>(secs % 60), double(in.x) / 100, double(in.y) / 100);
  v.clockText = AsciiToUtf32(clock);
  v.serverTimeLabel = GameString(c, "SERVER_TIME", 0);

  FillDial(v.dial, in.temple, t);
  // Swings between 0.35 and 1 every 1.1 s, and is 0 when no quest asks for attention.
  v.attentionPulse =
      in.questAttention
          ? float(0.35 + 0.65 * (0.5 + 0.5 * std::sin(2 * double(kPi) * t / 1.1)))
          : 0.0f;
  v.channels = in.channels;
  v.channelIndex = in.channelIndex;
  m.channelNumbers = in.channelNumbers;
  MeasureFrames(m, c, in, t);

  // Cleared before the return, so a closed map holds no old tiles or marks. The texts, the dial
  // and the frame count above are kept up even while it is closed.
  v.tiles.clear();
  v.marks.clear();
  if (!v.open) return;
  // World units to view units: zoom 1 gives 0.005, and the 64 of the dial then reach 64 / s =
  // 12800 world units; zoom 4 reaches 3200.
  const float s = v.zoom / 200;
  if (in.sectorsNear) {
    for (const Terrain::SectorPlace& sector : in.sectorsNear(in.x, in.y, 64 / s)) {
      const ScreenImage& picture = SectorPicture(m, in, sector.folder);
      if (picture.texture == kNoPicture) continue;
      MinimapView::Tile tile;
      tile.image = picture;
      tile.near = {(sector.x - in.x) * s, (sector.y - in.y) * s};
      tile.far = {tile.near[0] + sector.size * s, tile.near[1] + sector.size * s};
      v.tiles.push_back(tile);
    }
  }
  EntityMarks(v, snap, in, main, s, t);
  LandMarks(v, snap, in, s);
  QuestMarks(m, snap, in, s, t);
  v.playerHeading = 180 - in.rotation;
  // Radians to degrees, with the sign turned.
  v.cameraAngle = in.cameraYaw * -180 / kPi;
}

// Returns false, without a sound or a change, for a box that is not the minimap's, so the caller
// can tell whether the press was taken.
bool PressMinimap(MinimapState& m, const WindowContext& c, const Box& pressed) {
  MinimapButtons& b = m.buttons;
  MinimapView& v = m.view;
  auto is = [&](const Box& box) { return SameBox(box, pressed); };
  int channel = -1;
  for (size_t i = 0; i < b.channels.size(); ++i) {
    if (is(b.channels[i])) channel = int(i);
  }
  const bool known = is(b.zoomIn) || is(b.zoomOut) || is(b.close) || is(b.open) ||
                     is(b.atlas) || is(b.channelArea) || channel >= 0 || is(b.dial) ||
                     is(b.biologist) || is(b.daily);
  if (!known) return false;
  UiSound(c, "click");
  if (is(b.zoomIn) || is(b.zoomOut)) {
    ZoomMinimap(m, is(b.zoomIn));
  } else if (is(b.close)) {
    v.open = false;
  } else if (is(b.open)) {
    v.open = true;
  } else if (is(b.atlas)) {
    Request(c, r6m::kRequestToggleAtlas);
  } else if (is(b.channelArea)) {
    v.channelListOpen = !v.channelListOpen;
  } else if (channel >= 0) {
    v.channelListOpen = false;
    // The list closes on any choice, but the command goes out only for another channel that has a
    // number; the index into the list is not itself the number sent.
    if (channel != v.channelIndex && size_t(channel) < m.channelNumbers.size())
      SendCommand(c, "/move_channel " + std::to_string(m.channelNumbers[size_t(channel)]));
  } else if (is(b.dial)) {
    m.temple.dialCollapsed = !m.temple.dialCollapsed;
  } else if (is(b.biologist)) {
    Request(c, r6m::kRequestOpenMenuByKey, r6m::kMenuBiologist);
  } else if (is(b.daily)) {
    Request(c, r6m::kRequestOpenDailyReward);
  }
  return true;
}

void PressMinimapSide(const WindowContext& c, MinimapSideButton button) {
  UiSound(c, "click");
  switch (button) {
    case MinimapSideButton::kSystem:
      if (c.settings) {
        int& page = c.settings->options.page;
        // Any page other than 0 goes back to 0, so the button closes whatever page is open.
        page = page == 0 ? 1 : 0;
      }
      return;
    case MinimapSideButton::kCharacter:
      return Request(c, r6m::kRequestToggleCharacterWindow);  // the page it was on
    case MinimapSideButton::kCommunity:
      return Request(c, r6m::kRequestToggleMessenger);
    case MinimapSideButton::kBuild:
      return Request(c, r6m::kRequestToggleBuildShop);
  }
}

void OpenChannelList(MinimapState& m) { m.view.channelListOpen = true; }

void ZoomMinimap(MinimapState& m, bool in) {
  float& zoom = m.view.zoom;
  // Half steps between 0.5 and 4. The lower end also keeps the scale above 0, by which
  // UpdateMinimap divides.
  zoom = in ? std::min(zoom + 0.5f, 4.0f) : std::max(zoom - 0.5f, 0.5f);
}

// Reads "SetBeadCount" with one number, or "ZodiacInfo" with mode, floor, next floor and then,
// optionally, task, seconds and sign. Other words are ignored.
void MinimapCommand(MinimapState& m, const WindowContext& c, const std::string& word,
                    std::istream& in) {
  using r6m::ReadArg;
  TempleState& t = m.temple;
  if (word == "SetBeadCount") {
    in >> t.beads;
    return;
  }
  if (word != "ZodiacInfo") return;
  const int mode = ReadArg(in, 0);
  in >> t.floor;
  in >> t.nextFloor;
  int task = 0, seconds = 0;
  const bool gotTask = bool(in >> task);
  // A task counts only together with its seconds; if either is absent the task becomes 0 and the
  // time comes from the mode.
  const bool read = gotTask && bool(in >> seconds);
  t.task = read ? task : 0;
  if (read) {
    t.endTime = c.now + seconds;
    int sign = 0;
    // A sign that is absent or outside 1 to 12 leaves the earlier one standing.
    if ((in >> sign) && sign >= 1 && sign <= 12) t.sign = sign;
  } else {
    t.endTime = c.now + (mode == 1 ? 10 : mode == 2 ? 300 : mode == 3 ? 600 : 0);
  }
  // Modes 2 and 3 keep their full length even when seconds were sent: mode 2 with 120 seconds ends
  // in 120 but lasts 300, so the dial starts at 0.4. The minimum of 1 keeps a sent 0 from becoming
  // the duration.
  t.duration = mode == 2 ? 300.0f : mode == 3 ? 600.0f : read ? float(std::max(seconds, 1)) : 10.0f;
  // Without a floor the sign is dropped and the dial is unfolded for the next visit.
  if (t.floor <= 0) {
    t.sign = 0;
    t.dialCollapsed = false;
  }
}

// The tiles hold copies of the texture handles, so they are dropped along with the cache. The next
// open update loads the pictures again.
void FreeMinimapPictures(MinimapState& m) {
  for (const auto& [folder, picture] : m.pictures) {
    if (picture.texture != kNoPicture) r6gfx::destroy(r6gfx::TextureHandle{picture.texture});
  }
  m.pictures.clear();
  m.view.tiles.clear();
}

}  // namespace r6m
