#pragma once
// One TrueType face at one pixel height with its own glyph atlas texture and
// a queue of text vertices, drawn with one draw call per flush.
// Main thread only (the rendering thread).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/gfx.h"
#include "ui/kit/font_check.h"

struct stbtt_fontinfo;

namespace r6m {

class Font {
 public:
  // One code point's cached glyph. A cell of width 0 draws nothing but
  // still advances the pen.
  struct Glyph {
    float advance = 0;  // pixels, not rounded
    int width = 0;      // atlas cell size in texels, border included
    int height = 0;
    int left = 0;  // cell's top-left corner from the pen on the baseline
    int top = 0;   // negative above the baseline
    int atlasX = 0;
    int atlasY = 0;
    // What Add needs, worked out once: the rounded advance and the cell's
    // atlas coordinates.
    float step = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float cellLeft = 0, cellTop = 0;  // left and top as floats
    // The six corners as drawn with the cell's top-left corner at (0, 0)
    // and tint 0: a queued glyph is its corner added and its tint or-ed in.
    alignas(16) float corners[36] = {};
  };

  // One corner of a glyph quad: screen pixels, atlas coordinates, colour
  // with red in the lowest byte.
  struct Vertex {
    float x, y, z;
    float u, v;
    uint32_t abgr;
  };
  static_assert(sizeof(Vertex) == 24);

  // One queued glyph: its glyph and its cell's top-left corner, x counted
  // from its text's start when that start is known only after the glyphs
  // (a centred text). The six corners of each pass are written only when
  // drawn, straight into the frame's vertex space: a text-heavy frame queues
  // thousands of glyphs, and six corners each are most of its bytes.
  struct QueuedGlyph {
    const Glyph* glyph;  // a node of `glyphs`: stays put until the font is cleared
    float x, top;
  };
  // One queued text: its glyphs drawn once per pass (a shadow, then the
  // text), all of one pass before the next. A pass moves the glyphs by
  // (x, its baseline) and carries its tint.
  struct QueuedRun {
    uint32_t glyphs;  // queued glyphs of this text, after those of the runs before
    uint32_t passes;  // 1 or 2
    float x;
    float baselines[2];
    float tints[2];  // 0xAABBGGRR carried as a float's bits, never computed on
  };

  // The queue, read as the corners it will draw (tests read it so; the
  // corners are worked out on demand).
  class Queue {
   public:
    size_t size() const { return 6 * quads_; }
    bool empty() const { return quads_ == 0; }
    void clear() {
      count_ = 0;
      quads_ = 0;
      runCount_ = 0;
      stale_ = true;
    }
    void shrink_to_fit();
    const Vertex* data() const { return Corners().data(); }
    const Vertex& operator[](size_t i) const { return Corners()[i]; }
    const Vertex& at(size_t i) const { return Corners().at(i); }
    auto begin() const { return Corners().cbegin(); }
    auto end() const { return Corners().cend(); }

    // Room for `more` glyphs after the queued ones; Commit keeps the run's
    // glyphs of them. Inline: every queued text grows the queue once.
    QueuedGlyph* Grow(size_t more) {
      if (capacity_ - count_ < more) Reserve(count_ + more);
      return glyphs_.get() + count_;
    }
    void Commit(const QueuedRun& run) {
      if (run.glyphs == 0) return;
      count_ += run.glyphs;
      quads_ += size_t(run.glyphs) * run.passes;
      if (runCount_ == runCapacity_) GrowRuns();
      runs_[runCount_++] = run;
      stale_ = true;
    }
    // Writes the size() corners to out.
    void WriteTo(Vertex* out) const;

   private:
    const std::vector<Vertex>& Corners() const;
    void Reserve(size_t count);
    void GrowRuns();

    // Plain storage: glyph slots are written right after Grow, so nothing
    // fills them first.
    std::unique_ptr<QueuedGlyph[]> glyphs_;
    size_t count_ = 0;
    size_t capacity_ = 0;
    size_t quads_ = 0;  // glyphs times passes over all runs
    std::unique_ptr<QueuedRun[]> runs_;
    size_t runCount_ = 0;
    size_t runCapacity_ = 0;
    mutable std::vector<Vertex> corners_;
    mutable bool stale_ = true;
  };

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Takes the bytes over. A collection gives its first face. outline < 0
  // picks max(round(pixels / 14), 1). False with "not a TrueType font" when
  // the bytes hold no usable face; the font is then empty.
  bool Load(std::vector<uint8_t> bytes, float pixels, std::string& error, int outline,
            int atlasSize);
  // False with "cannot read <path>" when the file gives no bytes; the font
  // then stays as it was.
  bool Load(const std::string& path, float pixels, std::string& error, int outline, int atlasSize);
  // Frees the atlas texture, the face and the queue. Needs the renderer up.
  void Destroy();

