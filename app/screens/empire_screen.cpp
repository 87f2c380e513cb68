// The empire choice of a new account: a map, the empire's flag and its
// description typed out page by page; inside character selection.
#include "app/screens/empire_screen.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/files/asset_reader.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/screens/create_screen.h"
#include "app/screens/empire_text.h"
#include "app/screens/screen_flow.h"
#include "app/screens/screens.h"

namespace r6m {

namespace {

using r6m::EmpirePress;

// The code is compared with the asset language and also ends the title picture's name.
struct Title {
  const char* code;
  const char32_t* title;
};
constexpr Title kTitles[] = {
    {"es", U"Elige tu reino"},      {"en", U"Choose your kingdom"},
    {"pt", U"Escolha o seu reino"}, {"pl", U"Wybierz swoje królestwo"},
    {"ro", U"Alege-ți regatul"},    {"tr", U"Krallığını seç"},
};

// Stored as the typing progress to show a page whole at once; at 100 a second, typing would need
// 10,000 seconds to get there.
constexpr double kComplete = 1000000;

}  // namespace

void OpenEmpire(Screens& s, const r6m::WindowContext& c, bool fromSelection) {
  s.empireScreen = true;
  s.empireFromSelection = fromSelection;
  // The new view has all weights at 0, so the first empire's pictures fade in as well.
  s.empireView = r6m::EmpireView{};
  int empire = 0;
  // An account empire of 0 counts as none chosen yet and leads to the random pick, where the
  // remainder 0 to 2 becomes 1 to 3.
  if (fromSelection && c.snapshot->empire != 0) {
    empire = c.snapshot->empire;
  } else {
    std::random_device random;
    empire = int(random() % 3) + 1;
  }
  ShowEmpire(s, c, empire);
}

void ShowEmpire(Screens& s, const r6m::WindowContext& c, int empire) {
  s.empireView.empire = empire;
  // The old pages and progress go before the range check, so an empire outside 1 to 3 shows no
  // text instead of the previous one's.
  s.empirePages.clear();
  s.empirePage = 0;
  s.empireRevealed = 0;
  if (empire < 1 || empire > 3) return;  // no description to read
  // The number becomes a letter: empire 2 reads "ui/empire/desc_b.txt".
  const std::string path = std::string("ui/empire/desc_") + char('a' + empire - 1) + ".txt";
  const std::vector<uint8_t> bytes = r6app::ReadAsset(c.platform, path);
  s.empirePages = ParseEmpireDescription(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void DrawEmpireScreen(Screens& s, const r6m::WindowContext& c) {
  r6m::EmpireView& v = s.empireView;
  // The share of the gap closed depends on the time passed, not on the frame count: a frame of
  // 1/60 s closes about 1/7, and two of them do as much as one of 1/30 s.
  const float f = 1 - std::pow(0.85714287f, 60 * c.dt);
  for (size_t i = 0; i < v.weights.size(); ++i) {
    // Each group of three repeats the empire order: weight 4 has 4 % 3 + 1 = 2 and belongs to
    // empire 2.
    const float target = int(i % 3) + 1 == v.empire ? 1.0f : 0.0f;
    float& w = v.weights[i];
    w += (target - w) * f;
    if (std::fabs(target - w) <= 0.001f) w = target;
  }
  s.empireRevealed += 100 * c.dt;
  // Stays true when there is no page to type, so a next-page press then finds itself on the last
  // page and does nothing.
  bool complete = true;
  v.lines.clear();
  if (size_t(s.empirePage) < s.empirePages.size()) {
    v.lines = RevealPage(s.empirePages[size_t(s.empirePage)], s.empireRevealed, complete);
  }
  // Spanish is set first and stays for a language without a row in kTitles.
  v.title = U"Elige tu reino";
  v.titlePicture = "ui/pc/empire_title_es";
  for (const Title& row : kTitles) {
    if (r6app::gAssetLanguage == row.code) {
      v.title = row.title;
      v.titlePicture = std::string("ui/pc/empire_title_") + row.code;
    }
  }

  r6m::EmpireButtons& b = s.empireButtons;
  r6m::DrawEmpire(*c.hud, c.view, *c.shaders, c.width, c.height, v, b);

  // Every entry keeps its place, a missing control included: a box without
  // width is never hit, and no index slides onto another control.
  const r6m::InputScale toInput = r6m::InputScaleOf(c);
  const r6m::Box drawn[r6m::kEmpirePressCount] = {
      b.previousPage,   b.nextPage,   b.choose,     b.back,       b.previousEmpire,
      b.nextEmpire,     b.empires[0], b.empires[1], b.empires[2]};
  std::vector<r6m::TouchControls::Area> boxes;
  for (const r6m::Box& box : drawn) {
    if (box.w > 0) {
      boxes.push_back({box.x * toInput.x, box.y * toInput.y, box.w * toInput.x, box.h * toInput.y});
    } else {
      boxes.push_back({});
    }
  }

  // Touch presses first, then the entries keys queued; both are this
  // screen's, so the selection behind it never runs them.
  std::vector<int> presses = c.touch->TakePresses(boxes);
  presses.insert(presses.end(), s.selectKeyQueue.begin(), s.selectKeyQueue.end());
  s.selectKeyQueue.clear();
  for (int index : presses) {
    if (index < 0 || index >= r6m::kEmpirePressCount) continue;
    r6m::UiSound(c, "click");
    // Worked out anew for each press, since an earlier one in the same frame may have turned the
    // page or changed the empire.
    const bool onLastPage = size_t(s.empirePage) + 1 >= s.empirePages.size();
    const EmpirePress press = EmpirePress(index);
    switch (press) {
      case EmpirePress::kPreviousPage:
        if (s.empirePage > 0) {
          --s.empirePage;
          // A page turned back to is shown whole instead of being typed again.
          s.empireRevealed = float(kComplete);
        }
        break;
      case EmpirePress::kNextPage:
        // The first press finishes the typing and only the next one turns the page.
        if (!complete) {
          s.empireRevealed = float(kComplete);
          complete = true;
        } else if (!onLastPage) {
          ++s.empirePage;
          s.empireRevealed = 0;
          complete = s.empirePages[size_t(s.empirePage)].empty();
        }
        break;
      case EmpirePress::kChoose:
        if (c.network) c.network->ChooseEmpire(v.empire);
        s.empireScreen = false;
        if (s.empireFromSelection) OpenCreate(s);
        break;
      case EmpirePress::kBack:
        s.empireScreen = false;
        // Coming from selection, closing the choice is enough. Otherwise the connection is stopped
        // and login takes selection's place.
        if (!s.empireFromSelection) {
          if (c.network) c.network->Stop();
          s.selectScreen = false;
          s.loginScreen = true;
        }
        break;
      case EmpirePress::kPreviousEmpire:
        // Steps backward round the ring 1, 3, 2, 1; kNextEmpire goes the other way.
        ShowEmpire(s, c, v.empire == 1 ? 3 : v.empire == 2 ? 1 : 2);
        complete = false;
        break;
      case EmpirePress::kNextEmpire:
        ShowEmpire(s, c, v.empire == 1 ? 2 : v.empire == 2 ? 3 : 1);
        complete = false;
        break;
      case EmpirePress::kFirstEmpire:
      case EmpirePress::kSecondEmpire:
      case EmpirePress::kThirdEmpire: {
        const int empire = int(press) - int(EmpirePress::kFirstEmpire) + 1;
        // Pressing the empire already shown leaves its page and typing as they are.
        if (v.empire != empire) {
          ShowEmpire(s, c, empire);
          complete = false;
        }
        break;
      }
    }
    // Once a press has closed the screen, the rest of the frame's presses are dropped and the
    // touch buttons are left alone.
    if (!s.empireScreen) return;
  }
  c.touch->buttons = boxes;
}

}  // namespace r6m
