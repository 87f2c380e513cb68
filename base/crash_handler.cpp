#include "base/crash_handler.h"

#include <signal.h>

#include "base/log.h"

namespace r6m {
namespace {

// Opened before any handler can run, so the handler never opens files.
int gCrashLogFd = -1;

void OnFatalSignal(int signal) {
  WriteCrashMarker(gCrashLogFd, signal);
  // SA_RESETHAND restored the default action: raise again to end as the signal would.
  raise(signal);
}

}  // namespace

void InstallCrashHandler() {
  gCrashLogFd = LogFileDescriptor();
  struct sigaction action = {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(signal, &action, nullptr);
}

}  // namespace r6m
