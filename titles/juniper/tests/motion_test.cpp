// Object motion, aiming, animation and random numbers on an enemy slot and
// its sprite, with the ROM's speed, script and animation tables.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/objects/motion.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/tests/juniper_test_support.h"

namespace {

using namespace jram;

constexpr uint16_t kSlot = kEnemies, kSprite = kEnemySprites;

void SlotAt(uint8_t p, uint8_t q) {
  junipertest::StartProgram();
  z80.ix = kSlot;
  z80.iy = kSprite;
  z80mem.wr8(kSprite + 2, p);
  z80mem.wr8(kSprite + 3, q);
}

uint8_t Slot(int d) { return z80mem.rd8(uint16_t(kSlot + d)); }
void SetSlot(int d, uint8_t v) { z80mem.wr8(uint16_t(kSlot + d), v); }
uint16_t Speed(int s) { return z80mem.rd16(z80mem.rd16(uint16_t(jrom::kSpeedTables + 2 * s))); }

// The four axes give a pure velocity of the speed's magnitude; between them
// the larger part lies along the axis the direction is nearer, with the
// signs of its quarter.
TEST(JuniperMotion, TheVelocityOfADirection) {
  for (int s : {0, 5, 13}) {
    const int v = Speed(s);
    const struct {
      uint8_t d;
      int p, q;
    } axes[] = {{0x00, v, 0}, {0x01, v, 0}, {0x40, 0, v}, {0x80, -v, 0}, {0xC0, 0, -v}};
    for (const auto& a : axes) {
      SlotAt(100, 100);
      SetSlot(1, a.d);
      SetSlot(10, uint8_t(s));
      juniper_velocity_of_direction();
      EXPECT_EQ(int16_t(z80.de), a.p) << int(a.d) << " speed " << s;
      EXPECT_EQ(int16_t(z80.bc), a.q) << int(a.d) << " speed " << s;
    }
  }
  for (int d = 2; d < 256; d += 3) {
    if ((d & 0x3F) < 2) continue;
    SlotAt(100, 100);
    SetSlot(1, uint8_t(d));
    SetSlot(10, 0);
    juniper_velocity_of_direction();
    const double angle = d * 3.14159265358979 / 128;
    const double p = int16_t(z80.de), q = int16_t(z80.bc);
    EXPECT_NEAR(p, 256 * std::cos(angle), 14) << d;  // 31 - k: within a step of the table
    EXPECT_NEAR(q, 256 * std::sin(angle), 14) << d;
  }
}

// The moves: by direction with the scroll on P, the drifts, the stored
// velocity.
TEST(JuniperMotion, TheMovesFollowTheScroll) {
  SlotAt(100, 100);
  SetSlot(1, 0x40);
  SetSlot(10, 0);
  z80mem.wr16(kScrollVelocityX, 0xFF40);
  juniper_move_by_direction();
  EXPECT_EQ(z80mem.rd8(kSprite + 2), 99);
  EXPECT_EQ(Slot(3), 0x40);
  EXPECT_EQ(z80mem.rd8(kSprite + 3), 101);
  juniper_drift();
  EXPECT_EQ(z80mem.rd8(kSprite + 2), 98);
  EXPECT_EQ(Slot(3), 0x80);
  EXPECT_EQ(z80mem.rd8(kSprite + 3), 100);
  EXPECT_EQ(Slot(4), 0x80);
  z80mem.wr16(kScrollVelocityY, 0xFF10);
  juniper_drift_special();
  EXPECT_EQ(z80mem.rd8(kSprite + 2), 99);
  EXPECT_EQ(Slot(3), 0x70);
  EXPECT_EQ(z80mem.rd8(kSprite + 3), 100);
  EXPECT_EQ(Slot(4), 0x00);
  SetSlot(1, 0x80);
  SetSlot(10, 13);
  juniper_store_velocity();
  const uint16_t v = uint16_t(-Speed(13));
  EXPECT_EQ(Slot(6), v >> 8);
  EXPECT_EQ(Slot(7), v & 0xFF);
  EXPECT_EQ(Slot(8), 0);
  EXPECT_EQ(Slot(9), 0);
  SetSlot(0, 0xFF);
  juniper_free_object();
  EXPECT_EQ(Slot(0), 0);
  EXPECT_EQ(z80mem.rd8(kSprite + 2), 0);
}

// The reference points every 16 frames around the ship, and the direction
// to one: on it, by the ship's Q; along an axis; a diagonal; the octants.
TEST(JuniperMotion, ReferencePointsAndTheAim) {
  SlotAt(0, 0);
  z80mem.wr8(kShipSprite + 2, 120);
  z80mem.wr8(kShipSprite + 3, 40);
  z80mem.wr8(kFrameCounter, 17);
  juniper_update_aim_points();
  EXPECT_EQ(z80mem.rd8(kAimPoints), 0);  // not on this frame
  z80mem.wr8(kFrameCounter, 32);
  juniper_update_aim_points();
  const int want[13][2] = {{120, 40}, {104, 40}, {136, 40}, {88, 40}, {152, 40}, {72, 40}, {168, 40},
                           {120, 56}, {120, 72}, {120, 88}, {120, 24}, {120, 8},  {120, 248}};
  for (int n = 0; n < 13; ++n) {
    EXPECT_EQ(z80mem.rd8(uint16_t(kAimPoints + 2 * n)), want[n][0]) << n;
    EXPECT_EQ(z80mem.rd8(uint16_t(kAimPoints + 2 * n + 1)), want[n][1]) << n;
  }
  struct Case {
    uint8_t point, p, q;
    uint8_t want;
  };
  const Case cases[] = {
      {0, 120, 40, 0x40},   // on the point, the ship's Q not below it
      {10, 120, 24, 0x40},  // on point 10 (Q 24), the ship not below it
      {7, 120, 56, 0xC0},   // on point 7 (Q 56), the ship below it
      {0, 100, 40, 0x00},  {0, 140, 40, 0x80},
      {0, 120, 60, 0x40}, {0, 120, 20, 0x40},  // on the point's P: by the ship's Q alone, wherever it is
      {0, 100, 20, 0x20},  {0, 140, 20, 0x60}, {0, 100, 60, 0xE0}, {0, 140, 60, 0xA0},
      {0, 110, 0, 0x40 - 256 * 10 / 40 / 8},  // mostly +Q, a little +P
      {0, 80, 30, uint8_t(0x00 + 256 * 10 / 40 / 8)},
  };
  for (const Case& c : cases) {
    z80mem.wr8(kSprite + 2, c.p);
    z80mem.wr8(kSprite + 3, c.q);
    SetSlot(15, c.point);
    juniper_aim_at_point();
    EXPECT_EQ(z80.a, c.want) << int(c.point) << " from " << int(c.p) << "," << int(c.q);
  }
  SetSlot(15, 10);
  z80mem.wr8(kSprite + 2, 100);
  z80mem.wr8(kSprite + 3, 40);
  juniper_aim_at_player();  // point 0 whatever +15 says
  EXPECT_EQ(z80.a, 0x00);
}

// The aiming scripts: a step sets the frames and the point, the end marks
// the script finished; kind 4's cycle; the re-aim timers.
TEST(JuniperMotion, ScriptsAndTimers) {
  SlotAt(100, 100);
  SetSlot(11, 3);
  for (int step = 0; step < 6; ++step) {
    juniper_aim_script_step();
    EXPECT_EQ(Slot(13), 240) << step;
    EXPECT_EQ(Slot(15), 3) << step;
  }
  juniper_aim_script_step();
  EXPECT_EQ(Slot(5) & 0x40, 0x40);
  EXPECT_EQ(Slot(13), 0xFF);
  SlotAt(100, 100);
  SetSlot(11, 7);
  juniper_aim_script_step();
  EXPECT_EQ(Slot(5) & 0x40, 0x40);

  SlotAt(100, 100);
  std::string cycle;
  for (int i = 0; i < 4; ++i) {
    juniper_kind4_cycle();
    cycle += std::to_string(Slot(13)) + "/" + std::to_string(Slot(15)) + "/" + std::to_string(Slot(10)) + " ";
  }
  EXPECT_EQ(cycle, "48/0/0 32/0/0 48/0/12 48/9/4 ");

  SlotAt(100, 100);
  SetSlot(14, 3);
  std::string periodic;
  for (int i = 0; i < 6; ++i) {
    SetSlot(2, 0x11);
    juniper_reaim_periodic();
    periodic += std::to_string(Slot(8)) + (Slot(2) == 0x11 ? "" : "*") + " ";
  }
  EXPECT_EQ(periodic, "3* 2 1 0 3* 2 ");
  SetSlot(5, 0x40);
  SetSlot(8, 0);
  SetSlot(2, 0x11);
  juniper_reaim_periodic();
  EXPECT_EQ(Slot(2), 0x11);  // a finished script aims no more

  // The half-plane timer: a target in the other half-turn waits 0x40.
  SlotAt(100, 100);
  SetSlot(14, 10);
  SetSlot(1, 0x00);
  z80mem.wr8(kAimPoints, 100);
  z80mem.wr8(kAimPoints + 1, 50);  // straight -Q: 0xC0
  juniper_reaim_half_plane();
  EXPECT_EQ(Slot(2), 0xC0);
  EXPECT_EQ(Slot(7), 0x80);
  EXPECT_EQ(Slot(8), 0x3F);
  SetSlot(8, 0);
  SetSlot(1, 0xC0);
  juniper_reaim_half_plane();
  EXPECT_EQ(Slot(7), 0x00);
  EXPECT_EQ(Slot(8), 9);
}

// Every 8 frames: faster up to 12 while the target is near, slower by 2
// from 6 on while it is far.
TEST(JuniperMotion, TheSpeedAdjustment) {
  SlotAt(100, 100);
  SetSlot(1, 0x40);
  SetSlot(2, 0x44);
  SetSlot(10, 5);
  std::vector<int> speeds;
  for (int frame = 0; frame < 80; ++frame) {
    z80mem.wr8(kFrameCounter, uint8_t(frame));
    juniper_speed_adjust();
    if ((frame & 7) == 0) speeds.push_back(Slot(10));
  }
  EXPECT_EQ(speeds, (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 12, 12, 12}));
  SetSlot(2, 0x80);
  for (int frame = 0; frame < 40; frame += 8) {
    z80mem.wr8(kFrameCounter, uint8_t(frame));
    juniper_speed_adjust();
  }
  EXPECT_EQ(Slot(10), 4);
  SetSlot(2, 0x4A);  // between: no change
  z80mem.wr8(kFrameCounter, 0);
  juniper_speed_adjust();
  EXPECT_EQ(Slot(10), 4);
}

