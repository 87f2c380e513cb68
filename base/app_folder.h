#pragma once
// The shared data folder of the program.
#include <string>

namespace r6m {

// The shared folder ($R6M_DATA_DIR, else the user's data folder + "/Sarnu2"),
// or its subfolder when `subfolder` is given. Creates the folder with its
// missing parents (failures ignored) on every call. Empty text when no base
// folder can be found; nothing is created then.
std::string AppFolder(const char* subfolder);

// Makes the shared folder when missing, takes it for this process alone
// (LockFolder) and checks that the program can keep its files there (a
// folder in which a file can be made). The lock comes before anything is
// written there, so a start that finds the folder held leaves it untouched.
// False with the reason in `error`; `folder` is the folder checked (empty
// when none can be found); `heldElsewhere` is true when the folder is fine
// but another program holds it (LockFolder).
bool ClaimAppFolder(std::string& folder, std::string& error, bool& heldElsewhere);

}  // namespace r6m
