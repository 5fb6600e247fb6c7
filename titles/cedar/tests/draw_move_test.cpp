// The object library's draw steps with their visible-object lists and
// size-class windows, and its movement and direction helpers.
#include <gtest/gtest.h>

#include <vector>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/draw.h"
#include "titles/cedar/objects/movement.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

// Each test drives the draw and movement routines on real pool objects in the emulated work RAM,
// then reads back the fields, registers and lists those routines leave. Scroll moves the camera,
// Place puts an object on the map and leaves its address in register a1, where the routines look
// for it, and Listed turns a draw list back into object addresses. RAM, registers and lists are
// shared by all the steps of a test, so a case that checks a list must first clear what earlier
// cases pushed. The movement tests at the end use the same helpers.
class CedarDraw : public cedartest::PoolsBuilt {
 protected:
  void Scroll(uint16_t x, uint16_t y) {
    wr16(cedar_wram(kWrCameraX + 2), x);
    wr16(cedar_wram(kWrCameraY + 2), y);
  }
  // Only the whole-pixel words are written, so a fraction already in the position stays. Leaving
  // the address in a1 makes this the last step before a routine is called; the returned address
  // lets a pool lookup be wrapped in the call.
  static uint32_t Place(uint32_t o, int16_t x, int16_t y) {
    wr16(o + obj_x + 2, uint16_t(x));
    wr16(o + obj_y + 2, uint16_t(y));
    cedar_cpu.a1 = o;
    return o;
  }
  // The list's entries from its base down, as the collision readers walk it.
  static std::vector<uint32_t> Listed(const CedarDrawList& l) {
    std::vector<uint32_t> v;
    // A list grows downward from its base: with base 0xA544 and a count of 2 the entries are at
    // 0xA540 and 0xA53C. The vector therefore comes out in push order, oldest first.
    for (uint32_t k = 0; k < rd8(cedar_wram(l.count)); ++k) v.push_back(rd32(cedar_wram(l.end) - 4 * (k + 1)));
    return v;
  }
};

