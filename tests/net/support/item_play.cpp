/*
 * Acts as the game server for the bag, storage, trade, sash, soul stone and refine scenes of a
 * test. ItemOrder sets up the ItemPlay state or sends a packet at the script's word, ItemEvent
 * answers the client's packets and turns them into event lines, and ItemChat handles the storage
 * password commands. The three share one ItemPlay, whose bag and storage maps stand for what the
 * server holds. Storage must be set up by an order before ItemChat will respond to its commands.
 */
#include "tests/net/support/item_play.h"

#include <algorithm>
#include <sstream>

#include "base/hex.h"
#include "tests/net/support/fight_play.h"
#include "tests/net/support/world_samples.h"

namespace r6test {
namespace {

// ItemEvent compares both ends of a move with this window, and only moves inside it change the
// play's bag.
constexpr int kBagWindow = 1;
constexpr int kSoulWindow = 5;  // the dragon-soul stones' inventory

// A vnum and count of 0 empty the cell: the bag uses the same packet for setting and clearing.
bool SetBagCell(ServerLink& link, int cell, uint32_t vnum, uint32_t count) {
  return link.Send("HEADER_GC_ITEM_SET", {{"Cell", ItemPosBytes(link.profile, kBagWindow, cell)},
                                          {"vnum", int64_t(vnum)},
                                          {"count", int64_t(count)}});
}

// Unlike the bag, storage has its own packet for clearing a position, and vnum 0 selects it.
bool SetStorageCell(ServerLink& link, int pos, uint32_t vnum, uint32_t count) {
  if (vnum == 0) return link.Send("HEADER_GC_SAFEBOX_DEL", {{"pos", pos}});
  return link.Send("HEADER_GC_SAFEBOX_SET", {{"Cell", ItemPosBytes(link.profile, 0, pos)},
                                             {"vnum", int64_t(vnum)},
                                             {"count", int64_t(count)}});
}

// Window and cell of a TItemPos inside a client packet: window × 65536 + cell.
int64_t PosAt(const GeneratedProfile& p, const std::vector<uint8_t>& packet, const char* structure,
              const char* field) {
  // Window 1, cell 5 comes out as 65541. A field the profile gives no offset for, or a packet that
  // ends too early, gives -1; the three bytes checked are one for the window and two for the cell,
  // low byte first.
  const int at = p.Offset(structure, field);
  const int window = p.Offset("TItemPos", "window_type"), cell = p.Offset("TItemPos", "cell");
  if (at < 0 || window < 0 || cell < 0 || size_t(at + 3) > packet.size()) return -1;
  const size_t c = size_t(at + cell);
  return int64_t(packet[size_t(at + window)]) * 65536 + (packet[c] | packet[c + 1] << 8);
}

}  // namespace

// Returns true once the word is known, even if the arguments are bad or the send fails; `event` is
// cleared first, so it stays empty in those cases. Some orders only change the play, some only
// send, and bag_item does both.
bool ItemOrder(ServerLink& link, ItemPlay& play, const std::string& order, std::string& event) {
  std::istringstream words(order);
  std::string word;
  words >> word;
  event.clear();
  if (word == "bag_item") {
    int cell = 0;
    uint32_t vnum = 0, count = 0;
    if (!(words >> cell >> vnum >> count)) return link.Fail("bag_item needs CELL VNUM COUNT"), true;
    // The play is changed before the packet goes out, so later moves work from the new bag. A vnum
    // of 0 removes the entry, so the cell counts as free.
    if (vnum == 0) play.bag.erase(cell);
    else play.bag[cell] = {vnum, count};
    if (SetBagCell(link, cell, vnum, count)) event = "bag item" + Words({cell});
    return true;
  }
  if (word == "refuse_move") {
    int cell = 0;
    if (!(words >> cell)) return link.Fail("refuse_move needs CELL"), true;
    // Sends nothing now; ItemEvent looks the cell up when a move starts from it. The cell stays
    // refused for later moves too.
    play.refused.insert(cell);
    event = "refusing" + Words({cell});
    return true;
  }
  if (word == "storage_item") {
    int pos = 0;
    uint32_t vnum = 0, count = 0;
    if (!(words >> pos >> vnum >> count)) return link.Fail("storage_item needs POS VNUM COUNT"), true;
    // Storage is only remembered here. The client gets it when ItemChat accepts the password, and
    // storageSet is what switches ItemChat on.
    play.storage[pos] = {vnum, count};
    play.storageSet = true;
    event = "storage item" + Words({pos});
    return true;
  }
  if (word == "storage_rows") {
    if (!(words >> play.storageRows)) return link.Fail("storage_rows needs N"), true;
    play.storageSet = true;
    event = "storage rows" + Words({play.storageRows});
    return true;
  }
  if (word == "trade_start") {
    int64_t vid = 0;
    if (!(words >> vid)) return link.Fail("trade_start needs VID"), true;
    // The trade orders share one packet and differ by subheader: 0 starts, 1 adds an item, 4
    // accepts and 5 ends. With is_me at 0 they all speak for the other trader.
    if (link.Send("HEADER_GC_EXCHANGE", {{"subheader", 0}, {"is_me", 0}, {"arg1", vid}}))
      event = "trade started" + Words({vid});
    return true;
  }
  if (word == "trade_item") {
    int cell = 0;
    int64_t vnum = 0, count = 0;
    if (!(words >> cell >> vnum >> count)) return link.Fail("trade_item needs CELL VNUM COUNT"), true;
    // Here arg1 carries the vnum, arg2 the position and arg3 the count, whereas for a start arg1
    // is the other side's vid.
    if (link.Send("HEADER_GC_EXCHANGE", {{"subheader", 1}, {"is_me", 0}, {"arg1", vnum},
                                         {"arg2", ItemPosBytes(link.profile, 1, cell)},
                                         {"arg3", count}}))
      event = "trade item" + Words({cell});
    return true;
  }
  if (word == "trade_accept") {
    if (link.Send("HEADER_GC_EXCHANGE", {{"subheader", 4}, {"is_me", 0}, {"arg1", 1}}))
      event = "trade accepted";
    return true;
  }
  if (word == "trade_end") {
    if (link.Send("HEADER_GC_EXCHANGE", {{"subheader", 5}, {"is_me", 0}})) event = "trade ended";
    return true;
  }
  if (word == "bag_report") {
    // Reports the play's own view of the bag, one line per item with cell, vnum and count, without
    // sending anything. The closing line marks the end, so an empty bag still gives an event.
    for (const auto& [cell, item] : play.bag) {
      event += "bag" + Words({cell, item.first, item.second}) + "\n";
    }
    event += "bag end";
    return true;
  }
  if (word == "sash") {
    int64_t sub = 0, flag = 0, slot = 0, cell = 0, item = 0;
    if (!(words >> sub >> flag >> slot >> cell >> item))
      return link.Fail("sash needs SUB FLAG SLOT CELL ITEM"), true;
    if (link.Send("HEADER_GC_SASH", {{"subheader", sub}, {"flag", flag}, {"byte7", slot},
                                     {"word9", cell}, {"value11", item}}))
      event = "sash sent" + Words({sub, slot});
    return true;
  }
  if (word == "soul_item") {
    int cell = 0;
    int64_t vnum = 0, life = 0;
    if (!(words >> cell >> vnum >> life)) return link.Fail("soul_item needs CELL VNUM LIFE"), true;
    // The life value goes into the first four socket bytes, lowest first. The buffer starts at
    // four bytes or more so the loop stays in bounds, then takes the field's real width. With a
    // width of 12, a life of 300 becomes 2C 01 00 00 and eight zeros; with no width it ends up
    // empty.
    const int width = link.profile.FieldWidth("TPacketGCItemSet", "alSockets");
    std::vector<uint8_t> sockets(size_t(std::max(width, 4)), 0);
    for (int i = 0; i < 4; ++i) sockets[size_t(i)] = uint8_t(uint64_t(life) >> (8 * i));
    sockets.resize(size_t(std::max(width, 0)));
    if (link.Send("HEADER_GC_ITEM_SET", {{"Cell", ItemPosBytes(link.profile, kSoulWindow, cell)},
                                         {"vnum", vnum},
                                         {"count", 1},
                                         {"alSockets", sockets}}))
      event = "soul item" + Words({cell});
    return true;
  }
  if (word == "soul_refine") {
    int64_t sub = 0;
    if (!(words >> sub)) return link.Fail("soul_refine needs SUB"), true;
    if (link.Send("HEADER_GC_DRAGON_SOUL_REFINE",
                  {{"bSubType", sub}, {"Pos", ItemPosBytes(link.profile, 0, 0)}}))
      event = "soul refine sent" + Words({sub});
    return true;
  }
  if (word == "refine_offer") {
    int cell = 0;
    int64_t result = 0, cost = 0, prob = 0;
    if (!(words >> cell >> result >> cost >> prob))
      return link.Fail("refine_offer needs CELL RESULT COST PROB"), true;
    const GeneratedProfile& p = link.profile;
    // The table is built as a record of its own and then placed whole into the packet's
    // refine_table field. A material_count of 0 offers a refinement without materials.
    const auto table = p.Record("TRefineTable", {{"bSubType", p.Const("MULTIREFINE_ADD_INFO")},
                                                  {"result_vnum", result}, {"cost", cost},
                                                  {"prob", prob}, {"material_count", 0}});
    if (link.Send("HEADER_GC_REFINE_INFORMATION", {{"pos", cell}, {"refine_table", table}}))
      event = "refine offered" + Words({cell});
    return true;
  }
  return false;
}

// Moves and storage transfers are applied to the play and answered with cell updates; sash and
// trade packets are only reported. The line describes what the client asked for, so except for
// "refused" it doesn't tell whether anything changed.
std::string ItemEvent(ServerLink& link, ItemPlay& play, const std::string& name,
                      const std::vector<uint8_t>& packet) {
  const GeneratedProfile& p = link.profile;
  if (name == "HEADER_CG_ITEM_MOVE") {
    const int64_t from = PosAt(p, packet, "TPacketCGItemMove", "Cell");
    const int64_t to = PosAt(p, packet, "TPacketCGItemMove", "CellTo");
    const int64_t count = ReadField(p, packet, "TPacketCGItemMove", "num");
    // Takes the window part off again, so 65541 becomes bag cell 5. The values mean something only
    // after the window check two lines below.
    const int bagFrom = int(from - kBagWindow * 65536), bagTo = int(to - kBagWindow * 65536);
    const std::string line = "move" + Words({from, to, count});
    // Moves to or from another window are reported without touching the play. A position that
    // could not be read is -1, which divides to 0 and leaves here as well.
    if (from / 65536 != kBagWindow || to / 65536 != kBagWindow) return line;
    // A refused move sends nothing back and leaves the bag as it was.
    if (play.refused.count(bagFrom)) return "refused " + line;
    const auto it = play.bag.find(bagFrom);
    if (it == play.bag.end()) return line;
    // A copy, because the entry it comes from is reduced or erased before the item is written to
    // its target.
    auto item = it->second;
    // Asking for 3 out of 10 splits: 7 stay behind and 3 travel. A count of 0, or one that reaches
    // the whole stack, moves everything.
    const bool split = count > 0 && uint32_t(count) < item.second;
    if (split) {
      it->second.second -= uint32_t(count);
      item.second = uint32_t(count);
      SetBagCell(link, bagFrom, it->second.first, it->second.second);
    } else {
      // Erased before the target is looked up, so a whole stack dropped on its own cell finds no
      // item there; the cell is cleared and then filled again with the same item.
      play.bag.erase(it);
    }
    // What stood at the target goes where the item came from.
    const auto there = play.bag.find(bagTo);
    // Only a whole move swaps. Two stacks of the same vnum change places like any others and are
    // not merged.
    if (there != play.bag.end() && !split) {
      play.bag[bagFrom] = there->second;
      SetBagCell(link, bagFrom, there->second.first, there->second.second);
    } else if (!split) {
      SetBagCell(link, bagFrom, 0, 0);
    }
    play.bag[bagTo] = item;
    // The target is sent last, after the source cell has been updated.
    SetBagCell(link, bagTo, item.first, item.second);
    return line;
  }
  if (name == "HEADER_CG_SAFEBOX_CHECKIN") {
    const int64_t pos = ReadField(p, packet, "TPacketCGSafeboxCheckin", "bSafePos");
    // The remainder drops the window and keeps the cell, so 65541 becomes 5.
    const int64_t cell = PosAt(p, packet, "TPacketCGSafeboxCheckin", "ItemPos") % 65536;
    const auto it = play.bag.find(int(cell));
    // The item must exist and the storage position must be free. Otherwise neither map changes and
    // no packet is sent, but the request is still reported.
    if (it != play.bag.end() && !play.storage.count(int(pos))) {
      // The item is copied and announced before the erase, which ends the iterator's validity.
      play.storage[int(pos)] = it->second;
      SetStorageCell(link, int(pos), it->second.first, it->second.second);
      play.bag.erase(it);
      SetBagCell(link, int(cell), 0, 0);
    }
    return "storage_in" + Words({cell, pos});
  }
  if (name == "HEADER_CG_SAFEBOX_CHECKOUT") {
    const int64_t pos = ReadField(p, packet, "TPacketCGSafeboxCheckout", "bSafePos");
    const int64_t cell = PosAt(p, packet, "TPacketCGSafeboxCheckout", "ItemPos") % 65536;
    const auto it = play.storage.find(int(pos));
    // The mirror of the check-in: an occupied bag cell blocks the transfer, and the storage
    // position is cleared only after the item stands in the bag.
    if (it != play.storage.end() && !play.bag.count(int(cell))) {
      play.bag[int(cell)] = it->second;
      SetBagCell(link, int(cell), it->second.first, it->second.second);
      play.storage.erase(it);
      SetStorageCell(link, int(pos), 0, 0);
    }
    return "storage_out" + Words({pos, cell});
  }
  if (name == "HEADER_CG_SASH") {
    return "sash" + Words({ReadField(p, packet, "TPacketCGSash", "subheader"),
                           ReadField(p, packet, "TPacketCGSash", "bPos"),
                           PosAt(p, packet, "TPacketCGSash", "tPos") % 65536});
  }
  if (name == "HEADER_CG_EXCHANGE") {
    // The whole packet follows in hex, so a test can also check the bytes beyond the two named
    // fields.
    return "trade" + Words({ReadField(p, packet, "TPacketCGExchange", "sub_header"),
                            ReadField(p, packet, "TPacketCGExchange", "arg1")}) +
           " " + r6m::HexText(packet.data(), packet.size());
  }
  return {};
}

// Returns an empty line for chat that is not a storage command, and for all chat until a storage
// order has been given. Both prefixes end in a space, so a command without an argument part
// doesn't match.
std::string ItemChat(ServerLink& link, ItemPlay& play, const std::string& text) {
  const std::string open = "/safebox_password ", change = "/safebox_change_password ";
  if (!play.storageSet) return {};
  if (text.rfind(open, 0) == 0) {
    // Everything after the prefix has to equal the password, trailing spaces included.
    if (text.substr(open.size()) != play.password) {
      link.Send("HEADER_GC_SAFEBOX_WRONG_PASSWORD");
      return "storage wrong password";
    }
    // The size goes out before the contents, so the client knows how many rows there are when the
    // items arrive. Each opening sends the complete storage again.
    if (!link.Send("HEADER_GC_SAFEBOX_SIZE", {{"bSize", play.storageRows}})) return {};
    for (const auto& [pos, item] : play.storage) SetStorageCell(link, pos, item.first, item.second);
    return "storage opened" + Words({play.storageRows});
  }
  if (text.rfind(change, 0) == 0) {
    std::istringstream words(text.substr(change.size()));
    std::string old, fresh;
    // Needs two words, the first equal to the current password; any further words are ignored. The
    // change is made in the play alone, with no packet in reply, and counts from the next opening.
    if (!(words >> old >> fresh) || old != play.password) return "storage password kept";
    play.password = fresh;
    return "storage password changed";
  }
  return {};
}

}  // namespace r6test
