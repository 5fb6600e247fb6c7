// The double of modes 1 and 6 on the action fixture: its start with and
// without records, the sway, the replay 40 frames late and its ends, the
// trail's hold, the replayed jumps, shots and climbs, the sequencer and
// the climb cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "titles/cedar/data/player_data.h"
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/objects/background.h"
#include "titles/cedar/players/double.h"
#include "titles/cedar/players/overlay.h"
#include "titles/cedar/tests/action_fixture.h"

namespace {

namespace cp = cedar_players;
using cedartest::ModeAction;

class Double : public ModeAction {
 protected:
  static constexpr uint8_t kType = 12;
  uint32_t Dbl() const {
    for (uint32_t o : OfType(kPoolG, kType)) return o;
    return 0;
  }
  // Frames until the double replays (state 2, sub-state 1).
  uint32_t Replaying() {
    Ask(1);
    for (int k = 0; k < 40; ++k) {
      Frame();
      const uint32_t d = Dbl();
      if (d != 0 && rd8(d + kObjStep) == 2 && rd8(d + kObjStep + 1) == 1) return d;
    }
    return 0;
  }
  static void Entry(int k, uint8_t input, uint8_t run) {
    wr8(cedar_trail_entry(k) + 4, input);
    wr8(cedar_trail_entry(k) + 5, run);
  }
  // One replay frame of the double's handler with the trail as it is.
  static void Replay(uint32_t d) {
    cedar_cpu.a1 = d;
    wr8(d + kDbLastPose, rd8(d + kDbPose));
    cedar_double_replay_handlers[rd8(d + kDbReplayMode)]();
  }
  static uint8_t Shots() { return rd8(cedar_wram(kWrShots13)); }
};

TEST_F(Double, WithoutARecordThePlayerIsReleasedAtOnceAndWithoutOneForItsCompanionItWaitsBesideHim) {
  Fill(kPoolG, 0);
  Ask(1);
  Frame();
  EXPECT_FALSE(Held());
  EXPECT_TRUE(Released());
  EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 0);
  SetUp();
  Fill(kPoolG, 1);
  Ask(6);
  for (int k = 0; k < 5; ++k) {
    wr16(p_ + kObjX + 2, uint32_t(200 + 10 * k));
    Frame();
    const uint32_t d = Dbl();
    ASSERT_NE(d, 0u);
    EXPECT_EQ(rd8(d + kObjStep), 0);
    EXPECT_EQ(X(d), 200 + 10 * k - 8);  // facing -x: 8 to the left
  }
  EXPECT_TRUE(Held());
}

TEST_F(Double, ItSwaysTwentySevenFramesBackToWhereItBeganThenReleasesThePlayerAndReplays) {
  Ask(1);
  Frame();
  Frame();
  const uint32_t d = Dbl();
  ASSERT_NE(d, 0u);
  ASSERT_EQ(rd8(d + kObjStep), 1);
  const uint32_t companion = rd32(d + kDbCompanion);
  EXPECT_EQ(rd8(companion + kObjType), 6);
  EXPECT_EQ(rd32(companion + kOvParent), d);
  // The sway set up in that frame, with sound 68.
  const int16_t start = X(d);
  const auto ring = cedartest::SoundRing();
  EXPECT_NE(std::find(ring.begin(), ring.end(), 68), ring.end());
  std::vector<int> moves;
  for (int k = 0; k < 27; ++k) {
    const int16_t x = X(d);
    Frame();
    moves.push_back(X(d) - x);
  }
  const std::vector<int> leg(6, -8), back(6, 8);
  std::vector<int> want;
  for (const auto* l : {&leg, &back, &leg, &back}) {
    want.insert(want.end(), l->begin(), l->end());
    if (want.size() < 27) want.push_back(0);
  }
  EXPECT_EQ(moves, want);
  EXPECT_EQ(X(d), start);
  Frame();
  EXPECT_TRUE(Held());
  Frame();
  EXPECT_FALSE(Held());
  EXPECT_TRUE(Released());
  EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 1);
  EXPECT_EQ(rd8(cedar_wram(kWrDoublePresent)), 255);
  EXPECT_EQ(rd8(d + kObjStep), 2);
}

