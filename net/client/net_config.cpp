/*
 * Turns key=value text into a NetConfig and derives service URLs from the result. LoadNetConfig
 * reads the file into a string and passes it to ApplyNetConfig, which lays the recognised keys
 * over whatever the configuration already holds, and only then checks it. Values set beforehand
 * therefore count towards that check, and a failed check leaves the newly applied keys in place.
 * Ports go through the strict ParsePort, the slot through the lenient Integer.
 */
#include "net/client/net_config.h"

#include <cstdlib>
#include <vector>

#include "base/config_lines.h"
#include "base/local_file.h"

namespace r6m {
namespace {

// Leading blanks and sign, then digits; what follows the digits is ignored.
// A value that does not start with a number, or does not fit a 32-bit signed integer, reads 0.
int64_t Integer(const std::string& value) {
  size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  bool negative = false;
  // The sign must touch the digits: "-5" reads -5, but "- 5" reads 0 because the blank ends the
  // number before it starts.
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
  int64_t magnitude = 0;
  bool any = false;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    any = true;
    magnitude = magnitude * 10 + (value[i] - '0');
    // Leaving here keeps the 64-bit product from overflowing however many digits follow.
    // 2147483648 itself passes, since it is valid with a minus sign; the check after the loop
    // turns it into 0 when there is none.
    if (magnitude > 0x80000000ll) return 0;
  }
  if (!any || (!negative && magnitude > 0x7FFFFFFFll)) return 0;
  return negative ? -magnitude : magnitude;
}

void ReadNetConfig(const std::string& text, NetConfig& config, std::vector<std::string>* refused) {
  auto port = [refused](const std::string& key, const std::string& value, uint16_t& out) {
    if (!ParsePort(value, out) && refused) refused->push_back(key);
  };
  // Unknown keys are ignored. The switches turn on for exactly "1"; another value, such as "true",
  // turns a switch off even if it was on before.
  r6m::ForEachConfigLine(text, [&](const std::string& key, const std::string& value) {
    if (key == "host") config.host = value;
    else if (key == "user") config.user = value;
    else if (key == "password") config.password = value;
    else if (key == "auth_port") port(key, value, config.auth_port);
    else if (key == "game_port") port(key, value, config.game_port);
    else if (key == "mark_port") port(key, value, config.mark_port);
    else if (key == "slot") config.slot = static_cast<int32_t>(Integer(value));
    else if (key == "auto_attack") config.auto_attack = value == "1";
    else if (key == "debug") config.debug = value == "1";
    else if (key == "ping") config.ping = value == "1";
    else if (key == "patch_url") config.patch_url = value;
    else if (key == "translate_url") config.translate_url = value;
    else if (key == "api_url") config.api_url = value;
    else if (key == "autologin") config.autologin = value == "1";
    else if (key == "open_window") config.open_window = value;
  });
}

// An empty URL stays empty, so callers can still tell that none is configured.
std::string WithSlash(const std::string& url) {
  return url.empty() || url.back() == '/' ? url : url + "/";
}

}  // namespace

bool ParsePort(std::string_view text, uint16_t& port) {
  // Five characters at most keep the sum within 99999, so it cannot overflow. Leading zeros count:
  // "00080" is port 80, "000080" is refused.
  if (text.empty() || text.size() > 5) return false;
  uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + uint32_t(c - '0');
  }
  if (value < 1 || value > 65535) return false;
  // Written only on success, which is what lets callers keep their earlier port after a refusal.
  port = static_cast<uint16_t>(value);
  return true;
}

void ApplyNetConfig(const std::string& text, NetConfig& config, std::vector<std::string>* refused) {
  ReadNetConfig(text, config, refused);
}

bool LoadNetConfig(const std::string& path, NetConfig& config, std::string& error,
                   std::vector<std::string>* refused) {
  // A configuration is a few lines: a damaged file is refused by its size, and
  // anything but a regular file (a FIFO, a device) is not opened for reading.
  constexpr size_t kMaxFile = 1u << 20;
  std::vector<uint8_t> bytes;
  std::string why;
  if (!r6m::ReadRegularFile(path, bytes, kMaxFile, why)) {
    // Relies on the exact reason text "missing" from ReadRegularFile; other reasons are appended
    // to the path.
    error = why == "missing" ? "no " + path : path + ": " + why;
    return false;
  }
  const std::string text(bytes.begin(), bytes.end());
  ApplyNetConfig(text, config, refused);
  if (!config.host.empty() && (!config.autologin || (!config.user.empty() && !config.password.empty())))
    return true;
  error = path + " needs a host (and user and password with autologin=1)";
  return false;
}

std::string ReportBaseUrl(const NetConfig& config) {
  // The "reports/" folder belongs to api_url alone: "a" gives "a/reports/", while a patch_url "p"
  // used in its place gives "p/".
  if (!config.api_url.empty()) return WithSlash(config.api_url) + "reports/";
  return WithSlash(config.patch_url);
}

std::string RankingUrl(const NetConfig& config) {
  const std::string base = WithSlash(config.api_url.empty() ? config.patch_url : config.api_url);
  return base.empty() ? base : base + "ranking.txt";
}

}  // namespace r6m
