// The guild window as a player meets it: the view the update fills from the
// snapshot's guild, the skill tooltip, what the presses send (the network
// client's queue), the upload report, and the look's boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "features/social/social_state.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"
#include "tests/features/social/press_order.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/kit/hud.h"

namespace {

using GuildCmd = r6m::ClientCommand;
using GuildQueue = std::vector<std::tuple<int32_t, uint32_t, uint32_t, uint32_t, std::string>>;

// The 144 boxes in the window's named order, the tooltip's last.
std::vector<const r6m::Box*> GuildBoxesInNamedOrder(const r6app::GuildButtons& b) {
  // The position in this list is the index the layout test uses: tabs start at 3, deleteComment at
  // 15, gradeName at 27, gradeRights at 42, memberGrade at 102, memberGeneral at 115, skillIcon at
  // 128 and skillUp at 135, with heal at 142 and the tooltip at 143. Moving an entry shifts every
  // index after it.
  std::vector<const r6m::Box*> boxes = {&b.panel, &b.blank, &b.close};
  const auto all = [&boxes](const auto& list) {
    // Stores addresses, not copies, so a list made once shows what later draws write. The
    // GuildButtons must outlive it.
    for (const r6m::Box& box : list) boxes.push_back(&box);
  };
  all(b.tabs);
  for (const r6m::Box* box : {&b.offerExp, &b.markButton, &b.symbol, &b.declareWar, &b.refresh,
                              &b.write, &b.writeField}) {
    boxes.push_back(box);
  }
  all(b.deleteComment);
  all(b.gradeName);
  for (const auto& row : b.gradeRights) all(row);
  all(b.memberGrade);
  all(b.memberGeneral);
  all(b.skillIcon);
  all(b.skillUp);
  boxes.push_back(&b.heal);
  boxes.push_back(&b.tooltip);
  return boxes;
}

// Update() fills the view from the snapshot, Draw() writes the boxes from the view, and Press()
// hands one of those boxes to the window. After a change to the snapshot or the tab, a test needs
// Frame() before it can rely on the boxes; results are then read from the client's queue, the chat
// log, the question or the text input.
class GuildTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(720);
    net.published.inGame = true;
    self.vid = 10;
    self.name = "Yo";
    self.guild = 5;
    snapshot.mainVid = 10;
    r6net::World::GuildState& g = snapshot.guild;
    g.loaded = true;
    g.guildId = 5;
    g.name = "Lobos";
    // Pid 1 is the member "Yo", the same name as self, which makes the player the master. Tests
    // take that role away by renaming self.
    g.masterPid = 1;
    g.level = 5;
    g.exp = 100;
    g.memberCount = 3;
    g.maxMemberCount = 30;
    // The number beside each name is a mask of four rights: 15 holds all of them, 3 holds bits 1
    // and 2, and 0 holds none.
    g.grades = {{1, {"Jefe", 15}}, {2, {"Brazo", 3}}, {3, {"Novato", 0}}};
    // Keyed by pid. The values begin with name, grade, job, level and offer, and the last flag
    // marks a general. The levels 50, 20 and 31 add up to the 101 behind the expected average.
    snapshot.guildMembers[1] = {"Yo", 1, 0, 50, 0, true, false};
    snapshot.guildMembers[2] = {"Ana", 3, 1, 20, 0, true, false};
    snapshot.guildMembers[3] = {"Bea", 2, 6, 31, 0, false, true};
    social.guild.open = true;
  }
  r6m::WindowContext Ctx() {
    r6m::WindowContext c = Context();
    c.network = &net;
    return c;
  }
  r6app::GuildView& v() { return social.guild.view; }
  r6app::GuildButtons& b() { return social.guild.buttons; }
  void Update() { r6app::UpdateGuildWindow(social.guild, Ctx(), self, in); }
  void Draw() { r6app::DrawGuild(social.guild, Ctx()); }
  void Frame() {
    Update();
    Draw();
  }
  void Press(const r6m::Box& box) {
    r6app::PressGuild(social.guild, social.guildWar.view, h.question, h, Ctx(), box);
  }
  // Takes the callback out and clears the slot before running it, so a later check that onDone is
  // empty really shows that no new input was opened. The assert fails if the press before it asked
  // for no text.
  void Type(const std::string& text) {
    ASSERT_TRUE(h.textInput.onDone);
    auto done = std::move(h.textInput.onDone);
    h.textInput.onDone = nullptr;
    done(text);
  }
  // Empties the queue as it reads, so each call returns just the commands queued since the last
  // one.
  GuildQueue Queued() {
    GuildQueue out;
    for (const GuildCmd& c : net.commands) out.emplace_back(c.kind, c.a, c.b, c.c, c.text);
    net.commands.clear();
    return out;
  }
  std::vector<std::u32string> Chat() {
    std::vector<std::u32string> lines;
    for (const auto& line : chatLog.lines) lines.push_back(line.second.text);
    return lines;
  }

  r6app::SocialState social;
  r6m::HudState h;
  r6app::GuildInputs in;
  // No test here starts this client, so its commands stay in the queue until Queued() takes them.
  r6m::NetworkClient net;
  r6net::Entity self;
};

