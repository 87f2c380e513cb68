// The own guild, guild wars and other guilds' names, and the party.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "net/world.h"
#include "tests/net/support/world_rig.h"
#include "tests/net/support/world_samples.h"

namespace {

using r6test::Fields;
using r6test::ProfileOptions;
using r6test::WorldRig;

using r6test::Append;

// Sends guild and party packets into a world and checks the own guild, its members, wars and
// scores, other guilds' names, and the party. What follows a guild sub-header varies with it, so
// small helpers append the tail piece by piece and Guild sends it under the sub-header's name.
// Many tails end in a cut record, because a list must stop at the first record that does not fit
// and keep those before it. Old entries placed in the world beforehand show whether a packet
// merges, replaces or erases. Tests whose input could make a loop run for ever do their work on a
// separate thread with a time limit.
std::vector<uint8_t> U32(uint32_t value) { return r6test::LittleEndian(value, 4); }

// A text field of fixed width: shorter text is padded with zeros and longer text is cut, with no
// zero at the end. Text("Cut", 5) gives three letters and two zeros; a text that fills its field
// makes the reader stop at the width.
std::vector<uint8_t> Text(const std::string& text, size_t width) {
  std::vector<uint8_t> bytes(width, 0);
  for (size_t i = 0; i < text.size() && i < width; ++i) bytes[i] = uint8_t(text[i]);
  return bytes;
}

// Looks the sub-header's number up in the generated profile, since it differs between profiles,
// and puts the tail right after the header fields. The result is what Send returns: whether the
// world handled the packet.
bool Guild(WorldRig& rig, const std::string& sub, const std::vector<uint8_t>& tail = {}) {
  return rig.Send("HEADER_GC_GUILD", {{"subheader", rig.gen.Const("GUILD_SUBHEADER_GC_" + sub)}}, tail);
}

// Builds options that leave out some profile lines and add others. Naming the same constant in
// both gives it a chosen number: its generated line goes and the extra one takes its place.
ProfileOptions With(std::vector<std::string> omit, std::vector<std::string> extra = {}) {
  ProfileOptions options = r6test::SeededOptions();
  options.omit.insert(omit.begin(), omit.end());
  options.extraLines = std::move(extra);
  return options;
}

// The fixed part of a member record. A set name flag announces a name behind it, which the caller
// has to append or deliberately leave out. The offer of 4,000,000,000 is above the signed 32-bit
// limit of 2,147,483,647, so a signed read would show.
std::vector<uint8_t> Member(const WorldRig& rig, uint32_t pid, int grade, bool general, bool named) {
  return rig.gen.Record("TPacketGCGuildSubMember",
                        r6test::OnlyPresent(rig.gen, "TPacketGCGuildSubMember",
                                            {{"pid", pid}, {"byGrade", grade}, {"byIsGeneral", general ? 1 : 0},
                                             {"byJob", 3}, {"byLevel", 90}, {"dwOffer", 4000000000u},
                                             {"byNameFlag", named ? 1 : 0}}));
}

TEST(WorldGuild, MemberListsAddAndUpdateByTheirLayout) {
  // The gap is the distance from grade to job. With 1 the job follows at once; with 2 there is one
  // byte between them, the general flag.
  for (int gap : {1, 2}) {
    SCOPED_TRACE(gap);
    ProfileOptions options = r6test::SeededOptions();
    options.trade.guildJobGap = gap;
    WorldRig rig(options);
    const size_t name = size_t(rig.gen.Const("CHARACTER_NAME_MAX_LEN") + 1);
    // Not in the list sent below: it must survive, because a list adds and updates members but
    // removes none.
    rig.world.guildMembers[1].name = "Stays";
    std::vector<uint8_t> tail = Member(rig, 2, 1, true, true);
    // Forty letters cut to the width of the name field fill it without a closing zero, so all of
    // it must come back as the name.
    Append(tail, Text(std::string(40, 'A'), name));
    // No name flag, so the next record starts right behind this one. Skipping a name here would
    // put member 4 out of step.
    Append(tail, Member(rig, 3, 2, false, false));
    Append(tail, Member(rig, 4, 3, true, true));
    Append(tail, Text("Cut", 5));  // its name does not fit, nor does another record
    EXPECT_TRUE(Guild(rig, "LIST", tail));
    const auto& m = rig.world.guildMembers;
    // Member 1 from before plus 2, 3 and 4. Member 4 counts although its name was cut off, and its
    // name stays empty.
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m.at(1).name, "Stays");
    EXPECT_EQ(m.at(2).name, std::string(name, 'A'));
    EXPECT_EQ(m.at(2).grade, 1);
    EXPECT_EQ(m.at(2).job, 3);
    EXPECT_EQ(m.at(2).level, 90);
    EXPECT_EQ(m.at(2).offer, 4000000000u);
    EXPECT_EQ(m.at(2).general, gap == 2);  // the general flag exists only between grade and job
    EXPECT_EQ(m.at(3).name, "");
    EXPECT_EQ(m.at(4).grade, 3);
    EXPECT_EQ(m.at(4).name, "");
  }
}

