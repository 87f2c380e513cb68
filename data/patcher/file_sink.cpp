/*
 * Takes a byte stream in pieces, inflates it if it is gzip, and stores the result in a file or a
 * caller's vector. Write passes plain pieces straight to Put and runs gzip pieces through zlib
 * first; Put enforces the size limit, hashes, counts and stores. Limit, count and digest therefore
 * all refer to the inflated content. The vector given to the second constructor must outlive the
 * writing.
 */
#include "data/patcher/file_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "data/patcher/sha256.h"

namespace r6m {
namespace {

constexpr size_t kInflateBuffer = 65536;

bool WriteAll(int fd, const uint8_t* data, size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    // A zero return counts as failure too, since retrying it could loop forever.
    if (n <= 0) return false;
    data += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void MakeDirectories(const std::string& path) {
  // Only what stands before a slash is created: "/a/b/c.txt" makes "/a" and "/a/b". The search
  // starts at 1 to skip the root. Results are ignored because existing folders fail harmlessly.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    ::mkdir(path.substr(0, slash).c_str(), 0755);
}

std::string EncodeUrlName(const std::string& name) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(name.size());
  for (unsigned char c : name) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                c == '.' || c == '/' || c == '_' || c == '~';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return out;
}

struct FileSink::Impl {
  int fd = -1;
  std::vector<uint8_t>* memory = nullptr;  // collects instead of the file
  bool gzip = false;
  bool ready = false;  // inflation initialised
  bool ended = false;
  bool overflowed = false;
  bool closed = false;
  uint64_t limit = 0;
  uint64_t written = 0;
  z_stream zs{};
  Sha256 hash;
  std::vector<uint8_t> out;

  bool Put(const uint8_t* data, size_t length) {
    // `written` never exceeds `limit`, so this subtraction cannot wrap, while a sum could. With
    // limit 100 and 90 written, 10 bytes fit and 11 are refused whole.
    if (length > limit - written) {
      overflowed = true;
      return false;
    }
    hash.Update(data, length);
    written += length;
    if (memory) {
      memory->insert(memory->end(), data, data + length);
      return true;
    }
    return WriteAll(fd, data, length);
  }

  void StartInflation(bool isGzip) {
    gzip = isGzip;
    if (gzip) {
      // If this fails, `ready` stays false: Write refuses and the destructor skips inflateEnd.
      ready = inflateInit2(&zs, 31) == Z_OK;  // 15 window bits + 16 for the gzip wrapper
      out.resize(kInflateBuffer);
    }
  }
};

FileSink::FileSink(const std::string& path, bool gzip, uint64_t limit) : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  s.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  s.limit = limit;
  s.StartInflation(gzip);
}

FileSink::FileSink(std::vector<uint8_t>& into, bool gzip, uint64_t limit) : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  s.memory = &into;
  into.clear();
  // The size is known; growth beyond a large reservation still works.
  into.reserve(static_cast<size_t>(std::min<uint64_t>(limit, 64u << 20)));
  s.limit = limit;
  s.StartInflation(gzip);
}

FileSink::~FileSink() {
  Close();
  if (impl_->ready) inflateEnd(&impl_->zs);
}

bool FileSink::Write(const uint8_t* bytes, size_t length) {
  Impl& s = *impl_;
  if (s.fd < 0 && !s.memory) return false;
  if (!s.gzip) return s.Put(bytes, length);
  if (!s.ready) return false;
  if (length == 0) return true;
  // The cast only satisfies zlib's non-const field; inflate does not change its input.
  s.zs.next_in = const_cast<Bytef*>(bytes);
  s.zs.avail_in = static_cast<uInt>(length);
  // Bytes after the end of the stream are ignored. A full output buffer may
  // leave output inside zlib, so go round once more even without input.
  while (!s.ended) {
    s.zs.next_out = s.out.data();
    s.zs.avail_out = static_cast<uInt>(s.out.size());
    int rc = inflate(&s.zs, Z_NO_FLUSH);
    size_t produced = s.out.size() - s.zs.avail_out;
    // Not an error: the round before used up the input while exactly filling the buffer, and
    // nothing was left inside zlib.
    if (rc == Z_BUF_ERROR && produced == 0 && s.zs.avail_in == 0) break;  // wants the next piece
    if (rc != Z_OK && rc != Z_STREAM_END) return false;
    if (!s.Put(s.out.data(), produced)) return false;
    // Set after Put, so Ended is true only when the last bytes were accepted too. Plain streams
    // never set it.
    if (rc == Z_STREAM_END) s.ended = true;
    // Room left in the buffer shows that zlib holds no more output for this input.
    if (s.zs.avail_in == 0 && s.zs.avail_out != 0) break;
  }
  return true;
}

bool FileSink::Close() {
  Impl& s = *impl_;
  // Only the first Close can succeed, for memory as for files; the one in the destructor is then a
  // harmless repeat.
  if (s.memory && !s.closed) {
    s.closed = true;
    return true;
  }
  if (s.fd < 0 || s.closed) return false;
  s.closed = true;
  int rc = ::close(s.fd);
  s.fd = -1;
  return rc == 0;
}

// `closed` counts here because Close resets fd to -1, and a file that was opened must still report
// so afterwards.
bool FileSink::Opened() const { return impl_->fd >= 0 || impl_->closed || impl_->memory; }
bool FileSink::Ended() const { return impl_->ended; }
bool FileSink::Overflowed() const { return impl_->overflowed; }
uint64_t FileSink::Written() const { return impl_->written; }

void FileSink::Digest(uint8_t out[32]) {
  // Finishing a copy leaves the running hash intact, so a digest can be taken midway or more than
  // once.
  Sha256 copy = impl_->hash;
  copy.Finish(out);
}

}  // namespace r6m
