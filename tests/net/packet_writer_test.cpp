/*
 * Checks the exact bytes of outgoing packets at two levels. The first tests fill a Writer by hand
 * and compare its buffer, covering item positions, byte order, fixed fields and the limits on
 * sizes taken from a profile. The later ones hand a live connection to the family builders and
 * read what arrives at the server end, in the order it was sent. Each read therefore has to take a
 * whole packet, or the next comparison starts in the wrong place. Refused and dropped packets are
 * checked by the server end staying quiet.
 */
#include "net/packet_writer.h"

#include <gtest/gtest.h>

#include "net/family_packets.h"
#include "net/proof.h"
#include "tests/net/support/net_fixture.h"
#include "tests/support/run_process.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ItemPos, WindowByteAndLittleEndianCell) {
  struct Case {
    // The upper 16 bits are the window and the lower 16 the cell. Cell 261 is 0x105 and goes out
    // as 5, 1; window 291 is 0x123 and keeps 0x23.
    int32_t position;
    Bytes wire;
  } cases[] = {
      {5, {1, 5, 0}},                    // no window part: the inventory
      {65536, {1, 0, 0}},                // window 1, cell 0
      {(2 << 16) | 261, {2, 5, 1}},      // window 2, cell 261
      {(291 << 16) | 4, {0x23, 4, 0}},   // only the low byte of the window number
      {-1, {0xff, 0xff, 0xff}},          // taken unsigned: window 0xFFFF
  };
  for (const auto& c : cases) {
    r6net::Writer w;
    r6net::ItemPos(w, c.position);
    EXPECT_EQ(w.bytes, c.wire) << c.position;
  }
}

// The same wire form as Python's struct packs it: the window byte (1 up to
// 65536, else bits 16..23 of the unsigned position), then the cell as "<H".
TEST(ItemPos, MatchesPythonStructPacking) {
  const std::string script =
      "import struct, sys\n"
      "for a in sys.argv[1:]:\n"
      "    u = int(a) & 0xFFFFFFFF\n"
      "    w = 1 if u <= 65536 else (u >> 16) & 0xFF\n"
      "    print(struct.pack('<BH', w, u & 0xFFFF).hex())\n";
  const int32_t positions[] = {0, 65536, 5 * 65536 + 200, -1};
  std::vector<std::string> argv = {"/usr/bin/python3", "-c", script};
  // Arguments after the script text go to sys.argv untouched, so -1 isn't read as an option of the
  // interpreter.
  for (int32_t p : positions) argv.push_back(std::to_string(p));
  const r6test::ProcessResult python = r6test::RunProcess(argv);
  ASSERT_EQ(python.exitCode, 0);
  std::string ours;
  for (int32_t p : positions) {
    r6net::Writer w;
    r6net::ItemPos(w, p);
    static const char kHex[] = "0123456789abcdef";
    // Two digits a byte with the high half first, as Python's hex() gives them; the newline below
    // matches the one print adds.
    for (uint8_t b : w.bytes) ours += {kHex[b >> 4], kHex[b & 15]};
    ours += "\n";
  }
  EXPECT_EQ(ours, python.out);
}

