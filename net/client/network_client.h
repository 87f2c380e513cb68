#pragma once
// The one object through which the interface talks to the game servers. A session
// thread logs in, serves the character-selection choices, enters the game and then
// pumps the connection: every server packet updates the world state, queued commands
// go out under rate limits. The interface queues one operation per action and reads
// one snapshot per frame; the client's one mutex guards the world, the published
// state and both queues.
//
// Sections: records; start and stop; the frame snapshot; pre-game choices; in-game
// operations (movement and combat, items, shops, feature windows, friends, trade and
// party, guild, quests, storage and upgrades); operations that send nothing; guild
// marks; members.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/account_characters.h"
#include "net/client/client_command.h"
#include "net/client/client_snapshot.h"
#include "net/client/net_config.h"
#include "net/guild_mark.h"
#include "net/mark_server.h"
#include "net/profile.h"
#include "net/session.h"
#include "net/world.h"

namespace r6m {

class NetworkClient {
 public:
  using Choice = ClientChoice;
  using Command = ClientCommand;
  using Snapshot = ClientSnapshot;
  using ShopListing = r6net::Session::ShopListing;
  using ShopSearchQuery = r6net::Session::ShopSearchQuery;

  NetworkClient();
  ~NetworkClient();  // Stop again
  NetworkClient(const NetworkClient&) = delete;
  NetworkClient& operator=(const NetworkClient&) = delete;

  // Main thread. Stops and joins the threads, copies the configuration, clears the
  // published state, the choices and the commands, and starts the session thread.
  void Start(const NetConfig& config);
  // Main thread. Ends every thread (within about 100 ms in any state) and leaves the game.
  void Stop();
  // Appends a copy of `command` while the character is in the game; drops it otherwise.
  void Queue(const Command& command);
  // Logs "network: <text>" and publishes the text.
  void SetStatus(const std::string& text);
  // Main thread, once per frame: advances the world to now and hands its state over.
  void Read(Snapshot& snapshot);
  // True while a session thread exists (started and not yet joined).
  bool Started() const { return thread.joinable(); }

  // Pre-game choices, served in order while the character list is shown.
  void EnterWith(int slot);
  void CreateCharacter(int slot, const std::string& name, int job, int shape);
  void ChooseEmpire(int empire);
  void DeleteCharacter(int slot, const std::string& code);

  // Movement and combat.
  void ReportMovement(bool moving, float rotation, float x, float y);
  void ReportCombo(uint8_t motion, float rotation, float x, float y);
  void ReportSkill(uint8_t motion, float rotation, float x, float y, uint8_t arg);
  void Attack(uint32_t vid);
  void SyncPosition(uint32_t vid, float x, float y);
  void Target(uint32_t vid);
  void TargetInfo(uint32_t vid);
  void Chat(const std::string& line, int type);
  void PickUp(uint32_t vid);
  void UseSkill(uint32_t skill, uint32_t vid);
  void Fishing(int direction);
  void SkillHit(uint32_t skill, uint32_t vid);
  void FlyTarget(uint32_t vid, float x, float y, bool add);
  void Shoot(uint32_t skill);

  // Items.
  void UseItem(int cell);
  void MoveItem(int from, int to, int count);
  void UseItemOn(int cell, int target);
  void DropItem(int cell, int count);
  // An amount beyond the packet's 32-bit field is not sent (logged).
  void DropGold(uint64_t amount);
  void GiveItem(uint32_t vid, int cell, int count);
  void AddQuickSlot(int slot, int kind, int position);
  void RemoveQuickSlot(int slot);

  // Scripts and shops.
  void ClickNpc(uint32_t vid);
  void AnswerScript(int answer);
  void OpenQuestLetter(uint32_t id);
  void BuyFromShop(int shopCell);
  void SellToShop(int cell, int count);
  void LeaveShop();
  void BuyFromOfflineShop(uint32_t vid, int shopCell);
  void LeaveOfflineShop();
  void OfflineShopRequest(const std::string& request, int value);
  void BuildOfflineShop(const std::string& sign, const std::vector<ShopListing>& listings, uint32_t shopVnum,
                        int title);
  void OfflineShopTitle(const std::string& title);
  void OfflineShopDecoration(const std::string& sign, int vnum, int type);
  void ShopSearch(const ShopSearchQuery& query);

  // Feature windows.
  void SwitchbotStart(int slot, const int (&types)[2][5], const int (&values)[2][5]);
  void SwitchbotStop(int slot);
  void DungeonInfo(int sub, int value);
  void BattlePass(int sub, int value);
  void CatchKing(int action, int value);

