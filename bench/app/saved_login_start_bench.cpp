// Start to the first login frame (application made, window created, one frame of the
// kit login screen on the recording renderer): without a saved login, with one whose
// password is looked up in a real Secret Service, and with one but no store. The time a
// saved login adds is the lookup over D-Bus.
//
// The program runs itself again inside a private D-Bus session (dbus-run-session) with
// an unlocked keyring of its own in a temporary home. Run: build/bench/app/app_saved_login_start_bench
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/application/application.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "base/credential_store.h"
#include "base/local_file.h"
#include "bench/smoke.h"
#include "shell/secret_service_store.h"
#include "tests/app/application/app_test_support.h"
#include "tests/data/launcher/launcher_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kInside = "R6M_BENCH_IN_SESSION";
r6shell::SecretServiceStore gStore;

enum class Saved { kNone, kInSecretService, kWithoutStore };

void StartToLoginFrame(benchmark::State& state, Saved saved) {
  for (auto _ : state) {
    state.PauseTiming();
    r6test::AppWorld world;
    world.Build();
    const auto face = r6test::DejaVu("DejaVuSans.ttf");
    for (const char* name : {"fonts/Cinzel-700.ttf", "fonts/BarlowCondensed-700.ttf",
                             "fonts/BarlowCondensed-600.ttf", "fonts/BarlowCondensed-500.ttf",
                             "fonts/tahoma.ttf", "fonts/tahomabd.ttf"}) {
      world.platform.packed[name] = std::string(face.begin(), face.end());
    }
    const auto png = r6test::SolidPng(16, 16);
    world.platform.packed["ui/hud/login_panel.png"] = std::string(png.begin(), png.end());
    if (saved != Saved::kNone) r6test::WriteWholeFile(world.dir / "accounts.txt", "ana\t\n");
    r6m::gCredentialStore = saved == Saved::kWithoutStore ? nullptr : &gStore;
    state.ResumeTiming();

    auto app = std::make_unique<r6app::Application>(world.platform);
    app->WindowCreated();
    app->screens.serverScreen = false;
    app->screens.loginScreen = true;
    app->Frame();

    state.PauseTiming();
    if (saved == Saved::kInSecretService && app->screens.loginView.password != U"pw-ana") {
      state.SkipWithError("the saved password was not looked up");
    }
    app->WindowDestroyed();
    app.reset();
    state.ResumeTiming();
  }
  r6m::gCredentialStore = nullptr;
}

BENCHMARK_CAPTURE(StartToLoginFrame, NoSavedLogin, Saved::kNone)
    ->Unit(benchmark::kMillisecond)->Iterations(r6bench::Runs(20))->UseRealTime();
BENCHMARK_CAPTURE(StartToLoginFrame, SavedLoginInSecretService, Saved::kInSecretService)
    ->Unit(benchmark::kMillisecond)->Iterations(r6bench::Runs(20))->UseRealTime();
BENCHMARK_CAPTURE(StartToLoginFrame, SavedLoginWithoutStore, Saved::kWithoutStore)
    ->Unit(benchmark::kMillisecond)->Iterations(r6bench::Runs(20))->UseRealTime();

// The part a saved login adds: one lookup over D-Bus (the start's other work is the same).
void LookupAlone(benchmark::State& state) {
  for (auto _ : state) {
    std::string secret, error;
    if (!gStore.Lookup("ana", secret, error) || secret != "pw-ana") state.SkipWithError("no password");
  }
}
BENCHMARK(LookupAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

bool SecretsOwned() {
  FILE* reply = popen("dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
                      "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null", "r");
  if (!reply) return false;
  std::string text;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, reply)) text.append(buffer, n);
  pclose(reply);
  return text.find("boolean true") != std::string::npos;
}

// An unlocked keyring on this session's bus; its process id, or -1.
pid_t StartKeyring() {
  int input[2];
  if (pipe(input) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(input[0], 0);
    close(input[0]);
    close(input[1]);
    execlp("gnome-keyring-daemon", "gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  if (write(input[1], "bench", 5) != 5) {}
  close(input[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!SecretsOwned()) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return pid;
}

int InSession(int argc, char** argv) {
  const pid_t keyring = StartKeyring();
  if (keyring < 0) {
    std::fprintf(stderr, "no unlocked keyring could be started\n");
    return 1;
  }
  std::string error;
  int status = 1;
  if (!gStore.Store("ana", "pw-ana", error)) {
    std::fprintf(stderr, "the Secret Service did not take the password: %s\n", error.c_str());
  } else {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    status = 0;
  }
  kill(keyring, SIGTERM);
  waitpid(keyring, nullptr, 0);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv(kInside)) return InSession(argc, argv);
  // A home and a bus of its own, so that no desktop keyring is touched.
  r6test::TempDir home;
  for (const char* sub : {"data", "config", "cache", "run"}) mkdir((home / sub).c_str(), 0700);
  setenv("HOME", home.path().c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv(kInside, "1", 1);
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> args = {const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("dbus-run-session", args.data());
    std::fprintf(stderr, "dbus-run-session cannot be run\n");
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
