// The wiki window's drawing: the window, tabs, back button, search field,
// trail and content panel, the text page with its scroll bar, and the page
// drawers' dispatch.
#include <algorithm>
#include <cmath>

#include "features/wiki/wiki.h"
#include "app/hud/game_menu.h"
#include "features/wiki/wiki_widgets.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

// Lays v.lines from the first one down until the next would pass the bottom, then draws the bar
// from v.scroll and v.lineCount. The scroll moves only the thumb here, so v.lines must already
// begin at the scrolled line.
void DrawTextPage(const r6m::DesignPen& p, const WikiView& v, WikiButtons& b,
                  const r6m::Box& content) {
  r6m::Hud& hud = p.hud;
  const float s = hud.uiScale;
  // cx and cy stay in pixels while cw and ch go back to units, so a unit offset is multiplied by s
  // before it joins a position.
  const float cx = content.x, cy = content.y, cw = content.w / s, ch = content.h / s;
  const float inner = cw - 28, picture = (inner - 8) * 71 / 560;
  const float limit = cy + (ch - 8) * s, centre = cx + (inner / 2 + 10) * s;
  float y = cy + 10 * s;
  int32_t laid = 0;
  for (const WikiView::Line& line : v.lines) {
    const bool divider = line.image == "divider";
    // The divider is an image as well, so it has to be tested before the general picture case or
    // it would take a picture's height.
    const float step = divider                                ? 12
                       : !line.image.empty()                  ? picture + 10
                       : line.text.empty()                    ? 9
                       : line.heading                         ? 30
                                                              : 19;
    // The first line is laid even when it is too tall for the panel, so a page with lines reports
    // at least one shown.
    if (laid > 0 && y + step * s > limit) break;
    if (divider) {
      // Starting at 0.1 of inner and running for 0.8 of it, the rule has the same middle as
      // `centre`.
      p.Icon("ui/hud/wiki/divider_long",
             {cx + (0.1f * inner + 10) * s, y + 5 * s, 0.8f * inner * s, 1.5f * s});
    } else if (!line.image.empty()) {
      p.Icon("ui/hud/wiki/" + line.image, {cx + 14 * s, y, (inner - 8) * s, picture * s});
    } else if (!line.text.empty()) {
      const int font = line.heading ? (line.bigHeading ? 1 : 3) : hud.clientFont;
      const float x = line.centred ? centre - hud.Width(font, line.text) / 2
                                   : cx + (line.indent + 10) * s;
      hud.Text(font, line.text, x, y + (line.heading ? 14 : 9) * s, line.colour, true);
    }
    y += step * s;
    ++laid;
  }
  // Stored before the early return, so the count is right on a page that gets no bar.
  b.linesShown = laid;
  if (v.lineCount <= 0) return;
  const r6m::Box track{cx + (cw - 12) * s, cy + 8 * s, 7 * s, (ch - 16) * s};
  p.Icon("ui/hud/wiki/scroll_mid", track, 0.8f);
  const int32_t shown = laid;
  // 20 lines shown of 80 give a thumb a quarter of the track long. The 0.08 floor keeps it from
  // shrinking to nothing on a very long page.
  const float fraction =
      std::clamp(float(std::max(shown, 1)) / float(v.lineCount), 0.08f, 1.0f);
  // The test also keeps the divisor above zero. With 20 of 80 lines shown, scroll 30 gives 30 /
  // 60, the middle of the travel.
  const float at = shown < v.lineCount
                       ? std::clamp(float(v.scroll) / float(v.lineCount - shown), 0.0f, 1.0f)
                       : 0.0f;
  // The thumb travels over the track less its own length, so at 1 its foot meets the end of the
  // track.
  const float t = fraction * track.h, top = track.y + at * (track.h - t);
  p.Icon("ui/hud/wiki/scrollbar_top", {track.x, top, 7 * s, 4 * s});
  p.Icon("ui/hud/wiki/scrollbar_mid", {track.x, top + 4 * s, 7 * s, std::max(t - 8 * s, 0.0f)});
  p.Icon("ui/hud/wiki/scrollbar_bottom", {track.x, top + t - 4 * s, 7 * s, 4 * s});
}

}  // namespace

