// The shots of modes 3 (the swing that follows the player) and 4 (the
// piercing shot) (players/shots.h).
#include "titles/cedar/data/shot_data.h"
#include "titles/cedar/objects/hit_effects.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/shot_common.h"
#include "titles/cedar/players/shots.h"
#include "titles/cedar/sound/sound_requests.h"

namespace sd = cedar_shot_data;
using namespace cedar_shots;

namespace {

// Fires and runs two kinds of shot that can outlast a hit. The swing of mode 3 stores the player's
// place when it starts and afterwards moves by however far he has moved since. The shot of mode 4
// flies on its own, and a refire byte in work RAM spaces its shots until a wall or a stopping hit
// clears it. Both take a pool-F object, count it in their family and fill it in from tables by
// form group and direction.
constexpr uint8_t kFamilyM3 = 4, kFamilyM4 = 5, kM3Limit = 1, kM4Limit = 2;
// The swing's copy of the player's copied place.
constexpr uint32_t kFollowX = 72, kFollowY = 74;
enum : int { kForms12 = 0, kForm0 = 1 };

CedarCpuState& C() { return cedar_cpu; }
uint8_t Direction() { return uint8_t(C().d0) & 3; }
void Answer(uint32_t v) { set_w(C().d0, v); }
int16_t PlayerX() { return int16_t(rd16(cedar_wram(kWrPlayerX))); }
int16_t PlayerY() { return int16_t(rd16(cedar_wram(kWrPlayerY))); }
uint32_t Refire() { return cedar_wram(cedar_players::kWrShotM4Refire); }

const CedarRoutine kM3Family[] = {cedar_shot_m3_follow, cedar_shot_m3_hit};
const CedarRoutine kM4Family[] = {cedar_shot_m4_wall, cedar_shot_m4_hit};
CEDAR_FAMILY(kM3Family);
CEDAR_FAMILY(kM4Family);

void M3Fire(int g) {
  CedarCpuState& c = C();
  const uint32_t p = c.a1;
  const uint8_t dir = Direction();
  // Answer 1 tells the caller that no swing began, here or when the pool is empty; no sound is
  // requested in either case.
  if (Mode6Out() || Family(kFamilyM3) == kM3Limit) return Answer(1);
  const uint32_t s = TakeF();
  if (s == 0) return Answer(1);
  CountFamily(kFamilyM3, 1);
  c.d6 = Pair(p);
  // The starting reference for cedar_shot_m3_follow; a stale value here would make the swing jump
  // on its first step.
  wr16(s + kFollowX, uint32_t(PlayerX()));
  wr16(s + kFollowY, uint32_t(PlayerY()));
  Setup(s, kFamilyM3, 2, 42, sd::cedar_frames_shot_m3, cedar_shot_m3_follow, cedar_shot_m3_hit);
  wr8(s + obj_delay, 0);
  wr8(s + obj_frame_timer, 0);
  wr16(s + obj_state_offset, 0);
  const sd::M3Dir& e = sd::cedar_shot_m3_dirs[g][dir];
  wr32(s + obj_script, Addr(e.script));
  const uint8_t facing = rd8(p + obj_motion) & kFacing;
  // The vertical swings are hits from their first frame; the forward
  // ones turn their hit bit on in their script.
  const bool vertical = (dir & 1) == 0;
  wr8(s + obj_hit_flags, vertical ? 2 : 0);
  // Must come before ForwardCode and Left, which read the facing from this byte.
  wr8(s + obj_motion, vertical ? e.motion | facing : facing | 0x24);
  // Halving turns directions 0 and 2 into codes 0 and 1.
  wr8(s + obj_dir, vertical ? dir / 2 : ForwardCode(s));
  // The offsets are a swing's facing left.
  SetX(s, PairX(c.d6) + (Left(s) ? e.dx : -e.dx));
  SetY(s, PairY(c.d6) + e.dy);
  c.a0 = s;
  c.a1 = p;
  cedar_snd_req_50();
  Answer(0);
}

void M4Fire(int g) {
  CedarCpuState& c = C();
  const uint32_t p = c.a1;
  const uint8_t dir = Direction();
  if (Mode6Out()) return Answer(0);
  // The limit and the refire wait are tested before TakeF is reached, so a refused shot never
  // takes an object from the pool.
  const uint32_t s = Family(kFamilyM4) == kM4Limit || rd8(Refire()) != 0 ? 0 : TakeF();
  if (s == 0) {
    cedar_snd_req_50();
    return Answer(0);
  }
  // Started only once an object is in hand, so a failed take costs no wait.
  wr8(Refire(), sd::cedar_shot_m4_refire_wait[g]);
  CountFamily(kFamilyM4, 1);
  c.d6 = Pair(p);
  Setup(s, kFamilyM4, 1, 41, sd::cedar_frames_shot_m4, cedar_shot_m4_wall, cedar_shot_m4_hit);
  wr8(s + obj_hit_flags, 2);
  const sd::M4Dir& e = sd::cedar_shot_m4_dirs[g][dir];
  wr8(s + obj_frame_timer, 0);
  for (uint32_t f : {obj_accel_x, obj_accel_y}) wr16(s + f, 0);
  wr32(s + obj_script, Addr(e.script));
  wr16(s + obj_speed_y, uint32_t(e.speed_y));
  if ((dir & 1) == 0) {
    // 100 is 0x64, which includes the facing-left bit, so vertical shots carry that facing
    // whichever way the player looks.
    wr8(s + obj_motion, 100);
    SetY(s, PairY(c.d6) + e.dy);
    SetX(s, PairX(c.d6));
    wr16(s + obj_speed_x, 0);
    wr8(s + obj_dir, dir == 0 ? 0 : 1);
  } else {
    // The forward shot appears ahead of the player, whichever way he faces.
    wr8(s + obj_motion, (rd8(p + obj_motion) & kFacing) | 0x24);
    wr8(s + obj_dir, 2);
    // Added after Setup, which writes the state byte afresh.
    Bits(s, obj_state, rd8(p + obj_state) & 0x80);
    int32_t speed = e.speed_x, dx = e.dx;
    // The table is written for facing right: a speed of 4 becomes -4, dx changes sign with it, and
    // the direction code goes from 2 to 3.
    if (Left(s)) {
      speed = -speed;
      dx = -dx;
      wr8(s + obj_dir, 3);
    }
    wr16(s + obj_speed_x, uint32_t(speed));
    SideContact(s);
    Bits(s, obj_control, kCtlLanding);
    Bits(s, obj_hit_flags, 1);
    SetX(s, PairX(c.d6) + dx);
    SetY(s, PairY(c.d6) + e.dy);
  }
  c.a0 = s;
  c.a1 = p;
  cedar_snd_req_50();
  Answer(0);
}

}  // namespace

