// The words are read and dropped; a flood of them costs one log line per
// kind of word, not one per line, so the log stays readable.
#include "features/gm/gm_hooks.h"

#include "base/log.h"
#include "features/gm/gm_state.h"

namespace r6app {
namespace {

// `kind` is the word or the prefix that names the family of words.
void TellDropped(GmState& gm, const char* kind) {
  if (!gm.wordsTold.insert(kind).second) return;
  r6m::LogHidden(false, "server word %s: its window is not available yet", kind);
}

}  // namespace

void BotAdminCommand(GmState& gm, const std::string& word, std::istream&, double) {
  TellDropped(gm, word.compare(0, 8, "gmpanel_") == 0 ? "gmpanel_" : "botadmin_");
}

void MercCommand(GmState& gm, std::istream&, double) { TellDropped(gm, "merc_info"); }

void MercMessagesCommand(GmState& gm, std::istream&) { TellDropped(gm, "merc_msgs"); }

void MercGuildCommand(GmState& gm, const std::string&, std::istream&, double) {
  TellDropped(gm, "merc_");
}

}  // namespace r6app
