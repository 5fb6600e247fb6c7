// A board of the glue's tests and benchmark: memory and registers of its
// own, at places no title uses, handed to the glue through kBoardLayout as
// a title's board is.
#pragma once

#include <cstdint>

#include "translate68k/runtime/cpu_state.h"

namespace testboard {

// Work-RAM offsets.
inline constexpr uint32_t kObjectTable = 0x00000;  // 900 entries of 8 bytes, then the end mark
inline constexpr uint32_t kScroll[3] = {0x04000, 0x08000, 0x0C000};
inline constexpr uint32_t kPalette = 0x10000;      // banks of 0x400 bytes
inline constexpr uint32_t kRowScroll = 0x12000;    // the table's address, then the table
inline constexpr uint32_t kRamBytes = 0x14000;

// Register offsets.
inline constexpr uint32_t kObjectBase = 0x10;
inline constexpr uint32_t kPaletteBase = 0x14;
inline constexpr uint32_t kScrollBase = 0x20;      // 4 bytes a layer
inline constexpr uint32_t kScrollPosition = 0x40;  // x, then y; 4 bytes a layer
inline constexpr uint32_t kLayerControl = 0x60;
inline constexpr uint32_t kVideoControl = 0x62;
inline constexpr uint32_t kRowScrollStart = 0x64;
inline constexpr uint32_t kPort1 = 0x80, kPort2 = 0x81, kPort3 = 0x82;
inline constexpr uint32_t kStartPort = 0x84;
inline constexpr uint32_t kIoBytes = 0x100;

alignas(16) extern uint8_t ram[kRamBytes];
alignas(16) extern uint8_t io[kIoBytes];

inline uint32_t Ram(uint32_t offset) { return Addr(ram) + offset; }
inline uint32_t Reg(uint32_t offset) { return Addr(io) + offset; }

}  // namespace testboard
