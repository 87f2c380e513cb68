// The empire choice of a new account: a map, the empire's flag and its
// description typed out page by page; inside character selection.
#include <algorithm>
#include <cmath>
#include <random>

#include "app/application/application.h"
#include "app/files/asset_reader.h"
#include "app/screens/screen_flow.h"

namespace r6app {

namespace {

struct Title {
  const char* code;
  const char32_t* title;
};
constexpr Title kTitles[] = {
    {"es", U"Elige tu reino"},      {"en", U"Choose your kingdom"},
    {"pt", U"Escolha o seu reino"}, {"pl", U"Wybierz swoje królestwo"},
    {"ro", U"Alege-ți regatul"},    {"tr", U"Krallığını seç"},
};

// Press order: the buttons' index in the frame's list.
enum Press { kPreviousPage, kNextPage, kChoose, kBack, kPreviousEmpire, kNextEmpire, kFirstEmpire };
constexpr int kPressCount = kFirstEmpire + 3;

constexpr double kComplete = 1000000;

}  // namespace

void Application::OpenEmpire(bool fromSelection) {
  screens.empireScreen = true;
  screens.empireFromSelection = fromSelection;
  screens.empireView = r6m::EmpireView{};
  int empire = 0;
  if (fromSelection && snapshot.empire != 0) {
    empire = snapshot.empire;
  } else {
    std::random_device random;
    empire = int(random() % 3) + 1;
  }
  ShowEmpire(empire);
}

void Application::ShowEmpire(int empire) {
  screens.empireView.empire = empire;
  screens.empirePages.clear();
  screens.empirePage = 0;
  screens.empireRevealed = 0;
  if (empire < 1 || empire > 3) return;  // no description to read
  const std::string path = std::string("ui/empire/desc_") + char('a' + empire - 1) + ".txt";
  const std::vector<uint8_t> bytes = ReadAsset(&platform, path);
  screens.empirePages = ParseEmpireDescription(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void Application::DrawEmpireScreen(float dt) {
  r6m::EmpireView& v = screens.empireView;
  const float f = 1 - std::pow(0.85714287f, 60 * dt);
  for (size_t i = 0; i < v.weights.size(); ++i) {
    const float target = int(i % 3) + 1 == v.empire ? 1.0f : 0.0f;
    float& w = v.weights[i];
    w += (target - w) * f;
    if (std::fabs(target - w) <= 0.001f) w = target;
  }
  screens.empireRevealed += 100 * dt;
  bool complete = true;
  v.lines.clear();
  if (size_t(screens.empirePage) < screens.empirePages.size()) {
    v.lines = RevealPage(screens.empirePages[size_t(screens.empirePage)], screens.empireRevealed, complete);
  }
  v.title = U"Elige tu reino";
  v.titlePicture = "ui/pc/empire_title_es";
  for (const Title& row : kTitles) {
    if (gAssetLanguage == row.code) {
      v.title = row.title;
      v.titlePicture = std::string("ui/pc/empire_title_") + row.code;
    }
  }

  r6m::EmpireButtons& b = screens.empireButtons;
  hud.DrawEmpire(kViewScreen, gfx.hud, float(gfx.hudWidth), float(gfx.hudHeight), v, b);

  // Every entry keeps its place, a missing control included: a box without
  // width is never hit, and no index slides onto another control.
  const float toInputX = float(std::max<uint32_t>(gfx.windowWidth, 1)) / float(std::max<uint32_t>(gfx.hudWidth, 1));
  const float toInputY = float(std::max<uint32_t>(gfx.windowHeight, 1)) / float(std::max<uint32_t>(gfx.hudHeight, 1));
  const r6m::Box drawn[kPressCount] = {b.previousPage, b.nextPage,   b.choose,     b.back,      b.previousEmpire,
                                       b.nextEmpire,   b.empires[0], b.empires[1], b.empires[2]};
  std::vector<r6m::TouchControls::Area> boxes;
  for (const r6m::Box& box : drawn) {
    if (box.w > 0) {
      boxes.push_back({box.x * toInputX, box.y * toInputY, box.w * toInputX, box.h * toInputY});
    } else {
      boxes.push_back({});
    }
  }

  // Touch presses first, then the entries keys queued; both are this
  // screen's, so the selection behind it never runs them.
  std::vector<int> presses = touchControls.TakePresses(boxes);
  presses.insert(presses.end(), screens.selectKeyQueue.begin(), screens.selectKeyQueue.end());
  screens.selectKeyQueue.clear();
  for (int index : presses) {
    if (index < 0 || index >= kPressCount) continue;
    UiSound("click");
    const bool onLastPage = size_t(screens.empirePage) + 1 >= screens.empirePages.size();
    switch (index) {
      case kPreviousPage:
        if (screens.empirePage > 0) {
          --screens.empirePage;
          screens.empireRevealed = float(kComplete);
        }
        break;
      case kNextPage:
        if (!complete) {
          screens.empireRevealed = float(kComplete);
          complete = true;
        } else if (!onLastPage) {
          ++screens.empirePage;
          screens.empireRevealed = 0;
          complete = screens.empirePages[size_t(screens.empirePage)].empty();
        }
        break;
      case kChoose:
        network.ChooseEmpire(v.empire);
        screens.empireScreen = false;
        if (screens.empireFromSelection) {
          screens.createScreen = true;
          screens.createView = r6m::CreateView{};
        }
        break;
      case kBack:
        screens.empireScreen = false;
        if (!screens.empireFromSelection) {
          network.Stop();
          screens.selectScreen = false;
          screens.loginScreen = true;
        }
        break;
      case kPreviousEmpire:
        ShowEmpire(v.empire == 1 ? 3 : v.empire == 2 ? 1 : 2);
        complete = false;
        break;
      case kNextEmpire:
        ShowEmpire(v.empire == 1 ? 2 : v.empire == 2 ? 3 : 1);
        complete = false;
        break;
      default:
        if (v.empire != index - kFirstEmpire + 1) {
          ShowEmpire(index - kFirstEmpire + 1);
          complete = false;
        }
        break;
    }
    if (!screens.empireScreen) return;
  }
  touchControls.buttons = boxes;
}

}  // namespace r6app
