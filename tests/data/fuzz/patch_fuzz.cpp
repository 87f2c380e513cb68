// The patcher's and the packs' readers under fuzzing. Pack files go to disk and are read
// by name through the pack set and the update pack, as the program reads them.
#include "tests/data/fuzz/patch_fuzz.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/web_address.h"
#include "data/deflate.h"
#include "data/pack_format.h"
#include "data/pack_scramble.h"
#include "data/pack_set.h"
#include "data/patcher/manifest.h"
#include "data/patcher/news_feed.h"
#include "data/update_pack.h"
#include "tests/support/fuzz_folder.h"
#include "tests/support/temp_dir.h"

namespace r6fuzz {
namespace {

using Bytes = std::vector<uint8_t>;

// A trap stops the process at once, so the fuzzer keeps the input that broke the rule. Unlike
// assert, it still works in builds with NDEBUG.
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Little-endian: the loop starts at the highest byte and shifts down, so 2C 01 read as two bytes
// gives 0x012C, or 300. The caller must have checked that the bytes are there, and at most four
// fit the result.
uint32_t Get(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

void CheckManifest(const r6m::Manifest& manifest) {
  for (const auto& entry : manifest) Check(r6m::ManifestNameSafe(entry.first));
}

void ReadManifestText(const std::string& text) {
  r6m::Manifest manifest;
  // A refused text must not leave entries behind, so the name check below then has nothing to
  // walk. An accepted one may hold only safe names.
  if (!r6m::ParseManifest(text, manifest)) Check(manifest.empty());
  CheckManifest(manifest);
  const std::string serial = r6test::FuzzFolder() / "manifest.serial";
  Check(r6test::WriteWholeFile(serial, text));
  // The same bytes are read again as a serial file. Its result is ignored, because arbitrary text
  // has no expected number; the call only has to return.
  r6m::ReadSerial(serial);
}

struct SigningPair {
  r6m::ManifestKey publicKey{};
  uint8_t secret[crypto_sign_SECRETKEYBYTES];
};

// The key made from kFuzzSigningSeed, made the trusted one on first use.
const SigningPair& Signer() {
  // A static local is initialised once, so the key pair is made and registered on the first call
  // and shared by later ones. The fixed seed gives the same keys in each run, which keeps a saved
  // input reproducible.
  static const SigningPair pair = [] {
    SigningPair made;
    uint8_t seed[crypto_sign_SEEDBYTES];
    std::memset(seed, kFuzzSigningSeed, sizeof seed);
    Check(sodium_init() >= 0);
    crypto_sign_seed_keypair(made.publicKey.data(), made.secret, seed);
    r6m::SetManifestKeys({made.publicKey});
    return made;
  }();
  return pair;
}

// The signature covers the body alone, not the header line put before it. Its 64 bytes become 128
// lower-case hex digits, high half first: 0x5A is written as "5a".
std::string SignedText(const std::string& body) {
  const SigningPair& pair = Signer();
  uint8_t signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr, reinterpret_cast<const uint8_t*>(body.data()), body.size(),
                       pair.secret);
  static const char kHex[] = "0123456789abcdef";
  std::string text = "r6patch 2 ";
  for (uint8_t b : signature) {
    text += kHex[b >> 4];
    text += kHex[b & 15];
  }
  return text + "\n" + body;
}

void ReadSigned(const std::string& text) {
  // Called for its side effect: the trusted key must be set before the parser checks a signature,
  // even when the text did not come from SignedText.
  Signer();
  r6m::Manifest manifest;
  int64_t serial = 0;
  std::string error;
  if (r6m::ParseSigned(text, manifest, serial, error)) {
    CheckManifest(manifest);
    // Stricter than for a plain manifest: an accepted signed one must carry a hash for each entry,
    // since the signature vouches for file contents only through the hashes.
    for (const auto& entry : manifest) Check(entry.second.hasHash);
  } else {
    Check(!error.empty());
  }
}

// Each record of the pack at `path` decodes to the length it names when compressed, and
// to its stored bytes as they are when not.
void CheckRecords(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  Check(fd >= 0);
  struct stat st {};
  Check(::fstat(fd, &st) == 0);
  r6m::PackIndexPlace place;
  std::vector<r6m::PackRecord> records;
  std::string error;
  if (r6m::ReadPackIndex(fd, uint64_t(st.st_size), kFuzzPackKey, place, records, error)) {
    Check(place.position + place.stored <= uint64_t(st.st_size));
    Bytes stored, bytes;
    for (const r6m::PackRecord& record : records) {
      // A well-formed index may still name bytes that cannot be read, so a refused record is
      // skipped and the next one is tried.
      if (!r6m::ReadPackStored(fd, uint64_t(st.st_size), record.entry, stored, error)) continue;
      Check(stored.size() == record.entry.stored);
      if (r6m::DecodePackEntry(kFuzzPackKey, record.entry, stored, bytes, error)) {
        Check(bytes.size() == (record.entry.compressed ? record.entry.length : record.entry.stored));
      } else {
        // Only a compressed entry may fail to decode, and then it must leave no bytes and give a
        // reason. Stored bytes that are not compressed have nothing to fail on, so a failure there
        // traps.
        Check(record.entry.compressed && bytes.empty() && !error.empty());
      }
    }
  } else {
    Check(!error.empty());
  }
  ::close(fd);
}

// Reads the pack at "packs/fuzz.vek" through the pack set, the format's steps and the
// update pack: the records hold, and the update pack, after taking one more
// file, reads it back when opened again.
void ReadPackFile(const Bytes& file) {
  const std::string folder = r6test::FuzzFolder() / "packs";
  const std::string path = folder + "/fuzz.vek";
  std::filesystem::create_directories(folder);
  Check(r6test::WriteWholeFile(path, std::string(file.begin(), file.end())));
  std::vector<std::string> names;
  {
    r6m::PackSet set;
    const uint64_t files = set.Mount(folder, kFuzzPackKey);
    names = set.List("");
    Check(names.size() == files && set.Files() == files);
    Bytes bytes;
    for (const std::string& name : names) {
      Check(set.SizeOf(name) >= 0);
      // The result is ignored because an entry's content may be damaged although the index lists
      // it. The size comes from the index, so that must be known for each listed name.
      set.Read(name, bytes);
    }
  }
  CheckRecords(path);
  const Bytes added = {'a', 'd', 'd', 'e', 'd'};
  {
    r6m::UpdatePack pack;
    // Refusing a damaged file is a valid outcome. Once a pack has opened, though, adding a file
    // and committing must work whatever the pack already held.
    if (!pack.Open(path, kFuzzPackKey)) return;
    Bytes bytes;
    for (const std::string& name : names) {
      pack.SizeOf(name);
      pack.Read(name, bytes);
    }
    Check(pack.Add("fuzz/added.txt", added));
    Check(pack.Commit());
  }
  // A new object has to find the added file through what the commit left on disk, not through
  // state kept in memory.
  r6m::UpdatePack again;
  Check(again.Open(path, kFuzzPackKey));
  Bytes bytes;
  Check(again.Read("fuzz/added.txt", bytes) && bytes == added);
}

// A pack around an inflated index and the entries' plain bytes, laid out as the writer
// lays them out: header, entries, index.
Bytes BuildPack(const uint8_t* data, size_t size) {
  if (size < 2) return {};
  // The claimed index length is cut to the bytes present: with ten bytes of input and a claim of
  // 500, the index gets the remaining eight and the entries none.
  const size_t n = std::min<size_t>(Get(data, 2), size - 2);
  const uint8_t* index = data + 2;
  Bytes file(r6m::kPackHeaderSize);
  file.insert(file.end(), index + n, data + size);
  // Scrambling depends on the position in the file, so each part is scrambled with the offset at
  // which it will lie. The entries start right after the header.
  r6m::PackScramble(kFuzzPackKey, r6m::kPackHeaderSize, file.data() + r6m::kPackHeaderSize,
               file.size() - r6m::kPackHeaderSize);
  Bytes packed;
  Check(r6m::DeflateZlib(index, n, r6m::kPackLevelUpdate, r6m::kDeflateAnySize, packed));
  r6m::PackIndexPlace place;
  // Taken before the index is appended, while the file's size is still the offset where the index
  // will start. The header is built last because it records this place.
  place.position = file.size();
  place.stored = uint32_t(packed.size());
  place.length = uint32_t(n);
  r6m::PackScramble(kFuzzPackKey, place.position, packed.data(), packed.size());
  file.insert(file.end(), packed.begin(), packed.end());
  r6m::BuildPackHeader(kFuzzPackKey, place, file.data());
  return file;
}

void ReadZlib(const uint8_t* data, size_t size) {
  if (size < 4) return;
  const size_t length = Get(data, 4);
  Bytes out;
  if (!r6m::InflateZlibExact(data + 4, size - 4, length, out)) {
    Check(out.empty());
    return;
  }
  Check(out.size() == length);
  Bytes again, back;
  Check(r6m::DeflateZlib(out.data(), out.size(), 1, r6m::kDeflateAnySize, again));
  // Whatever inflates must survive a round trip: the content is packed again at level 1 and has to
  // come back unchanged.
  Check(r6m::InflateZlibExact(again.data(), again.size(), out.size(), back) && back == out);
}

void ReadNews(const std::string& text) {
  const std::vector<r6m::NewsItem> items = r6m::NewsFeed::Parse(text);
  for (const r6m::NewsItem& item : items) {
    Check(!item.title.empty());
    // Links come from outside, so an item may keep one only if it passes as a web page address;
    // otherwise the field must be empty.
    Check(item.link.empty() || r6m::WebAddress(item.link));
    Check(item.kind >= 0 && item.kind <= 3);
  }
}

}  // namespace

void RunPatchInput(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const uint8_t* rest = data + 1;
  const size_t n = size - 1;
  const std::string text(reinterpret_cast<const char*>(rest), n);
  // The modulo gives each byte value a reader: 11 % 8 is 3, so 0x0B reads a pack file.
  switch (data[0] % kPatchReaders) {
    case kManifestText:
      ReadManifestText(text);
      break;
    case kSignedAsSent:
      ReadSigned(text);
      break;
    case kSignedBody:
      ReadSigned(SignedText(text));
      break;
    case kPackFile:
      ReadPackFile(Bytes(rest, rest + n));
      break;
    case kPackPlain: {
      Bytes file(rest, rest + n);
      // Bytes 0 to 7 stay as given and scrambling starts at offset 8, matching the position used
      // when the seeds were unscrambled. Mutations thus reach the pack's fields directly. A file
      // of eight bytes or fewer passes unchanged.
      if (file.size() > 8) r6m::PackScramble(kFuzzPackKey, 8, file.data() + 8, file.size() - 8);
      ReadPackFile(file);
      break;
    }
    case kPackIndex:
      ReadPackFile(BuildPack(rest, n));
      break;
    case kZlibStream:
      ReadZlib(rest, n);
      break;
    default:
      ReadNews(text);
      break;
  }
}

}  // namespace r6fuzz
