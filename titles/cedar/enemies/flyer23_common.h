// What the two type-23 flyer variants share (flyer23.h): their fields, the
// record a variant gives the ground mode, the air steps whose numbers are
// the same in both (the dodge, the rest, the drop, the arc of a leap or
// swoop and its rise and flutter), the hit and the exit.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/objects.h"
#include "titles/cedar/objects/frame_lists.h"

namespace cedar_flyer23 {

// The flyer's own fields.
enum : uint32_t {
  kFWalkedOff = 32,   // word: the x speed the contact modes saved at an edge
  kFDir = 68,          // 0 +y, 1 +x, 2 -y, 3 -x
  kFCount = 69,        // frames left of the current step
  kFSpeeds = 70,       // 32-bit: the current speed table
  kFFire = 74,         // toggles: drop or pass, leap or fire
  kFLeap = 75,
  kFAnchor = 76,       // word: x where the walk began
  kFTargetY = 80,      // word: the arc's target height; the flutter's saved y speed
  kFLife = 82,         // word: flight frames to the next decision
  kFArcTime = 84,      // word
  kFCurve = 86,        // word: the arc's curve, then the rise's step
  kFStun = 88,         // signed: frames of the hit's stun, 255 none
  kFSwoop = 89,        // toggle: lunge or arc
  kFActionRow = 90,
  kFFlutter = 91,      // toggle of the flutter's frames
  kFSavedX = 92,       // word: the x speed before a knock-back or a still frame
  kFSavedAccel = 94,   // word: the y acceleration of a still frame
};
inline constexpr uint8_t kFlyerType = 23;

// A variant's scripts and the one distance its ground mode differs in.
struct Variant {
  int16_t blocked_ahead;  // how far ahead a wall makes it take off
  const uint8_t* walk;
  const uint8_t* hover;
  const uint8_t* fire;
  const uint8_t* charge;
  const uint8_t* fly;  // the flight's, which a take-off starts
};

// What a variant's start routine sets alike: active, facing, script
// running with a contact routine, the boxes, the type counted, `hits`
// hit points, the first script and frame table, the routines, falling,
// perched (+64 = 6) still, facing -x, the state routine armed.
struct Start {
  uint8_t hits;
  const uint8_t* script;
  const uint8_t* frames;
  CedarRoutine base, hit, land, state;
};
void SetUp(uint32_t o, const Start& s);
// One pass of a variant's state routine: re-armed, facing the player, the
// mode's routine by +64 (`paired`: 0-1, 2-3, ... go to the same mode), and
// past `exit_x` the vanishing by `vanish` (the swoop lock lifted when
// `lock`), which overrides what the mode left.
void Pass(uint32_t o, const CedarRoutine (&modes)[4], bool paired, int16_t exit_x, const uint8_t* vanish, bool lock);
// The flying mode's phases of both variants: 0 the cruise given, 2 the
// dodge, 4 the return, 6 the drop, 8 the pass, 10 the fire pose.
void Air(uint32_t o, void (*cruise)(uint32_t), const uint8_t* fly, bool landing_bit);
// The arc's phases (2-6, 10, 12) of a leap or swoop: false for the others
// (0 the choice, 8 the flutter), which the variant takes.
bool ArcPhase(uint32_t o, int16_t near_above, int16_t far_above);

// The ground mode (+64 = 2) of either variant, its take-off and landing.
void Ground(const Variant& v);
void TakeOff(const Variant& v, uint32_t o);
void Land(const Variant& v, uint32_t o);

// ---- Small steps -------------------------------------------------------------------------------

inline uint8_t Phase(uint32_t o) { return rd8(o + kObjStep + 1); }
inline void ToPhase(uint32_t o, uint8_t p) { wr8(o + kObjStep + 1, p); }
inline void ToMode(uint32_t o, uint8_t mode, uint8_t phase) {
  wr8(o + kObjStep, mode);
  ToPhase(o, phase);
}
// The state routine runs again next frame.
void Again(uint32_t o);
// Faces the player by the motion bits (6 left, 7 right).
void FacePlayer(uint32_t o);
// +69 counted down: true once it reaches 0.
bool CountOut(uint32_t o);
// +82 counted down (a word): true once it reaches 0.
bool LifeOut(uint32_t o);
// The speed table := `table`, speeds := its entry of +68; Stop takes the
// slow table's stop entry.
void Speeds(uint32_t o, const CedarDirVector* table);
void SpeedsOfDir(uint32_t o);
void Stop(uint32_t o);
// The runner goes on reading `script`.
void Script(const uint8_t* script);
// Channels 7 and 1, the registers kept.
uint8_t Rand7();
uint8_t Rand1();
// The object library's direction helpers on o: d0 as a truth.
bool DodgeShots(uint32_t o);
bool ScreenReturn(uint32_t o);
bool OutsideBand(uint32_t o);
void FacePlayerX(uint32_t o);
// The direction toward the player, 1 or 3.
uint8_t TowardPlayer(uint32_t o);
uint16_t DecisionTime();

// ---- Air steps both variants take ----------------------------------------------------------

// Into the dodge by +68 (phase 2): fast speeds, a step of 8 or 12 frames
// with a push up or down for a vertical one, 16 or 24 with a lift for a
// horizontal one.
void Dodge(uint32_t o);
// Still at the slow table's stop: phase 0 for 96 frames.
void Rest(uint32_t o);
// The drop (phase 6): climbs away near the screen's bottom or from a shot,
// else falls no faster than -1792. `landing_bit`: the second variant's
// contact bit, on while dropping.
void DropStep(uint32_t o, const uint8_t* fly, bool landing_bit);
// A pass (phase 8) counted out: rest; the fire pose (phase 10) counted out:
// phase 0, a new decision time, the flight script.
void PassWait(uint32_t o);
void FireWait(uint32_t o, const uint8_t* fly);
// The fire pose after a shot: phase 10 for 15 frames, still.
void FirePose(uint32_t o, const uint8_t* script);

// The cruise's count (phase 0): true while +69 still runs, a shot near
// making it dodge and leaving the screen turning it back; the two ends of
// a count: a pass toward the player (phase 8) and a drop (phase 6).
bool CruiseCounting(uint32_t o);
void StartPass(uint32_t o);
void StartDrop(uint32_t o, const uint8_t* drop);
// The dodge's count (phase 2) and the way back into the band (phase 4).
void DodgeMove(uint32_t o);
void Returning(uint32_t o);
// A shot: the straight one when `straight`, else the volley.
void Fire(uint32_t o, bool straight);
// The perch's launch after its look (speeds 768, 768, a pull of -48, the
// glide's phase 8) and the glide until a shot crosses near: then flight,
// dodging.
void PerchLaunch(uint32_t o, const uint8_t* fly);
void PerchGlide(uint32_t o);

// The arc at the player: the plan (phase 2 to 4) with the target this far
// above the player's y within 80 and beyond; the arc (phase 4 to 6), the
// rise (6 to 8) and the flutter (8), true when the flutter has ended
// (the mode then flight, phase 0); the lunge's end (10 to 12) and its pause
// (12 to 2).
void ArcPlan(uint32_t o, int16_t near_above, int16_t far_above);
void ArcStep(uint32_t o);
void RiseStep(uint32_t o);
bool FlutterStep(uint32_t o);
void LungeStart(uint32_t o);
void LungeEnd(uint32_t o);
void LungePause(uint32_t o);

// The hit countdown of a flying mode: true when it ended this pass (bit 2
// back, the flight script started). `clear_contact`: bit 0 cleared too.
bool StunCount(uint32_t o, const uint8_t* fly, bool clear_contact);
// A damaging hit with hit points left: damage off, sound 103, knocked back
// at 360 on the ground for 12 frames, else stunned 9; the hurt script.
void Hurt(uint32_t o, const uint8_t* hurt);
// Death or the exit: still, no more calls or contact, the script's end
// retires it.
void Vanish(uint32_t o, const uint8_t* script);
// The player object's own x.
int16_t PlayerObjectX();

}  // namespace cedar_flyer23
