#pragma once
// The client-side picture of the game world, built only from server packets.
// It owns no thread, does no input or output and never sends; every call is made
// with the network client's lock held. Fields are read by profile name, so one
// client serves server builds whose layouts differ; the profile must not change
// while a World uses it (its names are resolved once, at the first packet).
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "net/packet.h"
#include "net/profile.h"
#include "net/world_records.h"
#include "net/world_trade_records.h"

namespace r6net {

struct WorldLayout;
struct ItemFields;

// Appends to a capped event queue, dropping the oldest entries beyond the cap.
template <class T>
void PushCapped(std::deque<T>& queue, T value, size_t cap) {
  queue.push_back(std::move(value));
  while (queue.size() > cap) queue.pop_front();
}

// The world's records and the caps of its event queues; everyone names them
// World::<Record>.
struct WorldRecords {
  // Records only one group of branches fills.
  struct FlyAim {
    uint32_t targetVid = 0;
    int32_t x = 0, y = 0;
  };
  struct Pvp {
    int32_t state = 0;  // 1 to 4
  };
  struct QuestTarget {
    std::string name;
    uint32_t vid = 0;  // 0 for a place
    bool placed = false;
    float x = 0, y = 0;
  };
  struct PointEvent {
    uint32_t vid = 0;
    uint8_t type = 0;
    int32_t amount = 0;
    int32_t value = 0;
  };
  struct TimedAffect {
    uint32_t type = 0;
    uint8_t applyOn = 0;
    uint32_t value = 0;  // as sent
    int64_t untilMs = 0;  // 0 = no end
  };
  struct QuestConfirm {
    std::string text;
    int32_t value1 = 0, value2 = 0;
  };
  // Named by position in the 24-byte record, kept in this order.
  struct LandArea {
    int32_t w0 = 0, w5 = 0, w1 = 0, w2 = 0, w3 = 0, w4 = 0;
  };
  struct CalendarEvent {
    int32_t day = 0;
    uint16_t eventId = 0;
    uint8_t eventIndex = 0;
    int64_t startMs = 0;
    int64_t endMs = 0;  // 0 = open
    int64_t startTime = 0;  // server seconds; negatives stored as 0
    int64_t endTime = 0;
    uint8_t empireFlag = 0;
    uint8_t channelFlag = 0;
    std::array<int32_t, 4> values{};
    bool active = false;
    std::string startText;
    std::string endText;
    bool operator==(const CalendarEvent&) const = default;
  };
  struct DungeonInfo {
    int32_t id = 0;
    std::array<int32_t, 7> values{};
    std::array<std::string, 5> texts;
    std::array<uint32_t, 8> numbers{};
  };
  struct BattlePassMission {
    int32_t m0 = 0, m1 = 0, m2 = 0, m3 = 0;
    bool m4 = false;
    int32_t m5 = 0, m6 = 0, m7 = 0, m8 = 0, m9 = 0, m10 = 0, m11 = 0, m12 = 0;
  };

