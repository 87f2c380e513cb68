/*
 * Cuts one whole server packet at a time out of the receive buffer. The header byte selects a
 * profile entry, which gives a fixed length or says how to read it from the packet. Until all of
 * the packet has arrived nothing is copied and the length is worked out anew on the next call.
 */
#include "net/framing.h"

#include "base/hex.h"

namespace r6net {

std::string LastPacket::Text() const {
  if (!name) return "none";
  return *name + " (" + std::to_string(length) + " bytes)";
}

Frame TakePacket(const Profile& profile, const std::vector<uint8_t>& buffer, size_t& head,
                 Packet& packet, LastPacket& last, std::string& error) {
  const size_t size = buffer.size();
  while (head < size && buffer[head] == 0) ++head;
  if (head >= size) return Frame::NeedMore;

  const uint8_t* at = buffer.data() + head;
  const size_t have = size - head;
  const ServerPacket* entry = profile.FindServerPacket(at[0]);
  if (!entry) {
    // Without an entry there is no length to skip by, so framing cannot go on past this byte.
    error = "unknown server packet header " + std::to_string(at[0]) + " after " + last.Text() +
            " (profile does not match this server); next bytes:";
    for (size_t i = 0; i < have && i < 48; ++i) {
      error += ' ';
      r6m::AppendHexByte(error, at[i]);
    }
    return Frame::Error;
  }

  uint64_t length = entry->size;
  // A damaged profile may give sizes or positions no packet has; waiting for that
  // many bytes would let the server grow the buffer without end.
  if (!entry->dynamic && length > kMaxDynamicPacket) {
    error = "packet " + entry->name + " has size " + std::to_string(length) +
            " (over the limit) after " + last.Text();
    return Frame::Error;
  }
  if (entry->dynamic) {
    const size_t width = entry->lengthBytes;
    if (have < 1 + width) return Frame::NeedMore;
    uint32_t declared = 0;
    // The lowest byte comes first: 0x2C 0x01 gives 300.
    for (size_t i = 0; i < width; ++i) declared |= uint32_t(at[1 + i]) << (8 * i);
    int64_t total = declared;
    for (const auto& f : profile.fixups)
      if (f.header == at[0] && size_t(f.position) < have && at[f.position] == f.value) total += f.addend;
    for (const auto& e : profile.extensions) {
      if (e.header != at[0]) continue;
      if (e.position < 0 || uint32_t(e.position) >= kMaxDynamicPacket) {
        error = "dynamic packet " + entry->name + " is extended at byte " + std::to_string(e.position) +
                " (over the limit) after " + last.Text();
        return Frame::Error;
      }
      // Unlike a fixup, an extension waits for its byte, because the length depends on it: 20
      // declared with an addend of 4 is 24 when the bit is set.
      if (size_t(e.position) >= have) return Frame::NeedMore;
      if (at[e.position] & e.mask) total += e.addend;
    }
    // With a 2-byte length field the smallest total accepted is 3, the header plus that field. A
    // total of 0 would leave `head` in place and yield the same packet forever.
    if (total <= int64_t(width) || total > int64_t(kMaxDynamicPacket)) {
      error = "dynamic packet " + entry->name + " declares size " + std::to_string(total);
      if (total > int64_t(kMaxDynamicPacket)) error += " (over the limit)";
      error += " after " + last.Text();
      return Frame::Error;
    }
    length = uint64_t(total);
  }
  if (have < length) return Frame::NeedMore;

  packet.header = at[0];
  packet.bytes.assign(at, at + length);
  head += length;
  // Points at the entry's own string, so it holds only as long as the entry does.
  last.name = &entry->name;
  last.length = length;
  return Frame::Packet;
}

}  // namespace r6net
