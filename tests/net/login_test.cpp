// Scenarios of the login road against the scripted server: authentication, character
// list, creation, deletion, empire, selection, entering the game, cores and warps.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "net/proof.h"
#include "net/session.h"
#include "tests/net/support/login_play.h"
#include "tests/net/support/net_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::Fields;
using r6test::GeneratedProfile;
using r6test::Play;
using r6test::PlayCharacter;
using r6test::PlayState;
using r6test::ProfileOptions;
using r6test::ScriptServer;
using r6test::ServerLink;

// The key granted by the scripted authentication server. The game core scripts are given the same
// one, so both halves of a login agree.
constexpr uint32_t kLoginKey = 0x5eed1234;

// Reads a text field of a captured packet. It stops at the field's width, at the first zero byte
// or at the end of the packet, so a packet that is too short yields shorter text instead of a read
// outside it.
std::string Text(const std::vector<uint8_t>& b, size_t at, size_t width) {
  std::string s;
  for (size_t i = at; i < at + width && i < b.size() && b[i]; ++i) s += char(b[i]);
  return s;
}

// Holds what the scenarios share: a generated profile, its parsed form, the script settings and
// the client's log lines. A test starts its scripted servers first, because the client needs their
// ports, then drives a session against them. It closes the session's connection where a script
// still sits in WaitClosed, and calls Finish to collect the script's failures. Packets captured by
// a script are read after Finish, when the script no longer writes to them.
class LoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r6test::SandboxLogs();
    // The proof settings belong to the process, not to a session. They are emptied before and
    // after each test so that keys set by one scenario do not reach the next.
    r6net::SetProof({}, {});
    Build({});
  }
  void TearDown() override { r6net::SetProof({}, {}); }

  // Destroys the previous generated profile, so it has to run before the servers and sessions that
  // use the new one are made. Tests that need a special profile call it again after SetUp has
  // built the default.
  void Build(const ProfileOptions& options) {
    generated = std::make_unique<GeneratedProfile>(options);
    profile = r6test::LoadGenerated(*generated);
  }
  int Phase(const char* name) const { return generated->Const(name); }

  std::unique_ptr<r6net::Session> NewSession() {
    auto s = std::make_unique<r6net::Session>(profile);
    // The callback keeps a pointer to the fixture, so a session must not outlive it; the sessions
    // here are locals of the test bodies.
    s->log = [this](const std::string& line) { log.push_back(line); };
    // Short limits, so that scenarios in which an answer never comes still end quickly.
    s->timeouts = {2000, 2000, 600, 600, 2000};
    return s;
  }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  // An authentication server that accepts any login with kLoginKey.
  ScriptServer::Script Auth(std::string* user = nullptr, std::string* password = nullptr) {
    // The pointers are copied into the script, which runs later, so the strings they point to must
    // outlive the server. Either may be null when the test does not care about that value.
    return [this, user, password](ServerLink& link) {
      PlayState state;
      std::string u, p;
      if (!r6test::OpenConnection(link, play, Phase("PHASE_AUTH"), state) || !r6test::ReadAuthLogin(link, u, p, state))
        return;
      if (user) *user = u;
      if (password) *password = p;
      link.Send("HEADER_GC_AUTH_SUCCESS", {{"dwLoginKey", int64_t(kLoginKey)}, {"bResult", 1}});
      // Holding the connection open leaves it to the client to close first, which it does once it
      // has its key.
      link.WaitClosed();
    };
  }

  // A game core that takes the login, answers the selection of `slot` with
  // `mainPacket` and lets the character enter.
  ScriptServer::Script CoreThatEnters(int slot, const std::string& mainPacket, const Fields& fields) {
    // Everything but the fixture is captured by value: the script runs after this function has
    // returned, when references to its parameters would dangle.
    return [this, slot, mainPacket, fields](ServerLink& link) {
      PlayState state;
      if (!r6test::ServeGameLogin(link, play, kLoginKey, Characters(), 0, state) ||
          !r6test::ServeSelect(link, slot, mainPacket, fields) || !r6test::ServeEnter(link, play, state))
        return;
      link.WaitClosed();
    };
  }

  // Two characters, ids 101 and 102 in slots 0 and 1. Checks on corePorts use these ids, since
  // remembered cores are kept by character and not by slot.
  std::vector<PlayCharacter> Characters(uint16_t port = 0) {
    return {{101, "Alda", 0, 12, 0, port, "Wolves", 0}, {102, "Brun", 2, 30, 0, port, "", 1}};
  }

  std::unique_ptr<GeneratedProfile> generated;
  r6net::Profile profile;
  Play play;
  std::vector<std::string> log;
};

// ----- authentication -----

TEST_F(LoginTest, AuthLoginSendsTheCredentialsAndClientKey) {
  std::vector<uint8_t> login3;
  ScriptServer auth(*generated, [&](ServerLink& link) {
    PlayState state;
    if (!r6test::OpenConnection(link, play, Phase("PHASE_AUTH"), state)) return;
    link.Expect("HEADER_CG_LOGIN3", &login3);
    link.Send("HEADER_GC_AUTH_SUCCESS", {{"dwLoginKey", int64_t(kLoginKey)}, {"bResult", 1}});
    link.WaitClosed();
  });
  auto session = NewSession();
  // Forty letters are more than the name field takes, so the checks below can see the cut: 30
  // letters remain and the byte after them is zero.
  const std::string longName(40, 'u');
  uint32_t key = 0;
  std::string error;
  ASSERT_TRUE(session->AuthLogin("127.0.0.1", auth.port(), longName, "pa55", key, error)) << error;
  EXPECT_EQ(key, kLoginKey);
  EXPECT_EQ(session->connection.fd, -1);  // closed after the answer
  auto failures = auth.Finish();
  ASSERT_TRUE(failures.empty()) << failures[0];

  const auto& g = *generated;
  ASSERT_EQ(int(login3.size()), g.Size("TPacketCGLogin3"));
  const size_t loginAt = size_t(g.Offset("TPacketCGLogin3", "login"));
  // The read covers 31 bytes, one more than may be filled, so a name cut one letter too late would
  // show up as 31 letters.
  EXPECT_EQ(Text(login3, loginAt, 31), std::string(30, 'u'));  // cut to ID_MAX_NUM
  EXPECT_EQ(login3[loginAt + 30], 0);
  EXPECT_EQ(Text(login3, size_t(g.Offset("TPacketCGLogin3", "passwd")), 17), "pa55");
  // The key bytes in the packet must equal the key the session keeps, or the two sides would go on
  // with different keys.
  EXPECT_EQ(r6net::TeaKeyFromBytes(login3.data() + g.Offset("TPacketCGLogin3", "adwClientKey")), session->clientKey);
}

