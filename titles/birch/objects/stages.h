// BIRCH's stage code: the game's initialisations and object arrays, the
// stage set-up with its route-map screen and scroll registers, the play
// field's collision classes, the two cameras with their column streaming and
// parallax, the game start with the difficulty levels and the players'
// entry, and the invisible 64-byte stage objects that run a round. The
// routines work on `cpu` and work RAM as the rest of the program does; the
// tables the stage code reads are here so that tests can check them.
#pragma once

#include <cstdint>

#include "titles/birch/birch.h"

namespace birch {

// ---- Work RAM (a5 + N) --------------------------------------------------------------------

inline constexpr uint32_t kFieldCamera = 4960, kFarCamera = 5024;
inline constexpr uint32_t kStageTransition = 4296;
inline constexpr uint32_t kInputFreeze = 21445;
inline constexpr uint32_t kStageSetupWait = 4110;
inline constexpr uint32_t kGameFlow = 21552;
inline constexpr uint32_t kHitRecordLists = 4500;  // 3 x 132 bytes
inline constexpr uint32_t kLevel1Counter = 21564, kLevel1Reload = 21566;
inline constexpr uint32_t kLevel2Counter = 21572, kLevel2Reload = 21574;
inline constexpr uint32_t kLevel1Now = 21576, kLevel1Start = 21577, kLevel1Max = 21578;
inline constexpr uint32_t kLevel1Value = 21580, kLevel1ValueCopy = 21582;
inline constexpr uint32_t kLevel2Now = 21584, kLevel2Start = 21585, kLevel2Max = 21586;
inline constexpr uint32_t kLevel2ValueCopy = 21590;
inline constexpr uint32_t kClearFlag = 21476, kClearFlag2 = 21477, kBannerBusy = 21560;
inline constexpr uint32_t kProcessionFlag = 21562;

// Camera record fields (64 bytes).
inline constexpr uint32_t kCamRoutine = 2, kCamPush = 6, kCamOvershoot = 12, kCamX = 16, kCamY = 20;
inline constexpr uint32_t kCamSections = 24, kCamEvents = 28, kCamXBefore = 32, kCamNextColumn = 36;
inline constexpr uint32_t kCamLimit = 38, kCamPlayerX = 40, kCamEventWord = 46, kCamThreshold = 48;
inline constexpr uint32_t kCamBit = 50, kCamMode = 51, kCamEventCount = 52, kCamPushBits = 54;
inline constexpr uint32_t kCamOvershoot3 = 56, kCamRoom = 58;

// ---- Tables entered as the program has them ---------------------------------------------------

extern const uint16_t BirchCoinTable[8];
extern const uint8_t BirchLivesTable[4];
extern const uint8_t BirchStageMusicTable[64];
extern const uint32_t BirchStageTimeBcd[8];
extern const uint32_t BirchStageTimeFrames[8];
extern const uint8_t BirchRouteCountTable[8];
extern const int16_t BirchFarY[12];
extern const uint16_t BirchLevelIntervalTable1[8];
extern const uint16_t BirchLevelIntervalTable2[8];
extern const uint8_t BirchLevelStartTable1[8];
extern const uint8_t BirchLevelStartTable2[8];
extern const uint16_t BirchLevelValueTable1[16];
extern const int16_t BirchLevelValueTable2[16];
extern const uint8_t BirchDemoLevelTable[3];
extern const uint16_t BirchEntryXTable3[3];
extern const uint16_t BirchEntryXTable2[2];

// The stage's section lists as the cameras read them: a word (the field
// camera's right limit, or the far layer's Y), then one block byte per 256
// pixels. Null past the stage's rounds.
const uint8_t* BirchFieldSections(uint32_t stage, uint32_t round);
const uint8_t* BirchFarSections(uint32_t stage, uint32_t round);
// The far camera's events: a word, then 6-byte records {mode, lock,
// layer word, threshold word}.
const uint8_t* BirchFarEvents(uint32_t stage, uint32_t round);

// A wave variant: the address of its list of group addresses (32-bit
// words), its first group and its group count.
struct BirchWaveRow {
  uint32_t groups;
  uint8_t first;
  uint8_t count;
};
extern const BirchWaveRow* birch_wave_table;
extern uint32_t birch_wave_rows;

// The guard groups' lists by variant: the addresses of runs of 8-byte
// records {variant, subvariant, byte +43, facing, X offset word, Z word},
// each ended by a negative first word.
extern const uint32_t* birch_guard_lists;
extern uint32_t birch_guard_list_count;
// The pair spawner's rows by variant: the enemy it sends at the left edge
// and the one at the right.
struct BirchPairSide {
  uint8_t type, variant, subvariant, z;
};
struct BirchPairRow {
  BirchPairSide left, right;
};
extern const BirchPairRow* birch_pair_table;
extern uint32_t birch_pair_rows;

}  // namespace birch

