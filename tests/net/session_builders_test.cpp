// Every client packet builder of the session, through a real connection with the cipher and
// sequence bytes on, read back by the scripted server: one table of (builder, profile
// variant, arguments) and the bytes the server receives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <iterator>
#include <functional>
#include <limits>
#include <memory>

#include "net/proof.h"
#include "net/session.h"
#include "tests/net/support/game_line.h"
#include "tests/net/support/net_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using r6net::Session;
using r6test::GeneratedProfile;
using r6test::ProfileOptions;

// Little-endian bytes of a value: Le(300, 2) gives 0x2C, 0x01. Bits above the width are dropped.
// From the ninth byte on it writes zeros, because shifting a 64-bit value by 64 or more is
// undefined. Negative numbers are passed as uint32_t, so -5 in four bytes becomes FB FF FF FF.
Bytes Le(uint64_t value, int width) {
  Bytes b;
  for (int i = 0; i < width; ++i) b.push_back(i < 8 ? uint8_t(value >> (8 * i)) : 0);
  return b;
}
Bytes Zeros(size_t n) { return Bytes(n, 0); }
Bytes Str(const std::string& s) { return Bytes(s.begin(), s.end()); }
// A fixed field: the text cut to `field` bytes, zeros after it.
Bytes Field(const std::string& s, size_t field) {
  // A text as long as the field fills it with no ending zero. Rows that need one ask for a shorter
  // field and add the zero themselves.
  Bytes b = Str(s.substr(0, field));
  b.resize(field, 0);
  return b;
}
// Joins the parts in order, so a row can be written down field by field as the packet lays it out.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A session connected to a scripted server in the game phase (or `phase`), with the
// legacy cipher and sequence bytes on; the server records every packet it receives.
class BuilderRig {
 public:
  // Starts the server before the client connects, then waits until the session has reached the
  // phase the server was told to open with. A failure is recorded here and kept in connected,
  // since a constructor can't use ASSERT; callers must look at connected before they send.
  explicit BuilderRig(ProfileOptions options, const char* phase = "PHASE_GAME") {
    r6test::SandboxLogs();
    // Switches the identity proof off, because the scripted server here does not serve that
    // handshake and an earlier test may have left keys set.
    r6net::SetProof({}, {});
    // Zero would mean no legacy cipher, and these tests are meant to go through it. A profile that
    // names another value keeps it.
    if (options.legacyTea == 0) options.legacyTea = 1;
    gen = std::make_unique<GeneratedProfile>(options);
    profile = r6test::LoadGenerated(*gen);
    // The number of a phase comes from the generated profile, so it is looked up by name and not
    // written down here.
    const int wanted = gen->Const(phase);
    // The script captures this and writes to play and line, so both must outlive the server. The
    // line is served only if the opening succeeded.
    server = std::make_unique<r6test::ScriptServer>(*gen, [this, wanted](r6test::ServerLink& link) {
      r6test::PlayState state;
      if (r6test::OpenConnection(link, play, wanted, state)) line.Serve(link);
    });
    session = std::make_unique<Session>(profile);
    std::string error;
    connected = session->Connect("127.0.0.1", server->port(), error) && session->WaitPhase(wanted, 3000, error);
    EXPECT_TRUE(connected) << error;
  }
  // The order matters: the client end closes first, so that the server's script can run out, then
  // the rig waits for the line to close, and only then asks the server for its failures. Asking
  // first would wait on a script that is still serving an open connection.
  ~BuilderRig() {
    session->connection.Close();
    line.WaitClosed();
    auto failures = server->Finish();
    // front() is evaluated only when the check fails, which means that the list has an entry.
    EXPECT_TRUE(failures.empty()) << failures.front();
  }
  // Headers are chosen by the generator, so expected bytes look them up by name and no row holds a
  // header number.
  uint8_t H(const std::string& name) const { return uint8_t(gen->CgHeader(name)); }

  // Members are destroyed from the last to the first: the session goes before the profile it was
  // built from, and the server before play and line, which its script uses. Keep this order when
  // adding members.
  std::unique_ptr<GeneratedProfile> gen;
  r6net::Profile profile;
  r6test::Play play;
  r6test::GameLine line;
  std::unique_ptr<r6test::ScriptServer> server;
  std::unique_ptr<Session> session;
  bool connected = false;
};

// One builder call: the packet it sends (name and the bytes after the header), or the
// failure text it gives without sending anything.
struct Row {
  // Used only in failure messages, to tell which row of a table went wrong.
  std::string label;
  // Returns the builder's own result and fills the text with its error, so sending rows and
  // refused rows go through the same call.
  std::function<bool(Session&, std::string&)> call;
  std::string packet;
  Bytes payload;
  // An empty text means that the call must succeed and send the packet. Any other text means that
  // it must fail with exactly these words, and then packet and payload are not looked at.
  std::string error = {};
};

// Runs a table in two passes: first it makes all calls on one connection and collects the expected
// packets, then it compares them with what the server recorded. One connection for the whole table
// means that a packet with a wrong length would also upset the rows after it.
void RunRows(const ProfileOptions& options, const std::vector<Row>& rows, const char* phase = "PHASE_GAME") {
  BuilderRig rig(options, phase);
  // The rig has already reported the failed connection, so running the rows would only add noise.
  if (!rig.connected) return;
  std::vector<std::pair<std::string, Bytes>> expected;
  for (const Row& row : rows) {
    std::string error;
    const bool ok = row.call(*rig.session, error);
    if (row.error.empty()) {
      EXPECT_TRUE(ok) << row.label << ": " << error;
      // The braces make a vector of one element, the header byte. Round brackets would take the
      // number as a length and give that many zeros.
      Bytes whole = {rig.H(row.packet)};
      whole.insert(whole.end(), row.payload.begin(), row.payload.end());
      expected.push_back({row.packet, whole});
    } else {
      EXPECT_FALSE(ok) << row.label;
      EXPECT_EQ(error, row.error) << row.label;
    }
  }
  // A last packet shows that nothing else went out in between.
  std::string error;
  // The marker is the last packet, so once it has arrived everything before it has too. Were a
  // refused row to send something, the total would be one higher than expected. The server must
  // let this packet through in the dead phase as well, which one table relies on.
  ASSERT_TRUE(rig.session->SendTarget(0xC0FFEE, error)) << error;
  expected.push_back({"HEADER_CG_TARGET", Cat({{rig.H("HEADER_CG_TARGET")}, Le(0xC0FFEE, 4)})});
  ASSERT_TRUE(rig.line.WaitFor(expected.size()));
  const auto got = rig.line.Packets();
  // Must stop the test here, since the loop below indexes got without checking its length.
  ASSERT_EQ(got.size(), expected.size());
  size_t at = 0;
  for (const Row& row : rows) {
    // Refused rows have no packet, so at moves on only for rows that sent one. With rows sent,
    // refused, sent, the third row is compared with packet 1.
    if (!row.error.empty()) continue;
    EXPECT_EQ(got[at].name, expected[at].first) << row.label;
    EXPECT_EQ(got[at].bytes, expected[at].second) << row.label;
    ++at;
  }
}

// The seed is set before the change runs, so a variant may replace it. The fixed 11 gives each
// variant the same starting profile, and a difference in the bytes comes from the change alone.
ProfileOptions With(std::function<void(ProfileOptions&)> change) {
  ProfileOptions options;
  options.seed = 11;
  change(options);
  return options;
}
const ProfileOptions kPlain = With([](ProfileOptions&) {});

