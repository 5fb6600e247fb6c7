// Moves the foot-fighting enemy types share: the walking step, aiming at
// the approach offset, the approach that turns a step a decision on the
// screen, backing away, the player tests, the walk-in of the entry modes
// (with its blow on the way) and the walk in from the right edge, the rest
// after getting up and the end of a hit reaction.
#pragma once

#include <cstdint>

#include "titles/birch/enemies/enemy_frame.h"

namespace birch::en {

// +166 := +29, a step, collision, draw, animation tick.
void WalkStep(uint32_t o);
// Step table, the timer at `timer` := 1, the aim at the approach offset,
// +166 := +29.
void AimOffset(uint32_t o, uint32_t quarters, uint32_t timer);
// The nearest player in play becomes the target, then AimOffset.
void Retarget(uint32_t o, uint32_t quarters, uint32_t timer);
// The far approach's aim: the timer := time, the aim at the approach
// offset; while the enemy is on the screen it turns only one direction
// step from +166 toward the aim; then a walking step.
void TurnedApproach(uint32_t o, uint32_t quarters, uint32_t timer, uint32_t time);
// The direction straight away from the target (a6), and the first pixel
// of it: X - 1 when the direction is 0-15, else X + 1.
void FaceAway(uint32_t o);
// birch_pick_player_b with a reach, and birch_target_in_x_range with a
// distance: true when a player was found.
bool PlayerInReach(uint32_t o, uint32_t reach);
bool PlayerWithin(uint32_t o, uint32_t distance);

// The walk-in of the entry modes that walk onto the field: a timed walk
// that swings a blow at its end and walks on, until a player comes within
// reach or the background stops it.
struct WalkIn {
  uint32_t reach;       // a player this near ends the walk-in
  uint32_t timer;       // the walk timer's field
  uint32_t time;        // its value after each blow
  uint32_t aim_quarters, aim_timer;  // the retarget at the end
  uint32_t (*attack)(uint32_t o);    // the blow's animation
  uint32_t (*walk)(uint32_t o);      // the walk after it
  void (*swing_sound)(uint32_t o);
};
void WalkInStart(uint32_t o, uint32_t quarters, uint32_t timer, uint32_t time, uint32_t walk);
void WalkInStep(uint32_t o, const WalkIn& w);

// Entry from the right edge out of the hit passes: set out toward -X at
// 2.5, and walk until X is at most scroll X + 288 (true on arrival, with
// the status back to 1 and the sub-states reset to the walk).
void EdgeWalkStart(uint32_t o, uint32_t walk);
bool EdgeWalkArrived(uint32_t o);

// The rest after getting up: true while the enemy is on the screen and its
// rest count at `field` has not run out (then it ticks and draws).
bool Resting(uint32_t o, uint32_t field);

// The end of a hit reaction: +99, +96, the word +4, +45 and the type's
// timer fields cleared.
void EndReaction(uint32_t o, uint32_t field_a, uint32_t field_b);

// The lying body of a defeat: until its frame has two passes left it
// stays on the background, ticks and blinks (drawn on even passes); true
// while it lies, false on the pass it should move on.
bool LiesBlinking(uint32_t o);

// The three hit reactions of the foot soldiers that land on their feet
// (types 10 and 13): the flinch (a launch when it comes in the air), the
// knock-back onto the feet (a launch when the stun is heavy) and the
// launch, which lies down or gets up with a random 0-15 passes more on its
// first frame. They differ in their animations, the state the launch's
// landing leads to, what a reaction's end clears and whether a grip lets
// go at each start.
enum FootAnim : uint32_t { kFootFlinchLight, kFootFlinchHeavy, kFootKnockBack, kFootLaunch, kFootDown };
struct FootReactions {
  uint32_t (*anim)(FootAnim which);
  uint8_t down_state;
  void (*ends)(uint32_t o);
  void (*decide)(uint32_t o);
  bool drop_grip;
};
void FootFlinch(const FootReactions& r, uint32_t o);
void FootKnockBack(const FootReactions& r, uint32_t o);
void FootLaunch(const FootReactions& r, uint32_t o);

}  // namespace birch::en
