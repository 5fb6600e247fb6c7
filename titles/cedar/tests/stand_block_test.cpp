// The standable block on placed_fixture.h: its set-up by subtype and the
// subtypes past its box table, a falling player landing on its top up to
// W - 3 from its box's centre and pushed out sideways from there on, the
// let-go when he leaves it, its end far out of view.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/tests/placed_fixture.h"

namespace {

using namespace placedtest;
namespace cf = cedar_foes;

class StandBlock : public Placed {
 protected:
  void SetUp() override {
    Placed::SetUp();
    Camera(300, 0);
  }
  // Subtype 0 at (500, 100): its box (498, 93); with the player's box (8
  // to each side, 16 up and down) W = 34, H = 28.
  uint32_t Block(uint8_t sub = 0) { return Place(kPoolC, cedar_stand_block_start, 500, 100, sub); }
};

TEST_F(StandBlock, ItsSetUpBySubtypeAndSubtypesPastItsBoxesGoBack) {
  struct Case {
    uint8_t sub;
    bool kept;
    uint8_t box, pattern, flags;
  } cases[] = {{0, true, 100, 0, 97}, {1, true, 101, 1, 97}, {2, true, 101, 1, 0xa1}, {32, true, 101, 1, 0xa1},
               {3, false, 0, 0, 0},   {35, false, 0, 0, 0}};
  for (const Case& c : cases) {
    SetUp();
    cedar_cpu.resume = 0;
    const uint32_t o = Block(c.sub);
    EXPECT_EQ(!Freed(o), c.kept) << int(c.sub);
    if (!c.kept) continue;
    EXPECT_EQ(cedar_cpu.resume, cedar_resume_draw);
    EXPECT_EQ(rd8(o + kObjType), cf::kStandBlockType);
    EXPECT_EQ(rd8(o + kObjBoxKind), c.box) << int(c.sub);
    EXPECT_EQ(rd8(o + kObjFrame), c.pattern) << int(c.sub);
    EXPECT_EQ(rd8(o + kObjFlags), c.flags) << int(c.sub);
    EXPECT_EQ(rd16(o + kObjMotionWord), kMotionFall);
    EXPECT_EQ(CallsTo("cedar_obj_bg_push_out"), 1);
  }
}

TEST_F(StandBlock, AFallingPlayerLandsWithinWMinus3AndIsPushedOutBeyond) {
  struct Case {
    int16_t x;
    bool lands;
    int16_t x_after;
  } cases[] = {{498 + 31, true, 529}, {498 - 30, true, 468}, {498 - 31, false, 498 - 34}, {498 + 32, false, 498 + 34}};
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = Block();
    Player(c.x, 104, 2);
    wr16(p_ + kObjSpeedY, 0xff00);
    Frame(cedar_stand_block_run, o);
    EXPECT_EQ(rd8(o + 68), c.lands ? 1u : 0u) << c.x;
    EXPECT_EQ(X(p_), c.x_after) << c.x;
    if (c.lands) {
      EXPECT_EQ(Y(p_), 93 + 28 - 16) << "its box on the block's top";
      EXPECT_EQ(rd16(p_ + kObjSpeedY), 0u);
      EXPECT_EQ(rd8(p_ + kObjState) & 0x11, 0x10);
    }
  }
  // Standing, then walking off its side: let go.
  SetUp();
  const uint32_t o = Block();
  Player(510, 104, 2);
  Frame(cedar_stand_block_run, o);
  ASSERT_EQ(rd8(o + 68), 1u);
  Player(600, 105, 0);
  Frame(cedar_stand_block_run, o);
  EXPECT_EQ(rd8(o + 68), 0u);
  EXPECT_EQ(rd8(p_ + kObjState) & 0x10, 0u);
}

TEST_F(StandBlock, FarOutOfViewItEndsOnItsNextPass) {
  const uint32_t o = Block();
  Frame(cedar_stand_block_run, o);
  EXPECT_EQ(CallsTo("cedar_obj_far_view"), 1);
  EXPECT_EQ(CallsTo("cedar_obj_collide"), 1);
  wr8(o + kObjStep, 6);
  Frame(cedar_stand_block_run, o);
  EXPECT_TRUE(Freed(o));
}

}  // namespace
