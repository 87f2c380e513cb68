// The character window's look choice (desktop layout, kit art or classic
// art) and its classic look. Every classic control is placed by its sprite:
// a sprite the sheets lack draws nothing and leaves a zero box, so a control
// without art cannot be pressed.
#include <algorithm>
#include <map>
#include <string>

#include "ui/hud/character.h"
#include "ui/hud/character_quest_rows.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

namespace {

// The classic window's size in unscaled units, lower than the desktop look's.
constexpr float kWidth = 253, kHeight = 361;
constexpr uint32_t kGroupColour = 0xFFE3AD;
constexpr Paint kSelected{0xFFF3A0, 0.3f};
// The face that Fitted falls back to when a text is too wide for its slot.
constexpr Hud::FontId kSmallFont = 14;

// Keys by page, looked up through Say for the title bar.
const char* const kTitles[4] = {"CHARACTER_MAIN", "CHARACTER_SKILL", "CHARACTER_ACTION",
                                "CHARACTER_QUEST"};
// One picture holds the whole tab strip with the page's tab chosen, so changing the page changes
// the picture.
const char* const kTabPictures[4] = {"windows/tab_1", "windows/tab_2", "windows/tab_3",
                                     "windows/tab_4"};
// The four page tabs over the tab strip: x, width (y 333, height 27).
constexpr float kTabs[4][2] = {{6, 53}, {61, 67}, {130, 61}, {192, 55}};

// One frame of the classic window: its corner, scale and drawing target.
struct Classic : DesignPen {
  // The place is scaled here, but the width is handed on in unscaled units.
  void Bar(float dx, float dy, float width) const {
    hud.ClientHorizontalBar(view, shaders, x + dx * s, y + dy * s, width);
  }
  void Text(const std::u32string& text, float dx, float dy) const {
    hud.ClientText(text, x + dx * s, y + dy * s, false, kWhite);
  }
  // Centred in the box, in the small face when the client font overflows it.
  // A box that was not drawn carries no text.
  void Fitted(const std::u32string& text, const Box& box) const {
    if (box.w <= 0) return;
    // Two units stay free on each side. In a box 100 wide at scale 1, a text wider than 96 changes
    // to the small face.
    const Hud::FontId font =
        hud.Width(hud.clientFont, text) > box.w - 4 * s ? kSmallFont : hud.clientFont;
    hud.TextCentred(font, text, box.x + box.w / 2, box.y + box.h / 2, kWhite, true);
  }
  // A number beside its label, 64 units in, on the label's middle.
  void Points(const Box& label, int64_t value) const {
    // A label that was not drawn has no place to offer, so its number is left out with it.
    if (label.w <= 0) return;
    hud.ClientText(NumberText(value), label.x + 64 * s, label.y + label.h / 2, false, kWhite);
  }
  // A number centred under its label, 27 units below the label's top.
  void UnderLabel(const Box& label, int64_t value) const {
    if (label.w <= 0) return;
    hud.ClientText(NumberText(value), label.x + label.w / 2, label.y + 27 * s, true, kWhite);
  }
  // A level text ending 31 units into its cell.
  void Level(const std::u32string& text, const Box& cell) const {
    if (text.empty()) return;
    hud.ClientText(text, cell.x + 31 * s - hud.Width(hud.clientFont, text), cell.y + 26 * s,
                   false, kWhite);
  }
  // The selection's glow over a cell, before anything that lies on the cell.
  void Cover(const Box& cell) const { Fill(cell, 0, kSelected); }
  void Flush() const { hud.shapes.Flush(view, shaders.shapesProgram); }
};

// Most lines nest two steps: Sprite draws the slot or label and returns its box, then the outer
// call puts the text there. A missing sprite therefore drops its text as well.
void DrawSheetPage(const Classic& c, const CharacterView& v, CharacterButtons& b) {
  c.Fitted(v.guild, c.Sprite("public/parameter_slot_03", 60, 34));
  c.Fitted(v.name, c.Sprite("public/parameter_slot_03", 153, 34));
  c.UnderLabel(c.Sprite("windows/label_level", 12, 61), v.level);
  c.UnderLabel(c.Sprite("windows/label_cur_exp", 56, 61), v.exp);
  c.UnderLabel(c.Sprite("windows/label_last_exp", 153, 61), v.restExp);
  // The face goes first and its frame after it, so that the frame covers the picture's edge.
  if (!v.face.empty()) {
    c.hud.Image(c.view, c.shaders, c.hud.Icon(v.face), c.At(11, 11, 45, 45), kWholePicture, 1,
                false);
  }
  c.Sprite("game/windows/box_face", 7, 7);
  c.Bar(15, 108, 223);
  c.Sprite("windows/label_std", 16, 109);
  c.Points(c.Sprite("windows/label_uppt", 153, 111), v.statPoints);
  c.Sprite("windows/label_std_item1", 20, 131);
  c.Sprite("windows/label_std_item2", 103, 130);
  // Vitality, intelligence, strength and dexterity, the order of statPlus. The values beside them
  // pair by row: HP next to vitality, SP next to intelligence.
  const int32_t stats[4] = {v.ht, v.iq, v.st, v.dx};
  const std::u32string* values[4] = {&v.hp, &v.sp, &v.attack, &v.defence};
  for (int k = 0; k < 4; ++k) {
    const float row = 132 + 23 * float(k);
    c.Fitted(NumberText(stats[k]), c.Sprite("public/parameter_slot_00", 53, row));
    // Without points nothing is written to statPlus, which then keeps what ResetCharacterButtons
    // left there.
    if (v.statPoints >= 1) {
      b.statPlus[size_t(k)] = c.Sprite("game/windows/btn_plus_up", 94, row + 3);
    }
    c.Fitted(*values[k], c.Sprite("public/parameter_slot_03", 148, row));
  }
  c.Bar(15, 227, 223);
  c.Sprite("windows/label_ext", 16, 229);
  c.Sprite("windows/label_ext_item1", 14, 252);
  c.Sprite("windows/label_ext_item2", 131, 253);
  // Listed across and then down, because even entries go into the left column and odd ones into
  // the right.
  const std::u32string* extras[6] = {&v.moveSpeed,    &v.magicAttack, &v.attackSpeed,
                                     &v.magicDefence, &v.castSpeed,   &v.arrowDodge};
  for (int k = 0; k < 6; ++k) {
    // Entry 3 lands at 186, 277: right column, second row. The integer division k / 2 gives the
    // row.
    const float dx = k % 2 == 0 ? 69 : 186, dy = 254 + 23 * float(k / 2);
    c.Fitted(*extras[k], c.Sprite("public/parameter_slot_01", dx, dy));
  }
}

void DrawSkillRows(const Classic& c, const CharacterView& v, CharacterButtons& b) {
  const float s = c.s;
  // Looked up once for the page; without the picture every skill gets a zero plus box.
  const bool plus = c.hud.FindSprite("game/windows/btn_plus_up") != nullptr;
  // The board has room for four rows of two skills; further skills are neither drawn nor given a
  // box.
  const size_t shown = std::min<size_t>(v.skills.size(), 8);
  for (size_t i = 0; i < shown; ++i) {
    const CharacterView::Skill& skill = v.skills[i];
    // Skill 5 lands at 129, 138: right column, third row.
    const float dx = i % 2 == 0 ? 17 : 129, dy = 66 + 36 * float(i / 2);
    // Perfect (3) has no picture of its own: it shows the grand master's.
    const int32_t bright = std::clamp(skill.grade, 0, 2);
    for (int32_t g = 0; g < 3; ++g) {
      const Box cell = c.At(dx + 37 * float(g), dy, 32, 32);
      c.hud.DrawSpriteIn(c.view, c.shaders, "public/slot_base", cell, 1);
      const ScreenImage& icon = skill.grades[size_t(g)];
      const float uv[4] = {icon.uMin, icon.vMin, icon.uMax, icon.vMax};
      c.hud.Image(c.view, c.shaders, icon, cell, uv, g == bright ? 1 : 0.35f, false);
      // Exactly one column passes this test, since the grade is clamped to the columns there are.
      // So each skill pushes one slot box and skillSlots keeps the order of v.skills.
      if (g != bright) continue;
      c.Level(skill.level, cell);
      b.skillSlots.push_back(cell);
      if (v.selectedSkill == int32_t(i)) c.Cover(cell);
    }
    // The plus stays on the first grade's cell whichever grade is current.
    const Box first = c.At(dx, dy, 32, 32);
    b.skillPlus.push_back(skill.canRaise && plus
                              ? c.hud.DrawSprite(c.view, c.shaders, "game/windows/btn_plus_up",
                                                 first.x + 19 * s, first.y, 1, 1)
                              : Box{});
  }
}

void DrawSupportGrid(const Classic& c, const CharacterView& v, CharacterButtons& b) {
  // The twelve empty cells come first, so that the icons drawn in the second loop lie on them.
  for (int j = 0; j < 12; ++j) {
    const Box cell = c.At(18 + 37 * float(j % 6), j < 6 ? 245 : 281, 32, 32);
    c.hud.DrawSpriteIn(c.view, c.shaders, "public/slot_base", cell, 1);
  }
  for (size_t i = 0; i < v.supports.size(); ++i) {
    const CharacterView::Support& support = v.supports[i];
    // The same grid worked out from the slot number: slot 8 is column 2 of row 1, at 92, 281.
    const Box cell =
        c.At(18 + 37 * float(support.slot % 6), 245 + 36 * float(support.slot / 6), 32, 32);
    c.hud.DrawSpriteIn(c.view, c.shaders, support.icon, cell, 1);
    c.Level(support.level, cell);
    // Supports count from 100 in the selection, by their place in the list and not by slot.
    if (v.selectedSkill == 100 + int32_t(i)) c.Cover(cell);
    b.supportSlots.push_back(cell);
  }
}

void DrawSkillPage(const Classic& c, const CharacterView& v, CharacterButtons& b) {
  c.Bar(15, 41, 223);
  // Cleared first, so that without a horse group there are no tabs to press.
  b.groupTabs = {};
  if (v.hasHorseGroup) {
    const char* chosen = "game/windows/skill_tab_button_03";
    const char* other = "game/windows/skill_tab_button_01";
    // The two pictures swap with the chosen group; tab 0 is the skill group and tab 1 the horse
    // group.
    b.groupTabs[0] = c.Sprite(v.horseGroup ? other : chosen, 20, 43);
    b.groupTabs[1] = c.Sprite(v.horseGroup ? chosen : other, 65, 43);
    const std::u32string* names[2] = {&v.skillGroupName, &v.horseGroupName};
    for (size_t k = 0; k < 2; ++k) {
      const Box& tab = b.groupTabs[k];
      if (tab.w <= 0) continue;
      c.hud.ClientText(*names[k], tab.x + tab.w / 2, tab.y + tab.h / 2, true, kGroupColour);
    }
  } else {
    c.Text(v.skillGroupName, 22, 49);
  }
  c.Points(c.Sprite("windows/label_uppt", 160, 44), v.skillPoints);
  // The board lies under the skill cells and has to be drawn before them.
  c.Sprite("game/windows/skill_board", 13, 62);
  DrawSkillRows(c, v, b);
  c.Bar(15, 224, 223);
  c.Text(c.hud.Say("SKILL_SUPPORT_TITLE"), 22, 232);
  c.Points(c.Sprite("windows/label_uppt", 160, 227), v.supportPoints);
  DrawSupportGrid(c, v, b);
}

void DrawEmotePage(const Classic& c, CharacterButtons& b) {
  c.Bar(12, 35, 223);
  c.Text(c.hud.Say("CHARACTER_NORMAL_ACTION"), 15, 43);
  c.Bar(12, 182, 223);
  c.Text(c.hud.Say("CHARACTER_MUTUAL_ACTION"), 15, 190);
  const std::map<int32_t, std::string>& pictures = EmotePictures();
  // Own and shared emotes alternate, cell by cell.
  for (int32_t j = 0; j < 18; ++j) {
    const float dx = 30 + 32 * float(j % 6), row = 32 * float(j / 6);
    // Both grids share column and row and differ in their top and first number. For j = 7 the
    // cells are number 8 at 62, 89 and number 58 at 62, 236.
    for (const auto& [top, number] : {std::pair{57.0f, j + 1}, std::pair{204.0f, j + 51}}) {
      const Box cell = c.At(dx, top + row, 32, 32);
      c.hud.DrawSpriteIn(c.view, c.shaders, "public/slot_base", cell, 1);
      const auto it = pictures.find(number);
      // A number without a picture still shows its empty cell but gets no press box.
      if (it == pictures.end()) continue;
      c.hud.DrawSpriteIn(c.view, c.shaders, it->second, cell, 1);
      // Box and number are pushed together, so an index means the same emote in both lists.
      b.emoteSlots.push_back(cell);
      b.emoteIds.push_back(number);
    }
  }
}

}  // namespace