// A class has eight words, two windows of x margin, x span, y margin and y span. Class 0 begins
// 16, 416, 16, 288.
TEST_F(CedarDraw, TheSizeWindowsAreTheTablesOfTheProgram) {
  // First windows: x margin / y margin, spans 384 and 256 + 2 margins.
  const struct {
    std::vector<int> classes;
    uint16_t mx, my;
  } first[] = {{{0}, 16, 16},           {{1}, 208, 208},       {{3}, 16, 24},          {{4, 10, 41, 51}, 24, 24},
               {{5, 12}, 80, 64},       {{6, 7, 8, 11}, 32, 24}, {{9, 17, 53}, 32, 32},  {{13, 14}, 40, 40},
               {{15}, 48, 48},          {{16}, 8, 8},          {{18}, 96, 96},         {{19, 20}, 32, 16},
               {{21}, 1024, 256},       {{22, 27}, 96, 32},    {{23}, 136, 32},        {{24, 55}, 64, 32},
               {{25}, 104, 32},         {{26}, 128, 32},       {{28}, 96, 24},         {{29}, 120, 36},
               {{30}, 80, 40},          {{31}, 72, 12},        {{32}, 80, 48},         {{33}, 74, 10},
               {{34, 39}, 96, 48},      {{36}, 28, 10},        {{37}, 240, 64},        {{38}, 32, 10},
               {{40}, 56, 40},          {{42}, 32, 0},         {{52}, 32, 48},         {{54}, 32, 40},
               {{56}, 64, 64},          {{57}, 48, 32},        {{58}, 256, 512}};
  // Marks the classes compared by name, so that the loop further down can hold every other class
  // to the bare screen and none goes unchecked.
  std::vector<bool> seen(kCedarSizeClasses);
  for (const auto& f : first)
    for (int c : f.classes) {
      SCOPED_TRACE(c);
      seen[size_t(c)] = true;
      const uint16_t* w = cedar_size_windows[c];
      EXPECT_EQ(w[0], f.mx);
      // The margin counts twice because the window reaches past both sides of the 384-pixel
      // screen: a margin of 16 gives 416, from 16 pixels left of the camera to 400 right of it.
      EXPECT_EQ(w[1], 384 + 2 * f.mx);
      EXPECT_EQ(w[2], f.my);
      EXPECT_EQ(w[3], 256 + 2 * f.my);
    }
  // Class 2's y span and class 35's x span are their own.
  EXPECT_EQ(std::vector<uint16_t>(cedar_size_windows[2], cedar_size_windows[2] + 4),
            (std::vector<uint16_t>{32, 448, 32, 304}));
  // The usual rule would make this x span 384 + 2 * 68 = 520. With 512 the right edge is 512 - 68
  // = 444 pixels from the camera, which the edge test below meets at x 1444 with the camera at
  // 1000.
  EXPECT_EQ(std::vector<uint16_t>(cedar_size_windows[35], cedar_size_windows[35] + 4),
            (std::vector<uint16_t>{68, 512, 40, 336}));
  seen[2] = seen[35] = true;
  for (int c = 0; c < kCedarSizeClasses; ++c) {
    if (seen[size_t(c)]) continue;
    SCOPED_TRACE(c);  // 43-50 and 59-99: the screen itself
    EXPECT_EQ(std::vector<uint16_t>(cedar_size_windows[c], cedar_size_windows[c] + 4),
              (std::vector<uint16_t>{0, 384, 0, 256}));
  }
  // Second windows: the first's except in these classes.
  const struct {
    int cls;
    uint16_t w[4];
  } second[] = {{1, {390, 1164, 330, 916}}, {3, {390, 1164, 330, 916}}, {2, {96, 576, 64, 384}},
                {4, {48, 480, 48, 304}},    {5, {780, 1584, 0, 256}},    {7, {64, 512, 16, 288}},
                {8, {48, 624, 48, 352}},    {9, {384, 1152, 256, 768}},  {11, {64, 512, 64, 384}},
                {12, {64, 512, 0, 256}},    {15, {176, 736, 80, 512}},   {19, {56, 496, 24, 304}},
                {20, {16, 416, 16, 288}},   {40, {576, 1536, 576, 1408}}, {41, {0, 384, 0, 256}},
                {42, {96, 576, 0, 256}}};
  // Marks classes whose second window differs from their first. Class 41 belongs here although its
  // second window is the plain screen, since its first has margins of 24.
  std::vector<bool> own(kCedarSizeClasses);
  for (const auto& s : second) {
    SCOPED_TRACE(s.cls);
    own[size_t(s.cls)] = true;
    EXPECT_EQ(std::vector<uint16_t>(cedar_size_windows[s.cls] + 4, cedar_size_windows[s.cls] + 8),
              std::vector<uint16_t>(s.w, s.w + 4));
  }
  for (int c = 0; c < kCedarSizeClasses; ++c)
    if (!own[size_t(c)]) {
      SCOPED_TRACE(c);
      EXPECT_EQ(std::vector<uint16_t>(cedar_size_windows[c], cedar_size_windows[c] + 4),
                std::vector<uint16_t>(cedar_size_windows[c] + 4, cedar_size_windows[c] + 8));
    }
}

