#pragma once
// "skill_layout.txt": the skill ring's place of every skill, one line per
// skill and character ("name skill place"), shared by every character played
// on this device. Loading reads the played character's lines; saving rewrites
// the file with the other characters' lines kept.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace r6net {
struct Entity;
}
namespace r6m {
struct WindowContext;
}

namespace r6m {

struct SkillArrangement;

// The private folder's "skill_layout.txt" (the shared folder's without one);
// empty without a platform or any folder.
std::string SkillLayoutPath(const r6m::WindowContext& c);

// A name the file can hold: not empty, no blank, line feed or other control
// byte, which would split its fields or add lines for other characters.
bool SkillLayoutNameFits(std::string_view name);

// The places saved for `name` in the file's bytes: triples read in order
// until the end or the first one that is not name, skill number, place index.
std::map<uint32_t, int32_t> ReadSkillLayout(std::string_view file, std::string_view name);

// The file rewritten for `name`: every other non-empty line kept in order,
// then one line per entry of `layout`, each line ending with a line feed.
std::string WriteSkillLayout(std::string_view file, std::string_view name,
                             const std::map<uint32_t, int32_t>& layout);

// Takes the player's layout from the file when the player is not the one
// loaded; a name the file cannot hold starts empty and stays in memory.
void LoadSkillLayout(SkillArrangement& a, const r6m::WindowContext& c,
                     const r6net::Entity& player);

// Writes the loaded character's layout beside the file and renames it over,
// so a crash mid-write leaves the old file. Nothing for a name the file
// cannot hold, nor when the file is there but cannot be read (its other
// characters' lines would be lost).
void SaveSkillLayout(const SkillArrangement& a, const r6m::WindowContext& c);

}  // namespace r6m
