// The dropping and aimed shots and the spark ring on the fixture of
// placed_fixture.h: their family counters, the aimed shot's direction, the
// sparks' drift beside a moving parent and their end.
#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/enemies/shots.h"
#include "titles/cedar/tests/placed_fixture.h"

namespace {

using namespace placedtest;
namespace cp = cedar_placed;
namespace cs = cedar_stage;

// Places a pool A creator at (1000, 500) and hooks drawing and stepping, so a test decides when a
// shot is off screen and moves follow the shot's own table.
class Shots : public Placed {
 protected:
  void SetUp() override {
    Placed::SetUp();
    creator_ = Place(kPoolA, nullptr, 1000, 500);
    visible_ = true;
    // The flag is read through this on every draw, so a test can clear visible_ midway and the
    // next draw reports the object hidden.
    Hook("cedar_obj_draw", [this] { wr8(cedar_cpu.a1 + kObjVisible, visible_ ? 1 : 0); });
    // The pointer at +124 leads to 4-byte entries of signed 16-bit x and y steps, indexed by the
    // side byte: side 2 reads its pair at +8 and +10.
    Hook("cedar_obj_step_by_dir", [] {
      const uint32_t o = cedar_cpu.a1;
      const uint32_t v = rd32(o + 124) + 4 * rd8(o + kObjSide);
      cs::MoveObject(o, int16_t(rd16(v)), int16_t(rd16(v + 2)));
    });
  }
  static int Count(uint8_t type) { return rd8(cedar_type_count(type)); }
  static std::vector<uint32_t> OfType(uint8_t type) {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolB].count; ++k)
      if (rd8(cedar_pool_object(kPoolB, k) + kObjType) == type) out.push_back(cedar_pool_object(kPoolB, k));
    return out;
  }
  uint32_t creator_ = 0;
  bool visible_ = true;
};

TEST_F(Shots, EachFreeLowersItsFamilyCounterByExactlyOne) {
  cedar_cpu.a1 = creator_;
  cedar_spawn_b_drop_shot();
  cedar_spawn_b_aimed_shot();
  cedar_spawn_b_sparks();
  EXPECT_EQ(Count(37), 1);
  EXPECT_EQ(Count(65), 1);
  EXPECT_EQ(Count(67), 4);
  const uint32_t drop = OfType(37)[0];
  // Two runs move it just 2 units, 500 to 498, because the first is spent on set-up.
  Frame(cedar_obj_dshot_run, drop, 1);
  Frame(cedar_obj_dshot_run, drop, 1);
  EXPECT_EQ(Y(drop), 498) << "2 units a frame downward";
  visible_ = false;
  for (int f = 0; f < 3; ++f) Frame(cedar_obj_dshot_run, drop, 1);
  EXPECT_TRUE(Freed(drop));
  EXPECT_EQ(Count(37), 0);
  // OfType returns a copied list, so freeing sparks inside the loop doesn't disturb the iteration.
  for (uint32_t s : OfType(67)) {
    for (int f = 0; f < 6 && !Freed(s); ++f) Frame(cedar_obj_spark_run, s, 1);  // the parent's +119 is 0
  }
  EXPECT_EQ(Count(67), 0);
  // An empty pool: d0 = 0 and nothing counted.
  limit_[kPoolB] = 1;
  cedar_cpu.a1 = creator_;
  cedar_spawn_b_drop_shot();
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 0u);
  EXPECT_EQ(Count(37), 0);
}

TEST_F(Shots, AnAimedShotTakesTheNearestOfSixteenDirections) {
  struct Case {
    uint8_t d6, dir;
  };
  // A direction spans 16 angle units centred on its multiple: (d6 + 8) / 16, modulo 16. So 7 gives
  // 0, 8 gives 1, 200 gives 13, and 248 reaches 16 and wraps to 0.
  for (const Case& c : {Case{0, 0}, Case{7, 0}, Case{8, 1}, Case{24, 2}, Case{64, 4}, Case{248, 0}, Case{200, 13}}) {
    SetUp();
    Hook("cedar_obj_dir_to_player", [c] { cedar_cpu.d6 = c.d6; });
    cedar_cpu.a1 = creator_;
    cedar_spawn_b_aimed_shot();
    const uint32_t o = OfType(65)[0];
    Frame(cedar_obj_ashot_run, o, 1);
    EXPECT_EQ(rd8(o + kObjSide), c.dir) << int(c.d6);
    Frame(cedar_obj_ashot_run, o, 1);
    if (c.dir == 0) {
      EXPECT_EQ(X(o), 1000);
      EXPECT_EQ(Y(o), 502) << "straight up at 2 a frame";
    }
  }
}

TEST_F(Shots, ASparkDrifts0375AFrameBesideItsMovingParentAndEndsWithIt) {
  wr8(creator_ + 119, 1);
  cedar_cpu.a1 = creator_;
  cedar_spawn_b_sparks();
  const std::vector<uint32_t> sparks = OfType(67);
  ASSERT_EQ(sparks.size(), 4u);
  // One of them turned to the right before its set-up.
  const uint32_t right = sparks[1];
  wr8(right + kObjSide, 2);
  Frame(cedar_obj_spark_run, right, 1);
  EXPECT_EQ(rd32(right + 120), 16u * 256u) << "its start pair x 256";
  for (int f = 0; f < 32; ++f) {
    // MoveObject takes 1/256 units, so this is 10 units, made halfway to show the spark follows
    // its parent's current place.
    if (f == 16) cs::MoveObject(creator_, 256 * 10, 0);
    Frame(cedar_obj_spark_run, right, 1);
  }
  // The offset counts 1/65536 units: 4096 + 786432 = 790528, whose whole part is the 12 expected
  // below.
  EXPECT_EQ(rd32(right + 120), 16u * 256u + 32u * 96u * 256u) << "0.375 a frame";
  EXPECT_EQ(X(right), 1010 + 12) << "beside its parent, which moved";
  // It lives 90 frames unless its parent's byte clears first.
  int frames = 32;
  // The cap of 120 makes a spark that never ends fail the count instead of hanging the test.
  while (!Freed(right) && frames < 120) {
    Frame(cedar_obj_spark_run, right, 1);
    ++frames;
  }
  EXPECT_EQ(frames, 91) << "90 frames of life from its set-up, then the free";
  wr8(creator_ + 119, 0);
  const uint32_t up = sparks[0];
  // This spark has not run yet, so its set-up frame is kept out of the count.
  Frame(cedar_obj_spark_run, up, 1);
  int more = 0;
  while (!Freed(up) && more < 10) {
    Frame(cedar_obj_spark_run, up, 1);
    ++more;
  }
  EXPECT_LE(more, 5) << "the first test frame after its parent's byte clears";
}

}  // namespace
