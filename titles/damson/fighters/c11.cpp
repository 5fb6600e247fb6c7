// Character 11's code (see c11.h): the frame hook's detectors, the start
// checks, the attack state (normals, standing throw, slide, air throw), the
// command moves (bounding rush, dive attack, back hop), the victory, the
// inits and tables.
#include "titles/damson/fighters/c11.h"

#include <cstdlib>

#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/fighter_bits.h"
#include "titles/damson/fighters/fighter_common.h"
#include "titles/damson/fighters/version_dispatch.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/random.h"

// Recognises character 11's commands, starts them, and runs its attacks and its three command
// moves as small step machines. The frame hook runs the detectors and may start a move directly;
// the command check starts a buffered one once a reaction is over. Start routines reset routine2
// and routine3 and store the move number, by which the move runner then picks the machine to
// advance each frame. The dive attack nests two levels: routine2 names the part (approach, dive,
// grab) and routine3 the step inside it, so changing parts must also put routine3 back to 0.
// Animation marks and the high byte of the frame attribute time most of the transitions.
C11Area& c11_area(PlayerWork& p) { return cpu_char_view<C11Area>(p); }

// Each point is an x offset from the opponent and a height above the ground; Glide flies to one of
// them before it dives.
const C11GlidePoint kC11GlidePoints[12] = {{-80, 112}, {-80, 88}, {-80, 64}, {-80, 40}, {80, 112}, {80, 88},
                                           {80, 64},   {80, 40},  {0, 112},  {0, 88},   {0, 64},   {0, 40}};
// Spreads 32 random values over 12 points: 0 to 7 appear three times each and 8 to 11, straight
// above the opponent, twice each.
const uint8_t kC11GlidePick[32] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3,
                                   4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7};

