// The port frame's pieces on the module's Z80 image: the port record and
// its transfer, the volume and vibration tables, the pads into the input
// ports with the shell's requests and the exit's launch record, the render
// hold, the fades, the sound glue on the shell's recorded calls, and the
// title texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/menus/ingame_menu.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"
#include "titles/juniper/data/rom_image.h"
#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/port/fades.h"
#include "titles/juniper/port/input.h"
#include "titles/juniper/port/main_loop.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/record.h"
#include "titles/juniper/port/render.h"
#include "titles/juniper/port/sound.h"
#include "titles/juniper/port/sound_bank_data.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/tests/juniper_test_support.h"

namespace {

using namespace jram;
using junipertest::StartProgram;

TEST(JuniperRecord, TheSumWrapsAndTheRecordComesBackFieldForField) {
  StartProgram();
  JuniperPortRecord r{};
  std::memset(&r, 0xFF, sizeof r);
  EXPECT_EQ(juniper_record_sum(r), uint16_t(110 * 255)) << "bytes 0-109 only";
  std::memset(&r, 0x80, sizeof r);
  EXPECT_EQ(juniper_record_sum(r), uint16_t(110 * 128));
  // A record of every field set, stored back after it was applied.
  JuniperPortRecord in{};
  in.lives = 3, in.music_form = 1, in.cleared = 1, in.screen_mode = 2, in.vibration = 1;
  in.music_level = 7, in.effect_level = 2;
  for (int i = 0; i < 16; ++i) in.buttons[i] = int16_t(i % 5);
  for (int i = 0; i < kRankingBytes; ++i) in.ranking[i] = uint8_t(0x10 + i);
  in.sum = 0x1234;  // not checked when applied
  juniper_settings_apply(in);
  EXPECT_EQ(z80mem.rd8(kTopScore), 0x10);
  EXPECT_EQ(z80mem.rd8(kTopScore + 2), 0x12) << "the top score is the rank-1 entry's";
  JuniperPortRecord out{};
  juniper_settings_store(out);
  in.sum = juniper_record_sum(in);
  EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);
  // A screen-mode option outside 0-2 is applied as 1.
  for (int16_t mode : {3, 7, -1}) {
    in.screen_mode = mode;
    juniper_settings_apply(in);
    EXPECT_EQ(juniper_screen_option, 1) << mode;
  }
}

TEST(JuniperVolume, NineRowsAndLevelsAboveEightAsFour) {
  const struct {
    uint8_t level;
    int16_t music, stream, effect;
  } rows[] = {{0, 0, 0, 0},      {1, 15, 25, 12},   {2, 30, 50, 24},    {3, 45, 75, 36},  {4, 60, 102, 48},
              {5, 76, 108, 67},  {6, 92, 114, 86},  {7, 108, 120, 105}, {8, 127, 127, 127}, {9, 60, 102, 48},
              {200, 60, 102, 48}};
  for (const auto& r : rows) {
    juniper_music_level = juniper_effect_level = r.level;
    juniper_volume_levels();
    EXPECT_EQ(juniper_music_volume.left, r.music) << int(r.level);
    EXPECT_EQ(juniper_music_volume.right, r.music) << int(r.level);
    EXPECT_EQ(juniper_stream_volume.left, r.stream) << int(r.level);
    EXPECT_EQ(juniper_effect_volume.right, r.effect) << int(r.level);
  }
}

TEST(JuniperVibration, TheRowsByFramesLeftAndNothingWithoutPadOrOption) {
  StartProgram();
  juniper_pads[0] = {0, kPadDigital, 0xFF, 0xFF, {0x80, 0x80, 0x80, 0x80}};
  juniper_vibration_option = 1;
  const struct {
    int timer;
    int32_t left;
    uint8_t small, large;
  } cases[] = {{0, 70, 0, 80},  {0, 55, 1, 226}, {0, 40, 0, 0},  {0, 25, 0, 80}, {0, 10, 0, 112},
               {4, 5, 0, 96},   {10, 5, 1, 240}, {18, 11, 0, 64}, {2, 20, 1, 176}, {22, 11, 0, 96}};
  for (const auto& c : cases) {
    std::fill(std::begin(juniper_vibration_timers), std::end(juniper_vibration_timers), 0);
    juniper_vibration_timers[c.timer] = c.left;
    uint8_t small = 9, large = 9;
    juniper_vibration_output(0, &small, &large);
    EXPECT_EQ(small, c.small) << c.timer << " " << c.left;
    EXPECT_EQ(large, c.large) << c.timer << " " << c.left;
  }
  // A later row overrides an earlier one.
  std::fill(std::begin(juniper_vibration_timers), std::end(juniper_vibration_timers), 0);
  juniper_vibration_timers[4] = 5;
  juniper_vibration_timers[0] = 40;
  uint8_t small, large;
  juniper_vibration_output(0, &small, &large);
  EXPECT_EQ(large, 0);
  juniper_vibration_option = 0;
  juniper_vibration_output(0, &small, &large);
  EXPECT_EQ(small + large, 0) << "option off";
  juniper_vibration_option = 1;
  juniper_pads[0].status = kPadNone;
  juniper_vibration_output(0, &small, &large);
  EXPECT_EQ(small + large, 0) << "no pad";
}

