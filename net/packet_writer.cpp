/*
 * Builds client packets as bytes, either by appending in wire order or by writing into a buffer
 * that already has its length. BeginPacket empties the buffer before it writes the header byte, so
 * it has to come first. Writes at an offset never grow the buffer, so the room must exist, for
 * instance from ZerosUntil, before PutField or PutTextField can store a value.
 */
#include "net/packet_writer.h"

#include <cstddef>

namespace r6net {

void Writer::U16(uint32_t value) { Width(value, 2); }
void Writer::U32(uint32_t value) { Width(value, 4); }
void Writer::U64(uint64_t value) { Width(value, 8); }

void Writer::Width(uint64_t value, int width) {
  // Shifting a 64-bit value by 64 or more is undefined, so bytes past the eighth are pushed as
  // plain zeros. Width(0x1234, 3) appends 34 12 00.
  for (int i = 0; i < width && size_t(i) < kMaxFieldBytes; ++i) bytes.push_back(i < 8 ? static_cast<uint8_t>(value >> (8 * i)) : 0);
}

void Writer::Append(const std::vector<uint8_t>& payload) {
  bytes.insert(bytes.end(), payload.begin(), payload.end());
}

void Writer::Text(const std::string& text, size_t field) {
  if (field == 0) return;
  if (field > kMaxFieldBytes) field = kMaxFieldBytes;
  // One byte stays reserved for the closing zero: "abcde" in a field of 4 becomes "abc" and a
  // zero.
  size_t n = text.size() < field - 1 ? text.size() : field - 1;
  bytes.insert(bytes.end(), text.begin(), text.begin() + static_cast<ptrdiff_t>(n));
  bytes.resize(bytes.size() + (field - n), 0);
}

void Writer::ZerosUntil(int64_t length) {
  if (length > static_cast<int64_t>(kMaxFieldBytes)) length = static_cast<int64_t>(kMaxFieldBytes);
  if (length > static_cast<int64_t>(bytes.size())) bytes.resize(static_cast<size_t>(length), 0);
}

void Writer::Put(int64_t offset, uint64_t value, int width) {
  if (offset < 0) return;
  for (int i = 0; i < width && i < 8; ++i) {
    int64_t at = offset + i;
    // A value that straddles the end is cut, not refused: its low bytes stay written.
    if (at >= static_cast<int64_t>(bytes.size())) break;
    bytes[static_cast<size_t>(at)] = static_cast<uint8_t>(value >> (8 * i));
  }
}

void Writer::PutText(int64_t offset, const std::string& text, size_t limit) {
  if (offset < 0) return;
  for (size_t i = 0; i < text.size() && i < limit; ++i) {
    int64_t at = offset + static_cast<int64_t>(i);
    if (at >= static_cast<int64_t>(bytes.size())) break;
    bytes[static_cast<size_t>(at)] = static_cast<uint8_t>(text[i]);
  }
}

void ItemPos(Writer& writer, int32_t position) {
  uint32_t bits = static_cast<uint32_t>(position);
  // 65536 gives window 1, cell 0 on either branch; 0x20005 gives the bytes 2, 5, 0.
  writer.U8(bits <= 65536u ? 1u : (bits >> 16) & 0xFF);
  writer.U8(bits & 0xFF);
  writer.U8((bits >> 8) & 0xFF);
}

bool BeginPacket(const Profile& profile, const std::string& name, Writer& writer, std::string& error) {
  uint8_t header = 0;
  bool sequenced = false;
  if (!profile.ClientPacket(name, header, sequenced)) {
    error = "profile has no " + name;
    return false;
  }
  writer.bytes.clear();
  writer.U8(header);
  return true;
}

void PutField(Writer& writer, const Profile& profile, const std::string& structure,
              const std::string& field, uint64_t value, int width, int32_t fallback) {
  // With the default fallback of -1, Put silently drops a field the profile lacks.
  writer.Put(profile.Offset(structure + "." + field, fallback), value, width);
}

void PutTextField(Writer& writer, const Profile& profile, const std::string& structure,
                  const std::string& field, const std::string& text, size_t limit, int32_t fallback) {
  writer.PutText(profile.Offset(structure + "." + field, fallback), text, limit);
}

}  // namespace r6net
