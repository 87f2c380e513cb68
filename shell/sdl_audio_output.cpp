// r6m::AudioOutput on an SDL audio device: the device's callback thread
// pulls interleaved signed 16-bit samples from the fill callback.
#include <SDL.h>

#include "base/audio_output.h"

namespace r6m {
namespace {

class SdlAudioOutput final : public AudioOutput {
 public:
  SdlAudioOutput(Fill fill, int channels) : fill_(std::move(fill)), channels_(channels) {}

  ~SdlAudioOutput() override {
    // Closing waits for a running callback; none starts afterwards, so the
    // fill callback can go with the rest of this object.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Pause() override { SDL_PauseAudioDevice(device_, 1); }
  void Resume() override { SDL_PauseAudioDevice(device_, 0); }

  bool Open(int sampleRate, std::string& error) {
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = Uint8(channels_);
    // About 20 ms a call, a power of two as devices prefer.
    Uint16 frames = 256;
    while (frames < 4096 && frames * 50 < sampleRate) frames = Uint16(frames * 2);
    want.samples = frames;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device runs at.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      const char* reason = SDL_GetError();
      error = reason && *reason ? reason : "cannot start";
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

 private:
  static void SDLCALL Callback(void* self, Uint8* stream, int length) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    int frames = length / (2 * output->channels_);
    output->fill_(reinterpret_cast<int16_t*>(stream), frames);
  }

  Fill fill_;
  int channels_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(int sampleRate, int channels, bool, Fill fill,
                                               std::string& error) {
  if (sampleRate <= 0 || channels < 1 || channels > 8 || !fill) {
    error = "no such format";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    const char* reason = SDL_GetError();
    error = reason && *reason ? reason : "cannot start";
    return nullptr;
  }
  auto output = std::make_unique<SdlAudioOutput>(std::move(fill), channels);
  if (!output->Open(sampleRate, error)) return nullptr;
  return output;
}

}  // namespace r6m
