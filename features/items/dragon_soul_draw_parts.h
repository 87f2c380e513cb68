#pragma once
// Drawing pieces the dragon-soul window and its refine window share.
#include <string>

#include "features/items/inventory_draw_parts.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"

namespace r6app::dragon_soul_parts {

// A sprite at its own size times the scale; a zero box when it is missing.
inline r6m::Box SpriteAt(const r6m::DesignPen& pen, const std::string& name, float dx, float dy) {
  const r6m::Hud::Sprite* sprite = pen.hud.FindSprite(name);
  if (!sprite) return {};
  const r6m::Box box = pen.At(dx, dy, sprite->w, sprite->h);
  pen.hud.DrawSpriteIn(pen.view, pen.shaders, name, box, 1);
  return box;
}

// A stone's icon and, past one, its count.
inline void Stone(const r6m::DesignPen& pen, const InventoryView::Slot& slot, const r6m::Box& box,
                  float alpha) {
  pen.Icon(slot.icon, box, alpha);
  if (slot.count > 1) {
    pen.RightText(r6m::NumberText(slot.count), box.x + 31 * pen.s, box.y + 26 * pen.s, 0xFFFFFF);
  }
}

}  // namespace r6app::dragon_soul_parts
