/*
 * Runs character 5's ordinary attacks, victory and set-up for three versions from one body of
 * code. The stand, crouch and air checks turn a button press into attack_kind, attack_seq and the
 * repeat fields of the character area; fgt_c5_attack_run then reads them and steps the chosen
 * attack through routine2. The routines act on the current work, which must be a player, or the
 * shot for the shot's callback. fgt_c5_table offers them by version, and the last definitions give
 * the computer module its share.
 */
#include "titles/damson/fighters/c5.h"

#include <initializer_list>

#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/c3_c5_rules.h"
#include "titles/damson/fighters/c5_setup.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/fighter_common.h"
#include "titles/damson/fighters/shots.h"
#include "titles/damson/fighters/version_dispatch.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

C5Area& c5_area(PlayerWork& p) { return cpu_char_view<C5Area>(p); }
uint8_t& c5_command_window(PlayerWork& p) { return c5_area(p).c5_kick_window; }

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }
C5Area& A(PlayerWork& p) { return c5_area(p); }
bool Normal(const PlayerWork& p) { return p.work.version == int8_t(kVersionNormal); }
// Clamps to 2 so that the result can index the three-entry strength tables.
uint8_t Strength(uint8_t s) { return s < 3 ? s : 2; }
uint8_t Mark(const PlayerWork& p) { return uint8_t(p.work.frame_attr & 0xFF); }
bool Closing(const PlayerWork& p) { return p.work.frame_attr < 0; }
// The ground is tested only once vy is negative, so a rising player is not taken as landed.
bool Landed(PlayerWork& p) { return p.work.vy < 0 && plr_land_check() != 0; }
void Sound(PlayerWork& p, int32_t code) { snd_request(&p.work, code, p.side); }
int16_t Toward(const PlayerWork& p, int16_t v) { return int16_t(p.work.facing != 0 ? v : -v); }

constexpr uint16_t kPlusX = 0x2000, kDown = 0x4000, kMinusX = 0x8000;
constexpr uint16_t kAirThrowDirections = kPlusX | kDown | kMinusX;
constexpr uint8_t kCommandWindow = 5;
constexpr int16_t kAirThrowAbove = 87;
constexpr uint8_t kSndThrow = 72, kSndLanding = 47, kNormalQuietCode = 79;
constexpr uint8_t kThrowTimer = 10, kThrowPause = 12, kGroundThrowDamage = 13, kAirThrowDamage = 14;
constexpr uint8_t kHitFrame = 0x80;
constexpr int16_t kHopVy = 1920, kHopAy = 104, kCrossAy = 80, kFlatVx = 384, kHopLift = 16;
constexpr int16_t kBounceVx = 1024, kBounceVy = 1536, kBounceAx = 5, kBounceAy = 72;
constexpr int16_t kEdgeNear = 96, kEdgeFar = 288;
constexpr uint8_t kOverlayPalette[2] = {18, 3};
// NORMAL sets its own throw boxes: the ground throws', the air throws' by
// the punch (medium, strong).
constexpr int16_t kNormalGroundBox[4] = {-32, 53, 32, 16};
// Indexed by strong or not: AirThrowTest is reached with strength 1 or 2, never with a weak punch.
constexpr int16_t kNormalAirBox[2][4] = {{-30, 56, 53, 46}, {-30, 56, 37, 36}};
// The attack group by attack_is_kick + 2 x attack_kind.
constexpr uint8_t kAttackGroups[4] = {kC5StandPunch, kC5StandKick, kC5CrouchPunch, kC5CrouchKick};

void BoxWrite(PlayerWork& p, const int16_t (&b)[4]) {
  p.throw_x = b[0], p.throw_y = b[1], p.throw_w = b[2], p.throw_h = b[3];
}

// ---- Set-up ----

bool GroundThrowTest() {
  PlayerWork& p = Me();
  // The box goes into the player before the throw check is asked. The other versions leave the box
  // fields as they are.
  if (Normal(p)) BoxWrite(p, kNormalGroundBox);
  return plr_throw_check(0) != 0;
}

