// Pool B's types: thrown, spreading and homing shots, ground eruptions,
// falling strikes, the crate, the carrier with its loads, the drones and
// the stage weights. The enemies that create them come later: these
// fixtures create and signal the objects as their creators will.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "titles/birch/data/shot_sprites.h"
#include "titles/birch/objects/pool_b.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::pool_b;
using namespace birchtest;

// Camera X is 0, so an object's X is also its place on the screen unless a test moves the camera.
// The diagnostics are a global of their own and are cleared separately.
void Board() {
  FreshBoard();
  birch_obj_diag = {};
  birch_obj_pools_init();
  wr16(A5(kCameraX), 0);
}

// Player i in play at X, Z.
uint32_t InPlay(uint32_t i, uint32_t x, uint32_t z) {
  const uint32_t p = PlayerRecord(i);
  wr8(p + kStatus, 1);
  wr16(p + kXi, x);
  wr16(p + kZi, z);
  return p;
}

// A pool B record of `type` as its creator leaves it.
uint32_t Make(uint32_t type, uint32_t status, uint32_t x, uint32_t z, uint32_t variant = 0) {
  // The allocator answers 0 in d0 when it hands out a record, whose address is then in a1. Of the
  // status values used here, 1 takes part in the hit check, 3 is in use but outside it, and 0 is a
  // free record.
  birch_obj_alloc_b();
  EXPECT_EQ(cpu.d0, 0u);
  const uint32_t o = cpu.a1;
  wr8(o + kType, type);
  wr8(o + kStatus, status);
  wr8(o + kVariant, variant);
  wr16(o + kXi, x);
  wr16(o + kZi, z);
  return o;
}

// Runs one call of one object and nothing else; other objects stand still unless they are stepped
// too. Pool B's types start at entry 26 of the shared routine table, so type 4 is entry 30.
void Step(uint32_t o) {
  cpu.a0 = o;
  BirchObjTypeTable[26 + rd8(o + kType)]();
}
// Calls until the record is free (at most `limit`); the calls it took.
uint32_t RunOut(uint32_t o, uint32_t limit) {
  // Counting starts at 1 so that 0 can mean the limit was reached with the record still in use;
  // callers check for a result above 0.
  for (uint32_t n = 1; n <= limit; ++n) {
    Step(o);
    if (rd8(o + kStatus) == 0) return n;
  }
  return 0;
}

// Reads the codes from the ring's start up to the write offset, two bytes each. Writing 0 to that
// offset therefore makes the tests forget earlier sounds. The mask keeps the offset within 128
// bytes.
std::vector<uint32_t> Sounds() {
  std::vector<uint32_t> v;
  for (uint32_t at = 0; at < (rd16(A5(kSoundWrite)) & 0x7F); at += 2) v.push_back(rd16(A5(kSoundRing + at)));
  return v;
}
bool Heard(uint32_t code) {
  for (uint32_t s : Sounds()) {
    if (s == code) return true;
  }
  return false;
}

uint32_t FreeB() { return rd8(A5(kPoolFreeCounts + 1)); }
uint32_t FreeC() { return rd8(A5(kPoolFreeCounts + 2)); }
// Positions and speeds are signed with sixteen fraction bits: 0x28000 is 2.5 and 0xFFFFC000 is
// -0.25.
int32_t Long(uint32_t o, uint32_t field) { return int32_t(rd32(o + field)); }

// Every cell of the play field's band of SCROLL 2 in columns [from, to)
// solid (collision class 1).
void Wall(uint32_t from_column, uint32_t to_column) {
  const uint32_t map = BirchImageAddr(kScroll2Map);
  for (uint32_t z = 0; z < 256; z += 16)
    for (uint32_t c = from_column; c < to_column; ++c) {
      const uint32_t band = ((z << 4) & 0x3000) ^ 0x3000;
      // Columns wrap after 64, each holds sixteen cells of four bytes, and rows run against Z.
      // Column 3 at Z 96 gives 0x3000 + 0xC0 + 0x24 = 0x30E4, with the attribute word two bytes
      // further on.
      const uint32_t cell = band + ((c * 16 & 0x3F0) << 2) + (((z & 0xF0) ^ 0xF0) >> 2);
      // The class sits above the low ten bits of the attribute, so class 1 is 1 << 10.
      wr16(map + cell + 2, 1u << 10);
    }
}

// ---- Drawing ------------------------------------------------------------------------------

