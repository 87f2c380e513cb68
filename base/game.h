#pragma once
// The game as the shell drives it. Every call comes on the main thread.
#include <memory>

namespace r6m {

struct KeyEvent;
struct PointerEvent;
struct TouchEvent;
class Platform;

class Game {
 public:
  virtual ~Game() = default;  // called after WindowDestroyed

  virtual void WindowCreated() = 0;
  virtual void WindowDestroyed() = 0;  // no GPU object of the game is left after it
  virtual void WindowResized() = 0;
  virtual void Paused() = 0;
  virtual void Resumed() = 0;
  virtual bool OnTouch(const TouchEvent& event) = 0;
  virtual bool OnKey(const KeyEvent& event) = 0;  // true = consumed
  virtual void OnWheel(float x, float y, float delta) = 0;
  virtual void OnPointer(const PointerEvent& event) = 0;
  virtual bool CloseAsked() = 0;  // true = the window may close
  virtual bool Running() const = 0;
  virtual void Frame() = 0;
};

// Builds the one game object for the platform; never null. The platform
// must outlive the game.
std::unique_ptr<Game> CreateGame(Platform& platform);

}  // namespace r6m
