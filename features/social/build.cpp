// The building table, the own-land tests and the build window's update and
// presses.
#include "features/social/build.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "features/items/cube_renewal.h"
#include "net/world_records.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace r6app {
namespace build_table {

// The number the field starts with (0 when it starts with none); false
// when it does not fit the type: the table is downloaded data.
template <typename T>
bool ReadNumber(std::string_view field, T& out) {
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out);
  (void)end;
  // from_chars leaves `out` untouched on overflow, so the caller has to drop the line instead of
  // using a stale value.
  if (error == std::errc::result_out_of_range) return false;
  // A field that starts with no digit reads as 0 and anything after the digits is ignored: "abc"
  // gives 0, "12x" gives 12. For the same reason a carriage return at the end of a line does no
  // harm.
  if (error != std::errc()) out = 0;
  return true;
}

// The next piece of `text` up to `separator` (all of it without one); `text`
// keeps what follows. False once nothing is left.
bool NextPiece(std::string_view& text, char separator, std::string_view& piece, bool& more) {
  // `more` must start out true. It, not an empty `text`, marks the end, so "a/" yields "a" and
  // then an empty piece before the false.
  if (!more) return false;
  const size_t at = text.find(separator);
  piece = text.substr(0, at);
  more = at != std::string_view::npos;
  text = more ? text.substr(at + 1) : std::string_view();
  return true;
}

// Entries look like "item,count" between slashes. One without a comma is skipped and takes none of
// the three places, so "101,5/7/102,2" gives two materials. A number that is too large fails the
// whole line.
bool ReadMaterials(std::string_view field, std::vector<Building::Material>& out) {
  std::string_view entry;
  for (bool more = true; out.size() < 3 && NextPiece(field, '/', entry, more);) {
    const size_t comma = entry.find(',');
    if (comma == std::string_view::npos) continue;
    Building::Material m;
    if (!ReadNumber(entry.substr(0, comma), m.item) || !ReadNumber(entry.substr(comma + 1), m.count)) {
      return false;
    }
    out.push_back(m);
  }
  return true;
}

bool ReadLine(std::string_view line, Building& b) {
  std::array<std::string_view, 6> f;
  size_t fields = 0;
  std::string_view piece;
  // Stops after the sixth field, so further columns are ignored.
  for (bool more = true; fields < f.size() && NextPiece(line, '\t', piece, more);) f[fields++] = piece;
  // Blank lines, and the empty piece after the file's last line break, end here.
  if (fields < 6 || f[0].empty()) return false;
  b.category = f[1] == "HEADQUARTER" ? 0 : f[1] == "FACILITY" ? 1 : 2;
  b.name = r6m::DecodeUtf8(std::string(f[2]));
  return ReadNumber(f[0], b.number) && ReadNumber(f[3], b.price) && ReadMaterials(f[4], b.materials) &&
         ReadNumber(f[5], b.rotationLimit);
}

// Borders belong to the land; sums in double, the server's numbers may sit
// near the 32-bit ends.
bool LandHolds(const r6net::World::LandArea& land, double x, double y) {
  return double(land.w1) <= x && x <= double(land.w1) + double(land.w3) && double(land.w2) <= y &&
         y <= double(land.w2) + double(land.w4);
}

bool GuildLandHolds(const r6m::WindowContext& c, uint32_t guild, const BuildInputs& in, float x,
                    float y) {
  // Without the guild test, a player with no guild would match a land whose w5 is 0.
  if (!c.snapshot || !in.mapLoaded || guild == 0) return false;
  // Lands are compared in coordinates relative to the map's origin: at world x 51300 on a map
  // starting at 51200, the test uses 100.
  const double lx = double(x) - double(in.originX), ly = double(y) - double(in.originY);
  for (const r6net::World::LandArea& land : c.snapshot->landAreas) {
    if (uint32_t(land.w5) == guild && LandHolds(land, lx, ly)) return true;
  }
  return false;
}

// Covers both -1, nothing chosen, and an index past the end of a table that has since been
// replaced by a shorter one.
bool ValidSelection(const BuildState& b) {
  return b.view.selected >= 0 && size_t(b.view.selected) < b.table.size();
}

}  // namespace build_table

