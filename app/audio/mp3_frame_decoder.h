#pragma once
// One MP3 frame at a time from memory: the decoder finds the next frame
// (skipping junk and ID3v2 tags), decodes it into 16-bit samples and says how
// many bytes it used, so callers walk a file in memory frame by frame.
#include <cstddef>
#include <cstdint>

struct mpg123_handle_struct;

namespace r6m {

// 1152 samples per channel, two channels.
constexpr int kMp3MaxFrameValues = 2304;

struct Mp3Frame {
  size_t frameBytes = 0;  // bytes used, skipped junk included; 0: no frame found
  int samples = 0;        // per channel; 0 for a frame without audio (tag, info frame)
  int channels = 0;
  int hz = 0;
};

class Mp3FrameDecoder {
 public:
  Mp3FrameDecoder();
  ~Mp3FrameDecoder();
  Mp3FrameDecoder(const Mp3FrameDecoder&) = delete;
  Mp3FrameDecoder& operator=(const Mp3FrameDecoder&) = delete;

  // Forgets every earlier frame: the next one is decoded as a stream's first.
  void Reset();

  // Decodes the first frame found in data[0, size) into pcm (interleaved,
  // room for kMp3MaxFrameValues values).
  Mp3Frame DecodeFrame(const uint8_t* data, size_t size, int16_t* pcm);

 private:
  mpg123_handle_struct* handle_ = nullptr;
};

}  // namespace r6m
