/*
 * Moves a charge command forward one step at a time, from loading the charge to taking a button,
 * and returns a strength only when the command completes for a player who is not blocked. All
 * progress is kept in the caller's ChargeDetector, which must survive between frames. A missed
 * window or an expired press time returns it to the load step by itself, but after a success it
 * stays at the buttons until the caller resets it.
 */
#include "titles/damson/fighters/charge_detector.h"

#include "titles/damson/player/hit_rules.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

const int8_t kChargeReleaseWindows[32] = {8, 9, 8, 10, 8, 11, 8, 9,  8, 10, 8, 11, 8, 12, 8, 13,
                                          8, 14, 8, 15, 8, 9, 8, 10, 8, 11, 8, 12, 8, 9,  8, 10};

namespace {

enum : uint8_t { kLoad, kCharge, kHeld, kWindow, kButtons };
constexpr int8_t kFirstTick = 8, kLaterTick = 2, kAllStrengths = 3;

// A frame of the press window without a usable button: the tick, then the
// stage, runs out; the last stage ends the detector.
void PressTick(ChargeDetector& d) {
  // The stages last 8, 2 and 2 ticks: strong closes after 8, medium after 10, and the detector
  // ends after 12.
  if (--d.tick != 0) return;
  if (--d.stage == 0) {
    d.step = kLoad;
    return;
  }
  d.tick = kLaterTick;
}

int8_t Accept(ChargeDetector& d, const ChargeDetectorForm& f, PlayerWork& p, uint8_t bits, int32_t (*blocked)()) {
  // With several buttons in one frame the weakest wins.
  const int8_t s = (bits & f.weak) != 0 ? 0 : (bits & f.medium) != 0 ? 1 : 2;
  d.strength = s;
  // Strong needs stage 3, medium 2 and weak 1. A button whose stage has closed counts as no
  // button, so time runs on.
  if (d.stage < s + 1) {
    PressTick(d);
    return -1;
  }
  // Written before the blocked test, so a blocked player's command is still buffered.
  if (f.index_when_locked || p.cmd_buffer_locked == 0) {
    p.cmd_index = f.index;
    p.cmd_strength = uint8_t(s);
  }
  if (blocked() == 0) return s;
  // The first command completed in a hit reaction stays for command_check.
  if (p.reaction_mark != 0) p.cmd_buffer_locked = 1;
  PressTick(d);
  return -1;
}

}  // namespace

int8_t charge_initial(const ChargeTimes& t, bool damson, uint8_t charge_level) {
  return damson ? t.damson : t.aspen[charge_level & 3];
}

int8_t charge_detector_run(ChargeDetector& d, const ChargeDetectorForm& f, PlayerWork& p, int8_t initial,
                           int32_t (*blocked)(), uint8_t (*rand)()) {
  const bool charging = f.down_up ? (p.pad_held & kChargeDown) != 0 : (p.pad_held_rel & kChargeAway) != 0;
  const bool release =
      f.down_up ? (p.pad_held & kChargeUp) != 0 : (p.pad_held_rel & kChargeDirections) == kChargeToward;
  const uint8_t pressed = uint8_t(p.pad_pressed & f.buttons);
  const uint8_t released = uint8_t(p.pad_released & f.buttons);
  switch (d.step) {
    case kLoad:
      d.step = kCharge;
      d.charge = initial;
      return -1;
    case kCharge:
      if (!charging) {
        // Letting go early reloads the form's own count, not `initial`. Character 8's detector 0
        // may start at 12 in ASPEN, but needs 60 after a slip.
        d.charge = f.let_go;
      } else if (--d.charge == 0) {
        d.step = kHeld;
      }
      return -1;
    case kHeld:
      if (!charging) {
        d.step = kWindow;
        d.window = kChargeReleaseWindows[rand() & 31];
      }
      return -1;
    case kWindow:
      // Lowered before the test, so a drawn 8 leaves seven frames in which the push counts.
      if (--d.window == 0) {
        d.step = kLoad;
        return -1;
      }
      if (!release) return -1;
      d.step = kButtons;
      d.tick = kFirstTick;
      d.stage = kAllStrengths;
      // In the release frame a released button counts for every detector.
      if (pressed != 0) return Accept(d, f, p, pressed, blocked);
      if (released != 0) return Accept(d, f, p, released, blocked);
      if (f.tick_release_frame) PressTick(d);
      return -1;
    default:
      if (pressed != 0) return Accept(d, f, p, pressed, blocked);
      if (f.released_later && released != 0) return Accept(d, f, p, released, blocked);
      PressTick(d);
      return -1;
  }
}

int8_t charge_detector_run(ChargeDetector& d, const ChargeDetectorForm& f, PlayerWork& p, int8_t initial) {
  return charge_detector_run(d, f, p, initial, plr_input_blocked, rand8);
}
