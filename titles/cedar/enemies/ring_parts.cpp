// The ring's start and its twelve parts. The start builds the group: the
// core, and twelve pool-C parts numbered by their records' addresses,
// highest first, each pointing back at the core and run by the pool-C
// runner. A part sits in its slot with a small jitter, follows the core or
// keeps rigidly to it while the core charges, circles it on its ring while
// the core attacks (stopping the player's shots), flies back to its slot
// after, and breaks away when the core is gone.
#include "titles/cedar/data/ring_data.h"
#include "titles/cedar/enemies/group.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/enemies/segments.h"
#include "titles/cedar/objects/channels.h"
#include "titles/cedar/objects/directions.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace rd = cedar_ring_data;
using cedar_segments::Draw;

constexpr cedar_group::Group kParts{80, rd::kRingParts, kPoolC};
// The core's fields the parts read.
constexpr uint32_t kCoreCharge = 98, kCoreAlive = 112, kCoreHome = 118, kCoreAttack = 119, kCoreSubtypeCopy = 71,
                   kCoreSubtype = 102;
// The parts'.
constexpr uint32_t kPhase = 65, kStep = 66, kDetachKind = 67, kOrbitSpeed = 68, kDir = 69, kTimer = 70, kSlotX = 80,
                   kSlotY = 82, kJitterX = 84, kJitterY = 86, kRigidX = 88, kRigidY = 90, kFirstLook = 92,
                   kFirstKind = 93, kSecondLook = 94, kSecondKind = 95, kCore = 100, kOrbiting = 119, kCopyX = 122,
                   kCopyY = 126;

uint32_t Core(uint32_t s) { return rd32(s + kCore); }
// A random channel's draw AND 15, a1 kept.
uint8_t Chan(CedarRoutine channel, uint32_t s) {
  channel();
  cedar_cpu.a1 = s;
  return uint8_t(cedar_cpu.d0 & 15);
}
const rd::RingPart& Data(uint32_t s) { return rd::cedar_ring_parts[(rd8(s + kObjVariant) / 2 - 1) % rd::kRingParts]; }
int16_t Word(uint32_t at) { return cs::I16(at); }
void SetXY(uint32_t s, int32_t x, int32_t y) {
  wr16(s + kObjX + 2, cs::U16(x));
  wr16(s + kObjY + 2, cs::U16(y));
}

void SetLook(uint32_t s, uint8_t look) {
  const rd::RingLook& l = rd::cedar_ring_looks[(look / 2) % 3];
  wr8(s + kObjHitBox, l.hit);
  wr8(s + kObjBox, l.second);
  cs::LoadFrames(s, l.frames);
}

void Common(uint32_t o, CedarRoutine routine) {
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjState, 1);
  wr8(o + kObjCollide, 134);
  wr8(o + kObjType, kCedarRingType);
  wr32(o + kObjRoutine, cedar_routine_addr(routine));
  wr16(o + kObjRoutineOffset, 0);
}

// The 16-direction from the part to a point.
void AimAt(uint32_t s, int32_t x, int32_t y) {
  CedarCpuState& c = cedar_cpu;
  c.a1 = s;
  set_w(c.d0, cs::U16(x));
  set_w(c.d1, cs::U16(y));
  cedar_obj_dir_to_point();
  c.a1 = s;
  wr8(s + kDir, uint8_t(((((c.d6 & 0xff) >> 3) + 1) >> 1) & 15));
}

void Fly(uint32_t s) {
  cedar_cpu.a1 = s;
  cedar_obj_add_offset();
  cs::TickFrames(s);
}

int32_t SlotX(uint32_t s) { return cs::X(Core(s)) + Word(s + kSlotX); }
int32_t SlotY(uint32_t s) { return cs::Y(Core(s)) + Word(s + kSlotY); }

// Back at the slot it counts itself home with the core.
void Homing(uint32_t s) {
  cedar_cpu.a1 = s;
  cedar_obj_add_offset();
  const int32_t dx = SlotX(s) - cs::X(s), dy = SlotY(s) - cs::Y(s);
  if (dx >= -5 && dx <= 5 && dy >= -5 && dy <= 4) {
    wr8(Core(s) + kCoreHome, rd8(Core(s) + kCoreHome) + 1u);
    wr8(s + kStep, 4);
  }
  cs::TickFrames(s);
}

// A step of the jitter: words r and r + 1 of the radius-256 table, read
// as one run of 32 words; an offset outside -4..3 becomes 4.
void Jitter(uint32_t s, uint32_t d7) {
  if (!cs::Beat(d7, 1)) return;
  const int r = Draw(15);
  const int16_t* words = &rd::cedar_ring_dir256[0][0];
  for (const auto& [field, word] : {std::pair{kJitterX, words[r]}, std::pair{kJitterY, words[r + 1]}}) {
    int16_t v = int16_t(Word(s + field) + (word >> 8));
    if (v < -4 || v > 3) v = 4;
    wr16(s + field, uint16_t(v));
  }
}

