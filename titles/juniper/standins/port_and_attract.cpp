// Stand-in for JUNIPER II (the port frame with its render, sound and port
// texts; the boot, attract and game start), which replaces this file. It
// holds the port frame's values and records each call; the boot posts the
// top line and hands over to the attract, and the game start to play.
#include "titles/juniper/standins/port_and_attract.h"

#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/system/services.h"
#include "translatez80/z80_helpers.h"

uint16_t juniper_written_row = 0;
int32_t juniper_restart_request = 0;
int32_t juniper_vibration_timers[kVibrationTimers] = {};
int32_t juniper_burst_slot = 0;
int32_t juniper_rapid_fire_cooldown = 0;
int32_t juniper_background_level = 128;
uint8_t juniper_last_palette_bank = 0;
int32_t juniper_flash_frames = 0;
uint16_t juniper_screen_mode = 1;
uint16_t juniper_pad_pressed[2] = {0, 0};

std::vector<std::string> juniper_port_standin_calls;

namespace {

void Record(const std::string& call) { juniper_port_standin_calls.push_back(call); }

void Post(uint8_t command, uint8_t argument) {
  z80_ld_d_n(command);
  z80_ld_e_n(argument);
  juniper_post_command();
}

}  // namespace

void juniper_stream_fade_in() { Record("stream_fade_in"); }
void juniper_apply_background_brightness() {
  Record("background_brightness " + std::to_string(juniper_background_level));
}
void juniper_print_menu_line(int32_t colour, const char* text) {
  Record("print " + std::to_string(colour) + " " + text);
}
void juniper_print_menu_line_rotated(int32_t colour, const char* text) {
  Record("print_rotated " + std::to_string(colour) + " " + text);
}
void juniper_music_end() { Record("music_end"); }

void juniper_boot_step() {
  Record("boot_step");
  Post(0, 0);  // "1P"
  Post(0, 2);  // "HI-SCORE"
  Post(2, 2);  // the score
  Post(3, 2);  // the top score
  Post(6, 2);
  juniper_next_main_state();
}

void juniper_game_start() {
  Record("game_start");
  juniper_next_main_state();
}

void juniper_attract_title() { Record("attract_title"); }
void juniper_attract_fade_in() { Record("attract_fade_in"); }
void juniper_attract_reset() { Record("attract_reset"); }
void juniper_attract_demo_select() { Record("attract_demo_select"); }
void juniper_attract_ready() { Record("attract_ready"); }
void juniper_attract_demo_play() { Record("attract_demo_play"); }
void juniper_attract_demo_end() { Record("attract_demo_end"); }
void juniper_attract_scroll_out() { Record("attract_scroll_out"); }
void juniper_title_enter() { Record("title_enter"); }
void juniper_title_fly() { Record("title_fly"); }
void juniper_title_formation() { Record("title_formation"); }
void juniper_title_hold() { Record("title_hold"); }
void juniper_title_animate() { Record("title_animate"); }
void juniper_title_three() { Record("title_three"); }
void juniper_title_approach() { Record("title_approach"); }
void juniper_title_hit() { Record("title_hit"); }
void juniper_title_burst() { Record("title_burst"); }
void juniper_title_slide() { Record("title_slide"); }
void juniper_title_duel() { Record("title_duel"); }
void juniper_title_burst2() { Record("title_burst2"); }
void juniper_title_drift() { Record("title_drift"); }
void juniper_title_exit() { Record("title_exit"); }
void juniper_attract_restart() { Record("attract_restart"); }
void juniper_attract_start_check() { Record("attract_start_check"); }
