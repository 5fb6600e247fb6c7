// Character 1's attacks, throws, command moves, victory pose and aura in
// ASPEN and DAMSON.
#include <cstdlib>

#include "shell/system/debug_print.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/fighter_bits.h"
#include "titles/damson/fighters/frame_at.h"
#include "titles/damson/fighters/version_dispatch.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

namespace {

using fgt::Me;
// Clamps to 0 to 2, so a strength byte of 3 or more acts as the strongest and the result can be
// used as a sequence number.
uint8_t Strength(const PlayerWork& p) { return p.attack_strength < 3 ? p.attack_strength : 2; }
// Nonzero facing looks toward +x, so a positive v means forward on either side: 0x0600 stays
// 0x0600 there and becomes -0x0600 when facing is 0.
int32_t Toward(const PlayerWork& p, int32_t v) { return p.work.facing != 0 ? v : -v; }
using fgt::Mark;

// kAway and kPlusX are the same bit read from different words: kAway is tested in pad_held_rel,
// kPlusX in pad_held.
constexpr uint16_t kAway = 0x2000, kThrowDirections = 0xB000, kDirections = 0xF000, kMinusX = 0x8000,
                   kPlusX = 0x2000, kRapidFrame = 0x7000;
constexpr int16_t kWeakKickNear = 57, kKickFar = 70, kTossStep = 40;
constexpr uint8_t kTossDamage = 13, kHoldTime = 130;
enum : int32_t { kSndThrow = 71, kSndVictory = 74, kSndRush = 108, kSndRise = 70, kSndRebound = 47 };

// ---- Attack checks ----

void Swing(const PlayerWork& p) { snd_attack_swing(Strength(p)); }
bool Throw(int32_t box) { return plr_throw_check(box) != 0; }

// Picks the standing sequence, trying a throw only where a direction is held. When the throw check
// succeeds, swing is cleared so the caller makes no swing sound; when it fails, the ordinary
// attack of that strength comes out instead.
uint8_t StandingSeq(PlayerWork& p, bool& swing) {
  const bool toward_throw = (p.pad_held & kThrowDirections) != 0;
  swing = true;
  if (p.attack_is_kick == 0) {
    switch (Strength(p)) {
      case 0: return 0;
      case 1:
        if (toward_throw && Throw(0)) return swing = false, 3;
        return 1;
      default:
        if (toward_throw && Throw(1)) return swing = false, 4;
        return 2;
    }
  }
  switch (Strength(p)) {
    // Distance picks the near or the far kick: 56 gives sequence 0, 57 gives 3.
    case 0: return p.opp_distance < kWeakKickNear ? 0 : 3;
    // Range is tested before the stick, so at 70 or more the far kick comes out even with a
    // direction held. Sequence 6 is a plain kick that needs the direction but makes no throw
    // check.
    case 1: return p.opp_distance >= kKickFar ? 4 : toward_throw ? 6 : 1;
    default:
      if (p.opp_distance >= kKickFar) return 5;
      if (toward_throw && Throw(2)) return swing = false, 7;
      return 2;
  }
}

// ---- Attacks ----

void Plain(PlayerWork& p) {
  if (p.work.routine2 == 0) {
    ++p.work.routine2;
    // The sum relies on four consecutive groups: standing punch, standing kick, crouching punch,
    // crouching kick. A crouching kick (kind 1) gives kC1StandPunch + 1 + 2, the fourth.
    anim_set(uint8_t(kC1StandPunch + (p.attack_is_kick != 0 ? 1 : 0) + 2 * p.attack_kind), p.attack_seq);
    return;
  }
  // A negative attribute marks the closing frame. It is tested before stepping, so the player is
  // handed back on the call after that frame was reached.
  if (p.work.frame_attr < 0) return plr_frame_select();
  anim_step();
}

void Toss(PlayerWork& p) {
  if (p.work.routine2 == 0) {
    // This call runs step 0, which may turn the player, before the animation is set; later calls
    // go on from step 1.
    fgt_c1_toss_steps(p, kTossDamage);
    return anim_set(kC1StandPunch, 3);
  }
  fgt_c1_toss_steps(p, kTossDamage);
}

void Hold(PlayerWork& p) {
  static constexpr CpuHeldThrow kHold = {35, 12, 8, kHoldTime, 10, 2, 57, 64, kSndThrow, 2, 40, 77, plr_frame,
                                          plr_frame};
  // Unlike a plain attack, the setup runs on into the held throw in the same call, with routine3
  // cleared for it.
  if (p.work.routine2 == 0) {
    ++p.work.routine2;
    p.work.routine3 = 0;
    anim_set(p.attack_is_kick != 0 ? kC1StandKick : kC1StandPunch, p.attack_seq);
  }
  cpu_throw_held(kHold);
}

void BadByte(const char* what, unsigned value) {
  // One flag serves every caller, so only the first bad byte is printed; the player is still
  // returned to the ordinary frame each time.
  static bool reported = false;
  if (!reported) FaultPrint("side %d: %s %u has no routine; the player stands\n", int(Me().side), what, value);
  reported = true;
  plr_frame();
}

// ---- Command moves ----

void Rebound(PlayerWork& p, uint8_t step) {
  // The step arrives already offset by the caller's first_step, so it is stored as it is.
  p.work.routine2 = step;
  p.work.vx = int16_t(p.work.facing != 0 ? -0x400 : 0x400);
  // The same sign whatever the facing: facing +x the rebound slows, facing
  // -x it speeds up.
  p.work.ax = -32;
  p.work.vy = p.work.ay = 0;
}

// routine2 0 is this move's own setup, so the shared steps are given first_step 1 and run at
// routine2 1 to 5. The setup frame already runs the first of them.
void Rush(PlayerWork& p) {
  static constexpr int16_t kSpeeds[3] = {0x0600, 0x0800, 0x0A00};
  C1Area& a = c1_area(p);
  WorkRecord& w = p.work;
  if (w.routine2 == 0) {
    ++w.routine2;
    anim_set(kC1Rush, a.c1_rush_strength);
    w.vx = int16_t(Toward(p, kSpeeds[a.c1_rush_strength % 3]));
  }
  const uint8_t travel = a.c1_rush_strength == 0 ? fgt_c1_constants(p).weak_rush_travel : 40;
  // The view lets the shared steps write this character's own contact, charge and timer fields.
  // The null pointer means that no relaunch timer is set.
  fgt_c1_rush_steps(p, {a.c1_contact, a.c1_charge_step, a.c1_rush_timer, nullptr, travel, 1});
}

}  // namespace

