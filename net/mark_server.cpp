/*
 * Downloads guild marks from the mark server, or uploads a mark or symbol, over a separate
 * short-lived connection. Both exchanges are driven by the packets that arrive: the handshake is
 * answered with a login, pings with pongs, and the login phase starts the cipher if the profile
 * asks for it and then sends the actual request. A download goes on from the index list to one
 * request per image, decodes the compressed blocks into that image, and finally cuts each guild's
 * mark out of the images.
 */
#include "net/mark_server.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "net/connection.h"
#include "net/lzo1x_decompress.h"
#include "net/stream_keys.h"
#include "net/wire_read.h"

namespace r6net {
namespace {

// The grids below must cover the same image: 8 blocks of 64 by 10 rows of 48, and 32 marks of 16
// by 40 rows of 12, both make 512 x 480 pixels.
constexpr int kImageWidth = 512, kImageHeight = 480;
constexpr size_t kImageBytes = size_t(kImageWidth) * kImageHeight * 4;
constexpr int kBlockWidth = 64, kBlockHeight = 48, kBlocksAcross = 8, kBlocks = 80;
constexpr size_t kBlockBytes = size_t(kBlockWidth) * kBlockHeight * 4;
constexpr int kMarkWidth = 16, kMarkHeight = 12, kMarksAcross = 32, kMarksPerImage = 1280;
constexpr int kUploadPacketLimit = 64;
// The pixels of one mark, 16 x 12 x 4 bytes.
constexpr size_t kMarkBytes = 768;
constexpr size_t kLargestSymbol = 65528;  // its packet's length field reaches 65,535

using Image = std::vector<uint8_t>;

bool Is(const Profile& profile, const Packet& packet, const char* name) {
  // A name the profile lacks gives a negative number, which equals no header byte.
  return profile.ServerHeader(name) == packet.header;
}

// A phase packet's new phase, or -1 for anything else.
int PhaseOf(const Profile& profile, const Packet& packet) {
  return Is(profile, packet, "HEADER_GC_PHASE") && packet.bytes.size() >= 2 ? packet.bytes[1] : -1;
}

// The server packet's fixed part, where its records begin.
size_t FixedSize(const Profile& profile, const Packet& packet) {
  const ServerPacket* entry = profile.FindServerPacket(packet.header);
  // Without an entry the records are taken to begin at the packet's end, so the loops over them
  // find none.
  return entry ? entry->size : packet.bytes.size();
}

bool SendCrcList(Connection& connection, const Profile& profile, int image, std::string& error) {
  uint8_t header = 0;
  bool sequenced = false;
  if (!profile.ClientPacket("HEADER_CG_MARK_CRCLIST", header, sequenced)) {
    error = "profile lacks HEADER_CG_MARK_CRCLIST";
    return false;
  }
  // At least 2 bytes whatever the profile says, since the header and image number are written to
  // the first two.
  std::vector<uint8_t> bytes(size_t(std::max(profile.Size("TPacketCGMarkCRCList", 2), 2)), 0);
  bytes[0] = header;
  bytes[1] = uint8_t(image);
  return connection.Send("HEADER_CG_MARK_CRCLIST", std::move(bytes), error);
}

// Guild id to mark index, a later entry for a guild replacing the earlier one.
std::map<uint32_t, uint16_t> ReadIndexList(const Profile& profile, const Packet& packet) {
  std::map<uint32_t, uint16_t> table;
  const auto& bytes = packet.bytes;
  const uint16_t count = ReadU16(bytes, profile.Offset("TPacketGCMarkIDXList.count", -1));
  size_t at = FixedSize(profile, packet);
  // The count is the server's word, so the loop also ends when fewer than 4 bytes are left. `at`
  // is compared first because the unsigned subtraction would wrap if the fixed part were longer
  // than the packet.
  for (uint32_t i = 0; i < count && at <= bytes.size() && bytes.size() - at >= 4; ++i, at += 4)
    table[ReadU16(bytes, int64_t(at))] = ReadU16(bytes, int64_t(at) + 2);
  return table;
}

// Needs a full-size image and a position below 80. Position 10 is column 2 of row 1, so its top
// left pixel is (128, 48).
void PutBlock(Image& image, int position, const uint8_t* block) {
  const size_t left = size_t(kBlockWidth) * size_t(position % kBlocksAcross);
  const size_t top = size_t(kBlockHeight) * size_t(position / kBlocksAcross);
  const size_t rowBytes = size_t(kBlockWidth) * 4;
  for (size_t row = 0; row < size_t(kBlockHeight); ++row)
    std::memcpy(&image[((top + row) * kImageWidth + left) * 4], block + row * rowBytes, rowBytes);
}

// Decodes the blocks of one block packet into `image`, stopping at the first entry that
// runs past the packet or names a position outside the image.
void ReadBlocks(const Profile& profile, const Packet& packet, Image& image, std::vector<uint8_t>& block) {
  const auto& bytes = packet.bytes;
  const uint32_t count = ReadU32(bytes, profile.Offset("TPacketGCMarkBlock.count", -1));
  size_t at = FixedSize(profile, packet);
  for (uint32_t i = 0; i < count; ++i) {
    if (at > bytes.size() || bytes.size() - at < 5) return;
    const uint8_t position = bytes[at];
    const uint32_t length = ReadU32(bytes, int64_t(at) + 1);
    at += 5;
    // The position is checked here because PutBlock does not check it: 80 would start below the
    // last row.
    if (bytes.size() - at < length || position >= kBlocks) return;
    // A block that does not decode to exactly 12,288 bytes leaves its place in the image as it
    // was. The next entry is still read, since the length tells where it starts.
    if (r6net::Lzo1xDecompress(bytes.data() + at, length, block.data(), block.size())) PutBlock(image, position, block.data());
    at += length;
  }
}

void CutMarks(const std::map<uint32_t, uint16_t>& table, const std::map<int, Image>& images,
              std::map<uint32_t, GuildMark>& marks) {
  for (const auto& [guild, index] : table) {
    // Index 1300 is cell 20 of image 1, which starts at pixel (320, 0).
    auto image = images.find(index / kMarksPerImage);
    if (image == images.end()) continue;
    const int cell = index % kMarksPerImage;
    const size_t left = size_t(kMarkWidth) * size_t(cell % kMarksAcross);
    const size_t top = size_t(kMarkHeight) * size_t(cell / kMarksAcross);
    GuildMark mark;
    static_assert(sizeof mark.pixels == size_t(kMarkWidth) * kMarkHeight * 4);
    for (size_t row = 0; row < size_t(kMarkHeight); ++row)
      std::memcpy(&mark.pixels[row * kMarkWidth], &image->second[((top + row) * kImageWidth + left) * 4],
                  size_t(kMarkWidth) * 4);
    // A mark of nothing but zeros is left out, so a guild whose block never came or did not decode
    // has no entry.
    if (std::any_of(mark.pixels.begin(), mark.pixels.end(), [](uint32_t pixel) { return pixel != 0; }))
      marks[guild] = mark;
  }
}

bool DownloadOn(Connection& connection, const Profile& profile, std::map<uint32_t, GuildMark>& marks,
                std::string& error, int receiveMs) {
  // A phase the profile lacks becomes -1, which cannot match because only phases of 0 or more are
  // compared.
  const int login = profile.Const("PHASE_LOGIN", -1), close = profile.Const("PHASE_CLOSE", -1);
  std::map<uint32_t, uint16_t> table;
  std::vector<int> wanted;   // image numbers, ascending; the last one is asked next
  std::set<int> wantedOnce;  // every image the index list asked for
  std::map<int, Image> images;
  std::vector<uint8_t> block(kBlockBytes);
  Packet packet;
  for (;;) {
    if (!connection.Receive(packet, receiveMs, error)) {
      // Receive leaves `error` empty on a time-out. The wait applies to each packet, not to the
      // whole download.
      if (error.empty()) error = "mark server timed out";
      return false;
    }
    bool sent = true;
    if (Is(profile, packet, "HEADER_GC_HANDSHAKE")) {
      sent = SendHeaderOnly(connection, profile, "HEADER_CG_MARK_LOGIN",
                            size_t(std::max(profile.Size("TPacketCGMarkLogin", 1), 1)), error);
    } else if (Is(profile, packet, "HEADER_GC_PING")) {
      sent = SendHeaderOnly(connection, profile, "HEADER_CG_PONG", 1, error);
    } else if (const int phase = PhaseOf(profile, packet); phase >= 0) {
      if (phase == close) {
        error = "mark server closed the connection";
        return false;
      }
      if (phase == login) {
        // Before the request, so that the request itself already goes out enciphered.
        StartLoginCipher(connection, profile);
        sent = SendHeaderOnly(connection, profile, "HEADER_CG_MARK_IDXLIST", 1, error);
      }
    } else if (Is(profile, packet, "HEADER_GC_MARK_IDXLIST")) {
      table = ReadIndexList(profile, packet);
      wantedOnce.clear();
      // The set drops duplicates and sorts: indexes 5, 1300 and 1301 give images 0 and 1, and
      // image 1 is asked for first.
      for (const auto& entry : table) wantedOnce.insert(entry.second / kMarksPerImage);
      wanted.assign(wantedOnce.begin(), wantedOnce.end());
      // No guild has a mark, which is a success with an empty result.
      if (wanted.empty()) return true;
      sent = SendCrcList(connection, profile, wanted.back(), error);
    } else if (Is(profile, packet, "HEADER_GC_MARK_BLOCK")) {
      // Blocks before the index list was answered were never asked for.
      if (wanted.empty()) continue;
      const int64_t numberAt = profile.Offset("TPacketGCMarkBlock.imgIdx", -1);
      const int number = packet.bytes.size() >= 6 ? ReadU8(packet.bytes, numberAt) : 0;
      // An image the index list does not use would never be read: it is not kept.
      Image scratch;
      Image& image = wantedOnce.count(number) ? images[number] : scratch;
      // Blocks the server leaves out then read as empty pixels.
      image.assign(kImageBytes, 0);
      ReadBlocks(profile, packet, image, block);
      // One block packet settles the outstanding request whatever image number it carries, so each
      // answer brings the download closer to its end.
      wanted.pop_back();
      if (wanted.empty()) {
        CutMarks(table, images, marks);
        return true;
      }
      sent = SendCrcList(connection, profile, wanted.back(), error);
    }
    if (!sent) return false;
  }
}

}  // namespace

bool SendHeaderOnly(Connection& connection, const Profile& profile, const char* name, size_t length,
                    std::string& error) {
  uint8_t header = 0;
  bool sequenced = false;
  if (!profile.ClientPacket(name, header, sequenced)) {
    error = std::string("profile lacks ") + name;
    return false;
  }
  // At least one byte, because the header is stored at index 0.
  std::vector<uint8_t> bytes(std::max<size_t>(length, 1), 0);
  bytes[0] = header;
  return connection.Send(name, std::move(bytes), error);
}

void StartLoginCipher(Connection& connection, const Profile& profile) {
  // A repeated login phase gets no further than this, so the keys of a running cipher stay as they
  // are.
  if (profile.Const("LEGACY_TEA", 0) <= 0 || connection.cipherOn) return;
  // A key agreed in Connection::Prove takes precedence, and the same key serves both directions.
  const TeaKey key = connection.hasProofKey ? connection.proofKey : LegacyKey();
  connection.StartCipher(key, key);
}

bool DownloadGuildMarks(const Profile& profile, const std::string& host, uint16_t port,
                        std::map<uint32_t, GuildMark>& marks, std::string& error, const MarkServerWaits& waits) {
  // CutMarks fills `marks` only just before success, so a failed call leaves it empty.
  marks.clear();
  error.clear();
  // Checked before connecting: without these headers the replies would never be recognised and the
  // download could not finish.
  if (profile.ServerHeader("HEADER_GC_MARK_IDXLIST") < 0 || profile.ServerHeader("HEADER_GC_MARK_BLOCK") < 0) {
    error = "profile lacks the mark server packets (regenerate it)";
    return false;
  }
  const std::vector<std::string> missing = profile.Missing(
      {"cg HEADER_CG_MARK_LOGIN", "cg HEADER_CG_MARK_IDXLIST", "cg HEADER_CG_MARK_CRCLIST",
       "size TPacketCGMarkLogin", "size TPacketCGMarkCRCList", "offset TPacketGCMarkIDXList.count",
       "offset TPacketGCMarkBlock.imgIdx", "offset TPacketGCMarkBlock.count"});
  if (!missing.empty()) {
    error = "profile lacks " + missing.front();
    return false;
  }
  Connection connection(profile);
  // Set before Connect, so that connecting can be stopped as well.
  connection.stop = waits.stop;
  if (!connection.Connect(host, port, waits.connectMs, error)) return false;
  const bool ok = DownloadOn(connection, profile, marks, error, waits.receiveMs);
  connection.Close();
  return ok;
}

// Logs in, sends the one packet and then goes on reading until the server closes, the wait runs
// out or 64 packets have come. True means that the packet was sent, not that the server accepted
// it.
bool SendOnMarkServer(const Profile& profile, const std::string& host, uint16_t port, const char* name,
                      const std::vector<uint8_t>& packet, std::string& error, const MarkServerWaits& waits) {
  error.clear();
  Connection connection(profile);
  connection.stop = waits.stop;
  if (!connection.Connect(host, port, waits.connectMs, error)) return false;
  const int login = profile.Const("PHASE_LOGIN", -1), close = profile.Const("PHASE_CLOSE", -1);
  bool uploaded = false;
  Packet received;
  for (int i = 0; i < kUploadPacketLimit; ++i) {
    if (!connection.Receive(received, uploaded ? waits.afterUploadMs : waits.receiveMs, error)) break;
    bool sent = true;
    if (Is(profile, received, "HEADER_GC_HANDSHAKE")) {
      sent = SendHeaderOnly(connection, profile, "HEADER_CG_MARK_LOGIN",
                            size_t(std::max(profile.Size("TPacketCGMarkLogin", 1), 1)), error);
    } else if (Is(profile, received, "HEADER_GC_PING")) {
      sent = SendHeaderOnly(connection, profile, "HEADER_CG_PONG", 1, error);
    } else if (const int phase = PhaseOf(profile, received); phase >= 0 && phase == close) {
      // After the upload a close is the normal end; before it, nothing has been delivered and the
      // call fails.
      if (uploaded) break;
      error = "the mark server closed the connection";
      sent = false;
    } else if (phase >= 0 && phase == login && !uploaded) {
      StartLoginCipher(connection, profile);
      // `uploaded` is set only when Send succeeds, and the condition above keeps a second login
      // phase from sending the packet again.
      sent = uploaded = connection.Send(name, packet, error);
    }
    if (!sent) {
      connection.Close();
      return false;
    }
  }
  connection.Close();
  // Reading after the upload may have ended with an error text, such as a closed connection, which
  // no longer matters.
  if (uploaded) error.clear();
  return uploaded;
}

bool UploadGuildMark(const Profile& profile, const std::string& host, uint16_t port, uint32_t guild,
                     const std::vector<uint8_t>& pixels, std::string& error, const MarkServerWaits& waits) {
  uint8_t header = 0;
  bool sequenced = false;
  if (pixels.size() != kMarkBytes || !profile.ClientPacket("HEADER_CG_MARK_UPLOAD", header, sequenced)) {
    error = "no mark to upload, or the profile lacks HEADER_CG_MARK_UPLOAD";
    return false;
  }
  std::vector<uint8_t> packet = {header};
  // The guild id goes lowest byte first: 0x01020304 is sent as 04 03 02 01. No length field is
  // needed, as the packet is always 1 + 4 + 768 = 773 bytes.
  for (int i = 0; i < 4; ++i) packet.push_back(uint8_t(guild >> (8 * i)));
  packet.insert(packet.end(), pixels.begin(), pixels.end());
  return SendOnMarkServer(profile, host, port, "HEADER_CG_MARK_UPLOAD", packet, error, waits);
}

bool UploadGuildSymbol(const Profile& profile, const std::string& host, uint16_t port, uint32_t guild,
                       const std::vector<uint8_t>& bytes, std::string& error, const MarkServerWaits& waits) {
  uint8_t header = 0;
  bool sequenced = false;
  if (bytes.empty() || bytes.size() > kLargestSymbol ||
      !profile.ClientPacket("HEADER_CG_GUILD_SYMBOL_UPLOAD", header, sequenced)) {
    error = "no symbol to upload, or the profile lacks HEADER_CG_GUILD_SYMBOL_UPLOAD";
    return false;
  }
  // Counts the whole packet: header 1, length 2, guild id 4, then the symbol. A symbol of 1,000
  // bytes gives 1,007, sent as EF 03; the size limit checked above keeps the sum within 16 bits.
  const size_t length = bytes.size() + 7;
  std::vector<uint8_t> packet = {header, uint8_t(length), uint8_t(length >> 8)};
  for (int i = 0; i < 4; ++i) packet.push_back(uint8_t(guild >> (8 * i)));
  packet.insert(packet.end(), bytes.begin(), bytes.end());
  return SendOnMarkServer(profile, host, port, "HEADER_CG_GUILD_SYMBOL_UPLOAD", packet, error, waits);
}

}  // namespace r6net
