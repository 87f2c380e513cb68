#pragma once
// The display name the finder shows for a map key.
#include <map>
#include <string>

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct AtlasArea;

// The finder's rows: the area table's game-string key for the lower-cased
// key (ASCII letters only, so other bytes stay as they are), said as a game
// string; else the key itself decoded from UTF-8.
std::u32string FinderMapName(const std::map<std::string, AtlasArea>& areas,
                             const r6m::WindowContext& c, const std::string& key);

}  // namespace r6app
