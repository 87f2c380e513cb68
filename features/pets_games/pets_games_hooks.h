#pragma once
// What the application's own stages ask of the pets and games folder, on
// its record declared only: the menu's pet entry, the server's game words
// and the world frame's Catch the King step.
#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <string>

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6net {
struct CatchKingEvent;
}  // namespace r6net

namespace r6app {

struct PetsGamesState;
struct CatchKingLinks;

// The folder's record, made and freed where its windows are known.
using PetsGamesStateHolder = std::unique_ptr<PetsGamesState, void (*)(PetsGamesState*)>;
PetsGamesStateHolder MakePetsGamesState();

// One pet or game word (the active pet's cell, the fishing game's goal)
// with the rest of its line in `args`; any other word does nothing.
void PetsGamesCommand(PetsGamesState& pets, const std::string& word, std::istream& args);
// The growth pets' "petsys" and "petg_done".
void PetOfficialCommand(PetsGamesState& pets, const r6m::WindowContext& c,
                        const std::string& word, std::istream& args);

// The window menu key `key` names closes when open: true when it did; false
// for a closed window or a key of another folder. The automatic hunt's
// window closes by CloseAutoHuntByKey, its record being the HUD's. The
// growth pet's main window, closed, closes with its sub-window.
bool ClosePetsGamesWindowByKey(PetsGamesState& s, const std::string& key);
// A new character starts with no summoned pet and no skill cell selected.
void ResetPetsForCharacter(PetsGamesState& s);
// Escape: the growth pets' innermost window closes while that pet system is
// on; true when one did.
bool ClosePetOfficial(PetsGamesState& s);

// The menu's "pet": the growth pets' windows while that system is on, else
// the level-up pet window.
void PetMenuEntry(PetsGamesState& s);

// Catch the King's requests go out through the context's network client;
// item names come from `itemName`.
CatchKingLinks CatchKingLinksOf(const r6m::WindowContext& c,
                                std::function<std::u32string(uint32_t)> itemName);
// The King card's picture from the context's item table, while the window
// is open and has none.
void FillCatchKingIconOf(PetsGamesState& s, const r6m::WindowContext& c);
// After the world frame's combat: a new main character ends a running
// game, then the frame's game events are applied in order.
void CatchKingWorldStepOf(PetsGamesState& s, const r6m::WindowContext& c,
                          std::function<std::u32string(uint32_t)> itemName, uint32_t mainVid,
                          const std::deque<r6net::CatchKingEvent>& events, double now);
// The server's fishing words: open game `id`, close (with or without a report).
void OpenFishGameOf(PetsGamesState& s, const r6m::WindowContext& c, int id, double now);
void CloseFishGameOf(PetsGamesState& s, const r6m::WindowContext& c, bool report);
// The server word "cards" of the Okey card game.
void CardsCommandOf(PetsGamesState& s, const r6m::WindowContext& c, std::istream& in, double now);

}  // namespace r6app