// A name flag with its name cut off: the next record follows the fixed part directly.
TEST(WorldGuild, MemberNameCutOffReadsTheNextRecordAfterTheFixedPart) {
  WorldRig rig;
  std::vector<uint8_t> tail = Member(rig, 7, 1, false, true);
  // These bytes lie where the name of member 7 should be, and they are too few to be one. They
  // must be read as the next record instead.
  Append(tail, Member(rig, 8, 2, false, false));
  Guild(rig, "LIST", tail);
  ASSERT_EQ(rig.world.guildMembers.count(8), 1u);
  EXPECT_EQ(rig.world.guildMembers.at(8).grade, 2);
  EXPECT_EQ(rig.world.guildMembers.at(7).name, "");
}

TEST(WorldGuild, LoginLogoutRemove) {
  WorldRig rig;
  rig.world.guildMembers[5] = {};
  Guild(rig, "LOGIN", U32(5));
  Guild(rig, "LOGIN", U32(6));  // not a member: nothing
  EXPECT_TRUE(rig.world.guildMembers.at(5).online);
  EXPECT_EQ(rig.world.guildMembers.count(6), 0u);
  Guild(rig, "LOGOUT", U32(5));
  EXPECT_FALSE(rig.world.guildMembers.at(5).online);
  // The first byte matches member 5, but three bytes are no whole pid, so nobody may be removed.
  Guild(rig, "REMOVE", {5, 0, 0});  // too short
  EXPECT_EQ(rig.world.guildMembers.count(5), 1u);
  Guild(rig, "REMOVE", U32(5));
  EXPECT_TRUE(rig.world.guildMembers.empty());
}

TEST(WorldGuild, InformationNeedsItsWholeStructure) {
  WorldRig rig;
  // War pairs known before the own guild is. Once the information says guild 10, the pairs that
  // start with 10 give opponents 20 and 30; {40, 10} names it second and adds none.
  rig.world.warPairs = {{10, 20}, {20, 10}, {10, 30}, {40, 10}};
  rig.world.atWar[30] = 2;
  const std::vector<uint8_t> info = rig.gen.Record(
      "TPacketGCGuildInfo", {{"member_count", 12}, {"max_member_count", 40}, {"guild_id", 10}, {"master_pid", 77},
                             {"exp", 9999}, {"level", 20}, {"name", std::string(20, 'W')}, {"gold", 123456},
                             {"hasLand", 1}});
  // One byte short of the structure: nothing may be taken from it, not even the guild id that is
  // there in full.
  std::vector<uint8_t> cut = info;
  cut.pop_back();
  Guild(rig, "INFO", cut);
  EXPECT_FALSE(rig.world.guild.loaded);
  EXPECT_EQ(rig.world.guild.guildId, 0u);
  Guild(rig, "INFO", info);
  const auto& g = rig.world.guild;
  EXPECT_TRUE(g.loaded);
  EXPECT_EQ(g.memberCount, 12);
  EXPECT_EQ(g.maxMemberCount, 40);
  EXPECT_EQ(g.guildId, 10u);
  EXPECT_EQ(g.masterPid, 77u);
  EXPECT_EQ(g.exp, 9999u);
  EXPECT_EQ(g.level, 20);
  EXPECT_EQ(g.name, std::string(size_t(rig.gen.FieldWidth("TPacketGCGuildInfo", "name")), 'W'));
  EXPECT_EQ(g.gold, 123456u);
  EXPECT_TRUE(g.hasLand);
  // The own guild's pairs become wars; a known war keeps its type.
  EXPECT_EQ(rig.world.atWar, (std::map<uint32_t, uint32_t>{{20, 0}, {30, 2}}));
  // Its name joins the guild names; no guild or no name adds none.
  EXPECT_EQ(rig.world.guildNames, (std::map<uint32_t, std::string>{{10, g.name}}));
  // An id of 0 and an empty name are the two cases that must not enter the guild names, so guild
  // 10 stays alone in the map.
  for (const auto& [id, name] : {std::pair<int, std::string>{0, "Zero"}, {11, ""}}) {
    Guild(rig, "INFO", rig.gen.Record("TPacketGCGuildInfo", {{"guild_id", id}, {"name", name}}));
  }
  EXPECT_EQ(rig.world.guildNames.size(), 1u);
}

