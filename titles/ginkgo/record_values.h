// GINKGO's record's values over SEQUOIA's program: its data files (a
// missing one skipped), its title's logo texts, its
// option record's layout (the first 560 bytes of the slot), its settings
// block's row of the shell's record area, its unlock indexes, its draw
// buffer's size, its wireless start's layer positions, its least weapon
// time and remix threshold, its last stage (15) that saves may hold, the
// flow's sounds, its 8-bit formation tallies with the longer
// member clear, its display set up after the start images, and its own
// forms of the frame update, the sound driver and the menu font's mapping.
#pragma once

#include "shell/title/record_area.h"
#include "shell/title/title_numbers.h"
#include "titles/ginkgo/data/front_texts.h"
#include "titles/ginkgo/data/event_values.h"
#include "titles/ginkgo/data/play_texts.h"
#include "titles/ginkgo/data/shot_data.h"
#include "titles/ginkgo/data/stage_data.h"
#include "titles/ginkgo/files/data_files.h"
#include "titles/ginkgo/flow/fleet_sequence.h"
#include "titles/ginkgo/flow/stage_clear.h"
#include "titles/ginkgo/flow/stage_rate.h"
#include "titles/ginkgo/kernel/tick_step.h"
#include "titles/ginkgo/play/formation_phase.h"
#include "titles/ginkgo/players/weapon_command.h"
#include "titles/ginkgo/screens/menu_text.h"
#include "titles/ginkgo/sound/sound_driver.h"
#include "titles/ginkgo/system/main_loop.h"
#include "titles/sequoia/record_values.h"
#include "titles/sequoia/objects/objects.h"

inline constexpr SequoiaModuleRecord GinkgoRecordOver(SequoiaModuleRecord r) {
  r.title_number = kTitleGinkgo;
  r.tick_step = ginkgo_tick_step;
  r.data_root = kGinkgoDataRoot;
  r.data_files = ginkgo_data_files;
  r.data_file_count = kGinkgoDataFileCount;
  r.start_image_files = ginkgo_start_image_files;
  r.missing_file_stops = false;
  r.logo_texts = ginkgo_logo_texts;
  r.texts_one_layout = true;
  r.option = {
      .screen_offset_x = 2,
      .screen_offset_y = 4,
      .kept_byte = 7,
      .game_flags = 10,
      .setting = 13,
      .unlock = 440,
      .remix = 441,
      .screen_mode = 442,
      .free_play = 443,
      .best_stage = 444,
      .ranking = 445,
      .key_config = 541,
      .extras = 557,
  };
  r.settings_block = kRecordAreaGinkgo.offset;
  r.store_refreshes_card_image = true;
  r.unlock_indexes[0] = 12;
  r.unlock_indexes[1] = 13;
  r.unlock_indexes[2] = 14;
  r.unlock_indexes[3] = 15;
  r.draw_buffer_bytes = 125900;
  r.display_init_late = true;
  r.net_start_stage_pos = 0xB000;
  r.net_start_ground_pos = 0x3000;
  r.net_start_position = 2;
  r.weapon_time = 20;
  r.power_up = {.step = 20, .cap = 64, .pickup_time = 64, .pickup_weapon = 16};
  r.weapon_kind_flags[7] = 16;
  r.weapon_time_attr = 7;
  r.weapon_command = ginkgo_weapon_command;
  r.fire_row = ginkgo_fire_row;
  r.weapon_cycle[2][1] = 3;  // flags 4 (kind 2) go on to kind 3
  r.remix_unlock_above = 6;
  r.last_stage_position = 15;
  r.stage_rate = ginkgo_stage_rate;
  r.timed_formation = ginkgo_timed_formation;
  r.formation_music[0] = r.formation_music[1] = 41;
  r.formation_end_clears_flag = true;
  r.hit_state1_to_3 = true;
  r.boss_beaten_sounds[0] = 43;
  r.boss_beaten_sounds[1] = 44;
  r.stage_mode_end_sound = 45;
  r.clear_jingle = 39;
  r.ending_sounds[0] = 47;
  r.ending_sounds[1] = 40;
  r.stage_order = ginkgo_stage_order;
  r.clear_ground_starts = nullptr;
  r.start_ground_starts = nullptr;
  r.start_ground_pos = 0;
  r.start_resets_formations = false;
  r.climb_ground_pos = 0x1000;
  r.rise_sets_ground = false;
  r.results_pose = {.codes = {74, 75}, .x = {104, 120}, .attr_kept = 0, .state = kPlayerDeck};
  r.results_start = ginkgo_stage_clear_start;
  r.entry_clears_word = &ginkgo_link_end_request;
  r.counter_reset_restarts = false;
  r.continue_pauses_music = false;
  r.boot_writes_status_texts = false;
  r.ending_texts = ginkgo_ending_texts;
  r.ending_pair_pages = 6;
  r.ending_records = 74;
  r.frame_update = ginkgo_frame_update;
  r.menu_glyph12 = ginkgo_menu_glyph12;
  r.turned_glyph12_shortened = false;
  r.tables = ginkgo_program_tables;
  r.sound_driver = ginkgo_sound_driver;
  r.sound_pause_stop = ginkgo_sound_stop_except_kept;
  r.sound_reset = ginkgo_sound_reset;
  r.event_values = &ginkgo_event_values;
  r.formation_tally_bits = 8;
  r.formation_clear_bytes = 144;
  r.shot_pattern_bytes = kGinkgoShotTemplateBytes;
  r.shot_from_pattern = ginkgo_shot_from_pattern;
  r.object_routines = {.diver_height_wide = true,
                       .big_hit_hp = 8,
                       .turning_fires = false,
                       .target_side_objects = false,
                       .segment_hp = 64,
                       .target_plain_aimed = true,
                       .target_aimed_reload = 60,
                       .target_volley_dy = -8,
                       .trio_plain = true,
                       .altitude_bounce = true,
                       .rock_moves = 12,
                       .weave_turn_delay = 13,
                       .group_delay_step = 16,
                       .group_delay_events = {12, 78, 83},
                       .escort_extras = false};
  r.stage_start_sequence = ginkgo_fleet_sequence;
  r.warning_end_code = 31;
  return r;
}

inline constexpr SequoiaModuleRecord kGinkgoRecordValues = GinkgoRecordOver(kSequoiaRecordValues);

// GINKGO's record with another frame update (a tests' module's, a
// benchmark's), which goes on as ginkgo_frame_update.
constexpr SequoiaModuleRecord GinkgoRecordWithFrameUpdate(void (*frame_update)()) {
  SequoiaModuleRecord r = kGinkgoRecordValues;
  r.frame_update = frame_update;
  return r;
}
