#pragma once
// Which of its looks a window draws in. On a desktop-scaled screen a window
// whose desktop layout exists takes its look from the layout; otherwise it
// draws its kit art when the kit's picture exists, else its classic art.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/hud.h"

namespace r6m {

enum class Look { Desktop, Kit, Classic };

// The layout's elements, read once per Hud and cached in `hud.layouts`;
// null when the layout file is missing or empty. No layout files are read
// until the desktop layout engine exists, so every layout is missing.
const std::vector<Hud::UiElement>* FindLayout(Hud& hud, std::string_view name);

// Desktop when the screen is desktop-scaled and every named layout exists
// (none named: never), else Kit when `kitPicture` exists (empty: never),
// else Classic.
Look ChooseLook(Hud& hud, std::initializer_list<std::string_view> layouts,
                const std::string& kitPicture);

}  // namespace r6m
