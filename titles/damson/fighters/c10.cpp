// Character 10's code (see c10.h): the recognisers of its frame hook, the
// start checks, the attack state (normals with their repeats, the held
// throws), the command moves (the rushes and the power punch), the trail
// pulse, the victory with its pieces, the dispatchers, inits and tables.
#include "titles/damson/fighters/c10.h"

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

// Turns player input into character 10's attacks, then runs those attacks frame by frame. The
// frame hook feeds the pad to four recognisers; one that completes starts its command move at once
// or, while input is blocked in a reaction, leaves it in the command buffer for the command check
// to start. The attack checks turn a button press into a sequence number, which the attack state
// reads to run either a normal or a held throw. Recognisers, checks and moves share the player's
// character area, so a start has to write the strength or level there before the move's first step
// reads it. The hook clears the buffer lock before the recognisers run, and their order decides
// which of two commands completed in the same frame stays buffered.
C10Area& c10_area(PlayerWork& p) { return cpu_char_view<C10Area>(p); }

namespace {

using fgt::Closing;
using fgt::Mark;
using fgt::Me;
using fgt::Sound;
using fgt::Strength;

// The second record is DAMSON's; c10_version gives the first to any other version. At charge_level
// 2 the punch rush needs 12 frames of charge by the first record and 70 by the second, where the
// level makes no difference.
constexpr C10Version kVersions[2] = {{{70, 35, 12, 1}, {40, 35, 12, 1}, 1}, {{70, 70, 70, 70}, {40, 40, 40, 40}, 4}};
// Every even entry is 8, so half of the random draws give the shortest window and the rest give 9
// to 15 frames.
constexpr uint8_t kWindows[32] = {8, 9, 8, 10, 8, 11, 8, 9,  8, 10, 8, 11, 8, 12, 8, 13,
                                  8, 14, 8, 15, 8, 9, 8, 10, 8, 11, 8, 12, 8, 9,  8, 10};
constexpr int16_t kRushLimits[3] = {64, 128, 192};
// A hold count must exceed a limit to pass it: 120 is still level 0, 121 is level 1, and anything
// above 2400 is level 7.
constexpr int16_t kPowerLimits[7] = {120, 240, 480, 960, 1440, 1920, 2400};
// kAway and kToward are tested on the facing-relative pad word, kThrowDirections on the plain one.
// The throw mask leaves out 0x4000, so that direction alone does not ask for a throw.
constexpr uint16_t kAway = 0x2000, kToward = 0x8000, kDirections = 0xF000, kThrowDirections = 0xB000;
constexpr uint16_t kPunches = 0x94, kKicks = 0x68;
constexpr uint8_t kHoldWait = 30, kPulseEvery = 4, kPowerHold = 6;
constexpr int16_t kRushSpeed = 0x0800, kRushBrake = 0x00A0, kRushNearest = 80;
constexpr int16_t kLungeSpeed = 0x0800, kLungeStep = 0x0100, kLungeDecel = 0x0060;
constexpr uint8_t kThrowStruggleOpp = 35, kThrowStruggleOwn = 12, kThrowFirstDamage = 8, kThrowDamage = 10;
constexpr int16_t kThrowTime = 300, kThrowSparkAhead = 20, kThrowSparkUp = 84;
constexpr uint8_t kThrowSound = 44, kPowerSoundTop = 105, kPowerSound = 96, kPieceSound = 39;
constexpr uint16_t kTwoWinPoses = 0xEEEF, kOneWinPoses = 0x1110;
constexpr int16_t kPieceRight = 27, kPieceLeft = 40, kPieceFacing = 16, kPieceTop = 117, kGround = 40;
constexpr int16_t kPieceVx = 0x0100, kPieceVy = 0x0100, kPieceAy = 0x0018;

// Gives a magnitude the sign of the facing: nonzero facing means +x, zero means -x. Speeds, brakes
// and spark offsets pass through here, so one positive constant serves both sides.
int16_t Toward(const PlayerWork& p, int32_t v) { return int16_t(p.work.facing != 0 ? v : -v); }
const C10Version& V(const PlayerWork& p) { return c10_version(p.work.version); }
void Attempt() { ++round_state.attack_tries; }
// The strength of a set of attack bits: weak, medium, else strong.
uint8_t StrengthOf(uint16_t bits, bool kick) {
  // The weakest button wins: punch bits 0x90 hold both weak and medium and give 0. An empty set
  // would come out as strong, so RushStep calls Trigger only with a nonzero set.
  if ((bits & (kick ? 0x40 : 0x80)) != 0) return 0;
  return (bits & (kick ? 0x20 : 0x10)) != 0 ? 1 : 2;
}

// ---- Command moves' starts ----
void CommandStart(PlayerWork& p, uint8_t command) {
  // Both later routine counters go back to 0 because Rush and PowerPunch do their setup (speeds,
  // limits, animation) in step 0; a leftover value would skip it.
  p.work.routine1 = 6;
  p.work.routine2 = p.work.routine3 = 0;
  cpu_level_event();
  Attempt();
  c10_area(p).c10_command = command;
  p.attacking = 1;
}
// Resetting the step makes the recogniser demand a full new charge before the next rush. The hook
// and the command check both start rushes through here.
void RushStart(PlayerWork& p, C10Rush& r, bool kick) {
  r.step = 0;
  CommandStart(p, kick ? 1 : 0);
}

// ---- The rush recognisers ----
void Shrink(C10Rush& r) {
  // Runs once for a frame in step 4 that starts no rush. From timer 8 and strengths 3, strong is
  // dropped on the 8th call, medium on the 10th and weak on the 12th, which also sends the
  // recogniser back to step 0.
  if (r.strength_timer != 0 && --r.strength_timer != 0) return;
  if (--r.strengths <= 0) {
    r.strengths = 0;
    r.step = 0;
    return;
  }
  r.strength_timer = 2;
}

// Starts the rush if the strength is still allowed and input is free. Otherwise it falls through
// to Shrink and stays in step 4, so another press in the following frames can still succeed.
void Trigger(PlayerWork& p, C10Rush& r, uint16_t bits, bool kick) {
  const uint8_t s = StrengthOf(bits, kick);
  r.strength_new = s;
  if (r.strengths >= s + 1) {
    // The kick recogniser leaves a command buffered this frame as it is.
    const bool may_buffer = !kick || p.cmd_buffer_locked == 0;
    // The punch recogniser needs no such test: it runs first after the hook has cleared the lock,
    // so nothing can be buffered before it in the same frame.
    if (may_buffer) {
      p.cmd_index = kick ? 1 : 0;
      p.cmd_strength = s;
    }
    // A rush started here leaves the lock at 0, so the command check does not start it a second
    // time from the values just written to the buffer.
    if (plr_input_blocked() == 0) {
      r.strength = s;
      return RushStart(p, r, kick);
    }
    if (p.reaction_mark != 0 && may_buffer) p.cmd_buffer_locked = 1;
  }
  Shrink(r);
}

// Letting a button go counts as well as pressing it, but a press takes priority: with a strong
// press and a weak release in one frame, only the strong bit is returned.
uint16_t Tried(const PlayerWork& p, uint16_t bits) {
  const uint16_t pressed = p.pad_pressed & bits;
  return pressed != 0 ? pressed : uint16_t(p.pad_released & bits);
}

// Walks one recogniser through arm, charge away, let go, push toward and attack button, at most
// one step a frame. The punch and the kick recogniser run the same code over their own C10Rush.
void RushStep(PlayerWork& p, C10Rush& r, bool kick) {
  const bool away = (p.pad_held_rel & kAway) != 0;
  const uint16_t bits = kick ? kKicks : kPunches;
  switch (r.step) {
    case 0: {
      const uint8_t* times = kick ? V(p).kick_charge : V(p).punch_charge;
      r.step = 1;
      r.charge = times[charge_level & 3];
      return;
    }
    case 1:
      if (!away) {
        // A frame without away restores the fixed count of 70 or 40, not the level's. A shorter
        // charge from the table therefore counts only if away is held without a break from the
        // frame after arming.
        r.charge = kick ? kC10KickLetGo : kC10PunchLetGo;
      } else if (r.charge == 0 || --r.charge == 0) {
        r.step = 2;
      }
      return;
    case 2:
      // A finished charge keeps for as long as away stays held; the window to push toward is drawn
      // only when away is let go.
      if (away) return;
      r.step = 3;
      r.window = kWindows[rand8() & 31];
      return;
    case 3:
      // The window is counted down before the direction is looked at, so a draw of 8 gives seven
      // frames in which toward is accepted. Running out costs the whole charge.
      if (r.window == 0 || --r.window == 0) {
        r.step = 0;
        return;
      }
      // Compares all four direction bits, so toward must be held alone: 0x9000, a diagonal, does
      // not pass.
      if ((p.pad_held_rel & kDirections) != kToward) return;
      r.step = 4;
      r.strength_timer = 8;
      r.strengths = 3;
      // An attack button in the same frame as the push toward is taken at once, without waiting
      // for step 4.
      if (const uint16_t tried = Tried(p, bits)) Trigger(p, r, tried, kick);
      return;
    case 4:
      if (const uint16_t tried = Tried(p, bits)) return Trigger(p, r, tried, kick);
      return Shrink(r);
    default:
      // A step no recogniser takes (another character's bytes): armed again.
      r.step = 0;
      return;
  }
}

// ---- The hold recognisers ----
void HoldStep(PlayerWork& p, bool kick) {
  // The references pick the punch or the kick set of fields, so one body serves both holds. All
  // three buttons of the kind must be down, and letting go of any one ends the hold.
  C10Area& a = c10_area(p);
  uint8_t& step = kick ? a.c10_khold_step : a.c10_phold_step;
  uint8_t& wait = kick ? a.c10_khold_wait : a.c10_phold_wait;
  int16_t& count = kick ? a.c10_khold_count : a.c10_phold_count;
  uint8_t& level = kick ? a.c10_khold_level : a.c10_phold_level;
  const uint16_t bits = kick ? kKicks : kPunches;
  const bool held = (p.pad_held & bits) == bits;
  switch (step) {
    case 0:
      if (!held) return;
      step = 1;
      wait = kHoldWait;
      count = 0;
      return;
    case 1:
      if (!held) {
        step = 0;
        return;
      }
      ++count;
      // The 30th frame after the hold began moves on to step 2 with count at 30. Letting go
      // earlier drops the hold without a move; letting go from then on gives at least level 0.
      if (wait == 0 || --wait == 0) {
        step = 2;
        level = 0;
      }
      return;
    case 2:
      if (held) {
        // The cap keeps the 16-bit count from turning negative, which c10_power_level_of would
        // read as level 0 after a very long hold.
        if (count < 32767) ++count;
        return;
      }
      step = 0;
      level = c10_power_level_of(count);
      // The holds run after both rushes, so a lock set by an earlier recogniser in this frame
      // keeps that recogniser's command in the buffer.
      if (p.cmd_buffer_locked == 0) {
        p.cmd_index = 2;
        p.cmd_strength = level;
      }
      // The step is already back at 0, so a hold let go while input is blocked is lost unless the
      // reaction mark lets it be buffered. A rush, by contrast, can be tried again in its step 4.
      if (plr_input_blocked() != 0) {
        if (p.cmd_buffer_locked == 0 && p.reaction_mark != 0) p.cmd_buffer_locked = 1;
        return;
      }
      a.c10_power_level = level;
      return CommandStart(p, 2);
    default:
      step = 0;
      return;
  }
}

// ---- Normal attacks ----
void Chain(PlayerWork& p, uint16_t group, uint16_t button) {
  // Remembers which animation group to restart and which button asks for it. The attack checks
  // clear c10_chain first, so a repeat left from an earlier attack does not carry over.
  C10Area& a = c10_area(p);
  a.c10_chain = 1;
  a.c10_chain_group = group;
  a.c10_chain_button = button;
}

void PlainAttack(PlayerWork& p) {
  WorkRecord& w = p.work;
  C10Area& a = c10_area(p);
  if (w.routine2 == 0) {
    w.routine2 = 1;
    const uint8_t group = p.attack_kind == 1 ? kC10Crouch : p.attack_is_kick != 0 ? kC10StandKick : kC10StandPunch;
    return anim_set(group, p.attack_seq);
  }
  // The closing frame is tested before the repeat, so a press that arrives on it no longer
  // restarts the attack.
  if (Closing(p)) return plr_frame_select();
  const uint16_t new_buttons = uint16_t(p.pad_held & ~p.pad_prev);
  // A repeat needs a marked frame and a fresh press of the stored button; keeping the button down
  // does nothing. A move picked by plr_move_choose takes precedence.
  if (Mark(p) != 0 && a.c10_chain != 0 && (new_buttons & a.c10_chain_button) != 0) {
    if (plr_move_choose() != 0) return plr_move_run();
    Attempt();
    p.opponent->last_hit_id = 0;
    snd_attack_swing(p.attack_strength);
    p.attack_seq = p.attack_strength;
    // routine2 stays 1, so the setup above is not run again and the group comes from what Chain
    // stored.
    return anim_set(uint8_t(a.c10_chain_group), p.attack_seq);
  }
  anim_step();
}

// Holds the opponent and hits on marked frames until one of three things ends it: the timer runs
// out, plr_mash_opp reports a break, or plr_hit_throw returns nonzero.
void Throw(PlayerWork& p) {
  WorkRecord& w = p.work;
  C10Area& a = c10_area(p);
  if (w.routine2 == 0) {
    w.routine2 = 1;
    plr_mash_set_opp(kThrowStruggleOpp);
    plr_mash_set(kThrowStruggleOwn, kThrowFirstDamage);
    a.c10_hold_timer = kThrowTime;
    return anim_set(kC10StandPunch, p.attack_seq);
  }
  if (--a.c10_hold_timer <= 0 || plr_mash_opp() != 0) {
    p.facing_to_opp = w.facing;
    plr_knockdown_opp();
    // Set again after the knockdown call, so plr_frame finds the thrower's facing here whatever
    // that call left in the field.
    p.facing_to_opp = w.facing;
    return plr_frame();
  }
  // Cutting the current frame's time to 1 lets the thrower's own mashing bring the next marked
  // frame sooner.
  if (plr_mash_self() != 0) w.frame_timer = 1;
  if (Mark(p) == 0) return anim_step();
  // Clears the mark in the low byte, so a marked frame hits once however many game frames it is
  // shown.
  w.frame_attr = int16_t(w.frame_attr & ~0xFF);
  if (plr_hit_throw(kThrowDamage, p.attack_strength, Toward(p, kThrowSparkAhead), kThrowSparkUp, kThrowSound) != 0) {
    p.facing_to_opp = w.facing;
    plr_frame();
  }
}

// ---- Command moves ----
// The trail: an effect on the player in the first pulse frame and every
// 4th after it.
void Pulse() {
  PlayerWork& p = Me();
  C10Area& a = c10_area(p);
  // The timer is set to 4 and counted down in the same call, so the next effect comes four calls
  // later. The moves set it to 0 at their start to get an effect from the first call.
  if (a.c10_pulse_timer == 0) {
    eff_spawn_on_target(p, p.work);
    a.c10_pulse_timer = kPulseEvery;
  }
  --a.c10_pulse_timer;
}

// Travels at constant speed in step 1, brakes in step 2 and later, and hands back to plr_frame on
// the closing frame.
void Rush(PlayerWork& p, bool kick) {
  WorkRecord& w = p.work;
  C10Area& a = c10_area(p);
  switch (w.routine2) {
    case 0: {
      // The remainder keeps the index within the three rush limits and the animation's sequences.
      const uint8_t s = (kick ? a.c10_krush : a.c10_prush).strength % 3;
      w.routine2 = 1;
      w.vx = Toward(p, kRushSpeed);
      a.c10_pulse_timer = 0;
      w.ax = w.vy = w.ay = 0;
      a.c10_rush_start_x = w.x_int();
      a.c10_rush_limit = kRushLimits[s];
      anim_set(kick ? kC10KickRush : kC10PunchRush, s);
      snd_attack_swing(2);
      return obj_move_accel();
    }
    case 1: {
      // Distance covered along the facing, positive on either side. Setup already moves 8 pixels,
      // so the weak limit of 64 is reached by the eighth move and braking starts in the frame
      // after it.
      const int32_t travelled = w.facing != 0 ? w.x_int() - a.c10_rush_start_x : a.c10_rush_start_x - w.x_int();
      if (p.wall_contact == 0 && travelled < a.c10_rush_limit && uint16_t(p.opp_distance) > kRushNearest) {
        Pulse();
        return obj_move_accel();
      }
      w.routine2 = 2;
      a.c10_pulse_timer = 0;
      // The brake has the same sign as the speed because the movers subtract acceleration. 2048 /
      // 160 is 12.8, so the speed changes sign on the 13th subtraction, which ends the braking
      // below.
      w.ax = Toward(p, kRushBrake);
      obj_move_accel();
      return anim_step();
    }
    default:
      if (w.facing != 0 ? w.vx >= 0 : w.vx < 0) {
        obj_move_accel();
        return anim_step();
      }
      if (Closing(p)) return plr_frame();
      return anim_step();
  }
}

// Strikes a pose, freezes it, then lunges until the animation's closing frame. Distance and speed
// do not end the lunge.
void PowerPunch(PlayerWork& p) {
  WorkRecord& w = p.work;
  C10Area& a = c10_area(p);
  const uint8_t level = a.c10_power_level & 7;
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      a.c10_pulse_timer = 0;
      w.set_timer(kPowerHold);
      anim_set(kC10PowerPunch, level);
      anim_step();
      // Levels 0 to 6 use sounds 96 to 102; level 7 has a number of its own outside that run.
      return Sound(p, level == 7 ? kPowerSoundTop : kPowerSound + level);
    case 1:
      if (w.frame_attr == 0) return anim_step();
      // While the timer runs the animation is not stepped, so the first frame with a nonzero
      // attribute stays up for the six counted frames before the lunge.
      if (w.timer() != 0) return w.set_timer(w.timer() - 1u);
      w.routine2 = 2;
      p.contact_mark = w.facing == 1 ? 1 : 0;
      // Each level adds one pixel a frame: level 0 lunges at 8 pixels a frame, level 7 at 15.
      w.vx = Toward(p, kLungeSpeed + level * kLungeStep);
      w.ax = Toward(p, kLungeDecel);
      w.vy = w.ay = 0;
      snd_attack_swing(2);
      return anim_step();
    default:
      if (Closing(p)) return plr_frame();
      Pulse();
      obj_move_accel();
      return anim_step();
  }
}