// Pad words: active-low, high byte first; circle is bit 5 of the low byte.
void Hold(int player, uint16_t word) {
  juniper_pads[player] = {0, kPadDigital, uint8_t(~word >> 8), uint8_t(~word), {0x80, 0x80, 0x80, 0x80}};
}
constexpr uint16_t kCircle = 0x20, kSquare = 0x80;

// The shot bit (bit 4 of 0xC001, active-low) over the passes.
std::string ShotPasses(int passes) {
  std::string out;
  for (int i = 0; i < passes; ++i) {
    juniper_read_input_only();
    out += (z80mem.rd8(kPortPlayer1) & 0x10) ? '.' : 'S';
  }
  return out;
}

TEST(JuniperInput, ButtonsStartAndTheAbsentPad) {
  StartProgram();
  // No pad: both words 0, the ports idle, START never arms.
  juniper_pads[0].status = juniper_pads[1].status = kPadNone;
  juniper_read_input_only();
  EXPECT_EQ(juniper_pad_held[0] | juniper_pad_held[1], 0);
  EXPECT_EQ(z80mem.rd8(kPortPlayer1), 0xFF);
  EXPECT_EQ(z80mem.rd8(kPortPlayer2), 0xFF);
  EXPECT_EQ(z80mem.rd8(kPortSystem), 0xFF);
  // SHOT held: one pass; with rapid fire (the test title's player 0 has it
  // off): R.SHOT.L likewise once a press.
  juniper_button_assignment[0] = kFnShot;
  juniper_button_assignment[2] = kFnShotLow;
  Hold(0, kCircle);
  EXPECT_EQ(ShotPasses(14), "S.............");
  Hold(0, 0);
  ShotPasses(1);
  Hold(0, kSquare);
  EXPECT_EQ(ShotPasses(25), "S........................") << "no repeat of 21 passes";
  // START arms 8 passes of 0x00.
  Hold(0, 0);
  ShotPasses(1);
  Hold(0, kPadStart);
  std::string starts;
  for (int i = 0; i < 10; ++i) {
    juniper_read_input_only();
    starts += z80mem.rd8(kPortSystem) == 0 ? 'S' : '.';
  }
  EXPECT_EQ(starts, "SSSSSSSS..");
}

// The left stick of an analog pad adds directions only in play (state 3,
// sub-state 3 or 4); a digital pad's stick bytes are never read.
TEST(JuniperInput, TheAnalogStickOnlyInPlay) {
  constexpr uint8_t kAnalog = 0x73, kRightBit = 0x01, kUpBit = 0x08;
  const struct {
    uint8_t type, state, sub_state;
    bool moves;
  } cases[] = {
      {kAnalog, 3, 3, true}, {kAnalog, 3, 4, true},      {kAnalog, 3, 2, false},
      {kAnalog, 1, 3, false}, {kPadDigital, 3, 3, false},
  };
  for (const auto& c : cases) {
    StartProgram();
    z80mem.wr8(kMainState, c.state);
    z80mem.wr8(kSubState, c.sub_state);
    juniper_pads[0] = {0, c.type, 0xFF, 0xFF, {0x80, 0x80, 200, 40}};  // right and up
    juniper_read_input_only();
    const uint8_t port = uint8_t(~z80mem.rd8(kPortPlayer1));
    EXPECT_EQ((port & (kRightBit | kUpBit)) != 0, c.moves) << int(c.type) << " " << int(c.state) << " " << int(c.sub_state);
    if (c.moves) {
      EXPECT_EQ(port & (kRightBit | kUpBit), kRightBit | kUpBit);
    }
  }
}

