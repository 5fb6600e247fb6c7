// The large enemies' (list B's) state and helpers that the small enemies,
// effects and enemy shots share: list B kind 2's state block and the hit
// points and step tables by difficulty level.
#pragma once

#include <cstddef>
#include <cstdint>

// List B kind 2's state block (program variables beside the work RAM),
// cleared by alder_kind2_state_clear.
struct AlderKind2State {
  int32_t scroll_y;            // +0x00 the vertical scroll its parts follow (16.16)
  uint8_t head[4];             // +0x04
  uint8_t finishing;           // +0x08 the fight is ending: its parts fall
  uint8_t fight[0x12];         // +0x09
  uint8_t destroyed_pods;      // +0x1b raised by the launcher pods of list C kind 8
  uint8_t pod_fields[2];       // +0x1c
  uint8_t wipe;                // +0x1e every list-C object in state 2 is destroyed
  uint8_t vulnerable_pod;      // +0x1f the pod number that may be damaged
  uint8_t timing[0x18];        // +0x20
  uint16_t timer_limit;        // +0x38 boss timer limit (frames)
  uint16_t timer_fields;       // +0x3a
  uint16_t turret_count;       // +0x3c raised by list C kind 9 when destroyed
  uint16_t timer_elapsed;      // +0x3e boss timer elapsed frames (0x1000 once past)
  uint8_t tail[0x20];          // +0x40
};
static_assert(offsetof(AlderKind2State, finishing) == 0x08 && offsetof(AlderKind2State, destroyed_pods) == 0x1b);
static_assert(offsetof(AlderKind2State, wipe) == 0x1e && offsetof(AlderKind2State, vulnerable_pod) == 0x1f);
static_assert(offsetof(AlderKind2State, timer_limit) == 0x38 && offsetof(AlderKind2State, turret_count) == 0x3c);
static_assert(offsetof(AlderKind2State, timer_elapsed) == 0x3e && sizeof(AlderKind2State) == 0x60);
extern AlderKind2State alder_kind2_state;

// The scene-2 boss timer has run past its limit.
inline bool alder_boss_time_over() { return alder_kind2_state.timer_elapsed > alder_kind2_state.timer_limit; }

// Points that alder_award_score_to_hitter no longer gives once it reaches
// 0x1000 (a program variable of the large enemies).
extern uint16_t alder_shared_score_counter;

// The hit-point rows of alder_set_hp_by_rank: rows of five words, d0 the
// byte offset of a row (a multiple of 10).
inline constexpr uint32_t kHpRows = 26;

// The return counter: list B kind 15's engine sets it to 8 at its set-up,
// every counted shot (list D kind 24) that ends adds one, and the turrets
// (list A kind 57) fire their bursts while it is not 0.
extern uint8_t alder_b15_budget;
// The frames list B kind 11's body stands still (its flame-gun attack sets
// 240, its spray 144; the body counts them down); while they run, list A's
// scene-2 scenery drifts vertically instead of sideways.
extern uint8_t alder_b11_move_pause;