// The sprite's code by kind from the ROM's tables.
TEST(JuniperMotion, TheAnimationByKind) {
  struct Case {
    uint8_t kind, d1, d2, f7, f8;
    uint16_t table;
    int entry;
    uint8_t frame;
    bool cycle_attribute;
  };
  const Case cases[] = {
      {0, 0, 0x30, 0x00, 0x0C, 0, 3, 0, false},                       // row (0x30 + 16) / 16, entry 12 / 4
      {0, 0, 0x30, 0x80, 0x18, jrom::kTurnCodesNear, 3, 0, false},   // the target in the other half-turn
      {0, 0, 0x90, 0x80, 0x18, jrom::kTurnCodesFar, 3, 0, false},
      {1, 0x38, 0, 0, 0, jrom::kDirectionCodes[0], 4, 0, false},      // (0x38 + 8) / 16
      {4, 0xF8, 0, 0, 0, jrom::kDirectionCodes[3], 0, 0, false},      // wraps to 0
      {6, 0x30, 0, 0, 0, jrom::kQuarterCodes[1], 2, 3, true},         // (0x30 + 16) / 32
  };
  for (const Case& c : cases) {
    SlotAt(100, 100);
    SetSlot(5, c.kind);
    SetSlot(1, c.d1);
    SetSlot(2, c.d2);
    SetSlot(7, c.f7);
    SetSlot(8, c.f8);
    z80mem.wr8(kFrameCounter, c.frame);
    z80mem.wr8(kSprite + 1, 0x55);
    juniper_animate_by_kind();
    const uint16_t table =
        c.table != 0 ? c.table : z80mem.rd16(uint16_t(jrom::kTurnRowPointers + 2 * ((c.d2 + 16) / 16)));
    EXPECT_EQ(z80mem.rd8(kSprite), z80mem.rd8(uint16_t(table + c.entry))) << int(c.kind);
    EXPECT_EQ(z80mem.rd8(kSprite + 1), c.cycle_attribute ? 12 : 0) << int(c.kind);
  }
  // Kind 9, the ground objects: their frame animation with attribute 6.
  SlotAt(100, 100);
  SetSlot(5, 9);
  z80mem.wr8(kFrameCounter, 8);
  juniper_animate_by_kind();
  EXPECT_EQ(z80mem.rd8(kSprite), z80mem.rd8(uint16_t(jrom::kGroundCodes + 2)));
  EXPECT_EQ(z80mem.rd8(kSprite + 1), 6);
  SlotAt(100, 100);
  SetSlot(5, 11);
  z80mem.wr8(kSprite, 0x77);
  juniper_animate_by_kind();
  EXPECT_EQ(z80mem.rd8(kSprite), 0x77);
}

