#pragma once
// The interface's once-per-frame copy of the network client and its world state.
// Event queues are handed over (each event reaches exactly one snapshot), lasting
// state is copied, a few point values are derived; the caller keeps one object and
// passes it every frame, so the copied containers keep their storage.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "net/character.h"
#include "net/world.h"

namespace r6m {

struct ClientSnapshot {
  using World = r6net::World;

  std::string status;
  bool inGame = false;
  bool atSelect = false;
  std::vector<r6net::CharacterSlot> slots;
  int32_t empire = 0;
  int32_t createCount = 0;
  int32_t createResult = -1;
  int32_t deleteCount = 0;
  int32_t deleteResult = -1;
  uint32_t deleteValue = 0;
  uint32_t mainVid = 0;
  std::vector<r6net::Entity> entities;  // ascending vid
  std::vector<r6net::TargetDrop> targetDrops;
  bool itemShopLoaded = false;
  int64_t itemShopCoins = 0;
  int32_t itemShopValue = -1;
  std::map<int32_t, std::map<int32_t, std::vector<r6net::ItemShopItem>>> itemShopItems;
  std::vector<r6net::ItemShopLog> itemShopLog;
  int32_t itemShopRevision = 0;
  int32_t itemShopLogRevision = 0;
  std::map<uint32_t, std::string> guildNames;
  World::WarStatus warStatus;
  bool observerMode = false;
  std::deque<r6net::Damage> damages;
  std::deque<World::SoulRefineEvent> soulRefineEvents;
  std::deque<World::SashEvent> sashEvents;
  std::deque<World::CubeRecipeEvent> cubeEvents;
  bool attr67Open = false;
  std::vector<World::LandArea> landAreas;
  std::deque<r6net::Shove> shoves;
  std::deque<r6net::Order> orders;
  std::deque<r6net::SpecialEffect> specialEffects;
  std::deque<r6net::ServerFly> flies;
  std::deque<r6net::CatchKingEvent> catchKingEvents;
  int32_t ping = -1;
  int32_t antiExp = -1;
  std::deque<r6net::FishingEvent> fishingEvents;
  std::deque<r6net::DigEvent> digEvents;
  int32_t skillGroup = 0;
  std::vector<r6net::GroundItem> groundItems;  // ascending vid
  std::map<int32_t, r6net::InventoryItem> inventory;
  std::map<int32_t, r6net::InventoryItem> dragonSoulInventory;
  std::map<int32_t, r6net::InventoryItem> switchbotItems;
  std::map<int32_t, r6net::InventoryItem> changeEquipItems;
  std::map<int32_t, std::map<int32_t, r6net::InventoryItem>> specialStorages;
  World::SwitchbotState switchbot;
  std::map<int32_t, std::map<int32_t, int32_t>> switchbotAttributes;
  std::vector<uint32_t> points;
  std::array<uint8_t, 4> bravikAttrs{};
  std::vector<r6net::ScriptMessage> scriptMessages;
  std::map<uint16_t, r6net::QuestState> quests;
  std::vector<r6net::AtlasMark> atlasMarks;
  std::map<std::string, bool> friendsOnline;
  std::map<std::string, World::FriendDetail> friendDetails;
  bool loverKnown = false;
  std::string loverName;
  int32_t lovePoints = 0;
  std::map<uint32_t, World::GuildMember> guildMembers;
  World::GuildState guild;
  World::ExchangeState exchange;
  std::vector<World::PartyMember> party;
  int32_t partyParameter = 0;
  std::map<uint32_t, World::Pvp> pvp;
  std::vector<uint32_t> partyInvites;
  std::vector<World::GuildInvite> guildInvites;
  std::vector<World::WarDeclaration> warDeclarations;
  std::vector<World::QuestConfirm> questConfirms;
  std::set<std::pair<uint32_t, uint32_t>> warPairs;
  std::map<uint32_t, uint32_t> atWar;
  World::StorageState safebox;
  World::StorageState mall;
  World::RefineOffer refineOffer;
  std::array<World::QuickSlot, 36> quickSlots{};
  std::map<uint32_t, std::string> shopSigns;
  std::map<uint32_t, uint32_t> shopSignStyles;
  std::vector<World::CalendarEvent> calendar;
  std::vector<World::ShopSearchItem> shopSearch;
  int32_t shopSearchRevision = 0;
  std::vector<World::DungeonInfo> dungeons;
  int32_t dungeonShows = 0;
  std::vector<World::BattlePassMission> battlePassMissions;
  int32_t battlePassValue = 0;
  int32_t battlePassShows = 0;
  std::map<int32_t, World::QuestTarget> targets;
  std::map<uint32_t, World::FlyAim> flyAims;
  std::map<std::pair<uint32_t, int32_t>, World::TimedAffect> timedAffects;
  std::deque<World::PointEvent> pointEvents;
  std::deque<World::Whisper> whispers;
  r6net::ShopState shop;  // its notices are those gathered since the last snapshot
  std::deque<r6net::ChatLine> chatLines;
  std::vector<std::string> commandLines;
  std::vector<r6net::SkillLevel> skillLevels;
  std::vector<int32_t> cooldownEnds;
  int32_t marksGeneration = 0;
  std::string music;
  float musicVolume = 1.0f;

  // Derived from the points by the profile's constants.
  bool hasPoints = false;
  int32_t level = 0, hp = 0, maxHp = 0, sp = 0, maxSp = 0, stamina = 0, maxStamina = 0;
  int32_t hpRecovery = 0, spRecovery = 0;
  int32_t moveSpeed = 100, castSpeed = 100;
  uint64_t exp = 0, nextExp = 0;
  uint64_t gold = 0;
  int64_t gem = -1;
};

}  // namespace r6m
