// The object services on a work-RAM fixture: the step-table family, frame
// lists, directions, the random generator and the strips of the second
// plane.
#include <gtest/gtest.h>

#include <vector>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/tests/fake_neighbours.h"

namespace {

class Services : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::Reset();
    o_ = cedar_pool_object(kPoolA, 2);
    cedar_cpu.a1 = o_;
  }
  uint32_t o_ = 0;
};

TEST_F(Services, EachStepTableMemberAddsItsStepsAndLeavesItsEntryPointer) {
  // Entries {x, y}: 0 {1, 2}, 1 {-256, 256}, 2 {32767, -1}, 3 {10, -20}.
  alignas(4) static const int16_t kTable[] = {1, 2, -256, 256, 32767, -1, 10, -20};
  const uint32_t table = Addr(kTable);
  enum Left { kYStep, kTable_, kEntry };
  struct Member {
    const char* name;
    void (*routine)();
    bool by_69;
    uint32_t x_to, y_to;  // 0xff: none
    Left left;
  };
  const Member members[] = {
      {"add_offset", cedar_obj_add_offset, true, kObjX, kObjY, kYStep},
      {"add_offset_at", cedar_obj_add_offset_at, false, kObjX, kObjY, kYStep},
      {"add_x_at", cedar_obj_add_x_at, false, kObjX, 0xff, kTable_},
      {"add_y_at", cedar_obj_add_y_at, false, 0xff, kObjY, kTable_},
      {"add_speed", cedar_obj_add_speed, true, kObjAnchorX, kObjAnchorY, kYStep},
      {"add_speed_at", cedar_obj_add_speed_at, false, kObjAnchorX, kObjAnchorY, kYStep},
      {"add_speed_x_at", cedar_obj_add_speed_x_at, false, kObjAnchorX, 0xff, kEntry},
      {"add_speed_y_at", cedar_obj_add_speed_y_at, false, 0xff, kObjAnchorY, kEntry},
  };
  for (const Member& m : members) {
    SCOPED_TRACE(m.name);
    SetUp();
    wr32(o_ + kObjScript, table);
    wr8(o_ + kObjSide, 3);
    cedar_cpu.d0 = 0xabcd0003;
    for (uint32_t f : {kObjX, kObjY, kObjAnchorX, kObjAnchorY}) wr32(o_ + f, 0x00640000);
    m.routine();
    // Entry 3: 10 and -20 pixels / 256.
    EXPECT_EQ(cedar_cpu.d0, 0xabcd000cu);
    const uint32_t entry = table + 12;
    EXPECT_EQ(cedar_cpu.a0, m.left == kYStep ? entry + 2 : m.left == kTable_ ? table : entry);
    for (uint32_t f : {kObjX, kObjY, kObjAnchorX, kObjAnchorY}) {
      const uint32_t expected = f == m.x_to ? 0x00640000 + 10 * 256 : f == m.y_to ? 0x00640000 - 20 * 256 : 0x00640000;
      EXPECT_EQ(rd32(o_ + f), expected) << "+" << f;
    }
  }
  // -256 lowers by exactly 1.0; +1 256 times raises the integer part by 1;
  // 32767 adds 127 and 255/256.
  wr32(o_ + kObjScript, table);
  wr32(o_ + kObjX, 0x00640000);
  set_w(cedar_cpu.d0, 1);
  cedar_obj_add_x_at();
  EXPECT_EQ(rd32(o_ + kObjX), 0x00630000u);
  for (int i = 0; i < 256; ++i) {
    set_w(cedar_cpu.d0, 0);
    cedar_obj_add_x_at();
  }
  EXPECT_EQ(rd32(o_ + kObjX), 0x00640000u);
  set_w(cedar_cpu.d0, 2);
  cedar_obj_add_x_at();
  EXPECT_EQ(rd32(o_ + kObjX), 0x00640000u + 32767u * 256u);
}

TEST_F(Services, AFrameListPlaysItsEntriesAndFollowsOneJump) {
  // {1,0} {0,1} {8,2} {8,3}, then a jump of -8 to the first.
  alignas(2) static const uint8_t kList[] = {1, 10, 0, 11, 8, 12, 8, 13, 0xff, 0, 0xf8, 0xff, 0xff, 0xff};
  cedar_cpu.a0 = Addr(kList);
  cedar_anim_load_frame();
  std::vector<int> patterns;
  for (int tick = 0; tick <= 272; ++tick) {
    cedar_anim_tick();
    patterns.push_back(rd8(o_ + kObjFrame));
  }
  // Duration 1: one tick; duration 0: 256 ticks.
  EXPECT_EQ(patterns[0], 11);
  EXPECT_EQ(patterns[255], 11);
  EXPECT_EQ(patterns[256], 12);
  EXPECT_EQ(patterns[263], 12);
  EXPECT_EQ(patterns[264], 13);
  // After the fourth entry the jump loads the first in the same tick.
  EXPECT_EQ(patterns[272], 10);
  EXPECT_EQ(rd32(o_ + kObjFrameList), Addr(kList));
  EXPECT_EQ(cedar_cpu.a0, Addr(kList));
  // Loading a jump entry takes its marker and ignored byte as they are.
  cedar_cpu.a0 = Addr(kList + 8);
  cedar_anim_load_frame();
  EXPECT_EQ(rd8(o_ + kObjTimer), 0xffu);
  EXPECT_EQ(rd8(o_ + kObjFrame), 0u);
}

