// The frame entry point and the desktop page: a 1280 × 720 design space
// kept in proportion and centred in the window.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "data/launcher/launcher.h"
#include "data/launcher/launcher_palette.h"
#include "ui/kit/translation.h"
#include "ui/kit/c_numbers.h"

namespace r6m {

namespace {

using namespace launcher_palette;

constexpr uint32_t kDesktopBodyText = 0xCFC2A8;

using F = Launcher::Face;

// Values arrive as finished text, so the run is raw and skips translation.
Launcher::Run DesktopValue(std::u32string text) { return {std::move(text), F::kBody, kValue, true, 0}; }

}  // namespace

bool LauncherPhoneAsked() { return std::getenv("R6M_LAUNCHER_PHONE") != nullptr; }

void Launcher::Draw(uint16_t viewId, const HudShaders& hudShaders, AssetLoader reader, float width,
                    float height, const LauncherView& v, const std::vector<NewsItem>& items,
                    LauncherButtons& buttons) {
  static const bool phone = LauncherPhoneAsked();  // once per process
  DrawLayout(phone, viewId, hudShaders, std::move(reader), width, height, v, items, buttons);
}

void Launcher::DrawLayout(bool phone, uint16_t viewId, const HudShaders& hudShaders,
                          AssetLoader reader, float width, float height, const LauncherView& v,
                          const std::vector<NewsItem>& items, LauncherButtons& buttons) {
  view = viewId;
  // Only the address is kept, so the shaders must stay alive for as long as this object draws with
  // them.
  shaders = &hudShaders;
  readAsset = std::move(reader);
  screenWidth = width;
  screenHeight = height;
  pointerX = v.pointerX;
  pointerY = v.pointerY;
  time = v.time;

  // Every box is emptied first, so a button that is not drawn this frame leaves no area to press
  // from the last one.
  for (Box* box : {&buttons.retry, &buttons.play, &buttons.newsHeader, &buttons.closeList,
                   &buttons.sheetClose, &buttons.sheetClose2, &buttons.sheetLink,
                   &buttons.sheetBody}) {
    *box = Box{};
  }
  std::vector<Box>().swap(buttons.news);
  buttons.scale = 1;
  buttons.phone = false;

  if (phone) {
    DrawPhone(v, items, buttons);
  } else {
    DrawDesktop(v, items, buttons);
  }
  // Submits what the last layer queued; without it that text and those shapes would wait for the
  // next frame.
  Flush();
  // Read only now because the page sets it while drawing. The boxes in buttons are already in
  // pixels.
  buttons.scale = scale;
}

void Launcher::DrawDesktop(const LauncherView& v, const std::vector<NewsItem>& items,
                           LauncherButtons& buttons) {
  // The smaller ratio keeps the whole page visible: a window of 1920 × 1200 gives 1.5, a page 1080
  // high and an originY of 60.
  scale = std::min(screenWidth / 1280, screenHeight / 720);
  // Rounded so that the page starts on a whole pixel.
  originX = std::round((screenWidth - 1280 * scale) / 2);
  originY = std::round((screenHeight - 720 * scale) / 2);
  // Nothing under an open sheet reacts to the pointer.
  auto hovered = [&](const Box& b) { return v.openItem < 0 && Hovered(b); };
  // In pixels, not design units, so the backdrop also covers the strips beside the page.
  const Box window{0, 0, screenWidth, screenHeight};

  // Layer 1: the page.
  CoverView(Pic("bg"), window);
  const float full[4] = {0, 0, 1, 1};
  Quad(Pic("vignette").texture, window, full, 0.5f, 0);
  Sheet({56, 113, 1168, 560}, 20);
  InnerFrame({70, 128, 1140, 530}, 80);
  Flush();
  Hero(1075, 40, 700);
  Image("medallion", {546, 8, 188, 188}, 1);
  Logo(640, 82, 62);
  if (items.empty() && !v.newsLoading) {
    Text(kBody, 14, U"Sin noticias", 100, 200, 19, kDesktopBodyText, kLeft, 0, false, kNoShadow);
  }
  // Item 0 is the featured one and items 1 to 3 become cards; later items are not shown on this
  // page.
  const size_t cards = std::min<size_t>(items.size(), 4);
  // Cards start at x 100, 362 and 624, so the third ends at 870, the right edge of the whole
  // column.
  auto cardBox = [](size_t k) { return Box{100 + 262.0f * float(k - 1), 324, 246, 172}; };
  for (size_t k = 1; k < cards; ++k) {
    const Box card = cardBox(k);
    const bool hot = hovered(card);
    Rect(card, 0x1B1014, 1, 2);
    Frame(card, hot ? 0xF0CF86 : 0xC9A05A, hot ? 1 : 0.45f, 2, 1);
  }
  // The card panels must be submitted before their pictures, which Quad sends at once; left in the
  // queue, they would go in after the pictures.
  Flush();

  // Layer 2: the featured item.
  if (!items.empty()) {
    const NewsItem& item = items[0];
    const Box area{100, 200, 770, 108};
    NewsPicture(item, {100, 200, 108, 108}, 60);
    Frame({99, 199, 110, 110}, 0xD9B36A, 1, 0, 1);
    Frame({96, 196, 116, 116}, 0x6B4A1A, 1, 0, 1);
    const std::u32string more = Upper(AppText(U"Leer más"));
    // Width counts the tracking after the last character, so 1 is taken off; 40 adds 20 units of
    // padding on each side.
    const float w = Width(kBold, 12.5f, more, 1, true) - 1 + 40;
    const Box button{870 - w, 270, w, 38};
    // The button lights up when the pointer is anywhere in the row, because the whole row is what
    // can be pressed.
    Flat(button, false, hovered(area));
    Text(kBold, 12.5f, more, button.x + 20, button.y, button.h, 0xF2E8D5, kLeft, 1, true,
         kNoShadow);
    std::vector<Run> title = {{KindLabel(item.kind) + U" ", kDisplay, KindColor(item.kind), true, 0}};
    // Label and title share 644 units, from 226 to 870, so the title is cut to what the label
    // leaves.
    const float labelWidth = RunWidth(title[0], 22);
    // Taking entry 0 relies on Wrap giving at least one line, even for an empty title.
    title.push_back({Wrap(kDisplay, 22, item.title, 644 - labelWidth, 1)[0], kDisplay, kTitle, true, 0});
    Runs(title, 22, 226, 200, 28, kLeft);
    Runs({Label(U"Publicado el"), Raw(U" " + item.dateText, 0xF2E8D5)}, 13, 226, 234, 18, kLeft);
    // Ends 18 units short of the button, since both lines run beside it.
    const auto lines = Wrap(kBody, 14.5f, FirstBody(item), button.x - 18 - 226, 2);
    for (size_t j = 0; j < lines.size(); ++j) {
      Text(kBody, 14.5f, lines[j], 226, 260 + 23 * float(j), 23, kDesktopBodyText, kLeft, 0, true,
           kNoShadow);
    }
    // Pushed in item order, here and in the card loop, so a position in buttons.news is also the
    // position in items. Keep the two in step.
    buttons.news.push_back(ToPixels(area));
  }

  // Layer 3: the cards' content.
  for (size_t k = 1; k < cards; ++k) {
    const NewsItem& item = items[k];
    const Box c = cardBox(k);
    // Set one unit inside the card so that its frame stays visible.
    NewsPicture(item, {c.x + 1, c.y + 1, c.w - 2, 72}, 40);
    Runs({{KindLabel(item.kind), kBold, KindColor(item.kind), true, 0.72f},
          Raw(U" · " + item.dateText)},
         12, c.x + 13, c.y + 83, 16, kLeft);
    Text(kDisplay, 16, Wrap(kDisplay, 16, item.title, c.w - 26, 1)[0], c.x + 13, c.y + 102, 20,
         kTitle, kLeft, 0, true, kNoShadow);
    const auto lines = Wrap(kBody, 12.5f, FirstBody(item), c.w - 26, 2);
    for (size_t j = 0; j < lines.size(); ++j) {
      Text(kBody, 12.5f, lines[j], c.x + 13, c.y + 125 + 17 * float(j), 17, kDesktopBodyText, kLeft, 0,
           true, kNoShadow);
    }
    buttons.news.push_back(ToPixels(c));
  }

  // Layer 4: the status area.
  Rect({100, 516, 770, 1 / scale}, 0x6B4A1A, 1, 0);
  Image("diamond", {105.5f, 511.5f, 9, 9}, 1);
  if (v.phase == 2) {
    const std::u32string retry = Upper(AppText(U"Reintentar"));
    // The label starts 50 units in: 24 of padding, the icon's 16 and a gap of 10. Another 24
    // follow it, and the last tracking is taken off.
    const float w = Width(kBold, 13.5f, retry, 1.08f, true) - 1.08f + 50 + 24;
    const Box button{870 - w, 529, w, 44};
    Flat(button, true, hovered(button));
    Image("icon_retry", {button.x + 24, button.y + 14, 16, 16}, 1);
    Text(kBold, 13.5f, retry, button.x + 50, button.y, button.h, 0xFFF3D6, kLeft, 1.08f, true,
         kNoShadow);
    // Set only in this phase; in the others it stays the empty box from DrawLayout.
    buttons.retry = ToPixels(button);
    // The warning's text starts at 158 and stops 16 units before the button.
    DesktopWarning(v, button.x - 16 - 158);
    // Drawn before the bar because its width decides how much room the bar gets.
    const float row = Runs({{U"Reintentando en ", kBody, 0xF2E8D5, false, 0},
                            {NumberText(v.retrySeconds) + AppText(U" s"), kBold, kWarning, true, 0}},
                           14, 870, 589, 19, kRight);
    // A row 150 wide leaves a bar of 538, ending at 668. The row starts at 720, and the bar's end
    // cap takes 24 of the 52 units between. The value runs from 1 down as the wait passes, so the
    // bar empties.
    Bar({130, 591.5f, std::max(870 - row - 182, 40.0f), 14}, 1 - v.retryElapsed, kCountdown, 30);
  } else {
    DesktopStatus(v);
  }

  // Layer 5: play and version.
  const bool ready = v.phase == 3;
  if (ready) {
    // The area to press is smaller than the art, which reaches 44 units past it on every side.
    const Box play{902, 550, 276, 84};
    Image("play_glow", {862, 520, 356, 144}, 1);
    Image(hovered(play) ? "play_hover" : "play", {858, 506, 364, 172}, 1);
    buttons.play = ToPixels(play);
  } else {
    Image("play_off", {858, 506, 364, 172}, 1);
  }
  Text(kDisplay, 34, U"Jugar", 1040, 550, 84, ready ? 0xFFF3D6 : 0x8F8A84, kCentre, 3.4f, false,
       ready ? 0x4A0508 : kNoShadow);
  Text(kBody, 12, v.buildText, 60, 697, 17, 0xD8CBB0, kLeft, 0.6f, true, kNoShadow);
  // A negative index means no open sheet, and one past the end of the list draws none. The sheet
  // comes last so that it lies over the page.
  if (v.openItem >= 0 && size_t(v.openItem) < items.size()) {
    DrawModal({270, 53, 740, 0}, 196, 172, 30, items[size_t(v.openItem)], v, buttons);
  }
}

void Launcher::DesktopWarning(const LauncherView& v, float textWidth) {
  Image("icon_warning", {100, 529.5f, 42, 42}, 1);
  // Old data is tested before a lost connection, here and for the detail below; the two chains
  // must keep the same order or headline and detail would disagree.
  const char32_t* headline = v.usingOldData   ? U"No se pudo comprobar si hay actualizaciones"
                             : v.noConnection ? U"Sin conexión con el servidor"
                                              : U"No se pudo completar la descarga";
  // Translated before wrapping, because the cut depends on the width of the final text. The line
  // is then drawn raw.
  Text(kDisplay, 22, Wrap(kDisplay, 22, AppText(headline), textWidth, 1)[0], 158, 526, 28,
       kWarning, kLeft, 0, true, kNoShadow);
  // errorText is the one text here that is shown without translation.
  const std::u32string detail =
      v.usingOldData   ? AppText(U"Puedes jugar con los datos que ya tienes.")
      : v.noConnection ? AppText(U"No pudimos comprobar si hay actualizaciones. Revisa tu "
                                 U"conexión a internet.")
                       : v.errorText;
  Text(kBody, 13.5f, Wrap(kBody, 13.5f, detail, textWidth, 1)[0], 158, 557, 18, kDesktopBodyText, kLeft,
       0, true, kNoShadow);
}

void Launcher::DesktopStatus(const LauncherView& v) {
  const Run dot = Raw(U" · ");
  const Run space = Raw(U" ");
  if (v.phase == 0) {
    Spinner({100, 530, 46, 46});
    // Until the number of files is known there is no ratio to show, so the bar only signals
    // activity. The test also keeps the division below away from zero.
    const bool known = v.filesToVerify >= 1;
    Text(kDisplay, 22, known ? U"Comprobando archivos del juego…" : U"Buscando actualizaciones…",
         162, 530, 28, kHeadline, kLeft, 0.88f, false, kNoShadow);
    if (!known) {
      Text(kBody, 13.5f, U"Conectando con el servidor de Wexana2", 162, 561, 18, kLabel, kLeft, 0,
           false, kNoShadow);
      // The value is ignored for a busy bar, which moves with time alone.
      Bar({130, 590, 710, 22}, 0, kBusy, 40);
    } else {
      Runs({Label(U"Tablas del juego"), dot,
            DesktopValue(NumberText(v.verifiedFiles) + U" / " + NumberText(v.filesToVerify))},
           13.5f, 162, 561, 18, kLeft);
      Bar({130, 590, 710, 22}, float(v.verifiedFiles) / float(v.filesToVerify), kGold, 40);
    }
    return;
  }
  if (v.phase == 1) {
    std::vector<Run> left;
    if (v.updatingProgram) {
      left = {Label(U"Actualizando el juego:"), space,
              {U"nueva versión del programa", kBody, kValue, false, 0}};
    } else {
      left = {Label(U"Descargando:"), space, {U"datos del juego", kBody, kValue, false, 0}};
    }
    // Both kinds of download share this ending; only the words before it differ.
    left.insert(left.end(), {dot, Label(U"archivos"), space, DesktopValue(v.fileCount)});
    Runs(left, 14, 100, 524, 19, kLeft);
    Runs({DesktopValue(v.filePercent), dot, DesktopValue(v.speed)}, 14, 870, 524, 19, kRight);
    // The upper, red bar follows the current file and the lower, gold one the whole download.
    Bar({130, 550, 710, 16}, v.fileProgress, kRed, 34);
    Runs({Label(U"Progreso total"), dot, Label(U"quedan"), space, DesktopValue(v.timeLeft)}, 14, 100, 580,
         19, kLeft);
    Runs({DesktopValue(v.totalPercent), dot, DesktopValue(v.doneSize), space, Label(U"de"), space,
          DesktopValue(v.totalSize)},
         14, 870, 580, 19, kRight);
    Bar({130, 606, 710, 22}, v.totalProgress, kGold, 40);
    return;
  }
  // Ready (3, or 4 while leaving by itself).
  if (v.usingOldData) {
    // There is no retry button here, so the text may run the full 712 units from 158 to 870.
    DesktopWarning(v, 712);
    Bar({130, 590, 710, 22}, 1, kGold, 40);
    return;
  }
  std::vector<Run> verified = {Label(U"Archivos verificados")};
  // Without a file count the separator is left out too, so no dot trails the label.
  if (!v.fileCount.empty()) verified.insert(verified.end(), {dot, DesktopValue(v.fileCount)});
  Runs(verified, 14, 100, 524, 19, kLeft);
  // With no percentage supplied the row still agrees with the full bar below it.
  Runs({DesktopValue(v.totalPercent.empty() ? U"100 %" : v.totalPercent)}, 14, 870, 524, 19, kRight);
  Bar({130, 550, 710, 16}, 1, kGold, 34);
  Runs({{U"Juego actualizado", kBody, kHeadline, false, 0}, Raw(U" · ", kHeadline),
        {U"listo para jugar", kBody, kHeadline, false, 0}},
       14, 100, 580, 19, kLeft);
  // The sizes are shown only when a total is known; otherwise the row would hold a lone "de".
  if (!v.totalSize.empty()) {
    Runs({DesktopValue(v.doneSize), space, Label(U"de"), space, DesktopValue(v.totalSize)}, 14, 870, 580, 19,
         kRight);
  }
  Bar({130, 606, 710, 22}, 1, kGold, 40);
}

}  // namespace r6m
