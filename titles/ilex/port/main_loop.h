// ILEX's main and frame loop: the port's spine around the game program.
//
// ilex_main brings the shell up, runs ilex_init (the emulated libraries, the
// data image, the work-RAM image's ROM part and the first pictures) and then
// the frame loop, one pass per displayed frame: the input word, the video
// step (one service request, the picture), one game frame, the constant
// credit count, the start handling, the furthest stage, the display and
// sound hand-over, the blank frames, the ordering-table draw (which runs
// the shell's menus and pad step), the voice release and the loop sound.
// A quit request becomes a restart (the game program starts again from its
// boot, the display blank for 30 passes) or a leave: the menu program is
// relaunched with the hand-over.
//
// Two links to the shell's single-player form: the start confirmation's
// choice (a new game 0 or 1, the checkpoint's continue 6), once the screen
// has closed, becomes the pending front_choice; the pause menu's reset,
// taken once a pass, raises restart_request with quit_request.
#pragma once

#include <cstdint>

int ilex_main(int argc, char* argv[]);
void ilex_init();
void ilex_reset_game();
void ilex_video_step();
// The video step's service half: one request of the ring served, if any.
void ilex_serve_service_request();
int32_t ilex_vsync_callback(int32_t sub, void* arg);
void ilex_reload_title_images();
// One argument: 0 runs a front-end frame, nonzero resets the front end.
void ilex_front_end(int32_t reset);

// The data image's reads at start-up, with the pictures and palette rows
// they bring and the ROM part: false when the image cannot be used (the
// reason in ilex_cd_fault()).
bool ilex_load_data_image();
// One pass of the frame loop: its game half (the input word, the video
// step, a game frame or the switch write, the credits, the start handling,
// the furthest stage), then the hand-over, the display switch, the draw,
// the voice release and the loop sound.
void ilex_pass();
void ilex_pass_game();
void ilex_raise_furthest_stage();
// After the frame loop: the ranking kept, the vibration stopped, the bank
// closed; true when the program restarts (front_state 16-31, or a restart
// request, which becomes front_state 18; a restart clears the request),
// false when it leaves.
bool ilex_loop_ended();
// The shell's start choice and pause-menu reset into the port's values.
void ilex_take_shell_requests();
// The start handling of a pass, by front_state.
void ilex_start_handling();

// The module's buffers: palette rows, the picture column, TIM files.
inline constexpr uint32_t kIlexPaletteBufferBytes = 65536;
inline constexpr uint32_t kIlexPictureBufferBytes = 65536;
inline constexpr uint32_t kIlexLoadBufferBytes = 786432;
struct IlexBuffers {
  alignas(16) uint8_t palette[kIlexPaletteBufferBytes];
  alignas(16) uint8_t picture[kIlexPictureBufferBytes];
  alignas(16) uint8_t load[kIlexLoadBufferBytes];
};
extern IlexBuffers ilex_buffers;
