// The test player's rules for stage 5's first area (bot_play_stage5.h).
// - A creature of the walk (a slime, type 10) just ahead about his height:
//   he jumps onto it.
// - He faces and attacks an enemy only within 64 (bot_play.h's rule with
//   a nearer reach: from farther his shots fall short of a gunner, a
//   thrower or a grabber and he would stand firing).
// - A trigger zone or hazard box (type 69, unseen) is no target.
// - At the cliff's edge he walks off (no jump, as over a pit), and
//   falling down it holds nothing, landing at its foot.
// - A push zone pushing him back (the stage's push word below 0) while no
//   rising hazard hangs low just ahead: he jumps, which lets the zone go
//   of him, and holds right in the air.
#include "titles/cedar/tests/bot_play_stage5.h"

#include <cstdlib>

#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/tests/bot_play.h"

namespace cedartest {
namespace {

using namespace cedar_players;

constexpr uint8_t kStage = 5, kSlime = 10, kHazard = 2, kBox = 69;
constexpr int kSlimeNear = 8, kSlimeFar = 44, kSlimeBand = 24, kHazardNear = -16, kHazardFar = 48, kHazardLow = 96;
constexpr int kReach = 64, kBelowHigh = 48, kEdge = 40;

int S16(uint32_t at) { return int16_t(rd16(at)); }

// Whether an active object of pool A of type `type` lies where `near`
// takes its offsets from him.
template <typename Near>
bool AnyAhead(uint8_t type, int x, int y, Near near) {
  for (int i = 0; i < kCedarPools[kPoolA].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolA, i);
    if (!(rd8(o + obj_state) & kObjActive) || rd8(o + obj_family) != type) continue;
    if (near(S16(o + obj_x + 2) - x, S16(o + obj_y + 2) - y)) return true;
  }
  return false;
}

int Jump(int frame) { return kBotRight | ((frame & 1) ? 0 : kBotJump); }

bool InArea() {
  const uint32_t p = cedar_player();
  return rd8(p + kPlrStage) == kStage && rd8(p + kPlrArea) == 0;
}

}  // namespace

int CedarBotStage5Reach(int reach) { return InArea() ? kReach : reach; }

bool CedarBotStage5Ignored(uint32_t o) { return InArea() && rd8(o + obj_family) == kBox; }

bool CedarBotStage5StandsToFire() { return InArea(); }

bool CedarBotStage5Falling(int y) { return InArea() && y < cedar_walk::kHighGroundY - kBelowHigh && y > kBelowHigh * 2; }

int CedarBotStage5(int x, int y, int frame) {
  if (!InArea()) return -1;
  if (AnyAhead(kSlime, x, y, [](int dx, int dy) { return dx >= kSlimeNear && dx <= kSlimeFar && std::abs(dy) <= kSlimeBand; }))
    return Jump(frame);
  const bool hazard_low = AnyAhead(kHazard, x, y, [](int dx, int dy) {
    return dx >= kHazardNear && dx <= kHazardFar && dy <= kHazardLow;
  });
  if (int16_t(rd16(cedar_wram(kWrPushX))) < 0 && !hazard_low) return Jump(frame);
  // The cliff's edge is no pit to jump: he walks off it.
  if (x >= cedar_walk::kCliffX - kEdge && y >= cedar_walk::kHighGroundY - kBelowHigh) return kBotRight;
  return -1;
}

}  // namespace cedartest