void DrawWiki(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float screenWidth,
              float screenHeight, const WikiView& v, WikiButtons& b) {
  // The drawing count is the one value carried over the reset, and it rises even while the window
  // is closed. Everything else in b starts empty, so a box that is not drawn this time does not
  // linger from the last.
  const uint64_t drawing = b.drawing + 1;
  b = WikiButtons{};
  b.drawing = drawing;
  if (!v.open) return;
  // One look: the kit's pictures wherever the window shows.
  (void)r6m::ChooseLook(hud, {}, std::string());
  // The pages lay out in pixels: the pen at the screen's corner, a pixel a unit.
  const r6m::DesignPen p{hud, view, shaders};
  const float s = hud.uiScale, u = 1.32f * s;

  // Both sizes are in units. A 1920 by 1080 screen at scale 2 is 960 by 540 units, so the window
  // gets its full 800 by 410.
  const float W = std::min(screenWidth / s - 16, 800.0f);
  const float H = std::min(screenHeight / s - 8, 410.0f);
  // The centred place is rounded to whole units before scaling, and the floor of 0 keeps the top
  // left corner on a screen smaller than the window.
  const float x = hud.Moved(r6m::kMenuWiki, 0, std::max(s * std::round((screenWidth / s - W) / 2), 0.0f));
  const float y = hud.Moved(r6m::kMenuWiki, 1, std::max(s * std::round((screenHeight / s - H) / 2), 0.0f));
  b.window = {x, y, W * s, H * s};
  hud.ClientBoard(view, shaders, b.window, false, true);
  b.close = hud.ClientTitleBar(view, shaders, x + 8 * s, y + 8 * s, W - 15, U"");
  hud.TextCentred(2, U"WIKI", x + W * s / 2, y + 20 * s, 0xFFE7B0, true);
  hud.Text(4, hud.Tr(U"Categorías"), x + 12 * s + 3 * u, y + 40 * s + 5 * u, 0xC2B49A, false);

  // The tabs.
  const float top = y + 40 * s + 13 * u, bottom = y + (H - 12) * s;
  const size_t n = v.tabTitles.size();
  // Tabs share the column's height with a 3u gap each, up to 22u: 200u for ten tabs gives 17u, for
  // five it gives 22u. Counting no tabs as one avoids dividing by zero.
  const float h = std::min((bottom - top) / float(std::max<size_t>(n, 1)) - 3 * u, 22 * u);
  for (size_t j = 0; j < n; ++j) {
    const r6m::Box tab{x + 12 * s, top + float(j) * (h + 3 * u), 125 * u, h};
    // Pushed in title order, so a box's index is the page number that v.page is compared with.
    b.tabs.push_back(tab);
    const bool current = int32_t(j) == v.page;
    hud.Nine(view, shaders, hud.Icon(current ? "ui/hud/char_subtab_active" : "ui/hud/char_subtab"),
             tab, 0.12777779f, 0.47777778f, std::min(0.3f * tab.w, 11.5f * u),
             std::min(0.5f * tab.h, 11 * u), 1);
    // The icon list may be shorter than the titles; a tab past its end is drawn without an icon.
    const std::string icon = j < v.tabIcons.size() ? v.tabIcons[j] : std::string();
    if (!icon.empty()) {
      p.Icon("ui/wiki/icons/" + icon + (current ? "_gold" : ""),
             {tab.x + 9 * u, tab.y + (h - 10 * u) / 2, 10 * u, 10 * u});
    }
    hud.Text(3, v.tabTitles[j], tab.x + 24 * u, tab.y + h / 2, current ? 0xFFF4DA : 0xEDE3CF,
             false);
  }

  // The back button and the search field.
  const float row = y + 40 * s;
  // 140u clears the 125u tabs and leaves 15u between; the content panel takes its left edge from
  // this box.
  b.back = {x + 12 * s + 140 * u, row, 22 * u, 22 * u};
  hud.Nine(view, shaders, hud.Icon("ui/hud/win_button"), b.back, 0.14583333f, 0,
           std::min(0.3f * b.back.w, b.back.h * 14 / 36), 0, 1);
  p.Icon("ui/wiki/icons/back", {b.back.x + 5.5f * u, b.back.y + 5.5f * u, 11 * u, 11 * u});
  const float right = x + (W - 12) * s;
  b.search = {right - 170 * u, row, 170 * u, 22 * u};
  hud.Nine(view, shaders, hud.Icon("ui/hud/win_field"), b.search, 0.25f, 0.25f, 5 * u, 5 * u, 1);
  p.Icon("ui/wiki/icons/search", {b.search.x + 7 * u, row + 5.5f * u, 11 * u, 11 * u});
  const int font = hud.clientFont;
  if (v.searchText.empty() && !v.searchTyping) {
    hud.Text(font, hud.Tr(U"Busca monstruos, objetos, mapas…"), b.search.x + 23 * u, row + 11 * u,
             0x9C8E76, true);
  } else {
    // The end of a long text stays in view.
    std::u32string shown = v.searchText + (v.searchTyping ? U"|" : U"");
    while (shown.size() > 1 && hud.Width(font, shown) > b.search.w - 28 * u) shown.erase(0, 1);
    hud.Text(font, shown, b.search.x + 23 * u, row + 11 * u, 0xEDE3CF, true);
  }

  // The trail, cut before the search field.
  float tx = b.back.x + 27 * u;
  const float limit = b.search.x - 5 * u;
  for (size_t i = 0; i < v.trail.size(); ++i) {
    if (i > 0) {
      hud.Text(4, U"\u203A", tx, row + 11 * u, 0xD9A441, false);
      tx += hud.Width(4, U"\u203A") + 4 * u;
    }
    std::u32string item = v.trail[i];
    while (item.size() > 1 && tx + hud.Width(4, item) > limit) item.pop_back();
    // The loop above cuts an item from its end but leaves at least one character. The last item,
    // the current place, has its own colour.
    hud.Text(4, item, tx, row + 11 * u, i + 1 == v.trail.size() ? 0xFFE7B0 : 0x7CC8FF, false);
    tx += hud.Width(4, item) + 4 * u;
  }

  // The content panel and its page.
  const float contentTop = row + 26 * u;
  b.content = {b.back.x, contentTop, right - b.back.x, bottom - contentTop};
  hud.Nine(view, shaders, hud.Icon("ui/hud/win_panel_thin"), b.content, 0.14583333f, 0.14583333f,
           3.5f * u, 3.5f * u, 1);
  // With none of these flags set the page is plain text. The size is passed in units and the
  // position in pixels, as DrawWikiBestiary expects.
  if (v.bestiaryShown || v.searchShown || v.homeShown || v.mapsShown || v.eventsShown ||
      v.guideShown) {
    DrawWikiBestiary(hud, view, shaders, v, b, b.content.x, b.content.y, b.content.w / s,
                     b.content.h / s);
  } else {
    DrawTextPage(p, v, b, b.content);
  }
  // The page's waiting text has to go out before the sheet, or it would be drawn over it.
  hud.FlushText(view, shaders);
  DrawWikiSheet(hud, view, shaders, v, b);
}

