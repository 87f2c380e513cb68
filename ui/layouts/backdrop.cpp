#include "ui/layouts/backdrop.h"

#include <algorithm>
#include <string>

#include "base/look.h"
#include "ui/layouts/layout_file.h"

namespace r6m {

bool DrawPcBackdrop(Hud& hud, uint16_t view, const HudShaders& shaders, int empire, float w,
                    float h) {
  if (!(gDesktopPoint > 0)) return false;
  if (!FindLayout(hud, "selectcharacterwindow") || !FindLayout(hud, "createcharacterwindow")) {
    return false;
  }
  static const char* const kWords[3] = {"valkosa", "derrin", "ortel"};
  const std::string name =
      std::string("select/empire/background/empire_") + kWords[std::clamp(empire, 1, 3) - 1];
  const ScreenImage& picture = hud.Icon(name);
  if (picture.texture == kNoPicture) return false;
  hud.Cover(view, shaders, picture, w, h, 0.5f);
  return true;
}

}  // namespace r6m
