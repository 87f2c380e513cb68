// The biologist's mission table, the ready notice, the per-frame view and
// the presses.
#include "features/progression/biologist.h"

#include <algorithm>
#include <limits>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "features/progression/track_format.h"
#include "net/server_clock.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace r6app {

namespace {

// The item's picture, its top cell's height and one piece; an unknown item
// leaves the cell as it was.
void SlotOf(const r6m::WindowContext& c, uint32_t item, PassCell& cell) {
  // Item 0, a missing table and an unlisted number all end in a null info. UpdateBiologist passes
  // cells of a view it has just reset, so there the icon stays empty and TopCell draws nothing.
  const r6m::ItemInfo* info = item != 0 && c.tables ? r6m::FindItemInfo(*c.tables, item) : nullptr;
  if (!info) return;
  cell.icon = info->icon;
  // Held to 1..3 because TopCell divides the picture by it: a size of 2 shows the upper half.
  cell.cells = std::clamp(info->size, 1, 3);
  cell.count = 1;
}

void AddCount(int64_t& sum, uint32_t item, const r6net::InventoryItem& stack) {
  if (stack.vnum == item) sum += std::max<int64_t>(stack.count, 1);
}

}  // namespace

// The lambda fills the table on the first call; later calls return the same vector, so fetching it
// every frame copies nothing. New rows belong at the end, since one put in the middle would shift
// the mission numbers of the rows after it.
const std::vector<BioMission>& BioMissions() {
  static const std::vector<BioMission> table = [] {
    // The first five arguments share one type, so two swapped numbers in a row would still
    // compile. A row with fewer than four bonuses leaves the other pairs null, and UpdateBiologist
    // skips those.
    auto row = [](int32_t level, int32_t item, int32_t count, int32_t cooldown, int32_t stone,
                  std::array<BioBonus, 4> bonuses, bool chooseOne) {
      return BioMission{level, item, count, cooldown, stone, bonuses, chooseOne};
    };
    // With the empty row in front, mission 3 is the level 50 row: 15 pieces of item 30015.
    return std::vector<BioMission>{
        BioMission{},
        row(30, 30006, 10, 600, 30220, {{{"APPLY_DEF_GRADE_BONUS", 30}}}, false),
        row(40, 30047, 15, 600, 30221, {{{"APPLY_ATT_GRADE_BONUS", 40}}}, false),
        row(50, 30015, 15, 900, 30222, {{{"APPLY_ATTBONUS_MONSTER", 5}}}, false),
        row(60, 30050, 20, 900, 30223,
            {{{"APPLY_ATTBONUS_STONE", 4}, {"APPLY_ATTBONUS_BOSS", 4}}}, true),
        row(70, 300004, 25, 1800, 30224,
            {{{"APPLY_ATTBONUS_BOSS", 6}, {"APPLY_ATTBONUS_STONE", 6}}}, true),
        row(80, 300005, 30, 1800, 30225, {{{"APPLY_MAX_HP", 1000}, {"APPLY_CAST_SPEED", 10}}},
            true),
        row(85, 300006, 40, 2700, 30226,
            {{{"APPLY_RESIST_WARRIOR", 10},
              {"APPLY_RESIST_ASSASSIN", 10},
              {"APPLY_RESIST_VAEL", 10},
              {"APPLY_RESIST_SHAMAN", 10}}},
            false),
        row(90, 300007, 50, 3600, 30227,
            {{{"APPLY_ATTBONUS_WARRIOR", 10},
              {"APPLY_ATTBONUS_ASSASSIN", 10},
              {"APPLY_ATTBONUS_VAEL", 10},
              {"APPLY_ATTBONUS_SHAMAN", 10}}},
            false),
        row(92, 300008, 10, 7200, 30228,
            {{{"APPLY_MAX_HP", 1200}, {"APPLY_DEF_GRADE_BONUS", 120}, {"APPLY_ATT_GRADE_BONUS", 50}}},
            true),
        row(94, 300009, 20, 7200, 30229,
            {{{"APPLY_MAX_HP", 1500}, {"APPLY_DEF_GRADE_BONUS", 140}, {"APPLY_ATT_GRADE_BONUS", 60}}},
            true),
        row(98, 300010, 35, 10800, 30230,
            {{{"APPLY_ATTBONUS_MONSTER", 10}, {"APPLY_RESIST_HUMAN", 10}}}, true),
        row(100, 300011, 35, 10800, 30231,
            {{{"APPLY_ATTBONUS_STONE", 10}, {"APPLY_MELEE_MAGIC_ATTBONUS_PER", 10}}}, true),
        row(105, 300012, 35, 10800, 30232,
            {{{"APPLY_ATTBONUS_BOSS", 10}, {"APPLY_ATTBONUS_HUMAN", 10}}}, true),
    };
  }();
  return table;
}

