/*
 * Turns a lowered vitality into what the fighter does next, frame by frame. The damage check
 * compares vitality with its shown copy and hands over to a reaction or a knock-out; starting a
 * reaction also adds the hit's stun, which can change the hit kind. The hit kind then picks a
 * handler that steps through routine2, with routine3 as the sub-step inside flights, and falls end
 * in the shared get-up and dizzy steps. The entry points take no player: they work on the current
 * work, which must be a player's. Velocities, push-back and animation are chosen once on entry and
 * then consumed one step a frame.
 */
#include "titles/damson/player/hit_reactions.h"

#include <span>

#include "shell/menus/play_stats.h"
#include "shell/system/debug_print.h"
#include "shell/title/title_settings.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/flow/hud_banners.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/move_states.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/round_over.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

const uint8_t kReactionGroups[kHitKinds] = {13, 14, 14, 15, 16, 17, 14, 14, 14, 14,
                                            13, 14, 13, 13, 13, 13, 13, 13, 13, 14};
// The pairs cancel, so the running sum in push_total goes 2, 0, 2, 0 and is back at 0 after 14
// frames. The closing 17 is the end mark and is not added.
const int8_t kShakeSequence[15] = {2, -2, 2, -2, 2, -2, 1, -1, 1, -1, 1, -1, 1, -1, 17};
namespace {
// Whole pixels a frame, ended by -1. The three add up to 30 pixels in 11 frames, 54 in 16 and 78
// in 20.
constexpr int8_t kPush0[] = {4, 4, 4, 4, 3, 3, 3, 2, 1, 1, 1, -1};
constexpr int8_t kPush1[] = {6, 6, 6, 5, 5, 5, 4, 4, 3, 3, 2, 1, 1, 1, 1, 1, -1};
constexpr int8_t kPush2[] = {8, 8, 8, 7, 7, 7, 6, 5, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, -1};
}  // namespace
const int8_t* const kPushBack[3] = {kPush0, kPush1, kPush2};
const uint8_t kSparkTimers[3] = {16, 21, 24};
const uint8_t kDizzyTimes[32] = {60,  90,  120, 180, 60,  90,  150, 180, 150, 180, 150, 210, 150, 120, 210, 120,
                                 90,  60,  210, 120, 90,  180, 150, 60,  150, 120, 150, 210, 150, 90,  180, 150};
const uint8_t kThrowImmuneFrames[32] = {15, 11, 13, 17, 21, 15, 25, 13, 27, 23, 19, 21, 12, 25, 1,  17,
                                        13, 21, 14, 29, 23, 11, 15, 19, 17, 12, 25, 19, 14, 1,  23, 14};
