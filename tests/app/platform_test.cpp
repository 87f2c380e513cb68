#include "app/platform.h"

#include <gtest/gtest.h>

// The other contract headers must stand on their own as well.
#include "app/audio_output.h"
#include "app/game.h"
#include "app/http_client.h"
#include "app/input_events.h"
#include "tests/app/fake_platform.h"

namespace {

TEST(PlatformBase, DefaultsForKeyboardProgramPathAndRestart) {
  r6test::FakePlatform bare;  // overrides none of the three
  r6m::Platform& platform = bare;
  EXPECT_EQ(platform.KeyboardHeight(), 0.0f);
  EXPECT_EQ(platform.ProgramPath(), "");
  EXPECT_FALSE(platform.RestartInto("/tmp/new-program"));
}

}  // namespace
