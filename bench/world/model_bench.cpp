// 200 robots a frame, each with its own clip and time and a quarter of them
// cross-fading: Pose into the shared bone buffer and Draw, on the recording
// renderer (the CPU cost the frame pays) beside the same matrices computed
// with GLM; on OpenGL (llvmpipe) the bone upload and the submitted frame.
// The robot comes from the fixtures ($R6M_FIXTURES_DIR or ../shared/fixtures).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#define GLM_FORCE_CTOR_INIT
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "bench/smoke.h"
#include "gfx/gfx.h"
#include "gfx/math.h"
#include "world/model.h"
#include "world/shader_sets.h"
#include "world/world_shaders.h"

namespace {

constexpr int kRobots = 200;
constexpr uint32_t kBoneTexels = 1024 * 256;

std::vector<uint8_t> RobotBytes() {
  const char* env = std::getenv("R6M_FIXTURES_DIR");
  std::ifstream in(std::string(env && *env ? env : R6M_FIXTURES_DIR) + "/models/robot.glb",
                   std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct World {
  r6m::Programs set, shadow;
  r6m::ShaderObjects made;
  r6m::Model robot;
  r6gfx::TextureHandle bones;
  std::vector<float> buffer = std::vector<float>(size_t(kBoneTexels) * 4);
  std::string error;

  bool Start(r6gfx::RendererType type) {
    r6gfx::Init init;
    init.type = type;
    init.resolution.width = 640;
    init.resolution.height = 360;
    init.log = [](bool, const char*) {};
    if (!r6gfx::init(init, error) || !r6m::RegisterWorldShaders(error)) return false;
    if (!r6m::CreateModelPrograms(set, shadow, made, error)) return false;
    bones = r6gfx::createTexture2D(1024, 256, false, 1, r6gfx::TextureFormat::RGBA32F,
                                   r6gfx::kSamplerPoint | r6gfx::kSamplerUvwClamp);
    float view[16], proj[16];
    const float eye[3] = {0, 30, 80}, at[3] = {0, 2, 0}, up[3] = {0, 1, 0};
    r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Right);
    r6gfx::mtxProj(proj, 45, 16 / 9.0f, 1, 400, r6gfx::getCaps()->homogeneousDepth,
                   r6gfx::Handedness::Right);
    r6gfx::setViewRect(0, 0, 0, 640, 360);
    r6gfx::setViewClear(0, r6gfx::kClearColor | r6gfx::kClearDepth, 0x2A2F3AFF);
    r6gfx::setViewTransform(0, view, proj);
    if (!robot.Load(RobotBytes(), {}, error)) return false;
    return true;
  }

  ~World() {
    robot.Destroy();
    if (!r6gfx::getCaps() || r6gfx::getRendererType() == r6gfx::RendererType::Count) return;
    r6m::DestroyShaderObjects(made);
    r6gfx::destroy(bones);
    r6gfx::shutdown();
  }

  // One frame's posing and drawing; returns the bone texels used.
  uint32_t PoseAndDraw(double now) {
    uint32_t texels = 0;
    const int clips = int(robot.animations.size());
    for (int i = 0; i < kRobots; ++i) {
      const uint32_t n = uint32_t(robot.joints.size() * 4);
      if (texels + n > kBoneTexels) break;
      r6m::SkinBinding binding;
      binding.texture = bones;
      binding.base[0] = float(texels);
      binding.matrices = buffer.data() + size_t(texels) * 4;
      texels += n;
      const float t = float(now) + 0.137f * float(i);
      if (i % 4 == 0) {
        r6m::Model::Blend blend;
        blend.clip = (i + 1) % clips;
        blend.time = t * 0.5f;
        blend.weight = 0.5f;
        robot.Pose(i % clips, t, binding.matrices, true, blend);
      } else {
        robot.Pose(i % clips, t, binding.matrices, true);
      }
      const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0,
                                float(i % 20) * 8 - 76, 0, float(i / 20) * -8, 1};
      robot.Draw(0, matrix, set, &binding, nullptr, true);
    }
    return texels;
  }
};

// The same clip sampling and matrices as Model::Pose, written with GLM.
void GlmPose(const r6m::Model& m, int clip, float time, const r6m::Model::Blend* blend,
             std::vector<r6m::Model::Node>& nodes, std::vector<r6m::Model::Node>& previous,
             std::vector<glm::mat4>& world, float* out) {
  m.Sample(clip, time, true, nodes);
  if (blend) {
    m.Sample(blend->clip, blend->time, true, previous);
    for (size_t i = 0; i < nodes.size(); ++i) {
      glm::vec3 t = glm::mix(glm::make_vec3(previous[i].translation), glm::make_vec3(nodes[i].translation), blend->weight);
      glm::vec3 s = glm::mix(glm::make_vec3(previous[i].scale), glm::make_vec3(nodes[i].scale), blend->weight);
      glm::quat a(previous[i].rotation[3], previous[i].rotation[0], previous[i].rotation[1], previous[i].rotation[2]);
      glm::quat b(nodes[i].rotation[3], nodes[i].rotation[0], nodes[i].rotation[1], nodes[i].rotation[2]);
      if (glm::dot(a, b) < 0) b = -b;
      const glm::quat q = glm::normalize(a * (1 - blend->weight) + b * blend->weight);
      std::memcpy(nodes[i].translation, &t[0], 12);
      std::memcpy(nodes[i].scale, &s[0], 12);
      nodes[i].rotation[0] = q.x, nodes[i].rotation[1] = q.y, nodes[i].rotation[2] = q.z, nodes[i].rotation[3] = q.w;
    }
  }
  world.resize(nodes.size());
  for (int32_t n : m.nodeOrder) {
    const auto& node = nodes[size_t(n)];
    const glm::quat q(node.rotation[3], node.rotation[0], node.rotation[1], node.rotation[2]);
    const glm::mat4 local = glm::translate(glm::mat4(1), glm::make_vec3(node.translation)) * glm::mat4_cast(q) *
                            glm::scale(glm::mat4(1), glm::make_vec3(node.scale));
    world[size_t(n)] = node.parent >= 0 ? world[size_t(node.parent)] * local : local;
  }
  for (size_t j = 0; j < m.joints.size(); ++j) {
    const glm::mat4 skin = world[size_t(m.joints[j])] * glm::make_mat4(&m.inverseBinds[j * 16]);
    std::memcpy(out + j * 16, glm::value_ptr(skin), 64);
  }
}

void BM_PoseAndDraw_Recording(benchmark::State& state) {
  World w;
  if (!w.Start(r6gfx::RendererType::Recording)) {
    state.SkipWithError(("cannot start: " + w.error).c_str());
    return;
  }
  double now = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(w.PoseAndDraw(now));
    state.PauseTiming();
    r6gfx::frame();  // the recorder's copying is a test tool's cost, not the game's
    now += 1 / 60.0;
    state.ResumeTiming();
  }
  state.counters["robots"] = kRobots;
  state.counters["draws"] = double(w.robot.primitives.size() * kRobots);
}

