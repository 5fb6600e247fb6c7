// Character 1 in NORMAL: the move-number engine over its own tables, its
// charge rush, rapid-punch special, throws and victory, its character area
// and its move table (placeholder frames of ours).
#include "titles/damson/fighters/c1_normal.h"

#include "shell/system/debug_print.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c1_pictures.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/fighter_bits.h"
#include "titles/damson/fighters/normal_engine.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

C1nArea& c1n_area(PlayerWork& p) { return cpu_char_view<C1nArea>(p); }

namespace {

using fgt::Me;
using fgt::Mark;
using fgt::High;

// kC1Normal holds this routine instead of a table address, so the character table is built on
// first use, not at program start. It must not run while that table is still being built, because
// entering a static's initialiser a second time is undefined.
const void* Moves() { return fgt_n1_table().words[kSlotAnimationTable].get(); }

// The windows and counts go in by address, ordered weak, medium, strong punch, so a strength index
// reaches the matching pair.
NormalFields Fields(PlayerWork& p) {
  C1nArea& a = c1n_area(p);
  return {a.c1n_ready,        a.c1n_new_buttons, a.c1n_attack_buttons,
          a.c1n_repeat,       a.c1n_luck,        a.c1n_contact,
          a.c1n_charge_step,  a.c1n_charge_timer, a.c1n_strengths,
          a.c1n_rush_timer,   a.c1n_cancel_count, a.c1n_mash_timer,
          {&a.c1n_lp_window, &a.c1n_mp_window, &a.c1n_hp_window},
          {&a.c1n_lp_count, &a.c1n_mp_count, &a.c1n_hp_count}};
}

// A jump attack uses the same move number for both choices, so the first value cannot change which
// move is played. J(17, 1) gives {255, 1, 17, 17}.
constexpr NormalAttack J(uint8_t move, uint8_t swing) { return {255, swing, move, move}; }

}  // namespace

// The move numbers here and the ranges in KindOf must change together. Moves 29 to 31 are the ones
// KindOf sends to Rush, for example, and the numbers given to J all fall in its jump ranges, 17 to
// 24 and 33 to 36.
const NormalForm kC1Normal = {
    {{{255, 1, 0, 0}, {255, 2, 1, 1}, {255, 3, 2, 2}, {57, 1, 4, 8}, {70, 2, 5, 9}, {70, 3, 3, 10}},
     {{255, 1, 14, 14}, {255, 2, 15, 15}, {255, 3, 16, 16}, {255, 1, 12, 12}, {255, 2, 13, 13}, {255, 3, 11, 11}},
     {J(17, 1), J(18, 2), J(19, 3), J(22, 1), J(23, 2), J(24, 3)},
     {J(34, 1), J(35, 2), J(36, 3), J(20, 1), J(21, 2), J(33, 3)}},
    // weak punch, medium punch, strong punch, weak kick, medium kick, strong kick
    {{0, {0, 0, 0, 0}, 0, 0},
     {0, {-32, 53, 32, 16}, 0, 25},
     {0, {-32, 53, 32, 16}, 0, 32},
     {0, {0, 0, 0, 0}, 0, 0},
     {96, {0, 0, 0, 0}, 2, 6},
     {0, {-32, 53, 32, 16}, 0, 7}},
    0x3C,
    {{29, 0x0600}, {30, 0x0800}, {31, 0x0A00}},
    {60, 35, 12, 1},
    {15, 10, 5},
    1,
    8,
    25,
    false,
    false,
    true,
    Fields,
    Moves};

