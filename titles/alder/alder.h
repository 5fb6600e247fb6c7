// ALDER's translated game program: its routines and native variables as
// the files of the title share them. Routines take no arguments and return
// nothing; they work on `cpu` and the emulated memory (translate68k/).
//
// Work-RAM places are written as cpu.a5 + the unsigned 16-bit displacement
// the program uses (cpu.a5 + 0x8000 is the game state word).
#pragma once

#include <cstdint>

#include "titles/alder/board/board_memory.h"

// ---- Work-RAM places shared by several files --------------------------------

inline constexpr uint32_t kGameState = 0x8000;      // s16
inline constexpr uint32_t kScene = 0x00a0;          // s16 scene / stage number
inline constexpr uint32_t kPlayer1 = 0x0708;        // PlayerRecord of player 1 (first byte: state)
inline constexpr uint32_t kPlayer2 = 0x0cd8;        // of player 2
inline constexpr uint32_t kPlayFlow = 0x0000;       // continuation record of the play task
inline constexpr uint32_t kAttractFlow = 0x7a4a;    // continuation record of the attract task
inline constexpr uint32_t kSceneRecord = 0x75fc;    // 128 bytes
inline constexpr uint32_t kAttractFlag = 0x82dc;    // byte: attract and credit screens run
inline constexpr uint32_t kCredits = 0x82ea;        // byte, BCD
inline constexpr uint32_t kFreePlay = 0x82ec;       // byte
inline constexpr uint32_t kPlayersStarted = 0x82db; // byte: bit 0 player 1, bit 1 player 2
inline constexpr uint32_t kSystemInput = 0x01e3;    // byte, active-high
inline constexpr uint32_t kLayerShadow = 0x8074;    // s16: layer control for the next frame
inline constexpr uint32_t kFrameCounter = 0x83f1;   // byte, counted by the vertical blank
inline constexpr uint32_t kRandomSeed = 0x82ca;     // u16, low byte first
inline constexpr uint32_t kDipA = 0x8090, kDipB = 0x8091, kDipC = 0x8092;

// SceneRecord (at kSceneRecord): the scene sequencer's record.
inline constexpr uint32_t kSceneState = 0x04, kSceneSubState = 0x05;
inline constexpr uint32_t kSceneWavePhase = 0x1a;  // u16 in 68000 order; its first byte doubles as a player byte
inline constexpr uint32_t kSceneDir2 = 0x1f, kSceneDir3 = 0x3a, kScenePrevDir2 = 0x3b, kScenePrevDir3 = 0x3c;
inline constexpr uint32_t kSceneTimer = 0x20;      // u16; its second byte is the start-up countdown
inline constexpr uint32_t kSceneCountdown = 0x21;  // byte: start-up and stage 3's flash countdown
inline constexpr uint32_t kSceneLink = 0x36;       // u16 object address
inline constexpr uint32_t kScenePaletteBlock = 0x48, kSceneTrigger = 0x4c;
inline constexpr uint32_t kSceneSpeedX2 = 0x50, kSceneSpeedX3 = 0x54, kSceneSpeedY2 = 0x58, kSceneSpeedY3 = 0x5c;
inline constexpr uint32_t kSceneFollowX = 0x60, kSceneUnused64 = 0x64;
inline constexpr uint32_t kSceneFlashCounter = 0x68, kSceneTextOffset = 0x69;

// Scroll positions and frame deltas: layer positions in pixels (u16) and
// how far the layers moved this frame (16.16), which objects subtract.
inline constexpr uint32_t kPosX2 = 0x8030, kPosY2 = 0x8032, kPosX3 = 0x8034, kPosY3 = 0x8036;
inline constexpr uint32_t kDeltaX2 = 0x83f4, kDeltaY2 = 0x83f8, kDeltaX3 = 0x83fc, kDeltaY3 = 0x8400;
inline constexpr uint32_t kVideoControl = 0x806e;  // bit 0: row scroll of scroll layer 2
inline constexpr uint32_t kTextSet = 0x83eb;       // byte: 0 text set 0, 3 text set 2, else text set 1
inline constexpr uint32_t kFrameByte = 0x83f0;     // byte, counted by the play task

