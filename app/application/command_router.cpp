// The router of the server's command words: every line's first word is tried
// against one ordered table, exact and case-sensitive except the three
// prefix rows, and the first row that takes it runs. A word that no row
// takes, and an empty line, change nothing.
#include "app/application/command_router.h"

#include <algorithm>
#include <sstream>

#include "app/application/application.h"
#include "app/application/window_table.h"
#include "features/items/items_hooks.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "app/screens/screens.h"
#include "features/progression/progression_hooks.h"
#include "app/world/world_frame.h"
#include "features/pets_games/pets_games_hooks.h"
#include "ui/hud/main_hud_state.h"

namespace r6app {

namespace {

// Carries the snapshot's command lines to the functions that act on them. HandleCommands feeds the
// lines in turn to HandleCommandLine, which splits off the word and walks the rows by rising
// number until one both matches and returns true. The branches tried for a line share one stream,
// so a branch that declines should do so before reading, or the later rows get fewer arguments.
// The table is built once from the rows here and the words of the window table.
bool Matches(const CommandRow& row, const std::string& word) {
  // Has to come first: the word of a line is never empty here, so the comparisons below would not
  // match such a row by equality.
  if (row.word.empty()) return true;
  // substr stops at the word's end, so a word shorter than the prefix, such as "merc" against
  // "merc_", simply compares unequal.
  if (row.prefix) return std::string_view(word).substr(0, row.word.size()) == row.word;
  return word == row.word;
}

// The rows of the folders: each hands the word to its folder's function
// with the HUD's context, and takes it.
bool PetsGames(Application& a, const r6m::WindowContext&, const std::string& word,
               std::istream& in) {
  PetsGamesCommand(a.petsGames, word, in);
  return true;
}

bool Progression(Application& a, const r6m::WindowContext& c, const std::string& word,
                 std::istream& in) {
  // Must run before the refresh below, which fills the title list from the record this call
  // updates.
  ProgressionCommand(a.progression, c, word, in);
  // The end of the owned titles refreshes the title list while it shows.
  if (word == "TitleEquipped" && a.screens.musicList.open && a.screens.musicList.titles) {
    FillTitleList(a.progression, a.screens.musicList, a.screens.titleTexts, &a.platform,
                  a.nameTags);
  }
  return true;
}

bool Affects(Application& a, const r6m::WindowContext&, const std::string& word,
             std::istream& in) {
  r6m::AffectsCommand(a.mainHud.affects, word, in);
  return true;
}

bool Minimap(Application& a, const r6m::WindowContext& c, const std::string& word,
             std::istream& in) {
  r6m::MinimapCommand(a.mainHud.minimap, c, word, in);
  return true;
}

}  // namespace

// Kept outside the unnamed namespace because the header declares it for use by the window table's
// entries.
bool ItemWords(Application& a, const r6m::WindowContext& c, const std::string& word,
               std::istream& in) {
  ItemsFolderCommand(a.items, c, word, in);
  return true;
}


// The router's own rows and the windows' words, in the rows' order; a row
// of a built window's word stands in its entry of the window table.
const std::vector<CommandRow>& CommandTable() {
  // Built on the first call and kept for the whole run, so the window table is read just once.
  static const std::vector<CommandRow> table = [] {
    std::vector<CommandRow> rows = {
        {1, "quit", false, SystemCommand},
        {7, "UpdateServerInfo", false, SystemCommand},
        {9, "TitleShow", false, WorldCommand},
        {10, "AuraShow", false, WorldCommand},
        {17, "ItemLook", false, ItemWords},
        {21, "CostumeTransfer", false, ItemWords},
        {23, "TitleOwned", false, Progression},
        {24, "TitleEquipped", false, Progression},
        {26, "UpdateMultiFarmAffect", false, SystemCommand},
        {27, "PickUPMode", false, ItemWords},
        {29, "BattlePassClear", false, Progression},
        {30, "BattlePassAppendMission", false, Progression},
        {31, "BattlePassSetStatus", false, Progression},
        {32, "BattlePassSetStatusEx", false, Progression},
        {33, "BattlePassSetMission", false, Progression},
        {34, "TrackDungeonInfo", false, Progression},
        {35, "npc_warp_fail", false, DelegatedCommand},
        {36, "TrackBossInfo", false, Progression},
        {37, "SetBeadCount", false, Minimap},
        {38, "OpenAutoSkill", false, SystemCommand},
        {40, "botadmin_", true, DelegatedCommand},
        {40, "gmpanel_", true, DelegatedCommand},
        {41, "merc_info", false, DelegatedCommand},
        {42, "merc_msgs", false, DelegatedCommand},
        {43, "merc_", true, DelegatedCommand},
        {45, "daily_reward_", true, DelegatedCommand},
        {47, "SetAntiExp", false, WorldCommand},
        {48, "PetSetSlotIndex", false, PetsGames},
        {49, "PetClearData", false, PetsGames},
        {54, "ZodiacInfo", false, Minimap},
        {55, "OpenUI12zi", false, Progression},
        {56, "biodata", false, Progression},
        {57, "biostone", false, Progression},
        {58, "bioodul", false, Progression},
        {59, "bioempty", false, Progression},
        {61, "SetFishGameGoal", false, PetsGames},
        {71, "ManagerInventoryUnlock", false, ItemWords},
        {72, {}, false, MissionCommand},
        {73, {}, false, EmotionCommand},
        {74, "StartStaminaConsume", false, WorldCommand},
        {75, "StopStaminaConsume", false, WorldCommand},
        {76, "xmas_snow", false, WorldCommand},
        {77, "PlayMusic", false, WorldCommand},
        {78, "StoneDetect", false, WorldCommand},
        {79, "horse_state", false, Affects},
        {80, "hide_horse_state", false, Affects},
        {81, "combo", false, WorldCommand},
        {94, "mall", false, SystemCommand},
    };
    for (const WindowEntry& e : WindowTable()) {
      // The rows keep a view of the word, not a copy, so the text behind it has to live as long as
      // this table.
      for (const WindowWord& w : e.words) rows.push_back({w.number, w.word, w.prefix, w.handler});
    }
    // The numbers set who is asked first, and a stable sort keeps rows of one number in the order
    // they were added, own rows before window words. Rows 72 and 73 match any word, so "combo" at
    // 81 is reached only after the mission and emotion branches decline it. "merc_info" at 41
    // likewise stands before the prefix "merc_" at 43.
    std::stable_sort(rows.begin(), rows.end(), [](const CommandRow& l, const CommandRow& r) {
      return l.number < r.number;
    });
    return rows;
  }();
  return table;
}

int HandleCommandLine(Application& a, const std::string& line) {
  std::istringstream in(line);
  std::string word;
  // Fails for an empty line and for one of blanks alone; returning here also saves building the
  // context.
  if (!(in >> word)) return 0;
  const r6m::WindowContext c = a.Context(kViewHud, a.clock());
  for (const CommandRow& row : CommandTable()) {
    // The branch runs only if the row matches. For "quit" the first row matches, SystemCommand
    // returns true and the result is 1; the later rows are not asked.
    if (Matches(row, word) && row.branch(a, c, word, in)) return row.number;
  }
  return 0;
}

void Application::HandleCommands() {
  // Lines run in their order in the snapshot, which matters because some words build on earlier
  // ones, such as a list that is cleared and then filled. A handler must not change this list
  // while the loop walks it.
  for (const std::string& line : snapshot.commandLines) HandleCommandLine(*this, line);
}

bool DelegatedCommand(Application& a, const r6m::WindowContext& c, const std::string& word,
                      std::istream& in) {
  // Each handler may be empty, and calling an empty std::function throws, hence the test before
  // every call below.
  const CommandHandlers& h = a.commandHandlers;
  const double now = a.clock();
  if (word == "npc_warp_fail") {
    // Read into locals one at a time: C++ does not fix the order in which call arguments are
    // evaluated, so reading inside the call could swap the two numbers.
    const int first = r6m::ReadArg(in, 0);
    const int second = r6m::ReadArg(in, 0);
    if (h.npcWarpFail) h.npcWarpFail(c, first, second);
  } else if (word == "merc_info") {
    if (h.merc) h.merc(a.gm, in, now);
  } else if (word == "merc_msgs") {
    // The two exact "merc_" words are tested above this prefix; placed after it they would go to
    // the guild handler instead.
    if (h.mercMessages) h.mercMessages(a.gm, in);
  } else if (word.compare(0, 5, "merc_") == 0) {
    if (h.mercGuild) h.mercGuild(a.gm, word, in, now);
  } else if (word.compare(0, 13, "daily_reward_") == 0) {
    if (h.dailyReward) h.dailyReward(word, in, now);
  } else {
    // "botadmin_..." and "gmpanel_...".
    if (h.botAdmin) h.botAdmin(a.gm, word, in, now);
  }
  // Taken even when the handler is empty, so the later rows do not see the word.
  return true;
}

bool MissionCommand(Application& a, const r6m::WindowContext& c, const std::string& word,
                    std::istream& in) {
  // Unlike the delegated words, an empty handler gives false here and the word goes on to the
  // following rows, as it does when the mission book declines it.
  return a.commandHandlers.mission && a.commandHandlers.mission(a.quests, c, word, in);
}

}  // namespace r6app
