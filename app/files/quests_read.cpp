#include "app/files/quests_read.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/local_file.h"

namespace r6app {

namespace {

// The file grows by one short line per quest ever opened; anything far above
// that is not ours.
constexpr size_t kQuestsReadLimit = 16u << 20;

}  // namespace

std::string QuestsReadPath(const std::string& settingsPath) {
  const size_t cut = settingsPath.find_last_of("/\\");
  if (cut == std::string::npos) return "quests_read.txt";
  return settingsPath.substr(0, cut + 1) + "quests_read.txt";
}

std::string QuestReadKey(const std::string& characterName, const std::string& questTitle) {
  return characterName + '\t' + questTitle;
}

std::set<std::string> ReadQuestMarks(const std::string& bytes, bool* torn) {
  std::set<std::string> keys;
  size_t start = 0;
  for (size_t end = bytes.find('\n'); end != std::string::npos; end = bytes.find('\n', start)) {
    keys.insert(bytes.substr(start, end - start));
    start = end + 1;
  }
  if (torn) *torn = start < bytes.size();
  return keys;
}

bool QuestRead(QuestReadMarks& marks, const std::string& path, const std::string& key) {
  if (!marks.loaded) {
    marks.loaded = true;
    std::string bytes;
    if (r6m::ReadSmallFile(path, bytes, kQuestsReadLimit)) {
      marks.keys.merge(ReadQuestMarks(bytes, &marks.tornTail));
    }
  }
  return marks.keys.count(key) != 0;
}

bool MarkQuestRead(QuestReadMarks& marks, const std::string& path, const std::string& key) {
  if (QuestRead(marks, path, key)) return false;
  marks.keys.insert(key);
  if (key.find_first_of("\r\n") != std::string::npos) return false;
  std::string line = marks.tornTail ? "\n" : "";
  line += key;
  line += '\n';
  // Opened without blocking and refused unless a regular file, as the read
  // is: a FIFO named like it cannot stop the frame.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat st {};
  bool whole = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  for (size_t done = 0; whole && done < line.size();) {
    const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) whole = false;
    else done += size_t(n);
  }
  const bool closed = ::close(fd) == 0;
  if (whole && closed) marks.tornTail = false;
  return whole && closed;
}

}  // namespace r6app
