// The graded composite of the scene buffer and the two factors the graded
// look changes: shine 1.8 times as strong, fog 1.4 times as far.
#include <algorithm>

#include "app/application/application.h"
#include "app/application/frame_math.h"
#include "gfx/math.h"
#include "world/model.h"

namespace r6app {

float Application::FogReach() const { return settings.options.new_graphics ? 1.4f : 1.0f; }

// Returns false when the graded look is off or its program, scene colour or quad is missing, and
// then submits nothing. The shine scale is set ahead of that test, so it follows the option even
// when the composite cannot be drawn.
bool Application::CompositeGraded() {
  const bool graded = settings.options.new_graphics;
  r6m::gShineScale = graded ? 1.8f : 1.0f;
  if (!graded || !r6gfx::isValid(gfx.gradeProgram) || !r6gfx::isValid(gfx.sceneColor) ||
      !r6gfx::isValid(gfx.fullScreenQuad)) {
    return false;
  }
  float proj[16];
  // The projection spans 0 to 1 with y downwards, so the unit quad fills the view at any window
  // size.
  r6gfx::mtxOrtho(proj, 0, 1, 1, 0, -1, 1, r6gfx::getCaps()->homogeneousDepth);
  r6gfx::setViewRect(kViewComposite, 0, 0, uint16_t(gfx.windowWidth), uint16_t(gfx.windowHeight));
  r6gfx::setViewTransform(kViewComposite, nullptr, proj);
  r6gfx::setVertexBuffer(0, gfx.fullScreenQuad);
  r6gfx::setTexture(0, gfx.models.scene.texColor, gfx.sceneColor);
  r6gfx::setUniform(gfx.grade, kGrade);
  // The floor of 1 keeps a zero size from dividing by zero.
  const float texel[4] = {1.0f / float(std::max<uint32_t>(gfx.sceneWidth, 1)),
                          1.0f / float(std::max<uint32_t>(gfx.sceneHeight, 1)), kGradeLift, kGradeStrength};
  r6gfx::setUniform(gfx.gradeTexel, texel);
  r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateWriteA);
  r6gfx::submit(kViewComposite, gfx.gradeProgram, 0, r6gfx::kDiscardAll);
  return true;
}

}  // namespace r6app
