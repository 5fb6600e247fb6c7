// The boot (main state 0), the attract (main state 1: the port's title
// sequence, the three demo games and the title scene) with the start check
// after every attract frame, and the game start (main state 2).
#pragma once

void juniper_boot_step();
void juniper_game_start();
void juniper_attract_start_check();
void juniper_start_one();
void juniper_start_two();
void juniper_clear_objects();
void juniper_attract_init();

void juniper_attract_title();
void juniper_attract_fade_in();
void juniper_attract_reset();
void juniper_attract_demo_select();
void juniper_attract_ready();
void juniper_attract_demo_play();
void juniper_attract_demo_end();
void juniper_attract_scroll_out();
void juniper_title_enter();
void juniper_title_fly();
void juniper_title_formation();
void juniper_title_hold();
void juniper_title_animate();
void juniper_title_three();
void juniper_title_approach();
void juniper_title_hit();
void juniper_title_burst();
void juniper_title_slide();
void juniper_title_duel();
void juniper_title_burst2();
void juniper_title_drift();
void juniper_title_exit();
void juniper_attract_restart();
