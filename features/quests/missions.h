#pragma once
// The mission book: the missions the server mirrors with its six mission
// words (hunt monsters, destroy stones, defeat bosses within a time limit),
// and the window that lists them with their progress, time and rewards and
// collects a finished mission's reward or abandons one after a question.
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {
class Hud;
struct ListScroll;
struct HudShaders;
struct QuestionBox;
struct WindowContext;
}  // namespace r6m

namespace r6app {

// Opens the mission book (its game-menu row posts it).
inline constexpr char kRequestOpenMissions[] = "OpenMissions";

// One mission as the server last sent it.
struct MissionData {
  uint32_t id = 0;
  int32_t book = 0;        // the mission book's item number
  int32_t kind = 0;        // 0 monsters, 1 stones, 2 bosses
  int32_t monster = 0;     // 0: any monster of the kind
  int32_t levelRange = 0;  // without a monster: within this many levels
  int64_t progress = 0;
  int64_t target = 1;    // at least 1
  double endTime = 0;    // monotonic seconds
  std::string completed;  // "%d:%d:%d-%d/%d/%d": hour, minute, second, day, month from 0, year
  int64_t quolMin = 0, quolMax = 0;
  int64_t expMin = 0, expMax = 0;
  bool collected = false;
  std::vector<std::pair<uint32_t, int32_t>> rewards;  // item number, count
};

struct MissionsView {
  struct Reward {
    std::string icon;
    int32_t count = 0;
    uint32_t vnum = 0;
  };
  struct Mission {
    std::string icon;
    std::u32string title, goal, place, progress, stateText, quol, experience;
    float fraction = 0;
    int32_t state = 0;  // 0 running, 1 reward to collect, 2 collected, 3 time over
    std::vector<Reward> rewards;
  };
  bool open = false;
  std::vector<Mission> missions;
  int32_t firstRow = 0;
  int32_t count = 0;
  int32_t capacity = 5;  // books a character can hold
};

// Written by every drawing: only what was drawn last frame takes a press.
struct MissionsButtons {
  r6m::Box window, close, list;
  std::vector<r6m::Box> rewardButtons, abandonButtons, rewardIcons;
  std::vector<std::pair<uint32_t, int32_t>> rewardItems;  // by reward icon
  int32_t firstRow = 0;     // the first mission drawn
  int32_t visibleRows = 1;  // rows the look shows
  float rowHeight = 1;      // pixels
};

// The window and the records it shows.
struct MissionsWindow {
  std::vector<MissionData> records;
  double lastOpened = -100;  // monotonic seconds: the first mission opens it at once
  MissionsView view;
  MissionsButtons buttons;
  r6m::Box shownIcon;  // the reward icon whose item card was asked for last
};

// Names and places the update reads from the world's tables; an empty
// function knows none.
struct MissionsInputs {
  std::function<std::u32string(uint32_t)> itemName;
  std::function<std::u32string(uint32_t)> mobName;
  std::function<std::u32string(uint32_t)> mobWhere;
};

// Posted by a reward icon's press with "<item> <count>": the item's card.
inline constexpr char kRequestShowMissionReward[] = "ShowMissionReward";

// The item and count that request carries: false for an argument no reward
// icon posts (no item, a count below 1 or past 32 bits).
bool ReadMissionReward(const std::string& argument, uint32_t& vnum, uint32_t& count);

// The six mission words with the rest of their line in `in`: true for
// them (even with unusable arguments), false for any other word, of which
// nothing is read.
bool MissionCommand(MissionsWindow& m, const r6m::WindowContext& c, const std::string& word,
                    std::istream& in);
// Marks the window open at its first row and asks the server for the list.
void OpenMissions(MissionsWindow& m, const r6m::WindowContext& c);
// "2M", "2500k", "1500": an amount in short.
std::u32string ShortAmount(int64_t value);
// Refills the view from the records while the window is open.
void UpdateMissions(MissionsWindow& m, const r6m::WindowContext& c, const MissionsInputs& in,
                    double now);
void PressMissions(MissionsWindow& m, r6m::QuestionBox& question, const r6m::WindowContext& c,
                   const r6m::Box& box);
// The close button, the three lists in their order, the list, the window.
std::vector<const r6m::Box*> MissionsPressList(const MissionsWindow& m);
// The wheel at (x, y) HUD pixels: true when it scrolled the open list.
bool WheelMissions(MissionsWindow& m, float x, float y, float delta);
// The list box held with rows hidden: its scroll for the list drag; false
// for any other box or with every row shown.
bool MissionsListDrag(MissionsWindow& m, const r6m::Box* held, r6m::ListScroll& s,
                      int32_t*& first);

// The mission-art look where "ui/mission/item" exists on a desktop screen,
// else the kit look.
void DrawMissions(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                  float height, const MissionsView& v, MissionsButtons& b, double now);
void DrawKitMissions(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const MissionsView& v, MissionsButtons& b);
// The text cut from its end until it and "..." fit `limit` pixels.
std::u32string FitMissionText(r6m::Hud& hud, int font, const std::u32string& text, float limit);

}  // namespace r6app
