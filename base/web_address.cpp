/*
 * Finds where the host starts after an http or https prefix, then rejects a leading slash there
 * and blank or control bytes anywhere.
 */
#include "base/web_address.h"

#include <strings.h>

namespace r6m {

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

}  // namespace r6m
