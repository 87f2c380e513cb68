#include "net/world_layout.h"

namespace r6net {
namespace {

// Fields of one structure, looked up by "prefix.name".
struct Structure {
  const Profile& profile;
  std::string prefix;

  FieldAt operator()(const char* name, int32_t fallback = -1) const {
    const std::string full = prefix + name;
    return FieldAt{profile.Offset(full, fallback), profile.Size(full, 4)};
  }
};

void ResolveEntity(const Profile& p, EntityLayout& l) {
  const Structure add{p, "TPacketGCCharacterAdd."};
  l.add = {add("dwVID"), add("angle"), add("x"), add("y"), add("z"), add("bType"), add("wRaceNum"),
           add("bMovingSpeed"), add("bAttackSpeed"), add("dwAffectFlag")};
  const Structure update{p, "TPacketGCCharacterUpdate."};
  l.update = {update("dwVID"), update("dwGuildID"), update("sAlignment"), update("bMovingSpeed"),
              update("bAttackSpeed"), update("dwConquerorLevel"), update("bPKMode"), update("dwMountVnum"),
              update("awPart"), update("dwAffectFlag"), update("adwShining")};
  const Structure info{p, "TPacketGCCharacterAdditionalInfo."};
  l.info = {info("dwVID"), info("name"), info("dwLevel"), info("bEmpire"), info("dwGuildID"), info("sAlignment"),
            info("dwConquerorLevel"), info("bPKMode"), info("dwMountVnum"), info("language"), info("awPart"),
            info("adwShining")};

  l.delVid = Structure{p, "TPacketGCCharacterDelete."}("dwVID");
  l.deadVid = Structure{p, "TPacketGCDead."}("dwVID");
  const Structure damage{p, "TPacketGCDamageInfo."};
  l.damageVid = damage("dwVID");
  l.damage = damage("damage");
  l.damageFlag = damage("flag");
  const Structure target{p, "TPacketGCTarget."};
  l.targetVid = target("dwVID");
  l.targetHp = target("bHPPercent");
  const Structure owner{p, "TPacketGCOwnership."};
  l.ownerOwner = owner("dwOwnerVID");
  l.ownerVictim = owner("dwVictimVID");
  const Structure pvp{p, "TPacketGCPVP."};
  l.pvpSrc = pvp("dwVIDSrc");
  l.pvpDst = pvp("dwVIDDst");
  l.pvpMode = pvp("bMode");
  const Structure effect{p, "TPacketGCSpecialEffect."};
  l.effectType = effect("type", 1);
  l.effectVid = effect("vid", 2);
  const Structure fly{p, "TPacketGCCreateFly."};
  l.flyType = fly("bType", 1);
  l.flyStart = fly("dwStartVID", 2);
  l.flyEnd = fly("dwEndVID", 6);
  const Structure aim{p, "TPacketGCFlyTargeting."};
  l.aimShooter = aim("dwShooterVID");
  l.aimTarget = aim("dwTargetVID");
  l.aimX = aim("lX");
  l.aimY = aim("lY");
  const Structure dig{p, "TPacketGCDigMotion."};
  l.digVid = dig("vid", 1);
  l.digTarget = dig("target_vid", 5);
  l.digCount = dig("count", 9);
  const Structure fishing{p, "TPacketGCFishing."};
  l.fishingSub = fishing("subheader", 1);
  l.fishingInfo = fishing("info", 2);
  l.fishingDir = fishing("dir", 6);

  l.npc.count = Structure{p, "TPacketGCNPCPosition."}("count");
  l.npc.fixedSize = p.Size("TPacketGCNPCPosition", -1);
  l.npc.recordSize = p.Size("TNPCPosition", -1);
  const Structure npc{p, "TNPCPosition."};
  l.npc.type = npc("bType");
  l.npc.name = npc("name");
  l.npc.x = npc("x");
  l.npc.y = npc("y");

  const Structure create{p, "TPacketGCTargetCreate."};
  l.targetCreateId = create("lID");
  l.targetCreateName = create("szTargetName");
  l.targetCreateVid = create("dwVID");
  l.targetCreateType = create("byType");
  const Structure targetUpdate{p, "TPacketGCTargetUpdate."};
  l.targetUpdateId = targetUpdate("lID");
  l.targetUpdateX = targetUpdate("lX");
  l.targetUpdateY = targetUpdate("lY");
  l.targetDeleteId = Structure{p, "TPacketGCTargetDelete."}("lID");

  l.nameLength = int64_t(p.Const("CHARACTER_NAME_MAX_LEN", 24)) + 1;
  const char* parts[5] = {"CHR_EQUIPPART_ARMOR", "CHR_EQUIPPART_WEAPON", "CHR_EQUIPPART_HEAD",
                          "CHR_EQUIPPART_HAIR", "CHR_EQUIPPART_SASH"};
  for (int i = 0; i < 5; ++i) l.partIndex[size_t(i)] = p.Const(parts[i], -1);
  l.phaseDead = p.Const("PHASE_DEAD", 6);
  l.phaseSelect = p.Const("PHASE_SELECT", 3);
  l.phaseLoading = p.Const("PHASE_LOADING", 4);
}

void ResolvePoints(const Profile& p, PointLayout& l) {
  l.mainVid = Structure{p, "TPacketGCMainCharacter."}("dwVID");
  l.points = Structure{p, "TPacketGCPoints."}("points");
  l.pointWidth = p.Size("TPacketGCPoints.points[0]", 4);
  const Structure change{p, "TPacketGCPointChange."};
  l.changeVid = change("dwVID");
  l.changeType = change("Type");
  l.changeValue = change("value");
  l.changeAmount = change("amount");
  l.skills = Structure{p, "TPacketGCSkillLevelNew."}("skills");
  l.skillRecord = p.Size("TPlayerSkill", 6);
  const Structure skill{p, "TPlayerSkill."};
  l.skillLevel = skill("bLevel");
  l.skillMasterType = skill("bMasterType");
  l.cooldownSkill = Structure{p, "TPacketGCSkillCoolTimeEnd."}("bSkill");
  l.skillGroup = Structure{p, "TPacketGCChangeSkillGroup."}("skill_group", 1);
  l.antiExp = Structure{p, "TPacketGCChannel."}("anti_exp", 2);
  // The affect's fields lie inside its element; without either offset a field reads 0.
  const FieldAt base = Structure{p, "TPacketGCAffectAdd."}("elem");
  const Structure element{p, "TPacketAffectElement."};
  auto inElement = [&](const char* name) {
    FieldAt field = element(name);
    field.at = base.present() && field.present() ? base.at + field.at : -1;
    return field;
  };
  l.affectType = inElement("dwType");
  l.affectApplyOn = inElement("bPointIdxApplyOn");
  l.affectValue = inElement("lApplyValue");
  l.affectDuration = inElement("lDuration");
  const Structure remove{p, "TPacketGCAffectRemove."};
  l.removeType = remove("dwType");
  l.removeApplyOn = remove("bApplyOn");
  l.pointHp = p.Const("POINT_HP", -1);
  l.pointLevel = p.Const("POINT_LEVEL", -1);
}

void ResolveQuests(const Profile& p, QuestLayout& l) {
  l.scriptSize = p.Size("TPacketGCScript", 0);
  l.scriptSkin = Structure{p, "TPacketGCScript."}("skin");
  const Structure quest{p, "TPacketGCQuestInfo."};
  l.questIndex = quest("index");
  l.questFlag = quest("flag");
  l.questSize = p.Size("TPacketGCQuestInfo", -1);
  l.eventHeader = p.Size("TPacketGCEventManager", 5);
  l.eventRecord = p.Size("TEventManagerData", 0);
  const Structure data{p, "TEventManagerData."};
  l.eventId = data("eventID");
  l.eventIndex = data("eventIndex");
  l.startTime = data("startTime");
  l.endTime = data("endTime");
  l.empireFlag = data("empireFlag");
  l.channelFlag = data("channelFlag");
  l.value = data("value");
  l.status = data("eventStatus");
  l.startText = data("startTimeText");
  l.endText = data("endTimeText");
  l.eventLoad = p.Const("EVENT_MANAGER_LOAD", 0);
  l.eventStatus = p.Const("EVENT_MANAGER_EVENT_STATUS", 1);
}

void ResolveMove(const Profile& p, MoveLayout& l) {
  const Structure move{p, "TPacketGCMove."};
  l.func = move("bFunc");
  l.arg = move("bArg");
  l.rot = move("bRot");
  l.vid = move("dwVID");
  l.x = move("lX");
  l.y = move("lY");
  l.duration = move("dwDuration");
  l.funcSkill = p.Const("FUNC_SKILL", 128);
  l.funcMobSkill = p.Const("FUNC_MOB_SKILL", 4);
  l.funcAttack = p.Const("FUNC_ATTACK", -1);
  l.funcCombo = p.Const("FUNC_COMBO", -1);
  l.funcMove = p.Const("FUNC_MOVE", 1);
  l.funcWait = p.Const("FUNC_WAIT", 0);
}

}  // namespace

WorldLayout ResolveWorldLayout(const Profile& profile) {
  WorldLayout layout;
  ResolveEntity(profile, layout.entity);
  ResolvePoints(profile, layout.point);
  ResolveQuests(profile, layout.quest);
  ResolveMove(profile, layout.move);
  return layout;
}

}  // namespace r6net
