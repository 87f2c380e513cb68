// The character window's desktop look: the "characterwindow" layout at the
// window's place, with what the file cannot know filled in each frame (value
// texts, left-out parts, pressed toggles, the face, skills, emotes and
// quests) and the press boxes and the hovered control's tip taken from the
// boxes the layout returns. A missing element leaves its box zero.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/monotonic_clock.h"
#include "ui/hud/character.h"
#include "ui/hud/character_quest_rows.h"
#include "ui/hud/main_hud.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/layout_draw.h"
#include "ui/layouts/layout_file.h"

namespace r6m {

namespace {

// Size in unscaled units. DrawPcCharacter hands both to ClassicWindowBox, which multiplies them by
// the scale and keeps the window on the screen, so at a scale of 2 the window box is 506 by 810.
constexpr float kDesktopWidth = 253, kDesktopHeight = 405;
// Text colour for a cooldown with less than 3 left; Cooling uses white from 3 upwards.
constexpr uint32_t kShortCountdown = 0xFFD75A;

// By page: 0 character, 1 skills, 2 emotes, 3 quests.
constexpr const char* kPages[4] = {"Character_Page", "Skill_Page", "Emoticon_Page", "Quest_Page"};
// The title bars left out with their page; the character page's stays.
constexpr const char* kDesktopTitles[4] = {"", "Skill_TitleBar", "Emoticon_TitleBar", "Quest_TitleBar"};
// Same page order as kPages. PcCharacterLayoutState leaves out the three entries that are not the
// current page, so one of these remains.
constexpr const char* kDesktopTabs[4] = {"Tab_01", "Tab_02", "Tab_03", "Tab_04"};
// Unlike kDesktopTitles this has a name for page 0 too, because it is used to look up the drag and
// close boxes and not to leave titles out.
constexpr const char* kVisibleTitle[4] = {"Character_TitleBar", "Skill_TitleBar",
                                          "Emoticon_TitleBar", "Quest_TitleBar"};
// Tip texts for the tab buttons, in page order.
constexpr const char32_t* kTabLabels[4] = {U"Personaje", U"Habilidades", U"Emociones", U"Misiones"};
// By stat: vitality, intelligence, strength, dexterity.
constexpr const char* kStats[4] = {"HTH_Value", "INT_Value", "STR_Value", "DEX_Value"};
// Same stat order as kStats. The index is also the index into CharacterButtons::statPlus, so the
// two orders must stay in step.
constexpr const char* kPlus[4] = {"HTH_Plus", "INT_Plus", "STR_Plus", "DEX_Plus"};
// Index i here shows entry i of CharacterView::conquerorStats.
constexpr const char* kConquerorStats[4] = {"bravik_str_value", "bravik_hp_value",
                                            "bravik_move_value", "bravik_immune_value"};

// One frame of the window: where it is and the boxes its layout returned.
struct Pc {
  Hud& hud;
  uint16_t view;
  const HudShaders& shaders;
  float s;
  // Refers to a local of DrawPcCharacter, so a Pc must not outlive that call.
  const LayoutBoxes& boxes;
  CharacterButtons& b;

