#pragma once
// The one 2D drawing object of the game: fonts, sprite sheets, picture
// caches and string tables, and the primitives every window draws with.
// Drawing is immediate, in call order; text is queued by Text and drawn by
// FlushText. Main thread only (the rendering thread).
//
// Sections of Hud: resources and lifetime; sprites, icons and pictures; text
// with inline pictures; then its members.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/look.h"
#include "ui/kit/asset_loader.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/font.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/layout_element.h"
#include "ui/kit/picture_atlas.h"
#include "ui/kit/tooltip_line.h"
#include "ui/kit/dots.h"
#include "ui/kit/shapes.h"
#include "ui/kit/sprite_hint.h"

namespace r6m {

// Logs each distinct sprite or picture name once per run as "piece <kind>
// <name>" when R6M_LOG_PIECES starts with "1".
void LogPiece(const char* kind, const std::string& name);

// The 874 x 402 design space of the kit screens: scale and origin in design units.
struct KitFrame {
  float k = 1, ox = 0, oy = 0;
};
KitFrame KitFrameOf(float w, float h);

// One sprite sheet entry: its picture file, its rectangle there as
// fractions of the sheet, and its size in design pixels.
struct HudSprite {
  std::string file;
  float uMin = 0, vMin = 0, uMax = 0, vMax = 0;
  float w = 0, h = 0;
};

class Hud {
 public:
  // Index 0 to 18 into the font table.
  using FontId = int;
  static constexpr int kFontCount = 19;

  using Sprite = HudSprite;

  // A picture queued by Text for FlushText.
  struct InlinePicture {
    std::string name;
    float x = 0, y = 0, w = 0, h = 0;
    float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
  };

  // One element (line) of a desktop layout file; the Hud only keeps them in
  // its layout cache (ui/layouts/ reads and draws them).
  using UiElement = r6m::UiElement;

  struct HoverNames {
    std::string hover, pressed;
  };
  struct DragOffset {
    float dx = 0, dy = 0;
  };

  // The asset reader: a path's bytes, empty when missing.
  template <class T>
  using ByName = std::map<std::string, T, std::less<>>;

  // A by-name table counting every change to its set of names, so that a
  // memo of look-ups (FindSprite's, PictureOf's) knows when to start over.
  // The memos keep entries, not copies, so values may be edited in place.
  template <class T>
  class CountedByName : private ByName<T> {
    using Base = ByName<T>;

   public:
    CountedByName() = default;
    CountedByName(const CountedByName&) = default;
    CountedByName(CountedByName&&) = default;
    // A whole table put in place counts as a change, as each name would.
    CountedByName& operator=(const CountedByName& other) {
      if (this != &other) Base::operator=(other);
      ++changes_;
      return *this;
    }
    CountedByName& operator=(CountedByName&& other) noexcept {
      Base::operator=(std::move(other));
      ++changes_;
      return *this;
    }

    using typename Base::const_iterator;
    using typename Base::iterator;
    using typename Base::key_type;
    using typename Base::mapped_type;
    using typename Base::size_type;
    using typename Base::value_type;

    using Base::at;
    using Base::begin;
    using Base::count;
    using Base::empty;
    using Base::end;
    using Base::find;
    using Base::size;

    T& operator[](std::string_view name) {
      const auto [it, added] = Base::try_emplace(std::string(name));
      if (added) ++changes_;
      return it->second;
    }
    template <class... Args>
    std::pair<iterator, bool> emplace(Args&&... args) {
      const auto done = Base::emplace(std::forward<Args>(args)...);
      if (done.second) ++changes_;
      return done;
    }
    size_type erase(std::string_view name) {
      const auto it = Base::find(name);
      if (it == Base::end()) return 0;
      erase(it);
      return 1;
    }
    iterator erase(const_iterator it) {
      ++changes_;
      return Base::erase(it);
    }
    void clear() {
      ++changes_;
      Base::clear();
    }
    // Grows with every insertion or removal.
    uint64_t Changes() const { return changes_; }

   private:
    uint64_t changes_ = 0;
  };
  using SpriteTable = CountedByName<Sprite>;

  Hud();
  ~Hud();  // frees memory only; Destroy has released the GPU side
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;

