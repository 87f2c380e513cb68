#pragma once
// "quests_read.txt": the quests the player has opened, one key a line, in
// the folder of "settings.txt". The file is only appended to, whole lines at
// a time, so a mark once written is never lost to a later crash.
#include <set>
#include <string>

namespace r6app {

// The marks of the run: those the file held at the first question, and
// every quest opened since. Keys that hold a CR or LF are kept here only:
// written, they would split into lines that mark other keys read.
struct QuestReadMarks {
  std::set<std::string> keys;
  bool loaded = false;
  // The file ended in a line cut short (a crash mid-write): the next mark
  // starts on a line of its own.
  bool tornTail = false;
};

// The settings path up to its last "/" or "\", then "quests_read.txt".
std::string QuestsReadPath(const std::string& settingsPath);

// A quest's key: the character's name, a tab and the quest's title, both as
// the server sent them.
std::string QuestReadKey(const std::string& characterName, const std::string& questTitle);

// The keys of a file's bytes: every line ended by a line feed, as it is; a
// last line without one is left out and reported through `torn`.
std::set<std::string> ReadQuestMarks(const std::string& bytes, bool* torn = nullptr);

// Whether `key` is marked; the first question of the run reads the file at
// `path` (missing or unreadable: nothing is read yet).
bool QuestRead(QuestReadMarks& marks, const std::string& path, const std::string& key);

// Marks `key` read; a new key is appended to the file with its line feed.
// True when the file took a line.
bool MarkQuestRead(QuestReadMarks& marks, const std::string& path, const std::string& key);

}  // namespace r6app