TEST_F(Double, ItWalksWhereThePlayerWalkedFortyFramesBeforeAndEndsAfter361Frames) {
  const uint32_t d = Replaying();
  ASSERT_NE(d, 0u);
  std::vector<int16_t> xs;
  int frames = 0;
  while (rd8(d + kObjStep) == 2 && frames < 400) {
    wr8(cedar_wram(kWrPlayerInput), frames < 100 ? 1 : 0);
    Frame();
    xs.push_back(X(p_));
    ++frames;
    if (frames == 80) {
      // Walking right: at the player's place of 40 frames before.
      EXPECT_EQ(X(d), xs[frames - 1 - 40]);
      EXPECT_EQ(rd8(d + kDbPose), 1);
      EXPECT_EQ(rd8(cedar_wram(kWrDoublePose)), 1);
    }
  }
  EXPECT_EQ(frames, 361 + 2);  // the replay's frames, then its sub-state 2
  // Sequence 13 to its end, then both go.
  Frame();
  EXPECT_EQ(rd8(d + kDbSeq), 13);
  for (int k = 0; k < 40 && Dbl() != 0; ++k) Frame();
  EXPECT_EQ(Dbl(), 0u);
  EXPECT_TRUE(OfType(kPoolG, 6).empty());
  EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 0);
  EXPECT_EQ(rd8(cedar_wram(kWrDoublePresent)), 0);
}

TEST_F(Double, TheReplayEndsEarlyWhenThePlayerIsStruckDownOrLow) {
  struct Case {
    uint32_t field;
    uint8_t bit;
  };
  for (const Case c : {Case{kObjState, 4}, Case{kObjState, 8}, Case{kObjHits, 4}}) {
    SetUp();
    const uint32_t d = Replaying();
    ASSERT_NE(d, 0u);
    Frame();
    wr8(p_ + c.field, rd8(p_ + c.field) | c.bit);
    Frame();
    Frame();
    EXPECT_EQ(rd8(d + kObjStep), 3) << c.field << " " << int(c.bit);
  }
}

// Beside the double with flag bit 0 or 4 the trail records 40 more
// frames, then stands: the double answers the live input without bits 0,
// 1 and 3; a newly pressed bit 5 in entry 39 lifts the hold; while the
// player fires nothing is recorded.
TEST_F(Double, BesideTheDoubleTheTrailHoldsAfterFortyMoreFramesAndAJumpAboutToBeReplayedLiftsIt) {
  const uint32_t d = Replaying();
  ASSERT_NE(d, 0u);
  cp::SetX(d, X(p_) + 4);
  wr8(p_ + kObjFlags, 0x10);
  wr8(cedar_wram(kWrTrailFilled), 0);
  wr8(cedar_wram(kWrTrailLeft), 40);
  for (int k = 0; k < 40; ++k) {
    wr8(cedar_wram(kWrPlayerInput), uint8_t(k));
    cedar_cpu.a1 = d;
    cedar_double_trail_update();
  }
  EXPECT_EQ(rd8(cedar_wram(kWrTrailHeld)), 255);
  EXPECT_EQ(rd8(cedar_wram(kWrTrailLeft)), 0);
  EXPECT_EQ(rd8(cedar_trail_entry(0) + 4), 39);
  // Standing: entry 40 takes the live input without bits 0, 1 and 3.
  wr8(cedar_wram(kWrPlayerInput), 0xff);
  const uint8_t newest = rd8(cedar_trail_entry(0) + 4);
  cedar_cpu.a1 = d;
  cedar_double_trail_update();
  EXPECT_EQ(rd8(cedar_trail_entry(40) + 4), 0xf4);
  EXPECT_EQ(rd8(cedar_trail_entry(0) + 4), newest);
  // Firing in the hold: nothing at all.
  wr8(p_ + kObjState, 2);
  wr8(cedar_wram(kWrPlayerInput), 0x33);
  cedar_cpu.a1 = d;
  cedar_double_trail_update();
  EXPECT_EQ(rd8(cedar_trail_entry(40) + 4), 0xf4);
  wr8(p_ + kObjState, 0);
  // A jump in entry 39 not yet in 40: a normal record again.
  Entry(39, 0x20, 0);
  Entry(40, 0x00, 0);
  cedar_cpu.a1 = d;
  cedar_double_trail_update();
  EXPECT_EQ(rd8(cedar_wram(kWrTrailHeld)), 0);
  EXPECT_EQ(rd8(cedar_wram(kWrTrailLeft)), 40);
}

