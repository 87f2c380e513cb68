#include "tests/net/fuzz/lzo_fuzz.h"

#include <lzo/lzo1x.h>

#include <cstring>
#include <memory>

#include "net/lzo1x_decompress.h"

namespace r6fuzz {
namespace {

// Streams up to this long are also cut at every point; longer ones would slow the run.
constexpr size_t kCutLimit = 512;

void LzoCheck(bool ok) {
  if (!ok) __builtin_trap();
}

// True when the stream decodes with both decoders alike.
bool Compare(const uint8_t* stream, size_t length, size_t wanted) {
  // Exactly sized heap copies, so a sanitizer sees any access past either end.
  std::unique_ptr<uint8_t[]> input(new uint8_t[length ? length : 1]);
  if (length) std::memcpy(input.get(), stream, length);
  std::unique_ptr<uint8_t[]> ours(wanted ? new uint8_t[wanted] : nullptr);
  const bool oursOk = r6net::Lzo1xDecompress(input.get(), length, ours.get(), wanted);
  if (length == 0) {
    LzoCheck(!oursOk);
    return oursOk;
  }

  std::unique_ptr<uint8_t[]> theirs(new uint8_t[wanted ? wanted : 1]);
  lzo_uint written = wanted;
  const int result = lzo1x_decompress_safe(input.get(), length, theirs.get(), &written, nullptr);
  const bool theirsOk = (result == LZO_E_OK || result == LZO_E_INPUT_NOT_CONSUMED) && written == wanted;
  LzoCheck(oursOk == theirsOk);
  if (oursOk && wanted) LzoCheck(std::memcmp(ours.get(), theirs.get(), wanted) == 0);
  return oursOk;
}

}  // namespace

void RunLzoInput(const uint8_t* data, size_t size) {
  static const bool ready = lzo_init() == LZO_E_OK;
  LzoCheck(ready);
  if (size < 2) return;
  const size_t wanted = data[0] | size_t(data[1]) << 8;
  const uint8_t* stream = data + 2;
  const size_t length = size - 2;
  if (!Compare(stream, length, wanted) || length > kCutLimit) return;
  for (size_t cut = 0; cut < length; ++cut) Compare(stream, cut, wanted);
}

}  // namespace r6fuzz
