// The rising hazard, object type 2 (enemies/walkers.h): drops from its
// perch (+32, the placement's y) to the floor, rests, rises a pixel a
// frame back to the perch, hangs there frozen, drops again. Its timings
// by variant 'A'-'D' and the rank; shots only shorten its wait.
#include "shell/system/debug_print.h"
#include "titles/cedar/data/walker_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/walker_common.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/sound/sound_requests.h"

namespace wd = cedar_walker_data;
using namespace cedar_walkers;

namespace {

// A hazard object cycles between its perch and the floor through routines that name their
// successor. Setup starts it falling with the rest routine armed for the landing; rest names the
// jump, the jump names the rise, and the rise arms the landing again at the perch. One delay byte
// times both the rest and the hang, and a hit works by shortening it. The routines find their
// object in a1 and report through the resume field how the caller goes on.
CedarCpuState& C() { return cedar_cpu; }
constexpr uint32_t kPerch = 32;

const CedarRoutine kFamily[] = {cedar_hopper_rest, cedar_hopper_struck, cedar_hopper_jump, cedar_hopper_rise};
CEDAR_FAMILY(kFamily);

// The timing tables' index: (variant - 'A') x 8 + rank >> 4.
int Index(uint32_t o) { return (rd8(o + kWalkerKind) - 'A') * 8 + ((RankWord() >> 4) & 7); }

}  // namespace

void cedar_hopper_setup() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  const uint8_t variant = rd8(o + kWalkerKind);
  // Index turns this letter into a table offset, so other values must be turned away before any
  // timing table is read.
  if (variant < 'A' || variant > 'D') {
    static bool said = false;
    if (!said) DebugPrint("cedar rising hazard: variant 0x%02x is none of 'A'-'D'; it is not made\n", unsigned(variant));
    said = true;
    cedar_obj_free_a();
    c.a1 = o;
    c.resume = 0;
    return;
  }
  wr8(o + obj_family, kHazardType);
  wr8(o + obj_state, kObjActive);
  wr8(o + obj_kind, 'B');
  Bits(o, obj_motion, 2);
  wr8(o + obj_control, kCtlLanding);
  wr8(o + obj_hit_flags, 11);
  wr32(o + obj_code, cedar_routine_addr(cedar_hopper_rest));
  wr16(o + obj_contact_offset, 0);
  NameRoutine(obj_once_offset, cedar_hopper_struck);
  wr16(o + obj_contact_mode, kCedarContactFall);
  wr32(o + obj_frames, Addr(wd::cedar_frames_hopper));
  const bool large = variant == 'D';
  wr8(o + obj_box_kind, large ? 114 : 4);
  wr8(o + obj_hitbox_kind, large ? 142 : 4);
  wr8(o + obj_box2_kind, large ? 100 : 4);
  // Stored before the fall changes y; the rise needs it to know where to stop.
  wr16(o + kPerch, uint16_t(Y(o)));
  wr8(o + obj_plain, 0);
  wr16(o + obj_speed_x, 0);
  wr16(o + obj_accel_x, 0);
  wr8(o + obj_pattern, large ? 1 : 0);
  cedar_hopper_set_gravity();
  cedar_enemy::CountUp(kHazardType);
  c.a1 = o;
  c.resume = cedar_resume_draw;
}

void cedar_hopper_set_gravity() {
  const uint32_t o = C().a1;
  wr16(o + obj_speed_y, 0);
  // Variant 'B' with rank word 0x35 reads entry 8 + 3 = 11.
  wr16(o + obj_accel_y, uint16_t(wd::cedar_hopper_gravity[Index(o)]));
}

void cedar_hopper_rest() {
  const uint32_t o = C().a1;
  wr16(o + obj_speed_y, 0);
  wr16(o + obj_accel_y, 0);
  wr8(o + obj_delay, wd::cedar_hopper_rest_time[Index(o)]);
  ClearBits(o, obj_hit_flags, 1);
  // Landing is switched off and the main routine on, so the jump follows once the delay set above
  // has run out.
  wr8(o + obj_control, (rd8(o + obj_control) & ~uint32_t(kCtlLanding)) | kCtlMain);
  NameRoutine(obj_state_offset, cedar_hopper_jump);
  cedar_snd_req_82();
  C().a1 = o;
  set_w(C().d0, 0);
}

void cedar_hopper_jump() {
  const uint32_t o = C().a1;
  wr16(o + obj_speed_y, 256);
  wr8(o + obj_motion, (rd8(o + obj_motion) & ~2u) | 4u);
  NameRoutine(obj_state_offset, cedar_hopper_rise);
  Bits(o, obj_control, kCtlMain);
  C().resume = cedar_resume_script;
}

void cedar_hopper_rise() {
  const uint32_t o = C().a1;
  const int16_t perch = int16_t(rd16(o + kPerch));
  // Below the perch the main bit is set again, which keeps this routine coming.
  if (Y(o) < perch) {
    Bits(o, obj_control, kCtlMain);
  } else {
    Bits(o, obj_state, kObjHeld);
    wr8(o + obj_motion, (rd8(o + obj_motion) & ~4u) | 2u);
    // Sets y exactly to the perch with a zero fraction, so overshoot doesn't add up over the
    // cycles.
    wr32(o + obj_y, uint32_t(uint16_t(perch)) << 16);
    Bits(o, obj_control, kCtlRestart | kCtlLanding);
    Bits(o, obj_hit_flags, 1);
    wr8(o + obj_delay, wd::cedar_hopper_hang_time[Index(o)]);
    // Clears the rising speed as well as loading gravity, so the next fall starts from standstill.
    cedar_hopper_set_gravity();
  }
  C().resume = cedar_resume_script;
}

void cedar_hopper_struck() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  ClearBits(o, obj_hit_flags, 0x30);
  if ((rd8(o + obj_control) & kCtlMain) && rd8(o + obj_delay) == 0) {
    // Cleared before the call because the pending routine may set its own resume value.
    c.resume = 0;
    if (const CedarRoutine r = cedar_obj_routine(obj_state_offset)) r();
    c.a1 = o;
    return;
  }
  // The hit costs the wait one frame: a delay of 20 becomes 19.
  wr8(o + obj_delay, rd8(o + obj_delay) - 1u);
  c.resume = cedar_resume_script;
}
