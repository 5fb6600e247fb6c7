// The port frame's values.
#include "titles/juniper/port/port_frame.h"

#include <algorithm>
#include <iterator>

// Holds the state shared by the frame loop, the settings, the input and the exit path, and puts it
// back to its start values on request. The initial values and the reset have to be kept in step,
// since start-up also runs the reset. Options applied before a reset are lost, so the saved
// settings go in after it.
uint16_t juniper_written_row = 0;
int32_t juniper_restart_request = 0;
int32_t juniper_vibration_timers[kVibrationTimers] = {};
int32_t juniper_burst_slot = 0;
int32_t juniper_rapid_fire_cooldown = 0;
int32_t juniper_background_level = 128;
uint8_t juniper_last_palette_bank = 0;
int32_t juniper_flash_frames = 0;
uint16_t juniper_screen_mode = 1;
uint16_t juniper_screen_option = 1;
uint16_t juniper_pad_held[2] = {0, 0};
uint16_t juniper_pad_pressed[2] = {0, 0};
int32_t juniper_quit_flag = 0;
int32_t juniper_render_hold = 0;
int32_t juniper_frame_counter = 0;
int32_t juniper_exit_code = 0;
int32_t juniper_picture_flag = 0;
int32_t juniper_game_reset_flag = 0;
int16_t juniper_lives_option = 0;
int16_t juniper_music_form = 0;
int16_t juniper_cleared_flag = 0;
int16_t juniper_vibration_option = 0;
uint8_t juniper_music_level = 4;
uint8_t juniper_effect_level = 4;
uint16_t juniper_button_assignment[16] = {};
uint16_t juniper_stick_assignment[2][4] = {};
JuniperVolumePair juniper_music_volume = {};
JuniperVolumePair juniper_stream_volume = {};
JuniperVolumePair juniper_effect_volume = {};
int32_t juniper_fade_level = 0;
int32_t juniper_music_fade_level = 0;
int32_t juniper_music_fade_flag = 0;
uint8_t juniper_extra_byte = 0;
int32_t juniper_start_counter = 0;
int32_t juniper_rapid_count[2] = {0, 0};
JuniperLaunchRecord juniper_launch_record = {};
int32_t juniper_display_offset_x = 0;
int32_t juniper_display_offset_y = 0;

void juniper_port_values_reset() {
  juniper_written_row = 0;
  juniper_restart_request = 0;
  std::fill(std::begin(juniper_vibration_timers), std::end(juniper_vibration_timers), 0);
  juniper_burst_slot = 0;
  juniper_rapid_fire_cooldown = 0;
  juniper_background_level = 128;
  juniper_last_palette_bank = 0;
  juniper_flash_frames = 0;
  // Only a starting point: juniper_main sets the mode to 2 once the pictures are loaded, to match
  // how they lie.
  juniper_screen_mode = 1;
  juniper_screen_option = 1;
  juniper_pad_held[0] = juniper_pad_held[1] = 0;
  juniper_pad_pressed[0] = juniper_pad_pressed[1] = 0;
  juniper_quit_flag = 0;
  juniper_render_hold = 0;
  juniper_frame_counter = 0;
  juniper_exit_code = 0;
  juniper_picture_flag = 0;
  juniper_game_reset_flag = 0;
  juniper_lives_option = juniper_music_form = juniper_cleared_flag = juniper_vibration_option = 0;
  juniper_music_level = juniper_effect_level = 4;
  // 0 is kFnShot, not kFnNone, so until settings are applied every button counts as SHOT.
  std::fill(std::begin(juniper_button_assignment), std::end(juniper_button_assignment), 0);
  for (auto& player : juniper_stick_assignment) std::fill(std::begin(player), std::end(player), 0);
  // The pairs go to 0 although the levels are back at 4; juniper_port_reset therefore calls
  // juniper_volume_apply afterwards.
  juniper_music_volume = juniper_stream_volume = juniper_effect_volume = {};
  juniper_fade_level = 0;
  juniper_music_fade_level = 0;
  juniper_music_fade_flag = 0;
  juniper_start_counter = 0;
  juniper_rapid_count[0] = juniper_rapid_count[1] = 0;
  // Clears the start mode and the display offsets as well, so a caller that needs them must read
  // them first.
  juniper_launch_record = {};
  juniper_display_offset_x = juniper_display_offset_y = 0;
}