// ---- Trail, victory and its pieces ----
void PiecesThrow(PlayerWork& p) {
  for (uint8_t type : {1, 0}) {
    WorkRecord* e = eff_alloc();
    // With no free effect the loop stops, so either both pieces appear, only type 1, or none. The
    // victory goes on regardless.
    if (e == nullptr) return;
    *e = WorkRecord{};
    e->active = 1;
    e->draw_kind = kDrawEffect;
    e->routine_no = kC10PieceRoutine;
    e->kind = type;
    // The record was just reset, so PieceRun will find routine0 at 0 and do its setup. It shifts
    // this x and replaces the y.
    e->set_x_int(p.work.x_int());
    e->set_y_int(p.work.y_int());
    e->owner = &p.work;
    e->palette_override = 0;
  }
}

void Victory() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  C10Area& a = c10_area(p);
  if (w.routine3 == 0) {
    p.pose_done = 1;
    w.routine3 = 1;
    round_state.win_pose = 1;
    // Each of the 16 draws picks one mask bit, and a set bit means pose 0. 0xEEEF has 13 bits set
    // and 0x1110 has 3, so pose 0 is common at two round wins and rare otherwise.
    const uint16_t mask = p.round_wins == 2 ? kTwoWinPoses : kOneWinPoses;
    a.c10_victory_pose = (mask >> (rand8() & 15) & 1) != 0 ? 0 : 1;
    a.c10_victory_step = 0;
    anim_set(kC10Victory, a.c10_victory_pose);
    return anim_step();
  }
  // Only pose 0 throws pieces, and the step flag holds it to one throw even though a marked frame
  // lasts several calls.
  if (a.c10_victory_pose == 0 && a.c10_victory_step == 0 && Mark(p) != 0) {
    a.c10_victory_step = 1;
    PiecesThrow(p);
  }
  anim_step();
}

