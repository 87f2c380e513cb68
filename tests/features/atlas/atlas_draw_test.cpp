// The atlas's three looks on the recording renderer against an independent
// Python model of the layout: the boxes, the labels the zoom shows with the
// inclusive view bounds, the pick label kept on the screen; dimmed buttons,
// the looks without their art, waypoint frames, the blinking arrow and the
// picture's texture let go at graphics stop.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "features/atlas/atlas.h"
#include "gfx/image/create_texture.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "tests/ui/kit/widget_art.h"

namespace atlas_draw_test {

using r6app::AtlasButtons;
using r6app::AtlasView;
using r6m::Box;

const std::string kSource = R6M_TEST_SOURCE_DIR;

// The bar and tool icons, each state.
const char* const kIcons[] = {"button_scale_up", "button_scale_down", "button_my_location",
                              "button_show_guild_land", "button_drop_item_info", "title_show",
                              "title_hide", "title_change"};

class AtlasDraw : public r6test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    r6test::AddClassicArt(files);
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
  }

  void Kit() {
    for (const char* icon : kIcons) {
      for (const char* state : {"_default", "_over", "_down"}) {
        files["ui/npc_location/" + std::string(icon) + state + ".png"] = r6test::SolidPng(4, 4);
      }
    }
  }

  void Start(float desktopPoint, float m, float height) {
    r6m::gDesktopPoint = desktopPoint;
    Create(height);
    hud.uiScale = m;
  }

  static AtlasView View() {
    AtlasView v;
    v.open = true;
    v.pictureSize = {512, 256};
    v.marks = {{100, 100, 0x7AE75D, U"Near", 0, 0, -1},
               {512, 256, 0x7AE75D, U"Edge", 0, 0, -1},
               {300, 100, 0x88DAF1, U"Far", 0, 0, -1},
               {200, 200, 0xFFD040, U"Land", 0, 0, 6}};
    return v;
  }

  AtlasButtons Draw(const AtlasView& v, float w, float h, double now = 0) {
    AtlasButtons b;
    b.zoomInButton = Box{1, 1, 1, 1};  // a stale box from an earlier frame
    r6app::DrawAtlas(hud, 0, shaders, w, h, v, b, now);
    const r6gfx::rec::Frame& frame = EndFrame();
    quads = r6test::QuadsOf(frame, hud, shaders);
    arrows = 0;
    for (const r6gfx::rec::Draw& d : frame.draws) {
      if (d.texture(0) &&
          r6test::PictureName(hud, d.texture(0)->texture.idx).find("arrow/mark") != std::string::npos) {
        ++arrows;
      }
    }
    texts = r6test::TextsOf(frame, hud, shaders, 0);
    return b;
  }

  std::vector<r6test::Quad> quads;
  std::vector<r6test::TextRun> texts;
  size_t arrows = 0;
};

struct Oracle {
  std::map<std::string, Box> boxes;
  std::vector<std::pair<std::string, std::pair<float, float>>> labels;
  bool hasPick = false;
  float pickX = 0, pickY = 0;
  Box pickBox;
};

std::string Json(const char* look, float W, float H, float m, const AtlasView& v, bool kit,
                 const Box& close, float pickWidth) {
  std::ostringstream j;
  j.precision(9);
  j << "{\"look\":\"" << look << "\",\"W\":" << W << ",\"H\":" << H << ",\"m\":" << m
    << ",\"w\":" << v.pictureSize.x << ",\"h\":" << v.pictureSize.y << ",\"pos\":["
    << v.position.x << "," << v.position.y << "],\"finder\":" << (v.finderOpen ? "true" : "false")
    << ",\"kit\":" << (kit ? "true" : "false") << ",\"close\":[" << close.x << "," << close.y
    << "," << close.w << "," << close.h << "],\"zoom\":" << v.zoom << ",\"pan\":[" << v.pan.x
    << "," << v.pan.y << "],\"marks\":[";
  for (size_t i = 0; i < v.marks.size(); ++i) {
    const AtlasView::Mark& mk = v.marks[i];
    j << (i ? "," : "") << "{\"x\":" << mk.x << ",\"y\":" << mk.y << ",\"kind\":" << mk.kind
      << ",\"label\":\"" << std::string(mk.label.begin(), mk.label.end()) << "\"}";
  }
  j << "]";
  if (!v.pickText.empty()) {
    j << ",\"pick\":[" << v.pickAnchor.x << "," << v.pickAnchor.y << "," << pickWidth << ","
      << (v.pickImage.texture != r6m::kNoPicture ? "true" : "false") << "]";
  }
  j << "}\n";
  return j.str();
}

