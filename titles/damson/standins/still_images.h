// Stand-in for DAMSON's still images (the extras menu's Part), which
// replaces this file and still_images.cpp: the load of a TIM picture into
// video memory with its colours (no still rectangles are set here).
#pragma once

#include <cstdint>

// Reads "host0:damson\char\" + name whole into `buffer` (a buffer value
// with bit 30 set: the picture already lies there) and uploads it at (x, y);
// its 256 colours go to bank `mode` of the source and output tables.
void still_image_load(const char* name, uint32_t buffer, int32_t x, int32_t y, int32_t mode);
// The buffer still pictures are read into.
uint8_t* still_image_buffer();
