// The orbiting ring (type 31, pool E; enemies/parts.h): a centre flying
// off its parent at the parent's direction's speed, six satellites
// turning about it and spreading out as its counter climbs; the centre
// hit morphs or weakens the player.
#include "titles/cedar/adapters/hooks.h"
#include "titles/cedar/data/part_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/parts.h"
#include "titles/cedar/enemies/walker_common.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"

namespace pd = cedar_part_data;
using namespace cedar_walkers;

namespace {

// Routines here pass objects and results through this shared register block: a1 is usually the
// object at work, a2 its parent or centre, a0 and d0 the allocator's answer. Keep values in locals
// across a call and set a1 again after it, as the code below does.
CedarCpuState& C() { return cedar_cpu; }
// The player's work RAM the hit reads and writes.
enum : uint32_t {
  kWrUntouchable = 0x0931,
  kWrPlayerHookAt = 0x0952,  // 32-bit: the player routine
  kWrSlot2Hold = 0x0962,
  kWrStatusEffect = 0xc052,
};
// One layout serves both kinds of object. In the centre, kParent is the object that launched it
// and kSats starts six 32-bit satellite addresses, +76 to +99; in a satellite, kParent is the
// centre and kIndex its place from 0 to 5.
constexpr uint32_t kParent = 68, kAngle = 72, kSpread = 73, kSats = 76, kIndex = 64;
constexpr uint32_t kPlayerTimer = 16, kPlayerForm = 17;
constexpr uint8_t kCreatureType = 29;

const CedarRoutine kCentreFamily[] = {cedar_spawn_e_setup, cedar_ring31_centre_step, cedar_ring31_centre_hit,
                                      cedar_ring31_centre_end};
CEDAR_FAMILY(kCentreFamily);
const CedarRoutine kSatFamily[] = {cedar_ring31_spawn_satellites, cedar_ring31_sat_step};
CEDAR_FAMILY(kSatFamily);

void ClearUpper(uint32_t o) {
  const uint32_t a0 = C().a0;
  C().a0 = o;
  cedar_obj_clear_upper();
  C().a0 = a0;
}
// The satellite's own offset is added to the centre's angle and wrapped to 32 steps: offset 5 with
// centre angle 30 gives 35, which becomes 3. Both the placing and the step go through here, so
// they agree on the angle.
uint8_t Angle(uint32_t sat) {
  const uint32_t centre = rd32(sat + kParent);
  const uint8_t a = (pd::ring_angle_offsets[rd8(sat + kIndex) % 6] + rd8(centre + kAngle)) & 31;
  wr8(sat + kAngle, a);
  return a;
}
// With creature true the object must be type 29, with false it must be some other type. A null
// address fails before anything is read from it.
bool ActiveOfType(uint32_t o, bool creature) {
  return o != 0 && (rd8(o + obj_state) & kObjActive) && (rd8(o + obj_family) == kCreatureType) == creature;
}

}  // namespace

void cedar_spawn_e_setup() {
  CedarCpuState& c = C();
  const uint32_t parent = c.a1;
  cedar_obj_alloc_e();
  c.a1 = parent;
  // A zero low word in d0 means no record was free. The routine then ends with a1 still naming the
  // parent, just as it does on success.
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t centre = c.a0;
  c.a1 = centre;
  c.a2 = parent;
  cedar_ring31_centre_setup();
  c.a2 = centre;
  cedar_ring31_spawn_satellites();
  c.a1 = parent;
}

