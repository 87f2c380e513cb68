/*
 * Places the skills on the ring around the attack button and lets a long press rearrange them.
 * Each frame, ArrangeSkills turns the saved layout into one place index per skill, and
 * UpdateSkillEditing then needs that same list to follow the press. A drag ends in Drop, which
 * swaps two places in the layout and saves it, so the next ArrangeSkills call shows the change.
 * The layout is keyed by skill number, whereas heldSkill and draggedSkill are indexes into the
 * current list.
 */
#include "app/hud/skill_arrangement.h"

#include <algorithm>
#include <cmath>

#include "app/hud/game_menu.h"
#include "app/hud/skill_layout_file.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "ui/tables/skill_book.h"

namespace r6m {
namespace {

constexpr double kLongPressSeconds = 1.0;
constexpr float kLongPressSlop = 0.03f;  // of the touch controls' size
constexpr float kDropReach = 0.11f;      // of the touch controls' size
constexpr uint32_t kHintColour = 0xFFE0A0;

uint32_t SkillNumber(const r6m::SkillInfo* skill) { return skill ? skill->vnum : 0; }

// The place nearest the point among the first `count`, strictly nearer than
// the reach; the first wins ties. -1 when none is that near.
int32_t DropTarget(float x, float y, size_t count, float cx, float cy, float s) {
  int32_t best = -1;
  float bestDistance = kDropReach * s;
  for (size_t p = 0; p < count; ++p) {
    float px = 0, py = 0;
    SkillPlaceCentre(int(p), cx, cy, s, px, py);
    const float d = std::hypot(x - px, y - py);
    if (d < bestDistance) {
      best = int32_t(p);
      bestDistance = d;
    }
  }
  return best;
}

void Drop(SkillArrangement& a, const r6m::WindowContext& c,
          const std::vector<const r6m::SkillInfo*>& skills, const std::vector<int32_t>& places,
          float cx, float cy, float s) {
  const size_t n = std::min(skills.size(), places.size());
  const size_t dragged = size_t(a.draggedSkill);
  if (dragged >= n) return;
  const int32_t target = DropTarget(a.pressPoint[0], a.pressPoint[1],
                                    std::min(kSkillPlaces.size(), n), cx, cy, s);
  const int32_t old = places[dragged];
  if (target < 0 || target == old) return;
  // Every current place is written first, so skills that only had an automatic place keep it too.
  // With places 0, 1, 2 and the first skill dropped on place 2, the loops and the last write leave
  // 2, 1, 0.
  for (size_t i = 0; i < n; ++i) a.layout[SkillNumber(skills[i])] = places[i];
  for (size_t i = 0; i < n; ++i) {
    if (places[i] == target) a.layout[SkillNumber(skills[i])] = old;
  }
  a.layout[SkillNumber(skills[dragged])] = target;
  SaveSkillLayout(a, c);
  r6m::UiSound(c, "drop");
}

}  // namespace

void SkillPlaceCentre(int place, float cx, float cy, float s, float& x, float& y) {
  const int p = kSkillPlaces[size_t(std::clamp(place, 0, int(kSkillPlaces.size()) - 1))];
  float a = 0;
  if (p <= 5) {
    a = 32.0f * p - 24;
  } else if (p == 10) {
    a = 96;
  } else if (p == 11) {
    a = 24;
  } else {
    a = 32.0f * (p - 6) - 8;
  }
  const float r = p < 6 ? 0.3167f : (p == 10 ? 0.5623f : 0.455f);
  // The negative factor puts angle 0 towards smaller y and turns growing angles towards smaller x.
  // For p = 1 the angle is 8 degrees and the distance 1.19 * 0.3167 = 0.377 of s, so the centre is
  // about cx - 0.052 s, cy - 0.373 s.
  const float k = (p == 6 || p == 7) ? -1.0f : -1.19f;
  const float rad = a * 3.14159265358979f / 180.0f;
  x = cx + k * r * s * std::sin(rad);
  y = cy + k * r * s * std::cos(rad);
}

std::vector<int32_t> ArrangeSkills(SkillArrangement& a, const r6m::WindowContext& c,
                                   const r6net::Entity& player,
                                   const std::vector<const r6m::SkillInfo*>& skills) {
  LoadSkillLayout(a, c, player);
  std::vector<int32_t> places(skills.size(), -1);
  const size_t m = std::min(kSkillPlaces.size(), skills.size());
  std::vector<bool> taken(std::max<size_t>(m, 1), false);
  for (size_t i = 0; i < skills.size(); ++i) {
    const auto saved = a.layout.find(SkillNumber(skills[i]));
    if (saved == a.layout.end()) continue;
    const int32_t p = saved->second;
    // A saved place outside the ring's current size, or already taken by an earlier skill, is
    // ignored for now but stays in the layout. Three skills saved at 0, 0 and 5 thus get 0, then 1
    // and 2 from the second pass.
    if (p >= 0 && size_t(p) < m && !taken[size_t(p)]) {
      places[i] = p;
      taken[size_t(p)] = true;
    }
  }
  for (size_t i = 0; i < skills.size(); ++i) {
    if (places[i] >= 0) continue;
    const auto free = std::find(taken.begin(), taken.end(), false);
    if (free == taken.end()) break;
    places[i] = int32_t(free - taken.begin());
    *free = true;
  }
  // Skills past the eighth share place 0; the bar shows only eight.
  for (int32_t& p : places) p = std::max(p, 0);
  return places;
}

void UpdateSkillEditing(SkillArrangement& a, const r6m::WindowContext& c,
                        const r6net::Entity&, const std::vector<const r6m::SkillInfo*>& skills,
                        const std::vector<int32_t>& places, double now, float cx, float cy,
                        float s, size_t ringStart) {
  // 1. The held press, counted from the ring's first index: a press on the
  // restart buttons before the ring is no skill.
  const r6m::TouchControls* t = c.touch;
  const bool held = t && t->pressFinger >= 0 && t->pressIndex >= 0;
  int32_t e = -1;
  // Testing against ringStart first keeps the unsigned subtraction from wrapping.
  if (held && size_t(t->pressIndex) >= ringStart &&
      size_t(t->pressIndex) - ringStart < skills.size()) {
    e = int32_t(size_t(t->pressIndex) - ringStart);
  }
  // 2. A new hold (or a release): the dragged skill drops where it was last.
  if (e != a.heldSkill) {
    // pressPoint still holds the last held frame's point because step 3 refreshes it later; on a
    // release there is no held point to read.
    if (a.editing && a.draggedSkill >= 0) Drop(a, c, skills, places, cx, cy, s);
    a.draggedSkill = a.editing ? e : -1;
    a.pressTime = now;
    if (held) {
      a.pressStart[0] = t->pressPoint.x;
      a.pressStart[1] = t->pressPoint.y;
    }
    a.heldSkill = e;
    a.longPressHandled = false;
  }
  // 3. A still hold of more than a second toggles the mode.
  if (e >= 0) {
    a.pressPoint[0] = t->pressPoint.x;
    a.pressPoint[1] = t->pressPoint.y;
    const float moved = std::hypot(a.pressPoint[0] - a.pressStart[0],
                                   a.pressPoint[1] - a.pressStart[1]);
    // The distance runs from the start to the current point and must stay under 6 units for s =
    // 200. The flag allows one toggle per hold.
    if (!a.longPressHandled && moved < kLongPressSlop * s &&
        now - a.pressTime > kLongPressSeconds) {
      a.longPressHandled = true;
      const bool wasOn = a.editing;
      a.editing = !wasOn;
      // The hold that turns editing on also starts dragging its own skill.
      a.draggedSkill = wasOn ? -1 : e;
      a.longPressedSkill = e;
      r6m::UiSound(c, "click");
      if (a.editing) {
        r6m::PushNotice(c,
                        U"Arrastra una habilidad sobre otra para cambiarlas de lugar; pulsa "
                        U"Listo al terminar.",
                        kHintColour, now);
      }
    }
  }
  // 4. A hold on any other box of the HUD ends the mode.
  if (a.editing && e < 0 && held) a.editing = false;
}

void PressEditingPanel(SkillArrangement& a, const r6m::WindowContext& c) {
  // draggedSkill may stay set; with editing off, the next change of hold clears it without a drop.
  a.editing = false;
  r6m::UiSound(c, "click");
}

}  // namespace r6m
