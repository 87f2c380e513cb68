// Plausible packets of the item, item mall, shop, trade, chat, guild and party branches,
// one per packet name and one per sub-header.
#include <string>
#include <utility>

#include "tests/net/support/world_samples.h"

namespace r6test {
namespace {

// Builds packet bytes for the tests: SampleTradePacket gives one plain sample per packet name, and
// SampleTradeVariants gives further samples with tags. Fixed parts are asked from the
// GeneratedProfile by structure, field and constant name, so the caller's profile supplies their
// values. Variable tails are put together by hand from small helpers: Le writes a number low byte
// first, so Le(300, 2) gives 2C 01, while Text and Attributes fill fixed widths. Counts, name
// widths and entry order inside a tail have to agree with one another, as no step here compares
// them. Nothing is kept between calls.
std::vector<uint8_t> Le(uint64_t value, int width) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < width; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
  return bytes;
}

// Pads short text with zeros and cuts long text at the width. Text that fills the width gets no
// ending zero, so Text("Hello", 5) is five letters, which suits entries that carry their own
// length.
std::vector<uint8_t> Text(const std::string& text, size_t width) {
  std::vector<uint8_t> bytes(width, 0);
  for (size_t i = 0; i < text.size() && i < width; ++i) bytes[i] = uint8_t(text[i]);
  return bytes;
}

// Attribute entries {kind, value}: kinds 1, 2, ... with values 10, 20, ...
std::vector<uint8_t> Attributes(int entries) {
  // An entry takes three bytes, a kind byte and a two-byte value, so 7 entries make 21 bytes and
  // the second one reads 02 14 00. Callers pick the number of entries to match the array in their
  // structure.
  std::vector<uint8_t> bytes;
  for (int i = 0; i < entries; ++i) {
    bytes.push_back(uint8_t(1 + i));
    AppendBytes(bytes, Le(uint64_t(10 * (i + 1)), 2));
  }
  return bytes;
}

Fields ItemFieldsSample(const GeneratedProfile& gen, const std::string& structure, int window, int cell) {
  // One field list covers the item structures that callers name (TPacketGCItemSet,
  // TPacketGCItemSet2 and TPacketGCItemUpdate). It goes through OnlyPresent together with the
  // structure name, and the result is ready for gen.Build.
  return OnlyPresent(gen, structure,
                     {{"Cell", ItemPosBytes(gen, window, cell)}, {"vnum", 19}, {"count", 3}, {"flags", 0x40},
                      {"highlight", 1}, {"alSockets", CountingBytes(24, 1)}, {"aAttr", Attributes(7)},
                      {"randomAttr", Attributes(7)}, {"bind", 1}, {"name", "Blade"}});
}

std::vector<uint8_t> GuildSub(const GeneratedProfile& gen, const std::string& sub, const std::vector<uint8_t>& tail) {
  // The sub-header number is looked up in the profile under the joined name, so "LOGIN" asks for
  // GUILD_SUBHEADER_GC_LOGIN. A sample for a number without such a name has to call gen.Build
  // itself.
  return gen.Build("HEADER_GC_GUILD", {{"subheader", gen.Const("GUILD_SUBHEADER_GC_" + sub)}}, tail);
}

std::vector<uint8_t> GuildMembersTail(const GeneratedProfile& gen) {
  std::vector<uint8_t> tail;
  // The width has one byte beyond the longest name, which leaves room for an ending zero.
  const size_t name = size_t(gen.Const("CHARACTER_NAME_MAX_LEN") + 1);
  for (int i = 0; i < 3; ++i) {
    // The three members get pids 1000 to 1002, grades 1 to 3 and offers 0, 100 and 200, and the
    // first alone is a general. Pids 1000 and 1001 come back in the guild variants, so those speak
    // of members listed here.
    AppendBytes(tail, gen.Record("TPacketGCGuildSubMember",
                            OnlyPresent(gen, "TPacketGCGuildSubMember",
                                        {{"pid", 1000 + i}, {"byGrade", i + 1}, {"byIsGeneral", i == 0},
                                         {"byJob", i % 4}, {"byLevel", 50 + i}, {"dwOffer", 100 * i},
                                         {"byNameFlag", 1}})));
    // The name follows its record directly at full width, and byNameFlag is 1 in all three records
    // to go with it. Dropping the padding would shift the records after it.
    AppendBytes(tail, Text("Member" + std::to_string(i), name));
  }
  return tail;
}

}  // namespace

std::vector<uint8_t> ShopGoods(const GeneratedProfile& gen, uint32_t vnum, uint64_t price) {
  // The price is handed on as a signed 64-bit number, so 4294967295 stays positive instead of
  // turning into -1.
  return gen.Record("TShopItemData", OnlyPresent(gen, "TShopItemData",
                                                 {{"vnum", vnum}, {"price", int64_t(price)}, {"count", 2},
                                                  {"item_vnum_buy", 30}, {"item_count_buy", 4}}));
}