namespace {

using fgt::Closing;
using fgt::Mark;
using fgt::Me;
using fgt::Sound;
using fgt::Strength;

constexpr C11Version kVersions[2] = {{true, 14, 142, true}, {false, 12, 140, false}};
constexpr uint16_t kUp = 0x1000, kPlusX = 0x2000, kMinusX = 0x8000, kDirections = 0xF000;
// The same bit values as kPlusX and kMinusX, but meant for the facing-relative pad words; the X
// names go with the plain pad_held.
constexpr uint16_t kAway = 0x2000, kToward = 0x8000;
// The three ways to pick two out of the punch bits 0x80, 0x10 and 0x04.
constexpr uint16_t kPunchPairs[3] = {0x90, 0x14, 0x84};
constexpr uint8_t kTapFrames = 20, kStandThrowSound = 70, kHopSound = 39, kLandSound = 47, kSlamSound = 46;
constexpr uint8_t kDiveSound = 117, kImmune = 2, kImmuneDelay = 30, kClingFrames = 4;
constexpr int16_t kAirThrowHeight = 88, kClingHeight = 64, kGrabLow = 64, kViewWidth = 384, kViewHalf = 192;
constexpr int16_t kSpark = 64, kSteer = 4, kEdgeTop = 144;
// Read by a draw from 0 to 31, where a set bit means pose 1: 3 of 32 draws after the first win, 13
// of 32 otherwise.
constexpr uint16_t kFirstWinPoses = 0x1084, kLaterPoses = 0xDEFB;

int16_t Toward(const PlayerWork& p, int32_t v) { return int16_t(p.work.facing != 0 ? v : -v); }
bool Damson(const PlayerWork& p) { return p.work.version == int8_t(kVersionDamson); }
const C11Version& V(const PlayerWork& p) { return c11_version(p.work.version); }
void Attempt() { ++round_state.attack_tries; }
// The high byte of the frame attribute is a signal separate from the mark in the low byte; the
// moves here mostly wait on it to end a phase.
bool High(const PlayerWork& p) { return (uint16_t(p.work.frame_attr) >> 8) != 0; }
// routine3 has to restart at 0, or the next part of the dive attack would skip its setup.
void NextStep(WorkRecord& w) {
  ++w.routine2;
  w.routine3 = 0;
}
void Ground(WorkRecord& w) { w.set_y_int(kGroundY); }

// ---- Command moves' starts ----
void MoveStart(PlayerWork& p, uint8_t move) {
  // Does what the three starts have in common. Counting the attempt and setting attacking are left
  // to the callers, since the back hop counts no attempt and the dive starts with attacking at 0.
  p.work.routine1 = 6;
  p.work.routine2 = p.work.routine3 = 0;
  cpu_level_event();
  c11_area(p).c11_move = move;
}
void RushStart(PlayerWork& p) {
  C11Area& a = c11_area(p);
  MoveStart(p, 0);
  a.c11_cmd0.step = 0;
  Attempt();
  p.attacking = 1;
}
void DiveStart(PlayerWork& p) {
  C11Area& a = c11_area(p);
  MoveStart(p, 1);
  a.c11_cmd1.step = 0;
  Attempt();
  // Stage 11 takes the glide path, other stages the leap to the view's edge. The choice is stored
  // once so that DiveAttack reads the same path for the whole move.
  a.c11_edge_path = stage_state.stage == 11 ? 0 : 1;
  // The approach is not an attack yet; attacking is raised when the dive itself is about to start.
  p.attacking = 0;
}
void BackHopStart(PlayerWork& p) {
  MoveStart(p, 2);
  c11_area(p).c11_tap_step = 0;
  p.attacking = 1;
}

// ---- The frame hook's detectors ----
void BackHopComplete(PlayerWork& p) {
  // Ends both forms of the back hop command. With free input the hop starts at once; otherwise the
  // command stays in the buffer, and the lock is set only during a reaction.
  if (p.cmd_buffer_locked == 0) {
    p.cmd_index = 2;
    p.cmd_strength = 0;
  }
  if (plr_input_blocked() == 0) return BackHopStart(p);
  if (p.cmd_buffer_locked == 0 && p.reaction_mark != 0) p.cmd_buffer_locked = 1;
  c11_area(p).c11_tap_step = 0;
}

void TapDetector(PlayerWork& p) {
  C11Area& a = c11_area(p);
  // Only new pushes count, so keeping away held cannot pass for the second tap.
  const uint16_t pushed = uint16_t(p.pad_held_rel & ~p.pad_prev_rel);
  if (a.c11_tap_step == 0) {
    if ((pushed & kAway) == 0) return;
    a.c11_tap_step = 1;
    a.c11_tap_timer = kTapFrames;
    return;
  }
  // The timer is counted down before the pad is read: set to 20, it leaves 19 frames for the
  // second tap.
  if (a.c11_tap_timer == 0 || --a.c11_tap_timer == 0) {
    a.c11_tap_step = 0;
    return;
  }
  // A push toward between the two taps cancels the sequence.
  if ((pushed & kToward) != 0) {
    a.c11_tap_step = 0;
    return;
  }
  if ((pushed & kAway) != 0) BackHopComplete(p);
}

void PairDetector(PlayerWork& p) {
  // Both buttons must go down in the same frame; one pressed a frame after the other does not make
  // a pair. Returning on the first match makes three buttons at once still a single hop.
  const uint16_t pressed = uint16_t(p.pad_held & ~p.pad_prev);
  for (uint16_t pair : kPunchPairs) {
    if ((pressed & pair) == pair) return BackHopComplete(p);
  }
}

// ---- Normal attacks ----
void Standing(PlayerWork& p) {
  WorkRecord& w = p.work;
  if (w.routine2 == 0) {
    w.routine2 = 1;
    return anim_set(kC11Stand, p.attack_seq);
  }
  if (Closing(p)) return plr_frame_select();
  anim_step();
}

void StandThrow(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      return anim_set(kC11Stand, p.attack_seq);
    case 1:
      if (Mark(p) == 0) return anim_step();
      // The step advances before the hit is applied, so a mark that lasts several frames hits
      // once.
      w.routine2 = 2;
      plr_hit_apply(1, w.facing, V(p).throw_damage, 2, Toward(p, kSpark), 0, kSlamSound);
      return round_once_banner();
    default:
      if (!High(p)) return anim_step();
      p.facing_to_opp = w.facing;
      return plr_frame_select();
  }
}

