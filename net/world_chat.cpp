// Chat and command lines (with the few command words the world consumes itself), whispers,
// the messenger's friend lists and the partner.
#include <cstring>

#include "net/wire_read.h"
#include "net/world.h"
#include "net/world_layout.h"

namespace r6net {
namespace {

// Turns chat, whisper, messenger and partner packets into state and capped queues that the rest of
// the program reads. A line of the command type goes to CommandWord first, which may change an
// entity, warStatus or observerMode; only lines it doesn't consume are queued in commandLines.
// Most field positions come from Layout().social, while the partner packets use fixed ones. Each
// handler returns true even when a packet is too short to use, so such a packet counts as handled
// and changes nothing.
constexpr char kCountryWord[] = "r6country ";
constexpr char kWarWord[] = "WarUC ";
constexpr char kObserverWord[] = "ObserverMode ";
constexpr char kObserverCountWord[] = "ObserverCount ";
enum MessengerSub : int32_t { kList = 0, kLogin = 1, kLogout = 2, kDetails = 5 };
constexpr uint32_t kLoggedOutState = 4;
// One leading byte, 25 bytes of name and one byte of points: 1 + 25 + 1 = 27.
constexpr size_t kLoverInfoMinimum = 27;
constexpr int64_t kLoverNameLength = 25;

// The length of `word` when `text` begins with it, byte for byte; 0 otherwise.
template <size_t N>
size_t Begins(const std::string& text, const char (&word)[N]) {
  // N counts the terminating zero, so for "WarUC " N is 7 and the result is 6, the position where
  // scanning the numbers starts. compare stops at the end of a shorter text, which then simply
  // doesn't match.
  return text.compare(0, N - 1, word) == 0 ? N - 1 : 0;
}

}  // namespace

// Scores are kept per direction, so (first, second) and (second, first) are separate entries. A
// missing one counts as 0 and isn't inserted by the lookup.
void World::SetWarStatus(uint32_t first, int32_t firstValue, uint32_t second, int32_t secondValue,
                         int32_t lastValue) {
  auto score = [this](uint32_t a, uint32_t b) {
    auto it = warScores.find({a, b});
    return it == warScores.end() ? 0 : it->second;
  };
  warStatus = {int32_t(first), int32_t(second), firstValue, secondValue, lastValue, score(first, second),
               score(second, first)};
}

// The command words the world keeps for itself; true when the line is consumed.
bool World::CommandWord(const std::string& text) {
  // A line with this word is consumed even when its numbers are malformed or the entity isn't in
  // view. The vid limit matters because the cast would otherwise cut a larger number down to some
  // other entity's vid.
  if (size_t at = Begins(text, kCountryWord)) {
    uint64_t vid = 0, country = 0;
    if (ScanUnsigned(text, at, vid) && ScanUnsigned(text, at, country) && vid <= UINT32_MAX) {
      if (Entity* e = FindMutable(uint32_t(vid))) e->country = int32_t(uint32_t(country));
    }
    return true;
  }
  if (size_t at = Begins(text, kWarWord)) {
    uint64_t first = 0, second = 0;
    int32_t firstValue = 0, secondValue = 0, lastValue = 0;
    // The numbers alternate: "WarUC 10 3 20 5 7" means guild 10 with value 3, guild 20 with value
    // 5, and last value 7. The status changes only if all five scan.
    if (ScanUnsigned(text, at, first) && ScanInt(text, at, firstValue) && ScanUnsigned(text, at, second) &&
        ScanInt(text, at, secondValue) && ScanInt(text, at, lastValue))
      SetWarStatus(uint32_t(first), firstValue, uint32_t(second), secondValue, lastValue);
    return true;
  }
  if (size_t at = Begins(text, kObserverWord)) {
    int32_t on = 0;
    ScanInt(text, at, on);
    observerMode = on != 0;
    return true;
  }
  return Begins(text, kObserverCountWord) != 0;
}

bool World::OnChat(const Packet& packet, int64_t) {
  const SocialLayout& l = Layout().social;
  const auto& b = packet.bytes;
  const ServerPacket* entry = profile.FindServerPacket(packet.header);
  // The text is whatever follows the packet's fixed size. With no profile entry the start is the
  // packet's end, which leaves no text.
  const int64_t start = entry ? int64_t(entry->size) : int64_t(b.size());
  ChatLine line{ReadU8(b, l.chatType.at), ReadU32(b, l.chatVid.at), ReadText(b, start, int64_t(b.size()) - start)};
  if (line.type == l.chatCommand) {
    if (CommandWord(line.text)) return true;
    // At the cap, new command lines are dropped and the earlier ones stay. CommandWord has to run
    // before the text is moved out.
    if (commandLines.size() < kCommandLineCap) commandLines.push_back(std::move(line.text));
  } else if (!line.text.empty()) {
    PushCapped(chatLines, std::move(line), kChatLineCap);
  }
  return true;
}

bool World::OnWhisper(const Packet& packet, int64_t) {
  const SocialLayout& l = Layout().social;
  const auto& b = packet.bytes;
  const int64_t s = l.whisperSize, size = int64_t(b.size());
  // The fixed part must be whole: the sender's name fills it up to its end, and the message is
  // everything after it.
  if (s <= 0 || size < s) return true;
  PushCapped(whispers,
             Whisper{ReadU8(b, l.whisperType.at), ReadText(b, l.whisperFrom.at, s - l.whisperFrom.at),
                     ReadText(b, s, size - s)},
             kWhisperCap);
  return true;
}

bool World::OnMessenger(const Packet& packet, int64_t) {
  const SocialLayout& l = Layout().social;
  const auto& b = packet.bytes;
  const int64_t h = l.messengerHeader, size = int64_t(b.size());
  switch (ReadU8(b, l.messengerSub.at)) {
    case kList:
      // Each entry is at least its two bytes long, so the walk always moves on.
      for (int64_t at = h; Fits(at, 2, b.size());) {
        const int64_t length = ReadU8(b, at + 1);
        if (!Fits(at + 2, length, b.size())) break;
        // Bit 0 of the first byte means online. Friends not named in this list keep their earlier
        // entry, since the map isn't cleared.
        friendsOnline[ReadText(b, at + 2, length)] = (ReadU8(b, at) & 1) != 0;
        at += 2 + length;
      }
      break;
    case kLogin:
    case kLogout: {
      const int64_t length = ReadU8(b, h);
      if (size < h + 1 + length) break;
      const std::string name = ReadText(b, h + 1, length);
      const bool login = ReadU8(b, l.messengerSub.at) == kLogin;
      friendsOnline[name] = login;
      if (!login) {
        // A logout creates the detail entry if there was none; a login leaves the details as they
        // are.
        FriendDetail& detail = friendDetails[name];
        detail.online = false;
        detail.state = kLoggedOutState;
      }
      break;
    }
    case kDetails:
      for (int64_t at = h; Fits(at, 1, b.size());) {
        // An entry is a length byte, the name, nine fixed bytes from e, a message length and the
        // message. With a 3-byte name and a 2-byte message at 0, e is 4, the message starts at 14
        // and the next entry at 16.
        const int64_t e = at + 1 + ReadU8(b, at);
        // Covers the unchecked indexing of e to e + 8 below. The length byte at e + 9 is covered
        // by the next check, which breaks whatever length was read.
        if (size < e + 9) break;
        const int64_t messageLength = ReadU8(b, e + 9);
        if (size < e + 10 + messageLength) break;
        FriendDetail detail;
        detail.online = b[size_t(e)] != 0;
        detail.info1 = b[size_t(e + 1)];
        detail.info2 = b[size_t(e + 2)];
        detail.channel = b[size_t(e + 3)];
        detail.mapIndex = ReadI32(b, e + 4);
        detail.state = b[size_t(e + 8)];
        detail.message = ReadText(b, e + 10, messageLength);
        friendDetails[ReadText(b, at + 1, e - at - 1)] = std::move(detail);
        at = e + 10 + messageLength;
      }
      break;
    default: break;
  }
  return true;
}

bool World::OnLoverInfo(const Packet& packet, int64_t) {
  const auto& b = packet.bytes;
  if (b.size() < kLoverInfoMinimum) return true;
  loverKnown = true;
  loverName = ReadText(b, 1, kLoverNameLength);
  lovePoints = b[26];
  return true;
}

bool World::OnLovePoint(const Packet& packet, int64_t) {
  if (packet.bytes.size() > 1) lovePoints = packet.bytes[1];
  return true;
}

}  // namespace r6net
