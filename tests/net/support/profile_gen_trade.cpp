// The item, item mall, shop, trade, chat, guild and party part of the generated profile:
// the packets, structures and constants those world branches read, with the layouts in
// which server builds differ. Records that a packet's fixed part is followed by (shop goods,
// guild members) are structures of their own, so tests build them by field name too.
#include <cstdio>
#include <cstdlib>

#include "tests/net/support/profile_gen.h"

namespace r6test {
namespace {

using ItemName = TradeLayoutOptions::ItemName;

// Builds the layouts of these packets from TradeLayoutOptions. AddTradeLayout first fills consts_,
// since several widths are computed from it, then registers structures through AddStruct; later
// ones take the sizes of nested records from structs_, so the order of the calls matters. Fields
// that a build leaves unnamed keep their bytes, while their keys go into hidden_. The table pairs
// header names with structures, and its rows are returned without header numbers; TradePacketNames
// lists the same rows by name.
struct TradePacketRow {
  const char* name;
  // Has to name a structure that AddTradeLayout adds. Headers may share one: ITEM_SET2,
  // SAFEBOX_SET and MALL_SET all use TPacketGCItemSet2, so a change to it reaches the three of
  // them.
  const char* structure;
  bool dynamic;
  // A nonzero width must agree with the length field in the structure. The two rows with 4 belong
  // to TPacketGCSwitchbot and TPacketGCItemShop, whose "size" stays 4 bytes even where lengthBytes
  // is 2.
  int lengthBytes;  // 0: the build's width
};

// Row order counts: with seed 0 headers are given out in table order, so a row inserted in the
// middle moves the numbers behind it.
const TradePacketRow kTradePackets[] = {
    {"HEADER_GC_ITEM_SET", "TPacketGCItemSet", false, 0},
    {"HEADER_GC_ITEM_SET2", "TPacketGCItemSet2", false, 0},
    {"HEADER_GC_ITEM_UPDATE", "TPacketGCItemUpdate", false, 0},
    {"HEADER_GC_ITEM_GROUND_ADD", "TPacketGCItemGroundAdd", false, 0},
    {"HEADER_GC_ITEM_GROUND_DEL", "TPacketGCItemGroundDel", false, 0},
    {"HEADER_GC_ITEM_OWNERSHIP", "TPacketGCItemOwnership", false, 0},
    {"HEADER_GC_QUICKSLOT_ADD", "TPacketGCQuickSlotAdd", false, 0},
    {"HEADER_GC_QUICKSLOT_DEL", "TPacketGCQuickSlotDel", false, 0},
    {"HEADER_GC_QUICKSLOT_SWAP", "TPacketGCQuickSlotSwap", false, 0},
    {"HEADER_GC_REFINE_INFORMATION", "TPacketGCRefineInformation", false, 0},
    {"HEADER_GC_REFINE_INFORMATION_NEW", "TPacketGCRefineInformationNew", false, 0},
    {"HEADER_GC_DRAGON_SOUL_REFINE", "TPacketGCDragonSoulRefine", false, 0},
    {"HEADER_GC_SASH", "TPacketGCSash", false, 0},
    {"HEADER_GC_OPEN_67_ATTR", "TPacketGCOpen67Attr", false, 0},
    {"HEADER_GC_CUBE_RENEWAL", "TPacketGCCubeRenewal", false, 0},
    {"HEADER_GC_SWITCHBOT", "TPacketGCSwitchbot", true, 4},
    {"HEADER_GC_ITEMSHOP", "TPacketGCItemShop", true, 4},
    {"HEADER_GC_SHOP", "TPacketGCShop", true, 0},
    {"HEADER_GC_OFFLINE_SHOP", "TPacketGCShop", true, 0},
    {"HEADER_GC_OFFLINE_SHOP_SIGN", "TPacketGCShopSign", false, 0},
    {"HEADER_GC_SHOP_SIGN", "TPacketGCShopSign", false, 0},
    {"HEADER_GC_SHOPSEARCH_SET", "TPacketGCShopSearchItemSet", true, 0},
    {"HEADER_GC_EXCHANGE", "TPacketGCExchange", false, 0},
    {"HEADER_GC_SAFEBOX_SET", "TPacketGCItemSet2", false, 0},
    {"HEADER_GC_SAFEBOX_DEL", "TPacketGCItemDel", false, 0},
    {"HEADER_GC_SAFEBOX_SIZE", "TPacketGCSafeboxSize", false, 0},
    {"HEADER_GC_SAFEBOX_MONEY_CHANGE", "TPacketGCSafeboxMoneyChange", false, 0},
    {"HEADER_GC_SAFEBOX_WRONG_PASSWORD", "TPacketGCSafeboxWrongPassword", false, 0},
    {"HEADER_GC_MALL_OPEN", "TPacketGCMallOpen", false, 0},
    {"HEADER_GC_MALL_SET", "TPacketGCItemSet2", false, 0},
    {"HEADER_GC_MALL_DEL", "TPacketGCItemDel", false, 0},
    {"HEADER_GC_WHISPER", "TPacketGCWhisper", true, 0},
    {"HEADER_GC_MESSENGER", "TPacketGCMessenger", true, 0},
    {"HEADER_GC_LOVER_INFO", "TPacketGCLoverInfo", false, 0},
    {"HEADER_GC_LOVE_POINT_UPDATE", "TPacketGCLovePointUpdate", false, 0},
    {"HEADER_GC_GUILD", "TPacketGCGuild", true, 0},
    {"HEADER_GC_PARTY_ADD", "TPacketGCPartyAdd", false, 0},
    {"HEADER_GC_PARTY_INVITE", "TPacketGCPartyInvite", false, 0},
    {"HEADER_GC_PARTY_LINK", "TPacketGCPartyLink", false, 0},
    {"HEADER_GC_PARTY_PARAMETER", "TPacketGCPartyParameter", false, 0},
    {"HEADER_GC_PARTY_REMOVE", "TPacketGCPartyRemove", false, 0},
    {"HEADER_GC_PARTY_UNLINK", "TPacketGCPartyUnlink", false, 0},
    {"HEADER_GC_PARTY_UPDATE", "TPacketGCPartyUpdate", false, 0},
};

// Stops the whole test process. A layout that contradicts its options would otherwise surface
// later as a puzzling failure in some packet test.
void Fail(const char* what) {
  std::fprintf(stderr, "profile generator: %s\n", what);
  std::abort();
}

}  // namespace

// Names come straight from kTradePackets, so a new row shows up here, and through this in
// WorldPacketNames, without a second list to maintain.
const std::vector<std::string>& GeneratedProfile::TradePacketNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& row : kTradePackets) all.push_back(row.name);
    return all;
  }();
  return names;
}

