// Character 2 in NORMAL: the move-number engine over its own tables, its
// standing close strong punch, charge rush, rapid-punch special, hold throw
// and victory, its character area and its move table (placeholder frames
// of ours).
#include "titles/damson/fighters/c2_normal.h"

#include "shell/system/debug_print.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/c2.h"
#include "titles/damson/fighters/c2_pictures.h"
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

C2nArea& c2n_area(PlayerWork& p) { return cpu_char_view<C2nArea>(p); }

namespace {

using fgt::Me;
using fgt::Mark;
using fgt::High;

// The table is a local static built on first use, so the form can't hold its address as a
// constant; it holds this function instead.
const void* Moves() { return fgt_n2_table().words[kSlotAnimationTable].get(); }

// Binds the shared engine to this character's own counters. The initialisers go by position, and
// the window and count pointers are both listed lp, mp, hp, so that one index picks a matching
// pair. Reordering one list would count presses against another button's window.
NormalFields Fields(PlayerWork& p) {
  C2nArea& a = c2n_area(p);
  return {a.c2n_ready,        a.c2n_new_buttons, a.c2n_attack_buttons,
          a.c2n_repeat,       a.c2n_luck,        a.c2n_contact,
          a.c2n_charge_step,  a.c2n_charge_timer, a.c2n_strengths,
          a.c2n_rush_timer,   a.c2n_cancel_count, a.c2n_mash_timer,
          {&a.c2n_lp_window, &a.c2n_mp_window, &a.c2n_hp_window},
          {&a.c2n_lp_count, &a.c2n_mp_count, &a.c2n_hp_count}};
}

// An attack whose move doesn't depend on distance: both move entries are the same, so the
// threshold of 255 can't change what plays. The crouching and the two jumping rows use it.
constexpr NormalAttack J(uint8_t move, uint8_t swing) { return {255, swing, move, move}; }

}  // namespace

// The move numbers have to agree with KindOf, which picks the routine that plays them: 34 from the
// strong punch's entry goes to Hold, 35 to 37 go to Rush, and the medium punch's 30 is a plain
// move. Renumbering a move here without changing KindOf sends it to the wrong routine.
const NormalForm kC2Normal = {
    {{{40, 1, 2, 5}, {40, 2, 1, 4}, {40, 3, 0, 3}, {43, 1, 9, 7}, {46, 2, 10, 8}, {50, 3, 6, 11}},
     {J(20, 1), J(21, 2), J(22, 3), J(18, 1), J(19, 2), J(12, 3)},
     {J(14, 1), J(15, 2), J(23, 3), J(24, 1), J(25, 2), J(28, 3)},
     {J(16, 1), J(17, 2), J(13, 3), J(26, 1), J(27, 2), J(29, 3)}},
    // weak punch, medium punch, strong punch, the kicks
    {{0, {0, 0, 0, 0}, 0, 0},
     {96, {0, 0, 0, 0}, 2, 30},
     {0, {-32, 53, 32, 16}, 0, 34},
     {0, {0, 0, 0, 0}, 0, 0},
     {0, {0, 0, 0, 0}, 0, 0},
     {0, {0, 0, 0, 0}, 0, 0}},
    0x14,
    {{35, 0x0600}, {36, 0x0800}, {37, 0x0A00}},
    {70, 35, 12, 1},
    {15, 10, 5},
    0,
    10,
    30,
    true,
    true,
    false,
    Fields,
    Moves};

