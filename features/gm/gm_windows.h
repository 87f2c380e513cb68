#pragma once
// The game-master panel's and the mercenaries' windows, each on its own
// record. Until their designs exist every function answers that nothing is
// open and nothing was taken, and the drawings draw nothing, so the callers
// fall through to what lies under them.
#include <vector>

#include "features/gm/gm_state.h"
#include "ui/kit/draw_types.h"

namespace r6m {
struct GameMenu;
struct WindowContext;
}  // namespace r6m
namespace r6net {
struct Entity;
}  // namespace r6net

namespace r6app {

void DrawBotAdminWindow(BotAdminWindow& w, const r6m::WindowContext& c,
                        const r6net::Entity& player);
void DrawMercGuildWindow(MercGuildWindow& w, const r6m::WindowContext& c,
                         const r6net::Entity& player);
// Also: a change of the mercenary switch `mercenaries` empties the game
// menu's entries and indices, so the next fill builds them again.
void DrawMercMenu(MercMenuWindow& w, const r6m::WindowContext& c, bool mercenaries,
                  r6m::GameMenu& menu);
// The hit boxes of each window; empty while it is closed.
std::vector<const r6m::Box*> BotAdminAreas(const BotAdminWindow& w);
std::vector<const r6m::Box*> MercAreas(const MercMenuWindow& w);
std::vector<const r6m::Box*> MercGuildAreas(const MercGuildWindow& w);
// The guild's confirmation, else the guild window; true when one was open.
bool CloseMercGuild(MercGuildWindow& w);
// True when the mercenary menu was open.
bool CloseMercMenu(MercMenuWindow& w);
// A desktop right press: true when the open mercenary menu took it.
bool MercRightDown(MercMenuWindow& w, float x, float y);
// A right release near the press on a mercenary opens its menu: true then.
bool MercRightUp(MercMenuWindow& w, float x, float y);
// Whether a right press belongs to the hired mercenary under the pointer.
bool MercTakesRightClick(MercMenuWindow& w, float x, float y);
void PressBotAdmin(BotAdminWindow& w, const r6m::WindowContext& c, const r6m::Box& box);
void PressMerc(MercMenuWindow& w, const r6m::WindowContext& c, const r6m::Box& box);
void PressMercGuild(MercGuildWindow& w, const r6m::WindowContext& c, const r6m::Box& box);
// The guild list under the wheel: true when it took the turn.
bool WheelMercGuild(MercGuildWindow& w, float x, float y, float delta);

inline constexpr char kWindowBotAdmin[] = "botadmin";
inline constexpr char kWindowMercGuild[] = "mercguild";
inline constexpr char kWindowMercMenu[] = "mercmenu";

}  // namespace r6app
