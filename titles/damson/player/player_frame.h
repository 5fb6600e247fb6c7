// A human side's frame: its top-level state (the round's start, the play
// frame, the finished state), the action state it plays each frame, and the
// entries every move of the character code ends in, back to neutral,
// crouching, the landing, the fall or the guard.
#pragma once

#include <cstddef>
#include <cstdint>

// Runs the current player's top-level state by routine0 (0 start, 1 play,
// 2 finished).
void plr_state_run();
// routine0 0: routine0 1, the character bound and spawned, no direction
// held (sub_index and walk_dir 2), animation group 1 from its start.
void plr_state_start();
// routine0 1: the per-frame step (the version's timers, the frame hook, the
// round start's hold, a hold by the opponent, the action state of routine1,
// the damage check).
void plr_state_play();

// The return-to-neutral entries: standing neutral, crouched, the landing's
// recovery, a fall, the guard. A computer side goes to its own
// continuations.
void plr_frame();
void plr_frame_crouch();
void plr_frame_move();
void plr_frame_plain();
void plr_frame_guard();
// The neutral sub-state 5: standing up from a crouch.
void plr_standup_enter();
// Runs the neutral sub-state move_choice (0-6) chose.
void plr_move_run();
// Action state 6: the character's special move (slot 6).
void plr_special_run();

// Entry `index` of a routine table of `size` entries, a state byte's
// routine. A byte outside the table runs nothing that frame, is reported
// once (per `reported`) with the side and the byte, and the player goes
// back to standing neutral.
using PlayerRoutine = void (*)();
void plr_table_run(const PlayerRoutine* table, size_t size, uint32_t index, const char* what, bool& reported);
template <size_t N>
void plr_table_run(const PlayerRoutine (&table)[N], uint32_t index, const char* what, bool& reported) {
  plr_table_run(table, N, index, what, reported);
}
