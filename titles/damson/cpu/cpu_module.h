// The computer characters' modules: what all of them share (the routine
// table copied into the side's slots, the attack state's order, the
// near/far start of normal attacks with the follow-up decision at active
// frames, throw conversion, the chain special described per module, the
// jump attack's start), and the description of one module over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "titles/damson/work/player_work.h"

struct WorkRecord;

// The fighter routines a module's special moves call (its character's).
struct CpuFighterMoves {
  void (*move38_start)();
  void (*shot_spawn)();
  int32_t (*hold_tick)();
  void (*rush_move)();
  void (*substate_run2)();
  void (*lunge_move)();
  void (*substate_run)();
  int32_t (*accum_add)();
  void (*win_pose)();
  void (*shot_routine)();
};

// A chain record: threshold, group, near and far sequence, near and far
// next, swing, needs-no-projectile.
struct CpuChainRecord {
  int16_t threshold, group, near_seq, far_seq, near_next, far_next, swing, no_projectile;
};
// How a module's chain special is described: its records, whether the next
// special is halved, whether the swing comes from the record (else always
// light).
struct CpuChainForm {
  const CpuChainRecord* records;
  uint8_t count;
  bool halve_next;
  bool swing_from_record;
  bool one_record = false;  // the first record whatever chain_index holds
};

// One module: its character, the routines of its table, its fighter moves
// and the projectile routine entry its init installs (-1 none).
struct CpuModule {
  uint8_t character;
  void (*init)();
  void (*special_run)(int32_t, int32_t, WorkRecord*);
  void (*attack_run)(int32_t, int32_t, WorkRecord*);
  int32_t (*jump_attack)();
  void (*kick_start)();
  const CpuFighterMoves* moves;
  int8_t shot_entry;
  uint8_t data_character;  // whose compiled scripts it takes
};

// The throws' three patterns, each a step of the throw's run on routine3
// (0 before the grip, then on), described per move:
// - quick: on the first active frame the hit (down kind, the side's facing
//   reversed, the damage code), then at the last frame `turn` (the side
//   turned round) and back to neutral;
// - slam: on the active frame both sides' hit stops (unless `no_hit_stop`),
//   the hit with its effect kind, dx signed by the facing, dy and sound 46,
//   the round's banner; at the last frame or after `pause` frames, neutral;
// - held: the struggle counters set, then each frame the hold counts down;
//   run out or broken free: the opponent knocked down and neutral; the own
//   counter out: the frame's timer forced to 1; an active frame's hit ends
//   the throw when it knocks the opponent out.
// A slam leaves facing_to_opp the side's facing.
struct CpuQuickThrow {
  int32_t down_kind, code;
  void (*turn)(PlayerWork& p);
  int32_t sound = 0;  // requested with the hit (0 none)
};
struct CpuSlamThrow {
  int32_t down_kind, code, effect, dx, dy;
  bool reverse_facing, no_hit_stop;
  uint8_t pause;  // 0: to the last frame
  bool then_last = false;  // after the pause the animation runs on to its last frame
};
struct CpuHeldThrow {
  int32_t opp_mash, own_mash, throw_code;
  uint16_t hold;  // frames
  int32_t code, effect, dx, dy, sound;
  // A frame of this mark (0 none) places the hit at alt_dx, alt_dy.
  uint8_t alt_mark = 0;
  int32_t alt_dx = 0, alt_dy = 0;
  // How the hold ends: run out or broken free, and the opponent knocked out.
  void (*released)() = nullptr;  // null: plr_to_neutral
  void (*finished)() = nullptr;  // null: plr_to_neutral
  bool end_at_zero = false;      // the hold ends once its counter was 0 (else 1)
  uint8_t skip_mark = 0;         // frames of this mark (0 none) do not hit
  int32_t after_sound = 0;       // requested after a hit that did not finish (0 none)
  bool clear_mark = false;       // a hitting frame's mark is cleared (it hits once)
  void (*on_hit)(PlayerWork& p) = nullptr;  // before each hit
};
void cpu_throw_quick(const CpuQuickThrow& t);
void cpu_throw_slam(const CpuSlamThrow& t);
void cpu_throw_held(const CpuHeldThrow& t);

