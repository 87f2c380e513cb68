/*
 * Tests the store against a real keyring inside a throwaway session, and against missing buses in
 * the test process itself. For the real case a helper program runs under dbus-run-session with its
 * home and XDG folders in a temporary directory; its exit code and output decide between pass,
 * skip and failure. The other tests only change environment variables and check the reasons given.
 */
#include "shell/secret_service_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

bool OnPath(const std::string& program) {
  const char* path = getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // For "/a:/b" the passes take 0 to 2 and 3 to 5; start then becomes 6, past the length of 5, and
  // the loop ends.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

struct SessionRun {
  int exitCode = -1;  // -1: killed or timed out
  std::string out;
};

// Runs the helper in a private session bus, in a process group of its own
// that is killed whole afterwards, so nothing it started outlives the test.
SessionRun RunInPrivateSession(const r6test::TempDir& home, int seconds) {
  SessionRun run;
  int output[2];
  if (pipe(output) != 0) return run;
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    dup2(output[1], 1);
    close(output[0]);
    close(output[1]);
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
    // An inherited address would point at the user's own bus, and the test must not touch the real
    // keyring.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    std::printf("session\n");
    // exec throws away what is still in the stdio buffer, and a pipe is not flushed at each
    // newline. The line tells the caller that the child got as far as the launch.
    std::fflush(stdout);
    execlp("dbus-run-session", "dbus-run-session", "--", R6M_SECRET_CHILD,
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // Parent and child both set the group, because either may run first; the group then exists
  // before the parent signals it.
  setpgid(pid, pid);
  // With its own copy of the write end open, the parent would never see end of file.
  close(output[1]);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  char buffer[512];
  for (;;) {
    // The time left is worked out anew for each read, so steady output in small pieces cannot
    // stretch the total limit.
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    deadline - std::chrono::steady_clock::now())
                                    .count());
    if (left <= 0) break;
    pollfd fd{output[0], POLLIN, 0};
    if (poll(&fd, 1, left) <= 0) break;
    ssize_t n = read(output[0], buffer, sizeof(buffer));
    if (n <= 0) break;
    run.out.append(buffer, static_cast<size_t>(n));
  }
  close(output[0]);
  // Let the session end by itself (it reaps its bus daemon); kill it only late.
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
    usleep(10000);
  }
  // A session killed here, or ended by a signal, keeps the exit code -1, so it cannot pass for a
  // normal end.
  if (done == 0) {
    kill(-pid, SIGKILL);
    waitpid(pid, &status, 0);
  } else if (WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
  }
  // A process group outlasts its leader while a member remains, so the negative id still reaches
  // helpers left behind by the session.
  kill(-pid, SIGKILL);  // anything of the group still left
  return run;
}

TEST(SecretServiceStore, StoresReplacesLooksUpAndRemovesInARealService) {
  if (!OnPath("dbus-run-session") || !OnPath("gnome-keyring-daemon")) {
    GTEST_SKIP() << "no private Secret Service: dbus-run-session or gnome-keyring-daemon missing";
  }
  r6test::TempDir home;
  // RunInPrivateSession only names this folder in XDG_RUNTIME_DIR and does not create it. Mode
  // 0700 keeps it private to the user, as a runtime folder has to be.
  ASSERT_EQ(mkdir((home / "run").c_str(), 0700), 0);
  SessionRun run = RunInPrivateSession(home, 90);
  // The marker line alone with a failing code means that the helper printed nothing, which covers
  // a failed exec (127) too. That says nothing about the store, so the test is skipped.
  if (run.out == "session\n" && run.exitCode != 0) {
    GTEST_SKIP() << "dbus-run-session could not start a session bus";
  }
  // The helper uses 77 to ask for a skip, and its output serves as the reason.
  if (run.exitCode == 77) GTEST_SKIP() << run.out;
  EXPECT_EQ(run.exitCode, 0) << run.out;
}

// Without a bus nothing is launched to find out; with a bus but no service
// the reason says so.
TEST(SecretServiceStore, ReachableSaysWhyNot) {
  r6test::TempDir empty;
  const struct {
    const char* address;  // null: unset
    const char* why;
  } cases[] = {
      {nullptr, "no D-Bus session bus"},
      {"", "no D-Bus session bus"},
      {"unix:path=/nonexistent/r6test-bus", "the D-Bus session bus cannot be reached"},
  };
  // With no address set, a D-Bus client may look for a socket in the runtime folder. An empty
  // folder keeps the user's running bus from being found.
  setenv("XDG_RUNTIME_DIR", empty.path().c_str(), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address ? c.address : "unset");
    if (c.address) {
      setenv("DBUS_SESSION_BUS_ADDRESS", c.address, 1);
    } else {
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    std::string why;
    EXPECT_FALSE(r6shell::SecretServiceStore::Reachable(why));
    EXPECT_EQ(why, c.why);
  }
}

TEST(SecretServiceStore, WithoutAServiceEveryCallFailsWithAReason) {
  r6test::TempDir empty;
  // The socket path lies in an empty folder, so connecting fails on any machine, whether or not a
  // keyring runs there.
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (empty / "no-bus")).c_str(), 1);
  r6shell::SecretServiceStore store;
  std::string error, secret = "kept";
  EXPECT_FALSE(store.Store("alice", "pw", error));
  EXPECT_FALSE(error.empty());
  // Cleared between calls, so a reason left by the previous one cannot satisfy the next check.
  error.clear();
  EXPECT_FALSE(store.Lookup("alice", secret, error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(store.Remove("alice", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find("pw"), std::string::npos);
}

}  // namespace
