// The display every title shows through: two display lists, a double-
// buffered 16-bit frame buffer, the depth buffer and the off-screen picture
// buffer, and the begin and end of a frame. The shell's own screens (loading
// screen, relaunch, wireless screens) draw their frames with these calls; a
// title's board glue builds its frames on the same lists and buffers.
#pragma once

#include <cstdint>

// Video memory layout (offsets from the start of video memory).
inline constexpr uint32_t kDrawBufferOffset = 0x0;
inline constexpr uint32_t kDisplayBufferOffset = 0x44000;
inline constexpr uint32_t kDepthBufferOffset = 0x88000;
inline constexpr uint32_t kPictureBufferOffset = 0xD0000;
inline constexpr int kFrameBufferWidth = 512;  // pixels a row
// Room for the busiest frame of any title: a console-port frame whose
// textured quads change CLUT and page from one to the next, with the
// present and the shell's overlays after it.
inline constexpr int kDisplayListBytes = 0x40000;
// The size of each list in this module: the title's when it asks for more
// (TitleConfig::display_list_bytes).
int DisplayListBytes();

// Sets the display up once: the screen fade, the display-list library with
// the buffers above, the first list run, the display on. 0, or -1 (and
// nothing done) when it is already up.
int InitDisplay();
int SetupDisplay();
// Undoes the set-up; the next InitDisplay sets it up again.
void ShutdownDisplay();
bool IsDisplaySetUp();

// Starts building the other of the two display lists.
void BeginDisplayFrame();
// Finishes the list, waits for the engine and the vertical blank, steps the
// system dialogs and swaps the buffers.
void EndDisplayFrame();
// The same on a cleared back buffer without swapping: the display keeps the
// last picture.
void FinishDisplayFrame();

// Swaps draw and display buffers; the new back buffer is kept for
// SetDrawBufferToBack.
void SwapDisplayBuffers();
// Makes the back buffer the draw target of the current list.
void SetDrawBufferToBack();
// The back buffer and the depth buffer in video memory (absolute addresses).
void* BackBuffer();
void* DepthBuffer();

// The list being built (0 or 1) and its memory, for the board glue.
int CurrentDisplayList();
void* DisplayListMemory(int n);
// The off-screen picture buffer (512 x 256, 16-bit) in video memory.
void* PictureBuffer();

// The screen margins of the display screen's option (each 0-30). The
// titles' placements of their pictures do not move by them.
void SetDisplayOffsets(int32_t x, int32_t y);
void GetDisplayOffsets(int32_t* x, int32_t* y);
int32_t GetMaxDisplayOffset();
