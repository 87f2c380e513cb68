// Name tables, names and colours of entities, the guild-mark atlas, the
// quads of flags and marks, the phone icon against an independent
// rasteriser, and the fonts of the tags.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/world/name_tags_test_support.h"

namespace {

using r6test::NameTagsFixture;

class NameTables : public NameTagsFixture {};

r6net::Entity Entity(uint8_t kind, uint16_t race, const std::string& name) {
  r6net::Entity e;
  e.type = kind;
  e.race = race;
  e.name = name;
  return e;
}

TEST_F(NameTables, ItemNamesWithRanges) {
  Create(402);
  struct Case {
    uint32_t item;
    std::u32string name;
  };
  // Both ends of a range count: 209 is still B and 210 has no name. A number past the end of the
  // nearest range below it must give an empty name and not that range's, as with 306 and 1250.
  const Case cases[] = {
      {100, U"A"},  {205, U"B"}, {209, U"B"},   {210, U""},  {200, U"B"},
      {300, U"C"},  {303, U"C"}, {306, U""},    {99, U""},   {1250, U""},  // only 1100~1109 counts
      {1000, U"R"}, {1105, U"S"}, {0, U""},
  };
  for (const Case& k : cases) EXPECT_EQ(tags.ItemName(k.item), k.name) << k.item;
  EXPECT_EQ(tags.itemRanges.size(), 4u);

  // Item names outlive the graphics; the rest goes.
  tags.Destroy();
  EXPECT_EQ(tags.ItemName(205), U"B");
  EXPECT_TRUE(tags.mobNames.empty());
  EXPECT_TRUE(tags.alignmentTitles.empty());
  EXPECT_FALSE(r6gfx::isValid(tags.phoneIcon));
  EXPECT_FALSE(r6gfx::isValid(tags.font.texture));
}

TEST_F(NameTables, MonsterNamesAndTheNamesOfEntities) {
  Create(402);
  // Only the first TAB separates the number from the name; a later one stays part of the name.
  EXPECT_EQ(tags.MobName(7), U"Wolf\tpack");
  EXPECT_EQ(tags.MobName(101), U"Rock Golem");  // the later line wins
  EXPECT_EQ(tags.MobName(8), U"");              // no TAB
  // The key is signed, so a line with a negative number is kept under that number.
  EXPECT_EQ(tags.mobNames.at(-3), U"Minus");

  struct Case {
    uint8_t kind;
    uint16_t race;
    std::string server;
    std::u32string shown;
    const char* what;
  };
  // The rows fix which source wins. Players show the server's name even where the race has a table
  // entry, and so do server-named NPCs. Other kinds prefer the table and fall back on the server's
  // name, so "^Smith" appears as it came when race 999 is not found. For a levelling pet of kind 0
  // the order turns round: its own name wins unless it is generic, as the leading ^ makes
  // "^Fluffy".
  const Case cases[] = {
      {9, 101, "Anything", U"", "kind 9"},
      {6, 101, "H\xE9ro", U"H\u00E9ro", "players: the server name from Windows-1252"},
      {3, 101, "x", U"Rock", "kind 3: the table's first word"},
      {3, 999, "x", U"x", "kind 3 without a table entry"},
      {0, 7, "M123", U"Wolf\tpack", "a generic monster name"},
      {0, 999, "M123", U"M123", "a generic name without a table entry"},
      {0, 101, "Name114", U"Rock Golem", "a name ending in 114 is generic"},
      {2, 101, "", U"Rock Golem", "an empty name"},
      {1, 30000, "Guard114", U"Guard Caballo", "a server-named NPC"},
      {1, 30001, "Guard", U"Guard", "server-named: the table does not count"},
      {1, 101, "Smith", U"Rock Golem", "an NPC with a table entry"},
      {1, 999, "^Smith", U"^Smith", "an NPC without one"},
      {0, 34041, "Fluffy", U"Fluffy", "a levelling pet's own name beats the table"},
      {0, 34041, "^Fluffy", U"Puppy", "a levelling pet with a generic name"},
      {1, 34041, "Fluffy", U"Fluffy", "a levelling pet of kind 1"},
      {1, 34041, "M7", U"M7", "kind 1, race 34041 is server-named"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(tags.NameOf(Entity(k.kind, k.race, k.server)), k.shown) << k.what;
  }
  int pets = 0;
  // Each true adds 1, so the sum is the number of levelling-pet races below 40000. A race added or
  // dropped by mistake changes it.
  for (uint32_t race = 0; race < 40000; ++race) pets += r6m::NameTags::IsLevellingPet(race);
  EXPECT_EQ(pets, 26);
}

TEST_F(NameTables, PlayerColours) {
  r6net::Entity e = Entity(6, 0, "p");
  e.vid = 77;
  struct Case {
    bool empireColours;
    uint8_t empire;
    int ownEmpire;
    bool party;
    uint32_t colour;
  };
  // With empire colours on, empires 1 to 3 have their own colour whatever the viewer's empire is.
  // With them off, only a player of another empire stands out: 3 seen from 2 is 0xEE36DF. If
  // either side's empire is 0 there, the default 0xFFD74C applies, as it also does for empire 0
  // with the colours on.
  const Case cases[] = {
      {true, 2, 2, true, 0x80C0FF},   // an override beats the empire colours
      {true, 1, 2, false, 0x9D0000},  {true, 2, 0, false, 0xDEA02F},
      {true, 3, 3, false, 0x171E8A},  {false, 3, 2, false, 0xEE36DF},
      {false, 0, 2, false, 0xFFD74C}, {false, 2, 2, false, 0xFFD74C},
      {false, 3, 0, false, 0xFFD74C}, {true, 0, 1, false, 0xFFD74C},
  };
  for (const Case& k : cases) {
    tags.empireColours = k.empireColours;
    // The same tags object serves all rows; without this the override of the first row would
    // colour the later ones too.
    tags.colourOverrides.clear();
    if (k.party) tags.colourOverrides[77] = 0x80C0FF;
    e.empire = k.empire;
    EXPECT_EQ(tags.PlayerColor(e, k.ownEmpire), k.colour) << int(k.empire) << " " << k.ownEmpire;
  }
}

TEST_F(NameTables, SeventeenMarksMakeATwoRowAtlas) {
  std::map<uint32_t, r6net::GuildMark> marks;
  // A row of the 256-pixel atlas holds 16 marks of 16 pixels, so the 17th is the first to need a
  // second row, and the height becomes 2 * 12 = 24.
  for (uint32_t g = 1; g <= 17; ++g) {
    r6net::GuildMark& m = marks[g * 10];
    // Each word names its origin: the mark in the top byte, the pixel index (at most 191) below. A
    // mark in the wrong cell or a shifted row therefore gives a wrong value.
    for (uint32_t p = 0; p < 192; ++p) m.pixels[p] = g << 24 | p;
  }
  tags.SetMarks(marks);
  const r6gfx::rec::TextureData* atlas = r6gfx::rec::texture(tags.markAtlas);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->width, 256);
  EXPECT_EQ(atlas->height, 24);
  EXPECT_EQ(atlas->format, r6gfx::TextureFormat::BGRA8);
  EXPECT_TRUE(atlas->flags & r6gfx::kSamplerMinPoint);
  auto word = [&](int x, int y) {
    uint32_t w = 0;
    // Copies the four bytes out, since the data is a byte array and reading it through a uint32_t
    // pointer would break the aliasing rules.
    std::memcpy(&w, atlas->data.data() + (size_t(y) * 256 + size_t(x)) * 4, 4);
    return w;
  };
  EXPECT_EQ(word(0, 0), 1u << 24);
  EXPECT_EQ(word(16 + 3, 2), 2u << 24 | (2 * 16 + 3));  // the second mark, row 2
  EXPECT_EQ(word(5, 12 + 11), 17u << 24 | (11 * 16 + 5));  // the 17th, at (0, 12)
  EXPECT_EQ(word(16, 12), 0u);                            // no mark: transparent black
  float uv[4] = {-1, -1, -1, -1};
  // Guild 170 is the 17th mark, at (0, 12): u runs from 0 to 16 / 256 = 0.0625 and v from 12 / 24
  // to 24 / 24.
  ASSERT_TRUE(tags.MarkUv(170, uv));
  EXPECT_EQ(std::vector<float>(uv, uv + 4), (std::vector<float>{0, 0.5f, 0.0625f, 1}));
  EXPECT_FALSE(tags.MarkUv(171, uv));
  // The failed lookup for 171 leaves uv as the lookup for 170 filled it.
  EXPECT_EQ(uv[0], 0);

  // An empty set drops the texture and the places of the marks, so a guild found before is no
  // longer found.
  tags.SetMarks({});
  EXPECT_FALSE(r6gfx::isValid(tags.markAtlas));
  EXPECT_FALSE(tags.MarkUv(170, uv));
}

TEST_F(NameTables, QuadsOfFlagsCountriesAndMarks) {
  std::vector<float> out;
  // Flags count from 1 to 11 and countries from 1 to 256; numbers just outside must queue nothing.
  // Mark 5 queues nothing either, because SetMarks has not been called yet.
  tags.QueueFlag(out, 0, 10, 10, 1);
  tags.QueueFlag(out, 12, 10, 10, 1);
  tags.QueueCountry(out, 0, 10, 10, 1);
  tags.QueueCountry(out, 257, 10, 10, 1);
  tags.QueueMark(out, 5, 10, 10, 1);
  EXPECT_TRUE(out.empty());

  // Flag 2 at scale 1.5: 24 x 18, right edge at 100.3, centred on 50.2.
  tags.QueueFlag(out, 2, 100.3f, 50.2f, 1.5f);
  // Six vertices of five floats make two triangles; the last two floats of each are u and v. The
  // left edge is 100.3 - 24 = 76.3, rounded to 76, and the top is 50.2 - 9 = 41.2, rounded to 41.
  // Flag 2 is the second of eleven columns, hence u from 1/11 to 2/11.
  const std::vector<float> flag = {76, 41, 0, 1 / 11.0f, 0, 100, 41, 0, 2 / 11.0f, 0,
                                   100, 59, 0, 2 / 11.0f, 1, 76, 41, 0, 1 / 11.0f, 0,
                                   100, 59, 0, 2 / 11.0f, 1, 76, 59, 0, 1 / 11.0f, 1};
  ASSERT_EQ(out.size(), flag.size());
  for (size_t k = 0; k < flag.size(); ++k) EXPECT_FLOAT_EQ(out[k], flag[k]) << k;
  out.clear();
  tags.QueueCountry(out, 17, 100, 50, 1);  // the first cell of the second row
  ASSERT_EQ(out.size(), 30u);
  EXPECT_EQ(out[3], 0);
  EXPECT_EQ(out[4], 1 / 16.0f);
  EXPECT_EQ(out[13], 1 / 16.0f);   // right-bottom u
  EXPECT_EQ(out[14], 2 / 16.0f);   // right-bottom v
  out.clear();
  std::map<uint32_t, r6net::GuildMark> marks;
  // Indexing creates a mark with default pixels; only its place and size matter here.
  marks[5];
  tags.SetMarks(marks);
  tags.QueueMark(out, 5, 10.4f, 20.6f, 2);
  ASSERT_EQ(out.size(), 30u);
  // The corner is rounded to the nearest pixel, 10.4 to 10 and 20.6 to 21, and the size is added
  // after that: 10 + 16 * 2 = 42 and 21 + 12 * 2 = 45.
  EXPECT_EQ(out[0], 10);
  EXPECT_EQ(out[1], 21);
  EXPECT_EQ(out[10], 42);  // 32 wide
  EXPECT_EQ(out[11], 45);  // 24 high
}

TEST_F(NameTables, ThePhoneIconAsAnIndependentRasteriserPaintsIt) {
  const r6test::ProcessResult oracle =
      r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/phone_icon_oracle.py", {});
  ASSERT_EQ(oracle.exitCode, 0);
  const std::vector<uint8_t> pixels = r6m::PhoneIconPixels();
  ASSERT_EQ(pixels.size(), 30u * 48u * 4u);
  std::istringstream rows(oracle.out);
  std::string row;
  int mismatches = 0;
  for (int y = 0; y < 48 && std::getline(rows, row); ++y) {
    // 30 pixels of 4 channels, each written as two hex digits, make 240 characters.
    ASSERT_EQ(row.size(), 240u);
    // x counts channels, not pixels, so x / 4 is the pixel's column and x % 4 its channel.
    for (int x = 0; x < 120; ++x) {
      const int want = std::stoi(row.substr(size_t(x) * 2, 2), nullptr, 16);
      const int got = pixels[size_t(y) * 120 + size_t(x)];
      // Only the first nine differences are printed, but all are counted, so the check after the
      // loop still gives the full number.
      if (got != want && ++mismatches < 10) {
        ADD_FAILURE() << "pixel " << x / 4 << "," << y << " channel " << x % 4 << ": " << got
                      << " for " << want;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  Create(402);
  const r6gfx::rec::TextureData* icon = r6gfx::rec::texture(tags.phoneIcon);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 30);
  EXPECT_EQ(icon->height, 48);
  EXPECT_EQ(icon->data, pixels);
  EXPECT_TRUE(icon->flags & r6gfx::kSamplerUClamp);
}

TEST_F(NameTables, FontSizesFollowTheWindowOrTheDesktopPoint) {
  struct Case {
    float desktop, window;
    float pixels;
  };
  // Without a desktop point the window's height decides: 1080 * 12 / 402 is about 32.2, giving 32.
  // Otherwise the height is ignored: a point of 2 gives 24, and 0.5 gives 12 rather than 6, so the
  // type does not shrink below 12.
  const Case cases[] = {{0, 402, 12}, {0, 1080, 32}, {0.5f, 1080, 12}, {2, 300, 24}};
  for (const Case& k : cases) {
    r6m::gDesktopPoint = k.desktop;
    Create(k.window);
    EXPECT_EQ(tags.fontPixels, k.pixels) << k.window;
    EXPECT_EQ(tags.font.pixels, k.pixels);
    // 32 / 14 is about 2.3 and gives an outline of 2; 12 / 14 rounds to 1. The lower bound of 1
    // keeps small type from losing its outline.
    EXPECT_EQ(tags.font.outline, std::max(int(std::lround(k.pixels / 14)), 1));
    EXPECT_TRUE(tags.fontPath.empty());
    EXPECT_EQ(tags.fontBytes, files["fonts/tahoma.ttf"]);
  }
}

TEST_F(NameTables, FontsFromTheSystemFoldersThenTheAsset) {
  r6test::TempDir folder;
  // The face lies two folders down, while only the top folder is registered below.
  std::filesystem::create_directories(folder / "truetype/droid");
  const r6test::Bytes face = files["fonts/tahoma.ttf"];
  ASSERT_TRUE(r6test::WriteWholeFile(folder / "truetype/droid/DroidSans.ttf",
                                     std::string(face.begin(), face.end())));
  r6m::SystemFontFolders() = {folder.path()};
  Create(402);
  EXPECT_EQ(tags.fontPath, folder / "truetype/droid/DroidSans.ttf");
  // A face found on disk is known by its path alone; the packaged bytes are filled only when no
  // system face is used.
  EXPECT_TRUE(tags.fontBytes.empty());

  // No face anywhere: false with the reason.
  r6m::SystemFontFolders().clear();
  files.erase("fonts/tahoma.ttf");
  std::string error;
  // A missing font makes Create fail, whereas missing name tables only leave a message, as the
  // next test shows.
  EXPECT_FALSE(tags.Create(Reader(), 402, error));
  EXPECT_EQ(error, "no usable font (not a TrueType font)");
  files["fonts/tahoma.ttf"] = face;
}

// A true result with an error names each missing or short table and where
// it was looked for.
TEST_F(NameTables, MissingTablesAreNamedWithWhereTheyWereLookedFor) {
  const r6test::Bytes mobs = files["text/mob_names.txt"];
  const r6test::Bytes titles = files["text/titles.txt"];
  // This ending comes once, after the whole list; two missing tables are joined by a comma before
  // it.
  const std::string where =
      "; looked for in the game data's download folder, update pack and packaged assets folder";
  struct Case {
    const char* mobs;    // null: the file is missing
    const char* titles;
    std::string error;
  } cases[] = {
      {"", "", ""},
      {nullptr, "", "text tables missing or short: text/mob_names.txt (no names)" + where},
      {"1 no tab\n", "", "text tables missing or short: text/mob_names.txt (no names)" + where},
      {"", nullptr, "text tables missing or short: text/titles.txt (0 of 9 titles)" + where},
      {"", "a\nb\nc\n", "text tables missing or short: text/titles.txt (3 of 9 titles)" + where},
      {nullptr, nullptr,
       "text tables missing or short: text/mob_names.txt (no names), text/titles.txt (0 of 9 "
       "titles)" + where},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    files.erase("text/mob_names.txt");
    files.erase("text/titles.txt");
    // "" keeps the fixture's full table.
    if (c.mobs) files["text/mob_names.txt"] = *c.mobs ? r6test::Text(c.mobs) : mobs;
    if (c.titles) files["text/titles.txt"] = *c.titles ? r6test::Text(c.titles) : titles;
    std::string error;
    ASSERT_TRUE(tags.Create(Reader(), 402, error));
    // With both tables complete the error must stay empty, so a caller can take any text in it as
    // a warning even though Create returned true.
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(error.find("tools/"), std::string::npos);
    // Clears the tables, so that names loaded in one case cannot hide a missing file in the next.
    tags.Destroy();
  }
}

}  // namespace
