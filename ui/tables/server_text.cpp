/*
 * Renders server messages from two key-to-template tables that Load fills. LcText takes a message
 * whose first word is a number, while Quest and QuestTags take text with embedded tags. Both paths
 * use Split to get the words; when words follow the key, Arguments types them, resolving
 * references through the caller's `names`, and Format puts them into the template. Rendering never
 * changes the tables, so they have to be loaded beforehand. When a lookup or Format fails, LcText
 * hands back its input and QuestTags keeps the tags it has not yet expanded.
 */
#include "ui/tables/server_text.h"

#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// An empty range passes, so callers rule out an empty word or a missing digit themselves.
bool AllDigits(const std::u32string& text, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    if (!IsDigit(text[i])) return false;
  }
  return true;
}

// Characters from 128 up become '?', as the server's numbers are ASCII.
std::string Narrow(const std::u32string& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char32_t c : text) bytes += c < 128 ? static_cast<char>(c) : '?';
  return bytes;
}


// Fills both forms, so an argument such as "7" satisfies %d and %f alike.
void SetNumber(ServerText::Argument& argument, int64_t value) {
  argument.numeric = true;
  argument.integer = value;
  argument.real = static_cast<double>(value);
}

// Digits saturate at 64 bits so a long run never overflows. Returns the
// value of the run up to the end of the number.
int64_t ReadField(const std::u32string& text, size_t& pos) {
  const size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return DigitsToInt64(text.substr(start, pos - start));
}

bool IsFlag(char32_t c) { return c == U'-' || c == U'+' || c == U' ' || c == U'#' || c == U'0'; }

}  // namespace

void ServerText::Load(const std::u32string& stringsFile, const std::u32string& questsFile) {
  // Parse keeps a key that is already present, so without clearing, old entries would win over the
  // newly loaded ones.
  strings.clear();
  quests.clear();
  Parse(stringsFile, strings);
  Parse(questsFile, quests);
}

void ServerText::Parse(const std::u32string& text, std::map<std::u32string, std::u32string>& map) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    std::u32string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == U'\r') line.pop_back();
    // Only the first TAB separates; later ones stay part of the template.
    const size_t tab = line.find(U'\t');
    if (tab == std::u32string::npos) continue;
    map.emplace(line.substr(0, tab), line.substr(tab + 1));
  }
}

std::vector<std::u32string> ServerText::Split(const std::u32string& text) {
  std::vector<std::u32string> words(1);
  for (char32_t c : text) {
    // Each space ends a word, so two in a row produce an empty word between them: "a  b" gives
    // "a", "" and "b".
    if (c == U' ') {
      words.emplace_back();
    } else {
      words.back() += c;
    }
  }
  return words;
}

void ServerText::Erase(std::u32string& text, const std::u32string& pattern) {
  if (pattern.empty()) return;
  size_t pos = text.find(pattern);
  while (pos != std::u32string::npos) {
    text.erase(pos, pattern.size());
    // Text before the cut is not searched again, so a match formed by the join can survive:
    // erasing "ab" from "aabb" leaves "ab".
    pos = text.find(pattern, pos);
  }
}