std::vector<uint8_t> OfflineGoods(const GeneratedProfile& gen, uint32_t id, uint32_t vnum) {
  // The display position is the id modulo 80, which keeps it inside the 80 places of the offline
  // shop: id 79 gives 79 and id 80 would give 0.
  return gen.Record("TOfflineShopItemData",
                    {{"id", id}, {"owner_id", 77}, {"vnum", vnum}, {"count", 1}, {"price", 5000},
                     {"alSockets", CountingBytes(24, 1)}, {"aAttr", Attributes(7)}, {"display_pos", int(id % 80)},
                     {"szBuyerName", "Buyer"}});
}

std::vector<uint8_t> ItemPosBytes(const GeneratedProfile& gen, int window, int cell) {
  // The result is raw bytes, used as the value of a nested position field such as Cell, Pos or
  // arg2 in the samples below.
  return gen.Record("TItemPos", {{"window_type", window}, {"cell", cell}});
}

std::vector<uint8_t> ItemShopOfferBytes(const r6net::ItemShopItem& o) {
  // Writes the offer field by field with explicit widths, independent of how the compiler pads
  // ItemShopItem. The widths add up to 49 bytes, and the order of the list is the order on the
  // wire. A stock of -1 becomes FF FF FF FF through its cast to uint32_t.
  std::vector<uint8_t> b;
  for (const auto& [value, width] : std::initializer_list<std::pair<uint64_t, int>>{
           {o.id, 4}, {o.vnum, 4}, {uint64_t(o.price), 8}, {o.popularity, 4}, {o.discount, 1}, {o.endTime, 4},
           {o.addedTime, 4}, {uint64_t(o.value32), 8}, {o.value40, 4}, {o.value44, 4}, {uint32_t(o.stock), 4}})
    AppendBytes(b, Le(value, width));
  return b;
}

std::vector<uint8_t> ItemShopCatalogueBytes(
    const GeneratedProfile& gen, int64_t coins, uint32_t value,
    const std::vector<std::pair<int, std::vector<std::pair<int, std::vector<r6net::ItemShopItem>>>>>& catalogue) {
  // The body opens with 16 bytes: the coins in 8, the value in 4 and the number of categories in
  // 4. An empty catalogue ends there, with a count of zero.
  std::vector<uint8_t> body = Le(uint64_t(coins), 8);
  AppendBytes(body, Le(value, 4));
  AppendBytes(body, Le(catalogue.size(), 4));
  for (const auto& [category, subcategories] : catalogue) {
    body.push_back(uint8_t(category));
    // The subcategory and offer counts are single bytes, unlike the four-byte category count. A
    // list must stay at 255 entries or fewer, because 256 would be written as 0 while its entries
    // still followed.
    body.push_back(uint8_t(subcategories.size()));
    for (const auto& [subcategory, offers] : subcategories) {
      body.push_back(uint8_t(subcategory));
      body.push_back(uint8_t(offers.size()));
      for (const auto& offer : offers) AppendBytes(body, ItemShopOfferBytes(offer));
    }
  }
  return gen.Build("HEADER_GC_ITEMSHOP", {{"subheader", 0}}, body);
}

