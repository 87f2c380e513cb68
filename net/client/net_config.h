#pragma once
// The network configuration and its key=value text form ("login.txt" and the
// built-in configuration use the same grammar).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace r6m {

struct NetConfig {
  std::string host;
  std::string user;
  std::string password;
  uint16_t auth_port = 11000;
  uint16_t game_port = 13000;
  uint16_t mark_port = 0;  // 0 = the game port serves guild marks
  int32_t slot = -1;       // negative: the first character of the list
  bool auto_attack = false;
  bool debug = false;
  bool ping = false;
  std::string patch_url;
  std::string translate_url;
  std::string api_url;
  bool autologin = false;
  std::string open_window;
  int32_t language = 0;     // set by the application, never read from text
  std::string profile_dir;  // set by the application, never read from text
};

// A port number: decimal digits only, 1 to 65535.
bool ParsePort(std::string_view text, uint16_t& port);

// Applies the key=value lines of `text`; keys it does not name keep their
// values, and so do port keys whose value is not a port (their names are
// added to `refused` when given).
void ApplyNetConfig(const std::string& text, NetConfig& config,
                    std::vector<std::string>* refused = nullptr);
// Reads the file at `path` over `config` and validates the result.
bool LoadNetConfig(const std::string& path, NetConfig& config, std::string& error,
                   std::vector<std::string>* refused = nullptr);
// Base URL of the report service.
std::string ReportBaseUrl(const NetConfig& config);
// URL of the ranking file; empty when no URL is configured.
std::string RankingUrl(const NetConfig& config);

}  // namespace r6m
