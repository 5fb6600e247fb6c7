// Display services: frame buffer, vertical blank, hold mode.
#pragma once

#include "console/types.h"

// The digits are bits per channel: 5+6+5 makes 16 bits a pixel, 8888 makes 32, so a row's byte
// length depends on the format too.
enum : int {
  PSP_DISPLAY_PIXEL_FORMAT_565 = 0,
  PSP_DISPLAY_PIXEL_FORMAT_5551 = 1,
  PSP_DISPLAY_PIXEL_FORMAT_4444 = 2,
  PSP_DISPLAY_PIXEL_FORMAT_8888 = 3,
};

// Values for the sync argument of the frame buffer calls below.
enum : int {
  PSP_DISPLAY_SETBUF_IMMEDIATE = 0,
  PSP_DISPLAY_SETBUF_NEXTFRAME = 1,
};

int sceDisplaySetMode(int mode, int width, int height);
int sceDisplayGetMode(int* mode, int* width, int* height);
int sceDisplaySetFrameBuf(void* topaddr, int bufferwidth, int pixelformat, int sync);
// The results come back through the three pointers; sync is an input.
int sceDisplayGetFrameBuf(void** topaddr, int* bufferwidth, int* pixelformat, int sync);
int sceDisplayWaitVblankStart();
int sceDisplayWaitVblankStartCB();
int sceDisplayWaitVblank();
int sceDisplayWaitVblankCB();
unsigned int sceDisplayGetVcount();
int sceDisplayIsVblank();
int sceDisplaySetHoldMode(int hold);
int sceDisplayIsForeground();
float sceDisplayGetFramePerSec();
