// The effect mixer: decoding to 22050 Hz mono (checked against the mpg123
// program), voice choice, mixing and saturation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/audio/sound_effects.h"
#include "tests/app/audio/fake_audio_output.h"
#include "tests/app/audio/mp3_fixtures.h"
#include "tests/base/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using r6m::SoundEffects;
using r6test::FakeAudio;

// A sound is a shared pointer, so tests that compare voices[v].samples with a sound compare
// identity, not contents: two calls with equal arguments give two different sounds.
SoundEffects::Sound Constant(int16_t value, size_t length) {
  return std::make_shared<const std::vector<int16_t>>(length, value);
}

// Below 20000 a sample equals its own index, so a skipped or repeated sample shows up as a wrong
// value. The modulo keeps longer ramps inside the int16 range.
SoundEffects::Sound Ramp(size_t length) {
  auto samples = std::make_shared<std::vector<int16_t>>();
  for (size_t i = 0; i < length; ++i) samples->push_back(int16_t(i % 20000));
  return samples;
}

// The conversion done by hand: per frame, nearest lower sample at steps of
// rate / 22050, channels averaged with truncation.
std::vector<int16_t> Expected(const std::vector<int16_t>& reference, int rate, int channels,
                              int samplesPerFrame) {
  // The position t restarts at 0 in each frame, so the fraction left at a frame's end is not
  // carried over. At 48000 Hz the step is about 2.177 and 1152 / 2.177 is about 529.2, which gives
  // 530 values per frame. A trailing partial frame is ignored.
  std::vector<int16_t> out;
  size_t frameValues = size_t(samplesPerFrame) * size_t(channels);
  for (size_t start = 0; start + frameValues <= reference.size(); start += frameValues) {
    for (double t = 0; t < samplesPerFrame; t += double(rate) / 22050.0) {
      int sum = 0;
      for (int c = 0; c < channels; ++c) sum += reference[start + size_t(int(t)) * channels + c];
      // Integer division truncates toward zero: channels of -3 and 0 average to -1, not -2.
      out.push_back(int16_t(sum / channels));
    }
  }
  return out;
}

class SoundEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r6test::LogInto(logs_.path());
    FakeAudio::Get().Clear();
  }
  r6test::TempDir logs_;
};

TEST_F(SoundEffectsTest, DecodesTo22050HzMonoByNearestLowerSample) {
  if (r6test::ToolPath("lame").empty() || r6test::ToolPath("mpg123").empty()) {
    GTEST_SKIP() << "needs the lame and mpg123 programs (Debian packages lame, mpg123)";
  }
  r6test::TempDir dir;
  // outPerFrame is samplesPerFrame × 22050 / rate, rounded up. At 11025 Hz the step is 0.5, so 576
  // samples become 1152, each of them used twice.
  struct Case {
    int rate, channels, samplesPerFrame, outPerFrame;
  };
  const Case cases[] = {{44100, 2, 1152, 576}, {22050, 1, 576, 576}, {11025, 1, 576, 1152},
                        {48000, 2, 1152, 530}, {22050, 2, 576, 576}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
    std::string name = "fx" + std::to_string(c.rate) + "-" + std::to_string(c.channels) + ".mp3";
    std::vector<uint8_t> bytes = r6test::EncodeTone(dir, name, {c.rate, c.channels, 0.3, {}});
    std::vector<int16_t> reference = r6test::ReferenceDecode(dir / name);
    ASSERT_FALSE(reference.empty());
    // Expected drops an incomplete last frame, so the reference has to consist of whole frames or
    // the comparison would silently cover less than the file.
    ASSERT_EQ(reference.size() % (size_t(c.samplesPerFrame) * c.channels), 0u);
    SoundEffects::Sound sound = SoundEffects::Decode(bytes);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(*sound, Expected(reference, c.rate, c.channels, c.samplesPerFrame));
    size_t frames = reference.size() / (size_t(c.samplesPerFrame) * c.channels);
    // The length is checked against the table as well, independently of the loop in Expected.
    EXPECT_EQ(sound->size(), frames * c.outPerFrame);
  }
}

TEST_F(SoundEffectsTest, NothingToDecodeGivesNoSound) {
  EXPECT_EQ(SoundEffects::Decode({}), nullptr);
  // Text without a single frame must give a null pointer, not an empty sound; Play ignores a null
  // pointer.
  EXPECT_EQ(SoundEffects::Decode(r6test::BytesOf("not a sound, only words")), nullptr);
}

