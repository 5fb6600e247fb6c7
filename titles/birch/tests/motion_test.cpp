// The object library's motion: angles and directions, turning, steps by
// direction, the flight with its landing, the clamp to the locked screen,
// the stepping counter; and its animation frames.
#include <gtest/gtest.h>

#include <vector>

#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birchtest;

uint32_t Object() { return A5(kPoolA); }
uint32_t Target() { return A5(kPoolA + kObjectBytes); }

void Fresh() {
  FreshBoard();
  birch_obj_pools_init();
}

void Place(uint32_t o, int32_t x, int32_t z) {
  wr32(o + kX, uint32_t(x) << 16);
  wr32(o + kZ, uint32_t(z) << 16);
}

TEST(BirchMotion, AnglesAndDirectionsToAPoint) {
  struct Case {
    int32_t dx, dz;
    uint32_t angle, direction;
  };
  const Case cases[] = {
      {100, 10, 58, 7},    // linear in the octant: 16 x 0.2 from 64, not the arctangent
      {20, 10, 32, 4},     // |2 dz| = |dx|: the diagonal table
      {-20, 10, 224, 28},  {20, -10, 96, 12}, {-20, -10, 160, 20},
      {5, 0, 64, 8},       {-5, 0, 192, 24},  {0, 0, 64, 8},
      {0, 7, 0, 0},        {0, -7, 128, 16},
      {-10, 40, 252, 0},   // 0 - 4 wraps, and 252 + 4 wraps to direction 0
      {10, 40, 4, 1},      {50, 10, 52, 7},   {-100, -10, 186, 23},
  };
  for (const Case& c : cases) {
    Fresh();
    Place(Object(), 300, 50);
    Place(Target(), 300 + c.dx, 50 + c.dz);
    cpu.a0 = Object();
    cpu.d0 = uint32_t(300 + c.dx);
    cpu.d1 = uint32_t(50 + c.dz);
    birch_angle_to_point();
    EXPECT_EQ(cpu.d6 & 0xFF, c.angle) << c.dx << "," << c.dz;
    cpu.a6 = Target();
    cpu.d2 = 0;
    birch_obj_aim_target();
    EXPECT_EQ(rd8(Object() + kDirection), c.direction) << c.dx << "," << c.dz;
  }
}

TEST(BirchMotion, TurningTakesTheShorterWay) {
  struct Case {
    uint32_t cur;
    int32_t dx, dz;  // the target's direction from them
    uint32_t after;
  };
  const Case cases[] = {
      {8, 5, 0, 8},     // already there
      {12, 5, 0, 11},   {4, 5, 0, 5},   {31, 5, 0, 0},   {30, 0, 7, 31},
      {24, 5, 0, 23},   // 16 apart, above the target: down
      {0, 0, -7, 1},    // 16 apart, below it: up
      {1, 0, -7, 2},    {31, 0, -7, 30},
  };
  for (const Case& c : cases) {
    Fresh();
    Place(Object(), 300, 50);
    Place(Target(), 300 + c.dx, 50 + c.dz);
    wr8(Object() + kDirection, c.cur);
    cpu.a0 = Object();
    cpu.a6 = Target();
    cpu.d2 = 0;
    birch_obj_turn_to_target();
    EXPECT_EQ(rd8(Object() + kDirection), c.after) << c.cur << " " << c.dx << "," << c.dz;
  }
}

TEST(BirchMotion, TheWalkStepTableMirrorsItsFirstNine) {
  const StepEntry* t = BirchWalkStepTable.data();
  EXPECT_EQ(t[0].x, 0);
  EXPECT_EQ(t[0].z, 256);
  EXPECT_EQ(t[3].x, 284);
  EXPECT_EQ(t[3].z, 212);
  EXPECT_EQ(t[8].x, 512);
  EXPECT_EQ(t[8].z, 0);
  for (uint32_t k = 0; k <= 8; ++k) {
    EXPECT_EQ(t[16 - k].x, t[k].x);
    EXPECT_EQ(t[16 - k].z, -t[k].z);
    EXPECT_EQ(t[16 + k].x, -t[k].x);
    EXPECT_EQ(t[16 + k].z, -t[k].z);
    if (k > 0) {
      EXPECT_EQ(t[32 - k].x, -t[k].x);
      EXPECT_EQ(t[32 - k].z, t[k].z);
    }
  }
  // A step of direction 3 and a speed of direction 24.
  Fresh();
  const uint32_t o = Object();
  wr32(o + kStepTable, Addr(BirchWalkStepTable.data()));
  Place(o, 100, 40);
  wr8(o + kDirection, 3);
  cpu.a0 = o;
  birch_obj_step_dir();
  EXPECT_EQ(rd32(o + kX), (100u << 16) + 284 * 256);
  EXPECT_EQ(rd32(o + kZ), (40u << 16) + 212 * 256);
  cpu.d0 = 24;
  birch_obj_speed_d0();
  EXPECT_EQ(int32_t(rd32(o + kVx)), -512 * 256);
  EXPECT_EQ(int32_t(rd32(o + kVz)), 0);
}

