/*
 * Builds a swept tone as a WAV file in memory, has lame turn it into an MP3, and lets mpg123
 * decode files for comparison. Both programs are looked up on each call, and a missing one gives
 * an empty result rather than an error, so callers check for emptiness.
 */
#include "tests/app/audio/mp3_fixtures.h"

#include <unistd.h>

#include <cmath>
#include <cstring>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace r6test {
namespace {

// Low byte first, as WAV wants on any host: 0x1234 becomes 0x34, 0x12.
void Put16(std::string& out, uint16_t v) { out.append({char(v & 0xFF), char(v >> 8)}); }
void Put32(std::string& out, uint32_t v) {
  Put16(out, uint16_t(v & 0xFFFF));
  Put16(out, uint16_t(v >> 16));
}

std::string Wave(const Tone& tone) {
  size_t frames = size_t(tone.rate * tone.seconds);
  std::string data;
  for (size_t i = 0; i < frames; ++i) {
    double t = double(i) / tone.rate;
    for (int c = 0; c < tone.channels; ++c) {
      // The pitch grows inside a phase that is itself multiplied by t, so the heard frequency
      // rises by 400 Hz per second, twice the factor written here.
      double pitch = 330.0 * (c + 1) + 200.0 * t;
      Put16(data, uint16_t(int16_t(12000 * std::sin(2 * M_PI * pitch * t))));
    }
  }
  std::string wav = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
  // the data header make 36.
  Put32(wav, uint32_t(36 + data.size()));
  wav += "WAVEfmt ";
  Put32(wav, 16);
  Put16(wav, 1);
  Put16(wav, uint16_t(tone.channels));
  Put32(wav, uint32_t(tone.rate));
  Put32(wav, uint32_t(tone.rate * tone.channels * 2));
  Put16(wav, uint16_t(tone.channels * 2));
  Put16(wav, 16);
  wav += "data";
  Put32(wav, uint32_t(data.size()));
  return wav + data;
}

}  // namespace

std::string ToolPath(const std::string& program) {
  for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
    std::string path = folder + program;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

std::vector<uint8_t> EncodeTone(const TempDir& dir, const std::string& name, const Tone& tone) {
  std::string lame = ToolPath("lame");
  if (lame.empty()) return {};
  std::string wav = dir / (name + ".wav");
  std::string mp3 = dir / name;
  if (!WriteWholeFile(wav, Wave(tone))) return {};
  std::vector<std::string> argv = {lame, "--quiet"};
  // Extra options go before the two file names, which lame takes as input and output.
  argv.insert(argv.end(), tone.lameArgs.begin(), tone.lameArgs.end());
  argv.push_back(wav);
  argv.push_back(mp3);
  if (RunProcess(argv).exitCode != 0) return {};
  return BytesOf(ReadWholeFile(mp3));
}

std::vector<int16_t> ReferenceDecode(const std::string& file) {
  std::string mpg123 = ToolPath("mpg123");
  if (mpg123.empty()) return {};
  // Without gapless trimming the encoder's delay and padding stay in the output, so it can match a
  // plain frame-by-frame decoding.
  ProcessResult decoded = RunProcess({mpg123, "-q", "--no-gapless", "-e", "s16", "-s", file});
  std::vector<int16_t> values(decoded.out.size() / 2);
  std::memcpy(values.data(), decoded.out.data(), values.size() * 2);
  return values;
}

std::vector<uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace r6test
