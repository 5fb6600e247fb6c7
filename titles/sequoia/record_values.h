// SEQUOIA's record's values: its module's record, and a tests' module's
// that changes a routine of it.
#pragma once

#include "shell/title/record_area.h"
#include "shell/title/title_numbers.h"
#include "titles/sequoia/data/front_texts.h"
#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/play_texts.h"
#include "titles/sequoia/flow/stage_flow.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/files/data_files.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/play/control_events.h"
#include "titles/sequoia/play/play_start.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/phases.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/screens/menu_text.h"
#include "titles/sequoia/screens/pause_menu.h"
#include "titles/sequoia/sound/sound_driver.h"
#include "titles/sequoia/system/main_loop.h"

// Holds SEQUOIA's choices wherever modules built on the same program may differ: routines, tables,
// sounds, option offsets and plain numbers. Shared code reads them through the module's record
// instead of testing the title; the player phase, for example, calls fire_row, skips
// weapon_command because it is null here, and draws the weapon time with weapon_time_attr. The
// initializers must stay in the order in which SequoiaModuleRecord declares its members, or the
// compiler rejects them. A member left out silently takes its default or zero, so a new member
// needs an entry here whenever zero is not right for SEQUOIA.
inline constexpr SequoiaModuleRecord kSequoiaRecordValues = {
    .title_number = kTitleSequoia,
    .tick_step = sequoia_tick_step,
    .data_root = "disc0:/PSP_GAME/USRDIR/SEQUOIA/PSX_DATA/",
    .data_files = sequoia_data_files,
    .data_file_count = kSequoiaDataFileCount,
    .start_image_files = sequoia_start_image_files,
    .missing_file_stops = true,
    .logo_texts = sequoia_logo_texts,
    .texts_one_layout = false,
    .option =
        {
            .screen_offset_x = 2,
            .screen_offset_y = 4,
            .kept_byte = 8,
            .game_flags = 11,
            .setting = 14,
            .unlock = 0x230,
            .remix = 0x231,
            .screen_mode = 0x232,
            .free_play = 0x233,
            .best_stage = 0x234,
            .ranking = 0x235,
            .key_config = 0x295,
            .extras = 0x2A5,
        },
    .settings_block = kRecordAreaSequoia.offset,
    .store_refreshes_card_image = false,
    .unlock_indexes = {16, 17, 18, 19},
    .draw_buffer_bytes = 122540,
    .boot_writes_status_texts = true,
    .display_init_late = false,
    .net_start_stage_pos = 0xA000,
    .net_start_ground_pos = 0,
    .net_start_position = -1,
    .weapon_time = 28,
    .power_up = {.step = 28, .cap = 80, .pickup_time = 80, .pickup_weapon = 80},
    .weapon_kind_flags = {0, 3, 4, 1, 8, 0, 0, 48},
    .fire_row = sequoia_fire_row,
    .weapon_command = nullptr,
    .weapon_time_attr = 6,
    .weapon_cycle = {{2, 2}, {3, 2}, {4, 4}, {1, 4}, {8, 7}},
    .remix_unlock_above = 3,
    .last_stage_position = 9,
    .stage_rate = sequoia_stage_rate,
    .timed_formation = sequoia_timed_formation,
    .formation_music = {36, 48},
    .formation_end_clears_flag = false,
    .hit_state1_to_3 = false,
    .boss_beaten_sounds = {39, 40},
    .stage_mode_end_sound = 41,
    .clear_jingle = 42,
    .ending_sounds = {44, 51},
    .stage_order = sequoia_stage_order,
    .clear_ground_starts = sequoia_layer_a_starts,
    .start_ground_starts = sequoia_ground_starts,
    .start_ground_pos = kStartGround,
    .start_resets_formations = true,
    .climb_ground_pos = -1,
    .rise_sets_ground = true,
    .results_pose = {.codes = {32, 33}, .x = {0, 0}, .attr_kept = 0xEF, .state = 0},
    .results_start = nullptr,
    .entry_clears_word = nullptr,
    .counter_reset_restarts = true,
    .continue_pauses_music = true,
    .ending_texts = sequoia_play_texts.ending,
    .ending_pair_pages = 5,
    .ending_records = kSequoiaEndingRecords,
    .frame_update = sequoia_frame_update,
    .pad_step = sequoia_pad_map,
    .pause_menu_draw = sequoia_pause_main_draw,
    .menu_glyph12 = sequoia_menu_glyph12,
    .turned_glyph12_shortened = true,
    .sound_driver = sequoia_sound_driver,
    .sound_pause_stop = sequoia_sound_stop_except_kept,
    .sound_reset = sequoia_sound_reset,
    .tables = sequoia_module_tables,
    .event_values = &sequoia_event_values,
    .formation_tally_bits = 16,
    .formation_clear_bytes = 40,
    .shot_pattern_bytes = 14,
    .shot_from_pattern = sequoia_shot_from_pattern,
    .object_routines = {.diver_height_wide = false,
                        .big_hit_hp = 12,
                        .turning_fires = true,
                        .target_side_objects = true,
                        .segment_hp = 72,
                        .target_plain_aimed = false,
                        .target_aimed_reload = 40,
                        .target_volley_dy = 0,
                        .trio_plain = false,
                        .altitude_bounce = false,
                        .rock_moves = 40,
                        .weave_turn_delay = 12,
                        .group_delay_step = 0,
                        .group_delay_events = {0, 0, 0},
                        .escort_extras = true},
    .stage_start_sequence = sequoia_stage_start_sequence,
    .warning_end_code = 0,
};

// SEQUOIA's record with another frame update (a tests' module's, a
// benchmark's), which goes on as sequoia_frame_update.
constexpr SequoiaModuleRecord SequoiaRecordWithFrameUpdate(void (*frame_update)()) {
  // Copies the whole record by value, so kSequoiaRecordValues stays as it is. The copy is shallow:
  // its pointers still lead to the same tables, texts and routines, and a change to one of those
  // tables shows through both records. Members added to the record later are carried over without
  // any change here.
  SequoiaModuleRecord r = kSequoiaRecordValues;
  // Only this pointer is replaced, and nothing chains the old routine behind it. The given
  // function has to call sequoia_frame_update itself, or SEQUOIA's own frame update is not run.
  // The pointer is stored without a test, so a null would go into the record as it is.
  r.frame_update = frame_update;
  // Returned by value, so the caller owns a complete record with no tie to a local. Given the
  // address of an ordinary function, the call is a constant expression, and the result can
  // initialize another constexpr record.
  return r;
}
