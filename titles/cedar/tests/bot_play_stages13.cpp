// The test player's rules for stages 1 and 3 (bot_play_stages13.h).
#include "titles/cedar/tests/bot_play_stages13.h"

#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/stage/stage.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/tests/bot_play.h"

namespace cedartest {
namespace {

// Behind him further than this, an enemy is left to fall behind.
constexpr int kLeftBehind = 12;
constexpr uint8_t kDebris = 14, kGunner = 79, kGunnerBody = 8, kFlyer23 = 23;
constexpr int kFlyerNear = 112, kFlyerAbove = 96;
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

}  // namespace

int CedarBotStage13(int x, int y, int frame) {
  if (rd8(cedar_player() + cedar_players::kPlrStage) != 3) return -1;
  if ((rd8(cedar_player() + cedar_players::kPlrState) & kRiding) && BridgeHeadAhead(x, y))
    return kBotRight | ((frame & 1) ? 0 : kBotJump);
  if (StationAhead(x, y)) return kBotRight | ((frame & 1) ? 0 : kBotJump);
  return -1;
}

bool CedarBotPassBy13(uint32_t o, int dx, int dy) {
  if (!Stage13()) return false;
  // The ring guards about stage 1's swing: a hit only brings their fan of
  // shots.
  if (rd8(o + obj_family) == cedar_foes::kGuardType) return true;
  // The debris falling from above stage 1's view: he walks on under it.
  if (rd8(o + obj_family) == kDebris) return true;
  // A gunner's body (its last phase) takes shots but never dies.
  if (rd8(o + obj_family) == kGunner && rd8(o + obj_substate) == kGunnerBody) return true;
  // The type-23 flyers he shoots down within these.
  if (rd8(o + obj_family) == kFlyer23) return dx < -kLeftBehind || dx > kFlyerNear || dy > kFlyerAbove;
  return dx < -kLeftBehind || dx > kEngage || dy > kEngageAbove;
}

bool CedarBotWalkPastLadders13() { return Stage13(); }

uint8_t CedarBotFireWalking13(int dx, int dy) {
  if (!Stage13() || dx < 0) return 0;
  return dx > kStandFor || dy > kShotHeight || dy < -kShotHeight ? kBotRight : 0;
}

}  // namespace cedartest