void Crouch(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      if (p.attack_is_kick == 0) return anim_set(kC11CrouchPunch, p.attack_seq);
      anim_set(kC11CrouchKick, p.attack_seq);
      if (Strength(p) != 2) return;
      // The strong kick slides.
      w.vy = w.ay = 0;
      // The slide starts at 10 pixels a frame and loses half a pixel a frame. Step 2 replaces the
      // step 1 set above, because the slide ends by its own rules.
      w.vx = Toward(p, 2560);
      w.ax = Toward(p, 128);
      w.routine2 = 2;
      return;
    case 1:
      if (Closing(p)) return plr_frame_select();
      return anim_step();
    default:
      // While the marked frame is up and speed remains, the slide moves without stepping the
      // animation. It depends on vx reaching exactly 0: 2560 / 128 is 20 with no remainder, so new
      // values must divide evenly too.
      if (Mark(p) != 0 && w.vx != 0) return obj_move_accel_at(&w);
      if (High(p)) return plr_frame_crouch();
      return anim_step();
  }
}

void AirThrow(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      // The thrower hangs in place while the opening frames are marked, and begins to fall after
      // the first unmarked one.
      if (Mark(p) == 0) w.routine2 = 1;
      return anim_step();
    case 1:
      if (Mark(p) == 0) {
        obj_move_accel();
        if (plr_land_check() == 0) return anim_step();
        // Landing before the marked frame switches to the second sequence and applies the hit
        // right away, so the throw connects by either route.
        anim_set(kC11AirThrow, 1);
      }
      w.routine2 = 2;
      return plr_hit_apply_set(6, w.facing, V(p).throw_damage);
    default:
      // After the hit the fall continues, and the landing check decides when control goes back.
      obj_move_accel();
      if (plr_land_check() != 0) return plr_frame_move();
      return anim_step();
  }
}

// ---- Bounding rush ----
void BoundingRush(PlayerWork& p) {
  WorkRecord& w = p.work;
  C11Area& a = c11_area(p);
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      // The counter is lowered on landing and another hop follows while it is at least 0, so
      // strength 0 makes one hop and strength 2 makes three.
      a.c11_hops_left = a.c11_rush_strength;
      return anim_set(kC11Rush, uint8_t(a.c11_rush_strength));
    case 1:
      if (Mark(p) == 0) {
        w.routine2 = 2;
        // Up at 8 pixels a frame and slowed by one a frame, so the hop peaks after about 8 frames
        // while moving 5 pixels a frame forward.
        w.vy = 2048;
        w.ay = 256;
        w.vx = Toward(p, 1280);
        w.ax = 0;
        p.air_state = 1;
        Sound(p, kHopSound);
      }
      return anim_step();
    case 2:
      if (Mark(p) == 0) {
        obj_move_accel();
        if (plr_land_check() == 0) return anim_step();
      }
      // Landed, or a marked frame cut the hop short.
      w.routine2 = --a.c11_hops_left >= 0 ? 1 : 3;
      p.air_state = 0;
      Ground(w);
      return anim_step();
    default:
      if (High(p)) return plr_frame();
      return anim_step();
  }
}

// ---- Dive attack ----
void Steer(PlayerWork& p) {
  // Shifts the position directly by 4 pixels, on top of the dive's own speed, which stays
  // unchanged. It uses plain screen directions, so facing plays no part.
  if ((p.pad_held & kMinusX) != 0) p.work.set_x_int(p.work.x_int() - kSteer);
  else if ((p.pad_held & kPlusX) != 0) p.work.set_x_int(p.work.x_int() + kSteer);
}

