// CEDAR's frame driver: the vertical-blank routine (start history, input
// bytes, random bytes, progress), the actuator patterns, the frame end's
// interrupt mask and display-off countdown, the vertical-blank callback and
// the quit handling of the frame.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "portlayer/ot_draw.h"
#include "portlayer/tests/port_support.h"
#include "shell/menus/ingame_menu.h"
#include "shell/tests/support.h"
#include "shell/sound/sound.h"
#include "shell/title/title_settings.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/machine/renderer.h"
#include "titles/cedar/sound/sound_dispatch.h"
#include "titles/cedar/console/stream_audio.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/tests/cedar_support.h"

namespace {

// Each test starts from a reset port and machine with the draw and primitive buffers set up again,
// so no count, history byte or register value carries over. The status register is 0x2000, an
// interrupt mask of 0, with which the frame end still runs the vertical-blank routine.
class CedarFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    porttest::ResetPort();
    cedartest::ResetMachine();
    cedar_draw_buffers_init();
    cedar_prim_bufs_init();
    wr16(cedar_wram(kWrSpriteBase), 0x1d00);
    cedar_cpu.sr = 0x2000;
  }
};

TEST_F(CedarFrame, TheStartHistoryTakesPlayerOneFirstAndMovesUp) {
  struct Case {
    uint32_t pad;
    uint8_t start;
  };
  // The low half of the pad word is player 1's and the high half player 2's, with 0x0800 as start
  // in each. With both pressed, 0x08000800, the history gets 1, not 2.
  const Case cases[] = {{0x00000800, 1}, {0x08000000, 2}, {0x08000800, 1}, {0x00000100, 0}, {0, 0}};
  std::vector<uint8_t> history;
  for (const Case& c : cases) {
    cedar_pad_word = c.pad;
    cedar_vblank();
    EXPECT_EQ(rd8(cedar_wram(kWrStartHistory)), c.start) << std::hex << c.pad;
    history.insert(history.begin(), c.start);
  }
  // The newest byte comes first. The five cases give 1, 2, 1, 0, 0, so the four bytes compared are
  // 0, 0, 1, 2; the first case's 1 has moved past them.
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(rd8(cedar_wram(kWrStartHistory) + i), history[i]);
}

TEST_F(CedarFrame, InputBytesComeFromTheDirectionsAndTheButtonFunctions) {
  // The program button tables of the settings block: player 1's, player 2's.
  CreateTitleSettings();
  // The two tables lie back to back in the block, eight bytes each at 714 and 722. The index is
  // the button's number and the value its function, so a change to the block's layout must be
  // followed here.
  auto* block = reinterpret_cast<uint8_t*>(GetTitleSettingsBlock());
  ASSERT_NE(block, nullptr);
  const uint8_t p1[8] = {1, 2, 1, 0, 0, 0, 0, 3};
  const uint8_t p2[8] = {0, 0, 0, 0, 0, 2, 1, 0};
  std::memcpy(block + 714, p1, 8);
  std::memcpy(block + 722, p2, 8);
  struct Case {
    uint32_t pad;
    uint8_t one, two;
  };
  // The bits of all held inputs are joined. In the combined case 0x1000 and 0x8000 give 0x08 and
  // 0x02, and buttons 0 to 2 give 0x10, 0x20 and 0x10 again: 0x3a. Two buttons with the same
  // function set its bit once.
  const Case cases[] = {
      {0x1000, 0x08, 0},     // up
      {0x4000, 0x04, 0},     // down
      {0x8000, 0x02, 0},     // left
      {0x2000, 0x01, 0},     // right
      {0x0020, 0x10, 0},     // button 0: function 1
      {0x0040, 0x20, 0},     // button 1: function 2
      {0x0080, 0x10, 0},     // button 2: function 1
      {0x0001, 0x00, 0},     // button 7: function 3 is nothing here
      {0x00e0 | 0x9000, 0x3a, 0},
      {0x0002u << 16, 0, 0x20},  // player 2's button 5: function 2
      {0x0004u << 16 | 0x4000u << 16, 0, 0x14},
  };
  // Zero matches the reset machine, so even the first case can check the previous-frame byte.
  uint8_t before[2] = {0, 0};
  for (const Case& c : cases) {
    cedar_pad_word = c.pad;
    cedar_vblank();
    EXPECT_EQ(rd8(cedar_wram(kWrInput)), c.one) << std::hex << c.pad;
    EXPECT_EQ(rd8(cedar_wram(kWrInput + 2)), c.two) << std::hex << c.pad;
    EXPECT_EQ(rd8(cedar_wram(kWrInput + 1)), before[0]);  // last frame's
    before[0] = c.one, before[1] = c.two;
  }
}