std::vector<Building> ParseBuildings(const std::vector<uint8_t>& bytes) {
  std::vector<Building> table;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string_view line;
  for (bool more = true; build_table::NextPiece(text, '\n', line, more);) {
    Building b;
    if (build_table::ReadLine(line, b)) table.push_back(std::move(b));
  }
  return table;
}

void LoadBuildings(BuildState& b, const r6m::WindowContext& c) {
  if (!b.table.empty() && b.tableLanguage == gAssetLanguage) return;
  b.table = ParseBuildings(ReadAsset(c.platform, kBuildTablePath));
  b.tableLanguage = gAssetLanguage;
}

void ToggleBuildShop(BuildState& b, const r6m::WindowContext& c) {
  LoadBuildings(b, c);
  b.view.open = !b.view.open;
}

bool OnOwnLand(BuildState& b, const r6m::WindowContext& c, const r6net::Entity& player,
               const BuildInputs& in) {
  // Kept before the early returns, so BuildOnLand works with the current guild even when this test
  // fails.
  b.guild = player.guild;
  if (player.guild == 0 || !c.snapshot || !c.snapshot->guild.loaded || !in.mapLoaded) return false;
  const r6m::NetworkClient::Snapshot& s = *c.snapshot;
  // Mastership is decided by name: the master's pid finds the member record, and that record's
  // name must equal the player's. Until the guild and its member list have arrived the answer is
  // no.
  const auto master = s.guildMembers.find(s.guild.masterPid);
  if (master == s.guildMembers.end() || master->second.name != player.name) return false;
  return build_table::GuildLandHolds(c, player.guild, in, in.playerX, in.playerY);
}

bool BuildOnLand(const BuildState& b, const r6m::WindowContext& c, const BuildInputs& in, float x,
                 float y) {
  // Relies on the guild stored by OnOwnLand, so that test has to run first; before it the guild is
  // 0 and the answer is false. Mastership is not tested again here.
  return build_table::GuildLandHolds(c, b.guild, in, x, y);
}

int32_t TurnBuilding(int32_t rotation, int32_t limit, bool right) {
  if (limit <= 0) return rotation;
  // Computed in 64 bits so that a step from either end of the 32-bit range cannot overflow.
  const int64_t turned = int64_t(rotation) + (right ? 15 : -15);
  // Below 360 the limit works in both directions: with limit 40, a right turn from 30 gives 45 and
  // is held at 40, and left turns stop at -40.
  if (limit < 360) return int32_t(std::clamp<int64_t>(turned, -limit, limit));
  // Free turning wraps into 0 to 359: 350 turned right is 365 and becomes 5, while 0 turned left
  // is -15 and becomes 345.
  const int64_t r = turned % 360;
  return int32_t(r < 0 ? r + 360 : r);
}

void UpdateBuild(BuildState& b, const r6m::WindowContext& c, const r6net::Entity& player,
                 const BuildInputs& in, bool& ownLand) {
  ownLand = OnOwnLand(b, c, player, in);
  BuildView& v = b.view;
  if (!v.open) return;
  v.onOwnLand = ownLand;
  v.rows.clear();
  for (size_t i = 0; i < b.table.size(); ++i) {
    const Building& building = b.table[i];
    if (building.category != v.category) continue;
    std::u32string price =
        c.tables ? r6m::MoneyText(c.tables->gameStrings, std::max<int64_t>(building.price, 0)) : U"";
    // The row keeps its table index, because the category filter makes row numbers and table
    // positions differ.
    v.rows.push_back({building.name, std::move(price), int32_t(i)});
  }
  const int32_t rows = int32_t(v.rows.size());
  // The scroll presses change firstRow without checking it; the bounds are applied here. With ten
  // rows the last allowed start is 3, and with seven or fewer it is 0.
  v.firstRow = v.firstRow < 0 ? 0 : std::min(v.firstRow, rows >= 8 ? rows - kBuildRows : 0);
  if (!build_table::ValidSelection(b)) {
    // The texts of the previous choice stay in the view, so the drawing must look at `selected`
    // before using them.
    v.selected = -1;
    return;
  }
  const Building& chosen = b.table[size_t(v.selected)];
  v.name = chosen.name;
  v.price = c.tables ? r6m::MoneyText(c.tables->gameStrings, std::max<int64_t>(chosen.price, 0)) : U"";
  v.canTurn = chosen.rotationLimit > 0;
  v.rotationText = r6m::DecodeUtf8(std::to_string(b.rotation)) + U"°";
  for (size_t j = 0; j < 3; ++j) {
    v.materialPresent[j] = j < chosen.materials.size();
    if (!v.materialPresent[j]) continue;
    const Building::Material& m = chosen.materials[j];
    if (c.tables) {
      if (const r6m::ItemInfo* info = r6m::FindItemInfo(*c.tables, m.item)) v.materialPictures[j] = info->icon;
    }
    const int32_t owned = CubeRenewalHave(c, m.item);
    // Owned before needed: 12 of 20 shows "12/20" and is not enough.
    v.materialCounts[j] = r6m::DecodeUtf8(std::to_string(owned) + "/" + std::to_string(m.count));
    v.materialEnough[j] = owned >= m.count;
  }
}

