/*
 * Runs both fighters once a frame and then refreshes what they read about each other. plr_run_both
 * saves the starting positions, updates the timers, runs the pair through plr_run and finishes
 * with the shared bookkeeping. A hold ends the frame early, before that bookkeeping. Routines
 * without a parameter find their fighter through cur_work(), so plr_run sets it before calling
 * them. The order kept for a hold lives in frame_run.
 */
#include "titles/damson/flow/frame_run.h"

#include <algorithm>
#include <cstdlib>

#include "titles/damson/player/hit_checks.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

FrameRunState frame_run;
const uint8_t kIdleIntervals[16] = {60, 60, 60, 80, 80, 80, 100, 100, 120, 120, 140, 140, 160, 160, 180, 180};

namespace {

constexpr uint16_t kUp = 0x1000, kRight = 0x2000, kDown = 0x4000, kLeft = 0x8000;
constexpr int kFramePriority = 15;

// A fighter without a frame counts as priority 0.
uint8_t Priority(const PlayerWork& p) {
  const uint8_t* f = p.work.frame_ptr.get();
  return f != nullptr ? f[kFramePriority] : 0;
}

// A run that left the fighter holding or held: it runs once more and the
// other follows, the pair kept for the hold.
bool HoldRun(PlayerWork& ran, PlayerWork& other) {
  if (ran.hold_flag == 0) return false;
  // The pair is stored before the extra runs; later frames reuse it while round_state.hold_order
  // is set.
  frame_run.hold_first = &ran;
  plr_run(ran);
  frame_run.hold_second = &other;
  plr_run(other);
  return true;
}

}  // namespace

uint8_t vitality_level(int32_t v) {
  if (v < 0) return 0;
  if (v > 144) return 7;
  // Each entry is the highest vitality of its level: 2 gives 0, 3 gives 1, 60 gives 3 and 122
  // gives 7.
  static constexpr int16_t kTops[7] = {2, 36, 53, 70, 87, 104, 121};
  uint8_t level = 0;
  while (level < 7 && v > kTops[level]) ++level;
  return level;
}

// Compares the mover's y at the start of the last frame with this frame's, so plr_run_both must
// shift prev_y and frame_y for both fighters before calling it.
void plr_dir_sign(const PlayerWork& mover, PlayerWork& receiver) {
  receiver.opp_rise = int8_t(mover.prev_y < mover.frame_y ? 1 : mover.prev_y > mover.frame_y ? -1 : 0);
}

void plr_timers_update(PlayerWork& p) {
  if (p.cool_timer != 0) --p.cool_timer;
  if (p.work.y_int() != kGroundY) {
    p.idle_flag = 0;
    p.idle_timer = 0;
    return;
  }
  const uint16_t held = p.pad_held;
  // Left or right counts only without up or down, so a crouching diagonal does not end the idle
  // state.
  const bool sideways = (held & (kLeft | kRight)) != 0 && (held & (kUp | kDown)) == 0;
  // Walking against a wall or while pushing still counts as idle.
  if ((held & kUp) != 0 || (sideways && p.wall_contact == 0 && p.push_side == 0)) {
    p.idle_flag = 0;
    p.idle_timer = 0;
    return;
  }
  if (p.idle_timer > 0) --p.idle_timer;
  // After a reset the timer is 0, so the first still frame on the ground sets the flag at once.
  // The flag then stays up until movement clears it.
  if (p.idle_timer <= 0) {
    p.idle_flag = 1;
    p.idle_timer = int8_t(kIdleIntervals[rand8() & 15]);
  }
}

void vitality_lock(PlayerWork& p) {
  // Undoes a change by putting vitality one step from the shown value, never equal to it: shown
  // 144 gives 145, shown 101 gives 100.
  if (p.vitality != p.vitality_shown) p.vitality = int16_t(p.vitality_shown ^ 1);
}

void plr_frozen_step() {
  PlayerWork& p = *AsPlayer(cur_work());
  const bool bonus = stage_state.bonus_stage != 0;
  if (p.human != 0) {
    if (bonus) {
      if (p.bonus_timer != 0) --p.bonus_timer;
      vitality_lock(p);
    }
  } else if (game_state.no_knockout != 0 || bonus) {
    vitality_lock(p);
  }
  if (p.throw_lock != 0) --p.throw_lock;
  if (p.timer_b != 0) --p.timer_b;
  if (p.timer_c != 0) --p.timer_c;
  if (p.stun_timer != 0) --p.stun_timer;
  // Runs on every call with the timer at 0, so stun points last only while the timer is running.
  if (p.stun_timer == 0) p.stun_points = 0;
}

void cpu_level_by_vitality() {
  PlayerWork& p = *AsPlayer(cur_work());
  if (game_state.no_knockout != 0) {
    p.cpu_caution = 7;
    return;
  }
  // The lower of the two wins: vitality 100 gives 5, but with 35 on the clock the caution is 3.
  const int32_t by_clock = std::min<int32_t>(round_state.clock / 10, 7);
  p.cpu_caution = int16_t(std::min<int32_t>(vitality_level(p.vitality), by_clock));
}

void cpu_caution_update() { cpu_level_by_vitality(); }