std::vector<uint8_t> SampleTradePacket(const GeneratedProfile& gen, const std::string& name, uint32_t vid,
                                       uint32_t other) {
  // Joins the packet name, the fields passed through OnlyPresent and an optional tail. The
  // structure is given separately because several packet names share one, as the shop, sign and
  // safebox branches show.
  auto build = [&](const char* structure, const Fields& fields, const std::vector<uint8_t>& tail = {}) {
    return gen.Build(name, OnlyPresent(gen, structure, fields), tail);
  };
  // The item branches call gen.Build directly, since ItemFieldsSample has already applied
  // OnlyPresent. Window and cell differ between the set packets: 1 and 5 here, 5 and 6 for the
  // next.
  if (name == "HEADER_GC_ITEM_SET") return gen.Build(name, ItemFieldsSample(gen, "TPacketGCItemSet", 1, 5));
  if (name == "HEADER_GC_ITEM_SET2") return gen.Build(name, ItemFieldsSample(gen, "TPacketGCItemSet2", 5, 6));
  if (name == "HEADER_GC_ITEM_UPDATE") return gen.Build(name, ItemFieldsSample(gen, "TPacketGCItemUpdate", 1, 5));
  // Items on the ground get larger arrays than those in a window: 32 socket bytes instead of 24,
  // and 15 attribute entries (45 bytes) instead of 7 (21 bytes).
  if (name == "HEADER_GC_ITEM_GROUND_ADD")
    return build("TPacketGCItemGroundAdd", {{"lX", 1000}, {"lY", 2000}, {"lZ", 5}, {"dwVID", vid}, {"dwVnum", 27001},
                                            {"alSockets", CountingBytes(32, 1)}, {"aAttrs", Attributes(15)},
                                            {"itemCount", 5}, {"ownerTime", 30}});
  if (name == "HEADER_GC_ITEM_GROUND_DEL") return build("TPacketGCItemGroundDel", {{"vid", vid}});
  if (name == "HEADER_GC_ITEM_OWNERSHIP") return build("TPacketGCItemOwnership", {{"dwVID", vid}, {"szName", "Owner"}});
  // The slot is a nested record, so it is built first and passed on as the bytes of one field.
  if (name == "HEADER_GC_QUICKSLOT_ADD")
    return build("TPacketGCQuickSlotAdd", {{"pos", 3}, {"slot", gen.Record("TQuickSlot", {{"Type", 1}, {"Position", 7}})}});
  if (name == "HEADER_GC_QUICKSLOT_DEL") return build("TPacketGCQuickSlotDel", {{"pos", 3}});
  if (name == "HEADER_GC_QUICKSLOT_SWAP") return build("TPacketGCQuickSlotSwap", {{"pos", 3}, {"change_pos", 4}});
  if (name == "HEADER_GC_REFINE_INFORMATION" || name == "HEADER_GC_REFINE_INFORMATION_NEW") {
    // Materials are pairs of vnum and count, four bytes each: 27001 twice and 27002 once, 16 bytes
    // in all. The material_count of 2 in the table must match the number of pairs.
    std::vector<uint8_t> materials = Le(27001, 4);
    AppendBytes(materials, Le(2, 4));
    AppendBytes(materials, Le(27002, 4));
    AppendBytes(materials, Le(1, 4));
    const auto table = gen.Record("TRefineTable", {{"bSubType", gen.Const("MULTIREFINE_ADD_INFO")},
                                                   {"result_vnum", 20}, {"cost", 5000}, {"prob", 70},
                                                   {"material_count", 2}, {"materials", materials}});
    // Both refine packets carry the same table, and the name decides which outer structure goes
    // around it.
    const char* structure =
        name == "HEADER_GC_REFINE_INFORMATION" ? "TPacketGCRefineInformation" : "TPacketGCRefineInformationNew";
    return build(structure, {{"type", 1}, {"pos", 5}, {"refine_table", table}});
  }
  if (name == "HEADER_GC_DRAGON_SOUL_REFINE")
    return build("TPacketGCDragonSoulRefine", {{"bSubType", 1}, {"Pos", ItemPosBytes(gen, 5, 9)}});
  // value11, value15 and value19 hold the number in their own name, so two of them swapped by a
  // reader would show in a comparison.
  if (name == "HEADER_GC_SASH")
    return build("TPacketGCSash", {{"subheader", 2}, {"flag", 1}, {"value3", 300}, {"byte7", 4}, {"word9", 600},
                                   {"value11", 11}, {"value15", 15}, {"value19", 19}});
  if (name == "HEADER_GC_CUBE_RENEWAL")
    return build("TPacketGCCubeRenewal", {{"subheader", 1}, {"value2", 2}, {"resultVnum", 11}, {"resultCount", 1},
                                          {"flag", 1}, {"materials", CountingBytes(40, 1)}, {"cost", 900},
                                          {"probability", 50}, {"category", "Weapons"}, {"value167", 167}});
  if (name == "HEADER_GC_SWITCHBOT") {
    // Six flags per array, set in different places: entries 0 and 2 are active and entry 1 is
    // finished. A reader that mixes up the two arrays gets a different result.
    std::vector<uint8_t> active = {1, 0, 1, 0, 0, 0}, finished = {0, 1, 0, 0, 0, 0};
    // The table follows the sub-header as a tail and is no field of the outer structure. Its
    // alternatives take 60 attribute entries, 180 bytes.
    return build("TPacketGCSwitchbot", {{"subheader", gen.Const("SUBHEADER_GC_SWITCHBOT_UPDATE")}},
                 gen.Record("TSwitchbotTable", {{"player_id", 9}, {"active", active}, {"finished", finished},
                                                {"alternatives", Attributes(60)}}));
  }
  if (name == "HEADER_GC_ITEMSHOP") {
    r6net::ItemShopItem a{1, 27001, 100, 5, 10, 0, 1700000000, 0, 0, 0, -1};
    r6net::ItemShopItem b{2, 27002, 250, 9, 0, 1800000000, 1700000000, 7, 8, 9, 20};
    // One category with one subcategory holds both offers, which makes a body of 8 + 4 + 4 + 2 + 2
    // + 2 * 49 = 118 bytes.
    return ItemShopCatalogueBytes(gen, 5000, 3, {{1, {{1, {a, b}}}}});
  }
  if (name == "HEADER_GC_SHOP") {
    // The tail is the four-byte vid and then three goods, vnums 11 to 13 at prices 100, 200 and
    // 300. It holds no count, so the number of goods follows from the length.
    std::vector<uint8_t> tail = Le(vid, 4);
    for (uint32_t i = 0; i < 3; ++i) AppendBytes(tail, ShopGoods(gen, 11 + i, 100 * (i + 1)));
    return build("TPacketGCShop", {{"subheader", 0}}, tail);
  }
  if (name == "HEADER_GC_OFFLINE_SHOP") {
    // The record size comes from the profile, because the padding below has to be a whole number
    // of records.
    const int goods = gen.Size("TOfflineShopItemData");
    std::vector<uint8_t> items;
    for (uint32_t i = 0; i < 2; ++i) AppendBytes(items, OfflineGoods(gen, i, 21 + i));
    // The start packet has a fixed array of 80 goods. Two are filled, with display positions 0 and
    // 1 equal to their index, and the other 78 are zeros.
    items.resize(size_t(80 * goods), 0);
    // The offline shop uses the outer structure of the ordinary shop, with its own start record as
    // the tail.
    return build("TPacketGCShop", {{"subheader", 0}},
                 gen.Record("TPacketGCOfflineShopStart", {{"owner_vid", vid}, {"items", items}, {"IsOwner", 1},
                                                          {"flag", 3}, {"type", 2}, {"m_dwDisplayedCount", 9},
                                                          {"m_dwRealWatcherCount", 4}, {"price", 70000},
                                                          {"title", "2Bargains"}}));
  }
  if (name == "HEADER_GC_SHOP_SIGN" || name == "HEADER_GC_OFFLINE_SHOP_SIGN")
    return build("TPacketGCShopSign", {{"dwVID", vid}, {"szSign", "3Bargains"}});
  if (name == "HEADER_GC_SHOPSEARCH_SET") {
    // A two-byte count leads the search results and must equal the number of goods appended after
    // it.
    std::vector<uint8_t> tail = Le(2, 2);
    AppendBytes(tail, OfflineGoods(gen, 1, 31));
    AppendBytes(tail, OfflineGoods(gen, 2, 32));
    return build("TPacketGCShopSearchItemSet", {}, tail);
  }
  if (name == "HEADER_GC_EXCHANGE")
    return build("TPacketGCExchange", {{"subheader", 1}, {"is_me", 1}, {"arg1", 19}, {"arg2", ItemPosBytes(gen, 1, 3)},
                                       {"arg3", 2}, {"alSockets", CountingBytes(24, 1)}, {"aAttr", Attributes(7)}});
  // The safebox and the mall share the TPacketGCItemSet2 layout. They fill cell 4, the same
  // position the two delete packets name, so a set followed by its delete concerns one item.
  if (name == "HEADER_GC_SAFEBOX_SET" || name == "HEADER_GC_MALL_SET")
    return gen.Build(name, ItemFieldsSample(gen, "TPacketGCItemSet2", 3, 4));
  if (name == "HEADER_GC_SAFEBOX_DEL" || name == "HEADER_GC_MALL_DEL") return build("TPacketGCItemDel", {{"pos", 4}});
  if (name == "HEADER_GC_SAFEBOX_SIZE") return build("TPacketGCSafeboxSize", {{"bSize", 3}});
  if (name == "HEADER_GC_MALL_OPEN") return build("TPacketGCMallOpen", {{"bSize", 2}});
  if (name == "HEADER_GC_SAFEBOX_MONEY_CHANGE") return build("TPacketGCSafeboxMoneyChange", {{"dwMoney", 1000}});
  if (name == "HEADER_GC_CHAT") {
    // The text lies after the fixed part and brings its own ending zero.
    const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', 0};
    return build("TPacketGCChat", {{"type", 0}, {"dwVID", vid}}, text);
  }
  if (name == "HEADER_GC_WHISPER") {
    const std::vector<uint8_t> text = {'h', 'i', 0};
    return build("TPacketGCWhisper", {{"bType", 1}, {"szNameFrom", "Friend"}}, text);
  }
  if (name == "HEADER_GC_MESSENGER") {
    std::vector<uint8_t> tail;
    for (const char* friendName : {"Ann", "Bert"}) {
      // An entry is a flag byte, a length byte and the bare name without an ending zero. Ann gets
      // flag 1 and Bert flag 0, so both cases are in one list.
      tail.push_back(friendName[0] == 'A' ? 1 : 0);
      tail.push_back(uint8_t(std::string(friendName).size()));
      AppendBytes(tail, Text(friendName, std::string(friendName).size()));
    }
    return build("TPacketGCMessenger", {{"subheader", 0}}, tail);
  }
  if (name == "HEADER_GC_LOVER_INFO") return build("TPacketGCLoverInfo", {{"szName", "Partner"}, {"byLovePoint", 50}});
  if (name == "HEADER_GC_LOVE_POINT_UPDATE") return build("TPacketGCLovePointUpdate", {{"byLovePoint", 60}});
  if (name == "HEADER_GC_GUILD") return GuildSub(gen, "LIST", GuildMembersTail(gen));
  // The party samples from here on use pid 500 where they name a member, so they can be sent one
  // after another about the same one. Link and unlink tie that pid to the vid in other.
  if (name == "HEADER_GC_PARTY_INVITE") return build("TPacketGCPartyInvite", {{"leader_pid", 500}});
  if (name == "HEADER_GC_PARTY_ADD") return build("TPacketGCPartyAdd", {{"pid", 500}, {"name", "Leader"}});
  if (name == "HEADER_GC_PARTY_UPDATE")
    return build("TPacketGCPartyUpdate", {{"pid", 500}, {"state", 1}, {"percent_hp", 80}, {"affects", CountingBytes(14, 1)}});
  if (name == "HEADER_GC_PARTY_REMOVE") return build("TPacketGCPartyRemove", {{"pid", 500}});
  if (name == "HEADER_GC_PARTY_LINK") return build("TPacketGCPartyLink", {{"pid", 500}, {"vid", other}});
  if (name == "HEADER_GC_PARTY_UNLINK") return build("TPacketGCPartyUnlink", {{"pid", 500}, {"vid", other}});
  if (name == "HEADER_GC_PARTY_PARAMETER") return build("TPacketGCPartyParameter", {{"bDistributeMode", 2}});
  // A name without a branch above is built with no fields set, so callers still get a packet for
  // it.
  return gen.Build(name);
}

