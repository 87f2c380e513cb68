// Running effects: the generator against the standard and a Python model of
// one emitter, emission timing, loops, particle geometry by billboard type,
// mesh frames, spread and the end of an effect.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <sstream>

#include "gfx/gfx.h"
#include "tests/support/run_process.h"
#include "world/effect_instance.h"
#include "world/effect_renderer.h"

namespace {

// The translation sits in elements 12 to 14, so the axes are the rows as written here: local y
// goes to world -z and local z to world y.
constexpr float kBasis[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr float kOrigin[3] = {0, 0, 0};

// A curve with one key holds its value at every time, before and after the key.
r6m::Curve Constant(float v) { return r6m::Curve{{{0, v}}}; }

// A looping emitter that lives long enough to count.
r6m::ParticleSystemData Emitter(float rate) {
  // The limits lie well beyond what the tests use: in a two-second run no particle reaches its
  // life of 10, the cycle of 100 doesn't end, and moderate rates stay below 1000 particles.
  r6m::ParticleSystemData p;
  p.maxCount = 1000;
  p.cycleLength = 100;
  p.rateCurve = Constant(rate);
  p.lifeCurve = Constant(10);
  p.widthCurve = Constant(1);
  p.heightCurve = Constant(1);
  return p;
}

int LiveParticles(const r6m::EffectInstance& e) {
  int n = 0;
  for (const auto& s : e.systems) n += int(s.particles.size());
  return n;
}

TEST(EffectInstance, GeneratorMatchesTheStandardAndThePythonModel) {
  std::mt19937 g;
  // The C++ standard fixes the 10000th output of a default-seeded mt19937. The Python script has
  // to print the same number, so a later mismatch in the particles can't come from the generator
  // itself.
  g.discard(9999);
  EXPECT_EQ(g(), 4123659995u);
  const r6test::ProcessResult check =
      r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/effect_oracle.py", {"check"});
  ASSERT_EQ(check.exitCode, 0);
  EXPECT_EQ(check.out, "4123659995\n");

  // The script gets just the word "emit", so it holds its own copy of this setup. Changing a value
  // here without changing it there breaks the comparison.
  r6m::ParticleSystemData p;
  p.maxCount = 100;
  p.cycleLength = 10;
  p.emitterShape = 3;
  p.emittingRadius = 10;
  p.advancedType = 1;
  p.sizeCurve = Constant(5);
  p.directionXCurve = Constant(1);
  p.velocityCurve = Constant(2);
  p.rateCurve = Constant(30);
  p.lifeCurve = Constant(2);
  p.widthCurve = Constant(3);
  p.heightCurve = Constant(4);
  p.directionSpread[1] = 10;
  p.directionSpread[2] = 4;
  p.rotationStartMin = 10;
  p.rotationStartMax = 50;
  p.rotationType = 4;
  p.rotationSpeed = 90;
  r6m::EffectData data;
  data.particleSystems.push_back(p);
  r6m::EffectInstance e;
  e.Start(&data);
  float m[16];
  std::copy(kBasis, kBasis + 16, m);
  m[12] = 100, m[13] = 50, m[14] = -20;
  // A rate of 30 over 0.1 seconds gives the three particles counted at the end.
  e.Update(0.1f, m);

  const r6test::ProcessResult model =
      r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/effect_oracle.py", {"emit"});
  ASSERT_EQ(model.exitCode, 0);
  std::istringstream in(model.out);
  const auto& particles = e.systems.at(0).particles;
  size_t n = 0;
  for (std::string line; std::getline(in, line); ++n) {
    // Stops before indexing past the particles if the model prints more rows; the size check after
    // the loop catches the opposite case.
    ASSERT_LT(n, particles.size());
    std::istringstream row(line);
    float want[8];
    for (float& w : want) row >> w;
    const auto& q = particles[n];
    const float got[8] = {q.position[0], q.position[1], q.position[2], q.velocity[0],
                          q.velocity[1], q.velocity[2], q.angle,       q.angularSpeed};
    // The tolerance is absolute near zero and relative for large values: 0.001 at 0, about 0.1 at
    // 100.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(got[i], want[i], 1e-3f * (1 + std::fabs(want[i]))) << n << " " << i;
    EXPECT_FLOAT_EQ(q.life, 2);
    EXPECT_FLOAT_EQ(q.width, 3);
  }
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(particles.size(), 3u);
}

TEST(EffectInstance, EmissionCarriesTheFractionalRemainder) {
  r6m::EffectData data;
  // Each step of 1/60 second adds about 0.042 particles, so dropping the fraction would emit
  // nothing at all. The first whole particle is due after 0.4 seconds, at step 24, with one step
  // allowed for rounding, and two seconds give 5.
  data.particleSystems.push_back(Emitter(2.5f));
  r6m::EffectInstance e;
  e.Start(&data);
  int firstAt = -1;
  for (int i = 0; i < 120; ++i) {
    e.Update(1.0f / 60, kIdentity);
    if (firstAt < 0 && LiveParticles(e) > 0) firstAt = i + 1;
  }
  EXPECT_EQ(LiveParticles(e), 5);
  EXPECT_NEAR(firstAt, 24, 1);

  // Without life keys or with room for none, nothing is emitted and the
  // effect ends with its cycle.
  for (int variant = 0; variant < 2; ++variant) {
    r6m::EffectData quiet;
    r6m::ParticleSystemData p = Emitter(100);
    p.cycleLength = 0.5f;
    if (variant == 0) p.lifeCurve = {};
    if (variant == 1) p.maxCount = 0;
    quiet.particleSystems.push_back(p);
    r6m::EffectInstance q;
    q.Start(&quiet);
    // Otherwise this step would emit 25 particles. Two steps of 0.25 add up to the 0.5 cycle
    // exactly, so the effect is still running after the first and finished after the second.
    q.Update(0.25f, kIdentity);
    EXPECT_EQ(LiveParticles(q), 0);
    EXPECT_FALSE(q.Finished());
    q.Update(0.25f, kIdentity);
    EXPECT_TRUE(q.Finished()) << variant;
  }
}

TEST(EffectInstance, ADamagedCountDoesNotAllocateWithoutBound) {
  r6m::EffectData data;
  // The emitter asks for 1e12 particles a second, more than an int can hold, and its own maximum
  // is no real limit. The fixed cap has to apply before the count is converted or memory is
  // reserved, and it has to hold across the second update too.
  r6m::ParticleSystemData p = Emitter(1e12f);
  p.maxCount = INT32_MAX;
  data.particleSystems.push_back(p);
  r6m::EffectInstance e;
  e.Start(&data);
  e.Update(1, kIdentity);
  e.Update(1, kIdentity);
  EXPECT_EQ(LiveParticles(e), 16384);
}

TEST(EffectInstance, CycleLoops) {
  struct Case {
    bool loop;
    int32_t count;
    int cyclesUntilStop;  // -1: never stops
  };
  // A loop count of 0 with looping on means endless; with looping off, one cycle is played.
  for (const Case c : {Case{false, 0, 1}, Case{true, 1, 1}, Case{true, 3, 3}, Case{true, 0, -1}}) {
    r6m::EffectData data;
    // With a rate of 0 no particles are left over, so Finished depends on the emitter alone.
    r6m::ParticleSystemData p = Emitter(0);
    p.cycleLength = 1;
    p.cycleLoop = c.loop;
    p.loopCount = c.count;
    data.particleSystems.push_back(p);
    r6m::EffectInstance e;
    e.Start(&data);
    int stoppedAfter = -1;
    // Four steps of 0.25 make each cycle exact. The limit of 10 cycles ends the endless case,
    // which leaves stoppedAfter at -1.
    for (int cycle = 1; cycle <= 10 && stoppedAfter < 0; ++cycle) {
      for (int k = 0; k < 4; ++k) e.Update(0.25f, kIdentity);
      if (!e.systems[0].emitting) stoppedAfter = cycle;
    }
    EXPECT_EQ(stoppedAfter, c.cyclesUntilStop) << c.loop << " " << c.count;
    EXPECT_EQ(e.Finished(), c.cyclesUntilStop > 0);
  }
  // A step longer than the cycle takes one cycle length off.
  r6m::EffectData data;
  r6m::ParticleSystemData p = Emitter(0);
  p.cycleLength = 1;
  p.cycleLoop = true;
  data.particleSystems.push_back(p);
  r6m::EffectInstance e;
  e.Start(&data);
  e.Update(2.5f, kIdentity);
  // 2.5 - 1 = 1.5, so after a long step cycleTime can be larger than the cycle length.
  EXPECT_FLOAT_EQ(e.systems[0].cycleTime, 1.5f);
  e.StopEmitting();
  EXPECT_TRUE(e.Finished());
}

// One particle drawn: the four corners handed to the renderer.
std::vector<r6m::EffectRenderer::Vertex> DrawOne(const r6m::ParticleSystemData& p, float angle,
                                                 const float* previous = nullptr) {
  r6m::EffectData data;
  data.particleSystems.push_back(p);
  r6m::EffectInstance e;
  e.Start(&data);
  // The particle is put in by hand and Update is not called, so it is drawn exactly as set.
  // Position and previous position are both zero unless the caller passes one.
  r6m::EffectInstance::Particle q{};
  q.life = q.lifeLeft = 1;
  q.width = 2;
  q.height = 3;
  q.angle = angle;
  if (previous) std::copy(previous, previous + 3, q.previous);
  e.systems[0].particles.push_back(q);
  r6m::EffectRenderer renderer;
  r6m::EffectCamera camera;
  e.Render(renderer, kIdentity, camera, kOrigin);
  // at(0) throws if nothing was drawn, where plain indexing would be undefined.
  return renderer.batches.at(0).vertices;
}

TEST(EffectInstance, ParticleQuadsByBillboardType) {
  // Corner 2 (C + U + S) of the first triangle's third vertex.
  auto uOf = [](const std::vector<r6m::EffectRenderer::Vertex>& v) {
    // v[0] = C - U + S, v[1] = C - U - S, v[2] = C + U + S.
    return std::array<float, 3>{(v[2].x - v[0].x) / 2, (v[2].y - v[0].y) / 2, (v[2].z - v[0].z) / 2};
  };
  r6m::ParticleSystemData p = Emitter(0);
  p.stretched = true;
  // The particle hasn't moved, so there is no direction to stretch along and the upward axis is
  // used. The height of 3 comes back as the half-length, so the full side is 6.
  auto still = uOf(DrawOne(p, 0));
  EXPECT_FLOAT_EQ(still[1], 3);  // along (0, 1, 0), half-length sy
  EXPECT_FLOAT_EQ(still[0], 0);

  p.stretched = false;
  p.material.billboardType = 2;
  auto upright = uOf(DrawOne(p, 0));
  EXPECT_FLOAT_EQ(upright[1], 3);
  // Type 2 stands upright at an angle of exactly 0. The smallest turn lays U in the horizontal
  // plane, so the result jumps rather than changing gradually, and a tolerance around zero in the
  // renderer would break this.
  auto tilted = uOf(DrawOne(p, 1e-4f));
  EXPECT_NEAR(tilted[1], 0, 1e-3f);
  EXPECT_NEAR(std::fabs(tilted[0]) + std::fabs(tilted[2]), 3, 1e-3f);

  p.material.billboardType = 3;
  // At 90 degrees U points along z and has no height, so the type 3 quad lies flat.
  auto flat = uOf(DrawOne(p, 90));
  EXPECT_NEAR(flat[2], 3, 1e-5f);
  EXPECT_NEAR(flat[1], 0, 1e-5f);

  // Two triangles without shared vertices. Texture u grows along U and v along S, so C - U + S has
  // (0, 1) and the opposite corner has (1, 0).
  const auto v = DrawOne(p, 0);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0].u, 0);
  EXPECT_EQ(v[0].v, 1);
  EXPECT_EQ(v[5].u, 1);  // C + U - S
  EXPECT_EQ(v[5].v, 0);
  // No colour or alpha curve is set, which leaves the particle opaque white.
  EXPECT_EQ(v[0].colour, 0xFFFFFFFFu);
}

