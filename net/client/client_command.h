#pragma once
// The two queue records of the network client: a pre-game choice and an in-game
// command, both built on the main thread and served by the session thread.
#include <cstdint>
#include <string>
#include <vector>

#include "net/session.h"

namespace r6m {

struct ClientChoice {
  enum Kind : int32_t { kEnter = 0, kCreate = 1, kEmpire = 2, kDelete = 3 };
  int32_t kind = kEnter;
  int32_t slot = 0;
  int32_t job = 0;
  int32_t shape = 0;
  int32_t empire = 0;
  std::string text;  // the new character's name, or the account's delete code
};

struct ClientCommand {
  // The command kinds; each is sent by one builder of the session.
  enum Kind : int32_t {
    kMove, kAttack, kSyncPosition, kTarget, kTargetInfo, kChat, kPickUp, kUseSkill, kFishing,
    kSkillHit, kFlyTarget, kAddFlyTarget, kShoot, kUseItem, kMoveItem, kUseItemOn, kClickNpc,
    kAnswerScript, kOpenQuestLetter, kBuyFromShop, kSellToShop, kLeaveShop, kBuyFromOfflineShop,
    kLeaveOfflineShop, kOfflineShopRequest, kBuildOfflineShop, kOfflineShopTitle,
    kOfflineShopDecoration, kSwitchbotStart, kSwitchbotStop, kShopSearch, kDungeonInfo, kBattlePass,
    kCatchKing, kAddFriendByVid, kAddFriendByName, kRemoveFriend, kWhisper, kDropItem, kDropGold,
    kAddQuickSlot, kRemoveQuickSlot, kExchange, kInviteToParty, kAnswerParty, kRemoveFromParty,
    kSetPartyRole, kSummonPartyMember, kSetPartyExpMode, kPostGuildComment, kDeleteGuildComment,
    kRefreshGuildComments, kRenameGuildGrade, kSetGuildGradeAuthority, kChargeGuildPower,
    kAnswerQuestConfirm, kSelectQuestItem, kSetGuildMemberGrade, kSetGuildMemberGeneral,
    kOfferGuildExp, kInviteToGuild, kAnswerGuild, kSafeboxIn, kSafeboxOut, kMallOut, kGiveItem,
    kRefine, kSoulRefine, kSash, kCubeRenewal, kAttr67, kAttr67Close, kQuestInput,
    kLastKind = kQuestInput
  };
  int32_t kind = 0;
  std::vector<int32_t> numbers;
  std::vector<r6net::Session::ShopListing> listings;
  r6net::Session::ShopSearchQuery query;
  uint32_t b = 0;
  std::string text;
  std::string text2;
  uint8_t func = 0;
  uint8_t c = 0;
  float rotation = 0;
  float x = 0;
  float y = 0;
  uint32_t a = 0;
  uint64_t amount = 0;
  // Item counts: the packets carry up to four bytes of them, more than `c` holds.
  uint32_t count = 0;
};

// The integer a float of a record stands for, truncated toward zero. Floats that come from
// server positions may be anything: not a number gives 0, beyond 32 bits saturates.
int32_t TruncatedInt(float value);

}  // namespace r6m
