/*
 * Plays a mark server for one connection per script run. After MarkLogin, a download script either
 * trickles pings, records an upload, or sends the index list and answers one request for each
 * distinct image in it; an upload script takes a single named packet. The scripts share a log with
 * the test and hold its mutex only while changing it, never while waiting on the link. They mostly
 * end by waiting for the client to leave, and fail the link if it stays.
 */
#include "tests/net/support/mark_server.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <set>

namespace r6test {

std::vector<MarkBlockData> CompressedMarkBlocks(const std::vector<uint8_t>& image, LzoLevel level) {
  std::vector<MarkBlockData> blocks;
  for (int position = 0; position < kMarkBlocks; ++position) {
    const auto block = MarkBlock(image, position);
    // All-zero blocks are left out, which is why each block carries its position. An empty image
    // gives an empty list.
    if (std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == 0; })) continue;
    blocks.push_back({position, LzoCompress(block, level)});
  }
  return blocks;
}

// The image number sits in bits 16 to 23 and the cell number plus one in the low 16 bits, so image
// 2, cell 5 is 0xFF020006. Image numbers must stay below 256, or they run into the top byte and
// colours stop being distinct.
uint32_t MarkColour(uint32_t image, int cell) { return 0xFF000000u | image << 16 | uint32_t(cell + 1); }

std::vector<uint8_t> MarkImageWith(const std::vector<int>& cells, uint32_t image) {
  std::vector<uint8_t> bytes(size_t(kMarkImageWidth) * kMarkImageHeight * 4, 0);
  for (int cell : cells) {
    const uint32_t colour = MarkColour(image, cell);
    // Same grid as MarkImage, 32 cells to a row: cell 70 starts at pixel (96, 24).
    const int left = 16 * (cell % 32), top = 12 * (cell / 32);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x)
        std::memcpy(&bytes[(size_t(top + y) * kMarkImageWidth + size_t(left + x)) * 4], &colour, 4);
  }
  return bytes;
}

// Unlike OpenConnection, this awaits the mark login, not a handshake answer, once the handshake
// packet is out. The login phase comes last because SendPhase starts the cipher after it.
bool MarkLogin(ServerLink& link, const Play& play, PlayState& state) {
  if (play.identity) {
    if (!link.ServeProof(*play.identity, &state.streamKey)) return false;
    state.hasStreamKey = true;
  }
  const auto& p = link.profile;
  if (!SendPhase(link, play, p.Const("PHASE_HANDSHAKE"), state)) return false;
  if (!link.Send("HEADER_GC_HANDSHAKE", {{"dwHandshake", int64_t(play.handshake)}})) return false;
  std::vector<uint8_t> login;
  if (!link.Expect("HEADER_CG_MARK_LOGIN", &login)) return false;
  if (int(login.size()) != p.Size("TPacketCGMarkLogin")) return link.Fail("mark login of the wrong size");
  // Everything after the header byte must be zero, so a client that puts any data into this login
  // fails the script.
  if (std::any_of(login.begin() + 1, login.end(), [](uint8_t b) { return b != 0; }))
    return link.Fail("mark login carries more than its header");
  return SendPhase(link, play, p.Const("PHASE_LOGIN"), state);
}

