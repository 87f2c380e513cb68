// The name tables, names and colours of entities, the pictures and fonts of
// the tags, the guild-mark atlas and the quads of flags and marks.
#include "world/name_tags.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/look.h"
#include "net/world_records.h"
#include "ui/kit/c_numbers.h"
#include "gfx/image/create_texture.h"
#include "ui/kit/system_face.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "world/map_text.h"

namespace r6m {

namespace {

// Loads name tables, pictures and a font, then answers questions from them: the name or colour of
// an entity, the name of an item, and textured quads for flags and guild marks appended to a
// caller's vertex list. Create comes first and begins with Destroy, which also drops the guild
// marks, so SetMarks has to follow it. SetMarks packs the marks into one atlas and records each
// guild's cell; MarkUv turns a cell into texture coordinates for MarkImage and QueueMark.
constexpr int kMarkWidth = 16, kMarkHeight = 12, kMarksPerRow = 16, kMarkAtlasWidth = 256;

// Phone system fonts first, looked for under the same file names in the
// system font folders.
constexpr const char* kFontFiles[] = {"RobotoStatic-Regular.ttf", "Roboto-Regular.ttf",
                                      "DroidSans.ttf"};


r6gfx::TextureHandle Picture(const AssetLoader& reader, const std::string& path) {
  return r6gfx::TextureHandle{CreateTexture(reader(path), nullptr, nullptr, path)};
}

void Release(r6gfx::TextureHandle& texture) {
  if (r6gfx::isValid(texture)) r6gfx::destroy(texture);
  texture = r6gfx::TextureHandle();
}

// strtoul's reading of a decimal number at the start of a text, cut to 32 bits.
uint32_t LeadingUnsigned(std::string_view text, size_t& end) {
  // strtoull needs a terminated string, which a string_view does not promise, so at most 64
  // characters are copied.
  const std::string owned(text.substr(0, std::min<size_t>(text.size(), 64)));
  char* stop = nullptr;
  const unsigned long long value = std::strtoull(owned.c_str(), &stop, 10);
  // The end is 0 when the text does not begin with a number, and the value is then 0 too.
  end = size_t(stop - owned.c_str());
  // Larger values wrap: 4294967297 becomes 1.
  return uint32_t(value);
}

// For these races NameOf prefers the name sent by the server over the table when the entity is of
// type 1. The set is built on the first call and kept.
bool InServerNamed(uint32_t race) {
  static const std::set<uint32_t> named = [] {
    std::set<uint32_t> s;
    for (uint32_t r = 20101; r <= 20109; ++r) s.insert(r);
    for (uint32_t r = 0; r <= 9; ++r) s.insert(r);
    for (uint32_t r = 34041; r <= 34054; ++r) s.insert(r);
    for (uint32_t r : {34001, 34003, 34009, 34010, 34011, 34012, 34008, 34007, 34005, 34006,
                       34016, 34023, 34024, 34025, 34026, 34027, 34028, 34021, 34022, 34015}) {
      s.insert(r);
    }
    return s;
  }();
  return (race >= 30000 && race <= 30020) || named.count(race) != 0;
}

bool EndsWith114(const std::u32string& name) {
  // The bare text "114" does not count, so cutting the ending off always leaves at least one
  // character.
  return name.size() > 3 && name.compare(name.size() - 3, 3, U"114") == 0;
}

// Empty, "^...", "M" and digits, or "...114": a name the server made up.
bool GenericName(const std::u32string& name) {
  if (name.empty() || name[0] == U'^' || EndsWith114(name)) return true;
  // "M12" counts as made up, while "M" alone and "Max" do not.
  if (name.size() >= 2 && name[0] == U'M') {
    return std::all_of(name.begin() + 1, name.end(),
                       [](char32_t c) { return c >= U'0' && c <= U'9'; });
  }
  return false;
}

}  // namespace

void QueueQuad(std::vector<float>& out, float left, float top, float width, float height, float u0,
               float v0, float u1, float v1) {
  const float right = left + width, bottom = top + height;
  // Two triangles share the diagonal from left top to right bottom. Each of the six vertices has
  // five floats, so a quad adds 30 floats to the list.
  out.insert(out.end(), {left,  top,    0, u0, v0, right, top,    0, u1, v0,
                         right, bottom, 0, u1, v1, left,  top,    0, u0, v0,
                         right, bottom, 0, u1, v1, left,  bottom, 0, u0, v1});
}

NameTags::NameTags() {
  // The layout has to match the order QueueQuad writes: three floats of position, then two of
  // texture coordinates.
  quadLayout_.begin()
      .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
      .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float)
      .end();
}

