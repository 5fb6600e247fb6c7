/*
 * Sets up a side's routine slots for its character and builds the tables those slots are copied
 * from. A dispatcher passes its fixed character number to one shared entry, which finds the init
 * of the side's version in an array made at compile time and runs it. When none is bound, that
 * entry copies in the character's still table, made of do-nothing routines over its DAMSON data
 * words, and then runs the common tail. The init routines act on the player behind cur_work, so
 * the current work record must be that side's player when they are called.
 */
#include "titles/damson/fighters/character_tables.h"

#include <array>
#include <utility>

#include "shell/system/debug_print.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c1_normal.h"
#include "titles/damson/fighters/c2.h"
#include "titles/damson/fighters/c2_normal.h"
#include "titles/damson/fighters/c3.h"
#include "titles/damson/fighters/c5.h"
#include "titles/damson/fighters/c6.h"
#include "titles/damson/fighters/c7.h"
#include "titles/damson/fighters/c8.h"
#include "titles/damson/fighters/c9.h"
#include "titles/damson/fighters/c10.h"
#include "titles/damson/fighters/c11.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/fighters/version_dispatch.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/work_record.h"

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }

// The slots that hold data pointers, not routines. StillOver copies only these from its source, so
// a data slot missing here would stay empty in every table it builds.
constexpr int kDataSlots[] = {kSlotThrowBoxes, kSlotHoldOffsets, kSlotAnimationTable, kSlotCharacter,
                              kSlotSecondCharacter};

// F is deduced from the routine itself, so the reference is made for its exact signature. The word
// keeps only the raw value, and a caller of the slot has to know the signature again.
template <typename F>
void Put(CharacterTable& t, int slot, F* routine) {
  t.words[slot] = pf::Ptr32<const void>::FromRaw(pf::RoutineRef<F>(routine).raw());
}

// The do-nothing routine in each slot's form.
int8_t AirNothing() { return 0; }
void HookNothing() {}
void StateNothing(int32_t, int32_t, WorkRecord*) {}

// Routines that do nothing, the round-won pose that ends at once, and the
// data words of `data`; `init` in the init's own slots.
CharacterTable StillOver(const CharacterTable& data, void (*init)()) {
  // Starts with every word empty, so a slot not filled below holds nothing from `data`.
  CharacterTable t{};
  for (int slot : {0, 12, 13, 14}) Put(t, slot, init);
  for (int slot : {kSlotAttackCheck, kSlotCrouchAttackCheck, kSlotSpecialCheck, kSlotArmour}) {
    Put(t, slot, fgt_do_nothing);
  }
  Put(t, kSlotJumpAttackCheck, AirNothing);
  Put(t, kSlotFrameHook, HookNothing);
  Put(t, kSlotSpecialState, StateNothing);
  Put(t, kSlotAttackState, StateNothing);
  Put(t, kSlotRoundOverPose, fgt_pose_done_set);
  // Only the pointers are copied. The boxes, holds and animations stay shared with the source
  // table and must live as long as this one.
  for (int slot : kDataSlots) t.words[slot] = data.words[slot];
  return t;
}

// Stands in the init slots of a still table, so that a later call through one of them leaves the
// side as it is.
void StillInit() {}

