// The map environment: its text read field by field in the C locale, the
// choice between the map's own file and the night environment, names from
// map data kept inside the data folders, and whether the map under the
// player may be loaded.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <locale>
#include <set>
#include <string>
#include <vector>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/environment_text.h"
#include "app/world/map_environment.h"
#include "app/world/world_frame.h"
#include "tests/support/app_platform.h"

namespace {

using r6app::MapEnvironment;

// Checks how environment text becomes a MapEnvironment, then how the text is chosen and when the
// map's data counts as present. Parse() starts from a fresh object, so a field that the text
// leaves alone shows its default. The loading tests run over a platform held in memory: `packed`
// supplies file contents and `asked` records the requested paths, which tells which file was
// chosen or that none was touched. The MapDownloaded tests reuse that fixture, adding an atlas
// that turns the player's place into a map folder and a callback in the patcher's role.
MapEnvironment Parse(const std::string& text) {
  MapEnvironment env;
  r6app::ParseEnvironment(text, env);
  return env;
}

// Reads three floats from `got`, so it serves directions as well as colours. A failure is reported
// at a line in here, which is why the callers that loop add a SCOPED_TRACE.
void ExpectColour(const float* got, float r, float g, float b) {
  EXPECT_FLOAT_EQ(got[0], r);
  EXPECT_FLOAT_EQ(got[1], g);
  EXPECT_FLOAT_EQ(got[2], b);
}

TEST(EnvironmentText, EveryKeyFillsItsField) {
  // The light and material colours are numbered in steps, 0.11 to 0.13, 0.21 to 0.23 and so on, so
  // two keys that write to each other's field cannot pass. Fog.Color and Background.Diffuse carry
  // a fourth number that has to be ignored.
  const MapEnvironment env = Parse(
      "Fog.Enable 1\n"
      "Fog.NearDistance 2500.5\n"
      "Fog.FarDistance 9000\n"
      "Fog.Color 0.1 0.2 0.3 0.9\n"
      "Gradient 1 2 3 4 5 6\n"
      "SkyBox.CloudScale 1000 2000\n"
      "SkyBox.CloudHeight 300\n"
      "SkyBox.CloudTextureScale 4 5\n"
      "SkyBox.CloudSpeed 0.25 -0.5\n"
      "SkyBox.CloudTexture sky/cloud.png\n"
      "SkyBox.GradientLevelUpper 3\n"
      "SkyBox.GradientLevelLower -2\n"
      "SkyBox.FrontFace f.png\nSkyBox.BackFace b.png\nSkyBox.LeftFace l.png\n"
      "SkyBox.RightFace r.png\nSkyBox.TopFace t.png\nSkyBox.BottomFace d.png\n"
      "DirectionalLight.Direction 0.5 -0.25 0.75\n"
      "DirectionalLight.Background.Diffuse 0.11 0.12 0.13 7\n"
      "DirectionalLight.Background.Ambient 0.21 0.22 0.23\n"
      "DirectionalLight.Character.Diffuse 0.31 0.32 0.33\n"
      "DirectionalLight.Character.Ambient 0.41 0.42 0.43\n"
      "Material.Diffuse 0.51 0.52 0.53\n"
      "Material.Ambient 0.61 0.62 0.63\n"
      "Material.Emissive 0.71 0.72 0.73\n");
  EXPECT_TRUE(env.fogEnabled);
  EXPECT_FLOAT_EQ(env.fogNear, 2500.5f);
  EXPECT_FLOAT_EQ(env.fogFar, 9000);
  ExpectColour(env.fogColor, 0.1f, 0.2f, 0.3f);
  // Stays at its default although the Fog.Color line ends in 0.9.
  EXPECT_FLOAT_EQ(env.fogFourth, 1.0f);  // no key sets it
  EXPECT_EQ(env.gradient, (std::vector<float>{1, 2, 3, 4, 5, 6}));
  EXPECT_FLOAT_EQ(env.cloudScale[0], 1000);
  EXPECT_FLOAT_EQ(env.cloudScale[1], 2000);
  EXPECT_FLOAT_EQ(env.cloudHeight, 300);
  EXPECT_FLOAT_EQ(env.cloudTextureScale[0], 4);
  EXPECT_FLOAT_EQ(env.cloudTextureScale[1], 5);
  EXPECT_FLOAT_EQ(env.cloudSpeed[0], 0.25f);
  EXPECT_FLOAT_EQ(env.cloudSpeed[1], -0.5f);
  EXPECT_EQ(env.cloudTexturePath, "sky/cloud.png");
  EXPECT_EQ(env.gradientLevelUpper, 3);
  EXPECT_EQ(env.gradientLevelLower, -2);
  // The order of facePaths is fixed: front, back, left, right, top, bottom. Index 2 is the left
  // face in the cases further down too.
  const char* faces[6] = {"f.png", "b.png", "l.png", "r.png", "t.png", "d.png"};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(env.facePaths[k], faces[k]) << k;
  EXPECT_TRUE(env.lightDirectionGiven);
  ExpectColour(env.lightDirection, 0.5f, -0.25f, 0.75f);
  ExpectColour(env.backgroundDiffuse, 0.11f, 0.12f, 0.13f);
  ExpectColour(env.backgroundAmbient, 0.21f, 0.22f, 0.23f);
  ExpectColour(env.characterDiffuse, 0.31f, 0.32f, 0.33f);
  ExpectColour(env.characterAmbient, 0.41f, 0.42f, 0.43f);
  ExpectColour(env.materialDiffuse, 0.51f, 0.52f, 0.53f);
  ExpectColour(env.materialAmbient, 0.61f, 0.62f, 0.63f);
  ExpectColour(env.materialEmissive, 0.71f, 0.72f, 0.73f);
}

TEST(EnvironmentText, EmptyTextKeepsTheDefaults) {
  const MapEnvironment env = Parse("");
  EXPECT_FALSE(env.fogEnabled);
  EXPECT_FLOAT_EQ(env.fogNear, 5000);
  EXPECT_FLOAT_EQ(env.fogFar, 20000);
  ExpectColour(env.fogColor, 0.165f, 0.184f, 0.227f);
  EXPECT_TRUE(env.gradient.empty());
  EXPECT_EQ(env.gradientLevelUpper, 4);
  EXPECT_EQ(env.gradientLevelLower, 1);
  // The direction below holds a usable default, so the flag, not the value, tells whether the text
  // gave one.
  EXPECT_FALSE(env.lightDirectionGiven);
  ExpectColour(env.lightDirection, 0, 0, -1);
  ExpectColour(env.materialAmbient, 1, 1, 1);
  // Parsing stores texture paths and creates no texture; the handles stay invalid.
  EXPECT_FALSE(r6gfx::isValid(env.cloudTexture));
  for (const auto& t : env.faceTextures) EXPECT_FALSE(r6gfx::isValid(t));
}

// Lines that are odd in one way each; `check` looks at what they left.
struct TextCase {
  const char* name;
  std::string text;
  // Gets the result of parsing `text` alone, since every case starts from a fresh environment.
  std::function<void(const MapEnvironment&)> check;
};

// Three outcomes recur in the table. A value missing at the end of its line leaves the field as it
// was, a value that cannot be read sets it to zero, and Fog.Enable differs by turning off in both
// situations, even after an earlier line turned it on.
TEST(EnvironmentText, EdgeCases) {
  const std::vector<TextCase> cases = {
      {"gradient on two lines is one list", "Gradient 1 2 3\nFog.Enable 1\nGradient 4 5\n",
       [](const MapEnvironment& e) {
         // Gradient lines add to the list, while a repeated key such as Fog.FarDistance
         // overwrites. A line with another key in between does not end the list.
         EXPECT_EQ(e.gradient, (std::vector<float>{1, 2, 3, 4, 5}));
       }},
      {"gradient stops at a value that is not a number", "Gradient 1 2 x 3\n",
       [](const MapEnvironment& e) { EXPECT_EQ(e.gradient, (std::vector<float>{1, 2})); }},
      {"direction with two numbers is not given", "DirectionalLight.Direction 0.5 0.25\n",
       [](const MapEnvironment& e) {
         // The two numbers are stored as they are read and the third keeps its default of -1, but
         // the flag needs all three.
         EXPECT_FALSE(e.lightDirectionGiven);
         ExpectColour(e.lightDirection, 0.5f, 0.25f, -1);
       }},
      {"the left face key", "SkyBox.LeftFace sky/left.png\nSkyBox.leftFace sky/lower.png\n",
       [](const MapEnvironment& e) {
         // The lower-case line comes second, so it would replace the path if keys were matched
         // without case.
         EXPECT_EQ(e.facePaths[2], "sky/left.png");
         for (int k : {0, 1, 3, 4, 5}) EXPECT_TRUE(e.facePaths[k].empty()) << k;
       }},
      {"a lower-case face key alone sets nothing", "SkyBox.leftFace sky/lower.png\n",
       [](const MapEnvironment& e) {
         for (const auto& p : e.facePaths) EXPECT_TRUE(p.empty());
       }},
      {"keys match with case", "fog.enable 1\nFOG.NEARDISTANCE 7\n",
       [](const MapEnvironment& e) {
         EXPECT_FALSE(e.fogEnabled);
         EXPECT_FLOAT_EQ(e.fogNear, 5000);
       }},
      {"a bad number zeroes only its field",
       "Fog.Color 0.5 x 0.7\nFog.NearDistance abc\nFog.FarDistance 1234\n",
       [](const MapEnvironment& e) {
         // The value after the bad one keeps its old value, as a stream leaves it.
         ExpectColour(e.fogColor, 0.5f, 0, 0.227f);
         // Unreadable text gives 0, not the default of 5000, and the failure ends with its line:
         // the distance after it is read as usual.
         EXPECT_FLOAT_EQ(e.fogNear, 0);
         EXPECT_FLOAT_EQ(e.fogFar, 1234);
       }},
      {"a number cut short", "Fog.NearDistance 1e\nFog.FarDistance -\nSkyBox.CloudHeight .\n",
       [](const MapEnvironment& e) {
         // These begin like numbers but are incomplete. "1e" gives 0, not the 1 in front of the
         // exponent.
         EXPECT_FLOAT_EQ(e.fogNear, 0);
         EXPECT_FLOAT_EQ(e.fogFar, 0);
         EXPECT_FLOAT_EQ(e.cloudHeight, 0);
       }},
      {"a number running into letters", "SkyBox.CloudScale 12abc 34\n",
       [](const MapEnvironment& e) {
         // Reading stops at the first letter, so 12 is kept. The second read then meets "abc" and
         // gives 0; the 34 behind it is not reached.
         EXPECT_FLOAT_EQ(e.cloudScale[0], 12);
         EXPECT_FLOAT_EQ(e.cloudScale[1], 0);
       }},
      {"nan and inf are not numbers",
       "Fog.NearDistance nan\nFog.FarDistance inf\nFog.Color -inf NAN Infinity\n"
       "SkyBox.CloudHeight 1e999\nGradient 1 nan 2\nDirectionalLight.Direction 1 2 inf\n",
       [](const MapEnvironment& e) {
         EXPECT_FLOAT_EQ(e.fogNear, 0);
         EXPECT_FLOAT_EQ(e.fogFar, 0);
         // The first component fails and becomes 0. The other two are no longer read and keep
         // their defaults, 0.184 and 0.227.
         ExpectColour(e.fogColor, 0, 0.184f, 0.227f);
         // 1e999 is too large for a float and counts as unreadable, so no infinity gets into the
         // height.
         EXPECT_FLOAT_EQ(e.cloudHeight, 0);
         EXPECT_EQ(e.gradient, (std::vector<float>{1}));
         EXPECT_FALSE(e.lightDirectionGiven);
         // The third value was there but unreadable, so it is 0; in the case with two numbers the
         // line simply ended and -1 stayed.
         ExpectColour(e.lightDirection, 1, 2, 0);
       }},
      {"hexadecimal is not read as a number", "Fog.NearDistance 0x10\n",
       [](const MapEnvironment& e) { EXPECT_FLOAT_EQ(e.fogNear, 0); }},
      {"line ends before the number", "Fog.NearDistance\nSkyBox.CloudSpeed 0.5\n",
       [](const MapEnvironment& e) {
         // No value at all keeps the default of 5000, unlike the unreadable ones above, which give
         // 0.
         EXPECT_FLOAT_EQ(e.fogNear, 5000);
         EXPECT_FLOAT_EQ(e.cloudSpeed[0], 0.5f);
         EXPECT_FLOAT_EQ(e.cloudSpeed[1], 0);
       }},
      {"fog flag forms", "Fog.Enable 2\n",
       [](const MapEnvironment& e) { EXPECT_TRUE(e.fogEnabled); }},
      {"fog flag without a number is off", "Fog.Enable 1\nFog.Enable\n",
       [](const MapEnvironment& e) { EXPECT_FALSE(e.fogEnabled); }},
      {"fog flag that is not a number is off", "Fog.Enable 1\nFog.Enable yes\n",
       [](const MapEnvironment& e) { EXPECT_FALSE(e.fogEnabled); }},
      {"integer levels", "SkyBox.GradientLevelUpper 2.9\nSkyBox.GradientLevelLower 99999999999\n",
       [](const MapEnvironment& e) {
         // The integer read takes the 2 and stops at the point, without rounding. 99999999999 does
         // not fit a 32-bit int and becomes 0 instead of the largest int.
         EXPECT_EQ(e.gradientLevelUpper, 2);
         EXPECT_EQ(e.gradientLevelLower, 0);
       }},
      {"CRLF line ends",
       "Fog.Enable 1\r\nFog.FarDistance 8000\r\nSkyBox.CloudTexture sky/c.png\r\n"
       "SkyBox.FrontFace sky/f.png\r\nGradient 1 2\r\nGradient 3\r\nMaterial.Emissive\r\n",
       [](const MapEnvironment& e) {
         EXPECT_TRUE(e.fogEnabled);
         EXPECT_FLOAT_EQ(e.fogFar, 8000);
         // A carriage return left on the end would make a path that names no file.
         EXPECT_EQ(e.cloudTexturePath, "sky/c.png");
         EXPECT_EQ(e.facePaths[0], "sky/f.png");
         // The carriage return after the 2 must not count as a bad value, or the list would be cut
         // or the next line refused.
         EXPECT_EQ(e.gradient, (std::vector<float>{1, 2, 3}));
         ExpectColour(e.materialEmissive, 0, 0, 0);
       }},
      {"blanks and tabs around values, no final line feed",
       "  \tFog.NearDistance \t 42 \nFog.FarDistance 43",
       [](const MapEnvironment& e) {
         EXPECT_FLOAT_EQ(e.fogNear, 42);
         EXPECT_FLOAT_EQ(e.fogFar, 43);
       }},
      {"a later line overwrites", "Fog.FarDistance 1\nFog.FarDistance 2\n",
       [](const MapEnvironment& e) { EXPECT_FLOAT_EQ(e.fogFar, 2); }},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(Parse(c.text));
  }
}

// A C++ locale whose decimal point is a comma.
struct CommaPoint : std::numpunct<char> {
  // Affects numbers read through C++ streams that use the global locale; the C library's functions
  // follow setlocale instead, so the test below changes both.
  char do_decimal_point() const override { return ','; }
};

TEST(EnvironmentText, DecimalPointWhateverTheLocale) {
  // Both the C library's locale (when one with a comma is installed) and the
  // C++ global one; neither may change how the numbers read.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string that the pointer refers to.
  const std::string saved = old ? old : "C";
  // Locale names differ between systems, so the first one installed is taken. With none of them
  // the C locale stays as it was, and the C++ half of the test still counts.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name)) break;
  }
  // The locale takes ownership of the facet, so there is no delete for it.
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  const MapEnvironment env = Parse("Fog.NearDistance 2.5\nFog.FarDistance 3,5\n");
  // Both locales go back before the first expectation, so the rest of the process does not run
  // with a decimal comma.
  std::locale::global(previous);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_FLOAT_EQ(env.fogNear, 2.5f);
  // The comma ends the number, so "3,5" reads as 3 and not as 3.5.
  EXPECT_FLOAT_EQ(env.fogFar, 3);
}