// Places the piece in its first call, lets it fly until it reaches the ground height, then plays
// the rest of its frame list where it lies.
void PieceRun(int32_t version) {
  WorkRecord* e = cur_effect();
  const PlayerWork* owner = AsPlayer(e->owner.get());
  if (e->routine0 >= 2) return eff_free(e);
  if (e->routine0 == 0) {
    e->routine0 = 1;
    e->layer = 0;
    const uint8_t side = owner != nullptr ? owner->side & 1 : 0;
    e->palette = side == 0 ? 1 : 16;
    e->sprite_bank = uint8_t(0x85 + side);
    const bool right = e->kind == 1;
    // Right starts 27 pixels ahead in x and left 40 behind; a nonzero owner facing moves both by
    // 16, giving +43 and -24. Without an owner the piece counts as side 0 and is not shifted.
    int32_t x = e->x_int() + (right ? kPieceRight : -kPieceLeft);
    if (owner != nullptr && owner->work.facing != 0) x += kPieceFacing;
    e->set_x_int(x);
    e->vx = right ? kPieceVx : int16_t(-kPieceVx);
    e->set_y_int(kPieceTop);
    e->vy = kPieceVy;
    e->ax = 0;
    e->ay = kPieceAy;
    snd_request(e, kPieceSound, side);
    return anim_set_linked(c10_tables(version).pieces[e->kind & 1], e);
  }
  if (e->routine1 == 0) {
    obj_move_accel_at(e);
    if (e->y_int() <= kGround) {
      // Clamped to the ground before the state changes, because the landed state no longer moves
      // the piece and a deeper y would stay.
      e->set_y_int(kGround);
      e->routine1 = 1;
    }
    // In the air the list waits after its first frame.
    if ((e->frame_attr & 0xFF) != 0) anim_step_linked(e);
  } else {
    // After landing the list runs on through its two short frames to the last, which links to
    // itself, so that picture stays.
    anim_step_linked(e);
  }
  obj_cull_draw(e);
}

