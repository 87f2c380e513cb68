// Right clicks on the character window's boxes: which box takes the click,
// what it asks for, and the clicks it leaves to the camera.
#include <gtest/gtest.h>

#include "tests/app/hud/window_rig.h"
#include "ui/hud/character.h"

namespace {

class CharacterClicks : public r6test::WindowRig {};

TEST_F(CharacterClicks, BoxesTakeTheirClicksInOrder) {
  r6m::CharacterWindow w;
  w.view.open = true;
  // The second skill box has no skill paired with it; the third box has no width.
  w.buttons.skillSlots = {{10, 10, 20, 20}, {40, 10, 20, 20}};
  w.state.skillNumbers = {7};
  w.buttons.supportSlots = {
      {10, 50, 20, 20}, {40, 50, 20, 20}, {70, 50, 20, 20}, {100, 50, 0, 20}};
  w.state.supportNumbers = {122, 131, 124, 131};
  w.buttons.emoteSlots = {{10, 90, 20, 20}};
  w.buttons.emoteIds = {1};
  snapshot.skillLevels.resize(200);
  snapshot.skillLevels[122].level = 1;
  struct Case {
    float x, y;
    bool taken;
    std::string request;  // the skill asked for; empty: none
    std::vector<std::string> sent;
  } cases[] = {
      {15, 15, true, "7", {}},
      {29.9f, 29.9f, true, "7", {}},
      {30, 15, false, "", {}},  // right edge: outside
      {45, 15, false, "", {}},  // a box without a skill
      {15, 55, true, "122", {}},
      {45, 55, true, "131", {}},
      {75, 55, true, "", {}},   // another support skill: taken, nothing done
      {100, 55, false, "", {}},  // no width
      {15, 95, true, "", {"/clap"}},
      {200, 200, false, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    requests.clear();
    EXPECT_EQ(r6m::RightClickCharacter(w, Context(), c.x, c.y, 0), c.taken);
    std::string asked;
    for (const auto& r : requests) {
      if (r.name == "UseSkill") asked = r.argument;
    }
    EXPECT_EQ(asked, c.request);
    EXPECT_EQ(Sent(), c.sent);
  }
  // The learned support skill without a level takes the click and asks nothing.
  snapshot.skillLevels[122].level = 0;
  requests.clear();
  EXPECT_TRUE(r6m::RightClickCharacter(w, Context(), 15, 55, 0));
  EXPECT_TRUE(requests.empty());
  w.view.open = false;  // a closed window takes nothing
  EXPECT_FALSE(r6m::RightClickCharacter(w, Context(), 15, 15, 0));
}

// A shared emote cell plays with the selected target when it is a player of
// the own empire; without one the notice asks to choose someone.
TEST_F(CharacterClicks, ASharedEmoteGoesToTheSelectedTarget) {
  r6m::CharacterWindow w;
  w.view.open = true;
  w.buttons.emoteSlots = {{10, 90, 20, 20}};
  w.buttons.emoteIds = {51};
  snapshot.mainVid = 500;
  const auto add = [this](uint32_t vid, uint8_t empire, const std::string& name) {
    r6net::Entity e;
    e.vid = vid;
    e.type = 6;
    e.empire = empire;
    e.name = name;
    snapshot.entities.push_back(e);
  };
  add(500, 1, "Alda");
  add(600, 1, "Bo");
  add(601, 2, "Cid");
  tables.gameStrings.table["EMOTION_CHOOSE_ONE"] = "Elige a alguien.";
  struct Case {
    uint32_t target;
    std::vector<std::string> sent;  // empty: the notice shows instead
  } cases[] = {
      {600, {"/kiss Bo"}},
      {0, {}},
      {601, {}},  // another empire
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const size_t notices = chatLog.records.size();
    EXPECT_TRUE(r6m::RightClickCharacter(w, Context(), 15, 95, c.target));
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(chatLog.records.size(), notices + (c.sent.empty() ? 1 : 0));
  }
}

}  // namespace