TEST_F(SoundEffectsTest, StartsOneMonoEffectsStream) {
  SoundEffects effects;
  ASSERT_TRUE(effects.Start());
  // Starting again while the stream is open reports success and opens nothing, so callers may
  // repeat it.
  ASSERT_TRUE(effects.Start());
  EXPECT_EQ(FakeAudio::Get().opened, 1);
  EXPECT_EQ(FakeAudio::Get().sampleRate, 22050);
  EXPECT_EQ(FakeAudio::Get().channels, 1);
  EXPECT_TRUE(FakeAudio::Get().effects);
}

TEST_F(SoundEffectsTest, AStreamThatCannotOpenIgnoresEveryPlay) {
  SoundEffects effects;
  FakeAudio::Get().failWith = "no device";
  int logged = r6test::LoggedLines("sound effects: cannot open the audio stream (no device)");
  EXPECT_FALSE(effects.Start());
  EXPECT_EQ(r6test::LoggedLines("sound effects: cannot open the audio stream (no device)"),
            logged + 1);
  // The failed Start leaves the mixer without a stream, and a Play then must not occupy a voice
  // that nothing would ever drain.
  effects.Play(Constant(100, 10), 1.0f);
  EXPECT_FALSE(effects.voices[0].samples);
}

TEST_F(SoundEffectsTest, PlaysOnlyAudibleVolumesOnAnOpenStream) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The limit is exclusive: 0.01 is dropped and 0.0101 plays. Comparisons with NaN are false, so
  // the test in Play has to be one that NaN fails.
  const struct {
    float volume;
    bool plays;
  } cases[] = {{0.01f, false}, {0.0101f, true}, {0.0f, false}, {-1.0f, false}, {nan, false},
               {1.0f, true}};
  SoundEffects effects;
  effects.Play(Constant(100, 10), 1.0f);  // before Start
  EXPECT_FALSE(effects.voices[0].samples);
  ASSERT_TRUE(effects.Start());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    effects.Play(Constant(100, 10), c.volume);
    EXPECT_EQ(bool(effects.voices[0].samples), c.plays);
    // Voice 0 is freed by hand so that the next case lands in it again; otherwise a refused play
    // would still find the previous sound there.
    effects.voices[0] = {};
  }
  effects.Play(nullptr, 1.0f);
  EXPECT_FALSE(effects.voices[0].samples);
  effects.Stop();
  effects.Play(Constant(100, 10), 1.0f);  // after Stop
  EXPECT_FALSE(effects.voices[0].samples);
}

TEST_F(SoundEffectsTest, AFullMixerCutsOffTheQuietestVoice) {
  SoundEffects effects;
  ASSERT_TRUE(effects.Start());
  SoundEffects::Sound old = Constant(1, 100), fresh = Constant(2, 100);
  // In the first round voice 7 is the quietest and loses its place. In the second no index matches
  // -1, so all volumes are equal at 0.5 and the tie goes to voice 0.
  for (int quiet : {7, -1}) {
    SCOPED_TRACE(quiet);
    for (int v = 0; v < SoundEffects::kVoices; ++v) effects.Play(old, v == quiet ? 0.2f : 0.5f);
    effects.Play(fresh, 0.9f);
    int taken = quiet < 0 ? 0 : quiet;
    for (int v = 0; v < SoundEffects::kVoices; ++v) {
      EXPECT_EQ(effects.voices[v].samples, v == taken ? fresh : old) << "voice " << v;
    }
    EXPECT_EQ(effects.voices[taken].volume, 0.9f);
    EXPECT_EQ(effects.voices[taken].position, 0u);
    // Stop empties the voices, so the second round fills the mixer from voice 0 again.
    effects.Stop();
    ASSERT_TRUE(effects.Start());
  }
}

