#include "shell/url_opener.h"

#include <strings.h>

#include "shell/spawn.h"

namespace r6shell {

bool WebAddress(const std::string& url) {
  size_t hostStart = 0;
  if (url.size() > 7 && strncasecmp(url.c_str(), "http://", 7) == 0) {
    hostStart = 7;
  } else if (url.size() > 8 && strncasecmp(url.c_str(), "https://", 8) == 0) {
    hostStart = 8;
  } else {
    return false;
  }
  if (url[hostStart] == '/') return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool OpenUrlWith(const std::string& opener, const std::string& url, std::string& error) {
  if (!WebAddress(url)) {
    error = "not a web address";
    return false;
  }
  return SpawnDetached({opener, url}, error);
}

}  // namespace r6shell
