// The descenders and their release on foe_fixture.h: the event's limits,
// delays and release places, the second record, the sinking with the view
// in stage 3's first section and the record's end past x 3040, the attack
// slot taken and given back, a dive toward the player's side, the death
// by the killing shot's kind and the score.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cf = cedar_foes;

constexpr uint32_t kStepB = 66, kTimer = 70, kLane = 80, kTurn = 83, kShotCount = 84, kHolder = 88;

class Descenders : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    Camera(1000, 400);
    Player(1100, 420);
    Copy();
    wr8(Event() + kTrigState, 2);  // in use, as the runner leaves it
  }
  static uint32_t Event() { return cedar_wram(kWrPoolH); }
  static void CallEvent() {
    cedar_cpu.a1 = Event();
    cedar_event_descenders();
  }
  static void Section(uint16_t word) { Set16(kWrTriggerSelect, word); }
  static std::vector<uint32_t> Out() {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolA].count; ++k)
      if (rd8(cedar_pool_object(kPoolA, k) + kObjType) == cf::kDescType) out.push_back(cedar_pool_object(kPoolA, k));
    return out;
  }
  // A released descender run to its wander (sub-state 4).
  uint32_t Wanderer() {
    CallEvent();
    const uint32_t o = Out().back();
    RunUntil(cedar_descender_run, o, [o] { return Sub(o) == 4; });
    return o;
  }
};

TEST_F(Descenders, TheEventReleasesAboveTheViewUpToItsLimitAndASecondRecordEndsItself) {
  Rank(120);
  CallEvent();
  EXPECT_EQ(W8(cf::kWrDescEvent), 1u);
  EXPECT_EQ(rd8(Event() + kTrigDelayStart), 20u) << "the delay of level 15";
  EXPECT_EQ(rd8(Event() + 24), 3u);
  ASSERT_EQ(Out().size(), 1u);
  const uint32_t first = Out()[0];
  EXPECT_EQ(rd8(first + kObjOwnRoutine), 1u);
  EXPECT_EQ(rd32(first + kObjRoutine), RoutineAt(cedar_descender_run));
  EXPECT_EQ(rd8(first + kObjKind), 'A');
  EXPECT_EQ(rd8(first + kObjCollide), 0x84u);
  EXPECT_EQ(rd8(first + kLane), 1u);
  EXPECT_EQ(rd8(first + kTimer), 10u) << "the first of a record waits 10";
  EXPECT_EQ(Y(first), 400 + 272);
  const int16_t dx = X(first) - 1000;
  EXPECT_TRUE(dx == 224 || dx == 256 || dx == 288) << dx;
  CallEvent();
  CallEvent();
  EXPECT_EQ(Out().size(), 3u);
  EXPECT_EQ(Count(cf::kDescType), 3u);
  EXPECT_EQ(rd8(Out()[2] + kLane), 3u);
  // At the limit: no take and no random number.
  const uint16_t state = RandomState();
  const int takes = CallsTo("cedar_obj_alloc_a");
  CallEvent();
  EXPECT_EQ(CallsTo("cedar_obj_alloc_a"), takes);
  EXPECT_EQ(RandomState(), state);
  // A second record while the first exists.
  const uint32_t second = Event() + kCedarTriggerRecordBytes;
  wr8(second + kTrigState, 2);
  cedar_cpu.a1 = second;
  cedar_event_descenders();
  EXPECT_EQ(rd8(second + kTrigState), 0u);
  EXPECT_EQ(CallsTo("cedar_obj_free_h"), 1);
}

TEST_F(Descenders, DelaysAndLimitsByLevelAndSection) {
  struct Case {
    int16_t rank;
    uint16_t section;
    uint8_t delay, limit;
  } cases[] = {{0, 0, 55, 3}, {72, 0, 42, 3}, {0, cf::kStage3First, 55, 4}, {120, cf::kStage3First, 20, 10},
               {96, cf::kStage3First, 30, 7}};
  for (const Case& c : cases) {
    SetUp();
    Rank(c.rank);
    Section(c.section);
    CallEvent();
    EXPECT_EQ(rd8(Event() + kTrigDelayStart), c.delay) << c.rank;
    EXPECT_EQ(rd8(Event() + 24), c.limit) << c.rank;
    EXPECT_EQ(rd8(Event() + 20), c.section ? 4u : 2u);
  }
}

