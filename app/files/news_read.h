#pragma once
// "news_read.txt": the number of the last news item the player has read.
#include <string>

namespace r6app {

// The number at the start of the file; 0 when it is missing or does not begin
// with a number.
int LoadNewsRead(const std::string& path);
bool SaveNewsRead(const std::string& path, int number);

}  // namespace r6app
