// The interface's in-game operations: each queues one command while the character is in
// the game; a few act on the world at once.
#include <cmath>

#include "net/client/network_client.h"

#include "base/monotonic_clock.h"

namespace r6m {
namespace {

using C = ClientCommand;

// Fields an operation does not set keep the defaults of ClientCommand; SendCommand picks the
// fields to read by the kind.
C Make(int32_t kind) {
  C command;
  command.kind = kind;
  return command;
}

// Signed cells and positions pass through a as unsigned, and SendCommand casts them back where the
// session wants an int: -1 is stored as 4294967295 and read as -1 again.
C WithA(int32_t kind, uint32_t a) {
  C command = Make(kind);
  command.a = a;
  return command;
}

// Only the low eight bits of the number survive, so callers stay within 0 to 255: 256 would arrive
// as 0 and -1 as 255.
C WithC(int32_t kind, int c) {
  C command = Make(kind);
  command.c = uint8_t(c);
  return command;
}

// The text is copied into the command, because the session thread sends it after the caller has
// returned.
C WithText(int32_t kind, const std::string& text) {
  C command = Make(kind);
  command.text = text;
  return command;
}

// The argument byte travels in c, which SendCommand hands to SendMove last. The coordinates stay
// floats in the queue and are cut to integers only when sent.
C Movement(uint8_t func, uint8_t arg, float rotation, float x, float y) {
  C command = Make(C::kMove);
  command.func = func;
  command.c = arg;
  command.rotation = rotation;
  command.x = x;
  command.y = y;
  return command;
}

// Milliseconds of a hold; a time that is not a number holds nothing, a huge one saturates.
int64_t HoldMs(double seconds) {
  // 1.5 seconds become 1500; a fraction of a millisecond is cut off by the cast at the end.
  const double ms = seconds * 1000.0;
  if (std::isnan(ms)) return 0;
  // The bound lies just below the int64_t maximum of about 9.22e18, so the cast further down stays
  // defined; infinity ends here too. Half the maximum leaves room for the clock value that
  // HoldOrders adds to the result.
  if (ms >= 9.2e18) return INT64_MAX / 2;
  if (ms <= -9.2e18) return INT64_MIN / 2;
  return int64_t(ms);
}

}  // namespace

void NetworkClient::ReportMovement(bool moving, float rotation, float x, float y) {
  Push(Movement(moving ? r6net::Session::kMoveWalk : r6net::Session::kMoveStop, 0, rotation, x, y));
}

// The motion goes out as the argument byte under a fixed function code, unlike ReportSkill, which
// puts it into the function code itself.
void NetworkClient::ReportCombo(uint8_t motion, float rotation, float x, float y) {
  Push(Movement(r6net::Session::kMoveCombo, motion, rotation, x, y));
}

// Motion and the kMoveSkill bits share one byte, so a motion must stay clear of those bits to
// remain readable; arg keeps the argument byte for itself.
void NetworkClient::ReportSkill(uint8_t motion, float rotation, float x, float y, uint8_t arg) {
  Push(Movement(uint8_t(motion | r6net::Session::kMoveSkill), arg, rotation, x, y));
}

void NetworkClient::Attack(uint32_t vid) { Push(WithA(C::kAttack, vid)); }

// This takes the lock itself instead of calling Push, so that moving the entity and queueing the
// report happen in one step and no snapshot or send falls between them.
void NetworkClient::SyncPosition(uint32_t vid, float x, float y) {
  C command = WithA(C::kSyncPosition, vid);
  command.x = x;
  command.y = y;
  std::lock_guard<std::mutex> lock(mutex);
  // Without a world there is nothing to move, and nothing to report.
  if (!published.inGame || !world) return;
  // The entity moves locally first, without waiting for the server to answer.
  world->Reposition(vid, x, y);
  commands.push_back(std::move(command));
}

void NetworkClient::Target(uint32_t vid) { Push(WithA(C::kTarget, vid)); }

// The function given to Push empties the drop list, so drops listed for an earlier target do not
// stand under the new request.
void NetworkClient::TargetInfo(uint32_t vid) {
  Push(WithA(C::kTargetInfo, vid), [](r6net::World& w) { w.targetDrops.clear(); });
}

// The length is not checked here: SendCommand refuses a line above kMaxChatBytes and logs it, and
// the caller hears nothing of it.
void NetworkClient::Chat(const std::string& line, int type) {
  C command = WithC(C::kChat, type);
  command.text = line;
  Push(std::move(command));
}

void NetworkClient::PickUp(uint32_t vid) { Push(WithA(C::kPickUp, vid)); }

// The target sits in a and the skill in b; SendCommand passes them on in the opposite order, skill
// first.
void NetworkClient::UseSkill(uint32_t skill, uint32_t vid) {
  C command = WithA(C::kUseSkill, vid);
  command.b = skill;
  Push(std::move(command));
}

void NetworkClient::Fishing(int direction) {
  C command = Make(C::kFishing);
  // A negative direction becomes 0, because the unsigned conversion would turn -90 into
  // 4294967206, which the later modulo by 360 makes 166, an unrelated direction.
  command.b = uint32_t(direction < 0 ? 0 : direction);
  Push(std::move(command));
}

void NetworkClient::SkillHit(uint32_t skill, uint32_t vid) {
  C command = WithA(C::kSkillHit, vid);
  command.b = skill;
  Push(std::move(command));
}

// Both kinds carry the same fields and share one case in SendCommand, which derives the add flag
// from the kind again.
void NetworkClient::FlyTarget(uint32_t vid, float x, float y, bool add) {
  C command = WithA(add ? C::kAddFlyTarget : C::kFlyTarget, vid);
  command.x = x;
  command.y = y;
  Push(std::move(command));
}

void NetworkClient::Shoot(uint32_t skill) {
  C command = Make(C::kShoot);
  command.b = skill;
  Push(std::move(command));
}

void NetworkClient::UseItem(int cell) { Push(WithA(C::kUseItem, uint32_t(cell))); }

// Source and target cell use a and b, and the count has a field of its own. It is stored unsigned,
// so callers pass zero or more.
void NetworkClient::MoveItem(int from, int to, int count) {
  C command = WithA(C::kMoveItem, uint32_t(from));
  command.b = uint32_t(to);
  command.count = uint32_t(count);
  Push(std::move(command));
}

void NetworkClient::UseItemOn(int cell, int target) {
  C command = WithA(C::kUseItemOn, uint32_t(cell));
  command.b = uint32_t(target);
  Push(std::move(command));
}

void NetworkClient::DropItem(int cell, int count) {
  C command = WithA(C::kDropItem, uint32_t(cell));
  command.count = uint32_t(count);
  Push(std::move(command));
}

// The amount is queued in full 64 bits; SendCommand refuses anything above 4294967295, so a drop
// of 5000000000 is logged and lost, not shortened.
void NetworkClient::DropGold(uint64_t amount) {
  C command = Make(C::kDropGold);
  command.amount = amount;
  Push(std::move(command));
}

// The receiver takes a here, which moves the cell to b; in DropItem the cell is in a.
void NetworkClient::GiveItem(uint32_t vid, int cell, int count) {
  C command = WithA(C::kGiveItem, vid);
  command.b = uint32_t(cell);
  command.count = uint32_t(count);
  Push(std::move(command));
}

// The kind is cut to a byte, while slot and position keep their full width.
void NetworkClient::AddQuickSlot(int slot, int kind, int position) {
  C command = WithA(C::kAddQuickSlot, uint32_t(slot));
  command.c = uint8_t(kind);
  command.b = uint32_t(position);
  Push(std::move(command));
}

void NetworkClient::RemoveQuickSlot(int slot) { Push(WithA(C::kRemoveQuickSlot, uint32_t(slot))); }

void NetworkClient::ClickNpc(uint32_t vid) { Push(WithA(C::kClickNpc, vid)); }
void NetworkClient::AnswerScript(int answer) { Push(WithC(C::kAnswerScript, answer)); }
void NetworkClient::OpenQuestLetter(uint32_t id) { Push(WithA(C::kOpenQuestLetter, id)); }
// The shop cell travels as a byte, so it has to lie within 0 to 255.
void NetworkClient::BuyFromShop(int shopCell) { Push(WithC(C::kBuyFromShop, shopCell)); }

void NetworkClient::SellToShop(int cell, int count) {
  C command = WithA(C::kSellToShop, uint32_t(cell));
  command.count = uint32_t(count);
  Push(std::move(command));
}

void NetworkClient::LeaveShop() { Push(Make(C::kLeaveShop)); }

// The shop's vid occupies a, so the cell goes into the byte field as in BuyFromShop.
void NetworkClient::BuyFromOfflineShop(uint32_t vid, int shopCell) {
  C command = WithA(C::kBuyFromOfflineShop, vid);
  command.c = uint8_t(shopCell);
  Push(std::move(command));
}

void NetworkClient::LeaveOfflineShop() { Push(Make(C::kLeaveOfflineShop)); }

void NetworkClient::OfflineShopRequest(const std::string& request, int value) {
  C command = WithText(C::kOfflineShopRequest, request);
  command.c = uint8_t(value);
  Push(std::move(command));
}

// The listings are copied with the sign, so the caller may change or drop its vector as soon as
// this returns.
void NetworkClient::BuildOfflineShop(const std::string& sign, const std::vector<ShopListing>& listings,
                                     uint32_t shopVnum, int title) {
  C command = WithText(C::kBuildOfflineShop, sign);
  command.listings = listings;
  command.a = shopVnum;
  command.c = uint8_t(title);
  Push(std::move(command));
}

void NetworkClient::OfflineShopTitle(const std::string& title) { Push(WithText(C::kOfflineShopTitle, title)); }

void NetworkClient::OfflineShopDecoration(const std::string& sign, int vnum, int type) {
  C command = WithText(C::kOfflineShopDecoration, sign);
  command.a = uint32_t(vnum);
  command.c = uint8_t(type);
  Push(std::move(command));
}

void NetworkClient::ShopSearch(const ShopSearchQuery& query) {
  C command = Make(C::kShopSearch);
  command.query = query;
  Push(std::move(command));
}

void NetworkClient::SwitchbotStart(int slot, const int (&types)[2][5], const int (&values)[2][5]) {
  C command = WithC(C::kSwitchbotStart, slot);
  // Two sets of five pairs with two numbers each make 20 entries, so the vector allocates once.
  command.numbers.reserve(20);
  for (int set = 0; set < 2; ++set) {
    for (int i = 0; i < 5; ++i) {
      // Type and value stand next to each other, and SwitchbotTables relies on that order. The
      // pair of set 1, position 2 is the eighth and lands at indexes 14 and 15.
      command.numbers.push_back(types[set][i]);
      command.numbers.push_back(values[set][i]);
    }
  }
  Push(std::move(command));
}

void NetworkClient::SwitchbotStop(int slot) { Push(WithC(C::kSwitchbotStop, slot)); }

// The sub-command goes into the byte field and its value into a; BattlePass and CatchKing use the
// same layout.
void NetworkClient::DungeonInfo(int sub, int value) {
  C command = WithC(C::kDungeonInfo, sub);
  command.a = uint32_t(value);
  Push(std::move(command));
}

void NetworkClient::BattlePass(int sub, int value) {
  C command = WithC(C::kBattlePass, sub);
  command.a = uint32_t(value);
  Push(std::move(command));
}

void NetworkClient::CatchKing(int action, int value) {
  C command = WithC(C::kCatchKing, action);
  command.a = uint32_t(value);
  Push(std::move(command));
}

// The two overloads queue different kinds, since one names the friend by vid and the other by
// text.
void NetworkClient::AddFriend(uint32_t vid) { Push(WithA(C::kAddFriendByVid, vid)); }
void NetworkClient::AddFriend(const std::string& name) { Push(WithText(C::kAddFriendByName, name)); }
void NetworkClient::RemoveFriend(const std::string& name) { Push(WithText(C::kRemoveFriend, name)); }

// The message has to be in text, because that is the field SendCommand measures before sending;
// the receiver's name goes into text2.
void NetworkClient::Whisper(const std::string& name, const std::string& message) {
  C command = WithText(C::kWhisper, message);
  command.text2 = name;
  Push(std::move(command));
}

// SendCommand takes the value from amount, where all 64 bits survive, and checks there whether it
// fits. It cuts arg to its low byte.
void NetworkClient::Exchange(int sub, uint64_t value, int arg, int position) {
  C command = WithC(C::kExchange, sub);
  command.amount = value;
  command.a = uint32_t(value);
  command.b = uint32_t(arg);
  // The position rides in a float and is truncated back when sent; whole numbers up to 16777216
  // come through unchanged.
  command.x = float(position);
  Push(std::move(command));
}

void NetworkClient::InviteToParty(uint32_t vid) { Push(WithA(C::kInviteToParty, vid)); }

// The answer is stored as 1 or 0 and read back as a test against zero, as in AnswerGuild and
// AnswerQuestConfirm.
void NetworkClient::AnswerParty(uint32_t vid, bool accept) {
  C command = WithA(C::kAnswerParty, vid);
  command.c = accept ? 1 : 0;
  Push(std::move(command));
}

void NetworkClient::RemoveFromParty(uint32_t member) { Push(WithA(C::kRemoveFromParty, member)); }

// The role needs the byte field, so the on flag moves to b.
void NetworkClient::SetPartyRole(uint32_t member, int role, bool on) {
  C command = WithA(C::kSetPartyRole, member);
  command.c = uint8_t(role);
  command.b = on ? 1 : 0;
  Push(std::move(command));
}

void NetworkClient::SummonPartyMember(uint32_t vid) {
  C command = WithA(C::kSummonPartyMember, vid);
  command.c = 2;  // the party skill that summons
  Push(std::move(command));
}

void NetworkClient::SetPartyExpMode(int mode) { Push(WithC(C::kSetPartyExpMode, mode)); }

void NetworkClient::PostGuildComment(const std::string& text) { Push(WithText(C::kPostGuildComment, text)); }
void NetworkClient::DeleteGuildComment(uint32_t id) { Push(WithA(C::kDeleteGuildComment, id)); }
void NetworkClient::RefreshGuildComments() { Push(Make(C::kRefreshGuildComments)); }

void NetworkClient::RenameGuildGrade(int grade, const std::string& name) {
  C command = WithText(C::kRenameGuildGrade, name);
  command.a = uint32_t(grade);
  Push(std::move(command));
}

void NetworkClient::SetGuildGradeAuthority(int grade, uint8_t authority) {
  C command = WithA(C::kSetGuildGradeAuthority, uint32_t(grade));
  command.c = authority;
  Push(std::move(command));
}

void NetworkClient::ChargeGuildPower(int amount) { Push(WithA(C::kChargeGuildPower, uint32_t(amount))); }

void NetworkClient::SetGuildMemberGrade(uint32_t member, int grade) {
  C command = WithA(C::kSetGuildMemberGrade, member);
  command.c = uint8_t(grade);
  Push(std::move(command));
}

void NetworkClient::SetGuildMemberGeneral(uint32_t member, bool general) {
  C command = WithA(C::kSetGuildMemberGeneral, member);
  command.c = general ? 1 : 0;
  Push(std::move(command));
}

void NetworkClient::OfferGuildExp(uint32_t experience) { Push(WithA(C::kOfferGuildExp, experience)); }
void NetworkClient::InviteToGuild(uint32_t vid) { Push(WithA(C::kInviteToGuild, vid)); }

void NetworkClient::AnswerGuild(uint32_t guild, bool accept) {
  C command = WithA(C::kAnswerGuild, guild);
  command.c = accept ? 1 : 0;
  Push(std::move(command));
}

void NetworkClient::AnswerQuestConfirm(bool accept, uint32_t id) {
  C command = WithA(C::kAnswerQuestConfirm, id);
  command.c = accept ? 1 : 0;
  Push(std::move(command));
}

void NetworkClient::SelectQuestItem(uint32_t id) { Push(WithA(C::kSelectQuestItem, id)); }
void NetworkClient::QuestInput(const std::string& text) { Push(WithText(C::kQuestInput, text)); }

// The inventory position is in a and the storage cell in b, the reverse of the parameter order.
// SendCommand passes b first; SafeboxOut and MallOut follow the same layout, so a change must
// cover all three.
void NetworkClient::SafeboxIn(int storageCell, int position) {
  C command = WithA(C::kSafeboxIn, uint32_t(position));
  command.b = uint32_t(storageCell);
  Push(std::move(command));
}

void NetworkClient::SafeboxOut(int storageCell, int position) {
  C command = WithA(C::kSafeboxOut, uint32_t(position));
  command.b = uint32_t(storageCell);
  Push(std::move(command));
}

void NetworkClient::MallOut(int storageCell, int position) {
  C command = WithA(C::kMallOut, uint32_t(position));
  command.b = uint32_t(storageCell);
  Push(std::move(command));
}

void NetworkClient::Refine(int cell, int type) {
  C command = WithC(C::kRefine, type);
  command.b = uint32_t(cell);
  Push(std::move(command));
}

// The cells are copied in their order and number; an empty list gives a command without numbers.
void NetworkClient::SoulRefine(int sub, const std::vector<int>& cells) {
  C command = WithC(C::kSoulRefine, sub);
  command.numbers.assign(cells.begin(), cells.end());
  Push(std::move(command));
}

// A position of -1 survives, because SendCommand casts a back to a signed integer.
void NetworkClient::Sash(int sub, int slot, int position) {
  C command = WithC(C::kSash, sub);
  command.b = uint32_t(slot);
  command.a = uint32_t(position);
  Push(std::move(command));
}

void NetworkClient::CubeRenewal(int sub, uint32_t first, uint32_t second) {
  C command = WithC(C::kCubeRenewal, sub);
  command.b = first;
  command.a = second;
  Push(std::move(command));
}

// The four numbers are spread over c, x, b and a in that order. The first is cut to a byte, and
// the second passes through a float, exact for whole numbers up to 16777216.
void NetworkClient::Attr67(int first, int second, int third, int fourth) {
  C command = WithC(C::kAttr67, first);
  command.x = float(second);
  command.b = uint32_t(third);
  command.a = uint32_t(fourth);
  Push(std::move(command));
}

void NetworkClient::Attr67Close() { Push(Make(C::kAttr67Close)); }

// Nothing is queued: the hold is purely local. It is stored as a point in time on the same
// monotonic clock that Read and the packet observer pass to the world, so the values can be
// compared.
void NetworkClient::HoldOrders(uint32_t vid, double seconds) {
  std::lock_guard<std::mutex> lock(mutex);
  if (published.inGame && world) world->HoldOrders(vid, r6m::MonotonicMs() + HoldMs(seconds));
}

// The lock keeps this change apart from packets, which the session thread applies to the same
// world under the same mutex.
void NetworkClient::Accumulate(uint32_t vid, float dx, float dy) {
  std::lock_guard<std::mutex> lock(mutex);
  if (published.inGame && world) world->Accumulate(vid, dx, dy);
}

// This needs neither a world nor a character in the game: the speeds are kept in the client, and
// Run copies them into the world it creates later.
void NetworkClient::SetRunSpeeds(const float (&speeds)[8]) {
  std::lock_guard<std::mutex> lock(mutex);
  for (size_t i = 0; i < 8; ++i) runSpeeds[i] = speeds[i];
  if (world) world->runSpeeds = runSpeeds;
}

}  // namespace r6m
