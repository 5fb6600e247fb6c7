// DAMSON's title screen and main menu: the title's data and pictures, the
// title with its fade-in, blinking prompt and idle time-out, and the menu of
// item strips (256 x 16 images scrolled line by line through one window of
// video memory) with its version selection and screen adjustment.
#pragma once

#include <cstdint>

#include "platform/ptr32.h"

struct GalleryMenu {
  uint8_t blink;
  uint8_t marker;       // the cursor marker is shown
  int16_t idle;         // frames left before the demo
  uint8_t sound_mode;   // the menu's sound output mode (option byte 34)
  uint8_t game_chosen;  // cleared by a choice in the version selection
  int8_t offset_x;      // the screen offsets, -22 ... 22
  int8_t offset_y;
  pf::Ptr32<const uint8_t> line;  // the window's first line in the strips
  uint8_t shifted;                // the link item has its place in the strips
};
extern GalleryMenu gallery_menu;

inline constexpr int32_t kTitleFrames = 1800;
inline constexpr int32_t kMenuIdleFrames = 1800;
inline constexpr int8_t kScreenOffsetLimit = 22;

// Flow-entry step 1: the title's data, sound banks and pictures.
void gallery_images_load();
// Flow-entry step 3: the title screen; advances the entry step.
void gallery_screen();
// The main menu; returns when a game was chosen or after 1800 idle frames.
void gallery_menu_loop();
// Makes room for the link item at position 2 and re-uploads the window.
void gallery_strips_shift();
// 256 x 16 texels from `line` to the window at video memory (384, 240).
void gallery_strip_upload(const uint8_t* line);
void gallery_link_item_refresh();
// The title's column of stars and band of dots from the data arena (the
// versus result's record panels lie in the column).
void gallery_pieces_upload();
// The text layer and the still images, then one frame.
void gallery_frame();
void version_select_screen();
void screen_adjust_screen();
void screen_adjust_draw();
// The strips' arena (mirt.bin).
uint8_t* gallery_strips();
