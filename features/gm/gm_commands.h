#pragma once
// The game-master panel's and the mercenaries' server words. No design of
// these windows exists beyond their handlers' names, so each drops its line
// and tells the log once per run which word it dropped.
#include <istream>
#include <string>

namespace r6app {

struct GmState;

// "botadmin_..." and "gmpanel_...".
void BotAdminCommand(GmState& gm, const std::string& word, std::istream& in, double now);
// "merc_info".
void MercCommand(GmState& gm, std::istream& in, double now);
// "merc_msgs".
void MercMessagesCommand(GmState& gm, std::istream& in);
// The other words beginning "merc_".
void MercGuildCommand(GmState& gm, const std::string& word, std::istream& in, double now);

}  // namespace r6app
