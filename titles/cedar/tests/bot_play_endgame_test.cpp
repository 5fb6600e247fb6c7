// The test player's rules for the game's end on the floor fixture: mode
// 6's keeping against the same scenes in mode 0 (the items ahead, an item
// behind him within a strike's knock-back), and the final stage's
// stand-off from the type-73 core, against the same scenes elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "titles/cedar/data/boss_data.h"
#include "titles/cedar/items/drops.h"
#include "titles/cedar/players/motion.h"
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
// him: in mode 6 jumped over where the jump clears it (standing, 34-39
// ahead), stepped back from nearer (the jump would meet it rising), and
// farther within a jump's length walked up to without the jump toward an
// enemy beyond that would come down on it, but with the jump the way asks
// for (onto a gunner's body before it); one below him as he stands on a
// height alike; a score item walked onto; in mode 0 all walked onto.
TEST_F(CedarBotEndgamePlay, InModeSixHeKeepsAwayFromTheModeItemsOfOtherKinds) {
  enum Beyond { kNothing, kEnemy, kBody };
  const struct {
    const char* what;
    int dx, dy;
    uint8_t kind;
    Beyond beyond;
    uint8_t mode6, mode0;
  } kCases[] = {
      {"where a jump clears it", 36, 0, 1, kNothing, kBotRight | kBotJump, kBotRight},
      {"too near for a jump to clear it", 30, 0, 1, kNothing, kBotLeft, kBotRight},
      {"nearer", 8, 0, 2, kNothing, kBotLeft, kBotRight},
      {"within a jump, an enemy beyond", 90, 0, 2, kEnemy, kBotRight, kBotRight | kBotJump},
      {"within a jump, below his height", 90, -32, 2, kEnemy, kBotRight, kBotRight | kBotJump},
      {"within a jump, a gunner's body before it", 90, 0, 4, kBody, kBotRight | kBotJump, kBotRight | kBotJump},
      {"beyond a jump's length, an enemy before it", 170, 0, 2, kEnemy, kBotRight | kBotJump, kBotRight | kBotJump},
      {"mode 6's own", 30, 0, 6, kNothing, kBotRight, kBotRight},
      {"a score item", 30, 0, 8, kNothing, kBotRight, kBotRight},
      {"behind him", -30, 0, 1, kNothing, kBotRight, kBotRight},
      {"high over him", 30, 40, 1, kNothing, kBotRight, kBotRight},
      {"far below him", 30, -60, 1, kNothing, kBotRight, kBotRight},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    const uint32_t item = PlaceObject(kPoolE, 0, 100 + k.dx, kGround + k.dy, 0);
    wr8(item + obj_variant, k.kind);
    uint32_t other = 0;
    if (k.beyond == kEnemy) {
      other = PlaceObject(kPoolA, 0, 160, kGround, 38);
      wr8(other + obj_visible, 1);
      wr8(other + obj_hit_flags, 0x06);
      wr8(other + obj_hp, 16);
    } else if (k.beyond == kBody) {
      // A shot-down type-79 gunner's solid body, its side 8 ahead, its top
      // 32 over his feet.
      other = PlaceObject(kPoolA, 0, 130, kGround, 79);
      wr8(other + obj_substate, 8);
      wr8(other + 86, 0);
    }
    EXPECT_EQ(On(9, 6), k.mode6);
    EXPECT_EQ(On(9, 0), k.mode0);
    wr8(item + obj_state, 0);
    if (other != 0) wr8(other + obj_state, 0);
  }
}

