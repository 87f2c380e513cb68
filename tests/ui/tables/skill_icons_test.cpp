// Skill icons on the recording renderer: the atlas cache (misses included,
// freed whole) and the classic desktop icon sprites.
#include "ui/tables/skill_icons.h"

#include <gtest/gtest.h>

#include "tests/ui/kit/hud_fixture.h"

namespace {

using r6m::ScreenImage;
using r6m::SkillInfo;

class SkillIcons : public r6test::HudTest {};

TEST_F(SkillIcons, AtlasesAreCachedMissesIncludedAndFreedWhole) {
  files["skills/warrior.png"] = r6test::SolidPng(64, 32);
  // This file exists but can't be decoded, while "gone.png" doesn't exist at all. Both must end as
  // the same empty entry with texture 0xFFFF.
  files["skills/broken.png"] = r6test::Text("not a picture");
  r6m::SkillAtlases atlases;
  const r6m::AssetLoader read = Loader();
  // The second round must be answered from the cache. The read counts below stay at 1 for the
  // misses too, so a bad picture isn't loaded again on each request.
  for (int ask = 0; ask < 2; ++ask) {
    const r6m::SkillAtlasEntry& ok = r6m::FindSkillAtlas(atlases, read, "warrior.png");
    EXPECT_NE(ok.texture, 0xFFFF);
    EXPECT_EQ(ok.width, 64);
    EXPECT_EQ(ok.height, 32);
    for (const char* bad : {"gone.png", "broken.png"}) {
      const r6m::SkillAtlasEntry& e = r6m::FindSkillAtlas(atlases, read, bad);
      EXPECT_EQ(e.texture, 0xFFFF) << bad;
      EXPECT_EQ(e.width, 0) << bad;
      EXPECT_EQ(e.height, 0) << bad;
    }
  }
  EXPECT_EQ(reads["skills/warrior.png"], 1);
  EXPECT_EQ(reads["skills/gone.png"], 1);
  EXPECT_EQ(reads["skills/broken.png"], 1);
  // Copied before the release, which empties the map, because the handle is still needed to ask
  // the recorder whether the texture is gone.
  const uint16_t texture = atlases.at("warrior.png").texture;
  r6m::FreeSkillAtlases(atlases);
  EXPECT_TRUE(atlases.empty());
  r6gfx::frame();
  EXPECT_EQ(r6gfx::rec::texture(r6gfx::TextureHandle{texture}), nullptr);
  // After a stop the next request reads the picture again.
  r6m::FindSkillAtlas(atlases, read, "gone.png");
  EXPECT_EQ(reads["skills/gone.png"], 2);
}

TEST_F(SkillIcons, ClassicIconsAreSpritesOfTheClassAndGrade) {
  files["ui/client/skills.png"] = r6test::SolidPng(64, 64);
  // A row gives the sprite name, its sheet, the left, top, right and bottom edges, and the sheet
  // size. Edges are divided by that size: the second sprite starts at 32 / 64 = 0.5.
  files["ui/pc/sprites.txt"] = r6test::Text(
      "skill/warrior/attack_1_01 skills.png 0 0 32 32 64 64\n"
      "skill/warrior/attack_1_02 skills.png 32 0 64 32 64 64\n"
      "skill/warrior/attack_1_03 skills.png 0 32 32 64 64 64\n"
      "skill/shaman/heal_01 nosheet.png 0 0 32 32 64 64\n");
  Create();
  SkillInfo warrior;
  warrior.job = 0;
  warrior.animation = "ATTACK_1";
  SkillInfo shaman = warrior;
  shaman.job = 3;
  shaman.animation = "HEAL";
  SkillInfo noJob = warrior;
  noJob.job = -1;
  SkillInfo noAnimation = warrior;
  noAnimation.animation.clear();
  struct Case {
    const SkillInfo* skill;
    int grade;
    bool desktop;
    bool found;
    float u0, v0;
  };
  // Grade 0 takes the sprite ending in "_01". Grades outside 0 to 2 are clamped, so -1 shows the
  // first and 5 the third. Without the desktop flag, a job or an animation there is no classic
  // icon.
  const Case cases[] = {
      {&warrior, -1, true, true, 0, 0},   {&warrior, 0, true, true, 0, 0},
      {&warrior, 1, true, true, 0.5f, 0}, {&warrior, 2, true, true, 0, 0.5f},
      {&warrior, 5, true, true, 0, 0.5f}, {&warrior, 1, false, false, 0, 0},
      {&noJob, 0, true, false, 0, 0},     {&noAnimation, 0, true, false, 0, 0},
      {&shaman, 0, true, false, 0, 0},  // the sprite's sheet has no picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.skill->job << " grade " << c.grade);
    ScreenImage image;
    image.uMin = 7;  // untouched unless a sprite was found
    EXPECT_EQ(r6m::ClassicSkillIcon(hud, c.desktop, *c.skill, c.grade, image), c.found);
    if (c.found) {
      EXPECT_EQ(image.texture, hud.pictureCache.at("skills.png").texture);
      EXPECT_FLOAT_EQ(image.uMin, c.u0);
      EXPECT_FLOAT_EQ(image.vMin, c.v0);
      EXPECT_FLOAT_EQ(image.uMax, c.u0 + 0.5f);
    } else if (c.skill != &shaman) {
      EXPECT_FLOAT_EQ(image.uMin, 7);
    }
  }
}

}  // namespace
