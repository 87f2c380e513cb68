#pragma once
// What the fuzz entries share: a broken promise aborts with its name, and the
// recording renderer starts with its log silenced (its messages are not the
// input's faults).
#include <cstdio>
#include <cstdlib>
#include <string>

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

}  // namespace r6test