TEST_F(GuildTest, TheInformationFollowsLevelLimitAndMaster) {
  Update();
  EXPECT_EQ(v().name, U"Lobos");
  EXPECT_EQ(v().master, U"Yo");
  EXPECT_TRUE(v().isMaster);
  EXPECT_EQ(v().experience, U"10000");
  EXPECT_EQ(v().restExperience, U"9390000") << "(94000 - 100) x 100";
  EXPECT_EQ(v().memberText, U"3 / 30");
  EXPECT_EQ(v().averageLevel, U"33") << "101 / 3, whole";
  // At level 20 both experience texts read 0 whatever exp holds, and a member limit of 0xFFFF
  // shows the infinity text, here as its bare key.
  snapshot.guild.level = 20;
  snapshot.guild.maxMemberCount = 0xFFFF;
  snapshot.guild.exp = 4000000000u;
  Update();
  EXPECT_EQ(v().experience, U"0");
  EXPECT_EQ(v().restExperience, U"0");
  EXPECT_EQ(v().memberText, U"3 / GUILD_MEMBER_COUNT_INFINITY");
  // One level lower the amount counts again: 4000000000 x 100 needs more than 32 bits.
  snapshot.guild.level = 19;
  Update();
  EXPECT_EQ(v().experience, U"400000000000") << "no 32-bit overflow";
  self.name = "Ana";
  // No member has pid 9, so the master's name is left empty instead of naming someone else.
  snapshot.guild.masterPid = 9;
  Update();
  EXPECT_EQ(v().master, U"");
  EXPECT_FALSE(v().isMaster);
}

TEST_F(GuildTest, MembersSortByGradeAndShowTheirShareOfOffers) {
  // Cid shares grade 2 with Bea. The expected order puts Bea first, which both pid order and name
  // order would give, so this test does not settle which one breaks ties.
  snapshot.guildMembers[4] = {"Cid", 2, 2, 10, 0, true, false};
  Update();
  std::vector<std::u32string> names, grades, offers;
  for (const auto& m : v().members) {
    names.push_back(m.name);
    grades.push_back(m.grade);
    offers.push_back(m.offer);
  }
  EXPECT_EQ(names, (std::vector<std::u32string>{U"Yo", U"Bea", U"Cid", U"Ana"}));
  EXPECT_EQ(grades, (std::vector<std::u32string>{U"Jefe", U"Brazo", U"Brazo", U"Novato"}));
  // With nothing offered the total is 0, and the share must still read 0% rather than divide by
  // it.
  EXPECT_EQ(offers, (std::vector<std::u32string>(4, U"0%")));
  EXPECT_EQ(v().members[1].job, U"JOB_VAEL") << "job 6 reads as 6 mod 4";
  EXPECT_EQ(v().members[1].pid, 3u);
  // The total becomes 4, so Ana's 3 make 75% and Cid's 1 makes 25%. Offers do not affect the
  // order: Cid stays in row 2 and Ana in row 3.
  snapshot.guildMembers[2].offer = 3;
  snapshot.guildMembers[4].offer = 1;
  Update();
  EXPECT_EQ(v().members[2].offer, U"25%");
  EXPECT_EQ(v().members[3].offer, U"75%");
}

