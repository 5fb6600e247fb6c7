/*
 * Builds the game's input and settings bytes in the work-RAM image from ilex_port and the option
 * record. The switch decoders read the image's bytes and not ilex_port, so ilex_write_switch_bytes
 * has to run before them.
 */
#include "titles/ilex/port/inputs.h"

#include <initializer_list>

#include "titles/ilex/adapters/settings_block.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/port/port_values.h"

namespace {

using namespace ilexmap;

// Right and down together, 0x6000, give 1 | 4 = 5; circle alone, 0x20, tests keys[0] and gives
// 0x10 when that is 1. Several buttons may share one action, and without a key table only the
// directions come through.
uint8_t PlayerByte(uint32_t half, const uint8_t* keys) {
  uint8_t b = 0;
  if (half & 0x2000) b = 1;
  else if (half & 0x8000) b = 2;
  else if (half & 0x1000) b = 8;
  if (half & 0x4000) b |= 4;
  if (keys == nullptr) return b;
  for (int i = 0; i < 8; ++i) {
    if (!(half & kIlexButtonOrder[i])) continue;
    if (keys[i] == 1) b |= 0x10;
    else if (keys[i] == 2) b |= 0x20;
  }
  return b;
}

}  // namespace

void ilex_write_switch_bytes() {
  ilex_wr8(kDipA, uint8_t(~ilex_port.switch_setting_a));
  ilex_wr8(kDipB, uint8_t(~ilex_port.switch_setting_b));
}

void ilex_decode_switches_a() {
  const uint8_t a = ilex_rd8(kDipA);
  ilex_wr8(kSwitchA7, a >> 7);
  ilex_wr8(kTestSwitch, (a >> 6) & 1);
  ilex_wr8(kDemoSound, (a >> 5) & 1);
  ilex_wr8(kFreePlay, (a & 0xF) == 0xF ? 1 : 0);
  // Both slots start at one coin, one credit, so the slot that bit 4 does not pick keeps that
  // rate.
  for (uint32_t at : {kCoinA1, kCoinA2, kCoinB1, kCoinB2}) ilex_wr8(at, 1);
  const uint8_t* entry = kIlexCoinage[a & 0xF];
  const bool slot_b = (a & 0x10) != 0;
  ilex_wr8(slot_b ? kCoinB1 : kCoinA1, entry[1]);
  ilex_wr8(slot_b ? kCoinB2 : kCoinA2, entry[0]);
}

void ilex_decode_switches_b() {
  uint8_t difficulty = ilex_options.options[0];
  if (difficulty > 3) difficulty = kIlexDifficultyReset;
  // Difficulty 2 turns 0xFF into 0x9F | 0x20 = 0xBF, which the next switch write stores as 0x40,
  // rank floor index 2.
  ilex_port.switch_setting_b = uint8_t((ilex_port.switch_setting_b & ~0x60) | kIlexDifficultySwitch[difficulty] << 5);
  const uint8_t b = ilex_rd8(kDipB);
  ilex_wr8(kSwitchLives, ilex_rd8(ilexrom::kLivesBySwitch + (b & 3)));
  ilex_wr8(kSwitchB2, (b & 4) ? 0 : 1);
  // The 16-bit entry points at a flag byte with the extend data right behind it, hence the pointer
  // plus 1.
  const uint16_t extend = ilex_rd16(ilexrom::kExtendPointers + 2 * ((b >> 3) & 3));
  ilex_wr8(kExtendFlag, ilex_rd8(extend));
  ilex_wr16(kExtendPointer, uint32_t(extend) + 1);
  ilex_wr8(kRankFloor, ilex_rd8(ilexrom::kRankFloors + ((b >> 5) & 3)));
}

void ilex_merge_inputs() {
  // Runs from the top down so that each byte is read before it is overwritten; upwards, the first
  // byte would spread over all of them.
  for (uint32_t at = kStartBits + 7; at > kStartBits; --at) ilex_wr8(at, ilex_rd8(at - 1));
  const uint32_t w = ilex_port.pad_word;
  const uint8_t start = uint8_t(((w & 0x800) ? 1 : 0) | ((w & 0x8000000) ? 2 : 0));
  ilex_wr8(kStartBits, start);
  ilex_wr8(kInputRegister, start);
  ilex_wr8(kInput1, PlayerByte(w & 0xFFFF, ilex_key_configuration(0)));
  ilex_wr8(kInput2, PlayerByte(w >> 16, ilex_key_configuration(1)));
}