void cedar_ring31_centre_setup() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1, parent = c.a2;
  ClearUpper(o);
  wr8(o + obj_state, kObjActive);
  wr8(o + obj_family, kRingType);
  wr8(o + obj_kind, 'A');
  wr8(o + obj_hp, 1);
  // Takes over the parent's motion bits with bit 0 cleared and bit 2 set: 3 becomes 6.
  wr8(o + obj_motion, (rd8(parent + obj_motion) & ~1u) | 4u);
  wr8(o + obj_hit_flags, 0x42);
  wr8(o + obj_control, 3);
  wr8(o + obj_box_kind, 15);
  wr8(o + obj_hitbox_kind, 99);
  wr8(o + obj_size_class, 11);
  wr8(o + obj_dir, 128);
  wr32(o + obj_frames, Addr(pd::cedar_ring31_centre_frames));
  wr32(o + obj_code, cedar_routine_addr(cedar_spawn_e_setup));
  NameRoutine(kObjOffRoutine, cedar_ring31_centre_end);
  NameRoutine(obj_state_offset, cedar_ring31_centre_step);
  NameRoutine(obj_once_offset, cedar_ring31_centre_hit);
  SetX(o, X(parent));
  SetY(o, Y(parent));
  // The direction is copied before cedar_ring31_centre_speed runs, because that routine reads it
  // from the centre and not from the parent.
  wr8(o + 65, rd8(parent + 65));
  wr32(o + kParent, parent);
  wr8(parent + 66, 1);
  cedar_ring31_centre_speed();
  c.a1 = o;
}

void cedar_ring31_centre_speed() {
  const uint32_t o = C().a1;
  // The parent's +65 is its 32-step direction to the player.
  const auto& s = pd::ring_centre_speeds[rd8(o + 65) & 31];
  wr16(o + obj_speed_x, uint16_t(s[0]));
  wr16(o + obj_speed_y, uint16_t(s[1]));
}

void cedar_ring31_centre_step() {
  const uint32_t o = C().a1;
  Bits(o, obj_control, kCtlMain);
  // The spread stops at 255. Letting the byte wrap to 0 would snap the satellites back to their
  // smallest circle.
  if (rd8(o + kSpread) != 255) wr8(o + kSpread, rd8(o + kSpread) + 1u);
  wr8(o + kAngle, (rd8(o + kAngle) + 1u) & 31);
  C().resume = cedar_resume_script;
}

void cedar_ring31_spawn_satellites() {
  CedarCpuState& c = C();
  const uint32_t a1 = c.a1, centre = c.a2;
  // Indices are handed out from 5 down, so a pool with only four free records gives satellites 5,
  // 4, 3 and 2. A partial ring is accepted.
  for (int i = 5; i >= 0; --i) {
    cedar_obj_alloc_e();
    if ((c.d0 & 0xffff) == 0) break;
    c.a1 = c.a0;
    c.a2 = centre;
    // The index travels in d0's low byte, which the allocator has just used for its result, so it
    // is written anew for each satellite.
    set_b(c.d0, uint8_t(i));
    cedar_ring31_sat_setup();
  }
  c.a1 = a1;
  c.a2 = centre;
}

void cedar_ring31_sat_setup() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1, centre = c.a2;
  const uint8_t index = uint8_t(c.d0);
  ClearUpper(o);
  wr8(o + obj_state, kObjActive);
  wr8(o + obj_family, kRingType);
  wr8(o + obj_kind, 'A');
  wr8(o + obj_motion, 100);
  wr8(o + obj_control, 10);
  wr8(o + obj_size_class, 1);
  wr32(o + obj_frames, Addr(pd::cedar_ring31_sat_frames));
  wr32(o + obj_code, cedar_routine_addr(cedar_ring31_spawn_satellites));
  NameRoutine(obj_state_offset, cedar_ring31_sat_step);
  wr32(o + obj_script, Addr(pd::ring31_sat_script));
  wr8(o + kIndex, index);
  wr8(o + obj_pattern, index);
  wr32(o + kParent, centre);
  // Index and centre must be stored by now: placing and registering both read them from the
  // satellite.
  cedar_ring31_sat_place();
  c.a1 = o;
  cedar_ring31_sat_register();
  c.a1 = o;
}

void cedar_ring31_sat_place() {
  const uint32_t o = C().a1, centre = rd32(o + kParent);
  const auto& p = pd::ring_circle[Angle(o)];
  // The shift is 8 here against 12 in cedar_ring31_sat_step, so satellites start at a sixteenth of
  // the step's offset: a table value of 16 adds 4096 here and 65536 there.
  wr32(o + obj_x, rd32(centre + obj_x) + (uint32_t(int32_t(p[0])) << 8));
  wr32(o + obj_y, rd32(centre + obj_y) + (uint32_t(int32_t(p[1])) << 8));
}

