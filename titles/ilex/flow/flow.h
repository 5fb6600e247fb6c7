// ILEX's game flow: the boot mode, the attract and the game's steps, each a
// step routine on the control block's step bytes and timers that does one
// frame's work and advances its own byte.
#pragma once

#include <cstdint>

namespace ilexmap {
inline constexpr uint32_t kFormFlag = 0x00DF;
inline constexpr uint32_t kOtherPlayer = 0x0440;  // the waiting player's copy of 0x0060-0x008F
inline constexpr uint32_t kPlayerBlock = 0x0060, kPlayerBlockBytes = 48;
inline constexpr uint32_t kPadNow = 0x004B, kPadPrev = 0x004C, kDemoHold = 0x004D, kDemoStream = 0x004E;
inline constexpr uint32_t kTwoControls = 0x0053, kTopScorePointer = 0x0055;
inline constexpr uint32_t kNextExtend = 0x0064, kMapDone = 0x0080;
inline constexpr uint32_t kBossesLeft = 0x00B6, kStageClock = 0x00AA;
inline constexpr uint32_t kFaceTarget = 0x00A4;
inline constexpr uint32_t kMapMarker = 0x15A2;  // the map screen's record handle
}  // namespace ilexmap

namespace ilexflow {
// The data image's tables.
inline constexpr uint32_t kDemoStreams = 0x6AF2;      // 4 pointers (streams read under bank 2)
inline constexpr uint32_t kTitleBackgrounds = 0x6B88; // 4 map positions
inline constexpr uint32_t kCameraLimits = 0x6CAC;     // 4 high bytes a stage
inline constexpr uint32_t kClocks = 0x6EB5, kRestartClocks = 0x6EC3, kGuardians = 0x6ED1;
inline constexpr uint32_t kQuotas = 0x4240;           // bank 4: a pointer a stage, 16 bytes a rank step
inline constexpr uint32_t kBlockLists = 0x4B02;       // bank 2, beside the start lists
inline constexpr uint16_t kDemoFrames = 900, kTitleFrames = 1500, kRankingFrames = 300, kReadyFrames = 300;
inline constexpr int32_t kReadyBlank = 70;
inline constexpr uint16_t kEndingFrames[3] = {540, 420, 180};
inline constexpr uint8_t kRankTop = 63;
}  // namespace ilexflow

// The attract (game mode 1) and its steps 1 and 3.
void ilex_title_step();
void ilex_demo_step();

// The steps of the attract and the game.
void ilex_read_input();
void ilex_attract_ranking();
void ilex_demo_start();
void ilex_new_game_reset();
void ilex_player_reset();
void ilex_raise_rank_base();
void ilex_stage_setup();
void ilex_stage_restart_setup();
void ilex_ready_reset();
void ilex_ready_music();
void ilex_ready_clear();
void ilex_ready_blink_map();
void ilex_ready_blink_end();
void ilex_screen_black();
void ilex_stage_frame();
void ilex_objects_frame();
void ilex_ending_text1();
void ilex_ending_text2();
void ilex_ending_text3();
void ilex_ending_text4();
void ilex_ending_reset();
void ilex_death_count();
void ilex_next_turn();
void ilex_swap_players();
void ilex_continue_check();
void ilex_continue_countdown();
void ilex_turn_end();
void ilex_weapon_sync();

// The map screen of the ready steps, on its record's handle.
void ilex_map_screen(uint32_t handle);
