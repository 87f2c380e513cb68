// The HUD object's loading at graphics start: UI scale, faces, sprite sheets
// and their precedence, string tables and their rules, and release.
#include <gtest/gtest.h>

#include <cmath>

#include "hud_fixture.h"

namespace {

using r6test::Text;

// Checks what the HUD holds after Create has read its fonts, sprite sheets and string tables from
// the fixture's map of paths to bytes. Tests fill that map first, because entries written after
// Create have no effect until the next Create. Several tests then change the map or the global
// desktop settings and look again, to separate what is fixed at load from what is decided at each
// lookup. The last test covers which of these tables and caches survive Destroy.
class HudResources : public r6test::HudTest {};

// With a desktop point scale of 0 the scale is the height over 420, so 630 gives 1.5. A nonzero
// point scale is used as it stands and the height no longer counts: 2000 with 1.5 stays 1.5.
TEST_F(HudResources, UiScaleFollowsTheScreenOrTheDesktopPointScale) {
  struct Case {
    float desktopPoint, height, scale;
  };
  for (const Case c : {Case{0, 840, 2}, Case{0, 420, 1}, Case{0, 630, 1.5f}, Case{0.5f, 840, 1},
                       Case{2, 420, 2}, Case{1.5f, 2000, 1.5f}}) {
    r6m::gDesktopPoint = c.desktopPoint;
    Create(c.height);
    EXPECT_FLOAT_EQ(hud.uiScale, c.scale) << c.desktopPoint << " " << c.height;
  }
}

TEST_F(HudResources, FacesLoadAtTheirScaledWholePixelSizes) {
  Create(840);  // scale 2
  const float sizes[19] = {24, 19, 15, 16, 15,         14, 13, 12, 11, 12,
                           12, 12, 12, 15, 8.7504425f, 18, 13, 14, 16};
  for (int id = 0; id < 19; ++id) {
    ASSERT_NE(hud.fonts[id], nullptr);
    // Face 14 shows the rounding: 8.7504425 doubled is 17.500885, which becomes 18 pixels.
    EXPECT_EQ(hud.fonts[id]->pixels, std::round(sizes[id] * 2)) << id;
    EXPECT_EQ(hud.fonts[id]->atlasSize, 512);
    EXPECT_EQ(hud.fonts[id]->outline, 0);
  }
  Create(420);
  EXPECT_EQ(hud.fonts[14]->pixels, 9);
  // One read of each face file, however many sizes it serves.
  EXPECT_EQ(reads["fonts/BarlowCondensed-700.ttf"], 2);
  // Two, because Create ran twice in this test and each run reads the file once.
  EXPECT_EQ(reads["fonts/tahoma.ttf"], 2);
}

TEST_F(HudResources, AFaceThatCannotLoadFailsCreateNamingIt) {
  struct Case {
    const char* face;
    r6test::Bytes bytes;
    std::string error;
  };
  const Case cases[] = {
      {"fonts/Cinzel-700.ttf",
       {},
       "fonts/Cinzel-700.ttf: missing: looked for in the game data's download folder, update "
       "pack and packaged assets folder"},
      {"fonts/tahoma.ttf",
       {},
       "fonts/tahoma.ttf: missing: looked for in /nowhere/fonts/, the game data's download "
       "folder, update pack and packaged assets folder"},
      {"fonts/tahomabd.ttf", r6test::SolidPng(2, 2), "fonts/tahomabd.ttf: not a TrueType font"},
  };
  // Only the tahoma.ttf message names this folder; the Cinzel one lists the game data places
  // alone.
  r6m::SystemFontFolders() = {"/nowhere/fonts/"};
  for (const Case& c : cases) {
    const r6test::Bytes sound = files[c.face];
    // Empty bytes count as a missing file, while a PNG under a font's path is found and then
    // refused as a font.
    files[c.face] = c.bytes;
    std::string error;
    EXPECT_FALSE(hud.Create(Loader(), 420, error));
    EXPECT_EQ(error, c.error);
    // One bad face leaves no font at all and no loader, so a failed Create never looks half
    // loaded.
    for (const auto& font : hud.fonts) EXPECT_EQ(font, nullptr);
    EXPECT_FALSE(hud.loader);
    // Put the good bytes back so that the next case has just its own face broken.
    files[c.face] = sound;
  }
}

// After name and file come left, top, right, bottom, then the sheet's width and height. For btn,
// 10/100 and 30/100 give u from 0.1 to 0.3, and 30 - 10 gives a width of 20. Classic sheets apply
// in the order client, pc, pchd, so "both" ends up with c.png; pcnew fills a table of its own.
TEST_F(HudResources, SpriteLinesGiveFractionsOfTheSheetAndLaterSheetsWin) {
  files["ui/client/sprites.txt"] = Text(
      "btn x.png 10 20 30 40 100 200\n"
      "zero x.png 10 20 30 40 0 200\n"
      "short x.png 10 20 30 40 100\n"
      "word x.png 10 twenty 30 40 100 200\n"
      "inf x.png inf 0 1 1 4 4\n"  // numbers that are not finite: no sprite
      "nan x.png 0 nan 1 1 4 4\n"
      "wide x.png 0 0 1 1 inf 4\n"
      "\n"
      "# comment lines are not special\n"
      "tail y.png 0.5 1 2.5 3 10 10 extra fields\r\n"
      "both a.png 0 0 1 1 1 1\n");
  files["ui/pc/sprites.txt"] = Text("both b.png 0 0 2 2 4 4\n");
  files["ui/pchd/sprites.txt"] = Text("both c.png 0 0 3 3 6 6");  // no final LF
  files["ui/pcnew/sprites.txt"] = Text("newonly n.png 0 0 1 1 2 2\nbtn n.png 0 0 1 1 2 2\n");
  Create();
  const auto& classic = hud.classicSprites;
  ASSERT_TRUE(classic.count("btn"));
  const r6m::Hud::Sprite& btn = classic.at("btn");
  EXPECT_EQ(btn.file, "x.png");
  EXPECT_FLOAT_EQ(btn.uMin, 0.1f);
  EXPECT_FLOAT_EQ(btn.vMin, 0.1f);
  EXPECT_FLOAT_EQ(btn.uMax, 0.3f);
  EXPECT_FLOAT_EQ(btn.vMax, 0.2f);
  EXPECT_FLOAT_EQ(btn.w, 20);
  EXPECT_FLOAT_EQ(btn.h, 20);
  // "#" is listed because that line is read like any other, with "#" as its name, and drops out
  // for want of numbers.
  for (const char* skipped : {"zero", "short", "word", "#", "inf", "nan", "wide"}) {
    EXPECT_FALSE(classic.count(skipped)) << skipped;
  }
  ASSERT_TRUE(classic.count("tail"));
  EXPECT_FLOAT_EQ(classic.at("tail").uMin, 0.05f);
  EXPECT_FLOAT_EQ(classic.at("tail").w, 2);
  EXPECT_EQ(classic.at("both").file, "c.png");
  EXPECT_FALSE(classic.count("newonly"));
  EXPECT_TRUE(hud.newLookSprites.count("newonly"));
  // btn, tail and both: no skipped line and no pcnew name slipped in.
  EXPECT_EQ(classic.size(), 3u);
}

TEST_F(HudResources, FindSpriteTakesTheNewLookOnlyOnTheDesktopNewLook) {
  files["ui/pc/sprites.txt"] = Text("btn old.png 0 0 1 1 2 2\nplain p.png 0 0 1 1 2 2\n");
  files["ui/pcnew/sprites.txt"] = Text("btn new.png 0 0 1 1 2 2\n");
  Create();
  struct Case {
    float desktopPoint;
    bool newLook;
    const char* file;
  };
  for (const Case c :
       {Case{0, true, "old.png"}, Case{1, false, "old.png"}, Case{1, true, "new.png"}}) {
    // Set after Create, so the choice between the two tables is made at each lookup, not at load.
    r6m::gDesktopPoint = c.desktopPoint;
    r6m::gNewLook = c.newLook;
    ASSERT_NE(hud.FindSprite("btn"), nullptr);
    EXPECT_EQ(hud.FindSprite("btn")->file, c.file);
    EXPECT_NE(hud.FindSprite("plain"), nullptr);  // the classic entry serves the new look too
  }
  EXPECT_EQ(hud.FindSprite("missing"), nullptr);
}

// Official strings share the interface table: there the first of two duplicates stays, but the
// interface file overrides them. An interface value runs to the end of its line, later tabs and
// carriage return included, whereas a game value stops at the second tab and the last duplicate
// wins. Job names are indexed by line, so a blank line must keep its place.
TEST_F(HudResources, StringTablesKeepTheirOwnRules) {
  files["ui/pc/official_strings.txt"] = Text(
      "both\tofficial\n"
      "twice\tfirst\n"
      "twice\tsecond\n"
      "official_only\tkept\n"
      "notab line\n");
  files["ui/locale_interface.txt"] = Text("both\tinterface\ncomment\tvalue\tnote\r\n");
  files["ui/locale_game.txt"] = Text(
      "dup\tone\n"
      "dup\ttwo\n"
      "comment\tvalue\tnote\r\n"
      "utf8\tcaf\xC3\xA9\n");
  files["text/jobs.txt"] = Text("Guerrero\n\nChamán\r\nSura");
  Create();
  EXPECT_EQ(hud.interfaceStrings.at("both"), U"interface");
  EXPECT_EQ(hud.interfaceStrings.at("twice"), U"first");
  EXPECT_EQ(hud.interfaceStrings.at("comment"), U"value\tnote\r");
  EXPECT_FALSE(hud.interfaceStrings.count("notab line"));
  EXPECT_EQ(hud.gameStrings.at("dup"), U"two");
  EXPECT_EQ(hud.gameStrings.at("comment"), U"value");
  EXPECT_EQ(hud.gameStrings.at("utf8"), U"caf\u00e9");
  ASSERT_EQ(hud.jobNames.size(), 4u);
  EXPECT_EQ(hud.jobNames[1], U"");
  EXPECT_EQ(hud.jobNames[2], U"Cham\u00e1n\r");
  EXPECT_EQ(hud.jobNames[3], U"Sura");
}

TEST_F(HudResources, SayLooksInInterfaceThenGameStringsThenBuiltInsThenTheKey) {
  files["ui/locale_interface.txt"] = Text("both\tinterface\n");
  files["ui/locale_game.txt"] = Text("both\tgame\ngame_only\tgame\nDELETE_ACCOUNT\tBorrar\n");
  Create();
  EXPECT_EQ(hud.Say("both"), U"interface");
  EXPECT_EQ(hud.Say("game_only"), U"game");
  EXPECT_EQ(hud.Say("SAVE_ACCOUNT"), U"Guardar Cuenta");
  EXPECT_EQ(hud.Say("SAVED_ACCOUNT"), U"Cuentas guardadas");
  EXPECT_EQ(hud.Say("DELETE_ACCOUNT"), U"Borrar");
  // A key found nowhere comes back decoded from UTF-8, so its last two bytes become one character.
  EXPECT_EQ(hud.Say("NO_SUCH_KEY_\xC3\xB1"), U"NO_SUCH_KEY_\u00f1");
}

TEST_F(HudResources, ASecondCreateReloadsTablesByTheirRules) {
  files["ui/pc/official_strings.txt"] = Text("official_only\tfirst load\n");
  files["ui/locale_interface.txt"] = Text("interface\tfirst load\n");
  files["ui/locale_game.txt"] = Text("game\tfirst load\nold_game\tgone\n");
  files["ui/pcnew/sprites.txt"] = Text("kept n.png 0 0 1 1 2 2\n");
  files["ui/pc/sprites.txt"] = Text("dropped p.png 0 0 1 1 2 2\n");
  files["text/jobs.txt"] = Text("A\nB\n");
  Create();
  files["ui/pc/official_strings.txt"] = Text("official_only\tsecond load\n");
  files["ui/locale_interface.txt"] = Text("interface\tsecond load\n");
  files["ui/locale_game.txt"] = Text("game\tsecond load\n");
  files.erase("ui/pcnew/sprites.txt");
  files.erase("ui/pc/sprites.txt");
  Create();
  // The interface table is not emptied between loads, and an official string never replaces a key
  // already there, so the first text stays.
  EXPECT_EQ(hud.interfaceStrings.at("official_only"), U"first load");
  EXPECT_EQ(hud.interfaceStrings.at("interface"), U"second load");
  EXPECT_EQ(hud.gameStrings.at("game"), U"second load");
  EXPECT_FALSE(hud.gameStrings.count("old_game"));
  // New-look sprites outlive a reload even when their sheet is gone; classic sprites and game
  // strings are rebuilt from nothing.
  EXPECT_TRUE(hud.newLookSprites.count("kept"));
  EXPECT_FALSE(hud.classicSprites.count("dropped"));
  // Two and not four: job names are replaced, not appended, which keeps their indices right.
  EXPECT_EQ(hud.jobNames.size(), 2u);
}

TEST_F(HudResources, MovedAppliesDragOffsetsOnlyOnTheDesktop) {
  hud.dragOffsets["wiki"] = {12, -7};
  EXPECT_EQ(hud.Moved("wiki", 0, 100), 100);
  r6m::gDesktopPoint = 1;
  EXPECT_EQ(hud.Moved("wiki", 0, 100), 112);
  // Axis 1 takes the second offset, 100 - 7 = 93, and axis 0 the first, 100 + 12 = 112.
  EXPECT_EQ(hud.Moved("wiki", 1, 100), 93);
  EXPECT_EQ(hud.Moved("ranking", 1, 100), 100);
}

TEST_F(HudResources, TrUsesTheHookWhenInstalled) {
  EXPECT_EQ(hud.Tr(U"Hola"), U"Hola");
  hud.translate = [](const std::u32string& t) { return U"[" + t + U"]"; };
  EXPECT_EQ(hud.Tr(U"Hola"), U"[Hola]");
}

TEST_F(HudResources, DestroyReleasesEveryTextureAndKeepsWhatOutlivesIt) {
  files["icons/sword.png"] = r6test::SolidPng(4, 4);
  files["ui/client/x.png"] = r6test::SolidPng(4, 4);
  files["ui/pc/sprites.txt"] = Text("s x.png 0 0 1 1 4 4\n");
  files["ui/pcnew/sprites.txt"] = Text("n x.png 0 0 1 1 4 4\n");
  files["ui/locale_interface.txt"] = Text("k\tv\n");
  Create();
  // Fill both caches before Destroy, or the checks that they are empty would prove nothing.
  hud.Icon("sword");
  hud.PictureOf(*hud.FindSprite("s"));
  hud.Destroy();
  // Only the shader handles are left alive.
  for (const std::string& line : r6gfx::liveResources()) {
    EXPECT_EQ(line.find("texture"), std::string::npos) << line;
  }
  EXPECT_TRUE(hud.iconCache.empty());
  EXPECT_TRUE(hud.pictureCache.empty());
  EXPECT_TRUE(hud.classicSprites.empty());
  EXPECT_FALSE(hud.newLookSprites.empty());
  EXPECT_FALSE(hud.interfaceStrings.empty());
  // Unlike a failed Create, Destroy keeps the loader.
  EXPECT_TRUE(hud.loader);
  EXPECT_EQ(hud.Width(11, U"abc"), 0);  // no fonts: nothing is measured or drawn
  // No expectation follows: the call only has to return with every font gone.
  hud.Text(11, U"abc", 0, 0, 0xFFFFFF, true);
}

}  // namespace
