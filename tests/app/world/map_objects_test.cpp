// Map objects on the recording renderer with a counting asset reader:
// which objects are looked up and which drawn, by distance, fog, size and
// frustum; the model cache with its failures; where names may lead; and the
// placement rotation against GLM.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/glm.h"
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/world/map_objects.h"
#include "app/world/placement.h"
#include "tests/app/world/world_rig.h"
#include "tests/support/png_bytes.h"
#include "world/model.h"

namespace {

// The static counter gives every call its own .glb path, so models made in one test do not
// overwrite each other. The script writes the file, and its bytes come back as a string, ready to
// be stored under a packed name.
std::string ObjectFile(const r6test::TempDir& dir, float size, const std::string& image = {}) {
  static int n = 0;
  const std::string file = dir / ("object" + std::to_string(++n) + ".glb");
  std::vector<std::string> args = {file, std::to_string(size)};
  if (!image.empty()) args.push_back("image=" + image);
  // EXPECT, since ASSERT cannot be used in a function that returns a value: a failed script marks
  // the test as failed and the read below still runs.
  EXPECT_EQ(r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/object_model.py", args).exitCode,
            0);
  return r6test::ReadWholeFile(file);
}

// Tests put models into assets.platform.packed and objects into w.terrain.objects, then draw a
// frame. Asked counts the reads of a path, w.objects.drawn the objects that passed.
class MapObjectsTest : public r6test::WorldRig {
 protected:
  // Objects drawn on the scene view this frame.
  int DrawnOnScene(const r6gfx::rec::Frame* f) { return int(f->drawsIn(0).size()); }
  r6m::MapObject Object(const std::string& name, float x, float y, float z = 0) {
    r6m::MapObject o;
    o.name = name;
    o.x = x;
    o.y = y;
    o.z = z;
    return o;
  }
};

TEST_F(MapObjectsTest, DistanceFogAndSizeDecideWhatIsLookedUpAndDrawn) {
  assets.platform.packed["objects/small.glb"] = ObjectFile(assets.dir, 2);
  assets.platform.packed["objects/big.glb"] = ObjectFile(assets.dir, 5000);
  struct Case {
    const char* what;
    bool fog;
    float fogFar, objectDistance;
    const char* name;
    float distance;
    bool lookedUp, drawn;
  };
  // An object is drawn when its distance less half its size is within the limit: 6002 - 1 = 6001
  // is past 6000, while 8000 - 2500 = 5500 is not. With fog the limit is fogFar held between 6000
  // and 20000, then cut to 25600 times object_distance, so 0.1 gives 2560: 2555 is drawn and 2570
  // is not. The model is looked up as far as 10000 beyond the limit, because its size is known
  // only once it is read.
  const Case cases[] = {
      {"without fog the limit is 6000", false, 30000, 1, "small", 5990, true, true},
      {"just past 6000 plus half the size", false, 30000, 1, "small", 6002, true, false},
      {"past the limit plus 10000 never looked up", false, 30000, 1, "small", 16001, false, false},
      {"fog far 30000 clamps to 20000", true, 30000, 1, "small", 19990, true, true},
      {"and not beyond it", true, 30000, 1, "small", 20002, true, false},
      {"near fog clamps up to 6000", true, 1000, 1, "small", 5990, true, true},
      {"object_distance scales 25600", true, 30000, 0.1f, "small", 2555, true, true},
      {"object_distance 0.1 stops at 2560", true, 30000, 0.1f, "small", 2570, true, false},
      {"object_distance above 1 counts as 1", true, 30000, 3, "small", 20002, true, false},
      {"12000 away, 5000 large: looked up, not drawn", false, 0, 1, "big", 12000, true, false},
      {"8000 away, 5000 large: drawn (8000 - 2500 < 6000)", false, 0, 1, "big", 8000, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ReleaseWorld();  // an empty cache: every case reads afresh
    // Asked counts over this list, so without the clear a read from an earlier case would count in
    // this one.
    assets.platform.asked.clear();
    w.mapEnvironment.fogEnabled = k.fog;
    w.mapEnvironment.fogFar = k.fogFar;
    settings.options.object_distance = k.objectDistance;
    w.playerX = 1000;
    w.playerY = -500;
    // Along a diagonal, so both axes count in the distance.
    const float a = k.distance / std::sqrt(2.0f);
    // For 5990 the offset is about 4235.6 on each axis, which puts the object near (5235.6,
    // -4735.6). The player stands away from the origin, so a distance measured from the map's
    // origin would give other results.
    w.terrain.objects = {Object(k.name, w.playerX + a, w.playerY - a)};
    const r6m::WindowContext c = Context();
    const auto* f = Frame([&] { r6app::DrawMapObjects(w, g, c); });
    EXPECT_EQ(Asked(std::string("objects/") + k.name + ".glb"), k.lookedUp ? 1 : 0);
    EXPECT_EQ(w.objects.drawn, k.drawn ? 1 : 0);
    EXPECT_EQ(DrawnOnScene(f), k.drawn ? 1 : 0);
  }
}

TEST_F(MapObjectsTest, AnObjectBehindTheCameraIsCulledByTheFrustum) {
  assets.platform.packed["objects/small.glb"] = ObjectFile(assets.dir, 2);
  // The frame's camera: 1500 behind the player (+z), looking towards -z.
  const glm::mat4 view = glm::lookAtRH(glm::vec3(0, 120, 1500), glm::vec3(0, 120, 0),
                                       glm::vec3(0, 1, 0));
  const glm::mat4 proj = glm::perspectiveRH_NO(glm::radians(50.0f), 1280.0f / 720, 50.0f, 40000.0f);
  const glm::mat4 m = proj * view;
  // Left, right, bottom, top from the rows of P x V (column vectors).
  const glm::vec4 r[4] = {glm::row(m, 0), glm::row(m, 1), glm::row(m, 2), glm::row(m, 3)};
  // A point is inside when -w <= x <= w and -w <= y <= w in clip space, hence row 3 plus or minus
  // rows 0 and 1, with normals pointing inwards. No near plane is needed to reject what is behind:
  // there w is negative, and left and right add up to 2w, so at least one of them is negative.
  const glm::vec4 planes[4] = {r[3] + r[0], r[3] - r[0], r[3] + r[1], r[3] - r[1]};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) w.camera.frustumPlanes[i][j] = planes[i][j];
  }
  struct Case {
    const char* what;
    float y;  // world y; the scene's z
    bool drawn;
  };
  // The camera stands at z = 1500, so 3000 is behind it and -2000 and 0 are ahead. All three lie
  // within 6000 of the player, which leaves the frustum alone to decide.
  const Case cases[] = {{"in front of the camera", -2000, true},
                        {"behind the camera", 3000, false},
                        {"beside the player", 0, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    w.terrain.objects = {Object("small", 0, k.y)};
    const r6m::WindowContext c = Context();
    Frame([&] { r6app::DrawMapObjects(w, g, c); });
    EXPECT_EQ(w.objects.drawn, k.drawn ? 1 : 0);
  }
  // Three frames share one read, the frame that culls the object included.
  EXPECT_EQ(Asked("objects/small.glb"), 1) << "the model is cached";
}

TEST_F(MapObjectsTest, ADrawnObjectIsTurnedAndPlacedRelativeToThePlayer) {
  assets.platform.packed["objects/small.glb"] = ObjectFile(assets.dir, 2);
  w.playerX = 100;
  w.playerY = 200;
  r6m::MapObject o = Object("small", 400, 1200, 55);
  o.angles[0] = 30;
  o.angles[1] = -20;
  o.angles[2] = 75;
  w.terrain.objects = {o};
  const r6m::WindowContext c = Context();
  const auto* f = Frame([&] { r6app::DrawMapObjects(w, g, c); });
  const auto draws = f->drawsIn(0);
  // The draw is indexed below, so the test must stop here if there is none.
  ASSERT_EQ(draws.size(), 1u);
  float expected[16];
  // World x and y become the first and third scene coordinates, relative to the player: 400 - 100
  // = 300 and 1200 - 200 = 1000. The height of 55 goes in as it is, between them.
  r6app::PlacementMatrix(expected, o.angles, 300, 55, 1000);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(draws[0]->model[i], expected[i], 1e-4f) << i;
  // Rest pose, one-sided primitives culled.
  EXPECT_NE(draws[0]->state & r6gfx::kStateCullMask, 0u);
  // Objects cast no character shadow.
  EXPECT_TRUE(f->drawsIn(8).empty());
}

TEST(Placement, RzRxRyOnColumnVectorsAsGlm) {
  const float angles[][3] = {{0, 0, 0}, {90, 0, 0}, {0, 90, 0}, {0, 0, 90}, {30, -20, 75},
                             {-170, 45, 300}};
  for (const auto& a : angles) {
    SCOPED_TRACE(testing::Message() << a[0] << " " << a[1] << " " << a[2]);
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(7, -8, 9));
    // glm::rotate multiplies on the right, so the call made last acts first on a vertex: Ry, then
    // Rx, then Rz, then the translation. The first angle is negated and the other two are not.
    m = glm::rotate(m, glm::radians(-a[0]), glm::vec3(0, 0, 1));
    m = glm::rotate(m, glm::radians(a[1]), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(a[2]), glm::vec3(0, 1, 0));
    float got[16];
    r6app::PlacementMatrix(got, a, 7, -8, 9);
    // GLM stores columns one after another, so equal indices also prove that PlacementMatrix is
    // column-major, with the translation in elements 12 to 14.
    const float* want = glm::value_ptr(m);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << i;
  }
  // r3 first about up: with r1 = 90 and r3 = 90, +x goes to -z, then Rz(-90)
  // leaves it at -z.
  const float turn[3] = {90, 0, 90};
  float m[16];
  r6app::PlacementMatrix(m, turn, 0, 0, 0);
  // Elements 0 to 2 are the first column, the place where +x ends up. In the reverse order Rz(-90)
  // would take +x to -y and Ry would leave it there, giving -1 in m[1] instead of m[2].
  EXPECT_NEAR(m[0], 0, 1e-6f);
  EXPECT_NEAR(m[1], 0, 1e-6f);
  EXPECT_NEAR(m[2], -1, 1e-6f);
}

