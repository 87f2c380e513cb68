// The kit looks of the pre-game screens and the options window in other
// languages, on the recording renderer: the texts are read back from the glyphs
// drawn, so a piece the code joins without translating it shows up as the
// Spanish it was written in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/screens/create_screen.h"
#include "app/screens/empire_screen.h"
#include "app/screens/loading_screen.h"
#include "app/screens/login_screen.h"
#include "app/screens/options_window.h"
#include "app/screens/select_screen.h"
#include "app/screens/server_screen.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/kit/app_texts.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace kit_languages_test {

using r6test::FindText;

constexpr float kW = 1280, kH = 720;

class KitScreens : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    files["ui/hud/login_panel.png"] = r6test::SolidPng(8, 8);
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
    Create(kH);
  }
  void TearDown() override {
    r6m::SetAppLanguage("es");
    HudTest::TearDown();
  }

  // Every pre-game screen once, in the kit look, with the texts it shows
  // most of the time; the runs read back from each frame.
  std::vector<std::vector<r6test::TextRun>> DrawAll() {
    std::vector<std::vector<r6test::TextRun>> frames;
    auto read = [&] { frames.push_back(r6test::TextsOf(EndFrame(), hud, shaders, 0)); };

    r6m::LoginView login;
    login.links = {true, true, true, true};
    login.savedNames = {U"ana"};
    login.connection = U"Orvo 1";
    r6m::LoginButtons loginButtons;
    r6m::DrawLogin(hud, 0, shaders, kW, kH, r6m::ScreenImage(), login, 0, loginButtons);
    read();
    login.error = U"Tu cuenta está baneada.";
    r6m::DrawLogin(hud, 0, shaders, kW, kH, r6m::ScreenImage(), login, 0, loginButtons);
    read();

    r6m::ServerView servers;
    servers.servers = {U"Orvo", U"Tasku"};
    servers.channels = {U"CH1", U"CH2", U"CH3"};
    servers.channelStates = {1, 2, 3};
    r6m::ServerButtons serverButtons;
    r6m::DrawServers(hud, 0, shaders, kW, kH, r6m::ScreenImage(), servers, serverButtons);
    read();

    r6m::DrawLoading(hud, 0, shaders, r6m::ScreenImage(), r6m::ScreenImage(), r6m::ScreenImage(),
                     U"Cargando el mapa...", kW, kH, 0.5f);
    read();

    r6m::SelectView select;
    select.empty = false;
    select.name = U"ana";
    select.className = r6m::ClassName(0);
    select.empireName = U"Tasku";
    select.level = 17;
    select.playMinutes = 125;
    select.stats = {4, 3, 6, 3};
    select.slots[0] = {true, U"ana", r6m::ClassName(0), 0, 17};
    select.slots[1] = {true, U"bo", r6m::ClassName(3), 3, 5};
    r6m::SelectButtons selectButtons;
    r6m::DrawSelect(hud, 0, shaders, kW, kH, select, selectButtons);
    read();
    select.empty = true;
    select.slot = 2;
    r6m::DrawSelect(hud, 0, shaders, kW, kH, select, selectButtons);
    read();

    for (int32_t classIndex = 0; classIndex < 4; ++classIndex) {
      r6m::CreateView create;
      create.classIndex = classIndex;
      create.className = r6m::ClassName(classIndex);
      create.status = U"Introducir el nombre.";
      r6m::CreateButtons createButtons;
      r6m::DrawCreate(hud, 0, shaders, kW, kH, create, 0, createButtons);
      read();
    }

    r6m::EmpireView empire;
    empire.title = U"Elige tu reino";
    r6m::EmpireButtons empireButtons;
    r6m::DrawEmpire(hud, 0, shaders, kW, kH, empire, empireButtons);
    read();
    return frames;
  }
};

bool IsLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c >= 0xC0;
}

// The table's Spanish keys of four letters or more that the language writes
// otherwise, found as whole words in a text.
std::vector<std::u32string> SpanishIn(const std::u32string& text, int column) {
  std::vector<std::u32string> found;
  for (size_t row = 0; row < r6m::kAppTextCount; ++row) {
    const r6m::AppTextRow& r = r6m::kAppTexts[row];
    std::u32string key = r.cells[0];
    while (!key.empty() && (key.back() == U' ' || key.back() == U':')) key.pop_back();
    while (!key.empty() && key.front() == U' ') key.erase(0, 1);
    if (key.size() < 4 || std::u32string(r.cells[column]).find(key) != std::u32string::npos) {
      continue;
    }
    for (size_t at = text.find(key); at != std::u32string::npos; at = text.find(key, at + 1)) {
      const bool before = at > 0 && IsLetter(text[at - 1]);
      const bool after = at + key.size() < text.size() && IsLetter(text[at + key.size()]);
      if (!before && !after) found.push_back(key);
    }
  }
  return found;
}