const uint8_t kExtraStun[32] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                2, 2, 2, 2, 2, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0};
const uint8_t kKnockOutFalls[kHitKinds] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4, 5, 0, 6, 6, 0};
// Ours: a level's computer counts more of its draws the higher it is.
const uint32_t kDizzyMashChances[32] = {
    0x00000001, 0x00010001, 0x00010101, 0x01010101, 0x01010111, 0x01110111, 0x11110111, 0x11111111,
    0x11111113, 0x11131113, 0x13131313, 0x13131333, 0x13331333, 0x33331333, 0x33333333, 0x33333337,
    0x33373337, 0x37373737, 0x37373777, 0x37773777, 0x77773777, 0x77777777, 0x7777777F, 0x777F777F,
    0x7F7F7F7F, 0x7F7F7FFF, 0x7FFF7FFF, 0xFFFF7FFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
const uint8_t kDizzyMashAmounts[12] = {2, 2, 1, 2, 2, 1, 3, 1, 3, 2, 1, 1};

namespace {

// One hit's contribution: amount goes towards the stun threshold, time lengthens stun_timer.
struct StunPair {
  uint8_t amount, time;
};
constexpr StunPair kNormalAttrStun[4] = {{7, 80}, {7, 120}, {6, 120}, {6, 55}};
// Indexed by the low four bits of attributes 16 to 31. With stun_shift on, indexes 5 to 15 move up
// by six to 11 to 21, which is why there are 22 entries and not 16.
constexpr StunPair kAttrStun[22] = {{7, 80},  {5, 120},  {6, 120}, {6, 55},   {3, 30},  {1, 60},  {5, 60},  {4, 50},
                                    {9, 80},  {4, 130},  {31, 120}, {11, 120}, {8, 120}, {18, 140}, {8, 120}, {8, 120},
                                    {23, 120}, {11, 120}, {8, 120}, {18, 140}, {8, 120}, {8, 120}};
constexpr StunPair kKind6Stun[3] = {{4, 40}, {8, 50}, {14, 60}};
// First row for the normal version, second for the others; the column is the hit level, 0 to 2.
constexpr StunPair kLevelStun[2][3] = {{{6, 40}, {11, 55}, {14, 80}}, {{4, 40}, {8, 60}, {14, 80}}};

// The knock-down flight sets by down kind: launch vx, vy, ay; bounce vx,
// vy, ay; slide vx, ax; the flight's animation.
struct DownSet {
  // Signs are for a fighter pushed right; SetVelocities mirrors the x values for a push to the
  // left. A positive vy rises.
  int16_t launch[3], bounce[3], slide[2], anim;
};
// Row 4 starts with a negative vy, so it is driven down at once and then bounces up. Row 5 has its
// x values negated and travels the opposite way to the rest.
constexpr DownSet kDownSets[kDownKinds] = {
    {{896, 896, 72}, {640, 640, 72}, {256, 20}, 24},    {{512, 1536, 88}, {640, 640, 72}, {256, 20}, 27},
    {{1024, 1024, 88}, {384, 384, 72}, {256, 20}, 24},  {{768, 1536, 88}, {640, 640, 72}, {256, 20}, 27},
    {{896, -1536, 128}, {640, 1024, 72}, {256, 20}, 24}, {{-512, 1536, 88}, {-640, 640, 72}, {-256, -20}, 24},
    {{1792, 256, 88}, {1408, 384, 72}, {384, 20}, 24},  {{640, 2176, 88}, {640, 640, 72}, {256, 20}, 27},
};
// The launch reactions' flight types 1, 2, 4 and 8.
constexpr DownSet kFlightTypes[4] = {
    {{512, 1280, 72}, {640, 640, 72}, {256, 20}, 19},
    {{512, 1536, 72}, {640, 640, 72}, {256, 20}, 19},
    {{512, 1536, 72}, {640, 640, 72}, {256, 20}, 25},
    {{-512, 1536, 72}, {-640, 640, 72}, {-256, -20}, 26},
};
// Four values per set, in the order vx, ax, vy, ay that SetVelocities reads.
enum : int { kLaunch = 0, kBounce = 4, kSlide = 8 };  // offsets of the sets in `launch`
constexpr int8_t kPushEnd = -1;
constexpr int8_t kShakeEnd = 17;
constexpr int32_t kBannerEvent = 255;
constexpr uint8_t kWallStick = 12;

// Valid only while the current work is a player's; the entry points rely on it.
PlayerWork& Me() { return *AsPlayer(cur_work()); }
bool Normal(const PlayerWork& p) { return p.work.version == int8_t(kVersionNormal); }
bool Damson(const PlayerWork& p) { return p.work.version == int8_t(kVersionDamson); }
// A work with no frame reads as 0, which callers take as not crouched and not guarding.
uint8_t FrameByteOf(const WorkRecord& w, int at) { return w.frame_ptr.get() != nullptr ? w.frame_ptr.get()[at] : 0; }

// The frame byte that names the attack's kind (what a computer opponent
// reads of it): its type.
constexpr int kFrameAttackType = 23;

// A computer side's guard while it is pushed back: a crouched one stands to
// guard an attack from above, a standing one crouches for a low one, by the
// attacker's frame type; 0 keeps its guard.
uint8_t CpuGuardGroup(const PlayerWork& p) {
  const PlayerWork* o = p.opponent.get();
  if (o == nullptr) return 0;
  const uint8_t type = FrameByteOf(o->work, kFrameAttackType);
  constexpr uint8_t kFromAbove[] = {6, 17, 21, 23, 24};
  constexpr uint8_t kLow[] = {4, 5, 16, 18, 19, 20, 22, 56};
  // Only the list that matters to the present stance is searched. Type 17 gives a crouched fighter
  // group 15, but a standing one finds no match and keeps its guard.
  const bool crouched = FrameByteOf(p.work, kFrameCrouch) != 0;
  for (uint8_t t : crouched ? std::span<const uint8_t>(kFromAbove) : std::span<const uint8_t>(kLow)) {
    if (t == type) return crouched ? 15 : 16;
  }
  return 0;
}

// A table byte the attacker wrote outside its table: nothing runs, the
// side and byte are reported once, and the player stands again.
void OutsideTable(PlayerWork& p, const char* what, uint32_t value, bool& reported) {
  if (!reported) FaultPrint("side %d: %s %u is outside its table; back to neutral\n", int(p.side), what, unsigned(value));
  reported = true;
  plr_frame();
}

// The points go to the side opposite the victim. Outside the normal version the final round scores
// nothing here, and with unlockable 0 on the same score is added twice.
void ScoreFor(int32_t index, const PlayerWork& victim) {
  if (!Normal(victim) && round_end.final_round != 0) return;
  const int32_t side = (victim.side & 1) ^ 1;
  score_add(index, side);
  if (IsUnlockableOn(0)) score_add(index, side);
}

// Skipped once either fighter's vitality is below zero.
void BannerForOpponent(PlayerWork& p) {
  if (player_works[0].vitality >= 0 && player_works[1].vitality >= 0 && p.opponent.get() != nullptr) {
    hud_banner_event(&p.opponent.get()->work, kBannerEvent, 0);
  }
}

// The side the player touches (1 left, 2 right; 0 none): the screen edge
// first, then a stage object's push.
uint8_t Contact(const PlayerWork& p, bool edge_first) {
  if (edge_first) return p.wall_contact != 0 ? p.wall_contact : p.push_side;
  return p.push_side != 0 ? p.push_side : p.wall_contact;
}

// Positions carry 16 fraction bits, so whole pixels are multiplied by 65536.
void MoveX(WorkRecord& w, int32_t dx) { w.x += dx * 65536; }
// The flights start 16 pixels up.
void MoveY(WorkRecord& w) { w.y += 16 * 65536; }

// A hit_from of 0 sends the fighter left, so a stored vx of 896 becomes -896; ax is mirrored with
// it, while vy and ay are used as stored.
void SetVelocities(PlayerWork& p, int at) {
  WorkRecord& w = p.work;
  const int16_t sign = p.hit_from == 0 ? -1 : 1;
  w.vx = int16_t(p.launch[at] * sign);
  w.ax = int16_t(p.launch[at + 1] * sign);
  w.vy = p.launch[at + 2];
  w.ay = p.launch[at + 3];
}

// The launch vy and the animation come separately so that a caller can replace the set's own. The
// launch has no horizontal acceleration.
void LoadSets(PlayerWork& p, const DownSet& s, int16_t launch_vy, int16_t anim) {
  const int16_t v[12] = {s.launch[0], 0, launch_vy, s.launch[2], s.bounce[0], 0, s.bounce[1], s.bounce[2],
                         s.slide[0],  s.slide[1], 0, 0};
  for (int i = 0; i < 12; ++i) p.launch[i] = v[i];
  p.fall_anim = anim;
}

// Vitality and its shown copy drop together, so the damage check does not take this for a new hit.
// Clearing damage_extra lets both the wall and the landing call this while the damage is taken
// once.
void DamageExtraTake(PlayerWork& p) {
  if (p.damage_extra == 0) return;
  p.vitality = int16_t(p.vitality - p.damage_extra);
  p.vitality_shown = int16_t(p.vitality_shown - p.damage_extra);
  p.damage_extra = 0;
  if (p.side == 0) CountPlayerDamage();
  ScoreFor(p.damage_score, p);
}

// Mash inputs while dizzy.
int32_t MashCount(const PlayerWork& p) {
  if (p.human == 0) {
    const uint32_t chances = kDizzyMashChances[p.level & 31];
    return (chances >> (rand8() % 32) & 1) != 0 ? kDizzyMashAmounts[p.character % 12] : 0;
  }
  constexpr uint16_t kDirections = kPadUp | kPadDown | kPadLeft | kPadRight;
  constexpr uint16_t kAttacks = 0x80 | 0x10 | 0x04 | 0x40 | 0x20 | 0x08;
  int32_t n = 0;
  if ((p.pad_pressed & kDirections) != 0 && (p.pad_prev & kDirections) == 0) n += 2;
  if ((p.pad_pressed & kAttacks) != 0) n += Damson(p) ? 2 : 1;
  return n;
}

// ---- The get-up ----

void GetUpEnd(PlayerWork& p) {
  p.unthrowable = 0;
  if (!Normal(p)) {
    p.cpu_reversal = 0;
    p.special_buffered = 1;
    p.reversal_mark = 0;
  }
  plr_frame();
}

// The timer must be at least 1 on entry; the falls set it to 10, so the rise begins on the tenth
// call.
void GetUpWait(PlayerWork& p) {
  p.work.set_timer(p.work.timer() - 1u);
  if (p.work.timer() != 0) return;
  ++p.work.routine2;
  p.bonus_timer = 60;
  anim_set_first(20);
}

void GetUpRise(PlayerWork& p) {
  anim_step();
  if ((p.work.frame_attr & 0xFF) == 0) return;
  // Drawn before the dizzy test, so the random sequence advances either way; a dizzy player then
  // has timer_b cleared again.
  p.timer_b = int8_t(kThrowImmuneFrames[rand8() % 32]);
  if (p.dizzy == 0) return GetUpEnd(p);
  ++p.work.routine2;
  p.work.routine3 = 0;
  p.timer_b = 0;
  p.unthrowable = 0;
  if (!Normal(p)) p.cpu_reversal = 0;
}

// The dizzy state, left once its time has run out.
void Dizzy(PlayerWork& p) {
  if (round_state.round_result != 0) return plr_round_over_enter();
  WorkRecord& w = p.work;
  if (w.routine3 == 0) {
    if (p.dizzy == 0) return GetUpEnd(p);
    ++w.routine3;
    p.dizzy = 1;
    p.mash_count = 0;
    anim_set_first(21);
    return;
  }
  if (plr_in_air() != 0) return plr_fall_enter();
  if (--p.dizzy_time > 0) {
    anim_step();
    p.mash_count = uint8_t(p.mash_count + MashCount(p));
    // Three counts cut the rest of the current animation frame off the dizzy time: with 60 left
    // and a frame timer of 8, 52 remain. The frame timer of 1 keeps the animation in step with the
    // cut. Counts beyond three are dropped.
    if (p.mash_count >= 3) {
      p.mash_count = 0;
      p.dizzy_time = int16_t(p.dizzy_time - w.frame_timer);
      w.frame_timer = 1;
    }
    if (p.dizzy_time > 0) return;
  }
  // The state is left one frame later: routine3 back at 0 with dizzy clear leads to GetUpEnd on
  // the next call.
  p.dizzy = 0;
  w.routine3 = 0;
  anim_step();
}

// The get-up steps from `first` on: wait, rise, dizzy.
void GetUp(PlayerWork& p, int first) {
  switch (p.work.routine2 - first) {
    case 0: return GetUpWait(p);
    case 1: return GetUpRise(p);
    default: return Dizzy(p);
  }
}

// ---- The flights ----

void PushAttacker(PlayerWork& p, int32_t c, uint8_t toward) {
  if (Contact(p, true) != toward || p.push_lock_prev != 0 || p.opponent.get() == nullptr) return;
  MoveX(p.opponent.get()->work, toward == 2 ? -c : c);
}

// The push of a launch's flight, from its sub-step 2 on.
void FlightPush(PlayerWork& p) {
  if (p.air_hit != 0 || p.work.routine3 < 2) return;
  int32_t c = *p.push_ptr.get();
  // The pointer stays on the end mark, so a flight longer than the table goes on with a push of 0.
  if (c == kPushEnd) c = 0;
  else p.push_ptr = p.push_ptr.get() + 1;
  PushAttacker(p, c, p.push_dir >= 0 ? 2 : 1);
}

// Sub-steps: 0 start, 1 hit stop, 2 airborne, 3 landed, 4 bounce, 5 slide. The end is signalled by
// flying and routine3 both being 0, which callers test after the call. A knock-down differs from a
// launch in its start height, its extra damage and its banners.
void Flight(PlayerWork& p, bool knocked_down) {
  WorkRecord& w = p.work;
  switch (w.routine3) {
    case 0:
      ++w.routine3;
      p.flying = 1;
      p.wall_hit = p.wall_stick = 0;
      if (!knocked_down) MoveY(w);
      p.air_state = knocked_down ? 254 : 255;
      // A flight with a fall pose starts on its special frame.
      if (const uint8_t* pose = knocked_down ? nullptr : move_special_flight(p.fall_pose)) return anim_set_at(&w, pose);
      anim_set(uint8_t(p.fall_anim), 0);
      return;
    case 1:
      if (p.hit_stop != 0) {
        --p.hit_stop;
        return;
      }
      ++w.routine3;
      if (!knocked_down) w.set_timer(0);
      SetVelocities(p, kLaunch);
      // Kept because the wall later zeroes vx, while FlightPush still needs the original
      // direction.
      if (!knocked_down) p.push_dir = w.vx;
      return;
    case 2: {
      // Holds the fighter on the wall for 12 frames without moving; wall_hit stays set, so a
      // flight sticks once.
      if (p.wall_stick != 0) {
        --p.wall_stick;
        p.wall_hit = 1;
        anim_step();
        return;
      }
      obj_move_accel();
      if (p.wall_hit == 0 && Contact(p, false) != 0) {
        p.wall_hit = 1;
        snd_request(&w, 46, p.side);
        p.wall_stick = kWallStick;
        w.vx = 0;
        // A rising fighter loses its climb at the wall and drops from there once released.
        if (w.vy > 0) w.vy = 0;
        if (knocked_down) {
          BannerForOpponent(p);
          DamageExtraTake(p);
        }
      }
      // Landing counts only while falling; without the vy test a launch from the ground could land
      // as it starts.
      if (w.vy < 0 && plr_land_check() != 0) {
        ++w.routine3;
        if (knocked_down) DamageExtraTake(p);
        if (WorkRecord* e = eff_path_spawn(p, 0, 0); e != nullptr && p.fall_pose != 0) {
          e->palette = p.fall_pose == 1 ? 15 : 24;
        }
        snd_request(&w, 46, p.side);
        w.set_timer(4);
        p.air_state = 0;
        anim_set(uint8_t(p.fall_anim), 1);
        if (knocked_down && p.bounce_banner != 0) round_once_banner();
        else BannerForOpponent(p);
        return;
      }
      anim_step();
      return;
    }
    case 3:
      // Set to 4 at the landing: three frames of the landed pose, and the bounce starts on the
      // fourth.
      w.set_timer(w.timer() - 1u);
      if (w.timer() != 0) {
        anim_step();
        return;
      }
      ++w.routine3;
      SetVelocities(p, kBounce);
      p.air_state = 1;
      anim_set(uint8_t(p.fall_anim), 2);
      return;
    case 4:
      obj_move_accel();
      if (Contact(p, false) != 0) w.vx = 0;
      if (w.vy < 0 && plr_land_check() != 0) {
        ++w.routine3;
        SetVelocities(p, kSlide);
        p.air_state = 0;
        anim_set(uint8_t(p.fall_anim), 3);
        return;
      }
      anim_step();
      return;
    default:
      if (obj_decel_x() == 0 || Contact(p, false) != 0) {
        w.routine3 = 0;
        p.flying = 0;
      }
      anim_step();
      return;
  }
}

// ---- The reactions ----

void FaceAttacker(PlayerWork& p) {
  p.work.facing = uint8_t(p.hit_from ^ 1);
  p.work.frame_changed = 1;
}

void StandardReaction() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  if (w.routine2 == 0) {
    // These kinds replace the level before the range check, so a level above 2 is accepted from
    // them. The check protects the three-entry push-back and spark tables.
    if (p.hit_kind == 6) {
      if (!Normal(p)) p.saved_level = p.hit_level;
      p.hit_level = 0;
    }
    if (p.hit_kind == 10) p.hit_level = 2;
    if (p.hit_kind == 11) p.hit_level = 0;
    static bool reported = false;
    if (p.hit_level > 2) return OutsideTable(p, "hit level", p.hit_level, reported);
    w.routine2 = 1;
    p.shake_ptr = kShakeSequence;
    p.push_total = 0;
    p.push_ptr = kPushBack[p.hit_level];
    FaceAttacker(p);
    // Kind 11 alternates between entries 11 and 13, that is groups 14 and 13, as reaction_alt
    // flips with each damaging hit.
    const uint8_t entry = p.hit_kind == 11 ? uint8_t(11 + 2 * (p.reaction_alt & 1)) : p.hit_kind;
    anim_set(kReactionGroups[entry], p.hit_level);
    eff_path_spawn(p, 1, kSparkTimers[p.hit_level]);
    if (p.hit_level == 2 && p.hit_kind <= 1) eff_heavy_hit_spawn(p, p.hit_kind);
    return;
  }
  // The shake runs on during the hit stop; the push-back below waits for it to end.
  if (*p.shake_ptr.get() != kShakeEnd) {
    p.push_total = int16_t(p.push_total + *p.shake_ptr.get());
    p.shake_ptr = p.shake_ptr.get() + 1;
  }
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  const int32_t c = *p.push_ptr.get();
  if (c == kPushEnd) {
    p.unthrowable = 0;
    p.push_total = 0;
    if (!Normal(p)) {
      p.special_buffered = 1;
      p.reversal_mark = 2;
    }
    // The frame on show decides the state returned to: guard, then crouch, then standing. Outside
    // the normal version, reversal_mark is left at 2 for guard and 1 for the other two.
    if (FrameByteOf(w, kFrameGuardType) != 0) return plr_frame_guard();
    if (!Normal(p)) p.reversal_mark = 1;
    if (FrameByteOf(w, kFrameCrouch) != 0) return plr_frame_crouch();
    if (!Normal(p)) p.cpu_reversal = p.human == 0 && p.hit_kind == 16 ? 1 : 0;
    return plr_frame();
  }
  p.push_ptr = p.push_ptr.get() + 1;
  const bool right = p.hit_from == 1;
  const uint8_t toward = right ? 2 : 1;
  // Against the edge the attacker takes the push instead. If push_lock_prev is set, neither
  // fighter moves.
  if (Contact(p, true) == toward && p.air_hit == 0) {
    if (p.push_lock_prev == 0 && p.opponent.get() != nullptr) MoveX(p.opponent.get()->work, right ? -c : c);
  } else {
    MoveX(w, right ? c : -c);
    if (plr_in_air() != 0) return plr_fall_enter();
  }
  // Kinds 3 and 4 choose their group again every pushed frame, so a human can change between the
  // standing 15 and the crouching 16 by holding down.
  if (p.hit_kind == 3 || p.hit_kind == 4) {
    if (p.human != 0) anim_set((p.pad_held & kPadDown) != 0 ? 16 : 15, p.hit_level);
    else if (const uint8_t group = CpuGuardGroup(p); group != 0) anim_set(group, p.hit_level);
  }
  anim_step();
}

void TripLaunch(PlayerWork& p) {
  WorkRecord& w = p.work;
  ++w.routine2;
  p.wall_hit = p.wall_stick = 0;
  p.air_state = 255;
  w.vx = w.facing != 0 ? -512 : 512;
  w.ax = 0;
  w.vy = 1472;
  w.ay = 72;
  p.push_dir = w.vx;
  p.push_ptr = kPushBack[1];
}

// The trip's and the hop's flight; true on the landing.
bool TripFlight(PlayerWork& p, bool wall_sound) {
  WorkRecord& w = p.work;
  if (p.wall_hit != 0 && p.wall_stick != 0) {
    --p.wall_stick;
    return false;
  }
  obj_move_accel();
  if (p.wall_hit == 0 && Contact(p, false) != 0) {
    p.wall_hit = 1;
    if (wall_sound) snd_request(&w, 46, p.side);
    p.wall_stick = kWallStick;
    w.vx = 0;
    if (w.vy > 0) w.vy = 0;
  }
  if (w.vy < 0 && plr_land_check() != 0) return true;
  if (p.air_hit == 0) {
    int32_t c = *p.push_ptr.get();
    if (c == kPushEnd) c = 0;
    else p.push_ptr = p.push_ptr.get() + 1;
    PushAttacker(p, c, p.push_dir >= 0 ? 2 : 1);
  }
  anim_step();
  return false;
}

void Trip() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      ++w.routine2;
      FaceAttacker(p);
      anim_set(18, 0);
      return;
    case 1:
      if (p.hit_stop != 0) {
        --p.hit_stop;
        return;
      }
      return TripLaunch(p);
    case 2:
      if (!TripFlight(p, true)) return;
      ++w.routine2;
      w.set_timer(10);
      p.air_state = 0;
      snd_request(&w, 46, p.side);
      anim_set(18, 1);
      plr_dizzy_start();
      BannerForOpponent(p);
      return;
    default:
      return GetUp(p, 3);
  }
}

