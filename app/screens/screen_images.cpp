// The screens' background pictures, picked from a list and kept until
// graphics stop.
#include "app/screens/screen_images.h"

#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/screens/screens.h"
#include "base/text_lines.h"
#include "gfx/gfx.h"
#include "gfx/image/create_texture.h"

namespace r6m {

// The results are reset first, so a name or numbers from an earlier call cannot remain after a
// failure.
bool PickScreenImage(const std::string& list, size_t index, std::string& name,
                     r6m::ScreenImage& picture) {
  picture = r6m::ScreenImage();
  name.clear();
  std::vector<std::string> lines;
  r6m::ForEachLine(list, [&](std::string_view line) {
    if (!line.empty()) lines.emplace_back(line);
  });
  if (lines.empty()) return false;
  // The index wraps around: with three lines, index 4 picks the second. The check above keeps the
  // divisor from being 0.
  std::istringstream fields(lines[index % lines.size()]);
  fields >> name;
  float* numbers[5] = {&picture.uMin, &picture.vMin, &picture.uMax, &picture.vMax, &picture.aspect};
  for (float* number : numbers) {
    std::string word;
    // Reading stops at the first bad number, so later ones cannot slip into the wrong field: after
    // "0 0.1 x 0.9" uMin and vMin are set, and uMax, vMax and aspect keep their defaults.
    if (!(fields >> word)) break;
    char* end = nullptr;
    const float value = std::strtof(word.c_str(), &end);
    // The whole word must be a number; "0.5x" is refused.
    if (end == word.c_str() || *end != '\0') break;
    *number = value;
  }
  return true;
}

r6m::ScreenImage LoadScreenImage(r6m::Platform* platform, const std::string& list,
                                 const std::string& folder, size_t index) {
  const std::vector<uint8_t> bytes = r6app::ReadAsset(platform, list);
  std::string name;
  r6m::ScreenImage picture;
  if (!PickScreenImage(std::string(bytes.begin(), bytes.end()), index, name, picture)) return picture;
  picture.texture =
      r6m::CreateTexture(r6app::ReadAsset(platform, folder + name), nullptr, nullptr, folder + name);
  return picture;
}

// A picture added to Screens must be listed here too, or its texture is not freed. Resetting each
// record forgets the handle, so a second call destroys nothing twice.
void DestroyScreenImages(Screens& s) {
  for (r6m::ScreenImage* picture : {&s.loginImage, &s.loadingImage, &s.gaugeEmptyImage,
                                    &s.gaugeFullImage, &s.selectImage, &s.serverImage}) {
    if (picture->texture != r6m::kNoPicture) r6gfx::destroy(r6gfx::TextureHandle{picture->texture});
    *picture = r6m::ScreenImage();
  }
}

}  // namespace r6m