void DrawCharacter(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                   float screenHeight, const CharacterView& v, CharacterButtons& b) {
  // Has to come before the details, which are placed by the window box that this call writes.
  DrawCharacterWindow(hud, view, shaders, screenWidth, screenHeight, v, b);
  DrawCharacterDetails(hud, view, shaders, screenWidth, screenHeight, v, b);
}

void DrawCharacterWindow(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                         float screenHeight, const CharacterView& v, CharacterButtons& b) {
  // Done before the open test, so that a closed window leaves no boxes of an earlier frame to be
  // pressed.
  ResetCharacterButtons(b);
  if (!v.open) return;
  switch (ChooseLook(hud, {"characterwindow"}, "ui/hud/char_tab")) {
    case Look::Desktop:
      return DrawPcCharacter(hud, view, shaders, screenWidth, screenHeight, v, b);
    case Look::Kit:
      return DrawKitCharacter(hud, view, shaders, screenWidth, screenHeight, v, b);
    default:
      return DrawClassicCharacter(hud, view, shaders, screenWidth, screenHeight, v, b);
  }
}

Box ClassicWindowBox(float screenWidth, float screenHeight, float s, const CharacterView& v,
                     float w, float h) {
  // A negative coordinate means that the window has not been placed: it then starts 24 units from
  // the left.
  float x = v.x >= 0 ? v.x : 24 * s;
  // The default centres a height of 398 units whatever h is passed, so both looks start at the
  // same y: 301 on a screen 1000 high at scale 1.
  float y = v.y >= 0 ? v.y : (screenHeight - 398 * s) / 2;
  // On a screen smaller than the window its top-left corner stays on screen.
  x = std::max(0.0f, std::min(x, screenWidth - w * s));
  // The outer maximum comes last, so when the window is larger than the screen the top edge wins
  // over the bottom.
  y = std::max(0.0f, std::min(y, screenHeight - h * s));
  return Box{x, y, w * s, h * s};
}

