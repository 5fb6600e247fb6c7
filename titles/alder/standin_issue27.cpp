// STAND-INS until their owners land: the stage flow's services that the
// enemy lists call (random numbers, aiming, movers, items, hit checks), the
// kind handlers of lists A, C and D that other parts of the program build,
// and the spawn routines of those kinds. Every definition is weak, so the
// real routine replaces it at link time. A stand-in kind handler frees its
// object, so no slot is kept for ever.
#include "titles/alder/enemy_support.h"
#include "titles/alder/sine_table.h"

#define ALDER_STANDIN __attribute__((weak))

namespace {

// ---- Hit boxes: the centre (position + offsets +0x12, +0x14) and the half
// sizes (+0x16, +0x18) of two objects overlap.
bool Overlap(uint32_t a, uint32_t b) {
  const int32_t ax = kit::Px(a) + sx16(rd16(a + 0x12)), ay = kit::Py(a) + sx16(rd16(a + 0x14));
  const int32_t bx = kit::Px(b) + sx16(rd16(b + 0x12)), by = kit::Py(b) + sx16(rd16(b + 0x14));
  const int32_t dx = ax > bx ? ax - bx : bx - ax, dy = ay > by ? ay - by : by - ay;
  return dx < sx16(rd16(a + 0x16)) + sx16(rd16(b + 0x16)) && dy < sx16(rd16(a + 0x18)) + sx16(rd16(b + 0x18));
}

// A hit that takes `damage` from the current object's hit points: below 0
// the object is destroyed (0 survives).
void TakeDamage(uint32_t damage) {
  int32_t hp = kit::SW(kObjHitPoints) - sx16(damage);
  if (hp < 0) {
    hp = 0;
    kit::Destroy(cpu.a6);
  }
  kit::SetW(kObjHitPoints, uint32_t(hp));
}

void OrHitFlags(uint32_t bits) { wr8(cpu.a5 + kHitFlag, rd8(cpu.a5 + kHitFlag) | bits); }

// The free routine of the list whose slots hold `slot`.
void FreeOwned() {
  const uint32_t offset = cpu.a6 - cpu.a5;
  struct Owner {
    const ObjectListGeometry* list;
    Routine free;
  };
  static const Owner kOwners[] = {{&kListA, alder_obj_free_a}, {&kListB, alder_obj_free_b}, {&kListC, alder_obj_free_c},
                                  {&kListD, alder_obj_free_d}, {&kListE, alder_obj_free_e}, {&kListF, alder_obj_free_f}};
  for (const Owner& o : kOwners) {
    if (offset >= o.list->first_slot && offset < o.list->first_slot + o.list->slots * o.list->slot_bytes) {
      return o.free();
    }
  }
}

// A new object of a list in a4 at the current object's whole-pixel position.
bool Spawn(Routine alloc, uint32_t active, uint32_t kind, uint32_t sub_kind, bool linked) {
  if (!kit::Take(alloc)) return false;
  wr8(cpu.a4 + kObjActive, active);
  wr8(cpu.a4 + kObjKind, kind);
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  kit::CopyPos(cpu.a4, cpu.a6);
  if (linked) wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
  return true;
}

}  // namespace

// ---- Stage flow, players and shots ---------------------------------------------------------

ALDER_STANDIN void alder_random() {
  const uint32_t seed = (rd16(cpu.a5 + kRandomSeed) * 75u + 74u) & 0xffff;
  wr16(cpu.a5 + kRandomSeed, seed);
  cpu.d0 = (seed >> 8 ^ seed) & 0xff;
}

