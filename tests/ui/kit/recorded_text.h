#pragma once
// The texts a HUD flushed to the recording renderer, read back from the glyph
// quads: each quad's atlas corner names its code point in the font whose atlas
// the draw binds. Shadows (drawn black) are left out; blanks come back from
// the pen's gaps, so a test needs a face with equal advances to read them.
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gfx/recording.h"
#include "ui/kit/hud.h"

namespace r6test {

struct TextRun {
  int font = -1;
  uint32_t colour = 0;  // 0xRRGGBB
  float x = 0;          // pen at the first glyph, pixels
  float baseline = 0;
  std::u32string text;
};

inline std::vector<TextRun> TextsOf(const r6gfx::rec::Frame& frame, const r6m::Hud& hud,
                                    const r6m::HudShaders& shaders, uint16_t view) {
  std::vector<TextRun> runs;
  for (const r6gfx::rec::Draw* d : frame.drawsIn(view)) {
    if (d->program.idx != shaders.textProgram.idx || !d->texture(0)) continue;
    int font = -1;
    for (int i = 0; i < r6m::Hud::kFontCount; ++i) {
      if (hud.fonts[size_t(i)] && hud.fonts[size_t(i)]->texture.idx == d->texture(0)->texture.idx)
        font = i;
    }
    if (font < 0) continue;
    r6m::Font& f = *hud.fonts[size_t(font)];
    std::map<std::pair<int, int>, char32_t> byCorner;
    for (const auto& [c, g] : f.glyphs) {
      if (g.width >= 1) byCorner[{g.atlasX, g.atlasY}] = c;
    }
    const float blank = std::round(f.Advance(U' '));
    float nextPen = 0;
    for (uint32_t q = 0; q + 5 < d->numVertices; q += 6) {
      auto at = [&](r6gfx::Attrib a, uint8_t k) { return d->attribute(q, a, k); };
      const uint32_t colour = uint32_t(std::lround(at(r6gfx::Attrib::Color0, 0) * 255)) << 16 |
                              uint32_t(std::lround(at(r6gfx::Attrib::Color0, 1) * 255)) << 8 |
                              uint32_t(std::lround(at(r6gfx::Attrib::Color0, 2) * 255));
      if (colour == 0) continue;
      const int ax = int(std::lround(at(r6gfx::Attrib::TexCoord0, 0) * float(f.atlasSize)));
      const int ay = int(std::lround(at(r6gfx::Attrib::TexCoord0, 1) * float(f.atlasSize)));
      const auto it = byCorner.find({ax, ay});
      if (it == byCorner.end()) continue;
      const r6m::Font::Glyph& g = f.glyphs.at(it->second);
      const float pen = at(r6gfx::Attrib::Position, 0) - float(g.left);
      const float base = at(r6gfx::Attrib::Position, 1) - float(g.top);
      TextRun* last = runs.empty() ? nullptr : &runs.back();
      const float gap = pen - nextPen;
      const bool joins = last && last->font == font && last->colour == colour &&
                         last->baseline == base && gap >= 0 && blank > 0 &&
                         gap <= 3 * blank && std::fmod(gap, blank) == 0;
      if (joins) {
        last->text.append(size_t(gap / blank), U' ');
        last->text.push_back(it->second);
      } else {
        runs.push_back(TextRun{font, colour, pen, base, std::u32string(1, it->second)});
      }
      nextPen = pen + std::round(g.advance);
    }
  }
  return runs;
}

// The run showing exactly `text`; null when none does.
inline const TextRun* FindText(const std::vector<TextRun>& runs, const std::u32string& text) {
  for (const TextRun& run : runs) {
    if (run.text == text) return &run;
  }
  return nullptr;
}
// The run found would point into a list that dies with the call's expression.
const TextRun* FindText(std::vector<TextRun>&& runs, const std::u32string& text) = delete;

// Whether a run shows exactly `text`; takes a list made for the question.
inline bool HasText(const std::vector<TextRun>& runs, const std::u32string& text) {
  return FindText(runs, text) != nullptr;
}

}  // namespace r6test
