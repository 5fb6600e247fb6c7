// Each side's routine and data slots (36 words, 33 used), filled by its
// character's init and kept in the scratch work block (side 0's first):
//
// - routines: 1 the standing attack check and 2 the crouching one (nonzero
//   when an attack started), 3 the jump attack check (a signed result), 4
//   the buffered special check, 5 the character's hook of every play frame,
//   6 the special-move state and 7 the attack state (called with the side,
//   1 and the work), 8 the round-over pose;
// - data: 9 the throw-box table (four signed bytes an entry: x, y, half
//   width, half height), 10 the hold table (HoldOffsetTable), 11 the
//   animation table, 15 the character record (the six box tables of the
//   work's char_tables), 16 the second record the armour's break takes, 17
//   the effects' and shots' animation table (character 11's armour word),
//   18-32 the computer module's (32 its 512-byte table: eight rows of 32 by
//   level, then eight of 32 by a random draw).
// 0, 12, 13 and 14 hold the init itself, which nothing reads.
#pragma once

#include <cstdint>

#include "platform/ptr32.h"

struct WorkRecord;

inline constexpr int kSideSlots = 36;
enum : int {
  kSlotAttackCheck = 1,
  kSlotCrouchAttackCheck = 2,
  kSlotJumpAttackCheck = 3,
  kSlotSpecialCheck = 4,
  kSlotFrameHook = 5,
  kSlotSpecialState = 6,
  kSlotAttackState = 7,
  kSlotRoundOverPose = 8,
  kSlotThrowBoxes = 9,
  kSlotHoldOffsets = 10,
  kSlotAnimationTable = 11,
  kSlotCharacter = 15,
  kSlotSecondCharacter = 16,
  kSlotArmour = 17,
  kSlotEffectAnimations = 17,  // the characters with shots: their shots' animations
  kSlotCpuTable = 32,
};
struct SideRoutineSlots {
  pf::Ptr32<const void> slots[kSideSlots];
};
static_assert(sizeof(SideRoutineSlots) == 144);

// The routines' forms: the checks of slots 1, 2 and 4, slot 3's, the hook
// and pose of 5 and 8, the states of 6 and 7.
using SlotCheck = uint8_t();
using SlotAirCheck = int8_t();
using SlotHook = void();
using SlotState = void(int32_t side, int32_t one, WorkRecord* work);

// A routine slot's word as its routine, and a routine put in its slot.
template <typename F>
pf::RoutineRef<F> slot_routine(const SideRoutineSlots& s, int slot) {
  return pf::RoutineRef<F>::FromRaw(s.slots[slot].raw());
}
template <typename F>
void slot_routine_set(SideRoutineSlots& s, int slot, F* routine) {
  s.slots[slot] = pf::Ptr32<const void>::FromRaw(pf::RoutineRef<F>(routine).raw());
}

// A hold table: for each victim character a pointer to its list of entries
// (dx, dy, flags, the held side's sequence of group 31), which the hold
// index of the holder's frame chooses from; every list `length` entries.
struct HoldOffset {
  int16_t dx, dy, flags, sequence;
};
inline constexpr int kHoldVictims = 12;
struct HoldOffsetTable {
  pf::Ptr32<const HoldOffset> lists[kHoldVictims];
  uint16_t length;
  uint16_t spare;
};
// The table whose victim v takes list `list_of[v]` of the `length`-entry
// lists laid one after another from `lists`.
HoldOffsetTable hold_table_make(const HoldOffset* lists, uint16_t length, const uint8_t (&list_of)[kHoldVictims]);
// The character record of slot 15: the six box tables.
struct CharacterRecord {
  pf::Ptr32<const uint8_t> tables[6];
};
