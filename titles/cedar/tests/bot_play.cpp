// The test player's choices in play (bot_play.h).
#include "titles/cedar/tests/bot_play.h"
#include "titles/cedar/tests/bot_play_stage7.h"

#include <cstdlib>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/stage/lift.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/motion.h"

namespace cedartest {
namespace {

using namespace cedar_players;

constexpr uint16_t kLadderFirst = 1984, kLadderLast = 2047;
constexpr int kAhead = 20, kPitDepth = 48, kStep = 6, kLadderLook = 128, kHazardNear = 16, kHazardFar = 72,
              kLiftLow = 16, kLiftHigh = 80, kShotNear = 72, kShotHigh = 40, kTooClose = 12, kFootCell = 12, kStalkBand = 48;
// The type-23 flyers' shots (pool B): the lob, the straight shot, the
// volley's.
constexpr uint8_t kShotFirst = 47, kShotLast = 49;
// The type-79 gunner: its body's phase, its not-solid byte, its block's
// half width and top above its place (gunner79.h, solid_blocks.h).
constexpr uint8_t kGunnerType = 79, kBodyPhase = 8;
constexpr uint32_t kGunnerNotSolid = 86;
constexpr int kBodyHalfWidth = 22, kBodyTop = 8 + 24, kBodyNear = 24;

int S16(uint32_t at) { return int16_t(rd16(at)); }
// The cell holding the world point (x, y): layer 1's tile RAM, 64 x 64
// cells of 16 pixels, rows growing down from the negated y.
uint32_t Cell(int x, int y) {
  const uint32_t col = uint32_t(x) & 0x3ff, row = uint32_t(-y) & 0x3ff;
  return cedar_image_addr(kCedarPlane2 + (row & 0x300) * 16 + (row & 0xf0) / 4 + (col & 0x3f0) * 4);
}
bool Ladder(uint16_t code) { return code >= kLadderFirst && code <= kLadderLast; }
bool Hazard(uint32_t o) { return rd32(o + obj_code) == cedar_routine_addr(cedar_hopper_rest); }
// A segmented creature's segment (type 11); only its joints take hits.
constexpr uint8_t kSegment = 11;
bool Segment(uint32_t o) { return rd8(o + obj_family) == kSegment; }
bool Joint(uint32_t o) { return rd8(o + obj_hp) != 0; }

// A rising hazard ahead off its perch (its +32): dropping, resting or
// rising back. Under one already, he walks on out of it.
bool HazardAhead(int x) {
  for (int i = 0; i < kCedarPools[kPoolA].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolA, i);
    if (!(rd8(o + obj_state) & kObjActive) || !Hazard(o)) continue;
    const int dx = S16(o + obj_x + 2) - x;
    if (dx >= kHazardNear && dx <= kHazardFar && S16(o + obj_y + 2) != S16(o + obj_saved_speed_x)) return true;
  }
  return false;
}

// A segmented creature's stalk across his way ahead (a segment within the
// hazard's reach, about his height): he waits for it to sway out of it.
bool StalkAhead(int x, int y) {
  for (int i = 0; i < kCedarPools[kPoolA].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolA, i);
    if (!(rd8(o + obj_state) & kObjActive) || !Segment(o)) continue;
    const int dx = S16(o + obj_x + 2) - x, dy = S16(o + obj_y + 2) - y;
    if (dx >= kHazardNear && dx <= kHazardFar && dy >= -kStalkBand && dy <= kStalkBand) return true;
  }
  return false;
}

// A flyer's shot (a lob, a straight shot, one of a volley) ahead of him
// and no higher than a jump clears: one to jump over.
bool ShotAhead(int x, int y) {
  for (int i = 0; i < kCedarPools[kPoolB].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolB, i);
    const uint8_t type = rd8(o + obj_family);
    if (!(rd8(o + obj_state) & kObjActive) || type < kShotFirst || type > kShotLast) continue;
    const int dx = S16(o + obj_x + 2) - x, dy = S16(o + obj_y + 2) - y;
    if (dx >= 0 && dx <= kShotNear && dy >= 0 && dy <= kShotHigh) return true;
  }
  return false;
}

// A gunner's solid body just ahead whose top lies above a step and within
// a jump over his feet: one to jump onto (on it he walks on as on the
// ground).
bool BodyAhead(int x, int y) {
  for (int k = 0; k < 5; ++k)
    for (int i = 0; i < kCedarPools[k].count; ++i) {
      const uint32_t o = cedar_pool_object(k, i);
      if (!(rd8(o + obj_state) & kObjActive) || rd8(o + obj_family) != kGunnerType) continue;
      if (rd8(o + obj_substate) != kBodyPhase || rd8(o + kGunnerNotSolid) != 0) continue;
      const int dx = S16(o + obj_x + 2) - kBodyHalfWidth - x, top = S16(o + obj_y + 2) + kBodyTop - y;
      if (dx >= 0 && dx <= kBodyNear && top > kStep && top <= kShotHigh) return true;
    }
  return false;
}