TEST(Writer, AppendsLittleEndianAndWidthsFromTheProfile) {
  r6net::Writer w;
  w.U8(0x1ff);
  w.U16(0xABCD);
  w.U32(0x01020304);
  w.U64(0x1122334455667788ull);
  EXPECT_EQ(w.bytes, (Bytes{0xff, 0xcd, 0xab, 4, 3, 2, 1, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));

  // 300 is 0x12C. One byte keeps 0x2C, ten bytes are filled up with zeros, and a width of zero or
  // less writes nothing.
  struct Case {
    int width;
    Bytes wire;
  } cases[] = {{2, {0x2c, 0x01}}, {1, {0x2c}}, {0, {}}, {-1, {}}, {10, {0x2c, 1, 0, 0, 0, 0, 0, 0, 0, 0}}};
  for (const auto& c : cases) {
    r6net::Writer count;
    count.Width(300, c.width);
    EXPECT_EQ(count.bytes, c.wire) << c.width;
  }
}

TEST(Writer, FixedTextFieldsEndWithAZero) {
  // A field of n bytes holds at most n - 1 characters, so "abcdef" in 5 bytes loses two of them. A
  // field of 0 has no room even for the closing zero and adds nothing.
  struct Case {
    std::string text;
    size_t field;
    Bytes wire;
  } cases[] = {
      {"abc", 5, {'a', 'b', 'c', 0, 0}},
      {"abcdef", 5, {'a', 'b', 'c', 'd', 0}},
      {"", 2, {0, 0}},
      {"abc", 0, {}},
  };
  for (const auto& c : cases) {
    r6net::Writer w;
    w.Text(c.text, c.field);
    EXPECT_EQ(w.bytes, c.wire) << c.text << "/" << c.field;
  }
}

TEST(Writer, BoundedWritesStayInsideTheBuffer) {
  r6net::Writer w;
  w.ZerosUntil(6);
  w.Put(4, 0xAABBCCDD, 4);   // only two bytes fit
  w.Put(-1, 0x11, 1);        // a field the profile lacks: nothing
  w.PutText(1, "xyz", 2);    // cut to its limit
  w.PutText(5, "long", 10);  // cut at the end of the buffer
  // 0xDD stays at index 4, while the 0xCC next to it is overwritten by the 'l' of the last call.
  // Unlike Text, PutText spends its whole limit of 2 on x and y, with no closing zero.
  EXPECT_EQ(w.bytes, (Bytes{0, 'x', 'y', 0, 0xDD, 'l'}));
  w.ZerosUntil(3);  // never shrinks
  EXPECT_EQ(w.bytes.size(), 6u);
}

// Widths and sizes from a damaged profile (up to 2^31 - 1) must not allocate gigabytes.
TEST(Writer, ProfileWidthsAreBounded) {
  struct Case {
    const char* what;
    void (*build)(r6net::Writer&);
  } cases[] = {
      {"text field", [](r6net::Writer& w) { w.Text("name", size_t(INT32_MAX) + 1); }},
      {"padding", [](r6net::Writer& w) { w.ZerosUntil(INT32_MAX); }},
      {"count width", [](r6net::Writer& w) { w.Width(300, INT32_MAX); }},
  };
  for (const auto& c : cases) {
    r6net::Writer w;
    w.U8(9);
    c.build(w);
    // The extra 1 is the byte written first, so a single call may add at most kMaxFieldBytes to
    // what is already there.
    EXPECT_LE(w.bytes.size(), 1 + r6net::kMaxFieldBytes) << c.what;
  }
  r6net::Writer w;
  w.Text("ab", 4);
  w.ZerosUntil(8);
  EXPECT_EQ(w.bytes, (Bytes{'a', 'b', 0, 0, 0, 0, 0, 0}));  // ordinary sizes are untouched
}

// The family builders, each through a real connection and read back on the server side.
class FamilyPackets : public ::testing::Test {
 protected:
  void SetUp() override {
    r6net::SetProof({}, {});
    r6test::ProfileOptions options;
    options.sequenced = false;
    // Left out so that Layouts can show what happens to a sub-header without a number.
    options.omit = {"const GUILD_SUBHEADER_CG_REFRESH_COMMENT"};
    generated = std::make_unique<r6test::GeneratedProfile>(options);
    profile = r6test::LoadGenerated(*generated);
    server = std::make_unique<r6test::RawServer>(profile);
    ASSERT_TRUE(server->connected());
  }
  uint8_t H(const char* name) const { return uint8_t(generated->CgHeader(name)); }
  Bytes Sent(size_t n) { return server->Read(n); }

  std::unique_ptr<r6test::GeneratedProfile> generated;
  r6net::Profile profile;
  // Declared last and so destroyed first, while the profile it was built from still exists.
  std::unique_ptr<r6test::RawServer> server;
};

TEST_F(FamilyPackets, Layouts) {
  auto& c = server->connection;
  std::string error;
  ASSERT_TRUE(r6net::GuildPacket(profile, c, "GUILD_SUBHEADER_CG_POST_COMMENT", {9, 8}, error)) << error;
  EXPECT_EQ(Sent(4), (Bytes{H("HEADER_CG_GUILD"), 12, 9, 8}));
  // A sub-header the profile lacks still goes out, as 0xFF.
  ASSERT_TRUE(r6net::GuildPacket(profile, c, "GUILD_SUBHEADER_CG_REFRESH_COMMENT", {}, error)) << error;
  EXPECT_EQ(Sent(2), (Bytes{H("HEADER_CG_GUILD"), 0xff}));

  // The last argument is an optional byte: -1 leaves it out, which gives 5 bytes, and the 1 below
  // is appended as the sixth.
  ASSERT_TRUE(r6net::PartyPacket(profile, c, "HEADER_CG_PARTY_INVITE", 0x01020304, -1, error)) << error;
  EXPECT_EQ(Sent(5), (Bytes{H("HEADER_CG_PARTY_INVITE"), 4, 3, 2, 1}));
  ASSERT_TRUE(r6net::PartyPacket(profile, c, "HEADER_CG_PARTY_INVITE_ANSWER", 7, 1, error)) << error;
  EXPECT_EQ(Sent(6), (Bytes{H("HEADER_CG_PARTY_INVITE_ANSWER"), 7, 0, 0, 0, 1}));

  ASSERT_TRUE(r6net::SafeboxPacket(profile, c, "HEADER_CG_SAFEBOX_CHECKIN", 3, (2 << 16) | 261, error)) << error;
  EXPECT_EQ(Sent(5), (Bytes{H("HEADER_CG_SAFEBOX_CHECKIN"), 3, 2, 5, 1}));

  // NPC shop: sub-header, zeros up to the size of TPacketCGShop (40 here), payload.
  ASSERT_TRUE(r6net::ShopPacket(profile, c, 1, {1, 6}, error)) << error;
  Bytes shop(40, 0);
  shop[0] = H("HEADER_CG_SHOP");
  shop[1] = 1;
  shop.push_back(1);
  shop.push_back(6);
  EXPECT_EQ(Sent(42), shop);

  ASSERT_TRUE(r6net::OfflineShopPacket(profile, c, 1, 0xA0B0C0D0, 300, error)) << error;
  Bytes offline(40, 0);
  offline[0] = H("HEADER_CG_OFFLINE_SHOP");
  offline[1] = 1;
  offline[2] = 0xD0;
  offline[3] = 0xC0;
  offline[4] = 0xB0;
  offline[5] = 0xA0;
  offline[6] = 300 & 0xff;  // one byte of position
  EXPECT_EQ(Sent(40), offline);

  Bytes payload(30, 0x5a);
  ASSERT_TRUE(r6net::SwitchbotPacket(profile, c, 1, 2, payload, error)) << error;
  // The 37 counts the whole packet: 1 header byte, 4 for this length, the two single bytes 1 and
  // 2, and 30 of payload.
  Bytes bot = {H("HEADER_CG_SWITCHBOT"), 37, 0, 0, 0, 1, 2};
  bot.insert(bot.end(), payload.begin(), payload.end());
  EXPECT_EQ(Sent(37), bot);

  ASSERT_TRUE(r6net::MessengerPacket(profile, c, 2, {'a', 0}, error)) << error;
  EXPECT_EQ(Sent(4), (Bytes{H("HEADER_CG_MESSENGER"), 2, 'a', 0}));
  // Nothing may be left over; extra bytes behind the last packet would show here.
  EXPECT_TRUE(server->Quiet());
}

TEST_F(FamilyPackets, MissingPacketsAreNamed) {
  r6test::ProfileOptions options;
  options.omit = {"cg HEADER_CG_GUILD", "cg HEADER_CG_SHOP", "cg HEADER_CG_MESSENGER", "cg HEADER_CG_SWITCHBOT",
                  "cg HEADER_CG_OFFLINE_SHOP", "cg HEADER_CG_PARTY_INVITE", "cg HEADER_CG_SAFEBOX_CHECKIN"};
  r6test::GeneratedProfile thin(options);
  auto thinProfile = r6test::LoadGenerated(thin);
  r6test::RawServer s(thinProfile);
  ASSERT_TRUE(s.connected());
  auto& c = s.connection;
  std::string error;
  // A missing packet header stops the call, in contrast to a missing sub-header, which is sent as
  // 0xFF.
  EXPECT_FALSE(r6net::GuildPacket(thinProfile, c, "X", {}, error));
  EXPECT_EQ(error, "profile has no HEADER_CG_GUILD");
  EXPECT_FALSE(r6net::ShopPacket(thinProfile, c, 0, {}, error));
  EXPECT_EQ(error, "profile has no HEADER_CG_SHOP");
  EXPECT_FALSE(r6net::OfflineShopPacket(thinProfile, c, 0, 0, 0, error));
  EXPECT_EQ(error, "profile has no HEADER_CG_OFFLINE_SHOP");
  EXPECT_FALSE(r6net::SwitchbotPacket(thinProfile, c, 0, 0, {}, error));
  EXPECT_EQ(error, "profile has no HEADER_CG_SWITCHBOT");
  EXPECT_FALSE(r6net::MessengerPacket(thinProfile, c, 0, {}, error));
  EXPECT_EQ(error, "profile has no HEADER_CG_MESSENGER");
  EXPECT_FALSE(r6net::PartyPacket(thinProfile, c, "HEADER_CG_PARTY_INVITE", 1, -1, error));
  EXPECT_EQ(error, "profile has no HEADER_CG_PARTY_INVITE");
  EXPECT_FALSE(r6net::SafeboxPacket(thinProfile, c, "HEADER_CG_SAFEBOX_CHECKIN", 1, 1, error));
  EXPECT_EQ(error, "profile has no HEADER_CG_SAFEBOX_CHECKIN");
  EXPECT_TRUE(s.Quiet());
}

// In the dead phase an item packet is accepted and dropped; a chat line still goes out.
TEST_F(FamilyPackets, DeadPhaseDropsButReportsSuccess) {
  server->connection.deadPhase = true;
  std::string error;
  // The caller gets true although nothing is sent, so success here doesn't mean that the packet
  // left.
  EXPECT_TRUE(r6net::SafeboxPacket(profile, server->connection, "HEADER_CG_SAFEBOX_CHECKIN", 1, 2, error));
  EXPECT_TRUE(server->Quiet());
  r6net::Writer chat;
  // Puts the header byte into the buffer, so the fields start right after it: 1 + 2 + 1 + 1 makes
  // the 5 bytes read at the end.
  ASSERT_TRUE(r6net::BeginPacket(profile, "HEADER_CG_CHAT", chat, error));
  chat.U16(5);
  chat.U8(0);
  chat.U8(0);
  ASSERT_TRUE(server->connection.Send("HEADER_CG_CHAT", chat.bytes, error));
  EXPECT_EQ(Sent(5), (Bytes{H("HEADER_CG_CHAT"), 5, 0, 0, 0}));
}

}  // namespace
