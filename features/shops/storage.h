#pragma once
// The storage and the item-mall storage, so far the password each asks for
// before the server opens its chest. The typed password goes to the server
// and nowhere else: not the log, not the line histories, not a file.
#include <cstdint>
#include <istream>
#include <string>

namespace r6m {
struct Typing;
struct WindowContext;
}  // namespace r6m

namespace r6app {

// The longest password the server's chests take, in characters.
inline constexpr uint64_t kPasswordLength = 6;

// The text-input dialog for a chest's password: the game string `titleKey` as
// its title, hidden typing, empty at first, at most kPasswordLength
// characters, in `typing`'s dialog. On acceptance `prefix` followed by the
// typed text (server code page) goes to the server as one chat line.
void OpenPassword(const r6m::Typing& typing, const r6m::WindowContext& c, const char* titleKey,
                  const std::string& prefix);

// The server's chest words: "ShowMeMallPassword" asks the item-mall
// storage's password unless that storage already shows (`mallStorageOpen`),
// "ShowMeSafeboxPassword" the storage's; any other word does nothing (the
// chests' own words close them).
void StorageCommand(bool mallStorageOpen, const r6m::Typing& typing, const r6m::WindowContext& c,
                    const std::string& word, std::istream& in);

}  // namespace r6app