// A mode item of another kind behind him in mode 6: in the air going
// right, within a strike's knock-back (about 80; none ahead as near), he
// turns to face back (a strike knocks him away from the side he faces),
// flying on; on the ground carried back by a push (his speed below 0 as he
// walks right), within the drift and the take (48), he jumps on (a push
// zone lets go of him in the air). Otherwise, and in mode 0, the shared
// rules: in the air he holds the way he faces, on the ground walks right.
TEST_F(CedarBotEndgamePlay, InModeSixHeKeepsOffTheModeItemBehindHimAStrikeOrAPushWouldCarryHimTo) {
  const struct {
    const char* what;
    bool air;
    int behind, ahead;  // an item's offset, or 0: none
    uint8_t motion;
    int16_t speed;
    uint8_t mode6, mode0;
  } kCases[] = {
      {"in the air, one 60 behind", true, -60, 0, 0x84, 486, kBotLeft, kBotRight},
      {"in the air, one 60 behind, turned already", true, -60, 0, 0x44, 486, kBotLeft, kBotLeft},
      {"in the air, one just behind", true, -4, 0, 0x84, 486, kBotLeft, kBotRight},
      {"in the air, one farther behind than a knock-back", true, -120, 0, 0x84, 486, kBotRight, kBotRight},
      {"in the air, one behind and one ahead", true, -60, 70, 0x84, 486, kBotRight, kBotRight},
      {"in the air, none", true, 0, 0, 0x84, 486, kBotRight, kBotRight},
      {"falling off a ledge (no jump to turn in)", true, -60, 0, 0x80, 256, kBotRight, kBotRight},
      {"knocked back already", true, -60, 0, 0x84, -512, kBotRight, kBotRight},
      {"carried back, one 30 behind", false, -30, 0, 0x82, -102, kBotRight | kBotJump, kBotRight},
      {"carried back, one farther behind than the drift", false, -60, 0, 0x82, -102, kBotRight, kBotRight},
      {"walking on, one 30 behind", false, -30, 0, 0x82, 179, kBotRight, kBotRight},
      {"walking left, one 30 behind", false, -30, 0, 0x42, -435, kBotRight, kBotRight},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    wr8(p_ + kPlrState, k.air ? 1 : 0);
    wr16(p_ + kPlrY + 2, uint16_t(kGround + (k.air ? 30 : 0)));
    wr8(p_ + kPlrMotion, k.motion);
    wr16(p_ + kPlrSpeedX, uint16_t(k.speed));
    uint32_t items[2] = {0, 0};
    int slot = 0;
    for (int dx : {k.behind, k.ahead}) {
      if (dx == 0) continue;
      items[slot] = PlaceObject(kPoolE, slot, 100 + dx, kGround, 0);
      wr8(items[slot++] + obj_variant, 3);
    }
    EXPECT_EQ(On(9, 6), k.mode6);
    EXPECT_EQ(On(9, 0), k.mode0);
    for (uint32_t o : items)
      if (o != 0) wr8(o + obj_state, 0);
  }
}

// The nearest mode item ahead counts, a coin or the heart (kinds 7-10)
// never: one a jump clears he jumps over even with a coin nearer or
// another item farther. Farther, within 160, he walks on, but jumps onto a
// wall ahead higher than the item's reach, and out of a push zone holding
// him back with the item farther than 120. His speed carries him on before
// he leaves the ground: walking he jumps from up to 42, pushed on by a
// zone (his walk and the push) from up to 44; from 48 the jump would come
// down on its take's edge. With another where the jump over the nearest
// comes down he stands and fires ahead instead.
TEST_F(CedarBotEndgamePlay, TheNearestModeItemAheadCountsAndAWallOrAPushZoneLetsHimJump) {
  const struct {
    const char* what;
    int near_dx;
    uint8_t near_kind;
    int far_dx;
    uint8_t far_kind;
    int push, speed;
    bool wall;
    uint8_t mode6;
  } kCases[] = {
      {"a coin at 90 looked at first, an item at 36", 36, 2, 90, 7, 0, 0, false, kBotRight | kBotJump},
      {"an item at 120 looked at first, another at 36", 36, 1, 120, 2, 0, 0, false, kBotRight | kBotJump},
      {"only a coin, at 30", 30, 7, 200, 8, 0, 0, false, kBotRight},
      {"an item at 90", 90, 2, 200, 2, 0, 0, false, kBotRight},
      {"an item at 90 past a wall", 90, 2, 200, 2, 0, 0, true, kBotRight | kBotJump},
      {"held back, the item at 130", 130, 2, 200, 2, -51, 0, false, kBotRight | kBotJump},
      {"held back, the item at 110", 110, 2, 200, 2, -51, 0, false, kBotRight},
      {"walking, the item at 42", 42, 2, 200, 2, 0, 435, false, kBotRight | kBotJump},
      {"walking, the item at 43", 43, 2, 200, 2, 0, 435, false, kBotRight},
      {"pushed on, the item at 44", 44, 2, 200, 2, 230, 665, false, kBotRight | kBotJump},
      {"pushed on, the item at 48", 48, 2, 200, 2, 230, 665, false, kBotRight},
      {"standing, the item at 48", 48, 2, 200, 2, 0, 0, false, kBotRight},
      {"an item at 36, another where the jump comes down", 36, 2, 60, 3, 0, 0, false, kBotAttack},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    // Pool D is looked through first: the farther one lies there.
    const uint32_t far = PlaceObject(kPoolD, 0, 100 + k.far_dx, kGround, 0);
    wr8(far + obj_variant, k.far_kind);
    const uint32_t item = PlaceObject(kPoolE, 0, 100 + k.near_dx, kGround, 0);
    wr8(item + obj_variant, k.near_kind);
    wr16(cedar_wram(kWrPushX), uint16_t(k.push));
    wr16(p_ + kPlrSpeedX, uint16_t(k.speed));
    if (k.wall) Floor(112, 112, 224);
    EXPECT_EQ(On(5, 6), k.mode6);
    Cell(112, 224, 0);
    Cell(112, 240, 0);
    wr16(cedar_wram(kWrPushX), 0);
    wr8(item + obj_state, 0);
    wr8(far + obj_state, 0);
  }
}

