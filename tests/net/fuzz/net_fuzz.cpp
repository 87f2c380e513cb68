/*
 * Splits an input at its first "%%" line into profile text and a server byte stream, then drives
 * the packet framer as a connection would: append a chunk, take packets until more bytes are
 * needed, drop what was consumed. A broken promise of the parser or framer traps, which a fuzzer
 * reports as a crash.
 */
#include "tests/net/fuzz/net_fuzz.h"

#include <string>
#include <string_view>
#include <vector>

#include "net/framing.h"
#include "net/profile.h"
#include "net/xtea.h"

namespace r6fuzz {
namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

const r6net::TeaKey kKey = {0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210};

}  // namespace

void RunNetInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find("\n%%\n");
  r6net::Profile profile;
  std::string error;
  if (!profile.Parse(std::string(input.substr(0, split)), error)) {
    Check(!error.empty());
    return;
  }
  if (split == std::string_view::npos) return;

  // The separator "\n%%\n" is four bytes long, so the stream begins right after it and may be
  // empty.
  std::vector<uint8_t> stream(data + split + 4, data + size);
  if (!stream.empty() && (stream[0] & 1)) r6net::TeaDecrypt(stream.data(), stream.size(), kKey);

  std::vector<uint8_t> buffer;
  size_t head = 0, at = 0, taken = 0;
  r6net::Packet packet;
  r6net::LastPacket last;
  while (at < stream.size()) {
    // Chunks of 1 to 61 bytes, sized by the stream itself, cut packets at varying places and still
    // replay alike: a byte of 130 gives 1 + 130 % 61 = 9.
    const size_t chunk = 1 + stream[at] % 61;
    const size_t end = at + chunk < stream.size() ? at + chunk : stream.size();
    if (head > 0) {  // what the connection does before each read
      buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(head));
      head = 0;
    }
    buffer.insert(buffer.end(), stream.begin() + static_cast<std::ptrdiff_t>(at),
                  stream.begin() + static_cast<std::ptrdiff_t>(end));
    at = end;
    for (;;) {
      const size_t before = head;
      r6net::Frame frame = r6net::TakePacket(profile, buffer, head, packet, last, error);
      Check(head <= buffer.size());
      if (frame == r6net::Frame::Error) {
        Check(!error.empty());
        return;
      }
      if (frame == r6net::Frame::NeedMore) break;
      Check(!packet.bytes.empty() && packet.bytes[0] == packet.header && packet.header != 0);
      Check(packet.bytes.size() <= r6net::kMaxDynamicPacket);
      // A packet that did not move head forward would keep this loop running forever.
      Check(head > before);
      const r6net::ServerPacket* entry = profile.FindServerPacket(packet.header);
      Check(entry != nullptr);
      if (!entry->dynamic) Check(packet.bytes.size() == entry->size);
      taken += packet.bytes.size();
    }
  }
  Check(taken <= stream.size());
}

}  // namespace r6fuzz
