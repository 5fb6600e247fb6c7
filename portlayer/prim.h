// The earlier console's drawing packets and ordering tables, as the port
// titles fill them: small packets in memory linked into tables by depth,
// which the ordering-table draw (ot_draw.h) turns into engine work.
//
// Every packet starts with a link word (the next packet or table entry; 0
// ends a walk, prim_term writes -1), three colour bytes and a code byte
// (bit 0 raw texture, bit 1 semi-transparent). Positions are signed pixels
// of the emulated display; u, v texels of the packet's texture page. Quad
// vertices run top-left, top-right, bottom-left, bottom-right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "platform/ptr32.h"

// Packet codes (the base of each kind; bits 0 and 1 are flags).
enum : uint8_t {
  kPrimPolyF4 = 0x28,
  kPrimPolyFT4 = 0x2C,
  kPrimTile = 0x60,
  kPrimSprt = 0x64,
  kPrimSprt8 = 0x74,
  kPrimSprt16 = 0x7C,
  kPrimDrawArea = 0x80,
  kPrimMoveImage = 0x83,
  kPrimTexPage = 0x84,
  kPrimDrawMode = 0x88,
  kPrimDrawEnv = 0x90,
};
inline constexpr uint8_t kPrimRawTexture = 0x01;
inline constexpr uint8_t kPrimSemiTrans = 0x02;
// The link prim_term writes.
inline constexpr uint32_t kPrimEnd = 0xFFFFFFFFu;

struct PrimHead {
  pf::Ptr32<void> link;
  uint8_t r, g, b;
  uint8_t code;
};
static_assert(sizeof(PrimHead) == 8);
static_assert(offsetof(PrimHead, code) == 7);

// A rectangle record: x, y, w, h.
struct VramRect {
  int16_t x, y, w, h;
};
static_assert(sizeof(VramRect) == 8);

// 0x28-0x2A
struct PrimPolyF4 {
  PrimHead head;
  int16_t x0, y0, x1, y1, x2, y2, x3, y3;
};
static_assert(sizeof(PrimPolyF4) == 24);

// 0x2C, 0x2D: the CLUT id rides on vertex 0, the texture-page word on vertex 1.
struct PrimPolyFT4 {
  PrimHead head;
  int16_t x0, y0;
  uint8_t u0, v0;
  uint16_t clut;
  int16_t x1, y1;
  uint8_t u1, v1;
  uint16_t tpage;
  int16_t x2, y2;
  uint8_t u2, v2;
  uint16_t pad2;
  int16_t x3, y3;
  uint8_t u3, v3;
  uint16_t pad3;
};
static_assert(sizeof(PrimPolyFT4) == 40);
static_assert(offsetof(PrimPolyFT4, clut) == 14 && offsetof(PrimPolyFT4, tpage) == 22);
static_assert(offsetof(PrimPolyFT4, pad2) == 30 && offsetof(PrimPolyFT4, pad3) == 38);

// 0x60-0x62 rectangle, 0x80 draw area.
struct PrimTile {
  PrimHead head;
  int16_t x, y, w, h;
};
static_assert(sizeof(PrimTile) == 16);
using PrimDrawArea = PrimTile;

// 0x64-0x66
struct PrimSprt {
  PrimHead head;
  int16_t x, y;
  uint8_t u, v;
  uint16_t clut;
  int16_t w, h;
};
static_assert(sizeof(PrimSprt) == 20);

// 0x74, 0x75 (8 x 8) and 0x7C, 0x7D (16 x 16).
struct PrimSprtFixed {
  PrimHead head;
  int16_t x, y;
  uint8_t u, v;
  uint16_t clut;
};
static_assert(sizeof(PrimSprtFixed) == 16);

// 0x83: copies a rectangle of the emulated video memory (the draw passes it over).
struct PrimMoveImage {
  PrimHead head;
  int16_t x, y, w, h;
  int16_t dx, dy;
};
static_assert(sizeof(PrimMoveImage) == 20);

// 0x84 texture page, 0x88 draw mode.
struct PrimDrawMode {
  PrimHead head;
  uint16_t tpage;
  uint16_t pad;
};
static_assert(sizeof(PrimDrawMode) == 12);

