// r6m::AudioOutput on an SDL audio device: the device's callback thread
// pulls interleaved signed 16-bit samples from the fill callback.
#include <SDL.h>
#include <dirent.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/audio_output.h"
#include "base/log.h"

namespace r6shell {
namespace {

// Set once no device could be reached: sound stays off for the run.
std::atomic<bool> gSoundOff{false};

// Whether a sound server or a sound card can be there at all. Without one,
// SDL's probing of the ALSA library prints its errors on standard error.
bool SoundDeviceLikely() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if ((driver && *driver) || std::getenv("PULSE_SERVER")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  if (runtime && *runtime) {
    for (const char* server : {"/pulse/native", "/pipewire-0"}) {
      if (stat((std::string(runtime) + server).c_str(), &info) == 0) return true;
    }
  }
  std::unique_ptr<DIR, int (*)(DIR*)> cards(opendir("/dev/snd"), closedir);
  if (!cards) return false;
  while (const dirent* entry = readdir(cards.get())) {
    if (std::strncmp(entry->d_name, "pcmC", 4) == 0) return true;
  }
  return false;
}

// Says once that sound is off, and why.
bool TurnSoundOff(const std::string& reason, std::string& error) {
  if (!gSoundOff.exchange(true)) r6m::LogHidden(false, "sound is off: %s", reason.c_str());
  error = r6m::kSoundOff;
  return false;
}

std::string SdlReason(const char* fallback) {
  const char* reason = SDL_GetError();
  return reason && *reason ? reason : fallback;
}

class SdlAudioOutput final : public r6m::AudioOutput {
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
    if (device_ == 0) return TurnSoundOff("no audio device (" + SdlReason("cannot start") + ")", error);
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
}  // namespace r6shell

std::unique_ptr<r6m::AudioOutput> r6m::AudioOutput::Open(int sampleRate, int channels, bool, Fill fill,
                                               std::string& error) {
  if (sampleRate <= 0 || channels < 1 || channels > 8 || !fill) {
    error = "no such format";
    return nullptr;
  }
  if (r6shell::gSoundOff.load()) {
    error = r6m::kSoundOff;
    return nullptr;
  }
  if (!r6shell::SoundDeviceLikely()) {
    r6shell::TurnSoundOff("no sound server and no sound card", error);
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    r6shell::TurnSoundOff("no audio device (" + r6shell::SdlReason("cannot start") + ")", error);
    return nullptr;
  }
  auto output = std::make_unique<r6shell::SdlAudioOutput>(std::move(fill), channels);
  if (!output->Open(sampleRate, error)) return nullptr;
  return output;
}
