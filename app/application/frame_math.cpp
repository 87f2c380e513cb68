#include "app/application/frame_math.h"

#include <algorithm>

#include "app/files/options_view.h"
#include "gfx/gfx.h"

namespace r6app {

float FrameDt(double now, double lastFrame) {
  if (lastFrame <= 0) return 0;
  return float(std::min(now - lastFrame, double(kMaxFrameDt)));
}

float SceneScale(int resolution) {
  return r6m::OptionsView::kSceneScales[std::clamp(resolution, 0, 3)];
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

uint32_t SkinningRows(uint32_t texels) {
  texels = std::min(texels, kSkinningTexels);
  return (texels + kSkinningWidth - 1) / kSkinningWidth;
}

ShowcaseFraming FrameShowcase(const float b[6]) {
  ShowcaseFraming f;
  for (int i = 0; i < 3; ++i) f.center[i] = (b[i] + b[i + 3]) / 2;
  f.radius = std::max({std::max(1.0f, (b[3] - b[0]) / 2), (b[4] - b[1]) / 2, (b[5] - b[2]) / 2});
  return f;
}

}  // namespace r6app
