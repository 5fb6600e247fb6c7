// ALDER's scene sequencer and what it drives: the background scroll and
// map streaming of scroll layers 2 and 3, the scene palettes, the stage
// scroll scripts and the attract and ending scenes. Routines take no
// arguments; a6 is the scene record (work RAM kSceneRecord) unless noted.
#pragma once

#include <array>
#include <cstdint>

#include "titles/alder/alder.h"

// ---- Scene sequencer ------------------------------------------------------------------

// Entries of the scene table (scene words 0-17); a larger word runs scene 0.
inline constexpr uint32_t kSceneTableEntries = 18;
// Scenes 0-12 have their own scroll, palette and start values.
inline constexpr uint32_t kSceneDataEntries = 13;
inline constexpr uint32_t kLastStage = 7, kEndingScene = 8;

// The work-RAM bytes the sequencer clears or reads besides the record.
inline constexpr uint32_t kFreezeRequest = 0x7aca;      // byte, cleared at scene start
inline constexpr uint32_t kRowScrollStart = 0x8040;     // u16 video register, cleared by scene 2
inline constexpr uint32_t kStageCountdownEnd = 0xa218;  // u16, cleared when the start-up ends
inline constexpr uint32_t kHeldInputP2 = 0x01e6, kHeldInputP2Before = 0x01e8;

extern uint8_t alder_scene_event_hold;  // the scene's scheduled events wait while set
extern uint8_t alder_title_event_go;    // the title flow's scheduled events wait until set
extern uint8_t alder_boss_music_state;  // shared with the large enemies
extern uint16_t alder_scene_flag;       // shared with the large enemies
// The stage-title words by text set (0-2) and scene (0-8).
extern const uint16_t alder_stage_banner_table[3][9];
extern const Routine alder_scene_table[kSceneTableEntries];

void alder_scene_update();
void alder_scene_dispatch();
void alder_scene_start_step();
void alder_scene_init();
void alder_scene_start_wait();
void alder_scene_start_countdown();
void alder_scene_status_redraw();
void alder_scroll_deltas_follow();
void alder_scene_select_debug();
void alder_scene_none();
// The scene word as an index of a table of `entries` (0 when past it).
uint32_t alder_scene_row(uint32_t entries);
// The text set in force: 0, 1 or 2.
uint32_t alder_text_set();
// Takes a list-A object into a4 with its active byte, kind and sub-kind;
// false when list A is full.
bool alder_take_a(uint32_t kind, uint32_t sub_kind, uint32_t active = 1);
// The whole-pixel position of the object in a4.
void alder_place_a4(uint32_t x, uint32_t y);

// ---- Background scroll and map streaming ---------------------------------------------------

// The stage map: 40 x 50 pages of 256 x 256 pixels for each layer; the
// layer-2 table holds page numbers plus 8.
inline constexpr int32_t kMapColumns = 40, kMapRows = 50;
inline constexpr uint8_t kUnusedPage = 0x57;
using StageMapTable = std::array<uint8_t, kMapRows * kMapColumns>;
extern const StageMapTable alder_page_table_l2, alder_page_table_l3;
// Stage 2's row-scroll wave: 640 words, a period of 256.
inline constexpr uint32_t kWaveWords = 640;
extern const std::array<int16_t, kWaveWords> alder_wave_table;
// Per scene (0-12): speeds (16.16) and the start position of both layers.
struct SceneScroll {
  uint32_t x2, x3, y2, y3;
  uint16_t x, y;
};
extern const SceneScroll alder_scene_scroll[kSceneDataEntries];

// Scroll variables. Accumulators X2, X3, Y2, Y3 (16.16); page words X2, Y2,
// X3, Y3 (the high byte is the page); indices column 2, column 3, row 2,
// row 3; the low bytes of X2, X3, Y2, Y3 at the last streaming check.
enum : uint32_t { kAccX2, kAccX3, kAccY2, kAccY3 };
enum : uint32_t { kPageX2, kPageY2, kPageX3, kPageY3 };
enum : uint32_t { kColumn2, kColumn3, kRow2, kRow3 };
enum : uint32_t { kPrevX2, kPrevX3, kPrevY2, kPrevY3 };
extern uint32_t alder_scroll_acc[4];
extern uint16_t alder_scroll_page[4];
extern uint8_t alder_scroll_index[4];
extern uint8_t alder_scroll_prev[4];
// The 1024 row-scroll words of scroll layer 2.
inline constexpr uint32_t kRowScrollWords = 1024;

