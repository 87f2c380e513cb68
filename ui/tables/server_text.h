#pragma once
// Texts the server sends by reference: numbered texts with arguments and quest
// texts with tags, rendered from the tables of "text/locale_string.txt" and
// "text/locale_quest.txt". Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/kit/asset_loader.h"

namespace r6m {

class ServerText {
 public:
  // One typed argument of a server text.
  struct Argument {
    std::u32string text;   // the word, or the resolved name of a reference
    bool numeric = false;  // only these satisfy integer, character and real conversions
    bool decimal = false;  // read as a decimal number
    int64_t integer = 0;
    double real = 0;
  };

  // (reference letter, number) -> name; empty when unknown. May be unset.
  using Names = std::function<std::u32string(uint32_t letter, int64_t number)>;

  // Key order is plain code-point order. The quest map is released first.
  std::map<std::u32string, std::u32string> strings;  // decimal text id -> template
  std::map<std::u32string, std::u32string> quests;   // tag word -> template

  // Replaces both tables with the entries of the two decoded files.
  void Load(const std::u32string& stringsFile, const std::u32string& questsFile);

  // Adds "key TAB template" lines; one CR per line is dropped, lines without
  // a TAB are skipped, the first line of a key wins. No comment lines.
  static void Parse(const std::u32string& text, std::map<std::u32string, std::u32string>& map);

  // "<id> args..." rendered from the string table; else the text as it came.
  std::u32string LcText(const std::u32string& text, const Names& names) const;

  // Expands "^word args*^" tags from the quest table, first to last, stopping
  // at the first that cannot be rendered.
  std::u32string QuestTags(const std::u32string& text, const Names& names) const;

  // QuestTags, then with `eraseMarks` every "*^" and every "^" left removed.
  std::u32string Quest(const std::u32string& text, const Names& names, bool eraseMarks) const;

  // Renders a printf-like template with typed arguments, never through the C
  // library's printf. True only when the template was rendered to its end and
  // every argument was used; `out` holds what was rendered either way.
  static bool Format(const std::u32string& pattern, const std::vector<Argument>& arguments,
                     std::u32string& out);

  // Typed arguments of words[first...]; empty words are skipped.
  static std::vector<Argument> Arguments(const std::vector<std::u32string>& words, size_t first,
                                         const Names& names);

  // Words between single spaces; never empty (an empty text is one empty word).
  static std::vector<std::u32string> Split(const std::u32string& text);

  // Removes every occurrence of `pattern`, resuming where each one stood.
  static void Erase(std::u32string& text, const std::u32string& pattern);
};

// Reads "text/locale_string.txt" and "text/locale_quest.txt" (UTF-8; a
// missing file is empty) and loads them into `texts`. Done at graphics start.
void LoadServerTexts(ServerText& texts, const AssetLoader& load);

}  // namespace r6m