  // Friends, whispers, trade and party.
  void AddFriend(uint32_t vid);
  void AddFriend(const std::string& name);
  void RemoveFriend(const std::string& name);
  void Whisper(const std::string& name, const std::string& message);
  void Exchange(int sub, uint64_t value, int arg, int position);
  void InviteToParty(uint32_t vid);
  void AnswerParty(uint32_t vid, bool accept);
  void RemoveFromParty(uint32_t member);
  void SetPartyRole(uint32_t member, int role, bool on);
  void SummonPartyMember(uint32_t vid);
  void SetPartyExpMode(int mode);

  // Guild.
  void PostGuildComment(const std::string& text);
  void DeleteGuildComment(uint32_t id);
  void RefreshGuildComments();
  void RenameGuildGrade(int grade, const std::string& name);
  void SetGuildGradeAuthority(int grade, uint8_t authority);
  void ChargeGuildPower(int amount);
  void SetGuildMemberGrade(uint32_t member, int grade);
  void SetGuildMemberGeneral(uint32_t member, bool general);
  void OfferGuildExp(uint32_t experience);
  void InviteToGuild(uint32_t vid);
  void AnswerGuild(uint32_t guild, bool accept);

  // Quests.
  void AnswerQuestConfirm(bool accept, uint32_t id);
  void SelectQuestItem(uint32_t id);
  void QuestInput(const std::string& text);

  // Storage and upgrades.
  void SafeboxIn(int storageCell, int position);
  void SafeboxOut(int storageCell, int position);
  void MallOut(int storageCell, int position);
  void Refine(int cell, int type);
  void SoulRefine(int sub, const std::vector<int>& cells);
  void Sash(int sub, int slot, int position);
  void CubeRenewal(int sub, uint32_t first, uint32_t second);
  void Attr67(int first, int second, int third, int fourth);
  void Attr67Close();

  // Act on the world at once and send nothing.
  void HoldOrders(uint32_t vid, double seconds);
  void Accumulate(uint32_t vid, float dx, float dy);
  void SetRunSpeeds(const float (&speeds)[8]);

  // Guild marks. The download of all marks, run on `markThread` after the first entry
  // and on `uploadThread` after a mark upload; the marks and their generation change
  // only when it succeeds.
  void DownloadMarks();
  // Main thread. Waits for an earlier upload (and the download after it) to end, then
  // uploads a mark (768 bytes) or a guild symbol on `uploadThread`; the result shows
  // later in `uploadResult` (1 done, -1 failed).
  void UploadGuildImage(uint32_t guild, bool symbol, std::vector<uint8_t> bytes);
  // Main thread. Replaces `out` with a copy of the marks.
  void ReadMarks(std::map<uint32_t, r6net::GuildMark>& out);

  // The pacing clock in nanoseconds: the monotonic clock unless a test sets it before Start.
  std::function<int64_t()> clockNs;
  // Passes of the game loop so far; tests wait on it.
  std::atomic<uint64_t> passes{0};
  // How long each login step waits; tests shorten them before Start.
  r6net::SessionTimeouts timeouts;

  NetConfig config;
  std::thread thread;
  std::thread markThread;
  std::thread uploadThread;
  std::atomic<bool> stop{false};
  std::atomic<int32_t> ping{-1};
  std::atomic<int32_t> uploadResult{0};
  // Guards everything below.
  std::mutex mutex;
  r6net::Profile profile;
  std::unique_ptr<r6net::World> world;  // null before the first thread start
  std::array<float, 8> runSpeeds{};
  ClientPublished published;
  std::vector<Choice> choices;
  std::vector<Command> commands;
  std::map<uint32_t, r6net::GuildMark> marks;

 private:
  enum class LoopEnd { kThreadEnds, kBackToSelect };
  void Run();
  uint16_t MarkPort() const;  // the mark port, else the game port
  r6net::MarkServerWaits MarkWaits() const;
  // Character selection until an enter choice was served; false when the thread ends.
  bool Select(r6net::Session& session, std::vector<r6net::CharacterSlot>& list, bool automatic,
              int& enterSlot);
  void ServeChoice(r6net::Session& session, std::vector<r6net::CharacterSlot>& list, const Choice& choice);
  void Entered(const r6net::MainCharacter& character, bool logged);
  LoopEnd GameLoop(r6net::Session& session, std::vector<r6net::CharacterSlot>& list);
  // The thread is over: nothing is accepted any more.
  void LeaveGame();
  // Appends `command` while in the game; `effect` first acts on the world, under the same lock.
  void Push(Command&& command, const std::function<void(r6net::World&)>& effect = nullptr);
};

}  // namespace r6m
