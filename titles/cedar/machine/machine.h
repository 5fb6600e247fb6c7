// The machine CEDAR's carried-over 68000 program runs on: its registers,
// the status word with its two stack holders, the 2 MB memory image with
// the work RAM, and the emulated I/O and video registers. The native layer
// and the program share them by these conventions:
//
// - Every 16-bit word of the image is little-endian. A 32-bit value (also a
//   native address) is two halves, low half first: a little-endian word on
//   any even address, which rd32/wr32 read and write whole.
// - A routine takes no arguments and returns nothing; it works on the
//   registers and the image. One that left through another place than its
//   return in the arcade program leaves the low 16 bits of that place in the
//   resume code for its caller.
// - Every change of the status word goes through cedar_set_sr, which moves
//   a7 between the task's stack and the scheduler's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/cedar/machine/disc_layout.h"
#include "translate68k/runtime/cpu_state.h"

// A routine of the program, and how the registers name one.
using CedarRoutine = void (*)();
inline uint32_t cedar_routine_addr(CedarRoutine r) { return Addr(reinterpret_cast<const void*>(r)); }
inline CedarRoutine cedar_routine_at(uint32_t a) { return reinterpret_cast<CedarRoutine>(static_cast<uintptr_t>(a)); }

// The registers. There is no a6 and no condition-code state: conditions
// are computed inside each routine.
struct CedarCpuState {
  uint32_t d0, d1, d2, d3, d4, d5, d6, d7;
  uint32_t a0, a1, a2, a3, a4, a5;
  uint32_t a7;      // the active stack pointer
  uint16_t sr;      // bit 13 supervisor, bits 8-10 the interrupt mask
  uint32_t ssp;     // the supervisor stack pointer while sr bit 13 is clear
  uint32_t usp;     // the user stack pointer while sr bit 13 is set
  uint32_t resume;  // 0 plain return, else the place the caller goes on at
};
extern CedarCpuState cedar_cpu;

// ---- The memory image ---------------------------------------------------------------

inline constexpr uint32_t kCedarImageBytes = 0x200000;
inline constexpr uint32_t kCedarStreamBuffer = 0x136000;  // streamed-graphics chunks
inline constexpr uint32_t kCedarStartupBuffer = 0x140000;  // sound-bank data, then the start-up image
inline constexpr uint32_t kCedarPacketWork0 = 0x1b6000;  // the draw buffers' packet work areas
inline constexpr uint32_t kCedarPacketWork1 = 0x1b7000;
inline constexpr uint32_t kCedarPacketWorkBytes = 0x1000;
inline constexpr uint32_t kCedarWorkRam = 0x1c0000;
inline constexpr uint32_t kCedarWorkRamBytes = 0x10000;
inline constexpr uint32_t kCedarInitialSsp = 0x1c01a2;
inline constexpr uint32_t kCedarVideoArea = 0x1d0000;
inline constexpr uint32_t kCedarClearOnceBuffer = 0x1d02d0;
inline constexpr uint32_t kCedarPaletteMemory = 0x1f4000;  // 4 groups x 32 palettes x 16 colours
inline constexpr uint32_t kCedarConvertedPalettes = 0x1f5000;  // 32 rows of 64 colours
inline constexpr uint32_t kCedarInitialUsp = 0x1fe000;

// The image's base: a block of the module's zeroed data rounded up to 64 KB,
// so the image and every address it stores are the same in every run.
uint8_t* cedar_image();
inline uint32_t cedar_image_base() { return Addr(cedar_image()); }
inline uint32_t cedar_image_addr(uint32_t offset) { return cedar_image_base() + offset; }
inline uint32_t cedar_wram(uint32_t offset) { return cedar_image_base() + kCedarWorkRam + offset; }

// ---- The I/O area ----------------------------------------------------------------------

// 256 words of 32 bits standing for the arcade machine's I/O and video
// registers (byte offsets below), and the module's load buffer after it.
inline constexpr uint32_t kCedarIoBytes = 1024;
inline constexpr uint32_t kCedarLoadBufferBytes = 0x100000;
struct CedarIoBlock {
  uint8_t io[kCedarIoBytes];  // CedarIoArea
  uint8_t load_buffer[kCedarLoadBufferBytes];
};
extern CedarIoBlock cedar_io_block;
inline uint32_t cedar_io(uint32_t offset) { return Addr(cedar_io_block.io + offset); }
// The buffer the disc-file reads fill (the start-up's row file among them).
inline uint8_t* const cedar_load_buffer = cedar_io_block.load_buffer;

