#pragma once
// The text form of a map environment: one "Key values..." line each, read in
// the C locale whatever the process locale is.
#include <string>

#include "app/world/map_environment.h"

namespace r6app {

// Fills `env` from `text`, line by line (a line ends at a line feed; a
// carriage return before it is blank space). Unknown keys are skipped; a
// value that is not a number zeroes its field and ends its line; "nan" and
// "inf" are not numbers. Fields the text does not name keep their values.
void ParseEnvironment(const std::string& text, MapEnvironment& env);

}  // namespace r6app