std::vector<Oracle> Ask(const std::string& input) {
  const r6test::ProcessResult py = r6test::RunPython(kSource + "/atlas_oracle.py", {}, input);
  EXPECT_EQ(py.exitCode, 0);
  std::vector<Oracle> all(1);
  std::istringstream in(py.out);
  std::string word;
  while (in >> word) {
    Oracle& o = all.back();
    if (word == "box") {
      std::string name;
      Box b;
      in >> name >> b.x >> b.y >> b.w >> b.h;
      o.boxes[name] = b;
    } else if (word == "f") {
      float f;
      in >> f;
    } else if (word == "label") {
      std::string text;
      float x, y;
      in >> text >> x >> y;
      o.labels.push_back({text, {x, y}});
    } else if (word == "pick") {
      o.hasPick = true;
      in >> o.pickX >> o.pickY >> o.pickBox.x >> o.pickBox.y >> o.pickBox.w >> o.pickBox.h;
    } else if (word == "end") {
      all.emplace_back();
    }
  }
  all.pop_back();
  return all;
}

const Box* Named(const AtlasButtons& b, const std::string& name) {
  const std::map<std::string, const Box*> boxes = {
      {"window", &b.window},
      {"titleBar", &b.titleBar},
      {"mapBox", &b.mapBox},
      {"finderButton", &b.finderButton},
      {"compactLookButton", &b.compactLookButton},
      {"guildLandButton", &b.guildLandButton},
      {"dropInfoButton", &b.dropInfoButton},
      {"zoomInButton", &b.zoomInButton},
      {"zoomOutButton", &b.zoomOutButton},
      {"myLocationButton", &b.myLocationButton},
      {"regionPrevButton", &b.regionPrevButton},
      {"regionNextButton", &b.regionNextButton},
      {"mapPrevButton", &b.mapPrevButton},
      {"mapNextButton", &b.mapNextButton},
      {"npcTabButton", &b.npcTabButton},
      {"monsterTabButton", &b.monsterTabButton},
  };
  const auto found = boxes.find(name);
  return found == boxes.end() ? nullptr : found->second;
}

