// The HUD object's resources: loading at graphics start, release at
// graphics stop, and the string lookups windows make every frame.
#include "ui/kit/hud.h"
#include "ui/kit/sprite_memo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "base/look.h"
#include "ui/kit/system_face.h"
#include "ui/kit/text_codec.h"
#include "base/text_lines.h"

namespace r6m {

namespace {

// Where a face that could not be found was looked for.
std::string MissingFaceText(const char* file) {
  // Only the two Tahoma files add the system font folders. Each folder is followed by ", ", so the
  // fixed text after the loop completes the list even when no folder was added.
  std::string where;
  const std::string name = file;
  if (name == "fonts/tahoma.ttf" || name == "fonts/tahomabd.ttf") {
    for (const std::string& folder : SystemFontFolders()) where += folder + ", ";
  }
  return "missing: looked for in " + where +
         "the game data's download folder, update pack and packaged assets folder";
}

struct FaceSpec {
  const char* file;
  float pixels;  // before scaling
};

// The position is the FontId, so reordering rows changes the font of every caller. Row 11 is the
// default clientFont; row 13 is the same face at 15 instead of 12, the 1.25 step TouchEnlargement
// relies on.
constexpr FaceSpec kFaces[Hud::kFontCount] = {
    {"fonts/Cinzel-700.ttf", 24},
    {"fonts/Cinzel-700.ttf", 19},
    {"fonts/Cinzel-700.ttf", 15},
    {"fonts/BarlowCondensed-700.ttf", 16},
    {"fonts/BarlowCondensed-700.ttf", 15},
    {"fonts/BarlowCondensed-700.ttf", 14},
    {"fonts/BarlowCondensed-700.ttf", 13},
    {"fonts/BarlowCondensed-700.ttf", 12},
    {"fonts/BarlowCondensed-700.ttf", 11},
    {"fonts/BarlowCondensed-600.ttf", 12},
    {"fonts/BarlowCondensed-500.ttf", 12},
    {"fonts/tahoma.ttf", 12},
    {"fonts/tahomabd.ttf", 12},
    {"fonts/tahoma.ttf", 15},
    {"fonts/tahoma.ttf", 8.7504425f},
    {"fonts/tahoma.ttf", 18},
    {"fonts/tahoma.ttf", 13},
    {"fonts/tahoma.ttf", 14},
    {"fonts/tahoma.ttf", 16},
};

// Create reads these in order into one table, so a name in a later sheet replaces the same name
// from an earlier one.
constexpr const char* kSpriteSheets[] = {"ui/client/sprites.txt", "ui/pc/sprites.txt",
                                         "ui/pcparty/sprites.txt", "ui/pchd/sprites.txt"};
constexpr const char* kNewLookSheet = "ui/pcnew/sprites.txt";

// Lines of a game-data file held as bytes.
template <class F>
void EachLine(const std::vector<uint8_t>& bytes, F&& take) {
  ForEachLine(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), take);
}

std::u32string Utf32(std::string_view bytes) { return DecodeUtf8(std::string(bytes)); }

// A whole field that is a finite number ("inf" and "nan" would make sprites of no size).
bool ReadNumber(std::string_view field, float& out) {
  const char* end = field.data() + field.size();
  const auto [ptr, ec] = std::from_chars(field.data(), end, out);
  // The whole field must be consumed, so "12px" fails, as does a number too large for a float.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

// "name file x0 y0 x1 y1 W H", white-space separated; anything else is skipped.
void ReadSpriteSheet(const std::vector<uint8_t>& bytes, Hud::SpriteTable& sprites) {
  EachLine(bytes, [&](std::string_view line) {
    std::string_view fields[8];
    size_t count = 0, at = 0;
    constexpr std::string_view kBlanks = " \t\r\v\f";
    while (count < 8) {
      at = line.find_first_not_of(kBlanks, at);
      if (at == std::string_view::npos) break;
      // The last field may have no blank after it; min turns npos into the line's length, and the
      // next search then ends the loop.
      const size_t end = std::min(line.find_first_of(kBlanks, at), line.size());
      fields[count++] = line.substr(at, end - at);
      at = end;
    }
    float n[6];
    if (count < 8) return;
    for (int i = 0; i < 6; ++i) {
      if (!ReadNumber(fields[2 + i], n[i])) return;
    }
    const float x0 = n[0], y0 = n[1], x1 = n[2], y1 = n[3], w = n[4], h = n[5];
    // Checked before the divisions below. For corners 10 20 60 40 on a 200 by 100 sheet, the entry
    // gets uv 0.05, 0.2, 0.3, 0.4 and a size of 50 by 20.
    if (!(w > 0 && h > 0)) return;
    sprites[std::string(fields[0])] =
        Hud::Sprite{std::string(fields[1]), x0 / w, y0 / h, x1 / w, y1 / h, x1 - x0, y1 - y0};
  });
}

// "key TAB value" lines; the value is the rest of the line.
void ReadStrings(const std::vector<uint8_t>& bytes, KeepRule rule,
                 Hud::ByName<std::u32string>& table) {
  EachLine(bytes, [&](std::string_view line) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return;
    const std::string key(line.substr(0, tab));
    // Keys already in the table from an earlier file count too, not just those from these bytes.
    if (rule == KeepRule::FirstWins && table.count(key)) return;
    table[key] = Utf32(line.substr(tab + 1));
  });
}

// Game strings drop one CR and anything from a second TAB on.
void ReadGameStrings(const std::vector<uint8_t>& bytes, Hud::ByName<std::u32string>& table) {
  EachLine(bytes, [&](std::string_view line) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return;
    std::string_view value = line.substr(tab + 1);
    if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
    // Without a second TAB, find gives npos and substr keeps the whole value; "K TAB ab TAB note"
    // stores "ab".
    value = value.substr(0, value.find('\t'));
    table[std::string(line.substr(0, tab))] = Utf32(value);
  });
}

