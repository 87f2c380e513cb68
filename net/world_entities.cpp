// Entities in view: arrival, appearance, departure, deaths, damage, fights, effects,
// projectiles and their aims, digging and fishing, NPC positions and quest targets.
#include <cmath>

#include "net/wire_read.h"
#include "net/world.h"
#include "net/world_layout.h"

namespace r6net {
namespace {

// Keeps the entities map, keyed by vid, in step with the server's packets. OnCharacterAdd fills or
// resets an entry; an update that arrives before it waits in pendingUpdates and is replayed
// through Handle, while the other handlers drop changes for an entity that isn't in view. OnPhase
// sets ownDead, which OnCharacterAdd consults so that the player's own entity stays dead when it
// is added again. Field offsets come from Layout().entity, and those a build may lack are tested
// before use. Single events such as damage, effects and digging go to capped queues instead.
constexpr uint8_t kPlayer = 6;

// A float as a server may send it: NaN or infinity would spread into every later
// position (coasting takes its sine and cosine), so it is taken as 0.
float FiniteOr0(float value) { return std::isfinite(value) ? value : 0.0f; }

// Degrees from north (y) towards east (x), in [0, 360).
float Heading(float dx, float dy) {
  // Passing dx first makes north 0 and east 90. atan2 gives -180 to 180, so a full turn is added
  // and fmod folds it back: dx -1, dy 0 gives -90, then 270.
  return std::fmod(std::atan2(dx, dy) * 180.0f / 3.1415927f + 360.0f, 360.0f);
}

}  // namespace

// partIndex gives, for each part slot, its place among the packet's 16-bit values: index 2 is read
// at offset + 4. A negative index sets the slot to 0, whereas a negative offset leaves all parts
// untouched.
void World::ReadParts(Entity& entity, const std::vector<uint8_t>& bytes, int64_t offset) const {
  if (offset < 0) return;
  const auto& index = Layout().entity.partIndex;
  for (size_t i = 0; i < index.size(); ++i)
    entity.parts[i] = index[i] < 0 ? 0 : ReadU16(bytes, offset + 2 * int64_t(index[i]));
}

void World::ReadShining(Entity& entity, const std::vector<uint8_t>& bytes, int64_t offset) const {
  // All three values or none: 3 * 4 = 12 bytes must be there, or the old values stay.
  if (offset < 0 || int64_t(bytes.size()) < offset + 12) return;
  for (int i = 0; i < 3; ++i) entity.shining[size_t(i)] = ReadU32(bytes, offset + 4 * i);
}

void World::ReadAffects(Entity& entity, const std::vector<uint8_t>& bytes, int64_t offset) const {
  if (offset < 0) return;
  // The first word holds bits 0 to 31, the second bits 32 to 63. The cast must come before the
  // shift, as shifting a 32-bit value by 32 is undefined.
  entity.affectFlags = uint64_t(ReadU32(bytes, offset)) | uint64_t(ReadU32(bytes, offset + 4)) << 32;
}

bool World::OnCharacterAdd(const Packet& packet, int64_t nowMs) {
  const auto& l = Layout().entity.add;
  const auto& b = packet.bytes;
  const uint32_t vid = ReadU32(b, l.vid.at);
  // Reuses the entry if the vid is already known, so whatever isn't assigned below, such as the
  // name and level, keeps its earlier value.
  Entity& e = entities[vid];
  e.vid = vid;
  e.rotation = FiniteOr0(ReadF32(b, l.angle.at));
  const float x = float(ReadI32(b, l.x.at));
  const float y = float(ReadI32(b, l.y.at));
  e.position = {x, y, float(ReadI32(b, l.z.at))};
  // Start and target both become the current spot, so no earlier walk carries on from the old
  // position.
  e.moveStart = e.moveTarget = {x, y};
  e.type = ReadU8(b, l.type.at);
  e.race = ReadU16(b, l.race.at);
  e.movingSpeed = MovingSpeed(b, l.movingSpeed.at, l.attackSpeed.at);
  if (l.attackSpeed.present()) e.attackSpeed = ReadU8(b, l.attackSpeed.at);
  if (l.affects.present()) ReadAffects(e, b, l.affects.at);
  e.moving = false;
  e.country = 0;

  // The state byte sits just before the affect flags.
  const bool hasState = l.affects.at > 0;
  const uint8_t state = hasState ? ReadU8(b, l.affects.at - 1) : 0;
  // The same state byte is read differently by type. For a player 0x48 sets both flags; for others
  // 0x02 marks a fresh spawn, whose time is kept, and -1 means none.
  if (e.type == kPlayer) {
    e.stateFlagA = state & 0x40;
    e.stateFlagB = state & 0x08;
    e.spawnMs = -1;
  } else {
    e.stateFlagA = e.stateFlagB = false;
    e.spawnMs = (state & 0x02) ? nowMs : -1;
  }
  const bool own = vid == mainVid;
  // The own entity takes its death from the phase, not from the state byte. A death time already
  // recorded is kept when the entity is added again.
  if (ownDead && own) {
    e.dead = true;
    if (e.deadMs < 0) e.deadMs = nowMs;
  } else if (own || !hasState) {
    e.dead = false;
    e.deadMs = -1;
  } else {
    // Others are dead if bit 0 is set. Their time of death isn't known here, so deadMs becomes 0
    // rather than nowMs; -1 stands for not dead.
    e.dead = state & 0x01;
    e.deadMs = e.dead ? 0 : -1;
  }
  e.lastDamagedMs = -1;
  e.lastAttackMs = -1;
  PushCapped(orders, Order{vid, Order::kAppear, 0, -1, x, y, e.rotation, 0, nowMs}, kOrderCap);

  // An update that came before its entity is applied now, unless it is too old.
  auto pending = pendingUpdates.find(vid);
  if (pending != pendingUpdates.end()) {
    // The update is moved out and its entry erased before Handle runs, so the iterator isn't used
    // after a handler may have changed the map. Replaying it last lets its values override those
    // set above.
    PendingUpdate stored = std::move(pending->second);
    pendingUpdates.erase(pending);
    if (nowMs - stored.timeMs <= kPendingUpdateMaxAgeMs) Handle(stored.packet, nowMs);
  }
  return true;
}

bool World::OnCharacterUpdate(const Packet& packet, int64_t nowMs) {
  const auto& l = Layout().entity.update;
  const auto& b = packet.bytes;
  const uint32_t vid = ReadU32(b, l.vid.at);
  Entity* e = FindMutable(vid);
  if (!e) {
    // The whole packet is stored, and a newer update for the same vid replaces the older one. At
    // the cap one entry goes in the map's own order, not by age.
    pendingUpdates[vid] = PendingUpdate{nowMs, packet};
    if (pendingUpdates.size() > kPendingUpdateCap) pendingUpdates.erase(pendingUpdates.begin());
    return true;
  }
  e->guild = ReadU32(b, l.guild.at);
  e->alignment = ReadI16(b, l.alignment.at);
  e->movingSpeed = MovingSpeed(b, l.movingSpeed.at, l.attackSpeed.at);
  if (l.conquerorLevel.present()) e->conquerorLevel = ReadI32(b, l.conquerorLevel.at);
  if (l.attackSpeed.present()) e->attackSpeed = ReadU8(b, l.attackSpeed.at);
  if (l.pkMode.present()) e->pkMode = ReadU8(b, l.pkMode.at);
  if (l.mount.present()) e->mount = ReadU32(b, l.mount.at);
  ReadParts(*e, b, l.parts.at);
  if (l.affects.present()) ReadAffects(*e, b, l.affects.at);
  const uint8_t state = l.affects.at > 0 ? ReadU8(b, l.affects.at - 1) : 0;
  // These bits count as flags for players only; for any other type both are false.
  e->stateFlagA = e->type == kPlayer && (state & 0x40);
  e->stateFlagB = e->type == kPlayer && (state & 0x08);
  // If the layout has no offset for the values, the packet's exact length decides: a 4-byte mount
  // plus 12 bytes makes 16, so a mount at 40 needs a packet of 56 bytes.
  if (l.shining.present()) {
    ReadShining(*e, b, l.shining.at);
  } else if (l.mount.present() && int64_t(b.size()) == int64_t(l.mount.at) + 16) {
    // Builds without the name send the three values right after the mount.
    ReadShining(*e, b, int64_t(l.mount.at) + 4);
  }
  return true;
}

bool World::OnAdditionalInfo(const Packet& packet, int64_t) {
  const EntityLayout& layout = Layout().entity;
  const auto& l = layout.info;
  const auto& b = packet.bytes;
  Entity* e = FindMutable(ReadU32(b, l.vid.at));
  // Unlike an update, this information isn't stored for an entity that has yet to arrive.
  if (!e) return true;
  e->name = ReadText(b, l.name.at, layout.nameLength);
  e->level = ReadI32(b, l.level.at);
  e->empire = ReadU8(b, l.empire.at);
  e->guild = ReadU32(b, l.guild.at);
  e->alignment = ReadI16(b, l.alignment.at);
  if (l.conquerorLevel.present()) e->conquerorLevel = ReadI32(b, l.conquerorLevel.at);
  if (l.pkMode.present()) e->pkMode = ReadU8(b, l.pkMode.at);
  if (l.mount.present()) e->mount = ReadU32(b, l.mount.at);
  if (l.language.present()) e->language = ReadU8(b, l.language.at);
  ReadParts(*e, b, l.parts.at);
  // The same test by exact length as in OnCharacterUpdate, here with one language byte plus 12,
  // which makes 13.
  if (l.shining.present()) {
    ReadShining(*e, b, l.shining.at);
  } else if (l.language.present() && int64_t(b.size()) == int64_t(l.language.at) + 13) {
    // Builds without the name send the three values right after the language byte.
    ReadShining(*e, b, int64_t(l.language.at) + 1);
  }
  return true;
}

bool World::OnCharacterDel(const Packet& packet, int64_t) {
  const uint32_t vid = ReadU32(packet.bytes, Layout().entity.delVid.at);
  auto it = entities.find(vid);
  if (it != entities.end()) {
    // Must come before the erase, which destroys the entity this pointer refers to.
    Forget(&it->second);
    entities.erase(it);
  }
  // These tables are keyed by vid on their own, so they are cleaned even when no entity was found.
  // Otherwise a later entity with the same vid would inherit the aim or shop sign.
  flyAims.erase(vid);
  shopSigns.erase(vid);
  shopSignStyles.erase(vid);
  return true;
}

bool World::OnDead(const Packet& packet, int64_t nowMs) {
  const auto& b = packet.bytes;
  const FieldAt& vidField = Layout().entity.deadVid;
  Entity* e = FindMutable(ReadU32(b, vidField.at));
  if (!e) return true;
  e->dead = true;
  e->deadMs = nowMs;
  e->moving = false;
  e->hpPercent = 0;
  const int64_t after = int64_t(vidField.at) + 4;
  // The two delay bytes are optional: with the vid at 1 they are at 5 and 6, so the packet needs 7
  // bytes. A shorter one leaves the earlier delays in place.
  if (vidField.present() && int64_t(b.size()) >= after + 2) {
    e->restartDelay1 = ReadU8(b, after);
    e->restartDelay2 = ReadU8(b, after + 1);
  }
  return true;
}

bool World::OnPhase(const Packet& packet, int64_t nowMs) {
  const EntityLayout& l = Layout().entity;
  const int32_t phase = ReadU8(packet.bytes, 1);
  // Recomputed on every phase packet, so any phase other than the dead one clears it.
  ownDead = phase == l.phaseDead;
  if (phase == l.phaseSelect || phase == l.phaseLoading) timedAffects.clear();
  if (ownDead) {
    // The own entity may not be in view yet; ownDead then lets OnCharacterAdd mark it. One that is
    // already dead keeps its time of death from OnDead.
    Entity* own = FindMutable(mainVid);
    if (own && !own->dead) {
      own->dead = true;
      own->deadMs = nowMs;
      own->moving = false;
    }
  }
  return true;
}

bool World::OnDamageInfo(const Packet& packet, int64_t nowMs) {
  const EntityLayout& l = Layout().entity;
  const auto& b = packet.bytes;
  const uint32_t vid = ReadU32(b, l.damageVid.at);
  PushCapped(damages, Damage{vid, ReadI32(b, l.damage.at), ReadU8(b, l.damageFlag.at), nowMs}, kDamageCap);
  // The damage is queued even for a vid not in view; only the time stamp needs the entity.
  if (Entity* e = FindMutable(vid)) e->lastDamagedMs = nowMs;
  return true;
}

bool World::OnTarget(const Packet& packet, int64_t) {
  const EntityLayout& l = Layout().entity;
  if (Entity* e = FindMutable(ReadU32(packet.bytes, l.targetVid.at))) e->hpPercent = ReadU8(packet.bytes, l.targetHp.at);
  return true;
}

bool World::OnTargetInfo(const Packet& packet, int64_t) {
  // This leaves 16 bytes after the first one, so drop.bytes must not be larger than 16, or the
  // copy would read past the packet.
  if (packet.bytes.size() < 17) return false;
  TargetDrop drop;
  std::memcpy(drop.bytes.data(), packet.bytes.data() + 1, drop.bytes.size());
  targetDrops.push_back(drop);
  return true;
}

bool World::OnOwnership(const Packet& packet, int64_t nowMs) {
  const EntityLayout& l = Layout().entity;
  if (Entity* e = FindMutable(ReadU32(packet.bytes, l.ownerVictim.at))) {
    e->owner = ReadU32(packet.bytes, l.ownerOwner.at);
    e->ownerMs = nowMs;
  }
  return true;
}

bool World::OnPvp(const Packet& packet, int64_t) {
  const EntityLayout& l = Layout().entity;
  const auto& b = packet.bytes;
  const uint32_t src = ReadU32(b, l.pvpSrc.at);
  const uint32_t dst = ReadU32(b, l.pvpDst.at);
  const uint8_t mode = ReadU8(b, l.pvpMode.at);
  // Entries are keyed by the opponent, whichever side the player is on.
  uint32_t other = 0;
  if (src == mainVid) other = dst;
  else if (dst == mainVid) other = src;
  else return true;  // a fight between two others
  const bool ownIsDst = dst == mainVid;
  switch (mode) {
    // The state depends on the side: with src 7, the player as dst and mode 1, pvp[7] gets state
    // 1; had the player been src, it would be 2. A mode outside 1 to 3 removes the entry.
    case 1: pvp[other].state = ownIsDst ? 1 : 2; break;
    case 2: pvp[other].state = 4; break;
    case 3: pvp[other].state = ownIsDst ? 3 : 2; break;
    default: pvp.erase(other);
  }
  return true;
}

bool World::OnSpecialEffect(const Packet& packet, int64_t) {
  const EntityLayout& l = Layout().entity;
  PushCapped(specialEffects, SpecialEffect{ReadU32(packet.bytes, l.effectVid.at), ReadU8(packet.bytes, l.effectType.at)},
             kEffectCap);
  return true;
}

bool World::OnCreateFly(const Packet& packet, int64_t) {
  const EntityLayout& l = Layout().entity;
  const auto& b = packet.bytes;
  PushCapped(flies, ServerFly{ReadU8(b, l.flyType.at), ReadU32(b, l.flyStart.at), ReadU32(b, l.flyEnd.at)}, kFlyCap);
  return true;
}

void World::AimFly(const Packet& packet, bool keepExisting) {
  const EntityLayout& l = Layout().entity;
  const auto& b = packet.bytes;
  const uint32_t shooter = ReadU32(b, l.aimShooter.at);
  // With keepExisting the shooter's first aim stands until OnFlyTargeting replaces it or the
  // shooter leaves view.
  if (keepExisting && flyAims.count(shooter)) return;
  flyAims[shooter] = FlyAim{ReadU32(b, l.aimTarget.at), ReadI32(b, l.aimX.at), ReadI32(b, l.aimY.at)};
}

bool World::OnFlyTargeting(const Packet& packet, int64_t) {
  AimFly(packet, false);
  return true;
}

bool World::OnAddFlyTargeting(const Packet& packet, int64_t) {
  AimFly(packet, true);
  return true;
}

bool World::OnDigMotion(const Packet& packet, int64_t) {
  const EntityLayout& l = Layout().entity;
  const auto& b = packet.bytes;
  const DigEvent dig{ReadU32(b, l.digVid.at), ReadU32(b, l.digTarget.at), ReadU8(b, l.digCount.at)};
  PushCapped(digEvents, dig, kDigCap);
  Entity* digger = FindMutable(dig.vid);
  const Entity* target = Find(dig.targetVid);
  // Turning needs both entities in view; the event is queued either way.
  if (digger && target) {
    const float dx = target->position[0] - digger->position[0];
    const float dy = target->position[1] - digger->position[1];
    // At a distance of 1 or less the direction means little, so the digger keeps its rotation. A
    // target 100 due east turns it to 90.
    if (std::sqrt(dx * dx + dy * dy) > 1.0f) digger->rotation = Heading(dx, dy);
  }
  return true;
}

bool World::OnFishing(const Packet& packet, int64_t) {
  const EntityLayout& l = Layout().entity;
  const auto& b = packet.bytes;
  PushCapped(fishingEvents,
             FishingEvent{ReadU8(b, l.fishingSub.at), ReadU32(b, l.fishingInfo.at), ReadU8(b, l.fishingDir.at)},
             kFishingCap);
  return true;
}

bool World::OnNpcPosition(const Packet& packet, int64_t) {
  const auto& l = Layout().entity.npc;
  const auto& b = packet.bytes;
  // Each packet replaces the whole list, so the old marks go even if no records can be read.
  atlasMarks.clear();
  // Without both sizes the records cannot be found; a size below 1 gives no records.
  if (l.fixedSize < 0 || l.recordSize < 1) return true;
  const uint32_t count = ReadU16(b, l.count.at);
  const int64_t size = int64_t(b.size());
  // Two optional fields are recognised by position. A name must lie before x and fills the space
  // up to it. Without a name, a gap of 5 from type to x means one type byte and a 4-byte extra:
  // type at 0, extra at 1, x at 5.
  const bool named = l.name.present() && l.name.at < l.x.at;
  const bool extra = !named && l.type.present() && int64_t(l.x.at) == int64_t(l.type.at) + 5;
  int64_t at = l.fixedSize;
  // Both the count and the packet's length limit the walk: a count of 5 with bytes for 3 records
  // gives 3 marks.
  for (uint32_t i = 0; i < count && at + l.recordSize <= size; ++i, at += l.recordSize) {
    AtlasMark mark;
    mark.type = ReadU8(b, InRecord(at, l.type));
    if (named) mark.name = ReadText(b, at + l.name.at, int64_t(l.x.at) - l.name.at);
    if (extra) mark.extra = ReadI32(b, at + l.type.at + 1);
    mark.x = ReadI32(b, InRecord(at, l.x));
    mark.y = ReadI32(b, InRecord(at, l.y));
    atlasMarks.push_back(std::move(mark));
  }
  return true;
}

bool World::OnTargetCreate(const Packet& packet, int64_t) {
  const EntityLayout& l = Layout().entity;
  const auto& b = packet.bytes;
  // An id that already exists is reused, so its placed flag and position survive a new name or
  // vid.
  QuestTarget& target = targets[ReadI32(b, l.targetCreateId.at)];
  target.name = ReadText(b, l.targetCreateName.at, 33);
  // Type 1 carries no entity, so its vid is stored as 0.
  target.vid = ReadU8(b, l.targetCreateType.at) == 1 ? 0 : ReadU32(b, l.targetCreateVid.at);
  return true;
}

bool World::OnTargetUpdate(const Packet& packet, int64_t) {
  const EntityLayout& l = Layout().entity;
  const auto& b = packet.bytes;
  auto it = targets.find(ReadI32(b, l.targetUpdateId.at));
  if (it != targets.end()) {
    // Set once a position has arrived. An update for an id that was not created first is ignored.
    it->second.placed = true;
    it->second.x = float(ReadI32(b, l.targetUpdateX.at));
    it->second.y = float(ReadI32(b, l.targetUpdateY.at));
  }
  return true;
}

bool World::OnTargetDelete(const Packet& packet, int64_t) {
  targets.erase(ReadI32(packet.bytes, Layout().entity.targetDeleteId.at));
  return true;
}

}  // namespace r6net
