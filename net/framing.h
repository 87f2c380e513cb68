#pragma once
// Cutting server packets out of the deciphered byte stream by the profile.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/packet.h"
#include "net/profile.h"

namespace r6net {

// No packet is waited for beyond this many bytes (declared length, fixed size or
// extension byte); more is a protocol error rather than a buffer the server can
// make us grow without end.
constexpr uint32_t kMaxDynamicPacket = 4u << 20;

enum class Frame { Packet, NeedMore, Error };

// Name and length of the packet last taken, kept for error texts.
struct LastPacket {
  const std::string* name = nullptr;
  size_t length = 0;
  std::string Text() const;  // "NAME (N bytes)", or "none"
};

// Takes the next packet from `buffer` starting at `head`: skips zero padding,
// frames by the profile and moves `head` past what it took. NeedMore leaves
// `head` after any padding; Error leaves it at the offending header.
Frame TakePacket(const Profile& profile, const std::vector<uint8_t>& buffer, size_t& head,
                 Packet& packet, LastPacket& last, std::string& error);

}  // namespace r6net
