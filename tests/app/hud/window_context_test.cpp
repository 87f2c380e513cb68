// What a window reaches through its context: lines to the server and
// requests through their sinks (nothing without one), the interface sound at
// the player's volume, chat lines with the frame's info type, game strings,
// and the scale from HUD pixels to the window's.
#include <gtest/gtest.h>

#include "app/hud/window_context.h"
#include "tests/app/hud/window_rig.h"

namespace {

class WindowContextTest : public r6test::WindowRig {};

TEST_F(WindowContextTest, SinksCarryLinesAndRequestsAndMayBeMissing) {
  r6m::WindowContext c = Context();
  r6m::SendCommand(c, "/quit");
  r6m::Request(c, "OpenSelect");
  r6m::Request(c, "CreateNameTags", "es");
  EXPECT_EQ(Sent(), std::vector<std::string>{"/quit"});
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].name, "CreateNameTags");
  EXPECT_EQ(requests[1].argument, "es");

  r6m::WindowContext bare;
  r6m::SendCommand(bare, "/quit");
  r6m::Request(bare, "OpenSelect");
  r6m::UiSound(bare, "click");
  EXPECT_EQ(r6m::PushChat(bare, {now, {}}, -1, {}), 0);
  EXPECT_EQ(r6m::GameString(bare, "ANY", 0), U"");
  EXPECT_EQ(r6m::Tr(bare, U"Salir"), U"Salir");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(requests.size(), 2u);
}

TEST_F(WindowContextTest, SoundsPlayAtThePlayersVolume) {
  std::vector<float> volumes;
  tables.interfaceSounds.load = [](const std::string&) { return r6test::Bytes{1, 2, 3}; };
  tables.interfaceSounds.decode = [](const std::vector<uint8_t>&) {
    return std::make_shared<const std::vector<int16_t>>(4, int16_t(1));
  };
  tables.interfaceSounds.play = [&](const r6m::SoundSamples&, float volume) { volumes.push_back(volume); };
  settings.options.sound = 0.5f;
  r6m::UiSound(Context(), "click");
  settings.options.sound = 0;
  r6m::UiSound(Context(), "click");
  EXPECT_EQ(volumes, std::vector<float>{0.5f});  // silent at volume 0
}

TEST_F(WindowContextTest, ChatLinesAndGameStrings) {
  tables.gameStrings.table["LEVEL_LIMIT"] = "Desde el nivel %d.";
  r6m::WindowContext c = Context();
  c.chatInfoType = 7;
  r6m::ChatText line;
  line.text = U"Hola";
  r6m::PushChat(c, {now, line}, -1, {});
  ASSERT_EQ(chatLog.lines.size(), 1u);
  EXPECT_EQ(chatLog.lines.back().first, now);
  EXPECT_EQ(chatLog.lines.back().second.text, U"Hola");
  EXPECT_EQ(r6m::GameString(c, "LEVEL_LIMIT", 15), U"Desde el nivel 15.");
}

TEST_F(WindowContextTest, InputScaleIsWindowPixelsPerHudPixel) {
  r6m::WindowContext c = Context(2, 1280, 720);
  c.windowWidth = 2560;
  c.windowHeight = 1440;
  EXPECT_FLOAT_EQ(r6m::InputScaleOf(c).x, 2);
  EXPECT_FLOAT_EQ(r6m::InputScaleOf(c).y, 2);
  c.width = c.height = 0;  // no HUD yet: never a division by zero
  EXPECT_FLOAT_EQ(r6m::InputScaleOf(c).x, 2560);
}

}  // namespace