TEST(WorldGuild, CommentsGradesAndSkills) {
  WorldRig rig;
  const size_t name = size_t(rig.gen.Const("CHARACTER_NAME_MAX_LEN") + 1);
  // The count promises three comments, but just two follow whole, so the data ends the list before
  // the count does.
  std::vector<uint8_t> comments = {3};
  for (uint32_t id : {1u, 2u}) {
    Append(comments, U32(id));
    Append(comments, Text("Author" + std::to_string(id), name));
    Append(comments, Text(std::string(60, 'x'), 51));
  }
  Append(comments, U32(3));  // a third that does not fit
  // Five old entries show that the packet replaces the comments; merging would leave more than
  // two.
  rig.world.guild.comments.resize(5);
  Guild(rig, "COMMENTS", comments);
  ASSERT_EQ(rig.world.guild.comments.size(), 2u);
  EXPECT_EQ(rig.world.guild.comments[1].id, 2u);
  EXPECT_EQ(rig.world.guild.comments[1].name, "Author2");
  // Sixty letters were cut to the 51 bytes of the text field, and the text fills it without a
  // closing zero.
  EXPECT_EQ(rig.world.guild.comments[1].text, std::string(51, 'x'));

  // The name is the first field of the grade record, so the offset of the flag behind it is also
  // the width of the name.
  const int gradeName = rig.gen.Offset("TPacketGCGuildSubGrade", "auth_flag");
  std::vector<uint8_t> grades = {3};
  // Each record has its rank in one byte before it. Rank 2 gets a name of the letter c, which is a
  // + 2, and the flags 0x10 + 2 = 0x12.
  for (int rank : {1, 2}) {
    grades.push_back(uint8_t(rank));
    Append(grades, rig.gen.Record("TPacketGCGuildSubGrade",
                                  {{"grade_name", std::string(20, char('a' + rank))}, {"auth_flag", 0x10 + rank}}));
  }
  grades.push_back(3);  // rank 3 without its record
  Guild(rig, "GRADE", grades);
  ASSERT_EQ(rig.world.guild.grades.size(), 2u);
  EXPECT_EQ(rig.world.guild.grades.at(2).name, std::string(size_t(gradeName), 'c'));
  EXPECT_EQ(rig.world.guild.grades.at(2).auth, 0x12);

  const int g = rig.gen.Const("GUILD_GRADE_NAME_MAX_LEN");
  std::vector<uint8_t> rename = {2};
  // A rename carries the rank and a name one byte wider than the constant, unlike the grade list,
  // whose name width comes from the record.
  Append(rename, Text("Chief", size_t(g + 1)));
  Guild(rig, "GRADE_NAME", rename);
  Guild(rig, "GRADE_NAME", {7, 'X'});  // too short
  // Rank 5 is not known yet. A flag change creates it, while the short rename of rank 7 above must
  // create nothing.
  Guild(rig, "GRADE_AUTH", {5, 0x3F});
  EXPECT_EQ(rig.world.guild.grades.at(2).name, "Chief");
  EXPECT_EQ(rig.world.guild.grades.at(2).auth, 0x12);
  EXPECT_EQ(rig.world.guild.grades.at(5).auth, 0x3F);  // created
  EXPECT_EQ(rig.world.guild.grades.count(7), 0u);

  // One byte of points, twelve levels from 1 to 12, then two little-endian 16-bit numbers: 0x34,
  // 0x12 is 0x1234. That makes 1 + 12 + 2 + 2 = 17 bytes.
  std::vector<uint8_t> skills = {9};
  for (int i = 0; i < 12; ++i) skills.push_back(uint8_t(i + 1));
  Append(skills, {0x34, 0x12, 0xFF, 0xFF});
  // With 16 of the 17 bytes the points must stay 0, although their own byte is present: the packet
  // is taken whole or not at all.
  std::vector<uint8_t> cut(skills.begin(), skills.end() - 1);
  Guild(rig, "SKILL_INFO", cut);
  EXPECT_EQ(rig.world.guild.skillPoints, 0);
  Guild(rig, "SKILL_INFO", skills);
  EXPECT_EQ(rig.world.guild.skillPoints, 9);
  EXPECT_EQ(rig.world.guild.skillLevels[11], 12);
  EXPECT_EQ(rig.world.guild.sp, 0x1234);
  EXPECT_EQ(rig.world.guild.maxSp, 0xFFFF);
}