namespace {

// KindOf has no case for these moves. The attack run dispatches on attack_seq, so that has to stay
// 34 while kLetGo plays, or Hold's last step is not reached.
constexpr uint8_t kVictoryPlain = 59, kVictoryBit = 60, kTurn = 47, kArrive = 38, kLetGo = 61, kMashTime = 15;
enum : int32_t { kSndLand = 47, kSndPulse = 135, kSndBite = 39 };

// The pulse timer starts at 1, so the first Pulse takes it to 0 and sounds at once instead of
// waiting eight ticks.
void RapidStart(PlayerWork& p, uint8_t k) {
  p.work.routine2 = 0;
  c2n_area(p).c2n_pulse_timer = 1;
  fgt_n_start(kC2Normal, p, uint8_t(kC2Normal.rapid_base + k));
}

// ---- The standing close strong punch ----

void CloseStrong(PlayerWork& p) {
  WorkRecord& w = p.work;
  // The marked frame is where the move is decided: a new press of bit 0x04 replays it, otherwise
  // the attack ends on that same tick.
  if (Mark(w) != 0) {
    // Pressed again on its marked frame it plays again from its second record.
    if ((c2n_area(p).c2n_new_buttons & 0x04) != 0) return fgt_n_load_at(kC2Normal, 0, 1);
    return plr_frame();
  }
  if (w.frame_attr < 0) return plr_frame();
  anim_step();
}

// ---- The charge rush ----

void RushFrame(PlayerWork& p) {
  // A marked frame can last several ticks; testing for the timer's last one gives a single swing
  // sound per frame.
  if (Mark(p.work) != 0 && p.work.frame_timer == 1) snd_attack_swing(0);
  anim_step();
}

// Step 4 is Rush's default case, the backward hop. Rising speed 0x0A00 (2560) loses 0x0080 (128) a
// tick, so the top comes after 20 ticks.
void Rebound(PlayerWork& p) {
  WorkRecord& w = p.work;
  w.routine2 = 4;
  w.vx = int16_t(w.facing == 1 ? -0x0200 : 0x0200);
  w.ax = 0;
  w.vy = 0x0A00;
  w.ay = 0x0080;
}

void RushEnd(PlayerWork& p) {
  snd_request(&p.work, kSndLand, p.side);
  p.work.vx = 0;
  // Rush tests this on its first step, where a contact left over from this rush would turn the
  // next one into a rebound.
  c2n_area(p).c2n_contact = 0;
  plr_frame_move();
}

// Ten ticks in which walls and bodies are not tested, then up to 40 in which they are. Without
// contact it moves on all ten, then on 39 more, and the 40th ends it: 49 moves. The forward speed
// must already be in vx, since these steps set it only for the rebound.
void Rush(PlayerWork& p) {
  C2nArea& a = c2n_area(p);
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      ++w.routine2;
      cpu_level_event();
      [[fallthrough]];
    case 1:
      // The charge starts over at 60, so the one that began this rush can't be spent again.
      a.c2n_charge_step = 0;
      a.c2n_charge_timer = 60;
      p.air_state = 1;
      if (a.c2n_contact != 0) return Rebound(p);
      ++w.routine2;
      a.c2n_rush_timer = 10;
      w.vy = 0;
      return RushFrame(p);
    case 2:
      if (a.c2n_contact != 0) return Rebound(p);
      if (--a.c2n_rush_timer == 0) {
        ++w.routine2;
        a.c2n_rush_timer = 40;
      }
      RushFrame(p);
      return obj_move();
    case 3:
      if (a.c2n_contact != 0) return Rebound(p);
      // Facing 0 tests bit 1 and facing 1 tests bit 2, so just the side it is rushing towards
      // counts. Standing before the body test, this makes a rush that meets both a wall and a body
      // end rather than rebound.
      if (((p.wall_contact | p.push_side) & (w.facing + 1)) != 0) return RushEnd(p);
      // Body contact rebounds it, where ASPEN and DAMSON end.
      if (game_state.push != 0) return Rebound(p);
      if (--a.c2n_rush_timer == 0) return RushEnd(p);
      RushFrame(p);
      return obj_move();
    default:
      obj_move_accel();
      if (plr_land_check() != 0) {
        p.air_state = 0;
        return RushEnd(p);
      }
      RushFrame(p);
  }
}

// ---- The rapid-punch special ----

void Pulse(PlayerWork& p) {
  C2nArea& a = c2n_area(p);
  if (--a.c2n_pulse_timer == 0) {
    a.c2n_pulse_timer = 8;
    snd_request(&p.work, kSndPulse, p.side);
  }
  anim_step();
}

