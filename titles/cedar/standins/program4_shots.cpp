// Stand-ins of CEDAR program IV: the shot table's entries of modes 2 and
// 6 (players/shots.h). Each fires a plain pool-F shot of ours of its
// family (3 or 7) in the direction asked (code 0 up, 1 down, 2 right, 3
// left), 4 pixels a frame, power 1, until it is spent or leaves the view;
// the answer is 0. Mode 2: nothing while a mode-6 shot is out, at most 2
// out (counted at +0xD0DC and in the family-3 counter). Mode 6: only while
// set 6 is asked for bank slot 2, no shot of families 1, 3, 4, 5 and 6 out
// and fewer than 2 of its own.
#include "titles/cedar/data/shot_data.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/objects/run_loops.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/players/shot_common.h"
#include "titles/cedar/players/shots.h"

namespace sd = cedar_shot_data;
using namespace cedar_shots;

namespace {

constexpr uint8_t kFamilyM2 = 3, kFamilyM6 = 7, kLimit = 2, kSet6 = 6;
constexpr int16_t kSpeed = 1024;

CedarCpuState& C() { return cedar_cpu; }

void Fly(uint8_t family) {
  const uint32_t s = C().a1;
  wr32(s + obj_x, rd32(s + obj_x) + uint32_t(int16_t(rd16(s + obj_speed_x)) * 256));
  wr32(s + obj_y, rd32(s + obj_y) + uint32_t(int16_t(rd16(s + obj_speed_y)) * 256));
  cedar_obj_draw_f();
  C().a1 = s;
  if (rd8(s + obj_hp) != 0 && rd8(s + obj_visible) != 0) return;
  CountFamily(family, -1);
  if (family == kFamilyM2) wr8(cedar_wram(kWrShotM2Count), rd8(cedar_wram(kWrShotM2Count)) - 1u);
  cedar_obj_free_f();
  if (family == kFamilyM6) cedar_slot2_release_test();
}
void FlyM2() { Fly(kFamilyM2); }
void FlyM6() { Fly(kFamilyM6); }

void Launch(uint8_t family, CedarRoutine fly, const uint8_t* frames) {
  CedarCpuState& c = C();
  const uint32_t p = c.a1;
  const uint8_t dir = uint8_t(c.d0) & 3;
  const uint32_t s = TakeF();
  if (s == 0) return;
  CountFamily(family, 1);
  if (family == kFamilyM2) wr8(cedar_wram(kWrShotM2Count), rd8(cedar_wram(kWrShotM2Count)) + 1u);
  const bool left = Left(p);
  // Up, forward high, down, forward low; the codes 0 up, 1 down, 2 right, 3 left.
  const uint8_t codes[4] = {0, uint8_t(left ? 3 : 2), 1, uint8_t(left ? 3 : 2)};
  const int16_t forward = left ? -kSpeed : kSpeed;
  const int16_t sx[4] = {0, forward, 0, forward}, sy[4] = {kSpeed, 0, -kSpeed, 0}, dy[4] = {14, 6, 0, -9};
  wr8(s + obj_state, kObjActive);
  wr8(s + obj_plain, 1);
  wr8(s + obj_family, family);
  wr8(s + obj_kind, 'A');
  wr8(s + obj_hp, 1);
  wr8(s + obj_hit_flags, 2);
  wr8(s + obj_dir, codes[dir]);
  wr8(s + obj_motion, rd8(p + obj_motion) & kFacing);
  wr16(s + obj_speed_x, uint32_t(sx[dir]));
  wr16(s + obj_speed_y, uint32_t(sy[dir]));
  SetX(s, X(p));
  SetY(s, Y(p) + dy[dir]);
  wr32(s + obj_frames, Addr(frames));
  wr8(s + obj_pattern, 0);
  Code(s, fly);
  c.a0 = s;
  c.a1 = p;
}

void M2() {
  if (!Mode6Out() && Family(kFamilyM2) < kLimit && rd8(cedar_wram(kWrShotM2Count)) < kLimit) {
    Launch(kFamilyM2, FlyM2, sd::cedar_frames_shot_m2);
  }
  set_w(C().d0, 0);
}

void M6() {
  bool clear = cedar_gfx_bank2_request == kSet6 && Family(kFamilyM6) < kLimit;
  for (uint8_t f : {1, 3, 4, 5, 6}) clear = clear && Family(f) == 0;
  if (clear) Launch(kFamilyM6, FlyM6, sd::cedar_frames_shot_m6);
  set_w(C().d0, 0);
}

}  // namespace

void cedar_shot_m2_fire() { M2(); }
void cedar_shot_m2_fire_f0() { M2(); }
void cedar_shot_m6_fire() { M6(); }
void cedar_shot_m6_fire_f0() { M6(); }
