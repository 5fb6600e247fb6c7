// The emulated display around the ordering-table draw: the current draw
// and display environments, the port's set-up on the shell's display, the
// frame flip, the placement of the emulated w x h picture on the 480 x 272
// screen for each orientation and size option, the screen quad that shows
// it, the border wallpaper, and the present, redraw and finish-frame steps.
//
// The picture is drawn into the emulated frame buffer (512 x 256, 16-bit
// 5551, in video memory at the shell's picture buffer); the shell's display
// (shell/graphics/display_frame.h) owns the draw and display buffers and
// the two display lists.
#pragma once

#include <cstddef>
#include <cstdint>

#include "portlayer/prim.h"

struct DrawEnv {
  VramRect clip;  // the current draw area; y kept as the signed remainder by the build's wrap
  int16_t offset_x, offset_y;
  VramRect texture_window;
  uint16_t tpage;  // the draw mode of sprites, rectangles and flat quads
  uint8_t dither;
  uint8_t draw_on_display;
  uint8_t clear_background;
  uint8_t r, g, b;
  uint8_t packets[84];
};
static_assert(sizeof(DrawEnv) == 112);
static_assert(offsetof(DrawEnv, tpage) == 20 && offsetof(DrawEnv, r) == 25 && offsetof(DrawEnv, packets) == 28);

struct DispEnv {
  VramRect display;  // the shown part of the frame buffer: x and w place the masks, w and h the picture
  VramRect screen;
  uint8_t interlace;
  uint8_t rgb24;
  uint8_t pad[2];
};
static_assert(sizeof(DispEnv) == 20);
static_assert(offsetof(DispEnv, interlace) == 16);

// The placed picture: {x0, y0, x1, y1} in screen pixels.
struct ScreenRect {
  int32_t x0, y0, x1, y1;
};

// Copies env into the current draw environment (its clip y wrapped);
// env, or null for null.
DrawEnv* gpu_put_draw_env(DrawEnv* env);
// When env's w and h equal the last ones, nothing (not even its position);
// else clears, flips, clears again and places the picture for the new size.
DispEnv* gpu_put_disp_env(DispEnv* env);
const DrawEnv& gpu_current_draw_env();
const DispEnv& gpu_current_disp_env();
// Writes x, y, w, h at the head of a draw or display environment (or a
// rectangle record); env.
void* gpu_set_env_rect(void* env, int32_t x, int32_t y, int32_t w, int32_t h);

// Modes 0 and 3 set the port's display up once (SetupDisplayPort) and, when
// that did it now, install the vertical-blank handler; 0.
int32_t gpu_reset_graph(int32_t mode);
// 0, or -1 (nothing done) when it is up already.
int32_t SetupDisplayPort();
// Removes the vertical-blank handler, drops the wallpaper and ends the
// display library.
void ShutdownDisplayPort();
bool IsDisplayPortSetUp();

// The layer's vertical-blank handler, which calls the title's routine: put
// back (when the display is set up and it is not installed) and removed.
void gpu_vsync_handler_install();
void gpu_vsync_handler_remove();
bool gpu_vsync_handler_installed();

// The vertical blank: the title's one routine, called with the interrupt's
// arguments once per vertical blank while the display is set up.
using VsyncCallback = int32_t (*)(int32_t sub, void* arg);
VsyncCallback gpu_set_vsync_callback(VsyncCallback callback);
int32_t CallVsyncCallback(int32_t sub, void* arg);

void gpu_set_display_size(int32_t w, int32_t h);
const ScreenRect& gpu_placement();
// Fills the four vertices of the screen quad for a w x h picture.
void gpu_build_display_quad(void* quad, int32_t w, int32_t h);
// Presents the emulated frame buffer; count + 1.
int32_t gpu_present_frame(int32_t count, int32_t w, int32_t h);
// Shows the last picture again under a shell screen.
int32_t gpu_redraw_frame();
// Ends a frame that has no ordering table.
void gpu_finish_frame();
// A presented frame's shell steps: the in-game menu (its screens' frames
// ended by gpu_redraw_frame, without the vertical-blank handler in a build
// whose screens stop it), then the pad step.
void gpu_menu_and_pad_step();
// The border wallpaper, when one is due in this frame.
void gpu_draw_wallpaper();
// gpu_finish_list, then the build's flip.
void gpu_end_frame();
// The end of a drawn frame: gpu_end_frame, or only gpu_finish_list in a
// build whose frame end flips.
void gpu_end_draw();
void gpu_set_wallpaper_enabled(int32_t on);
// The port titles' frames before a relaunch (TitleConfig's relaunch_clear):
// the shell's two cleared frames on the port's display lists, each flipped.
void ReleaseForRelaunchPort();
// The wallpaper's image for the running title and wallpaper set.
const char* gpu_wallpaper_name();
int32_t gpu_wallpaper_level();
// The wallpaper is drawn again in the next frames (builds' flips).
void gpu_reset_wallpaper_level();

// The title's crop of its picture (left, top, right, bottom hidden) for a
// screen orientation; each port module defines it.
void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);

// ---- Display-list helpers -------------------------------------------------------

void gpu_begin_list();
void gpu_finish_list();
// Clears colour, stencil and depth of the current target (in a list of its
// own when none is open).
void gpu_clear_target();
// The frame target's clear before a walk: without depth when the present
// that follows clears the back buffer, whose clear takes every row of the
// depth buffer again before anything tests it (the walk draws with depth
// testing off). gpu_set_picture_depth_clear_kept(true) always clears it
// (tests compare the two).
void gpu_clear_picture_target();
void gpu_set_picture_depth_clear_kept(bool kept);
void gpu_sync_restart();
void gpu_set_draw_buffer_back();
// The build's flip.
void gpu_vsync_flip();
// Frames the flip of a build that counts them clears instead of showing.
void gpu_set_frame_skip(int32_t frames);
int32_t gpu_frame_skip();
// A flip's end: the vertical blank, the engine done, the utility dialog's
// step, and the display buffers swapped when `swap`.
void gpu_show_frame(bool swap);

// ---- Entry points of the earlier library that do nothing here -------------------

int32_t gpu_clear_image(const VramRect* rect, int32_t r, int32_t g, int32_t b);
int32_t gpu_draw_sync(int32_t mode);
void gpu_ignore1(int32_t);
void gpu_ignore2(int32_t, int32_t);
int32_t gpu_set_draw_sync_callback(void (*callback)());
int32_t gpu_debug_print(const char* format, ...);

// The CEDAR build's steps of port_build.h: the walk runs while the display
// flag is set; the flip swaps only then (or forced), and resets the
// wallpaper's level otherwise; the fade and the sprite layers over the
// picture.
bool gpu_walk_runs_cedar();
void gpu_flip_cedar(bool forced);
void gpu_overlays_cedar();
// The wireless builds' overlays: CEDAR's, the wireless notice (its step
// `notice_update`, null: the shell's) and error windows, then the sprite
// layers the windows put.
void gpu_overlays_with_net_windows(void (*notice_update)());
// What the last overlays drew, in order ("fade", "sprites", "notice window",
// "error window"), for tests.
struct OverlayLog {
  static constexpr int32_t kSteps = 8;
  const char* steps[kSteps] = {};
  int32_t count = 0;
};
const OverlayLog& gpu_overlay_log();

// Back to the start (tests): display shut down, environments and flags
// as at module start, no callback, no wallpaper.
void ResetDisplayPortForTests();
