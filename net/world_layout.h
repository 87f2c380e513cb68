#pragma once
// The profile names the world branches read, resolved once per World: building
// "prefix.field" strings and searching the profile per field per packet would cost
// more than the branches themselves. Private to the world state.
#include <array>
#include <cstdint>
#include <string>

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

struct WorldLayout {
  EntityLayout entity;
  PointLayout point;
  QuestLayout quest;
  MoveLayout move;
};

WorldLayout ResolveWorldLayout(const Profile& profile);

}  // namespace r6net
