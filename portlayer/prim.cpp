#include "portlayer/prim.h"

#include <cstring>

namespace {

int32_t g_last_length = 0;

// The tables cleared lately. An entry has no code byte of its own: what
// lies in the packet's code position is the top byte of the next word, and
// a native address there (module data, the arena) can read as any code.
// So the draw knows entries by where they lie: in a table cleared within
// the last frames drawn (titles clear their tables every frame or every
// other one; an area cleared long ago may hold packets now).
struct TableExtent {
  uint32_t begin = 0, end = 0;
  uint32_t drawn = 0;  // the frames drawn when it was cleared
};
constexpr int kTables = 16;
constexpr uint32_t kTableFrames = 2;
TableExtent g_tables[kTables];
int g_next_table = 0;
int g_table_count = 0;
TableExtent g_span;  // from the lowest table's start to the highest one's end
uint32_t g_frames_drawn = 0;
// The last address asked after and its answer, while no table has been
// noted and no frame drawn since (a walk asks twice for each node: when it
// checks the node and when it draws it).
struct EntryAnswer {
  uint32_t address = 0;
  bool kept = false, found = false;
  uint32_t begin = 0, end = 0;
};
EntryAnswer g_answer;

void NoteTable(const uint32_t* table, int32_t n) {
  if (n <= 0) return;
  g_answer.kept = false;
  const uint32_t begin = pf::Addr32(table);
  const uint32_t end = begin + uint32_t(n) * 4;
  int slot = 0;
  while (slot < g_table_count && g_tables[slot].begin != begin) ++slot;
  if (slot == g_table_count) {
    slot = g_next_table;
    g_next_table = (g_next_table + 1) % kTables;
    if (g_table_count < kTables) ++g_table_count;
  }
  g_tables[slot] = TableExtent{begin, end, g_frames_drawn};
  // A table cleared over another one replaces it.
  for (int i = 0; i < g_table_count; ++i) {
    TableExtent& t = g_tables[i];
    if (i != slot && t.begin < end && begin < t.end) t.end = t.begin;
  }
  g_span = g_tables[0];
  for (int i = 1; i < g_table_count; ++i) {
    if (g_tables[i].begin < g_span.begin) g_span.begin = g_tables[i].begin;
    if (g_tables[i].end > g_span.end) g_span.end = g_tables[i].end;
  }
}

void SetLink(void* packet, uint32_t link) { std::memcpy(packet, &link, 4); }

void SetCode(void* packet, uint8_t code) { std::memcpy(static_cast<uint8_t*>(packet) + 7, &code, 1); }

void SetCodeBit(void* packet, uint8_t bit, int32_t on) {
  uint8_t code;
  std::memcpy(&code, static_cast<uint8_t*>(packet) + 7, 1);
  SetCode(packet, on ? uint8_t(code | bit) : uint8_t(code & ~bit));
}

}  // namespace

// The entries' links are their addresses a word on or back, from the
// table's (the loops then go in vectors).
int32_t ot_clear(uint32_t* table, int32_t n) {
  const uint32_t at = pf::Addr32(table);
  for (int32_t i = 0; i + 1 < n; ++i) table[i] = at + 4u * uint32_t(i + 1);
  if (n > 0) table[n - 1] = 0;
  g_last_length = n;
  NoteTable(table, n);
  return 0;
}

int32_t ot_clear_reverse(uint32_t* table, int32_t n) {
  const uint32_t at = pf::Addr32(table);
  for (int32_t i = 1; i < n; ++i) table[i] = at + 4u * uint32_t(i - 1);
  if (n > 0) table[0] = 0;
  g_last_length = n;
  NoteTable(table, n);
  return 0;
}

void ot_keep_table(const uint32_t* table, int32_t n) { NoteTable(table, n); }

int32_t ot_last_length() { return g_last_length; }

bool ot_entry_table(uint32_t address, uint32_t* begin, uint32_t* end) {
  if (address < g_span.begin || address >= g_span.end) return false;
  EntryAnswer& a = g_answer;
  if (!(a.kept && a.address == address)) {
    a = EntryAnswer{address, true, false, 0, 0};
    for (int i = 0; i < g_table_count; ++i) {
      const TableExtent& t = g_tables[i];
      if (address >= t.begin && address < t.end && g_frames_drawn - t.drawn <= kTableFrames) {
        a.found = true, a.begin = t.begin, a.end = t.end;
        break;
      }
    }
  }
  *begin = a.begin, *end = a.end;
  return a.found;
}

bool ot_is_entry(uint32_t address) {
  uint32_t begin, end;
  return ot_entry_table(address, &begin, &end);
}

void ot_frame_drawn() {
  ++g_frames_drawn;
  g_answer.kept = false;
}

void ResetTablesForTests() {
  for (TableExtent& t : g_tables) t = TableExtent{};
  g_span = TableExtent{};
  g_next_table = g_table_count = 0;
  g_frames_drawn = 0;
  g_answer = EntryAnswer{};
}

void ot_add_prim(uint32_t* entry, void* packet) {
  SetLink(packet, *entry);
  *entry = pf::Addr32(packet);
}

void ot_add_prims(uint32_t* entry, void* first, void* last) {
  SetLink(last, *entry);
  *entry = pf::Addr32(first);
}

void prim_set_next(void* packet, void* next) { SetLink(packet, pf::Addr32(next)); }

void prim_term(void* packet) { SetLink(packet, kPrimEnd); }

void prim_set_poly_f4(PrimPolyF4* p) { p->head.code = kPrimPolyF4; }

void prim_set_poly_ft4(PrimPolyFT4* p) {
  p->head.code = kPrimPolyFT4;
  p->pad2 = 16;
  p->pad3 = 16;
}

void prim_set_tile(PrimTile* p) { p->head.code = kPrimTile; }
void prim_set_sprt(PrimSprt* p) { p->head.code = kPrimSprt; }
void prim_set_sprt8(PrimSprtFixed* p) { p->head.code = kPrimSprt8; }
void prim_set_sprt16(PrimSprtFixed* p) { p->head.code = kPrimSprt16; }

void prim_set_draw_mode(PrimDrawMode* p, int32_t, int32_t, uint16_t tpage) {
  p->head.code = kPrimDrawMode;
  p->tpage = tpage;
}

void prim_set_draw_tpage(PrimDrawMode* p, int32_t, int32_t, uint16_t tpage) {
  p->head.code = kPrimTexPage;
  p->tpage = tpage;
}

void prim_set_draw_area(PrimDrawArea* p, const VramRect* rect) {
  p->head.code = kPrimDrawArea;
  p->x = rect->x, p->y = rect->y, p->w = rect->w, p->h = rect->h;
}

void prim_set_draw_move(PrimMoveImage* p, const VramRect* rect, int32_t x, int32_t y) {
  p->head.code = kPrimMoveImage;
  p->x = rect->x, p->y = rect->y, p->w = rect->w, p->h = rect->h;
  p->dx = int16_t(x);
  p->dy = int16_t(y);
}

void prim_set_semi_trans(void* packet, int32_t on) { SetCodeBit(packet, kPrimSemiTrans, on); }
void prim_set_shade_tex(void* packet, int32_t on) { SetCodeBit(packet, kPrimRawTexture, on); }
