// The SDL audio output on SDL's dummy and disk drivers.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "base/audio_output.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// Writes a running counter and records what the device asked for.
struct Counter {
  std::atomic<int> calls{0};
  std::atomic<int> badFrames{0};
  std::atomic<int16_t> next{0};
  int channels = 1;
  r6m::AudioOutput::Fill Fill() {
    return [this](int16_t* samples, int frames) {
      if (frames <= 0) badFrames++;
      for (int i = 0; i < frames * channels; ++i) samples[i] = next++;
      calls++;
    };
  }
};

bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 300 && !done(); ++i) std::this_thread::sleep_for(10ms);
  return done();
}

class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioOutputTest, RefusesFormatsItCannotMake) {
  Counter counter;
  const struct {
    int rate, channels;
  } cases[] = {{0, 1}, {-22050, 1}, {22050, 0}, {22050, 9}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(r6m::AudioOutput::Open(c.rate, c.channels, true, counter.Fill(), error), nullptr);
    EXPECT_EQ(error, "no such format");
  }
}

TEST_F(SdlAudioOutputTest, CallsTheFillUntilPausedOrDestroyed) {
  Counter counter;
  std::string error;
  auto output = r6m::AudioOutput::Open(22050, 1, true, counter.Fill(), error);
  ASSERT_NE(output, nullptr) << error;
  ASSERT_TRUE(WaitFor([&] { return counter.calls >= 3; }));
  EXPECT_EQ(counter.badFrames, 0);

  output->Pause();
  int paused = counter.calls;
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(counter.calls, paused);
  output->Resume();
  EXPECT_TRUE(WaitFor([&] { return counter.calls > paused + 2; }));

  output.reset();
  int last = counter.calls;
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(counter.calls, last);
}

TEST_F(SdlAudioOutputTest, TheDeviceGetsExactlyTheFilledSamples) {
  r6test::TempDir dir;
  std::string file = dir / "out.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    Counter counter;
    counter.channels = channels;
    std::string error;
    auto output = r6m::AudioOutput::Open(22050, channels, false, counter.Fill(), error);
    ASSERT_NE(output, nullptr) << error;
    ASSERT_TRUE(WaitFor([&] { return counter.calls >= 4; }));
    output.reset();
    std::string raw = r6test::ReadWholeFile(file);
    ASSERT_GE(raw.size(), 4u);
    // Interleaved frames of `channels` samples, in the order the fill wrote them.
    size_t values = raw.size() / 2;
    EXPECT_EQ(values % size_t(channels), 0u);
    EXPECT_GE(values, 1024u);
    EXPECT_LE(values, size_t(counter.next.load()));
    for (size_t i = 0; i < values; ++i) {
      int16_t v;
      std::memcpy(&v, raw.data() + 2 * i, 2);
      ASSERT_EQ(v, int16_t(i)) << i;
    }
  }
  unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
