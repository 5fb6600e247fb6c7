// The object pools and the per-frame lists: allocation from the free
// stacks, the pools' set-up, the draw calls with their visibility test,
// the acknowledge of a new attack and the retirement far off screen.
#include "shell/system/debug_print.h"
#include "titles/birch/objects/object_library.h"

BirchObjectDiagnostics birch_obj_diag;

namespace birch::obj {

namespace {

constexpr SpriteWindow Window(int16_t x_margin, int16_t y_margin, bool grid) {
  return {x_margin, int16_t(384 + 2 * x_margin), y_margin, int16_t(grid ? 256 + 2 * y_margin : 256 + y_margin)};
}

using WindowTable = std::array<SpriteWindow, kSpriteWindowCount>;

constexpr WindowTable MakeWindows() {
  WindowTable t{};
  // The small sprites: a 6 x 6 grid of margins.
  for (uint32_t i = 0; i < 36; ++i) t[i] = Window(int16_t(8 * (1 + i / 6)), int16_t(8 * (1 + i % 6)), true);
  t[21] = Window(32, 64, true);
  // The rest: the common window but for the large and the flat sprites.
  for (uint32_t i = 36; i < kSpriteWindowCount; ++i) t[i] = Window(32, 64, false);
  for (uint32_t i = 81; i <= 103; ++i) t[i] = Window(48, 80, false);
  for (uint32_t i = 863; i <= 887; ++i) t[i] = Window(64, 128, false);
  t[1292] = t[1293] = Window(64, 1, false);
  t[1342] = Window(144, 16, false);
  return t;
}

uint32_t A5() { return BirchA5(); }

// The index of a record among the pooled records (A, B, C), or -1 when it
// is not a record of pool p.
int32_t PoolSlot(uint32_t p, uint32_t record) {
  const PoolPlace& pool = kPools[p];
  const uint32_t first = A5() + pool.array;
  if (record < first || (record - first) % kObjectBytes != 0) return -1;
  const uint32_t i = (record - first) / kObjectBytes;
  if (i >= pool.records) return -1;
  uint32_t base = 0;
  for (uint32_t q = 0; q < p; ++q) base += kPools[q].records;
  return int32_t(base + i);
}

void Push(uint32_t pointer, uint32_t handle) {
  const uint32_t top = BirchHandleAddr(rd16(A5() + pointer)) - 2;
  wr16(top, handle);
  wr16(A5() + pointer, BirchHandleOf(top));
}

void Alloc(uint32_t p) {
  const PoolPlace& pool = kPools[p];
  const uint32_t a5 = A5();
  const uint32_t count = rd8(a5 + pool.count);
  if (count == 0) {
    cpu.d0 = 1;
    cpu.result = 1;
    return;
  }
  const uint32_t at = BirchHandleAddr(rd16(a5 + pool.pointer));
  cpu.a1 = BirchHandleAddr(rd16(at));
  wr16(a5 + pool.pointer, BirchHandleOf(at + 2));
  wr8(a5 + pool.count, count - 1);
  const int32_t slot = PoolSlot(p, cpu.a1);
  if (slot >= 0) birch_obj_diag.in_pool[slot] = 0;
  cpu.d0 = 0;
  cpu.result = 0;
}

void Free(uint32_t p) {
  const PoolPlace& pool = kPools[p];
  const int32_t slot = PoolSlot(p, cpu.a0);
  const uint32_t count = rd8(A5() + pool.count);
  // A second free, or a free into another pool, would put a handle on a
  // stack twice and hand one record to two spawners.
  if (slot < 0 || birch_obj_diag.in_pool[slot] != 0 || count >= pool.records) {
    ++birch_obj_diag.free_refusals;
    DebugPrint("BIRCH: free of record %04X to pool %c refused (%s)\n", BirchHandleOf(cpu.a0), "ABC"[p],
               slot < 0 ? "not of this pool" : "already free");
    return;
  }
  birch_obj_diag.in_pool[slot] = 1;
  Push(pool.pointer, BirchHandleOf(cpu.a0));
  wr8(A5() + pool.count, count + 1);
}

// The hit list of the default draw call: list 3 while a throw or knock-away
// reaction carries the record.
uint32_t DisplayList(uint32_t o) {
  const uint32_t reaction = rd8(o + kReaction);
  return rd8(o + kInReaction) != 0 && (reaction == 2 || reaction == 4) ? kBirchContactThrown : kBirchContactEnemies;
}

void Link(uint32_t list) {
  birch_obj_sprite_ack();
  birch_contact_push(list, cpu.a0);
  birch_display3_push();
}

}  // namespace

constinit const WindowTable BirchSpriteWindowTable = MakeWindows();

}  // namespace birch::obj

