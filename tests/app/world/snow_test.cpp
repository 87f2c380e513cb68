// Snow on the recording renderer: the first fill and the flakes entering at
// the top, the sway of a slow frame, the quads facing the camera, the end of
// the server's snow when the character changes, and the maps and options
// that turn the ground white without flakes.
#include <gtest/gtest.h>

#include <cmath>

#include "app/world/snow.h"
#include "tests/app/world/world_rig.h"
#include "tests/support/png_bytes.h"

namespace {

class Snow : public r6test::WorldRig {
 protected:
  // Snow needs a loaded map and its picture to be drawn at all. The seed makes the random flakes
  // the same in every run.
  void SetUp() override {
    r6test::WorldRig::SetUp();
    const r6test::Bytes png = r6test::SolidPng(4, 4);
    assets.platform.packed["special/snow.png"] = std::string(png.begin(), png.end());
    LoadedMap("m");
    snapshot.mainVid = 5;
    std::srand(7);
  }
  // Starts or stops the server's snow for the current character at the current time. Both are
  // remembered, so a test sets now and snapshot.mainVid before calling it.
  void Announce(int n) {
    r6app::ServerSnow(w, &assets.platform, settings.options.snow, n, now, snapshot.mainVid);
  }
  // Draws one frame of snow and returns its recording. The floor is the height that the column of
  // flakes is measured from.
  const r6gfx::rec::Frame* Step(float frameDt, float floor) {
    dt = frameDt;
    const r6m::WindowContext c = Context();
    return Frame([&] { r6app::DrawSnow(w, g, c, frameDt, floor); });
  }
  std::vector<r6app::SnowFlake>& Flakes() { return w.snow.flakes; }
};

TEST_F(Snow, TheFirstFrameFillsTheColumnThenFlakesEnterAtTheTop) {
  Announce(1);
  const float floor = 250;
  // A player far from the origin, with one negative coordinate, shows that the flakes are placed
  // around the player and not around the map's origin.
  w.playerX = 40000;
  w.playerY = -3000;
  const auto* f = Step(1.0f / 60, floor);
  ASSERT_EQ(Flakes().size(), 3000u);
  float lowest = 1e9f, highest = -1e9f;
  for (const r6app::SnowFlake& k : Flakes()) {
    lowest = std::min(lowest, k.height);
    highest = std::max(highest, k.height);
    // The radius is 7000; the half unit allows for rounding in floats at coordinates this large.
    EXPECT_LT(std::hypot(k.x - w.playerX, k.y - w.playerY), 7000.5f);
    EXPECT_GE(k.fallSpeed, 50);
    EXPECT_LT(k.fallSpeed, 200);
    EXPECT_GE(k.size, 2);
    EXPECT_LT(k.size, 7);
    EXPECT_GE(k.swayPhase, -1.6f);
    EXPECT_LT(k.swayPhase, 1.6f);
  }
  // The column reaches from 500 below the floor to 2000 above it, here from -250 to 2250. The
  // checks near both ends show that the first fill uses its full height.
  EXPECT_GE(lowest, floor - 500);
  EXPECT_LT(lowest, floor - 400) << "spread over the whole column";
  EXPECT_LT(highest, floor + 2000);
  EXPECT_GT(highest, floor + 1900);
  // One draw for all flakes, six vertices each.
  const auto draws = f->drawsIn(0);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->numVertices, 18000u);
  EXPECT_EQ(draws[0]->program, particleProgram);
  EXPECT_EQ(draws[0]->state,
            r6gfx::kStateWriteRgb | r6gfx::kStateDepthTestLess | r6gfx::kStateBlendAlpha);
  ASSERT_NE(draws[0]->uniform("u_particle"), nullptr);
  const float* u = draws[0]->uniform("u_particle")->data;
  EXPECT_EQ(std::vector<float>(u, u + 4), (std::vector<float>{0, 0, 1, 0}));
  EXPECT_EQ(draws[0]->texture(0)->texture, w.snow.texture);