// An object shows when its distance from the camera plus the margin lies from 0 to the span, both
// included. For class 0 with the camera at x 1000, 984 gives 0 and 1400 gives 416, both visible;
// 983 and 1401 fall just outside.
TEST_F(CedarDraw, TheFirstWindowToItsEdgesEndsIncluded) {
  Scroll(1000, 2000);
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  wr8(o + obj_kind, 'A');
  // Most pairs differ by one pixel across an edge. Class 100 is past the last table entry and must
  // stay hidden even at the camera's own corner, where class 43 shows.
  const struct {
    uint8_t cls;
    int16_t x, y;
    bool visible;
  } cases[] = {
      {0, 984, 2000, true},   {0, 983, 2000, false},  {0, 1400, 2000, true},  {0, 1401, 2000, false},
      {0, 1000, 1984, true},  {0, 1000, 1983, false}, {0, 1000, 2272, true},  {0, 1000, 2273, false},
      {43, 1000, 2000, true}, {43, 999, 2000, false}, {43, 1384, 2256, true}, {43, 1385, 2000, false},
      {99, 1384, 2256, true}, {99, 1000, 2257, false}, {2, 1000, 2272, true}, {2, 1000, 2273, false},
      {35, 1444, 2000, true}, {35, 1445, 2000, false}, {100, 1000, 2000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.cls) << " " << c.x << "," << c.y);
    wr8(o + obj_size_class, c.cls);
    // 7 is neither result, so a draw step that left the flag unwritten would fail both the visible
    // and the hidden cases.
    wr8(o + obj_visible, 7);
    Place(o, c.x, c.y);
    cedar_obj_draw();
    EXPECT_EQ(rd8(o + obj_visible), c.visible ? 1u : 0u);
  }
}

TEST_F(CedarDraw, AVisibleObjectGoesOnTheListOfItsPoolAndKind) {
  Scroll(0, 0);
  // Each pool has three lists for four kinds, with 'C' and 'D' sharing the third. Pool C with kind
  // 'D' gives 3 * 2 + 2 = 8. Counting four kinds to a pool, pool E's '@' is 4 * 4 - 1 = 15, the
  // same place as pool D's 'D' at 4 * 3 + 3, hence list 11.
  const struct {
    int pool;
    char kind;
    int list;  // -1 none
  } cases[] = {{kPoolA, 'A', 0}, {kPoolA, 'B', 1}, {kPoolA, 'C', 2},  {kPoolA, 'D', 2},  {kPoolB, 'B', 4},
               {kPoolC, 'D', 8}, {kPoolD, 'A', 9}, {kPoolE, 'C', 14}, {kPoolE, 'E', -1},
               // The index is formed from the letters as they are: a kind below 'A'
               // borrows from the pool's part, pool E's '@' landing on pool D's kind 'D'.
               {kPoolE, '@', 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pool << c.kind);
    // All the lists are emptied for each case because all are compared below: the object must be
    // on the expected one and on no other.
    for (const CedarDrawList& l : cedar_draw_lists) cedar_draw_list_reset(l);
    const uint32_t o = Place(cedar_pool_object(c.pool, 1), 100, 100);
    wr8(o + obj_kind, uint8_t(c.kind));
    cedar_obj_draw();
    EXPECT_EQ(rd8(o + obj_visible), 1u);
    for (int n = 0; n < kCedarDrawLists; ++n)
      EXPECT_EQ(Listed(cedar_draw_lists[n]), n == c.list ? std::vector<uint32_t>{o} : std::vector<uint32_t>{}) << n;
  }
  // A pool letter 'F' given to the general step: visible, on no list.
  for (const CedarDrawList& l : cedar_draw_lists) cedar_draw_list_reset(l);
  const uint32_t f = Place(cedar_pool_object(kPoolF, 0), 100, 100);
  // The letter is overwritten in the object itself, since the list is chosen from it. 'F' with 'A'
  // comes to 4 * 5 + 0 = 20, the same place as pool E's 'E', which has no list either.
  wr8(f + obj_pool, 'F');
  wr8(f + obj_kind, 'A');
  cedar_obj_draw();
  EXPECT_EQ(rd8(f + obj_visible), 1u);
  for (int n = 0; n < kCedarDrawLists; ++n) EXPECT_EQ(rd8(cedar_wram(cedar_draw_lists[n].count)), 0u);
}

