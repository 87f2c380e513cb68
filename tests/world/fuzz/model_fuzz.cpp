// libFuzzer entry: model bytes go through Model::Load on the recording
// renderer, then a pose and a draw. A crash, a leak (ASan), a GPU object left
// after Destroy, or a draw whose indices reach past its vertices (the
// recorder reports it as a misuse) stops the run.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "world/model.h"
#include "world/shader_sets.h"
#include "world/world_shaders.h"

namespace {

void Quiet(bool, const char*) {}

struct Renderer {
  Renderer() {
    r6gfx::Init init;
    init.type = r6gfx::RendererType::Recording;
    init.log = Quiet;
    init.abortOnMisuse = false;
    std::string error;
    if (!r6gfx::init(init, error) || !r6m::RegisterWorldShaders(error)) {
      std::fprintf(stderr, "renderer: %s\n", error.c_str());
      std::abort();
    }
    if (!r6m::CreateModelPrograms(set, shadow, made, error)) {
      std::fprintf(stderr, "model shader sets: %s\n", error.c_str());
      std::abort();
    }
    bones = r6gfx::createTexture2D(1024, 256, false, 1, r6gfx::TextureFormat::RGBA32F,
                                   r6gfx::kSamplerPoint | r6gfx::kSamplerUvwClamp);
    baseline = r6gfx::liveResources().size();
  }
  r6m::Programs set, shadow;
  r6m::ShaderObjects made;
  r6gfx::TextureHandle bones;
  size_t baseline = 0;
};

// A tiny picture for any image the model names.
std::vector<uint8_t> Picture(const std::string&) {
  static const uint8_t kPng[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F,
      0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
      0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00,
      0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  return std::vector<uint8_t>(kPng, kPng + sizeof kPng);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Renderer renderer;
  const std::vector<uint8_t> bytes(data, data + size);
  r6m::Model model;
  std::string error;
  if (model.Load(bytes, Picture, error)) {
    std::vector<float> matrices(model.joints.size() * 16);
    r6m::SkinBinding binding;
    binding.texture = renderer.bones;
    binding.matrices = matrices.data();
    const int clips = int(model.animations.size());
    model.Pose(clips ? int(size % size_t(clips)) : -1, float(size % 7) * 0.37f, matrices.data(),
               size % 2 == 0);
    if (model.joints.size() * 4 <= 1024 * 256) {
      const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
      model.Draw(0, identity, renderer.set, &binding, nullptr, true);
    }
    (void)model.Describe();
  } else if (error != "not a valid glTF file" && error != "glTF buffers are not embedded" &&
             error != "model has no triangle meshes") {
    std::fprintf(stderr, "unexpected error text: %s\n", error.c_str());
    std::abort();
  }
  model.Destroy();
  r6gfx::frame();
  if (r6gfx::misuseCount() != 0) {
    std::fprintf(stderr, "misuse: %s\n", r6gfx::lastError().c_str());
    std::abort();
  }
  if (r6gfx::liveResources().size() != renderer.baseline) {
    std::fprintf(stderr, "GPU objects left after Destroy\n");
    std::abort();
  }
  return 0;
}
