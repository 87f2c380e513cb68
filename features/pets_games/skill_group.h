#pragma once
// The skill-group choice: a character without a skill group is offered its
// class's two groups side by side, each with a picture, its title, a line
// of description and a choose button; a choice is sent as a slash command
// and closes the window, the server then sets the group.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {
class Hud;
struct HudShaders;
struct WindowContext;
}  // namespace r6m

namespace r6app {

// Slot 0 is skill group 1, slot 1 group 2.
struct AutoSkillView {
  bool open = false;
  std::array<std::string, 2> pictures;  // "ui/autoskill/<class>_<group>"
  std::array<std::u32string, 2> titles, descriptions;
};

// Written by every drawing; `close` is never drawn, so it stays empty.
struct AutoSkillButtons {
  r6m::Box panel, close;
  std::array<r6m::Box, 2> choose{};
};

struct SkillGroupChoice {
  AutoSkillView view;
  AutoSkillButtons buttons;
  // The last opening did not find the player in the snapshot: the quest
  // update tries again every frame.
  bool pending = false;
};

// Fills and opens the window for the player's class, or does nothing: the
// character has a group, or its entity is not known yet (then pending).
void OpenAutoSkill(SkillGroupChoice& s, const r6m::WindowContext& c);
// While open: the two choose boxes, then the panel, which only absorbs.
std::vector<const r6m::Box*> AutoSkillPressList(const SkillGroupChoice& s);
// A choice sends "/skillauto select <group>" and closes the window.
void PressAutoSkill(SkillGroupChoice& s, const r6m::WindowContext& c, const r6m::Box& box);

// The dimmed screen with the two cards; every box first emptied.
void DrawAutoSkill(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                   float height, const AutoSkillView& v, AutoSkillButtons& b);

}  // namespace r6app
