// The type-76 rider and its guard on foe_fixture.h (the move by the
// speeds, the draw's visibility, channel 0, the shots' hits given by the
// test): the tables; the attract demo's rider and its guard; the wait for
// the view, the ride at scroll y + 78 and the turn; the deaths before it
// woke; three guard hits whatever the shots' power; the stage-0 wait
// below the screen and the other stages' end out of view; the guard's
// pause and swing; a guard whose rider's record is another's.
#include <algorithm>

#include "titles/cedar/data/rider76_data.h"
#include "titles/cedar/enemies/rider76.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cr = cedar_rider76;

// The services hooked here take their arguments from the cedar_cpu registers and answer through d0
// or the object's own record, so a test steers a rider by setting members such as visible_ and r0_
// between frames. Some tests call SetUp again halfway to start from a fresh world.
class Rider76 : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    Camera(1000, 300);
    Player(1100, 350);
    Copy();
    Stage(3);
    visible_ = true;
    Hook("cedar_obj_move", [] {
      const uint32_t o = cedar_cpu.a1;
      cedar_stage::MoveObject(o, S16(o + kObjSpeedX), S16(o + kObjSpeedY));
    });
    Hook("cedar_spawn_mark_new", [] { wr8(cedar_cpu.a0 + kObjState, kObjActive); });
    // The flag is written only when the object draws itself, so a change of visible_ reaches the
    // record with its next draw. Counting the calls lets a test prove that nothing was drawn at
    // all.
    Hook("cedar_obj_draw", [this] {
      ++draws_;
      wr8(cedar_cpu.a1 + kObjVisible, visible_ ? 1 : 0);
    });
    // Values queued in r0_ are handed out in order, and an empty queue gives 0, so a test that
    // queues nothing still gets the same draw every time.
    Hook("cedar_rand_chan0", [this] {
      uint8_t v = 0;
      if (!r0_.empty()) {
        v = r0_.front();
        r0_.pop_front();
      }
      set_b(cedar_cpu.d0, v);
    });
  }
  void Stage(uint8_t s) { wr8(p_ + kPlStage, s); }
  // The rider of `variant` placed at (1200, y) and its guard (0 none).
  uint32_t Rider(uint8_t variant, int16_t y = 200) {
    rider_ = Place(kPoolA, cedar_t76_init, 1200, y, variant);
    guard_ = 0;
    // The rider and its guard share one type number, so the guard is found as the other record of
    // that type in pool A. This holds for one rider at a time: with more, the last match would
    // win.
    for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
      const uint32_t o = cedar_pool_object(kPoolA, k);
      if (o != rider_ && rd8(o + kObjType) == cr::kRiderType) guard_ = o;
    }
    return rider_;
  }
  void Pass(uint32_t o, CedarRoutine r) {
    wr8(cedar_wram(kWrFrameCounter), 0);  // no collision
    Frame(r, o, 2);
  }
  void Collide(uint32_t o, CedarRoutine r) {
    // The counter is the only difference from Pass: at 1 the frame includes the collision check,
    // so a hit can land.
    wr8(cedar_wram(kWrFrameCounter), 1);
    Frame(r, o, 2);
  }
  static uint8_t Phase(uint32_t o) { return Sub(o); }

  uint32_t rider_ = 0, guard_ = 0;
  bool visible_ = true;
  int draws_ = 0;
  std::deque<uint8_t> r0_;
};

