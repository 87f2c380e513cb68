#pragma once
// The automatic hunt's settings kept per character in "autohunt.txt": one
// line per character name, with every slot, switch, rank and limit. Reading
// tolerates older, shorter lines; writing keeps the other characters' lines
// and replaces the file whole, so a failed write never loses it.
#include <string>

namespace r6m {
struct AutoHunt;
class Platform;
}  // namespace r6m

namespace r6app {

// The file in the private folder, or the shared one when there is none.
std::string AutoHuntFile(r6m::Platform& platform);

// Makes `name` the loaded character: the slots, ranks, level window, range
// and stop level go back to their defaults (the switches stay), then every
// line of `text` for that name is applied in turn.
void LoadAutoHuntText(r6m::AutoHunt& hunt, const std::string& name, const std::string* text);
// The same from the file at `path`; a missing or unreadable file leaves the defaults.
void LoadAutoHunt(r6m::AutoHunt& hunt, const std::string& name, const std::string& path);

// The file's new text: `old`'s lines of other characters in their order,
// then the loaded character's line.
std::string AutoHuntFileText(const r6m::AutoHunt& hunt, const std::string& old);
// Writes the loaded character's line into the file. False, with the reason
// logged and the old file as it was, when there is no character, its name
// cannot stand as a line's key, the old file exists but cannot be read, or
// the write fails; the settings in memory stay either way.
bool SaveAutoHunt(r6m::AutoHunt& hunt, const std::string& path);

}  // namespace r6app
