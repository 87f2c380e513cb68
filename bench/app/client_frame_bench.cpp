// The client program's frame on the real shell beside its floor, in one run.
// A round runs the client (this program again, as a child) in the screen
// asked for, then the floor program (frame_floor.cpp) in a window of the size
// the client had: the showcase against the same model's triangles drawn the
// least costly way, the patch screen against a 2D-only frame. Each prints
// milliseconds per frame: the frame's wall time and its thread's CPU time,
// and the process's CPU time over the measured frames with every thread
// counted (the driver's rasteriser threads above all), which is what the
// machine pays. The client's time to its first frame is printed once.
// Run it under an X server of 1920 × 1080 (the client's window is then
// 1600 × 900), for example
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/app/app_client_frame_bench showcase
//   usage: app_client_frame_bench [showcase|patch] [--rounds N]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/game.h"
#include "base/platform.h"
#include "bench/smoke.h"
#include "gfx/gfx.h"
#include "shell/client_main.h"

namespace {

const int kWarmFrames = r6bench::Sized(120, 5);
const int kMeasuredFrames = r6bench::Sized(300, 10);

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

// Passes every call to the game and times its frames: each frame's wall and
// thread CPU time, and the process's CPU time across the measured frames.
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
    if (frames_ == kWarmFrames) {
      processStart_ = Seconds(CLOCK_PROCESS_CPUTIME_ID);
      start_ = Seconds(CLOCK_MONOTONIC);
    }
    const double wall = Seconds(CLOCK_MONOTONIC), cpu = Seconds(CLOCK_THREAD_CPUTIME_ID);
    game_->Frame();
    if (frames_ == 0) {
      std::printf("first frame presented: %.1f ms after process start (%.1f ms after main)\n",
                  SinceProcessStart() * 1000, (Seconds(CLOCK_MONOTONIC) - mainStart_) * 1000);
    }
    if (frames_ >= kWarmFrames) {
      wall_ += Seconds(CLOCK_MONOTONIC) - wall;
      thread_ += Seconds(CLOCK_THREAD_CPUTIME_ID) - cpu;
    }
    if (++frames_ < kWarmFrames + kMeasuredFrames) return;
    const double process = Seconds(CLOCK_PROCESS_CPUTIME_ID) - processStart_;
    const double took = Seconds(CLOCK_MONOTONIC) - start_;
    uint32_t w = 0, h = 0;
    platform_.WindowSize(w, h);
    const double n = kMeasuredFrames;
    std::printf("frames=%d width=%u height=%u frame_wall_ms=%.3f frame_thread_ms=%.3f "
                "process_cpu_ms=%.3f period_ms=%.3f draws=%u\n",
                kMeasuredFrames, w, h, wall_ / n * 1000, thread_ / n * 1000, process / n * 1000,
                took / n * 1000, r6gfx::getStats()->numDraw);
    std::fflush(stdout);
    platform_.Quit();
  }

 private:
  std::unique_ptr<r6m::Game> game_;
  r6m::Platform& platform_;
  double mainStart_;
  int frames_ = 0;
  double wall_ = 0, thread_ = 0, processStart_ = 0, start_ = 0;
};

using Figures = std::map<std::string, std::string>;

// Runs a command and reads the key=value words of its last "frames=" line;
// other lines it prints are handed back in `said`.
bool RunMeasured(const std::string& command, Figures& figures, std::string& said) {
  figures.clear();
  FILE* out = popen(command.c_str(), "r");
  if (!out) return false;
  char line[1024];
  while (std::fgets(line, sizeof line, out)) {
    const std::string text = line;
    if (text.rfind("frames=", 0) != 0) {
      said += text;
      continue;
    }
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
      const size_t eq = word.find('=');
      if (eq != std::string::npos) figures[word.substr(0, eq)] = word.substr(eq + 1);
    }
    // The renderer's name runs to the end of the line.
    const size_t named = text.find("renderer=");
    if (named != std::string::npos) {
      figures["renderer"] = text.substr(named + 9, text.find_last_not_of("\r\n") - named - 8);
    }
  }
  return pclose(out) == 0 && figures.count("process_cpu_ms") > 0;
}

double Number(const Figures& f, const char* key) {
  auto it = f.find(key);
  return it == f.end() ? 0 : std::atof(it->second.c_str());
}

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A loopback port that takes connections and never answers: the patcher's
// first request waits, so the patch screen stays up while it is measured.
int SilentPort(int& fd) {
  fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return 0;
  }
  return ntohs(address.sin_port);
}