template <int V>
void Init() {
  fgt_character_init(fgt_c10_table(V), fgt_init_words(10, V));
  fgt_init_tail();
}

template <int V>
CharacterTable MakeTable() {
  const C10Tables& d = c10_tables(V);
  const FighterData data = {&kC10ThrowBoxes[0][0], d.holds, d.anim_table, d.body, d.body};
  CharacterTable t{};
  if constexpr (V == 0) {
    fgt_data_put(t, data);
    return fgt_normal_table_over(t, Init<0>);
  } else {
    // fgt_table_make yields a whole new table, so the data has to be put in after this assignment;
    // put in before, it would be overwritten.
    t = fgt_table_make({Init<V>, fgt_c10_stand_attack_check, fgt_c10_crouch_attack_check, fgt_c10_air_attack_check,
                        fgt_c10_command_check, fgt_c10_frame_hook, fgt_c10_command_move_run, fgt_c10_attack_run,
                        V == 1 ? fgt_a10_victory_run : fgt_d10_victory_run, data.throw_boxes, data.anim_table,
                        data.body, nullptr});
    fgt_data_put(t, data);
    return t;
  }
}

}  // namespace

const C10Version& c10_version(int32_t version) { return kVersions[version == int32_t(kVersionDamson) ? 1 : 0]; }

