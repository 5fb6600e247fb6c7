// The type-18 prowler (enemies/prowler.h). Its decisions run as the timed
// call: a routine that sets a wait arms the call again (+31 := 0, control
// bit 6), so the think counts the wait down and runs the probes every
// second counted frame; when the wait is out the state's routine runs.
// Routines whose script carries on (the edge stop, the stand, the throw,
// the hop) leave the call unarmed and the script's own calls go on.
#include "titles/cedar/data/prowler_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/prowler.h"
#include "titles/cedar/enemies/walker_common.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/items.h"
#include "titles/cedar/sound/sound_requests.h"

namespace pd = cedar_prowler_data;
using namespace cedar_walkers;

namespace {

CedarCpuState& C() { return cedar_cpu; }

// The routines hooked through NameRoutine below are all listed here; a new hook needs its entry
// too.
const CedarRoutine kFamily[] = {cedar_t18_init,     cedar_t18_first_think, cedar_t18_think, cedar_t18_on_hit,
                                cedar_t18_bump,     cedar_t18_jump_land,   cedar_t18_hop_land};
CEDAR_FAMILY(kFamily);

// A set kLeft bit means left. Reverse flips both facing bits at once, so 0x80 becomes 0x40 and
// back.
constexpr uint8_t kFacing = 0xc0, kLeft = 0x40;
constexpr uint8_t kAirborne = 2, kResumeWalk = 1;
constexpr uint8_t kTouch = 2, kDamage = 4, kShotHit = 0x10, kTouched = 0x20;

bool Airborne(uint32_t o) { return (rd8(o + obj_motion) & kAirborne) != 0; }
bool FacingLeft(uint32_t o) { return (rd8(o + obj_motion) & kLeft) != 0; }
void Reverse(uint32_t o) { wr8(o + obj_motion, rd8(o + obj_motion) ^ kFacing); }
void StopAll(uint32_t o) {
  for (uint32_t f : {obj_speed_x, obj_speed_y, obj_accel_x, obj_accel_y}) wr16(o + f, 0);
}
void Arm(uint32_t o) {
  wr8(o + obj_call_wait, 0);
  Bits(o, obj_control, kCtlSecond);
}
// The state names the routine to run when the wait is out, not the one running now. A wait of 1 or
// 0 both mean the next think.
void State(uint32_t o, uint8_t state, uint8_t wait) {
  wr8(o + obj_routine, state);
  wr8(o + kT18Wait, wait);
}
// The runner goes on reading the script from a0.
void Script(const uint8_t* script) {
  C().a0 = Addr(script);
  C().resume = cedar_resume_script_continue;
}
void Plain() { C().resume = cedar_resume_script; }
// Services that may use the registers: the object and the script kept.
template <typename F>
void Keep(F f) {
  // Only a0 and a1 are put back. Results in d0 come through, which the random draws rely on, and
  // d1 may be changed.
  const uint32_t a0 = C().a0, a1 = C().a1;
  f();
  C().a0 = a0;
  C().a1 = a1;
}
void FacePlayer() { Keep(cedar_obj_face_player); }
void Sound(CedarRoutine r) { Keep(r); }
// The player's raised-floor bit, as the object's floor test gives it,
// the player's own record left as it was.
uint8_t PlayerFloorBit() {
  const uint32_t p = cedar_player();
  const uint8_t state = rd8(p + obj_state);
  uint8_t bit = 0;
  Keep([&] {
    C().a1 = p;
    cedar_obj_floor_bit();
    bit = rd8(p + obj_state) & 0x80;
  });
  wr8(p + obj_state, state);
  return bit;
}
// Both coordinates are cut to 10 bits, so they wrap at 1024: x 1030 is looked up as 6. x goes in
// the upper half of d0, y in the lower, and the answer comes back in the low word.
bool Blocked(int32_t x, int32_t y) {
  CedarCpuState& c = C();
  const uint32_t d1 = c.d1;
  c.d0 = (uint32_t(x) & 0x3ff) << 16 | (uint32_t(y) & 0x3ff);
  Keep(cedar_bg_blocked_at);
  c.d1 = d1;
  return (c.d0 & 0xffff) != 0;
}
int Dx(uint32_t o) { return PlayerX() - X(o); }
// The distance is kept in a byte, so 300 is stored as 44. After the near probe succeeds it is
// exact, since that accepts at most 191.
void Measure(uint32_t o) {
  const int dx = Dx(o);
  wr8(o + kT18Distance, uint8_t(dx < 0 ? -dx : dx));
}
// The letter in kT18Probe holds back the near and below probes until cedar_t18_clear_probe; the
// one in kT18Reason tells cedar_t18_hurt_end that a decision was pending. The wait of 1 runs the
// new state at the next think.
void Probed(uint32_t o, uint8_t letter, uint8_t state) {
  wr8(o + kT18Probe, letter);
  wr8(o + kT18Reason, letter);
  State(o, state, 1);
}
// Departure without a score. Touch and damage go off, any throw is told to stop, and the timed
// call is cleared so that no decision can replace the leaving script.
void Leave(uint32_t o) {
  wr8(o + obj_hit_flags, 1);
  wr8(o + kT18ThrowStop, 'E');
  StopAll(o);
  wr8(o + obj_control, (rd8(o + obj_control) & ~uint32_t(kCtlLanding | kCtlMain | kCtlSecond)) | kCtlRetireAtEnd);
  Script(pd::t18_leave_script);
}
// Into the air by the jump's speeds, with its landing routine and mode.
void Leap(uint32_t o, const pd::Jump& j, uint8_t control, CedarRoutine land, uint16_t mode) {
  // The table's x speed is for facing right and is negated for left. The airborne bit set at the
  // end keeps think from probing for floor during the flight; Landed clears it.
  wr16(o + obj_speed_x, uint16_t(FacingLeft(o) ? -j.speed_x : j.speed_x));
  wr16(o + obj_speed_y, uint16_t(j.speed_y));
  wr16(o + obj_accel_y, uint16_t(j.accel_y));
  Bits(o, obj_control, control);
  NameRoutine(obj_contact_offset, land);
  wr16(o + obj_contact_mode, mode);
  wr8(o + obj_motion, (rd8(o + obj_motion) & ~uint32_t(kResumeWalk)) | kAirborne);
}
// The contact routines' common landing: walking resumes, no contact.
void Landed(uint32_t o) {
  ClearBits(o, obj_control, kCtlLanding | kCtlRetireParked);
  wr8(o + obj_motion, (rd8(o + obj_motion) & ~uint32_t(kAirborne)) | kResumeWalk);
  Bits(o, obj_hit_flags, kTouch | kDamage);
  wr16(o + obj_saved_speed_x, 0);
  StopAll(o);
}

}  // namespace

