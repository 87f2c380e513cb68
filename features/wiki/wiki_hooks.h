#pragma once
// What the application's own stages ask of the wiki folder, on its record
// declared only: the record is made here, so a unit that names none of the
// folder's windows compiles without their headers.
#include <memory>
#include <string>

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct WikiState;

using WikiStateHolder = std::unique_ptr<WikiState, void (*)(WikiState*)>;
WikiStateHolder MakeWikiState();

// Whether the wiki shows (the typing line keeps its search while it does).
bool WikiOpen(const WikiState& s);
// The menu key "wiki" closes the open wiki: true when it did.
bool CloseWikiWindowByKey(WikiState& s, const std::string& key);
// The wheel at (x, y) HUD pixels; true when the wiki took it.
bool WheelWikiOf(WikiState& s, float x, float y, float delta);
// The language, the kingdom or the tables changed: the search runs again.
void ForgetWikiSearchOf(WikiState& s);
// The display name of a map key as the wiki gives it, its sources read first
// when nothing has read them yet (another window may ask before the wiki opens).
std::u32string WikiMapNameOf(WikiState& s, const r6m::WindowContext& c, const std::string& key);

}  // namespace r6app
