// The main HUD drawn by OpenGL on a headless context (Mesa llvmpipe) with
// generated art, compared with reviewed pictures under golden/: the classic
// and the extended taskbar, and the skill bar in its kit and classic looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "taskbar_art.h"
#include "tests/ui/kit/golden_fixture.h"
#include "ui/hud/main_hud.h"
#include "ui/kit/hud.h"

namespace {

using r6m::Box;
using r6test::Bytes;

// A framed picture in one colour per name, so every sprite shows where it lands.
Bytes ArtPng(int w, int h, uint32_t rgb) {
  // Gives an opaque w by h picture with a one-pixel border at half brightness. The border makes
  // stretched, cut or shifted sprites show in the comparison.
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      // Halves the three channels in one step. The mask drops the bit that an odd channel shifts
      // into its neighbour; 0xC03090 becomes 0x601848.
      const uint32_t c = edge ? (rgb >> 1) & 0x7F7F7F : rgb;
      uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c), p[3] = 255;
    }
  }
  return r6test::Png(w, h, rgba);
}

uint32_t ColourOf(const std::string& name) {
  // The gauges get fixed, distinct colours so that their fill lengths can be told apart in the
  // picture. These checks come before the hash, which could give two gauges similar colours.
  if (name.find("hpgauge") != std::string::npos) return 0xD02020;
  if (name.find("spgauge") != std::string::npos) return 0x2050E0;
  if (name.find("stgauge") != std::string::npos) return 0xE0C020;
  if (name.find("exp_gauge_point") != std::string::npos) return 0xF0A000;
  // FNV-1a over the name's bytes. The same name gives the same colour on every run and platform,
  // which a stored picture needs.
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
  // Sets bit 6 in each channel, so no channel is below 0x40 and even the halved border stays at
  // 0x20 or more, visible on black.
  return 0x404040 | (h & 0xBFBFBF);
}

class MainHudGolden : public r6test::GoldenTest {
 protected:
  MainHudGolden() { width = 720, height = 200; }

  // Every sprite its own framed picture.
  void Art(const std::vector<r6test::SpriteSize>& sprites) {
    // Builds the sprite sheet text, one line per sprite: name, file, offset 0 0, then the size
    // twice. A 20 by 10 sprite at index 3 ends in "tb/3.png 0 0 20 10 20 10". The sheet leaves out
    // the "ui/" that the file's own key carries. The tests call this before Create.
    std::string sheet;
    for (size_t i = 0; i < sprites.size(); ++i) {
      const r6test::SpriteSize& s = sprites[i];
      const std::string file = "tb/" + std::to_string(i) + ".png";
      sheet += s.name + " " + file + " 0 0 " + std::to_string(s.w) + " " + std::to_string(s.h) +
               " " + std::to_string(s.w) + " " + std::to_string(s.h) + "\n";
      files["ui/" + file] = ArtPng(s.w, s.h, ColourOf(s.name));
    }
    files["ui/pc/sprites.txt"] = r6test::Text(sheet);
  }

  void Draw() {
    // The clock is held at 0.25 s, so anything that moves with time is drawn alike on every run.
    r6m::DrawMainHud(m, hud, 0, shaders, width, height, data, frame, 0.25);
  }

  r6m::MainHud m;
  r6m::MainHudFrame frame;
  r6m::HudData data;
  // The frame holds pointers to these vectors, so they are members and outlive the Draw and Render
  // calls of a test.
  std::vector<r6m::SkillSlot> slots;
  std::vector<r6m::QuickCell> page, all;
};

TEST_F(MainHudGolden, ClassicTaskbar) {
  Art(r6test::ClassicTaskbarSprites());
  files["icons/potion.png"] = ArtPng(16, 16, 0xC03090);
  files["icons/skill.png"] = ArtPng(16, 16, 0x30C0C0);
  Create();
  m.panelStyle = r6m::kPanelTaskbar;
  data.hp = 70, data.maxHp = 100, data.hpRecovery = 20;
  data.sp = 40, data.maxSp = 100, data.stamina = 80, data.maxStamina = 100;
  data.exp = 60, data.nextExp = 100;
  page.resize(8);
  page[0].icon = "potion", page[0].count = 12;
  // This cell carries a texture handle where the first one names its icon. The handle comes from
  // hud.Icon, hence after Create.
  page[1].texture = hud.Icon("skill").texture, page[1].coolFraction = 0.5f;
  page[1].coolSeconds = 2.5f;
  frame.pageCells = &page;
  frame.switches.quickPage = 1;
  Draw();
  Compare("taskbar_classic", Render());
}