TEST(BirchPoolBDrawing, AShotsFrameBecomesItsPictureBlockAndItsExtraDrawItsShadow) {
  // A crate (32 x 48, shadow 1) and a lobbed shot (16 x 16, shadow 8).
  const struct {
    uint32_t type, picture, attribute, shadow_tile;
  } kCases[] = {{4, sprites::kCrate, 0x210A, 0x1FE6}, {0, sprites::kRockA, 0x000A, 0x35BD}};
  for (const auto& c : kCases) {
    Board();
    InPlay(0, 100, 60);
    const uint32_t o = Make(c.type, 1, 200, 60);
    Step(o);
    birch_obj_table_build();
    bool picture = false, shadow = false;
    // Entries are eight bytes and the list ends at a tile word of 0. The picture needs tile and
    // attribute in the same entry; the shadow is looked for by its tile alone.
    for (uint32_t e = birch_sys.shown_table; rd16(e + 4) != 0; e += 8) {
      picture = picture || (rd16(e + 4) == sprites::ShotPlaceOf(c.picture).tile && rd16(e + 6) == c.attribute);
      shadow = shadow || rd16(e + 4) == c.shadow_tile;
    }
    EXPECT_TRUE(picture) << c.type;
    EXPECT_TRUE(shadow) << c.type;
  }
}

// ---- Thrown shots ---------------------------------------------------------------------------

TEST(BirchPoolBThrown, ALobbedShotBreaksWithSound60OrGoesAtOnceAndItsRiderBurstsAtThePartner) {
  Board();
  const uint32_t player = InPlay(0, 150, 50);
  const uint32_t shot = Make(0, 1, 100, 60);
  wr8(shot + kSubvariant, 1);
  wr32(shot + kY, 40u << 16);
  wr32(shot + kVy, 0x00020000);
  wr32(shot + kGravity, 0xFFFFC000);
  const uint32_t rider = Make(0, 3, 0, 0, 1);
  // The rider finds its shot through this handle.
  wr16(rider + 176, BirchHandleOf(shot));
  // The shot goes first because the rider takes its place from it. The rider ends at Z 59, one
  // less than the shot's 60.
  Step(shot);
  Step(rider);
  EXPECT_EQ(rd8(shot + kDamage), 8);
  EXPECT_EQ(rd16(rider + kXi), 100);
  EXPECT_EQ(rd16(rider + kZi), 59);
  // Its hit flag set with vitality left: gone at once, its rider bursting
  // where the player it touched stands.
  wr8(shot + kHitGiven, 1);
  wr16(shot + kPartner, BirchHandleOf(player));
  Step(shot);
  EXPECT_EQ(rd8(shot + kStatus), 0);
  // Forgets the sounds so far, so that the list below holds only what the burst adds.
  wr16(A5(kSoundWrite), 0);
  Step(rider);
  EXPECT_EQ(rd16(rider + kXi), 150);
  EXPECT_EQ(rd16(rider + kZi), 49);
  EXPECT_EQ(rd32(rider + kY), 0u);
  EXPECT_EQ(rd32(rider + kFrame), AnimRecord(kAnimBurst));
  EXPECT_EQ(Sounds(), std::vector<uint32_t>{64});

  // Struck down instead: its broken animation with sound 60.
  Board();
  const uint32_t other = Make(0, 1, 100, 60);
  wr32(other + kY, 40u << 16);
  Step(other);
  // Vitality is cleared only after the first step, which sets the object up; the next step then
  // finds it struck down.
  wr16(other + kVitality, 0);
  wr16(A5(kSoundWrite), 0);
  Step(other);
  EXPECT_EQ(Sounds(), std::vector<uint32_t>{60});
  EXPECT_EQ(rd32(other + kFrame), AnimRecord(kAnimLobBroken));
  EXPECT_EQ(rd8(other + kRoutine), 4);
  EXPECT_EQ(rd8(other + kStatus), 3);
  EXPECT_GT(RunOut(other, 60), 0u);
}