void EdgeLeap(PlayerWork& p) {
  WorkRecord& w = p.work;
  C11Area& a = c11_area(p);
  switch (w.routine3) {
    case 0:
      w.routine3 = 1;
      a.c11_lift_phase = 0;
      p.attacking = 0;
      return anim_set(kC11Dive, kC11EdgeLeap);
    case 1:
      if (Mark(p) != 0) {
        w.routine3 = 2;
        p.air_state = 1;
        const int32_t left = camera_x(0), right = left + kViewWidth;
        // Without a held direction the nearer edge of the 384-pixel view is the target; a held
        // direction overrides it.
        int32_t target = w.x_int() - left < kViewHalf ? left : right;
        if ((p.pad_held & kMinusX) != 0) target = left;
        else if ((p.pad_held & kPlusX) != 0) target = right;
        // Distance times 8, in 256ths of a pixel, covers the way in 32 frames: from x 250 to an
        // edge at 100 is -1200, or about -4.7 pixels a frame. The height uses the same factor, so
        // both arrive together.
        w.vx = int16_t((target - w.x_int()) * 8);
        w.vy = int16_t((kEdgeTop - w.y_int()) * 8);
        w.ax = 0;
        w.ay = 1024;
        w.facing = w.vx >= 0 ? 1 : 0;
      }
      a.c11_immune_delay = kImmuneDelay;
      return anim_step();
    case 2:
      if (a.c11_immune_delay != 0) --a.c11_immune_delay;
      // The delay is 30 when the leap begins, so from its 30th frame the timer is renewed on each
      // pass. At a value of 2 it runs out shortly after the renewing stops.
      if (a.c11_immune_delay == 0) p.untouchable_timer = kImmune;
      // The lift: speeds kept, the lift's own rise and fall on top.
      w.x += w.vx * 256;
      w.y += w.vy * 256;
      // The lift starts at 4 pixels a frame and shrinks by a quarter, adding 34 pixels over 16
      // frames. When it would go negative the phase flips and the same curve pulls him down from
      // 0.
      if (a.c11_lift_phase == 0) {
        w.y += w.ay * 256;
        w.ay = int16_t(w.ay - 64);
        if (w.ay < 0) {
          w.ay = 0;
          a.c11_lift_phase = 1;
        }
      } else {
        w.y -= w.ay * 256;
        w.ay = int16_t(w.ay + 64);
      }
      // Landing is checked only in the falling phase; at takeoff he is still at ground height.
      if (a.c11_lift_phase == 1 && plr_land_check() != 0) return plr_frame_move();
      if (w.y_int() >= kClingHeight && p.wall_contact != 0) {
        w.routine3 = 3;
        w.set_timer(kClingFrames);
        return anim_set(kC11Cling, 0);
      }
      return anim_step();
    default:
      // Clings to the wall until the count reaches 0 on the fourth frame, then passes on to Dive
      // with attacking set.
      if (w.timer() != 0) w.set_timer(w.timer() - 1u);
      if (w.timer() != 0) return;
      NextStep(w);
      p.attacking = 1;
      return;
  }
}

// Used when the round is decided during a glide. Step 3 is Glide's fall, and with vx at 0 he drops
// straight down until the landing check ends the move.
void FallStart(PlayerWork& p) {
  WorkRecord& w = p.work;
  w.routine3 = 3;
  w.vx = w.vy = w.ax = 0;
  w.ay = 176;
  anim_set(kC11Dive, kC11Fall);
}

void GlideHop(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine3) {
    case 0:
      p.attacking = 0;
      w.routine3 = 1;
      return anim_set(kC11Dive, kC11GlideHop);
    case 1:
      if (Mark(p) != 0) {
        w.routine3 = 2;
        p.air_state = 1;
        w.vx = Toward(p, 896);
        w.ax = Toward(p, 5);
        w.vy = 2048;
        w.ay = 88;
      }
      return anim_step();
    case 2:
      if (Mark(p) == 0) w.routine3 = 3;
      obj_move_accel();
      return anim_step();
    case 3:
      if (High(p)) {
        w.spare94 = 0;
        w.routine3 = 4;
      }
      // Steps 3 and 4 do not call the mover, so he hangs at the height reached while the animation
      // plays.
      return anim_step();
    default:
      if (High(p)) {
        NextStep(w);
        return anim_set(kC11Dive, kC11GlideStart);
      }
      w.spare94 = 0;
      return anim_step();
  }
}