TEST(JuniperInput, TheShellsRestartAndQuitRequests) {
  const struct {
    int32_t return_to_title, picture;
    uint8_t state, sub_state;
    int32_t restart, quit, exit_code;
  } cases[] = {
      {3, 255, 3, 4, 255, 0, 0},  // a confirmed restart
      {0, 0, 3, 4, 0, 255, 12},   // the end of a game with the picture off: quit
      {0, 255, 1, 1, 0, 255, 12}, // in state 1, sub-state 1: quit
      {0, 255, 1, 2, 255, 0, 0},  // otherwise a restart
  };
  for (const auto& c : cases) {
    StartProgram();
    GameResetRequest = 1;
    ReturnToTitleFlag = c.return_to_title;
    juniper_picture_flag = c.picture;
    z80mem.wr8(kMainState, c.state);
    z80mem.wr8(kSubState, c.sub_state);
    juniper_read_input();
    EXPECT_EQ(GameResetRequest, 0);
    EXPECT_EQ(ReturnToTitleFlag, 0);
    EXPECT_EQ(juniper_restart_request, c.restart) << c.return_to_title << " " << int(c.state);
    EXPECT_EQ(juniper_quit_flag, c.quit) << c.return_to_title << " " << int(c.state);
    EXPECT_EQ(juniper_exit_code, c.exit_code);
    // What the exit leaves in the launch record before the relaunch.
    juniper_exit_record();
    EXPECT_EQ(juniper_launch_record.exit_value, c.exit_code);
    EXPECT_EQ(juniper_launch_record.start_mode, kNextStartMode);
  }
  GameResetRequest = 0;
}

// A pass that leaves more than one background row pending (0xE048; the
// pass writes one) holds the render for three passes, this one included; a
// longer hold is kept. Main state 4 runs none of the program's states.
TEST(JuniperFrameLoop, NoFrameIsDrawnWhileRowsArePending) {
  const struct {
    uint8_t pending;
    int32_t hold, renders, hold_after;
  } cases[] = {
      {0, 0, 1, 0}, {2, 0, 1, 0}, {3, 0, 0, 2}, {32, 0, 0, 2}, {3, 5, 0, 4},
  };
  for (const auto& c : cases) {
    StartProgram();
    z80mem.wr8(kMainState, 4);
    z80mem.wr8(kPendingRows, c.pending);
    juniper_render_hold = c.hold;
    const int32_t before = juniper_render_count;
    juniper_frame_pass();
    EXPECT_EQ(juniper_render_count - before, c.renders) << int(c.pending) << " " << c.hold;
    EXPECT_EQ(juniper_render_hold, c.hold_after) << int(c.pending) << " " << c.hold;
  }
}

// A game reset cuts the score labels to "1P" and "2P", puts the port's
// ranking copy back and marks the reset for the title sequence.
TEST(JuniperGameReset, LabelsCutRankingBackAndTheResetMarked) {
  StartProgram();
  z80mem = Z80Memory(kJuniperRomImage);
  for (int i = 0; i < kRankingBytes; ++i) juniper_settings_copy[i] = uint8_t(0x10 + i);
  juniper_restart_request = 255;
  juniper_game_reset();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(z80mem.rd8(jrom::kLabelDash[i]), 'P') << i;
    EXPECT_EQ(z80mem.rd8(jrom::kLabelU[i]), jrom::kTextEnd) << i;
  }
  for (int i = 0; i < kRankingBytes; ++i) ASSERT_EQ(z80mem.rd8(uint16_t(kRanking + i)), uint8_t(0x10 + i)) << i;
  EXPECT_EQ(z80mem.rd8(kTopScore), 0x10);
  EXPECT_EQ(juniper_restart_request, 0);
  EXPECT_EQ(juniper_game_reset_flag, 255);
}

// The tile layers come back from the backup only while the active mode is
// the option; otherwise the restore changes nothing.
TEST(JuniperFades, TheLayersComeBackOnlyInTheChosenMode) {
  constexpr uint16_t kCell = 0xD123;
  for (const uint16_t option : {1, 2}) {
    StartProgram();
    juniper_screen_mode = 1;
    juniper_screen_option = option;
    z80mem.wr8(kCell, 0x41);
    juniper_save_layers();
    z80mem.wr8(kCell, 0x42);
    juniper_restore_layers();
    EXPECT_EQ(z80mem.rd8(kCell), option == 1 ? 0x41 : 0x42) << option;
  }
}

// The fade out draws a frame per step of 4 and one more at level 0, so a
// fade from level 0 still renders one frame.
TEST(JuniperFades, TheFadeOutDrawsAStepAFrameAndOneMore) {
  const int32_t cases[][2] = {{0, 1}, {4, 2}, {6, 3}, {128, 33}};
  for (const auto& c : cases) {
    StartProgram();
    juniper_music_form = 0;
    juniper_fade_level = c[0];
    const int32_t before = juniper_render_count;
    juniper_fade_out();
    EXPECT_EQ(juniper_render_count - before, c[1]) << "from level " << c[0];
    EXPECT_EQ(juniper_fade_level, 0);
  }
}