// Start-up runs until a frame with 0x80 in the high byte, then the punches go on for as long as
// presses keep refilling the mash timer. The last step is the short way out once the round is
// decided.
void Rapid(PlayerWork& p) {
  C2nArea& a = c2n_area(p);
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      if (High(w) == 0x80) {
        ++w.routine2;
        cpu_level_event();
        a.c2n_mash_timer = kMashTime;
        a.c2n_pulse_timer = 8;
      }
      return Pulse(p);
    case 1: {
      if (round_state.time_over != 0 || round_end.bonus_done != 0) return fgt_n_end(kC2Normal, p);
      if (round_state.round_result != 0) {
        ++w.routine2;
        // A timer of 1 gives this tick's pulse and then ends the move on the next.
        a.c2n_mash_timer = 1;
        return Pulse(p);
      }
      if (plr_in_air() != 0) {
        snd_request(&w, kSndPulse, p.side);
        return plr_frame_plain();
      }
      if (w.facing != p.facing_to_opp) {
        w.facing ^= 1;
        p.pad_held_rel ^= 0xA000;
        p.pad_prev_rel ^= 0xA000;
        w.frame_changed = 1;
      }
      const uint8_t c = fgt_n_button_index(a.c2n_new_buttons);
      // A press refills the timer to 15 if the timer is still above that button's threshold.
      // Without such a press it drops by one a tick, and the 15th tick ends the move.
      if (kNormalThresholds[c] < a.c2n_mash_timer) {
        a.c2n_mash_timer = kMashTime;
        const uint8_t move = uint8_t(kC2Normal.rapid_base + c);
        if (p.attack_seq == move) return Pulse(p);
        p.attack_seq = move;
        // A change of strength enters the new move at the record named by the low nine bits of the
        // frame attribute, so the flurry goes on from there and not from its start.
        return fgt_n_load_at(kC2Normal, move, uint32_t(w.frame_attr) & 0x1FF);
      }
      if (--a.c2n_mash_timer == 0) return fgt_n_end(kC2Normal, p);
      return Pulse(p);
    }
    default:
      if (--a.c2n_mash_timer != 0) return Pulse(p);
      snd_request(&w, kSndPulse, p.side);
      plr_frame();
  }
}

// ---- The hold throw ----

void LetGo(PlayerWork& p) {
  p.work.routine2 = 2;
  fgt_n_load(kC2Normal, kLetGo);
}

// Clings, then lets go. The victim's character is stored on the first step and read from there
// afterwards, so the same hold list places the player throughout; with no opponent it is list 0.
// Time limit and mash counters have to be set before the first held frame.
void Hold(PlayerWork& p) {
  C2nArea& a = c2n_area(p);
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      ++w.routine2;
      plr_mash_set_opp(35);
      plr_mash_set(12, 7);
      w.set_timer(130);
      a.c2n_hold_list = p.opponent.get() != nullptr ? p.opponent->character : 0;
      return fgt_c2_hold_place(p, a.c2n_hold_list);
    case 1:
      if (fgt_c2_hold_frame(p, a.c2n_hold_list)) LetGo(p);
      return;
    default:
      if (Mark(w) == 0) return anim_step();
      snd_request(&w, kSndLand, p.side);
      // It lands on the ground line.
      w.set_y_int(kGroundY);
      plr_frame();
  }
}

enum Kind : uint8_t { kNone, kCloseStrong, kWeakStand, kWeakCrouch, kPlain, kJump, kRapid, kHold, kRush };
// The order of the tests matters: the jump ranges must be taken out before the catch-all for 30
// and below. So 14 is a jump, 18 is plain, 32 is rapid and 38 falls through to kNone.
Kind KindOf(uint8_t m) {
  if (m == 0) return kCloseStrong;
  if (m == 2 || m == 5) return kWeakStand;
  if (m == 20) return kWeakCrouch;
  if ((m >= 13 && m <= 17) || (m >= 23 && m <= 29)) return kJump;
  if (m >= 31 && m <= 33) return kRapid;
  if (m == 34) return kHold;
  if (m >= 35 && m <= 37) return kRush;
  if (m <= 30) return kPlain;
  return kNone;
}

void MarkSound(PlayerWork& p) {
  // The mark itself is the sound's number. It is requested on each tick the frame lasts, so a mark
  // on a long frame repeats its sound.
  if (const uint8_t m = Mark(p.work); m != 0) snd_request(&p.work, m, p.side);
}

}  // namespace

