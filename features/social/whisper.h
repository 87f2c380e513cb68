#pragma once
// The whisper window: one conversation per partner, the open one shown in a
// window of its own, the others as letters at the screen edge. Received
// whispers are filed each frame, sent ones through the shared flood limit;
// the drawing writes the buttons and presses come back by box.
#include <array>
#include <deque>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/hud/typing.h"
#include "app/hud/window_context.h"
#include "features/social/chat.h"
#include "features/social/translation.h"
#include "net/world.h"
#include "ui/kit/draw_types.h"
#include "ui/tables/server_text.h"

namespace r6m {
class Hud;
struct HudShaders;
}  // namespace r6m

namespace r6app {

// A conversation keeps its newest lines only: a chatty partner would
// otherwise grow memory and the per-frame copy without end.
inline constexpr size_t kWhisperLinesKept = 1000;
// The size the enlarge button switches to, in units.
inline constexpr float kWhisperLargeWidth = 560, kWhisperLargeHeight = 400;

struct WhisperView {
  bool open = false;
  float x = -1, y = -1;  // pixels; negative: 30 units from the top-left corner
  std::u32string partner;
  std::vector<ChatViewLine> lines;
  std::vector<bool> lineHasLinks;
  std::vector<bool> lineTranslatable;
  int32_t translateState = -1;  // -1 no translation service, else the switch
  float keyboardLimit = 0;      // pixels; the on-screen keyboard's top, 0 none
  std::u32string input;
  bool typing = false;
  size_t cursor = 0;
  bool cursorShown = false;
  std::array<float, 2> windowSize = {0, 0};  // units; 0, 0 the default
};

struct WhisperLineBox {
  r6m::Box box;
  int32_t line = 0;
};

struct WhisperButtons {
  r6m::Box window, titleBar, minimize, close, input, send, addFriend, block, translate,
      resizeGrip, enlarge;
  std::vector<WhisperLineBox> lineBoxes;
  size_t inputFirst = 0;
  std::vector<float> caretX;
};

// The conversations, letters and the window, all keyed by the server's
// names in its code page.
struct WhisperWindow {
  std::string whisperPartner;  // the open conversation; empty: closed
  std::map<std::string, std::vector<ChatViewLine>> whisperLines;
  std::map<std::string, std::vector<std::vector<std::string>>> whisperLinks;
  std::map<std::string, std::vector<WhisperLine>> whisperStates;
  std::set<std::string> unreadPartners;
  std::vector<std::string> whisperLetters;  // newest first
  std::vector<r6m::Box> letterBoxes;
  int32_t backgroundWhispers = 0;
  WhisperView view;
  WhisperButtons buttons;
  TranslationJobs translations;
  // What the last drawing used, for the input's wrapping: width in units
  // and the interface scale.
  float drawnWidth = 280, drawnScale = 1;
};

// What the frame's update reads beyond the context and the HUD state.
struct WhisperInputs {
  const std::deque<r6net::WorldRecords::Whisper>* whispers = nullptr;
  const r6m::ServerText* serverTexts = nullptr;
  r6m::ServerText::Names names;
  bool translationService = false;  // a translation address is configured
  std::string translateBase;  // the service's base address; empty: none
  std::string language;       // the interface language's code
  float keyboardTop = 0;  // pixels; the game's on-screen keyboard, 0 closed
};

// Where the letters go: the classic minimap's anchor (x of its centre, y
// below it; 0 not set) and the kit event banner's left edge (0 none).
struct LetterAnchors {
  float minimapX = 0, minimapY = 0;
  float bannerEdge = 0;
};

// The window shows `name` and the typing line is addressed to it; an empty
// name does nothing.
void OpenWhisper(WhisperWindow& w, const r6m::Typing& h, const r6m::WindowContext& c,
                 const std::string& name);
// The typed line to the addressed partner through the shared limit; false
// when refused (the text stays) or nothing was to send.
bool SendWhisper(WhisperWindow& w, const r6m::Typing& h, const r6m::WindowContext& c, double now);
// Files the frame's whispers, keeps letters and unread marks, refills the view.
void UpdateWhispers(WhisperWindow& w, const r6m::Typing& h, const r6m::WindowContext& c,
                    const WhisperInputs& in, double now);
// A press on one of the buttons' boxes or a letter, by identity; a line's
// item link opens `popup`.
void PressWhisper(WhisperWindow& w, ChatItemPopup& popup, const r6m::Typing& h,
                  const r6m::WindowContext& c, const r6m::Box& box);
// The open conversation is `name`'s.
inline bool IsWhisperPartner(const WhisperWindow& w, const std::string& name) {
  return !name.empty() && w.whisperPartner == name;
}
// The boxes that take presses, in order: the buttons, the line boxes, then
// the letters.
std::vector<const r6m::Box*> WhisperPressList(const WhisperWindow& w);

// The start of each row of the input, the first always 0.
std::vector<size_t> WhisperLines(r6m::Hud& hud, const WhisperWindow& w, const std::u32string& text);
// Whether the text (and the caret after it) still fits the input's rows.
bool WhisperFits(r6m::Hud& hud, const WhisperWindow& w, const std::u32string& text);

// Clears the buttons, then draws the open conversation in the kit look
// where its art exists on a screen that is not desktop-scaled, else the
// classic look; keeps the width used in `w`.
void DrawWhisper(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                 float height, WhisperWindow& w);
// One letter per partner of the letters list, glowing when unread.
void DrawWhisperLetters(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                        float height, double now, const LetterAnchors& anchors, WhisperWindow& w);

inline constexpr char kWindowWhisper[] = "whisper";

}  // namespace r6app