TEST(BirchPoolBThrown, AStruckArcShotIsKnockedAwayFromItsFacingAndBurstsOnlyWhenItLands) {
  // Facing 0 looks towards larger X, as the fan shots below show by flying that way. A shot
  // knocked away from it gets -2.0, and one with facing 0x20 gets +2.0.
  const struct {
    uint32_t facing;
    int32_t vx;
  } kCases[] = {{0x20, 0x20000}, {0, -0x20000}};
  for (const auto& c : kCases) {
    Board();
    const uint32_t o = Make(1, 1, 200, 60);
    wr8(o + kFacing, c.facing);
    wr32(o + kY, 48u << 16);
    Step(o);
    wr16(o + kVitality, 0);
    wr16(A5(kSoundWrite), 0);
    Step(o);
    EXPECT_EQ(Long(o, kVx), c.vx);
    EXPECT_EQ(Long(o, kVy), 0x28000);
    EXPECT_EQ(rd8(o + kStatus), 3);
    EXPECT_EQ(Sounds(), std::vector<uint32_t>{59});
    uint32_t n = 0;
    // The subroutine stays 0 while the shot is in the air. The burst's sound 64 must not be heard
    // until that changes, and the count ends the loop if it never lands.
    while (rd8(o + kSubroutine) == 0 && ++n < 100) {
      EXPECT_FALSE(Heard(64));
      Step(o);
    }
    EXPECT_EQ(rd32(o + kY), 0u);
    EXPECT_TRUE(Heard(64));
    EXPECT_EQ(rd32(o + kFrame), AnimRecord(kAnimBurst));
  }
}

TEST(BirchPoolBThrown, AFanShotsBaseSpeedComesFromItsTargetsDistanceAndItsDepthSpeedStaysInItsTable) {
  // Variant 0 adds 0.25 to the base speed; a distance of 384-511 reads the
  // additions' first two entries, 512 and more wraps.
  const struct {
    // The cases fit a speed index of the X distance / 64, modulo 8: 447 gives 6, 448 gives 7, and
    // 520 gives 8, which wraps to 0 and reads the same speed as a distance of 10. The depth index
    // is the Z distance / 16, held at 4: 60 gives 3 and 1.0, -60 the same with its sign turned,
    // and a distance of 0 gives -1.875.
    int32_t dx, dz;
    uint32_t facing;
    int32_t vx, vz;
  } kCases[] = {
      {400, 0, 0, 0x8000, -0x1E000},          {447, 0, 0, 0x8000, -0x1E000},
      {448, 0, 0, 0xC000, -0x1E000},          {511, 0, 0, 0xC000, -0x1E000},
      {520, 0, 0, 0x38000, -0x1E000},         {-100, 0, 0x20, -0x48000, -0x1E000},
      {10, 40, 0, 0x38000, 0},                {10, 60, 0, 0x38000, 0x10000},
      {10, -60, 0, 0x38000, -0x10000},        {10, 100, 0, 0x38000, 0x1E000},  // index 6 kept at 4
      {10, -120, 0, 0x38000, -0x1E000},
  };
  for (const auto& c : kCases) {
    Board();
    const uint32_t target = InPlay(1, uint32_t(600 + c.dx), uint32_t(150 + c.dz));
    const uint32_t o = Make(5, 3, 600, 150);
    wr8(o + kFacing, c.facing);
    wr16(o + kTarget, BirchHandleOf(target));
    Step(o);
    EXPECT_EQ(Long(o, kVx), c.vx) << c.dx << " " << c.dz;
    EXPECT_EQ(Long(o, kVz), c.vz) << c.dx << " " << c.dz;
  }
  // Indices 6 and 7 yield the first two additions, which is why a target 384 to 511 away gets such
  // a low speed: 0x4000 + 0x4000 = 0x8000 at 400.
  EXPECT_EQ(PoolBFanSpeedByDistance[6], PoolBFanSpeedAdd[0]);
  EXPECT_EQ(PoolBFanSpeedByDistance[7], PoolBFanSpeedAdd[1]);
}

TEST(BirchPoolBThrown, AStraightWeaponMovesByWholePixelsOnly) {
  Board();
  const uint32_t o = Make(3, 1, 100, 60);
  wr32(o + kVx, 0x00038000);  // 3.5
  wr32(o + kY, 46u << 16);
  Step(o);
  for (uint32_t i = 1; i <= 4; ++i) {
    Step(o);
    EXPECT_EQ(rd16(o + kXi), 100 + 3 * i);
    // A long is stored low word first, so this word is the fraction of X and kXi the whole part.
    // With 3.5 a frame the half is dropped rather than carried: 103, 106, 109, 112.
    EXPECT_EQ(rd16(o + kX), 0);
  }
}

