/*
 * Loads and saves the options through one table that ties each key to a kind and to the place of
 * its member in Settings. Loading finds the row for a line's key, parses the value and lets Store
 * limit it and write it; saving walks the same rows and lets FormatValue turn each member back
 * into text. The places are untyped pointers and the kind alone selects the cast, so a row's kind
 * must agree with its member's type.
 */
#include "app/files/settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/files/languages.h"
#include "base/local_file.h"
#include "ui/kit/translation.h"
#include "base/text_lines.h"

namespace r6app {

namespace {

// The kind fixes the type behind the place: float for Fraction; int for Integer, MouseRight and
// Language; bool for Switch and NewLook; std::string for Word. It also selects the limits and side
// effects, so a new kind needs a case in both Store and FormatValue.
enum class Kind { Fraction, Integer, Switch, MouseRight, Word, Language, NewLook };

// Used for both low and high: the equal pair is what Truncate takes as no clamping, not the value
// 0 itself.
constexpr int kNoLimit = 0;

// One row per option, in file order. `place` hands the option's storage.
struct Option {
  // Must not contain blanks, since a line is split into words and the first one is compared with
  // it.
  const char* key;
  Kind kind;
  int low, high;  // integers: clamp range; low == high: not clamped
  // Nothing checks the returned address against the kind; a mismatch would make Store write
  // through the wrong type.
  void* (*place)(Settings&);
};

// The lambdas capture nothing, which lets them convert to the plain function pointer in Option.
// R6_PLACE reaches members of Settings itself, R6_VIEW those of its options member.
#define R6_PLACE(expr) [](Settings& s) -> void* { return &s.expr; }
#define R6_VIEW(field) [](Settings& s) -> void* { return &s.options.field; }

// Row order sets the order of the saved lines, while loading accepts any order. Changing a key
// makes lines under the old one go unrecognised, so the values in existing files would be ignored.
const Option kOptions[] = {
    {"sound", Kind::Fraction, 0, 0, R6_VIEW(sound)},
    {"music", Kind::Fraction, 0, 0, R6_VIEW(music)},
    {"camera", Kind::Integer, kNoLimit, kNoLimit, R6_VIEW(camera)},
    {"fog", Kind::Integer, kNoLimit, kNoLimit, R6_VIEW(fog)},
    {"tiling", Kind::Integer, kNoLimit, kNoLimit, R6_VIEW(tiling)},
    {"name_color", Kind::Integer, kNoLimit, kNoLimit, R6_VIEW(name_color)},
    {"target_board", Kind::Integer, kNoLimit, kNoLimit, R6_VIEW(target_board)},
    {"fog_on", Kind::Switch, 0, 0, R6_VIEW(fog_on)},
    {"view_chat", Kind::Switch, 0, 0, R6_VIEW(view_chat)},
    {"always_show_name", Kind::Switch, 0, 0, R6_VIEW(always_show_name)},
    {"show_damage", Kind::Switch, 0, 0, R6_VIEW(show_damage)},
    {"sales_text", Kind::Switch, 0, 0, R6_VIEW(sales_text)},
    {"inventory_fold", Kind::Switch, 0, 0, R6_PLACE(inventory_fold)},
    {"inventory_fold_trade", Kind::Switch, 0, 0, R6_PLACE(inventory_fold_trade)},
    {"quest_letters", Kind::Switch, 0, 0, R6_VIEW(quest_letters)},
    {"country_flag", Kind::Switch, 0, 0, R6_VIEW(country_flag)},
    {"mob_level", Kind::Switch, 0, 0, R6_VIEW(mob_level)},
    {"mob_aggressive", Kind::Switch, 0, 0, R6_VIEW(mob_aggressive)},
    {"night", Kind::Switch, 0, 0, R6_VIEW(night)},
    {"trees", Kind::Switch, 0, 0, R6_VIEW(trees)},
    {"clouds", Kind::Switch, 0, 0, R6_VIEW(clouds)},
    {"snow", Kind::Switch, 0, 0, R6_VIEW(snow)},
    {"outline", Kind::Switch, 0, 0, R6_VIEW(outline)},
    {"affect_icons", Kind::Switch, 0, 0, R6_VIEW(affect_icons)},
    {"pets", Kind::Switch, 0, 0, R6_VIEW(pets)},
    {"npc_names", Kind::Switch, 0, 0, R6_VIEW(npc_names)},
    {"effect_level", Kind::Integer, 0, 4, R6_VIEW(effect_level)},
    {"shop_range", Kind::Integer, 0, 4, R6_VIEW(shop_range)},
    {"fov", Kind::Fraction, 0, 0, R6_VIEW(fov)},
    {"object_distance", Kind::Fraction, 0, 0, R6_VIEW(object_distance)},
    {"drop_level", Kind::Integer, 0, 4, R6_VIEW(drop_level)},
    {"country", Kind::Integer, 0, 255, R6_VIEW(country)},
    {"controls_inset", Kind::Fraction, 0, 0, R6_VIEW(controls_inset)},
    {"new_look", Kind::NewLook, 0, 0, R6_VIEW(new_look)},
    {"antialias", Kind::Integer, 0, 2, R6_VIEW(antialias)},
    {"resolution", Kind::Integer, 0, 3, R6_VIEW(resolution)},
    {"mobile_mark", Kind::Switch, 0, 0, R6_VIEW(mobile_mark)},
    {"new_graphics", Kind::Switch, 0, 0, R6_VIEW(new_graphics)},
    {"shadows", Kind::Integer, 0, 3, R6_VIEW(shadows)},
    {"shadow_quality", Kind::Integer, 0, 2, R6_VIEW(shadow_quality)},
    {"mouse_left", Kind::Integer, 0, 2, R6_PLACE(mouse_left)},
    {"mouse_right", Kind::MouseRight, 0, 0, R6_PLACE(mouse_right)},
    {"camera_return", Kind::Switch, 0, 0, R6_VIEW(camera_return)},
    {"camera_angle", Kind::Fraction, 0, 0, R6_VIEW(camera_angle)},
    {"camera_sens", Kind::Fraction, 0, 0, R6_VIEW(camera_sens)},
    {"field_music", Kind::Word, 0, 0, R6_PLACE(field_music)},
    {"track_dungeon", Kind::Switch, 0, 0, R6_PLACE(track_dungeon)},
    {"track_boss", Kind::Switch, 0, 0, R6_PLACE(track_boss)},
    {"bio_notify", Kind::Switch, 0, 0, R6_PLACE(bio_notify)},
    {"language", Kind::Language, 0, kLanguageCount - 1, R6_PLACE(language)},
    {"auto_translate", Kind::Switch, 0, 0, R6_PLACE(auto_translate)},
};

#undef R6_PLACE
#undef R6_VIEW

// The blank-separated items of one line.
std::vector<std::string> Items(std::string_view line) {
  std::vector<std::string> items;
  for (std::string_view word : r6m::SplitWords(line)) items.emplace_back(word);
  return items;
}

// A decimal number at the start of the item; trailing characters are ignored.
bool ReadNumber(const std::string& item, double& number) {
  const char* first = item.data();
  const char* last = item.data() + item.size();
  // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over: "+0.5"
  // reads as 0.5.
  if (first != last && *first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, number, std::chars_format::general);
  // The finite check is needed because from_chars also parses "inf" and "nan", and a NaN would
  // pass through the clamp to the integer cast.
  return error == std::errc() && end != first && std::isfinite(number);
}

// Drops the fraction toward zero, then clamps: with limits 0 and 4, 2.9 gives 2, 7 gives 4 and -3
// gives 0.
int Truncate(double number, int low, int high) {
  // Clamped in double first: out-of-range values must not reach the cast.
  if (low == high) {
    // Equal limits widen to the whole 32-bit range, so the cast below stays defined even for a
    // number such as 1e20.
    low = INT32_MIN;
    high = INT32_MAX;
  }
  return static_cast<int>(std::clamp(std::trunc(number), double(low), double(high)));
}

void Store(const Option& option, Settings& settings, double number) {
  void* place = option.place(settings);
  switch (option.kind) {
    case Kind::Fraction:
      *static_cast<float*>(place) = std::clamp(static_cast<float>(number), 0.0f, 1.0f);
      break;
    case Kind::Integer:
      *static_cast<int*>(place) = Truncate(number, option.low, option.high);
      break;
    // The number is not truncated first, so 0.5 also counts as on.
    case Kind::Switch:
      *static_cast<bool*>(place) = number != 0;
      break;
    // The two zeros are equal limits, so the number is truncated but not clamped to 0. What
    // truncates to 0 stays 0 and the rest becomes 2: 0.9 gives 0, while 1 gives 2.
    case Kind::MouseRight:
      *static_cast<int*>(place) = Truncate(number, 0, 0) == 0 ? 0 : 2;
      break;
    case Kind::NewLook:
      *static_cast<bool*>(place) = number != 0;
      r6m::gNewLook = number != 0;
      break;
    case Kind::Language: {
      // Limited to the table's range before it subscripts kLanguages, so a number that is too
      // large picks the last index.
      int index = Truncate(number, option.low, option.high);
      *static_cast<int*>(place) = index;
      gAssetLanguage = kLanguages[index].code;
      r6m::SetAppLanguage(kLanguages[index].code);
      break;
    }
    // LoadSettings writes words itself before any number is parsed, so there is nothing to do for
    // them here.
    case Kind::Word:
      break;
  }
}

// Settings is taken as non-const only because place requires it; the values are read, not changed.
std::string FormatValue(const Option& option, Settings& settings) {
  void* place = option.place(settings);
  char text[64];
  switch (option.kind) {
    case Kind::Fraction: {
      // Locale-independent, unlike printf: the file must always read back.
      auto result = std::to_chars(text, text + sizeof(text), *static_cast<float*>(place),
                                  std::chars_format::fixed, 3);
      // to_chars adds no terminating zero, so the string is built from the returned end. Three
      // decimals are kept: 0.5 is written as 0.500, and 0.12345 comes back as 0.123.
      return std::string(text, result.ptr);
    }
    case Kind::Integer:
    case Kind::MouseRight:
    case Kind::Language:
      return std::to_string(*static_cast<int*>(place));
    case Kind::Switch:
    case Kind::NewLook:
      return *static_cast<bool*>(place) ? "1" : "0";
    case Kind::Word:
      return *static_cast<std::string*>(place);
  }
  return {};
}

}  // namespace

void LoadSettings(const std::string& path, Settings& settings) {
  std::string text;
  if (!r6m::ReadSmallFile(path, text)) return;
  r6m::ForEachLine(text, [&](std::string_view line) {
    std::vector<std::string> items = Items(line);
    // A key without a value is skipped, and words after the second are ignored.
    if (items.size() < 2) return;
    const Option* option = nullptr;
    // Keys in the table are distinct, so at most one row matches. If the file repeats a key, the
    // last readable line wins.
    for (const Option& candidate : kOptions) {
      if (items[0] == candidate.key) option = &candidate;
    }
    if (!option) return;
    // Words are taken before the number parsing, which would reject them. As the line is split at
    // blanks, a value containing one keeps only its first part.
    if (option->kind == Kind::Word) {
      *static_cast<std::string*>(option->place(settings)) = items[1];
      settings.saved.insert(option->key);
      return;
    }
    double number = 0;
    // An unreadable number leaves both the value and the saved set alone, so the option does not
    // count as chosen by the user.
    if (ReadNumber(items[1], number)) {
      Store(*option, settings, number);
      settings.saved.insert(option->key);
    }
  });
}

bool SaveSettings(const std::string& path, const Settings& settings) {
  Settings values = settings;  // the table hands out writable places
  std::string text;
  for (const Option& option : kOptions) {
    // With pickedResolution 2 and resolution 2 the line is left out; once resolution becomes 1 it
    // is written. The test for -1 keeps the unset marker from ever matching.
    const bool picked = settings.pickedResolution >= 0 &&
                        settings.options.resolution == settings.pickedResolution;
    if (picked && std::string_view(option.key) == "resolution") continue;
    text += option.key;
    text += ' ';
    text += FormatValue(option, values);
    text += '\n';
  }
  return r6m::WriteFileAtomic(path, text);
}

}  // namespace r6app
