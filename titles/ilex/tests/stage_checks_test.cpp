// ILEX's stage checks over our data's ROM part: the clock's hurry tune,
// its midpoint, its death at 0 and the count below; the extends; the rank's
// rise; the fall out of the view; the scroll floors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/flow/stage_checks.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexmap;
using namespace ilexcheck;
namespace pl = ilexplayer;

// The fixture gives every test a fresh RAM, empty rings and the ROM part loaded, because the
// expected values are partly read back from tables at the ilexrom addresses.
class IlexStageChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ilextest::ResetRings();
    ilextest::LoadRom();
    ilex_wr8(kInGame, 1);
  }
  // The clock's next tick (a frame whose low six bits are 0).
  static void Tick() {
    // Setting the low six bits and adding one moves to the next multiple of 64, even from a count
    // that is already one: 0 gives 64, and 64 gives 128.
    ilex_wr16(kFrameCount, (ilex_rd16(kFrameCount) | 63) + 1u);
    StageClockTick();
  }
  static bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
};

TEST_F(IlexStageChecks, TheClockStartsTheHurryTuneOnceAtFifteenAndStopsItWhenRaisedAgain) {
  ilextest::FacadeCalls calls;
  ilex_wr16(kStageClock, 17);
  // The clock passes 17, 16, 15, 14, 13. The two ticks after 15 are there to show that code 24 is
  // not queued again.
  for (int i = 0; i < 4; ++i) Tick();
  EXPECT_EQ(ilex_rd16(kStageClock), 13);
  const std::vector<uint8_t> queued = ilextest::Queued();
  EXPECT_EQ(std::count(queued.begin(), queued.end(), 24), 1);
  EXPECT_EQ(ilex_port.hurry, 1);
  // Frames between the ticks change nothing.
  ilex_wr16(kFrameCount, ilex_rd16(kFrameCount) + 1u);
  StageClockTick();
  EXPECT_EQ(ilex_rd16(kStageClock), 13);
  EXPECT_FALSE(Has(calls.calls(), "SeStopVoice(21)"));
  // The log is not cleared here: it held no stop of voice 21 a moment ago, so one found after this
  // tick must come from the raised clock.
  ilex_wr16(kStageClock, 40);
  Tick();
  EXPECT_EQ(ilex_port.hurry, 0);
  EXPECT_TRUE(Has(calls.calls(), "SeStopVoice(21)"));
  EXPECT_EQ(ilextest::Posted().back(), 0x0D00);
}

TEST_F(IlexStageChecks, PassingTheMidpointLateRestartsTheMusicAndTheClockInTheFirstFourStages) {
  struct Case {
    uint8_t stage;
    uint16_t clock;
    bool music;
    uint16_t clock_after;
  };
  // clock_after counts only for stage 4, whose clock stays at 10. The first four stages are
  // checked against their entry in kRestartClocks, so their 0 is unused.
  for (const Case& c : {Case{0, 10, true, 0}, Case{0, 100, false, 0}, Case{3, 14, true, 0}, Case{4, 10, false, 10}}) {
    SCOPED_TRACE(testing::Message() << int(c.stage) << " " << c.clock);
    // The checks below compare whole rings, so whatever the case before queued or posted must go
    // first.
    ilextest::ResetRings();
    ilex_wr8(kStage, c.stage);
    ilex_wr8(kRestartPoint, 0);
    ilex_wr8(kStageMusic, 41);
    ilex_wr16(kStageClock, c.clock);
    const uint16_t midpoint = ilex_rd16(ilexrom::kMidpoints + 2 * c.stage);
    // At the midpoint nothing happens, one past it the restart point is
    // passed (the climbs' midpoint is never).
    ilex_wr16(kScrollX, c.stage < 4 ? midpoint : 0x7FFE);
    CheckClockMidpoint();
    EXPECT_EQ(ilex_rd8(kRestartPoint), 0);
    ilex_wr16(kScrollX, c.stage < 4 ? midpoint + 1 : 0x7FFF);
    // Stage 4's own midpoint lies out of reach, so its two-byte entry is overwritten in the loaded
    // ROM part to let the scroll pass it. It is the last case, and SetUp loads the data again for
    // the next test.
    if (c.stage >= 4) ilex_wr16(ilexrom::kMidpoints + 2 * c.stage, 0x1000);
    CheckClockMidpoint();
    EXPECT_EQ(ilex_rd8(kRestartPoint), 1);
    // Code 63 stops the music and 41 is the stage's tune from kStageMusic. The stop has to come
    // first, or it would silence the tune just started.
    const std::vector<uint8_t> music = {63, 41};
    EXPECT_EQ(ilextest::Queued(), c.music ? music : std::vector<uint8_t>());
    EXPECT_EQ(ilex_rd16(kStageClock), c.stage < 4 ? ilex_rd16(ilexflow::kRestartClocks + 2 * c.stage) : c.clock_after);
    // Exactly one post in each case also shows that the first call, at the midpoint itself, posted
    // nothing.
    EXPECT_EQ(ilextest::Posted(), std::vector<uint16_t>{0x0D00});
  }
}

