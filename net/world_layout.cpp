/*
 * Works out, for the build a Profile describes, where each packet field lies, how large each
 * record is and what the protocol constants are worth, so that packet handlers can read by
 * position. ResolveWorldLayout runs one resolver for each area, and each resolver writes only its
 * own section, so their order is free. Field lookups go through Structure, which joins a
 * structure's prefix and a field's name. A name the profile lacks gets a fallback: -1 for a field
 * that then counts as absent, or a usual position or value. ResolveItemFields stands apart because
 * several item packets share its fields and other code calls it with prefixes of its own.
 */
#include "net/world_layout.h"

#include <algorithm>

namespace r6net {
namespace {

// Fields of one structure, looked up by "prefix.name".
struct Structure {
  // Held by reference, so a Structure must not outlive the profile; the resolvers here create it
  // as a local.
  const Profile& profile;
  // Includes the closing dot, as in "TItemPos.", because the name is appended directly.
  std::string prefix;

  // Position and width fall back separately. A field the profile does not know gets the given
  // position, -1 by default, and a width of 4, so the width alone does not show that a field
  // exists.
  FieldAt operator()(const char* name, int32_t fallback = -1) const {
    const std::string full = prefix + name;
    return FieldAt{profile.Offset(full, fallback), profile.Size(full, 4)};
  }
};

void ResolveEntity(const Profile& p, EntityLayout& l) {
  const Structure add{p, "TPacketGCCharacterAdd."};
  // These lists fill the members in the order they are declared. All entries have the same type,
  // so swapping two of them, or reordering the declaration, still compiles but makes handlers read
  // the wrong field.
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
  // Here the fallbacks are real positions: a type byte at 1 and the vid straight after it at 2. A
  // profile that leaves this structure out still gives usable fields.
  l.effectType = effect("type", 1);
  l.effectVid = effect("vid", 2);
  const Structure fly{p, "TPacketGCCreateFly."};
  // The type byte at 1 is followed by two ids four bytes apart, at 2 and 6.
  l.flyType = fly("bType", 1);
  l.flyStart = fly("dwStartVID", 2);
  l.flyEnd = fly("dwEndVID", 6);
  const Structure aim{p, "TPacketGCFlyTargeting."};
  l.aimShooter = aim("dwShooterVID");
  l.aimTarget = aim("dwTargetVID");
  l.aimX = aim("lX");
  l.aimY = aim("lY");
  const Structure dig{p, "TPacketGCDigMotion."};
  // Three fields four bytes apart, starting after a single leading byte.
  l.digVid = dig("vid", 1);
  l.digTarget = dig("target_vid", 5);
  l.digCount = dig("count", 9);
  const Structure fishing{p, "TPacketGCFishing."};
  l.fishingSub = fishing("subheader", 1);
  l.fishingInfo = fishing("info", 2);
  l.fishingDir = fishing("dir", 6);

  l.npc.count = Structure{p, "TPacketGCNPCPosition."}("count");
  // The size of the leading structure and the size of one record are kept apart, because the field
  // positions below count from the start of a record and not of the packet. Either size is -1 when
  // unknown.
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

  // One more than the longest name, 25 with the default of 24. The constant is widened before the
  // addition, so even the largest 32-bit value cannot overflow.
  l.nameLength = int64_t(p.Const("CHARACTER_NAME_MAX_LEN", 24)) + 1;
  const char* parts[5] = {"CHR_EQUIPPART_ARMOR", "CHR_EQUIPPART_WEAPON", "CHR_EQUIPPART_HEAD",
                          "CHR_EQUIPPART_HAIR", "CHR_EQUIPPART_SASH"};
  // A part the profile does not name gets index -1, which has to be tested before it is used to
  // index the part array.
  for (int i = 0; i < 5; ++i) l.partIndex[size_t(i)] = p.Const(parts[i], -1);
  // The phases have working fallbacks, unlike the part indexes above, so phase checks still
  // function without these names.
  l.phaseDead = p.Const("PHASE_DEAD", 6);
  l.phaseSelect = p.Const("PHASE_SELECT", 3);
  l.phaseLoading = p.Const("PHASE_LOADING", 4);
}

void ResolvePoints(const Profile& p, PointLayout& l) {
  l.mainVid = Structure{p, "TPacketGCMainCharacter."}("dwVID");
  l.points = Structure{p, "TPacketGCPoints."}("points");
  // The width is asked for the first array element, not for the whole array, because it is the
  // step from one point to the next; 4 when unknown.
  l.pointWidth = p.Size("TPacketGCPoints.points[0]", 4);
  const Structure change{p, "TPacketGCPointChange."};
  l.changeVid = change("dwVID");
  l.changeType = change("Type");
  l.changeValue = change("value");
  l.changeAmount = change("amount");
  l.skills = Structure{p, "TPacketGCSkillLevelNew."}("skills");
  // The step between skill records. The level and master type positions below are relative to one
  // record.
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
    // With the element at 1 and a field at 8 inside it, the result is 9. Both parts must be known,
    // since adding to a -1 would give a position that looks valid. The width stays that of the
    // field.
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
  // Neither point number has a fallback; -1 stands for a profile that does not name it.
  l.pointHp = p.Const("POINT_HP", -1);
  l.pointLevel = p.Const("POINT_LEVEL", -1);
}

void ResolveQuests(const Profile& p, QuestLayout& l) {
  // Falls back to 0, whereas the quest size below falls back to -1, so a check for an unknown size
  // has to suit the member it tests.
  l.scriptSize = p.Size("TPacketGCScript", 0);
  l.scriptSkin = Structure{p, "TPacketGCScript."}("skin");
  const Structure quest{p, "TPacketGCQuestInfo."};
  l.questIndex = quest("index");
  l.questFlag = quest("flag");
  l.questSize = p.Size("TPacketGCQuestInfo", -1);
  l.eventHeader = p.Size("TPacketGCEventManager", 5);
  // A missing record size becomes 0. Code that steps through records by it must test for that
  // first, or it would never advance.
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
  // Load and status default to two different values, 0 and 1, so the two kinds of event message
  // remain distinguishable without the profile's names.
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
  // Attack and combo have no default number and become -1 when unnamed, while the other functions
  // here keep a usable one.
  l.funcAttack = p.Const("FUNC_ATTACK", -1);
  l.funcCombo = p.Const("FUNC_COMBO", -1);
  l.funcMove = p.Const("FUNC_MOVE", 1);
  l.funcWait = p.Const("FUNC_WAIT", 0);
}

// Some entries depend on earlier ones, such as the change-equip window on the switchbot window, so
// those assignments have to keep their order.
void ResolveItems(const Profile& p, ItemLayout& l) {
  l.set = ResolveItemFields(p, "TPacketGCItemSet.");
  l.set2 = ResolveItemFields(p, "TPacketGCItemSet2.");
  l.update = ResolveItemFields(p, "TPacketGCItemUpdate.");
  l.exchange = ResolveItemFields(p, "TPacketGCExchange.");
  l.socketSlots = p.Const("ITEM_SOCKET_SLOT_MAX_NUM", 3);
  // ReadDetails writes this many attribute entries into an item, so the clamp bounds that loop
  // whatever the profile says: 0 becomes 1 and 40 becomes 15.
  l.attrSlots = std::clamp(p.Const("ITEM_ATTRIBUTE_SLOT_MAX_NUM", 7), 1, 15);
  // An unknown size stays -1, and ReadDetails then skips attributes altogether instead of guessing
  // a step.
  l.attrWidth = p.Size("TPlayerItemAttribute", -1);
  const Structure attr{p, "TPlayerItemAttribute."};
  l.attrType = attr("bType");
  l.attrValue = attr("sValue");
  const Structure pos{p, "TItemPos."};
  // Relative to the item position structure; PlaceItem combines them with the position of the
  // packet's cell field.
  l.posWindow = pos("window_type");
  l.posCell = pos("cell");
  l.switchbotWindow = p.Const("SWITCHBOT", -1);
  // When the profile does not name it, this window is taken as the one after the switchbot: 11
  // gives 12. Without a switchbot it is -1, which PlaceItem never matches.
  l.changeEquipWindow = p.Const("CHANGE_EQUIP", l.switchbotWindow < 0 ? -1 : l.switchbotWindow + 1);
  // Only whether the constant is positive matters here, not its size. The result decides if
  // windows 6 to 10 are accepted.
  l.specialStorages = p.Const("SPECIAL_INVENTORY_MAX_NUM", 0) > 0;

  const Structure quickAdd{p, "TPacketGCQuickSlotAdd."};
  l.quickAddPos = quickAdd("pos");
  l.quickAddSlot = quickAdd("slot");
  const Structure quick{p, "TQuickSlot."};
  l.quickType = quick("Type");
  l.quickPosition = quick("Position");
  l.quickDelPos = Structure{p, "TPacketGCQuickSlotDel."}("pos");
  const Structure swap{p, "TPacketGCQuickSlotSwap."};
  l.quickSwapPos = swap("pos");
  l.quickSwapChange = swap("change_pos");

  const Structure refine{p, "TPacketGCRefineInformation."};
  // The older packet has no type, so its slot in the list is filled with an empty field to keep
  // the table in third place. FillOffer reports type 0 for it.
  l.refine = {refine("pos"), FieldAt{}, refine("refine_table")};
  const Structure refineNew{p, "TPacketGCRefineInformationNew."};
  l.refineNew = {refineNew("pos"), refineNew("type"), refineNew("refine_table")};
  const Structure table{p, "TRefineTable."};
  // The presence of this field switches RefineFrom from single offers to the clear, add and open
  // steps.
  l.refineSubType = table("bSubType");
  l.refineResult = table("result_vnum");
  l.refineCost = table("cost");
  l.refineProb = table("prob");
  l.refineMaterialCount = table("material_count");
  l.refineMaterials = table("materials");
  // The default of 8 is a 32-bit vnum and a 32-bit count, the two values FillOffer reads from each
  // material.
  l.materialSize = p.Size("TMaterial", 8);
  l.multiClear = p.Const("MULTIREFINE_CLEAR_INFO", 0);
  l.multiOpen = p.Const("MULTIREFINE_OPEN", 3);
  l.multiAdd = p.Const("MULTIREFINE_ADD_INFO", 1);

  const Structure ground{p, "TPacketGCItemGroundAdd."};
  l.groundVid = ground("dwVID");
  l.groundVnum = ground("dwVnum");
  l.groundX = ground("lX");
  l.groundY = ground("lY");
  l.groundZ = ground("lZ");
  // These four may be absent. GroundPart then uses its fixed positions, provided the packet is
  // long enough.
  l.groundSockets = ground("alSockets");
  l.groundAttrs = ground("aAttrs");
  l.groundCount = ground("itemCount");
  l.groundOwnerTime = ground("ownerTime");
  l.groundDelVid = Structure{p, "TPacketGCItemGroundDel."}("vid");
  const Structure ownership{p, "TPacketGCItemOwnership."};
  l.ownershipVid = ownership("dwVID");
  l.ownershipName = ownership("szName");

  // Both the update table and the item records are located from the end of this header, so a wrong
  // size shifts every switchbot read.
  l.switchbotHeader = p.Size("TPacketGCSwitchbot", 7);
  l.switchbotUpdate = p.Const("SUBHEADER_GC_SWITCHBOT_UPDATE", 0);
  l.switchbotUpdateItem = p.Const("SUBHEADER_GC_SWITCHBOT_UPDATE_ITEM", 1);
  l.switchbotAttributes = p.Const("SUBHEADER_GC_SWITCHBOT_SEND_ATTRIBUTE_INFORMATION", 2);
  // OnSwitchbot checks that this many bytes follow the header before it applies an item update.
  l.updateItemSize = p.Size("TSwitchbotUpdateItem", 84);
  const Structure updateItem{p, "TSwitchbotUpdateItem."};
  l.updateItemSlot = updateItem("slot");
  l.updateItemCount = updateItem("count");
  l.updateItemSockets = updateItem("alSockets");
  l.updateItemAttrs = updateItem("aAttr");
  // The same structure gives attrWidth above, but here an unknown size becomes 3, a type byte and
  // a 16-bit value. Switchbot updates therefore keep a valid step where ordinary items skip their
  // attributes.
  l.updateItemAttrWidth = p.Size("TPlayerItemAttribute", 3);
}

void ResolveShops(const Profile& p, ShopLayout& l) {
  // The same size is stored twice with different fallbacks: -1 leaves it unknown for one use,
  // while the offline use assumes 4 bytes with the subheader in the last of them, at 3.
  l.header = p.Size("TPacketGCShop", -1);
  l.offlineHeader = p.Size("TPacketGCShop", 4);
  const Structure shop{p, "TPacketGCShop."};
  l.subheader = shop("subheader");
  l.offlineSubheader = shop("subheader", 3);
  l.goodsSize = p.Size("TShopItemData", -1);
  const Structure goods{p, "TShopItemData."};
  l.vnum = goods("vnum");
  l.price = goods("price");
  l.count = goods("count");
  // A record of exactly 123 bytes is taken to hold these two fields at 17 and 21 even when they
  // are not named; with any other size they are absent. This needs goodsSize to be set first.
  l.vnumBuy = goods("item_vnum_buy", l.goodsSize == 123 ? 17 : -1);
  l.countBuy = goods("item_count_buy", l.goodsSize == 123 ? 21 : -1);
  l.notEnoughCount = p.Const("SHOP_SUBHEADER_GC_NOT_ENOUGH_COUNT", 12);

  l.offlineSize = p.Size("TOfflineShopItemData", -1);
  const Structure offline{p, "TOfflineShopItemData."};
  // Filled by declaration order like the other lists, so the order of names here has to match the
  // members of the offline record.
  l.offline = {offline("vnum"),  offline("owner_id"), offline("price"), offline("count"),
               offline("alSockets"), offline("aAttr"), offline("status")};
  const Structure start{p, "TPacketGCOfflineShopStart."};
  l.start = {start("owner_vid"), start("items"), start("IsOwner"), start("flag"), start("type"),
             start("m_dwDisplayedCount"), start("m_dwRealWatcherCount"), start("price"), start("title")};
  const Structure update{p, "TPacketGCOfflineShopUpdateItem."};
  l.update = {update("pos"), update("item"), update("flag"), update("type"), update("title"),
              update("m_dwDisplayedCount"), update("m_dwRealWatcherCount")};
  // These four subheaders have no default. At -1 they cannot equal a subheader read as an unsigned
  // byte, so an unnamed message is simply not recognised.
  l.refreshMoney = p.Const("SHOP_SUBHEADER_GC_REFRESH_MONEY", -1);
  l.refreshDisplayCount = p.Const("SHOP_SUBHEADER_GC_REFRESH_DISPLAY_COUNT", -1);
  l.realWatcherCount = p.Const("SHOP_SUBHEADER_GC_REALWATCHER_COUNT", -1);
  l.refreshCount = p.Const("SHOP_SUBHEADER_GC_REFRESH_COUNT", -1);

  const Structure sign{p, "TPacketGCShopSign."};
  l.signVid = sign("dwVID");
  l.signText = sign("szSign");

  l.searchHeader = p.Size("TPacketGCShopSearchItemSet", 5);
  // The same structure as offlineSize, but with 128 in place of -1 when the size is unknown, so
  // search results can still be stepped through.
  l.searchSize = p.Size("TOfflineShopItemData", 128);
  // Reuses the offline lookup, since search results are the same structure; only the choice and
  // order of fields differ from l.offline.
  l.search = {offline("id"),        offline("owner_id"), offline("vnum"),
              offline("count"),     offline("price"),    offline("display_pos"),
              offline("alSockets"), offline("aAttr"),    offline("szBuyerName")};
}

void ResolveStorage(const Profile& p, StorageLayout& l) {
  // Covers the control fields of the exchange packet. The item fields of the same packet are
  // resolved separately in ResolveItems, so a change to this structure concerns both sections.
  const Structure exchange{p, "TPacketGCExchange."};
  l.exchangeSub = exchange("subheader");
  l.exchangeIsMe = exchange("is_me");
  l.exchangeArg1 = exchange("arg1");
  l.exchangeArg2 = exchange("arg2");
  l.exchangeArg3 = exchange("arg3");
  l.safeboxSize = Structure{p, "TPacketGCSafeboxSize."}("bSize");
  l.mallSize = Structure{p, "TPacketGCMallOpen."}("bSize");
  l.deletePos = Structure{p, "TPacketGCItemDel."}("pos");
  l.money = Structure{p, "TPacketGCSafeboxMoneyChange."}("dwMoney");
}

void ResolveSocial(const Profile& p, SocialLayout& l) {
  const Structure chat{p, "TPacketGCChat."};
  l.chatType = chat("type");
  l.chatVid = chat("dwVID");
  // Without a name in the profile no chat type is known to be the command type, and this stays -1.
  l.chatCommand = p.Const("CHAT_TYPE_COMMAND", -1);
  l.whisperSize = p.Size("TPacketGCWhisper", -1);
  const Structure whisper{p, "TPacketGCWhisper."};
  l.whisperType = whisper("bType");
  l.whisperFrom = whisper("szNameFrom");
  l.messengerSub = Structure{p, "TPacketGCMessenger."}("subheader");
  l.messengerHeader = p.Size("TPacketGCMessenger", -1);
  l.nameMax = p.Const("CHARACTER_NAME_MAX_LEN", 24);
  // One more than the name limit, held between 1 and 128: 24 gives 25, 500 gives 128 and -5 gives
  // 1. OnItemShop converts the width to an unsigned size, where a negative number would turn into
  // a huge one. Widening first keeps the addition from overflowing.
  l.itemShopNameWidth = int32_t(std::clamp<int64_t>(int64_t(l.nameMax) + 1, 1, 128));
}

void ResolveGuild(const Profile& p, GuildLayout& l) {
  l.header = p.Size("TPacketGCGuild", 4);
  l.sub = Structure{p, "TPacketGCGuild."}("subheader");
  l.subList = p.Const("GUILD_SUBHEADER_GC_LIST", -1);
  l.subLogin = p.Const("GUILD_SUBHEADER_GC_LOGIN", -1);
  l.subLogout = p.Const("GUILD_SUBHEADER_GC_LOGOUT", -1);
  l.subRemove = p.Const("GUILD_SUBHEADER_GC_REMOVE", -1);
  l.subInfo = p.Const("GUILD_SUBHEADER_GC_INFO", -1);
  l.subComments = p.Const("GUILD_SUBHEADER_GC_COMMENTS", -1);
  l.subGrade = p.Const("GUILD_SUBHEADER_GC_GRADE", -1);
  // Falls back to -2 where its neighbours use -1, so an unnamed war subheader differs from the
  // other unnamed ones.
  l.subWar = p.Const("GUILD_SUBHEADER_GC_WAR", -2);
  l.subInvite = p.Const("GUILD_SUBHEADER_GC_GUILD_INVITE", -1);
  l.subSkillInfo = p.Const("GUILD_SUBHEADER_GC_SKILL_INFO", -1);
  l.subGradeName = p.Const("GUILD_SUBHEADER_GC_GRADE_NAME", -1);
  l.subGradeAuth = p.Const("GUILD_SUBHEADER_GC_GRADE_AUTH", -1);
  // Seven of the later subheaders have real default numbers and are recognised even when the
  // profile does not name them. The -1 entries depend on the profile entirely.
  l.subChangeExp = p.Const("GUILD_SUBHEADER_GC_CHANGE_EXP", 10);
  l.subMoney = p.Const("GUILD_SUBHEADER_GC_MONEY_CHANGE", 20);
  l.subMemberGrade = p.Const("GUILD_SUBHEADER_GC_CHANGE_MEMBER_GRADE", 11);
  l.subMemberGeneral = p.Const("GUILD_SUBHEADER_GC_CHANGE_MEMBER_GENERAL", 13);
  l.subWarList = p.Const("GUILD_SUBHEADER_GC_GUILD_WAR_LIST", 17);
  l.subWarEndList = p.Const("GUILD_SUBHEADER_GC_GUILD_WAR_END_LIST", 18);
  l.subWarScore = p.Const("GUILD_SUBHEADER_GC_WAR_SCORE", 19);
  l.subGuildName = p.Const("GUILD_SUBHEADER_GC_GUILD_NAME", -1);
  // All three war states share the fallback -2, so they cannot be told apart when the profile
  // names none of them.
  l.warDeclare = p.Const("GUILD_WAR_RECV_DECLARE", -2);
  l.warOnWar = p.Const("GUILD_WAR_ON_WAR", -2);
  l.warEnd = p.Const("GUILD_WAR_END", -2);

  // The step between member records; the member positions below are relative to one record. It is
  // -1 when unknown and must be tested before use.
  l.memberSize = p.Size("TPacketGCGuildSubMember", -1);
  const Structure member{p, "TPacketGCGuildSubMember."};
  l.memberPid = member("pid");
  l.memberGrade = member("byGrade");
  l.memberJob = member("byJob");
  l.memberLevel = member("byLevel");
  l.memberOffer = member("dwOffer");
  l.memberNameFlag = member("byNameFlag");
  // Names the info block as a whole, while the fields after it are positions inside that block and
  // need the start of the block added.
  l.infoSize = p.Size("TPacketGCGuildInfo", -1);
  const Structure info{p, "TPacketGCGuildInfo."};
  l.infoMembers = info("member_count");
  l.infoMaxMembers = info("max_member_count");
  l.infoGuildId = info("guild_id");
  l.infoMaster = info("master_pid");
  l.infoExp = info("exp");
  l.infoLevel = info("level");
  l.infoName = info("name");
  l.infoGold = info("gold");
  l.infoLand = info("hasLand");
  l.gradeSize = p.Size("TPacketGCGuildSubGrade", -1);
  const Structure grade{p, "TPacketGCGuildSubGrade."};
  l.gradeName = grade("grade_name");
  l.gradeAuth = grade("auth_flag");
  // The bare limit, without the extra byte that the entity section's nameLength includes, so the
  // two must not be exchanged.
  l.nameMax = p.Const("CHARACTER_NAME_MAX_LEN", 24);
  l.guildNameMax = p.Const("GUILD_NAME_MAX_LEN", 12);
  l.gradeNameMax = p.Const("GUILD_GRADE_NAME_MAX_LEN", 8);

  // The party packets are resolved into the guild section as well. Each packet has its own prefix,
  // so the pid is looked up anew for every one and may lie at a different position in each.
  l.inviteLeader = Structure{p, "TPacketGCPartyInvite."}("leader_pid");
  const Structure add{p, "TPacketGCPartyAdd."};
  l.addPid = add("pid");
  l.addName = add("name");
  l.addSize = p.Size("TPacketGCPartyAdd", -1);
  const Structure update{p, "TPacketGCPartyUpdate."};
  l.updatePid = update("pid");
  l.updateState = update("state");
  l.updateHp = update("percent_hp");
  l.updateAffects = update("affects");
  l.removePid = Structure{p, "TPacketGCPartyRemove."}("pid");
  const Structure link{p, "TPacketGCPartyLink."};
  l.linkPid = link("pid");
  l.linkVid = link("vid");
  const Structure unlink{p, "TPacketGCPartyUnlink."};
  l.unlinkPid = unlink("pid");
  l.unlinkVid = unlink("vid");
}

}  // namespace

// The prefix must end with its dot. Fields the structure lacks come back absent rather than as an
// error, so a wrong prefix shows up only as an item without fields.
ItemFields ResolveItemFields(const Profile& p, const std::string& prefix) {
  const Structure item{p, prefix};
  ItemFields f;
  f.cell = item("Cell");
  f.vnum = item("vnum");
  f.count = item("count");
  // Asked for separately because the general width fallback is 4. An unknown count width has to be
  // 1 here, so that ItemCountOf reads a single byte and not three bytes of the next fields with
  // it.
  f.countWidth = p.Size(prefix + "count", 1);
  f.flags = item("flags");
  f.highlight = item("highlight");
  f.sockets = item("alSockets");
  // Recorded before alValues may take the place of the sockets, since afterwards the field no
  // longer shows which name matched. PlaceItem needs the difference to locate the highlight byte.
  f.alSockets = f.sockets.present();
  if (!f.alSockets) f.sockets = item("alValues");
  f.attrs = item("aAttr");
  f.random = item("randomAttr");
  f.bind = item("bind");
  f.name = item("name");
  return f;
}

// Returns the layout by value. It holds positions and numbers taken from the profile at this
// moment, so a profile changed later needs a new call.
WorldLayout ResolveWorldLayout(const Profile& profile) {
  WorldLayout layout;
  ResolveEntity(profile, layout.entity);
  ResolvePoints(profile, layout.point);
  ResolveQuests(profile, layout.quest);
  ResolveMove(profile, layout.move);
  ResolveItems(profile, layout.item);
  ResolveShops(profile, layout.shop);
  ResolveStorage(profile, layout.storage);
  ResolveSocial(profile, layout.social);
  ResolveGuild(profile, layout.guild);
  return layout;
}

}  // namespace r6net
