// Each operation of the client, queued on the main thread, as the bytes the scripted server
// receives through the real session thread; the world effects that send nothing.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "net/connection.h"
#include "base/monotonic_clock.h"
#include "tests/net/client/client_rig.h"

namespace {

using Bytes = std::vector<uint8_t>;
using r6m::NetworkClient;
using r6test::ClientRig;
using r6test::InGame;
using r6test::ProfileOptions;
using Snapshot = NetworkClient::Snapshot;

// Takes the low `width` bytes of the value, lowest first, so OpLe(300, 2) gives 2C 01. Callers
// cast negative numbers to uint32_t first, which makes -1 four FF bytes. From the ninth byte on it
// writes zeros, because shifting a 64-bit value by 64 bits or more is undefined.
Bytes OpLe(uint64_t value, int width) {
  Bytes b;
  for (int i = 0; i < width; ++i) b.push_back(i < 8 ? uint8_t(value >> (8 * i)) : 0);
  return b;
}
Bytes OpZeros(size_t n) { return Bytes(n, 0); }
// Models a fixed-size text field: short text is filled up with zeros, so OpField("Bo", 24) is two
// letters and 22 zeros, and longer text is cut to `field` bytes. It adds no terminator of its own
// when the text fills the field, so the chat and whisper rows append a {0} themselves.
Bytes OpField(const std::string& s, size_t field) {
  Bytes b(s.begin(), s.end());
  b.resize(field, 0);
  return b;
}
// Joins the parts in the order given. The list holds copies, so a caller may pass the very
// variable it assigns the result to, as the switchbot loop does.
Bytes OpCat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// One operation and the packet it becomes: its name and the bytes after the header (only
// the first bytes for a move, whose last four are the server clock). No name: nothing is
// sent, and the session goes on.
struct OpRow {
  // Added to the failed checks, since several rows share one packet name and the name alone would
  // not tell them apart.
  std::string label;
  // Runs on the test's own thread and has to outlive the table's construction, so a lambda that
  // captures by reference may only refer to locals of the same test.
  std::function<void(NetworkClient&)> op;
  std::string packet;
  // Leaves out the header byte, which the test looks up by packet name and puts in front.
  Bytes payload;
};

// The first 11 bytes of a move after its header. The casts keep the two's complement pattern of
// negative coordinates: -50 becomes CE FF FF FF.
Bytes Move(uint8_t func, uint8_t arg, uint8_t step, int32_t x, int32_t y) {
  return OpCat({{func, arg, step}, OpLe(uint32_t(x), 4), OpLe(uint32_t(y), 4)});
}

// Runs all operations against one session without waiting between them, so it checks the order of
// the packets as well as their bytes. Rows that must send nothing sit between the others and would
// shift every later comparison if they sent something.
TEST(ClientOperations, EachKindReachesTheServerAsItsPacket) {
  ProfileOptions options;
  // These four widths decide the expected bytes of the move, drop, give and sell rows, which send
  // a count of 300. One byte could not hold that number, so changing a width here means changing
  // those payloads too.
  options.itemMoveCountWidth = 2;
  options.itemDropCountWidth = 2;
  options.giveCountWidth = 2;
  options.shopSellCountBytes = 2;
  ClientRig rig(options);
  InGame game(rig);
  rig.Start(rig.Config(game.authPort(), game.gamePort()));
  // Operations called before the client is in the game are not queued, so the rows may run only
  // after this.
  ASSERT_TRUE(rig.WaitFor([](const Snapshot& s) { return s.inGame; })) << rig.snap.status;

  // Captured by value in its row. A coordinate that is not a number is expected as 0, and one too
  // large for an int32 as the nearest limit, so 1e10 becomes INT32_MAX.
  const float nan = std::nanf("");
  // The zero bytes that every shop row expects right after its first byte, even where nothing
  // follows them, as in the row that leaves the shop.
  const Bytes shop = OpZeros(38);
  // Positions are packed with one number in the high 16 bits and another in the low 16. On the
  // wire they become one byte and then two: (1 << 16) | 9 goes out as 1, 9, 0. The price is above
  // 32 bits on purpose, so the row fails if the eight-byte field is ever narrowed.
  NetworkClient::ShopListing listing{(1 << 16) | 9, 4001, 3, 750000000000LL, 5};
  int types[2][5] = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
  // Values travel in two bytes each: -1 has to arrive as FF FF and 300 as 2C 01.
  int values[2][5] = {{-1, 300, 0, 0, 0}, {0, 0, 0, 0, 7}};
  Bytes switchbot;
  // Appends three bytes per entry, the type and then its value, going through the first set of
  // five before the second. That makes 30 bytes. With the header, the four-byte length and the two
  // bytes {1, 3} the packet has 37, which is the length the start row expects; the stop row has no
  // entries and expects 7.
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < 5; ++i) switchbot = OpCat({switchbot, {uint8_t(types[s][i])}, OpLe(uint16_t(values[s][i]), 2)});
  // What a default-constructed search has to send: two fields of -1, eleven single bytes, 0 and
  // 9999999999999999 in eight bytes each, and 50 zeros for the rest, 85 bytes after the header.
  Bytes search = OpCat({OpLe(uint32_t(-1), 4), OpLe(uint32_t(-1), 4), {0, 30, 0, 40, 0, 30, 0, 120, 0, 200, 0},
                      OpLe(0, 8), OpLe(9999999999999999ull, 8), OpZeros(50)});
  // Row order is the expected order on the wire, and the sync row has to stay last because its
  // packet leaves at the end of a pass. Two-byte lengths count the whole packet: "hello" gives 1 +
  // 2 + 1 + 5 + 1 = 10. The long whisper is the smallest that must be refused, as 1 + 2 + 25 +
  // 65507 + 1 = 65536 is one more than 16 bits hold. Gold is tried on both sides of the 32-bit
  // limit: 4000000000 goes out, 5000000000 does not. Directions shrink to steps of five degrees,
  // so 355 becomes 71 and 725.3 wraps round to 1.
  const std::vector<OpRow> rows = {
      {"walk", [](NetworkClient& c) { c.ReportMovement(true, 725.3f, 100.9f, -50.5f); }, "HEADER_CG_MOVE",
       Move(1, 0, 1, 100, -50)},
      {"stand", [](NetworkClient& c) { c.ReportMovement(false, 0, 1, 2); }, "HEADER_CG_MOVE", Move(0, 0, 0, 1, 2)},
      {"combo", [](NetworkClient& c) { c.ReportCombo(4, 355, 3, 4); }, "HEADER_CG_MOVE", Move(3, 4, 71, 3, 4)},
      {"skill", [](NetworkClient& c) { c.ReportSkill(5, -5, 5, 6, 9); }, "HEADER_CG_MOVE", Move(0x85, 9, 71, 5, 6)},
      {"not a number", [nan](NetworkClient& c) { c.ReportMovement(true, nan, nan, 1e10f); }, "HEADER_CG_MOVE",
       Move(1, 0, 0, 0, INT32_MAX)},
      {"infinities", [](NetworkClient& c) { c.ReportMovement(true, INFINITY, -INFINITY, -1e10f); },
       "HEADER_CG_MOVE", Move(1, 0, 0, INT32_MIN, INT32_MIN)},
      {"attack", [](NetworkClient& c) { c.Attack(0x01020304); }, "HEADER_CG_ATTACK",
       OpCat({{0}, OpLe(0x01020304, 4), {0, 0}})},
      {"target", [](NetworkClient& c) { c.Target(7); }, "HEADER_CG_TARGET", OpLe(7, 4)},
      {"target info", [](NetworkClient& c) { c.TargetInfo(8); }, "HEADER_CG_TARGET_INFO_LOAD", OpLe(8, 4)},
      {"chat", [](NetworkClient& c) { c.Chat("hello", 0); }, "HEADER_CG_CHAT",
       OpCat({{10, 0, 0}, OpField("hello", 5), {0}})},
      {"chat type 300", [](NetworkClient& c) { c.Chat("x", 300); }, "HEADER_CG_CHAT", {6, 0, 44, 'x', 0}},
      {"chat too long", [](NetworkClient& c) { c.Chat(std::string(70000, 'x'), 0); }, "", {}},
      {"pick up", [](NetworkClient& c) { c.PickUp(9); }, "HEADER_CG_ITEM_PICKUP", OpLe(9, 4)},
      {"use skill", [](NetworkClient& c) { c.UseSkill(35, 10); }, "HEADER_CG_USE_SKILL", OpCat({OpLe(35, 4), OpLe(10, 4)})},
      {"fishing -30", [](NetworkClient& c) { c.Fishing(-30); }, "HEADER_CG_FISHING", {0}},
      {"fishing 725", [](NetworkClient& c) { c.Fishing(725); }, "HEADER_CG_FISHING", {1}},
      {"fishing 359", [](NetworkClient& c) { c.Fishing(359); }, "HEADER_CG_FISHING", {71}},
      {"skill hit", [](NetworkClient& c) { c.SkillHit(0x1AB, 11); }, "HEADER_CG_ATTACK",
       OpCat({{0xAB}, OpLe(11, 4), {0, 0}})},
      {"fly", [](NetworkClient& c) { c.FlyTarget(12, 1.9f, -1.9f, false); }, "HEADER_CG_FLY_TARGETING",
       OpCat({OpLe(12, 4), OpLe(1, 4), OpLe(uint32_t(-1), 4)})},
      {"add fly", [](NetworkClient& c) { c.FlyTarget(13, 3, 4, true); }, "HEADER_CG_ADD_FLY_TARGETING",
       OpCat({OpLe(13, 4), OpLe(3, 4), OpLe(4, 4)})},
      {"shoot", [](NetworkClient& c) { c.Shoot(5); }, "HEADER_CG_SHOOT", {5}},
      {"use item", [](NetworkClient& c) { c.UseItem(7); }, "HEADER_CG_ITEM_USE", {1, 7, 0}},
      // Counts keep every bit the profile's field can carry: 300 goes out as 2C 01.
      {"move 300", [](NetworkClient& c) { c.MoveItem(1, (2 << 16) | 5, 300); }, "HEADER_CG_ITEM_MOVE",
       {1, 1, 0, 2, 5, 0, 0x2C, 0x01}},
      {"use on", [](NetworkClient& c) { c.UseItemOn(3, 4); }, "HEADER_CG_ITEM_USE_TO_ITEM", {1, 3, 0, 1, 4, 0}},
      {"click", [](NetworkClient& c) { c.ClickNpc(14); }, "HEADER_CG_ON_CLICK", OpLe(14, 4)},
      {"answer", [](NetworkClient& c) { c.AnswerScript(2); }, "HEADER_CG_SCRIPT_ANSWER", {2}},
      {"letter", [](NetworkClient& c) { c.OpenQuestLetter(15); }, "HEADER_CG_SCRIPT_BUTTON", OpLe(15, 4)},
      {"buy 260", [](NetworkClient& c) { c.BuyFromShop(260); }, "HEADER_CG_SHOP", OpCat({{1}, shop, {1, 4}})},
      {"sell 300", [](NetworkClient& c) { c.SellToShop(10, 300); }, "HEADER_CG_SHOP",
       OpCat({{3}, shop, {10, 0x2C, 0x01}})},
      {"leave shop", [](NetworkClient& c) { c.LeaveShop(); }, "HEADER_CG_SHOP", OpCat({{0}, shop})},
      {"offline buy", [](NetworkClient& c) { c.BuyFromOfflineShop(0x0A0B0C0D, 5); }, "HEADER_CG_OFFLINE_SHOP",
       OpCat({{1}, OpLe(0x0A0B0C0D, 4), {5}, OpZeros(33)})},
      {"offline leave", [](NetworkClient& c) { c.LeaveOfflineShop(); }, "HEADER_CG_OFFLINE_SHOP", OpZeros(39)},
      {"get item", [](NetworkClient& c) { c.OfflineShopRequest("GET_ITEM", 9); }, "HEADER_CG_OFFLINE_SHOP",
       OpCat({{10}, OpZeros(38)})},
      {"remove item", [](NetworkClient& c) { c.OfflineShopRequest("REMOVE_ITEM", 9); }, "HEADER_CG_OFFLINE_SHOP",
       OpCat({{9}, OpZeros(38), {9}})},
      {"build", [listing](NetworkClient& c) { c.BuildOfflineShop("sign", {listing}, 0x01020304, 3); },
       "HEADER_CG_MY_OFFLINE_SHOP",
       OpCat({OpField("sign", 33), {1}, OpLe(0x01020304, 4), {3}, OpLe(4001, 4), OpLe(3, 4), {1, 9, 0},
            OpLe(750000000000ULL, 8), {5}})},
      {"title", [](NetworkClient& c) { c.OfflineShopTitle("My shop"); }, "HEADER_CG_OFFLINE_SHOP",
       OpCat({{13}, OpZeros(5), OpField("My shop", 33)})},
      {"decoration", [](NetworkClient& c) { c.OfflineShopDecoration("sg", 0x1FF, 2); }, "HEADER_CG_OFFLINE_SHOP",
       OpCat({{14}, OpZeros(38), OpField("sg", 33), {0xFF, 0, 0, 0, 2}})},
      {"switchbot start", [&](NetworkClient& c) { c.SwitchbotStart(3, types, values); }, "HEADER_CG_SWITCHBOT",
       OpCat({OpLe(37, 4), {1, 3}, switchbot})},
      {"switchbot stop", [](NetworkClient& c) { c.SwitchbotStop(3); }, "HEADER_CG_SWITCHBOT", OpCat({OpLe(7, 4), {2, 3}})},
      {"search", [](NetworkClient& c) { c.ShopSearch({}); }, "HEADER_CG_SHOP_SEARCH", search},
      {"dungeon", [](NetworkClient& c) { c.DungeonInfo(1, 5); }, "HEADER_CG_DUNGEON_INFO_SYSTEM", OpCat({{1}, OpLe(5, 4)})},
      {"battle pass", [](NetworkClient& c) { c.BattlePass(2, 6); }, "HEADER_CG_BATTLEPASS", OpCat({{2}, OpLe(6, 4)})},
      {"catch king 0", [](NetworkClient& c) { c.CatchKing(0, 3); }, "HEADER_CG_MINI_GAME_CATCH_KING", {5, 0, 0, 3}},
      {"catch king 1", [](NetworkClient& c) { c.CatchKing(1, 3); }, "HEADER_CG_MINI_GAME_CATCH_KING", {4, 0, 1}},
      {"friend vid", [](NetworkClient& c) { c.AddFriend(16u); }, "HEADER_CG_MESSENGER", OpCat({{0}, OpLe(16, 4)})},
      {"friend name", [](NetworkClient& c) { c.AddFriend(std::string("Bo")); }, "HEADER_CG_MESSENGER",
       OpCat({{1}, OpField("Bo", 24)})},
      {"unfriend", [](NetworkClient& c) { c.RemoveFriend("Bo"); }, "HEADER_CG_MESSENGER", OpCat({{2}, OpField("Bo", 24)})},
      {"whisper", [](NetworkClient& c) { c.Whisper("Ana", "psst"); }, "HEADER_CG_WHISPER",
       OpCat({{33, 0}, OpField("Ana", 25), OpField("psst", 4), {0}})},
      {"whisper too long", [](NetworkClient& c) { c.Whisper("Ana", std::string(65507, 'w')); }, "", {}},
      {"drop 300", [](NetworkClient& c) { c.DropItem(4, 300); }, "HEADER_CG_ITEM_DROP2",
       {1, 4, 0, 0, 0, 0, 0, 0x2C, 0x01}},
      {"gold", [](NetworkClient& c) { c.DropGold(1000); }, "HEADER_CG_ITEM_DROP2", OpCat({{0, 0, 0}, OpLe(1000, 4), {0, 0}})},
      {"gold beyond 32 bits", [](NetworkClient& c) { c.DropGold(5000000000ULL); }, "", {}},
      {"quick slot", [](NetworkClient& c) { c.AddQuickSlot(1, 2, 3); }, "HEADER_CG_QUICKSLOT_ADD", {1, 2, 3}},
      {"quick slot off", [](NetworkClient& c) { c.RemoveQuickSlot(1); }, "HEADER_CG_QUICKSLOT_DEL", {1}},
      {"exchange gold", [](NetworkClient& c) { c.Exchange(2, 4000000000ULL, 0, 0); }, "HEADER_CG_EXCHANGE",
       OpCat({{2}, OpLe(4000000000ULL, 4), {0, 1, 0, 0}})},
      {"exchange item", [](NetworkClient& c) { c.Exchange(3, 0, 4, 0x10005); }, "HEADER_CG_EXCHANGE",
       OpCat({{3}, OpLe(0, 4), {4, 1, 5, 0}})},
      {"exchange beyond the field", [](NetworkClient& c) { c.Exchange(2, 5000000000ULL, 0, 0); }, "", {}},
      {"party invite", [](NetworkClient& c) { c.InviteToParty(17); }, "HEADER_CG_PARTY_INVITE", OpLe(17, 4)},
      {"party answer", [](NetworkClient& c) { c.AnswerParty(18, true); }, "HEADER_CG_PARTY_INVITE_ANSWER",
       OpCat({OpLe(18, 4), {1}})},
      {"party remove", [](NetworkClient& c) { c.RemoveFromParty(19); }, "HEADER_CG_PARTY_REMOVE", OpLe(19, 4)},
      {"party role", [](NetworkClient& c) { c.SetPartyRole(20, 3, true); }, "HEADER_CG_PARTY_SET_STATE",
       OpCat({OpLe(20, 4), {3, 1}})},
      {"summon", [](NetworkClient& c) { c.SummonPartyMember(21); }, "HEADER_CG_PARTY_USE_SKILL", OpCat({{2}, OpLe(21, 4)})},
      {"exp mode", [](NetworkClient& c) { c.SetPartyExpMode(1); }, "HEADER_CG_PARTY_PARAMETER", {1}},
      {"comment", [](NetworkClient& c) { c.PostGuildComment("hey"); }, "HEADER_CG_GUILD", {12, 4, 'h', 'e', 'y', 0}},
      {"delete comment", [](NetworkClient& c) { c.DeleteGuildComment(22); }, "HEADER_CG_GUILD", OpCat({{13}, OpLe(22, 4)})},
      {"refresh", [](NetworkClient& c) { c.RefreshGuildComments(); }, "HEADER_CG_GUILD", {14}},
      {"grade name", [](NetworkClient& c) { c.RenameGuildGrade(3, "boss"); }, "HEADER_CG_GUILD",
       OpCat({{15, 3}, OpField("boss", 9)})},
      {"grade authority", [](NetworkClient& c) { c.SetGuildGradeAuthority(3, 0x0F); }, "HEADER_CG_GUILD", {16, 3, 0x0F}},
      {"charge", [](NetworkClient& c) { c.ChargeGuildPower(500); }, "HEADER_CG_GUILD", OpCat({{17}, OpLe(500, 4)})},
      {"confirm", [](NetworkClient& c) { c.AnswerQuestConfirm(true, 23); }, "HEADER_CG_QUEST_CONFIRM",
       OpCat({{1}, OpLe(23, 4)})},
      {"select item", [](NetworkClient& c) { c.SelectQuestItem(24); }, "HEADER_CG_SCRIPT_SELECT_ITEM", OpLe(24, 4)},
      {"member grade", [](NetworkClient& c) { c.SetGuildMemberGrade(25, 2); }, "HEADER_CG_GUILD",
       OpCat({{19}, OpLe(25, 4), {2}})},
      {"general", [](NetworkClient& c) { c.SetGuildMemberGeneral(25, false); }, "HEADER_CG_GUILD",
       OpCat({{20}, OpLe(25, 4), {0}})},
      {"offer", [](NetworkClient& c) { c.OfferGuildExp(600); }, "HEADER_CG_GUILD", OpCat({{18}, OpLe(600, 4)})},
      {"guild invite", [](NetworkClient& c) { c.InviteToGuild(26); }, "HEADER_CG_GUILD", OpCat({{21}, OpLe(26, 4)})},
      {"guild answer", [](NetworkClient& c) { c.AnswerGuild(27, true); }, "HEADER_CG_GUILD",
       OpCat({{22}, OpLe(27, 4), {1}})},
      {"safebox in", [](NetworkClient& c) { c.SafeboxIn(3, 40); }, "HEADER_CG_SAFEBOX_CHECKIN", {3, 1, 40, 0}},
      {"safebox out", [](NetworkClient& c) { c.SafeboxOut(4, 41); }, "HEADER_CG_SAFEBOX_CHECKOUT", {4, 1, 41, 0}},
      {"mall out", [](NetworkClient& c) { c.MallOut(5, 42); }, "HEADER_CG_MALL_CHECKOUT", {5, 1, 42, 0}},
      {"give 300", [](NetworkClient& c) { c.GiveItem(28, 9, 300); }, "HEADER_CG_ITEM_GIVE",
       OpCat({OpLe(28, 4), {1, 9, 0, 0x2C, 0x01}})},
      {"refine", [](NetworkClient& c) { c.Refine(12, 1); }, "HEADER_CG_REFINE", {12, 1}},
      {"soul refine", [](NetworkClient& c) { c.SoulRefine(1, {(2 << 16) | 3}); }, "HEADER_CG_DRAGON_SOUL_REFINE",
       OpCat({{1, 2, 3, 0}, OpZeros(42)})},
      {"sash", [](NetworkClient& c) { c.Sash(1, 2, (3 << 16) | 4); }, "HEADER_CG_SASH",
       OpCat({{1, 0}, OpZeros(4), {2, 3, 4, 0}, OpZeros(12)})},
      {"cube", [](NetworkClient& c) { c.CubeRenewal(2, 7, 8); }, "HEADER_CG_CUBE_RENEWAL", OpCat({{2}, OpLe(7, 4), OpLe(8, 4)})},
      {"67 attr", [](NetworkClient& c) { c.Attr67(1, 2, -1, 9); }, "HEADER_CG_67_ATTR", {1, 2, 0xFF, 0xFF, 9, 0}},
      {"67 close", [](NetworkClient& c) { c.Attr67Close(); }, "HEADER_CG_CLOSE_67_ATTR", {}},
      {"quest input", [](NetworkClient& c) { c.QuestInput("answer"); }, "HEADER_CG_QUEST_INPUT_STRING",
       OpField("answer", 65)},
      // Positions go out in the sync batch at the end of the pass.
      {"sync", [](NetworkClient& c) { c.SyncPosition(77, 10.5f, 20.5f); }, "HEADER_CG_SYNC_POSITION",
       OpCat({{15, 0}, OpLe(77, 4), OpLe(10, 4), OpLe(20, 4)})},
  };
  size_t expected = 0;
  // Rows without a packet name are called too but add nothing to the count, so a refused operation
  // that did send something shows up as a surplus packet.
  for (const OpRow& row : rows) {
    row.op(rig.client);
    if (!row.packet.empty()) ++expected;
  }
  ASSERT_TRUE(game.line.WaitFor(expected)) << game.line.Count() << " of " << expected;
  // The wait above is over once the expected number has arrived. These further passes give a
  // packet too many the time to turn up before the exact count is checked.
  ASSERT_TRUE(rig.WaitPasses(3));
  const auto got = game.line.Packets();
  // Has to stop the test on a mismatch, because the loop below indexes `got` once per named row
  // without a bounds check of its own.
  ASSERT_EQ(got.size(), expected);
  size_t at = 0;
  for (const OpRow& row : rows) {
    if (row.packet.empty()) continue;
    // `at` moves on only for rows that expect a packet, which keeps both lists in step.
    const auto& packet = got[at++];
    EXPECT_EQ(packet.name, row.packet) << row.label;
    Bytes whole = {rig.H(row.packet)};
    whole.insert(whole.end(), row.payload.begin(), row.payload.end());
    // Cuts the received bytes to the expected length, which leaves the clock of a move out of the
    // comparison. The minimum keeps a packet that came too short from being read past its end; it
    // then simply compares unequal.
    const Bytes compared(packet.bytes.begin(), packet.bytes.begin() + std::min(packet.bytes.size(), whole.size()));
    EXPECT_EQ(compared, whole) << row.label;
    // Catches surplus bytes at the end, which the cut comparison cannot see. A move has 1 header
    // byte, 11 from Move and 4 of clock, 16 in all.
    EXPECT_EQ(packet.bytes.size(), row.packet == "HEADER_CG_MOVE" ? 16 : whole.size()) << row.label;
  }
  // Refused commands cost only themselves: the session is still in the game.
  rig.client.Read(rig.snap);
  EXPECT_TRUE(rig.snap.inGame) << rig.snap.status;
}