uint8_t c10_power_level_of(int32_t count) {
  uint8_t level = 0;
  while (level < 7 && count > kPowerLimits[level]) ++level;
  return level;
}

void fgt_c10_frame_hook() {
  fgt_frame_marks();
  PlayerWork& p = Me();
  C10Area& a = c10_area(p);
  // Clearing the lock here makes it mean "buffered in this frame" for the recognisers below and
  // for the command check.
  p.cmd_buffer_locked = 0;
  RushStep(p, a.c10_prush, false);
  RushStep(p, a.c10_krush, true);
  HoldStep(p, false);
  HoldStep(p, true);
}

uint8_t fgt_c10_command_check() {
  PlayerWork& p = Me();
  // The lock, not the buffered flag: a command buffered in a reaction starts
  // only when it completed in the frame the reaction ends.
  if (p.cmd_buffer_locked == 0 || plr_input_blocked() != 0) return 0;
  C10Area& a = c10_area(p);
  switch (p.cmd_index) {
    case 0:
      // Rush reads its strength from the recogniser, not from the buffer, so it is copied over
      // before the start. The power level is handled the same way.
      a.c10_prush.strength = p.cmd_strength;
      RushStart(p, a.c10_prush, false);
      return 1;
    case 1:
      a.c10_krush.strength = p.cmd_strength;
      RushStart(p, a.c10_krush, true);
      return 1;
    case 2:
      a.c10_power_level = p.cmd_strength;
      CommandStart(p, 2);
      return 1;
    default: return 0;
  }
}

