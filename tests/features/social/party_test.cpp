// The party column as a player meets it: the rows, roles and summon the
// update fills, the questions it asks (their answers in the network
// client's queue), the presses, the war declarations it hands on, and both
// looks on the recording renderer.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "features/social/guild_war.h"
#include "features/social/party.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"
#include "tests/features/social/press_order.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/hud/taskbar_art.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/kit/hud.h"

namespace {

using Cmd = r6m::ClientCommand;

// Runs the party column on snapshots built by hand. A test edits the snapshot, Update turns it
// into rows, ids, the war view and questions, Draw writes the boxes of those rows, and Press hands
// one back. A changed snapshot therefore shows only after the next Update. Commands gather in the
// network client's queue, and Queued empties it as it reads, so each check sees just what came
// since the last one. PartyRecord stores the role in the record's state field.
r6net::World::PartyMember PartyRecord(uint32_t pid, uint32_t vid, const std::string& name,
                                      int32_t role, int32_t hp = 100) {
  r6net::World::PartyMember m;
  m.pid = pid;
  m.vid = vid;
  m.name = name;
  m.state = role;
  m.hpPercent = hp;
  return m;
}

class PartyTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(720);
    net.published.inGame = true;
    self.vid = 10;
    self.name = "Yo";
    self.type = 6;
    // The player's vid 10 links three places: the main vid, the entity list and the party record
    // that PartyOf makes with pid 1.
    snapshot.mainVid = 10;
    snapshot.entities = {self};
    // Targeting only writes down the vid, so tests can check which rows target and in what order.
    in.target = [this](uint32_t vid) { targets.push_back(vid); };
  }
  r6m::WindowContext Ctx() {
    r6m::WindowContext c = Context();
    c.network = &net;
    return c;
  }
  void Leadership(int32_t level) {
    // The leadership level is read from entry 121, so the table needs 122 entries. Assigning it
    // anew also clears the level set before.
    snapshot.skillLevels.assign(122, {});
    snapshot.skillLevels[121].level = level;
  }
  void Update() { r6app::UpdateParty(w, war, h.question, Ctx(), self, in); }
  // The box has to be the element of w.buttons itself, not a copy. Some tests press boxes that no
  // frame has sized, and those can be told apart only by their address.
  void Press(const r6m::Box& box) { r6app::PressParty(w, Ctx(), in, box); }
  void Draw() {
    // Starts at -1, so that an expected edge of 0 proves the draw wrote it.
    float edge = -1;
    r6app::DrawParty(w, Ctx(), edge);
    edge_ = edge;
  }
  void KitArt() {
    files["ui/hud/party_row.png"] = r6test::SolidPng(4, 4);
    // The row picture is what switches to the kit look. Dropping the cached icons makes the HUD
    // look it up anew, even after frames without it.
    hud.iconCache.clear();
  }
  // The commands queued since the last call, kind and fields a, b, c.
  std::vector<std::tuple<int32_t, uint32_t, uint32_t, uint32_t>> Queued() {
    std::vector<std::tuple<int32_t, uint32_t, uint32_t, uint32_t>> out;
    for (const Cmd& c : net.commands) out.emplace_back(c.kind, c.a, c.b, uint32_t(c.c));
    net.commands.clear();
    return out;
  }
  // A party of the leader (self) and `others` members with ids 2.., vids 20..
  void PartyOf(int others, bool selfLeads = true) {
    snapshot.party = {PartyRecord(1, 10, "Yo", selfLeads ? 1 : 0)};
    for (int i = 0; i < others; ++i) {
      // When the player does not lead, the first other member, pid 2, does.
      snapshot.party.push_back(PartyRecord(uint32_t(2 + i), uint32_t(20 + i),
                                           "M" + std::to_string(i), i == 0 && !selfLeads ? 1 : 0));
    }
  }

  r6app::PartyWindow w;
  r6app::GuildWarView war;
  r6m::HudState h;
  r6app::PartyInputs in;
  r6m::NetworkClient net;
  r6net::Entity self;
  std::vector<uint32_t> targets;
  float edge_ = 0;
};

