/*
 * Stands in for the real audio device by keeping what Open was asked for in one process-wide
 * FakeAudio record. Open stores the format and the fill callback there, the outputs flip its
 * paused flag, and Pull runs the callback on the caller's thread. Destroying an output clears the
 * shared callback, so an old output has to be gone before the next one opens.
 */
#include "tests/app/audio/fake_audio_output.h"

#include <memory>

namespace r6test {
namespace {

class FakeOutput final : public r6m::AudioOutput {
 public:
  FakeOutput() { ++FakeAudio::Get().live; }
  ~FakeOutput() override {
    FakeAudio& audio = FakeAudio::Get();
    --audio.live;
    audio.fill = nullptr;
  }
  void Pause() override { FakeAudio::Get().paused = true; }
  void Resume() override { FakeAudio::Get().paused = false; }
};

}  // namespace

FakeAudio& FakeAudio::Get() {
  static FakeAudio audio;
  return audio;
}

std::vector<int16_t> FakeAudio::Pull(int frames) {
  if (!fill) return {};
  // Filled with a marker first: the callback must write every value.
  std::vector<int16_t> out(size_t(frames) * size_t(channels), int16_t(0x5A5A));
  fill(out.data(), frames);
  return out;
}

}  // namespace r6test

namespace r6m {

std::unique_ptr<AudioOutput> AudioOutput::Open(int sampleRate, int channels, bool effects, Fill fill,
                                               std::string& error) {
  r6test::FakeAudio& audio = r6test::FakeAudio::Get();
  // A refused open leaves the counters, the format and the callback untouched.
  if (!audio.failWith.empty()) {
    error = audio.failWith;
    return nullptr;
  }
  ++audio.opened;
  audio.sampleRate = sampleRate;
  audio.channels = channels;
  audio.effects = effects;
  audio.paused = false;
  auto output = std::make_unique<r6test::FakeOutput>();
  audio.fill = std::move(fill);
  return output;
}

}  // namespace r6m
