#pragma once
// One login: the connection to the current server, the packet pump that keeps
// it alive and follows the server's phase, login, character list and entering the game.
//
// Sections: time-outs; the Session record (stop flag and observer; pump and
// phases; login and character list; selecting, entering and warps; the client
// packets of the game: movement, combat and items, chat and company, shops and
// feature windows).
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/account_characters.h"
#include "net/connection.h"
#include "net/packet.h"
#include "net/profile.h"
#include "net/xtea.h"

namespace r6net {

// How long each step waits (milliseconds). The defaults are the protocol's;
// tests shorten them.
struct SessionTimeouts {
  int connectMs = 5000;
  int phaseMs = 10000;     // waiting for the authentication or login phase
  int answerMs = 10000;    // gap between packets while waiting for a login or character answer
  int selectMs = 15000;    // gap between packets while a character loads
  int enterMs = 15000;     // waiting for the game phase
};

struct Session {
  // What the character does at a reported position.
  enum MoveFunction : uint8_t { kMoveStop = 0, kMoveWalk = 1, kMoveCombo = 3, kMoveSkill = 0x80 };
  // One entry of a batched position update.
  struct SyncElement {
    uint32_t vid = 0;
    int32_t x = 0;
    int32_t y = 0;
  };
  // One item offered when an offline shop opens.
  struct ShopListing {
    int32_t position = 0;  // item position in the seller's inventory
    uint32_t vnum = 0;
    int32_t count = 0;
    int64_t price = 0;
    int32_t displayPosition = 0;  // cell of the shop window
  };
  // One offline-shop search; -1 categories mean any.
  struct ShopSearchQuery {
    int32_t category = -1;
    int32_t subCategory = -1;
    std::string text;
    int32_t minLevel = 0;
    int32_t maxLevel = 120;
    int32_t minRefine = 0;
    int32_t maxRefine = 200;
    int32_t character = 0;
    int64_t minPrice = 0;
    int64_t maxPrice = 9999999999999999;
  };
  // Packets whose 16-bit length field cannot hold more are refused, never wrapped.
  static constexpr size_t kMaxChatBytes = 65530;
  static constexpr size_t kMaxSyncEntries = 5461;

  const Profile& profile;
  Connection connection;
  std::function<void(const std::string&)> log;
  // Lines about the link itself (the cipher starting), not steps of the login; without
  // this hook they go to `log`.
  std::function<void(const std::string&)> note;
  std::function<void(const Packet&)> observer;
  uint32_t serverTimeBase = 0;
  int64_t handshakeMs = 0;
  TeaKey clientKey{};
  int phase = -1;
  int empire = 0;
  std::string user;
  std::string loginHost;
  uint16_t loginPort = 0;
  uint16_t gamePort = 0;
  uint32_t loginKey = 0;
  uint32_t characterId = 0;
  std::map<uint32_t, uint16_t> corePorts;
  std::string warpHost;
  uint16_t warpPort = 0;
  int language = 0;
  SessionTimeouts timeouts;
  // When set, every wait ends soon after it turns true ("stopped").
  const std::atomic<bool>* stop = nullptr;

  explicit Session(const Profile& profile);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Pump and phases.
  bool Connect(const std::string& host, uint16_t port, std::string& error);
  bool Next(Packet& packet, int timeoutMs, std::string& error);
  bool WaitPhase(int wanted, int timeoutMs, std::string& error);
  bool KeepAlive(int durationMs, std::string& error);
  bool Pump(int durationMs, std::map<std::string, int>& counts, std::string& error);
  uint32_t ServerTime() const;
  std::vector<std::string> MissingProfileEntries() const;
  void Log(const std::string& text) const;
  void Note(const std::string& text) const;

