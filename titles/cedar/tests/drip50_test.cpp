// The type-50 drip attack on the enemy fixture: the throw's drops every
// second frame for the prowler's 120 frames, its tail and the prowler's
// letter; a throw begun with the stop letter; pool B empty; the drop's
// straight fall, landing and splash by its letter; off the screen; every
// frame's push onto list 4, the last one too; the type count only rising.
#include <gtest/gtest.h>

#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/tests/enemy_fixture.h"

namespace {

class CedarDrip : public cedartest::EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    prowler_ = cedar_pool_object(kPoolA, 70);
    wr16(prowler_ + kObjX + 2, 400);
    wr16(prowler_ + kObjY + 2, 300);
    wr8(prowler_ + kObjFlags, 0x45);
    pushed_.clear();
    freed_.clear();
    landing_ = false;
    visible_ = true;
    coretest::Hook("cedar_draw_push_4", [this] { pushed_.push_back(cedar_cpu.a1); });
    coretest::Hook("cedar_obj_free_b", [this] { freed_.push_back(cedar_cpu.a1); });
    coretest::Hook("cedar_obj_jump_by_word", [this] { set_w(cedar_cpu.d0, landing_ ? 1 : 0); });
    coretest::Hook("cedar_obj_on_screen", [this] { wr8(cedar_cpu.a1 + kObjVisible, visible_ ? 1 : 0); });
  }
  uint32_t Emitter() {
    cedar_cpu.a2 = prowler_;
    const int before = next_[1];
    cedar_t50_spawn_emitter();
    return next_[1] == before ? 0 : cedar_pool_object(kPoolB, before);
  }
  void Run(uint32_t o, CedarRoutine r, uint8_t frame) {
    wr8(cedar_wram(kWrFrameCounter), frame);
    cedar_cpu.d7 = 1;
    cedar_cpu.a1 = o;
    r();
  }
  int Drops() const { return next_[1] - 1; }
  uint32_t prowler_ = 0;
  std::vector<uint32_t> pushed_, freed_;
  bool landing_ = false, visible_ = true;
};

TEST_F(CedarDrip, TheThrowDropsEverySecondFrameForTheProwlersTimeThenItsTail) {
  const uint32_t e = Emitter();
  ASSERT_NE(e, 0u);
  EXPECT_EQ(rd8(e + kObjFlags), 0x44);
  EXPECT_EQ(int16_t(rd16(e + kObjY + 2)), 316);
  int frame = 0;
  Run(e, cedar_t50_emitter_run, uint8_t(frame++));
  EXPECT_EQ(rd8(prowler_ + 114), 120);
  while (rd8(e + obj_substate) == 0 && frame < 300) Run(e, cedar_t50_emitter_run, uint8_t(frame++));
  EXPECT_EQ(frame, 1 + 120);
  EXPECT_EQ(Drops(), 59) << "every even frame of the 119 before the last";
  EXPECT_EQ(rd8(prowler_ + 112), 'C');
  EXPECT_EQ(rd8(e + 68), 'T');
  Run(e, cedar_t50_emitter_run, uint8_t(frame++));
  Run(e, cedar_t50_emitter_run, uint8_t(frame++));
  EXPECT_EQ(rd8(e + kObjStep), 4);
  EXPECT_TRUE(freed_.empty());
  pushed_.clear();
  Run(e, cedar_t50_emitter_run, uint8_t(frame++));
  EXPECT_EQ(freed_, std::vector<uint32_t>{e});
  EXPECT_EQ(pushed_, std::vector<uint32_t>{e}) << "pushed on the frame it goes";
  EXPECT_EQ(rd8(cedar_type_count(50)), 60) << "never counted down";
}

TEST_F(CedarDrip, AStopLetterOrAnEmptyPoolB) {
  // Begun with 'E': it ends on its first active frame, no drop.
  wr8(prowler_ + 113, 'E');
  const uint32_t e = Emitter();
  Run(e, cedar_t50_emitter_run, 0);
  Run(e, cedar_t50_emitter_run, 2);
  EXPECT_EQ(rd8(e + obj_substate), 2);
  EXPECT_EQ(Drops(), 0);
  // Pool B empty: no drop, the timer runs.
  SetUp();
  const uint32_t f = Emitter();
  Run(f, cedar_t50_emitter_run, 0);
  empty_[1] = true;
  for (int k = 0; k < 10; ++k) Run(f, cedar_t50_emitter_run, uint8_t(2 * k));
  EXPECT_EQ(Drops(), 0);
  EXPECT_EQ(rd8(prowler_ + 114), 110);
  // No emitter at all: the prowler's stop letter.
  SetUp();
  empty_[1] = true;
  EXPECT_EQ(Emitter(), 0u);
  EXPECT_EQ(rd8(prowler_ + 113), 'E');
}

TEST_F(CedarDrip, ADropFallsTenFramesThenLandsAndSplashesByItsLetter) {
  const struct {
    uint8_t letter, splash;
  } cases[] = {{'H', 6}, {'T', 6}, {'X', 4}};
  for (const auto& k : cases) {
    SetUp();
    const uint32_t e = Emitter();
    wr8(e + 68, k.letter);
    cedar_cpu.a2 = e;
    cedar_t50_spawn_drop();
    const uint32_t d = cedar_pool_object(kPoolB, 1);
    EXPECT_EQ(int16_t(rd16(d + kObjY + 2)), 300);
    Run(d, cedar_t50_drop_run, 1);
    EXPECT_EQ(int16_t(rd16(d + kObjSpeedY)), -1024);
    EXPECT_EQ(rd8(d + kObjCollide), 10);
    landing_ = true;
    for (int f = 0; f < 10; ++f) Run(d, cedar_t50_drop_run, uint8_t(2 + f));
    EXPECT_EQ(rd8(d + obj_substate), 2) << "the straight fall ran its 10 frames";
    EXPECT_EQ(rd16(d + kObjMotionWord), kCedarContactLandB);
    EXPECT_EQ(rd8(d + kObjCollide), 11);
    Run(d, cedar_t50_drop_run, 20);
    EXPECT_EQ(rd8(d + kObjStep), 4);
    EXPECT_EQ(rd8(d + kObjKind), 'A');
    EXPECT_EQ(rd8(d + 115), k.splash);
    for (int f = 0; f < k.splash; ++f) Run(d, cedar_t50_drop_run, 21);
    EXPECT_EQ(freed_, std::vector<uint32_t>{d}) << k.letter;
    EXPECT_EQ(pushed_.back(), d);
  }
  // Off the screen on a frame of the test: freed at once.
  SetUp();
  const uint32_t e = Emitter();
  cedar_cpu.a2 = e;
  cedar_t50_spawn_drop();
  const uint32_t d = cedar_pool_object(kPoolB, 1);
  Run(d, cedar_t50_drop_run, 1);
  visible_ = false;
  Run(d, cedar_t50_drop_run, 14);  // 14 + d7 1: a frame of the test
  EXPECT_TRUE(freed_.empty());
  Run(d, cedar_t50_drop_run, 15);
  EXPECT_EQ(freed_, std::vector<uint32_t>{d});
}

}  // namespace