// Wherever he jumps over a mode item of another kind ahead in mode 6 on
// stage 5 (standing, walking, walking on in a zone's push, standing on a
// ledge 48 over the item's ground, whence he falls fast), the jump as
// the player's own routines run it (his press reaches them two frames on:
// two frames as before come first) keeps out of the item's take (24
// across, 16 high) and comes down past it; and in each run-in there are
// places he jumps from.
TEST_F(CedarBotEndgamePlay, WhereHeJumpsOverAModeItemTheJumpAsThePlayerRunsItClearsIt) {
  const struct {
    const char* what;
    uint8_t run_in;  // the input of the frames before
    int16_t push;
    int ledge;  // his height over the item's ground, to x 127
  } kCases[] = {{"standing", 0, 0, 0},
                {"walking", kBotRight, 0, 0},
                {"walking on in a push", kBotRight, 230, 0},
                {"standing on a ledge", 0, 0, 48}};
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    int jumps = 0;
    for (int dx = 16; dx <= 96; ++dx) {
      SCOPED_TRACE(dx);
      SetUp();
      if (k.ledge != 0) {
        Floor(0, 112, 256 - uint32_t(k.ledge), k.ledge / 16);
        wr16(p_ + kPlrY + 2, uint16_t(kGround + k.ledge));
      }
      wr8(p_ + kPlrStage, 5);
      wr8(p_ + kPlrMode, 6);
      wr16(cedar_wram(kWrPushX), uint16_t(k.push));
      for (int f = 0; f < 4; ++f) Frame(k.run_in, k.run_in);
      const int x0 = X();
      const uint32_t item = PlaceObject(kPoolE, 0, x0 + dx, kGround, 0);
      wr8(item + obj_variant, 2);
      if (CedarBotChoice(0) != (kBotRight | kBotJump)) continue;
      ++jumps;
      Frame(k.run_in, k.run_in);
      Frame(k.run_in, k.run_in);
      Frame(kBotRight | kBotJump, k.run_in);
      int f = 0;
      for (; f < 80 && (B(kPlrState) & 1); ++f) {
        ASSERT_FALSE(std::abs(X() - (x0 + dx)) <= 24 && std::abs(W(kPlrY + 2) - kGround) <= 16)
            << "taken at " << X() - x0 << ", " << W(kPlrY + 2) - kGround << ", frame " << f;
        Frame(kBotRight, kBotRight);
      }
      EXPECT_LT(f, 80) << "never down";
      EXPECT_GT(X() - (x0 + dx), 24) << "down on it";
    }
    EXPECT_GT(jumps, 0);
  }
}

