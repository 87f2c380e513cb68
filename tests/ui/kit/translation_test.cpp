/*
 * Checks the table of app texts and the AppText lookup built on it. TableFaults goes over a table
 * and returns its faults as text; it runs on the real table and on small broken ones, so the check
 * is tested too. The other tests choose a language with SetAppLanguage, then look up Spanish keys
 * or texts composed around them. Language and cache are shared by the whole process, which is why
 * the cache counts are taken after a language has been set.
 */
#include "ui/kit/translation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/utf8_text.h"
#include "ui/kit/app_texts.h"

namespace {

// Decimal digits have the same codes in UTF-32, so copying them one by one into the wider string
// is enough.
std::u32string Number(int n) {
  std::string digits = std::to_string(n);
  return std::u32string(digits.begin(), digits.end());
}

class Translation : public ::testing::Test {
 protected:
  // The language outlives a test, so it goes back to Spanish, the language of the keys, even when
  // an assert ended the test early.
  void TearDown() override { r6m::SetAppLanguage("es"); }
};

using r6test::Utf8;

// The printf conversions of a text in order ("%d", "%02d", "%s"...), "%%" left out.
// The texts use no blank flag, so "10 % sobre" is a percent sign before a word.
std::vector<std::u32string> Directives(const std::u32string& text) {
  // A percent sign is followed over flags, width, precision and length letters to a conversion
  // letter, and the piece is kept whole: "%02d%% listo" gives only "%02d". If no such letter
  // comes, as in "10 % sobre", nothing is kept and the scan goes on with the next character.
  std::vector<std::u32string> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != U'%') continue;
    size_t end = i + 1;
    if (end < text.size() && text[end] == U'%') {
      // Stops on the second sign, which the loop then steps over. In "%%%02d" the third sign so
      // starts a directive of its own.
      i = end;
      continue;
    }
    while (end < text.size() && std::u32string_view(U"-+#0123456789.lhzjt").find(text[end]) !=
                                    std::u32string_view::npos) {
      ++end;
    }
    if (end < text.size() && std::u32string_view(U"diouxXeEfFgGcsp").find(text[end]) !=
                                 std::u32string_view::npos) {
      found.push_back(text.substr(i, end + 1 - i));
      i = end;
    }
  }
  return found;
}

// Rows whose translation is another row's key (German's Thursday is
// Spanish's Sunday): their windows hand the pen the Spanish key, never the
// translation, since the pen translates what it draws.
bool DrawnOnlyFromTheKey(int column, const std::u32string& key) {
  // Column 6 is German, as in kColumns below.
  return column == 6 && (key == U"Ju" || key == U"Jue");
}

// What is wrong with a table, one line per fault naming the row and its key.
std::vector<std::string> TableFaults(const r6m::AppTextRow* rows, size_t count) {
  // Works in two passes over the rows. The first needs the keys of the whole table, since a
  // translation may equal the key of a later row; the second fills the map again row by row to
  // notice duplicates. Rows are numbered from 0 in the messages.
  static const char* const kColumns[8] = {"es", "en", "pt", "pl", "ro", "tr", "de", "it"};
  std::vector<std::string> faults;
  std::map<std::u32string, size_t> keys;
  for (size_t row = 0; row < count; ++row) {
    // emplace keeps the first row of a repeated key. A null key is skipped, as a string can't be
    // built from it.
    if (rows[row].cells[0]) keys.emplace(rows[row].cells[0], row);
  }
  // A translated text drawn is translated again by the pen: a translation
  // that is another key with another translation shows that one instead.
  for (size_t row = 0; row < count; ++row) {
    const char32_t* const* cells = rows[row].cells;
    for (int column = 1; column < 8 && cells[0]; ++column) {
      if (!cells[column] || DrawnOnlyFromTheKey(column, cells[0])) continue;
      const auto other = keys.find(cells[column]);
      // A cell equal to its own row's key does no harm: Portuguese "Abrir" for "Abrir" looks up to
      // itself again.
      if (other == keys.end() || other->second == row) continue;
      const char32_t* again = rows[other->second].cells[column];
      // Only a second lookup that changes the text is a fault. If the other row has no cell in
      // this column, or the same text, what is drawn stays right.
      if (again && std::u32string(again) != cells[column]) {
        faults.push_back("row " + std::to_string(row) + " \"" + Utf8(cells[0]) + "\": the " +
                         kColumns[column] + " cell is the key of row " +
                         std::to_string(other->second) + ", drawn as \"" + Utf8(again) + "\"");
      }
    }
  }
  // Left full, the map would make the second pass report each row as a duplicate.
  keys.clear();
  for (size_t row = 0; row < count; ++row) {
    const char32_t* const* cells = rows[row].cells;
    // A null key is treated as an empty text, so the row can still be named and its other cells
    // checked.
    const std::u32string key = cells[0] ? cells[0] : U"";
    const std::string where = "row " + std::to_string(row) + " \"" + Utf8(key) + "\": ";
    for (int column = 0; column < 8; ++column) {
      // The null test must come first, because the second half reads the cell. Directives are
      // compared only for filled cells, so a missing one is reported once and not twice.
      if (!cells[column] || !cells[column][0]) {
        faults.push_back(where + "empty cell " + kColumns[column]);
      } else if (column > 0 && Directives(cells[column]) != Directives(key)) {
        faults.push_back(where + "the " + kColumns[column] + " cell's printf directives differ");
      }
    }
    // Two keys a trailing space apart are both kept when the code draws both
    // ("Nivel" and "Nivel "); a key that matches no literal is the scan's to catch.
    if (const auto [at, fresh] = keys.emplace(key, row); !fresh) {
      // When the key is already there, emplace changes nothing and `at` points to the earlier
      // entry, which gives the row to name.
      faults.push_back(where + "duplicate of row " + std::to_string(at->second));
    }
  }
  return faults;
}

