// libFuzzer entry of the game's text tables, each read through its asset reader as the
// program reads it: the first byte picks game strings, server texts (both files), wiki
// strings, skill texts, the monster table or the monster details; the rest is the file.
// Every entry read is then used as the interface uses it, and a broken promise of the
// reader traps.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ui/kit/text_codec.h"
#include "ui/tables/effect_line.h"
#include "ui/tables/game_strings.h"
#include "ui/tables/mob_details.h"
#include "ui/tables/finder_tables.h"
#include "ui/tables/mob_info.h"
#include "ui/tables/server_text.h"
#include "ui/tables/skill_book.h"
#include "ui/tables/skill_text.h"
#include "ui/tables/wiki_strings.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

r6m::AssetLoader Serve(const std::string& wanted, const std::string& file) {
  return [wanted, file](const std::string& path) {
    return path == wanted ? std::vector<uint8_t>(file.begin(), file.end())
                          : std::vector<uint8_t>();
  };
}

void GameStrings(const std::string& file) {
  r6m::GameStrings strings;
  strings.load = Serve("ui/locale_game.txt", file);
  (void)r6m::GameString(strings, "", 0);
  for (const auto& [key, raw] : strings.table) {
    Check(key.find_first_of("\t\n") == std::string::npos);
    Check(r6m::RawGameString(strings, key) == &raw);
    for (int n : {0, -1, 2147483647, -2147483647 - 1}) {
      (void)r6m::GameString(strings, key, n);
      (void)r6m::FillGameString(raw, n);
    }
  }
}

// Names of references: a word for small numbers, none for the others.
std::u32string Names(uint32_t letter, int64_t number) {
  if (number < 0 || number > 99) return U"";
  return std::u32string(1, letter) + U"name";
}

void ServerTexts(const std::string& file) {
  // Both files from one input: the string table before the first NUL, the quests after.
  const size_t nul = file.find('\0');
  const std::string strings = file.substr(0, nul);
  const std::string quests = nul == std::string::npos ? std::string() : file.substr(nul + 1);
  r6m::ServerText texts;
  r6m::LoadServerTexts(texts, [&](const std::string& path) {
    const std::string& bytes = path == "text/locale_string.txt" ? strings
                               : path == "text/locale_quest.txt" ? quests
                                                                 : std::string();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  });
  static const std::u32string kArguments[] = {U"",           U" 7",         U" -3 word",
                                              U" 1.5 x 2",   U" [c12] 9",   U" 99999999999999999999",
                                              U" %s %d %%", U" 1 2 3 4 5 6 7 8"};
  for (const auto& [id, pattern] : texts.strings) {
    Check(id.find(U'\t') == std::u32string::npos);
    for (const std::u32string& arguments : kArguments) {
      (void)texts.LcText(id + arguments, Names);
      (void)texts.LcText(id + arguments, nullptr);
    }
    std::u32string out;
    (void)r6m::ServerText::Format(pattern, r6m::ServerText::Arguments({U"1", U"x", U"2.5"}, 0, Names),
                                  out);
  }
  for (const auto& [tag, pattern] : texts.quests) {
    for (const std::u32string& arguments : kArguments) {
      const std::u32string text = U"a^" + tag + arguments + U"*^b^" + tag + U"^";
      (void)texts.Quest(text, Names, true);
      (void)texts.Quest(text, nullptr, false);
    }
  }
}

// The texts a key may be: the decoding of a run of the file's bytes between line starts,
// TABs and line ends, its leading and trailing underscores made blanks. The decoder is
// lenient, so an overlong form may still give a TAB inside a key.
std::set<std::u32string> WikiKeyFields(const std::string& file) {
  std::set<std::u32string> fields;
  size_t from = 0;
  while (from <= file.size()) {
    const size_t end = std::min(file.find_first_of("\t\n", from), file.size());
    std::string field = file.substr(from, end - from);
    for (size_t i = 0; i < field.size() && field[i] == '_'; ++i) field[i] = ' ';
    for (size_t i = field.size(); i > 0 && field[i - 1] == '_'; --i) field[i - 1] = ' ';
    fields.insert(r6m::DecodeUtf8(field));
    from = end + 1;
  }
  return fields;
}