int Drive(const std::string& screen, int rounds) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/client_frame_bench.XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path root = pattern;
  const std::string assets = R6M_ASSETS_DIR;
  std::string packed = assets;
  int silent = -1;
  if (screen == "patch") {
    const int port = SilentPort(silent);
    if (port == 0) {
      std::fprintf(stderr, "no loopback port for the patch server\n");
      return 1;
    }
    packed = root / "packed";
    fs::create_directories(fs::path(packed) / "config");
    fs::create_directory_symlink(fs::path(assets) / "fonts", fs::path(packed) / "fonts");
    std::ofstream(fs::path(packed) / "config/build.txt")
        << "host=127.0.0.1\npatch_url=http://127.0.0.1:" << port << "/\n";
  }
  setenv("R6M_PACKED_DIR", packed.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("R6M_STUDIO");
  const std::string self = fs::read_symlink("/proc/self/exe");
  const std::string log = root / "client.err";
  std::vector<double> cpuRatio, wallRatio, clientCpu, floorCpu, clientWall, floorWall;
  std::printf("%s frame beside its floor, %d frames after %d, ms per frame "
              "(frame: wall / its thread's CPU; process: CPU of all threads)\n",
              screen.c_str(), kMeasuredFrames, kWarmFrames);
  for (int round = 0; round < rounds; ++round) {
    const fs::path data = root / ("data" + std::to_string(round));
    fs::create_directories(data);
    setenv("R6M_DATA_DIR", data.c_str(), 1);
    Figures client, floor;
    std::string said;
    if (!RunMeasured(Quoted(self) + " --client " + screen + " 2>>" + Quoted(log), client, said)) {
      std::fprintf(stderr, "the client did not report (its standard error: %s)\n%s",
                   log.c_str(), said.c_str());
      return 1;
    }
    if (round == 0) std::printf("%s", said.c_str());
    const std::string size = client["width"] + "x" + client["height"];
    std::string floorCommand = Quoted(R6M_FLOOR_PROGRAM);
    // The patch screen without a server shows about 150 glyphs of text on its clear colour.
    floorCommand +=
        screen == "patch" ? " 2d --quads 160" : " model " + Quoted(assets + "/robot.glb");
    floorCommand += " --size " + size + " --frames " + std::to_string(kMeasuredFrames) +
                    " --warm " + std::to_string(kWarmFrames) + " 2>>" + Quoted(log);
    said.clear();
    if (!RunMeasured(floorCommand, floor, said)) {
      std::fprintf(stderr, "the floor did not report (its standard error: %s)\n", log.c_str());
      return 1;
    }
    if (round == 0) {
      std::printf("window %s, renderer %s, client draws %s a frame\n", size.c_str(),
                  floor["renderer"].c_str(), client["draws"].c_str());
    }
    const double cc = Number(client, "process_cpu_ms"), fc = Number(floor, "process_cpu_ms");
    const double cw = Number(client, "frame_wall_ms"), fw = Number(floor, "frame_wall_ms");
    std::printf("round %d: client frame %.2f / %.2f, process %.2f (%.2f cores at 60/s)  |  "
                "floor frame %.2f / %.2f, process %.2f (%.2f cores)  |  ratio process %.2f, "
                "frame wall %.2f\n",
                round + 1, cw, Number(client, "frame_thread_ms"), cc, cc * 60 / 1000, fw,
                Number(floor, "frame_thread_ms"), fc, fc * 60 / 1000, cc / fc, cw / fw);
    std::fflush(stdout);
    clientCpu.push_back(cc), floorCpu.push_back(fc), clientWall.push_back(cw);
    floorWall.push_back(fw), cpuRatio.push_back(cc / fc), wallRatio.push_back(cw / fw);
  }
  const auto [lo, hi] = std::minmax_element(cpuRatio.begin(), cpuRatio.end());
  std::printf("median of %d rounds: client process %.2f ms (%.2f cores at 60/s), frame %.2f ms; "
              "floor process %.2f ms (%.2f cores), frame %.2f ms; ratio process %.2f "
              "(%.2f..%.2f), frame wall %.2f\n",
              rounds, Median(clientCpu), Median(clientCpu) * 60 / 1000, Median(clientWall),
              Median(floorCpu), Median(floorCpu) * 60 / 1000, Median(floorWall), Median(cpuRatio),
              *lo, *hi, Median(wallRatio));
  if (silent >= 0) close(silent);
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const double mainStart = Seconds(CLOCK_MONOTONIC);
  if (argc == 3 && std::string(argv[1]) == "--client") {
    return r6shell::RunClient(argc, argv, [mainStart](r6m::Platform& platform) {
      return std::unique_ptr<r6m::Game>(
          new TimedGame(r6m::CreateGame(platform), platform, mainStart));
    });
  }
  std::string screen = "showcase";
  int rounds = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (word == "showcase" || word == "patch") {
      screen = word;
    } else {
      std::fprintf(stderr, "usage: app_client_frame_bench [showcase|patch] [--rounds N]\n");
      return 2;
    }
  }
  return Drive(screen, rounds);
}