TEST_F(GuildTest, CommentsGradesSkillsAndPower) {
  auto& comments = snapshot.guild.comments;
  // The leading '!' marks a notice and is stripped from the text shown.
  comments.push_back({1, "Ana", "!Aviso"});
  comments.push_back({2, "Bea", ""});
  // With these there are 14 comments, 13 of them with text: ids 1 and 3 to 14. The twelve rows
  // therefore end at id 13, and row 1 holds id 3 because the empty id 2 takes no row.
  for (uint32_t i = 3; i <= 14; ++i) comments.push_back({i, "Cid", "texto " + std::to_string(i)});
  snapshot.guild.skillPoints = 0;
  // Levels are indexed from 1 while the view's skills start at 0, so this sets skills[0].
  snapshot.guild.skillLevels[1] = 7;
  Update();
  ASSERT_EQ(v().comments.size(), 12u) << "twelve rows; the empty one skipped";
  EXPECT_TRUE(v().comments[0].notice);
  EXPECT_EQ(v().comments[0].text, U"Aviso");
  EXPECT_EQ(v().comments[1].id, 3u);
  EXPECT_EQ(v().comments[11].text, U"texto 13") << "the thirteenth shown comment is not";
  // The view has 15 grade rows although the guild defines three; missing grades get an empty name.
  ASSERT_EQ(v().grades.size(), 15u);
  EXPECT_EQ(v().grades[1].name, U"Brazo");
  EXPECT_EQ(v().grades[14].name, U"");
  ASSERT_EQ(v().skills.size(), 6u);
  EXPECT_EQ(v().skills[0].icon, "skill/common/guild/gaho");
  EXPECT_EQ(v().skills[0].levelText, U"7");
  EXPECT_EQ(v().skills[1].levelText, U"");
  for (const auto& skill : v().skills) EXPECT_FALSE(skill.canLevelUp);
  snapshot.guild.skillPoints = 2;
  Update();
  EXPECT_FALSE(v().skills[0].canLevelUp) << "level 7 is the top";
  EXPECT_TRUE(v().skills[1].canLevelUp);
  // The maximum has not been set, yet it reads as 1, which keeps the power fraction from dividing
  // by zero.
  EXPECT_EQ(v().powerText, U"0 / 1");
  EXPECT_EQ(v().power, 0);
  // 150 of 100 would be 1.5; the fraction is held at 1.
  snapshot.guild.sp = 150;
  snapshot.guild.maxSp = 100;
  Update();
  EXPECT_EQ(v().power, 1);
}

TEST_F(GuildTest, TheSkillTooltipAtLevelsZeroAndSeven) {
  // Columns are split by tabs, and empty ones must keep their place. Skill 153 has no description,
  // and its tooltip goes straight from the name to the level without a blank line.
  platform.packed["ui/skill_desc.txt"] =
      "152\tGuarda\tG1\tG2\tProtege al gremio\tSolo en guerra\t\tDefensa +%d\t10*k\t\n"
      "153\tFuria\tF1\tF2\t\t\t\tAtaque %d\tk*70\t\n";
  platform.packed["ui/locale_game.txt"] =
      "TOOLTIP_SKILL_LEVEL\tNivel %d\nTOOLTIP_SKILL_LEVEL_MASTER\tMaestro\n"
      "TOOLTIP_NEXT_SKILL_LEVEL_1\tNivel %d de %d\n";
  // Serves the skill texts from the strings packed above. The lookup creates an empty entry for an
  // unknown path, so a missing file loads as no bytes.
  tables.skillTexts.load = [this](const std::string& path) {
    const std::string& text = platform.packed[path];
    return std::vector<uint8_t>(text.begin(), text.end());
  };
  const auto texts = [](const r6m::TooltipLines& lines) {
    std::vector<std::tuple<std::u32string, uint32_t, float>> out;
    for (const auto& l : lines) out.emplace_back(l.text, l.colour, l.gapAbove);
    return out;
  };
  r6m::TooltipLines lines;
  // At level 0 only the next level is described. The numbers fit k as level over 7: 10 x 1/7 is
  // 1.43, shown as 1.
  r6app::GuildSkillTooltip(Ctx(), 152, 0, lines);
  using T = std::vector<std::tuple<std::u32string, uint32_t, float>>;
  EXPECT_EQ(texts(lines), (T{{U"Guarda", 0xF2E7C1, 0},
                             {U"Protege al gremio", 0xC2C2C2, 5},
                             {U"Solo en guerra", 0xBEB47D, 5},
                             {U"Nivel 1 de 7", 0xE57976, 5},
                             {U"Defensa +1", 0xE57976, 0}}));
  lines.clear();
  // At level 7 the master line replaces the next-level part, and k is 1, so k*70 gives 70.
  r6app::GuildSkillTooltip(Ctx(), 153, 7, lines);
  EXPECT_EQ(texts(lines), (T{{U"Furia", 0xF2E7C1, 0},
                             {U"Maestro", 0xC2C2C2, 5},
                             {U"Ataque 70", 0xC2C2C2, 0}}));
  lines.clear();
  r6app::GuildSkillTooltip(Ctx(), 999, 3, lines);
  EXPECT_TRUE(lines.empty());
  // The view asks for it on the skills tab only.
  snapshot.guild.skillLevels[1] = 0;
  v().tab = 3;
  v().selected = 0;
  Update();
  EXPECT_FALSE(v().tooltip.empty());
  // Leaving the skills tab also drops the selection, so coming back does not bring the old tooltip
  // up again.
  v().tab = 2;
  Update();
  EXPECT_EQ(v().selected, -1);
  EXPECT_TRUE(v().tooltip.empty());
}

