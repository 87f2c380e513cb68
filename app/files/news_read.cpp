/*
 * Keeps one number in a small text file, replaced as a whole on each save.
 */
#include "app/files/news_read.h"

#include "base/local_file.h"
#include "app/files/number_text.h"

namespace r6app {

int LoadNewsRead(const std::string& path) {
  std::string text;
  if (!r6m::ReadSmallFile(path, text)) return 0;
  size_t pos = 0;
  int32_t number = 0;
  // Text after the number is ignored: "12abc" gives 12.
  return ReadInt32(text, pos, number) ? number : 0;
}

bool SaveNewsRead(const std::string& path, int number) {
  return r6m::WriteFileAtomic(path, std::to_string(number) + "\n");
}

}  // namespace r6app