// False means that no font could be loaded. Missing or short text tables still return true but
// leave a message in error, so a caller has to look at both.
bool NameTags::Create(const AssetLoader& reader, float windowHeight, std::string& error) {
  Destroy();
  error.clear();

  const std::string mobText = MapFileText(reader("text/mob_names.txt"));
  for (std::string_view line : MapLines(mobText)) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    // The number is clamped before the cast so that it fits an int. If a race appears twice, the
    // later line wins.
    const int race = int(std::clamp<int64_t>(ReadLeadingInteger(line), INT32_MIN, INT32_MAX));
    mobNames[race] = DecodeUtf8(std::string(line.substr(tab + 1)));
  }

  languageFlags = Picture(reader, "ui/flags/atlas.png");
  titleAtlas = Picture(reader, "ui/titles/atlas.png");
  const char* bannerColours[3] = {"gold", "red", "blue"};
  for (int k = 0; k < 3; ++k) {
    banners[k] = Picture(reader, std::string("ui/titles/banner_") + bannerColours[k] + ".png");
  }
  const std::vector<uint8_t> icon = PhoneIconPixels();
  // The icon must supply 30 × 48 pixels of 4 bytes, 5760 bytes in all.
  phoneIcon = r6gfx::createTexture2D(30, 48, false, 1, r6gfx::TextureFormat::RGBA8,
                                     r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp,
                                     r6gfx::copy(icon.data(), uint32_t(icon.size())));
  // The order red, yellow, blue is the same as that of the empire colours in PlayerColor.
  empireFlags[0] = Picture(reader, "ui/hud/empire_flag_red.png");
  empireFlags[1] = Picture(reader, "ui/hud/empire_flag_yellow.png");
  empireFlags[2] = Picture(reader, "ui/hud/empire_flag_blue.png");
  countryAtlas = Picture(reader, "ui/flags/countries.png");

  const std::string itemText = MapFileText(reader("text/item_names.txt"));
  for (std::string_view line : MapLines(itemText)) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    size_t end = 0;
    const uint32_t first = LeadingUnsigned(line, end);
    // A line starting with "100~109" stores 109 as the end of the range and files the name under
    // 100, where ItemName finds it for the numbers between.
    if (end < line.size() && line[end] == '~') {
      size_t unused = 0;
      itemRanges[first] = LeadingUnsigned(line.substr(end + 1), unused);
    }
    itemNames[first] = DecodeUtf8(std::string(line.substr(tab + 1)));
  }
  const std::string titleText = MapFileText(reader("text/titles.txt"));
  for (std::string_view line : MapLines(titleText)) {
    alignmentTitles.push_back(DecodeUtf8(std::string(line)));
  }

  // Without a desktop scale, the size follows the window height: 804 gives s = 2, and 2 × 402 ×
  // 0.03 = 24.12 rounds to 24 pixels.
  const double s = gDesktopPoint > 0 ? std::max(1.0, double(gDesktopPoint)) : windowHeight / 402.0;
  fontPixels = float(std::round(s * 402 * 0.03));
  fontPath.clear();
  fontBytes.clear();
  std::string message;
  for (const char* file : kFontFiles) {
    const std::string path = SystemFontFile(file);
    // The first system font that loads wins, and a path left empty afterwards means that none did.
    if (!path.empty() && font.Load(path, fontPixels, message, -1, 1024)) {
      fontPath = path;
      break;
    }
  }
  // The fallback face is loaded from memory, first as the system supplies it and then from the
  // game data. Its bytes are kept in the member fontBytes.
  if (fontPath.empty()) {
    fontBytes = SystemFace("fonts/tahoma.ttf");
    if (fontBytes.empty()) fontBytes = reader("fonts/tahoma.ttf");
    font.Load(fontBytes, fontPixels, message, -1, 1024);
  }
  // The texture is the test for both ways of loading; message holds what the last attempt
  // reported.
  if (!r6gfx::isValid(font.texture)) {
    error = "no usable font (" + message + ")";
    return false;
  }
  // The tags work without them, but monsters go unnamed and titles blank.
  std::string missing;
  if (mobNames.empty()) missing = "text/mob_names.txt (no names)";
  if (alignmentTitles.size() < 9) {
    if (!missing.empty()) missing += ", ";
    missing += "text/titles.txt (" + std::to_string(alignmentTitles.size()) + " of 9 titles)";
  }
  if (!missing.empty()) {
    error = "text tables missing or short: " + missing +
            "; looked for in the game data's download folder, update pack and packaged assets "
            "folder";
  }
  return true;
}