  // Records of the item, shop, trade, chat, guild and party branches.
  struct QuickSlot {
    int32_t type = 0;
    int32_t position = 0;
  };
  struct RefineOffer {
    struct Material {
      uint32_t vnum = 0;
      int32_t count = 0;
    };
    int32_t sequence = 0;
    int32_t cell = 0;
    int32_t type = 0;
    uint32_t resultVnum = 0;
    uint32_t cost = 0;
    uint32_t probability = 0;
    std::vector<Material> materials;  // at most 5
  };
  struct SoulRefineEvent {
    uint32_t result = 0;
    int32_t position = 0;
  };
  struct SashEvent {
    uint32_t subheader = 0;
    bool flag = false;
    int32_t value3 = 0;
    uint32_t byte7 = 0;
    uint32_t word9 = 0;
    int32_t value11 = 0, value15 = 0, value19 = 0;
  };
  struct CubeRecipeEvent {
    uint32_t subheader = 0;
    int32_t value2 = 0;
    uint32_t resultVnum = 0;
    uint32_t resultCount = 0;
    bool flag = false;
    std::array<uint32_t, 5> materialVnum{};
    std::array<int32_t, 5> materialCount{};
    int32_t cost = 0;
    int32_t probability = 0;
    int32_t value167 = 0;
    std::string category;
  };
  struct SwitchbotState {
    struct Wanted {
      int32_t type = 0;
      int32_t value = 0;
    };
    bool received = false;
    std::array<bool, 6> active{};
    std::array<bool, 6> finished{};
    std::array<std::array<Wanted, 10>, 6> wanted{};
  };
  struct ShopSearchItem {
    uint32_t id = 0;
    uint32_t ownerId = 0;
    InventoryItem item;
    int64_t price = 0;
    uint32_t displayPos = 0;
    std::string buyerName;
  };
  struct ExchangeState {
    struct Side {
      std::array<InventoryItem, 12> items{};
      int64_t gold = 0;
      bool accepted = false;
    };
    bool open = false;
    uint32_t targetVid = 0;
    Side mine;
    Side theirs;
  };
  struct StorageState {
    int32_t size = 0;
    std::map<int32_t, InventoryItem> items;
    uint32_t money = 0;
    int32_t wrongPasswords = 0;
    int32_t generation = 0;
  };
  struct Whisper {
    int32_t type = 0;
    std::string from;
    std::string text;
  };
  struct FriendDetail {
    bool online = false;
    uint32_t info1 = 0, info2 = 0;
    uint32_t channel = 0;
    uint32_t state = 0;
    int32_t mapIndex = 0;
    std::string message;
  };
  struct GuildMember {
    std::string name;
    int32_t grade = 0;
    int32_t job = 0;
    int32_t level = 0;
    uint32_t offer = 0;
    bool online = false;
    bool general = false;
  };
  struct GuildState {
    struct Grade {
      std::string name;
      uint8_t auth = 0;
    };
    struct Comment {
      uint32_t id = 0;
      std::string name;
      std::string text;
    };
    bool loaded = false;
    int32_t memberCount = 0;
    int32_t maxMemberCount = 0;
    int32_t level = 0;
    uint32_t guildId = 0;
    uint32_t masterPid = 0;
    uint32_t exp = 0;
    uint32_t gold = 0;
    bool hasLand = false;
    std::string name;
    std::map<int32_t, Grade> grades;
    std::vector<Comment> comments;
    int32_t skillPoints = 0;
    int32_t sp = 0;
    int32_t maxSp = 0;
    std::array<uint8_t, 12> skillLevels{};
  };
  struct GuildInvite {
    uint32_t guildId = 0;
    std::string guildName;
  };
  struct WarDeclaration {
    uint32_t guildId = 0;
    int32_t warType = 0;
  };
  struct WarStatus {
    int32_t firstGuild = 0, secondGuild = 0, firstValue = 0, secondValue = 0, lastValue = 0,
            firstScore = 0, secondScore = 0;
  };
  struct PartyMember {
    uint32_t pid = 0;
    uint32_t vid = 0;  // 0 while not linked to an entity in view
    std::string name;
    int32_t state = 0;
    int32_t hpPercent = 0;
    std::array<int32_t, 7> affects{};
  };
  struct PendingUpdate {
    int64_t timeMs = 0;
    Packet packet;
  };

