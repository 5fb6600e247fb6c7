/*
 * Runs the game as two cooperating parts: an endless main loop that reads input, carries out
 * queued commands and steps the music fade, and a frame routine that samples the ports, serves
 * resets and runs the current mode. They share the arcade memory image, whose main mode and
 * sub-mode bytes select the routine, and a ring of two-byte commands that the main loop empties.
 * Initialisation must finish before the main loop starts, because it clears work RAM and the
 * queues. A reset either quits the program or rewrites the shared state so that the attract mode
 * runs next.
 */
#include <initializer_list>
#include "titles/kauri/core/game_core.h"

#include <cstring>

#include "platform/kern.h"
#include "portlayer/port_screen.h"
#include "portlayer/text_planes.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "shell/system/handover.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/modes.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/program_data.h"
#include "titles/kauri/port/helpers.h"
#include "titles/kauri/port/input.h"
#include "titles/kauri/port/music.h"
#include "titles/kauri/port/pads.h"
#include "titles/kauri/port/screen.h"
#include "titles/kauri/port/settings.h"
#include "titles/kauri/port/sound.h"
#include "titles/kauri/port/startup.h"
#include "titles/kauri/text/commands.h"
#include "titles/kauri/text/printers.h"

KauriPlayState kauri_play_state;
// The state is reached through this pointer, which must not be null: ResetCheck and the checkpoint
// use it without a test.
KauriPlayState* kauri_play = &kauri_play_state;
int32_t kauri_wait_timer = 0;
// Starts at 1 and stays so through initialisation, until kauri_main_loop clears it.
int32_t kauri_irq_disabled = 1;
int32_t kauri_start_request = 0;
int32_t kauri_p2_pad_locked = 0;
int32_t kauri_screen_index = 0;
int32_t kauri_area_count = 0;
int32_t kauri_contact_enabled = 0;
uint32_t kauri_cur = 0, kauri_spr = 0;
KauriCommandQueue kauri_commands;

namespace {

using namespace kram;

// When set, this is called by kauri_quit in place of the port's shutdown and the relaunch.
void (*g_quit_hook)(int32_t) = nullptr;

// The main modes' routines; the empty entries are never selected.
using ModeRoutine = void (*)();
constexpr ModeRoutine kModes[13] = {
    kauri_boot_mode, kauri_attract_mode, kauri_game_start_mode, kauri_play_mode, nullptr, nullptr,
    kauri_start_screen_mode, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};
// The highest sub-mode of each mode that checks its range (-1: the mode's
// routine keeps its own).
constexpr int32_t kLastSubMode[13] = {3, 9, -1, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1};

using Command = void (*)();
// Indexed by a command word's high byte, so the order is part of every posted word: 0x0F00 selects
// entry 15, kauri_scroll_restart.
constexpr Command kCommands[17] = {
    kauri_cmd_print,          kauri_cmd_erase,      kauri_cmd_print_score, kauri_print_top_score,
    kauri_draw_labels,        kauri_cmd_add_points, kauri_scroll_rows,     kauri_cmd_ranking,
    kauri_cmd_logo,           kauri_clear_text,     kauri_draw_spare_lives, kauri_draw_grenade_stock,
    kauri_shot_test,          kauri_cmd_markers,    kauri_cmd_bonus_text,  kauri_scroll_restart,
    kauri_clear_playfield,
};

// 0xFF marks a free entry, the value at which main_loop_commands stops. Zero would not do, since
// code 0 is the print command.
void EmptyCommandQueue() {
  std::memset(kauri_commands.entries, 0xFF, sizeof kauri_commands.entries);
  kauri_commands.write = kauri_commands.read = 0;
}

// Splits the two switch bytes into fields. With A = 0x90, both coin tables use row 0, the lives
// table entry 1, and the top two bits give 2. B's fields, apart from bit 0, stay in place
// unshifted, so they are to be tested against zero, not against 1.
void DeriveSwitches() {
  const uint8_t a = arcade_byte(kSwitchesAIn), b = arcade_byte(kSwitchesBIn);
  arcade_byte(kCoinsA2) = kauri::kCoinPairsA[a & 3][0];
  arcade_byte(kCoinsA1) = kauri::kCoinPairsA[a & 3][1];
  arcade_byte(kCoinsB2) = kauri::kCoinPairsB[(a >> 2) & 3][0];
  arcade_byte(kCoinsB1) = kauri::kCoinPairsB[(a >> 2) & 3][1];
  arcade_byte(kStartLives) = kauri::kStartLives[(a >> 4) & 3];
  arcade_byte(kSwitchesA67) = uint8_t((a >> 6) & 3);
  arcade_byte(kUpright) = b & 1;
  arcade_byte(kSwitchesB1) = b & 2;
  arcade_byte(kSwitchesB4) = b & 0x10;
  arcade_byte(kAttractText) = b & 8;
}

// Six bytes cover both players' three-byte scores.
void ClearScores() {
  for (uint32_t a = kScore1; a < kScore1 + 6; ++a) arcade_byte(a) = 0;
}

// The first three bytes of the ranking image are its first entry's score, which serves as the top
// score.
void TopScoreFromSettings() {
  for (int32_t k = 0; k < 3; ++k) arcade_byte(kTopScore + uint32_t(k)) = kauri_setting(kSetRanking + k);
}

// The attract watch: a new game asked for, and START opening the pause menu
// in the attract's sub-modes 2-5.
void AttractWatch() {
  if (StartModeRequest != -1) kauri_start_request = 1;
  const uint8_t sub = arcade_byte(kSubMode);
  if (menu_input(0) == 3 && arcade_byte(kMainMode) == 1 && sub >= 2 && sub <= 5) PostScreenRequestByMenuCode(0);
}

// The pause menu's reset: served once while it stands on frames in a row.
bool ResetCheck() {
  // A frame without a request rearms the latch. Requests on frames 1, 2 and 4 are therefore served
  // on 1 and 4: frame 2 finds the latch still set, and frame 3 clears it.
  if (GameResetRequest == 0) {
    kauri_play->reset_latch = 0;
    return false;
  }
  // The request is consumed even when the latch then refuses it, so it has to be raised again to
  // be seen on the next frame.
  GameResetRequest = 0;
  SetMenuBlock(0, -1);
  if (kauri_play->reset_latch == 1) return false;
  kauri_play->reset_latch = 1;
  music_stop();
  kauri_reset_queues();
  kauri_clear_sound();
  screen_fade(-128);
  return true;
}

void RunMode() {
  const uint8_t mode = arcade_byte(kMainMode), sub = arcade_byte(kSubMode);
  // The range test must come first, as it guards the lookups in both 13-entry tables.
  if (mode > 12 || kModes[mode] == nullptr) kauri_halt("kauri_frame_irq", "no routine for main mode", mode);
  // Only modes 0, 1 and 3 have a limit, so the last message below can only mean mode 0. The other
  // modes' routines receive their sub-mode unchecked.
  if (kLastSubMode[mode] >= 0 && sub > kLastSubMode[mode]) {
    kauri_halt("kauri_frame_irq", mode == 1 ? "no attract sub-mode" : mode == 3 ? "no play sub-mode" : "no boot sub-mode",
               sub);
  }
  kModes[mode]();
}

void Shutdown(int32_t) { kauri_port_shut_down(); }

}  // namespace