TEST(BirchMotion, FlightLandsByTheIntegerPartAndFallsAtMostEight) {
  struct Case {
    uint32_t y, vy;
    uint32_t d0, y_after, vy_after;
  };
  constexpr uint32_t kFall = 0xFFFFB400;  // -0.296875
  const Case cases[] = {
      {0x00008000, 0xFFFFF000, 0, 0, 0xFFFFF000},                 // at 0.5, falling: landed
      {0x00010000, 0xFFFF0000, 0, 0, 0xFFFF0000},                 // reaches 0
      {0x00008000, 0x00001000, 1, 0x00009000, 0x00001000 + kFall},  // rising at 0.5: no landing
      {0x00640000, 0xFFF84C00, 1, 0x005C4C00, 0xFFF80000},        // -7.703 - 0.297 = -8.0 stays
      {0x00640000, 0xFFF7CC00, 1, 0x005BCC00, 0xFFF80000},        // -8.203 - 0.297 = -8.5: -8.0
  };
  for (const Case& c : cases) {
    Fresh();
    const uint32_t o = Object();
    wr32(o + kX, 0x00100000);
    wr32(o + kVx, 0x00018000);
    wr32(o + kY, c.y);
    wr32(o + kVy, c.vy);
    wr32(o + kGravity, kFall);
    cpu.a0 = o;
    birch_obj_move_fall();
    EXPECT_EQ(cpu.d0, c.d0) << std::hex << c.y;
    EXPECT_EQ(rd32(o + kY), c.y_after) << std::hex << c.y;
    EXPECT_EQ(rd32(o + kVy), c.vy_after) << std::hex << c.y;
    EXPECT_EQ(rd32(o + kX), 0x00118000u);
  }
}

TEST(BirchMotion, KeepingOnTheLockedScreen) {
  struct Case {
    uint8_t lock;
    int32_t vx, x, after;
  };
  const Case cases[] = {
      {1, 0, 701, 700},     // standing still clamps at the right edge
      {1, 0, 280, 280},     // but never at the left
      {1, 0x10000, 700, 700}, {1, -1, 284, 284}, {1, -1, 283, 284}, {1, -0x20000, 200, 284},
      {0, 0, 900, 900},     // unlocked: nothing
  };
  for (const Case& c : cases) {
    Fresh();
    wr8(A5(kScreenLock), c.lock);
    wr16(A5(kCameraX), 300);
    const uint32_t o = Object();
    wr16(o + kXi, uint32_t(c.x));
    wr32(o + kVx, uint32_t(c.vx));
    cpu.a0 = o;
    birch_obj_keep_on_screen();
    EXPECT_EQ(sx16(rd16(o + kXi)), c.after) << c.vx << " " << c.x;
  }
}

TEST(BirchMotion, TheCounterStepsOncePerPeriodUpToItsLimit) {
  Fresh();
  const uint32_t o = Object();
  wr8(o + kCounter, 0);
  wr8(o + kCounterLimit, 2);
  wr16(o + kCounterReload, 3);
  wr16(o + kCounterTime, 3);
  cpu.a0 = o;
  std::vector<int> seen;
  for (int i = 0; i < 9; ++i) {
    birch_obj_counter_step();
    seen.push_back(rd8(o + kCounter));
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 2}));
  // A time of 0 wraps: the next step comes 65536 frames on.
  wr8(o + kCounter, 0);
  wr16(o + kCounterTime, 0);
  for (int i = 0; i < 65535; ++i) birch_obj_counter_step();
  EXPECT_EQ(rd8(o + kCounter), 0);
  birch_obj_counter_step();
  EXPECT_EQ(rd8(o + kCounter), 1);
}