  // Caps of the event queues: the oldest entries go first.
  static constexpr size_t kDamageCap = 64;
  static constexpr size_t kShoveCap = 64;
  static constexpr size_t kOrderCap = 1024;
  static constexpr size_t kEffectCap = 64;
  static constexpr size_t kFlyCap = 64;
  static constexpr size_t kCatchKingCap = 64;
  static constexpr size_t kFishingCap = 32;
  static constexpr size_t kDigCap = 32;
  static constexpr size_t kPointEventCap = 64;
  static constexpr size_t kScriptMessageCap = 16;  // later messages wait until the queue is taken
  static constexpr size_t kPendingUpdateCap = 64;
  static constexpr int64_t kPendingUpdateMaxAgeMs = 9999;
  static constexpr size_t kSoulRefineCap = 16;
  static constexpr size_t kSashCap = 16;
  static constexpr size_t kCubeCap = 2000;
  static constexpr size_t kChatLineCap = 32;
  static constexpr size_t kCommandLineCap = 256;  // later lines are lost until the list is taken
  static constexpr size_t kWhisperCap = 64;
  static constexpr size_t kRefineMaterialCap = 5;
};

// The lasting state the interface sees: the frame snapshot copies it whole,
// so a new piece of server state is one field here.
struct WorldLasting : WorldRecords {
  std::vector<TargetDrop> targetDrops;
  bool itemShopLoaded = false;
  int64_t itemShopCoins = 0;
  int32_t itemShopValue = -1;
  std::map<int32_t, std::map<int32_t, std::vector<ItemShopItem>>> itemShopItems;
  std::vector<ItemShopLog> itemShopLog;
  int32_t itemShopRevision = 0;
  int32_t itemShopLogRevision = 0;
  std::map<uint32_t, std::string> guildNames;
  std::vector<uint32_t> points;
  std::array<uint8_t, 4> bravikAttrs{};
  int32_t skillGroup = 0;
  std::map<uint16_t, QuestState> quests;
  std::vector<AtlasMark> atlasMarks;
  std::map<std::string, bool> friendsOnline;
  std::map<std::string, FriendDetail> friendDetails;
  bool loverKnown = false;
  std::string loverName;
  int32_t lovePoints = 0;
  std::map<uint32_t, GuildMember> guildMembers;
  GuildState guild;
  ExchangeState exchange;
  std::vector<PartyMember> party;
  int32_t partyParameter = 0;
  std::map<uint32_t, Pvp> pvp;
  StorageState safebox;
  StorageState mall;
  RefineOffer refineOffer;
  std::array<QuickSlot, 36> quickSlots{};
  std::map<uint32_t, std::string> shopSigns;
  std::map<uint32_t, uint32_t> shopSignStyles;
  std::vector<CalendarEvent> calendar;
  std::vector<ShopSearchItem> shopSearch;
  std::vector<DungeonInfo> dungeons;
  std::vector<BattlePassMission> battlePassMissions;
  int32_t battlePassValue = 0;
  int32_t battlePassShows = 0;
  int32_t dungeonShows = 0;
  int32_t shopSearchRevision = 0;
  std::map<int32_t, QuestTarget> targets;
  std::map<uint32_t, FlyAim> flyAims;
  std::map<std::pair<uint32_t, int32_t>, TimedAffect> timedAffects;
  std::map<uint32_t, uint32_t> atWar;
  std::set<std::pair<uint32_t, uint32_t>> warPairs;
  WarStatus warStatus;
  bool observerMode = false;
  std::vector<SkillLevel> skillLevels;
  std::map<int32_t, InventoryItem> inventory;
  std::map<int32_t, InventoryItem> dragonSoulInventory;
  std::map<int32_t, InventoryItem> switchbotItems;
  std::map<int32_t, InventoryItem> changeEquipItems;
  std::map<int32_t, std::map<int32_t, InventoryItem>> specialStorages;
  SwitchbotState switchbot;
  std::map<int32_t, std::map<int32_t, int32_t>> switchbotAttributes;
  std::vector<LandArea> landAreas;
  uint32_t mainVid = 0;
};

// Events and one-frame values since the last snapshot: each reaches exactly one.
struct WorldEvents {
  std::deque<Damage> damages;
  std::deque<Shove> shoves;
  std::deque<Order> orders;
  std::deque<SpecialEffect> specialEffects;
  std::deque<ServerFly> flies;
  std::deque<CatchKingEvent> catchKingEvents;
  int32_t antiExp = -1;  // -1 = no channel packet since the last frame
  std::deque<FishingEvent> fishingEvents;
  std::deque<DigEvent> digEvents;
  std::deque<ChatLine> chatLines;
  std::vector<std::string> commandLines;
  std::vector<ScriptMessage> scriptMessages;
  std::deque<WorldRecords::PointEvent> pointEvents;
  std::vector<uint32_t> partyInvites;
  std::vector<WorldRecords::GuildInvite> guildInvites;
  std::vector<WorldRecords::WarDeclaration> warDeclarations;
  std::vector<WorldRecords::QuestConfirm> questConfirms;
  std::deque<WorldRecords::Whisper> whispers;
  std::vector<int32_t> cooldownEnds;
  std::deque<WorldRecords::SoulRefineEvent> soulRefineEvents;
  std::deque<WorldRecords::SashEvent> sashEvents;
  bool attr67Open = false;
  std::deque<WorldRecords::CubeRecipeEvent> cubeEvents;
};

// Hands every event over to `to` and leaves `from` empty with `to`'s old
// storage, so neither side allocates from frame to frame.
void TakeEvents(WorldEvents& from, WorldEvents& to);

struct World : WorldLasting, WorldEvents {
  const Profile& profile;
  // Entities leave only by the delete packet and Reset: the movement lists point into the map.
  std::map<uint32_t, Entity> entities;
  std::vector<int64_t> points64;
  std::array<float, 8> runSpeeds{};  // by race 0..7; 0 = unknown
  int32_t highlightCounter = 0;
  RefineOffer pendingRefineOffer;
  bool refinePending = false;
  std::vector<BattlePassMission> battlePassIncoming;
  std::map<uint32_t, uint32_t> ownWarScores;
  std::map<uint32_t, int64_t> heldUntil;
  std::vector<std::pair<uint32_t, Packet>> heldPackets;  // in arrival order
  bool replaying = false;
  std::map<std::pair<uint32_t, uint32_t>, int32_t> warScores;
  ShopState shop;
  std::map<uint32_t, GroundItem> groundItems;
  std::map<uint32_t, PendingUpdate> pendingUpdates;
  bool ownDead = false;

