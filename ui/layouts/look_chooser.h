#pragma once
// Which of its looks a window draws in. On a desktop-scaled screen a window
// whose desktop layout exists takes its look from the layout; otherwise it
// draws its kit art when the kit's picture exists, else its classic art.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/kit/hud.h"
#include "ui/layouts/layout_file.h"

namespace r6m {

// Touch: the phone's own look where a window has one; Art: a window's own
// pictures drawn over the desktop (the art pages).
enum class Look { Desktop, Kit, Classic, Touch, Art };

// A window's pictures that pick its look where a layout and a kit picture do
// not say it all; an empty name is a look the window does not have.
struct LookArt {
  // Desktop on a desktop screen, for a desktop look drawn in code: on every
  // such screen, or only where `desktopSprite` exists when it is named.
  bool desktopCode = false;
  std::string desktopSprite;
  // Classic on a desktop screen when this sprite exists, unless the new look
  // is on and the kit's panel picture exists.
  std::string classicSprite;
  // Art on a desktop screen when this picture exists.
  std::string art;
  // Kit off the desktop only (the touch screens' kit art) when it exists.
  std::string touchKit;
  // What is left when none of the above applies.
  Look otherwise = Look::Classic;
};

// Whether the screen is desktop-scaled: the windows' scales and fonts follow
// it where their looks do.
bool DesktopScreen();

// Turns the desktop's new-look art on or off (the "new_look" option).
void SetNewLook(bool on);

// A window's scale: the interface scale times its fit to the screen, but on
// a desktop-scaled screen never above the interface scale.
float WindowScale(float uiScale, float fit);

// Desktop when the screen is desktop-scaled and every named layout exists
// (none named: never), else Kit when `kitPicture` exists (empty: never),
// else Classic.
Look ChooseLook(Hud& hud, std::initializer_list<std::string_view> layouts,
                const std::string& kitPicture);
// The first of desktop code, classic sprite, art and touch kit that
// applies, else `otherwise`.
Look ChooseLook(Hud& hud, const LookArt& art);

// A window with only a touch kit (Kit or Classic), or only art pages (Art or `otherwise`).
inline LookArt TouchKitArt(std::string picture) {
  LookArt art;
  art.touchKit = std::move(picture);
  return art;
}
// A window with a desktop look and a touch look, told apart by the screen alone.
inline LookArt DesktopOrTouch() {
  LookArt art;
  art.desktopCode = true;
  art.otherwise = Look::Touch;
  return art;
}
// A window with one look, drawn in code: Desktop on a desktop screen (where
// its placement, scale or fonts follow the screen), Classic on any other.
inline LookArt DesktopCodeOrClassic() {
  LookArt art;
  art.desktopCode = true;
  return art;
}
// A window with the one look `look` on every screen.
inline LookArt OnlyLook(Look look) {
  LookArt art;
  art.otherwise = look;
  return art;
}
inline LookArt ArtPages(std::string picture, Look otherwise) {
  LookArt art;
  art.art = std::move(picture);
  art.otherwise = otherwise;
  return art;
}

}  // namespace r6m