// ---- Spreading and homing shots -----------------------------------------------------------

TEST(BirchPoolBSpreading, AClusterShellShortOfRecordsReleasesItsHighShardsFirst) {
  Board();
  const uint32_t shell = Make(8, 3, 200, 60);
  wr32(shell + kY, 80u << 16);
  // Ten records held elsewhere: five left for shards.
  for (uint32_t i = 0; i < 10; ++i) birch_obj_alloc_b();
  // The pool has sixteen records: the shell and ten others leave five, fewer than the shell has
  // shards.
  ASSERT_EQ(FreeB(), 5u);
  ASSERT_GT(RunOut(shell, 100), 0u);
  std::vector<uint32_t> variants;
  for (uint32_t i = 0; i < 16; ++i) {
    const uint32_t r = A5(kPoolB + i * kObjectBytes);
    if (rd8(r + kStatus) == 1 && rd8(r + kType) == 9) variants.push_back(rd8(r + kVariant));
  }
  // The scan goes by address, so this checks both which variants came out and which records they
  // were given. The inner parentheses keep the macro from splitting the list at its commas.
  EXPECT_EQ(variants, (std::vector<uint32_t>{7, 8, 9, 10, 11}));
  EXPECT_EQ(FreeB(), 1u);  // the shell's own record
}

TEST(BirchPoolBSpreading, AHomingShotKeepsItsLifeWhenItsTargetLeavesAndTurnsWhileItStays) {
  for (bool stays : {false, true}) {
    Board();
    InPlay(0, 300, 40);
    const uint32_t o = Make(14, 1, 200, 40);
    wr16(o + kTarget, BirchHandleOf(PlayerRecord(0)));
    Step(o);
    wr8(o + kDirection, 0);  // along the depth, so that it stays on the screen
    // The target leaves after the set-up step, so the shot has already taken it as its target.
    if (!stays) wr8(PlayerRecord(0) + kStatus, 0);
    uint32_t turns = 0, last = 0;
    // One step has been made, so n is the total number of calls when the loop ends.
    uint32_t n = 1;
    for (; n < 400 && rd8(o + kStatus) != 0; ++n) {
      Step(o);
      if (rd8(o + kDirection) != last) ++turns;
      last = rd8(o + kDirection);
      // Putting the shot back after each step rules out its leaving the screen or meeting a wall,
      // so only its life can end it.
      wr16(o + kXi, 200);  // kept in the open
      wr16(o + kZi, 40);
    }
    EXPECT_EQ(n, stays ? 181u : 182u);
    EXPECT_EQ(turns, stays ? 6u : 0u);
  }
}

TEST(BirchPoolBSpreading, AHomingShotAtAWallFliesAlongItOrVanishesWhenMovingInDepth) {
  // Directions run from 0 to 31, with 0 along the depth and 8 and 24 along X. Against a wall 5 and
  // 12 both become 8 and 20 becomes 24, while 1, 15 and 31, close to the depth axis, end the shot.
  // The last field is not looked at for those.
  const struct {
    uint32_t direction;
    bool stays;
    uint32_t after;
  } kCases[] = {{5, true, 8}, {15, false, 0}, {20, true, 24}, {1, false, 0}, {31, false, 0}, {12, true, 8}};
  for (const auto& c : kCases) {
    Board();
    // All 64 columns are solid, so the shot is in a wall wherever its step takes it.
    Wall(0, 64);
    const uint32_t o = Make(14, 1, 200, 40, 0);
    wr16(o + kTarget, BirchHandleOf(PlayerRecord(0)));  // not in play: no homing
    Step(o);
    wr8(o + kDirection, c.direction);
    Step(o);
    EXPECT_EQ(rd8(o + kStatus) != 0, c.stays) << c.direction;
    if (c.stays) {
      EXPECT_EQ(rd8(o + kDirection), c.after) << c.direction;
    }
  }
}

// ---- Ground eruptions -------------------------------------------------------------------------

TEST(BirchPoolBEruptions, ARingNearAWallHasGaps) {
  Board();
  // Columns 0-10 (X below 176) are wall; the ring is cast at X 200.
  Wall(0, 11);
  std::vector<uint32_t> left;
  for (uint32_t v = 16; v-- > 0;) {
    const uint32_t o = Make(6, 1, 200, 60, v);
    // A single step decides it: a member of the ring that starts in a wall frees its record at
    // once. From X 200, 48 and 88 to the left are 152 and 112, in columns 9 and 7.
    Step(o);
    if (rd8(o + kStatus) != 0) left.push_back(v);
  }
  // The ones 48 and 88 pixels to the left are gone before being drawn.
  EXPECT_EQ(left, (std::vector<uint32_t>{15, 13, 12, 11, 10, 9, 7, 5, 4, 3, 2, 1}));
}