// 0x90: the head's colour is the background colour.
struct PrimDrawEnv {
  PrimHead head;
  uint16_t tpage;
  int16_t x, y, w, h;
  uint16_t pad;
};
static_assert(sizeof(PrimDrawEnv) == 20);
static_assert(offsetof(PrimDrawEnv, x) == 10 && offsetof(PrimDrawEnv, h) == 16);

// The bytes a packet of `code` takes (the head's 8 for codes the draw does
// not handle); a table, as the walk asks for every packet.
struct PrimBytesTable {
  uint8_t by_code[256];
  constexpr PrimBytesTable() : by_code() {
    for (uint8_t& b : by_code) b = sizeof(PrimHead);
    for (int c : {0x28, 0x29, 0x2A}) by_code[c] = sizeof(PrimPolyF4);
    for (int c : {0x2C, 0x2D}) by_code[c] = sizeof(PrimPolyFT4);
    for (int c : {0x60, 0x61, 0x62, 0x80}) by_code[c] = sizeof(PrimTile);
    for (int c : {0x64, 0x65, 0x66}) by_code[c] = sizeof(PrimSprt);
    for (int c : {0x74, 0x75, 0x7C, 0x7D}) by_code[c] = sizeof(PrimSprtFixed);
    by_code[0x83] = sizeof(PrimMoveImage);
    for (int c : {0x84, 0x88}) by_code[c] = sizeof(PrimDrawMode);
    by_code[0x90] = sizeof(PrimDrawEnv);
  }
};
inline constexpr PrimBytesTable kPrimBytes;
inline uint32_t prim_bytes(uint8_t code) { return kPrimBytes.by_code[code]; }

// ---- Ordering tables ------------------------------------------------------------
//
// A table is an array of n link words, its entries. Cleared, they form one
// chain ending in 0; a packet hung into an entry is met by a walk from the
// first-visited entry before the walk moves on to the next entry.

// Entry i links to entry i + 1, the last holds 0: a walk starts at entry 0.
int32_t ot_clear(uint32_t* table, int32_t n);
// Entry i links to entry i - 1, entry 0 holds 0: a walk starts at entry
// n - 1, so entry 0 is drawn last (in front).
int32_t ot_clear_reverse(uint32_t* table, int32_t n);
// The length of the table cleared last.
int32_t ot_last_length();
// Whether the address is an entry of a table cleared by ot_clear or
// ot_clear_reverse within the last two frames drawn (the draw tells entries
// from packets by it); the draw counts its frames.
bool ot_is_entry(uint32_t address);
// The table ot_is_entry finds the address in, as [begin, end); false when
// it is in none.
bool ot_entry_table(uint32_t address, uint32_t* begin, uint32_t* end);
// A table a frame links as it stands, not cleared lately (its last entries
// drawn again): its entries count as entries from this frame on, as after
// a clear.
void ot_keep_table(const uint32_t* table, int32_t n);
// Forgets the tables cleared so far (tests).
void ResetTablesForTests();
void ot_frame_drawn();

// packet.link := *entry, *entry := packet: within one entry the packet
// added last is drawn first.
void ot_add_prim(uint32_t* entry, void* packet);
// Hangs a ready chain first..last into the entry.
void ot_add_prims(uint32_t* entry, void* first, void* last);
void prim_set_next(void* packet, void* next);
void prim_term(void* packet);

// ---- Packet builders (each writes only what its name says) ------------------------

void prim_set_poly_f4(PrimPolyF4* p);
// Also sets both pad half-words to 16.
void prim_set_poly_ft4(PrimPolyFT4* p);
void prim_set_tile(PrimTile* p);
void prim_set_sprt(PrimSprt* p);
void prim_set_sprt8(PrimSprtFixed* p);
void prim_set_sprt16(PrimSprtFixed* p);
// The second and third arguments are ignored.
void prim_set_draw_mode(PrimDrawMode* p, int32_t, int32_t, uint16_t tpage);
void prim_set_draw_tpage(PrimDrawMode* p, int32_t, int32_t, uint16_t tpage);
void prim_set_draw_area(PrimDrawArea* p, const VramRect* rect);
void prim_set_draw_move(PrimMoveImage* p, const VramRect* rect, int32_t x, int32_t y);
// Set (on) or clear bit 1 / bit 0 of any packet's code.
void prim_set_semi_trans(void* packet, int32_t on);
void prim_set_shade_tex(void* packet, int32_t on);