TEST(WorldGuild, ExperienceMoneyMembersAndInvitations) {
  WorldRig rig;
  rig.world.guildMembers[5] = {};
  // The level comes first, then the experience in four little-endian bytes: 0x10, 0x27 is 0x2710 =
  // 10,000.
  Guild(rig, "CHANGE_EXP", {7, 0x10, 0x27, 0, 0});
  EXPECT_EQ(rig.world.guild.level, 7);
  EXPECT_EQ(rig.world.guild.exp, 10000u);
  Guild(rig, "MONEY_CHANGE", U32(4000000000u));
  EXPECT_EQ(rig.world.guild.gold, 4000000000u);
  // One tail serves two sub-headers: the 4 behind the pid is a grade in the first, and any value
  // but zero makes the member general in the second.
  std::vector<uint8_t> change = U32(5);
  change.push_back(4);
  Guild(rig, "CHANGE_MEMBER_GRADE", change);
  Guild(rig, "CHANGE_MEMBER_GENERAL", change);
  EXPECT_EQ(rig.world.guildMembers.at(5).grade, 4);
  EXPECT_TRUE(rig.world.guildMembers.at(5).general);
  std::vector<uint8_t> stranger = U32(6);
  stranger.push_back(4);
  // A change for a pid that is not a member must not create one.
  Guild(rig, "CHANGE_MEMBER_GRADE", stranger);
  EXPECT_EQ(rig.world.guildMembers.count(6), 0u);

  const size_t n = size_t(rig.gen.Const("GUILD_NAME_MAX_LEN"));
  std::vector<uint8_t> invite = U32(33);
  // The invitation's name has exactly GUILD_NAME_MAX_LEN bytes, without the extra one that
  // character names have.
  Append(invite, Text(std::string(30, 'B'), n));
  Guild(rig, "GUILD_INVITE", invite);
  invite.pop_back();
  // The same invitation one byte short is dropped, so the list still holds one entry.
  Guild(rig, "GUILD_INVITE", invite);
  ASSERT_EQ(rig.world.guildInvites.size(), 1u);
  EXPECT_EQ(rig.world.guildInvites[0].guildId, 33u);
  EXPECT_EQ(rig.world.guildInvites[0].guildName, std::string(n, 'B'));
}

// The ten bytes of a war packet: two guild ids, the type and the state. The world files the war
// under the second id, the opponent; the first is 1 throughout.
std::vector<uint8_t> War(uint32_t opponent, int type, int state) {
  std::vector<uint8_t> war = U32(1);
  Append(war, U32(opponent));
  war.push_back(uint8_t(type));
  war.push_back(uint8_t(state));
  return war;
}

// The state decides what happens. A received declaration is queued for an answer, a running war is
// stored with its type under the opponent's id, and the end erases it.
TEST(WorldGuild, WarStatesOfTheOwnGuild) {
  WorldRig rig;
  Guild(rig, "WAR", War(20, 1, rig.gen.Const("GUILD_WAR_RECV_DECLARE")));
  ASSERT_EQ(rig.world.warDeclarations.size(), 1u);
  EXPECT_EQ(rig.world.warDeclarations[0].guildId, 20u);
  EXPECT_EQ(rig.world.warDeclarations[0].warType, 1);
  Guild(rig, "WAR", War(20, 2, rig.gen.Const("GUILD_WAR_ON_WAR")));
  EXPECT_EQ(rig.world.atWar.at(20), 2u);
  Guild(rig, "WAR", War(20, 2, rig.gen.Const("GUILD_WAR_END")));
  EXPECT_TRUE(rig.world.atWar.empty());
}