// Fails naming the frame and the text for each Spanish key left in what was drawn.
void ExpectNoSpanish(const std::vector<std::vector<r6test::TextRun>>& frames, int column) {
  for (size_t frame = 0; frame < frames.size(); ++frame) {
    for (const r6test::TextRun& run : frames[frame]) {
      for (const std::u32string& key : SpanishIn(run.text, column)) {
        ADD_FAILURE() << "frame " << frame << " shows \"" << r6m::EncodeUtf8(run.text)
                      << "\" with the Spanish \"" << r6m::EncodeUtf8(key) << "\"";
      }
    }
  }
}

bool Shows(const std::vector<std::vector<r6test::TextRun>>& frames, const std::u32string& text) {
  for (const auto& runs : frames) {
    if (FindText(runs, text)) return true;
  }
  return false;
}

// A language, its column in the table and a few texts the frames must hold.
struct LanguageCase {
  const char* language;
  int column;
  std::vector<std::u32string> shown;
};

// In each case's language: the frames `draw` makes hold its texts and, but
// in Spanish, none of the table's Spanish keys.
void ExpectLanguages(const std::vector<LanguageCase>& cases,
                     const std::function<std::vector<std::vector<r6test::TextRun>>()>& draw) {
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.language);
    r6m::SetAppLanguage(c.language);
    const auto frames = draw();
    for (const std::u32string& text : c.shown) {
      EXPECT_TRUE(Shows(frames, text)) << r6m::EncodeUtf8(text);
    }
    if (c.column > 0) ExpectNoSpanish(frames, c.column);
  }
}

TEST_F(KitScreens, EveryScreenShowsTheChosenLanguageOnly) {
  ExpectLanguages(
      {
          {"es", 0, {U"Crear personaje", U"Tu cuenta está baneada.", U"Orvo · Canales"}},
          {"en", 1, {U"Create character", U"Your account is banned.", U"Orvo · Channels"}},
          {"pl", 3, {U"Utwórz postać", U"Twoje konto jest zablokowane.", U"Orvo · Kanały"}},
          {"de", 6, {U"Charakter erstellen", U"Dein Konto ist gesperrt.", U"Orvo · Kanäle"}},
      },
      [&] { return DrawAll(); });
}

// The options window's kit look: the menu and every tab of the system and
// game pages, with and without the pick-up premium.
TEST_F(KitScreens, OptionsTabsShowTheChosenLanguageOnly) {
  ExpectLanguages(
      {
          {"es", 0, {U"Sonido y control", U"Textura de nieve", U"Premium no activado"}},
          {"en", 1, {U"Sound and controls", U"Snow texture", U"Premium not active"}},
          {"ro", 4, {U"Sunet și control", U"Textură de zăpadă", U"Premium neactivat"}},
          {"it", 7, {U"Audio e comandi", U"Texture della neve", U"Premium non attivo"}},
      },
      [&] {
        std::vector<std::vector<r6test::TextRun>> frames;
        r6app::OptionsView v;
        const int pages[][2] = {{1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 4}, {3, 5}, {3, 6}};
        for (bool premium : {false, true}) {
          v.premium_pickup = premium;
          v.premium_left = U"3d 2h";
          for (const auto& [page, tab] : pages) {
            v.page = page;
            v.tab = tab;
            r6m::OptionsButtons b;
            r6m::DrawKitOptions(hud, 0, shaders, kW, kH, v, b);
            frames.push_back(r6test::TextsOf(EndFrame(), hud, shaders, 0));
          }
        }
        return frames;
      });
}

// The cards' line joins the class name after the level: both are translated.
TEST_F(KitScreens, SlotLineTranslatesTheLevelAndTheClassName) {
  r6m::SelectView v;
  v.empty = false;
  v.slots[0] = {true, U"ana", r6m::ClassName(0), 0, 17};
  v.slots[1] = {true, U"bo", r6m::ClassName(3), 3, 5};
  const struct {
    const char* language;
    std::u32string first, second;
  } cases[] = {
      {"es", U"Nv. 17 · Guerrero", U"Nv. 5 · Chamán"},
      {"en", U"Lv. 17 · Warrior", U"Lv. 5 · Shaman"},
      {"pl", U"Poz. 17 · Wojownik", U"Poz. 5 · Szaman"},
      {"tr", U"Sv. 17 · Savaşçı", U"Sv. 5 · Şaman"},
  };
  for (const auto& c : cases) {
    r6m::SetAppLanguage(c.language);
    r6m::SelectButtons b;
    r6m::DrawSelect(hud, 0, shaders, kW, kH, v, b);
    const auto texts = r6test::TextsOf(EndFrame(), hud, shaders, 0);
    EXPECT_NE(FindText(texts, c.first), nullptr) << c.language;
    EXPECT_NE(FindText(texts, c.second), nullptr) << c.language;
  }
}

}  // namespace kit_languages_test
