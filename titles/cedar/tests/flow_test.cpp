// The layer controllers, the difficulty rank with the extra lives, and the
// spawn triggers on a work-RAM fixture with logging neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/system/debug_print.h"
#include "shell/tests/support.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/flow/stage_flow.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/tests/fake_neighbours.h"

namespace {

using coretest::Called;
using coretest::Calls;
using coretest::Hook;
using Log = std::vector<std::string>;

// Base fixture for the tests below. The table-driven tests call SetUp() again between cases, so it
// and its overrides must be able to run repeatedly and leave the same starting point every time.
class Flow : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::Reset();
    said_.Clear();
    // The player record pointer is aimed at player 1's record, so code that goes through the
    // pointer reaches the same bytes the tests write through kWrPlayer1.
    wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kWrPlayer1));
  }
  // The diagnostics since SetUp, one a line.
  size_t Said() const { return size_t(std::count(said_.text().begin(), said_.text().end(), '\n')); }
  // Captures diagnostic text. SetUp clears it, so Said() counts from the latest SetUp, which in a
  // looped test means from the current case.
  shelltest::Diagnostics said_;
  // The word comes back zero-extended: a stored -256 reads as 65280. Comparisons with signed
  // expectations therefore cast to int16_t first.
  static uint32_t W(uint32_t at) { return rd16(cedar_wram(at)); }
  static void SetW(uint32_t at, uint32_t v) { wr16(cedar_wram(at), v); }
  // Speeds are signed with 256 to the pixel, so 256 is one pixel a frame and -128 half a pixel
  // back. The controller's count and routine are not written here; timed cases must set them
  // separately.
  static void Ctrl(uint32_t ctrl, uint8_t mode, int16_t sx, int16_t sy) {
    wr8(cedar_wram(ctrl + kCtrlMode), mode);
    SetW(ctrl + kCtrlSpeedX, uint16_t(sx));
    SetW(ctrl + kCtrlSpeedY, uint16_t(sy));
  }
};

// ---- Layer controllers ----------------------------------------------------------------

void Timed() { Called("timed"); }

// A's count of 3 runs down over frames 1 to 3 while B moves the camera a pixel a frame and C
// counts 9, 8, 7. On frame 4 A's routine runs instead: the camera stays at 3 and C's count stays
// at 7. The area tracking still comes first on all four frames.
TEST_F(Flow, ATimedRoutinesFrameMovesNoLayerAndCountsNoLaterController) {
  Ctrl(kWrCtrlA, kCtrlTimed, 0, 0);
  SetW(kWrCtrlA + kCtrlCount, 3);
  // The controller stores its routine as a 32-bit value, so the host function has to go through
  // cedar_routine_addr before it can be written to work RAM.
  wr32(cedar_wram(kWrCtrlA + kCtrlRoutine), cedar_routine_addr(Timed));
  Ctrl(kWrCtrlB, kCtrlSpeed, 256, 0);
  Ctrl(kWrCtrlC, kCtrlTimed, 0, 0);
  SetW(kWrCtrlC + kCtrlCount, 10);
  for (int frame = 1; frame <= 4; ++frame) {
    Calls().clear();
    cedar_layer_ctrl_run();
    const bool timed = frame == 4;
    EXPECT_EQ(Calls(), timed ? (Log{"cedar_area_track", "timed"}) : Log{"cedar_area_track"}) << frame;
    EXPECT_EQ(W(kWrCameraX + 2), uint32_t(frame < 4 ? frame : 3)) << frame;
    EXPECT_EQ(W(kWrCtrlC + kCtrlCount), uint32_t(frame < 4 ? 10 - frame : 7)) << frame;
  }
}