// The white-box world of a client: its profile from the rig's folder and a World on it.
void GiveWorld(ClientRig& rig, bool inGame) {
  std::string error;
  // Held to the end of the function. The mutex is not recursive, so a test must call this before
  // taking the lock itself, or after letting it go.
  std::lock_guard<std::mutex> lock(rig.client.mutex);
  // ASSERT macros return from the function they stand in, so this helper has to return void. The
  // profile must be loaded before the world is built on it.
  ASSERT_TRUE(rig.client.profile.Load(rig.folder.path(), error)) << error;
  rig.client.world = std::make_unique<r6net::World>(rig.client.profile);
  // Lets a test choose the in-game state by hand; no session thread is started here that would set
  // it.
  rig.client.published.inGame = inGame;
  r6net::Packet add;
  // Puts entity 42 at (100, 200) the way a server would, through a packet built from the same
  // profile. The tests below measure position changes from there.
  add.bytes = rig.gen->Build("HEADER_GC_CHARACTER_ADD", {{"dwVID", 42}, {"bType", 1}, {"x", 100}, {"y", 200}});
  add.header = add.bytes[0];
  rig.client.world->Handle(add, r6m::MonotonicMs());
  // Two placeholder drops, so that a test can tell whether TargetInfo cleared the list.
  rig.client.world->targetDrops.resize(2);
}

