// Packets and ordering tables: the clears and their walk order, hanging
// packets and chains, and the builders' codes and pads.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "portlayer/prim.h"

namespace {

// Module data (below 4 GB), as the titles keep their tables and packets.
alignas(16) uint32_t g_table[8];
PrimTile g_tiles[4];

uint32_t Link(const void* packet) {
  uint32_t v;
  std::memcpy(&v, packet, 4);
  return v;
}

// The addresses a walk from `start` meets that are not table entries.
std::vector<const void*> Walk(const void* start) {
  std::vector<const void*> met;
  uint32_t at = pf::Addr32(start);
  while (at != 0 && at != kPrimEnd) {
    if (!ot_is_entry(at)) met.push_back(pf::FromAddr32<const void>(at));
    at = Link(pf::FromAddr32<const void>(at));
  }
  return met;
}

TEST(OrderingTable, ClearsLinkTheEntriesInWalkOrder) {
  ot_clear(g_table, 4);
  EXPECT_EQ(g_table[0], pf::Addr32(&g_table[1]));
  EXPECT_EQ(g_table[2], pf::Addr32(&g_table[3]));
  EXPECT_EQ(g_table[3], 0u);
  EXPECT_EQ(ot_last_length(), 4);
  ot_clear_reverse(g_table, 5);
  EXPECT_EQ(g_table[4], pf::Addr32(&g_table[3]));
  EXPECT_EQ(g_table[1], pf::Addr32(&g_table[0]));
  EXPECT_EQ(g_table[0], 0u);
  EXPECT_EQ(ot_last_length(), 5);
  EXPECT_TRUE(ot_is_entry(pf::Addr32(&g_table[4])));
  EXPECT_FALSE(ot_is_entry(pf::Addr32(&g_table[5])));
  EXPECT_FALSE(ot_is_entry(pf::Addr32(&g_tiles[0])));
  // An area cleared as a table is taken for one while the table is cleared
  // every frame or two; one cleared over it replaces it.
  ot_clear_reverse(g_table, 8);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(ot_is_entry(pf::Addr32(&g_table[7])), frame <= 2) << frame;
    ot_frame_drawn();
  }
  EXPECT_FALSE(ot_is_entry(pf::Addr32(&g_table[7])));
  ot_clear(g_table, 8);
  // Asked just before a table is cleared over it: the answer is not kept.
  EXPECT_TRUE(ot_is_entry(pf::Addr32(&g_table[0])));
  ot_clear(&g_table[4], 2);
  EXPECT_FALSE(ot_is_entry(pf::Addr32(&g_table[0])));
  EXPECT_TRUE(ot_is_entry(pf::Addr32(&g_table[5])));
  EXPECT_FALSE(ot_is_entry(pf::Addr32(&g_table[6])));
  // One entry holding 0: a walk from it meets nothing.
  ot_clear_reverse(g_table, 1);
  EXPECT_EQ(g_table[0], 0u);
  EXPECT_TRUE(Walk(&g_table[0]).empty());
}

TEST(OrderingTable, PacketsHangInFrontOfTheirEntry) {
  ot_clear_reverse(g_table, 4);
  PrimTile& a = g_tiles[0];
  PrimTile& b = g_tiles[1];
  PrimTile& c = g_tiles[2];
  ot_add_prim(&g_table[2], &a);
  ot_add_prim(&g_table[2], &b);
  ot_add_prim(&g_table[0], &c);
  // Higher entries first; in an entry the packet added last first; entry 0 last.
  EXPECT_EQ(Walk(&g_table[3]), (std::vector<const void*>{&b, &a, &c}));
  // A chain of one (first = last) hangs as one packet does.
  ot_clear_reverse(g_table, 4);
  ot_add_prims(&g_table[1], &a, &a);
  ot_add_prim(&g_table[1], &b);
  EXPECT_EQ(Walk(&g_table[3]), (std::vector<const void*>{&b, &a}));
  // A longer chain keeps its own order.
  ot_clear_reverse(g_table, 4);
  prim_set_next(&a, &b);
  prim_set_next(&b, &c);
  ot_add_prims(&g_table[3], &a, &c);
  EXPECT_EQ(Walk(&g_table[3]), (std::vector<const void*>{&a, &b, &c}));
  prim_term(&c);
  EXPECT_EQ(Link(&c), kPrimEnd);
}

TEST(PacketBuilders, CodesFlagsAndPads) {
  PrimPolyFT4 q;
  std::memset(static_cast<void*>(&q), 0xAB, sizeof q);
  prim_set_poly_ft4(&q);
  EXPECT_EQ(q.head.code, 0x2C);
  EXPECT_EQ(q.pad2, 16);
  EXPECT_EQ(q.pad3, 16);
  EXPECT_EQ(q.x0, int16_t(0xABAB));  // nothing else written
  prim_set_semi_trans(&q, 1);
  EXPECT_EQ(q.head.code, 0x2E);
  prim_set_semi_trans(&q, 0);
  prim_set_shade_tex(&q, 1);
  EXPECT_EQ(q.head.code, 0x2D);

  struct Case {
    uint8_t code;
    void (*build)();
  };
  static PrimPolyF4 f4;
  static PrimTile tile;
  static PrimSprt sprt;
  static PrimSprtFixed fixed;
  static PrimDrawMode mode;
  const Case cases[] = {
      {0x28, [] { prim_set_poly_f4(&f4); }},       {0x60, [] { prim_set_tile(&tile); }},
      {0x64, [] { prim_set_sprt(&sprt); }},        {0x74, [] { prim_set_sprt8(&fixed); }},
      {0x7C, [] { prim_set_sprt16(&fixed); }},     {0x88, [] { prim_set_draw_mode(&mode, 1, 1, 0x1234); }},
      {0x84, [] { prim_set_draw_tpage(&mode, 0, 1, 0x1234); }},
  };
  for (const Case& c : cases) {
    f4.head.code = tile.head.code = sprt.head.code = fixed.head.code = mode.head.code = 0;
    c.build();
    const uint8_t got = f4.head.code | tile.head.code | sprt.head.code | fixed.head.code | mode.head.code;
    EXPECT_EQ(got, c.code);
  }
  EXPECT_EQ(mode.tpage, 0x1234);

  PrimDrawArea area{};
  const VramRect r = {-3, 300, 320, 240};
  prim_set_draw_area(&area, &r);
  EXPECT_EQ(area.head.code, 0x80);
  EXPECT_EQ(area.y, 300);
  EXPECT_EQ(area.h, 240);
  PrimMoveImage move{};
  prim_set_draw_move(&move, &r, 640, 128);
  EXPECT_EQ(move.head.code, 0x83);
  EXPECT_EQ(move.w, 320);
  EXPECT_EQ(move.dx, 640);
  EXPECT_EQ(move.dy, 128);
}

}  // namespace
