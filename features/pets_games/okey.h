#pragma once
// The Okey card game: the server deals and scores; the window keeps the hand,
// the table and the points the server's "cards" words report, and turns
// presses into the game's slash commands, asking before the costly steps.
#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {
class Hud;
struct HudShaders;
struct QuestionBox;
struct WindowContext;
}  // namespace r6m

namespace r6app {

// Opens the card game (its game-menu row and the event banner post it).
inline constexpr char kRequestOpenOkey[] = "OpenOkey";

struct OkeyCard {
  int32_t colour = 0;  // 0 empty, 1 blue, 2 red, 3 yellow
  int32_t number = 0;  // 1 to 8
};

struct OkeyView {
  bool open = false;
  bool playing = false;       // the game page, else the waiting page
  bool askDiscard = true;     // ask before a discard; the server echoes it
  bool discardMode = false;   // a hand card pressed is discarded
  std::array<OkeyCard, 5> hand{};
  std::array<OkeyCard, 3> table{};
  int32_t deckCount = 0;
  int32_t totalScore = 0;
  int32_t lastPoints = 0;
  double rewardTime = -1;  // when the last reward came; -1 none
  double now = 0;          // the frame's time, for the reward's effects
};

// Written by the drawing only, emptied at its start.
struct OkeyButtons {
  r6m::Box panel, close, start, askDiscard, deck, discard, end;
  std::array<r6m::Box, 5> hand{};
  std::array<r6m::Box, 3> table{};
};

struct OkeyWindow {
  OkeyView view;
  OkeyButtons buttons;
};

// The menu, the calendar and the event's notice: with a game under way the
// server is asked to reopen it, else the waiting page opens.
void OpenOkey(OkeyWindow& w, const r6m::WindowContext& c);
// The server word "cards" with the rest of its line in `in`.
void CardsCommand(OkeyWindow& w, const r6m::WindowContext& c, std::istream& in, double now);
void PressOkey(OkeyWindow& w, r6m::QuestionBox& question, const r6m::WindowContext& c,
               const r6m::Box& box, double now);
// Discards hand card `slot`, asking first when the option is on; yes sends
// only while the slot still holds the card asked about.
void DiscardOkeyCard(OkeyWindow& w, r6m::QuestionBox& question, const r6m::WindowContext& c,
                     int slot);
// The right button over a hand card of the game page while no question is
// shown: that card is discarded. True when the press was the window's.
bool RightPressOkey(OkeyWindow& w, r6m::QuestionBox& question, const r6m::WindowContext& c,
                    float x, float y);
// close, start, ask option, deck, discard, end, hand 0 to 4, table 0 to 2,
// panel; none while closed.
std::vector<const r6m::Box*> OkeyPressList(const OkeyWindow& w);

void DrawOkey(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
              float height, const OkeyView& v, OkeyButtons& b);
extern const std::array<const char32_t*, 9> kOkeyRules;
// The colour words of the card pictures by colour 1 to 3.
extern const std::array<const char*, 3> kColours;
// The score text effect's frames.
inline constexpr std::array<int32_t, 11> kText = {1, 5, 5, 5, 5, 5, 6, 6, 7, 8, 9};
// The card's picture, empty for a card that is not drawn.
std::string OkeyCardPicture(const OkeyCard& card);
// The points shown: the last combination's for 1.5 s after a reward.
int32_t OkeyShownPoints(const OkeyView& v);

}  // namespace r6app