enum : uint32_t {
  kIoSpriteBase = 0x300,  // x 256 = image offset; bit 0: entries 64 bytes apart
  kIoMapBase1 = 0x302,
  kIoMapBase2 = 0x304,
  kIoMapBase3 = 0x306,
  kIoScroll1X = 0x30c,
  kIoScroll1Y = 0x30e,
  kIoScroll2X = 0x310,
  kIoScroll2Y = 0x312,
  kIoScroll3X = 0x314,
  kIoScroll3Y = 0x316,
  kIoLayerControl = 0x366,
  kIoVblankMark = 0x370,
  kIoSwitchLow = 0x380,  // active low
  kIoSwitchHigh = 0x381,
  kIoSetting0 = 0x39a,  // the three setting switches, active low
  kIoSetting1 = 0x39c,
  kIoSetting2 = 0x39e,
};
// Setting switch 0, 1 or 2 (cedar_setting_switches of the program): bytes
// of the I/O area two apart.
inline uint8_t& cedar_setting_switch(int i) { return cedar_io_block.io[kIoSetting0 + 2 * i]; }

// ---- Work-RAM places the native layer reads or writes -----------------------------

enum : uint32_t {
  kWrSchedulerByte = 0x0000,
  kWrInitMark = 0x0003,
  kWrVblankCount = 0x0004,
  kWrTaskSlots = 0x0006,
  kWrSchedulerStack = 0x0222,
  kWrTask0Stack = 0x02a2,
  kWrRingDrained = 0x0632,
  kWrCoinRate1 = 0x0634,
  kWrCoinRate2 = 0x063c,
  kWrRingRead = 0x0648,
  kWrRingWrite = 0x064a,
  kWrRing = 0x064c,
  kWrInput = 0x0676,  // player 1 now, previous; player 2 now, previous
  kWrLayerControl = 0x067a,
  kWrInGame = 0x06ce,
  kWrPlayer2Active = 0x06d0,
  kWrScroll1X = 0x06f6,
  kWrScroll1Y = 0x06fa,
  kWrScroll2X = 0x06fc,
  kWrScroll2Y = 0x06fe,
  kWrScroll3Y = 0x0702,
  kWrScroll3X = 0x0706,
  kWrBank5Request = 0x0768,
  kWrPlayerRecord = 0x0868,  // 32-bit address; its +0x2e stage, +0x2f area
  kWrPlayerX = 0x086c,
  kWrPlayerY = 0x086e,
  kWrPlayerInput = 0x0876,  // this frame's input byte, the last at +1; the stir's seed
  kWrRandom = 0x1300,  // 8 bytes
  kWrStartHistory = 0xb63e,
  kWrSpriteBase = 0xb642,
  kWrVblankDone = 0xb648,
  kWrSpriteBaseForce = 0xb649,
  kWrRecordBlock = 0xbf4c,  // 140 bytes
  kWrScroll2XCopy = 0xc05a,
  kWrScroll2YCopy = 0xc05c,
  kWrRunningSlot = 0xd006,  // 32-bit address, low half first
  kWrSwitchMark = 0xd890,
};
inline constexpr uint32_t kPlayerStage = 0x2e, kPlayerArea = 0x2f;
inline constexpr uint32_t kRecordBlockBytes = 140;

// ---- Stack and status word -----------------------------------------------------------

// d0-d7 then a0-a5 onto the a7 stack, each as two halves (low at a7); and
// back in reverse order. a7 itself is never pushed.
void cedar_regs_push_all();
void cedar_regs_pop_all();
// When bit 13 changes, a7 goes to the holder of the mode left and comes
// from the holder of the mode entered; then sr = v.
void cedar_set_sr(uint32_t v);

// ---- The program data's tables -------------------------------------------------------

// What is wrong with a program data image of `bytes` bytes (from image
// offset 0x180000): null when every table's count and every entry lie
// inside it; else the reason, with the table and entry in `table`, `entry`
// (-1 for the count).
const char* cedar_rom_fault(const uint8_t* data, uint32_t bytes, int* table, int32_t* entry);
// Replaces each entry k of the seven tables in `data` (loaded at native
// address `base`) by the address of its item. The data passed the check.
void cedar_rom_relocate(uint8_t* data, uint32_t base);

// ---- Work-RAM reset ------------------------------------------------------------------

// The rate table: eight coin-rate words and the words 0-23 after them.
inline constexpr int kCedarRateWords = 32;
extern const uint16_t kCedarRateTable[kCedarRateWords];
// The coin-rate words from setting switch 0.
void cedar_apply_switches();
// Clears work RAM, takes the switches, empties the sound ring, creates task
// 0 at the program's first task and leaves sr 0x2000.
void cedar_work_ram_init();
