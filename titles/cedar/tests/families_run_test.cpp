// The flyers', throwers', creatures', gunners' and riders' families
// through the real object passes over a floor (the object library's
// steppers, contact modes and draw steps): the first
// type-23 flyer throws its lobs, launches and lands by its contact routine
// into its ground mode; a segmented creature drops, lands and grows out; a
// gunner fires its shots; a thrower pair throws; a rider wakes and rides;
// none of them says a word of a missing routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/system/debug_print.h"
#include "titles/cedar/enemies/creature11.h"
#include "titles/cedar/enemies/flyer23.h"
#include "titles/cedar/enemies/gunner79.h"
#include "titles/cedar/enemies/rider76.h"
#include "titles/cedar/enemies/thrower74.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/tests/bg_map_fixture.h"

namespace {

constexpr int16_t kGroundY = 1024 - 255;  // standing on the floor of row 256

std::vector<std::string>* g_said = nullptr;
void Collect(const char* text) {
  if (g_said != nullptr) g_said->push_back(text);
}

class CedarFamiliesRun : public cedartest::BgMap {
 protected:
  void SetUp() override {
    BgMap::SetUp();
    Floor(0, 1008, 256);
    p_ = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), p_);
    wr8(cedar_wram(kWrInGame), 1);
    wr8(p_ + kPlStage, 1);
    Hero(3800);
    wr16(cedar_game_record(kGrRank), 64);
    g_said = &said_;
    SetDiagnosticSink(Collect);
  }
  void TearDown() override {
    SetDiagnosticSink(nullptr);
    g_said = nullptr;
  }
  void Hero(int16_t x) {
    wr16(p_ + kObjX + 2, uint16_t(x));
    wr16(p_ + kObjY + 2, uint16_t(kGroundY));
    wr16(cedar_wram(kWrPlayerX), uint16_t(x));
    wr16(cedar_wram(kWrPlayerY), uint16_t(kGroundY));
    wr16(cedar_wram(kWrCameraX + 2), uint16_t(x - 180));
    wr16(cedar_wram(kWrCameraY + 2), uint16_t(kGroundY - 40));
  }
  // A placed pool-A object, its start routine run as the placement's runner
  // runs it.
  static uint32_t Placed(CedarRoutine start, int16_t x, int16_t y, uint8_t sub = 0) {
    cedar_obj_alloc_a();
    const uint32_t o = cedar_cpu.a0;
    wr16(o + kObjX + 2, uint16_t(x));
    wr16(o + kObjY + 2, uint16_t(y));
    wr8(o + kObjVariant, sub);
    wr8(o + kObjSize, 4);
    wr8(o + kObjState, kObjSetupPending);
    cedar_cpu.a1 = o;
    start();
    return o;
  }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) {
      wr8(cedar_wram(kWrFrameCounter), uint8_t(frame_++));
      cedar_obj_run_a();
      cedar_obj_run_b();
    }
  }
  static int Of(uint8_t type, int pool) {
    int n = 0;
    for (int k = 0; k < kCedarPools[pool].count; ++k) {
      const uint32_t o = cedar_pool_object(pool, k);
      n += rd8(o + kObjState) != 0 && rd8(o + kObjType) == type;
    }
    return n;
  }
  bool Quiet() const {
    for (const std::string& s : said_)
      if (s.find("routine") != std::string::npos || s.find("family") != std::string::npos) return false;
    return true;
  }

  uint32_t p_ = 0;
  int frame_ = 0;
  std::vector<std::string> said_;
};

TEST_F(CedarFamiliesRun, TheFirstFlyerThrowsLaunchesAndLandsIntoItsGroundMode) {
  Hero(3500);
  const uint32_t f = Placed(cedar_t23_init, 3700, kGroundY + 120);
  Frames(3);
  EXPECT_EQ(rd8(f + kObjStep), 6u);
  EXPECT_EQ(Of(47, kPoolB), 1);  // the perch's first lob
  Hero(3700 - 36);
  int n = 0;
  while (rd8(f + kObjStep) != 2 && n < 600) {
    Frames(1);
    ++n;
  }
  EXPECT_EQ(rd8(f + kObjStep), 2u) << "not landed after " << n;
  EXPECT_EQ(rd16(f + kObjMotionWord), kCedarContactWalkRight);
  EXPECT_TRUE(Quiet()) << said_.front();
}

TEST_F(CedarFamiliesRun, ASegmentedCreatureDropsLandsAndGrowsOut) {
  // Its stretch's low floor (row 976: standing at y 49), the player in
  // region 0's window.
  Floor(0, 1008, 976);
  constexpr int16_t kLow = 1024 - 975;
  wr16(p_ + kObjY + 2, uint16_t(kLow));
  wr16(cedar_wram(kWrPlayerY), uint16_t(kLow));
  wr16(cedar_wram(kWrCameraY + 2), uint16_t(kLow - 40));
  cedar_obj_alloc_h();
  const uint32_t gen = cedar_cpu.a0;
  cedar_cpu.a1 = gen;
  cedar_t11_gen_init();
  int n = 0;
  while (rd8(cedar_wram(kWrT11Live)) == 0 && n < 10) {
    cedar_cpu.a1 = gen;
    cedar_t11_gen_run();
    ++n;
  }
  ASSERT_EQ(rd8(cedar_wram(kWrT11Live)), 1u);
  const uint32_t base = cedar_creature11::Segment(rd16(cedar_wram(kWrT11Chain)));
  const int segments = rd8(base + 91);
  EXPECT_EQ(Of(11, kPoolA), segments);
  Frames(200);
  int active = 0;
  for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
    const uint32_t o = cedar_pool_object(kPoolA, k);
    active += rd8(o + kObjType) == 11 && rd8(o + kObjStep) == 2;
  }
  EXPECT_EQ(active, segments);
  EXPECT_EQ(int16_t(rd16(base + kT11RootY + 2)), kLow);  // it landed there
  EXPECT_TRUE(Quiet()) << said_.front();
}

TEST_F(CedarFamiliesRun, AGunnerFiresAThrowerPairThrowsAndARiderWakesAndRides) {
  wr8(p_ + kPlStage, 0);  // stage 0: the rider waits below the view
  const uint32_t g = Placed(cedar_t79_init, 3900, kGroundY);
  const uint32_t anchor = Placed(cedar_t74_init, 3700, kGroundY);
  const uint32_t r = Placed(cedar_t76_init, 3850, kGroundY - 100, 0);
  int shots80 = 0, shots75 = 0;
  for (int k = 0; k < 700; ++k) {
    Frames(1);
    shots80 = std::max(shots80, Of(80, kPoolB));
    shots75 = std::max(shots75, Of(75, kPoolB));
  }
  EXPECT_GT(shots80, 0);
  EXPECT_GT(shots75, 0);
  EXPECT_EQ(rd8(g + kObjType), 79u);
  EXPECT_NE(rd32(anchor + kT74Partner), 0u);
  // In view from below: it wakes and rides at the screen's bottom + 78.
  wr16(cedar_wram(kWrCameraY + 2), uint16_t(kGroundY - 100 - 73));
  Frames(3);
  EXPECT_EQ(rd8(r + kObjStep + 1), 2u);
  EXPECT_EQ(int16_t(rd16(r + kObjY + 2)), kGroundY - 100 - 73 + 78);
  EXPECT_TRUE(Quiet()) << said_.front();
}

}  // namespace