  Box At(std::string_view name) const { return BoxNamed(boxes, name); }
  // The first control offered under the pointer keeps the tip: true when
  // this one takes it, and the caller then writes its lines. Texts are only
  // looked up for the control that takes the tip.
  bool Takes(const std::string& name) const {
    // The width of the tip box doubles as the "taken" flag. This works only if the box is empty
    // when the frame starts, and it makes the order of the offers decide which control wins where
    // two overlap.
    if (b.tooltipBox.w > 0) return false;
    const Box box = At(name);
    if (!BoxHolds(box, hud.pointerX, hud.pointerY)) return false;
    b.tooltipBox = box;
    return true;
  }
  // For tips whose text is looked up by key. The lookup happens only after Takes has succeeded.
  void OfferSay(const std::string& name, const char* key) const {
    if (Takes(name)) b.tooltipLines = {{hud.Say(key), kWhite}};
  }
  // For tips written out in this code, which go through AppText instead of a key lookup.
  void OfferText(const std::string& name, const char32_t* text) const {
    if (Takes(name)) b.tooltipLines = {{AppText(text), kWhite}};
  }
  void Flush() const { hud.shapes.Flush(view, shaders.shapesProgram); }
  // A level text ending 31 units into its cell.
  void Level(const std::u32string& text, const Box& cell) const {
    if (text.empty()) return;
    // The text's width is subtracted to align it right: at scale 1 a text 12 wide starts at 19 and
    // ends at 31.
    hud.ClientText(text, cell.x + 31 * s - hud.Width(hud.clientFont, text), cell.y + 26 * s, false,
                   kWhite);
  }
  // The selection's glow over a cell.
  void Cover(const Box& cell) const {
    // Flushed at once, so that the glow is submitted at this point of the drawing and not with
    // whatever shapes are queued later.
    hud.shapes.RoundRect(cell, 0, Paint{0xFFF3A0, 0.3f}, 0, Paint{0, 0});
    Flush();
  }
  // The turning frames of a stays-on skill that is on, 15 a second.
  void ActiveEffect(const Box& cell) const {
    const double t = MonotonicSeconds();
    // The loop lasts 13/15 of a second. At t = 1.1 the remainder is about 0.233, which is 3.5
    // frames and so picks frame 3. The clamp catches a remainder that rounds up to 13, for which
    // there is no frame in the loop.
    const int frame = std::clamp(int(std::trunc(std::fmod(t, 13.0 / 15) / (1.0 / 15))), 0, 12);
    char name[40];
    std::snprintf(name, sizeof name, "public/slotactiveeffect/%02d", frame);
    // The frame's own piece of its sheet.
    ScreenImage piece;
    // Without the frame's picture the cell simply keeps its plain icon.
    if (!hud.ClientPiece(name, piece)) return;
    const float uv[4] = {piece.uMin, piece.vMin, piece.uMax, piece.vMax};
    hud.Image(view, shaders, piece, cell, uv, 1, false);
  }
};

// The request to show the conqueror side counts only once there is a conqueror level. Both the
// layout state and the page code ask here, so that they agree on which half is visible.
bool ConquerorView(const CharacterView& v) { return v.conquerorLevel > 0 && v.showConqueror; }

// Offers the tips, draws the face and fills the press boxes of the sheet. The value texts are not
// written here: they went into the layout through PcCharacterLayoutState.
void CharacterPage(const Pc& p, const CharacterView& v) {
  Hud& hud = p.hud;
  const bool conqueror = ConquerorView(v);
  // This tip takes its own path because it has two lines, the first in the colour of the
  // alignment.
  if (p.Takes("Character_Name_Slot")) {
    p.b.tooltipLines = {{v.alignmentTitle, v.alignmentColour},
                        {hud.Say("ALIGNMENT_NAME") + U" " + NumberText(v.alignment), kWhite}};
  }
  // The same element stands for either level, so only its tip changes with the view.
  if (conqueror) {
    p.OfferSay("Lv_ToolTip", "STAT_TOOLTIP_CONQUEROR_LEVEL");
  } else {
    p.OfferText("Lv_ToolTip", U"Nivel");
  }
  p.OfferText("Exp_ToolTip", U"EXP");
  p.OfferSay("change_base_button", "STAT_TOOLTIP_BASE_LEVEL");
  p.OfferSay("change_conqueror_button", "STAT_TOOLTIP_CONQUEROR_LEVEL");
  // Only the visible half offers its tips; the layout state leaves out the other half's block.
  if (conqueror) {
    p.OfferSay("BRAVIK_STR_IMG", "STAT_TOOLTIP_BRAVIK_STR");
    p.OfferSay("BRAVIK_HP_IMG", "STAT_TOOLTIP_BRAVIK_HP");
    p.OfferSay("BRAVIK_MOVE_IMG", "STAT_TOOLTIP_BRAVIK_MOVE");
    p.OfferSay("BRAVIK_IMMUNE_IMG", "STAT_TOOLTIP_BRAVIK_IMMUNE");
  } else {
    // The plus buttons are left out of the layout when there are no points, so their tips are
    // offered under the same condition.
    if (v.statPoints > 0) {
      p.OfferSay("HTH_Plus", "STAT_TOOLTIP_CON");
      p.OfferSay("INT_Plus", "STAT_TOOLTIP_INT");
      p.OfferSay("STR_Plus", "STAT_TOOLTIP_STR");
      p.OfferSay("DEX_Plus", "STAT_TOOLTIP_DEX");
    }
    p.OfferSay("HTH_IMG", "STAT_TOOLTIP_IMG_CON");
    p.OfferSay("INT_IMG", "STAT_TOOLTIP_IMG_INT");
    p.OfferSay("STR_IMG", "STAT_TOOLTIP_IMG_STR");
    p.OfferSay("DEX_IMG", "STAT_TOOLTIP_IMG_DEX");
  }
  p.OfferText("HEL_IMG", U"HP");
  p.OfferText("SP_IMG", U"SP");
  const std::pair<const char*, const char*> stats[] = {
      {"ATT_IMG", "STAT_TOOLTIP_ATT"},         {"DEF_IMG", "STAT_TOOLTIP_DEF"},
      {"MSPD_IMG", "STAT_TOOLTIP_MOVE_SPEED"}, {"ASPD_IMG", "STAT_TOOLTIP_ATT_SPEED"},
      {"CSPD_IMG", "STAT_TOOLTIP_CAST_SPEED"}, {"MATT_IMG", "STAT_TOOLTIP_MAG_ATT"},
      {"MDEF_IMG", "STAT_TOOLTIP_MAG_DEF"}};
  for (const auto& [name, key] : stats) p.OfferSay(name, key);
  p.OfferText("ER_IMG", U"Probabilidad de evitar flechas");

  // The layout's own Face_Image is left out, and the picture is drawn here instead: 45 units
  // square, 4 units inside the slot. The frame comes afterwards so that it lies over the picture's
  // edge.
  const Box face = p.At("Face_Slot");
  if (face.w > 0) {
    if (!v.face.empty()) {
      hud.Image(p.view, p.shaders, hud.Icon(v.face),
                Box{face.x + 4 * p.s, face.y + 4 * p.s, 45 * p.s, 45 * p.s}, kWholePicture, 1, false);
    }
    hud.DrawSprite(p.view, p.shaders, "game/windows/box_face", face.x, face.y, 1, 1);
  }
  // Without points to spend, or on the conqueror side, the boxes are set to zero so that no press
  // can raise a stat.
  for (size_t i = 0; i < 4; ++i) {
    p.b.statPlus[i] = v.statPoints < 1 || conqueror ? Box{} : p.At(kPlus[i]);
  }
  // Below conqueror level 1 both switches are left out of the layout and their boxes are not
  // written here.
  if (v.conquerorLevel >= 1) {
    p.b.basePage = p.At("change_base_button");
    p.b.conquerorPage = p.At("change_conqueror_button");
  }
}

// The active column's cool time: the shade still to run and the seconds left.
void Cooling(const Pc& p, const CharacterView::Skill& skill, const Box& cell) {
  // The shade hangs on the bottom of the cell and shrinks downwards. With a cell 32 high at scale
  // 1, h is 30; a cooldown of 0.25 gives a shade 7.5 high that starts 23.5 below the cell's top.
  // One unit stays free on each side.
  const float s = p.s;
  if (skill.cooldown > 0) {
    const float h = cell.h - 2 * s;
    p.hud.shapes.RoundRect(
        Box{cell.x + s, cell.y + s + h * (1 - skill.cooldown), cell.w - 2 * s, h * skill.cooldown},
        0, Paint{0x000000, 0.6f}, 0, Paint{0, 0});
    // The shade goes out before the countdown is written over it.
    p.Flush();
  }
  // Tested apart from the shade, since the two fields are separate: either can be shown without
  // the other.
  if (skill.cooldownLeft > 0) {
    p.hud.ClientText(Countdown(skill.cooldownLeft), cell.x + cell.w / 2, cell.y + cell.h / 2, true,
                     skill.cooldownLeft < 3 ? kShortCountdown : kWhite);
  }
}

// Draws each skill in three grade columns, then the support skills. One entry per skill goes into
// both skillSlots and skillPlus, and one per support into supportSlots, so an index there is an
// index into the view's lists.
void SkillPage(const Pc& p, const CharacterView& v) {
  Hud& hud = p.hud;
  if (v.hasHorseGroup) {
    p.b.groupTabs = {p.At("Skill_Group_Button_1"), p.At("Skill_Group_Button_2")};
  } else {
    p.b.groupTabs = {};
  }
  for (size_t l = 0; l < v.skills.size(); ++l) {
    const CharacterView::Skill& skill = v.skills[l];
    // Each grade has its own grid: row l is slot l + 1 of the first, l + 21
    // of the second and l + 41 of the third.
    const int32_t shown = std::clamp(skill.grade, 0, 2);
    // The presses and the hover tip take entry l of the slots as row l, so a
    // row whose shown slot is missing keeps its place with a zero box.
    Box first, bright;
    // For l = 2 the three passes look up slots 3, 23 and 43.
    for (int32_t m = 0; m < 3; ++m) {
      const Box cell = p.At("Skill_Active_Slot#" + std::to_string(m * 20 + int32_t(l) + 1));
      if (cell.w <= 0) continue;
      // Kept even when another grade is the shown one, because the plus button sits on the first
      // column.
      if (m == 0) first = cell;
      const ScreenImage& icon = skill.grades[size_t(m)];
      const float uv[4] = {icon.uMin, icon.vMin, icon.uMax, icon.vMax};
      // The grades that are not current stay visible but faint.
      hud.Image(p.view, p.shaders, icon, cell, uv, m == shown ? 1 : 0.35f, false);
      // Cooldown, level, effect and glow belong to the current grade's column alone. They follow
      // the icon so that they lie over it.
      if (m != shown) continue;
      bright = cell;
      Cooling(p, skill, cell);
      p.Level(skill.level, cell);
      if (skill.active) p.ActiveEffect(cell);
      if (v.selectedSkill == int32_t(l)) p.Cover(cell);
    }
    p.b.skillSlots.push_back(bright);
    // The plus needs the first column's cell for its place. If the skill cannot be raised or that
    // cell is missing, a zero box is pushed to keep the indices aligned.
    p.b.skillPlus.push_back(skill.canRaise && first.w > 0
                                ? hud.DrawSprite(p.view, p.shaders, "game/windows/btn_plus_up",
                                                 first.x + 19 * p.s, first.y, 1, 1)
                                : Box{});
  }
  for (size_t i = 0; i < v.supports.size(); ++i) {
    const CharacterView::Support& support = v.supports[i];
    // The support's own slot number picks the cell, while its place in the list picks the entry in
    // supportSlots and the selection number.
    const Box cell = p.At("Skill_ETC_Slot#" + std::to_string(support.slot));
    if (cell.w > 0) {
      hud.DrawSpriteIn(p.view, p.shaders, support.icon, cell, 1);
      p.Level(support.level, cell);
      if (support.active) p.ActiveEffect(cell);
      // One number holds both kinds of selection: active skills count from 0 and supports from
      // 100, so 102 is the third support.
      if (v.selectedSkill == 100 + int32_t(i)) p.Cover(cell);
    }
    p.b.supportSlots.push_back(cell);
  }
}

void EmotePage(const Pc& p) {
  for (const auto& [id, sprite] : EmotePictures()) {
    // Ids below 51 are solo emotes and count from 1, the partner ones from 51, while the layout's
    // cells count from 0: id 1 is solo cell 0, id 51 partner cell 0.
    const std::string name = id < 51 ? "SoloEmotionSlot#" + std::to_string(id - 1)
                                     : "DualEmotionSlot#" + std::to_string(id - 51);
    const Box cell = p.At(name);
    // Skipped before either push, so emoteSlots and emoteIds stay parallel.
    if (cell.w <= 0) continue;
    p.hud.DrawSpriteIn(p.view, p.shaders, sprite, cell, 1);
    p.b.emoteSlots.push_back(cell);
    p.b.emoteIds.push_back(id);
  }
}

// Draws the list from the window's corner and not from a layout box, because Quest_Page is left
// out of the layout on every page.
void QuestPage(const Pc& p, const CharacterView& v, float x, float y) {
  Hud& hud = p.hud;
  const float s = p.s;
  const float x0 = x + 10 * s, y0 = y + 31 * s;
  const auto in = [&](const char* name, float dx, float dy, float w, float h) {
    hud.DrawSpriteIn(p.view, p.shaders, name, Box{x0 + dx * s, y0 + dy * s, w * s, h * s}, 1);
  };
  // The frame is 231 by 340 units: a 199 by 308 centre with 16 on each side. The edges are
  // stretched into these boxes, and the corners below fill the gaps they leave.
  in("pattern/border_a_center", 16, 16, 199, 308);
  in("pattern/border_a_top", 16, 0, 199, 16);
  in("pattern/border_a_bottom", 16, 324, 199, 16);
  in("pattern/border_a_left", 0, 16, 16, 308);
  in("pattern/border_a_right", 215, 16, 16, 308);
  const auto corner = [&](const char* name, float dx, float dy) {
    hud.DrawSprite(p.view, p.shaders, name, x0 + dx * s, y0 + dy * s, 1, 1);
  };
  corner("pattern/border_a_left_top", 0, 0);
  corner("pattern/border_a_right_top", 215, 0);
  corner("pattern/border_a_left_bottom", 0, 324);
  corner("pattern/border_a_right_bottom", 215, 324);
  // The rows lie 5 units inside the frame. They must be drawn before the scroll bar, since
  // questMaxScroll is read from p.b after this call.
  DrawQuestRows(hud, p.view, p.shaders, Box{x0 + 5 * s, y0 + 5 * s, 222 * s, 330 * s}, s, false, v,
                p.b);
  const int32_t n = p.b.questMaxScroll;
  if (n >= 1) {
    // With n = 4 and a scroll of 1 the thumb stands at 0.25. The test for n >= 1 also keeps this
    // division from dividing by zero.
    const float position = float(std::clamp(v.questScroll, 0, n)) / float(n);
    hud.ClientScrollBar(p.view, p.shaders, x + 225 * s, y + 36 * s, 330, position, p.b.questThumb,
                        p.b.questUp, p.b.questDown);
  }
}

}  // namespace

// Turns the view into what DrawLayout needs: the elements to leave out, the toggles shown pressed,
// the texts by element name, and a shift for one grid. It draws nothing itself.
LayoutState PcCharacterLayoutState(Hud& hud, const CharacterView& v) {
  const int32_t page = std::clamp(v.page, 0, 3);
  const bool conqueror = ConquerorView(v);
  LayoutState state;
  // On page 1, for example, this leaves out pages 0, 2 and 3 with their tabs, and the emote and
  // quest titles. The empty name at index 0 is what keeps the character title.
  for (int32_t i = 0; i < 4; ++i) {
    if (i == page) continue;
    state.skipped.insert(kPages[i]);
    state.skipped.insert(kDesktopTabs[i]);
    if (*kDesktopTitles[i]) state.skipped.insert(kDesktopTitles[i]);
  }
  state.skipped.insert(conqueror ? "base_info" : "bravik_info");
  if (v.conquerorLevel < 1) state.skipped.insert({"change_base_button", "change_conqueror_button"});
  state.skipped.insert(
      {"passive_expanded_btn", "HTH_Minus", "INT_Minus", "STR_Minus", "DEX_Minus"});
  if (v.statPoints < 1) state.skipped.insert(std::begin(kPlus), std::end(kPlus));
  // The face is drawn by CharacterPage, so the layout must not draw its own.
  state.skipped.insert({"bravik_str_plus", "bravik_hp_plus", "bravik_move_plus",
                        "bravik_immune_plus", "Face_Image"});
  // With a horse group there are two group buttons, without one a single name; the unused form is
  // left out.
  if (v.hasHorseGroup) {
    state.skipped.insert("Active_Skill_Group_Name");
  } else {
    state.skipped.insert({"Skill_Group_Button_1", "Skill_Group_Button_2"});
  }
  // The quest list is drawn by code in its place.
  state.skipped.insert("Quest_Page");

  state.down.insert(conqueror ? "change_conqueror_button" : "change_base_button");
  if (v.hasHorseGroup) {
    state.down.insert(v.horseGroup ? "Skill_Group_Button_2" : "Skill_Group_Button_1");
  }

  auto& t = state.texts;
  t["Guild_Name"] = v.guild;
  t["Character_Name"] = v.name;
  t["Level_Value"] = NumberText(conqueror ? v.conquerorLevel : v.level);
  t["Exp_Value"] = NumberText(conqueror ? v.conquerorExp : v.exp);
  // The conqueror side has to work out what is missing to the next level, held at zero: 1200
  // gained of 1000 shows 0 and not -200.
  t["RestExp_Value"] =
      NumberText(conqueror ? std::max<int64_t>(0, v.conquerorNextExp - v.conquerorExp) : v.restExp);
  t["Status_Plus_Value"] = NumberText(conqueror ? v.conquerorPoints : v.statPoints);
  // This order has to match kStats and kPlus.
  const int32_t stats[4] = {v.ht, v.iq, v.st, v.dx};
  for (size_t i = 0; i < 4; ++i) {
    t[kStats[i]] = NumberText(stats[i]);
    t[kConquerorStats[i]] = NumberText(v.conquerorStats[i]);
  }
  const char* const valueNames[10] = {"HP_Value",   "SP_Value",   "ATT_Value",  "DEF_Value",
                                      "MSPD_Value", "ASPD_Value", "CSPD_Value", "MATT_Value",
                                      "MDEF_Value", "ER_Value"};
  // Paired with valueNames by index, so an entry must be added or moved in both arrays.
  const std::u32string* const valueTexts[10] = {
      &v.hp,          &v.sp,        &v.attack,      &v.defence,      &v.moveSpeed,
      &v.attackSpeed, &v.castSpeed, &v.magicAttack, &v.magicDefence, &v.arrowDodge};
  for (size_t i = 0; i < 10; ++i) t[valueNames[i]] = *valueTexts[i];
  t["Active_Skill_Point_Value"] = NumberText(v.skillPoints);
  t["Support_Skill_Point_Value"] = NumberText(v.supportPoints);
  if (v.hasHorseGroup) {
    t["Skill_Group_Button_1"] = v.skillGroupName;
    t["Skill_Group_Button_2"] = v.horseGroupName;
  } else {
    t["Active_Skill_Group_Name"] = v.skillGroupName;
  }

  // The solo emote grid is drawn at the partner grid's x.
  if (const std::vector<UiElement>* elements = FindLayout(hud, "characterwindow")) {
    const UiElement* solo = nullptr;
    const UiElement* dual = nullptr;
    for (const UiElement& e : *elements) {
      if (e.name == "SoloEmotionSlot") solo = &e;
      if (e.name == "DualEmotionSlot") dual = &e;
    }
    // A grid that is missing, or has a negative x, gets no shift. With solo at x 10 and dual at
    // 14, the solo grid moves 4 to the right.
    if (solo && dual && solo->box.x >= 0 && dual->box.x >= 0) {
      state.offsets["SoloEmotionSlot"] = LayoutOffset{dual->box.x - solo->box.x, 0};
    }
  }
  return state;
}

// Draws the layout first, because everything after it works on the boxes the layout returns:
// title, close, tabs, then the page's own content.
void DrawPcCharacter(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                     float screenHeight, const CharacterView& v, CharacterButtons& b) {
  const float s = hud.uiScale;
  b.window = ClassicWindowBox(screenWidth, screenHeight, s, v, kDesktopWidth, kDesktopHeight);
  const float x = b.window.x, y = b.window.y;
  const int32_t page = std::clamp(v.page, 0, 3);
  const LayoutBoxes boxes =
      DrawLayout(hud, view, shaders, "characterwindow", x, y, PcCharacterLayoutState(hud, v));
  const Pc p{hud, view, shaders, s, boxes, b};

  const Box title = p.At(kVisibleTitle[page]);
  // The drag area ends 20 units before the title's right end to leave room for the close button; a
  // title narrower than that gives a width of zero.
  if (title.w > 0) b.titleBar = Box{title.x, title.y, std::max(0.0f, title.w - 20 * s), title.h};
  b.close = p.At(std::string(kVisibleTitle[page]) + ".close");
  // The tabs offer their tips before the page does, so they win where boxes overlap.
  for (size_t k = 0; k < 4; ++k) {
    const std::string tab = "Tab_Button_0" + std::to_string(k + 1);
    b.tabs[k] = p.At(tab);
    p.OfferText(tab, kTabLabels[k]);
  }
  switch (page) {
    case 0:
      CharacterPage(p, v);
      break;
    case 1:
      SkillPage(p, v);
      break;
    case 2:
      EmotePage(p);
      break;
    default:
      QuestPage(p, v, x, y);
      break;
  }
  // Shapes still queued go out before the text, which is meant to lie on top.
  p.Flush();
  hud.FlushText(view, shaders);
}

}  // namespace r6m
