#include "net/client/net_config.h"

#include <cstdlib>
#include <fstream>
#include <istream>
#include <sstream>

namespace r6m {
namespace {

std::string Trim(const std::string& text) {
  const char* blanks = " \t\n\r";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// Leading blanks and sign, then digits; what follows the digits is ignored.
// A value that does not start with a number, or does not fit a 32-bit signed integer, reads 0.
int64_t Integer(const std::string& value) {
  size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
  int64_t magnitude = 0;
  bool any = false;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    any = true;
    magnitude = magnitude * 10 + (value[i] - '0');
    if (magnitude > 0x80000000ll) return 0;
  }
  if (!any || (!negative && magnitude > 0x7FFFFFFFll)) return 0;
  return negative ? -magnitude : magnitude;
}

uint16_t Port(const std::string& value) { return static_cast<uint16_t>(Integer(value) & 0xFFFF); }

void ReadNetConfig(std::istream& in, NetConfig& config) {
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    if (key == "host") config.host = value;
    else if (key == "user") config.user = value;
    else if (key == "password") config.password = value;
    else if (key == "auth_port") config.auth_port = Port(value);
    else if (key == "game_port") config.game_port = Port(value);
    else if (key == "mark_port") config.mark_port = Port(value);
    else if (key == "slot") config.slot = static_cast<int32_t>(Integer(value));
    else if (key == "auto_attack") config.auto_attack = value == "1";
    else if (key == "debug") config.debug = value == "1";
    else if (key == "ping") config.ping = value == "1";
    else if (key == "patch_url") config.patch_url = value;
    else if (key == "translate_url") config.translate_url = value;
    else if (key == "api_url") config.api_url = value;
    else if (key == "autologin") config.autologin = value == "1";
    else if (key == "open_window") config.open_window = value;
  }
}

std::string WithSlash(const std::string& url) {
  return url.empty() || url.back() == '/' ? url : url + "/";
}

}  // namespace

void ApplyNetConfig(const std::string& text, NetConfig& config) {
  std::istringstream in(text);
  ReadNetConfig(in, config);
}

bool LoadNetConfig(const std::string& path, NetConfig& config, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "no " + path;
    return false;
  }
  // A configuration is a few lines; a damaged file (or a device) is not read without end.
  constexpr size_t kMaxFile = 1u << 20;
  std::string text;
  char chunk[16384];
  while (in && text.size() <= kMaxFile) {
    in.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<size_t>(in.gcount()));
  }
  if (text.size() > kMaxFile) {
    error = path + " is larger than " + std::to_string(kMaxFile) + " bytes";
    return false;
  }
  ApplyNetConfig(text, config);
  if (!config.host.empty() && (!config.autologin || (!config.user.empty() && !config.password.empty())))
    return true;
  error = path + " needs a host (and user and password with autologin=1)";
  return false;
}

std::string ReportBaseUrl(const NetConfig& config) {
  if (!config.api_url.empty()) return WithSlash(config.api_url) + "reports/";
  return WithSlash(config.patch_url);
}

std::string RankingUrl(const NetConfig& config) {
  const std::string base = WithSlash(config.api_url.empty() ? config.patch_url : config.api_url);
  return base.empty() ? base : base + "ranking.txt";
}

}  // namespace r6m
