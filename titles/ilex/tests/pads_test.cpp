// ILEX's pad emulation: the input word from the two pad buffers, the state
// words the vertical blank's step builds, the vibration requests (refused
// while vibration is disabled, as the start-up leaves it) and the patterns.
#include <gtest/gtest.h>

#include <cstring>

#include "portlayer/pad.h"
#include "shell/input/pad.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/pads.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexmap;

class IlexPads : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    pad_layer_reset();
    std::memset(pads_, 0, sizeof pads_);
    pad_init_ilex(pads_[0], pads_[1], actuators_[0], actuators_[1]);
  }
  void TearDown() override { pad_layer_reset(); }
  // Both pads as the port layer fills them: a digital pad with `held`
  // (1 = pressed) on the first, the second `connected` or not.
  void Fill(uint16_t held, bool connected, uint16_t held2 = 0) {
    for (int n = 0; n < 2; ++n) {
      const uint16_t word = uint16_t(~(n == 0 ? held : held2));
      pads_[n][0] = n == 1 && !connected ? 0xFF : 0;
      pads_[n][1] = 0x41;
      pads_[n][2] = uint8_t(word >> 8);
      pads_[n][3] = uint8_t(word);
    }
  }
  // One vertical blank after the port layer refilled the pads.
  static void Step() {
    BoardPad().pending = 1;
    pad_state_step_ilex();
  }
  uint8_t pads_[2][kIlexPadBufferBytes];
  uint8_t actuators_[2][kIlexActuatorBytes] = {};
};

TEST_F(IlexPads, TheInputWordHoldsBothPadsPressedBits) {
  Fill(0x0820, true, 0x2000);
  EXPECT_EQ(pad_read_word_ilex(), 0x20000820u);
  // No second pad: the high half is 0.
  Fill(0x0820, false, 0x2000);
  EXPECT_EQ(pad_read_word_ilex(), 0x00000820u);
}

TEST_F(IlexPads, TheStepBuildsTheStateWordsOnlyAfterARefill) {
  Fill(0, true);
  pad_state_step_ilex();
  EXPECT_EQ(ilex_pads().state[0], 0u);
  Step();
  // Type 0x41: bit 15 + 4; state 6; actuators; aligned.
  const uint32_t want = 1u << 19 | 1u << 6 | kIlexPadBothActuators | kIlexPadAligned;
  EXPECT_EQ(ilex_pads().state[0], want);
  EXPECT_EQ(pad_type_flags_ilex(0), 1u << 19);
  EXPECT_EQ(pad_type_flags_ilex(16), 1u << 19);
}

TEST_F(IlexPads, VibrationWhileDisabledIsRefusedAndChangesNothing) {
  Fill(0, true);
  Step();
  pad_vibration_disable_ilex(0);
  const IlexPadState before = ilex_pads();
  EXPECT_EQ(pad_set_vibration_ilex(0, 0, 10, 200), 0);
  EXPECT_EQ(ilex_pads().state[0], before.state[0]);
  EXPECT_EQ(ilex_pads().motors[0][0], 0u);
  // Enabled: the motor runs for its frames, then stops.
  pad_vibration_enable_ilex(0);
  EXPECT_EQ(pad_set_vibration_ilex(0, 1, 2, 150), 2);
  EXPECT_EQ(actuators_[0][1], 150);
  EXPECT_NE(ilex_pads().state[0] & kIlexPadMotor1, 0u);
  Step();
  EXPECT_NE(ilex_pads().state[0] & kIlexPadMotor1, 0u);
  Step();
  EXPECT_EQ(ilex_pads().state[0] & kIlexPadMotor1, 0u);
  EXPECT_EQ(actuators_[0][1], 0);
}

TEST_F(IlexPads, PatternsStepOnlyInAGameAndASecondStartReplacesTheFirst) {
  Fill(0, true);
  Step();
  ilex_vibration_pattern(0, 1);
  // Not in a game: the pattern waits.
  for (int i = 0; i < 5; ++i) ilex_vibration_pattern(1, 0);
  EXPECT_EQ(ilex_pads().counter, 1);
  ilex_wr8(kInGame, 1);
  // Step 1 {0, 240, 16} at once (refused: the start-up disabled vibration,
  // here it is enabled), then 16 frames.
  ilex_vibration_pattern(1, 0);
  EXPECT_EQ(ilex_pads().counter, 16);
  EXPECT_EQ(actuators_[0][0], 1);
  for (int i = 0; i < 16; ++i) ilex_vibration_pattern(1, 0);
  // Step 2 {1, 0, 10}: a stop of motor 1, then a wait of 10 frames.
  EXPECT_EQ(ilex_pads().counter, 10);
  EXPECT_EQ(ilex_pads().motors[0][1], 10u);
  EXPECT_EQ(actuators_[0][1], 0);
  // The timing runs whether the request had an effect or not.
  pad_vibration_disable_ilex(0);
  for (int i = 0; i < 10; ++i) ilex_vibration_pattern(1, 0);
  EXPECT_EQ(ilex_pads().counter, 8);
  EXPECT_EQ(ilex_pads().motors[0][1], 10u);
  // Pattern 0 replaces it; player 2's turn drives the second pad.
  ilex_vibration_pattern(0, 0);
  EXPECT_EQ(ilex_pads().counter, 1);
  EXPECT_EQ(ilex_pads().step, kIlexVibration0);
  ilex_wr8(kPlayerNo, 1);
  ilex_vibration_pattern(1, 0);
  EXPECT_EQ(ilex_pads().motors[1][0], 180u << 16 | 10u);
  for (int i = 0; i < 18; ++i) ilex_vibration_pattern(1, 0);
  EXPECT_FALSE(ilex_pads().active);
}

}  // namespace