TEST_F(PartyTest, TheOwnRowIsLeftOutExactlyWhenTheKitLookDraws) {
  PartyOf(2);
  Update();
  EXPECT_EQ(w.view.members.size(), 3u) << "the classic look lists the player";
  EXPECT_EQ(w.view.memberCount, 3);
  EXPECT_TRUE(w.view.leader);
  ASSERT_EQ(w.partyIds.size(), 3u);
  EXPECT_EQ(w.partyIds[1].pid, 2u);
  EXPECT_EQ(w.partyIds[1].vid, 20u);
  KitArt();
  Update();
  EXPECT_EQ(w.view.members.size(), 2u);
  // The count covers the whole party, while the rows leave the player out.
  EXPECT_EQ(w.view.memberCount, 3);
  // partyIds runs in step with the rows: without the own row, index 0 moves from pid 1 to pid 2.
  // An index kept from the other look would mean another member.
  EXPECT_EQ(w.partyIds[0].pid, 2u) << "ids follow the rows";
  EXPECT_TRUE(w.view.leader) << "the left-out own row still tells the lead";
  // The kit picture is still there, so the desktop setting alone brings the classic look back.
  r6m::gDesktopPoint = 1;
  Update();
  EXPECT_EQ(w.view.members.size(), 3u) << "the desktop draws the classic look";
}

TEST_F(PartyTest, RowsDecodeNamesClampRolesAndHealth) {
  // The values lie outside their ranges on purpose: roles 9 and -1 both read as 0, and health of
  // 250 and -20 percent becomes 1 and 0. A vid of 0 marks a member who is away, and the byte E9 in
  // the last name must decode to é.
  snapshot.party = {PartyRecord(1, 10, "Yo", 1), PartyRecord(2, 0, "", 9, 250),
                    PartyRecord(3, 30, "Jos\xE9", -1, -20)};
  snapshot.party[2].affects = {0, 5, 0, 0, 0, 0, 7};
  snapshot.partyParameter = 3;
  Update();
  ASSERT_EQ(w.view.members.size(), 3u);
  const auto& offline = w.view.members[1];
  EXPECT_TRUE(offline.offline);
  EXPECT_FALSE(offline.nearby);
  EXPECT_EQ(offline.role, 0);
  EXPECT_EQ(offline.roleName, "normal");
  EXPECT_FLOAT_EQ(offline.hp, 1);
  const auto& jose = w.view.members[2];
  EXPECT_EQ(jose.name, U"José");
  EXPECT_EQ(jose.role, 0);
  EXPECT_FLOAT_EQ(jose.hp, 0);
  EXPECT_EQ(jose.bonuses[6], 7);
  EXPECT_EQ(w.view.expMode, 0) << "only mode 1 shares equally";
  snapshot.partyParameter = 1;
  Update();
  EXPECT_EQ(w.view.expMode, 1);
}

TEST_F(PartyTest, RolesAndSummonFollowTheLeadershipLevel) {
  struct Case {
    int32_t level;
    std::array<bool, 8> allowed;
    bool summon;
  };
  // The levels stand on both sides of each step: 10 allows role 2, 20 adds roles 3 and 6, 25 role
  // 4, 35 role 5 and the summon, and 40 role 7. Entries left out of a list are false.
  const Case cases[] = {
      {9, {}, false},
      {10, {false, false, true}, false},
      {19, {false, false, true}, false},
      {20, {false, false, true, true, false, false, true}, false},
      {24, {false, false, true, true, false, false, true}, false},
      {25, {false, false, true, true, true, false, true}, false},
      {34, {false, false, true, true, true, false, true}, false},
      {35, {false, false, true, true, true, true, true}, true},
      {39, {false, false, true, true, true, true, true}, true},
      {40, {false, false, true, true, true, true, true, true}, true},
  };
  PartyOf(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Leadership(c.level);
    // The summon depends on the selected row as well as on the level, so a member is selected
    // before each update.
    w.view.selected = 1;
    Update();
    EXPECT_EQ(w.view.roleAllowed, c.allowed);
    EXPECT_EQ(w.view.canSummon, c.summon);
  }
  // The level is still 40 and the row still selected, so the missing vid alone takes the summon
  // away.
  snapshot.party[1].vid = 0;
  Update();
  EXPECT_FALSE(w.view.canSummon) << "a member away cannot be summoned";
  // Cuts off entry 121, which must then not be read.
  snapshot.skillLevels.resize(121);
  Update();
  EXPECT_EQ(w.view.roleAllowed, (std::array<bool, 8>{})) << "a short table reads level 0";
}

