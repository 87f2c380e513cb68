#pragma once
// The buffer in which client packets are built: little-endian appends, fields
// whose width the profile gives, and fields laid out at profile offsets.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/profile.h"

namespace r6net {

// Widths, field sizes and paddings come from the profile, which may be damaged: no
// single field or padding grows a packet past this many bytes, so a wild value gives
// a packet that fails its layout check instead of gigabytes of zeros.
constexpr size_t kMaxFieldBytes = 65536;

struct Writer {
  std::vector<uint8_t> bytes;

  void U8(uint32_t value) { bytes.push_back(static_cast<uint8_t>(value)); }
  void U16(uint32_t value);
  void U32(uint32_t value);
  void U64(uint64_t value);
  // `width` bytes of `value`, least significant first; zero beyond 8 bytes; nothing for width <= 0
  // (at most kMaxFieldBytes).
  void Width(uint64_t value, int width);
  void Append(const std::vector<uint8_t>& payload);
  // A fixed text field of `field` bytes (at most kMaxFieldBytes): at most field - 1 bytes of the
  // text, then zero bytes.
  void Text(const std::string& text, size_t field);
  // Zero bytes until the packet is `length` bytes long (nothing when it already is), at most
  // until kMaxFieldBytes.
  void ZerosUntil(int64_t length);
  // Bounded write at an offset: each byte only while inside the buffer; nothing for a negative offset.
  void Put(int64_t offset, uint64_t value, int width);
  // Bounded copy of at most `limit` bytes of a text at an offset.
  void PutText(int64_t offset, const std::string& text, size_t limit);
};

// The three wire bytes of an item position: window, then the cell as u16.
// A position without a window part (at most 65536 unsigned) addresses window 1, the inventory.
void ItemPos(Writer& writer, int32_t position);

// Starts `writer` with the header byte of the client packet `name`; false with
// "profile has no " and the name when the profile lacks it.
bool BeginPacket(const Profile& profile, const std::string& name, Writer& writer, std::string& error);

// Bounded write of `structure`.`field` at its profile offset (or `fallback`).
void PutField(Writer& writer, const Profile& profile, const std::string& structure,
              const std::string& field, uint64_t value, int width, int32_t fallback = -1);
void PutTextField(Writer& writer, const Profile& profile, const std::string& structure,
                  const std::string& field, const std::string& text, size_t limit, int32_t fallback = -1);

}  // namespace r6net
