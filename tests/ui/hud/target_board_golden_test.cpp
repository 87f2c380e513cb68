// The target board in each look over generated art, drawn by OpenGL on a
// headless context (Mesa llvmpipe) and compared with reviewed images.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/hud/target_board.h"

namespace {

using r6m::TargetBoardButtons;
using r6m::TargetBoardView;
using r6test::Canvas;
using r6test::Framed;

class TargetGolden : public r6test::GoldenTest {
 protected:
  TargetGolden() {
    width = 760;
    height = 400;
  }

  // The board's own pictures and sprites, each in a colour of its own.
  void AddBoardArt() {
    files["ui/hud/target_board.png"] = Framed(65, 44, 4, 0xD8B070FF, 0x302418E8).Png();
    files["ui/hud/target_board_boss.png"] = Framed(90, 28, 3, 0xF04030FF, 0x401010F0).Png();
    files["ui/hud/target_level.png"] = Framed(24, 24, 3, 0xFFD060FF, 0x603010FF).Png();
    files["ui/hud/target_hp_frame.png"] = Framed(33, 12, 1, 0xC0A070FF, 0x101010FF).Png();
    files["ui/hud/target_hp_trail.png"] = Framed(49, 8, 1, 0xF0E0C0FF, 0xD8C8A8FF).Png();
    files["ui/hud/target_hp_fill.png"] = Framed(49, 8, 1, 0xFF6050FF, 0xC02018FF).Png();
    files["ui/hud/target_btn_whisper.png"] = Framed(32, 32, 4, 0x80C0FFFF, 0x204060FF).Png();
    files["ui/hud/target_btn_trade.png"] = Framed(32, 32, 4, 0x80FF80FF, 0x206020FF).Png();
    files["icons/00010.png"] = Framed(32, 32, 3, 0xE0E0E0FF, 0x6080A0FF).Png();
    files["icons/00020.png"] = Framed(32, 96, 3, 0xE0E0E0FF, 0xA06040FF).Png();
    std::string sheet(files["ui/pc/sprites.txt"].begin(), files["ui/pc/sprites.txt"].end());
    Canvas extra(64, 64, 0);
    extra.Rect(0, 0, 32, 32, 0x282018FF);  // slot base
    extra.Frame(0, 0, 32, 32, 2, 0x706050FF);
    extra.Rect(32, 0, 16, 16, 0x3080F0FF);  // info closed
    extra.Rect(48, 0, 16, 16, 0xF08030FF);  // info open
    extra.Rect(0, 32, 50, 18, 0x506040FF);  // thin button
    extra.Frame(0, 32, 50, 18, 2, 0xB0C090FF);
    files["ui/classic/target.png"] = extra.Png();
    sheet += "public/slot_base classic/target.png 0 0 32 32 64 64\n";
    sheet += "flag/info1 classic/target.png 32 0 48 16 64 64\n";
    sheet += "flag/info3 classic/target.png 48 0 64 16 64 64\n";
    for (const char* state : {"01", "02", "03"}) {
      sheet += std::string("public/small_thin_button_") + state +
               " classic/target.png 0 32 50 50 64 64\n";
    }
    files["ui/pc/sprites.txt"] = r6test::Bytes(sheet.begin(), sheet.end());
  }
  static TargetBoardView Monster(int drops) {
    TargetBoardView v;
    v.open = true;
    v.title = U"Lv.27 Lobo gris";
    v.tag = U"Lobo gris";
    v.name = U"Lobo gris";
    v.showHp = true;
    v.hp = 0.62f;
    v.canDetail = true;
    v.detailsOpen = true;
    v.vid = 7;
    v.level = 27;
    v.grade = 2;
    v.infoLines = {U"Vida 12.000", U"Da\u00f1o 40 - 55", U"", U"Raza: animal"};
    v.infoText = U"Sin objetos";
    for (int i = 0; i < drops; ++i) {
      v.drops.push_back({i % 3 == 2 ? "00020" : "00010", U"x", i % 4 + 1, i % 3 == 2 ? 3 : 1,
                         uint32_t(10 + i)});
    }
    v.selectedDrop = 1;
    return v;
  }
  void Draw(const TargetBoardView& v, float w, float h, double clock) {
    r6m::DrawTargetBoard(hud, 0, shaders, w, h, v, buttons, trail, clock);
  }
  TargetBoardButtons buttons;
  r6m::TargetTrail trail;
};

// A monster with its details on a short screen (two rows of drops, the
// second drop selected, the scroll bar), and a player's board with its menu
// beside it.
TEST_F(TargetGolden, ClassicLook) {
  r6test::AddClassicArt(files);
  AddBoardArt();
  files.erase("ui/hud/target_board.png");  // without the kit board the classic one shows
  Create();
  hud.uiScale = 1;
  TargetBoardView monster = Monster(30);
  monster.firstDrop = 9;
  monster.selectedDrop = 10;
  Draw(monster, 420, 180, 0);
  TargetBoardView player;
  player.open = true;
  player.title = U"Otro";
  player.showHp = true;
  player.hp = 0.3f;
  player.labels = {U"Susurrar", U"Comerciar", U"Grupo"};
  // Centred on the right part of the canvas.
  r6m::DrawTargetBoard(hud, 0, shaders, 1252, 400, player, buttons, trail, 0);
  Compare("target_board_classic", Render());
}

// An ordinary monster with its trail after a hit, the menu with picture and
// text buttons; a boss board beside it.
TEST_F(TargetGolden, KitLook) {
  r6test::AddKitArt(files);
  r6test::AddClassicArt(files);
  AddBoardArt();
  Create();
  hud.uiScale = 1;
  TargetBoardView v = Monster(0);
  v.detailsOpen = false;
  v.hp = 1;
  Draw(v, 340, 400, 10);
  v.hp = 0.4f;
  v.labels = {U"Susurrar", U"Comerciar", U"Duelo"};
  v.keys = {"TARGET_BUTTON_WHISPER", "TARGET_BUTTON_EXCHANGE", "TARGET_BUTTON_FIGHT"};
  Draw(v, 340, 400, 10.1);  // the trail stands at 0.94
  TargetBoardView boss = Monster(0);
  boss.detailsOpen = false;
  boss.grade = 5;
  boss.vid = 9;
  // Centred on the right half of the canvas.
  r6m::DrawKitTargetBoard(hud, 0, shaders, 1140, boss, buttons, trail, 11);
  Compare("target_board_kit", Render());
}

// The desktop: the classic board with its information sprite and the drop
// list below it.
TEST_F(TargetGolden, DesktopLook) {
  r6test::AddClassicArt(files);
  AddBoardArt();
  r6m::gDesktopPoint = 1;
  Create();
  hud.uiScale = 1;
  Draw(Monster(12), 640, 400, 0);
  Compare("target_board_desktop", Render());
}

}  // namespace
