/*
 * Builds one fixed sample packet for a given packet name. SampleWorldPacket compares the name with
 * its branches in turn; each fills fields by name and, where the packet carries a list or variable
 * parts, appends records as a tail. Fields the profile's structure lacks are dropped by
 * OnlyPresent before the packet is built, so the same values serve different layouts. Names
 * without a branch go on to SampleTradePacket. The values are constants apart from the two vids
 * and what is looked up in the profile.
 */
#include "tests/net/support/world_samples.h"

#include <algorithm>
#include <utility>

namespace r6test {
// A negative offset means the structure has no such field. The kept fields stay in their given
// order.
Fields OnlyPresent(const GeneratedProfile& gen, const std::string& structure, const Fields& fields) {
  Fields kept;
  for (const auto& f : fields)
    if (gen.Offset(structure, f.name) >= 0) kept.push_back(f);
  return kept;
}

std::vector<uint8_t> SampleWorldPacket(const GeneratedProfile& gen, const std::string& name, uint32_t vid,
                                       uint32_t other) {
  // The packet is built under the name the caller asked for; the structure only decides which
  // fields are kept, so a branch must name the structure that belongs to its packet. The tail is
  // passed on unfiltered.
  auto build = [&](const char* structure, const Fields& fields, const std::vector<uint8_t>& tail = {}) {
    return gen.Build(name, OnlyPresent(gen, structure, fields), tail);
  };
  // Byte length of the awPart field, two bytes for each part, since it is given as raw bytes.
  const int parts = 2 * gen.Const("CHR_EQUIPPART_NUM");
  // The affect flag is the bytes 1 to 8, all different, so a read from a wrong offset yields a
  // different value.
  if (name == "HEADER_GC_CHARACTER_ADD")
    return build("TPacketGCCharacterAdd", {{"dwVID", vid}, {"angle", 90.0f}, {"x", 1000}, {"y", 2000}, {"z", 5},
                                           {"bType", 1}, {"wRaceNum", 101}, {"bMovingSpeed", 150},
                                           {"bAttackSpeed", 120}, {"bStateFlag", 0x03},
                                           {"dwAffectFlag", CountingBytes(8, 1)}});
  // The byte fields start at different values, the flag running from 40 to 47 and adwShining from
  // 60 to 71, so these two cannot be mistaken for each other.
  if (name == "HEADER_GC_CHARACTER_UPDATE")
    return build("TPacketGCCharacterUpdate",
                 {{"dwVID", vid}, {"awPart", CountingBytes(size_t(parts), 10)}, {"bMovingSpeed", 140},
                  {"bAttackSpeed", 130}, {"bStateFlag", 0x48}, {"dwAffectFlag", CountingBytes(8, 40)},
                  {"dwGuildID", 77}, {"sAlignment", -500}, {"dwConquerorLevel", 9}, {"bPKMode", 2},
                  {"dwMountVnum", 20110}, {"adwShining", CountingBytes(12, 60)}});
  // Guild, mount, alignment and PK mode differ from those of the update sample (78 against 77,
  // 20111 against 20110), which shows which of the two packets was applied last.
  if (name == "HEADER_GC_CHAR_ADDITIONAL_INFO")
    return build("TPacketGCCharacterAdditionalInfo",
                 {{"dwVID", vid}, {"name", "Sample"}, {"awPart", CountingBytes(size_t(parts), 20)}, {"bEmpire", 2},
                  {"dwGuildID", 78}, {"dwLevel", 55}, {"sAlignment", 300}, {"bPKMode", 1}, {"dwMountVnum", 20111},
                  {"dwConquerorLevel", 4}, {"language", 3}, {"adwShining", CountingBytes(12, 80)}});
  if (name == "HEADER_GC_CHARACTER_DEL") return build("TPacketGCCharacterDelete", {{"dwVID", vid}});
  if (name == "HEADER_GC_DEAD")
    return build("TPacketGCDead", {{"dwVID", vid}, {"bRestartDelay1", 3}, {"bRestartDelay2", 4}});
  if (name == "HEADER_GC_DAMAGE_INFO")
    return build("TPacketGCDamageInfo", {{"dwVID", vid}, {"flag", 1}, {"damage", 1234}});
  if (name == "HEADER_GC_TARGET") return build("TPacketGCTarget", {{"dwVID", vid}, {"bHPPercent", 50}});
  if (name == "HEADER_GC_TARGET_INFO") return build("TPacketGCTargetInfo", {{"drops", CountingBytes(16, 1)}});
  // Here vid is the victim and other the owner; swapping them would make the sample about the
  // wrong entity.
  if (name == "HEADER_GC_OWNERSHIP")
    return build("TPacketGCOwnership", {{"dwOwnerVID", other}, {"dwVictimVID", vid}});
  if (name == "HEADER_GC_PVP")
    return build("TPacketGCPVP", {{"dwVIDSrc", other}, {"dwVIDDst", vid}, {"bMode", 1}});
  // Both spellings of the name are accepted and share one structure.
  if (name == "HEADER_GC_SPECIAL_EFFECT" || name == "HEADER_GC_SEPCIAL_EFFECT")
    return build("TPacketGCSpecialEffect", {{"type", 3}, {"vid", vid}});
  if (name == "HEADER_GC_CREATE_FLY")
    return build("TPacketGCCreateFly", {{"bType", 2}, {"dwStartVID", vid}, {"dwEndVID", other}});
  if (name == "HEADER_GC_FLY_TARGETING" || name == "HEADER_GC_ADD_FLY_TARGETING")
    return build("TPacketGCFlyTargeting", {{"dwShooterVID", vid}, {"dwTargetVID", other}, {"lX", 300}, {"lY", -400}});
  if (name == "HEADER_GC_DIG_MOTION")
    return build("TPacketGCDigMotion", {{"vid", vid}, {"target_vid", other}, {"count", 3}});
  // The four bytes of info all differ, so a wrong byte order shows: in little-endian order they
  // are 78 56 34 12.
  if (name == "HEADER_GC_FISHING")
    return build("TPacketGCFishing", {{"subheader", 1}, {"info", 0x12345678}, {"dir", 7}});
  if (name == "HEADER_GC_NPC_POSITION") {
    std::vector<uint8_t> tail;
    // Gives x of 0, 1000 and 2000 with y of 0, -1000 and -2000, so negative coordinates are
    // covered. The number of rounds must match the count of 3 sent below.
    for (int i = 0; i < 3; ++i)
      AppendBytes(tail, gen.Record("TNPCPosition", OnlyPresent(gen, "TNPCPosition",
                                                          {{"bType", i}, {"name", "Npc"}, {"extra", 100 + i},
                                                           {"x", 1000 * i}, {"y", -1000 * i}})));
    return build("TPacketGCNPCPosition", {{"count", 3}}, tail);
  }
  if (name == "HEADER_GC_TARGET_CREATE_NEW")
    return build("TPacketGCTargetCreate", {{"lID", 5}, {"szTargetName", "Gate"}, {"dwVID", vid}, {"byType", 0}});
  if (name == "HEADER_GC_TARGET_UPDATE") return build("TPacketGCTargetUpdate", {{"lID", 5}, {"lX", 700}, {"lY", 800}});
  if (name == "HEADER_GC_TARGET_DELETE") return build("TPacketGCTargetDelete", {{"lID", 5}});
  if (name == "HEADER_GC_CHARACTER_MOVE")
    return build("TPacketGCMove", {{"bFunc", 1}, {"bArg", 0}, {"bRot", 10}, {"dwVID", vid}, {"lX", 1400},
                                   {"lY", 2300}, {"dwTime", 5}, {"dwDuration", 500}});
  if (name == "HEADER_GC_SYNC_POSITION") {
    // Two elements follow one another, first vid and then other; no count is set, unlike in the
    // NPC position sample.
    std::vector<uint8_t> tail = gen.Record("TPacketGCSyncPositionElement", {{"dwVID", vid}, {"lX", 1500}, {"lY", 2500}});
    AppendBytes(tail, gen.Record("TPacketGCSyncPositionElement", {{"dwVID", other}, {"lX", 10}, {"lY", 20}}));
    return build("TPacketGCSyncPosition", {}, tail);
  }
  if (name == "HEADER_GC_WALK_MODE") return build("TPacketGCWalkMode", {{"vid", vid}, {"mode", 1}});
  if (name == "HEADER_GC_BRAVIK_ATTR_UPDATE") return build("TPacketGCBravikAttrUpdate", {{"values", CountingBytes(4, 9)}});
  // The point's number is looked up in the profile instead of being written here, so it follows
  // the generated constants.
  if (name == "HEADER_GC_PLAYER_POINT_CHANGE")
    return build("TPacketGCPointChange",
                 {{"dwVID", 0}, {"Type", gen.Const("POINT_HP")}, {"amount", 10}, {"value", 500}});
  if (name == "HEADER_GC_SKILL_LEVEL_NEW") return build("TPacketGCSkillLevelNew", {{"skills", CountingBytes(60, 1)}});
  if (name == "HEADER_GC_SKILL_COOLTIME_END") return build("TPacketGCSkillCoolTimeEnd", {{"bSkill", 3}});
  if (name == "HEADER_GC_CHANGE_SKILL_GROUP") return build("TPacketGCChangeSkillGroup", {{"skill_group", 2}});
  if (name == "HEADER_GC_CHANNEL") return build("TPacketGCChannel", {{"channel", 1}, {"anti_exp", 1}});
  // The element is a structure inside the packet: it is built first and then passed as the bytes
  // of the elem field. Its own fields are not filtered, so the record has to have them.
  if (name == "HEADER_GC_AFFECT_ADD")
    return build("TPacketGCAffectAdd", {{"elem", gen.Record("TPacketAffectElement",
                                                            {{"dwType", 200}, {"bPointIdxApplyOn", 4},
                                                             {"lApplyValue", 15}, {"lDuration", 60}})}});
  if (name == "HEADER_GC_AFFECT_REMOVE") return build("TPacketGCAffectRemove", {{"dwType", 200}, {"bApplyOn", 4}});
  if (name == "HEADER_GC_QUEST_INFO") {
    // The tail is written by hand in a fixed order of seven parts, 1 + 31 + 17 + 4 + 17 + 4 + 25 =
    // 99 bytes, and the flag 0x7F below has seven bits set. Changing a width or the order moves
    // everything behind it.
    std::vector<uint8_t> tail = {1};
    const std::pair<size_t, std::string> texts[] = {{31, "Title"}, {17, "Clock"}};
    for (const auto& [width, text] : texts) {
      // Zeroed first, so the text is padded to its full width: "Title" leaves 26 zeros in 31
      // bytes. The text must not be longer than the width, or the copy would run past the field.
      std::vector<uint8_t> field(width, 0);
      std::copy(text.begin(), text.end(), field.begin());
      AppendBytes(tail, field);
    }
    // The number 60 as four bytes, lowest first.
    AppendBytes(tail, {60, 0, 0, 0});
    // This field and the last one are filled to the end without a closing zero, so a reader has to
    // stop at the field's width.
    AppendBytes(tail, std::vector<uint8_t>(17, 'k'));
    AppendBytes(tail, {3, 0, 0, 0});
    AppendBytes(tail, std::vector<uint8_t>(25, 'i'));
    return build("TPacketGCQuestInfo", {{"index", 7}, {"flag", 0x7F}}, tail);
  }
  if (name == "HEADER_GC_QUEST_CONFIRM")
    return build("TPacketGCQuestConfirm", {{"msg", "Are you sure?"}, {"timeout", 30}, {"requestPID", 99}});
  if (name == "HEADER_GC_MINI_GAME_CATCH_KING")
    return build("TPacketGCMiniGameCatchKing", {{"subheader", 3}, {"value", 1000}, {"a", 1}, {"b", 2}, {"c", 3},
                                                {"flag1", 1}, {"flag2", 0}, {"flag3", 1}});
  if (name == "HEADER_GC_LAND_LIST") {
    // The first area sets six fields to six different values, the second only w0, and again no
    // count is set.
    std::vector<uint8_t> tail = gen.Record("TLandArea", {{"w0", 1}, {"w1", 2}, {"w2", 3}, {"w3", 4}, {"w4", 5}, {"w5", 6}});
    AppendBytes(tail, gen.Record("TLandArea", {{"w0", 7}}));
    return build("TPacketGCLandList", {}, tail);
  }
  if (name == "HEADER_GC_BATTLEPASS") {
    Fields fields = {{"subheader", 2}};
    // Thirteen fields, m0 to m12, hold 100 plus their index, apart from m4, which is 1: m3 is 103
    // and m5 is 105.
    for (int i = 0; i <= 12; ++i) fields.push_back({"m" + std::to_string(i), i == 4 ? 1 : 100 + i});
    return build("TPacketGCBattlePass", fields);
  }
  if (name == "HEADER_GC_DUNGEON_INFO_SYSTEM") {
    Fields fields = {{"subheader", 4}, {"id", 12}};
    // Each text ends in its index, and the numbers below run from 10 to 16 and from 20 to 27, so
    // no two fields of the packet's three groups hold the same value.
    for (int i = 0; i < 5; ++i) fields.push_back({"text" + std::to_string(i), "Dungeon text " + std::to_string(i)});
    for (int i = 0; i < 7; ++i) fields.push_back({"value" + std::to_string(i), 10 + i});
    for (int i = 0; i < 8; ++i) fields.push_back({"number" + std::to_string(i), 20 + i});
    return build("TPacketGCDungeonInfo", fields);
  }
  if (name == "HEADER_GC_EVENT_MANAGER") {
    // The load record leads and announces two days; the two day records must follow, then the
    // events they count.
    std::vector<uint8_t> tail = gen.Record(
        "TEventManagerLoad", {{"subheader", gen.Const("EVENT_MANAGER_LOAD")}, {"days", 2}, {"serverNow", 5000}});
    // A day without events, directly followed by the next day's record, covers the empty case.
    AppendBytes(tail, gen.Record("TEventManagerDay", {{"day", 1}, {"count", 0}}));
    // The count of 2 must match the rounds of the loop below, which writes this day's events.
    AppendBytes(tail, gen.Record("TEventManagerDay", {{"day", 2}, {"count", 2}}));
    // Both events start at 5060, 60 after serverNow. The first has an end time of 0, the second
    // ends at 8600, so both a zero and a set end are covered.
    for (int i = 0; i < 2; ++i)
      AppendBytes(tail, gen.Record("TEventManagerData", {{"eventID", 40 + i}, {"eventIndex", i}, {"startTime", 5060},
                                                    {"endTime", i == 0 ? 0 : 8600}, {"empireFlag", 1},
                                                    {"channelFlag", 2}, {"value", CountingBytes(16, 1)},
                                                    {"eventStatus", 1}, {"startTimeText", "10:00"},
                                                    {"endTimeText", "11:00"}}));
    return build("TPacketGCEventManager", {}, tail);
  }
  // The phase number also comes from the profile's constants.
  if (name == "HEADER_GC_PHASE") return build("TPacketGCPhase", {{"phase", gen.Const("PHASE_DEAD")}});
  if (name == "HEADER_GC_MAIN_CHARACTER")
    return build("TPacketGCMainCharacter", {{"dwVID", vid}, {"wRaceNum", 2}, {"szName", "Hero"}});
  if (name == "HEADER_GC_PLAYER_POINTS") return build("TPacketGCPoints", {{"points", CountingBytes(40, 1)}});
  if (name == "HEADER_GC_SCRIPT") {
    // Two zeros end the text, and src_size counts them: five letters and two zeros make 7.
    std::vector<uint8_t> text = {'H', 'e', 'l', 'l', 'o', 0, 0};
    return build("TPacketGCScript", {{"skin", 1}, {"src_size", int(text.size())}}, text);
  }
  if (name == "HEADER_GC_TIME") return build("TPacketGCTime", {{"time", 1700000000u}});
  // Must stay last, as it takes whatever name no branch above has matched.
  return SampleTradePacket(gen, name, vid, other);
}

}  // namespace r6test