void Glide(PlayerWork& p) {
  WorkRecord& w = p.work;
  C11Area& a = c11_area(p);
  const bool decided = round_state.round_result != 0;
  switch (w.routine3) {
    case 0: {
      w.routine3 = 1;
      w.spare94 = 0;
      const C11GlidePoint& pt = kC11GlidePoints[kC11GlidePick[rand8() & 31]];
      const int32_t dx = p.opponent->work.x_int() + pt.dx - w.x_int();
      // The point's height is above the ground, so the ground's y is added before taking the
      // difference.
      const int32_t dy = pt.height - w.y_int() + kGroundY;
      // Farther points get more time: 128 frames from 128 pixels on, 64 from 64 pixels on,
      // otherwise 32. Scale times frames is 256 in each case, so dx 100 gives vx 400 for 64
      // frames, 100 pixels. The horizontal distance alone decides; dy follows the same timing.
      const int32_t scale = std::abs(dx) >= 128 ? 2 : std::abs(dx) < 64 ? 8 : 4;
      a.c11_glide_timer = int16_t(scale == 2 ? 128 : scale == 8 ? 32 : 64);
      w.vx = int16_t(dx * scale);
      w.vy = int16_t(dy * scale);
      w.ax = w.ay = 0;
      return;
    }
    case 1:
      w.spare94 = 0;
      if (decided) return FallStart(p);
      // The frame that uses up the timer does not move, so the glide stops one step short of the
      // point.
      if (--a.c11_glide_timer <= 0) {
        w.routine3 = 2;
        return anim_set(kC11Dive, kC11GlideEnd);
      }
      obj_move_accel();
      return anim_step();
    case 2:
      w.spare94 = 0;
      if (decided) return FallStart(p);
      if (High(p)) {
        NextStep(w);
        p.attacking = 1;
        p.untouchable_timer = kImmune;
      }
      return anim_step();
    default:
      obj_move_accel();
      if (plr_land_check() != 0) plr_frame_move();
      return;
  }
}

void HopBack(PlayerWork& p) {
  WorkRecord& w = p.work;
  ++w.routine3;
  // Turns toward the opponent first, then takes the speed opposite to that facing, so the hop
  // leads away from them.
  w.facing = p.opponent->work.x_int() < w.x_int() ? 0 : 1;
  w.vx = w.facing != 0 ? -768 : 768;
  w.vy = 2048;
  w.ax = 0;
  w.ay = 512;
  w.set_timer(1);
  anim_set(5, 0);
}

void Dive(PlayerWork& p) {
  WorkRecord& w = p.work;
  C11Area& a = c11_area(p);
  const WorkRecord& o = p.opponent->work;
  switch (w.routine3) {
    case 0:
      w.routine3 = 1;
      // Spreads the horizontal distance over 40 frames: 80 pixels give 512, two pixels a frame.
      w.vx = int16_t((o.x_int() - w.x_int()) * 256 / 40);
      // The extra 2240 offsets gravity: 112 a frame over 40 frames takes 4480 off the speed, 2240
      // on average. The arc therefore comes to the opponent's height at about the 40th frame.
      w.vy = int16_t((o.y_int() - w.y_int()) * 256 / 40 + 2240);
      w.ax = 0;
      w.ay = 112;
      w.facing = w.vx >= 0 ? 1 : 0;
      Sound(p, kDiveSound);
      p.untouchable_timer = kImmune;
      return anim_set(kC11Dive, kC11DiveDown);
    case 1:
      p.untouchable_timer = kImmune;
      // The follow-ups open only once he is falling, and the protection renewed during the rise is
      // taken away at the same moment.
      if (w.vy < 0) {
        p.untouchable_timer = 0;
        if ((p.pad_pressed & kChargePunches) != 0) {
          Attempt();
          // A held direction plus a successful throw check goes on to AirGrab. The check comes
          // last, so without a direction it is not made and the press becomes the kick.
          if ((p.pad_held & kDirections) != 0 && plr_throw_check_any(2) != 0) return NextStep(w);
          w.routine3 = 2;
          // The kick faces against the dive's travel.
          w.facing = w.vx < 0 ? 1 : 0;
          return anim_set(kC11Dive, uint8_t(kC11DiveKick + (a.c11_dive_strength % 3)));
        }
      }
      Steer(p);
      obj_move_accel();
      if (plr_land_check() == 0) return anim_step();
      // Raised here and once more in HopBack, so a landing from step 1 reaches step 3 just as one
      // from step 2 does.
      ++w.routine3;
      return HopBack(p);
    case 2:
      Steer(p);
      obj_move_accel();
      if (plr_land_check() != 0) return HopBack(p);
      return anim_step();
    case 3:
      if (w.timer() != 0) w.set_timer(w.timer() - 1u);
      if (w.timer() != 0) return;
      w.routine3 = 4;
      return anim_set(4, 1);
    case 4:
      if (Mark(p) == 0) w.routine3 = 5;
      return anim_step();
    default:
      obj_move_accel();
      // The falling test keeps the landing check from ending the hop at takeoff, while he is still
      // on the ground.
      if (w.vy < 0 && plr_land_check() != 0) return plr_frame_move();
      return anim_step();
  }
}