// Payloads are written without the header byte, but the size inside a packet counts it. Arguments
// wider than their field lose the upper bits: the skill 0x1AB goes out as 0xAB and the shot 0x102
// as 2.
TEST(Builders, MovementAndCombat) {
  const Bytes vid = Le(0x01020304, 4);
  // One position takes 12 bytes behind a header and a two-byte size: 3 + 12 = 15 for one, 3 + 24 =
  // 27 (0x1B) for two, and 3 for an empty list, which is still sent.
  RunRows(kPlain, {
      {"sync one", [](Session& s, std::string& e) { return s.SendSyncPosition(0x01020304, -5, 7, e); },
       "HEADER_CG_SYNC_POSITION", Cat({Le(15, 2), vid, Le(uint32_t(-5), 4), Le(7, 4)})},
      {"sync two", [](Session& s, std::string& e) { return s.SendSyncPositions({{1, 2, 3}, {4, 5, 6}}, e); },
       "HEADER_CG_SYNC_POSITION", Cat({{0x1B, 0}, Le(1, 4), Le(2, 4), Le(3, 4), Le(4, 4), Le(5, 4), Le(6, 4)})},
      {"sync none", [](Session& s, std::string& e) { return s.SendSyncPositions({}, e); },
       "HEADER_CG_SYNC_POSITION", {3, 0}},
      {"attack", [](Session& s, std::string& e) { return s.SendAttack(0x01020304, e); },
       "HEADER_CG_ATTACK", Cat({{0}, vid, {0, 0}})},
      {"skill hit", [](Session& s, std::string& e) { return s.SendSkillHit(0x1AB, 0x01020304, e); },
       "HEADER_CG_ATTACK", Cat({{0xAB}, vid, {0, 0}})},
      {"use skill", [](Session& s, std::string& e) { return s.SendUseSkill(35, 0x01020304, e); },
       "HEADER_CG_USE_SKILL", Cat({Le(35, 4), vid})},
      {"shoot", [](Session& s, std::string& e) { return s.SendShoot(0x102, e); }, "HEADER_CG_SHOOT", {2}},
      {"fly", [](Session& s, std::string& e) { return s.SendFlyTarget(9, 100, -100, false, e); },
       "HEADER_CG_FLY_TARGETING", Cat({Le(9, 4), Le(100, 4), Le(uint32_t(-100), 4)})},
      {"add fly", [](Session& s, std::string& e) { return s.SendFlyTarget(9, 1, 2, true, e); },
       "HEADER_CG_ADD_FLY_TARGETING", Cat({Le(9, 4), Le(1, 4), Le(2, 4)})},
      {"fishing", [](Session& s, std::string& e) { return s.SendFishing(71, e); }, "HEADER_CG_FISHING", {71}},
      {"target info", [](Session& s, std::string& e) { return s.SendTargetInfoLoad(0x01020304, e); },
       "HEADER_CG_TARGET_INFO_LOAD", vid},
      {"pick up", [](Session& s, std::string& e) { return s.SendPickUp(0x01020304, e); }, "HEADER_CG_ITEM_PICKUP",
       vid},
  });
}

// An item position holds the window in its upper 16 bits and the cell in the lower 16. On the wire
// that is one window byte and a two-byte cell: (2 << 16) | 261 becomes 2, 5, 1. A plain number
// such as 7 has no window and goes out as window 1, so 1, 7, 0.
TEST(Builders, ItemsStorageAndUpgrades) {
  std::vector<int32_t> twenty;
  // Twenty cells in window 2, more than the soul refine packet has room for.
  for (int i = 1; i <= 20; ++i) twenty.push_back((2 << 16) | i);
  Bytes fifteen;
  // Only the first 15 cells are expected, at three bytes each, which makes 45 bytes. The row with
  // no cells has 45 zeros in the same place, so the packet keeps one length whatever the list
  // holds.
  for (int i = 1; i <= 15; ++i) fifteen = Cat({fifteen, {2, uint8_t(i), 0}});
  // In the plain profile most counts are one byte, so a move of 300 sends 0x2C, its low byte. The
  // exchange amount is treated differently: 4000000000 still fits 32 bits and is sent, while
  // 5000000000 is above 4294967295 and is refused with a text. An unused support cell,
  // uint32_t(-1), goes out as FF FF.
  RunRows(kPlain, {
      {"use cell 7", [](Session& s, std::string& e) { return s.SendItemUse(7, e); }, "HEADER_CG_ITEM_USE", {1, 7, 0}},
      {"use to item", [](Session& s, std::string& e) { return s.SendItemUseToItem(5, (2 << 16) | 261, e); },
       "HEADER_CG_ITEM_USE_TO_ITEM", {1, 5, 0, 2, 5, 1}},
      {"move 300 width 1", [](Session& s, std::string& e) { return s.SendItemMove(1, 2, 300, e); },
       "HEADER_CG_ITEM_MOVE", {1, 1, 0, 1, 2, 0, 0x2C}},
      {"drop 3", [](Session& s, std::string& e) { return s.SendItemDrop(4, 3, e); }, "HEADER_CG_ITEM_DROP2",
       {1, 4, 0, 0, 0, 0, 0, 3}},
      {"gold 1000", [](Session& s, std::string& e) { return s.SendGoldDrop(1000, e); }, "HEADER_CG_ITEM_DROP2",
       {0, 0, 0, 0xE8, 3, 0, 0, 0}},
      {"give", [](Session& s, std::string& e) { return s.SendGiveItem(77, 9, 2, e); }, "HEADER_CG_ITEM_GIVE",
       Cat({Le(77, 4), {1, 9, 0, 2}})},
      {"quick slot add", [](Session& s, std::string& e) { return s.SendQuickSlotAdd(0x103, 2, 0x105, e); },
       "HEADER_CG_QUICKSLOT_ADD", {3, 2, 5}},
      {"quick slot del", [](Session& s, std::string& e) { return s.SendQuickSlotDel(4, e); },
       "HEADER_CG_QUICKSLOT_DEL", {4}},
      {"refine size 3", [](Session& s, std::string& e) { return s.SendRefine(12, 1, e); }, "HEADER_CG_REFINE",
       {12, 1}},
      {"safebox in", [](Session& s, std::string& e) { return s.SendSafeboxCheckin(3, 40, e); },
       "HEADER_CG_SAFEBOX_CHECKIN", {3, 1, 40, 0}},
      {"safebox out", [](Session& s, std::string& e) { return s.SendSafeboxCheckout(4, (1 << 16) | 41, e); },
       "HEADER_CG_SAFEBOX_CHECKOUT", {4, 1, 41, 0}},
      {"mall out", [](Session& s, std::string& e) { return s.SendMallCheckout(5, 42, e); },
       "HEADER_CG_MALL_CHECKOUT", {5, 1, 42, 0}},
      {"exchange gold", [](Session& s, std::string& e) { return s.SendExchange(2, 4000000000u, 0, 0, e); },
       "HEADER_CG_EXCHANGE", Cat({{2}, Le(4000000000u, 4), {0, 1, 0, 0}})},
      {"exchange item", [](Session& s, std::string& e) { return s.SendExchange(3, 0, 4, 0x10005, e); },
       "HEADER_CG_EXCHANGE", Cat({{3}, Le(0, 4), {4, 1, 5, 0}})},
      // The fallback width of 4 cannot hold this amount: refused, not cut to its low bytes.
      {"exchange beyond 32 bits", [](Session& s, std::string& e) { return s.SendExchange(2, 5000000000ull, 0, 0, e); },
       "", {}, "exchange amount 5000000000 does not fit the profile's field"},
      {"soul refine none", [](Session& s, std::string& e) { return s.SendDragonSoulRefine(1, {}, e); },
       "HEADER_CG_DRAGON_SOUL_REFINE", Cat({{1}, Zeros(45)})},
      {"soul refine twenty", [twenty](Session& s, std::string& e) { return s.SendDragonSoulRefine(2, twenty, e); },
       "HEADER_CG_DRAGON_SOUL_REFINE", Cat({{2}, fifteen})},
      {"sash", [](Session& s, std::string& e) { return s.SendSash(1, 2, (3 << 16) | 4, e); }, "HEADER_CG_SASH",
       Cat({{1, 0}, Zeros(4), {2, 3, 4, 0}, Zeros(12)})},
      {"cube", [](Session& s, std::string& e) { return s.SendCubeRenewal(2, 7, 8, e); }, "HEADER_CG_CUBE_RENEWAL",
       Cat({{2}, Le(7, 4), Le(8, 4)})},
      {"67 attr", [](Session& s, std::string& e) { return s.Send67Attr(1, 2, uint32_t(-1), 9, e); },
       "HEADER_CG_67_ATTR", {1, 2, 0xFF, 0xFF, 9, 0}},
      {"67 attr close", [](Session& s, std::string& e) { return s.Send67AttrClose(e); }, "HEADER_CG_CLOSE_67_ATTR",
       {}},
  });
}

