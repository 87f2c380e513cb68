// libFuzzer entry of the MP3 readers: the first byte picks a walk over the file frame by
// frame with one decoder, as the music player reads it, or the sound effects' decoding;
// the rest is the file. A frame that claims more bytes than are left, or more samples
// than the buffer holds, traps.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/audio/mp3_frame_decoder.h"
#include "app/audio/sound_effects.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void Frames(const uint8_t* data, size_t size) {
  r6m::Mp3FrameDecoder decoder;
  std::vector<int16_t> pcm(r6m::kMp3MaxFrameValues);
  size_t offset = 0;
  while (offset < size) {
    const r6m::Mp3Frame frame = decoder.DecodeFrame(data + offset, size - offset, pcm.data());
    if (frame.frameBytes == 0) break;
    Check(frame.frameBytes <= size - offset);
    Check(frame.samples >= 0 && frame.channels >= 0 && frame.channels <= 2);
    Check(frame.samples * frame.channels <= r6m::kMp3MaxFrameValues);
    if (frame.samples > 0) Check(frame.hz >= 8000 && frame.hz <= 48000);
    offset += frame.frameBytes;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if ((data[0] - '0' + 200) % 2 == 0) {
    Frames(data + 1, size - 1);
  } else {
    (void)r6m::SoundEffects::Decode(std::vector<uint8_t>(data + 1, data + size));
  }
  return 0;
}
