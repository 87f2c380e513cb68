// The router of the server's command words: every line's first word is tried
// against one ordered table, exact and case-sensitive except the three
// prefix rows, and the first row that takes it runs. A word that no row
// takes, and an empty line, change nothing.
#include "app/application/command_router.h"

#include <sstream>

#include "app/application/application.h"

namespace r6app {

namespace {

bool Matches(const CommandRow& row, const std::string& word) {
  if (row.word.empty()) return true;
  if (row.prefix) return std::string_view(word).substr(0, row.word.size()) == row.word;
  return word == row.word;
}

}  // namespace

const std::vector<CommandRow>& CommandTable() {
  static const std::vector<CommandRow> table = {
      {1, "quit", false, SystemCommand},
      {2, "PartyRequest", false, SocialCommand},
      {3, "COSTUME_HIDE_CLEAR", false, ItemCommand},
      {4, "COSTUME_HIDE_LIST", false, ItemCommand},
      {5, "PartyRequestDenied", false, SocialCommand},
      {6, "CloseSafebox", false, ItemCommand},
      {7, "UpdateServerInfo", false, SystemCommand},
      {8, "setblockmode", false, SocialCommand},
      {9, "TitleShow", false, WorldCommand},
      {10, "AuraShow", false, WorldCommand},
      {11, "OpenChangeLook", false, ItemCommand},
      {12, "Attr67Keep", false, ItemCommand},
      {13, "Attr67KeepItem", false, ItemCommand},
      {14, "Attr67Info", false, ItemCommand},
      {15, "Attr67Take", false, ItemCommand},
      {16, "Attr67Result", false, ItemCommand},
      {17, "ItemLook", false, ItemCommand},
      {18, "Transmute", false, ItemCommand},
      {19, "ItemDestroy", false, ItemCommand},
      {20, "sCantDestroyItemDialog", false, ItemCommand},
      {21, "CostumeTransfer", false, ItemCommand},
      {22, "AuraResult", false, DelegatedCommand},
      {23, "TitleOwned", false, ProgressionCommand},
      {24, "TitleEquipped", false, ProgressionCommand},
      {25, "ChangeEquipPage", false, ItemCommand},
      {26, "UpdateMultiFarmAffect", false, SystemCommand},
      {27, "PickUPMode", false, ItemCommand},
      {28, "OfflineShopSetFlag", false, ShopCommand},
      {29, "BattlePassClear", false, ProgressionCommand},
      {30, "BattlePassAppendMission", false, ProgressionCommand},
      {31, "BattlePassSetStatus", false, ProgressionCommand},
      {32, "BattlePassSetStatusEx", false, ProgressionCommand},
      {33, "BattlePassSetMission", false, ProgressionCommand},
      {34, "TrackDungeonInfo", false, ProgressionCommand},
      {35, "npc_warp_fail", false, DelegatedCommand},
      {36, "TrackBossInfo", false, ProgressionCommand},
      {37, "SetBeadCount", false, ProgressionCommand},
      {38, "OpenAutoSkill", false, SystemCommand},
      {39, "cards", false, DelegatedCommand},
      {40, "botadmin_", true, DelegatedCommand},
      {40, "gmpanel_", true, DelegatedCommand},
      {41, "merc_info", false, DelegatedCommand},
      {42, "merc_msgs", false, DelegatedCommand},
      {43, "merc_", true, DelegatedCommand},
      {44, "petsys", false, DelegatedCommand},
      {44, "petg_done", false, DelegatedCommand},
      {45, "daily_reward_", true, DelegatedCommand},
      {46, "quest_category", false, DelegatedCommand},
      {47, "SetAntiExp", false, PetCommand},
      {48, "PetSetSlotIndex", false, PetCommand},
      {49, "PetClearData", false, PetCommand},
      {50, "SetWheelItemData", false, ShopCommand},
      {51, "OnSetWhell", false, DelegatedCommand},
      {52, "GetWheelGiftData", false, ShopCommand},
      {53, "SetDragonCoin", false, ShopCommand},
      {54, "ZodiacInfo", false, ProgressionCommand},
      {55, "OpenUI12zi", false, ProgressionCommand},
      {56, "biodata", false, ProgressionCommand},
      {57, "biostone", false, ProgressionCommand},
      {58, "bioodul", false, ProgressionCommand},
      {59, "bioempty", false, ProgressionCommand},
      {60, "OpenFishGameWindow", false, DelegatedCommand},
      {61, "SetFishGameGoal", false, PetCommand},
      {62, "CloseFishGame", false, DelegatedCommand},
      {63, "GemOpen", false, ShopCommand},
      {64, "GemClear", false, ShopCommand},
      {65, "GemUpdateSlotCount", false, ShopCommand},
      {66, "GemSetRefreshLeftTime", false, ShopCommand},
      {67, "GemSetBuyedSlot", false, ShopCommand},
      {68, "GemSetItemsWithString", false, ShopCommand},
      {69, "OpenOfflineShop", false, ShopCommand},
      {70, "OpenBackAllItem", false, ShopCommand},
      {71, "ManagerInventoryUnlock", false, ItemCommand},
      {72, {}, false, MissionCommand},
      {73, {}, false, EmotionCommand},
      {74, "StartStaminaConsume", false, WorldCommand},
      {75, "StopStaminaConsume", false, WorldCommand},
      {76, "xmas_snow", false, WorldCommand},
      {77, "PlayMusic", false, WorldCommand},
      {78, "StoneDetect", false, WorldCommand},
      {79, "horse_state", false, WorldCommand},
      {80, "hide_horse_state", false, WorldCommand},
      {81, "combo", false, WorldCommand},
      {82, "ShowMeSafeboxPassword", false, ItemCommand},
      {83, "ShowMeMallPassword", false, ShopCommand},
      {84, "CloseMall", false, ShopCommand},
      {85, "RefineSuceeded", false, ItemCommand},
      {85, "RefineFailed", false, ItemCommand},
      {86, "cube", false, DelegatedCommand},
      {87, "CubeRenewalResult", false, ItemCommand},
      {88, "community_mine", false, SocialCommand},
      {89, "community_blocked", false, SocialCommand},
      {89, "community_unblocked", false, SocialCommand},
      {90, "community_settings", false, SocialCommand},
      {91, "lover_login", false, SocialCommand},
      {91, "lover_logout", false, SocialCommand},
      {91, "lover_divorce", false, SocialCommand},
      {92, "community_gloc", false, SocialCommand},
      {93, "messenger_auth", false, SocialCommand},
      {94, "mall", false, SystemCommand},
  };
  return table;
}

int HandleCommandLine(Application& a, const std::string& line) {
  std::istringstream in(line);
  std::string word;
  if (!(in >> word)) return 0;
  for (const CommandRow& row : CommandTable()) {
    if (Matches(row, word) && row.branch(a, word, in)) return row.number;
  }
  return 0;
}

void Application::HandleCommands() {
  for (const std::string& line : snapshot.commandLines) HandleCommandLine(*this, line);
}

bool DelegatedCommand(Application& a, const std::string& word, std::istream& in) {
  const CommandHandlers& h = a.commandHandlers;
  const double now = a.clock();
  if (word == "AuraResult") {
    const std::string kind = ReadArg<std::string>(in, {});
    const int value = ReadArg(in, 0);
    if (h.auraAnswer) h.auraAnswer(kind, value);
  } else if (word == "npc_warp_fail") {
    const int first = ReadArg(in, 0);
    const int second = ReadArg(in, 0);
    if (h.npcWarpFail) h.npcWarpFail(first, second);
  } else if (word == "cards") {
    if (h.cards) h.cards(in, now);
  } else if (word == "merc_info") {
    if (h.merc) h.merc(in, now);
  } else if (word == "merc_msgs") {
    if (h.mercMessages) h.mercMessages(in);
  } else if (word.compare(0, 5, "merc_") == 0) {
    if (h.mercGuild) h.mercGuild(word, in, now);
  } else if (word == "petsys" || word == "petg_done") {
    if (h.petOfficial) h.petOfficial(word, in, now);
  } else if (word.compare(0, 13, "daily_reward_") == 0) {
    if (h.dailyReward) h.dailyReward(word, in, now);
  } else if (word == "quest_category") {
    if (h.questCategory) h.questCategory(in);
  } else if (word == "OnSetWhell") {
    const int prize = ReadArg(in, 0);
    if (h.wheelResult) h.wheelResult(prize, now);
  } else if (word == "OpenFishGameWindow") {
    const int id = ReadArg(in, 0);
    if (h.openFishGame) h.openFishGame(id, now);
  } else if (word == "CloseFishGame") {
    if (h.closeFishGame) h.closeFishGame(false);
  } else if (word == "cube") {
    if (h.cube) h.cube(in);
  } else {
    // "botadmin_..." and "gmpanel_...".
    if (h.botAdmin) h.botAdmin(word, in, now);
  }
  return true;
}

bool MissionCommand(Application& a, const std::string& word, std::istream& in) {
  return a.commandHandlers.mission && a.commandHandlers.mission(word, in);
}

}  // namespace r6app