  // --- resources and lifetime ---
  // Loads the UI scale, the 19 fonts, the sprite sheets, the string tables
  // and the job names; false with the face and the reason when a font fails.
  bool Create(AssetLoader read, float hudHeight, std::string& error);
  // Frees fonts and picture textures and empties the per-run tables.
  void Destroy();
  // The text of a UI key: interface strings, game strings, a few built-in
  // texts, else the key itself.
  std::u32string Say(const std::string& key) const;
  // A desktop window coordinate moved by the user's drag (index 0 x, 1 y).
  float Moved(const char* window, int index, float value) const;
  std::u32string Tr(const std::u32string& text) const;

  // --- sprites, icons and pictures ---
  const Sprite* FindSprite(const std::string& name) const;
  const ScreenImage& Icon(const std::string& name);
  const ScreenImage& PictureOf(const Sprite& sprite);
  // The same answers for a caller that keeps a hint for the name between
  // frames (one hint, one name).
  const Sprite* FindSprite(const std::string& name, SpriteHint& hint) const;
  const ScreenImage& PictureOf(const Sprite& sprite, SpriteHint& hint);
  // A named sprite as a picture (its texture and aspect, the sprite's uv);
  // false when there is no such sprite or its picture did not load.
  bool ClientPiece(const std::string& name, ScreenImage& image);
  // The hover (or pressed) variant's sprite name; empty when it has none.
  const std::string& HoverKey(const std::string& name, bool pressed);
  // uv: uMin, vMin, uMax, vMax. Out-of-range uv repeats the texture.
  void Image(uint16_t view, const HudShaders& shaders, const ScreenImage& picture, const Box& box,
             const float* uv, float alpha, bool screen);
  // The same with a colour tint (red, green, blue, alpha) multiplied in.
  void ImageTinted(uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
                   const Box& box, const float* uv, const float* tint, bool screen);
  // The left clamp(fraction, 0, 1) of a horizontal bar picture over the box,
  // its end caps (capPixels of designWidth) kept undistorted.
  void FillBar(uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
               const Box& box, float fraction, float capPixels, float designWidth, float alpha);
  // Nine-slice: u, v corner sizes in texture space, borders on screen.
  void Nine(uint16_t view, const HudShaders& shaders, const ScreenImage& picture, const Box& box,
            float u, float v, float borderX, float borderY, float alpha);
  // A triangle fan of {x, y, u, v} points.
  void Fan(uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
           const std::vector<std::array<float, 4>>& points, float alpha);
  // Turned clockwise by degrees about the box's centre, with a tint.
  void ImageTurned(uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
                   const Box& box, const float* uv, float angle, const float* tint);
  // Fills 0, 0, w, h keeping the picture's aspect, cutting the excess.
  void Cover(uint16_t view, const HudShaders& shaders, const ScreenImage& picture, float w, float h,
             float anchor);
  void DrawIcon(uint16_t view, const HudShaders& shaders, const std::string& name, const Box& box);
  void DrawSpriteIn(uint16_t view, const HudShaders& shaders, const std::string& name,
                    const Box& box, float alpha, SpriteHint* hint = nullptr);
  Box DrawSprite(uint16_t view, const HudShaders& shaders, const std::string& name, float x,
                 float y, float factor, float alpha, SpriteHint* hint = nullptr);
  void DrawSpriteTiled(uint16_t view, const HudShaders& shaders, const std::string& name,
                       const Box& box, float factor);
  void DrawSpriteTurned(uint16_t view, const HudShaders& shaders, const std::string& name, float cx,
                        float cy, float angle, float factor, float alpha);
  void DrawHoverGlow(uint16_t view, const HudShaders& shaders);
  // True when the box is, within a pixel, the control the pointer is on.
  bool IsHot(const Box& box) const;
  // The classic desktop look of a kit window piece; false for other pictures.
  bool DesktopSkin(uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
                   const Box& box, float alpha);

  // --- text with inline pictures ---
  // y is the middle of the capital letters.
  void Text(FontId id, const std::u32string& text, float x, float y, uint32_t colour, bool shadow);
  // Text centred on x.
  void TextCentred(FontId id, const std::u32string& text, float x, float y, uint32_t colour,
                   bool shadow);
  float Width(FontId id, const std::u32string& text);
  static std::string InlinePictureName(char32_t codePoint);
  void FlushText(uint16_t view, const HudShaders& shaders);
  std::vector<std::u32string> WrapText(FontId id, const std::u32string& text, float width);
  void EditLine(uint16_t view, const HudShaders& shaders, const std::u32string& text, size_t caret,
                bool focused, float left, float right, float y, uint32_t colour, size_t& first,
                std::vector<float>& xs);

