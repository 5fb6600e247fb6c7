// The test player's choices in play (bot_play.h).
#include "titles/cedar/tests/bot_play.h"

#include <cstdlib>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/stage/lift.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/tests/bot_play_arena.h"
#include "titles/cedar/tests/bot_play_endgame.h"
#include "titles/cedar/tests/bot_play_stage0.h"
#include "titles/cedar/tests/bot_play_stage5.h"
#include "titles/cedar/tests/bot_play_stage7.h"
#include "titles/cedar/tests/bot_play_stages13.h"

namespace cedartest {
namespace {

using namespace cedar_players;

constexpr uint16_t kLadderFirst = 1984, kLadderRight = 2016, kLadderLast = 2047;
constexpr int kAhead = 20, kPitDepth = 48, kStep = 6, kLadderLook = 128, kHazardNear = 16, kHazardFar = 72,
              kLiftLow = 16, kLiftHigh = 80, kShotNear = 72, kShotHigh = 40, kTooClose = 12, kFootCell = 12, kStalkBand = 48,
              kBelow = 16, kBehind = 48, kJumpAt = 48, kWalkOn = 72, kLanding = 128, kPatience = 120, kLetBeFor = 600;
// The type-23 flyers' shots (pool B): the lob, the straight shot, the
// volley's.
constexpr uint8_t kShotFirst = 47, kShotLast = 49;
// The type-79 gunner: its body's phase, its not-solid byte, its block's
// half width and top above its place (gunner79.h, solid_blocks.h).
constexpr uint8_t kGunnerType = 79, kBodyPhase = 8;
constexpr uint32_t kGunnerNotSolid = 86;
constexpr int kBodyHalfWidth = 22, kBodyTop = 8 + 24, kBodyNear = 24;
// A gunner's solid body (what a shot-down gunner leaves).
bool Body(uint32_t o) {
  return rd8(o + obj_family) == kGunnerType && rd8(o + obj_substate) == kBodyPhase && rd8(o + kGunnerNotSolid) == 0;
}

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
    // Not yet out of the ground (not drawn), it lies across nothing.
    if (!(rd8(o + obj_state) & kObjActive) || !Segment(o) || rd8(o + obj_visible) == 0) continue;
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
      if (!(rd8(o + obj_state) & kObjActive) || !Body(o)) continue;
      const int dx = S16(o + obj_x + 2) - kBodyHalfWidth - x, top = S16(o + obj_y + 2) + kBodyTop - y;
      if (dx >= 0 && dx <= kBodyNear && top > kStep && top <= kShotHigh) return true;
    }
  return false;
}

// A wall higher than a step ahead, or no ground within the pit depth.
bool WallOrPitAhead(int x, int y) {
  const int ahead = x + kAhead;
  bool wall = false;
  for (int h = kStep + 2; h <= 32; h += 8) wall = wall || CedarBotSolid(ahead, y + h);
  bool ground = false;
  for (int d = 0; d <= kPitDepth && !ground; d += 4) ground = CedarBotSolid(ahead, y - d);
  return wall || !ground;
}

// His patience: the target he attacks, its hit points when he took it on
// and since when; a target whose points have not fallen in kPatience
// frames (his shots do nothing to it) he lets be for kLetBeFor frames,
// or until its record runs another routine (a creature's joint never).
struct LetBe {
  uint32_t o = 0, code = 0;
  int until = 0;
};
struct Patience {
  uint32_t target = 0;
  uint8_t hp = 0;
  int since = 0, last = -1;
  LetBe let_be[8];
} g_patience;

bool LetBeNow(uint32_t o, int frame) {
  for (const LetBe& l : g_patience.let_be)
    if (l.o == o && l.code == rd32(o + obj_code) && frame < l.until) return true;
  return false;
}

