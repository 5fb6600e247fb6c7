// Character 7's slot routines in the three versions (see c7.h): the attack
// checks, the attack state (normals, slide, dive, hold throw, toss), the
// command reader with DAMSON's teleport, the command moves, the victory,
// and the inits and tables.
#include "titles/damson/fighters/c7.h"
#include "titles/damson/fighters/fighter_common.h"

#include <initializer_list>
#include <type_traits>

#include "shell/system/debug_print.h"
#include "titles/damson/fighters/fighter_bits.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/shots.h"
#include "titles/damson/fighters/version_dispatch.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

// Runs one fighter's attacks, command moves and victory for three versions from a single body of
// code, working on the bound player that Me() returns. The attack checks choose a kind and a
// sequence; fgt_c7_attack_run then branches on that kind, with routine2 as the step inside the
// attack. The frame hook feeds the pads to the command recognisers, and a finished command passes
// through MoveStart, which resets the steps that fgt_c7_command_move_run follows. Version
// differences come from D() for constants and F() for fields, where a null pointer marks a field
// the version lacks. Each version's init binds its slot table and its two shot routines.
C7Area& c7_area(PlayerWork& p) { return cpu_char_view<C7Area>(p); }
C7dArea& c7d_area(PlayerWork& p) { return cpu_char_view<C7dArea>(p); }
C7nArea& c7n_area(PlayerWork& p) { return cpu_char_view<C7nArea>(p); }