// Repeats calls from the item table with other field widths. The fields in front of the changed
// one stay as they were, and only the count, amount or tail differs, which shows that the builders
// take these widths from the profile.
TEST(Builders, WidthsAndSizesFromTheProfile) {
  RunRows(With([](ProfileOptions& o) {
        // Two bytes hold the whole count: 300 is sent as 2C 01, where one byte gave just 2C.
        o.itemMoveCountWidth = 2;
        // Dropping items and dropping gold share one packet, so the wider count also adds three
        // zero bytes to the gold row, whose count is 0.
        o.itemDropCountWidth = 4;
        o.giveCountWidth = 2;
        // With eight bytes the amount of 5000000000, refused in the plain profile, fits and is
        // sent.
        o.exchangeArgWidth = 8;
        // The size includes the header, so 5 means four payload bytes. The plain profile's 3
        // leaves two, and the added pair is 1, 0.
        o.refineSize = 5;
      }),
      {
          {"move 300 width 2", [](Session& s, std::string& e) { return s.SendItemMove(1, 2, 300, e); },
           "HEADER_CG_ITEM_MOVE", {1, 1, 0, 1, 2, 0, 0x2C, 0x01}},
          {"drop width 4", [](Session& s, std::string& e) { return s.SendItemDrop(4, 3, e); }, "HEADER_CG_ITEM_DROP2",
           {1, 4, 0, 0, 0, 0, 0, 3, 0, 0, 0}},
          {"gold width 4", [](Session& s, std::string& e) { return s.SendGoldDrop(1000, e); }, "HEADER_CG_ITEM_DROP2",
           {0, 0, 0, 0xE8, 3, 0, 0, 0, 0, 0, 0}},
          {"give width 2", [](Session& s, std::string& e) { return s.SendGiveItem(1, 2, 300, e); },
           "HEADER_CG_ITEM_GIVE", Cat({Le(1, 4), {1, 2, 0, 0x2C, 1}})},
          {"exchange width 8", [](Session& s, std::string& e) { return s.SendExchange(2, 5000000000ull, 0, 0, e); },
           "HEADER_CG_EXCHANGE", Cat({{2}, Le(5000000000ull, 8), {0, 1, 0, 0}})},
          {"refine size 5", [](Session& s, std::string& e) { return s.SendRefine(12, 1, e); }, "HEADER_CG_REFINE",
           {12, 1, 1, 0}},
      });
  // Without the width entries the counts take one byte; a width of 0 sends none.
  RunRows(With([](ProfileOptions& o) {
        o.omit = {"size TPacketCGItemDrop2.count"};
        o.itemMoveCountWidth = 0;
      }),
      {
          {"drop without width", [](Session& s, std::string& e) { return s.SendItemDrop(4, 3, e); },
           "HEADER_CG_ITEM_DROP2", {1, 4, 0, 0, 0, 0, 0, 3}},
          {"move width 0", [](Session& s, std::string& e) { return s.SendItemMove(1, 2, 300, e); },
           "HEADER_CG_ITEM_MOVE", {1, 1, 0, 1, 2, 0}},
      });
}