// The block bits as these cases use them: 1 stops positive x, 2 negative x, 8 positive y and 4
// negative y. A bit for the opposite direction does not stop the move, as the case with -256 and
// bit 0 shows.
TEST_F(Flow, TheCameraMovesBySpeedUnlessItsBlockBitsStopIt) {
  struct Case {
    const char* what;
    int16_t sx, sy;
    uint8_t block;
    // Starting both applied speeds at 7 tells a written 0 from a word left alone. A blocked x
    // speed is recorded as 0, a blocked positive y speed is recorded in full, and a blocked
    // negative y speed leaves the 7.
    uint16_t applied_x_before, applied_y_before;
    int32_t dx, dy;  // pixels a frame
    uint16_t applied_x, applied_y;
  };
  const Case cases[] = {
      {"x +256 free", 256, 0, 0, 7, 7, 1, 0, 256, 0},
      {"x +256 blocked", 256, 0, 1, 7, 7, 0, 0, 0, 0},
      {"x -256 blocked by bit 1", -256, 0, 2, 7, 7, 0, 0, 0, 0},
      {"x -256, bit 0 set only", -256, 0, 1, 7, 7, -1, 0, uint16_t(-256), 0},
      {"y +128 blocked: the speed is kept", 0, 128, 8, 7, 7, 0, 0, 0, 128},
      {"y -128 blocked: the last stays", 0, -128, 4, 7, 7, 0, 0, 0, 7},
      {"y -256 free", 0, -256, 0, 7, 7, 0, -1, 0, uint16_t(-256)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts the case afresh, so positions and applied speeds from the previous row cannot leak
    // into this one.
    SetUp();
    Ctrl(kWrCtrlB, kCtrlSpeed, c.sx, c.sy);
    wr8(cedar_wram(kWrCameraBlock), c.block);
    // The word at +2 is the whole-pixel part of the position. Starting at 100 leaves room to see a
    // move in either direction.
    SetW(kWrCameraX + 2, 100);
    SetW(kWrCameraY + 2, 100);
    SetW(kWrAppliedSpeedX, c.applied_x_before);
    SetW(kWrAppliedSpeedY, c.applied_y_before);
    cedar_layer_motion();
    EXPECT_EQ(int16_t(W(kWrCameraX + 2)), 100 + c.dx);
    EXPECT_EQ(int16_t(W(kWrCameraY + 2)), 100 + c.dy);
    EXPECT_EQ(W(kWrAppliedSpeedX), c.applied_x);
    EXPECT_EQ(W(kWrAppliedSpeedY), c.applied_y);
  }
  // Follow mode ignores the speeds, follows and runs the stage timer.
  SetUp();
  // Both mode bits are set together with nonzero speeds, to show that follow takes precedence: a
  // speed of 256 would have put the camera at 1, yet x remains 0.
  Ctrl(kWrCtrlB, kCtrlFollow | kCtrlSpeed, 256, 256);
  cedar_layer_motion();
  EXPECT_EQ(Calls(), (Log{"cedar_camera_follow", "cedar_timer_tick"}));
  EXPECT_EQ(W(kWrCameraX + 2), 0u);
}

// A and C treat speeds differently. Layer A takes x movement from a negative speed but not from a
// positive one, while its y speed of 512 gives two pixels. C moves both ways, and without the
// speed bit it does not move at all.
TEST_F(Flow, LayersAAndCMoveByTheirSpeedsAndTheThirdPlaneWrapsAt512) {
  struct Case {
    const char* what;
    uint32_t ctrl;
    uint8_t mode;
    int16_t sx, sy;
    uint32_t pos_x, pos_y;
    int32_t dx, dy;
  };
  const Case cases[] = {
      {"A: a negative x speed", kWrCtrlA, kCtrlSpeed, -256, 0, kWrLayerAX, kWrLayerAY, -1, 0},
      {"A: a positive x speed moves nothing", kWrCtrlA, kCtrlSpeed, 256, 0, kWrLayerAX, kWrLayerAY, 0, 0},
      {"A: y both ways", kWrCtrlA, kCtrlSpeed, 0, 512, kWrLayerAX, kWrLayerAY, 0, 2},
      {"C: both ways", kWrCtrlC, kCtrlSpeed, 256, -256, kWrLayerCX, kWrLayerCY, 1, -1},
      {"C: no speed mode", kWrCtrlC, 0, 256, -256, kWrLayerCX, kWrLayerCY, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Ctrl(c.ctrl, c.mode, c.sx, c.sy);
    SetW(c.pos_x + 2, 50);
    SetW(c.pos_y + 2, 50);
    cedar_layer_motion();
    EXPECT_EQ(int16_t(W(c.pos_x + 2)), 50 + c.dx);
    EXPECT_EQ(int16_t(W(c.pos_y + 2)), 50 + c.dy);
  }
  SetUp();
  Ctrl(kWrCtrlC, kCtrlDirect, 256, 128);
  // The plane's position is 16.16 fixed point and the speed is scaled by 256 before it is added.
  // Here 511 plus one pixel reaches 512 and wraps to 0, and the expected 0 covers the whole long:
  // the fraction 0x00ab is dropped too. The y speed of 128 adds 128 * 256, half a pixel.
  wr32(cedar_wram(kWrThirdPlaneX), 511u << 16 | 0x00ab);
  wr32(cedar_wram(kWrThirdPlaneY), 3u << 16);
  cedar_layer_motion();
  EXPECT_EQ(rd32(cedar_wram(kWrThirdPlaneX)), 0u);
  EXPECT_EQ(rd32(cedar_wram(kWrThirdPlaneY)), (3u << 16) + 128 * 256);
}

// ---- Rank ------------------------------------------------------------------------------

class Rank : public Flow {
 protected:
  void SetUp() override {
    Flow::SetUp();
    // The switches read inverted, so 0xff, with no bit pulled low, is setting 0. A test that wants
    // setting n writes ~n.
    cedar_setting_switch(1) = 0xff;
    wr8(cedar_wram(kWrInGame), 1);
  }
  // Read as signed, so a rank that fell below zero would show as negative instead of as a large
  // positive number.
  static int16_t Value() { return int16_t(rd16(cedar_game_record(kGrRank))); }
  // The frames until the rank first differs from `from`, and the state.
  static int Step() {
    // Runs the timer for a single frame and returns the rank it leaves. Callers count the frames
    // themselves.
    cedar_rank_timer_step();
    return Value();
  }
};

// From 40, ten steps of 8 reach 120. The first comes at frame 3600 and the tenth at 3600 + 9 * 900
// = 11700.
TEST_F(Rank, SettingZeroStepsEightAfter3600ThenEvery900FramesTo120AndStops) {
  cedar_rank_settings_load();
  EXPECT_EQ(W(kWrRankFirstDelay), 3600u);
  EXPECT_EQ(W(kWrRankInterval), 900u);
  EXPECT_EQ(W(kWrRankStart), 40u);
  EXPECT_EQ(W(kWrRankStart2), 64u);
  cedar_rank_setup();
  EXPECT_EQ(Value(), 40);
  std::vector<int> changes;  // frames at which the rank changed
  int last = Value();
  // The loop runs three intervals past the tenth step, so a rank that kept climbing beyond 120
  // would show up as an eleventh change.
  for (int frame = 1; frame <= 3600 + 12 * 900; ++frame) {
    if (Step() != last) changes.push_back(frame), last = Value();
  }
  ASSERT_EQ(changes.size(), 10u);
  EXPECT_EQ(changes[0], 3600);
  EXPECT_EQ(changes[1], 4500);
  EXPECT_EQ(changes[9], 3600 + 9 * 900);
  EXPECT_EQ(Value(), 120);
  EXPECT_EQ(W(kWrRankState), 4u);
}

// 16 + 13 * 8 = 120. Arriving at 120 leaves the timer in state 2; it is the following step, which
// finds no room to climb, that moves it to state 4 without changing the rank.
TEST_F(Rank, AStartOf16Reaches120OnTheThirteenthStepAndTheFourteenthStops) {
  cedar_setting_switch(1) = uint8_t(~2);  // setting 2: start 16
  cedar_rank_settings_load();
  cedar_rank_setup();
  EXPECT_EQ(Value(), 16);
  // With the delay and both interval words at 1, every call becomes a step. These writes must
  // follow cedar_rank_setup, which loads the delay count itself and would overwrite a value set
  // earlier.
  SetW(kWrRankDelayCount, 1);
  SetW(kWrRankInterval, 1);
  SetW(kWrRankIntervalCount, 1);
  for (int step = 1; step <= 13; ++step) Step();
  EXPECT_EQ(Value(), 120);
  EXPECT_EQ(W(kWrRankState), 2u);  // reaching exactly 120 keeps the timer
  Step();
  EXPECT_EQ(Value(), 120);
  EXPECT_EQ(W(kWrRankState), 4u);
}

TEST_F(Rank, TheSetUpByPlayerState) {
  const uint32_t p = cedar_wram(kWrPlayer1);
  // The starts and delays are loaded once for all rows. The loop does not call SetUp, so each row
  // has to write every player and rank field it depends on.
  cedar_rank_settings_load();
  struct Case {
    const char* what;
    bool in_game, titles;
    uint8_t given, down, second;
    int16_t own, rank_before;
    int16_t rank, own_after;
    uint16_t delay;
  };
  // A new player takes the first start, 40, or the second, 64, when the +59 byte is set. A player
  // who already has a rank gets his own less 8: 48 becomes 40. The continue goes from 4 to 0, not
  // to -4. The demo and the titles use 40 with the longer delay of 5400 frames.
  const Case cases[] = {
      {"a new player", true, false, 0, 0, 0, 0, 0, 40, 40, 3600},
      {"a new player with +59", true, false, 0, 0, 1, 0, 0, 64, 64, 3600},
      {"a player with a rank: 8 off his own", true, false, 1, 0, 0, 48, 0, 40, 40, 3600},
      {"a continue with rank 4: 0", true, false, 1, 1, 0, 0, 4, 0, 0, 0},
      {"the attract demo", false, false, 0, 0, 0, 0, 0, 40, 0, 5400},
      {"the title sequence", true, true, 0, 0, 0, 0, 0, 40, 0, 5400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr8(cedar_wram(kWrInGame), c.in_game);
    SetW(kWrSetupAnywhere, c.titles);
    wr8(p + kPlRankGiven, c.given);
    wr8(p + kPlRankDown, c.down);
    wr8(p + kPlSecondRank, c.second);
    wr16(p + kPlRank, uint16_t(c.own));
    wr16(cedar_game_record(kGrRank), uint16_t(c.rank_before));
    SetW(kWrRankDelayCount, 0);
    cedar_rank_setup();
    EXPECT_EQ(Value(), c.rank);
    // The own_after values in the demo and title rows are placeholders; the player's own rank is
    // compared for real play only.
    if (c.in_game && !c.titles) {
      EXPECT_EQ(int16_t(rd16(p + kPlRank)), c.own_after);
    }
    EXPECT_EQ(W(kWrRankDelayCount), c.delay);
    // The rank-down mark must be clear after the set-up in every row, so one continue lowers the
    // rank once.
    EXPECT_EQ(rd8(p + kPlRankDown), 0u);
  }
}

TEST_F(Rank, ExtraLivesAt30000And60000ThenEvery70000BelowHalfAMillion) {
  const uint32_t p = cedar_wram(kWrPlayer1);
  // The entry (3, 6, 7).
  wr32(cedar_game_record(kGrExtraLifeEntry), Addr(cedar_extra_life_settings) + cedar_extra_life_settings[0]);
  // The threshold is BCD in units of 10,000, compared with the upper digits of the score: 0x0003
  // stands for 30,000. It has to agree with the first number of the entry chosen above.
  wr16(p + kPlExtraLife, 0x0003);
  wr8(p + kPlLives, 3);
  struct Step {
    uint32_t score;  // BCD, the top four bytes' digits
    uint8_t lives;
    uint16_t threshold, state;
  };
  // Stores the digits highest byte first, so 0x00130000 is written as 00 13 00 00 and means
  // 130,000.
  const auto score = [p](uint32_t bcd) {
    for (int i = 0; i < 4; ++i) wr8(p + kPlScore + uint32_t(i), bcd >> (24 - 8 * i));
  };
  // At 30,000 the threshold moves to 6 and the state to 2. At 60,000 it becomes 6 + 7 = 13, held
  // as 0x0013, with state 4. From there each award adds 7 again: 0x0013 becomes 0x0020. The
  // repeated 130,000 shows that one score does not pay twice.
  const Step steps[] = {
      {0x00029990, 3, 0x0003, 0}, {0x00030000, 4, 0x0006, 2}, {0x00059990, 4, 0x0006, 2},
      {0x00060000, 5, 0x0013, 4}, {0x00130000, 6, 0x0020, 4}, {0x00130000, 6, 0x0020, 4},
  };
  for (const Step& s : steps) {
    score(s.score);
    Calls().clear();
    cedar_extra_life_check();
    EXPECT_EQ(rd8(p + kPlLives), s.lives) << std::hex << s.score;
    EXPECT_EQ(rd16(p + kPlExtraLife), s.threshold) << std::hex << s.score;
    EXPECT_EQ(rd16(p + kPlExtraState), s.state) << std::hex << s.score;
  }
  // None at 500,000 and above, even with a threshold below.
  score(0x00500000);
  cedar_extra_life_check();
  EXPECT_EQ(rd8(p + kPlLives), 6u);
  // None while the life-lost flag is set, or outside play.
  score(0x00200000);
  // 200,000 meets the waiting threshold of 0x0020 exactly, so the flag is what withholds the life
  // here, and the cleared in-game byte is what withholds it in the next check.
  wr8(cedar_game_record(kGrLifeLost), 1);
  cedar_extra_life_check();
  wr8(cedar_game_record(kGrLifeLost), 0);
  wr8(cedar_wram(kWrInGame), 0);
  cedar_extra_life_check();
  EXPECT_EQ(rd8(p + kPlLives), 6u);
  // No diagnostic may have appeared up to this point, so the single one expected below belongs to
  // the state outside the table.
  EXPECT_EQ(Said(), 0u);
  // A state outside the table (a checkpoint's +62 of 6) does nothing.
  wr8(cedar_wram(kWrInGame), 1);
  // The states used above are 0, 2 and 4. Play is switched on again first, because otherwise the
  // check would stop before looking at the state.
  wr16(p + kPlExtraState, 6);
  cedar_extra_life_check();
  EXPECT_EQ(rd8(p + kPlLives), 6u);
  EXPECT_EQ(Said(), 1u);
  // Addition is by decimal digit: 6 + 7 gives 13 with a carry, and 0999 + 1 carries through three
  // digits.
  EXPECT_EQ(cedar_bcd_add4(0x0006, 0x0007), 0x0013);
  EXPECT_EQ(cedar_bcd_add4(0x0999, 0x0001), 0x1000);
}

// ---- Triggers --------------------------------------------------------------------------

class Triggers : public Flow {
 protected:
  // Refills the fake pool and installs its hooks again, so a looped case starts with all 16
  // records available.
  void SetUp() override {
    Flow::SetUp();
    taken_ = 0;
    room_ = 16;
    // Pool H as its build leaves it: its highest record first.
    Hook("cedar_obj_alloc_h", [this] {
      // room_ is the number of records the pool will hand out. Lowering it imitates a full pool,
      // reported to the caller as 0 in d0.
      if (taken_ == room_) {
        set_w(cedar_cpu.d0, 0);
        return;
      }
      // Records go out from 15 downwards, so the first loaded entry is found at Record(15) and the
      // third at Record(13).
      cedar_cpu.a0 = Record(15 - taken_++);
      set_w(cedar_cpu.d0, 1);
    });
    // The fake only logs and leaves the record untouched, so the cleared state byte that the leave
    // tests expect must come from the trigger pass itself.
    Hook("cedar_obj_free_h", [] { Called("freed"); });
  }
  static uint32_t Record(int i) { return cedar_wram(kWrPoolH) + kCedarTriggerRecordBytes * uint32_t(i); }
  // A record waiting for the camera: its rectangle, leave kind, delay,
  // action kind and value.
  static uint32_t Put(int i, uint16_t left, uint16_t width, uint16_t bottom, uint16_t height, uint8_t leave, uint8_t delay,
                      uint16_t action, uint32_t value, uint16_t section = 0) {
    // Fills a record directly, without going through the allocator, so taken_ does not change.
    // State 1 marks it as waiting, and the delay is written both as the running count and as its
    // reload value.
    const uint32_t r = Record(i);
    wr8(r + kTrigState, 1);
    wr16(r + kTrigLeft, left);
    wr16(r + kTrigWidth, width);
    wr16(r + kTrigBottom, bottom);
    wr16(r + kTrigHeight, height);
    wr8(r + kTrigLeave, leave);
    wr8(r + kTrigDelay, delay);
    wr8(r + kTrigDelayStart, delay);
    wr16(r + kTrigAction, action);
    wr32(r + kTrigValue, value);
    wr16(r + kTrigSection, section);
    return r;
  }
  static void Camera(uint16_t x, uint16_t y) {
    SetW(kWrCameraX + 2, x);
    SetW(kWrCameraY + 2, y);
  }
  // The frame counter is set explicitly because the leave checks are spread over frames by it.
  static void Pass(uint8_t frame) {
    wr8(cedar_wram(kWrFrameCounter), frame);
    cedar_trigger_pass();
  }
  int taken_ = 0, room_ = 16;
};

void Action() { Called("action"); }

TEST_F(Triggers, ADelayOf30ActsOnThe31stFrameInsideThenEvery31) {
  // State 4 is where the loader ends up once it has finished, so the records put by hand are the
  // ones in play. Their leave kind of 12 keeps them from being freed during the test.
  SetW(kWrTriggerState, 4);
  Put(0, 100, 50, 0, 10, 12, 30, 0, cedar_routine_addr(Action));
  Put(1, 100, 50, 0, 10, 12, 0, 0, cedar_routine_addr(Action));
  // The frame spent outside must not use up any of the delay: if it did, record 0 would act on
  // frame 30 of the loop instead of 31.
  Camera(99, 0);  // left of the rectangle: outside
  Pass(1);
  EXPECT_TRUE(coretest::CallsOf({"action"}).empty());
  Camera(120, 5);
  std::vector<int> delay30;
  int delay0 = 0;
  for (int frame = 1; frame <= 93; ++frame) {
    Calls().clear();
    Pass(uint8_t(frame));
    // Record 0 lies first in address order; record 1 acts every frame.
    const Log calls = coretest::CallsOf({"action"});
    delay0 += 1;
    // Two calls mean that both records acted. The delay of 30 counts down for 30 frames, acts on
    // the next and reloads, hence 31, 62 and 93.
    if (calls.size() == 2) delay30.push_back(frame);
    else ASSERT_EQ(calls.size(), 1u) << frame;
  }
  EXPECT_EQ(delay30, (std::vector<int>{31, 62, 93}));
  EXPECT_EQ(delay0, 93);
}

TEST_F(Triggers, TheActionKindsDispatchByKindOverFour) {
  SetW(kWrTriggerState, 4);
  Camera(10, 10);
  // Kinds go in groups of four, and the list takes both ends of the used groups: 0 to 3 call the
  // value as a routine, 12 to 15 start the loopers, 16 to 19 the flyer generator. Groups 1 and 2,
  // and those from 20 up, do nothing.
  const struct {
    uint16_t kind;
    const char* call;
  } kinds[] = {{0, "action"}, {3, "action"}, {4, nullptr}, {11, nullptr}, {12, "loopers"},
               {15, "loopers"}, {16, "gen38"}, {19, "gen38"}, {20, nullptr}, {200, nullptr}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    Put(0, 0, 100, 0, 100, 12, 0, k.kind, cedar_routine_addr(Action));
    Calls().clear();
    Pass(1);
    // The loopers and the generator are not logged by name, so they are recognised by what they
    // leave in the record and added to the log by hand.
    Log calls = coretest::CallsOf({"action"});
    // The loopers' event starts: its reload +9 becomes 30.
    if (rd8(Record(0) + kTrigDelayStart) == 30) calls.push_back("loopers");
    // The flyer generator's first run starts it: its state +20 becomes 2.
    if (rd8(Record(0) + 20) == 2) calls.push_back("gen38");
    EXPECT_EQ(calls, k.call ? Log{k.call} : Log{});
    // Wipes those marks. Put() does not write +20, so a 2 left by one kind would otherwise be
    // counted for the next.
    wr8(Record(0) + kTrigState, 0);
    wr8(Record(0) + kTrigDelayStart, 0);
    wr8(Record(0) + 20, 0);
  }
}

TEST_F(Triggers, EachLeaveCheckFreesAtItsBoundaryStaggeredByIndex) {
  SetW(kWrTriggerState, 4);
  // The boundaries follow from the rectangle. Its right edge is 1100: the camera at 1676 is 576
  // past it and keeps it, 1677 frees it. To the left, 1000 - 425 = 575 keeps and 576 frees.
  // Upwards the edge is 300 + 50 = 350: 606 is 256 past it and keeps, 607 frees.
  struct Case {
    const char* what;
    uint8_t kind;
    uint16_t section, word;
    uint16_t keep_x, keep_y, free_x, free_y;
  };
  // The rectangle: left 1000, width 100, bottom 300, height 50.
  const Case cases[] = {
      {"0: passed going right", 0, 0, 0, 1676, 0, 1677, 0},
      {"1: the same", 1, 0, 0, 1676, 0, 1677, 0},
      {"2: far to its left", 2, 0, 0, 425, 0, 424, 0},
      {"4: passed going up", 4, 0, 0, 0, 606, 0, 607},
      {"7: the same", 7, 0, 0, 0, 606, 0, 607},
      {"8: an earlier section", 8, 2, 3, 0, 0, 0, 0},
      {"8: the same section: as 0", 8, 3, 3, 1676, 0, 1677, 0},
      {"10: another section", 10, 2, 3, 0, 0, 0, 0},
      {"10: the same section: as 2", 10, 3, 3, 425, 0, 424, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    SetW(kWrTriggerState, 4);
    SetW(kWrSectionWord, c.word);
    // Rows with both keep coordinates at 0 are freed for their section alone, wherever the camera
    // is, so they have no keeping position to try.
    const bool always = c.keep_x == 0 && c.keep_y == 0;
    if (!always) {
      const uint32_t r = Put(3, 1000, 100, 300, 50, c.kind, 0, 0, 0, c.section);
      Camera(c.keep_x, c.keep_y);
      // The check falls due when frame plus index reaches a multiple of 32. Index 12 is checked at
      // frame 20 (sum 32) and frame 52 (sum 64), but not at frame 21 (sum 33).
      Pass(uint8_t(32 - 12));  // index 12 (the fourth record): checked
      EXPECT_EQ(rd8(r + kTrigState), 1u) << "kept";
    }
    const uint32_t r = Put(3, 1000, 100, 300, 50, c.kind, 0, 0, 0, c.section);
    Camera(always ? 0 : c.free_x, always ? 1 : c.free_y);
    Pass(uint8_t(33 - 12));  // not this record's frame
    EXPECT_EQ(rd8(r + kTrigState), 1u) << "not its frame";
    Calls().clear();
    Pass(uint8_t(64 - 12));
    EXPECT_EQ(rd8(r + kTrigState), 0u) << "freed";
    EXPECT_EQ(coretest::CallsOf({"freed"}).size(), 1u);
  }
  // Kinds of 12 and more are never freed.
  SetUp();
  SetW(kWrTriggerState, 4);
  const uint32_t r = Put(3, 1000, 100, 300, 50, 12, 0, 0, 0);
  // Far past both the right and upper boundaries, on a frame when the record is due for checking,
  // so the kind alone keeps it.
  Camera(30000, 30000);
  Pass(uint8_t(32 - 12));
  EXPECT_EQ(rd8(r + kTrigState), 1u);
}

// A block: count - 1, entries, terminator.
#define LE16(v) uint8_t((v) & 255), uint8_t(((v) >> 8) & 255)
#define LE32(v) uint8_t((v) & 255), uint8_t(((v) >> 8) & 255), uint8_t(((v) >> 16) & 255), uint8_t(((v) >> 24) & 255)
// One 18-byte list entry: left, width, bottom, height, leave kind, delay, section, action and
// value. The size assertion on the list below depends on this length.
#define ENTRY(left, delay, value) LE16(left), LE16(10), LE16(20), LE16(30), 4, delay, LE16(7), LE16(12), LE32(value)

TEST_F(Triggers, TheLoaderKeepsTwoBlocksAheadOfTheScriptOneBlockAFrame) {
  // The walk's list (list 0): blocks of 4, 1, 0, 0, 4 (the troop's two
  // generators among them), 0, 0, 3, 0 and 1 entries.
  SetW(kWrTriggerSelect, 0);
  std::vector<uint32_t> blocks;
  // The block count may run to the script progress plus two, rising by at most one per call. At
  // progress 0 it goes 1, 2 and holds at 2; each advance of the progress lets one more block in.
  for (uint16_t progress : {0, 0, 0, 1, 1, 2, 3, 3, 3}) {
    SetW(kWrScriptProgress, progress);
    cedar_trigger_load();
    blocks.push_back(W(kWrTriggerBlocks));
  }
  EXPECT_EQ(blocks, (std::vector<uint32_t>{1, 2, 2, 3, 3, 4, 5, 5, 5}));
  EXPECT_EQ(taken_, 4 + 1 + 4);
  EXPECT_EQ(W(kWrTriggerState), 2u);
  // Entry fields of the first: left 0, width 1056, bottom 0, height 255,
  // leave 0, delay 0, action 0, value 6 (the hopper generator); of the
  // third: left 100, width 400, delay 150 (also the start), value 4 (the
  // bird).
  const uint32_t r = Record(15), bird = Record(13);
  EXPECT_EQ(rd8(r + kTrigState), 1u);
  EXPECT_EQ(rd16(r + kTrigLeft), 0u);
  EXPECT_EQ(rd16(r + kTrigWidth), 1056u);
  EXPECT_EQ(rd16(r + kTrigHeight), 255u);
  EXPECT_EQ(rd8(r + kTrigDelay), 0u);
  // The list holds a small number, which the loader replaces with the matching routine address, so
  // the record can be acted on without another lookup.
  EXPECT_EQ(rd32(r + kTrigValue), cedar_routine_addr(cedar_hopper_gen_start));
  EXPECT_EQ(rd16(bird + kTrigLeft), 100u);
  EXPECT_EQ(rd16(bird + kTrigWidth), 400u);
  EXPECT_EQ(rd8(bird + kTrigDelay), 150u);
  EXPECT_EQ(rd8(bird + kTrigDelayStart), 150u);
  EXPECT_EQ(rd32(bird + kTrigValue), cedar_routine_addr(cedar_walk_bird_trigger));
  // The last block's terminator ended the loading for good.
  SetW(kWrScriptProgress, 10);
  // Five blocks remain, so the last two calls find the loading finished. The final block's entry
  // is taken, bringing the records to 13, but the count stays at 9 because the terminator ends the
  // loading instead.
  for (int i = 0; i < 7; ++i) cedar_trigger_load();
  EXPECT_EQ(W(kWrTriggerState), 4u);
  EXPECT_EQ(W(kWrTriggerBlocks), 9u);
  EXPECT_EQ(taken_, 13);
}

TEST_F(Triggers, EmptyBlocksAFullPoolAndValuesOutsideTheTable) {
  // Count -1; two entries with pool H holding one (the second dropped),
  // and an entry with value 23 (not loaded); then the end.
  alignas(2) static const uint8_t kList[] = {
      LE16(0xffff), LE16(0),
      LE16(1),      ENTRY(1, 5, 21), ENTRY(2, 5, 22), LE16(0),
      LE16(0),      ENTRY(3, 5, 23), LE16(1),
  };
  // Two bytes each for the counts and terminators and 18 for an entry. A terminator of 0 means
  // another block follows and 1 ends the list.
  static_assert(sizeof kList == 4 + 2 + 36 + 2 + 2 + 18 + 2);
  // State 2 is loading in progress, so the loader continues from the pointer set here and does not
  // choose a list. A progress of 5 keeps the two-block limit out of the way.
  SetW(kWrTriggerState, 2);
  wr32(cedar_wram(kWrTriggerNext), Addr(kList));
  SetW(kWrScriptProgress, 5);
  room_ = 1;
  cedar_trigger_load();
  EXPECT_EQ(W(kWrTriggerBlocks), 1u);
  EXPECT_EQ(taken_, 0);
  // The second entry finds no record, yet its bytes must still be stepped over; otherwise the
  // terminator and the next block would be read from the wrong place.
  cedar_trigger_load();
  EXPECT_EQ(W(kWrTriggerBlocks), 2u);
  EXPECT_EQ(taken_, 1);
  EXPECT_EQ(rd32(Record(15) + kTrigValue), 4u);
  EXPECT_EQ(rd16(Record(15) + kTrigSection), 7u);
  EXPECT_EQ(rd8(Record(15) + kTrigLeave), 4u);
  // With the pool open again, the third block's entry can be missing only because of its value.
  // The unchanged taken_ shows that no record was taken for it.
  room_ = 16;
  cedar_trigger_load();
  EXPECT_EQ(W(kWrTriggerState), 4u);
  EXPECT_EQ(taken_, 1);
  // The single diagnostic is for value 23, so the entry dropped for lack of a record went
  // unreported.
  ASSERT_EQ(Said(), 1u);
  EXPECT_NE(said_.text().find("value 23"), std::string::npos);
  // A selector past the stage lists loads nothing.
  SetUp();
  // The SetUp above cleared the captured text, so the one diagnostic expected here comes from this
  // selector.
  SetW(kWrTriggerSelect, 48);
  cedar_trigger_load();
  EXPECT_EQ(W(kWrTriggerState), 4u);
  EXPECT_EQ(taken_, 0);
  EXPECT_EQ(Said(), 1u);
}

TEST_F(Triggers, TheTitleSequencesScreensTakeTheirListsByTheSelectBytes) {
  const uint8_t expected_state[6] = {2, 2, 4, 2, 2, 4};
  for (uint8_t screen = 0; screen < 6; ++screen) {
    SetUp();
    SetW(kWrSetupAnywhere, 1);
    wr8(cedar_wram(kWrTitleScreen), screen);
    cedar_trigger_load();
    EXPECT_EQ(W(kWrTriggerState), expected_state[screen]) << int(screen);
    // A list of the screens counts from block 2.
    if (expected_state[screen] == 2) {
      // The select byte goes in fours starting from 4, so 4 picks list 0 and 8 picks list 1. The
      // pointer still stands at the list's beginning after the call: with the count already at 2
      // and no script progress, no block is due yet.
      EXPECT_EQ(rd32(cedar_wram(kWrTriggerNext)), Addr(cedar_scene_trigger_lists[cedar_scene_trigger_select[screen] / 4 - 1]));
    }
  }
}

// ---- The stage opening's set-up -------------------------------------------------------

TEST_F(Flow, TheOpeningsSetUpTakesStageTensScrollsAndBeginsTheStageBetweenItsTwoDisplayWords) {
  std::vector<uint16_t> display_at;
  for (const char* name : {"cedar_clear_sprite_tables", "cedar_task_sleep_frame", "cedar_stage_begin"})
    Hook(name, [&display_at] { display_at.push_back(uint16_t(W(kWrLayerControl))); });
  // Stage and area start at values other than the expected 10 and 0, so the test sees that both
  // are really written.
  wr8(cedar_wram(kWrStage), 3);
  wr8(cedar_wram(kWrArea), 1);
  // The filler makes a 0 that was written distinguishable from a word never touched, and the
  // 0x7777 expected at 0x6a2 shows that the set-up does not clear the whole range.
  for (uint32_t at = 0x68a; at < 0x6ce; at += 2) SetW(at, 0x7777);
  cedar_stage_opening_setup();
  EXPECT_EQ(Calls(), (Log{"cedar_clear_sprite_tables", "cedar_task_sleep_frame", "cedar_stage_begin"}));
  EXPECT_EQ(display_at, (std::vector<uint16_t>{4800, 4800, 4800}));
  // The hooks sampled 4800 during all three calls, so the second display word must be stored after
  // cedar_stage_begin returns.
  EXPECT_EQ(W(kWrLayerControl), 4806u);
  EXPECT_EQ(rd8(cedar_wram(kWrStage)), 10);
  EXPECT_EQ(rd8(cedar_wram(kWrArea)), 0);
  const struct {
    uint32_t at, value;
  } kWords[] = {{0x6a0, 0},    {0x6a6, 0},   {0x6ba, 0},   {0x6c0, 0},   {0x68a, 0},      {0x690, 0},
                {0x6aa, 1024}, {0x6b0, 1024}, {0x6c4, 256}, {0x6ca, 256}, {0x694, 256},    {0x69a, 256},
                {0x6a2, 0x7777}};  // a word between them is left alone
  for (const auto& w : kWords) EXPECT_EQ(W(w.at), w.value) << std::hex << w.at;
}

}  // namespace
