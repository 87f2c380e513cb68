// The character window's presses and the drag on its details panel. Boxes
// are matched by address: the last frame's drawing wrote them, so a control
// that was not drawn (width 0, absent from its vector) is never reached.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/hud/desktop_keys.h"
#include "app/hud/quick_slots.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_requests.h"
#include "app/world/skill_use.h"
#include "ui/hud/character.h"
#include "ui/kit/box_position.h"
#include "ui/tables/game_tables.h"

namespace r6m {

namespace {

void Send(const WindowContext& c, const std::string& line) {
  if (c.send) c.send(line);
}

const r6net::Entity* Player(const WindowContext& c) {
  return c.snapshot ? r6app::FindEntity(c, c.snapshot->mainVid) : nullptr;
}

int32_t SkillLevelOf(const WindowContext& c, uint32_t skill) {
  if (!c.snapshot || skill >= c.snapshot->skillLevels.size()) return 0;
  return c.snapshot->skillLevels[skill].level;
}

// The first drawn box under the point that has a value paired with it; -1
// for none.
template <typename T>
int32_t PairAt(const std::vector<Box>& boxes, const std::vector<T>& values, float x, float y) {
  const size_t n = std::min(boxes.size(), values.size());
  for (size_t i = 0; i < n; ++i) {
    if (BoxHolds(boxes[i], x, y)) return int32_t(i);
  }
  return -1;
}

}  // namespace

void TapCharacterSkill(CharacterWindow& w, const WindowContext& c, int32_t selection,
                       uint32_t skill, double now) {
  CharacterState& s = w.state;
  if (selection == s.lastTapIndex) {
    const double dt = now - s.lastTapTime;
    s.lastTapTime = now;
    if (dt < 0.4) {
      w.view.selectedSkill = selection;
      const r6net::Entity* player = Player(c);
      if (selection >= 100) {
        // The summon needs no entity of the player: it goes straight out.
        if (skill == 131) {
          if (c.network) c.network->UseSkill(131, 0);
          return;
        }
        if (skill != 122 || SkillLevelOf(c, 122) < 1 || !player) return;
      } else if (!player) {
        return;
      }
      const SkillInfo* record = c.tables ? c.tables->skillBook.Find(skill) : nullptr;
      if (record) r6app::UseSkill(c, *player, skill, now);
      return;
    }
  } else {
    s.lastTapIndex = selection;
    s.lastTapTime = now;
  }
  w.view.selectedSkill = w.view.selectedSkill == selection ? -1 : selection;
}

void PressCharacter(CharacterWindow& w, const WindowContext& c, const Box& box, double now) {
  CharacterView& v = w.view;
  CharacterButtons& b = w.buttons;
  CharacterState& s = w.state;
  if (&box == &b.titleBar || &box == &b.detailsBoard || &box == &b.questList) return;
  const int32_t detailRow = BoxPosition(b.detailRows, box);
  // The release that ends a drag on the rows is no tap on them.
  if (detailRow >= 0 && s.detailDrag.moved) return;
  if (BoxPosition(b.questRows, box) >= 0 && s.questDrag.moved) return;
  UiSound(c, "click");
  if (&box == &b.close) {
    v.open = false;
    return;
  }
  if (&box == &b.detailsToggle || &box == &b.detailsClose) {
    v.detailsOpen = &box == &b.detailsToggle ? !v.detailsOpen : false;
    s.shownDetailTip = -1;
    return;
  }
  if (&box == &b.detailsUp || &box == &b.detailsDown) {
    const bool desktop = c.touch && c.touch->desktop;
    const int32_t step = desktop ? 1 : 2;
    v.detailsScroll += &box == &b.detailsUp ? -step : step;
    return;
  }
  if (detailRow >= 0) {
    const int32_t index =
        size_t(detailRow) < b.detailRowIndex.size() ? b.detailRowIndex[size_t(detailRow)] : -1;
    s.shownDetailTip = s.shownDetailTip == index ? -1 : index;
    return;
  }
  if (const int32_t tab = BoxPosition(b.tabs, box); tab >= 0) {
    v.page = tab;
    return;
  }
  if (const int32_t row = BoxPosition(b.questRows, box); row >= 0) return PressQuestRow(w, c, row);
  if (&box == &b.questUp || &box == &b.questDown) {
    const int32_t next = v.questScroll + (&box == &b.questUp ? -1 : 1);
    v.questScroll = std::max(0, std::min(next, b.questMaxScroll));
    return;
  }
  if (const int32_t group = BoxPosition(b.groupTabs, box); group >= 0) {
    v.horseGroup = group == 1;
    v.selectedSkill = -1;
    return;
  }
  if (&box == &b.basePage || &box == &b.conquerorPage) {
    v.showConqueror = &box == &b.conquerorPage;
    return;
  }
  if (const int32_t stat = BoxPosition(b.statPlus, box); stat >= 0) {
    static const char* const kBase[4] = {"/stat ht", "/stat iq", "/stat st", "/stat dx"};
    static const char* const kConqueror[4] = {
        "/conqueror_stat brv_str", "/conqueror_stat brv_hp", "/conqueror_stat brv_move",
        "/conqueror_stat brv_inmune"};
    Send(c, (v.showConqueror ? kConqueror : kBase)[stat]);
    return;
  }
  const size_t skills = s.skillNumbers.size();
  if (const int32_t i = BoxPosition(b.skillSlots, box); i >= 0) {
    if (size_t(i) < skills) TapCharacterSkill(w, c, i, s.skillNumbers[size_t(i)], now);
    return;
  }
  if (const int32_t i = BoxPosition(b.supportSlots, box); i >= 0) {
    if (size_t(i) < s.supportNumbers.size()) {
      TapCharacterSkill(w, c, 100 + i, s.supportNumbers[size_t(i)], now);
    }
    return;
  }
  if (const int32_t i = BoxPosition(b.skillPlus, box); i >= 0 && size_t(i) < skills) {
    Send(c, "/skillup " + std::to_string(s.skillNumbers[size_t(i)]));
  }
}

bool RightClickCharacter(const CharacterWindow& w, const WindowContext& c, float x, float y,
                         uint32_t targetVid) {
  if (!w.view.open) return false;
  const CharacterButtons& b = w.buttons;
  const CharacterState& s = w.state;
  if (const int32_t i = PairAt(b.skillSlots, s.skillNumbers, x, y); i >= 0) {
    Request(c, kRequestUseSkill, std::to_string(s.skillNumbers[size_t(i)]));
    return true;
  }
  if (const int32_t i = PairAt(b.supportSlots, s.supportNumbers, x, y); i >= 0) {
    const uint32_t skill = s.supportNumbers[size_t(i)];
    // The learned support skill only once it has a level; the server's own
    // support skill always.
    const bool learned = SkillLevelOf(c, skill) > 0;
    if ((skill == r6m::kLearnedSupportSkill && learned) ||
        skill == r6m::kServerSupportSkill) {
      Request(c, kRequestUseSkill, std::to_string(skill));
    }
    return true;
  }
  if (const int32_t i = PairAt(b.emoteSlots, b.emoteIds, x, y); i >= 0) {
    UiSound(c, "click");
    r6m::PressEmotion(c, b.emoteIds[size_t(i)], targetVid);
    return true;
  }
  return false;
}

bool DragCharacterWindow(CharacterWindow& w, WindowDrag& drag, const Box* held, int32_t press,
                         HeldPoint finger, HeldPoint start) {
  if (held != &w.buttons.titleBar) return false;
  HeldPoint corner{w.buttons.window.x, w.buttons.window.y};
  DragWindow(drag, press, finger, start, corner);
  w.view.x = corner.x;
  w.view.y = corner.y;
  return true;
}

namespace {

// The pick a drag from box `held` takes: a skill row's position, or 100 +
// the cell of the learned support skill once it has a level; -1 for any
// other box.
int32_t DragPick(const CharacterWindow& w, const WindowContext& c, const Box* held) {
  if (!held) return -1;
  if (const int32_t i = BoxPosition(w.buttons.skillSlots, *held); i >= 0) {
    return size_t(i) < w.state.skillNumbers.size() ? i : -1;
  }
  const int32_t k = BoxPosition(w.buttons.supportSlots, *held);
  if (k < 0) return -1;
  // The quick bar's own rule for a carried support cell.
  int32_t pick = 100 + k;
  r6m::QuickPicks picks;
  picks.characterPicked = &pick;
  picks.supportSkills = &w.state.supportNumbers;
  return r6m::PickedSkillVnum(c, picks) != 0 ? pick : -1;
}

}  // namespace

bool StartCharacterDrag(CharacterWindow& w, const WindowContext& c, const Box* held,
                        const DesktopPicks& picks) {
  const int32_t pick = DragPick(w, c, held);
  if (pick < 0) return false;
  ClearDesktopPicks(picks);
  w.view.selectedSkill = pick;
  return true;
}

void CloseCharacterTip(CharacterWindow& w, CharacterTip tip) {
  switch (tip) {
    case CharacterTip::kSkill: w.view.selectedSkill = -1; return;
    case CharacterTip::kDetail: w.state.shownDetailTip = -1; return;
  }
}

void DragCharacterDetails(CharacterWindow& w, const WindowContext& c, const Box* held,
                          float heldY, float startY) {
  CharacterState::DetailDrag& d = w.state.detailDrag;
  const CharacterButtons& b = w.buttons;
  const bool onPanel =
      held && (held == &b.detailsBoard || BoxPosition(b.detailRows, *held) >= 0);
  if (b.detailRowStep <= 0 || !onPanel) {
    // The release that ended a moved drag was dispatched in the frame the drag
    // ended; from the next frame on, taps on the rows count again.
    if (!d.active) d.moved = false;
    d.active = false;
    return;
  }
  const float toPixels = c.height / std::max(c.windowHeight, 1.0f);
  const float y = heldY * toPixels;
  // A slow frame may carry the press and its first moves together: the drag
  // counts from where the press went down.
  if (!d.active) d = {true, false, startY * toPixels, w.view.detailsScroll};
  if (!d.moved && std::fabs(y - d.startY) <= 0.3f * b.detailRowStep) return;
  d.moved = true;
  const int32_t rows = int32_t(std::lround((y - d.startY) / b.detailRowStep));
  w.view.detailsScroll = std::max(0, d.startScroll - rows);
}

const std::map<int32_t, std::string>& EmotePictures() {
  static const std::map<int32_t, std::string> pictures = {
      {1, "game/windows/emotion_clap"},      {2, "icon/action/congratulation"},
      {3, "icon/action/forgive"},            {4, "icon/action/angry"},
      {5, "icon/action/attractive"},         {6, "icon/action/sad"},
      {7, "icon/action/shy"},                {8, "icon/action/cheerup"},
      {9, "icon/action/banter"},             {10, "icon/action/joy"},
      {11, "game/windows/emotion_cheers_1"}, {12, "game/windows/emotion_cheers_2"},
      {13, "icon/action/dance1"},            {14, "icon/action/dance2"},
      {15, "icon/action/dance3"},            {16, "icon/action/dance4"},
      {17, "icon/action/dance5"},            {18, "icon/action/dance6"},
      {51, "game/windows/emotion_kiss"},     {52, "game/windows/emotion_french_kiss"},
      {53, "game/windows/emotion_slap"},
  };
  return pictures;
}

}  // namespace r6m
