// The draw steps of the four object stores (objects/draw.h).
#include "titles/cedar/objects/draw.h"

#include "shell/system/debug_print.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/boxes.h"

namespace {

// Each list says once that it was full: a second report of the same list
// adds nothing.
bool& Reported(const CedarDrawList& list) {
  static bool full[kCedarDrawLists + kCedarDrawListsF + kCedarDrawListsG + kCedarDrawLists96];
  const CedarDrawList* all[] = {cedar_draw_lists, cedar_draw_lists_f, cedar_draw_lists_g, cedar_draw_lists_96};
  const int counts[] = {kCedarDrawLists, kCedarDrawListsF, kCedarDrawListsG, kCedarDrawLists96};
  int at = 0;
  for (int g = 0; g < 4; ++g) {
    if (&list >= all[g] && &list < all[g] + counts[g]) return full[at + int(&list - all[g])];
    at += counts[g];
  }
  static bool other;
  return other;
}

// The fixed windows {x margin, x span, y margin, y span} of pool F and of
// pool G and the 96-byte list.
alignas(2) const uint16_t kWindowF[4] = {32, 432, 16, 288}, kWindowG96[4] = {32, 448, 16, 288};

// Whether the object lies inside the window at `window` (the view test
// of the size windows); the draw steps change only d0, d1 and a2, so the
// test's a4 and d2 are put back.
bool Inside(const uint16_t* window) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t a4 = c.a4, d2 = c.d2;
  c.a4 = Addr(window);
  cedar_obj_window_test();
  c.a4 = a4;
  c.d2 = d2;
  return (c.d1 & 1) != 0;
}

// The fixed window's test, the visible byte following.
bool FixedWindow(uint32_t o, const uint16_t* window) {
  const bool visible = Inside(window);
  wr8(o + obj_visible, visible ? 1 : 0);
  return visible;
}

}  // namespace

void cedar_draw_push(const CedarDrawList& list, uint8_t room, uint32_t o) {
  const uint32_t count = cedar_wram(list.count);
  if (rd8(count) >= room) {
    bool& reported = Reported(list);
    if (!reported) {
      DebugPrint("cedar draw list at 0x%04x: full (%u entries); the object at 0x%08x is not listed\n",
                 unsigned(list.end), unsigned(room), unsigned(o));
      reported = true;
    }
    return;
  }
  const uint32_t top = rd32(cedar_wram(list.top)) - 4;
  wr32(top, o);
  wr32(cedar_wram(list.top), top);
  wr8(count, rd8(count) + 1u);
  cedar_cpu.a2 = top;
}

void cedar_draw_push_4() { cedar_draw_push(cedar_draw_lists[4], kCedarDrawListRoom[4], cedar_cpu.a1); }
void cedar_draw_push_0() { cedar_draw_push(cedar_draw_lists[0], kCedarDrawListRoom[0], cedar_cpu.a1); }
void cedar_draw_push_9() { cedar_draw_push(cedar_draw_lists[9], kCedarDrawListRoom[9], cedar_cpu.a1); }

void cedar_obj_draw() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  wr8(o + obj_visible, 0);
  const uint8_t cls = rd8(o + obj_size_class);
  if (cls >= kCedarSizeClasses) {
    cedar_obj_on_screen();  // says why, and leaves the byte 0
    return;
  }
  if (!Inside(cedar_size_windows[cls])) return;
  wr8(o + obj_visible, 1);
  // (pool, kind) -> 4 x pool + kind, as the program forms it: 16-bit and
  // unsigned, so a letter below 'A' gives a large index and no list.
  const uint32_t index =
      ((((rd8(o + obj_pool) - 'A') * 8u + (rd8(o + obj_kind) - 'A') * 2u) & 0xffff) >> 1) & 0xffff;
  if (index >= 20) return;
  const uint32_t kind = index % 4, n = 3 * (index / 4) + (kind < 2 ? kind : 2);
  cedar_draw_push(cedar_draw_lists[n], kCedarDrawListRoom[n], o);
}

void cedar_obj_draw_f() {
  const uint32_t o = cedar_cpu.a1;
  if (!FixedWindow(o, kWindowF)) return;
  const uint8_t kind = rd8(o + obj_kind);
  if (kind >= 'A' && kind <= 'C') cedar_draw_push(cedar_draw_lists_f[kind - 'A'], kCedarDrawListRoomF, o);
}

void cedar_obj_draw_g() {
  const uint32_t o = cedar_cpu.a1;
  if (!FixedWindow(o, kWindowG96)) return;
  const uint8_t kind = rd8(o + obj_kind);
  if (kind >= 'A' && kind <= 'C') cedar_draw_push(cedar_draw_lists_g[kind - 'A'], kCedarDrawListRoomG, o);
}

void cedar_obj_draw_96() {
  const uint32_t o = cedar_cpu.a1;
  if (!FixedWindow(o, kWindowG96)) return;
  cedar_draw_push(cedar_draw_lists_96[rd8(o + obj_kind) == 'A' ? 0 : 1], kCedarDrawListRoom96, o);
}
