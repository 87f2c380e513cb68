#pragma once
// The system's own copy of the two Tahoma faces, preferred over the packaged
// files when the system has them.
#include <cstdint>
#include <string>
#include <vector>

namespace r6m {

// "fonts/tahoma.ttf" and "fonts/tahomabd.ttf" give the bytes of the regular
// and bold Tahoma file found in the system font folders (first folder that
// has one wins); every other path gives empty bytes without a file access.
std::vector<uint8_t> SystemFace(const char* assetPath);

// The path of the first file named `fileName` (letter case aside) in the
// system font folders; empty when none has it.
std::string SystemFontFile(const std::string& fileName);

// The folders searched, in order, each with its subfolders. Main thread only;
// tests may replace the list.
std::vector<std::string>& SystemFontFolders();

}  // namespace r6m