// At 0 the player dies (the hurry tune ended); the clock goes on below 0
// while the death runs, and the clock's print keeps to its cells.
TEST_F(IlexStageChecks, TheClockKillsAtZeroAndCountsOnBelowIt) {
  ilex_port.hurry = 1;
  ilex_wr16(kStageClock, 1);
  ilex_wr8(pl::kRecord + pl::kActive, 1);
  ilex_wr8(pl::kRecord + pl::kState, 1);
  Tick();
  EXPECT_EQ(ilex_rd16(kStageClock), 0);
  EXPECT_EQ(ilex_port.hurry, 0);
  EXPECT_EQ(ilex_rd8(pl::kArmourLost), 1);
  EXPECT_EQ(ilex_rd8(pl::kRecord + pl::kActive), 2);
  EXPECT_EQ(ilex_rd8(pl::kRecord + pl::kState), 3);
  EXPECT_EQ(ilex_rd8(pl::kRecord + pl::kStep), 3);
  EXPECT_EQ(ilextest::Queued(), (std::vector<uint8_t>{63, 0, 49}));
  Tick();
  // The clock is an unsigned 16-bit word, so one below 0 is 65535.
  EXPECT_EQ(ilex_rd16(kStageClock), 65535);
  DrawStageClock(0);
  std::string shown;
  // Row 5 of a layer 32 cells wide, columns 2 to 5; a digit's tile code is the digit itself. 65535
  // is 1092 x 60 + 15, and these four cells hold the 1092.
  for (uint32_t c = 2; c < 6; ++c) shown += char('0' + ilex_rd8(kTextLayer + 32 * 5 + c));
  EXPECT_EQ(shown, "1092");
}

TEST_F(IlexStageChecks, ExtendsByTheChainAtTheValueUntilAMillion) {
  const uint32_t table = ilex_rd16(ilexrom::kExtendPointers) + 1u;  // 20,000, 50,000, every 100,000
  struct Case {
    const char* name;
    uint8_t step;
    uint32_t score;  // packed decimal
    // The threshold is compared with the score's upper four digits, in packed decimal: 0x0002
    // stands for 20,000 and 0x0015 for 150,000.
    uint16_t next;
    uint8_t repeat;
    bool life;
    uint16_t next_after;
    uint8_t step_after;
  };
  // From step 2 on the step stays and the threshold rises by ten in decimal, 0x0015 to 0x0025, but
  // only with the repeat flag set. At a million the upper digits, 0x0100, are well past 0x0015 and
  // still give no life.
  for (const Case& c : {Case{"exactly the first", 0, 0x00020000, 0x0002, 1, true, 0x0005, 1},
                        Case{"just below", 0, 0x00019990, 0x0002, 1, false, 0x0002, 0},
                        Case{"the second", 1, 0x00050000, 0x0005, 1, true, 0x0015, 2},
                        Case{"repeating", 2, 0x00150120, 0x0015, 1, true, 0x0025, 2},
                        Case{"no repeat", 2, 0x00150120, 0x0015, 0, false, 0x0015, 2},
                        Case{"a million", 2, 0x01000000, 0x0015, 1, false, 0x0015, 2}}) {
    SCOPED_TRACE(c.name);
    ilextest::ResetRings();
    ilex_wr16(kExtendPointer, table);
    ilex_wr8(kExtendFlag, c.repeat);
    ilex_wr8(kExtendStep, c.step);
    // The score lies with its highest digits first: 0x00150120 is stored as 00, 15, 01, 20 from
    // kScore1 up.
    for (int i = 3; i >= 0; --i) ilex_wr8(kScore1 + uint32_t(i), c.score >> (8 * (3 - i)));
    ilex_wr16(kNextExtend, c.next);
    ilex_wr8(kLives, 2);
    ilex_wr16(kFrameCount, 0x0108);
    CheckExtend();
    EXPECT_EQ(ilex_rd8(kLives), c.life ? 3 : 2);
    EXPECT_EQ(ilex_rd16(kNextExtend), c.next_after);
    EXPECT_EQ(ilex_rd8(kExtendStep), c.step_after);
    if (c.life) {
      EXPECT_EQ(ilextest::Posted(), std::vector<uint16_t>{0x0700});
      EXPECT_EQ(ilextest::Queued(), std::vector<uint8_t>{55});
    }
  }
}

