// The guild mark picker's opening, presses and upload.
#include "features/social/mark_picker.h"

#include <algorithm>
#include <utility>

#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "base/platform.h"
#include "net/client/network_client.h"

namespace r6app {
namespace {

// Rounds up and gives at least one page, so an empty list still has a page to show: 0 and 48 marks
// make one page, 49 make two.
int32_t MarkPages(const MarkPickView& v) {
  return std::max(1, (v.count + kMarksPerPage - 1) / kMarksPerPage);
}

}  // namespace

void OpenMarkPicker(MarkPicker& m, const r6m::WindowContext& c) {
  if (m.marks.empty()) m.marks = ReadAsset(c.platform, "ui/marks_default.bin");
  m.view.page = 0;
  m.view.selected = -1;
  m.view.open = true;
  // Whole marks are counted, so leftover bytes at the end are ignored: 7680 bytes are 10 marks. A
  // file that could not be read counts 0.
  m.view.count = int32_t(m.marks.size() / kMarkBytes);
}

std::vector<uint8_t> MarkFromPicture(const std::vector<uint8_t>& rgba) {
  if (rgba.size() != kMarkBytes) return {};
  std::vector<uint8_t> out(kMarkBytes);
  for (size_t p = 0; p < kMarkBytes; p += 4) {
    const uint32_t a = rgba[p + 3];
    // Also keeps the division below from dividing by zero.
    if (a == 0) continue;  // stays four zero bytes
    // Undoes the premultiplication, rounding down: 64 at alpha 128 becomes 127. The cap stops a
    // channel larger than its alpha from wrapping round in the byte.
    const auto straight = [a](uint8_t c) { return uint8_t(std::min<uint32_t>(c * 255u / a, 255u)); };
    // Red and blue change places here, since the picture starts with red and the mark with blue.
    out[p] = straight(rgba[p + 2]);
    out[p + 1] = straight(rgba[p + 1]);
    out[p + 2] = straight(rgba[p]);
    out[p + 3] = uint8_t(a);
  }
  return out;
}

// Both ways of choosing end here, so `pixels` must already be in the mark's own byte order.
void UploadMark(MarkPicker& m, const r6m::WindowContext& c, std::vector<uint8_t> pixels) {
  m.view.open = false;
  if (c.network && c.snapshot) c.network->UploadGuildImage(c.snapshot->guild.guildId, false, std::move(pixels));
  r6m::PushNotice(c, U"Subiendo el símbolo del gremio...", 0xFFFFFF, c.now);
}

void PressMarkPicker(MarkPicker& m, const r6m::WindowContext& c, const r6m::Box& box) {
  MarkPickView& v = m.view;
  const MarkPickButtons& b = m.buttons;
  // The panel and title bar take the press without a sound, so a press between the controls does
  // nothing.
  if (&box == &b.window || &box == &b.titleBar) return;
  r6m::UiSound(c, "click");
  if (&box == &b.close) {
    v.open = false;
  } else if (&box == &b.previous) {
    v.page = std::max(0, v.page - 1);
  } else if (&box == &b.next) {
    // Stops at the last page. The choice survives turning pages, because it is an index into all
    // marks and not a cell number.
    v.page = std::min(MarkPages(v) - 1, v.page + 1);
  } else if (&box == &b.upload) {
    // Guards the pointer arithmetic below, which would otherwise leave m.marks. Mark 50 starts at
    // byte 38400.
    if (v.selected < 0 || v.selected >= v.count) return;
    const auto first = m.marks.begin() + ptrdiff_t(size_t(v.selected) * kMarkBytes);
    UploadMark(m, c, std::vector<uint8_t>(first, first + ptrdiff_t(kMarkBytes)));
  } else if (&box == &b.ownPicture) {
    if (!c.platform) return;
    // The picture arrives through a callback, so the picker is held by address and must outlive
    // it, while the context is copied.
    MarkPicker* picker = &m;
    const r6m::WindowContext later = c;
    c.platform->PickImage(16, 12, false, 0,
                          [picker, later](const std::vector<uint8_t>& pixels, const std::vector<uint8_t>&) {
                            std::vector<uint8_t> mark = MarkFromPicture(pixels);
                            // A picture of the wrong size comes back empty, and the picker then
                            // stays open.
                            if (!mark.empty()) UploadMark(*picker, later, std::move(mark));
                          });
  } else {
    for (size_t i = 0; i < b.cells.size(); ++i) {
      // Turns a cell into an index over all pages: cell 2 on page 1, the second page, is mark 50.
      if (&box == &b.cells[i]) v.selected = v.page * kMarksPerPage + int32_t(i);
    }
  }
}

// The pointers lead into m.buttons itself, because presses are matched by address; the picker must
// not move while the list is in use.
std::vector<const r6m::Box*> MarkPickerPressList(const MarkPicker& m) {
  const MarkPickButtons& b = m.buttons;
  // The controls before the title bar and the window they lie on: a pointer
  // press takes the first box that holds it.
  std::vector<const r6m::Box*> boxes = {&b.close, &b.previous, &b.next, &b.ownPicture, &b.upload};
  for (const r6m::Box& cell : b.cells) boxes.push_back(&cell);
  boxes.push_back(&b.titleBar);
  boxes.push_back(&b.window);
  return boxes;
}

}  // namespace r6app
