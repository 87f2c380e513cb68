#include "app/audio/mp3_frame_decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace r6m {
namespace {

struct FrameHeader {
  size_t length = 0;
};

// Bit rates in kbit/s by [MPEG-1 or not][layer - 1][index].
constexpr int kBitRates[2][3][15] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
constexpr int kSampleRates[3] = {44100, 48000, 32000};

// An MPEG audio frame header with a known length. Free-format streams
// (bit-rate index 0) have no length in the header and are not accepted.
bool ParseHeader(const uint8_t* h, FrameHeader& out) {
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
  int version = (h[1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
  int layerBits = (h[1] >> 1) & 3;
  int rateIndex = h[2] >> 4;
  int hzIndex = (h[2] >> 2) & 3;
  int padding = (h[2] >> 1) & 1;
  if (version == 1 || layerBits == 0 || rateIndex == 0 || rateIndex == 15 || hzIndex == 3) {
    return false;
  }
  bool mpeg1 = version == 3;
  int layer = 4 - layerBits;
  int hz = kSampleRates[hzIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  long bitsPerSecond = kBitRates[mpeg1 ? 0 : 1][layer - 1][rateIndex] * 1000L;
  if (layer == 1) {
    out.length = size_t((12 * bitsPerSecond / hz + padding) * 4);
  } else if (layer == 3 && !mpeg1) {
    out.length = size_t(72 * bitsPerSecond / hz + padding);
  } else {
    out.length = size_t(144 * bitsPerSecond / hz + padding);
  }
  return true;
}

// Two headers of one stream agree on version, layer and sample rate.
bool SameStream(const uint8_t* a, const uint8_t* b) {
  return (a[1] & 0xFE) == (b[1] & 0xFE) && (a[2] & 0x0C) == (b[2] & 0x0C);
}

// Length of an ID3v2 tag starting at data, or 0.
size_t Id3v2Length(const uint8_t* data, size_t size) {
  if (size < 10 || std::memcmp(data, "ID3", 3) != 0 || data[3] == 0xFF || data[4] == 0xFF) return 0;
  size_t body = 0;
  for (int i = 6; i < 10; ++i) {
    if (data[i] & 0x80) return 0;
    body = (body << 7) | data[i];
  }
  size_t footer = (data[5] & 0x10) ? 10 : 0;
  return 10 + body + footer;
}

void OpenLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

Mp3FrameDecoder::Mp3FrameDecoder() {
  OpenLibrary();
  int error = 0;
  handle_ = mpg123_new(nullptr, &error);
  if (!handle_) return;
  // Whole frames are handed over one by one and looped by the callers: each
  // decodes at once (no read-ahead), no gapless trimming, no messages on
  // standard error, 16-bit output at the stream's own rate and channels.
  mpg123_param(handle_, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
  mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_READAHEAD, 0);
  mpg123_format_none(handle_);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i) {
    mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }
  Reset();
}

Mp3FrameDecoder::~Mp3FrameDecoder() {
  if (handle_) mpg123_delete(handle_);
}

void Mp3FrameDecoder::Reset() {
  if (handle_) mpg123_open_feed(handle_);
}

Mp3Frame Mp3FrameDecoder::DecodeFrame(const uint8_t* data, size_t size, int16_t* pcm) {
  Mp3Frame frame;
  if (!handle_ || !data) return frame;
  for (size_t at = 0; at + 4 <= size; ++at) {
    if (size_t tag = Id3v2Length(data + at, size - at)) {
      frame.frameBytes = std::min(at + tag, size);
      return frame;
    }
    FrameHeader header;
    if (!ParseHeader(data + at, header)) continue;
    size_t end = at + header.length;
    // After junk, a sync word counts only when the next header follows
    // where this frame ends (or the frame ends the data).
    FrameHeader next;
    if (at > 0 && end != size && (end + 4 > size || !ParseHeader(data + end, next) ||
                                  !SameStream(data + at, data + end))) {
      continue;
    }
    if (end > size) {
      // A frame cut by the end of the data: used up, nothing to hear.
      frame.frameBytes = size;
      return frame;
    }
    frame.frameBytes = end;
    if (mpg123_feed(handle_, data + at, end - at) != MPG123_OK) return frame;
    for (;;) {
      off_t number = 0;
      unsigned char* audio = nullptr;
      size_t bytes = 0;
      int result = mpg123_decode_frame(handle_, &number, &audio, &bytes);
      if (result == MPG123_NEW_FORMAT) continue;
      if (result != MPG123_OK) break;
      long hz = 0;
      int channels = 0;
      int encoding = 0;
      mpg123_getformat(handle_, &hz, &channels, &encoding);
      if (channels < 1 || bytes == 0) continue;
      size_t values = std::min(bytes / 2, size_t(kMp3MaxFrameValues));
      if (frame.samples == 0) {
        std::memcpy(pcm, audio, values * 2);
        frame.samples = int(values) / channels;
        frame.channels = channels;
        frame.hz = int(hz);
      }
    }
    return frame;
  }
  return frame;
}

}  // namespace r6m