uint8_t fgt_n2_stand_check() { return fgt_n_stand_check(kC2Normal, RapidStart); }
uint8_t fgt_n2_crouch_check() { return fgt_n_crouch_check(kC2Normal, RapidStart); }
int8_t fgt_n2_air_check() { return fgt_n_air_check(kC2Normal); }
void fgt_n2_frame_hook() { fgt_n_frame_hook(kC2Normal, Me()); }

void fgt_n2_attack_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  if (p.hit_stop != 0) {
    --p.hit_stop;
    // Hit stop is how a move learns that it met something: the move stands still while it runs
    // down, and Rush finds the contact set on its next tick.
    c2n_area(p).c2n_contact = 1;
    return;
  }
  switch (KindOf(p.attack_seq)) {
    case kCloseStrong: return CloseStrong(p);
    case kWeakStand:
      if (const uint8_t k = fgt_n_rapid_test(kC2Normal, p); k != 0) return RapidStart(p, k);
      return fgt_n_light(kC2Normal, p);
    case kWeakCrouch: return fgt_n_light(kC2Normal, p);
    case kPlain: return fgt_n_plain(kC2Normal, p);
    case kJump: return anim_step();
    case kRapid: return Rapid(p);
    case kHold: return Hold(p);
    case kRush: return Rush(p);
    default: return fgt_n_bad_move(p);
  }
}

void fgt_n2_victory_run() {
  PlayerWork& p = Me();
  C2nArea& a = c2n_area(p);
  WorkRecord& w = p.work;
  switch (w.routine3) {
    case 0: {
      w.routine3 = p.round_wins == 2 && game_state.final_stage != 0 ? 2 : 1;
      const PlayerWork* o = p.opponent.get();
      w.facing = o != nullptr && w.x_int() < o->work.x_int() ? 1 : 0;
      round_state.win_pose = 1;
      // The second mask reads no wins, as in ASPEN: never taken at a win.
      const uint16_t mask = stage_state.bonus_stage != 0 ? 0xFF00 : p.round_wins == 0 ? 0x01FF : 0x7000;
      // One draw of 0 to 15 picks a bit of the mask. With 0xFF00 half the draws give kVictoryBit,
      // with 0x01FF nine of sixteen, and with 0x7000 just 12, 13 and 14.
      fgt_n_load(kC2Normal, (mask >> (rand8() & 15) & 1) != 0 ? kVictoryBit : kVictoryPlain);
      return;
    }
    case 1:
      p.pose_done = 1;
      MarkSound(p);
      return anim_step();
    case 2:
      p.pose_done = 1;
      // The spawn can return null, in which case routine3 stays 2 and it is tried again on the
      // next tick while the pose plays on.
      if (WorkRecord* e = fgt_c2_arrival_spawn(w)) {
        a.c2n_arrival_effect = e;
        w.routine3 = 3;
      }
      MarkSound(p);
      return anim_step();
    case 3: {
      const WorkRecord* e = a.c2n_arrival_effect.get();
      // With no effect the distance becomes 1000, outside the range of 80, so the code below is
      // not reached with a null pointer.
      const int32_t dx = e != nullptr ? e->x_int() - w.x_int() : 1000;
      if (High(w) == 0 || dx < -80 || dx > 80) return anim_step();
      w.routine3 = 4;
      // If both face the same way the player turns first, so that the two end up facing opposite
      // ways.
      if (e->facing == w.facing) {
        w.facing ^= 1;
        return fgt_n_load(kC2Normal, kTurn);
      }
      return fgt_n_load(kC2Normal, kArrive);
    }
    default:
      MarkSound(p);
      anim_step();
  }
}

// ---- The table ----

const CharacterTable& fgt_n2_table() {
  static const CharacterTable table =
      fgt_n_table({fgt_n2_init, fgt_n2_stand_check, fgt_n2_crouch_check, fgt_n2_air_check, fgt_n2_frame_hook,
                   fgt_n2_attack_run, fgt_n2_victory_run, kC2ThrowBox, &kC2HoldOffsets, false},
                  move_normal_moves(2));
  return table;
}

// Only the slots: the area is the first frame hook's to set up.
void fgt_n2_init() {
  fgt_character_init(fgt_n2_table(), fgt_init_words(2, 0));
  fgt_init_tail();
}
