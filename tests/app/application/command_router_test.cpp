// The server command router: which row takes each word, in table order, and
// what the inline branches leave in the features' state, argument edge cases
// included.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/application/command_router.h"
#include "app/application/hud_frame_state.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "app/screens/screens.h"
#include "app/world/emotion.h"
#include "app/world/projectiles.h"
#include "app/world/skill_use.h"
#include "app/world/stone_detect.h"
#include "app/world/world_frame.h"
#include "features/items/items_state.h"
#include "features/pets_games/pets_games_state.h"
#include "features/progression/progression_state.h"
#include "features/shops/shops_state.h"
#include "features/social/social_state.h"
#include "net/world_records.h"
#include "tests/app/application/app_test_support.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "ui/hud/main_hud_state.h"

namespace {

using r6app::Application;
using r6test::AppWorld;

// The clock of these tests stands still at this time, so expected times can be written as exact
// sums, for example kRouterNow + 300 for a temple timer, and compared without a tolerance.
constexpr double kRouterNow = 1000;

// A test here drives the router in one of two ways: HandleCommandLine gives back the number of the
// row that took a line, while Run goes through the frame's own path and returns nothing. What a
// line did is then read from the application's state, from `calls` or from Sent.
class CommandRouter : public testing::Test {
 protected:
  // LinesLeaveTheirState calls this again for each of its cases, so it must leave nothing behind
  // from an earlier application: the platform is built anew and the old application is replaced
  // together with its state.
  void SetUp() override {
    w.Build();
    // A row is a word, a tab and a text. The notices lose the |cFF9CF09C and |r marks, and the
    // colour arrives apart as 0x9CF09C. The party text keeps its leading blank, which parts it
    // from the name before it, and the two friend texts are joined into one question with the name
    // put in for %s.
    w.platform.packed["ui/locale_game.txt"] =
        "MULTI_FARM_ACTIVE_CHAT\t|cFF9CF09CGranja|r activa\n"
        "MULTI_FARM_DEACTIVE_CHAT\tGranja |cFFFFC8C8parada|r\n"
        "PARTY_DO_YOU_ACCEPT\t te invita al grupo\n"
        "MESSENGER_DO_YOU_ACCEPT_ADD_FRIEND_1\t%s quiere ser tu amigo.\n"
        "MESSENGER_DO_YOU_ACCEPT_ADD_FRIEND_2\t¿Aceptas?\n";
    app = std::make_unique<Application>(w.platform);
    app->clock = [] { return kRouterNow; };
    app->network.published.inGame = true;  // lines to the server are queued only in the game
    Record();
  }

  // Every handler records its call, with what is left of the line for those
  // that read their own arguments.
  void Record() {
    r6app::CommandHandlers& h = app->commandHandlers;
    // Reads from wherever the router left the stream, the blank after the word included.
    // "merc_info 7" is therefore recorded as "merc| 7", which shows that the handler got the
    // stream just after the word.
    auto rest = [](std::istream& in) {
      std::string text;
      std::getline(in, text);
      return text;
    };
    // This handler gets its two numbers already parsed, unlike those below that are handed the
    // stream, so the record shows what the router itself read.
    h.npcWarpFail = [this](const r6m::WindowContext&, int a, int b) {
      calls.push_back("npc_warp_fail " + std::to_string(a) + " " + std::to_string(b));
    };
    // Row 40 takes words by their beginning, so the full word is handed on and recorded:
    // "botadmin_list x" and "gmpanel_x" reach the same handler and differ only by it.
    h.botAdmin = [this, rest](r6app::GmState&, const std::string& word, std::istream& in,
                              double) { calls.push_back("botadmin " + word + "|" + rest(in)); };
    h.merc = [this, rest](r6app::GmState&, std::istream& in, double) {
      calls.push_back("merc|" + rest(in));
    };
    h.mercMessages = [this, rest](r6app::GmState&, std::istream& in) {
      calls.push_back("merc_msgs|" + rest(in));
    };
    h.mercGuild = [this, rest](r6app::GmState&, const std::string& word, std::istream& in,
                               double) {
      calls.push_back("merc_guild " + word + "|" + rest(in));
    };
    h.dailyReward = [this, rest](const std::string& word, std::istream& in, double) {
      calls.push_back("daily_reward " + word + "|" + rest(in));
    };
    h.openAutoSkill = [this](r6app::PetsGamesState&, const r6m::WindowContext&) {
      calls.push_back("auto_skill");
    };
    // The returned value decides who takes the line: false lets the router go on to the rows after
    // this one. The emote words of row 73 come after row 72, so a recorder that returned true for
    // everything would swallow "clap 5".
    h.mission = [this](r6app::QuestsState&, const r6m::WindowContext&, const std::string& word,
                       std::istream&) {
      if (word != "mission_word") return false;
      calls.push_back("mission " + word);
      return true;
    };
    h.loadTitleTexts = [this] { calls.push_back("title_texts"); };
  }

  // Takes the queue and empties it, so a second call reports just what was queued since the first.
  // Commands other than chat have no text to compare and appear as "kind" with their number.
  std::vector<std::string> Sent() {
    std::vector<std::string> lines;
    for (const auto& c : app->network.commands) {
      const bool chat = c.kind == r6m::ClientCommand::kChat;
      lines.push_back(chat ? c.text : "kind " + std::to_string(c.kind));
    }
    app->network.commands.clear();
    return lines;
  }

  // Replaces the snapshot's lines and runs them as a frame does. An empty list stands for a frame
  // in which the server sent no words.
  void Run(const std::vector<std::string>& lines) {
    app->snapshot.commandLines = lines;
    app->HandleCommands();
  }