namespace {

using fgt::Closing;
using fgt::Mark;
using fgt::Me;
using fgt::Sound;
using fgt::Strength;
// The unsigned cast makes a negative version large, so -1 and 3 both fall back to DAMSON.
int32_t Version(const PlayerWork& p) {
  return uint32_t(p.work.version) < 3u ? p.work.version : int32_t(kC7Damson);
}
bool Normal(const PlayerWork& p) { return Version(p) == kC7Normal; }
bool Damson(const PlayerWork& p) { return Version(p) == kC7Damson; }
const C7Data& D(const PlayerWork& p) { return c7_data(Version(p)); }

// The fields the code reads, in the side's version's order.
struct Fields {
  int8_t& dive_dir;
  C7CommandRecord& cmd0;
  C7CommandRecord& cmd1;
  int8_t& move;
  int16_t& sound_delay;
  int32_t& slide_speed;
  int32_t& slide_decel;
  int8_t* cmd0_strength;  // ASPEN and DAMSON
  int8_t* cmd1_strength;
  int8_t* dive_landed;
  int8_t* cmd_window;  // NORMAL
  C7dArea* teleport;   // DAMSON
};
// The areas place the same fields at different offsets, so shared code must reach them through
// this view. It holds references and pointers into the player's area: writes through it change the
// player. Test the pointer members for null before use, unless the version is already known.
Fields F(PlayerWork& p) {
  if (Normal(p)) {
    C7nArea& n = c7n_area(p);
    return {n.c7_dive_dir,    n.c7_cmd0,        n.c7_cmd1, n.c7_move, n.c7_sound_delay, n.c7_slide_speed,
            n.c7_slide_decel, nullptr,          nullptr,   nullptr,   &n.c7_cmd_window, nullptr};
  }
  if (Damson(p)) {
    C7dArea& d = c7d_area(p);
    return {d.c7_dive_dir,    d.c7_cmd0,           d.c7_cmd1,           d.c7_move,         d.c7_sound_delay,
            d.c7_slide_speed, d.c7_slide_decel,    &d.c7_cmd0_strength, &d.c7_cmd1_strength, &d.c7_dive_landed,
            nullptr,          &d};
  }
  C7Area& a = c7_area(p);
  return {a.c7_dive_dir,    a.c7_cmd0,           a.c7_cmd1,           a.c7_move,         a.c7_sound_delay,
          a.c7_slide_speed, a.c7_slide_decel,    &a.c7_cmd0_strength, &a.c7_cmd1_strength, &a.c7_dive_landed,
          nullptr,          nullptr};
}
// Does nothing outside NORMAL, so shared code can call it without a version test.
void WindowSet(PlayerWork& p, int8_t v) {
  if (int8_t* w = F(p).cmd_window) *w = v;
}

constexpr uint16_t kAttackBits = 0xfc, kHorizontal = 0xa000, kPlusX = 0x2000;
constexpr uint16_t kDirections = 0xf000;
enum : uint8_t {
  kSndDive = 47, kSndHold = 133, kSndShot = 140, kSndShotEnd = 110, kSndBurst = 111, kSndBurstExtra = 141,
  kSndHoldHit = 41
};
constexpr uint8_t kHoldStruggleOpp = 37, kHoldStruggleOwn = 12, kHoldTime = 180, kHoldDamage = 10;
constexpr uint8_t kHoldSpark = 2, kTossDamage = 12, kDiveLandFrames = 7, kVictoryWait = 60, kFloatStart = 24;
constexpr int16_t kHoldSparkAhead = 32, kHoldSparkUp = 86, kSoundDelay = 10;
constexpr uint32_t kRandomBurstBits = 0x5555;
constexpr uint8_t kSkippedMark = 0x85;

// Keeps the attack bits that are down now and were up the frame before: held 0x14 after 0x10 gives
// 0x04.
uint16_t NewAttackButtons(const PlayerWork& p) { return uint16_t(p.pad_held & ~p.pad_prev & kAttackBits); }

C7CommandRecord& Record(Fields& f, int8_t move) { return move == 1 ? f.cmd1 : f.cmd0; }

// The caller must have set the area's move byte first, because it decides which command record is
// cleared.
void MoveStart(PlayerWork& p, uint8_t strength) {
  Fields f = F(p);
  p.work.routine1 = 6;
  p.attack_strength = strength;
  p.work.routine2 = p.work.routine3 = 0;
  // A done flag left set would make Recognise report the same command again on the next frame.
  // Move 2 has no such record, and Record would hand back command 0's for it, hence the test.
  if (f.move < 2) Record(f, f.move).done = 0;
  WindowSet(p, 1);
  cpu_level_event();
  ++round_state.attack_tries;
}

// NORMAL's random move on about one punch in 512: the shot move, or the
// burst move on a set bit. None with a shot out or on a kick.
bool RandomMove(PlayerWork& p) {
  if (rand_one_in_512() == 0) return false;
  if (p.shot.get() != nullptr || p.attack_is_kick != 0) {
    // A roll that cannot become a move is dropped, and the shared flag is put back to 0 with it.
    game_state.one_in_512 = 0;
    return false;
  }
  Fields f = F(p);
  // The draw picks one of 32 bits, and 0x5555 has the even bits 0 to 14 set, eight in all. A draw
  // of 4 gives the burst move; 5 or 20 gives the shot move.
  f.move = (kRandomBurstBits >> (rand8() & 31) & 1) != 0 ? 1 : 0;
  MoveStart(p, p.attack_strength);
  return true;
}

// Needs a punch above the weakest strength with a horizontal direction held. On success it has set
// the kind and the sequence itself, so the caller must return without choosing a normal attack
// over them.
bool ThrowTry(PlayerWork& p) {
  if ((p.pad_held & kHorizontal) == 0 || p.attack_is_kick != 0 || Strength(p) == 0) return false;
  const int entry = Strength(p) - 1;
  if (Normal(p)) {
    const int8_t* e = kC7ThrowBoxes[entry];
    p.throw_x = e[0], p.throw_y = e[1], p.throw_w = e[2], p.throw_h = e[3];
  }
  if (plr_throw_check(entry) == 0) return false;
  p.attack_kind = 3;
  // Strength 1 gives sequence 0, which fgt_c7_attack_run sends to HoldThrow; strength 2 gives 1,
  // the toss.
  p.attack_seq = uint8_t(Strength(p) / 2);
  WindowSet(p, 0);
  return true;
}

// The checks' shared start; false with nothing newly pressed.
bool CheckStart(PlayerWork& p) {
  // The window opens even when no button is newly pressed. fgt_c7_attack_run counts it down, so it
  // closes on the first attack frame that hit stop does not hold.
  WindowSet(p, 1);
  if (NewAttackButtons(p) == 0) return false;
  ++round_state.attack_tries;
  plr_attack_pressed();
  return true;
}

// ---- Attacks ----
void Neutral(PlayerWork& p, bool crouching) {
  WindowSet(p, 0);
  if (crouching) plr_frame_crouch();
  else plr_frame();
}

// The first frame both sets the animation and steps it. After that the end test comes before the
// step, so a finished attack goes back to the stance without stepping again.
void Strike(PlayerWork& p, uint8_t group, bool crouching) {
  if (p.work.routine2 == 0) {
    snd_attack_swing(p.attack_strength);
    p.work.routine2 = 1;
    anim_set(group, p.attack_seq);
  } else if (Closing(p)) {
    return Neutral(p, crouching);
  }
  anim_step();
}

void Slide(PlayerWork& p) {
  WorkRecord& w = p.work;
  Fields f = F(p);
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      f.slide_decel = kC7SlideDecel;
      f.slide_speed = kC7SlideSpeeds[Strength(p)];
      snd_attack_swing(p.attack_strength);
      return anim_set(kC7CrouchKick, p.attack_seq);
    case 1:
      // The slide does not move until the animation reaches a marked frame.
      if (Mark(p) != 0) w.routine2 = 2;
      return anim_step();
    case 2:
      // Moves before slowing, so the first moving frame uses the full table speed. The
      // deceleration is added and must be negative for the slide to end. With speed 2 and
      // deceleration -1 the frames move 2, 1 and 0, then the speed turns negative and recovery
      // starts, so the slide does not run backwards.
      w.x += w.facing != 0 ? f.slide_speed : -f.slide_speed;
      f.slide_speed += f.slide_decel;
      if (f.slide_speed < 0) w.routine2 = 3;
      // The stage object it slid onto may have gone from under it.
      if (plr_slid_off_object(p)) plr_frame_plain();
      return;
    default:
      if (Closing(p)) return Neutral(p, true);
      return anim_step();
  }
}