// With facing 1 and away not held, the player turns to 0, the hit is applied with 1, and the end
// turns back to 1 and moves x by +40. With away held there is no first turn: the hit gets 0 and
// the player ends facing 0, moved by -40.
void fgt_c1_toss_steps(PlayerWork& p, uint8_t damage) {
  switch (p.work.routine2) {
    case 0:
      ++p.work.routine2;
      if ((p.pad_held_rel & kAway) == 0) {
        p.facing_to_opp ^= 1;
        p.work.facing ^= 1;
      }
      return;
    case 1:
      if (Mark(p.work) != 0) {
        ++p.work.routine2;
        plr_hit_apply_set(0, p.work.facing ^ 1, damage);
        snd_request(&p.work, kSndThrow, p.side);
      }
      return anim_step();
    default:
      // The toss lands on its own closing frame alone.
      if (uint16_t(p.work.frame_attr) != 0x8000) return anim_step();
      p.work.facing ^= 1;
      p.work.set_x_int(p.work.x_int() + (p.work.facing != 0 ? kTossStep : -kTossStep));
      plr_frame();
  }
}

// The steps are wind-up, a ten-frame start, the travel, the rebound and the ending, counted from
// v.first_step so that a caller can keep earlier steps for itself. Contact leads to the rebound; a
// wall or the end of the travel time leads to the ending.
void fgt_c1_rush_steps(PlayerWork& p, const C1RushView& v) {
  constexpr uint8_t kRise = 10, kRelaunch = 45;
  WorkRecord& w = p.work;
  switch (w.routine2 - v.first_step) {
    case 0:
      if (v.contact != 0) {
        Rebound(p, uint8_t(v.first_step + 3));
        return anim_step();
      }
      if (Mark(w) == 1) {
        ++w.routine2;
        cpu_level_event();
        // Launching uses up the charge, so its step goes back to 0.
        v.charge_step = 0;
        if (v.charge_timer != nullptr) *v.charge_timer = kRelaunch;
        w.vy = 0;
        v.rush_timer = kRise;
        v.contact = 0;
        p.air_state = 1;
        snd_request(&w, kSndRush, p.side);
      }
      return anim_step();
    case 1:
      // Contact is left set here, so the travel step sees it on the next call and rebounds. Only
      // the timer's way out clears it.
      if (v.contact != 0) {
        ++w.routine2;
      } else if (--v.rush_timer == 0) {
        ++w.routine2;
        v.rush_timer = v.travel;
        v.contact = 0;
      }
      return obj_move();
    case 2:
      if (v.contact != 0) return Rebound(p, uint8_t(v.first_step + 3));
      // facing + 1 turns the facing into a side bit: 1 for facing 0, 2 for facing 1. A wall or
      // push on the side ahead ends the rush without a rebound, and is tested before the general
      // push flag, which does rebound.
      if (((p.wall_contact | p.push_side) & (w.facing + 1)) != 0) {
        w.routine2 = uint8_t(v.first_step + 4);
      } else if (game_state.push != 0) {
        return Rebound(p, uint8_t(v.first_step + 3));
      } else if (--v.rush_timer == 0) {
        w.routine2 = uint8_t(v.first_step + 4);
      }
      return obj_move();
    case 3:
      obj_move_accel();
      if (Mark(w) == 2) {
        ++w.routine2;
        snd_request(&w, kSndRebound, p.side);
      }
      return anim_step();
    default:
      // Every way out of the travel and the rebound comes through here, which puts the player back
      // on the ground before the closing frames play.
      p.air_state = 0;
      if (w.frame_attr >= 0) return anim_step();
      w.vx = 0;
      v.contact = 0;
      plr_frame();
  }
}