void Apply(PlayerWork& p, const C5Choice& c) {
  C5Area& a = A(p);
  p.attack_seq = c.seq;
  a.c5_chain_ok = c.chain_ok;
  // A choice without repeat data leaves the old distance, sequences and button in place; chain_ok,
  // written each time, tells whether they count.
  if (c.writes_repeat) {
    a.c5_chain_distance = uint8_t(c.chain_distance);
    a.c5_chain_near_seq = c.chain_near_seq;
    a.c5_chain_far_seq = c.chain_far_seq;
    a.c5_chain_button = uint8_t(c.chain_button);
  }
  // A negative swing means that no swing sound is asked for here.
  if (c.swing >= 0) snd_attack_swing(uint8_t(c.swing));
}

// The press and NORMAL's gates of the two ground checks; true when there is
// an attack to set up.
bool GroundPress(PlayerWork& p, uint8_t* result) {
  *result = 0;
  if (plr_attack_pressed() == 0) {
    // NORMAL refills the window on each check without a press. Once an attack starts,
    // fgt_c5_attack_run counts it down, so a command move can still start during the attack's
    // first frames.
    if (Normal(p)) c5_command_window(p) = kCommandWindow;
    return false;
  }
  *result = 1;
  // Here the function returns false with *result still 1: there is no ordinary attack to set up,
  // but the caller reports the press as taken. The random draw is made only for a NORMAL kick
  // press.
  if (Normal(p) && p.attack_is_kick != 0 && rand_one_in_512() != 0) {
    c5_rare_kick_special(p);
    return false;
  }
  return true;
}

bool AirThrowTest(PlayerWork& p) {
  if (p.work.y_int() <= kAirThrowAbove || (p.pad_held & kAirThrowDirections) == 0) return false;
  if (Normal(p)) BoxWrite(p, kNormalAirBox[Strength(p.attack_strength) == 2 ? 1 : 0]);
  return plr_throw_check_any(1) != 0;
}

// ---- Attacks ----

void AttackAnim(PlayerWork& p) {
  // A crouching kick gives 1 + 2 x 1 = 3, the crouch kick group. The mask keeps the index within
  // the four entries.
  anim_set(kAttackGroups[(p.attack_is_kick != 0 ? 1 : 0) + 2 * (p.attack_kind & 1)], p.attack_seq);
}

void GenericAttack(PlayerWork& p) {
  C5Area& a = A(p);
  if (p.work.routine2 == 0) {
    p.work.routine2 = 1;
    return AttackAnim(p);
  }
  // The closing frame is tested before the repeat, so a press on that frame no longer chains.
  if (Closing(p)) return plr_frame_select();
  // A repeat needs three things at once: a sequence that allows it, a frame with a nonzero mark
  // and a new press of the stored button. Another move chosen by plr_move_choose goes first.
  if (a.c5_chain_ok != 0 && Mark(p) != 0 && (p.pad_pressed & a.c5_chain_button) != 0) {
    if (plr_move_choose() != 0) return plr_move_run();
    ++round_state.attack_tries;
    p.opponent->last_hit_id = 0;
    // A distance equal to the limit takes the far sequence. routine2 stays 1, so the new sequence
    // plays through this same path and may chain again.
    p.attack_seq = p.opp_distance < a.c5_chain_distance ? a.c5_chain_near_seq : a.c5_chain_far_seq;
    snd_attack_swing(Strength(p.attack_strength));
    return AttackAnim(p);
  }
  anim_step();
}

void GroundThrow(PlayerWork& p) {
  switch (p.work.routine2) {
    case 0:
      p.work.routine2 = 1;
      // The held direction decides the side of the throw: +x gives facing 1, anything else 0.
      p.work.facing = (p.pad_held & kPlusX) != 0 ? 1 : 0;
      anim_set(kC5StandPunch, p.attack_seq);
      return Sound(p, kSndThrow);
    case 1:
      anim_step();
      // The animation runs up to the frame whose mark has bit 0x80; the throw's hit is applied
      // there, once, because routine2 moves on.
      if ((Mark(p) & kHitFrame) == 0) return;
      p.work.routine2 = 2;
      p.facing_to_opp = p.work.facing;
      p.work.set_timer(kThrowTimer);
      return plr_hit_apply_set(6, p.work.facing, kGroundThrowDamage);
    case 2:
      // Holds the throw's frame: from 10 the timer reaches 0 on the tenth call, and the animation
      // moves again on the call after.
      p.work.set_timer(p.work.timer() - 1u);
      if (p.work.timer() == 0) p.work.routine2 = 3;
      return;
    default:
      anim_step();
      if (Closing(p)) plr_frame();
      return;
  }
}