  // The application is built on this world's platform. Members are destroyed in reverse order, so
  // `w` has to stay declared before `app` to outlive it.
  AppWorld w;
  std::unique_ptr<Application> app;
  std::vector<std::string> calls;
};

// Each word reaches its row, the handlers getting the stream just after the
// word; the prefix rows and the rows before them in order; words no row takes.
TEST_F(CommandRouter, EveryWordReachesItsRowInTableOrder) {
  struct Case {
    std::string line;
    // The expected return value of HandleCommandLine, 0 when no row takes the line.
    int row;
    std::string call;  // the handler's record, empty: none
  };
  // Near misses stand beside the real words. "PartyRequestDenied" must not fall to the row of
  // "PartyRequest", so plain rows compare the whole word. "merc_info" and "merc_msgs" have rows
  // before the prefix "merc_", which takes the bare prefix too, but not "merc". Case counts as
  // well, so "Quit" reaches nothing, and "RefineSuceeded" is matched in exactly that spelling.
  const Case cases[] = {
      {"quit", 1, ""},
      {"PartyRequest 5", 2, ""},
      {"COSTUME_HIDE_CLEAR", 3, ""},
      {"COSTUME_HIDE_LIST 1 1", 4, ""},
      {"PartyRequestDenied", 5, ""},
      {"CloseSafebox", 6, ""},
      {"UpdateServerInfo 1", 7, ""},
      {"setblockmode 3", 8, ""},
      {"TitleShow 5 2", 9, "title_texts"},
      {"AuraShow 5 9", 10, ""},
      {"OpenChangeLook", 11, ""},
      {"Attr67Keep 1 2", 12, ""},
      {"Attr67KeepItem 1 0 0", 13, ""},
      {"Attr67Info", 14, ""},
      {"Attr67Take", 15, ""},
      {"Attr67Result 2", 16, ""},
      {"ItemLook 3 4", 17, ""},
      {"Transmute 1", 18, ""},
      {"ItemDestroy 1", 19, ""},
      {"sCantDestroyItemDialog", 20, ""},
      {"CostumeTransfer 2", 21, ""},
      {"AuraResult kind 3", 22, ""},
      {"TitleOwned 1 2", 23, ""},
      {"TitleEquipped 1", 24, ""},
      {"ChangeEquipPage 1", 25, ""},
      {"UpdateMultiFarmAffect 1 0", 26, ""},
      {"PickUPMode 1 2", 27, ""},
      {"OfflineShopSetFlag 3", 28, ""},
      {"BattlePassClear", 29, ""},
      {"BattlePassAppendMission 1 Empty 0 5 0 0", 30, ""},
      {"BattlePassSetStatus 1 60 Empty", 31, ""},
      {"BattlePassSetStatusEx 1", 32, ""},
      {"BattlePassSetMission 1 2", 33, ""},
      {"TrackDungeonInfo 1|2|3", 34, ""},
      {"npc_warp_fail 4 5", 35, "npc_warp_fail 4 5"},
      {"TrackBossInfo 1 2 3", 36, ""},
      {"SetBeadCount 4", 37, ""},
      {"OpenAutoSkill", 38, "auto_skill"},
      {"cards 1 2", 39, ""},
      {"botadmin_list x", 40, "botadmin botadmin_list| x"},
      {"botadmin_", 40, "botadmin botadmin_|"},
      {"gmpanel_x", 40, "botadmin gmpanel_x|"},
      {"merc_info 7", 41, "merc| 7"},
      {"merc_msgs 8", 42, "merc_msgs| 8"},
      {"merc_x 9", 43, "merc_guild merc_x| 9"},
      {"merc_", 43, "merc_guild merc_|"},
      {"petsys 1", 44, ""},
      {"petg_done", 44, ""},
      {"daily_reward_y 2", 45, "daily_reward daily_reward_y| 2"},
      {"quest_category 3", 46, ""},
      {"SetAntiExp 1", 47, ""},
      {"PetSetSlotIndex 4", 48, ""},
      {"PetClearData", 49, ""},
      {"SetWheelItemData 1|2", 50, ""},
      {"OnSetWhell 3", 51, ""},
      {"GetWheelGiftData 1 2", 52, ""},
      {"SetDragonCoin 5", 53, ""},
      {"ZodiacInfo 1 2 3 4 5", 54, ""},
      {"OpenUI12zi 1 2 3 4", 55, ""},
      {"biodata 1 2 3", 56, ""},
      {"biostone 1", 57, ""},
      {"bioodul 1", 58, ""},
      {"bioempty", 59, ""},
      {"OpenFishGameWindow 2", 60, ""},
      {"SetFishGameGoal 3", 61, ""},
      {"CloseFishGame", 62, ""},
      {"GemOpen", 63, ""},
      {"GemClear", 64, ""},
      {"GemUpdateSlotCount 3", 65, ""},
      {"GemSetRefreshLeftTime 3", 66, ""},
      {"GemSetBuyedSlot 1 1", 67, ""},
      {"GemSetItemsWithString 1#2#3#4#0", 68, ""},
      {"OpenOfflineShop", 69, ""},
      {"OpenBackAllItem", 70, ""},
      {"ManagerInventoryUnlock Hide|1|0", 71, ""},
      {"mission_word 1", 72, "mission mission_word"},
      {"clap 5", 73, ""},
      {"dig_motion", 73, ""},
      {"kiss 1 2", 73, ""},
      {"french_kiss 1 2", 73, ""},
      {"slap 1 2", 73, ""},
      {"StartStaminaConsume 1 2", 74, ""},
      {"StopStaminaConsume 2", 75, ""},
      {"xmas_snow 1", 76, ""},
      {"PlayMusic 1 a.mp3", 77, ""},
      {"StoneDetect 5 1 90", 78, ""},
      {"horse_state 1 2 3", 79, ""},
      {"hide_horse_state", 80, ""},
      {"combo 1", 81, ""},
      {"ShowMeSafeboxPassword", 82, ""},
      {"ShowMeMallPassword", 83, ""},
      {"CloseMall", 84, ""},
      {"RefineSuceeded", 85, ""},
      {"RefineFailed", 85, ""},
      {"cube open 3", 86, ""},
      {"CubeRenewalResult 1 2 3 5", 87, ""},
      {"community_mine 1 hola", 88, ""},
      {"community_blocked x", 89, ""},
      {"community_unblocked x", 89, ""},
      {"community_settings 4", 90, ""},
      {"lover_login", 91, ""},
      {"lover_logout", 91, ""},
      {"lover_divorce", 91, ""},
      {"community_gloc x 1 2", 92, ""},
      {"messenger_auth x", 93, ""},
      {"mall https://shop.example/", 94, ""},
      // Nothing takes these.
      {"unknown 1", 0, ""},
      {"", 0, ""},
      {"   ", 0, ""},
      {"Quit", 0, ""},
      {"quitx", 0, ""},
      {"merc", 0, ""},
      {"gmpanel", 0, ""},
      {"dailyreward_x", 0, ""},
      {"mission_wordx", 0, ""},
      {"RefineSucceeded", 0, ""},
      {"OnSetWheel 1", 0, ""},
      {"Clap 5", 0, ""},
  };
  // Index 0 is for the lines no row takes and 1 to 94 for the rows, hence 95 places.
  std::vector<bool> seen(95, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The cases share one application, so the record of the line before has to go first; the state
    // those lines leave stays.
    calls.clear();
    EXPECT_EQ(r6app::HandleCommandLine(*app, c.line), c.row);
    // An empty `call` has to become an empty list. Put into the braces as it is, it would make a
    // list holding one empty string and never match.
    EXPECT_EQ(calls, c.call.empty() ? std::vector<std::string>{}
                                    : std::vector<std::string>{c.call});
    seen[size_t(c.row)] = true;
  }
  // A row that has no line in the cases above fails here, so a new row needs a case, and both this
  // bound and the size of `seen` must grow with it.
  for (int row = 1; row <= 94; ++row) EXPECT_TRUE(seen[size_t(row)]) << "row " << row;
  // The table holds the rows in their order.
  int last = 0;
  // Several entries may share a number, as a number may repeat but not fall or skip. Starting from
  // 0 with steps of at most one and ending at 94, the table must hold every number from 1 to 94.
  for (const r6app::CommandRow& row : r6app::CommandTable()) {
    EXPECT_GE(row.number, last);
    EXPECT_LE(row.number, last + 1);
    last = row.number;
  }
  EXPECT_EQ(last, 94);
}

// The folders' own handlers: the skill-group choice opens only for a main
// character without a group, the reminder cleared either way; the mission
// book takes only its own words, so emotes still play.
TEST_F(CommandRouter, TheFoldersHandlersByDefault) {
  // Throws away the recorders SetUp put in, so the lines below run the handlers a fresh
  // CommandHandlers brings.
  app->commandHandlers = r6app::CommandHandlers{};
  struct Case {
    int32_t group;
    bool opens;
  };
  // The player, a vael of race 6.
  app->snapshot.mainVid = 5;
  // The entity's vid equals mainVid, which makes it the main character. Race 6 is 2 modulo 4, the
  // VAEL of ClassWord.
  r6net::Entity self;
  self.vid = 5;
  self.race = 6;
  app->snapshot.entities = {self};
  for (const Case& c : {Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(c.group);
    // The window is closed and the reminder set again before each line, so both results below come
    // from this line and not from the case before.
    app->petsGames.autoSkill.view.open = false;
    app->hudFrame.skillGroupAlert = true;
    app->snapshot.skillGroup = c.group;
    EXPECT_EQ(r6app::HandleCommandLine(*app, "OpenAutoSkill"), 38);
    EXPECT_EQ(app->petsGames.autoSkill.view.open, c.opens);
    EXPECT_FALSE(app->hudFrame.skillGroupAlert);
  }
  // The clap has to pass the mission handler of row 72 to reach row 73. "mission_word" belonged to
  // the recorder alone, so now no row takes it, while "RemoveMissionData" is one of the mission
  // book's own words.
  EXPECT_EQ(r6app::HandleCommandLine(*app, "clap 3"), 73);
  EXPECT_EQ(r6app::HandleCommandLine(*app, "mission_word 1"), 0);
  EXPECT_EQ(r6app::HandleCommandLine(*app, "RemoveMissionData 1"), 72);
  // Here it is enough that some row takes the line. The last one also leaves a mission behind: its
  // token "11|2" must come out below as item 11 with count 2.
  for (const char* line : {"cards 1", "merc_x", "botadmin_", "cube 1", "AuraResult a 1",
                           "BattlePassAppendMission 1 11|2 0 1 0 0"}) {
    EXPECT_NE(r6app::HandleCommandLine(*app, line), 0) << line;
  }
  // The reward token goes through the pass's own reader.
  EXPECT_EQ(app->progression.passEx.missions.back().rewards,
            (std::vector<std::pair<uint32_t, int32_t>>{{11, 2}}));
}

// Counts lines, not occurrences: a line that holds the text twice adds one. The log is not tied to
// one application, so a test clears it before the lines it wants to count.
int LinesLoggedWith(const std::string& text) {
  int n = 0;
  for (const std::string& line : r6m::RecentLog()) n += line.find(text) != std::string::npos;
  return n;
}

// With the handlers the program has, only the stand-ins of the windows not
// built (the game-master panel's and the mercenaries') tell the log that
// their window is not available, once per kind in a run, at information
// level; every other word of the router's table, its own rows' and the
// built windows', tells nothing, however often it comes.
TEST_F(CommandRouter, OnlyWordsOfWindowsNotBuiltAreToldOncePerRun) {
  struct Case {
    std::string line;
    // For a prefix row this is the prefix and not the whole word, so "gmpanel_open" is told as
    // "gmpanel_" and "merc_other" as "merc_".
    std::string told;  // the word the log names
    int row;           // the row that takes it
  };
  // Seven lines but five told words. "botadmin_" and "gmpanel_" share row 40 and are still told
  // apart, while "merc_guild" and "merc_other" count as one.
  const Case standIns[] = {
      {"botadmin_list 1", "botadmin_", 40}, {"botadmin_", "botadmin_", 40},
      {"gmpanel_open", "gmpanel_", 40},     {"merc_info 1", "merc_info", 41},
      {"merc_msgs a", "merc_msgs", 42},     {"merc_guild 1", "merc_", 43},
      {"merc_other", "merc_", 43},
  };
  std::set<std::string> told;
  for (const Case& c : standIns) told.insert(c.told);
  Application program(w.platform);  // the handlers as the program sets them
  program.clock = [] { return kRouterNow; };
  program.network.published.inGame = true;
  // Cleared after the application is built, so that nothing logged while it was made enters the
  // counts.
  r6test::ClearRecentLog();
  // The repeated passes are what shows "once": with a single pass, a message told at each arrival
  // would be missed for the words that have one line here.
  for (int pass = 0; pass < 3; ++pass) {
    for (const Case& c : standIns) {
      SCOPED_TRACE(c.line);
      EXPECT_EQ(r6app::HandleCommandLine(program, c.line), c.row);
    }
    // Every word of the table once more, a prefix with something after it.
    for (const r6app::CommandRow& row : r6app::CommandTable()) {
      // A row without a word of its own offers nothing to build a line from.
      if (row.word.empty()) continue;
      // A prefix row gets an "x" behind its prefix, so "merc_" is tried as "merc_x". The words
      // come without arguments, and a row must take its word even then.
      const std::string word = std::string(row.word) + (row.prefix ? "x" : "");
      SCOPED_TRACE(word);
      EXPECT_EQ(r6app::HandleCommandLine(program, word), row.number);
    }
  }
  // The colon after the word keeps the counts apart: the text for "merc_" does not match the line
  // told for "merc_info".
  for (const std::string& word : told) {
    EXPECT_EQ(LinesLoggedWith("server word " + word + ": its window is not available yet"), 1)
        << r6test::LogDump();
  }
  // The total equals the number of told words, five, so no other word of the table produced such a
  // line.
  EXPECT_EQ(LinesLoggedWith("its window is not available yet"), int(told.size()))
      << r6test::LogDump();

  // Built windows' words taken by the router's own rows, the emotions and
  // unknown words tell nothing; the fishing game's word opens its window.
  r6test::ClearRecentLog();
  // Lines of built windows are mixed with words that nothing takes, "merc" and the empty line
  // among them. The rows are not checked here, just the silence of the log.
  for (const char* line : {"npc_warp_fail 1 2", "cards 1", "petsys 1", "petg_done",
                           "daily_reward_open 1", "OpenFishGameWindow 3", "PartyRequestDenied",
                           "GemOpen", "clap 3", "CubeRenewalResult 1", "ClearBookMission",
                           "RemoveMissionData 1", "nobody_knows 1", "merc", "UpdateMission",
                           "quest_category 1", ""}) {
    r6app::HandleCommandLine(program, line);
  }
  EXPECT_FALSE(r6test::Logged("not available")) << r6test::LogDump();
  // The word did its work in the window's state, so the silence does not come from a line that was
  // dropped.
  EXPECT_TRUE(program.petsGames.fish.view.open);
  r6app::HandleCommandLine(program, "CloseFishGame");
  EXPECT_FALSE(r6test::Logged("not available")) << r6test::LogDump();

  // Each run tells its own log once more.
  Application again(w.platform);
  // `program` has already told "merc_info", yet `again` tells it once more and then stays quiet on
  // its second pass: what was told is remembered by the application, not by the process.
  for (int pass = 0; pass < 2; ++pass) r6app::HandleCommandLine(again, "merc_info 1");
  EXPECT_EQ(LinesLoggedWith("server word merc_info: its window is not available yet"), 1);
}

// A stand-in's word and a built window's reach whatever handler the router
// has: the recording ones of this fixture see the rest of their lines.
TEST_F(CommandRouter, DelegatedWordsReachTheHandlersTheRouterHas) {
  // The handler of "merc_info" is not given the word, so its record has the fixed name alone. The
  // two prefix handlers get the full word and record it before the bar.
  Run({"merc_info 7", "merc_guild 1", "daily_reward_open 2"});
  EXPECT_EQ(calls, (std::vector<std::string>{"merc| 7", "merc_guild merc_guild| 1",
                                             "daily_reward daily_reward_open| 2"}));
}

// The horse's level the server's words leave is the one the world's mount
// rules read through the window context.
TEST_F(CommandRouter, TheHorseWordsReachTheCombat) {
  Run({"horse_state 12 3 4"});
  // The level is read through a context asked for after the line has run, the way the mount rules
  // read it, and not from the field the router wrote.
  EXPECT_EQ(r6app::HorseLevel(app->Context(0, kRouterNow)), 12);
  Run({"hide_horse_state"});
  EXPECT_EQ(r6app::HorseLevel(app->Context(0, kRouterNow)), 0);
}

// The lines of a frame run in arrival order, each once.
TEST_F(CommandRouter, TheLinesOfAFrameRunInOrder) {
  // The title words sit between the recorded ones and leave no record themselves, so `calls` must
  // show a, b, c in the order of arrival with nothing between them.
  Run({"merc_info a", "merc_msgs b", "TitleOwned 1 5", "TitleEquipped 1", "merc_info c"});
  EXPECT_EQ(calls, (std::vector<std::string>{"merc| a", "merc_msgs| b", "merc| c"}));
  EXPECT_EQ(app->progression.titles.owned, (std::map<int32_t, int32_t>{{1, 5}}));
  calls.clear();
  // No owned line comes before this "TitleEquipped", so the pair {1, 5} of the frame before goes,
  // and the owned line after it starts a list that holds {2, 6} alone.
  Run({"TitleEquipped 1", "TitleOwned 2 6"});
  EXPECT_EQ(app->progression.titles.owned, (std::map<int32_t, int32_t>{{2, 6}}));
  // The lines of the last frame must not run again when a frame brings none.
  Run({});
  EXPECT_TRUE(calls.empty());
}

// Lines and what they leave in the state, the arguments' edge cases with them.
TEST_F(CommandRouter, LinesLeaveTheirState) {
  struct Case {
    const char* name;
    // Sets the state the lines meet, mostly to values that differ from the expected ones, so that
    // a line which does nothing is noticed.
    std::function<void(Application&)> before;
    std::vector<std::string> lines;
    std::function<void(Application&)> check;
  };
  auto none = [](Application&) {};
  // Each case runs on a fresh application, so its order among the others does not matter. Several
  // are pairs around a limit: "combo 1" leaves 0 with 122 skill entries and gives 2 with 123, so
  // the list must be at least 123 long before its level counts.
  const Case cases[] = {
      {"costume slot 7 and none change nothing",
       [](Application& a) {
         a.items.inventory.costumeHide = {true, false, true, false, false, false, false};
       },
       {"COSTUME_HIDE_LIST 7 0", "COSTUME_HIDE_LIST", "COSTUME_HIDE_LIST 6 1"},
       [](Application& a) {
         // There are seven slots, 0 to 6. Slot 7 lies just past the end and must not be written,
         // the bare word names no slot, and slot 6 is the last one that may change.
         EXPECT_EQ(a.items.inventory.costumeHide,
                   (std::array<bool, 7>{true, false, true, false, false, false, true}));
       }},
      {"a malformed slot reads 0 and the value after it fails",
       [](Application& a) { a.items.inventory.costumeHide[0] = true; }, {"COSTUME_HIDE_LIST x 1"},
       [](Application& a) { EXPECT_FALSE(a.items.inventory.costumeHide[0]); }},
      {"costume clear", [](Application& a) { a.items.inventory.costumeHide.fill(true); },
       {"COSTUME_HIDE_CLEAR"},
       [](Application& a) { EXPECT_EQ(a.items.inventory.costumeHide, (std::array<bool, 7>{})); }},
      {"a bare Transmute is result 0",
       [](Application& a) { a.items.sash.transmuteSlots = {4, 5, 6}; }, {"Transmute"},
       [](Application& a) {
         // The first slot keeps its 4 and the other two are emptied, -1 being the mark of an empty
         // slot.
         EXPECT_EQ(a.items.sash.transmuteSlots, (std::array<int32_t, 3>{4, -1, -1}));
       }},
      {"storage rows 40 of kind 3", none, {"ManagerInventoryUnlock Hide|40|3"},
       [](Application& a) {
         // Kind 0 is the bag, and the storages count from 1, so kind 3 lands at index 2. Forty
         // rows reach 180, the same bound the huge count below ends at.
         EXPECT_EQ(a.items.openStorageCells, (std::array<int32_t, 5>{-1, -1, 180, -1, -1}));
       }},
      {"bag rows -5", none, {"ManagerInventoryUnlock Hide|-5|0"},
       [](Application& a) { EXPECT_EQ(a.tables.inventoryLayout.openBagCells, 90); }},
      {"one number changes nothing", none, {"ManagerInventoryUnlock Hide|7"},
       [](Application& a) {
         // Both the row count and the kind must be there. With one of them missing, the -1 of a
         // layout the server has not described yet stays.
         EXPECT_EQ(a.tables.inventoryLayout.openBagCells, -1);
         EXPECT_EQ(a.items.openStorageCells, (std::array<int32_t, 5>{-1, -1, -1, -1, -1}));
       }},
      {"huge row counts saturate",
       [](Application& a) { a.tables.inventoryLayout.bagCells = 400; },
       {"ManagerInventoryUnlock Hide|99999999999999999999|0",
        "ManagerInventoryUnlock Hide|429496730|1"},
       [](Application& a) {
         // The first count does not fit in 64 bits. The second does, but at five cells a row
         // 429496730 rows make 2147483650, just past the largest int, 2147483647. Both must end at
         // their bounds, the 400 bag cells set above and the 180 of a storage, and not wrap to a
         // negative number. The five cells show in the bag: two rows open 100, a negative count
         // 90.
         EXPECT_EQ(a.tables.inventoryLayout.openBagCells, 400);
         EXPECT_EQ(a.items.openStorageCells[0], 180);
       }},
      {"bag rows 2 of a larger bag",
       [](Application& a) { a.tables.inventoryLayout.bagCells = 400; },
       {"ManagerInventoryUnlock Hide|2|0", "ManagerInventoryUnlock Hide|2|6"},
       [](Application& a) { EXPECT_EQ(a.tables.inventoryLayout.openBagCells, 100); }},
      {"a gem entry of four fields is skipped", none,
       {"GemSetItemsWithString 1#2#3#4|2#20#1#50#1#|3#30#2#60#0|x"},
       [](Application& a) {
         // Entries are parted by bars and fields by "#". The first entry has four fields and the
         // last has one, so both are skipped. "2#20#1#50#1#" has its five: place 2, item 20, count
         // 1, price 50 and the bought mark.
         const auto& gems = a.shops.gem.items;
         ASSERT_EQ(gems.size(), 2u);
         EXPECT_EQ(gems.at(2).vnum, 20u);
         EXPECT_EQ(gems.at(2).count, 1);
         EXPECT_EQ(gems.at(2).price, 50);
         EXPECT_TRUE(gems.at(2).bought);
         EXPECT_EQ(gems.at(3).vnum, 30u);
         EXPECT_FALSE(gems.at(3).bought);
       }},
      {"trackers with t 0",
       [](Application& a) {
         a.progression.track.tracks.clear();
         r6app::TrackEntry dungeon, boss;
         // The tracks are found by different fields, a dungeon by bossNumber and a boss by
         // bossIndex. Each starts with the opposite of the `ready` it must end with.
         dungeon.kind = 0, dungeon.bossNumber = 7, dungeon.ready = false;
         boss.kind = 1, boss.bossIndex = 3, boss.ready = true;
         a.progression.track.tracks = {dungeon, boss};
       },
       {"TrackDungeonInfo 7|0|2#bad#8|5|1", "TrackBossInfo 3 0 4"},
       [](Application& a) {
         // Entries are parted by "#". "7|0|2" finds the dungeon: no seconds left, so it is ready
         // at the present time, with state 2. "bad" is no entry and 8 has no track, and neither
         // stops the rest.
         EXPECT_TRUE(a.progression.track.tracks[0].ready);
         EXPECT_EQ(a.progression.track.tracks[0].state, 2);
         EXPECT_EQ(a.progression.track.tracks[0].availableAt, kRouterNow);
         // For a boss, a time of 0 means the opposite of the dungeon's: neither ready nor alive.
         EXPECT_FALSE(a.progression.track.tracks[1].ready);
         EXPECT_FALSE(a.progression.track.tracks[1].alive);
         EXPECT_EQ(a.progression.track.tracks[1].channel, 4);
       }},
      {"a boss without timer",
       [](Application& a) {
         r6app::TrackEntry boss;
         boss.kind = 1, boss.bossIndex = 3, boss.ready = false;
         a.progression.track.tracks = {boss};
       },
       {"TrackBossInfo 3 65535 2"},
       [](Application& a) {
         // The time 65535 stands for no timer: the boss is there now, and availableAt stays 0
         // instead of becoming a time 65535 seconds ahead.
         EXPECT_TRUE(a.progression.track.tracks[0].ready);
         EXPECT_TRUE(a.progression.track.tracks[0].alive);
         EXPECT_EQ(a.progression.track.tracks[0].availableAt, 0);
       }},
      {"zodiac mode 2 alone", none, {"ZodiacInfo 2"},
       [](Application& a) {
         // The other numbers are missing, so mode 2 must supply the 300 seconds itself and leave
         // the task at 0.
         EXPECT_EQ(a.mainHud.minimap.temple.duration, 300);
         EXPECT_EQ(a.mainHud.minimap.temple.endTime, kRouterNow + 300);
         EXPECT_EQ(a.mainHud.minimap.temple.task, 0);
       }},
      {"zodiac complete with a sign", none, {"ZodiacInfo 1 4 5 2 120 7"},
       [](Application& a) {
         const auto& t = a.mainHud.minimap.temple;
         // The numbers after the mode are floor 4, next floor 5, task 2, 120 seconds and sign 7.
         // The sign may be left out, as the row test's shorter line shows.
         EXPECT_EQ(t.floor, 4);
         EXPECT_EQ(t.nextFloor, 5);
         EXPECT_EQ(t.task, 2);
         EXPECT_EQ(t.endTime, kRouterNow + 120);
         EXPECT_EQ(t.duration, 120);
         EXPECT_EQ(t.sign, 7);
       }},
      {"titles equipped twice leave none",
       [](Application& a) { a.progression.titles.owned = {{1, 1}}; },
       {"TitleOwned 4 1", "TitleEquipped 4", "TitleEquipped 4"},
       [](Application& a) {
         // The first "TitleEquipped" closes the list that "TitleOwned" began. The second closes
         // one with no titles in it, so none are owned, yet the equipped number is still taken.
         EXPECT_TRUE(a.progression.titles.owned.empty());
         EXPECT_EQ(a.progression.titles.equipped, 4);
       }},
      {"titles refill the title list while it shows",
       [](Application& a) {
         // The texts are marked as read and filled in here, so the list has names to show without
         // a file.
         a.screens.titleTexts.read = true;
         a.screens.titleTexts.titles = {{4, {0, U"Four", U""}}, {5, {1000, U"Five", U""}}};
         a.screens.musicList.open = a.screens.musicList.titles = true;
       },
       {"TitleOwned 5 0", "TitleEquipped 5"},
       [](Application& a) {
         // Title 5, the owned and equipped one, comes before 4, which is not owned, although its
         // number is higher.
         EXPECT_EQ(a.screens.musicList.rowIds, (std::vector<int32_t>{5, 4}));
         EXPECT_EQ(a.screens.musicList.equipped, U"Five");
       }},
      {"titles leave a music list alone",
       [](Application& a) {
         a.screens.titleTexts.read = true;
         a.screens.titleTexts.titles = {{4, {0, U"Four", U""}}};
         // The same window serves music and titles. With `titles` left false it shows music, and
         // the title words must not fill its rows.
         a.screens.musicList.open = true;
       },
       {"TitleOwned 4 0", "TitleEquipped 4"},
       [](Application& a) {
         EXPECT_FALSE(a.screens.musicList.titles);
         EXPECT_TRUE(a.screens.musicList.rows.empty());
       }},
      {"combo with 122 entries",
       [](Application& a) { a.snapshot.skillLevels.assign(122, r6net::SkillLevel{3}); },
       {"combo 1"}, [](Application& a) { EXPECT_EQ(a.world.combos.comboLevel, 0); }},
      {"combo with 123 entries",
       [](Application& a) { a.snapshot.skillLevels.assign(123, r6net::SkillLevel{3}); },
       {"combo 1"}, [](Application& a) { EXPECT_EQ(a.world.combos.comboLevel, 2); }},
      {"music kept then dropped", none, {"PlayMusic 1 song.mp3"},
       [](Application& a) {
         // The second line is run from within the check because both states matter: given
         // together, the two lines would leave just the empty name to look at.
         EXPECT_EQ(a.orderedTrack, "song.mp3");
         a.snapshot.commandLines = {"PlayMusic 0 song.mp3"};
         a.HandleCommands();
         EXPECT_EQ(a.orderedTrack, "");
       }},
      {"12x reads 12, the next number 0, the rest fails",
       [](Application& a) { a.mainHud.affects.horseSubstate = 9; }, {"horse_state 12x 3 4"},
       [](Application& a) {
         // Stream reading stops at the "x", so the level is 12. The next number meets the "x",
         // fails and is stored as 0. After that failure the stream reads nothing more, so the 9
         // set before stays.
         EXPECT_EQ(a.mainHud.affects.horseLevel, 12);
         EXPECT_EQ(a.mainHud.affects.horseHealth, 0);
         EXPECT_EQ(a.mainHud.affects.horseSubstate, 9);
       }},
      {"numbers beyond their type", none,
       {"SetBeadCount 99999999999", "SetDragonCoin 99999999999",
        "OfflineShopSetFlag 18446744073709551615"},
       [](Application& a) {
         // A number too large for its field is stored as the field's greatest value, here INT_MAX.
         // The coins are kept in 64 bits and hold 99999999999 as it is, and the shop flag is
         // exactly the largest unsigned 64-bit number.
         EXPECT_EQ(a.mainHud.minimap.temple.beads, INT_MAX);
         EXPECT_EQ(a.shops.mall.dragonCoins, 99999999999);
         EXPECT_EQ(a.shops.shop.builder.unlockedCells, UINT64_MAX);
       }},
      {"a bare word leaves the state's value, a malformed one reads 0",
       [](Application& a) { a.mainHud.minimap.temple.beads = 6; }, {"SetBeadCount"},
       [](Application& a) {
         // At the end of the line there is nothing to read and the variable is not touched, so 6
         // stays. A word that is no number makes the read fail with 0 stored, hence the second
         // half of this check.
         EXPECT_EQ(a.mainHud.minimap.temple.beads, 6);
         a.snapshot.commandLines = {"SetBeadCount x"};
         a.HandleCommands();
         EXPECT_EQ(a.mainHud.minimap.temple.beads, 0);
       }},
      {"a huge socket count ends with the line", none,
       {"Attr67KeepItem 1 2000000000", "Attr67KeepItem 3 10 1 2 3 4 5 6 7 8 9 10 2 1 100 2 200"},
       [](Application& a) {
         // The first line promises two thousand million sockets and ends, so the reading has to
         // stop with the line and not with the count. The second has ten sockets for eight places:
         // 9 and 10 must be read and dropped, or the attribute count after them would be taken
         // from the wrong place. Attribute 1 being 2 with 200 shows the reader kept in step.
         const r6net::InventoryItem& item = a.items.attr67.shown;
         EXPECT_EQ(item.count, 3u);
         EXPECT_EQ(item.sockets, (std::array<int32_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
         EXPECT_EQ(item.attrType[1], 2);
         EXPECT_EQ(item.attrValue[1], 200);
       }},
      {"auras shown and taken away", none, {"AuraShow 5 9", "AuraShow 6 3", "AuraShow 5 0"},
       [](Application& a) {
         // Aura 0 takes the entity out of the map, so vid 5 is gone and 6 keeps its 3.
         EXPECT_EQ(a.world.entities.auraShown, (std::map<uint32_t, uint32_t>{{6, 3}}));
       }},
      {"guild places cut the map index to 32 bits", none,
       {"community_gloc Ana 3 4294967297", "community_gloc Ana 4 12"},
       [](Application& a) {
         // A later line for the same name replaces the earlier place.
         EXPECT_EQ(a.social.community.guildPlaces.at("Ana"), (std::pair<int32_t, int32_t>{4, 12}));
         a.snapshot.commandLines = {"community_gloc Bo 1 4294967297"};
         a.HandleCommands();
         // 4294967297 is 2 to the 32nd plus 1, so 1 is left of it.
         EXPECT_EQ(a.social.community.guildPlaces.at("Bo"), (std::pair<int32_t, int32_t>{1, 1}));
       }},
      {"own status and blocked names", none,
       {"community_mine 2   de viaje \xE9", "community_blocked Zed", "community_blocked Ana",
        "community_unblocked Zed", "community_settings 6"},
       [](Application& a) {
         EXPECT_EQ(a.social.community.communityStatus, 2);
         // The blanks before the text are dropped and the ones inside it kept. The single byte E9
         // is decoded to é.
         EXPECT_EQ(a.social.community.communityMessage, U"de viaje é");
         EXPECT_EQ(a.social.community.blockedNames, (std::set<std::string>{"Ana"}));
         EXPECT_EQ(a.social.community.communityConfig, 6);
       }},
      {"the biologist", none, {"biodata 5 3 1", "bioodul 6"},
       [](Application& a) {
         // "biodata" set mission 5 with 3 delivered and the notice on. "bioodul 6" moves the
         // mission on and leaves the other two as they were.
         EXPECT_EQ(a.progression.biologist.mission, 6);
         EXPECT_EQ(a.progression.biologist.delivered, 3);
         EXPECT_TRUE(a.progression.biologist.notified);
         EXPECT_EQ(a.progression.biologist.state, 3);
       }},
      {"the battle pass", none,
       {"BattlePassAppendMission 4 Empty 2 10 7 1", "BattlePassAppendMission 5 Empty 1 3 0 2",
        "BattlePassSetMission 4 6", "BattlePassSetStatus 2 30 Empty"},
       [](Application& a) {
         const auto& m = a.progression.passEx.missions;
         ASSERT_EQ(m.size(), 2u);
         // The missions keep the order of their lines. Their progress is the fourth value of each
         // line, 10 and 3, and the first still has its 10 after the "BattlePassSetMission" line.
         EXPECT_EQ(m[0].progress, 10);
         EXPECT_EQ(m[0].detail, 7);
         EXPECT_EQ(m[1].progress, 3);
         EXPECT_EQ(a.progression.passEx.status, 2);
         EXPECT_EQ(a.progression.passEx.end, kRouterNow + 30);
       }},
      {"roulette items skip pieces without a bar", none,
       {"SetWheelItemData 11|2#x#12|-3#", "GetWheelGiftData 7 -1"},
       [](Application& a) {
         // Pieces are parted by "#": "x" has no bar and is skipped, and the empty end after the
         // last "#" adds nothing. Counts keep their sign, as -3 here and -1 for the gift.
         EXPECT_EQ(a.shops.mall.wheelItems,
                   (std::vector<std::pair<uint32_t, int32_t>>{{11, 2}, {12, -3}}));
         EXPECT_EQ(a.shops.mall.wheelGiftItem, 7u);
         EXPECT_EQ(a.shops.mall.wheelGiftCount, -1);
       }},
      {"stamina consumed and stopped",
       [](Application& a) { a.snapshot.stamina = 321; },
       {"StartStaminaConsume 5 900"},
       [](Application& a) {
         // The numbers are the loss per second and the stamina it starts from. The time is taken
         // from the clock, so the value to draw can be worked out between server lines.
         EXPECT_EQ(a.hudFrame.stamina.lossPerSecond, 5);
         EXPECT_EQ(a.hudFrame.stamina.startStamina, 900);
         EXPECT_EQ(a.hudFrame.stamina.startTime, kRouterNow);
         a.snapshot.commandLines = {"StopStaminaConsume 800"};
         a.HandleCommands();
         // Stopping sets the stamina the line gives and a start time of -1, for no consumption
         // running. The server's own value of that moment, 321, is kept beside it.
         EXPECT_EQ(a.hudFrame.stamina.startStamina, 800);
         EXPECT_EQ(a.hudFrame.stamina.startTime, -1);
         EXPECT_EQ(a.hudFrame.stamina.startServerStamina, 321);
       }},
      {"the horse hidden", none, {"horse_state 21 2 1", "hide_horse_state"},
       [](Application& a) {
         // Hiding the horse clears its level, the field that tells whether there is one. The
         // health of the last line is left.
         EXPECT_EQ(a.mainHud.affects.horseLevel, 0);
         EXPECT_EQ(a.mainHud.affects.horseHealth, 2);
       }},
      {"the snow with the time and the player",
       [](Application& a) { a.snapshot.mainVid = 77; }, {"xmas_snow 1"},
       [](Application& a) {
         EXPECT_TRUE(a.world.snow.serverSnow);
         EXPECT_EQ(a.world.snow.serverSnowTime, kRouterNow);
         EXPECT_EQ(a.world.snow.serverSnowVid, 77u);
       }},
      {"titles shown over entities", none, {"TitleShow 9 4", "TitleShow 9 0"},
       [](Application& a) {
         // Unlike an aura, a title of 0 stays in the map as an entry.
         EXPECT_EQ(a.nameTags.shownTitles, (std::map<uint32_t, int>{{9, 0}}));
       }},
      {"the change-look window",
       [](Application& a) { a.world.playerX = 12, a.world.playerY = 34; }, {"OpenChangeLook"},
       [](Application& a) {
         EXPECT_TRUE(a.items.sash.view.open);
         EXPECT_TRUE(a.items.sash.view.changeLook);
         // Opening empties the three slots, so items chosen earlier do not carry over. The
         // player's place is kept with the window, and the inventory opens beside it.
         EXPECT_EQ(a.items.sash.transmuteSlots, (std::array<int32_t, 3>{-1, -1, -1}));
         EXPECT_EQ(a.items.sash.openX, 12);
         EXPECT_EQ(a.items.sash.openY, 34);
         EXPECT_TRUE(a.items.inventory.view.open);
       }},
      {"pets and anti-experience", [](Application& a) { a.petsGames.petSelectedSkill = 2; },
       {"PetSetSlotIndex 8", "SetAntiExp 3", "SetFishGameGoal 12", "PetClearData"},
       [](Application& a) {
         // "PetClearData" comes last, so it undoes the cell 8 that the first line set as well as
         // the chosen skill.
         EXPECT_EQ(a.petsGames.petCell, -1);
         EXPECT_EQ(a.petsGames.petSelectedSkill, -1);
         EXPECT_EQ(a.petsGames.fish.view.goals, 12);
         EXPECT_TRUE(a.world.antiExp);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture has been set up once already for this test; doing it again gives each case a
    // fresh application, so no case sees what another left.
    SetUp();
    c.before(*app);
    Run(c.lines);
    c.check(*app);
  }
}

// The chat notices: texts as they stand or translated, their colours, one
// lover notice per log-in.
TEST_F(CommandRouter, NoticesCarryTheirTextsAndColours) {
  // The item name is filed under 11, the number the "CubeRenewalResult" lines carry. The lover's
  // name is kept as raw bytes and must be decoded for the notice.
  app->nameTags.itemNames[11] = U"Espada";
  app->social.community.communityConfig = 4;
  app->snapshot.loverKnown = true;
  app->snapshot.loverName = "Jos\xE9";
  struct Case {
    std::string line;
    std::u32string text;  // empty: no notice
    uint32_t colour;
  };
  // The order matters, since the lines share one application: the second "lover_login" is silent
  // because the first was told, and "lover_logout" lets the next one speak. In "CubeRenewalResult
  // 11 2 3 5" the last two numbers are successes and attempts, so 3 of 5 reads as 3 successes and
  // 2 failures, while 0 of 1 gives the failure text.
  const Case cases[] = {
      {"UpdateMultiFarmAffect 1 1", U"Granja activa", 0x9CF09C},
      {"UpdateMultiFarmAffect 0 1", U"Granja parada", 0xFFC8C8},
      {"UpdateMultiFarmAffect 1 0", U"", 0},
      {"ItemDestroy 1", U"Ese objeto no se puede destruir ahora.", 0xFFC8C8},
      {"ItemDestroy 0", U"", 0},
      {"sCantDestroyItemDialog", U"Ese objeto no se puede destruir.", 0xFFC8C8},
      {"CostumeTransfer 5", U"Necesitas una Transferencia de atuendo.", 0xFFC8C8},
      {"CostumeTransfer 6", U"", 0},
      {"Transmute 9", U"Habla con Ossandiren para transfigurar.", 0xFFC8C8},
      {"Transmute 10", U"", 0},
      {"Attr67Result 5", U"", 0},
      {"CubeRenewalResult 11 2 3 5",
       U"Fabricación completada: Espada x2 (3 éxitos, 2 fracasos)", 0xC6FF8A},
      {"CubeRenewalResult 11 2 0 1", U"La fabricación ha fallado: Espada (0 éxitos, 1 fracasos)",
       0xFFC8C8},
      {"lover_login", U"José se ha conectado.", 0xFFC8DC},
      {"lover_login", U"", 0},
      {"lover_logout", U"", 0},
      {"lover_login", U"José se ha conectado.", 0xFFC8DC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const size_t before = app->chatLog.records.size();
    HandleCommandLine(*app, c.line);
    const auto& records = app->chatLog.records;
    // This has to stop the test when it fails, because back() below may not be called on an empty
    // list.
    ASSERT_EQ(records.size(), before + (c.text.empty() ? 0 : 1));
    if (c.text.empty()) continue;
    EXPECT_EQ(records.back().text, c.text);
    EXPECT_EQ(records.back().colour, c.colour);
  }
  // The last "UpdateMultiFarmAffect" was "1 0": its second number asks for no notice, yet the
  // state still follows the first.
  EXPECT_EQ(app->mainHud.affects.multiFarmState, 1);
  // The same message asked as a notice.
  EXPECT_EQ(app->hudState.question.view.text,
            U"La fabricación ha fallado: Espada (0 éxitos, 1 fracasos)");
}

// Party and friend questions: the name decoded, the answer with the raw bytes.
TEST_F(CommandRouter, QuestionsSendTheirAnswers) {
  r6net::Entity e;
  e.vid = 42;
  // The byte F1 is the name's ñ. The box must show it decoded, while the command must send the
  // byte back unchanged for the server to know the name.
  e.name = "Ni\xF1o";
  app->snapshot.entities = {e};
  struct Case {
    std::string line;
    bool yes;
    std::u32string text;
    std::vector<std::string> sent;
  };
  // Vid 43 is not in the snapshot, so its question lacks the name, yet the answer still goes out
  // with the number. The offline shop's question sends a command of its own kind on yes and
  // nothing on no.
  const Case cases[] = {
      {"PartyRequest 42", true, U"Niño te invita al grupo", {"/party_request_accept 42"}},
      {"PartyRequest 42", false, U"Niño te invita al grupo", {"/party_request_deny 42"}},
      {"PartyRequest 43", true, U" te invita al grupo", {"/party_request_accept 43"}},
      {"messenger_auth Ni\xF1o", true, U"Niño quiere ser tu amigo. ¿Aceptas?",
       {"/messenger_auth y Ni\xF1o"}},
      {"messenger_auth Ni\xF1o", false, U"Niño quiere ser tu amigo. ¿Aceptas?",
       {"/messenger_auth n Ni\xF1o"}},
      {"OpenBackAllItem", true, U"Tu tienda venció y aún tiene items. ¿Recuperarlos?",
       {"kind " + std::to_string(r6m::ClientCommand::kOfflineShopRequest)}},
      {"OpenBackAllItem", false, U"Tu tienda venció y aún tiene items. ¿Recuperarlos?", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    HandleCommandLine(*app, c.line);
    r6m::QuestionBox& q = app->hudState.question;
    ASSERT_TRUE(q.view.open);
    EXPECT_EQ(q.view.text, c.text);
    // The asking name is listed while the question stands, in raw bytes. It must be gone after
    // either answer, as the end of this loop checks.
    if (c.line.rfind("messenger_auth", 0) == 0) {
      EXPECT_EQ(app->social.community.friendRequests, std::vector<std::string>{"Ni\xF1o"});
    }
    // A copy is called, not the box's own function, so the call stays valid even if the answer
    // closes or refills the box.
    auto answer = c.yes ? q.onYes : q.onClose;
    // A yes must have something to call. Closing may have nothing, as no line need be sent.
    ASSERT_TRUE(answer || !c.yes);
    if (answer) answer();
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_TRUE(app->social.community.friendRequests.empty());
  }
  // Twice in a frame: one request listed, the later box shown.
  Run({"messenger_auth A", "messenger_auth A", "PartyRequest 42"});
  // The repeated name is listed once. The party question came last and took the one box, and the
  // friend request stays listed although its question is no longer shown.
  EXPECT_EQ(app->social.community.friendRequests, std::vector<std::string>{"A"});
  EXPECT_EQ(app->hudState.question.view.text, U"Niño te invita al grupo");
}

// A friend request's name with a control byte would reshape the answer's
// command: the answer sends nothing, the request still goes from the list.
TEST_F(CommandRouter, AFriendRequestNameWithAControlByteIsNotAnswered) {
  // The 20 is the length in bytes: 14 for the word, one blank, three for "Ana", the control byte
  // and the "x".
  HandleCommandLine(*app, std::string("messenger_auth Ana\x01x", 20));
  r6m::QuestionBox& q = app->hudState.question;
  ASSERT_TRUE(q.view.open);
  ASSERT_TRUE(q.onYes);
  q.onYes();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(app->social.community.friendRequests.empty());
}

// Lines to the server: the gem list once, the workshop's requests.
TEST_F(CommandRouter, ServerLinesGoOnce) {
  Run({"GemOpen", "GemOpen", "Attr67Info", "Attr67Take"});
  // The second "GemOpen" adds no second "/gem load", while the two workshop words ask for
  // different things and both go out.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/gem load", "/attr67 info", "/attr67 take"}));
  EXPECT_TRUE(app->shops.gem.open);
}

// Only a web page opens from the mall word; anything else is refused and logged once.
TEST_F(CommandRouter, TheMallOpensOnlyWebPages) {
  struct Case {
    std::string address;
    bool opens;
  };
  const Case cases[] = {
      {"https://shop.example/mall?x=1", true}, {"HTTP://shop.example/", true},
      {"file:///etc/passwd", false},           {"javascript:alert(1)", false},
      {"http:///etc", false},                  {"", false},
      {"https://", false},                     {"/usr/bin/xterm", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    r6test::ClearRecentLog();
    w.platform.opened.clear();
    // The link of an earlier case would otherwise stay and make the count below 1 for a refused
    // address.
    app->screens.links.erase("mall");
    HandleCommandLine(*app, "mall " + c.address);
    EXPECT_EQ(w.platform.opened,
              c.opens ? std::vector<std::string>{c.address} : std::vector<std::string>{});
    EXPECT_EQ(app->screens.links.count("mall"), c.opens ? 1u : 0u);
    int logged = 0;
    for (const std::string& line : r6m::RecentLog()) {
      logged += line.find("mall address") != std::string::npos;
    }
    // A refusal is told in exactly one line, and a page that opens is not told as one.
    EXPECT_EQ(logged, c.opens ? 0 : 1);
  }
}

// A hostile music name never reaches a file outside the data.
TEST_F(CommandRouter, MusicNamesStayInsideTheData) {
  for (const char* name : {"../../etc/passwd", "/etc/passwd", "..", "a/../../b.mp3"}) {
    SCOPED_TRACE(name);
    w.platform.asked.clear();
    HandleCommandLine(*app, std::string("PlayMusic 1 ") + name);
    // The name is kept as the server sent it. It is turned into paths later, in UpdateMusic, so
    // the paths asked for there are what has to be checked.
    EXPECT_EQ(app->orderedTrack, name);
    app->UpdateMusic();
    // These are the paths the platform was asked for. The loop also holds when none was, so a name
    // may be dropped before any file is looked for.
    for (const std::string& path : w.platform.asked) {
      EXPECT_EQ(path.find(".."), std::string::npos) << path;
      EXPECT_NE(path.front(), '/') << path;
    }
  }
}

// "UpdateServerInfo": the channel by its number, "server.txt" rewritten, the
// connection pointed at it.
TEST_F(CommandRouter, TheServersChannelChoice) {
  struct Case {
    std::vector<std::string> names;
    int number;
    int channel;  // -1: nothing changes
  };
  // A name "CH" with a number is matched by that number, and the later of two equal ones wins:
  // number 1 among CH1, CH1, CH2 gives index 1. Names without a number, and CH0, count by their
  // place, so number 2 among CH1, x, CH1 is the "x". A number too large for an int ends at
  // 2147483647, which is why that choice finds index 0.
  const Case cases[] = {
      {{"CH1", "CH2", "CH3"}, 3, 2}, {{"", "", ""}, 3, 2},       {{"CH0", "CH0", "CH0"}, 2, 1},
      {{"CH1", "CH1", "CH2"}, 1, 1}, {{"CH1", "CH2"}, 9, -1},    {{}, 1, -1},
      {{"CH1", "x", "CH1"}, 2, 1},   {{"CH99999999999", "CH2"}, 2147483647, 0},
  };
  const std::string path = w.dir / "server.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.names) + " " + std::to_string(c.number));
    // The file of the case before must go, or a choice that writes nothing could not be told from
    // one that does.
    std::remove(path.c_str());
    r6m::ServerEntry entry;
    entry.host = "play.example";
    entry.port = 11002;
    entry.mark_port = 13999;
    for (size_t i = 0; i < c.names.size(); ++i) {
      // Each channel has a port of its own, 13001 plus its index, so the port in the connection
      // shows which one was taken.
      entry.channels.push_back({c.names[i], uint16_t(13001 + i)});
    }
    r6m::ServerEntry other;
    other.host = "other.example";
    // The chosen server is the second one, so taking the first by mistake would show in the host
    // and in the written index.
    app->screens.servers = {other, entry};
    app->screens.serverIndex = 1;
    app->screens.channelIndex = 0;
    app->screens.serverPath = path;
    app->netConfig = r6m::NetConfig{};
    HandleCommandLine(*app, "UpdateServerInfo " + std::to_string(c.number));
    // Python reads the file back.
    const r6test::ProcessResult python = r6test::RunProcess(
        {"/usr/bin/python3", "-c",
         "import sys,os; p=sys.argv[1]; "
         "print(open(p).read().split() if os.path.exists(p) else 'none')",
         path});
    ASSERT_EQ(python.exitCode, 0);
    const std::string& text = python.out;
    // Without a matching channel, nothing may change: no file, the old channel and the connection
    // still at its defaults.
    if (c.channel < 0) {
      EXPECT_EQ(text, "none\n");
      EXPECT_EQ(app->screens.channelIndex, 0);
      EXPECT_EQ(app->netConfig.host, r6m::NetConfig{}.host);
      continue;
    }
    // The file holds the server's index and then the channel's, both counted from 0.
    EXPECT_EQ(text, "['1', '" + std::to_string(c.channel) + "']\n");
    EXPECT_EQ(app->screens.channelIndex, c.channel);
    EXPECT_EQ(app->netConfig.host, "play.example");
    EXPECT_EQ(app->netConfig.auth_port, 11002);
    EXPECT_EQ(app->netConfig.game_port, 13001 + c.channel);
    EXPECT_EQ(app->netConfig.mark_port, 13999);
  }
}

// The emote words: motions by the table and by the partner's class, the
// player turned towards the partner only when he is one of the two.
TEST_F(CommandRouter, EmotesRequestMotions) {
  auto entity = [](uint32_t vid, uint16_t race, float x, float y) {
    r6net::Entity e;
    e.vid = vid;
    e.race = race;
    e.position = {x, y, 0};
    return e;
  };
  struct Case {
    std::string line;
    std::map<uint32_t, std::string> motions;
    float rotation;
  };
  // A partner's class picks the motion: in "french_kiss 3 6" entity 3 plays the one with an
  // assassin, as 6 is of race 1, and 6 the one with a shaman, as 3 is of race 7, which is 3 modulo
  // 4. A missing partner, 99, leaves no motion for either. Words for one take their vid unchecked,
  // 0 when it is absent, and "kiss 5 5" fills the same entry twice.
  const Case cases[] = {
      {"dig_motion 4", {{4, "DIG"}}, 10},
      {"clap", {{0, "ACTION/CLAP"}}, 10},
      {"cheer2 9", {{9, "ACTION/CHEERS_2"}}, 10},
      {"kiss 5 2", {{5, "ACTION/KISS_WITH_VAEL"}, {2, "ACTION/KISS_WITH_ASSASSIN"}}, 10},
      {"french_kiss 3 6",
       {{3, "ACTION/FRENCH_KISS_WITH_ASSASSIN"}, {6, "ACTION/FRENCH_KISS_WITH_SHAMAN"}},
       10},
      {"slap 7 5", {{7, "ACTION/SLAP_HIT"}, {5, "ACTION/SLAP_HURT"}}, 180},
      {"slap 5 7", {{5, "ACTION/SLAP_HIT"}, {7, "ACTION/SLAP_HURT"}}, 180},
      {"slap 5 99", {}, 10},
      {"kiss 5 5", {{5, "ACTION/KISS_WITH_ASSASSIN"}}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Motions, angle and place are set again for each line, so an angle still at 10 means that
    // this line did not turn the player.
    app->world.entities.emotes.clear();
    app->world.playerRotation = 10;
    app->world.playerX = 100, app->world.playerY = 100;
    // Race 5 is 1 modulo 4; the main character 7 stands at the player's place.
    app->snapshot.entities = {entity(2, 2, 0, 0), entity(3, 7, 0, 0), entity(5, 5, 100, 0),
                              entity(6, 1, 0, 0), entity(7, 0, 500, 500)};
    app->snapshot.mainVid = 7;
    EXPECT_EQ(HandleCommandLine(*app, c.line), 73);
    std::map<uint32_t, std::string> motions;
    for (const auto& [vid, emote] : app->world.entities.emotes) {
      motions[vid] = emote.clip;
      EXPECT_EQ(emote.start, kRouterNow);
      EXPECT_EQ(emote.repeats, 1);
    }
    EXPECT_EQ(motions, c.motions);
    // The player stands at 100, 100 by the world's values and entity 5 at 100, 0, which is
    // straight along the negative y axis: 180 degrees. The snapshot puts vid 7 at 500, 500, from
    // where the angle would be another, so the world's place must be the one used.
    EXPECT_EQ(app->world.playerRotation, c.rotation);
  }
  // Twelve races go round the four words three times, so the remainder by 4 decides and not a
  // table of eight.
  for (int race = 0; race < 12; ++race) {
    static const char* const kWords[4] = {"WARRIOR", "ASSASSIN", "VAEL", "SHAMAN"};
    EXPECT_STREQ(r6app::ClassWord(race), kWords[race % 4]) << race;
  }
}

// The stone detector's compass plays at every entity with the id (at the
// player's own place for the main character), turned by the server's angle.
TEST_F(CommandRouter, TheStoneDetectorPlaysItsCompass) {
  // The smallest effect the reader needs is packed under one name, and the four compass files
  // point to it. They look the same here, so this test checks place and angle; the effect for each
  // kind is checked at the end of the file.
  auto& packed = w.platform.packed;
  packed["fx/puff.mse"] =
      "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 5\n}\n"
      "Group ParticleProperty\n{\n}\n}\n";
  for (const char* name : {"find_out", "compass_small", "compass_middle", "compass_large"}) {
    packed[std::string("effects/") + name + ".txt"] = "fx/puff.mse\n";
  }
  auto entity = [](uint32_t vid, float x, float y) {
    r6net::Entity e;
    e.vid = vid;
    e.position = {x, y, 0};
    return e;
  };
  // What the game assets' loading does at graphics start.
  app->raceAssets.effectLibrary.reader = app->raceAssets.load;
  // Two entities share vid 5, so that word must play two bursts. The main character's snapshot
  // place, 900, 900, differs from the world's 100, 200, which is where the burst belongs.
  app->snapshot.entities = {entity(5, 300, 400), entity(7, 900, 900), entity(5, 310, 410)};
  app->snapshot.mainVid = 7;
  app->world.playerX = 100, app->world.playerY = 200;
  struct Case {
    std::string line;
    std::vector<std::array<float, 2>> places;
    float angle;  // the burst's turn, degrees
  };
  // The turn is 540 less the server's angle, modulo 360: 90 leaves 450 and so 90, 0 leaves 180,
  // and 540 leaves 0. Kinds -1 and 4 lie just outside the known 0 to 3, and vid 9 is nowhere, so
  // those lines play nothing.
  const Case cases[] = {
      {"StoneDetect 5 1 90", {{300, 400}, {310, 410}}, 90},
      {"StoneDetect 7 3 0", {{100, 200}}, 180},
      {"StoneDetect 7 0 540", {{100, 200}}, 0},
      {"StoneDetect 5 4 0", {}, 0},
      {"StoneDetect 5 -1 0", {}, 0},
      {"StoneDetect 9 1 0", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto& bursts = app->world.flights.bursts;
    bursts.clear();
    HandleCommandLine(*app, c.line);
    // The sizes must agree before the loop, which reads the expected places by the bursts' index.
    ASSERT_EQ(bursts.size(), c.places.size());
    for (size_t i = 0; i < bursts.size(); ++i) {
      const float* m = bursts[i]->matrix;
      // Elements 12 and 14 hold the move along the two ground axes: the second world coordinate
      // goes to the third axis, as the effect's up axis is the second.
      EXPECT_FLOAT_EQ(m[12], c.places[i][0]);
      EXPECT_FLOAT_EQ(m[14], c.places[i][1]);
      // The effect's own x axis turned by the angle about its up axis.
      EXPECT_NEAR(m[0], std::cos(c.angle * 3.14159265f / 180), 1e-5);
      // A vid of 0 ties the burst to no entity: it stays where it was started even if the entity
      // walks on.
      EXPECT_EQ(bursts[i]->followVid, 0u);
    }
  }
}

// The facing angle and the compass's turn in single precision, as numpy's
// float32 computes them.
TEST(CommandRouterAngles, MatchFloat32Arithmetic) {
  // The points cover the four axis directions, a gap that is small beside the size of the
  // coordinates, where single precision rounds most, and two equal points, for which the arc
  // tangent of 0 and 0 gives 0.
  const float points[][4] = {{0, 0, 100, 0},    {0, 0, 0, 100},      {0, 0, -100, 0},
                             {0, 0, 0, -100},   {10.5f, 3, 7, -250}, {1e5f, 2e5f, 1e5f + 1, 2e5f},
                             {-3, -4, -3, -4},  {250, 250, 249.9f, 250.1f}};
  // INT_MIN is here because 540 less it does not fit in an int: the angle has to become a float
  // before the subtraction, as in the script.
  const int angles[] = {0, 90, 180, 359, 360, 540, 541, 1000, -1, -720, 123456789, INT_MIN};
  std::string script =
      "import numpy as np\nf=np.float32\n"
      "for px,py,x,y in [";
  char buffer[200];
  for (const auto& p : points) {
    // Nine significant digits are enough to give back the very same float when read, so both sides
    // start from equal numbers.
    std::snprintf(buffer, sizeof buffer, "(%.9g,%.9g,%.9g,%.9g),", p[0], p[1], p[2], p[3]);
    script += buffer;
  }
  script +=
      "]:\n"
      "  d=np.arctan2(f(x)-f(px),f(y)-f(py))*f(180)/f(3.1415927)\n"
      "  print(np.fmod(d+f(360),f(360)).view(np.uint32))\n"
      "for a in [";
  for (int a : angles) script += std::to_string(a) + ",";
  // The results are printed as the bits of the floats, so no rounding in decimal output can hide
  // or make a difference.
  script += "]:\n  print(np.fmod(f(540)-f(a),f(360)).view(np.uint32))\n";
  // The script comes on standard input.
  const r6test::ProcessResult python = r6test::RunPython("-", {}, script);
  ASSERT_EQ(python.exitCode, 0) << "python3-numpy is needed";
  std::vector<uint32_t> bits;
  std::istringstream lines(python.out);
  for (uint32_t b = 0; lines >> b;) bits.push_back(b);
  // One number for each point and then one for each angle. `k` below runs through them in that
  // order, so a missing one would shift all that follow.
  ASSERT_EQ(bits.size(), std::size(points) + std::size(angles));
  auto bitsOf = [](float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    return b;
  };
  size_t k = 0;
  for (const auto& p : points) {
    // The arc tangent of two libraries may part in the last place.
    const float mine = r6app::FacingTowards(p[0], p[1], p[2], p[3]);
    float theirs;
    std::memcpy(&theirs, &bits[k++], 4);
    // For floats of the same sign, neighbours differ by 1 in their bits, so this allows one step.
    // The bits are widened to signed 64 bits first, since an unsigned difference would wrap when
    // the first is the smaller.
    EXPECT_LE(std::abs(int64_t(bitsOf(mine)) - int64_t(bitsOf(theirs))), 1)
        << p[0] << " " << p[1] << " " << p[2] << " " << p[3] << ": " << mine << " " << theirs;
  }
  // Subtraction and remainder leave no room for a difference between libraries, so the bits must
  // be equal. The remainder keeps the sign: 1000 gives -460 and then -100, not 260.
  for (int a : angles) EXPECT_EQ(bitsOf(r6app::StoneDetectRotation(a)), bits[k++]) << a;
}

// The compass effects by kind; other kinds play none.
TEST(CommandRouterAngles, StoneDetectEffectsByKind) {
  const std::pair<int, const char*> kinds[] = {{-1, nullptr},          {0, "find_out"},
                                               {1, "compass_small"},    {2, "compass_middle"},
                                               {3, "compass_large"},    {4, nullptr}};
  for (const auto& [kind, name] : kinds) {
    const char* effect = r6app::StoneDetectEffect(kind);
    // A null pointer may not be made into a string, so both sides turn it into an empty one before
    // they are compared.
    EXPECT_EQ(effect ? std::string(effect) : "", name ? std::string(name) : "") << kind;
  }
}

}  // namespace
