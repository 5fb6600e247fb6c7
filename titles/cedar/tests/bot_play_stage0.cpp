// The test player's rules of stage 0 (bot_play_stage0.h).
#include "titles/cedar/tests/bot_play_stage0.h"

#include <cstdlib>

#include "titles/cedar/enemies/guardian.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/tests/bot_play.h"

namespace cedartest {
namespace {

using namespace cedar_players;

constexpr uint8_t kFight = 2, kTimedKind = 6, kModeSix = 6;
// Under the core: within kUnder of its x; within kJumpUnder he jumps.
constexpr int kUnder = 6, kJumpUnder = 40, kNearCore = 200, kItemNear = 16, kItemFar = 40, kItemBand = 16;
// Mode 6's shots fly straight: up from his x, or level from 6 over his
// feet. They meet the core's box (16 either side of its x, centred 8 over
// its y, 8 high, and 4 more each way) when an up shot starts within 20 of
// its x, a level one with the core 14 below to 10 over his feet (kept a
// little inside here). His jump rises 41; a core out of the view takes no
// shots.
constexpr int kUpReach = 18, kLevelLow = -12, kLevelHigh = 8, kJumpRise = 42;

int S16(uint32_t at) { return int16_t(rd16(at)); }

// The walk's mode item of kind 6 just ahead at his height (pools D and
// E's items, their class byte 0, 1, 4 or 5): mode items are taken within
// 16 of his height, and its mode's shots never come out here.
bool TimedItemAhead(int x, int y) {
  for (int k : {kPoolD, kPoolE})
    for (int i = 0; i < kCedarPools[k].count; ++i) {
      const uint32_t o = cedar_pool_object(k, i);
      const uint8_t cls = rd8(o + obj_family);
      if (!(rd8(o + obj_state) & kObjActive) || (cls != 0 && cls != 1 && cls != 4 && cls != 5)) continue;
      const int dx = S16(o + obj_x + 2) - x, dy = S16(o + obj_y + 2) - y;
      if (rd8(o + obj_variant) == kTimedKind && dx >= kItemNear && dx <= kItemFar && std::abs(dy) <= kItemBand) return true;
    }
  return false;
}

// Mode 6 against a fighting core off his x (farther than an up shot
// reaches), at a height a level shot of his meets: from where he stands
// he faces it and fires level; riding higher, within his jump, he jumps
// (toward it) and fires level as he passes its height. In the air, the
// core off his x, he fires only level shots at its height (an up shot
// would miss, and two out hold back the next). -1 otherwise.
int ModeSixLevel(int frame, int x, int y, uint32_t core, bool airborne) {
  const int dx = S16(core + obj_x + 2) - x, dy = S16(core + obj_y + 2) - y;
  if (std::abs(dx) < kUpReach || rd8(core + obj_visible) == 0) return -1;
  const uint8_t way = dx < 0 ? kBotLeft : kBotRight;
  const bool level = dy > kLevelLow && dy < kLevelHigh;
  const uint8_t fire = level && (frame & 1) == 0 ? kBotAttack : 0;
  if (airborne) return way | fire;
  const bool facing_left = (rd8(cedar_player() + kPlrMotion) & 0x40) != 0;
  if (level || (dy >= kLevelHigh && dy < kLevelHigh + kJumpRise)) {
    if (facing_left != (dx < 0)) return way;
    return level ? fire : uint8_t(way | ((frame & 1) ? 0 : kBotJump));
  }
  return -1;
}

}  // namespace

int CedarBotStage0Choice(int frame) {
  const uint32_t p = cedar_player();
  if (rd8(p + kPlrStage) != 0) return -1;
  const int x = S16(p + kPlrX + 2), y = S16(p + kPlrY + 2);
  const bool airborne = (rd8(p + kPlrState) & 1) != 0;
  if (!airborne && TimedItemAhead(x, y)) return kBotRight | ((frame & 1) ? 0 : kBotJump);
  // The core's link names a live core only while that record runs one.
  const uint32_t core = rd32(cedar_wram(kWrGdCore));
  if (core == 0 || !(rd8(core + obj_state) & kObjActive) || rd8(core + obj_family) != kGuardType ||
      rd32(core + obj_code) != cedar_routine_addr(cedar_gd_core_run) || rd8(core + obj_routine) != kFight)
    return -1;
  const int cx = S16(core + obj_x + 2);
  // A core fighting far off (its guardian gathered as its area began) is
  // no more his than any enemy: the shared rules take him there.
  if (std::abs(x - cx) > kNearCore) return -1;
  if (rd8(p + kPlrMode) == kModeSix)
    if (const int level = ModeSixLevel(frame, x, y, core, airborne); level >= 0) return level;
  const uint8_t way = x < cx - kUnder ? kBotRight : x > cx + kUnder ? kBotLeft : 0;
  if (airborne) return uint8_t(way | kBotUp | ((frame & 1) ? 0 : kBotAttack));
  if (way != 0 && std::abs(x - cx) > kJumpUnder) return way;
  return uint8_t(way | kBotUp | ((frame & 1) ? 0 : kBotJump));
}

}  // namespace cedartest
