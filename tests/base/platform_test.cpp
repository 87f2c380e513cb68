#include "base/platform.h"

#include <gtest/gtest.h>

// The other contract headers must stand on their own as well.
#include "base/audio_output.h"
#include "base/game.h"
#include "base/http_client.h"
#include "base/input_events.h"
#include "tests/support/fake_platform.h"

namespace {

TEST(PlatformBase, DefaultsForKeyboardProgramPathAndRestart) {
  r6test::FakePlatform bare;  // overrides none of the three
  r6m::Platform& platform = bare;
  EXPECT_EQ(platform.KeyboardHeight(), 0.0f);
  EXPECT_EQ(platform.ProgramPath(), "");
  EXPECT_FALSE(platform.RestartInto("/tmp/new-program"));
}

}  // namespace
