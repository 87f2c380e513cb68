// The open shop of both families with its notices, the signs above shops and the shop search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/world.h"
#include "tests/net/support/world_rig.h"
#include "tests/net/support/world_samples.h"

namespace {

using r6test::Fields;
using r6test::ProfileOptions;
using r6test::WorldRig;

using r6test::Append;

// The omitted lines are added to those the seeded options already leave out, while the extra lines
// and the trade layout replace what was there.
ProfileOptions Shops(r6test::TradeLayoutOptions trade, std::vector<std::string> omit = {},
                     std::vector<std::string> extra = {}) {
  ProfileOptions options = r6test::SeededOptions();
  options.trade = trade;
  options.omit.insert(omit.begin(), omit.end());
  options.extraLines = std::move(extra);
  return options;
}

// The fields go through OnlyPresent because some tests take the buy fields out of the profile and
// still use this helper. A count above 255 is passed where the width of the count matters.
std::vector<uint8_t> Goods(const WorldRig& rig, uint32_t vnum, uint64_t price, int count = 2) {
  return rig.gen.Record("TShopItemData", r6test::OnlyPresent(rig.gen, "TShopItemData",
                                                             {{"vnum", vnum}, {"price", int64_t(price)},
                                                              {"count", count}, {"item_vnum_buy", 30},
                                                              {"item_count_buy", 4}}));
}

// The owner's vid comes first, then the records back to back. Record i has vnum 100 + i and price
// 10 * (i + 1), so a slot's contents tell which record it came from.
r6net::Packet MerchantStart(const WorldRig& rig, uint32_t owner, int records) {
  std::vector<uint8_t> tail = r6test::LittleEndian(owner, 4);
  for (int i = 0; i < records; ++i) Append(tail, Goods(rig, uint32_t(100 + i), uint64_t(10 * (i + 1))));
  return rig.Make("HEADER_GC_SHOP", {{"subheader", 0}}, tail);
}

TEST(WorldShops, MerchantStartReadsTheRecordsThatFit) {
  WorldRig rig;
  // A leftover in the position whose record will be cut. It must read 0 afterwards, which shows
  // that a start begins with an empty shop and does not write over the old one.
  rig.world.shop.slots[39].vnum = 5;
  r6net::Packet packet = MerchantStart(rig, 77, 40);
  // Of 40 records 39 are whole. The last one read is number 38, with vnum 138 and price 390.
  packet.bytes.resize(packet.bytes.size() - 1);  // the last record is one byte short
  rig.Send(packet);
  const r6net::ShopState& shop = rig.world.shop;
  EXPECT_TRUE(shop.open);
  EXPECT_FALSE(shop.offline);
  EXPECT_EQ(shop.ownerVid, 77u);
  EXPECT_EQ(shop.slots[0].vnum, 100u);
  EXPECT_EQ(shop.slots[38].vnum, 138u);
  EXPECT_EQ(shop.slots[38].price, 390u);
  EXPECT_EQ(shop.slots[38].itemVnumBuy, 30u);
  EXPECT_EQ(shop.slots[38].itemCountBuy, 4u);
  EXPECT_EQ(shop.slots[39].vnum, 0u);  // the fresh shop's empty position
  EXPECT_EQ(shop.flag, -1);

  // The end keeps the goods readable.
  rig.Send("HEADER_GC_SHOP", {{"subheader", 1}});
  EXPECT_FALSE(rig.world.shop.open);
  EXPECT_EQ(rig.world.shop.slots[0].vnum, 100u);
}

TEST(WorldShops, MerchantUpdatesUpToPosition39) {
  WorldRig rig;
  // A start without records opens an empty shop, so anything found in the slots later came from
  // the updates.
  rig.Send(MerchantStart(rig, 1, 0));
  // The last valid merchant position, the first invalid one and the largest the single position
  // byte can hold.
  for (int pos : {39, 40, 255}) {
    std::vector<uint8_t> tail = {uint8_t(pos)};
    Append(tail, Goods(rig, uint32_t(1000 + pos), 5));
    rig.Send("HEADER_GC_SHOP", {{"subheader", 2}}, tail);
  }
  EXPECT_EQ(rig.world.shop.slots[39].vnum, 1039u);
  // The slot array has 80 positions because offline shops share it. A merchant update to position
  // 40 would fit in memory but must still be refused.
  for (size_t i = 40; i < 80; ++i) EXPECT_EQ(rig.world.shop.slots[i].vnum, 0u);
}

struct PriceCase {
  const char* what;
  int priceWidth;
  uint64_t sent;
  uint64_t price;
};

// The count's width is not fixed: it fills the gap between its own offset and the buy fields. A
// count of 300 does not fit in one byte and so shows which width was used.
TEST(WorldShops, MerchantPriceAndCountWidthsFollowTheRecord) {
  const PriceCase cases[] = {
      {"4-byte price of all ones", 4, 0xFFFFFFFFu, 4294967295u},
      {"8-byte price", 8, 0x123456789Aull, 0x123456789Aull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    r6test::TradeLayoutOptions trade;
    trade.merchantPriceWidth = c.priceWidth;
    WorldRig rig(Shops(trade));
    std::vector<uint8_t> tail = r6test::LittleEndian(1, 4);
    Append(tail, Goods(rig, 9, c.sent, 300));
    rig.Send("HEADER_GC_SHOP", {{"subheader", 0}}, tail);
    // Four bytes of all ones stay 4294967295 here, while the same bytes in an offline record mean
    // -1.
    EXPECT_EQ(rig.world.shop.slots[0].price, c.price);
    EXPECT_EQ(rig.world.shop.slots[0].count, 300u);  // the buy fields lie 5 bytes after the count
  }
  // Without the buy fields the count is one byte and nothing is asked as payment.
  WorldRig rig(Shops({}, {"offset TShopItemData.item_vnum_buy", "offset TShopItemData.item_count_buy"}));
  std::vector<uint8_t> tail = r6test::LittleEndian(1, 4);
  Append(tail, Goods(rig, 9, 7, 300));
  rig.Send("HEADER_GC_SHOP", {{"subheader", 0}}, tail);
  EXPECT_EQ(rig.world.shop.slots[0].count, 300u % 256);
  EXPECT_EQ(rig.world.shop.slots[0].itemVnumBuy, 0u);
  // The same notice is reported in the next test. Here it stays silent because the record has no
  // buy fields and so no payment in items.
  rig.Send("HEADER_GC_SHOP", {{"subheader", 12}});
  EXPECT_TRUE(rig.world.TakeShop().notices.empty());
}

TEST(WorldShops, RecordOf123BytesHasItsBuyFieldsAt17And21) {
  r6test::TradeLayoutOptions trade;
  // The profile no longer names the buy fields, so the record's size of 123 bytes is the only
  // thing that tells the reader where they are.
  trade.shopItemBuy = false;
  WorldRig rig(Shops(trade));
  ASSERT_EQ(rig.gen.Size("TShopItemData"), 123);
  std::vector<uint8_t> tail = r6test::LittleEndian(1, 4);
  // 70000 needs more than two bytes, which shows that the count runs all the way up to the buy
  // fields.
  Append(tail, Goods(rig, 9, 7, 70000));
  rig.Send("HEADER_GC_SHOP", {{"subheader", 0}}, tail);
  EXPECT_EQ(rig.world.shop.slots[0].itemVnumBuy, 30u);
  EXPECT_EQ(rig.world.shop.slots[0].itemCountBuy, 4u);
  EXPECT_EQ(rig.world.shop.slots[0].count, 70000u);
  rig.Send("HEADER_GC_SHOP", {{"subheader", 12}});
  EXPECT_EQ(rig.world.TakeShop().notices, std::vector<std::string>{"NOT_ENOUGH_COUNT"});
}

// A record size below one reads no goods (and cannot stall the loop over them).
TEST(WorldShops, MerchantRecordSizeBelowOneReadsNoGoods) {
  for (const char* size : {"size TShopItemData 0", "size TShopItemData -70"}) {
    SCOPED_TRACE(size);
    // The generated size line is left out before the new one is added, so the profile holds just
    // one size for the record.
    WorldRig rig(Shops({}, {"size TShopItemData"}, {size}));
    r6net::Packet packet = MerchantStart(rig, 5, 3);
    rig.Send(packet);
    // Only the goods are lost; the shop itself opens as usual.
    EXPECT_TRUE(rig.world.shop.open);
    for (const auto& slot : rig.world.shop.slots) EXPECT_EQ(slot.vnum, 0u);
  }
}

TEST(WorldShops, NoticesOfBothFamiliesAreHandedOverOnce) {
  WorldRig rig;
  // Both families write into the same list in order of arrival, so the offline notices follow the
  // merchant ones. Sub-commands without a text add nothing: eleven of them give seven notices.
  for (int sub = 3; sub <= 13; ++sub) rig.Send("HEADER_GC_SHOP", {{"subheader", sub}});
  for (int sub = 3; sub <= 13; ++sub) rig.Send("HEADER_GC_OFFLINE_SHOP", {{"subheader", sub}});
  const std::vector<std::string> merchant = {"NOT_ENOUGH_MONEY", "SOLDOUT", "INVENTORY_FULL", "INVALID_POS",
                                             "SOLDOUT", "NOT_ENOUGH_MONEY_EX", "NOT_ENOUGH_COUNT"};
  std::vector<std::string> both = merchant;
  // The offline family shares all the merchant notices but the last, NOT_ENOUGH_COUNT.
  both.insert(both.end(), merchant.begin(), merchant.end() - 1);
  // TakeShop returns the shop with its notices and empties the world's list, so a second call
  // finds none. Keeping the result by value leaves it untouched by that.
  const r6net::ShopState first = rig.world.TakeShop();
  EXPECT_EQ(first.notices, both);
  EXPECT_TRUE(rig.world.shop.notices.empty());
  EXPECT_TRUE(rig.world.TakeShop().notices.empty());
}

// The extra fields come after the defaults, and for a name given twice the later one counts, so a
// test states only what it changes. The default sockets are eight bytes, 1 and then 2, and the
// remaining sockets stay zero.
std::vector<uint8_t> Offline(const WorldRig& rig, uint32_t vnum, Fields more = {}) {
  Fields fields = {{"id", 1}, {"owner_id", 0}, {"vnum", vnum}, {"count", 3}, {"price", 500},
                   {"alSockets", r6test::LittleEndian(0x0000000200000001ull, 8)}};
  fields.insert(fields.end(), more.begin(), more.end());
  return rig.gen.Record("TOfflineShopItemData", fields);
}

// The start always carries 80 records. Missing ones are filled with zeros, and a vnum of 0 marks
// an empty position, so the fields behind the goods keep their place. The flag and the money
// exceed 32 bits on purpose, and the title's leading digit is the sign style.
r6net::Packet OfflineStart(const WorldRig& rig, const std::vector<std::vector<uint8_t>>& goods, Fields more = {}) {
  std::vector<uint8_t> items;
  for (const auto& g : goods) Append(items, g);
  items.resize(size_t(80 * rig.gen.Size("TOfflineShopItemData")), 0);
  Fields fields = {{"owner_vid", 55}, {"items", items}, {"IsOwner", 1}, {"flag", int64_t(0x100000002)},
                   {"type", 4}, {"m_dwDisplayedCount", 12}, {"m_dwRealWatcherCount", 3},
                   {"price", int64_t(6000000000)}, {"title", "3Anvils"}};
  fields.insert(fields.end(), more.begin(), more.end());
  return rig.Make("HEADER_GC_OFFLINE_SHOP", {{"subheader", 0}}, rig.gen.Record("TPacketGCOfflineShopStart", fields));
}

TEST(WorldShops, OfflineStartReadsTheShopAndItsTitle) {
  WorldRig rig;
  // The four goods cover an owner id, an empty position, an item no longer for sale and a full set
  // of attributes. The shop's ownerId of 900 comes from the first item, as the start itself only
  // names the owner's vid. Goods that are skipped leave their position empty and do not move the
  // later ones up.
  rig.Send(OfflineStart(rig, {Offline(rig, 11, {{"owner_id", 900}}), Offline(rig, 0), Offline(rig, 13, {{"status", 1}}),
                              Offline(rig, 14, {{"aAttr", std::vector<uint8_t>(45, 1)}})}));
  const r6net::ShopState& shop = rig.world.shop;
  EXPECT_TRUE(shop.open);
  EXPECT_TRUE(shop.offline);
  EXPECT_TRUE(shop.isOwner);
  EXPECT_EQ(shop.ownerVid, 55u);
  EXPECT_EQ(shop.ownerId, 900u);
  EXPECT_EQ(shop.flag, 0x100000002);
  EXPECT_EQ(shop.type, 4u);
  EXPECT_EQ(shop.displayedCount, 12u);
  EXPECT_EQ(shop.realWatcherCount, 3u);
  EXPECT_EQ(shop.money, 6000000000u);
  EXPECT_EQ(shop.signStyle, 3u);
  EXPECT_EQ(shop.title, "Anvils");
  EXPECT_EQ(shop.slots[0].vnum, 11u);
  EXPECT_EQ(shop.slots[0].count, 3u);
  EXPECT_EQ(shop.slots[0].price, 500u);
  EXPECT_EQ(shop.slots[0].sockets[1], 2);
  EXPECT_EQ(shop.slots[0].sockets[5], 0);
  EXPECT_EQ(shop.slots[1].vnum, 0u);  // vnum 0
  EXPECT_EQ(shop.slots[2].vnum, 0u);  // no longer for sale
  EXPECT_EQ(shop.slots[3].attrType[14], 1);  // "status" after the attributes: 15 of them
}

// One arrangement of the offline record, with the price and the number of attributes it should
// lead to.
struct OfflineLayoutCase {
  const char* what;
  int priceWidth;
  bool statusAfter;
  int64_t price;
  int attributes;
};

// The order of the fields decides how many attributes and sockets are read; no count is sent for
// either. Each case therefore builds its own profile.
TEST(WorldShops, OfflineRecordLayouts) {
  const OfflineLayoutCase cases[] = {
      {"4-byte price of all ones is -1", 4, true, -1, 15},
      {"8-byte price", 8, true, 0x7FFFFFFFFFFF, 15},
      {"status before the sockets: seven attributes", 8, false, 0x7FFFFFFFFFFF, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    r6test::TradeLayoutOptions trade;
    trade.offlinePriceWidth = c.priceWidth;
    trade.offlineStatusAfterAttr = c.statusAfter;
    WorldRig rig(Shops(trade));
    const int attrs = rig.gen.FieldWidth("TOfflineShopItemData", "aAttr");
    std::vector<uint8_t> attributes(size_t(attrs), 0);
    // An attribute takes three bytes, its type first. Numbering the types from 1 makes the last
    // one equal to the count: 45 bytes end with type 15, 21 bytes with type 7.
    for (int i = 0; i < attrs / 3; ++i) attributes[size_t(3 * i)] = uint8_t(i + 1);
    // For the narrow price the four bytes are sent as all ones, and the expected -1 comes from
    // reading them as signed. The 24 socket bytes fill six sockets.
    rig.Send(OfflineStart(rig, {Offline(rig, 11, {{"price", c.priceWidth == 4 ? int64_t(0xFFFFFFFF) : c.price},
                                                  {"aAttr", attributes},
                                                  {"alSockets", std::vector<uint8_t>(24, 0x11)}})}));
    const auto& slot = rig.world.shop.slots[0];
    EXPECT_EQ(int64_t(slot.price), c.price);
    EXPECT_EQ(slot.attrType[size_t(c.attributes - 1)], c.attributes);
    // With fifteen attributes there is no further position to look at.
    if (c.attributes < 15) {
      EXPECT_EQ(slot.attrType[size_t(c.attributes)], 0);
    }
    EXPECT_EQ(slot.sockets[5], 0x11111111);  // six sockets fit between the sockets and the attributes
    EXPECT_EQ(slot.sockets[6], 0);
  }
}

TEST(WorldShops, OfflineUpdatesAndRefreshes) {
  WorldRig rig;
  rig.Send(OfflineStart(rig, {}));
  // The update wraps a whole goods record with its position and the shop's own fields. The vnum is
  // 500 + pos, so an item in the wrong slot can be recognised.
  auto update = [&](int pos, Fields more) {
    Fields fields = {{"pos", pos}, {"item", Offline(rig, uint32_t(500 + pos))}};
    fields.insert(fields.end(), more.begin(), more.end());
    rig.Send("HEADER_GC_OFFLINE_SHOP", {{"subheader", 2}}, rig.gen.Record("TPacketGCOfflineShopUpdateItem", fields));
  };
  update(79, {{"flag", 7}, {"type", 0}, {"title", ""}, {"m_dwDisplayedCount", 20}, {"m_dwRealWatcherCount", 6}});
  // A reference and not a copy, so the checks below see the effect of each later packet.
  const r6net::ShopState& shop = rig.world.shop;
  EXPECT_EQ(shop.slots[79].vnum, 579u);
  EXPECT_EQ(shop.flag, 7);
  EXPECT_EQ(shop.type, 4u);         // a type of 0 keeps the old one
  EXPECT_EQ(shop.title, "Anvils");  // an empty title changes nothing
  EXPECT_EQ(shop.displayedCount, 20u);
  EXPECT_EQ(shop.realWatcherCount, 6u);
  // Position 80 is one past the end, so the item is dropped while the other fields still apply.
  // "Forge" has no leading digit, which also sets the style back from 3 to 0.
  update(80, {{"type", 9}, {"title", "Forge"}});
  for (const auto& slot : shop.slots) EXPECT_NE(slot.vnum, 580u);
  EXPECT_EQ(shop.type, 9u);  // read whatever the position
  EXPECT_EQ(shop.title, "Forge");
  EXPECT_EQ(shop.signStyle, 0u);

  // Eight bytes used in two ways: the money reads them as one 64-bit number, while the count
  // refresh below takes the low half, 9, as displayed and the high half, 8, as real watchers.
  const std::vector<uint8_t> values = r6test::LittleEndian(0x0000000800000009ull, 8);
  rig.Send("HEADER_GC_OFFLINE_SHOP", {{"subheader", rig.gen.Const("SHOP_SUBHEADER_GC_REFRESH_MONEY")}}, values);
  EXPECT_EQ(shop.money, 0x0000000800000009u);
  rig.Send("HEADER_GC_OFFLINE_SHOP", {{"subheader", rig.gen.Const("SHOP_SUBHEADER_GC_REFRESH_DISPLAY_COUNT")}}, {1, 0, 0, 0});
  EXPECT_EQ(shop.displayedCount, 1u);
  rig.Send("HEADER_GC_OFFLINE_SHOP", {{"subheader", rig.gen.Const("SHOP_SUBHEADER_GC_REALWATCHER_COUNT")}}, {2, 0, 0, 0});
  EXPECT_EQ(shop.realWatcherCount, 2u);
  rig.Send("HEADER_GC_OFFLINE_SHOP", {{"subheader", rig.gen.Const("SHOP_SUBHEADER_GC_REFRESH_COUNT")}}, values);
  EXPECT_EQ(shop.displayedCount, 9u);
  EXPECT_EQ(shop.realWatcherCount, 8u);
  rig.Send("HEADER_GC_OFFLINE_SHOP", {{"subheader", 1}});
  EXPECT_FALSE(shop.open);
  // As with the merchant, closing only clears the open flag and the goods stay readable.
  EXPECT_EQ(shop.slots[79].vnum, 579u);
}

TEST(WorldShops, SignsOfBothKinds) {
  WorldRig rig;
  // Both packets have the same fields; only the header's name decides whether a leading digit is
  // split off.
  auto sign = [&](const char* name, uint32_t vid, const std::string& text) {
    rig.Send(name, {{"dwVID", vid}, {"szSign", text}});
  };
  sign("HEADER_GC_SHOP_SIGN", 1, "3Potions");
  EXPECT_EQ(rig.world.shopSigns.at(1), "3Potions");  // the merchant sign keeps its digit
  EXPECT_EQ(rig.world.shopSignStyles.count(1), 0u);
  sign("HEADER_GC_OFFLINE_SHOP_SIGN", 2, "3Bargains");
  EXPECT_EQ(rig.world.shopSigns.at(2), "Bargains");
  EXPECT_EQ(rig.world.shopSignStyles.at(2), 3u);
  // An offline sign without a digit still gets a style entry, 0, while a merchant sign gets none.
  sign("HEADER_GC_OFFLINE_SHOP_SIGN", 3, "Plain");
  EXPECT_EQ(rig.world.shopSignStyles.at(3), 0u);
  // The sign field gives back at most 33 characters, so 40 are cut.
  sign("HEADER_GC_OFFLINE_SHOP_SIGN", 4, std::string(40, 'L'));
  EXPECT_EQ(rig.world.shopSigns.at(4), std::string(33, 'L'));
  // One digit alone, or nothing, takes the sign away.
  sign("HEADER_GC_OFFLINE_SHOP_SIGN", 2, "7");
  EXPECT_EQ(rig.world.shopSigns.count(2), 0u);
  EXPECT_EQ(rig.world.shopSignStyles.count(2), 0u);
  sign("HEADER_GC_SHOP_SIGN", 1, "");
  EXPECT_EQ(rig.world.shopSigns.count(1), 0u);
  sign("HEADER_GC_OFFLINE_SHOP_SIGN", 3, "");
  EXPECT_EQ(rig.world.shopSignStyles.count(3), 0u);
}

TEST(WorldShops, SearchKeepsTheWholeRecordsItHolds) {
  WorldRig rig;
  // The packet claims five records, but three whole ones and ten bytes of a fourth follow. The
  // reader has to stop at the data's end and not trust the count.
  std::vector<uint8_t> tail = r6test::LittleEndian(5, 2);
  Append(tail, Offline(rig, 31, {{"id", 101}, {"owner_id", 7}, {"count", 4}, {"price", int64_t(1) << 40},
                                 {"display_pos", 12}, {"szBuyerName", "Buyer"}, {"aAttr", std::vector<uint8_t>(45, 2)},
                                 {"alSockets", std::vector<uint8_t>(24, 0x11)}}));
  // A record with vnum 0 is skipped without ending the list, so the record after it becomes the
  // second result.
  Append(tail, Offline(rig, 0));
  Append(tail, Offline(rig, 33, {{"id", 103}}));
  tail.resize(tail.size() + 10, 0);  // part of a fourth
  // Nine stale results, to show that an answer replaces the previous one.
  rig.world.shopSearch.resize(9);
  rig.Send("HEADER_GC_SHOPSEARCH_SET", {}, tail);
  ASSERT_EQ(rig.world.shopSearch.size(), 2u);
  const auto& first = rig.world.shopSearch[0];
  EXPECT_EQ(first.id, 101u);
  EXPECT_EQ(first.ownerId, 7u);
  EXPECT_EQ(first.item.vnum, 31u);
  EXPECT_EQ(first.item.count, 4u);
  EXPECT_EQ(first.price, int64_t(1) << 40);
  EXPECT_EQ(first.displayPos, 12u);
  EXPECT_EQ(first.buyerName, "Buyer");
  EXPECT_EQ(first.item.sockets[2], 0x11111111);
  EXPECT_EQ(first.item.sockets[3], 0);  // three sockets at most
  EXPECT_EQ(first.item.attrType[6], 2);
  EXPECT_EQ(first.item.attrType[7], 0);  // seven attributes at most
  EXPECT_EQ(rig.world.shopSearch[1].id, 103u);
  // The revision goes up once per accepted answer, not per record.
  EXPECT_EQ(rig.world.shopSearchRevision, 1);
  // Too short for its count: ignored, revision kept.
  r6net::Packet tiny = rig.Make("HEADER_GC_SHOPSEARCH_SET", {}, {2});
  rig.Send(tiny);
  EXPECT_EQ(rig.world.shopSearch.size(), 2u);
  EXPECT_EQ(rig.world.shopSearchRevision, 1);
  // A count of 0 is a valid answer: it empties the results and raises the revision, unlike the
  // one-byte packet above.
  rig.Send("HEADER_GC_SHOPSEARCH_SET", {}, {0, 0});
  EXPECT_TRUE(rig.world.shopSearch.empty());
  EXPECT_EQ(rig.world.shopSearchRevision, 2);
}

}  // namespace