void AirGrabRise(PlayerWork& p) {
  WorkRecord& w = p.work;
  obj_move_accel();
  if (w.vy < 0) w.routine3 = 3;
  anim_step();
}

void AirGrab(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine3) {
    case 0: {
      // Step 3, the hang before the slam, is the default. A grab below height 64 is put on the
      // ground instead and sent through steps 1 and 2, which wait 8 frames and rise, so the slam
      // has room to fall.
      w.routine3 = 3;
      if ((p.pad_held & kMinusX) != 0) w.facing = 0;
      else if ((p.pad_held & kPlusX) != 0) w.facing = 1;
      else w.facing = w.x_int() - camera_x(0) >= kViewHalf ? 1 : 0;
      p.facing_to_opp = w.facing;
      if (w.y_int() < kGrabLow) {
        Ground(w);
        w.routine3 = 1;
        // The same small drift for either facing.
        w.vx = -16;
        w.ax = 0;
        w.vy = 1536;
        w.ay = 128;
        w.set_timer(8);
      }
      return anim_set(kC11Dive, kC11Slam);
    }
    case 1:
      if (w.timer() != 0) w.set_timer(w.timer() - 1u);
      if (w.timer() != 0) return;
      w.routine3 = 2;
      return AirGrabRise(p);
    case 2: return AirGrabRise(p);
    case 3:
      // The speeds are cleared on each pass, so the pair hangs in the air until the marked frame;
      // then step 4 drops them without stepping the animation.
      w.vx = w.ax = w.vy = 0;
      w.ay = 128;
      if (Mark(p) != 0) {
        w.routine3 = 4;
        return;
      }
      return anim_step();
    case 4:
      if (plr_land_check() == 0) return obj_move_accel();
      // Advancing the step before the hit keeps the slam to a single application of damage.
      w.routine3 = 5;
      Ground(w);
      plr_hit_apply(1, w.facing, V(p).slam_damage, 2, Toward(p, kSpark), 0, kSlamSound);
      return round_once_banner();
    default:
      if (!High(p)) return anim_step();
      p.facing_to_opp = w.facing;
      return plr_frame();
  }
}

void DiveAttack(PlayerWork& p) {
  WorkRecord& w = p.work;
  // The edge path has no glide hop: its steps are the glide path's from 1.
  const uint8_t step = uint8_t(w.routine2 + (c11_area(p).c11_edge_path != 0 ? 1 : 0));
  // On the edge path routine2 0, 1 and 2 become steps 1, 2 and 3, so Dive and AirGrab have the
  // same numbers on both paths.
  switch (step) {
    case 0: return GlideHop(p);
    case 1: return c11_area(p).c11_edge_path != 0 ? EdgeLeap(p) : Glide(p);
    case 2: return Dive(p);
    case 3: return AirGrab(p);
    default: return fgt_bad_state("dive attack step", w.routine2);
  }
}

// ---- Back hop ----
void BackHop(PlayerWork& p) {
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      // The sign is opposite to the facing, so he moves backward at 3 pixels a frame without
      // turning.
      w.vx = w.facing != 0 ? -768 : 768;
      w.ax = 0;
      w.vy = 2560;
      w.ay = 160;
      anim_set(kC11BackHop, 0);
      [[fallthrough]];
    case 1:
      anim_step();
      if (Mark(p) == 0) {
        w.routine2 = 2;
        Sound(p, kHopSound);
      }
      return;
    case 2:
      anim_step();
      if (Mark(p) != 0) w.routine2 = 3;
      obj_move_accel();
      // The mover runs before any landing check in this step, so a y below the ground is lifted
      // back here.
      if (w.y_int() < kGroundY) Ground(w);
      return;
    case 3:
      obj_move_accel();
      if (plr_land_check() == 0) return;
      w.routine2 = 4;
      w.vy = 0;
      return Sound(p, kLandSound);
    case 4:
      anim_step();
      if (Mark(p) != 2) return;
      w.routine2 = 5;
      // A second, smaller bounce at half the first hop's 2560. The timer only delays its sound by
      // 10 frames.
      w.vy = 1280;
      w.set_timer(10);
      // Removing the mark lets step 5 go on stepping the animation, which it does only on unmarked
      // frames, until the next marked frame holds.
      w.frame_attr = int16_t(w.frame_attr & ~0xFF);
      return;
    case 5:
      if (w.timer() != 0) {
        w.set_timer(w.timer() - 1u);
        if (w.timer() == 0) Sound(p, kHopSound);
      }
      obj_move_accel();
      if (plr_land_check() != 0) {
        w.routine2 = 6;
        // With one frame left on the timer, the step that follows moves the animation off the
        // frame held in the air.
        w.frame_timer = 1;
        anim_step();
        return Sound(p, kLandSound);
      }
      if (Mark(p) == 0) anim_step();
      return;
    default:
      if (Closing(p)) return plr_frame();
      return anim_step();
  }
}