Hud::Hud() : spriteMemo_(std::make_unique<SpriteMemo>()) {}
// Defined here because unique_ptr needs the complete SpriteMemo to delete it, and the header only
// declares that type.
Hud::~Hud() = default;

bool Hud::Create(AssetLoader read, float hudHeight, std::string& error) {
  Destroy();
  // Set before the fonts, whose pixel sizes depend on it. The desktop scale is never below 1;
  // otherwise it comes to hudHeight / 420, so 840 gives 2.
  uiScale =
      gDesktopPoint > 0 ? std::max(1.0f, gDesktopPoint) : ((hudHeight / 402.0f) * 402.0f) / 420.0f;

  std::map<std::string, std::vector<uint8_t>> faceFiles;  // each file read once
  for (int id = 0; id < kFontCount; ++id) {
    const FaceSpec& face = kFaces[id];
    fonts[id] = std::make_unique<Font>();
    std::vector<uint8_t> bytes = SystemFace(face.file);
    if (bytes.empty()) {
      auto cached = faceFiles.find(face.file);
      if (cached == faceFiles.end()) {
        cached =
            faceFiles.emplace(face.file, read ? read(face.file) : std::vector<uint8_t>()).first;
      }
      // Copied, not moved: Load consumes its bytes, and later ids using the same file need the
      // map's copy.
      bytes = cached->second;
    }
    // Noted before the move below empties bytes, so the error can tell an absent file from one
    // that failed to load.
    const bool missing = bytes.empty();
    std::string fontError;
    if (!fonts[id]->Load(std::move(bytes), std::round(face.pixels * uiScale), fontError, 0, 512)) {
      error = std::string(face.file) + ": " + (missing ? MissingFaceText(face.file) : fontError);
      Destroy();
      return false;
    }
  }
  // The reader is kept only once every font has loaded. From here on fetch must use the member,
  // since read has been moved from.
  loader = std::move(read);
  auto fetch = [this](const char* path) { return loader ? loader(path) : std::vector<uint8_t>(); };

  for (const char* sheet : kSpriteSheets) ReadSpriteSheet(fetch(sheet), classicSprites);
  ReadSpriteSheet(fetch(kNewLookSheet), newLookSprites);
  gameStrings.clear();
  ReadGameStrings(fetch("ui/locale_game.txt"), gameStrings);
  // The official texts only fill gaps, then the locale file overwrites them, so a key in both ends
  // with the locale's text.
  ReadStrings(fetch("ui/pc/official_strings.txt"), KeepRule::FirstWins, interfaceStrings);
  ReadStrings(fetch("ui/locale_interface.txt"), KeepRule::LastWins, interfaceStrings);
  // Names are appended, which relies on the Destroy at the top having emptied the list.
  EachLine(fetch("text/jobs.txt"), [&](std::string_view line) { jobNames.push_back(Utf32(line)); });
  return true;
}

