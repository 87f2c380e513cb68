#pragma once
// One program per data folder: an exclusive advisory lock on a file in it.
#include <string>

namespace r6m {

// Takes the exclusive lock on `folder`/instance.lock (made when missing) and
// keeps it until the process ends; the system drops it then, whatever the
// end (a crash or kill -9 leaves no stale lock), and programs this one
// starts do not inherit it. Nothing is written to the file. Asking again for
// a folder this process holds answers true. False with the reason in
// `error`; `heldElsewhere` is true when the reason is another process that
// has the lock ("another instance of the program holds it"), false when the
// folder itself is at fault. Main thread only.
bool LockFolder(const std::string& folder, std::string& error, bool& heldElsewhere);

}  // namespace r6m