void Dive(PlayerWork& p) {
  WorkRecord& w = p.work;
  Fields f = F(p);
  // Once landed, the frames just count the recovery down, without moving the fighter or stepping
  // the animation.
  if (f.dive_landed != nullptr && *f.dive_landed != 0) {
    w.set_timer(w.timer() - 1u);
    if (w.timer() == 0) plr_frame();
    return;
  }
  // The landing test must follow the move, as it judges the new position.
  obj_add_offset_at(&w, &kC7DiveSteps[0][0], f.dive_dir);
  if (plr_land_check() == 0) return anim_step();
  p.air_state = 0;
  Sound(p, kSndDive);
  // NORMAL lands straight into movement.
  if (f.dive_landed == nullptr) return plr_frame_move();
  *f.dive_landed = 1;
  p.attacking = 0;
  p.air_attack = 0;
  // The branch at the top takes 1 off on each later frame, so the fighter leaves the recovery on
  // the seventh.
  w.set_timer(kDiveLandFrames);
  anim_set_first(5);
}

void HoldThrow(PlayerWork& p) {
  WorkRecord& w = p.work;
  const C7Data& d = D(p);
  if (w.routine2 == 0) {
    plr_mash_set_opp(kHoldStruggleOpp);
    plr_mash_set(kHoldStruggleOwn, d.hold_first_damage);
    w.set_timer(kHoldTime);
    w.routine2 = 2;
    return anim_set(kC7Throws, p.attack_seq);
  }
  // The hold ends when its time is up or the opponent struggles free, and both ways knock the
  // opponent down.
  if (w.timer() == 0 || plr_mash_opp() != 0) {
    plr_knockdown_opp();
    return Neutral(p, false);
  }
  w.set_timer(w.timer() - 1u);
  // The player's own mashing cuts the current animation frame to one tick before anim_step, which
  // brings the next hit mark sooner.
  if (plr_mash_self() != 0) w.frame_timer = 1;
  // Where the version's data sets hold_skips_85, a frame marked 0x85 deals no hit; other nonzero
  // marks still do.
  if (Mark(p) != 0 && !(d.hold_skips_85 && Mark(p) == kSkippedMark)) {
    const int16_t dx = w.facing != 0 ? kHoldSparkAhead : int16_t(-kHoldSparkAhead);
    // A nonzero result ends the hold at once, before the hold sound and the animation step.
    if (plr_hit_throw(kHoldDamage, kHoldSpark, dx, kHoldSparkUp, kSndHoldHit) != 0) return Neutral(p, false);
    if (!Normal(p)) Sound(p, kSndHold);
  }
  anim_step();
}

