// Column pieces (enemies/parts.h): the flyer's spawner and the piece's
// state and hit routines, run by the object step through its family.
#include "titles/cedar/data/part_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/enemies/parts.h"
#include "titles/cedar/enemies/walker_common.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"

namespace pd = cedar_part_data;
using namespace cedar_walkers;

namespace {

// A generator calls the spawner to add one piece at the end of its column; each piece then runs
// its step routine once a frame. Pieces are linked only at birth, when a new one copies position
// and speed from the generator's newest. After that they share just their group's entry, which
// holds the animation counter and the destroyed flag that makes them fall. A step tests that flag
// first, and only a piece that is not falling animates and checks its range.
CedarCpuState& C() { return cedar_cpu; }
const CedarRoutine kPieceFamily[] = {cedar_spawn_pair_b_keep, cedar_piece_step, cedar_piece_hit};
CEDAR_FAMILY(kPieceFamily);

// The offset wraps at 256, so group 33 (264) shares the entry of group 1 (8).
uint32_t Group(uint32_t o) { return cedar_wram(cedar_piece_group(rd8(o + kPieceGroup))); }

// The generator's newest piece, while it is one: +72 is never cleared, so
// the record it names may have left and been taken by another object.
uint32_t Predecessor(uint32_t gen) {
  const uint32_t p = rd32(gen + kPieceNewest);
  const CedarObjPool& b = kCedarPools[kPoolB];
  const uint32_t first = cedar_wram(b.objects);
  // The address must be the exact start of a pool-B record before any field behind it is read.
  if (p < first || p >= first + b.record_bytes * uint32_t(b.count) || (p - first) % b.record_bytes != 0) return 0;
  if ((rd8(p + obj_state) & kObjActive) == 0 || rd8(p + obj_family) != kPieceType || rd8(p + obj_pool) != 'B' ||
      rd8(p + kPieceGroup) != rd8(gen + kPieceGroup))
    return 0;
  return p;
}

}  // namespace

// In: a1 = the generator, which is also a1 on return. d0.w tells the caller whether a piece was
// made: 1, or the 0 left by the failed take.
void cedar_spawn_pair_b_keep() {
  CedarCpuState& c = C();
  const uint32_t gen = c.a1;
  c.a2 = gen;
  cedar_spawn_pair_b();
  if ((c.d0 & 0xffff) != 0) {
    c.a2 = gen;
    cedar_piece_setup();
    set_w(c.d0, 1);
  }
  c.a1 = gen;
}

void cedar_spawn_pair_b() {
  CedarCpuState& c = C();
  const uint32_t a1 = c.a1;
  cedar_obj_alloc_b();
  if ((c.d0 & 0xffff) == 0) cedar_obj_alloc_b();
  c.a1 = a1;
  if ((c.d0 & 0xffff) == 0) return;
  // a1 must take the address before the clearing, which moves a0 past the object.
  c.a1 = c.a0;
  cedar_obj_clear_upper();
  wr8(c.a1 + obj_pool, 'B');
  set_w(c.d0, 1);
}

void cedar_obj_clear_upper() {
  CedarCpuState& c = C();
  for (uint32_t f = 64; f < 128; f += 4) wr32(c.a0 + f, 0);
  c.a0 += kCedarObjectBytes;
}