// A mode item of another kind behind him within a strike's knock-back (a
// strike throws him back up to 94): in mode 6 no jump toward an enemy
// (one farther than 72 he walks on to, a nearer one he fires at) nor past
// one on top of him (nor with an item ahead within 240); a slime ahead
// he jumps over only sitting until he is past (its hop's delay left), walks
// up to only sitting long enough, and otherwise waits where its hop ends
// short of him, stepping back where it would not (with 48 before the
// item). In mode 0, or with the item farther behind, the shared rules.
TEST_F(CedarBotEndgamePlay, WithAModeItemBehindHimHeJumpsTowardNoEnemyAndPassesASlimeOnlySitting) {
  constexpr int kNone = 9999;
  const struct {
    const char* what;
    int item_dx, enemy_dx, slime_dx;
    uint8_t delay, mode6, mode0;
  } kCases[] = {
      {"an enemy far ahead", -60, 110, kNone, 0, kBotRight, kBotRight | kBotJump},
      {"an enemy near ahead", -60, 60, kNone, 0, kBotAttack, kBotRight | kBotJump},
      {"an enemy on top of him", -60, 5, kNone, 0, kBotRight, kBotRight | kBotJump},
      {"an enemy on top, the item 200 ahead", 200, 5, kNone, 0, kBotRight, kBotRight | kBotJump},
      {"an enemy far ahead, the item 200 ahead", 200, 110, kNone, 0, kBotRight | kBotJump, kBotRight | kBotJump},
      {"the item beyond a knock-back", -100, 110, kNone, 0, kBotRight | kBotJump, kBotRight | kBotJump},
      {"a slime sitting till he is past", -60, kNone, 30, 30, kBotRight | kBotJump, kBotRight},
      {"a slime about to hop", -60, kNone, 30, 10, kBotLeft, kBotRight},
      {"a slime about to hop, the item near", -40, kNone, 30, 10, 0, kBotRight},
      {"a slime hopping, its hop ending short", -60, kNone, 50, 50, 0, kBotRight},
      {"a slime farther, sitting long enough", -60, kNone, 50, 36, kBotRight, kBotRight},
      {"a slime farther, not long enough", -60, kNone, 56, 36, 0, kBotRight},
      {"a slime too near to jump", -60, kNone, 10, 30, kBotLeft, kBotRight},
      {"a slime, the item beyond a knock-back", -130, kNone, 30, 10, kBotRight, kBotRight},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    const uint32_t item = PlaceObject(kPoolE, 0, 100 + k.item_dx, kGround, 0);
    wr8(item + obj_variant, 2);
    uint32_t foe = 0, slime = 0;
    if (k.enemy_dx != kNone) {
      foe = PlaceObject(kPoolA, 0, 100 + k.enemy_dx, kGround, 38);
      wr8(foe + obj_visible, 1);
      wr8(foe + obj_hit_flags, 0x06);
      wr8(foe + obj_hp, 16);
    }
    if (k.slime_dx != kNone) {
      slime = PlaceObject(kPoolA, 1, 100 + k.slime_dx, kGround - 1, 10);
      wr8(slime + obj_delay, k.delay);
      wr8(slime + obj_visible, 1);
      wr8(slime + obj_hit_flags, 0x02);
    }
    EXPECT_EQ(On(9, 6), k.mode6);
    EXPECT_EQ(On(9, 0), k.mode0);
    for (uint32_t o : {item, foe, slime})
      if (o != 0) wr8(o + obj_state, 0);
  }
}