void Toss(PlayerWork& p) {
  WorkRecord& w = p.work;
  if (w.routine2 == 0) {
    w.routine2 = 1;
    w.routine3 = 0;
    // The thrower turns away from the throw: with +x held it faces 0, and the opponent is set to
    // face the other way. The direction is read on this first frame and fixed from then on.
    w.facing = (p.pad_held & kPlusX) != 0 ? 0 : 1;
    p.opponent->work.facing = w.facing ^ 1;
    return anim_set(kC7Throws, p.attack_seq);
  }
  // The toss cannot end until routine3 shows that its damage was dealt. The facing is then flipped
  // back, so a toss with +x held ends facing 1.
  if (w.routine3 != 0 && Closing(p)) {
    w.facing ^= 1;
    p.facing_to_opp = w.facing;
    return Neutral(p, false);
  }
  // The mark may last several frames; routine3 makes the damage land once.
  if (w.routine3 == 0 && Mark(p) != 0) {
    w.routine3 = 1;
    plr_hit_apply_set(0, w.facing ^ 1, kTossDamage);
  }
  anim_step();
}

void BadByte(PlayerWork& p, const char* what, unsigned value) {
  // The flag is shared by both sides and both callers, so one message is printed per run of the
  // program, while the player is put back to standing every time.
  static bool reported = false;
  if (!reported) FaultPrint("side %d: %s %u has no move; the player stands\n", int(p.side), what, value);
  reported = true;
  plr_frame();
}

// ---- Commands ----
void Complete(PlayerWork& p, C7CommandRecord& r, uint16_t bits, int32_t command, int8_t* strength_field) {
  if (Normal(p)) {
    // With a shot out, input blocked or the window closed, the command is refused and its done
    // flag is left as it was.
    if (p.shot.get() != nullptr || plr_input_blocked() != 0 || *F(p).cmd_window == 0) return;
    plr_attack_pressed();
    if (!c7_command_in_time(r.timer, Strength(p))) {
      // A button that comes too late throws away the progress, and the command must be entered
      // again from its first direction.
      r = C7CommandRecord{};
      return;
    }
    r.done = 1;
    p.attacking = 1;
    return;
  }
  const bool shot = p.shot.get() != nullptr;
  const bool blocked = !shot && plr_input_blocked() != 0;
  C7Buffer buffer{p.cmd_buffer_locked, reinterpret_cast<int8_t&>(p.cmd_index),
                  reinterpret_cast<int8_t&>(p.cmd_strength)};
  // The strength pointer is null in NORMAL alone, which has returned above, so it can be read
  // here.
  if (c7_command_complete(r, bits, command, *strength_field, shot, blocked, p.reaction_mark != 0, buffer)) {
    p.attacking = 1;
  }
}

// One recogniser's frame; true when its command is done.
bool Recognise(PlayerWork& p, int32_t command) {
  Fields f = F(p);
  C7CommandRecord& r = command == 1 ? f.cmd1 : f.cmd0;
  const uint16_t* words = command == 1 ? kC7Command1 : kC7Command0;
  const uint16_t dir = p.pad_prev_rel & kDirections;
  if (const uint16_t bits = c7_recognise(r, words, D(p), dir, p.pad_pressed, p.pad_released)) {
    Complete(p, r, bits, command, command == 1 ? f.cmd1_strength : f.cmd0_strength);
  }
  // Reports the stored flag and not just this frame's result, so a done command stays done until
  // MoveStart clears it.
  return r.done != 0;
}

// The strength a done command starts with: its own (NORMAL: the decoded
// button).
uint8_t DoneStrength(PlayerWork& p, int8_t* field) {
  return field != nullptr ? uint8_t(*field) : Strength(p);
}

void TeleportStart(PlayerWork& p, bool punch) {
  C7dArea& d = c7d_area(p);
  const int32_t variant = c7_teleport_variant(punch, d.c7_cmd2_back != 0, p.opponent->work.x_int(), p.work.x_int());
  // The variant is worked out before the blocked test because a buffered teleport needs it too.
  d.c7_tele_variant = int8_t(variant);
  if (plr_input_blocked() != 0) {
    // While input is blocked the teleport is kept for fgt_c7_command_check, but just when the
    // reaction mark is set and no other command holds the buffer. Otherwise it is lost. The
    // variant travels in the strength byte, and Teleport reads it back from attack_strength.
    if (p.cmd_buffer_locked == 0 && p.reaction_mark != 0) {
      p.cmd_buffer_locked = 1;
      p.cmd_index = 2;
      p.cmd_strength = uint8_t(variant);
    }
    return;
  }
  d.c7_move = 2;
  MoveStart(p, uint8_t(variant));
}

