/*
 * Turns a map key into the name to show by way of the area table and its game string; when either
 * gives nothing, the key as it was passed is shown instead.
 */
#include "features/atlas/finder_map_name.h"

#include "app/hud/window_context.h"
#include "features/atlas/atlas.h"
#include "ui/kit/text_codec.h"

namespace r6app {
namespace {

// ASCII letters only, so other bytes stay as they are.
std::string LowerAscii(std::string key) {
  for (char& ch : key) {
    if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
  }
  return key;
}

}  // namespace

std::u32string FinderMapName(const std::map<std::string, AtlasArea>& areas,
                             const r6m::WindowContext& c, const std::string& key) {
  // Areas must be stored under lower-case keys to be found: "Map_A" is looked up as "map_a".
  const auto found = areas.find(LowerAscii(key));
  if (found == areas.end() || found->second.nameKey.empty()) return r6m::DecodeUtf8(key);
  std::u32string said = r6m::GameString(c, found->second.nameKey, 0);
  return said.empty() ? r6m::DecodeUtf8(key) : said;
}

}  // namespace r6app
