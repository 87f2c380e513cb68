#pragma once
// The dungeon list, six dungeons a page with the chosen one's details and
// its entrance button. The server's list is not known to the client: the
// list stays empty with its message.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6net {
struct Entity;
}  // namespace r6net

namespace r6m {
class Hud;
struct HudShaders;
struct WindowContext;
}  // namespace r6m

namespace r6app {


struct DungeonView {
  struct Row {
    std::u32string name, state;
    int32_t color = 0xFFFFFF;
  };
  struct Line {
    std::u32string text;
    int32_t color = 0xFFFFFF;
  };
  bool open = false;
  std::vector<Row> rows;  // the page's, at most 6
  int32_t page = 0, pages = 1;
  int32_t selected = -1;
  std::vector<Line> details;
  std::u32string title, message;
  bool canGo = false;
};

struct DungeonButtons {
  r6m::Box panel, close, prevPage, nextPage, go;
  std::vector<r6m::Box> rows;
};

// The dungeon list the tracker's details open.
struct DungeonsWindow {
  DungeonView view;
  DungeonButtons buttons;
};

void OpenDungeons(DungeonsWindow& w);
void UpdateDungeons(DungeonsWindow& w, const r6m::WindowContext& c, const r6net::Entity& player);
// The window's height in units: room for the chosen dungeon's lines, at least 320.
float DungeonListHeight(size_t details);
void DrawDungeons(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                  float height, const DungeonView& v, DungeonButtons& b);

// Close, the pages, the entrance, the rows, then the panel.
std::vector<const r6m::Box*> DungeonsPressList(const DungeonsWindow& w);
void PressDungeons(DungeonsWindow& w, const r6m::WindowContext& c, const r6m::Box& pressed);

inline constexpr char kWindowDungeons[] = "dungeons";

}  // namespace r6app
