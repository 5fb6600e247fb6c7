// The test player's rules for stage 5's first area on the floor fixture,
// each beside the same place in another stage, where the shared rules
// choose: a slime ahead jumped onto, a push zone's push back jumped out
// of (not under a hazard hanging low), enemies faced within 64 only (and
// stood to fire at, not jumped toward; a creature's joint farther too) and
// no trigger zone taken for one (one on the path jumped over), the cliff's edge walked off and the fall
// down it held straight; a dropped creature ahead stood before until its
// ring has met him.
#include <gtest/gtest.h>

#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/enemies/grabber94.h"
#include "titles/cedar/enemies/parts.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/tests/bot_play.h"
#include "titles/cedar/tests/bot_play_stage5.h"
#include "titles/cedar/tests/player_fixture.h"

namespace {

using namespace cedar_players;
using namespace cedartest;

class CedarBotStage5 : public PlayerOnFloor {
 protected:
  void Object(int k, uint8_t type, int x, int y, uint8_t hit_flags) {
    const uint32_t o = PlaceObject(kPoolA, k, x, y, type);
    wr8(o + obj_visible, 1);
    wr8(o + obj_hit_flags, hit_flags);
    // A hazard hangs at its perch (+32); a creature's segment with hit
    // points is a joint.
    wr16(o + obj_saved_speed_x, uint16_t(y));
    if (type == kSegment) wr8(o + obj_hp, 3);
  }
  // He stands at x 100 on the ground of stage 5's first area (or stage
  // 0's), no push zone pushing him.
  void OnTheGround(bool stage5) {
    wr8(p_ + kPlrStage, stage5 ? 5 : 0);
    wr8(p_ + kPlrArea, 0);
    wr16(p_ + kPlrX + 2, 100);
    wr16(p_ + kPlrY + 2, uint16_t(kGround));
    wr8(p_ + kPlrState, 0);
    wr16(cedar_wram(kWrPushX), 0);
  }
  static constexpr uint8_t kSegment = 11;
};

TEST_F(CedarBotStage5, ItsRulesChooseThereAndTheSharedOnesElsewhere) {
  constexpr uint8_t kWalk = kBotRight, kJump = kBotRight | kBotJump, kAttack = kBotAttack, kStill = 0;
  constexpr int kHigh = cedar_walk::kHighGroundY + 1, kEdge = cedar_walk::kCliffX - 20;
  const struct {
    const char* what;
    int x, y, push;
    bool air;
    uint8_t object;
    int dx, dy;
    uint8_t stage5, elsewhere;
  } cases[] = {
      {"a slime just ahead", 100, kGround, 0, false, 10, 24, 0, kJump, kWalk},
      {"a slime farther on", 100, kGround, 0, false, 10, 60, 0, kWalk, kWalk},
      {"pushed back", 100, kGround, -128, false, 0, 0, 0, kJump, kWalk},
      {"pushed on", 100, kGround, 128, false, 0, 0, 0, kWalk, kWalk},
      {"pushed back under a hazard hanging low", 100, kGround, -128, false, 2, 20, 80, kWalk, kWalk},
      {"an enemy 100 ahead", 100, kGround, 0, false, 1, 100, 0, kWalk, kJump},
      {"an enemy 60 ahead", 100, kGround, 0, false, 1, 60, 0, kAttack, kJump},
      {"a trigger zone 40 ahead", 100, kGround, 0, false, 69, 40, 0, kWalk, kAttack},
      // Past the nearer reach a creature's joint is still his target, and
      // he jumps toward it (from where he stands his shots may pass it).
      {"a creature's joint 100 ahead", 100, kGround, 0, false, kSegment, 100, 0, kJump, kJump},
      {"at the cliff's edge", kEdge, kHigh, 0, false, 0, 0, 0, kWalk, kJump},
      {"falling down the cliff", kEdge + 40, 1000, 0, true, 0, 0, 0, kStill, kWalk},
      {"in the air over the high ground", 1000, kHigh + 30, 0, true, 0, 0, 0, kWalk, kWalk},
  };
  for (const auto& c : cases) {
    for (const bool stage5 : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.what << (stage5 ? " in stage 5" : " in stage 0"));
      for (int k = 0; k < 2; ++k) wr8(cedar_pool_object(kPoolA, k) + obj_state, 0);
      wr8(p_ + kPlrStage, stage5 ? 5 : 0);
      wr8(p_ + kPlrArea, 0);
      wr16(p_ + kPlrX + 2, uint16_t(c.x));
      wr16(p_ + kPlrY + 2, uint16_t(c.y));
      wr8(p_ + kPlrState, c.air ? 1 : 0);
      wr16(cedar_wram(kWrPushX), uint16_t(c.push));
      if (c.object != 0) Object(0, c.object, c.x + c.dx, c.y + c.dy, c.object == 1 || c.object == kSegment ? 0x0c : c.object == 69 ? 0x08 : 0x02);
      EXPECT_EQ(CedarBotChoice(0), stage5 ? c.stage5 : c.elsewhere);
    }
  }
  // Stage 5's second area (the arena, whose own rules walk him on short of
  // its arch) takes none of these: a slime just ahead is not jumped onto.
  wr8(p_ + kPlrStage, 5);
  wr8(p_ + kPlrArea, 1);
  wr16(p_ + kPlrX + 2, 100);
  wr16(p_ + kPlrY + 2, uint16_t(kGround));
  wr8(p_ + kPlrState, 0);
  wr16(cedar_wram(kWrPushX), 0);
  Object(0, 10, 124, kGround, 0x02);
  EXPECT_EQ(CedarBotChoice(0), kWalk);
}