// Covers packets that carry text. Their lengths are the delicate part: some have a two-byte size
// in front, some a fixed field filled with zeros, and some a one-byte length.
TEST(Builders, ChatPartyGuildFriendsAndScripts) {
  // Longer than any name field here. The whisper keeps 24 letters and a zero, the friend request
  // 23 letters and a zero.
  const std::string name30(30, 'n');
  // The guild comment is cut to 50 letters; with the ending zero its length byte says 51.
  const std::string comment60(60, 'c');
  // These sit on both sides of the limit between two quest packets. 64 letters and a zero fill the
  // 65 bytes of the short one; 65 letters go into the long one, where 447 zeros fill the field up
  // to 512 bytes.
  const std::string text64(64, 'q'), text65(65, 'q');
  // Chat adds five bytes to its text (header, two for the size, type, ending zero), so "hi" gives
  // 7. At 65531 letters the size would be 65536, one more than two bytes hold, hence the refusal.
  // A whisper adds 29 because of its 25-byte name field, so there the first refused length is
  // 65507.
  RunRows(kPlain, {
      {"chat hi", [](Session& s, std::string& e) { return s.SendChat("hi", e, 0); }, "HEADER_CG_CHAT",
       {7, 0, 0, 'h', 'i', 0}},
      {"chat 3 bytes", [](Session& s, std::string& e) { return s.SendChat("abc", e, 4); }, "HEADER_CG_CHAT",
       {8, 0, 4, 'a', 'b', 'c', 0}},
      {"chat empty", [](Session& s, std::string& e) { return s.SendChat("", e, 0); }, "HEADER_CG_CHAT", {5, 0, 0, 0}},
      {"chat too long", [](Session& s, std::string& e) { return s.SendChat(std::string(65531, 'x'), e, 0); }, "", {},
       "chat line of 65531 bytes is too long"},
      {"whisper long name", [name30](Session& s, std::string& e) { return s.SendWhisper(name30, "yo", e); },
       "HEADER_CG_WHISPER", Cat({{31, 0}, Field(name30, 24), {0}, Str("yo"), {0}})},
      {"whisper empty", [](Session& s, std::string& e) { return s.SendWhisper("Ana", "", e); }, "HEADER_CG_WHISPER",
       Cat({{29, 0}, Field("Ana", 25), {0}})},
      {"whisper too long", [](Session& s, std::string& e) { return s.SendWhisper("Ana", std::string(65507, 'w'), e); },
       "", {}, "whisper of 65507 bytes is too long"},
      {"party invite", [](Session& s, std::string& e) { return s.SendPartyInvite(5, e); }, "HEADER_CG_PARTY_INVITE",
       Le(5, 4)},
      {"party refuse", [](Session& s, std::string& e) { return s.SendPartyAnswer(5, false, e); },
       "HEADER_CG_PARTY_INVITE_ANSWER", Cat({Le(5, 4), {0}})},
      {"party remove", [](Session& s, std::string& e) { return s.SendPartyRemove(6, e); }, "HEADER_CG_PARTY_REMOVE",
       Le(6, 4)},
      {"party role", [](Session& s, std::string& e) { return s.SendPartySetState(6, 3, true, e); },
       "HEADER_CG_PARTY_SET_STATE", Cat({Le(6, 4), {3, 1}})},
      {"party mode", [](Session& s, std::string& e) { return s.SendPartyParameter(2, e); },
       "HEADER_CG_PARTY_PARAMETER", {2}},
      {"party skill", [](Session& s, std::string& e) { return s.SendPartyUseSkill(2, 8, e); },
       "HEADER_CG_PARTY_USE_SKILL", Cat({{2}, Le(8, 4)})},
      {"guild comment cut", [comment60](Session& s, std::string& e) { return s.SendGuildComment(comment60, e); },
       "HEADER_CG_GUILD", Cat({{12, 51}, Str(std::string(50, 'c')), {0}})},
      {"guild comment empty", [](Session& s, std::string& e) { return s.SendGuildComment("", e); },
       "HEADER_CG_GUILD", {12, 1, 0}},
      {"guild delete comment", [](Session& s, std::string& e) { return s.SendGuildDeleteComment(9, e); },
       "HEADER_CG_GUILD", Cat({{13}, Le(9, 4)})},
      {"guild refresh", [](Session& s, std::string& e) { return s.SendGuildRefreshComments(e); }, "HEADER_CG_GUILD",
       {14}},
      {"guild grade name", [](Session& s, std::string& e) { return s.SendGuildGradeName(3, "abcdefghijkl", e); },
       "HEADER_CG_GUILD", Cat({{15, 3}, Str("abcdefgh"), {0}})},
      {"guild grade authority", [](Session& s, std::string& e) { return s.SendGuildGradeAuthority(3, 0x0F, e); },
       "HEADER_CG_GUILD", {16, 3, 0x0F}},
      {"guild charge", [](Session& s, std::string& e) { return s.SendGuildChargePower(500, e); }, "HEADER_CG_GUILD",
       Cat({{17}, Le(500, 4)})},
      {"guild offer", [](Session& s, std::string& e) { return s.SendGuildOffer(600, e); }, "HEADER_CG_GUILD",
       Cat({{18}, Le(600, 4)})},
      {"guild member grade", [](Session& s, std::string& e) { return s.SendGuildMemberGrade(7, 2, e); },
       "HEADER_CG_GUILD", Cat({{19}, Le(7, 4), {2}})},
      {"guild general", [](Session& s, std::string& e) { return s.SendGuildMemberGeneral(7, true, e); },
       "HEADER_CG_GUILD", Cat({{20}, Le(7, 4), {1}})},
      {"guild add", [](Session& s, std::string& e) { return s.SendGuildAddMember(8, e); }, "HEADER_CG_GUILD",
       Cat({{21}, Le(8, 4)})},
      {"guild answer", [](Session& s, std::string& e) { return s.SendGuildInviteAnswer(10, false, e); },
       "HEADER_CG_GUILD", Cat({{22}, Le(10, 4), {0}})},
      {"friend by vid", [](Session& s, std::string& e) { return s.SendMessengerAddByVid(11, e); },
       "HEADER_CG_MESSENGER", Cat({{0}, Le(11, 4)})},
      {"friend by name", [name30](Session& s, std::string& e) { return s.SendMessengerAddByName(name30, e); },
       "HEADER_CG_MESSENGER", Cat({{1}, Field(name30, 23), {0}})},
      {"friend remove", [](Session& s, std::string& e) { return s.SendMessengerRemove("Bo", e); },
       "HEADER_CG_MESSENGER", Cat({{2}, Field("Bo", 24)})},
      {"click", [](Session& s, std::string& e) { return s.SendOnClick(12, e); }, "HEADER_CG_ON_CLICK", Le(12, 4)},
      {"answer", [](Session& s, std::string& e) { return s.SendScriptAnswer(254, e); }, "HEADER_CG_SCRIPT_ANSWER",
       {254}},
      {"letter", [](Session& s, std::string& e) { return s.SendScriptButton(13, e); }, "HEADER_CG_SCRIPT_BUTTON",
       Le(13, 4)},
      {"select item", [](Session& s, std::string& e) { return s.SendScriptSelectItem(14, e); },
       "HEADER_CG_SCRIPT_SELECT_ITEM", Le(14, 4)},
      {"confirm", [](Session& s, std::string& e) { return s.SendQuestConfirm(true, 15, e); },
       "HEADER_CG_QUEST_CONFIRM", Cat({{1}, Le(15, 4)})},
      {"input 64", [text64](Session& s, std::string& e) { return s.SendQuestInput(text64, e); },
       "HEADER_CG_QUEST_INPUT_STRING", Cat({Str(text64), {0}})},
      {"input 65", [text65](Session& s, std::string& e) { return s.SendQuestInput(text65, e); },
       "HEADER_CG_QUEST_INPUT_LONG_STRING", Cat({Str(text65), Zeros(447)})},
      {"input empty", [](Session& s, std::string& e) { return s.SendQuestInput("", e); },
       "HEADER_CG_QUEST_INPUT_STRING", Zeros(65)},
  });
  // A profile without the grade-name limit takes 8; a missing guild sub-header goes out as 0xFF.
  RunRows(With([](ProfileOptions& o) {
        o.omit = {"const GUILD_GRADE_NAME_MAX_LEN", "const GUILD_SUBHEADER_CG_REFRESH_COMMENT"};
      }),
      {
          {"grade name fallback", [](Session& s, std::string& e) { return s.SendGuildGradeName(1, "abcdefghijkl", e); },
           "HEADER_CG_GUILD", Cat({{15, 1}, Str("abcdefgh"), {0}})},
          {"missing sub-header", [](Session& s, std::string& e) { return s.SendGuildRefreshComments(e); },
           "HEADER_CG_GUILD", {0xFF}},
      });
  // Without the name offset the whisper still goes, with an empty name field.
  RunRows(With([](ProfileOptions& o) { o.omit = {"offset TPacketCGWhisper.szNameTo"}; }),
      {{"whisper without offset", [](Session& s, std::string& e) { return s.SendWhisper("Ana", "x", e); },
        "HEADER_CG_WHISPER", Cat({{30, 0}, Zeros(25), Str("x"), {0}})}});
}

