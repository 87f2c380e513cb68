// Web pages open through an argument vector, http and https only.
#include <gtest/gtest.h>

#include <unistd.h>

#include "shell/sdl_platform.h"
#include "shell/url_opener.h"
#include "tests/shell/fake_program.h"
#include "tests/support/wait_until.h"

namespace {

// The opener runs in the background; wait for its record.
std::string WaitForArguments(const r6test::FakeProgram& program, size_t lines) {
  r6test::WaitUntil([&] {
    const std::string args = program.Arguments();
    return size_t(std::count(args.begin(), args.end(), '\n')) >= lines;
  });
  return program.Arguments();
}

TEST(OpenUrl, HandsTheAddressOverAsOneArgumentWithoutAShell) {
  r6test::FakeProgram opener("xdg-open", "");
  r6test::TempDir dir;
  std::string marker = dir / "ran";
  // Shell syntax that would create the marker if any shell saw the address.
  std::string url = "https://example.com/a?b=$(touch${IFS}" + marker + ")&c=`touch${IFS}" +
                    marker + "`;touch${IFS}" + marker + "|'\"";
  r6shell::SdlPlatform platform(nullptr, nullptr);
  platform.OpenUrl(url);
  EXPECT_EQ(WaitForArguments(opener, 1), url + "\n");
  EXPECT_NE(access(marker.c_str(), F_OK), 0);
}

TEST(OpenUrl, RefusesOtherSchemesWithoutStartingAnything) {
  r6test::FakeProgram opener("xdg-open", "");
  r6shell::SdlPlatform platform(nullptr, nullptr);
  for (const char* url : {"file:///etc/passwd", "-x https://example.com", "smb://host/share"}) {
    platform.OpenUrl(url);
    std::string error;
    EXPECT_FALSE(r6shell::OpenUrlWith("xdg-open", url, error));
    EXPECT_EQ(error, "not a web address");
  }
  platform.OpenUrl("http://example.org/");
  EXPECT_EQ(WaitForArguments(opener, 1), "http://example.org/\n");
}

TEST(OpenUrl, AMissingOpenerIsAnError) {
  std::string error;
  EXPECT_FALSE(r6shell::OpenUrlWith("no-such-opener-program", "https://example.com", error));
  EXPECT_NE(error.find("cannot start no-such-opener-program"), std::string::npos) << error;
}

}  // namespace