// Each character's inits by version.
template <int C>
constexpr VersionRoutines<void> Inits() {
  // The three entries stand in version order, NORMAL, ASPEN, DAMSON, because the version number
  // picks among them.
  if constexpr (C == 0) {
    return {{fgt_n0_init, fgt_a0_init, fgt_d0_init}};
  } else if constexpr (C == 1) {
    return {{fgt_n1_init, fgt_a1_init, fgt_d1_init}};
  } else if constexpr (C == 2) {
    return {{fgt_n2_init, fgt_a2_init, fgt_d2_init}};
  } else if constexpr (C == 3) {
    return {{fgt_n3_init, fgt_a3_init, fgt_d3_init}};
  } else if constexpr (C == 4) {
    return {{fgt_n4_init, fgt_a4_init, fgt_d4_init}};
  } else if constexpr (C == 5) {
    return {{fgt_n5_init, fgt_a5_init, fgt_d5_init}};
  } else if constexpr (C == 6) {
    return {{fgt_n6_init, fgt_a6_init, fgt_d6_init}};
  } else if constexpr (C == 7) {
    return {{fgt_n7_init, fgt_a7_init, fgt_d7_init}};
  } else if constexpr (C == 8) {
    return {{fgt_n8_init, fgt_a8_init, fgt_d8_init}};
  } else if constexpr (C == 9) {
    return {{fgt_n9_init, fgt_a9_init, fgt_d9_init}};
  } else if constexpr (C == 10) {
    return {{fgt_n10_init, fgt_a10_init, fgt_d10_init}};
  } else {
    // The last branch takes every number not named above. The assertion makes a thirteenth
    // character fail to compile instead of quietly getting character 11's inits.
    static_assert(C == 11, "twelve characters");
    return {{fgt_n11_init, fgt_a11_init, fgt_d11_init}};
  }
}
template <size_t... C>
constexpr auto AllInits(std::index_sequence<C...>) {
  // The pack expands in rising order, so the entry at index c holds character c's inits and the
  // character number can index the array directly.
  return std::array<VersionRoutines<void>, sizeof...(C)>{Inits<int(C)>()...};
}
constexpr auto kInits = AllInits(std::make_index_sequence<kFighterCharacters>());

}  // namespace

bool fgt_version_carried(uint32_t version) {
  // The range test has to come first, as a shift by the word's width or more is undefined. With
  // fighter_sets 5 (binary 101), versions 0 and 2 are carried and version 1 is not.
  return version < uint32_t(kFighterVersions) && (ModuleRecord().fighter_sets >> version & 1u) != 0;
}

int32_t fgt_init_words(int32_t character, int32_t version) {
  // Characters 2 and 6 copy 17 words in every version, while 8, 10 and 11 do so only in ASPEN and
  // DAMSON. Character 8 thus gives 17 in DAMSON but 18 in NORMAL, and character 9 gives 18 in
  // both.
  if (character == 2 || character == 6) return 17;
  const bool own_code = version == int32_t(kVersionAspen) || version == int32_t(kVersionDamson);
  if (own_code && (character == 8 || character == 10 || character == 11)) return 17;
  return kCharacterTableWords;
}

void fgt_character_init(const CharacterTable& table, int32_t words) {
  SideRoutineSlots& s = side_routine_slots()[Me().side & 1];
  // Both bounds matter: a count above 18 is cut to the table's size, and zero or less copies
  // nothing. A count of 17 leaves slot 17 untouched.
  for (int i = 0; i < words && i < kCharacterTableWords; ++i) s.slots[i] = table.words[i];
}

void fgt_init_tail() {
  PlayerWork& p = Me();
  // Slot 32 lies beyond the words a table copy can reach, so it has to be set separately.
  side_routine_slots()[p.side & 1].slots[kSlotCpuTable] = kFighterCpuTable;
  // The remainder keeps the index inside the twelve entries; a character number of 13 would read
  // entry 1.
  p.defence = kDefenceBytes[p.character % kFighterCharacters];
}

uint8_t fgt_do_nothing() { return 0; }

void fgt_pose_done_set() { Me().pose_done = 1; }

void fgt_victory_or_done_v(void (*pose)()) {
  const VersionRoutines<void> v = {{fgt_pose_done_set, pose, pose}};
  fgt_version_run(v, PlayerVersion());
}

CharacterTable fgt_normal_table_of(const void* throw_boxes, const void* anim_table, const void* body,
                                   const void* body_alt, void (*init)()) {
  // A carrier for the data words alone. The builder takes just the five data slots from it and
  // adds the routines itself, so all five are set here.
  CharacterTable data{};
  data.words[kSlotThrowBoxes] = throw_boxes;
  data.words[kSlotHoldOffsets] = &kCommonHoldOffsets;
  data.words[kSlotAnimationTable] = anim_table;
  data.words[kSlotCharacter] = body;
  data.words[kSlotSecondCharacter] = body_alt;
  return fgt_normal_table_over(data, init);
}