void Return(uint32_t s, uint32_t d7) {
  const uint32_t core = Core(s);
  switch (rd8(s + kStep)) {
    case 0:
    case 1:
      if (!cs::Beat(d7, 3)) return;
      wr8(s + kStep, 2);
      wr32(s + kObjScript, Addr(rd::cedar_ring_dir768.data()));
      AimAt(s, SlotX(s), SlotY(s));
      return Homing(s);
    case 2:
    case 3:
      if (cs::Beat(d7, 7)) AimAt(s, SlotX(s), SlotY(s));
      return Homing(s);
    default:
      if (rd8(core + kCoreAttack) != 0) {
        wr8(s + kPhase, 4);
        wr8(s + kOrbiting, 1);
        wr8(s + kStep, 0);
      } else if (rd8(core + kCoreCharge) != 0) {
        wr8(s + kPhase, 2);
        wr8(s + kStep, 0);
        wr8(s + kDetachKind, rd8(core + kCoreCharge) - 2u);
      }
      SetXY(s, cs::X(core) + Word(s + kSlotX) + Word(s + kJitterX), cs::Y(core) + Word(s + kSlotY) + Word(s + kJitterY));
      cs::TickFrames(s);
      return Jitter(s, d7);
  }
}

void Charge(uint32_t s, uint32_t d7) {
  const uint32_t core = Core(s);
  switch (rd8(s + kStep)) {
    case 0:
    case 1:
      wr8(s + kStep, 2);
      if (Data(s).detaches) {
        wr8(s + kTimer, rd::cedar_ring_follow_delays[Chan(cedar_rand_chan7, s)]);
        wr32(s + kObjScript, Addr(rd::cedar_ring_dir512.data()));
      } else {
        wr8(s + kStep, 6);
      }
      break;
    case 2:
    case 3:
      if (cs::CountDown(s + kTimer)) {
        wr8(s + kStep, 4);
        AimAt(s, cs::X(core), cs::Y(core));
        Fly(s);
      }
      break;
    case 4:
    case 5:
      if (cs::Beat(d7, 7)) AimAt(s, cs::X(core), cs::Y(core));
      Fly(s);
      break;
    default:
      SetXY(s, cs::X(core) + Word(s + kRigidX) + Word(s + kJitterX), cs::Y(core) + Word(s + kRigidY) + Word(s + kJitterY));
      cs::TickFrames(s);
      break;
  }
  if (rd8(core + kCoreCharge) == 0) {
    wr8(s + kPhase, 0);
    wr8(s + kStep, 0);
  }
}

void Orbit(uint32_t s, uint32_t d7) {
  const uint32_t core = Core(s);
  if (rd8(s + kStep) < 2) {
    wr8(s + kStep, 2);
    wr8(s + kDir, Data(s).start_angle);
    wr32(s + kObjScript, Addr(rd::cedar_ring_orbits[Data(s).ring % 2]->data()));
    wr8(s + kObjKind, rd8(s + kSecondKind));
    SetLook(s, rd8(s + kSecondLook));
  } else if (rd8(core + kCoreAttack) == 0) {
    wr8(s + kPhase, 0);
    wr8(s + kStep, 0);
    wr8(s + kOrbiting, 0);
    wr8(s + kObjKind, rd8(s + kFirstKind));
    SetLook(s, rd8(s + kFirstLook));
  } else {
    wr8(s + kDir, (rd8(s + kDir) + rd8(s + kOrbitSpeed)) & 63);
    const CedarDirVector& at = (*rd::cedar_ring_orbits[Data(s).ring % 2])[rd8(s + kDir)];
    SetXY(s, cs::X(core) + at[0], cs::Y(core) + at[1]);
  }
  if (!cs::Beat(d7, 3)) return;
  cedar_cpu.a1 = s;
  cedar_obj_hit_by_shots();
  cedar_cpu.a1 = s;
}