// ---- Set-up and the decision loop ------------------------------------------------------------

void cedar_t18_init() {
  // The hit flags start without touch or damage, so the prowler takes part in neither until
  // cedar_t18_first_think sets them. The push-out comes before the floor bit, which is then taken
  // at the settled position.
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  cedar_enemy::CountUp(kProwlerType);
  wr8(o + obj_state, 1);
  wr8(o + obj_family, kProwlerType);
  wr8(o + obj_kind, 'B');
  wr8(o + obj_control, kCtlScript);
  wr8(o + obj_hit_flags, 1);
  wr8(o + obj_hp, 6);
  wr8(o + obj_box_kind, 74);
  wr8(o + obj_size_class, 2);
  wr8(o + obj_plain, 0);
  wr32(o + obj_code, cedar_routine_addr(cedar_t18_init));
  wr32(o + obj_script, Addr(pd::t18_setup_script));
  const bool stage7 = rd8(cedar_player() + 46) == 7;
  wr32(o + obj_frames, Addr(stage7 ? pd::cedar_frames_t18_stage7 : pd::cedar_frames_t18));
  NameRoutine(obj_once_offset, cedar_t18_on_hit);
  NameRoutine(obj_contact_offset, cedar_t18_bump);
  wr16(o + obj_contact_mode, kCedarContactWalkLeft);
  State(o, 0, 0);
  wr8(o + kT18Parity, 0);
  wr8(o + kT18Mood, 0);
  wr8(o + kT18Probe, 'S');
  wr8(o + kT18ThrowDone, 0);
  wr8(o + kT18ThrowStop, 0);
  wr8(o + kT18ThrowTimer, 0);
  Keep(cedar_obj_bg_push_out);
  Keep(cedar_obj_floor_bit);
  Arm(o);
  NameRoutine(obj_call_offset, cedar_t18_first_think);
  c.resume = cedar_resume_draw;
}

