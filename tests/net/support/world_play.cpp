/*
 * Turns text orders into game server packets and client packets into one-line event texts.
 * WorldOrder takes the first word off a string stream, and the matching branch, or ShopOrder for
 * shops, reads its arguments from the same stream and sends through the link. The event line is
 * written last, once the branch's sends have succeeded, so an empty event on a known order means
 * it was not carried out. WorldEvent works the other way, from a packet's name and bytes to text.
 * Neither keeps state between calls; fields are mostly placed by name through the generated
 * profile.
 */
#include "tests/net/support/world_play.h"

#include <algorithm>
#include <sstream>

#include "tests/net/support/fight_play.h"
#include "tests/net/support/world_samples.h"

namespace r6test {
namespace {

constexpr int kNpcType = 1;
// The number sent ahead of the goods in an NPC shop's packet.
constexpr uint32_t kShopKeeper = 7001;

// Lowest byte first, whatever the host's own byte order: 7001 is 0x1B59 and becomes 59 1B 00 00.
std::vector<uint8_t> Le32(uint32_t value) {
  return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

// "shop npc": a keeper's shop of three goods; "shop offline OWNER": another
// player's offline shop (OWNER its entity's vid) of two goods with a title;
// "shop end": both kinds of shop end, as a server answers a leave.
bool ShopOrder(ServerLink& link, std::istringstream& words, std::string& event) {
  const GeneratedProfile& gen = link.profile;
  std::string kind;
  words >> kind;
  if (kind == "npc") {
    // The keeper's number must lead the tail, with the goods following it in one unbroken run.
    std::vector<uint8_t> tail = Le32(kShopKeeper);
    for (uint32_t i = 0; i < 3; ++i) {
      // Items 11, 12 and 13 at prices 100, 200 and 300.
      const std::vector<uint8_t> goods = ShopGoods(gen, 11 + i, 100 * (i + 1));
      tail.insert(tail.end(), goods.begin(), goods.end());
    }
    // A failed send leaves the event empty, yet the order still counts as recognised, so the
    // result is true either way.
    if (link.Send("HEADER_GC_SHOP", {{"subheader", 0}}, tail)) event = "shop npc";
    return true;
  }
  if (kind == "offline") {
    int64_t owner = 0;
    // The comma drops Fail's own result and returns true: the word was known, its argument was not
    // readable.
    if (!(words >> owner)) return link.Fail("shop offline needs OWNER"), true;
    const int size = gen.Size("TOfflineShopItemData");
    std::vector<uint8_t> items;
    for (uint32_t i = 0; i < 2; ++i) {
      // Ids 0 and 1 carry items 21 and 22.
      const std::vector<uint8_t> goods = OfflineGoods(gen, i, 21 + i);
      items.insert(items.end(), goods.begin(), goods.end());
    }
    // The items field is filled up to 80 records, so the two goods are followed by 78 zeroed ones.
    // The max matters because a negative size cast to size_t would ask for an enormous vector.
    items.resize(size_t(80 * std::max(size, 0)), 0);
    // The start structure is built as a record of its own and travels as the tail behind
    // sub-header 0.
    const std::vector<uint8_t> start = gen.Record(
        "TPacketGCOfflineShopStart",
        {{"owner_vid", owner}, {"items", items}, {"IsOwner", 0}, {"flag", 0},
         {"type", 30002}, {"m_dwDisplayedCount", 9}, {"m_dwRealWatcherCount", 4},
         {"title", "2Ofertas"}});
    if (link.Send("HEADER_GC_OFFLINE_SHOP", {{"subheader", 0}}, start)) event = "shop offline";
    return true;
  }
  if (kind == "end") {
    // The second packet is sent only if the first went out, and the event needs both.
    if (link.Send("HEADER_GC_SHOP", {{"subheader", 1}}) &&
        link.Send("HEADER_GC_OFFLINE_SHOP", {{"subheader", 1}})) {
      event = "shop ended";
    }
    return true;
  }
  return link.Fail("shop needs npc, offline OWNER or end"), true;
}

}  // namespace

bool WorldOrder(ServerLink& link, uint32_t vid, const std::string& order, std::string& event) {
  std::istringstream words(order);
  std::string word;
  words >> word;
  // Cleared before any branch runs, so that a failed order cannot leave the caller with the line
  // of an earlier one.
  event.clear();
  // The stream already stands behind "shop", so ShopOrder reads the kind of shop next.
  if (word == "shop") return ShopOrder(link, words, event);
  if (word == "storage") {
    int kind = 0, cell = 0, vnum = 0, count = 0;
    // The chain fails on a missing word as well as on one that is not a number.
    if (!(words >> kind >> cell >> vnum >> count))
      return link.Fail("storage needs KIND CELL VNUM COUNT"), true;
    // The window is the order's kind plus 6: "storage 1 5 19 3" puts three of item 19 in window 7,
    // cell 5. The event reports the kind as it was given, not the window.
    if (link.Send("HEADER_GC_ITEM_SET", {{"Cell", ItemPosBytes(link.profile, kind + 6, cell)},
                                         {"vnum", vnum},
                                         {"count", count}}))
      event = "storage set" + Words({kind, cell});
    return true;
  }
  if (word == "npc") {
    // This vid hides the parameter of the same name: it is the NPC's, not the character's.
    int64_t vid = 0;
    int race = 0, x = 0, y = 0;
    if (!(words >> vid >> race >> x >> y)) return link.Fail("npc needs VID RACE X Y"), true;
    if (Appear(link, uint32_t(vid), kNpcType, race, x, y)) event = "npc " + std::to_string(vid);
    return true;
  }
  if (word == "item") {
    int64_t vid = 0, vnum = 0;
    int count = 0, x = 0, y = 0;
    std::string owner;
    // The owner word is required too; an item without an owner needs the "-" written out.
    if (!(words >> vid >> vnum >> count >> x >> y >> owner))
      return link.Fail("item needs VID VNUM COUNT X Y OWNER"), true;
    // The item goes out before its ownership, which refers to it by vid.
    if (!link.Send("HEADER_GC_ITEM_GROUND_ADD", {{"lX", x},
                                                 {"lY", y},
                                                 {"lZ", 0},
                                                 {"dwVID", vid},
                                                 {"dwVnum", vnum},
                                                 {"itemCount", count}}))
      return true;
    // If this second packet fails, the item has already been sent but the event stays empty.
    if (owner != "-" &&
        !link.Send("HEADER_GC_ITEM_OWNERSHIP",
                   {{"dwVID", vid}, {"szName", owner}}))
      return true;
    event = "item " + std::to_string(vid);
    return true;
  }
  if (word == "item_gone") {
    int64_t vid = 0;
    if (!(words >> vid)) return link.Fail("item_gone needs VID"), true;
    if (link.Send("HEADER_GC_ITEM_GROUND_DEL", {{"vid", vid}}))
      event = "gone " + std::to_string(vid);
    return true;
  }
  if (word == "npc_position") {
    // One packet lists every position: the client replaces its list with each.
    std::vector<uint8_t> tail;
    int count = 0, kind = 0, x = 0, y = 0;
    std::string name;
    // Reads whole groups of four until one is incomplete; the complete groups before it are still
    // sent. A name is a single word, since the stream splits at white space.
    while (words >> kind >> name >> x >> y) {
      // OnlyPresent drops the fields this profile's record lacks, so one order serves differing
      // layouts.
      AppendBytes(tail, link.profile.Record(
                            "TNPCPosition", OnlyPresent(link.profile, "TNPCPosition",
                                                        {{"bType", kind}, {"name", name},
                                                         {"x", x}, {"y", y}})));
      ++count;
    }
    // No group at all is an error, rather than a packet with an empty list.
    if (count == 0) return link.Fail("npc_position needs KIND NAME X Y, repeated"), true;
    if (link.Send("HEADER_GC_NPC_POSITION", {{"count", count}}, tail))
      event = "npc_position " + std::to_string(count);
    return true;
  }
  if (word == "quest_target" || word == "quest_place") {
    int64_t id = 0, vid = 0;
    int x = 0, y = 0;
    std::string name;
    const bool place = word == "quest_place";
    // A place reads two coordinates, a character one vid. The explicit bool is needed because a
    // stream does not convert by itself in a conditional expression's result. What is not read
    // stays 0, so a place target is created with dwVID 0.
    if (!(words >> id >> name) || !(place ? bool(words >> x >> y) : bool(words >> vid)))
      return link.Fail(word + " needs ID NAME " + (place ? "X Y" : "VID")), true;
    if (!link.Send("HEADER_GC_TARGET_CREATE_NEW",
                   {{"lID", id},
                    {"szTargetName", name},
                    {"dwVID", vid},
                    {"byType", place ? 1 : 0}}))
      return true;
    // The create packet has no coordinates here, so a place gets them from an update under the
    // same id, which must come second.
    if (place && !link.Send("HEADER_GC_TARGET_UPDATE", {{"lID", id}, {"lX", x}, {"lY", y}}))
      return true;
    event = "quest_target " + std::to_string(id);
    return true;
  }
  if (word == "own_name") {
    std::string name;
    if (!(words >> name)) return link.Fail("own_name needs NAME"), true;
    // Here the vid is the parameter, the character the order is carried out for.
    if (link.Send("HEADER_GC_CHAR_ADDITIONAL_INFO",
                  {{"dwVID", int64_t(vid)}, {"name", name}, {"bEmpire", 1}, {"dwLevel", 1}}))
      event = "named " + name;
    return true;
  }
  if (word == "name") {
    int64_t other = 0;
    std::string name;
    if (!(words >> other >> name)) return link.Fail("name needs VID NAME"), true;
    // The same packet as for own_name, but with the vid taken from the order.
    if (link.Send("HEADER_GC_CHAR_ADDITIONAL_INFO",
                  {{"dwVID", other}, {"name", name}, {"bEmpire", 1}, {"dwLevel", 1}}))
      event = "named " + std::to_string(other) + " " + name;
    return true;
  }
  if (word == "target_hp") {
    int64_t target = 0;
    int percent = 0;
    if (!(words >> target >> percent)) return link.Fail("target_hp needs VID PERCENT"), true;
    if (link.Send("HEADER_GC_TARGET", {{"dwVID", target}, {"bHPPercent", percent}}))
      event = "target_hp " + std::to_string(target);
    return true;
  }
  if (word == "target_drop") {
    // The record is four little-endian numbers: vid, race, item, count.
    uint32_t fields[4] = {};
    // By reference, so the numbers land in the array; one missing number rejects the whole order
    // before anything is sent.
    for (uint32_t& f : fields) {
      if (!(words >> f)) return link.Fail("target_drop needs VID RACE ITEM COUNT"), true;
    }
    std::vector<uint8_t> drop;
    for (uint32_t f : fields) {
      // Shifts of 0, 8, 16 and 24 give four bytes a number and 16 in all; race 101 becomes 65 00
      // 00 00.
      for (int shift = 0; shift < 32; shift += 8) drop.push_back(uint8_t(f >> shift));
    }
    if (link.Send("HEADER_GC_TARGET_INFO", {{"drops", drop}}))
      event = "target_drop " + std::to_string(fields[2]);
    return true;
  }
  if (word == "quest_delete") {
    int64_t id = 0;
    if (!(words >> id)) return link.Fail("quest_delete needs ID"), true;
    if (link.Send("HEADER_GC_TARGET_DELETE", {{"lID", id}}))
      event = "quest_deleted " + std::to_string(id);
    return true;
  }
  // The first word matched nothing and nothing was sent, which lets a caller try other orders.
  return false;
}

std::string WorldEvent(const GeneratedProfile& p, const std::string& name,
                       const std::vector<uint8_t>& packet) {
  // An NPC shop's packet: its sub-header, then what follows the structure (a
  // purchase's count and cell, a sale's position and count).
  if (name == "HEADER_CG_SHOP") {
    // Index 0 is the header byte, so the sub-header is looked for at 1 or later even when the
    // profile gives a smaller offset.
    const size_t at = size_t(std::max(p.Offset("TPacketCGShop", "subheader"), 1));
    // At least header and sub-header are skipped, so neither is printed again among the bytes that
    // follow.
    const size_t size = size_t(std::max(p.Size("TPacketCGShop"), 2));
    std::string text = "shop " + (at < packet.size() ? std::to_string(packet[at]) : "?");
    // With a structure of two bytes, a packet of header, 1, 1, 5 gives "shop 1 1 5".
    for (size_t i = size; i < packet.size(); ++i) text += " " + std::to_string(packet[i]);
    return text;
  }
  // The other shop packets by their sub-header and the bytes after it.
  // An offline purchase is the shop search's report (shop_search_play).
  const bool offlineBuy = name == "HEADER_CG_OFFLINE_SHOP" &&
                          ReadField(p, packet, "TPacketCGShop", "subheader") == 1;
  // An offline purchase is passed over here and matches no later branch, so it ends as an empty
  // line and is left to ShopSearchEvent.
  if ((name == "HEADER_CG_OFFLINE_SHOP" || name == "HEADER_CG_MY_OFFLINE_SHOP") && !offlineBuy) {
    std::string text = name == "HEADER_CG_OFFLINE_SHOP" ? "offline_shop" : "build_shop";
    // Starts behind the header byte and prints at most eleven bytes, indexes 1 to 11, which keeps
    // the line short for a large packet.
    for (size_t i = 1; i < packet.size() && i < 12; ++i) text += " " + std::to_string(packet[i]);
    return text;
  }
  if (name == "HEADER_CG_ITEM_PICKUP")
    return "pickup " + std::to_string(ReadField(p, packet, "TPacketCGItemPickup", "vid"));
  if (name == "HEADER_CG_TARGET_INFO_LOAD")
    return "target_info" + Words({ReadField(p, packet, "TPacketCGTargetInfoLoad", "dwVID")});
  if (name == "HEADER_CG_ON_CLICK")
    return "click " + std::to_string(ReadField(p, packet, "TPacketCGOnClick", "vid"));
  if (name == "HEADER_CG_ITEM_GIVE")
    return "give" + Words({ReadField(p, packet, "TPacketCGGiveItem", "dwTargetVID"),
                           ReadField(p, packet, "TPacketCGGiveItem", "byItemCount")});
  if (name == "HEADER_CG_WHISPER") {
    // The fixed part holds the partner's name, zero padded; the line follows, zero ended.
    const size_t size = size_t(std::max(p.Size("TPacketCGWhisper"), 0));
    const size_t nameAt = size_t(std::max(p.Offset("TPacketCGWhisper", "szNameTo"), 0));
    // Both ranges below depend on this check: the name must start inside the fixed part and at
    // least one byte must follow it.
    if (packet.size() <= size || nameAt >= size) return "whisper cut";
    std::string to(packet.begin() + long(nameAt), packet.begin() + long(size));
    // Cuts at the first zero; a name that fills its field has none, and find's npos then keeps it
    // whole.
    to = to.substr(0, to.find('\0'));
    std::string text(packet.begin() + long(size), packet.end());
    text = text.substr(0, text.find('\0'));
    return "whisper " + to + " " + text;
  }
  // Two bytes are needed for the sub-header and for the start of the rest; a shorter packet falls
  // through to the empty result.
  if (name == "HEADER_CG_MESSENGER" && packet.size() >= 2) {
    // A friend by vid (sub-header 0) or by a zero-padded name.
    std::string rest(packet.begin() + 2, packet.end());
    if (packet[1] == 0) {
      uint32_t vid = 0;
      // The cast to uint8_t comes first because a signed char above 127 would otherwise spread its
      // sign into the higher bytes. Missing bytes count as zero; 59 1B 00 00 gives 7001.
      for (size_t k = 0; k < 4 && k < rest.size(); ++k) vid |= uint32_t(uint8_t(rest[k])) << (8 * k);
      rest = std::to_string(vid);
    }
    // The cut at the first zero is meant for the padded name; a vid's decimal digits contain no
    // zero byte and pass unchanged.
    return "messenger " + std::to_string(int(packet[1])) + " " + rest.substr(0, rest.find('\0'));
  }
  return {};
}

}  // namespace r6test