namespace {

constexpr uint8_t kRapidEnd = 55, kVictoryPlain = 54, kVictoryBit = 68, kMashTime = 15;
constexpr uint8_t kTossDamage = 14;
enum : int32_t { kSndThrow = 71 };

// Clears routine2 so that Rapid enters at its start-up step whatever the interrupted move had
// reached.
void RapidStart(PlayerWork& p, uint8_t k) {
  p.work.routine2 = 0;
  fgt_n_start(kC1Normal, p, uint8_t(kC1Normal.rapid_base + k));
}

void Rush(PlayerWork& p) {
  C1nArea& a = c1n_area(p);
  fgt_c1_rush_steps(p, {a.c1n_contact, a.c1n_charge_step, a.c1n_rush_timer, &a.c1n_charge_timer, 40, 0});
}

// Raising routine2 from 1 to 2 sends the following frames to RapidClose. attack_seq is not written
// here, so KindOf still sorts the move to Rapid while sequence 55 plays out.
void RapidEnd(PlayerWork& p) {
  ++p.work.routine2;
  fgt_n_load(kC1Normal, kRapidEnd);
}

// Steps the animation until its high byte reads 0x80, then ends the move. With down (0x4000) still
// held attack_kind is kept, otherwise it becomes 0 first.
void RapidClose(PlayerWork& p) {
  if (High(p.work) != 0x80) return anim_step();
  if ((p.pad_held & 0x4000) == 0) p.attack_kind = 0;
  fgt_n_end(kC1Normal, p);
}

void Rapid(PlayerWork& p) {
  C1nArea& a = c1n_area(p);
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      if (High(w) == 0x80) {
        ++w.routine2;
        cpu_level_event();
        a.c1n_mash_timer = kMashTime;
      }
      return anim_step();
    case 1: {
      // routine2 stays 1 on this path, so the closing runs on the punches' own sequence and
      // sequence 55 is not loaded.
      if (round_state.time_over != 0 || round_end.bonus_done != 0) return RapidClose(p);
      // Testing for the last tick of the frame makes a frame shown for several ticks sound once.
      if (w.frame_attr == 4 && w.frame_timer == 1) snd_request(&w, kSndThrow, p.side);
      if (round_state.round_result != 0) return RapidEnd(p);
      if (plr_in_air() != 0) return plr_frame_plain();
      const uint8_t i = fgt_n_button_index(a.c1n_new_buttons);
      // A press counts while the mash timer is still above the threshold for its index. An
      // accepted press refills the timer to 15, so steady pressing keeps the punches going.
      if (kNormalThresholds[i] < a.c1n_mash_timer) {
        a.c1n_mash_timer = kMashTime;
        const uint8_t move = uint8_t(kC1Normal.rapid_base + i);
        if (move == p.attack_seq) return anim_step();
        p.attack_seq = move;
        // The low nine bits of frame_attr carry the place in the motion over to the new strength's
        // move, so the fists change without starting again.
        return fgt_n_load_at(kC1Normal, move, uint32_t(w.frame_attr) & 0x1FF);
      }
      // Without an accepted press the timer runs from 15 to 0 in fifteen passes, and then the
      // closing sequence is loaded.
      if (--a.c1n_mash_timer == 0) return RapidEnd(p);
      return anim_step();
    }
    default: RapidClose(p);
  }
}

void Toss(PlayerWork& p) { fgt_c1_toss_steps(p, kTossDamage); }

// Both endings of the hold come here. The contact mark that hit stop sets in fgt_n1_attack_run is
// cleared before the player leaves the move.
void HoldDone() {
  c1n_area(Me()).c1n_contact = 0;
  plr_frame();
}

// On the first frame routine3 is zeroed, so the shared hold routine does not pick up a step left
// by an earlier move.
void Hold(PlayerWork& p) {
  static constexpr CpuHeldThrow kHold = {35, 12, 8, 130, 10, 2, 57, 64, kSndThrow, 2, 40, 77, HoldDone, HoldDone};
  if (p.work.routine2 == 0) {
    ++p.work.routine2;
    p.work.routine3 = 0;
  }
  cpu_throw_held(kHold);
}

