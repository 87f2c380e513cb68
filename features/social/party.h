#pragma once
// The party column: the members with role, health and bonuses, the leader's
// role menu and experience sharing, leaving. Its per-frame update also asks
// the server's yes/no requests (quest confirmations, guild and party
// invitations) and hands war declarations to the guild war dialog.
#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"
#include "ui/tables/server_text.h"

namespace r6net {
struct Entity;
}  // namespace r6net

namespace r6m {
class Hud;
struct QuestionBox;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct GuildWarView;

struct PartyView {
  struct Member {
    std::u32string name;
    std::string roleName;  // the role's picture name
    int32_t role = 0;
    float hp = 0;  // 0..1
    bool nearby = false;
    bool offline = false;
    std::array<int32_t, 7> bonuses{};
  };
  std::vector<Member> members;
  bool menuOpen = false;
  bool leader = false;
  int32_t expMode = 0;  // 1 shared equally, 0 by level
  bool compact = false;
  int32_t selected = -1;
  int32_t memberCount = 0;
  std::array<bool, 8> roleAllowed{};
  bool canSummon = false;
  // The control held down: 0..8 a role-menu action, 100 leave; nothing sets
  // it yet, so it stays none.
  int32_t pressed = -1;
};

struct PartyButtons {
  r6m::Box menu, leave;
  std::array<r6m::Box, 8> rows{};
  r6m::Box compact, menuPanel;
  std::array<r6m::Box, 9> actions{};
  r6m::Box expLevel, expParity;
};

// A row's member, kept by name: the press addresses the member it showed.
struct PartyMemberId {
  uint32_t pid = 0;
  uint32_t vid = 0;
};

// The role menu's actions by index.
enum class PartyAction : int32_t {
  kAttacker = 0,
  kBerserker = 1,
  kTanker = 2,
  kDefender = 3,
  kBuffer = 4,
  kSkillMaster = 5,
  kClearRole = 6,
  kSummon = 7,
  kExpel = 8,
};

// Role names by role number, the pictures the drawing builds on.
inline constexpr const char* kRoles[8] = {"normal",       "leader",    "attacker", "tanker",
                                          "buffer",       "skill_master", "berserker", "defender"};
// The role each of the actions 0..5 gives.
inline constexpr int32_t kRoleOf[6] = {2, 6, 3, 7, 4, 5};
// The skill whose level allows the roles and the summon.
inline constexpr size_t kLeadershipSkill = 121;
// Farther than this (ground units) an accepted invitation is refused.
inline constexpr float kPartyJoinReach = 5000;

struct PartyWindow {
  PartyView view;
  PartyButtons buttons;
  std::vector<PartyMemberId> partyIds;
};

struct PartyInputs {
  r6m::ServerText::Names names;  // item and monster names of quest texts
  // Makes an entity the current target.
  std::function<void(uint32_t vid)> target;
};

// Whether the kit look draws the column: off the desktop, with the kit row
// picture. The update leaves the own row out exactly then.
bool PartyKitLook(r6m::Hud& hud);

// The frame's requests asked (quest confirmations, war declarations into
// `war`, guild and party invitations), then the view refilled for `self`.
void UpdateParty(PartyWindow& w, GuildWarView& war, r6m::QuestionBox& question,
                 const r6m::WindowContext& c, const r6net::Entity& self, const PartyInputs& in);
// Runs a role-menu action on the selected row; always clears the selection.
void PressPartyAction(PartyWindow& w, const r6m::WindowContext& c, int32_t action);
// A press on one of the buttons' boxes, by identity.
void PressParty(PartyWindow& w, const r6m::WindowContext& c, const PartyInputs& in,
                const r6m::Box& box);
// The boxes that take presses, in the buttons' order.
std::vector<const r6m::Box*> PartyPressList(const PartyWindow& w);

// A party word ("PartyRequest", "PartyRequestDenied") with the rest of its
// line in `in`, asked in `question`; any other word does nothing.
void PartyCommand(r6m::QuestionBox& question, const r6m::WindowContext& c, const std::string& word,
                  std::istream& in);

// Clears the buttons and the column edge, then draws the column in the kit
// or the classic look; `columnRight` becomes the classic column's right edge.
void DrawParty(PartyWindow& w, const r6m::WindowContext& c, float& columnRight);

inline constexpr char kWindowParty[] = "party";

}  // namespace r6app
