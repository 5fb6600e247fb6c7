// List B kind 12, the armoured crawler of scene 5: the shared variables
// through which its body and its twelve parts work together.
#pragma once

#include "titles/alder/large_enemies/large_enemies.h"

// Frames left in the current attack phase (a byte).
extern uint8_t alder_b12_phase_timer;
// Requests: the drop attack opens the doors, the open first door lets the
// pod drop, the fire timers call the hatch, the sweep gun and the top gun,
// the open hatch calls the beam gun, the rush calls the launcher.
extern uint8_t alder_b12_doors_open, alder_b12_pod_go, alder_b12_hatch_fire, alder_b12_sweep_gun_fire,
    alder_b12_top_gun_fire, alder_b12_beam_fire, alder_b12_launch;
extern uint8_t alder_b12_hatch_timer, alder_b12_sweep_gun_timer, alder_b12_top_gun_timer, alder_b12_launch_timer,
    alder_b12_launch_index;
// Parts to be destroyed or gone.
extern uint8_t alder_b12_armour_a_lost, alder_b12_armour_b_lost, alder_b12_hatch_lost, alder_b12_beam_gun_lost,
    alder_b12_sweep_gun_lost, alder_b12_pod_lost, alder_b12_door_a_off, alder_b12_door_b_off,
    alder_b12_top_gun_lost, alder_b12_launcher_lost, alder_b12_body_lost;
// The pod's drop is running (the screen shakes).
extern uint8_t alder_b12_shaking;

namespace crawler {

// The body's offset words of the top gun.
inline constexpr uint32_t kTopGunDx = 0x50, kTopGunDy = 0x52;

// The parts' handlers by part byte (2-24).
void alder_b12_part();

}  // namespace crawler
