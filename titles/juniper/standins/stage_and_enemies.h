// Stand-in for JUNIPER IV (waves, stage set-up, spawner, enemies, the
// four-slot group, large enemies, bullets, items, ground objects,
// collisions), which replaces this file and stage_and_enemies.cpp. Each
// routine sets only what the attract's sub-states wait for, and no enemy
// comes into play: the stand-in collisions end the demo's flight after a
// fixed time, and JUNIPER III's play is driven by its test module.
#pragma once

void juniper_wave_reset();
void juniper_stage_setup();
void juniper_wave_timers();
void juniper_spawner();
// Objects of an object list show after their delay (+13 frames) and stay.
void juniper_enemies_step();
void juniper_group_spawner();
void juniper_group_step();
void juniper_large_spawner();
void juniper_large_step();
void juniper_enemy_bullets_step();
void juniper_item_step();
// The item object 0xE190: the stand-in clears it after a fixed time.
void juniper_item_active();
// In the demo's flight the ship is hit after a fixed time; in the title
// scene's duel every 16th frame hits figure 0 (its state leaves 0xFF).
void juniper_collisions();
// The large-enemy figure at IX: its follow and animation do nothing; a hit
// figure (state 1) frees its slot after a fixed time.
void juniper_large_follow();
void juniper_large_animate();
void juniper_large_hit();
// The ground objects' animation (kind 9): nothing.
void juniper_ground_animate();