void kauri_irq_off() { kauri_irq_disabled = 1; }
void kauri_irq_on() { kauri_irq_disabled = 0; }

// The high byte is the code and the low byte its parameter. Positions advance by two and wrap from
// 62 to 0, so a pair never straddles the end. A code of 0xFF would read as a free entry.
void kauri_post_command(uint16_t word) {
  KauriCommandQueue& q = kauri_commands;
  q.entries[q.write] = uint8_t(word >> 8);
  q.entries[q.write + 1] = uint8_t(word);
  q.write = (q.write + 2) % 64;
}

void main_loop_commands() {
  KauriCommandQueue& q = kauri_commands;
  while (q.entries[q.read] != 0xFF) {
    const uint8_t code = q.entries[q.read], parameter = q.entries[q.read + 1];
    // The entry is freed and the read position moved before the routine runs. A routine may thus
    // post further commands, which this same loop carries out, or empty the queue, without this
    // code touching it afterwards.
    q.entries[q.read] = q.entries[q.read + 1] = 0xFF;
    q.read = (q.read + 2) % 64;
    // The routines take no arguments: they find their parameter and code in these two bytes.
    arcade_byte(kCommandParameter) = parameter;
    arcade_byte(kCommandCode) = code;
    if (code > 16) kauri_halt("main_loop_commands", "no command", code);
    kCommands[code]();
  }
}

void kauri_reset_queues() {
  EmptyCommandQueue();
  kauri_sound_ring_empty();
}

// Clears byte 2 of each four-byte record from the second one on; the first is left alone. The last
// write is at 0xFFFE, still inside the image.
void kauri_hide_sprites() {
  for (uint32_t at = kSprites + 4; at <= 0xFFFC; at += 4) arcade_byte(at + 2) = 0;
}

// Does nothing unless the vibration setting is 1. Only the low bit of the player counts, which
// keeps the pad index at 0 or 1.
void kauri_vibrate(int32_t player, int32_t lock, int32_t pattern) {
  if (kauri_setting(kSetVibration) == 1) pad_vib_start(kauri_pad_ids[player & 1], lock, pattern);
}

void kauri_stick_mode_off() {
  for (const uint8_t id : kauri_pad_ids) pad_record(id).analog_mode = 0;
}