// The looks at two screen sizes, centred and placed, with and without the
// bar icons and the finder, against the model: every box the model names is
// drawn where it says and every other box is empty; the labels shown at
// zoom 1.75 and above, the view's far edge included; the pick label.
TEST_F(AtlasDraw, BoxesLabelsAndPickAgreeWithTheModel) {
  struct Case {
    const char* look;
    float W, H;
    bool kit, finder;
    float zoom, panX, panY;
    float posX, posY;
    float pickX, pickY;
  };
  const Case cases[] = {
      {"classic", 1280, 720, true, false, 1, 0, 0, -1, -1, 100, 100},
      {"classic", 1920, 1080, false, true, 2, 256, 128, 40, -1, 2, 2},
      {"classic", 1280, 720, true, false, 1.75f, 0, 0, 5000, 5000, 512, 256},
      {"compact", 1920, 1080, true, false, 2.5f, 307.2f, 153.6f, -1, 30, 400, 20},
      {"compact", 1280, 720, false, false, 1.7f, 10, 10, -1, -1, 50, 50},
      {"touch", 1280, 720, true, false, 2, 256, 128, -1, -1, 300, 100},
      {"touch", 1920, 1080, true, true, 1, 0, 0, -1, -1, 0, 0},
      {"touch", 1280, 720, false, true, 2.5f, 0, 0, 10, 10, 512, 0},
  };
  std::string input;
  std::vector<AtlasButtons> drawn;
  std::vector<std::vector<r6test::TextRun>> runs;
  std::vector<float> widths;
  for (const Case& k : cases) {
    const bool touch = std::string(k.look) == "touch";
    const float m = touch ? k.H / 402 : 1;
    std::erase_if(files, [](const auto& f) { return f.first.starts_with("ui/npc_location/"); });
    if (k.kit) Kit();
    hud.Destroy();
    Start(touch ? 0 : 1, m, k.H);
    AtlasView v = View();
    v.compactLook = std::string(k.look) == "compact";
    v.finderOpen = k.finder;
    v.zoom = k.zoom;
    v.pan = {k.panX, k.panY};
    v.position = {k.posX, k.posY};
    v.pickText = U"Pick(1, 2)";
    v.pickColor = 0xFFD74C;
    v.pickAnchor = {k.pickX, k.pickY};
    drawn.push_back(Draw(v, k.W, k.H));
    runs.push_back(texts);
    widths.push_back(hud.Width(hud.clientFont, v.pickText));
    input += Json(k.look, k.W, k.H, m, v, k.kit, drawn.back().closeButton, widths.back());
  }
  const std::vector<Oracle> model = Ask(input);
  ASSERT_EQ(model.size(), std::size(cases));
  for (size_t i = 0; i < model.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i << " " << cases[i].look);
    const AtlasButtons& b = drawn[i];
    for (const std::string name :
         {"window", "titleBar", "mapBox", "finderButton", "compactLookButton", "guildLandButton",
          "dropInfoButton", "zoomInButton", "zoomOutButton", "myLocationButton", "regionPrevButton",
          "regionNextButton", "mapPrevButton", "mapNextButton", "npcTabButton",
          "monsterTabButton"}) {
      SCOPED_TRACE(name);
      const auto want = model[i].boxes.find(name);
      if (want == model[i].boxes.end()) {
        EXPECT_EQ(Named(b, name)->w, 0);
      } else {
        const Box& got = *Named(b, name);
        const Box& w = want->second;
        EXPECT_TRUE(std::fabs(got.x - w.x) < 0.01f && std::fabs(got.y - w.y) < 0.01f &&
                    std::fabs(got.w - w.w) < 0.01f && std::fabs(got.h - w.h) < 0.01f)
            << got.x << " " << got.y << " " << got.w << " " << got.h << " vs " << w.x << " "
            << w.y << " " << w.w << " " << w.h;
      }
    }
    // The window stays on the screen as far as it fits.
    EXPECT_GE(b.window.x, 0);
    EXPECT_GE(b.window.y, 0);
    for (const char* label : {"Near", "Edge", "Far", "Land"}) {
      SCOPED_TRACE(label);
      const std::u32string text(label, label + std::char_traits<char>::length(label));
      const r6test::TextRun* run = r6test::FindText(runs[i], text);
      const auto want = std::find_if(model[i].labels.begin(), model[i].labels.end(),
                                     [&](const auto& l) { return l.first == label; });
      ASSERT_EQ(run != nullptr, want != model[i].labels.end());
    }
    ASSERT_TRUE(model[i].hasPick);
    const r6test::TextRun* pick = r6test::FindText(runs[i], U"Pick(1, 2)");
    ASSERT_NE(pick, nullptr);
    EXPECT_NEAR(pick->x, model[i].pickX, 0.5f);
    EXPECT_GE(pick->x, 0);
  }
}

// The zoom buttons dim exactly at their ends; the land button while lands are hidden.
TEST_F(AtlasDraw, ButtonsDimAtTheirEnds) {
  Kit();
  Start(1, 1, 720);
  struct Case {
    float zoom;
    bool lands;
    float in, out, land;
  };
  const Case cases[] = {{1, true, 1, 0.45f, 1},
                        {1.5f, false, 1, 1, 0.45f},
                        {2.49f, true, 1, 1, 1},
                        {2.5f, true, 0.45f, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.zoom);
    AtlasView v = View();
    v.zoom = k.zoom;
    v.showLands = k.lands;
    Draw(v, 1280, 720);
    const auto alpha = [&](const std::string& icon) {
      const auto q = r6test::QuadsWith(quads, "ui/npc_location/" + icon + "_default");
      return q.size() == 1 ? q[0].alpha : -1.0f;
    };
    EXPECT_FLOAT_EQ(alpha("button_scale_up"), k.in);
    EXPECT_FLOAT_EQ(alpha("button_scale_down"), k.out);
    EXPECT_FLOAT_EQ(alpha("button_show_guild_land"), k.land);
  }
}

