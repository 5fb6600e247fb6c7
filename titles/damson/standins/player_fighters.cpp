// Stand-in until DAMSON's player control and computer opponent replace it:
// the fighters' frame where the computer opponent's engine does not drive
// (cpu_engine_drives): the attract's demonstration fight (its sides played
// by the recorded pads), the linked match's computer side and the test
// modules that clear cpu_engine_enabled. A fighter's first frame of a round binds its side's slots
// and spawns it; then it walks, crouches, guards (holding away from the
// opponent), jumps, punches and kicks by the mapped pads (the computer walks
// up to the player); a hit takes its vitality with a short knock-back; a
// knock-out falls; once the round is decided it takes its pose and sets
// pose_done when the pose has run.
#include "titles/damson/standins/player_control.h"

#include <algorithm>
#include <cstdlib>

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/flow/hud_banners.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

constexpr uint16_t kPunchButtons = 0x80 | 0x10 | 0x04, kKickButtons = 0x40 | 0x20 | 0x08;
constexpr uint16_t kHoldRight = 0x2000, kHoldLeft = 0x8000, kHoldDown = 0x4000, kHoldUp = 0x1000;
// An attack's frames: wind-up, out (the box strikes), back.
constexpr uint8_t kWindFrames = 4, kOutFrames = 4, kBackFrames = 6;
constexpr uint8_t kPunching = 1, kKicking = 2;
constexpr int32_t kKnockBack = 3;
constexpr uint8_t kReactionFrames = 10, kPoseFrames = 40, kFallFrames = 50;
constexpr int16_t kJumpSpeed = 0x800, kGravity = 0x40;
constexpr int32_t kWalkUpDistance = 64;
constexpr uint8_t kPathDelays[3] = {2, 4, 6};

PlayerWork& Me() { return *AsPlayer(cur_work()); }

// The figure on its frame of the fighter's bank, in its side's palette.
void Show(PlayerWork& p, int frame) {
  WorkRecord& w = p.work;
  w.active = w.visible = 1;
  w.side = p.side;
  w.camera = 0;
  w.palette = p.side == 0 ? 1 : 16;
  const uint8_t* record = kStandinFrameData[frame];
  if (w.frame_ptr.get() != record) w.frame_changed = 1;
  w.frame_ptr = record;
  w.pattern = uint16_t(frame);
}

int FigureFrame(const PlayerWork& p, bool controlled) {
  if (p.state == kPunching || p.state == kKicking) {
    const int first = p.state == kPunching ? kFramePunchWind : kFrameKickWind;
    const int phase = p.attack_timer <= kWindFrames ? 0 : p.attack_timer <= kWindFrames + kOutFrames ? 1 : 2;
    return first + phase;
  }
  const bool crouch = controlled && (p.pad_held & kHoldDown) != 0;
  const uint16_t back = p.work.facing == 0 ? kHoldRight : kHoldLeft;
  const bool guard = controlled && (p.pad_held & back) != 0;
  if (crouch) return guard ? kFrameGuardCrouch : kFrameCrouchStill;
  return guard ? kFrameGuardStand : kFrameStand;
}

void AttackStep(PlayerWork& p, bool controlled) {
  if (p.state == kPunching || p.state == kKicking) {
    if (++p.attack_timer > kWindFrames + kOutFrames + kBackFrames) p.state = p.attack_timer = 0;
    return;
  }
  if (!controlled || p.hit_stop != 0 || plr_cannot_act() != 0) return;
  if (p.pad_pressed & kPunchButtons) p.state = kPunching;
  else if (p.pad_pressed & kKickButtons) p.state = kKicking;
  if (p.state != 0) {
    p.attack_timer = 1;
    p.attacking = 1;
    plr_attack_decode(p.pad_pressed);
    ++round_state.attack_tries;
  }
}

void JumpStep(PlayerWork& p, bool controlled) {
  WorkRecord& w = p.work;
  const int32_t ground = bg_layers[0].scroll_y + kGroundY;
  // A fighter a bonus object holds stands at its height on it.
  const bool held = p.land_hold != 0 && w.vy <= 0;
  if (held) w.vy = 0;
  const bool airborne = !held && (w.y_int() > ground || w.vy != 0);
  p.air_state = airborne ? 1 : 0;
  if (!airborne) {
    if (!held) w.set_y_int(ground);
    if (controlled && p.state == 0 && p.jump_locked == 0 && (p.pad_pressed & kHoldUp) != 0) w.vy = kJumpSpeed;
    else return;
  }
  w.y += int32_t(w.vy) * 256;
  w.vy = int16_t(w.vy - kGravity);
  if (w.y_int() <= ground && w.vy < 0) {
    w.y = ground * 65536;
    w.vy = 0;
    p.air_state = 0;
  }
}

