#pragma once
// Marks a crashing run in its log, so the next start finds the marker in the
// previous log and sends the crash report.

namespace r6m {

// Installs handlers for the fatal signals; each writes the marker line and
// lets the signal end the process as it would have. Call once, early.
void InstallCrashHandler();

}  // namespace r6m