namespace {

// The drift while the fists fly: the stick pushed alone to a side moves
// the player, further toward the facing than away.
void Drift(PlayerWork& p) {
  constexpr int32_t kForward = 0x12000, kBack = 0xA000;
  p.contact_dir = 0;
  const uint16_t d = p.pad_held & kDirections;
  // The whole direction field must equal one side bit, so a diagonal or a neutral stick leaves
  // contact_dir at 0. The aura routine reads contact_dir to choose its own animation.
  if (d != kMinusX && d != kPlusX) return anim_step();
  p.contact_dir = d == kMinusX ? -1 : 1;
  const bool forward = (p.contact_dir > 0) == (p.work.facing != 0);
  p.work.x += p.contact_dir * (forward ? kForward : kBack);
  anim_step();
}

bool RoundOver() { return round_state.round_result != 0 || round_state.time_over != 0 || round_end.bonus_done != 0; }

void RapidEnd(PlayerWork& p) {
  // Step 3 is the ending, and sequences 3 to 5 are the endings of strengths 0 to 2.
  p.work.routine2 = 3;
  anim_set(kC1Rapid, uint8_t(c1_area(p).c1_mash_strength + 3));
}

void Rapid(PlayerWork& p) {
  // A press counts only while the timer is above its strength's threshold, so stronger fists need
  // quicker presses. After a press of the same strength, the strong button is accepted up to the
  // ninth frame (timer 7), the weak one up to the fifteenth (timer 1).
  static constexpr uint8_t kThresholds[3] = {0, 3, 6};
  constexpr uint8_t kMashTime = 15;
  C1Area& a = c1_area(p);
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      ++w.routine2;
      anim_set(kC1Rapid, a.c1_mash_strength);
      [[fallthrough]];
    case 1:
      // The start-up frames carry attribute 0; the first nonzero one begins the mashing in this
      // same call.
      if (w.frame_attr == 0) return anim_step();
      ++w.routine2;
      cpu_level_event();
      a.c1_mash_timer = kMashTime;
      [[fallthrough]];
    case 2: {
      if (w.frame_attr < 0) snd_request(&w, kSndThrow, p.side);
      if (RoundOver()) return RapidEnd(p);
      if (plr_in_air() != 0) return plr_frame_plain();
      const uint16_t b = a.c1_new_buttons;
      // With several buttons new at once the weakest wins: 0x80 is tested first, then 0x10, then
      // 0x04.
      const int s = (b & 0x80) != 0 ? 0 : (b & 0x10) != 0 ? 1 : (b & 0x04) != 0 ? 2 : -1;
      if (s >= 0 && kThresholds[s] < a.c1_mash_timer) {
        a.c1_mash_timer = kMashTime;
        if (s != a.c1_mash_strength) {
          // The new strength's fists at the frame the old ones had reached;
          // this frame counts, so the timer stands at 14.
          const uint32_t k = uint32_t(w.frame_attr) & 0x1FF;
          a.c1_mash_strength = uint8_t(s);
          fgt_anim_set_at(kC1Rapid, uint8_t(s), k);
          --a.c1_mash_timer;
        }
        return Drift(p);
      }
      // A press that misses its threshold lands here too, and costs a frame like no press at all.
      if (--a.c1_mash_timer == 0) return RapidEnd(p);
      return Drift(p);
    }
    default:
      if (w.frame_attr != 0) return plr_frame();
      anim_step();
  }
}

