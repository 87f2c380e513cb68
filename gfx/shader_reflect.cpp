/*
 * Finds the uniforms of a GLSL source by scanning its text, without a full grammar. parseUniforms
 * strips the comments, splits the rest into tokens, and at a "uniform" token reads optional
 * precision words, a type and a comma-separated list of names. TypeOf maps the type, and a
 * comparison with predefinedName marks the matrices that the layer fills in. Results are appended
 * to the caller's list, and no state is kept between calls.
 */
#include "gfx/shader_reflect.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace r6gfx {
namespace {

std::string StripComments(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
      out += '\n';
    } else if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      i += 2;
      while (i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/')) ++i;
      ++i;
      out += ' ';
    } else {
      out += s[i];
    }
  }
  return out;
}

// The cast matters: isalnum is undefined for a negative char.
bool IsIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits into identifiers, numbers and single punctuation characters.
std::vector<std::string> Tokens(const std::string& s) {
  std::vector<std::string> t;
  for (size_t i = 0; i < s.size();) {
    if (std::isspace(static_cast<unsigned char>(s[i]))) {
      ++i;
    } else if (IsIdent(s[i])) {
      size_t j = i;
      while (j < s.size() && IsIdent(s[j])) ++j;
      t.emplace_back(s.substr(i, j - i));
      i = j;
    } else {
      t.emplace_back(1, s[i]);
      ++i;
    }
  }
  return t;
}

// Any name containing "sampler" passes, so samplerCube is accepted here and gets
// SamplerKind::Other in parseUniforms.
bool TypeOf(const std::string& glslType, UniformType& type) {
  if (glslType == "vec4") {
    type = UniformType::Vec4;
  } else if (glslType == "mat4") {
    type = UniformType::Mat4;
  } else if (glslType.find("sampler") != std::string::npos) {
    type = UniformType::Sampler;
  } else {
    return false;
  }
  return true;
}

}  // namespace

const char* predefinedName(Predefined which) {
  // Indexed by Predefined, so the order must follow that enum.
  static const char* const kNames[] = {"u_view",  "u_proj",      "u_viewProj",
                                       "u_model", "u_modelView", "u_modelViewProj"};
  return which < Predefined::Count ? kNames[uint8_t(which)] : "";
}

bool parseUniforms(std::string_view source, std::vector<UniformDecl>& out, std::string& error) {
  const std::vector<std::string> t = Tokens(StripComments(source));
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != "uniform") continue;
    size_t k = i + 1;
    while (k < t.size() && (t[k] == "lowp" || t[k] == "mediump" || t[k] == "highp")) ++k;
    if (k + 1 >= t.size()) break;
    const std::string& glslType = t[k];
    UniformType type;
    if (!TypeOf(glslType, type)) {
      error = "uniform " + (k + 1 < t.size() ? t[k + 1] : std::string()) + " has type " +
              glslType + "; only vec4, mat4 and samplers are supported";
      return false;
    }
    // One or more declarators: name [N] , name ... ;
    for (k = k + 1; k < t.size();) {
      UniformDecl d;
      d.name = t[k];
      d.type = type;
      if (type == UniformType::Sampler) {
        d.samplerKind = glslType == "sampler2D"        ? SamplerKind::Texture2D
                        : glslType == "sampler2DArray" ? SamplerKind::Texture2DArray
                                                       : SamplerKind::Other;
      }
      ++k;
      // With "u_a[4], u_b;" num becomes 4 and k moves past "[", "4" and "]" to the comma, which
      // leads on to u_b.
      if (k + 2 < t.size() && t[k] == "[") {
        // strtol gives 0 for a size that is not a literal, such as a macro name; max raises that
        // to 1.
        d.num = uint16_t(std::max(1L, std::strtol(t[k + 1].c_str(), nullptr, 10)));
        k += 3;
      }
      for (uint8_t p = 0; p < uint8_t(Predefined::Count); ++p) {
        if (d.name == predefinedName(Predefined(p))) d.predefined = true;
      }
      if (d.predefined && type != UniformType::Mat4) {
        error = "uniform " + d.name + " must be a mat4";
        return false;
      }
      bool seen = false;
      // `out` is not cleared on entry, so a name listed by an earlier call, say for the other
      // stage, keeps its first declaration.
      for (const UniformDecl& o : out) seen = seen || o.name == d.name;
      if (!seen) out.push_back(d);
      if (k < t.size() && t[k] == ",") {
        ++k;
        continue;
      }
      break;
    }
    // k is at the token that ended the list, normally the semicolon; the loop's ++i steps past it.
    i = k;
  }
  return true;
}

}  // namespace r6gfx
