// The phone page: 414 design units high, as wide as the window allows,
// anchored at the top-left corner, with one paper panel for the status.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/launcher/launcher.h"
#include "data/launcher/launcher_palette.h"
#include "ui/kit/translation.h"
#include "ui/kit/c_numbers.h"

namespace r6m {

namespace {

using namespace launcher_palette;

using F = Launcher::Face;

// Marked raw because values arrive formatted and must not go through AppText.
Launcher::Run PhoneValue(std::u32string text) { return {std::move(text), F::kBold, kValue, true, 0}; }

}  // namespace

// Sets scale and origin before anything is measured, because the font and wrap caches depend on
// the scale. Then it draws either the news list or the page with its status panel.
void Launcher::DrawPhone(const LauncherView& v, const std::vector<NewsItem>& items,
                         LauncherButtons& buttons) {
  // The height fixes the scale and the width follows from it: a window of 1792 by 828 pixels has
  // scale 2 and is 896 units wide.
  scale = screenHeight / 414;
  originX = originY = 0;
  buttons.phone = true;
  // The list replaces the whole page; returning here leaves the page's own buttons without hit
  // boxes, so they cannot be pressed under it.
  if (v.newsListOpen) {
    DrawPhoneNews(v, items, buttons);
    return;
  }
  const float w = screenWidth / scale;
  // The 620 unit panel is centred, with content and right 35 units inside its edges. At a width of
  // 896 that gives left 138, content 173 and right 723.
  const float left = w / 2 - 310, content = left + 35, right = left + 585;

  const Box window{0, 0, screenWidth, screenHeight};
  CoverView(Pic("bg"), window);
  const float full[4] = {0, 0, 1, 1};
  Quad(Pic("vignette").texture, window, full, 0.5f, 0);
  Sheet({left, 241, 620, 153}, 14);
  InnerFrame({left + 8, 249, 604, 137}, 36);
  Flush();
  Hero(w - 56, 28, 430);

  // The button is as wide as its label, less the trailing tracking, plus 50 on the left for the
  // icon and 20 on the right.
  const float bw = Width(kDisplay, 17, U"Novedades", 1.36f, false) - 1.36f + 50 + 20;
  // The logo sits in the middle unless the news button comes too close; then its centre stays 186
  // units right of the button's edge. With bw 200 and w 800 it moves from 400 to 442.
  const float cx = std::max(w / 2, bw + 56 + 186);
  Image("medallion_plain", {cx - 75, 8, 150, 150}, 1);
  Logo(cx, 64, 44);
  const Box header{56, 22, bw, 48};
  Button(header, Hovered(header));
  Image("icon_news", {76, 36, 20, 20}, 1);
  Text(kDisplay, 17, U"Novedades", 106, 22, 48, 0xFFF3D6, kLeft, 1.36f, false, 0x4A0508);
  // A 32 unit dot centred at bw + 55, 23, which is practically the button's top right corner at bw
  // + 56, 22.
  if (v.unreadCount > 0) Image("dot", {bw + 39, 7, 32, 32}, 1);
  buttons.newsHeader = ToPixels(header);

  PhoneStatus(v, items, buttons, left, content, right);
}

// Each phase draws its complete panel content and returns. Only the buttons a phase shows get a
// hit box, so a button of another phase cannot be pressed.
void Launcher::PhoneStatus(const LauncherView& v, const std::vector<NewsItem>& items,
                           LauncherButtons& buttons, float left, float content, float right) {
  const Run dot = Raw(U" · ");
  const Run space = Raw(U" ");
  // The lower bar shared by the phases other than the failed one; 41 units on each side of 538
  // make up the panel's 620.
  const Box closing{left + 41, 350, 538, 22};
  // The line under the play button or the "Entrando" bar: old data, or done.
  auto readyRow = [&](float y) {
    // With old data the notice stands alone: neither the up-to-date text nor the size is drawn.
    if (v.usingOldData) {
      Text(kBody, 15, U"Sin conexión: juegas con los datos que ya tienes", content, y, 20,
           kHeadline, kLeft, 0, false, kNoShadow);
      return;
    }
    Runs({{U"Juego actualizado", kBody, kHeadline, false, 0}, Raw(U" · ", kHeadline),
          {U"listo para jugar", kBody, kHeadline, false, 0}},
         15, content, y, 20, kLeft);
    if (!v.sizeText.empty()) Runs({PhoneValue(v.sizeText)}, 15, right, y, 20, kRight);
  };

  switch (v.phase) {
    case 0: {
      Spinner({content, 262, 40, 40});
      // Until the number of files is known the panel shows a busy bar; this test also keeps the
      // division for the progress bar below from dividing by zero.
      const bool known = v.filesToVerify >= 1;
      Text(kDisplay, 20, known ? U"Comprobando archivos del juego…" : U"Buscando actualizaciones…",
           content + 54, 260, 25, kHeadline, kLeft, 0.8f, false, kNoShadow);
      if (!known) {
        Text(kBody, 14, U"Conectando con el servidor de Wexana2", content + 54, 284, 19, kLabel,
             kLeft, 0, false, kNoShadow);
        Bar(closing, 0, kBusy, 36);
      } else {
        Runs({Label(U"Tablas del juego"), dot,
              PhoneValue(NumberText(v.verifiedFiles) + U" / " + NumberText(v.filesToVerify))},
             14, content + 54, 284, 19, kLeft);
        // The cast comes before the division, which would otherwise be a whole-number one: 30 of
        // 120 files gives 0.25.
        Bar(closing, float(v.verifiedFiles) / float(v.filesToVerify), kGold, 36);
      }
      return;
    }
    case 1:
      Text(kDisplay, 18, U"Descargando datos del juego", content, 262, 23, kHeadline, kLeft, 0,
           false, kNoShadow);
      Runs({Label(U"archivos"), space, PhoneValue(v.fileCount), dot, PhoneValue(v.speed)}, 15, right, 262,
           23, kRight);
      Bar({left + 41, 292, 538, 16}, v.fileProgress, kRed, 32);
      Runs({Label(U"Progreso total"), dot, PhoneValue(v.totalPercent), dot, Label(U"quedan"), space,
            PhoneValue(v.timeLeft)},
           15, content, 321, 20, kLeft);
      Runs({PhoneValue(v.sizeText)}, 15, right, 321, 20, kRight);
      Bar(closing, v.totalProgress, kGold, 36);
      return;
    case 2: {
      const std::u32string label = Upper(AppText(U"Reintentar"));
      // The width for a label that measures nothing: 50 + 24 - 1.08, the same sum as below with a
      // zero text width.
      float rw = 72.92f;
      if (FontAt(kBold, 13.5f)->Loaded() && !label.empty()) {
        rw = Width(kBold, 13.5f, label, 1.08f, true) - 1.08f + 50 + 24;
      }
      const Box b{right - rw, 262, rw, 40};
      Flat(b, true, Hovered(b));
      Image("icon_retry", {b.x + 24, 274, 16, 16}, 1);
      Text(kBold, 13.5f, label, b.x + 50, b.y, b.h, 0xFFF3D6, kLeft, 1.08f, true, kNoShadow);
      buttons.retry = ToPixels(b);
      Image("icon_warning", {content, 266, 32, 32}, 1);
      const std::u32string headline = AppText(v.noConnection ? U"Sin conexión con el servidor"
                                                             : U"No se pudo completar la descarga");
      // The headline is passed through AppText before wrapping, so the cut is measured on the text
      // that is shown, and is then drawn raw so that it is not translated a second time. Its room
      // runs from past the warning icon to 16 units before the retry button.
      Text(kDisplay, 20, Wrap(kDisplay, 20, headline, b.x - 16 - (content + 44), 1)[0],
           content + 44, 269, 26, kWarning, kLeft, 0, true, kNoShadow);
      const std::u32string detail =
          v.noConnection ? AppText(U"No pudimos comprobar si hay actualizaciones. Revisa tu "
                                   U"conexión a internet.")
                         : v.errorText;
      // Only the first line is shown, with an ellipsis if more was cut; 550 is the distance from
      // content to right.
      Text(kBody, 14, Wrap(kBody, 14, detail, 550, 1)[0], content, 312, 19, 0xCFC2A8, kLeft, 0,
           true, kNoShadow);
      // The countdown is drawn first because its width decides how long the bar beside it can be.
      const float cw = Runs({{U"Reintentando en ", kBody, 0xF2E8D5, false, 0},
                             {NumberText(v.retrySeconds) + AppText(U" s"), kBold, kWarning, true, 0}},
                            14, right, 345, 19, kRight);
      // The bar ends 28 units before the countdown text: a text 150 wide leaves 585 - 150 - 28 -
      // 41 = 366. It never gets shorter than 40, and it drains from full to empty as retryElapsed
      // goes from 0 to 1.
      Bar({left + 41, 347.5f, std::max(right - cw - 28 - (left + 41), 40.0f), 14},
          1 - v.retryElapsed, kCountdown, 30);
      return;
    }
    case 3: {
      const Box play{right - 168, 259, 168, 52};
      // The glow and the button picture reach beyond the play box on all sides, by 24 and 27 units
      // horizontally; hovering and pressing use only the 168 by 52 box.
      Image("play_glow", {play.x - 24, 241, 216, 88}, 1);
      Image(Hovered(play) ? "play_hover" : "play", {play.x - 27, 232, 222, 106}, 1);
      Text(kDisplay, 22, U"Jugar", play.x + 84, play.y, play.h, 0xFFF3D6, kCentre, 2.2f, false,
           0x4A0508);
      buttons.play = ToPixels(play);
      // The text column ends 34 units before the play button, which leaves 550 - 168 - 34 = 348
      // units.
      const float pw = play.x - 34 - content;
      if (items.empty()) {
        Text(kDisplay, 20, U"Juego actualizado", content, 272, 26, kHeadline, kLeft, 0, false,
             kNoShadow);
      } else {
        const NewsItem& item = items[0];
        Runs({{KindLabel(item.kind), kBold, KindColor(item.kind), true, 0.75f},
              Raw(U" · " + item.dateText)},
             12.5f, content, 259, 17, kLeft);
        Text(kDisplay, 19, Wrap(kDisplay, 19, item.title, pw, 1)[0], content, 278, 24, kValue,
             kLeft, 0, true, kNoShadow);
        const std::u32string body = item.body.empty() ? std::u32string() : item.body.front();
        Text(kBody, 13.5f, Wrap(kBody, 13.5f, body, pw, 1)[0], content, 301, 18, 0xD8CBB0, kLeft,
             0, true, kNoShadow);
        // The teaser is the only news box on this page, so index 0 stands for items[0], as it does
        // in the news list.
        buttons.news.push_back(ToPixels({content, 259, pw, 62}));
      }
      readyRow(323);
      Bar(closing, 1, kGold, 36);
      return;
    }
    // Phase 4 and any value not handled above: the game is being entered, so both bars are full
    // and there is no button.
    default: {
      const float entering = Text(kDisplay, 18, U"Entrando", content, 262, 23, kHeadline, kLeft, 0,
                                  false, kNoShadow);
      // Steps through one, two and three dots, 0.4 of time each: a time of 1.0 gives 2.5, rounded
      // down to 2, so three dots. The clamp below keeps the count valid for the cast to size_t.
      const int dots = int(std::floor(std::fmod(time / 0.4, 3.0))) + 1;
      // The dots are drawn separately after the measured word, so the word stays still while their
      // number changes.
      Text(kDisplay, 18, std::u32string(size_t(std::clamp(dots, 1, 3)), U'.'), content + entering,
           262, 23, kHeadline, kLeft, 0, true, kNoShadow);
      if (!v.fileCount.empty()) {
        Runs({Label(U"archivos"), space, PhoneValue(v.fileCount)}, 15, right, 262, 23, kRight);
      }
      Bar({left + 41, 292, 538, 16}, 1, kGold, 32);
      readyRow(321);
      Bar(closing, 1, kGold, 36);
      return;
    }
  }
}

}  // namespace r6m
