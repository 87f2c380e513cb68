#pragma once
// Short sounds on one 22050 Hz mono stream: decoded once into shared sample
// buffers, played on 16 voices and mixed with saturation on the audio thread.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "base/audio_output.h"
#include "base/sound_samples.h"

namespace r6m {

class SoundEffects {
 public:
  static constexpr int kRate = 22050;
  static constexpr int kVoices = 16;
  static constexpr int kBlock = 1024;

  // 16-bit mono samples at kRate; immutable, shared by every voice that plays it.
  using Sound = SoundSamples;

  struct Voice {
    Sound samples;  // empty: the voice is free
    uint64_t position = 0;
    float volume = 0;
  };

  SoundEffects() = default;
  ~SoundEffects();
  SoundEffects(const SoundEffects&) = delete;
  SoundEffects& operator=(const SoundEffects&) = delete;

  // Opens the stream once; true when it is open.
  bool Start();
  // Any thread. Empty when the bytes yield no sample.
  static Sound Decode(const std::vector<uint8_t>& bytes);
  // Ignored for an empty sound, a volume not above 0.01 or a closed stream.
  // When every voice is busy, the quietest (lowest-numbered among equals) is cut off.
  void Play(const Sound& sound, float volume);
  // The voices sounding now.
  int Playing();
  void Stop();
  void Pause();
  void Resume();

  // Audio thread only: writes exactly `frames` samples.
  void Render(int16_t* out, int frames);

  std::mutex mutex;  // guards voices
  std::array<Voice, kVoices> voices;
  std::unique_ptr<AudioOutput> output;
};

}  // namespace r6m
