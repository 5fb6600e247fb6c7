// CEDAR's program tables, compiled in: 16-bit little-endian words and
// 32-bit routine references as the program reads them. core_tables.cpp
// holds the program's own tables; walk_tables.cpp those of ours: the walk's stage (spawn records, trigger lists, areas and times),
// its objects' scripts and frame tables, the palettes of stages 5 and 9,
// the background shape table, the messages, the points and the boxes.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"

// ---- The reset's values -----------------------------------------------------------------

inline constexpr uint16_t kCedarResetLayerControl = 0x138E;  // all three planes, order fields 0x1380
inline constexpr uint16_t kCedarResetSpriteBase = 0x1D00;
inline constexpr uint16_t kCedarResetLayerBases[3] = {0x1E80, 0x1EC0, 0x1F00};
inline constexpr uint16_t kCedarResetScroll1X = 448;
inline constexpr uint16_t kCedarResetGrey = 0xFAAA, kCedarResetGreyLast = 0xF000;  // palette group 1
inline constexpr uint16_t kCedarBlankCell = 0x5000;  // plane 1's blank cell
inline constexpr uint32_t kCedarSpriteTable0 = 0x1d0000, kCedarSpriteTableBytes = 256 * 8;
inline constexpr uint32_t kCedarPlane1 = 0x1e8000, kCedarPlane2 = 0x1ec000, kCedarPlane3 = 0x1f0000;
inline constexpr uint32_t kCedarPlaneBytes = 0x4000;
inline constexpr uint32_t kCedarPaletteGroupBytes = 1024;

// ---- Directions, random, strips ------------------------------------------------------------

inline constexpr uint8_t kCedarDirDiagonal[4] = {32, 96, 224, 160};
inline constexpr uint8_t kCedarDirOctant[8] = {0, 129, 1, 128, 65, 64, 192, 193};
// The 32-step system's quadrant bases and diagonals (4 added), by
// 2 x (dx < 0) + (dy < 0).
inline constexpr uint8_t kCedarDir32Base[4] = {0, 16, 32, 16};
inline constexpr uint8_t kCedarDir32Diagonal[4] = {0, 8, 24, 16};
inline constexpr uint16_t kCedarRandSeed = 9330;
inline constexpr uint32_t kCedarStripFullColumns = 48;
extern const uint16_t cedar_strip_data_full[1 + 2 * kCedarStripFullColumns];

// ---- Sound ----------------------------------------------------------------------------------

inline constexpr uint32_t kCedarStageMusicEntries = 12;
extern const int16_t cedar_stage_music_table[kCedarStageMusicEntries];

// ---- Rank and extra lives -------------------------------------------------------------------

// {first delay, interval, start rank, second start rank} by the
// difficulty setting.
extern const uint16_t cedar_rank_settings[8][4];
// Four self-relative offsets (8, 14, 20, 26), then the entries {first
// threshold, second threshold, step}, 4 BCD digits each of the score's top
// digits (units of 10,000 points).
inline constexpr int kCedarExtraLifeEntries = 4;
extern const uint16_t cedar_extra_life_settings[4 + 3 * kCedarExtraLifeEntries + 2];
inline constexpr int kCedarExtraLifeStates = 3;
extern const CedarRoutine cedar_extra_life_states[kCedarExtraLifeStates];

// ---- Triggers --------------------------------------------------------------------------------

inline constexpr int kCedarTriggerValues = 23;
// 20 routine references, then the numbers 0, 4 and 8.
extern const uint32_t cedar_trigger_values[kCedarTriggerValues];
inline constexpr int kCedarTriggerLists = 12, kCedarSceneTriggerLists = 4, kCedarSceneScreens = 6;
extern const uint8_t* const cedar_trigger_lists[kCedarTriggerLists];
extern const uint8_t* const cedar_scene_trigger_lists[kCedarSceneTriggerLists];
extern const uint8_t cedar_scene_trigger_select[kCedarSceneScreens];

// ---- Stage preparation, the scene block list --------------------------------------------------

