// The effect routine family: debris of broken stage objects, particles and
// sparks, the wrecked-object counter, view shakes, the round-end tallies,
// the bonus token and two scripted sequences. Each routine dispatches on one
// selector byte of the current effect work through a fixed table; a
// selector outside its table (corrupted work data) frees the work.
#pragma once

#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"

// The routine numbers of the family in the routine table.
inline constexpr uint8_t kEffSign = 22;
inline constexpr uint8_t kEffParticle = 26;
inline constexpr uint8_t kEffShake = 50;
inline constexpr uint8_t kEffFlyingPiece = 61;
inline constexpr uint8_t kEffBonusToken = 63;
inline constexpr uint8_t kEffTally = 64;
inline constexpr uint8_t kEffDebris = 65;
inline constexpr uint8_t kEffSpark = 68;
inline constexpr uint8_t kEffSplitPiece = 69;
inline constexpr uint8_t kEffSequence = 166;
inline constexpr uint8_t kEffReveal = 182;

// The effects' sprite bank.
inline constexpr uint8_t kEffBank = 2;

// A burst of particles: where (x 0: the spawn point), how many (0: until the
// pool is empty), the variant (-1, 0 or 1) and the animation and motion sets.
struct BurstParams {
  int16_t x, y;
  uint8_t count;
  int8_t variant;
  uint8_t anim_set;
  uint8_t motion_set;
};

inline constexpr int kSequenceWorks = 10;
inline constexpr int kRevealWorks = 8;

// The game state the family reads and writes.
struct EffectState {
  int16_t spawn_x, spawn_y;  // where the caller wants a burst
  int16_t shake_x, shake_y;  // the view's shake offsets
  uint8_t shake_off;         // no view shakes
  BurstParams burst;
  // The wrecked-object counters: counts of sides 0 and 1, then their
  // flash timers.
  uint8_t wreck_count[2];
  uint8_t wreck_flash[2];
  uint8_t step_done;         // the round flow's step-done byte
  uint8_t token_flag;        // the round flow's flag the bonus token sets
  uint8_t sign_restart;      // restarts the flag-restarted sign
  uint8_t reveal_hold;       // the reveal does nothing while set
  uint8_t reveal_valid;      // the reveal's list is valid
  int8_t reveal_counter;
  int8_t sequence_counter;   // each of the sequence's six works takes 1 off when it ends
  pf::Ptr32<WorkRecord> reveal_effect;
  pf::Ptr32<WorkRecord> reveal_works[kRevealWorks];
  pf::Ptr32<WorkRecord> sequence_works[kSequenceWorks];
  pf::Ptr32<WorkRecord> debris_object;  // the stage object whose debris runs
  int32_t bad_selectors;     // selectors outside their tables, freed
};
extern EffectState effect_state;

// The routine table's entries.
void eff_routine22_run();
void eff_routine26_run();
void eff_routine50_run();
void eff_routine61_run();
void eff_routine63_run();
void eff_routine64_run();
void eff_routine65_run();
void eff_routine68_run();
void eff_routine69_run();
void eff_routine166_run();
void eff_routine182_run();

// Runs the current work's debris sub-routine 1-14 (0 for any other byte,
// nothing run); `quiet` non-zero when the struck box only took damage.
int32_t eff_subtype_run(int32_t quiet);
// One more wrecked object for the side, its digits flashing 60 frames.
void eff_digit_count_add(int32_t side);
// Particles by the burst block; the last work, null when the pool ran out.
WorkRecord* eff_burst_spawn();
// Sparks around a struck stage object: five at the spawn point, or a pair
// at the object.
WorkRecord* eff_spawn_r68_five(WorkRecord* object);
WorkRecord* eff_spawn_r68_pair(WorkRecord* object);
// Two split pieces at the current effect's owner.
void eff_spawn_from_owner();

// The placeholder animations of the family (tests read which one a work
// took): the particles' two three-entry tables.
const LinkedFrame* eff_particle_anim(int32_t table, int32_t set);
