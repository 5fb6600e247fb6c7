// The fighters' shots: the seven shot callback words (the shot routine
// table's entries 0-6, one a shot kind, shared by both sides: the init that
// ran last decides both sides' shots of a kind), the firing step, and the
// shape every shot routine group has: a callback that runs its state by
// routine0 (0 start, 1 fly, 2 finish, 3 release).
#pragma once

#include <cstdint>

#include "platform/ptr32.h"

struct PlayerWork;
struct WorkRecord;

// The shot kinds (a shot work's routine_no).
enum : uint8_t { kShotC0 = 0, kShotC7First = 1, kShotC7Second = 2, kShotC3 = 3, kShotC9 = 4, kShotC4 = 5, kShotC5 = 6 };
inline constexpr int kShotKinds = 7;
// A shot's life (its vitality): full at the start, -1 once the opponent's
// shot cancelled it, -2 once it hit.
inline constexpr int16_t kShotLife = 256, kShotCancelled = -1;
// The cancel spark (the hit spark's effect routine) of characters 0, 4 and
// 5, and character 9's.
inline constexpr uint8_t kShotSparkRoutine = 32, kShotSpark = 4, kShotSparkC9 = 5;

// A shot work's own field, in its routine area: the record the hit
// checks read on a struck work (a player's per-character `char_data`), for
// every shot the one record of 32 zero bytes its start sets.
struct ShotArea {
  pf::Ptr32<const uint8_t> aux_record;
};
inline constexpr int kShotAuxBytes = 32;
extern const uint8_t kShotAuxRecord[kShotAuxBytes];
ShotArea& fgt_shot_area(WorkRecord& w);

// The callback word of `kind` set to `routine` (a kind past the seven sets
// nothing).
void fgt_shot_word_set(uint8_t kind, void (*routine)());
// The routine the callback word of `kind` holds (null when none).
void (*fgt_shot_word(uint8_t kind))();

// Fires the current player's shot of `kind`: a work of the shot pool, at the
// player's place and facing, owned by it, of its attack strength, named in
// its `shot`. Null when the pool is full (the player's `shot` kept).
WorkRecord* fgt_shot_fire(PlayerWork& p, uint8_t kind);

// One shot routine group: its start and flight.
struct ShotForm {
  void (*start)();
  void (*fly)();
};
// The callback's body: the current shot's state by routine0.
void fgt_shot_dispatch(const ShotForm& form);
// The flight of characters 0, 4, 5 and 9 (only the cancel spark's type
// differs): the collision step, then while the life holds and the shot is
// in view it moves, animates and is drawn. Cancelled, it shows the spark
// (when an effect work is free), clears its owner's `shot` and goes straight
// to the release; ended otherwise (out of view, or it hit), to the finish.
void fgt_shot_fly(uint8_t spark_type);
// The owner's `shot` cleared; next state.
void fgt_shot_finish();
// The work back to the pool.
void fgt_shot_release();
// The start every shot shares: in flight with its full life, moved from the
// player's place to the muzzle (`ahead` in its facing, `up`), the box
// record's six words and the zero record, the step pair of its strength,
// the strength's animation, seen by the computer opponent. The palette is
// the caller's.
struct CharacterRecord;
void fgt_shot_start_at(int16_t ahead, int16_t up, const CharacterRecord& boxes, const int16_t* steps);
// Sequence `sequence` of group 0 of the owner side's effect animation table
// (slot 17) started on the current shot; none when the slot is empty.
void fgt_shot_anim_set(uint8_t sequence);
// The same from another group of that table (character 7's burst: group 1).
void fgt_shot_anim_set_group(uint8_t group, uint8_t sequence);
