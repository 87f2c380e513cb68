/*
 * Passes a web address to a separately running opener program.
 */
#include "shell/url_opener.h"

#include "base/web_address.h"
#include "shell/spawn.h"

namespace r6shell {

bool OpenUrlWith(const std::string& opener, const std::string& url, std::string& error) {
  if (!r6m::WebAddress(url)) {
    error = "not a web address";
    return false;
  }
  // True means the opener started, not that a page opened.
  return SpawnDetached({opener, url}, error);
}

}  // namespace r6shell
