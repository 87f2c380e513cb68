#pragma once
// One fuzz input for the files the program keeps in its folder: byte 0 picks the reader
// (taken modulo kLocalReaders), the rest is the file. Readers that take a file name read
// it from a folder of the entry's own.
#include <cstddef>
#include <cstdint>

namespace r6fuzz {

enum LocalReader : uint8_t {
  kSettingsFile = 0,     // "settings.txt"
  kSavedLogins = 1,      // the saved logins
  kLoginFile = 2,        // "login.txt" over the build's network values
  kBuildFile = 3,        // "config/build.txt"
  kLinksFile = 4,        // "links.txt"
  kNetConfigFile = 5,    // a network configuration file
  kServerList = 6,       // the server list, then the saved server choice "0 1"
  kServerChoice = 7,     // the saved server choice over a list of two servers
  kNewsReadMarker = 8,   // the news-read marker
  kSkillLayout = 9,      // the skill-bar layout file: a name's length byte, the name, the file
  kQuestsRead = 10,      // "quests_read.txt", then a quest opened
  kLocalReaders = 11,
};

// Runs one input; traps on any broken invariant.
void RunLocalInput(const uint8_t* data, size_t size);

}  // namespace r6fuzz