void TeleportRecognise(PlayerWork& p) {
  C7dArea& d = c7d_area(p);
  C7TeleportRecogniser t{d.c7_cmd2_step, d.c7_cmd2_timer, d.c7_cmd2_back, d.c7_cmd2_dir};
  const int32_t form = c7_teleport_recognise(t, p.pad_held_rel & kDirections, p.pad_held, p.pad_prev, p.work.facing,
                                             stage_state.bonus_stage != 0);
  // Must be written back before TeleportStart, which reads c7_cmd2_back from the area and not from
  // this local copy.
  d.c7_cmd2_step = t.step, d.c7_cmd2_timer = t.timer, d.c7_cmd2_back = t.back, d.c7_cmd2_dir = t.dir;
  if (form != kC7TeleportNone) TeleportStart(p, form == kC7TeleportPunch);
}

void Teleport(PlayerWork& p) {
  WorkRecord& w = p.work;
  C7dArea& d = c7d_area(p);
  switch (w.routine2) {
    case 0:
      w.routine2 = 1;
      // The opponent's place is taken at the start, so where it walks during the vanishing does
      // not change the target.
      d.c7_tele_origin_x = p.opponent->work.x_int();
      anim_set(kC7Teleport, 0);
      Sound(p, kSndHold);
      [[fallthrough]];
    case 1:
      anim_step();
      if (w.frame_attr == 0) return;
      w.routine2 = 2;
      d.c7_tele_delay = kC7TeleportDelay;
      return anim_set(kC7Teleport, 2);
    case 2:
      // The fighter waits without stepping its animation. A delay of 3 gives two waiting frames
      // and the jump to the new x on the third.
      if (--d.c7_tele_delay > 0) return;
      w.routine2 = 3;
      w.set_x_int(c7_teleport_x(d.c7_tele_origin_x, w.x_int(), p.attack_strength & 3));
      return;
    default:
      // Cleared on each frame of the ending, so no progress in the teleport command builds up
      // across it.
      d.c7_cmd2_step = 0;
      anim_step();
      if (w.frame_attr != 0) plr_frame();
      return;
  }
}

void ShotMoveEnd(PlayerWork& p) {
  WindowSet(p, 0);
  plr_frame();
}

}  // namespace

uint8_t fgt_c7_stand_attack_check() {
  PlayerWork& p = Me();
  if (!CheckStart(p)) return 0;
  p.attack_kind = 0;
  // Returns 255 when a random move has started, to tell it from 0 for no new press and 1 for a
  // chosen attack.
  if (Normal(p) && RandomMove(p)) return uint8_t(-1);
  if (ThrowTry(p)) return 1;
  p.attack_seq = uint8_t(c7_stand_seq(D(p), p.attack_is_kick != 0, Strength(p), uint16_t(p.opp_distance), p.pad_held));
  p.attack_kind = 0;
  return 1;
}

// Makes no throw attempt: this fighter's throws start from the standing check.
uint8_t fgt_c7_crouch_attack_check() {
  PlayerWork& p = Me();
  if (!CheckStart(p)) return 0;
  if (Normal(p) && RandomMove(p)) return uint8_t(-1);
  p.attack_kind = 1;
  p.attack_seq = uint8_t(c7_crouch_seq(D(p), p.attack_is_kick != 0, Strength(p), p.opp_distance));
  return 1;
}

int8_t fgt_c7_air_attack_check() {
  PlayerWork& p = Me();
  if (!CheckStart(p)) return 0;
  const C7Data& d = D(p);
  const bool kick = p.attack_is_kick != 0;
  // NORMAL decides on the vertical speed, the other versions on the height and the held
  // directions.
  const bool dives = Normal(p) ? c7_n_dives(Strength(p), p.work.vy) : c7_dives(Strength(p), p.work.y_int(), p.pad_held);
  if (dives) {
    Fields f = F(p);
    // The last dive left this at 1; without the reset Dive would take the new one as already
    // landed and count down a stale timer.
    if (f.dive_landed != nullptr) *f.dive_landed = 0;
    p.attack_kind = 2;
    p.attack_seq = uint8_t(Normal(p) ? d.dive_seq : 4);
    p.work.offset_table = &kC7DiveSteps[0][0];
    f.dive_dir = int8_t(c7_dive_dir(kick, p.work.facing != 0));
    anim_set(kick ? kC7AirKick : kC7AirPunch, uint8_t(d.dive_seq));
    p.work.routine1 = 5;
    p.work.routine2 = p.work.routine3 = 0;
    // The dive has set its own animation and state, so it answers 0 as if nothing was pressed; 1
    // is kept for the ordinary air attack.
    return 0;
  }
  p.attack_seq = uint8_t(c7_air_seq(d, Strength(p), p.work.vx != 0));
  anim_set(kick ? kC7AirKick : kC7AirPunch, p.attack_seq);
  snd_attack_swing(p.attack_strength);
  return 1;
}