TEST(BirchPoolBEruptions, AMarchingPillarLeavesOnceItsXPlus24LeavesTheScreen) {
  // The test is on X + 24 less the scroll, which must lie from 0 to 431. So -24 gives 0 and stays,
  // 407 gives 431 and stays, 408 gives 432 and leaves, and 1031 under a scroll of 624 gives 431
  // again.
  const struct {
    int32_t x;
    uint32_t scroll;
    bool stays;
  } kCases[] = {{-24, 0, true}, {-25, 0, false}, {407, 0, true}, {408, 0, false}, {1031, 624, true}, {1032, 624, false}};
  for (const auto& c : kCases) {
    Board();
    wr16(A5(kCameraX), c.scroll);
    const uint32_t o = Make(12, 1, uint32_t(c.x), 60, 0);
    Step(o);
    EXPECT_EQ(rd8(o + kStatus) != 0, c.stays) << c.x;
  }
  // Started at 380 + 24, it marches out after its first step.
  Board();
  const uint32_t o = Make(12, 1, 380, 60, 0);
  Step(o);
  Step(o);
  ASSERT_EQ(rd8(o + kRoutine), 2);
  uint32_t n = 0;
  while (rd16(o + kXi) == 404 && ++n < 100) Step(o);
  // One march is 32 pixels: 404 + 32 = 436, past the last column of 431. The record is still in
  // use here and is freed on the following call.
  EXPECT_EQ(rd16(o + kXi), 436);
  Step(o);
  EXPECT_EQ(rd8(o + kStatus), 0);
}

// ---- Falling strikes ------------------------------------------------------------------------

TEST(BirchPoolBStrikes, WithOnlyPlayerTwoInPlayOnlyTheSixthVolleyShotIsAimed) {
  // With facing 0x20 the start is mirrored in a 384 pixel wide screen and the speed changes sign:
  // 48 to the left of the edge becomes 384 + 48 = 432. Variant 6 starts 224 from the player at X
  // 300 instead, and takes that player's Z of 70.
  const struct {
    uint32_t variant, facing;
    int32_t x, z, vx;
    uint32_t delay;
  } kCases[] = {
      {3, 0, 100 - 48, 88, 0x86000, 9},    {9, 0, 100 - 36, 84, 0x82000, 27},  {6, 0, 300 - 224, 70, 0x80000, 10},
      {3, 0x20, 100 + 432, 88, -0x86000, 9}, {6, 0x20, 300 + 224, 70, -0x80000, 10},
  };
  for (const auto& c : kCases) {
    Board();
    wr16(A5(kCameraX), 100);
    InPlay(1, 300, 70);
    const uint32_t o = Make(7, 1, 0, 0, c.variant);
    wr8(o + kFacing, c.facing);
    Step(o);
    EXPECT_EQ(sx16(rd16(o + kXi)), c.x) << c.variant;
    EXPECT_EQ(rd16(o + kZi), uint32_t(c.z)) << c.variant;
    EXPECT_EQ(Long(o, kVx), c.vx) << c.variant;
    EXPECT_EQ(rd8(o + kTimer), c.delay) << c.variant;
    EXPECT_EQ(rd16(o + kYi), 240);
  }
}

TEST(BirchPoolBStrikes, AVolleyShotRunsItsSecondPassAfterItsFirst) {
  Board();
  const uint32_t o = Make(7, 1, 0, 0, 2);
  uint32_t n = 0;
  while (rd8(o + kVariant) == 2 && ++n < 300) Step(o);
  // The second pass is the same record with 16 added to its variant, 2 becoming 18, and its
  // routine back at 0, so the next step sets it up afresh.
  EXPECT_EQ(rd8(o + kVariant), 18);
  EXPECT_EQ(rd8(o + kRoutine), 0);
  Step(o);
  EXPECT_EQ(rd16(o + kZi), 72);
  EXPECT_EQ(rd8(o + kTimer), 1);
  EXPECT_GT(RunOut(o, 300), 0u);
}

