#include "net/client/net_config.h"

#include <cstdlib>
#include <fstream>

#include "base/config_lines.h"

namespace r6m {
namespace {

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

void ReadNetConfig(const std::string& text, NetConfig& config) {
  r6app::ForEachConfigLine(text, [&config](const std::string& key, const std::string& value) {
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
  });
}

std::string WithSlash(const std::string& url) {
  return url.empty() || url.back() == '/' ? url : url + "/";
}

}  // namespace

void ApplyNetConfig(const std::string& text, NetConfig& config) {
  ReadNetConfig(text, config);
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