std::vector<NamedSample> SampleTradeVariants(const GeneratedProfile& gen, uint32_t vid) {
  std::vector<NamedSample> samples;
  // The tag tells apart several samples with the same packet name. The bytes are taken by value
  // and moved into the list.
  auto add = [&](const std::string& name, const std::string& tag, std::vector<uint8_t> bytes) {
    samples.push_back({name, tag, std::move(bytes)});
  };
  // Name widths differ by packet: guild names fill exactly this length, while grade names and
  // character names are given one byte more.
  const int guildName = gen.Const("GUILD_NAME_MAX_LEN");
  const int gradeName = gen.Const("GUILD_GRADE_NAME_MAX_LEN");
  const size_t name = size_t(gen.Const("CHARACTER_NAME_MAX_LEN") + 1);

  // Item packets into every window kind, refine options and the switchbot's other sub-headers.
  add("HEADER_GC_ITEM_SET", "switchbot", gen.Build("HEADER_GC_ITEM_SET", ItemFieldsSample(gen, "TPacketGCItemSet", gen.Const("SWITCHBOT"), 0)));
  add("HEADER_GC_ITEM_SET", "special", gen.Build("HEADER_GC_ITEM_SET", ItemFieldsSample(gen, "TPacketGCItemSet", 7, 2)));
  add("HEADER_GC_ITEM_SET", "change_equip", gen.Build("HEADER_GC_ITEM_SET", ItemFieldsSample(gen, "TPacketGCItemSet", gen.Const("CHANGE_EQUIP"), 1)));
  for (const char* sub : {"MULTIREFINE_OPEN", "MULTIREFINE_CLEAR_INFO"})
    add("HEADER_GC_REFINE_INFORMATION_NEW", sub,
        gen.Build("HEADER_GC_REFINE_INFORMATION_NEW",
                  {{"refine_table", gen.Record("TRefineTable", {{"bSubType", gen.Const(sub)}})}}));
  {
    // The sockets here are 12 bytes, half of the 24 in the item packets.
    auto record = gen.Record("TSwitchbotUpdateItem", {{"slot", 0}, {"vnum", 19}, {"count", 2},
                                                      {"alSockets", CountingBytes(12, 1)}, {"aAttr", Attributes(7)}});
    add("HEADER_GC_SWITCHBOT", "update_item",
        gen.Build("HEADER_GC_SWITCHBOT", {{"subheader", gen.Const("SUBHEADER_GC_SWITCHBOT_UPDATE_ITEM")}}, record));
    // Four records in a row without a count. Their set flag alternates 0, 1, 0, 1, while kinds run
    // from 1 to 4 and values from 0 to 30.
    std::vector<uint8_t> attributes;
    for (int i = 0; i < 4; ++i)
      AppendBytes(attributes, gen.Record("TSwitchbotAttribute", {{"set", i % 2}, {"kind", 1 + i}, {"value", 10 * i}}));
    add("HEADER_GC_SWITCHBOT", "attributes",
        gen.Build("HEADER_GC_SWITCHBOT", {{"subheader", gen.Const("SUBHEADER_GC_SWITCHBOT_SEND_ATTRIBUTE_INFORMATION")}},
                  attributes));
  }

  // The item mall's other sub-headers.
  {
    const size_t w = name;
    // One purchase entry, shared by the history and purchase samples. Apart from the buyer's name
    // its parts take 4 + 21 + 4 + 16 + 4 + 4 + 4 + 8 = 65 bytes, and a change to any width moves
    // all that follows.
    std::vector<uint8_t> entry = Le(0, 4);
    AppendBytes(entry, Text("Buyer", w));
    AppendBytes(entry, Text("2024 1 2 3 4 5", 21));
    AppendBytes(entry, Le(72, 4));
    AppendBytes(entry, Text("note", 16));
    AppendBytes(entry, Le(0, 4));
    AppendBytes(entry, Le(27001, 4));
    AppendBytes(entry, Le(2, 4));
    AppendBytes(entry, Le(300, 8));
    // The history starts with a four-byte count and repeats the entry to match it.
    std::vector<uint8_t> history = Le(2, 4);
    AppendBytes(history, entry);
    AppendBytes(history, entry);
    add("HEADER_GC_ITEMSHOP", "history", gen.Build("HEADER_GC_ITEMSHOP", {{"subheader", 1}}, history));
    // A purchase has no count: an eight-byte 4700, one byte set to 1, and then a single entry.
    std::vector<uint8_t> purchase = Le(4700, 8);
    purchase.push_back(1);
    AppendBytes(purchase, entry);
    add("HEADER_GC_ITEMSHOP", "purchase", gen.Build("HEADER_GC_ITEMSHOP", {{"subheader", 3}}, purchase));
    // It starts with 2 and 27002 like the second offer of the plain catalogue sample, so it can
    // stand for a change to something already listed. The body is one bare offer of 49 bytes.
    r6net::ItemShopItem changed{2, 27002, 200, 9, 5, 0, 0, 0, 0, 0, 3};
    add("HEADER_GC_ITEMSHOP", "offer", gen.Build("HEADER_GC_ITEMSHOP", {{"subheader", 6}}, ItemShopOfferBytes(changed)));
  }

  // Shop sub-headers.
  {
    // One position byte comes before the goods. The price is the largest 32-bit unsigned number,
    // which a signed 32-bit reader would turn into -1.
    std::vector<uint8_t> update = {7};
    AppendBytes(update, ShopGoods(gen, 99, 4294967295u));
    add("HEADER_GC_SHOP", "update", gen.Build("HEADER_GC_SHOP", {{"subheader", 2}}, update));
    // This and the next two samples consist of the fixed part alone.
    add("HEADER_GC_SHOP", "end", gen.Build("HEADER_GC_SHOP", {{"subheader", 1}}));
    add("HEADER_GC_SHOP", "notice", gen.Build("HEADER_GC_SHOP", {{"subheader", 5}}));
    add("HEADER_GC_SHOP", "not_enough_count", gen.Build("HEADER_GC_SHOP", {{"subheader", 12}}));
    // Position 79 is the last of the 80 places, and OfflineGoods gives the item the same display
    // position.
    add("HEADER_GC_OFFLINE_SHOP", "update",
        gen.Build("HEADER_GC_OFFLINE_SHOP", {{"subheader", 2}},
                  gen.Record("TPacketGCOfflineShopUpdateItem", {{"pos", 79}, {"item", OfflineGoods(gen, 79, 41)},
                                                                {"flag", 1}, {"type", 3}, {"title", "5Anvils"},
                                                                {"m_dwDisplayedCount", 12}})));
    // The four sub-headers share one eight-byte body, 02 00 00 00 03 00 00 00. Read as two 32-bit
    // numbers it is 2 and 3, and read as one 64-bit number it is 12884901890.
    for (const char* sub : {"SHOP_SUBHEADER_GC_REFRESH_MONEY", "SHOP_SUBHEADER_GC_REFRESH_DISPLAY_COUNT",
                            "SHOP_SUBHEADER_GC_REALWATCHER_COUNT", "SHOP_SUBHEADER_GC_REFRESH_COUNT"})
      add("HEADER_GC_OFFLINE_SHOP", sub, gen.Build("HEADER_GC_OFFLINE_SHOP", {{"subheader", gen.Const(sub)}}, Le(0x0000000300000002ull, 8)));
    add("HEADER_GC_OFFLINE_SHOP", "notice", gen.Build("HEADER_GC_OFFLINE_SHOP", {{"subheader", 11}}));
    add("HEADER_GC_OFFLINE_SHOP", "end", gen.Build("HEADER_GC_OFFLINE_SHOP", {{"subheader", 1}}));
  }

  // Trade steps.
  {
    const auto exchange = [&](int sub, int isMe, const Fields& more) {
      // The sub-header and the side come first and the step's own fields are added behind them, so
      // a step lists just what it needs. The end step adds nothing.
      Fields fields = {{"subheader", sub}, {"is_me", isMe}};
      fields.insert(fields.end(), more.begin(), more.end());
      return gen.Build("HEADER_GC_EXCHANGE", fields);
    };
    add("HEADER_GC_EXCHANGE", "start", exchange(0, 0, {{"arg1", vid}}));
    add("HEADER_GC_EXCHANGE", "remove", exchange(2, 1, {{"arg1", 3}}));
    // Five billion does not fit in 32 bits. A reader that kept the low four bytes would get
    // 705032704.
    add("HEADER_GC_EXCHANGE", "gold", exchange(3, 0, {{"arg1", int64_t(5000000000)}}));
    add("HEADER_GC_EXCHANGE", "accept", exchange(4, 1, {{"arg1", 1}}));
    add("HEADER_GC_EXCHANGE", "end", exchange(5, 0, {}));
    add("HEADER_GC_SAFEBOX_WRONG_PASSWORD", "", gen.Build("HEADER_GC_SAFEBOX_WRONG_PASSWORD"));
  }

  // Command words and the messenger's other sub-headers.
  for (const std::string& command : {"r6country " + std::to_string(vid) + " 4", std::string("WarUC 1 2 3 4 5"),
                                    std::string("ObserverMode 1"), std::string("ObserverCount 3"),
                                    std::string("quest_open 7")}) {
    // The copied characters have no ending zero, so one is added. The tag is the text up to the
    // first space, for example WarUC.
    std::vector<uint8_t> text(command.begin(), command.end());
    text.push_back(0);
    add("HEADER_GC_CHAT", command.substr(0, command.find(' ')),
        gen.Build("HEADER_GC_CHAT", {{"type", gen.Const("CHAT_TYPE_COMMAND")}, {"dwVID", 0}}, text));
  }
  {
    // Login and logout carry a length and a name without the flag byte of the list entries, and
    // both use the same tail.
    std::vector<uint8_t> login = {3, 'A', 'n', 'n'};
    add("HEADER_GC_MESSENGER", "login", gen.Build("HEADER_GC_MESSENGER", {{"subheader", 1}}, login));
    add("HEADER_GC_MESSENGER", "logout", gen.Build("HEADER_GC_MESSENGER", {{"subheader", 2}}, login));
    // After the name come four single bytes, a four-byte map number and one more byte. The message
    // has its own length byte, which must match the 5 letters of "Hello".
    std::vector<uint8_t> details = {3, 'A', 'n', 'n', 1, 2, 3, 4};
    AppendBytes(details, Le(41, 4));
    details.push_back(1);
    details.push_back(5);
    AppendBytes(details, Text("Hello", 5));
    add("HEADER_GC_MESSENGER", "details", gen.Build("HEADER_GC_MESSENGER", {{"subheader", 5}}, details));
  }

  // Every guild sub-header.
  {
    // Pid 1000 is the first member of the plain list sample. Login, logout and the two member
    // changes use it, and remove takes the second member, 1001.
    std::vector<uint8_t> pid = Le(1000, 4);
    add("HEADER_GC_GUILD", "login", GuildSub(gen, "LOGIN", pid));
    add("HEADER_GC_GUILD", "logout", GuildSub(gen, "LOGOUT", pid));
    add("HEADER_GC_GUILD", "remove", GuildSub(gen, "REMOVE", Le(1001, 4)));
    add("HEADER_GC_GUILD", "info",
        GuildSub(gen, "INFO", gen.Record("TPacketGCGuildInfo", {{"member_count", 3}, {"max_member_count", 32},
                                                                {"guild_id", 10}, {"master_pid", 1000}, {"exp", 500},
                                                                {"level", 4}, {"name", "Wolves"}, {"gold", 9000},
                                                                {"hasLand", 1}})));
    // A count byte of 2, then per comment a four-byte number, the writer's name and 51 bytes of
    // text.
    std::vector<uint8_t> comments = {2};
    for (int i = 0; i < 2; ++i) {
      AppendBytes(comments, Le(uint64_t(i + 1), 4));
      AppendBytes(comments, Text("Member0", name));
      AppendBytes(comments, Text("Meet at the gate", 51));
    }
    add("HEADER_GC_GUILD", "comments", GuildSub(gen, "COMMENTS", comments));
    // Each grade has its number in a byte ahead of the record, and the leading count covers both.
    std::vector<uint8_t> grades = {2};
    for (int i = 1; i <= 2; ++i) {
      grades.push_back(uint8_t(i));
      AppendBytes(grades, gen.Record("TPacketGCGuildSubGrade", {{"grade_name", "Rank" + std::to_string(i)}, {"auth_flag", i}}));
    }
    add("HEADER_GC_GUILD", "grade", GuildSub(gen, "GRADE", grades));
    // The same war between guilds 10 and 20 is built in three states. The state number is joined
    // to the tag so that the samples can be told apart.
    for (int state : {gen.Const("GUILD_WAR_RECV_DECLARE"), gen.Const("GUILD_WAR_ON_WAR"), gen.Const("GUILD_WAR_END")}) {
      std::vector<uint8_t> war = Le(10, 4);
      AppendBytes(war, Le(20, 4));
      war.push_back(1);
      war.push_back(uint8_t(state));
      add("HEADER_GC_GUILD", "war" + std::to_string(state), GuildSub(gen, "WAR", war));
    }
    std::vector<uint8_t> invite = Le(20, 4);
    AppendBytes(invite, Text("Bears", size_t(guildName)));
    add("HEADER_GC_GUILD", "invite", GuildSub(gen, "GUILD_INVITE", invite));
    add("HEADER_GC_GUILD", "skill_info", GuildSub(gen, "SKILL_INFO", CountingBytes(17, 1)));
    // The grade number comes first, then the name in its wider field.
    std::vector<uint8_t> gradeNameTail = {1};
    AppendBytes(gradeNameTail, Text("Chief", size_t(gradeName + 1)));
    add("HEADER_GC_GUILD", "grade_name", GuildSub(gen, "GRADE_NAME", gradeNameTail));
    add("HEADER_GC_GUILD", "grade_auth", GuildSub(gen, "GRADE_AUTH", {1, 0x0F}));
    // The last four bytes are 10000 with the low byte first (0x2710), after a level-like first
    // byte of 5.
    add("HEADER_GC_GUILD", "change_exp", GuildSub(gen, "CHANGE_EXP", {5, 0x10, 0x27, 0, 0}));
    add("HEADER_GC_GUILD", "money", GuildSub(gen, "MONEY_CHANGE", Le(12345, 4)));
    std::vector<uint8_t> memberChange = pid;
    memberChange.push_back(1);
    add("HEADER_GC_GUILD", "member_grade", GuildSub(gen, "CHANGE_MEMBER_GRADE", memberChange));
    add("HEADER_GC_GUILD", "member_general", GuildSub(gen, "CHANGE_MEMBER_GENERAL", memberChange));
    // Two pairs of guilds, 10 with 20 and 30 with 40, with no count. The war list and the end list
    // use the same bytes, so the second names the wars of the first.
    std::vector<uint8_t> pairs = Le(10, 4);
    AppendBytes(pairs, Le(20, 4));
    AppendBytes(pairs, Le(30, 4));
    AppendBytes(pairs, Le(40, 4));
    add("HEADER_GC_GUILD", "war_list", GuildSub(gen, "GUILD_WAR_LIST", pairs));
    // Three numbers: the two guilds in order, then a score of 7.
    std::vector<uint8_t> score = Le(10, 4);
    AppendBytes(score, Le(20, 4));
    AppendBytes(score, Le(7, 4));
    add("HEADER_GC_GUILD", "war_score", GuildSub(gen, "WAR_SCORE", score));
    add("HEADER_GC_GUILD", "war_end_list", GuildSub(gen, "GUILD_WAR_END_LIST", pairs));
    // Guilds 10, 20 and 30 follow one another without a count, so the reader has to step by four
    // bytes plus the guild name length.
    std::vector<uint8_t> names;
    for (int i = 0; i < 3; ++i) {
      AppendBytes(names, Le(uint64_t(10 * (i + 1)), 4));
      AppendBytes(names, Text("Guild" + std::to_string(i), size_t(guildName)));
    }
    add("HEADER_GC_GUILD", "guild_name", GuildSub(gen, "GUILD_NAME", names));
    // Number 200 is written directly, since GuildSub can only look up sub-headers by name.
    add("HEADER_GC_GUILD", "unknown", gen.Build("HEADER_GC_GUILD", {{"subheader", 200}}));
  }
  return samples;
}

}  // namespace r6test
