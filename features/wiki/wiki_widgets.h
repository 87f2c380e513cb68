#pragma once
// The page area every special wiki page lays out in, and the small widgets
// the pages are built from.
#include <cstdint>
#include <string>
#include <vector>

#include "features/wiki/wiki.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/draw_types.h"

namespace r6app {

struct WikiArea {
  float s = 1, u = 1.32f;
  float left = 0, right = 0, width = 0, top = 0, bottom = 0;
  float fixedStart = 0;  // where a page that does not scroll starts
  float scrollStart = 0;  // where a scrolling page starts at its scroll
  // Whether an element of height `h` placed at `y` is drawn.
  bool Shows(float y, float h) const { return y >= top - u && y + h <= bottom + u; }
  // The largest useful scroll of a page that ends at `endY` (rows of 20u).
  int32_t MaxScroll(float endY, int32_t scroll) const;
};

// The area of the content panel at (x, y) pixels, w by h design units.
WikiArea WikiAreaOf(float uiScale, float x, float y, float w, float h, int32_t scroll);

void WikiFramedRect(const r6m::DesignPen& p, const r6m::Box& box, uint32_t rim, uint32_t fill,
                    float radius);
// The text as wide as `maxWidth` pixels at most: cut with "…", at least one
// character kept.
std::u32string WikiFitted(r6m::Hud& hud, int font, const std::u32string& text, float maxWidth);
void WikiButton(const r6m::DesignPen& p, const r6m::Box& box, bool pressed);
// An item's frame (borders `border`) with its picture fitted in at the size `side`.
void WikiItemFrame(const r6m::DesignPen& p, const std::string& icon, const r6m::Box& frame,
                   float border, float side);
// The same in a drop or chip cell.
void WikiItemIcon(const r6m::DesignPen& p, const std::string& icon, const r6m::Box& frame, float u);
void WikiMonsterCard(const r6m::DesignPen& p, const WikiView::Card& card, const r6m::Box& box,
                     bool large, float u);
// A drop in row form (`row`, `width` wide) or icon form; its box goes to `dropCells`.
void WikiDropCell(const r6m::DesignPen& p, const WikiView::Drop& drop, float x, float y,
                  float width, bool row, bool withChance, float u, WikiButtons& b);
// A scrolling page's section header at `y`, which it advances.
void WikiSectionHeader(const r6m::DesignPen& p, const WikiArea& a, const std::u32string& title,
                       int32_t count, float& y);
// A list's heading row: the section-header strip {left, top, width, 20u}
// with its title and, 5u after it, its note.
void WikiHeadingRow(const r6m::DesignPen& p, const WikiArea& a, const std::u32string& title,
                    const std::u32string& note, float top);
enum class WikiCell { kItem, kMap, kPage };
// A two-column list of `n` cells at `y`, which it advances; one box per entry
// (empty for entries outside the band).
void WikiTwoColumns(const r6m::DesignPen& p, const WikiArea& a, WikiCell kind, const WikiView& v,
                    size_t n, std::vector<r6m::Box>& boxes, float& y);
r6m::Box WikiDropdown(const r6m::DesignPen& p, const std::u32string& label,
                      const std::u32string& value, bool open, float right, float valueWidth,
                      float y, float u);
// The thumb's box of a scroll bar 6u wide; the track and thumb are drawn.
r6m::Box WikiScrollBar(const r6m::DesignPen& p, float x, float y, float height, int32_t shown,
                       int32_t total, int32_t scrolled, float smallestThumb, float u);

// A guide chip's preferred width, and the chip drawn at (x, middle y) in
// width w; a kind 0 or 1 chip with a link records its box in `chips`.
float WikiChipWidth(r6m::Hud& hud, const WikiView::GuideChip& chip, float u);
void WikiDrawChip(const r6m::DesignPen& p, const WikiView::GuideChip& chip, float x, float y,
                  float w, float u, WikiButtons& b);

void DrawWikiSearch(const r6m::DesignPen& p, const WikiArea& a, const WikiView& v, WikiButtons& b);
void DrawWikiHome(const r6m::DesignPen& p, const WikiArea& a, const WikiView& v, WikiButtons& b);
void DrawWikiGuide(const r6m::DesignPen& p, const WikiArea& a, const WikiView& v, WikiButtons& b);
void DrawWikiEvents(const r6m::DesignPen& p, const WikiArea& a, const WikiView& v, WikiButtons& b);
// The bestiary list and one monster's page; `page` is the area given in pixels.
void DrawWikiBestiaryList(const r6m::DesignPen& p, const WikiArea& a, const r6m::Box& page,
                          const WikiView& v, WikiButtons& b);
void DrawWikiMonster(const r6m::DesignPen& p, const WikiArea& a, const WikiView& v, WikiButtons& b);
void DrawWikiMaps(const r6m::DesignPen& p, const WikiArea& a, const r6m::Box& page,
                  const WikiView& v, WikiButtons& b);

}  // namespace r6app