// Lands on its feet: no get-up and no dizzy step follow, so the throw and reversal marks that
// GetUpEnd would reset are reset at the landing.
void Hop() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      ++w.routine2;
      w.routine3 = 0;
      FaceAttacker(p);
      anim_set(22, 0);
      return;
    case 1:
      if (p.hit_stop != 0) {
        --p.hit_stop;
        return;
      }
      TripLaunch(p);
      MoveY(w);
      return;
    default:
      if (!TripFlight(p, false)) return;
      p.timer_b = int8_t(kThrowImmuneFrames[rand8() % 32]);
      p.bonus_timer = 120;
      p.unthrowable = 0;
      if (!Normal(p)) {
        p.cpu_reversal = 0;
        p.special_buffered = 1;
        p.reversal_mark = 0;
      }
      plr_frame_move();
      return;
  }
}

// Raises routine2 and restarts routine3 for Flight. Callers may still change the launch values
// afterwards, since Flight reads them in sub-step 1.
void FlightSet(PlayerWork& p, int type) {
  ++p.work.routine2;
  p.work.routine3 = 0;
  p.push_ptr = kPushBack[1];
  const DownSet& s = kFlightTypes[type];
  LoadSets(p, s, s.launch[1], s.anim);
}

// The flight of a launch: its end starts the get-up.
void LaunchFlight(PlayerWork& p) {
  Flight(p, false);
  if (p.flying != 0) return FlightPush(p);
  ++p.work.routine2;
  p.fall_pose = 0;
  p.work.set_timer(10);
  plr_dizzy_start();
}

