// The name tags drawn by Mesa's software renderer and compared with a
// reviewed picture (golden/name_tags.png): players, an NPC and a monster with
// titles, marks, flags and the phone icon, ground labels, a floating text,
// speech and chat lines, in DejaVu Sans standing in for "fonts/tahoma.ttf".
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

#include "golden_fixture.h"
#include "net/world_records.h"
#include "tests/gfx/image/picture_writer.h"
#include "world/name_tags.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Calls at for x = 0 to w - 1 on row 0, then on each row below, so the four bytes of pixel (x, y)
// start at (y * w + x) * 4. The result goes through r6test::Ktx even where the test files it under
// a .png name.
Bytes Picture(uint32_t w, uint32_t h,
              const std::function<std::array<uint8_t, 4>(uint32_t, uint32_t)>& at) {
  Bytes pixels;
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      const auto p = at(x, y);
      pixels.insert(pixels.end(), p.begin(), p.end());
    }
  }
  return r6test::Ktx(r6test::kGlUnsignedByte, r6test::kGlRgba, r6test::kGlRgba8, w, h, {pixels});
}

class NameTagsGolden : public r6test::GoldenTest {
 protected:
  NameTagsGolden() {
    width = 640;
    height = 400;
  }
};

TEST_F(NameTagsGolden, TagsTitlesLabelsSpeechAndChat) {
  // Eleven language flags in stripes, a 16 x 16 country grid, three empire
  // flags, the title atlas with its banner pieces and icons, one shine sheet.
  files["ui/flags/atlas.png"] = Picture(22, 4, [](uint32_t x, uint32_t y) {
    // Two pixels to a stripe: x / 2 runs from 0 to 10, so k ends at 230 and still fits a byte.
    // Green differs between the upper and lower half, which makes a flag drawn upside down show.
    const uint8_t k = uint8_t(x / 2 * 23);
    return std::array<uint8_t, 4>{uint8_t(255 - k), uint8_t(y < 2 ? 255 : k), k, 255};
  });
  files["ui/flags/countries.png"] = Picture(64, 64, [](uint32_t x, uint32_t y) {
    // 64 / 16 gives cells of 4 x 4 pixels. Red and green tell the cells apart, and the blue step
    // halfway down each cell shows which way up it is.
    return std::array<uint8_t, 4>{uint8_t(x * 4), uint8_t(y * 4), uint8_t(y % 4 < 2 ? 200 : 60),
                                  255};
  });
  files["ui/hud/empire_flag_yellow.png"] = Picture(6, 10, [](uint32_t, uint32_t y) {
    return std::array<uint8_t, 4>{240, 210, uint8_t(y * 20), 255};
  });
  files["ui/titles/atlas.png"] = Picture(512, 256, [](uint32_t x, uint32_t y) {
    if (y < 136) {  // banner rows: gold, red, blue at 0, 48, 96
      // Only y up to 135 gets here, so row is at most 2 and stays inside colours. Each banner
      // fills 40 rows of its 48; the other 8 are transparent.
      const uint32_t row = y / 48;
      if (y % 48 >= 40) return std::array<uint8_t, 4>{0, 0, 0, 0};
      const std::array<uint8_t, 4> colours[3] = {
          {220, 170, 40, 255}, {180, 40, 40, 255}, {40, 70, 190, 255}};
      std::array<uint8_t, 4> c = colours[row];
      if (x < 32 || (x >= 64 && x < 96)) c[3] = 200;  // the caps
      return c;
    }
    return std::array<uint8_t, 4>{uint8_t(x / 2), 200, 255, 255};
  });
  files["ui/titles/banner_gold.png"] = Picture(156, 64, [](uint32_t x, uint32_t y) {
    const int dx = int(x % 26) - 13, dy = int(y % 16) - 8;
    // The sheet divides into 6 x 4 cells of 26 x 16. Alpha is 120 at a cell's centre and would
    // fall below zero from dx * dx + dy * dy = 41 on; max stops it there, since a negative value
    // would wrap in the cast to uint8_t.
    const int alpha = std::max(0, 120 - 3 * (dx * dx + dy * dy));
    return std::array<uint8_t, 4>{255, 255, 200, uint8_t(alpha)};
  });
  const std::string mobs = "101\tStone Golem\n";
  files["text/mob_names.txt"] = Bytes(mobs.begin(), mobs.end());
  const std::string titles =
      "Chivalric\nNoble\nGood\nFriendly\nNeutral\nAggressive\nFraudulent\nMalicious\nCruel\n";
  files["text/titles.txt"] = Bytes(titles.begin(), titles.end());

  r6m::NameTags tags;
  std::string error;
  // A path that is not in files reads as empty bytes. 402 is the window height at which
  // name_tags_test.cpp gets 12-pixel type; this one is half as high again.
  ASSERT_TRUE(tags.Create(
      [this](const std::string& path) {
        auto it = files.find(path);
        return it == files.end() ? Bytes() : it->second;
      },
      402 * 1.5f, error))
      << error;
  // A fixed time keeps the animated parts the same in each run, as the comparison needs.
  tags.clock = [] { return 0.5; };  // shine frame 7
  std::map<uint32_t, r6net::GuildMark> marks;
  for (uint32_t p = 0; p < 192; ++p) {
    const uint32_t x = p % 16, y = p / 16;
    // The OR from row 6 down changes only green: 0x2040E0 becomes 0x2060E0 and 0xE0C020 becomes
    // 0xE0E020.
    marks[7].pixels[p] = 0xFF000000u | (x < 8 ? 0x2040E0u : 0xE0C020u) | (y < 6 ? 0 : 0x202020u);
  }
  tags.SetMarks(marks);
  tags.titleTexts = {{1, {U"Dragon Slayer", 0xFFE080}}, {2, {U"Sage", 0x80FFC0}},
                     {3, {U"Wanderer", 0xC0C0FF}}};
  tags.titleStyles = {{1, 1000}, {2, 2001}};
  // Keyed by vid: hero 1, sage 3 and wanderer 5. The wanderer's title, 3, has no entry in
  // titleStyles.
  tags.shownTitles = {{1, 1}, {3, 2}, {5, 3}};
  tags.mobInfo = [](int) { return std::make_pair(27, true); };

  r6net::Entity hero, sage, keeper, golem, wanderer;
  hero.vid = 1;
  hero.type = 6;
  hero.name = "Aldric";
  hero.level = 75;
  hero.alignment = 13000;
  hero.guild = 7;
  hero.country = 18;
  hero.mobile = 1;
  hero.empire = 1;
  sage.vid = 3;
  sage.type = 6;
  sage.name = "Mira";
  sage.conquerorLevel = 4;
  sage.alignment = -5000;
  sage.language = 3;
  sage.empire = 2;
  keeper.vid = 4;
  keeper.type = 1;
  keeper.race = 999;
  keeper.name = "Innkeeper";
  // Guild 9 has neither a mark nor an entry in guildNames, unlike the hero's guild 7.
  keeper.guild = 9;
  golem.vid = 6;
  golem.type = 0;
  golem.race = 101;
  wanderer.vid = 5;
  wanderer.type = 6;
  wanderer.name = "Tobin";
  wanderer.level = 3;
  wanderer.empire = 1;

  // clip = (x, y, 0, z): the screen point is (x, y) / z.
  float viewProj[16] = {};
  viewProj[0] = viewProj[5] = viewProj[11] = 1;
  // Undoes the projection: the offset from the centre is scaled by w, which the divide takes out
  // again. For the hero, (220 / 640 - 0.5) * 2 * 40 = -12.5, and -12.5 / 40 leads back to x = 220.
  // The tag keeps a pointer to e, so the entities must live until Draw is done.
  auto at = [&](const r6net::Entity& e, float sx, float sy, float w) {
    return r6m::NameTag{&e, (sx / width - 0.5f) * 2 * w, -(sy / height - 0.5f) * 2 * w, w};
  };
  // Spread out so that nothing overlaps: the chat lines take the bottom left.
  std::vector<r6m::NameTag> list = {at(hero, 220, 125, 40), at(sage, 480, 110, 60),
                                    at(keeper, 500, 225, 30), at(golem, 540, 330, 50),
                                    at(wanderer, 150, 200, 2000)};
  std::map<uint32_t, std::string> guildNames = {{7, "Silver Order"}};
  // The floater belongs to vid 6, the golem; the speech line below belongs to vid 4, the keeper.
  std::vector<r6m::Floater> floaters = {{6, U"-1520", 0xFF5040, 0}};
  std::vector<r6m::ItemLabel> labels(2);
  labels[0].text = U"Long Sword";
  labels[0].x = 0;
  labels[0].z = 100;
  labels[0].lead = U"+9";
  labels[0].second = U"Rare";
  labels[1].text = U"Yang";
  labels[1].colour = 0xFFE060;
  labels[1].x = 1;
  labels[1].z = 101;
  std::vector<r6m::ChatText> said = {{4, U"Shall we go to the tower?", 0xFFFFFF, 0}};
  std::vector<r6m::ChatText> chat = {
      {0, U"\uE703 Mira: meet at the gate", 0xFFFFFF, 0},
      {0, U"\uE712 Aldric: selling \uE720[Long Sword +9]\uE721 cheap", 0xA0E0FF, 0}};
  tags.Draw(0, shaders, viewProj, float(width), float(height), list, 1, guildNames, floaters,
            labels, said, chat);
  Compare("name_tags", Render());
  tags.Destroy();
}

}  // namespace
