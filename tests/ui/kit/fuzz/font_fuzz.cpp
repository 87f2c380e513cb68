// libFuzzer entry of the font reader and of the HUD's sprite sheets and interface strings,
// on the recording renderer. The first byte picks the reader: a font (the next byte sets
// its pixel height and atlas, the rest is the file; glyphs are rasterised into the atlas,
// measured and queued), or the HUD's files (the four classic sprite sheets, the new-look
// sheet, the game strings, the official and the interface strings, apart by "\n--\n",
// read by the HUD's readers; a ninth piece, the job names, is not read). What the readers
// keep is then used as the program uses it; a crash, a leak, a GPU object left after
// Destroy, a misuse of the renderer or a broken promise stops the run.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/recording.h"
#include "ui/kit/font.h"
#include "ui/kit/hud.h"
#include "ui/kit/system_face.h"

#include "tests/support/fuzz_checks.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Renderer {
  Renderer() {
    r6test::StartQuietRecorder();
    r6m::SystemFontFolders().clear();  // every face from the asset reader
    baseline = r6gfx::liveResources().size();
  }
  size_t baseline = 0;
};

// A small sound face ("Seed"): a square "A", "B" made of it, and a space (the seed
// writer font_seeds.py makes the same face).
const Bytes& SmallFace() {
  static const uint8_t kFace[] = {
      0x00, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x80, 0x00, 0x03, 0x00, 0x00, 0x63, 0x6D, 0x61,
      0x70, 0x00, 0x77, 0x00, 0x3B, 0x00, 0x00, 0x00, 0x8C, 0x00, 0x00, 0x00, 0x34, 0x67, 0x6C,
      0x79, 0x66, 0x06, 0x7A, 0x11, 0xAA, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x34, 0x68,
      0x65, 0x61, 0x64, 0x61, 0x07, 0x43, 0xA1, 0x00, 0x00, 0x00, 0xF4, 0x00, 0x00, 0x00, 0x36,
      0x68, 0x68, 0x65, 0x61, 0x05, 0x16, 0x01, 0x95, 0x00, 0x00, 0x01, 0x2C, 0x00, 0x00, 0x00,
      0x24, 0x68, 0x6D, 0x74, 0x78, 0x07, 0x9E, 0x00, 0x0A, 0x00, 0x00, 0x01, 0x50, 0x00, 0x00,
      0x00, 0x10, 0x6C, 0x6F, 0x63, 0x61, 0x00, 0x2C, 0x00, 0x1A, 0x00, 0x00, 0x01, 0x60, 0x00,
      0x00, 0x00, 0x0A, 0x6D, 0x61, 0x78, 0x70, 0x00, 0x08, 0x00, 0x0B, 0x00, 0x00, 0x01, 0x6C,
      0x00, 0x00, 0x00, 0x20, 0x6E, 0x61, 0x6D, 0x65, 0x01, 0xC7, 0x09, 0x90, 0x00, 0x00, 0x01,
      0x8C, 0x00, 0x00, 0x00, 0x2E, 0x00, 0x00, 0x00, 0x01, 0x00, 0x03, 0x00, 0x01, 0x00, 0x00,
      0x00, 0x0C, 0x00, 0x04, 0x00, 0x28, 0x00, 0x00, 0x00, 0x06, 0x00, 0x04, 0x00, 0x01, 0x00,
      0x02, 0x00, 0x20, 0x00, 0x42, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x20, 0x00, 0x41, 0xFF, 0xFF,
      0xFF, 0xE3, 0xFF, 0xC0, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
      0x00, 0x00, 0x00, 0x01, 0xF4, 0x02, 0xBC, 0x00, 0x03, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01,
      0x00, 0x00, 0x01, 0xF4, 0x00, 0x00, 0xFE, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x02, 0xBC, 0x00,
      0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x01, 0xF4, 0x02, 0xBC, 0x00, 0x02,
      0x00, 0x01, 0x0A, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x5F, 0x0F, 0x3C, 0xF5, 0x00, 0x00, 0x03, 0xE8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,
      0xF4, 0x02, 0xBC, 0x00, 0x00, 0x00, 0x08, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x03, 0x20, 0xFF, 0x38, 0x00, 0x00, 0x02, 0x58, 0x00, 0x00, 0x00,
      0x00, 0x01, 0xF4, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x01, 0xF4, 0x00, 0x00, 0x02, 0x58, 0x00, 0x00, 0x02,
      0x58, 0x00, 0x0A, 0x00, 0xFA, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x12, 0x00, 0x1A,
      0x00, 0x1A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x01, 0x00,
      0x04, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x1E, 0x00, 0x03, 0x00,
      0x01, 0x04, 0x09, 0x00, 0x01, 0x00, 0x08, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x04, 0x09,
      0x00, 0x02, 0x00, 0x08, 0x00, 0x08, 0x00, 0x53, 0x00, 0x65, 0x00, 0x65, 0x00, 0x64, 0x00,
      0x42, 0x00, 0x6F, 0x00, 0x6C, 0x00, 0x64, 0x00, 0x00,
  };
  static const Bytes face(kFace, kFace + sizeof kFace);
  return face;
}

