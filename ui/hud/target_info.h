#pragma once
// The target board's details as far as the client knows them yet: the
// drops the server sent for the target, one cell for the refine levels of
// one weapon or armour, one for the stones, one for an item in one count.
// The statistics lines wait for the monster details table.
#include "app/hud/window_context.h"
#include "net/world_records.h"
#include "ui/hud/target_board.h"

namespace r6m {

class NameTags;

// Replaces v.infoLines (left empty) and v.drops from c.snapshot's target
// drops of `target` (its vid and race); `names` may be null. The stone cell's
// picture follows c.now.
void FillTargetInfo(TargetBoardView& v, const r6net::Entity& target, const WindowContext& c,
                    const NameTags* names);

}  // namespace r6m
