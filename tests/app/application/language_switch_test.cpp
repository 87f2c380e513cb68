// A change of interface language through the real HUD frame: the options
// window, the inventory and the game menu drawn in Spanish, then in English
// and Polish on the very next frame, then in Spanish again exactly as before.
// The texts are read back from the recorded glyph quads, so what is checked is
// what the frame drew, whatever memo lies between the window and the font.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/files/asset_reader.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "app/screens/login_screen.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "features/items/items_state.h"
#include "gfx/recording.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/support/utf8_text.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/kit/app_texts.h"
#include "ui/kit/translation.h"

namespace {

// The translation of each table key in a language column, where it differs.
std::map<std::u32string, std::u32string> RowsIn(int column) {
  std::map<std::u32string, std::u32string> rows;
  for (size_t i = 0; i < r6m::kAppTextCount; ++i) {
    const r6m::AppTextRow& row = r6m::kAppTexts[i];
    if (std::u32string(row.cells[0]) != row.cells[column]) rows[row.cells[0]] = row.cells[column];
  }
  return rows;
}

using r6test::Utf8;

class LanguageSwitch : public r6test::LoginFlow {
 protected:
  void SetUp() override {
    r6net::Entity player;
    player.level = 30;
    player.vid = 77;
    player.type = 6;
    EnterWorld(player, true);
    // The recorded glyphs give back blanks only in a face of equal advances:
    // graphics start again with one.
    app->WindowDestroyed();
    const std::vector<uint8_t> mono = r6test::DejaVu("DejaVuSansMono.ttf");
    for (const char* name : {"fonts/Cinzel-700.ttf", "fonts/BarlowCondensed-700.ttf",
                             "fonts/BarlowCondensed-600.ttf", "fonts/BarlowCondensed-500.ttf",
                             "fonts/tahoma.ttf", "fonts/tahomabd.ttf"}) {
      world.platform.packed[name] = std::string(mono.begin(), mono.end());
    }
    app->WindowCreated();
    ASSERT_TRUE(app->Running());
    r6app::Application& a = *app;
    a.tables.inventoryLayout.offlineShops = true;  // else the frame keeps the menu closed
    a.Frame();
    a.hudState.gameMenu.open = 1;
    a.items.inventory.view.open = true;
    a.settings.options.page = 2;  // the interface tab of the options window
    a.settings.options.tab = 2;
    a.Frame();
  }

  void TearDown() override {
    if (app && app->Running()) Switch(0);
    r6m::SetAppLanguage("es");
    r6app::gAssetLanguage = "es";
    LoginFlow::TearDown();
  }

  // The language of the "language" setting's row, as the login screen's flags set it.
  void Switch(int row) {
    r6m::ApplyLanguage(app->screens, app->Context(r6app::kViewHud, now), row);
  }

  std::vector<r6test::TextRun> NextFrame() {
    now += 1.0 / 60;
    app->Frame();
    std::vector<r6test::TextRun> runs;
    for (const uint16_t view : {r6app::kViewHud, r6app::kViewHudTop}) {
      for (r6test::TextRun& run :
           r6test::TextsOf(*r6gfx::rec::lastFrame(), app->hud, app->gfx.hud, view)) {
        runs.push_back(std::move(run));
      }
    }
    return runs;
  }

  // The frame in `column`'s language beside the Spanish one: each Spanish
  // table text drawn there shows its translation, and no drawn text is a
  // Spanish key whose translation differs.
  void ExpectTranslated(const std::vector<r6test::TextRun>& spanish,
                        const std::vector<r6test::TextRun>& shown, int column) {
    const std::map<std::u32string, std::u32string> rows = RowsIn(column);
    size_t translated = 0;
    for (const r6test::TextRun& run : spanish) {
      const auto row = rows.find(run.text);
      if (row == rows.end()) continue;
      ++translated;
      EXPECT_NE(r6test::FindText(shown, row->second), nullptr)
          << "\"" << Utf8(run.text) << "\" is not shown as \"" << Utf8(row->second) << "\"";
    }
    EXPECT_GT(translated, 0u) << "the Spanish frame drew no table text";
    for (const r6test::TextRun& run : shown) {
      EXPECT_EQ(rows.count(run.text), 0u) << "still in Spanish: \"" << Utf8(run.text) << "\"";
    }
  }
};

TEST_F(LanguageSwitch, TheNextFrameShowsTheNewLanguageAndSpanishComesBackExactly) {
  ASSERT_TRUE(app->InWorld());
  ASSERT_TRUE(app->hudState.gameMenu.open);
  ASSERT_TRUE(app->items.inventory.view.open);
  const std::vector<r6test::TextRun> spanish = NextFrame();
  ASSERT_FALSE(spanish.empty());
  // The game menu's entries are among the texts read back.
  ASSERT_NE(r6test::FindText(spanish, U"Almacén"), nullptr);

  Switch(1);
  const std::vector<r6test::TextRun> english = NextFrame();
  {
    SCOPED_TRACE("en");
    ExpectTranslated(spanish, english, 1);
    EXPECT_NE(r6test::FindText(english, U"Storage"), nullptr);
  }
  Switch(3);
  const std::vector<r6test::TextRun> polish = NextFrame();
  {
    SCOPED_TRACE("pl");
    ExpectTranslated(spanish, polish, 3);
    EXPECT_NE(r6test::FindText(polish, U"Magazyn"), nullptr);
  }

  Switch(0);
  const std::vector<r6test::TextRun> again = NextFrame();
  ASSERT_EQ(again.size(), spanish.size());
  for (size_t i = 0; i < spanish.size(); ++i) {
    SCOPED_TRACE(Utf8(spanish[i].text));
    EXPECT_EQ(again[i].text, spanish[i].text);
    EXPECT_EQ(again[i].font, spanish[i].font);
    EXPECT_EQ(again[i].colour, spanish[i].colour);
    EXPECT_EQ(again[i].x, spanish[i].x);
    EXPECT_EQ(again[i].baseline, spanish[i].baseline);
  }
}

// Every frame asks for the item table and the game strings: missing, each is
// looked for once per language, not once a frame, and the new language's
// strings are read with the first frame after the switch.
TEST_F(LanguageSwitch, AMissingTableIsLookedForOncePerLanguageNotEveryFrame) {
  std::vector<std::string>& asked = world.platform.asked;
  auto count = [&asked](const std::string& path) {
    return std::count(asked.begin(), asked.end(), path);
  };
  const char* const kTables[] = {"text/item_table.txt", "ui/locale_game.txt"};
  NextFrame();
  asked.clear();
  for (int i = 0; i < 3; ++i) NextFrame();
  for (const char* path : kTables) EXPECT_EQ(count(path), 0) << path;

  world.platform.packed["locale/en/ui/locale_game.txt"] = "PASSWORD_TITLE\tStorage password\n";
  Switch(1);
  NextFrame();
  EXPECT_EQ(count("locale/en/text/item_table.txt"), 1) << "looked for in the new language";
  asked.clear();
  for (int i = 0; i < 3; ++i) NextFrame();
  for (const char* path : kTables) {
    EXPECT_EQ(count(path), 0) << path;
    EXPECT_EQ(count("locale/en/" + std::string(path)), 0) << path;
  }
  EXPECT_EQ(r6m::GameString(app->tables.gameStrings, "PASSWORD_TITLE", 0), U"Storage password");
}

}  // namespace
