// The moving platforms and the scroll prop on the fixture of
// placed_fixture.h: the spawner's rhythm and stop, a platform's life and
// its riders, the boarding heights, the freeze and the hold, the drop
// point, the pool-F walk's end, the linked rider read only while linked.
#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/tests/placed_fixture.h"

namespace {

using namespace placedtest;
namespace cp = cedar_placed;
namespace cs = cedar_stage;

class Platforms : public Placed {
 protected:
  void SetUp() override {
    Placed::SetUp();
    Hook("cedar_spawn_mark_new", [] { wr8(cedar_cpu.a0 + kObjState, kObjActive); });
    Hook("cedar_obj_move", [] {
      const uint32_t o = cedar_cpu.a1;
      cs::MoveObject(o, S16(o + kObjSpeedX), S16(o + kObjSpeedY));
    });
  }
  static std::vector<uint32_t> Of(uint8_t type) {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolE].count; ++k)
      if (rd8(cedar_pool_object(kPoolE, k) + kObjType) == type) out.push_back(cedar_pool_object(kPoolE, k));
    return out;
  }
  // A platform moving right at (x, y), set up.
  uint32_t Platform(int16_t x, int16_t y, bool left = false) {
    const uint32_t s = Place(kPoolE, cedar_platform_spawner_setup, x, y, left ? 1 : 0);
    Frame(cedar_platform_spawner, s);
    wr8(s + 15, 1);
    Frame(cedar_platform_spawner, s);
    const uint32_t o = Of(42).back();
    Frame(cedar_platform, o);
    return o;
  }
};

TEST_F(Platforms, TheSpawnerSendsOneAfter60FramesThen138And108ByTurnsUntilTheStop) {
  const uint32_t s = Place(kPoolE, cedar_platform_spawner_setup, 1000, 1500);
  std::vector<int> at;
  for (int f = 0; f < 500; ++f) {
    const size_t before = Of(42).size();
    Frame(cedar_platform_spawner, s);
    if (Of(42).size() > before) at.push_back(f);
  }
  EXPECT_EQ(at, (std::vector<int>{60, 198, 306, 444}));
  EXPECT_EQ(rd8(Of(42)[1] + kObjVariant), 1u) << "the spawn toggle";
  Set8(cp::kWrPlatformStop, 1);
  for (int f = 0; f < 3; ++f) Frame(cedar_platform_spawner, s);
  EXPECT_TRUE(Freed(s));
}

TEST_F(Platforms, APlatformLives568FramesRightOr624LeftThenLetsItsRidersGo) {
  for (bool left : {false, true}) {
    SetUp();
    const uint32_t o = Platform(2000, 1500, left);
    const uint32_t rider = PoolF(0, 1, 2000 - 8 + 8, 1500 - 8);
    wr16(rider + kObjMotion, 1);
    wr8(rider + 80, 0x80);
    int frames = 0;
    while (!Freed(o) && frames < 700) {
      Frame(cedar_platform, o);
      ++frames;
    }
    EXPECT_EQ(frames, (left ? 624 : 568) + 2) << left;
    EXPECT_EQ(rd8(rider + 80), left ? 16u : 14u);
    EXPECT_EQ(CallsTo("cedar_spawn_set_72"), 1) << "its rider released";
  }
}

TEST_F(Platforms, ThePlayerBoardsAtItsYPlus32Or24CrouchedAndRidesAlong) {
  const uint32_t o = Platform(600, 0xE0);
  wr8(p_ + kObjHits, cp::kCrouched);
  Player(610, 0xF0, 2);
  Frame(cedar_platform, o);
  EXPECT_EQ(Y(p_), 0xF8);
  wr8(p_ + kObjHits, 0);
  Player(610, 0xF8, 0);
  Frame(cedar_platform, o);
  EXPECT_EQ(Y(p_), 0xE0 + 32);
  EXPECT_EQ(X(p_), 611) << "a pixel a frame with it";
  // Frozen, it neither moves nor counts down, yet holds him still on it.
  Set8(cp::kWrFreeze, 1);
  const int16_t x = X(o);
  const uint16_t life = rd16(o + 70);
  Player(611, 0xF8, 0);
  Frame(cedar_platform, o);
  EXPECT_EQ(X(o), x);
  EXPECT_EQ(rd16(o + 70), life);
  EXPECT_EQ(X(p_), 611);
  EXPECT_EQ(Y(p_), 0xE0 + 32);
  // The mode-0 flag: it draws and holds his x speed at 0.
  Set8(cp::kWrFreeze, 0);
  Set8(kWrHold, 1);
  wr16(p_ + kObjSpeedX, 300);
  Frame(cedar_platform, o);
  EXPECT_EQ(S16(p_ + kObjSpeedX), 0);
  EXPECT_EQ(X(o), x);
}

TEST_F(Platforms, NearTheDropPointEveryFrameLetsThePlayerGoAndTheWalkEndsAtSubtypeThree) {
  const uint32_t o = Platform(2800, 1600);
  Player(2944 + 32, 1608 - 32);
  for (int f = 0; f < 3; ++f) {
    wr32(cedar_game_record(kGrPlayerRoutine), 0);
    Frame(cedar_platform, o);
    EXPECT_EQ(PlayerRoutine(), RoutineAt(cedar_players::cedar_player_die)) << f;
  }
  // A subtype-3 entry ends the walk: the near subtype-0 entry after it is
  // not stopped.
  PoolF(0, 3, 0, 0);
  PoolF(1, 0, X(o) + 8, Y(o) - 8);
  Frame(cedar_platform, o);
  EXPECT_EQ(CallsTo("cedar_spawn_init_state"), 0);
}

TEST_F(Platforms, ItsStopTouchesTheRiderOnlyWhileItIsStillLinked) {
  const uint32_t o = Platform(600, 200);
  Take(kPoolB);
  const uint32_t body = cedar_cpu.a0;
  wr8(body + kObjState, kObjActive);
  wr16(body + kObjX + 2, X(o));
  wr16(body + kObjY + 2, 210);
  wr8(body + 75, 1);
  wr32(cedar_wram(cs::kWrRider2), body);
  Set8(cs::kWrRider2Flag, 1);
  Frame(cedar_platform, o);
  EXPECT_EQ(rd8(o + 72), 2u);
  // The body's record is reused for something else and unlinked.
  Set8(cs::kWrRider2Flag, 0);
  wr16(body + kObjSpeedX, 77);
  wr8(body + kObjHits, 5);
  wr8(o + 72, 2);
  cs::SetState(o, 4);
  Frame(cedar_platform, o);
  EXPECT_EQ(S16(body + kObjSpeedX), 77);
  EXPECT_EQ(rd8(body + kObjHits), 5u);
}

TEST_F(Platforms, TheScrollPropIsDrawnUntilTheViewsBottomComesWithin8) {
  const uint32_t o = Place(kPoolC, cedar_scroll_prop_setup, 300, 400);
  Camera(0, 391);
  Frame(cedar_scroll_prop, o);
  Frame(cedar_scroll_prop, o);
  EXPECT_EQ(rd8(o + kObjStep), 2u);
  Camera(0, 392);
  for (int f = 0; f < 3; ++f) Frame(cedar_scroll_prop, o);
  EXPECT_TRUE(Freed(o));
  EXPECT_EQ(rd8(cedar_type_count(44)), 0u);
}

}  // namespace