TEST(BirchPoolBStrikes, AStruckVolleyShotOrBoltIsKnockedOffKeepingItsStatusAndLandsQuietlyOrBursting) {
  // Variant 16 + 1 is a shot already on its second pass. The two types differ in the landing
  // alone: a quiet puff for type 7, a burst with sound 64 for type 20.
  const struct {
    uint32_t type, variant;
    Anim landing;
    bool sound64;
  } kCases[] = {{7, 16 + 1, kAnimPuff, false}, {20, 0, kAnimBurst, true}};
  for (const auto& c : kCases) {
    Board();
    const uint32_t o = Make(c.type, 1, 200, 60, c.variant);
    while (rd8(o + kRoutine) != 2 || rd8(o + kSubroutine) != (c.type == 7 ? 2 : 0)) Step(o);
    Step(o);
    wr16(o + kVitality, 0);
    wr16(A5(kSoundWrite), 0);
    Step(o);
    // Unlike the arc shot, which goes to status 3 when struck, these stay at 1 as they fall.
    EXPECT_EQ(rd8(o + kStatus), 1) << c.type;
    EXPECT_EQ(Sounds(), std::vector<uint32_t>{59}) << c.type;
    uint32_t n = 0;
    while (rd32(o + kY) != 0 && ++n < 100) Step(o);
    EXPECT_EQ(rd32(o + kFrame), AnimRecord(c.landing)) << c.type;
    EXPECT_EQ(Heard(64), c.sound64) << c.type;
  }
}

TEST(BirchPoolBStrikes, AFanMeteorWaitsItsDelayThenTheRestOfFortySevenFrames) {
  // The call on which it appears and the one from which it flies.
  const struct {
    // Waiting unseen and waiting in view add up to 47 calls. Variant 0 is hidden for 28 and waits
    // 19 more, variant 4 is hidden for 46 and waits 1, so both fly from call 48.
    uint32_t variant, appears, flies;
  } kCases[] = {{0, 29, 48}, {4, 47, 48}};
  for (const auto& c : kCases) {
    Board();
    const uint32_t o = Make(18, 3, 200, 60, c.variant);
    uint32_t appears = 0, flies = 0;
    for (uint32_t n = 1; n <= 60 && flies == 0; ++n) {
      Step(o);
      if (appears == 0 && rd8(o + kRoutine) == 2) appears = n;
      if (rd8(o + kRoutine) == 2 && rd8(o + kSubroutine) == 2) flies = n;
    }
    EXPECT_EQ(appears, c.appears);
    EXPECT_EQ(flies, c.flies);
    EXPECT_EQ(rd8(o + kStatus), 1);
  }
}

TEST(BirchPoolBStrikes, AMeteorLeavesATrailOnlyOnEvenFrames) {
  Board();
  const uint32_t o = Make(18, 3, 200, 60, 0);
  while (rd8(o + kSubroutine) != 2 || rd8(o + kRoutine) != 2) Step(o);
  for (uint32_t tick = 0; tick < 6; ++tick) {
    // The routine reads the game's frame counter, which nothing advances here, so it is set before
    // each step. The trail takes a pool C record, and as no pool C object is run, none comes back
    // in between.
    wr8(A5(kGameFrameCounter), tick);
    const uint32_t before = FreeC();
    Step(o);
    EXPECT_EQ(before - FreeC(), tick % 2 == 0 ? 1u : 0u) << tick;
  }
}

TEST(BirchPoolBStrikes, BoltsLeaveTheHitCheckOnceTheClockStops) {
  Board();
  const uint32_t o = Make(20, 1, 200, 60);
  Step(o);
  Step(o);
  EXPECT_EQ(rd8(o + kStatus), 1);
  wr8(A5(kBoltsOff), 1);
  Step(o);
  EXPECT_EQ(rd8(o + kStatus), 3);
  Step(o);
  // A second look, since the bolt must not put itself back to status 1 on a later step.
  EXPECT_EQ(rd8(o + kStatus), 3);
}

// ---- Containers, carrier, drones ---------------------------------------------------------------

// The large enemy that owns the carrier and the drones.
uint32_t Parent(uint32_t vitality) {
  const uint32_t p = A5(kPoolA);
  wr8(p + kStatus, 1);
  wr16(p + kVitality, vitality);
  return p;
}

