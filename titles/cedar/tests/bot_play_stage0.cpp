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

constexpr uint8_t kFight = 2, kTimedKind = 6;
// Under the core: within kUnder of its x; within kJumpUnder he jumps.
constexpr int kUnder = 6, kJumpUnder = 40, kItemNear = 16, kItemFar = 40, kItemBand = 16;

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
  const uint8_t way = x < cx - kUnder ? kBotRight : x > cx + kUnder ? kBotLeft : 0;
  if (airborne) return uint8_t(way | kBotUp | ((frame & 1) ? 0 : kBotAttack));
  if (way != 0 && std::abs(x - cx) > kJumpUnder) return way;
  return uint8_t(way | kBotUp | ((frame & 1) ? 0 : kBotJump));
}

}  // namespace cedartest
