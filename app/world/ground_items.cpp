/*
 * Shows the items lying near the player: models, name labels and landing sounds. DrawGroundItems
 * goes through the snapshot and remembers when it first handled each vid; the age since then gives
 * the pose of the fall, which DropModelMatrix builds into the model's matrix, and the moment of
 * the sound. Labels are rebuilt on each call, while decoded sounds and logged models are kept in
 * the frame's ground items. CanPick is separate and answers the walk to an item whether its owner
 * allows the pick-up.
 */
#include "app/world/ground_items.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/files/settings.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/world/later_steps.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "base/log.h"
#include "gfx/math.h"
#include "net/world_records.h"
#include "net/world_trade_records.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "world/posed.h"
#include "world/race_assets.h"
#include "base/math_constants.h"

namespace r6app {

namespace {

constexpr float kNear = 4000;        // items farther away are not processed
constexpr float kSoundReach = 2500;  // landing sounds fade out to here
constexpr size_t kLoggedModels = 8;  // first drawings described in the log


void LogFirstDrawing(GroundItems& items, const WorldServices& g, uint32_t item,
                     const r6m::Model& model, const float* matrix) {
  // The limit counts model files, not items: two items that share a file are logged once.
  if (items.loggedDropModels.size() >= kLoggedModels) return;
  const std::string file = g.assets->wardrobe.DropFile(item);
  if (items.loggedDropModels.count(file)) return;
  // Without a loader the log shows 0 bytes and a crc of 0.
  std::vector<uint8_t> bytes;
  if (g.assets->load) bytes = g.assets->load(file);
  const unsigned long crc = crc32(crc32(0L, Z_NULL, 0), bytes.data(), uInt(bytes.size()));
  float scale[3];
  for (int r = 0; r < 3; ++r) {
    const float* row = matrix + r * 4;
    // The length of a matrix row is the scale of that axis, whatever the rotation.
    scale[r] = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
  }
  char head[512];
  std::snprintf(head, sizeof head, "drop %u %s: %zu bytes crc %08lx, scale %.3f %.3f %.3f; ",
                item, file.c_str(), bytes.size(), crc, scale[0], scale[1], scale[2]);
  const std::string text = head + model.Describe();
  items.loggedDropModels[file] = text;
  r6m::LogHidden(false, "%s", text.c_str());
}

}  // namespace

// The fall takes 0.3 s; from then on the default pose holds.
DropPose DropAnimation(double age) {
  const float g = float(std::clamp(age / 0.3, 0.0, 1.0));
  if (!(g < 1)) return {};
  // The curve dips before it rises, so the item first hops up: `b` is 0 at the start, -1/3 after
  // 0.1 s, 0 again after 0.2 s and 1 at the end. The lift thus runs 100, 133, 100, 0.
  const float b = (3 * g - 2) * g;
  DropPose p;
  p.lift = 100 - 100 * b;
  // In radians, from -9 at the start through -8 after 0.1 s to 0 on landing, so the item comes to
  // rest flat.
  p.tumble = (b - 1) * (1 - g) * 0.3f * 1000 * 0.03f;
  return p;
}

r6m::ItemLabel GroundLabel(const r6net::GroundItem& item, const std::u32string& name,
                           const std::string& playerName, int64_t wallClock, float x,
                           float height, float z) {
  r6m::ItemLabel label;
  label.item = item.vnum;
  label.x = x;
  label.y = height;
  label.z = z;
  label.text = name;
  // A count without a name would stand alone, so it is added only to a known name.
  if (!name.empty() && item.count > 1) {
    label.text += U" (x" + r6m::AsciiToUtf32(std::to_string(item.count)) + U")";
  }
  label.colour = item.hasAttributes ? 0xFFAB00 : 0xFFFFFF;
  label.secondColour = 0xFFC800;
  // An item with neither a known owner nor an owner's name gets no owner line.
  if (!item.ownerKnown && item.ownerName.empty()) return label;
  // An expired time shows as zero. Whole hours are dropped: 3725 s left reads "(2m 5s)".
  const int64_t left = std::max<int64_t>(item.ownerUntil - wallClock, 0);
  label.lead = U"(" + r6m::AsciiToUtf32(std::to_string((left / 60) % 60)) + U"m " +
               r6m::AsciiToUtf32(std::to_string(left % 60)) + U"s)";
  label.second = r6m::DecodeCp1252(item.ownerName);
  // Names are compared as the raw bytes of both sides, before decoding; the player's own items
  // keep the amber colour and others' turn red.
  label.secondColour = item.ownerName == playerName ? 0xFFC800 : 0xFE5148;
  return label;
}

std::string DropSoundName(const r6m::ItemInfo* info) {
  if (!info) return "drop";
  const std::string& t = info->type;
  const std::string& s = info->subtype;
  if (t == "ITEM_WEAPON") {
    if (s == "WEAPON_BOW") return "equip_bow";
    if (s == "WEAPON_ARROW" || s == "WEAPON_QUIVER") return "drop";
    return "equip_metal_weapon";
  }
  if (t == "ITEM_ARMOR") {
    if (s == "ARMOR_NECK" || s == "ARMOR_EAR") return "equip_ring_amulet";
    if (s == "ARMOR_BODY") return "equip_metal_armor";
  }
  // Armour of the other subtypes ends here too, with the plain sound.
  return "drop";
}

void PlayDropSound(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                   uint32_t item, float x, float y) {
  const float d = std::hypot(x - w.playerX, y - w.playerY);
  // Written as a negation so that a distance that is not a number is refused as well. Items
  // between 2500 and 4000 units are processed but land silently.
  if (!(d <= kSoundReach) || !g.assets) return;
  const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, item) : nullptr;
  const std::string name = DropSoundName(info);
  auto it = w.groundItems.dropSounds.find(name);
  if (it == w.groundItems.dropSounds.end()) {
    // Loaded at the first use of the name and kept even when empty, so a sound that could not be
    // loaded is not tried again at each drop.
    r6m::SoundSamples samples;
    if (g.assets->load && g.assets->decodeSound) {
      samples = g.assets->decodeSound(g.assets->load("ui/sounds/" + name + ".mp3"));
    }
    it = w.groundItems.dropSounds.emplace(name, std::move(samples)).first;
  }
  // The volume falls in a straight line: at 1250 units with a setting of 0.8 it is 0.4. Without
  // settings the full volume counts.
  const float setting = c.settings ? c.settings->options.sound : 1.0f;
  if (g.assets->playSound) g.assets->playSound(it->second, (1 - d / kSoundReach) * setting);
}

