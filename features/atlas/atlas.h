#pragma once
// The atlas window, as far as it is built: its toggle and its opening, on
// its open flag (1 open).
#include <cstdint>

namespace r6app {

// The minimap's atlas button and the desktop's atlas key: open, else closed.
void ToggleAtlas(int32_t& atlasOpen);
// The atlas alert opens it.
void OpenAtlas(int32_t& atlasOpen);

}  // namespace r6app