void Victory() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  if (w.routine3 == 0) {
    w.routine3 = 1;
    const uint32_t mask = p.round_wins == 1 ? kFirstWinPoses : kLaterPoses;
    anim_set(kC11Victory, (mask >> (rand8() & 31) & 1) != 0 ? 1 : 0);
    round_state.win_pose = 1;
    w.facing = w.x_int() < p.opponent->work.x_int() ? 1 : 0;
    return;
  }
  p.pose_done = 1;
  const uint8_t mark = Mark(p);
  // The mark's value doubles as the sound number. Marks 77 and 117 sound in both versions, others
  // only where the version record allows them.
  if (mark != 0 && (V(p).every_victory_mark || mark == 77 || mark == 117)) Sound(p, mark);
  anim_step();
}

template <int V>
void Init() {
  fgt_character_init(fgt_c11_table(V), fgt_init_words(11, V));
  fgt_init_tail();
}

template <int V>
CharacterTable MakeTable() {
  const C11Tables& d = c11_tables(V);
  const FighterData data = {d.throw_boxes, d.holds, d.anim_table, d.body, d.body_alt};
  CharacterTable t{};
  if constexpr (V == 0) {
    fgt_data_put(t, data);
    return fgt_normal_table_over(t, Init<0>);
  } else {
    t = fgt_table_make({Init<V>, fgt_c11_stand_attack_check, fgt_c11_crouch_attack_check, fgt_c11_air_attack_check,
                        fgt_c11_command_check, fgt_c11_frame_hook, fgt_c11_command_move_run, fgt_c11_attack_run,
                        V == 1 ? fgt_a11_victory_run : fgt_d11_victory_run, data.throw_boxes, data.anim_table,
                        data.body, nullptr});
    // The data goes in after fgt_table_make, whose result replaces the whole table. For version 0
    // it goes in first because fgt_normal_table_over builds on it.
    fgt_data_put(t, data);
    return t;
  }
}

}  // namespace

const C11Version& c11_version(int32_t version) { return kVersions[version == int32_t(kVersionDamson) ? 1 : 0]; }

void fgt_c11_frame_hook() {
  fgt_frame_marks();
  PlayerWork& p = Me();
  C11Area& a = c11_area(p);
  p.cmd_buffer_locked = 0;
  const bool damson = Damson(p);
  const int8_t rush = charge_detector_run(a.c11_cmd0, kC11Detectors[0], p,
                                          charge_initial(kC11ChargeTimes[0], damson, charge_level));
  // A negative result means no command was completed; otherwise the value is the strength, stored
  // before the start because BoundingRush reads it in its first step.
  if (rush >= 0) {
    a.c11_rush_strength = rush;
    RushStart(p);
  }
  // The version chooses the command for the back hop: two taps away, or two punches pressed
  // together.
  if (V(p).tapped_back_hop) TapDetector(p);
  else PairDetector(p);
  // Against the computer in a special bout, no dive attack.
  if (game_settings.game_mode != 3 && stage_state.bonus_stage != 0) return;
  const int8_t dive = charge_detector_run(a.c11_cmd1, kC11Detectors[1], p,
                                          charge_initial(kC11ChargeTimes[1], damson, charge_level));
  if (dive >= 0) {
    a.c11_dive_strength = dive;
    DiveStart(p);
  }
}