void fgt_c7_attack_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  // Hit stop holds the whole attack still, including the command window and the hold and landing
  // timers.
  if (p.hit_stop != 0) {
    --p.hit_stop;
    return;
  }
  if (int8_t* w = F(p).cmd_window; w != nullptr && *w != 0) --*w;
  switch (p.attack_kind) {
    case 0: return Strike(p, p.attack_is_kick != 0 ? kC7StandKick : kC7StandPunch, false);
    case 1:
      if (p.attack_is_kick == 0) return Strike(p, kC7CrouchPunch, true);
      if (c7_is_slide(p.attack_seq)) return Slide(p);
      return Strike(p, kC7CrouchKick, true);
    case 2: return Dive(p);
    case 3:
      if (p.attack_seq == 0) return HoldThrow(p);
      return Toss(p);
    default: return BadByte(p, "attack kind", p.attack_kind);
  }
}

void fgt_c7_frame_hook() {
  PlayerWork& p = Me();
  // The marks the player control keeps of every fighter each frame.
  fgt_frame_marks();
  // Released ahead of the recognisers, so a command completed in this frame can take the buffer
  // and a later one in the same frame finds it locked.
  if (!Normal(p)) p.cmd_buffer_locked = 0;
  bool done = false;
  // The victory sets pose_done, which stops the two shot commands from starting over the pose.
  if (p.pose_done == 0) {
    // Command 0's recogniser is not run on a frame where command 1 is done, so its progress stands
    // still there.
    Fields f = F(p);
    // Command 1 wins when both complete in one frame.
    if (Recognise(p, 1)) {
      f.move = 1;
      MoveStart(p, DoneStrength(p, f.cmd1_strength));
      done = true;
    } else if (Recognise(p, 0)) {
      f.move = 0;
      MoveStart(p, DoneStrength(p, f.cmd0_strength));
      done = true;
    }
  }
  // Skipped after a start above, because a teleport would overwrite the move and its steps in the
  // same frame.
  if (Damson(p) && !done) TeleportRecognise(p);
}

uint8_t fgt_c7_command_check() {
  PlayerWork& p = Me();
  if (p.reaction_mark == 0) return 0;
  // DAMSON's buffered teleport starts while a shot is out.
  const bool teleport = Damson(p) && p.cmd_index == 2;
  if ((p.shot.get() != nullptr && !teleport) || plr_input_blocked() != 0) return 0;
  // Set before MoveStart, which uses it to find the record to clear.
  F(p).move = int8_t(p.cmd_index);
  MoveStart(p, p.cmd_strength);
  return 1;
}

void fgt_c7_command_move_run(int32_t, int32_t, WorkRecord*) {
  PlayerWork& p = Me();
  // NORMAL's moves do not wait for the hit stop.
  if (p.hit_stop != 0 && !Normal(p)) {
    --p.hit_stop;
    return;
  }
  const int8_t move = F(p).move;
  const uint8_t step = p.work.routine2;
  if (move == 2 && Damson(p)) return Teleport(p);
  if (move != 0 && move != 1) return BadByte(p, "command move", uint8_t(move));
  // Step 0 sets the animation, step 1 waits for the firing mark, and later steps tick until the
  // move reports 0. The shot move ends on its timer, the burst move when its shot is gone.
  if (step == 0) return fgt_c7_move38_start();
  if (step == 1) return move == 1 ? fgt_c7_shot2_spawn() : fgt_c7_shot1_spawn();
  if ((move == 1 ? fgt_c7_charge_tick() : fgt_c7_hold_tick()) == 0) ShotMoveEnd(p);
}

