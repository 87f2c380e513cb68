// Start-up and idle cost of the client program on the real shell: the time
// from process start to the first frame presented, and the CPU time of an
// empty frame. Run it under an X server, for example
//   xvfb-run -a build/bench/app/app_client_frame_bench
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/game.h"
#include "base/platform.h"
#include "shell/client_main.h"

namespace {

constexpr int kWarmFrames = 60;
constexpr int kMeasuredFrames = 300;

double Seconds(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Seconds since the kernel started this process (10 ms steps on most systems).
double SinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long long startTicks = 0;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i == 22) startTicks = std::stoull(field);
  }
  return Seconds(CLOCK_BOOTTIME) - double(startTicks) / double(sysconf(_SC_CLK_TCK));
}

// Passes every call to the game and times its frames.
class TimedGame : public r6m::Game {
 public:
  TimedGame(std::unique_ptr<r6m::Game> game, r6m::Platform& platform, double mainStart)
      : game_(std::move(game)), platform_(platform), mainStart_(mainStart) {}
  void WindowCreated() override { game_->WindowCreated(); }
  void WindowDestroyed() override { game_->WindowDestroyed(); }
  void WindowResized() override { game_->WindowResized(); }
  void Paused() override { game_->Paused(); }
  void Resumed() override { game_->Resumed(); }
  bool OnTouch(const r6m::TouchEvent& e) override { return game_->OnTouch(e); }
  bool OnKey(const r6m::KeyEvent& e) override { return game_->OnKey(e); }
  void OnWheel(float x, float y, float d) override { game_->OnWheel(x, y, d); }
  void OnPointer(const r6m::PointerEvent& e) override { game_->OnPointer(e); }
  bool CloseAsked() override { return game_->CloseAsked(); }
  bool Running() const override { return game_->Running(); }

  void Frame() override {
    const double cpu = Seconds(CLOCK_THREAD_CPUTIME_ID);
    game_->Frame();
    const double spent = Seconds(CLOCK_THREAD_CPUTIME_ID) - cpu;
    if (frames_ == 0) {
      std::printf("first frame presented: %.1f ms after process start (%.1f ms after main)\n",
                  SinceProcessStart() * 1000, (Seconds(CLOCK_MONOTONIC) - mainStart_) * 1000);
    }
    ++frames_;
    if (frames_ > kWarmFrames) cpu_.push_back(spent);
    if (int(cpu_.size()) == kMeasuredFrames) {
      std::sort(cpu_.begin(), cpu_.end());
      double sum = 0;
      for (double s : cpu_) sum += s;
      std::printf("empty frame CPU time over %d frames: mean %.3f ms, median %.3f ms, p95 %.3f ms\n",
                  kMeasuredFrames, sum / kMeasuredFrames * 1000, cpu_[cpu_.size() / 2] * 1000,
                  cpu_[cpu_.size() * 95 / 100] * 1000);
      platform_.Quit();
    }
  }

 private:
  std::unique_ptr<r6m::Game> game_;
  r6m::Platform& platform_;
  double mainStart_;
  int frames_ = 0;
  std::vector<double> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
  const double mainStart = Seconds(CLOCK_MONOTONIC);
  return r6shell::RunClient(argc, argv, [mainStart](r6m::Platform& platform) {
    return std::unique_ptr<r6m::Game>(
        new TimedGame(r6m::CreateGame(platform), platform, mainStart));
  });
}