// Sub-headers are tested in a fixed order: a war packet too short for its fields goes on to
// the tests after it, and of two constants with one number the earlier wins.
TEST(WorldGuild, SubHeadersAreTestedInOrder) {
  // Gives skill info the number 21 that the experience change already has, so one sub-header
  // matches two tests.
  WorldRig rig(With({"const GUILD_SUBHEADER_GC_SKILL_INFO"}, {"const GUILD_SUBHEADER_GC_SKILL_INFO 21"}));
  ASSERT_EQ(rig.gen.Const("GUILD_SUBHEADER_GC_CHANGE_EXP"), 21);
  // Seventeen bytes satisfy both readings. Skill info is tested first and takes 3 points; as an
  // experience change the same bytes would have set the level to 3.
  rig.Send("HEADER_GC_GUILD", {{"subheader", 21}}, std::vector<uint8_t>(17, 3));
  EXPECT_EQ(rig.world.guild.skillPoints, 3);  // skill info, not the experience change
  EXPECT_EQ(rig.world.guild.level, 0);

  WorldRig shared(With({"const GUILD_SUBHEADER_GC_WAR"}, {"const GUILD_SUBHEADER_GC_WAR 21"}));
  // Five bytes are too few for the ten of a war, so the packet goes on to the experience change
  // with the same number.
  shared.Send("HEADER_GC_GUILD", {{"subheader", 21}}, {6, 0x10, 0x27, 0, 0});
  EXPECT_EQ(shared.world.guild.level, 6);
  EXPECT_EQ(shared.world.guild.exp, 10000u);
  shared.Send("HEADER_GC_GUILD", {{"subheader", 21}}, War(20, 1, shared.gen.Const("GUILD_WAR_ON_WAR")));
  EXPECT_EQ(shared.world.atWar.at(20), 1u);
  // The ten-byte packet stopped at the war test. Had it gone on, its first byte would have set the
  // level to 1.
  EXPECT_EQ(shared.world.guild.level, 6);
}

TEST(WorldGuild, UnknownSubHeaderIsNotHandled) {
  WorldRig rig;
  EXPECT_FALSE(rig.Send("HEADER_GC_GUILD", {{"subheader", 200}}, U32(1)));
  // Without the profile's constants only the numbered fallbacks remain.
  std::vector<std::string> omit;
  // Leaves out the names of the known sub-headers, so that a match below can come from nothing but
  // a number written into the handler.
  for (const char* sub : {"LIST", "LOGIN", "LOGOUT", "REMOVE", "INFO", "COMMENTS", "GRADE", "WAR", "GUILD_INVITE",
                          "SKILL_INFO", "GRADE_NAME", "GRADE_AUTH", "CHANGE_EXP", "MONEY_CHANGE",
                          "CHANGE_MEMBER_GRADE", "CHANGE_MEMBER_GENERAL", "GUILD_WAR_LIST", "GUILD_WAR_END_LIST",
                          "WAR_SCORE", "GUILD_NAME"})
    omit.push_back(std::string("const GUILD_SUBHEADER_GC_") + sub);
  WorldRig bare(With(omit));
  // Goes through all values of the one-byte sub-header. Just 10, 11, 13 and 17 to 20 may be
  // handled, and a new numbered fallback has to be added here too.
  for (int sub = 0; sub < 256; ++sub) {
    const bool known = sub == 10 || sub == 11 || sub == 13 || (sub >= 17 && sub <= 20);
    EXPECT_EQ(bare.Send("HEADER_GC_GUILD", {{"subheader", sub}}, U32(1)), known) << sub;
  }
}

// Guild id pairs of eight bytes each, back to back and without a count: the length of the packet
// decides how many there are.
std::vector<uint8_t> Pairs(std::initializer_list<std::pair<uint32_t, uint32_t>> pairs) {
  std::vector<uint8_t> bytes;
  for (const auto& [a, b] : pairs) {
    Append(bytes, U32(a));
    Append(bytes, U32(b));
  }
  return bytes;
}

