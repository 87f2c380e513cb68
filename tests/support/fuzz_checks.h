#pragma once
// What the fuzz entries share: a broken promise aborts with its name, and the
// recording renderer starts with its log silenced (its messages are not the
// input's faults).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/gfx.h"

namespace r6test {

inline void FuzzCheck(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

// Aborts when the recorder cannot start: every input would fail alike.
inline void StartQuietRecorder() {
  r6gfx::Init init;
  init.type = r6gfx::RendererType::Recording;
  init.log = [](bool, const char*) {};
  init.abortOnMisuse = false;
  std::string error;
  if (!r6gfx::init(init, error)) {
    std::fprintf(stderr, "renderer: %s\n", error.c_str());
    std::abort();
  }
}

// An input holding several files: the pieces between "\n--\n" separators,
// `count` of them, missing ones empty, the last taking the rest.
inline std::vector<std::string> FuzzPieces(std::string_view input, size_t count) {
  static constexpr std::string_view kSeparator = "\n--\n";
  std::vector<std::string> pieces;
  while (pieces.size() + 1 < count) {
    const size_t at = input.find(kSeparator);
    if (at == std::string_view::npos) break;
    pieces.emplace_back(input.substr(0, at));
    input.remove_prefix(at + kSeparator.size());
  }
  pieces.emplace_back(input);
  pieces.resize(count);
  return pieces;
}

}  // namespace r6test