TEST(JuniperSound, TheStreamAndTheSequenceOnTheShellsCalls) {
  StartProgram();
  junipertest::SoundCalls watching;
  juniper_music_level = 0;
  juniper_volume_levels();
  // Command 27 plays track 0 while the music thread is down, else resumes.
  juniper_cd_control(kCdReadStream, nullptr, nullptr);
  EXPECT_EQ(watching.Take(), "BgmPlay(0)");
  Sound().bgm_alive = 1;
  juniper_cd_control(kCdReadStream, nullptr, nullptr);
  EXPECT_EQ(watching.Take(), "BgmResume()");
  Sound().bgm_alive = 0;
  EXPECT_EQ(juniper_cd_control(16, nullptr, nullptr), 0);
  EXPECT_EQ(watching.Take(), "");
  // With music volume 0 the first fade-in step takes the level from 1 to 0.
  juniper_stream_level = 1;
  juniper_stream_fade_in();
  EXPECT_EQ(juniper_stream_level, 0);
  EXPECT_EQ(watching.Take(), "BgmSetVolume(0)");
  // A stop step at level 0 pauses at once, and once.
  juniper_stream_stop_step();
  juniper_stream_stop_step();
  EXPECT_EQ(watching.Take(), "BgmPause()");
  // The music start does nothing in the attract; the two forms' tracks.
  z80mem.wr8(kMainState, kStateAttract);
  juniper_music_start();
  EXPECT_EQ(watching.Take(), "");
  z80mem.wr8(kMainState, kStatePlay);
  juniper_music_form = 1;
  juniper_music_start();
  EXPECT_EQ(watching.Take(), "BgmSetVolume(1); BgmPlay(0)");
  EXPECT_EQ(juniper_stream_playing, 1);
  juniper_music_form = 0;
  juniper_music_start();
  EXPECT_EQ(watching.Take(), "BgmSetVolume(0); BgmStop(); BgmPlay(1)");
}

TEST(JuniperSound, EachTriggerKeysItsToneAtTheEffectVolume) {
  StartProgram();
  junipertest::SoundCalls watching;
  juniper_effect_level = 8;
  juniper_volume_levels();
  juniper_sound_bank_open(kJuniperBankHeader, kJuniperBankHeaderBytes);
  ASSERT_EQ(juniper_bank_handle, 0);
  EXPECT_EQ(juniper_sequence_number, 1);
  watching.Take();
  const struct {
    void (*trigger)();
    int effect;
  } triggers[] = {{juniper_sound_special_hit, 0}, {juniper_sound_explosion, 1}, {juniper_sound_enemy_hit, 2},
                  {juniper_sound_destroyed, 3},   {juniper_sound_shot, 4},      {juniper_sound_extra_ship, 6},
                  {juniper_sound_bomb, 7}};
  for (const auto& t : triggers) {
    t.trigger();
    // Note 60 at the pair (127, 127) of level 8: the tone's gain, the
    // effect after its sample.
    EXPECT_EQ(watching.Take(), "SeSetGain(16128); SePlay(0, " + std::to_string(t.effect) + ")");
  }
  juniper_sound_none();
  EXPECT_EQ(watching.Take(), "");
}

TEST(JuniperTitleTexts, PointerTablesAndBothCopiesOfTheRows) {
  StartProgram();
  juniper_title_texts_init();
  for (int i : {0, 1, 64, 127}) {
    EXPECT_EQ(z80mem.rd16(uint16_t(0xA000 + 2 * i)), 0xA100 + 32 * i);
    EXPECT_EQ(z80mem.rd16(uint16_t(0xB000 + 2 * i)), 0xB100 + 32 * i);
  }
  const struct {
    int row;
    uint16_t address;
    uint8_t second_colour;
    int max_characters;
  } rows[] = {{0, 0xD207, 0, 18}, {1, 0xD064, 1, 27}, {2, 0xD043, 1, 28}, {3, 0xD0E2, 1, 23}};
  for (const auto& r : rows) {
    const uint16_t first = uint16_t(0xA100 + 32 * r.row), second = uint16_t(0xA900 + 32 * r.row);
    EXPECT_EQ(z80mem.rd16(first), r.address);
    EXPECT_EQ(z80mem.rd8(uint16_t(second + 2)), r.second_colour);
    EXPECT_EQ(z80mem.rd8(uint16_t(first + 2)), kJuniperTitleTexts[r.row].bytes[2]);
    int n = 0;
    while (n < 29 && z80mem.rd8(uint16_t(first + 3 + n)) != 0x40) ++n;
    EXPECT_LE(n, r.max_characters) << r.row << ": the line stays inside the text layer";
    EXPECT_LT(3 + n, 32) << "the end mark inside the record";
  }
  EXPECT_EQ(z80mem.rd8(0xA100 + 3), 'P');
  EXPECT_EQ(z80mem.rd8(0xA100 + 32 * 4 + 5), 0x40) << "row 4: two blanks";
  EXPECT_EQ(z80mem.rd16(0xA100 + 32 * 5), 0) << "rows 5-7 zero";
}

}  // namespace