// Expects the name-length constants in consts_ before the call. Reading a missing one with
// operator[] would silently insert 0 and leave a name field of a single byte.
std::vector<GeneratedProfile::WorldRow> GeneratedProfile::AddTradeLayout() {
  const TradeLayoutOptions& t = options_.trade;
  auto& c = consts_;
  // Numbers unlike the code's fallbacks, so a test sees whether the profile was read.
  c["ITEM_SOCKET_SLOT_MAX_NUM"] = t.socketSlots;
  // Stored as given, even when it is 0; only the packet width computed further down is raised to
  // at least one entry.
  c["ITEM_ATTRIBUTE_SLOT_MAX_NUM"] = t.attributeSlots;
  c["SWITCHBOT"] = 12;
  c["CHANGE_EQUIP"] = 14;
  c["SPECIAL_INVENTORY_MAX_NUM"] = 5;
  c["MULTIREFINE_ADD_INFO"] = 5;
  c["MULTIREFINE_OPEN"] = 6;
  c["MULTIREFINE_CLEAR_INFO"] = 7;
  c["SUBHEADER_GC_SWITCHBOT_UPDATE"] = 3;
  c["SUBHEADER_GC_SWITCHBOT_UPDATE_ITEM"] = 4;
  c["SUBHEADER_GC_SWITCHBOT_SEND_ATTRIBUTE_INFORMATION"] = 5;
  c["SHOP_SUBHEADER_GC_REFRESH_MONEY"] = 20;
  c["SHOP_SUBHEADER_GC_REFRESH_DISPLAY_COUNT"] = 21;
  c["SHOP_SUBHEADER_GC_REALWATCHER_COUNT"] = 22;
  c["SHOP_SUBHEADER_GC_REFRESH_COUNT"] = 23;
  // Set apart from the other channels below, which leave 5 free for it.
  c["CHAT_TYPE_COMMAND"] = 5;
  // The other channels, so that received lines take their routes and colours.
  const std::pair<const char*, int> chatTypes[] = {{"INFO", 1},   {"NOTICE", 2},  {"PARTY", 3},
                                                   {"GUILD", 4},  {"SHOUT", 6},   {"WHISPER", 7},
                                                   {"BIG_NOTICE", 10}};
  // The prefix completes the key: {"INFO", 1} becomes CHAT_TYPE_INFO = 1.
  for (const auto& [name, value] : chatTypes) c[std::string("CHAT_TYPE_") + name] = value;
  const std::pair<const char*, int> guildSubs[] = {
      {"LOGIN", 0},       {"LOGOUT", 1},       {"LIST", 2},         {"GRADE", 3},
      {"REMOVE", 4},      {"INFO", 5},         {"COMMENTS", 6},     {"WAR", 7},
      {"GRADE_NAME", 8},  {"GRADE_AUTH", 9},   {"GUILD_INVITE", 12}, {"SKILL_INFO", 14},
      {"GUILD_NAME", 15}, {"CHANGE_EXP", 21},  {"MONEY_CHANGE", 22}, {"CHANGE_MEMBER_GRADE", 23},
      {"CHANGE_MEMBER_GENERAL", 24}, {"GUILD_WAR_LIST", 25}, {"GUILD_WAR_END_LIST", 26}, {"WAR_SCORE", 27}};
  // Entries that begin with GUILD keep that word after the prefix, as in
  // GUILD_SUBHEADER_GC_GUILD_INVITE = 12. The numbers have gaps, so they can't be derived from an
  // entry's place in the list.
  for (const auto& [name, value] : guildSubs) c[std::string("GUILD_SUBHEADER_GC_") + name] = value;
  // War states are numbered apart from the sub-headers above: 3 is also GUILD_SUBHEADER_GC_GRADE,
  // which is harmless because the keys differ.
  c["GUILD_WAR_RECV_DECLARE"] = 3;
  c["GUILD_WAR_ON_WAR"] = 6;
  c["GUILD_WAR_END"] = 7;

  // One byte more than the maximum length, for the terminating zero; a maximum of 24 gives 25
  // bytes.
  const int name = c["CHARACTER_NAME_MAX_LEN"] + 1;
  const int len = options_.lengthBytes;
  const int sockets = 4 * c["ITEM_SOCKET_SLOT_MAX_NUM"];
  // An attribute entry takes 3 bytes, the size of TPlayerItemAttribute below. 7 slots give 21
  // bytes, 20 give 60, and 0 still gives 3 because the packets carry at least one entry.
  const int attrs = 3 * (t.attributeSlots < 1 ? 1 : t.attributeSlots);
  // Both keys have to be hidden, as a field is described by an offset and a size. They are spelled
  // like the entries of ProfileOptions::omit. The field stays in structs_, so tests can still fill
  // it by name.
  auto hide = [this](const std::string& structure, const char* field) {
    hidden_.insert("offset " + structure + "." + field);
    hidden_.insert("size " + structure + "." + field);
  };

  AddStruct("TItemPos", {{"window_type", 1}, {"cell", 2}});
  AddStruct("TPlayerItemAttribute", {{"bType", 1}, {"sValue", 2}});
  // Item packets. The random attributes follow the attributes unnamed; "bind" and "name"
  // are named, or in the two fixed-length layouts unnamed at the end of the packet.
  auto itemPacket = [&](const std::string& structure, bool full) {
    std::vector<FieldDef> f = {{"header", 1}, {"Cell", 3}};
    if (full) {
      f.push_back({"vnum", 4});
      f.push_back({"count", t.itemCountWidth});
      f.insert(f.end(), {{"flags", 4}, {"anti_flags", 4}, {"highlight", 1}});
    } else {
      f.push_back({"count", t.itemCountWidth});
    }
    // Running offset of the next field, needed to work out the filler before a fixed name
    // position. With a 4-byte count the full packet has reached 21 here.
    int at = 0;
    for (const auto& field : f) at += field.width;
    const bool named = t.itemName == ItemName::Named || !full;
    // The fixed-length layouts ignore attributeSlots and take 21 bytes, that is 7 entries, because
    // their total length must not move with that option.
    const int attributes = named ? attrs : 21;
    f.insert(f.end(), {{"alSockets", sockets}, {"aAttr", attributes}, {"randomAttr", 21}});
    at += sockets + attributes + 21;
    if (!named) {
      // "bind" is 4 bytes wide and directly precedes the name, so it starts at 115 for a name at
      // 119, or at 102 for one at 106.
      const int bindAt = (t.itemName == ItemName::At119 ? 119 : 106) - 4;
      // With a 4-byte count and 6 sockets the fields end at 87, which fits both layouts. 10
      // sockets would end at 103 and abort for At106; At119 holds up to 13, ending at exactly 115.
      if (bindAt < at) Fail("the item fields do not fit before the fixed name position");
      // Filler up to "bind": 28 bytes for At119 and 15 for At106 with the default widths. A
      // 25-byte name then brings the packets to 144 and 131 bytes.
      f.push_back({"reserved", bindAt - at});
    }
    if (named || full) f.insert(f.end(), {{"bind", 4}, {"name", name}});
    AddStruct(structure, f);
    // Hidden in every layout, so code under test has to find these 21 bytes from the fields around
    // them.
    hide(structure, "randomAttr");
    if (full && !named) {
      hide(structure, "bind");
      hide(structure, "name");
    }
    // Only the name goes; the byte stays, which keeps "flags" 9 bytes before "alSockets" (4 + 4 +
    // 1).
    if (full && !t.highlight) hide(structure, "highlight");
  };
  itemPacket("TPacketGCItemSet", true);
  itemPacket("TPacketGCItemSet2", true);
  if (t.itemName != ItemName::Named) {
    // The update packet of these builds has neither "bind" nor "name".
    AddStruct("TPacketGCItemUpdate", {{"header", 1}, {"Cell", 3}, {"count", t.itemCountWidth}, {"alSockets", sockets},
                                      {"aAttr", 21}, {"randomAttr", 21}});
    hide("TPacketGCItemUpdate", "randomAttr");
  } else {
    itemPacket("TPacketGCItemUpdate", false);
  }
  AddStruct("TPacketGCItemDel", {{"header", 1}, {"pos", 1}});
  // Sockets and attributes have fixed widths here, whatever the slot options say: 45 bytes are 15
  // entries of 3.
  AddStruct("TPacketGCItemGroundAdd", {{"header", 1}, {"lX", 4}, {"lY", 4}, {"lZ", 4}, {"dwVID", 4}, {"dwVnum", 4},
                                       {"alSockets", 32}, {"aAttrs", 45}, {"itemCount", 2}, {"ownerTime", 4}});
  AddStruct("TPacketGCItemGroundDel", {{"header", 1}, {"vid", 4}});
  AddStruct("TPacketGCItemOwnership", {{"header", 1}, {"dwVID", 4}, {"szName", name}});
  AddStruct("TQuickSlot", {{"Type", 1}, {"Position", 1}});
  AddStruct("TPacketGCQuickSlotAdd", {{"header", 1}, {"pos", 1}, {"slot", 2}});
  AddStruct("TPacketGCQuickSlotDel", {{"header", 1}, {"pos", 1}});
  AddStruct("TPacketGCQuickSlotSwap", {{"header", 1}, {"pos", 1}, {"change_pos", 1}});
  AddStruct("TMaterial", {{"vnum", 4}, {"count", 4}});
  // Room for 5 TMaterial records of 8 bytes; the 8 is written out, so it has to follow any change
  // to TMaterial.
  AddStruct("TRefineTable", {{"bSubType", 1}, {"result_vnum", 4}, {"cost", 4}, {"prob", 4}, {"material_count", 1},
                             {"materials", 5 * 8}});
  // Read after TRefineTable is added, since operator[] would otherwise create an empty layout of
  // size 0. The table takes 54 bytes, which makes the packets below 56 and 57 bytes long.
  const int refineTable = structs_["TRefineTable"].size;
  AddStruct("TPacketGCRefineInformation", {{"header", 1}, {"pos", 1}, {"refine_table", refineTable}});
  AddStruct("TPacketGCRefineInformationNew", {{"header", 1}, {"type", 1}, {"pos", 1}, {"refine_table", refineTable}});
  AddStruct("TPacketGCDragonSoulRefine", {{"header", 1}, {"bSubType", 1}, {"Pos", 3}});
  // The numbers in the field names are their offsets: value3 lies at 3, word9 at 9 and value19 at
  // 19. Inserting or widening a field makes the names behind it wrong.
  AddStruct("TPacketGCSash", {{"header", 1}, {"subheader", 1}, {"flag", 1}, {"value3", 4}, {"byte7", 1}, {"byte8", 1},
                              {"word9", 2}, {"value11", 4}, {"value15", 4}, {"value19", 4}});
  AddStruct("TPacketGCOpen67Attr", {{"header", 1}});
  // value2 and value167 are named after their offsets too: materials start at 19, category at 67,
  // and its 100 bytes end at 167.
  AddStruct("TPacketGCCubeRenewal", {{"header", 1}, {"subheader", 1}, {"value2", 4}, {"reserved", 4},
                                     {"resultVnum", 4}, {"resultCount", 4}, {"flag", 1}, {"materials", 40},
                                     {"cost", 4}, {"probability", 4}, {"category", 100}, {"value167", 4}});
  // "size" is a literal 4 rather than `len`, in step with the 4 in this packet's table row.
  AddStruct("TPacketGCSwitchbot", {{"header", 1}, {"size", 4}, {"subheader", 1}, {"reserved", 1}});
  AddStruct("TSwitchbotTable", {{"player_id", 4}, {"active", 6}, {"finished", 6}, {"items", 24},
                                {"alternatives", 180}});
  AddStruct("TSwitchbotUpdateItem", {{"slot", 1}, {"vnum", 4}, {"count", 2}, {"alSockets", 12}, {"aAttr", 21}});
  AddStruct("TSwitchbotAttribute", {{"set", 1}, {"kind", 4}, {"value", 4}});

  AddStruct("TPacketGCItemShop", {{"header", 1}, {"size", 4}, {"subheader", 1}});

  AddStruct("TPacketGCShop", {{"header", 1}, {"size", len}, {"subheader", 1}});
  if (t.shopItemBuy) {
    AddStruct("TShopItemData", {{"vnum", 4}, {"price", t.merchantPriceWidth}, {"count", 4}, {"display_pos", 1},
                                {"item_vnum_buy", 4}, {"item_count_buy", 4}, {"alSockets", sockets}, {"aAttr", 21}});
  } else {
    // merchantPriceWidth has no effect in this layout, whose price is 8 bytes. The fields before
    // "reserved" take 70 bytes, and the 53 of filler bring the record to 123.
    AddStruct("TShopItemData", {{"vnum", 4}, {"price", 8}, {"count", 4}, {"display_pos", 1}, {"item_vnum_buy", 4},
                                {"item_count_buy", 4}, {"alSockets", 24}, {"aAttr", 21}, {"reserved", 53}});
    hide("TShopItemData", "item_vnum_buy");
    hide("TShopItemData", "item_count_buy");
  }
  // Must follow whichever branch ran, because the start and update records embed this size. With
  // the default options a record takes 70 bytes, so the 40 goods take 2800.
  const int goods = structs_["TShopItemData"].size;
  AddStruct("TPacketGCShopStart", {{"owner_vid", 4}, {"items", 40 * goods}});
  AddStruct("TPacketGCShopUpdateItem", {{"pos", 1}, {"item", goods}});
  std::vector<FieldDef> offline = {{"id", 4}, {"owner_id", 4}, {"vnum", 4}, {"count", 4},
                                   {"price", t.offlinePriceWidth}};
  // With an 8-byte price "status" lies at 93 in this order, behind 45 bytes of attributes; in the
  // other it lies at 24 and pushes the sockets to 25.
  if (t.offlineStatusAfterAttr) offline.insert(offline.end(), {{"alSockets", 24}, {"aAttr", 45}, {"status", 1}});
  else offline.insert(offline.end(), {{"status", 1}, {"alSockets", 24}, {"aAttr", 21}});
  offline.insert(offline.end(), {{"display_pos", 1}, {"szBuyerName", name}});
  AddStruct("TOfflineShopItemData", offline);
  // Fields behind the 80 goods move with this size: a 25-byte name and the default options give
  // 120 bytes per record, which puts IsOwner at 4 + 9600 = 9604.
  const int offlineGoods = structs_["TOfflineShopItemData"].size;
  AddStruct("TPacketGCOfflineShopStart", {{"owner_vid", 4}, {"items", 80 * offlineGoods}, {"IsOwner", 1}, {"flag", 8},
                                          {"type", 4}, {"m_dwDisplayedCount", 4}, {"m_dwRealWatcherCount", 4},
                                          {"price", 8}, {"title", 33}});
  AddStruct("TPacketGCOfflineShopUpdateItem", {{"pos", 1}, {"item", offlineGoods}, {"flag", 8}, {"type", 4},
                                               {"title", 33}, {"m_dwDisplayedCount", 4}, {"m_dwRealWatcherCount", 4}});
  AddStruct("TPacketGCShopSign", {{"header", 1}, {"dwVID", 4}, {"szSign", 33}});
  AddStruct("TPacketGCShopSearchItemSet", {{"header", 1}, {"size", len}, {"page", 1}, {"last_page", 1}});

  // The gap is made by widening arg1 itself, not by filler, so FieldWidth reports 8 for it in the
  // default layout. arg2 then starts at 11, or at 7 with a gap of 4.
  AddStruct("TPacketGCExchange", {{"header", 1}, {"subheader", 1}, {"is_me", 1}, {"arg1", t.exchangeArgGap},
                                  {"arg2", 3}, {"arg3", 4}, {"alSockets", sockets}, {"aAttr", attrs},
                                  {"randomAttr", 21}});
  hide("TPacketGCExchange", "randomAttr");
  AddStruct("TPacketGCSafeboxSize", {{"header", 1}, {"bSize", 1}});
  AddStruct("TPacketGCMallOpen", {{"header", 1}, {"bSize", 1}});
  AddStruct("TPacketGCSafeboxMoneyChange", {{"header", 1}, {"dwMoney", 4}});
  AddStruct("TPacketGCSafeboxWrongPassword", {{"header", 1}});

  // The length field is called wSize here, while the other dynamic packets of this part call it
  // "size".
  AddStruct("TPacketGCWhisper", {{"header", 1}, {"wSize", len}, {"bType", 1}, {"szNameFrom", name}});
  AddStruct("TPacketGCMessenger", {{"header", 1}, {"size", len}, {"subheader", 1}});
  AddStruct("TPacketGCLoverInfo", {{"header", 1}, {"szName", name}, {"byLovePoint", 1}});
  AddStruct("TPacketGCLovePointUpdate", {{"header", 1}, {"byLovePoint", 1}});

  AddStruct("TPacketGCGuild", {{"header", 1}, {"size", len}, {"subheader", 1}});
  std::vector<FieldDef> member = {{"pid", 4}, {"byGrade", 1}};
  // The extra byte moves byJob from 5 to 6 and makes the record one byte longer. A gap other than
  // 2 is laid out as 1.
  if (t.guildJobGap == 2) member.push_back({"byIsGeneral", 1});
  member.insert(member.end(), {{"byJob", 1}, {"byLevel", 1}, {"dwOffer", 4}, {"byNameFlag", 1}});
  AddStruct("TPacketGCGuildSubMember", member);
  // Has no header or length of its own: it is the record that follows the fixed part of
  // TPacketGCGuild, as are the member and grade records around it.
  AddStruct("TPacketGCGuildInfo", {{"member_count", 2}, {"max_member_count", 2}, {"guild_id", 4}, {"master_pid", 4},
                                   {"exp", 4}, {"level", 1}, {"name", c["GUILD_NAME_MAX_LEN"] + 1}, {"gold", 4},
                                   {"hasLand", 1}});
  AddStruct("TPacketGCGuildSubGrade", {{"grade_name", c["GUILD_GRADE_NAME_MAX_LEN"] + 1}, {"auth_flag", 1}});
  AddStruct("TPacketGCPartyInvite", {{"header", 1}, {"leader_pid", 4}});
  AddStruct("TPacketGCPartyAdd", {{"header", 1}, {"pid", 4}, {"name", name}});
  AddStruct("TPacketGCPartyUpdate", {{"header", 1}, {"pid", 4}, {"state", 1}, {"percent_hp", 1}, {"affects", 14}});
  AddStruct("TPacketGCPartyRemove", {{"header", 1}, {"pid", 4}});
  AddStruct("TPacketGCPartyLink", {{"header", 1}, {"pid", 4}, {"vid", 4}});
  AddStruct("TPacketGCPartyUnlink", {{"header", 1}, {"pid", 4}, {"vid", 4}});
  AddStruct("TPacketGCPartyParameter", {{"header", 1}, {"bDistributeMode", 1}});

  std::vector<WorldRow> rows;
  // Copies the static rows into WorldRow strings; the layouts themselves stay behind in structs_,
  // to be found by structure name.
  for (const auto& row : kTradePackets) rows.push_back({row.name, row.structure, row.dynamic, row.lengthBytes});
  return rows;
}

}  // namespace r6test