// Closed: no boxes. A zero-size picture: scale 1, an empty map, no marks.
// Touch without the bar icons: no bar, no zoom or location buttons.
TEST_F(AtlasDraw, ClosedZeroSizeAndNoArt) {
  Start(0, 2, 804);
  AtlasView v = View();
  v.open = false;
  AtlasButtons b = Draw(v, 1600, 804);
  EXPECT_EQ(b.window.w, 0);
  EXPECT_EQ(b.zoomInButton.w, 0);
  EXPECT_TRUE(texts.empty());

  v.open = true;
  v.zoom = 2;
  b = Draw(v, 1600, 804);
  EXPECT_GT(b.mapBox.w, 0);
  EXPECT_GT(b.finderButton.w, 0);
  for (const Box* none : {&b.zoomInButton, &b.zoomOutButton, &b.myLocationButton,
                          &b.guildLandButton, &b.dropInfoButton, &b.compactLookButton}) {
    EXPECT_EQ(none->w, 0);
  }
  EXPECT_NE(r6test::FindText(texts, U"Near"), nullptr);

  v.pictureSize = {0, 0};
  b = Draw(v, 1600, 804);
  EXPECT_EQ(b.mapBox.w, 0);
  EXPECT_EQ(r6test::FindText(texts, U"Near"), nullptr);
  EXPECT_EQ(r6test::FindText(texts, U"Edge"), nullptr);
}

// Without the kit's waypoint the classic sprite cycles 12 frames of 67 ms,
// centred on the target; without the position animation the arrow blinks
// by the half second.
TEST_F(AtlasDraw, WaypointFramesAndBlinkingArrow) {
  Start(1, 1, 720);
  for (int i = 1; i <= 12; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "mini_waypoint%02d", i);
    files[std::string("ui/wp/") + name + ".png"] = r6test::SolidPng(4, 4);
    hud.classicSprites[std::string("minimap/") + name] = {std::string("wp/") + name + ".png", 0, 0,
                                                          1, 1, 10, 10};
  }
  files["ui/arrow/mark.png"] = r6test::SolidPng(4, 4);
  hud.classicSprites["minimap/playermark"] = {"arrow/mark.png", 0, 0, 1, 1, 12, 12};
  AtlasView v = View();
  v.targets = {{256, 128, 0xFFFFFF, U"Cueva", 0, 0, 0}};
  v.playerPoint = {10, 10};
  struct Case {
    double now;
    int frame;
    bool arrow;
  };
  const Case cases[] = {{0, 1, false}, {0.067 * 3 + 0.001, 4, false}, {0.067 * 12 + 0.001, 1, true},
                        {1.5, 11, true}, {1.2, 6, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.now);
    const AtlasButtons b = Draw(v, 1280, 720, k.now);
    char file[48];
    std::snprintf(file, sizeof file, "mini_waypoint%02d", k.frame);
    size_t frames = 0;
    for (const r6test::Quad& q : quads) {
      if (q.picture.find("mini_waypoint") == std::string::npos) continue;
      ++frames;
      EXPECT_NE(q.picture.find(file), std::string::npos) << q.picture;
      EXPECT_NEAR(q.box.x + q.box.w / 2, b.mapBox.x + 256 * 352.0f / 512, 1e-3);
      EXPECT_NEAR(q.box.w, 10, 1e-3);
    }
    EXPECT_EQ(frames, 1u);
    EXPECT_EQ(arrows > 0, k.arrow);
    // One target, none newest, at zoom 1: no label.
    EXPECT_EQ(r6test::FindText(texts, U"Cueva"), nullptr);
  }
}

// The picture's texture goes with the renderer: none is left after the release.
TEST_F(AtlasDraw, ThePictureIsLetGoAtGraphicsStop) {
  r6app::AtlasWindow w;
  const size_t before = r6gfx::liveResources().size();
  const std::vector<uint8_t> png = r6test::SolidPng(8, 8);
  w.view.picture.texture = r6m::CreateTexture(png, nullptr, nullptr);
  w.loadedAtlasPicture = "map_a1";
  ASSERT_NE(w.view.picture.texture, r6m::kNoPicture);
  r6app::ReleaseAtlasPicture(w, [](uint16_t t) { r6gfx::destroy(r6gfx::TextureHandle{t}); });
  r6gfx::frame();
  EXPECT_EQ(w.view.picture.texture, r6m::kNoPicture);
  EXPECT_TRUE(w.loadedAtlasPicture.empty());
  EXPECT_EQ(r6gfx::liveResources().size(), before);
}

