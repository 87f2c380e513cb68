#pragma once
// The protocol profile of one server build: every header, size, offset and
// constant the client uses, looked up by name.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace r6net {

// How to frame one packet that the server sends.
struct ServerPacket {
  uint32_t size = 0;        // whole packet, header included; the framing size of a fixed packet
  bool dynamic = false;     // the packet carries its own length after the header
  uint8_t lengthBytes = 2;  // width of that length: 2, or 4 for "dynamic32"
  std::string name;
};

// When a dynamic packet has `value` at `position`, `addend` corrects its declared length.
struct SizeFixup {
  uint8_t header = 0;
  int32_t position = 0;
  uint8_t value = 0;
  int32_t addend = 0;
};

// When the byte at `position` ANDed with `mask` is non-zero, `addend` grows the declared length.
struct SizeExtension {
  uint8_t header = 0;
  int32_t position = 0;
  uint32_t mask = 0;
  int32_t addend = 0;
};

struct ClientPacketEntry {
  uint8_t header = 0;
  bool sequenced = false;
};

struct Profile {
  std::map<uint8_t, ServerPacket> serverPackets;
  std::map<std::string, ClientPacketEntry> clientPackets;
  std::map<std::string, int32_t> values;  // "size X", "const X", "offset X.y"
  std::vector<uint8_t> sequence;
  std::vector<SizeFixup> fixups;
  std::vector<SizeExtension> extensions;

  // Reads "protocol.txt" and "sequence.bin" of `folder`.
  bool Load(const std::string& folder, std::string& error);
  // Reads the text of "protocol.txt" into the tables (the sequence table is left alone).
  bool Parse(const std::string& text, std::string& error);

  const ServerPacket* FindServerPacket(uint8_t header) const;
  // Header of the server packet with that name, lowest header first; -1 when none.
  int ServerHeader(const std::string& name) const;
  bool ClientPacket(const std::string& name, uint8_t& header, bool& sequenced) const;
  int32_t Const(const std::string& name, int32_t fallback) const;
  int32_t Size(const std::string& name, int32_t fallback) const;
  int32_t Offset(const std::string& name, int32_t fallback) const;
  // The entries of `wanted` ("const X", "size X", "offset X.y", "cg NAME") the profile does not answer.
  std::vector<std::string> Missing(const std::vector<std::string>& wanted) const;

 private:
  int32_t Value(const char* kind, const std::string& name, int32_t fallback) const;
};

}  // namespace r6net
