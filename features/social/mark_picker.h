#pragma once
// The guild mark picker: the master chooses a ready-made mark or a picture
// of their own and uploads it as the guild's 16 x 12 mark.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct MarkPickView {
  bool open = false;
  int32_t page = 0;
  int32_t count = 0;
  int32_t selected = -1;
};

struct MarkPickButtons {
  r6m::Box window, titleBar, close, previous, next, ownPicture, upload;
  std::array<r6m::Box, 48> cells{};
};

struct MarkPicker {
  MarkPickView view;
  MarkPickButtons buttons;
  std::vector<uint8_t> marks;  // the ready-made marks' file, kept once read
};

// One mark: 16 x 12 pixels of blue, green, red and straight alpha.
inline constexpr size_t kMarkBytes = 768;
inline constexpr int32_t kMarksPerPage = 48;

// Reads the ready-made marks the first time (again only while none were
// kept), then shows the first page with nothing chosen.
void OpenMarkPicker(MarkPicker& m, const r6m::WindowContext& c);
// A picked picture (16 x 12, red, green, blue and premultiplied alpha) as
// mark pixels; empty unless it is exactly 768 bytes.
std::vector<uint8_t> MarkFromPicture(const std::vector<uint8_t>& rgba);
// Closes the picker and uploads `pixels` as the player's guild's mark.
void UploadMark(MarkPicker& m, const r6m::WindowContext& c, std::vector<uint8_t> pixels);
// A press on one of the buttons' boxes, by identity.
void PressMarkPicker(MarkPicker& m, const r6m::WindowContext& c, const r6m::Box& box);
// The 55 boxes in their order.
std::vector<const r6m::Box*> MarkPickerPressList(const MarkPicker& m);
// Clears the buttons, then draws the open picker; the HUD's scale and
// client font are as before afterwards.
void DrawMarkPicker(MarkPicker& m, const r6m::WindowContext& c);

inline constexpr char kWindowMarkPicker[] = "markpicker";

}  // namespace r6app