// NORMAL tables and still tables come from the same builder and differ only in their data and
// init.
CharacterTable fgt_normal_table_over(const CharacterTable& data, void (*init)()) { return StillOver(data, init); }

const CharacterTable& fgt_damson_table(int32_t character) {
  switch (character) {
    case 1: return fgt_c1_table(kVersionDamson);
    case 2: return fgt_c2_table(kVersionDamson);
    case 3: return fgt_c3_table(kVersionDamson);
    case 5: return fgt_c5_table(kVersionDamson);
    case 6: return fgt_c6_table(kVersionDamson);
    case 7: return fgt_c7_table(kVersionDamson);
    case 8: return fgt_c8_table(kVersionDamson);
    case 9: return fgt_c9_table(kVersionDamson);
    case 10: return fgt_c10_table(kVersionDamson);
    case 11: return fgt_c11_table(kVersionDamson);
    // Characters 0 and 4 share one table function, which tells them apart by its first argument.
    case 4: return fgt_c0_table(4, kVersionDamson);
    default: return fgt_c0_table(0, kVersionDamson);
  }
}

// The first call builds all twelve tables, whichever character it asks for. Later calls return
// references to the same tables, which last until the program ends.
const CharacterTable& fgt_still_table(int32_t character) {
  // The data of the version the computer modules bind.
  static const CharacterTable tables[kFighterCharacters] = {
      StillOver(fgt_damson_table(0), StillInit),  StillOver(fgt_damson_table(1), StillInit),
      StillOver(fgt_damson_table(2), StillInit),  StillOver(fgt_damson_table(3), StillInit),
      StillOver(fgt_damson_table(4), StillInit),  StillOver(fgt_damson_table(5), StillInit),
      StillOver(fgt_damson_table(6), StillInit),  StillOver(fgt_damson_table(7), StillInit),
      StillOver(fgt_damson_table(8), StillInit),  StillOver(fgt_damson_table(9), StillInit),
      StillOver(fgt_damson_table(10), StillInit), StillOver(fgt_damson_table(11), StillInit)};
  // As unsigned, a negative number becomes a huge one, so a single comparison sends both -1 and 12
  // to character 0.
  return tables[uint32_t(character) < uint32_t(kFighterCharacters) ? character : 0];
}

void fgt_character_init_v(int32_t character) {
  const uint32_t version = PlayerVersion();
  const uint32_t c = uint32_t(character) < uint32_t(kFighterCharacters) ? uint32_t(character) : 0u;
  // A bound init ends the call here; the rest is only for a version without one.
  if (void (*init)() = fgt_version_routine(kInits[c], version)) return init();
  // One flag serves both sides and all characters, so only the first missing init is printed.
  static bool reported = false;
  if (!reported) {
    reported = true;
    FaultPrint("side %d: version %u binds no fighter of character %d; it stands still\n", int(Me().side), version,
               character);
  }
  // Copies all 18 words even for characters whose own init takes 17, so slot 17 keeps nothing from
  // the side's previous character.
  fgt_character_init(fgt_still_table(character), kCharacterTableWords);
  fgt_init_tail();
}

// The init dispatchers of the fighter routine table.
void fgt_c0_init_v() { fgt_character_init_v(0); }
void fgt_c1_init_v() { fgt_character_init_v(1); }
void fgt_c2_init_v() { fgt_character_init_v(2); }
void fgt_c3_init_v() { fgt_character_init_v(3); }
void fgt_c4_init_v() { fgt_character_init_v(4); }
void fgt_c5_init_v() { fgt_character_init_v(5); }
void fgt_c6_init_v() { fgt_character_init_v(6); }
void fgt_c7_init_v() { fgt_character_init_v(7); }
void fgt_c8_init_v() { fgt_character_init_v(8); }
void fgt_c9_init_v() { fgt_character_init_v(9); }
void fgt_c10_init_v() { fgt_character_init_v(10); }
void fgt_c11_init_v() { fgt_character_init_v(11); }