TEST(WorldGuild, WarListsBothWays) {
  WorldRig rig;
  rig.world.guild.guildId = 10;
  // A war already known with type 5. The list holds no types, so it must keep this one, while the
  // new war with 20 gets 0.
  rig.world.atWar[30] = 5;
  std::vector<uint8_t> list = Pairs({{10, 20}, {30, 10}, {40, 50}});
  list.push_back(1);  // part of a pair
  Guild(rig, "GUILD_WAR_LIST", list);
  using Set = std::set<std::pair<uint32_t, uint32_t>>;
  // Each pair is stored in both directions, so three pairs give six entries and a lookup need not
  // know which guild was named first. The odd byte at the end adds nothing.
  EXPECT_EQ(rig.world.warPairs, (Set{{10, 20}, {20, 10}, {10, 30}, {30, 10}, {40, 50}, {50, 40}}));
  // The pair 40 and 50 does not involve guild 10, so it is no war of the own guild.
  EXPECT_EQ(rig.world.atWar, (std::map<uint32_t, uint32_t>{{20, 0}, {30, 5}}));

  // The watched war ends: its status, all scores and the observer flag go.
  rig.world.warStatus = {40, 50, 1, 2, 3, 4, 5};
  // A score of two other guilds: it must go as well when the watched war ends.
  rig.world.warScores[{1, 2}] = 9;
  rig.world.observerMode = true;
  // Both pairs are named the other way round than in the list above. They must still remove both
  // directions, and 50, 40 must be recognised as the watched war of 40 and 50.
  Guild(rig, "GUILD_WAR_END_LIST", Pairs({{20, 10}, {50, 40}}));
  EXPECT_EQ(rig.world.warPairs, (Set{{10, 30}, {30, 10}}));
  EXPECT_EQ(rig.world.atWar, (std::map<uint32_t, uint32_t>{{30, 5}}));
  const auto& w = rig.world.warStatus;
  for (int32_t v : {w.firstGuild, w.secondGuild, w.firstValue, w.secondValue, w.lastValue, w.firstScore, w.secondScore})
    EXPECT_EQ(v, 0);
  EXPECT_TRUE(rig.world.warScores.empty());
  EXPECT_FALSE(rig.world.observerMode);

  // The end of another war leaves the watched one alone.
  rig.world.warStatus = {60, 70, 1, 2, 3, 4, 5};
  rig.world.observerMode = true;
  // This ends a war of the own guild, so 30 leaves atWar while the watched war of 60 and 70 goes
  // on.
  Guild(rig, "GUILD_WAR_END_LIST", Pairs({{10, 30}}));
  EXPECT_EQ(rig.world.warStatus.lastValue, 3);
  EXPECT_TRUE(rig.world.observerMode);
  EXPECT_TRUE(rig.world.atWar.empty());
}

TEST(WorldGuild, WarScores) {
  WorldRig rig;
  rig.world.guild.guildId = 10;
  rig.world.warStatus = {20, 30, 0, 0, 0, 1, 1};
  // A score belongs to the first guild named, against the second; the order of the ids is what the
  // checks below are about.
  auto score = [&](uint32_t a, uint32_t b, uint32_t s) {
    std::vector<uint8_t> tail = U32(a);
    Append(tail, U32(b));
    Append(tail, U32(s));
    Guild(rig, "WAR_SCORE", tail);
  };
  score(30, 20, 7);  // the watched pair reversed: second score only
  EXPECT_EQ(rig.world.warStatus.firstScore, 1);
  EXPECT_EQ(rig.world.warStatus.secondScore, 7);
  score(20, 30, 8);
  EXPECT_EQ(rig.world.warStatus.firstScore, 8);
  // The own guild named first: its score is filed under the opponent, 40.
  score(10, 40, 3);
  EXPECT_EQ(rig.world.ownWarScores.at(40), 3u);
  // Here 40 scores against the own guild. That goes to the general scores and must not overwrite
  // the 3 the own guild has.
  score(40, 10, 4);
  EXPECT_EQ(rig.world.ownWarScores.size(), 1u);
  EXPECT_EQ(rig.world.warScores.at({40, 10}), 4);
  // Each direction is a key of its own: 30 to 20, 20 to 30, 10 to 40 and 40 to 10.
  EXPECT_EQ(rig.world.warScores.size(), 4u);
}

TEST(WorldGuild, GuildNamesByTheNameLength) {
  WorldRig rig;
  const size_t n = size_t(rig.gen.Const("GUILD_NAME_MAX_LEN"));
  std::vector<uint8_t> names;
  for (uint32_t id : {7u, 8u}) {
    Append(names, U32(id));
    // Names follow their ids at exactly n bytes. Reading one byte more would shift the second id.
    Append(names, Text("Guild" + std::to_string(id), n));
  }
  // An id without its name is an incomplete record and must add no entry for guild 9.
  Append(names, U32(9));
  Guild(rig, "GUILD_NAME", names);
  EXPECT_EQ(rig.world.guildNames, (std::map<uint32_t, std::string>{{7, "Guild7"}, {8, "Guild8"}}));
}