// Draws from back to front: the board, the title, the tab strip and then the page on top.
void DrawClassicCharacter(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                          float screenHeight, const CharacterView& v, CharacterButtons& b) {
  const float s = hud.uiScale;
  b.window = ClassicWindowBox(screenWidth, screenHeight, s, v, kWidth, kHeight);
  const float x = b.window.x, y = b.window.y;
  const Classic c{hud, view, shaders, x, y, s};
  hud.ClientBoard(view, shaders, b.window, false, true);
  const int32_t page = std::clamp(v.page, 0, 3);
  // The character page's title starts further right to leave the corner to the face. Both forms
  // end at 246 units: 61 + 185 and 8 + 238.
  const float titleX = page == 0 ? 61 : 8, titleWidth = page == 0 ? 185 : 238;
  b.close = hud.ClientTitleBar(view, shaders, x + titleX * s, y + 7 * s, titleWidth,
                               hud.Say(kTitles[page]));
  // Twenty units shorter than the bar, so a drag does not begin on the close button.
  b.titleBar = c.At(titleX, 7, titleWidth - 20, 23);
  c.Sprite(kTabPictures[page], 0, 328);
  // These boxes lie over parts of the one strip picture, whose tabs have uneven widths, hence the
  // table.
  for (size_t k = 0; k < 4; ++k) b.tabs[k] = c.At(kTabs[k][0], 333, kTabs[k][1], 27);
  switch (page) {
    case 0:
      DrawSheetPage(c, v, b);
      break;
    case 1:
      DrawSkillPage(c, v, b);
      break;
    case 2:
      DrawEmotePage(c, b);
      break;
    default:
      // Page 3, the only one left after the clamp. The row code is shared with the desktop look,
      // which passes a different box.
      DrawQuestRows(hud, view, shaders, c.At(14, 38, 222, 310), s, false, v, b);
      break;
  }
  // Shapes first and text after them, so that the remaining shapes do not cover the writing.
  c.Flush();
  hud.FlushText(view, shaders);
}

}  // namespace r6m
