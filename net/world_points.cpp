// The own character's numbers: which vid is the player, points, point changes of any
// entity, skill levels, cooldowns, the skill group, the channel's anti-experience flag
// and timed affects.
#include <algorithm>

#include "net/wire_read.h"
#include "net/world.h"
#include "net/world_layout.h"

namespace r6net {
namespace {

// How many records of `recordSize` bytes a list starting at `offset` has room for. A
// profile size below 1 gives none, and no list outgrows the packet.
size_t RecordCount(size_t packetSize, int64_t offset, int64_t recordSize) {
  if (recordSize < 1) return 0;
  // The offset is held at -1 or above, so a negative one adds at most a single byte to the room.
  // With 20 bytes, offset 4 and 4-byte records the room is 16 and the count 4; the division drops
  // a cut-off last record.
  const int64_t room = int64_t(packetSize) - std::max<int64_t>(offset, -1);
  return room > 0 ? size_t(room / recordSize) : 0;
}

}  // namespace

bool World::OnMainCharacter(const Packet& packet, int64_t) {
  // OnPointChange compares against this vid to decide whether a change also belongs in the
  // player's own points. The points and skill levels are left alone here, and OnPoints and
  // OnSkillLevels replace those lists whole.
  mainVid = ReadU32(packet.bytes, Layout().point.mainVid.at);
  // A new game on this server: what the previous character knew goes.
  quests.clear();
  guildMembers.clear();
  guild = GuildState{};
  friendsOnline.clear();
  friendDetails.clear();
  loverKnown = false;
  loverName.clear();
  lovePoints = 0;
  landAreas.clear();
  bravikAttrs = {};
  return true;
}

bool World::OnBravikAttrs(const Packet& packet, int64_t) {
  // Byte 0 is skipped, so byte i lands in entry i - 1. A short packet leaves the remaining entries
  // as they were.
  for (size_t i = 1; i <= bravikAttrs.size() && i < packet.bytes.size(); ++i) bravikAttrs[i - 1] = packet.bytes[i];
  return true;
}

bool World::OnPoints(const Packet& packet, int64_t) {
  const PointLayout& l = Layout().point;
  const auto& b = packet.bytes;
  const int64_t width = l.pointWidth;
  const size_t n = RecordCount(b.size(), l.points.at, width);
  points.assign(n, 0);
  points64.assign(n, 0);
  if (!l.points.present()) return true;  // every point reads 0
  for (size_t i = 0; i < n; ++i) {
    const int64_t at = l.points.at + int64_t(i) * width;
    // Both lists read the same bytes: the 32-bit one wraps a negative number to its unsigned form,
    // the other keeps the result of Wide.
    points[i] = uint32_t(Signed(b, at, width));
    points64[i] = Wide(b, at, width);
  }
  return true;
}

bool World::OnPointChange(const Packet& packet, int64_t) {
  const PointLayout& l = Layout().point;
  const auto& b = packet.bytes;
  const uint32_t vid = ReadU32(b, l.changeVid.at);
  const uint8_t type = ReadU8(b, l.changeType.at);
  const int32_t value = Signed(b, l.changeValue.at, l.changeValue.width);
  const int32_t amount = l.changeAmount.present() ? Signed(b, l.changeAmount.at, l.changeAmount.width) : 0;
  // The event is queued for any entity, and a vid of 0 is replaced by the player's own so that
  // readers of the queue need no special case.
  PushCapped(pointEvents, PointEvent{vid == 0 ? mainVid : vid, type, amount, value}, kPointEventCap);

  if (vid == 0 || vid == mainVid) {
    // The type may lie past the end of the list that OnPoints built. Type 200 on a list of 10
    // grows it to 201 entries with zeros between; as the type is one byte, growth stops at 256.
    if (points.size() < size_t(type) + 1) points.resize(size_t(type) + 1, 0);
    if (points64.size() < size_t(type) + 1) points64.resize(size_t(type) + 1, 0);
    points[type] = uint32_t(value);
    points64[type] = Wide(b, l.changeValue.at, l.changeValue.width);
    // A positive HP value clears the dead mark of the player's entity, but not while ownDead is
    // set.
    if (type == l.pointHp && value > 0 && !ownDead) {
      if (Entity* own = FindMutable(mainVid)) own->dead = false;
    }
  }
  if (vid != 0 && type == l.pointLevel) {
    if (Entity* e = FindMutable(vid)) e->level = value;
  }
  return true;
}

bool World::OnSkillLevels(const Packet& packet, int64_t) {
  const PointLayout& l = Layout().point;
  const auto& b = packet.bytes;
  const size_t n = RecordCount(b.size(), l.skills.at, l.skillRecord);
  skillLevels.assign(n, SkillLevel{});
  if (!l.skills.present()) return true;
  for (size_t i = 0; i < n; ++i) {
    const int64_t record = l.skills.at + int64_t(i) * l.skillRecord;
    skillLevels[i].level = ReadU8(b, InRecord(record, l.skillLevel));
    skillLevels[i].masterType = ReadU8(b, InRecord(record, l.skillMasterType));
  }
  return true;
}

bool World::OnCooldownEnd(const Packet& packet, int64_t) {
  cooldownEnds.push_back(ReadU8(packet.bytes, Layout().point.cooldownSkill.at));
  return true;
}

bool World::OnSkillGroup(const Packet& packet, int64_t) {
  skillGroup = ReadU8(packet.bytes, Layout().point.skillGroup.at);
  return true;
}

bool World::OnChannel(const Packet& packet, int64_t) {
  // A packet of two bytes or fewer keeps the earlier flag.
  if (packet.bytes.size() > 2) antiExp = ReadU8(packet.bytes, Layout().point.antiExp.at) != 0 ? 1 : 0;
  return true;
}

bool World::OnAffectAdd(const Packet& packet, int64_t nowMs) {
  const PointLayout& l = Layout().point;
  const auto& b = packet.bytes;
  TimedAffect affect;
  affect.type = ReadU32(b, l.affectType.at);
  affect.applyOn = ReadU8(b, l.affectApplyOn.at);
  affect.value = ReadU32(b, l.affectValue.at);
  const int32_t seconds = ReadI32(b, l.affectDuration.at);
  // A duration of 30 received at 5000 gives 35000. Zero or a negative duration is stored as 0,
  // which is no deadline.
  affect.untilMs = seconds >= 1 ? nowMs + int64_t(seconds) * 1000 : 0;
  // The pair is the key: a repeat replaces its entry, while the same type with another applyOn
  // stands beside it. OnAffectRemove must be given both values to find it.
  timedAffects[{affect.type, affect.applyOn}] = affect;
  return true;
}

bool World::OnAffectRemove(const Packet& packet, int64_t) {
  const PointLayout& l = Layout().point;
  timedAffects.erase({ReadU32(packet.bytes, l.removeType.at), ReadU8(packet.bytes, l.removeApplyOn.at)});
  return true;
}

}  // namespace r6net
