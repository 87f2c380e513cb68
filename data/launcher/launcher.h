#pragma once
// The patch screen's immediate-mode drawer: its own picture cache, fonts,
// shape batch and wrap cache, a 1280 × 720 desktop page and a phone page
// 414 units high, and the news list and sheet. Every picture and font atlas
// it makes is freed by Destroy. Main thread only (the rendering thread).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/launcher/launcher_view.h"
#include "data/patcher/news_feed.h"
#include "gfx/gfx.h"
#include "ui/kit/asset_loader.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/font.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/shapes.h"

namespace r6m {

class Launcher {
 public:
  // 0 running text, 1 bold labels and buttons, 2 the display face of titles.
  enum Face : int { kBody = 0, kBold = 1, kDisplay = 2 };
  enum Align : int { kLeft = 0, kCentre = 1, kRight = 2 };
  // The look of a bar: red, gold, the emptying countdown, a busy gold block.
  enum Fill : int { kRed = 0, kGold = 1, kCountdown = 2, kBusy = 3 };

  // Size in design units: half the pixel size of the art.
  struct Picture {
    uint16_t texture = kNoPicture;
    float width = 0;
    float height = 0;
  };

  // One piece of a styled row.
  struct Run {
    std::u32string text;
    Face face = kBody;
    uint32_t colour = 0xFFFFFF;  // 0xRRGGBB
    bool raw = false;            // shown as given, not translated
    float tracking = 0;          // design units after every character
  };

  // A path's bytes through the asset reader; empty when missing.

  static constexpr const char* kFaceFiles[3] = {"fonts/NotoSans-400.ttf", "fonts/NotoSans-700.ttf",
                                                "fonts/Marcellus-400.ttf"};
  static constexpr float kLineRatio[3] = {1.362f, 1.362f, 1.2539f};
  static constexpr const char32_t* kKindNames[4] = {U"Actualización", U"Evento", U"Mantenimiento",
                                                    U"Aviso"};
  static constexpr uint32_t kKindColors[4] = {0xE0BD72, 0x74C98C, 0xEA8577, 0x8FB3E8};
  // The wrap cache is emptied when it grows past this.
  static constexpr size_t kWrapCacheLimit = 512;

  Launcher();
  ~Launcher();  // Destroy, then the members
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  // --- resources ---
  // Frees every picture texture and font atlas and empties every cache; the
  // next draw loads again what it needs.
  void Destroy();
  // The cached picture "ui/launcher/<name>.png"; a failure is cached too.
  const Picture& Pic(const std::string& name);
  // The pointer lies inside the design box mapped to pixels.
  bool Hovered(const Box& box) const;
  // Submits the shape batch, then every font's queued text.
  void Flush();

  // --- drawing primitives (design units unless a box is said to be pixels) ---
  // uv: left, top, right, bottom; angle in degrees, clockwise on screen.
  void Quad(uint16_t texture, const Box& pixels, const float* uv, float alpha, float angle);
  void Image(const std::string& name, const Box& box, float alpha);
  void Turned(const std::string& name, const Box& box, float angle);
  void CoverView(const Picture& picture, const Box& pixels);
  void Cover(const ScreenImage& picture, const Box& box);
  void Slices(const std::string& name, const Box& box, float borderX, float borderY, float factor);
  void Sheet(const Box& box, float tear);
  void InnerFrame(const Box& box, float size);
  void Button(const Box& box, bool hover);
  void Flat(const Box& box, bool red, bool hover);
  void Orb(const Box& box, bool hover);
  void Bar(const Box& box, float value, Fill fill, float capSize);
  void NewsPicture(const NewsItem& item, const Box& box, float iconSize);
  void Spinner(const Box& box);
  void Logo(float centreX, float y, float size);
  void Hero(float centreX, float y, float height);
  void Rect(const Box& box, uint32_t colour, float alpha, float radius);
  void Frame(const Box& box, uint32_t colour, float alpha, float radius, float width);
  // "[" + the upper-cased translated kind name + "]"; kinds clamp to 0..3.
  static std::u32string KindLabel(int kind);
  static uint32_t KindColor(int kind);

  // --- text ---
  // Never null; a font that failed to load measures and draws nothing.
  Font* FontAt(Face face, float size);
  float Width(Face face, float size, const std::u32string& text, float tracking, bool raw);
  // One line centred in the band y .. y + h; shadow 0xFFFFFFFF is none.
  float Text(Face face, float size, const std::u32string& text, float x, float y, float h,
             uint32_t colour, Align align, float tracking, bool raw, uint32_t shadow);
  float Runs(const std::vector<Run>& runs, float size, float x, float y, float h, Align align);
  float RunsWidth(const std::vector<Run>& runs, float size);
  // maxLines 0 is no limit; a cut last line ends in "…".
  std::vector<std::u32string> Wrap(Face face, float size, const std::u32string& text, float width,
                                   size_t maxLines);
  static std::u32string Upper(const std::u32string& text);

  // --- the screen ---
  // One frame in the layout R6M_LAUNCHER_PHONE chose when first read.
  void Draw(uint16_t view, const HudShaders& shaders, AssetLoader readAsset, float width,
            float height, const LauncherView& v, const std::vector<NewsItem>& items,
            LauncherButtons& buttons);
  // The same frame in the given layout.
  void DrawLayout(bool phone, uint16_t view, const HudShaders& shaders, AssetLoader readAsset,
                  float width, float height, const LauncherView& v,
                  const std::vector<NewsItem>& items, LauncherButtons& buttons);
  void DrawDesktop(const LauncherView& v, const std::vector<NewsItem>& items,
                   LauncherButtons& buttons);
  void DrawPhone(const LauncherView& v, const std::vector<NewsItem>& items,
                 LauncherButtons& buttons);
  void DrawPhoneNews(const LauncherView& v, const std::vector<NewsItem>& items,
                     LauncherButtons& buttons);
  void DrawModal(Box box, float pictureHeight, float bodyHeight, float titleSize,
                 const NewsItem& item, const LauncherView& v, LauncherButtons& buttons);

  uint16_t view = 0;
  const HudShaders* shaders = nullptr;
  AssetLoader readAsset;
  float screenWidth = 1, screenHeight = 1;
  float scale = 1;
  float originX = 0, originY = 0;
  float pointerX = -1, pointerY = -1;
  double time = 0;
  std::map<std::string, Picture> pictures;
  std::array<std::vector<uint8_t>, 3> faceFiles;
  std::map<std::pair<int, int>, std::unique_ptr<Font>> fonts;  // {face, pixel size}
  std::map<std::u32string, std::vector<std::u32string>> wraps;
  float fontScale = 0;
  Shapes shapes;

 private:
  Box ToPixels(const Box& box) const;
  // Width of one run as Runs places it: less one tracking when measured per
  // character, 0 with an unusable font or an empty text.
  float RunWidth(const Run& run, float size);
  // Queues a line at pixel x on a pixel baseline.
  void QueueLine(Font& font, const std::u32string& text, float x, float baseline, uint32_t colour,
                 float tracking, bool raw);
  void DesktopStatus(const LauncherView& v);
  void DesktopWarning(const LauncherView& v, float textWidth);
  void PhoneStatus(const LauncherView& v, const std::vector<NewsItem>& items,
                   LauncherButtons& buttons, float left, float content, float right);

  r6gfx::VertexLayout quadLayout_;
};

// True when R6M_LAUNCHER_PHONE exists, whatever its value (empty included).
bool LauncherPhoneAsked();

}  // namespace r6m