// The hop and cross-over kicks' landing: a human side stands, a computer
// one goes neutral.
void KickFlight(PlayerWork& p, bool turns) {
  obj_move_accel();
  // Movement comes first, then the landing test, and the animation steps only while still in the
  // air.
  if (plr_land_check() == 0) return anim_step();
  Sound(p, kSndLanding);
  p.air_state = 0;
  if (turns) p.work.facing ^= 1;
  if (p.human != 0) plr_frame();
  else plr_to_neutral();
}

void AirThrow(PlayerWork& p) {
  switch (p.work.routine2) {
    case 0:
      p.work.routine2 = 1;
      p.work.facing = (p.pad_held & kPlusX) != 0 ? 1 : 0;
      // The pause is served by fgt_c5_attack_run, which returns early while hit_stop is nonzero:
      // 12 calls pass before the next case runs.
      p.hit_stop = kThrowPause;
      return Sound(p, kSndThrow);
    case 1:
      obj_move_accel();
      // Landing is tested before the mark, so a throw that reaches the ground on its hit frame
      // takes the landing form, with sequence 8 and hit set 6.
      if (Landed(p)) {
        p.work.routine2 = 2;
        anim_set(kC5AirPunch, 8);
        p.facing_to_opp = p.work.facing;
        return plr_hit_apply_set(6, p.work.facing, kAirThrowDamage);
      }
      if ((Mark(p) & kHitFrame) != 0) {
        // Leaving routine1 5 ends the attack in mid-air; the hit is then applied with set 4
        // instead of 6.
        p.work.routine1 = 2, p.work.routine2 = 3, p.work.routine3 = 0;
        p.attacking = 0;
        p.facing_to_opp = p.work.facing;
        return plr_hit_apply_set(4, p.work.facing, kAirThrowDamage);
      }
      return anim_step();
    // Spends one call without stepping, so the first frame of sequence 8 is held a little longer.
    case 2: p.work.routine2 = 3; return;
    default:
      if (Closing(p)) return plr_frame();
      return anim_step();
  }
}

void DiveKick(PlayerWork& p) {
  C5Area& a = A(p);
  // c5_hit_landed is set by fgt_c5_attack_run during the hit's pause, so the bounce starts on the
  // first call after that pause.
  if (a.c5_hit_landed == 0) {
    obj_move_accel();
    if (Landed(p)) return plr_frame_move();
    // NORMAL holds the frame marked 1.
    if (Normal(p) && p.work.frame_attr == 1) return;
    return anim_step();
  }
  // Kept before the speeds are overwritten, since the bounce's direction depends on it.
  const int16_t old_vx = p.work.vx;
  p.work.routine1 = 2, p.work.routine2 = 1, p.work.routine3 = 0;
  p.attacking = 0;
  p.work.vx = kBounceVx, p.work.vy = kBounceVy;
  p.work.ax = kBounceAx, p.work.ay = kBounceAy;
  if (Normal(p)) p.work.frame_timer = 1;
  // The bounce speeds must be in place before this call, because far from the view's left edge it
  // negates them. When it returns 1 the direction is settled and the dive's own is ignored.
  if (fgt_a5_near_edge() != 0) return;
  // From a vertical jump facing -x the bounce goes toward -x and keeps its
  // acceleration +5.
  if (old_vx < 0) {
    p.work.vx = -kBounceVx;
    p.work.ax = -kBounceAx;
  } else if (old_vx == 0 && p.work.facing == 0) {
    p.work.vx = -kBounceVx;
  }
}

