/*
 * Steps a charge command through five states, one call a frame: load the time, count it while the
 * direction is held, await its release, await the go direction, then take a button. The progress
 * is kept in the caller's C3Reader, and c3_reader_count_down ends the last state.
 */
#include "titles/damson/fighters/c3_charge.h"

namespace {

constexpr uint8_t kChargeTimes[4] = {60, 30, 12, 1};
constexpr uint8_t kReleaseWindows[32] = {8, 9, 8, 10, 8, 11, 8, 9,  8, 10, 8, 11, 8, 12, 8, 13,
                                         8, 14, 8, 15, 8, 9, 8, 10, 8, 11, 8, 12, 8, 9,  8, 10};
constexpr uint8_t kGoTick = 8, kLaterTick = 2, kGoStage = 3;
enum : uint8_t { kLoad, kCharge, kHeld, kReleased, kButton };

// Weak wins over medium, and whatever is left reads as strong, so callers pass a nonzero value.
uint8_t Decode(uint8_t buttons, C3ButtonBits bits) {
  return (buttons & bits.weak) != 0 ? 0 : (buttons & bits.medium) != 0 ? 1 : 2;
}
// A button pressed, or else one released.
uint8_t Usable(const C3ReaderInput& in) { return in.pressed != 0 ? in.pressed : in.released; }

}  // namespace

uint8_t c3_charge_time(uint8_t charge_level) { return kChargeTimes[charge_level & 3]; }

void c3_reader_count_down(C3Reader& r) {
  if (--r.tick != 0) return;
  if (--r.stage == 0) {
    r.step = kLoad;
    return;
  }
  r.tick = kLaterTick;
}

int8_t c3_reader_step(C3Reader& r, const C3ReaderInput& in, C3ButtonBits bits, uint8_t charge_time,
                      uint8_t (*rand)()) {
  switch (r.step) {
    case kLoad:
      r.step = kCharge;
      r.charge = charge_time;
      return -1;
    case kCharge:
      if (!in.charging) {
        // Letting go early loses the whole count; there is no partial charge.
        r.charge = charge_time;
      } else if (r.charge-- == 1) {
        r.step = kHeld;
      }
      return -1;
    case kHeld:
      if (!in.charging) {
        r.step = kReleased;
        r.window = kReleaseWindows[rand() & 31];
      }
      return -1;
    case kReleased: {
      // The window is counted before the go test, so a window of 8 accepts the go direction on 7
      // frames.
      if (r.window-- == 1) {
        r.step = kLoad;
        return -1;
      }
      if (!in.go) return -1;
      r.step = kButton;
      r.tick = kGoTick;
      r.stage = kGoStage;
      // A button on the go frame itself counts at any strength.
      const uint8_t b = Usable(in);
      return b != 0 ? int8_t(Decode(b, bits)) : -1;
    }
    default: {
      const uint8_t b = Usable(in);
      if (b != 0) {
        const uint8_t s = Decode(b, bits);
        if (r.stage >= s + 1) return int8_t(s);
      }
      c3_reader_count_down(r);
      return -1;
    }
  }
}
