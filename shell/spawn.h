#pragma once
// Starting helper programs by argument vector, never through a shell, so no
// text handed to them can change what runs.
#include <string>
#include <vector>

namespace r6shell {

// Starts argv[0] (looked up on PATH) with standard input from /dev/null and
// reaps it in the background without waiting. False with `error` set when it
// could not be started.
bool SpawnDetached(const std::vector<std::string>& argv, std::string& error);

// Runs argv[0] (looked up on PATH), collects its standard output and waits
// for it. False with `error` set when it could not be started; otherwise
// `exitCode` is its exit status, or -1 when a signal ended it.
bool RunCollecting(const std::vector<std::string>& argv, std::string& out, int& exitCode,
                   std::string& error);

// The full path of a program on PATH, or empty.
std::string FindOnPath(const std::string& program);

}  // namespace r6shell
