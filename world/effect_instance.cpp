// One running effect: timing of its systems and meshes, emission, particle
// motion, and the quads and triangles handed to the effect renderer.
#include "world/effect_instance.h"

#include <algorithm>
#include <cmath>

#include "world/effect_renderer.h"
#include "base/math_constants.h"
#include "world/vec3_math.h"

namespace r6m {

namespace {

// Bounds the mesh frames caught up in one Update. At a delay of 0.033 s, 20 steps cover 0.66 s and
// the rest waits for the next call; a delay of 0 would otherwise never end the loop.
constexpr int kMaxFrameSteps = 20;
// A damaged script's maximum count may not allocate without bound.
constexpr int64_t kMaxParticles = 16384;

// Column-major matrix with the translation in elements 12 to 14. The input is copied first, so p
// and out may be the same array.
void Point(const float* m, const float* p, float* out) {
  const float x = p[0], y = p[1], z = p[2];
  out[0] = m[0] * x + m[4] * y + m[8] * z + m[12];
  out[1] = m[1] * x + m[5] * y + m[9] * z + m[13];
  out[2] = m[2] * x + m[6] * y + m[10] * z + m[14];
}

// Point without the translation, for directions; any scale in the matrix stays in the result. It
// also works in place, which Render relies on.
void Rotate(const float* m, const float* p, float* out) {
  const float x = p[0], y = p[1], z = p[2];
  out[0] = m[0] * x + m[4] * y + m[8] * z;
  out[1] = m[1] * x + m[5] * y + m[9] * z;
  out[2] = m[2] * x + m[6] * y + m[10] * z;
}

// In place; a zero vector stays zero.
void Normalise(float* v) {
  const float l = Length3(v);
  if (l > 0) {
    v[0] /= l, v[1] /= l, v[2] /= l;
  }
}

uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Red goes in the lowest byte and alpha in the highest: opaque red is 0xFF0000FF.
uint32_t Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

}  // namespace

// Failures are cached as null as well, so a missing or unreadable script is not loaded again on
// each lookup. The library owns the record behind the returned pointer.
const EffectData* EffectLibrary::Find(const std::string& name) {
  auto it = cache.find(name);
  if (it != cache.end()) return it->second.get();
  std::unique_ptr<EffectData> data;
  if (reader) {
    // The name is used as given; the reader keeps it inside the data folders.
    const std::vector<uint8_t> bytes = reader(name);
    if (!bytes.empty()) {
      data = std::make_unique<EffectData>();
      if (!data->Parse(std::string(bytes.begin(), bytes.end()), reader)) data.reset();
    }
  }
  return cache.emplace(name, std::move(data)).first->second.get();
}

float EffectInstance::Uniform01() {
  const double u = double(random()) * (1.0 / 4294967296.0);
  // The largest draws round up to 1.0 as a float; the cap keeps the result below 1.
  return std::min(float(u), 0x1.fffffep-1f);
}

// Keeps the pointer without owning it, so the data must outlive the run. The new lists match the
// data's lists index by index, which Update and Render depend on. Null clears the effect.
void EffectInstance::Start(const EffectData* data) {
  effect = data;
  time = 0;
  systems.clear();
  meshes.clear();
  if (!effect) return;
  for (const ParticleSystemData& p : effect->particleSystems) {
    System s;
    s.loopsLeft = p.loopCount;
    systems.push_back(std::move(s));
  }
  for (const MeshSystemData& m : effect->meshSystems) {
    Mesh mesh;
    mesh.loopsLeft = m.loopCount;
    meshes.push_back(mesh);
  }
}

// Moves the particles already alive before emitting new ones, so a new particle stays at its birth
// point until the next call.
void EffectInstance::Update(float dt, const float* M) {
  if (!effect) return;
  time += dt;
  for (size_t i = 0; i < meshes.size(); ++i) {
    const MeshSystemData& data = effect->meshSystems[i];
    Mesh& mesh = meshes[i];
    if (!mesh.playing || data.startTime > time) continue;
    mesh.localTime += dt;
    mesh.countdown -= dt;
    // A long dt can pass several frames. The countdown keeps its remainder, so playback does not
    // drift with the frame rate.
    for (int step = 0; step < kMaxFrameSteps && mesh.countdown < 0 && mesh.playing; ++step) {
      mesh.countdown += data.frameDelay;
      if (++mesh.frame >= data.frameCount) {
        mesh.frame = 0;
        if (!data.loop) {
          // A loop count of 2 goes to 1 after the first pass and to 0 after the second, which
          // stops it. A count of 0 goes to -1 and is set back to 0 below, so it repeats without
          // end.
          mesh.playing = false;
        } else if (--mesh.loopsLeft == 0) {
          mesh.playing = false;
        } else if (mesh.loopsLeft < 0) {
          mesh.loopsLeft = 0;
        }
      }
    }
  }
  for (size_t i = 0; i < systems.size(); ++i) {
    const ParticleSystemData& data = effect->particleSystems[i];
    System& system = systems[i];
    if (data.startTime > time) continue;
    system.cycleTime += dt;
    if (system.cycleTime >= data.cycleLength) {
      if (data.cycleLoop) {
        if (--system.loopsLeft == 0) {
          system.emitting = false;
        } else {
          system.loopsLeft = std::max(system.loopsLeft, 0);
          // Subtracting rather than zeroing carries the overshoot into the next cycle. At most one
          // cycle is taken off per call.
          system.cycleTime -= data.cycleLength;
        }
      } else {
        system.emitting = false;
      }
    }
    const float a = data.angularVelocityCurve.At(system.cycleTime, 0);
    float axis[3] = {0, 0, 1};
    // Attached particles live in the effect's own space and spin about its z axis; the others live
    // in world space, so the axis is turned there first.
    if (!data.attached) {
      const float z[3] = {0, 0, 1};
      Rotate(M, z, axis);
      Normalise(axis);
    }
    // The curve gives degrees per sixtieth of a second: a value of 2 at dt 1/60 turns 2 degrees.
    const float theta = dt * a * 60.0f * kPi / 180.0f;
    const float cosT = std::cos(theta), sinT = std::sin(theta);
    auto& particles = system.particles;
    for (size_t k = 0; k < particles.size();) {
      Particle& p = particles[k];
      p.lifeLeft -= dt;
      if (p.lifeLeft < 0) {
        // The last particle fills the gap and k stays put, so the moved one is updated next.
        // Particle order is not kept.
        p = particles.back();
        particles.pop_back();
        continue;
      }
      // Runs from 0 at birth to 1 at death. Emit admits only lives above 0, so the division holds.
      const float age = (p.life - p.lifeLeft) / p.life;
      if (!data.airResistanceCurve.empty()) {
        const float r = data.airResistanceCurve.At(age, 0);
        if (r > 0) {
          // The share of speed lost per sixtieth of a second, raised to the elapsed sixtieths: 0.1
          // over 1/30 s leaves 0.81. The floor at 0 keeps pow from a negative base, which would
          // give NaN.
          const float f = std::pow(std::max(1 - r, 0.0f), 60 * dt);
          for (float& v : p.velocity) v *= f;
        }
      }
      if (!data.gravityCurve.empty()) {
        const float g = data.gravityCurve.At(age, 0);
        // Down is -z in the effect's own space and -y in the world.
        if (g != 0) p.velocity[data.attached ? 2 : 1] -= g * dt;
      }
      if (data.rotationType == 1) p.angularSpeed = data.rotationCurve.At(age, 0);
      p.angle += p.angularSpeed * dt;
      for (int c = 0; c < 3; ++c) {
        // Kept for Render, which stretches a particle along its last step.
        p.previous[c] = p.position[c];
        p.position[c] += p.velocity[c] * dt;
      }
      if (theta != 0) {
        float d[3] = {p.position[0] - p.origin[0], p.position[1] - p.origin[1],
                      p.position[2] - p.origin[2]};
        // Turns the offset from the origin about the axis: the part along the axis stays, and only
        // the part across it rotates.
        const float n = axis[0] * d[0] + axis[1] * d[1] + axis[2] * d[2];
        float ad[3];
        Cross3(axis, d, ad);
        for (int c = 0; c < 3; ++c) {
          p.position[c] = p.origin[c] + axis[c] * n + cosT * (d[c] - axis[c] * n) + sinT * ad[c];
        }
      }
      ++k;
    }
    if (system.emitting) Emit(data, system, dt, M);
  }
}

void EffectInstance::Emit(const ParticleSystemData& data, System& system, float dt,
                          const float* M) {
  const float t = system.cycleTime;
  // Fractions carry over: 30 per second at dt 1/60 adds 0.5 a call, so every second call emits
  // one. The whole part is taken off even when nothing can be emitted, so particles refused for
  // lack of room are not made up later.
  system.remainder += data.rateCurve.At(t, 0) * dt;
  const float whole = std::trunc(system.remainder);
  system.remainder -= whole;
  if (data.lifeCurve.empty()) return;
  const float life = data.lifeCurve.At(t, 0);
  const int64_t room = std::min<int64_t>(data.maxCount, kMaxParticles) - int64_t(system.particles.size());
  // The cap comes before the conversion, since a float too large for the integer type has no
  // defined result.
  const int64_t n = std::min<int64_t>(room, whole > 1e9f ? int64_t(1e9) : int64_t(whole));
  // Written as a negated comparison so that a NaN life is refused too.
  if (n <= 0 || !(life > 0)) return;
  const float s = data.sizeCurve.At(t, 0);
  float P[3];
  PathAt(data.path, t, P);
  const float D[3] = {data.directionXCurve.At(t, 0), data.directionYCurve.At(t, 0),
                      data.directionZCurve.At(t, 0)};
  const float v = data.velocityCurve.At(t, 0);
  const float w = data.widthCurve.At(t, 0);
  const float h = data.heightCurve.At(t, 0);
  for (int64_t i = 0; i < n; ++i) {
    Particle p{};
    float position[3] = {P[0], P[1], P[2]};
    const int shape = data.emitterShape;
    // Shape 3 spreads in all directions, shape 1 only in the effect's xy plane. With size 10 and
    // radius 50 the distance is 60 from the edge, otherwise between 10 and 60.
    if (shape == 1 || shape == 3) {
      float dir[3];
      dir[0] = Uniform(-1, 1);
      dir[1] = Uniform(-1, 1);
      dir[2] = shape == 3 ? Uniform(-1, 1) : 0.0f;
      Normalise(dir);
      float radius = data.emittingRadius;
      if (!data.emitFromEdge) radius *= Uniform01();
      for (int c = 0; c < 3; ++c) position[c] = P[c] + dir[c] * (s + radius);
    } else if (shape == 2) {
      for (int c = 0; c < 3; ++c) {
        // A box around the path point: an extent of 20 gives offsets from -10 to 10, and the size
        // shifts all three axes alike.
        const float e = data.emittingSize[c];
        position[c] = P[c] + s + Uniform(-e / 2, e / 2);
      }
    }
    float origin[3] = {P[0], P[1], P[2]};
    // Unattached particles are placed in the world at birth and do not follow later changes of M;
    // attached ones stay local and Render applies M each time.
    if (!data.attached) {
      Point(M, position, p.position);
      Point(M, origin, p.origin);
    } else {
      std::copy(position, position + 3, p.position);
      std::copy(origin, origin + 3, p.origin);
    }
    float A[3] = {0, 0, 0};
    // Type 1 pushes away from the origin and type 2 toward it, both at 100. With shape 0 the
    // particle sits on the origin and has no outward direction, so type 1 picks a random push.
    if (data.advancedType == 2 || data.advancedType == 1) {
      if (data.advancedType == 1 && shape == 0) {
        for (float& c : A) c = Uniform(-100, 100);
      } else {
        float d[3] = {p.position[0] - p.origin[0], p.position[1] - p.origin[1],
                      p.position[2] - p.origin[2]};
        Normalise(d);
        const float k = data.advancedType == 2 ? -100.0f : 100.0f;
        for (int c = 0; c < 3; ++c) A[c] = k * d[c];
      }
    }
    float direction[3] = {D[0], D[1], D[2]};
    if (!data.attached) Rotate(M, D, direction);
    float j[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c) {
      const float spread = data.directionSpread[c];
      if (spread > 0) j[c] = 1000.0f * Uniform(-spread / 2, spread / 2);
    }
    // The spread is given with z up. World particles get it as (x, z, -y), without the turn of M;
    // attached ones take it unchanged.
    const float J[3] = {j[0], data.attached ? j[1] : j[2], data.attached ? j[2] : -j[1]};
    for (int c = 0; c < 3; ++c) {
      p.velocity[c] = (A[c] + direction[c] + J[c]) * v;
      // Set back by one step, so a stretched particle has a direction even before its first
      // Update.
      p.previous[c] = p.position[c] - p.velocity[c] * dt;
    }
    p.life = p.lifeLeft = life;
    p.width = w;
    p.height = h;
    p.angle = Uniform(data.rotationStartMin, data.rotationStartMax);
    switch (data.rotationType) {
      case 4: p.angularSpeed = Uniform01() < 0.5f ? data.rotationSpeed : -data.rotationSpeed; break;
      case 3: p.angularSpeed = -data.rotationSpeed; break;
      case 2: p.angularSpeed = data.rotationSpeed; break;
      // Type 1 lands here too; Update sets its speed from the rotation curve.
      default: p.angularSpeed = 0; break;
    }
    system.particles.push_back(p);
  }
}

// Changes no state and so can run any number of times between Updates. Corners are handed over
// relative to O, meshes before particles.
void EffectInstance::Render(EffectRenderer& renderer, const float* M, const EffectCamera& camera,
                            const float* O) const {
  if (!effect) return;
  using Corner = EffectRenderer::Corner;
  for (size_t i = 0; i < meshes.size(); ++i) {
    const MeshSystemData& data = effect->meshSystems[i];
    const Mesh& mesh = meshes[i];
    if (!mesh.playing || data.startTime > time) continue;
    float Q[3], W[3];
    PathAt(data.path, mesh.localTime, Q);
    Point(M, Q, W);
    // The camera axes without their height, so that billboard type 2 turns with the view but stays
    // upright.
    float R[3] = {camera.right[0], 0, camera.right[2]};
    float F[3] = {camera.forward[0], 0, camera.forward[2]};
    Normalise(R);
    Normalise(F);
    for (const MeshElementData& element : data.elements) {
      // Elements may hold fewer frames than the mesh system plays; such an element is left out for
      // that frame.
      if (mesh.frame < 0 || size_t(mesh.frame) >= element.frames.size()) continue;
      const MeshElementData::Frame& frame = element.frames[size_t(mesh.frame)];
      const float alpha = std::clamp(element.alphaCurve.At(mesh.localTime, 1) * frame.value, 0.0f, 1.0f);
      if (!(alpha > 0) || frame.vertices.size() < 3) continue;
      const uint32_t colour = Pack(Byte(element.colorFactor[0]), Byte(element.colorFactor[1]),
                                   Byte(element.colorFactor[2]), Byte(alpha));
      for (size_t k = 0; k + 3 <= frame.vertices.size(); k += 3) {
        Corner corners[3];
        for (int c = 0; c < 3; ++c) {
          const MeshElementData::Vertex& vx = frame.vertices[k + size_t(c)];
          float out[3];
          if (element.billboardType == 1) {
            for (int a = 0; a < 3; ++a) {
              // The mesh's z runs along the camera's up and its y along the view, since meshes are
              // modelled with z up.
              out[a] = W[a] + camera.right[a] * vx.x + camera.up[a] * vx.z + camera.forward[a] * vx.y;
            }
          } else if (element.billboardType == 2) {
            const float upright[3] = {0, 1, 0};
            for (int a = 0; a < 3; ++a) out[a] = W[a] + R[a] * vx.x + upright[a] * vx.z + F[a] * vx.y;
          } else {
            const float local[3] = {Q[0] + vx.x, Q[1] + vx.y, Q[2] + vx.z};
            Point(M, local, out);
          }
          corners[c] = {out[0] - O[0], out[1] - O[1], out[2] - O[2], vx.u, vx.v};
        }
        renderer.Triangle(element, corners, colour);
      }
    }
  }
  for (size_t i = 0; i < systems.size(); ++i) {
    const ParticleSystemData& data = effect->particleSystems[i];
    for (const Particle& p : systems[i].particles) {
      const float age = (p.life - p.lifeLeft) / p.life;
      const float sx = p.width * data.scaleXCurve.At(age, 1);
      const float sy = p.height * data.scaleYCurve.At(age, 1);
      if (sx <= 0 && sy <= 0) continue;
      float C[3] = {p.position[0], p.position[1], p.position[2]};
      if (data.attached) Point(M, p.position, C);
      float U[3], S[3];
      if (data.stretched) {
        float d[3] = {p.position[0] - p.previous[0], p.position[1] - p.previous[1],
                      p.position[2] - p.previous[2]};
        if (data.attached) Rotate(M, d, d);
        const float L = Length3(d);
        if (L > 0) {
          // Scales the step to length ln(L + 1) + 1: a step of 1 gives about 1.69 and one of 99
          // about 5.61, so fast particles do not grow into endless streaks.
          const float k = (std::log(L + 1) + 1) / L;
          for (float& c : d) c *= k;
        } else {
          d[0] = 0, d[1] = 1, d[2] = 0;
        }
        float side[3];
        // At right angles to both motion and view, so the streak shows its broad side to the
        // camera.
        Cross3(d, camera.forward, side);
        Normalise(side);
        for (int c = 0; c < 3; ++c) {
          U[c] = sy * d[c];
          S[c] = -sx * side[c];
        }
      } else {
        const float theta = p.angle * kPi / 180.0f;
        const float co = std::cos(theta), si = std::sin(theta);
        const int type = data.material.billboardType;
        if (type == 2 || type == 4 || type == 5) {
          float H[3] = {camera.forward[2], 0, -camera.forward[0]};
          Normalise(H);
          const float Y[3] = {0, 1, 0};
          for (int c = 0; c < 3; ++c) {
            if (theta == 0) {
              U[c] = sy * Y[c];
              S[c] = -sx * H[c];
            } else {
              U[c] = -sy * (co * H[c] + si * Y[c]);
              S[c] = -sx * (co * Y[c] - si * H[c]);
            }
          }
        } else if (type == 3) {
          // Lies flat in the world's xz plane, turned by the particle's angle.
          U[0] = sy * co, U[1] = 0, U[2] = sy * si;
          S[0] = -sx * si, S[1] = 0, S[2] = sx * co;
        } else {
          for (int c = 0; c < 3; ++c) {
            U[c] = sy * (co * camera.right[c] + si * camera.up[c]);
            S[c] = -sx * (co * camera.up[c] - si * camera.right[c]);
          }
        }
      }
      Corner corners[4];
      const float signs[4][2] = {{-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
      const float uv[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
      for (int q = 0; q < 4; ++q) {
        float pos[3];
        // U and S reach from the centre to the edges, so a scaled size of 10 spans 20 units. The
        // sign and texture tables share their order and must change together.
        for (int c = 0; c < 3; ++c) pos[c] = C[c] + signs[q][0] * U[c] + signs[q][1] * S[c] - O[c];
        corners[q] = {pos[0], pos[1], pos[2], uv[q][0], uv[q][1]};
      }
      // A missing colour or alpha curve counts as 1, leaving the texture untinted and opaque.
      const uint32_t colour = Pack(Byte(data.redCurve.At(age, 1)), Byte(data.greenCurve.At(age, 1)),
                                   Byte(data.blueCurve.At(age, 1)), Byte(data.alphaCurve.At(age, 1)));
      renderer.Quad(data.material, corners, colour);
    }
  }
}

// A system is done only when it no longer emits and its last particle has died. With no effect set
// the answer is true.
bool EffectInstance::Finished() const {
  if (!effect) return true;
  for (const System& s : systems) {
    if (s.emitting || !s.particles.empty()) return false;
  }
  for (const Mesh& m : meshes) {
    if (m.playing) return false;
  }
  return true;
}

// Particles already out live on through further Updates, while meshes vanish at once because
// Render skips those not playing.
void EffectInstance::StopEmitting() {
  for (System& s : systems) s.emitting = false;
  for (Mesh& m : meshes) m.playing = false;
}

}  // namespace r6m
