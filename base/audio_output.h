#pragma once
// An open PCM output stream, provided by the shell.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace r6m {

// The error of Open once the platform found no sound device: it has said so
// in the log once, and callers need not say it again.
inline constexpr const char* kSoundOff = "sound is off";

class AudioOutput {
 public:
  // Called on the audio thread; must write frames × channels samples.
  using Fill = std::function<void(int16_t* samples, int frames)>;

  // Opens and starts a stream of interleaved signed 16-bit samples. `effects`
  // is true for the effect mixer, false for music; a platform may ignore it.
  // Null with `error` set on failure; after a failure to reach a device,
  // every later call fails at once with kSoundOff.
  static std::unique_ptr<AudioOutput> Open(int sampleRate, int channels, bool effects, Fill fill,
                                           std::string& error);

  virtual ~AudioOutput() = default;  // stops the stream: no fill call runs after it
  virtual void Pause() = 0;
  virtual void Resume() = 0;  // a failure to restart is ignored
};

}  // namespace r6m
