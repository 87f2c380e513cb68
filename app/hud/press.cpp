/*
 * Gathers the windows' boxes into one flat list of input rectangles and maps a pressed index back
 * to its row and box. A frame is reset and given its scale first, since the Append functions
 * convert with that scale at once. Each of them records where its row starts and how many
 * rectangles it adds, and PressIn and RowOf search those ranges. CoverRects blanks rectangles in
 * place, so the indices stay valid.
 */
#include "app/hud/press.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace r6m {

void ResetPressFrame(PressFrame& frame) {
  frame.first = {};
  frame.rects.clear();
  for (PressGroup& group : frame.groups) {
    group.start = group.count = 0;
    group.boxes.clear();
  }
  frame.windows.clear();
}

void SetPressScale(PressFrame& frame, float drawW, float drawH, float inputW, float inputH) {
  // Drawn 1920 wide with input 960 wide, the scale is 2, and a box at x 200 becomes 100 in
  // PressRect.
  frame.sx = inputW > 0 ? drawW / inputW : 1;
  frame.sy = inputH > 0 ? drawH / inputH : 1;
  // Written as a negation to catch a scale that is not a number as well as 0, since PressRect
  // divides by it.
  if (!(frame.sx > 0)) frame.sx = 1;
  if (!(frame.sy > 0)) frame.sy = 1;
}

TouchControls::Area PressRect(const PressFrame& frame, const Box& box) {
  return {box.x / frame.sx, box.y / frame.sy, box.w / frame.sx, box.h / frame.sy};
}

// The group keeps the box pointers, so the boxes must stay where they are until the frame's
// presses are answered. A second append for the same row replaces its range but leaves the earlier
// rectangles in the list.
void AppendGroup(PressFrame& frame, PressRow row, std::vector<const Box*> boxes) {
  PressGroup& group = frame.groups[size_t(row)];
  group.start = frame.rects.size();
  group.count = boxes.size();
  for (const Box* box : boxes) frame.rects.push_back(PressRect(frame, *box));
  group.boxes = std::move(boxes);
}

void AppendDirect(PressFrame& frame, PressRow row, const Box* first, size_t count) {
  PressGroup& group = frame.groups[size_t(row)];
  group.start = frame.rects.size();
  group.count = count;
  group.boxes.clear();
  for (size_t i = 0; i < count; ++i) frame.rects.push_back(PressRect(frame, first[i]));
}

void AppendZeros(PressFrame& frame, PressRow row, size_t count) {
  PressGroup& group = frame.groups[size_t(row)];
  group.start = frame.rects.size();
  group.count = count;
  group.boxes.clear();
  frame.rects.insert(frame.rects.end(), count, TouchControls::Area{});
}

void AddPositive(std::vector<const Box*>& boxes, const Box& box) {
  if (box.w > 0) boxes.push_back(&box);
}

void FilterDrawn(std::vector<const Box*>& boxes) {
  // `!(w > 0)` also drops a width that is not a number.
  boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const Box* b) { return !(b->w > 0); }),
              boxes.end());
}

bool PressIn(const PressFrame& frame, PressRow row, size_t index, const Box** box,
             size_t* offset) {
  const PressGroup& group = frame.groups[size_t(row)];
  // The start is compared first because the subtraction is unsigned and would wrap. With start 10
  // and count 3, index 12 gives offset 2 and index 13 is refused.
  if (index < group.start || index - group.start >= group.count) return false;
  const size_t at = index - group.start;
  if (box) *box = at < group.boxes.size() ? group.boxes[at] : nullptr;
  if (offset) *offset = at;
  return true;
}

PressRow RowOf(const PressFrame& frame, size_t index) {
  for (size_t r = 0; r < kPressRows; ++r) {
    if (PressIn(frame, PressRow(r), index)) return PressRow(r);
  }
  return PressRow::kCount;
}

bool Overlaps(const TouchControls::Area& a, const TouchControls::Area& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && a.y + a.h > b.y;
}

void CoverRects(std::vector<TouchControls::Area>& rects, size_t from, size_t to,
                const std::vector<TouchControls::Area>& covering) {
  to = std::min(to, rects.size());
  for (size_t i = from; i < to; ++i) {
    TouchControls::Area& r = rects[i];
    if (!(r.w > 0) || !(r.h > 0)) continue;
    for (const TouchControls::Area& area : covering) {
      if (Overlaps(r, area)) {
        // Zeroed and not erased, since erasing would shift every later index away from its row's
        // range.
        r = {};
        break;
      }
    }
  }
}

}  // namespace r6m
