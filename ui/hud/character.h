#pragma once
// The character window's records: the view the update refills every frame
// while the window is open, the boxes the drawing writes for the presses of
// the next frame, the state kept beside them, and the skill helpers the skill
// bar and the hunt settings share (level labels, the class's skill list).
#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/files/quests_read.h"
#include "app/hud/held_presses.h"
#include "app/hud/item_cells.h"
#include "app/hud/window_context.h"
#include "net/world_records.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"
#include "ui/layouts/layout_draw.h"
#include "ui/tables/game_strings.h"
#include "ui/tables/server_text.h"
#include "ui/tables/skill_book.h"
#include "ui/tables/skill_levels.h"

namespace r6net {
struct Profile;
}

namespace r6m {

inline constexpr char kWindowCharacter[] = "character";

class Hud;
struct HudShaders;

struct CharacterView {
  struct Skill {
    std::array<ScreenImage, 3> grades{};  // icon at grade 0, 1 and 2
    ScreenImage icon;                      // icon at the current grade
    int32_t grade = 0;                     // 0..3
    std::u32string level;                  // SkillLabel's text
    bool canRaise = false;
    float cooldown = 0;      // part still to run, 0 = ready
    float cooldownLeft = 0;  // seconds still to run
    bool active = false;     // a stays-on skill that is on
  };
  struct Support {
    int32_t slot = 0;  // cell 0..11
    std::string icon;
    std::u32string level;  // empty when not learned
    bool active = false;
  };
  struct DetailRow {
    int32_t kind = 0;  // 0 section header, 1 label with a tip, 2 value
    std::u32string text;
    std::u32string tip;
  };
  struct Quest {
    std::u32string title;
    std::u32string time;
    std::u32string counter;
    int32_t index = 0;  // the server's quest slot
    std::string icon;
    int32_t category = 5;  // until the row builder sorts it
    bool unread = false;
  };
  struct QuestRow {
    bool header = false;
    int32_t category = 0;
    int32_t quest = -1;  // index into quests; -1 for a header
    int32_t count = 0;
    bool expanded = false;
    bool unread = false;
  };