void Hud::Destroy() {
  for (auto& font : fonts) font.reset();
  jobNames.clear();
  for (auto* cache : {&pictureCache, &iconCache}) {
    for (auto& [name, picture] : *cache) {
      // The caches hold plain texture handles, so clearing them would not free the GPU side.
      // Entries marked kNoPicture have no texture to destroy.
      if (picture.texture != kNoPicture) r6gfx::destroy(r6gfx::TextureHandle{picture.texture});
    }
    cache->clear();
  }
  FreeAtlas(pictureAtlas);
  classicSprites.clear();
  layouts.clear();
}

KitFrame KitFrameOf(float w, float h) {
  KitFrame f;
  // The desktop fits both axes: 1748 by 1000 gives k 2 and oy 49. Touch follows height alone: 2000
  // by 804 gives k 2 and ox 63, and a narrow screen makes ox negative.
  f.k = gDesktopPoint > 0 ? std::min(w / 874, h / 402) : h / 402;
  // Keeps the divisions below from dividing by zero when the window has no size.
  if (f.k <= 0) f.k = 1;
  f.ox = (w / f.k - 874) / 2;
  f.oy = std::max((h / f.k - 402) / 2, 0.0f);
  return f;
}

TouchEnlargement::TouchEnlargement(Hud& hud, bool enlarge)
    : hud_(hud), scale_(hud.uiScale), font_(hud.clientFont) {
  if (!enlarge) return;
  hud.uiScale *= 1.25f;
  // The loaded fonts do not follow uiScale, so the text must switch to a larger font to keep pace
  // with the boxes.
  hud.clientFont = 13;
}

TouchEnlargement::~TouchEnlargement() {
  // Restores the saved values even when nothing was enlarged, so changes made to either during the
  // guard's life are undone. Nested guards unwind correctly in reverse order.
  hud_.uiScale = scale_;
  hud_.clientFont = font_;
}

// The first table holding the key wins, even if its text is empty. An unknown key comes back as
// its own text, so a missing entry shows on screen.
std::u32string Hud::Say(const std::string& key) const {
  if (auto it = interfaceStrings.find(key); it != interfaceStrings.end()) return it->second;
  if (auto it = gameStrings.find(key); it != gameStrings.end()) return it->second;
  static const std::map<std::string, std::u32string> kKel9 = {
      {"SAVE_ACCOUNT", U"Guardar Cuenta"},
      {"CONNECT_ACCOUNT", U"Conectarse"},
      {"DELETE_ACCOUNT", U"Eliminar"},
      {"SAVED_ACCOUNT", U"Cuentas guardadas"},
  };
  if (auto it = kKel9.find(key); it != kKel9.end()) return it->second;
  return DecodeUtf8(key);
}

float Hud::Moved(const char* window, int index, float value) const {
  if (gDesktopPoint <= 0 || !window) return value;
  // The table's transparent comparison lets the name be looked up without building a std::string
  // on each call.
  const auto it = dragOffsets.find(std::string_view(window));
  if (it == dragOffsets.end()) return value;
  return value + (index == 0 ? it->second.dx : it->second.dy);
}

std::u32string Hud::Tr(const std::u32string& text) const {
  return translate ? translate(text) : text;
}

}  // namespace r6m
