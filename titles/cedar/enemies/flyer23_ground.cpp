// The type-23 flyers' shared steps (flyer23_common.h) and their ground
// mode, the same in both variants but for the distance at which a wall
// ahead makes the flyer take off.
#include "titles/cedar/data/flyer23_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/flyer23.h"
#include "titles/cedar/enemies/flyer23_common.h"
#include "titles/cedar/enemies/flyer23_leap.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/channels.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/movement.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace cedar_flyer23 {

namespace {

namespace cs = cedar_stage;
using cedar_enemy::ClearBits;
using cedar_enemy::SetBits;

// Bits of the flags byte. Left and right are rewritten together by FacePlayer; TakeOff and Land
// swap airborne and walking, so exactly one of the two is set after either.
constexpr uint8_t kLeft = 0x40, kRight = 0x80, kAirborne = 2, kWalking = 1;
constexpr uint8_t kDamage = 4;
// Read as a signed byte this is -1, which is how StunCount and Ground tell that no stun is
// running.
constexpr uint8_t kStunNone = 255;

// A library routine on o with a0 and a1 kept; d0.w after it.
uint16_t Ask(uint32_t o, CedarRoutine r) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t a0 = c.a0;
  c.a1 = o;
  // Cleared first, so a routine that leaves d0 alone answers no.
  set_w(c.d0, 0);
  r();
  c.a0 = a0;
  c.a1 = o;
  return uint16_t(c.d0);
}
uint8_t Channel(CedarRoutine r) {
  CedarCpuState& c = cedar_cpu;
  // a0 is kept because Script may already have left the next script's address in it.
  const uint32_t a0 = c.a0, a1 = c.a1;
  r();
  c.a0 = a0;
  c.a1 = a1;
  return uint8_t(c.d0);
}
int16_t S(uint32_t at) { return int16_t(rd16(at)); }
int Abs(int v) { return v < 0 ? -v : v; }
void Set(uint32_t at, int32_t v) { wr16(at, uint16_t(v)); }
// x speed := ±v by +68 (1 toward +x).
void ByDir(uint32_t o, int16_t v) { Set(o + kObjSpeedX, rd8(o + kFDir) == 1 ? v : -v); }

}  // namespace

// ---- Small steps -------------------------------------------------------------------------------

void Again(uint32_t o) {
  wr8(o + kObjCountdown, 0);
  SetBits(o + kObjControl, kCtlMain);
}

void FacePlayer(uint32_t o) {
  const uint8_t m = rd8(o + kObjFlags) & uint8_t(~(kLeft | kRight));
  wr8(o + kObjFlags, m | (cs::PlayerCopyX() < cs::X(o) ? kLeft : kRight));
}

bool CountOut(uint32_t o) {
  // The count falls before it is tested, so a step set to 1 ends on the next pass, while one set
  // to 0 would wrap to 255 and run 256 passes.
  wr8(o + kFCount, rd8(o + kFCount) - 1u);
  return rd8(o + kFCount) == 0;
}

bool LifeOut(uint32_t o) {
  wr16(o + kFLife, rd16(o + kFLife) - 1u);
  return rd16(o + kFLife) == 0;
}

void SpeedsOfDir(uint32_t o) {
  // Each table entry is two words, x then y, so direction 3 is read 12 bytes in.
  const uint32_t e = rd32(o + kFSpeeds) + 4u * rd8(o + kFDir);
  wr16(o + kObjSpeedX, rd16(e));
  wr16(o + kObjSpeedY, rd16(e + 2));
}

void Speeds(uint32_t o, const CedarDirVector* table) {
  wr32(o + kFSpeeds, Addr(table));
  SpeedsOfDir(o);
}

// Entry 4 follows the four directions. The direction in +68 stays, so a later SpeedsOfDir moves
// the flyer off at the slow speeds. The accelerations stay too, unlike with cedar_enemy::Stop,
// which clears them but leaves the speed table alone.
void Stop(uint32_t o) {
  wr32(o + kFSpeeds, Addr(cedar_t23_slow));
  wr16(o + kObjSpeedX, cs::U16(cedar_t23_slow[4][0]));
  wr16(o + kObjSpeedY, cs::U16(cedar_t23_slow[4][1]));
}

