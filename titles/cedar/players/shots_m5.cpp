// The shot of mode 5, which crawls along the ground (players/shots.h):
// fired forward low it crawls at once (unless the player's +8 bit 4 is
// set), forward high it flies until ground ahead comes within reach and
// then crawls, up and down it flies. Crawling it shows one of seven slope
// classes, changing only to a class the next-class table allows after the
// new class has held for the settle length + 2 frames.
#include "titles/cedar/data/shot_data.h"
#include "titles/cedar/objects/hit_effects.h"
#include "titles/cedar/players/shot_common.h"
#include "titles/cedar/players/shots.h"
#include "titles/cedar/sound/sound_requests.h"

namespace sd = cedar_shot_data;
using namespace cedar_shots;

namespace {

constexpr uint8_t kFamilyM5 = 6, kM5Limit = 2;
// The shot's own bytes: the class shown, the settle count, the class seen
// last, the settle length.
constexpr uint32_t kShown = 72, kSettle = 73, kSeen = 74, kSettleLength = 75;
constexpr uint8_t kRiding = 0x10, kAirborne = 2;
enum : int { kForms12 = 0, kForm0 = 1 };

CedarCpuState& C() { return cedar_cpu; }
void Answer(uint32_t v) { set_w(C().d0, v); }

const CedarRoutine kM5Family[] = {cedar_shot_m5_wall, cedar_shot_m5_hit, cedar_shot_m5_crawl, cedar_shot_m5_land_check};
CEDAR_FAMILY(kM5Family);

uint16_t WalkMode(uint32_t s) { return Left(s) ? kCedarContactWalkLeft : kCedarContactWalkRight; }

// What the forward flight and the crawl share: facing, speed, the state
// routine, the contact and hit bits, the place and the class-0 script.
void Forward(uint32_t s, uint32_t p, const sd::M5Dir& e, uint8_t preset, CedarRoutine state) {
  wr8(s + obj_motion, (rd8(p + obj_motion) & kFacing) | preset);
  wr8(s + obj_dir, ForwardCode(s));
  const int32_t speed = Left(s) ? -e.speed : e.speed, dx = Left(s) ? -e.dx : e.dx;
  wr16(s + obj_speed_x, uint32_t(speed));
  for (uint32_t f : {obj_speed_y, obj_accel_x, obj_accel_y}) wr16(s + f, 0);
  wr16(s + obj_contact_offset, 0);
  Offset(s, obj_state_offset, state);
  Bits(s, obj_control, kCtlLanding | kCtlMain);
  Bits(s, obj_hit_flags, 1);
  SetX(s, PairX(C().d6) + dx);
  SetY(s, PairY(C().d6) + e.dy);
  wr32(s + obj_script, Addr(sd::cedar_crawl_scripts[0]));
}

void M5Fire(int g) {
  CedarCpuState& c = C();
  const uint32_t p = c.a1;
  const uint8_t dir = uint8_t(c.d0) & 3;
  if (Mode6Out() || Family(kFamilyM5) == kM5Limit) return Answer(0);
  const uint32_t s = TakeF();
  if (s == 0) return Answer(0);
  CountFamily(kFamilyM5, 1);
  c.d6 = Pair(p);
  Setup(s, kFamilyM5, 1, 41, sd::cedar_frames_shot_m5, cedar_shot_m5_wall, cedar_shot_m5_hit);
  Bits(s, obj_state, rd8(p + obj_state) & 0x80);
  wr8(s + obj_hit_flags, 2);
  wr8(s + obj_frame_timer, 0);
  for (uint32_t f : {kShown, kSettle, kSeen}) wr8(s + f, 0);
  const sd::M5Dir& e = sd::cedar_shot_m5_dirs[g][dir];
  if ((dir & 1) == 0) {
    wr8(s + obj_motion, 100);
    SetY(s, PairY(c.d6) + e.dy);
    SetX(s, PairX(c.d6));
    wr16(s + obj_speed_y, uint32_t(e.speed));
    for (uint32_t f : {obj_speed_x, obj_accel_x, obj_accel_y}) wr16(s + f, 0);
    wr32(s + obj_script, Addr(sd::shot_m5_vertical));
    wr8(s + obj_dir, dir / 2);
  } else {
    wr8(s + kSettleLength, sd::cedar_shot_m5_settle[g]);
    if (dir == 3 && !(rd8(p + obj_state) & kRiding)) {
      Forward(s, p, e, 0x21, cedar_shot_m5_crawl);
      wr16(s + obj_contact_mode, WalkMode(s));
    } else {
      Forward(s, p, e, 0x24, cedar_shot_m5_land_check);
      wr16(s + obj_contact_mode, kCedarContactSide);
    }
  }
  c.a0 = s;
  c.a1 = p;
  cedar_snd_req_68();
  Answer(0);
}

}  // namespace

void cedar_shot_m5_fire() { M5Fire(kForms12); }
void cedar_shot_m5_fire_f0() { M5Fire(kForm0); }

void cedar_shot_m5_land_check() {
  const uint32_t s = C().a1;
  if (cedar_obj_ahead_probe() != 0) {
    C().a1 = s;
    Offset(s, obj_state_offset, cedar_shot_m5_crawl);
    wr8(s + obj_motion, (rd8(s + obj_motion) & ~4u) | 1u);
    for (uint32_t f : {obj_speed_y, obj_accel_x, obj_accel_y}) wr16(s + f, 0);
    wr16(s + obj_contact_mode, WalkMode(s));
  }
  C().a1 = s;
  Bits(s, obj_control, kCtlMain);
  ResumeAnim();
}

void cedar_shot_m5_crawl() {
  CedarCpuState& c = C();
  const uint32_t s = c.a1;
  c.d5 = 16;
  cedar_obj_edge_probe();
  c.a1 = s;
  const uint8_t cls = cedar_shot_data::cedar_crawl_class(int16_t(c.d1));
  if (cls == 0 && (rd8(s + obj_motion) & kAirborne)) wr16(s + obj_speed_x, rd16(s + obj_saved_speed_x));
  if (cls != rd8(s + kSeen)) {
    wr8(s + kSeen, cls);
    wr8(s + kSettle, rd8(s + kSettleLength));
  } else if (const uint8_t n = rd8(s + kSettle); n != 0) {
    wr8(s + kSettle, n - 1u);
  } else {
    wr8(s + kSettle, rd8(s + kSettleLength));
    const uint8_t shown = rd8(s + kShown);
    const uint8_t* next = shown < sd::kSlopeClasses ? sd::cedar_crawl_next[shown] : nullptr;
    if (cls != shown && next != nullptr && (cls == next[0] || cls == next[1])) {
      // The same place in the new class's loop.
      wr8(s + obj_frame_timer, 0);
      const uint32_t at = rd32(s + obj_script) - Addr(sd::cedar_crawl_scripts[shown]);
      wr32(s + obj_script, Addr(sd::cedar_crawl_scripts[cls]) + at);
      wr8(s + kShown, cls);
    }
  }
  Bits(s, obj_control, kCtlMain);
  ResumeAnim();
}

void cedar_shot_m5_hit() {
  const uint32_t s = C().a1;
  StopToRetire(s);
  if (rd8(s + obj_hit_flags) & 0x10) cedar_snd_req_54();
  wr8(s + obj_hit_flags, 0);
  C().a1 = s;
  ResumeAnim();
}

void cedar_shot_m5_wall() { WallBurst(kFamilyM5, cedar_snd_req_54); }