TEST_F(GuildTest, WithoutAGuildTheWindowClosesAndAnUploadIsReportedOnce) {
  net.uploadResult = 1;
  Update();
  EXPECT_TRUE(v().open);
  // A second update with the same result must add no line; the chat is compared whole at the end,
  // so a repeat would show there.
  Update();
  net.uploadResult = -1;
  // The failed upload and the lost guild meet in one update: the window closes, but the report
  // must still come out.
  self.guild = 0;
  Update();
  EXPECT_FALSE(v().open);
  EXPECT_FALSE(social.guild.open);
  EXPECT_EQ(Chat(), (std::vector<std::u32string>{U"Imagen del gremio subida.",
                                                 U"UPLOAD_MARK_UPLOAD_NEED_RECONNECT"}));
  EXPECT_EQ(chatLog.lines[0].second.colour, 0xC8FFC8u);
  EXPECT_EQ(chatLog.lines[1].second.colour, 0xFFC8C8u);
}

// Leading spaces and one sign are accepted, then digits up to the first other character, so "
// 42abc" gives 42. Text without digits gives 0, and values beyond the int64_t range stop at its
// ends.
TEST_F(GuildTest, TypedNumbersSaturateInsteadOfOverflowing) {
  const std::pair<std::string, int64_t> cases[] = {
      {"  42abc", 42},  {"-7", -7},   {"+9", 9},       {"word", 0},   {"", 0},
      {"99999999999999999999", INT64_MAX}, {"-99999999999999999999", INT64_MIN},
      {"9223372036854775807", INT64_MAX},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(r6app::GuildTypedNumber(text), value) << text;
}

TEST_F(GuildTest, HealAndOfferReadTheTypedAmount) {
  snapshot.guild.sp = 40;
  snapshot.guild.maxSp = 100;
  v().tab = 3;
  Frame();
  // The room left is 100 - 40 = 60, so larger amounts, even ones too long for an integer, are cut
  // to 60. Zero, negative numbers and words ask no question.
  const struct {
    std::string typed;
    bool asked;
    uint32_t amount;
  } heals[] = {{"100", true, 60}, {"25", true, 25}, {"0", false, 0}, {"palabra", false, 0},
               {"-5", false, 0}, {"99999999999999999999999", true, 60}};
  for (const auto& c : heals) {
    SCOPED_TRACE(c.typed);
    // Clears the previous round's question, so onYes can only come from this round.
    h.question = {};
    Press(b().heal);
    Type(c.typed);
    ASSERT_EQ(bool(h.question.onYes), c.asked);
    if (!c.asked) continue;
    auto yes = std::move(h.question.onYes);
    yes();
    EXPECT_EQ(Queued(), (GuildQueue{{GuildCmd::kChargeGuildPower, c.amount, 0, 0, ""}}));
  }
  // With the power full, the press answers in chat and opens no input. The check on onDone works
  // because Type() emptied it in the last round.
  snapshot.guild.sp = 100;
  Press(b().heal);
  EXPECT_EQ(Chat().back(), U"GUILD_CANNOT_HEAL_GSP_ANYMORE");
  EXPECT_FALSE(h.textInput.onDone);
  v().tab = 0;
  Frame();
  snapshot.exp = 100;
  Press(b().offerExp);
  EXPECT_EQ(Chat().back(), U"GUILD_SHORT_EXP");
  EXPECT_FALSE(h.textInput.onDone);
  // Unlike healing, an offer is queued as soon as it is typed, with no question between. It is cut
  // to the player's own 500, and a negative number queues nothing.
  const std::pair<std::string, GuildQueue> offers[] = {
      {"900", {{GuildCmd::kOfferGuildExp, 500, 0, 0, ""}}},
      {"99999999999999999999999", {{GuildCmd::kOfferGuildExp, 500, 0, 0, ""}}},
      {"-3", {}},
      {"120", {{GuildCmd::kOfferGuildExp, 120, 0, 0, ""}}},
  };
  snapshot.exp = (uint64_t(7) << 32) | 500;  // the low 32 bits count
  for (const auto& [typed, sent] : offers) {
    Press(b().offerExp);
    Type(typed);
    EXPECT_EQ(Queued(), sent) << typed;
  }
}

TEST_F(GuildTest, BoardGradesMembersSkillsThroughTheirBoxes) {
  snapshot.guild.comments = {{7, "Ana", ""}, {8, "Bea", "hola"}, {9, "Cid", "adios"}};
  v().tab = 1;
  Frame();
  // The row shows comment 8 although the server's list has an empty one first.
  Press(b().deleteComment[0]);
  EXPECT_EQ(Queued(), (GuildQueue{{GuildCmd::kDeleteGuildComment, 8, 0, 0, ""}}));
  Press(b().writeField);
  Type("Hola gremio");
  // Posting is followed by a refresh request, in that order.
  EXPECT_EQ(Queued(), (GuildQueue{{GuildCmd::kPostGuildComment, 0, 0, 0, "Hola gremio"},
                                  {GuildCmd::kRefreshGuildComments, 0, 0, 0, ""}}));
  Press(b().tabs[1]);
  EXPECT_TRUE(Queued().empty()) << "the board shown already is not asked again";
  Press(b().tabs[4]);
  Frame();
  EXPECT_EQ(b().gradeName[0].w, 0) << "the master's grade keeps its name";
  EXPECT_EQ(b().gradeRights[0][2].w, 0);
  Press(b().gradeName[1]);
  Type("Capitan");
  // Each press flips one bit of the mask in the snapshot: 3 becomes 7 with bit 4 on, then 2 with
  // bit 1 off. The second result is 2 and not 6 because the first press does not change the
  // snapshot.
  Press(b().gradeRights[1][2]);  // grade 2 holds 3: bit 4 on
  Press(b().gradeRights[1][0]);  // bit 1 off
  Press(b().gradeRights[5][2]);  // grade 6 is missing: 4
  EXPECT_EQ(Queued(), (GuildQueue{{GuildCmd::kRenameGuildGrade, 2, 0, 0, "Capitan"},
                                  {GuildCmd::kSetGuildGradeAuthority, 2, 0, 7, ""},
                                  {GuildCmd::kSetGuildGradeAuthority, 2, 0, 2, ""},
                                  {GuildCmd::kSetGuildGradeAuthority, 6, 0, 4, ""}}));
  Press(b().tabs[2]);
  // Grade 15 is the last, so the press on Ana's row must wrap round. It goes to 2 and not 1, since
  // 1 is the master's grade; Bea simply moves from 2 to 3.
  snapshot.guildMembers[2].grade = 15;
  Frame();
  // Rows: Yo (master), Bea (2, general), Ana (15).
  Press(b().memberGrade[0]);
  Press(b().memberGeneral[0]);
  Press(b().memberGrade[1]);
  Press(b().memberGeneral[1]);
  Press(b().memberGrade[2]);
  EXPECT_EQ(Queued(), (GuildQueue{{GuildCmd::kSetGuildMemberGrade, 3, 0, 3, ""},
                                  {GuildCmd::kSetGuildMemberGeneral, 3, 0, 0, ""},
                                  {GuildCmd::kSetGuildMemberGrade, 2, 0, 2, ""}}));
  // A copy, because a reference would compare the box with itself after the tab press.
  const r6m::Box memberBox = b().memberGrade[1];
  Press(b().tabs[3]);
  EXPECT_TRUE(r6m::SameBox(b().memberGrade[1], memberBox)) << "not drawn again yet";
  Press(b().memberGrade[1]);
  EXPECT_TRUE(Queued().empty()) << "member boxes act on the members tab only";
  Frame();
  // Row 2 is skill 152 + 2 = 154. It leaves as a slash command, so it is read from Sent() and not
  // from the client's queue.
  Press(b().skillUp[2]);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/gskillup 154"});
  Press(b().skillIcon[2]);
  EXPECT_EQ(v().selected, 2);
  Press(b().skillIcon[2]);
  EXPECT_EQ(v().selected, -1);
  Press(b().blank);
  Press(b().close);
  EXPECT_FALSE(social.guild.open);
}

TEST_F(GuildTest, MarkSymbolAndWarAskFirst) {
  Frame();
  // Changed without a new Frame(): the press reads the level from the current snapshot, not from
  // the last draw.
  snapshot.guild.level = 2;
  Press(b().markButton);
  EXPECT_EQ(h.question.view.text, U"GUILD_MARK_NOT_ENOUGH_LEVEL");
  snapshot.guild.level = 3;
  Press(b().markButton);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].name, r6app::kRequestOpenMarkPicker);
  Press(b().symbol);  // no box drawn without land, still no land
  EXPECT_EQ(h.question.view.text, U"Tu gremio necesita un terreno propio para poner su bandera.");
  Press(b().declareWar);
  // The single byte 0xF3 must come out as ó, so the typed name is decoded from a code page, not as
  // UTF-8. It fills the war window's enemy field and opens that window in declare mode.
  Type("Le\xF3n");
  EXPECT_TRUE(social.guildWar.view.open);
  EXPECT_TRUE(social.guildWar.view.declare);
  EXPECT_EQ(social.guildWar.view.enemy, U"León");
}

