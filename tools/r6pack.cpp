// r6pack: builds ".vek" packs from a folder and lists what a pack holds.
//   r6pack pack <folder> <out.vek> <key as 16 hex digits>
//   r6pack list <file.vek> <key as 16 hex digits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "base/hex.h"
#include "data/pack_format.h"
#include "data/pack_writer.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: r6pack pack <folder> <out.vek> <key>\n"
               "       r6pack list <file.vek> <key>\n"
               "key: 16 hexadecimal digits\n");
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "r6pack: %s\n", message.c_str());
  return 1;
}

bool ReadFile(const fs::path& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Regular files under `folder` as relative paths with "/" separators, sorted by bytes.
bool CollectFiles(const fs::path& folder, const fs::path& skip, std::vector<std::string>& names,
                  std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error = "not a folder: " + folder.string();
    return false;
  }
  fs::recursive_directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    if (!skip.empty() && fs::equivalent(it->path(), skip, typeError)) continue;
    names.push_back(it->path().lexically_relative(folder).generic_string());
  }
  if (ec) {
    error = "cannot walk " + folder.string() + ": " + ec.message();
    return false;
  }
  std::sort(names.begin(), names.end());
  return true;
}

int Pack(const std::string& folder, const std::string& out, uint64_t key) {
  std::error_code ec;
  fs::path outPath = fs::absolute(out, ec);
  // The output may sit inside the folder; an older copy of it must not be packed.
  fs::path skip = fs::exists(outPath, ec) ? outPath : fs::path();
  std::vector<std::string> names;
  std::string error;
  if (!CollectFiles(folder, skip, names, error)) return Fail(error);

  r6m::PackWriter writer;
  if (!writer.Open(out, key)) return Fail("cannot create " + out);
  // A half-written pack is not a pack; leave nothing behind on failure.
  auto abandon = [&](const std::string& message) {
    fs::remove(out, ec);
    return Fail(message);
  };
  std::vector<uint8_t> bytes;
  for (const std::string& name : names) {
    if (!ReadFile(fs::path(folder) / name, bytes)) return abandon("cannot read " + name);
    if (!writer.Add(name, bytes)) return abandon("cannot add " + name + " to " + out);
  }
  if (!writer.Finish()) return abandon("cannot finish " + out);
  std::printf("%zu files, %llu bytes\n", names.size(), static_cast<unsigned long long>(writer.Stored()));
  return 0;
}

int List(const std::string& file, uint64_t key) {
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail("cannot open " + file);
  struct stat st;
  r6m::PackIndexPlace place;
  std::vector<r6m::PackRecord> records;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            r6m::ReadPackIndex(fd, static_cast<uint64_t>(st.st_size), key, place, records);
  close(fd);
  if (!ok) return Fail(file + " is not a pack under this key");
  for (const r6m::PackRecord& r : records) {
    std::fwrite(r.name.data(), 1, r.name.size(), stdout);
    std::fputc('\n', stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  uint64_t key = 0;
  if (args[0] == "pack" && args.size() == 4) {
    if (!r6m::ParseHex64(args[3], key)) return Fail("key must be 16 hexadecimal digits");
    return Pack(args[1], args[2], key);
  }
  if (args[0] == "list" && args.size() == 3) {
    if (!r6m::ParseHex64(args[2], key)) return Fail("key must be 16 hexadecimal digits");
    return List(args[1], key);
  }
  return Usage();
}
