// The music player through a fake output: what it opens, what the audio
// thread gets (checked against the mpg123 program), looping and volume.
#include <gtest/gtest.h>

#include <cmath>

#include "app/audio/music_player.h"
#include "tests/app/audio/fake_audio_output.h"
#include "tests/app/audio/mp3_fixtures.h"
#include "tests/base/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::FakeAudio;

// The tests share two things: the process-wide FakeAudio, which records how the player opened its
// stream and hands out samples through Pull, and reference_, the decoding that played values are
// compared with. FakeAudio outlives a single test, so SetUp clears it.
class MusicPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r6test::LogInto(logs_.path());
    FakeAudio::Get().Clear();
    if (r6test::ToolPath("lame").empty() || r6test::ToolPath("mpg123").empty()) {
      GTEST_SKIP() << "needs the lame and mpg123 programs (Debian packages lame, mpg123)";
    }
  }

  // A lame-encoded track and its reference decoding.
  std::vector<uint8_t> Track(const std::string& name, r6test::Tone tone = {}) {
    // The file has to be encoded before it can be decoded for reference. The call overwrites
    // reference_, so comparisons apply to the track encoded last; a test that needs an earlier
    // reference must copy it first.
    std::vector<uint8_t> bytes = r6test::EncodeTone(dir_, name, tone);
    reference_ = r6test::ReferenceDecode(dir_ / name);
    return bytes;
  }

  // Pulls `values` values in callbacks of `frames` frames.
  static std::vector<int16_t> PullValues(size_t values, int frames) {
    // Values arrive in whole callbacks and the surplus of the last one is dropped. With 500 stereo
    // frames a callback yields 1000 values, so asking for 1500 consumes 2000, and the next call
    // continues at 2000, not at 1500.
    std::vector<int16_t> out;
    while (out.size() < values) {
      std::vector<int16_t> part = FakeAudio::Get().Pull(frames);
      if (part.empty()) break;
      out.insert(out.end(), part.begin(), part.end());
    }
    out.resize(std::min(out.size(), values));
    return out;
  }

  r6test::TempDir logs_;
  r6test::TempDir dir_;
  std::vector<int16_t> reference_;
};

TEST_F(MusicPlayerTest, OpensAtTheFilesFormatAndPlaysTheReferenceSamples) {
  const r6test::Tone tones[] = {{44100, 2, 0.4, {}}, {22050, 1, 0.4, {}}};
  // Counts are taken before playing and compared as differences, so lines already in the log do
  // not matter.
  int logged44 = r6test::LoggedLines("music: song.mp3 (44100 Hz, 2 channels)");
  int logged22 = r6test::LoggedLines("music: song.mp3 (22050 Hz, 1 channels)");
  for (const r6test::Tone& tone : tones) {
    SCOPED_TRACE(tone.rate);
    // A fresh player per tone is needed because both tracks are called "song.mp3"; one player
    // would take the second Play as a mere volume change and keep the first stream.
    r6m::MusicPlayer player;
    ASSERT_TRUE(player.Play("song.mp3", Track("song.mp3", tone), 1.0f));
    EXPECT_EQ(FakeAudio::Get().sampleRate, tone.rate);
    EXPECT_EQ(FakeAudio::Get().channels, tone.channels);
    EXPECT_FALSE(FakeAudio::Get().effects);
    EXPECT_EQ(player.name, "song.mp3");
    // Callback sizes that do not divide the frame size.
    EXPECT_EQ(PullValues(reference_.size(), 1000), reference_);
  }
  EXPECT_EQ(r6test::LoggedLines("music: song.mp3 (44100 Hz, 2 channels)"), logged44 + 1);
  EXPECT_EQ(r6test::LoggedLines("music: song.mp3 (22050 Hz, 1 channels)"), logged22 + 1);
}

TEST_F(MusicPlayerTest, LoopsWithoutAGapAtTheSeam) {
  r6m::MusicPlayer player;
  ASSERT_TRUE(player.Play("loop.mp3", Track("loop.mp3"), 1.0f));
  ASSERT_FALSE(reference_.empty());
  // Two and a half passes through the file, the seams inside callbacks.
  size_t total = reference_.size() * 5 / 2;
  // At two channels a callback holds 1554 values. The count comes back short if the player runs
  // dry at the end of the file, which the size check catches before the comparison indexes into
  // it.
  std::vector<int16_t> played = PullValues(total, 777);
  ASSERT_EQ(played.size(), total);
  for (size_t i = 0; i < total; ++i) {
    ASSERT_EQ(played[i], reference_[i % reference_.size()]) << "value " << i;
  }
}