void DropModelMatrix(float out[16], const float bounds[6], uint32_t vid, const DropPose& pose,
                     float x, float floor, float z) {
  const float s[3] = {bounds[3] - bounds[0], bounds[4] - bounds[1], bounds[5] - bounds[2]};
  // The thinnest side is to point up so that the item lies flat; on a tie x goes before z and z
  // before y. A 10 by 40 by 80 model gives 0.
  const int up = (s[0] <= s[2] && s[0] <= s[1]) ? 0 : (s[2] <= s[1] ? 2 : 1);
  // Odd and even vids lie on opposite faces.
  const float sigma = (vid & 1) ? 1.0f : -1.0f;
  float m[16], step[16], next[16];
  // The middle of the bounds goes to the origin first, so that the turns below go around the
  // item's centre.
  r6gfx::mtxTranslate(m, -(bounds[0] + bounds[3]) / 2, -(bounds[1] + bounds[4]) / 2,
                      -(bounds[2] + bounds[5]) / 2);
  // Each step acts after those already in `m`, so the order of the calls is the order of the
  // motions.
  const auto then = [&](const float* b) {
    r6gfx::mtxMul(next, m, b);
    std::copy(next, next + 16, m);
  };
  if (up == 0) {
    r6gfx::mtxRotateZ(step, sigma * 90 * r6m::kRadiansPerDegree);
    then(step);
  } else if (up == 2) {
    r6gfx::mtxRotateX(step, sigma * 90 * r6m::kRadiansPerDegree);
    then(step);
  } else if (!(vid & 1)) {
    // A model thin along y already lies flat; even vids are only turned over.
    r6gfx::mtxRotateX(step, 180 * r6m::kRadiansPerDegree);
    then(step);
  }
  // The heading comes from the vid, so it varies between items yet stays the same from frame to
  // frame: vid 450 lies at 90 degrees.
  r6gfx::mtxRotateY(step, float(vid % 360) * r6m::kRadiansPerDegree);
  then(step);
  r6gfx::mtxRotateX(step, pose.tumble);
  then(step);
  // The centre sits half the thickness above the floor with 2 units to spare: 10 thick on a floor
  // at 50, a landed item is centred at 57.
  r6gfx::mtxTranslate(step, x, pose.lift + s[up] / 2 + floor + 2, z);
  then(step);
  std::copy(m, m + 16, out);
}

