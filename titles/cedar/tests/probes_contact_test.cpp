// The background probes over a small shape table and map, and the contact
// modes of the 128-byte objects over them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/probes.h"
#include "titles/cedar/tests/bg_map_fixture.h"

namespace {

using cedartest::kSolid;
using cedartest::kHalf;
using cedartest::kFromTwo;
using cedartest::kEmptyStrips;
using cedartest::kLowerCell;
using cedartest::kLowTwo;

int g_contact_calls = 0;
void Contact() {
  ++g_contact_calls;
  set_w(cedar_cpu.d0, 77);
}
const CedarRoutine kContactFamily[] = {Contact, Contact};
CEDAR_FAMILY(kContactFamily);

class CedarProbes : public cedartest::BgMap {
 protected:
  void SetUp() override {
    BgMap::SetUp();
    g_contact_calls = 0;
  }
  static int16_t Probe(uint32_t x, uint32_t r, bool* found = nullptr) {
    cedar_cpu.d0 = x << 16 | r;
    const bool f = cedar_bg_cell_probe();
    if (found) *found = f;
    EXPECT_EQ(cedar_cpu.d0, x << 16 | r);
    return int16_t(cedar_cpu.d1);
  }
};

TEST_F(CedarProbes, TheRowMasksAndTheSurfaceDistanceOfAStrip) {
  EXPECT_EQ(std::vector<uint8_t>(cedar_bg_row_masks, cedar_bg_row_masks + 8),
            (std::vector<uint8_t>{1, 3, 7, 15, 31, 63, 127, 255}));
  for (uint32_t r = 0; r < 8; ++r) EXPECT_EQ(cedar_bg_surface_distance(255, r), int16_t(r + 1)) << r;
  EXPECT_EQ(cedar_bg_surface_distance(0xf0, 3), 0);
  EXPECT_EQ(cedar_bg_surface_distance(0xf0, 4), 1);
  EXPECT_EQ(cedar_bg_surface_distance(0xf0, 1), -2);
  // The program's routines, one by one.
  cedar_cpu.d1 = 0xfff0;
  cedar_bg_row_distance();
  EXPECT_EQ(cedar_cpu.d1 & 0xffff, 4u);
  EXPECT_EQ(cedar_cpu.d4 & 0xffff, 0u);
}

TEST_F(CedarProbes, ThePlainProbeAndItsLookAhead) {
  Cell(100, 200, kSolid);  // rows 192-207
  Cell(100, 230, kHalf);   // rows 224-239
  Cell(100, 260, kFromTwo);   // rows 256-271
  Cell(100, 280, kEmptyStrips);  // rows 272-287
  const struct {
    uint32_t r;
    int16_t d1;
    bool found;
  } cases[] = {
      {192, 1, true}, {199, 8, true}, {203, 4, true}, {227, 0, true}, {228, 1, true}, {225, -2, true},
      {176, -8, false}, {272, -8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    bool found = false;
    EXPECT_EQ(Probe(100, c.r, &found), c.d1);
    EXPECT_EQ(found, c.found);
  }
  // The look-ahead: above the unit's last row the rest is free; on it, two
  // rows into the next unit.
  const struct {
    uint32_t r;
    int16_t d1;
  } next[] = {{189, -2}, {184, -7}, {191, 0}, {255, -2}, {287, -8}, {175, -8}};
  for (const auto& c : next) {
    SCOPED_TRACE(c.r);
    cedar_cpu.d0 = 100u << 16 | c.r;
    cedar_bg_cell_probe_next();
    EXPECT_EQ(int16_t(cedar_cpu.d1), c.d1);
    EXPECT_EQ(cedar_cpu.d0, 100u << 16 | c.r);
  }
  // Both halves wrap at 1024.
  EXPECT_EQ(Probe(1030 - 1024 + 96, 192), 1);
  cedar_cpu.d0 = (1030u + 96) << 16 | (192 + 1024);
  EXPECT_TRUE(cedar_bg_cell_probe());
  EXPECT_EQ(int16_t(cedar_cpu.d1), 1);
  EXPECT_EQ(Probe(6, 192), -8);
  Cell(6, 192, kSolid);
  EXPECT_EQ(Probe(1030, 192), 1);
}

TEST_F(CedarProbes, TheLayerFormsSeeOnlyTheObjectsLayer) {
  Cell(100, 200, kSolid | 0x200);  // layer 1
  Cell(200, 200, kSolid);          // layer 0
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  cedar_cpu.a1 = o;
  for (uint8_t state : {0x01, 0x81}) {
    SCOPED_TRACE(int(state));
    wr8(o + obj_state, state);
    const bool layer1 = state & 0x80;
    cedar_cpu.d0 = 100u << 16 | 195;
    EXPECT_EQ(cedar_obj_flag8_probe(), layer1);
    EXPECT_EQ(int16_t(cedar_cpu.d1), layer1 ? 4 : -8);
    cedar_cpu.d0 = 200u << 16 | 195;
    EXPECT_EQ(cedar_obj_flag8_probe_b(), !layer1);
    // The look-ahead from row 191 above each.
    cedar_cpu.d0 = 100u << 16 | 191;
    cedar_obj_flag8_probe2();
    EXPECT_EQ(int16_t(cedar_cpu.d1), layer1 ? 0 : -8);
  }
  // The cell's bits, its shape row and its word.
  cedar_cpu.d0 = 100u << 16 | 195;
  cedar_bg_cell_bits();
  EXPECT_EQ(cedar_cpu.d2 & 0xffff, uint32_t(kSolid | 0x200));
  EXPECT_EQ(cedar_bg_shape_row(), 15u);
  EXPECT_EQ(cedar_cpu.d2 & 0xff, 255u);
  EXPECT_EQ(cedar_cpu.d1 & 0xff, 15u);
  set_w(cedar_cpu.d2, kEmptyStrips);
  EXPECT_EQ(cedar_bg_shape_row(), 0u);
  cedar_bg_cell_read();
  EXPECT_EQ(cedar_cpu.d1 & 0xffff, uint32_t(kSolid | 0x200));
}

TEST_F(CedarProbes, TheLayerUpdateAndTheCellCodes) {
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  cedar_cpu.a1 = o;
  // +28 y offset 0, +29 x offset 0, +30 half height 0, +31 half width 8:
  // the floor row one below y, at x + 8 then x - 8.
  wr16(o + obj_x + 2, 100);
  wr16(o + obj_y + 2, uint16_t(-200 - 1 + 1024));  // the row under it 200
  for (uint32_t f : {28u, 29u, 30u}) wr8(o + f, 0);
  wr8(o + 31, 8);
  wr8(o + obj_state, 0x81);
  cedar_obj_layer_update();
  EXPECT_EQ(rd8(o + obj_state), 0x81u);  // empty cells: kept
  Cell(92, 200, 0x200);
  cedar_obj_layer_update();
  EXPECT_EQ(rd8(o + obj_state), 0x81u);
  Cell(108, 200, kSolid);
  cedar_obj_layer_update();
  EXPECT_EQ(rd8(o + obj_state), 0x01u);  // the right corner first
  // Graphics codes: the cell d1 rows above the box point.
  Cell(100, 1024 - 180, 0, 0xc123);  // the row of y 160 + 20
  set_w(cedar_cpu.d1, 20);
  wr16(o + obj_y + 2, 160);
  cedar_obj_cell_code();
  EXPECT_EQ(cedar_cpu.d1 & 0xffff, 0x0123u);
  wr8(o + 30, 20);
  cedar_obj_cell_code_top();
  EXPECT_EQ(cedar_cpu.d1 & 0xffff, 0x0123u);
}

class CedarContact : public CedarProbes {
 protected:
  // A pool-A object at (x, y) with the soldiers' foot box (a line 16 wide
  // at y) in `mode`.
  uint32_t Walker(int16_t x, int16_t y, uint16_t mode, int16_t speed_x) {
    const uint32_t o = cedar_pool_object(kPoolA, 0);
    cedar_cpu.a1 = o;
    wr16(o + obj_x + 2, uint16_t(x));
    wr16(o + obj_y + 2, uint16_t(y));
    wr8(o + obj_box_kind, 63);
    wr8(o + obj_control, 0);
    wr8(o + obj_motion, 0);
    wr16(o + obj_contact_mode, mode);
    wr16(o + obj_speed_x, uint16_t(speed_x));
    wr32(o + obj_code, cedar_routine_addr(Contact));
    wr16(o + obj_contact_offset, 1);
    return o;
  }
  static uint32_t Step(uint32_t o) {
    cedar_cpu.a1 = o;
    cedar_obj_jump_by_word();
    return cedar_cpu.d0 & 0xffff;
  }
  static int16_t Y(uint32_t o) { return int16_t(rd16(o + obj_y + 2)); }
  static int16_t X(uint32_t o) { return int16_t(rd16(o + obj_x + 2)); }
};

TEST_F(CedarContact, TheStepHeightFollowsTheXSpeed) {
  const struct {
    int16_t speed;
    uint16_t step;
  } cases[] = {{0, 2}, {0x400, 2}, {0x4ff, 2}, {0x500, 4}, {-0x800, 4}, {0x900, 6}, {0xcff, 6}, {0xd00, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    const uint32_t o = Walker(100, 100, kCedarContactSide, c.speed);
    Step(o);
    EXPECT_EQ(rd16(cedar_wram(kWrContactStep)), c.step);
    EXPECT_EQ(int16_t(rd16(cedar_wram(kWrContactStepNeg))), -int16_t(c.step));
    EXPECT_EQ(int16_t(rd16(cedar_wram(kWrContactSpeedX))), c.speed);
  }
}

TEST_F(CedarContact, AWalkerClimbsStepsFallsIntoAPitAndWalksOnAfterLanding) {
  // Ground with its surface at row 256 (y -256 + 1024 = 768, the last free
  // row 255: feet at y 769), a step up of 2 at x 160, a pit from x 240.
  Floor(0, 224, 256);
  for (uint32_t x = 160; x <= 224; x += 16) Cell(x, 240, kLowerCell);  // rows 248-255 solid
  const int16_t ground = 1024 - 255;
  uint32_t o = Walker(140, ground, kCedarContactWalkRight, 0x200);
  EXPECT_EQ(Step(o), 0u);
  EXPECT_EQ(Y(o), ground);
  // The raised part: 8 rows up is more than the step (2): pushed back.
  // One of 2 rows would be climbed.
  Cell(160, 240, kLowTwo);  // rows 254-255 solid: 2 rows at the foot
  o = Walker(154, ground, kCedarContactWalkRight, 0x200);
  Step(o);
  EXPECT_EQ(Y(o), ground + 2);
  // The pit: both feet above the surface by more than the step.
  o = Walker(260, ground + 8, kCedarContactWalkLeft, -0x180);
  wr8(o + obj_motion, 1);
  Step(o);
  EXPECT_EQ(rd16(o + obj_contact_mode), kCedarContactFall);
  EXPECT_EQ(int16_t(rd16(o + obj_saved_speed_x)), -0x180);
  EXPECT_EQ(rd16(o + obj_speed_x), 0u);
  EXPECT_EQ(int16_t(rd16(o + obj_accel_y)), -133);
  EXPECT_EQ(rd8(o + obj_motion), 3u);
  // Falling back onto the ground (x 200) it walks on at its old speed.
  wr16(o + obj_x + 2, 200);
  int frames = 0;
  for (; frames < 100 && rd16(o + obj_contact_mode) == kCedarContactFall; ++frames) {
    cedar_cpu.a1 = o;
    cedar_obj_accel_move();
    Step(o);
  }
  EXPECT_LT(frames, 100);
  EXPECT_EQ(Y(o), ground + 8);  // on the raised part
  EXPECT_EQ(rd16(o + obj_contact_mode), kCedarContactWalkLeft);
  EXPECT_EQ(int16_t(rd16(o + obj_speed_x)), -0x180);
  EXPECT_EQ(rd8(o + obj_motion), 1u);
}

TEST_F(CedarContact, AWallHigherThanTheStepPushesBackUntilTheSpeedRunsOut) {
  Floor(0, 224, 256);
  for (int k = 1; k <= 4; ++k) Cell(176, uint32_t(256 - 16 * k), kSolid);  // a wall at x 176-191
  const int16_t ground = 1024 - 255;
  for (bool routine : {false, true}) {
    SCOPED_TRACE(routine);
    // The right foot at x 178: pushed back by (178 & 3) + 1 = 3 to 175,
    // clear of the wall: the re-probe gives the ground's 0: blocked.
    uint32_t o = Walker(170, ground, kCedarContactWalkRight, 0x300);
    wr8(o + obj_control, routine ? kCtlLanding : 0);
    g_contact_calls = 0;
    const uint32_t d0 = Step(o);
    EXPECT_EQ(X(o), 167);
    EXPECT_EQ(int16_t(rd16(cedar_wram(kWrContactSpeedX))), 0x300 - 3 * 256);
    EXPECT_EQ(d0, routine ? 77u : 1u);
    EXPECT_EQ(g_contact_calls, routine ? 1 : 0);
  }
  // Without speed for the push: blocked at once.
  uint32_t o = Walker(170, ground, kCedarContactWalkRight, 0x100);
  EXPECT_EQ(Step(o), 1u);
  EXPECT_EQ(X(o), 167);
}

TEST_F(CedarContact, LandingTakesTheLargerOffsetAndIsBoundedOverASolidColumn) {
  Floor(0, 96, 256);
  Cell(112, 240, kLowerCell);  // the right foot's ground 8 higher
  uint32_t o = Walker(104, int16_t(1024 - 250), kCedarContactFall, 0);
  wr16(o + obj_speed_y, uint16_t(-0x100));
  wr8(o + obj_motion, 2);
  // Feet at row 250: the left 6 above its surface, the right 2 inside.
  EXPECT_EQ(Step(o), 1u);
  EXPECT_EQ(Y(o), 1024 - 247);
  EXPECT_EQ(rd8(o + obj_motion), 0u);
  EXPECT_EQ(rd16(o + obj_speed_y), 0u);
  // Rising while the fall mode waits: nothing.
  o = Walker(104, 100, kCedarContactFall, 0);
  wr16(o + obj_speed_y, 0x100);
  EXPECT_EQ(Step(o), 0u);
  // A column solid all the way up: the landing stops after 1024 pixels,
  // with one report, the object where it got to.
  for (uint32_t r = 0; r < 1024; r += 16) Floor(96, 112, r, 1);
  o = Walker(104, 200, kCedarContactFall, 0);
  wr16(o + obj_speed_y, uint16_t(-0x100));
  said_.Clear();
  EXPECT_EQ(Step(o), 0u);
  EXPECT_EQ(Said(), 1u);
  EXPECT_GT(Y(o), 200 + 1024);
  EXPECT_EQ(rd16(o + obj_speed_y), 0xff00u);
}

TEST_F(CedarContact, BothFeetAboveAfterTheFirstCorrectionCountAsLanded) {
  // Only the left foot finds ground (inside it by 3); raised by 3 the
  // right foot is still above: the larger offset is the right's d5 = 0.
  Floor(0, 96, 256);
  const uint32_t o = Walker(104, int16_t(1024 - 258), kCedarContactFall, 0);
  wr16(o + obj_speed_y, uint16_t(-0x100));
  EXPECT_EQ(Step(o), 1u);
  EXPECT_EQ(Y(o), 1024 - 255);
}

// The foot boxes (the soldiers' 63, the chain head's 117 and 118) are
// lines at the object's y: upright (+9 bit 5) or turned over, a fall
// from 3 inside the ground lands with the feet on its surface.
TEST_F(CedarContact, AFootBoxLandsWhereItsYIsUprightOrTurnedOver) {
  Floor(0, 96, 256);
  for (uint8_t kind : {63, 117, 118})
    for (uint8_t flags : {0x60, 0xa0, 0x50, 0x90}) {
      SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " flags " << int(flags));
      const uint32_t o = Walker(104, int16_t(1024 - 258), kCedarContactFall, 0);
      wr8(o + obj_box_kind, kind);
      wr8(o + kObjFlags, flags);
      wr16(o + obj_speed_y, uint16_t(-0x100));
      EXPECT_EQ(Step(o), 1u);
      EXPECT_EQ(Y(o), 1024 - 255);
    }
}

TEST_F(CedarContact, RisingIntoAWallStopsXOnlyOnceTheFallBegins) {
  for (int k = 0; k < 4; ++k) Cell(176, uint32_t(192 + 16 * k), kSolid);
  for (int16_t accel : {-0x40, -0x200}) {
    SCOPED_TRACE(accel);
    const uint32_t o = Walker(170, int16_t(1024 - 220), kCedarContactAirRight, 0x400);
    wr16(o + obj_speed_y, 0x100);
    wr16(o + obj_accel_y, uint16_t(accel));
    EXPECT_EQ(Step(o), 1u);
    EXPECT_LT(X(o), 170);
    EXPECT_EQ(rd16(o + obj_speed_x), accel == -0x40 ? 0x400u : 0u);
  }
  // In the open air nothing happens.
  const uint32_t o = Walker(100, int16_t(1024 - 220), kCedarContactAirLeft, -0x400);
  wr16(o + obj_speed_y, 0x100);
  EXPECT_EQ(Step(o), 0u);
  EXPECT_EQ(X(o), 100);
}

TEST_F(CedarContact, TheSideTouchTheWallCheckAndTheEdgeAndAheadProbes) {
  Floor(0, 112, 256);
  for (int k = 1; k <= 2; ++k) Cell(176, uint32_t(256 - 16 * k), kSolid);
  const int16_t ground = 1024 - 255;
  // Side touch: the middle row at the leading side.
  uint32_t o = Walker(170, ground + 8, kCedarContactSide, 0x100);
  wr8(o + obj_control, kCtlLanding);
  EXPECT_EQ(Step(o), 77u);
  o = Walker(170, ground + 8, kCedarContactSide, -0x100);
  EXPECT_EQ(Step(o), 0u);
  // The wall check: either side's middle in ground.
  o = Walker(170, ground + 8, kCedarContactSide, 0);
  cedar_obj_wall_check();
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 1u);
  o = Walker(140, ground + 8, kCedarContactSide, 0);
  cedar_obj_wall_check();
  EXPECT_EQ(cedar_cpu.d0, 0u);
  // The edge probe at the ground's end (x 127): standing on the left foot
  // only, it looks d5 ahead there.
  o = Walker(120, ground, kCedarContactWalkRight, 0);
  cedar_cpu.d5 = 16;
  cedar_obj_edge_probe();
  EXPECT_EQ(int16_t(cedar_cpu.d1), -8);
  o = Walker(60, ground, kCedarContactWalkRight, 0);
  cedar_obj_edge_probe();
  EXPECT_EQ(int16_t(cedar_cpu.d1), 0);
  wr8(o + obj_motion, 2);
  cedar_obj_edge_probe();
  EXPECT_EQ(int16_t(cedar_cpu.d1), 0);
  // Ahead: the lead foot one frame on, ground within 0..4 rows.
  const struct {
    int16_t y;
    uint32_t want;
  } ahead[] = {{ground, 1}, {int16_t(ground - 4), 1}, {int16_t(ground - 5), 0}, {int16_t(ground + 1), 0}};
  for (const auto& c : ahead) {
    SCOPED_TRACE(c.y);
    Walker(60, c.y, kCedarContactWalkRight, 0x300);
    EXPECT_EQ(cedar_obj_ahead_probe(), c.want);
  }
  // An unknown mode word says so and does nothing.
  o = Walker(60, ground, 9999, 0);
  said_.Clear();
  EXPECT_EQ(Step(o), 0u);
  EXPECT_EQ(Said(), 1u);
}

}  // namespace