  // Keeps the profile; reads nothing from it.
  explicit World(const Profile& profile);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Applies one server packet. False when the profile does not know the header, the
  // name has no branch, or the branch rejects the packet outright.
  bool Handle(const Packet& packet, int64_t nowMs);
  // Replays held packets whose time has come, then advances every moving entity.
  // Allocates nothing when no packet is replayed.
  void Update(int64_t nowMs);
  // Clears what belongs to one map (entities, ground items, the short queues, inventory,
  // shop signs, party) and keeps the rest.
  void Reset();
  const Entity* Find(uint32_t vid) const;

  // The network client moves entities directly with these.
  void HoldOrders(uint32_t vid, int64_t untilMs);
  void Accumulate(uint32_t vid, float dx, float dy);
  void Reposition(uint32_t vid, float x, float y);

  // Shared readers of the entity packets.
  void ReadParts(Entity& entity, const std::vector<uint8_t>& bytes, int64_t offset) const;
  void ReadShining(Entity& entity, const std::vector<uint8_t>& bytes, int64_t offset) const;
  void ReadAffects(Entity& entity, const std::vector<uint8_t>& bytes, int64_t offset) const;

  // Shared readers of the item packets, by structure prefix ("TPacketGCItemSet."): sockets,
  // attributes, random attributes, bind and name; and the item count.
  void ReadItemDetails(const std::vector<uint8_t>& bytes, const std::string& prefix, InventoryItem& item) const;
  uint32_t ItemCount(const std::vector<uint8_t>& bytes, const std::string& prefix) const;

  // The open shop with the notices gathered since the last call; the World keeps no notices.
  ShopState TakeShop();

 private:
  using Branch = bool (World::*)(const Packet&, int64_t);
  struct BranchName {
    const char* name;
    Branch branch;
  };
  // Every packet name that has a branch. A new branch is one row here and one member below.
  static const BranchName kBranches[];
  static const size_t kBranchCount;

  const WorldLayout& Layout() const;
  Entity* FindMutable(uint32_t vid);
  void ResolveDispatch();
  void Forget(const Entity* entity);  // drops an entity from the movement lists before it is erased
  void Advance(Entity& entity, int64_t nowMs);
  void ReplayHeld(int64_t nowMs);

