// The type-69 hazard boxes and trigger zones on foe_fixture.h: the boxes
// by subtype with their 8-bit wraps, the tests one frame in eight, a zone
// catching the player (not while he is struck or held), the end behind
// the view sideways and upward, a subtype past the zone table, the hazard
// box measured from its own place.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cf = cedar_foes;

class Zones : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    // The player's box: no offsets, no half-sizes (a point).
    for (uint32_t f : {28u, 29u, 30u, 31u}) wr8(p_ + f, 0);
    Camera(0, 0);
  }
  uint32_t Zone(uint8_t sub, int16_t x, int16_t y) {
    const uint32_t o = Place(kPoolC, cedar_zone_setup, x, y, sub);
    Frame(cedar_zone_run, o);
    return o;
  }
};

TEST_F(Zones, AHazardBoxsBoxesComeFromItsSubtypeAndItIsTestedOneFrameInEight) {
  struct Case {
    uint8_t sub, hit_box, box2;
  } cases[] = {{50, 1, 134}, {0, 207, 84}, {200, 151, 28}};
  for (const Case& c : cases) {
    SetUp();
    const uint32_t o = Place(kPoolC, cedar_hazard_setup, 500, 100, c.sub);
    EXPECT_EQ(rd8(o + kObjType), cf::kBoxType);
    EXPECT_EQ(rd8(o + kObjKind), 'C');
    Frame(cedar_hazard_run, o);
    EXPECT_EQ(rd8(o + kObjHitBox), c.hit_box) << int(c.sub);
    EXPECT_EQ(rd8(o + kObjBox), c.box2) << int(c.sub);
    EXPECT_EQ(rd8(o + kObjCollide), 10u);
    for (int f = 0; f < 16; ++f) Frame(cedar_hazard_run, o, 3);
    EXPECT_EQ(CallsTo("cedar_obj_collide"), 2);
    EXPECT_EQ(CallsTo("cedar_obj_touch_player"), 2);
    EXPECT_EQ(CallsTo("cedar_obj_draw"), 0);
  }
}

TEST_F(Zones, AZoneOfSubtype5CatchesThePlayerAtX84To99AndHandsHimToTheRelease) {
  struct Case {
    int16_t px;
    bool caught;
  } cases[] = {{83, false}, {84, true}, {99, true}, {100, false}};
  for (const Case& c : cases) {
    SetUp();
    wr8(p_ + 29, 8);  // his box's x offset
    const uint32_t o = Zone(5, 100, 200);
    Player(c.px, 200);
    Frame(cedar_zone_run, o);
    EXPECT_EQ(PlayerRoutine() == RoutineAt(cedar_players::cedar_player_die), c.caught) << c.px;
    EXPECT_EQ(W8(cedar_stage::kWrPlayStop), c.caught ? 255u : 0u) << c.px;
    EXPECT_EQ(St(o), c.caught ? 4u : 2u);
    if (c.caught) {
      Frame(cedar_zone_run, o);
      EXPECT_TRUE(Freed(o));
    }
  }
}

TEST_F(Zones, NoCatchWhileThePlayerIsStruckOrHeld) {
  for (int way = 0; way < 2; ++way) {
    SetUp();
    const uint32_t o = Zone(0, 100, 200);
    if (way == 0) wr8(p_ + kObjState, 8);
    else Set8(cf::kWrActionHold, 1);
    Player(100, 200);
    Frame(cedar_zone_run, o);
    EXPECT_EQ(St(o), 2u) << way;
    EXPECT_NE(PlayerRoutine(), RoutineAt(cedar_players::cedar_player_die));
  }
}

TEST_F(Zones, TheyEndBehindTheViewSidewaysPast600AndUpwardPast256) {
  const uint32_t o = Zone(0, 1000, 200);
  Player(0, 0);
  Camera(1600, 0);
  Frame(cedar_zone_run, o);
  EXPECT_EQ(St(o), 2u) << "600 to the left";
  Camera(1601, 0);
  Frame(cedar_zone_run, o);
  EXPECT_EQ(St(o), 6u);
  // A vertical stage: by y and the zone's y word (set once he is level
  // with it).
  SetUp();
  wr8(p_ + kPlArea, 1);
  const uint32_t v = Zone(0, 1000, 200);
  Player(1000, 0);
  Frame(cedar_zone_run, v);
  EXPECT_EQ(rd16(v + 72), 16u);
  Camera(0, 200 + 16 - 256);
  Frame(cedar_zone_run, v);
  EXPECT_EQ(St(v), 2u);
  Camera(0, 200 + 16 - 257);
  Frame(cedar_zone_run, v);
  EXPECT_EQ(St(v), 6u);
}

TEST_F(Zones, ASubtypePastTheZoneTableReturnsTheZoneAndAHazardBoxIgnoresStaleWords) {
  const uint32_t z = Place(kPoolC, cedar_zone_setup, 100, 100, 12);
  Frame(cedar_zone_run, z);
  EXPECT_TRUE(Freed(z));
  EXPECT_EQ(rd16(z + 80), 0u) << "left unset";
  // The record's last user left its words far off: the box still ends by
  // its own place.
  const uint32_t o = Place(kPoolC, cedar_hazard_setup, 1000, 100, 0);
  wr16(o + 68, 2000);
  wr16(o + 72, 2000);
  Frame(cedar_hazard_run, o);
  Camera(1500, 0);
  for (int f = 0; f < 8; ++f) Frame(cedar_hazard_run, o);
  EXPECT_EQ(St(o), 2u);
  Camera(1577, 0);
  EXPECT_LT(RunUntil(cedar_hazard_run, o, [o] { return St(o) == 6; }, 8), 8);
}

}  // namespace
