/*
 * Function-local static: built on first call, then shared by every caller.
 */
#include "data/download_root.h"

namespace r6m {

std::string& DownloadRoot() {
  static std::string root;
  return root;
}

void SetDownloadRoot(const std::string& path) { DownloadRoot() = path; }

}  // namespace r6m
