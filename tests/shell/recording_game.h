/*
 * Stands in for the real game and turns the calls of the shell into text lines that a test can
 * compare. The event methods append to one shared list, so the order across different kinds of
 * event is kept too. Frames are only counted, and Running leaves no trace, so the loop does not
 * flood the list. A test steers the answers through the function members and the running flag,
 * then reads the new lines with Since.
 */
#pragma once
// A game that writes every call it gets as one line of text, for tests of
// the shell's event mapping and loop.
#include <functional>
#include <string>
#include <vector>

#include "base/game.h"
#include "base/input_events.h"

namespace r6test {

class RecordingGame : public r6m::Game {
 public:
  std::vector<std::string> calls;
  // Answers of OnKey and CloseAsked; OnKey may consume only some events.
  std::function<bool(const r6m::KeyEvent&)> consumeKey = [](const r6m::KeyEvent&) { return false; };
  std::function<bool()> mayClose = [] { return true; };
  std::function<void()> onFrame = [] {};
  bool running = true;
  int frames = 0;

  void WindowCreated() override { calls.push_back("created"); }
  void WindowDestroyed() override { calls.push_back("destroyed"); }
  void WindowResized() override { calls.push_back("resized"); }
  void Paused() override { calls.push_back("paused"); }
  void Resumed() override { calls.push_back("resumed"); }
  bool OnTouch(const r6m::TouchEvent& e) override {
    // Reads the first touch without a check, so the list may not be empty. One finger with id 0 at
    // index 0 is the expected form; anything else gets " odd" and fails an exact comparison.
    calls.push_back("touch " + std::to_string(e.phase) + " " + Point(e.touches[0].x, e.touches[0].y) +
                    (e.touches.size() == 1 && e.changed == 0 && e.touches[0].id == 0 ? "" : " odd"));
    return false;
  }
  bool OnKey(const r6m::KeyEvent& e) override {
    // Later checks replace earlier ones: physical wins over ch, and ch over special. The character
    // 'a' gives "char 97". A release carrying a character or special key is marked " released?",
    // and an event with nothing set gives an empty line.
    std::string line;
    if (e.special) line = "special " + std::to_string(e.special);
    if (e.ch) line = "char " + std::to_string(uint32_t(e.ch));
    if (e.physical != r6m::KeyEvent::Physical::None) {
      line = std::string(e.down ? "down " : "up ") + std::to_string(int(e.physical));
    }
    if (e.special || e.ch) line += e.down ? "" : " released?";
    calls.push_back(line);
    return consumeKey(e);
  }
  void OnWheel(float x, float y, float delta) override {
    calls.push_back("wheel " + Point(x, y) + " " + Number(delta));
  }
  void OnPointer(const r6m::PointerEvent& e) override {
    calls.push_back("pointer " + std::to_string(e.kind) + " " + Point(e.x, e.y));
  }
  bool CloseAsked() override {
    calls.push_back("close?");
    return mayClose();
  }
  bool Running() const override { return running; }
  void Frame() override {
    // Counted before the hook runs, so onFrame sees 1 in the first frame and can end the loop by
    // clearing running.
    ++frames;
    onFrame();
  }

  // The calls other than frames, from `from` on.
  std::vector<std::string> Since(size_t from) const {
    // A start beyond the end gives an empty list instead of an invalid range.
    return std::vector<std::string>(calls.begin() + std::min(from, calls.size()), calls.end());
  }

  static std::string Number(float v) {
    // to_string writes six decimals: 1.5 goes from "1.500000" to "1.5", and 100 from "100.000000"
    // to "100." and then "100". The point stops the trimming, so zeros of the whole part stay.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  static std::string Point(float x, float y) { return "(" + Number(x) + "," + Number(y) + ")"; }
};

}  // namespace r6test
