/*
 * Finds the picture of a skill, either as an atlas read from the assets or as a sprite the HUD
 * knows. FindSkillAtlas stores its result in the caller's cache under the atlas name, and
 * FreeSkillAtlases destroys those textures, so handles copied from the entries must not be used
 * after it.
 */
#include "ui/tables/skill_icons.h"

#include <algorithm>

#include "gfx/gfx.h"
#include "gfx/image/create_texture.h"

namespace r6m {

const SkillAtlasEntry& FindSkillAtlas(SkillAtlases& atlases, const AssetLoader& read,
                                      const std::string& name) {
  if (auto it = atlases.find(name); it != atlases.end()) return it->second;
  SkillAtlasEntry entry;
  const std::vector<uint8_t> bytes = read ? read("skills/" + name) : std::vector<uint8_t>();
  if (!bytes.empty()) {
    uint16_t w = 0, h = 0;
    entry.texture = CreateTexture(bytes, &w, &h, "skills/" + name);
    if (entry.texture != kNoPicture) entry.width = w, entry.height = h;
  }
  // Failed entries are stored too, with size 0. The reference points into the map and holds until
  // the entry is removed.
  return atlases.emplace(name, entry).first->second;
}

void FreeSkillAtlases(SkillAtlases& atlases) {
  for (auto& [name, entry] : atlases) {
    if (entry.texture != kNoPicture) r6gfx::destroy(r6gfx::TextureHandle{entry.texture});
  }
  atlases.clear();
}

bool ClassicSkillIcon(Hud& hud, bool desktopMode, const SkillInfo& skill, int grade,
                      ScreenImage& image) {
  // The job check also keeps the index into kJobFolders within its four entries.
  if (!desktopMode || skill.job < 0 || skill.job > 3 || skill.animation.empty()) return false;
  std::string animation = skill.animation;
  for (char& c : animation) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  // For job 0 and grade 1 the name is "skill/warrior/", the lower-case animation and "_02"; grades
  // above 2 share "_03".
  const std::string name = std::string("skill/") + kJobFolders[skill.job] + "/" + animation + "_0" +
                           std::to_string(std::clamp(grade, 0, 2) + 1);
  const Hud::Sprite* sprite = hud.FindSprite(name);
  if (!sprite) return false;
  image = hud.PictureOf(*sprite);
  // The sprite's own rectangle replaces the one from PictureOf. `image` has been written even when
  // the result is false for want of a texture.
  image.uMin = sprite->uMin, image.vMin = sprite->vMin;
  image.uMax = sprite->uMax, image.vMax = sprite->vMax;
  return image.texture != kNoPicture;
}

}  // namespace r6m
