#include "app/world/environment_text.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>
#include <string_view>

#include "ui/kit/c_numbers.h"

namespace r6app {

namespace {

// The face names in the order of the face fields; each key is "SkyBox." + name + "Face".
constexpr const char* kFaces[6] = {"Front", "Back", "Left", "Right", "Top", "Bottom"};

// Colour keys: group 0 background, 1 character, 2 material; index 0 diffuse,
// 1 ambient, 2 emissive.
struct ColorPlace {
  int group = 0;
  int index = 0;
};

const std::map<std::string_view, ColorPlace>& Colors() {
  static const std::map<std::string_view, ColorPlace> kColors = {
      {"DirectionalLight.Background.Diffuse", {0, 0}},
      {"DirectionalLight.Background.Ambient", {0, 1}},
      {"DirectionalLight.Character.Diffuse", {1, 0}},
      {"DirectionalLight.Character.Ambient", {1, 1}},
      {"Material.Diffuse", {2, 0}},
      {"Material.Ambient", {2, 1}},
      {"Material.Emissive", {2, 2}},
  };
  return kColors;
}

float* ColorOf(MapEnvironment& env, ColorPlace place) {
  float(*groups[3][3])[3] = {
      {&env.backgroundDiffuse, &env.backgroundAmbient, nullptr},
      {&env.characterDiffuse, &env.characterAmbient, nullptr},
      {&env.materialDiffuse, &env.materialAmbient, &env.materialEmissive},
  };
  float(*colour)[3] = groups[place.group][place.index];
  return colour ? *colour : nullptr;
}

// Blank space as the C library sees it in the "C" locale, the line feed aside.
bool Blank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

bool Digit(char ch) { return ch >= '0' && ch <= '9'; }

// The values of one line, read one after another as a stream reads them:
// when the line ends first, the field keeps its value; a malformed value
// zeroes its field and every later read of the line fails.
struct LineValues {
  std::string_view text;
  size_t at = 0;
  bool failed = false;

  // False at the end of the line, which also ends the reading.
  bool SkipBlank() {
    while (at < text.size() && Blank(text[at])) ++at;
    if (at < text.size()) return true;
    failed = true;
    return false;
  }

  bool Word(std::string& out) {
    if (failed || !SkipBlank()) return false;
    const size_t start = at;
    while (at < text.size() && !Blank(text[at])) ++at;
    out.assign(text.substr(start, at - start));
    return true;
  }

  bool Malformed(float& out) {
    out = 0;
    failed = true;
    return false;
  }

  // A decimal number: sign, digits with an optional point, an optional
  // exponent. No hexadecimal, no "inf" or "nan"; out of float range is malformed.
  bool Real(float& out) {
    if (failed || !SkipBlank()) return false;
    const size_t start = at;
    size_t i = at;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && Digit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
      ++i;
      while (i < text.size() && Digit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return Malformed(out);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      ++i;
      if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
      size_t exponent = 0;
      while (i < text.size() && Digit(text[i])) ++i, ++exponent;
      if (exponent == 0) return Malformed(out);
    }
    const std::string number(text.substr(start, i - start));
    double value = 0;
    if (r6m::ReadCDouble(number, value) != number.size() || !std::isfinite(value) ||
        std::fabs(value) > double(FLT_MAX)) {
      return Malformed(out);
    }
    at = i;
    out = float(value);
    return true;
  }

  // Sign and decimal digits; a value beyond int is malformed.
  bool Integer(int& out) {
    if (failed || !SkipBlank()) return false;
    size_t i = at;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    size_t digits = 0;
    while (i < text.size() && Digit(text[i])) {
      value = value * 10 + (text[i++] - '0');
      ++digits;
      if (value > int64_t(INT32_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (digits == 0 || value < INT32_MIN || value > INT32_MAX) {
      out = 0;
      failed = true;
      return false;
    }
    at = i;
    out = int(value);
    return true;
  }

  // Up to n reals; true when all n were read.
  bool Reals(float* out, int n) {
    bool all = true;
    for (int k = 0; k < n; ++k) all = Real(out[k]) && all;
    return all;
  }
};

void ParseLine(std::string_view line, MapEnvironment& env) {
  LineValues v{line};
  std::string key;
  if (!v.Word(key)) return;
  if (key == "Fog.Enable") {
    int on = 0;
    v.Integer(on);
    env.fogEnabled = on != 0;
  } else if (key == "Fog.NearDistance") {
    v.Real(env.fogNear);
  } else if (key == "Fog.FarDistance") {
    v.Real(env.fogFar);
  } else if (key == "Fog.Color") {
    v.Reals(env.fogColor, 3);
  } else if (key == "Gradient") {
    float value = 0;
    while (v.Real(value)) env.gradient.push_back(value);
  } else if (key == "SkyBox.CloudScale") {
    v.Reals(env.cloudScale, 2);
  } else if (key == "SkyBox.CloudTextureScale") {
    v.Reals(env.cloudTextureScale, 2);
  } else if (key == "SkyBox.CloudSpeed") {
    v.Reals(env.cloudSpeed, 2);
  } else if (key == "SkyBox.CloudHeight") {
    v.Real(env.cloudHeight);
  } else if (key == "SkyBox.CloudTexture") {
    v.Word(env.cloudTexturePath);
  } else if (key == "SkyBox.GradientLevelUpper") {
    v.Integer(env.gradientLevelUpper);
  } else if (key == "SkyBox.GradientLevelLower") {
    v.Integer(env.gradientLevelLower);
  } else if (key == "DirectionalLight.Direction") {
    if (v.Reals(env.lightDirection, 3)) env.lightDirectionGiven = true;
  } else if (key.size() >= 12 && key.starts_with("SkyBox.") && key.ends_with("Face")) {
    for (int face = 0; face < 6; ++face) {
      if (key == std::string("SkyBox.") + kFaces[face] + "Face") {
        v.Word(env.facePaths[face]);
        break;
      }
    }
  } else {
    auto it = Colors().find(key);
    if (it != Colors().end()) v.Reals(ColorOf(env, it->second), 3);
  }
}

}  // namespace

void ParseEnvironment(const std::string& text, MapEnvironment& env) {
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    ParseLine(rest.substr(0, end), env);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
}

}  // namespace r6app