void cedar_ring31_sat_register() {
  const uint32_t o = C().a1;
  wr32(rd32(o + kParent) + kSats + 4u * (rd8(o + kIndex) % 6), o);
}

void cedar_ring31_sat_step() {
  const uint32_t o = C().a1, centre = rd32(o + kParent);
  Bits(o, obj_control, kCtlMain);
  const uint8_t a = Angle(o);
  const auto& p = pd::ring_circle[a];
  // The position is rebuilt from the centre on each call, never added to the old one, so
  // satellites follow the centre without gathering error. The spread then adds its vector times
  // the counter: 3 at counter 10 adds 30 shifted left by 8.
  uint32_t x = rd32(centre + obj_x) + (uint32_t(int32_t(p[0])) << 12);
  uint32_t y = rd32(centre + obj_y) + (uint32_t(int32_t(p[1])) << 12);
  if (const uint8_t g = rd8(centre + kSpread); g != 0) {
    const auto& s = pd::ring_spread[a];
    x += uint32_t(int32_t(s[0]) * g) << 8;
    y += uint32_t(int32_t(s[1]) * g) << 8;
  }
  wr32(o + obj_x, x);
  wr32(o + obj_y, y);
  C().resume = cedar_resume_script;
}

void cedar_ring31_centre_hit() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  ClearBits(o, obj_hit_flags, 0x20);
  // While this byte is nonzero the ring survives the contact: only hit flag 0x20 and the two
  // status bytes at the end are cleared.
  if (W8(kWrUntouchable) == 0) {
    wr8(o + obj_hit_flags, 0);
    if (rd8(cedar_player() + kPlayerTimer) != 0) {
      cedar_ring31_morph_player();
    } else {
      cedar_ring31_weaken_player();
    }
    c.a1 = o;
    wr8(o + obj_control, 41);
    wr32(o + obj_script, Addr(pd::ring31_end_script));
    // This 32-bit write clears the speed_x word and the word after it together.
    wr32(o + obj_speed_x, 0);
    SetX(o, PlayerX());
    SetY(o, PlayerY());
    cedar_ring31_retire_satellites();
    c.a1 = o;
    const uint32_t parent = rd32(o + kParent);
    if (ActiveOfType(parent, false)) wr8(parent + 66, 255);
  }
  c.resume = cedar_resume_script;
  Set8(kWrStatusEffect, 0);
  Set8(kWrSlot2Hold, 0);
}

void cedar_ring31_centre_end() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  wr8(o + obj_hit_flags, 0);
  Bits(o, obj_state, kObjRetiring);
  cedar_ring31_retire_satellites();
  c.a1 = o;
  const uint32_t parent = rd32(o + kParent);
  if (ActiveOfType(parent, true)) wr8(parent + 66, 0);
  c.resume = cedar_resume_park;
}

void cedar_ring31_retire_satellites() {
  const uint32_t o = C().a1;
  for (uint32_t i = 0; i < 6; ++i) {
    const uint32_t s = rd32(o + kSats + 4 * i);
    // The type test passes over a record that has since been given to another type. Null slots are
    // those no satellite registered in.
    if (s != 0 && rd8(s + obj_family) == kRingType) Bits(s, obj_state, kObjRetiring);
  }
}

void cedar_ring31_morph_player() {
  // Form bit 2 blocks the morph: form 6 leaves the player routine alone, form 3 has it replaced.
  if ((rd8(cedar_player() + kPlayerForm) & 4) == 0)
    wr32(cedar_wram(kWrPlayerHookAt), cedar_routine_addr(cedar_players::cedar_player_morph_start));
}

void cedar_ring31_weaken_player() {
  if (rd8(cedar_player() + kPlayerForm) == 0) return;
  wr32(cedar_wram(kWrPlayerHookAt), cedar_routine_addr(cedar_players::cedar_player_weaken_start));
  TitleEventHook(1, 1);
}
