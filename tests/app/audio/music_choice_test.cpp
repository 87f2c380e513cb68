// The choice of background music over a platform whose packaged data is a
// map, with the music player on a fake output.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/audio/music_choice.h"
#include "app/audio/music_player.h"
#include "tests/app/audio/fake_audio_output.h"
#include "tests/app/audio/mp3_fixtures.h"
#include "tests/support/fake_platform.h"
#include "tests/base/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::FakeAudio;

// The world as the frame sees it; turned into the choice's view on each call.
struct World {
  std::string fieldMusic = "r6bg.mp3";
  std::string serverTrack;
  float serverVolume = 1.0f;
  std::string orderedTrack;
  uint8_t snowEvent = 0;
  std::string mapName = "sarnu2_map_a3";
  // Only half of this reaches the player: at a server factor of 1 the volume is 0.8 * 0.5 = 0.4.
  float musicOption = 0.8f;
};

// Each test edits world_ and calls Update as a frame would, then looks at the player, the memory
// and the paths the platform was asked for. memory_ and player_ last through the whole test, so
// later calls see what earlier ones left.
class MusicChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r6test::LogInto(logs_.path());
    // The fake's record is shared by the whole process, so counts from an earlier test have to go
    // first.
    FakeAudio::Get().Clear();
    if (r6test::ToolPath("lame").empty()) {
      GTEST_SKIP() << "needs the lame program (Debian package lame)";
    }
    track_ = r6test::EncodeTone(dir_, "tone.mp3", {22050, 1, 0.2, {}});
    ASSERT_FALSE(track_.empty());
    for (const char* name : {"r6bg.mp3", "xmas.mp3", "town.mp3", "field.mp3", "pick.mp3",
                             "ordered.mp3", "secret.mp3"}) {
      // Every name holds the same sound, so the tests tell tracks apart by player_.name and not by
      // samples.
      platform_.packed[std::string("bgm/") + name] = std::string(track_.begin(), track_.end());
    }
    // A playable copy outside bgm/: a name that got out of the folder would find a real track
    // here.
    platform_.packed["secret.mp3"] = platform_.packed["bgm/r6bg.mp3"];
  }

  void Update() {
    // The scene is filled by position, so the values must keep the order of MusicScene's fields.
    r6m::MusicScene scene{world_.fieldMusic, world_.serverTrack, world_.serverVolume,
                            world_.orderedTrack, world_.snowEvent,   world_.mapName,
                            world_.musicOption};
    r6m::UpdateMusic(scene, memory_, player_, &platform_);
  }

  // Counts requests for exactly this path, which shows whether a track was read again.
  int Asked(const std::string& path) const {
    return int(std::count(platform_.asked.begin(), platform_.asked.end(), path));
  }

  r6test::TempDir logs_;
  r6test::TempDir dir_;
  std::vector<uint8_t> track_;
  r6test::FakePlatform platform_;
  World world_;
  r6m::MusicMemory memory_;
  // Declared last and so destroyed first, while the platform and the folders still exist.
  r6m::MusicPlayer player_;
};

TEST_F(MusicChoiceTest, TheServerTrackPlaysAtTheOptionTimesHalfTimesTheFactor) {
  world_.serverTrack = "town.mp3";
  world_.serverVolume = 0.4f;
  Update();
  EXPECT_EQ(player_.name, "town.mp3");
  // 0.8 * 0.5 * 0.4 = 0.16.
  EXPECT_FLOAT_EQ(player_.volume.load(), 0.8f * 0.5f * 0.4f);
  EXPECT_EQ(Asked("bgm/town.mp3"), 1);
  Update();  // the common frame reads nothing
  EXPECT_EQ(Asked("bgm/town.mp3"), 1);
  EXPECT_EQ(FakeAudio::Get().opened, 1);
}

// Zero, negative and above-one values count as a factor of 1, giving 0.4, while 0.4 itself is kept
// and gives 0.16.
TEST_F(MusicChoiceTest, ServerVolumeFactor) {
  const struct {
    float serverVolume, factor;
  } cases[] = {{0.0f, 1.0f}, {-2.0f, 1.0f}, {3.5f, 1.0f}, {0.4f, 0.4f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serverVolume);
    // Stopping makes each case start the track anew with its own volume.
    player_.Stop();
    world_.serverTrack = "town.mp3";
    world_.serverVolume = c.serverVolume;
    Update();
    EXPECT_FLOAT_EQ(player_.volume.load(), 0.8f * 0.5f * c.factor);
  }
}

TEST_F(MusicChoiceTest, WithoutAServerTrackTheFieldMusicPlays) {
  Update();
  EXPECT_EQ(player_.name, "r6bg.mp3");
  // The default track r6bg.mp3 shows as an empty text, unlike a picked one.
  EXPECT_TRUE(memory_.optionsMusicText.empty());
  world_.fieldMusic = "field.mp3";
  Update();
  EXPECT_EQ(player_.name, "field.mp3");
  EXPECT_EQ(memory_.optionsMusicText, U"field.mp3");
}

