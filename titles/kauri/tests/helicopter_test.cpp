// KAURI's helicopter: the pick-up's two waits, the first 256 frames' climb,
// the figure's phases and hand-over, the rotor's turn and its first frame's
// sprites, the ground targets' sprites moved out and back, and the
// pictures' tables.
#include <gtest/gtest.h>

#include <set>

#include "titles/kauri/data/enemy_data.h"
#include "titles/kauri/data/helicopter_layout.h"
#include "titles/kauri/players/helicopter.h"
#include "titles/kauri/tests/play_support.h"

namespace {

using namespace kauriplay;
using namespace kheli;

// Plays the helicopter's pick-up and drop-off frame by frame and checks the records and sprite
// entries they leave in the arcade's memory. A sequence test calls a start function, then Step,
// which advances the frame counter before the sequence's own step runs. Heli and Fig are views of
// two fixed records, so a test can also write a phase, a timer or a rotor frame straight into
// them. The player's state and the boarding byte are set by hand where a sequence waits for them.
// The last test plays nothing and compares the picture tables with the layout that the steps draw.
class KauriHelicopter : public KauriPlay {
 protected:
  void SetUp() override {
    KauriPlay::SetUp();
    screen_fade_bind(screen_fade_apply, [] { return int32_t(0); });
    arcade_byte(kram::kFrameCounter) = 0;
  }
  static KauriObject Heli() { return KauriObject{kRecord}; }
  static KauriObject Fig() { return KauriObject{kFigure}; }
  static uint8_t Phase() { return Heli()[kPhase]; }
  // Joins the three height bytes, high byte first, into a number with 8 fraction bits: 48 pixels
  // is 48 << 8, and Y24() >> 8 drops the fraction again.
  static uint32_t Y24() { return uint32_t(Heli()[kY]) << 16 | uint32_t(Heli()[kY + 1]) << 8 | Heli()[kY + 2]; }
  // One frame of a sequence as the play runs it.
  static void Step(bool drop) {
    ++arcade_byte(kram::kFrameCounter);
    if (drop) {
      kauri_heli_drop_step();
    } else {
      kauri_heli_pickup_step();
    }
  }
  // Frames until the phase changes (or `limit`); how many.
  static int32_t UntilPhaseChanges(bool drop, int32_t limit = 2000) {
    // The count includes the frame that changed the phase. A result equal to `limit` doesn't tell
    // a change on the last frame from no change, so callers that pass 7 look at Phase() as well.
    const uint8_t p = Phase();
    int32_t n = 0;
    while (Phase() == p && n < limit && Heli()[kState] != 0) {
      Step(drop);
      ++n;
    }
    return n;
  }
};

TEST_F(KauriHelicopter, ThePickUpWaitsForTheParkedPlayerAndForTheMap) {
  kauri_player_reset();
  kauri_heli_pickup_start();
  EXPECT_EQ(UntilPhaseChanges(false), 256);
  EXPECT_EQ(UntilPhaseChanges(false), 24);
  EXPECT_EQ(UntilPhaseChanges(false), 24);
  ASSERT_EQ(Phase(), 3);
  // Not parked: the boarding is tried again every 7 frames.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(UntilPhaseChanges(false, 7), 7);
    EXPECT_EQ(Phase(), 3);
  }
  // Three rounds of 7 have used 21 frames of this phase, so with a test on its first frame and
  // every seventh after it the next one falls on frame 22, the very next step.
  arcade_byte(kplayer::kState) = kobj::kParked;
  EXPECT_EQ(UntilPhaseChanges(false), 1) << "aboard at the next test, 1 frame in";
  EXPECT_EQ(Phase(), 4);
  EXPECT_EQ(arcade_byte(kplayer::kState), 0);
  EXPECT_EQ(arcade_byte(kBoarding), 1);
  for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(SpriteAt(kplayer::kSprites + 4 * k).x, 0) << k;
  EXPECT_EQ(UntilPhaseChanges(false), 16);
  EXPECT_EQ(UntilPhaseChanges(false), 16);
  ASSERT_EQ(Phase(), 6);
  // Taken with its fraction, so the comparison 128 + 21 frames later would show even a drift of
  // 1/256 pixel.
  const uint32_t hover = Y24();
  // The lift-off's 128 frames, then a test every 7.
  EXPECT_EQ(UntilPhaseChanges(false, 128), 128);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(UntilPhaseChanges(false, 7), 7);
    EXPECT_EQ(Phase(), 6);
  }
  EXPECT_EQ(Y24(), hover) << "it hovers while the map is carried";
  // Set right after a round of 7 has ended, so the wait is a full 7 frames, where the parked
  // player above was noticed after 1.
  arcade_byte(kBoarding) = 2;
  EXPECT_EQ(UntilPhaseChanges(false), 7) << "at the next test";
  EXPECT_EQ(Heli()[kPicture], 1) << "it lands again";
  EXPECT_EQ(Fig()[kobj::kState], 0);
  EXPECT_EQ(UntilPhaseChanges(false), 24);
  EXPECT_EQ(Fig()[kobj::kState], 255) << "the figure released";
}

