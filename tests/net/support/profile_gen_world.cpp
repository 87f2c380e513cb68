// The world-state part of the generated profile: every server packet, structure, field
// and constant the world branches read, with the layouts in which server builds differ.
#include "tests/net/support/profile_gen.h"

namespace r6test {
namespace {

using AttackSpeed = WorldLayoutOptions::AttackSpeed;
using Shining = WorldLayoutOptions::Shining;

// Builds the layouts of characters, movement, skills, quests and events from WorldLayoutOptions.
// AddWorldLayout sets the constants that widths depend on, assembles the character packets piece
// by piece because their optional fields shift what follows, and registers the rest with
// AddStruct. Fields present but unnamed in a build are listed in hidden_. It returns the packet
// table as rows, WorldPacketNames joins that table with the session and trade names, and Record
// builds the entries that follow a packet's fixed part.
struct WorldPacketRow {
  const char* name;
  const char* structure;
  bool dynamic;
  int lengthBytes;  // 0: the build's width
};

// Packets already generated for the session (phase, main character, points, script, time)
// are listed in the session's table; these are the rest the world state reads.
const WorldPacketRow kWorldPackets[] = {
    {"HEADER_GC_CHARACTER_ADD", "TPacketGCCharacterAdd", false, 0},
    {"HEADER_GC_CHARACTER_UPDATE", "TPacketGCCharacterUpdate", false, 0},
    {"HEADER_GC_CHAR_ADDITIONAL_INFO", "TPacketGCCharacterAdditionalInfo", false, 0},
    {"HEADER_GC_CHARACTER_DEL", "TPacketGCCharacterDelete", false, 0},
    {"HEADER_GC_DEAD", "TPacketGCDead", false, 0},
    {"HEADER_GC_DAMAGE_INFO", "TPacketGCDamageInfo", false, 0},
    {"HEADER_GC_TARGET", "TPacketGCTarget", false, 0},
    {"HEADER_GC_TARGET_INFO", "TPacketGCTargetInfo", false, 0},
    {"HEADER_GC_OWNERSHIP", "TPacketGCOwnership", false, 0},
    {"HEADER_GC_PVP", "TPacketGCPVP", false, 0},
    {"HEADER_GC_SPECIAL_EFFECT", "TPacketGCSpecialEffect", false, 0},
    {"HEADER_GC_SEPCIAL_EFFECT", "TPacketGCSpecialEffect", false, 0},
    {"HEADER_GC_CREATE_FLY", "TPacketGCCreateFly", false, 0},
    {"HEADER_GC_FLY_TARGETING", "TPacketGCFlyTargeting", false, 0},
    {"HEADER_GC_ADD_FLY_TARGETING", "TPacketGCFlyTargeting", false, 0},
    {"HEADER_GC_DIG_MOTION", "TPacketGCDigMotion", false, 0},
    {"HEADER_GC_FISHING", "TPacketGCFishing", false, 0},
    {"HEADER_GC_NPC_POSITION", "TPacketGCNPCPosition", true, 0},
    {"HEADER_GC_TARGET_CREATE_NEW", "TPacketGCTargetCreate", false, 0},
    {"HEADER_GC_TARGET_UPDATE", "TPacketGCTargetUpdate", false, 0},
    {"HEADER_GC_TARGET_DELETE", "TPacketGCTargetDelete", false, 0},
    {"HEADER_GC_CHARACTER_MOVE", "TPacketGCMove", false, 0},
    {"HEADER_GC_SYNC_POSITION", "TPacketGCSyncPosition", true, 2},
    {"HEADER_GC_WALK_MODE", "TPacketGCWalkMode", false, 0},
    {"HEADER_GC_BRAVIK_ATTR_UPDATE", "TPacketGCBravikAttrUpdate", false, 0},
    {"HEADER_GC_PLAYER_POINT_CHANGE", "TPacketGCPointChange", false, 0},
    {"HEADER_GC_SKILL_LEVEL_NEW", "TPacketGCSkillLevelNew", false, 0},
    {"HEADER_GC_SKILL_COOLTIME_END", "TPacketGCSkillCoolTimeEnd", false, 0},
    {"HEADER_GC_CHANGE_SKILL_GROUP", "TPacketGCChangeSkillGroup", false, 0},
    {"HEADER_GC_CHANNEL", "TPacketGCChannel", false, 0},
    {"HEADER_GC_AFFECT_ADD", "TPacketGCAffectAdd", false, 0},
    {"HEADER_GC_AFFECT_REMOVE", "TPacketGCAffectRemove", false, 0},
    {"HEADER_GC_QUEST_INFO", "TPacketGCQuestInfo", true, 0},
    {"HEADER_GC_QUEST_CONFIRM", "TPacketGCQuestConfirm", false, 0},
    {"HEADER_GC_MINI_GAME_CATCH_KING", "TPacketGCMiniGameCatchKing", true, 2},
    {"HEADER_GC_LAND_LIST", "TPacketGCLandList", true, 2},
    {"HEADER_GC_BATTLEPASS", "TPacketGCBattlePass", false, 0},
    {"HEADER_GC_DUNGEON_INFO_SYSTEM", "TPacketGCDungeonInfo", false, 0},
    {"HEADER_GC_EVENT_MANAGER", "TPacketGCEventManager", true, 0},
};

// Branch names the session's table already generates.
const char* const kSessionPacketsWithBranch[] = {"HEADER_GC_PHASE", "HEADER_GC_MAIN_CHARACTER",
                                                 "HEADER_GC_PLAYER_POINTS", "HEADER_GC_SCRIPT", "HEADER_GC_TIME",
                                                 "HEADER_GC_CHAT"};

}  // namespace

// Built once, on the first call, and shared afterwards. The order is this file's table, then the
// session's names, then the trade table, so a test walking the list sees a stable sequence.
const std::vector<std::string>& GeneratedProfile::WorldPacketNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& row : kWorldPackets) all.push_back(row.name);
    for (const char* name : kSessionPacketsWithBranch) all.push_back(name);
    for (const auto& name : TradePacketNames()) all.push_back(name);
    return all;
  }();
  return names;
}