TEST(EffectInstance, SpreadInWorldSpaceGoesIntoNegatedZ) {
  r6m::EffectData data;
  r6m::ParticleSystemData p = Emitter(60);
  p.velocityCurve = Constant(1);
  p.directionSpread[1] = 10;
  data.particleSystems.push_back(p);
  r6m::EffectInstance e;
  e.Start(&data);
  // 60 a second for 1/60 second is one particle, so the generator is drawn from for that one
  // alone.
  e.Update(1.0f / 60, kIdentity);
  ASSERT_EQ(LiveParticles(e), 1);
  const auto& q = e.systems[0].particles[0];
  // A fresh default-seeded generator repeats the number the instance drew first. An extra draw
  // ahead of the spread, or another seed, makes this test fail.
  std::mt19937 g;
  const float u = float(double(g()) / 4294967296.0);
  // The first output gives u of about 0.8147, so the spread is -5 + 8.147 = 3.147 and the velocity
  // about -3147. The y spread ends up in z with its sign turned, and x and y stay exactly 0.
  EXPECT_FLOAT_EQ(q.velocity[2], -1000 * (-5 + 10 * u));
  EXPECT_EQ(q.velocity[0], 0);
  EXPECT_EQ(q.velocity[1], 0);
}

r6m::MeshSystemData OneTriangleMesh(int frames, bool loop) {
  r6m::MeshSystemData m;
  m.frameCount = frames;
  m.loop = loop;
  m.frameDelay = 0.1f;
  r6m::MeshElementData el;
  for (int f = 0; f < frames; ++f) {
    r6m::MeshElementData::Frame frame;
    // The first three vertices make a triangle and the fourth is left over, so a renderer that
    // rounded up or read on would show in the triangle count.
    frame.vertices = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}, {5, 5, 5, 0, 0}};
    el.frames.push_back(frame);
  }
  m.elements.push_back(el);
  return m;
}

