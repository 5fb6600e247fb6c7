// LARCH's game flow as the ship and the objects reach it: the ship's loss
// at the end of its death sequence, and the stage clear a boss's removal
// starts.
#pragma once

// The ship's death sequence has ended: the turn's end, a restart or the
// game's end. Never returns to its caller.
[[noreturn]] void larch_ship_lost();
// The stage clear (a task entry, slot 1).
void larch_stage_clear_task();
