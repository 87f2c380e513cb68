#pragma once
// The character window's place in the HUD frame: its press list in press
// priority and the page toggles of the taskbar, the minimap and the keys.
#include <cstdint>
#include <vector>

#include "ui/hud/character.h"
#include "ui/kit/draw_types.h"

namespace r6app {

// The window's boxes as the press gathering takes them; empty while the
// window was not drawn. Small controls come before the lists they sit on:
// the close button wins over its title bar, any control over the details
// board, the details board over the quest list.
std::vector<const r6m::Box*> CharacterPressList(const r6m::CharacterButtons& b);

// Opens the window when closed, closes it when open, on the page it was on.
void ToggleCharacterWindow(r6m::CharacterView& v);
// A page key: closes the window when it shows `page`, else opens it there.
void ToggleCharacterPage(r6m::CharacterView& v, int32_t page);

}  // namespace r6app
