// The quick cells, the chat button and the rest of the touch buttons after
// the skill ring: the dispatch finds each by its place in the rectangle list.
#include <algorithm>

#include "app/hud/quick_slots.h"
#include "app/hud/window_context.h"
#include "base/look.h"
#include "net/world_records.h"
#include "ui/hud/skill_bar.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/item_rules.h"
#include "ui/tables/skill_icons.h"

namespace r6m {
namespace {

using Area = TouchControls::Area;

// The quick slot stores a number that only becomes a skill together with the player's race and
// skill group. When a lookup fails or the skill is not learnt, the cell is left as the caller made
// it.
void SkillCell(r6m::QuickCell& cell, const SkillBar& bar, const WindowContext& c,
               const r6net::Entity& player, const QuickCellsInput& in, int32_t number) {
  const uint32_t k = r6m::QuickSlotVnum(player.race, c.snapshot->skillGroup, number);
  const auto& levels = c.snapshot->skillLevels;
  if (k == 0 || k >= levels.size() || levels[k].level < 1) return;
  const SkillInfo* skill = c.tables->skillBook.Find(k);
  if (!skill) return;
  const auto on = std::find_if(bar.skills.begin(), bar.skills.end(),
                               [&](const SkillInfo* s) { return s->vnum == k; });
  // The position within bar.skills, or -1 for a skill that is not on the bar; such a skill still
  // gets its icon and cooldown here.
  cell.ringIndex = on == bar.skills.end() ? -1 : int32_t(on - bar.skills.begin());
  // Skill 122 counts as active through the bar's own counter. Others need the TOGGLE flag and a
  // running affect whose type equals the skill's number.
  if (k == 122) {
    cell.active = bar.skill122Count > 0;
  } else if (skill->flags.find("TOGGLE") != std::string::npos) {
    for (const auto& [key, affect] : c.snapshot->timedAffects) {
      if (affect.type == k) cell.active = true;
    }
  }
  const auto until = in.coolUntil->find(k);
  const auto length = in.coolLength->find(k);
  // The map holds end times on the same clock as c.now: an end of 105 at time 100 leaves 5
  // seconds. A skill without an entry counts as ending at 0, which leaves nothing to cool.
  const double left = (until == in.coolUntil->end() ? 0 : until->second) - c.now;
  if (left > 0) {
    cell.coolSeconds = float(left);
    cell.coolFraction = CoolFraction(left, length == in.coolLength->end() ? 0 : length->second);
  }
  uint16_t w = 0, h = 0;
  // The atlas comes first as the fallback; a classic icon, when found, then replaces both the
  // texture and the coordinates.
  cell.texture = SkillAtlas(*c.tables, skill->atlas, w, h);
  const int g = std::clamp(levels[k].masterType, 0, 3);
  ScreenImage picture;
  if (c.hud && c.touch && ClassicSkillIcon(*c.hud, c.touch->desktop, *skill, g, picture)) {
    cell.texture = picture.texture;
    cell.uv[0] = picture.uMin, cell.uv[1] = picture.vMin;
    cell.uv[2] = picture.uMax, cell.uv[3] = picture.vMax;
  } else if (w != 0 && h != 0) {
    // Turns the icon's pixel rectangle into texture coordinates: 64 in an atlas 256 wide becomes
    // 0.25. The test on w and h above keeps an atlas without a size out of the division.
    const float* icon = skill->IconFor(g);
    cell.uv[0] = icon[0] / w, cell.uv[1] = icon[1] / h;
    cell.uv[2] = icon[2] / w, cell.uv[3] = icon[3] / h;
  }
}

// An empty inventory place or an item without table data leaves the cell untouched. An automatic
// potion shows as active while its first socket is not zero.
void ItemCell(r6m::QuickCell& cell, const WindowContext& c, int32_t at) {
  auto it = c.snapshot->inventory.find(at);
  if (it == c.snapshot->inventory.end()) return;
  const ItemInfo* info = FindItemInfo(*c.tables, it->second.vnum);
  if (!info) return;
  cell.icon = info->icon;
  cell.count = int32_t(it->second.count);
  cell.active = IsAutoPotion(it->second.vnum) && it->second.sockets[0] != 0;
}

}  // namespace

// Appends to rects in a fixed order: the chat button, eight action places, then the fixed boxes.
// Places without a button get an empty rectangle, because a press is matched by index and a gap
// would shift those behind it. c.touch must be set; without a snapshot or tables the cells stay
// blank.
void UpdateQuickCells(r6m::QuickSlots& q, const SkillBar& bar, const WindowContext& c,
                      const r6net::Entity& player, const QuickCellsInput& in,
                      std::vector<Area>& rects) {
  TouchControls& t = *c.touch;
  const int32_t page = std::clamp(in.quickPage, 0, 3);
  std::vector<r6m::QuickCell> cells(32);
  if (c.snapshot && c.tables) {
    for (int32_t p = 0; p < 32; ++p) {
      // Touch screens show one page of eight, so page 2 fills cells 16 to 23 and skips the rest.
      // The desktop fills all 32.
      if (!t.desktop && p / 8 != page) continue;
      const auto& entry = c.snapshot->quickSlots[size_t(p)];
      if (entry.type == 2) SkillCell(cells[size_t(p)], bar, c, player, in, entry.position);
      if (entry.type == 1) ItemCell(cells[size_t(p)], c, entry.position);
    }
  }
  // The page is copied out before the desktop branch moves the vector away; the other way round it
  // would read from a moved-from vector.
  q.pageCells.assign(cells.begin() + 8 * page, cells.begin() + 8 * page + 8);
  q.page = page;
  if (t.desktop) {
    q.allCells = std::move(cells);
  } else {
    q.allCells.clear();
  }

  // The chat button.
  const float W = c.width / in.sx, H = c.height / in.sy;
  Area chat;
  // The area stays empty on the desktop, and in the kit's look while the chat is open.
  if (!t.desktop) {
    if (!c.hud || ChooseLook(*c.hud, {}, "ui/hud/btn_chat_normal") != Look::Kit) {
      chat = {0.015f * W, 0.8f * H, 0.075f * H, 0.075f * H};
    } else if (!in.chatOpen) {
      const float u = KitUnit(H);
      chat = {136 * u, 334 * u, 56 * u, 56 * u};
    }
  }
  const size_t n = bar.ringCount;
  rects.push_back(chat);
  q.chatBox = {chat.x * in.sx, chat.y * in.sy, chat.w * in.sx, chat.h * in.sy};
  q.chatOpen = in.chatOpen;
  // The chat button's index is in.start plus the ring count, so it must be the first rectangle
  // pushed after the ring's.
  q.chatPressed = t.pressFinger >= 0 && t.pressIndex == int32_t(in.start + n);
  q.chatBadge = in.chatBadge;
  q.guildMarkTexture = 0xFFFF;
  q.guildFlag = in.guild != 0;
  // The coordinates go into a local array first, so q keeps its old ones when no mark is found.
  // The guild flag stays set in that case, with the texture at 0xFFFF.
  float uv[4] = {0, 0, 1, 1};
  if (in.guild != 0 && in.markUv && in.markUv(in.guild, uv)) {
    q.guildMarkTexture = in.markTexture;
    std::copy(uv, uv + 4, q.guildMarkUv);
  }
  q.guildMarkAspect = 4.0f / 3.0f;

  // The action buttons' rectangles; the attack button has none.
  for (size_t i = 0; i < 8; ++i) {
    const size_t at = n + i;
    if (at >= bar.ringCount + bar.actionCount || bar.slots[at].hidden) {
      rects.emplace_back();
      continue;
    }
    const SkillSlot& a = bar.slots[at];
    // Slots hold a centre and radius in screen pixels, the list holds corners in design units.
    // With both scales at 2, a slot at x 200 with radius 40 becomes a left edge of 80 and a side
    // of 40.
    const float r = a.radius / in.sy;
    rects.push_back({a.x / in.sx - r, a.y / in.sy - r, 2 * r, 2 * r});
  }

  // The attack cluster keeps clear of the taskbar.
  const float b = q.taskbarHeight / in.sy;
  // The margin is set before Layout runs, and the layout is redone only when the taskbar's height
  // in design units has changed.
  if (b != t.bottomMargin) {
    t.bottomMargin = b;
    t.Layout(t.width, t.height);
  }

  // Taken just before the fixed boxes go in, so it is the index of the first of them.
  q.fixedStart = rects.size();
  for (const Box& box : q.fixedBoxes) {
    rects.push_back({box.x / in.sx, box.y / in.sy, box.w / in.sx, box.h / in.sy});
  }
}

}  // namespace r6m
