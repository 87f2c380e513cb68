#pragma once
// The scripted game server's words for what the character window shows: point values,
// learned skills with their grades, a quest with a clock and a private shop's sign.
#include <string>

#include "tests/net/support/script_server.h"

namespace r6test {

// Carries out one order:
//   "point NAME VALUE"              the character's point NAME (a profile constant)
//                                                                     -> "point NAME VALUE"
//   "skills VNUM:LEVEL:GRADE ..."   the learned skills; every other one unlearnt
//                                                                     -> "skills N" (how many)
//   "quest SLOT SECONDS TITLE CLOCK" a quest with a clock of SECONDS   -> "quest SLOT"
//   "shop_sign VID TEXT..."         VID's private shop sign            -> "shop_sign VID"
// Returns false when the order is not one of these; `event` is the line to report (empty
// when the order could not be carried out).
bool CharacterOrder(ServerLink& link, const std::string& order, std::string& event);

}  // namespace r6test