// A trigger zone on the path (type 69 of pool C, whose catch ends his
// life): he jumps when its rectangle's left edge is 8-24 ahead about his
// height, not from nearer or farther, not for a hazard box, one high over
// him, or elsewhere than stage 5's first area.
TEST_F(CedarBotStage5, HeJumpsOverATriggerZoneOnThePath) {
  constexpr uint8_t kWalk = kBotRight, kJump = kBotRight | kBotJump;
  constexpr int kBoxX = 16;  // the narrow zone's rectangle starts 16 left of it
  const struct {
    const char* what;
    int left, dy;
    bool zone;
    uint8_t stage5;
  } cases[] = {
      {"its edge 16 ahead", 16, 0, true, kJump},
      {"its edge 8 ahead", 8, 0, true, kJump},
      {"its edge 24 ahead", 24, 0, true, kJump},
      {"its edge 40 ahead", 40, 0, true, kWalk},
      {"its edge 2 ahead", 2, 0, true, kWalk},
      {"high over him", 16, 80, true, kWalk},
      {"a hazard box there", 16, 0, false, kWalk},
  };
  for (const auto& c : cases) {
    for (const bool stage5 : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.what << (stage5 ? " in stage 5" : " in stage 0"));
      OnTheGround(stage5);
      const uint32_t o = cedar_pool_object(kPoolC, 0);
      wr8(o + obj_state, kObjActive);
      wr8(o + obj_family, 69);
      wr32(o + obj_code, cedar_routine_addr(c.zone ? cedar_zone_run : cedar_hazard_run));
      wr16(o + obj_x + 2, uint16_t(100 + c.left + kBoxX));
      wr16(o + obj_y + 2, uint16_t(kGround + c.dy));
      wr16(o + 80, kBoxX);
      EXPECT_EQ(CedarBotChoice(0), stage5 ? c.stage5 : kWalk);
      wr8(o + obj_state, 0);
    }
  }
}