// A work-RAM place for native code that may run before the entry has set
// a5 (the shell's adapters reach the game at any time).
inline uint32_t alder_work_ram(uint32_t displacement) { return WorkRamAddr(kWorkRamWindow) + displacement; }

// A continuation record's fields (offsets in the object).
inline constexpr uint32_t kTimer = 0x48, kRoutineLo = 0x4a, kRoutineHi = 0x4c, kRepeat = 0x4e;

// ---- Native variables ---------------------------------------------------------

// The routine the next alder_timer_set stores into the current object.
extern Routine alder_timer_next;
// Flow variables.
extern uint8_t alder_demo_flag;        // a demonstration scene plays
extern uint16_t alder_lists_stop_flag;  // the frame runs only its lists part; lists E and F stand still
extern uint8_t alder_count_reset;      // the coin sound restarts the continue count
extern uint16_t alder_join_pending;    // the players' game overs, counted by the join machine
extern uint8_t alder_fade_shadow[1024];
extern uint8_t alder_game_frozen;  // the scene sequencer, player control and lists E, F do nothing
extern uint8_t alder_free_sort_pending;
// The players' net-change requests: a wireless game started or ended while
// the player was counting down or in the ranking.
extern uint32_t alder_continue_words[2];
extern uint8_t alder_score_panel_request;  // the score panel must be drawn
// Main loop and vertical blank.
extern uint32_t alder_frame_pass;      // passes until the next frame work
extern uint8_t alder_watch1[2], alder_watch2[2];  // {armed, result}
extern uint8_t alder_eeprom_present;
extern uint8_t alder_play_running;
extern uint8_t alder_stage_time_byte;
extern uint16_t alder_stage_time_word;

// ---- Routines -----------------------------------------------------------------

// Start-up and data (the module's main).
int alder_main(int argc, char* argv[]);
void alder_load_gfx1(uint8_t* buffer);
void alder_load_gfx0_2(uint8_t* buffer);
extern uint8_t* alder_program_image;  // ProgramImage, big-endian

// Entry, main loop and resets.
void alder_entry();
void alder_start();
void alder_video_init();
void alder_game_init();
// Runs until a soft reset; then returns, and so do the entry's steps that
// called it, back to the reset point in alder_entry.
void alder_main_loop();
void alder_vblank();
void alder_soft_reset();
void alder_load_palettes();
void alder_delay();
void alder_watch1_arm();
void alder_watch2_arm();
void alder_watch1_clear();
void alder_watch2_clear();

// Sound bridge and object sounds.
void alder_sound_command();
void alder_sound_request();
void alder_sound_play();
void alder_sound_play2();
void alder_sound_coin();
void alder_sound_fade_long();
void alder_sound_fade_short();
void alder_sound_stop_all();
void alder_sound_stop_music();
void alder_sound_stop_voice();
void alder_sound_cue();
void alder_sound_init();
void alder_sound_ring_clear();
void alder_sound_frame();
void alder_object_sounds_clear();

// Timed continuations.
void alder_timer_set();
void alder_timer_set_1();
void alder_timer_set_8();
void alder_timer_set_10();
void alder_timer_set_15();
void alder_timer_set_30();
void alder_timer_set_60();
void alder_timer_set_120();
void alder_timer_set_180();
void alder_timer_set_240();
void alder_timer_wait();
// The frame count the current object had when alder_timer_wait was entered.
extern uint16_t alder_timer_entry;
// Random bytes: d0 = the next byte, d1 = the seed word before the step.
void alder_random();
void alder_nop();

// Game flow.
void alder_boot_entry();
void alder_attract_task();
void alder_credit_task();
void alder_play_task();
void alder_object_lists_reset();
void alder_palette_fade_out();
void alder_palette_fade_half();
void alder_palette_fade_in();
void alder_palette_fade_in_entry();
void alder_clear_game_natives();
void alder_play_frame();
void alder_play_frame_lists();
void alder_clear_play_ram();

// Reading ProgramImage (big-endian) at an image offset.
inline uint16_t image16(uint32_t offset) { return rd16be(Addr(alder_program_image) + offset); }
inline uint32_t image32(uint32_t offset) { return rd32be(Addr(alder_program_image) + offset); }