TEST_F(CedarDraw, TheFixedWindowsOfPoolsFAndGAndTheListOf96) {
  Scroll(500, 300);
  const uint32_t f = cedar_pool_object(kPoolF, 0), g = cedar_pool_object(kPoolG, 0), l = cedar_pool_object(kPool96, 0);
  // Relative to the camera at 500, 300, pool F shows from x -32 to 400 and up to y 272, while pool
  // G and the list of 96 reach x 416. In pools F and G kind 'D' is visible but goes on no list;
  // for the list of 96, 'A' takes the first list and 'Q' the second.
  const struct {
    uint32_t o;
    CedarRoutine draw;
    char kind;
    int16_t x, y;
    bool visible;
    const CedarDrawList* list;
  } cases[] = {
      {f, cedar_obj_draw_f, 'A', 468, 284, true, &cedar_draw_lists_f[0]},
      {f, cedar_obj_draw_f, 'B', 467, 300, false, nullptr},
      {f, cedar_obj_draw_f, 'C', 900, 572, true, &cedar_draw_lists_f[2]},
      {f, cedar_obj_draw_f, 'C', 901, 300, false, nullptr},
      {f, cedar_obj_draw_f, 'D', 600, 400, true, nullptr},
      {g, cedar_obj_draw_g, 'B', 916, 300, true, &cedar_draw_lists_g[1]},
      {g, cedar_obj_draw_g, 'A', 917, 300, false, nullptr},
      {g, cedar_obj_draw_g, 'D', 600, 300, true, nullptr},
      {l, cedar_obj_draw_96, 'A', 916, 573, false, nullptr},
      {l, cedar_obj_draw_96, 'A', 916, 572, true, &cedar_draw_lists_96[0]},
      {l, cedar_obj_draw_96, 'Q', 600, 300, true, &cedar_draw_lists_96[1]},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.x << "," << c.y);
    // Sets the lists up afresh for each case; pushes left from an earlier one would spoil the sum
    // below, which may only be 0 or 1.
    cedar_obj_pools_init2();
    Place(c.o, c.x, c.y);
    wr8(c.o + obj_kind, uint8_t(c.kind));
    c.draw();
    EXPECT_EQ(rd8(c.o + obj_visible), c.visible ? 1u : 0u);
    // The sum covers all eight lists of the three groups. A total of 1, together with the object
    // being found on its expected list, proves that the others stayed empty.
    int listed = 0;
    for (const auto* group : {cedar_draw_lists_f, cedar_draw_lists_g})
      for (int n = 0; n < 3; ++n) listed += rd8(cedar_wram(group[n].count));
    for (const auto& n : cedar_draw_lists_96) listed += rd8(cedar_wram(n.count));
    EXPECT_EQ(listed, c.list ? 1 : 0);
    if (c.list) {
      EXPECT_EQ(Listed(*c.list), std::vector<uint32_t>{c.o});
    }
  }
}

TEST_F(CedarDraw, AListReadFromItsBaseGivesThePushesAndAFullOneDropsWithOneReport) {
  // Pool B's objects pushed onto list 9 (pool D's, room 28), as the
  // segmented creature does: the 29th and later are dropped, list 8 below
  // is untouched.
  const CedarDrawList& nine = cedar_draw_lists[9];
  std::vector<uint32_t> want;
  // Pushes 0 to 27 fill the list, and 28, 29 and 30 are dropped. The three drops must give one
  // report between them, not three.
  for (int k = 0; k < 31; ++k) {
    const uint32_t o = cedar_pool_object(kPoolB, k);
    cedar_draw_push(nine, kCedarDrawListRoom[9], o);
    if (k < 28) want.push_back(o);
  }
  EXPECT_EQ(Listed(nine), want);
  EXPECT_EQ(rd32(cedar_wram(nine.top)), cedar_wram(nine.end) - 4 * 28);
  EXPECT_EQ(Said(), 1u);
  EXPECT_EQ(rd8(cedar_wram(cedar_draw_lists[8].count)), 0u);
  // List 9 full reaches down to 0xACCC - 4 * 28 = 0xAC5C, which is the base of list 8. A 29th
  // entry would land in the first slot of list 8, so that slot is checked as well as the count.
  EXPECT_EQ(rd32(cedar_wram(cedar_draw_lists[8].end) - 4), 0u);
  // The pool-B families' own entry onto list 4.
  cedar_cpu.a1 = cedar_pool_object(kPoolB, 3);
  // This entry takes the object from a1 and must leave a2 equal to the list's stored top.
  cedar_draw_push_4();
  EXPECT_EQ(Listed(cedar_draw_lists[4]), std::vector<uint32_t>{cedar_pool_object(kPoolB, 3)});
  EXPECT_EQ(cedar_cpu.a2, rd32(cedar_wram(cedar_draw_lists[4].top)));
}

