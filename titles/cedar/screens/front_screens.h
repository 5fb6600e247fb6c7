// The front end's screen pieces: the screen asset loaders and the loads of
// the next loop and the ending, the palette task, the opening story, the
// name entry, and the helpers the screens share (text scripts, cell and
// run lists, the brightness steps, the planes' fills, the title
// sequence's screen helpers). Routines of the program work on the
// registers and the image; the native ones take arguments.
#pragma once

#include <cstdint>

// ---- The screens' assets (assets.cpp) ------------------------------------------------------

// The title and attract screens' set, and the stage opening's: planes
// cleared, images, a TIM chain and the screens' sound bank; the ring's
// waiting codes lost, the display off for six frames.
void cedar_assets_load_a();
void cedar_assets_load_b();
// The next loop's data (the title sequence's finish): two TIM chains and
// set 0's packed sound data, whose 4,736 records replace the stage bank's
// data behind its header (cedar_stage_records_copy).
void cedar_loop_data_load();
// The ending's picture: a TIM chain of one image.
void cedar_ending_image_load();
// The two pictures after a lap: the ending's and the second, each a TIM
// chain of one image (nothing calls it yet).
void cedar_lap_end_images_load();
// One packed image of disc position `entry` unpacked into the unpack area
// and uploaded to the rectangle {x, y, 256, 512}; a damaged file ends the
// run (its name and reason reported).
void cedar_screen_image_load(int entry, int16_t x);
// Told a line for each read, upload and sound-bank call of the loaders
// (null: nobody).
extern void (*cedar_screen_assets_observer)(const char* line);
// Where the loaders unpack, and how much room each has: the unpack area up
// to the program data, the bank header area up to the first plane.
inline constexpr uint32_t kCedarUnpackArea = 0x140000, kCedarUnpackRoom = 0x180000 - kCedarUnpackArea;
inline constexpr uint32_t kCedarBankHeaderArea = 0x1d5000, kCedarBankHeaderRoom = 0x1e8000 - kCedarBankHeaderArea;
// Why an unpacked screen image or the next loop's records cannot be used
// (null when they can): the unpack's own reason, or too few bytes.
const char* cedar_screen_unpack(const uint8_t* file, uint32_t bytes, uint8_t* out, uint32_t room, uint32_t need);

// ---- The palette task (palette_task.cpp) ----------------------------------------------------

// Task 5's entry: effect +55718 (4 the layer fade, 6 the title's colours).
void cedar_pal_task();
void cedar_pal_task_layer_fade();
void cedar_pal_task_title_cycle();
// d0.w = the step (-0x1000 out, +0x1000 in).
void cedar_pal_fade_groups123();
void cedar_pal_fade_group(uint32_t group, uint32_t mask, int16_t step);
void cedar_pal_fade_palette(uint32_t palette, uint32_t mask, int p, int16_t step);
// The animators, each on its record (a1).
void cedar_title_cycle_run_a();
void cedar_title_cycle_run_b();
void cedar_title_cycle_run_c();
void cedar_title_pulse_run();

// ---- Text scripts, cells and colours (screen_parts.cpp) ---------------------------------------

// a0 = a text script: its lines into plane 1 as {c + 0x4800, attribute},
// sleeping +53294 frames after each character when it is not 0.
void cedar_text_write();
// Script +53296 (its high bit cleared) of cedar_text_scripts.
void cedar_text_script_print();
// a0 = a cell list, a1 = the first cell, d0.w = the attribute.
void cedar_cell_list_write();
// a0 = a run list, a1 = the first cell.
void cedar_run_list_write();
// One brightness level down (-1) or up (+1) for `count` colour words from
// image offset `at`: a word already at 0 (down) or 15 (up) stays.
void cedar_colours_step(uint32_t at, uint32_t count, int direction);
// Image offsets of palette group g and of its palette p.
constexpr uint32_t cedar_palette_group(int g) { return 0x1f4000 + 1024u * uint32_t(g); }
constexpr uint32_t cedar_palette(int g, int p) { return cedar_palette_group(g) + 32u * uint32_t(p); }
// Four words of plane cells: the 4-byte cell {code, attribute} at `at`.
void cedar_cell_put(uint32_t at, uint16_t code, uint16_t attribute);

// The opening story's steps (groups 2 and 0).
void cedar_pal_fade_out_step();
void cedar_pal_fade_in_step();
// The story tasks' fades and single-shot colour changes.
void cedar_ending_fade_out();
void cedar_ending_fade_in();
void cedar_ending_fade_all_out();
void cedar_cutscene_fade_in();
void cedar_cutscene_glow_in();
void cedar_messenger_cross_fade();
void cedar_messenger_fade_out();
void cedar_messenger_fade_in();
void cedar_cutscene_dark();
void cedar_messenger_bright();
void cedar_messenger_palette();

// The title sequence's screen helpers.
void cedar_letterbox_draw();
void cedar_plane1_fill();
void cedar_plane2_rows_fill();
void cedar_sprite_tables_clear_low();
void cedar_sprite_tables_clear_high();
// The same routine as cedar_sprite_tables_clear_low.
void cedar_sprite_positions_clear();
void cedar_sequence_screen_setup();
void cedar_sequence_layers_place();
void cedar_sequence_demo_select();
void cedar_sequence_fade_out();

// ---- The opening story (story.cpp) -------------------------------------------------------------

void cedar_opening_story();
void cedar_story_palette_load();
void cedar_story_sparkle();

// ---- The name entry (name_entry.cpp) -----------------------------------------------------------

void cedar_name_entry();
void cedar_name_entry_setup();
void cedar_name_entry_step();
void cedar_name_entry_commit();
// Its screen's fixed parts on the first plane, after the backdrop's stage
// begin (name_entry_parts.cpp, ours).
void cedar_name_entry_parts();
void cedar_name_cursor_move();
void cedar_name_cursor_blink();
// Whether a confirm button was held last frame (the module word).
extern int32_t cedar_name_held;