void fgt_c7_move38_start() {
  PlayerWork& p = Me();
  ++p.work.routine2;
  Sound(p, kSndHold);
  F(p).sound_delay = kSoundDelay;
  // The shot move uses sequences 0 to 2 by strength and the burst move 3 to 5: a burst of strength
  // 1 takes 4.
  anim_set(kC7ShotMoves, uint8_t(Strength(p) + (F(p).move == 1 ? 3 : 0)));
}

void fgt_c7_shot1_spawn() {
  PlayerWork& p = Me();
  if (Mark(p) == 1) {
    ++p.work.routine2;
    if (fgt_shot_fire(p, kShotC7First) != nullptr) snd_request_if_enabled(&p.work, kSndShot, p.side);
    // The hold is the same whether or not a shot left.
    p.work.set_timer(kC7HoldTime);
  }
  anim_step();
}

int32_t fgt_c7_hold_tick() {
  PlayerWork& p = Me();
  p.work.set_timer(p.work.timer() - 1u);
  if (p.work.timer() == 0) return 0;
  // The delay starts at 10, so the sound comes on the tenth tick. It then runs below zero, which
  // keeps the sound from repeating during the move.
  if (--F(p).sound_delay == 0) Sound(p, kSndShotEnd);
  anim_step();
  return 1;
}

void fgt_c7_shot2_spawn() {
  PlayerWork& p = Me();
  if (Mark(p) == 1) {
    ++p.work.routine2;
    // If no shot could be fired the step still moves on, and fgt_c7_charge_tick ends the move on
    // its first tick because the player has no shot.
    if (fgt_shot_fire(p, kShotC7Second) != nullptr) {
      Sound(p, kSndBurst);
      snd_request_if_enabled(&p.work, kSndBurstExtra, p.side);
    }
  }
  anim_step();
}

int32_t fgt_c7_charge_tick() {
  PlayerWork& p = Me();
  if (p.shot.get() == nullptr) return 0;
  if (--F(p).sound_delay == 0) Sound(p, kSndBurst);
  anim_step();
  return 1;
}

void fgt_c7_victory_run() {
  PlayerWork& p = Me();
  WorkRecord& w = p.work;
  switch (w.routine3) {
    case 0:
      // The pose waits until the slow motion at the end of the round has run out.
      if (game_state.slow_frames != 0) return;
      w.routine3 = 1;
      return w.set_timer(kVictoryWait);
    case 1: {
      if (w.timer() != 0) return w.set_timer(w.timer() - 1u);
      w.routine3 = 2;
      p.pose_done = 1;
      round_state.win_pose = 1;
      if (c7_victory_floats(rand8(), stage_state.bonus_stage != 0, p.round_wins)) {
        w.routine3 = 3;
        // From here the timer is no longer a countdown but the index into the float table,
        // starting at entry 24.
        w.set_timer(kFloatStart);
        p.camera_ground = 1;  // the camera stays on the ground under the float
        return anim_set(kC7Victory, 1);
      }
      return anim_set(kC7Victory, 0);
    }
    case 2:
      // The fighter turns round at each marked frame, and frame_changed is set because the facing
      // changed without a new animation frame.
      if (Mark(p) != 0) {
        w.facing ^= 1;
        w.frame_changed = 1;
      }
      return anim_step();
    default:
      if (w.frame_attr == 0) return anim_step();
      // Table entries are in 1/256 of a pixel: 64 becomes 0x4000, a quarter pixel in 16.16. The
      // index wraps from 31 to 0, so starting at 24 it reaches entry 0 after eight frames and the
      // float repeats without end.
      w.y += int32_t(kC7FloatTable[w.timer() & 31]) * 256;
      w.set_timer((w.timer() + 1u) & 31u);
      return;
  }
}