TEST_F(Rider76, TablesHoldTheGamesNumbers) {
  // Two patterns help when a row is changed: motion 160 goes with a positive speed and 96 with a
  // negative one, and the four rows without a guard (2, 6, 9 and 10) are also the ones with alone
  // 1 and script b.
  const struct {
    uint8_t motion;
    bool guard;
    uint8_t alone;
    int16_t speed;
    uint16_t ride;
    bool b;
  } want[11] = {{160, true, 0, 153, 392, false},   {96, true, 0, -153, 336, false}, {160, false, 1, 256, 272, true},
                {96, true, 0, -256, 128, false},   {160, true, 0, 256, 208, false}, {96, true, 0, -153, 336, false},
                {160, false, 1, 153, 304, true},   {96, true, 0, -153, 368, false}, {160, true, 0, 256, 240, false},
                {160, false, 1, 153, 65535, true}, {160, false, 1, 256, 65535, true}};
  for (int k = 0; k < 11; ++k) {
    const cr::Variant& v = cr::cedar_t76_variants[k];
    EXPECT_EQ(v.motion, want[k].motion) << k;
    EXPECT_EQ(v.guard, want[k].guard) << k;
    EXPECT_EQ(v.alone, want[k].alone) << k;
    EXPECT_EQ(v.speed_x, want[k].speed) << k;
    EXPECT_EQ(v.ride, want[k].ride) << k;
    EXPECT_EQ(v.script_b, want[k].b) << k;
  }
  // Each pair is the guard's pause and then its swing, in frames; the swing test draws 3 and gets
  // row 3, 120 and 80.
  const uint8_t times[16][2] = {{60, 50},   {180, 120}, {180, 120}, {120, 80},  {120, 80}, {180, 120},
                                {180, 120}, {120, 80},  {120, 80},  {180, 120}, {180, 120}, {120, 80},
                                {120, 80},  {180, 120}, {120, 80},  {60, 50}};
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(cr::cedar_t76_guard_times[k][0], times[k][0]);
    EXPECT_EQ(cr::cedar_t76_guard_times[k][1], times[k][1]);
  }
}

TEST_F(Rider76, InTheAttractDemoItLeavesUnseenAndUnscoredAndItsGuardFreesItself) {
  Set16(kWrSetupAnywhere, 1);
  Rider(0);
  ASSERT_NE(guard_, 0u);
  EXPECT_EQ(Count(cr::kRiderType), 2u);
  Pass(rider_, cedar_t76_run);
  Pass(guard_, cedar_t76_guard_run);
  EXPECT_EQ(St(rider_), 6u);
  Pass(guard_, cedar_t76_guard_run);  // its rider is leaving: it goes
  EXPECT_TRUE(Freed(guard_));
  // The rider stays in state 6 for a pass before its record is freed, which is what gave the guard
  // time to see it leaving.
  Pass(rider_, cedar_t76_run);
  EXPECT_TRUE(Freed(rider_));
  EXPECT_EQ(draws_, 0);
  EXPECT_TRUE(scores_.empty());
  EXPECT_EQ(Count(cr::kRiderType), 0u);
}

TEST_F(Rider76, ItWakesInViewRidesAtScrollY78ForItsTimeThenTurnsAndStands) {
  Rider(3, 240);  // ride time 128, speed -256
  Pass(rider_, cedar_t76_run);
  EXPECT_EQ(rd32(rider_ + kObjScript), Addr(cr::cedar_script_t76_a));
  EXPECT_EQ(S16(guard_ + kObjSpeedX), -153);
  // The guard stands 32 pixels ahead on the side the rider heads for: variant 3 goes left, so
  // 1168, while variant 0 goes right and has its guard at 1232. Its speed is 153 even though this
  // rider's is 256.
  EXPECT_EQ(X(guard_), 1200 - 32);
  EXPECT_EQ(Y(guard_), 244);
  Pass(rider_, cedar_t76_run);
  EXPECT_EQ(Phase(rider_), 0u);  // 240 - 300 is not within 0..73
  // This puts the rider exactly 73 from the scroll y of 167, the last offset that wakes it. Riding
  // then holds it at 167 + 78 = 245, no longer at the 240 it was placed at.
  Camera(1000, 240 - 73);
  Pass(rider_, cedar_t76_run);
  EXPECT_EQ(Phase(rider_), 2u);
  int rode = 0;
  while (Phase(rider_) == 2 && rode < 500) {
    Pass(rider_, cedar_t76_run);
    ++rode;
    if (Phase(rider_) == 2) {
      EXPECT_EQ(Y(rider_), 240 - 73 + 78);
    }
  }
  EXPECT_EQ(rode, 128);
  // A speed of -256 is one pixel a frame, and the 128 passes give 127 pixels, one move fewer than
  // the ride time.
  EXPECT_EQ(X(rider_), 1200 - 127);
  EXPECT_EQ(rd8(rider_ + kObjFlags), 160u);  // 96 turned
  EXPECT_EQ(rd32(rider_ + kObjScript), Addr(cr::cedar_script_t76_a));
  Pass(rider_, cedar_t76_run);
  EXPECT_EQ(X(rider_), 1200 - 127);  // standing
}

