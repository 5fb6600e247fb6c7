// The test player's rules of his own for stage 7 (bot_play_stage7.h).
#include "titles/cedar/tests/bot_play_stage7.h"

#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/tests/bot_play.h"

namespace cedartest {
namespace {

// Above a jump's reach; the type-71 boss's parts; a flying item (pool D's
// type 3) waiting on the ground, and how near its x he stands to take it.
constexpr int kOutOfReach = 48, kAtItem = 6;
// A guardian's member between these below his feet is low before him.
constexpr int kLowNear = 16, kLowFar = 48;
constexpr uint8_t kGuardianFamily = 14, kCrawlerFamily = 81, kBossFamily = 71, kFlyerType = 3, kFlyerFlies = 2, kFlyerWaits = 4;

// A ladder's end cells (its foot and top), the cell over his feet.
constexpr uint16_t kEndFirst = 1984, kRightHalf = 2016, kEndLast = 2047;
constexpr int kFootCell = 12;
bool Ladder(uint16_t code) { return code >= kEndFirst && code <= kEndLast; }

bool OnStage7() { return rd8(cedar_player() + cedar_players::kPlrStage) == cedar_walk::kHighStage; }

}  // namespace

bool CedarBotStage7LeavesBe(uint32_t o, int dy) {
  return OnStage7() && dy > kOutOfReach && rd8(o + obj_family) != kBossFamily;
}

int CedarBotStage7Choice(int frame, int x, int y) {
  if (!OnStage7()) return -1;
  // A ladder's foot at his feet (its rungs go on further than the shared
  // rule looks for the other end): up from its right half, which his
  // climb starts from; on into it from the left one.
  if (const uint16_t code = CedarBotCode(x, y + kFootCell); Ladder(code)) return code >= kRightHalf ? kBotUp : kBotRight;
  // A stage-group-4 guardian's member low before him (its core stands
  // under his level shots): he faces it and fires crouching, unless a
  // type-81 crawler fights within reach (his level shots are for it).
  for (int i = 0; i < kCedarPools[kPoolA].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolA, i);
    const int dx = int16_t(rd16(o + obj_x + 2)) - x;
    if ((rd8(o + obj_state) & kObjActive) && rd8(o + obj_visible) != 0 && rd8(o + obj_family) == kCrawlerFamily &&
        dx >= -kBotReach && dx <= kBotReach)
      return -1;
  }
  for (int i = 0; i < kCedarPools[kPoolA].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolA, i);
    if (!(rd8(o + obj_state) & kObjActive) || rd8(o + obj_visible) == 0 || rd8(o + obj_family) != kGuardianFamily ||
        !(rd8(o + obj_hit_flags) & 0x0c))
      continue;
    const int dx = int16_t(rd16(o + obj_x + 2)) - x, dy = int16_t(rd16(o + obj_y + 2)) - y;
    if (dx < -kBotReach || dx > kBotReach || dy < -kLowFar || dy > -kLowNear) continue;
    const bool left = dx < 0, facing_left = (rd8(cedar_player() + cedar_players::kPlrMotion) & 0x40) != 0;
    if (left != facing_left) return left ? kBotLeft : kBotRight;
    return kBotDown | ((frame & 1) ? 0 : kBotAttack);
  }
  for (int i = 0; i < kCedarPools[kPoolD].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolD, i);
    if (!(rd8(o + obj_state) & kObjActive) || rd8(o + obj_family) != kFlyerType || rd8(o + obj_routine) != kFlyerFlies ||
        rd8(o + obj_substate) != kFlyerWaits)
      continue;
    const int dx = int16_t(rd16(o + obj_x + 2)) - x;
    if (dx > kAtItem) return kBotRight;
    if (dx < -kAtItem) return kBotLeft;
    return 0;
  }
  return -1;
}

}  // namespace cedartest
