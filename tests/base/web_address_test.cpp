// Only http and https addresses with a host count as web pages.
#include <gtest/gtest.h>

#include "base/web_address.h"

namespace {

TEST(WebAddress, OnlyHttpAndHttps) {
  const struct {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://example.com/news?id=3&x=y", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},
      {"mailto:someone@example.com", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"http:example.com", false},
      {"https://exa mple.com", false},
      {"https://example.com/\nsecond", false},
      {"https://example.com/\x7F", false},
  };
  // The address is printed on a mismatch, and the loop carries on to the remaining rows.
  for (const auto& c : cases) EXPECT_EQ(r6m::WebAddress(c.url), c.ok) << c.url;
}

}  // namespace