TEST_F(PartyTest, TheSelectionAndTheMenuResetWithThePartyAndTheLead) {
  PartyOf(2);
  w.view.selected = 2;
  w.view.menuOpen = true;
  Update();
  EXPECT_EQ(w.view.selected, 2);
  // Two rows are left, so index 2 no longer names one.
  snapshot.party.pop_back();
  Update();
  EXPECT_EQ(w.view.selected, -1) << "the row vanished";
  w.view.selected = 1;
  // Three rows again, so row 1 exists and only the lost lead can clear the selection. The open
  // menu survives this and closes once the party is empty.
  PartyOf(2, false);
  Update();
  EXPECT_EQ(w.view.selected, -1) << "the lead was lost";
  EXPECT_TRUE(w.view.menuOpen);
  snapshot.party.clear();
  Update();
  EXPECT_FALSE(w.view.menuOpen);
}

TEST_F(PartyTest, ThreeRequestsInOneFrameShowTheLastAndAnAbsentInviterIsRefused) {
  // A confirmation holds its text, its seconds and the id that goes back with the answer.
  snapshot.questConfirms = {{"Entrar?", 30, 7}, {"Sin tiempo", 0, 8}};
  snapshot.guildInvites = {{55, "Lobos"}};
  r6net::Entity inviter;
  inviter.vid = 40;
  inviter.name = "Ana";
  snapshot.entities.push_back(inviter);
  // Vid 99 is not among the entities and 40 is, so only the second invitation can be asked with a
  // name.
  snapshot.partyInvites = {99, 40};
  Update();
  EXPECT_EQ(Queued(), (std::vector<std::tuple<int32_t, uint32_t, uint32_t, uint32_t>>{
                          {Cmd::kAnswerParty, 99, 0, 0}}))
      << "the inviter not in view is refused at once, nothing else answered";
  EXPECT_EQ(h.question.view.text.rfind(U"Ana", 0), 0u) << "the last question asked stands";
  // The callback is moved out before it is called, so it stays whole even if the question box is
  // reset meanwhile. Closing without an answer counts as a refusal.
  auto no = std::move(h.question.onClose);
  no();
  EXPECT_EQ(Queued(), (std::vector<std::tuple<int32_t, uint32_t, uint32_t, uint32_t>>{
                          {Cmd::kAnswerParty, 40, 0, 0}}));
  // The quest confirmation alone shows its time suffix.
  snapshot.partyInvites.clear();
  snapshot.guildInvites.clear();
  snapshot.questConfirms = {{"Entrar?", 45, 7}};
  Update();
  EXPECT_EQ(h.question.view.text, U"Entrar? (45 s)");
  auto yes = std::move(h.question.onYes);
  yes();
  EXPECT_EQ(Queued(), (std::vector<std::tuple<int32_t, uint32_t, uint32_t, uint32_t>>{
                          {Cmd::kAnswerQuestConfirm, 7, 0, 1}}));
  // With 0 seconds the text stands alone, without a suffix.
  snapshot.questConfirms = {{"Sin tiempo", 0, 8}};
  Update();
  EXPECT_EQ(h.question.view.text, U"Sin tiempo");
  snapshot.questConfirms.clear();
  snapshot.guildInvites = {{55, "Lobos"}};
  Update();
  yes = std::move(h.question.onYes);
  yes();
  EXPECT_EQ(Queued(), (std::vector<std::tuple<int32_t, uint32_t, uint32_t, uint32_t>>{
                          {Cmd::kAnswerGuild, 55, 0, 1}}));
}

