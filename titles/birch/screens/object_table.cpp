// The object table builder: once a game frame the display list of objects
// becomes the board's object table, sorted by depth, each object expanded
// into its hardware sprites from its part list, with a ground shadow by
// shadow type. Two tables are used in turn, so the one being written is
// never the one shown.
#include <cstring>

#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"

// Turns the frame's list of object handles into 8-byte sprite entries. The build hands its target
// to the fill, which sorts the handles by z and emits each object's parts, then its shadow, at one
// shared write position. A shared budget is charged before anything is written, so an object or
// shadow that does not fit is left out whole. The fill also empties the display list, so the list
// must be filled again before the next build.
BirchPartLists birch_part_lists = {kBirchPartListTable, kBirchPartListCount};

namespace {

using namespace birch;

constexpr uint32_t kEntries = 256;
constexpr uint32_t kEntryBytes = 8;

// The build's write position and what is left of its 256 entries.
uint32_t g_write;
uint32_t g_budget;

int32_t CameraX() { return sx16(rd16(BirchA5() + kCameraX)); }
int32_t CameraY() { return sx16(rd16(BirchA5() + kCameraY)); }

// The screen y of a height t: 256 - t for t from 1 to 255.
uint32_t ScreenY(uint32_t t) { return (((t & 0xFF00) | (0xFF - (t & 0xFF))) + 1) & 0xFFFF; }

// It makes no check of its own; the caller must have taken the entries from g_budget first.
void Put(uint32_t x, uint32_t y, uint32_t code, uint32_t attribute) {
  wr16(g_write, x);
  wr16(g_write + 2, y);
  wr16(g_write + 4, code);
  wr16(g_write + 6, attribute);
  g_write += kEntryBytes;
}

bool Shown(uint32_t object) { return rd8(object + kObjVisible) != 0 && rd8(object + kObjActive) != 0; }

// ---- Shadows ------------------------------------------------------------------------------

struct ShadowColumn {
  uint16_t top, bottom;  // bottom 0: a single row
  uint16_t attribute;
};
struct Shadow {
  // This must equal the cells the columns give, since the budget is charged by it: type 6 has two
  // columns of two rows, hence 4.
  uint32_t entries;
  int32_t x0, k;
  uint32_t columns;
  ShadowColumn cols[6];
};
constexpr uint16_t kA1 = 0x01, kA21 = 0x21;
constexpr Shadow kShadows[10] = {
    {0, 0, 0, 0, {}},
    {2, -16, 12, 2, {{0x1FE6, 0, kA1}, {0x1FE6, 0, kA21}}},
    {1, -8, 16, 1, {{0x1FE8, 0, kA1}}},
    {1, -8, 16, 1, {{0x1FF8, 0, kA1}}},
    {3, -24, 12, 3, {{0x1FE6, 0, kA1}, {0x1FE7, 0, kA1}, {0x1FE6, 0, kA21}}},
    {4, -32, 12, 4, {{0x1FE6, 0, kA1}, {0x1FE7, 0, kA1}, {0x1FE7, 0, kA1}, {0x1FE6, 0, kA21}}},
    {4, -16, 28, 2, {{0x1FA8, 0x1FB8, kA1}, {0x1FA8, 0x1FB8, kA21}}},
    {6, -24, 28, 3, {{0x1FA8, 0x1FB8, kA1}, {0x1FC8, 0x1FD8, kA1}, {0x1FA8, 0x1FB8, kA21}}},
    {3, -24, 12, 3, {{0x35BD, 0, kA1}, {0x35BE, 0, kA1}, {0x35BF, 0, kA1}}},
    {12, -48, 28, 6,
     {{0x1FA8, 0x1FB8, kA1},
      {0x1FC8, 0x1FD8, kA1},
      {0x1FC8, 0x1FD8, kA1},
      {0x1FC8, 0x1FD8, kA1},
      {0x1FC8, 0x1FD8, kA1},
      {0x1FA8, 0x1FB8, kA21}}},
};

void EmitShadow(const Shadow& s) {
  const uint32_t o = cpu.a0;
  if (!Shown(o) || g_budget < s.entries) return;
  g_budget -= s.entries;
  // The object's height is not added here, as it is for the parts, so the shadow stays on the
  // ground when the object rises.
  const uint32_t y = ScreenY(uint32_t(sx16(rd16(o + kObjZ)) - CameraY() + s.k));
  uint32_t x = uint32_t(sx16(rd16(o + kObjX)) - CameraX() + 64 + s.x0);
  for (uint32_t c = 0; c < s.columns; ++c, x += 16) {
    Put(x, y, s.cols[c].top, s.cols[c].attribute);
    if (s.cols[c].bottom != 0) Put(x, y + 16, s.cols[c].bottom, s.cols[c].attribute);
  }
}

template <int N>
void ShadowRoutine() {
  EmitShadow(kShadows[N]);
}
const Routine kBirchShadowTable[10] = {ShadowRoutine<0>, ShadowRoutine<1>, ShadowRoutine<2>, ShadowRoutine<3>,
                                       ShadowRoutine<4>, ShadowRoutine<5>, ShadowRoutine<6>, ShadowRoutine<7>,
                                       ShadowRoutine<8>, ShadowRoutine<9>};

// Emits an object's parts and its shadow.
void PartsAndShadow(uint32_t object) {
  cpu.a0 = object;
  birch_obj_emit_parts();
  cpu.a0 = object;
  birch_obj_emit_shadow();
}

}  // namespace

