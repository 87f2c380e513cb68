#include "ui/kit/translation.h"
#include "ui/kit/translation_epoch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "ui/kit/app_texts.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

constexpr size_t kCacheFlushAbove = 8192;

// A text and its translation: a table entry, or one composed from pieces.
struct Known {
  std::u32string key;
  std::u32string text;
};

// Table entries and composed results in one open-addressed index: a text
// drawn every frame is hashed once and mostly compared once, whichever it is.
// A slot holds an entry's number plus one (0: empty) beside its hash's top bits.
struct Slot {
  uint32_t entry = 0;
  uint32_t check = 0;
};

struct AppTexts {
  int language = 0;
  std::vector<Known> known;  // the table's rows first, then composed results
  size_t rows = 0;           // entries of `known` from the table
  std::vector<Slot> slots;   // a power of two, at most half full
  std::vector<std::pair<std::u32string, std::u32string>> prefixes;
  std::vector<std::pair<std::u32string, std::u32string>> suffixes;
};

AppTexts& State() {
  static AppTexts state;  // made empty at first use
  return state;
}

// Two code points a step: texts are short, and this runs for each one drawn.
uint64_t HashOf(const std::u32string& text) {
  constexpr uint64_t kMix = 0xBF58476D1CE4E5B9u;
  const char32_t* at = text.data();
  size_t left = text.size();
  uint64_t hash = left * 0x9E3779B97F4A7C15u;
  for (; left >= 2; left -= 2, at += 2) {
    uint64_t pair;
    std::memcpy(&pair, at, sizeof pair);
    hash = (hash ^ pair) * kMix;
    hash ^= hash >> 29;
  }
  if (left) hash = (hash ^ *at) * kMix;
  hash ^= hash >> 32;
  hash *= 0x94D049BB133111EBu;
  return hash ^ (hash >> 31);
}

bool SameText(const std::u32string& a, const std::u32string& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char32_t)) == 0;
}

uint32_t CheckOf(uint64_t hash) { return uint32_t(hash >> 32); }

// The slot holding `text`, or the empty one where it would go.
Slot& SlotFor(AppTexts& state, const std::u32string& text, uint64_t hash) {
  const size_t mask = state.slots.size() - 1;
  for (size_t at = size_t(hash) & mask;; at = (at + 1) & mask) {
    Slot& slot = state.slots[at];
    if (slot.entry == 0) return slot;
    if (slot.check == CheckOf(hash) && SameText(state.known[slot.entry - 1].key, text)) return slot;
  }
}

// Indexes `known` anew in room for at least `count` entries at half load.
void Reindex(AppTexts& state, size_t count) {
  size_t size = 16;
  while (size < 2 * count) size *= 2;
  state.slots.assign(size, Slot{});
  for (size_t i = 0; i < state.known.size(); ++i) {
    const uint64_t hash = HashOf(state.known[i].key);
    Slot& slot = SlotFor(state, state.known[i].key, hash);
    if (slot.entry == 0) slot = Slot{uint32_t(i + 1), CheckOf(hash)};  // the first row wins
  }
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

namespace {
uint64_t gLanguageEpoch = 0;
}  // namespace

uint64_t AppLanguageEpoch() { return gLanguageEpoch; }

void SetAppLanguage(const std::string& code) {
  ++gLanguageEpoch;
  SetServerCodePage(code);
  AppTexts& state = State();
  state = AppTexts{};
  state.language = LanguageNumber(code);
  gAppTextOn = state.language != 0;
  if (state.language == 0) return;

  // Room for the table and a full cache of composed results, so that no
  // result moves while it is lent.
  state.known.reserve(kAppTextCount + kCacheFlushAbove + 1);
  for (size_t row = 0; row < kAppTextCount; ++row) {
    std::u32string key = kAppTexts[row].cells[0];
    std::u32string translation = kAppTexts[row].cells[state.language];
    if (key.size() >= 3 && IsPieceEdge(key.back())) state.prefixes.emplace_back(key, translation);
    if (key.size() >= 3 && IsPieceEdge(key.front())) state.suffixes.emplace_back(key, translation);
    state.known.push_back(Known{std::move(key), std::move(translation)});
  }
  state.rows = state.known.size();
  Reindex(state, state.rows);
  auto longerFirst = [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); };
  std::stable_sort(state.prefixes.begin(), state.prefixes.end(), longerFirst);
  std::stable_sort(state.suffixes.begin(), state.suffixes.end(), longerFirst);
}

const std::u32string& AppTextLookUp(const std::u32string& text, std::u32string& spare) {
  AppTexts& state = State();
  if (state.language == 0 || text.size() < 2) return text;
  const uint64_t hash = HashOf(text);
  if (const Slot& found = SlotFor(state, text, hash); found.entry != 0) {
    return state.known[found.entry - 1].text;
  }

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
  if (state.known.size() - state.rows > kCacheFlushAbove) {
    state.known.resize(state.rows);
    Reindex(state, state.rows + kCacheFlushAbove + 1);
  }
  state.known.push_back(Known{text, std::move(composed)});
  if (2 * state.known.size() > state.slots.size()) {
    Reindex(state, state.known.size());
  } else {
    SlotFor(state, text, hash) = Slot{uint32_t(state.known.size()), CheckOf(hash)};
  }
  spare = state.known.back().text;
  return spare;
}

std::u32string AppText(const std::u32string& text) {
  std::u32string spare;
  const std::u32string& shown = AppTextLent(text, spare);
  return &shown == &spare ? std::move(spare) : shown;
}

bool AppTextTranslates() { return State().language != 0; }

size_t AppTextCacheSize() { return State().known.size() - State().rows; }

}  // namespace r6m