void WikiStrings(const std::string& file) {
  r6m::WikiStrings wiki;
  wiki.load = Serve("locale/en/ui/wiki_strings.txt", file);
  (void)r6m::Tr(wiki, "en", U"");
  const auto table = wiki.table;  // a change of language empties it
  const std::set<std::u32string> keys = WikiKeyFields(file);
  for (const auto& [key, translation] : table) {
    Check(keys.count(key) == 1);
    Check(r6m::Tr(wiki, "en", key) == translation);
  }
  for (const auto& [key, translation] : table) Check(r6m::Tr(wiki, "es", key) == key);
}

// Every grade's effect values as the skill tooltip computes them.
void SkillTexts(const std::string& file) {
  r6m::SkillTexts texts;
  texts.load = Serve("ui/skill_desc.txt", file);
  Check(r6m::FindSkillText(texts, 0) == nullptr);
  for (const auto& [skill, text] : texts.table) {
    if (skill != 0) Check(r6m::FindSkillText(texts, skill) == &text);
    Check(text.effects.size() <= 3);
    for (float power : {0.0f, 0.5f, 1.0f}) {
      (void)r6m::SkillBook::Evaluate(text.duration, power);
      for (const auto& effect : text.effects) {
        (void)r6m::EffectLine(effect.text, r6m::SkillBook::Evaluate(effect.first, power),
                              r6m::SkillBook::Evaluate(effect.second, power));
      }
    }
  }
}

void MobTable(const std::string& file) {
  r6m::MobInfoTable table;
  table.clock = [] { return 0.0; };
  (void)r6m::FindMobInfo(table, Serve("text/mob_table.txt", file), 0);
  Check(table.tried);
  // Three numbers a monster, each at least one byte and a blank.
  Check(table.mobs.size() * 6 <= file.size() + 1);
  for (const auto& [race, info] : table.mobs) {
    Check(r6m::FindMobInfo(table, nullptr, race) == &info);
  }
}

void MobDetails(const std::string& file) {
  r6m::MobDetailsTable table;
  (void)r6m::FindMobDetails(table, Serve("text/mob_info.txt", file), 0);
  for (const auto& [race, row] : table.rows) {
    if (row.empty()) continue;  // the mark of a file without rows
    Check(row.size() >= 21);
    Check(r6m::FindMobDetails(table, nullptr, race) == &row);
    Check(r6m::MobAggressive(&row) == (row.size() > 21 && row[21] == "1"));
  }
  Check(!r6m::MobAggressive(nullptr));
}

// The finder's three tables from the same bytes, and their queries.
void FinderTables(const std::string& file) {
  r6m::FinderTables t;
  r6m::LoadFinder(t, Serve("text/npc_finder.txt", file));
  r6m::LoadMapMobs(t, Serve("text/map_mobs.txt", file));
  for (const r6m::FinderNpc& n : t.finderNpcs) {
    Check(!n.map.empty() && n.category != 6 && n.category != 7);
    (void)r6m::FinderCategoryOf(t, n.map);
  }
  const auto all = [](const std::string&) { return true; };
  const std::vector<int32_t> categories = r6m::FinderCategories(t, all);
  for (size_t i = 0; i < categories.size(); ++i) {
    Check(i == 0 || categories[i - 1] < categories[i]);
    Check(!r6m::FinderMapsOf(t, categories[i], all).empty());
  }
  r6m::GameStrings strings;
  strings.looked = true;
  const r6m::AssetLoader read = Serve("text/mob_maps.txt", file);
  (void)r6m::MobWhere(t, read, strings, 0);
  for (const auto& [vnum, entries] : t.mobMaps) (void)r6m::MobWhere(t, read, strings, vnum);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  // '0' to '6' pick the reader; every other byte picks one too.
  switch ((int(data[0]) - '0' + 602) % 7) {
    case 0:
      GameStrings(file);
      break;
    case 1:
      ServerTexts(file);
      break;
    case 2:
      WikiStrings(file);
      break;
    case 3:
      SkillTexts(file);
      break;
    case 4:
      MobTable(file);
      break;
    case 5:
      MobDetails(file);
      break;
    default:
      FinderTables(file);
      break;
  }
  return 0;
}