TEST_F(MusicPlayerTest, SkipsATagBeforeTheFirstFrame) {
  r6m::MusicPlayer player;
  // The options make lame write an ID3v2 tag, which sits in front of the audio. The format and
  // samples checked below must come from the first real frame and not from tag bytes.
  r6test::Tone tone{22050, 1, 0.3, {"-t", "--add-id3v2", "--tt", "A title"}};
  ASSERT_TRUE(player.Play("tagged.mp3", Track("tagged.mp3", tone), 1.0f));
  EXPECT_EQ(FakeAudio::Get().sampleRate, 22050);
  EXPECT_EQ(FakeAudio::Get().channels, 1);
  EXPECT_EQ(PullValues(reference_.size(), 512), reference_);
}

TEST_F(MusicPlayerTest, AppliesTheVolumeTruncatingTowardZero) {
  r6m::MusicPlayer player;
  ASSERT_TRUE(player.Play("song.mp3", Track("song.mp3"), 0.3f));
  std::vector<int16_t> played = PullValues(4096, 1024);
  ASSERT_EQ(played.size(), 4096u);
  for (size_t i = 0; i < played.size(); ++i) {
    // The expectation uses the same float arithmetic as the gain, then drops the fraction: -5 ×
    // 0.3 is about -1.5 and must become -1, where rounding down would give -2.
    ASSERT_EQ(played[i], int16_t(std::trunc(float(reference_[i]) * 0.3f))) << i;
  }
}

TEST_F(MusicPlayerTest, TheSameNameOnlyChangesTheVolume) {
  r6m::MusicPlayer player;
  ASSERT_TRUE(player.Play("song.mp3", Track("song.mp3"), 1.0f));
  PullValues(3000, 500);  // whole callbacks: 3000 values of stereo
  int logged = r6test::LoggedLines("music: song.mp3 (");
  // Empty bytes are accepted here only because the name matches the current track; under another
  // name they stop playback, as EmptyBytesStopTheTrackSilently shows.
  EXPECT_TRUE(player.Play("song.mp3", {}, 0.5f));
  EXPECT_EQ(FakeAudio::Get().opened, 1);
  EXPECT_EQ(r6test::LoggedLines("music: song.mp3 ("), logged);
  // Playback goes on where it was, at the new gain.
  std::vector<int16_t> next = PullValues(1000, 500);
  for (size_t i = 0; i < next.size(); ++i) {
    // Exactly 3000 values were consumed before the change, so the next one must be
    // reference_[3000]. A restart would give reference_[0], and a stale gain would give values
    // twice as large.
    ASSERT_EQ(next[i], int16_t(std::trunc(float(reference_[3000 + i]) * 0.5f))) << i;
  }
}

TEST_F(MusicPlayerTest, ANameIsComparedExactly) {
  r6m::MusicPlayer player;
  std::vector<uint8_t> bytes = Track("song.mp3");
  ASSERT_TRUE(player.Play("song.mp3", bytes, 1.0f));
  // The bytes are identical and the names differ only in case, so the second open can come only
  // from the exact name comparison.
  ASSERT_TRUE(player.Play("Song.mp3", bytes, 1.0f));
  EXPECT_EQ(FakeAudio::Get().opened, 2);
  EXPECT_EQ(player.name, "Song.mp3");
}

TEST_F(MusicPlayerTest, EmptyBytesStopTheTrackSilently) {
  r6m::MusicPlayer player;
  ASSERT_TRUE(player.Play("song.mp3", Track("song.mp3"), 1.0f));
  // The new name has no data, so Play fails and closes the running stream. The volume of 0.7 is
  // stored all the same, so a failed Play still changes the gain.
  EXPECT_FALSE(player.Play("missing.mp3", {}, 0.7f));
  EXPECT_EQ(FakeAudio::Get().live, 0);
  EXPECT_EQ(player.name, "");
  EXPECT_EQ(player.volume.load(), 0.7f);
  EXPECT_EQ(r6test::LoggedLines("missing.mp3"), 0);
}

