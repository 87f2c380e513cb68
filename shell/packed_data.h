#pragma once
// The program's packaged data: loose files in the folder "assets" beside the
// program (or the folder named by R6M_PACKED_DIR), and the program packs of
// its subfolder "packs", mounted the first time a loose file is missing.
#include <cstdint>
#include <string>
#include <vector>

namespace r6shell {

// $R6M_PACKED_DIR when set and not empty; else the folder "assets" beside the
// running program.
std::string PackedFolder();

// A loose file, else the entry of the program packs; empty when neither has
// it. An existing empty loose file gives empty bytes without a pack lookup.
// Paths that could leave the folder (absolute, "..", NUL) find nothing.
// Any thread.
std::vector<uint8_t> ReadPacked(const std::string& path);

// The size of what ReadPacked would give, without reading it; -1 when
// neither a loose file nor a pack entry has the path.
int64_t PackedSize(const std::string& path);

// Entry names of a loose folder ("" = the top), in directory order; empty
// when the folder does not exist. The packs are not listed.
std::vector<std::string> ListPacked(const std::string& folder);

}  // namespace r6shell
