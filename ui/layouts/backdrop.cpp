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
  // Whole names: the screen draws every frame, and a name built then would allocate each time.
  static const std::string kPictures[3] = {"select/empire/background/empire_valkosa",
                                           "select/empire/background/empire_derrin",
                                           "select/empire/background/empire_ortel"};
  const ScreenImage& picture = hud.Icon(kPictures[std::clamp(empire, 1, 3) - 1]);
  if (picture.texture == kNoPicture) return false;
  hud.Cover(view, shaders, picture, w, h, 0.5f);
  return true;
}

}  // namespace r6m