// Shop requests share one structure: a sub-header picks the action, and the arguments go either
// into the structure or behind it. Rows with 38 or 39 zeros show the parts a request leaves empty.
TEST(Builders, ShopsAndFeatureWindows) {
  const Bytes shop = Zeros(38);  // TPacketCGShop is 40 bytes here: header, sub-header, 38 more
  const std::string title40(40, 't');
  // The leading 7 is the packet's whole size: header, four bytes for the size itself, sub-header
  // and slot.
  Bytes stopBytes = Cat({Le(7, 4), {2, 3}});
  // The switchbot takes two sets of five bonuses, each with a type and a value. The values include
  // a negative one and one above 255, to show the width and byte order on the wire.
  int32_t types[2][5] = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
  int32_t values[2][5] = {{-1, 300, 0, 0, 0}, {0, 0, 0, 0, 7}};
  Bytes start;
  // Builds ten groups of three bytes, the type and then a two-byte value, one whole set after the
  // other. The first group is 01 FF FF, since -1 is cut to 16 bits, and the second is 02 2C 01.
  // These 30 bytes and the 7 in front give the 37 in the start row.
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < 5; ++i) start = Cat({start, {uint8_t(types[s][i])}, Le(uint16_t(values[s][i]), 2)});
  // Buying sends 1, the 38 zeros, then 1 and 7 behind the structure. The offline purchase writes
  // its shop id inside the structure, followed by the low byte of 300, which is 44. The title
  // starts at byte 7 counted from the header (1 + 1 + 5) and is cut to 32 letters with a zero
  // after them. The catch king packet counts its own size: 5 with the value, 4 without.
  RunRows(kPlain, {
      {"buy", [](Session& s, std::string& e) { return s.SendShopBuy(7, e); }, "HEADER_CG_SHOP",
       Cat({{1}, shop, {1, 7}})},
      {"sell", [](Session& s, std::string& e) { return s.SendShopSell(10, 2, e); }, "HEADER_CG_SHOP",
       Cat({{3}, shop, {10, 2}})},
      {"end", [](Session& s, std::string& e) { return s.SendShopEnd(e); }, "HEADER_CG_SHOP", Cat({{0}, shop})},
      {"offline buy", [](Session& s, std::string& e) { return s.SendOfflineShopBuy(0x0A0B0C0D, 300, e); },
       "HEADER_CG_OFFLINE_SHOP", Cat({{1}, Le(0x0A0B0C0D, 4), {44}, Zeros(33)})},
      {"offline end", [](Session& s, std::string& e) { return s.SendOfflineShopEnd(e); }, "HEADER_CG_OFFLINE_SHOP",
       Zeros(39)},
      {"get item sends no value", [](Session& s, std::string& e) { return s.SendOfflineShopRequest("GET_ITEM", 9, e); },
       "HEADER_CG_OFFLINE_SHOP", Cat({{10}, Zeros(38)})},
      {"remove item", [](Session& s, std::string& e) { return s.SendOfflineShopRequest("REMOVE_ITEM", 9, e); },
       "HEADER_CG_OFFLINE_SHOP", Cat({{9}, Zeros(38), {9}})},
      {"unknown request", [](Session& s, std::string& e) { return s.SendOfflineShopRequest("NOPE", 1, e); }, "", {},
       "profile has no SHOP_SUBHEADER_CG_NOPE"},
      {"title cut at 32", [title40](Session& s, std::string& e) { return s.SendOfflineShopTitle(title40, e); },
       "HEADER_CG_OFFLINE_SHOP", Cat({{13}, Zeros(5), Str(std::string(32, 't')), {0}})},
      {"switchbot start", [&](Session& s, std::string& e) { return s.SendSwitchbotStart(3, types, values, e); },
       "HEADER_CG_SWITCHBOT", Cat({Le(37, 4), {1, 3}, start})},
      {"switchbot stop", [](Session& s, std::string& e) { return s.SendSwitchbotStop(3, e); }, "HEADER_CG_SWITCHBOT",
       stopBytes},
      {"battle pass", [](Session& s, std::string& e) { return s.SendBattlePass(2, 99, e); }, "HEADER_CG_BATTLEPASS",
       Cat({{2}, Le(99, 4)})},
      {"dungeon info", [](Session& s, std::string& e) { return s.SendDungeonInfo(1, 5, e); },
       "HEADER_CG_DUNGEON_INFO_SYSTEM", Cat({{1}, Le(5, 4)})},
      {"catch king 0", [](Session& s, std::string& e) { return s.SendCatchKing(0, 3, e); },
       "HEADER_CG_MINI_GAME_CATCH_KING", {5, 0, 0, 3}},
      {"catch king 1", [](Session& s, std::string& e) { return s.SendCatchKing(1, 3, e); },
       "HEADER_CG_MINI_GAME_CATCH_KING", {4, 0, 1}},
  });
  // A two-byte shop structure, the sale's window byte and a two-byte count.
  RunRows(With([](ProfileOptions& o) {
        // The structure is now just the header and sub-header, so the arguments follow at once and
        // the 38 zeros are gone.
        o.shortShop = true;
        // The sale gains a byte for the window. A position without one sends 1, and (2 << 16) |
        // 300 sends window 2 and then 44, the low byte of the cell.
        o.shopSellWindow = 1;
        o.shopSellCountBytes = 2;
      }),
      {
          {"buy short", [](Session& s, std::string& e) { return s.SendShopBuy(7, e); }, "HEADER_CG_SHOP", {1, 1, 7}},
          {"sell window", [](Session& s, std::string& e) { return s.SendShopSell(10, 2, e); }, "HEADER_CG_SHOP",
           {3, 1, 10, 2, 0}},
          {"sell cell above 255", [](Session& s, std::string& e) { return s.SendShopSell((2 << 16) | 300, 1, e); },
           "HEADER_CG_SHOP", {3, 2, 44, 1, 0}},
      });
  // Without the switchbot's structure size the fallback of 7 applies.
  RunRows(With([](ProfileOptions& o) { o.omit = {"size TPacketCGSwitchbot"}; }),
      {{"stop on the fallback size", [](Session& s, std::string& e) { return s.SendSwitchbotStop(3, e); },
        "HEADER_CG_SWITCHBOT", stopBytes}});
}

