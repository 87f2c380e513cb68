#pragma once
// What the application's own stages ask of the game-master folder, on its
// record declared only: the record's factory, the server's words, and the
// mercenary windows' steps the input and Escape run before any window's.
#include <istream>
#include <memory>
#include <string>

namespace r6app {

struct GmState;

// The folder's record, made and freed where its windows are known.
using GmStateHolder = std::unique_ptr<GmState, void (*)(GmState*)>;
GmStateHolder MakeGmState();

// Whether the server offers mercenaries (the game menu's "mercs").
bool MercenariesOffered(const GmState& gm);

// Escape: the mercenary menu, else the mercenary guild, closes; true when
// one did.
bool CloseMercWindows(GmState& gm);
// The wheel over the mercenary guild's list: true when it took the turn.
bool WheelMercGuildOf(GmState& gm, float x, float y, float delta);
// A desktop right press the open mercenary menu takes, a right release that
// opens a mercenary's menu, and whether a right press belongs to the hired
// mercenary under the pointer.
bool MercRightDownOf(GmState& gm, float x, float y);
bool MercRightUpOf(GmState& gm, float x, float y);
bool MercTakesRightClickOf(GmState& gm, float x, float y);

// The server's words. No design of these windows exists beyond their
// handlers' names, so each drops its line and tells the log once per run
// which word it dropped.
// "botadmin_..." and "gmpanel_...".
void BotAdminCommand(GmState& gm, const std::string& word, std::istream& in, double now);
// "merc_info".
void MercCommand(GmState& gm, std::istream& in, double now);
// "merc_msgs".
void MercMessagesCommand(GmState& gm, std::istream& in);
// The other words beginning "merc_".
void MercGuildCommand(GmState& gm, const std::string& word, std::istream& in, double now);

}  // namespace r6app
