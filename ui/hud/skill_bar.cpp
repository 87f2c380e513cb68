/*
 * Builds the frame's button records in two spaces: positions are worked out in input units around
 * the attack button, and Place turns them into pixels just before a record is stored.
 * UpdateSkillBar picks and arranges the skills, fills the ring, then the eight action buttons,
 * then the attack button, and finally derives the boxes from the finished slots. The order
 * matters, because quick buttons borrow icons already found for the ring and press indices count
 * the ring's rectangles. Cool-time memory lives in the bar's maps between frames; the slots are
 * made afresh.
 */
#include "ui/hud/skill_bar.h"

#include <algorithm>
#include <cmath>

#include "app/hud/game_menu.h"
#include "app/hud/quick_slots.h"
#include "app/hud/skill_arrangement.h"
#include "app/hud/window_context.h"
#include "base/look.h"
#include "net/world_records.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/item_rules.h"
#include "ui/tables/skill_levels.h"

namespace r6m {
namespace {

using Area = TouchControls::Area;

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Angle, reach and radius of buttons 2 to 5, the last two in cluster sizes. With Around's angles,
// 180 lies straight below the attack button, 151.5 below left and 209 below right.
constexpr float kAngles[4] = {151.5f, 209, 180, 225};
constexpr float kReach[4] = {0.243f, 0.2514f, 0.2514f, 0.33f};
constexpr float kSizes[4] = {0.0605f, 0.0562f, 0.0525f, 0.074f};
// Row positions for pickup, mount and bag in button order, not screen order: mount at 498 stands
// leftmost, then bag at 558, then pickup at 618.
constexpr float kRowX[3] = {618, 498, 558};
constexpr const char* kFrame = "ui/hud/slot_frame";
constexpr const char* kGlow = "ui/hud/auto_glow";

// Without a snapshot this returns a shared empty list, so callers can keep the reference and their
// size checks make every skill unlearned.
const std::vector<r6net::SkillLevel>& Levels(const WindowContext& c) {
  static const std::vector<r6net::SkillLevel> none;
  return c.snapshot ? c.snapshot->skillLevels : none;
}

int32_t LevelOf(const WindowContext& c, uint32_t skill) {
  const auto& levels = Levels(c);
  return skill < levels.size() ? levels[skill].level : 0;
}

// The clamp keeps the grade in 0..3, since it becomes a picture suffix of 1 to 4 and the index
// handed to IconFor.
int GradeOf(const WindowContext& c, uint32_t skill) {
  const auto& levels = Levels(c);
  return skill < levels.size() ? std::clamp(levels[skill].masterType, 0, 3) : 0;
}

// The centre of a point `reach` × u from the attack button at `degrees`,
// 0 straight above, growing towards the left.
void Around(const TouchControls& t, float degrees, float reach, float& x, float& y) {
  // Screen y grows downwards, so subtracting the cosine puts 0 above. At 92 degrees and reach 0.6
  // the point is about 0.6 u to the left and 0.02 u below the centre.
  const float a = degrees * kDegrees, u = t.clusterSize;
  x = t.attackCentre.x - reach * u * std::sin(a);
  y = t.attackCentre.y - reach * u * std::cos(a);
}

// The half-size of a ring place number, as a fraction of the cluster size.
float PlaceSize(int place) { return place <= 5 ? 0.09768f : (place <= 7 ? 0.082f : 0.08774f); }

// The kit's pictures around a found icon.
void KitLook(SkillSlot& slot, bool kit, bool pressed) {
  if (kit) {
    // The pressed name begins with kFrame, which the prefix test in UpdateSkillBar relies on to
    // give pressed slots their glow too.
    slot.frameSprite = pressed ? "ui/hud/slot_frame_pressed" : kFrame;
    slot.iconScale = 0.8f;
    slot.overlaySprite = "ui/hud/slot_shine";
    slot.pressedSprite = pressed ? "ui/hud/slot_pressed_layer" : "";
  } else {
    slot.frameSprite = pressed ? "ui/mobile/ring_d" : "ui/mobile/ring_n";
  }
}

// The skill's icon name: its animation word in lower case, as the classic
// icon sprites spell it too.
std::string IconName(const SkillInfo& skill) {
  std::string name = skill.animation;
  for (char& ch : name) {
    if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
  }
  return name;
}

// Looks for a picture from the most specific name to the least: the class folder by grade, a
// second class folder, then in the kit look the common folder by skill number with and without
// grade. If none is found outside the kit look, both sprite names stay empty and the slot is drawn
// in the classic way.
void RingIcon(const WindowContext& c, SkillSlot& slot, const SkillInfo& skill, int g,
              bool kit, bool pressed) {
  if (!c.hud) return;  // no pictures: nothing to look for, and `kit` is off
  Hud& hud = *c.hud;
  // The range check guards the index into kJobFolders; skills of other jobs go straight to the
  // common pictures.
  if (skill.job >= 0 && skill.job <= 3) {
    const std::string folder = kJobFolders[skill.job];
    const std::string name = IconName(skill);
    std::string tried = "ui/skill_hd_v2/" + folder + "/" + name + "_0" + std::to_string(g + 1);
    if (!HasPicture(hud, tried)) {
      // The suffix stops at 3 here: grade 3 asks for "_04" in the first folder, then for "_03" in
      // this one.
      tried = "ui/skill_hd/" + folder + "/" + name + "_0" + std::to_string(std::min(g + 1, 3));
    }
    if (HasPicture(hud, tried)) {
      slot.iconSprite = tried;
      KitLook(slot, kit, pressed);
    }
  }
  if (slot.iconSprite.empty() && kit) {
    const std::string common = "ui/skill_hd_v2/common/" + std::to_string(skill.vnum);
    std::string tried = common + "_0" + std::to_string(g + 1);
    if (!HasPicture(hud, tried)) tried = common;
    if (HasPicture(hud, tried)) {
      slot.iconSprite = tried;
      KitLook(slot, kit, pressed);
    }
  }
  // The kit still shows a frame when no picture exists. With iconSprite empty, KitSlot falls back
  // to the atlas quad, drawn at 4/7 of the radius.
  if (slot.iconSprite.empty() && kit) {
    slot.frameSprite = pressed ? "ui/hud/slot_frame_pressed" : kFrame;
    slot.iconScale = 4.0f / 7.0f;
    slot.pressedSprite = pressed ? "ui/hud/slot_pressed_layer" : "";
  }
}

void AtlasIcon(const WindowContext& c, SkillSlot& slot, const SkillInfo& skill, int g) {
  if (!c.tables) return;
  uint16_t w = 0, h = 0;
  slot.texture = SkillAtlas(*c.tables, skill.atlas, w, h);
  // An atlas of zero size leaves the uv untouched rather than dividing by zero. Otherwise pixels
  // become fractions: 64 in an atlas 256 wide gives 0.25.
  if (w == 0 || h == 0) return;
  const float* icon = skill.IconFor(g);
  slot.uv[0] = icon[0] / w;
  slot.uv[1] = icon[1] / h;
  slot.uv[2] = icon[2] / w;
  slot.uv[3] = icon[3] / h;
}

// Skill 122 is judged by the bar's own counter. Any other skill needs the TOGGLE flag and a
// running affect whose type equals its number, hence the search by value instead of by key.
bool SkillOn(const WindowContext& c, const SkillBar& bar, const SkillInfo& skill) {
  if (skill.vnum == 122) return bar.skill122Count > 0;
  if (skill.flags.find("TOGGLE") == std::string::npos || !c.snapshot) return false;
  for (const auto& [key, affect] : c.snapshot->timedAffects) {
    if (affect.type == skill.vnum) return true;
  }
  return false;
}

// Needs both cool-time maps to be set. Looking up an unknown skill inserts zeros, which reads as
// not cooling, so a skill seen for the first time starts no ready flash.
void CoolTime(SkillBar& bar, const SkillBarInput& in, SkillSlot& slot, uint32_t k, double now) {
  const double left = (*in.coolUntil)[k] - now;
  const double length = (*in.coolLength)[k];
  slot.cooldown = CoolFraction(left, length);
  bool& was = bar.wasCooling[k];
  // The old state must be read before it is overwritten: the ready moment is stamped on the single
  // refresh where cooling turns into not cooling.
  if (left <= 0 && was) bar.readyAt[k] = now;
  was = left > 0;
  slot.cooldownSeconds = float(std::max(left, 0.0));
  if (left <= 0) {
    if (auto it = bar.readyAt.find(k); it != bar.readyAt.end()) {
      slot.readyFlash = float(now - it->second);
    }
  }
}

// An item on one of the three quick-slot buttons.
void ItemButton(const WindowContext& c, SkillSlot& slot, int32_t cell) {
  if (!c.snapshot || !c.tables) return;
  auto it = c.snapshot->inventory.find(cell);
  // An empty cell or an unknown item leaves the slot as a bare frame.
  if (it == c.snapshot->inventory.end()) return;
  const ItemInfo* info = FindItemInfo(*c.tables, it->second.vnum);
  if (!info) return;
  const uint32_t v = it->second.vnum;
  slot.iconSprite = info->icon;
  if (it->second.count >= 2) {
    const std::string n = std::to_string(it->second.count);
    slot.countText.assign(n.begin(), n.end());
  }
  // An automatic potion counts as on while its first socket is non-zero. The glow belongs to the
  // kit frame, so the caller must set frameSprite before calling this.
  slot.active = IsAutoPotion(v) && it->second.sockets[0] != 0;
  if (slot.active && slot.frameSprite == kFrame) {
    slot.glowSprite = kGlow;
    slot.glowScale = 1.42f;
  }
  // hpItem drives the low-HP warning in KitSlot. Potions with a first value of at least 1 keep it
  // even while automatic; the listed item numbers lose it while they are on.
  if (info->type == "ITEM_USE" && info->subtype.starts_with("USE_POTION") &&
      info->values[0] >= 1) {
    slot.hpItem = true;
  } else {
    const bool healing = (v >= 72723 && v <= 72726) || v == 76021 || v == 76022 || v == 79012;
    slot.hpItem = healing && !slot.active;
  }
}

// The radius follows the vertical scale alone, so buttons stay round when the scales differ: with
// sx 3 and sy 2, a radius of 10 at (100, 100) becomes 20 at (300, 200).
void Place(SkillSlot& slot, const SkillBarInput& in, float x, float y, float r) {
  slot.x = in.sx * x;
  slot.y = in.sy * y;
  slot.radius = in.sy * r;
}

}  // namespace

float CoolFraction(double left, double length) {
  // Written as a negated test so that NaN also gives 0. Beyond that, 3 s left of 12 gives 0.25,
  // 0.05 s left of a zero length gives 0.5, and 5 s left of 3 is capped at 1.
  if (!(left > 0)) return 0;
  return float(std::min(left / std::max(length, 0.1), 1.0));
}

// The pointers lead into the tables' skill book, so they hold only as long as that book stays
// unchanged. Without tables the list is empty.
std::vector<const SkillInfo*> SkillSlots(const WindowContext& c,
                                              const r6net::Entity& player) {
  std::vector<const SkillInfo*> out;
  if (!c.tables) return out;
  const auto& levels = Levels(c);
  const bool mounted = player.mount != 0;
  // Races repeat the four jobs, so race 5 has job 1.
  const int job = player.race % 4;
  for (const auto& [k, skill] : c.tables->skillBook.skills) {
    if (out.size() >= 7) break;
    if (k >= levels.size() || levels[k].level < 1) continue;
    if ((k >= 176 && k <= 183) || k == 6 || k == 21 || k == 36 || k == 51) continue;
    if (mounted) {
      // Horse skills depend on skill 130 being learned with a master type of at least 1; the size
      // check comes first because the next line indexes entry 130 directly.
      if (!skill.horse || levels.size() <= 130) continue;
      if (levels[130].level < 1 || levels[130].masterType < 1) continue;
      if (k == 140 && job != 1) continue;
    } else if (skill.job != job || skill.motion < 1 || skill.motion > 24) {
      continue;
    }
    out.push_back(&skill);
  }
  // Added after the limit of 7, so the ring can hold eight skills, matching the eight places 0..7.
  const SkillInfo* combo = c.tables->skillBook.Find(122);
  if (combo && !mounted && LevelOf(c, 122) >= 1) out.push_back(combo);
  return out;
}

// The touch controls and both cool-time maps must be set, as they are used without a check. Hidden
// buttons still take an entry in `rects` and in the slots, because presses and boxes are matched
// by index.
void UpdateSkillBar(SkillBar& bar, r6m::SkillArrangement& arrangement, const WindowContext& c,
                    const r6net::Entity& player, const SkillBarInput& in,
                    std::vector<Area>& rects) {
  TouchControls& t = *c.touch;
  // Base of the press indices: ring button i has index s + i, and action button i has s + n + 1 +
  // i, one index being left between the groups. With s 10 and n 6, the mount button (3) is 20.
  const size_t s = rects.size();
  const double now = c.now;
  // Frame start: the cool times the server ended, the skills and their places.
  if (c.snapshot) {
    // A zero end time makes CoolTime see the skill as finished in this same frame, which also
    // starts its ready flash.
    for (int32_t k : c.snapshot->cooldownEnds) (*in.coolUntil)[uint32_t(k)] = 0;
  }
  bar.skills = SkillSlots(c, player);
  const auto& skills = bar.skills;
  const std::vector<int32_t> places = r6m::ArrangeSkills(arrangement, c, player, skills);
  const float cx = t.attackCentre.x, cy = t.attackCentre.y, u = t.clusterSize;
  r6m::UpdateSkillEditing(arrangement, c, player, skills, places, now, cx, cy, u, s);
  // Read after UpdateSkillEditing, so a change it makes to the editing state counts in this frame.
  const bool editing = arrangement.editing;
  const int32_t dragged = arrangement.draggedSkill;
  const bool kit = c.hud && ChooseLook(*c.hud, {}, kFrame) == Look::Kit;

  const size_t n = skills.size();
  std::vector<SkillSlot> ring;
  ring.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const SkillInfo& skill = *skills[i];
    const uint32_t k = skill.vnum;
    // A skill without a place falls back to place 0, and the clamp keeps the index within the
    // eight places.
    const int place = i < places.size() ? std::clamp(places[i], 0, 7) : 0;
    float x = 0, y = 0;
    r6m::SkillPlaceCentre(place, cx, cy, u, x, y);
    const float r = PlaceSize(r6m::kSkillPlaces[size_t(place)]) * u;
    if (editing && dragged == int32_t(i)) x = t.pressPoint.x, y = t.pressPoint.y;
    const bool hidden = t.desktop || t.Overlapped(x, y, r);
    // An empty rectangle keeps the later indices in step when a button is hidden.
    rects.push_back(hidden ? Area{} : Area{x - r, y - r, 2 * r, 2 * r});
    SkillSlot slot;
    Place(slot, in, x, y, r);
    slot.hidden = hidden;
    const int g = GradeOf(c, k);
    const bool pressed = in.pendingSkill == k || (in.swinging && in.swingSkill == k);
    RingIcon(c, slot, skill, g, kit, pressed);
    AtlasIcon(c, slot, skill, g);
    CoolTime(bar, in, slot, k, now);
    slot.thickRing = pressed;
    slot.active = SkillOn(c, bar, skill);
    if (slot.active && slot.frameSprite.starts_with(kFrame)) {
      slot.glowSprite = kGlow;
      slot.glowScale = 1.42f;
    }
    slot.label = SkillLabel(Levels(c), k);
    // While editing, every ring button glows, replacing the slightly smaller glow of an active
    // skill.
    if (editing) {
      slot.glowSprite = kGlow;
      slot.glowScale = 1.45f;
    }
    ring.push_back(std::move(slot));
  }
  // The ring's icons by skill index, before the dragged button moves last.
  std::vector<std::string> ringIcons;
  ringIcons.reserve(n);
  for (const SkillSlot& slot : ring) ringIcons.push_back(slot.iconSprite);
  // Moves the dragged button to the end so it is drawn after the others. Exact comparison works
  // because Place computed the slot's centre from the same products; the rectangles keep skill
  // order.
  if (editing && dragged >= 0 && size_t(dragged) < n && !ring.empty()) {
    const float px = in.sx * t.pressPoint.x, py = in.sy * t.pressPoint.y;
    auto it = std::find_if(ring.begin(), ring.end(),
                           [&](const SkillSlot& slot) { return slot.x == px && slot.y == py; });
    if (it != ring.end()) std::rotate(it, it + 1, ring.end());
  }