void kauri_stick_mode_on() {
  for (const uint8_t id : kauri_pad_ids) pad_record(id).analog_mode = 1;
}

// Copies the settings image into the game's own memory, so a changed setting of this group takes
// effect when this runs again. It also clears both scores and the continue counter.
void kauri_load_options() {
  kauri_music.volume = (kauri_setting(kSetRemix) & 1) != 0 ? 0x7F : 0x6F;
  TopScoreFromSettings();
  for (uint32_t k = 0; k < kRankingBytes; ++k) arcade_byte(kRanking + k) = kauri_setting(kSetRanking + int32_t(k));
  ClearScores();
  kauri_continue_counter = 0;
  kauri_player_mode = 0;
  kauri_wait_timer = 0;
  // Must be 0-6, the range the stored settings and the checkpoint are checked against, because it
  // indexes the bonus table directly.
  const uint8_t extend = kauri_setting(kSetExtend);
  arcade_byte(kFirstBonus) = kauri::kBonusTable[extend][0];
  arcade_byte(kBonusInterval) = kauri::kBonusTable[extend][1];
  // Replaces the value DeriveSwitches took from the switches, so this routine has to run after it.
  arcade_byte(kAttractText) = kauri_setting(kSetDifficulty) != 0 ? 8 : 0;
  gpu_set_display_offset(kauri_setting_signed(kSetDisplayX), kauri_setting_signed(kSetDisplayY));
}

// The order matters: work RAM is cleared first, and the steps that fill it again, from the
// switches and then from the options, follow.
void kauri_game_init_steps() {
  kauri_irq_off();
  arcade_byte(kControl) = 0x10;
  arcade_byte(kScroll1Low) = arcade_byte(kScroll2High) = arcade_byte(kScroll1High) = arcade_byte(kScroll2Low) = 0;
  std::memset(&ArcadeRam[arcade_addr(kWorkRam)], 0, 0x2000);
  // Both text sets are filled with blanks, 64 by 64 cells on three planes each. Set 0 comes last
  // and is selected again further down.
  for (const int32_t set : {1, 0}) {
    text_planes_select(set);
    for (int32_t plane = 0; plane < 3; ++plane) {
      for (int32_t y = 0; y < 64; ++y) {
        for (int32_t x = 0; x < 64; ++x) text_put_cell(x, y, 0x20, 0, plane);
      }
    }
  }
  std::memset(&ArcadeRam[arcade_addr(kTileCodes)], 0xF8, kTileBytes);
  std::memset(&ArcadeRam[arcade_addr(kTileAttributes)], 0, kTileBytes);
  kauri_reset_queues();
  kauri_hide_sprites();
  arcade_byte(kTurnForPlayer2) = 0;
  kauri_read_switches();
  DeriveSwitches();
  kauri_message_start();
  kauri_load_options();
  // SCREEN MODE is 1-3 in the settings, while the index counts from 0.
  kauri_screen_index = kauri_setting(kSetScreenMode) - 1;
  set_screen_mode(kauri_screen_index);
  set_screen_mode(8);
  text_planes_select(0);
  kauri_build_column_map(kauri_setting(kSetScreenMode) == 1 ? 1 : 0);
  kauri_p2_pad_locked = 0;
}

void kauri_game_entry() {
  arcade_byte(kMainMode) = 0x40;
  kauri_game_init();
}

// Does not return, since the main loop has no exit.
void kauri_game_init() {
  kauri_game_init_steps();
  kauri_main_loop();
}

// Input is read before the commands are carried out, so they see this pass's input.
void kauri_main_pass() {
  kauri_frame_input();
  main_loop_commands();
  kauri_music_fade_step();
}

void kauri_main_loop() {
  kauri_irq_on();
  for (;;) kauri_main_pass();
}