// The sum wraps as a byte and goes on from the wrapped value: the fifth is 218 + 50 + 9 = 277,
// stored as 21, and the last 175 + 250 + 15 = 440, stored as 184. Each byte is read before it is
// overwritten.
TEST_F(CedarFrame, TheRandomBytesAreStirredFromTheSeedByte) {
  const uint32_t r = cedar_wram(kWrRandom);
  const uint8_t start[8] = {10, 20, 30, 40, 50, 60, 70, 250};
  for (uint32_t i = 0; i < 8; ++i) wr8(r + i, start[i]);
  wr8(cedar_wram(kWrPlayerInput), 100);
  cedar_rand_stir();
  // a = 100 + 10 + 3; then a += next byte + 2i + 3, each stored (bytes).
  const uint8_t want[8] = {113, 136, 171, 218, 21, 92, 175, 184};
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(rd8(r + i), want[i]) << i;
}

TEST_F(CedarFrame, ProgressInAGameRaisesTheFurthestProgress) {
  // The routine finds stage and area through the record pointer, so the test can put a record of
  // its own at a free offset.
  const uint32_t record = cedar_wram(0x2000);
  wr32(cedar_wram(kWrPlayerRecord), record);
  struct Case {
    uint8_t in_game, stage, area;
    int16_t before, after;
  };
  // The table index is twice the stage plus the area: stage 3, area 1 is index 7 and gives
  // progress 5. The result replaces the stored progress only when it is higher, so the 0 at index
  // 19 leaves 3 standing.
  const Case cases[] = {
      {1, 0, 1, -1, 1},   {1, 3, 0, 0, 4},   {1, 3, 1, 4, 5},  {1, 9, 0, 5, 10},
      {1, 1, 0, 5, 5},    // progress 2 is below 5
      {0, 9, 0, -1, -1},  // outside a game
      {1, 9, 1, 3, 3},    // index 19: 0
      {1, 10, 0, 3, 3},   // index 20: past the table, nothing
      {1, 200, 7, 3, 3},
  };
  for (const Case& c : cases) {
    wr8(cedar_wram(kWrInGame), c.in_game);
    wr8(record + kPlayerStage, c.stage);
    wr8(record + kPlayerArea, c.area);
    cedar_options.furthest_progress = c.before;
    cedar_vblank();
    EXPECT_EQ(cedar_options.furthest_progress, c.after) << int(c.stage) << "/" << int(c.area);
  }
}

TEST_F(CedarFrame, TheVblankCopiesTheVideoWordsToTheRegisters) {
  wr16(cedar_wram(kWrLayerControl), 0x52ce);
  // Six different values, so that two registers exchanged by mistake would show.
  wr16(cedar_wram(kWrScroll1X), 1), wr16(cedar_wram(kWrScroll1Y), 2);
  wr16(cedar_wram(kWrScroll2X), 3), wr16(cedar_wram(kWrScroll2Y), 4);
  wr16(cedar_wram(kWrScroll3X), 5), wr16(cedar_wram(kWrScroll3Y), 6);
  wr16(cedar_wram(kWrSpriteBase), 0x1e00);
  const cedartest::Registers regs = cedartest::DistinctRegisters(4);
  cedartest::WriteRegisters(regs);
  cedar_vblank();
  EXPECT_EQ(cedartest::ReadRegisters(), regs);  // its own stack, every register kept
  // Bit 0x4000 is cleared in the work RAM word itself as well as in the value the register gets.
  EXPECT_EQ(rd16(cedar_wram(kWrLayerControl)), 0x12ce);
  EXPECT_EQ(rd16(cedar_io(kIoLayerControl)), 0x12ce);
  EXPECT_EQ(rd16(cedar_io(kIoSpriteBase)), 0x1e00);
  // With the force byte set the register gets 0x1d00, although the work RAM word still holds
  // 0x1e00.
  wr8(cedar_wram(kWrSpriteBaseForce), 1);
  cedar_vblank();
  EXPECT_EQ(rd16(cedar_io(kIoSpriteBase)), 0x1d00);
  const uint32_t io[6] = {kIoScroll1X, kIoScroll1Y, kIoScroll2X, kIoScroll2Y, kIoScroll3X, kIoScroll3Y};
  for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(rd16(cedar_io(io[i])), i + 1);
  EXPECT_EQ(rd16(cedar_wram(kWrScroll2XCopy)), 3);
  EXPECT_EQ(rd16(cedar_wram(kWrScroll2YCopy)), 4);
  EXPECT_EQ(rd16(cedar_io(kIoVblankMark)), 0x3f);
  EXPECT_EQ(rd8(cedar_wram(kWrVblankDone)), 1);
  EXPECT_EQ(rd8(cedar_wram(kWrVblankCount)), 2);
}