void AttackRoutine(PlayerWork& p) {
  const bool kick = p.attack_is_kick != 0;
  switch (p.attack_kind) {
    case 0:
      // Standing punch sequences from 6 up are the throws; among the standing kicks, 3 is the hop
      // and 6 the cross-over. The rest share GenericAttack.
      if (!kick && p.attack_seq >= 6) return GroundThrow(p);
      if (kick && p.attack_seq == 3) {
        if (p.work.routine2 == 0) return fgt_c5_hop_kick_start();
        if (p.work.routine2 == 1) return fgt_c5_hop_kick_launch();
        return fgt_c5_hop_kick_flight();
      }
      if (kick && p.attack_seq == 6) {
        if (p.work.routine2 == 0) return fgt_c5_cross_kick_launch();
        return fgt_c5_cross_kick_flight();
      }
      return GenericAttack(p);
    case 1: return GenericAttack(p);
    case 2: return kick ? DiveKick(p) : AirThrow(p);
    default: return fgt_bad_state("attack kind", p.attack_kind);
  }
}

}  // namespace

// ---- Slot routines ----

uint8_t fgt_c5_stand_attack_check() {
  PlayerWork& p = Me();
  uint8_t result;
  if (!GroundPress(p, &result)) return result;
  A(p).c5_chain_ok = 0;
  p.attack_kind = 0;
  // The throw test is passed as a function, so the choice decides whether to try a throw.
  Apply(p, c5_stand_choice(p.attack_is_kick != 0, Strength(p.attack_strength), p.opp_distance, p.pad_held, Normal(p),
                           GroundThrowTest));
  ++round_state.attack_tries;
  return 1;
}

uint8_t fgt_c5_crouch_attack_check() {
  PlayerWork& p = Me();
  uint8_t result;
  if (!GroundPress(p, &result)) return result;
  p.attack_kind = 1;
  Apply(p, c5_crouch_choice(p.attack_is_kick != 0, Strength(p.attack_strength), Normal(p)));
  ++round_state.attack_tries;
  return 1;
}

// Returns 0 without a press, 1 for an attack that leaves the routine numbers alone, and -1 for an
// air throw or dive kick, which moves the player to routine1 5.
int8_t fgt_c5_air_attack_check() {
  PlayerWork& p = Me();
  if (plr_attack_pressed() == 0) {
    if (Normal(p)) c5_command_window(p) = kCommandWindow;
    return 0;
  }
  C5Area& a = A(p);
  p.attack_kind = 2;
  a.c5_attack_continues = 0;
  const bool moving = p.work.vx != 0, kick = p.attack_is_kick != 0;
  const uint8_t s = Strength(p.attack_strength);
  int swing = s;
  if (!kick) {
    if (s != 0 && AirThrowTest(p)) {
      // Medium gives 6 and strong 7. The swing is dropped because AirThrow asks for its own sound.
      p.attack_seq = uint8_t(5 + s);
      a.c5_attack_continues = 1;
      swing = -1;
    } else {
      p.attack_seq = uint8_t(s + (moving ? 3 : 0));
    }
  } else if (s == 1 && (p.pad_held & kDown) != 0) {
    p.attack_seq = moving ? 8 : 1;
    a.c5_attack_continues = 1;
    // A mark left from an earlier hit would make DiveKick bounce on its first call.
    a.c5_hit_landed = 0;
  } else {
    // Leaves out 1 and 8, the dive kick's sequences. A strong kick while moving takes 7.
    constexpr uint8_t kKickSeq[2][3] = {{0, 3, 4}, {5, 6, 7}};
    p.attack_seq = kKickSeq[moving ? 1 : 0][s];
  }
  if (swing >= 0) snd_attack_swing(uint8_t(swing));
  anim_set(kick ? kC5AirKick : kC5AirPunch, p.attack_seq);
  ++round_state.attack_tries;
  if (a.c5_attack_continues == 0) return 1;
  p.work.routine1 = 5;
  p.work.routine2 = p.work.routine3 = 0;
  return -1;
}

void fgt_c5_attack_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  if (p.hit_stop != 0) {
    // What is left of a hit's pause marks the hit as landed.
    if (--p.hit_stop != 0) A(p).c5_hit_landed = p.hit_stop;
    return;
  }
  // Paused calls return above, so they do not use up the window.
  if (Normal(p) && c5_command_window(p) != 0) --c5_command_window(p);
  AttackRoutine(p);
}

