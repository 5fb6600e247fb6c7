// What the shared board glue needs of a title's board: where its memory
// lies and where the registers are that the video and input glue read. Each
// translated title defines `kBoardLayout` once (titles/<name>/), beside its
// TitleConfig; the glue never names a title's own places.
#pragma once

#include <cstdint>

#include "translate68k/runtime/cpu_state.h"

struct BoardLayout {
  // The work-RAM block: the glue reads row-scroll words only inside it.
  uint8_t* work_ram;
  uint32_t work_ram_size;
  // Work-RAM offset of the 32-bit address of the row-scroll table.
  uint32_t row_scroll_table;
  // The register block, and the offsets of the registers in it.
  uint8_t* io;
  uint32_t object_base;      // 32-bit address of the object table
  uint32_t scroll_base;      // 32-bit addresses of scroll layers 1-3's maps, 4 bytes apart
  uint32_t scroll_position;  // 16-bit x, then y, of scroll layers 1-3, 4 bytes apart
  uint32_t row_scroll_start; // 16-bit first line of the row-scroll table
  uint32_t video_control;    // 16-bit; bit 0 turns row scroll of layer 2 on
  uint32_t layer_control;    // 16-bit
  uint32_t palette_base;     // 32-bit address of the palette memory
  uint32_t start_port;       // the byte of the start bits of players 1 and 2
  uint32_t player3_start;    // the byte of player 3's start bit
};

extern const BoardLayout kBoardLayout;

// The native address of a register of the layout.
inline uint32_t BoardRegister(uint32_t offset) { return Addr(kBoardLayout.io) + offset; }