// The commands a pattern gives, as (step, motor, level, duration).
std::vector<std::array<int, 4>> PatternCommands(int pattern, int steps) {
  std::vector<std::array<int, 4>> out;
  cedar_rumble_pattern(0, pattern);
  for (int step = 1; step <= steps; ++step) {
    // A step that gives a command moves the cursor past its three bytes, so the cursor is kept
    // beforehand and the command read from the old place. A step that only waits leaves the cursor
    // alone.
    const uint8_t* before = cedar_rumble_state().cursor;
    cedar_rumble_pattern(1, 0);
    if (cedar_rumble_state().cursor != before) out.push_back({step, before[0], before[1], before[2]});
  }
  return out;
}

TEST_F(CedarFrame, ActuatorPatternsGiveTheirCommandsAtTheirVerticalBlanksInAGameOnly) {
  wr8(cedar_wram(kWrInGame), 1);
  using C = std::vector<std::array<int, 4>>;
  // A command's duration sets the step of the next: 1 + 10 = 11 here, and in pattern 1 the steps
  // 1, 17, 33, 41, 49 and 57. The 30 steps run beyond the last command's end at 11 + 8 = 19, so
  // the pattern is no longer active.
  EXPECT_EQ(PatternCommands(0, 30), (C{{1, 0, 180, 10}, {11, 1, 160, 8}}));
  EXPECT_FALSE(cedar_rumble_state().active);
  EXPECT_EQ(PatternCommands(1, 80),
            (C{{1, 0, 240, 16}, {17, 1, 0, 16}, {33, 1, 100, 8}, {41, 1, 120, 8}, {49, 1, 140, 8}, {57, 1, 160, 8}}));
  wr8(cedar_wram(kWrInGame), 0);
  cedar_frame_reset_for_tests();
  EXPECT_EQ(PatternCommands(0, 30), C{});
  EXPECT_FALSE(cedar_rumble_state().active);
}

TEST_F(CedarFrame, TheVsyncCallbackStepsTheFadeThePatternAndTheCountdown) {
  ASSERT_EQ(shelltest::RunInKernel([] {
  wr8(cedar_wram(kWrInGame), 1);
  cedar_music_kind = kMusicDisc;
  cedar_pause_state = 0;
  cedar_cd_fade_count = 8;
  cedar_hold_off_count = 2;
  cedar_rumble_pattern(0, 0);
  cedar_vsync_callback(0, nullptr);
  EXPECT_EQ(cedar_cd_fade_count, 7);
  EXPECT_EQ(cedar_cd_mix_volumes()[0], 7 * 32);
  // One callback took one command of three bytes.
  EXPECT_EQ(cedar_rumble_state().cursor, kCedarRumble0 + 3);
  EXPECT_EQ(cedar_hold_off_count, 1);
  cedar_vsync_callback(0, nullptr);
  cedar_vsync_callback(0, nullptr);
  EXPECT_EQ(cedar_hold_off_count, 0);  // not below 0
  }), 0);
}

// ---- The frame end and the frame, on the port's display ----------------------------------

TEST_F(CedarFrame, AnInterruptMaskOfFourOrMoreSkipsTheVblankRoutine) {
  ASSERT_TRUE(porttest::RunPort({}, [] {
    // The mask is bits 8 to 10: 0x2300 gives 3 and runs the routine, 0x2400 gives 4 and skips it.
    // The last two values show that bit 0x2000 plays no part.
    for (uint16_t sr : {0x2000, 0x2300, 0x2400, 0x2700, 0x0300, 0x0400}) {
      cedar_cpu.sr = sr;
      const uint8_t before = rd8(cedar_wram(kWrVblankCount));
      cedar_frame_end();
      EXPECT_EQ(rd8(cedar_wram(kWrVblankCount)), ((sr >> 8) & 7) < 4 ? before + 1 : before) << std::hex << sr;
    }
  }));
}