// LoadEnvironment over a platform whose packaged data is a map in memory.
class LoadEnvironmentTest : public testing::Test {
 protected:
  r6m::WindowContext Context() {
    r6m::WindowContext c;
    c.platform = &platform;
    c.settings = &settings;
    return c;
  }
  void Load(const std::string& map) {
    // Leaves only the paths of this load to look at. `world` is deliberately not reset, which lets
    // a test see what an earlier load left in it.
    platform.asked.clear();
    r6app::LoadEnvironment(world, services, Context(), map);
  }
  bool Asked(const std::string& path) const {
    for (const auto& p : platform.asked) {
      if (p == path) return true;
    }
    return false;
  }

  r6test::AppPlatform platform;
  r6app::Settings settings;
  r6app::WorldFrame world;
  r6app::WorldServices services;
};

TEST_F(LoadEnvironmentTest, NightChoosesTheNightFileUnlessTheMapKeepsItsLight) {
  // The fog distance works as a mark for the file that was read: 1111 for a map's own, 2222 for
  // the night file.
  const std::string own = "Fog.Enable 1\nFog.FarDistance 1111\n";
  for (const char* map : {"field", "sarnu2_map_n_flame_01", "sarnu2_map_n_desert_01",
                          "sarnu2_map_spiderdungeon", "sarnu2_map_deviltower1"}) {
    platform.packed[std::string("maps/") + map + "/environment.txt"] = own;
  }
  platform.packed["environment/night.txt"] = "Fog.Enable 1\nFog.FarDistance 2222\n";
  struct Case {
    bool night;
    const char* map;
    float far;
  };
  // Four names keep their own light at night, while "field" gives way to the night file. The
  // upper-case name has no file of its own here, so treating it as one of the four would give
  // neither 1111 nor 2222 but the default of 20000.
  const Case cases[] = {
      {false, "field", 1111},
      {true, "field", 2222},
      {true, "sarnu2_map_n_flame_01", 1111},
      {true, "sarnu2_map_n_desert_01", 1111},
      {true, "sarnu2_map_spiderdungeon", 1111},
      {true, "sarnu2_map_deviltower1", 1111},
      {true, "SARNU2_MAP_N_FLAME_01", 2222},  // the list matches with case
      {false, "field", 1111},                 // switching back reloads the map's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.map) + (c.night ? " at night" : " by day"));
    settings.options.night = c.night;
    Load(c.map);
    EXPECT_FLOAT_EQ(world.mapEnvironment.fogFar, c.far);
    // Exactly one of the two files may be requested; reading both and dropping one would give the
    // right distance and still fail here.
    const bool nightFile = c.far == 2222;
    EXPECT_EQ(Asked("environment/night.txt"), nightFile);
    EXPECT_EQ(Asked(std::string("maps/") + c.map + "/environment.txt"), !nightFile);
  }
}