TEST_F(Double, TheTrailNeverPutsTheDoubleWithinEightPixelsOfThePlayer) {
  const uint32_t d = Replaying();
  ASSERT_NE(d, 0u);
  cp::SetX(d, 300);
  wr16(p_ + kObjX + 2, 305);
  wr16(cedar_trail_entry(40) + 2, 303);
  cedar_cpu.a1 = d;
  cedar_double_place_walk();
  EXPECT_EQ(X(d), 300);
  EXPECT_EQ(rd8(cedar_wram(kWrDoubleXHeld)), 255);
  wr16(p_ + kObjX + 2, 320);
  cedar_cpu.a1 = d;
  cedar_double_place_walk();
  EXPECT_EQ(X(d), 303);
  EXPECT_EQ(rd8(cedar_wram(kWrDoubleXHeld)), 0);
}

TEST_F(Double, AJumpStartsOnlyOnANewlyPressedButton) {
  for (const uint8_t before : {uint8_t(0), uint8_t(0x20)}) {
    SetUp();
    const uint32_t d = Replaying();
    ASSERT_NE(d, 0u);
    Entry(40, 0x21, 0);
    Entry(41, before, 0);
    Replay(d);
    EXPECT_EQ(rd8(d + kDbReplayMode), before ? 0 : 2) << int(before);
    if (!before) {
      EXPECT_EQ(rd8(d + kDbPose), 4);
      EXPECT_EQ(rd8(d + kObjFlags), 160);
    }
  }
}

// The double fires whenever the player fires now, posed by what it
// replays: up (variant 0), forward (1), down (2), crouched (3).
TEST_F(Double, ItFiresWhenThePlayerFiresPosedByWhatItReplays) {
  struct Case {
    uint8_t mode, pose_before, cur, run, live;
    uint8_t pose, seq, variant;
  };
  const Case cases[] = {
      {0, 0, 0x00, 0, 0x00, 6, 10, 1},  {0, 0, 0x00, 0, 0x08, 11, 9, 0}, {0, 1, 0x01, 0, 0x00, 6, 10, 1},
      {0, 0, 0x04, 0, 0x00, 10, 12, 3}, {2, 3, 0x00, 1, 0x00, 9, 10, 1}, {2, 3, 0x00, 1, 0x04, 15, 11, 2},
      {2, 3, 0x00, 1, 0x08, 14, 9, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t d = Replaying();
    ASSERT_NE(d, 0u);
    wr8(d + kDbReplayMode, c.mode);
    wr8(d + kDbPose, c.pose_before);
    wr8(d + kObjFlags, 160);
    Entry(40, c.cur, c.run);
    Entry(41, c.cur, c.run);
    wr8(cedar_wram(kWrPlayerInput), c.live);
    wr8(p_ + kObjState, 2);
    Replay(d);
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " input " << int(c.cur) << " live " << int(c.live));
    EXPECT_EQ(rd8(d + kDbPose), c.pose);
    EXPECT_EQ(rd8(d + kDbSeq), c.seq);
    EXPECT_EQ(rd8(d + kDbReplayMode), 1);
    const auto shots = OfType(kPoolF, 13);
    ASSERT_EQ(shots.size(), 1u);
    // The variant by the shot's flight: 0 up, 1 forward (2 to 10 above
    // the shooter), 2 down, 3 forward low (8 to 20 below).
    const int16_t vx = int16_t(rd16(shots[0] + kObjSpeedX)), vy = int16_t(rd16(shots[0] + kObjSpeedY));
    const int16_t rise = int16_t(Y(shots[0]) - Y(d));
    const uint8_t variant = vy > 0 ? 0 : vy < 0 ? 2 : rise < -2 ? 3 : 1;
    EXPECT_EQ(variant, c.variant);
    EXPECT_NE(vx == 0, variant == 1 || variant == 3);
  }
}