  // The action buttons.
  const float W = c.width / in.sx, H = c.height / in.sy;
  const float unit = KitUnit(H);
  const bool mounted = player.mount != 0;
  std::vector<SkillSlot> actions;
  actions.reserve(9);
  // Buttons 0, 1 and 6 are the quick slots, 2 to 4 pickup, mount and bag, 5 automatic hunting and
  // 7 the horse.
  for (int i = 0; i < 8; ++i) {
    SkillSlot slot;
    float x = 0, y = 0, r = 0.082f * u;
    if (i <= 1) {
      Around(t, i == 0 ? 92 : 108, 0.6f, x, y);
    } else if (i == 6) {
      // The same point as Around at 76 degrees and reach 0.6, so the quick buttons sit 16 degrees
      // apart. Their centres are about 0.167 u from each other, just over two radii (0.164 u).
      x = cx - 0.58217746f * u, y = cy - 0.14515315f * u;
    } else {
      // The cap keeps button 7 inside the tables; its own branch below replaces these values.
      const int j = std::min(i - 2, 3);
      Around(t, kAngles[j], kReach[j], x, y);
      r = kSizes[j] * u;
    }
    slot.hidden = t.Overlapped(x, y, r);
    const bool quick = i <= 1 || i == 6;
    // With an item picked, covered quick buttons move to the left of the inventory panel. They
    // stand 2.6 radii apart, from top to bottom 6, 0, 1, with a gap of 0.4 radius to the panel.
    if (quick && slot.hidden && in.inventoryOpen && in.inventoryPicked >= 0 &&
        in.inventoryPanel.w > 0) {
      const float px = in.inventoryPanel.x / in.sx;
      const float py = (in.inventoryPanel.y + in.inventoryPanel.h / 2) / in.sy;
      const float m = i == 0 ? -1.3f : (i == 1 ? 1.3f : -3.9f);
      x = px - 1.4f * r, y = py + m * r;
      slot.hidden = false;
    }
    Place(slot, in, x, y, r);
    slot.frameSprite = "ui/mobile/ring_n";
    if (quick && kit) {
      slot.frameSprite = kFrame;
      slot.iconScale = 4.0f / 7.0f;
      slot.overlaySprite = "ui/hud/slot_shine";
      slot.countPlateSprite = "ui/hud/item_count_plate";
    }
    const bool held = t.pressFinger >= 0;
    if (quick && c.snapshot) {
      const auto& entry = c.snapshot->quickSlots[size_t(i == 6 ? 2 : i)];
      if (entry.type == 2) {
        const int32_t group = c.snapshot->skillGroup;
        const uint32_t k = r6m::QuickSlotVnum(player.race, group, entry.position);
        // A skill that is learned but not on the ring, such as a class skill while mounted, finds
        // no match and leaves the frame empty.
        const bool known = LevelOf(c, k) >= 1 && c.tables && c.tables->skillBook.Find(k);
        for (size_t j = 0; known && j < n; ++j) {
          if (skills[j]->vnum == k) {
            slot.iconSprite = ringIcons[j];
            break;
          }
        }
      } else if (entry.type == 1) {
        ItemButton(c, slot, entry.position);
      }
    } else if (i == 5) {
      slot.iconSprite = in.autoHunting ? "ui/hud/auto_on" : "ui/hud/auto_off";
      slot.glowSprite = in.autoHunting ? kGlow : "";
      slot.frameSprite.clear();
    } else if (i == 7) {
      x = W - 436 * unit - t.edgeShift * t.height, y = 362 * unit, r = 24 * unit;
      Place(slot, in, x, y, r);
      slot.hidden = !(in.ownHorseOut && !t.Overlapped(x, y, r) &&
                      c.hud && HasPicture(*c.hud, "ui/hud/btn_horseback_normal"));
      const bool down = held && t.pressIndex == int32_t(s + n + 8);
      slot.iconSprite = down ? "ui/hud/btn_horseback_pressed" : "ui/hud/btn_horseback_normal";
      slot.frameSprite.clear();
    } else if (i >= 2 && i <= 4) {
      static constexpr const char* kMobile[3] = {"ui/mobile/pickup", "ui/mobile/ride",
                                                 "ui/mobile/inventory"};
      static constexpr const char* kWords[3] = {"pickup", "mount", "bag"};
      if (!c.hud || ChooseLook(*c.hud, {}, "ui/hud/btn_bag_normal") != Look::Kit) {
        slot.iconSprite = kMobile[i - 2];
      } else {
        // The kit row hangs from the right edge: pickup lies 874 - 618 = 256 units in from it.
        // Having moved, the button needs its overlap tested again.
        x = W - (874 - kRowX[i - 2]) * unit - t.edgeShift * t.height, y = 362 * unit;
        r = 24 * unit;
        Place(slot, in, x, y, r);
        slot.hidden = t.Overlapped(x, y, r);
        const char* suffix = "_normal";
        if (held && t.pressIndex == int32_t(s + n + 1 + size_t(i))) {
          suffix = "_pressed";
        } else if ((i == 3 && mounted) || (i == 4 && in.inventoryOpen)) {
          suffix = "_active";
        }
        slot.iconSprite = std::string("ui/hud/btn_") + kWords[i - 2] + suffix;
      }
      slot.frameSprite.clear();
    }
    actions.push_back(std::move(slot));
  }