// With the kit's title bar the close box reaches over the title-bar button
// beside it: a press on that button's middle, taken through the press list
// as the dispatcher does, reaches the button; the close cross still closes.
TEST_F(AtlasDraw, TitleBarButtonsTakeTheirPixelsFromTheKitCloseBox) {
  r6test::AddKitArt(files);
  Kit();
  Start(1, 1, 720);
  r6m::gNewLook = true;
  r6m::WindowContext c;
  const auto take = [](const AtlasButtons& b, float x, float y) -> const Box* {
    for (const Box* box : r6app::AtlasPressList(b, true)) {
      if (box->w > 0 && r6m::BoxHolds(*box, x, y)) return box;
    }
    return nullptr;
  };
  for (const bool compact : {false, true}) {
    SCOPED_TRACE(compact ? "compact" : "classic");
    r6app::AtlasWindow w;
    w.view = View();
    w.view.compactLook = compact;
    w.buttons = Draw(w.view, 1280, 720);
    const AtlasButtons b = w.buttons;
    const Box& button = compact ? b.compactLookButton : b.finderButton;
    ASSERT_GT(button.w, 0);
    ASSERT_TRUE(r6m::BoxHolds(b.closeButton, button.x + button.w / 2, button.y + button.h / 2))
        << "the close box no longer reaches the button: nothing left to show";
    const Box* pressed = take(w.buttons, button.x + button.w / 2, button.y + button.h / 2);
    ASSERT_EQ(pressed, compact ? &w.buttons.compactLookButton : &w.buttons.finderButton);
    r6app::PressAtlas(w, c, *pressed, "map_a1", true);
    EXPECT_TRUE(w.view.open);
    EXPECT_EQ(w.view.finderOpen, !compact);
    EXPECT_EQ(w.view.compactLook, false) << "the compact look's button switches back";
    // The cross's middle: 22 units into the close box, 20 down.
    const Box* cross = take(w.buttons, b.closeButton.x + 22, b.closeButton.y + 20);
    ASSERT_EQ(cross, &w.buttons.closeButton);
    r6app::PressAtlas(w, c, *cross, "map_a1", true);
    EXPECT_FALSE(w.view.open);
  }
}

// Zoomed in, what the map draws near the view's edge (a spawn circle's ring,
// the player's mark, a label) stays inside the map box: every draw after the
// window's own is cut to that box. A circle whose centre lies outside the
// view is not drawn at all.
TEST_F(AtlasDraw, TheZoomedMapStaysInsideItsBox) {
  for (const bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "classic");
    const float m = touch ? 2 : 1;
    hud.Destroy();
    Start(touch ? 0 : 1, m, 804);
    AtlasView bare = View();
    bare.marks.clear();
    bare.browsingOther = true;
    bare.zoom = 2;
    AtlasButtons b;
    r6app::DrawAtlas(hud, 0, shaders, 1280, 804, bare, b, 0);
    // The window's own draws, none of them cut: the touch look's text button
    // is queued before the map and must not be flushed inside its clip.
    const r6gfx::rec::Frame& own = EndFrame();
    const size_t chrome = own.draws.size();
    for (const r6gfx::rec::Draw& d : own.draws) EXPECT_FALSE(d.scissored);


    AtlasView v = View();
    v.zoom = 2;  // the view shows (0, 0) to (256, 128)
    v.spawnCircles = {{250, 120, 10}, {400, 100, 8}};
    v.playerPoint = {255, 127};
    r6app::DrawAtlas(hud, 0, shaders, 1280, 804, v, b, 0);
    const r6gfx::rec::Frame& frame = EndFrame();
    const Box& map = b.mapBox;
    ASSERT_GT(map.w, 0);
    const r6gfx::rec::Rect cut{uint16_t(std::floor(map.x)), uint16_t(std::floor(map.y)),
                               uint16_t(std::ceil(map.x + map.w) - std::floor(map.x)),
                               uint16_t(std::ceil(map.y + map.h) - std::floor(map.y))};
    const float k = map.w / 256;  // pixels a picture unit
    const float awayX = map.x + 400 * k, awayY = map.y + 100 * k;
    ASSERT_GT(frame.draws.size(), chrome);

    bool reachesOut = false;
    for (size_t i = chrome; i < frame.draws.size(); ++i) {
      const r6gfx::rec::Draw& d = frame.draws[i];
      SCOPED_TRACE(i);
      EXPECT_TRUE(d.scissored);
      EXPECT_EQ(d.scissor, cut);
      for (uint32_t n = 0; n < d.numVertices; ++n) {
        const float x = d.attribute(n, r6gfx::Attrib::Position, 0);
        const float y = d.attribute(n, r6gfx::Attrib::Position, 1);
        reachesOut = reachesOut || x > map.x + map.w + 1 || y > map.y + map.h + 1;
        ASSERT_GT(std::hypot(x - awayX, y - awayY), 20 * k) << "the circle outside the view";
      }
    }
    EXPECT_TRUE(reachesOut) << "nothing near the edge to cut";
  }
}

}  // namespace atlas_draw_test