void cedar_piece_setup() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1, gen = c.a2;
  wr8(o + obj_state, kObjActive);
  wr8(o + obj_motion, rd8(gen + obj_motion));
  wr8(o + obj_family, kPieceType);
  wr8(o + obj_kind, 'B');
  wr8(o + obj_hp, 3);
  wr8(o + obj_control, kCtlMain);
  wr8(o + obj_hit_flags, 0x8a);
  wr8(o + obj_hitbox_kind, 84);
  wr8(o + obj_box2_kind, 76);
  wr32(o + obj_code, cedar_routine_addr(cedar_spawn_pair_b_keep));
  NameRoutine(obj_once_offset, cedar_piece_hit);
  NameRoutine(obj_state_offset, cedar_piece_step);
  // The piece keeps its own copies of count, group, range and the generator's height, so its range
  // stays centred on its birth even when the generator moves on.
  wr8(o + kPieceCount, rd8(gen + 67));
  wr8(o + kPieceGroup, rd8(gen + kPieceGroup));
  wr16(o + kPieceBirthY, uint16_t(Y(gen)));
  wr16(o + kPieceRange, rd16(gen + kPieceRange));
  wr32(o + obj_frames, Addr(pd::cedar_piece_frames[1]));
  if (rd8(gen + kPieceSpecial) != 0) {
    wr32(o + obj_frames, Addr(pd::cedar_piece_frames[2]));
    wr8(o + kPieceSpecial, 255);
  }
  // The old newest piece must be read before +72 is overwritten, or the new piece would find
  // itself as its predecessor.
  const uint32_t pred = Predecessor(gen);
  wr32(gen + kPieceNewest, o);
  // Pieces stand 14 pixels apart: behind one at Y 200 the next starts at 186 when motion bit 0x10
  // is set, otherwise at 214.
  const int dy = (rd8(gen + obj_motion) & 0x10) ? -14 : 14;
  if (pred != 0) {
    wr16(o + obj_speed_y, rd16(pred + obj_speed_y));
    wr16(o + obj_accel_y, rd16(pred + obj_accel_y));
    wr32(o + obj_x, rd32(pred + obj_x));
    SetY(o, Y(pred) + dy);
  } else {
    wr16(o + obj_speed_y, 0);
    wr16(o + obj_accel_y, 0);
    wr32(o + obj_x, 0);
    SetY(o, dy);
  }
  c.a1 = o;
}

void cedar_piece_step() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  Bits(o, obj_control, kCtlMain);
  cedar_piece_group_fall();
  c.a1 = o;
  // A falling piece skips both calls, since they would overwrite the pattern and frames that the
  // fall has just set.
  if ((c.d0 & 0xffff) == 0) {
    cedar_piece_animate();
    c.a1 = o;
    cedar_piece_range_check();
    c.a1 = o;
  }
  c.resume = cedar_resume_script;
}

void cedar_piece_group_fall() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  set_w(c.d0, 0);
  // The destroyed flag is read and not cleared, so every piece of the group finds it on its own
  // step.
  if (rd8(Group(o) + 1) == 0) return;
  wr8(o + obj_pattern, 0);
  wr8(o + obj_frame_timer, 0);
  wr16(o + obj_accel_y, uint16_t(-16));
  wr32(o + obj_script, Addr(pd::cedar_piece_fall_script));
  wr32(o + obj_frames, Addr(pd::cedar_piece_frames[3]));
  // This replaces the whole byte, dropping the kCtlMain that the step set just before.
  wr8(o + obj_control, kCtlRetireParked | kCtlScript);
  // The hit flags start as 0x8a, so 0x80 is left.
  ClearBits(o, obj_hit_flags, 0x0a);
  set_w(c.d0, 1);
}

void cedar_piece_animate() {
  const uint32_t o = C().a1, g = Group(o);
  // Each piece that steps on such a frame advances the shared counter. With three pieces and the
  // counter at 4, they show 5, 0 and 1; on the next three frames all show 1.
  if ((W8(kWrFrameCounter) & 3) == 0) {
    uint8_t n = uint8_t(rd8(g) + 1u);
    if (n == 6) n = 0;
    wr8(g, n);
  }
  wr8(o + obj_pattern, rd8(g));
}

void cedar_piece_range_check() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  const uint16_t range = rd16(o + kPieceRange);
  // One unsigned comparison covers both ends. With birth at 200 and range 50, Y 150 gives 100 and
  // Y 250 gives 0, both inside; Y 149 gives 101 and Y 251 wraps to 65535, both outside.
  if (uint16_t(rd16(o + kPieceBirthY) + range - uint16_t(Y(o))) <= uint32_t(2 * range)) return;
  wr8(o + obj_frame_timer, 0);
  wr8(o + obj_pattern, 2);
  wr32(o + obj_frames, Addr(pd::cedar_piece_frames[3]));
  Bits(o, obj_state, kObjRetiring);
  // Only the piece with count 0 goes on to the side flyer. The group's busy byte is cleared here
  // only if that call leaves d0.w at 0.
  if (rd8(o + kPieceCount) != 0) return;
  cedar_sideflyer_spawn_beside();
  c.a1 = o;
  if ((c.d0 & 0xffff) == 0) wr8(Group(o) + 2, 0);
}

void cedar_piece_hit() {
  const uint32_t o = C().a1;
  // A piece starts with 3 hit points, but after any hit it stands at 1, so hits do not add up.
  wr8(o + obj_hp, 1);
  ClearBits(o, obj_hit_flags, 0x30);
  C().resume = cedar_resume_script;
}
