// ASPEN's record of DAMSON's program (titles/damson/adapters/module_record.h):
// the module runs the ASPEN version only and leaves through DELUXE.PRX, a
// module of the title family's folder outside the system. Its values and
// the forms it chooses; the tests run DAMSON's routines under it and under
// DAMSON's own record.
#pragma once

#include "shell/title/title_numbers.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/flow/title_flow.h"

// The ASPEN fighters' files by character, and their sub-blocks' offsets.
inline constexpr const char* kAspenChrNames[12] = {"JX00", "JX01", "JX02", "JX03", "JX04", "JX05",
                                                   "JX06", "JX07", "JX08", "JX09", "JX0A", "JX0B"};
inline constexpr FighterOffsets kAspenChrOffsets = {
    .b = {0x4A050, 0x5AB20, 0x687A0, 0x5D3E4, 0x49A5C, 0x54E18, 0x6E8D8, 0x4B634, 0x3E144, 0x2D0FC, 0x3CCC0,
          0x3793C},
    .c = {0x4A5B8, 0x5AB20, 0x687A0, 0x5D6F4, 0x49FC4, 0x54E18, 0x6E8D8, 0x4EC78, 0x3E144, 0x2D460, 0x3CCC0,
          0x3793C},
    .d = {0x4B834, 0x5BAA8, 0x69AA8, 0x5EC64, 0x4B25C, 0x5636C, 0x6FB00, 0x4FD88, 0x3F1AC, 0x2DD3C, 0x3D900,
          0x38B64},
};

// Row 0 of the attract's table: the demonstrations in turn (ours).
inline constexpr uint8_t kAspenAttractRow[10] = {3, 0, 5, 1, 7, 2, 8, 4, 6, 3};

// The title menu (texts ours): an entry more than DAMSON's, the relaunch
// of DELUXE.PRX, which only the three versions' flags unlock; the other
// entries keep DAMSON's choices in their order.
inline constexpr TitleMenuForm kAspenTitleMenuForm = {
    "- GAME MENU -",
    {{6, {nullptr, "ARCADE", "VERSUS", "TRAINING", "OPTIONS", "DELUXE", "EXIT"}, {0, 1, 2, 3, 4, 8, 5}, 5, "LOCKED"},
     {7,
      {nullptr, "ARCADE", "VERSUS", "TRAINING", "OPTIONS", "EXIT", "DELUXE", "SURVIVAL"},
      {0, 1, 2, 3, 4, 5, 8, 6},
      6,
      "LOCKED"}},
    1500,
    "d:\\default.xbe",
    8,
    true,
};

inline constexpr DamsonModuleRecord kAspenRecord = {
    .game_programs = {4, 14},
    .test_program = 9,
    .title_numbers = {kTitleDamsonNormal, kTitleDamsonAspen, kTitleDamson},
    .other_title_number = kTitleAspen,
    .fresh_start_version = -1,
    .version_modules = {nullptr, nullptr, nullptr},
    .own_version = 1,
    .main_loop = DamsonMainLoop::kGames,
    .startup = DamsonStartup::kMode3Flag,
    .mode3_title = 32,
    .relaunch_module = "disc0:/PSP_GAME/USRDIR/KVX/DELUXE.PRX",
    .other_platform_program = "d:\\default.xbe",
    .borders_always = true,
    .flip_end_term = false,
    .settings_by_demo_index = true,
    .flow_start = DamsonFlowStart::kOwnVersion,
    .unlock_index_fixed = true,
    .option_entry_kind = kTitleAspen,
    .option_page_copies_pairs = false,
    .text_sprites = 400,
    .title_table_bytes = 1407,
    .fighter_files = DamsonFighterFiles::kOwnTable,
    .chr_names = kAspenChrNames,
    .chr_folder = "host0:aspen\\char\\",
    .chr_offsets = &kAspenChrOffsets,
    .title_screen = DamsonTitleScreen::kPaletteFill,
    .title_routines = {18, 41, 47, 48, 113},
    .screen_routines = {113, 41, 18},
    .routine41_start = eff_routine41_start_aspen,
    .settle_holds_directly = true,
    .attract_demo_row = kAspenAttractRow,
    .gallery_link_by_flags = true,
    .screen_reset_keeps_scroll_phase = true,
    .versus_counts = DamsonVersusCounts::kOneSet,
    .versus_stop_sounds = snd_stop_all,
    .versus_stores_versions = false,
    .fight_page_frames = 1200,
    .partner_flyer_palette = 9,
    .turning_work_keeps_facing = true,
    .ending_works_set_palettes = false,
    .entering_flyer_palette = 30,
    .c11_grip_damage = 14,
    .title_menu = &kAspenTitleMenuForm,
    .cast_roll_one_step = true,
    .cpu_wait_operands_only = true,
    .c5_fall_holds_last_frame = true,
    .c6_light_kick_plain = true,
    .c7_throw_box_by_character = true,
    .ending_files = "host0:aspen\\char\\d",
    .module_name = "aspen",
    .logo_name = "ASPEN",
    .gallery_title = "ASPEN  THE ASPEN VERSION",
    .staff_logo = kAspenStaffLogo,
    .staff_logo_bytes = sizeof kAspenStaffLogo,
    .fighter_sets = 0b010,
    .fighter_version = 1,
};