// Draws into a fresh renderer each time, so the count covers this call alone and adds nothing to
// later ones.
size_t Triangles(const r6m::EffectInstance& e) {
  r6m::EffectRenderer renderer;
  r6m::EffectCamera camera;
  e.Render(renderer, kIdentity, camera, kOrigin);
  size_t n = 0;
  for (const auto& b : renderer.batches) n += b.vertices.size() / 3;
  return n;
}

TEST(EffectInstance, MeshFrames) {
  {
    r6m::EffectData data;
    data.meshSystems.push_back(OneTriangleMesh(1, false));
    r6m::EffectInstance e;
    e.Start(&data);
    // The step is a tenth of the frame delay, yet a single frame without looping ends on the first
    // update and is not drawn afterwards.
    e.Update(0.01f, kIdentity);
    EXPECT_FALSE(e.meshes[0].playing);
    EXPECT_EQ(Triangles(e), 0u);
    EXPECT_TRUE(e.Finished());
  }
  {
    r6m::EffectData data;
    data.meshSystems.push_back(OneTriangleMesh(1, true));
    r6m::EffectInstance e;
    e.Start(&data);
    // 2.5 seconds are 25 frame delays, and the one looping frame is still shown.
    for (int i = 0; i < 50; ++i) e.Update(0.05f, kIdentity);
    EXPECT_EQ(Triangles(e), 1u);  // the fourth vertex is a remainder
    // Stopping hides a looping mesh at once; it doesn't play its pass to the end.
    e.StopEmitting();
    EXPECT_EQ(Triangles(e), 0u);
    EXPECT_TRUE(e.Finished());
  }
  {
    // Frame delay 0: at most 20 frames an update.
    r6m::EffectData data;
    r6m::MeshSystemData m = OneTriangleMesh(100, false);
    // With no delay, advancing a frame uses up no time, so without the limit one update would run
    // through all 100 frames, and a looping mesh would hang.
    m.frameDelay = 0;
    data.meshSystems.push_back(m);
    r6m::EffectInstance e;
    e.Start(&data);
    e.Update(0.01f, kIdentity);
    EXPECT_EQ(e.meshes[0].frame, 20);
  }
  {
    // Loop count 2 plays two passes of three frames.
    r6m::EffectData data;
    r6m::MeshSystemData m = OneTriangleMesh(3, true);
    m.loopCount = 2;
    data.meshSystems.push_back(m);
    r6m::EffectInstance e;
    e.Start(&data);
    int updates = 0;
    while (e.meshes[0].playing && updates < 100) {
      // Each step equals the frame delay, so each update advances one frame: 2 * 3 = 6 updates.
      // The limit of 100 keeps a mesh that doesn't stop from hanging the test.
      e.Update(0.1f, kIdentity);
      ++updates;
    }
    EXPECT_EQ(updates, 6);
  }
  {
    // An alpha curve at 0 submits nothing.
    r6m::EffectData data;
    r6m::MeshSystemData m = OneTriangleMesh(1, true);
    m.elements[0].alphaCurve = Constant(0);
    data.meshSystems.push_back(m);
    r6m::EffectInstance e;
    e.Start(&data);
    e.Update(0.01f, kIdentity);
    EXPECT_EQ(Triangles(e), 0u);
  }
}