// Throws if the add packet did not create the entity. The reference points into the world, so
// callers hold the client's mutex while they use it.
const r6net::Entity& Entity42(ClientRig& rig) { return rig.client.world->entities.at(42); }

// Goes through the same five or so calls in two states, first with no world at all and then with a
// world whose client is not in the game, since each state could let a change slip through
// separately.
TEST(ClientOperations, OutsideTheGameNothingIsQueuedAndTheWorldStays) {
  ClientRig rig;
  // Before any start: no world, nothing queued.
  rig.client.Attack(1);
  rig.client.SyncPosition(42, 1, 1);
  rig.client.TargetInfo(42);
  rig.client.HoldOrders(42, 1.0);
  rig.client.Accumulate(42, 1, 1);
  {
    // The lock gets a scope of its own because GiveWorld takes the same mutex next and would
    // otherwise deadlock.
    std::lock_guard<std::mutex> lock(rig.client.mutex);
    EXPECT_TRUE(rig.client.commands.empty());
  }
  // A world but not in the game: the world does not change either.
  GiveWorld(rig, false);
  rig.client.SyncPosition(42, 5, 6);
  rig.client.TargetInfo(42);
  rig.client.HoldOrders(42, 1.0);
  rig.client.Accumulate(42, 10, 10);
  std::lock_guard<std::mutex> lock(rig.client.mutex);
  EXPECT_TRUE(rig.client.commands.empty());
  // Still the x from the add packet: neither the sync to 5 nor the shift by 10 got through.
  EXPECT_FLOAT_EQ(Entity42(rig).position[0], 100);
  EXPECT_EQ(rig.client.world->targetDrops.size(), 2u);
  EXPECT_TRUE(rig.client.world->heldUntil.empty());
}