TEST(BirchMotion, DistancesAndTheScreenTest) {
  Fresh();
  const uint32_t o = Object();
  wr16(A5(kCameraX), 100);
  Place(o, 150, 40);
  cpu.a0 = o;
  cpu.d0 = 140;
  cpu.d1 = 52;
  birch_manhattan_dist();
  EXPECT_EQ(cpu.d0, 22u);
  EXPECT_EQ(cpu.d1, 12u);
  const struct {
    int32_t x;
    uint32_t d0;
  } cases[] = {{100, 0}, {483, 0}, {99, 1}, {484, 1}};
  for (const auto& c : cases) {
    wr16(o + kXi, uint32_t(c.x));
    birch_obj_offscreen_x();
    EXPECT_EQ(cpu.d0, c.d0) << c.x;
  }
}

}  // namespace

// ---- The animation frame library ------------------------------------------------------------

namespace {

// Frame records written into a static buffer (the program's data form).
uint8_t g_frames[512];

struct Frame {
  uint16_t sprite, body, attack;
  uint8_t b38, id, pieces;
  uint16_t attribute, duration;
};
// Writes a record at byte `at`; a last frame (duration bit 15) gets the
// jump to `next`. Returns the byte after it.
uint32_t Put(uint32_t at, const Frame& f, uint32_t next = 0) {
  const uint32_t r = Addr(g_frames) + at;
  wr16(r, f.sprite);
  wr16(r + 2, f.body);
  wr16(r + 4, f.attack);
  wr8(r + 6, f.b38);
  wr8(r + 7, 0x39);
  wr8(r + 8, f.id);
  wr8(r + 9, f.pieces);
  wr16(r + 10, f.attribute);
  wr16(r + 12, f.duration);
  const uint32_t words = (f.attribute & 0xFF00) ? 1 : f.pieces;
  for (uint32_t i = 0; i < words; ++i) wr16(r + 14 + 2 * i, 0x1740 + i);
  uint32_t end = at + 14 + 2 * words;
  if (f.duration & 0x8000) {
    wr32(Addr(g_frames) + end, next);
    end += 4;
  }
  return end;
}
uint32_t Rec(uint32_t at) { return Addr(g_frames) + at; }

uint32_t Animated() {
  Fresh();
  const uint32_t o = Object();
  wr8(o + kFacing, 0x20);
  cpu.a0 = o;
  return o;
}

}  // namespace

TEST(BirchAnimation, FramesRunTheirTimesAndLastFramesJump) {
  // A 1-tick frame, a 14-piece frame of 2 ticks, and a last frame of 6
  // (one piece word for a block) that jumps back to the first; its jump
  // lies after 14 + 2 bytes, not on a long's boundary.
  const uint32_t a = 0;
  const uint32_t b = Put(a, {4, 0, 0, 0, 1, 1, 0x001B, 1});
  const uint32_t c = Put(b, {8, 0, 0, 0, 1, 14, 0x001B, 2});
  EXPECT_EQ(c - b, 42u);
  Put(c, {12, 0, 0, 0x80, 1, 3, 0x2200, 0x8006}, Rec(a));
  EXPECT_NE((Addr(g_frames) + c + 16) % 4, 0u);
  const uint32_t o = Animated();
  cpu.a4 = Rec(a);
  birch_anim_restart();
  std::vector<uint32_t> sprites;
  for (int i = 0; i < 3; ++i) {
    birch_anim_tick();
    sprites.push_back(rd16(o + kSpriteDef));
  }
  EXPECT_EQ(sprites, (std::vector<uint32_t>{8, 8, 12}));
  EXPECT_EQ(rd16(o + kFrameTime), 6);
  EXPECT_EQ(rd32(o + kFrameNext), Rec(a));
  EXPECT_EQ(rd16(o + kAttribute), 0x2220u);  // the facing ORed in
  for (int i = 0; i < 5; ++i) birch_anim_tick();
  EXPECT_EQ(rd16(o + kSpriteDef), 12);
  birch_anim_tick();
  EXPECT_EQ(rd16(o + kSpriteDef), 4);
  EXPECT_EQ(rd32(o + kFrameNext), Rec(b));
  EXPECT_EQ(rd16(o + kAttribute), 0x003Bu);
}

