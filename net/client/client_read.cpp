// The once-per-frame hand-over of the client's state to the interface.
#include "net/client/network_client.h"

#include "base/monotonic_clock.h"

namespace r6m {
namespace {

// Hands an event queue over: the snapshot gets the events, the world keeps the snapshot's
// old storage, emptied, so neither side allocates from frame to frame.
template <class Queue>
void Take(Queue& from, Queue& to) {
  to.swap(from);
  from.clear();
}

// Copies `from` into `to` element by element, so the elements' own strings and
// containers keep their storage.
template <class Map, class Item>
void Rebuild(const Map& from, std::vector<Item>& to) {
  to.resize(from.size());
  size_t i = 0;
  for (const auto& [key, item] : from) to[i++] = item;
}

struct Points {
  const r6net::Profile& profile;
  const std::vector<uint32_t>& values;

  // The point whose index the profile names; 0 when it names none inside the list.
  uint32_t At(int32_t index) const {
    return index >= 0 && size_t(index) < values.size() ? values[size_t(index)] : 0;
  }
  uint32_t Named(const char* name, int32_t fallback = -1) const { return At(profile.Const(name, fallback)); }
};

int64_t Wide(const std::vector<int64_t>& values, int32_t index) {
  return index >= 0 && size_t(index) < values.size() ? values[size_t(index)] : 0;
}

void Derive(const r6net::Profile& profile, const r6net::World& world, ClientSnapshot& s) {
  const Points p{profile, world.points};
  s.hasPoints = !world.points.empty();
  s.level = int32_t(p.Named("POINT_LEVEL"));
  s.hp = int32_t(p.Named("POINT_HP"));
  s.maxHp = int32_t(p.Named("POINT_MAX_HP"));
  s.sp = int32_t(p.Named("POINT_SP"));
  s.maxSp = int32_t(p.Named("POINT_MAX_SP"));
  s.hpRecovery = int32_t(p.Named("POINT_HP_RECOVERY", 35));
  s.spRecovery = int32_t(p.Named("POINT_SP_RECOVERY", 36));
  s.stamina = int32_t(p.Named("POINT_STAMINA"));
  s.maxStamina = int32_t(p.Named("POINT_MAX_STAMINA"));
  s.moveSpeed = int32_t(p.Named("POINT_MOV_SPEED"));
  if (s.moveSpeed < 1) s.moveSpeed = 100;
  s.castSpeed = int32_t(p.Named("POINT_CASTING_SPEED"));
  if (s.castSpeed < 1) s.castSpeed = 100;
  s.exp = p.Named("POINT_EXP");
  s.nextExp = p.Named("POINT_NEXT_EXP");
  if (profile.Size("TPacketGCPoints.points[0]", 4) == 8)
    s.gold = uint64_t(Wide(world.points64, profile.Const("POINT_GOLD", -1)));
  else
    s.gold = p.Named("POINT_GOLD");
  const int32_t gemAt = profile.Const("POINT_GEM", -1);
  s.gem = gemAt < 0 ? -1 : Wide(world.points64, gemAt);
}

}  // namespace

void NetworkClient::Read(Snapshot& s) {
  std::lock_guard<std::mutex> lock(mutex);
  s.status = status;
  s.inGame = inGame;
  s.atSelect = atSelect;
  s.slots = slots;
  s.empire = empire;
  s.createCount = createCount;
  s.createResult = createResult;
  s.deleteCount = deleteCount;
  s.deleteResult = deleteResult;
  s.deleteValue = deleteValue;
  s.marksGeneration = marksGeneration;
  s.music = music;
  s.musicVolume = musicVolume;
  if (!world) {
    // Before the first thread start: the rest keeps what it held.
    s.entities.clear();
    s.targetDrops.clear();
    s.itemShopLoaded = false;
    s.itemShopCoins = 0;
    s.itemShopValue = -1;
    s.itemShopItems.clear();
    s.itemShopLog.clear();
    s.itemShopRevision = 0;
    s.itemShopLogRevision = 0;
    s.mainVid = 0;
    return;
  }

  r6net::World& w = *world;
  w.Update(r6m::MonotonicMs());

  s.mainVid = w.mainVid;
  s.targetDrops = w.targetDrops;
  s.itemShopLoaded = w.itemShopLoaded;
  s.itemShopCoins = w.itemShopCoins;
  s.itemShopValue = w.itemShopValue;
  s.itemShopItems = w.itemShopItems;
  s.itemShopLog = w.itemShopLog;
  s.itemShopRevision = w.itemShopRevision;
  s.itemShopLogRevision = w.itemShopLogRevision;
  s.guildNames = w.guildNames;
  s.warStatus = w.warStatus;
  s.observerMode = w.observerMode;
  Take(w.damages, s.damages);
  Take(w.soulRefineEvents, s.soulRefineEvents);
  Take(w.sashEvents, s.sashEvents);
  Take(w.cubeEvents, s.cubeEvents);
  s.attr67Open = w.attr67Open;
  w.attr67Open = false;
  s.landAreas = w.landAreas;
  Take(w.shoves, s.shoves);
  Take(w.orders, s.orders);
  Take(w.specialEffects, s.specialEffects);
  Take(w.flies, s.flies);
  Take(w.catchKingEvents, s.catchKingEvents);
  s.ping = ping.load(std::memory_order_acquire);
  s.antiExp = w.antiExp;
  w.antiExp = -1;
  Take(w.fishingEvents, s.fishingEvents);
  Take(w.digEvents, s.digEvents);
  s.skillGroup = w.skillGroup;
  s.inventory = w.inventory;
  s.dragonSoulInventory = w.dragonSoulInventory;
  s.switchbotItems = w.switchbotItems;
  s.changeEquipItems = w.changeEquipItems;
  s.specialStorages = w.specialStorages;
  s.switchbot = w.switchbot;
  s.switchbotAttributes = w.switchbotAttributes;
  s.points = w.points;
  s.bravikAttrs = w.bravikAttrs;
  Take(w.scriptMessages, s.scriptMessages);
  s.quests = w.quests;
  s.atlasMarks = w.atlasMarks;
  s.friendsOnline = w.friendsOnline;
  s.friendDetails = w.friendDetails;
  s.loverKnown = w.loverKnown;
  s.loverName = w.loverName;
  s.lovePoints = w.lovePoints;
  s.guildMembers = w.guildMembers;
  s.guild = w.guild;
  s.exchange = w.exchange;
  s.party = w.party;
  s.partyParameter = w.partyParameter;
  s.pvp = w.pvp;
  Take(w.partyInvites, s.partyInvites);
  Take(w.guildInvites, s.guildInvites);
  Take(w.warDeclarations, s.warDeclarations);
  Take(w.questConfirms, s.questConfirms);
  s.warPairs = w.warPairs;
  s.atWar = w.atWar;
  s.safebox = w.safebox;
  s.mall = w.mall;
  s.refineOffer = w.refineOffer;
  s.quickSlots = w.quickSlots;
  s.shopSigns = w.shopSigns;
  s.shopSignStyles = w.shopSignStyles;
  s.calendar = w.calendar;
  s.shopSearch = w.shopSearch;
  s.shopSearchRevision = w.shopSearchRevision;
  s.dungeons = w.dungeons;
  s.dungeonShows = w.dungeonShows;
  s.battlePassMissions = w.battlePassMissions;
  s.battlePassValue = w.battlePassValue;
  s.battlePassShows = w.battlePassShows;
  s.targets = w.targets;
  s.flyAims = w.flyAims;
  s.timedAffects = w.timedAffects;
  Take(w.pointEvents, s.pointEvents);
  Take(w.whispers, s.whispers);
  // The shop is copied; its notices reach one snapshot only.
  s.shop = w.TakeShop();
  Take(w.chatLines, s.chatLines);
  Take(w.commandLines, s.commandLines);
  s.skillLevels = w.skillLevels;
  Take(w.cooldownEnds, s.cooldownEnds);

  Rebuild(w.groundItems, s.groundItems);
  Derive(profile, w, s);
  Rebuild(w.entities, s.entities);
}

}  // namespace r6m
