#pragma once
// Running effects: the cache of parsed scripts, and one playing effect with
// its timing, emission, particle motion, mesh frames and the geometry it
// hands the effect renderer each frame.
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "world/effect_data.h"

namespace r6m {

class EffectRenderer;

// The view's axes in world space (y up), set by the view's owner each frame.
struct EffectCamera {
  float right[3] = {1, 0, 0};
  float up[3] = {0, 1, 0};
  float forward[3] = {0, 0, -1};
};

class EffectLibrary {
 public:
  // Null when the file is missing or has no usable system. Entries stay
  // until Clear, so pointers hold until then.
  const EffectData* Find(const std::string& name);
  void Clear() { cache.clear(); }

  AssetLoader reader;
  std::map<std::string, std::unique_ptr<EffectData>> cache;  // null: missing
};

class EffectInstance {
 public:
  struct Particle {
    float position[3], previous[3], origin[3], velocity[3];
    float life, lifeLeft, width, height, angle, angularSpeed;
  };
  struct System {
    float cycleTime = 0;
    float remainder = 0;
    int32_t loopsLeft = 0;
    bool emitting = true;
    std::vector<Particle> particles;
  };
  struct Mesh {
    float localTime = 0;
    float countdown = 0;
    int32_t frame = 0;
    int32_t loopsLeft = 0;
    bool playing = true;
  };

  // Null gives a finished instance. The generator is not reseeded.
  void Start(const EffectData* data);
  void Update(float dt, const float* matrix);
  void Render(EffectRenderer& renderer, const float* matrix, const EffectCamera& camera,
              const float* origin) const;
  bool Finished() const;
  void StopEmitting();

  const EffectData* effect = nullptr;  // owned by the library
  float time = 0;
  std::vector<System> systems;
  std::vector<Mesh> meshes;
  std::mt19937 random;  // default seed 5489

 private:
  float Uniform01();
  float Uniform(float a, float b) { return a + (b - a) * Uniform01(); }
  void Emit(const ParticleSystemData& data, System& system, float dt, const float* matrix);
};

}  // namespace r6m
