/*
 * Lets the application's stages make, query and drive the wiki's record while knowing it only by
 * declaration, by forwarding to the wiki's own functions.
 */
#include "features/wiki/wiki_hooks.h"

#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_sources.h"
#include "features/wiki/wiki_state.h"
#include "ui/tables/game_tables.h"

namespace r6app {

WikiStateHolder MakeWikiState() {
  // The deleter is written where WikiState is complete, so a holder can be destroyed where it is
  // only declared.
  return WikiStateHolder(new WikiState(), [](WikiState* s) { delete s; });
}

bool WikiOpen(const WikiState& s) { return s.view.open; }

bool CloseWikiWindowByKey(WikiState& s, const std::string& key) { return CloseWikiByKey(s, key); }

bool WheelWikiOf(WikiState& s, float x, float y, float delta) { return WheelWiki(s, x, y, delta); }

void ForgetWikiSearchOf(WikiState& s) { ForgetWikiSearch(s); }

std::u32string WikiMapNameOf(WikiState& s, const r6m::WindowContext& c, const std::string& key) {
  LoadWikiSources(s.sources, c.tables ? c.tables->load : r6m::AssetLoader());
  return WikiMapName(s, c, key);
}

}  // namespace r6app