void NameTags::Destroy() {
  font.Destroy();
  plainFont.Destroy();
  mobNames.clear();
  alignmentTitles.clear();
  // Cells and atlas go together: a cell without its texture would give coordinates into nothing.
  markCells.clear();
  Release(markAtlas);
  Release(languageFlags);
  Release(phoneIcon);
  for (r6gfx::TextureHandle& t : empireFlags) Release(t);
  Release(countryAtlas);
  Release(titleAtlas);
  for (r6gfx::TextureHandle& t : banners) Release(t);
}

std::u32string NameTags::ItemName(uint32_t item) const {
  auto exact = itemNames.find(item);
  if (exact != itemNames.end()) return exact->second;
  // Only the range starting nearest below counts.
  auto range = itemRanges.upper_bound(item);
  // upper_bound gives the first range starting above the item, so the candidate is the one before
  // it; at the beginning there is none.
  if (range == itemRanges.begin()) return {};
  --range;
  // With the range 100 to 109, item 105 takes the name stored under 100, while item 110 lies past
  // the end and gets an empty name.
  if (range->second < item) return {};
  auto named = itemNames.find(range->first);
  return named == itemNames.end() ? std::u32string() : named->second;
}

std::u32string NameTags::MobName(uint32_t race) const {
  auto found = mobNames.find(int(race));
  return found == mobNames.end() ? std::u32string() : found->second;
}

bool NameTags::IsLevellingPet(uint32_t race) {
  static const std::set<uint32_t> pets = [] {
    std::set<uint32_t> s = {34036, 34037, 34041, 34042, 34053, 34054, 34064, 34065, 34165, 34166};
    for (uint32_t r = 34045; r <= 34050; ++r) s.insert(r);
    for (uint32_t r = 34073; r <= 34078; ++r) s.insert(r);
    for (uint32_t r = 34080; r <= 34083; ++r) s.insert(r);
    return s;
  }();
  return pets.count(race) != 0;
}

// The entity's type is looked at first, then pets with a name of their own, then the table against
// the server's text. Where a table name is wanted but not listed, the server's name stands in.
std::u32string NameTags::NameOf(const r6net::Entity& entity) const {
  const std::u32string server = DecodeCp1252(entity.name);
  auto table = mobNames.find(int(entity.race));
  const bool listed = table != mobNames.end();
  switch (entity.type) {
    case 9:
      return {};
    case 6:
      return server;
    case 3:
      // Only the first word of the table name is used: "Stone Guard" gives "Stone". Without a
      // space, find returns npos and the whole name is kept.
      return listed ? table->second.substr(0, table->second.find(U' ')) : server;
    default:
      break;
  }
  // A pet whose server name is made up goes on to the table below instead.
  if (!GenericName(server) && IsLevellingPet(entity.race)) return server;
  if (entity.type != 1) return listed ? table->second : server;
  if (!InServerNamed(entity.race) && listed) return table->second;
  // "Ana114" loses its last three characters and gains the translated ending.
  if (EndsWith114(server)) return server.substr(0, server.size() - 3) + AppText(U" Caballo");
  return server;
}

// An override for this very entity beats everything, then the empire colours if they are switched
// on, and last the comparison with the player's own empire.
uint32_t NameTags::PlayerColor(const r6net::Entity& entity, int ownEmpire) const {
  auto overridden = colourOverrides.find(entity.vid);
  if (overridden != colourOverrides.end()) return overridden->second;
  static constexpr uint32_t kEmpires[3] = {0x9D0000, 0xDEA02F, 0x171E8A};
  // The range check guards the array index; other empire numbers go on to the rules below.
  if (empireColours && entity.empire >= 1 && entity.empire <= 3) return kEmpires[entity.empire - 1];
  if (ownEmpire == 0) return 0xFFD74C;
  // An empire of 0 on either side does not count as foreign, so such an entity gets the ordinary
  // colour.
  if (entity.empire != 0 && entity.empire != ownEmpire) return 0xEE36DF;
  return 0xFFD74C;
}