// The frame's target `o` (0: none) weighed against his patience.
void Attacking(uint32_t o, int frame) {
  Patience& m = g_patience;
  if (o == 0) {
    m.target = 0;
    return;
  }
  if (o != m.target || rd8(o + obj_hp) != m.hp) {
    m.target = o;
    m.hp = rd8(o + obj_hp);
    m.since = frame;
    return;
  }
  // A creature's joint is never let be: its stalk across his way waits on
  // his cutting it, however long its hit points take to fall.
  if (frame - m.since < kPatience || Segment(o)) return;
  LetBe* slot = &m.let_be[0];
  for (LetBe& l : m.let_be)
    if (l.until < slot->until) slot = &l;
  *slot = LetBe{o, rd32(o + obj_code), frame + kLetBeFor};
  m.target = 0;
}

// No ground within the pit depth under x + a for some a up to `far`.
bool PitWithin(int x, int y, int far) {
  for (int a = kAhead; a <= far; a += 8) {
    bool ground = false;
    for (int d = 0; d <= kPitDepth && !ground; d += 4) ground = CedarBotSolid(x + a, y - d);
    if (!ground) return true;
  }
  return false;
}

// The nearest visible object open to shots of pools A-E (not one he lets
// be): its offsets, and the object.
uint32_t NearestEnemy(int x, int y, int frame, int* dx, int* dy) {
  uint32_t nearest = 0;
  // A creature's joint he reaches for as far as anywhere: its stalk holds
  // him until he cuts it.
  const int reach = CedarBotStage5Reach(kBotReach);
  int best = kBotReach + 1;
  for (int k = 0; k < 5; ++k) {
    for (int i = 0; i < kCedarPools[k].count; ++i) {
      const uint32_t o = cedar_pool_object(k, i);
      if (!(rd8(o + obj_state) & kObjActive) || rd8(o + obj_visible) == 0) continue;
      // A rising hazard takes shots but never dies, nor does a creature's
      // segment between its joints or a gunner's body: not targets.
      if (!(rd8(o + obj_hit_flags) & 0x0c) || Hazard(o) || (Segment(o) && !Joint(o)) || Body(o) || LetBeNow(o, frame)) continue;
      if (CedarBotStage5Ignored(o) || CedarBotModeKeepSpares(o)) continue;
      const int ox = S16(o + obj_x + 2) - x, oy = S16(o + obj_y + 2) - y;
      if (CedarBotPassBy13(o, ox, oy) || CedarBotStage7LeavesBe(o, oy)) continue;
      // Below his feet (a bridge's planks, one in a dip) his shots go over.
      if (std::abs(ox) < best && std::abs(ox) <= (Segment(o) ? kBotReach : reach) && oy >= -kBelow && oy < kBotReach) {
        best = std::abs(ox);
        nearest = o;
        *dx = ox;
        *dy = oy;
      }
    }
  }
  return nearest;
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
    // Steps 2-3 are its travel's; its phase 4 on, it stays where it came.
    if (rd8(o + cedar_lift::kRiding) != 0) return (step == 2 || step == 3) && rd8(o + obj_substate) < 4 ? 0 : -1;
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
  if (const int arena = CedarBotArenaChoice(frame); arena >= 0) return uint8_t(arena);
  const uint32_t p = cedar_player();
  const int x = S16(p + kPlrX + 2), y = S16(p + kPlrY + 2);
  const uint8_t state = rd8(p + kPlrState), motion = rd8(p + kPlrMotion);
  const bool facing_left = (motion & 0x40) != 0;
  if (const int stage9 = CedarBotStage9Choice(frame, x, y); stage9 >= 0) return uint8_t(stage9);
  if (const int keep = CedarBotModeKeep(frame, x, y); keep >= 0) return uint8_t(keep);
  if (const int stage0 = CedarBotStage0Choice(frame); stage0 >= 0) return uint8_t(stage0);
  if (frame < g_patience.last) g_patience = Patience{};  // a new run of his
  g_patience.last = frame;
  int dx = 0, dy = 0;
  const uint32_t target = NearestEnemy(x, y, frame, &dx, &dy);
  const uint8_t fire = uint8_t((frame & 1) ? 0 : kBotAttack) | (dy > kBotAbove ? kBotUp : 0);
  if (state & 1) {
    // In the air he fires on at the one he faces (down stage 5's cliff he
    // holds nothing).
    const bool at = target != 0 && (dx < 0) == facing_left && !CedarBotStage5Falling(y);
    Attacking(at ? target : 0, frame);
    if (CedarBotStage5Falling(y)) return 0;
    return uint8_t((facing_left ? kBotLeft : kBotRight) | (at ? fire : 0));
  }
  if (motion & 0x20) return kBotUp;  // on a ladder: on up
  if (const int own = CedarBotStage7Choice(frame, x, y); own >= 0) return uint8_t(own);
  if (const int item = CedarBotToFlyingItem(frame, x, y); item >= 0) return uint8_t(item);
  if (const int lift = CedarBotLift13(x, y, frame); lift >= 0) return uint8_t(lift);
  if (ShotAhead(x, y)) return kBotRight | ((frame & 1) ? 0 : kBotJump);
  if (const int own = CedarBotStage13(x, y, frame); own >= 0) return uint8_t(own);
  // One behind him farther than kBehind he leaves: he presses on (in mode
  // 6 any behind him where a strike would knock him onto a mode item of
  // another kind, were he to face it).
  if (target != 0 && dx >= -kBehind && !(dx < 0 && CedarBotModeKeepFacesNotBack(x, y))) {
    // One on top of him, too close for his shots: a jump on past it (in
    // mode 6 with a mode item of another kind within a knock-back's reach
    // behind him, a walk on: a jump would carry him into the next one).
    if (std::abs(dx) < kTooClose && std::abs(dy) < kTooClose)
      return kBotRight | ((frame & 1) || CedarBotModeKeepWalksOn(x, y) ? 0 : kBotJump);
    const bool left = dx < 0;
    if (left != facing_left) return left ? kBotLeft : kBotRight;
    Attacking(target, frame);
    // In stages 1 and 3 he fires at one far or off his height walking on.
    if (const uint8_t walking = CedarBotFireWalking13(target, dx, dy, fire); walking != 0) return walking;
    // Firing roots him on the ground: one farther ahead he jumps toward,
    // firing in the air, unless a pit lies where he would come down (or
    // stage 5's first area, but for a creature's joint, or stage 7 has him
    // stand and fire).
    if (!left && dx > kJumpAt && !PitWithin(x, y, kLanding) && (!CedarBotStage5StandsToFire() || Segment(target)) &&
        !CedarBotStage7StandsToFire()) {
      // In mode 6, a mode item of another kind within a knock-back's reach
      // behind him: no jump; he walks on away from it to fire from nearer.
      if (CedarBotModeKeepStands(x, y)) return dx > kWalkOn ? uint8_t(kBotRight) : fire;
      return kBotRight | ((frame & 1) ? 0 : kBotJump);
    }
    return fire;
  }
  Attacking(0, frame);
  if (const int stage5 = CedarBotStage5(x, y, frame); stage5 >= 0) return uint8_t(stage5);
  if (HazardAhead(x)) return 0;  // waits for it to hang at its perch again
  if (StalkAhead(x, y)) return 0;
  if (const int lift = LiftChoice(x, y, frame); lift >= 0) return uint8_t(lift);
  if (BodyAhead(x, y)) return kBotRight | ((frame & 1) ? 0 : kBotJump);
  // The ladder's foot is the cell over the ground he stands on.
  if (const uint16_t foot = CedarBotCode(x, y + kFootCell); Ladder(foot) && !CedarBotWalkPastLadders13()) {
    for (int up = 16; up <= kLadderLook; up += 16)
      if (Ladder(CedarBotCode(x, y + up + kFootCell))) {
        // Up grips only near the ladder's middle (7-15 into its left half,
        // 0-8 into its right): he steps there first.
        const int col = (x + (rd8(p + kPlrPhase) != 0 ? int8_t(rd8(p + kPlrBoxDx)) : 0)) & 15;
        const bool left_half = foot < kLadderRight;
        if (left_half ? col >= 7 : col <= 8) return kBotUp;
        return left_half ? kBotRight : kBotLeft;
      }
  }
  if (WallOrPitAhead(x, y)) return kBotRight | ((frame & 1) ? 0 : kBotJump);
  return kBotRight;
}

bool CedarBotWayAsksJump(int x, int y) { return BodyAhead(x, y) || WallOrPitAhead(x, y); }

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