// The voices sounding: each play takes one until the mixer is full, and a
// sound that has run out frees its voice.
TEST_F(SoundEffectsTest, CountsTheVoicesSounding) {
  SoundEffects effects;
  EXPECT_EQ(effects.Playing(), 0);
  ASSERT_TRUE(effects.Start());
  effects.Play(Constant(1, 4), 0.5f);
  effects.Play(Constant(2, 1000), 0.5f);
  EXPECT_EQ(effects.Playing(), 2);
  int16_t out[8];
  // Eight samples outlast the sound of four, which gives up its voice within this call; the one of
  // 1000 goes on.
  effects.Render(out, 8);
  EXPECT_EQ(effects.Playing(), 1);
  // Twice as many plays as there are voices: once the mixer is full a play replaces a voice, so
  // the count stays at kVoices.
  for (int k = 0; k < 2 * SoundEffects::kVoices; ++k) effects.Play(Constant(3, 1000), 0.5f);
  EXPECT_EQ(effects.Playing(), SoundEffects::kVoices);
  effects.Stop();
  EXPECT_EQ(effects.Playing(), 0);
}

TEST_F(SoundEffectsTest, OverlappingPlaysSumAndSaturate) {
  SoundEffects effects;
  ASSERT_TRUE(effects.Start());
  effects.Play(Constant(1001, 64), 0.5f);
  effects.Play(Constant(1001, 32), 0.5f);  // the same sound twice would do too
  std::vector<int16_t> out = FakeAudio::Get().Pull(64);
  // 1001 × 0.5 is 500.5, cut to 500 for each voice, so the sum is 1000. Truncating only the total
  // would give 1001.
  EXPECT_EQ(out[0], 500 + 500);  // each share truncated on its own
  EXPECT_EQ(out[40], 500);       // the shorter one ended: silence for the rest
  EXPECT_FALSE(effects.voices[1].samples);

  effects.Play(Constant(32767, 8), 1.0f);
  effects.Play(Constant(32767, 8), 1.0f);
  effects.Play(Constant(-32768, 8), 1.0f);
  effects.Play(Constant(-32768, 8), 1.0f);
  effects.Play(Constant(-32768, 8), 1.0f);
  // The five full-scale voices add up to 2 × 32767 - 3 × 32768 = -32770, two below the lowest
  // int16 value, so the result has to be clamped and must not wrap.
  EXPECT_EQ(FakeAudio::Get().Pull(1)[0], -32768);
  // Only one sample was pulled, so the five voices still hold seven each. Stop discards them; the
  // next sum is then 2 × 32767 = 65534, clamped to 32767.
  effects.Stop();
  ASSERT_TRUE(effects.Start());
  effects.Play(Constant(32767, 8), 1.0f);
  effects.Play(Constant(32767, 8), 1.0f);
  EXPECT_EQ(FakeAudio::Get().Pull(1)[0], 32767);
}

TEST_F(SoundEffectsTest, MixesLongRequestsInBlocksWithoutASeam) {
  SoundEffects effects;
  ASSERT_TRUE(effects.Start());
  SoundEffects::Sound ramp = Ramp(5000);
  effects.Play(ramp, 1.0f);
  std::vector<int16_t> out = FakeAudio::Get().Pull(1500);  // one block of 1024, one of 476
  ASSERT_EQ(out.size(), 1500u);
  for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], (*ramp)[i]) << i;
  EXPECT_EQ(effects.voices[0].position, 1500u);
  // 3500 samples of the ramp remain, so the last 500 values of this pull must be silence and the
  // voice must be released.
  std::vector<int16_t> rest = FakeAudio::Get().Pull(4000);
  for (size_t i = 0; i < 3500; ++i) ASSERT_EQ(rest[i], (*ramp)[1500 + i]) << i;
  for (size_t i = 3500; i < 4000; ++i) ASSERT_EQ(rest[i], 0) << i;
  EXPECT_FALSE(effects.voices[0].samples);

  int16_t untouched = 77;
  // A request for no frames must return without writing anything.
  effects.Render(&untouched, 0);
  EXPECT_EQ(untouched, 77);
}

TEST_F(SoundEffectsTest, HugeGainsStillSaturate) {
  SoundEffects effects;
  ASSERT_TRUE(effects.Start());
  // Each share is 3e34, which a float can hold but an int cannot. Converting such a value to an
  // integer is undefined in C++, so it has to be limited while it is still a float.
  for (int v = 0; v < SoundEffects::kVoices; ++v) effects.Play(Constant(30000, 4), 1e30f);
  EXPECT_EQ(FakeAudio::Get().Pull(1)[0], 32767);
}

}  // namespace