// A dropped creature (type 29) ahead: he stands while it has no ring out
// and while its ring's centre flies (open to his touch), walks on once the
// ring has met him; one behind or far on holds nothing; elsewhere he walks.
TEST_F(CedarBotStage5, HeStandsBeforeADroppedCreatureUntilItsRingHasMetHim) {
  enum Ring { kNone, kFlying, kMet };
  const struct {
    const char* what;
    int dx;
    Ring ring;
    uint8_t stage5;
  } cases[] = {
      {"no ring out yet", 60, kNone, 0},
      {"its ring flying", 60, kFlying, 0},
      {"its ring met him", 60, kMet, kBotRight},
      {"one behind him", -30, kNone, kBotRight},
      {"one far on", 140, kNone, kBotRight},
  };
  for (const auto& c : cases) {
    for (const bool stage5 : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.what << (stage5 ? " in stage 5" : " in stage 0"));
      OnTheGround(stage5);
      Object(0, 29, 100 + c.dx, kGround, 0x03);
      const uint32_t creature = cedar_pool_object(kPoolA, 0);
      wr32(creature + obj_code, cedar_routine_addr(cedar_drop_creature_run));
      wr8(creature + 66, c.ring == kNone ? 0 : 1);
      const uint32_t centre = cedar_pool_object(kPoolE, 0);
      wr8(centre + obj_state, c.ring == kNone ? 0 : kObjActive);
      wr8(centre + obj_family, 31);
      wr32(centre + 68, creature);
      wr8(centre + obj_hit_flags, c.ring == kFlying ? 0x42 : 0);
      EXPECT_EQ(CedarBotChoice(0), stage5 ? c.stage5 : uint8_t(kBotRight));
    }
  }
}

// His notes: each event once, one a frame and the rest on the frames
// after (the container's break and its creature come out together); a
// creature whose record leaves the pools' pass and comes back is not noted
// again; elsewhere nothing, the watches taken in.
TEST_F(CedarBotStage5, HisNotesTellEachEventOnceOneAFrame) {
  wr8(p_ + kPlrStage, 0);
  EXPECT_EQ(CedarBotStage5Note(), nullptr);
  wr8(p_ + kPlrStage, 5);
  wr8(p_ + kPlrArea, 0);
  EXPECT_EQ(CedarBotStage5Note(), nullptr);
  wr16(cedar_wram(kWrContainerCount), 1);
  const uint32_t container = cedar_pool_object(kPoolC, 0), creature = cedar_pool_object(kPoolA, 0),
                 centre = cedar_pool_object(kPoolE, 0);
  wr8(container + obj_state, kObjActive);
  wr8(container + obj_family, kContainer28Type);
  wr8(container + obj_routine, 4);
  wr8(creature + obj_state, kObjActive);
  wr32(creature + obj_code, cedar_routine_addr(cedar_drop_creature_run));
  EXPECT_STREQ(CedarBotStage5Note(), "item container opened");
  EXPECT_STREQ(CedarBotStage5Note(), "container broken");
  EXPECT_STREQ(CedarBotStage5Note(), "dropped creature out");
  EXPECT_EQ(CedarBotStage5Note(), nullptr);
  wr8(creature + obj_state, 0);
  EXPECT_EQ(CedarBotStage5Note(), nullptr);
  wr8(creature + obj_state, kObjActive);
  EXPECT_EQ(CedarBotStage5Note(), nullptr) << "the same creature back in the pass";
  wr8(centre + obj_state, kObjActive);
  wr8(centre + obj_family, kRingType);
  wr32(centre + 68, creature);
  wr8(centre + obj_control, 3);
  EXPECT_STREQ(CedarBotStage5Note(), "ring out");
  EXPECT_EQ(CedarBotStage5Note(), nullptr);
  wr8(centre + obj_control, 41);
  EXPECT_STREQ(CedarBotStage5Note(), "ring met");
  wr8(cedar_wram(kWrPlayerHeld), 1);
  EXPECT_STREQ(CedarBotStage5Note(), "held by a grabber");
  EXPECT_EQ(CedarBotStage5Note(), nullptr);
  wr8(p_ + kPlrArea, 1);
  EXPECT_EQ(CedarBotStage5Note(), nullptr) << "the arena";
}

}  // namespace