TEST(BirchPoolBCarrier, DropsAlternateFormationsAndLoadCratesOnTheirThirdAndSixth) {
  Board();
  wr16(A5(kCameraX), 64);
  const uint32_t parent = Parent(100);
  for (uint32_t drop = 0; drop < 10; ++drop) {
    // Each drop starts with empty pools. The parent's record keeps its contents through this, and
    // with them the progress from drop to drop that decides the formation.
    birch_obj_pools_init();
    const uint32_t carrier = Make(13, 1, 400, 60);
    wr16(carrier + kWork58, BirchHandleOf(parent));
    for (uint32_t n = 0; n < 19; ++n) Step(carrier);
    uint32_t loads = 0, type = 0, first_x = 0;
    for (uint32_t i = 0; i < 16; ++i) {
      const uint32_t r = A5(kPoolB + i * kObjectBytes);
      if (r == carrier || rd8(r + kStatus) == 0) continue;
      ++loads;
      type = rd8(r + kType);
      // The load whose timer is 2 serves as the mark of the formation's start: 80 from the
      // screen's edge on even drops, 32 on odd ones.
      if (rd8(r + kTimer) == 2) first_x = rd16(r + kXi);
    }
    // Drop 8 carries no crates, so the rule is not simply each third drop. The parent's byte 183
    // likewise reads 8 after ten drops.
    const bool crates = drop == 2 || drop == 5;
    EXPECT_EQ(type, crates ? 4u : 16u) << drop;
    EXPECT_EQ(loads, crates ? 4u : 10u) << drop;
    EXPECT_EQ(first_x, 64u + (drop % 2 == 0 ? 80 : 32)) << drop;
  }
  EXPECT_EQ(rd8(parent + 183), 8);
}

TEST(BirchPoolBCarrier, ADroneHitDuringItsFlashWaitsAndOneThatBreaksItsMasterFalls) {
  Board();
  // Each blow that counts takes 5 from the parent: 13, 8, 3, then -2, which is held at 0.
  const uint32_t parent = Parent(13);
  const uint32_t drone = Make(15, 1, 300, 60);
  wr16(drone + kWork58, BirchHandleOf(parent));
  Step(drone);
  wr16(drone + kVitality, 0);
  Step(drone);
  EXPECT_EQ(rd16(parent + kVitality), 8);
  EXPECT_EQ(rd8(drone + 182), 10);
  // Struck again while it flashes: nothing until the flash is over.
  wr16(drone + kVitality, 0);
  // The ten steps run the flash out with the drone's vitality still at 0. The blow is put off
  // rather than lost, and is taken on the step after them.
  for (uint32_t n = 0; n < 10; ++n) {
    EXPECT_EQ(rd16(parent + kVitality), 8) << n;
    Step(drone);
  }
  Step(drone);
  EXPECT_EQ(rd16(parent + kVitality), 3);
  // From 3 to -2: held at 0 and the drone falls away.
  for (uint32_t n = 0; n < 11; ++n) Step(drone);
  wr16(drone + kVitality, 0);
  Step(drone);
  EXPECT_EQ(rd16(parent + kVitality), 0);
  EXPECT_EQ(rd8(drone + kRoutine), 4);
  EXPECT_EQ(rd8(drone + kStatus), 3);
  EXPECT_GT(RunOut(drone, 200), 0u);
}

TEST(BirchPoolBCarrier, ACrateReleasesTheItemOfItsIndexAndNothingPastTheTable) {
  const struct {
    uint32_t index, item;  // pool C type << 8 | variant; 0 none
  } kCases[] = {{17, 0x900}, {0, 0x600}, {28, 0xA05}, {29, 0}, {30, 0}, {255, 0}};
  for (const auto& c : kCases) {
    Board();
    InPlay(0, 100, 60);
    const uint32_t o = Make(4, 1, 200, 60);
    wr8(o + kDirection, c.index);
    wr32(o + kY, 20u << 16);
    uint32_t n = 0;
    while (rd8(o + kSubroutine) != 2 && ++n < 100) Step(o);
    uint32_t item = 0;
    for (uint32_t i = 0; i < 30; ++i) {
      const uint32_t r = A5(kPoolC + i * kObjectBytes);
      // Type 11 is left out because the crate's own pieces lie in the same pool and would be taken
      // for the item.
      if (rd8(r + kStatus) != 0 && rd8(r + kType) != 11) item = rd8(r + kType) << 8 | rd8(r + kVariant);
    }
    EXPECT_EQ(item, c.item) << c.index;
    EXPECT_GT(RunOut(o, 100), 0u);
  }
}

