#pragma once
// The one background-music stream: a whole MP3 file in memory, decoded frame
// by frame on the audio thread and looped without a gap, at the file's own
// rate and channel count.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/audio/mp3_frame_decoder.h"
#include "base/audio_output.h"

namespace r6m {

class MusicPlayer {
 public:
  // One started track. Touched by one thread at a time: the audio thread
  // while a stream runs, the main thread only after the stream is gone.
  struct Decoder {
    std::vector<uint8_t> bytes;
    uint64_t offset = 0;  // next frame to decode
    Mp3FrameDecoder state;
    int32_t channels = 2;
    int32_t sampleRate = 44100;
    int16_t pcm[kMp3MaxFrameValues] = {};
    int32_t count = 0;  // valid values in pcm
    int32_t index = 0;  // next value of pcm to hand out

    // Decodes the next frame that yields samples, wrapping from the end of
    // the file to its start with a fresh decoder state. False when neither
    // the rest of the file nor a pass from its start yields one.
    bool DecodeFrame();
  };

  MusicPlayer() = default;
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Starts the named track from the file's bytes at `volume`, or only sets
  // the volume when that name already plays. True when a stream runs after.
  bool Play(const std::string& name, std::vector<uint8_t> bytes, float volume);
  void Stop();  // the volume stays
  void Pause();
  void Resume();

  // Audio thread only: writes exactly frames × channels values.
  void Render(int16_t* out, int frames);

  std::unique_ptr<Decoder> decoder;
  std::unique_ptr<AudioOutput> output;
  std::string name;  // the track that plays; empty when none
  // Gain of every sample; the main thread may store into it at any time.
  std::atomic<float> volume{1.0f};
};

}  // namespace r6m