  // Entities, combat and targets.
  bool OnCharacterAdd(const Packet& packet, int64_t nowMs);
  bool OnCharacterUpdate(const Packet& packet, int64_t nowMs);
  bool OnAdditionalInfo(const Packet& packet, int64_t nowMs);
  bool OnCharacterDel(const Packet& packet, int64_t nowMs);
  bool OnDead(const Packet& packet, int64_t nowMs);
  bool OnPhase(const Packet& packet, int64_t nowMs);
  bool OnDamageInfo(const Packet& packet, int64_t nowMs);
  bool OnTarget(const Packet& packet, int64_t nowMs);
  bool OnTargetInfo(const Packet& packet, int64_t nowMs);
  bool OnOwnership(const Packet& packet, int64_t nowMs);
  bool OnPvp(const Packet& packet, int64_t nowMs);
  bool OnSpecialEffect(const Packet& packet, int64_t nowMs);
  bool OnCreateFly(const Packet& packet, int64_t nowMs);
  bool OnFlyTargeting(const Packet& packet, int64_t nowMs);
  bool OnAddFlyTargeting(const Packet& packet, int64_t nowMs);
  bool OnDigMotion(const Packet& packet, int64_t nowMs);
  bool OnFishing(const Packet& packet, int64_t nowMs);
  bool OnNpcPosition(const Packet& packet, int64_t nowMs);
  bool OnTargetCreate(const Packet& packet, int64_t nowMs);
  bool OnTargetUpdate(const Packet& packet, int64_t nowMs);
  bool OnTargetDelete(const Packet& packet, int64_t nowMs);
  void AimFly(const Packet& packet, bool keepExisting);

  // Main character, points, skills and affects.
  bool OnMainCharacter(const Packet& packet, int64_t nowMs);
  bool OnBravikAttrs(const Packet& packet, int64_t nowMs);
  bool OnPoints(const Packet& packet, int64_t nowMs);
  bool OnPointChange(const Packet& packet, int64_t nowMs);
  bool OnSkillLevels(const Packet& packet, int64_t nowMs);
  bool OnCooldownEnd(const Packet& packet, int64_t nowMs);
  bool OnSkillGroup(const Packet& packet, int64_t nowMs);
  bool OnChannel(const Packet& packet, int64_t nowMs);
  bool OnAffectAdd(const Packet& packet, int64_t nowMs);
  bool OnAffectRemove(const Packet& packet, int64_t nowMs);

  // Quests, events and dungeons.
  bool OnScript(const Packet& packet, int64_t nowMs);
  bool OnQuestInfo(const Packet& packet, int64_t nowMs);
  bool OnQuestConfirm(const Packet& packet, int64_t nowMs);
  bool OnCatchKing(const Packet& packet, int64_t nowMs);
  bool OnLandList(const Packet& packet, int64_t nowMs);
  bool OnBattlePass(const Packet& packet, int64_t nowMs);
  bool OnDungeonInfo(const Packet& packet, int64_t nowMs);
  bool OnEventManager(const Packet& packet, int64_t nowMs);
  bool OnTime(const Packet& packet, int64_t nowMs);

  // Movement.
  bool OnMove(const Packet& packet, int64_t nowMs);
  bool OnSyncPosition(const Packet& packet, int64_t nowMs);
  bool OnWalkMode(const Packet& packet, int64_t nowMs);

  // Items, quick slots, refining, ground items and the upgrade windows.
  bool OnItemSet(const Packet& packet, int64_t nowMs);
  bool OnItemSet2(const Packet& packet, int64_t nowMs);
  bool OnItemUpdate(const Packet& packet, int64_t nowMs);
  bool OnQuickSlotAdd(const Packet& packet, int64_t nowMs);
  bool OnQuickSlotDel(const Packet& packet, int64_t nowMs);
  bool OnQuickSlotSwap(const Packet& packet, int64_t nowMs);
  bool OnRefineInformation(const Packet& packet, int64_t nowMs);
  bool OnRefineInformationNew(const Packet& packet, int64_t nowMs);
  bool OnGroundAdd(const Packet& packet, int64_t nowMs);
  bool OnGroundDel(const Packet& packet, int64_t nowMs);
  bool OnItemOwnership(const Packet& packet, int64_t nowMs);
  bool OnSoulRefine(const Packet& packet, int64_t nowMs);
  bool OnOpen67Attr(const Packet& packet, int64_t nowMs);
  bool OnCube(const Packet& packet, int64_t nowMs);
  bool OnSash(const Packet& packet, int64_t nowMs);
  bool OnSwitchbot(const Packet& packet, int64_t nowMs);
  void ReadDetails(const std::vector<uint8_t>& bytes, const ItemFields& fields, InventoryItem& item) const;
  void PlaceItem(const Packet& packet, const ItemFields& fields, bool update);
  void RefineFrom(const Packet& packet, bool newer);
  void FillOffer(RefineOffer& offer, const std::vector<uint8_t>& bytes, bool newer) const;

