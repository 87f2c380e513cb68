#pragma once
// What things are called and everything that hangs over the world: the name
// tables (monsters and NPCs, items with ranges, alignment ranks), the title
// tables the server feeds, the pictures and fonts of the tags, and the
// drawing of entity tags, ground item labels, floating texts, speech and the
// chat lines over the scene. Tables in name_tags.cpp, tags in
// name_tags_draw.cpp, labels, speech and chat in name_tags_overlay.cpp.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gfx/gfx.h"
#include "net/guild_mark.h"
#include "ui/kit/asset_loader.h"
#include "ui/kit/chat_log.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/font.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/shapes.h"
#include "world/wrap_said.h"

namespace r6net {
struct Entity;
}

namespace r6m {

// One entity's tag: its anchor in the space of the view-projection handed to
// Draw (y up, x and z measured from the followed character).
struct NameTag {
  const r6net::Entity* entity = nullptr;
  float x = 0, y = 0, z = 0;
};

// A text floating above an entity's tag.
struct Floater {
  uint32_t vid = 0;
  std::u32string text;
  uint32_t colour = 0xFFFFFF;
  int line = 0;  // 0 the lowest
};

// The label of an item lying on the ground.
struct ItemLabel {
  uint32_t item = 0;
  float x = 0, y = 0, z = 0;  // as a tag's anchor
  std::u32string text;        // empty: the item's name
  uint32_t colour = 0xFFFFFF;
  std::u32string lead;  // second line, when not empty
  std::u32string second;
  uint32_t secondColour = 0xFFC800;
};

class NameTags {
 public:

  struct MarkCell {
    int x = 0, y = 0;  // top-left pixel in the mark atlas
  };

  NameTags();
  ~NameTags() = default;
  NameTags(const NameTags&) = delete;
  NameTags& operator=(const NameTags&) = delete;

  // Reads the tables, makes the pictures and loads the fonts for a window
  // `windowHeight` pixels high. False only without any font; true with a
  // non-empty error when the name tables are incomplete.
  bool Create(const AssetLoader& reader, float windowHeight, std::string& error);
  // Frees fonts and pictures and empties all tables but the item names.
  void Destroy();

  std::u32string ItemName(uint32_t item) const;
  std::u32string MobName(uint32_t race) const;
  std::u32string NameOf(const r6net::Entity& entity) const;
  static bool IsLevellingPet(uint32_t race);
  uint32_t PlayerColor(const r6net::Entity& entity, int ownEmpire) const;
  // Rebuilds the mark atlas: 16 marks a row, in ascending guild order.
  void SetMarks(const std::map<uint32_t, r6net::GuildMark>& marks);
  // The guild's mark in markAtlas: left u, top v, right u, bottom v.
  bool MarkUv(uint32_t guild, float uv[4]) const;
  // The guild's mark as a picture the HUD draws; false without the atlas or the mark.
  bool MarkImage(uint32_t guild, ScreenImage& image) const;
  // One textured quad of six vertices (x, y, 0, u, v) appended to out.
  void QueueFlag(std::vector<float>& out, int flag, float x, float y, float scale) const;
  void QueueCountry(std::vector<float>& out, int country, float x, float y, float scale) const;
  void QueueMark(std::vector<float>& out, uint32_t guild, float x, float y, float scale) const;
  // Where the vid's tag was placed in the last drawn frame.
  bool Anchor(uint32_t vid, float& x, float& y) const;

  // Everything over the world in one 2D view, once a frame after the scene.
  void Draw(uint16_t view, const NameTagShaders& shaders, const float viewProj[16], float width,
            float height, std::vector<NameTag>& tags, int ownEmpire,
            const std::map<uint32_t, std::string>& guildNames, const std::vector<Floater>& floaters,
            const std::vector<ItemLabel>& labels, const std::vector<ChatText>& said,
            const std::vector<ChatText>& chatLines);

  std::map<uint32_t, int> shownTitles;
  std::map<int, std::pair<std::u32string, uint32_t>> titleTexts;
  std::map<int, int> titleStyles;
  std::set<int> effectTitleStyles;
  r6gfx::TextureHandle titleAtlas;
  r6gfx::TextureHandle banners[3];  // gold, red, blue
  std::map<uint32_t, uint32_t> itemRanges;
  bool empireColours = false;
  bool countryFlags = true;
  bool outline = true;
  bool mobileMarks = true;
  r6gfx::TextureHandle phoneIcon;
  int maxItemLabels = 24;
  std::function<std::pair<int, bool>(int race)> mobInfo;
  std::map<uint32_t, uint32_t> colourOverrides;
  Font font;
  Font plainFont;
  std::string fontPath;
  std::vector<uint8_t> fontBytes;
  float fontPixels = 0;
  Shapes shapes;
  std::map<uint32_t, std::pair<float, float>> anchors;
  std::map<int, std::u32string> mobNames;
  std::map<uint32_t, std::u32string> itemNames;
  std::vector<std::u32string> alignmentTitles;
  std::map<uint32_t, MarkCell> markCells;
  r6gfx::TextureHandle markAtlas;
  r6gfx::TextureHandle languageFlags;
  r6gfx::TextureHandle empireFlags[3];  // red, yellow, blue
  r6gfx::TextureHandle countryAtlas;
  uint32_t ownVid = 0;
  int ownCountry = 0;
  // Seconds of the steady clock for the banner shine; tests fix it.
  std::function<double()> clock;

 private:
  // The quad lists of one Draw, in flush order.
  enum Batch {
    kMarks, kLanguages, kCountries, kPhones, kEmpireRed, kEmpireYellow, kEmpireBlue,
    kTitles, kBannerGold, kBannerRed, kBannerBlue, kBatchCount
  };
  struct Placed {
    const r6net::Entity* entity;
    float x, y, w;
  };

  // Clip-space projection of an anchor to window pixels; false unless clip w > 1.
  static bool Project(const float m[16], float x, float y, float z, float width, float height,
                      float& sx, float& sy, float& w);
  Font& TagFont();
  void DrawTag(const Placed& tag, Font& tagFont, float u, int ownEmpire,
               const std::map<uint32_t, std::string>& guildNames);
  void DrawTitle(const Placed& tag, Font& tagFont, float u);
  void DrawLabels(const float viewProj[16], float width, float height,
                  const std::vector<ItemLabel>& labels, Font& tagFont, float u);
  void DrawFloaters(const std::vector<Floater>& floaters, float u);
  void DrawSpeech(const std::vector<ChatText>& said, float u);
  void DrawChat(const std::vector<ChatText>& chatLines, float width, float height, float u);
  void Flush(uint16_t view, const NameTagShaders& shaders);
  r6gfx::TextureHandle BatchTexture(int batch) const;

  std::vector<float> quads_[kBatchCount];
  std::vector<Placed> placed_;
  std::set<uint32_t> guildLines_;
  r6gfx::VertexLayout quadLayout_;
};

// A textured quad of six vertices (x, y, 0, u, v): left-top, right-top,
// right-bottom, left-top, right-bottom, left-bottom.
void QueueQuad(std::vector<float>& out, float left, float top, float width, float height,
               float u0, float v0, float u1, float v1);

// The 30 x 48 RGBA8 picture of the phone icon: six rounded rectangles, 16
// samples a pixel, stored straight (not premultiplied).
std::vector<uint8_t> PhoneIconPixels();

}  // namespace r6m
