// The dungeon list's refill and presses. What the server's dungeon list
// holds is not known to the client, so it asks for nothing and shows no rows.
#include "features/progression/dungeons.h"

#include <algorithm>

#include "app/hud/window_context.h"
#include "ui/kit/translation.h"

namespace r6app {

void OpenDungeons(DungeonsWindow& w) {
  w.view = DungeonView{};
  w.view.open = true;
}

void UpdateDungeons(DungeonsWindow& w, const r6m::WindowContext& /*c*/,
                    const r6net::Entity& /*player*/) {
  DungeonView& v = w.view;
  if (!v.open) return;
  v.rows.clear();
  v.pages = 1;
  v.page = std::clamp(v.page, 0, v.pages - 1);
  v.selected = -1;
  v.details.clear();
  v.title.clear();
  v.canGo = false;
  v.message = r6m::AppText(U"No hay mazmorras que mostrar.");
}

std::vector<const r6m::Box*> DungeonsPressList(const DungeonsWindow& w) {
  if (!w.view.open) return {};
  const DungeonButtons& b = w.buttons;
  std::vector<const r6m::Box*> boxes = {&b.close, &b.prevPage, &b.nextPage, &b.go};
  for (const r6m::Box& row : b.rows) boxes.push_back(&row);
  boxes.push_back(&b.panel);
  return boxes;
}

void PressDungeons(DungeonsWindow& w, const r6m::WindowContext& c, const r6m::Box& pressed) {
  DungeonView& v = w.view;
  const DungeonButtons& b = w.buttons;
  if (r6m::SameBox(pressed, b.panel)) return;
  r6m::UiSound(c, "click");
  if (r6m::SameBox(pressed, b.close)) {
    v.open = false;
  } else if (r6m::SameBox(pressed, b.prevPage)) {
    v.page = std::max(v.page - 1, 0);
  } else if (r6m::SameBox(pressed, b.nextPage)) {
    v.page = std::min(v.page + 1, v.pages - 1);
  }
  for (size_t i = 0; i < b.rows.size(); ++i) {
    if (r6m::SameBox(pressed, b.rows[i])) v.selected = int32_t(i);
  }
}

}  // namespace r6app