TEST_F(IlexStageChecks, TheRankRisesBy107EveryFiveHundredAndTwelveFramesHeldAtSixtyThree) {
  struct Case {
    uint16_t frame;
    uint8_t rank, fraction;
    uint8_t rank_after, fraction_after;
  };
  // The fraction counts 256ths of a rank and 107 is 0x6B. 0xA0 + 0x6B is 0x10B: the fraction keeps
  // 0x0B and the carry takes rank 10 to 11. At rank 63 the carry is dropped while the fraction
  // still wraps, 0xF0 to 0x5B. Frames 0x0300 and 0x0201 are no multiples of 512 and change
  // nothing.
  for (const Case& c : {Case{0x0200, 10, 0x00, 10, 0x6B}, Case{0x0200, 10, 0xA0, 11, 0x0B},
                        Case{0x0400, 62, 0xA0, 63, 0x0B}, Case{0x0400, 63, 0x00, 63, 0x6B},
                        Case{0x0600, 63, 0xF0, 63, 0x5B}, Case{0x0300, 10, 0x00, 10, 0x00},
                        Case{0x0201, 10, 0x00, 10, 0x00}}) {
    SCOPED_TRACE(c.frame);
    ilex_wr16(kFrameCount, c.frame);
    ilex_wr8(kRank, c.rank);
    ilex_wr8(kRankFraction, c.fraction);
    RaiseRank();
    EXPECT_EQ(ilex_rd8(kRank), c.rank_after);
    EXPECT_EQ(ilex_rd8(kRankFraction), c.fraction_after);
  }
}

TEST_F(IlexStageChecks, APlayerSixteenAboveTheViewsBottomFallsSeventeenDoesNot) {
  struct Case {
    uint16_t above;
    uint8_t lives;
    bool falls;
    std::vector<uint8_t> codes;
  };
  // The last code depends on the lives held at the fall: 49 with two, 47 with the last one.
  for (const Case& c : {Case{16, 2, true, {63, 0, 49}}, Case{16, 1, true, {63, 0, 47}}, Case{17, 2, false, {}},
                        Case{0, 2, true, {63, 0, 49}}}) {
    SCOPED_TRACE(testing::Message() << c.above << " " << int(c.lives));
    ilextest::ResetRings();
    ilex_wr8(kPlayerDead, 0);
    ilex_wr8(kLives, c.lives);
    // A running blink does not save the player from a fall, which also clears the timer. The loop
    // never rewrites kState, so the 5 also keeps a state left by an earlier case from counting as
    // already dying.
    ilex_wr8(pl::kBlinkTimer, 5);
    ilex_wr16(kScrollY, 0x0200);
    ilex_wr16(kPlayerY, 0x0200 + c.above);
    CheckPlayerFall();
    EXPECT_EQ(ilex_rd8(kPlayerDead), c.falls ? 1 : 0);
    EXPECT_EQ(ilex_rd8(pl::kBlinkTimer), c.falls ? 0 : 5);
    EXPECT_EQ(ilextest::Queued(), c.codes);
  }
  // Already dying (state 3, not blinking): dead, nothing more.
  ilextest::ResetRings();
  // The last case left the player level with kScrollY, so he is still within the fall's range
  // here.
  ilex_wr8(pl::kRecord + pl::kState, 3);
  ilex_wr8(pl::kBlinkTimer, 0);
  CheckPlayerFall();
  EXPECT_EQ(ilex_rd8(kPlayerDead), 1);
  EXPECT_TRUE(ilextest::Queued().empty());
}

TEST_F(IlexStageChecks, TheScrollFloorsFollowTheCameraByStage) {
  struct Case {
    uint8_t stage;
    uint16_t scroll_x, min_x;
    uint16_t min_x_after;
    uint8_t scroll_y_high, min_y;
    uint8_t min_y_after;
  };
  // In stages 0, 1 and 3 the x floor rises to 0x0200, which is 0x0100 behind the scroll, but a
  // floor already at 0x0201 is not pulled back. In stages 4 and 5 only the y floor can move: a
  // scroll byte of 6 lifts 3 to 4, while 5 leaves 4 alone. Stages 2 and 6 keep both floors.
  for (const Case& c : {Case{0, 0x0300, 0x0100, 0x0200, 6, 1, 1}, Case{1, 0x0300, 0x0201, 0x0201, 6, 1, 1},
                        Case{3, 0x0300, 0x0200, 0x0200, 6, 1, 1}, Case{4, 0x0300, 0x0100, 0x0100, 6, 3, 4},
                        Case{5, 0x0300, 0x0100, 0x0100, 5, 4, 4}, Case{2, 0x0300, 0x0100, 0x0100, 9, 1, 1},
                        Case{6, 0x0900, 0x0100, 0x0100, 9, 1, 1}}) {
    SCOPED_TRACE(int(c.stage));
    ilex_wr8(kStage, c.stage);
    ilex_wr16(kScrollX, c.scroll_x);
    ilex_wr16(kCameraMinX, c.min_x);
    // Words are stored high byte first, so a byte written at kScrollY sets the scroll's high byte
    // alone.
    ilex_wr8(kScrollY, c.scroll_y_high);
    ilex_wr8(kCameraMinY, c.min_y);
    FollowScrollFloor();
    EXPECT_EQ(ilex_rd16(kCameraMinX), c.min_x_after);
    EXPECT_EQ(ilex_rd8(kCameraMinY), c.min_y_after);
  }
}

}  // namespace