TEST_F(KauriHelicopter, TheFirst256FramesSlowItFromAPixelAFrameToNothing) {
  for (const bool drop : {false, true}) {
    // Its first frame a fourth: 64 steps of the speed in the 255 frames.
    arcade_byte(kram::kFrameCounter) = 0xFF;
    if (drop) {
      kauri_heli_drop_start();
    } else {
      kauri_heli_pickup_start();
    }
    EXPECT_EQ(Y24(), 48u << 8);
    uint32_t before = Y24();
    std::vector<uint32_t> rises;
    // The counter starts at 0xFF and wraps to 0 on the first step, so these frames see 0 to 254.
    // Of those, 0, 4, ... 252 are the 64 multiples of four, and 64 slow-downs of 4 take the speed
    // from 256 to 0.
    for (int k = 0; k < 255; ++k) {
      Step(drop);
      rises.push_back(Y24() - before);
      before = Y24();
    }
    EXPECT_EQ(rises.front(), 256u - 4) << "slowed by 4/256 in the first fourth frame";
    EXPECT_EQ(Heli().Word(kSpeed), 0) << "from 1 pixel a frame to exactly 0";
    // The speeds 252, 248, ... 4 each last four frames: 4 * (252 + 248 + ... + 4) = 32256, which
    // is 126 * 256, hence 126 pixels.
    EXPECT_EQ(Y24() >> 8, 48u + 126u) << drop;
    EXPECT_EQ(Heli()[kSteps], 128 - 64);
    // The 256th frame both changes the phase and makes the first 24-pixel move down.
    Step(drop);
    EXPECT_EQ(Phase(), 1);
    EXPECT_EQ(Y24() >> 8, 48u + 126u - 24u) << "the first descent";
  }
}

TEST_F(KauriHelicopter, TheFigureShowsJumpsLandsAndWalksThenThePlayerComesIn) {
  kauri_heli_drop_start();
  EXPECT_EQ(Sounds(), (std::vector<uint8_t>{15}));
  while (Fig()[kobj::kState] == 0 && Heli()[kState] != 0) Step(true);
  ASSERT_EQ(Phase(), 2);
  // Cleared so that the 255 expected at the end can only have been written while the figure was
  // playing.
  arcade_byte(kplayer::kState) = 0;
  // Frames in each of the figure's phases, and the pictures it shows.
  std::vector<int> lengths(4, 0);
  int32_t frames = 0;
  std::set<uint8_t> jump_tiles;
  std::vector<uint8_t> walk_y;
  // Steps the figure alone. The helicopter's own step isn't run here, so its position can serve as
  // the fixed reference for the figure's sprite.
  const auto fig_step = [&] {
    ++arcade_byte(kram::kFrameCounter);
    kauri_heli_figure_step();
    ++frames;
  };
  // The limit of 400 ends the loop if the figure never finishes; a full run takes 24 + 40 + 64 +
  // 64 = 192 frames.
  while (Fig()[kobj::kState] != 0 && frames < 400) {
    const uint8_t phase = Fig()[kobj::kSub];
    fig_step();
    // Counts just the frames that begin and end in the same phase, so a 24-frame phase gives 23.
    // The phase indexes `lengths`, which has room for 0 to 3.
    if (Fig()[kobj::kState] != 0 && Fig()[kobj::kSub] == phase) ++lengths[phase];
    if (phase == 0 && Fig()[kobj::kSub] == 0) {
      EXPECT_EQ(SpriteAt(kFigureSprites), (Sprite{0xCE, 0, uint8_t(Heli()[kX] + 16), uint8_t(Heli()[kY + 1] - 14)}));
    }
    if (phase == 1 && Fig()[kobj::kSub] == 1) jump_tiles.insert(SpriteAt(kFigureSprites).tile);
    if (phase == 3 && Fig()[kobj::kState] != 0) walk_y.push_back(Fig()[kobj::kY]);
  }
  EXPECT_EQ(frames, 24 + 40 + 64 + 64);
  EXPECT_EQ(lengths, (std::vector<int>{23, 39, 63, 63})) << "the frame each phase's timer runs out starts the next";
  EXPECT_EQ(jump_tiles, (std::set<uint8_t>{0x13, 0xC5, 0xC4}));
  ASSERT_FALSE(walk_y.empty());
  // Heights in the records grow upwards, as in the climb, so a smaller value is lower on the
  // screen.
  EXPECT_LT(walk_y.back(), walk_y.front()) << "it walks clear, down the screen";
  EXPECT_EQ(arcade_byte(kplayer::kState), 255) << "the player reset";
  EXPECT_EQ(arcade_byte(kplayer::kX), 121);
  for (uint32_t k = 1; k < 3; ++k) EXPECT_EQ(SpriteAt(kFigureSprites + 4 * k).x, 0);
}

