// ILEX's frame loop around the game program: the start handling, the end
// of the loop (restart or leave), the shell's links (the start choice, the
// pause menu's reset), the setting switches, the merged inputs, the
// furthest stage, the service ring and the pass's constant credits.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "portlayer/ilex_build.h"
#include "portlayer/pad.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/title/title_settings.h"
#include "titles/ilex/adapters/settings_block.h"
#include "titles/ilex/adapters/title_classes.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/port/inputs.h"
#include "titles/ilex/port/main_loop.h"
#include "titles/ilex/port/pads.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/port/renderer.h"
#include "titles/ilex/tests/ilex_support.h"
#include "tools/ilex_data/ilex_data.h"

namespace {

using namespace ilexmap;

class IlexLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ResetIlexBuildForTests();
    UsePortBuild(kIlexBuild);
    ilex_frames_register();
    ilex_port.switch_setting_a = 0x7F;
    ilex_port.switch_setting_b = 0xFF;
    ilex_port.front_state = kFrontRunning;
  }
};

TEST_F(IlexLoop, TheStartHandlingRestartsOrLeaves) {
  struct Case {
    const char* name;
    int16_t front_state;
    uint8_t in_game;
    int32_t menu_allowed, front_flag, quit;
    int16_t loop_exit, front_state_after;
  };
  const Case cases[] = {
      {"attract, menu_allowed 0: restart into a game", 16, 0, 0, 0, 1, 1, 18},
      {"attract, menu_allowed 1: leave", 16, 0, 1, 0, 1, 2, 3},
      {"in a game: restart", 16, 1, 1, 0, 1, 1, 18},
      {"front_flag set: the request is dropped", 16, 0, 1, 1, 1, 0, 16},
      {"no request", 16, 1, 0, 0, 0, 0, 16},
      {"another front_state", 18, 0, 0, 0, 1, 0, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    IlexPort& p = ilex_port;
    p.front_state = c.front_state;
    ilex_wr8(kInGame, c.in_game);
    p.menu_allowed = c.menu_allowed;
    p.front_flag = c.front_flag;
    p.quit_request = c.quit;
    p.cd_music_on = 1;
    ilex_start_handling();
    EXPECT_EQ(p.loop_exit, c.loop_exit);
    EXPECT_EQ(p.front_state, c.front_state_after);
    EXPECT_EQ(p.quit_request, c.front_state == 16 ? 0 : c.quit);
    EXPECT_EQ(p.cd_music_on, c.loop_exit != 0 ? 0 : 1);
  }
}

TEST_F(IlexLoop, TheLoopsEndRestartsLeavesOrTurnsARestartRequestIntoARestart) {
  struct Case {
    const char* name;
    int16_t front_state;
    int32_t restart_request;
    bool restarts;
    int16_t front_state_after;
  };
  const Case cases[] = {
      {"front_state 18", 18, 0, true, 18},
      {"front_state 18 with restart_request", 18, 1, true, 18},
      {"front_state 31", 31, 0, true, 31},
      {"a leave", 3, 0, false, 3},
      {"a leave with restart_request", 3, 1, true, 18},
      {"front_state 7 with restart_request", 7, 1, true, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ilex_port.front_state = c.front_state;
    ilex_port.restart_request = c.restart_request;
    ilex_fill(kRanking, kRankingBytes, 0x42);
    EXPECT_EQ(ilex_loop_ended(), c.restarts);
    EXPECT_EQ(ilex_port.front_state, c.front_state_after);
    EXPECT_EQ(ilex_options.ranking[89], 0x42);
    if (c.restarts) {
      EXPECT_EQ(ilex_port.restart_request, 0);
    }
  }
}

TEST_F(IlexLoop, TheShellsStartChoiceAndPauseResetReachThePort) {
  for (int32_t choice : {0, 1, 6, 2, -1}) {
    SetUp();
    StartModeRequest = choice;
    ilex_take_shell_requests();
    const bool taken = choice == 0 || choice == 1 || choice == 6;
    EXPECT_EQ(ilex_port.front_choice, taken ? choice : -1) << choice;
    EXPECT_EQ(StartModeRequest, taken ? -1 : choice);
  }
  StartModeRequest = -1;
  // The pause menu's reset: a restart request with a quit request, once.
  SetResetRequest();
  ilex_take_shell_requests();
  EXPECT_EQ(ilex_port.restart_request, 1);
  EXPECT_EQ(ilex_port.quit_request, 1);
  EXPECT_EQ(GetResetRequest(), 0);
}

TEST_F(IlexLoop, TheGivenTablesTemplatesAndStartValues) {
  // The port values as the module starts.
  const IlexPort p;
  EXPECT_EQ(p.current_bank, 255);
  EXPECT_EQ(p.front_choice, -1);
  EXPECT_EQ(p.sound_bank_id, -1);
  EXPECT_EQ(p.frame_buffer_index, 1);
  // The field query answers 0: frame record 1 is always the one in use.
  ilex_select_frame_buffer();
  EXPECT_EQ(ilex_port.frame_buffer_index, 1);
  EXPECT_EQ(&ilex_current_frame(), &ilex_frames[1]);
  // The coinage table and the difficulty's switch bits.
  const uint8_t coinage[16][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {1, 2},
                                  {3, 2}, {5, 2}, {1, 3}, {2, 3}, {4, 3}, {1, 4}, {3, 4}, {0, 255}};
  for (int i = 0; i < 16; ++i) {
    ilex_wr8(kDipA, uint8_t(i));
    ilex_decode_switches_a();
    EXPECT_EQ(ilex_rd8(kCoinA2), coinage[i][0]) << i;
    EXPECT_EQ(ilex_rd8(kCoinA1), coinage[i][1]) << i;
  }
  EXPECT_EQ(kIlexDifficultySwitch[0], 3);
  EXPECT_EQ(kIlexDifficultySwitch[1], 3);
  EXPECT_EQ(kIlexDifficultySwitch[2], 1);
  EXPECT_EQ(kIlexDifficultySwitch[3], 1);
  // The remap table: 18 pairs, then 0xFF.
  const uint8_t codes[18] = {0xB6, 0xB7, 0x61, 0x6F, 0x56, 0x57, 0x38, 0x39, 0xE0,
                             0xE1, 0xE2, 0xE3, 0xE8, 0xE9, 0xEA, 0xEB, 0x9F, 0x95};
  for (int m = 0; m < 18; ++m) {
    EXPECT_EQ(kIlexRemap[2 * m], m < 2 ? 0x40 : 0x00) << m;
    EXPECT_EQ(kIlexRemap[2 * m + 1], codes[m]) << m;
  }
  EXPECT_EQ(kIlexRemap[36], 0xFF);
  // The templates and the border boxes.
  ilex_init_prim_templates();
  const GfxSpriteRecord* templates[3] = {&ilex_templates.text, &ilex_templates.sprite, &ilex_templates.background};
  const int16_t palette_x[3] = {928, 912, 768};
  const uint16_t size[3] = {8, 16, 16};
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(templates[t]->clut_x, palette_x[t]);
    EXPECT_EQ(templates[t]->w, size[t]);
    EXPECT_EQ(templates[t]->r + templates[t]->g + templates[t]->b, 3 * 128);
  }
  EXPECT_EQ(kIlexTopBox.y, 0);
  EXPECT_EQ(kIlexBottomBox.y, 240);
  EXPECT_EQ(kIlexTopBox.w + kIlexBottomBox.w, 2 * 384);
  EXPECT_EQ(kIlexTopBox.h + kIlexBottomBox.h, 2 * 16);
  // The vibration patterns.
  const uint8_t pattern0[] = {0, 180, 10, 1, 160, 8, 0xFF};
  const uint8_t pattern1[] = {0, 240, 16, 1, 0, 10, 1, 100, 8, 1, 120, 8, 1, 140, 8, 1, 160, 8, 0xFF};
  EXPECT_EQ(std::memcmp(kIlexVibration0, pattern0, sizeof pattern0), 0);
  EXPECT_EQ(std::memcmp(kIlexVibration1, pattern1, sizeof pattern1), 0);
}

TEST_F(IlexLoop, TheSwitchesDecodeIntoTheGamesSettings) {
  // The ROM tables the decode reads.
  std::vector<uint8_t> banks, fixed;
  std::string error;
  ASSERT_TRUE(ilexbuild::RomPart(banks, fixed, error)) << error;
  ilex_copy_in(0x4000, fixed.data(), uint32_t(fixed.size()));
  struct Case {
    const char* name;
    uint8_t setting_a;
    uint8_t difficulty;
    uint8_t free_play;
    uint8_t coin_a1, coin_a2, coin_b1, coin_b2;
    uint8_t dip_b, rank_floor_at_offset;
  };
  const Case cases[] = {
      // Low nibble 0xF: free play, the coinage entry (0, 255).
      {"free play", uint8_t(~0x0F), 0, 1, 255, 0, 1, 1, 0x00, 0},
      // Bit 4: the entry goes to 0x158D/0x158E; entry 8 is (3, 2).
      {"slot B", uint8_t(~0x18), 0, 0, 1, 1, 2, 3, 0x00, 0},
      {"entry 1 in slot A", uint8_t(~0x01), 1, 0, 1, 2, 1, 1, 0x00, 0},
      // Difficulty 2 reaches dip_b at the next switch write: 0x40, 0x622A.
      {"difficulty 2", 0x7F, 2, 0, 1, 1, 1, 1, 0x40, 2},
      {"difficulty 3", 0x7F, 3, 0, 1, 1, 1, 1, 0x40, 2},
      // A byte above 3 (another build's save) reads as the reset value 1.
      {"difficulty 9", 0x7F, 9, 0, 1, 1, 1, 1, 0x00, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ilex_port.switch_setting_a = c.setting_a;
    ilex_port.switch_setting_b = 0xFF;
    ilex_options.options[0] = c.difficulty;
    ilex_write_switch_bytes();
    ilex_decode_switches_a();
    ilex_decode_switches_b();
    ilex_write_switch_bytes();
    ilex_decode_switches_b();
    EXPECT_EQ(ilex_rd8(kFreePlay), c.free_play);
    EXPECT_EQ(ilex_rd8(kCoinA1), c.coin_a1);
    EXPECT_EQ(ilex_rd8(kCoinA2), c.coin_a2);
    EXPECT_EQ(ilex_rd8(kCoinB1), c.coin_b1);
    EXPECT_EQ(ilex_rd8(kCoinB2), c.coin_b2);
    EXPECT_EQ(ilex_rd8(kDipB), c.dip_b);
    EXPECT_EQ(ilex_rd8(kRankFloor), ilex_rd8(ilexrom::kRankFloors + c.rank_floor_at_offset));
    EXPECT_EQ(ilex_rd8(kTestSwitch), (uint8_t(~c.setting_a) >> 6) & 1);
  }
  // dip_b's bits: 0-1 the lives, bit 2 clear gives 0x0053 = 1, 3-4 the
  // extend record.
  ilex_wr8(kDipB, 0x01 | 0x08);
  ilex_port.switch_setting_b = 0xFF;
  ilex_decode_switches_b();
  EXPECT_EQ(ilex_rd8(kSwitchLives), ilex_rd8(ilexrom::kLivesBySwitch + 1));
  EXPECT_EQ(ilex_rd8(kSwitchB2), 1);
  const uint16_t record = ilex_rd16(ilexrom::kExtendPointers + 2);
  EXPECT_EQ(ilex_rd16(kExtendPointer), record + 1);
  EXPECT_EQ(ilex_rd8(kExtendFlag), ilex_rd8(record));
  ilex_wr8(kDipB, 0x04);
  ilex_decode_switches_b();
  EXPECT_EQ(ilex_rd8(kSwitchB2), 0);
}

TEST_F(IlexLoop, TheInputsMergeIntoEachPlayersByte) {
  CreateTitleSettings();
  IlexSettingsBlock* block = ilex_settings_block();
  ASSERT_NE(block, nullptr);
  const uint8_t keys[8] = {1, 2, 0, 2, 0, 0, 0, 1};
  std::memcpy(block->keys[0], keys, 8);
  std::memcpy(block->keys[1], keys, 8);
  struct Case {
    const char* name;
    uint32_t word;
    uint8_t start, player1, player2;
  };
  const Case cases[] = {
      {"right with down", 0x6000, 0, 5, 0},
      {"left with up", 0x9000, 0, 2, 0},
      {"up with down", 0x5000, 0, 12, 0},
      {"right with left", 0xA000, 0, 1, 0},
      {"circle (1) and cross (2)", 0x0060, 0, 0x30, 0},
      {"square (0) and triangle (2)", 0x0090, 0, 0x20, 0},
      {"L2 (1)", 0x0001, 0, 0x10, 0},
      {"both starts", 0x08000800, 3, 0, 0},
      {"the second pad", 0x60200000, 0, 0, 0x15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ilex_wr8(kStartBits, 0xA5);
    ilex_wr8(kInput1, 0x77);
    ilex_port.pad_word = c.word;
    ilex_merge_inputs();
    EXPECT_EQ(ilex_rd8(kStartBits), c.start);
    EXPECT_EQ(ilex_rd8(kInputRegister), c.start);
    EXPECT_EQ(ilex_rd8(kInput1), c.player1);
    EXPECT_EQ(ilex_rd8(kInput2), c.player2);
    // The bytes moved up one: the old 0x0042 at 0x0043, the old 0x0046 at
    // 0x0047.
    EXPECT_EQ(ilex_rd8(kStartBits + 1), 0xA5);
    EXPECT_EQ(ilex_rd8(kInput1 + 1), 0x77);
  }
  DestroyTitleSettings();
}

TEST_F(IlexLoop, APassRunsTheServiceRingTheSwitchesTheCreditsAndTheFurthestStage) {
  ilex_wr16(kSvcWp, kServiceRing);
  ilex_wr16(kSvcRp, kServiceRing);
  ilex_fill(kServiceRing, 0x40, 0xFF);
  ilex_wr8(kGameMode, 9);
  // The empty ring: only the picture.
  ilex_video_step();
  EXPECT_EQ(ilex_rd16(kSvcRp), kServiceRing);
  EXPECT_EQ(ilex_port.frame_pending, 1);
  // A request at 0x013E: served (command 14 clears service_busy), the
  // pointer wraps to 0x0100.
  ilex_wr16(kSvcRp, 0x013E);
  ilex_wr16(0x013E, 0x0E00);
  ilex_wr8(kServiceBusy, 1);
  ilex_video_step();
  EXPECT_EQ(ilex_rd16(kSvcRp), kServiceRing);
  EXPECT_EQ(ilex_rd16(0x013E), 0xFFFF);
  EXPECT_EQ(ilex_rd8(kServiceBusy), 0);
  // A command above 16 is consumed and does nothing.
  ilex_wr16(kServiceRing, 0x1100);
  ilex_video_step();
  EXPECT_EQ(ilex_rd16(kSvcRp), kServiceRing + 2);
  // dip_b bit 7 set by the game: the next pass writes the switches
  // instead of a game frame, and the bit is clear again.
  ilex_wr16(kCredits, 3);
  ilex_wr8(kDipB, 0x80);
  ilex_pass_game();
  EXPECT_EQ(ilex_rd16(kFrameCount), 0);
  EXPECT_EQ(ilex_rd8(kDipB), 0x00);
  EXPECT_EQ(ilex_rd16(kCredits), 10);
  ilex_pass_game();
  EXPECT_EQ(ilex_rd16(kFrameCount), 1);
  // The furthest stage: stage x 2 OR restart_point, when larger, in a game.
  ilex_options.furthest_stage = 4;
  ilex_wr8(kStage, 3);
  ilex_wr8(kRestartPoint, 1);
  ilex_raise_furthest_stage();
  EXPECT_EQ(ilex_options.furthest_stage, 4);
  ilex_wr8(kInGame, 1);
  ilex_raise_furthest_stage();
  EXPECT_EQ(ilex_options.furthest_stage, 7);
  ilex_wr8(kStage, 1);
  ilex_raise_furthest_stage();
  EXPECT_EQ(ilex_options.furthest_stage, 7);
}

TEST_F(IlexLoop, ThePadWordIsZeroUntilTheFirstPadReportsAType) {
  static uint8_t pads[2][kIlexPadBufferBytes];
  static uint8_t actuators[2][kIlexActuatorBytes];
  pad_layer_reset();
  pad_init_ilex(pads[0], pads[1], actuators[0], actuators[1]);
  ilex_wr8(kGameMode, 9);
  // START held on the first pad, nothing on the second.
  pads[0][0] = 0;
  pads[0][1] = 0;
  pads[0][2] = uint8_t(~0x08);
  pads[0][3] = 0xFF;
  ilex_pass_game();
  EXPECT_EQ(ilex_port.pad_word, 0u);
  // Player 2's turn reads the pads whatever the type.
  ilex_wr8(kPlayerNo, 1);
  ilex_pass_game();
  EXPECT_EQ(ilex_port.pad_word, 0x0800u);
  pad_layer_reset();
}

}  // namespace
