/*
 * Turns the presses queued since the last frame into orders for the player. PickTargets scales
 * them to backbuffer pixels, finds the hover and passes each press to HandlePress, which picks
 * what is under it and chooses between TapAction for things and GroundAction for open ground.
 * PressStart, kept in Picking across frames, lets a held or released press be judged by what it
 * began on. The outcome is left in the target, attack, pickup, NPC and walk fields that the combat
 * step reads later, while targeting, giving and trading also send network messages at once.
 */
#include "app/world/pick_targets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/hud/question_box.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/world/drop_picked.h"
#include "app/world/effect_at.h"
#include "app/world/later_steps.h"
#include "app/world/pick_at.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "world/race_assets.h"
#include "world/race_tables.h"

namespace r6app {

namespace {

struct Press {
  float x = 0, y = 0;  // backbuffer pixels
  int kind = kTapPress;
};

// What every action of one frame shares.
struct PickFrame {
  // These are references, so a PickFrame must not outlive the PickTargets call that builds it.
  WorldFrame& w;
  const WorldServices& g;
  const r6m::WindowContext& c;
  const r6m::NetworkClient::Snapshot& s;
  PickView view;
  double now = 0;
};

// Cell 0 is a valid cell, so only negative values mean an empty hand. GiveHeld dereferences
// pickedCell unchecked and relies on this test having passed.
bool HoldsItem(const Picking& p) {
  return p.windows.inventoryOpen && p.windows.pickedCell && *p.windows.pickedCell >= 0;
}

bool QuestionOpen(const Picking& p) { return p.windows.question && p.windows.question->view.open; }

// Replaces any walk in progress; a held press calls it again for each record, which moves the
// destination and restarts the time.
void SetWalk(Picking& p, float x, float y, float distance, double now) {
  p.walkActive = true;
  p.walkDestination[0] = x;
  p.walkDestination[1] = y;
  p.walkDistance = distance;
  p.walkStartTime = now;
}

void PickMark(PickFrame& f, float x, float y) {
  PlayEffectAt(f.w, f.g, "pick", x, y, 0, 0, 0);
}

// The held inventory item let go over the entity `vid` (0: none).
void GiveHeld(PickFrame& f, uint32_t vid) {
  Picking& p = f.w.picking;
  const int32_t cell = *p.windows.pickedCell;
  const r6net::Entity* npc = nullptr;
  const r6net::Entity* player = nullptr;
  for (const r6net::Entity& e : f.s.entities) {
    if (vid == 0 || e.vid != vid) continue;
    if (e.type == 1) npc = &e;
    if (e.type == 6 && e.vid != f.s.mainVid) player = &e;
  }
  const auto held = f.s.inventory.find(cell);
  if (held == f.s.inventory.end() || held->second.vnum == 0) return DropPicked(f.w, f.g, f.c);
  // Without tables this is 0, so no cell passes the test below and an item let go over a player is
  // dropped instead of traded.
  const int32_t bagCells = f.c.tables ? f.c.tables->inventoryLayout.bagCells : 0;
  if (player && cell < bagCells) {
    const float dx = player->position[0] - f.w.playerX, dy = player->position[1] - f.w.playerY;
    // The limit is inclusive: offsets of 600 and 800 give exactly 1000 and still trade. Too far,
    // offered or newly requested, the hand is emptied in each case.
    if (std::sqrt(dx * dx + dy * dy) > 1000) {
      r6m::PushNotice(f.c, U"Acércate más a ese jugador para comerciar.", 0xFFC8C8, f.now);
    } else if (p.windows.tradeOpen && p.windows.offerToTrade) {
      p.windows.offerToTrade(cell, held->second);
    } else if (f.c.network) {
      f.c.network->Exchange(0, player->vid, 0, 0);
      r6m::UiSound(f.c, "pick");
      f.c.network->Exchange(1, 0, 0, cell);
    }
    *p.windows.pickedCell = -1;
    return;
  }
  if (npc) {
    if (f.c.network) {
      // A stack whose count reads 0 is still given as one piece.
      f.c.network->GiveItem(npc->vid, cell, int(std::max<uint32_t>(held->second.count, 1)));
    }
    *p.windows.pickedCell = -1;
    return;
  }
  // Reached over open ground, over any other kind of entity, and over a player when the cell lies
  // outside the bag.
  DropPicked(f.w, f.g, f.c);
}

void TapAction(PickFrame& f, const Press& press, uint32_t entity, uint32_t item) {
  WorldFrame& w = f.w;
  Picking& p = w.picking;
  // While a question is open the held item stays in hand and the press targets as usual.
  if (HoldsItem(p) && !QuestionOpen(p)) return GiveHeld(f, entity);
  const r6net::Entity* e = FindEntity(f.s.entities, entity);
  // A fallen player is never made the target: the press only asks, and ends here even when no
  // question box is free.
  if (e && e->dead && e->type == 6) {
    if (p.windows.question && !p.windows.question->view.open) {
      // The closing piece starts with "?", which the composer does not split at.
      const std::u32string text = r6m::AppText(U"¿Revivir a ") + r6m::DecodeServerText(e->name) +
                                  r6m::AppText(U"? Gasta 1 Prisma del despertar.");
      r6m::NetworkClient* network = f.c.network;
      // The answer comes after this frame's objects may be gone, so the network pointer and the id
      // are captured by value, not through f.
      r6m::Ask(*p.windows.question, f.c, text, [network, entity] {
        if (network) network->Chat("/cz_revive " + std::to_string(entity), 0);
      }, false, nullptr);
    }
    return;
  }
  w.targetVid = entity;
  p.targetHoldUntil = f.now + 2;
  // What an earlier press ordered is cleared before the new order is set, so two errands do not
  // run at once.
  w.attackTarget = false;
  p.npcToClick = 0;
  if (e && Attackable(f.c, *e)) {
    w.attackTarget = true;
    // Desktop presses strike once unless auto attack is on; a touch tap keeps attacking.
    p.singleBlow = press.kind >= kPressHeld && !p.autoAttackMode;
    p.swungOnce = false;
  }
  if (e && e->type == 1) p.npcToClick = entity;
  w.pickupVid = item;
  p.walkActive = false;
  if (entity != 0) {
    if (f.c.network) f.c.network->Target(entity);
    return;
  }
  if (item != 0) return;  // the errands walk to it and pick it up
  float x = w.playerX, y = w.playerY;
  // The walk was already ended above, so a tap that finds no loaded ground simply stops the
  // player.
  if (!PickGround(w, f.view, press.x, press.y, x, y)) return;
  const float d = std::hypot(x - w.playerX, y - w.playerY);
  if (d > 30) {
    SetWalk(p, x, y, d, f.now);
    PickMark(f, x, y);
  }
}

// A desktop world press that found nothing walks toward the ground under it.
void GroundAction(PickFrame& f, const Press& press) {
  WorldFrame& w = f.w;
  Picking& p = w.picking;
  // A new or held press on open ground ends the attack and the errands but leaves targetVid, so
  // the target stays selected. A release leaves all of these alone.
  if (press.kind != kPressReleased) {
    p.pressStart.entityVid = p.pressStart.itemVid = 0;
    w.attackTarget = false;
    p.npcToClick = 0;
    w.pickupVid = 0;
  }
  // Starting at the player's place makes failure readable: PickGround returning false with these
  // unchanged means the ray met no ground, while changed values mean ground beyond the loaded map.
  float x = w.playerX, y = w.playerY;
  const bool onMap = PickGround(w, f.view, press.x, press.y, x, y);
  const float dx = x - w.playerX, dy = y - w.playerY;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (onMap) {
    // So near the player the press is ignored, and a walk already running goes on.
    if (d < 40) return;
    SetWalk(p, x, y, d, f.now);
    if (press.kind == kPressReleased) PickMark(f, x, y);
    return;
  }
  if (x != w.playerX || y != w.playerY) {
    // Ground beyond the loaded map: a step of 300 toward it.
    if (d >= 40) SetWalk(p, w.playerX + 300 * dx / d, w.playerY + 300 * dy / d, 300, f.now);
    return;
  }
  if (press.kind == kPressReleased) {
    p.walkActive = false;
    return;
  }
  // No ground under the press: walk away from the player's place on screen.
  Projected anchor = ProjectPoint(f.view, 0, FloorAt(w, w.playerX, w.playerY) + 100, 0);
  // When the player's own point cannot be projected, the middle of the backbuffer stands in for
  // it.
  if (!anchor.ok) anchor = {f.view.width / 2, f.view.height / 2, 0, true};
  const float vx = press.x - anchor.x, vy = press.y - anchor.y;
  const float length = std::sqrt(vx * vx + vy * vy);
  if (!(length > 0)) return;
  // Turns the screen offset into world axes by the camera's yaw, as Steering does for the stick.
  // At yaw 0 a press straight right of the anchor walks 300 along x; at a quarter turn it walks
  // 300 along negative y.
  const float s = std::sin(w.camera.yaw), c = std::cos(w.camera.yaw);
  SetWalk(p, w.playerX + 300 * (c * vx + s * vy) / length,
          w.playerY + 300 * (c * vy - s * vx) / length, 300, f.now);
}

void HandlePress(PickFrame& f, const Press& press) {
  WorldFrame& w = f.w;
  Picking& p = w.picking;
  uint32_t entity = 0, item = 0;
  // World presses use the narrow limits; touch taps and right clicks use the wide ones.
  PickAt(w, f.s, f.view, press.x, press.y, press.kind >= kPressHeld, entity, item);
  if (press.kind == kTapPress) return TapAction(f, press, entity, item);
  PressStart& start = p.pressStart;
  const bool desktop = f.c.touch && f.c.touch->desktop;
  if (desktop && !HoldsItem(p)) {
    // PickAt skips the own character, so it is tested separately, and only when no other character
    // or item was picked.
    if (entity == 0 && item == 0 && (press.kind == kPressFirst || press.kind == kRightClick) &&
        OwnBodyAt(w, f.s, f.view, press.x, press.y)) {
      ClickOwnBody(w, f.c);
      start.ownBody = press.kind == kPressFirst;
      if (press.kind == kPressFirst) {
        start.entityVid = start.itemVid = 0;
        start.emptyGround = false;
      }
      return;
    }
    // The rest of a press begun on the own body is swallowed up to its release, so dragging off
    // the body starts no walk.
    if (start.ownBody && (press.kind == kPressHeld || press.kind == kPressReleased)) {
      if (press.kind == kPressReleased) start.ownBody = false;
      return;
    }
    if (press.kind == kPressFirst) start.ownBody = false;
  }
  // A right click only selects: it starts no attack or walk, and over nothing it changes nothing.
  if (press.kind == kRightClick) {
    if (entity != 0) {
      w.targetVid = entity;
      p.targetHoldUntil = f.now + 2;
      if (f.c.network) f.c.network->Target(entity);
    }
    return;
  }
  if (press.kind == kPressFirst) start.emptyGround = entity == 0 && item == 0;
  // A press begun on open ground keeps steering over characters and items.
  if ((press.kind == kPressHeld || press.kind == kPressReleased) && start.emptyGround) {
    entity = item = 0;
  }
  bool gives = false;
  if (press.kind == kPressReleased) {
    start.emptyGround = false;
    gives = HoldsItem(p) && !QuestionOpen(p);
  }
  const bool same =
      entity == start.entityVid && item == start.itemVid && (entity != 0 || item != 0);
  // A press begun on a character or an item keeps its aim when the walk it
  // started carries the pointer off onto open ground: the camera follows the
  // player, so what was under the pointer moves away from it.
  const bool keepsAim = (press.kind == kPressHeld || press.kind == kPressReleased) &&
                        entity == 0 && item == 0 && (start.entityVid != 0 || start.itemVid != 0);
  // Cleared only after same and keepsAim have been worked out from the old values.
  if (press.kind == kPressReleased) start.entityVid = start.itemVid = 0;
  // Must come before the two returns below it, which would otherwise take a release over open
  // ground as a kept aim or a walk and leave the item in hand.
  if (press.kind == kPressReleased && gives) return TapAction(f, press, entity, item);
  if (keepsAim) return;
  if (entity == 0 && item == 0) return GroundAction(f, press);
  // Holding on the same thing must not repeat TapAction, which would send the target again and
  // reset swungOnce on every record.
  if (same) return;
  if (press.kind != kPressReleased) {
    // Dragging onto another thing makes that one the new start, so it too is acted on once.
    start.entityVid = entity;
    start.itemVid = item;
  }
  TapAction(f, press, entity, item);
}

}  // namespace

void ClickOwnBody(WorldFrame& w, const r6m::WindowContext& c) {
  if (w.targetVid == 0) return;
  w.targetVid = 0;
  w.attackTarget = false;
  if (c.network) c.network->Target(0);
}

const Picking::Glow& TargetGlow(WorldFrame& w, const WorldServices& g) {
  Picking::Glow& glow = w.picking.glow;
  if (glow.loaded) return glow;
  // Set before loading is tried, so a missing loader or file is not tried again and the effect
  // stays null.
  glow.loaded = true;
  if (!g.assets || !g.assets->load) return glow;
  const std::vector<uint8_t> bytes = g.assets->load("effects/targeted.txt");
  std::string line(bytes.begin(), bytes.end());
  // Only the first line names the effect; without a line break the whole text is taken.
  line = line.substr(0, line.find_first_of("\r\n"));
  if (!line.empty()) glow.effect = r6m::FindEffect(*g.assets, line);
  return glow;
}

void PickTargets(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                 const float* viewProjection) {
  Picking& p = w.picking;
  // Presses arrive in window pixels; a side counts as at least 1.
  const float kx = float(g.width) / std::max(c.windowWidth, 1.0f);
  // With a window 800 wide and a backbuffer 1600 wide, a press at x 100 lands on pixel 200.
  const float ky = float(g.height) / std::max(c.windowHeight, 1.0f);
  std::vector<Press> presses;
  if (c.touch) {
    for (const auto& t : c.touch->taps) presses.push_back({t.x * kx, t.y * ky, kTapPress});
    for (const auto& t : c.touch->rightClicks) presses.push_back({t.x * kx, t.y * ky, kRightClick});
    c.touch->taps.clear();
    c.touch->rightClicks.clear();
  }
  for (const SmartTap& t : p.worldPresses) {
    // A record both first and released counts as a release, so a click within one frame still
    // acts.
    const int kind = t.released ? kPressReleased : t.first ? kPressFirst : kPressHeld;
    presses.push_back({t.x * kx, t.y * ky, kind});
  }
  p.worldPresses.clear();
  p.hoverVid = p.hoverItemVid = 0;
  // The queues are already emptied here, so presses made without a snapshot or a view are dropped,
  // not replayed later.
  if (!c.snapshot || !viewProjection || g.width == 0 || g.height == 0) return;
  PickFrame f{w, g, c, *c.snapshot, {viewProjection, float(g.width), float(g.height)}, c.now};
  const float px = p.windows.pointerX, py = p.windows.pointerY;
  // The hover stays 0 while the pointer is over a button or a window, or has no position yet.
  if (c.touch && c.touch->desktop && px >= 0 && c.touch->ButtonAt(px, py) < 0 &&
      !c.touch->OnWindow(px, py)) {
    PickAt(w, f.s, f.view, px * kx, py * ky, true, p.hoverVid, p.hoverItemVid);
  }
  // Order matters, since each press reads the PressStart left by the one before.
  for (const Press& press : presses) HandlePress(f, press);
}

}  // namespace r6app
