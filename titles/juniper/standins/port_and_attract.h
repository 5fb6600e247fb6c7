// Stand-in for JUNIPER II (the port frame with its render, sound and port
// texts; the boot, attract and game start), which replaces this file and
// port_and_attract.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Port routines the program calls.
void juniper_stream_fade_in();
void juniper_apply_background_brightness();
// The menu-line printer: "XXXYYY" position digits, the characters, '@'.
void juniper_print_menu_line(int32_t colour, const char* text);
void juniper_print_menu_line_rotated(int32_t colour, const char* text);
void juniper_music_end();

// The routines of main states 0 and 2, the attract's sub-states 0-22 and
// the start check after every attract frame.
void juniper_boot_step();
void juniper_game_start();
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
void juniper_attract_start_check();

// Each call of these stand-ins, in order ("boot_step", "print 11 ..."), for
// the tests.
extern std::vector<std::string> juniper_port_standin_calls;