  // The item mall.
  bool OnItemShop(const Packet& packet, int64_t nowMs);

  // Shops, offline shops, signs and the shop search.
  bool OnShop(const Packet& packet, int64_t nowMs);
  bool OnOfflineShop(const Packet& packet, int64_t nowMs);
  bool OnShopSign(const Packet& packet, int64_t nowMs);
  bool OnOfflineShopSign(const Packet& packet, int64_t nowMs);
  bool OnShopSearch(const Packet& packet, int64_t nowMs);

  // Trade, safebox and mall storage.
  bool OnExchange(const Packet& packet, int64_t nowMs);
  bool OnSafeboxSize(const Packet& packet, int64_t nowMs);
  bool OnMallOpen(const Packet& packet, int64_t nowMs);
  bool OnSafeboxSet(const Packet& packet, int64_t nowMs);
  bool OnMallSet(const Packet& packet, int64_t nowMs);
  bool OnSafeboxDel(const Packet& packet, int64_t nowMs);
  bool OnMallDel(const Packet& packet, int64_t nowMs);
  bool OnSafeboxMoney(const Packet& packet, int64_t nowMs);
  bool OnSafeboxWrongPassword(const Packet& packet, int64_t nowMs);
  bool OnStorageOther(const Packet& packet, int64_t nowMs);
  void StoreItem(StorageState& storage, const Packet& packet);

  // Chat, whispers, messenger and the partner.
  bool OnChat(const Packet& packet, int64_t nowMs);
  bool OnWhisper(const Packet& packet, int64_t nowMs);
  bool OnMessenger(const Packet& packet, int64_t nowMs);
  bool OnLoverInfo(const Packet& packet, int64_t nowMs);
  bool OnLovePoint(const Packet& packet, int64_t nowMs);
  bool CommandWord(const std::string& text);
  void SetWarStatus(uint32_t first, int32_t firstValue, uint32_t second, int32_t secondValue, int32_t lastValue);

  // Guild and party.
  bool OnGuild(const Packet& packet, int64_t nowMs);
  bool OnPartyInvite(const Packet& packet, int64_t nowMs);
  bool OnPartyAdd(const Packet& packet, int64_t nowMs);
  bool OnPartyUpdate(const Packet& packet, int64_t nowMs);
  bool OnPartyRemove(const Packet& packet, int64_t nowMs);
  bool OnPartyParameter(const Packet& packet, int64_t nowMs);
  bool OnPartyLink(const Packet& packet, int64_t nowMs);
  bool OnPartyUnlink(const Packet& packet, int64_t nowMs);
  void GuildMembers(const std::vector<uint8_t>& bytes);
  void GuildInfo(const std::vector<uint8_t>& bytes);
  void GuildWarPairs(const std::vector<uint8_t>& bytes, bool ended);
  PartyMember* FindPartyMember(uint32_t pid);
  bool IsOwnVid(uint32_t vid) const { return vid != 0 && vid == mainVid; }

  mutable std::unique_ptr<WorldLayout> layout_;
  std::array<Branch, 256> dispatch_{};
  bool dispatchResolved_ = false;
  // Entities that may be moving (only the move branch starts a move, and puts the entity
  // here), and those a move changed since the last movement pass; a pass at a time already
  // passed visits only the latter, since the others already stand where that time puts them.
  std::vector<Entity*> movers_;
  std::vector<Entity*> touched_;
  int64_t passMs_ = 0;
  bool passed_ = false;
};

}  // namespace r6net
