#pragma once
// The guild window: information, board, members, skills and grades of the
// player's guild in five tabs, refilled each frame from the snapshot's
// guild state; its presses change the guild through the server.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"

namespace r6net {
struct Entity;
}  // namespace r6net

namespace r6m {
struct QuestionBox;
struct Typing;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct GuildWarView;

struct GuildView {
  float x = -1, y = -1;  // the panel's corner, pixels; negative: centred
  struct Member {
    std::u32string name, grade, job, level, offer;
    bool general = false;
    uint32_t pid = 0;
    int32_t gradeNumber = 0;
  };
  struct Comment {
    std::u32string author, text;
    bool notice = false;
    uint32_t id = 0;  // the server's id: a row deletes the comment it shows
  };
  struct Rank {
    std::u32string name;
    uint8_t authority = 0;
  };
  struct Skill {
    int32_t id = 0;  // guild skill 151 + id
    std::string icon;
    std::u32string levelText;
    bool canLevelUp = false;
  };
  bool open = false;
  int32_t tab = 0;  // information, board, members, skills, grades
  std::u32string name, master, level, experience, restExperience, memberText, averageLevel, gold;
  r6m::ScreenImage mark;
  bool isMaster = false;
  bool hasLand = false;
  std::vector<std::u32string> enemies;
  std::vector<Member> members;
  std::vector<Comment> comments;
  std::vector<Rank> grades;
  std::vector<Skill> skills;
  std::u32string skillPoints, powerText;
  float power = 0;
  int32_t selected = -1;
  r6m::TooltipLines tooltip;
};

// Written by the drawing in this order (144 boxes); all zero while closed.
struct GuildButtons {
  r6m::Box panel, blank, close;
  std::array<r6m::Box, 5> tabs{};
  r6m::Box offerExp, markButton, symbol, declareWar, refresh, write, writeField;
  std::array<r6m::Box, 12> deleteComment{};
  std::array<r6m::Box, 15> gradeName{};
  std::array<std::array<r6m::Box, 4>, 15> gradeRights{};
  std::array<r6m::Box, 13> memberGrade{}, memberGeneral{};
  std::array<r6m::Box, 7> skillIcon{}, skillUp{};
  r6m::Box heal;
  r6m::Box tooltip;  // the skill tooltip as the frame drew it; no press uses it
};
inline constexpr size_t kGuildBoxCount = 144;
static_assert(sizeof(GuildButtons) == kGuildBoxCount * sizeof(r6m::Box));

struct GuildWindow {
  GuildView view;
  GuildButtons buttons;
  // The open flag the HUD's guild button and the community window's guild
  // buttons set; the update copies it into the view while a guild is loaded.
  bool open = false;
  int32_t tooltip = -1;
  r6m::Box tooltipBox;  // the selected skill's tooltip as drawn
};

// The tabs by number.
enum class GuildTab : int32_t { kInfo = 0, kBoard = 1, kMembers = 2, kSkills = 3, kGrades = 4 };

// Experience needed to leave each guild level 0..20.
inline constexpr uint64_t kLevelExp[21] = {
    0,      6000,   18000,  36000,   64000,   94000,   130000,  172000,  220000,  274000,  334000,
    400000, 600000, 840000, 1120000, 1440000, 1800000, 2600000, 3200000, 4000000, 16800000};
inline constexpr const char* kGuildSkillIcons[7] = {"yongan",   "gaho",  "chukbok", "seonghwi",
                                                    "gasok",    "bunno", "jumunsul"};
inline constexpr const char* kJobs[4] = {"JOB_WARRIOR", "JOB_ASSASSIN", "JOB_VAEL", "JOB_SHAMAN"};
// Guild skills are numbered from here.
inline constexpr uint32_t kGuildSkillBase = 151;
// A member limit that means none.
inline constexpr int32_t kUnlimitedMembers = 0xFFFF;
// The mark picker, which the mark button opens from guild level 3 on.
inline constexpr char kRequestOpenMarkPicker[] = "OpenMarkPicker";

struct GuildInputs {
  // The guild's mark in the mark atlas; false without one.
  std::function<bool(uint32_t guild, r6m::ScreenImage& mark)> mark;
};

// A typed number read like the C library's atoll, but saturating at the
// 64-bit limits instead of overflowing.
int64_t GuildTypedNumber(const std::string& text);

// Reports a finished image upload, closes the window without a guild, and
// refills the view while it is open.
void UpdateGuildWindow(GuildWindow& w, const r6m::WindowContext& c, const r6net::Entity& self,
                       const GuildInputs& in);
// The selected guild skill's tooltip lines at `level` (0..7).
void GuildSkillTooltip(const r6m::WindowContext& c, uint32_t skill, int32_t level,
                       r6m::TooltipLines& lines);
// The HUD's guild button: opens or closes while the snapshot holds a guild.
void ToggleGuildWindow(GuildWindow& w, const r6m::WindowContext& c);
// A press on one of the buttons' boxes, by identity.
// The war button declares into `war`; the texts are asked through `typing`.
void PressGuild(GuildWindow& w, GuildWarView& war, r6m::QuestionBox& question,
                const r6m::Typing& typing, const r6m::WindowContext& c, const r6m::Box& box);
// The 144 boxes in their order.
std::vector<const r6m::Box*> GuildPressList(const GuildWindow& w);

// Clears the buttons, then draws the open window; the HUD's scale and
// client font are as before afterwards.
void DrawGuild(GuildWindow& w, const r6m::WindowContext& c);
// The selected skill's tooltip beside its cell; its box becomes the
// buttons' last box and `tooltipBox`.
void DrawGuildSkillTooltip(GuildWindow& w, const r6m::WindowContext& c, r6m::Box& tooltipBox);

inline constexpr char kWindowGuild[] = "guild";

}  // namespace r6app
