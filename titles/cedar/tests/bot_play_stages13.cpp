// The test player's rules for stages 1 and 3 (bot_play_stages13.h).
#include "titles/cedar/tests/bot_play_stages13.h"

#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/stage/lift.h"
#include "titles/cedar/stage/stage.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/tests/bot_play.h"

namespace cedartest {
namespace {

// Behind him further than this, an enemy is left to fall behind.
constexpr int kLeftBehind = 12;
constexpr uint8_t kDebris = 14, kGunner = 79, kGunnerBody = 8, kFlyer23 = 23;
constexpr int kFlyerNear = 112, kFlyerAbove = 96;
// Stage 3's type-76 riders ride 78 over the view's bottom, high over his
// level shots: he takes on one within these, standing under it (within
// kUnder) to fire up at it, else walking to there.
constexpr uint8_t kRider = 76;
constexpr int kRiderBehind = 48, kRiderNear = 160, kRiderAbove = 80, kUnder = 8;
// Further ahead or higher above he walks on: it comes to him or not.
constexpr int kEngage = 40, kEngageAbove = 24;
// One ahead nearer than this about his height he stands to shoot; others
// he shoots walking on.
constexpr int kStandFor = 64, kShotHeight = 24;

bool Stage13() {
  const uint8_t stage = rd8(cedar_player() + cedar_players::kPlrStage);
  return stage == 1 || stage == 3;
}

int S16(uint32_t at) { return int16_t(rd16(at)); }

// Stage 3's moving bridge carries him into its head, a crush zone that
// never moves: riding the bridge, he jumps on over the head once it is
// this near ahead.
constexpr int kHeadJump = 40, kHeadBand = 48;
constexpr uint8_t kRiding = 0x10;

bool BridgeHeadAhead(int x, int y) {
  const int32_t head = cedar_family_id(cedar_routine_addr(cedar_bridge43_setup), cedar_bridge43_head);
  for (int k = 0; k < 5; ++k)
    for (int i = 0; i < kCedarPools[k].count; ++i) {
      const uint32_t o = cedar_pool_object(k, i);
      if (rd8(o + obj_state) == 0 || rd8(o + obj_family) != cedar_stage::kBridgeType) continue;
      if (int16_t(rd16(o + kObjRoutineOffset)) != head) continue;
      const int dx = S16(o + obj_x + 2) - x, dy = S16(o + obj_y + 2) - y;
      if (dx >= 0 && dx <= kHeadJump && dy >= -kHeadBand && dy <= kHeadBand) return true;
    }
  return false;
}

// A switch station just ahead about his height (within 32 of it, on foot,
// it holds him): a jump on over it from just outside.
constexpr uint8_t kStation = 45;
constexpr int kStationFrom = 33, kStationTo = 33 + 8;
bool StationAhead(int x, int y) {
  for (int i = 0; i < kCedarPools[kPoolC].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolC, i);
    if (!(rd8(o + obj_state) & kObjActive) || rd8(o + obj_family) != kStation) continue;
    const int dx = S16(o + obj_x + 2) - x, dy = S16(o + obj_y + 2) - y;
    if (dx >= kStationFrom && dx <= kStationTo && dy >= -kHeadBand && dy <= kHeadBand) return true;
  }
  return false;
}

// Stage 1's lifts (pool C, the type-21 routine). A lift's player box
// catches him wherever his place comes inside it (from below he is set on
// its lower edge, then on its top), but within 8 of its sides it pushes
// him out: he rides from kInward inside them. A lift whose box's bottom
// comes within his jump (his feet rise 44) before its travel ends is one
// to ride: he walks to it, waits under it and jumps into it once it is
// within kReach.
constexpr int kReach = 36, kInward = 12, kLiftLook = 160;
using cedar_lift::cedar_t21_table;

bool Lift(uint32_t o) {
  return (rd8(o + obj_state) & kObjActive) && rd32(o + obj_code) == cedar_routine_addr(cedar_t21_run);
}
const cedar_lift::Row& RowOf(uint32_t l) { return cedar_t21_table[rd8(l + obj_variant) % cedar_lift::kRows]; }
// Its place's y at its travel's end (waiting, delayed, travelling; one
// past its travel is there), by its table's speed and time.
int EndY(uint32_t l) {
  const cedar_lift::Row& r = RowOf(l);
  const uint8_t step = rd8(l + obj_routine), sub = rd8(l + obj_substate);
  int frames = 0;
  if (step < 2 || (step < 4 && sub == 0)) frames = r.move_time;
  else if (step < 4 && sub < 4) frames = rd8(l + obj_delay);
  return S16(l + obj_y + 2) + r.speed_y * frames / 256;
}

// The first x of left..right (the lift l's ride) outside every other
// lift's player box (riding l up or down through one, that one would take
// him), or -1.
int Spot(uint32_t l, int left, int right) {
  for (int at = left; at <= right; ++at) {
    bool clear = true;
    for (int i = 0; i < kCedarPools[kPoolC].count && clear; ++i) {
      const uint32_t o = cedar_pool_object(kPoolC, i);
      if (o == l || !Lift(o)) continue;
      const int m = RowOf(o).player.x_margin, ox = S16(o + obj_x + 2);
      clear = at < ox - m || at > ox + m;
    }
    if (clear) return at;
  }
  return -1;
}

// The type-60 steps' row (pool E) waits pushed out low over the path until
// he lands on one of them: the landing takes a falling player whose feet
// come within 32 over a step and 16 of its x. One within kUnderStep of him
// whose place lies within kStepBand of his feet he jumps straight up onto
// (one below him, on a platform over the path, he comes down onto once
// the platform has gone on from under him).
constexpr uint8_t kStep60 = 60;
constexpr int kUnderStep = 12, kStepBand = 40, kAheadFoot = 20, kStepDown = 8, kDrop = 64;
bool StepOver(int x, int y) {
  for (int i = 0; i < kCedarPools[kPoolE].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolE, i);
    if (!(rd8(o + obj_state) & kObjActive) || rd8(o + obj_family) != kStep60) continue;
    const int dx = S16(o + obj_x + 2) - x, dy = y - S16(o + obj_y + 2);
    if (dx >= -kUnderStep && dx <= kUnderStep && dy >= -kStepBand && dy <= kStepBand) return true;
  }
  return false;
}

}  // namespace

