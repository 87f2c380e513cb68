#include "features/atlas/finder_map_name.h"

#include "app/hud/window_context.h"
#include "ui/kit/text_codec.h"

namespace r6app {

std::u32string FinderMapName(const std::map<std::string, std::u32string>& mapNames,
                             const r6m::WindowContext& c, const std::string& key) {
  std::string lower = key;
  for (char& ch : lower) {
    if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
  }
  const auto found = mapNames.find(lower);
  if (found == mapNames.end()) return r6m::DecodeUtf8(key);
  // Without the game-string table the name is shown as the wiki has it.
  std::u32string said = r6m::GameString(c, r6m::EncodeUtf8(found->second), 0);
  return said.empty() ? found->second : said;
}

}  // namespace r6app