// Runs `work` on a thread of its own; false when it has not finished within the time. The
// thread is then left running: what it uses must outlive the test.
bool FinishesWithin(std::function<void()> work, std::chrono::seconds limit) {
  // Shared by this function and the thread: after a timeout the function returns, and a late
  // set_value must still find the promise alive.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  // Detached because a join would wait for the very loop that may not end, and destroying a
  // joinable thread ends the program.
  std::thread([work = std::move(work), done] {
    work();
    done->set_value();
  }).detach();
  return finished.wait_for(limit) == std::future_status::ready;
}

// A name length of -4 or less makes a record of no length: it must read nothing and end,
// not hold the client's lock for ever.
TEST(WorldGuild, NameRecordsOfNoLengthEndAtOnce) {
  // A record is four bytes of id plus the name length: -4 gives 0 bytes, so a loop would stay in
  // place, and -5 gives -1, so it would step backwards.
  for (int length : {-4, -5, -100000}) {
    SCOPED_TRACE(length);
    // On the heap because a failed assert leaves the test while the thread still uses the rig. The
    // delete further down is reached after the work has ended.
    auto* rig = new WorldRig(With({"const GUILD_NAME_MAX_LEN"}, {"const GUILD_NAME_MAX_LEN " + std::to_string(length)}));
    const r6net::Packet packet = rig->Make("HEADER_GC_GUILD", {{"subheader", rig->gen.Const("GUILD_SUBHEADER_GC_GUILD_NAME")}},
                                           std::vector<uint8_t>(64, 1));
    ASSERT_TRUE(FinishesWithin([rig, packet] { rig->Send(packet); }, std::chrono::seconds(20)))
        << "the guild-name loop did not end";
    EXPECT_TRUE(rig->world.guildNames.empty());
    delete rig;
  }
  // Lengths from -3 to 0 give records of one to four bytes with empty names.
  WorldRig rig(With({"const GUILD_NAME_MAX_LEN"}, {"const GUILD_NAME_MAX_LEN -3"}));
  // With -3 each record is 4 - 3 = 1 byte long, so the loop moves forward and ends, and the names
  // have no bytes to read.
  Guild(rig, "GUILD_NAME", {5, 6, 7, 8, 9, 10, 11, 12});
  EXPECT_FALSE(rig.world.guildNames.empty());
  for (const auto& [id, text] : rig.world.guildNames) EXPECT_EQ(text, "");
}

// The same for member records followed by names whose length the profile makes negative.
TEST(WorldGuild, MemberNamesOfNegativeLengthAreNotRead) {
  auto* rig = new WorldRig(With({"const CHARACTER_NAME_MAX_LEN"}, {"const CHARACTER_NAME_MAX_LEN -15"}));
  // Both records announce a name, but the width is -15 + 1 = -14. The name must be skipped and the
  // second record read right behind the first.
  std::vector<uint8_t> tail = Member(*rig, 2, 1, false, true);
  Append(tail, Member(*rig, 3, 1, false, true));
  const r6net::Packet packet = rig->Make("HEADER_GC_GUILD", {{"subheader", rig->gen.Const("GUILD_SUBHEADER_GC_LIST")}}, tail);
  ASSERT_TRUE(FinishesWithin([rig, packet] { rig->Send(packet); }, std::chrono::seconds(20)))
      << "the member loop did not end";
  // Both members are there: the negative width neither lost the second record nor moved the
  // position back to the first.
  EXPECT_EQ(rig->world.guildMembers.size(), 2u);
  delete rig;
}

