// The controller vibration's requests and the practice mode's dummy and
// input recorder, on the records themselves.
#include <gtest/gtest.h>

#include <cstring>

#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/flow/practice.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/system/vibration.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

struct VibrationFixture : ::testing::Test {
  void SetUp() override {
    damsontest::ResetGameRecords();
    game_state.vibration = 1;
    game_state.vib_target = 3;
    flow_state = FlowState{};
    for (int side = 0; side < 2; ++side) {
      player_works[side] = PlayerWork{};
      player_works[side].side = uint8_t(side);
      player_works[side].vitality = 144;
      pad_buffers[side] = PadBuffer{0, kPadDigital, 0xFF, 0xFF, {}};
    }
    std::memset(vib_records, 0, sizeof vib_records);
    vib_skip = 0;
    vib_pad_answers = {1, 6, 1};
    vib_setup_done(0) = vib_setup_done(1) = 1;
  }
  void TearDown() override {
    for (PadBuffer& b : pad_buffers) b = PadBuffer{};
  }
  static const VibSlot& Pad(int record) { return vib_records[record].slots[0]; }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      vib_pad_frame(0, &pad_buffers[0]);
      vib_pad_frame(16, &pad_buffers[1]);
    }
  }
};

TEST_F(VibrationFixture, WithTheFeatureOffOrOutOfPlayNoRecordChanges) {
  struct Case {
    const char* what;
    uint8_t option, ending, mode, sub_mode;
    uint16_t level0;
  };
  const Case cases[] = {
      {"option off", 0, 0, 0, 0, 0},        {"option 2", 2, 0, 0, 0, 0},
      {"flow level 0 above 4", 1, 0, 0, 0, 5}, {"the ending", 1, 1, 0, 0, 0},
      {"practice sub-mode 2", 1, 0, 3, 2, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    game_state.vibration = c.option;
    game_state.ending_flag = c.ending;
    game_settings.game_mode = c.mode;
    game_state.sub_mode = c.sub_mode;
    flow_state.step0 = c.level0;
    VibrationRecord before[2];
    std::memcpy(before, vib_records, sizeof before);
    EXPECT_EQ(vib_request(0, 5, 0), 0) << c.what;
    EXPECT_EQ(std::memcmp(before, vib_records, sizeof before), 0) << c.what;
  }
}

TEST_F(VibrationFixture, TargetsAndTypesChooseThePadsAndTheirSets) {
  // Code 1: set A (2, 200, 10) on the side's pad, set B (0, 200, 16) on the
  // other: the countdown tells which set a pad got.
  struct Case {
    const char* what;
    uint8_t target;
    int side, code, type;
    uint8_t pad0, pad16;
  };
  const Case cases[] = {
      {"pad 0, side 0", 1, 0, 1, 0, 10, 0},    {"pad 0, side 1", 1, 1, 1, 0, 16, 0},
      {"pad 16, side 1", 2, 1, 1, 0, 0, 10},   {"pad 16, side 0", 2, 0, 1, 0, 0, 16},
      {"both, side 0", 3, 0, 1, 0, 10, 16},    {"both, side 1", 3, 1, 1, 0, 16, 10},
      {"both, type 1, side 0", 3, 0, 1, 1, 16, 0}, {"both, type 1, side 1", 3, 1, 1, 1, 0, 16},
      {"bit 7 skips the other pad", 3, 0, 0x81, 0, 10, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    game_state.vib_target = c.target;
    vib_request(c.side, c.code, c.type);
    EXPECT_EQ(Pad(0).countdown, c.pad0) << c.what;
    EXPECT_EQ(Pad(1).countdown, c.pad16) << c.what;
    EXPECT_EQ(vib_skip, 0) << c.what;
  }
  // Set A of kind 2: motor A by the value, motor B 1; set B of kind 0:
  // motor A alone.
  SetUp();
  vib_request(0, 1, 0);
  EXPECT_EQ(Pad(0).motor_a, 200);
  EXPECT_EQ(Pad(0).motor_b, 1);
  EXPECT_EQ(Pad(1).motor_a, 200);
  EXPECT_EQ(Pad(1).motor_b, 0);
  // Type 2 only holds back the next request's other pad.
  SetUp();
  EXPECT_EQ(vib_request(1, 1, 2), 0);
  EXPECT_EQ(Pad(0).active + Pad(1).active, 0);
  vib_request(0, 1, 0);
  EXPECT_EQ(Pad(0).countdown, 10);
  EXPECT_EQ(Pad(1).active, 0);
}

TEST_F(VibrationFixture, ALowerPriorityIsRefusedAndAnEqualOrHigherOneReplacesBoth) {
  vib_request(0, 5, 0);  // priority 6: A (2, 240, 70), B (2, 150, 40)
  EXPECT_EQ(Pad(0).motor_a, 240);
  EXPECT_EQ(Pad(1).motor_a, 150);
  Frames(3);
  EXPECT_EQ(vib_request(0, 0, 0), 1);  // priority 1: refused with it
  EXPECT_EQ(Pad(0).countdown, 67);
  EXPECT_EQ(Pad(0).motor_a, 240);
  vib_request(0, 5, 0);  // equal: started again
  EXPECT_EQ(Pad(0).countdown, 70);
  EXPECT_EQ(Pad(1).countdown, 40);
  vib_request(0, 8, 0);  // higher: (2, 200, 30) and (2, 180, 30)
  EXPECT_EQ(Pad(0).motor_a, 200);
  EXPECT_EQ(Pad(1).motor_a, 180);
  EXPECT_EQ(Pad(0).priority, 8);
}

TEST_F(VibrationFixture, WhileAVitalityIsNegativeEveryRequestIsTheKnockOut) {
  player_works[1].vitality = -1;
  vib_request(0, 0, 0);
  EXPECT_EQ(Pad(0).motor_a, 255);
  EXPECT_EQ(Pad(0).countdown, 100);
  EXPECT_EQ(Pad(1).countdown, 100);
  EXPECT_EQ(Pad(0).priority, 9);
}

TEST_F(VibrationFixture, AnActiveSlotKeepsItsValuesToItsEnd) {
  // Without a pad mode the slot holds motor A 64 and motor B 1.
  for (int mode : {1, 0}) {
    SetUp();
    vib_pad_answers.mode = mode;
    ASSERT_EQ(vib_pad_start(0, &pad_buffers[0], 0, 120, 12), 1);
    Frames(5);
    EXPECT_EQ(vib_pad_start(0, &pad_buffers[0], 1, 250, 90), 0);
    EXPECT_EQ(Pad(0).countdown, 7);
    EXPECT_EQ(Pad(0).motor_a, mode != 0 ? 120 : 64);
    EXPECT_EQ(Pad(0).motor_b, mode != 0 ? 0 : 1);
    Frames(6);
    EXPECT_EQ(Pad(0).active, 1);
    Frames(1);
    EXPECT_EQ(Pad(0).active, 0);
    EXPECT_EQ(Pad(0).motor_a, 0);
  }
  // A pad that did not answer starts nothing.
  SetUp();
  pad_buffers[0].status = kPadNone;
  EXPECT_EQ(vib_pad_start(0, &pad_buffers[0], 0, 120, 12), 0);
  EXPECT_EQ(Pad(0).active, 0);
}

TEST_F(VibrationFixture, TheLongPatternFadesInItsEnvelope) {
  vib_both_start(9);  // (2, 255, 100) on both pads
  Frames(10);
  EXPECT_EQ(Pad(0).envelope, 1);
  EXPECT_EQ(Pad(0).motor_a, 255);
  Frames(1);
  EXPECT_EQ(Pad(0).motor_a, 253);
  Frames(20);  // countdown 69: motor B stopped at 70
  EXPECT_EQ(Pad(0).motor_b, 0);
  Frames(69);
  EXPECT_EQ(Pad(0).active + Pad(1).active, 0);
}

TEST_F(VibrationFixture, ThePadSetUpRunsAgainAfterTheLoadersClearIt) {
  vib_request(0, 1, 0);
  vib_setup_done(0) = 0;
  Frames(1);  // ready and accepted: done, the records cleared
  EXPECT_EQ(vib_setup_done(0), 1);
  EXPECT_EQ(Pad(0).active + Pad(1).active, 0);
  vib_pad_answers.status = 1;  // unplugged: the set-up is due again
  Frames(1);
  EXPECT_EQ(vib_setup_done(0), 0);
  vib_pad_answers.status = 2;
  Frames(1);
  EXPECT_EQ(vib_setup_done(0), 1);
}

// ---- Practice ----

struct PracticeFixture : ::testing::Test {
  void SetUp() override {
    damsontest::ResetGameRecords();
    game_settings.game_mode = 3;
    game_state.practice_side = 1;  // side 1 the dummy, side 0 recorded
    flow_state = FlowState{};
    practice = PracticeState{};
    for (int side = 0; side < 2; ++side) {
      PlayerWork& p = player_works[side];
      p = PlayerWork{};
      p.side = uint8_t(side);
      p.vitality = p.vitality_shown = p.vitality_bar = 144;
      p.opponent = &player_works[side ^ 1];
      p.work.frame_ptr = kPoseFrameData[kFrameStand];
      p.work.char_tables[kBoxAttack] = &kCommonAttackBoxes[0][0];
      pad_states[side] = PadState{};
    }
    player_works[0].work.set_x_int(100);
    player_works[1].work.set_x_int(200);
  }
  void TearDown() override {
    for (PadState& s : pad_states) s = PadState{};
  }
  static PlayerWork& Recorded() { return player_works[0]; }
  static PlayerWork& Dummy() { return player_works[1]; }
};

uint16_t Pattern(int f) { return uint16_t((f * 0x1111 + 0x0880) ^ (f << 9)); }

TEST_F(PracticeFixture, AReplayGivesTheRecordedSideTheRecordedButtonsThenOnlyItsStart) {
  game_state.practice_option = 1;
  game_state.dummy_action = 2;
  game_state.rand_state = 0x1234;
  practice_record_begin();
  constexpr int kFrames = 50;
  for (int f = 0; f < kFrames; ++f) {
    Recorded().pad_held = Pattern(f);
    practice_step();
  }
  EXPECT_EQ(practice.pos, kPracticeHeader + kFrames);
  EXPECT_EQ(practice.record[kPracticeHeader + kFrames], kPracticeEnd);
  // The label on entry 0 from x 56.
  EXPECT_EQ(text_layer.sprites[0].x, 56);

  game_state.practice_option = 2;
  game_state.dummy_action = 0;
  game_state.rand_state = 0;
  practice_replay_begin();
  EXPECT_EQ(game_state.dummy_action, 2);
  EXPECT_EQ(game_state.rand_state, 0x1234);
  for (int f = 0; f < kFrames; ++f) {
    pad_states[0].held = 0x0040;  // the live pad besides START counts for nothing
    Recorded().pad_held = 0;
    practice_step();
    ASSERT_EQ(Recorded().pad_held, Pattern(f) & 0xf0ff) << f;
    const uint16_t prev = f == 0 ? 0 : Pattern(f - 1) & 0xf0ff;
    EXPECT_EQ(Recorded().pad_pressed, uint16_t(Recorded().pad_held & ~prev)) << f;
  }
  // Past the end the side has its own START alone.
  pad_states[0].held = 0x0840;
  practice_step();
  EXPECT_EQ(Recorded().pad_held, 0x0800);
  EXPECT_EQ(practice.pos, kPracticeHeader + kFrames);
}

TEST_F(PracticeFixture, DuringAReplayTheLiveStartReachesTheReplayedSide) {
  practice.record[kPracticeHeader] = 0x1000;
  practice.record[kPracticeHeader + 1] = 0x1000;
  practice.record[kPracticeHeader + 2] = kPracticeEnd;
  game_state.practice_option = 2;
  practice_replay_begin();
  pad_states[0].held = 0x0800;
  practice_step();
  EXPECT_EQ(Recorded().pad_held, 0x1800);
  pad_states[0].prev_held = 0x0800;
  practice_step();
  EXPECT_EQ(Recorded().pad_held, 0x1800);
  EXPECT_EQ(Recorded().pad_prev, 0x1800);
  EXPECT_EQ(Recorded().pad_pressed, 0);
  // Left of its opponent the facing-relative words are mirrored.
  EXPECT_EQ(Recorded().pad_held_rel, pad_mirror(0x1800));
}

TEST_F(PracticeFixture, TheRecorderStopsAtItsLastEntry) {
  // Recording: 4219 frames at most, the end mark in the last entry.
  game_state.practice_option = 1;
  practice_record_begin();
  for (int f = 0; f < 5000; ++f) {
    Recorded().pad_held = 0x1234;
    practice_step();
  }
  EXPECT_EQ(practice.pos, kPracticeLast);
  int recorded = 0;
  for (int i = kPracticeHeader; i < kPracticeEntries; ++i) recorded += practice.record[i] == 0x1034;
  EXPECT_EQ(recorded, 4219);
  EXPECT_EQ(practice.record[kPracticeLast], kPracticeEnd);
  // From there the side's input is its own.
  Recorded().pad_held = 0x2000;
  practice_step();
  EXPECT_EQ(Recorded().pad_held, 0x2000);

  // A replay of a record without its end mark stops there too.
  SetUp();
  for (uint16_t& e : practice.record) e = 0x0010;
  game_state.practice_option = 2;
  practice_replay_begin();
  for (int f = 0; f < 5000; ++f) practice_step();
  EXPECT_EQ(practice.pos, kPracticeLast);
  Recorded().pad_held = 0x8000;
  practice_step();
  EXPECT_EQ(Recorded().pad_held, 0x8000);
}

TEST_F(PracticeFixture, AnUnhitDummyRefillsAfter40FramesAndAHitRestartsThem) {
  Dummy().vitality = Dummy().vitality_shown = Dummy().vitality_bar = 50;
  const auto steps_to_refill = [] {
    for (int n = 1; n <= 100; ++n) {
      practice_step();
      if (Dummy().vitality == kDummyVitality) return n;
    }
    return -1;
  };
  // The first frame sees the change, 40 more count, the next refills.
  EXPECT_EQ(steps_to_refill(), 42);
  Dummy().vitality = Dummy().vitality_shown = Dummy().vitality_bar = 50;
  for (int n = 0; n < 30; ++n) practice_step();
  Dummy().vitality = Dummy().vitality_shown = Dummy().vitality_bar = 40;  // hit, and shown at once
  EXPECT_EQ(steps_to_refill(), 42);
  // Not while being hit (hit status bit 7).
  Dummy().vitality = Dummy().vitality_shown = Dummy().vitality_bar = 50;
  Dummy().hit_status = 0x80;
  EXPECT_EQ(steps_to_refill(), -1);
}

TEST_F(PracticeFixture, AfterAHitTheDummyGuards60FramesCrouchingAgainstLowAttacks) {
  struct Case {
    const char* what;
    int opponent_frame;
    uint16_t held;
  };
  // The dummy faces left (its opponent on the left): back is right.
  const Case cases[] = {
      {"standing opponent", kFrameStand, 0x2000},
      {"a punch coming: high", kFramePunchWind, 0x2000},
      {"a kick coming: low", kFrameKickWind, 0x6000},
      {"a crouching opponent", kFrameCrouchStill, 0x6000},
  };
  for (const Case& c : cases) {
    SetUp();
    Dummy().work.facing = 0;
    player_works[0].work.frame_ptr = kPoseFrameData[c.opponent_frame];
    Dummy().vitality = 120;  // a hit not yet shown
    practice_step();
    EXPECT_EQ(practice.guard_countdown, 60) << c.what;
    Dummy().vitality_shown = 120;
    int guarded = 0;
    for (int f = 0; f < 80; ++f) {
      Dummy().pad_held = 0;
      practice_step();
      if (Dummy().pad_held == c.held) ++guarded;
    }
    EXPECT_EQ(guarded, 59) << c.what;
    EXPECT_EQ(player_works[0].guard_shown, 1) << c.what;
  }
  // Hits while it guards restart the 60 frames.
  SetUp();
  Dummy().vitality = 120;
  practice_step();
  for (int f = 0; f < 50; ++f) {
    Dummy().vitality_shown = f % 10 == 0 ? 144 : 120;
    practice_step();
  }
  EXPECT_GT(practice.guard_countdown, 10);
}

TEST_F(PracticeFixture, TheDummyActionSetsItsInputOrLeavesThePadsOwn) {
  const uint16_t cases[][2] = {{0, 0}, {1, 0x4000}, {2, 0x1000}, {3, 0x20a0}, {9, 0x20a0}};
  for (const auto& c : cases) {
    SetUp();
    game_state.dummy_action = uint8_t(c[0]);
    Dummy().pad_held = 0x20a0;
    practice_step();
    EXPECT_EQ(Dummy().pad_held, c[1]) << c[0];
  }
}

}  // namespace