TEST_F(Services, TheDirectionFromTheAnchorToAPoint) {
  wr16(o_ + kObjAnchorX + 2, 100);
  wr16(o_ + kObjAnchorY + 2, 100);
  const struct {
    uint16_t x, y;
    uint32_t direction;
  } cases[] = {{100, 50, 128}, {100, 150, 0}, {150, 100, 64}, {50, 100, 192}, {150, 150, 32},
               {150, 110, 58}, {110, 150, 6}, {100, 100, 64}, {50, 50, 160},  {60, 100, 192}};
  for (const auto& c : cases) {
    cedar_cpu.d0 = c.x;
    cedar_cpu.d1 = c.y;
    cedar_obj_dir_to_point_b();
    EXPECT_EQ(cedar_cpu.d6, c.direction) << c.x << "," << c.y;
  }
  // The same-row case leaves x - anchor x.
  cedar_cpu.d0 = 60;
  cedar_cpu.d1 = 100;
  cedar_obj_dir_to_point_b();
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, uint32_t(uint16_t(-40)));
  // To the player's copied position.
  wr16(cedar_wram(kWrPlayerX), 110);
  wr16(cedar_wram(kWrPlayerY), 150);
  cedar_obj_dir_to_player_b();
  EXPECT_EQ(cedar_cpu.d6, 6u);
}

TEST_F(Services, TheRandomBytesAfterTheWorkRamClear) {
  std::vector<uint32_t> bytes, states;
  for (int i = 0; i < 6; ++i) {
    cedar_rand_next();
    bytes.push_back(cedar_cpu.d0);
    states.push_back(rd16(cedar_wram(kWrRandState)));
    if (i == 0) {
      EXPECT_EQ(rd8(cedar_wram(kWrRandReady)), 2u);
    }
  }
  EXPECT_EQ(bytes, (std::vector<uint32_t>{57, 28, 142, 71, 35, 145}));
  EXPECT_EQ(states, (std::vector<uint32_t>{37433, 51484, 25742, 45639, 22819, 44177}));
}

class Strips : public Services {
 protected:
  static uint32_t Plane(uint32_t offset) { return cedar_image_addr(kCedarPlane2 + offset); }
  static uint32_t Cell(uint32_t x, uint32_t y) { return ((y >> 8) & 3) * 4096 + ((x >> 4) & 63) * 64 + ((y >> 4) & 15) * 4; }
};

TEST_F(Strips, AStripWritesItsColumnsUpperThenLowerAndWrapsInItsBand) {
  // Attribute 0x20; two columns {0x101 over 0x102}, {0x103 over 0x104}.
  alignas(2) static const uint16_t kStrip[] = {0x20, 0x101, 0x102, 0x103, 0x104};
  wr16(o_ + kObjX + 2, 1024 + 63 * 16 + 40);  // x origin 40: column 63
  wr16(o_ + kObjStripX, 40);
  wr16(o_ + kObjStripColumns, 1);
  wr32(o_ + kObjStripData, Addr(kStrip));
  wr16(cedar_wram(kWrScroll2Y), 256 + 15 * 16 - 208);  // band 1, row 15
  wr16(Plane(Cell(63 * 16, 256 + 15 * 16)) + 2, 0xff60);
  cedar_strip_draw_obj();
  const uint32_t upper = Cell(63 * 16, 256 + 15 * 16);
  EXPECT_EQ(rd16(Plane(upper)), 0x101u);
  EXPECT_EQ(rd16(Plane(upper) + 2), 0xff20u);  // (0xff60 AND 0xff9f) OR 0x20
  // Row 15's lower cell is the next column's top cell.
  EXPECT_EQ(rd16(Plane(upper + 4)), 0x102u);
  // The second column wraps to column 0 of band 1.
  const uint32_t next = Cell(0, 256 + 15 * 16);
  EXPECT_EQ(rd16(Plane(next)), 0x103u);
  EXPECT_EQ(rd16(Plane(next + 4)), 0x104u);
  // The suppression flag stops the object's strip but not the full one.
  std::memset(Mem(Plane(0)), 0, kCedarPlaneBytes);
  wr8(cedar_wram(kWrStripOff), 1);
  cedar_strip_draw_obj();
  for (uint32_t i = 0; i < kCedarPlaneBytes; i += 2) ASSERT_EQ(rd16(Plane(i)), 0u) << i;
  wr16(cedar_wram(kWrScroll2Y), 0);
  cedar_strip_draw_full();
  const uint32_t first = Cell(0, 208);
  EXPECT_EQ(rd16(Plane(first)), 0xd00u);
  EXPECT_EQ(rd16(Plane(first + 4)), 0xd02u);
  EXPECT_EQ(rd16(Plane(first + 64)), 0xd01u);
  EXPECT_EQ(rd16(Plane(first + 64 + 4)), 0xd03u);
  EXPECT_EQ(rd16(Plane(first + 47 * 64)), 0xd01u);
}

TEST_F(Strips, TheLowerCellOfThePlanesLastCellIsNotWritten) {
  alignas(2) static const uint16_t kStrip[] = {0, 0x111, 0x222};
  const uint32_t after = cedar_image_addr(kCedarPlane2 + kCedarPlaneBytes);
  wr32(after, 0x5a5a5a5a);
  wr16(o_ + kObjX + 2, 63 * 16);
  wr16(o_ + kObjStripColumns, 0);
  wr32(o_ + kObjStripData, Addr(kStrip));
  wr16(cedar_wram(kWrScroll2Y), 1023 - 208);  // band 3, row 15
  cedar_strip_draw_obj();
  EXPECT_EQ(rd16(Plane(kCedarPlaneBytes - 4)), 0x111u);
  EXPECT_EQ(rd32(after), 0x5a5a5a5au);
}

}  // namespace
