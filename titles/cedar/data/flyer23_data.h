// The tables of the type-23 flyers' shots: the volley (type 49), the
// straight shot (type 48) and the lobbed object (type 47). The speeds and
// the volley's spread are the game's; the scripts' pictures and the frame
// tables are ours.
#pragma once

#include <cstdint>

#include "titles/cedar/objects/frame_lists.h"

namespace cedar_flyer23 {

inline constexpr uint8_t kVolleyType = 49, kStraightType = 48, kLobType = 47;

// {x speed, y speed} by eight-way direction (0 up, 2 +x, 4 down, 6 -x);
// the second table, the same numbers, the type-48 shot's.
extern const CedarDirVector cedar_dir8_speeds[8];
extern const CedarDirVector cedar_dir8_speeds_t48[8];
// The direction offset of the volley's shots by their index 0, 1, 2.
extern const int8_t cedar_volley_spread[3];
// The lob's x speed by the distance to the player / 32.
inline constexpr int kLobSpeeds = 16;
extern const int16_t cedar_lob_speeds[kLobSpeeds];

// The shots' scripts: the volley's flight, its hold and its going on, its
// burst (which ends); the straight shot's and the lob's flight.
extern const uint8_t cedar_script_t49_fly[], cedar_script_t49_hold[], cedar_script_t49_go[], cedar_script_t49_burst[],
    cedar_script_t48[], cedar_script_t47[];

// The frame tables by look: [0] the player's stage 7, [1] every other stage.
extern const uint8_t* const cedar_t49_gfx[2];
extern const uint8_t* const cedar_t48_gfx[2];
extern const uint8_t* const cedar_t47_gfx[2];

// ---- The flyers' own tables (both variants) ---------------------------------------------------

// Speed tables by the four-way direction (0 +y, 1 +x, 2 -y, 3 -x) of one
// speed each; the slow table's entry 4 stops the flyer.
inline constexpr int16_t kSlowSpeed = 208, kFastSpeed = 1008, kCruiseSpeed = 608, kFleeSpeed = 576,
                         kChargeSpeed = 880;
extern const CedarDirVector cedar_t23_slow[5];
extern const CedarDirVector cedar_t23_fast[4], cedar_t23_cruise[4], cedar_t23_flee[4], cedar_t23_charge[4];
// Chosen by channel 7 (or 1 where said): the decision times (AND 0x1E as
// a byte offset), the walk times (AND 15), the short steps (bit 0), the
// pass times (channel 1, AND 7), the hover times, the mode-4, fire and
// swoop choices (AND 7), the leap curves (AND 14 as a byte offset), the
// zigzag's rise times (bit 0).
extern const uint16_t cedar_t23_decision_times[16];
extern const uint8_t cedar_t23_walk_times[16];
extern const uint8_t cedar_t23_short_steps[2];
extern const uint8_t cedar_t23_pass_times[8];
extern const uint8_t cedar_t23_hover_times[8];
extern const uint8_t cedar_t23_mode4_choice[8], cedar_t23_fire_choice[8], cedar_t23_swoop_choice[8];
extern const uint16_t cedar_t23_leap_curves[8];
extern const uint8_t cedar_t23_zigzag_rise_times[2];
// The swoop's y speeds and steps (by a bit of channel 1), the dodge's y
// accelerations by direction / 2.
extern const int16_t cedar_t23_swoop_y_speeds[2];
extern const uint16_t cedar_t23_swoop_steps[2];
extern const int16_t cedar_t23_dodge_y_accels[2];
// The ground actions by the action row and a nibble of channel 7: 0 hover,
// 2 fire, 4 charge, 6 take off.
extern const uint8_t cedar_t23_ground_actions[4][16];

// ---- The flyers' scripts and frame tables (ours: flyer23_frames.cpp) ----------------------------

// Patterns of both variants' frame tables: 0-2 flying, 3-5 walking, 6 the
// drop, 7 the shot, 8 hurt, 9-14 the burst, 15 perched, 16 the launch, 17
// the charge, 18 looking.
inline constexpr int kFlyerPatterns = 19;
// The first variant's: its set-up, perch, launch, flight, drop, fire,
// walk, hover, charge, hurt and death (which ends) scripts; its frame
// tables by look ([0] the player's stage 7, [1] every other stage).
extern const uint8_t cedar_script_t23_setup[], cedar_script_t23_perch[], cedar_script_t23_launch[],
    cedar_script_t23_flight[], cedar_script_t23_drop[], cedar_script_t23_fire[], cedar_script_t23_walk[],
    cedar_script_t23_hover[], cedar_script_t23_charge[], cedar_script_t23_hurt[], cedar_script_t23_death[];
extern const uint8_t* const cedar_t23_gfx[2];
// The second variant's: perch, fly, drop, vanish (which ends), hurt,
// shoot, look and walk; its one frame table.
extern const uint8_t cedar_script_t23b_perch[], cedar_script_t23b_fly[], cedar_script_t23b_drop[],
    cedar_script_t23b_vanish[], cedar_script_t23b_hurt[], cedar_script_t23b_shoot[], cedar_script_t23b_look[],
    cedar_script_t23b_walk[];
extern const uint8_t* const cedar_frames_t23;

}  // namespace cedar_flyer23