void Launch() {
  PlayerWork& p = Me();
  if (p.work.routine2 == 0) {
    // Kinds 14 and 15 go straight up, but their bounce and slide keep their x speed. Kinds 12 and
    // 17 set a fall pose, which also picks the landing effect's palette: kind 12 gives pose 1 and
    // palette 15.
    FlightSet(p, p.hit_kind == 14 ? 2 : p.hit_kind == 15 ? 3 : 0);
    if (p.hit_kind == 14 || p.hit_kind == 15) p.launch[kLaunch] = 0;
    p.fall_pose = p.hit_kind == 12 ? 1 : p.hit_kind == 17 ? 2 : 0;
  }
  if (p.work.routine2 == 1) return LaunchFlight(p);
  GetUp(p, 2);
}

void Crumple() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  switch (w.routine2) {
    case 0:
      w.set_timer(60);
      ++w.routine2;
      anim_set_first(23);
      return;
    case 1:
      w.set_timer(w.timer() - 1u);
      if (w.timer() != 0) {
        anim_step();
        return;
      }
      FlightSet(p, 1);
      // With vx and vy at 0 the body sinks under its acceleration alone. The hit stop is cleared
      // so that sub-step 1 does not hold it.
      p.launch[kLaunch] = p.launch[kLaunch + 2] = 0;
      p.hit_stop = 0;
      Flight(p, false);
      // Flight's first sub-step has just set the fall animation; this puts the crumple's own back
      // until the body starts to drop.
      anim_set_first(23);
      FlightPush(p);
      return;
    case 2:
      Flight(p, false);
      if (w.vy < 0) {
        ++w.routine2;
        anim_set(19, 0);
      }
      FlightPush(p);
      return;
    case 3:
      Flight(p, false);
      if (p.flying != 0) return FlightPush(p);
      ++w.routine2;
      w.set_timer(10);
      plr_dizzy_start();
      return;
    default:
      return GetUp(p, 4);
  }
}