void kauri_frame_irq() {
  // The wait timer counts down even on frames where the switch test below ends the routine early.
  if (kauri_wait_timer > 0) --kauri_wait_timer;
  if ((arcade_byte(kSwitchesA) & 0x40) == 0) return;
  ++arcade_byte(kFrameCounter);
  // Bit 5 of switch byte B, flipped during player 2's turn, becomes bit 7 of the output control.
  // With the bit set and player 2 playing, 1 becomes 0 and bit 7 is cleared; the other seven bits
  // are kept.
  uint8_t turn = uint8_t((arcade_byte(kSwitchesB) >> 5) & 1);
  if (arcade_byte(kTurnForPlayer2) & 1) turn ^= 1;
  arcade_byte(kOutputControl) = uint8_t((arcade_byte(kOutputControl) & 0x7F) | turn << 7);
  // The ports read 0 for an active input, so they are inverted: 0xFE becomes 0x01.
  arcade_byte(kSystemIn) = uint8_t(~arcade_byte(kPortSystem));
  arcade_byte(kPlayer1In) = uint8_t(~arcade_byte(kPortPlayer1));
  arcade_byte(kPlayer2In) = uint8_t(~arcade_byte(kPortPlayer2));
  const uint8_t p1 = arcade_byte(kPlayer1In);
  // Each of the six inputs has its own history byte, with the newest frame in bit 0. An input that
  // has just gone active ends in binary 01, one held for two frames in 11.
  for (uint32_t i = 0; i < 6; ++i) arcade_byte(kHistory1 + i) = uint8_t(arcade_byte(kHistory1 + i) << 1 | ((p1 >> i) & 1));
  // The second set of histories follows player 2's port during player 2's turn or when kSwitchesB1
  // is 0; otherwise it repeats player 1's.
  const bool second = (arcade_byte(kTurnForPlayer2) & 1) != 0 || arcade_byte(kSwitchesB1) == 0;
  const uint8_t set = second ? arcade_byte(kPlayer2In) : p1;
  for (uint32_t i = 0; i < 6; ++i) arcade_byte(kHistory2 + i) = uint8_t(arcade_byte(kHistory2 + i) << 1 | ((set >> i) & 1));
  arcade_byte(kStartHistory) = uint8_t(arcade_byte(kStartHistory) << 1 | (arcade_byte(kSystemIn) & 1));
  AttractWatch();
  // A frame that serves a reset does not run a mode as well, so the new state is first acted on in
  // the next frame.
  if (ResetCheck()) {
    if (ReturnToTitleFlag != 0) {
      ReturnToTitleFlag = 0;
      kauri_return_to_title();
      return;
    }
    // A reset in the boot or attract mode leaves the program; in a later mode it goes back to the
    // title.
    if (arcade_byte(kMainMode) <= 1) {
      kauri_quit(0);
    } else {
      kauri_return_to_title();
    }
  } else {
    RunMode();
  }
  gpu_set_display_offset(kauri_setting_signed(kSetDisplayX), kauri_setting_signed(kSetDisplayY));
}

void kauri_return_to_title() {
  music_stop();
  kauri_clear_sound();
  kauri_sound_loop21 = 0;
  ClearScores();
  for (const uint32_t a : {0xE140u, 0xFF46u, 0xE080u, 0xE116u, 0xE136u, kShotTests}) arcade_byte(a) = 0;
  TopScoreFromSettings();
  for (const uint32_t a : {0xE0A1u, kCurrent, kSaved1, kSaved2}) arcade_byte(a) = 0;
  kauri_reset_queues();
  kauri_sound_voices_clear();
  // Only these four start positions are accepted; another value, such as 0x1234, is replaced by
  // 0x0800.
  const uint16_t start = kauri_attract_start;
  const bool known = start == 0x0800 || start == 0x1800 || start == 0x1F00 || start == 0x1C00;
  arcade_write_word(known ? start : 0x0800, kSavedMapPosition);
  kauri_start_request = 0;
  kauri_clear_objects();
  arcade_byte(kScroll2High) = 0;
  kauri_display_reset();
  kauri_hide_sprites();
  // Must follow kauri_reset_queues above, which would otherwise discard it.
  kauri_post_command(0x0F00);
  kauri_vibrate(0, 0, 12);
  kauri_vibrate(1, 0, 12);
  // Attract sub-mode 8 lies within RunMode's limit of 9 and outside the 2-5 range in which
  // AttractWatch opens the pause menu.
  arcade_byte(kMainMode) = 1;
  arcade_byte(kSubMode) = 8;
  kauri_stick_mode_off();
  kauri_p2_pad_locked = 0;
  OnGameRestart();
}

void kauri_set_quit_hook(void (*hook)(int32_t)) { g_quit_hook = hook; }

// The run is stopped after the hook too, so a hook that returns does not let the game continue.
void kauri_quit(int32_t value) {
  if (g_quit_hook != nullptr) {
    g_quit_hook(value);
  } else {
    Shutdown(value);
    RelaunchMenuProgram();
  }
  // Only a menu program missing from the disc comes back: the module ends.
  pf::kern::StopRunFromThread(0);
}

// Puts this file's state and the arcade memory back to their starting values, including the
// kauri_play pointer, which a test may have moved. The settings image is not touched.
void ResetKauriCoreForTests() {
  std::memset(ArcadeRam, 0, sizeof ArcadeRam);
  EmptyCommandQueue();
  kauri_play_state = KauriPlayState{};
  kauri_play = &kauri_play_state;
  kauri_wait_timer = 0;
  kauri_irq_disabled = 1;
  kauri_start_request = 0;
  kauri_p2_pad_locked = 0;
  kauri_screen_index = 0;
  kauri_area_count = 0;
  kauri_contact_enabled = 0;
  kauri_cur = kauri_spr = 0;
  g_quit_hook = nullptr;
}
