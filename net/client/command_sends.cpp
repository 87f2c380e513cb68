/*
 * Turns one queued ClientCommand into the matching send of the session, chosen by its kind. The
 * fields are generic, so each case must read them just as the NetworkClient operation of that kind
 * filled them; a change to one side needs the same change on the other. Chat lines, whispers, gold
 * drops and exchange amounts are measured first and refused when too large, which costs only that
 * command. Otherwise the session's own result decides between sent and failed, with the reason
 * left in the error string.
 */
#include "net/client/command_sends.h"

#include <cstdint>

#include "base/log.h"

namespace r6m {
namespace {

using Result = PacerSink::Result;
using C = ClientCommand;

// Inserting or removing a kind before kQuestInput shifts its number and stops the build here. A
// kind added after it does not, and without a case of its own it would fall to the default and
// count as sent.
static_assert(C::kQuestInput == 72, "command kinds are numbered 0 to 72");

// The session goes on; only this command is lost.
Result Refused(const std::string& what) {
  // Callers describe the command by its size or amount, so the text of a chat line or whisper does
  // not reach the log.
  LogHidden(true, "network: %s not sent: it does not fit its packet", what.c_str());
  return Result::kRefused;
}

// False from a session call becomes kFailed, not kRefused, so limits that should cost a single
// command have to be tested before the call.
Result Outcome(bool sent) { return sent ? Result::kSent : Result::kFailed; }

// The two switchbot tables from the pairs of `numbers`; entries without a pair are 0.
void SwitchbotTables(const std::vector<int32_t>& numbers, int32_t (&types)[2][5], int32_t (&values)[2][5]) {
  // Ten pairs fill two sets of five. Every entry is written, so the caller may pass uninitialised
  // arrays.
  for (size_t i = 0; i < 10; ++i) {
    const size_t at = 2 * i;
    // Both halves of a pair must be present: with seven numbers, index 6 has no partner, so the
    // fourth pair becomes 0 and 0.
    const bool paired = at + 1 < numbers.size();
    // Pair 7 is read from indexes 14 and 15 and goes to set 1, position 2, the reverse of the
    // order in SwitchbotStart.
    types[i / 5][i % 5] = paired ? numbers[at] : 0;
    values[i / 5][i % 5] = paired ? numbers[at + 1] : 0;
  }
}

}  // namespace

// The caller tells the results apart by the return value; error is passed on to the session calls,
// and a refusal leaves it untouched.
Result SendCommand(r6net::Session& s, const ClientCommand& c, std::string& error) {
  switch (c.kind) {
    case C::kMove:
      // The last argument is the motion for a combo, the skill's own argument for a skill, and 0
      // for walking and stopping.
      return Outcome(s.SendMove(c.func, c.rotation, TruncatedInt(c.x), TruncatedInt(c.y), error, c.c));
    case C::kAttack:
      return Outcome(s.SendAttack(c.a, error));
    case C::kSyncPosition:
      return Outcome(s.SendSyncPosition(c.a, TruncatedInt(c.x), TruncatedInt(c.y), error));
    case C::kTarget:
      return Outcome(s.SendTarget(c.a, error));
    case C::kTargetInfo:
      return Outcome(s.SendTargetInfoLoad(c.a, error));
    case C::kChat:
      // Tested before the send, so an overlong line is dropped alone and does not count as a
      // failed send.
      if (c.text.size() > r6net::Session::kMaxChatBytes) return Refused("chat line of " + std::to_string(c.text.size()) + " bytes");
      return Outcome(s.SendChat(c.text, error, c.c));
    case C::kPickUp:
      return Outcome(s.SendPickUp(c.a, error));
    case C::kUseSkill:
      return Outcome(s.SendUseSkill(c.b, c.a, error));
    case C::kFishing:
      // The direction is reduced to a circle and then to steps of five, which gives 0 to 71 and
      // always fits the byte: 90 becomes 18, 450 also becomes 18, and 359 becomes 71.
      return Outcome(s.SendFishing(uint8_t((c.b % 360u) / 5u), error));
    case C::kSkillHit:
      return Outcome(s.SendSkillHit(c.b, c.a, error));
    case C::kFlyTarget:
    case C::kAddFlyTarget:
      // One send serves both kinds; the comparison yields true only for the adding one.
      return Outcome(s.SendFlyTarget(c.a, TruncatedInt(c.x), TruncatedInt(c.y), c.kind == C::kAddFlyTarget, error));
    case C::kShoot:
      return Outcome(s.SendShoot(c.b, error));
    case C::kUseItem:
      // The cast restores the signed cell that the operation stored as unsigned.
      return Outcome(s.SendItemUse(int32_t(c.a), error));
    case C::kMoveItem:
      return Outcome(s.SendItemMove(int32_t(c.a), int32_t(c.b), c.count, error));
    case C::kUseItemOn:
      return Outcome(s.SendItemUseToItem(int32_t(c.a), int32_t(c.b), error));
    case C::kClickNpc:
      return Outcome(s.SendOnClick(c.a, error));
    case C::kAnswerScript:
      return Outcome(s.SendScriptAnswer(c.c, error));
    case C::kOpenQuestLetter:
      return Outcome(s.SendScriptButton(c.a, error));
    case C::kBuyFromShop:
      return Outcome(s.SendShopBuy(c.c, error));
    case C::kSellToShop:
      return Outcome(s.SendShopSell(int32_t(c.a), c.count, error));
    case C::kLeaveShop:
      return Outcome(s.SendShopEnd(error));
    case C::kBuyFromOfflineShop:
      return Outcome(s.SendOfflineShopBuy(c.a, c.c, error));
    case C::kLeaveOfflineShop:
      return Outcome(s.SendOfflineShopEnd(error));
    case C::kOfflineShopRequest:
      return Outcome(s.SendOfflineShopRequest(c.text, c.c, error));
    case C::kBuildOfflineShop:
      return Outcome(s.SendBuildOfflineShop(c.text, c.listings, c.a, c.c, error));
    case C::kOfflineShopTitle:
      return Outcome(s.SendOfflineShopTitle(c.text, error));
    case C::kOfflineShopDecoration:
      return Outcome(s.SendOfflineShopDecoration(c.text, c.a, c.c, error));
    case C::kSwitchbotStart: {
      int32_t types[2][5], values[2][5];
      // The tables are always complete, even when the command carries fewer than 20 numbers.
      SwitchbotTables(c.numbers, types, values);
      return Outcome(s.SendSwitchbotStart(c.c, types, values, error));
    }
    case C::kSwitchbotStop:
      return Outcome(s.SendSwitchbotStop(c.c, error));
    case C::kShopSearch:
      return Outcome(s.SendShopSearch(c.query, error));
    case C::kDungeonInfo:
      return Outcome(s.SendDungeonInfo(c.c, c.a, error));
    case C::kBattlePass:
      return Outcome(s.SendBattlePass(c.c, c.a, error));
    case C::kCatchKing:
      return Outcome(s.SendCatchKing(c.c, c.a, error));
    case C::kAddFriendByVid:
      return Outcome(s.SendMessengerAddByVid(c.a, error));
    case C::kAddFriendByName:
      return Outcome(s.SendMessengerAddByName(c.text, error));
    case C::kRemoveFriend:
      return Outcome(s.SendMessengerRemove(c.text, error));
    case C::kWhisper:
      // Only the message is measured; the receiver's name in text2 takes no part in this test.
      if (!s.WhisperFits(c.text)) return Refused("whisper of " + std::to_string(c.text.size()) + " bytes");
      return Outcome(s.SendWhisper(c.text2, c.text, error));
    case C::kDropItem:
      return Outcome(s.SendItemDrop(int32_t(c.a), c.count, error));
    case C::kDropGold:
      // The test has to come before the cast, which would otherwise turn 4294967296 into 0 and
      // send a different amount.
      if (c.amount > UINT32_MAX) return Refused("gold drop of " + std::to_string(c.amount));
      return Outcome(s.SendGoldDrop(uint32_t(c.amount), error));
    case C::kAddQuickSlot:
      // The kind is passed between slot and position, so the fields go out as a, c, b.
      return Outcome(s.SendQuickSlotAdd(c.a, c.c, c.b, error));
    case C::kRemoveQuickSlot:
      return Outcome(s.SendQuickSlotDel(c.a, error));
    case C::kExchange:
      // The full 64-bit amount is tested, since how much the packet can hold is for the session to
      // say.
      if (!s.ExchangeFits(c.amount)) return Refused("exchange amount " + std::to_string(c.amount));
      // The position comes back from the float it was queued in, and arg is cut to its low byte.
      return Outcome(s.SendExchange(c.c, c.amount, uint8_t(c.b), TruncatedInt(c.x), error));
    case C::kInviteToParty:
      return Outcome(s.SendPartyInvite(c.a, error));
    case C::kAnswerParty:
      return Outcome(s.SendPartyAnswer(c.a, c.c != 0, error));
    case C::kRemoveFromParty:
      return Outcome(s.SendPartyRemove(c.a, error));
    case C::kSetPartyRole:
      return Outcome(s.SendPartySetState(c.a, c.c, c.b != 0, error));
    case C::kSummonPartyMember:
      // The skill number in c goes first and the member's vid second.
      return Outcome(s.SendPartyUseSkill(c.c, c.a, error));
    case C::kSetPartyExpMode:
      return Outcome(s.SendPartyParameter(c.c, error));
    case C::kPostGuildComment:
      return Outcome(s.SendGuildComment(c.text, error));
    case C::kDeleteGuildComment:
      return Outcome(s.SendGuildDeleteComment(c.a, error));
    case C::kRefreshGuildComments:
      return Outcome(s.SendGuildRefreshComments(error));
    case C::kRenameGuildGrade:
      return Outcome(s.SendGuildGradeName(c.a, c.text, error));
    case C::kSetGuildGradeAuthority:
      return Outcome(s.SendGuildGradeAuthority(c.a, c.c, error));
    case C::kChargeGuildPower:
      return Outcome(s.SendGuildChargePower(c.a, error));
    case C::kAnswerQuestConfirm:
      // The answer comes before the id here, while the party and guild answers pass the id first.
      return Outcome(s.SendQuestConfirm(c.c != 0, c.a, error));
    case C::kSelectQuestItem:
      return Outcome(s.SendScriptSelectItem(c.a, error));
    case C::kSetGuildMemberGrade:
      return Outcome(s.SendGuildMemberGrade(c.a, c.c, error));
    case C::kSetGuildMemberGeneral:
      return Outcome(s.SendGuildMemberGeneral(c.a, c.c != 0, error));
    case C::kOfferGuildExp:
      return Outcome(s.SendGuildOffer(c.a, error));
    case C::kInviteToGuild:
      return Outcome(s.SendGuildAddMember(c.a, error));
    case C::kAnswerGuild:
      return Outcome(s.SendGuildInviteAnswer(c.a, c.c != 0, error));
    case C::kSafeboxIn:
      // The storage cell is in b and the inventory position in a, so b goes first; the two
      // checkouts below do the same.
      return Outcome(s.SendSafeboxCheckin(int32_t(c.b), int32_t(c.a), error));
    case C::kSafeboxOut:
      return Outcome(s.SendSafeboxCheckout(int32_t(c.b), int32_t(c.a), error));
    case C::kMallOut:
      return Outcome(s.SendMallCheckout(int32_t(c.b), int32_t(c.a), error));
    case C::kGiveItem:
      return Outcome(s.SendGiveItem(c.a, int32_t(c.b), c.count, error));
    case C::kRefine:
      return Outcome(s.SendRefine(c.b, c.c, error));
    case C::kSoulRefine:
      return Outcome(s.SendDragonSoulRefine(c.c, c.numbers, error));
    case C::kSash:
      return Outcome(s.SendSash(c.c, c.b, int32_t(c.a), error));
    case C::kCubeRenewal:
      return Outcome(s.SendCubeRenewal(c.c, c.b, c.a, error));
    case C::kAttr67:
      // The arguments leave in the order the operation received them: c, x, b, a. The second was
      // queued as a float and is truncated before it becomes unsigned again.
      return Outcome(s.Send67Attr(c.c, uint32_t(TruncatedInt(c.x)), c.b, c.a, error));
    case C::kAttr67Close:
      return Outcome(s.Send67AttrClose(error));
    case C::kQuestInput:
      return Outcome(s.SendQuestInput(c.text, error));
    default:
      // Reporting kSent keeps an unknown kind from being taken for a failed send.
      return Result::kSent;  // unknown kinds do nothing more
  }
}

}  // namespace r6m