// The direction counted from straight down (0) toward the right (8) in the
// quadrant of |dx|, |dy|, folded into 32 steps by the signs.
ALDER_STANDIN void alder_aim_direction() {
  int32_t dx = sx16(cpu.d0 - uint32_t(kit::Px())), dy = sx16(cpu.d1 - uint32_t(kit::Py()));
  const bool left = dx < 0, up = dy < 0;
  dx = left ? -dx : dx;
  dy = up ? -dy : dy;
  uint32_t t = 0;
  for (int32_t k = 0; k < 8; ++k) {
    const int64_t sine = alder::Sine64(2 * k + 1), cosine = alder::Sine64(2 * k + 17);
    if (int64_t(dx) * cosine > int64_t(dy) * sine) ++t;
  }
  const uint32_t base = up ? 16 : 0;
  set_b(cpu.d0, ((left != up) ? base - t : base + t) & 31);
}

ALDER_STANDIN void alder_obj_move_dir() {
  const uint32_t table = kit::L(kObjStepTable);
  const uint32_t entry = table + 4 * (kit::B(kObjDirection) & alder_step_table_mask(table));
  kit::AddX(sx16(rd16(entry)) * 256);
  kit::AddY(sx16(rd16(entry + 2)) * 256);
  cpu.a0 = entry + 2;
  cpu.d0 = uint32_t(sx16(rd16(entry + 2)) * 256);
}

namespace {

// speed += acceleration (16-bit), then position +/- speed x 256.
void Accelerate(uint32_t speed, uint32_t accel, uint32_t position, int32_t sign) {
  const uint32_t v = (kit::W(speed) + uint32_t(sign) * kit::W(accel)) & 0xffff;
  kit::SetW(speed, v);
  cpu.d0 = uint32_t(sx16(v) * 256);
  kit::SetL(position, kit::L(position) + uint32_t(sign) * cpu.d0);
}

}  // namespace

ALDER_STANDIN void alder_obj_accel_x_add() { Accelerate(0x2a, 0x2e, kObjX, 1); }
ALDER_STANDIN void alder_obj_accel_y_add() { Accelerate(0x28, 0x2c, kObjY, 1); }
ALDER_STANDIN void alder_obj_accel_x_sub() { Accelerate(0x2a, 0x2e, kObjX, -1); }
ALDER_STANDIN void alder_obj_accel_y_sub() { Accelerate(0x28, 0x2c, kObjY, -1); }

ALDER_STANDIN void alder_drop_item() { Spawn(alder_obj_alloc_f, 0x81, 3, cpu.d0 & 0xff, false); }
ALDER_STANDIN void alder_spawn_f5_here() { Spawn(alder_obj_alloc_f, 0x81, 5, 0, false); }

// The player shots of the hit list, then the players' ships.
ALDER_STANDIN void alder_hit_check_small() {
  wr8(cpu.a5 + kHitFlag, 0);
  const uint32_t active = kit::B(kObjActive);
  if (active != 0) {
    const uint32_t count = rd16(cpu.a5 + kHitList) < 64 ? rd16(cpu.a5 + kHitList) : 64;
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t shot = rd32(cpu.a5 + kHitList + 2 + 4 * i);
      if (!Overlap(shot, cpu.a6)) continue;
      wr32(shot + kObjState, 4);
      kit::SetB(kObjOwner, rd8(shot + kObjOwner));
      if (active == 0x83) continue;
      TakeDamage(rd16(shot + kObjHitPoints));
      OrHitFlags(0x10);
    }
  }
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t ship = kit::Record(p) + 0x200;
    if (rd8(ship) != 14 || !Overlap(ship, cpu.a6)) continue;
    kit::SetB(kObjOwner, rd8(ship + kObjOwner));
    wr32(ship + kObjState, 4);
    if (active == 0x83) continue;
    TakeDamage(rd16(ship + kObjHitPoints));
    OrHitFlags(p ? 8 : 4);
  }
}
ALDER_STANDIN void alder_hit_check_small_entry() { alder_hit_check_small(); }
ALDER_STANDIN void alder_hit_check_small2() { alder_hit_check_small(); }
ALDER_STANDIN void alder_hit_check_large() { alder_hit_check_small(); }