TEST_F(MusicChoiceTest, ThePlayersPickHoldsUntilTheServerNamesAnotherTrack) {
  world_.serverTrack = "town.mp3";
  Update();
  // The music list stores the pick and the server track of the moment.
  world_.fieldMusic = "pick.mp3";
  // The pick wins while this equals the server's current track; once the server names another, the
  // choice clears it and the new server track plays.
  memory_.keptServerTrack = "town.mp3";
  Update();
  EXPECT_EQ(player_.name, "pick.mp3");
  world_.mapName = "sarnu2_map_b3";  // another map with the same server track
  Update();
  EXPECT_EQ(player_.name, "pick.mp3");
  world_.serverTrack = "field.mp3";
  Update();
  EXPECT_EQ(player_.name, "field.mp3");
  EXPECT_EQ(memory_.keptServerTrack, "");
}

// An ordered track beats the snow song, which beats the server's track. The snow song needs both
// the event and a matching map: the capital S fails the map check, and the last step has a fitting
// map but no event.
TEST_F(MusicChoiceTest, OrderedTrackThenSnowSongThenServerTrack) {
  world_.serverTrack = "town.mp3";
  world_.snowEvent = 1;
  world_.mapName = "sarnu2_map_b1";
  Update();
  EXPECT_EQ(player_.name, "xmas.mp3");
  world_.orderedTrack = "ordered.mp3";
  Update();
  EXPECT_EQ(player_.name, "ordered.mp3");
  world_.orderedTrack.clear();
  world_.mapName = "Sarnu2_map_b1";
  Update();
  EXPECT_EQ(player_.name, "town.mp3");
  world_.mapName = "sarnu2_map_c1";
  world_.snowEvent = 0;
  Update();
  EXPECT_EQ(player_.name, "town.mp3");
}

TEST_F(MusicChoiceTest, NamesAreLowerCasedOnce) {
  world_.serverTrack = "TOWN.MP3";
  Update();
  EXPECT_EQ(player_.name, "town.mp3");
  Update();
  // The world still holds the upper-case name at the second call, so a comparison without
  // lower-casing would load the track again.
  EXPECT_EQ(Asked("bgm/town.mp3"), 1);
  EXPECT_EQ(Asked("bgm/TOWN.MP3"), 0);
}

TEST_F(MusicChoiceTest, AMissingTrackFailsOnceAndIsNotRetried) {
  world_.serverTrack = "gone.mp3";
  // The log may already hold such lines, so the test checks the increase and not the total.
  int logged = r6test::LoggedLines("music: cannot play gone.mp3");
  Update();
  Update();
  Update();
  EXPECT_EQ(Asked("bgm/gone.mp3"), 1);
  EXPECT_EQ(r6test::LoggedLines("music: cannot play gone.mp3"), logged + 1);
  // The remembered name is what stops the second and third Update from asking again.
  EXPECT_EQ(memory_.failedTrack, "gone.mp3");
  EXPECT_EQ(player_.name, "");
}

// Covers a direct step up, one hidden behind a subfolder, and one with a backslash. Each name ends
// up in failedTrack like a missing track, but without a request to the platform for any path
// containing "..".
TEST_F(MusicChoiceTest, AServerNameCannotLeaveTheMusicFolder) {
  for (const char* name : {"../secret.mp3", "x/../../secret.mp3", "..\\secret.mp3"}) {
    SCOPED_TRACE(name);
    player_.Stop();
    world_.serverTrack = name;
    Update();
    EXPECT_EQ(player_.name, "");
    EXPECT_EQ(memory_.failedTrack, name);
  }
  EXPECT_EQ(Asked("secret.mp3"), 0);
  for (const std::string& path : platform_.asked) EXPECT_EQ(path.find(".."), std::string::npos);
}

// The limit counts bytes, not characters: "a_rather_long_track_name_" is exactly 25. Apart from
// r6bg.mp3 these names aren't packed, so the text follows the pick even when the track can't be
// played.
TEST_F(MusicChoiceTest, OptionsTextShowsTheFirst25BytesOfThePick) {
  const struct {
    std::string fieldMusic;
    std::u32string text;
  } cases[] = {
      {"r6bg.mp3", U""},
      {"a_rather_long_track_name_that_goes_on.mp3", U"a_rather_long_track_name_"},
      // The 25th byte is the first of "é": the cut character is dropped.
      {"aaaaaaaaaaaaaaaaaaaaaaaa\xC3\xA9 tail.mp3", U"aaaaaaaaaaaaaaaaaaaaaaaa"},
      {"\xC3\xA9t\xC3\xA9.mp3", U"\u00E9t\u00E9.mp3"},
  };
  for (const auto& c : cases) {
    world_.fieldMusic = c.fieldMusic;
    Update();
    EXPECT_EQ(memory_.optionsMusicText, c.text) << c.fieldMusic;
  }
}

// The match is exact: upper case, a trailing space or another number after the letter is enough to
// fail.
TEST(MusicChoice, TheSnowSongMapsAreTheFirstVillages) {
  EXPECT_TRUE(r6m::XmasSongMap("sarnu2_map_a1"));
  EXPECT_TRUE(r6m::XmasSongMap("sarnu2_map_b1"));
  EXPECT_TRUE(r6m::XmasSongMap("sarnu2_map_c1"));
  for (const char* other : {"sarnu2_map_a2", "SARNU2_MAP_A1", "sarnu2_map_a1 ", "", "sarnu2_map_d1"}) {
    EXPECT_FALSE(r6m::XmasSongMap(other)) << other;
  }
}

}  // namespace