// ---- Dispatchers, inits and tables ----
namespace {

// One routine for all three versions; a version outside them runs nothing.
template <typename R, R (*Routine)()>
R ByVersion() {
  constexpr VersionRoutines<R> v = {{Routine, Routine, Routine}};
  if constexpr (std::is_void_v<R>) fgt_version_run(v, PlayerVersion());
  else return R(fgt_version_run(v, PlayerVersion()));
}

template <typename F>
void Put(CharacterTable& t, int slot, F* routine) {
  // The table holds 32-bit words, so a routine is stored as the raw value of its RoutineRef.
  t.words[slot] = pf::Ptr32<const void>::FromRaw(pf::RoutineRef<F>(routine).raw());
}

// Rows follow the version number, NORMAL, ASPEN, DAMSON, and Init indexes them with it; columns
// are the first and second shot.
constexpr void (*kShotRuns[3][2])() = {{fgt_n7_shot1_run, fgt_n7_shot2_run},
                                        {fgt_a7_shot1_run, fgt_a7_shot2_run},
                                        {fgt_d7_shot1_run, fgt_d7_shot2_run}};

template <int V>
void Init() {
  fgt_character_init(fgt_c7_table(V), fgt_init_words(7, V));
  fgt_shot_word_set(kShotC7First, kShotRuns[V][0]);
  fgt_shot_word_set(kShotC7Second, kShotRuns[V][1]);
  fgt_init_tail();
}

template <int V>
CharacterTable MakeTable() {
  CharacterTable t{};
  const C7Tables& d = c7_tables(V);
  // The init is stored here and not called, so Init asking fgt_c7_table for this table does not
  // loop.
  for (int slot : {0, 12, 13, 14}) Put(t, slot, Init<V>);
  Put(t, kSlotAttackCheck, fgt_c7_stand_attack_check);
  Put(t, kSlotCrouchAttackCheck, fgt_c7_crouch_attack_check);
  Put(t, kSlotJumpAttackCheck, fgt_c7_air_attack_check);
  // NORMAL never calls its command check: the slot holds the init.
  if (V == 0) Put(t, kSlotSpecialCheck, Init<V>);
  else Put(t, kSlotSpecialCheck, fgt_c7_command_check);
  Put(t, kSlotFrameHook, fgt_c7_frame_hook);
  Put(t, kSlotSpecialState, fgt_c7_command_move_run);
  Put(t, kSlotAttackState, fgt_c7_attack_run);
  Put(t, kSlotRoundOverPose, fgt_c7_victory_run);
  t.words[kSlotThrowBoxes] = &kC7ThrowBoxes[0][0];
  t.words[kSlotHoldOffsets] = d.holds;
  t.words[kSlotAnimationTable] = d.anim_table;
  t.words[kSlotCharacter] = d.body;
  t.words[kSlotSecondCharacter] = d.body;
  t.words[kSlotEffectAnimations] = d.effect_anims;
  return t;
}

}  // namespace

void fgt_c7_move38_start_v() { ByVersion<void, fgt_c7_move38_start>(); }
void fgt_c7_shot1_spawn_v() { ByVersion<void, fgt_c7_shot1_spawn>(); }
int32_t fgt_c7_hold_tick_v() { return ByVersion<int32_t, fgt_c7_hold_tick>(); }
void fgt_c7_shot2_spawn_v() { ByVersion<void, fgt_c7_shot2_spawn>(); }
int32_t fgt_c7_charge_tick_v() { return ByVersion<int32_t, fgt_c7_charge_tick>(); }
void fgt_c7_victory_run_v() { ByVersion<void, fgt_c7_victory_run>(); }

void fgt_n7_init() { Init<0>(); }
void fgt_a7_init() { Init<1>(); }
void fgt_d7_init() { Init<2>(); }

void fgt_c7_own_init_v() {
  constexpr VersionRoutines<void> inits = {{fgt_n7_init, fgt_a7_init, fgt_d7_init}};
  // A version with no routine in the list falls back to the common init for character 7.
  if (void (*init)() = fgt_version_routine(inits, PlayerVersion())) return init();
  fgt_character_init_v(7);
}

const CharacterTable& fgt_c7_table(int32_t version) {
  // All three tables are built on the first call and then stay in place, so references to them
  // hold for the rest of the run.
  static const CharacterTable tables[3] = {MakeTable<0>(), MakeTable<1>(), MakeTable<2>()};
  return tables[uint32_t(version) < 3u ? uint32_t(version) : 2u];
}

// The victory goes through its version dispatcher, while the shot entry is DAMSON's routine
// whichever version the side plays.
const CpuFighterMoves kFighterMoves7 = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        fgt_c7_victory_run_v, fgt_d7_shot1_run};

void fgt_c7_cpu_tables_set() {
  SideRoutineSlots& s = side_routine_slots()[Me().side & 1];
  // DAMSON's animations are bound whatever the side's version, and just these two slots change.
  const C7Tables& d = c7_tables(kC7Damson);
  s.slots[kSlotAnimationTable] = d.anim_table;
  s.slots[kSlotEffectAnimations] = d.effect_anims;
}