TEST_F(KauriHelicopter, TheRotorTurnsEveryFrameSixToATurnFromItsFirstFrame) {
  kauri_heli_pickup_start();
  // Starts on the last frame, so the first step has to wrap to 0 and draw the frame that is
  // checked below.
  Heli()[kRotorFrame] = 5;
  std::vector<int> frames;
  for (int k = 0; k < 12; ++k) {
    Step(false);
    frames.push_back(Heli()[kRotorFrame]);
    if (k == 0) {
      // Picture 0's first frame at the rotor's point (x, y - 10).
      const uint8_t x = Heli()[kX], y = uint8_t((Y24() >> 8) - 10);
      // The record keeps the rotor's height as a 16-bit word, while the sprite entries take only
      // its low byte.
      EXPECT_EQ(Heli().Word(kRotorY), uint16_t((Y24() >> 8) - 10));
      EXPECT_EQ(SpriteAt(kRotorSprites), (Sprite{0xC4, 0x80, uint8_t(x + 32), uint8_t(y + 32)}));
      EXPECT_EQ(SpriteAt(kRotorSprites + 4), (Sprite{0xC5, 0x80, uint8_t(x + 48), uint8_t(y + 32)}));
      for (uint32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(SpriteAt(kRotorSprites + 8 + 4 * n), (Sprite{uint8_t(0xCA + n), 0x80, uint8_t(x + 16 * n), uint8_t(y + 16)}));
      }
      // Two entries in the upper row and five in the lower make seven of 4 bytes, so offset 28 is
      // the first unused one.
      EXPECT_EQ(SpriteAt(kRotorSprites + 28).x, 0) << "the entries it does not use hidden";
      // The body's two halves, the second mirrored.
      EXPECT_EQ(SpriteAt(kBodySprites), (Sprite{0xE7, 0x90, uint8_t(x - 16), uint8_t(Y24() >> 8)}));
      // Offset 44 is 11 entries of 4 bytes, the start of the second half. The halves meet at x,
      // one drawn from x - 16 and the other from x.
      EXPECT_EQ(SpriteAt(kBodySprites + 44), (Sprite{0xE7, 0x98, x, uint8_t(Y24() >> 8)}));
    }
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}));
}