// Nothing runs here: the script's address and the way to resume are left in the registers for the
// caller to return with, so the last call in a pass wins.
void Script(const uint8_t* script) {
  cedar_cpu.a0 = Addr(script);
  cedar_cpu.resume = cedar_resume_script_continue;
}

uint8_t Rand7() { return Channel(cedar_rand_chan7); }
uint8_t Rand1() { return Channel(cedar_rand_chan1); }
bool DodgeShots(uint32_t o) { return Ask(o, cedar_obj_dodge_pool_f) != 0; }
bool ScreenReturn(uint32_t o) { return Ask(o, cedar_obj_screen_return_dir) != 0; }
bool OutsideBand(uint32_t o) { return Ask(o, cedar_obj_outside_band) != 0; }
void FacePlayerX(uint32_t o) { Ask(o, cedar_obj_face_player_x); }
uint8_t TowardPlayer(uint32_t o) { return cs::PlayerCopyX() < cs::X(o) ? 3 : 1; }
// Masking with 0x1e and halving gives an index from 0 to 15 out of bits 1 to 4.
uint16_t DecisionTime() { return cedar_t23_decision_times[(Rand7() & 0x1e) / 2]; }
int16_t PlayerObjectX() { return S(cedar_player() + kObjX + 2); }

// ---- The variants' frame -----------------------------------------------------------------------

void SetUp(uint32_t o, const Start& s) {
  cedar_cpu.a1 = o;
  cedar_enemy::CountUp(kFlyerType);
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjFlags, 98);
  wr8(o + kObjType, kFlyerType);
  wr8(o + kObjKind, 'B');
  wr8(o + kObjHits, s.hits);
  wr8(o + kObjControl, 0x18);
  wr8(o + kObjCollide, 0x87);
  wr8(o + kObjBoxKind, 81);
  wr8(o + kObjHitBox, 31);
  wr8(o + kObjOwnRoutine, 0);
  wr32(o + kObjScript, Addr(s.script));
  wr32(o + kObjFrames, Addr(s.frames));
  wr32(o + kObjRoutine, cedar_routine_addr(s.base));
  cedar_obj_set_routine(kObjHitRoutine, s.hit);
  cedar_obj_set_routine(kObjLandRoutine, s.land);
  cedar_obj_set_routine(kObjRoutineOffset, s.state);
  wr16(o + kObjMotionWord, kCedarContactFall);
  for (uint32_t f : {kFFire, kFLeap, kFSwoop, kFActionRow}) wr8(o + f, 0);
  wr8(o + kFStun, kStunNone);
  wr16(o + kFLife, 127);
  // A count of 1 makes the first CountOut end at once.
  wr8(o + kFCount, 1);
  ToMode(o, 6, 0);
  wr8(o + kFDir, 3);
  Stop(o);
  Again(o);
  cedar_cpu.resume = cedar_resume_draw;
}

void Pass(uint32_t o, const CedarRoutine (&modes)[4], bool paired, int16_t exit_x, const uint8_t* vanish, bool lock) {
  CedarCpuState& c = cedar_cpu;
  Again(o);
  FacePlayer(o);
  // Set before the mode runs, so that a Script call inside the mode can replace it.
  c.resume = cedar_resume_script;
  const uint8_t mode = rd8(o + kObjStep);
  // Unpaired, an odd mode runs nothing; paired, mode 5 runs modes[2]. Modes of 8 and more are
  // passed over.
  if (paired || (mode & 1) == 0) {
    if (mode / 2 < 4) modes[mode / 2]();
  }
  c.a1 = o;
  if (PlayerObjectX() < exit_x) return;
  // Gone past: no score.
  cedar_snd_req_106();
  c.a1 = o;
  // The exit may cut a swoop short, so the shared busy byte is given back here.
  if (lock) wr8(cedar_wram(kWrT23bSwoopBusy), 0);
  // Must come after Again at the top: Vanish clears the main-routine bit that Again has set, and
  // so the state routine is not armed for another pass.
  Vanish(o, vanish);
}

void Air(uint32_t o, void (*cruise)(uint32_t), const uint8_t* fly, bool landing_bit) {
  switch (Phase(o)) {
    case 0: return cruise(o);
    case 2: return DodgeMove(o);
    case 4: return Returning(o);
    case 6: return DropStep(o, fly, landing_bit);
    case 8: return PassWait(o);
    case 10: return FireWait(o, fly);
    default: return;
  }
}