enum Kind : uint8_t { kNone, kPlain, kLightStand, kLightCrouch, kJump, kToss, kHold, kRapid, kRush };
// The order of the tests matters: the last range, up to 16, relies on 0, 1, 7, 14 and 15 having
// been taken out above it. Move 12 passes the earlier tests and becomes kPlain, while 7 has
// already gone to kHold. Numbers above 36 give kNone, which fgt_n1_attack_run reports as a bad
// move.
Kind KindOf(uint8_t m) {
  if (m <= 1) return kLightStand;
  if (m == 7 || m == 32) return kHold;
  if (m == 14 || m == 15) return kLightCrouch;
  if ((m >= 17 && m <= 24) || (m >= 33 && m <= 36)) return kJump;
  if (m == 25) return kToss;
  if (m >= 26 && m <= 28) return kRapid;
  if (m >= 29 && m <= 31) return kRush;
  if (m <= 16) return kPlain;
  return kNone;
}

void RapidStartOf(PlayerWork& p, uint8_t k) { RapidStart(p, k); }

}  // namespace

uint8_t fgt_n1_stand_check() { return fgt_n_stand_check(kC1Normal, RapidStartOf); }
uint8_t fgt_n1_crouch_check() { return fgt_n_crouch_check(kC1Normal, RapidStartOf); }
int8_t fgt_n1_air_check() { return fgt_n_air_check(kC1Normal); }
void fgt_n1_frame_hook() { fgt_n_frame_hook(kC1Normal, Me()); }

void fgt_n1_attack_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  // Hit stop freezes the move for the frames it lasts and leaves a contact mark, which Rush hands
  // to the shared rush steps once the move resumes.
  if (p.hit_stop != 0) {
    --p.hit_stop;
    c1n_area(p).c1n_contact = 1;
    return;
  }
  switch (KindOf(p.attack_seq)) {
    case kPlain: return fgt_n_plain(kC1Normal, p);
    case kLightStand:
      // The standing weak punches can turn into rapid punches in mid move, so this test comes
      // before the ordinary step. The light crouching moves have no such test here.
      if (const uint8_t k = fgt_n_rapid_test(kC1Normal, p); k != 0) return RapidStart(p, k);
      return fgt_n_light(kC1Normal, p);
    case kLightCrouch: return fgt_n_light(kC1Normal, p);
    case kJump: return anim_step();
    case kToss: return Toss(p);
    case kHold: return Hold(p);
    case kRapid: return Rapid(p);
    case kRush: return Rush(p);
    default: return fgt_n_bad_move(p);
  }
}

void fgt_n1_victory_run() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  if (w.routine3 == 0) {
    ++w.routine3;
    const PlayerWork* o = p.opponent.get();
    // Faces right (1) when the opponent stands at a larger x. An equal x or a missing opponent
    // gives 0.
    w.facing = o != nullptr && w.x_int() < o->work.x_int() ? 1 : 0;
    round_state.win_pose = 1;
    // Each mask is a set of sixteen chances, and a random bit number picks one. 0xE000 has 3 bits
    // set, so sequence 68 comes up for 3 of the 16 values; 0x1FFF has 13 and 0xFFAA has 12. The
    // other values play sequence 54.
    const uint16_t mask = stage_state.bonus_stage != 0 ? 0xFFAA : p.round_wins == 1 ? 0xE000 : 0x1FFF;
    // The pose counts no attempt.
    fgt_n_load(kC1Normal, (mask >> (rand8() & 15) & 1) != 0 ? kVictoryBit : kVictoryPlain);
    return;
  }
  // The pose is reported done from the second frame on, while its animation and marked sounds keep
  // running.
  p.pose_done = 1;
  if (const uint8_t m = Mark(w); m != 0) snd_request(&w, m, p.side);
  anim_step();
}

// ---- The table ----

const CharacterTable& fgt_n1_table() {
  static const CharacterTable table =
      fgt_n_table({fgt_n1_init, fgt_n1_stand_check, fgt_n1_crouch_check, fgt_n1_air_check, fgt_n1_frame_hook,
                   fgt_n1_attack_run, fgt_n1_victory_run, kC1ThrowBoxes, &kCommonHoldOffsets, true},
                  move_normal_moves(1));
  return table;
}

void fgt_n1_init() {
  fgt_character_init(fgt_n1_table(), kCharacterTableWords);
  fgt_init_tail();
}