std::vector<ServerText::Argument> ServerText::Arguments(const std::vector<std::u32string>& words,
                                                        size_t first, const Names& names) {
  static constexpr char32_t kReferenceLetters[] = {U'I', U'M', U'S', U'\'', U'Y', U'P'};
  std::vector<Argument> arguments;
  for (size_t w = first; w < words.size(); ++w) {
    const std::u32string& word = words[w];
    if (word.empty()) continue;
    Argument argument;
    argument.text = word;

    if (AllDigits(word, 0, word.size())) {
      // The text keeps the whole word while the number drops the percent sign: "50%" prints as 50
      // through %d and as "50%" through %s.
      SetNumber(argument, DigitsToInt64(word));
    } else if (word.size() >= 2 && word.back() == U'%' && AllDigits(word, 0, word.size() - 1)) {
      SetNumber(argument, DigitsToInt64(word.substr(0, word.size() - 1)));
    } else {
      const std::string bytes = Narrow(word);
      double value = 0;
      const size_t read = ReadCDouble(bytes, value);
      if (read > 0 && read == bytes.size()) {
        argument.numeric = argument.decimal = true;
        argument.real = value;
        // "nan", "inf" and huge values are valid decimals; their integer
        // form saturates instead of overflowing.
        argument.integer = TruncateToInt64(value);
      } else {
        for (char32_t letter : kReferenceLetters) {
          const size_t at = word.find(letter);
          if (at == std::u32string::npos || at + 1 >= word.size()) continue;
          if (!AllDigits(word, at + 1, word.size())) continue;
          if (letter == U'P' && at != 0) continue;
          const bool named = letter == U'I' || letter == U'M' || letter == U'S';
          if (names) {
            std::u32string name = names(letter, DigitsToInt64(word.substr(at + 1)));
            if (!name.empty()) {
              argument.text = std::move(name);
              break;
            }
          }
          // An unresolved I, M or S reference becomes "None", also when `names` is unset. The
          // other letters leave the word as it came and let the next letter try.
          if (named) {
            argument.text = U"None";
            break;
          }
        }
      }
    }
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

bool ServerText::Format(const std::u32string& pattern, const std::vector<Argument>& arguments,
                        std::u32string& out) {
  out.clear();
  if (pattern.empty()) return arguments.empty();

  size_t next = 0;
  size_t i = 0;
  while (i < pattern.size()) {
    const char32_t c = pattern[i];
    if (c != U'%') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == U'%') {
      out += U'%';
      i += 2;
      continue;
    }

    NumberSpec spec;
    size_t pos = i + 1;
    for (; pos < pattern.size() && IsFlag(pattern[pos]); ++pos) {
      switch (pattern[pos]) {
        case U'-': spec.left = true; break;
        case U'+': spec.plus = true; break;
        case U' ': spec.space = true; break;
        case U'#': spec.alternate = true; break;
        default: spec.zero = true; break;
      }
    }
    // Zeros were already taken as flags above, so "%05d" sets `zero` and leaves 5 as the width. A
    // "*" width is not supported: it ends up as the conversion character and fails the template.
    const int64_t width = ReadField(pattern, pos);
    int64_t precision = -1;
    if (pos < pattern.size() && pattern[pos] == U'.') {
      ++pos;
      precision = ReadField(pattern, pos);
    }
    while (pos < pattern.size() && (pattern[pos] == U'h' || pattern[pos] == U'l')) ++pos;
    if (pos >= pattern.size()) return false;
    // Each conversion uses up one argument, in order; "%%" uses none.
    if (next >= arguments.size()) return false;

    const char32_t conversion = pattern[pos];
    const Argument& argument = arguments[next];
    const bool integer = conversion == U'd' || conversion == U'i' || conversion == U'u' ||
                         conversion == U'x' || conversion == U'X';
    const bool real = conversion == U'e' || conversion == U'f' || conversion == U'g' ||
                      conversion == U'F';
    if (integer || real) {
      if (!argument.numeric) return false;
      // An absurd width or precision from the server is not rendered.
      if (width > kMaxNumberField || precision > kMaxNumberField) return false;
      spec.width = static_cast<int>(width);
      spec.precision = static_cast<int>(precision);
      const char letter = static_cast<char>(conversion);
      out += AsciiToUtf32(integer ? FormatInteger(spec, letter, argument.integer)
                           : FormatReal(spec, letter, argument.real));
    } else if (conversion == U'c') {
      if (argument.numeric) {
        // A number is taken as a character code, so the argument "65" prints "A", not "6".
        out += static_cast<char32_t>(static_cast<uint32_t>(argument.integer));
      } else {
        out += argument.text.empty() ? U' ' : argument.text[0];
      }
    } else if (conversion == U's' || conversion == U'r') {
      // Width and precision are parsed but have no effect here: "%5s" inserts the text unpadded.
      out += argument.text;
    } else {
      return false;
    }
    ++next;
    i = pos + 1;
  }
  return next == arguments.size();
}

std::u32string ServerText::LcText(const std::u32string& text, const Names& names) const {
  const std::vector<std::u32string> words = Split(text);
  const std::u32string& id = words[0];
  if (id.empty() || !AllDigits(id, 0, id.size())) return text;

  // Going through the number drops leading zeros, so "007" finds the entry keyed "7". A table key
  // written with leading zeros cannot be reached from here.
  const std::string key = std::to_string(DigitsToInt64(id));
  auto entry = strings.find(AsciiToUtf32(key));
  if (entry == strings.end()) return text;
  // Without arguments the template is returned raw, so a "%%" in it stays doubled. A trailing
  // space after the id makes a second, empty word and sends the template through Format instead.
  if (words.size() == 1) return entry->second;

  std::u32string out;
  // Format may have rendered part of the template before failing; that part is dropped in favour
  // of the original text.
  if (!Format(entry->second, Arguments(words, 1, names), out)) return text;
  return out;
}

std::u32string ServerText::QuestTags(const std::u32string& text, const Names& names) const {
  static const std::u32string kClose = U"*^";
  // The closing marks of the original text bound the number of rounds. An expansion may itself
  // contain tags, and without this bound one that contains its own tag would expand forever.
  size_t tags = 0;
  for (size_t at = text.find(kClose); at != std::u32string::npos; at = text.find(kClose, at + 2)) {
    ++tags;
  }

  std::u32string result = text;
  for (size_t round = 0; round < tags; ++round) {
    const size_t open = result.find(U'^');
    const size_t close = result.find(kClose);
    // A closing mark with no opener before it stops the work: in "ab*^" the first "^" is the one
    // at 3, behind the close at 2.
    if (open == std::u32string::npos || close == std::u32string::npos || open >= close) break;

    const std::u32string inner = result.substr(open + 1, close - open - 1);
    const std::vector<std::u32string> words = Split(inner);
    auto entry = quests.find(words[0]);
    if (entry == quests.end()) break;

    std::u32string out;
    if (words.size() > 1) {
      if (!Format(entry->second, Arguments(words, 1, names), out)) break;
    } else {
      out = entry->second;
    }
    // Both marks go with the tag. In "^word 5*^" `open` is 0 and `close` is 7, so `inner` is the 6
    // characters "word 5" and 9 characters are replaced.
    result.replace(open, close + kClose.size() - open, out);
  }
  return result;
}

std::u32string ServerText::Quest(const std::u32string& text, const Names& names,
                                 bool eraseMarks) const {
  std::u32string result = QuestTags(text, names);
  if (eraseMarks) {
    // The two-character mark has to go first; removing "^" before it would leave a stray "*"
    // behind.
    Erase(result, U"*^");
    Erase(result, U"^");
  }
  return result;
}

void LoadServerTexts(ServerText& texts, const AssetLoader& load) {
  auto read = [&load](const char* path) {
    std::vector<uint8_t> bytes;
    if (load) bytes = load(path);
    return DecodeUtf8(std::string(bytes.begin(), bytes.end()));
  };
  const std::u32string strings = read("text/locale_string.txt");
  const std::u32string quests = read("text/locale_quest.txt");
  texts.Load(strings, quests);
}

}  // namespace r6m
