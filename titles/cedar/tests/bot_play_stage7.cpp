// The test player's rules of his own for stage 7 (bot_play_stage7.h).
#include "titles/cedar/tests/bot_play_stage7.h"

#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/enemies/boss71.h"
#include "titles/cedar/enemies/guardian.h"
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
// The hit flag of what his shots wound (the one of what they only stop
// is bit 3).
constexpr uint8_t kWounded = 4, kCrawlerEnters = 0, kFlashFamily = 90;
// An item's class and kind (+10, +11); the mode-6 kind, and how far ahead
// of him he leaves the ground to clear it.
constexpr uint32_t kItemClassKind = 10;
constexpr uint8_t kModeSix = 6;
constexpr int kItemAhead = 40;
// A wall on his way: cells this far ahead, from over a step to a jump's
// height.
constexpr int kWallAhead = 20, kStepOver = 8, kWallTop = 32;
constexpr uint8_t kGuardianFamily = 14, kCrawlerFamily = 81, kBossFamily = 71, kFlyerType = 3, kFlyerFlies = 2, kFlyerWaits = 4,
                  kFlyerTaken = 4;

// A ladder's end cells (its foot and top), the cell over his feet.
constexpr uint16_t kEndFirst = 1984, kRightHalf = 2016, kEndLast = 2047;
constexpr int kFootCell = 12;
bool Ladder(uint16_t code) { return code >= kEndFirst && code <= kEndLast; }

// His patience with the member he fires at: once its hit points have not
// fallen in kUnwounded frames of his fire (from farther off his shots
// miss it), he walks to within kCloseIn of it.
constexpr int kUnwounded = 600, kCloseIn = 100;
struct Closing {
  uint32_t o = 0;
  uint8_t hp = 0;
  int fired = 0, last = -1;
} g_closing;

bool OnStage7() { return rd8(cedar_player() + cedar_players::kPlrStage) == cedar_walk::kHighStage; }

}  // namespace

bool CedarBotStage7LeavesBe(uint32_t o, int dy) {
  if (!OnStage7()) return false;
  // What only stops his shots (a turret, a crawler's arm) or has no hit
  // points to lose (the blocks before the crawlers' stretch is passed, a
  // dying crawler) he does not spend them on: he fires at what they wound.
  if (!(rd8(o + obj_hit_flags) & kWounded) || rd8(o + obj_hp) == 0) return true;
  // A flash that a core's ring drops (type 90) runs no shot test.
  if (rd8(o + obj_family) == kFlashFamily) return true;
  // A crawler still coming in (its entry) takes no shots yet: he walks on
  // to where it wakes.
  if (rd8(o + obj_family) == kCrawlerFamily && rd8(o + obj_routine) == kCrawlerEnters) return true;
  return (dy > kOutOfReach || dy < -kOutOfReach) && rd8(o + obj_family) != kBossFamily;
}

bool CedarBotStage7StandsToFire() { return OnStage7(); }

int CedarBotStage7Choice(int frame, int x, int y) {
  if (!OnStage7()) return -1;
  // A ladder's foot at his feet (its rungs go on further than the shared
  // rule looks for the other end): up from its right half, which his
  // climb starts from; on into it from the left one.
  if (const uint16_t code = CedarBotCode(x, y + kFootCell); Ladder(code)) return code >= kRightHalf ? kBotUp : kBotRight;
  // The mode-6 item on his way he jumps over: in that mode his shots do
  // not come while another set holds the graphics slot they need, and the
  // boss further on is fought with them.
  for (int i = 0; i < kCedarPools[kPoolE].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolE, i);
    const int dx = int16_t(rd16(o + obj_x + 2)) - x, dy = int16_t(rd16(o + obj_y + 2)) - y;
    const uint8_t kind = rd8(o + kItemClassKind + 1), cls = rd8(o + kItemClassKind);
    if ((rd8(o + obj_state) & kObjActive) && (cls == 0 || cls == 1 || cls == 4 || cls == 5) && kind == kModeSix &&
        dx >= 0 && dx <= kItemAhead && dy >= -kLowNear && dy <= kLowNear)
      return kBotRight | ((frame & 1) ? 0 : kBotJump);
  }
  // A stage-group-4 guardian's member his shots wound, low or level,
  // either side (its core stands under his level shots, or level with him
  // in its trench): he faces it and fires (crouching when it is low) till
  // it falls, unless a type-81 crawler fights within reach (his level
  // shots are for it).
  for (int i = 0; i < kCedarPools[kPoolA].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolA, i);
    const int dx = int16_t(rd16(o + obj_x + 2)) - x;
    if ((rd8(o + obj_state) & kObjActive) && rd8(o + obj_visible) != 0 && rd8(o + obj_family) == kCrawlerFamily &&
        dx >= -kBotReach && dx <= kBotReach)
      return -1;
  }
  for (int i = 0; i < kCedarPools[kPoolA].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolA, i);
    if (!(rd8(o + obj_state) & kObjActive) || rd8(o + obj_family) != kGuardianFamily ||
        !(rd8(o + obj_hit_flags) & kWounded) || rd8(o + obj_hp) == 0)
      continue;
    const int dx = int16_t(rd16(o + obj_x + 2)) - x, dy = int16_t(rd16(o + obj_y + 2)) - y;
    if (dx < -kBotReach || dx > kBotReach) continue;
    const bool left = dx < 0, facing_left = (rd8(cedar_player() + cedar_players::kPlrMotion) & 0x40) != 0;
    if (left != facing_left) return left ? kBotLeft : kBotRight;
    Closing& c = g_closing;
    if (frame < c.last || o != c.o || rd8(o + obj_hp) != c.hp) c = Closing{o, rd8(o + obj_hp), 0, frame};
    c.last = frame;
    // In mode 6 (two level shots out at most, each flying till it leaves
    // the view) he closes in at once.
    const bool six = rd8(cedar_player() + cedar_players::kPlrMode) == kModeSix;
    if ((c.fired >= kUnwounded || six) && (dx > kCloseIn || dx < -kCloseIn)) return left ? kBotLeft : kBotRight;
    // Sunk out of the view or out of his shots' heights: he waits for it.
    if (rd8(o + obj_visible) == 0 || dy < -kLowFar || dy >= kLowNear) return 0;
    ++c.fired;
    return (dy <= -kLowNear ? kBotDown : 0) | ((frame & 1) ? 0 : kBotAttack);
  }
  return CedarBotToFlyingItem(frame, x, y);
}

