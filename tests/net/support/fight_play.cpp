/*
 * Plays a simple fight for the client: it places characters, walks monsters, sets skills and quick
 * slots, and reports the client's moves, attacks and targets. A walk has two halves: FightOrder
 * sends the movement and stores an arrival in FightState, and DueArrivals, which has to be called
 * repeatedly, sends the attack once the time has come. ReadField, Appear and Words are shared with
 * the other order files, so their results on missing fields and their spacing matter beyond this
 * one.
 */
#include "tests/net/support/fight_play.h"

#include <algorithm>
#include <sstream>

namespace r6test {
namespace {

constexpr int kMonsterType = 0, kPlayerType = 6;
// Values of bFunc in the client's move packet. The first three are compared whole, while
// kMoveSkill is a bit set on top of a skill's own number.
constexpr int kMoveStop = 0, kMoveWalk = 1, kMoveCombo = 3, kMoveSkill = 0x80;

// Positions are signed on the wire.
int64_t Position(const GeneratedProfile& p, const std::vector<uint8_t>& packet, const char* field) {
  // ReadField gives a four-byte field as an unsigned number, so the casts restore the sign:
  // 4294967196 becomes -100. Its -1 for a missing field passes through unchanged and looks like a
  // real position of -1.
  return int64_t(int32_t(uint32_t(ReadField(p, packet, "TPacketCGMove", field))));
}

// Sends one movement order; function is the name of a profile constant, not its value.
bool Order(ServerLink& link, const char* function, uint32_t vid, int x, int y, int rotation,
           uint32_t durationMs) {
  // Wraps the angle into 0 to 359 and counts it in steps of 5 degrees: -45 becomes 315 and then
  // 63.
  const int rot = ((rotation % 360) + 360) % 360 / 5;
  return link.Send("HEADER_GC_CHARACTER_MOVE", {{"bFunc", link.profile.Const(function)},
                                                {"bArg", 0},
                                                {"bRot", rot},
                                                {"dwVID", int64_t(vid)},
                                                {"lX", x},
                                                {"lY", y},
                                                {"dwTime", 0},
                                                {"dwDuration", int64_t(durationMs)}});
}

// Every skill unlearnt but `vnum`, at `level`.
bool SkillLevels(ServerLink& link, int vnum, int level) {
  const GeneratedProfile& p = link.profile;
  const int width = p.FieldWidth("TPacketGCSkillLevelNew", "skills");
  const int count = p.Const("SKILL_MAX_NUM");
  // Must come before the division below, which would otherwise divide by zero when the profile has
  // no skill count.
  if (count <= 0 || vnum < 0 || vnum >= count)
    return link.Fail("no skill slot " + std::to_string(vnum));
  std::vector<uint8_t> skills(size_t(std::max(width, 0)), 0);
  // Record size times skill number, plus the level's place in the record. The division comes
  // first: 600 bytes for 100 skills gives 6, so skill 3 starts at byte 18.
  const size_t at = size_t(width / count * vnum + p.Offset("TPlayerSkill", "bLevel"));
  // Also catches a packet without a skill field, whose table is empty.
  if (at >= skills.size()) return link.Fail("skill record outside the packet");
  skills[at] = uint8_t(level);
  return link.Send("HEADER_GC_SKILL_LEVEL_NEW", {{"skills", skills}});
}

bool QuickSlot(ServerLink& link, int position, int type, int index) {
  const GeneratedProfile& p = link.profile;
  std::vector<uint8_t> slot(size_t(std::max(p.FieldWidth("TPacketGCQuickSlotAdd", "slot"), 0)), 0);
  const int typeAt = p.Offset("TQuickSlot", "Type"), indexAt = p.Offset("TQuickSlot", "Position");
  // Type and index are one byte each, so checking the larger offset covers both writes.
  if (typeAt < 0 || indexAt < 0 || size_t(std::max(typeAt, indexAt)) >= slot.size())
    return link.Fail("quick slot layout");
  slot[size_t(typeAt)] = uint8_t(type);
  slot[size_t(indexAt)] = uint8_t(index);
  return link.Send("HEADER_GC_QUICKSLOT_ADD", {{"pos", position}, {"slot", slot}});
}

}  // namespace

// Reads an unsigned little-endian field of up to 8 bytes. It returns -1 when the profile lacks the
// field, the width is unusable or the packet is too short; callers print that value as it is.
int64_t ReadField(const GeneratedProfile& p, const std::vector<uint8_t>& packet,
                  const char* structure, const char* field) {
  const int offset = p.Offset(structure, field), width = p.FieldWidth(structure, field);
  if (offset < 0 || width <= 0 || width > 8 || size_t(offset + width) > packet.size()) return -1;
  uint64_t value = 0;
  // Runs from the highest byte down, so bytes 44 and 1 build up as 1 and then 256 + 44 = 300.
  for (int i = width - 1; i >= 0; --i) value = value << 8 | packet[size_t(offset + i)];
  return int64_t(value);
}

bool Appear(ServerLink& link, uint32_t vid, int type, int race, int x, int y) {
  return link.Send("HEADER_GC_CHARACTER_ADD", {{"dwVID", int64_t(vid)},
                                               {"x", x},
                                               {"y", y},
                                               {"z", 0},
                                               {"bType", type},
                                               {"wRaceNum", race},
                                               {"bMovingSpeed", 100}});
}

// Puts a space before each number, so a caller can append the result straight to a word: 3 and -5
// give " 3 -5".
std::string Words(std::initializer_list<int64_t> values) {
  std::string text;
  for (int64_t v : values) text += " " + std::to_string(v);
  return text;
}

// Here vid is the main character and only "stand" uses it; monsters bring their own number in the
// order. As in the other order files, true means the word was recognised, not that the order
// succeeded.
bool FightOrder(ServerLink& link, uint32_t vid, const std::string& order, FightState& state,
                std::string& event) {
  std::istringstream words(order);
  std::string word;
  words >> word;
  event.clear();
  if (word == "stand") {
    int x = 0, y = 0;
    if (!(words >> x >> y)) {
      link.Fail("stand needs X Y");
      return true;
    }
    if (Appear(link, vid, kPlayerType, 0, x, y)) event = "stood" + Words({x, y});
    return true;
  }
  if (word == "monster") {
    int64_t monster = 0;
    int race = 0, x = 0, y = 0;
    if (!(words >> monster >> race >> x >> y)) {
      link.Fail("monster needs VID RACE X Y");
      return true;
    }
    if (Appear(link, uint32_t(monster), kMonsterType, race, x, y))
      event = "monster" + Words({monster});
    return true;
  }
  if (word == "walk") {
    Arrival a;
    int64_t monster = 0, ms = 0;
    // A negative time is refused because it would wrap to a huge duration when cast to 32 unsigned
    // bits below.
    if (!(words >> monster >> a.x >> a.y >> ms >> a.rotation) || ms < 0) {
      link.Fail("walk needs VID X Y MS ROT");
      return true;
    }
    a.vid = uint32_t(monster);
    // Uses the steady clock, so a change of the system time doesn't shift the arrival. DueArrivals
    // must compare against the same clock.
    a.at = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The order's own facing is the way it walks; the client turns it as it goes.
    if (!Order(link, "FUNC_MOVE", a.vid, a.x, a.y, 0, uint32_t(ms))) return true;
    // Stored only after the walk was sent, so a failed walk is never followed by an attack.
    state.arrivals.push_back(a);
    event = "walking" + Words({monster, a.x, a.y});
    return true;
  }
  if (word == "skill") {
    int skill = 0, level = 0;
    if (!(words >> skill >> level)) {
      link.Fail("skill needs VNUM LEVEL");
      return true;
    }
    if (SkillLevels(link, skill, level)) event = "skill set" + Words({skill, level});
    return true;
  }
  if (word == "quickslot") {
    int position = 0, type = 0, index = 0;
    if (!(words >> position >> type >> index)) {
      link.Fail("quickslot needs POS TYPE INDEX");
      return true;
    }
    if (QuickSlot(link, position, type, index)) event = "quickslot set" + Words({position});
    return true;
  }
  return false;
}

// Sends the attack for each walk whose time is up and returns the event lines. Events come in the
// order the walks were given, not by their due times.
std::vector<std::string> DueArrivals(ServerLink& link, FightState& state) {
  std::vector<std::string> events;
  // Read once, so the whole pass judges the walks against the same moment.
  const auto now = std::chrono::steady_clock::now();
  auto& list = state.arrivals;
  for (auto it = list.begin(); it != list.end();) {
    if (it->at > now) {
      ++it;
      continue;
    }
    if (Order(link, "FUNC_ATTACK", it->vid, it->x, it->y, it->rotation, 0))
      events.push_back("swung" + Words({it->vid, it->x, it->y}));
    // Removed even when the send failed, so an attack is tried once only. erase returns the next
    // element, which is why the iterator isn't advanced here.
    it = list.erase(it);
  }
  return events;
}

std::string PlayEvent(const GeneratedProfile& p, const std::string& name,
                      const std::vector<uint8_t>& packet) {
  if (name == "HEADER_CG_MOVE") {
    const int64_t f = ReadField(p, packet, "TPacketCGMove", "bFunc");
    const int64_t arg = ReadField(p, packet, "TPacketCGMove", "bArg");
    // Turns the steps of 5 degrees back into degrees: 54 becomes 270.
    const int64_t rot = ReadField(p, packet, "TPacketCGMove", "bRot") * 5;
    const int64_t x = Position(p, packet, "lX"), y = Position(p, packet, "lY");
    if (f == kMoveStop) return "stop" + Words({x, y, rot});
    if (f == kMoveWalk) return "move" + Words({x, y, rot});
    if (f == kMoveCombo) return "combo" + Words({arg});
    // The sign test comes first because a missing field reads as -1, which has all bits set and
    // would pass as a skill. For 133 the mask leaves skill 5.
    if (f >= 0 && (f & kMoveSkill)) return "skill_move" + Words({f & ~kMoveSkill, arg});
    // Other functions are reported by number, so an unknown move, or -1 for an unreadable one,
    // still shows up in the events.
    return "move_func" + Words({f, arg});
  }
  if (name == "HEADER_CG_ATTACK") {
    return "attack" + Words({ReadField(p, packet, "TPacketCGAttack", "bType"),
                             ReadField(p, packet, "TPacketCGAttack", "dwVID")});
  }
  if (name == "HEADER_CG_USE_SKILL") {
    return "use_skill" + Words({ReadField(p, packet, "TPacketCGUseSkill", "dwVnum"),
                                ReadField(p, packet, "TPacketCGUseSkill", "dwVID")});
  }
  if (name == "HEADER_CG_TARGET")
    return "target" + Words({ReadField(p, packet, "TPacketCGTarget", "dwVID")});
  return {};
}

}  // namespace r6test
