/*
 * Checks the settings file: lines of a name, a blank and a value, read over the default settings
 * and written back by the save. A line that cannot be used leaves its option as it was, and most
 * tests rely on that by comparing with the defaults. Loading also reaches outside the settings
 * object, to the process-wide language and new-look switches, so tests that touch those put back
 * what later ones depend on. The rest covers round trips, the scale picked by the client, and
 * damaged files.
 */
#include "app/files/settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "app/files/asset_reader.h"
#include "tests/support/temp_dir.h"
#include "ui/kit/translation.h"

namespace {

using r6test::ReadWholeFile;
using r6test::TempDir;
using r6test::WriteWholeFile;

// Begins with default settings, so whatever the text does not set keeps its starting value. The
// write is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
r6app::Settings LoadText(const TempDir& dir, const std::string& text) {
  EXPECT_TRUE(WriteWholeFile(dir / "settings.txt", text));
  r6app::Settings settings;
  r6app::LoadSettings(dir / "settings.txt", settings);
  return settings;
}

// Every value compared, so a field that a load or save forgot shows up.
void ExpectSame(const r6app::Settings& a, const r6app::Settings& b) {
  // Compares the saved texts, not the fields: fractions count only to three decimals, and an
  // option the save leaves out is not compared.
  TempDir dir;
  ASSERT_TRUE(r6app::SaveSettings(dir / "a", a));
  ASSERT_TRUE(r6app::SaveSettings(dir / "b", b));
  EXPECT_EQ(ReadWholeFile(dir / "a"), ReadWholeFile(dir / "b"));
}

TEST(SettingsFile, DefaultsAreTheStartingValues) {
  r6app::Settings s;
  EXPECT_EQ(s.options.sound, 1.0f);
  EXPECT_EQ(s.options.fov, 2.0f / 7.0f);
  EXPECT_EQ(s.options.camera_angle, 17.0f / 30.0f);
  EXPECT_EQ(s.options.camera_sens, 3.0f / 11.0f);
  EXPECT_EQ(s.options.antialias, 2);
  EXPECT_EQ(s.options.resolution, 1);
  EXPECT_EQ(s.options.shadows, 3);
  EXPECT_TRUE(s.options.new_look);
  EXPECT_FALSE(s.options.night);
  EXPECT_FALSE(s.inventory_fold);
  EXPECT_EQ(s.mouse_left, 1);
  EXPECT_EQ(s.mouse_right, 2);
  EXPECT_EQ(s.field_music, "r6bg.mp3");
  EXPECT_EQ(r6app::OptionsView().window_x[4], -1.0f);
  EXPECT_EQ(r6app::OptionsView::kSceneScales[1], 0.65f);
}

// Fractions are held to 0 through 1, levels to their own range, and switches are on for any value
// other than 0. Whole numbers drop their decimals toward zero, so 3.9 gives 3 and -7.8 gives -7,
// and 1e30 stops at the largest int.
TEST(SettingsFile, EachLineIsReadByTheKindOfItsOption) {
  struct Case {
    const char* line;
    std::function<bool(const r6app::Settings&)> holds;
  };
  // Rows expecting a sound of 1.0 after a missing, non-numeric or nan value, or a wrongly
  // capitalised name, show the default surviving. A right button of 1 ends up as 2, and a music
  // name stops at its first blank.
  const Case cases[] = {
      {"sound 1.7", [](auto& s) { return s.options.sound == 1.0f; }},
      {"music -0.5", [](auto& s) { return s.options.music == 0.0f; }},
      {"fov 0.25xyz", [](auto& s) { return s.options.fov == 0.25f; }},
      {"effect_level -3", [](auto& s) { return s.options.effect_level == 0; }},
      {"effect_level 3.9", [](auto& s) { return s.options.effect_level == 3; }},
      {"country 300", [](auto& s) { return s.options.country == 255; }},
      {"camera -7.8", [](auto& s) { return s.options.camera == -7; }},  // not clamped
      {"fog 1e30", [](auto& s) { return s.options.fog == INT32_MAX; }},
      {"shadows 9", [](auto& s) { return s.options.shadows == 3; }},
      {"mouse_right 1", [](auto& s) { return s.mouse_right == 2; }},
      {"mouse_right 0", [](auto& s) { return s.mouse_right == 0; }},
      {"mouse_left 5", [](auto& s) { return s.mouse_left == 2; }},
      {"night 0.5", [](auto& s) { return s.options.night; }},
      {"trees 0", [](auto& s) { return !s.options.trees; }},
      {"field_music my song.mp3", [](auto& s) { return s.field_music == "my"; }},
      {"sound", [](auto& s) { return s.options.sound == 1.0f; }},
      {"sound loud", [](auto& s) { return s.options.sound == 1.0f; }},
      {"sound nan", [](auto& s) { return s.options.sound == 1.0f; }},
      {"Sound 0", [](auto& s) { return s.options.sound == 1.0f; }},
      {"\tmusic\t0.5\r", [](auto& s) { return s.options.music == 0.5f; }},
      {"music +0.5", [](auto& s) { return s.options.music == 0.5f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A folder of its own for each case, so no settings file is left over from the one before.
    TempDir dir;
    EXPECT_TRUE(c.holds(LoadText(dir, std::string(c.line) + "\n")));
  }
}

// The last line has no newline and still counts, so 0.3 replaces the earlier 0.2.
TEST(SettingsFile, ALaterLineWinsAndOtherLinesStillApply) {
  TempDir dir;
  r6app::Settings s = LoadText(dir, "sound 0.2\ngarbage line\nnight 1\nsound 0.3");
  EXPECT_EQ(s.options.sound, 0.3f);
  EXPECT_TRUE(s.options.night);
}

TEST(SettingsFile, LanguageSetsAssetAndInterfaceLanguage) {
  TempDir dir;
  r6app::Settings s = LoadText(dir, "language 1\n");
  EXPECT_EQ(s.language, 1);
  EXPECT_EQ(r6app::gAssetLanguage, "en");
  EXPECT_EQ(r6m::AppText(U"Cerrar"), U"Close");
  // 9 is past the last language and is clamped to 7, for which both the assets and the interface
  // turn Italian.
  s = LoadText(dir, "language 9\n");
  EXPECT_EQ(s.language, 7);
  EXPECT_EQ(r6app::gAssetLanguage, "it");
  EXPECT_EQ(r6m::AppText(U"Cerrar"), U"Chiudi");
  // The interface language outlives this test, so it is set back to Spanish, the language the
  // texts are looked up by.
  r6m::SetAppLanguage("es");
}

TEST(SettingsFile, NewLookOffReachesTheProcessWideSwitch) {
  TempDir dir;
  // Set on first, so that finding it off proves the load did it; set on again at the end because
  // the switch is shared by the whole process.
  r6m::gNewLook = true;
  r6app::Settings s = LoadText(dir, "new_look 0\n");
  EXPECT_FALSE(s.options.new_look);
  EXPECT_FALSE(r6m::gNewLook);
  r6m::gNewLook = true;
}

TEST(SettingsFile, SaveWritesEveryOptionAndLoadGivesItBack) {
  TempDir dir;
  r6app::Settings changed;
  // Has a fourth decimal on purpose: the file holds three, so 0.1234 comes back as 0.123.
  changed.options.sound = 0.1234f;
  changed.options.music = 0.5f;
  changed.options.camera = 1;
  changed.options.fog = 2;
  changed.options.night = true;
  changed.options.trees = false;
  changed.options.effect_level = 4;
  changed.options.country = 17;
  changed.options.camera_sens = 1.0f;
  changed.inventory_fold = true;
  changed.mouse_left = 0;
  changed.mouse_right = 0;
  changed.field_music = "bgm_2.mp3";
  changed.track_boss = true;
  changed.auto_translate = false;
  ASSERT_TRUE(r6app::SaveSettings(dir / "settings.txt", changed));

  std::string text = ReadWholeFile(dir / "settings.txt");
  // The 36 characters are three whole lines, 12 + 12 + 9 with their newlines, and the 3 of "fog".
  // This fixes both the order and the number format.
  EXPECT_EQ(text.substr(0, 36), "sound 0.123\nmusic 0.500\ncamera 1\nfog");
  EXPECT_NE(text.find("\nfield_music bgm_2.mp3\n"), std::string::npos);
  // One newline for each saved option; adding or removing an option means changing this count.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 51);

  r6app::Settings loaded;
  r6app::LoadSettings(dir / "settings.txt", loaded);
  EXPECT_EQ(loaded.options.sound, 0.123f);  // three decimals survive
  changed.options.sound = 0.123f;
  ExpectSame(loaded, changed);
}

// A scene scale the client picked for the machine is not saved as if the
// player had chosen it: the next run picks again. One the player set since
// is saved.
TEST(SettingsFile, APickedSceneScaleIsLeftOutOfTheFile) {
  struct Row {
    const char* what;
    int picked, resolution;
    bool written;
  };
  // The line is left out only while the scale in use equals the picked one. -1 stands for no pick,
  // and a pick of 0 with 2 in use means the player has changed it since.
  const Row rows[] = {
      {"nothing picked", -1, 2, true},
      {"the picked scale in use", 0, 0, false},
      {"the whole scale picked", 3, 3, false},
      {"the player's scale since", 0, 2, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TempDir dir;
    r6app::Settings s;
    s.pickedResolution = row.picked;
    s.options.resolution = row.resolution;
    ASSERT_TRUE(r6app::SaveSettings(dir / "settings.txt", s));
    r6app::Settings loaded;
    r6app::LoadSettings(dir / "settings.txt", loaded);
    // Looks at which names were read from the file, since the value alone could not tell a missing
    // line from one that holds the default.
    EXPECT_EQ(loaded.saved.count("resolution"), row.written ? 1u : 0u);
    if (row.written) {
      EXPECT_EQ(loaded.options.resolution, row.resolution);
    }
    // Every other option is written all the same.
    EXPECT_EQ(loaded.saved.count("antialias"), 1u);
  }
}

TEST(SettingsFile, ABadFileLeavesTheDefaultsAndALaterSaveIsGood) {
  const r6app::Settings defaults;
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
  };
  const Case cases[] = {
      {"missing", [](const std::string&) {}},
      {"empty", [](const std::string& p) { WriteWholeFile(p, ""); }},
      {"truncated", [](const std::string& p) { WriteWholeFile(p, "sound"); }},
      {"binary",
       [](const std::string& p) {
         std::string bytes;
         // The multiplier is odd, so each run of 256 steps goes through all byte values once, in
         // an order that is the same every time.
         for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 7919) & 0xff);
         WriteWholeFile(p, bytes);
       }},
      {"oversized",
       [](const std::string& p) {
         // 50 MB that begin like a good file; a sparse file keeps the test quick.
         WriteWholeFile(p, "sound 0.5\n");
         // Grows the file to 52,428,800 bytes without writing them; the added part reads as zeros.
         // Its valid first line must not be applied, or the sound would differ from the default.
         ASSERT_EQ(truncate(p.c_str(), 50 << 20), 0);
       }},
      {"folder", [](const std::string& p) { mkdir(p.c_str(), 0755); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir / "settings.txt";
    c.make(path);
    r6app::Settings s;
    r6app::LoadSettings(path, s);
    ExpectSame(s, defaults);
    // A folder stands where the file should go, so the save part is left out for this case.
    if (std::string(c.name) == "folder") continue;
    // The damaged file is still in place, so this save has to replace it with one that loads.
    s.options.music = 0.25f;
    ASSERT_TRUE(r6app::SaveSettings(path, s));
    r6app::Settings again;
    r6app::LoadSettings(path, again);
    EXPECT_EQ(again.options.music, 0.25f);
  }
}

}  // namespace