  bool open = false;
  float x = -1, y = -1;  // negative: the look's default place
  int32_t page = 0;      // 0 sheet, 1 skills, 2 emotes, 3 quests
  std::string face;
  std::u32string name;
  std::u32string guild;
  std::u32string alignmentTitle;
  uint32_t alignmentColour = 0xFFFFFF;
  int32_t alignment = 0;
  int32_t level = 0;
  int64_t exp = 0;
  int64_t restExp = 0;
  int32_t ht = 0, iq = 0, st = 0, dx = 0;
  int32_t statPoints = 0;
  int32_t conquerorLevel = 0;
  bool showConqueror = false;
  int64_t conquerorExp = 0, conquerorNextExp = 0;
  std::array<int32_t, 4> conquerorStats{};  // strength, vitality, movement, immunity
  std::array<int32_t, 4> conquerorSteps{};
  int32_t conquerorPoints = 0;
  std::u32string hp, sp;
  std::u32string attack;
  std::u32string defence;
  std::u32string moveSpeed;
  std::u32string attackSpeed;
  std::u32string castSpeed;
  std::u32string magicAttack;
  std::u32string magicDefence;
  std::u32string arrowDodge;
  std::vector<Skill> skills;
  // -1 none; 0..99 a skill row; 100 + i support cell i (at most 7 rows and 12
  // cells, so the two never meet).
  int32_t selectedSkill = -1;
  std::vector<Support> supports;
  TooltipLines skillTooltip;
  std::u32string skillGroupName;
  bool hasHorseGroup = false;
  bool horseGroup = false;
  std::u32string horseGroupName;
  int32_t skillPoints = 0;
  int32_t supportPoints = 0;
  std::vector<Quest> quests;
  std::vector<QuestRow> questRows;
  int32_t questScroll = 0;
  bool detailsOpen = false;
  int32_t detailsScroll = 0;
  std::vector<DetailRow> details;
};

// Boxes of the last drawing; a box of width 0 was not drawn and is never hit.
struct CharacterButtons {
  Box window;
  Box titleBar;
  Box close;
  std::array<Box, 4> tabs{};
  std::array<Box, 4> statPlus{};  // vitality, intelligence, strength, dexterity
  Box basePage;
  Box conquerorPage;
  std::array<Box, 2> groupTabs{};
  std::vector<Box> skillPlus;
  std::vector<Box> skillSlots;
  std::vector<Box> supportSlots;
  std::vector<Box> emoteSlots;
  std::vector<int32_t> emoteIds;
  std::vector<Box> questRows;
  std::vector<int32_t> questRowIndex;
  Box questList;
  Box questUp, questDown;
  int32_t questMaxScroll = 0;
  float questRowStep = 0;
  float questThumb = 1.0f;  // everything fits until a look says otherwise
  std::vector<std::pair<std::u32string, uint32_t>> tooltipLines;
  Box tooltipBox;
  Box detailsToggle;
  Box detailsBoard;
  Box detailsClose;
  Box detailsUp, detailsDown;
  std::vector<Box> detailRows;
  std::vector<int32_t> detailRowIndex;
  float detailRowStep = 0;
};

// The quest page's nine categories.
inline constexpr int32_t kQuestCategories = 9;
// The category a quest without the server's category word is in.
inline constexpr int32_t kDefaultQuestCategory = 5;
// The category of event quests, whose unread ones have a notice of their own.
inline constexpr int32_t kEventQuestCategory = 3;

// A quest letter as the quest dialog keeps it: the quest it names and its
// full name. The dialog's list reaches the window newest first.
struct QuestLetterName {
  int32_t quest = 0;
  std::u32string name;
};

// The letters of a quest are dropped once the quest is opened here; the
// argument is the quest's index in decimal.
inline constexpr char kRequestDropQuestLetters[] = "DropQuestLetters";

// What the window keeps beside its two records between frames.
struct CharacterState {
  std::vector<uint32_t> skillNumbers;    // one per row of `skills`
  std::vector<uint32_t> supportNumbers;  // one per cell of `supports`
  struct QuestTimer {
    int32_t seconds = 0;
    double time = 0;
  };
  std::map<int32_t, QuestTimer> questTimers;
  int32_t lastTapIndex = -1;
  double lastTapTime = 0;
  int32_t shownDetailTip = -1;
  struct DetailDrag {
    bool active = false, moved = false;
    float startY = 0;
    int32_t startScroll = 0;
  };
  DetailDrag detailDrag;
  int32_t hoveredSkill = -1;
  Box hoveredBox;
  std::map<std::string, float> skillVariables;
  std::vector<std::u32string> alignmentTitles;  // "text/titles.txt", read once
  // The quest page, for the run: each quest's category by the server's word,
  // the categories shown open, the quests opened (with "quests_read.txt"),
  // the longest letter name seen for each quest, the drag on the list and
  // the wheel's fraction of a row.
  std::map<int32_t, int32_t> questCategories;
  std::set<int32_t> openCategories;
  r6app::QuestReadMarks readMarks;
  std::map<int32_t, std::u32string> letterTitles;
  DetailDrag questDrag;
  float questWheel = 0;
};

// The window's three records, as ui/hud's state record holds them.
struct CharacterWindow {
  CharacterView view;
  CharacterButtons buttons;
  CharacterState state;
  // The tooltip buttons a press on which closes the skill tip and the detail
  // tip; empty until something draws them.
  Box skillTipButton, detailTipButton;
};

// What the frame hands the update beyond the context.
struct CharacterInputs {
  const r6net::Entity* player = nullptr;    // null: an entity of nothing
  const r6net::Profile* profile = nullptr;  // null: every constant takes its default
  // The desktop hover tips ask for the skill values this frame: the update
  // runs with the window closed.
  bool tipsWantSkills = false;
  bool desktop = false;                // mouse and keyboard
  float pointerX = -1, pointerY = -1;  // the desktop pointer in window points
  // The combat's cool times by skill number: end (frame seconds) and length.
  const std::map<uint32_t, double>* coolUntil = nullptr;
  const std::map<uint32_t, double>* coolLength = nullptr;
  std::set<uint32_t> switchedOn;  // skills whose stays-on effect is on
  int32_t comboSetting = 0;
  // The quest dialog's letters, newest first, and the names the quest
  // texts' references resolve to (unset: none).
  std::vector<QuestLetterName> questLetters;
  ServerText::Names serverNames;
};

// Refills the view from the frame's snapshot while the window is open or the
// hover tips want the skill values; otherwise leaves everything as it was.
void UpdateCharacterView(CharacterWindow& w, const WindowContext& c, const CharacterInputs& in);

// The emote sprites by number: 1 to 18 done alone, 51 and on with another
// player; every look draws its emote page from them.
const std::map<int32_t, std::string>& EmotePictures();

// Clears the boxes before any look draws: a control not drawn cannot be hit.
void ResetCharacterButtons(CharacterButtons& buttons);

// Refills the details panel's rows from the point list while it is open and
// keeps its scroll on the rows.
void FillCharacterDetails(CharacterView& v, const std::vector<uint32_t>& points);

// The rank 0..8 of an alignment value (0 the best) and its colour 0xRRGGBB.
int32_t AlignmentRank(int32_t alignment);
uint32_t AlignmentColour(int32_t rank);

// A press on `box`, one of the members of w.buttons (compared by address):
// pages, scrolls, selections, and the stat and skill commands to the server.
void PressCharacter(CharacterWindow& w, const WindowContext& c, const Box& box, double now);
// A press on the `row`-th drawn quest row: a header of a category holding
// quests opens or folds it; a quest is marked read, its letters dropped
// (kRequestDropQuestLetters) and it is opened on the server with bit 31
// set. Nothing while a drag of the list has moved, or for a row not drawn.
void PressQuestRow(CharacterWindow& w, const WindowContext& c, int32_t row);
// A tap on skill row `selection` (or support cell selection - 100) of skill
// `skill`: a second tap on it within 0.4 s uses the skill, else it toggles
// the selection.
void TapCharacterSkill(CharacterWindow& w, const WindowContext& c, int32_t selection,
                       uint32_t skill, double now);
// A right click at (x, y) on a skill row, support cell or emote cell uses
// what it shows instead of starting a camera drag; true when a box took it.
// A skill asks for "UseSkill", the number as its argument; of the support
// skills only the server's own and the learned one (with a level) do
// something; an emote clicks and goes out with `targetVid` (the selected
// target, 0 none) as the partner of a shared emote.
bool RightClickCharacter(const CharacterWindow& w, const WindowContext& c, float x, float y,
                         uint32_t targetVid);
// Once a frame with the window's box under the held press (null: none), the
// press's height now and where it went down, in window pixels: a drag on the
// details scrolls them, measured from the press's own point.
void DragCharacterDetails(CharacterWindow& w, const WindowContext& c, const Box* held,
                          float heldY, float startY);
// Press `press` holding box `held` at `finger`, gone down at `start`: on the
// title bar the window moves, its grab taken from where it was drawn (the
// view may hold the look's default place), and its view keeps the corner
// the finger gives it. False, and nothing moved, for any other box.
bool DragCharacterWindow(CharacterWindow& w, WindowDrag& drag, const Box* held, int32_t press,
                         HeldPoint finger, HeldPoint start);
// A desktop drag that starts on box `held`: a skill row's position, or 100 +
// the cell of the learned support skill once it has a level, becomes the
// picked skill after every other pick is dropped. False, nothing changed,
// for any other box.
bool StartCharacterDrag(CharacterWindow& w, const WindowContext& c, const Box* held,
                        const DesktopPicks& picks);
// The window's two tooltips a tooltip button closes: the selected skill's
// and the shown detail's.
enum class CharacterTip : uint8_t { kSkill, kDetail };
void CloseCharacterTip(CharacterWindow& w, CharacterTip tip);

// Whether a skill row shows its "+": horse skills by horse points below level
// 20, others by skill points while normal and at most level 16.
bool CanRaiseSkill(const SkillInfo& skill, const std::vector<r6net::SkillLevel>& levels,
                   int32_t skillPoints, int32_t horsePoints);

// The support grid's cells and their skill numbers: the fixed support cells
// and one passive cell of each passive range.
void FillSupports(CharacterView& v, CharacterState& s,
                  const std::vector<r6net::SkillLevel>& levels, int32_t comboSetting);

// A quest's time line: no clock gives the no-limit text, a clock run out the
// time-over text, else the clock's name and the minutes and seconds left.
std::u32string QuestTimeText(GameStrings& strings, const std::u32string& clock, int32_t seconds,
                             int64_t elapsed);
// The server's "quest_category" word, `in` after it: "index:category"
// words set a quest's category, other words are skipped; numbers past the
// 32-bit range saturate.
void QuestCategoryCommand(CharacterWindow& w, std::istream& in);
// The read-marks file beside "settings.txt"; empty when the context has no
// settings path (nothing is read or written then).
std::string QuestsReadPathOf(const WindowContext& c);
// Quest `index`'s read-mark key: the own character's name and the quest's
// title as the server sent them (each empty when not in the snapshot).
std::string QuestKeyOf(const WindowContext& c, int32_t index);
bool QuestReadOf(CharacterWindow& w, const WindowContext& c, int32_t index);
// Every frame while the window is open, once `quests` is filled: letter
// names lend their full names to titles cut short, counter lines naming a
// quest by tag are expanded, each quest gets its category and unread flag,
// and the rows are built again (BuildQuestRows).
void FillQuestRows(CharacterWindow& w, const WindowContext& c, const CharacterInputs& in);
// The rows from the quests' categories and unread flags: categories 0 to 7
// always have a header, 8 only when it holds quests; an open category that
// holds quests lists them under its header.
void BuildQuestRows(CharacterView& v, const std::set<int32_t>& openCategories);
// Once a frame with the window's box under the held press (null: none), the
// press's height now and where it went down, in window points: a drag on the
// quest list scrolls it by whole rows once it has moved 0.3 of a row.
void DragQuestRows(CharacterWindow& w, const WindowContext& c, const Box* held, float heldY,
                   float startY);
// The wheel at (x, y), window points: over the drawn quest list it scrolls
// by whole rows, keeping the fraction of a row for the next turn. False
// when the window is closed or the pointer is elsewhere.
bool WheelQuestRows(CharacterWindow& w, const WindowContext& c, float x, float y, float delta);
// A category's name (Spanish, through the translation) and colour tab.
std::u32string QuestCategoryName(int32_t category);
const char* QuestCategoryTab(int32_t category);

// The window for this frame: resets the buttons, draws the window in its
// look, then the details toggle and panel (every look).
void DrawCharacter(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                   float screenHeight, const CharacterView& v, CharacterButtons& b);
// The window's tooltips over the item windows, each box written every frame
// (zero when not drawn): the shown skill's at the hovered cell on a desktop,
// else beside the window; the detail row's tip under the pointer (desktop)
// or chosen by the last tap; and on a desktop the tip the look named for the
// control under the pointer. `px`, `py`: the pointer in render pixels.
void DrawCharacterTooltips(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                           float screenHeight, CharacterWindow& w, bool desktop, float px,
                           float py);
// Resets the buttons and draws the window in the look the screen and art pick.
void DrawCharacterWindow(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                         float screenHeight, const CharacterView& v, CharacterButtons& b);
// The details toggle beside the window and, while open, the details panel.
void DrawCharacterDetails(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                          float screenHeight, const CharacterView& v, CharacterButtons& b);
// Where the classic and desktop looks stand a window of `w` x `h` units at
// scale `s`: the stored corner, else 24 units in and centred on 398 units;
// then pulled back onto the screen, never before the screen's start.
Box ClassicWindowBox(float screenWidth, float screenHeight, float s, const CharacterView& v,
                     float w, float h);
// The classic and kit looks; the buttons are already reset.
void DrawClassicCharacter(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                          float screenHeight, const CharacterView& v, CharacterButtons& b);
void DrawKitCharacter(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                      float screenHeight, const CharacterView& v, CharacterButtons& b);
// The desktop look from the "characterwindow" layout; the buttons are already
// reset. Writes the window box even when the layout cannot be found.
void DrawPcCharacter(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                     float screenHeight, const CharacterView& v, CharacterButtons& b);
// What the desktop look hands its layout this frame: the value texts, the
// parts left out (other pages, the other stat view, unused buttons), the
// pressed toggles and the solo emote grid's shift onto the partner grid's x.
LayoutState PcCharacterLayoutState(Hud& hud, const CharacterView& v);

}  // namespace r6m
