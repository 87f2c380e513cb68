#include "ui/layouts/look_chooser.h"

#include "base/look.h"

namespace r6m {

Look ChooseLook(Hud& hud, std::initializer_list<std::string_view> layouts,
                const std::string& kitPicture) {
  if (gDesktopPoint > 0 && layouts.size() > 0) {
    bool all = true;
    for (std::string_view name : layouts) all = all && FindLayout(hud, name) != nullptr;
    if (all) return Look::Desktop;
  }
  if (!kitPicture.empty() && hud.Icon(kitPicture).texture != kNoPicture) return Look::Kit;
  return Look::Classic;
}

}  // namespace r6m