void NameTags::SetMarks(const std::map<uint32_t, r6net::GuildMark>& marks) {
  // The cells are cleared before any early return, so with no marks or an atlas too tall for the
  // renderer MarkUv refuses every guild.
  markCells.clear();
  Release(markAtlas);
  if (marks.empty()) return;
  // Rounded up to whole rows: 17 marks need 2 rows, which makes the atlas 24 pixels high.
  const size_t rows = (marks.size() + kMarksPerRow - 1) / kMarksPerRow;
  const size_t height = rows * kMarkHeight;
  const r6gfx::Caps* caps = r6gfx::getCaps();
  // An atlas the renderer cannot hold leaves the marks undrawn.
  if (!caps || height > caps->maxTextureSize) return;
  std::vector<uint32_t> pixels(kMarkAtlasWidth * height, 0);
  int c = 0;
  for (const auto& [guild, mark] : marks) {
    // Mark number 17, counted from 0, lands in the second column of the second row, at x = 16 and
    // y = 12.
    const int x = (c % kMarksPerRow) * kMarkWidth, y = (c / kMarksPerRow) * kMarkHeight;
    for (int row = 0; row < kMarkHeight; ++row) {
      // Each mark is copied row by row, because its rows are 16 pixels apart in the source but 256
      // in the atlas.
      std::memcpy(&pixels[size_t(y + row) * kMarkAtlasWidth + size_t(x)],
                  &mark.pixels[size_t(row) * kMarkWidth], kMarkWidth * sizeof(uint32_t));
    }
    markCells[guild] = {x, y};
    ++c;
  }
  // Point sampling keeps the colours of neighbouring marks in the atlas from mixing at the edges.
  markAtlas = r6gfx::createTexture2D(
      kMarkAtlasWidth, uint16_t(height), false, 1, r6gfx::TextureFormat::BGRA8,
      r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp | r6gfx::kSamplerPoint,
      r6gfx::copy(pixels.data(), uint32_t(pixels.size() * sizeof(uint32_t))));
}

bool NameTags::MarkUv(uint32_t guild, float uv[4]) const {
  auto cell = markCells.find(guild);
  if (cell == markCells.end()) return false;
  // The atlas height is worked out again from the number of cells. It must use the same rounding
  // as SetMarks, or the marks would be cut at the wrong rows.
  const float h = float(kMarkHeight * ((markCells.size() + kMarksPerRow - 1) / kMarksPerRow));
  uv[0] = float(cell->second.x) / kMarkAtlasWidth;
  uv[1] = float(cell->second.y) / h;
  uv[2] = float(cell->second.x + kMarkWidth) / kMarkAtlasWidth;
  uv[3] = float(cell->second.y + kMarkHeight) / h;
  return true;
}

bool NameTags::MarkImage(uint32_t guild, ScreenImage& image) const {
  float uv[4];
  // On false the image is left untouched.
  if (!r6gfx::isValid(markAtlas) || !MarkUv(guild, uv)) return false;
  image.texture = markAtlas.idx;
  image.uMin = uv[0];
  image.vMin = uv[1];
  image.uMax = uv[2];
  image.vMax = uv[3];
  return true;
}

void NameTags::QueueFlag(std::vector<float>& out, int flag, float x, float y, float scale) const {
  // Flags count from 1 and lie side by side in eleven equal columns: flag 3 covers u from 2/11 to
  // 3/11. Other numbers draw nothing.
  if (flag < 1 || flag > 11) return;
  const float w = std::round(16 * scale), h = std::round(12 * scale);
  // x is the right edge and y the middle: at scale 1, the point (100, 50) gives a quad from (84,
  // 44) to (100, 56). Rounding keeps it on whole pixels.
  QueueQuad(out, std::round(x - w), std::round(y - h / 2), w, h, float(flag - 1) / 11,
            0, float(flag) / 11, 1);
}

void NameTags::QueueCountry(std::vector<float>& out, int country, float x, float y,
                            float scale) const {
  if (country < 1 || country > 256) return;
  const float w = std::round(16 * scale), h = std::round(12 * scale);
  // The countries fill a grid of 16 by 16, counted from 1 along the rows: country 18 is in column
  // 1 of row 1, both counted from 0.
  const float column = float((country - 1) % 16), row = float((country - 1) / 16);
  QueueQuad(out, std::round(x - w), std::round(y - h / 2), w, h, column / 16, row / 16,
            (column + 1) / 16, (row + 1) / 16);
}

void NameTags::QueueMark(std::vector<float>& out, uint32_t guild, float x, float y,
                         float scale) const {
  float uv[4];
  if (!MarkUv(guild, uv)) return;
  // Unlike the flags, a mark takes x and y as its left top corner.
  QueueQuad(out, std::round(x), std::round(y), std::round(16 * scale), std::round(12 * scale),
            uv[0], uv[1], uv[2], uv[3]);
}

bool NameTags::Anchor(uint32_t vid, float& x, float& y) const {
  auto found = anchors.find(vid);
  // x and y keep their old values when the entity has no anchor, so the result must be checked
  // before using them.
  if (found == anchors.end()) return false;
  x = found->second.first;
  y = found->second.second;
  return true;
}

}  // namespace r6m
