#pragma once
// The profile names the world branches read, resolved once per World: building
// "prefix.field" strings and searching the profile per field per packet would cost
// more than the branches themselves. Private to the world state.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/profile.h"

namespace r6net {

// A field's offset from the header byte (-1: the profile lacks it) and its size.
struct FieldAt {
  int32_t at = -1;
  int32_t width = 4;
  bool present() const { return at >= 0; }
};

// A field of a record that repeats inside a packet: its offset from the record's start.
inline int64_t InRecord(int64_t recordStart, const FieldAt& field) {
  return field.present() ? recordStart + field.at : -1;
}

struct EntityLayout {
  struct {
    FieldAt vid, angle, x, y, z, type, race, movingSpeed, attackSpeed, affects;
  } add;
  struct {
    FieldAt vid, guild, alignment, movingSpeed, attackSpeed, conquerorLevel, pkMode, mount, parts, affects,
        shining;
  } update;
  struct {
    FieldAt vid, name, level, empire, guild, alignment, conquerorLevel, pkMode, mount, language, parts, shining;
  } info;
  FieldAt delVid, deadVid;
  FieldAt damageVid, damage, damageFlag;
  FieldAt targetVid, targetHp;
  FieldAt ownerOwner, ownerVictim;
  FieldAt pvpSrc, pvpDst, pvpMode;
  FieldAt effectType, effectVid;
  FieldAt flyType, flyStart, flyEnd;
  FieldAt aimShooter, aimTarget, aimX, aimY;
  FieldAt digVid, digTarget, digCount;
  FieldAt fishingSub, fishingInfo, fishingDir;
  struct {
    FieldAt count;
    int32_t fixedSize = -1;
    int32_t recordSize = -1;
    FieldAt type, name, x, y;  // within a record
  } npc;
  FieldAt targetCreateId, targetCreateName, targetCreateVid, targetCreateType;
  FieldAt targetUpdateId, targetUpdateX, targetUpdateY;
  FieldAt targetDeleteId;
  int64_t nameLength = 25;                  // CHARACTER_NAME_MAX_LEN + 1
  std::array<int32_t, 5> partIndex{};       // armor, weapon, head, hair, sash; -1 = none
  int32_t phaseDead = 6, phaseSelect = 3, phaseLoading = 4;
};

struct PointLayout {
  FieldAt mainVid;
  FieldAt points;
  int32_t pointWidth = 4;
  FieldAt changeVid, changeType, changeValue, changeAmount;
  FieldAt skills;
  int32_t skillRecord = 6;
  FieldAt skillLevel, skillMasterType;  // within a record
  FieldAt cooldownSkill;
  FieldAt skillGroup;
  FieldAt antiExp;
  FieldAt affectType, affectApplyOn, affectValue, affectDuration;
  FieldAt removeType, removeApplyOn;
  int32_t pointHp = -1, pointLevel = -1;
};

struct QuestLayout {
  int32_t scriptSize = 0;
  FieldAt scriptSkin;
  FieldAt questIndex, questFlag;
  int32_t questSize = -1;
  int32_t eventHeader = 5;
  int32_t eventRecord = 0;
  // Within a calendar record.
  FieldAt eventId, eventIndex, startTime, endTime, empireFlag, channelFlag, value, status, startText, endText;
  int32_t eventLoad = 0, eventStatus = 1;
};

struct MoveLayout {
  FieldAt func, arg, rot, vid, x, y, duration;
  int32_t funcSkill = 128, funcMobSkill = 4, funcAttack = -1, funcCombo = -1, funcMove = 1, funcWait = 0;
};

// The fields of one item packet that the shared item readers use, by structure prefix.
struct ItemFields {
  FieldAt cell, vnum, count, flags, highlight, sockets, attrs, random, bind, name;
  int32_t countWidth = 1;  // the profile's size of "count", 1 when it has none
  bool alSockets = false;  // the sockets are "alSockets", not "alValues"
};

struct ItemLayout {
  ItemFields set, set2, update, exchange;
  int32_t socketSlots = 3;  // ITEM_SOCKET_SLOT_MAX_NUM
  int32_t attrSlots = 7;    // ITEM_ATTRIBUTE_SLOT_MAX_NUM, clamped to 1..15
  int32_t attrWidth = -1;   // one TPlayerItemAttribute
  FieldAt attrType, attrValue;   // within an attribute
  FieldAt posWindow, posCell;    // within a TItemPos
  int32_t switchbotWindow = -1, changeEquipWindow = -1;
  bool specialStorages = false;  // SPECIAL_INVENTORY_MAX_NUM > 0
  FieldAt quickAddPos, quickAddSlot, quickType, quickPosition, quickDelPos, quickSwapPos, quickSwapChange;
  struct Refine {
    FieldAt pos, type, table;
  } refine, refineNew;
  FieldAt refineSubType, refineResult, refineCost, refineProb, refineMaterialCount, refineMaterials;  // in the table
  int32_t materialSize = 8;
  int32_t multiClear = 0, multiOpen = 3, multiAdd = 1;
  FieldAt groundVid, groundVnum, groundX, groundY, groundZ, groundSockets, groundAttrs, groundCount, groundOwnerTime;
  FieldAt groundDelVid, ownershipVid, ownershipName;
  int32_t switchbotHeader = 7;
  int32_t switchbotUpdate = 0, switchbotUpdateItem = 1, switchbotAttributes = 2;
  int32_t updateItemSize = 84;
  FieldAt updateItemSlot, updateItemCount, updateItemSockets, updateItemAttrs;  // in the record
  int32_t updateItemAttrWidth = 3;
};

struct ShopLayout {
  int32_t header = -1;        // TPacketGCShop, the merchant family's fixed part
  int32_t offlineHeader = 4;  // the same, with the offline family's fallback
  FieldAt subheader, offlineSubheader;
  int32_t goodsSize = -1;  // TShopItemData
  FieldAt vnum, price, count, vnumBuy, countBuy;  // in a goods record
  int32_t notEnoughCount = 12;
  int32_t offlineSize = -1;  // TOfflineShopItemData
  struct {
    FieldAt vnum, ownerId, price, count, sockets, attrs, status;
  } offline;  // in an offline goods record
  struct {
    FieldAt ownerVid, items, isOwner, flag, type, displayed, watchers, money, title;
  } start;  // from the fixed part
  struct {
    FieldAt pos, item, flag, type, title, displayed, watchers;
  } update;  // from the fixed part
  int32_t refreshMoney = -1, refreshDisplayCount = -1, realWatcherCount = -1, refreshCount = -1;
  FieldAt signVid, signText;
  int32_t searchHeader = 5;
  int32_t searchSize = 128;
  struct {
    FieldAt id, ownerId, vnum, count, price, displayPos, sockets, attrs, buyer;
  } search;  // in a result record, widths of count and price with the fallback 4
};

struct StorageLayout {
  FieldAt exchangeSub, exchangeIsMe, exchangeArg1, exchangeArg2, exchangeArg3;
  FieldAt safeboxSize, mallSize, deletePos, money;
};

struct SocialLayout {
  FieldAt chatType, chatVid;
  int32_t chatCommand = -1;
  int32_t whisperSize = -1;
  FieldAt whisperType, whisperFrom;
  FieldAt messengerSub;
  int32_t messengerHeader = -1;
  int32_t nameMax = 24;  // CHARACTER_NAME_MAX_LEN
  int32_t itemShopNameWidth = 25;  // clamped to 1..128
};

struct GuildLayout {
  int32_t header = 4;
  FieldAt sub;
  int32_t subList = -1, subLogin = -1, subLogout = -1, subRemove = -1, subInfo = -1, subComments = -1,
          subGrade = -1, subWar = -2, subInvite = -1, subSkillInfo = -1, subGradeName = -1, subGradeAuth = -1,
          subChangeExp = 10, subMoney = 20, subMemberGrade = 11, subMemberGeneral = 13, subWarList = 17,
          subWarEndList = 18, subWarScore = 19, subGuildName = -1;
  int32_t warDeclare = -2, warOnWar = -2, warEnd = -2;
  int32_t memberSize = -1;
  FieldAt memberPid, memberGrade, memberJob, memberLevel, memberOffer, memberNameFlag;  // in a member record
  int32_t infoSize = -1;
  FieldAt infoMembers, infoMaxMembers, infoGuildId, infoMaster, infoExp, infoLevel, infoName, infoGold, infoLand;
  int32_t gradeSize = -1;
  FieldAt gradeName, gradeAuth;  // in a rank record
  int32_t nameMax = 24;          // CHARACTER_NAME_MAX_LEN
  int32_t guildNameMax = 12;     // GUILD_NAME_MAX_LEN
  int32_t gradeNameMax = 8;      // GUILD_GRADE_NAME_MAX_LEN
  FieldAt inviteLeader, addPid, addName, updatePid, updateState, updateHp, updateAffects;
  int32_t addSize = -1;
  FieldAt removePid, linkPid, linkVid, unlinkPid, unlinkVid;
};

struct WorldLayout {
  EntityLayout entity;
  PointLayout point;
  QuestLayout quest;
  MoveLayout move;
  ItemLayout item;
  ShopLayout shop;
  StorageLayout storage;
  SocialLayout social;
  GuildLayout guild;
};

WorldLayout ResolveWorldLayout(const Profile& profile);
// The item fields of any structure prefix, such as "TPacketGCItemSet.".
ItemFields ResolveItemFields(const Profile& profile, const std::string& prefix);
// The item count by the width the profile gives "count": 4 or more, 2, else one byte.
uint32_t ItemCountOf(const std::vector<uint8_t>& bytes, const ItemFields& fields);

// Where a field of a record lies when the record itself may be missing (negative start).
inline int64_t Within(int64_t recordStart, const FieldAt& field) {
  return recordStart >= 0 && field.present() ? recordStart + field.at : -1;
}
// A record of `size` bytes at `start` lies wholly inside a packet of `length` bytes.
inline bool Fits(int64_t start, int64_t size, size_t length) {
  return start >= 0 && size >= 0 && start + size <= int64_t(length);
}

}  // namespace r6net