void Rise(PlayerWork& p) {
  struct Motion {
    int16_t vx, ax, vy, ay;
  };
  static constexpr Motion kMotions[3] = {{0x1000, 0x0160, 0x0280, -56},
                                         {0x1200, 0x0160, 0x02A0, -56},
                                         {0x1400, 0x0160, 0x02C0, -96}};
  constexpr int16_t kFallVy = -0x0400, kFallAy = 76;
  C1Area& a = c1_area(p);
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0: {
      ++w.routine2;
      anim_set(kC1Rise, a.c1_rise_strength);
      const Motion& m = kMotions[a.c1_rise_strength % 3];
      // Speed and acceleration in x are both mirrored by the facing; the vertical pair is the same
      // on either side.
      w.vx = int16_t(Toward(p, m.vx));
      w.ax = int16_t(Toward(p, m.ax));
      w.vy = m.vy;
      w.ay = m.ay;
      return;
    }
    case 1:
      // The leap waits for the marked frames to pass: the first frame with mark 0 launches it.
      if (Mark(w) == 0) {
        ++w.routine2;
        p.air_state = 1;
        snd_request(&w, kSndRise, p.side);
      }
      return anim_step();
    case 2:
      obj_move_accel();
      // A marked frame is held while the player keeps moving; the step taken at the turn below
      // releases it.
      if (Mark(w) == 0) anim_step();
      // The fall begins as the x speed turns, whatever the height.
      if (w.facing != 0 ? w.vx < 0 : w.vx >= 0) {
        ++w.routine2;
        w.vx = w.ax = 0;
        w.vy = kFallVy;
        w.ay = kFallAy;
        anim_step();
      }
      return;
    case 3:
      // Nothing moves the player in this step, so the body hangs in place until a frame without
      // bit 0x80, and the fall speed set before takes effect in the next step.
      if ((w.frame_attr & 0x80) == 0) ++w.routine2;
      return anim_step();
    case 4:
      obj_move_accel();
      // Landing is checked after the move, and its anim_step releases a frame held by its mark.
      if (plr_land_check() != 0) {
        p.air_state = 0;
        ++w.routine2;
        snd_player_47();
        return anim_step();
      }
      if (Mark(w) == 0) anim_step();
      return;
    default:
      if (w.frame_attr < 0) return plr_frame();
      anim_step();
  }
}

}  // namespace

namespace {
// A newly pressed attack button: the attack's kind set and one attempt counted.
bool AttackStart(PlayerWork& p, uint8_t kind) {
  // The kind is 0 standing, 1 crouching or 2 in the air. It is written, and the attempt counted,
  // only for a new press.
  if (plr_attack_pressed() == 0) return false;
  p.attack_kind = kind;
  ++round_state.attack_tries;
  return true;
}
}  // namespace

uint8_t fgt_c1_stand_check() {
  PlayerWork& p = Me();
  if (!AttackStart(p, 0)) return 0;
  bool swing = true;
  p.attack_seq = StandingSeq(p, swing);
  if (swing) Swing(p);
  return 1;
}

uint8_t fgt_c1_crouch_check() {
  PlayerWork& p = Me();
  if (!AttackStart(p, 1)) return 0;
  p.attack_seq = Strength(p);
  Swing(p);
  return 1;
}

int8_t fgt_c1_air_check() {
  PlayerWork& p = Me();
  if (!AttackStart(p, 2)) return 0;
  // A leap with any x speed uses sequences 3 to 5, a straight one 0 to 2: strength 2 with vx
  // nonzero gives 5.
  p.attack_seq = uint8_t(Strength(p) + (p.work.vx != 0 ? 3 : 0));
  Swing(p);
  // The animation is set here because the attack routine handles only kinds 0 and 1.
  anim_set(p.attack_is_kick != 0 ? kC1AirKick : kC1AirPunch, p.attack_seq);
  return 1;
}

void fgt_c1_attack_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  // Each frame of hit stop is skipped whole, including the one that counts it down to 0: a value
  // of 3 skips three frames.
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  const uint8_t seq = p.attack_seq;
  switch (p.attack_kind) {
    case 0:
      if (p.attack_is_kick == 0) {
        if (seq <= 2) return Plain(p);
        if (seq == 3) return Toss(p);
        if (seq == 4) return Hold(p);
      } else {
        if (seq <= 6) return Plain(p);
        if (seq == 7) return Hold(p);
      }
      return BadByte("attack sequence", seq);
    case 1:
      if (seq <= 2) return Plain(p);
      return BadByte("attack sequence", seq);
    default: return BadByte("attack kind", p.attack_kind);
  }
}