// No session thread runs in this test, so queued commands stay where they can be inspected. Four
// calls leave two commands: the sync and the target request are queued, while holding orders and
// accumulating only change the world.
TEST(ClientOperations, InTheGameSomeActOnTheWorldAtOnce) {
  ClientRig rig;
  GiveWorld(rig, true);
  rig.client.SyncPosition(42, 5.5f, 6.5f);
  rig.client.TargetInfo(42);
  // The clock is read on both sides of the call, so the deadline can be checked as a range. 0.5
  // seconds must land between before + 500 and after + 500 milliseconds, however slowly the test
  // runs.
  const int64_t before = r6m::MonotonicMs();
  rig.client.HoldOrders(42, 0.5);
  const int64_t after = r6m::MonotonicMs();
  rig.client.Accumulate(42, 10, -10);
  std::lock_guard<std::mutex> lock(rig.client.mutex);
  ASSERT_EQ(rig.client.commands.size(), 2u);
  EXPECT_EQ(rig.client.commands[0].kind, r6m::ClientCommand::kSyncPosition);
  EXPECT_EQ(rig.client.commands[1].kind, r6m::ClientCommand::kTargetInfo);
  // 5.5 + 10 = 15.5, and for y below 6.5 - 10 = -3.5. Both depend on the sync having been applied
  // before the shift.
  EXPECT_FLOAT_EQ(Entity42(rig).position[0], 15.5f);  // moved at once, then shifted
  EXPECT_FLOAT_EQ(Entity42(rig).position[1], -3.5f);
  EXPECT_TRUE(rig.client.world->targetDrops.empty());  // even though no answer ever comes
  // Checked first because operator[] below would insert a missing entry with the value 0.
  ASSERT_EQ(rig.client.world->heldUntil.count(42), 1u);
  EXPECT_GE(rig.client.world->heldUntil[42], before + 500);
  EXPECT_LE(rig.client.world->heldUntil[42], after + 500);
}