// Indexed by hit_kind, which plr_hit_run checks against kHitKinds first.
constexpr PlayerRoutine kReactions[kHitKinds] = {
    StandardReaction, StandardReaction, StandardReaction, StandardReaction, StandardReaction,
    StandardReaction, StandardReaction, Trip,             Hop,              Launch,
    StandardReaction, StandardReaction, Launch,           Crumple,          Launch,
    Launch,           StandardReaction, Launch,           StandardReaction, StandardReaction,
};

// Applies a random adjustment and tests the threshold: 30 in the normal version, 31 in the others.
// In the others the hit's sum is first kept from going negative unless no_stun_floor is set: -2
// becomes 1, while 0 stays 0.
void StunThreshold(PlayerWork& p) {
  const int8_t adjust = kStunTable[rand8() % 32];
  if (Normal(p)) {
    p.stun_points = int16_t(p.stun_points + adjust);
    if (p.stun_points >= 30) plr_stun_set();
    return;
  }
  int16_t& add = round_state.stun_add;
  add = int16_t(add + adjust);
  if (p.no_stun_floor == 0) {
    if (add < 0) add = 1;
    if (p.character == 7 || p.character == 11) add = int16_t(add + kExtraStun[rand8() % 32]);
    if (add < 0) add = 1;
  }
  p.stun_points = int16_t(p.stun_points + add);
  if (p.stun_points >= 31) plr_stun_set();
}