void alder_scroll_load_speeds();
void alder_scroll_redraw_all();
void alder_scroll_pages_from_positions();
void alder_scroll_move_fwd();
void alder_scroll_move_both();
void alder_scroll_move_l3();
void alder_scroll_cols_l2();
void alder_scroll_cols_l2_short();
void alder_scroll_rows_l2();
void alder_scroll_cols_l3();
void alder_scroll_cols_l3_short();
void alder_scroll_rows_l3();
void alder_scroll_turn_l2();
void alder_scroll_turn_l3();
void alder_row_scroll_fill();  // d0 = the value of all 1024 words
void alder_loop_s1_l2();
void alder_loop_s1_l3();
void alder_loop_s3_l2();
void alder_loop_s2_l3();
void alder_loop_s4_l3();
void alder_loop_s5_l3();
void alder_loop_s6_l3();
void alder_loop_s7_l2();
void alder_loop_s7_l3();
void alder_wave_step();
// The native address of a stage map page's data (layer 2 or 3).
uint32_t alder_map_page_data(uint32_t layer, uint32_t page);
// How many pages of layer 2's or 3's page data the page tables reach (from
// the first page of the image's data).
uint32_t alder_map_pages_read(uint32_t layer);

// ---- Scene palettes and colour effects -------------------------------------------------------

// Per scene (0-12): the blocks of set B (bank 2), set C (bank 3), set D (bank 0).
struct ScenePalettes {
  uint8_t b, c, d;
};
extern const ScenePalettes alder_scene_palettes[kSceneDataEntries];
// Blocks the attract and ending scenes load in mid-scene.
inline constexpr uint32_t kIntroBlockC = 16, kIntroBlockB = 17;
inline constexpr uint32_t kEndingBlockB = 18, kEndingBlockD = 15, kEndingLastBlockB = 16;
inline constexpr uint32_t kDemoIntroBlockD = 1;
extern const uint16_t alder_flash_palettes[6][16];     // bright 1, mid 1, dark 1, bright 2, mid 2, dark 2
extern const uint16_t alder_enemy_palettes[2][3][16];  // set, then slots 0, 6 and 8

void alder_palette_load_all();
void alder_palette_copy_from_rom();  // d0 = block, a2 = the set, a0 = the bank
void alder_palette_copy_raw();
void alder_palette_copy_by_scene();
void alder_palette_load_scene();
void alder_set_three_palettes();  // a6 = a large enemy
void alder_set_three_palettes_alt();
void alder_copy_words();  // d6 + 1 words from a0 to a1
void alder_flash_step();
void alder_flash_dark();  // the dark palettes into palettes 11 and 12 of bank 3
// How many blocks of palette set 0-3 (A-D) the scenes load.
uint32_t alder_palette_blocks_read(uint32_t set);
// The native address of a palette set (kPaletteSetA..D of the image header)
// and of a bank of palette memory.
uint32_t alder_palette_set(uint32_t header_long);
uint32_t alder_palette_bank(uint32_t bank);
// A block of a set into a bank with a copy routine (by scene unless given),
// the block number kept in the scene record.
void alder_palette_set_block(uint32_t header_long, uint32_t block, uint32_t bank,
                             Routine copy = alder_palette_copy_by_scene);

// ---- Stage scroll scripts ----------------------------------------------------------------------

// Large enemies drag the view with these (16.16, signed).
extern int32_t alder_boss_scroll_vx, alder_boss_scroll_vy;

void alder_stage1_step();
void alder_stage2_step();
void alder_stage3_step();
void alder_stage4_step();
void alder_stage5_step();
void alder_stage6_step();
void alder_stage7_step();
void alder_scroll_follow_boss();

// ---- Attract and ending scenes -------------------------------------------------------------------

void alder_ending_step();
void alder_intro_step();
void alder_demo_intro_step();
void alder_title0_step();
void alder_title_step();
void alder_title_logo();
// The demo intro's tables, by demo counter x 2 + variant word.
extern const uint8_t alder_demo_pictures[6];
extern const uint8_t alder_demo_players[6];

// ---- Routines of other parts the scenes call ----------------------------------------------------

// List A (effects): text-layer fills and the group that stage 2 takes.
void alder_spawn_a48_group();  // after a kind-51 object in a4
void alder_clear_text_rows();
void alder_fill_three_areas();
void alder_fill_layer_pattern();
void alder_fill_tile_block();  // a1 cell, d2 first code, d4 rows - 1, d5 columns - 1, d6 attribute
void alder_put_tile_lists2();
void alder_se_112();
// The item gauge display of the bonus items.
void alder_item_gauge_show();
