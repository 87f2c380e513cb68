// The layout choice: R6M_LAUNCHER_PHONE selects the phone page when it
// exists, whatever its value, and Draw reads it once per process. Its own
// program, so that the first Draw of the process happens here.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "tests/data/launcher/launcher_fixture.h"

namespace {

constexpr const char* kPhoneVariable = "R6M_LAUNCHER_PHONE";

// Puts the variable back as the test found it, set or not, so that no later
// test in the process (nor a filtered run) inherits a test's value.
class KeptVariable {
 public:
  KeptVariable() {
    if (const char* value = getenv(kPhoneVariable)) saved_ = value;
  }
  ~KeptVariable() {
    if (saved_) {
      setenv(kPhoneVariable, saved_->c_str(), 1);
    } else {
      unsetenv(kPhoneVariable);
    }
  }
  KeptVariable(const KeptVariable&) = delete;
  KeptVariable& operator=(const KeptVariable&) = delete;

 private:
  std::optional<std::string> saved_;
};

TEST(LauncherPhoneChoice, AnyValueEvenEmptyAsksForThePhone) {
  const KeptVariable kept;
  unsetenv("R6M_LAUNCHER_PHONE");
  EXPECT_FALSE(r6m::LauncherPhoneAsked());
  setenv("R6M_LAUNCHER_PHONE", "", 1);
  EXPECT_TRUE(r6m::LauncherPhoneAsked());
  setenv("R6M_LAUNCHER_PHONE", "0", 1);
  EXPECT_TRUE(r6m::LauncherPhoneAsked());
}

class PhoneDraw : public r6test::LauncherTest {};

TEST_F(PhoneDraw, TheFirstDrawDecidesForTheProcess) {
  const KeptVariable kept;
  setenv("R6M_LAUNCHER_PHONE", "", 1);
  r6m::LauncherView view;
  view.phase = 3;
  r6m::LauncherButtons buttons;
  launcher.Draw(4, shaders, Reader(), 896, 414, view, {}, buttons);
  EndFrame();
  EXPECT_TRUE(buttons.phone);
  EXPECT_FALSE(buttons.newsHeader.w == 0);
  EXPECT_FLOAT_EQ(buttons.scale, 1);
  unsetenv("R6M_LAUNCHER_PHONE");
  launcher.Draw(4, shaders, Reader(), 1280, 720, view, {}, buttons);
  EndFrame();
  EXPECT_TRUE(buttons.phone) << "read once per process";
  EXPECT_FLOAT_EQ(buttons.scale, 720 / 414.0f);
}

}  // namespace