void BM_PoseOnly_Model(benchmark::State& state) {
  World w;
  if (!w.Start(r6gfx::RendererType::Recording)) {
    state.SkipWithError(("cannot start: " + w.error).c_str());
    return;
  }
  const int clips = int(w.robot.animations.size());
  double now = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRobots; ++i) {
      float* out = w.buffer.data() + size_t(i) * w.robot.joints.size() * 16;
      const float t = float(now) + 0.137f * float(i);
      if (i % 4 == 0) {
        r6m::Model::Blend blend;
        blend.clip = (i + 1) % clips;
        blend.time = t * 0.5f;
        blend.weight = 0.5f;
        w.robot.Pose(i % clips, t, out, true, blend);
      } else {
        w.robot.Pose(i % clips, t, out, true);
      }
    }
    benchmark::ClobberMemory();
    now += 1 / 60.0;
  }
}

void BM_PoseOnly_Glm(benchmark::State& state) {
  World w;
  if (!w.Start(r6gfx::RendererType::Recording)) {
    state.SkipWithError(("cannot start: " + w.error).c_str());
    return;
  }
  const int clips = int(w.robot.animations.size());
  std::vector<r6m::Model::Node> nodes, previous;
  std::vector<glm::mat4> world;
  std::vector<float> reference(w.buffer.size());
  double now = 0;
  double worst = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRobots; ++i) {
      float* out = reference.data() + size_t(i) * w.robot.joints.size() * 16;
      const float t = float(now) + 0.137f * float(i);
      r6m::Model::Blend blend;
      blend.clip = (i + 1) % clips;
      blend.time = t * 0.5f;
      blend.weight = 0.5f;
      GlmPose(w.robot, i % clips, t, i % 4 == 0 ? &blend : nullptr, nodes, previous, world, out);
    }
    benchmark::ClobberMemory();
    state.PauseTiming();
    // The model's own matrices for the same frame agree with GLM's.
    for (int i = 0; i < kRobots; ++i) {
      const size_t at = size_t(i) * w.robot.joints.size() * 16;
      const float t = float(now) + 0.137f * float(i);
      r6m::Model::Blend blend;
      blend.clip = (i + 1) % clips;
      blend.time = t * 0.5f;
      blend.weight = 0.5f;
      if (i % 4 == 0) {
        w.robot.Pose(i % clips, t, w.buffer.data() + at, true, blend);
      } else {
        w.robot.Pose(i % clips, t, w.buffer.data() + at, true);
      }
      for (size_t k = 0; k < w.robot.joints.size() * 16; ++k) {
        worst = std::max(worst, double(std::abs(w.buffer[at + k] - reference[at + k])));
      }
    }
    now += 1 / 60.0;
    state.ResumeTiming();
  }
  state.counters["max_difference"] = worst;
}