// Outside the normal version the amount waits in the shared stun_add until StunThreshold moves it
// into the player's points, so the two calls belong together.
void StunAdd(PlayerWork& p, int32_t amount, int32_t time) {
  if (Normal(p)) p.stun_points = int16_t(p.stun_points + amount);
  else round_state.stun_add = int16_t(round_state.stun_add + amount);
  p.stun_timer = int16_t(p.stun_timer + time);
}

}  // namespace

// A vitality of 0 is still alive; the knock-out needs a value below zero. Equal vitality and shown
// copy mean no new damage.
void plr_damage_check() {
  PlayerWork& p = Me();
  if (Normal(p) && p.no_reaction != 0) return plr_reaction_start(p.vitality);
  if (!Normal(p) && p.work.routine0 != 1) return;
  if (p.vitality < 0) return plr_knockout_start();
  if (p.vitality == p.vitality_shown) {
    if (!Normal(p) && p.no_reaction != 0) plr_reaction_start(p.vitality);
    return;
  }
  p.reaction_alt ^= 1;
  int32_t v = p.vitality;
  if (p.damage_extra != 0) {
    ScoreFor(p.damage_score, p);
    // Pending extra damage is taken with this hit: vitality 10 with 12 extra gives -2, stored as
    // -1, and the knock-out.
    v -= p.damage_extra;
    p.damage_extra = 0;
    if (v < 0) {
      p.vitality = -1;
      return plr_knockout_start();
    }
  }
  plr_reaction_start(v);
}