// Each row checks the text a player or log would get when the profile lacks what a builder needs.
// Some builders have their own wording, others name the missing packet. Nothing may go out for
// these rows, which the marker packet in RunRows confirms.
TEST(Builders, MissingEntriesFailWithTheirTexts) {
  RunRows(With([](ProfileOptions& o) {
        // Two of the gaps depend on the arguments: the added fly target is missed only when the
        // flag is true, and the long quest packet only for a text over 64 letters, which is why
        // that row sends 70.
        o.omit = {"cg HEADER_CG_SWITCHBOT",          "cg HEADER_CG_BATTLEPASS",
                  "cg HEADER_CG_MINI_GAME_CATCH_KING", "cg HEADER_CG_DUNGEON_INFO_SYSTEM",
                  "size TPacketCGShopSearch",        "const SHOP_SUBHEADER_CG_CHANGE_TITLE",
                  "size TShopDecoration",            "size TOfflineShopItemTable",
                  "cg HEADER_CG_ITEM_USE",           "cg HEADER_CG_GUILD",
                  "cg HEADER_CG_ADD_FLY_TARGETING",  "cg HEADER_CG_SAFEBOX_CHECKOUT",
                  "cg HEADER_CG_QUEST_INPUT_LONG_STRING"};
        // Both sizes are one more than the packets really have: a move is 16 bytes and an attack
        // is 8, header included. The builders must notice the difference and refuse to send.
        o.extraLines = {"size TPacketCGMove 17", "size TPacketCGAttack 9"};
      }),
      {
          {"switchbot", [](Session& s, std::string& e) { return s.SendSwitchbotStop(1, e); }, "", {},
           "profile has no switchbot"},
          {"battle pass", [](Session& s, std::string& e) { return s.SendBattlePass(1, 1, e); }, "", {},
           "profile has no battle pass"},
          {"catch king", [](Session& s, std::string& e) { return s.SendCatchKing(0, 1, e); }, "", {},
           "profile has no catch the king"},
          {"dungeon", [](Session& s, std::string& e) { return s.SendDungeonInfo(0, 1, e); }, "", {},
           "profile has no dungeon info"},
          {"search", [](Session& s, std::string& e) { return s.SendShopSearch({}, e); }, "", {},
           "profile has no shop search"},
          {"title", [](Session& s, std::string& e) { return s.SendOfflineShopTitle("t", e); }, "", {},
           "profile has no offline shop title change"},
          {"decoration", [](Session& s, std::string& e) { return s.SendOfflineShopDecoration("d", 1, 1, e); }, "",
           {}, "profile has no offline shop decoration change"},
          {"build", [](Session& s, std::string& e) { return s.SendBuildOfflineShop("s", {{}}, 1, 1, e); }, "", {},
           "offline shop: nothing to sell, or the profile lacks its packets"},
          {"item use", [](Session& s, std::string& e) { return s.SendItemUse(1, e); }, "", {},
           "profile has no HEADER_CG_ITEM_USE"},
          {"guild", [](Session& s, std::string& e) { return s.SendGuildOffer(1, e); }, "", {},
           "profile has no HEADER_CG_GUILD"},
          {"fly names its packet", [](Session& s, std::string& e) { return s.SendFlyTarget(1, 1, 1, true, e); }, "",
           {}, "profile has no HEADER_CG_ADD_FLY_TARGETING"},
          {"safebox", [](Session& s, std::string& e) { return s.SendSafeboxCheckout(1, 1, e); }, "", {},
           "profile has no HEADER_CG_SAFEBOX_CHECKOUT"},
          {"quest input names its packet", [](Session& s, std::string& e) { return s.SendQuestInput(std::string(70, 'x'), e); },
           "", {}, "profile has no HEADER_CG_QUEST_INPUT_LONG_STRING"},
          {"move layout", [](Session& s, std::string& e) { return s.SendMove(1, 0, 1, 1, e, 0); }, "", {},
           "move packet layout does not match the profile"},
          {"attack layout", [](Session& s, std::string& e) { return s.SendAttack(1, e); }, "", {},
           "attack packet layout does not match the profile"},
          // The skill hit is the same packet without the layout check.
          {"skill hit without check", [](Session& s, std::string& e) { return s.SendSkillHit(5, 1, e); },
           "HEADER_CG_ATTACK", Cat({{5}, Le(1, 4), {0, 0}})},
      });
}

// Lower-case digits with no spaces, to match the text the Python script prints: the bytes 0x2A,
// 0x01 give "2a01". The upper four bits come first.
std::string Hex(const Bytes& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (uint8_t b : bytes) text += {digits[b >> 4], digits[b & 15]};
  return text;
}

// The structures the profile lays out, against a packer written in Python from the same
// protocol.txt: the offline-shop build, the shop search, the title and the decoration.
TEST(Builders, ProfileLaidStructuresMatchAnIndependentPacker) {
  std::vector<Session::ShopListing> listings;
  std::string listingsJson;
  // 80 is the largest number of listings the builder accepts; 81 is refused further down.
  for (int i = 0; i < 80; ++i) {
    // The values are chosen to reach different paths and widths. Each third item names window 3,
    // so item 3 is cell 203 there, while the others are plain cells. Counts run from 200 to 279
    // and so pass the one-byte limit. Prices start at -5 and end at 9753086331943, far beyond 32
    // bits.
    Session::ShopListing item{i % 3 == 0 ? (3 << 16) | (i + 200) : i, uint32_t(1000 + i), 200 + i,
                              int64_t(i) * 123456789012LL - 5, i};
    listings.push_back(item);
    // Writes the same numbers as JSON for the Python side. A field added to the listing must be
    // added here too, or the script would pack the structure without it. The comma goes in front
    // of each item but the first.
    listingsJson += std::string(i ? "," : "") + "{\"position\":" + std::to_string(item.position) +
                    ",\"vnum\":" + std::to_string(item.vnum) + ",\"count\":" + std::to_string(item.count) +
                    ",\"price\":" + std::to_string(item.price) + ",\"display\":" + std::to_string(i) + "}";
  }
  Session::ShopSearchQuery full;
  full.category = 5;
  full.subCategory = 2;
  // Set to plain letters on purpose, since the JSON below is put together without escaping.
  full.text = std::string(60, 's');
  full.minLevel = 10;
  full.maxLevel = 99;
  full.minRefine = 1;
  full.maxRefine = 9;
  full.character = 3;
  full.minPrice = 100;
  // Too large for 32 bits, so a price cut to four bytes would not match the script's output.
  full.maxPrice = 5000000000000000;
  const std::string sign40(40, 'g'), title40(40, 't');
  // Turns a search into the JSON the script expects. The text is inserted as it is; a quote or
  // backslash in it would break the JSON.
  auto query = [](const Session::ShopSearchQuery& q) {
    return "{\"category\":" + std::to_string(q.category) + ",\"subCategory\":" + std::to_string(q.subCategory) +
           ",\"text\":\"" + q.text + "\",\"minLevel\":" + std::to_string(q.minLevel) +
           ",\"maxLevel\":" + std::to_string(q.maxLevel) + ",\"minRefine\":" + std::to_string(q.minRefine) +
           ",\"maxRefine\":" + std::to_string(q.maxRefine) + ",\"character\":" + std::to_string(q.character) +
           ",\"minPrice\":" + std::to_string(q.minPrice) + ",\"maxPrice\":" + std::to_string(q.maxPrice) + "}";
  };
  // The same request in two forms: builder and json drive the Python script, and call drives the
  // session. The two must be kept in step by hand, as nothing here derives one from the other.
  struct Case {
    std::string builder, json;
    std::function<bool(Session&, std::string&)> call;
  };
  // The numbers appear in decimal in the JSON because it has no hexadecimal: 16909060 is the
  // 0x01020304 of the call. The search runs once with an empty query and once with each field set.
  // The lambdas refer to the local variables above, which live until the end of the test.
  const std::vector<Case> cases = {
      {"build", "{\"sign\":\"" + sign40 + "\",\"vnum\":16909060,\"title\":3,\"listings\":[" + listingsJson + "]}",
       [&](Session& s, std::string& e) { return s.SendBuildOfflineShop(sign40, listings, 0x01020304, 3, e); }},
      {"search", query({}), [](Session& s, std::string& e) { return s.SendShopSearch({}, e); }},
      {"search", query(full), [&](Session& s, std::string& e) { return s.SendShopSearch(full, e); }},
      {"title", "{\"title\":\"" + title40 + "\"}",
       [&](Session& s, std::string& e) { return s.SendOfflineShopTitle(title40, e); }},
      {"decoration", "{\"sign\":\"" + sign40 + "\",\"vnum\":511,\"type\":2}",
       [&](Session& s, std::string& e) { return s.SendOfflineShopDecoration(sign40, 511, 2, e); }},
  };
  // The default layouts, then a price and a title near the end of their structures.
  for (const ProfileOptions& options :
       {kPlain, With([](ProfileOptions& o) {
          o.extraLines = {"offset TPacketCGShopSearch.price 80", "offset TPacketCGShop.title 30"};
        })}) {
    // A new rig for each layout, since the session keeps the profile it was built with.
    BuilderRig rig(options);
    ASSERT_TRUE(rig.connected);
    r6test::TempDir folder;
    // Writes the rig's own profile to disk, so that the script reads the same headers, sizes and
    // offsets as the session uses. Another generated profile could have other headers.
    ASSERT_TRUE(rig.gen->WriteTo(folder.path()));
    for (const Case& c : cases) {
      std::string error;
      EXPECT_TRUE(c.call(*rig.session, error)) << c.builder << ": " << error;
    }
    // More than 80 listings, or none, are refused and nothing goes out.
    std::string error;
    std::vector<Session::ShopListing> tooMany = listings;
    // The list now has 81 entries, one over the limit.
    tooMany.push_back({});
    EXPECT_FALSE(rig.session->SendBuildOfflineShop("s", tooMany, 1, 1, error));
    EXPECT_EQ(error, "offline shop: nothing to sell, or the profile lacks its packets");
    EXPECT_FALSE(rig.session->SendBuildOfflineShop("s", {}, 1, 1, error));
    // The marker again: with five cases the server must hold exactly six packets, the last of them
    // this target. A packet from one of the refused builds would make it seven.
    ASSERT_TRUE(rig.session->SendTarget(1, error)) << error;
    ASSERT_TRUE(rig.line.WaitFor(cases.size() + 1));
    const auto got = rig.line.Packets();
    ASSERT_EQ(got.size(), cases.size() + 1);
    EXPECT_EQ(got.back().name, "HEADER_CG_TARGET");
    for (size_t i = 0; i < cases.size(); ++i) {
      // The script runs once per case, after the sending is finished, so its run time does not
      // hold up the connection.
      const auto packed = r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/profile_pack.py",
                                            {folder.path(), cases[i].builder, cases[i].json});
      // Checked before the output, because the text of a failed run would only give a confusing
      // difference.
      ASSERT_EQ(packed.exitCode, 0) << cases[i].builder;
      // The newline belongs to the script's printed line. The index is in the message because two
      // cases share the builder name "search".
      EXPECT_EQ(Hex(got[i].bytes) + "\n", packed.out) << cases[i].builder << " " << i;
    }
  }
}

