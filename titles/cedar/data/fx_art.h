// The effect blocks' animations of ours: tables of 16-bit offsets (from
// the table's start) to animations of frame records {duration, 32-bit
// tile-list address}, each animation looping back to its first record by
// a jump word. A tile list is the frame tables' form (count, 0, then per
// tile dx, dy, code, attribute), one tile a pose: a picture of the title
// art with its bottom centre at the block's place. Built once, in static store below 4 GB as the records' 32-bit
// addresses need.
#pragma once

#include <cstdint>
#include <initializer_list>

// A pose: picture `art` (cedar_title_art's numbers) at (dx, dy) screen
// pixels from the place, shown `frames` frames, and optionally a second
// picture `under` beneath it, its bottom centre at (under_dx, under_dy).
// (The pictures have no turned copies: a figure faces one way whichever
// way it goes.)
struct CedarFxPose {
  int16_t art;
  int8_t dx, dy;
  uint16_t frames;
  int16_t under = -1;
  int8_t under_dx = 0, under_dy = 0;
};
using CedarFxAnimPoses = std::initializer_list<CedarFxPose>;

class CedarFxArt {
 public:
  CedarFxArt(std::initializer_list<CedarFxAnimPoses> anims);
  // The table (for cedar_fx_anim_set) and its animation n's first record
  // (for the types that keep direct pointers).
  uint32_t Table() const { return table_; }
  uint32_t Anim(int n) const;
  int Count() const { return count_; }

 private:
  uint32_t table_ = 0;
  int count_ = 0;
};

// The tables by role.
enum class CedarFxRole : int {
  kLeader,         // type 0: 0 walk, 1 jump
  kCartWalk,       // type 1's three, each with animations 0 and 1
  kCartHop,
  kCartRest,
  kFollowerBob,    // type 2: 0 walk, 1 jump, 2 standing
  kFollowerFlip,   // type 3: 0 stride, 1 step
  kStepper,        // type 4: 0, 1 by number
  kOneshot,        // type 12
  kStill0,         // type 21 by variant, each with animations 0 and 1
  kStill1,
  kStill2,
  kCountdown,      // type 8: poses 0-3
  kStillPair,      // type 9: 0, 1
  kDigitNew,       // type 10: 0-9
  kDigitShifted,
  kTrioHead,       // type 11
  kTrioBurst,
  kTrioDirections, // 0-7
  kWalker,         // type 13: 0-2 the first by variant, 3 variant 0's second, 4 the second of variants 1-2
  kRiser,          // type 14
  kRunner,         // type 15: 0 variant 0, 1 the others
  kOrbiter,        // type 16: 0-2
  kDrifter,        // type 17: 0-4
  kWaiter,         // type 18: 0 stand, 1 walk, 2 the third
  kCompanion,      // type 19: 0, 1
  kScriptWalker,   // type 20: 0 first, 1 pause end, 2 leg 3
  kScriptDirections,  // type 20: 0-31
  kRoles
};
const CedarFxArt& cedar_fx_art(CedarFxRole role);

// The stage marker's (type 5) one animation for a stage and stage
// variant: the map of the stage order with the pin bobbing over the
// stage's place there, the map placed so that the place lies at the
// block's; a stage the map has no place for shows the map alone.
// cedar_fx_marker_place gives the place (0-10 along the map) or -1.
int cedar_fx_marker_place(unsigned stage, unsigned variant);
const CedarFxArt& cedar_fx_marker_art(unsigned stage, unsigned variant);
