#pragma once
// The patch screen: the patcher's counters become the launcher's view each
// frame, failed passes are retried, and the news can be read. Its drawing is
// the launcher's (data/launcher/).
#include <cstdint>


namespace r6m {

struct WindowContext;
struct NetConfig;
}  // namespace r6m

namespace r6m {

struct Screens;

// The screen's frame. The pointer is in window pixels, negative while
// unknown; `config` names the patch server and starts the client when the
// patch ends into an automatic login.
void DrawPatch(Screens& s, const r6m::WindowContext& c, r6m::NetConfig& config, float pointerX,
               float pointerY);
// Leaves the screen; `failed`: the data already downloaded is used.
void FinishPatch(Screens& s, const r6m::WindowContext& c, r6m::NetConfig& config, bool failed);
// A new pass of the patcher, and of the news feed when it gave up.
void RestartPatch(Screens& s, const r6m::NetConfig& config);
void OpenNewsList(Screens& s);
void OpenNewsItem(Screens& s, int32_t index);
// Escape closes the open item's sheet; false when no sheet is open.
bool CloseNewsItem(Screens& s);
// The wheel scrolls the open item's sheet by 46 design units a notch; false
// when no sheet is open.
bool WheelNewsItem(Screens& s, float delta);
// The open item's link, through the platform.
void OpenNewsLink(const Screens& s, const r6m::WindowContext& c);
// Everything shown counts as read; the newest date is written to
// `s.newsReadPath` when it is newer than the mark.
void MarkNewsRead(Screens& s);

}  // namespace r6m