// Every tab's controls take pointer presses before the window under them.
TEST_F(GuildTest, PointerPressesReachTheControlsBeforeTheWindow) {
  // Land makes the symbol button appear, so its box takes part in the check as well.
  snapshot.guild.hasLand = true;
  for (int32_t tab = 0; tab < 5; ++tab) {
    v().tab = tab;
    Frame();
    EXPECT_EQ(r6test::ShadowedPressBox(r6app::GuildPressList(social.guild)), "") << "tab " << tab;
  }
}

TEST_F(GuildTest, TheLookWritesTheBoxesOfEachTabInOrder) {
  // A leftover box from an earlier draw: drawing the closed window must clear it, or a press could
  // still hit an invisible button.
  b().close = {1, 1, 1, 1};
  social.guild.open = false;
  Frame();
  for (const r6m::Box* box : r6app::GuildPressList(social.guild)) EXPECT_EQ(box->w, 0);
  EXPECT_EQ(r6app::GuildPressList(social.guild).size(), 143u);
  social.guild.open = true;
  // Drawing works at its own scale, so the hud's scale must be restored for whatever is drawn
  // next.
  const float scale = hud.uiScale;
  Frame();
  EXPECT_EQ(hud.uiScale, scale);
  EXPECT_EQ(hud.clientFont, 11);
  // The 640 x 420 layout is fitted to the screen less a small margin and enlarged by at most 1.25.
  // With a hud scale of 1 the ratios are 1.7 and 1.99, so f is 1.25, the window is 800 x 525, and
  // its corner falls at 240, 98. Only the corner is rounded, not each box.
  const float f = std::min({(720 / scale - 6) / 420, (1280 / scale - 8) / 640, 1.25f});
  const float a = scale * f;
  const float x0 = std::round((1280 - 640 * a) / 2), y0 = std::round((720 - 420 * a) / 2);
  const auto at = [&](float x, float y, float w, float hh) {
    return r6m::Box{x0 + x * a, y0 + y * a, w * a, hh * a};
  };
  // Index by index against the window's table.
  const std::vector<const r6m::Box*> list = GuildBoxesInNamedOrder(b());
  ASSERT_EQ(list.size(), r6app::kGuildBoxCount);
  EXPECT_TRUE(r6test::BoxNear(*list[0], at(0, 0, 640, 420)));
  EXPECT_TRUE(r6test::BoxNear(*list[1], at(10, 9, 570, 26)));
  for (size_t m = 0; m < 5; ++m) {
    EXPECT_TRUE(r6test::BoxNear(*list[3 + m], at(18 + 122 * float(m), 44, 116, 32)));
  }
  EXPECT_TRUE(r6test::BoxNear(*list[8], at(18, 372, 300, 32)));
  EXPECT_TRUE(r6test::BoxNear(*list[9], at(420, 137, 202, 26))) << "no land: lower";
  EXPECT_EQ(list[10]->w, 0);
  EXPECT_TRUE(r6test::BoxNear(*list[11], at(336, 368, 286, 32)));
  // With land the mark button moves up from 137 to 122, which leaves room for the symbol button at
  // 152.
  snapshot.guild.hasLand = true;
  Frame();
  EXPECT_TRUE(r6test::BoxNear(*list[9], at(420, 122, 202, 26)));
  EXPECT_TRUE(r6test::BoxNear(*list[10], at(420, 152, 202, 26)));
  self.name = "Ana";
  Frame();
  EXPECT_EQ(list[9]->w + list[10]->w + list[11]->w, 0) << "the master's buttons only";
  v().tab = 1;
  // 48 characters are the longest text shown whole. With 49, the first 45 are kept and three dots
  // added, which makes 48 again.
  snapshot.guild.comments = {{1, "Ana", std::string(48, 'a')}, {2, "Bea", std::string(49, 'b')}};
  Frame();
  const auto texts = r6test::TextsOf(EndFrame(), hud, shaders, 2);
  EXPECT_TRUE(r6test::FindText(texts, std::u32string(48, U'a')));
  EXPECT_TRUE(r6test::FindText(texts, std::u32string(45, U'b') + U"..."));
  EXPECT_TRUE(r6test::BoxNear(*list[12], at(512, 90, 110, 22)));
  EXPECT_TRUE(r6test::BoxNear(*list[13], at(530, 372, 92, 30)));
  EXPECT_TRUE(r6test::BoxNear(*list[14], at(18, 372, 504, 30)));
  EXPECT_TRUE(r6test::BoxNear(*list[15], at(600, 117, 19, 19)));
  EXPECT_TRUE(r6test::BoxNear(*list[16], at(600, 139, 19, 19)));
  EXPECT_EQ(list[17]->w, 0);
  v().tab = 4;
  Frame();
  EXPECT_EQ(list[27]->w, 0);
  EXPECT_TRUE(r6test::BoxNear(*list[28], at(64, 114 + 19.6f, 200, 19)));
  // Index 101 is the last right of grade 15: 42 + 4 rights x 14 rows + 3. Rows are 19.6 apart.
  EXPECT_TRUE(r6test::BoxNear(*list[42 + 4 * 14 + 3], at(520, 114 + 19.6f * 14, 40, 19)));
  v().tab = 2;
  Frame();
  EXPECT_TRUE(r6test::BoxNear(*list[102], at(186, 116, 128, 22)));
  // Third member row: rows are 23 apart, hence 46, and the box sits 2 lower than the grade box.
  // With three members, the fourth row's box stays empty.
  EXPECT_TRUE(r6test::BoxNear(*list[115 + 2], at(572, 116 + 46 + 2, 18, 18)));
  EXPECT_EQ(list[102 + 3]->w, 0);
  v().tab = 3;
  snapshot.guild.skillPoints = 1;
  Frame();
  EXPECT_TRUE(r6test::BoxNear(*list[128], at(18, 214, 48, 48)));
  EXPECT_TRUE(r6test::BoxNear(*list[128 + 5], at(18 + 58 * 5, 214, 48, 48)));
  // There are seven icon slots but six skills, so the last slot is never given a size here.
  EXPECT_EQ(list[128 + 6]->w, 0);
  // The level-up box overlaps the corner of its icon, which spans 18 to 66 across and starts at
  // 214, so it has to be tested for a press before the icon.
  EXPECT_TRUE(r6test::BoxNear(*list[135], at(48, 210, 22, 22)));
  EXPECT_TRUE(r6test::BoxNear(*list[142], at(446, 346, 176, 32)));
}

}  // namespace
