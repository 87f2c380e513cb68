#pragma once
// What the name-tag tests share: a renderer, name tables and pictures served
// from memory, DejaVu Sans as "fonts/tahoma.ttf" with no system font
// folders, and the glyph quads a reference font makes of expected texts.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/look.h"
#include "gfx/gfx.h"
#include "gfx/recording.h"
#include "net/world_records.h"
#include "tests/gfx/image/picture_writer.h"
#include "tests/support/png_bytes.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/system_face.h"
#include "world/name_tags.h"

namespace r6test {


inline Bytes FileBytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}


// An uncompressed KTX picture of w x h texels of one colour.
inline Bytes SolidPicture(uint32_t w, uint32_t h, std::array<uint8_t, 4> rgba) {
  Bytes pixels;
  for (uint32_t k = 0; k < w * h; ++k) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
  return Ktx(kGlUnsignedByte, kGlRgba, kGlRgba8, w, h, {pixels});
}

// One text as Font::Add takes it.
struct TextRun {
  std::u32string text;
  float x, y;
  uint32_t colour;
};

class NameTagsFixture : public testing::Test {
 protected:
  void SetUp() override {
    r6gfx::Init init;
    init.type = renderer;
    init.resolution.width = uint32_t(width);
    init.resolution.height = uint32_t(height);
    init.limits.transientVbSize = 16u << 20;
    init.log = [](bool, const char*) {};
    init.abortOnMisuse = false;
    std::string error;
    if (!r6gfx::init(init, error)) GTEST_SKIP() << "no renderer: " << error;
    running_ = true;
    ASSERT_TRUE(r6m::CreateHudShaders(shaders, error)) << error;
    savedFolders_ = r6m::SystemFontFolders();
    r6m::SystemFontFolders().clear();
    savedDesktop_ = r6m::gDesktopPoint;
    r6m::gDesktopPoint = 0;
    files["fonts/tahoma.ttf"] = FileBytesOf("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_FALSE(files["fonts/tahoma.ttf"].empty()) << "fonts-dejavu-core is missing";
    files["text/mob_names.txt"] = Text(
        "7\tWolf\tpack\n101\tStone Golem\n8 no tab\n -3\tMinus\n34041\tPuppy\n101\tRock Golem\n");
    files["text/titles.txt"] = Text(
        "Chivalric\nNoble\nGood\nFriendly\nNeutral\nAggressive\nFraudulent\nMalicious\nCruel\n");
    files["text/item_names.txt"] =
        Text("100\tA\n200~209\tB\n300~305\tC\n1000~1300\tR\n1100~1109\tS\nno number\n");
  }
  void TearDown() override {
    if (!running_) return;
    tags.Destroy();
    r6m::DestroyHudShaders(shaders);
    r6gfx::frame();
    EXPECT_TRUE(r6gfx::liveResources().empty());
    EXPECT_EQ(r6gfx::misuseCount(), 0u) << r6gfx::lastError();
    r6gfx::shutdown();
    r6m::SystemFontFolders() = savedFolders_;
    r6m::gDesktopPoint = savedDesktop_;
  }

  r6m::AssetLoader Reader() {
    return [this](const std::string& path) {
      auto it = files.find(path);
      return it == files.end() ? Bytes() : it->second;
    };
  }
  void Create(float windowHeight) {
    std::string error;
    ASSERT_TRUE(tags.Create(Reader(), windowHeight, error)) << error;
    EXPECT_EQ(error, "");
  }

  // The glyph corners a fresh copy of the tag font makes of the runs:
  // position and colour of each (texture places depend on the order glyphs
  // are first met).
  std::vector<std::array<double, 3>> Glyphs(const std::vector<TextRun>& runs, bool outlined = true) {
    r6m::Font reference;
    std::string error;
    EXPECT_TRUE(reference.Load(files["fonts/tahoma.ttf"], tags.fontPixels, error,
                               outlined ? -1 : 0, 1024))
        << error;
    for (const TextRun& r : runs) reference.Add(r.text, r.x, r.y, r.colour);
    std::vector<std::array<double, 3>> out;
    for (const auto& v : reference.vertices) out.push_back({v.x, v.y, double(v.abgr)});
    reference.Destroy();
    return out;
  }
  // The glyph corners of the frame's text draw (the outlined font's unless
  // `which` says otherwise).
  static std::vector<std::array<double, 3>> DrawnGlyphs(const r6gfx::rec::Draw& d) {
    std::vector<std::array<double, 3>> out;
    for (uint32_t k = 0; k < d.numVertices; ++k) {
      uint32_t abgr = 0;
      std::memcpy(&abgr, d.vertices.data() + size_t(k) * 24 + 20, 4);
      out.push_back({d.attribute(k, r6gfx::Attrib::Position, 0),
                     d.attribute(k, r6gfx::Attrib::Position, 1), double(abgr)});
    }
    return out;
  }

  r6gfx::RendererType renderer = r6gfx::RendererType::Recording;
  float width = 800, height = 600;
  r6m::HudShaders shaders;
  r6m::NameTags tags;
  std::map<std::string, Bytes> files;
  bool running_ = false;

 private:
  std::vector<std::string> savedFolders_;
  float savedDesktop_ = 0;
};

}  // namespace r6test