// In mode 6 on the ground a strike's knock-back (away from the side he
// faces, up its arc and down to the ground) is traced against the mode
// items of other kinds and the pits (no ground met). Where it would carry him onto one were he to face
// left, he turns to no enemy behind him and fires at none there (on a
// block beside him, within the arc's reach; not beyond it or over its
// top). With an enemy at hand (not a slime, nor one on top of him) and
// such an item where the knock would carry him one way only, he faces so
// that it carries him the other way, standing there facing left (facing
// left, one on top of him counts too; a slime counts where no item lies
// behind him); with
// items both ways, or the enemy farther, the other rules. In mode 0 the
// shared rules: he turns to and fires at the one behind, walks on past
// one his shots do not take.
TEST_F(CedarBotEndgamePlay, InModeSixHeFacesSoThatAStrikeKnocksHimClearOfTheModeItems) {
  constexpr int kNo = 9999;
  enum Foe { kTarget, kFlyer, kSlime };
  const struct {
    const char* what;
    bool facing_left;
    int item_dx, item_dy, other_dx, other_dy;  // items (kNo: none)
    Foe foe;
    int foe_dx, foe_dy;
    uint8_t mode6, mode0;
    bool pit = false;  // no ground 0-80 behind him
  } kCases[] = {
      {"one behind, an item on a block ahead", false, 46, 32, kNo, 0, kTarget, -45, 0, kBotRight, kBotLeft},
      {"one behind, an item on a block ahead, facing it", true, 46, 32, kNo, 0, kTarget, -45, 0, kBotRight, kBotAttack},
      {"one behind, the item beyond the knock's reach", false, 130, 32, kNo, 0, kTarget, -45, 0, kBotLeft, kBotLeft},
      {"one behind, the item over the knock's top", false, 46, 80, kNo, 0, kTarget, -45, 0, kBotLeft, kBotLeft},
      {"one at hand, an item behind", false, -76, 0, kNo, 0, kFlyer, 20, 30, kBotLeft, kBotRight},
      {"one at hand, an item behind, facing left", true, -76, 0, kNo, 0, kFlyer, 20, 30, 0, kBotRight},
      {"one at hand, an item ahead, facing left", true, 46, 32, kNo, 0, kFlyer, -20, 30, kBotRight, kBotRight},
      {"one at hand, items both ways", false, -76, 0, 46, 32, kFlyer, 20, 30, kBotRight, kBotRight},
      {"one farther than at hand", false, -76, 0, kNo, 0, kFlyer, 80, 30, kBotRight, kBotRight},
      {"one on top of him", false, -76, 0, kNo, 0, kFlyer, 4, 4, kBotRight, kBotRight},
      {"one on top of him, facing left already", true, -76, 0, kNo, 0, kFlyer, 4, 4, 0, kBotRight},
      {"a slime at hand, sitting till he is past", false, -76, 0, kNo, 0, kSlime, 30, -1, kBotRight | kBotJump, kBotRight},
      {"one at hand, a pit behind", false, kNo, 0, kNo, 0, kFlyer, 20, 30, kBotLeft, kBotRight, true},
      {"a slime at hand, a pit behind", false, kNo, 0, kNo, 0, kSlime, 30, -1, kBotLeft, kBotRight, true},
      {"one at hand, no pit", false, kNo, 0, kNo, 0, kFlyer, 20, 30, kBotRight, kBotRight},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    wr8(p_ + kPlrMotion, k.facing_left ? 0x41 : 0x81);
    uint32_t placed[3] = {0, 0, 0};
    int slot = 0;
    for (const auto& [dx, dy] : {std::pair{k.item_dx, k.item_dy}, std::pair{k.other_dx, k.other_dy}}) {
      if (dx == kNo) continue;
      placed[slot] = PlaceObject(kPoolE, slot, 100 + dx, kGround + dy, 0);
      wr8(placed[slot++] + obj_variant, 2);
    }
    const uint32_t foe =
        PlaceObject(kPoolA, 0, 100 + k.foe_dx, kGround + k.foe_dy, k.foe == kSlime ? 10 : k.foe == kFlyer ? 22 : 38);
    wr8(foe + obj_visible, 1);
    wr8(foe + obj_hit_flags, k.foe == kTarget ? 0x06 : 0x02);
    wr8(foe + obj_hp, 16);
    wr8(foe + obj_delay, 30);
    placed[2] = foe;
    if (k.pit)
      for (uint32_t x = 0; x <= 80; x += 16) Cell(x, 256, 0), Cell(x, 272, 0);
    EXPECT_EQ(On(9, 6), k.mode6);
    EXPECT_EQ(On(9, 0), k.mode0);
    Floor(0, 80, 256);
    for (uint32_t o : placed)
      if (o != 0) wr8(o + obj_state, 0);
  }
  wr8(p_ + kPlrMotion, 0x81);
}

// An enemy 60 ahead carrying a mode item of another kind (pool D, high
// over him at its carrier's offset): in mode 6 no target (killed, it lets
// the item go, thrown up to come down about him): he walks on; let go, or
// carrying mode 6's own kind, and in mode 0, he jumps toward it to fire.
TEST_F(CedarBotEndgamePlay, InModeSixHeLetsBeAnEnemyCarryingAModeItem) {
  const struct {
    const char* what;
    uint8_t holds, kind, mode6;
  } kCases[] = {
      {"carrying an item of mode 2", 1, 2, kBotRight},
      {"having let it go", 0, 2, kBotRight | kBotJump},
      {"carrying mode 6's own", 1, 6, kBotRight | kBotJump},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    const uint32_t foe = PlaceObject(kPoolA, 0, 160, kGround, 38);
    wr8(foe + obj_visible, 1);
    wr8(foe + obj_hit_flags, 0x06);
    wr8(foe + obj_hp, 16);
    wr8(foe + kCarrierHolds, k.holds);
    const uint32_t item = PlaceObject(kPoolD, 0, 160, kGround + 60, 0);
    wr8(item + obj_variant, k.kind);
    wr32(item + kItemCarrier, foe);
    EXPECT_EQ(On(9, 6), k.mode6);
    EXPECT_EQ(On(9, 0), kBotRight | kBotJump);
    wr8(foe + obj_state, 0);
    wr8(item + obj_state, 0);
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
