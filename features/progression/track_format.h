#pragma once
// The progression windows' game-string templates: placeholders filled in
// turn from a list of texts, colour codes dropped.
#include <string>
#include <vector>

namespace r6m {
class Hud;
struct WindowContext;
}  // namespace r6m

namespace r6app {

// Placeholders "%s", "%d" and "%<digits>d" take the next value; a "%<n>d"
// after the first placeholder pads its value with '0' to n characters (n at
// most 32: a longer width from the data is cut to it). "|c" and the eight
// characters after it are dropped; placeholders past the values vanish.
std::u32string FillTrackTemplate(const std::u32string& text,
                                 const std::vector<std::u32string>& values);
// The same over the game string of `key` (the key itself without one).
std::u32string TrackFormat(const r6m::Hud& hud, const char* key,
                           const std::vector<std::u32string>& values);
// The game string of `key`, and its template filled, through the context's
// HUD; the key itself without a HUD.
std::u32string ContextSay(const r6m::WindowContext& c, const std::string& key);
std::u32string ContextFormat(const r6m::WindowContext& c, const char* key,
                             const std::vector<std::u32string>& values);

inline constexpr size_t kTrackWidthCap = 32;

}  // namespace r6app
