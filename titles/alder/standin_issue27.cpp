// STAND-INS until their owners land: the stage flow's services that the
// enemy lists call (random numbers, aiming, movers, items), the
// kind handlers of lists A, C and D that other parts of the program build,
// and the spawn routines of those kinds. Every definition is weak, so the
// real routine replaces it at link time. A stand-in kind handler frees its
// object, so no slot is kept for ever.
#include "titles/alder/enemy_support.h"
#include "titles/alder/sine_table.h"

#define ALDER_STANDIN __attribute__((weak))

namespace {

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

// ---- Kinds of lists A, B, C and D built elsewhere: they free their object ----------------------

#define ALDER_STANDIN_KIND(name) \
  ALDER_STANDIN void name() { FreeOwned(); }

#define A(n) ALDER_STANDIN_KIND(alder_kind_a##n)
A(38) A(41) A(42) A(44) A(45) A(58) A(65) A(76)
#undef A
#define C(n) ALDER_STANDIN_KIND(alder_kind_c##n)
C(35) C(36) C(37) C(38) C(39) C(40) C(41) C(42) C(43) C(44) C(45) C(49) C(50) C(51) C(52) C(54) C(55) C(56) C(57)
C(58) C(59) C(60) C(62) C(63) C(64) C(65) C(66) C(67)
#undef C
#define D(n) ALDER_STANDIN_KIND(alder_kind_d##n)
D(23)
#undef D

// ---- Spawn routines of those kinds -------------------------------------------------------------

ALDER_STANDIN void alder_spawn_c55_here() { Spawn(alder_obj_alloc_c, 0x81, 55, 0, false); }
ALDER_STANDIN void alder_spawn_c64_here() { Spawn(alder_obj_alloc_c, 0x81, 64, 0, false); }
