// The swinging object, the quake and the debris fall on foe_fixture.h:
// the set-ups and their published addresses, the twelve poses in turn and
// the cycle; the quake's offsets by step and its rumble's sound, its end
// past x 3312 with the settling's last step; the debris fall's timed
// pieces and its position lists running out.
#include <deque>
#include <tuple>

#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cf = cedar_foes;

class Swing : public Foes {};

TEST_F(Swing, TheSetUpsPublishTheirObjectsAndNameTheirMainRoutines) {
  const uint32_t a = Place(kPoolC, cedar_swing_setup, 500, 300);
  EXPECT_EQ(rd32(cedar_wram(cf::kWrSwingObject)), a);
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_draw);
  EXPECT_EQ(rd8(a + kObjType), cf::kSwingType);
  EXPECT_EQ(rd8(a + kObjFrame), 4u);
  EXPECT_EQ(rd8(a + kObjCountdown), 70u);
  EXPECT_EQ(rd8(a + 68), 13u);
  EXPECT_EQ(rd8(a + kObjHits), 255u);
  const uint32_t base = rd32(a + kObjRoutine);
  EXPECT_EQ(base, RoutineAt(cedar_swing_group));
  EXPECT_EQ(rd16(a + kObjRoutineOffset), uint16_t(cedar_family_id(base, cedar_swing_cycle)));
  EXPECT_EQ(rd16(a + kObjHitRoutine), uint16_t(cedar_family_id(base, cedar_swing_hit)));
  const uint32_t b = Place(kPoolC, cedar_swing_group, 600, 300);
  EXPECT_EQ(rd32(cedar_wram(cf::kWrSwingGroup)), b);
  EXPECT_EQ(rd8(b + kObjFrame), 0u);
  EXPECT_EQ(rd16(b + kObjRoutineOffset), uint16_t(cedar_family_id(base, cedar_swing_pose)));
  // A hit leaves it as it was.
  wr8(b + kObjHits, 3);
  wr8(b + kObjCollide, 0x3c);
  cedar_cpu.a1 = b;
  cedar_swing_hit();
  EXPECT_EQ(rd8(b + kObjHits), 255u);
  EXPECT_EQ(rd8(b + kObjCollide), 0x0cu);
}

TEST_F(Swing, ThePosesRunOneToElevenThenZeroAndTheCycleStepsEvery32) {
  const uint32_t o = Place(kPoolC, cedar_swing_group, 500, 300);
  for (int n = 1; n <= 13; ++n) {
    cedar_cpu.a1 = o;
    cedar_swing_pose();
    const int i = n % 12;
    EXPECT_EQ(rd8(o + 69), i);
    EXPECT_EQ(rd8(o + kObjCountdown), cf::cedar_swing_poses[i].delay) << n;
    EXPECT_EQ(rd8(o + kObjFlags), cf::cedar_swing_poses[i].flags);
    EXPECT_EQ(rd8(o + 68), cf::cedar_swing_poses[i].angle);
    EXPECT_EQ(rd8(o + kObjFrame), cf::cedar_swing_poses[i].pattern);
    EXPECT_EQ(rd8(o + kObjControl) & kCtlMain, kCtlMain);
    EXPECT_EQ(cedar_cpu.resume, cedar_resume_script);
  }
  const uint32_t c = Place(kPoolC, cedar_swing_setup, 500, 300);
  wr8(c + 68, 0);
  for (int n = 0; n < 32; ++n) {
    cedar_cpu.a1 = c;
    cedar_swing_cycle();
  }
  EXPECT_EQ(rd8(c + 68), 0u);
  EXPECT_EQ(rd8(c + 69), 1u);
  EXPECT_EQ(rd8(c + kObjCountdown), cf::cedar_swing_cycle[0]);
}

class Quake : public Foes {
 protected:
  static uint32_t Event() { return cedar_wram(kWrPoolH); }
  static void Call(CedarRoutine r) {
    cedar_cpu.a1 = Event();
    r();
  }
  static int16_t OffsetWord() { return int16_t(rd16(cedar_game_record(kGrSpeedWords))); }
};

