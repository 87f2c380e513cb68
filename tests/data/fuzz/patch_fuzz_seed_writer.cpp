// Writes the patcher's and the packs' seed corpus into the folder named by its argument:
// manifests, news, and packs made by the pack writer and the update pack, in each of the
// entry's pack forms, and their edge cases.
#include <cstdio>
#include <string>
#include <vector>

#include "data/deflate.h"
#include "data/pack_scramble.h"
#include "data/pack_writer.h"
#include "data/update_pack.h"
#include "tests/data/fuzz/patch_fuzz.h"
#include "tests/support/fuzz_seed_writer.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace r6fuzz;

using Writer = r6test::SeedWriter<PatchReader>;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::string Str(const Bytes& b) { return std::string(b.begin(), b.end()); }

// The file with bytes 8 on unscrambled, as kPackPlain takes it.
std::string Plain(std::string file) {
  // The same call undoes the scrambling as long as key and offset match, so the fuzz entry's
  // scramble from byte 8 restores the original file.
  if (file.size() > 8) {
    r6m::PackScramble(kFuzzPackKey, 8, reinterpret_cast<uint8_t*>(file.data()) + 8, file.size() - 8);
  }
  return file;
}

std::string Written(const r6test::TempDir& dir, const std::vector<std::pair<std::string, Bytes>>& files) {
  const std::string path = dir / "written.vek";
  r6m::PackWriter w;
  std::string error;
  // Each step runs only if the ones before it succeeded, so the message printed below belongs to
  // the first failure.
  bool ok = w.Open(path, kFuzzPackKey, error);
  for (const auto& [name, bytes] : files) ok = ok && w.Add(name, bytes, error);
  ok = ok && w.Finish(error);
  if (!ok) std::fprintf(stderr, "pack writer: %s\n", error.c_str());
  return r6test::ReadWholeFile(path);
}

// Low byte first, as the fuzz entry reads it: 300 becomes 2C 01.
void Put16(std::string& s, size_t v) {
  s += char(v & 0xff);
  s += char(v >> 8 & 0xff);
}

void Put32(std::string& s, uint64_t v) {
  // Writes only the low 32 bits; a 64-bit value takes a second call with the value shifted down by
  // 32.
  for (int i = 0; i < 4; ++i) s += char(v >> (8 * i) & 0xff);
}

// One inflated index record.
std::string Record(const std::string& name, uint64_t position, uint32_t stored, uint32_t length,
                   bool compressed) {
  // The fields are a 2-byte name length, the name, an 8-byte position, two 4-byte sizes and a flag
  // byte. A record for "a.txt" therefore takes 2 + 5 + 8 + 4 + 4 + 1 = 24 bytes.
  std::string r;
  Put16(r, name.size());
  r += name;
  Put32(r, position);
  Put32(r, position >> 32);
  Put32(r, stored);
  Put32(r, length);
  r += char(compressed ? 1 : 0);
  return r;
}