TEST_F(Rider76, KilledBeforeItWokeItDiesByScriptAWithAJumpOrByScriptB) {
  // The jump is 32 pixels in the rider's own direction, 1200 + 32 for variant 0 and 1200 - 32 for
  // variant 1; variant 2, which has no guard, dies where it is.
  struct Case {
    uint8_t variant;
    const uint8_t* script;
    int16_t x;
  } const cases[] = {{0, cr::cedar_script_t76_death_a, 1232},
                     {1, cr::cedar_script_t76_death_a, 1168},
                     {2, cr::cedar_script_t76_death_b, 1200}};
  for (const Case& k : cases) {
    // Each case needs a fresh world, since the score list must hold a single 12 every time.
    SetUp();
    Rider(k.variant, 100);
    Pass(rider_, cedar_t76_run);
    wr8(rider_ + kObjHits, 1);
    hit_ = true;
    Collide(rider_, cedar_t76_run);
    EXPECT_EQ(St(rider_), 4u);
    EXPECT_EQ(rd32(rider_ + kObjScript), Addr(k.script));
    EXPECT_EQ(X(rider_), k.x);
    EXPECT_EQ(scores_, std::vector<uint16_t>{12});
    EXPECT_TRUE(Sounded(106));
    for (int n = 0; n < 24; ++n) Pass(rider_, cedar_t76_run);
    EXPECT_EQ(St(rider_), 6u);
  }
  // Awake, the plain death.
  SetUp();
  Rider(0, 100);
  Pass(rider_, cedar_t76_run);
  // Setting this byte by hand makes the rider count as awake without a ride. With the hits at 0
  // the next pass starts the death, though no collision runs in it.
  wr8(rider_ + kObjStep + 1, 2);
  wr8(rider_ + kObjHits, 0);
  Pass(rider_, cedar_t76_run);
  EXPECT_EQ(rd32(rider_ + kObjScript), Addr(cr::cedar_script_t76_death));
}

TEST_F(Rider76, ThreeGuardHitsKillTheRiderWhateverTheShotsPower) {
  Rider(0, 340);
  Pass(rider_, cedar_t76_run);
  Pass(guard_, cedar_t76_guard_run);
  // Before it rides (phase 0) the guard shows and is hit.
  for (int h = 0; h < 3; ++h) {
    // A shot of power 5: the guard loses what it may, the rider one.
    Hook("cedar_obj_damage_by_shots", [] {
      const uint32_t o = cedar_cpu.a1;
      wr8(o + kObjHits, rd8(o + kObjHits) - 5u);
      set_w(cedar_cpu.d0, 0);
    });
    Collide(guard_, cedar_t76_guard_run);
    // The rider's count goes 2, 1, 0 while each shot takes 5 from the guard: a frame in which the
    // guard is hit costs the rider exactly one.
    EXPECT_EQ(rd8(rider_ + kObjHits), 2u - h);
  }
  EXPECT_TRUE(Sounded(103));
  // From here on no shot takes hits away, so the rider's death in the next pass comes from the
  // count the guard brought to 0.
  Hook("cedar_obj_damage_by_shots", [] { set_w(cedar_cpu.d0, 1); });
  Pass(rider_, cedar_t76_run);
  EXPECT_EQ(St(rider_), 4u);
  EXPECT_EQ(scores_, std::vector<uint16_t>{12});
  // The guard follows its rider: it enters state 4 only after the rider has, so the rider has to
  // run first.
  Pass(guard_, cedar_t76_guard_run);
  EXPECT_EQ(St(guard_), 4u);
  Pass(guard_, cedar_t76_guard_run);
  Pass(guard_, cedar_t76_guard_run);
  EXPECT_TRUE(Freed(guard_));
}

