// KAURI's player: the push past the scroll line, the turn, the stick's
// directions, the blocked step into water or a pit, the hit the setting
// switch ignores, the death's pictures and length, the falls, the walks out
// and to the centre, the last area's ending, and the throw.
#include <gtest/gtest.h>

#include "titles/kauri/tests/play_support.h"

namespace {

using namespace kauriplay;
using namespace kobj;

// Fixture for the player's tests: each one starts in play with flat, empty ground and a freshly
// reset player. The tests write the player's record by hand, run frames through Step and read back
// the record, the sprite entries and the scroll. The ground is cleared after the base set-up, and
// the player is reset last.
class KauriPlayer : public KauriPlay {
 protected:
  void SetUp() override {
    KauriPlay::SetUp();
    OpenGround();
    kauri_player_reset();
  }
  // Nothing in the collision ring, no ground target.
  static void OpenGround() {
    // The ring is 32 rows of 32 bytes, 0x400 in all, with a row's 16 cells two bytes apart; Cell
    // relies on this layout.
    std::memset(&arcade_byte(0xF800), 0, 0x400);
    std::memset(&arcade_byte(0xE800), 0, 0x120);
    // The bottom row's address, high byte first: 0xF800. With no pixels scrolled, ring row 0 is
    // then the screen's bottom row, which is what lets Cell(2, 6) stand for y' 32-47.
    arcade_byte(kscroll::kBottomRow) = 0xF8;
    arcade_byte(kscroll::kBottomRow + 1) = 0;
    arcade_byte(kscroll::kPixels) = 0;
  }
  // A class in the collision ring's cell of (row, column).
  static void Cell(uint32_t row, uint32_t column, uint8_t cls) { arcade_byte(0xF800 + 32 * row + 2 * column) = cls; }
  // The fractions are cleared too, since the tests compare whole 8.8 words and a leftover fraction
  // would shift when a step carries into the next pixel.
  static void At(uint8_t x, uint8_t y) {
    const KauriObject p = PlayerRecord();
    p[kX] = x, p[kXFraction] = 0, p[kY] = y, p[kYFraction] = 0;
  }
  // The player's step and the scroll's, with the stick held.
  static void Step(uint8_t stick) {
    // The input goes in first because the player's step reads it; the scroll's step comes last
    // because it applies the speed the player's step has just set. Grenades, the wait timer and
    // the queued commands are not run here, unlike in Frame.
    Input(stick);
    ++arcade_byte(kram::kFrameCounter);
    kauri_player_step();
    kauri_scroll_step();
  }
  // Three bytes, high byte first, in the units of the scroll speed: a frame at speed 256 adds one
  // to the middle byte.
  static uint32_t ScrollPosition() {
    return uint32_t(arcade_byte(0xEF00)) << 16 | uint32_t(arcade_byte(0xEF01)) << 8 | arcade_byte(0xEF02);
  }
};

TEST_F(KauriPlayer, PushingUpAtTheScrollLineScrollsTheScreenInstead) {
  struct Case {
    uint8_t stick;
    int32_t speed;
  };
  // The speeds equal the upward part of the walking step, 256 straight up and 192 on a diagonal,
  // so the climb the player loses is what the scroll gains.
  for (const Case c : {Case{kUp, 256}, Case{kUp | kRight, 192}, Case{kUp | kLeft, 192}}) {
    At(121, 63);
    PlayerRecord()[kDirection] = kStickDirections[c.stick];
    Step(c.stick);  // the diagonal first climbs to 63.75
    // Read after the first step so that the eight measured ones are pure scroll: 8 * 192 = 1536 on
    // a diagonal, six pixels.
    const uint32_t before = ScrollPosition();
    for (int k = 0; k < 8; ++k) {
      Step(c.stick);
      EXPECT_EQ(PlayerRecord()[kY], 63) << int(c.stick);
      EXPECT_EQ(arcade_read_word(kscroll::kSpeed), c.speed) << int(c.stick);
    }
    EXPECT_EQ(ScrollPosition() - before, uint32_t(8 * c.speed)) << int(c.stick);
  }
}

// The facing swings round through 64, which is up, about 32 a frame; the fifth step shows that it
// stays at 127 once there.
TEST_F(KauriPlayer, ATurnFromRightToLeftEndsOnTheFourthFrame) {
  const KauriObject p = PlayerRecord();
  At(121, 40);
  p[kDirection] = 0;
  p[kFacing] = 0;
  p[25] = 0;
  std::vector<int> facings;
  for (int k = 0; k < 5; ++k) {
    Step(kLeft);
    facings.push_back(p[kFacing]);
  }
  EXPECT_EQ(facings, (std::vector<int>{31, 63, 95, 127, 127}));
  EXPECT_EQ(p[kDirection], 127) << "left is 127";
}

TEST_F(KauriPlayer, TheSticksDirectionsStepTheirWay) {
  struct Case {
    uint8_t stick, direction;
    int32_t dx, dy;
  };
  // Offsets are in 1/256 pixel, with y growing upwards. A diagonal takes about three quarters of
  // each straight step: 220 of 294 across, 192 of 256 up. Up and down together give 38, which
  // steps as 32 does.
  const Case cases[] = {
      {kRight, 0, 294, 0},          {kLeft, 127, -294, 0},        {kUp, 64, 0, 256},
      {kDown, 192, 0, -256},        {kUp | kRight, 32, 220, 192}, {kDown | kLeft, 160, -220, -192},
      {kLeft | kRight, 255, 294, 0},  // both ways: 255, which steps like 0
      {kUp | kDown, 38, 220, 192},
  };
  for (const Case& c : cases) {
    // Well below the scroll line, so an upward step moves the player and not the screen.
    At(121, 40);
    const KauriObject p = PlayerRecord();
    Step(c.stick);
    EXPECT_EQ(p[kDirection], c.direction) << int(c.stick);
    EXPECT_EQ(int32_t(p.Word(kX)) - 121 * 256, c.dx) << int(c.stick);
    EXPECT_EQ(int32_t(p.Word(kY)) - 40 * 256, c.dy) << int(c.stick);
  }
}

TEST_F(KauriPlayer, AReleasedStickKeepsThePictureAndTheWalkCounter) {
  At(121, 40);
  for (int k = 0; k < 6; ++k) Step(kRight);
  const KauriObject p = PlayerRecord();
  const uint8_t walk = p[kAnimation];
  const Sprite a = SpriteAt(0xFF38), b = SpriteAt(0xFF3C), c = SpriteAt(0xFF40);
  for (int k = 0; k < 10; ++k) Step(0);
  EXPECT_EQ(p[kAnimation], walk);
  EXPECT_EQ(SpriteAt(0xFF38), a);
  EXPECT_EQ(SpriteAt(0xFF3C), b);
  EXPECT_EQ(SpriteAt(0xFF40), c);
  EXPECT_EQ(p[17], 255) << "standing";
  EXPECT_EQ(p[19] & kplayer::kStanding, kplayer::kStanding);
}

// Water and pits kill only a blocked step: a cell of their class whose
// bitmap bit is clear is walked through.
TEST_F(KauriPlayer, OnlyABlockedStepIntoWaterOrAPitKills) {
  const uint8_t water_top = kauri::kTileClasses[33], pit = kauri::kTileClasses[48], wall = kauri::kTileClasses[24];
  struct Case {
    uint8_t cls, y;
    uint8_t hazard, state;
    bool moved;
  };
  // The hazard byte is set by the cell's class even when the step goes through, as in the first
  // case; only hazard and block together turn the state to 63.
  const Case cases[] = {
      {water_top, 34, 2, 255, true},  // the shore's dry half
      {water_top, 44, 2, 63, false},  // its water
      {pit, 40, 1, 63, false},
      {wall, 40, 0, 255, false},      // a wall only stops
  };
  for (const Case& c : cases) {
    // A killing case leaves the player dying and its cell in the ring, so both are put back before
    // the next one.
    OpenGround();
    kauri_player_reset();
    Cell(2, 6, c.cls);  // x' 96-111, y' 32-47
    At(100, c.y);
    Step(kRight);
    const KauriObject p = PlayerRecord();
    EXPECT_EQ(p[27], c.hazard) << int(c.cls) << " y " << int(c.y);
    EXPECT_EQ(p[kState], c.state) << int(c.cls) << " y " << int(c.y);
    EXPECT_EQ(p[kX] != 100, c.moved) << int(c.cls) << " y " << int(c.y);
    EXPECT_EQ((p[19] & kplayer::kBlocked) != 0, !c.moved);
  }
}

TEST_F(KauriPlayer, AHitTheSettingSwitchIgnoresLeavesThePlayerWalking) {
  At(100, 40);
  const KauriObject p = PlayerRecord();
  p[kState] = kStruck;
  // Bit 7 clear: the hit is dropped and the state returns to 255 before the walk, so x goes from
  // 100 to 101 (25600 + 294 = 25894).
  arcade_byte(kram::kSwitchesA) = 0x7F;
  Step(kRight);
  EXPECT_EQ(p[kState], 255);
  EXPECT_EQ(p[kX], 101) << "moved in the same frame";
  // With the bit set the hit holds: the death begins.
  p[kState] = kStruck;
  arcade_byte(kram::kSwitchesA) = 0xFF;
  kauri_sound_ring_empty();
  Step(kRight);
  EXPECT_EQ(p[kState], 30);
  EXPECT_EQ(p[kTimer], 40);
  // One more walking step would have made it 102.
  EXPECT_EQ(p[kX], 101);
  EXPECT_EQ(Sounds(), std::vector<uint8_t>{43}) << "45 went with the cleared sounds";
}

TEST_F(KauriPlayer, ADeathShowsFortyFramesOfPicturesAndHoldsTheLastForThirty) {
  At(100, 40);
  const KauriObject p = PlayerRecord();
  p[kState] = kStruck;
  // This step turns the hit into state 30 with its timer at 40; it is not counted in the 70 frames
  // below.
  Step(0);
  std::vector<uint8_t> tops;
  int32_t frames = 0;
  while (p[kState] != 0 && frames < 200) {
    Step(kRight);
    ++frames;
    // Pictures are taken while the timer runs and once more at frame 40, and only changes are
    // kept, so the hiding at the end adds none.
    if (p[kTimer] != 0 || tops.empty() || frames == 40) {
      if (tops.empty() || tops.back() != SpriteAt(0xFF38).tile) tops.push_back(SpriteAt(0xFF38).tile);
    }
    EXPECT_EQ(arcade_read_word(kscroll::kSpeed), 0);
  }
  EXPECT_EQ(frames, 70);
  EXPECT_EQ(tops, (std::vector<uint8_t>{56, 48, 51})) << "struck, falling, lying";
  EXPECT_EQ(p[kX], 100) << "the dead do not walk";
  for (const uint32_t at : {0xFF38u, 0xFF3Cu, 0xFF40u}) EXPECT_EQ(arcade_byte(at + 2), 0) << "hidden at the end";
}

TEST_F(KauriPlayer, APitMovesTheFallingPlayerForEightFramesTheWaterNot) {
  for (const uint8_t hazard : {1, 2}) {
    At(100, 40);
    const KauriObject p = PlayerRecord();
    // The death is entered directly, past the hit, so that the hazard byte alone tells the two
    // falls apart.
    p[kState] = 30;
    p[kTimer] = 40;
    p[27] = hazard;
    p[kDirection] = 64;
    std::vector<uint16_t> xs;
    for (int k = 0; k < 12; ++k) {
      Step(0);
      xs.push_back(p.Word(kX));
    }
    for (int k = 0; k < 12; ++k) {
      // The pit's slide adds 220 to x for eight frames, 1760 in all, although direction 64 has no
      // sideways part when walking.
      const uint16_t want = hazard == 1 ? uint16_t(100 * 256 + 220 * (k < 8 ? k + 1 : 8)) : uint16_t(100 * 256);
      EXPECT_EQ(xs[size_t(k)], want) << "kind " << int(hazard) << " frame " << k;
    }
    EXPECT_EQ(SpriteAt(0xFF40).tile, hazard == 1 ? 54 : 119) << "sunk to the shoulders";
  }
}

TEST_F(KauriPlayer, TheWalkOutGoesToTheMiddleThenUpThroughTheGate) {
  for (const uint8_t x : {128, 90, 160}) {
    kauri_player_reset();
    At(x, 150);
    const KauriObject p = PlayerRecord();
    p[26] = 1;
    arcade_byte(kplayer::kAreaExit) = 0;
    int32_t frames = 0;
    while (arcade_byte(kplayer::kAreaExit) == 0 && frames < 300) {
      Step(kLeft);
      ++frames;
      if (p[26] == 2) {
        EXPECT_EQ(p[kX], 128);
      }
    }
    EXPECT_EQ(arcade_byte(kplayer::kAreaExit), 160);
    // One pixel a frame: from x 90, 38 frames across, 58 up and one to signal the exit, 97 in all.
    // A start already at 128 still spends one frame on the first leg. The held left stick has no
    // effect.
    EXPECT_EQ(frames, std::abs(x - 128) + (x == 128 ? 1 : 0) + (208 - 150) + 1) << int(x);
    EXPECT_EQ(p[kY], 208);
    EXPECT_EQ(p[kFacing], 64);
    EXPECT_EQ(arcade_byte(kplayer::kGateSignal), 1);
  }
}

TEST_F(KauriPlayer, TheLastAreasEndingLasts180FramesAfterTheFigures) {
  arcade_byte(kram::kArea) = 3;
  At(128, 158);
  const KauriObject p = PlayerRecord();
  p[26] = 2;
  p[28] = 3;
  arcade_byte(kplayer::kAreaExit) = 0;
  kauri_sound_ring_empty();
  Step(0);
  Step(0);
  Step(0);
  EXPECT_EQ(p[26], 3) << "at 160 the figures come";
  EXPECT_EQ(arcade_byte(kplayer::kAreaExit), 0);
  EXPECT_EQ(Sounds(), (std::vector<uint8_t>{45, 10}));
  // Entries lie in groups of four, 16 bytes each, from 0xFED8; this is the third entry of group 3,
  // at 0xFF10.
  EXPECT_EQ(SpriteAt(0xFED8 + 16 * 3 + 8).x, 48);
  EXPECT_EQ(SpriteAt(0xFED8 + 16 * 3 + 8).y, 160);
  EXPECT_EQ(SpriteAt(0xFED8 + 16 * 3 + 8).attribute, 128);
  int32_t frames = 0;
  while (arcade_byte(kplayer::kAreaExit) == 0 && frames < 400) {
    Step(0);
    ++frames;
  }
  EXPECT_EQ(frames, 180);
}

TEST_F(KauriPlayer, TheWalkToTheCentreReachesItFromAnyStartAndParks) {
  struct Start {
    uint8_t x, y;
  };
  for (const Start s : {Start{0, 0}, Start{255, 255}, Start{120, 20}, Start{200, 104}, Start{120, 104}}) {
    kauri_player_reset();
    At(s.x, s.y);
    const KauriObject p = PlayerRecord();
    int32_t frames = 0;
    while (p[kState] != kParked && frames < 400) {
      kauri_player_walk_to_centre();
      ++frames;
    }
    EXPECT_EQ(p[kX], 120);
    EXPECT_EQ(p[kY], 104);
    // Both axes close in together, a pixel a frame, so the longer distance decides: from (255,
    // 255) it is 151, not 135. Starting on the spot still takes one call to park.
    EXPECT_EQ(frames, std::max(std::abs(s.x - 120), std::abs(s.y - 104)) + (s.x == 120 && s.y == 104 ? 1 : 0))
        << int(s.x) << "," << int(s.y);
    kauri_player_walk_to_centre();
    EXPECT_EQ(p[kX], 120) << "parked";
  }
}

TEST_F(KauriPlayer, AThrowPosesEightFramesThenTheGrenadeLeaves) {
  At(100, 40);
  arcade_byte(kram::kGrenades) = 0x10;
  const KauriObject p = PlayerRecord(), g{klist::kGrenade};
  PlayerRecord()[kFacing] = 64;
  Input(kGrenade);
  // Called by hand because Step does not run it. It takes the grenade and starts the pose count in
  // byte 22, which the player's steps then run down.
  kauri_grenade_step();
  EXPECT_EQ(p[22], 8);
  EXPECT_EQ(arcade_byte(kram::kGrenades), 0x09) << "less one, in BCD";
  EXPECT_EQ(Queued(), std::vector<uint16_t>{0x0B00});
  // Seven steps leave the count one short, so the grenade's record must still be empty; the
  // eighth, below, launches it.
  for (int k = 0; k < 7; ++k) {
    Step(kGrenade);
    EXPECT_EQ(g[kState], 0) << k;
  }
  EXPECT_EQ(SpriteAt(0xFF38).tile, 193) << "the release";
  Step(0);
  EXPECT_EQ(g[kState], 255);
  EXPECT_EQ(g[kTimer], 48);
  // The throw fills the grenade's record in the middle of the player's step, and the current
  // record must be the player's afterwards.
  EXPECT_EQ(kauri_cur, kplayer::kRecord);
  EXPECT_EQ(SpriteAt(0xFF38).tile, 5) << "the walk's picture facing up";
}

}  // namespace
