#pragma once
// The NPC warp: the question with its price, the command on yes, and the
// server's refusal as a chat line; and the finder's requests to the world's
// arrow and the bestiary, carried out.
#include <cstdint>
#include <functional>
#include <string>

#include "features/atlas/atlas_hooks.h"
#include "ui/tables/finder_tables.h"

namespace r6m {
struct QuestionBox;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct FinderArrow;
struct WikiState;

// Stones the warp costs: 1 on the loaded map, 2 in its region, else 3.
int32_t NpcWarpPrice(const r6m::FinderTables& t, const r6m::FinderNpc& npc,
                     const std::string& loadedMap);
// "/npc_warp map vnum x y"; the map key is one token, so the line stays one command.
std::string NpcWarpLine(const r6m::FinderNpc& npc);
// Asks with the price and the NPC's name; only yes sends the command.
void AskNpcWarp(r6m::QuestionBox& q, const r6m::WindowContext& c, const r6m::FinderTables& t,
                const r6m::FinderNpc& npc, const std::string& loadedMap,
                const std::u32string& npcName);

// The finder's requests carry its own whole decimal numbers; anything else
// is refused. The warp question for the table's NPC at `index`:
void AskNpcWarpAt(r6m::QuestionBox& q, const r6m::WindowContext& c, const r6m::FinderTables& t,
                  const std::string& loadedMap, const std::string& index,
                  const std::function<std::u32string(uint32_t)>& mobName);
// The bestiary's page of monster `vnum`.
void OpenBestiaryAt(WikiState& wiki, const r6m::WindowContext& c, const std::string& vnum);
// The world arrow's orders: "undismiss", "dismiss" (then off), anything else off.
void OrderFinderArrow(FinderArrow& arrow, const std::string& order);

}  // namespace r6app