  // Login and character list.
  bool AuthLogin(const std::string& host, uint16_t port, const std::string& user,
                 const std::string& password, uint32_t& loginKey, std::string& error);
  bool GameLogin(const std::string& host, uint16_t port, const std::string& user, uint32_t loginKey,
                 std::vector<CharacterSlot>& slots, std::string& error);
  CharacterSlot ReadCharacter(const std::vector<uint8_t>& bytes, int64_t base) const;
  bool CreateCharacter(int index, const std::string& name, int job, int shape, CharacterSlot& slot,
                       int& failureCode, std::string& error);
  bool DeleteCharacter(int index, const std::string& code, int& failureCode, uint32_t& failureValue,
                       std::string& error);
  bool ChooseEmpire(int chosen, std::string& error);
  bool Login(const std::string& host, uint16_t authPort, uint16_t gamePort, const std::string& user,
             const std::string& password, std::vector<CharacterSlot>& slots, std::string& error);

  // Selecting a character, entering the game and warps.
  bool SelectCharacter(int index, MainCharacter& character, std::string& error);
  bool WarpTarget(const Packet& packet, std::string& host, uint16_t& port) const;
  bool EnterGame(std::string& error);
  bool Enter(int slotIndex, const std::vector<CharacterSlot>& slots, MainCharacter& character,
             std::string& error);
  bool LoginAndEnter(const std::string& host, uint16_t authPort, uint16_t gamePort,
                     const std::string& user, const std::string& password, int slotIndex,
                     MainCharacter& character, std::string& error);
  bool Rejoin(const std::string& host, uint16_t port, MainCharacter& character, std::string& error);

  // Client packets: movement and combat.
  bool SendMove(uint8_t function, float rotation, int32_t x, int32_t y, std::string& error, uint8_t arg);
  bool SendSyncPosition(uint32_t vid, int32_t x, int32_t y, std::string& error);
  bool SendSyncPositions(const std::vector<SyncElement>& list, std::string& error);
  bool SendAttack(uint32_t vid, std::string& error);
  bool SendSkillHit(uint32_t skill, uint32_t vid, std::string& error);
  bool SendUseSkill(uint32_t skill, uint32_t vid, std::string& error);
  bool SendShoot(uint32_t skill, std::string& error);
  bool SendFlyTarget(uint32_t vid, int32_t x, int32_t y, bool add, std::string& error);
  bool SendFishing(uint32_t direction, std::string& error);
  bool SendTarget(uint32_t vid, std::string& error);
  bool SendTargetInfoLoad(uint32_t vid, std::string& error);
  bool SendPickUp(uint32_t vid, std::string& error);

  // Client packets: items, storage and upgrades.
  bool SendItemUse(int32_t position, std::string& error);
  bool SendItemUseToItem(int32_t position, int32_t target, std::string& error);
  bool SendItemMove(int32_t from, int32_t to, uint32_t count, std::string& error);
  bool SendItemDrop(int32_t position, uint32_t count, std::string& error);
  bool SendGoldDrop(uint32_t gold, std::string& error);
  bool SendGiveItem(uint32_t vid, int32_t position, uint32_t count, std::string& error);
  bool SendQuickSlotAdd(uint32_t slot, uint32_t kind, uint32_t position, std::string& error);
  bool SendQuickSlotDel(uint32_t slot, std::string& error);
  bool SendRefine(uint32_t cell, uint32_t type, std::string& error);
  bool SendSafeboxCheckin(int32_t safeboxCell, int32_t position, std::string& error);
  bool SendSafeboxCheckout(int32_t safeboxCell, int32_t position, std::string& error);
  bool SendMallCheckout(int32_t mallCell, int32_t position, std::string& error);
  // The first argument goes out in the profile's width; one that does not fit is refused.
  bool SendExchange(uint8_t subHeader, uint64_t first, uint8_t second, int32_t position, std::string& error);
  bool ExchangeFits(uint64_t first) const;
  bool SendDragonSoulRefine(uint8_t subHeader, const std::vector<int32_t>& list, std::string& error);
  bool SendSash(uint8_t subHeader, uint32_t slot, int32_t position, std::string& error);
  bool SendCubeRenewal(uint8_t subHeader, uint32_t first, uint32_t second, std::string& error);
  bool Send67Attr(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth, std::string& error);
  bool Send67AttrClose(std::string& error);