ALDER_STANDIN void alder_hit_check_players() {
  if (kit::B(kObjVisible) == 0 || (kit::B(kObjActive) & 0x80) == 0) return;
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t record = kit::Record(p);
    if (!kit::Playing(record) || !Overlap(record, cpu.a6)) continue;
    wr32(record + kObjState, 4);
    kit::SetB(kObjOwner, rd8(record + kObjOwner));
    if (kit::B(kObjActive) == 0x83) continue;
    TakeDamage(rd16(record + kObjHitPoints));
    OrHitFlags(p ? 2 : 1);
  }
}

// ---- Kinds of lists A, B, C and D built elsewhere: they free their object ----------------------

#define ALDER_STANDIN_KIND(name) \
  ALDER_STANDIN void name() { FreeOwned(); }

#define A(n) ALDER_STANDIN_KIND(alder_kind_a##n)
A(1) A(2) A(3) A(4) A(5) A(7) A(8) A(9) A(10) A(11) A(12) A(13) A(14) A(15) A(16) A(17) A(18) A(19) A(20)
A(21) A(22) A(23) A(24) A(25) A(26) A(27) A(28) A(29) A(30) A(31) A(32) A(33) A(34) A(35) A(36) A(37) A(38) A(39)
A(40) A(41) A(42) A(43) A(44) A(45) A(46) A(47) A(48) A(50) A(51) A(52) A(53) A(54) A(55) A(56) A(57) A(58) A(59)
A(60) A(61) A(62) A(63) A(64) A(65) A(66) A(67) A(68) A(69) A(70) A(71) A(72) A(73) A(74) A(75) A(76) A(77) A(78)
A(80) A(81) A(82) A(83)
#undef A
#define C(n) ALDER_STANDIN_KIND(alder_kind_c##n)
C(35) C(36) C(37) C(38) C(39) C(40) C(41) C(42) C(43) C(44) C(45) C(49) C(50) C(51) C(52) C(54) C(55) C(56) C(57)
C(58) C(59) C(60) C(62) C(63) C(64) C(65) C(66) C(67)
#undef C
#define D(n) ALDER_STANDIN_KIND(alder_kind_d##n)
D(13) D(14) D(16) D(17) D(18) D(20) D(21) D(22) D(23) D(24) D(26) D(28) D(29) D(30) D(31) D(32)
#undef D

// ---- Spawn routines of those kinds -------------------------------------------------------------

ALDER_STANDIN void alder_spawn_a22_linked() { Spawn(alder_obj_alloc_a, 1, 22, 0, true); }
ALDER_STANDIN void alder_spawn_a23_4_prio32() {
  if (Spawn(alder_obj_alloc_a, 1, 23, 4, true)) wr8(cpu.a4 + kObjPriority, 32);
}
ALDER_STANDIN void alder_spawn_a23_linked() { Spawn(alder_obj_alloc_a, 1, 23, 0, true); }
ALDER_STANDIN void alder_spawn_a28_here() { Spawn(alder_obj_alloc_a, 1, 28, 0, false); }
ALDER_STANDIN void alder_spawn_a29_linked() { Spawn(alder_obj_alloc_a, 1, 29, 0, true); }
ALDER_STANDIN void alder_spawn_a36_here() { Spawn(alder_obj_alloc_a, 1, 36, 0, false); }
ALDER_STANDIN void alder_spawn_a68_linked() { Spawn(alder_obj_alloc_a, 1, 68, 0, true); }
ALDER_STANDIN void alder_spawn_a73_here() { Spawn(alder_obj_alloc_a, 1, 73, 0, false); }
ALDER_STANDIN void alder_spawn_c55_here() { Spawn(alder_obj_alloc_c, 0x81, 55, 0, false); }
ALDER_STANDIN void alder_spawn_c64_here() { Spawn(alder_obj_alloc_c, 0x81, 64, 0, false); }
