#pragma once
// One fuzz input of the server command router: lines separated by '\n' (at
// most 256, as the world state keeps), handled as one frame's command lines by
// an application on a recording platform with a few entities in view, a
// server list and a skill table; a question a line leaves open is answered
// yes or no by the input's length.
#include <cstddef>
#include <cstdint>

namespace r6fuzz {

void RunCommandInput(const uint8_t* data, size_t size);

}  // namespace r6fuzz