void fgt_c1_command_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  C1Area& a = c1_area(p);
  // Here the frame that reaches 0 does run. From 3, two frames are skipped, storing contact 2 then
  // 1, and the third runs the move with contact 1.
  if (p.hit_stop != 0 && --p.hit_stop != 0) {
    // A move that made contact sees it on its next running frame.
    a.c1_contact = p.hit_stop;
    return;
  }
  // The first running frame drops contact left from before, which would otherwise make a rush
  // rebound at once.
  if (a.c1_command_started == 0) {
    a.c1_command_started = 1;
    a.c1_contact = 0;
  }
  switch (a.c1_command) {
    case 0: return Rush(p);
    case 1: return Rapid(p);
    case 2:
      // A version without the rising kick treats command 2 as an unknown byte.
      if (fgt_c1_constants(p).rising_kick) return Rise(p);
      [[fallthrough]];
    default: return BadByte("command", a.c1_command);
  }
}

void fgt_c1_frame_hook() { fgt_c1_recognisers_run(); }

void fgt_c1_victory_run() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  if (w.routine3 == 0) {
    ++w.routine3;
    const PlayerWork* o = p.opponent.get();
    // Turns toward the opponent: 1 when the opponent stands at the greater x, otherwise 0, also
    // when there is no opponent.
    w.facing = o != nullptr && w.x_int() < o->work.x_int() ? 1 : 0;
    round_state.win_pose = 1;
    // One of the mask's 16 bits, picked at random, chooses the pose. Sequence 1 has 8 bits of 16
    // in a bonus stage, 4 with one round won (0x1083) and 13 otherwise (0xEFBB).
    const uint16_t mask = stage_state.bonus_stage != 0 ? 0xAAAA : p.round_wins == 1 ? 0x1083 : 0xEFBB;
    anim_set(kC1Victory, uint8_t(mask >> (rand8() & 15) & 1));
    return;
  }
  p.pose_done = 1;
  // Any nonzero mark makes a sound: 74 plays its own, every other value plays kSndRush.
  if (const uint8_t m = Mark(w); m != 0) snd_request(&w, m == kSndVictory ? kSndVictory : kSndRush, p.side);
  anim_step();
}

void fgt_c1_eff_state_run() {
  constexpr int32_t kAuraSpawn = 16;
  WorkRecord* e = cur_effect();
  WorkRecord* ow = e->owner.get();
  // eff_timer and eff_prev_state, in the routine's own area.
  auto* words = reinterpret_cast<int32_t*>(e->routine_area);
  int32_t& timer = words[0];
  int32_t& prev = words[1];
  if (e->routine0 == 0) {
    ++e->routine0;
    e->routine2 = 0;
    timer = kAuraSpawn;
    const uint8_t side = ow != nullptr ? AsPlayer(ow)->side & 1 : 0;
    e->sprite_bank = uint8_t(133 + side);
    e->palette_override = 1;
    e->palette = side == 0 ? 1 : 16;
    e->layer = side == 0 ? 4 : 5;
  }
  // Without an active owner the aura is neither moved nor drawn.
  if (ow == nullptr || ow->active == 0) return;
  PlayerWork& owner = *AsPlayer(ow);
  e->x = ow->x;
  e->y = ow->y;
  e->facing = ow->facing;
  e->frame_changed = 1;
  const uint32_t version = PlayerVersionOfOwner();
  uint8_t sub = 0;
  // All three bits must be set in the owner's frame for the aura to show. It is then 1 for
  // standing still, 2 for drifting forward and 3 for drifting back.
  if ((uint16_t(ow->frame_attr) & kRapidFrame) == kRapidFrame) {
    sub = owner.contact_dir == 0 ? 1 : (owner.contact_dir > 0) == (ow->facing != 0) ? 2 : 3;
  }
  e->routine1 = sub;
  if (sub == 0) return;
  if (sub == 1) {
    // Its first frame, still.
    anim_set_linked(c1_aura_list(int32_t(version), 0), e);
    return obj_cull_draw(e);
  }
  // A change of drift restarts the list. The first pass needs no valid prev, as routine2 is
  // already 0 from the setup.
  if (sub != prev) e->routine2 = 0;
  if (e->routine2 == 0) {
    ++e->routine2;
    anim_set_linked(c1_aura_list(int32_t(version), sub == 2 ? 0 : 1), e);
  }
  prev = sub;
  // The count runs only on drifting frames, so a spawn comes after every 16 of them, hit stop
  // included.
  if (--timer <= 0) {
    timer = kAuraSpawn;
    // With the pool full the aura carries on without it.
    eff_spawn_on_target(owner, *e);
  }
  // Hit stop freezes the aura's animation with its owner, but it is still drawn.
  if (owner.hit_stop == 0) anim_step_linked(e);
  obj_cull_draw(e);
}
