// The simple battle pass: sentences, the per-frame refill, presses and paging.
#include "features/progression/battle_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/hud/wheel_rows.h"
#include "app/hud/window_context.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"

namespace r6app {

namespace {

// The page count and the row loop of UpdateBattlePass write this 6 out themselves, so all of them
// must change together.
constexpr int32_t kPassPageRows = 6;

// The sentences by mission type 1..21.
constexpr const char32_t* kTexts[21] = {
    U"Mata %d monstruos",
    U"Mata %d %s",
    U"Destruye %d Sarnues",
    U"Elimina %d Jefes",
    U"Pesca %d peces",
    U"Cocina %d peces",
    U"Obt\u00e9n %d puntos en Total War",
    U"Mata %d jugadores en Total War",
    U"Haz %d de da\u00f1o a monstruos",
    U"Haz %d de da\u00f1o a Sarnues",
    U"Haz %d de da\u00f1o a Jefes",
    U"Gana %d duelos",
    U"Mata %d jugadores del reino contrario",
    U"Craftea %d objetos",
    U"Agrega %d bonus a trajes",
    U"Cambia %d bonus a trajes",
    U"Cambia %d bonus a accesorios",
    U"Completa la mazmorra %s",
    U"Abre %d cofres",
    U"Craftea %d %s",
    U"Gasta %d tokens en la tienda",
};

// Text without the placeholder stays as it is, which lets one caller serve sentences with a
// number, a name or both.
void ReplaceFirst(std::u32string& text, const std::u32string& what, const std::u32string& with) {
  const size_t at = text.find(what);
  if (at != std::u32string::npos) text.replace(at, what.size(), with);
}

int32_t MissionCount(const r6m::WindowContext& c) {
  if (!c.snapshot) return 0;
  // The size is capped before it is narrowed, which also leaves room for the + 5 of the page
  // count.
  return int32_t(std::min<size_t>(c.snapshot->battlePassMissions.size(), size_t(1) << 30));
}

}  // namespace

PassMission PassMissionOf(const r6net::World::BattlePassMission& m) {
  PassMission out;
  out.type = uint32_t(m.m0);
  out.value = uint32_t(m.m1);
  out.target = m.m2;
  out.progress = m.m3;
  out.claimed = m.m4;
  out.rewards = {{uint32_t(m.m5), m.m6},
                 {uint32_t(m.m7), m.m8},
                 {uint32_t(m.m9), m.m10},
                 {uint32_t(m.m11), m.m12}};
  return out;
}

std::u32string PassMissionText(const PassMission& m, const PassNames& names) {
  // This check guards the table index below; an unknown type shows its bare number.
  if (m.type < 1 || m.type > 21) {
    return r6m::AppText(U"Misi\u00f3n ") + r6m::DecimalText(int64_t(m.type));
  }
  // The sentence is translated with its placeholders, then filled.
  std::u32string text = r6m::AppText(kTexts[m.type - 1]);
  std::u32string name;
  // Either lookup may be unset or give an empty name; the mission's value then stands in for it.
  if (m.type == 2 && names.mobName) name = names.mobName(m.value);
  if ((m.type == 18 || m.type == 20) && names.itemName) name = names.itemName(m.value);
  // The number goes in before the name, so a name that holds "%d" cannot take its place. Type 2
  // with target 10, value 101 and no name reads "Mata 10 101".
  ReplaceFirst(text, U"%d", r6m::DecimalText(m.target));
  ReplaceFirst(text, U"%s", name.empty() ? r6m::DecimalText(int64_t(m.value)) : name);
  return text;
}

// The order matters: the page is clamped before rows are cut from it, and the selection is checked
// against those rows before it indexes a mission.
void UpdateBattlePass(BattlePassWindow& w, const r6m::WindowContext& c, const PassNames& names,
                      const PassTooltip& tooltip) {
  BattlePassView& v = w.view;
  w.tip.clear();
  if (!v.open) return;
  const int32_t seconds = c.snapshot ? c.snapshot->battlePassValue : 0;
  // The moment is noted only when the server's number changes; between changes the countdown runs
  // on the local clock.
  if (seconds != w.secondsSeen) {
    w.secondsSeen = seconds;
    w.secondsAt = c.now;
  }
  const int32_t n = MissionCount(c);
  // Rounds up: 13 missions give 18 / 6 = 3 pages, and none still gives one.
  v.pages = std::max(1, (n + 5) / 6);
  // The list can shrink between two frames, so the kept page is brought back into range.
  v.page = std::clamp(v.page, 0, v.pages - 1);
  std::vector<PassMission> missions;
  missions.reserve(size_t(n));
  int32_t completed = 0;
  // All missions are read, not just the page's, because the header counts the completed ones over
  // the whole pass.
  for (int32_t i = 0; i < n; ++i) {
    missions.push_back(PassMissionOf(c.snapshot->battlePassMissions[size_t(i)]));
    completed += missions.back().progress >= missions.back().target ? 1 : 0;
  }
  v.rows.clear();
  // With 13 missions, page 2 runs from 12 to min(13, 18), which is a single row.
  for (int32_t i = v.page * kPassPageRows; i < std::min(n, v.page * kPassPageRows + 6); ++i) {
    const PassMission& m = missions[size_t(i)];
    BattlePassView::Row row;
    row.text = PassMissionText(m, names);
    // A target below 1 gives an empty bar instead of a division by zero.
    row.fraction = m.target < 1 ? 0 : std::clamp(float(m.progress) / float(m.target), 0.0f, 1.0f);
    // Progress past the target is not shown: 57 of 50 reads "50 / 50".
    row.countText = r6m::DecimalText(std::min(m.progress, m.target)) + U" / " +
                    r6m::DecimalText(m.target);
    row.done = m.progress >= m.target;
    row.claimed = m.claimed;
    v.rows.push_back(std::move(row));
  }
  if (n == 0) {
    // For four seconds after opening, an empty list counts as not arrived yet rather than as no
    // pass.
    v.header = c.now - w.openedAt < 4
                   ? r6m::AppText(U"Cargando...")
                   : r6m::AppText(U"No tienes un Battle Pass activo. Act\u00edvalo usando su "
                                  U"objeto (Battle Pass del mes).");
  } else {
    const double since = std::max(c.now - w.secondsAt, 0.0);
    // The elapsed time is kept from going negative and capped at 1e12, so its conversion to an
    // integer stays in range; the time left stops at 0.
    const int64_t left =
        std::max<int64_t>(0, int64_t(w.secondsSeen) - int64_t(std::min(since, 1e12)));
    // snprintf works on bytes, so the translated words go through UTF-8 and the finished line is
    // decoded again.
    const std::string done = r6m::EncodeUtf8(r6m::AppText(U"Completadas"));
    const std::string ends = r6m::EncodeUtf8(r6m::AppText(U"Termina en"));
    char line[96];
    // 90061 seconds left read "1d 01h 01m". The size argument cuts a long translation to fit the
    // buffer.
    std::snprintf(line, sizeof line, "%s %d / %zu  \xC2\xB7  %s %dd %02dh %02dm", done.c_str(),
                  completed, size_t(n), ends.c_str(), int(left / 86400), int((left / 3600) % 24),
                  int((left / 60) % 60));
    v.header = r6m::DecodeUtf8(line);
  }
  // A selection past the last row is dropped before it is used as an index below.
  if (v.selected >= int32_t(v.rows.size())) v.selected = -1;
  v.rewards.clear();
  v.claimable = false;
  v.claimed = false;
  // With no row selected, the rewards, both claim flags and the card stay cleared as above.
  if (v.selected < 0) return;
  const PassMission& m = missions[size_t(v.page * kPassPageRows + v.selected)];
  for (const auto& [item, count] : m.rewards) {
    PassCell cell;
    // An empty place or an unknown item still adds a blank cell, so a cell's index remains its
    // reward's index.
    const r6m::ItemInfo* info =
        item != 0 && c.tables ? r6m::FindItemInfo(*c.tables, item) : nullptr;
    if (info) {
      cell.icon = info->icon;
      cell.cells = std::clamp(info->size, 1, 3);
      cell.count = count;
    }
    v.rewards.push_back(std::move(cell));
  }
  v.claimable = !m.claimed && m.progress >= m.target;
  v.claimed = m.claimed;
  // rewardTip is kept between frames, so its range and the item are checked against the mission
  // selected now.
  if (v.rewardTip >= 0 && v.rewardTip <= 3 && m.rewards[size_t(v.rewardTip)].first != 0) {
    r6net::InventoryItem item;
    item.vnum = m.rewards[size_t(v.rewardTip)].first;
    item.count = uint32_t(std::max(m.rewards[size_t(v.rewardTip)].second, 0));
    if (tooltip) tooltip(item, w.tip, w.tipWidth);
  }
}

std::vector<const r6m::Box*> BattlePassPressList(const BattlePassWindow& w) {
  if (!w.view.open) return {};
  const BattlePassButtons& b = w.buttons;
  // The card comes first because it can lie over the other boxes, and the panel last because it
  // lies under them. The pointers hold only until the next drawing rebuilds the buttons.
  std::vector<const r6m::Box*> boxes = {&w.tipBox, &b.close, &b.prev, &b.next, &b.claim};
  for (const r6m::Box& row : b.rows) boxes.push_back(&row);
  for (const r6m::Box& reward : b.rewards) boxes.push_back(&reward);
  boxes.push_back(&b.panel);
  return boxes;
}

void PressBattlePass(BattlePassWindow& w, const r6m::WindowContext& c, const r6m::Box& pressed) {
  BattlePassView& v = w.view;
  const BattlePassButtons& b = w.buttons;
  // The panel and the card absorb a press without a click sound.
  if (r6m::SameBox(pressed, b.panel) || r6m::SameBox(pressed, w.tipBox)) return;
  r6m::UiSound(c, "click");
  if (r6m::SameBox(pressed, b.close)) {
    v.open = false;
  } else if (r6m::SameBox(pressed, b.prev)) {
    v.page = std::max(v.page - 1, 0);
    // The selection is a row of the page, so it would point at another mission after a turn.
    v.selected = -1;
  } else if (r6m::SameBox(pressed, b.next)) {
    v.page = std::min(v.page + 1, v.pages - 1);
    v.selected = -1;
  } else if (r6m::SameBox(pressed, b.claim) && v.selected >= 0) {
    if (v.claimable) {
      // The server gets the mission's place in the whole list, counted from 1: page 1, row 2 sends
      // 6 + 2 + 1 = 9.
      if (c.network) c.network->BattlePass(5, v.page * kPassPageRows + v.selected + 1);
    } else {
      r6m::PushNotice(c,
                      r6m::AppText(v.claimed ? U"Ya recibiste esa recompensa."
                                             : U"Completa la misi\u00f3n primero."),
                      r6m::kNoticeColour, c.now);
    }
  }
  for (size_t i = 0; i < b.rows.size(); ++i) {
    if (!r6m::SameBox(pressed, b.rows[i])) continue;
    // A second tap on the same row deselects it. The reward card is dropped too, as its index
    // belonged to the previous mission's rewards.
    v.selected = v.selected == int32_t(i) ? -1 : int32_t(i);
    v.rewardTip = -1;
  }
  for (size_t i = 0; i < b.rewards.size(); ++i) {
    if (r6m::SameBox(pressed, b.rewards[i])) v.rewardTip = v.rewardTip == int32_t(i) ? -1 : int32_t(i);
  }
}

bool WheelBattlePass(BattlePassWindow& w, float x, float y, float delta) {
  BattlePassView& v = w.view;
  if (!v.open || !r6m::BoxHolds(w.buttons.panel, x, y)) return false;
  const int32_t turned = r6m::ScrollRows(v.page, w.wheelCarry, delta, v.pages - 1);
  // Compared before the page is stored, so a wheel movement that turns no page keeps the
  // selection.
  if (turned != v.page) v.selected = -1;
  v.page = turned;
  return true;
}

}  // namespace r6app