// Picks the sequence by strength and distance: 0 to 4 are normals, 5 and 6 throws, the split
// fgt_c10_attack_run relies on. A medium punch at distance 40 gives 2, at 41 gives 4, and 5 if a
// throw direction is held up close and the check succeeds.
uint8_t fgt_c10_stand_attack_check() {
  PlayerWork& p = Me();
  if (plr_attack_pressed() == 0) return 0;
  Attempt();
  p.attack_kind = 0;
  const uint8_t s = Strength(p);
  const uint16_t distance = uint16_t(p.opp_distance);
  const bool throw_held = (p.pad_held & kThrowDirections) != 0;
  uint8_t seq = 0, swing = 0;
  bool thrown = false;
  if (p.attack_is_kick == 0) {
    if (s == 1) {
      seq = distance <= 40 ? 2 : 4, swing = 2;
      if (seq == 2 && throw_held && plr_throw_check(0) != 0) seq = 5, thrown = true;
    } else if (s == 2) {
      seq = distance <= 30 ? 1 : 3, swing = 1;
      if (seq == 1 && throw_held && plr_throw_check(0) != 0) seq = 6, thrown = true;
    }
  } else if (s == 1) {
    seq = distance <= 30 ? 1 : 3, swing = 1;
  } else if (s == 2) {
    seq = distance <= 40 ? 2 : 4, swing = 2;
  }
  p.attack_seq = seq;
  c10_area(p).c10_chain = 0;
  // Of the standing attacks only the weak punch can be repeated.
  if (s == 0 && p.attack_is_kick == 0) Chain(p, kC10StandPunch, 0x80);
  if (!thrown) snd_attack_swing(swing);
  return 1;
}