// A hit lowered the vitality: the figure takes it at once, is knocked
// back, its attack ends, and the hit's effects follow it.
void Reaction(PlayerWork& p) {
  p.vitality_shown = p.vitality;
  p.state = p.attack_timer = 0;
  p.attacking = 0;
  p.work.routine1 = 7;
  p.work.set_timer(kReactionFrames);
  p.work.set_x_int(p.work.x_int() + (p.work.facing == 0 ? kKnockBack : -kKnockBack));
  hud_banner_event(&p.work, 1, 0);
  const uint8_t level = std::min<uint8_t>(p.hit_level_in, 2);
  eff_path_spawn(p, 1, kPathDelays[level]);
  if (level == 2) eff_heavy_hit_spawn(p, 0);
}

void Pose(PlayerWork& p) {
  const uint8_t result = round_state.round_result;
  if (p.work.routine1 != 8 && p.work.routine1 != 9) {
    p.state = p.attack_timer = 0;
    p.attacking = 0;
    p.work.routine1 = result == p.side + 1 ? 8 : 9;
    p.work.set_timer(kPoseFrames);
    if (p.work.routine1 == 8) round_state.win_pose = 1;
  } else if (p.pose_done == 0 && p.work.timer() != 0) {
    p.work.set_timer(p.work.timer() - 1u);
    if (p.work.timer() == 0) p.pose_done = 1;
  }
  JumpStep(p, false);
  Show(p, p.work.routine1 == 8 ? kFrameStand : kFrameCrouchStill);
}

void Start(PlayerWork& p) {
  p.work.routine0 = 1;
  plr_dispatch();
  p.defence = kDefenceBytes[p.character % kFighterCharacters];
  plr_spawn();
  p.work.sub_index = 2;
  Show(p, kFrameStand);
}

// Knocked out: a fall backwards, then lying still.
void Out(PlayerWork& p) {
  if (p.work.routine1 == 0) {
    p.work.routine1 = 1;
    p.work.set_timer(kFallFrames);
    hud_banner_event(&p.work, 9, 0);
  } else if (p.work.timer() != 0) {
    p.work.set_timer(p.work.timer() - 1u);
    if (p.work.timer() % 4 == 0) p.work.set_x_int(p.work.x_int() + (p.work.facing == 0 ? 1 : -1));
    if (p.work.timer() == 0) {
      p.pose_done = 1;
      eff_path_spawn(p, 0, 0);
    }
  }
  Show(p, kFrameCrouchStill);
}

void Play(PlayerWork& p, bool controlled) {
  plr_frozen_step();
  if (game_state.flow_hold != 0) {
    Show(p, kFrameStand);
    return;
  }
  if (p.vitality < 0 && p.vitality_shown >= 0 && round_state.round_result != p.side + 1) {
    p.vitality_shown = p.vitality;
    p.work.routine0 = 2;
    p.work.routine1 = 0;
    Out(p);
    return;
  }
  if (round_state.round_result != 0) {
    if (p.vitality != p.vitality_shown) p.vitality_shown = p.vitality;
    Pose(p);
    return;
  }
  if (p.vitality != p.vitality_shown) Reaction(p);
  if (p.work.routine1 == 7) {
    const uint8_t t = p.work.timer();
    p.work.set_timer(t > 0 ? t - 1u : 0u);
    if (t <= 1) p.work.routine1 = 0;
  }
  const PlayerWork& o = player_works[&p == &player_works[0] ? 1 : 0];
  AttackStep(p, controlled);
  int32_t dx = 0;
  if (p.state != 0 || p.hit_stop != 0 || p.work.routine1 == 7) {
    dx = 0;
  } else if (controlled) {
    dx = (p.pad_held & kHoldDown) ? 0 : (p.pad_held & kHoldRight) ? 2 : (p.pad_held & kHoldLeft) ? -2 : 0;
  } else if (std::abs(p.work.x_int() - o.work.x_int()) > kWalkUpDistance) {
    dx = p.work.x_int() < o.work.x_int() ? 1 : -1;
  }
  p.work.set_x_int(p.work.x_int() + dx);
  p.speed = dx * 256;
  JumpStep(p, controlled);
  if (p.air_state == 0 && p.state == 0) p.work.facing = p.facing_to_opp;
  if (dx != 0) ++p.walk;
  Show(p, FigureFrame(p, controlled));
}

void Run(bool controlled) {
  PlayerWork& p = Me();
  switch (p.work.routine0) {
    case 0: Start(p); break;
    case 1: Play(p, controlled); break;
    default: Out(p); break;
  }
  if (game_state.one_in_512 != 0) game_state.one_in_512 = 0;
}

}  // namespace

void cpu_standin_state_run() { Run(game_state.demo_fight != 0); }

void cpu_standin_continue(int32_t state) {
  WorkRecord* w = cur_work();
  w->routine1 = uint8_t(state);
  w->routine2 = w->routine3 = 0;
  AsPlayer(w)->attacking = 0;
}

