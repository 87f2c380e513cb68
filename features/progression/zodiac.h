#pragma once
// The zodiac window: outside the reward board a small panel of the temple's
// run (spheres, floor, time left); once the server opens the board, the
// grid of 12 columns by 10 rows with the pieces carried and three rewards.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {
class Hud;
struct HudShaders;
struct TempleState;
struct WindowContext;
}  // namespace r6m

namespace r6app {

// Opens the zodiac window (its game-menu row and the event banner post it).
inline constexpr char kRequestOpenZodiac[] = "OpenZodiac";

struct ZodiacView {
  struct Cell {
    int32_t color = -1;  // -1 no box, 0 yellow, 1 green
    int32_t number = 0;
    int32_t state = 0;  // 0 locked, 1 can be completed, 2 completed
  };
  bool open = false;
  bool board = false;  // the server opened the reward board
  std::u32string spheres = U"-", floor;
  std::array<Cell, 120> cells{};  // column-major: column * 10 + row
  std::array<int32_t, 22> counts{};  // items 33001..33022: 12 columns, then 10 rows
  bool yellowReady = false, greenReady = false, goldReady = false;
  int32_t yellowCount = 0, greenCount = 0;
};

struct ZodiacButtons {
  r6m::Box panel, close, yellow, green, gold;
  std::array<r6m::Box, 120> cells{};  // only boxes that can be completed
};

// The zodiac window's dial, preset by the "zodiac_dial" menu key.
struct ZodiacDial {
  std::array<int32_t, 2> pair{};
  int32_t first = 0, second = 0;
  double duration = 0;  // seconds
  double endTime = 0;   // steady-clock seconds
  int32_t pending = -1;
};

// The numbers the server's zodiac opening command carries, once set.
struct ZodiacOpening {
  bool set = false;
  std::array<int32_t, 4> numbers{};
};

// Open with the status panel; the server opens the board.
struct ZodiacWindow {
  ZodiacView view;
  ZodiacButtons buttons;
  ZodiacDial dial;
  ZodiacOpening opening;
};

inline constexpr uint32_t kZodiacFirstItem = 33001;

// "Piso %d  ·  siguiente %d  ·  %02d:%02d" (without the next floor when
// there is none) while inside the temple at `now`; empty outside.
std::u32string ZodiacFloorLine(const r6m::TempleState& temple, double now);

void UpdateZodiac(ZodiacWindow& w, const r6m::WindowContext& c, const r6m::TempleState& temple);
void DrawZodiac(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                float height, const ZodiacView& v, ZodiacButtons& b);

// Close, the three rewards, the grid's boxes, then the panel.
std::vector<const r6m::Box*> ZodiacPressList(const ZodiacWindow& w);
void PressZodiac(ZodiacWindow& w, const r6m::WindowContext& c, const r6m::Box& pressed);

}  // namespace r6app