  // --- pre-game screens ---
  // The picture "<name>.png" (kit art) stretched over the box.
  void DrawPicture(uint16_t view, const HudShaders& shaders, const std::string& name,
                   const Box& box, float alpha);
  // The picture over the whole screen keeping its aspect, cut evenly.
  void Background(uint16_t view, const HudShaders& shaders, const ScreenImage& picture, float w,
                  float h);

  // --- widget kit: window frames and standard controls ---
  // Each picks the kit look (touch screen or new look, with "ui/hud/win_panel"
  // present) or the classic sprites on every call. Widths and heights given
  // as plain numbers are design pixels; controls return their hit box.
  void ClientBoard(uint16_t view, const HudShaders& shaders, const Box& box, bool thin,
                   bool filled);
  Box ClientTitleBar(uint16_t view, const HudShaders& shaders, float x, float y, float width,
                     const std::u32string& title);  // the close button's box
  Box ClientButton(uint16_t view, const HudShaders& shaders, const std::string& sprite, float x,
                   float y, const std::u32string& label, bool enabled, bool pressed);
  Box ClientButtonWide(uint16_t view, const HudShaders& shaders, const std::string& sprite,
                       float x, float y, float width, const std::u32string& label, bool enabled,
                       bool pressed);
  // A control's label centred on its box; nothing on a box not given: a
  // control whose picture is missing has no box, and no label either.
  void BoxLabel(FontId id, const Box& box, const std::u32string& label, uint32_t colour,
                bool shadow);
  void ClientText(const std::u32string& text, float x, float y, bool centred, uint32_t colour);
  void ClientGauge(uint16_t view, const HudShaders& shaders, float x, float y, float width,
                   float fraction, const std::string& colour);
  Box ClientSlider(uint16_t view, const HudShaders& shaders, float x, float y, float value);
  void ClientScrollBar(uint16_t view, const HudShaders& shaders, float x, float y, float height,
                       float position, float thumb, Box& up, Box& down);
  void ClientHorizontalBar(uint16_t view, const HudShaders& shaders, float x, float y,
                           float width);
  // Shape-drawn; queued on `shapes`, not flushed.
  void Bar(const Box& box, float fraction, bool fromRight, uint32_t fill, uint32_t border);
  void HpHalo(const Box& box, double seconds);

  // --- tooltip cards ---
  // Sizes are units times uiScale; text is in clientFont. Every drawing call
  // draws nothing and returns the empty box for an empty list.
  // The card's size in units; returns the height (22 for an empty list).
  float TooltipSize(const TooltipLines& lines, float minWidth, float& width, float& height);
  // Lays the lines out in a card whose top-left is (x, y) in pixels; returns
  // where the last line ends, in units from the top.
  float DrawTooltipLines(uint16_t view, const HudShaders& shaders, const TooltipLines& lines,
                         float x, float y, float width);
  // The card's background, then its lines; returns the card's height in units.
  float DrawTooltipCard(uint16_t view, const HudShaders& shaders, const TooltipLines& lines,
                        const Box& card, float width);
  // A card left of rightX (right of fallbackX when that leaves the screen).
  Box DrawTooltip(uint16_t view, const HudShaders& shaders, float screenHeight,
                  const TooltipLines& lines, float minWidth, float rightX, float fallbackX, float y,
                  float bottomMargin);
  // A card above the anchor box, else below it, else beside it.
  Box DrawTooltipNear(uint16_t view, const HudShaders& shaders, float screenWidth,
                      float screenHeight, const TooltipLines& lines, float minWidth,
                      const Box& anchor, float gap);
  // A block of action buttons under a card (above it, else beside it when
  // the screen has no room), one box per label appended to `boxes` in label
  // order; three labels or fewer make one row, more make two. screenWidth 0:
  // the right edge is not known. Returns the block's box.
  Box DrawTooltipButtons(uint16_t view, const HudShaders& shaders, float screenHeight,
                         const Box& card, const std::vector<std::u32string>& labels,
                         std::vector<Box>& boxes, float screenWidth = 0);
  // The item tooltip calls: on a touch screen the card is drawn 1.2 times
  // larger in the larger font when it still fits; the text is flushed.
  Box DrawItemTooltipAt(uint16_t view, const HudShaders& shaders, float screenWidth,
                        float screenHeight, const TooltipLines& lines, float width,
                        const Box& anchor, float bottomMargin);
  Box DrawItemTooltip(uint16_t view, const HudShaders& shaders, float screenHeight,
                      const TooltipLines& lines, float width, float rightX, float fallbackX,
                      float y, float bottomMargin);