uint8_t fgt_c11_command_check() {
  PlayerWork& p = Me();
  // The gate is the reaction mark, not the lock that the hook clears each frame, so a command
  // stored earlier in the reaction can still start here.
  if (p.reaction_mark == 0 || plr_input_blocked() != 0) return 0;
  C11Area& a = c11_area(p);
  switch (p.cmd_index) {
    case 0:
      a.c11_rush_strength = int8_t(p.cmd_strength);
      RushStart(p);
      return 1;
    case 1:
      a.c11_dive_strength = int8_t(p.cmd_strength);
      DiveStart(p);
      return 1;
    case 2: BackHopStart(p); return 1;
    default: return 0;
  }
}

uint8_t fgt_c11_stand_attack_check() {
  PlayerWork& p = Me();
  if (plr_attack_pressed() == 0) return 0;
  Attempt();
  p.attack_kind = 0;
  p.attack_seq = Strength(p);
  // The throw check is made last, only for a medium or strong punch with one of three directions
  // held. Adding 2 turns sequences 1 and 2 into 3 and 4, which the attack state sends to
  // StandThrow.
  if (p.attack_seq != 0 && p.attack_is_kick == 0 && (p.pad_held & (kUp | kPlusX | kMinusX)) != 0 &&
      plr_throw_check(0) != 0) {
    p.attack_seq = uint8_t(p.attack_seq + 2);
    // Without the -x direction, as when only up is held, the throw faces +x.
    p.work.facing = (p.pad_held & kMinusX) != 0 ? 0 : 1;
    Sound(p, kStandThrowSound);
  } else {
    snd_attack_swing(p.attack_seq);
  }
  return 1;
}

uint8_t fgt_c11_crouch_attack_check() {
  PlayerWork& p = Me();
  if (plr_attack_pressed() == 0) return 0;
  Attempt();
  p.attack_kind = 1;
  p.attack_seq = Strength(p);
  snd_attack_swing(p.attack_seq);
  return 1;
}

int8_t fgt_c11_air_attack_check() {
  PlayerWork& p = Me();
  if (plr_attack_pressed() == 0) return 0;
  Attempt();
  p.attack_kind = 2;
  const uint8_t s = Strength(p);
  if (p.attack_is_kick == 0 && s != 0) {
    p.attack_seq = uint8_t(s + 3);
    // An air throw needs a medium or strong punch at height 88 or more. It sets routine1 and the
    // animation itself and returns -1, setting it apart from the 1 of a normal air attack; if the
    // check fails, the sequence is replaced below.
    if (p.work.y_int() >= kAirThrowHeight && plr_throw_check_any(1) != 0) {
      p.work.routine1 = 5;
      if ((p.pad_held & (kPlusX | kMinusX)) != 0) p.work.facing = (p.pad_held & kPlusX) != 0 ? 1 : 0;
      anim_set(kC11AirThrow, 0);
      return -1;
    }
  }
  p.attack_seq = uint8_t(s + (p.work.vx != 0 ? 3 : 0));
  anim_set(kC11Air, p.attack_seq);
  snd_attack_swing(p.attack_strength);
  return 1;
}

void fgt_c11_attack_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  switch (p.attack_kind) {
    case 0:
      if (p.attack_seq <= 2) return Standing(p);
      if (p.attack_seq <= 4) return StandThrow(p);
      // Sequences above 4 have no standing attack and are reported as a bad state.
      return fgt_bad_state("attack sequence", p.attack_seq);
    case 1: return Crouch(p);
    case 2: return AirThrow(p);
    default: return fgt_bad_state("attack kind", p.attack_kind);
  }
}

void fgt_c11_command_move_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  switch (c11_area(p).c11_move) {
    case 0: return BoundingRush(p);
    case 1: return DiveAttack(p);
    case 2: return BackHop(p);
    default: return fgt_bad_state("command move", c11_area(p).c11_move);
  }
}

void fgt_a11_victory_run() { Victory(); }
void fgt_d11_victory_run() { Victory(); }
uint8_t fgt_n11_nothing() { return fgt_do_nothing(); }

void fgt_n11_init() { Init<0>(); }
void fgt_a11_init() { Init<1>(); }
void fgt_d11_init() { Init<2>(); }

const CharacterTable& fgt_c11_table(int32_t version) {
  static const CharacterTable tables[3] = {MakeTable<0>(), MakeTable<1>(), MakeTable<2>()};
  // The unsigned comparison sends negative and too large versions alike to the last table.
  return tables[uint32_t(version) < 3u ? uint32_t(version) : 2u];
}
