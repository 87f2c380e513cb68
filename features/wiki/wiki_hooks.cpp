#include "features/wiki/wiki_hooks.h"

#include "features/wiki/wiki.h"
#include "features/wiki/wiki_state.h"

namespace r6app {

WikiStateHolder MakeWikiState() {
  return WikiStateHolder(new WikiState(), [](WikiState* s) { delete s; });
}

bool WikiOpen(const WikiState& s) { return s.view.open; }

bool CloseWikiWindowByKey(WikiState& s, const std::string& key) { return CloseWikiByKey(s, key); }

bool WheelWikiOf(WikiState& s, float x, float y, float delta) { return WheelWiki(s, x, y, delta); }

void ForgetWikiSearchOf(WikiState& s) { ForgetWikiSearch(s); }

}  // namespace r6app