void plr_knockout_start() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  // The knocked-down state finishes its fall first and tests the vitality itself at the end of its
  // flight.
  if (w.routine1 == 10) return;
  // Bit 0 of the result belongs to side 0, bit 1 to side 1. A side whose bit is already set stays
  // at vitality 0 and plays a reaction instead of falling.
  if (round_state.round_result != 0 && (round_state.round_result >> (p.side & 1) & 1) != 0) {
    if (p.damage_extra != 0) ScoreFor(p.damage_score, p);
    p.damage_extra = 0;
    return plr_reaction_start(0);
  }
  ++w.routine0;
  w.routine2 = w.routine3 = 0;
  p.attacking = p.air_attack = p.fall_pose = p.dizzy = 0;
  if (p.hit_kind_in >= kHitKinds) {
    static bool reported = false;
    if (!reported) FaultPrint("side %d: hit kind %u has no knock-out fall; the plain fall\n", int(p.side), unsigned(p.hit_kind_in));
    reported = true;
    w.routine1 = 0;
    return;
  }
  w.routine1 = kKnockOutFalls[p.hit_kind_in];
}

// Writes both vitality values alike, so the next damage check sees nothing new. The hit kind is
// copied before the stun is added, because reaching the threshold may replace it, and no_reaction
// is cleared only after the stun code has read it.
void plr_reaction_start(int32_t vitality) {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  p.cpu_guard_mark = 0;
  p.push_lock_prev = p.push_lock;
  p.push_lock = 0;
  p.fall_pose = 0;
  p.vitality = p.vitality_shown = int16_t(vitality);
  p.hit_kind = p.hit_kind_in;
  p.hit_level = p.hit_level_in;
  p.attacking = p.air_attack = 0;
  // A hit on a dizzy player ends the dizziness and adds no stun. Outside the normal version the
  // timer_c of 60 also blocks further stun while it is not zero; the draw's result is unused, but
  // it advances the random sequence.
  if (p.dizzy != 0) {
    p.dizzy = 0;
    if (!Normal(p)) {
      rand8();
      p.timer_c = 60;
    }
  } else {
    plr_stun_accumulate();
  }
  w.routine1 = 7;
  w.routine2 = w.routine3 = 0;
  p.unthrowable = p.no_reaction = 0;
  if (p.stun_due == 0 && (p.hit_kind == 16 || p.hit_kind == 11)) p.unthrowable = 1;
  if (p.extra_part == 0) return;
  // The first eight reactions are only counted. From the ninth on, two draws of sixteen remove the
  // extra part.
  if (p.armour_count < 8) {
    ++p.armour_count;
    return;
  }
  const uint8_t draw = rand8() % 16;
  if (draw != 5 && draw != 13) return;
  p.extra_part = 0;
  // With no effect free the part is still lost, the tables still change and the score is still
  // given.
  if (WorkRecord* e = eff_alloc()) {
    *e = WorkRecord{};
    e->active = 1;
    e->routine_no = 40;
    e->draw_kind = kDrawEffect;
    e->owner = &w;
    e->x = w.x;
    e->y = w.y + 80 * 65536;
    e->facing = w.facing;
    e->sprite_bank = uint8_t(133 + (p.side & 1));
  }
  const SideRoutineSlots& slots = side_routine_slots()[p.side & 1];
  p.char_table = slots.slots[kSlotSecondCharacter].get();
  if (const auto* record = static_cast<const CharacterRecord*>(p.char_table.get())) {
    for (int i = 0; i < 6; ++i) w.char_tables[i] = record->tables[i];
  }
  ScoreFor(9, p);
}