bool ArcPhase(uint32_t o, int16_t near_above, int16_t far_above) {
  switch (Phase(o)) {
    case 2: ArcPlan(o, near_above, far_above); return true;
    case 4: ArcStep(o); return true;
    case 6: RiseStep(o); return true;
    case 10: LungeEnd(o); return true;
    case 12: LungePause(o); return true;
    default: return false;
  }
}

// ---- Air steps ---------------------------------------------------------------------------------

void Dodge(uint32_t o) {
  ToPhase(o, 2);
  Speeds(o, cedar_t23_fast);
  // One random bit picks both the length and the y speed of a sideways dodge, so the two tables
  // must stay matched. A vertical dodge keeps the y speed that Speeds has just loaded and only
  // gets an acceleration, entry 0 for up and 1 for down.
  const int r = Rand1() & 1;
  const uint8_t d = rd8(o + kFDir);
  if (d & 1) {
    wr8(o + kFCount, uint8_t(cedar_t23_swoop_steps[r]));
    Set(o + kObjAccelY, 64);
    Set(o + kObjSpeedY, cedar_t23_swoop_y_speeds[r]);
  } else {
    wr8(o + kFCount, cedar_t23_short_steps[r]);
    Set(o + kObjAccelY, cedar_t23_dodge_y_accels[(d / 2) & 1]);
  }
}

// +82 is left alone, so the time to the next flight decision keeps its place through dodges and
// rests.
void Rest(uint32_t o) {
  Set(o + kObjAccelY, 0);
  wr8(o + kFCount, 96);
  Stop(o);
  ToPhase(o, 0);
}

void DropStep(uint32_t o, const uint8_t* fly, bool landing_bit) {
  if (landing_bit) SetBits(o + kObjCollide, 1);
  // y grows upward, so this is the strip within 56 pixels of the screen's lower edge. The shot
  // test is asked only above it.
  if (uint16_t(cs::Y(o)) < uint16_t(cs::ScrollY() + 56)) {
    wr8(o + kFDir, 0);
  } else if (!DodgeShots(o)) {
    // -1792 is 7 pixels a frame. From a standing start at StartDrop's -128 a frame, it is reached
    // after 14 frames.
    if (S(o + kObjSpeedY) < -1792) Set(o + kObjSpeedY, -1792);
    return;
  }
  if (landing_bit) ClearBits(o + kObjCollide, 1);
  // The drop's pull has to go, or it would work against the climb through the 15 frames of phase
  // 2.
  Set(o + kObjAccelY, 0);
  ToPhase(o, 2);
  wr8(o + kFCount, 15);
  Speeds(o, cedar_t23_fast);
  Script(fly);
}

bool CruiseCounting(uint32_t o) {
  // False means that the count has just ended and the caller has to choose the next action;
  // neither shots nor the screen edge are looked at on that pass.
  if (CountOut(o)) return false;
  if (DodgeShots(o)) {
    Dodge(o);
  } else if (ScreenReturn(o)) {
    ToPhase(o, 4);
    Speeds(o, cedar_t23_fast);
  }
  return true;
}

void StartPass(uint32_t o) {
  wr8(o + kFCount, cedar_t23_pass_times[Rand1() & 7]);
  wr8(o + kFFire, rd8(o + kFFire) ^ 1u);
  ToPhase(o, 8);
  FacePlayerX(o);
  Speeds(o, cedar_t23_cruise);
}

void StartDrop(uint32_t o, const uint8_t* drop) {
  // Clears the accelerations as well, so the pull has to be written after it.
  cedar_enemy::Stop(o);
  Set(o + kObjAccelY, -128);
  wr8(o + kFFire, rd8(o + kFFire) ^ 1u);
  ToPhase(o, 6);
  wr8(o + kFDir, 2);
  Script(drop);
}

void DodgeMove(uint32_t o) {
  if (CountOut(o)) Rest(o);
}

void Returning(uint32_t o) {
  // A shot comes before the way back: the dodge drops phase 4, and Rest follows when it ends.
  if (DodgeShots(o)) return Dodge(o);
  if (!OutsideBand(o)) Rest(o);
}

void Fire(uint32_t o, bool straight) {
  cedar_cpu.a1 = o;
  if (straight) {
    cedar_fire_t48();
  } else {
    cedar_fire_t49();
  }
  cedar_cpu.a1 = o;
}