// The pressed control is recognised by address, so `box` must be one of the boxes inside
// `b.buttons`, as BuildPressList hands out, not a copy.
void PressBuild(BuildState& b, const r6m::WindowContext& c, const BuildInputs& in,
                const r6m::Box& box) {
  BuildView& v = b.view;
  const BuildButtons& bt = b.buttons;
  if (&box == &bt.titleBar) return;
  r6m::UiSound(c, "click");
  if (&box == &bt.close) {
    v.open = false;
  } else if (&box == &bt.scrollUp) {
    --v.firstRow;
  } else if (&box == &bt.scrollDown) {
    ++v.firstRow;
  } else if (&box == &bt.turnLeft || &box == &bt.turnRight) {
    if (build_table::ValidSelection(b)) {
      b.rotation = TurnBuilding(b.rotation, b.table[size_t(v.selected)].rotationLimit, &box == &bt.turnRight);
    }
  } else if (&box == &bt.place) {
    // onOwnLand is the result of the last UpdateBuild. The button keeps its box while it looks
    // disabled, so the refusal has to happen here.
    if (!build_table::ValidSelection(b) || !v.onOwnLand) return;
    const Building& chosen = b.table[size_t(v.selected)];
    b.placer = {};
    b.placer.open = true;
    b.placer.name = chosen.name;
    // The number and name are copied, so the bar does not depend on the window's selection. The
    // rotation is shared and carries over.
    b.placed = chosen.number;
    // 600 units ahead, where the bar's "^" moves.
    b.x = in.playerX - 600 * std::sin(in.heading);
    // With heading 0 the sine is 0 and the cosine 1, so the point is the player's x and the
    // player's y minus 600.
    b.y = in.playerY - 600 * std::cos(in.heading);
    v.open = false;
  } else {
    for (int32_t n = 0; n < 3; ++n) {
      if (&box != &bt.tabs[size_t(n)]) continue;
      v.category = n;
      v.firstRow = 0;
      // The old choice belongs to another category's list, so it is dropped along with the scroll
      // position.
      v.selected = -1;
    }
    for (int32_t i = 0; i < kBuildRows; ++i) {
      if (&box != &bt.rows[size_t(i)]) continue;
      const int32_t row = v.firstRow + i;
      // A slot below the end of a short list holds no building: with three rows, slot 4 is
      // refused.
      if (row < 0 || row >= int32_t(v.rows.size())) return;
      v.selected = v.rows[size_t(row)].index;
      // The limit differs from building to building, so an angle from the last choice may not be
      // allowed for this one.
      b.rotation = 0;
    }
  }
}

// The pointers lead into `b` itself, so they hold only while `b` stays alive and in place.
std::vector<const r6m::Box*> BuildPressList(const BuildState& b) {
  const BuildButtons& bt = b.buttons;
  // The controls before the title bar and the window they lie on: a pointer
  // press takes the first box that holds it.
  std::vector<const r6m::Box*> boxes = {&bt.close};
  for (const r6m::Box& tab : bt.tabs) boxes.push_back(&tab);
  for (const r6m::Box* box : {&bt.scrollUp, &bt.scrollDown, &bt.turnLeft, &bt.turnRight, &bt.place}) {
    boxes.push_back(box);
  }
  for (const r6m::Box& row : bt.rows) boxes.push_back(&row);
  boxes.push_back(&bt.titleBar);
  boxes.push_back(&bt.window);
  return boxes;
}

}  // namespace r6app
