#include "base/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace r6m {

bool LockFolder(const std::string& folder, std::string& error, bool& heldElsewhere) {
  heldElsewhere = false;
  // A second open of the same file would conflict with this process's own lock.
  static auto* held = new std::vector<std::string>;  // never freed: held for the process's life
  if (std::find(held->begin(), held->end(), folder) != held->end()) return true;
  const std::string path = folder + "/instance.lock";
  // Close-on-exec: a browser the game opens must not hold the folder once the
  // game has ended. Non-blocking: a FIFO put in its place does not hang the start.
  const int flags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
  const int fd = open(path.c_str(), flags, 0600);
  if (fd < 0) {
    error = std::string("its lock file instance.lock cannot be made (") + std::strerror(errno) +
            ")";
    return false;
  }
  // flock, not fcntl: a record lock would go with the first close of any
  // descriptor of the file anywhere in the process.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    close(fd);
    heldElsewhere = why == EWOULDBLOCK;
    error = heldElsewhere ? std::string("another instance of the program holds it")
                          : std::string("it cannot be locked (") + std::strerror(why) + ")";
    return false;
  }
  held->push_back(folder);  // the descriptor stays open: closing it would end the lock
  return true;
}

}  // namespace r6m
