/*
 * Decides which name tags and shop signs show, in what colour, and where the finder arrow points;
 * nothing is drawn here, and all state belongs to the caller. MountRaceSet supplies the races that
 * FilterTags hides. An arrow is aimed by AimFinderArrow, directly or through AimAtQuestHorse, and
 * ended by KeepFinderArrow, which notes the key of a reached place so that the next aim at it is
 * refused.
 */
#include "app/world/name_tag_rules.h"

#include <algorithm>
#include <cmath>

#include "app/files/options_view.h"
#include "net/world_records.h"
#include "ui/tables/item_table.h"

namespace r6app {

namespace {

constexpr float kHorseAimRadius = 300;
constexpr double kDegrees = 180.0 / 3.14159265358979323846;

bool QuestAim(const std::string& name) { return name.rfind(kQuestAim, 0) == 0; }

}  // namespace

std::set<int> MountRaceSet(const r6m::ItemTable& items) {
  std::set<int> races;
  for (const auto& [vnum, info] : items.items) {
    if (info.type != "ITEM_COSTUME" || info.subtype != "COSTUME_MOUNT") continue;
    const int first = info.values[0];
    // Races 20101 to 20109 are left out when they come from the item's first value; an APPLY_MOUNT
    // bonus can still add them.
    if (first > 0 && (first < 20101 || first > 20109)) races.insert(first);
    for (const auto& [word, value] : info.bonuses) {
      if (word == "APPLY_MOUNT" && value > 0) races.insert(value);
    }
  }
  return races;
}

std::map<uint32_t, uint32_t> TagColours(const std::vector<r6net::World::PartyMember>& party,
                                        const std::map<uint32_t, r6net::World::Pvp>& pvp) {
  std::map<uint32_t, uint32_t> colours;
  for (const auto& member : party) {
    if (member.vid) colours[member.vid] = kPartyColour;
  }
  for (const auto& [vid, fight] : pvp) {
    if (fight.state == kDuelState) colours[vid] = kDuelColour;
  }
  return colours;
}

bool ShopSignShown(const WorldFrame& w, const r6app::OptionsView& options, const r6net::Entity& e,
                   uint32_t ownVid) {
  if (e.vid == ownVid) return true;
  return options.sales_text && !HiddenByOptions(w, options, e);
}

void FilterTags(std::vector<TagAnchor>& anchors, const TagRules& rules) {
  std::erase_if(anchors, [&](const TagAnchor& a) {
    const r6net::Entity& e = *a.entity;
    if (!rules.showAll && e.vid != rules.ownVid && e.vid != rules.targetVid) return true;
    // This holds even with showAll on; entities of type 6 are exempt.
    if (e.type != 6 && rules.mountRaces && rules.mountRaces->count(e.race)) return true;
    return e.type == 1 && !rules.npcNames && !GuardRace(e.race);
  });
}

void AimFinderArrow(FinderArrow& arrow, const std::string& key, const std::string& map, float x,
                    float y, float radius) {
  // A refused key leaves the present aim as it was.
  if (key == arrow.dismissedArrowKey) return;
  arrow.active = true;
  arrow.key = key;
  arrow.map = map;
  arrow.x = x;
  arrow.y = y;
  arrow.radius = radius;
}

void AimAtQuestHorse(FinderArrow& arrow, const std::vector<QuestPoint>& points,
                     const std::string& map, float playerX, float playerY) {
  const QuestPoint* nearest = nullptr;
  float best = 0;
  for (const QuestPoint& p : points) {
    if (p.name != "@horse") continue;
    const float d = std::hypot(p.x - playerX, p.y - playerY);
    if (!nearest || d < best) nearest = &p, best = d;
  }
  if (!nearest) {
    // Only a quest aim ends here; the finder's own does not depend on these points.
    if (arrow.active && QuestAim(arrow.key)) arrow.active = false;
    return;
  }
  if (arrow.active && !QuestAim(arrow.key)) return;  // the finder's aim stands
  AimFinderArrow(arrow, kQuestAim + std::to_string(nearest->id), map, nearest->x, nearest->y,
                 kHorseAimRadius);
}

bool KeepFinderArrow(FinderArrow& arrow, const std::string& map, float playerX, float playerY) {
  if (!arrow.active) return false;
  if (arrow.map != map) {
    arrow.active = false;
    return false;
  }
  // Strictly inside the radius: at exactly 300 from a horse the arrow still stands.
  if (std::hypot(arrow.x - playerX, arrow.y - playerY) < arrow.radius) {
    arrow.dismissedArrowKey = arrow.key;
    arrow.active = false;
    return false;
  }
  return true;
}

float ArrowYaw(float playerX, float playerY, float targetX, float targetY) {
  const double dx = double(targetX) - playerX, dy = double(playerY) - targetY;
  const double d = std::hypot(dx, dy);
  // The divisor of at least 1 avoids dividing by zero on the target itself, and the clamp keeps
  // rounding from pushing acos out of its range.
  double a = std::acos(std::clamp(dy / std::max(d, 1.0), -1.0, 1.0)) * kDegrees;
  // acos gives only 0 to 180, so the sign of dx picks the other half of the circle.
  if (dx < 0) a = 360 - a;
  // A target straight toward +x has a = 90 and yaw 450 - 360 = 90; one toward smaller y has a = 0
  // and yaw 180.
  return float(std::fmod(540 - a, 360.0));
}

}  // namespace r6app
