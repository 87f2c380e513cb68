#pragma once
// Which of its looks a window draws in. On a desktop-scaled screen a window
// whose desktop layout exists takes its look from the layout; otherwise it
// draws its kit art when the kit's picture exists, else its classic art.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/hud.h"
#include "ui/layouts/layout_file.h"

namespace r6m {

enum class Look { Desktop, Kit, Classic };

// Desktop when the screen is desktop-scaled and every named layout exists
// (none named: never), else Kit when `kitPicture` exists (empty: never),
// else Classic.
Look ChooseLook(Hud& hud, std::initializer_list<std::string_view> layouts,
                const std::string& kitPicture);

}  // namespace r6m
