/*
 * Routes server packets to the branches that update the world, and hands the gathered events on.
 * The first Handle matches the profile's packet names against the branch table and fills a
 * 256-slot array, so each later packet needs one lookup by header. TakeEvents moves the event
 * queues out, while Reset empties the state tied to one map. Entities live in a map whose nodes
 * keep their address, which lets the movement lists hold raw pointers; Forget and Reset remove
 * those pointers when entities go.
 */
#include "net/world.h"

#include <algorithm>
#include <cstring>

#include "net/world_layout.h"

namespace r6net {

// Names are compared exactly; the misspelt effect name is a second spelling some builds use.
const World::BranchName World::kBranches[] = {
    {"HEADER_GC_CHARACTER_ADD", &World::OnCharacterAdd},
    {"HEADER_GC_CHARACTER_UPDATE", &World::OnCharacterUpdate},
    {"HEADER_GC_CHAR_ADDITIONAL_INFO", &World::OnAdditionalInfo},
    {"HEADER_GC_CHARACTER_DEL", &World::OnCharacterDel},
    {"HEADER_GC_DEAD", &World::OnDead},
    {"HEADER_GC_PHASE", &World::OnPhase},
    {"HEADER_GC_DAMAGE_INFO", &World::OnDamageInfo},
    {"HEADER_GC_TARGET", &World::OnTarget},
    {"HEADER_GC_TARGET_INFO", &World::OnTargetInfo},
    {"HEADER_GC_OWNERSHIP", &World::OnOwnership},
    {"HEADER_GC_PVP", &World::OnPvp},
    {"HEADER_GC_SPECIAL_EFFECT", &World::OnSpecialEffect},
    {"HEADER_GC_SEPCIAL_EFFECT", &World::OnSpecialEffect},
    {"HEADER_GC_CREATE_FLY", &World::OnCreateFly},
    {"HEADER_GC_FLY_TARGETING", &World::OnFlyTargeting},
    {"HEADER_GC_ADD_FLY_TARGETING", &World::OnAddFlyTargeting},
    {"HEADER_GC_DIG_MOTION", &World::OnDigMotion},
    {"HEADER_GC_FISHING", &World::OnFishing},
    {"HEADER_GC_NPC_POSITION", &World::OnNpcPosition},
    {"HEADER_GC_TARGET_CREATE_NEW", &World::OnTargetCreate},
    {"HEADER_GC_TARGET_UPDATE", &World::OnTargetUpdate},
    {"HEADER_GC_TARGET_DELETE", &World::OnTargetDelete},

    {"HEADER_GC_CHARACTER_MOVE", &World::OnMove},
    {"HEADER_GC_SYNC_POSITION", &World::OnSyncPosition},
    {"HEADER_GC_WALK_MODE", &World::OnWalkMode},

    {"HEADER_GC_MAIN_CHARACTER", &World::OnMainCharacter},
    {"HEADER_GC_BRAVIK_ATTR_UPDATE", &World::OnBravikAttrs},
    {"HEADER_GC_PLAYER_POINTS", &World::OnPoints},
    {"HEADER_GC_PLAYER_POINT_CHANGE", &World::OnPointChange},
    {"HEADER_GC_SKILL_LEVEL_NEW", &World::OnSkillLevels},
    {"HEADER_GC_SKILL_COOLTIME_END", &World::OnCooldownEnd},
    {"HEADER_GC_CHANGE_SKILL_GROUP", &World::OnSkillGroup},
    {"HEADER_GC_CHANNEL", &World::OnChannel},
    {"HEADER_GC_AFFECT_ADD", &World::OnAffectAdd},
    {"HEADER_GC_AFFECT_REMOVE", &World::OnAffectRemove},

    {"HEADER_GC_SCRIPT", &World::OnScript},
    {"HEADER_GC_QUEST_INFO", &World::OnQuestInfo},
    {"HEADER_GC_QUEST_CONFIRM", &World::OnQuestConfirm},
    {"HEADER_GC_MINI_GAME_CATCH_KING", &World::OnCatchKing},
    {"HEADER_GC_LAND_LIST", &World::OnLandList},
    {"HEADER_GC_BATTLEPASS", &World::OnBattlePass},
    {"HEADER_GC_DUNGEON_INFO_SYSTEM", &World::OnDungeonInfo},
    {"HEADER_GC_EVENT_MANAGER", &World::OnEventManager},
    {"HEADER_GC_TIME", &World::OnTime},

    {"HEADER_GC_ITEM_SET", &World::OnItemSet},
    {"HEADER_GC_ITEM_SET2", &World::OnItemSet2},
    {"HEADER_GC_ITEM_UPDATE", &World::OnItemUpdate},
    {"HEADER_GC_ITEM_GROUND_ADD", &World::OnGroundAdd},
    {"HEADER_GC_ITEM_GROUND_DEL", &World::OnGroundDel},
    {"HEADER_GC_ITEM_OWNERSHIP", &World::OnItemOwnership},
    {"HEADER_GC_QUICKSLOT_ADD", &World::OnQuickSlotAdd},
    {"HEADER_GC_QUICKSLOT_DEL", &World::OnQuickSlotDel},
    {"HEADER_GC_QUICKSLOT_SWAP", &World::OnQuickSlotSwap},
    {"HEADER_GC_REFINE_INFORMATION", &World::OnRefineInformation},
    {"HEADER_GC_REFINE_INFORMATION_NEW", &World::OnRefineInformationNew},
    {"HEADER_GC_DRAGON_SOUL_REFINE", &World::OnSoulRefine},
    {"HEADER_GC_SASH", &World::OnSash},
    {"HEADER_GC_OPEN_67_ATTR", &World::OnOpen67Attr},
    {"HEADER_GC_CUBE_RENEWAL", &World::OnCube},
    {"HEADER_GC_SWITCHBOT", &World::OnSwitchbot},

    {"HEADER_GC_ITEMSHOP", &World::OnItemShop},

    {"HEADER_GC_SHOP", &World::OnShop},
    {"HEADER_GC_OFFLINE_SHOP", &World::OnOfflineShop},
    {"HEADER_GC_OFFLINE_SHOP_SIGN", &World::OnOfflineShopSign},
    {"HEADER_GC_SHOP_SIGN", &World::OnShopSign},
    {"HEADER_GC_SHOPSEARCH_SET", &World::OnShopSearch},

    {"HEADER_GC_EXCHANGE", &World::OnExchange},
    {"HEADER_GC_SAFEBOX_SET", &World::OnSafeboxSet},
    {"HEADER_GC_SAFEBOX_DEL", &World::OnSafeboxDel},
    {"HEADER_GC_SAFEBOX_SIZE", &World::OnSafeboxSize},
    {"HEADER_GC_SAFEBOX_MONEY_CHANGE", &World::OnSafeboxMoney},
    {"HEADER_GC_SAFEBOX_WRONG_PASSWORD", &World::OnSafeboxWrongPassword},
    {"HEADER_GC_MALL_OPEN", &World::OnMallOpen},
    {"HEADER_GC_MALL_SET", &World::OnMallSet},
    {"HEADER_GC_MALL_DEL", &World::OnMallDel},

    {"HEADER_GC_CHAT", &World::OnChat},
    {"HEADER_GC_WHISPER", &World::OnWhisper},
    {"HEADER_GC_MESSENGER", &World::OnMessenger},
    {"HEADER_GC_LOVER_INFO", &World::OnLoverInfo},
    {"HEADER_GC_LOVE_POINT_UPDATE", &World::OnLovePoint},

    {"HEADER_GC_GUILD", &World::OnGuild},
    {"HEADER_GC_PARTY_ADD", &World::OnPartyAdd},
    {"HEADER_GC_PARTY_INVITE", &World::OnPartyInvite},
    {"HEADER_GC_PARTY_LINK", &World::OnPartyLink},
    {"HEADER_GC_PARTY_PARAMETER", &World::OnPartyParameter},
    {"HEADER_GC_PARTY_REMOVE", &World::OnPartyRemove},
    {"HEADER_GC_PARTY_UNLINK", &World::OnPartyUnlink},
    {"HEADER_GC_PARTY_UPDATE", &World::OnPartyUpdate},
};
// Counted here because the header declares the table without a size; a new row changes the count
// by itself.
const size_t World::kBranchCount = sizeof(kBranches) / sizeof(kBranches[0]);

namespace {

// Swaps a queue over and empties the side that gets the other's old storage.
template <class Queue>
void Take(Queue& from, Queue& to) {
  // After the swap `from` holds the receiver's previous batch; clearing it keeps those old events
  // from being handed over a second time.
  to.swap(from);
  from.clear();
}

// Single values have no storage to swap, so they are copied and the source returns to its idle
// value. The third argument selects this overload.
template <class Value>
void Take(Value& from, Value& to, Value empty) {
  to = from;
  from = empty;
}

}  // namespace

// Every member of WorldEvents needs its own line here: one left out would stay in `from` and never
// reach the receiver. Whatever `to` still holds is discarded, not merged, so the receiver must be
// done with its last batch before the next call.
void TakeEvents(WorldEvents& from, WorldEvents& to) {
  Take(from.damages, to.damages);
  Take(from.shoves, to.shoves);
  Take(from.orders, to.orders);
  Take(from.specialEffects, to.specialEffects);
  Take(from.flies, to.flies);
  Take(from.catchKingEvents, to.catchKingEvents);
  Take(from.fishingEvents, to.fishingEvents);
  Take(from.digEvents, to.digEvents);
  Take(from.chatLines, to.chatLines);
  Take(from.commandLines, to.commandLines);
  Take(from.scriptMessages, to.scriptMessages);
  Take(from.pointEvents, to.pointEvents);
  Take(from.partyInvites, to.partyInvites);
  Take(from.guildInvites, to.guildInvites);
  Take(from.warDeclarations, to.warDeclarations);
  Take(from.questConfirms, to.questConfirms);
  Take(from.whispers, to.whispers);
  Take(from.cooldownEnds, to.cooldownEnds);
  Take(from.soulRefineEvents, to.soulRefineEvents);
  Take(from.sashEvents, to.sashEvents);
  Take(from.cubeEvents, to.cubeEvents);
  // These two carry a latest value instead of a queue. With antiExp at 1, `to` gets 1 and `from`
  // goes back to -1, so a second take with no packet in between hands over -1.
  Take(from.antiExp, to.antiExp, -1);
  Take(from.attr67Open, to.attr67Open, false);
}

// Only a reference is stored, so the profile has to outlive the World.
World::World(const Profile& p) : profile(p) {}
// Defined here, where WorldLayout is complete: the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
World::~World() = default;

// Resolves the layout on first use and keeps it for the World's life, so the returned reference
// stays valid. A const method can fill layout_ because it is mutable; that write relies on the
// lock callers hold.
const WorldLayout& World::Layout() const {
  if (!layout_) layout_ = std::make_unique<WorldLayout>(ResolveWorldLayout(profile));
  return *layout_;
}

// For each header the profile names, stores the branch of the first table row with the same name.
// Other headers keep their initial null, which Handle answers with false. Two headers sharing a
// name both get its branch.
void World::ResolveDispatch() {
  // The counter is an int because an 8-bit one would wrap from 255 to 0 and never end the loop.
  for (int header = 0; header < 256; ++header) {
    const ServerPacket* entry = profile.FindServerPacket(uint8_t(header));
    if (!entry) continue;
    for (size_t i = 0; i < kBranchCount; ++i) {
      if (entry->name == kBranches[i].name) {
        dispatch_[size_t(header)] = kBranches[i].branch;
        break;
      }
    }
    // The storage families accept their other packets and change nothing.
    const std::string& name = entry->name;
    // Looks only at slots the table search left empty, so HEADER_GC_SAFEBOX_SET keeps OnSafeboxSet
    // while an unlisted name beginning with HEADER_GC_SAFEBOX_ gets OnStorageOther. Searching
    // backwards from position 0 can match only at the start, which makes rfind a prefix test.
    if (!dispatch_[size_t(header)] && (name.rfind("HEADER_GC_SAFEBOX_", 0) == 0 || name.rfind("HEADER_GC_MALL_", 0) == 0))
      dispatch_[size_t(header)] = &World::OnStorageOther;
  }
  // Set even when no name matched, so the search does not run again for each packet.
  dispatchResolved_ = true;
}

bool World::Handle(const Packet& packet, int64_t nowMs) {
  if (!dispatchResolved_) ResolveDispatch();
  const Branch branch = dispatch_[packet.header];
  if (!branch) return false;
  return (this->*branch)(packet, nowMs);
}

// The pointer leads into the map: adding or erasing other entities leaves it valid, but it dangles
// once this entity is erased or Reset runs.
const Entity* World::Find(uint32_t vid) const {
  auto it = entities.find(vid);
  return it == entities.end() ? nullptr : &it->second;
}

// Like Find, this never creates an entity for an unknown vid, as indexing the map would; callers
// have to handle null.
Entity* World::FindMutable(uint32_t vid) {
  auto it = entities.find(vid);
  return it == entities.end() ? nullptr : &it->second;
}

// Compares addresses only, so an entity in neither list changes nothing. If the map entry were
// erased first and its pointer left behind, the next movement pass would follow it into freed
// memory.
void World::Forget(const Entity* entity) {
  auto drop = [entity](std::vector<Entity*>& list) {
    list.erase(std::remove(list.begin(), list.end(), entity), list.end());
  };
  drop(movers_);
  drop(touched_);
}

// The dispatch table and the layout stay, since they depend on the profile and not on the map;
// mainVid, points and quests are also kept.
void World::Reset() {
  // Both movement lists point into this map, so all three are emptied together.
  entities.clear();
  movers_.clear();
  touched_.clear();
  groundItems.clear();
  damages.clear();
  shoves.clear();
  orders.clear();
  specialEffects.clear();
  targetDrops.clear();
  flyAims.clear();
  inventory.clear();
  shopSigns.clear();
  shopSignStyles.clear();
  party.clear();
  partyParameter = 0;
}

}  // namespace r6net
