/*
 * Turns short texts into studio settings: a whole scene from words separated by white space, or a
 * single number from a C string. The scene's words are taken in a fixed order, and reading stops
 * at the first missing or malformed one, so the later fields keep their defaults. Both entry
 * points share one strict number reader, which rejects a word with anything left over.
 */
#include "app/screens/studio_scene.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace r6m {

namespace {

enum class Kind { Signed, Unsigned, Decimal };

// False when the word is not a whole number of its kind; `value` is then 0.
bool ReadNumber(const std::string& word, Kind kind, double& value) {
  value = 0;
  const char* text = word.c_str();
  char* end = nullptr;
  // The conversions set errno on overflow but don't clear it on success, so an old ERANGE would
  // reject a good number.
  errno = 0;
  if (kind == Kind::Decimal) {
    double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno == ERANGE) return false;
    value = v;
    return true;
  }
  // Only the upper limit is checked for this kind below, so a minus sign is refused here; that
  // rejects "-0" too.
  if (kind == Kind::Unsigned && word[0] == '-') return false;
  long long v = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE) return false;
  // These limits keep the callers' casts to 32 bits in range, and a double holds such whole
  // numbers exactly.
  if (kind == Kind::Signed && (v < INT32_MIN || v > INT32_MAX)) return false;
  if (kind == Kind::Unsigned && v > int64_t(UINT32_MAX)) return false;
  value = double(v);
  return true;
}

}  // namespace

StudioScene ParseStudioScene(const std::string& text) {
  StudioScene scene;
  std::istringstream in(text);
  std::string word;
  double v = 0;
  // Each step stores the value read (0 when the word was not a number) and
  // goes on only after a good number.
  auto field = [&](Kind kind, auto store) -> bool {
    // A missing word leaves the field's default, while a bad one stores 0. "3 x 7" gives race 3
    // and armor 0, and weapon keeps its default.
    if (!(in >> word)) return false;
    bool ok = ReadNumber(word, kind, v);
    store(v);
    return ok;
  };
  if (!field(Kind::Signed, [&](double x) { scene.race = int32_t(x); })) return scene;
  if (!field(Kind::Unsigned, [&](double x) { scene.armor = uint32_t(x); })) return scene;
  if (!field(Kind::Unsigned, [&](double x) { scene.weapon = uint32_t(x); })) return scene;
  if (!field(Kind::Unsigned, [&](double x) { scene.hair = uint32_t(x); })) return scene;
  if (!(in >> word)) return scene;
  scene.clip = word;
  if (!field(Kind::Decimal, [&](double x) { scene.holdAt = float(x); })) return scene;
  if (!field(Kind::Decimal, [&](double x) { scene.yaw = float(x); })) return scene;
  if (!field(Kind::Decimal, [&](double x) { scene.targetHeight = float(x); })) return scene;
  if (!field(Kind::Decimal, [&](double x) { scene.distance = float(x); })) return scene;
  field(Kind::Decimal, [&](double x) { scene.fieldOfView = float(x); });
  return scene;
}

// Null, blank or malformed text gives 0. Spaces and tabs are trimmed at the ends only, so " 12 "
// gives 12 but "1 2" gives 0.
int32_t StudioCombo(const char* text) {
  if (!text) return 0;
  double value = 0;
  std::string word(text);
  while (!word.empty() && (word.back() == ' ' || word.back() == '\t')) word.pop_back();
  size_t lead = 0;
  while (lead < word.size() && (word[lead] == ' ' || word[lead] == '\t')) ++lead;
  word.erase(0, lead);
  if (word.empty() || !ReadNumber(word, Kind::Signed, value)) return 0;
  return int32_t(value);
}

}  // namespace r6m
