// The frame decoder against the mpg123 program: every frame of lame-encoded
// files, walked by the bytes each call says it used, gives exactly the
// reference samples.
#include <gtest/gtest.h>

#include <unistd.h>

#include "app/audio/mp3_frame_decoder.h"
#include "tests/app/audio/mp3_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::Tone;

// The result of one pass over a file: the samples of all sounding frames joined together, plus
// what each of those frames reported.
struct Walk {
  std::vector<int16_t> values;
  std::vector<r6m::Mp3Frame> audioFrames;
  int silentFrames = 0;
  size_t end = 0;  // where the walk stopped
};

// One decoder serves the whole walk, because an MP3 frame may draw on data carried by earlier
// frames. Each call starts where the previous one said it stopped, so a wrong byte count shows up
// as wrong samples or a wrong end.
Walk WalkFrames(const std::vector<uint8_t>& bytes) {
  Walk walk;
  r6m::Mp3FrameDecoder decoder;
  int16_t pcm[r6m::kMp3MaxFrameValues];
  while (walk.end < bytes.size()) {
    r6m::Mp3Frame frame = decoder.DecodeFrame(bytes.data() + walk.end, bytes.size() - walk.end, pcm);
    // Zero bytes used means no frame was found; going on would repeat the same call forever.
    if (frame.frameBytes == 0) break;
    walk.end += frame.frameBytes;
    // Bytes can be used up without sound, so the offset has already moved on, but pcm holds
    // nothing to copy.
    if (frame.samples == 0) {
      ++walk.silentFrames;
      continue;
    }
    walk.audioFrames.push_back(frame);
    // samples counts per channel, so a stereo frame of 1152 adds 2304 values.
    walk.values.insert(walk.values.end(), pcm, pcm + frame.samples * frame.channels);
  }
  return walk;
}

class Mp3FrameDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the tests below can count on both
    // programs.
    if (r6test::ToolPath("lame").empty() || r6test::ToolPath("mpg123").empty()) {
      GTEST_SKIP() << "needs the lame and mpg123 programs (Debian packages lame, mpg123)";
    }
  }
  r6test::TempDir dir_;
};

struct Case {
  const char* name;
  Tone tone;
  // Per channel: 1152 at 32000 Hz and above, 576 at the lower rates, as MPEG Layer III defines it.
  int samplesPerFrame;
};

TEST_F(Mp3FrameDecoderTest, MatchesTheReferenceDecoderFrameByFrame) {
  // The cases cover both frame lengths, mono and stereo, and variable bit rate. The title of the
  // last one ends in 0xFF 0xFB, the bytes that open a frame header, so a decoder searching inside
  // the tag could be misled.
  const Case cases[] = {
      {"stereo-44100.mp3", {44100, 2, 0.5, {}}, 1152},
      {"mono-22050.mp3", {22050, 1, 0.5, {}}, 576},
      {"mono-11025.mp3", {11025, 1, 0.5, {}}, 576},
      {"stereo-48000.mp3", {48000, 2, 0.3, {}}, 1152},
      {"mono-8000.mp3", {8000, 1, 0.5, {}}, 576},
      {"vbr-32000.mp3", {32000, 2, 0.5, {"-V", "2"}}, 1152},
      // No info frame, an ID3v2 tag in front and an ID3v1 tag behind.
      {"tagged.mp3", {44100, 2, 0.3, {"-t", "--add-id3v2", "--tt", "Title \xFF\xFB"}}, 1152},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = r6test::EncodeTone(dir_, c.name, c.tone);
    // An empty file or reference ends the test here; otherwise two empty results would compare as
    // equal.
    ASSERT_FALSE(bytes.empty());
    std::vector<int16_t> reference = r6test::ReferenceDecode(dir_ / c.name);
    ASSERT_FALSE(reference.empty());
    Walk walk = WalkFrames(bytes);
    EXPECT_EQ(walk.values, reference);
    ASSERT_FALSE(walk.audioFrames.empty());
    for (const r6m::Mp3Frame& frame : walk.audioFrames) {
      EXPECT_EQ(frame.samples, c.samplesPerFrame);
      EXPECT_EQ(frame.channels, c.tone.channels);
      EXPECT_EQ(frame.hz, c.tone.rate);
    }
  }
}

TEST_F(Mp3FrameDecoderTest, SkipsJunkBeforeTheFirstFrame) {
  std::vector<uint8_t> clean = r6test::EncodeTone(dir_, "clean.mp3", {});
  ASSERT_FALSE(clean.empty());
  // Junk holding a well-formed frame header that no second frame follows.
  std::vector<uint8_t> bytes = r6test::BytesOf("junk before the sound ");
  // This header announces 128 kbit/s at 44100 Hz, a frame of 144 * 128000 / 44100 = 417 bytes. The
  // 600 noise bytes after it reach past that, so the place where the next header should be lies in
  // noise.
  const uint8_t header[] = {0xFF, 0xFB, 0x90, 0x00};
  bytes.insert(bytes.end(), header, header + 4);
  uint32_t noise = 12345;
  for (int i = 0; i < 600; ++i) {
    noise = noise * 1103515245u + 12345u;
    // The mask keeps each byte at 0x7F or below, so the noise can't contain the 0xFF that starts a
    // header. The fixed seed gives the same bytes on every run.
    bytes.push_back(uint8_t((noise >> 16) & 0x7F));
  }
  bytes.insert(bytes.end(), clean.begin(), clean.end());
  EXPECT_EQ(WalkFrames(bytes).values, WalkFrames(clean).values);
  // The walk adds up the bytes used, so reaching the end shows that the skipped junk was counted
  // too.
  EXPECT_EQ(WalkFrames(bytes).end, bytes.size());
}

TEST_F(Mp3FrameDecoderTest, DecodesThePublicDomainTrack) {
  std::string file = std::string(R6M_FIXTURES_DIR) + "/audio/country.mp3";
  if (access(file.c_str(), R_OK) != 0) GTEST_SKIP() << "no fixture at " << file;
  std::vector<uint8_t> bytes = r6test::BytesOf(r6test::ReadWholeFile(file));
  Walk walk = WalkFrames(bytes);
  EXPECT_EQ(walk.values, r6test::ReferenceDecode(file));
  EXPECT_EQ(walk.end, bytes.size());
}

// Uses no fixture, so it runs even where lame and mpg123 are missing.
TEST(Mp3FrameDecoder, FindsNoFrameInTextOrNothing) {
  r6m::Mp3FrameDecoder decoder;
  int16_t pcm[r6m::kMp3MaxFrameValues];
  std::vector<uint8_t> text = r6test::BytesOf("This is plain text, not sound at all.\n");
  EXPECT_EQ(decoder.DecodeFrame(text.data(), text.size(), pcm).frameBytes, 0u);
  EXPECT_EQ(decoder.DecodeFrame(nullptr, 0, pcm).frameBytes, 0u);
  // A lone header whose frame runs past the end is used up without sound.
  const uint8_t cut[] = {0xFF, 0xFB, 0x90, 0x64, 0x00, 0x00};
  r6m::Mp3Frame frame = decoder.DecodeFrame(cut, sizeof cut, pcm);
  // All 6 bytes are reported as used, so a walk over a truncated file ends at its size instead of
  // stopping short.
  EXPECT_EQ(frame.frameBytes, sizeof cut);
  EXPECT_EQ(frame.samples, 0);
}

}  // namespace
