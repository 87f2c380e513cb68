#pragma once
// One reader for all game data, whichever source holds a file: a translated
// copy, the download folder, the update pack, or the program's packaged data.
#include <cstdint>
#include <string>
#include <vector>

namespace r6m {
class Platform;
}

namespace r6app {

// Language code of translated assets; "es" (the base) or empty means none.
// Set at start-up or from the main thread; read without a lock.
extern std::string gAssetLanguage;

// The bytes of a relative "/"-separated path from the first source that has
// it; empty when none has it. Any thread. A ".png" is first tried as the
// ".ktx" of the same name in every source. Paths that could leave the data
// folders (absolute, ".." segments, NUL bytes) are never looked up.
std::vector<uint8_t> ReadAsset(r6m::Platform* platform, const std::string& path);

}  // namespace r6app