// The switchbot's start against a Python writer that packs the same protocol.txt,
// with the structure's own size and with a larger one (the pairs follow it).
TEST(Builders, SwitchbotStartMatchesAPythonWriter) {
  // Empty pairs stand between filled ones, so the writer must keep their places. 65535 is the
  // largest value that two bytes hold, and 255 the largest type that one byte holds.
  const int32_t types[2][5] = {{1, 72, 0, 0, 255}, {0, 0, 5, 0, 71}};
  const int32_t values[2][5] = {{65535, 50, 0, 0, 1}, {0, 0, 300, 0, 20}};
  // The two sets are flattened into one list of ten, first set first, in the order in which the
  // packet carries them.
  const std::string json =
      "{\"slot\":4,\"types\":[1,72,0,0,255,0,0,5,0,71],\"values\":[65535,50,0,0,1,0,0,300,0,20]}";
  for (const ProfileOptions& options :
       {kPlain, With([](ProfileOptions& o) {
          // The generated size line is taken out first, so the profile has just the one that says
          // 12. The pairs must then start after 12 bytes and not after 7.
          o.omit = {"size TPacketCGSwitchbot"};
          o.extraLines = {"size TPacketCGSwitchbot 12"};
        })}) {
    BuilderRig rig(options);
    ASSERT_TRUE(rig.connected);
    r6test::TempDir folder;
    ASSERT_TRUE(rig.gen->WriteTo(folder.path()));
    std::string error;
    // An ASSERT, since without this packet there is nothing to compare below.
    ASSERT_TRUE(rig.session->SendSwitchbotStart(4, types, values, error)) << error;
    ASSERT_TRUE(rig.line.WaitFor(1));
    const auto got = rig.line.Packets();
    ASSERT_EQ(got.size(), 1u);
    const auto packed = r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/profile_pack.py",
                                          {folder.path(), "switchbot_start", json});
    ASSERT_EQ(packed.exitCode, 0) << packed.out;
    EXPECT_EQ(Hex(got[0].bytes) + "\n", packed.out);
  }
}

// The crafting window's craft and close, and the bonus window's request with
// and without a support cell, against Python's struct over the same profile.
TEST(Builders, CraftingAndBonusRequestsMatchPythonStruct) {
  // Again one request in two forms: JSON for the script and a call for the session, with the same
  // numbers in both.
  struct Case {
    std::string builder, json;
    std::function<bool(Session&, std::string&)> call;
  };
  // 4294967295 fills all four bytes of its field, and 65536 needs the third byte, so a field of
  // two bytes would show. The support cell of -1 in the JSON stands for uint32_t(-1) in the call,
  // the value for no support item.
  const std::vector<Case> cases = {
      {"cube_renewal", "{\"sub\":4,\"first\":17,\"second\":200}",
       [](Session& s, std::string& e) { return s.SendCubeRenewal(4, 17, 200, e); }},
      {"cube_renewal", "{\"sub\":5,\"first\":0,\"second\":0}",
       [](Session& s, std::string& e) { return s.SendCubeRenewal(5, 0, 0, e); }},
      {"cube_renewal", "{\"sub\":4,\"first\":4294967295,\"second\":65536}",
       [](Session& s, std::string& e) { return s.SendCubeRenewal(4, 4294967295u, 65536, e); }},
      {"attr67", "{\"material\":10,\"support\":0,\"supportCell\":-1,\"cell\":44}",
       [](Session& s, std::string& e) { return s.Send67Attr(10, 0, uint32_t(-1), 44, e); }},
      {"attr67", "{\"material\":1,\"support\":5,\"supportCell\":89,\"cell\":0}",
       [](Session& s, std::string& e) { return s.Send67Attr(1, 5, 89, 0, e); }},
  };
  // All cases go over one connection, because they need the same profile. Packet i then belongs to
  // case i.
  BuilderRig rig(kPlain);
  ASSERT_TRUE(rig.connected);
  r6test::TempDir folder;
  ASSERT_TRUE(rig.gen->WriteTo(folder.path()));
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(c.call(*rig.session, error)) << c.builder << ": " << error;
  }
  ASSERT_TRUE(rig.line.WaitFor(cases.size()));
  const auto got = rig.line.Packets();
  ASSERT_EQ(got.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto packed = r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/profile_pack.py",
                                          {folder.path(), cases[i].builder, cases[i].json});
    ASSERT_EQ(packed.exitCode, 0) << cases[i].builder;
    EXPECT_EQ(Hex(got[i].bytes) + "\n", packed.out) << cases[i].builder << " " << i;
  }
  // Counted by hand, as a check that does not depend on the script: header, sub-command and two
  // four-byte numbers make 10.
  EXPECT_EQ(got[0].bytes.size(), 10u) << "the craft is ten bytes";
  // Case 3 is the first bonus request. Header, material, support, and two cells of two bytes each
  // make 7.
  EXPECT_EQ(got[3].bytes.size(), 7u) << "the bonus request is seven";
}