// A 16-bit count - 1, then 10-byte entries {selector, x, y, +11, +9, +35,
// last byte}; the selector a byte offset into cedar_place_table.
extern const uint8_t cedar_start_object_list[12];
extern const CedarRoutine cedar_place_table[4];
inline constexpr int kCedarStartEntries = 1;
extern const CedarRoutine cedar_start_entry_table[kCedarStartEntries];
inline constexpr uint16_t kCedarGuardStageArea = 261, kCedarGuardX = 2693, kCedarGuardY = 1872;
inline constexpr uint32_t kCedarOpeningFrames = 60, kCedarOpeningFramesStage9 = 84;
extern const uint16_t cedar_stage5_palettes[4 * 16];
extern const uint16_t cedar_stage9_palettes[31 * 16];
// The shapes of the background probes (objects/probes.h): 63 of 8 bytes.
inline constexpr int kCedarBgShapes = 63;
extern const uint8_t cedar_bg_shape_table[kCedarBgShapes * 8];
// A 16-bit offset to the list, then a 16-bit count - 1 and 8-byte entries
// {+30, type +31, unused, +29, 16-bit x +8, 16-bit y +12}.
extern const uint8_t cedar_scene_block_list[2 + 2 + 12 * 8];

// ---- Visibility windows ----------------------------------------------------------------------

// 100 size classes of two windows {x margin, x span, y margin, y span}.
inline constexpr int kCedarSizeClasses = 100;
extern const uint16_t cedar_size_windows[kCedarSizeClasses][8];

// ---- Draw lists ------------------------------------------------------------------------------

// A list of visible objects: its count byte, its 32-bit top pointer and
// its end (the top when empty); it grows downward, 4 bytes an object.
struct CedarDrawList {
  uint32_t count, top, end;
};
// Pools A-E, three a pool (kinds 'A', 'B', 'C' and 'D'), pool F's, pool
// G's (kinds 'A', 'B', 'C') and the six-object pool's.
inline constexpr int kCedarDrawLists = 15, kCedarDrawListsF = 3, kCedarDrawListsG = 3, kCedarDrawLists96 = 2;
inline constexpr CedarDrawList cedar_draw_lists[kCedarDrawLists] = {
    {0xA3B8, 0xA3C8, 0xA544}, {0xA3B9, 0xA3CC, 0xA684}, {0xA3BA, 0xA3D0, 0xA7C4}, {0xA3BB, 0xA3D4, 0xA884},
    {0xA3BC, 0xA3D8, 0xA944}, {0xA3BD, 0xA3DC, 0xAA04}, {0xA3BE, 0xA3E0, 0xAACC}, {0xA3BF, 0xA3E4, 0xAB94},
    {0xA3C0, 0xA3E8, 0xAC5C}, {0xA3C1, 0xA3EC, 0xACCC}, {0xA3C2, 0xA3F0, 0xAD3C}, {0xA3C3, 0xA3F4, 0xADAC},
    {0xA3C4, 0xA3F8, 0xAE9C}, {0xA3C5, 0xA3FC, 0xAF8C}, {0xA3C6, 0xA400, 0xB07C},
};
inline constexpr CedarDrawList cedar_draw_lists_f[kCedarDrawListsF] = {
    {0xB07C, 0xB080, 0xB0EC}, {0xB07D, 0xB084, 0xB14C}, {0xB07E, 0xB088, 0xB1AC}};
inline constexpr CedarDrawList cedar_draw_lists_g[kCedarDrawListsG] = {
    {0x12CE, 0x12C6, 0xC406}, {0x12CF, 0x12CA, 0xC42A}, {0x12E0, 0x12DC, 0xC6F0}};
inline constexpr CedarDrawList cedar_draw_lists_96[kCedarDrawLists96] = {{0xC682, 0xC678, 0xC6B4}, {0xC683, 0xC67C, 0xC6CC}};

// ---- Objects of type 39 ----------------------------------------------------------------------

// Its hover script and its frame table: eight offsets to tile lists
// {count, 0, then per tile dx, dy (signed bytes), code, attribute}, the
// form of every family's frame table.
extern const uint8_t cedar_anim_obj39[38];
extern const uint8_t cedar_frames_obj39[184];

// ---- The walk's stage (ours) ----------------------------------------------------------------

