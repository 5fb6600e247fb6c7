// The test player's rules for the game's end on the floor fixture: mode
// 6's keeping against the same scenes in mode 0, and the final stage's
// stand-off from the type-73 core, against the same scenes elsewhere.
#include <gtest/gtest.h>

#include "titles/cedar/data/boss_data.h"
#include "titles/cedar/tests/bot_play.h"
#include "titles/cedar/tests/player_fixture.h"

namespace {

using namespace cedar_players;
using namespace cedartest;

class CedarBotEndgamePlay : public PlayerOnFloor {
 protected:
  uint8_t On(int stage, int mode = 0) {
    wr8(p_ + kPlrStage, uint8_t(stage));
    wr8(p_ + kPlrMode, uint8_t(mode));
    return CedarBotChoice(0);
  }
};

// On stage 9 before the boss's core is out (the shared rules and his
// own for the items alone choose), a mode item of another kind before
// him: in mode 6 jumped over 16-40 ahead, stepped back from nearer, and
// farther within a jump's length walked up to without the jump toward an
// enemy beyond that would come down on it; in mode 0 all walked onto.
TEST_F(CedarBotEndgamePlay, InModeSixHeKeepsAwayFromTheModeItemsOfOtherKinds) {
  const struct {
    const char* what;
    int dx, dy;
    uint8_t kind;
    bool enemy;
    uint8_t mode6, mode0;
  } kCases[] = {
      {"16-40 ahead", 30, 0, 1, false, kBotRight | kBotJump, kBotRight},
      {"nearer", 8, 0, 2, false, kBotLeft, kBotRight},
      {"within a jump, an enemy beyond", 90, 0, 2, true, kBotRight, kBotRight | kBotJump},
      {"beyond a jump's length, an enemy before it", 170, 0, 2, true, kBotRight | kBotJump, kBotRight | kBotJump},
      {"mode 6's own", 30, 0, 6, false, kBotRight, kBotRight},
      {"behind him", -30, 0, 1, false, kBotRight, kBotRight},
      {"high over him", 30, 40, 1, false, kBotRight, kBotRight},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    const uint32_t item = PlaceObject(kPoolE, 0, 100 + k.dx, kGround + k.dy, 0);
    wr8(item + obj_variant, k.kind);
    uint32_t foe = 0;
    if (k.enemy) {
      foe = PlaceObject(kPoolA, 0, 160, kGround, 38);
      wr8(foe + obj_visible, 1);
      wr8(foe + obj_hit_flags, 0x06);
      wr8(foe + obj_hp, 16);
    }
    EXPECT_EQ(On(9, 6), k.mode6);
    EXPECT_EQ(On(9, 0), k.mode0);
    wr8(item + obj_state, 0);
    if (foe != 0) wr8(foe + obj_state, 0);
  }
}

// The type-73 core out on stage 9: he stands 160-176 to its left facing
// it and fires (on alternate frames), walks there from either side, turns
// to face it; at the boss's destruction he holds nothing. Elsewhere, or
// without hit points left, the shared rules choose (nothing in view: on
// to the right).
TEST_F(CedarBotEndgamePlay, OnTheFinalStageHeStandsOffTheCoreAndHoldsStillAtItsFall) {
  const struct {
    const char* what;
    int dx;
    uint8_t hp, motion, destroyed;
    uint8_t on9;
  } kCases[] = {
      {"in the band, facing it", 168, 14, 0x81, 0, kBotAttack},
      {"in the band, facing away", 168, 14, 0xc1, 0, kBotRight},
      {"too near", 100, 14, 0x81, 0, kBotLeft},
      {"under it", -10, 14, 0x81, 0, kBotLeft},
      {"too far", 240, 14, 0x81, 0, kBotRight},
      {"destroyed", 168, 0, 0x81, 1, 0},
      {"no hit points, not yet destroyed", 100, 0, 0x81, 0, kBotRight},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    const uint32_t core = PlaceObject(kPoolA, 1, 100 + k.dx, kGround + 137, 73);
    wr8(core + obj_hp, k.hp);
    wr32(cedar_wram(cedar_boss::kWrCore), core);
    wr8(cedar_wram(cedar_boss::kWrDestroyed), k.destroyed);
    wr8(p_ + kPlrMotion, k.motion);
    EXPECT_EQ(On(9), k.on9);
    if (k.destroyed == 0) {
      EXPECT_EQ(On(0), kBotRight);
    }
    wr8(core + obj_state, 0);
  }
  wr32(cedar_wram(cedar_boss::kWrCore), 0);
  wr8(cedar_wram(cedar_boss::kWrDestroyed), 0);
}

}  // namespace
