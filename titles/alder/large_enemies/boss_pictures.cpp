// List B kind 20 (also list C kind 61 and list A kind 49): still pictures
// of the bosses built from animated, unhittable objects, a parent and
// children held at fixed offsets from it. Sub-kinds 0-5 are six sets,
// sub-kind 6 makes all six at one place; sub-kind 0 also lets the first
// player's directions steer the scroll. Nothing in the game places a set.
#include "titles/alder/large_enemies/large_enemies.h"

using namespace kit;

// Runs three roles through one handler, chosen by sub-kind and part number. A set maker turns
// itself into the parent of set 0 and allocates five more parents; a parent places itself and
// allocates its children on its first frame, then scrolls; a child takes its position from the
// parent plus a stored offset. The children hold the parent's address, so moving the parent moves
// its set. Creation stops quietly when no slot is free, leaving a shorter set.
uint16_t alder_b20_present;

namespace {

constexpr uint32_t kOffsetX = 0x20, kOffsetY = 0x48, kParent = 0x34;
constexpr uint32_t kInput = 0x1e7;

struct ChildRecord {
  // Picks both the allocator and the kind number written: 61 for a list C object, 20 for a list B
  // one.
  bool list_c;
  // part must not be 0, because the handler takes part 0 for a parent.
  uint8_t part, priority;
  int16_t dx, dy;
  uint8_t script;  // kScSet + this
};
constexpr ChildRecord kSet0[] = {
    {false, 2, 9, 81, 32, 0}, {false, 4, 9, 113, 0, 1}, {true, 12, 25, 177, 64, 2}, {false, 14, 5, 48, 64, 3}};
constexpr ChildRecord kSet1[] = {
    {false, 2, 9, -192, 0, 4},  {false, 4, 9, -96, 0, 5},    {true, 16, 25, -89, 23, 6},  {true, 16, 25, -78, -5, 6},
    {true, 18, 41, -202, 85, 7}, {true, 18, 41, -176, 86, 7}, {true, 18, 41, -85, 82, 7},  {false, 20, 4, -288, 0, 8},
    {false, 22, 6, -288, 0, 9}, {false, 24, 7, -288, 0, 10}, {true, 26, 25, -288, 0, 11}};
constexpr ChildRecord kSet2[] = {
    {true, 2, 25, -118, 0, 6},    {false, 4, 9, -158, -30, 12},  {false, 6, 9, -62, -30, 13},
    {true, 8, 41, -310, -17, 14}, {true, 8, 41, -335, -5, 14},   {true, 10, 42, -101, -47, 15},
    {false, 12, 4, -164, -46, 16}, {false, 12, 4, -25, -41, 16}, {true, 14, 41, -151, -55, 17},
    {true, 14, 41, -116, -55, 17}, {true, 14, 41, -4, -42, 17},  {true, 14, 41, -52, -42, 17}};
constexpr ChildRecord kSet3[] = {{true, 4, 25, 36, -11, 15}, {false, 6, 68, 53, -15, 18}, {false, 6, 68, 53, -15, 19}};
constexpr ChildRecord kSet4[] = {
    {false, 2, 9, 32, 0, 20},   {false, 6, 9, 0, 0, 21},     {false, 8, 9, -63, 0, 22},  {false, 10, 9, -63, 0, 23},
    {true, 12, 25, 36, -15, 24}, {true, 12, 25, -58, -15, 24}, {true, 14, 41, -80, 16, 7}, {true, 14, 41, -49, 16, 7}};
constexpr ChildRecord kSet5[] = {
    {true, 2, 25, 48, -48, 25},  {true, 4, 25, 0, -48, 26},    {true, 6, 25, 64, -96, 27},  {true, 8, 25, 64, -96, 28},
    {true, 10, 26, 16, -48, 29}, {true, 12, 25, 32, -64, 30}, {true, 14, 25, 48, -80, 31}, {true, 16, 25, 112, -72, 32}};

struct ChildTable {
  const ChildRecord* records;
  uint32_t count;
};
template <size_t N>
constexpr ChildTable Table(const ChildRecord (&r)[N]) {
  // N comes from the array itself, so adding a record to a set needs no separate count.
  return {r, N};
}
constexpr ChildTable alder_b20_child_tables[6] = {Table(kSet0), Table(kSet1), Table(kSet2),
                                                  Table(kSet3), Table(kSet4), Table(kSet5)};

void alder_b20_make_children(uint32_t sub_kind) {
  const uint32_t parent = cpu.a6;
  const ChildTable& t = alder_b20_child_tables[sub_kind];
  for (uint32_t i = 0; i < t.count; ++i) {
    const ChildRecord& r = t.records[i];
    if (!Take(r.list_c ? alder_obj_alloc_c : alder_obj_alloc_b)) return;
    const uint32_t o = cpu.a4;
    wr8(o + kObjActive, 0x83);
    wr8(o + kObjVisible, 1);
    wr8(o + kObjSubKind, sub_kind);
    wr8(o + kObjPart, r.part);
    wr8(o + kObjPriority, r.priority);
    // Negative offsets go in as 16-bit words and come back through the signed read in
    // alder_b20_child: -192 is stored as 0xff40.
    wr16(o + kOffsetX, uint32_t(r.dx));
    wr16(o + kOffsetY, uint32_t(r.dy));
    wr32(o + kObjScript, alder_large_script(kScSet + r.script));
    wr8(o + kObjKind, r.list_c ? 61 : 20);
    wr8(o + kObjFrameTime, 1);
    wr32(o + kParent, parent);
  }
}

void alder_b20_steer_scroll() {
  // Clearing both speeds first stops the scroll when no direction is held. Of two opposite bits
  // the later test wins: input 0x0c ends with vy at 0x10000.
  alder_boss_scroll_speeds(0, 0);
  const uint32_t input = rd8(cpu.a5 + kInput);
  if (input & 4) alder_boss_scroll_vy = -0x10000;
  if (input & 8) alder_boss_scroll_vy = 0x10000;
  if (input & 2) alder_boss_scroll_vx = 0x10000;
  if (input & 1) alder_boss_scroll_vx = -0x10000;
}

// The handler serves three lists: an object is freed into its own.
void FreeOwnList() {
  const uint32_t at = cpu.a6 - cpu.a5;
  const auto in = [at](const ObjectListGeometry& l) {
    return at >= l.first_slot && at < l.first_slot + l.slots * l.slot_bytes;
  };
  Call(in(kListC) ? alder_obj_free_c : in(kListA) ? alder_obj_free_a : alder_obj_free_b);
}

void ParentSetUp(uint32_t sub_kind) {
  SetB(kObjKind, 20);
  SetB(kObjSubKind, sub_kind);
  SetB(kObjActive, 0x83);
  SetState(2);
  // Sets 0 to 3 show their children alone; the parents of sets 4 and 5 are drawn too, so they get
  // a script below and Anim in state 2.
  SetB(kObjVisible, sub_kind >= 4 ? 1 : 0);
  switch (sub_kind) {
    case 1:
      SetPx(Px() - 47);
      break;
    case 2:
      Place(cpu.a6, Px() - 17, Py() - 33);
      break;
    case 3:
      Place(cpu.a6, Px() - 16, Py() - 64);
      break;
    case 4:
      Place(cpu.a6, 384, 206);
      break;
    case 5:
      Place(cpu.a6, Px() + 128, Py() - 79);
      break;
    default:
      break;
  }
  SetB(kObjPriority, 5);
  if (sub_kind == 0) {
    Play(11);
    alder_status_mode = 1;
  }
  if (sub_kind == 4) LargeScript(kScSet + 33);
  if (sub_kind == 5) LargeScript(kScSet + 34);
  alder_b20_make_children(sub_kind);
}

void Parent(uint32_t sub_kind) {
  switch (State()) {
    case 0:
      return ParentSetUp(sub_kind);
    case 2:
      if (sub_kind == 0) alder_b20_steer_scroll();
      Call(alder_obj_scroll_xy);
      if (sub_kind >= 4) Anim();
      return;
    default:
      return FreeOwnList();
  }
}

void alder_b20_child() {
  const uint32_t parent = L(kParent);
  // With the parent at (336, 110), an offset of (81, 32) puts the child at (417, 142). A zero
  // parent address leaves it where it is.
  if (parent != 0) Place(cpu.a6, Px(parent) + SW(kOffsetX), Py(parent) + SW(kOffsetY));
  Call(alder_obj_visible_64);
  Anim();
}

void alder_b20_make_sets() {
  Place(cpu.a6, 336, 110);
  SetB(kObjPart, 0);
  // In state 0 this runs the parent's set-up at once. That also writes sub-kind 0, so from the
  // next frame the object is dispatched as an ordinary parent and doesn't make the sets again.
  Parent(0);
  // Set 0 isn't shifted by its set-up, so these are 336 and 110; the other parents apply their own
  // shifts later, such as set 1 to x 289.
  const int32_t x = Px(), y = Py();
  for (uint32_t sub_kind = 1; sub_kind <= 5; ++sub_kind) {
    if (!Take(alder_obj_alloc_b)) return;
    wr8(cpu.a4 + kObjActive, 1);
    wr8(cpu.a4 + kObjKind, 20);
    wr8(cpu.a4 + kObjSubKind, sub_kind);
    Place(cpu.a4, x, y);
  }
}

}  // namespace

void alder_kind_b20() {
  alder_b20_present = 1;
  const uint32_t sub_kind = B(kObjSubKind);
  if (sub_kind >= 6) return alder_b20_make_sets();
  if (Part() == 0) return Parent(sub_kind);
  alder_b20_child();
}
