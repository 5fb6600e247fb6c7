// Stand-in for JUNIPER IV (waves, stage set-up, spawner, enemies, large
// enemies, bullets, items, collisions), which replaces this file and
// stage_and_enemies.cpp. Each routine sets only what the attract's
// sub-states wait for.
#pragma once

void juniper_wave_reset();
void juniper_stage_setup();
void juniper_wave_timers();
void juniper_spawner();
void juniper_enemies_step();
void juniper_large_spawner();
void juniper_large_step();
void juniper_enemy_bullets_step();
void juniper_item_step();
// The item object 0xE190: the stand-in clears it after a fixed time.
void juniper_item_active();
void juniper_collisions();
// The large-enemy figure at IX: its follow and animation do nothing; a hit
// figure (state 1) frees its slot after a fixed time.
void juniper_large_follow();
void juniper_large_animate();
void juniper_large_hit();