TEST_F(KauriHelicopter, TheTargetsSpritesMoveOutForTheDropOffAndBackAtEitherEnd) {
  for (const bool drop : {false, true}) {
    // The 128 bytes from 0xFE30 end at 0xFEAF and the other block starts at 0xFEAC, so they share
    // four bytes, and the second loop overwrites the first one's last entry.
    for (uint32_t k = 0; k < 128; ++k) arcade_byte(0xFE30 + k) = uint8_t(k + 1);
    for (uint32_t k = 0; k < 128; ++k) arcade_byte(0xFEAC + k) = drop ? 0 : uint8_t(200 - k);
    if (drop) {
      kauri_heli_drop_start();
      // Forward, a byte at a time: the last entry gets the first entry's
      // bytes, already copied over the shared four.
      EXPECT_EQ(SpriteAt(0xFEAC), (Sprite{1, 2, 3, 4}));
      EXPECT_EQ(SpriteAt(0xFF24), (Sprite{121, 122, 123, 124}));
      EXPECT_EQ(SpriteAt(0xFF28), (Sprite{1, 2, 3, 4}));
      EXPECT_EQ(SpriteAt(0xFE3C), (Sprite{}));
      EXPECT_EQ(SpriteAt(0xFE48), (Sprite{}));
      EXPECT_EQ(SpriteAt(0xFE4C), (Sprite{29, 30, 31, 32})) << "the body's entries, drawn over at its step";
    } else {
      kauri_heli_pickup_start();
      EXPECT_EQ(arcade_byte(0xFE30), 1) << "the pick-up moves nothing";
      EXPECT_EQ(arcade_byte(0xFEAC), 200);
    }
    // Read before the end step, which copies this entry to 0xFE30 and then clears it. It holds 1,
    // 2, 3, 4 after the drop-off's start and 200, 199, 198, 197 in the pick-up.
    const uint8_t kept[4] = {arcade_byte(0xFEAC), arcade_byte(0xFEAD), arcade_byte(0xFEAE), arcade_byte(0xFEAF)};
    // Straight to the last phase's end.
    Heli()[kPhase] = uint8_t((drop ? kDropPhases : kPickupPhases) - 1);
    // With 1 frame left on the timer, a single step runs the last phase out.
    Heli().SetWord(kTimer, 1);
    // Gives the end something to silence; without a sound posted the empty list would prove
    // nothing.
    kauri_sound(20);
    Step(drop);
    EXPECT_EQ(drop ? kauri_heli_drop_ended : kauri_heli_pickup_ended, 1);
    EXPECT_EQ(Heli()[kState], 0);
    EXPECT_TRUE(Sounds().empty()) << "all sounds stopped";
    EXPECT_EQ(arcade_byte(0xFE30), kept[0]);
    EXPECT_EQ(arcade_byte(0xFE33), kept[3]);
    for (uint32_t k = 0; k < 128; ++k) ASSERT_EQ(arcade_byte(0xFEAC + k), 0) << k;
    // The rotor's entries below the targets' range hidden.
    for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(SpriteAt(kRotorSprites + 4 * k).x, 0) << "rotor " << k;
  }
}

TEST_F(KauriHelicopter, ThePicturesTablesAsGiven) {
  namespace h = kauri_heli;
  // The body: 11 entries a half, the second half mirrored.
  for (int p = 0; p < 3; ++p) {
    // Each half is a count, an attribute and 11 pairs of bytes, 24 bytes in all, so the second
    // half starts at index 24 and the first half's last pair is at 22 and 23.
    EXPECT_EQ(h::kBodyPictures[p][0], 11);
    EXPECT_EQ(h::kBodyPictures[p][1], 0x90);
    EXPECT_EQ(h::kBodyPictures[p][24], 11);
    EXPECT_EQ(h::kBodyPictures[p][25], 0x98);
  }
  EXPECT_EQ(h::kBodyPictures[0][2], 0xF0);
  EXPECT_EQ(h::kBodyPictures[0][3], 0xE7);
  EXPECT_EQ(h::kBodyPictures[1][3], 0xE6);
  EXPECT_EQ(h::kBodyPictures[2][3], 0xE0);
  EXPECT_EQ(h::kBodyPictures[0][23], 0xFD) << "the lowest row, x - 16, 80 below";
  EXPECT_EQ(h::kBodyPictures[0][22], 0xFB);
  // Every rotor frame within the 9 entries, the first as given.
  for (const auto& size : kauri::kRotorFrameTable) {
    for (const h::RotorFrame& f : size) {
      int n = 0;
      // A row begins with its number of sprites, so the sum is what one frame draws.
      for (const auto& r : f.rows) n += r[0];
      EXPECT_GT(n, 0);
      EXPECT_LE(n, 9);
    }
  }
  EXPECT_EQ(std::memcmp(&kauri::kRotorFrameTable[0][0], &h::kRotorFirstFrame, sizeof h::kRotorFirstFrame), 0);
  EXPECT_EQ(h::kJumpPictures[0][1], 0x13);
  EXPECT_EQ(h::kLandingPictures[1][1], 0x46);
}

}  // namespace