TEST_F(Translation, TheTableIsWellFormed) {
  const std::vector<std::string> faults = TableFaults(r6m::kAppTexts, r6m::kAppTextCount);
  // One failure per fault, without stopping, so a single run lists them together.
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST_F(Translation, TheTableCheckNamesEachFaultyRow) {
  struct Case {
    const char* what;
    std::vector<r6m::AppTextRow> rows;
    std::string expected;
  };
  const r6m::AppTextRow good = {{U"Cerrar", U"Close", U"Fechar", U"Zamknij", U"Închide", U"Kapat",
                                 U"Schließen", U"Chiudi"}};
  // Rows have a single fault, and a good row in front moves the faulty one to row 1, which shows
  // that the number is counted. The swapped case has the right directives in the wrong order,
  // {"%d", "%s"} against {"%s", "%d"}; printf takes its arguments in order, so that has to count
  // as different.
  const Case cases[] = {
      {"an empty cell",
       {good, {{U"Abrir", U"Open", U"Abrir", U"", U"Deschide", U"Aç", U"Öffnen", U"Apri"}}},
       "row 1 \"Abrir\": empty cell pl"},
      {"a missing cell",
       {{{U"Abrir", U"Open", U"Abrir", U"Otwórz", U"Deschide", U"Aç", U"Öffnen", nullptr}}},
       "row 0 \"Abrir\": empty cell it"},
      {"a duplicate key", {good, good}, "row 1 \"Cerrar\": duplicate of row 0"},
      {"a translation that is another key",
       {good, {{U"Abrir", U"Open", U"Abrir", U"Otwórz", U"Deschide", U"Aç", U"Öffnen", U"Cerrar"}}},
       "row 1 \"Abrir\": the it cell is the key of row 0, drawn as \"Chiudi\""},
      {"a directive lost",
       {{{U"Quedan %d", U"%d left", U"Restam %d", U"Zostało", U"Rămân %d", U"%d kaldı",
          U"Noch %d", U"Ne restano %d"}}},
       "row 0 \"Quedan %d\": the pl cell's printf directives differ"},
      {"directives swapped",
       {{{U"%s: %d", U"%d: %s", U"%s: %d", U"%s: %d", U"%s: %d", U"%s: %d", U"%s: %d",
          U"%s: %d"}}},
       "row 0 \"%s: %d\": the en cell's printf directives differ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> faults = TableFaults(c.rows.data(), c.rows.size());
    // Exactly one fault, so that a broken cell doesn't set off a second message; the assert also
    // protects faults[0] below.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], c.expected);
  }
  // Turkish writes the percent sign before the number. "%%%02d" still yields just "%02d", so
  // moving a literal sign is no fault.
  const std::vector<r6m::AppTextRow> fine = {
      good, {{U"%02d%% listo", U"%02d%% done", U"%02d%% pronto", U"%02d%% gotowe",
              U"%02d%% gata", U"%%%02d hazır", U"%02d%% fertig", U"%02d%% pronto"}}};
  EXPECT_TRUE(TableFaults(fine.data(), fine.size()).empty());
}

TEST_F(Translation, TheQuotedRowsKeepTheirTranslations) {
  const char32_t* const closeIn[8] = {U"Cerrar", U"Close", U"Fechar", U"Zamknij", U"Închide",
                                      U"Kapat", U"Schließen", U"Chiudi"};
  const char* const codes[8] = {"es", "en", "pt", "pl", "ro", "tr", "de", "it"};
  for (int language = 0; language < 8; ++language) {
    SCOPED_TRACE(codes[language]);
    r6m::SetAppLanguage(codes[language]);
    EXPECT_EQ(r6m::AppText(U"Cerrar"), closeIn[language]);
  }
}

TEST_F(Translation, UntranslatedLanguagesGiveTheTextBack) {
  // Spanish is the key itself, and the other codes have no column. "EN" shows that codes are
  // matched with their case.
  for (const char* code : {"es", "", "EN", "fr", "cz", "hu"}) {
    SCOPED_TRACE(code);
    r6m::SetAppLanguage(code);
    EXPECT_EQ(r6m::AppText(U"Cerrar"), U"Cerrar");
    EXPECT_EQ(r6m::AppText(U"Nivel 5"), U"Nivel 5");
  }
  // Texts given back unchanged must not fill the cache.
  EXPECT_EQ(r6m::AppTextCacheSize(), 0u);
}

TEST_F(Translation, ExactPrefixAndSuffix) {
  struct Case {
    const char* language;
    std::u32string text;
    std::u32string expected;
  };
  // A text that is no key itself may start with one key and end with another, and what lies
  // between is kept: "Nivel 3 jugadores" becomes "Level ", "3" and " players". Where "Nivel " and
  // "Nivel: " could be confused, the longer one is taken. "Cerrar ventana" starts with a whole
  // key, yet stays as it is.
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

TEST_F(Translation, ComposedPiecesInEveryLanguage) {
  struct Case {
    const char* language;
    std::u32string level, players, price, limit;
  };
  // A level line, a player count, a price question and a limit line.
  const Case cases[] = {
      {"en", U"Level 42", U"12 players", U"Buy 30 gems?", U"   Limit: 5"},
      {"pt", U"Nível 42", U"12 jogadores", U"Comprar 30 gemas?", U"   Limite: 5"},
      {"pl", U"Poziom 42", U"12 graczy", U"Kupić 30 klejnotów?", U"   Limit: 5"},
      {"ro", U"Nivel 42", U"12 jucători", U"Cumperi 30 pietre prețioase?", U"   Limită: 5"},
      {"tr", U"Seviye 42", U"12 oyuncu", U"Satın al: 30 taş?", U"   Sınır: 5"},
      {"de", U"Stufe 42", U"12 Spieler", U"Kaufen: 30 Edelsteine?", U"   Limit: 5"},
      {"it", U"Livello 42", U"12 giocatori", U"Comprare 30 gemme?", U"   Limite: 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    r6m::SetAppLanguage(c.language);
    EXPECT_EQ(r6m::AppText(U"Nivel 42"), c.level);
    EXPECT_EQ(r6m::AppText(U"12 jugadores"), c.players);
    EXPECT_EQ(r6m::AppText(U"¿Comprar 30 gemas?"), c.price);
    EXPECT_EQ(r6m::AppText(U"   Límite: 5"), c.limit);
  }
}

TEST_F(Translation, OnlyOneLeadingAndOneTrailingPieceIsReplaced) {
  r6m::SetAppLanguage("en");
  // What is left after the first "Nivel " isn't looked up again, so the second one stays Spanish.
  EXPECT_EQ(r6m::AppText(U"Nivel Nivel 1"), U"Level Nivel 1");
}

TEST_F(Translation, TheCacheRemembersComposedTextsAndFlushesPastItsBound) {
  r6m::SetAppLanguage("en");
  EXPECT_EQ(r6m::AppText(U"Cerrar"), U"Close");
  EXPECT_EQ(r6m::AppTextCacheSize(), 0u);  // table texts need no cache
  for (int i = 0; i < 8193; ++i) r6m::AppText(U"Nivel " + Number(i));
  // The bound is tested before a new text is stored, so 8193 entries can stand; the next new text
  // empties the cache and is then stored alone, which leaves 1.
  EXPECT_EQ(r6m::AppTextCacheSize(), 8193u);
  EXPECT_EQ(r6m::AppText(U"Nivel new"), U"Level new");
  EXPECT_EQ(r6m::AppTextCacheSize(), 1u);
  EXPECT_EQ(r6m::AppText(U"Cerrar"), U"Close");
}

TEST_F(Translation, ALanguageSwitchRebuildsAndKeepsEarlierResultsValid) {
  r6m::SetAppLanguage("en");
  // Held by reference and not as a std::u32string copy, which would stay readable whatever the
  // switch did to the stored texts.
  const std::u32string& english = r6m::AppText(U"Nivel 7");
  r6m::SetAppLanguage("pl");
  EXPECT_EQ(r6m::AppText(U"Nivel 7"), U"Poziom 7");
  EXPECT_EQ(english, U"Level 7");  // still readable after the switch
  r6m::SetAppLanguage("en");
  EXPECT_EQ(r6m::AppText(U"Cerrar"), U"Close");
}

}  // namespace