void cedar_shot_m3_fire() { M3Fire(kForms12); }
void cedar_shot_m3_fire_f0() { M3Fire(kForm0); }

void cedar_shot_m3_follow() {
  const uint32_t s = C().a1;
  const int16_t px = PlayerX(), py = PlayerY();
  // Adds only the change since the last call: if the player goes from 100 to 103, a swing at 120
  // moves to 123. The reference is then updated so that the same step is not added twice.
  SetX(s, X(s) + px - int16_t(rd16(s + kFollowX)));
  wr16(s + kFollowX, uint32_t(px));
  SetY(s, Y(s) + py - int16_t(rd16(s + kFollowY)));
  wr16(s + kFollowY, uint32_t(py));
  Bits(s, obj_control, kCtlMain);
  ResumeAnim();
}

// A hit does not retire the swing. It drops the damage bit and the hit points, then goes on
// following, which also sets where the run loop resumes. The sound is left out only when bit 0x20
// is set without 0x10.
void cedar_shot_m3_hit() {
  const uint32_t s = C().a1;
  ClearBits(s, obj_motion, 8);
  wr8(s + obj_hp, 0);
  ClearBits(s, obj_hit_flags, 2);
  const uint8_t hits = rd8(s + obj_hit_flags);
  if (hits & 0x10) {
    ClearBits(s, obj_hit_flags, 0x10);
    cedar_snd_req_55();
  } else if (!(hits & 0x20)) {
    cedar_snd_req_55();
  } else {
    ClearBits(s, obj_hit_flags, 0x20);
  }
  C().a1 = s;
  cedar_shot_m3_follow();
}

void cedar_shot_m4_fire() { M4Fire(kForms12); }
void cedar_shot_m4_fire_f0() { M4Fire(kForm0); }

void cedar_shot_m4_hit() {
  const uint32_t s = C().a1;
  ClearBits(s, obj_motion, 8);
  const uint8_t hits = rd8(s + obj_hit_flags);
  // Bit 0x10 stops the shot: it asks to retire, and the refire wait is dropped so that the next
  // one need not wait. The family count is left to the retirement.
  if (hits & 0x10) {
    wr8(s + obj_state, kObjRetiring);
    wr8(Refire(), 0);
    wr8(s + obj_control, 0);
    wr8(s + obj_hit_flags, 0);
    for (uint32_t f : {obj_speed_x, obj_speed_y}) wr16(s + f, 0);
    cedar_snd_req_54();
  } else {
    // It goes through what it damaged.
    wr8(s + obj_hp, 1);
    Bits(s, obj_hit_flags, 2);
    if (!(hits & 0x20)) cedar_snd_req_50();
    else ClearBits(s, obj_hit_flags, 0x20);
  }
  C().a1 = s;
  ResumeAnim();
}

void cedar_shot_m4_wall() {
  WallBurst(kFamilyM4, cedar_snd_req_54);
  // A shot ended by a wall also lifts the wait, leaving only the family limit to hold back the
  // next.
  wr8(Refire(), 0);
}
