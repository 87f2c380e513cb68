#pragma once
// The display name the finder shows for a map key.
#include <map>
#include <string>

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct AtlasArea;

// The lower-cased key (ASCII letters only, so other bytes stay as they are)
// looked up in `mapNames` (the wiki's map names), the found name translated
// as a game-string key; else the key itself decoded from UTF-8.
std::u32string FinderMapName(const std::map<std::string, std::u32string>& mapNames,
                             const r6m::WindowContext& c, const std::string& key);
// The finder's rows: the area table's game-string key for the lower-cased
// key, said as a game string; else the key itself decoded from UTF-8.
std::u32string FinderMapName(const std::map<std::string, AtlasArea>& areas,
                             const r6m::WindowContext& c, const std::string& key);

}  // namespace r6app
