#pragma once
// The server's command words: one ordered table whose first matching row
// takes a line. A row hands the word to the folder whose record it writes,
// or to a handler of a feature that reads its own arguments. Each handler
// starts as its folder's function (while a window is not built, a stand-in
// that drops the line and says so in the log once per run); tests put
// recording ones in their place, and an empty one does nothing.
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "app/hud/command_args.h"
#include "app/screens/studio_screen.h"
#include "features/atlas/atlas_hooks.h"
#include "features/gm/gm_hooks.h"
#include "features/pets_games/skill_group_hooks.h"
#include "features/progression/progression_hooks.h"
#include "features/quests/quests_hooks.h"

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

class Application;

struct CommandHandlers {
  std::function<void(const r6m::WindowContext& c, int a, int b)> npcWarpFail = TellNpcWarpFail;
  // The game-master panel's and the mercenaries' words, on that folder's record.
  std::function<void(GmState& gm, const std::string& word, std::istream& in, double now)>
      botAdmin = BotAdminCommand;
  std::function<void(GmState& gm, std::istream& in, double now)> merc = MercCommand;
  std::function<void(GmState& gm, std::istream& in)> mercMessages = MercMessagesCommand;
  std::function<void(GmState& gm, const std::string& word, std::istream& in, double now)>
      mercGuild = MercGuildCommand;
  std::function<void(const std::string& word, std::istream& in, double now)> dailyReward =
      DailyRewardCommand;
  // The skill-group choice window.
  std::function<void(PetsGamesState& s, const r6m::WindowContext& c)> openAutoSkill =
      OpenAutoSkillOf;
  // True when the mission book took the word.
  std::function<bool(QuestsState& q, const r6m::WindowContext& c, const std::string& word,
                     std::istream& in)>
      mission = OnMissionCommand;
  std::function<void()> loadTitleTexts;  // null: the application's own
};

// A branch gets the HUD's context (built once for the line), the word and
// the line's stream after it; false lets the later rows try (only the rows
// that ask a handler whether it takes the word). A window's word handler
// has the same form.
using CommandBranch = bool (*)(Application& a, const r6m::WindowContext& c,
                               const std::string& word, std::istream& in);

struct CommandRow {
  int number;             // the row's place, shared by the words of one row
  std::string_view word;  // empty: the branch decides
  bool prefix;
  CommandBranch branch;
};

const std::vector<CommandRow>& CommandTable();

// Runs one line through the table; the number of the row that took it, 0
// when none did (an unknown word, an empty line).
int HandleCommandLine(Application& a, const std::string& line);

// The branches that write the application's own records; the rows of the
// window folders call those folders' functions.
bool SystemCommand(Application& a, const r6m::WindowContext& c, const std::string& word,
                   std::istream& in);
// The window folders' words, with the HUD's context: the entries of the
// window table name these for their words.
bool ItemWords(Application& a, const r6m::WindowContext& c, const std::string& word,
               std::istream& in);
bool WorldCommand(Application& a, const r6m::WindowContext& c, const std::string& word,
                  std::istream& in);
bool DelegatedCommand(Application& a, const r6m::WindowContext& c, const std::string& word,
                      std::istream& in);
bool EmotionCommand(Application& a, const r6m::WindowContext& c, const std::string& word,
                    std::istream& in);
bool MissionCommand(Application& a, const r6m::WindowContext& c, const std::string& word,
                    std::istream& in);

}  // namespace r6app
