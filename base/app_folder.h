#pragma once
// The shared data folder of the program.
#include <string>

namespace r6m {

// The shared folder ($R6M_DATA_DIR, else the user's data folder + "/Sarnu2"),
// or its subfolder when `subfolder` is given. Creates the folder with its
// missing parents (failures ignored) on every call. Empty text when no base
// folder can be found; nothing is created then.
std::string AppFolder(const char* subfolder);

}  // namespace r6m