void PerchLaunch(uint32_t o, const uint8_t* fly) {
  if (!CountOut(o)) return;
  Set(o + kObjSpeedX, 768);
  Set(o + kObjSpeedY, 768);
  // Against a rise of 768, this pull brings the y speed to 0 after 16 frames.
  Set(o + kObjAccelY, -48);
  ToPhase(o, 8);
  Script(fly);
}

void PerchGlide(uint32_t o) {
  if (!DodgeShots(o)) return;
  cedar_enemy::Stop(o);
  // Has to come before Dodge, which sets phase 2; the other way round, phase 0 would overwrite the
  // dodge.
  ToMode(o, 0, 0);
  Dodge(o);
}

void PassWait(uint32_t o) {
  if (!CountOut(o)) return;
  wr8(o + kFCount, 96);
  ToPhase(o, 0);
  Stop(o);
}

void FireWait(uint32_t o, const uint8_t* fly) {
  if (!CountOut(o)) return;
  ToPhase(o, 0);
  wr8(o + kFCount, 96);
  wr16(o + kFLife, DecisionTime());
  Script(fly);
}

void FirePose(uint32_t o, const uint8_t* script) {
  ToPhase(o, 10);
  wr8(o + kFCount, 15);
  Stop(o);
  Script(script);
}

void ArcPlan(uint32_t o, int16_t near_above, int16_t far_above) {
  wr8(o + kFDir, TowardPlayer(o));
  Set(o + kObjSpeedY, 0);
  wr8(o + kFCount, 32);
  ToPhase(o, 4);
  // The player's place is read once, here, so the arc does not follow a player who moves on.
  const int dx = cs::PlayerCopyX() - cs::X(o), adx = Abs(dx);
  uint16_t t;
  int16_t above;
  if (adx > 80) {
    Set(o + kObjSpeedX, dx < 0 ? -896 : 896);
    // 896 is 3.5 pixels a frame, so a player 140 pixels away gives 140 * 256 / 896 = 40 frames.
    // The shortest far arc, from 81 pixels, takes 23, so the time never comes out as 0.
    t = uint16_t(adx * 256 / 896);
    above = far_above;
  } else {
    t = 30;
    // Close by, the time is fixed and the speed fitted to it: 60 pixels give 512, or 2 pixels a
    // frame for 30 frames. Straight above or below the player the speed is 0.
    const int v = adx * 256 / 30;
    Set(o + kObjSpeedX, dx < 0 ? -v : v);
    above = near_above;
  }
  const int16_t target = int16_t(cs::PlayerCopyY() + above);
  wr16(o + kFArcTime, t);
  Set(o + kFTargetY, target);
  wr16(o + kFCurve, LeapCurve(target - cs::Y(o), t));
}

void ArcStep(uint32_t o) {
  const uint16_t t = uint16_t(rd16(o + kFArcTime) - 1u);
  wr16(o + kFArcTime, t);
  if (t != 0) {
    // The height is worked out anew from the target, the curve and the frames left, not added up.
    // ArcPlan set the y speed to 0 so that only this moves the flyer vertically.
    Set(o + kObjY + 2, LeapHeight(S(o + kFTargetY), rd16(o + kFCurve), t));
    return;
  }
  wr8(o + kFCount, cedar_t23_zigzag_rise_times[Rand7() & 1]);
  // The arc is over, so +86 now holds the amount that RiseStep adds to the y speed on each pass.
  wr16(o + kFCurve, cedar_t23_leap_curves[(Rand7() & 14) / 2]);
  ByDir(o, 1280);
  ToPhase(o, 6);
  Set(o + kObjSpeedY, 0);
}

void RiseStep(uint32_t o) {
  if (!CountOut(o)) {
    Set(o + kObjSpeedY, S(o + kObjSpeedY) + S(o + kFCurve));
    return;
  }
  // The sign follows the course, as FlutterStep subtracts this from the x speed: going left, -1280
  // less -256 is -1024, which slows the flyer.
  Set(o + kFCurve, (rd8(o + kFDir) & 2) ? -256 : 256);
  Set(o + kObjAccelY, 128);
  ToPhase(o, 8);
  wr8(o + kFFlutter, 0);
  // Nine fluttering passes and one that ends it. Still and moving passes alternate, beginning with
  // a still one, so a course of 1280 moves at 1024, 768, 512 and 256.
  wr8(o + kFCount, 10);
}

