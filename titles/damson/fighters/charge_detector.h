// The charge detectors of characters 8 and 11 (ASPEN and DAMSON): hold the
// charge direction for the charge time, let it go, push the release
// direction within a drawn window, then press (or let go of) one of the
// detector's buttons while its strength is still open. Every detector of the
// two characters runs this one routine over its own form; the forms keep
// what the detectors differ in (which buttons a later frame may take when
// released, the press tick of the release frame, the command buffer's rule).
#pragma once

#include <cstdint>

struct PlayerWork;

// A detector's six bytes, in the order of the characters' areas.
struct ChargeDetector {
  uint8_t step;    // 0 load, 1 charge, 2 held, 3 window, 4 buttons
  int8_t charge;   // charge frames still needed
  int8_t window;   // frames left to push the release direction
  int8_t tick;     // press tick
  int8_t stage;    // 3 all strengths open, 2 weak and medium, 1 weak only
  int8_t strength; // strength of the last button the detector took
};
static_assert(sizeof(ChargeDetector) == 6);

// What one detector is.
struct ChargeDetectorForm {
  bool down_up;            // charge down, release up (held words); else away, then toward alone (facing words)
  uint8_t buttons;         // the detector's three buttons
  uint8_t weak, medium;    // strength bits among them (the rest strong)
  uint8_t index;           // the command index it buffers
  int8_t let_go;           // charge frames after the charge direction was let go
  bool released_later;     // after the release frame, released buttons count too
  bool tick_release_frame; // the release frame without a button runs the press tick
  bool index_when_locked;  // writes the command buffer while cmd_buffer_locked is set
};

// Pad words of the detectors.
inline constexpr uint16_t kChargeAway = 0x2000, kChargeToward = 0x8000, kChargeUp = 0x1000, kChargeDown = 0x4000;
inline constexpr uint16_t kChargeDirections = 0xF000;
inline constexpr uint8_t kChargePunches = 0x94, kChargeKicks = 0x68;

// The release window by rand8 & 31 (every detector of both characters).
extern const int8_t kChargeReleaseWindows[32];

// Initial charge frames: ASPEN's by the round's charge level, DAMSON's fixed.
struct ChargeTimes {
  int8_t aspen[4];
  int8_t damson;
};
int8_t charge_initial(const ChargeTimes& t, bool damson, uint8_t charge_level);

// Character 8: 0 away, toward + punch (flying punch); 1 away, toward + kick
// (skimming kick), which takes no released kick after the release frame;
// 2 down, up + kick (head stomp). Only detector 0 buffers over the lock.
inline constexpr ChargeDetectorForm kC8Detectors[3] = {
    {false, kChargePunches, 0x80, 0x10, 0, 60, true, false, true},
    {false, kChargeKicks, 0x40, 0x20, 1, 108, false, false, false},
    {true, kChargeKicks, 0x40, 0x20, 2, 60, true, false, false},
};
inline constexpr ChargeTimes kC8ChargeTimes[3] = {{{60, 35, 12, 1}, 60}, {{93, 35, 12, 1}, 108}, {{60, 35, 12, 1}, 60}};
// Character 11: 0 away, toward + punch (bounding rush), whose release frame
// runs the press tick; 1 down, up + kick (dive attack). Both buffer over the
// lock.
inline constexpr ChargeDetectorForm kC11Detectors[2] = {
    {false, kChargePunches, 0x80, 0x10, 0, 80, true, true, true},
    {true, kChargeKicks, 0x40, 0x20, 1, 60, true, false, true},
};
inline constexpr ChargeTimes kC11ChargeTimes[2] = {{{60, 35, 12, 1}, 80}, {{60, 35, 12, 1}, 60}};

// One frame of detector `d` of the current player `p` (its pads, command
// buffer and cmd_buffered mark). `initial` is the charge of a fresh start.
// Returns the strength (0-2) when the command is complete and the player
// free: the caller then starts its move (which resets `d.step`). Otherwise
// -1; a completed command of a blocked player stays buffered. `blocked` is
// asked only of a complete command and before the buffer's mark is read,
// `rand` only in the frame the charge is let go.
int8_t charge_detector_run(ChargeDetector& d, const ChargeDetectorForm& f, PlayerWork& p, int8_t initial,
                           int32_t (*blocked)(), uint8_t (*rand)());
// The same with the game's own tests (plr_input_blocked, rand8).
int8_t charge_detector_run(ChargeDetector& d, const ChargeDetectorForm& f, PlayerWork& p, int8_t initial);
