#pragma once
// Character creation: the record it fills each frame, the hit boxes its
// drawing writes back (width 0: absent) and their press entries, its looks;
// the screen's frame, presses and keys, and the per-character reset on
// entering the world.
#include <array>
#include <cstdint>
#include <string>

#include "ui/kit/draw_types.h"

namespace r6m {

struct WindowContext;

class Hud;
struct HudShaders;
struct KeyEvent;

struct CreateView {
  int32_t classIndex = 0;  // 0 warrior, 1 assassin, 2 vael, 3 shaman
  uint8_t gender = 0;      // 0 male, 1 female
  int32_t shape = 0;
  std::u32string name;     // at most 16 characters
  bool typing = false;
  float keyboardTop = 0;
  bool waiting = false;
  std::u32string status;
  int32_t empire = 1;  // a fresh creation is all zero but this
  std::u32string className;
  std::string description;
  int32_t descriptionPage = 0;
};

// The order is the index a press reports.
struct CreateButtons {
  Box rotateLeft;
  Box rotateRight;
  Box male;
  Box female;
  Box firstShape;
  Box secondShape;
  Box name;
  Box create;
  Box cancel;
  std::array<Box, 4> classes{};
  Box pageBack;
  Box pageForward;
};

// The entries of the frame's press list, in the order of CreateButtons; a
// control the look lacks keeps its entry with an empty box. The class cards
// are in class order.
enum class CreatePress {
  kRotateLeft,
  kRotateRight,
  kMale,
  kFemale,
  kFirstShape,
  kSecondShape,
  kName,
  kCreate,
  kCancel,
  kWarrior,
  kAssassin,
  kVael,
  kShaman,
  kPageBack,
  kPageForward,
};
inline constexpr int kCreatePressCount = int(CreatePress::kPageForward) + 1;

// The screen in its desktop, kit or classic look; each writes the boxes of
// the controls it draws.
void DrawCreate(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                const CreateView& v, double now, CreateButtons& b);
void DrawKitCreate(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                   const CreateView& v, double now, CreateButtons& b);
// The desktop look from the layout "createcharacterwindow".
void DrawPcCreate(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                  const CreateView& v, double now, CreateButtons& b);

// A new character: the skill state of the one before goes.
inline constexpr char kRequestForgetSkillState[] = "ForgetSkillState";

}  // namespace r6m

namespace r6m {

struct Screens;
struct StageDraw;

// The race a new character of the class (0..3) and gender (0 male) gets.
int CreationRace(int classIndex, int gender);

// Shows creation with a fresh view.
void OpenCreate(Screens& s);
// The screen's frame over selection: follows the server's answer to a
// request, draws the figure and the look, and runs the presses.
void DrawCreateScreen(Screens& s, const r6m::WindowContext& c, const StageDraw& stage);
// A key while the name is typed; true when it was taken.
bool OnCreateKey(Screens& s, const r6m::WindowContext& c, const r6m::KeyEvent& event);
// Asks the server for the character once, unless one request waits or no name is typed.
void SubmitCreate(Screens& s, const r6m::WindowContext& c);
// `kitLook`: the arrows turn the figure rather than change the class.
void PressCreate(Screens& s, const r6m::WindowContext& c, r6m::CreatePress press, bool kitLook);
// Typing ends, the on-screen keyboard goes.
void HideCreateKeyboard(Screens& s, const r6m::WindowContext& c);
// On entering the world: the state that belongs to the last main character
// goes, and the block mode is sent once per character.
void StartNewCharacter(Screens& s, const r6m::WindowContext& c);

}  // namespace r6m
