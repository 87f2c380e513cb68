#include "ui/kit/translation.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ui/kit/app_texts.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

constexpr size_t kCacheFlushAbove = 8192;

// A text's translation: a table entry, or one composed from pieces.
struct Known {
  std::u32string text;
  bool composed = false;
};

struct AppTexts {
  int language = 0;
  // Table entries and composed results in one map: a text drawn every frame
  // is hashed and compared once, whichever it is.
  std::unordered_map<std::u32string, Known> known;
  size_t composed = 0;  // entries of `known` composed from pieces
  std::vector<std::pair<std::u32string, std::u32string>> prefixes;
  std::vector<std::pair<std::u32string, std::u32string>> suffixes;
};

AppTexts& State() {
  static AppTexts state;  // made empty at first use
  return state;
}

bool IsPieceEdge(char32_t c) { return c == U'\n' || c == U' ' || c == U'(' || c == U':'; }

int LanguageNumber(const std::string& code) {
  static const char* const codes[] = {"en", "pt", "pl", "ro", "tr", "de", "it"};
  for (int i = 0; i < 7; ++i) {
    if (code == codes[i]) return i + 1;
  }
  return 0;
}

bool StartsWith(const std::u32string& text, const std::u32string& piece) {
  return text.compare(0, piece.size(), piece) == 0;
}

bool EndsWith(const std::u32string& text, const std::u32string& piece) {
  return text.size() >= piece.size() &&
         text.compare(text.size() - piece.size(), piece.size(), piece) == 0;
}

}  // namespace

bool gAppTextOn = false;

void SetAppLanguage(const std::string& code) {
  SetServerCodePage(code);
  AppTexts& state = State();
  state = AppTexts{};
  state.known.max_load_factor(1.0f);
  state.language = LanguageNumber(code);
  gAppTextOn = state.language != 0;
  if (state.language == 0) return;

  for (size_t row = 0; row < kAppTextCount; ++row) {
    std::u32string key = kAppTexts[row].cells[0];
    std::u32string translation = kAppTexts[row].cells[state.language];
    state.known.emplace(key, Known{translation});
    if (key.size() >= 3 && IsPieceEdge(key.back())) state.prefixes.emplace_back(key, translation);
    if (key.size() >= 3 && IsPieceEdge(key.front())) state.suffixes.emplace_back(key, translation);
  }
  auto longerFirst = [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); };
  std::stable_sort(state.prefixes.begin(), state.prefixes.end(), longerFirst);
  std::stable_sort(state.suffixes.begin(), state.suffixes.end(), longerFirst);
}

const std::u32string& AppTextLookUp(const std::u32string& text, std::u32string& spare) {
  AppTexts& state = State();
  if (state.language == 0 || text.size() < 2) return text;
  const auto found = state.known.find(text);
  if (found != state.known.end()) return found->second.text;

  std::u32string composed = text;
  for (const auto& [key, translation] : state.prefixes) {
    if (key.size() < composed.size() && StartsWith(composed, key)) {
      composed.replace(0, key.size(), translation);
      break;
    }
  }
  for (const auto& [key, translation] : state.suffixes) {
    if (key.size() < composed.size() && EndsWith(composed, key)) {
      composed.replace(composed.size() - key.size(), key.size(), translation);
      break;
    }
  }
  // Texts that change every frame (timers, counters) must not grow it forever.
  if (state.composed > kCacheFlushAbove) {
    std::erase_if(state.known, [](const auto& entry) { return entry.second.composed; });
    state.composed = 0;
  }
  state.known.emplace(text, Known{composed, true});
  ++state.composed;
  spare = std::move(composed);
  return spare;
}

std::u32string AppText(const std::u32string& text) {
  std::u32string spare;
  const std::u32string& shown = AppTextLent(text, spare);
  return &shown == &spare ? std::move(spare) : shown;
}

bool AppTextTranslates() { return State().language != 0; }

size_t AppTextCacheSize() { return State().composed; }

}  // namespace r6m