void BM_UploadAndSubmit_OpenGL(benchmark::State& state) {
  World w;
  if (!w.Start(r6gfx::RendererType::OpenGL)) {
    state.SkipWithError(("no OpenGL: " + w.error).c_str());
    return;
  }
  double now = 0, upload = 0, submit = 0, pose = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const uint32_t texels = w.PoseAndDraw(now);
    const auto t1 = std::chrono::steady_clock::now();
    const uint32_t rows = (texels + 1023) / 1024;
    r6gfx::updateTexture2D(w.bones, 0, 0, 0, 0, 1024, uint16_t(rows),
                           r6gfx::copy(w.buffer.data(), rows * 1024 * 16));
    const auto t2 = std::chrono::steady_clock::now();
    r6gfx::frame();
    const auto t3 = std::chrono::steady_clock::now();
    pose += std::chrono::duration<double, std::milli>(t1 - t0).count();
    upload += std::chrono::duration<double, std::milli>(t2 - t1).count();
    submit += std::chrono::duration<double, std::milli>(t3 - t2).count();
    now += 1 / 60.0;
  }
  const double n = double(state.iterations());
  state.counters["pose_draw_ms"] = pose / n;
  state.counters["upload_ms"] = upload / n;
  state.counters["frame_ms"] = submit / n;
  state.counters["draws"] = r6gfx::getStats()->numDraw;
}

}  // namespace

BENCHMARK(BM_PoseAndDraw_Recording)->Unit(benchmark::kMillisecond)->MinTime(r6bench::MinTime(1.0));
BENCHMARK(BM_PoseOnly_Model)->Unit(benchmark::kMillisecond)->MinTime(r6bench::MinTime(1.0));
BENCHMARK(BM_PoseOnly_Glm)->Unit(benchmark::kMillisecond)->MinTime(r6bench::MinTime(1.0));
BENCHMARK(BM_UploadAndSubmit_OpenGL)->Unit(benchmark::kMillisecond)->Iterations(r6bench::Runs(20));
BENCHMARK_MAIN();
