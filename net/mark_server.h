#pragma once
// The guild-mark server's client: the download of every guild's mark, cut from
// LZO1X-compressed mark images, and the upload of a guild's mark or symbol. Each
// call opens a connection of its own and closes it before returning.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "net/guild_mark.h"
#include "net/profile.h"

namespace r6net {

struct Connection;

// How long the mark-server calls wait, and the flag that ends them early.
struct MarkServerWaits {
  int connectMs = 5000;
  int receiveMs = 10000;       // each wait for a packet (restarted by every packet)
  int afterUploadMs = 1500;    // each wait once the upload packet went out
  // When set, every wait ends soon after it turns true and the call fails with "stopped".
  const std::atomic<bool>* stop = nullptr;
};

// Fills `marks` with the mark of every guild that has one. False with an error text.
bool DownloadGuildMarks(const Profile& profile, const std::string& host, uint16_t port,
                        std::map<uint32_t, GuildMark>& marks, std::string& error,
                        const MarkServerWaits& waits = {});
// Uploads a 768-byte mark.
bool UploadGuildMark(const Profile& profile, const std::string& host, uint16_t port, uint32_t guild,
                     const std::vector<uint8_t>& pixels, std::string& error, const MarkServerWaits& waits = {});
// Uploads a guild symbol of 1 to 65,528 bytes.
bool UploadGuildSymbol(const Profile& profile, const std::string& host, uint16_t port, uint32_t guild,
                       const std::vector<uint8_t>& bytes, std::string& error, const MarkServerWaits& waits = {});

// Sends `length` bytes (at least 1): the header of `name`, then zeros.
bool SendHeaderOnly(Connection& connection, const Profile& profile, const char* name, size_t length,
                    std::string& error);
// Switches the cipher on for the login phase when the profile enciphers.
void StartLoginCipher(Connection& connection, const Profile& profile);
// Logs in on the mark server and sends `packet` once the login phase begins. True once
// the packet went out, whatever follows.
bool SendOnMarkServer(const Profile& profile, const std::string& host, uint16_t port, const char* name,
                      const std::vector<uint8_t>& packet, std::string& error, const MarkServerWaits& waits = {});

}  // namespace r6net