TEST(EffectInstance, NullEffectIsFinishedAndDrawsNothing) {
  r6m::EffectInstance e;
  // An instance that was not started counts as finished, just like one started with null.
  EXPECT_TRUE(e.Finished());
  e.Start(nullptr);
  e.Update(1, kIdentity);
  EXPECT_TRUE(e.Finished());
  EXPECT_EQ(Triangles(e), 0u);
}

TEST(EffectLibrary, ReadsEachNameOnceAndRemembersMissing) {
  int calls = 0;
  r6m::EffectLibrary library;
  // Empty bytes stand for a file that doesn't exist, while the bad file has text that holds no
  // system. Find returns null for both.
  library.reader = [&](const std::string& path) {
    ++calls;
    std::string text;
    if (path == "fx/ok.txt") {
      // Two empty property groups are the least that makes a particle system; all its values are
      // defaults.
      text = "Group Particle\n{\nGroup EmitterProperty\n{\n}\nGroup ParticleProperty\n{\n}\n}\n";
    } else if (path == "fx/bad.txt") {
      text = "nothing here";
    }
    return std::vector<uint8_t>(text.begin(), text.end());
  };
  const r6m::EffectData* ok = library.Find("fx/ok.txt");
  ASSERT_NE(ok, nullptr);
  // The second lookup returns the same pointer, so the data is neither read nor built again.
  EXPECT_EQ(library.Find("fx/ok.txt"), ok);
  EXPECT_EQ(library.Find("fx/bad.txt"), nullptr);
  EXPECT_EQ(library.Find("fx/bad.txt"), nullptr);
  EXPECT_EQ(library.Find("missing"), nullptr);
  EXPECT_EQ(library.Find("missing"), nullptr);
  // Six lookups of three names. Failures have to be remembered as well, or a missing effect would
  // be read again on each request.
  EXPECT_EQ(calls, 3);
}

}  // namespace