// The init's common part: the side's slots filled (the fighter's tables, the
// module's routines, the computer data of slots 21-32), the projectile
// routine installed (both sides share the entry: the last init wins) and
// the air-special mark cleared.
void cpu_module_init(const CpuModule& m);
// The hit pause: true while it runs, the hit-landed byte marked as the
// module does: 1 on every pause frame, 1 while frames remain, the frames
// that remain, or 1 on the frame the pause ends.
enum class CpuPauseMark { kEvery, kRemaining, kCount, kAtEnd };
bool cpu_module_hit_pause(PlayerWork& p, CpuPauseMark mark = CpuPauseMark::kEvery);
// The standing and crouching normal attacks' start and run: groups 32-35,
// the standing sequence near or far of the thresholds by strength.
void cpu_normal_standing(const int16_t (&punch)[3], const int16_t (&kick)[3]);
// The standing attack's sequence: strength x 2, plus 1 above the threshold
// of its button and strength.
uint8_t cpu_normal_sequence(const int16_t (&punch)[3], const int16_t (&kick)[3]);
// Modules 0 and 4's thresholds: punches {25, 31, 41}, kicks {0, 0, 40}.
extern const int16_t kCpuC04PunchThresholds[3], kCpuC04KickThresholds[3];
void cpu_normal_crouching();
// Step 1 of a normal attack: `end` at its last frame, the follow-up at an
// active frame (the step back to 0 when the attack is kept), else the
// animation steps.
void cpu_normal_run(void (*end)());
// Modules 5 and 6 keep the near and far sequence and the threshold of the
// attack they start: the near one when the distance, as unsigned 16-bit,
// is below the threshold.
uint8_t cpu_near_far(uint8_t near_seq, uint8_t far_seq, uint16_t threshold);
// Their run: cpu_attack_end at the last frame; at an active frame of an
// attack that repeats, when the follow-up passes, the reaction chosen or
// the swing and `restart` (a new near/far start of the same attack); else
// the animation steps.
void cpu_repeat_run(bool repeat, void (*restart)());
// The throw conversion of a standing attack's step 0 (strength not 0,
// throw_flag, no special): modules 0 and 4 by button (box and sequence the
// button), module 7 punches only (box 0 medium, 1 heavy; sequence 1 heavy).
// Both facings take decision_facing.
void cpu_throw_conversion(PlayerWork& p, bool kicks);
// ASPEN's form of character 7's: the button's strength first, then the
// same tests, the character's own throw box set and the throw test asked
// with the character number.
inline constexpr int16_t kC7OwnThrowBox[4] = {-32, 53, 32, 16};
void cpu_c7_throw_try_aspen(PlayerWork& p);

// A module's named view of the side's character scratch bytes.
template <typename View>
View& cpu_char_view(PlayerWork& p) {
  static_assert(sizeof(View) <= sizeof p.char_area && alignof(View) <= 4 && std::is_trivially_copyable_v<View>);
  return *reinterpret_cast<View*>(p.char_area);
}

// Shape B modules' moves: for each attack kind a table by button, strength
// and step ([2][3][step_count], flat), each entry a routine (null: none);
// a kind or step outside the tree ends the attack (cpu_move_outside).
using CpuStep = void (*)(PlayerWork&);
struct CpuKindTree {
  const CpuStep* steps;
  uint8_t step_count;
};
void cpu_tree_run(PlayerWork& p, const CpuKindTree* kinds, uint8_t kind_count);
// A kind's table of up to six steps, and its tree entry.
inline constexpr size_t kCpuTreeSteps = 6;
using CpuButtonTable = CpuStep[2][3][kCpuTreeSteps];
constexpr CpuKindTree cpu_kind_tree(const CpuButtonTable& t) { return {&t[0][0][0], uint8_t(kCpuTreeSteps)}; }
// The special of the special number from a module's table; a number past
// it ends the attack (reported).
void cpu_special_table_run(PlayerWork& p, const CpuStep* table, size_t count);
// A number outside a module's table: one diagnostic for each `what`, then
// the attack ends through cpu_attack_end.
void cpu_move_outside(PlayerWork& p, const char* what, unsigned value);
// `timer` counted down: true (left at 0) when it was 1 or 0.
bool cpu_count_down(WorkRecord& w);
// The side's projectile work when it is alive.
bool cpu_shot_lives(const PlayerWork& p);
// A projectile taken for the side (none when the pool is full): active,
// routine `routine`, at the side's position with its facing, owner and
// `strength`, stored as the side's projectile.
WorkRecord* cpu_shot_take(PlayerWork& p, uint8_t routine, uint8_t strength);

// Character 5's near/far start (its fighters call it too): the stored near
// or far sequence into the sequence byte, then the attack's animation
// through the fighters' code; its result.
int32_t fgt_c5_attack_close_far();
// Character 7's dive check (its slot 3, which the jump state calls while
// throw_flag is set): 0 below height 104, else the dive started and -1.
int8_t cpu_c7_dive_check();
// The jump attack's start: the swing, groups 36/37, the moving set; 0.
int32_t cpu_jump_attack_start();
// The chain special (step 0 start, 1 run); `again` runs the special
// routine again when the chain continues.
void cpu_chain_special(const CpuChainForm& form, void (*again)());


// A small work attached to the side (entry `index` of its attached list:
// owner the side, active, `palette`); without a free small work the side
// goes without it (false).
bool cpu_attach_small(PlayerWork& p, int index, int16_t palette);

// Character 8's round intro, which the computer frame runs in the first
// round while the round's intro flag is set.
void cpu_c8_intro();
// Character 11's own round-over pose (its slot 8).
void cpu_c11_win_pose();