// Runs once, as cedar_t18_idle names the normal think for later calls. The 'S' left in kT18Probe
// keeps the near and below probes off during the first idle.
void cedar_t18_first_think() {
  const uint32_t o = C().a1;
  wr8(o + kT18Probe, 'S');
  wr8(o + kT18Reason, 'S');
  Bits(o, obj_motion, kResumeWalk);
  Bits(o, obj_hit_flags, kTouch | kDamage);
  cedar_t18_idle();
}

// A wait of 48 gives 47 counting passes, and the 48th runs the state. A probe that succeeds writes
// its own state with a wait of 1, cutting the current wait short. The call has to be armed again
// at the end, or the count would stop.
void cedar_t18_think() {
  const uint32_t o = C().a1;
  if (cedar_stream_gfx.set3_flag == 1) return Leave(o);
  uint8_t wait = rd8(o + kT18Wait);
  if (wait != 0) wr8(o + kT18Wait, --wait);
  if (wait == 0) return cedar_t18_dispatch();
  wr8(o + kT18Parity, rd8(o + kT18Parity) + 1u);
  if (rd8(o + kT18Parity) == 2) {
    wr8(o + kT18Parity, 0);
    if (!Airborne(o)) {
      cedar_t18_probe_edge();
      // The edge probe runs whatever kT18Probe holds, but the other two need it to be 0, so an
      // edge found here wins over a player nearby.
      if (rd8(o + kT18Probe) == 0) cedar_t18_probe_near();
      if (rd8(o + kT18Probe) == 0) cedar_t18_probe_below();
    }
  }
  Arm(o);
  Plain();
}

void cedar_t18_dispatch() {
  static const CedarRoutine kStates[11] = {
      cedar_t18_idle,        cedar_t18_maybe_turn, cedar_t18_clear_probe, cedar_t18_edge_stop,
      cedar_t18_attack,      cedar_t18_turn_walk,  cedar_t18_chase,       cedar_t18_land_script,
      cedar_t18_stop_low,    cedar_t18_throw_end,  cedar_t18_hop};
  // States are even, so half the state is the index: 16 gives entry 8, cedar_t18_stop_low. With 11
  // entries, 21 is the highest value that stays inside the table.
  const uint8_t state = rd8(C().a1 + obj_routine);
  if (state > 21) return Plain();
  kStates[state / 2]();
}

// ---- The decision states --------------------------------------------------------------------

void cedar_t18_idle() {
  // After 48 counts state 2 decides whether to turn. kT18Reason is cleared here but kT18Probe is
  // not.
  const uint32_t o = C().a1;
  wr8(o + kT18Reason, 0);
  StopAll(o);
  State(o, 2, 48);
  NameRoutine(obj_call_offset, cedar_t18_think);
  Arm(o);
  Script(pd::t18_idle_script);
}

// Eight of the sixteen values turn it round, an even chance. Speed is set afterwards by
// cedar_t18_walk_next, so it follows the new facing.
void cedar_t18_maybe_turn() {
  const uint32_t o = C().a1;
  Keep(cedar_rand_chan0);
  if ((C().d0 & 15) < 8) Reverse(o);
  cedar_t18_clear_probe();
}

void cedar_t18_clear_probe() {
  wr8(C().a1 + kT18Probe, 0);
  cedar_t18_walk_next();
}

void cedar_t18_edge_stop() {
  StopAll(C().a1);
  Script(pd::t18_edge_stop_script);
}

// The turn must come before the speed, which takes its sign from the facing. kT18Probe keeps its
// letter for these 36 counts, so after leaving an edge the prowler does not react to the player
// until state 4 clears it.
void cedar_t18_turn_walk() {
  const uint32_t o = C().a1;
  Reverse(o);
  cedar_t18_walk_speed();
  State(o, 4, 36);
  Arm(o);
  Script(pd::t18_walk_script);
}

void cedar_t18_land_script() { Script(pd::t18_land_script); }

// The throw's marks are wiped before the script starts; an 'E' left by an earlier throw or hurt
// would make cedar_t18_throw_check end the new one at once.
void cedar_t18_stop_low() {
  const uint32_t o = C().a1;
  StopAll(o);
  wr8(o + kT18ThrowDone, 0);
  wr8(o + kT18ThrowStop, 0);
  wr8(o + kT18ThrowTimer, 0);
  Script(pd::t18_low_stop_script);
}

