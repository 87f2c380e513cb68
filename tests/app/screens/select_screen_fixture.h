#pragma once
// An application opened on character selection over the recording renderer:
// the account's characters are put where the network client publishes them,
// so every frame reads them as it would from a server.
#include <mutex>
#include <string>
#include <vector>

#include "app/screens/screens.h"
#include "app/screens/select_screen.h"
#include "app/world/world_frame.h"
#include "base/input_events.h"
#include "net/account_characters.h"
#include "tests/app/screens/login_flow_fixture.h"

namespace r6test {

class SelectFlow : public LoginFlow {
 protected:
  static r6net::CharacterSlot Character(int index, const std::string& name, int job,
                                        int level = 1) {
    r6net::CharacterSlot c;
    c.index = index;
    c.id = uint32_t(100 + index);
    c.name = name;
    c.job = job;
    c.level = level;
    return c;
  }

  // The classic look's pieces: the buttons and, unless left out, the arrows.
  void ClassicSprites(bool arrows) {
    std::string sheet;
    for (const char* name :
         {"public/xlarge_button_01", "public/xlarge_button_03", "public/large_button_01",
          "public/large_button_03", "public/middle_button_01", "public/middle_button_03",
          "public/parameter_slot_04"}) {
      sheet += std::string(name) + " sheet.png 0 0 60 20 256 256\n";
    }
    if (arrows) {
      for (const char* name :
           {"intro/select/dragon_left_button_01", "intro/select/dragon_right_button_01"}) {
        sheet += std::string(name) + " sheet.png 0 0 40 40 256 256\n";
      }
    }
    world.platform.packed["ui/client/sprites.txt"] = sheet;
    const Bytes png = SolidPng(8, 8);
    world.platform.packed["ui/client/sheet.png"] = std::string(png.begin(), png.end());
  }

  // Selection with these characters for an account of `empire`; `desktop` is
  // the screen's desktop point (0: a touch screen with the turning stage).
  void OpenSelection(const std::vector<r6net::CharacterSlot>& characters, int empire = 1,
                     bool kit = true, float desktop = 1) {
    world.platform.desktopPoint = desktop;
    Start("server=First 127.0.0.1 1\nchannel=CH1 2\n", kit);
    app->screens.serverScreen = false;
    Publish(characters, empire);
    app->network.Read(app->snapshot);
    r6m::OpenSelect(app->screens, ScreenContext());
    app->Frame();
  }

  // Selection's entry pressed at the test's time, outside a frame.
  void PressSelect(r6m::SelectPress press) {
    r6m::PressSelect(app->screens, ScreenContext(), press);
  }

  void Publish(const std::vector<r6net::CharacterSlot>& characters, int empire) {
    std::lock_guard<std::mutex> lock(app->network.mutex);
    app->network.published.slots = characters;
    app->network.published.empire = empire;
  }

  // A frame `seconds` after the last one.
  void FrameAfter(double seconds) {
    now += seconds;
    app->Frame();
  }

};

}  // namespace r6test
