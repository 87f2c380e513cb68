/*
 * Turns one text order into a packet for the connected client, and turns client packets back into
 * event lines. BlowOrder picks a branch by the order's first word, parses the remaining words, and
 * passes named fields to the link, which lays them out by the profile. The event line is filled in
 * only after the send succeeds, so an empty event on a recognised order means failure. BlowEvent
 * works the other way, reading values at offsets looked up in the profile. Nothing is kept here
 * between calls.
 */
#include "tests/net/support/blow_play.h"

#include <algorithm>
#include <sstream>

#include "tests/net/support/fight_play.h"
#include "tests/net/support/world_samples.h"

namespace r6test {
namespace {

// Goes out as bType through Appear. fight_play.cpp keeps its own copy of this constant, so a
// change has to be made in both.
constexpr int kPlayerType = 6;

}  // namespace

bool BlowOrder(ServerLink& link, const std::string& order, std::string& event) {
  std::istringstream words(order);
  std::string word;
  words >> word;
  event.clear();
  if (word == "player") {
    int64_t vid = 0;
    int race = 0, x = 0, y = 0;
    // The comma operator drops Fail's result and returns true: a malformed order is still a
    // recognised one, reported through the link with event left empty. The other branches do the
    // same.
    if (!(words >> vid >> race >> x >> y)) return link.Fail("player needs VID RACE X Y"), true;
    // Appear takes 32 bits, while the event line prints the number as it was parsed.
    if (Appear(link, uint32_t(vid), kPlayerType, race, x, y)) event = "player" + Words({vid});
    return true;
  }
  if (word == "swing") {
    int64_t vid = 0;
    int x = 0, y = 0, rotation = 0;
    if (!(words >> vid >> x >> y >> rotation)) return link.Fail("swing needs VID X Y ROT"), true;
    // The wire carries the facing in steps of 5 degrees, 0 to 71. Adding 360 before the second
    // remainder brings negative angles into range: -90 becomes 270 and then 54, and 725 becomes 5
    // and then 1. A remainder below 5 degrees is lost.
    const int rot = ((rotation % 360) + 360) % 360 / 5;
    if (link.Send("HEADER_GC_CHARACTER_MOVE", {{"bFunc", link.profile.Const("FUNC_ATTACK")},
                                               {"bArg", 0},
                                               {"bRot", rot},
                                               {"dwVID", vid},
                                               {"lX", x},
                                               {"lY", y},
                                               {"dwTime", 0},
                                               {"dwDuration", 0}}))
      event = "swing" + Words({vid});
    return true;
  }
  if (word == "damage") {
    int64_t vid = 0, amount = 0;
    int flag = 0;
    if (!(words >> vid >> flag >> amount)) return link.Fail("damage needs VID FLAG AMOUNT"), true;
    if (link.Send("HEADER_GC_DAMAGE_INFO", {{"dwVID", vid}, {"flag", flag}, {"damage", amount}}))
      event = "damage" + Words({vid, amount});
    return true;
  }
  if (word == "affect_add") {
    int64_t type = 0, value = 0, seconds = 0;
    int apply = 0;
    if (!(words >> type >> apply >> value >> seconds))
      return link.Fail("affect_add needs TYPE APPLY VALUE SECONDS"), true;
    const GeneratedProfile& p = link.profile;
    // The values belong to a structure nested in the packet, so the packet is built without fields
    // first and the element is then written in place at the offset of elem.
    auto bytes = p.Build("HEADER_GC_AFFECT_ADD", {});
    p.Put(bytes, size_t(p.Offset("TPacketGCAffectAdd", "elem")), "TPacketAffectElement",
          {{"dwType", type},
           {"bPointIdxApplyOn", apply},
           {"lApplyValue", value},
           {"dwFlag", 0},
           {"lDuration", seconds},
           {"lSPCost", 0}});
    if (link.SendPacket(bytes)) event = "affect added" + Words({type});
    return true;
  }
  if (word == "affect_remove") {
    int64_t type = 0;
    int apply = 0;
    if (!(words >> type >> apply)) return link.Fail("affect_remove needs TYPE APPLY"), true;
    if (link.Send("HEADER_GC_AFFECT_REMOVE", {{"dwType", type}, {"bApplyOn", apply}}))
      event = "affect removed" + Words({type});
    return true;
  }
  if (word == "item_set") {
    int window = 0, cell = 0, vnum = 0, count = 0;
    if (!(words >> window >> cell >> vnum >> count))
      return link.Fail("item_set needs WINDOW CELL VNUM COUNT"), true;
    if (link.Send("HEADER_GC_ITEM_SET", {{"Cell", ItemPosBytes(link.profile, window, cell)},
                                         {"vnum", vnum},
                                         {"count", count}}))
      event = "item set" + Words({window, cell});
    return true;
  }
  // An item with its sockets and its first attributes (kind, value pairs):
  // the pets' items carry their state there.
  if (word == "item_full") {
    int window = 0, cell = 0, vnum = 0, count = 0;
    if (!(words >> window >> cell >> vnum >> count))
      return link.Fail("item_full needs WINDOW CELL VNUM COUNT SOCKETS... [KIND VALUE]..."), true;
    const GeneratedProfile& p = link.profile;
    // The profile decides how many sockets the order must list: a width of 12 bytes asks for three
    // values. A negative width is raised to 0, and then the order takes no socket values.
    std::vector<uint8_t> sockets(size_t(std::max(p.FieldWidth("TPacketGCItemSet", "alSockets"), 0)), 0);
    for (size_t at = 0; at + 4 <= sockets.size(); at += 4) {
      int64_t value = 0;
      if (!(words >> value)) return link.Fail("item_full needs every socket"), true;
      // Low byte first, four bytes a socket: 258 is stored as 2, 1, 0, 0.
      for (size_t b = 0; b < 4; ++b) sockets[at + b] = uint8_t(uint64_t(value) >> (8 * b));
    }
    std::vector<uint8_t> attrs(size_t(std::max(p.FieldWidth("TPacketGCItemSet", "aAttr"), 0)), 0);
    int kind = 0, value = 0;
    // Attributes are optional, so the first missing or unreadable pair ends the loop without an
    // error and the remaining bytes stay zero. The room is tested before reading, so pairs beyond
    // the last slot are left unread.
    for (size_t at = 0; at + 3 <= attrs.size() && (words >> kind >> value); at += 3) {
      attrs[at] = uint8_t(kind);
      // Three bytes an attribute: the kind, then the value with its low byte first. A value of 300
      // is stored as 44 and 1.
      attrs[at + 1] = uint8_t(value & 0xFF);
      attrs[at + 2] = uint8_t((value >> 8) & 0xFF);
    }
    if (link.Send("HEADER_GC_ITEM_SET", {{"Cell", ItemPosBytes(p, window, cell)},
                                         {"vnum", vnum},
                                         {"count", count},
                                         {"alSockets", sockets},
                                         {"aAttr", attrs}}))
      event = "item set" + Words({window, cell});
    return true;
  }
  if (word == "wield") {
    int64_t vid = 0;
    int weapon = 0;
    if (!(words >> vid >> weapon)) return link.Fail("wield needs VID WEAPON"), true;
    const GeneratedProfile& p = link.profile;
    // An index into awPart, counted in parts of two bytes and not in bytes.
    const int at = p.Const("CHR_EQUIPPART_WEAPON");
    const int width = p.FieldWidth("TPacketGCCharacterUpdate", "awPart");
    std::vector<uint8_t> parts(size_t(std::max(width, 0)), 0);
    // The sign is tested before the cast, which would turn a negative index into a huge one. The
    // sum is the end of the part: index 1 needs at least 4 bytes.
    if (at < 0 || size_t(2 * at + 2) > parts.size()) return link.Fail("no weapon part"), true;
    // Low byte first, so weapon 300 becomes 44 and 1; bits above the sixteenth are dropped. The
    // other parts go out as zero, not as what the character wore before.
    parts[size_t(2 * at)] = uint8_t(weapon);
    parts[size_t(2 * at + 1)] = uint8_t(weapon >> 8);
    Fields fields = {{"dwVID", vid}, {"awPart", parts}, {"bMovingSpeed", 100}};
    // Profiles without an attack speed leave it out.
    if (p.Offset("TPacketGCCharacterUpdate", "bAttackSpeed") >= 0)
      fields.push_back({"bAttackSpeed", 100});
    if (link.Send("HEADER_GC_CHARACTER_UPDATE", fields))
      event = "wielded" + Words({vid, weapon});
    return true;
  }
  if (word == "dead") {
    int64_t vid = 0;
    int here = 0, town = 0;  // the restart waits, seconds; optional
    if (!(words >> vid)) return link.Fail("dead needs VID [HERE TOWN]"), true;
    // Left unchecked because both waits may be absent; a wait that can't be read stays 0. "dead 7"
    // sends 0 and 0, "dead 7 10" sends 10 and 0.
    words >> here >> town;
    if (link.Send("HEADER_GC_DEAD",
                  {{"dwVID", vid}, {"bRestartDelay1", here}, {"bRestartDelay2", town}}))
      event = "dead" + Words({vid});
    return true;
  }
  if (word == "fishing_event") {
    int sub = 0, dir = 0;
    int64_t info = 0;
    if (!(words >> sub >> info >> dir)) return link.Fail("fishing_event needs SUB INFO DIR"), true;
    if (link.Send("HEADER_GC_FISHING", {{"subheader", sub}, {"info", info}, {"dir", dir}}))
      event = "fishing sent" + Words({sub});
    return true;
  }
  // Reached only for an unknown word, with event already cleared and nothing read by the link.
  return false;
}

std::string BlowEvent(const GeneratedProfile& p, const std::string& name,
                      const std::vector<uint8_t>& packet) {
  if (name == "HEADER_CG_ITEM_USE") {
    const int at = p.Offset("TPacketCGItemUse", "Cell");
    const int window = p.Offset("TItemPos", "window_type"), cell = p.Offset("TItemPos", "cell");
    // A structure the profile lacks or a short packet gives an empty line. The three bytes checked
    // are one for the window and two for the cell, which relies on both lying within the first
    // three bytes of the position.
    if (at < 0 || window < 0 || cell < 0 || size_t(at + 3) > packet.size()) return {};
    const size_t c = size_t(at + cell);
    // The shift binds tighter than the bitwise or, so the second byte is the high one: bytes 5 and
    // 1 give cell 261.
    return "use_item" + Words({packet[size_t(at + window)], packet[c] | packet[c + 1] << 8});
  }
  // ReadField gives -1 for a field it can't read, so a short packet is reported as "fishing -1"
  // and not as an empty line.
  if (name == "HEADER_CG_FISHING")
    return "fishing" + Words({ReadField(p, packet, "TPacketCGFishing", "dir")});
  return {};
}

}  // namespace r6test
