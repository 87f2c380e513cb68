// The title list: the owned titles the server told, shown in the shared list
// window.
#include <ctime>

#include "app/hud/window_context.h"
#include "app/screens/music_list.h"
#include "features/progression/progression_hooks.h"
#include "features/progression/progression_state.h"

namespace r6app {

void FillTitleList(const ProgressionState& p, r6m::MusicListView& list,
                   r6m::TitleTextsRead& texts, r6m::Platform* platform, r6m::NameTags& tags) {
  r6m::LoadTitleTexts(texts, platform, tags);
  // Timed titles end at a server time in unix seconds.
  r6m::FillTitleList(list, texts.titles, p.titles.owned, p.titles.equipped,
                     int64_t(std::time(nullptr)));
}

void OpenTitleList(const ProgressionState& p, r6m::MusicListView& list,
                   r6m::TitleTextsRead& texts, r6m::NameTags& tags, const r6m::WindowContext& c) {
  list = {};
  FillTitleList(p, list, texts, c.platform, tags);
  // Only the opening asks: the answer's end refills the list, and a refill
  // that asked again would ask for ever.
  r6m::SendCommand(c, "/title list");
}

}  // namespace r6app
