/*
 * Gives the optional platform services fallback answers, so a shell need override only those it
 * supports.
 */
#include "base/platform.h"

namespace r6m {

Platform::~Platform() = default;

int64_t Platform::PackedSize(const std::string&) { return -1; }

float Platform::KeyboardHeight() { return 0; }

std::string Platform::ProgramPath() { return {}; }

bool Platform::RestartInto(const std::string&) { return false; }

}  // namespace r6m