TEST_F(Double, TheSequencersFourModes) {
  struct Case {
    uint8_t seq;
    char mode;
    uint8_t from;
    uint8_t to;
    bool ended;
  };
  const Case cases[] = {
      {2, 'B', 4, 5, false}, {2, 'B', 5, 0, false}, {7, 'C', 1, 0, false}, {7, 'C', 0, 3, false},
      {6, 'A', 0, 1, false}, {6, 'A', 1, 2, true},  {6, 'D', 1, 0, false}, {6, 'D', 0, 0, true},
      {1, 'A', 0, 0, true},  {14, 'A', 0, 0, true}, {13, 'A', 4, 5, true},
  };
  const uint32_t d = cp::TakeG();
  for (const Case& c : cases) {
    cedar_cpu.a1 = d;
    wr8(d + kDbSeq, c.seq);
    cedar_double_seq_start();
    wr8(d + kDbSeqMode, uint8_t(c.mode));
    wr8(d + kDbSeqIndex, c.from);
    wr8(d + kObjTimer, 0);
    cedar_double_seq_step();
    SCOPED_TRACE(testing::Message() << "sequence " << int(c.seq) << " " << c.mode << " from " << int(c.from));
    EXPECT_EQ(rd8(d + kDbSeqIndex), c.to);
    EXPECT_EQ((cedar_cpu.d0 & 0xffff) != 0, c.ended);
  }
  // A running frame counts its timer first.
  wr8(d + kDbSeq, 2);
  cedar_double_seq_start();
  EXPECT_EQ(rd8(d + kObjTimer), 3);
  EXPECT_EQ(rd8(d + kObjFrame), 1);
  cedar_double_seq_step();
  EXPECT_EQ(rd8(d + kObjTimer), 2);
  EXPECT_EQ(rd8(d + kDbSeqIndex), 0);
}

// Up onto a climb cell: kind A (2016-2047) within 8 of the cell's left,
// kind B (1984-2015) of its right, with the streaming flag clear; refused
// while the trail is held, the double x-held, or E has bit 4.
TEST_F(Double, ClimbingStartsOnTheClimbCellsByKindAndSideAndIsRefusedWhileHeld) {
  struct Case {
    uint16_t cell;
    int column;
    uint8_t stream, held, xheld, e;
    bool climbs;
  };
  const Case cases[] = {
      {2016, 3, 0, 0, 0, 0, true},   {2047, 8, 0, 0, 0, 0, true},  {2016, 9, 0, 0, 0, 0, false},
      {1984, 12, 0, 0, 0, 0, true},  {2015, 6, 0, 0, 0, 0, false}, {1983, 3, 0, 0, 0, 0, false},
      {2016, 3, 1, 0, 0, 0, false},  {2016, 3, 0, 255, 0, 0, false}, {2016, 3, 0, 0, 255, 0, false},
      {2016, 3, 0, 0, 0, 0x10, false},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t d = Replaying();
    ASSERT_NE(d, 0u);
    wr8(d + kObjFlags, 160);
    wr8(d + kObjBoxKind, 108);
    cp::SetX(d, 320 + c.column);
    cp::SetY(d, 40);
    // The cell the probe reads.
    cedar_cpu.a1 = d;
    cedar_cpu.d1 = 4;
    cedar_double_probe();
    const uint32_t pair = cedar_cpu.d0;
    cedar_bg_cell_offset();
    wr16(cedar_image_addr(kCedarPlane2 + (cedar_cpu.d1 & 0xffff)), c.cell);
    ASSERT_EQ((pair >> 16) & 15, uint32_t(c.column));
    cedar_stream_gfx.set3_flag = c.stream;
    wr8(cedar_wram(kWrTrailHeld), c.held);
    wr8(cedar_wram(kWrDoubleXHeld), c.xheld);
    Entry(40, 0x08, c.e);
    Entry(41, 0x08, c.e);
    wr8(d + kDbReplayMode, 0);
    Replay(d);
    SCOPED_TRACE(testing::Message() << "cell " << c.cell << " column " << c.column);
    EXPECT_EQ(rd8(d + kDbReplayMode), c.climbs ? 4 : 0);
    if (c.climbs) {
      EXPECT_EQ(rd8(d + kDbPose), 16);
      EXPECT_EQ(rd8(d + kDbSeq), 7);
    }
    cedar_stream_gfx.set3_flag = 0;
  }
}

}  // namespace