TEST_F(LoginTest, AuthRefusals) {
  // An empty answer makes the script stay silent, so the client runs into its time limit. For the
  // overlong status, twelve letters go in and the nine that fit the field come out. Key 0 and
  // result 0 are tried apart, each with a good value in the other field, so either one alone must
  // be enough for a rejection.
  struct Case {
    const char* what;
    std::vector<uint8_t> answer;
    const char* error;
  } cases[] = {
      {"refused with a status", generated->Build("HEADER_GC_LOGIN_FAILURE", {{"szStatus", "WRONGPWD"}}),
       "auth server refused: WRONGPWD"},
      {"status cut at its field", generated->Build("HEADER_GC_LOGIN_FAILURE", {{"szStatus", "ABCDEFGHIJKL"}}),
       "auth server refused: ABCDEFGHI"},
      {"status cut at a zero byte",
       generated->Build("HEADER_GC_LOGIN_FAILURE", {{"szStatus", std::vector<uint8_t>{'B', 'L', 'K', 0, 'X'}}}),
       "auth server refused: BLK"},
      {"refused without a status",
       generated->Build("HEADER_GC_LOGIN_FAILURE", {{"szStatus", std::vector<uint8_t>{0}}}),
       "auth server refused the login without a reason"},
      {"key 0", generated->Build("HEADER_GC_AUTH_SUCCESS", {{"dwLoginKey", 0}, {"bResult", 1}}),
       "auth server rejected the login"},
      {"result 0", generated->Build("HEADER_GC_AUTH_SUCCESS", {{"dwLoginKey", 7}, {"bResult", 0}}),
       "auth server rejected the login"},
      {"no answer", {}, "no answer from the auth server"},
  };
  for (const auto& c : cases) {
    ScriptServer auth(*generated, [&](ServerLink& link) {
      PlayState state;
      if (!r6test::OpenConnection(link, play, Phase("PHASE_AUTH"), state) || !link.Expect("HEADER_CG_LOGIN3")) return;
      if (!c.answer.empty()) link.SendPacket(c.answer);
      link.WaitClosed();
    });
    auto session = NewSession();
    uint32_t key = 0;
    std::string error;
    EXPECT_FALSE(session->AuthLogin("127.0.0.1", auth.port(), "u", "p", key, error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    // Ends the script's WaitClosed, so that Finish does not depend on whether the failed login
    // closed the connection itself.
    session->connection.Close();
    auth.Finish();
  }
}

TEST_F(LoginTest, ResultOutsideTheAuthAnswerIsARejection) {
  ProfileOptions options;
  // Tells the client that bResult lies at offset 40, outside the answer. The 1 sent by the server
  // is then not found, and a result that cannot be read must count as a refusal, not as success.
  options.extraLines = {"offset TPacketGCAuthSuccess.bResult 40"};
  Build(options);
  ScriptServer auth(*generated, [&](ServerLink& link) {
    PlayState state;
    if (!r6test::OpenConnection(link, play, Phase("PHASE_AUTH"), state) || !link.Expect("HEADER_CG_LOGIN3")) return;
    link.Send("HEADER_GC_AUTH_SUCCESS", {{"dwLoginKey", 9}, {"bResult", 1}});
    link.WaitClosed();
  });
  auto session = NewSession();
  uint32_t key = 0;
  std::string error;
  EXPECT_FALSE(session->AuthLogin("127.0.0.1", auth.port(), "u", "p", key, error));
  EXPECT_EQ(error, "auth server rejected the login");
  auth.Finish();
}

TEST_F(LoginTest, LoginPacketsNeedTheirProfileEntries) {
  struct Case {
    const char* omit;
    const char* error;
  } cases[] = {
      {"size TPacketCGLogin3", "login packet layout does not match the profile"},
      {"const ID_MAX_NUM", "profile has no ID_MAX_NUM"},
      {"cg HEADER_CG_LOGIN3", "profile has no HEADER_CG_LOGIN3"},
  };
  for (const auto& c : cases) {
    ProfileOptions options;
    // Each pass leaves one line out of the profile. The script waits for no login packet, since
    // the client is expected to give up with a text that names what is missing.
    options.omit = {c.omit};
    Build(options);
    ScriptServer auth(*generated, [&](ServerLink& link) {
      PlayState state;
      if (r6test::OpenConnection(link, play, Phase("PHASE_AUTH"), state)) link.WaitClosed();
    });
    auto session = NewSession();
    uint32_t key = 0;
    std::string error;
    EXPECT_FALSE(session->AuthLogin("127.0.0.1", auth.port(), "u", "p", key, error)) << c.omit;
    EXPECT_EQ(error, c.error) << c.omit;
    session->connection.Close();
    auth.Finish();
  }
}

// The hexadecimal trace of the login shows the name but masks the password and the keys.
TEST_F(LoginTest, TraceMasksThePasswordAndKeys) {
  ScriptServer auth(*generated, Auth());
  auto session = NewSession();
  r6test::TempDir dir;
  // From here to the restore below, descriptor 2 points at a file, so what the library prints to
  // stderr can be read back. Flushing first keeps earlier buffered text out of that file.
  fflush(stderr);
  int saved = dup(2);
  int file = open((dir / "err").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  dup2(file, 2);
  // Set just around the login, so that the rest of the test run is not traced.
  setenv("R6NET_TRACE_HEX", "1", 1);
  uint32_t key = 0;
  std::string error;
  // Unmasked, this password would print as 51 52 53 54 55, which the search below looks for.
  const bool ok = session->AuthLogin("127.0.0.1", auth.port(), "ab", "\x51\x52\x53\x54\x55", key, error);
  unsetenv("R6NET_TRACE_HEX");
  // Flushed before the descriptor is put back; text still buffered would otherwise go to the real
  // stderr and be missing from the file.
  fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(file);
  // Checked only after stderr is restored, so that a failure message reaches the console and no
  // descriptor stays open.
  ASSERT_TRUE(ok) << error;
  auth.Finish();
  std::string trace = r6test::ReadWholeFile(dir / "err");
  const size_t at = trace.find("  > send HEADER_CG_LOGIN3 (66 bytes):");
  ASSERT_NE(at, std::string::npos) << trace;
  // Cuts out the one line of this packet, so that other traced packets cannot influence the
  // checks.
  std::string line = trace.substr(at, trace.find('\n', at) - at);
  EXPECT_NE(line.find(" 61 62 00"), std::string::npos) << line;  // the name is shown
  EXPECT_EQ(line.find("51 52 53"), std::string::npos) << line;   // the password is not
  size_t masked = 0;
  // Each masked byte prints as " **". The count is 17 + 16 = 33 although the password has five
  // letters: the whole field is masked, so the trace does not give away the password's length
  // either.
  for (size_t p = line.find(" **"); p != std::string::npos; p = line.find(" **", p + 1)) ++masked;
  EXPECT_EQ(masked, 17u + 16u);  // password field and client key
}

// ----- game login and the character list -----

TEST_F(LoginTest, CharacterListSkipsEmptySlots) {
  // The last value of each entry is its slot: 0, 2 and 3 are filled and 1 is empty. The client
  // must return three entries that keep their slot numbers, so the second entry has index 2, not
  // 1.
  std::vector<PlayCharacter> list = {{11, "Ana", 1, 5, 0, 0, "Gilde", 0},
                                     {12, "Ben", 2, 6, 0, 0, "", 2},
                                     {13, "Cid", 3, 7, 0, 0, "Xy", 3}};
  ScriptServer auth(*generated, Auth());
  ScriptServer game(*generated, [&](ServerLink& link) {
    PlayState state;
    // The 2 is the empire the core announces, which the session must have taken over by the end of
    // the login.
    if (r6test::ServeGameLogin(link, play, kLoginKey, list, 2, state)) link.WaitClosed();
  });
  auto session = NewSession();
  std::vector<r6net::CharacterSlot> slots;
  std::string error;
  ASSERT_TRUE(session->Login("127.0.0.1", auth.port(), game.port(), "user", "pw", slots, error)) << error;
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0].index, 0);
  EXPECT_EQ(slots[1].index, 2);
  EXPECT_EQ(slots[2].index, 3);
  EXPECT_EQ(slots[0].name, "Ana");
  EXPECT_EQ(slots[0].guildName, "Gilde");
  EXPECT_EQ(slots[1].guildName, "");
  EXPECT_EQ(slots[2].job, 3);
  EXPECT_EQ(slots[2].level, 7);
  EXPECT_EQ(slots[1].x, 1002);
  EXPECT_EQ(session->empire, 2);
  EXPECT_EQ(session->phase, Phase("PHASE_SELECT"));
  EXPECT_EQ(session->loginKey, kLoginKey);
  EXPECT_EQ(session->loginPort, game.port());
  EXPECT_EQ(session->user, "user");
  EXPECT_TRUE(Logged("auth 127.0.0.1:" + std::to_string(auth.port())));
  EXPECT_TRUE(Logged("channel 127.0.0.1:" + std::to_string(game.port())));
  session->connection.Close();
  auto failures = game.Finish();
  ASSERT_TRUE(failures.empty()) << failures[0];
}

// A damaged profile (a huge PLAYER_PER_ACCOUNT4, a one-byte record) turned every byte of a
// list packet into a slot, with indexes the one-byte select field cannot carry.
TEST_F(LoginTest, CharacterListStopsAtOneByteSlotIndexes) {
  // Read before Build replaces the profile, because the extra line has to redeclare the packet
  // under its existing header number.
  const int header = generated->GcHeader("HEADER_GC_LOGIN_SUCCESS4");
  ProfileOptions options;
  options.extraLines = {"gc " + std::to_string(header) + " 2000 fixed HEADER_GC_LOGIN_SUCCESS4",
                        "const PLAYER_PER_ACCOUNT4 2000000000", "size TSimplePlayerInformation 1"};
  Build(options);
  ScriptServer game(*generated, [&](ServerLink& link) {
    PlayState state;
    if (!r6test::OpenConnection(link, play, Phase("PHASE_LOGIN"), state) || !link.Expect("HEADER_CG_LOGIN2")) return;
    std::vector<uint8_t> list = r6test::LoginSuccess(*generated, {});
    const size_t listAt = size_t(generated->Offset("TPacketGCLoginSuccess4", "akSimplePlayerInformation"));
    // Grows the packet to the 2000 bytes that the altered profile declares for it; a fixed-size
    // packet of another length would not be framed as one.
    list.resize(2000, 0);
    // With one-byte records, each byte of the list area is a record, and the value 1 makes each
    // look occupied. That offers far more candidates than there are valid indexes.
    std::fill(list.begin() + std::ptrdiff_t(listAt), list.end(), uint8_t(1));
    if (!link.SendPacket(list) || !r6test::SendPhase(link, play, Phase("PHASE_SELECT"), state)) return;
    link.WaitClosed();
  });
  auto session = NewSession();
  std::vector<r6net::CharacterSlot> slots;
  std::string error;
  ASSERT_TRUE(session->GameLogin("127.0.0.1", game.port(), "u", kLoginKey, slots, error)) << error;
  // Indexes 0 to 255 are what one byte can carry, hence 256 slots and a last index of 255.
  ASSERT_EQ(slots.size(), 256u);
  EXPECT_EQ(slots.back().index, 255);
  session->connection.Close();
  auto failures = game.Finish();
  ASSERT_TRUE(failures.empty()) << failures[0];
}

TEST_F(LoginTest, GameLoginFailures) {
  struct Case {
    const char* what;
    int step;  // what the core does after reading the game login
    const char* error;
  } cases[] = {
      {"refused", 0, "game server refused: BLOCKED"},
      {"list without the selection phase", 1, "no character list from the game server"},
      {"nothing", 2, "no character list from the game server"},
  };
  for (const auto& c : cases) {
    ScriptServer game(*generated, [&](ServerLink& link) {
      PlayState state;
      if (!r6test::OpenConnection(link, play, Phase("PHASE_LOGIN"), state) || !link.Expect("HEADER_CG_LOGIN2")) return;
      if (c.step == 0) link.Send("HEADER_GC_LOGIN_FAILURE", {{"szStatus", "BLOCKED"}});
      // The list arrives but the phase change does not. The client needs both before it reports
      // success, so this ends with the same text as no answer at all.
      if (c.step == 1) link.SendPacket(r6test::LoginSuccess(*generated, Characters()));
      link.WaitClosed();
    });
    auto session = NewSession();
    std::vector<r6net::CharacterSlot> slots;
    std::string error;
    EXPECT_FALSE(session->GameLogin("127.0.0.1", game.port(), "u", kLoginKey, slots, error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    session->connection.Close();
    game.Finish();
  }
}

// ----- character selection screen -----

TEST_F(LoginTest, CreateDeleteAndEmpire) {
  std::vector<uint8_t> create, remove, empire;
  ScriptServer game(*generated, [&](ServerLink& link) {
    PlayState state;
    if (!r6test::ServeGameLogin(link, play, kLoginKey, Characters(), 0, state)) return;
    // Creation: accepted once, refused once.
    if (!link.Expect("HEADER_CG_CHARACTER_CREATE", &create)) return;
    // The answer is built in two steps: the outer packet with the slot number, then the player
    // record written into it at the offset of its `player` field.
    auto made = generated->Build("HEADER_GC_PLAYER_CREATE_SUCCESS", {{"bAccountCharacterIndex", 3}});
    generated->Put(made, size_t(generated->Offset("TPacketGCPlayerCreateSuccess", "player")),
                   "TSimplePlayerInformation", {{"dwID", 555}, {"szName", "Neu"}, {"byJob", 4}, {"byLevel", 1}});
    link.SendPacket(made);
    if (!link.Expect("HEADER_CG_CHARACTER_CREATE")) return;
    link.Send("HEADER_GC_PLAYER_CREATE_FAILURE", {{"bType", 2}});
    // Deletion: refused with code and value, then accepted.
    if (!link.Expect("HEADER_CG_CHARACTER_DELETE", &remove)) return;
    link.Send("HEADER_GC_PLAYER_DELETE_WRONG_SOCIAL_ID", {{"bType", 4}, {"dwValue", 86400}});
    if (!link.Expect("HEADER_CG_CHARACTER_DELETE")) return;
    link.Send("HEADER_GC_PLAYER_DELETE_SUCCESS", {{"account_index", 1}});
    if (!link.Expect("HEADER_CG_EMPIRE", &empire)) return;
    // The empire choice gets no reply here, so ChooseEmpire has to succeed on sending alone.
    link.WaitClosed();
  });
  auto session = NewSession();
  std::vector<r6net::CharacterSlot> slots;
  std::string error;
  ASSERT_TRUE(session->GameLogin("127.0.0.1", game.port(), "u", kLoginKey, slots, error)) << error;
  // The core sends nothing at this point, and a quiet connection must not count as a failure.
  EXPECT_TRUE(session->KeepAlive(50, error));

  r6net::CharacterSlot made;
  int code = -1;
  // Both values test limits: 30 letters are more than the name field keeps, and 260 does not fit
  // one byte, so it must appear in the packet as 4 followed by 1.
  ASSERT_TRUE(session->CreateCharacter(3, std::string(30, 'N'), 260, 1, made, code, error)) << error;
  EXPECT_EQ(made.id, 555u);
  EXPECT_EQ(made.name, "Neu");
  EXPECT_EQ(made.index, 3);
  EXPECT_EQ(made.job, 4);
  EXPECT_FALSE(session->CreateCharacter(3, "Dup", 0, 0, made, code, error));
  EXPECT_EQ(error, "character creation refused");
  // The refusal's bType reaches the caller as the code.
  EXPECT_EQ(code, 2);

  uint32_t value = 1;
  EXPECT_FALSE(session->DeleteCharacter(1, "1234567890", code, value, error));
  EXPECT_EQ(error, "character deletion refused");
  EXPECT_EQ(code, 4);
  EXPECT_EQ(value, 86400u);
  // After the refusal, code and value hold 4 and 86400, so the zeros checked next show that a
  // successful deletion resets both.
  EXPECT_TRUE(session->DeleteCharacter(1, "1234567", code, value, error)) << error;
  EXPECT_EQ(code, 0);
  EXPECT_EQ(value, 0u);

  ASSERT_TRUE(session->ChooseEmpire(3, error)) << error;
  EXPECT_EQ(session->empire, 3);
  session->connection.Close();
  auto failures = game.Finish();
  ASSERT_TRUE(failures.empty()) << failures[0];

  const auto& g = *generated;
  // One header byte, one slot byte, 25 bytes of name, two bytes for the 260, one byte and four
  // zero bytes make 34.
  ASSERT_EQ(create.size(), 34u);
  EXPECT_EQ(create[1], 3);
  EXPECT_EQ(Text(create, 2, 25), std::string(24, 'N'));
  EXPECT_EQ(create[26], 0);
  EXPECT_EQ(create[27], 260 & 0xff);
  EXPECT_EQ(create[28], 260 >> 8);
  EXPECT_EQ(create[29], 1);
  EXPECT_EQ(std::vector<uint8_t>(create.begin() + 30, create.end()), std::vector<uint8_t>(4, 0));
  ASSERT_EQ(int(remove.size()), g.Size("TPacketCGDestroyCharacter"));
  EXPECT_EQ(remove[1], 1);
  // The ten digits passed to the first deletion arrive as seven, with a zero in the last byte of
  // the eight-byte field.
  EXPECT_EQ(Text(remove, 2, 8), "1234567");
  EXPECT_EQ(remove[9], 0);
  EXPECT_EQ(empire, (std::vector<uint8_t>{uint8_t(g.CgHeader("HEADER_CG_EMPIRE")), 3}));
}

TEST_F(LoginTest, SelectionAnswersThatNeverCome) {
  ScriptServer game(*generated, [&](ServerLink& link) {
    PlayState state;
    if (!r6test::ServeGameLogin(link, play, kLoginKey, Characters(), 0, state)) return;
    // The core stays connected but silent, so the requests below end by their time limits and not
    // by a lost connection.
    link.WaitClosed();
  });
  auto session = NewSession();
  std::vector<r6net::CharacterSlot> slots;
  std::string error;
  ASSERT_TRUE(session->GameLogin("127.0.0.1", game.port(), "u", kLoginKey, slots, error)) << error;
  r6net::CharacterSlot made;
  int code = 0;
  uint32_t value = 0;
  EXPECT_FALSE(session->CreateCharacter(0, "X", 0, 0, made, code, error));
  EXPECT_EQ(error, "no answer to the character creation");
  // A timed-out request must leave the session usable: this call and the selection after it run on
  // the same connection and report their own errors.
  EXPECT_FALSE(session->DeleteCharacter(0, "1", code, value, error));
  EXPECT_EQ(error, "no answer to the character deletion");
  r6net::MainCharacter main;
  EXPECT_FALSE(session->SelectCharacter(0, main, error));
  EXPECT_EQ(error,
            "server did not load the character (already online, or the database failed to load it; check the game "
            "core log)");
  session->connection.Close();
  game.Finish();
}

// ----- entering the game -----

struct EnterCase {
  const char* packet;
  Fields fields;
  // Music, volume and the two numbers are what must stand after entering. Where a packet carries
  // no music or no volume, that is the value set before the login.
  std::string music;
  float volume;
  int empire;
  int skillGroup;
};

TEST_F(LoginTest, LoginAndEnterWithEachMainCharacterVariant) {
  const EnterCase cases[] = {
      {"HEADER_GC_MAIN_CHARACTER", {{"dwVID", 900}, {"wRaceNum", 3}, {"szName", "Alda"}, {"lX", 100}, {"lY", 200},
                                    {"lZ", 5}, {"byEmpire", 2}, {"bySkillGroup", 1}},
       "keep.mp3", 0.25f, 2, 1},
      {"HEADER_GC_MAIN_CHARACTER3_BGM", {{"dwVID", 900}, {"szName", "Alda"}, {"szBGMName", "field.mp3"}, {"lX", 100},
                                         {"lY", 200}, {"byEmpire", 3}, {"bySkillGroup", 2}},
       "field.mp3", 0.25f, 3, 2},
      {"HEADER_GC_MAIN_CHARACTER4_BGM_VOL", {{"dwVID", 900}, {"szName", "Alda"}, {"szBGMName", "town.mp3"},
                                             {"fBGMVol", 0.5f}, {"lX", 100}, {"lY", 200}, {"byEmpire", 1},
                                             {"bySkillGroup", 2}},
       "town.mp3", 0.5f, 1, 2},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> version, enter;
    ScriptServer auth(*generated, Auth());
    ScriptServer game(*generated, [&](ServerLink& link) {
      PlayState state;
      // The script fixes the client's order: selection, client version, then the request to enter.
      // Only after these does it announce the loading and game phases.
      if (!r6test::ServeGameLogin(link, play, kLoginKey, Characters(), 0, state) ||
          !r6test::ServeSelect(link, 0, c.packet, c.fields) || !link.Expect("HEADER_CG_CLIENT_VERSION2", &version) ||
          !link.Expect("HEADER_CG_ENTERGAME", &enter))
        return;
      r6test::SendPhase(link, play, Phase("PHASE_LOADING"), state);
      r6test::SendPhase(link, play, Phase("PHASE_GAME"), state);
      link.WaitClosed();
    });
    auto session = NewSession();
    r6net::MainCharacter main;
    // Set beforehand to see which variants overwrite them. The first packet has neither field and
    // keeps both, the second replaces the name but keeps 0.25, the third replaces name and volume.
    main.music = "keep.mp3";
    main.musicVolume = 0.25f;
    std::string error;
    // Slot -1 leaves the choice to the client, which takes the first listed character; characterId
    // must therefore become 101.
    ASSERT_TRUE(session->LoginAndEnter("127.0.0.1", auth.port(), game.port(), "u", "p", -1, main, error))
        << c.packet << ": " << error;
    EXPECT_EQ(main.vid, 900u) << c.packet;
    EXPECT_EQ(main.name, "Alda") << c.packet;
    EXPECT_EQ(main.x, 100) << c.packet;
    EXPECT_EQ(main.y, 200) << c.packet;
    EXPECT_EQ(main.music, c.music) << c.packet;
    EXPECT_EQ(main.musicVolume, c.volume) << c.packet;
    EXPECT_EQ(main.skillGroup, c.skillGroup) << c.packet;
    EXPECT_EQ(session->empire, c.empire) << c.packet;
    EXPECT_EQ(session->phase, Phase("PHASE_GAME"));
    EXPECT_EQ(session->characterId, 101u);
    // Entering records the core's port under the character's id, and a later Enter looks there
    // first.
    EXPECT_EQ(session->corePorts[101], game.port());
    session->connection.Close();
    auto failures = game.Finish();
    ASSERT_TRUE(failures.empty()) << failures[0];
    // One header byte and two text fields of 33 bytes each.
    ASSERT_EQ(version.size(), 67u);
    EXPECT_EQ(Text(version, 1, 33), "sarnu2-mobile");
    EXPECT_EQ(Text(version, 34, 33), "1700000000");
    EXPECT_EQ(enter.size(), 1u);  // no language byte with a one-byte structure
  }
}

// A damaged profile that puts byEmpire at the top of the offset range: the skill group's
// fallback offset (byEmpire + 1) must not overflow (shows under -fsanitize=undefined).
TEST_F(LoginTest, SkillGroupFallbackPastTheOffsetRange) {
  ProfileOptions options;
  // Without its own offset, bySkillGroup has to be looked for just behind byEmpire, which the next
  // line places at the largest int.
  options.omit = {"offset TPacketGCMainCharacter3_BGM.bySkillGroup"};
  options.extraLines = {"offset TPacketGCMainCharacter3_BGM.byEmpire 2147483647"};
  Build(options);
  ScriptServer game(*generated, [&](ServerLink& link) {
    PlayState state;
    if (!r6test::ServeGameLogin(link, play, kLoginKey, Characters(), 0, state) ||
        !r6test::ServeSelect(link, 0, "HEADER_GC_MAIN_CHARACTER3_BGM",
                             {{"dwVID", 900}, {"szName", "Alda"}, {"lX", 100}, {"byEmpire", 3}, {"bySkillGroup", 2}}))
      return;
    link.WaitClosed();
  });
  auto session = NewSession();
  std::vector<r6net::CharacterSlot> slots;
  std::string error;
  ASSERT_TRUE(session->GameLogin("127.0.0.1", game.port(), "u", kLoginKey, slots, error)) << error;
  r6net::MainCharacter main;
  // A value the server does not send, so the check below can tell an untouched field from one that
  // was written; the packet itself carries 2.
  main.skillGroup = 7;
  ASSERT_TRUE(session->SelectCharacter(0, main, error)) << error;
  EXPECT_EQ(main.x, 100);
  EXPECT_EQ(main.skillGroup, 7);  // its offset lies past any packet: left as it was
  EXPECT_EQ(session->empire, 0);  // read outside the packet
  session->connection.Close();
  game.Finish();
}

TEST_F(LoginTest, EnterGamePacketCarriesTheLanguageWhenItsStructureIsLonger) {
  // With size 2 a single byte follows the header: localeEs, or 1 where that is -1. With size 4 the
  // language takes its place and the other bytes are zero, so language 7 gives 7, 0, 0 even though
  // localeEs is 3.
  struct Case {
    int size;
    int localeEs;
    int language;
    std::vector<uint8_t> after;
  } cases[] = {
      {2, -1, 0, {1}},
      {2, 3, 0, {3}},
      {4, 3, 7, {7, 0, 0}},
  };
  for (const auto& c : cases) {
    ProfileOptions options;
    options.enterGameSize = c.size;
    options.localeEs = c.localeEs;
    Build(options);
    std::vector<uint8_t> enter;
    ScriptServer game(*generated, [&](ServerLink& link) {
      // The game phase is the answer EnterGame waits for, so the script can leave out login and
      // selection.
      if (link.Expect("HEADER_CG_ENTERGAME", &enter)) link.Send("HEADER_GC_PHASE", {{"phase", Phase("PHASE_GAME")}});
      link.WaitClosed();
    });
    auto session = NewSession();
    session->language = c.language;
    std::string error;
    // Connects directly, because only the packet that enters the game matters here.
    ASSERT_TRUE(session->Connect("127.0.0.1", game.port(), error)) << error;
    ASSERT_TRUE(session->EnterGame(error)) << error;
    session->connection.Close();
    game.Finish();
    ASSERT_FALSE(enter.empty());
    EXPECT_EQ(std::vector<uint8_t>(enter.begin() + 1, enter.end()), c.after);
  }
}

TEST_F(LoginTest, MissingClientVersionOnlyWarns) {
  ProfileOptions options;
  // Takes the client version out of the profile. The client then has to log a warning and still
  // enter, instead of failing.
  options.clientVersionTimestamp = -1;
  Build(options);
  ScriptServer core(*generated, CoreThatEnters(1, "HEADER_GC_MAIN_CHARACTER", {{"dwVID", 5}}));
  auto session = NewSession();
  std::vector<r6net::CharacterSlot> slots;
  std::string error;
  ASSERT_TRUE(session->GameLogin("127.0.0.1", core.port(), "u", kLoginKey, slots, error)) << error;
  // Login would have recorded this port, but the test uses GameLogin alone. Enter compares cores
  // by it, so it is set by hand to the core already connected.
  session->loginPort = core.port();
  r6net::MainCharacter main;
  ASSERT_TRUE(session->Enter(1, slots, main, error)) << error;
  EXPECT_TRUE(Logged("profile has no client version; the server may disconnect after entering the game"));
  session->connection.Close();
  auto failures = core.Finish();
  ASSERT_TRUE(failures.empty()) << failures[0];
}

TEST_F(LoginTest, EnterRefusesUnknownSlotsAndEmptyAccounts) {
  auto session = NewSession();
  r6net::MainCharacter main;
  std::string error;
  // No server is running yet: an unknown slot has to be refused before any network traffic.
  EXPECT_FALSE(session->Enter(7, {}, main, error));
  EXPECT_EQ(error, "character slot 7 is empty");
  // The list holds slot 2 only. Enter looks the requested number up in the entries' index, so slot
  // 1 still counts as empty.
  r6net::CharacterSlot slot;
  slot.index = 2;
  slot.id = 5;
  EXPECT_FALSE(session->Enter(1, {slot}, main, error));
  EXPECT_EQ(error, "character slot 1 is empty");

  ScriptServer auth(*generated, Auth());
  ScriptServer game(*generated, [&](ServerLink& link) {
    PlayState state;
    if (r6test::ServeGameLogin(link, play, kLoginKey, {}, 0, state)) link.WaitClosed();
  });
  // With slot -1 the client would take the first character, and an empty list has none to take.
  EXPECT_FALSE(session->LoginAndEnter("127.0.0.1", auth.port(), game.port(), "u", "p", -1, main, error));
  EXPECT_EQ(error, "the account has no characters");
  session->connection.Close();
  game.Finish();
}

// ----- cores and warps -----

// The list names another core for the character: the client logs in there and selects it.
TEST_F(LoginTest, CharacterOnAnotherCore) {
  // Started first, because the character list sent by the login core has to name this server's
  // port.
  ScriptServer other(*generated, CoreThatEnters(1, "HEADER_GC_MAIN_CHARACTER2_EMPIRE", {{"dwVID", 77}, {"lX", 1}}));
  ScriptServer auth(*generated, Auth());
  ScriptServer game(*generated, [&](ServerLink& link) {
    PlayState state;
    // Only the second character moves: its entry gets the other core's address and port, while the
    // first keeps port 0.
    auto list = Characters();
    list[1].port = other.port();
    list[1].addr = r6test::Loopback();
    if (r6test::ServeGameLogin(link, play, kLoginKey, list, 0, state)) link.WaitClosed();
  });
  auto session = NewSession();
  std::vector<r6net::CharacterSlot> slots;
  std::string error;
  ASSERT_TRUE(session->Login("127.0.0.1", auth.port(), game.port(), "u", "p", slots, error)) << error;
  r6net::MainCharacter main;
  ASSERT_TRUE(session->Enter(1, slots, main, error)) << error;
  EXPECT_EQ(main.vid, 77u);
  EXPECT_EQ(session->gamePort, other.port());
  EXPECT_EQ(session->corePorts[102], other.port());
  EXPECT_TRUE(Logged("character lives on core 127.0.0.1:" + std::to_string(other.port())));
  session->connection.Close();
  auto failures = other.Finish();
  ASSERT_TRUE(failures.empty()) << failures[0];
  // The session has left this core for the other one, which is what ends its script's WaitClosed;
  // a client that kept both connections would leave it waiting.
  failures = game.Finish();
  ASSERT_TRUE(failures.empty()) << failures[0];
}

// A remembered core port wins over the list's port.
TEST_F(LoginTest, RememberedCorePortWins) {
  ScriptServer remembered(*generated, CoreThatEnters(0, "HEADER_GC_MAIN_CHARACTER", {{"dwVID", 31}}));
  auto session = NewSession();
  // What a login would have filled in is set by hand, since neither an authentication server nor a
  // listing core runs in this scenario.
  session->loginHost = "127.0.0.1";
  session->loginPort = 1;  // the port of the listed core: never contacted
  session->loginKey = kLoginKey;
  session->user = "u";
  // Keyed by character id 101, which has to match slots[0].id below; the slot number 0 plays no
  // part in the lookup.
  session->corePorts[101] = remembered.port();
  auto slots = std::vector<r6net::CharacterSlot>(1);
  slots[0].id = 101;
  slots[0].index = 0;
  slots[0].port = 1;
  r6net::MainCharacter main;
  std::string error;
  ASSERT_TRUE(session->Enter(0, slots, main, error)) << error;
  EXPECT_EQ(main.vid, 31u);
  session->connection.Close();
  auto failures = remembered.Finish();
  ASSERT_TRUE(failures.empty()) << failures[0];
}

// The core answers the selection with a warp to 0.0.0.0: the client goes to the login host
// at the warp's port and selects the character there.
TEST_F(LoginTest, WarpDuringSelectionGoesToTheLoginHost) {
  ScriptServer target(*generated, CoreThatEnters(0, "HEADER_GC_MAIN_CHARACTER", {{"dwVID", 66}}));
  ScriptServer auth(*generated, Auth());
  ScriptServer game(*generated, [&](ServerLink& link) {
    PlayState state;
    if (!r6test::ServeGameLogin(link, play, kLoginKey, Characters(), 0, state) ||
        !link.Expect("HEADER_CG_CHARACTER_SELECT"))
      return;
    // Address 0 names no host, so only the port is taken from this packet and the host stays the
    // one used for the login.
    link.Send("HEADER_GC_WARP", {{"lAddr", 0}, {"wPort", int(target.port())}});
    link.WaitClosed();
  });
  auto session = NewSession();
  r6net::MainCharacter main;
  std::string error;
  ASSERT_TRUE(session->LoginAndEnter("127.0.0.1", auth.port(), game.port(), "u", "p", 0, main, error)) << error;
  EXPECT_EQ(main.vid, 66u);
  EXPECT_TRUE(Logged("character sent to core 127.0.0.1:" + std::to_string(target.port())));
  // The port reached by the warp is remembered, not that of the core that sent the client away.
  EXPECT_EQ(session->corePorts[101], target.port());
  session->connection.Close();
  auto failures = target.Finish();
  ASSERT_TRUE(failures.empty()) << failures[0];
}

// In the game the server orders a warp; the client rejoins at the target, also with the
// legacy cipher and the proof on every connection.
TEST_F(LoginTest, WarpInGameAndRejoin) {
  for (bool legacy : {false, true}) {
    ProfileOptions options;
    options.legacyTea = legacy ? 1 : 0;
    Build(options);
    // Local to the pass, while play.identity keeps a pointer to it; the pointer is therefore
    // cleared again at the end of the pass.
    const auto identity = r6test::ServerIdentity::FromSeed(0x55);
    if (legacy) {
      // The client receives the verify key and client value of the same identity that the scripts
      // use on their side, so both ends of the proof match.
      r6net::SetProof({identity.verifyKey}, identity.clientValue);
      play.identity = &identity;
    }
    // Built before the game core, whose script puts this server's port into its warp packet.
    ScriptServer target(*generated, [&](ServerLink& link) {
      PlayState state;
      if (!r6test::ServeGameLogin(link, play, kLoginKey, Characters(), 0, state) ||
          !r6test::ServeSelect(link, 0, "HEADER_GC_MAIN_CHARACTER", {{"dwVID", 88}}) ||
          !r6test::ServeEnter(link, play, state))
        return;
      // An ordinary packet after the rejoin. It shows that the new connection still frames and
      // deciphers, and gives WarpTarget something it must turn down.
      link.Send("HEADER_GC_TIME", {{"time", 5}});
      link.WaitClosed();
    });
    ScriptServer auth(*generated, Auth());
    ScriptServer game(*generated, [&](ServerLink& link) {
      PlayState state;
      if (!r6test::ServeGameLogin(link, play, kLoginKey, Characters(), 0, state) ||
          !r6test::ServeSelect(link, 0, "HEADER_GC_MAIN_CHARACTER", {{"dwVID", 87}}) ||
          !r6test::ServeEnter(link, play, state))
        return;
      link.Send("HEADER_GC_WARP", {{"lAddr", int64_t(r6test::Loopback())}, {"wPort", int(target.port())}});
      link.WaitClosed();
    });
    auto session = NewSession();
    r6net::MainCharacter main;
    std::string error;
    ASSERT_TRUE(session->LoginAndEnter("127.0.0.1", auth.port(), game.port(), "u", "p", -1, main, error)) << error;
    EXPECT_EQ(main.vid, 87u);
    r6net::Packet packet;
    // The warp comes through Next like other packets; the caller recognises it with WarpTarget and
    // then decides to rejoin.
    ASSERT_TRUE(session->Next(packet, 2000, error)) << error;
    std::string host;
    uint16_t port = 0;
    ASSERT_TRUE(session->WarpTarget(packet, host, port));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, target.port());
    ASSERT_TRUE(session->Rejoin(host, port, main, error)) << error;
    // The vid changes from 87 to 88, so `main` was filled again by the target core and is not left
    // over from the first one.
    EXPECT_EQ(main.vid, 88u);
    EXPECT_EQ(session->corePorts[101], target.port());
    ASSERT_TRUE(session->Next(packet, 2000, error)) << error;
    EXPECT_FALSE(session->WarpTarget(packet, host, port));
    EXPECT_EQ(packet.header, generated->GcHeader("HEADER_GC_TIME"));
    session->connection.Close();
    for (auto* server : {&auth, &game, &target}) {
      auto failures = server->Finish();
      ASSERT_TRUE(failures.empty()) << failures[0];
    }
    // Undone only after the scripts have finished, as they may still read the identity while they
    // run. The next pass or test then starts without a proof.
    r6net::SetProof({}, {});
    play.identity = nullptr;
  }
}

TEST_F(LoginTest, RejoinWithoutTheCharacter) {
  ScriptServer target(*generated, [&](ServerLink& link) {
    PlayState state;
    if (r6test::ServeGameLogin(link, play, kLoginKey, Characters(), 0, state)) link.WaitClosed();
  });
  auto session = NewSession();
  session->user = "u";
  session->loginKey = kLoginKey;
  // The target lists ids 101 and 102, so 999 cannot be found. The login itself succeeds, and the
  // failure comes from looking for the character afterwards.
  session->characterId = 999;
  r6net::MainCharacter main;
  std::string error;
  EXPECT_FALSE(session->Rejoin("127.0.0.1", target.port(), main, error));
  EXPECT_EQ(error, "character missing after the warp");
  session->connection.Close();
  target.Finish();
}

// A server that disconnects at each step of the road: the client fails at once with the
// connection's text, never waiting out its time-outs.
TEST_F(LoginTest, ServerThatDisconnectsAtEveryStep) {
  // Steps 0 and 1 drop the authentication connection, before and after its opening. The game core
  // goes at step 2 before its opening, at 3 after it, at 4 after the list but before the selection
  // phase, at 5 after the selection and at 6 during loading.
  for (int step = 0; step < 7; ++step) {
    ScriptServer auth(*generated, [&](ServerLink& link) {
      PlayState state;
      if (step == 0) return;
      if (!r6test::OpenConnection(link, play, Phase("PHASE_AUTH"), state)) return;
      if (step == 1) return;
      std::string u, p;
      if (!r6test::ReadAuthLogin(link, u, p, state)) return;
      link.Send("HEADER_GC_AUTH_SUCCESS", {{"dwLoginKey", int64_t(kLoginKey)}, {"bResult", 1}});
      link.WaitClosed();
    });
    ScriptServer game(*generated, [&](ServerLink& link) {
      PlayState state;
      if (step == 2) return;
      if (!r6test::OpenConnection(link, play, Phase("PHASE_LOGIN"), state)) return;
      if (step == 3) return;
      if (!link.Expect("HEADER_CG_LOGIN2")) return;
      link.SendPacket(r6test::LoginSuccess(*generated, Characters()));
      if (step == 4) return;
      r6test::SendPhase(link, play, Phase("PHASE_SELECT"), state);
      if (!link.Expect("HEADER_CG_CHARACTER_SELECT")) return;
      if (step == 5) return;
      link.Send("HEADER_GC_MAIN_CHARACTER", {{"dwVID", 1}});
      if (!link.Expect("HEADER_CG_CLIENT_VERSION2") || !link.Expect("HEADER_CG_ENTERGAME")) return;
      r6test::SendPhase(link, play, Phase("PHASE_LOADING"), state);
      if (step == 6) return;
    });
    auto session = NewSession();
    // Raised well above the fixture's usual limits, so that a client waiting for one of them to
    // expire cannot pass the two-second check below.
    session->timeouts = {2000, 5000, 5000, 5000, 5000};
    r6net::MainCharacter main;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(session->LoginAndEnter("127.0.0.1", auth.port(), game.port(), "u", "p", -1, main, error))
        << "step " << step;
    // A connection closed while data is still unread can reach the client as a reset instead of an
    // orderly end. Both texts are therefore accepted, the second by its beginning, since the
    // system's reason follows it.
    EXPECT_TRUE(error == "server closed the connection" || error.rfind("recv failed: ", 0) == 0)
        << "step " << step << ": " << error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000)) << "step " << step;
    session->connection.Close();
  }
}

}  // namespace
