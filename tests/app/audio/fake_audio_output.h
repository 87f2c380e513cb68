#pragma once
// An audio output for tests: opening records the request, and the test pulls
// samples from the fill callback as the audio thread would.
#include <cstdint>
#include <string>
#include <vector>

#include "base/audio_output.h"

namespace r6test {

struct FakeAudio {
  static FakeAudio& Get();

  std::string failWith;  // when not empty, Open fails with this error
  int opened = 0;        // successful Open calls
  int live = 0;          // outputs that exist
  int sampleRate = 0;
  int channels = 0;
  bool effects = false;
  bool paused = false;
  r6m::AudioOutput::Fill fill;  // of the newest live output

  // frames × channels values from the newest live output; empty without one.
  std::vector<int16_t> Pull(int frames);
  void Clear() { *this = FakeAudio(); }
};

}  // namespace r6test
