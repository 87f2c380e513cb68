/*
 * Plays one MP3 from memory in an endless loop. Play decodes the first frame on the calling
 * thread, reads the format, then opens an output stream whose callback, Render, takes over the
 * decoder and pulls further frames as it needs them. The decoder has no lock: it is replaced only
 * while no stream exists, so the stream must go first and come last. Only the volume is shared
 * while a stream runs, as an atomic.
 */
#include "app/audio/music_player.h"

#include <algorithm>

#include "base/log.h"

namespace r6m {
namespace {

// Frame values times the gain, truncated toward zero. Gains above 1 would
// leave the 16-bit range: those values saturate instead of wrapping.
int16_t Scaled(int16_t value, float gain) {
  float scaled = float(value) * gain;
  // The comparison is negated so that NaN, which fails every comparison, lands here too.
  if (!(scaled > -32768.0f)) return scaled < 0 ? -32768 : 0;  // NaN gives silence
  if (scaled >= 32767.0f) return 32767;
  return int16_t(scaled);
}

// Channel count and sample rate of the first frame that yields samples,
// read with a decoder of its own.
void ScanFormat(const std::vector<uint8_t>& bytes, int32_t& channels, int32_t& sampleRate) {
  Mp3FrameDecoder scan;
  int16_t scratch[kMp3MaxFrameValues];
  size_t offset = 0;
  while (offset < bytes.size()) {
    Mp3Frame frame = scan.DecodeFrame(bytes.data() + offset, bytes.size() - offset, scratch);
    if (frame.frameBytes == 0) return;
    offset += frame.frameBytes;
    if (frame.samples > 0) {
      channels = frame.channels;
      sampleRate = frame.hz;
      return;
    }
  }
}

}  // namespace

bool MusicPlayer::Decoder::DecodeFrame() {
  // The first pass covers the rest of the file and the second starts at its beginning; the limit
  // of two ends the search in a file without any audible frame.
  for (int pass = 0; pass < 2; ++pass) {
    while (offset < bytes.size()) {
      Mp3Frame frame = state.DecodeFrame(bytes.data() + offset, bytes.size() - offset, pcm);
      if (frame.frameBytes == 0) break;
      offset += frame.frameBytes;
      if (frame.samples > 0) {
        count = frame.samples * frame.channels;
        index = 0;
        return true;
      }
    }
    // The end of the file flows into its beginning.
    offset = 0;
    state.Reset();
    if (bytes.empty()) return false;
  }
  return false;
}

MusicPlayer::~MusicPlayer() { Stop(); }

bool MusicPlayer::Play(const std::string& trackName, std::vector<uint8_t> bytes, float gain) {
  // Stored before the name check, so calling again with the playing track's name changes just its
  // loudness.
  volume.store(gain);
  if (trackName == name && output) return true;
  output.reset();  // no Render call comes after this
  decoder.reset();
  name.clear();
  if (bytes.empty()) return false;

  auto next = std::make_unique<Decoder>();
  next->bytes = std::move(bytes);
  // Decoding here rejects data that is not MP3 before a stream is opened, and leaves pcm filled
  // for the first Render.
  if (!next->DecodeFrame()) {
    LogHidden(false, "music %s: not an MP3", trackName.c_str());
    return false;
  }
  ScanFormat(next->bytes, next->channels, next->sampleRate);
  // The decoder must be in place before the stream opens, since the callback reads it.
  decoder = std::move(next);

  std::string error;
  output = AudioOutput::Open(decoder->sampleRate, decoder->channels, false,
                             [this](int16_t* out, int frames) { Render(out, frames); }, error);
  if (!output) {
    if (error != kSoundOff) LogHidden(false, "music: cannot open the audio stream (%s)", error.c_str());
    decoder.reset();
    return false;
  }
  // Set only after the stream has opened, so a failed start leaves the name empty and a later Play
  // with it tries again.
  name = trackName;
  LogHidden(false, "music: %s (%d Hz, %d channels)", name.c_str(), decoder->sampleRate,
            decoder->channels);
  return true;
}

void MusicPlayer::Stop() {
  output.reset();
  decoder.reset();
  name.clear();
}

void MusicPlayer::Pause() {
  if (output) output->Pause();
}

void MusicPlayer::Resume() {
  if (output) output->Resume();
}

void MusicPlayer::Render(int16_t* out, int frames) {
  Decoder* track = decoder.get();
  int64_t total = int64_t(std::max(frames, 0)) * (track ? track->channels : 2);
  float gain = volume.load();
  int64_t written = 0;
  while (track && written < total) {
    // What is left of a frame waits in pcm for the next call: with 2304 stereo values and calls
    // for 512 frames (1024 values), the third call takes the last 256 and then 768 from the next
    // frame.
    if (track->index >= track->count && !track->DecodeFrame()) break;
    int64_t n = std::min<int64_t>(track->count - track->index, total - written);
    const int16_t* from = track->pcm + track->index;
    for (int64_t i = 0; i < n; ++i) out[written + i] = Scaled(from[i], gain);
    track->index += int32_t(n);
    written += n;
  }
  std::fill(out + written, out + total, int16_t(0));
}

}  // namespace r6m