using namespace birch;
using namespace birch::obj;

void birch_empty() {}

// ---- Pools -----------------------------------------------------------------------------------

void birch_obj_pools_init() {
  const uint32_t a5 = A5();
  uint32_t slot = 0;
  for (const PoolPlace& pool : kPools) {
    wr16(a5 + pool.pointer, BirchHandleOf(a5 + pool.top));
    for (uint32_t i = 0; i < pool.records; ++i) {
      const uint32_t o = a5 + pool.array + i * kObjectBytes;
      // Only these fields: a reused record keeps the rest of what it held.
      wr16(o + kStatus, 0);
      wr16(o + kRoutine, 0);
      wr16(o + kWork4, 0);
      wr8(o + kCarrier, 0);
      wr8(o + kReaction, 0);
      wr8(o + kPoolId, pool.pool_id);
      wr8(o + kPoolIndex, i);
      Push(pool.pointer, BirchHandleOf(o));
      birch_obj_diag.in_pool[slot++] = 1;
    }
    wr8(a5 + pool.count, pool.records);
  }
  wr8(a5 + kDrawCount, 0);
  wr16(a5 + kDrawPointer, BirchHandleOf(a5 + kDrawTop));
  birch_contact_lists_reset();
}

void birch_obj_alloc_a() { Alloc(0); }
void birch_obj_alloc_b() { Alloc(1); }
void birch_obj_alloc_c() { Alloc(2); }
void birch_obj_alloc_aux() { birch_alloc_first_free(kAuxObjects, 2, kObjectBytes); }

void birch_obj_free_a() { Free(0); }
void birch_obj_free_b() { Free(1); }
void birch_obj_free_c() { Free(2); }

void birch_obj_retire_free_c() {
  const uint32_t o = cpu.a0;
  wr8(o + kStatus, 0);
  wr16(o + kRoutine, 0);
  wr16(o + kWork4, 0);
  birch_obj_free_c();
}

// ---- Draw calls -------------------------------------------------------------------------------

void birch_obj_visible() {
  const uint32_t o = cpu.a0, a5 = A5();
  const uint32_t entry = rd16(o + kSpriteDef) >> 2;
  uint32_t visible = 0;
  if (entry < kSpriteWindowCount) {
    const SpriteWindow& e = BirchSpriteWindowTable[entry];
    // Left of the window the difference wraps to a large number.
    const uint16_t sx = uint16_t(rd16(o + kXi) - rd16(a5 + kCameraX) + uint32_t(e.x_margin));
    const uint16_t sy = uint16_t(rd16(o + kZi) + rd16(o + kYi) - rd16(a5 + kCameraY) + uint32_t(e.y_margin));
    visible = sx < uint16_t(e.x_window) && sy < uint16_t(e.y_window) ? 1 : 0;
  }
  wr8(o + kVisible, visible);
}

void birch_obj_sprite_ack() {
  const uint32_t o = cpu.a0;
  if (rd8(o + kAttackIdNew) == 0) return;
  wr8(o + kAttackIdNew, 0);
  wr8(o + kHitGiven, 0);
}

void birch_display3_push() {
  const uint32_t a5 = A5();
  const uint32_t count = rd8(a5 + kDrawCount);
  // 73 records can draw, the list holds 70.
  if (count >= kDrawRoom) {
    ++birch_obj_diag.draw_drops;
    return;
  }
  Push(kDrawPointer, BirchHandleOf(cpu.a0));
  wr8(a5 + kDrawCount, count + 1);
}

void birch_obj_link_display() { Link(DisplayList(cpu.a0)); }
void birch_obj_link_list1() { Link(kBirchContactHazards); }
void birch_obj_link_list2() { Link(kBirchContactItems); }
void birch_obj_link_display3() {
  birch_obj_sprite_ack();
  birch_display3_push();
}

void birch_obj_draw() {
  birch_obj_visible();
  birch_obj_link_display();
}
void birch_obj_draw_list1() {
  birch_obj_visible();
  birch_obj_link_list1();
}
void birch_obj_draw_list2() {
  birch_obj_visible();
  birch_obj_link_list2();
}
void birch_obj_draw3() {
  birch_obj_visible();
  birch_obj_link_display3();
}

void birch_obj_cull_far() {
  const uint32_t o = cpu.a0;
  const uint16_t d = uint16_t(rd16(o + kXi) - rd16(A5() + kCameraX) + 128);
  if (d < 704) return;
  wr8(o + kRoutine, 6);
  wr8(o + kSubroutine, 0);
  wr16(o + kWork4, 0);
}
