#pragma once
// Turns the window's SDL input events into the game's input calls: the
// primary button is a single finger (OnTouch), the pointer and the secondary
// button go to OnPointer, the wheel to OnWheel, and keys arrive both as
// typed text and as physical key changes (OnKey).
#include <cstdint>
#include <set>

union SDL_Event;
struct SDL_Window;

namespace r6m {
class Game;
}

namespace r6shell {

class GameView {
 public:
  // Positions are scaled from window units to drawable pixels of `window`;
  // without a window they are taken as pixels.
  explicit GameView(SDL_Window* window = nullptr) : window_(window) {}

  // The game to deliver to (not owned); null drops every event.
  void SetGame(r6m::Game* game) { game_ = game; }
  r6m::Game* GetGame() const { return game_; }

  // One queued SDL event. Text input that follows a key press in the same
  // batch belongs to that press: its physical press goes out after the text,
  // and not at all when the game consumed the text.
  void Handle(const SDL_Event& event);
  // End of a batch of events: a press still held back goes out.
  void Flush();
  // Releases every key and button the game was told is down (focus lost).
  void ReleaseKeys();

  // Pixels per window unit; 1 without a window.
  float Scale() const;

  bool Pressed() const { return pressed_; }
  const std::set<uint8_t>& Held() const { return held_; }

 private:
  void KeyDown(int scancode, bool repeat, uint16_t modifiers);
  void KeyUp(int scancode, uint16_t modifiers);
  void Text(const char* utf8);
  void ModifiersChanged(uint16_t modifiers);
  void SendPhysical(uint8_t key, bool down);
  void SendTouch(int phase, float x, float y);
  void SendPointer(int kind, float x, float y);

  SDL_Window* window_ = nullptr;
  r6m::Game* game_ = nullptr;
  bool pressed_ = false;    // the primary button is down and a touch is in progress
  std::set<uint8_t> held_;  // physical keys the game was told are down
  bool shiftHeld_ = false;
  bool controlHeld_ = false;
  bool altHeld_ = false;
  uint8_t pendingPress_ = 0;  // physical press waiting for the press's text
  bool dropText_ = false;     // the text of the last press is not delivered
};

}  // namespace r6shell
