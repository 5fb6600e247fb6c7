// The pool C types of the stage set pieces, the scenery effects and the
// enemy parts (a0 = the object, once a frame from the pool C pass), and
// the scene mode's pass with its props.
#pragma once

#include "titles/birch/birch.h"

// Set pieces: types 18, 19, 20, 21, 22, 25.
void birch_pc_three_step_show();
void birch_pc_prompt_sign();
void birch_pc_exit_vehicle();
void birch_pc_vehicle_part();
void birch_pc_leaper();
void birch_pc_pacer();
// Scenery effects: types 30, 31, 32, 39, 41.
void birch_pc_blast_scenery();
void birch_pc_explosion();
void birch_pc_flicker_dart();
void birch_pc_oneshot_anim();
void birch_pc_flyaway();
// Enemy parts, debris and thrown food: types 36-38, 40, 42-45.
void birch_pc_crown_part();
void birch_pc_carrier_launcher();
void birch_pc_weak_point();
void birch_pc_debris();
void birch_pc_jump_overlay_high();
void birch_pc_jump_overlay_low();
void birch_pc_drift_piece();
void birch_pc_thrown_food();
// The heal of a pick-up: a6 the player, d0 the vitality, d1 the score
// entry shown instead at full vitality (a0 the giver).
void birch_player_heal();

// Registers the types above in an object type table (entry 48 + type).
void BirchSetPoolCSetPieces(BirchTypeTable& table);

// The scene mode: its pass over the object arrays and its own table.
void birch_scene_obj_passes();
extern const std::array<Routine, 20> BirchSceneObjTypeTable;
void birch_scene_drift_prop();
void birch_scene_ember_emitter();
void birch_scene_figure();
void birch_scene_rising_figure();
void birch_scene_ember();
void birch_scene_flash_a();
void birch_scene_flash_b();
// The scene's tables.
extern const uint8_t BirchEmberList[9];
extern const uint8_t BirchEmberDirections[8];
extern const uint8_t BirchEmberFacing[8];
extern const uint8_t BirchFlashSequenceA[35];
extern const uint8_t BirchFlashSequenceB[39];
extern const uint32_t BirchFlashBrightness[3];