// A crate breaks into the container's four pieces around it, which fly
// and land: none keeps its record (fresh records, no speed of their own).
TEST(BirchPoolBCarrier, ABrokenCratesPiecesFlyOutAroundItAndLand) {
  Board();
  InPlay(0, 100, 60);
  const uint32_t o = Make(4, 1, 200, 60);
  wr32(o + kY, 20u << 16);
  uint32_t n = 0;
  while (rd8(o + kRoutine) != 4 && ++n < 100) Step(o);
  ASSERT_EQ(rd8(o + kRoutine), 4);
  struct Piece {
    uint32_t variant;
    int32_t x, z;
    // Comparing the vectors below needs this operator; the defaulted form compares the fields one
    // by one.
    bool operator==(const Piece&) const = default;
  };
  std::vector<Piece> pieces;
  std::vector<uint32_t> records;
  for (uint32_t i = 0; i < 30; ++i) {
    const uint32_t r = A5(kPoolC + i * kObjectBytes);
    if (rd8(r + kStatus) == 0 || rd8(r + kType) != 11) continue;
    pieces.push_back({rd8(r + kVariant), sx16(rd16(r + kXi)), sx16(rd16(r + kZi))});
    records.push_back(r);
  }
  // Sorted by variant so that the check does not depend on which record each piece was given.
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.variant < b.variant; });
  const int32_t x = sx16(rd16(o + kXi)), z = sx16(rd16(o + kZi));
  EXPECT_TRUE((pieces == std::vector<Piece>{{4, x + 8, z - 4}, {5, x - 8, z - 4}, {6, x - 8, z + 4}, {7, x + 8, z + 4}}));
  for (uint32_t r : records) {
    for (n = 0; rd8(r + kStatus) != 0 && n < 120; ++n) {
      cpu.a0 = r;
      // Pool C's types start at entry 48, so type 11 is entry 59. A piece that has landed must
      // free its record within 120 calls.
      BirchObjTypeTable[48 + 11]();
    }
    EXPECT_EQ(rd8(r + kStatus), 0) << "a piece still flies";
  }
}

}  // namespace

namespace {

TEST(BirchPoolBCarrier, AStageWeightDropsRestsAndRisesUntilTheScrollLeavesItOrTheLockedScreenEnds) {
  Board();
  InPlay(0, 100, 60);
  const uint32_t o = Make(17, 1, 300, 60);
  wr32(o + kY, 192u << 16);
  wr8(o + kTimer, 1);
  Step(o);
  ASSERT_EQ(rd8(o + kRoutine), 2);
  // Down, 60 frames at rest with the crash, back up to its top.
  int32_t lowest = 192;
  uint32_t n = 0;
  bool rested = false;
  // Subroutine 4 is the rest and 0 the wait at the top. Requiring the rest first keeps the loop
  // from ending before the weight has moved.
  while (!(rested && rd8(o + kSubroutine) == 0) && ++n < 400) {
    Step(o);
    lowest = std::min<int32_t>(lowest, sx16(rd16(o + kYi)));
    rested = rested || rd8(o + kSubroutine) == 4;
  }
  EXPECT_TRUE(Heard(94));
  EXPECT_LT(lowest, 64);
  EXPECT_EQ(rd16(o + kYi), 192);
  EXPECT_EQ(rd8(o + kStatus), 1);
  // At its top again with the screen locked and within 128 pixels of the
  // left edge: gone.
  wr16(A5(kCameraX), 172);
  wr8(A5(kStageFlowFlag), 1);
  n = 0;
  while (rd8(o + kStatus) != 0 && ++n < 400) Step(o);
  EXPECT_LT(n, 400u);
  // It had to finish its fall and rise before going: the record is freed at height 192, although
  // the camera already put it 300 - 172 = 128 from the left edge.
  EXPECT_EQ(rd16(o + kYi), 192);
  // One left behind by the scroll goes at once.
  Board();
  const uint32_t behind = Make(17, 1, 300, 60);
  wr8(behind + kTimer, 1);
  Step(behind);
  // 300 - 332 = -32, behind the left edge, so this one goes without a locked screen and without
  // waiting for the top.
  wr16(A5(kCameraX), 332);
  Step(behind);
  EXPECT_EQ(rd8(behind + kStatus), 0);
}

}  // namespace