TEST_F(LoadEnvironmentTest, MissingOrEmptyNightFileGivesMoonlight) {
  // The map has its own file with 1111, so the 20000 expected below shows that a night without a
  // usable file does not fall back to the day's light.
  platform.packed["maps/field/environment.txt"] = "Fog.FarDistance 1111\n";
  settings.options.night = true;
  // The missing file has to come first, because the second round adds the empty one to the same
  // platform.
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty night file" : "no night file");
    if (empty) platform.packed["environment/night.txt"] = "";
    Load("field");
    const MapEnvironment& e = world.mapEnvironment;
    // Fog is off by default, so this tells the built-in moonlight apart from a plain reset, which
    // would have the same far distance of 20000.
    EXPECT_TRUE(e.fogEnabled);
    EXPECT_FLOAT_EQ(e.fogFar, 20000);
    ExpectColour(e.fogColor, 0.121569f, 0.121569f, 0.156863f);
    EXPECT_TRUE(e.lightDirectionGiven);
    ExpectColour(e.lightDirection, 0.350156f, 0.562609f, -0.748907f);
    // Asserted, not just expected, because index 29 is read below.
    ASSERT_EQ(e.gradient.size(), 30u);
    EXPECT_FLOAT_EQ(e.gradient[0], 0.101961f);
    EXPECT_FLOAT_EQ(e.gradient[29], 0.019608f);
    ExpectColour(e.materialEmissive, 0.207843f, 0.223529f, 0.270588f);
    EXPECT_FLOAT_EQ(e.cloudScale[0], 200000);
    EXPECT_FLOAT_EQ(e.cloudHeight, 30000);
    EXPECT_FLOAT_EQ(e.cloudSpeed[1], 0.003f);
    EXPECT_EQ(e.cloudTexturePath, "environment/clouds_zone02.png");
    EXPECT_TRUE(e.facePaths[0].empty());
  }
}

