#pragma once
#include <string>

namespace r6m {

// The process-wide download folder; empty until set. Set once at start-up,
// before other threads run, and never locked.
std::string& DownloadRoot();
void SetDownloadRoot(const std::string& path);

}  // namespace r6m
