// The wiki's search results page: the heading, the hint or the empty
// message, then monsters, items, maps and pages with their totals.
#include <algorithm>
#include <cmath>

#include "features/wiki/wiki_widgets.h"
#include "ui/kit/hud.h"

namespace r6app {

void DrawWikiSearch(const r6m::DesignPen& p, const WikiArea& a, const WikiView& v, WikiButtons& b) {
  r6m::Hud& hud = p.hud;
  const float u = a.u;
  const int font = hud.clientFont;
  float y = a.scrollStart;

  const std::u32string heading = hud.Tr(U"Resultados");
  // Whatever is out of view is not drawn, but y still advances, so the full height is known at the
  // end.
  if (a.Shows(y, 17 * u)) {
    hud.Text(1, heading, a.left, y + 8 * u, 0xF2C66A, true);
    hud.Text(font, hud.Tr(U"para «") + v.searchText + U"»", a.left + hud.Width(1, heading) + 7 * u,
             y + 9 * u, 0xC2B49A, true);
  }
  y += 22 * u;

  // Summed in 64 bits, since each total can reach INT32_MAX.
  const int64_t found = int64_t(v.monsterTotal) + v.itemTotal + v.mapTotal + int64_t(v.foundPages.size());
  // The same minimum of two characters as in FillWikiSearch, so short text gets the hint and not
  // the message that nothing was found.
  const char32_t* message = v.searchText.size() <= 1 ? U"Escribe al menos 2 letras."
                            : found == 0             ? U"No se encontró nada."
                                                     : nullptr;
  if (message) {
    if (a.Shows(y, 15 * u)) hud.Text(font, hud.Tr(message), a.left, y + 6 * u, 0xC2B49A, true);
    y += 15 * u;
  }

  if (!v.foundMonsters.empty()) {
    WikiSectionHeader(p, a, U"Monstruos", v.monsterTotal, y);
    // A column is a 44-unit card and a 5-unit gap; the added 5 stands for the gap the last card
    // lacks. A width of 240 units gives 245 / 49 = 5 columns.
    const int n = std::clamp(int(std::floor((a.width + 5 * u) / (49 * u))), 3, 7);
    // The cards share what the gaps leave: (240 - 20) / 5 = 44 units each.
    const float c = (a.width - float(n - 1) * 5 * u) / float(n);
    const float h = c * 112 / 92, r = h + 35 * u;
    for (size_t i = 0; i < v.foundMonsters.size(); ++i) {
      const r6m::Box card{a.left + float(i % size_t(n)) * (c + 5 * u), y + float(i / size_t(n)) * r, c, h};
      // A card that does not fit wholly in view, within one unit, gets no box either, so it cannot
      // be pressed.
      if (!(card.y >= a.top - u && card.y + r - 7 * u <= a.bottom + u)) continue;
      const WikiView::Card& m = v.foundMonsters[i];
      WikiMonsterCard(p, m, card, false, u);
      const std::vector<std::u32string> lines = hud.WrapText(4, m.name, c);
      for (size_t k = 0; k < std::min<size_t>(lines.size(), 2); ++k) {
        hud.TextCentred(4, lines[k], card.x + c / 2, card.y + h + (13 + 10 * float(k)) * u, 0xF3E2B8,
                        false);
      }
      b.foundMonsterBoxes.push_back({card.x, card.y, c, h + 26 * u});
      // Pushed along with the box, so that both lists keep the same positions for PressList.
      b.foundMonsterIndexes.push_back(m.index);
    }
    // Rounds up to whole rows: 14 cards in 5 columns take 3.
    y += float((v.foundMonsters.size() + size_t(n) - 1) / size_t(n)) * r;
  }
  if (!v.foundItems.empty()) {
    WikiSectionHeader(p, a, U"Objetos", v.itemTotal, y);
    WikiTwoColumns(p, a, WikiCell::kItem, v, v.foundItems.size(), b.foundItemBoxes, y);
  }
  if (!v.foundMaps.empty()) {
    WikiSectionHeader(p, a, U"Mapas", v.mapTotal, y);
    WikiTwoColumns(p, a, WikiCell::kMap, v, v.foundMaps.size(), b.foundMapBoxes, y);
  }
  if (!v.foundPages.empty()) {
    WikiSectionHeader(p, a, U"Páginas", int32_t(v.foundPages.size()), y);
    WikiTwoColumns(p, a, WikiCell::kPage, v, v.foundPages.size(), b.foundPageBoxes, y);
  }
  // Has to come last, when y has passed every section.
  b.searchMaxScroll = a.MaxScroll(y, v.scroll);
}

}  // namespace r6app
