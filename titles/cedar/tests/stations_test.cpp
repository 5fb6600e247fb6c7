// The switch stations and the level-3 player set on the fixture of
// placed_fixture.h: the idle look until reached, the touch of a player on
// a platform, the course's end by the player or the rider (none: x 0),
// subtype 0's input routines, the stop.
#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/tests/placed_fixture.h"

namespace {

using namespace placedtest;
namespace cp = cedar_placed;
namespace cs = cedar_stage;

class Stations : public Placed {
 protected:
  void SetUp() override {
    Placed::SetUp();
    Hook("cedar_spawn_mark_new", [] { wr8(cedar_cpu.a0 + kObjState, kObjActive); });
  }
  uint32_t Station(uint8_t sub, int16_t x = 3000, int16_t y = 1600) {
    const uint32_t o = Place(kPoolC, cedar_station_setup, x, y, sub);
    Frame(cedar_station, o);
    return o;
  }
  static uint32_t Input() { return rd32(cedar_game_record(kGrActionRoutine)); }
};

TEST_F(Stations, AStationShowsItsIdleScriptUntilReachedAndThenWorks) {
  const uint32_t o = Station(1);
  EXPECT_EQ(rd8(cedar_type_count(45)), 2u) << "the station and its companion";
  for (int f = 0; f < 3; ++f) Frame(cedar_station, o);
  EXPECT_EQ(rd32(o + kObjScript), Addr(cp::cedar_station_scripts[1]));
  EXPECT_EQ(CallsTo("cedar_anim2_step"), 4);
  Set8(cp::kWrReached + 1, 1);
  Frame(cedar_station, o);
  EXPECT_EQ(rd8(o + 68), 1u) << "its sound asked once";
  Hook("cedar_anim2_step", [] { wr32(cedar_cpu.a1 + kObjScript, rd32(cedar_cpu.a1 + kObjScript) + 8); });
  Frame(cedar_station, o);
  EXPECT_EQ(rd32(o + kObjScript), Addr(cp::cedar_station_scripts[1]) + 8) << "it plays on";
}

TEST_F(Stations, APlayerOnAPlatformComingToAStationIsLetGoAndHoldsTheStage) {
  const uint32_t o = Station(2);
  Player(3020, 1610);
  wr8(p_ + kObjState, cp::kOnSurface);
  Frame(cedar_station, o);
  EXPECT_EQ(PlayerRoutine(), RoutineAt(cedar_players::cedar_player_die));
  EXPECT_EQ(rd8(cedar_game_record(0xa9)), 1u);
  EXPECT_EQ(W8(0xd882), 1u);
  EXPECT_EQ(W8(cp::kWrTouched + 2), 1u);
  EXPECT_EQ(W8(cp::kWrTouched + 1), 0u);
}

TEST_F(Stations, ThePlayerOrTheRiderAtX4048StopsThePlatformsAndTheStations) {
  struct Case {
    int16_t player_x;
    bool standing, rider;
    int16_t rider_x;
    bool stop;
  };
  for (const Case& c : {Case{4048, false, false, 0, true}, Case{4047, false, false, 0, false},
                        Case{3600, true, false, 0, false}, Case{3600, true, true, 4048, true},
                        Case{3600, true, true, 4000, false}}) {
    SetUp();
    const uint32_t o = Station(3);
    Player(c.player_x, 1700);
    wr8(p_ + kObjState, c.standing ? cp::kOnSurface : 0);
    // A stale pointer with the flag clear counts as no rider.
    Take(kPoolB);
    const uint32_t r = cedar_cpu.a0;
    wr16(r + kObjX + 2, cs::U16(c.rider ? c.rider_x : 5000));
    wr32(cedar_wram(cs::kWrRider2), r);
    Set8(cs::kWrRider2Flag, c.rider ? 1 : 0);
    Frame(cedar_station, o);
    EXPECT_EQ(W8(cp::kWrPlatformStop) != 0, c.stop) << c.player_x << " " << c.rider_x;
    if (!c.stop) continue;
    for (int f = 0; f < 3; ++f) Frame(cedar_station, o);
    EXPECT_TRUE(Freed(o)) << "the stop ends it";
  }
}

TEST_F(Stations, SubtypeZeroGivesThePlayerHisInputRoutinesAtAndPastIt) {
  const uint32_t o = Station(0, 2500, 1600);
  Camera(1920, 1500);
  Player(2480, 1700);
  Frame(cedar_station, o);
  EXPECT_EQ(Input(), RoutineAt(cedar_players::cedar_player_auto_down));
  EXPECT_EQ(rd8(o + 96), 1u);
  Player(2540, 1700);
  Frame(cedar_station, o);
  EXPECT_EQ(Input(), RoutineAt(cedar_players::cedar_player_move));
  // Blocked by the game record's byte, nothing is installed.
  wr32(cedar_game_record(kGrActionRoutine), 0);
  wr8(cedar_game_record(0xa8), 1);
  Player(2480, 1700);
  Frame(cedar_station, o);
  EXPECT_EQ(Input(), 0u);
}

TEST_F(Placed, TheLevel3SetPutsThePlayerIntoLevel3) {
  cedar_player_level3_set();
  EXPECT_EQ(rd8(p_ + kObjHits), 2u);
  EXPECT_EQ(rd8(p_ + kObjControl), 3u);
  EXPECT_EQ(rd32(cedar_game_record(kGrActionRoutine)), RoutineAt(cedar_players::cedar_item_pose_start));
  EXPECT_EQ(rd8(cedar_game_record(0x77)), 255u);
  EXPECT_EQ(CallsTo("cedar_status_effect_step"), 1);
}

}  // namespace

namespace {

using namespace placedtest;

// A subtype from the placement data past its family's tables: the object
// is left unset and goes back to its pool.
TEST_F(Placed, ASubtypePastItsFamilysTablesSendsTheObjectBack) {
  struct Case {
    int pool;
    CedarRoutine start, run;
    uint8_t sub;
  };
  for (const Case& c : {Case{kPoolE, cedar_obj_ledge_start, cedar_obj_ledge_run, 3},
                        Case{kPoolE, cedar_obj_sinker_start, cedar_obj_sinker_run, 5},
                        Case{kPoolC, cedar_station_setup, cedar_station, 4}}) {
    SetUp();
    const uint32_t o = Place(c.pool, c.start, 100, 100, c.sub);
    if (!Freed(o)) Frame(c.run, o);
    EXPECT_TRUE(Freed(o)) << int(c.sub);
    EXPECT_EQ(rd8(cedar_type_count(45)), 0u);
  }
}

// Every walk over pool F ends at its 18th record, whatever its used count
// says.
TEST_F(Placed, TheWalksOverPoolFEndAtItsEighteenthRecord) {
  const uint32_t t = Place(kPoolD, nullptr, 600, 200, 0);
  Frame(cedar_obj_tread_run, t);
  wr8(p_ + kPlMode, 2);
  PoolF(17, 0, 610, 201);
  // A record-like block just past the pool, on the platform's top.
  const uint32_t past = cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * 18);
  wr8(past + kObjState, kObjActive);
  wr8(past + kObjType, 3);
  wr16(past + kObjX + 2, 610);
  wr16(past + kObjY + 2, 201);
  const uint8_t keep = rd8(past + kObjVariant);
  Set8(kCedarPoolFUsed, 30);
  Frame(cedar_obj_tread_run, t);
  EXPECT_EQ(Y(cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * 17)), 205);
  EXPECT_EQ(Y(past), 201) << "nothing past the pool is touched";
  EXPECT_EQ(rd8(past + kObjVariant), keep);
}

}  // namespace
