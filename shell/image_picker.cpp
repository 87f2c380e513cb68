/*
 * Asks a desktop chooser program for a picture path and turns that picture into a pixel buffer of
 * a fixed size, with an optional JPEG copy. ChooserCommand builds the argument vector, ChooseFile
 * runs it and keeps the first output line, and CoverImage decodes, crops, scales, premultiplies
 * and encodes. Emptiness passes down the chain: no command gives no file, and no file gives an
 * empty PickedImage.
 */
#include "shell/image_picker.h"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>

#include "shell/spawn.h"

namespace r6shell {
namespace {

constexpr const char* kTitle = "Elegir imagen";

// stb_image_write delivers one JPEG in several pieces, so each call must add to the end of the
// vector, never replace it.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::string> ChooserCommand() {
  if (!FindOnPath("zenity").empty()) {
    return {"zenity", "--file-selection", std::string("--title=") + kTitle,
            "--file-filter=*.png *.jpg *.jpeg *.bmp *.gif *.tga *.PNG *.JPG *.JPEG"};
  }
  if (!FindOnPath("kdialog").empty()) {
    return {"kdialog", "--title", kTitle, "--getopenfilename", ".",
            "image/png image/jpeg image/bmp image/gif image/x-tga"};
  }
  return {};
}

std::string ChooseFile(const std::vector<std::string>& command) {
  std::string out, error;
  int exitCode = -1;
  if (command.empty() || !RunCollecting(command, out, exitCode, error) || exitCode != 0) return {};
  size_t end = out.find('\n');
  if (end != std::string::npos) out.resize(end);
  return out;
}

PickedImage CoverImage(const std::string& file, int width, int height, bool jpeg, size_t maxBytes) {
  PickedImage picked;
  if (width <= 0 || height <= 0 || file.empty()) return picked;
  int pw = 0, ph = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> source(stbi_load(file.c_str(), &pw, &ph, &channels, 4),
                                                   stbi_image_free);
  if (!source || pw <= 0 || ph <= 0) return picked;

  // Scale s covers the target; the target sees a centred part of the source.
  double s = std::max(double(width) / pw, double(height) / ph);
  // For a 400×200 source and a 100×100 target, s is 0.5, seenW 0.5 and seenH 1.0, so s0 is 0.25
  // and the middle half of the width is kept.
  double seenW = width / s / pw, seenH = height / s / ph;  // as fractions of the source
  double s0 = (1.0 - seenW) / 2, t0 = (1.0 - seenH) / 2;
  picked.pixels.assign(size_t(width) * size_t(height) * 4, 0);
  int ok = stbir_resize_region(source.get(), pw, ph, pw * 4, picked.pixels.data(), width, height,
                               width * 4, STBIR_TYPE_UINT8, 4, 3, 0, STBIR_EDGE_CLAMP,
                               STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT, STBIR_FILTER_DEFAULT,
                               STBIR_COLORSPACE_LINEAR, nullptr, s0, t0, s0 + seenW, t0 + seenH);
  if (!ok) return PickedImage{};
  // The resize works on straight alpha, so colours are premultiplied only now; adding 127 rounds
  // to nearest (201 at alpha 128 gives 101).
  for (size_t i = 0; i < picked.pixels.size(); i += 4) {
    unsigned alpha = picked.pixels[i + 3];
    for (size_t c = 0; c < 3; ++c) {
      picked.pixels[i + c] = uint8_t((picked.pixels[i + c] * alpha + 127) / 255);
    }
  }
  if (jpeg) {
    // The first quality that fits wins; if even 10 is too big, pixels stay filled and encoded
    // stays empty.
    for (int quality = 90; quality >= 10; quality -= 10) {
      std::vector<uint8_t> encoded;
      stbi_write_jpg_to_func(AppendBytes, &encoded, width, height, 4, picked.pixels.data(), quality);
      if (!encoded.empty() && encoded.size() <= maxBytes) {
        picked.encoded = std::move(encoded);
        break;
      }
    }
  }
  return picked;
}

}  // namespace r6shell
