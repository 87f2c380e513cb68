#pragma once
// Letting the user choose a picture through the desktop's file-chooser
// program, and fitting it to the size the game asks for.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace r6shell {

struct PickedImage {
  std::vector<uint8_t> pixels;   // width × height RGBA, premultiplied, rows top to bottom
  std::vector<uint8_t> encoded;  // JPEG of at most maxBytes; empty when none fits
};

// The argument vector of the first chooser found on PATH (zenity, then
// kdialog) asking for one picture file; empty when none is installed.
std::vector<std::string> ChooserCommand();

// Runs the chooser; the chosen file, or empty when nothing was chosen.
std::string ChooseFile(const std::vector<std::string>& command);

// The picture scaled to cover width × height, centred, the overflow cut off;
// with `jpeg` also encoded at falling quality until it fits maxBytes. Both
// empty when the file cannot be read as a picture.
PickedImage CoverImage(const std::string& file, int width, int height, bool jpeg, size_t maxBytes);

}  // namespace r6shell