// While the server's phase is the dead phase, item packets are dropped unwritten (and
// count as sent); chat still goes out.
TEST(Builders, DeadPhaseWritesOnlyChatAndTargets) {
  // The one row makes three calls joined by &&, so chat is reached only if the dropped packets
  // report success. The server must then see the chat and the marker and nothing else. The chat
  // size is 6: five fixed bytes and one letter.
  RunRows(kPlain,
      {
          {"item use dropped",
           [](Session& s, std::string& e) {
             return s.SendItemUse(1, e) && s.SendAttack(2, e) && s.SendChat("x", e, 0);
           },
           "HEADER_CG_CHAT", {6, 0, 0, 'x', 0}},
      },
      "PHASE_DEAD");
}

// The move packet: function, argument, rotation step, position and the server clock.
TEST(Builders, MoveRotationStepsAndServerTime) {
  // Rotation is sent in steps of 5 degrees after wrapping into one turn: 725.3 becomes 5.3 and so
  // step 1, -5 becomes 355 and so step 71. The value -1e-30 is the hard one, because adding 360 to
  // it in float gives exactly 360, which would be step 72 and outside the turn; 71 is expected.
  // Values that are not finite give 0.
  struct Case {
    float rotation;
    uint8_t step;
  } cases[] = {{0, 0},   {4.99f, 0},   {355, 71},   {-5, 71},   {725.3f, 1}, {-0.5f, 71},
               {359.99f, 71}, {-1e-30f, 71}, {std::nanf(""), 0}, {INFINITY, 0}, {-INFINITY, 0}};
  BuilderRig rig(kPlain);
  ASSERT_TRUE(rig.connected);
  std::vector<std::pair<uint32_t, uint32_t>> times;
  for (const Case& c : cases) {
    std::string error;
    // The clock is read just before and just after each send, so the packet's own time must lie
    // between the two, however slow the machine is.
    const uint32_t before = rig.session->ServerTime();
    // 0x85 is the function byte and the 7 at the end is the argument byte. In the packet the
    // argument comes right after the function, ahead of the rotation step.
    ASSERT_TRUE(rig.session->SendMove(0x85, c.rotation, -10, 20, error, 7)) << error;
    times.push_back({before, rig.session->ServerTime()});
  }
  ASSERT_TRUE(rig.line.WaitFor(std::size(cases)));
  const auto got = rig.line.Packets();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Bytes& b = got[i].bytes;
    ASSERT_EQ(b.size(), 16u);
    // The first 12 bytes are fixed by the arguments: header, function, argument and step at one
    // byte each, then two four-byte coordinates. The last four hold the clock and are checked
    // separately.
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 12),
              Cat({{rig.H("HEADER_CG_MOVE"), 0x85, 7, cases[i].step}, Le(uint32_t(-10), 4), Le(20, 4)}))
        << cases[i].rotation;
    // The top byte is cast before the shift, because a byte of 128 or more shifted by 24 would
    // overflow a signed int.
    const uint32_t time = uint32_t(b[12] | b[13] << 8 | b[14] << 16 | uint32_t(b[15]) << 24);
    // Equal times are allowed, since the clock may not have moved between the readings.
    EXPECT_GE(time, times[i].first);
    EXPECT_LE(time, times[i].second);
  }
  // The server clock follows the handshake: its time plus the delta, plus the time since.
  EXPECT_GE(times[0].first, rig.play.serverTime + rig.play.delta);
}

// The hexadecimal trace masks every argument of the password commands (the
// change command carries two); other lines show whole, and the wire carries
// the line as typed.
TEST(Builders, TraceMasksEveryPasswordArgument) {
  BuilderRig rig(kPlain);
  ASSERT_TRUE(rig.connected);
  struct Case {
    const char* line;
    // Counts all bytes behind the first separator, so "QRS TUVW" is 3 + 1 + 4 = 8 and the space
    // between the two passwords is masked as well. The last case has a longer command word that
    // only begins like a password command, and it must not be masked.
    size_t masked;  // bytes shown as "**" after the command word and its separator
  } cases[] = {
      {"/safebox_password QRS", 3},
      {"/mall_password QRSTU", 5},
      {"/safebox_change_password QRS TUVW", 8},
      {"/safebox_change_password\tQRS\tTUVW", 8},
      {"/safebox_password", 0},
      {"/say QRS", 0},
      {"/safebox_passwordx QRS", 0},
  };
  r6test::TempDir dir;
  // Flushes first, so that text already buffered goes to the real stderr and not into the file.
  fflush(stderr);
  // Keeps a copy of stderr, as dup2 below replaces descriptor 2 and it has to be put back.
  const int saved = dup(2);
  const int file = open((dir / "err").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  dup2(file, 2);
  // Set after the rig has connected and removed right after the sends, so that the tracing covers
  // just these chat lines.
  setenv("R6NET_TRACE_HEX", "1", 1);
  std::string error;
  bool ok = true;
  // No ASSERT here: it would leave the test at once, with stderr still going to the file. The
  // result is kept and checked after stderr is back. The && stops at the first failure, so error
  // keeps its text.
  for (const Case& c : cases) ok = ok && rig.session->SendChat(c.line, error, 0);
  unsetenv("R6NET_TRACE_HEX");
  fflush(stderr);
  // Happens before any check that can end the test, so that failure messages are visible.
  dup2(saved, 2);
  close(saved);
  close(file);
  ASSERT_TRUE(ok) << error;
  std::vector<std::string> lines;
  std::string trace = r6test::ReadWholeFile(dir / "err");
  // Collects the trace lines of chat packets and passes over whatever else was printed. Each entry
  // runs from the marker text up to the line's end.
  for (size_t at = trace.find("  > send HEADER_CG_CHAT"); at != std::string::npos;
       at = trace.find("  > send HEADER_CG_CHAT", at + 1))
    lines.push_back(trace.substr(at, trace.find('\n', at) - at));
  // Stops here on a wrong count, as the loop below pairs line i with case i.
  ASSERT_EQ(lines.size(), std::size(cases)) << trace;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.line);
    const std::string text = c.line;
    std::string masked;
    // One " **" for each hidden byte, so three letters give " ** ** **".
    for (size_t k = 0; k < c.masked; ++k) masked += " **";
    if (c.masked > 0) {
      // The 00 is the chat's ending zero, which stays readable and marks where the masked part
      // ends.
      EXPECT_NE(lines[i].find(masked + " 00"), std::string::npos) << lines[i];
      // No longer run of stars may exist either. Together the two checks fix the number of masked
      // bytes exactly.
      EXPECT_EQ(lines[i].find(masked + " **"), std::string::npos) << lines[i];
    } else {
      EXPECT_EQ(lines[i].find("**"), std::string::npos) << lines[i];
    }
    // "QRS" in hexadecimal shows only where nothing is masked.
    const bool shown = lines[i].find(" 51 52 53") != std::string::npos;
    // True for the "/say" line and for the longer command word. The password command without an
    // argument has no QRS to show, so there the expected answer is false.
    EXPECT_EQ(shown, c.masked == 0 && text.find("QRS") != std::string::npos) << lines[i];
  }
  ASSERT_TRUE(rig.line.WaitFor(std::size(cases)));
  // Packet 2 is the change command with two arguments. Its text has 33 bytes, and with five more
  // for the chat packet the size is 38. The passwords arrive unmasked, as only the trace hides
  // them.
  EXPECT_EQ(rig.line.Packets()[2].bytes, Cat({{rig.H("HEADER_CG_CHAT"), 38, 0, 0},
                                              Str("/safebox_change_password QRS TUVW"), {0}}));
}

}  // namespace