int32_t BioOwned(const r6m::WindowContext& c, uint32_t item) {
  if (!c.snapshot) return 0;
  // Wide: many large stacks would pass the int32 range.
  int64_t sum = 0;
  for (const auto& [cell, stack] : c.snapshot->inventory) AddCount(sum, item, stack);
  for (const auto& [window, cells] : c.snapshot->specialStorages) {
    for (const auto& [cell, stack] : cells) AddCount(sum, item, stack);
  }
  // Clamped before the cast: 3000000000 pieces return 2147483647 instead of wrapping to a negative
  // number.
  return int32_t(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

void UpdateBiologist(BiologistWindow& w, const r6m::WindowContext& c, const r6net::Entity& player,
                     const BioNames& names) {
  const bool notify = c.settings && c.settings->bio_notify;
  // A readyAt of 0 means no end time is set, so it brings no notice. With readyAt 1000 the test
  // fails at clock 999 and passes at 1000.
  if (!w.notified && w.state == 1 && w.readyAt >= 1 &&
      r6net::ServerClock() >= w.readyAt) {
    // Marked even when the setting is off, so switching notices on later does not bring up one
    // that is already past.
    w.notified = true;
    if (notify) {
      r6m::ChatText line;
      line.text = r6m::AppText(U"[Bi\u00f3logo] - ") + ContextSay(c, "BIO_CAN_GIVE_ITEM");
      line.colour = 0x6AFF84;
      r6m::PushChat(c, {c.now, std::move(line)}, -1, {});
    }
  }
  BiologistView& v = w.view;
  if (!v.open) return;
  const std::vector<BioMission>& table = BioMissions();
  // Apart from `open`, nothing in the view outlives a frame; lasting values sit in the window and
  // are copied in again. Without this reset bonusLines would grow with each refill, and the early
  // return below would leave the flags of an earlier mission standing.
  v = BiologistView{};
  v.open = true;
  v.useAidA = w.useAidA;
  v.useAidB = w.useAidB;
  v.notify = notify;
  v.title = ContextSay(c, "BIO_TITLE");
  v.giveLabel = ContextSay(c, "BIO_GIVE_MISSION");
  v.giftLabel = ContextSay(c, "BIO_GIFT");
  SlotOf(c, kBioAidA, v.aidSlotA);
  SlotOf(c, kBioAidB, v.aidSlotB);
  // This also guards the table index below. Returning here leaves canGive and hasMission false, so
  // the drawing greys the button and shows an empty slot.
  if (w.state == 0 || w.mission < 1 || w.mission >= int32_t(table.size())) {
    v.missionLine = U"-";
    v.status = ContextSay(c, "BIO_DONT_HAVE_MISSION");
    return;
  }
  const BioMission& m = table[size_t(w.mission)];
  v.hasMission = true;
  const std::u32string itemName = names.itemName ? names.itemName(uint32_t(m.item)) : U"";
  v.missionLine = U"Nivel " + r6m::DecimalText(m.level) + U": " + itemName;
  // Past the handing-in state the full count is shown, whatever `delivered` holds: mission 1 in
  // state 2 reads "10 / 10".
  v.countLine = r6m::DecimalText(w.state == 1 ? w.delivered : m.count) + U" / " +
                r6m::DecimalText(m.count);
  // The slot shows what is wanted next. In mission 1 with 4 of 10 delivered it is item 30006; with
  // all 10, or in a later state, it is the stone 30220.
  const bool pieces = w.state == 1 && w.delivered != m.count;
  SlotOf(c, uint32_t(pieces || m.stone == 0 ? m.item : m.stone), v.missionSlot);
  // The snapshot's level wins unless it is 0; the entity's level stands in until then.
  const int32_t level =
      c.snapshot && c.snapshot->level != 0 ? c.snapshot->level : player.level;
  v.levelTooLow = level < m.level;
  // Without the tables the raw APPLY_ name is shown, and its value is left out.
  for (const BioBonus& bonus : m.bonuses) {
    if (!bonus.apply) continue;
    v.bonusLines.push_back(c.tables ? r6m::AffectString(c.tables->gameStrings, bonus.apply,
                                                        bonus.value)
                                    : r6m::DecodeUtf8(bonus.apply));
  }
  v.choosingGift = w.state == 3;
  v.chooseOne = m.chooseOne;
  // States 2 and 3 choose their text first, so a readyAt still in the future cannot show a
  // countdown there or set `waiting`.
  if (w.state == 2) {
    v.status = ContextSay(c, "BIO_FIND_STONE");
  } else if (w.state == 3) {
    v.status = ContextSay(c, "BIO_CHOOSE_GIFT");
  } else if (const int64_t now = r6net::ServerClock(); w.readyAt != 0 && w.readyAt > now) {
    // Compared before subtracting: a far-past end from the server cannot overflow.
    const int64_t r = w.readyAt - now;
    // Days, hours, minutes and seconds, in the order the text's places are filled: 93784 seconds
    // give 1, 2, 3 and 4.
    const std::vector<std::u32string> parts = {
        r6m::DecimalText(r / 86400), r6m::DecimalText((r / 3600) % 24),
        r6m::DecimalText((r / 60) % 60), r6m::DecimalText(r % 60)};
    v.status = ContextFormat(c, "BIO_TIME_TEXT", parts);
    v.waiting = true;
  } else {
    v.status = ContextSay(c, "BIO_CAN_GIVE_ITEM");
  }
  // The waiting time does not enter here: with a sufficient level the button stays lit during a
  // countdown.
  v.canGive = w.state != 3 && !v.levelTooLow;
  v.delivering = w.state == 1;
}

// The pointers lead into w.buttons, so they must be used before the next DrawBiologist, which
// replaces the gifts vector. The panel encloses the other boxes and comes last, so a search that
// takes the first hit finds a button before the background.
std::vector<const r6m::Box*> BiologistPressList(const BiologistWindow& w) {
  if (!w.view.open) return {};
  const BiologistButtons& b = w.buttons;
  std::vector<const r6m::Box*> boxes = {&b.close, &b.give, &b.shop, &b.aidA, &b.aidB, &b.notify};
  for (const r6m::Box& gift : b.gifts) boxes.push_back(&gift);
  boxes.push_back(&b.panel);
  return boxes;
}

void PressBiologist(BiologistWindow& w, const r6m::WindowContext& c, const r6m::Box& pressed) {
  const BiologistButtons& b = w.buttons;
  // The background takes the press without a click sound or any action.
  if (r6m::SameBox(pressed, b.panel)) return;
  r6m::UiSound(c, "click");
  if (r6m::SameBox(pressed, b.close)) {
    w.view.open = false;
  } else if (r6m::SameBox(pressed, b.notify)) {
    if (c.settings) {
      c.settings->bio_notify = !c.settings->bio_notify;
      // The flag is already switched in memory; without a path it is just not written to disk.
      if (c.settingsPath && !c.settingsPath->empty()) SaveSettings(*c.settingsPath, *c.settings);
    }
  } else if (r6m::SameBox(pressed, b.aidA)) {
    w.useAidA = !w.useAidA;
  } else if (r6m::SameBox(pressed, b.aidB)) {
    w.useAidB = !w.useAidB;
  } else if (r6m::SameBox(pressed, b.shop)) {
    r6m::SendCommand(c, "/open_shop 8");
  } else if (r6m::SameBox(pressed, b.give)) {
    const std::vector<BioMission>& table = BioMissions();
    const bool valid = w.mission >= 1 && w.mission < int32_t(table.size());
    // levelTooLow dates from the last refill while w.mission may have changed since, so the index
    // is checked again. In the other cases the command goes out, even with no mission, and the
    // server decides. Aid A ticked and B not sends "/bio mission 1 0".
    if (w.view.levelTooLow && valid) {
      const std::u32string text =
          r6m::GameString(c, "BIO_NEED_LEVEL", table[size_t(w.mission)].level);
      r6m::PushNotice(c, text, r6m::kNoticeColour, c.now);
    } else {
      r6m::SendCommand(c, std::string("/bio mission ") + (w.useAidA ? "1" : "0") + " " +
                              (w.useAidB ? "1" : "0"));
    }
  }
  // BonusList adds the gift boxes in the order of the bonus lines, so the index names the bonus,
  // counted from 0. The state is tested again because the boxes are from the last drawing.
  for (size_t i = 0; i < b.gifts.size(); ++i) {
    if (r6m::SameBox(pressed, b.gifts[i]) && w.state == 3) {
      r6m::SendCommand(c, "/bio gift " + std::to_string(i));
    }
  }
}

void ResetBiologistForCharacter(BiologistWindow& w) {
  // The view is left alone: an open window stays open and shows the no-mission text at its next
  // refill.
  w.state = w.mission = w.delivered = 0;
  w.readyAt = 0;
  w.notified = true;
}

}  // namespace r6app