void fgt_c5_victory_run() {
  PlayerWork& p = Me();
  switch (p.work.routine3) {
    case 0: {
      p.work.routine3 = 1;
      p.work.facing = p.facing_to_opp ^ 1;
      const uint16_t mask = c5_victory_mask(stage_state.bonus_stage != 0, p.round_wins);
      return anim_set(kC5Victory, c5_victory_pose(mask, rand8()));
    }
    case 1:
      anim_step();
      // The pose is reported done at the first nonzero mark, not at the animation's end.
      if (Mark(p) != 0) {
        p.work.routine3 = 2;
        round_state.win_pose = 1;
        p.pose_done = 1;
      }
      return;
    default: {
      const uint8_t code = Mark(p);
      // The whole frame_attr is compared, so the code is silenced only when the upper bits are
      // zero too.
      const bool quiet = Normal(p) && p.work.frame_attr == kNormalQuietCode && stage_state.bonus_stage == 0 &&
                         round_state.time_over == 0;
      // From here on the marks 1 to 127 are sound codes, and those with bit 0x80 are silent. The
      // mark is read before the step, so the one that ended the case above is heard as well.
      if ((code & 0x80) == 0 && (code & 0x7F) != 0 && !quiet) Sound(p, code);
      return anim_step();
    }
  }
}

void fgt_c5_frame_hook() {
  PlayerWork& p = Me();
  fgt_frame_marks();
  // The lock is cleared before the readers run, so they meet an open buffer on each frame.
  if (!Normal(p)) p.cmd_buffer_locked = 0;
  c5_readers_run(p);
}

void fgt_c5_command_move_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  // Unlike fgt_c5_attack_run, this pause leaves c5_hit_landed untouched.
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  c5_command_move(p);
}

// ---- The moves the computer binds too ----

void fgt_c5_hop_kick_start() {
  PlayerWork& p = Me();
  p.work.routine2 = 1;
  anim_set(kC5StandKick, p.attack_seq);
}

void fgt_c5_hop_kick_launch() {
  PlayerWork& p = Me();
  anim_step();
  // The wind-up frames carry a nonzero mark; the first frame marked 0 launches the hop.
  if (Mark(p) != 0) return;
  p.work.routine2 = 2;
  p.work.vy = kHopVy, p.work.ay = kHopAy;
  p.work.ax = 0;
  // Backward: facing 1 gives -384, facing 0 gives +384.
  p.work.vx = Toward(p, int16_t(-kFlatVx));
  // KickFlight tests for the ground from its first call whatever vy is, so the kick starts 16
  // above it.
  p.work.set_y_int(p.work.y_int() + kHopLift);
  p.air_state = 1;
  // A human side had its swing sound when the attack was chosen, so only a computer side asks for
  // it here.
  if (p.human == 0) {
    snd_attack_swing(1);
    fgt_c5_attack_close_far();
  }
}

void fgt_c5_hop_kick_flight() { KickFlight(Me(), false); }

void fgt_c5_cross_kick_launch() {
  PlayerWork& p = Me();
  p.work.routine2 = 1;
  p.work.vy = kHopVy, p.work.ay = kCrossAy;
  p.work.ax = 0;
  // Forward, unlike the hop; the facing is turned only on landing, by KickFlight.
  p.work.vx = Toward(p, kFlatVx);
  if (p.human == 0) snd_attack_swing(2);
  p.work.set_y_int(p.work.y_int() + kHopLift);
  p.air_state = 1;
  anim_set(kC5StandKick, p.attack_seq);
}

void fgt_c5_cross_kick_flight() { KickFlight(Me(), true); }

int32_t fgt_a5_near_edge() {
  PlayerWork& p = Me();
  const int32_t x = p.work.x_int(), left = camera_x(0);
  // With left at 1000, x 1095 returns 1 with the speeds kept, 1096 to 1288 return 0, and 1289
  // turns both speeds back and returns 1.
  if (x < left + kEdgeNear) return 1;
  if (x <= left + kEdgeFar) return 0;
  p.work.vx = int16_t(-p.work.vx);
  p.work.ax = int16_t(-p.work.ax);
  return 1;
}
int32_t fgt_n5_near_edge() { return fgt_a5_near_edge(); }
int32_t fgt_d5_near_edge() { return fgt_a5_near_edge(); }
int32_t fgt_d5_high_check() { return Me().work.y_int() > kAirThrowAbove ? 1 : 0; }