uint8_t fgt_c10_crouch_attack_check() {
  PlayerWork& p = Me();
  if (plr_attack_pressed() == 0) return 0;
  Attempt();
  p.attack_kind = 1;
  const uint8_t s = Strength(p);
  p.attack_seq = s;
  c10_area(p).c10_chain = 0;
  if (s == 0) Chain(p, kC10Crouch, p.attack_is_kick != 0 ? 0x40 : 0x80);
  // The swing sound goes by strength, so it is requested before the two kick cases replace the
  // sequence number.
  snd_attack_swing(s);
  if (p.attack_is_kick != 0 && s == 2) p.attack_seq = 3;
  if (p.attack_is_kick != 0 && s == 1) p.attack_seq = V(p).crouch_medium_kick;
  return 1;
}

int8_t fgt_c10_air_attack_check() {
  PlayerWork& p = Me();
  if (plr_attack_pressed() == 0) return 0;
  Attempt();
  p.attack_kind = 2;
  const uint8_t s = Strength(p);
  // Horizontal speed selects the second set of three: a medium attack is 1 in a straight jump and
  // 4 in a moving one.
  p.attack_seq = uint8_t(s + (p.work.vx != 0 ? 3 : 0));
  c10_area(p).c10_chain = 0;
  snd_attack_swing(s);
  anim_set(kC10Air, p.attack_seq);
  return 1;
}

