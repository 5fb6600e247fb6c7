// The ending after a won game: the message screen's six steps (the intro,
// the character's ending, the closing steps with the ending demonstration,
// the finale, the end and the restart of the game flow), run once a frame by
// msg_screen_step over the flow counters; its data loads, and the helpers
// the ending's scenes share (palettes, file lists moved to the lower load
// place, the pass over the ending's effect works).
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/damson/flow/one_player.h"

struct FileListRecord;
struct WorkRecord;

// The ending's counters in the flow state.
inline uint16_t& flow_top() { return flow_state.step1; }
inline uint16_t& flow_step() { return flow_state.step2; }
inline uint16_t& flow_sub() { return flow_state.step3; }
inline uint16_t& flow_sub2() { return flow_state.step4; }
inline uint16_t& flow_sub3() { return flow_state.step5; }
inline uint16_t& flow_timer() { return flow_state.timer1; }
inline uint16_t& flow_timer2() { return flow_state.timer2; }
inline uint16_t& flow_timer3() { return flow_state.timer3; }

// Sets the ending-screen flag, steps the message window and runs the step
// of flow_step.
void msg_screen_step();
// Set by msg_screen_step; cleared when the ending's flow restarts the game.
extern uint8_t ending_screen_flag;

void ending_intro();
void ending_character_run();
void ending_close_run();
void ending_finale();
void ending_finish();
void continue_restart();

// ---- Data ------------------------------------------------------------------------------------

// The ending file's four sizes: image data (size 2), the cell-grid mask
// words (size 3), the grid items (size 1) and the cell codes (size 4).
struct EndingSizes {
  uint32_t size1, size2, size3, size4;
};
const EndingSizes& ending_sizes(int32_t character);
// An ending, cast-roll or ending-stage file's path into out[0..n): the
// module record's start of those paths, then `rest` (a format); out.
const char* ending_file_path(char* out, size_t n, const char* rest, ...);
// The character's file list (null outside 0-11): the object file, then
// one to three ending files, the first of them the ending file.
const FileListRecord* ending_file_list(int32_t character);
// The loaded ending file of the ending character and the bytes read
// (0: none, or refused).
struct EndingData {
  uint8_t* file;
  uint32_t bytes;
  char name[64];
};
extern EndingData ending_data;
// n bytes at `offset` of the loaded ending file, or null when the file does
// not hold them (reported with its name and both sizes).
const uint8_t* ending_data_at(uint32_t offset, uint32_t n, const char* what);

void ending_text_load();
// Takes `bytes` of `file` as the ending file: its images uploaded and grid
// bank 1 attached, each only where the file holds it.
void ending_file_take(const char* name, uint8_t* file, uint32_t bytes);
// The palette set file's load area (4 KB) and its quarters taken as the
// scene set's four tables, each only when the `bytes` read hold it.
uint16_t* ending_palette_load_area();
void ending_palette_set_take(int32_t scene_set, int32_t bytes);
// The kanji font and the palette set file of a scene set (18 or 19) with
// the set's four palette tables pointed at its quarters.
void ending_palette_set_load(int32_t scene_set);

// The ending's upper load place, where its files land, and the lower, which
// takes them while side 0 is not played by a human: a destination inside the
// upper place has its image there at the same offset.
inline constexpr uint32_t kEndingPlaceBytes = 0x40000;
uint8_t* ending_upper_buffer();
uint8_t* ending_lower_buffer();
// The stage buffer the finale clears.
inline constexpr uint32_t kStageBufferBytes = 0xE0000;
// Where an address of the upper place lies when rebased (itself otherwise).
uint8_t* ending_rebased(uint8_t* at);
bool ending_rebase_on();
void file_list_dest_copy(int32_t character);
// The working file list that file_list_dest_copy fills.
FileListRecord* ending_working_list();
uint8_t* file_list_rebase(FileListRecord* list);
void buffer_copy_rebased(uint8_t* dst, uint8_t* src, uint32_t n);
void vram_load_rebased(int32_t x, int32_t y, int32_t w, uint8_t* data, int32_t bytes);

void ending_music_start();
void any_attack_new_flag();
extern uint8_t ending_skip_flag;
void ending_players_reset(int32_t side);
void ending_pair_setup(int32_t a, int32_t b);

// The ending's palettes: the scene set's four tables into the palette store.
void stage_pal_setup();
void copy_16_shorts(const uint16_t* src, uint16_t* dst);
// 3-byte entries {page, palette, target} until a negative page or a page
// without a table.
void palette_script_apply(const int8_t* list);
void screen_windows_4();
void screen_windows_2();

// The pass over the ending's effect works, then the screen layers drawn.
void eff_sweep_and_draw();

// Effect routine 42, the intro's faller.
void ending_faller_run();
