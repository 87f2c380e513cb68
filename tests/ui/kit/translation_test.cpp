#include "ui/kit/translation.h"

#include <gtest/gtest.h>

#include <set>

#include "ui/kit/app_texts.h"

namespace {

std::u32string Number(int n) {
  std::string digits = std::to_string(n);
  return std::u32string(digits.begin(), digits.end());
}

class Translation : public ::testing::Test {
 protected:
  void TearDown() override { r6m::SetAppLanguage("es"); }
};

TEST_F(Translation, TheTableIsWellFormed) {
  std::set<std::u32string> keys;
  for (size_t row = 0; row < r6m::kAppTextCount; ++row) {
    for (const char32_t* cell : r6m::kAppTexts[row].cells) {
      ASSERT_NE(cell, nullptr);
      EXPECT_NE(cell[0], U'\0') << row;
    }
    EXPECT_TRUE(keys.insert(r6m::kAppTexts[row].cells[0]).second) << "duplicate key in row " << row;
  }
}

TEST_F(Translation, UntranslatedLanguagesGiveTheTextBack) {
  for (const char* code : {"es", "", "EN", "fr", "cz", "hu"}) {
    SCOPED_TRACE(code);
    r6m::SetAppLanguage(code);
    EXPECT_EQ(r6m::AppText(U"Cerrar"), U"Cerrar");
    EXPECT_EQ(r6m::AppText(U"Nivel 5"), U"Nivel 5");
  }
  EXPECT_EQ(r6m::AppTextCacheSize(), 0u);
}

TEST_F(Translation, ExactPrefixAndSuffix) {
  struct Case {
    const char* language;
    std::u32string text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"en", U"Cerrar", U"Close"},
      {"de", U"Cerrar", U"Schließen"},
      {"en", U"Nivel 42", U"Level 42"},
      {"en", U"Nivel: 42", U"Level: 42"},  // the longer key wins
      {"en", U"12 jugadores", U"12 players"},
      {"en", U"¿Comprar 30 gemas?", U"Buy 30 gems?"},
      {"tr", U"¿Comprar 30 gemas?", U"Satın al: 30 taş?"},
      {"en", U"Nivel ", U"Level "},           // a key itself comes from the exact table
      {"en", U"X", U"X"},                     // too short to translate
      {"en", U"Cerrar ventana", U"Cerrar ventana"},  // matches nothing
      {"en", U"Nivel 3 jugadores", U"Level 3 players"},
  };
  for (const Case& c : cases) {
    r6m::SetAppLanguage(c.language);
    EXPECT_EQ(r6m::AppText(c.text), c.expected);
    EXPECT_EQ(r6m::AppText(c.text), c.expected);  // again, from the cache
  }
}

TEST_F(Translation, OnlyOneLeadingAndOneTrailingPieceIsReplaced) {
  r6m::SetAppLanguage("en");
  EXPECT_EQ(r6m::AppText(U"Nivel Nivel 1"), U"Level Nivel 1");
}

TEST_F(Translation, TheCacheRemembersComposedTextsAndFlushesPastItsBound) {
  r6m::SetAppLanguage("en");
  EXPECT_EQ(r6m::AppText(U"Cerrar"), U"Close");
  EXPECT_EQ(r6m::AppTextCacheSize(), 0u);  // table texts need no cache
  for (int i = 0; i < 8193; ++i) r6m::AppText(U"Nivel " + Number(i));
  EXPECT_EQ(r6m::AppTextCacheSize(), 8193u);
  EXPECT_EQ(r6m::AppText(U"Nivel new"), U"Level new");
  EXPECT_EQ(r6m::AppTextCacheSize(), 1u);
  EXPECT_EQ(r6m::AppText(U"Cerrar"), U"Close");
}

TEST_F(Translation, ALanguageSwitchRebuildsAndKeepsEarlierResultsValid) {
  r6m::SetAppLanguage("en");
  const std::u32string& english = r6m::AppText(U"Nivel 7");
  r6m::SetAppLanguage("pl");
  EXPECT_EQ(r6m::AppText(U"Nivel 7"), U"Poziom 7");
  EXPECT_EQ(english, U"Level 7");  // still readable after the switch
  r6m::SetAppLanguage("en");
  EXPECT_EQ(r6m::AppText(U"Cerrar"), U"Close");
}

}  // namespace