TEST_F(MainHudGolden, ExtendedTaskbarWithRowsChooserAndWallet) {
  std::vector<r6test::SpriteSize> sprites = r6test::ClassicTaskbarSprites();
  const std::vector<r6test::SpriteSize> more = r6test::ExtendedTaskbarSprites();
  sprites.insert(sprites.end(), more.begin(), more.end());
  Art(sprites);
  files["ui/pc/menu_btn_auto.png"] = ArtPng(16, 16, 0x60E060);
  files["icons/potion.png"] = ArtPng(16, 16, 0xC03090);
  Create();
  m.panelStyle = r6m::kPanelTaskbar;
  data.hp = 30, data.maxHp = 100, data.sp = 90, data.maxSp = 100;
  data.conquerorLevel = 0, data.exp = 35, data.nextExp = 100;
  data.gold = 1234567, data.gems = 4200;
  all.resize(32);
  all[8].icon = "potion", all[8].count = 3;  // page 1, first cell: the middle row
  frame.allCells = &all;
  // The values go in by position, so adding or moving a member of the switches changes what this
  // line sets.
  frame.switches = {2, 1, 2, 1, true, true, true};
  Draw();
  Compare("taskbar_extended", Render());
}

// The design height of the touch HUD, so the arrangement panel's unit is 1.
class SkillBarGolden : public MainHudGolden {
 protected:
  // Runs after the base constructor and replaces its height of 200; the width stays 720.
  SkillBarGolden() { height = 402; }
};

TEST_F(SkillBarGolden, KitAndClassicLooksWithArrangementAndChat) {
  files["ui/slots/frame.png"] = ArtPng(32, 32, 0x806040);
  files["ui/slots/fire.png"] = ArtPng(32, 32, 0xE06020);
  files["icons/atlas.png"] = ArtPng(16, 16, 0x2080E0);
  files["ui/hud/win_panel.png"] = ArtPng(16, 16, 0x303848);
  files["ui/hud/win_button_main.png"] = ArtPng(16, 16, 0x8A6A3A);
  Create();
  const uint16_t atlas = hud.Icon("atlas").texture;
  // The slots below stand 60 apart across and 70 down, so a radius of 26 leaves gaps of 8 and 18
  // and no slot covers another.
  const auto slot = [&](float x, float y) {
    r6m::SkillSlot s;
    s.x = x, s.y = y, s.radius = 26;
    return s;
  };
  r6m::SkillSlot kit = slot(40, 50);
  kit.frameSprite = "ui/slots/frame", kit.iconSprite = "ui/slots/fire";
  kit.cooldown = 0.4f, kit.cooldownSeconds = 12, kit.label = U"M1";
  // Mixes the two looks: a kit frame sprite around a plain texture, with no icon sprite, which
  // would win over the texture.
  r6m::SkillSlot ring = slot(100, 50);
  ring.frameSprite = "ui/slots/frame", ring.texture = atlas;
  ring.autoOn = true, ring.progress = 0.3f, ring.countText = U"7";
  r6m::SkillSlot classic = slot(40, 120);
  classic.texture = atlas, classic.cooldown = 0.7f, classic.cooldownSeconds = 2.4f;
  classic.thickRing = true, classic.label = U"G";
  r6m::SkillSlot flash = slot(100, 120);
  flash.texture = atlas, flash.readyFlash = 0.1f;
  slots = {kit, ring, classic, flash};
  frame.skillSlots = &slots;
  m.editingSkills = true;
  m.chatBox = {160, 130, 56, 40};
  m.chatOpen = true;
  // The player needs some hp here: a dead one gets no skill bar, chat button or arrangement panel,
  // and the picture would lose its subject.
  data.hp = 80, data.maxHp = 100;
  Draw();
  Compare("skill_bar", Render());
}

}  // namespace
