#pragma once
// The preview jump: R6M_PREVIEW ("create", "empire" or anything else)
// stages character selection without a server.

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6m {

struct Screens;

// Once per run, when the login screen or the server list first shows, never
// over the patch screen: selection opens with the preview's screen over it.
// Only the client's frames call it.
void ApplyPreview(Screens& s, const r6m::WindowContext& c);

}  // namespace r6m
