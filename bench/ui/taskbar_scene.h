#pragma once
// The main HUD's taskbar as the HUD benchmarks draw it: its classic and
// extended art, 8 cooling skill slots from 8 icon atlases and 32 quick cells.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/hud/quick_slots.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/hud/taskbar_art.h"
#include "ui/hud/main_hud.h"
#include "ui/kit/hud.h"

namespace r6bench {

// The taskbar's pictures by path: both sprite sheets, the bar, 8 atlases, a potion.
inline std::map<std::string, std::vector<uint8_t>> TaskbarFiles() {
  std::map<std::string, std::vector<uint8_t>> files;
  std::vector<r6test::SpriteSize> sprites = r6test::ClassicTaskbarSprites();
  const std::vector<r6test::SpriteSize> more = r6test::ExtendedTaskbarSprites();
  sprites.insert(sprites.end(), more.begin(), more.end());
  const std::string sheet = r6test::SpriteSheet(sprites);
  files["ui/pc/sprites.txt"] = std::vector<uint8_t>(sheet.begin(), sheet.end());
  files["ui/client/taskbar.png"] = r6test::SolidPng(64, 64);
  for (int i = 0; i < 8; ++i) {
    files["icons/atlas" + std::to_string(i) + ".png"] = r6test::SolidPng(64, 64);
  }
  files["icons/potion.png"] = r6test::SolidPng(32, 32);
  return files;
}

// What the main HUD's frame is handed for the taskbar.
struct TaskbarParts {
  r6m::MainHud m;
  r6m::MainHudFrame frame;
  r6m::HudData data;
  std::vector<r6m::SkillSlot> slots;
  std::vector<r6m::QuickCell> page, all;

  // The player's numbers, the cooling slots (their icons from `hud`), the
  // cells of every row, every switch on, the pointer near the bottom left.
  void Fill(r6m::Hud& hud, float height) {
    m.panelStyle = r6m::kPanelTaskbar;
    data.hp = 700, data.maxHp = 1000, data.hpRecovery = 100, data.sp = 300, data.maxSp = 1000;
    data.stamina = 500, data.maxStamina = 1000, data.exp = 600, data.nextExp = 1000;
    data.hpText = U"HP : 700 / 1000", data.gold = 123456789, data.gems = 4200;
    for (int i = 0; i < 8; ++i) {
      r6m::SkillSlot s;
      s.x = 1500 + 60 * float(i % 4), s.y = 800 + 60 * float(i / 4), s.radius = 26;
      s.texture = hud.Icon("atlas" + std::to_string(i)).texture;
      s.cooldown = 0.1f * float(i + 1), s.cooldownSeconds = 2.5f * float(i + 1);
      s.label = U"M" + std::u32string(1, char32_t(U'1' + i));
      slots.push_back(s);
    }
    page.resize(8);
    all.resize(32);
    for (size_t i = 0; i < all.size(); ++i) {
      all[i].icon = "potion", all[i].count = int32_t(i + 2);
      if (i < 8) page[i] = all[i];
    }
    frame.skillSlots = &slots;
    frame.pageCells = &page;
    frame.allCells = &all;
    frame.switches = {1, 1, 2, 1, true, true, true};
    frame.pointerX = 100, frame.pointerY = height - 30;
  }
};

}  // namespace r6bench