TEST_F(Descenders, InStage3sFirstSectionTheySinkWithTheViewAndTheRecordEndsPastX3040) {
  Section(cf::kStage3First);
  CallEvent();
  const uint32_t o = Out()[0];
  const uint32_t y0 = rd32(o + kObjY);
  for (int f = 0; f < 9; ++f) Frame(cedar_descender_run, o);
  EXPECT_EQ(rd32(o + kObjY) - y0, 9u * 0x5900u) << "waiting, not drawn";
  EXPECT_EQ(CallsTo("cedar_obj_draw"), 0);
  Frame(cedar_descender_run, o);
  EXPECT_EQ(St(o), 2u);
  EXPECT_EQ(rd8(o + kObjHits), 1u);
  EXPECT_EQ(rd8(o + kObjHitBox), 121u);
  EXPECT_EQ(rd32(o + kObjFrames), Addr(cf::cedar_desc_gfx[0][0]));
  EXPECT_EQ(CallsTo("cedar_player_spawn_timed"), 1);
  // Sinking in: 1.5 a frame down, less nothing while the view sinks too.
  Frame(cedar_descender_run, o);
  const uint32_t y1 = rd32(o + kObjY);
  Frame(cedar_descender_run, o);
  EXPECT_EQ(int32_t(rd32(o + kObjY) - y1), -384 * 256 + 0x5900);
  Player(3040, 420);
  Copy();
  CallEvent();
  EXPECT_EQ(rd8(Event() + kTrigState), 2u);
  Player(3041, 420);
  Copy();
  CallEvent();
  EXPECT_EQ(rd8(Event() + kTrigState), 0u);
  EXPECT_EQ(CallsTo("cedar_obj_free_h"), 1);
}

TEST_F(Descenders, OneWandererHoldsItsSidesSlotUntilItDies) {
  const uint32_t a = Wanderer();
  const uint32_t b = Wanderer();
  RunUntil(cedar_descender_run, a, [a] { return rd8(a + kHolder) == 1; }, 10);
  for (int f = 0; f < 10; ++f) Frame(cedar_descender_run, b);
  EXPECT_EQ(rd8(a + kHolder), 1u);
  EXPECT_EQ(rd8(b + kHolder), 0u);
  EXPECT_EQ(W8(cf::kWrDescSlots), 1u);
  EXPECT_EQ(rd8(a + kStepB), 4u);
  // Killed: the shot's test, the next staggered test, then the death.
  hit_ = true;
  RunUntil(cedar_descender_run, a, [this] { return !hit_; }, 8);
  EXPECT_EQ(St(a), 2u) << "dies at the next test";
  RunUntil(cedar_descender_run, a, [a] { return St(a) == 4; }, 8);
  Frame(cedar_descender_run, a);
  EXPECT_EQ(W8(cf::kWrDescSlots), 0u);
  EXPECT_EQ(rd8(a + kHolder), 0u);
}

TEST_F(Descenders, TheKillingShotsKindPicksTheDeathAndTheScoreIsCode4TwiceWhenUnlocked) {
  struct Case {
    uint8_t kind, first_pattern, flags;
  } cases[] = {{0, 23, 96}, {1, 23, 80}, {2, 17, 96}, {3, 17, 160}, {7, 23, 96}};
  for (const Case& c : cases) {
    SetUp();
    cedartest::g_unlocked = c.kind == 3;
    const uint32_t o = Wanderer();
    kill_kind_ = c.kind;
    hit_ = true;
    RunUntil(cedar_descender_run, o, [o] { return St(o) == 4; }, 12);
    Frame(cedar_descender_run, o);
    EXPECT_EQ(rd8(o + kObjFrame), c.first_pattern) << int(c.kind);
    EXPECT_EQ(rd8(o + kObjFlags), c.flags) << int(c.kind);
    EXPECT_TRUE(Sounded(106));
    const uint32_t y = rd32(o + kObjY);
    RunUntil(cedar_descender_run, o, [o] { return St(o) == 6; });
    EXPECT_GT(rd32(o + kObjY), y) << "it falls with 0x5900 a frame";
    EXPECT_EQ(scores_, (c.kind == 3 ? std::vector<uint16_t>{4, 4} : std::vector<uint16_t>{4}));
    Frame(cedar_descender_run, o);
    EXPECT_TRUE(Freed(o));
    EXPECT_EQ(Count(cf::kDescType), 0u);
  }
}

TEST_F(Descenders, ADiveLoopsOverToStraightDownTowardThePlayersSideThenWeaves) {
  const uint32_t o = Wanderer();
  wr8(o + kObjStep + 1, 6);
  wr8(o + kStepB, 0);
  wr8(o + kShotCount, 0);
  Player(X(o) + 100, Y(o));
  Copy();
  Frame(cedar_descender_run, o);
  EXPECT_EQ(rd8(o + kObjSide), 4u);
  EXPECT_EQ(rd8(o + kTurn), 0xffu);
  EXPECT_EQ(rd32(o + 124), Addr(cedar_placed::cedar_dir16_512.data()));
  // Twelve turns of 5 frames from 4 round through 0 to 8, then the dive.
  const int frames = RunUntil(cedar_descender_run, o, [] { return Sounded(109); }, 100);
  EXPECT_EQ(frames, 65);
  EXPECT_EQ(rd8(o + kObjSide), 8u);
  EXPECT_EQ(rd8(o + kObjFrame), cf::cedar_desc_patterns[8]);
  EXPECT_EQ(rd8(o + kTimer), 5u);
  // The dive's turns after 5, 8 and 15 frames, then the weave turning back.
  for (int f = 0; f < 5 + 8 + 15; ++f) Frame(cedar_descender_run, o);
  EXPECT_EQ(rd8(o + kObjSide), 5u);
  EXPECT_EQ(rd8(o + kStepB), 6u);
  EXPECT_EQ(rd8(o + kTurn), 1u);
}

}  // namespace
