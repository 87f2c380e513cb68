/*
 * Sends the packets that open and fill the crafting, bonus and switchbot windows, and describes
 * the client's requests from them. CubeOrder parses a text order and sends either named fields or
 * raw records packed by LittleEndian; crafting packets go through SendCraft, which adds their
 * subheader. CubeEvent reads client packets back through the profile's layout. Neither keeps
 * state, so the script decides the order in which windows are opened and filled.
 */
#include "tests/net/support/cube_play.h"

#include <algorithm>
#include <sstream>

#include "base/hex.h"
#include "tests/net/support/fight_play.h"
#include "tests/net/support/world_samples.h"

namespace r6test {
namespace {

constexpr int kCubeBagWindow = 1;

// Packs the lowest width bytes of value, low byte first: 1000 in 4 bytes is 232, 3, 0, 0. The
// unsigned cast makes negative numbers come out in two's complement. The width must not exceed 8,
// as a shift by 64 bits is undefined.
std::vector<uint8_t> LittleEndian(int64_t value, int width) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < width; ++i) bytes.push_back(uint8_t(uint64_t(value) >> (8 * i)));
  return bytes;
}

// Puts the subheader ahead of the caller's fields; without further fields the subheader is the
// only one named.
bool SendCraft(ServerLink& link, int sub, const Fields& more = {}) {
  Fields fields = {{"subheader", sub}};
  fields.insert(fields.end(), more.begin(), more.end());
  return link.Send("HEADER_GC_CUBE_RENEWAL", fields);
}

}  // namespace

bool CubeOrder(ServerLink& link, const std::string& order, std::string& event) {
  std::istringstream words(order);
  std::string word;
  words >> word;
  event.clear();
  if (word == "craft_open") {
    if (SendCraft(link, 0)) event = "craft sent 0";
    return true;
  }
  if (word == "craft_recipe") {
    int64_t result = 0, count = 0, multi = 0, material = 0, need = 0, cost = 0, chance = 0;
    std::string category;
    if (!(words >> result >> count >> multi >> material >> need >> cost >> chance >> category))
      return link.Fail("craft_recipe needs RESULT COUNT MULTI MATERIAL NEED COST CHANCE CATEGORY"), true;
    // One material takes eight bytes, its number and then the amount needed. The resize pads the
    // field to 40 bytes, leaving the other 32 zero.
    std::vector<uint8_t> materials = LittleEndian(material, 4);
    const std::vector<uint8_t> needed = LittleEndian(need, 4);
    materials.insert(materials.end(), needed.begin(), needed.end());
    materials.resize(40, 0);
    if (SendCraft(link, 2, {{"resultVnum", result}, {"resultCount", count}, {"flag", multi},
                            {"materials", materials}, {"cost", cost}, {"probability", chance},
                            {"category", category}}))
      event = "craft sent 2";
    return true;
  }
  if (word == "attr67_open") {
    if (link.Send("HEADER_GC_OPEN_67_ATTR")) event = "attr67 opened";
    return true;
  }
  if (word == "bonus_item") {
    int cell = 0;
    int64_t vnum = 0;
    if (!(words >> cell >> vnum)) return link.Fail("bonus_item needs CELL VNUM"), true;
    std::vector<uint8_t> attrs(size_t(std::max(link.profile.FieldWidth("TPacketGCItemSet", "aAttr"), 0)), 0);
    // Each bonus takes three bytes: the kind, then the value with its low byte first, whose high
    // byte stays zero. The bound tests the last byte of the triple, so 15 bytes hold exactly five
    // bonuses (last index 14) and a narrower field gets fewer.
    for (size_t k = 0; k < 5 && 3 * k + 2 < attrs.size(); ++k) {
      attrs[3 * k] = uint8_t(k + 1);
      attrs[3 * k + 1] = 10;
    }
    if (link.Send("HEADER_GC_ITEM_SET", {{"Cell", ItemPosBytes(link.profile, kCubeBagWindow, cell)},
                                         {"vnum", vnum},
                                         {"count", 1},
                                         {"aAttr", attrs}}))
      event = "bonus item" + Words({cell});
    return true;
  }
  if (word == "switchbot_item") {
    int slot = 0;
    int64_t vnum = 0;
    if (!(words >> slot >> vnum)) return link.Fail("switchbot_item needs SLOT VNUM"), true;
    // Unlike the bag window above, this window's number is looked up in the profile.
    const int window = link.profile.Const("SWITCHBOT");
    if (link.Send("HEADER_GC_ITEM_SET", {{"Cell", ItemPosBytes(link.profile, window, slot)},
                                         {"vnum", vnum},
                                         {"count", 1}}))
      event = "switchbot item" + Words({slot});
    return true;
  }
  if (word == "switchbot_attributes") {
    std::vector<uint8_t> records;
    int64_t set = 0, kind = 0, value = 0, n = 0;
    // Stops at the first incomplete triple, which is left out without an error. With no triples at
    // all the packet goes out with an empty tail and the event counts 0.
    while (words >> set >> kind >> value) {
      records.push_back(uint8_t(set));
      // A record is nine bytes: one for the set, then four for the kind and four for the value.
      for (const int64_t v : {kind, value}) {
        const std::vector<uint8_t> bytes = LittleEndian(v, 4);
        records.insert(records.end(), bytes.begin(), bytes.end());
      }
      ++n;
    }
    const int sub = link.profile.Const("SUBHEADER_GC_SWITCHBOT_SEND_ATTRIBUTE_INFORMATION");
    // The records follow the packet's own fields as a tail, so their number is not sent as a field
    // here.
    if (link.Send("HEADER_GC_SWITCHBOT", {{"subheader", sub}}, records))
      event = "switchbot attributes" + Words({n});
    return true;
  }
  return false;
}

std::string CubeEvent(ServerLink& link, const std::string& name, const std::vector<uint8_t>& packet) {
  const GeneratedProfile& p = link.profile;
  if (name == "HEADER_CG_CUBE_RENEWAL") {
    return "craft" + Words({ReadField(p, packet, "TPacketCGCubeRenewal", "subheader"),
                            ReadField(p, packet, "TPacketCGCubeRenewal", "index"),
                            ReadField(p, packet, "TPacketCGCubeRenewal", "count")});
  }
  if (name == "HEADER_CG_67_ATTR") {
    // The values follow the event line's order; a field that can't be read shows as -1.
    return "attr67" + Words({ReadField(p, packet, "TPacketCG67Attr", "bMaterialCount"),
                             ReadField(p, packet, "TPacketCG67Attr", "bSupportCount"),
                             ReadField(p, packet, "TPacketCG67Attr", "sSupportPos"),
                             ReadField(p, packet, "TPacketCG67Attr", "sItemPos")});
  }
  // Matched by name alone; the packet's bytes are not looked at.
  if (name == "HEADER_CG_CLOSE_67_ATTR") return "attr67 close";
  if (name == "HEADER_CG_SWITCHBOT") {
    // The fixed part's size, where the tail starts. A packet no longer than this has no tail, and
    // its event line then ends in a space.
    const size_t head = size_t(std::max(p.Size("TPacketCGSwitchbot"), 0));
    const std::string rest =
        packet.size() > head ? r6m::HexText(packet.data() + head, packet.size() - head) : "";
    return "switchbot" + Words({ReadField(p, packet, "TPacketCGSwitchbot", "subheader"),
                                ReadField(p, packet, "TPacketCGSwitchbot", "slot")}) +
           " " + rest;
  }
  return {};
}

}  // namespace r6test
