/*
 * Makes up a whole protocol for a test from a set of options: constants, packed structure layouts
 * and header numbers. The constructor fills the maps in that order and then writes them out as
 * profile text, which WriteTo saves beside the sequence bytes. The builders and the length reader
 * work from the same maps, so the packets a test sends agree with the text unless an option omits
 * or adds lines. After construction the const methods here only read, and tests should ask for
 * numbers and offsets by name since a seed moves the headers.
 */
#include "tests/net/support/profile_gen.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <numeric>
#include <random>

namespace r6test {
namespace {

// One server packet. Several rows may name the same structure, but the name must be unique because
// it is the key in gc_.
struct GcRow {
  const char* name;
  const char* structure;
  // True when a length field directly follows the header byte and a tail of varying size may come
  // after the structure. Build then fills in that length.
  bool dynamic;
};
struct CgRow {
  const char* name;
  const char* structure;
  // Picks the branch of ClientPacketLength that finds where this packet ends, so a new row with a
  // varying size needs the kind that matches its layout.
  ClientLength length;
};

// Server packets the protocol library and its tests use. Add rows as later code needs them.
const GcRow kServerPackets[] = {
    {"HEADER_GC_PHASE", "TPacketGCPhase", false},
    {"HEADER_GC_HANDSHAKE", "TPacketGCHandshake", false},
    {"HEADER_GC_PING", "TPacketGCPing", false},
    {"HEADER_GC_AUTH_SUCCESS", "TPacketGCAuthSuccess", false},
    {"HEADER_GC_LOGIN_FAILURE", "TPacketGCLoginFailure", false},
    {"HEADER_GC_EMPIRE", "TPacketGCEmpire", false},
    {"HEADER_GC_LOGIN_SUCCESS4", "TPacketGCLoginSuccess4", false},
    {"HEADER_GC_PLAYER_CREATE_SUCCESS", "TPacketGCPlayerCreateSuccess", false},
    {"HEADER_GC_PLAYER_CREATE_FAILURE", "TPacketGCCreateFailure", false},
    {"HEADER_GC_PLAYER_DELETE_SUCCESS", "TPacketGCDestroyCharacterSuccess", false},
    {"HEADER_GC_PLAYER_DELETE_WRONG_SOCIAL_ID", "TPacketGCDeleteFailure", false},
    {"HEADER_GC_WARP", "TPacketGCWarp", false},
    {"HEADER_GC_MAIN_CHARACTER", "TPacketGCMainCharacter", false},
    {"HEADER_GC_MAIN_CHARACTER2_EMPIRE", "TPacketGCMainCharacter2_EMPIRE", false},
    {"HEADER_GC_MAIN_CHARACTER3_BGM", "TPacketGCMainCharacter3_BGM", false},
    {"HEADER_GC_MAIN_CHARACTER4_BGM_VOL", "TPacketGCMainCharacter4_BGM_VOL", false},
    {"HEADER_GC_PLAYER_POINTS", "TPacketGCPoints", false},
    {"HEADER_GC_CHAT", "TPacketGCChat", true},
    {"HEADER_GC_SCRIPT", "TPacketGCScript", true},
    {"HEADER_GC_TIME", "TPacketGCTime", false},
};

// Client packets.
const CgRow kClientPackets[] = {
    {"HEADER_CG_HANDSHAKE", "TPacketCGHandshake", ClientLength::Fixed},
    {"HEADER_CG_TIME_SYNC", "TPacketCGHandshake", ClientLength::Fixed},
    {"HEADER_CG_PONG", "TPacketCGPong", ClientLength::Fixed},
    {"HEADER_CG_LOGIN3", "TPacketCGLogin3", ClientLength::Fixed},
    {"HEADER_CG_LOGIN2", "TPacketCGLogin2", ClientLength::Fixed},
    {"HEADER_CG_CHARACTER_CREATE", "TPacketCGCreateCharacter", ClientLength::Fixed},
    {"HEADER_CG_CHARACTER_DELETE", "TPacketCGDestroyCharacter", ClientLength::Fixed},
    {"HEADER_CG_EMPIRE", "TPacketCGEmpire", ClientLength::Fixed},
    {"HEADER_CG_CHARACTER_SELECT", "TPacketCGPlayerSelect", ClientLength::Fixed},
    {"HEADER_CG_CLIENT_VERSION2", "TPacketCGClientVersion2", ClientLength::Fixed},
    {"HEADER_CG_CLIENT_VERSION", "TPacketCGClientVersion", ClientLength::Fixed},
    {"HEADER_CG_ENTERGAME", "TPacketCGEnterGame", ClientLength::Fixed},
    {"HEADER_CG_CHAT", "TPacketCGChat", ClientLength::Length16},
    {"HEADER_CG_WHISPER", "TPacketCGWhisper", ClientLength::Length16},
    {"HEADER_CG_MOVE", "TPacketCGMove", ClientLength::Fixed},
    {"HEADER_CG_TARGET", "TPacketCGTarget", ClientLength::Fixed},
    {"HEADER_CG_ITEM_MOVE", "TPacketCGItemMove", ClientLength::Fixed},
    {"HEADER_CG_PARTY_INVITE", "TPacketCGPartyInvite", ClientLength::Fixed},
    {"HEADER_CG_PARTY_INVITE_ANSWER", "TPacketCGPartyInviteAnswer", ClientLength::Fixed},
    {"HEADER_CG_SAFEBOX_CHECKIN", "TPacketCGSafeboxCheckin", ClientLength::Fixed},
    {"HEADER_CG_GUILD", "TPacketCGGuild", ClientLength::Guild},
    {"HEADER_CG_SHOP", "TPacketCGShop", ClientLength::Shop},
    {"HEADER_CG_OFFLINE_SHOP", "TPacketCGShop", ClientLength::OfflineShop},
    {"HEADER_CG_SWITCHBOT", "TPacketCGSwitchbot", ClientLength::Length32},
    {"HEADER_CG_MESSENGER", "TPacketCGMessenger", ClientLength::Messenger},
    // The packets of the game's requests.
    {"HEADER_CG_SYNC_POSITION", "TPacketCGSyncPosition", ClientLength::Length16},
    {"HEADER_CG_ATTACK", "TPacketCGAttack", ClientLength::Fixed},
    {"HEADER_CG_USE_SKILL", "TPacketCGUseSkill", ClientLength::Fixed},
    {"HEADER_CG_SHOOT", "TPacketCGShoot", ClientLength::Fixed},
    {"HEADER_CG_FLY_TARGETING", "TPacketCGFlyTargeting", ClientLength::Fixed},
    {"HEADER_CG_ADD_FLY_TARGETING", "TPacketCGFlyTargeting", ClientLength::Fixed},
    {"HEADER_CG_FISHING", "TPacketCGFishing", ClientLength::Fixed},
    {"HEADER_CG_TARGET_INFO_LOAD", "TPacketCGTargetInfoLoad", ClientLength::Fixed},
    {"HEADER_CG_ITEM_PICKUP", "TPacketCGItemPickup", ClientLength::Fixed},
    {"HEADER_CG_ITEM_USE", "TPacketCGItemUse", ClientLength::Fixed},
    {"HEADER_CG_ITEM_USE_TO_ITEM", "TPacketCGItemUseToItem", ClientLength::Fixed},
    {"HEADER_CG_ITEM_DROP2", "TPacketCGItemDrop2", ClientLength::Fixed},
    {"HEADER_CG_ITEM_GIVE", "TPacketCGGiveItem", ClientLength::Fixed},
    {"HEADER_CG_QUICKSLOT_ADD", "TPacketCGQuickslotAdd", ClientLength::Fixed},
    {"HEADER_CG_QUICKSLOT_DEL", "TPacketCGQuickslotDel", ClientLength::Fixed},
    {"HEADER_CG_REFINE", "TPacketCGRefine", ClientLength::Fixed},
    {"HEADER_CG_SAFEBOX_CHECKOUT", "TPacketCGSafeboxCheckout", ClientLength::Fixed},
    {"HEADER_CG_MALL_CHECKOUT", "TPacketCGSafeboxCheckout", ClientLength::Fixed},
    {"HEADER_CG_EXCHANGE", "TPacketCGExchange", ClientLength::Fixed},
    {"HEADER_CG_DRAGON_SOUL_REFINE", "TPacketCGDragonSoulRefine", ClientLength::Fixed},
    {"HEADER_CG_SASH", "TPacketCGSash", ClientLength::Fixed},
    {"HEADER_CG_CUBE_RENEWAL", "TPacketCGCubeRenewal", ClientLength::Fixed},
    {"HEADER_CG_67_ATTR", "TPacketCG67Attr", ClientLength::Fixed},
    {"HEADER_CG_CLOSE_67_ATTR", "TPacketCGClose67Attr", ClientLength::Fixed},
    {"HEADER_CG_PARTY_REMOVE", "TPacketCGPartyRemove", ClientLength::Fixed},
    {"HEADER_CG_PARTY_SET_STATE", "TPacketCGPartySetState", ClientLength::Fixed},
    {"HEADER_CG_PARTY_PARAMETER", "TPacketCGPartyParameter", ClientLength::Fixed},
    {"HEADER_CG_PARTY_USE_SKILL", "TPacketCGPartyUseSkill", ClientLength::Fixed},
    {"HEADER_CG_ON_CLICK", "TPacketCGOnClick", ClientLength::Fixed},
    {"HEADER_CG_SCRIPT_ANSWER", "TPacketCGScriptAnswer", ClientLength::Fixed},
    {"HEADER_CG_SCRIPT_BUTTON", "TPacketCGScriptButton", ClientLength::Fixed},
    {"HEADER_CG_SCRIPT_SELECT_ITEM", "TPacketCGScriptSelectItem", ClientLength::Fixed},
    {"HEADER_CG_QUEST_CONFIRM", "TPacketCGQuestConfirm", ClientLength::Fixed},
    {"HEADER_CG_QUEST_INPUT_STRING", "TPacketCGQuestInputString", ClientLength::Fixed},
    {"HEADER_CG_QUEST_INPUT_LONG_STRING", "TPacketCGQuestInputLongString", ClientLength::Fixed},
    {"HEADER_CG_MY_OFFLINE_SHOP", "TPacketCGMyOfflineShop", ClientLength::Counted},
    {"HEADER_CG_SHOP_SEARCH", "TPacketCGShopSearch", ClientLength::Fixed},
    {"HEADER_CG_BATTLEPASS", "TPacketCGBattlePass", ClientLength::Fixed},
    {"HEADER_CG_DUNGEON_INFO_SYSTEM", "TPacketCGDungeonInfo", ClientLength::Fixed},
    {"HEADER_CG_MINI_GAME_CATCH_KING", "TPacketCGCatchKing", ClientLength::Length16},
};

// Guild requests: sub-header constant and the payload that follows it (-1: a length byte
// that counts itself and what follows).
struct GuildRequest {
  const char* constant;
  // The constructor stores this number under the constant's name, so it reaches the profile text
  // and ClientPacketLength can look it up again.
  int value;
  int payload;
};
const GuildRequest kGuildRequests[] = {
    {"GUILD_SUBHEADER_CG_POST_COMMENT", 12, -1},         {"GUILD_SUBHEADER_CG_DELETE_COMMENT", 13, 4},
    {"GUILD_SUBHEADER_CG_REFRESH_COMMENT", 14, 0},       {"GUILD_SUBHEADER_CG_CHANGE_GRADE_NAME", 15, 10},
    {"GUILD_SUBHEADER_CG_CHANGE_GRADE_AUTHORITY", 16, 2}, {"GUILD_SUBHEADER_CG_CHARGE_GSP", 17, 4},
    {"GUILD_SUBHEADER_CG_OFFER", 18, 4},                  {"GUILD_SUBHEADER_CG_CHANGE_MEMBER_GRADE", 19, 5},
    {"GUILD_SUBHEADER_CG_CHANGE_MEMBER_GENERAL", 20, 5},  {"GUILD_SUBHEADER_CG_ADD_MEMBER", 21, 4},
    {"GUILD_SUBHEADER_CG_GUILD_INVITE_ANSWER", 22, 5},
};

// Writes the low bytes of value first and stops at the end of the buffer, so it never grows it.
// Bytes from the ninth on are zero, since shifting a 64-bit value by 64 or more is undefined. For
// example 0x0102 with width 4 becomes 02 01 00 00, and a value too large for its width loses its
// high bytes.
void PutLe(std::vector<uint8_t>& bytes, size_t at, uint64_t value, int width) {
  for (int i = 0; i < width && at + size_t(i) < bytes.size(); ++i)
    bytes[at + size_t(i)] = i < 8 ? uint8_t(value >> (8 * i)) : 0;
}

}  // namespace

// The key is the line without its numbers, such as "const PHASE_GAME" for "const PHASE_GAME 5".
// Omitting a key drops the line from the text only; the maps keep the entry, so lookups and
// builders still work with it.
void GeneratedProfile::Emit(const std::string& key, const std::string& line) {
  if (options_.omit.count(key) || hidden_.count(key)) return;
  text_ += line;
  text_ += '\n';
}

// Places the fields back to back without padding, in the order given, so each offset is the sum of
// the widths before it. TPacketGCHandshake with widths 1, 4, 4, 4 gets the offsets 0, 1, 5, 9 and
// the size 13. Adding a name again replaces its earlier layout.
void GeneratedProfile::AddStruct(const std::string& name, const std::vector<FieldDef>& fields) {
  Layout layout;
  int at = 0;
  for (const auto& f : fields) {
    layout.fields[f.name] = {at, f.width};
    at += f.width;
  }
  layout.size = at;
  structs_[name] = layout;
}

// The order of the steps matters. Constants come first because field widths are computed from
// them, structures next because some embed the size of others, then header numbers, and the text
// last because it is a dump of the finished maps. Whatever is added after the text is written is
// known to the lookups but not to the profile's reader.
GeneratedProfile::GeneratedProfile(const ProfileOptions& options) : options_(options) {
  auto& c = consts_;
  c = {{"ID_MAX_NUM", 30},          {"PASS_MAX_NUM", 16},       {"PLAYER_PER_ACCOUNT4", 4},
       {"CHARACTER_NAME_MAX_LEN", 24}, {"LOGIN_STATUS_MAX_LEN", 8}, {"GUILD_NAME_MAX_LEN", 12},
       {"PHASE_CLOSE", 0},          {"PHASE_HANDSHAKE", 1},     {"PHASE_LOGIN", 2},
       {"PHASE_SELECT", 3},         {"PHASE_LOADING", 4},       {"PHASE_GAME", 5},
       {"PHASE_DEAD", 6},           {"PHASE_AUTH", 10},         {"POINT_MAX_NUM", 255},
       {"POINT_LEVEL", 1},          {"POINT_EXP", 3},           {"POINT_NEXT_EXP", 4},
       {"POINT_HP", 5},             {"POINT_MAX_HP", 6},        {"POINT_SP", 7},
       {"POINT_MAX_SP", 8},         {"POINT_GOLD", 11},         {"POINT_GEM", 200},
       {"POINT_HT", 13},            {"POINT_IQ", 14},           {"POINT_ST", 15},
       {"POINT_DX", 16},            {"POINT_STAT", 17},         {"POINT_SKILL", 18},
       {"POINT_SUB_SKILL", 19},     {"POINT_HORSE_SKILL", 20},  {"POINT_CONQUEROR_LEVEL", 21},
       {"GUILD_GRADE_NAME_MAX_LEN", 8}, {"SHOP_SUBHEADER_CG_BUTTON", 7},
       {"SHOP_SUBHEADER_CG_REMOVE_ITEM", 9}, {"SHOP_SUBHEADER_CG_GET_ITEM", 10},
       {"SHOP_SUBHEADER_CG_TAKE_MONEY", 11}, {"SHOP_SUBHEADER_CG_DESTROY_OFFLINE_SHOP", 12},
       {"SHOP_SUBHEADER_CG_CHANGE_TITLE", 13}, {"SHOP_SUBHEADER_CG_CHANGE_DECORATION", 14},
       {"SUBHEADER_CG_SWITCHBOT_START", 1}, {"SUBHEADER_CG_SWITCHBOT_STOP", 2}, {"CHAT_TYPE_TALKING", 0},
       {"INVENTORY", 1}};
  for (const auto& request : kGuildRequests) c[request.constant] = request.value;
  // The optional constants are left out altogether when their option is not set, and Const then
  // answers -1. For the count width zero is a real setting, meaning no count bytes, so it is
  // tested with >= 0 while the window needs a value above zero.
  if (options.shopSellWindow > 0) c["SHOP_SELL2_INVENTORY"] = options.shopSellWindow;
  if (options.shopSellCountBytes >= 0) c["SHOP_SELL2_COUNT_BYTES"] = options.shopSellCountBytes;
  if (options.legacyTea > 0) c["LEGACY_TEA"] = options.legacyTea;
  if (options.localeEs >= 0) c["LOCALE_ES"] = options.localeEs;
  if (options.clientVersionTimestamp >= 0) c["CLIENT_VERSION_TIMESTAMP"] = options.clientVersionTimestamp;

  // One byte more than the longest name, so that a terminating zero always fits: 24 gives a field
  // of 25.
  const int name = c["CHARACTER_NAME_MAX_LEN"] + 1;
  const int perAccount = c["PLAYER_PER_ACCOUNT4"];
  // Default width of the length field in dynamic server packets. It sizes the "size" fields below
  // and is also stored in each PacketDef, and the two must agree because Build writes the length
  // with the stored width.
  const int len = options.lengthBytes;

  AddStruct("TPacketGCPhase", {{"header", 1}, {"phase", 1}});
  AddStruct("TPacketGCHandshake", {{"bHeader", 1}, {"dwHandshake", 4}, {"dwTime", 4}, {"lDelta", 4}});
  AddStruct("TPacketGCPing", {{"header", 1}});
  AddStruct("TPacketGCAuthSuccess", {{"bHeader", 1}, {"dwLoginKey", 4}, {"bResult", 1}});
  AddStruct("TPacketGCLoginFailure", {{"header", 1}, {"szStatus", c["LOGIN_STATUS_MAX_LEN"] + 1}});
  AddStruct("TPacketGCEmpire", {{"bHeader", 1}, {"bEmpire", 1}});
  AddStruct("TSimplePlayerInformation",
            {{"dwID", 4}, {"szName", name}, {"byJob", 1}, {"byLevel", 1}, {"dwPlayMinutes", 4},
             {"byST", 1}, {"byHT", 1}, {"byDX", 1}, {"byIQ", 1}, {"wMainPart", 2}, {"bChangeName", 1},
             {"wHairPart", 2}, {"bDummy", 4}, {"x", 4}, {"y", 4}, {"lAddr", 4}, {"wPort", 2},
             {"bySkillGroup", 1}});
  // Read back only after the structure was added. The widths add up to 63 bytes with names of 25,
  // so the four records in the login answer take 252 bytes and that whole packet is 1 + 252 + 16 +
  // 52 + 4 + 4 = 329.
  const int record = structs_["TSimplePlayerInformation"].size;
  AddStruct("TPacketGCLoginSuccess4",
            {{"header", 1}, {"akSimplePlayerInformation", perAccount * record}, {"guild_id", perAccount * 4},
             {"guild_name", perAccount * (c["GUILD_NAME_MAX_LEN"] + 1)}, {"handle", 4}, {"random_key", 4}});
  AddStruct("TPacketGCPlayerCreateSuccess", {{"header", 1}, {"bAccountCharacterIndex", 1}, {"player", record}});
  AddStruct("TPacketGCCreateFailure", {{"header", 1}, {"bType", 1}});
  AddStruct("TPacketGCDestroyCharacterSuccess", {{"header", 1}, {"account_index", 1}});
  AddStruct("TPacketGCDeleteFailure", {{"header", 1}, {"bType", 1}, {"dwValue", 4}});
  AddStruct("TPacketGCWarp", {{"bHeader", 1}, {"lX", 4}, {"lY", 4}, {"lAddr", 4}, {"wPort", 2}});
  const std::vector<FieldDef> mainHead = {{"header", 1}, {"dwVID", 4}, {"wRaceNum", 2}, {"szName", name}};
  // Returns a fresh list each time, so the variants share the 32-byte head without changing it.
  // With the 14 bytes of place the plain packet is 46 bytes; the name of 25 makes it 71 and the
  // volume of 4 makes it 75. The same field therefore sits elsewhere in each variant: lX is at 32,
  // 57 and 61.
  auto main = [&](std::vector<FieldDef> extra) {
    std::vector<FieldDef> all = mainHead;
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
  };
  const std::vector<FieldDef> place = {{"lX", 4}, {"lY", 4}, {"lZ", 4}, {"byEmpire", 1}, {"bySkillGroup", 1}};
  AddStruct("TPacketGCMainCharacter", main(place));
  AddStruct("TPacketGCMainCharacter2_EMPIRE", main(place));
  std::vector<FieldDef> bgm = {{"szBGMName", 25}};
  bgm.insert(bgm.end(), place.begin(), place.end());
  AddStruct("TPacketGCMainCharacter3_BGM", main(bgm));
  std::vector<FieldDef> vol = {{"szBGMName", 25}, {"fBGMVol", 4}};
  vol.insert(vol.end(), place.begin(), place.end());
  AddStruct("TPacketGCMainCharacter4_BGM_VOL", main(vol));
  // One field covers the entire array. With a point width of 4 it is 255 * 4 = 1020 bytes and the
  // packet 1021; the width of one element is stated separately when the text is written.
  AddStruct("TPacketGCPoints", {{"header", 1}, {"points", c["POINT_MAX_NUM"] * options.pointWidth}});
  AddStruct("TPacketGCChat", {{"header", 1}, {"size", len}, {"type", 1}, {"dwVID", 4}, {"bEmpire", 1}});
  AddStruct("TPacketGCScript", {{"header", 1}, {"size", len}, {"skin", 1}, {"src_size", 2}});
  AddStruct("TPacketGCTime", {{"header", 1}, {"time", 4}});

  AddStruct("TPacketCGHandshake", {{"bHeader", 1}, {"dwHandshake", 4}, {"dwTime", 4}, {"lDelta", 4}});
  AddStruct("TPacketCGPong", {{"bHeader", 1}});
  AddStruct("TPacketCGLogin3", {{"header", 1}, {"login", c["ID_MAX_NUM"] + 1}, {"passwd", c["PASS_MAX_NUM"] + 1},
                                {"adwClientKey", 16}});
  AddStruct("TPacketCGLogin2", {{"header", 1}, {"login", c["ID_MAX_NUM"] + 1}, {"dwLoginKey", 4}, {"adwClientKey", 16}});
  AddStruct("TPacketCGCreateCharacter", {{"header", 1}, {"index", 1}, {"name", name}, {"job", 2}, {"shape", 1},
                                         {"Con", 1}, {"Int", 1}, {"Str", 1}, {"Dex", 1}});
  AddStruct("TPacketCGDestroyCharacter", {{"header", 1}, {"index", 1}, {"szPrivateCode", 8}});
  AddStruct("TPacketCGEmpire", {{"bHeader", 1}, {"bEmpire", 1}});
  AddStruct("TPacketCGPlayerSelect", {{"header", 1}, {"index", 1}});
  AddStruct("TPacketCGClientVersion2", {{"header", 1}, {"filename", 33}, {"timestamp", 33}});
  AddStruct("TPacketCGClientVersion", {{"header", 1}, {"filename", 33}, {"timestamp", 33}});
  std::vector<FieldDef> enter = {{"header", 1}};
  // Builds the structure up to the requested size: 1 is the bare header, 2 adds the language, and
  // 5 adds the language and three reserved bytes. A size below 1 still gives the header.
  if (options.enterGameSize > 1) {
    enter.push_back({"language", 1});
    if (options.enterGameSize > 2) enter.push_back({"reserved", options.enterGameSize - 2});
  }
  AddStruct("TPacketCGEnterGame", enter);
  AddStruct("TPacketCGChat", {{"header", 1}, {"size", 2}, {"type", 1}});
  AddStruct("TPacketCGWhisper", {{"bHeader", 1}, {"wSize", 2}, {"szNameTo", name}});
  AddStruct("TPacketCGMove", {{"bHeader", 1}, {"bFunc", 1}, {"bArg", 1}, {"bRot", 1}, {"lX", 4}, {"lY", 4}, {"dwTime", 4}});
  AddStruct("TPacketCGTarget", {{"header", 1}, {"dwVID", 4}});
  AddStruct("TPacketCGItemMove", {{"header", 1}, {"Cell", 3}, {"CellTo", 3}, {"num", options.itemMoveCountWidth}});
  AddStruct("TPacketCGPartyInvite", {{"header", 1}, {"vid", 4}});
  AddStruct("TPacketCGPartyInviteAnswer", {{"header", 1}, {"leader_pid", 4}, {"accept", 1}});
  AddStruct("TPacketCGSafeboxCheckin", {{"bHeader", 1}, {"bSafePos", 1}, {"ItemPos", 3}});
  AddStruct("TPacketCGGuild", {{"header", 1}, {"subheader", 1}});
  // Both shop packets use this structure. The short form is 2 bytes, the long one 1 + 1 + 4 + 1 +
  // 33 = 40. ClientPacketLength adds the payload of a sub-header to whichever size was chosen
  // here, so it needs no case of its own for the form.
  if (options.shortShop)
    AddStruct("TPacketCGShop", {{"header", 1}, {"subheader", 1}});
  else
    AddStruct("TPacketCGShop", {{"header", 1}, {"subheader", 1}, {"vid", 4}, {"pos", 1}, {"title", 33}});
  AddStruct("TPacketCGSwitchbot", {{"header", 1}, {"size", 4}, {"subheader", 1}, {"slot", 1}});
  AddStruct("TPacketCGMessenger", {{"header", 1}, {"subheader", 1}});
  AddStruct("TPacketCGSyncPosition", {{"bHeader", 1}, {"wSize", 2}});
  AddStruct("TPacketCGAttack", {{"bHeader", 1}, {"bType", 1}, {"dwVID", 4}, {"bCRCMagicCubeProcPiece", 1},
                                {"bCRCMagicCubeFilePiece", 1}});
  AddStruct("TPacketCGUseSkill", {{"bHeader", 1}, {"dwVnum", 4}, {"dwVID", 4}});
  AddStruct("TPacketCGShoot", {{"bHeader", 1}, {"bType", 1}});
  AddStruct("TPacketCGFlyTargeting", {{"bHeader", 1}, {"dwTargetVID", 4}, {"x", 4}, {"y", 4}});
  AddStruct("TPacketCGFishing", {{"header", 1}, {"dir", 1}});
  AddStruct("TPacketCGTargetInfoLoad", {{"header", 1}, {"dwVID", 4}});
  AddStruct("TPacketCGItemPickup", {{"header", 1}, {"vid", 4}});
  AddStruct("TPacketCGItemUse", {{"header", 1}, {"Cell", 3}});
  AddStruct("TPacketCGItemUseToItem", {{"header", 1}, {"Cell", 3}, {"TargetCell", 3}});
  AddStruct("TPacketCGItemDrop2", {{"header", 1}, {"Cell", 3}, {"gold", 4}, {"count", options.itemDropCountWidth}});
  AddStruct("TPacketCGGiveItem", {{"byHeader", 1}, {"dwTargetVID", 4}, {"ItemPos", 3},
                                  {"byItemCount", options.giveCountWidth}});
  AddStruct("TPacketCGQuickslotAdd", {{"header", 1}, {"pos", 1}, {"type", 1}, {"slot", 1}});
  AddStruct("TPacketCGQuickslotDel", {{"header", 1}, {"pos", 1}});
  std::vector<FieldDef> refine = {{"header", 1}, {"pos", 1}, {"type", 1}};
  // The first three bytes are fixed and the rest depends on the option: 4 adds the window, 6 adds
  // the window and two reserved bytes. A size below 3 still gives 3.
  if (options.refineSize > 3) refine.push_back({"window", 1});
  if (options.refineSize > 4) refine.push_back({"reserved", options.refineSize - 4});
  AddStruct("TPacketCGRefine", refine);
  AddStruct("TPacketCGSafeboxCheckout", {{"bHeader", 1}, {"bSafePos", 1}, {"ItemPos", 3}});
  AddStruct("TPacketCGExchange", {{"header", 1}, {"sub_header", 1}, {"arg1", options.exchangeArgWidth},
                                  {"arg2", 1}, {"Pos", 3}});
  AddStruct("TPacketCGDragonSoulRefine", {{"header", 1}, {"bSubType", 1}, {"ItemGrid", 45}});
  AddStruct("TPacketCGSash", {{"header", 1}, {"subheader", 1}, {"bFlag", 1}, {"dwPrice", 4}, {"bPos", 1},
                              {"tPos", 3}, {"dwItemVnum", 4}, {"dwMinAbs", 4}, {"dwMaxAbs", 4}});
  AddStruct("TPacketCGCubeRenewal", {{"header", 1}, {"subheader", 1}, {"index", 4}, {"count", 4}});
  AddStruct("TPacketCG67Attr", {{"header", 1}, {"bMaterialCount", 1}, {"bSupportCount", 1},
                                {"sSupportPos", 2}, {"sItemPos", 2}});
  AddStruct("TPacketCGClose67Attr", {{"header", 1}});
  AddStruct("TPacketCGPartyRemove", {{"header", 1}, {"pid", 4}});
  AddStruct("TPacketCGPartySetState", {{"header", 1}, {"pid", 4}, {"byRole", 1}, {"flag", 1}});
  AddStruct("TPacketCGPartyParameter", {{"header", 1}, {"bDistributeMode", 1}});
  AddStruct("TPacketCGPartyUseSkill", {{"header", 1}, {"bySkillIndex", 1}, {"vid", 4}});
  AddStruct("TPacketCGOnClick", {{"header", 1}, {"vid", 4}});
  AddStruct("TPacketCGScriptAnswer", {{"header", 1}, {"answer", 1}});
  AddStruct("TPacketCGScriptButton", {{"header", 1}, {"idx", 4}});
  AddStruct("TPacketCGScriptSelectItem", {{"header", 1}, {"selection", 4}});
  AddStruct("TPacketCGQuestConfirm", {{"header", 1}, {"answer", 1}, {"requestPID", 4}});
  AddStruct("TPacketCGQuestInputString", {{"header", 1}, {"msg", 65}});
  AddStruct("TPacketCGQuestInputLongString", {{"header", 1}, {"msg", 512}});
  // Not a packet but a record of 38 bytes that follows the offline shop packet for one sub-header.
  // It has no header number; ClientPacketLength asks for its size by name.
  AddStruct("TShopDecoration", {{"sign", 33}, {"vnum", 4}, {"type", 1}});
  AddStruct("TPacketCGMyOfflineShop", {{"header", 1}, {"szSign", 33}, {"bCount", 1}, {"shopVnum", 4},
                                       {"shopTitle", 1}});
  // Also a record without a header. One of these 20-byte entries follows TPacketCGMyOfflineShop
  // for each item its bCount states.
  AddStruct("TOfflineShopItemTable", {{"vnum", 4}, {"count", 4}, {"pos", 3}, {"price", 8}, {"display_pos", 1}});
  AddStruct("TPacketCGShopSearch", {{"header", 1}, {"ItemCat", 4}, {"SubCat", 4}, {"avg", 2}, {"skill", 2},
                                    {"abs", 2}, {"level", 2}, {"refine", 2}, {"character", 1}, {"price", 16},
                                    {"searchInput", 50}});
  AddStruct("TPacketCGBattlePass", {{"header", 1}, {"subheader", 1}, {"value", 4}});
  AddStruct("TPacketCGDungeonInfo", {{"header", 1}, {"subheader", 1}, {"value", 4}});
  AddStruct("TPacketCGCatchKing", {{"header", 1}, {"size", 2}, {"subheader", 1}});

  // Header numbers: table order, or a permutation of 1..255 when seeded, so no number is
  // right by accident. Zero is never a header (it is padding on the wire).
  std::vector<int> numbers(255);
  std::iota(numbers.begin(), numbers.end(), 1);
  // Each direction has numbers of its own, so the same byte may mean one packet from the server
  // and another from the client. Unseeded, HEADER_GC_PHASE and HEADER_CG_HANDSHAKE are both 1.
  std::vector<int> cgNumbers = numbers;
  if (options.seed != 0) {
    // A seed gives the same numbers on each run with the same standard library. The output of
    // mt19937 is fixed by the standard, but how shuffle uses it is not, so a test must not write
    // down a seeded header number.
    std::mt19937 rng(options.seed);
    std::shuffle(numbers.begin(), numbers.end(), rng);
    std::shuffle(cgNumbers.begin(), cgNumbers.end(), rng);
  }
  // The tables take numbers from the front while AddChannelStatus and AddMarkServer take them from
  // the back: three for the server and six for the client. The rows must therefore stay within 252
  // server and 249 client packets, or two names would share a header. A row put in the middle of a
  // table moves the numbers of those after it.
  size_t next = 0;
  for (const auto& row : kServerPackets) {
    PacketDef def{row.name, row.structure, numbers[next++], row.dynamic, ClientLength::Fixed, len};
    gc_[row.name] = def;
  }
  std::vector<WorldRow> rows = AddWorldLayout();
  for (auto& row : AddTradeLayout()) rows.push_back(std::move(row));
  for (const auto& row : rows) {
    // A row may set the width of its own length field. Zero means the width from the options, so a
    // single profile can hold packets with lengths of both 2 and 4 bytes.
    PacketDef def{row.name, row.structure, numbers[next++], row.dynamic, ClientLength::Fixed,
                  row.lengthBytes ? row.lengthBytes : len};
    gc_[row.name] = def;
  }
  // Starts again at zero because the client packets draw from their own list.
  next = 0;
  for (const auto& row : kClientPackets) {
    PacketDef def{row.name, row.structure, cgNumbers[next++], false, row.length};
    cg_[row.name] = def;
  }
  // These two calls must come before the text is written, or their constants, structures and
  // headers would be missing from it.
  AddChannelStatus(numbers.back(), cgNumbers.back());
  AddMarkServer(numbers, cgNumbers);

  text_ = "# generated test profile\n";
  for (const auto& [n, v] : consts_) Emit("const " + n, "const " + n + " " + std::to_string(v));
  for (const auto& [s, layout] : structs_) {
    Emit("size " + s, "size " + s + " " + std::to_string(layout.size));
    // Each field gives an offset line and a size line, such as "offset TPacketGCHandshake.dwTime
    // 5" and "size TPacketGCHandshake.dwTime 4". They have separate keys, so one can be omitted
    // without the other.
    for (const auto& [f, at] : layout.fields) {
      Emit("offset " + s + "." + f, "offset " + s + "." + f + " " + std::to_string(at.first));
      Emit("size " + s + "." + f, "size " + s + "." + f + " " + std::to_string(at.second));
    }
  }
  // The width of one element cannot be seen from the layouts, which hold only the array as a
  // whole, so it gets a line written by hand.
  Emit("size TPacketGCPoints.points[0]", "size TPacketGCPoints.points[0] " + std::to_string(options.pointWidth));
  for (const auto& [n, def] : gc_) {
    // Only a length field of 4 bytes is marked as dynamic32; another width is written as plain
    // dynamic. The size on the line is that of the structure without its tail. Unseeded, the
    // handshake line reads "gc 2 13 fixed HEADER_GC_HANDSHAKE".
    const char* mode = !def.dynamic ? "fixed" : def.lengthBytes == 4 ? "dynamic32" : "dynamic";
    Emit("gc " + n, "gc " + std::to_string(def.header) + " " + std::to_string(structs_[def.structure].size) +
                        " " + mode + " " + n);
  }
  // The digit after the header number says whether the packet is sequenced, and a single option
  // sets it for the whole table. CgSequenced answers from that same option.
  for (const auto& [n, def] : cg_)
    Emit("cg " + n, "cg " + std::to_string(def.header) + " " + (options.sequenced ? "1" : "0") + " " + n);
  // These lines bypass Emit, so the omit list does not apply to them, and they come last. Omitting
  // a key and adding a line for it with another value changes what the text states while the
  // lookups here keep the generated value.
  for (const auto& line : options.extraLines) text_ += line + "\n";

  sequence_ = options.sequence;
  // An empty sequence in the options means that one is generated, 97 bytes long. It comes from a
  // generator of its own, so adding packets or changing the shuffle does not alter the bytes for a
  // given seed.
  if (sequence_.empty()) {
    std::mt19937 rng(options.seed + 7);
    for (int i = 0; i < 97; ++i) sequence_.push_back(uint8_t(rng()));
  }
}

// The folder must exist, since opening an output stream does not create directories. Files already
// there are overwritten. Binary mode keeps the line ends and sequence bytes unchanged on each
// platform. A file that cannot be opened leaves its stream failed, which makes the result false.
bool GeneratedProfile::WriteTo(const std::string& folder) const {
  std::ofstream text(folder + "/protocol.txt", std::ios::binary);
  text << text_;
  std::ofstream seq(folder + "/sequence.bin", std::ios::binary);
  seq.write(reinterpret_cast<const char*>(sequence_.data()), std::streamsize(sequence_.size()));
  return bool(text) && bool(seq);
}

// An unknown name gives -1, which cannot be mistaken for a header because those run from 1 to 255.
// The number of the channel-status answer is stored as a constant by AddChannelStatus, so ask
// Const for that one.
int GeneratedProfile::GcHeader(const std::string& name) const {
  auto it = gc_.find(name);
  return it == gc_.end() ? -1 : it->second.header;
}
int GeneratedProfile::CgHeader(const std::string& name) const {
  auto it = cg_.find(name);
  return it == cg_.end() ? -1 : it->second.header;
}
// Searches the whole map, as it is keyed by name. A header that no client packet has, zero
// included, gives an empty string.
std::string GeneratedProfile::CgName(uint8_t header) const {
  for (const auto& [n, def] : cg_)
    if (def.header == header) return n;
  return {};
}
bool GeneratedProfile::CgSequenced(const std::string&) const { return options_.sequenced; }
// ClientPacketLength relies on the -1 for a missing constant to tell an option left unset from one
// set to zero.
int GeneratedProfile::Const(const std::string& name) const {
  auto it = consts_.find(name);
  return it == consts_.end() ? -1 : it->second;
}
int GeneratedProfile::Size(const std::string& structure) const {
  auto it = structs_.find(structure);
  return it == structs_.end() ? -1 : it->second.size;
}
// Gives -1 both for an unknown structure and for an unknown field.
int GeneratedProfile::Offset(const std::string& structure, const std::string& field) const {
  auto it = structs_.find(structure);
  if (it == structs_.end()) return -1;
  auto f = it->second.fields.find(field);
  return f == it->second.fields.end() ? -1 : f->second.first;
}
int GeneratedProfile::FieldWidth(const std::string& structure, const std::string& field) const {
  auto it = structs_.find(structure);
  if (it == structs_.end()) return -1;
  auto f = it->second.fields.find(field);
  return f == it->second.fields.end() ? -1 : f->second.second;
}

// Writes fields into a structure that starts at base, growing the buffer to hold it but never
// shrinking it. The base lets a test fill a record inside a larger packet: with records of 63
// bytes starting at offset 1, the second player of the login answer starts at 64. An unknown
// structure or field name makes at() throw, so a misspelling does not pass unnoticed.
void GeneratedProfile::Put(std::vector<uint8_t>& bytes, size_t base, const std::string& structure,
                           const Fields& fields) const {
  const Layout& layout = structs_.at(structure);
  if (bytes.size() < base + size_t(layout.size)) bytes.resize(base + size_t(layout.size), 0);
  for (const auto& field : fields) {
    const auto [offset, width] = layout.fields.at(field.name);
    const size_t at = base + size_t(offset);
    // A negative number goes through its two's complement form, so -1 in a field of 4 bytes
    // becomes FF FF FF FF.
    if (auto* n = std::get_if<int64_t>(&field.value)) {
      PutLe(bytes, at, uint64_t(*n), width);
    } else if (auto* s = std::get_if<std::string>(&field.value)) {
      // Text is cut at the field's width and gets no terminator of its own. A shorter text leaves
      // the rest of the field as it was, which is zero in a new buffer; writing over an earlier,
      // longer text keeps that text's end.
      for (size_t i = 0; i < s->size() && i < size_t(width); ++i) bytes[at + i] = uint8_t((*s)[i]);
    } else if (auto* raw = std::get_if<std::vector<uint8_t>>(&field.value)) {
      for (size_t i = 0; i < raw->size() && i < size_t(width); ++i) bytes[at + i] = (*raw)[i];
    } else {
      uint32_t bits;
      float f = std::get<float>(field.value);
      // Copies the bit pattern instead of converting the number, so that 1.0 is stored as 00 00 80
      // 3F in a field of 4 bytes.
      std::memcpy(&bits, &f, 4);
      PutLe(bytes, at, bits, width);
    }
  }
}

// Builds a server packet; a client packet's name makes at() throw. The header is written after the
// fields and so replaces a header value passed among them.
std::vector<uint8_t> GeneratedProfile::Build(const std::string& packet, const Fields& fields,
                                             const std::vector<uint8_t>& tail) const {
  const PacketDef& def = gc_.at(packet);
  std::vector<uint8_t> bytes(size_t(Size(def.structure)), 0);
  Put(bytes, 0, def.structure, fields);
  bytes[0] = uint8_t(def.header);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  // Must come last, because the length counts the entire packet with its tail, and it replaces a
  // size given as a field. A chat packet with a 2-byte length has a structure of 9 bytes; with a
  // tail of 5 the total is 14 and bytes 1 and 2 become 0E 00.
  if (def.dynamic) PutLe(bytes, 1, bytes.size(), def.lengthBytes);
  return bytes;
}

// Finds the length of the packet at the start of data, header included, from the bytes received so
// far. Zero means more bytes are needed before the length is known, and -1 that no client packet
// has this header. A positive result may be larger than have, so the caller still has to wait for
// the rest.
int64_t GeneratedProfile::ClientPacketLength(const uint8_t* data, size_t have) const {
  if (have == 0) return 0;
  for (const auto& [n, def] : cg_) {
    if (def.header != data[0]) continue;
    switch (def.length) {
      case ClientLength::Fixed:
        return Size(def.structure);
      case ClientLength::Length16:
        // The number after the header is taken as the full packet length, not as the size of what
        // follows. The bytes 0E 01 give 14 + 256 = 270.
        return have < 3 ? 0 : int64_t(data[1] | data[2] << 8);
      case ClientLength::Length32:
        // The top byte is made unsigned before the shift. As an int, a value of 128 or more would
        // be shifted into the sign bit and the length could come out negative.
        return have < 5 ? 0 : int64_t(uint32_t(data[1] | data[2] << 8 | data[3] << 16 | uint32_t(data[4]) << 24));
      case ClientLength::Guild: {
        if (have < 2) return 0;
        for (const auto& request : kGuildRequests) {
          if (Const(request.constant) != data[1]) continue;
          // Two bytes for header and sub-header come before the payload, so sub-header 13 with its
          // payload of 4 gives 6. For the negative marker the result is 3 plus the byte at offset
          // 2: a value of 20 there gives 23.
          if (request.payload >= 0) return 2 + request.payload;
          return have < 3 ? 0 : 3 + int64_t(data[2]);
        }
        return 2;  // a sub-header this profile lacks: the builders send no payload with it
      }
      case ClientLength::Messenger:
        // Sub-header 0 is followed by 4 bytes and makes a packet of 6; the others are followed by
        // 24 and make 26.
        return have < 2 ? 0 : 2 + (data[1] == 0 ? 4 : 24);
      case ClientLength::Shop: {
        if (have < 2) return 0;
        // The payload of a sale is an optional window byte, one fixed byte and the count bytes,
        // where a missing count constant means one byte. With neither constant set that is 0 + 1 +
        // 1 = 2; with the window and a count width of 4 it is 1 + 1 + 4 = 6. Only sub-header 3
        // uses it.
        const int sell = (Const("SHOP_SELL2_INVENTORY") > 0 ? 1 : 0) + 1 +
                         std::max(0, Const("SHOP_SELL2_COUNT_BYTES") < 0 ? 1 : Const("SHOP_SELL2_COUNT_BYTES"));
        return Size(def.structure) + (data[1] == 1 ? 2 : data[1] == 3 ? sell : 0);
      }
      case ClientLength::OfflineShop: {
        // The position comes from the layout, so the structure must keep a field called
        // "subheader". With the long form, removing an item gives 40 + 1 = 41 bytes and changing
        // the decoration 40 + 38 = 78.
        const size_t at = size_t(Offset(def.structure, "subheader"));
        if (have <= at) return 0;
        const int sub = data[at];
        return Size(def.structure) + (sub == Const("SHOP_SUBHEADER_CG_REMOVE_ITEM") ? 1
                                      : sub == Const("SHOP_SUBHEADER_CG_CHANGE_DECORATION") ? Size("TShopDecoration")
                                                                                             : 0);
      }
      case ClientLength::Counted: {
        // The count sits at offset 34, so 35 bytes must be there before the length is known. Three
        // items give 40 + 3 * 20 = 100.
        const size_t at = size_t(Offset(def.structure, "bCount"));
        if (have <= at) return 0;
        return Size(def.structure) + int64_t(data[at]) * Size("TOfflineShopItemTable");
      }
    }
  }
  return -1;
}

void GeneratedProfile::AddChannelStatus(int answerHeader, int requestHeader) {
  // The answer's number is kept as a constant instead of a gc entry, so Build cannot make this
  // packet and ChannelStatusAnswer writes its bytes itself. In the profile text it appears as a
  // const line.
  consts_["HEADER_GC_RESPOND_CHANNELSTATUS"] = answerHeader;
  AddStruct("TPacketCGStateCheck", {{"header", 1}});
  cg_["HEADER_CG_STATE_CHECKER"] =
      PacketDef{"HEADER_CG_STATE_CHECKER", "TPacketCGStateCheck", requestHeader, false, ClientLength::Fixed};
}

std::vector<uint8_t> GeneratedProfile::ChannelStatusAnswer(
    const std::vector<std::pair<uint16_t, uint8_t>>& entries) const {
  return ChannelStatusAnswer(entries, int32_t(entries.size()));
}

// The count is written as given, even when it differs from the number of entries, so a test can
// send an answer that states too many, too few or a negative number. After the header and the
// 4-byte count each entry takes 3 bytes, the port with its low byte first: port 11002 becomes FA
// 2A and then the state. Two entries make 5 + 6 = 11 bytes.
std::vector<uint8_t> GeneratedProfile::ChannelStatusAnswer(
    const std::vector<std::pair<uint16_t, uint8_t>>& entries, int32_t count) const {
  std::vector<uint8_t> bytes(5);
  bytes[0] = uint8_t(Const("HEADER_GC_RESPOND_CHANNELSTATUS"));
  PutLe(bytes, 1, uint32_t(count), 4);
  for (const auto& [port, state] : entries) bytes.insert(bytes.end(), {uint8_t(port), uint8_t(port >> 8), state});
  return bytes;
}

void GeneratedProfile::AddMarkServer(const std::vector<int>& numbers, const std::vector<int>& cgNumbers) {
  // Header numbers from the end of the tables, below the channel-status ones.
  const size_t last = numbers.size() - 1;
  AddStruct("TPacketGCMarkIDXList", {{"header", 1}, {"bufSize", 4}, {"count", 2}});
  AddStruct("TPacketGCMarkBlock", {{"header", 1}, {"bufSize", 4}, {"imgIdx", 1}, {"count", 4}});
  // Both mark packets have a 4-byte length whatever the options say, which matches the width of
  // bufSize in their structures. They take the second and third number from the end, 254 and 253
  // when unseeded.
  gc_["HEADER_GC_MARK_IDXLIST"] = PacketDef{"HEADER_GC_MARK_IDXLIST", "TPacketGCMarkIDXList", numbers[last - 1],
                                            true, ClientLength::Fixed, 4};
  gc_["HEADER_GC_MARK_BLOCK"] = PacketDef{"HEADER_GC_MARK_BLOCK", "TPacketGCMarkBlock", numbers[last - 2], true,
                                          ClientLength::Fixed, 4};

  AddStruct("TPacketCGMarkLogin", {{"header", 1}, {"handle", 4}, {"random_key", 4}});
  AddStruct("TPacketCGMarkIDXList", {{"header", 1}});
  AddStruct("TPacketCGMarkCRCList", {{"header", 1}, {"imgIdx", 1}, {"crclist", 80 * 4}});
  AddStruct("TPacketCGMarkUpload", {{"header", 1}, {"gid", 4}, {"image", 16 * 12 * 4}});
  // The size directly follows the header, as the Length16 reading of this packet needs, and stands
  // for the whole packet including the 7 bytes of this structure.
  AddStruct("TPacketCGGuildSymbolUpload", {{"header", 1}, {"size", 2}, {"guild_id", 4}});
  const struct {
    const char* name;
    const char* structure;
    ClientLength length;
  } client[] = {{"HEADER_CG_MARK_LOGIN", "TPacketCGMarkLogin", ClientLength::Fixed},
                {"HEADER_CG_MARK_IDXLIST", "TPacketCGMarkIDXList", ClientLength::Fixed},
                {"HEADER_CG_MARK_CRCLIST", "TPacketCGMarkCRCList", ClientLength::Fixed},
                {"HEADER_CG_MARK_UPLOAD", "TPacketCGMarkUpload", ClientLength::Fixed},
                {"HEADER_CG_GUILD_SYMBOL_UPLOAD", "TPacketCGGuildSymbolUpload", ClientLength::Length16}};
  // Starts just below the number given to the channel-status request and counts down, so the five
  // rows take 254 to 250 when unseeded. Another row here takes one more number away from the end
  // of the client table's range.
  size_t next = last - 1;
  for (const auto& row : client) cg_[row.name] = PacketDef{row.name, row.structure, cgNumbers[next--], false, row.length};
}

// A negative count means the real number of entries; zero or more is written as given, so it can
// disagree with the tail. Each entry adds 4 bytes, guild and then mark, low byte first. One entry
// gives 7 + 4 = 11 bytes, and Build puts that total in bufSize even when the count is made up.
std::vector<uint8_t> GeneratedProfile::MarkIndexList(const std::vector<std::pair<uint16_t, uint16_t>>& entries,
                                                     int64_t count) const {
  std::vector<uint8_t> tail;
  for (const auto& [guild, mark] : entries)
    tail.insert(tail.end(), {uint8_t(guild), uint8_t(guild >> 8), uint8_t(mark), uint8_t(mark >> 8)});
  return Build("HEADER_GC_MARK_IDXLIST", {{"count", count < 0 ? int64_t(entries.size()) : count}}, tail);
}

// Each block is a position byte, a 4-byte length of its data and the data itself, so a reader must
// walk the blocks in order to find the next. One block with 100 bytes gives 10 + 5 + 100 = 115 in
// bufSize. The count follows the same rule as in MarkIndexList, and a position above 255 keeps
// only its low byte.
std::vector<uint8_t> GeneratedProfile::MarkBlockPacket(int image, const std::vector<MarkBlockData>& blocks,
                                                       int64_t count) const {
  std::vector<uint8_t> tail;
  for (const auto& block : blocks) {
    const uint32_t length = uint32_t(block.data.size());
    tail.insert(tail.end(), {uint8_t(block.position), uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16),
                             uint8_t(length >> 24)});
    tail.insert(tail.end(), block.data.begin(), block.data.end());
  }
  return Build("HEADER_GC_MARK_BLOCK",
               {{"imgIdx", image}, {"count", count < 0 ? int64_t(blocks.size()) : count}}, tail);
}

}  // namespace r6test