  // Later frames: the owed flakes enter 1500 to 2000 above the floor, at most
  // 60 a frame and 600 a second, never past 3000.
  struct Case {
    float dt;
    size_t kept, added;
  };
  // 600 a second makes 60 flakes for 0.1 s. The excess over the cap is dropped, or the second case
  // would add 40 and not 30. Fractions are kept: 0.001 s owes 0.6, which adds none, and the next
  // 0.6 makes 1.2, which adds one. In the last case 60 are owed, but only 10 fit below 3000.
  const Case cases[] = {{0.1f, 1000, 60},  // carry 10 + 60, capped at 60
                        {0.05f, 1000, 30}, {0.001f, 1000, 0}, {0.001f, 1000, 1},
                        {0.2f, 1000, 60},  {0.1f, 2990, 10}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << k.dt << " kept " << k.kept);
    // This must be a copy, since the vector it comes from is refilled two lines further on. New
    // flakes are appended, so those from index k.kept on are the ones that entered in this frame.
    r6app::SnowFlake kept = Flakes()[0];
    kept.height = floor + 1000;  // none falls out this frame
    Flakes().assign(k.kept, kept);
    Step(k.dt, floor);
    ASSERT_EQ(Flakes().size(), k.kept + k.added);
    for (size_t i = k.kept; i < Flakes().size(); ++i) {
      EXPECT_GE(Flakes()[i].height, floor + 1500);
      EXPECT_LT(Flakes()[i].height, floor + 2000);
    }
  }
}

TEST_F(Snow, ASlowFrameSwaysByTheTenthOfASecondButFallsByAllOfIt) {
  Announce(1);
  w.camera.effectCamera.right[0] = 0.6f;
  w.camera.effectCamera.right[2] = 0.8f;
  for (float step : {0.05f, 0.1f, 0.5f}) {
    SCOPED_TRACE(step);
    r6app::SnowFlake k;
    k.x = 100;
    k.y = 200;
    k.height = 1000;
    k.fallSpeed = 100;
    k.size = 5;
    k.swayFrequency = 2;
    k.swayPhase = 0.5f;
    Flakes() = {k};
    Step(step, 0);
    const r6app::SnowFlake& got = Flakes()[0];
    // The sway stops growing at 0.1 s: a step of 0.5 gives 0.1 x 60 x 5 x sin(0.5) / 10, about
    // 1.44, the same as a step of 0.1. The fall and the phase take the whole step, so the flake
    // drops 50 and its phase goes to 1.5. The camera's right x moves the flake's x, and its z
    // moves the flake's y.
    const float sway = std::min(step, 0.1f) * 60 * 5 * std::sin(0.5f) / 10;
    EXPECT_FLOAT_EQ(got.height, 1000 - 100 * step);
    EXPECT_FLOAT_EQ(got.x, 100 + 0.6f * sway);
    EXPECT_FLOAT_EQ(got.y, 200 + 0.8f * sway);
    EXPECT_FLOAT_EQ(got.swayPhase, 0.5f + 2 * step);
  }
}

TEST_F(Snow, FlakesAreQuadsFacingTheCameraAroundThePlayer) {
  Announce(1);
  // The two vectors are deliberately not perpendicular, so a quad built from anything but the
  // camera's own right and up would miss the expected corners.
  const float r[3] = {0.6f, 0, -0.8f}, v[3] = {0.1f, 0.9f, 0.2f};
  std::copy(r, r + 3, w.camera.effectCamera.right);
  std::copy(v, v + 3, w.camera.effectCamera.up);
  w.playerX = 500;
  w.playerY = 700;
  r6app::SnowFlake k;
  k.x = 530;
  k.y = 640;
  k.height = 100;
  k.size = 4;
  Flakes() = {k};
  w.snow.carry = -1000;  // nothing enters this frame
  const auto* f = Step(0, 0);
  const auto draws = f->drawsIn(0);
  ASSERT_EQ(draws.size(), 1u);
  ASSERT_EQ(draws[0]->numVertices, 6u);
  // The flake relative to the player in scene axes: 530 - 500 = 30, the height 100 as y, and 640 -
  // 700 = -60 as z.
  const float c[3] = {30, 100, -60};
  // Corner signs along r and v with their texture coordinates.
  const float corners[6][4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {1, 1, 1, 1},
                               {-1, -1, 0, 0}, {1, 1, 1, 1},  {-1, 1, 0, 1}};
  using A = r6gfx::Attrib;
  for (uint32_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    for (uint8_t a = 0; a < 3; ++a) {
      // The size is the distance from the centre along each vector, so a quad is twice as wide.
      // The first corner's x is 30 + (-0.6 - 0.1) x 4 = 27.2.
      const float want = c[a] + (corners[i][0] * r[a] + corners[i][1] * v[a]) * 4;
      EXPECT_NEAR(draws[0]->attribute(i, A::Position, a), want, 1e-4f);
    }
    EXPECT_EQ(draws[0]->attribute(i, A::TexCoord0, 0), corners[i][2]);
    EXPECT_EQ(draws[0]->attribute(i, A::TexCoord0, 1), corners[i][3]);
    for (uint8_t a = 0; a < 4; ++a) EXPECT_EQ(draws[0]->attribute(i, A::Color0, a), 1);
  }
}

