// The fight's shots: each frame every active shot work runs its routine of
// the shot routine table once, in slot order.
#pragma once

#include <cstdint>

inline constexpr int kShotRoutines = 16;
// The slot being run (the shots' collision step alternates its tests by it).
extern uint8_t shot_index;
// Each of the eight shot slots at most once a call, in order, whatever its
// routine takes from or gives back to the shot pool: the current shot set,
// the owner's version copied into it, its routine called (none for an empty
// entry or a routine number past the table, reported once).
void shot_run_all();
// The table's entry n.
void shot_routine_set(int32_t n, void (*routine)());