void cedar_t18_throw_end() {
  wr8(C().a1 + kT18ThrowStop, 'E');
  Script(pd::t18_throw_end_script);
}

void cedar_t18_hop() {
  Leap(C().a1, pd::cedar_t18_hop_speed, kCtlLanding, cedar_t18_hop_land, kCedarContactFall);
  Script(pd::t18_land_script);
}

// ---- The probes ----------------------------------------------------------------------------

void cedar_t18_probe_edge() {
  // Looks 23 ahead by the sign of the speed, not the facing; zero speed counts as right. Floor at
  // either 17 or 33 below its y is enough to go on, so a small step down is no edge.
  const uint32_t o = C().a1;
  const int x = X(o) + (int16_t(rd16(o + obj_speed_x)) < 0 ? -23 : 23);
  if (Blocked(x, Y(o) - 17) || Blocked(x, Y(o) - 33)) return;
  Probed(o, 'A', 6);
}

// State 8 is the attack, which reads the distance measured here.
void cedar_t18_probe_near() {
  const uint32_t o = C().a1;
  Measure(o);
  const int dx = Dx(o), dy = PlayerY() - Y(o);
  if (dx > -192 && dx < 192 && dy >= -35 && dy <= 35) Probed(o, 'A', 8);
}

// Heights grow upward, so a positive difference means the player is lower: 1 to 111 below and at
// most 31 to either side. State 16 prepares the throw.
void cedar_t18_probe_below() {
  const uint32_t o = C().a1;
  Measure(o);
  const int dx = Dx(o), below = Y(o) - PlayerY();
  if (dx > -32 && dx < 32 && below > 0 && below < 112) Probed(o, 'Y', 16);
}

// ---- Walking and the attack -------------------------------------------------------------------

void cedar_t18_walk_speed() {
  // The three speed routines store a positive speed and leave the sign to cedar_t18_set_walk_dir.
  wr16(C().a1 + obj_speed_x, 153);
  cedar_t18_set_walk_dir();
}
void cedar_t18_chase_speed() {
  wr16(C().a1 + obj_speed_x, 332);
  cedar_t18_set_walk_dir();
}
void cedar_t18_rush_speed() {
  wr16(C().a1 + obj_speed_x, uint16_t(pd::cedar_t18_rush_by_rank[cedar_enemy::RankIndex()] + 563));
  cedar_t18_set_walk_dir();
}
// Expects a freshly written positive speed. A second call while facing left would negate it back
// to the right.
void cedar_t18_set_walk_dir() {
  const uint32_t o = C().a1;
  Bits(o, obj_control, kCtlLanding);
  const bool left = FacingLeft(o);
  if (left) wr16(o + obj_speed_x, uint16_t(-int16_t(rd16(o + obj_speed_x))));
  wr16(o + obj_contact_mode, left ? kCedarContactWalkLeft : kCedarContactWalkRight);
}

void cedar_t18_measure_player() {
  Measure(C().a1);
  cedar_t18_attack();
}

// Distances of 128 to 143 and 176 to 191 let the variant decide; at others, such as 100, it
// rushes. d1 passes the player's side on to cedar_t18_attack_by_variant and is set after
// FacePlayer, which does not preserve it.
void cedar_t18_attack() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  FacePlayer();
  set_w(c.d1, PlayerX() < X(o) ? 1 : 0);
  const uint8_t d = rd8(o + kT18Distance);
  if ((d >= 128 && d <= 143) || (d >= 176 && d <= 191)) return cedar_t18_attack_by_variant();
  cedar_t18_rush();
}

// Variants 1 to 4 rush only toward one side and only on one side of an x limit. Variant 1 at x 600
// with the player to the left rushes; at 640 it goes on to the floor comparison.
void cedar_t18_attack_by_variant() {
  const uint32_t o = C().a1;
  const bool left = (C().d1 & 0xffff) != 0;
  const int x = X(o);
  bool rush = false;
  switch (rd8(o + obj_variant)) {
    case 1: rush = left && x < 632; break;
    case 2: rush = !left && x > 696; break;
    case 3: rush = !left && x > 727; break;
    case 4: rush = left && x < 1000; break;
    default: break;
  }
  if (rush) return cedar_t18_rush();
  cedar_t18_level_check();
}

