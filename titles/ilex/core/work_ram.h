// IlexWorkRam: the 64 KB image of the arcade machine's address space that
// holds all of ILEX's game state (work memory 0x0000-0x3FFF, the banked ROM
// window 0x4000-0x5FFF, the fixed ROM data 0x6000-0xFFFF), with the store of
// the five 8 KB ROM banks behind it. The game program reaches it only
// through the accessors below, by 16-bit address: every address wraps at
// 65536, and a 16-bit value is big-endian (high byte at the lower address;
// one at 0xFFFF takes its low byte from 0x0000), so nothing an address read
// from the data makes up leaves the image.
#pragma once

#include <cstdint>

inline constexpr uint32_t kIlexImageBytes = 0x10000;
inline constexpr uint32_t kIlexBankBytes = 0x2000;
inline constexpr int32_t kIlexBanks = 5;
inline constexpr uint32_t kIlexWindow = 0x4000;  // the banked window, 0x4000-0x5FFF

struct IlexWorkRam {
  uint8_t image[kIlexImageBytes];
  uint8_t banks[kIlexBanks][kIlexBankBytes];
};
static_assert(sizeof(IlexWorkRam) == 0x10000 + 5 * 0x2000);
extern IlexWorkRam ilex_ram;

inline uint32_t ilex_wrap(uint32_t address) { return address & 0xFFFF; }
inline uint8_t ilex_rd8(uint32_t address) { return ilex_ram.image[ilex_wrap(address)]; }
inline void ilex_wr8(uint32_t address, uint32_t value) { ilex_ram.image[ilex_wrap(address)] = uint8_t(value); }
inline uint16_t ilex_rd16(uint32_t address) { return uint16_t(ilex_rd8(address) << 8 | ilex_rd8(address + 1)); }
inline void ilex_wr16(uint32_t address, uint32_t value) {
  ilex_wr8(address, value >> 8);
  ilex_wr8(address + 1, value);
}
// 24-bit values (a 16.8 position, a speed's top or low three bytes).
inline uint32_t ilex_rd24(uint32_t address) { return uint32_t(ilex_rd16(address)) << 8 | ilex_rd8(address + 2); }
inline void ilex_wr24(uint32_t address, uint32_t value) {
  ilex_wr16(address, value >> 8);
  ilex_wr8(address + 2, value);
}
// n bytes from `address` on, wrapping.
void ilex_fill(uint32_t address, uint32_t n, uint8_t value);
void ilex_copy_in(uint32_t address, const uint8_t* from, uint32_t n);
void ilex_copy_out(uint8_t* to, uint32_t address, uint32_t n);

// Makes bank n (0-4) visible in the window: its 8,192 bytes copied from the
// bank store, unless it is the current bank already. A bank above 4 (the
// game frame's bank is an image byte) copies nothing and is reported once.
void SelectRomBank(int32_t n);