int CedarBotLift13(int x, int y, int frame) {
  if (!Stage13()) return -1;
  uint32_t best = 0;
  int best_spot = 0;
  for (int i = 0; i < kCedarPools[kPoolC].count; ++i) {
    const uint32_t l = cedar_pool_object(kPoolC, i);
    if (!Lift(l)) continue;
    const cedar_lift::Box& b = RowOf(l).player;
    const uint8_t step = rd8(l + obj_routine);
    // Riding: he stands while it moves (its delay too) and walks on (off
    // it) once it stays.
    const bool travels = step < 2 || (step < 4 && rd8(l + obj_substate) < 4);
    if (rd8(l + cedar_lift::kRiding) != 0) return travels && step >= 2 ? 0 : -1;
    // One that has stayed where it came stays (one going is gone).
    if (!travels) continue;
    const int lx = S16(l + obj_x + 2), right = lx + b.x_margin - kInward;
    if (right < x || EndY(l) - b.y_margin - y > kReach) continue;
    const int spot = Spot(l, lx - b.x_margin + kInward, right);
    if (spot < 0 || spot > x + kLiftLook) continue;
    if (best == 0 || spot < best_spot) {
      best = l;
      best_spot = spot;
    }
  }
  if (best == 0) return -1;
  const int bottom = S16(best + obj_y + 2) - RowOf(best).player.y_margin - y;
  // Short of it he walks on to it, unless it is already down at his
  // height, where its side would stop him: he waits for it to go.
  if (x < best_spot) return bottom > kReach ? kBotRight : 0;
  if (bottom <= kReach) return (frame & 1) ? 0 : kBotJump;
  // Waiting under it, he fires up at what comes down at him.
  return (frame & 1) ? 0 : kBotAttack | kBotUp;
}

int CedarBotStage13(int x, int y, int frame) {
  if (rd8(cedar_player() + cedar_players::kPlrStage) != 3) return -1;
  if ((rd8(cedar_player() + cedar_players::kPlrState) & kRiding) && BridgeHeadAhead(x, y))
    return kBotRight | ((frame & 1) ? 0 : kBotJump);
  if (StationAhead(x, y)) return kBotRight | ((frame & 1) ? 0 : kBotJump);
  // Riding the row he walks on along it (its lead lets him off past it),
  // not jumping from it as from a pit's edge.
  const uint8_t row = rd8(cedar_wram(cedar_stage::kWrRide60));
  if (row == 1) return kBotRight;
  // Let off past its lead over the path, he walks down to the path (a drop
  // within kDrop, not a pit to jump).
  if (row == 2 && !(rd8(cedar_player() + cedar_players::kPlrState) & 1)) {
    int drop = 0;
    while (drop <= kDrop && !CedarBotSolid(x + kAheadFoot, y - drop)) drop += 4;
    if (drop > kStepDown && drop <= kDrop) return kBotRight;
  }
  if (row == 0 && StepOver(x, y)) return (frame & 1) ? 0 : kBotJump;
  return -1;
}

bool CedarBotPassBy13(uint32_t o, int dx, int dy) {
  if (!Stage13()) return false;
  // The ring guards about stage 1's swing: a hit only brings their fan of
  // shots.
  if (rd8(o + obj_family) == cedar_foes::kGuardType) return true;
  // The debris falling from above stage 1's view: he walks on under it.
  if (rd8(o + obj_family) == kDebris) return true;
  // A lift takes shots but never dies.
  if (Lift(o)) return true;
  // A gunner's body (its last phase) takes shots but never dies.
  if (rd8(o + obj_family) == kGunner && rd8(o + obj_substate) == kGunnerBody) return true;
  if (rd8(o + obj_family) == kRider) return dx < -kRiderBehind || dx > kRiderNear || dy > kRiderAbove;
  // The type-23 flyers he shoots down within these.
  if (rd8(o + obj_family) == kFlyer23) return dx < -kLeftBehind || dx > kFlyerNear || dy > kFlyerAbove;
  return dx < -kLeftBehind || dx > kEngage || dy > kEngageAbove;
}

bool CedarBotWalkPastLadders13() { return Stage13(); }

uint8_t CedarBotFireWalking13(uint32_t o, int dx, int dy, uint8_t fire) {
  if (!Stage13()) return 0;
  // A rider: his shots go up only standing, and each attack roots him, so
  // he walks to under it without firing.
  if (rd8(o + obj_family) == kRider) return dx > kUnder ? kBotRight : dx < -kUnder ? kBotLeft : 0;
  if (dx < 0) return 0;
  return dx > kStandFor || dy > kShotHeight || dy < -kShotHeight ? fire | kBotRight : 0;
}

}  // namespace cedartest