bool FlutterStep(uint32_t o) {
  if (CountOut(o)) {
    cedar_enemy::Stop(o);
    ToMode(o, 0, 0);
    wr8(o + kFCount, 96);
    wr16(o + kFLife, DecisionTime());
    return true;
  }
  if (rd8(o + kFFlutter) == 0) {
    wr16(o + kFSavedX, rd16(o + kObjSpeedX));
    // +80 held the arc's target height, no longer needed in this phase, and serves as the store
    // for the y speed.
    wr16(o + kFTargetY, rd16(o + kObjSpeedY));
    wr16(o + kFSavedAccel, rd16(o + kObjAccelY));
    Set(o + kObjSpeedX, 0);
    Set(o + kObjSpeedY, 0);
    Set(o + kObjAccelY, 0);
  } else {
    Set(o + kObjSpeedX, S(o + kFSavedX) - S(o + kFCurve));
    wr16(o + kObjSpeedY, rd16(o + kFTargetY));
    wr16(o + kObjAccelY, rd16(o + kFSavedAccel));
  }
  wr8(o + kFFlutter, rd8(o + kFFlutter) ^ 1u);
  return false;
}

void LungeStart(uint32_t o) {
  ByDir(o, 1280);
  Set(o + kObjSpeedY, -768);
  Set(o + kObjAccelY, 32);
  ToPhase(o, 10);
}

void LungeEnd(uint32_t o) {
  // The y speed is read unsigned: the lunge's -768 ends it on its first
  // pass.
  if (rd16(o + kObjSpeedY) < 768) return;
  Set(o + kObjSpeedX, 0);
  Set(o + kObjSpeedY, 0);
  Set(o + kObjAccelY, 0);
  wr8(o + kFCount, 4);
  ToPhase(o, 12);
}

void LungePause(uint32_t o) {
  if (CountOut(o)) ToPhase(o, 2);
}

// ---- Hits and ends -------------------------------------------------------------------------------

bool StunCount(uint32_t o, const uint8_t* fly, bool clear_contact) {
  // False stands both for no stun and for a stun still running; a caller that must tell them apart
  // has to read +88 itself.
  if (int8_t(rd8(o + kFStun)) < 0) return false;
  wr8(o + kFStun, rd8(o + kFStun) - 1u);
  if (rd8(o + kFStun) != 0) return false;
  SetBits(o + kObjCollide, kDamage);
  if (clear_contact) ClearBits(o + kObjCollide, 1);
  wr8(o + kFStun, kStunNone);
  Script(fly);
  return true;
}

void Hurt(uint32_t o, const uint8_t* hurt) {
  // Damage goes off before the speed is saved below: a second hit during the stun would save the
  // knock-back speed as the one to return to.
  ClearBits(o + kObjCollide, kDamage);
  cedar_snd_req_103();
  cedar_cpu.a1 = o;
  // Ground counts this stun down itself and puts the saved speed back; the other modes leave
  // theirs to StunCount, which restores no speed.
  if (rd8(o + kObjStep) == 2) {
    wr16(o + kFSavedX, rd16(o + kObjSpeedX));
    Set(o + kObjSpeedX, (rd8(o + kObjFlags) & kRight) ? 360 : -360);
    wr8(o + kFStun, 12);
  } else {
    wr8(o + kFStun, 9);
  }
  Script(hurt);
}

void Vanish(uint32_t o, const uint8_t* script) {
  cedar_enemy::Stop(o);
  ClearBits(o + kObjControl, kCtlMain);
  // Drops bits 0 to 2 and bit 7, so the 0x87 that SetUp wrote becomes 0.
  wr8(o + kObjCollide, rd8(o + kObjCollide) & 0x78);
  SetBits(o + kObjControl, kCtlRetireAtEnd);
  Script(script);
}

// ---- The ground mode -------------------------------------------------------------------------------