TEST_F(MusicPlayerTest, JunkIsNotAnMp3) {
  r6m::MusicPlayer player;
  int logged = r6test::LoggedLines("music junk.mp3: not an MP3");
  // The two bytes at the end look like the start of an MPEG frame header, but a header takes four.
  // The search for a frame must therefore stop at the end of the buffer and report failure.
  EXPECT_FALSE(player.Play("junk.mp3", r6test::BytesOf(std::string(5000, 'x') + "\xFF\xFB"), 1.0f));
  EXPECT_EQ(r6test::LoggedLines("music junk.mp3: not an MP3"), logged + 1);
  EXPECT_EQ(FakeAudio::Get().opened, 0);
  EXPECT_EQ(player.name, "");
  EXPECT_EQ(player.decoder, nullptr);
}

TEST_F(MusicPlayerTest, AStreamThatCannotOpenLeavesSilence) {
  r6m::MusicPlayer player;
  // With failWith set, the fake refuses to open and gives this text as the reason. The bytes are a
  // valid MP3, so the failure comes after decoding was possible, and the player has to drop its
  // decoder and name again.
  FakeAudio::Get().failWith = "no such format";
  int logged = r6test::LoggedLines("music: cannot open the audio stream (no such format)");
  EXPECT_FALSE(player.Play("song.mp3", Track("song.mp3"), 1.0f));
  EXPECT_EQ(r6test::LoggedLines("music: cannot open the audio stream (no such format)"), logged + 1);
  EXPECT_EQ(player.name, "");
  EXPECT_EQ(player.decoder, nullptr);
  // A name that failed starts over completely on the next try.
  FakeAudio::Get().failWith.clear();
  EXPECT_TRUE(player.Play("song.mp3", Track("song.mp3"), 1.0f));
}

TEST_F(MusicPlayerTest, StopKeepsTheVolumeAndPlayTakesTheGivenOne) {
  r6m::MusicPlayer player;
  ASSERT_TRUE(player.Play("a.mp3", Track("a.mp3"), 0.25f));
  // Stop closes the stream and clears the name, so a later Play of the same file needs its bytes
  // again. The gain survives until the next Play replaces it.
  player.Stop();
  EXPECT_EQ(FakeAudio::Get().live, 0);
  EXPECT_EQ(player.name, "");
  EXPECT_EQ(player.volume.load(), 0.25f);
  ASSERT_TRUE(player.Play("b.mp3", Track("b.mp3"), 0.75f));
  EXPECT_EQ(player.volume.load(), 0.75f);
}

TEST_F(MusicPlayerTest, PauseAndResumeReachTheOutput) {
  r6m::MusicPlayer player;
  player.Pause();  // nothing open: nothing happens
  ASSERT_TRUE(player.Play("a.mp3", Track("a.mp3"), 1.0f));
  player.Pause();
  EXPECT_TRUE(FakeAudio::Get().paused);
  player.Resume();
  EXPECT_FALSE(FakeAudio::Get().paused);
}

TEST_F(MusicPlayerTest, GainsAboveOneSaturate) {
  r6m::MusicPlayer player;
  ASSERT_TRUE(player.Play("loud.mp3", Track("loud.mp3"), 8.0f));
  std::vector<int16_t> played = PullValues(4096, 1024);
  // Guards against a tone too quiet to test anything: clipping starts at a reference value of
  // 4096, since 4096 × 8 = 32768 is one above the limit. On the negative side -4096 × 8 = -32768
  // still fits.
  bool clipped = false;
  for (size_t i = 0; i < played.size(); ++i) {
    float want = std::trunc(float(reference_[i]) * 8.0f);
    ASSERT_EQ(played[i], int16_t(std::clamp(want, -32768.0f, 32767.0f))) << i;
    clipped |= want > 32767.0f;
  }
  EXPECT_TRUE(clipped);
}

// Needs neither an encoded track nor an output, so it stands outside the fixture and also runs
// where lame and mpg123 are not installed.
TEST(MusicPlayer, RendersSilenceWithoutATrack) {
  r6m::MusicPlayer player;
  // 300 stereo frames take 600 values. The extra one is a guard, and the fill of 7 shows that the
  // zeros were written by Render and were not there before.
  std::vector<int16_t> out(2 * 300 + 1, 7);
  player.Render(out.data(), 300);
  EXPECT_EQ(std::count(out.begin(), out.end() - 1, 0), 600);
  EXPECT_EQ(out.back(), 7);  // exactly frames × 2 values
}

}  // namespace
