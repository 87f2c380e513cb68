// The sixth-and-seventh-bonus window walked through the real frame: the
// server's packet, a bag item into its slot, add and the question's yes.
#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/hud/question_box.h"
#include "features/items/attr67.h"
#include "net/world.h"
#include "tests/app/application/press_stage_fixture.h"

namespace {

using r6m::PressRow;
using r6test::PressStage;

// The sixth-and-seventh-bonus window through the real frame: the server's
// packet opens it, a bag item goes into its slot, add and the question's yes
// send the request.
TEST_F(PressStage, TheBonusWindowRegistersAndAsksThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  GiveBagWeapon(3, 11);
  ChangeWorld([](r6net::World& w) {
    for (size_t i = 0; i < 5; ++i) w.inventory[3].attrType[i] = uint8_t(i + 1);
    w.attr67Open = true;
  });
  DrawFrames(2);
  const r6app::Attr67Buttons& b = a.items.attr67.buttons;
  ASSERT_TRUE(a.items.attr67.view.open);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/attr67 info", "/change_equip_wa 0"}));
  a.items.inventory.view.selected = 3;
  RecordOn(PressRow::kAttr67, b.slots[0]);
  a.Frame();
  EXPECT_EQ(a.items.attr67.registered, 3);
  a.Frame();
  ASSERT_GT(b.add.w, 0);
  RecordOn(PressRow::kAttr67, b.add);
  DrawFrames(2);
  ASSERT_GT(a.hudState.question.buttons.yes.w, 0);
  RecordOn(PressRow::kQuestion, a.hudState.question.buttons.yes);
  a.Frame();
  int requests = CountCommands([&](const r6m::ClientCommand& command) {
    return command.kind == r6m::ClientCommand::kAttr67 && command.a == 3 && command.c == 1;
  });
  EXPECT_EQ(requests, 1);
  EXPECT_FALSE(a.items.attr67.view.open);
}

}  // namespace