bool CanPick(WorldFrame& w, const r6m::WindowContext& c, const r6net::GroundItem& item) {
  // An item without an owner's name is free to all.
  if (item.ownerName.empty()) return true;
  const uint32_t own = c.snapshot ? c.snapshot->mainVid : 0;
  if (c.snapshot) {
    const r6net::Entity* self = FindEntity(c.snapshot->entities, own);
    if (self && self->name == item.ownerName) return true;
    for (const auto& member : c.snapshot->party) {
      if (member.name == item.ownerName) return true;
    }
  }
  // A refusal also puts a bubble over the player in place of his current one, so this is to be
  // asked only for a real attempt.
  Bubble& b = w.bubbles[own];
  b.time = c.now;
  b.vid = own;
  b.text = r6m::GameString(c, "GAME_CANNOT_PICK_ITEM", 0);
  b.colour = 0xFFFFFF;
  return false;
}

void DrawGroundItems(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c) {
  GroundItems& items = w.groundItems;
  // Cleared before the snapshot test, so that no old labels remain when there is none.
  items.labels.clear();
  if (!c.snapshot) return;
  const r6m::NetworkClient::Snapshot& s = *c.snapshot;
  const r6net::Entity* self = FindEntity(s.entities, s.mainVid);
  const std::string playerName = self ? self->name : std::string();
  const int64_t wallClock = int64_t(std::time(nullptr));
  const double now = c.now;

  const auto onGround = [&s](uint32_t vid) {
    // The binary search relies on the snapshot keeping its ground items sorted by vid.
    auto at = std::lower_bound(
        s.groundItems.begin(), s.groundItems.end(), vid,
        [](const r6net::GroundItem& a, uint32_t v) { return a.vid < v; });
    return at != s.groundItems.end() && at->vid == vid;
  };
  // Forgetting items that are gone keeps the map small and lets a vid that comes back fall and
  // sound anew.
  for (auto it = items.dropSeen.begin(); it != items.dropSeen.end();) {
    it = onGround(it->first) ? std::next(it) : items.dropSeen.erase(it);
  }

  const r6app::Settings* settings = c.settings;
  const bool alwaysNames = settings ? settings->options.always_show_name : true;
  const bool desktop = c.touch && c.touch->desktop;
  // Levels 0 and 1 show names and models, 2 only models, 3 only names and 4 neither; sounds play
  // at every level.
  const int level = std::clamp(settings ? settings->options.drop_level : 0, 0, 4);
  const uint32_t hover = w.picking.hoverItemVid;
  for (const r6net::GroundItem& item : s.groundItems) {
    // Drawing is relative to the player, with the world's y as z and the height as y.
    const float dx = item.x - w.playerX, dz = item.y - w.playerY;
    if (!(dx * dx + dz * dz <= kNear * kNear)) continue;
    const float floor = FloorAt(w, item.x, item.y);
    // An existing entry keeps its time. An item that lay there before also falls once when the
    // player first comes within 4000 units.
    auto seen = items.dropSeen.try_emplace(item.vid, DropSeen{now, false}).first;
    const double age = now - seen->second.firstSeen;
    const DropPose pose = DropAnimation(age);
    // The flag is set even if the item is too far to be heard, so coming nearer later does not
    // play the sound.
    if (age / 0.3 >= 1 && !seen->second.soundPlayed) {
      seen->second.soundPlayed = true;
      PlayDropSound(w, g, c, item.vnum, item.x, item.y);
    }
    // Without a mouse to hover with, names are shown whatever the setting.
    const bool named = alwaysNames || !desktop || item.vid == hover || items.optionHeld;
    if (named && level != 2 && level != 4) {
      const std::u32string name = g.nameTags ? g.nameTags->ItemName(item.vnum) : std::u32string();
      items.labels.push_back(GroundLabel(item, name, playerName, wallClock, dx, floor + 40, dz));
    }
    if (level > 2 || !g.assets || !g.models) continue;
    r6m::Model* model = g.assets->wardrobe.DropModel(item.vnum);
    if (!model) continue;
    float matrix[16];
    DropModelMatrix(matrix, model->bounds, item.vid, pose, dx, floor, dz);
    r6m::DrawPosed(*g.models, *model, matrix, -1, 0, true, nullptr, false);
    LogFirstDrawing(items, g, item.vnum, *model, matrix);
  }
}

}  // namespace r6app
