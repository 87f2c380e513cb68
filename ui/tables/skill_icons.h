#pragma once
// Skill icons: atlas pictures "skills/<name>" cached as textures until
// graphics stop (missing ones too, so they are asked for once), and the
// classic desktop icon sprites of the four base classes.
#include <cstdint>
#include <map>
#include <string>

#include "ui/kit/asset_loader.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/hud.h"
#include "ui/tables/skill_book.h"

namespace r6m {

// The skill picture folders of the four classes, by job.
inline constexpr const char* kJobFolders[4] = {"warrior", "assassin", "vael", "shaman"};

struct SkillAtlasEntry {
  uint16_t texture = kNoPicture;  // the picture is missing or unreadable
  uint16_t width = 0, height = 0;
};
using SkillAtlases = std::map<std::string, SkillAtlasEntry>;

// The cached atlas of a name, made on the first request.
const SkillAtlasEntry& FindSkillAtlas(SkillAtlases& atlases, const AssetLoader& read,
                                      const std::string& name);
// Destroys every valid texture and empties the cache.
void FreeSkillAtlases(SkillAtlases& atlases);

// The sprite "skill/<class>/<animation>_0<grade 1..3>" of a class skill,
// only in desktop mode; true when it exists and its sheet has a texture,
// `image` being then its picture and rectangle.
bool ClassicSkillIcon(Hud& hud, bool desktopMode, const SkillInfo& skill, int grade,
                      ScreenImage& image);

}  // namespace r6m