TEST_F(CedarDraw, TheListsAndStoresLieWhereTheProgramHasThem) {
  // {count, top, base} of lists 0-14 (pools A-E), F0-F2, G0-G2, L0-L1.
  const uint32_t ae_base[kCedarDrawLists] = {0xA544, 0xA684, 0xA7C4, 0xA884, 0xA944, 0xAA04, 0xAACC, 0xAB94,
                                              0xAC5C, 0xACCC, 0xAD3C, 0xADAC, 0xAE9C, 0xAF8C, 0xB07C};
  for (int n = 0; n < kCedarDrawLists; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(cedar_draw_lists[n].count, 0xA3B8u + uint32_t(n));
    EXPECT_EQ(cedar_draw_lists[n].top, 0xA3C8u + 4 * uint32_t(n));
    EXPECT_EQ(cedar_draw_lists[n].end, ae_base[n]);
  }
  // The first count byte here has the same address as the base of list 14. They do not collide,
  // because that list's first entry lies four bytes below its base.
  const struct {
    const CedarDrawList& l;
    uint32_t count, top, base;
  } others[] = {{cedar_draw_lists_f[0], 0xB07C, 0xB080, 0xB0EC}, {cedar_draw_lists_f[1], 0xB07D, 0xB084, 0xB14C},
                {cedar_draw_lists_f[2], 0xB07E, 0xB088, 0xB1AC}, {cedar_draw_lists_g[0], 0x12CE, 0x12C6, 0xC406},
                {cedar_draw_lists_g[1], 0x12CF, 0x12CA, 0xC42A}, {cedar_draw_lists_g[2], 0x12E0, 0x12DC, 0xC6F0},
                {cedar_draw_lists_96[0], 0xC682, 0xC678, 0xC6B4}, {cedar_draw_lists_96[1], 0xC683, 0xC67C, 0xC6CC}};
  for (const auto& o : others) {
    SCOPED_TRACE(o.count);
    EXPECT_EQ(o.l.count, o.count);
    EXPECT_EQ(o.l.top, o.top);
    EXPECT_EQ(o.l.end, o.base);
  }
  // The stores: objects, their first record and their used-count byte.
  const struct {
    int pool, objects;
    uint32_t first, used;
  } stores[] = {{kPoolA, 80, 0, 0}, {kPoolB, 48, 0, 0},        {kPoolC, 50, 0, 0},
                {kPoolD, 28, 0x7372, 0xA3B6}, {kPoolE, 60, 0, 0}, {kPoolF, 18, 0x0A08, 0x09A2},
                {kPoolG, 9, 0xC05E, 0x09A8},  {kPool96, 6, 0xC434, 0xC681}, {kPoolH, 16, 0, 0}};
  for (const auto& st : stores) {
    SCOPED_TRACE(st.pool);
    EXPECT_EQ(kCedarPools[st.pool].count, st.objects);
    // A zero in the table means no address is given for that store, so only its object count is
    // compared.
    if (st.first != 0) {
      EXPECT_EQ(kCedarPools[st.pool].objects, st.first);
      EXPECT_EQ(kCedarPools[st.pool].used_count, st.used);
    }
  }
  EXPECT_EQ(kCedarPools[kPoolA].free_count, 0xA3AEu);
  EXPECT_EQ(kCedarPools[kPoolD].pointer, 0xA3A6u);
  EXPECT_EQ(kCedarPools[kPoolD].free_count, 0xA3B1u);
}

class CedarMove : public CedarDraw {};