TEST(WorldParty, MembersJoinUpdateAndLink) {
  WorldRig rig;
  const size_t name = size_t(rig.gen.FieldWidth("TPacketGCPartyAdd", "name"));
  rig.Send("HEADER_GC_PARTY_INVITE", {{"leader_pid", 70}});
  EXPECT_EQ(rig.world.partyInvites, std::vector<uint32_t>{70});
  rig.Send("HEADER_GC_PARTY_ADD", {{"pid", 1}, {"name", std::string(40, 'L')}});
  rig.Send("HEADER_GC_PARTY_ADD", {{"pid", 2}, {"name", "Second"}});
  rig.Send("HEADER_GC_PARTY_LINK", {{"pid", 1}, {"vid", 100}});
  // No member has pid 9, so the link must not create one; the party still counts two.
  rig.Send("HEADER_GC_PARTY_LINK", {{"pid", 9}, {"vid", 101}});  // not a member
  ASSERT_EQ(rig.world.party.size(), 2u);
  EXPECT_EQ(rig.world.party[0].name, std::string(name, 'L'));
  EXPECT_EQ(rig.world.party[0].vid, 100u);
  // Added again: the same member, renamed and unlinked.
  rig.Send("HEADER_GC_PARTY_ADD", {{"pid", 1}, {"name", "Leader"}});
  ASSERT_EQ(rig.world.party.size(), 2u);
  EXPECT_EQ(rig.world.party[0].name, "Leader");
  // Adding a known pid again keeps its place in the list but clears the link, so a new link packet
  // has to follow.
  EXPECT_EQ(rig.world.party[0].vid, 0u);

  std::vector<uint8_t> affects;
  // Seven signed 16-bit values. The cast keeps the bits, so -2 goes out as 0xFFFE and must come
  // back as -2, and 300 shows that both bytes are read.
  for (int16_t a : {1, -2, 3, 4, 5, 6, 300}) Append(affects, r6test::LittleEndian(uint16_t(a), 2));
  rig.Send("HEADER_GC_PARTY_UPDATE", {{"pid", 2}, {"state", 3}, {"percent_hp", 0xF6}, {"affects", affects}});
  rig.Send("HEADER_GC_PARTY_UPDATE", {{"pid", 9}, {"state", 4}});
  const auto& second = rig.world.party[1];
  EXPECT_EQ(second.state, 3);
  // The percentage is a signed byte: 0xF6 is 246, and 246 - 256 = -10.
  EXPECT_EQ(second.hpPercent, -10);
  EXPECT_EQ(second.affects[1], -2);
  EXPECT_EQ(second.affects[6], 300);

  rig.Send("HEADER_GC_PARTY_PARAMETER", {{"bDistributeMode", 2}});
  EXPECT_EQ(rig.world.partyParameter, 2);
  const uint8_t header = uint8_t(rig.gen.GcHeader("HEADER_GC_PARTY_PARAMETER"));
  // Nothing but the header byte: the mode is missing, so the 2 from before must stay.
  rig.Send(r6net::Packet{header, {header}});
  EXPECT_EQ(rig.world.partyParameter, 2);
}

TEST(WorldParty, UnlinkAndRemoveByTheOwnVid) {
  WorldRig rig;
  rig.world.mainVid = 500;
  for (uint32_t pid : {1u, 2u, 3u}) {
    rig.Send("HEADER_GC_PARTY_ADD", {{"pid", pid}});
    // Member 2 is the player, linked to the own vid 500; the others get 101 and 103.
    rig.Send("HEADER_GC_PARTY_LINK", {{"pid", pid}, {"vid", pid == 2 ? 500u : 100 + pid}});
  }
  rig.world.partyParameter = 1;
  // Another member's unlink names its own vid; the own vid unlinks everyone.
  rig.Send("HEADER_GC_PARTY_UNLINK", {{"pid", 1}, {"vid", 101}});
  EXPECT_EQ(rig.world.party[0].vid, 0u);
  EXPECT_EQ(rig.world.party[2].vid, 103u);
  // The packet names pid 3 but the own vid, and the vid decides: the player is out of reach of the
  // party, so all links go.
  rig.Send("HEADER_GC_PARTY_UNLINK", {{"pid", 3}, {"vid", 500}});
  for (const auto& m : rig.world.party) EXPECT_EQ(m.vid, 0u);

  // Removing an unlinked member removes only it, even before the own vid is known.
  rig.world.mainVid = 0;
  // The unlinked member has vid 0 and so has mainVid. A bare comparison would take member 3 for
  // the player and empty the party.
  rig.Send("HEADER_GC_PARTY_REMOVE", {{"pid", 3}});
  ASSERT_EQ(rig.world.party.size(), 2u);
  EXPECT_EQ(rig.world.partyParameter, 1);
  // Removing the member linked to the own vid: the player has left.
  rig.world.mainVid = 500;
  rig.Send("HEADER_GC_PARTY_LINK", {{"pid", 2}, {"vid", 500}});
  // Member 2 is linked to the own vid again, so its removal clears the other member too and sets
  // the distribution mode back to 0.
  rig.Send("HEADER_GC_PARTY_REMOVE", {{"pid", 2}});
  EXPECT_TRUE(rig.world.party.empty());
  EXPECT_EQ(rig.world.partyParameter, 0);
}

}  // namespace
