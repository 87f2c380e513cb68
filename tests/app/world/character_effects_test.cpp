// Character effects by name read once, and the races with no shape to draw.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/world/character_effects.h"
#include "world/race_assets.h"

namespace {

// Game data in memory, counting how often each path is read.
struct Data {
  // Contents by path. A path that is not in here loads as no bytes at all, which stands for a
  // missing file.
  std::map<std::string, std::string> files;
  std::map<std::string, int> reads;
  r6m::AssetLoader Loader() {
    return [this](const std::string& path) {
      // Counted before the lookup, so a missing file counts as a read too. The test of a missing
      // effect depends on that.
      ++reads[path];
      auto it = files.find(path);
      if (it == files.end()) return std::vector<uint8_t>();
      return std::vector<uint8_t>(it->second.begin(), it->second.end());
    };
  }
};

TEST(CharacterEffects, AMissingEffectIsReadOnce) {
  Data data;
  // The first line holds nothing but its line ending, so the text on the second line must not be
  // taken for the effect's name.
  data.files["effects/blank.txt"] = "\r\nsecond line\n";
  r6m::RaceAssets assets;
  assets.load = data.Loader();
  r6app::CharacterEffects cache;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r6app::CharacterEffect(cache, assets, "emoticon_9"), nullptr);
    EXPECT_EQ(r6app::CharacterEffect(cache, assets, "blank"), nullptr);
  }
  EXPECT_EQ(data.reads["effects/emoticon_9.txt"], 1);
  EXPECT_EQ(data.reads["effects/blank.txt"], 1);
  // The dash is what the cache keeps for a name without an effect, so the later rounds are
  // answered without a read.
  EXPECT_EQ(cache.files["emoticon_9"], "-");
  EXPECT_EQ(cache.files["blank"], "-") << "an empty first line names no effect";
}

TEST(CharacterEffects, ShapelessRacesFollowTheShapesList) {
  Data data;
  // The word x stops the reading of numbers: 101, 102 and 103 are listed and 104 is not.
  data.files["text/shapes.txt"] = "101 102\n103 x 104";
  r6m::RaceAssets assets;
  assets.load = data.Loader();
  assets.clock = [] { return 0.0; };
  r6app::CharacterEffects cache;
  EXPECT_FALSE(r6app::Shapeless(cache, assets, 101)) << "listed";
  EXPECT_FALSE(r6app::Shapeless(cache, assets, 103)) << "listed";
  EXPECT_TRUE(r6app::Shapeless(cache, assets, 104)) << "the list ends at the word";
  EXPECT_TRUE(r6app::Shapeless(cache, assets, 500)) << "unlisted and without a model";
  EXPECT_EQ(data.reads["text/shapes.txt"], 1);

  Data none;
  r6m::RaceAssets bare;
  bare.load = none.Loader();
  r6app::CharacterEffects empty;
  EXPECT_FALSE(r6app::Shapeless(empty, bare, 500)) << "no list: no race is shapeless";
  EXPECT_FALSE(r6app::Shapeless(empty, bare, 501));
  EXPECT_EQ(none.reads["text/shapes.txt"], 1);
  // One key in all, the list's own path, so race 500 caused no look for a model here.
  EXPECT_EQ(none.reads.size(), 1u) << "no model asked for without a list";
}

}  // namespace