TEST(ClientOperations, InTheGameWithoutAWorldASyncIsNotQueued) {
  ClientRig rig;
  {
    std::lock_guard<std::mutex> lock(rig.client.mutex);
    // Sets only the flag and builds no world, a state the other tests do not cover.
    rig.client.published.inGame = true;
  }
  rig.client.SyncPosition(42, 1, 1);
  rig.client.TargetInfo(42);  // queued whether or not a world exists
  std::lock_guard<std::mutex> lock(rig.client.mutex);
  // One command, and of the target kind, shows that it was the sync that was dropped.
  ASSERT_EQ(rig.client.commands.size(), 1u);
  EXPECT_EQ(rig.client.commands[0].kind, r6m::ClientCommand::kTargetInfo);
}

TEST(ClientOperations, RunSpeedsReachTheWorldAndEveryNewOne) {
  ClientRig rig;
  const float speeds[8] = {1, 2, 3, 4, 5, 6, 7, 8.5f};
  rig.client.SetRunSpeeds(speeds);  // no world yet: kept for the next
  GiveWorld(rig, false);
  {
    std::lock_guard<std::mutex> lock(rig.client.mutex);
    // The hand-made world does not pick up the stored speeds. This zero is the baseline that ties
    // the 8.5 below to the second call.
    EXPECT_EQ(rig.client.world->runSpeeds[7], 0.0f);
  }
  // Unlike the orders above, speeds reach an existing world even while the client is not in the
  // game.
  rig.client.SetRunSpeeds(speeds);
  {
    std::lock_guard<std::mutex> lock(rig.client.mutex);
    EXPECT_EQ(rig.client.world->runSpeeds[7], 8.5f);
  }
  // The thread's new world starts with them; the login then fails on a closed port.
  const float faster[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  rig.client.SetRunSpeeds(faster);
  rig.Start(rig.Config(1, 1));
  // Waiting for this status makes sure that the session thread has got past building its world
  // before the test looks at it.
  ASSERT_TRUE(rig.WaitStatus("login failed: "));
  std::lock_guard<std::mutex> lock(rig.client.mutex);
  ASSERT_NE(rig.client.world, nullptr);
  // Entity 42 is gone, so this is a newly built world and not the one from GiveWorld; the 9 below
  // therefore came from the stored speeds.
  EXPECT_TRUE(rig.client.world->entities.empty());
  EXPECT_EQ(rig.client.world->runSpeeds[0], 9.0f);
}

}  // namespace
