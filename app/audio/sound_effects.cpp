/*
 * Turns short MP3 sounds into shared mono buffers and mixes up to 16 of them into one stream.
 * Decode needs no object and can run ahead of time; Play puts a decoded sound on a voice, and
 * Render, called by the output stream, advances the voices and frees each one at its end. The
 * mutex guards the voices between those two sides. Start has to succeed before Play has any
 * effect.
 */
#include "app/audio/sound_effects.h"

#include <algorithm>

#include "app/audio/mp3_frame_decoder.h"
#include "base/log.h"

namespace r6m {
namespace {

// Nearest-lower-sample rate conversion of one frame to kRate, mono by the
// truncated mean of the channels. Each frame starts at its own first sample.
void AppendFrame(const int16_t* pcm, const Mp3Frame& frame, std::vector<int16_t>& out) {
  if (frame.hz <= 0) return;
  // Source samples per output sample: at 44100 Hz the step is 2.0, so 1152 samples per channel
  // become 576.
  double step = double(frame.hz) / SoundEffects::kRate;
  int c = frame.channels;
  double t = 0.0;
  do {
    int i = int(t);
    int32_t sum = 0;
    for (int k = 0; k < c; ++k) sum += pcm[c * i + k];
    out.push_back(c > 0 ? int16_t(sum / c) : int16_t(0));
    t += step;
  } while (t < frame.samples);
}

// One voice's share of a sum: the sample times the gain, truncated toward
// zero. Bounded so that 16 shares never overflow the sum, whatever the gain.
int32_t Share(int16_t sample, float gain) {
  // 16 shares of at most 2^26 add up to 2^30, which still fits a signed 32-bit sum.
  constexpr float kLimit = float(1 << 26);
  float scaled = float(sample) * gain;
  if (!(scaled > -kLimit)) return scaled < 0 ? -(1 << 26) : 0;
  if (scaled >= kLimit) return 1 << 26;
  return int32_t(scaled);
}

}  // namespace

SoundEffects::~SoundEffects() { Stop(); }

bool SoundEffects::Start() {
  if (output) return true;
  std::string error;
  output = AudioOutput::Open(kRate, 1, true, [this](int16_t* out, int frames) { Render(out, frames); },
                             error);
  if (!output) {
    if (error != kSoundOff) LogHidden(false, "sound effects: cannot open the audio stream (%s)", error.c_str());
  }
  return output != nullptr;
}

SoundEffects::Sound SoundEffects::Decode(const std::vector<uint8_t>& bytes) {
  auto samples = std::make_shared<std::vector<int16_t>>();
  Mp3FrameDecoder decoder;
  int16_t pcm[kMp3MaxFrameValues];
  size_t offset = 0;
  while (offset < bytes.size()) {
    Mp3Frame frame = decoder.DecodeFrame(bytes.data() + offset, bytes.size() - offset, pcm);
    // Without a further frame the offset could not advance; what was decoded so far is kept as the
    // sound.
    if (frame.frameBytes == 0) break;
    if (frame.samples > 0) AppendFrame(pcm, frame, *samples);
    offset += frame.frameBytes;
  }
  if (samples->empty()) return nullptr;
  return samples;
}

void SoundEffects::Play(const Sound& sound, float volume) {
  // Written as a negated comparison so that a NaN volume is refused as well.
  if (!sound || !(volume > 0.01f) || !output) return;
  std::lock_guard<std::mutex> lock(mutex);
  int chosen = -1;
  for (int v = 0; v < kVoices && chosen < 0; ++v) {
    if (!voices[v].samples) chosen = v;
  }
  if (chosen < 0) {
    chosen = 0;
    for (int v = 1; v < kVoices; ++v) {
      // The strict comparison keeps the lowest-numbered voice among equals.
      if (voices[v].volume < voices[chosen].volume) chosen = v;
    }
  }
  voices[chosen].samples = sound;
  // Render resumes from the position, so a voice taken over from another sound has to start again
  // at 0.
  voices[chosen].position = 0;
  voices[chosen].volume = volume;
}

int SoundEffects::Playing() {
  std::lock_guard<std::mutex> lock(mutex);
  int playing = 0;
  for (const Voice& voice : voices) playing += voice.samples ? 1 : 0;
  return playing;
}

void SoundEffects::Stop() {
  output.reset();  // outside the mutex: no callback may wait on it meanwhile
  std::lock_guard<std::mutex> lock(mutex);
  for (Voice& voice : voices) voice = Voice{};
}

void SoundEffects::Pause() {
  if (output) output->Pause();
}

void SoundEffects::Resume() {
  if (output) output->Resume();
}

void SoundEffects::Render(int16_t* out, int frames) {
  std::lock_guard<std::mutex> lock(mutex);
  int remaining = frames;
  while (remaining > 0) {
    // Long requests are mixed in blocks so that the sums fit a fixed array on the stack: 2500
    // frames run as 1024, 1024 and 452.
    int n = std::min(kBlock, remaining);
    int32_t sums[kBlock] = {};
    for (Voice& voice : voices) {
      if (!voice.samples) continue;
      const std::vector<int16_t>& samples = *voice.samples;
      uint64_t left = samples.size() - voice.position;
      // Near its end a voice adds only the samples it still has; the rest of the block gets
      // nothing from it.
      int k = int(std::min<uint64_t>(left, uint64_t(n)));
      const int16_t* from = samples.data() + voice.position;
      for (int i = 0; i < k; ++i) sums[i] += Share(from[i], voice.volume);
      voice.position += uint64_t(k);
      // Dropping the reference is what marks the voice free for Play.
      if (voice.position >= samples.size()) voice.samples.reset();
    }
    // Clamping happens once, after all voices are added: shares of 30000 and 10000 give 32767,
    // while 30000 and -10000 give an exact 20000.
    for (int i = 0; i < n; ++i) out[i] = int16_t(std::clamp(sums[i], -32768, 32767));
    out += n;
    remaining -= n;
  }
}

}  // namespace r6m
