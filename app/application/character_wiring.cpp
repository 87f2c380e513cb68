// The character window's press list and the toggles that open the window.
#include "app/application/character_wiring.h"

#include <algorithm>

namespace r6app {

// Flattens the character window's boxes into one list of pointers for the press gathering, and
// opens, closes or turns the window to a page. The order of the pushes is the press priority, so
// moving a push changes which box wins where two overlap. The pointers lead into the caller's
// CharacterButtons, which must outlive the list and keep its vectors unchanged meanwhile.
std::vector<const r6m::Box*> CharacterPressList(const r6m::CharacterButtons& b) {
  std::vector<const r6m::Box*> list;
  // Written as a negation so that a NaN width counts as not drawn too.
  if (!(b.window.w > 0)) return list;
  const auto positive = [&list](const r6m::Box& box) {
    if (box.w > 0) list.push_back(&box);
  };
  const auto all = [&list](const auto& boxes) {
    for (const r6m::Box& box : boxes) list.push_back(&box);
  };
  list.reserve(32 + b.skillPlus.size() + b.emoteSlots.size() + b.supportSlots.size() +
               b.skillSlots.size() + b.questRows.size() + b.detailRows.size());
  list.push_back(&b.close);
  list.push_back(&b.titleBar);
  all(b.tabs);
  for (const r6m::Box& plus : b.statPlus) positive(plus);
  positive(b.basePage);
  positive(b.conquerorPage);
  for (const r6m::Box& plus : b.skillPlus) positive(plus);
  all(b.emoteSlots);
  all(b.supportSlots);
  all(b.skillSlots);
  for (const r6m::Box& tab : b.groupTabs) positive(tab);
  all(b.questRows);
  for (const r6m::Box* box : {&b.questUp, &b.questDown, &b.detailsToggle, &b.detailsClose,
                              &b.detailsUp, &b.detailsDown}) {
    positive(*box);
  }
  all(b.detailRows);
  positive(b.detailsBoard);
  positive(b.questList);
  return list;
}

void ToggleCharacterWindow(r6m::CharacterView& v) { v.open = !v.open; }

void ToggleCharacterPage(r6m::CharacterView& v, int32_t page) {
  if (v.open && v.page == page) {
    v.open = false;
    return;
  }
  v.open = true;
  // Pages run from 0 to 3: 7 opens page 3 and -1 opens page 0.
  v.page = std::clamp(page, 0, 3);
}

}  // namespace r6app
