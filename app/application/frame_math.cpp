/*
 * Works out per-frame numbers and render settings from plain values, without holding any state
 * between calls. Two paths start from the renderer's name: one sets the cheap scene options, the
 * other picks the reset flags. The options then decide the scene buffer's scale, size and
 * multisampling, or that no buffer is needed at all. The rest predicts the colour the composite
 * gives to a flat clear, counts the skinning rows in use and frames a model from its bounds.
 */
#include "app/application/frame_math.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/files/options_view.h"
#include "gfx/gfx.h"

namespace r6app {

float FrameDt(double now, double lastFrame) {
  if (lastFrame <= 0) return 0;
  return float(std::min(now - lastFrame, double(kMaxFrameDt)));
}

float SceneScale(int resolution) {
  return r6app::OptionsView::kSceneScales[std::clamp(resolution, 0, 3)];
}

void SceneSize(uint32_t windowWidth, uint32_t windowHeight, int resolution, uint32_t& width,
               uint32_t& height) {
  float scale = SceneScale(resolution);
  width = uint32_t(scale * float(windowWidth));
  height = uint32_t(scale * float(windowHeight));
}

uint64_t SceneMsaaFlags(int antialias) {
  if (antialias >= 2) return r6gfx::kTextureRtMsaaX4;
  if (antialias == 1) return r6gfx::kTextureRtMsaaX2;
  return r6gfx::kTextureRt;
}

// Matches anywhere in the name and in any letter case, so "LLVMpipe (256 bits)" counts. An empty
// name does not.
bool SoftwareRasteriser(std::string_view device) {
  std::string lower(device);
  // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
  // give.
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* name : {"llvmpipe", "softpipe", "swrast"}) {
    if (lower.find(name) != std::string::npos) return true;
  }
  return false;
}

std::string ApplySceneProfile(std::string_view device, const std::set<std::string>& saved,
                              r6app::OptionsView& o) {
  const std::string named = device.empty() ? "an unnamed renderer" : std::string(device);
  // Any other renderer leaves the options untouched.
  if (!SoftwareRasteriser(device)) return "scene profile: default (" + named + ")";
  std::string kept;
  auto take = [&](const char* key, auto& value, auto cheap) {
    // A saved key keeps its value even on a software rasteriser and is listed in the returned
    // line.
    if (saved.count(key)) {
      kept += kept.empty() ? key : std::string(", ") + key;
    } else {
      value = cheap;
    }
  };
  take("antialias", o.antialias, 0);
  take("resolution", o.resolution, 3);
  take("new_graphics", o.new_graphics, false);
  // The rasteriser's threads pay for every pass; the cheap form draws the scene once.
  std::string line = "scene profile: software (" + named +
                     " rasterises on the processor): antialiasing off, the scene's scale "
                     "measured for the window, the plain composite, no anisotropic filtering";
  if (!kept.empty()) line += "; the saved " + kept + " kept";
  return line;
}

// Anisotropic filtering multiplies a software rasteriser's texture taps on
// every slanted surface: the ground alone tripled the in-game frame there.
uint32_t ResetFlags(std::string_view device) {
  return r6gfx::kResetVsync | (SoftwareRasteriser(device) ? 0u : r6gfx::kResetMaxAnisotropy);
}

bool SceneDirect(const r6app::OptionsView& o) {
  return SceneScale(o.resolution) == 1.0f && o.antialias == 0 && !o.new_graphics;
}

uint32_t CompositeOfClear(uint32_t rgba, bool graded) {
  // The ungraded path returns the alpha as given; the graded one forces it to 0xFF.
  if (!graded) return rgba;
  float c[3], s[3];
  for (int k = 0; k < 3; ++k) c[k] = float(rgba >> (24 - 8 * k) & 0xFF) / 255.0f;
  // One colour: the four taps equal the centre, so the sharpening adds nothing.
  for (int k = 0; k < 3; ++k) {
    float v = c[k] * kGrade[0];
    const float dark = 1.0f - v;
    // The cube confines the lift to the darks. Black 0x000000FF gets v = 0.06, contrast makes that
    // 0.016, and the result is 0x040404FF.
    v += kGradeLift * dark * dark * dark;
    s[k] = (v - 0.5f) * kGrade[1] + 0.5f;
  }
  const float y = s[0] * 0.299f + s[1] * 0.587f + s[2] * 0.114f;
  uint32_t out = 0xFF;
  for (int k = 0; k < 3; ++k) {
    const float saturated = std::clamp(y + (s[k] - y) * kGrade[2], 0.0f, 1.0f);
    const float v = c[k] + (saturated - c[k]) * kGradeStrength;
    out |= uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)) << (24 - 8 * k);
  }
  return out;
}

uint32_t SkinningRows(uint32_t texels) {
  // Clamping first bounds the result to the texture and keeps the rounding addition from
  // overflowing. At width 1024, 0 texels give 0 rows, 1024 give 1 and 1025 give 2.
  texels = std::min(texels, kSkinningTexels);
  return (texels + kSkinningWidth - 1) / kSkinningWidth;
}

// Bounds are the three minima, then the three maxima. The radius is the largest half extent, not
// the half diagonal, and at least 1: (-50,-30,0) to (50,30,180) gives centre (0,0,90) and radius
// 90.
ShowcaseFraming FrameShowcase(const float b[6]) {
  ShowcaseFraming f;
  for (int i = 0; i < 3; ++i) f.center[i] = (b[i] + b[i + 3]) / 2;
  f.radius = std::max({std::max(1.0f, (b[3] - b[0]) / 2), (b[4] - b[1]) / 2, (b[5] - b[2]) / 2});
  return f;
}

}  // namespace r6app
