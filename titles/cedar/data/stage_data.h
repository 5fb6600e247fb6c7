// The tables of the step stage's machinery: the carriers (the five step
// kinds and the bridge's links) with their ride, boarding and contact
// constants, the step emitters' member table with the path times and the
// type-54 direction tables, the bridge's placement and the suction
// catcher's stretches, reach and pull tables. The numbers are the game's;
// the scripts and frame tables are ours (stage_frames.cpp).
#pragma once

#include <cstdint>

namespace cedar_stage {

// ---- Carriers -----------------------------------------------------------------------------

// What a carrier kind does when the player rides over its lead step.
enum class LeadRule : uint8_t {
  kEndPastRight,  // the ride ends when player x + 8 >= step x
  kEndPastLeft,   // the ride ends when player x < step x - 16; also after a transfer test on the lead
  kBlock,         // player x - 16 >= step x: ride state 2
  kBlockTimed,    // as kBlock, and the lead's +86 := 10
};

// A window of a signed 16-bit difference: from -lo to +hi.
struct Window {
  int16_t lo, hi;
};

struct CarrierKind {
  uint8_t type;
  uint32_t ride_state;   // work RAM: the ride state, the ridden index behind it; 0 for the bridge
  Window land;           // landing and transfer window (player x - step x)
  uint8_t stand, stand_low;
  LeadRule lead;
  Window rider2;         // second-rider window (x)
  // Pool-F type-3 objects by sub-kind: bit s of the masks for sub-kinds
  // 0-7, sub-kinds 8 and above by bit 7.
  uint8_t stopped, carried;
  uint8_t marker;
  uint8_t index_field, marker_field;
  uint8_t board_dy;
  Window contact;        // contact window x (object x - carrier x)
};
inline constexpr int kCarrierKinds = 6;
// 56, 58, 60, 54, 47, then the bridge's 43.
extern const CarrierKind kCarriers[kCarrierKinds];
inline constexpr Window kRideWindowY{0, 32}, kRider2WindowY{0, 24}, kContactWindowY{24, 8};
inline constexpr uint8_t kRiderBlockFrames = 10;

// The kind a carrier or emitter type belongs to (emitters 55, 57, 59 and
// 46 to their steps' kinds), null for another type.
const CarrierKind* carrier_of(uint8_t type);

// ---- Work RAM of the step stage -------------------------------------------------------------

enum : uint32_t {
  kWrRider2 = 53538,       // 32-bit: the second rider, the mode-5 action's body (0 none)
  kWrRider2Flag = 53546,   // byte: the body is out
  kWrBridgeMoving = 54666,
  kWrRide56 = 54668, kWrRide58 = 54672, kWrRide60 = 54677, kWrRide54 = 54682, kWrRide47 = 54794,
  kWrPhaseTimer56 = 54670, kWrPhase56 = 54671,
  kWrPhaseTimer58 = 54675, kWrPhase58 = 54674,
  kWrPhaseTimer60 = 54680, kWrPhase60 = 54679,
  kWrPhaseTimer47 = 54797, kWrPhase47 = 54796,
  kWrExtensionHold = 54676,
  kWrCycle54 = 54784, kWrCycle55 = 54785, kWrCycle46 = 54786, kWrCycle57 = 54787,
  kWrStop54 = 54788, kWrStop55 = 54789, kWrStop46 = 54790, kWrStop57 = 54791,
  kWrStepsEnd = 54792,
  kWrBoarded47 = 54798,
};

// ---- Step emitters ------------------------------------------------------------------------

struct Point {
  int16_t x, y;
};
struct Speed {
  int16_t x, y;
};
// A wait after the last emission: its frames, in +84 (long) or +80, and
// the cycle flag's value once it has run out (-1 unchanged).
struct EmitterWait {
  uint16_t frames;
  bool long_timer;
  int8_t cycle_after;
};
enum class StartRule : uint8_t { kAtOnce, kPlayerLeftOf, kPlayerFrom };
enum class CycleEnd : uint8_t { kNext, kRetire };
// The order of a step's carrier steps after the move.
enum class CarrierOrder : uint8_t { kRideFirst, kRideLast };

struct StepMember {
  uint8_t emitter_type, step_type;
  bool own_place;                 // type 54 keeps its spawn record's position
  Point emitter, start;           // start: the steps' start when start_own, else the emitter's
  bool start_own;
  uint8_t steps, interval;
  StartRule start_rule;
  int16_t start_x;
  bool latch_wait;                // type 46: waits for the boarded latch first
  EmitterWait waits[2];
  CycleEnd end;
  uint8_t next_timer;             // +80 of the next cycle (0: left as it is)
  bool ends_at_flag;              // the end flag retires it
  uint32_t stop_flag, cycle_flag; // work RAM, 0 none
  Speed out, back;
  const uint16_t* out_time;
  const uint16_t* back_time;
  uint16_t rest;                  // 0: until the boarded latch is set
  uint8_t timer_field;            // the path timer: +73 (byte), +82 or +84 (words)
  bool timer_word;
  uint8_t flags9;                 // display flags (0: the emitter's)
  bool next_state_at_once;        // types 60 and 54
  CarrierOrder order;
  uint32_t phase_timer, phase;    // work RAM, 0: one script per step (type 54)
  uint8_t phase_copy;             // the follower's phase copy field
};
inline constexpr int kStepMembers = 5;
// 55/56, 57/58, 59/60, 54/54, 46/47.
extern const StepMember kStepMembers_[kStepMembers];
const StepMember* step_member_of(uint8_t type);  // by emitter or step type

inline constexpr int16_t kExtensionX = 3696, kType54EmitterOut = 2665, kType54StepsOut = 2761;
inline constexpr int16_t kCrushDx = 24, kCrushReachX = 8, kCrushReachY = 32;

// The two 64-entry direction tables of type 54 ({x, y} speeds on a circle
// of radius 256, entry 0 = (0, 256), entry 16 = (256, 0)).
extern const Speed cedar_step54_dirs_out[64];
extern const Speed cedar_step54_dirs_back[64];
inline constexpr int kStep54Dir = 15;

// ---- The moving bridge --------------------------------------------------------------------

inline constexpr uint8_t kBridgeType = 43, kBridgeLinks = 24, kBridgeSpacing = 15;
inline constexpr int16_t kBridgeSpeed = 204, kBridgeEndX = 2344;
inline constexpr uint8_t kBridgeStand = 27, kBridgeStandLow = 19;
inline constexpr int16_t kBridgeCrushX = 24, kBridgeCrushY = 32;
inline constexpr uint32_t kWrPlayStop = 55426;  // the play-stop flag

// ---- The suction catcher ------------------------------------------------------------------

// A stretch of the stage a variant pulls over: its x range, the x the
// rules change at, the heights (Y - 28 below) and drifts of its two halves.
struct CatcherStretch {
  int16_t x_lo, x_hi, x_split;
  uint16_t height_near, height_far;
  int16_t drift_toward, drift_back;
};
extern const CatcherStretch kCatcherStretches[2];  // variant 0, variant 2
inline constexpr uint8_t kCatcherSound = 85;
extern const Point cedar_catcher39_reach[2];        // {reach x, reach y}
extern const Speed cedar_catcher39_reach_speed[4];  // {y speed, x speed} stored as (x = y speed, y = x speed)
extern const Speed cedar_catcher39_pull[16];
// The jump's x speed by the pull direction (+69) and the airborne facing.
extern const int16_t cedar_catcher39_jump_x[2][3];
inline constexpr int16_t kCatcherJumpY = 768, kCatcherSeize = 40;
inline constexpr uint8_t kCatcherPullFrames = 13, kCatcherHoldFrames = 127, kCatcherHoverStill = 127,
                         kCatcherHoverMove = 16;

// ---- Scripts and frame tables (ours) -----------------------------------------------------

// By step kind (56, 58, 60, 54, 47): the lead's and the followers'
// scripts of phases 0 and 1 (type 56 also its even followers'; type 54
// its lead's and the others' as phase 0), and the kind's frame table.
struct StepLooks {
  const uint8_t* lead[2];
  const uint8_t* follower[2];
  const uint8_t* follower_even[2];
  const uint8_t* frames;
};
extern const StepLooks kStepLooks[kStepMembers];
extern const uint8_t* const cedar_bridge43_frames;
extern const uint8_t cedar_bridge43_link_a[], cedar_bridge43_link_b[], cedar_bridge43_leader[];
extern const uint8_t cedar_catcher39_reach_script[], cedar_catcher39_reach_end[];

}  // namespace cedar_stage
