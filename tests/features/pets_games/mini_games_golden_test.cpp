// The mini-games' panel looks rendered by llvmpipe over art drawn with
// Pillow (tests/features/pets_games/mini_games_art.py), compared with
// reviewed images (golden/): Catch the King's setup page and a game in
// play, the Okey waiting page and a game during a reward, the fishing pond.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "features/pets_games/catch_king.h"
#include "features/pets_games/fish_game.h"
#include "features/pets_games/okey.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"

namespace mini_games_golden_test {

// Renders several mini-game panels one after another at a fixed 900 by 804 and compares each with
// its golden image. The views are filled by hand and go straight to the draw functions, with no
// server events, presses or update steps, so a picture depends only on the fields set here.
class MiniGamesGolden : public r6test::GoldenTest {
 protected:
  MiniGamesGolden() {
    width = 900;
    height = 804;
  }
  void Art() {
    AddPythonArt(std::string(R6M_TEST_SOURCE_DIR) + "/mini_games_art.py");
    r6test::AddKitArt(files);
  }
};

TEST_F(MiniGamesGolden, PanelLooks) {
  Art();
  Create();
  // This is a global; okey_test sets it to 1 to get the desktop layouts, so the panel look needs 0
  // here.
  r6m::gDesktopPoint = 0;
  r6app::CatchKingWindow k;
  k.view.open = true;
  k.view.sets = 3;
  r6app::DrawCatchKing(hud, 0, shaders, width, height, k.view, k.buttons);
  Compare("catch_king_setup", Render());

  // A reference, so open and the 3 sets from the setup page carry over into the game picture.
  r6app::CatchKingView& v = k.view;
  v.started = true;
  v.deck = {3, 1, 2, 0, 1, 1};
  v.card = 3;
  v.board[0] = 2, v.board[7] = 5, v.board[12] = 1, v.board[18] = 4;
  // Cells 10 to 14 form the completed line the status text speaks of, and the picked cell 12 lies
  // in it.
  for (int i = 10; i < 15; ++i) v.lineCells[size_t(i)] = true;
  v.tableCard = 1;
  v.pickedCell = 12;
  v.pickTime = 99.0;
  v.blockedCell = 7;
  v.blockedTime = 99.8;
  v.points = 420;
  v.record = 510;
  v.status = U"Mayor: +30, sigues con tu carta. ¡Línea completa!";
  // Fixed clock: the pick is 1 s old and the block 0.2 s old on every run.
  v.now = 100;
  r6app::DrawCatchKing(hud, 0, shaders, width, height, k.view, k.buttons);
  Compare("catch_king_game", Render());

  r6app::OkeyWindow o;
  o.view.open = true;
  r6app::DrawOkey(hud, 0, shaders, width, height, o.view, o.buttons);
  Compare("okey_waiting", Render());
  o.view.playing = true;
  // Each pair is colour, then number; {0, 0} leaves the fourth slot empty.
  o.view.hand = {{{1, 3}, {2, 5}, {3, 8}, {0, 0}, {2, 2}}};
  o.view.table = {{{1, 4}, {1, 5}, {1, 6}}};
  o.view.deckCount = 17;
  o.view.totalScore = 240;
  o.view.lastPoints = 100;
  o.view.rewardTime = 100;
  // Catches the reward effect 0.35 s after its start; okey_test expects no points shown by 1.5 s.
  o.view.now = 100.35;
  r6app::DrawOkey(hud, 0, shaders, width, height, o.view, o.buttons);
  Compare("okey_game", Render());

  r6app::FishGameWindow f;
  r6app::FishGameView& p = f.view;
  p.open = true;
  p.title = U"Pesca";
  p.fishX = 110, p.fishY = 80, p.fishAngle = 30;
  p.inZone = true;
  p.ripple = true, p.rippleX = 100, p.rippleY = 90;
  p.hitKind = 1, p.hitX = 110, p.hitY = 70;
  p.goals = 1;
  p.timeLeft = 0.4f;
  p.hurry = true;
  r6app::DrawFishGame(hud, 0, shaders, width, height, f.view, f.buttons);
  Compare("fish_game", Render());
}

}  // namespace mini_games_golden_test