// The random byte sums the oldest state byte, the frame counter and the
// ship's sprite code, and goes in as the newest: two runs with other
// frames or codes differ.
TEST(JuniperMotion, RandomNumbers) {
  auto run = [](uint8_t frame, uint8_t code) {
    junipertest::StartProgram();
    juniper_seed_random();
    z80mem.wr8(kFrameCounter, frame);
    z80mem.wr8(kShipSprite, code);
    std::vector<int> out;
    for (int i = 0; i < 12; ++i) {
      juniper_random();
      out.push_back(z80.a);
    }
    return out;
  };
  const std::vector<int> first = run(0, 0);
  EXPECT_EQ(first[0], 0xAF);
  EXPECT_EQ(first[1], 0xE1);
  EXPECT_EQ(first[10], 0xAF);  // the first output again, ten on
  EXPECT_EQ(z80mem.rd8(uint16_t(kRandomState + 9)), first[11]);
  const std::vector<int> later = run(3, 0), posed = run(0, 2);
  EXPECT_EQ(later[0], 0xB2);
  EXPECT_EQ(later[10], 0xB5);
  EXPECT_NE(later, first);
  EXPECT_NE(posed, first);
}

// The attract scenes' lists: each record's fields into its slot and sprite;
// no more than nine slots are filled whatever the count says.
TEST(JuniperMotion, TheObjectListLoader) {
  junipertest::StartProgram();
  const uint16_t list = 0xA800;
  z80mem.wr8(list, 12);
  for (int i = 0; i < 12; ++i) {
    const uint16_t r = uint16_t(list + 1 + 5 * i);
    z80mem.wr8(r, uint8_t(i));
    z80mem.wr8(uint16_t(r + 1), 1);
    z80mem.wr8(uint16_t(r + 2), uint8_t(10 + i));
    z80mem.wr8(uint16_t(r + 3), uint8_t(20 + i));
    z80mem.wr8(uint16_t(r + 4), uint8_t(30 + i));
  }
  for (uint16_t a = 0xEF44; a < 0xEF60; ++a) z80mem.wr8(a, 0x99);  // the bullets' sprites after the slots'
  z80mem.wr8(0xE290, 0x99);
  z80.hl = list;
  juniper_load_object_list();
  EXPECT_EQ(z80mem.rd8(kObjectListCount), 9);
  for (int i = 0; i < 9; ++i) {
    const uint16_t slot = uint16_t(kEnemies + 16 * i), sprite = uint16_t(kEnemySprites + 4 * i);
    EXPECT_EQ(z80mem.rd8(slot), 0xFE) << i;
    EXPECT_EQ(z80mem.rd8(uint16_t(slot + 11)), i) << i;
    EXPECT_EQ(z80mem.rd8(uint16_t(slot + 5)), 6) << i;
    EXPECT_EQ(z80mem.rd8(uint16_t(slot + 13)), 10 + i) << i;
    EXPECT_EQ(z80mem.rd8(uint16_t(slot + 15)), 8) << i;
    EXPECT_EQ(z80mem.rd8(uint16_t(slot + 10)), 5) << i;
    EXPECT_EQ(z80mem.rd8(sprite), 0xFF) << i;
    EXPECT_EQ(z80mem.rd8(uint16_t(sprite + 2)), 20 + i) << i;
    EXPECT_EQ(z80mem.rd8(uint16_t(sprite + 3)), 30 + i) << i;
  }
  for (uint16_t a = 0xEF44; a < 0xEF60; ++a) EXPECT_EQ(z80mem.rd8(a), 0x99) << std::hex << a;
  EXPECT_EQ(z80mem.rd8(0xE290), 0x99);
}

}  // namespace