// Needs CHARACTER_NAME_MAX_LEN in consts_ beforehand, because operator[] would insert a missing
// constant as 0 and shrink the names to one byte.
std::vector<GeneratedProfile::WorldRow> GeneratedProfile::AddWorldLayout() {
  const WorldLayoutOptions& w = options_.world;
  auto& c = consts_;
  // Numbers unlike the code's fallbacks, so a test sees whether the profile was read.
  c["CHR_EQUIPPART_ARMOR"] = 0;
  c["CHR_EQUIPPART_WEAPON"] = 1;
  c["CHR_EQUIPPART_HEAD"] = 2;
  c["CHR_EQUIPPART_HAIR"] = 3;
  c["CHR_EQUIPPART_SASH"] = 5;
  // Counts slots up to the highest index, not the names above: 4 has no constant, yet its part
  // still takes room in awPart.
  c["CHR_EQUIPPART_NUM"] = 6;
  c["FUNC_WAIT"] = 0;
  c["FUNC_MOVE"] = 1;
  c["FUNC_ATTACK"] = 3;
  c["FUNC_COMBO"] = 4;
  c["FUNC_MOB_SKILL"] = 6;
  c["FUNC_SKILL"] = 128;
  c["EVENT_MANAGER_LOAD"] = 1;
  c["EVENT_MANAGER_EVENT_STATUS"] = 2;
  // Set before the skill packet below, which multiplies this value into its width.
  c["SKILL_MAX_NUM"] = w.skillSlots;

  const int name = c["CHARACTER_NAME_MAX_LEN"] + 1;
  // Each part is a 2-byte value, so 6 parts make awPart 12 bytes wide.
  const int parts = 2 * c["CHR_EQUIPPART_NUM"];
  const int len = options_.lengthBytes;
  const int pointWidth = options_.pointWidth;

  // Shared by the add and update packets, so that both show the same attack-speed layout within
  // one build.
  std::vector<FieldDef> speeds;
  switch (w.attackSpeed) {
    case AttackSpeed::OneByteAfter: speeds = {{"bMovingSpeed", 1}, {"bAttackSpeed", 1}}; break;
    // The distance comes from a wider bMovingSpeed, not from a filler field, so its recorded width
    // is 2 in this layout.
    case AttackSpeed::TwoBytesAfter: speeds = {{"bMovingSpeed", 2}, {"bAttackSpeed", 1}}; break;
    case AttackSpeed::Absent: speeds = {{"bMovingSpeed", 1}}; break;
  }
  auto append = [](std::vector<FieldDef>& to, const std::vector<FieldDef>& more) {
    to.insert(to.end(), more.begin(), more.end());
  };
  // The state byte lies right before the affect flags.
  std::vector<FieldDef> add = {{"header", 1}, {"dwVID", 4}, {"angle", 4}, {"x", 4}, {"y", 4}, {"z", 4},
                               {"bType", 1}, {"wRaceNum", 2}};
  append(add, speeds);
  // With speeds from 24 on, bStateFlag lands at 26 for OneByteAfter, 27 for TwoBytesAfter and 25
  // for Absent. Keep the two fields adjacent.
  append(add, {{"bStateFlag", 1}, {"dwAffectFlag", 8}});
  AddStruct("TPacketGCCharacterAdd", add);

  std::vector<FieldDef> update = {{"header", 1}, {"dwVID", 4}, {"awPart", parts}};
  append(update, speeds);
  append(update, {{"bStateFlag", 1}, {"dwAffectFlag", 8}, {"dwGuildID", 4}, {"sAlignment", 2}});
  // Each optional field moves the ones behind it. With OneByteAfter bPKMode lies at 38, or at 34
  // once the conqueror level is left out.
  if (w.conquerorLevel) update.push_back({"dwConquerorLevel", 4});
  if (w.pkMode) update.push_back({"bPKMode", 1});
  if (w.mountVnum) update.push_back({"dwMountVnum", 4});
  // Has to stay the last field: the Unnamed layout promises that these 12 bytes end the packet.
  if (w.shining != Shining::Absent) update.push_back({"adwShining", 12});
  AddStruct("TPacketGCCharacterUpdate", update);

  std::vector<FieldDef> info = {{"header", 1},   {"dwVID", 4},    {"name", name},     {"awPart", parts},
                                {"bEmpire", 1},  {"dwGuildID", 4}, {"dwLevel", 4},    {"sAlignment", 2}};
  if (w.pkMode) info.push_back({"bPKMode", 1});
  if (w.mountVnum) info.push_back({"dwMountVnum", 4});
  // Comes after the PK mode and mount here but before them in the update packet, so the two
  // optional blocks can't be shared.
  if (w.conquerorLevel) info.push_back({"dwConquerorLevel", 4});
  if (w.language) info.push_back({"language", 1});
  if (w.shining != Shining::Absent) info.push_back({"adwShining", 12});
  AddStruct("TPacketGCCharacterAdditionalInfo", info);
  // The bytes were already added above and still count towards both packet sizes; only the names
  // disappear. With Absent the packets are really 12 bytes shorter.
  if (w.shining == Shining::Unnamed) {
    for (const char* s : {"TPacketGCCharacterUpdate", "TPacketGCCharacterAdditionalInfo"}) {
      hidden_.insert(std::string("offset ") + s + ".adwShining");
      hidden_.insert(std::string("size ") + s + ".adwShining");
    }
  }

  AddStruct("TPacketGCCharacterDelete", {{"header", 1}, {"dwVID", 4}});
  AddStruct("TPacketGCDead", {{"header", 1}, {"dwVID", 4}, {"bRestartDelay1", 1}, {"bRestartDelay2", 1}});
  AddStruct("TPacketGCDamageInfo", {{"header", 1}, {"dwVID", 4}, {"flag", 1}, {"damage", 4}});
  AddStruct("TPacketGCTarget", {{"header", 1}, {"dwVID", 4}, {"bHPPercent", 1}});
  AddStruct("TPacketGCTargetInfo", {{"header", 1}, {"drops", 16}});
  AddStruct("TPacketGCOwnership", {{"header", 1}, {"dwOwnerVID", 4}, {"dwVictimVID", 4}});
  AddStruct("TPacketGCPVP", {{"header", 1}, {"dwVIDSrc", 4}, {"dwVIDDst", 4}, {"bMode", 1}});
  // Serves two table rows, HEADER_GC_SPECIAL_EFFECT and HEADER_GC_SEPCIAL_EFFECT; the second
  // spelling is a header name of its own and must stay as it is.
  AddStruct("TPacketGCSpecialEffect", {{"header", 1}, {"type", 1}, {"vid", 4}});
  AddStruct("TPacketGCCreateFly", {{"header", 1}, {"bType", 1}, {"dwStartVID", 4}, {"dwEndVID", 4}});
  AddStruct("TPacketGCFlyTargeting", {{"header", 1}, {"dwShooterVID", 4}, {"dwTargetVID", 4}, {"lX", 4}, {"lY", 4}});
  AddStruct("TPacketGCDigMotion", {{"header", 1}, {"vid", 4}, {"target_vid", 4}, {"count", 1}});
  AddStruct("TPacketGCFishing", {{"header", 1}, {"subheader", 1}, {"info", 4}, {"dir", 1}});
  // Fixed part only; the TNPCPosition records follow it as the tail.
  AddStruct("TPacketGCNPCPosition", {{"header", 1}, {"size", len}, {"count", 2}});
  // A 25-byte name puts x at 26 and makes a record 34 bytes long; the nameless layout has x at 5
  // and takes 13 bytes.
  if (w.npcNames) AddStruct("TNPCPosition", {{"bType", 1}, {"name", name}, {"x", 4}, {"y", 4}});
  else AddStruct("TNPCPosition", {{"bType", 1}, {"extra", 4}, {"x", 4}, {"y", 4}});
  AddStruct("TPacketGCTargetCreate", {{"header", 1}, {"lID", 4}, {"szTargetName", 33}, {"dwVID", 4}, {"byType", 1}});
  AddStruct("TPacketGCTargetUpdate", {{"header", 1}, {"lID", 4}, {"lX", 4}, {"lY", 4}});
  AddStruct("TPacketGCTargetDelete", {{"header", 1}, {"lID", 4}});

  AddStruct("TPacketGCMove", {{"header", 1}, {"bFunc", 1}, {"bArg", 1}, {"bRot", 1}, {"dwVID", 4}, {"lX", 4},
                              {"lY", 4}, {"dwTime", 4}, {"dwDuration", 4}});
  // The width is a literal 2, matching this packet's table row, so it does not change in a build
  // with 4-byte lengths.
  AddStruct("TPacketGCSyncPosition", {{"header", 1}, {"wSize", 2}});
  AddStruct("TPacketGCSyncPositionElement", {{"dwVID", 4}, {"lX", 4}, {"lY", 4}});
  AddStruct("TPacketGCWalkMode", {{"header", 1}, {"vid", 4}, {"mode", 1}});

  AddStruct("TPacketGCBravikAttrUpdate", {{"header", 1}, {"values", 4}});
  // Both amounts follow pointWidth, so the packet is 14 bytes long with 4-byte points and 22 with
  // 8-byte ones.
  AddStruct("TPacketGCPointChange", {{"header", 1}, {"dwVID", 4}, {"Type", 1}, {"amount", pointWidth},
                                     {"value", pointWidth}});
  AddStruct("TPlayerSkill", {{"bMasterType", 1}, {"bLevel", 1}, {"tNextRead", 4}});
  // 6 is the size of TPlayerSkill above (1 + 1 + 4) and has to follow any change to it. 64 slots
  // give 384 bytes and a packet of 385.
  AddStruct("TPacketGCSkillLevelNew", {{"header", 1}, {"skills", c["SKILL_MAX_NUM"] * 6}});
  AddStruct("TPacketGCSkillCoolTimeEnd", {{"header", 1}, {"bSkill", 1}});
  AddStruct("TPacketGCChangeSkillGroup", {{"header", 1}, {"skill_group", 1}});
  AddStruct("TPacketGCChannel", {{"header", 1}, {"channel", 1}, {"anti_exp", 1}});
  AddStruct("TPacketAffectElement", {{"dwType", 4}, {"bPointIdxApplyOn", 1}, {"lApplyValue", 4}, {"dwFlag", 4},
                                     {"lDuration", 4}, {"lSPCost", 4}});
  // Takes the element's size from structs_, so the element must be added first; its 21 bytes make
  // this packet 22 long.
  AddStruct("TPacketGCAffectAdd", {{"header", 1}, {"elem", structs_["TPacketAffectElement"].size}});
  AddStruct("TPacketGCAffectRemove", {{"header", 1}, {"dwType", 4}, {"bApplyOn", 1}});

  AddStruct("TPacketGCQuestInfo", {{"header", 1}, {"size", len}, {"index", 2}, {"flag", 1}});
  AddStruct("TPacketGCQuestConfirm", {{"header", 1}, {"msg", 65}, {"timeout", 4}, {"requestPID", 4}});
  // The fixed layouts: a 2-byte length, then the sub-command at 3 and its values from 4.
  AddStruct("TPacketGCMiniGameCatchKing", {{"header", 1}, {"size", 2}, {"subheader", 1}, {"value", 4}, {"a", 1},
                                           {"b", 1}, {"c", 1}, {"flag1", 1}, {"flag2", 1}, {"flag3", 1},
                                           {"besideFive", 1}});
  // Like the packet above, it keeps a 2-byte length in every build. The 24-byte TLandArea records
  // start at 3.
  AddStruct("TPacketGCLandList", {{"header", 1}, {"size", 2}});
  AddStruct("TLandArea", {{"w0", 4}, {"w1", 4}, {"w2", 4}, {"w3", 4}, {"w4", 4}, {"w5", 4}});
  std::vector<FieldDef> battlePass = {{"header", 1}, {"subheader", 1}, {"value", 4}};
  // The bound is inclusive, which gives 13 values from m0 at offset 6 to m12 at 54, and a packet
  // of 58 bytes.
  for (int i = 0; i <= 12; ++i) battlePass.push_back({"m" + std::to_string(i), 4});
  AddStruct("TPacketGCBattlePass", battlePass);
  std::vector<FieldDef> dungeon = {{"header", 1}, {"subheader", 1}, {"id", 4}, {"text0", 100}, {"text1", 100}};
  for (int i = 0; i < 7; ++i) dungeon.push_back({"value" + std::to_string(i), 4});
  // Continues the numbering of text0 and text1, since a layout keeps its fields by name and a
  // repeated name could not hold two offsets. The seven values end at 234, where text2 starts.
  for (int i = 2; i < 5; ++i) dungeon.push_back({"text" + std::to_string(i), 100});
  // The last block runs from 534 to 566, the end of the packet.
  for (int i = 0; i < 8; ++i) dungeon.push_back({"number" + std::to_string(i), 4});
  AddStruct("TPacketGCDungeonInfo", dungeon);
  // Carries no sub-header of its own: the load and status records below begin with it, so it is
  // the first byte after the length.
  AddStruct("TPacketGCEventManager", {{"header", 1}, {"size", len}});
  AddStruct("TEventManagerLoad", {{"subheader", 1}, {"days", 1}, {"serverNow", 4}});
  // A day's `count` is a single byte, and TEventManagerData records of 80 bytes describe the
  // events themselves.
  AddStruct("TEventManagerDay", {{"day", 1}, {"count", 1}});
  AddStruct("TEventManagerData", {{"eventID", 2}, {"eventIndex", 1}, {"startTime", 4}, {"endTime", 4},
                                  {"empireFlag", 1}, {"channelFlag", 1}, {"value", 16}, {"eventStatus", 1},
                                  {"startTimeText", 25}, {"endTimeText", 25}});
  AddStruct("TEventManagerStatus", {{"subheader", 1}, {"eventID", 2}, {"active", 1}, {"endTime", 4},
                                    {"endTimeText", 25}, {"serverNow", 4}});

  std::vector<WorldRow> rows;
  // Converts the rows to WorldRow; a lengthBytes of 0 is passed on unresolved and stands for the
  // build's width.
  for (const auto& row : kWorldPackets) rows.push_back({row.name, row.structure, row.dynamic, row.lengthBytes});
  return rows;
}

// The result is meant as the `tail` of Build, or as one piece of it when several records are
// joined.
std::vector<uint8_t> GeneratedProfile::Record(const std::string& structure, const Fields& fields) const {
  std::vector<uint8_t> bytes;
  // The vector starts empty and the base is 0, so offsets count from the record's own start and
  // Put decides its final length.
  Put(bytes, 0, structure, fields);
  return bytes;
}

}  // namespace r6test