// The cases run from special to general, and the first match decides. The hit level is still the
// incoming one here, since StandardReaction overrides it later.
void plr_stun_accumulate() {
  PlayerWork& p = Me();
  if (p.no_reaction != 0) return;
  if (!Normal(p)) {
    if (p.timer_c != 0) return;
    round_state.stun_add = 0;
  }
  if (p.stun_due != 0) return plr_stun_set();
  const int32_t a = Damson(p) && p.air_hit != 0 ? p.air_hit_attr : p.hit_attr;
  if (Normal(p) && a >= 32) {
    // Attribute 34 has low bits 2 and adds only time, 120; attribute 36 has low bits 4 and adds 8
    // points and 120.
    if ((a & 15) >= 4) StunAdd(p, 8, 120);
    else p.stun_timer = int16_t(p.stun_timer + kNormalAttrStun[a & 15].time);
    return StunThreshold(p);
  }
  if (!Normal(p) && a >= 16 && a <= 31) {
    int index = a & 15;
    // Attribute 21 is index 5, worth 1 point and 60 time; shifted to 11 it is worth 11 and 120.
    if (Damson(p) && game_state.stun_shift != 0 && index >= 5) index += 6;
    StunAdd(p, kAttrStun[index].amount, kAttrStun[index].time);
    return StunThreshold(p);
  }
  if (p.extra_stun != 0) {
    StunAdd(p, p.hit_kind == 11 ? 8 : Normal(p) ? 15 : 16, 120);
    return StunThreshold(p);
  }
  const uint8_t kind = p.hit_kind;
  if (kind == 3 || kind == 4) return;
  // Levels above 2 would read past the stun tables. Kind 7, and kind 6 in the normal version, use
  // fixed values and may pass.
  if (p.hit_level > 2 && kind != 7 && !(kind == 6 && Normal(p))) return;
  if (kind == 6) {
    if (Normal(p)) StunAdd(p, 15, 50);
    else StunAdd(p, kKind6Stun[p.hit_level].amount, kKind6Stun[p.hit_level].time);
  } else if (kind == 7) {
    StunAdd(p, 8, 130);
  } else {
    const StunPair& s = kLevelStun[Normal(p) ? 0 : 1][p.hit_level];
    StunAdd(p, s.amount, s.time);
  }
  StunThreshold(p);
}

// Dizziness begins at a landing, so a kind that would not knock the player down becomes 9, a
// launch. The kinds listed already end in a fall and keep their own.
void plr_stun_set() {
  PlayerWork& p = Me();
  p.stun_due = 1;
  p.stun_points = p.stun_timer = 0;
  switch (p.hit_kind) {
    case 7: case 12: case 13: case 14: case 15: case 17: break;
    default: p.hit_kind = 9; break;
  }
}

// Called at the end of a fall and does nothing unless a stun is due. The dizzy flag then waits
// through the get-up, which reads it at the end of the rise.
void plr_dizzy_start() {
  PlayerWork& p = Me();
  if (p.stun_due == 0) return;
  p.dizzy = 1;
  p.dizzy_time = kDizzyTimes[rand8() % 32];
  p.stun_due = 0;
  eff_dizzy_stars_spawn(p, p.dizzy_time);
}

void plr_hit_run() {
  PlayerWork& p = Me();
  // Must come before the dispatch: this character takes the upward launch instead of the crumple.
  if (p.work.routine2 == 0 && Normal(p) && p.character == 2 && p.hit_kind == 13) p.hit_kind = 14;
  static bool reported = false;
  if (p.hit_kind >= kHitKinds) return OutsideTable(p, "hit kind", p.hit_kind, reported);
  kReactions[p.hit_kind]();
}

void plr_down_run() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  if (w.routine2 == 0) {
    // Down kinds 0 and 4 skip this wait and serve the hit stop inside Flight, already in the fall
    // pose; the others hold their present pose until it is over.
    if (p.down_kind != 0 && p.down_kind != 4 && p.hit_stop != 0) {
      --p.hit_stop;
      return;
    }
    static bool reported = false;
    if (p.down_kind >= kDownKinds) return OutsideTable(p, "down kind", p.down_kind, reported);
    const DownSet& s = kDownSets[p.down_kind];
    // Character 7 has its own height and animation for down kind 5: 1888 and 41 instead of 1536
    // and 24.
    const bool seven = p.character == 7 && p.down_kind == 5;
    LoadSets(p, s, seven ? 1888 : s.launch[1], seven ? 41 : s.anim);
    p.bounce_banner = p.down_kind == 4 ? 1 : 0;
    w.routine2 = 1;
    w.routine3 = 0;
  }
  if (w.routine2 == 1) {
    Flight(p, true);
    if (p.flying != 0 || w.routine3 != 0) return;
    w.routine2 = 2;
    w.set_timer(10);
    // Damage that became fatal during the fall takes effect here, once the slide has ended; such a
    // player skips the get-up.
    if (p.vitality < 0) {
      ++w.routine0;
      w.routine1 = 1;
      w.routine2 = w.routine3 = 0;
      p.fall_pose = p.dizzy = 0;
      return;
    }
    plr_dizzy_start();
    return;
  }
  GetUp(p, 2);
}

// Runs the launch form of the flight without pushing the attacker or starting a get-up.
void plr_flight_run() { Flight(Me(), false); }