// Compares the raised-floor bits of prowler and player. Different floors bring a rush; on the same
// one it stands, with the call left unarmed so that the stand script decides what follows.
void cedar_t18_level_check() {
  const uint32_t o = C().a1;
  Keep(cedar_obj_floor_bit);
  const uint8_t own = rd8(o + obj_state) & 0x80, player = PlayerFloorBit();
  set_b(C().d1, player);
  if (own != player) return cedar_t18_rush();
  StopAll(o);
  Script(pd::t18_stand_script);
}

// The rush lasts half the measured distance in counts: 180 gives 90, and then state 12 starts the
// chase.
void cedar_t18_rush() {
  const uint32_t o = C().a1;
  cedar_t18_rush_speed();
  State(o, 12, rd8(o + kT18Distance) / 2);
  Arm(o);
  Script(pd::t18_rush_script);
}

// ---- Contact routines ------------------------------------------------------------------------

void cedar_t18_jump_land() {
  // State 20 turns the landing of the big jump into a hop at the next think. The three contact
  // routines all return with the low word of d0 at zero.
  const uint32_t o = C().a1;
  Landed(o);
  Sound(cedar_snd_req_102);
  State(o, 20, 1);
  Arm(o);
  NameRoutine(obj_contact_offset, cedar_t18_hop_land);
  set_w(C().d0, 0);
}

void cedar_t18_hop_land() {
  const uint32_t o = C().a1;
  Landed(o);
  State(o, 12, 1);
  wr32(o + obj_script, Addr(pd::t18_post_hop_script));
  NameRoutine(obj_contact_offset, cedar_t18_bump);
  set_w(C().d0, 0);
}

// Reversing before setting the speed sends it away from the obstacle at walking pace, even out of
// a rush. The landing bit cleared here is set again by cedar_t18_set_walk_dir. State and wait are
// not touched.
void cedar_t18_bump() {
  const uint32_t o = C().a1;
  ClearBits(o, obj_control, kCtlLanding);
  Reverse(o);
  cedar_t18_walk_speed();
  set_w(C().d0, 0);
}

// ---- Hits -------------------------------------------------------------------------------------

void cedar_t18_on_hit() {
  // Each event's bit is cleared as it is taken, so it is handled once. A touch goes first; a shot
  // flagged in the same pass keeps its bit. A touch on the ground runs the think at once.
  const uint32_t o = C().a1;
  const uint8_t flags = rd8(o + obj_hit_flags);
  if (flags & kTouched) {
    ClearBits(o, obj_hit_flags, kTouched);
    if (Airborne(o)) return cedar_t18_ignore_hit();
    return cedar_t18_think();
  }
  if (flags & kShotHit) {
    ClearBits(o, obj_hit_flags, kShotHit);
    if (rd8(o + obj_hp) != 0) return cedar_t18_hurt();
    return cedar_t18_die();
  }
  cedar_t18_ignore_hit();
}

void cedar_t18_ignore_hit() {
  Bits(C().a1, obj_hit_flags, kDamage);
  Plain();
}

// Motion, script and speeds are saved before anything is stopped or turned, for cedar_t18_hurt_end
// to restore. The loop relies on the two speeds and two accelerations being consecutive words. In
// the air there is no stagger: the end routine runs immediately, with the speeds still in place.
void cedar_t18_hurt() {
  const uint32_t o = C().a1;
  ClearBits(o, obj_control, kCtlSecond);
  ClearBits(o, obj_hit_flags, kTouch | kDamage);
  wr8(o + kT18SavedMotion, rd8(o + obj_motion));
  wr32(o + kT18SavedScript, rd32(o + obj_script));
  for (uint32_t k = 0; k < 4; ++k) wr16(o + kT18SavedSpeeds + 2 * k, rd16(o + obj_speed_x + 2 * k));
  wr8(o + kT18ThrowStop, 'E');
  if (Airborne(o)) return cedar_t18_hurt_end();
  StopAll(o);
  FacePlayer();
  Sound(cedar_snd_req_103);
  Script(pd::t18_hurt_script);
}

