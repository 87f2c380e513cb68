// The client program on a platform that makes no image cursors: every other
// call goes to the SDL platform unchanged, so the game falls back to drawing
// its cursor sprite with the system cursor hidden. The cursor end-to-end
// script runs it beside the ordinary program.
#include <memory>
#include <string>
#include <vector>

#include "base/game.h"
#include "base/platform.h"
#include "shell/client_main.h"

namespace {

// Puts a forwarding layer between the game and the platform it runs on. The factory given to
// RunClient receives that platform and builds a WrappedGame, which makes the forwarding platform
// first and then the real game on top of it. Events and frames go inward from WrappedGame to the
// real game, while the game's platform requests go outward through the wrapper. Only the request
// for an image cursor is answered here, with a refusal.
class NoImageCursors : public r6m::Platform {
 public:
  explicit NoImageCursors(r6m::Platform& inner) : inner_(inner) {}

  std::vector<uint8_t> ReadPacked(const std::string& path) override {
    return inner_.ReadPacked(path);
  }
  int64_t PackedSize(const std::string& path) override { return inner_.PackedSize(path); }
  std::vector<std::string> ListPacked(const std::string& folder) override {
    return inner_.ListPacked(folder);
  }
  bool ReadsPackedInPlace() const override { return inner_.ReadsPackedInPlace(); }
  std::string SharedFolder() override { return inner_.SharedFolder(); }
  std::string PrivateFolder() override { return inner_.PrivateFolder(); }
  void* Window() override { return inner_.Window(); }
  void WindowSize(uint32_t& width, uint32_t& height) override { inner_.WindowSize(width, height); }
  float DesktopPoint() override { return inner_.DesktopPoint(); }
  std::vector<int> Renderers() override { return inner_.Renderers(); }
  void ShowKeyboard(bool show) override { inner_.ShowKeyboard(show); }
  float KeyboardHeight() override { return inner_.KeyboardHeight(); }
  void OpenUrl(const std::string& url) override { inner_.OpenUrl(url); }
  void KeepScreenOn(bool on) override { inner_.KeepScreenOn(on); }
  void PickImage(int width, int height, bool jpeg, size_t maxBytes,
                 ImagePicked picked) override {
    // The callback was taken by value and is used once, so it is moved on rather than copied.
    inner_.PickImage(width, height, jpeg, maxBytes, std::move(picked));
  }
  void Quit() override { inner_.Quit(); }
  std::string ProgramPath() override { return inner_.ProgramPath(); }
  bool RestartInto(const std::string& program) override { return inner_.RestartInto(program); }
  void Minimize() override { inner_.Minimize(); }
  void SetBadge(int count) override { inner_.SetBadge(count); }
  bool InBackground() const override { return inner_.InBackground(); }
  // Still forwarded, so the game can hide the real system cursor while it draws its own.
  void ShowSystemCursor(bool show) override { inner_.ShowSystemCursor(show); }
  // False is the whole answer: the inner platform is not asked and the provider is never called.
  bool ShowCursorImage(const std::string&, CursorProvider) override { return false; }

 private:
  // Borrowed, not owned: the platform must outlive this wrapper.
  r6m::Platform& inner_;
};

// The game and the platform it was made on, torn down in that order.
class WrappedGame : public r6m::Game {
 public:
  explicit WrappedGame(r6m::Platform& platform)
      : wrapper_(std::make_unique<NoImageCursors>(platform)),
        game_(r6m::CreateGame(*wrapper_)) {}
  ~WrappedGame() override {
    // The game holds a reference to the wrapper, so it goes first and anything its destructor asks
    // of the platform still finds a live object.
    game_.reset();
    wrapper_.reset();
  }
  void WindowCreated() override { game_->WindowCreated(); }
  void WindowDestroyed() override { game_->WindowDestroyed(); }
  void WindowResized() override { game_->WindowResized(); }
  void Paused() override { game_->Paused(); }
  void Resumed() override { game_->Resumed(); }
  bool OnTouch(const r6m::TouchEvent& event) override { return game_->OnTouch(event); }
  bool OnKey(const r6m::KeyEvent& event) override { return game_->OnKey(event); }
  void OnWheel(float x, float y, float delta) override { game_->OnWheel(x, y, delta); }
  void OnPointer(const r6m::PointerEvent& event) override { game_->OnPointer(event); }
  bool CloseAsked() override { return game_->CloseAsked(); }
  bool Running() const override { return game_->Running(); }
  void Frame() override { game_->Frame(); }

 private:
  // Declared before game_ because members are initialised in declaration order and CreateGame
  // needs *wrapper_ to exist already.
  std::unique_ptr<NoImageCursors> wrapper_;
  std::unique_ptr<r6m::Game> game_;
};

}  // namespace

int main(int argc, char** argv) {
  // Without the data folder the program ends with code 1 before a client is started.
  if (!r6shell::ClaimDataFolder()) return 1;
  return r6shell::RunClient(argc, argv, [](r6m::Platform& platform) {
    // The explicit conversion makes the lambda return a pointer to the base Game instead of one to
    // WrappedGame.
    return std::unique_ptr<r6m::Game>(std::make_unique<WrappedGame>(platform));
  });
}