TEST_F(PartyTest, AnAcceptedInvitationJoinsWithinReachOfTheInviterThen) {
  // The reach is 5000 units with the limit included: 5000 joins and 5000.1 is refused. An inviter
  // who has left view is refused at any distance.
  const struct {
    float distance;
    bool gone;
    uint32_t accepted;
  } cases[] = {{5000, false, 1}, {5000.1f, false, 0}, {10, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    r6net::Entity inviter;
    inviter.vid = 40;
    inviter.name = "Ana";
    snapshot.entities = {self, inviter};
    snapshot.entities[0].position = {100, 200, 0};
    // 3000 across and 4000 along make exactly 5000, so the invitation arrives at the limit in
    // every case.
    snapshot.entities[1].position = {100 + 3000, 200 + 4000, 0};
    snapshot.partyInvites = {40};
    Update();
    // The distance counts when yes is pressed, from where both stand then.
    snapshot.partyInvites.clear();
    // Now only the second coordinate differs, so the distance is the one in the table.
    snapshot.entities[1].position = {100, 200 + c.distance, 0};
    // The inviter was added last, so this removes them and leaves the player.
    if (c.gone) snapshot.entities.pop_back();
    auto yes = std::move(h.question.onYes);
    ASSERT_TRUE(yes);
    yes();
    EXPECT_EQ(Queued(), (std::vector<std::tuple<int32_t, uint32_t, uint32_t, uint32_t>>{
                            {Cmd::kAnswerParty, 40, 0, c.accepted}}));
  }
}

TEST_F(PartyTest, ActionsOnTheSelectedRow) {
  using Q = std::vector<std::tuple<int32_t, uint32_t, uint32_t, uint32_t>>;
  PartyOf(2);
  snapshot.party[1].state = 2;  // attacker
  Leadership(40);
  // A role command carries the member's pid, 1 to set or 0 to clear, and the role. Action 2 on an
  // attacker first clears role 2 and then sets role 3, as an action's number is not its role's.
  // Pressing the role held sends nothing, the summon goes by vid 20 instead of pid 2, and a number
  // past the last action counts as the last.
  const struct {
    int32_t action;
    Q sent;
  } cases[] = {
      {0, {}},  // the role the member has
      {2, {{Cmd::kSetPartyRole, 2, 0, 2}, {Cmd::kSetPartyRole, 2, 1, 3}}},
      {6, {{Cmd::kSetPartyRole, 2, 0, 2}}},
      {7, {{Cmd::kSummonPartyMember, 20, 0, 2}}},
      {8, {{Cmd::kRemoveFromParty, 2, 0, 0}}},
      {42, {{Cmd::kRemoveFromParty, 2, 0, 0}}},  // clamped to expel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    Update();
    // An action clears the selection, so each round sets it again. The queued commands do not
    // touch the snapshot, and the member is still an attacker every time.
    w.view.selected = 1;
    r6app::PressPartyAction(w, Ctx(), c.action);
    EXPECT_EQ(w.view.selected, -1);
    EXPECT_EQ(Queued(), c.sent);
  }
  // A member without a role gets the new one alone; no selection, nothing.
  w.view.selected = 2;
  // Row 2 is pid 3 with role 0, so there is nothing to clear first.
  r6app::PressPartyAction(w, Ctx(), int32_t(r6app::PartyAction::kBuffer));
  EXPECT_EQ(Queued(), (Q{{Cmd::kSetPartyRole, 3, 1, 4}}));
  // The action before has already dropped the selection.
  r6app::PressPartyAction(w, Ctx(), 8);
  EXPECT_TRUE(Queued().empty());
}

TEST_F(PartyTest, RowPressesChooseForTheLeaderAndTargetOtherwise) {
  PartyOf(2);
  snapshot.party[2].vid = 0;
  Update();
  Draw();
  const r6app::PartyButtons& b = w.buttons;
  Press(b.rows[1]);
  EXPECT_EQ(w.view.selected, 1);
  EXPECT_TRUE(targets.empty()) << "off the desktop choosing ends the press";
  // A second press on the chosen row lets it go again.
  Press(b.rows[1]);
  EXPECT_EQ(w.view.selected, -1);
  touchControls.desktop = true;
  Press(b.rows[1]);
  EXPECT_EQ(targets, std::vector<uint32_t>{20}) << "the desktop goes on to target";
  // The leader's own row is never chosen, so the press goes straight to the target callback.
  Press(b.rows[0]);
  EXPECT_EQ(targets, (std::vector<uint32_t>{20, 10})) << "the own leader row targets";
  PartyOf(2, false);
  // PartyOf rebuilds every record, so the absence has to be set again.
  snapshot.party[2].vid = 0;
  Update();
  targets.clear();
  Press(b.rows[2]);
  Press(b.rows[1]);
  EXPECT_EQ(targets, std::vector<uint32_t>{20}) << "a member away is no target";
  EXPECT_EQ(w.view.selected, -1) << "no menu for a member who does not lead";
  // Three members fill three rows, so this box has nobody behind it and the press must not read
  // past the end.
  Press(b.rows[7]);
  EXPECT_TRUE(Queued().empty());
}

TEST_F(PartyTest, ExperienceModeOnlyForTheLeaderAndLeaveForAll) {
  using Q = std::vector<std::tuple<int32_t, uint32_t, uint32_t, uint32_t>>;
  PartyOf(1, false);
  Update();
  Press(w.buttons.expParity);
  EXPECT_TRUE(Queued().empty());
  PartyOf(1);
  Update();
  // The snapshot's mode is the level one by default, so this press would change nothing and is not
  // sent.
  Press(w.buttons.expLevel);
  EXPECT_TRUE(Queued().empty()) << "the mode in force";
  Press(w.buttons.expParity);
  EXPECT_EQ(Queued(), (Q{{Cmd::kSetPartyExpMode, 0, 0, 1}}));
  w.view.menuOpen = true;
  Press(w.buttons.leave);
  // Leaving is the expel command with the player's own pid.
  EXPECT_EQ(Queued(), (Q{{Cmd::kRemoveFromParty, 1, 0, 0}}));
  EXPECT_FALSE(w.view.menuOpen);
  Press(w.buttons.menu);
  EXPECT_TRUE(w.view.menuOpen);
  w.view.selected = 0;
  // Collapsing also drops the selection, as the role menu belongs to the full rows.
  Press(w.buttons.compact);
  EXPECT_TRUE(w.view.compact);
  EXPECT_EQ(w.view.selected, -1);
}

TEST_F(PartyTest, TheDeclarationStepOpensTheAnswerForTheMasterOnly) {
  // Guild 6 carries the placeholder name, 7 has an empty one and 8 is missing from the table. None
  // of the three may open the dialog.
  snapshot.guildNames = {{5, "Lobos"}, {6, "Noname"}, {7, ""}};
  // Whether the player is the master is decided by name: the member entry under this pid has to
  // match the player's "Yo".
  snapshot.guild.masterPid = 1;
  snapshot.guildMembers[1].name = "Yo";
  // The type is held within 0 to 2, so 5 shows as 2 and -1 as 0.
  const struct {
    uint32_t guild;
    int32_t type;
    std::string master;
    bool opens;
    int32_t shown;
  } cases[] = {
      {5, 5, "Yo", true, 2},  {5, -1, "Yo", true, 0}, {6, 1, "Yo", false, 0},
      {7, 1, "Yo", false, 0}, {8, 1, "Yo", false, 0}, {5, 1, "Otro", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.guild << " " << c.type << " " << c.master);
    // Starts closed each time, so a dialog opened by an earlier row cannot pass for this one.
    war = {};
    snapshot.guildMembers[1].name = c.master;
    snapshot.warDeclarations = {{c.guild, c.type}};
    Update();
    EXPECT_EQ(war.open, c.opens);
    if (!c.opens) continue;
    // The dialog opens to answer, not to declare.
    EXPECT_FALSE(war.declare);
    EXPECT_EQ(war.enemy, U"Lobos");
    EXPECT_EQ(war.type, c.shown);
  }
}

// --- the looks ---

TEST_F(PartyTest, AnEmptyPartyDrawsNothing) {
  // A leftover box, which the draw has to clear though there is no party to show.
  w.buttons.leave = {1, 1, 1, 1};
  Draw();
  EXPECT_EQ(w.buttons.leave.w, 0);
  EXPECT_EQ(edge_, 0);
}

// The classic column: eight rows, the toggle, and the leader's role menu,
// whose buttons take their pictures' size 23 units apart; a button whose
// picture is missing gets no box and no tip, and so does the leave button.
TEST_F(PartyTest, TheClassicColumnDrawsEightRowsAndTheLeadersMenu) {
  // These pictures are there in both passes; the menu's own come only in the second, which shows
  // what a missing picture takes away.
  const std::vector<r6test::SpriteSize> common = {
      {"game/windows/party_menu_open_01", 20, 10}, {"game/windows/party_menu_close_01", 20, 10},
      {"public/large_button_01", 88, 21},          {"public/large_button_02", 88, 21},
      {"public/large_button_03", 88, 21},          {"public/large_button_04", 88, 21}};
  const std::vector<r6test::SpriteSize> menu = {
      {"game/windows/party_state_normal_01", 21, 30},
      {"game/windows/party_state_normal_02", 21, 30},
      {"game/windows/party_state_berserker_01", 21, 30},
      {"game/windows/party_state_berserker_02", 21, 30},
      {"game/windows/party_state_tanker_01", 21, 30},
      {"game/windows/party_state_tanker_02", 21, 30},
      {"game/windows/party_expel_01", 21, 30},
      {"game/windows/party_expel_02", 21, 30},
      {"game/windows/party_disband_01", 32, 32},
      {"game/windows/party_exit_01", 32, 32}};
  for (const bool pictures : {false, true}) {
    SCOPED_TRACE(pictures ? "pictures present" : "pictures missing");
    std::vector<r6test::SpriteSize> sprites = common;
    if (pictures) sprites.insert(sprites.end(), menu.begin(), menu.end());
    files["ui/pc/sprites.txt"] = r6test::Text(r6test::SpriteSheet(sprites));
    files["ui/client/taskbar.png"] = r6test::SolidPng(8, 8);
    // The HUD is built again so that it takes up the new sprite sheet.
    hud.Destroy();
    Create(720);
    // Ten members for eight boxes, so the column has to stop at the eighth.
    PartyOf(9);
    Leadership(20);
    // The selected member already is an attacker, which puts the clear button, action 6, in the
    // place of action 0.
    snapshot.party[1].state = 2;
    Update();
    w.view.selected = 1;
    w.view.menuOpen = true;
    Draw();
    EndFrame();
    const float s = hud.uiScale;
    const r6app::PartyButtons& b = w.buttons;
    // The edge is the right side of the rows: 10 + 106 units.
    EXPECT_EQ(edge_, 116 * s);
    for (size_t i = 0; i < 8; ++i) {
      // Rows are 36 high with a gap of 2, so row 1 starts at 52 + 38 = 90.
      EXPECT_TRUE(r6test::BoxNear(b.rows[i], {10 * s, (52 + 38 * float(i)) * s, 106 * s, 36 * s}));
    }
    // The toggle sits below the eighth row and centred on it: 10 + (106 - 20) / 2 = 53.
    EXPECT_TRUE(r6test::BoxNear(b.menu, {53 * s, (52 + 38 * 8) * s, 20 * s, 10 * s}));
    // Attacker (held: the clear button in its place), berserker, tanker,
    // then expel.
    const float y = (52 + 38) * s;
    const r6m::Box none{};
    // The first button stands 4 units right of the rows, level with the selected one.
    const auto at = [&](float u) { return pictures ? r6m::Box{u * s, y, 21 * s, 30 * s} : none; };
    EXPECT_TRUE(r6test::BoxNear(b.actions[6], at(120)));
    EXPECT_TRUE(r6test::BoxNear(b.actions[1], at(143)));
    EXPECT_TRUE(r6test::BoxNear(b.actions[2], at(166)));
    EXPECT_TRUE(r6test::BoxNear(b.actions[8], at(189)));
    EXPECT_EQ(b.actions[0].w, 0);
    EXPECT_EQ(b.actions[4].w, 0) << "buffer needs 25";
    EXPECT_GT(b.expLevel.w, 0);
    EXPECT_EQ(b.leave.w > 0, pictures);
    // Over the first button's place its tip shows only where it has a box.
    hud.pointerX = 125 * s;
    hud.pointerY = y + 5 * s;
    Draw();
    const std::vector<r6test::TextRun> texts =
        r6test::TextsOf(EndFrame(), hud, shaders, Ctx().view);
    EXPECT_EQ(r6test::FindText(texts, U"PARTY_SET_NORMAL") != nullptr, pictures);
    // Takes the pointer away again, so no tip appears in the draws that follow.
    hud.pointerX = hud.pointerY = -1;
    // A member does not get the experience boxes nor the menu.
    PartyOf(2, false);
    Update();
    w.view.selected = 1;
    Draw();
    EXPECT_EQ(w.buttons.expLevel.w, 0);
    EXPECT_EQ(w.buttons.leave.w > 0, pictures);
    EXPECT_EQ(w.buttons.actions[8].w, 0);
  }
}

TEST_F(PartyTest, TheKitColumnShowsHealthDistanceAndTheRoleMenu) {
  KitArt();
  PartyOf(8);
  Leadership(20);
  // The kit look leaves the player out, so party[1] is row 0 and party[3], the tanker, is the
  // selected row 2. Health of 29 and 30 percent stands on either side of the change of colour.
  snapshot.party[1].hpPercent = 0;
  snapshot.party[2].hpPercent = 29;
  snapshot.party[3].hpPercent = 30;
  // Both members have no vid; the one with a name reads "Lejos" and the one without reads
  // "Desconectado".
  snapshot.party[4].vid = 0;
  snapshot.party[5].name.clear();
  snapshot.party[5].vid = 0;
  snapshot.party[3].state = 3;
  Update();
  w.view.selected = 2;
  Draw();
  const r6gfx::rec::Frame& frame = EndFrame();
  const float k = hud.uiScale * 420.0f / 402.0f;
  const r6app::PartyButtons& b = w.buttons;
  EXPECT_EQ(edge_, 0);
  // Eight others are in the party, but the column has room for seven.
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_TRUE(r6test::BoxNear(b.rows[i], {24 * k, (96 + 20 * float(i)) * k, 184 * k, 20 * k}));
  }
  EXPECT_EQ(b.rows[7].w, 0) << "seven rows at most";
  const auto texts = r6test::TextsOf(frame, hud, shaders, 2);
  const r6test::TextRun* dead = r6test::FindText(texts, U"0%");
  ASSERT_TRUE(dead);
  EXPECT_EQ(dead->colour, 0x8A847Cu);
  const r6test::TextRun* low = r6test::FindText(texts, U"29%");
  ASSERT_TRUE(low);
  EXPECT_EQ(low->colour, 0xFF9A7Au);
  const r6test::TextRun* fine = r6test::FindText(texts, U"30%");
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->colour, 0xFFF8ECu);
  EXPECT_TRUE(r6test::FindText(texts, U"Lejos"));
  EXPECT_TRUE(r6test::FindText(texts, U"Desconectado"));
  EXPECT_TRUE(r6test::FindText(texts, U"9/8"));
  // The role menu on row 2 (the tanker at 30 %): attacker, berserker and
  // tanker (current), clearing the role and expel; summon needs 35.
  EXPECT_TRUE(r6test::BoxNear(b.menuPanel, {208 * k, 95 * k, 210 * k, 160 * k}));
  EXPECT_EQ(r6test::ShadowedPressBox(r6app::PartyPressList(w)), "") << "the menu's actions first";
  // At level 20 the actions 3, 4, 5 and 7 are not yet allowed. The current role keeps its box
  // here, next to the clear button at 6, whereas the classic look puts one in the place of the
  // other.
  const bool enabled[9] = {true, true, true, false, false, false, true, false, true};
  for (size_t a = 0; a < 9; ++a) {
    SCOPED_TRACE(a);
    EXPECT_EQ(b.actions[a].w > 0, enabled[a]);
  }
  EXPECT_TRUE(r6test::BoxNear(b.actions[8], {350 * k, 209 * k, 62 * k, 40 * k}));
  EXPECT_GT(b.expLevel.w, 0);
  // Collapsed: icon rows, the toggle, no menu nor leave.
  w.view.compact = true;
  Draw();
  // A collapsed row keeps its height and place but is only 24 units wide instead of 184.
  EXPECT_TRUE(r6test::BoxNear(w.buttons.rows[0], {24 * k, 96 * k, 24 * k, 20 * k}));
  EXPECT_EQ(w.buttons.menuPanel.w, 0);
  EXPECT_EQ(w.buttons.leave.w, 0);
  EXPECT_TRUE(r6test::BoxNear(w.buttons.compact, {22 * k, (96 + 140 + 3 - 6) * k, 28 * k, 28 * k}));
}

}  // namespace