TEST_F(Quake, ItRises40FramesAStepRumblesAndSettles20FramesAStepPastX3312) {
  Camera(3000, 0);
  Call(cedar_quake_event);
  EXPECT_EQ(OffsetWord(), -32) << "at once";
  EXPECT_EQ(W8(cf::kWrQuakeOn), 1u);
  EXPECT_EQ(W8(cf::kWrQuakeActive), 255u);
  std::vector<std::pair<int, int16_t>> steps;
  for (int f = 1; f <= 200; ++f) {
    const int16_t before = OffsetWord();
    Call(cedar_quake_event);
    if (OffsetWord() != before) steps.emplace_back(f, OffsetWord());
  }
  EXPECT_EQ(steps, (std::vector<std::pair<int, int16_t>>{{40, -64}, {80, -96}, {120, -128}}));
  EXPECT_TRUE(Sounded(84)) << "the rumble";
  Camera(3312, 0);
  Call(cedar_quake_event);
  EXPECT_EQ(W8(cf::kWrQuakeOn), 0u);
  steps.clear();
  for (int f = 1; f <= 100 && rd8(Event() + 20) == 4; ++f) {
    const int16_t before = OffsetWord();
    Call(cedar_quake_event);
    if (OffsetWord() != before || rd8(Event() + 20) != 4) steps.emplace_back(f, OffsetWord());
  }
  // -128 is already there; the fourth step's -32 is written and at once 0.
  EXPECT_EQ(steps, (std::vector<std::pair<int, int16_t>>{{21, -96}, {41, -64}, {61, 0}}));
  EXPECT_EQ(W8(cf::kWrQuakeActive), 0u);
  Call(cedar_quake_event);
  EXPECT_EQ(rd8(Event() + kTrigState), 0u);
  EXPECT_EQ(CallsTo("cedar_obj_free_h"), 1);
}

class Debris : public Quake {
 protected:
  void SetUp() override {
    Quake::SetUp();
    Camera(3000, 100);
    pieces_.clear();
    // Each piece's take of pool C, refused: its variant and place.
    Hook("cedar_obj_alloc_c", [this] {
      pieces_.emplace_back(int(cedar_cpu.d4 & 0xffff), int(cedar_cpu.d5 & 0xffff), int(cedar_cpu.d6 & 0xffff));
      set_w(cedar_cpu.d0, 0);
    });
    RandomFrom("cedar_rand_chan0");
  }
  std::vector<std::tuple<int, int, int>> pieces_;
};

TEST_F(Debris, AfterItsWaitTwoFixedPiecesThenDropsFromTheListsAndANewListAtItsEnd) {
  Call(cedar_debris_event);
  for (int f = 0; f < 420; ++f) Call(cedar_debris_event);
  EXPECT_EQ(W8(cf::kWrDebrisPhase), 1u);
  EXPECT_TRUE(pieces_.empty());
  Call(cedar_debris_event);
  ASSERT_EQ(pieces_.size(), 1u);
  EXPECT_EQ(pieces_[0], std::make_tuple(0, 3288, 372));
  randoms_ = {3, 1};  // the new list: 3; the next drop's variant: 1 AND 3
  for (int f = 0; f < 60; ++f) Call(cedar_debris_event);
  ASSERT_EQ(pieces_.size(), 2u);
  EXPECT_EQ(pieces_[1], std::make_tuple(2, 3216, 372));
  EXPECT_EQ(rd32(Event() + 28), Addr(cf::cedar_debris_lists[3]));
  for (int f = 0; f < 45; ++f) Call(cedar_debris_event);
  ASSERT_EQ(pieces_.size(), 3u);
  EXPECT_EQ(pieces_[2], std::make_tuple(2, 3000 + cf::cedar_debris_lists[3][0], 372));
  // The list at its end: the next drop takes the first entry of a new one.
  wr32(Event() + 28, Addr(&cf::cedar_debris_lists[0][20]));
  randoms_ = {0, 2};  // the drop's variant, then the new list 2
  for (int f = 0; f < 30 && pieces_.size() == 3; ++f) Call(cedar_debris_event);
  ASSERT_EQ(pieces_.size(), 4u);
  EXPECT_EQ(pieces_[3], std::make_tuple(0, 3000 + cf::cedar_debris_lists[2][0], 372));
  EXPECT_EQ(rd32(Event() + 28), Addr(&cf::cedar_debris_lists[2][1]));
}

}  // namespace