TEST_F(Rider76, OnStage0ItWaitsBelowTheScreenWhileThePlayerStaysWithin288) {
  visible_ = false;
  struct Case {
    uint8_t stage;
    // The limit is inclusive on both sides: players at 912 and 1488 keep the rider waiting, and
    // 911 lets it go. The last two cases end with the player right at its x, one because the rider
    // is level with the scroll y of 300, the other because the stage is not 0.
    int16_t player_x, y;
    bool stays;
  } const cases[] = {{0, 1200 - 288, 200, true}, {0, 1200 + 288, 200, true}, {0, 1200 - 289, 200, false},
                     {0, 1200, 300, false},      {3, 1200, 200, false}};
  for (const Case& k : cases) {
    SetUp();
    // SetUp turns visible_ back on, so it has to be cleared again in every case before the rider
    // first draws.
    visible_ = false;
    Stage(k.stage);
    Rider(2, k.y);
    Pass(rider_, cedar_t76_run);
    Player(k.player_x, 350);
    for (int n = 0; n < 50; ++n) Pass(rider_, cedar_t76_run);
    EXPECT_EQ(St(rider_) == 2, k.stays) << int(k.stage) << " " << k.player_x << " " << k.y;
  }
}

TEST_F(Rider76, TheGuardPausesThenSwingsWithin16OfItsPlaceBeforeTheRider) {
  Rider(0, 340);
  Pass(rider_, cedar_t76_run);
  Pass(guard_, cedar_t76_guard_run);
  r0_ = {3};  // (120, 80)
  Pass(guard_, cedar_t76_guard_run);
  EXPECT_EQ(Phase(guard_), 2u);
  EXPECT_EQ(rd8(guard_ + kObjCountdown), 120u);
  EXPECT_EQ(rd8(guard_ + kObjDelay2), 80u);
  for (int n = 0; n < 120; ++n) Pass(guard_, cedar_t76_guard_run);
  EXPECT_EQ(Phase(guard_), 4u);
  EXPECT_EQ(X(guard_), 1232);
  int16_t lo = 9999, hi = -9999;
  // The swing lasts 80 frames, and stopping one short keeps the guard in phase 4 for the range
  // check. The middle is 1200 + 48 = 1248, so 16 either way gives 1232 to 1264, and the pause left
  // the guard at the near end.
  for (int n = 0; n < 79; ++n) {
    Pass(guard_, cedar_t76_guard_run);
    lo = std::min(lo, X(guard_));
    hi = std::max(hi, X(guard_));
  }
  EXPECT_EQ(lo, 1232);
  EXPECT_EQ(hi, 1248 + 16);
  Pass(guard_, cedar_t76_guard_run);
  EXPECT_EQ(Phase(guard_), 6u);
  EXPECT_EQ(S16(guard_ + kObjSpeedX), -153);
  int back = 0;
  // The limit of 200 only keeps the loop from running on if the guard never gets back to its near
  // end at 1232, where phase 0 and a new pause follow.
  while (Phase(guard_) == 6 && back < 200) {
    Pass(guard_, cedar_t76_guard_run);
    ++back;
  }
  EXPECT_EQ(Phase(guard_), 0u);
  EXPECT_EQ(X(guard_), 1248 - 16);
}

TEST_F(Rider76, AGuardWhoseRidersRecordIsAnothersFreesItself) {
  Rider(0, 340);
  Pass(rider_, cedar_t76_run);
  Pass(guard_, cedar_t76_guard_run);
  // The rider gone and its record taken by another family.
  wr8(rider_ + kObjType, 23);
  Pass(guard_, cedar_t76_guard_run);
  EXPECT_TRUE(Freed(guard_));
  // The count was 2 and the guard lowered it once for itself; the overwritten rider never ran an
  // end of its own, so 1 remains.
  EXPECT_EQ(Count(cr::kRiderType), 1u);
  // Or by another rider's guard (kind 'B').
  SetUp();
  Rider(0, 340);
  Pass(rider_, cedar_t76_run);
  Pass(guard_, cedar_t76_guard_run);
  // The type still matches here because guards share it, so the guard has to check the kind as
  // well as the type.
  wr8(rider_ + kObjKind, 'B');
  Pass(guard_, cedar_t76_guard_run);
  EXPECT_TRUE(Freed(guard_));
}

}  // namespace