// Touch, damage and the timed call are switched off, so nothing can interrupt the death script.
void cedar_t18_die() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  FacePlayer();
  wr8(o + obj_hit_flags, 1);
  wr8(o + kT18ThrowStop, 'E');
  StopAll(o);
  ClearBits(o, obj_control, kCtlLanding | kCtlMain | kCtlSecond);
  Sound(cedar_snd_req_107);
  Keep([] { cedar_enemy::AwardKill(12); });
  Bits(o, obj_control, kCtlRetireAtEnd);
  Script(pd::t18_death_script);
}

// ---- Script calls 11-18 ------------------------------------------------------------------------

void cedar_t18_turn_to_player() {
  const uint32_t o = C().a1;
  FacePlayer();
  wr16(o + obj_speed_x, uint16_t(-int16_t(rd16(o + obj_speed_x))));
  Script(pd::t18_chase_script);
}

// A successful probe shows up as state 16, which is why the state is tested after it. The chosen
// routine runs directly, so the wait the probe set is dropped.
void cedar_t18_below_check() {
  const uint32_t o = C().a1;
  cedar_t18_probe_below();
  wr8(o + kT18Wait, 0);
  if (rd8(o + obj_routine) == 16) return cedar_t18_stop_low();
  cedar_t18_turn_walk();
}

// Starts a chain: the jump's landing sets state 20 for a hop, and the hop's landing sets state 12,
// the chase.
void cedar_t18_big_jump() {
  const uint32_t o = C().a1;
  Leap(o, pd::cedar_t18_big_jump_speed, kCtlRetireParked | kCtlLanding, cedar_t18_jump_land, kCedarContactLandB);
  State(o, 14, 26);
  Arm(o);
  Script(pd::t18_jump_script);
}

// The facing must be set before the speed. After 60 counts it falls back to idle.
void cedar_t18_chase() {
  const uint32_t o = C().a1;
  wr8(o + kT18Reason, 0);
  State(o, 0, 60);
  FacePlayer();
  cedar_t18_chase_speed();
  Arm(o);
  Script(pd::t18_chase_script);
}

void cedar_t18_throw() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  Keep([o] {
    C().a2 = o;
    cedar_t50_spawn_emitter();
  });
  cedar_t18_throw_check();
}

// Reached again after each throw. Unless one of the two marks ends it, the throw script starts
// over.
void cedar_t18_throw_check() {
  const uint32_t o = C().a1;
  if (rd8(o + kT18ThrowStop) == 'E' || rd8(o + kT18ThrowDone) == 'C') return cedar_t18_throw_end();
  State(o, 18, 1);
  Script(pd::t18_throw_script);
}

// Each mood has 32 bytes: 16 waits, then 16 following moods. One draw picks both, so they form
// pairs: 5 takes the wait at 5 and the mood at 21. State 0 means idle comes after the walk.
void cedar_t18_walk_next() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  wr8(o + kT18Reason, 0);
  cedar_t18_walk_speed();
  Keep(cedar_rand_chan1);
  const uint32_t n = c.d0 & 15;
  const uint8_t* block = pd::cedar_t18_wait_mood[rd8(o + kT18Mood) & 3];
  wr8(o + kT18Wait, block[n]);
  wr8(o + kT18Mood, block[16 + n]);
  wr8(o + obj_routine, 0);
  Arm(o);
  Script(pd::t18_walk_script);
}

// The motion byte is restored first because the airborne test reads it. Speeds come back only on
// the ground, since in the air they were not stopped. With no reason pending, as in a plain walk,
// the prowler turns on the player; otherwise it resumes the interrupted wait.
void cedar_t18_hurt_end() {
  const uint32_t o = C().a1;
  wr8(o + obj_motion, rd8(o + kT18SavedMotion));
  wr32(o + obj_script, rd32(o + kT18SavedScript));
  if (!Airborne(o)) {
    for (uint32_t k = 0; k < 4; ++k) wr16(o + obj_speed_x + 2 * k, rd16(o + kT18SavedSpeeds + 2 * k));
  }
  Bits(o, obj_hit_flags, kTouch | kDamage);
  ClearBits(o, obj_motion, 8);
  if (rd8(o + kT18Reason) == 0) return cedar_t18_measure_player();
  if (rd8(o + kT18Wait) != 0) return cedar_t18_think();
  Plain();
}