TEST_F(MapObjectsTest, AFailedObjectIsReadOnceAndLoggedOnce) {
  assets.platform.packed["objects/broken.glb"] = "not a model at all";
  // Two objects share the broken name, so three frames make nine visits but may cause only one
  // read for each of the two names.
  w.terrain.objects = {Object("broken", 10, 10), Object("gone", 20, 20), Object("broken", 30, 30)};
  const r6m::WindowContext c = Context();
  for (int frame = 0; frame < 3; ++frame) {
    Frame([&] { r6app::DrawMapObjects(w, g, c); });
    EXPECT_EQ(w.objects.drawn, 0);
  }
  EXPECT_EQ(Asked("objects/broken.glb"), 1);
  EXPECT_EQ(Asked("objects/gone.glb"), 1);
  EXPECT_TRUE(r6test::WorldLogged("object broken: not a valid glTF file"));
  EXPECT_TRUE(r6test::WorldLogged("object gone: missing"));
  // A failure is kept as a null entry, which is what stops the next read. The size is checked
  // first because operator[] below would itself insert a null for a name that is not there.
  ASSERT_EQ(w.objects.cache.size(), 2u);
  EXPECT_EQ(w.objects.cache["broken"], nullptr);
}

TEST_F(MapObjectsTest, TexturesResolveUnderTheNamesFolder) {
  auto& p = assets.platform.packed;
  p["objects/house/a1.glb"] = ObjectFile(assets.dir, 2, "wall.png");
  p["objects/b2.glb"] = ObjectFile(assets.dir, 2, "roof.png");
  const r6test::Bytes png = r6test::SolidPng(2, 2);
  // Only the picture of the first model exists. The second model's roof.png is missing, and that
  // model must still load.
  p["objects/house/wall.png"] = std::string(png.begin(), png.end());
  const r6m::WindowContext c = Context();
  const r6m::Model* a1 = r6app::MapObjectModel(w, g, c, "house/a1");
  ASSERT_NE(a1, nullptr);
  EXPECT_GE(Asked("objects/house/wall.png"), 1);
  ASSERT_NE(r6app::MapObjectModel(w, g, c, "b2"), nullptr);
  EXPECT_GE(Asked("objects/roof.png"), 1);
  // The folder comes from the model's own name, so one loaded from house/ before must not
  // influence where b2 looks.
  EXPECT_EQ(Asked("objects/house/roof.png"), 0);
}

