// Character 1's inits, character tables and dispatchers in ASPEN and
// DAMSON, and what its computer module takes of it.
#include <initializer_list>

#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c1_normal.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/version_dispatch.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

// Stores a routine as its raw reference, so routines and data addresses can share one array of
// words.
template <typename F>
void Put(CharacterTable& t, int slot, F* routine) {
  t.words[slot] = pf::Ptr32<const void>::FromRaw(pf::RoutineRef<F>(routine).raw());
}

template <int V>
void Init() {
  fgt_character_init(fgt_c1_table(V), kCharacterTableWords);
  fgt_c1_area_init();
  fgt_init_tail();
}

template <int V>
CharacterTable MakeTable() {
  CharacterTable t{};
  // Four slots hold the same init, so entering through one or another gives the same setup.
  for (int slot : {0, 12, 13, 14}) Put(t, slot, Init<V>);
  Put(t, kSlotAttackCheck, fgt_c1_stand_check);
  Put(t, kSlotCrouchAttackCheck, fgt_c1_crouch_check);
  Put(t, kSlotJumpAttackCheck, fgt_c1_air_check);
  Put(t, kSlotSpecialCheck, fgt_c1_command_check);
  Put(t, kSlotFrameHook, fgt_c1_frame_hook);
  Put(t, kSlotSpecialState, fgt_c1_command_run);
  Put(t, kSlotAttackState, fgt_c1_attack_run);
  Put(t, kSlotRoundOverPose, fgt_c1_victory_run);
  t.words[kSlotThrowBoxes] = kC1ThrowBoxes;
  t.words[kSlotHoldOffsets] = &kCommonHoldOffsets;
  t.words[kSlotAnimationTable] = c1_anim_table(V);
  t.words[kSlotCharacter] = &kCommonCharacter;
  t.words[kSlotSecondCharacter] = &kCommonCharacter;
  // The word after the table; nothing of character 1 reads it.
  t.words[kSlotArmour] = &kCommonCharacter;
  return t;
}

// Fills the NORMAL entry of the aura's dispatch, so that version has a routine to run that does
// nothing.
void AuraNothing() {}

}  // namespace

void fgt_a1_init() { Init<1>(); }
void fgt_d1_init() { Init<2>(); }

// Both tables are built on the first call and kept, so the references handed out stay valid. A
// version other than DAMSON gets the ASPEN table, NORMAL's number included; NORMAL uses
// fgt_n1_table instead.
const CharacterTable& fgt_c1_table(int32_t version) {
  static const CharacterTable tables[2] = {MakeTable<1>(), MakeTable<2>()};
  return tables[version == int32_t(kVersionDamson) ? 1 : 0];
}

void fgt_c1_own_init_v() {
  constexpr VersionRoutines<void> inits = {{fgt_n1_init, fgt_a1_init, fgt_d1_init}};
  // If the version has no routine of its own, the general init for character 1 runs instead.
  if (void (*init)() = fgt_version_routine(inits, PlayerVersion())) return init();
  fgt_character_init_v(1);
}

int32_t fgt_c1_victory_run_v() {
  constexpr VersionRoutines<void> runs = {{fgt_n1_victory_run, fgt_c1_victory_run, fgt_c1_victory_run}};
  return fgt_version_run(runs, PlayerVersion());
}

void fgt_c1_eff_state_run_v() {
  constexpr VersionRoutines<void> runs = {{AuraNothing, fgt_c1_eff_state_run, fgt_c1_eff_state_run}};
  // The aura runs as an effect, so the version is taken from its owner and not from the current
  // work itself.
  fgt_version_run(runs, PlayerVersionOfOwner());
}

void fgt_c1_cpu_tables_set() {
  // Replaces the animation table alone for the current side; its routine slots stay as they were.
  // The mask keeps the index at 0 or 1.
  side_routine_slots()[AsPlayer(cur_work())->side & 1].slots[kSlotAnimationTable] = c1_anim_table(kVersionDamson);
}