TEST_F(LoadEnvironmentTest, ALoadStartsFromTheDefaults) {
  platform.packed["maps/foggy/environment.txt"] =
      "Fog.Enable 1\nGradient 1 2 3\nSkyBox.FrontFace f.png\nDirectionalLight.Direction 1 2 3\n";
  Load("foggy");
  // These two change after a load and do not come from the text, so they are set by hand. A load
  // has to put them back along with the parsed fields.
  world.mapEnvironment.texturesRequested = true;
  world.mapEnvironment.cloudOffset[0] = 0.5f;
  // If the first load had read nothing, the checks after the second one would pass without proving
  // anything.
  ASSERT_TRUE(world.mapEnvironment.fogEnabled);
  Load("bare");  // no file at all
  const MapEnvironment& e = world.mapEnvironment;
  EXPECT_FALSE(e.fogEnabled);
  EXPECT_TRUE(e.gradient.empty());
  EXPECT_TRUE(e.facePaths[0].empty());
  EXPECT_FALSE(e.lightDirectionGiven);
  EXPECT_FALSE(e.texturesRequested);
  EXPECT_FLOAT_EQ(e.cloudOffset[0], 0);
  // The file was looked for and not found, so the defaults come from a failed read and not from a
  // load that was skipped.
  EXPECT_TRUE(Asked("maps/bare/environment.txt"));
}

