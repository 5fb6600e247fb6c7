// The mounted enemies' frame: what a rider of pool A does in the saddle
// whatever its type (types 5, 6 and 21 so far). It steers itself about its
// target (the mount follows and plays the gait it asks for through +94 and
// +95), waits, turns, orders the mount's own strike, attacks from the
// saddle, flinches in hurt frames while it keeps acting, and is knocked off
// by heavy hits. A type brings its animations, its choices, its mount link
// and the few steps in which it differs (a `MountedType`), as the enemy
// frame's types do on foot.
#pragma once

#include <cstdint>

#include "titles/birch/enemies/boss.h"

namespace birch::en::ride {

// Fields of a rider.
inline constexpr uint32_t kWork93 = 93, kTimer = 46, kFlinchStep = 5, kSavedFrame = 104;
inline constexpr uint32_t kReactClock = 176, kFollowUp = 178, kFlinchTime = 180;
// The rider's palette (+44) and its mount's handle (+60).
inline constexpr uint32_t kOwnPalette = 44, kMountLink = 60;
// The gait the rider asks of its mount (+94) and the mount's phase (+95).
inline constexpr uint32_t kGait = 94, kPhase = 95;

// The animations every rider has; a type's own roles follow kOwnRoles.
enum Role : uint32_t {
  kStand, kForward, kBackward, kTurn, kMountAttack, kSecondPhase, kHurt0, kOwnRoles = kHurt0 + 5
};

// A move towards the target's offset: the step table (in quarter pixels,
// 0 keeps the current one), the passes until the next decision, the offset
// field, and whether the rider turns to the target instead of aiming.
struct Approach {
  uint32_t quarters, time, offset;
  bool turn;
};

struct MountedType {
  uint32_t (*chain)(uint32_t o, uint32_t role);  // a role's animation for this rider
  uint32_t (*mount)(uint32_t o);  // the mount at +60 while it is this rider's, else 0
  bool own_palette;    // +44's palette put into the attribute at each frame change
  bool retarget;       // the target read from +160 again before moves and decisions
  bool turn_clears_hold;
  bool limitless_flinch;  // without a limit row a heavy hit flinches (else knocks off)
  Approach after_wait;
  // The choices by distance (far or off the screen band, off the line,
  // near, in the middle distance).
  void (*far)(uint32_t o);
  void (*off_line)(uint32_t o);
  void (*near)(uint32_t o);
  void (*middle)(uint32_t o);
  void (*follow_up)(uint32_t o);
  bool (*before_step)(uint32_t o);  // in the move state, before the step; true when it acted
  void (*entry_one)(uint32_t o);    // entry mode 1
  void (*bad_entry)(uint32_t o);
  void (*own_state)(uint32_t o);    // state 14, when the type has one
  void (*bad_state)(uint32_t o);
  // The second phase of the mount's strike ended: true when the type took
  // the rider on.
  bool (*mount_attack_done)(uint32_t o);
  void (*knocked_off)(uint32_t o);  // after the mount is freed
  void (*bad_reaction)(uint32_t o);
  void (*after_reaction)(uint32_t o);
  // What a type changes of the frame: the hurt frame of a frame index
  // (null: the frame's map), the approach when close or facing away, the
  // turn's follow-up at the screen's edge and the state of the return to
  // the field, and a type's own states, run first (true when it ran one).
  uint32_t (*hurt)(uint32_t index) = nullptr;
  Approach close_in = {8, 32, birch::obj::kApproachDx, false};
  uint8_t edge_follow_up = 12, return_state = 12;
  bool (*states)(uint32_t o) = nullptr;
};

int32_t OwnX(uint32_t o);
// v in [a, b), on 16-bit values.
inline bool InRange(int32_t v, int32_t a, int32_t b) { return uint16_t(v - a) < uint16_t(b - a); }
bool FacesAway(uint32_t o, uint32_t t);
// The approach offsets: to the target's side (SideOffsets), inside the
// screen band (BandCheck), and whether the far side lies off the band.
void BandCheck(uint32_t o);
void SideOffsets(uint32_t o);
bool FarSideOff(uint32_t o);
bool OnLineWithin(uint32_t o, uint32_t w);
// A player in play on the line (-7..8 in Z) farther than w in X.
bool OnLineBeyond(uint32_t o, int32_t w);

// Animation and drawing.
void ShowHurt(const MountedType& t, uint32_t o);
void Start(const MountedType& t, uint32_t o, uint32_t role);
bool DrawStep(const MountedType& t, uint32_t o);
bool TickStep(const MountedType& t, uint32_t o);
// A hit's hold (+127): only the count and the draw step (true then).
bool Frozen(const MountedType& t, uint32_t o);

// Moves and actions.
// Standing still in the saddle.
void StandCommand(const MountedType& t, uint32_t o);
void Go(const MountedType& t, uint32_t o, const Approach& a, bool keep_table = false);
void Wait(const MountedType& t, uint32_t o, uint32_t passes);
void Turn(const MountedType& t, uint32_t o, uint32_t follow_up);
void RiderAttack(const MountedType& t, uint32_t o, uint32_t role, uint32_t follow_up);
// The attack, or an approach while the rider faces away.
void AttackOr(const MountedType& t, uint32_t o, uint32_t role, uint32_t follow_up);
void MountAttack(const MountedType& t, uint32_t o, uint32_t follow_up);
// Along Z to the far side, or the fallback approach when it is off the band.
void SideStep(const MountedType& t, uint32_t o, const Approach& fallback);
void Edge(const MountedType& t, uint32_t o);
// Back to moving, with a decision at the next pass.
void Resume(const MountedType& t, uint32_t o);

// The states and the reactions.
// Rides in from the screen's left edge (or its right), at the nearest
// player's Z.
void EntryRide(const MountedType& t, uint32_t o, bool from_right);
void Entry(const MountedType& t, uint32_t o);
void Behaviour(const MountedType& t, uint32_t o);
// The frame's own states a type may run from its hook.
void MoveState(const MountedType& t, uint32_t o);
void TurnState(const MountedType& t, uint32_t o);
void ReturnState(const MountedType& t, uint32_t o);
void HitReaction(const MountedType& t, uint32_t o);
// The rider leaves the saddle: both links cleared, the mount free (rearing
// when it stood or walked), the rider raised by 48 to fall.
void ReleaseMount(const MountedType& t, uint32_t o);
void KnockedOff(const MountedType& t, uint32_t o);
// The rider back to pool A; a mount it still rides is freed with it.
void FreeRider(const MountedType& t, uint32_t o);
// Rider and mount removed together (+2 := 6: the foot form's release
// runs next); LeftTheField does so when the rider is more than 128 px
// left of the screen or 512 or more right of scroll X (true then).
void RemoveRider(const MountedType& t, uint32_t o);
bool LeftTheField(const MountedType& t, uint32_t o);
void Flinch(const MountedType& t, uint32_t o);
// The fields of the saddle cleared and preset; the hit and stun rows.
void FieldReset(uint32_t o, const uint8_t* hits, const uint8_t* stuns);

}  // namespace birch::en::ride