TEST_F(MapObjectsTest, HostileNamesNeverLeaveTheDataFolders) {
  auto& p = assets.platform.packed;
  // A valid model waits where the climbing names would lead, so a null result means that the name
  // was refused and not that the file was missing.
  p["secret.glb"] = ObjectFile(assets.dir, 2);
  p["objects/lure.glb"] = ObjectFile(assets.dir, 2, "../../secret.png");
  p["secret.png"] = "x";
  const r6m::WindowContext c = Context();
  // The explicit length of 6 keeps the zero byte and the x after it. Without it the string would
  // end at "lure", which names a model that does load.
  const std::vector<std::string> names = {"../secret", "/secret", "house/../../secret",
                                          std::string("lure\0x", 6)};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(r6app::MapObjectModel(w, g, c, name), nullptr);
  }
  // A model naming a picture outside the folders loads without it.
  EXPECT_NE(r6app::MapObjectModel(w, g, c, "lure"), nullptr);
  // The list holds every path asked for in this test, those of textures named inside a model too,
  // so it covers names that never show in a return value.
  for (const std::string& asked : assets.platform.asked) {
    EXPECT_EQ(asked.find(".."), std::string::npos) << asked;
    EXPECT_NE(asked.front(), '/') << asked;
    EXPECT_EQ(asked.find('\0'), std::string::npos) << asked;
  }
  EXPECT_EQ(Asked("secret.glb"), 0);
  EXPECT_EQ(Asked("secret.png"), 0);
}

}  // namespace
