// The SDL audio output on SDL's disk driver, and without a device.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "base/audio_output.h"
#include "tests/base/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// Writes a running counter from 1 (0 is the device's silence) and records
// what the device asked for.
struct Counter {
  std::atomic<int> calls{0};
  std::atomic<int> badFrames{0};
  std::atomic<int16_t> next{1};
  int channels = 1;
  r6m::AudioOutput::Fill Fill() {
    return [this](int16_t* samples, int frames) {
      if (frames <= 0) badFrames++;
      for (int i = 0; i < frames * channels; ++i) samples[i] = next++;
      calls++;
    };
  }
};

// Waits for a condition with a deadline generous enough for a loaded machine.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  return done();
}

int64_t FileSize(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? int64_t(info.st_size) : -1;
}

class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  void TearDown() override { unsetenv("SDL_DISKAUDIOFILE"); }

  r6test::TempDir dir_;
  std::string file_ = dir_ / "out.raw";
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

// While paused the device goes on writing silence: the file growing is the
// sign that time passed on the audio thread without a fill call.
TEST_F(SdlAudioOutputTest, CallsTheFillUntilPausedOrDestroyed) {
  Counter counter;
  std::string error;
  auto output = r6m::AudioOutput::Open(22050, 1, true, counter.Fill(), error);
  ASSERT_NE(output, nullptr) << error;
  ASSERT_TRUE(WaitFor([&] { return counter.calls >= 3; }));
  EXPECT_EQ(counter.badFrames, 0);

  output->Pause();
  const int paused = counter.calls;
  const int64_t size = FileSize(file_);
  // Three buffers of 512 samples and more (the file is written in blocks).
  ASSERT_TRUE(WaitFor([&] { return FileSize(file_) >= size + 3 * 1024 + 4096; }));
  EXPECT_EQ(counter.calls, paused);
  output->Resume();
  EXPECT_TRUE(WaitFor([&] { return counter.calls > paused + 2; }));

  // Destruction ends the audio thread: nothing can call afterwards.
  output.reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// Every sample the fill wrote reaches the device in order, after whatever
// silence the device played before it was started.
TEST_F(SdlAudioOutputTest, TheDeviceGetsExactlyTheFilledSamples) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    Counter counter;
    counter.channels = channels;
    std::string error;
    auto output = r6m::AudioOutput::Open(22050, channels, false, counter.Fill(), error);
    ASSERT_NE(output, nullptr) << error;
    ASSERT_TRUE(WaitFor([&] { return counter.calls >= 4; }));
    output.reset();
    const int filled = counter.next.load() - 1;
    std::string raw = r6test::ReadWholeFile(file_);
    std::vector<int16_t> values(raw.size() / 2);
    std::memcpy(values.data(), raw.data(), values.size() * 2);
    size_t at = 0;
    while (at < values.size() && values[at] == 0) ++at;
    EXPECT_EQ(at % size_t(channels), 0u);  // whole frames of silence
    // The samples of the last fill may still have been on their way.
    const size_t got = values.size() - at;
    EXPECT_GE(got + 1024u * size_t(channels), size_t(filled));
    EXPECT_LE(got, size_t(filled));
    for (size_t i = 0; i < got; ++i) ASSERT_EQ(values[at + i], int16_t(i + 1)) << i;
  }
}

// No device: one log line says sound is off, and later calls do not try again.
TEST_F(SdlAudioOutputTest, WithoutADeviceSoundIsOffAfterOneLine) {
  r6test::LogInto(dir_.path());
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Counter counter;
  for (int i = 0; i < 3; ++i) {
    std::string error;
    EXPECT_EQ(r6m::AudioOutput::Open(22050, 1, i == 1, counter.Fill(), error), nullptr);
    EXPECT_EQ(error, r6m::kSoundOff);
  }
  EXPECT_EQ(r6test::LoggedLines("sound is off: no audio device ("), 1);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
