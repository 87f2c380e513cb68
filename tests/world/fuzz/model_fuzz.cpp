// libFuzzer entry: model bytes go through Model::Load on the recording
// renderer, then a pose, a pose cross-faded from another clip, skinning from
// and onto a model of another joint count, and a draw. A crash, a leak (ASan),
// a GPU object left after Destroy, or a draw whose indices reach past its
// vertices (the recorder reports it as a misuse) stops the run. Bytes after a
// binary model's declared length are the picture any image it names loads, so
// picture files reach the readers and decoders through the model's textures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/recording.h"
#include "gfx/texture_format.h"
#include "world/model.h"
#include "world/shader_sets.h"
#include "world/world_shaders.h"

#include "tests/support/fuzz_checks.h"

namespace {

// A three-joint arm ("root", "arm", "hand") with one clip, to skin from and onto.
constexpr char kCompanion[] =
    R"j({"asset":{"version":"2.0"},"buffers":[{"byteLength":334,"uri":"data:application/octet-st)j"
    R"j(ream;base64,AACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAA)j"
    R"j(AAAAAACAPwAAgD8AAAAAAAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAIC/AAAA)j"
    R"j(AAAAgD8AAIA/AAAAAAAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAwAAAAAAA)j"
    R"j(AIA/AAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAAABEd/U+QKlgPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAA)j"
    R"j(AAAAAAAAAIA/AAAAAAIBAAACAQAAAgEAAAAAAD8AAAA/AAAAAAAAAAAAAAA/AAAAPwAAAAAAAAAAAAAAPwAAAD8A)j"
    R"j(AAAAAAAAAAAAAQACAA=="}],"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":192},{"bu)j"
    R"j(ffer":0,"byteOffset":192,"byteLength":8},{"buffer":0,"byteOffset":200,"byteLength":32},{)j"
    R"j("buffer":0,"byteOffset":232,"byteLength":36},{"buffer":0,"byteOffset":268,"byteLength":1)j"
    R"j(2},{"buffer":0,"byteOffset":280,"byteLength":48},{"buffer":0,"byteOffset":328,"byteLengt)j"
    R"j(h":6}],"accessors":[{"bufferView":0,"componentType":5126,"type":"MAT4","count":3},{"buff)j"
    R"j(erView":1,"componentType":5126,"type":"SCALAR","count":2},{"bufferView":2,"componentType)j"
    R"j(":5126,"type":"VEC4","count":2},{"bufferView":3,"componentType":5126,"type":"VEC3","coun)j"
    R"j(t":3},{"bufferView":4,"componentType":5121,"type":"VEC4","count":3},{"bufferView":5,"com)j"
    R"j(ponentType":5126,"type":"VEC4","count":3},{"bufferView":6,"componentType":5123,"type":"S)j"
    R"j(CALAR","count":3}],"nodes":[{"name":"root","children":[1]},{"name":"arm","translation":[)j"
    R"j(0,1,0],"children":[2]},{"name":"hand","translation":[0,1,0],"rotation":[0,0,0.3826834,0.)j"
    R"j(9238795]}],"skins":[{"joints":[0,1,2],"inverseBindMatrices":0}],"animations":[{"name":"r)j"
    R"j(each","samplers":[{"input":1,"output":2}],"channels":[{"sampler":0,"target":{"node":1,"p)j"
    R"j(ath":"rotation"}}]}],"meshes":[{"primitives":[{"attributes":{"POSITION":3,"JOINTS_0":4,")j"
    R"j(WEIGHTS_0":5},"indices":6}]}]})j";

struct Renderer {
  Renderer() {
    r6test::StartQuietRecorder();
    std::string error;
    if (!r6m::RegisterWorldShaders(error)) {
      std::fprintf(stderr, "renderer: %s\n", error.c_str());
      std::abort();
    }
    if (!r6m::CreateModelPrograms(set, shadow, made, error)) {
      std::fprintf(stderr, "model shader sets: %s\n", error.c_str());
      std::abort();
    }
    bones = r6gfx::createTexture2D(1024, 256, false, 1, r6gfx::TextureFormat::RGBA32F,
                                   r6gfx::kSamplerPoint | r6gfx::kSamplerUvwClamp);
    const std::vector<uint8_t> text(kCompanion, kCompanion + std::strlen(kCompanion));
    if (!companion.Load(text, nullptr, error) || companion.joints.size() != 3) {
      std::fprintf(stderr, "companion model: %s\n", error.c_str());
      std::abort();
    }
    baseline = r6gfx::liveResources().size();
    sampling = unsampled = *r6gfx::getCaps();
    for (size_t i = 0; i < size_t(r6gfx::TextureFormat::Count); ++i) {
      if (r6gfx::formatInfo(r6gfx::TextureFormat(i)).compressed) unsampled.formats[i] = 0;
    }
  }
  r6gfx::Caps sampling, unsampled;  // every format, or no block-compressed one
  r6m::Programs set, shadow;
  r6m::ShaderObjects made;
  r6gfx::TextureHandle bones;
  r6m::Model companion;
  size_t baseline = 0;
};

// A binary model's declared length, when the input holds at least that much; else all of it.
size_t ModelLength(const uint8_t* data, size_t size) {
  if (size < 12 || std::memcmp(data, "glTF", 4) != 0) return size;
  const uint32_t length = uint32_t(data[8]) | uint32_t(data[9]) << 8 | uint32_t(data[10]) << 16 |
                          uint32_t(data[11]) << 24;
  return length >= 12 && length <= size ? length : size;
}

// A tiny picture for any image a model without pictures after it names.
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
  const size_t length = ModelLength(data, size);
  const std::vector<uint8_t> bytes(data, data + length);
  const std::vector<uint8_t> picture(data + length, data + size);
  const r6m::AssetLoader loader = [&picture](const std::string& path) {
    return picture.empty() ? Picture(path) : picture;
  };
  // For about every other input the renderer samples no blocks, so block-compressed
  // pictures are decoded to RGBA8. The picture's last byte chooses: changing it keeps a
  // picture whole, so mutations of one picture try both.
  const bool unsampled = picture.empty() ? size % 2 : picture.back() % 2;
  r6gfx::rec::overrideCaps(unsampled ? renderer.unsampled : renderer.sampling);
  r6m::Model model;
  std::string error;
  if (model.Load(bytes, loader, error)) {
    std::vector<float> matrices(std::max<size_t>(model.joints.size(), 3) * 16);
    r6m::SkinBinding binding;
    binding.texture = renderer.bones;
    binding.matrices = matrices.data();
    const int clips = int(model.animations.size());
    const int clip = clips ? int(size % size_t(clips)) : -1;
    model.Pose(clip, float(size % 7) * 0.37f, matrices.data(), size % 2 == 0);
    // Cross-faded from the next clip (or from none), at weights below, within and past 0..1.
    r6m::Model::Blend blend;
    blend.clip = clips ? int((size / 2 + 1) % size_t(clips)) : -1;
    blend.time = float(size % 11) * 0.29f;
    blend.loop = size % 3 != 0;
    blend.weight = float(int(size % 9) - 2) * 0.25f;
    model.Pose(clip, float(size % 5) * 0.41f, matrices.data(), size % 4 < 2, blend);
    // Skinned from the arm's matrices, and the arm skinned from this model's: joints are
    // matched by name, and the counts differ. The arm forgets what it matched last input.
    renderer.companion.skinMaps.clear();
    renderer.companion.Pose(0, float(size % 3) * 0.3f, matrices.data(), true);
    model.SkinFrom(renderer.companion, matrices.data());
    renderer.companion.SkinFrom(model, matrices.data());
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
