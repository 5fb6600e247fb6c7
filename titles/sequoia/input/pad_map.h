// The pads as SEQUOIA's game reads them: each frame both players' words in
// the earlier console's layout become the control bytes the craft code
// reads, the start and coin bits of the credit logic, the resume from the
// pause menu and the weapon cycle of an unlockable; the shell's wireless
// entry result and start confirmation come in here too. The input filter
// lets a direction or button through for one frame after all were released.
#pragma once

#include <cstdint>

// Pad word bits (set = pressed).
enum : uint32_t {
  kPadL2 = 0x0001,
  kPadR2 = 0x0002,
  kPadL1 = 0x0004,
  kPadR1 = 0x0008,
  kPadTriangle = 0x0010,
  kPadCircle = 0x0020,
  kPadCross = 0x0040,
  kPadSquare = 0x0080,
  kPadSelect = 0x0100,
  kPadStart = 0x0800,
  kPadUp = 0x1000,
  kPadRight = 0x2000,
  kPadDown = 0x4000,
  kPadLeft = 0x8000,
};

// The buttons in key-configuration order: circle, cross, square, triangle,
// R1, R2, L1, L2.
inline constexpr uint32_t kKeyButtons[8] = {kPadCircle, kPadCross, kPadSquare, kPadTriangle,
                                            kPadR1,     kPadR2,    kPadL1,     kPadL2};
// The stick directions' bits (GetStickDirections), in their codes' order.
inline constexpr int32_t kStickBits[4] = {4, 2, 1, 8};

// Function codes.
enum : uint8_t { kFnShot = 0, kFnLoop = 1, kFnCrash = 2, kFnRapidLow = 3, kFnRapidHigh = 4, kFnNone = 5, kFnWeapon = 6 };
// Control byte bits, active low.
enum : uint8_t { kCtlRight = 0x01, kCtlLeft = 0x02, kCtlDown = 0x04, kCtlUp = 0x08, kCtlShot = 0x10, kCtlCrash = 0x20 };

extern uint32_t sequoia_pad_words[2];
extern uint32_t sequoia_pad_prev[2];
extern uint32_t sequoia_pad_pressed[2];
extern uint8_t sequoia_control_bytes[2];
// The four stick directions' function codes of each player.
extern uint8_t sequoia_stick_codes[2][4];

// Per-player marks: the cross lock after a resume, the rapid-fire mark,
// the start latch, the last word.
extern uint8_t sequoia_cross_lock[2];
extern uint8_t sequoia_rapid_mark[2];
extern uint8_t sequoia_start_latch[2];
extern uint32_t sequoia_map_prev[2];
extern uint32_t sequoia_changed_bits;
extern uint8_t sequoia_filter_latch[2];
extern uint32_t sequoia_weapon_prev[2];
// The pause menu's CONTINUE asks the pad mapping to resume.
extern uint8_t sequoia_resume_request;

// The eight random bytes' seeds of a wireless game.
inline constexpr uint8_t kRandSeeds[8] = {1, 3, 5, 7, 11, 13, 17, 19};

void sequoia_pad_map(uint32_t player1_word, uint32_t player2_word);
// Clears the control bits a function code asks for (a code outside 0-6
// does nothing).
void sequoia_button_apply(int32_t code, uint8_t* control, int32_t player);
void sequoia_input_filter();
void sequoia_weapon_button_check();
void sequoia_player_weapon_set(int32_t number, int32_t player);
// A pad that reports no data pauses a running game for its player.
void sequoia_pad_loss_pause(int32_t player);