// The input's files: the pieces between separators, missing ones empty.
std::vector<std::string> Pieces(std::string_view input, size_t count) {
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

void CheckGlyph(const r6m::Font& font, const r6m::Font::Glyph& g) {
  r6test::FuzzCheck(std::isfinite(g.advance), "a finite advance");
  r6test::FuzzCheck(g.width >= 0 && g.height >= 0, "a cell of no negative size");
  if (g.width == 0) return;
  r6test::FuzzCheck(g.atlasX >= 0 && g.atlasY >= 0 && g.atlasX + g.width <= font.atlasSize &&
            g.atlasY + g.height <= font.atlasSize,
        "a glyph cell inside the atlas");
}

void Face(std::string_view input) {
  if (input.empty()) return;
  const uint8_t setting = uint8_t(input[0]);
  const float pixels = float(setting % 64) * 0.75f;  // 0 to 47.25
  const int atlas = setting & 64 ? 64 : 256;
  const int outline = setting & 128 ? -1 : 0;
  r6m::Font font;
  std::string error;
  if (!font.Load(Bytes(input.begin() + 1, input.end()), pixels, error, outline, atlas)) {
    r6test::FuzzCheck(error == "not a TrueType font", "the refusal's text");
    r6test::FuzzCheck(!font.Loaded() && !r6gfx::isValid(font.texture), "a refused font stays empty");
    return;
  }
  std::u32string text = U"AB HgÄ€\u4e2d";
  text += char32_t(0);
  text += char32_t(0xFFFF);
  text += char32_t(0x10FFFF);
  text += char32_t(0x110000);
  for (size_t k = 1; k < input.size() && k < 24; k += 2) {
    text += char32_t(uint8_t(input[k]) | uint8_t(input[k + 1 < input.size() ? k + 1 : k]) << 8);
  }
  for (char32_t c : text) CheckGlyph(font, font.Find(c));
  r6test::FuzzCheck(std::isfinite(font.Width(text)), "a finite width");
  font.Add(text, 10.4f, 20.6f, 0xFFFFFF);
  font.AddCentred(text, 100, 40, 0x123456);
  font.Destroy();
}

// The tables as Create reads them (Create itself makes 19 fonts, which would make the
// run a hundred times slower), then looked up through the HUD.
void Hud(std::string_view input) {
  const std::vector<std::string> pieces = Pieces(input, 9);
  const auto bytes = [&](size_t k) { return Bytes(pieces[k].begin(), pieces[k].end()); };
  r6m::Hud hud;
  for (size_t k = 0; k < 4; ++k) r6m::ReadSpriteSheet(bytes(k), hud.classicSprites);
  r6m::ReadSpriteSheet(bytes(4), hud.newLookSprites);
  r6m::ReadGameStrings(bytes(5), hud.gameStrings);
  r6m::ReadStrings(bytes(6), r6m::KeepRule::FirstWins, hud.interfaceStrings);
  r6m::ReadStrings(bytes(7), r6m::KeepRule::LastWins, hud.interfaceStrings);
  for (const auto* sheet : {&hud.classicSprites, &hud.newLookSprites}) {
    for (const auto& [name, sprite] : *sheet) {
      r6test::FuzzCheck(sheet != &hud.classicSprites || hud.FindSprite(name) == &sprite,
            "a classic sprite read is found");
      for (float v : {sprite.uMin, sprite.vMin, sprite.uMax, sprite.vMax, sprite.w, sprite.h}) {
        r6test::FuzzCheck(std::isfinite(v), "a sprite of finite numbers");
      }
      (void)hud.HoverKey(name, false);
      (void)hud.HoverKey(name, true);
    }
  }
  for (const auto& [key, value] : hud.interfaceStrings) {
    r6test::FuzzCheck(hud.Say(key) == value, "a string said");
  }
  for (const auto& [key, value] : hud.gameStrings) (void)hud.Say(key);
}

// One HUD made through Create, its fonts the small face, its tables the seeds' first.
void MadeOnce() {
  static const bool made = [] {
    r6m::Hud hud;
    std::string error;
    const bool ok = hud.Create(
        [](const std::string& path) {
          return path.rfind("fonts/", 0) == 0 ? SmallFace() : Bytes();
        },
        402, error);
    r6test::FuzzCheck(ok, "the HUD is made with sound faces");
    hud.Destroy();
    return ok;
  }();
  (void)made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Renderer renderer;
  MadeOnce();
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  // '0' and '1' pick the reader; every other byte picks one too.
  if ((int(data[0]) - '0' + 200) % 2 == 0) {
    Face(input);
  } else {
    Hud(input);
  }
  r6gfx::frame();
  r6test::FuzzCheck(r6gfx::misuseCount() == 0, "no misuse of the renderer");
  r6test::FuzzCheck(r6gfx::liveResources().size() == renderer.baseline, "no GPU object left");
  return 0;
}
