// The effect manager: every effect work (hit sparks, dust, banners and their
// tallies, the screens' faces and cursors, the stage's spectators, debris...)
// carries a routine byte that selects its behaviour from the 196-row routine
// table; the manager runs every active effect once a call, and the screens'
// runners run only the routines they serve.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "titles/damson/work/work_record.h"

using EffectRoutine = void (*)();
inline constexpr int kEffectRoutines = 196;
extern const std::array<EffectRoutine, kEffectRoutines> EffectRoutineTable;

// Runs every active effect once: the slot becomes cur_effect, gets the
// effects' version stamped and runs the row of its routine byte. A routine
// byte outside the table frees the work with a diagnostic.
void eff_run_all();
// The ending and result screens' runner: rows 13, 23 and 24 and the
// ending's own numbers, the version stamped.
void eff_run_selected_routines();

// A runner of some routine numbers only: for each of the 86 slots in order
// that is active and whose routine byte one of `rows` serves, the slot
// becomes cur_effect (its version stamped when `stamp`) and the row's
// routine runs.
struct ServedRoutine {
  uint8_t routine_no;
  EffectRoutine run;
};
void eff_run_served(const ServedRoutine* rows, size_t count, bool stamp);
template <size_t N>
void eff_run_served(const ServedRoutine (&rows)[N], bool stamp) {
  eff_run_served(rows, N, stamp);
}

// Does nothing: the row of every routine number another runner serves or
// nothing uses.
void eff_routine_none();
// Releases cur_effect: the usual end state.
void eff_end();
// The end state of a paired effect counted in its owner: unless its kind is
// 128 or more, the owner's live count (the first half-word of its
// per-routine area) lowered and the partner (the pointer after it) told to
// end; then released.
void eff_end_release_owner();

// A work's state table {states 0-3} on its routine0 byte; a byte outside
// frees the work with a diagnostic.
void eff_states_run(const EffectRoutine (&states)[4]);
