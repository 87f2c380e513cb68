// The frame of NameTags::Draw: tag placement, the name, title and guild
// lines of each tag, and the flush of the shared batches.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "net/world_records.h"
#include "base/monotonic_clock.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "world/name_tags.h"
#include "ui/kit/c_numbers.h"

namespace r6m {

namespace {

// Turns the frame's anchors into text and textured quads. Draw projects and culls them into
// anchors and placed_, draws the tags far to near, then runs the labels, floaters, speech and chat
// before one Flush submits everything. Words collect in the fonts and pictures in quads_, one list
// for each texture, so the order between kinds is set by Flush and not by the calls that queue
// them. Floaters and speech read anchors, and speech also reads guildLines_, so the tag pass has
// to come before them.
constexpr float kTagReach = 3500;
// Indexed by the result of Rank, which skips 4: the band from 0 to 999 gives -1 instead.
constexpr uint32_t kTitleColors[9] = {0x00CCFF, 0x0090FF, 0x5C6EFF, 0x9B9BFF, 0xFFFFFF,
                                      0xCF7500, 0xEB5300, 0xE30000, 0xFF0000};

float Round(float v) { return std::round(v); }


// The alignment rank of a value; -1 for none (0 to 999).
int Rank(int alignment) {
  // Tested from high to low, so the first match wins: 4500 gives 2, -3999 gives 5 and -4000 gives
  // 6.
  if (alignment >= 12000) return 0;
  if (alignment >= 8000) return 1;
  if (alignment >= 4000) return 2;
  if (alignment >= 1000) return 3;
  if (alignment >= 0) return -1;
  if (alignment >= -3999) return 5;
  if (alignment >= -7999) return 6;
  if (alignment >= -11999) return 7;
  return 8;
}

}  // namespace

// The matrix is column-major with the translation in m[12] to m[15]. Window y grows downwards,
// hence the minus on cy. With cx / w = 0.5 and a width of 800, sx is 600.
bool NameTags::Project(const float m[16], float x, float y, float z, float width, float height,
                       float& sx, float& sy, float& w) {
  const float cx = m[0] * x + m[4] * y + m[8] * z + m[12];
  const float cy = m[1] * x + m[5] * y + m[9] * z + m[13];
  w = m[3] * x + m[7] * y + m[11] * z + m[15];
  // Written as a negation so that a NaN w fails too. On false, w is already set but sx and sy are
  // not.
  if (!(w > 1)) return false;
  sx = width * (cx / w * 0.5f + 0.5f);
  sy = height * (-cy / w * 0.5f + 0.5f);
  return true;
}

Font& NameTags::TagFont() {
  if (outline) return font;
  // Loaded at the first call with the outline off, from the path if there is one, else from the
  // bytes. While the texture stays invalid the load is tried again at the next call, and the
  // outlined font stands in.
  if (!r6gfx::isValid(plainFont.texture) && fontPixels > 0) {
    std::string error;
    if (!fontPath.empty()) {
      plainFont.Load(fontPath, fontPixels, error, 0, 1024);
    } else if (!fontBytes.empty()) {
      plainFont.Load(fontBytes, fontPixels, error, 0, 1024);
    }
  }
  return r6gfx::isValid(plainFont.texture) ? plainFont : font;
}

void NameTags::Draw(uint16_t view, const NameTagShaders& shaders, const float viewProj[16],
                    float width, float height, std::vector<NameTag>& tags, int ownEmpire,
                    const std::map<uint32_t, std::string>& guildNames,
                    const std::vector<Floater>& floaters, const std::vector<ItemLabel>& labels,
                    const std::vector<ChatText>& said, const std::vector<ChatText>& chatLines) {
  // Cleared before the font test, so a frame that draws nothing leaves no old positions behind.
  anchors.clear();
  if (!r6gfx::isValid(font.texture)) return;
  Font& tagFont = TagFont();
  // The layout unit: an 18 pixel font gives 1.5, so a gap of 4 * u is 6 pixels.
  const float u = font.pixels / 12;
  for (std::vector<float>& q : quads_) q.clear();
  placed_.clear();
  guildLines_.clear();

  for (const NameTag& tag : tags) {
    // Compares squares to spare the root. Height does not count towards the distance.
    if (!tag.entity || tag.x * tag.x + tag.z * tag.z > kTagReach * kTagReach) continue;
    Placed p{tag.entity, 0, 0, 0};
    if (!Project(viewProj, tag.x, tag.y, tag.z, width, height, p.x, p.y, p.w)) continue;
    // A tag is wide, so its anchor may lie a quarter of the window outside either side: -250 to
    // 1250 for a width of 1000.
    if (!(p.x >= -0.25f * width && p.x <= 1.25f * width && p.y >= 0 && p.y <= 1.1f * height)) {
      continue;
    }
    anchors[tag.entity->vid] = {p.x, p.y};
    placed_.push_back(p);
  }
  // Far first, so near tags cover far ones; equal distances keep list order.
  std::stable_sort(placed_.begin(), placed_.end(),
                   [](const Placed& a, const Placed& b) { return a.w > b.w; });
  for (const Placed& p : placed_) DrawTag(p, tagFont, u, ownEmpire, guildNames);

  DrawLabels(viewProj, width, height, labels, tagFont, u);
  DrawFloaters(floaters, u);
  DrawSpeech(said, u);
  DrawChat(chatLines, width, height, u);
  Flush(view, shaders);
}

void NameTags::DrawTag(const Placed& tag, Font& tagFont, float u, int ownEmpire,
                       const std::map<uint32_t, std::string>& guildNames) {
  const r6net::Entity& e = *tag.entity;
  std::u32string name = NameOf(e);
  // A nameless entity shows no tag but keeps its anchor, so its speech and floaters still appear.
  if (name.empty()) return;
  const bool player = e.type == 6;
  const float sx = tag.x, sy = tag.y;
  const float cap = tagFont.capHeight;

  uint32_t colour = 0xEB1609;
  if (player) {
    colour = PlayerColor(e, ownEmpire);
  } else if (e.type == 1) {
    colour = 0x7AE75D;
  } else if (e.type == 3) {
    colour = 0x88DAF1;
  }

  // Zero means that no level is written.
  int64_t level = 0;
  uint32_t levelColour = 0x98FF33;
  if (player) {
    if (e.conquerorLevel >= 1) {
      level = e.conquerorLevel;
      levelColour = 0x7FC8FF;
    } else {
      level = e.level;
    }
  } else {
    level = e.level >= 1 && IsLevellingPet(e.race) ? e.level : 0;
    // For type 0, mobInfo replaces the level found above. The star joins the name before it is
    // measured, so centring counts it.
    if (e.type == 0 && mobInfo) {
      const std::pair<int, bool> info = mobInfo(int(e.race));
      level = info.first;
      if (info.second) name += U'*';
    }
  }

  const int rank = player ? Rank(e.alignment) : -1;
  // The title table may hold fewer entries than there are ranks; a rank past its end is left out.
  const bool rankShown = rank >= 0 && size_t(rank) < alignmentTitles.size();
  // The name is centred and pushed right by the gap; x then walks left through rank, level, phone
  // and flag. With sx 100, a name 60 wide, u 1 and no rank, the name starts at 74 and the next
  // piece ends at 70.
  const float gap = rankShown ? 8 * u : 4 * u;
  float x = sx - tagFont.Width(name) / 2 + gap;
  tagFont.Add(name, x, sy, colour);
  x -= gap;
  if (rankShown) {
    const std::u32string& text = alignmentTitles[size_t(rank)];
    const float w = tagFont.Width(text);
    tagFont.Add(text, x - w, sy, kTitleColors[rank]);
    x -= w + 4 * u;
  }
  if (level > 0) {
    const std::u32string text = AppText(U"Lv ") + NumberText(level);
    const float w = tagFont.Width(text);
    tagFont.Add(text, x - w, sy, levelColour);
    x -= w + 3 * u;
  }
  if (player && mobileMarks && e.mobile == 1 && r6gfx::isValid(phoneIcon)) {
    // Keeps the picture's 30 to 48 shape: with u 1 it is 14 high and 9 wide.
    const float ih = Round(14 * u), iw = Round(ih * 30 / 48);
    QueueQuad(quads_[kPhones], Round(x - iw), Round(sy - cap / 2 - ih / 2), iw, ih, 0, 0, 1, 1);
    x -= iw + 3 * u;
  }
  if (player && countryFlags) {
    // The followed player's country comes from ownCountry. The test for 0 keeps an unset ownVid
    // from matching an entity with vid 0.
    const int country = ownVid != 0 && ownVid == e.vid ? ownCountry : e.country;
    if (country > 0 && r6gfx::isValid(countryAtlas)) {
      QueueCountry(quads_[kCountries], country, x, sy - cap / 2, u);
    } else if (e.language > 0) {
      // The language flag is the fallback when there is no country or no country atlas.
      QueueFlag(quads_[kLanguages], e.language, x, sy - cap / 2, u);
    }
  }

  if (player) DrawTitle(tag, tagFont, u);
  if ((player || e.type == 1) && e.guild != 0) {
    // Tells DrawSpeech to start above the guild line.
    guildLines_.insert(e.vid);
    auto named = guildNames.find(e.guild);
    const std::u32string text =
        named == guildNames.end() ? std::u32string(U"Noname") : DecodeCp1252(named->second);
    const float w = tagFont.Width(text);
    // With a mark, the text moves 9.5 u right and the mark is queued 19 u before it, which keeps
    // the pair about the anchor.
    if (markCells.count(e.guild)) {
      tagFont.Add(text, sx - w / 2 + 9.5f * u, sy - 15 * u, 0xEFD3FF);
      QueueMark(quads_[kMarks], e.guild, sx - w / 2 - 9.5f * u, sy - 26 * u, u);
    } else {
      tagFont.Add(text, sx - w / 2, sy - 15 * u, 0xEFD3FF);
    }
  }
}

void NameTags::DrawTitle(const Placed& tag, Font& tagFont, float u) {
  const r6net::Entity& e = *tag.entity;
  auto shown = shownTitles.find(e.vid);
  if (shown == shownTitles.end() || shown->second == 0) return;
  auto title = titleTexts.find(shown->second);
  if (title == titleTexts.end()) return;
  auto styled = titleStyles.find(shown->second);
  const int style = styled == titleStyles.end() ? 0 : styled->second;
  const bool atlas = r6gfx::isValid(titleAtlas);
  // Without the atlas, banner and icon styles fall back to plain text between angle quotes.
  const bool banner = style >= 1000 && style <= 1005 && atlas;
  const bool icon = style >= 2000 && style <= 2003 && atlas;

  // Shrinks the art, not the text, with distance: full size up to w 1100, 0.8 at 1375, and no less
  // than 0.55 from 2000 on.
  const float su = u * std::min(1.0f, std::max(0.55f, 1100 / std::max(tag.w, 1.0f)));
  // Leaves room for the guild line, which sits 15 u above the name.
  float y = tag.y - (e.guild != 0 ? 32 * u : 15 * u);
  if (banner) y -= 6 * su;
  std::u32string text = title->second.first;
  if (!banner && !icon) text = U"\u00AB " + text + U" \u00BB";
  const float textWidth = tagFont.Width(text);
  const float x = tag.x - textWidth / 2;
  const float mid = y - tagFont.capHeight / 2;
  // Styles 3000 to 3009 listed in effectTitleStyles get no text here; unlisted ones keep it.
  if (!(style >= 3000 && style <= 3009 && effectTitleStyles.count(style))) {
    tagFont.Add(text, x, y, title->second.second);
  }

  if (banner) {
    // Styles 1003 to 1005 reuse the rows of 1000 to 1002. Rows lie 48 pixels apart and use 40, so
    // row 1 spans 48 to 88 of 256.
    const int row = (style - 1000) % 3;
    const float cw = Round(32 * su), top = Round(mid - 20 * su), h = Round(40 * su);
    const float left = Round(x - Round(24 * su));
    const float right = Round(x + textWidth + Round(24 * su));
    const float v0 = float(48 * row) / 256, v1 = float(48 * row + 40) / 256;
    std::vector<float>& q = quads_[kTitles];
    QueueQuad(q, left, top, cw, h, 0, v0, 0.0625f, v1);
    // The end caps keep their width and only the middle stretches; it is skipped when the caps
    // already meet.
    if (right - cw > left + cw) {
      QueueQuad(q, left + cw, top, right - cw - (left + cw), h, 0.083984375f, v0, 0.103515625f, v1);
    }
    QueueQuad(q, right - cw, top, cw, h, 0.125f, v0, 0.1875f, v1);
    if (style <= 1002 && r6gfx::isValid(banners[row])) {
      const double t = clock ? clock() : MonotonicSeconds();
      // Fifteen steps a second over a cycle of 36: frames 0 to 23 play, then 23 holds until 2.4
      // seconds are up. At t = 1, frame 15 is column 3, row 2.
      const int f = std::min(int(std::fmod(t * 15, 36.0)), 23);
      const float fu = float((f % 6) * 208), fv = float((f / 6) * 128);
      // Adding the row relies on the three banner batches following each other in the order of
      // banners.
      QueueQuad(quads_[kBannerGold + row], Round(tag.x - 104 * su), Round(top - 76 * su),
                Round(208 * su), Round(128 * su), fu / 1248, fv / 512, (fu + 208) / 1248,
                (fv + 128) / 512);
    }
  } else if (icon) {
    static constexpr float kAt[4] = {128, 208, 280, 352};
    const int i = style - 2000;
    // The first cell is 76 pixels square and the others 64, so icon 0 spans 128 to 204 of 512.
    const float cell = i == 0 ? 76 : 64;
    const float size = Round(26 * su);
    const float right = Round(x - 3 * u);
    QueueQuad(quads_[kTitles], right - size, Round(mid - size / 2), size, size, kAt[i] / 512, 0,
              (kAt[i] + cell) / 512, cell / 256);
  }
}

r6gfx::TextureHandle NameTags::BatchTexture(int batch) const {
  switch (batch) {
    case kMarks: return markAtlas;
    case kLanguages: return languageFlags;
    case kCountries: return countryAtlas;
    case kPhones: return phoneIcon;
    case kEmpireRed: return empireFlags[0];
    case kEmpireYellow: return empireFlags[1];
    case kEmpireBlue: return empireFlags[2];
    case kTitles: return titleAtlas;
    case kBannerGold: return banners[0];
    case kBannerRed: return banners[1];
    case kBannerBlue: return banners[2];
    default: return {};
  }
}

void NameTags::Flush(uint16_t view, const NameTagShaders& shaders) {
  // Shapes go first, then pictures, then text, so label boxes are submitted before the words on
  // them.
  shapes.Flush(view, shaders.colorProgram);
  const float tint[4] = {1, 1, 1, 1};
  for (int batch = 0; batch < kBatchCount; ++batch) {
    std::vector<float>& q = quads_[batch];
    // Five floats a vertex, so one quad is 30 floats and counts 6.
    const uint32_t count = uint32_t(q.size() / 5);
    const r6gfx::TextureHandle texture = BatchTexture(batch);
    // A batch without a texture, or too big for the transient space left, is dropped whole for
    // this frame.
    if (count == 0 || !r6gfx::isValid(texture) ||
        r6gfx::getAvailTransientVertexBuffer(count, quadLayout_) < count) {
      q.clear();
      continue;
    }
    r6gfx::TransientVertexBuffer tvb;
    r6gfx::allocTransientVertexBuffer(&tvb, count, quadLayout_);
    if (tvb.data) {
      std::memcpy(tvb.data, q.data(), q.size() * sizeof(float));
      r6gfx::setVertexBuffer(0, &tvb);
      r6gfx::setTexture(0, shaders.textureSampler, texture);
      r6gfx::setUniform(shaders.tint, tint);
      r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateBlendAlpha);
      r6gfx::submit(view, shaders.quadProgram);
    }
    q.clear();
  }
  // Both fonts may hold text: with the outline off, tags and labels can use plainFont while
  // speech, floaters and chat stay in font.
  font.Flush(view, shaders.textProgram, shaders.glyphSampler);
  plainFont.Flush(view, shaders.textProgram, shaders.glyphSampler);
}

}  // namespace r6m