TEST_F(LoadEnvironmentTest, HostileMapNamesReadNothing) {
  // Parent folders alone, in front and in the middle, one with a backslash, and a name with a zero
  // byte inside. That last one needs its length, 3, since a plain literal would end after the x.
  const std::vector<std::string> names = {"..", "../secret", "a/../../b", "..\\up",
                                          std::string("x\0y", 3)};
  for (const std::string& name : names) {
    // Puts a file at the very path each name would lead to, so a name that got through would
    // switch the fog on.
    platform.packed["maps/" + name + "/environment.txt"] = "Fog.Enable 1\n";
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Load(name);
    EXPECT_FALSE(world.mapEnvironment.fogEnabled);
    EXPECT_TRUE(platform.asked.empty());  // never handed to the platform
  }
}

class MapDownloadedTest : public LoadEnvironmentTest {
 protected:
  void SetUp() override {
    // Two maps side by side, one sector each (25600 units).
    platform.packed["maps/atlas.txt"] = "west 0 0 1 1\neast 25600 0 1 1\n";
    // Stands in for the patcher: notes every folder it is asked for and answers whether the test
    // has put that folder in `have`.
    services.want = [this](const std::string& folder) {
      wanted.push_back(folder);
      return have.count(folder) != 0;
    };
  }
  // Moves the player and asks again. The place is matched against the atlas, where west covers x
  // from 0 to 25600 and east the next 25600.
  bool Downloaded(float x, float y) {
    world.playerX = x;
    world.playerY = y;
    return r6app::MapDownloaded(world, services, Context());
  }

