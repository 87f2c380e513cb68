/*
 * Feeds arbitrary bytes, split into lines, to the application's server command handling. One
 * application is built on first use and serves all inputs. Each run overwrites the snapshot fields
 * it sets, handles the lines, answers a question left open, and empties the lists that would
 * otherwise grow from run to run.
 */
#include "tests/net/fuzz/command_fuzz.h"

#include <memory>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/screens/screens.h"
#include "net/world_records.h"
#include "tests/support/app_platform.h"
#include "tests/support/temp_dir.h"

namespace r6fuzz {

namespace {

// `app` is declared last, so it is destroyed before the platform and the folder it was given.
struct Rig {
  r6test::TempDir dir;
  r6test::AppPlatform platform;
  std::unique_ptr<r6app::Application> app;

  Rig() {
    platform.shared = dir.path();
    platform.packed["config/build.txt"] = "host=game.example\n";
    platform.packed["ui/locale_game.txt"] =
        "MULTI_FARM_ACTIVE_CHAT\t|cFF9CF09CGranja|r activa|c\n"
        "MESSENGER_DO_YOU_ACCEPT_ADD_FRIEND_1\t%s %s %d\n";
    app = std::make_unique<r6app::Application>(platform);
    // A fixed clock keeps time from changing the outcome of an input.
    app->clock = [] { return 500.0; };
    app->network.published.inGame = true;
    r6m::ServerEntry server;
    server.host = "play.example";
    // One channel has no name and one a number too large for a signed 64-bit integer.
    server.channels = {{"CH1", 13001}, {"", 13002}, {"CH99999999999999999999", 13003}};
    app->screens.servers = {server};
    app->screens.serverPath = dir / "server.txt";
    app->tables.inventoryLayout.bagCells = 180;
  }
};

Rig& TheRig() {
  static Rig rig;
  return rig;
}

}  // namespace

void RunCommandInput(const uint8_t* data, size_t size) {
  Rig& rig = TheRig();
  r6app::Application& a = *rig.app;
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size && lines.size() <= 256; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += char(data[i]);
    }
  }
  // The loop stops on reaching 257 lines; the last, still empty, is cut here.
  if (lines.size() > 256) lines.resize(256);
  auto entity = [](uint32_t vid, uint16_t race, float x, float y) {
    r6net::Entity e;
    e.vid = vid;
    e.race = race;
    e.position = {x, y, 0};
    // 0xF1 followed by a digit is not valid UTF-8.
    e.name = "N\xF1" + std::to_string(vid);
    return e;
  };
  // Id 2 appears twice on purpose, next to an id of 0 and the largest 16-bit race.
  a.snapshot.entities = {entity(0, 0, 0, 0), entity(1, 5, 100, 100), entity(2, 2, -50, 10),
                         entity(2, 65535, 7, 7), entity(7, 3, 0, 0)};
  a.snapshot.mainVid = 7;
  a.snapshot.skillLevels.assign(size % 2 ? 123 : 122, r6net::SkillLevel{int32_t(size % 5)});
  a.snapshot.loverKnown = true;
  a.snapshot.loverName = "Amor";
  a.snapshot.commandLines = std::move(lines);
  a.HandleCommands();
  r6m::QuestionBox& q = a.hudState.question;
  if (q.view.open) {
    // The callback is copied and the box closed first, so an answer may replace the question, or
    // open a new one, while it runs.
    const auto answer = size % 2 ? q.onYes : q.onClose;
    q.view.open = false;
    if (answer) answer();
  }
  a.network.commands.clear();
  a.chatLog = r6m::ChatLog{};
  rig.platform.opened.clear();
}

}  // namespace r6fuzz
