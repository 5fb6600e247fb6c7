// ALDER's board memory: the work-RAM block and the register block at the
// places the arcade program uses them. The shared board glue finds what it
// reads of them through kBoardLayout (board_memory.cpp).
#pragma once

#include <cstdint>

#include "translate68k/runtime/cpu_state.h"

// Offsets in WorkRam68k.
inline constexpr uint32_t kWorkRamStack = 0x00000;        // main stack, a7 starts at 0x08000
inline constexpr uint32_t kWorkRamWindow = 0x08000;       // a5: the 64 KB work RAM, halves swapped
inline constexpr uint32_t kWorkRamObjectTable = 0x20000;  // 900 entries of 8 bytes
inline constexpr uint32_t kWorkRamProgramArea = 0x28000;  // 32 KB cleared at entry
inline constexpr uint32_t kWorkRamScroll1 = 0x38000;
inline constexpr uint32_t kWorkRamScroll2 = 0x3C000;
inline constexpr uint32_t kWorkRamScroll3 = 0x40000;
inline constexpr uint32_t kWorkRamPalette = 0x44000;  // 4 banks of 0x400 bytes (6 blocks loaded)
inline constexpr uint32_t kWorkRamRowScroll = 0x46000;
// The row-scroll table is read at (start line + 16 + screen line) words from
// its start; the block reaches past any 16-bit start line.
inline constexpr uint32_t kWorkRam68kSize = kWorkRamRowScroll + 0x22000;

// The arcade board's memory: stack, work RAM, object table, tile maps,
// palette memory and row-scroll table, at the offsets above.
alignas(16) extern uint8_t WorkRam68k[kWorkRam68kSize];

// The board's registers (offsets below).
inline constexpr uint32_t kBoardIoSize = 0x10000;
alignas(16) extern uint8_t BoardIoArea[kBoardIoSize];

inline constexpr uint32_t kIoObjectBase = 0x2100;   // 32-bit native address
inline constexpr uint32_t kIoScroll1Base = 0x2104;
inline constexpr uint32_t kIoScroll2Base = 0x2108;
inline constexpr uint32_t kIoScroll3Base = 0x210C;
inline constexpr uint32_t kIoPaletteBase = 0x2114;
inline constexpr uint32_t kIoScroll1X = 0x2118;  // 16-bit x, then y at +2
inline constexpr uint32_t kIoScroll2X = 0x211C;
inline constexpr uint32_t kIoScroll3X = 0x2120;
inline constexpr uint32_t kIoRowScrollStart = 0x212C;
inline constexpr uint32_t kIoVideoControl = 0x212E;  // bit 0: row scroll of layer 2
inline constexpr uint32_t kIoLayerControl = 0x2160;
inline constexpr uint32_t kIoMultiply = 0x2140;
inline constexpr uint32_t kIoPort2 = 0x4000;
inline constexpr uint32_t kIoPort1 = 0x4001;
inline constexpr uint32_t kIoInputByte = 0x4010;
inline constexpr uint32_t kIoPort3 = 0x4011;
inline constexpr uint32_t kIoStartPort = 0x4020;
inline constexpr uint32_t kIoSystemPort = 0x4021;
inline constexpr uint32_t kIoBoardSwitches = 0x4030;
inline constexpr uint32_t kIoBoardOutput = 0x4040;
inline constexpr uint32_t kIoSettingA = 0x40B0;
inline constexpr uint32_t kIoSettingB = 0x40B1;
inline constexpr uint32_t kIoEeprom1 = 0x4100;  // three copies, 0x1000 apart
inline constexpr uint32_t kIoEepromBit = 0x7100;
inline constexpr uint32_t kIoSoundMailbox = 0x8100;  // 0x20 bytes; +0x1F ready
inline constexpr uint32_t kIoSoundA0FB = 0xA0FB;
inline constexpr uint32_t kIoSoundA0FD = 0xA0FD;
inline constexpr uint32_t kIoSoundA0FF = 0xA0FF;

// Native addresses of places in the two blocks.
inline uint32_t WorkRamAddr(uint32_t offset) { return Addr(WorkRam68k) + offset; }
inline uint32_t IoAddr(uint32_t offset) { return Addr(BoardIoArea) + offset; }