// ---- Routines -------------------------------------------------------------------------------

// Game initialisation and object arrays.
void birch_queues_clear();
void birch_input_sources_set();
void birch_hit_lists_clear();
void birch_event_reader_clear();
void birch_aux_objs_clear();
void birch_attached_full_clear();
void birch_attached2_full_clear();
void birch_aux_full_clear();
void birch_game_flags_clear();
void birch_game_flags_clear2();
void birch_banner_flags_clear();
void birch_stage_time_set();
void birch_ending_init();
// The byte of DIP B bit 6 (kept outside work RAM).
extern uint8_t birch_dip_b6;
extern uint8_t birch_scene_cue;
extern uint8_t birch_ending_players;
extern uint8_t birch_ending_claim;
extern uint8_t birch_ending_taker;

// Stage set-up and scroll registers.
void birch_scroll_regs_set23();
void birch_scroll_regs_clear();
void birch_scroll_cameras_clear();
void birch_camera_start();  // d3 = start value
void birch_stage_intro_begin();
void birch_stage_intro_show();
void birch_stage_intro_wait();
void birch_stage_intro_end();
void birch_route_marker_locate();
void birch_route_marker_draw();
void birch_route_marker_erase();
void birch_route_marker_blink();
// Bosses still ahead in the stage; counted down past 0 by bosses that
// count twice, so signed.
extern int8_t BirchRouteCounter;

// Background collision.
void birch_bg_attr_check();  // a0 = object; d0 = 1 after a push
void birch_bg_collide();     // a0 = object; d0 = 1 when pushed at least once
// Checks a resolve makes at most before it gives up with d0 = 1.
inline constexpr uint32_t kBirchBgCollideChecks = 16;

// Cameras.
void birch_field_camera_step();
void birch_far_camera_step();
void birch_field_column_draw();
void birch_far_column_draw();
void birch_camera_follow();
void birch_camera_limit();
void birch_camera_lock_walls();
void birch_far_events_step();

// Game start, difficulty levels and the players' entry.
void birch_levels_init();
void birch_levels_tick();
void birch_levels_players_changed();
void birch_players_enter();
// The address of a slot's status panel in the text layer, by the cabinet's
// layout.
uint32_t birch_player_panel(uint32_t slot);
void birch_player_lives_from_credits();  // a0 = player, a6 = credit byte
void birch_demo_player_level();          // a0 = player
void birch_players_refresh();
void birch_players_ending_start();
void birch_panels_redraw();
void birch_player_fields_reset();
void birch_player_fields_clear();
void birch_player_respawn();
void birch_player_respawn_placed();
// The player record's: d0 = 0 when every player in play has started its
// round-end walk (+220 set).
void birch_all_players_flag220();

// The 64-byte stage objects.
void birch_stage_obj_wave();
void birch_stage_obj_round_end();
void birch_stage_obj_guard_group();
void birch_stage_obj_stragglers();
void birch_stage_obj_procession();
void birch_stage_obj_side_spawner();
void birch_stage_obj_weights();
void birch_stage_obj_pair_spawner();
void birch_stage_obj_time_limit();