TEST_F(CedarMove, SpeedsMoveTheFractionsAndAccelerationsWrapUnlessZero) {
  const uint32_t o = Place(cedar_pool_object(kPoolA, 0), 10, 20);
  wr16(o + obj_speed_x, 0x0080);
  wr16(o + obj_speed_y, uint16_t(-0x0080));
  std::vector<int> xs, ys;
  // A speed of 0x0080 is half a pixel a step. From 10, x passes 10.5, 11, 11.5 and 12; from 20, y
  // passes 19.5, 19, 18.5 and 18. The whole part rounds down, so y changes on the first step and x
  // only on the second.
  for (int k = 0; k < 4; ++k) {
    cedar_obj_move();
    xs.push_back(int16_t(rd16(o + obj_x + 2)));
    ys.push_back(int16_t(rd16(o + obj_y + 2)));
  }
  EXPECT_EQ(xs, (std::vector<int>{10, 11, 11, 12}));
  EXPECT_EQ(ys, (std::vector<int>{19, 19, 18, 18}));
  // At the 16-bit limit: a zero acceleration keeps the speed, one wraps it.
  wr16(o + obj_speed_x, 0x7fff);
  wr16(o + obj_speed_y, 0x7fff);
  wr16(o + obj_accel_y, 1);
  // Only y has an acceleration set: 0x7fff + 1 becomes 0x8000, the most negative speed, with no
  // clamp at the limit.
  cedar_obj_accel_move();
  EXPECT_EQ(rd16(o + obj_speed_x), 0x7fffu);
  EXPECT_EQ(rd16(o + obj_speed_y), 0x8000u);
}

TEST_F(CedarMove, SpeedTablesByDirectionByIndexAndByEntry) {
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  cedar_cpu.a1 = o;
  // Pairs of x and y speed, one for each direction: 0 is down, 1 right, 2 up and 3 left, with y
  // growing downward. The other tests here use the same numbering.
  static const int16_t table[] = {0, 256, 256, 0, 0, -256, -256, 0};
  wr32(o + obj_dir_speeds, Addr(table));
  wr8(o + obj_direction, 3);
  cedar_obj_dir_speed();
  EXPECT_EQ(int16_t(rd16(o + obj_speed_x)), -256);
  EXPECT_EQ(int16_t(rd16(o + obj_speed_y)), 0);
  cedar_cpu.d0 = 0x0102;  // cut to its low byte
  cedar_obj_index_speed();
  EXPECT_EQ(int16_t(rd16(o + obj_speed_y)), -256);
  cedar_cpu.a0 = Addr(table);
  cedar_cpu.d0 = 1;
  // Entry 1 starts 4 bytes into the table. The routine leaves that byte offset in d0 and a0 two
  // bytes further on, at the entry's y word, so a caller cannot reuse either register as it was.
  cedar_speed_from_entry();
  EXPECT_EQ(int16_t(rd16(o + obj_speed_x)), 256);
  EXPECT_EQ(cedar_cpu.a0, Addr(table) + 6);
  EXPECT_EQ(cedar_cpu.d0, 4u);
}