int CedarBotToFlyingItem(int frame, int x, int y) {
  for (int i = 0; i < kCedarPools[kPoolD].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolD, i);
    if (!(rd8(o + obj_state) & kObjActive) || rd8(o + obj_family) != kFlyerType || rd8(o + obj_routine) != kFlyerFlies ||
        rd8(o + obj_substate) != kFlyerWaits)
      continue;
    const int dx = int16_t(rd16(o + obj_x + 2)) - x;
    // Walking to it, he jumps a wall higher than a step on his way.
    const int way = dx > kAtItem ? 1 : dx < -kAtItem ? -1 : 0;
    if (way == 0) return 0;
    bool wall = false;
    for (int h = kStepOver; h <= kWallTop; h += 8) wall = wall || CedarBotSolid(x + way * kWallAhead, y + h);
    const uint8_t walk = way > 0 ? kBotRight : kBotLeft;
    return wall && !(frame & 1) ? walk | kBotJump : walk;
  }
  return -1;
}

namespace {

// The boss's part 0 (its routine tells its death) and the flying item's
// routine, or -1 when none is out.
int BossRoutine() {
  for (int i = 0; i < kCedarPools[kPoolA].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolA, i);
    if ((rd8(o + obj_state) & kObjActive) && rd32(o + obj_code) == cedar_routine_addr(cedar_t71_part0))
      return rd8(o + obj_routine);
  }
  return -1;
}
int FlyerRoutine() {
  for (int i = 0; i < kCedarPools[kPoolD].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolD, i);
    if ((rd8(o + obj_state) & kObjActive) && rd8(o + obj_family) == kFlyerType) return rd8(o + obj_routine);
  }
  return -1;
}

// The watched values as last taken in, by the order they are noted in.
enum Watch { kFallen, kEvent, kPassed, kBoss, kFlyer, kWatches };
int g_seen[kWatches] = {0, 0, 0, -1, -1};

}  // namespace

const char* CedarBotStage7Note() {
  if (!OnStage7()) {
    g_seen[kFallen] = g_seen[kEvent] = g_seen[kPassed] = 0;
    g_seen[kBoss] = g_seen[kFlyer] = -1;
    return nullptr;
  }
  const int now[kWatches] = {rd8(cedar_wram(kWrG4Fallen)), rd8(cedar_wram(kWrG4Event)),
                             rd8(cedar_wram(kWrAreaPassed)), BossRoutine(), FlyerRoutine()};
  // One change a frame, the rest on the frames after; what falls back (the
  // stage begun again after a lost life) is taken in silently.
  for (int w = 0; w < kWatches; ++w) {
    if (now[w] == g_seen[w]) continue;
    const int was = g_seen[w];
    g_seen[w] = now[w];
    switch (w) {
      case kFallen:
        if (now[w] > was) return now[w] == 1 ? "guardians' pair 1 fallen" : "guardians' pair 2 fallen";
        break;
      case kEvent:
        if (now[w] > was) return "guardians' event, debris";
        break;
      case kPassed:
        if (now[w] > was) return "crawlers' stretch passed";
        break;
      case kBoss:
        if (now[w] == cedar_t71::kDeath) return "type-71 boss dying";
        break;
      default:
        if (now[w] == kFlyerFlies) return "flying item out";
        if (now[w] == kFlyerTaken) return "flying item taken";
        break;
    }
  }
  return nullptr;
}

}  // namespace cedartest
