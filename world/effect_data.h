#pragma once
// Parsed effect scripts: particle systems and mesh systems with their
// curves, paths and materials, as immutable records that running effects read.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/kit/asset_loader.h"

namespace r6m {

// Path to bytes; empty when the file is missing.

struct Curve {
  struct Key {
    float time = 0, value = 0;
  };
  std::vector<Key> keys;  // file order, not sorted

  float At(float t, float fallback) const;
  bool empty() const { return keys.empty(); }
};

struct PathKey {
  float time = 0, x = 0, y = 0, z = 0;
};
// An empty path is the point (0, 0, 0).
void PathAt(const std::vector<PathKey>& path, float t, float out[3]);

struct EffectMaterial {
  std::string texture;
  bool blending = true;
  int32_t sourceBlend = 5;
  int32_t destinationBlend = 2;
  int32_t colorOperation = 4;
  int32_t billboardType = 0;
};

struct ParticleSystemData {
  float startTime = 0;
  std::vector<PathKey> path;
  int32_t maxCount = 0;
  float cycleLength = 1;
  bool cycleLoop = false;
  int32_t loopCount = 0;
  int32_t emitterShape = 0;
  int32_t advancedType = 0;
  float emittingRadius = 0;
  float emittingSize[3] = {0, 0, 0};
  bool emitFromEdge = false;
  float directionSpread[3] = {0, 0, 0};
  Curve sizeCurve, angularVelocityCurve, directionXCurve, directionYCurve, directionZCurve,
      velocityCurve, rateCurve, lifeCurve, widthCurve, heightCurve;
  EffectMaterial material;  // texture, blending, blend codes, operation, billboard
  int32_t rotationType = 0;
  float rotationSpeed = 0;
  float rotationStartMin = 0;
  float rotationStartMax = 0;
  bool attached = false;
  bool stretched = false;
  Curve gravityCurve, airResistanceCurve, scaleXCurve, scaleYCurve, redCurve, greenCurve,
      blueCurve, alphaCurve, rotationCurve;
};

struct MeshElementData : EffectMaterial {
  struct Vertex {
    float x = 0, y = 0, z = 0, u = 0, v = 0;
  };
  struct Frame {
    float value = 1;
    std::vector<Vertex> vertices;  // a triangle list
  };
  float colorFactor[4] = {1, 1, 1, 1};
  Curve alphaCurve;
  std::vector<Frame> frames;
};

struct MeshSystemData {
  float startTime = 0;
  std::vector<PathKey> path;
  bool loop = false;
  int32_t loopCount = 0;
  float frameDelay = 0.033f;
  int32_t frameCount = 0;
  std::vector<MeshElementData> elements;
};

struct EffectData {
  std::vector<ParticleSystemData> particleSystems;
  std::vector<MeshSystemData> meshSystems;

  // Fills this empty record from a script; mesh files come through `read`.
  // True when at least one system was read.
  bool Parse(const std::string& text, const AssetLoader& read);
};

// Reads a binary effect mesh file into `mesh`, whose elements already hold
// the script's MeshElement groups. False (mesh partly filled) on any fault.
bool ReadEffectMesh(const std::vector<uint8_t>& bytes, MeshSystemData& mesh);

}  // namespace r6m
