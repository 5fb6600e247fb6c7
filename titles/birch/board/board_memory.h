// BIRCH's board memory: one static image of the emulated board (work RAM,
// the three tile maps, palette memory, the object tables) and the I/O page of
// its registers. The shared board glue finds what it reads of them through
// kBoardLayout (board_memory.cpp); BIRCH's own layer drawers read the I/O
// page directly.
#pragma once

#include <cstdint>

#include "translate68k/runtime/cpu_state.h"

namespace birch {

// Offsets in the image.
inline constexpr uint32_t kWorkRam = 0x00000;      // 64 KB (68000 0xFF0000-0xFFFFFF)
inline constexpr uint32_t kA5 = 0x08000;           // a5 (0xFF8000)
inline constexpr uint32_t kScroll1Map = 0x20000;   // 4096 cells {code, attribute}
inline constexpr uint32_t kScroll2Map = 0x24000;
inline constexpr uint32_t kScroll3Map = 0x28000;
inline constexpr uint32_t kMapBytes = 0x4000;
inline constexpr uint32_t kPalette = 0x2C000;      // 6 pages of 0x400 bytes
inline constexpr uint32_t kPalettePages = 6;
inline constexpr uint32_t kPalettePageBytes = 0x400;
inline constexpr uint32_t kSelfWord = 0x30000;     // holds its own address
inline constexpr uint32_t kObjectTable0 = 0x40000; // the builder's pair: tables 0 and 2
inline constexpr uint32_t kObjectTable1 = 0x44000; // nothing fills it: shows no objects
inline constexpr uint32_t kObjectTable2 = 0x48000;
inline constexpr uint32_t kObjectTable3 = 0x4C000;
inline constexpr uint32_t kObjectTableBytes = 0x800;  // 256 entries of 8 bytes
inline constexpr uint32_t kRowScroll = 0x42000;    // 16-bit values, one per screen line
inline constexpr uint32_t kImageBytes = 0x50000;

// Offsets in the I/O page.
inline constexpr uint32_t kIoPort1 = 0x000;
inline constexpr uint32_t kIoPort2 = 0x001;
inline constexpr uint32_t kIoSystem = 0x018;  // active low; nothing writes it
inline constexpr uint32_t kIoDipA = 0x01A;
inline constexpr uint32_t kIoDipB = 0x01C;
inline constexpr uint32_t kIoDipC = 0x01E;
inline constexpr uint32_t kIoCoinControl = 0x030;
inline constexpr uint32_t kIoObjectBase = 0x100;  // 32-bit addresses from here
inline constexpr uint32_t kIoScroll1Base = 0x104;
inline constexpr uint32_t kIoScroll2Base = 0x108;
inline constexpr uint32_t kIoScroll3Base = 0x10C;
inline constexpr uint32_t kIoPaletteBase = 0x114;
inline constexpr uint32_t kIoScroll1X = 0x118;  // x, then y; 4 bytes a layer
inline constexpr uint32_t kIoScroll2X = 0x11C;
inline constexpr uint32_t kIoScroll3X = 0x120;
inline constexpr uint32_t kIoRowScrollStart = 0x12C;
inline constexpr uint32_t kIoVideoControl = 0x12E;
inline constexpr uint32_t kIoPriorityMasks = 0x160;  // 4 x 16-bit
inline constexpr uint32_t kIoLayerControl = 0x168;
inline constexpr uint32_t kIoPaletteControl = 0x170;
inline constexpr uint32_t kIoCoinControl2 = 0x175;
inline constexpr uint32_t kIoPort3 = 0x177;
inline constexpr uint32_t kIoSoundLatch = 0x181;
inline constexpr uint32_t kIoSoundHigh = 0x189;
inline constexpr uint32_t kIoBytes = 0x200;

}  // namespace birch

// The board's memory and its register page.
alignas(16) extern uint8_t BirchWorkRam[birch::kImageBytes];
alignas(16) extern uint8_t BirchIoPage[birch::kIoBytes];

// Native addresses of places in the two blocks.
inline uint32_t BirchImageAddr(uint32_t offset) { return Addr(BirchWorkRam) + offset; }
inline uint32_t BirchIoAddr(uint32_t offset) { return Addr(BirchIoPage) + offset; }
// The work-RAM base as a5 holds it.
inline uint32_t BirchA5() { return BirchImageAddr(birch::kA5); }
// The native address of a 16-bit work-RAM address (an object handle or a
// list entry): the 68000 reached 0xFF0000 + handle.
inline uint32_t BirchHandleAddr(uint32_t handle) { return BirchImageAddr(handle & 0xFFFFu); }
// The 16-bit work-RAM address of a native address inside work RAM.
inline uint32_t BirchHandleOf(uint32_t addr) { return (addr - BirchImageAddr(birch::kWorkRam)) & 0xFFFFu; }