  // Members, in the order the windows know them. Window state of single
  // windows, the desktop layout cache and the in-game HUD state are added
  // by the windows that own them.
  int32_t mouseLeft = 1;   // settings "mouse_left"
  int32_t mouseRight = 2;  // settings "mouse_right"
  float pointerX = -1;     // desktop pointer, pixels; negative: none
  float pointerY = -1;
  bool pointerDown = false;
  Box hotBox;               // the control the pointer hit test picked; w 0: none
  bool hoverDrawn = false;  // a hover variant was drawn this frame
  ByName<DragOffset> dragOffsets;
  std::function<std::u32string(const std::u32string&)> translate;
  bool insetSprites = false;  // DrawSpriteIn draws one texel inset
  ByName<HoverNames> hoverNames;
  AssetLoader loader;
  FontId clientFont = 11;
  SpriteTable classicSprites;
  SpriteTable newLookSprites;
  ByName<std::u32string> interfaceStrings;
  CountedByName<ScreenImage> iconCache;
  std::vector<InlinePicture> inlinePictures;
  CountedByName<ScreenImage> pictureCache;
  // On OpenGL, small pictures loaded from here are also copied into one
  // texture that clamped quads draw from (see picture_atlas.h).
  bool packPictures = true;
  PictureAtlas pictureAtlas;
  std::array<std::unique_ptr<Font>, kFontCount> fonts;
  std::vector<std::u32string> jobNames;
  Shapes shapes;
  Dots dots;
  float uiScale = 1;
  ByName<std::u32string> gameStrings;
  Shapes hudShapes;
  // The desktop layouts read so far, by name; a missing one is kept empty.
  ByName<std::vector<UiElement>> layouts;
  // The last title bar the desktop skin drew (w 0: none yet); a kit close
  // picture at its right end is left out, the bar drew its own.
  Box skinTitleBar;

 private:
  struct SpriteMemo;
  // The sprite under a name as last found, until either table changes, and
  // each sprite's picture.
  std::unique_ptr<SpriteMemo> spriteMemo_;  // made with the Hud
  const Sprite* SearchSprite(const std::string& name, bool newLook) const;

  // The font that draws an id here (the desktop swaps ids 0 to 10); null
  // without fonts or for an id outside the table.
  Font* FontFor(FontId id) const;
  // DrawSpriteIn's work with the sprite already found under `name`: false
  // when a high-resolution picture stood in before any sprite was needed.
  bool DrawHdPicture(uint16_t view, const HudShaders& shaders, const std::string& name,
                     const Box& box, float alpha);
  void DrawFoundSprite(uint16_t view, const HudShaders& shaders, const std::string& name,
                       const Sprite* sprite, const Box& box, float alpha, SpriteHint* hint);
  const CountedByName<ScreenImage>::value_type& PictureEntry(const Sprite& sprite);
  // The atlas new pictures go into, or null when not packing.
  PictureAtlas* Atlas();
};

// The HUD's game-data tables as Create reads them (and the fuzz entry alone).
// A sprite sheet: "name file x0 y0 x1 y1 W H" lines of finite numbers, W and H
// above 0; anything else is skipped.
void ReadSpriteSheet(const std::vector<uint8_t>& bytes, Hud::SpriteTable& sprites);
enum class KeepRule { LastWins, FirstWins };
// "key TAB value" lines; the value is the rest of the line.
void ReadStrings(const std::vector<uint8_t>& bytes, KeepRule rule,
                 Hud::ByName<std::u32string>& table);
// Game strings drop one CR and anything from a second TAB on.
void ReadGameStrings(const std::vector<uint8_t>& bytes, Hud::ByName<std::u32string>& table);

// Whether the picture `name` (as Hud::Icon finds it) was shipped: optional
// art is drawn, and its control placed, only where it exists.
bool HasPicture(Hud& hud, const std::string& name);

// The classic look on a touch screen is drawn 1.25 times larger in the larger
// client font; the guard applies that for its life when `enlarge` holds.
class TouchEnlargement {
 public:
  explicit TouchEnlargement(Hud& hud, bool enlarge = !(gDesktopPoint > 0));
  ~TouchEnlargement();
  TouchEnlargement(const TouchEnlargement&) = delete;
  TouchEnlargement& operator=(const TouchEnlargement&) = delete;

 private:
  Hud& hud_;
  float scale_;
  Hud::FontId font_;
};

}  // namespace r6m
