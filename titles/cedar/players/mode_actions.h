// The player's seven mode actions. When the player's action is asked for,
// the player routine calls the entry of cedar_player_mode_actions that the
// player's mode byte (+44) names, with a1 = the player: each entry takes
// its first object (mode 3 ten) from a pool, and the objects carry the
// action out over the next frames, run by the pools' runners, until one
// hands control back to the player.
//
// What every action shares: the hold byte (+0x931), the action-active
// byte (+0x962), the player's action routine (+0x966, which the release
// sets to cedar_player_resume_move) and bank slot 2's request, set to the
// action's own set while its objects are out and put back when its last
// one ends. An action that takes no first object releases the player at
// once and puts the slot back (else he would stay held in the special
// pose for good).
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"

// The action routines by mode (modes 1 and 6 share the double).
inline constexpr int kCedarModeActions = 7;
extern const CedarRoutine cedar_player_mode_actions[kCedarModeActions];

// Work-RAM places of the actions (the mode-0 flag is kWrHold, the mode-5
// body and its active byte cedar_stage::kWrRider2 and kWrRider2Flag).
enum : uint32_t {
  kWrModeHold = 0x931,         // byte: the player is held by the action
  kWrPlayerPose = 0x956,       // byte: the player's pose (bit 7 continuing), +0x957 the overlay's last
  kWrDoublePose = 0x958,       // byte: the double's pose, read by its companion
  kWrDoubleTag = 0x959,
  kWrActionRequest = 0x961,    // byte: the action is asked for
  kWrActionActive = 0x962,     // byte
  kWrModeRoutine = 0x966,      // 32-bit: the player's action routine
  kWrM0Pieces = 0x99a,         // byte: mode-0 pieces out
  kWrM3Taken = 0x99c,          // byte: mode-3 objects taken
  kWrM4Taken = 0x99d,          // byte: mode-4 objects taken
  kWrShots13 = 0x99e,          // byte: type-13 shots out
  kWrM2Flyers = 0x99f,         // byte: mode-2 flyers out
  kWrQuakeActive = 0xbfd8,     // byte: read by the double and the overlay as their mode byte
  kWrM5MarkOut = 0xd126,       // byte, with kWrM5ThrownLeft one 16-bit word
  kWrM5ThrownLeft = 0xd127,
  kWrM5Mode = 0xd128,
  kWrM3History0 = 0xd12c,      // 25 entries of 6 bytes a head
  kWrM3History1 = 0xd1c2,
  kWrM3Reached = 0xd258,       // bytes: head 0, head 1 reached the player
  kWrM3Released = 0xd25a,
  kWrM3Serials = 0xd25c,       // bytes: the heads' serials
  kWrM4First = 0xd25e,         // 32-bit: the first mode-4 overlay
  kWrDoublePresent = 0xd262,
  kWrTrailFilled = 0xd263,
  kWrTrailLeft = 0xd264,
  kWrTrailHeld = 0xd265,
  kWrDoubleXHeld = 0xd266,
  kWrPlayerLadder = 0xd267,
  kWrTrail = 0xd268,           // 42 entries of 6 bytes, entry 0 the newest
};

// ---- What the actions share ------------------------------------------------------------------

namespace cedar_players {

// The player is released: his action routine cedar_player_resume_move, the
// hold byte 0.
void Release();
// Bank slot 2's request := set.
void BankRequest(int32_t set);
// Bank slot 2 put back: 6 when the player is in mode 6, else 0.
void BankRestore();
// An action that made none of the objects that would release the player
// and put the slot back: both at once, and the action-active byte 0.
void EndUntaken();
// Takes a record of pool F, G or the six-object pool (a1 kept): the
// record, or 0 when the pool is empty.
uint32_t TakeF();
uint32_t TakeG();
uint32_t Take96();
// Returns a1's record to pool F.
void FreeF(uint32_t o);
// An own-routine record: +8 := 1, +38 := 1, routine `r` at selector 0.
void OwnRoutine(uint32_t o, CedarRoutine r);
// The player object.
uint32_t Player();
int16_t X(uint32_t o);
int16_t Y(uint32_t o);
void SetX(uint32_t o, int32_t x);
void SetY(uint32_t o, int32_t y);
uint8_t W8(uint32_t at);
void Set8(uint32_t at, uint32_t v);
// Calls r with a1 = o; a1 is o again after it.
void With(uint32_t o, CedarRoutine r);
// The byte at `at` - 1 (8 bits): true when it reached 0.
bool CountDown(uint32_t at);
// The stepping of a1 = o: the third stepper's restart and step; the draw
// of a pool-F object.
void Restart3(uint32_t o);
void Step3(uint32_t o);
void DrawF(uint32_t o);
// Whether the low two bits of (frame counter + d7) are 0.
bool Staggered();

}  // namespace cedar_players

// ---- Mode 2: the burst of path flyers -----------------------------------------------------------

void cedar_m2_start();
void cedar_m2_emitter();
void cedar_m2_flyers_spawn();
void cedar_m2_flyer_place();
void cedar_m2_flyer();
void cedar_m2_flyers_split();
void cedar_m2_flyer_next_leg();
void cedar_m2_flyer_move();
void cedar_m2_flyer_end();

// ---- Mode 0: the descending column and the spreading pieces -------------------------------------

void cedar_m0_start();
void cedar_m0_emitter();
void cedar_m0_column_emit();
void cedar_m0_centre_emit();
void cedar_m0_pair_emit();
void cedar_m0_piece();
void cedar_m0_piece_end();

// ---- Mode 5: the thrown body, its hits and marks ------------------------------------------------

void cedar_m5_start();
void cedar_m5_body();
void cedar_m5_touch_player();
void cedar_m5_scan_f();
void cedar_m5_scan_ab();
void cedar_m5_overlap();
void cedar_m5_mark_spawn();
void cedar_m5_mark();

// ---- Mode 3: the homing heads and their chains ----------------------------------------------------

void cedar_m3_start();
void cedar_m3_chain();
void cedar_m3_set_dir();
void cedar_m3_near_player();
void cedar_m3_follow();
// The followers out (the program's own data).
extern uint32_t cedar_m3_follower_count;

// ---- Mode 4: the two overlays ------------------------------------------------------------------

void cedar_m4_start();
void cedar_m4_first();
void cedar_m4_second_spawn();
void cedar_m4_second();

// ---- Modes 1 and 6: the delayed double ------------------------------------------------------------

void cedar_double_start();
