// libFuzzer entry of the effect files: the first byte picks an effect script (its mesh
// files, through the asset reader, are the bytes after the first NUL), a mesh file alone,
// or a flight script, then flown for a few steps. What the readers keep is then used as a
// running effect or flight uses it; a broken promise of the reader traps.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "world/effect_data.h"
#include "world/flight.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

const float kTimes[] = {-1.0f, 0.0f, 0.25f, 1.0f, 100.0f};

void Curves(const std::vector<const r6m::Curve*>& curves) {
  for (const r6m::Curve* curve : curves) {
    for (float t : kTimes) (void)curve->At(t, 1);
  }
}

void Path(const std::vector<r6m::PathKey>& path) {
  for (float t : kTimes) {
    float at[3];
    r6m::PathAt(path, t, at);
  }
}

void Meshes(const std::vector<r6m::MeshSystemData>& systems) {
  for (const r6m::MeshSystemData& mesh : systems) {
    Path(mesh.path);
    for (const r6m::MeshElementData& element : mesh.elements) {
      Curves({&element.alphaCurve});
      for (const auto& frame : element.frames) Check(frame.vertices.size() % 3 == 0);
    }
  }
}

void Script(const std::string& input) {
  const size_t nul = input.find('\0');
  const std::string script = input.substr(0, nul);
  const std::string mesh = nul == std::string::npos ? std::string() : input.substr(nul + 1);
  r6m::EffectData data;
  const bool read = data.Parse(script, [&](const std::string&) {
    return std::vector<uint8_t>(mesh.begin(), mesh.end());
  });
  Check(read == (!data.particleSystems.empty() || !data.meshSystems.empty()));
  for (const r6m::ParticleSystemData& p : data.particleSystems) {
    Path(p.path);
    Curves({&p.sizeCurve, &p.angularVelocityCurve, &p.directionXCurve, &p.directionYCurve,
            &p.directionZCurve, &p.velocityCurve, &p.rateCurve, &p.lifeCurve, &p.widthCurve,
            &p.heightCurve, &p.gravityCurve, &p.airResistanceCurve, &p.scaleXCurve,
            &p.scaleYCurve, &p.redCurve, &p.greenCurve, &p.blueCurve, &p.alphaCurve,
            &p.rotationCurve});
  }
  Meshes(data.meshSystems);
}

void MeshFile(const std::string& input) {
  r6m::MeshSystemData mesh;
  mesh.elements.resize(input.empty() ? 0 : size_t(uint8_t(input[0]) % 3));
  (void)r6m::ReadEffectMesh(std::vector<uint8_t>(input.begin(), input.end()), mesh);
  Meshes({mesh});
}

void Fly(const std::string& input) {
  r6m::FlyLibrary library;
  library.reader = [&](const std::string&) {
    return std::vector<uint8_t>(input.begin(), input.end());
  };
  const r6m::FlyData* fly = library.Find("fly.txt");
  if (!fly) return;
  Check(library.Find("fly.txt") == fly);
  r6m::Flight flight;
  const float from[3] = {0, 0, 0}, to[3] = {500, 40, -300};
  flight.Start(*fly, from, to);
  float matrix[16];
  for (int step = 0; step < 64 && !flight.Update(1.0f / 30, to); ++step) {
    flight.Placement(matrix);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  // '0' to '2' pick the reader; every other byte picks one too.
  switch ((int(data[0]) - '0' + 300) % 3) {
    case 0:
      Script(input);
      break;
    case 1:
      MeshFile(input);
      break;
    default:
      Fly(input);
      break;
  }
  return 0;
}
