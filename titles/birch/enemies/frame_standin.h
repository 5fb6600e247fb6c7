// Stand-in for the enemy module frame's shared pieces (the frame itself is
// built with enemy types 0-2): the initialise steps, the score award, the
// item drop by the hitter's vitality, the screen-clear drops, the vanish
// and the release, with a type's values passed in.
#pragma once

#include <cstdint>

#include "titles/birch/enemies/enemy_kit.h"

namespace birch::enemy {

// A type's values for the initialise steps: its rows of the three shared
// tables (one row a variant), its vitality by variant, its approach offsets
// (signs of 16 columns a variant, times a size each) and its step table's X
// speed.
struct InitValues {
  const uint8_t (*hit_rows)[32];
  const uint8_t (*stun_rows)[32];
  const uint8_t (*limit_rows)[3];
  const uint16_t* vitality;
  const int8_t (*signs)[16];
  const int8_t (*signs2)[16];
  int16_t size, size2;
  uint32_t step_speed;
  uint32_t variants;
};
// Steps 1-8 of the initialise; the caller clears and presets its own work
// bytes. A variant past the type's rows takes its last.
void FrameInit(uint32_t o, const InitValues& v);

// Score tables: four rows (the hitter's +223) of one entry a variant.
struct ScoreTables {
  const uint16_t (*first)[4];
  const uint16_t (*second)[4];
};
// The award: three score commands (the hitter's first), a popup for a
// hitter of row 1-3; twice with the bonus unlockable and a5+4266 set.
void FrameAwardTwice(uint32_t o, const ScoreTables& t);
// The defeat's drop: the picker's byte offset into four words a variant of
// the table for the hitter's vitality (below 20 or not).
void FrameDrop(uint32_t o, void (*low_picker)(), const uint16_t (*low)[4], void (*high_picker)(), const uint16_t (*high)[4]);
// The defeat start of a hit that emptied the vitality: the type's sound,
// the award, +2 := 4 and +3 := 0, the hitter's count of defeats, the drop;
// the caller runs its defeat step.
struct DefeatValues {
  uint32_t sound;
  ScoreTables scores;
  void (*low_picker)();
  const uint16_t (*low)[4];
  void (*high_picker)();
  const uint16_t (*high)[4];
};
void FrameDefeatStart(uint32_t o, const DefeatValues& v);
// +2 := 4, +3 := 0 and one more defeat for a hitter that is a player.
void FrameCountDefeat(uint32_t o);
// The hitter (+110) and whether it is a player record.
uint32_t FrameHitter(uint32_t o);
// Screen-clear: +2 := 4, +3 := 0, the word dropped (sweep a drops nothing
// when a5+21476 is 2); the caller runs its defeat step.
void FrameSweep(uint32_t o, uint32_t word, bool sweep_a);
// The frame's main routine with a type's values: the screen-clear
// responses with its sweep drops (one a variant), the aggression step, the
// hit check (a guard test that may take the hit over, the turn to the
// hitter, the spark and its sound, the defeat or sound 45 and the
// reaction), the hold, the running reaction, and the behaviour state with
// the cull.
struct MainValues {
  const uint16_t* sweep_a;
  const uint16_t* sweep_b;
  uint8_t spark_variant, spark_dx, spark_dy, spark_sound;
  bool (*guard)(uint32_t o);
  void (*defeat_start)(uint32_t o);
  void (*defeat_step)(uint32_t o);
  void (*react)(uint32_t o);
  void (*state)(uint32_t o);
};
void FrameMain(uint32_t o, const MainValues& v);
// The entry: the routine of +2 (initialise, main, defeat sequence,
// release).
void FrameEntry(uint32_t o, void (*init)(uint32_t), const MainValues& v);

// A byte of stage data that selects a table entry: in range, or one
// diagnostic and the enemy is released (false).
bool FrameInRange(uint32_t o, uint32_t value, uint32_t count, const char* what);
// The routine byte +2 as an index of a type's table of four (steps of 2):
// its index, or (after the diagnostic and release) none.
int32_t FrameRoutineIndex(uint32_t o);
// The defeat's launch (state 0): out of the hit passes, airborne, thrown
// back against the facing; +3 := 2. The caller starts its animation.
void FrameDefeatLaunch(uint32_t o, uint32_t airborne, uint32_t vy, uint32_t gravity, uint32_t vx);
// A fall's pass: in the air `in_air` runs (false); on landing, `first`
// when given, then sound 94, a dust puff and +97 := 0 (true).
bool FrameFallLands(uint32_t o, void (*in_air)(uint32_t), void (*first)(uint32_t) = nullptr);
// The vanish state: blinks until the frame's last tick, then releases.
void FrameVanish(uint32_t o);

}  // namespace birch::enemy

void birch_enemy_release();