namespace {

bool OffAnchor(uint32_t o) { return Abs(cs::X(o) - S(o + kFAnchor)) > 24; }
bool PlayerNear(uint32_t o, int r) { return Abs(cs::PlayerCopyX() - cs::X(o)) <= r; }

bool BlockedAhead(const Variant& v, uint32_t o) {
  CedarCpuState& c = cedar_cpu;
  const int ahead = S(o + kObjSpeedX) < 0 ? -v.blocked_ahead : v.blocked_ahead;
  const uint32_t d1 = c.d1, a0 = c.a0;
  // x goes in the high word and y in the low one, each wrapped to 1024: x 1020 with 10 ahead asks
  // about column 6. A flyer standing still looks to the right.
  c.d0 = (uint32_t(cs::X(o) + ahead) & 0x3ff) << 16 | (uint32_t(cs::Y(o)) & 0x3ff);
  c.a1 = o;
  cedar_bg_blocked_at();
  c.d1 = d1;
  c.a0 = a0;
  c.a1 = o;
  return (c.d0 & 0xffff) != 0;
}

// Walked off an edge (the contact modes left a saved speed) or a wall
// ahead: into the air.
bool EdgeCheck(const Variant& v, uint32_t o) {
  // The wall is asked about only when no edge speed was saved.
  if (rd16(o + kFWalkedOff) == 0 && !BlockedAhead(v, o)) return false;
  // Land does not clear this word, so left set it would send the flyer up again at the first check
  // after landing.
  wr16(o + kFWalkedOff, 0);
  TakeOff(v, o);
  return true;
}

void GroundReturn(uint32_t o) {
  ToPhase(o, 4);
  Speeds(o, cedar_t23_fast);
}

// Walking on, the other way, for a walk time.
void WalkOn(const Variant& v, uint32_t o, bool walk_time) {
  ToPhase(o, 0);
  // Without a new walk time the old count in +69 goes on, as after a flight from the player, which
  // does not use it.
  if (walk_time) wr8(o + kFCount, cedar_t23_walk_times[Rand7() & 15]);
  wr8(o + kFDir, rd8(o + kFDir) ^ 2u);
  // Uses whichever speed table is current, so the callers must have the slow one in place: Stop
  // sets it for the hover and the shot, Anchor for the charge and the flight from the player.
  SpeedsOfDir(o);
  Script(v.walk);
}

void NewAction(const Variant& v, uint32_t o) {
  // The row moves on by one at each decision and wraps after 3, so four decisions in a row draw
  // from four different rows of 16 entries.
  const uint8_t row = rd8(o + kFActionRow) & 3;
  wr8(o + kFActionRow, (row + 1) & 3);
  switch (cedar_t23_ground_actions[row][Rand7() & 15]) {
    case 0:  // hover
      wr8(o + kFCount, cedar_t23_hover_times[Rand7() & 7]);
      ToPhase(o, 2);
      Stop(o);
      Script(v.hover);
      return;
    case 2:  // fire
      Fire(o, (Rand7() & 1) != 0);
      ToPhase(o, 6);
      wr8(o + kFCount, 15);
      Stop(o);
      Script(v.fire);
      return;
    case 4:  // charge
      FacePlayerX(o);
      Speeds(o, cedar_t23_charge);
      ToPhase(o, 8);
      Script(v.charge);
      return;
    default:
      TakeOff(v, o);
      return;
  }
}

void Walk(const Variant& v, uint32_t o) {
  // The tests stand in order of rank, and the first that holds ends the pass: a finished count
  // beats a shot, a shot beats the screen edge, and the ground ahead is checked last.
  if (CountOut(o)) return NewAction(v, o);
  if (DodgeShots(o)) return TakeOff(v, o);
  if (ScreenReturn(o)) return GroundReturn(o);
  if (PlayerNear(o, 80)) {
    // Backs away from the player.
    wr8(o + kFDir, TowardPlayer(o) ^ 2u);
    ToPhase(o, 12);
    Speeds(o, cedar_t23_flee);
    Script(v.charge);
    return;
  }
  if (OffAnchor(o)) return NewAction(v, o);
  EdgeCheck(v, o);
}

// No edge or wall check is needed here, as the flyer stands still in this phase.
void HoverTurn(const Variant& v, uint32_t o) {
  if (CountOut(o)) return WalkOn(v, o, true);
  if (DodgeShots(o)) return TakeOff(v, o);
  if (ScreenReturn(o)) GroundReturn(o);
}

void GroundBack(const Variant& v, uint32_t o) {
  if (OutsideBand(o)) {
    EdgeCheck(v, o);
    return;
  }
  // Whichever side it came back from, it walks on toward +x, with the count it had before.
  wr8(o + kFDir, 1);
  Speeds(o, cedar_t23_slow);
  ToPhase(o, 0);
}

void AfterFire(const Variant& v, uint32_t o) {
  if (CountOut(o)) return WalkOn(v, o, true);
  EdgeCheck(v, o);
}

// Back to walking from where it is now.
void Anchor(uint32_t o) {
  Set(o + kFAnchor, cs::X(o));
  wr32(o + kFSpeeds, Addr(cedar_t23_slow));
}

void Charging(const Variant& v, uint32_t o) {
  // How far the flyer has run past the player, negative while still approaching: charging right at
  // x 500 with the player at 350 gives 150, and the charge ends.
  const int behind = rd8(o + kFDir) == 1 ? cs::X(o) - cs::PlayerCopyX() : cs::PlayerCopyX() - cs::X(o);
  if (behind > 140) {
    Anchor(o);
    return WalkOn(v, o, true);
  }
  EdgeCheck(v, o);
}

void Flee(const Variant& v, uint32_t o) {
  // Flight starts within 80 pixels and ends only beyond 112, so a player near either limit does
  // not make the flyer switch back and forth. WalkOn then turns it round toward the player.
  if (!PlayerNear(o, 112)) {
    Anchor(o);
    return WalkOn(v, o, false);
  }
  if (DodgeShots(o)) return TakeOff(v, o);
  EdgeCheck(v, o);
}

}  // namespace