int32_t fgt_n5_attack_anim_start() {
  AttackAnim(Me());
  return 0;
}
int32_t fgt_a5_attack_anim_start() {
  AttackAnim(Me());
  return 0;
}
int32_t fgt_c5_attack_anim_v() {
  // The entries stand in the order NORMAL, ASPEN, DAMSON.
  constexpr VersionRoutines<int32_t> starts = {{fgt_n5_attack_anim_start, fgt_a5_attack_anim_start, fgt_n5_attack_anim_start}};
  return fgt_version_run(starts, PlayerVersion());
}

// ---- The shot, the inits and the tables ----

namespace {

constexpr int16_t kMuzzleAhead = 40, kMuzzleUp = 56;
constexpr int16_t kShotPalette = 24;

void ShotStart() {
  const C5Data& d = c5_data(kVersionDamson);
  WorkRecord* w = cur_shot();
  fgt_shot_start_at(kMuzzleAhead, kMuzzleUp, d.shot_boxes[Strength(w->kind)], d.shot_steps);
  w->palette_override = 1;
  w->palette = kShotPalette;
}
void ShotFly() { fgt_shot_fly(kShotSpark); }
constexpr ShotForm kShotForm = {ShotStart, ShotFly};

// DAMSON's overlay work: drawn with the player, its palette by side.
void OverlayTake(PlayerWork& p) {
  SmallWork* s = small_alloc();
  // With no work to be had the player simply goes without an overlay.
  if (s == nullptr) return;
  s->active = 1;
  s->owner = &p.work;
  s->palette = kOverlayPalette[p.side & 1];
  // The slot is typed as a WorkRecord, but what it holds is a SmallWork; whoever reads it must
  // cast it back.
  p.work.attached[0] = reinterpret_cast<WorkRecord*>(s);
}

template <int V>
void Init() {
  // Asking for the table here does not recurse: building it takes Init's address without calling
  // it.
  fgt_character_init(fgt_c5_table(V), kCharacterTableWords);
  if (V == kVersionDamson) {
    OverlayTake(Me());
    fgt_shot_word_set(kShotC5, fgt_d5_shot_dispatch);
  }
  fgt_init_tail();
}

template <int V>
CharacterTable MakeTable() {
  const C5Data& d = c5_data(V);
  // NORMAL has no command buffer (the slot holds the init); only DAMSON's
  // shots read slot 17.
  return fgt_table_make({Init<V>, fgt_c5_stand_attack_check, fgt_c5_crouch_attack_check, fgt_c5_air_attack_check,
                         V == kVersionNormal ? nullptr : fgt_c5_command_check, fgt_c5_frame_hook,
                         fgt_c5_command_move_run, fgt_c5_attack_run, fgt_c5_victory_run, d.throw_boxes, d.anim_table,
                         d.body, V == kVersionDamson ? d.shot_cell : nullptr});
}

}  // namespace

void fgt_n5_init() { Init<0>(); }
void fgt_a5_init() { Init<1>(); }
void fgt_d5_init() { Init<2>(); }
void fgt_d5_shot_dispatch() { fgt_shot_dispatch(kShotForm); }

const CharacterTable& fgt_c5_table(int32_t version) {
  static const CharacterTable tables[3] = {MakeTable<0>(), MakeTable<1>(), MakeTable<2>()};
  // A version outside 0 to 2 takes DAMSON's table; -1 becomes a large unsigned value and falls
  // there too.
  return tables[uint32_t(version) < 3u ? uint32_t(version) : 2u];
}

void fgt_c5_own_init_v() {
  constexpr VersionRoutines<void> inits = {{fgt_n5_init, fgt_a5_init, fgt_d5_init}};
  if (void (*init)() = fgt_version_routine(inits, PlayerVersion())) return init();
  fgt_character_init_v(5);
}

// The entries go by position. The header's extern declaration gives this const object external
// linkage.
const CpuFighterMoves kFighterMoves5 = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fgt_c5_victory_run,
                                        fgt_d5_shot_dispatch};

void fgt_c5_cpu_tables_set() {
  const C5Data& d = c5_data(kVersionDamson);
  fgt_cpu_tables_set(d.anim_table, d.shot_cell);
}