void birch_obj_table_build() {
  const uint32_t t0 = BirchImageAddr(kObjectTable0), t2 = BirchImageAddr(kObjectTable2);
  const uint32_t target = birch_sys.shown_table == t2 ? t0 : t2;
  g_budget = kEntries;
  cpu.a1 = target;
  birch_obj_table_fill();
  // The rest of the table, and one entry more.
  std::memset(Mem(g_write), 0, (g_budget + 1) * kEntryBytes);
  // Only now is the table complete: after 40 entries written, 216 + 1 more have been zeroed, which
  // wipes what an earlier build left there.
  birch_sys.shown_table = target;
}

void birch_obj_table_fill() {
  const uint32_t a5 = BirchA5();
  g_write = cpu.a1;
  const uint32_t n = rd8(a5 + kDisplayCount);
  if (n == 0) {
    std::memset(Mem(g_write), 0, 0x4000);
    return;
  }
  const uint32_t top = BirchHandleAddr(rd16(a5 + kDisplayTop));
  auto key = [](uint32_t handle) { return sx16(rd16(BirchHandleAddr(handle) + kObjZ)); };
  // Each pass carries the smallest z found so far to slot p. Equal keys swap as well, so three
  // objects A, B, C at one z come out as C, B, A.
  for (uint32_t p = 0; p + 1 < n; ++p) {
    uint32_t carried = rd16(top + 2 * p);
    for (uint32_t q = p + 1; q < n; ++q) {
      const uint32_t next = rd16(top + 2 * q);
      if (key(carried) < key(next)) continue;
      wr16(top + 2 * q, carried);
      carried = next;
    }
    wr16(top + 2 * p, carried);
  }
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t o = BirchHandleAddr(rd16(top + 2 * i));
    const uint32_t companion = rd16(o + kObjCompanion);
    // The companion goes ahead of its object in the table and casts no shadow here; the linked
    // object follows with its own.
    if (rd8(o + kObjNoCompanion) == 0 && companion != 0) {
      cpu.a0 = BirchHandleAddr(companion);
      birch_obj_emit_parts();
    }
    PartsAndShadow(o);
    if (rd8(o + kObjLinkFlag) == 1) PartsAndShadow(BirchHandleAddr(rd16(o + kObjLinked)));
  }
  wr8(a5 + kDisplayCount, 0);
  wr16(a5 + kDisplayTop, BirchHandleOf(top + 2 * n));
}

void birch_obj_emit_parts() {
  const uint32_t o = cpu.a0;
  const uint32_t n = rd8(o + kObjParts);
  if (!Shown(o) || n == 0 || g_budget < n) return;
  const uint32_t offset = rd16(o + kObjPartList);
  const uint32_t frame = rd32(o + kObjFrame);
  // These tests stand before the charge, so a refused object takes nothing from the budget.
  if (offset % 4 != 0 || offset / 4 >= birch_part_lists.count || frame == 0) return;
  g_budget -= n;
  const uint32_t h = rd16(o + kObjAttribute);
  const bool flipped = (h & 0x20) != 0;
  const bool triples = (h & 0x80) != 0;
  uint32_t list = Addr(birch_part_lists.lists[offset / 4]);
  const uint32_t tiles = frame + 14;
  const int32_t dx = sx16(rd16(list)), dy = sx16(rd16(list + 2));
  uint32_t y = ScreenY(uint32_t(sx16(rd16(o + kObjZ)) + sx16(rd16(o + kObjHeight)) - CameraY() + dy));
  const int32_t rx = sx16(rd16(o + kObjX)) - CameraX();
  // Mirroring a 16-pixel tile turns 64 into 64 - 16 = 48: with rx 100 and dx -8 both ways give
  // 156, the tile centred on the object.
  uint32_t x = uint32_t(flipped ? rx - dx + 48 : rx + dx + 64);
  if (h & 0xFF00) {
    // A hardware block: one entry; flipped, it moves left by its width.
    if (flipped) x -= ((h >> 8) & 0xF) * 16;
    Put(x, y, rd16(tiles), h);
    return;
  }
  const uint32_t stride = triples ? 6 : 4;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t attribute = h;
    if (triples) {
      // The mask drops bits 0x80 and 0x20 of h, and the mirror then inverts the part's own flip
      // bit. With h 0xA3 and a part attribute of 0x20 the result is 0x03: the part is turned back.
      attribute = (rd16(list + 4) | (h & 0xFF5F)) ^ (flipped ? 0x20 : 0);
    }
    Put(x, y, rd16(tiles + 2 * i), attribute);
    if (i + 1 == n) break;
    list += stride;
    // Later offsets count from the part before. step_y is added straight to the screen y, so it
    // runs down where the first part's dy runs up.
    const int32_t step_x = sx16(rd16(list)), step_y = sx16(rd16(list + 2));
    x = uint32_t(int32_t(x) + (flipped ? -step_x : step_x));
    y = uint32_t(int32_t(y) + step_y);
  }
}

void birch_obj_emit_shadow() {
  const uint32_t type = rd8(cpu.a0 + kObjShadow);
  // A type of 10 or more has no table row and casts no shadow.
  if (type < 10) kBirchShadowTable[type]();
}