  // The attack button.
  {
    SkillSlot slot;
    const float r = t.attackRadius;
    Place(slot, in, cx, cy, r);
    const bool attackKit = c.hud && ChooseLook(*c.hud, {}, "ui/hud/attack_normal") == Look::Kit;
    const bool idle = t.attackFinger == -1;
    slot.iconSprite = attackKit ? (idle ? "ui/hud/attack_normal" : "ui/hud/attack_pressed")
                                : (idle ? "ui/mobile/attack_n" : "ui/mobile/attack_d");
    slot.hidden = t.desktop || t.Overlapped(cx, cy, r);
    // With neither a kit nor a mobile picture, the touch controls draw the attack button
    // themselves and no slot is added, leaving eight actions instead of nine.
    t.showAttack = !attackKit && !(c.hud && HasPicture(*c.hud, "ui/mobile/attack_n"));
    if (!t.showAttack) actions.push_back(std::move(slot));
  }

  // A desktop screen draws none of them; hidden before the boxes are taken,
  // so that a hidden button never leaves a box behind.
  if (t.desktop) {
    for (SkillSlot& slot : ring) slot.hidden = true;
    for (SkillSlot& slot : actions) slot.hidden = true;
  }
  bar.actionBoxes.fill(Box{});
  for (size_t i = 0; i < std::min<size_t>(9, actions.size()); ++i) {
    const SkillSlot& a = actions[i];
    if (!a.hidden) {
      bar.actionBoxes[i] = {a.x - a.radius, a.y - a.radius, 2 * a.radius, 2 * a.radius};
    }
  }
  bar.attackBox = {};
  // Entry 8 is filled only by a visible attack slot. Otherwise the box is computed the same way as
  // Place would, unless the button is covered or the screen is a desktop.
  if (bar.actionBoxes[8].w > 0) {
    bar.attackBox = bar.actionBoxes[8];
  } else if (!t.desktop && !t.Overlapped(cx, cy, t.attackRadius)) {
    const float r = in.sy * t.attackRadius;
    bar.attackBox = {in.sx * cx - r, in.sy * cy - r, 2 * r, 2 * r};
  }
  bar.ringBounds = {};
  bool first = true;
  for (const SkillSlot& slot : ring) {
    if (slot.hidden) continue;
    const float x0 = slot.x - slot.radius, y0 = slot.y - slot.radius;
    const float x1 = slot.x + slot.radius, y1 = slot.y + slot.radius;
    Box& b = bar.ringBounds;
    // The first visible slot sets the box, since growing from the empty default would pull in the
    // screen's origin.
    if (first) {
      b = {x0, y0, x1 - x0, y1 - y0};
      first = false;
      continue;
    }
    // The far edges are taken before x and y move, because w and h are relative to the old corner:
    // 10..30 joined with 25..50 gives x 10 and w 40.
    const float bx1 = std::max(b.x + b.w, x1), by1 = std::max(b.y + b.h, y1);
    b.x = std::min(b.x, x0);
    b.y = std::min(b.y, y0);
    b.w = bx1 - b.x;
    b.h = by1 - b.y;
  }
  // The counts are taken before the ring is moved away; they are what separates the two groups
  // inside `slots`.
  bar.ringCount = ring.size();
  bar.actionCount = actions.size();
  bar.slots = std::move(ring);
  bar.slots.insert(bar.slots.end(), std::make_move_iterator(actions.begin()),
                   std::make_move_iterator(actions.end()));
}

}  // namespace r6m
