#pragma once
// The arithmetic of the frame loop and the scene buffer, kept apart so it can
// be checked without a renderer.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "app/files/options_view.h"
#include "world/bone_texture.h"

namespace r6app {

// Largest step a frame advances the game by, in seconds.
constexpr float kMaxFrameDt = 0.1f;
// Skinning data: the world's bone texture of 1024 × 256 RGBA float texels.
using r6m::kSkinningHeight;
using r6m::kSkinningTexels;
using r6m::kSkinningWidth;

// now − last, never above kMaxFrameDt; 0 when there was no previous frame.
float FrameDt(double now, double lastFrame);

// The scene scale of a "resolution" value, clamped to the table.
float SceneScale(int resolution);
// The window size times the scene scale, truncated.
void SceneSize(uint32_t windowWidth, uint32_t windowHeight, int resolution, uint32_t& width,
               uint32_t& height);
// Render-target flags for the "antialias" value: 1 gives 2×, 2 or more 4×.
uint64_t SceneMsaaFlags(int antialias);

// Whether the renderer's name is that of a software rasteriser.
bool SoftwareRasteriser(std::string_view device);
// On a software rasteriser the scene's defaults take their cheap form (no
// antialiasing, the scene at the window's size, the plain composite), each
// only where `saved` does not hold the user's own choice. Returns the line
// the log gives for the profile taken and why.
std::string ApplySceneProfile(std::string_view device, const std::set<std::string>& saved,
                              r6app::OptionsView& options);
// The renderer's reset flags: vsync, and anisotropic filtering unless the
// renderer is a software rasteriser.
uint32_t ResetFlags(std::string_view device);
// The scene needs no buffer of its own: it is drawn at the window's size
// without multisampling and nothing samples it for the graded composite.
bool SceneDirect(const r6app::OptionsView& options);

// The graded composite: exposure, contrast, saturation, sharpening; lift of
// the darks and the strength of the grade.
inline constexpr float kGrade[4] = {1.06f, 1.10f, 1.22f, 0.35f};
inline constexpr float kGradeLift = 0.06f;
inline constexpr float kGradeStrength = 1.0f;
// What the composite makes of a picture of one colour (RGBA8, red highest),
// computed as its shader does, so that a screen without a scene can clear to
// it without the scene buffer.
uint32_t CompositeOfClear(uint32_t rgba, bool graded);

// Whole rows of the skinning texture that hold `texels` written texels.
uint32_t SkinningRows(uint32_t texels);

// Framing of the showcase model: centre and radius from its bounds.
struct ShowcaseFraming {
  float center[3] = {0, 0, 0};
  float radius = 1;
};
ShowcaseFraming FrameShowcase(const float bounds[6]);

}  // namespace r6app
