// r6pack: builds ".vek" packs from a folder and lists what a pack holds.
//   r6pack pack <folder> <out.vek> <key as 16 hex digits>
//   r6pack list <file.vek> <key as 16 hex digits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/hex.h"
#include "base/local_file.h"
#include "data/pack_format.h"
#include "data/pack_writer.h"

namespace fs = std::filesystem;

namespace r6m {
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

void Warn(const std::string& message) { std::fprintf(stderr, "r6pack: warning: %s\n", message.c_str()); }

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// A name with control characters would reach logs and file names of the
// programs that read the pack.
bool HasControlCharacters(const std::string& name) {
  return std::any_of(name.begin(), name.end(), IsControl);
}

// The name as it may be printed: no control character reaches the terminal.
std::string Printable(std::string name) {
  std::replace_if(name.begin(), name.end(), IsControl, '?');
  return name;
}

// Regular files under `folder` as relative paths with "/" separators, sorted
// by bytes. Symbolic links and special files are skipped, each with a warning.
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
    const std::string name = it->path().lexically_relative(folder).generic_string();
    if (HasControlCharacters(name)) {
      error = "a name with control characters: " + Printable(name);
      return false;
    }
    if (it->is_symlink(typeError)) {
      Warn("skipped " + name + ": a symbolic link");
      continue;
    }
    if (it->is_directory(typeError)) continue;
    if (!it->is_regular_file(typeError)) {
      Warn("skipped " + name + ": not a regular file");
      continue;
    }
    if (!skip.empty() && fs::equivalent(it->path(), skip, typeError)) continue;
    names.push_back(name);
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
  if (!writer.Open(out, key, error)) return Fail(error);
  // A half-written pack is not a pack; leave nothing behind on failure.
  auto abandon = [&](const std::string& message) {
    fs::remove(out, ec);
    return Fail(message);
  };
  std::vector<uint8_t> bytes;
  for (const std::string& name : names) {
    if (!r6m::ReadRegularFile((fs::path(folder) / name).string(), bytes, UINT64_MAX, error)) {
      return abandon("cannot read " + name + ": " + error);
    }
    if (!writer.Add(name, bytes, error)) return abandon("cannot add " + name + " to " + out + ": " + error);
  }
  if (!writer.Finish(error)) return abandon("cannot finish " + out + ": " + error);
  std::printf("%zu files, %llu bytes\n", names.size(), static_cast<unsigned long long>(writer.Stored()));
  return 0;
}

// Lists the names; every entry is read back, so a cut or damaged one is
// found and named.
int List(const std::string& file, uint64_t key) {
  int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail("cannot open " + file + " (" + std::strerror(errno) + ")");
  struct stat st;
  r6m::PackIndexPlace place;
  std::vector<r6m::PackRecord> records;
  std::string error = "not a regular file";
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            r6m::ReadPackIndex(fd, static_cast<uint64_t>(st.st_size), key, place, records, error);
  if (!ok) {
    close(fd);
    return Fail(file + ": " + error);
  }
  int damaged = 0;
  std::vector<uint8_t> stored, bytes;
  for (const r6m::PackRecord& r : records) {
    const std::string shown = Printable(r.name);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    std::fputc('\n', stdout);
    if (!r6m::ReadPackStored(fd, static_cast<uint64_t>(st.st_size), r.entry, stored, error) ||
        !r6m::DecodePackEntry(key, r.entry, stored, bytes, error)) {
      std::fprintf(stderr, "r6pack: %s: %s: %s\n", file.c_str(), shown.c_str(), error.c_str());
      ++damaged;
    }
  }
  close(fd);
  if (damaged > 0) return Fail(file + ": damaged: " + std::to_string(damaged) + " entries do not read back");
  return 0;
}

}  // namespace
}  // namespace r6m

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return r6m::Usage();
  uint64_t key = 0;
  if (args[0] == "pack" && args.size() == 4) {
    if (!r6m::ParseHex64(args[3], key)) return r6m::Fail("key must be 16 hexadecimal digits");
    return r6m::Pack(args[1], args[2], key);
  }
  if (args[0] == "list" && args.size() == 3) {
    if (!r6m::ParseHex64(args[2], key)) return r6m::Fail("key must be 16 hexadecimal digits");
    return r6m::List(args[1], key);
  }
  return r6m::Usage();
}