  std::vector<std::string> wanted;
  std::set<std::string> have;
};

TEST_F(MapDownloadedTest, AsksThePatcherForTheMapUnderThePlayer) {
  EXPECT_FALSE(Downloaded(100, 100));
  // Even a refusal has passed the request on, once, with the folder's closing slash.
  EXPECT_EQ(wanted, (std::vector<std::string>{"maps/west/"}));
  have.insert("maps/west/");
  EXPECT_TRUE(Downloaded(100, 100));
  // 30000 lies past 25600 and so in the east map, which is still missing although west has
  // arrived.
  EXPECT_FALSE(Downloaded(30000, 100));
  EXPECT_EQ(wanted.back(), "maps/east/");
  wanted.clear();
  EXPECT_TRUE(Downloaded(-5, 100));  // no map there: nothing to wait for
  // Both maps are one sector high, so 26000 is beyond them in y, just as -5 is in x. Neither call
  // may request a folder.
  EXPECT_TRUE(Downloaded(100, 26000));
  EXPECT_TRUE(wanted.empty());
}

TEST_F(MapDownloadedTest, WithoutAPatchServerAlwaysTrue) {
  // An empty callback means that there is nobody to ask, and the answer is true at once. The atlas
  // is removed as well, so the result cannot depend on it.
  services.want = nullptr;
  platform.packed.erase("maps/atlas.txt");
  EXPECT_TRUE(Downloaded(100, 100));
  EXPECT_TRUE(platform.asked.empty());  // not even the atlas is read
}

}  // namespace