TEST_F(CedarMove, TheDodgeOfAPoolFShotToItsBounds) {
  Scroll(0, 0);
  const uint32_t o = Place(cedar_pool_object(kPoolA, 0), 200, 100);
  const uint32_t shot = cedar_pool_object(kPoolF, 2), idle = cedar_pool_object(kPoolF, 1);
  // An active pool-F object without +19 bit 1 is never considered.
  wr8(idle + obj_state, 1);
  wr16(idle + obj_speed_x, 512);
  wr16(idle + obj_x + 2, 190);
  wr16(idle + obj_y + 2, 100);
  // The reach is 80 pixels along the shot's line of movement; across it, 27 for a horizontal shot
  // and 32 for a vertical one. The dodge goes across and away: a horizontal shot at y 73 passes
  // above the dodger at 100, so it moves down, direction 0.
  const struct {
    int16_t sx, sy, x, y;
    int found;
    uint8_t dir;
  } cases[] = {
      {512, 0, 120, 73, 1, 0},   {512, 0, 120, 127, 1, 2},  {512, 0, 119, 100, 0, 9}, {-512, 0, 280, 128, 0, 9},
      {0, 512, 232, 20, 1, 3},   {0, 512, 168, 180, 1, 1},  {0, 512, 233, 100, 0, 9}, {0, -512, 210, 181, 0, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    wr8(shot + obj_state, 1);
    wr8(shot + obj_hit_flags, 2);
    wr16(shot + obj_speed_x, uint16_t(c.sx));
    wr16(shot + obj_speed_y, uint16_t(c.sy));
    wr16(shot + obj_x + 2, uint16_t(c.x));
    wr16(shot + obj_y + 2, uint16_t(c.y));
    // 9 is no direction, so finding it afterwards shows that a shot out of reach left the field
    // alone.
    wr8(o + obj_direction, 9);
    cedar_cpu.a1 = o;
    cedar_obj_dodge_pool_f();
    EXPECT_EQ(int(cedar_cpu.d0), c.found);
    EXPECT_EQ(rd8(o + obj_direction), c.dir);
  }
  // Near the screen's edges a vertical mover's dodge turns back inward.
  wr16(shot + obj_speed_x, 0);
  wr16(shot + obj_speed_y, 512);
  wr16(shot + obj_x + 2, 50);
  wr16(shot + obj_y + 2, 100);
  // With the shot at 50, moving away would mean left, direction 3, but the object is 40 pixels
  // from the left edge and must go right. The mirrored case at 340 expects left.
  Place(o, 40, 100);
  cedar_obj_dodge_pool_f();
  EXPECT_EQ(rd8(o + obj_direction), 1u);
  wr16(shot + obj_x + 2, 330);
  Place(o, 340, 100);
  cedar_obj_dodge_pool_f();
  EXPECT_EQ(rd8(o + obj_direction), 3u);
}

TEST_F(CedarMove, TheScreenBandsAndTheWayBack) {
  Scroll(1000, 500);
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  // From the camera at 1000, 500 the object may stray 48 pixels beyond the left and right edges, x
  // 952 to 1432, but must keep 32 pixels inside the top and bottom, y 532 to 724. Past a limit d0
  // is 1 and the direction points back; within them the direction stays 9.
  const struct {
    int16_t x, y;
    uint32_t d0;
    uint8_t dir;
  } back[] = {{952, 600, 0, 9}, {951, 600, 1, 1}, {1432, 600, 0, 9}, {1433, 600, 1, 3},
              {1000, 532, 0, 9}, {1000, 531, 1, 0}, {1000, 724, 0, 9}, {1000, 725, 1, 2}};
  for (const auto& c : back) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    Place(o, c.x, c.y);
    wr8(o + obj_direction, 9);
    cedar_obj_screen_return_dir();
    EXPECT_EQ(cedar_cpu.d0, c.d0);
    EXPECT_EQ(rd8(o + obj_direction), c.dir);
  }
  // Only the edge behind the object counts: moving right it must be at least 48 pixels in from the
  // left, moving down 32 from the top. The other coordinate is ignored, which is why it can be 0,
  // far off the screen.
  const struct {
    uint8_t dir;
    int16_t x, y;
    uint32_t outside;
  } band[] = {{1, 1048, 0, 0}, {1, 1047, 0, 1}, {3, 1336, 0, 0}, {3, 1337, 0, 1},
              {0, 0, 532, 0}, {0, 0, 531, 1}, {2, 0, 724, 0}, {2, 0, 725, 1}};
  for (const auto& c : band) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    Place(o, c.x, c.y);
    wr8(o + obj_direction, c.dir);
    cedar_obj_outside_band();
    EXPECT_EQ(cedar_cpu.d0, c.outside);
  }
  wr16(cedar_wram(kWrPlayerX), 999);
  Place(o, 1000, 0);
  cedar_obj_face_player_x();
  EXPECT_EQ(rd8(o + obj_direction), 3u);
  // Equal positions count as the player being on the right, so the object faces 1, not 3.
  wr16(cedar_wram(kWrPlayerX), 1000);
  cedar_obj_face_player_x();
  EXPECT_EQ(rd8(o + obj_direction), 1u);
}

}  // namespace
