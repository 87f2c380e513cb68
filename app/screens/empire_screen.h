#pragma once
// The empire choice: the record it fills each frame, the hit boxes its
// drawing writes back (width 0: the look has no such control) and their
// press entries, its looks; the screen's opening and frame.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {

struct WindowContext;

class Hud;
struct HudShaders;

struct EmpireView {
  int32_t empire = 1;  // 1, 2 or 3
  // Three groups in empire order 1, 2, 3: territory highlight, territory
  // flag, panel flag; the shown empire's move toward 1, the others' toward 0.
  std::array<float, 9> weights{};
  std::vector<std::u32string> lines;  // the current page as far as it is typed
  std::u32string title;
  std::string titlePicture;
};

struct EmpireButtons {
  std::array<Box, 3> empires{};  // territory or flag card of empires 1, 2, 3
  Box previousEmpire;
  Box nextEmpire;
  Box previousPage;
  Box nextPage;
  Box choose;
  Box back;
};

// The entries of the frame's press list; every one keeps its place, a
// missing control included. Keys queued on selection give them too.
enum class EmpirePress {
  kPreviousPage,
  kNextPage,
  kChoose,
  kBack,
  kPreviousEmpire,
  kNextEmpire,
  kFirstEmpire,  // the territory or flag of empire 1, then 2 and 3
  kSecondEmpire,
  kThirdEmpire,
};
inline constexpr int kEmpirePressCount = int(EmpirePress::kThirdEmpire) + 1;

// The screen in its desktop, kit or classic look.
void DrawEmpire(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                const EmpireView& v, EmpireButtons& b);
void DrawKitEmpire(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                   const EmpireView& v, EmpireButtons& b);
// The desktop look from the layout "selectempirewindow".
void DrawPcEmpire(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                  const EmpireView& v, EmpireButtons& b);

}  // namespace r6m

namespace r6m {

struct Screens;

// Shows the choice on the account's empire when it comes from selection and
// the account has one, else on one at random.
void OpenEmpire(Screens& s, const r6m::WindowContext& c, bool fromSelection);
// Shows the empire (1 to 3) with its description from the first page.
void ShowEmpire(Screens& s, const r6m::WindowContext& c, int empire);
// The screen's frame: eases the weights, types the page, draws the look and
// runs the presses and the keys queued.
void DrawEmpireScreen(Screens& s, const r6m::WindowContext& c);

}  // namespace r6m