void Ground(const Variant& v) {
  const uint32_t o = cedar_cpu.a1;
  // The phase below still runs during the stun, so its counts go on; only the pass that ends the
  // stun returns early.
  if (int8_t(rd8(o + kFStun)) >= 0) {
    wr8(o + kFStun, rd8(o + kFStun) - 1u);
    // The knock-back ends 3 frames before the stun; at its end the old x
    // speed returns.
    if (rd8(o + kFStun) == 3) Set(o + kObjSpeedX, 0);
    if (rd8(o + kFStun) == 0) {
      SetBits(o + kObjCollide, kDamage);
      wr8(o + kFStun, kStunNone);
      wr16(o + kObjSpeedX, rd16(o + kFSavedX));
      Script(v.walk);
      return;
    }
  }
  switch (Phase(o)) {
    case 0: return Walk(v, o);
    case 2: return HoverTurn(v, o);
    case 4: return GroundBack(v, o);
    case 6: return AfterFire(v, o);
    case 8: return Charging(v, o);
    case 10:
    case 12: return Flee(v, o);
    default: return;
  }
}

void TakeOff(const Variant& v, uint32_t o) {
  wr16(o + kFLife, DecisionTime());
  wr8(o + kFCount, cedar_t23_short_steps[Rand7() & 1]);
  Set(o + kObjAccelY, 128);
  wr16(o + kObjMotionWord, kCedarContactFall);
  wr8(o + kObjFlags, (rd8(o + kObjFlags) & uint8_t(~kWalking)) | kAirborne);
  // Take-off borrows the dodge's phase: straight up at the fast speeds until the short count ends,
  // when Rest clears the acceleration and begins the cruise.
  ToMode(o, 0, 2);
  wr8(o + kFDir, 0);
  Speeds(o, cedar_t23_fast);
  Script(v.fly);
}

void Land(const Variant& v, uint32_t o) {
  wr16(o + kFLife, 0);
  Set(o + kObjAccelY, 0);
  // The walk is measured from the landing point, and straying more than 24 pixels from it brings a
  // new action.
  Set(o + kFAnchor, cs::X(o));
  wr8(o + kObjFlags, (rd8(o + kObjFlags) & uint8_t(~kAirborne)) | kWalking);
  wr8(o + kFCount, 63);
  ToMode(o, 2, 0);
  wr8(o + kFDir, 1);
  Speeds(o, cedar_t23_slow);
  wr16(o + kObjMotionWord, kCedarContactWalkRight);
  // Stored in the object directly and not through Script, so a0 and the resume choice stay as the
  // caller had them.
  wr32(o + kObjScript, Addr(v.walk));
  set_w(cedar_cpu.d0, 0);
}

}  // namespace cedar_flyer23