TEST(BirchAnimation, DurationZeroHoldsForTheWholeCounter) {
  Put(0, {4, 0, 0, 0, 1, 1, 0, 0});
  Put(20, {8, 0, 0, 0, 1, 1, 0, 0x8000}, Rec(0));
  for (uint32_t first : {0u, 20u}) {
    const uint32_t o = Animated();
    cpu.a4 = Rec(first);
    birch_anim_set_frame();
    wr32(o + kFrameNext, Rec(first == 0 ? 20 : 0));
    for (int i = 0; i < 65535; ++i) birch_anim_tick();
    EXPECT_EQ(rd32(o + kFrame), Rec(first));
    birch_anim_tick();
    EXPECT_NE(rd32(o + kFrame), Rec(first));
  }
}

TEST(BirchAnimation, TheLoadersAndTheAttackIdentity) {
  const uint32_t a = 0, b = Put(a, {4, 7, 9, 0x80, 3, 3, 0x0005, 5});
  const uint32_t c = Put(b, {8, 11, 13, 0x81, 3, 2, 0x0006, 5});
  Put(c, {16, 0, 0, 0x82, 255, 1, 0x0007, 5});
  EXPECT_EQ(b, 14u + 6u);  // three pieces: six bytes of piece words
  struct Case {
    Routine loader;
    uint32_t record;
    uint8_t last_before;
    uint16_t sprite;  // after (0x77 untouched)
    uint8_t id_new;
    uint32_t frame_field;
  };
  const Case cases[] = {
      {birch_anim_set_frame, a, 3, 4, 0, kFrame},        // the same identity again: not new
      {birch_anim_set_frame, a, 255, 4, 1, kFrame},      // after a restart: new
      {birch_anim_set_frame, c, 255, 16, 0, kFrame},     // 255 itself never counts
      {birch_anim_start, b, 7, 8, 0, kFrame},            // the chained loader never detects
      {birch_anim_set_frame_sub, b, 7, 0x77, 1, kFrameSub},
      {birch_anim_set_frame_short, b, 7, 8, 0, kFrame},
  };
  for (const Case& t : cases) {
    const uint32_t o = Animated();
    wr16(o + kSpriteDef, 0x77);
    wr16(o + kAttribute, 0x0123);
    wr8(o + kAttackIdLast, t.last_before);
    cpu.a4 = Rec(t.record);
    t.loader();
    EXPECT_EQ(rd16(o + kSpriteDef), t.sprite);
    EXPECT_EQ(rd8(o + kAttackIdNew), t.id_new);
    EXPECT_EQ(rd32(o + t.frame_field), Rec(t.record));
    if (t.loader == birch_anim_set_frame_sub) {
      // Only the facing bit of the attribute changes; the next record follows.
      EXPECT_EQ(rd16(o + kAttribute), 0x0123u);
      EXPECT_EQ(rd32(o + kFrameNext), Rec(t.record) + 14 + 4);
      EXPECT_EQ(rd8(o + kFrameB38), 0x81);
    }
    if (t.loader == birch_anim_set_frame_short) {
      EXPECT_EQ(rd8(o + kFrameB38), 0);  // bytes 6-8 skipped
      EXPECT_EQ(rd16(o + kAttribute), 0x0026u);
      EXPECT_EQ(rd16(o + kFrameTime), 0);
    }
  }
  // A selector: entry d0 of a table of record addresses, then the restart.
  static uint32_t table[2];
  table[0] = Rec(a);
  table[1] = Rec(b);
  const uint32_t o = Animated();
  wr8(o + kAttackIdLast, 3);
  cpu.d0 = 0x101;
  cpu.a4 = Addr(table);
  birch_anim_select();
  EXPECT_EQ(rd32(o + kFrame), Rec(b));
  EXPECT_EQ(rd8(o + kAttackIdNew), 1);
}

TEST(BirchAnimation, AnAttackClearsHitGivenOnlyWhenItsIdentityIsNew) {
  const uint32_t a = 0, b = Put(a, {40 * 4, 0, 0, 0, 5, 1, 0, 1});
  Put(b, {40 * 4, 0, 0, 0, 5, 1, 0, 1});
  const uint32_t o = Animated();
  cpu.a4 = Rec(a);
  birch_anim_set_frame();
  birch_obj_draw();
  wr8(o + kHitGiven, 1);
  // The same identity loaded again: the landed attack stays landed.
  wr32(o + kFrameNext, Rec(b));
  birch_anim_tick();
  birch_obj_draw();
  EXPECT_EQ(rd8(o + kHitGiven), 1);
  // A restart on the same identity counts it as new.
  cpu.a4 = Rec(a);
  birch_anim_restart();
  birch_obj_draw();
  EXPECT_EQ(rd8(o + kHitGiven), 0);
}
