/*
 * Keeps an in-memory file map of solid pictures and fonts, hands the launcher a reader over it
 * that counts each request, and turns recorded draws back into quads a test can measure. SetUp has
 * to come first, since it makes the shaders whose program ids later tell textured quads from text.
 * A test then draws a whole page through DrawFrame, or calls Begin and the launcher's own
 * primitives. Quads names textures through the launcher's picture cache, so call it before that
 * cache is destroyed.
 */
#include "tests/data/launcher/launcher_fixture.h"

namespace r6test {

// The tests count two pixels to a design unit, so "sec" at 48 × 76 is 24 × 38 to them. A changed
// size here shifts their expected boxes.
const std::map<std::string, std::pair<int, int>>& LauncherArt() {
  static const std::map<std::string, std::pair<int, int>> art = {
      {"bg", {192, 108}},        {"bg_news", {160, 90}},  {"vignette", {64, 64}},
      {"sheet", {512, 256}},     {"tear_top", {512, 40}},   {"tear_bottom", {512, 40}},
      {"frame_edge", {192, 48}}, {"frame_side", {48, 192}}, {"frame_corner", {192, 192}},
      {"button", {160, 92}},     {"button_hover", {160, 92}}, {"sec", {48, 76}},
      {"sec_hover", {48, 76}},   {"sec_red", {48, 76}},     {"sec_red_hover", {48, 76}},
      {"orb", {80, 80}},         {"orb_hover", {80, 80}},   {"track", {256, 64}},
      {"fill_red", {64, 40}},    {"fill_gold", {64, 40}},   {"fill_count", {64, 40}},
      {"bar_shine", {120, 40}},  {"bar_cap", {40, 80}},     {"kind0", {320, 240}},
      {"kind1", {320, 240}},     {"kind2", {320, 240}},     {"kind3", {320, 240}},
      {"kind0_icon", {64, 64}},  {"kind1_icon", {64, 64}},  {"kind2_icon", {64, 64}},
      {"kind3_icon", {64, 64}},  {"spin_outer", {92, 92}},  {"spin_inner", {92, 92}},
      {"flourish", {600, 60}},   {"logo", {400, 200}},      {"hero", {400, 900}},
      {"hero_glow", {200, 200}}, {"medallion", {376, 376}}, {"medallion_plain", {300, 300}},
      {"diamond", {18, 18}},     {"icon_retry", {32, 32}},  {"icon_warning", {84, 84}},
      {"icon_news", {40, 40}},   {"icon_close", {40, 40}},  {"icon_link", {30, 30}},
      {"dot", {64, 64}},         {"play", {182, 86}},       {"play_hover", {182, 86}},
      {"play_off", {182, 86}},   {"play_glow", {178, 72}},
  };
  return art;
}

void LauncherTest::SetUp() {
  Recording::SetUp();
  std::string error;
  // On failure this returns with the file map still empty; GoogleTest then skips the test body but
  // still runs TearDown.
  ASSERT_TRUE(r6m::CreateHudShaders(shaders, error)) << error;
  files["fonts/NotoSans-400.ttf"] = DejaVu("DejaVuSans.ttf");
  files["fonts/NotoSans-700.ttf"] = DejaVu("DejaVuSans-Bold.ttf");
  files["fonts/Marcellus-400.ttf"] = DejaVu("DejaVuSerif.ttf");
  for (const auto& [name, size] : LauncherArt()) {
    // Tests erase or replace these entries by path, before the launcher first reads them.
    files["ui/launcher/" + name + ".png"] = SolidPng(size.first, size.second);
  }
}

void LauncherTest::TearDown() {
  launcher.Destroy();
  r6m::DestroyHudShaders(shaders);
  // This check must follow both destroy calls, or resources still in use would count as leaks.
  EXPECT_TRUE(r6gfx::liveResources().empty())
      << (r6gfx::liveResources().empty() ? "" : r6gfx::liveResources()[0]);
  Recording::TearDown();
}

r6m::AssetLoader LauncherTest::Reader() {
  return [this](const std::string& path) {
    // Counted before the lookup, so a request for a missing file shows up as well.
    ++reads[path];
    auto it = files.find(path);
    return it == files.end() ? Bytes() : it->second;
  };
}

void LauncherTest::Begin(float width, float height) {
  launcher.shaders = &shaders;
  launcher.view = 4;
  launcher.readAsset = Reader();
  launcher.screenWidth = width;
  launcher.screenHeight = height;
}

const r6gfx::rec::Frame& LauncherTest::DrawFrame(float width, float height,
                                                 const r6m::LauncherView& view,
                                                 const std::vector<r6m::NewsItem>& items,
                                                 r6m::LauncherButtons& buttons, bool phone) {
  launcher.DrawLayout(phone, 4, shaders, Reader(), width, height, view, items, buttons);
  return EndFrame();
}

std::vector<SeenQuad> LauncherTest::Quads(const r6gfx::rec::Frame& frame) const {
  std::map<uint16_t, std::string> names;
  for (const auto& [name, picture] : launcher.pictures) names[picture.texture] = name;
  std::vector<SeenQuad> seen;
  for (const r6gfx::rec::Draw& d : frame.draws) {
    // A quad is two triangles, hence six vertices.
    if (d.program.idx != shaders.quadProgram.idx || d.numVertices != 6) continue;
    SeenQuad q;
    const r6gfx::rec::TextureBinding* t = d.texture(0);
    if (t) {
      auto it = names.find(t->texture.idx);
      if (it != names.end()) q.picture = it->second;
    }
    using r6gfx::Attrib;
    // Vertices 0 and 2 are opposite corners: (131, 551) and (485, 565) give a box 354 wide and 14
    // high. A mirrored picture keeps its box but has uv[0] above uv[2].
    const float x0 = d.attribute(0, Attrib::Position, 0), y0 = d.attribute(0, Attrib::Position, 1);
    const float x1 = d.attribute(2, Attrib::Position, 0), y1 = d.attribute(2, Attrib::Position, 1);
    q.box = {x0, y0, x1 - x0, y1 - y0};
    q.uv[0] = d.attribute(0, Attrib::TexCoord0, 0);
    q.uv[1] = d.attribute(0, Attrib::TexCoord0, 1);
    q.uv[2] = d.attribute(2, Attrib::TexCoord0, 0);
    q.uv[3] = d.attribute(2, Attrib::TexCoord0, 1);
    // Without a recorded tint, alpha stays 0.
    if (const r6gfx::rec::UniformValue* tint = d.uniform("u_tint")) q.alpha = tint->data[3];
    q.scissored = d.scissored;
    seen.push_back(q);
  }
  return seen;
}

std::vector<SeenQuad> LauncherTest::QuadsOf(const r6gfx::rec::Frame& frame,
                                            const std::string& picture) const {
  std::vector<SeenQuad> all = Quads(frame), out;
  for (const SeenQuad& q : all) {
    if (q.picture == picture) out.push_back(q);
  }
  return out;
}

size_t LauncherTest::TextDraws(const r6gfx::rec::Frame& frame) const {
  size_t n = 0;
  // The comparison adds 1 or 0, so this counts draws and not glyphs.
  for (const r6gfx::rec::Draw& d : frame.draws) n += d.program.idx == shaders.textProgram.idx;
  return n;
}

r6m::NewsItem Item(int date, int kind, const std::u32string& title, std::vector<std::u32string> body,
                   const std::string& link) {
  r6m::NewsItem item;
  item.date = date;
  item.kind = kind;
  item.title = title;
  item.body = std::move(body);
  item.link = link;
  // The date is read as yyyymmdd and gets no leading zeros: 20240105 becomes 5/1/2024.
  const std::string day = std::to_string(date % 100) + "/" + std::to_string(date / 100 % 100) +
                          "/" + std::to_string(date / 10000);
  // Digits and slashes are ASCII, so widening them one by one is enough.
  item.dateText = std::u32string(day.begin(), day.end());
  return item;
}

}  // namespace r6test
