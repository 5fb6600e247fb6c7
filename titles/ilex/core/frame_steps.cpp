// The three small services at the head of every game frame: the palette
// request, the scroll registers and the coin and service inputs. The port
// writes only bits 0 and 1 of the system input byte and keeps the credits
// topped up, so on the port the coin logic never fires; it runs as the
// game runs it.
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/port/renderer.h"

namespace {

using namespace ilexmap;

constexpr uint32_t kServiceHistory = 0x00E0;
constexpr uint32_t kCoinSlotA = 0x1582, kCoinSlotB = 0x158A;
constexpr uint32_t kCoinCounterA = 0x3D02, kCoinCounterB = 0x3D03;
// A coin slot's record.
constexpr uint32_t kPulses = 0, kCoins = 1, kPulseTimer = 2, kPrice = 3, kGain = 4, kArmed = 5, kArmTimer = 6,
                   kHistory = 7;

// Bit `bit` of the system input byte of this frame and the three before, as
// bits 0 (this frame) to 3.
uint8_t History(uint8_t bit) {
  uint8_t h = 0;
  for (uint32_t i = 0; i < 4; ++i) h |= uint8_t(((ilex_rd8(kStartBits + i) >> bit) & 1) << i);
  return h;
}

void AddCredits(uint32_t n) {
  const uint32_t sum = ilex_rd16(kCredits) + n;
  if (sum <= 0xFFFF) ilex_wr16(kCredits, sum);
}

}  // namespace

void ilex_palette_step() {
  if ((ilex_rd8(kFrameCount + 1) & 3) != 0) return;
  const uint8_t n = ilex_rd8(kPaletteRequest);
  if (n == 0) return;
  ilex_wr8(kPaletteRequest, 0);
  bg_clut_x = 768 + 16 * ((n - 1) / 2);
  bg_clut_y = (n & 1) != 0 ? 480 : 488;
  for (int32_t& level : ilex_port.fade_level) level = 128;
}

void ilex_scroll_regs() {
  ilex_wr8(kScreenFlip, 0);
  ilex_wr8(kBgScrollX + 1, ilex_rd8(kScrollRegs));
  ilex_wr8(kBgScrollX, ilex_rd8(kScrollRegs + 1));
  const uint8_t y_high = ilex_rd8(kScrollRegs + 2), y_low = ilex_rd8(kScrollRegs + 3);
  ilex_wr8(kBgScrollY, uint8_t(-y_low));
  ilex_wr8(kBgScrollY + 1, uint8_t(-y_high - (y_low != 0 ? 1 : 0)));
}

void ilex_coin_counter(uint32_t slot, uint32_t counter) {
  const uint8_t timer = ilex_rd8(slot + kPulseTimer);
  if (timer != 0) {
    ilex_wr8(slot + kPulseTimer, timer - 1u);
    if (timer - 1u == 30) ilex_wr8(counter, 0);
    return;
  }
  const uint8_t pulses = ilex_rd8(slot + kPulses);
  if (pulses == 0) return;
  ilex_wr8(slot + kPulses, pulses - 1u);
  ilex_wr8(counter, 1);
  ilex_wr8(slot + kPulseTimer, 60);
}

void ilex_coin_credit(uint32_t slot) {
  ilex_wr8(slot + kPulses, ilex_rd8(slot + kPulses) + 1u);
  const uint8_t coins = uint8_t(ilex_rd8(slot + kCoins) + 1u);
  ilex_wr8(slot + kCoins, coins);
  if (coins < ilex_rd8(slot + kPrice)) return;
  AddCredits(ilex_rd8(slot + kGain));
  ilex_wr8(slot + kGain, 0);
}

void ilex_coin_switch(uint32_t slot) {
  const uint8_t history = ilex_rd8(slot + kHistory);
  if (ilex_rd8(slot + kArmed) != 0) {
    if (history == 12) {
      ilex_coin_credit(slot);
      ilex_wr8(slot + kArmed, 0);
      ilex_coin_sound();
      return;
    }
    const uint8_t t = uint8_t(ilex_rd8(slot + kArmTimer) - 1u);
    ilex_wr8(slot + kArmTimer, t);
    if (t == 0) ilex_wr8(slot + kArmed, 0);
  } else if (history == 3) {
    ilex_wr8(slot + kArmed, 1);
    ilex_wr8(slot + kArmTimer, 60);
  }
}

void ilex_coin_history() {
  ilex_wr8(kCoinSlotB + kHistory, History(7));
  ilex_wr8(kCoinSlotA + kHistory, History(6));
  ilex_wr8(kServiceHistory, History(5));
}

void ilex_coin_step() {
  ilex_coin_history();
  ilex_coin_counter(kCoinSlotA, kCoinCounterA);
  ilex_coin_switch(kCoinSlotA);
  ilex_coin_counter(kCoinSlotB, kCoinCounterB);
  ilex_coin_switch(kCoinSlotB);
  if (ilex_rd8(kServiceHistory) == 3 && ilex_rd16(kCredits) < 0xFFFF) {
    AddCredits(1);
    ilex_coin_sound();
  }
}