// Serves every page but the text one, despite its name. The order of the tests decides which page
// wins when several flags are set, and detailShown counts only inside the bestiary.
void DrawWikiBestiary(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                      const WikiView& v, WikiButtons& b, float x, float y, float w, float h) {
  // The pages lay out in pixels: the pen at the screen's corner, a pixel a unit.
  const r6m::DesignPen p{hud, view, shaders};
  const WikiArea a = WikiAreaOf(hud.uiScale, x, y, w, h, v.scroll);
  // The list and the maps page also need the panel as a box in pixels, so the size is scaled back
  // up.
  const r6m::Box page{x, y, w * hud.uiScale, h * hud.uiScale};
  // The search page goes over every other.
  if (v.searchShown) {
    DrawWikiSearch(p, a, v, b);
  } else if (v.homeShown) {
    DrawWikiHome(p, a, v, b);
  } else if (v.guideShown) {
    DrawWikiGuide(p, a, v, b);
  } else if (v.eventsShown) {
    DrawWikiEvents(p, a, v, b);
  } else if (v.bestiaryShown) {
    if (v.detailShown) {
      DrawWikiMonster(p, a, v, b);
    } else {
      DrawWikiBestiaryList(p, a, page, v, b);
    }
  } else if (v.mapsShown) {
    DrawWikiMaps(p, a, page, v, b);
  }
}

}  // namespace r6app