void cpu_dice_fill() {
  PlayerWork& p = *AsPlayer(cur_work());
  const auto* t = static_cast<const int8_t*>(side_routine_slots()[p.side & 1].slots[kSlotCpuTable].get());
  if (t == nullptr) return;
  const int32_t level = std::clamp<int32_t>(p.level, 0, 31);
  for (int i = 0; i < 8; ++i) {
    // The table holds eight rows of 32 bytes by level, then eight rows of 32 by random draw. Die 2
    // at level 10 adds byte 74 to one of bytes 320-351; a sum of 140 is cut to 127, and 0 or less
    // becomes 1.
    const int32_t v = t[i * 32 + level] + t[256 + i * 32 + (rand8() & 31)];
    p.cpu_dice[i] = int8_t(v <= 0 ? 1 : std::min<int32_t>(v, 127));
  }
}

void plr_run(PlayerWork& p) {
  set_cur_work(&p.work);
  if (p.human != 0) {
    plr_state_run();
  } else if (stage_state.bonus_stage != 0) {
    // In a bonus stage a computer fighter gets no state run and no new dice.
    p.pose_done = 1;
  } else {
    p.level = stage_state.cpu_level_now;
    // Mode 2 also overwrites the shared level, which holds until the next level update.
    if (game_settings.game_mode == 2) stage_state.cpu_level_now = p.level = 31;
    cpu_caution_update();
    if (p.work.version == 0) p.react_started = 0;
    cpu_state_run();
    // The dice are refilled after the state run, so that run used the previous ones.
    cpu_dice_fill();
  }
  // Set again because the clamp takes no argument and the state run may have left another work
  // current.
  set_cur_work(&p.work);
  plr_screen_clamp();
}

void front_side_update() {
  game_state.front_side = 0;
  if (round_end.front_force != 0) {
    // The forced choice leaves front_memory untouched, so a later tie still follows the last
    // compared result.
    if (player_works[0].character != 3) game_state.front_side = 1;
    return;
  }
  const PlayerWork& a = player_works[0];
  const PlayerWork& b = player_works[1];
  if (a.work.active == 0 || b.work.active == 0) return;
  const uint8_t pa = Priority(a), pb = Priority(b);
  // The higher priority is in front; on a tie the last winner stays there, which keeps the order
  // from flickering.
  const uint8_t front = pa == pb ? round_state.front_memory : pa < pb ? 1 : 0;
  game_state.front_side = front;
  round_state.front_memory = front;
}

void plr_moves_update() {
  for (PlayerWork& p : player_works) {
    // frame_x and frame_y were taken at the start of plr_run_both, so this is the whole
    // displacement since then.
    p.moved_x = p.work.x - p.frame_x;
    p.moved_y = p.work.y - p.frame_y;
  }
}

void distance_plain(PlayerWork& f, const PlayerWork& o) {
  // Only the other fighter's half width is taken off, so the two distances can differ: x 100
  // against x 180 with half width 24 gives 56.
  f.opp_distance = int16_t(std::max<int32_t>(0, std::abs(o.work.x_int() - f.work.x_int()) - o.half_width));
}

void distance_bonus12(PlayerWork& p) {
  const int32_t x = p.work.x_int();
  const int32_t reference = x < 176 ? 144 : 240;
  const int32_t d = std::abs(reference - x) - p.half_width - 256;
  p.opp_distance = int16_t(d >= 0 ? d : 0);
}

void distance_bonus13() {
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    if (p.work.active == 0) continue;
    // The nearest object counts, capped at 256; an inactive side keeps its old distance.
    int32_t d = 256;
    for (const auto& o : stage_state.rolling_distance) d = std::min<int32_t>(d, o[side]);
    p.opp_distance = int16_t(d);
  }
}

void plr_distances_update() {
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];
  a.opp_height = b.opp_height = int16_t(std::abs(a.work.y_int() - b.work.y_int()));
  switch (stage_state.stage) {
    case 12:
      distance_bonus12(a);
      distance_bonus12(b);
      break;
    case 13:
      // With nothing rolling, the distances keep their last values.
      if (stage_state.rolling_live != 0) distance_bonus13();
      break;
    case 14: a.opp_distance = b.opp_distance = 512; break;
    default:
      distance_plain(a, b);
      distance_plain(b, a);
      break;
  }
}

void plr_run_both() {
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    p.work.version = int8_t(version_selection[side]);
    p.prev_y = p.frame_y;
    p.frame_x = p.work.x;
    p.frame_y = p.work.y;
  }
  // Only a fighter of a nonzero version gets opp_rise updated.
  if (a.work.version != 0) plr_dir_sign(b, a);
  if (b.work.version != 0) plr_dir_sign(a, b);
  plr_timers_update(a);
  plr_timers_update(b);
  FrameRunState& r = frame_run;
  // A running hold keeps its stored order: no new order is drawn, and the bookkeeping below is
  // skipped.
  if (round_state.hold_order != 0 && r.hold_first.get() != nullptr && r.hold_second.get() != nullptr) {
    plr_run(*r.hold_first);
    plr_run(*r.hold_second);
    return;
  }
  const bool side1_first = (rand8() & 31) % 2 == 0;
  PlayerWork& first = side1_first ? b : a;
  PlayerWork& second = side1_first ? a : b;
  r.run_first = &first;
  r.run_second = &second;
  plr_run(first);
  if (HoldRun(first, second)) return;
  plr_run(second);
  // Here the first fighter has already run, so a hold started by the second gives both a second
  // run this frame.
  if (HoldRun(second, first)) return;
  r.push_shift = 0;
  // While post_skip counts down, front side, facings, moves, push and distances stay as they were.
  if (round_state.post_skip != 0) {
    --round_state.post_skip;
    return;
  }
  front_side_update();
  plr_facing_update();
  plr_moves_update();
  plr_push_check();
  plr_distances_update();
}