void Init(uint32_t s) {
  const rd::RingPart& d = Data(s);
  cs::Next(s);
  wr8(s + kStep, 4);  // attached
  wr16(s + kCopyX, cs::U16(cs::X(s)));
  wr16(s + kCopyY, cs::U16(cs::Y(s)));
  wr16(s + kSlotX, cs::U16(d.slot_x));
  wr16(s + kSlotY, cs::U16(d.slot_y));
  wr16(s + kRigidX, cs::U16(d.slot_x));
  wr16(s + kRigidY, cs::U16(d.slot_y));
  wr8(s + kObjSize, 17);
  wr32(s + kObjFrames, Addr(rd::cedar_ring_sprites));
  wr8(s + 74, 0);
  wr16(s + kJitterX, 0);
  wr16(s + kJitterY, 0);
  wr8(s + kSecondLook, d.second_look);
  wr8(s + kSecondKind, uint8_t(d.second_kind));
  wr8(s + kFirstLook, d.first_look);
  wr8(s + kFirstKind, uint8_t(d.first_kind));
  wr8(s + kObjKind, uint8_t(d.first_kind));
  wr8(s + kOrbitSpeed, rd::OrbitSpeed(d.second_look));
  SetLook(s, d.first_look);
}

void Run(uint32_t s, uint32_t d7) {
  switch (rd8(s + kPhase)) {
    case 0: case 1: Return(s, d7); break;
    case 2: case 3: Charge(s, d7); break;
    case 4: case 5: Orbit(s, d7); break;
    default: break;
  }
  cs::Draw(s);
  if (rd8(Core(s) + kCoreAlive) == 0) {
    cs::SetState(s, 4);
    cs::SetSub(s, 0);
    return;
  }
  if (!cs::Beat(d7, 3) || rd8(s + kObjVisible) == 0) return;
  if (rd8(s + kOrbiting) != 0) {
    cedar_cpu.a1 = s;
    cedar_obj_hit_by_shots();
  }
  cedar_cpu.a1 = s;
  cedar_obj_touch_player();
  cedar_cpu.a1 = s;
}

// The parts' addresses (and the cleared slots of a take that failed) lie
// over the core's later fields, its subtype among them: it comes back
// from the copy at +71, so that the core still enters in its turn.
void KeepSubtype(uint32_t core) { wr8(core + kCoreSubtype, rd8(core + kCoreSubtypeCopy)); }

void BreakAway(uint32_t s) {
  switch (cs::Sub(s)) {
    case 0:
    case 1:
      cs::SetSub(s, 2);
      wr32(s + kObjScript, Addr(rd::cedar_ring_dir640.data()));
      wr8(s + kDir, Chan(cedar_rand_chan7, s));
      wr8(s + kTimer, rd::cedar_ring_break_delays[Chan(cedar_rand_chan0, s)]);
      break;
    case 2:
    case 3:
      cs::TickFrames(s);
      if (cs::CountDown(s + kTimer)) {
        cs::SetSub(s, 4);
        wr8(s + kTimer, 15);
        cs::LoadFrames(s, rd::cedar_ring_break_frames[rd::BreakList(rd8(s + kObjVariant) / 2)]);
      }
      break;
    default:
      if (cs::CountDown(s + kTimer)) cs::SetState(s, 6);
      Fly(s);
      break;
  }
  cs::Draw(s);
}

}  // namespace

void cedar_ring_start() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t core = c.a1;
  wr8(core + kCoreSubtypeCopy, rd8(core + kObjVariant));
  wr8(core + kCoreSubtype, rd8(core + kObjVariant));
  Common(core, cedar_ring_part_run);
  wr8(core + kObjVariant, 0);
  wr32(core + kObjRoutine, cedar_routine_addr(cedar_ring_core_run));
  wr16(core + 90, 0);
  // Twelve parts or none: with too few records (or a take failing all
  // the same, whose parts go back) the core runs alone.
  if (!cedar_group::Take(core, kParts, rd::kRingParts)) return KeepSubtype(core);
  // Numbered by address, highest first.
  for (int i = 0; i < rd::kRingParts; ++i)
    for (int j = i + 1; j < rd::kRingParts; ++j) {
      const uint32_t a = cedar_group::Child(core, kParts, i), b = cedar_group::Child(core, kParts, j);
      if (b > a) {
        wr32(core + 80 + 4 * uint32_t(i), b);
        wr32(core + 80 + 4 * uint32_t(j), a);
      }
    }
  for (int k = 1; k <= rd::kRingParts; ++k) {
    const uint32_t s = cedar_group::Child(core, kParts, k - 1);
    Common(s, cedar_ring_part_run);
    wr8(s + kObjVariant, uint8_t(2 * k));
    wr32(s + kCore, core);
  }
  KeepSubtype(core);
  c.a1 = core;
}

void cedar_ring_part_run() {
  const uint32_t s = cedar_cpu.a1, d7 = cedar_cpu.d7;
  switch (cs::State(s) >> 1) {
    case 0: return Init(s);
    case 1: return Run(s, d7);
    case 2: return BreakAway(s);
    default:
      cedar_cpu.a1 = s;
      return cedar_obj_free_c();
  }
}