// A kPackIndex input: the index, then the entries' plain bytes starting at byte 24.
std::string IndexInput(uint32_t count, const std::string& records, const std::string& content) {
  std::string index;
  // The count is written as given and not derived from the records, so a seed can claim more
  // records than it holds.
  Put32(index, count);
  index += records;
  std::string input;
  Put16(input, index.size());
  return input + index + content;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  Writer w{argv[1]};
  const std::string hash(64, 'b');

  w.Put("manifest_two", kManifestText,
        "r6patch 2\n" + hash + "\t1a2b3c4d\t10\t7\tz\tdata/a.txt\n" + hash + "\t0\t0\t0\t-\tB.DAT\n" +
            "-\tffffffff\t5\t5\tl\tmaps/x/y.bin\n");
  w.Put("manifest_one_crlf", kManifestText, "r6patch 1\r\n1\t10\t7\t-\ta\r\n2\t3\t3\tzl\tb/c\r\n");
  // Names that climb out of the folder, match the local manifest or hold a backslash, then numbers
  // out of range: -1, and a value of twenty nines that does not fit in 64 bits.
  w.Put("manifest_unsafe_names", kManifestText,
        "r6patch 2 local\n" + hash + "\t1\t1\t1\t-\t../up\n" + hash + "\t1\t1\t1\t-\tmanifest.local\n" +
            hash + "\t1\t1\t1\t-\ta\\b\n" + hash + "\t1\t-1\t99999999999999999999\t-\tbig\n");
  // Ten times 2^64, so a reader that let the number wrap round in 64 bits would arrive at zero.
  w.Put("serial_number", kManifestText, "184467440737095516160\n");
  w.Put("signed_as_sent", kSignedAsSent, "r6patch 2 " + std::string(128, '0') + "\nserial 3\n");
  // No signature here: the fuzz entry signs the body itself, so these seeds get past the signature
  // check to the parsing behind it.
  w.Put("signed_body", kSignedBody, "serial 42\n" + hash + "\t1\t10\t7\tz\ta.txt\n");
  w.Put("signed_body_without_hash", kSignedBody, "serial -9\n-\t1\t10\t7\t-\ta.txt\n");
  w.Put("signed_body_unsafe", kSignedBody, "serial 1\n" + hash + "\t1\t10\t7\t-\t/etc/x\n");

  // Covers a byte order mark, CRLF line ends, an accented upper-case key, an impossible date, a
  // link that is no web address and an item with nothing in it.
  w.Put("news_two_items", kNewsText,
        "\xEF\xBB\xBF# feed\r\nfecha: 3/12/2024\r\ntitulo: Uno\r\ntipo: evento\r\nimagen: news/a.png\r\n"
        "enlace: https://example.invalid/a\r\n\r\nbody: line\r\n---\r\nT\xC3\x8DTULO: Dos\r\n"
        "fecha: 99999999/99/99\r\nenlace: javascript:x\r\n---\r\n---\r\n");
  w.Put("news_broken_utf8", kNewsText, "titulo: \xC3\n\xF0\x9F\x98\n\xFF\xFE body\n---\ntitulo:\n");

  const Bytes text = Text("a text that repeats, a text that repeats, a text that repeats\n");
  Bytes noise;
  // A fixed formula instead of a random source keeps the seed the same in each run. The shifted
  // term changes the step every eight bytes: i = 8 gives 296 + 1, stored as 41.
  for (int i = 0; i < 300; ++i) noise.push_back(uint8_t(i * 37 + (i >> 3)));
  Bytes zlib;
  r6m::DeflateZlib(text.data(), text.size(), 9, r6m::kDeflateAnySize, zlib);
  std::string z;
  Put32(z, text.size());
  w.Put("zlib_text", kZlibStream, z + Str(zlib));
  std::string wrong;
  // Claims 4294967295 bytes for a stream that holds one short line.
  Put32(wrong, 0xffffffffu);
  w.Put("zlib_length_too_large", kZlibStream, wrong + Str(zlib));
  w.Put("zlib_stored_block", kZlibStream, std::string("\x05\0\0\0\x78\x01\x01\x05\0\xfa\xffhello\x06\x2c\x02\x15", 19));

  r6test::TempDir dir;
  const std::string pack = Written(dir, {{"Data/Text.txt", text}, {"data/noise.bin", noise}, {"empty", {}}});
  w.Put("pack_written", kPackFile, pack);
  w.Put("pack_written_plain", kPackPlain, Plain(pack));
  // Thirteen bytes end inside the 24-byte header.
  w.Put("pack_cut_in_header", kPackFile, pack.substr(0, 13));
  // The index lies at the end of the file, so dropping the last five bytes damages it and leaves
  // the header and entries whole.
  w.Put("pack_cut_in_index", kPackPlain, Plain(pack).substr(0, pack.size() - 5));
  w.Put("pack_repeated_names", kPackPlain,
        Plain(Written(dir, {{"a", text}, {"A", noise}, {"a", {}}, {"dir\\b", text}})));
  {
    r6m::UpdatePack update;
    const std::string path = dir / "updates/updates.vek";
    update.Open(path, kFuzzPackKey);
    update.Add("maps/one.bin", noise);
    update.Add("maps/two.txt", text);
    update.Commit();
    // The second commit works on a pack that already has content: one entry goes and the other
    // gets new bytes, so the seed holds the result of a replacement and not just of a first write.
    update.Remove("maps/one.bin");
    update.Add("maps/two.txt", noise);
    update.Commit();
    w.Put("update_pack_replaced", kPackPlain, Plain(r6test::ReadWholeFile(path)));
  }

  const std::string plain = "plain bytes";
  // Offset 24 is where the header ends, and 11 is the length of "plain bytes", so this record is
  // consistent.
  w.Put("index_plain_entry", kPackIndex, IndexInput(1, Record("a.txt", 24, 11, 11, false), plain));
  // Both records point at the same stored stream under names that differ only in case. The second
  // claims a length of 5, which the stream does not inflate to.
  w.Put("index_compressed_entry", kPackIndex,
        IndexInput(2, Record("z.txt", 24, uint32_t(zlib.size()), uint32_t(text.size()), true) +
                          Record("Z.TXT", 24, uint32_t(zlib.size()), 5, true),
                   Str(zlib)));
  // The first record points far past the end of the file, with sizes at the 32-bit limit; the
  // second claims the header's own 24 bytes as its content.
  w.Put("index_entry_past_end", kPackIndex,
        IndexInput(2, Record("far", 0xffffffffffffull, 0xffffffffu, 0xffffffffu, true) +
                          Record("in_header", 0, 24, 24, false),
                   plain));
  w.Put("index_count_past_records", kPackIndex, IndexInput(0xffffffffu, Record("", 24, 0, 0, false), ""));
  // An index of two bytes, too short even for the 4-byte count at its start.
  w.Put("index_too_short", kPackIndex, std::string("\x02\0\x01\0", 4));
  return w.ok ? 0 : 1;
}