TEST_F(CedarFrame, TheDisplayStaysOffWhileItsCountdownRuns) {
  ASSERT_TRUE(porttest::RunPort({}, [] {
    // A count of 2 hides two frame ends; the third shows the picture again and the count rests at
    // 0.
    cedar_display_blank_count = 2;
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
      cedar_frame_end();
      shown.push_back(gpu_display_flag());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(cedar_display_blank_count, 0);
  }));
}

TEST_F(CedarFrame, AQuitRequestEndsThePassByWhereTheGameStands) {
  struct Case {
    const char* what;
    int32_t refusal, leave;
    uint8_t in_game;
    uint16_t mode_before;
    int32_t exit;
    uint16_t mode;
    bool consumed;
  };
  // Reading the rows: a refused request is still used up, but the pass goes on with its mode
  // unchanged. The leave flag decides only outside a game; inside one, the result is 3 and mode 34
  // even with it set. Outside mode 32 the request stays pending.
  const Case cases[] = {
      {"refused", 1, 0, 1, 32, 0, 32, true},
      {"outside a game, staying", 0, 0, 0, 32, 3, 34, true},
      {"outside a game, leaving", 0, 1, 0, 32, 2, 3, true},
      {"in a game", 0, 1, 1, 32, 3, 34, true},
      {"not in normal operation", 0, 0, 1, 34, 0, 34, false},
  };
  ASSERT_TRUE(porttest::RunPort({}, [&cases] {
    for (const Case& c : cases) {
      cedar_scheduler_state = 0;
      cedar_quit_hold_flag = c.refusal;
      cedar_attract_flag = c.leave;
      wr8(cedar_wram(kWrInGame), c.in_game);
      cedar_program_mode = c.mode_before;
      // A tune must be playing in each case, or its stopping could not be seen.
      cedar_music_start(25);
      GameResetRequest = 1;
      cedar_frame();
      EXPECT_EQ(cedar_scheduler_state, c.exit) << c.what;
      EXPECT_EQ(cedar_program_mode, c.mode) << c.what;
      EXPECT_EQ(GameResetRequest, c.consumed ? 0 : 1) << c.what;
      // The program's tune stops with every quit taken.
      EXPECT_EQ(cedar_music_own(), c.exit == 0) << c.what;
      cedar_music_stop();
      // The last case leaves its request pending, so it is cleared by hand before anything else
      // runs a frame.
      GameResetRequest = 0;
    }
  }));
}

// A new pass starts from the words step 4 names, whatever the last pass
// left in them: the graphics banks' requests too, so that the new pass
// loads only what its own program asks for.
TEST_F(CedarFrame, ANewPassStartsWithTheFrameWordsAndNoBankRequests) {
  // Each word gets a value other than the one expected after the reset, so a word the reset misses
  // is noticed.
  cedar_banks.a_request[0] = 3, cedar_banks.a_request[1] = 4;
  cedar_banks.b_request[0] = 5, cedar_banks.b_request[1] = 6;
  cedar_banks.slot4_request = 7;
  cedar_scheduler_state = 2;
  cedar_pause_state = 0;
  cedar_overlay_flag = cedar_redraw_flag = 1;
  cedar_display_blank_count = cedar_hold_off_count = 9;
  cedar_palette_skip = 1;
  cedar_quit_hold_flag = 0;
  cedar_attract_flag = 1;
  cedar_pass_words_reset();
  EXPECT_EQ(cedar_banks.a_request[0], 0);
  EXPECT_EQ(cedar_banks.a_request[1], 0);
  EXPECT_EQ(cedar_banks.b_request[0], 0);
  EXPECT_EQ(cedar_banks.b_request[1], 0);
  EXPECT_EQ(cedar_banks.slot4_request, 0);
  EXPECT_EQ(cedar_scheduler_state, 0);
  EXPECT_EQ(cedar_pause_state, kPauseNone);
  EXPECT_EQ(cedar_overlay_flag + cedar_redraw_flag + cedar_display_blank_count + cedar_hold_off_count, 0);
  EXPECT_EQ(cedar_palette_skip, 0);
  // This one starts at 1, not 0: a new pass refuses quit requests until the flag is cleared.
  EXPECT_EQ(cedar_quit_hold_flag, 1);
  EXPECT_EQ(cedar_attract_flag, 0);
  EXPECT_EQ(cedar_setting_switch(0), 0xbf);
  // The mask bits read 7 here, so the frame end skips the vertical-blank routine until the status
  // register is lowered.
  EXPECT_EQ(cedar_cpu.sr, 0xffff);
}

}  // namespace