  // Client packets: chat, party, guild, friends and quest scripts.
  bool SendChat(const std::string& message, std::string& error, uint8_t type);
  bool SendWhisper(const std::string& name, const std::string& message, std::string& error);
  bool WhisperFits(const std::string& message) const;
  bool SendPartyInvite(uint32_t vid, std::string& error);
  bool SendPartyAnswer(uint32_t vid, bool accept, std::string& error);
  bool SendPartyRemove(uint32_t member, std::string& error);
  bool SendPartySetState(uint32_t member, uint32_t role, bool on, std::string& error);
  bool SendPartyParameter(uint32_t mode, std::string& error);
  bool SendPartyUseSkill(uint32_t skill, uint32_t vid, std::string& error);
  bool SendGuildComment(const std::string& text, std::string& error);
  bool SendGuildDeleteComment(uint32_t id, std::string& error);
  bool SendGuildRefreshComments(std::string& error);
  bool SendGuildGradeName(uint32_t grade, const std::string& name, std::string& error);
  bool SendGuildGradeAuthority(uint32_t grade, uint32_t authority, std::string& error);
  bool SendGuildChargePower(uint32_t amount, std::string& error);
  bool SendGuildOffer(uint32_t experience, std::string& error);
  bool SendGuildMemberGrade(uint32_t member, uint32_t grade, std::string& error);
  bool SendGuildMemberGeneral(uint32_t member, bool general, std::string& error);
  bool SendGuildAddMember(uint32_t vid, std::string& error);
  bool SendGuildInviteAnswer(uint32_t guild, bool accept, std::string& error);
  bool SendMessengerAddByVid(uint32_t vid, std::string& error);
  bool SendMessengerAddByName(const std::string& name, std::string& error);
  bool SendMessengerRemove(const std::string& name, std::string& error);
  bool SendOnClick(uint32_t vid, std::string& error);
  bool SendScriptAnswer(uint32_t answer, std::string& error);
  bool SendScriptButton(uint32_t id, std::string& error);
  bool SendScriptSelectItem(uint32_t id, std::string& error);
  bool SendQuestConfirm(bool accept, uint32_t id, std::string& error);
  bool SendQuestInput(const std::string& text, std::string& error);

  // Client packets: shops, offline shops and feature windows.
  bool SendShopBuy(uint32_t cell, std::string& error);
  bool SendShopSell(int32_t position, uint32_t count, std::string& error);
  bool SendShopEnd(std::string& error);
  bool SendOfflineShopBuy(uint32_t vid, uint32_t cell, std::string& error);
  bool SendOfflineShopEnd(std::string& error);
  bool SendOfflineShopRequest(const std::string& request, uint32_t value, std::string& error);
  bool SendOfflineShopTitle(const std::string& title, std::string& error);
  bool SendOfflineShopDecoration(const std::string& sign, uint32_t vnum, uint32_t type, std::string& error);
  bool SendBuildOfflineShop(const std::string& sign, const std::vector<ShopListing>& listings,
                            uint32_t shopVnum, uint32_t title, std::string& error);
  bool SendShopSearch(const ShopSearchQuery& query, std::string& error);
  bool SendSwitchbotStart(uint32_t slot, const int32_t (&types)[2][5], const int32_t (&values)[2][5],
                          std::string& error);
  bool SendSwitchbotStop(uint32_t slot, std::string& error);
  bool SendBattlePass(uint32_t subHeader, uint32_t value, std::string& error);
  bool SendDungeonInfo(uint32_t subHeader, uint32_t value, std::string& error);
  bool SendCatchKing(uint32_t action, uint32_t value, std::string& error);

 private:
  // Reads packets until the time is up, counting them by name when asked.
  bool Pump(int durationMs, std::map<std::string, int>* counts, std::string& error);
  bool Stopped() const { return stop && stop->load(); }
  bool HeaderIs(const Packet& packet, const char* name) const;
  std::string PacketName(const Packet& packet) const;
  void ReadMainCharacter(const Packet& packet, const std::string& name, MainCharacter& character);
};

}  // namespace r6net
