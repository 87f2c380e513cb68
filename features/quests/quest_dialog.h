#pragma once
// The quest dialog: the NPC page of the server's quest script, revealed letter
// by letter with its pictures, item pictures, answers, a main button, a
// countdown and a text or item request. UpdateQuests starts the frame's
// scripts, plays the page and refills the view; DrawQuestDialog draws it in
// the kit look, on a picture board or on the classic panel; PressQuest
// answers the server.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/hud/text_input.h"
#include "features/quests/quest_script.h"
#include "net/world_trade_records.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"
#include "ui/tables/server_text.h"

namespace r6m {
class Hud;
struct HudShaders;
struct ItemInfo;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct QuestDialogView {
  struct Picture {
    r6m::ScreenImage image;
    float x = 0, y = 0;           // dialog units from the panel's corner
    float width = 0, height = 0;  // pixels; 0: missing
  };
  struct ItemIcon {
    size_t line = 0;
    std::string icon;
    int32_t size = 1;  // cells high, 1 to 3
    size_t rows = 2;   // lines the picture spans
    uint32_t vnum = 0;
  };
  bool open = false;
  Picture background;  // width 0: none
  std::vector<Picture> pictures;
  std::vector<QuestLine> lines;
  std::vector<ItemIcon> itemIcons;
  std::u32string buttonText;  // empty: no main button
  std::vector<std::u32string> answers;
  int32_t page = 0;  // the drawing clamps it and writes it back
  std::u32string prevText, nextText;
};

// Every draw zeroes the boxes first; a zero box is never hit.
struct QuestDialogButtons {
  r6m::Box text, button, prev, next;
  std::vector<r6m::Box> icons;
  std::vector<r6m::Box> answerBoxes;
  size_t firstAnswer = 0;
};

// A board picture as loaded once: texture 0xFFFF when it is missing.
struct QuestPictureInfo {
  uint16_t texture = 0xFFFF;
  float width = 0, height = 0;
};

// The most picture names the dialog remembers in a run.
inline constexpr size_t kMaxQuestPictures = 256;
// The most inventory cells an item choice offers.
inline constexpr size_t kMaxQuestItemCells = 54;

struct QuestDialogState {
  QuestScript player;
  QuestDialogView view;
  QuestDialogButtons buttons;
  // The quest letters of the main character, newest first; the quest list
  // reads them.
  std::vector<QuestLetter> letters;
  int32_t lettersVid = 0;  // the main character the letters belong to
  int32_t countryVid = 0;  // the main character the country was told for
  bool itemChoicePending = false;
  std::vector<int32_t> itemCells;
  // Loaded once per name for the run of the graphics; emptied when they stop.
  std::map<std::string, QuestPictureInfo> pictures;
  // An item picture's card, shown after a press on it until the next press.
  bool tooltipShown = false;
  r6net::InventoryItem tooltipItem;
  r6m::Box tooltipAnchor, tooltipCard;
  r6m::TooltipLines tooltipLines;
  float tooltipWidth = 190;
};

// What the dialog reads beyond its context.
struct QuestDialogInputs {
  bool autoSkillPending = false;
  std::function<void()> openAutoSkill;
  int32_t country = 0;  // the "country" setting
  const r6m::ServerText* serverTexts = nullptr;
  r6m::ServerText::Names names;
  QuestScript::Names itemName, mobName;
  std::function<const r6m::ItemInfo*(uint32_t)> findItem;
  // The text-input dialog: its record (its open flag and the quest's pending
  // flag), its opening and its acceptance.
  r6m::TextInput* textInput = nullptr;
  std::function<void(const std::u32string& title, r6m::InputDone done)> openInput;
  std::function<void()> acceptInput;
  // The card of an item, and the sixth-and-seventh-bonus window's registered
  // item, shown instead when it has the same number (null: none).
  std::function<void(const r6net::InventoryItem&, r6m::TooltipLines&, float&)> tooltip;
  const r6net::InventoryItem* bonusItem = nullptr;
};

// The script bytes with their quest tags expanded, in the server code page;
// unchanged when neither server table holds anything.
std::string ExpandQuestTags(const std::string& text, const r6m::ServerText* texts,
                            const r6m::ServerText::Names& names);
// The quest picture `name` (board files "questboard/<name>.png"), loaded once.
QuestDialogView::Picture QuestPicture(QuestDialogState& d, const r6m::WindowContext& c,
                                      const std::string& name, float x, float y);
// Graphics stop: the cached pictures' textures go with them.
void ForgetQuestPictures(QuestDialogState& d);
// Closing tells the server nothing; the next page the server sends opens it.
void CloseQuestDialog(QuestDialogState& d);
// A dialog's letter list after `added` (front, one per quest) and `closed`.
void MergeQuestLetters(std::vector<QuestLetter>& list, const std::vector<QuestLetter>& added,
                       const std::vector<int32_t>& closed);

void UpdateQuests(QuestDialogState& d, const r6m::WindowContext& c, const QuestDialogInputs& in,
                  float dt);
// The boxes a press may take while the dialog is open: the main button, the
// item pictures, the answers, the page buttons, then the panel.
std::vector<const r6m::Box*> QuestDialogPressList(const QuestDialogState& d);
// A press on one of the dialog's boxes, known by its address.
void PressQuest(QuestDialogState& d, const r6m::WindowContext& c, const QuestDialogInputs& in,
                const r6m::Box& box);

void DrawQuestDialog(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, QuestDialogView& v, QuestDialogButtons& b);
void DrawKitQuestDialog(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                        float height, QuestDialogView& v, QuestDialogButtons& b);
// The card of a pressed item picture beside it; its box goes to `tooltipCard`.
void DrawQuestItemTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                          float width, float height, QuestDialogState& d);

inline constexpr char kWindowQuestDialog[] = "questdialog";

}  // namespace r6app