// The nearest visible object open to shots of pools A-E: its offsets.
bool NearestEnemy(int x, int y, int* dx, int* dy) {
  int best = kBotReach + 1;
  for (int k = 0; k < 5; ++k) {
    for (int i = 0; i < kCedarPools[k].count; ++i) {
      const uint32_t o = cedar_pool_object(k, i);
      if (!(rd8(o + obj_state) & kObjActive) || rd8(o + obj_visible) == 0) continue;
      // A rising hazard takes shots but never dies, nor does a creature's
      // segment between its joints: not targets.
      if (!(rd8(o + obj_hit_flags) & 0x0c) || Hazard(o) || (Segment(o) && !Joint(o))) continue;
      const int ox = S16(o + obj_x + 2) - x, oy = S16(o + obj_y + 2) - y;
      if (CedarBotStage7LeavesBe(o, oy)) continue;
      if (std::abs(ox) < best && std::abs(oy) < kBotReach) {
        best = std::abs(ox);
        *dx = ox;
        *dy = oy;
      }
    }
  }
  return best <= kBotReach;
}

// The lifts of pool C: riding one that moves, he stands (0); one just
// ahead whose top lies within a jump above his feet, he jumps onto (its
// place's y plus its player box's margin is where a rider stands).
int LiftChoice(int x, int y, int frame) {
  for (int i = 0; i < kCedarPools[kPoolC].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolC, i);
    if (!(rd8(o + obj_state) & kObjActive) || rd32(o + obj_code) != cedar_routine_addr(cedar_t21_run)) continue;
    const cedar_lift::Box& b = cedar_lift::cedar_t21_table[rd8(o + obj_variant) % cedar_lift::kRows].player;
    const uint8_t step = rd8(o + obj_routine);
    if (rd8(o + cedar_lift::kRiding) != 0) return step == 2 || step == 3 ? 0 : -1;
    const int dx = S16(o + obj_x + 2) - x, top = S16(o + obj_y + 2) + b.y_margin - y;
    if (dx >= 0 && dx <= b.x_margin && top >= kLiftLow && top <= kLiftHigh) return (frame & 1) ? kBotRight : kBotRight | kBotJump;
  }
  return -1;
}

}  // namespace

bool CedarBotSolid(int x, int y) {
  cedar_cpu.d0 = (uint32_t(x) & 0x3ff) << 16 | (uint32_t(-y) & 0x3ff);
  return cedar_bg_cell_probe() && int16_t(cedar_cpu.d1) > 0;
}

uint16_t CedarBotCode(int x, int y) { return uint16_t(rd16(Cell(x, y)) & 0x3fff); }

uint8_t CedarBotChoice(int frame) {
  const uint32_t p = cedar_player();
  const int x = S16(p + kPlrX + 2), y = S16(p + kPlrY + 2);
  const uint8_t state = rd8(p + kPlrState), motion = rd8(p + kPlrMotion);
  const bool facing_left = (motion & 0x40) != 0;
  if (state & 1) return facing_left ? kBotLeft : kBotRight;
  if (motion & 0x20) return kBotUp;  // on a ladder: on up
  if (const int own = CedarBotStage7Choice(frame, x, y); own >= 0) return uint8_t(own);
  if (ShotAhead(x, y)) return kBotRight | ((frame & 1) ? 0 : kBotJump);
  int dx = 0, dy = 0;
  if (NearestEnemy(x, y, &dx, &dy)) {
    // One on top of him, too close for his shots: a jump on past it.
    if (std::abs(dx) < kTooClose && std::abs(dy) < kTooClose) return kBotRight | ((frame & 1) ? 0 : kBotJump);
    const bool left = dx < 0;
    if (left != facing_left) return left ? kBotLeft : kBotRight;
    return uint8_t((frame & 1) ? 0 : kBotAttack) | (dy > kBotAbove ? kBotUp : 0);
  }
  if (HazardAhead(x)) return 0;  // waits for it to hang at its perch again
  if (StalkAhead(x, y)) return 0;
  if (const int lift = LiftChoice(x, y, frame); lift >= 0) return uint8_t(lift);
  if (BodyAhead(x, y)) return kBotRight | ((frame & 1) ? 0 : kBotJump);
  // The ladder's foot is the cell over the ground he stands on.
  if (Ladder(CedarBotCode(x, y + kFootCell))) {
    for (int up = 16; up <= kLadderLook; up += 16)
      if (Ladder(CedarBotCode(x, y + up + kFootCell))) return kBotUp;
  }
  // A wall higher than a step ahead, or no ground within the pit depth.
  const int ahead = x + kAhead;
  bool wall = false;
  for (int h = kStep + 2; h <= 32; h += 8) wall = wall || CedarBotSolid(ahead, y + h);
  bool ground = false;
  for (int d = 0; d <= kPitDepth && !ground; d += 4) ground = CedarBotSolid(ahead, y - d);
  if (wall || !ground) return kBotRight | ((frame & 1) ? 0 : kBotJump);
  return kBotRight;
}

uint8_t CedarBotPressOn(int frame) {
  const uint32_t p = cedar_player();
  if (rd8(p + kPlrMotion) & 0x20) return kBotUp;  // on a ladder: on up
  switch (frame % 40) {
    case 0: case 1: return kBotRight | kBotJump;
    case 10: case 20: return kBotRight | kBotAttack;
    default: return kBotRight;
  }
}

}  // namespace cedartest