void fgt_c10_attack_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  // During hit stop neither movement nor animation advances, so the attack resumes exactly where
  // it froze.
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  if (p.attack_seq <= 4) return PlainAttack(p);
  if (p.attack_seq <= 6) return Throw(p);
  fgt_bad_state("attack sequence", p.attack_seq);
}

void fgt_c10_command_move_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  switch (c10_area(p).c10_command) {
    case 0: return Rush(p, false);
    case 1: return Rush(p, true);
    case 2: return PowerPunch(p);
    default: return fgt_bad_state("command move", c10_area(p).c10_command);
  }
}

void fgt_a10_victory_run() { Victory(); }
void fgt_d10_victory_run() { Victory(); }
uint8_t fgt_n10_nothing() { return fgt_do_nothing(); }

void fgt_a10_effect_pulse() { Pulse(); }
void fgt_d10_effect_pulse() { Pulse(); }
void fgt_a10_eff_state_run() { PieceRun(kVersionAspen); }
void fgt_d10_eff_state_run() { PieceRun(kVersionDamson); }

void fgt_c10_victory_run_v() {
  constexpr VersionRoutines<void> v = {{fgt_pose_done_set, fgt_a10_victory_run, fgt_d10_victory_run}};
  fgt_version_run(v, PlayerVersion());
}
void fgt_c10_effect_pulse_v() {
  constexpr VersionRoutines<void> v = {{nullptr, fgt_a10_effect_pulse, fgt_d10_effect_pulse}};
  fgt_version_run(v, PlayerVersion());
}
// A piece runs as an effect, so the version comes from its owner, not from the player currently
// being processed.
void fgt_c10_eff_state_run_v() {
  constexpr VersionRoutines<void> v = {{nullptr, fgt_a10_eff_state_run, fgt_d10_eff_state_run}};
  fgt_version_run(v, PlayerVersionOfOwner());
}

const CpuFighterMoves kFighterMoves10 = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, fgt_c10_victory_run_v, nullptr};


void fgt_n10_init() { Init<0>(); }
void fgt_a10_init() { Init<1>(); }
void fgt_d10_init() { Init<2>(); }

const CharacterTable& fgt_c10_table(int32_t version) {
  static const CharacterTable tables[3] = {MakeTable<0>(), MakeTable<1>(), MakeTable<2>()};
  // A negative version turns into a large unsigned number, so anything outside 0 to 2 gets the
  // last table.
  return tables[uint32_t(version) < 3u ? uint32_t(version) : 2u];
}
