// The player's shots: the routines of the shot table (control.h's
// cedar_shot_mode_table, entry 8 x form + mode), which cedar_player_fire
// calls with a1 = the player and d0.w = the direction (0 up, 1 forward
// at the upper place, 2 down, 3 forward at the lower place), and the
// shots' own routines, reached through their code pointer with a1 = the
// shot. Each shot is a pool-F object of family mode + 1, counted in
// +0x992 + family - 1 while it is out (the run loop's retire counts it
// down unless a routine of the shot did and cleared the family); any shot
// of family 7 (mode 6) out blocks modes 0, 3, 4, 5 and 7. The table's
// routines answer d0.w: 0 fired (or refused with its sound), 1 (mode 3
// only) no swing. Form 0 has its own routines (_f0), which differ in
// their tables and numbers. Modes 2 and 6 are stand-ins (standins/).
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"

// Work RAM of the shots.
enum : uint32_t {
  kWrShotM0Last = 0xd0d6,     // 32-bit: the last mode-0 shot
  kWrShotM0LastDir = 0xd0da,  // byte: its direction code
  kWrShotM2Count = 0xd0dc,    // byte: the stand-in mode-2 shots out
};
inline constexpr uint8_t kShotFamily13 = 13;

// Modes 0 and 7.
void cedar_shot_m0_fire();
void cedar_shot_m0_fire_f0();
void cedar_shot_m0_set_frame();
void cedar_shot_m0_set_flags();
void cedar_shot_m0_setup();
void cedar_shot_m0_wall();
void cedar_shot_m0_hit();
// Mode 1 and the type-13 shot (player_neighbours.h's cedar_spawn_f13).
void cedar_shot_m1_fire();
void cedar_shot_m1_fire_f0();
void cedar_shot_m1_setup();
void cedar_shot_m1_dir0();
void cedar_shot_m1_dir1();
void cedar_shot_m1_dir2();
void cedar_shot_m1_dir3();
void cedar_shot_m1_dir0_f0();
void cedar_shot_m1_dir1_f0();
void cedar_shot_m1_dir2_f0();
void cedar_shot_m1_dir3_f0();
void cedar_shot_m1_place_up();
void cedar_shot_m1_place_down();
void cedar_shot_m1_place_fwd_hi();
void cedar_shot_m1_place_fwd_lo();
void cedar_shot_m1_wall();
void cedar_shot_m1_hit();
// Mode 3, the swing that follows the player.
void cedar_shot_m3_fire();
void cedar_shot_m3_fire_f0();
void cedar_shot_m3_follow();
void cedar_shot_m3_hit();
// Mode 4, the piercing shot.
void cedar_shot_m4_fire();
void cedar_shot_m4_fire_f0();
void cedar_shot_m4_wall();
void cedar_shot_m4_hit();
// Mode 5, the crawling shot.
void cedar_shot_m5_fire();
void cedar_shot_m5_fire_f0();
void cedar_shot_m5_wall();
void cedar_shot_m5_hit();
void cedar_shot_m5_crawl();
void cedar_shot_m5_land_check();
// Modes 2 and 6: stand-ins (standins/program4_shots.cpp).
void cedar_shot_m2_fire();
void cedar_shot_m2_fire_f0();
void cedar_shot_m6_fire();
void cedar_shot_m6_fire_f0();