TEST_F(Snow, AnotherCharacterEndsTheServersSnowOnlyAfterFiveSeconds) {
  struct Case {
    const char* what;
    double after;
    uint32_t vid;
    bool snowOption;
    bool snowing, ground;
    uint32_t remembered;
  };
  // A change within five seconds of the announcement is taken as the same player arriving, so the
  // new vid is adopted; a later one ends the snow. A vid of 0 counts as no character, and so
  // neither ends the snow nor replaces the remembered 5. The ground is white while either the
  // server's snow or the option asks for it.
  const Case cases[] = {
      {"3 s: the snow stays and takes the new vid", 3, 6, false, true, true, 6},
      {"10 s: the snow ends", 10, 6, false, false, false, 6},
      {"10 s with the snow option: the ground stays white", 10, 6, true, false, true, 6},
      {"the same character keeps it", 10, 5, false, true, true, 5},
      {"no own character yet", 10, 0, false, true, true, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    settings.options.snow = k.snowOption;
    snapshot.mainVid = 5;
    // Every case announces again at 100 for vid 5, which wipes out what the case before left
    // behind.
    now = 100;
    Announce(1);
    ASSERT_TRUE(w.terrain.snowWanted);
    snapshot.mainVid = k.vid;
    now = 100 + k.after;
    Step(1.0f / 60, 0);
    EXPECT_EQ(w.snow.serverSnow, k.snowing);
    EXPECT_EQ(w.terrain.snowWanted, k.ground);
    EXPECT_EQ(w.snow.serverSnowVid, k.remembered);
    // Ending the snow also empties the flakes at once; they do not fall out one by one.
    EXPECT_EQ(Flakes().empty(), !k.snowing);
  }
}

TEST_F(Snow, SomeMapsAndTheOptionTurnTheGroundWhiteWithoutFlakes) {
  struct Case {
    const char* what;
    const char* map;
    int server;
    bool option;
    bool flakes;
  };
  // Flakes need the server's snow and a map that allows them, while either the server or the
  // option is enough for white ground. The first case leaves flakes behind, so the second also
  // shows that they are removed on a map without them.
  const Case cases[] = {
      {"the server's snow", "m", 1, false, true},
      {"on a map without flakes", "sarnu2_map_n_flame_01", 1, false, false},
      {"on another", "sarnu2_map_deviltower1", 1, false, false},
      {"the option alone", "m", 0, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    w.terrain.mapName = k.map;
    settings.options.snow = k.option;
    Announce(k.server);
    // Checked before any frame is drawn: the announcement alone sets the ground.
    EXPECT_TRUE(w.terrain.snowWanted);
    const auto* f = Step(1.0f / 60, 0);
    EXPECT_EQ(!Flakes().empty(), k.flakes);
    EXPECT_EQ(f->drawsIn(0).size(), k.flakes ? 1u : 0u);
  }
  // No map loaded: no flakes either.
  w.terrain.Destroy();
  Announce(1);
  Step(1.0f / 60, 0);
  EXPECT_TRUE(Flakes().empty());
}

// Without its picture the snow draws nothing, and a failed load is not remembered. The picture is
// therefore used in the first frame after it appears.
TEST_F(Snow, AMissingPictureIsAskedForAgainEachFrame) {
  assets.platform.packed.erase("special/snow.png");
  Announce(1);
  for (int frame = 0; frame < 3; ++frame) {
    const auto* f = Step(1.0f / 60, 0);
    EXPECT_TRUE(f->drawsIn(0).empty());
  }
  EXPECT_EQ(Asked("special/snow.png"), 3);
  const r6test::Bytes png = r6test::SolidPng(4, 4);
  assets.platform.packed["special/snow.png"] = std::string(png.begin(), png.end());
  EXPECT_EQ(Step(1.0f / 60, 0)->drawsIn(0).size(), 1u);
}

}  // namespace