  // The glyph of a code point, rasterised into the atlas on first use. The
  // reference stays valid until the font is destroyed or loaded again.
  const Glyph& Find(char32_t codePoint) {
    // Common code points straight from the table: every queued glyph asks.
    if (codePoint < kQuickGlyphs && quick_[codePoint]) return *quick_[codePoint];
    return FindSlow(codePoint);
  }

  // The pen's step after a code point as Add draws it: the glyph's advance
  // rounded to whole pixels.
  float Advance(char32_t codePoint);
  // How far Add moves the pen over the translated text: the sum of its
  // rounded advances, so that what follows at x + Width sits where the text
  // drawn at x ends (no kerning).
  float Width(const std::u32string& text);
  // Queues the translated text with the pen at (x, baseline y), both rounded
  // to whole pixels, in colour 0xRRGGBB drawn opaque. Returns its Width.
  float Add(const std::u32string& text, float x, float y, uint32_t colour);
  // The same as Add(text, x, shadowY, 0) followed by Add(text, x, y, colour)
  // (a black shadow under the text), with the glyphs looked up once.
  float AddShadowed(const std::u32string& text, float x, float y, float shadowY, uint32_t colour);
  // The same centred on x.
  void AddCentred(const std::u32string& text, float x, float y, uint32_t colour);
  void AddShadowedCentred(const std::u32string& text, float x, float y, float shadowY,
                          uint32_t colour);
  // Draws the queue with the atlas in one draw and empties it; when the
  // frame's transient space is short the queue is dropped.
  void Flush(uint16_t view, r6gfx::ProgramHandle program, r6gfx::UniformHandle sampler);

  bool Loaded() const { return info != nullptr; }

  std::vector<uint8_t> bytes;  // the font file; the face reads from it
  std::unique_ptr<stbtt_fontinfo> info;
  std::string family;  // name ID 1, Latin-1 reading
  bool bold = false;   // name ID 2 contains "Bold"
  float pixels = 0;
  float scale = 0;      // font units to pixels
  float ascent = 0;     // pixels from the top of a line to the baseline
  float capHeight = 0;  // top of "H", or 0.7 x ascent without one
  int outline = 1;      // outline radius in texels
  int atlasSize = 1024;
  std::unordered_map<char32_t, Glyph> glyphs;
  int penX = 0;  // shelf packing: next free column, top of the row, tallest cell in it
  int penY = 0;
  int rowHeight = 0;
  r6gfx::TextureHandle texture;
  r6gfx::VertexLayout layout;
  Queue vertices;

 private:
  // Code points below this are found without hashing.
  static constexpr char32_t kQuickGlyphs = 256;

  // Queues the shown text once per (baseline, tint) pass, one pass after
  // the other, from the same pen; returns the summed rounded advances.
  // Centred, the text is centred on x.
  template <size_t Passes, bool Centred>
  float QueuePasses(const std::u32string& shown, float x, const float* baselines,
                    const float* tints);
  // Places the shown text's glyphs at out with the pen from start; returns
  // how many have an image and sets width to the summed rounded advances.
  size_t PlaceGlyphs(const std::u32string& shown, float start, QueuedGlyph* out, float& width);
  void Clear();
  const Glyph& FindSlow(char32_t codePoint);
  const Glyph& FindCached(char32_t codePoint);
  void Rasterise(Glyph& glyph, int glyphIndex);
  // Fills the glyph's corners from its cell size and atlas coordinates.
  static void SetCorners(Glyph& glyph);

  FaceLayout face_;  // what glyph checks need of the loaded face
  // Entries of `glyphs` (whose nodes never move) for the common code points;
  // null until found once.
  std::array<const Glyph*, kQuickGlyphs> quick_{};

  // The texts queued in the last frame, in order, with the glyphs placed for
  // each: a screen draws the same texts frame after frame, and a text found
  // again at its place in the order is queued from here without a look-up
  // per glyph. Only a text with the same characters and the same pen start
  // is taken; a text that differs is placed anew and ends the record there,
  // so what follows it always lies where it was written.
  struct PlacedText {
    uint32_t length;  // characters in `texts`
    uint32_t used;    // glyphs in `placed`
    float start;      // the pen's start the glyphs were placed from
    float width;
  };
  static constexpr size_t kMostRememberedCharacters = size_t(1) << 18;
  struct TextMemo {
    uint32_t frame = 0;  // the renderer's frame count when the order began
    size_t next = 0;     // the entry the next text is compared with
    size_t textAt = 0, placedAt = 0;
    std::vector<PlacedText> entries;
    std::vector<char32_t> texts;
    std::vector<QueuedGlyph> placed;
  };
  TextMemo memo_;
};

}  // namespace r6m