// Spots of the spot spawner, by its parameter / 4: a count, then {x, y}.
extern const int16_t* const cedar_walk_spots[3];
// Areas: 32-byte entries {left x, right x, bottom y, top y, area number,
// message (0 none), sound (0xffff none), controller A mode, x speed, y
// speed, controller B mode, controller C mode, x speed, y speed}; a count
// word first.
extern const uint8_t cedar_walk_areas[2 + 3 * 32];
// The stage timer's start by stage (0-9) and area (0, 1).
extern const uint8_t cedar_stage_times[10][2];
// The points table: entry code / 2 for the score codes 0-26 (0, 50, 100,
// 150, 200, 300, 500, 3000, 5000, 8000, 10000, 12000, 100000, 1000), 4 BCD
// bytes, highest digits first; an odd code takes its even neighbour's
// entry. The walk's codes of ours take the table's codes of their points:
// a hundred pixels of the way 1,000 (26), a stomp 500 (12).
inline constexpr int kCedarScoreCodes = 27, kCedarScoreEntries = 14;
extern const uint8_t cedar_score_points[kCedarScoreEntries][4];
inline constexpr uint16_t kScoreDistance = 26, kScoreStomp = 12;
// Hit boxes by hit-box kind (+29), 8-byte entries: {y offset of the
// centre over the object's y, x offset, half height, half width, the
// second box's x offset, half height, half width, what a touch does}; the
// second box is read 3 bytes in, so its y offset is the first's half
// width. The walk's kinds 0-4, the fan thrower's 5, then the enemy
// families' (a soldier 34, in its throw pose 86, dying 35, a shot 136, a
// flyer 123), a type-22 flyer's 76, a descender's 121 and the circler's
// 124 and 128, the pod's 31 (walking) and 172 (opening), a bomb's 174, the
// boss arena's 179-186 and 224; kinds from
// kCedarBoxes on have none. A touch of a
// harmless box strikes nobody, a stompable creature's strikes the hero unless he
// comes down on it, a harmful one's strikes him (the families' strike).
inline constexpr int kCedarBoxes = 232, kCedarHitBoxKinds = 256, kCedarHitBoxBytes = 8;
enum : int { kHitBoxY = 0, kHitBoxX = 1, kHitBoxHalfHeight = 2, kHitBoxHalfWidth = 3, kHitBoxTouch = 7 };
enum : int8_t { kBoxHarmless = 0, kBoxStomp = 1, kBoxHarm = 2 };
// The player's shot (players/shots.h): a pool-F object of this type, its
// power at +17 and the death kind it gives at +37.
inline constexpr uint8_t kCedarPlayerShotType = 20;
extern const int8_t cedar_hit_boxes[kCedarHitBoxKinds][kCedarHitBoxBytes];
// Frame tables.
extern const uint8_t* const cedar_frames_hero;     // 0 stand, 1-3 walk, 4 jump; 5-9 the same to the left
extern const uint8_t* const cedar_frames_slime;    // 0, 1 the poses, 2-4 the puff
extern const uint8_t* const cedar_frames_bird;     // the same
extern const uint8_t* const cedar_frames_beetle;   // the same
extern const uint8_t* const cedar_frames_flag;     // 0, 1
extern const uint8_t* const cedar_frames_lantern;  // 0 dark, 1 lit
extern const uint8_t* const cedar_frames_stone;    // 0 none, 1 a milestone, 2 a rock
extern const uint8_t* const cedar_frames_thrower;  // 0 standing, 1 throwing, 2-4 the puff
extern const uint8_t* const cedar_frames_item;     // by kItemLook*, 13-15 the sparkle of one collected, 16 a gem, 63-65 the timed item
extern const uint8_t* const cedar_frames_spark;    // 0 the hero's shot, 1 a timed spawn's spark
// The items' looks: the mode items 0-6 (by kind), the score items 7-9, the
// life 10, then the class-2 item and the stage-end item.
enum : uint8_t { kItemLookLife = 10, kItemLookFlower = 11, kItemLookBanner = 12, kItemLookSparkle = 13, kItemLookGem = 16 };
// The walk's gems: items of class 0 whose kind has no reward; taking one
// counts it (the HUD's gems) and chirps.
inline constexpr uint8_t kItemKindGem = 11;
// The walk's scripts, by their index in cedar_script_jump_table.
enum : uint32_t {
  kScriptSlimeSit = 0, kScriptSlimeHop, kScriptPuff, kScriptBird, kScriptBeetle, kScriptFlag, kScriptStill,
};
// Messages: {column, row, palette, flags (1 the big font), text}; message
// n + 128 is message n's blank form. 11 and 12 are the stage opening's,
// the player whose turn it is.
struct CedarMessage {
  uint8_t column, row, palette, flags;
  const char* text;
};
inline constexpr int kCedarMessages = 35;
extern const CedarMessage cedar_messages[kCedarMessages];
enum : uint16_t {
  kMsgTitle = 1, kMsgSubtitle, kMsgHint, kMsgPushStart, kMsgHalfWay, kMsgWellDone, kMsgThanks, kMsgSecret,
  kMsgTimeOver, kMsgGameOver, kMsgPlayer1, kMsgPlayer2, kMsgStageClear, kMsgOpening = 19,
};