ScriptServer::Script MarkDownloadScript(MarkServe serve, std::shared_ptr<MarkServerLog> log) {
  // The settings are copied into the script and the log is held by shared pointer, so both outlive
  // the caller's scope.
  return [serve, log](ServerLink& link) {
    {
      std::lock_guard<std::mutex> lock(log->mutex);
      ++log->connections;
    }
    PlayState state;
    // Ends quietly when a ping can't be sent or the client leaves; only a client still there at
    // the deadline is a failure.
    auto trickle = [&] {
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(serve.trickleForMs);
      while (std::chrono::steady_clock::now() < end) {
        if (!link.Send("HEADER_GC_PING")) return;
        {
          std::lock_guard<std::mutex> lock(log->mutex);
          ++log->pings;
        }
        // Doubles as the pause between pings and the check that the client has gone.
        if (link.WaitClosed(serve.trickleEveryMs)) return;
      }
      link.Fail("the client stayed through the trickle");
    };
    if (serve.trickleEveryMs > 0 && serve.trickleBeforeLogin) {
      // The proof still runs when configured, but no phase is sent, so the client sees only pings
      // after it.
      if (serve.play.identity && !link.ServeProof(*serve.play.identity, &state.streamKey)) return;
      trickle();
      return;
    }
    if (!MarkLogin(link, serve.play, state)) return;
    if (serve.trickleEveryMs > 0) {
      trickle();
      return;
    }
    if (serve.takeUploads) {
      std::string name;
      std::vector<uint8_t> packet;
      // Handshake, time sync and pong packets may come ahead of the real request and are passed
      // over.
      do {
        if (!link.ReadClientPacket(name, packet)) return;
      } while (name == "HEADER_CG_HANDSHAKE" || name == "HEADER_CG_TIME_SYNC" || name == "HEADER_CG_PONG");
      if (name == "HEADER_CG_MARK_UPLOAD") {
        {
          std::lock_guard<std::mutex> lock(log->mutex);
          log->uploads.push_back(packet);
        }
        if (!link.WaitClosed()) link.Fail("the client stayed after the upload");
        return;
      }
      if (name != "HEADER_CG_MARK_IDXLIST") {
        link.Fail("expected HEADER_CG_MARK_IDXLIST or HEADER_CG_MARK_UPLOAD, got " + name);
        return;
      }
    } else if (!link.Expect("HEADER_CG_MARK_IDXLIST")) {
      return;
    }
    for (const auto& packet : serve.beforeIndex)
      if (!link.SendPacket(packet)) return;
    if (!link.SendPacket(link.profile.MarkIndexList(serve.index))) return;
    std::set<int> images;
    // An image holds 1280 marks, so mark 1279 belongs to image 0 and mark 1280 to image 1. The set
    // folds repeats together, and its size is the number of requests to expect; their order is
    // left to the client.
    for (const auto& entry : serve.index) images.insert(entry.second / 1280);
    for (size_t i = 0; i < images.size(); ++i) {
      std::vector<uint8_t> request;
      if (!link.Expect("HEADER_CG_MARK_CRCLIST", &request)) return;
      const int asked = request[1];
      {
        std::lock_guard<std::mutex> lock(log->mutex);
        log->asked.push_back(asked);
      }
      std::vector<uint8_t> packet;
      if (serve.answer) {
        packet = serve.answer(asked);
      } else {
        auto image = serve.images.find(asked);
        // A request for an image that isn't held is still answered, with a packet of no blocks, so
        // the exchange goes on.
        packet = link.profile.MarkBlockPacket(
            asked, image == serve.images.end() ? std::vector<MarkBlockData>{} : CompressedMarkBlocks(image->second));
      }
      if (!link.SendPacket(packet)) return;
    }
    if (!link.WaitClosed()) link.Fail("the client stayed after the last block packet");
  };
}

ScriptServer::Script MarkUploadScript(Play play, std::string name, std::shared_ptr<MarkServerLog> log,
                                      bool closeAfter) {
  return [play, name, log, closeAfter](ServerLink& link) {
    {
      std::lock_guard<std::mutex> lock(log->mutex);
      ++log->connections;
    }
    PlayState state;
    if (!MarkLogin(link, play, state)) return;
    std::vector<uint8_t> packet;
    if (!link.Expect(name, &packet)) return;
    {
      std::lock_guard<std::mutex> lock(log->mutex);
      log->uploads.push_back(packet);
    }
    // The upload is logged before the close phase goes out, so a test that sees the client react
    // will find it recorded.
    if (closeAfter && !SendPhase(link, play, link.profile.Const("PHASE_CLOSE"), state)) return;
    if (!link.WaitClosed()) link.Fail("the client stayed after the upload");
  };
}

}  // namespace r6test
