// The test player's rules in stage 5's boss arena (bot_play_arena.h).
#include "titles/cedar/tests/bot_play_arena.h"

#include <cstdlib>

#include "shell/system/debug_print.h"

#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/tests/bot_play.h"

namespace cedartest {
namespace {

using namespace cedar_players;

constexpr uint8_t kArenaStage = 5, kArenaArea = 1;
// Where the arch begins: the master waits for him there.
constexpr int kArchLeft = 3520;
// Above a target within this (its box's half width less a little) he
// jumps and fires down through the arch at it.
constexpr int kOverTarget = 6;
// A riser within this reach at about his height he turns to and shoots.
constexpr int kRiserNear = 40, kRiserBand = 40;
constexpr uint8_t kFlyerRoutine = 3, kTargetOpen = 2;

int S16(uint32_t at) { return int16_t(rd16(at)); }
bool Active(uint32_t o) { return (rd8(o + obj_state) & kObjActive) != 0; }

// The live target (still in its plan's cycle) to go for: the nearest
// open one, else the nearest; its x.
bool TargetToGo(int x, int* tx) {
  int best = -1;
  for (int i = 0; i < kCedarPools[kPoolC].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolC, i);
    if (!Active(o) || rd32(o + obj_code) != cedar_routine_addr(cedar_arena_target) || rd8(o + obj_routine) != 2) continue;
    const int ox = S16(o + obj_x + 2), d = std::abs(ox - x);
    const bool is_open = rd8(o + obj_substate) == kTargetOpen;
    // An open one before any shut one, then the nearer.
    const int rank = (is_open ? 0 : 100000) + d;
    if (best < 0 || rank < best) {
      best = rank;
      *tx = ox;
    }
  }
  return best >= 0;
}

// The nearest riser out on the arch about his height: its offset in x.
bool RiserNear(int x, int y, int* dx) {
  int best = kRiserNear + 1;
  for (int i = 0; i < kCedarPools[kPoolC].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolC, i);
    if (!Active(o) || rd32(o + obj_code) != cedar_routine_addr(cedar_riser) || rd8(o + obj_routine) != 2) continue;
    const int ox = S16(o + obj_x + 2) - x, oy = S16(o + obj_y + 2) - y;
    if (std::abs(ox) < best && std::abs(oy) <= kRiserBand) {
      best = std::abs(ox);
      *dx = ox;
    }
  }
  return best <= kRiserNear;
}

// The flying item the closing dropped: its x.
bool Flyer(int* fx) {
  for (int i = 0; i < kCedarPools[kPoolD].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolD, i);
    if (rd8(o + obj_state) == 0 || rd8(o + obj_family) != kFlyerRoutine) continue;
    *fx = S16(o + obj_x + 2);
    return true;
  }
  return false;
}

}  // namespace

int CedarBotArenaChoice(int frame) {
  const uint32_t p = cedar_player();
  if (rd8(p + kPlrStage) != kArenaStage || rd8(p + kPlrArea) != kArenaArea) return -1;
  const int x = S16(p + kPlrX + 2), y = S16(p + kPlrY + 2);
  const bool facing_left = (rd8(p + kPlrMotion) & 0x40) != 0;
  const uint8_t fire = (frame & 1) ? 0 : kBotAttack;
  // In the air over the arch: down held, firing (the shots go down).
  if (rd8(p + kPlrState) & 1) return x >= kArchLeft ? kBotDown | fire : facing_left ? kBotLeft : kBotRight;
  // The closing: to the flying item (where it flies to, then where it
  // waits), walking over the bridge's floor.
  if (rd8(cedar_wram(kWrArenaPhase)) >= kPhaseClosed) {
    int fx = 0;
    return Flyer(&fx) ? (x < fx - kOverTarget ? kBotRight : x > fx + kOverTarget ? kBotLeft : 0) : 0;
  }
  // Short of the arch he walks on, the master waiting for him there.
  if (x < kArchLeft) return kBotRight;
  int dx = 0;
  if (RiserNear(x, y, &dx)) {
    const bool left = dx < 0;
    if (left != facing_left) return left ? kBotLeft : kBotRight;
    return fire;
  }
  int tx = 0;
  if (!TargetToGo(x, &tx)) return 0;
  if (x < tx - kOverTarget) return kBotRight;
  if (x > tx + kOverTarget) return kBotLeft;
  // Over it: jumps, one after another (a press counts once), so that his
  // shots down meet it whenever it opens.
  return (frame & 1) ? 0 : kBotJump;
}

void CedarBotArenaNote(int frame) {
  static int last = -1;
  const uint32_t p = cedar_player();
  if (rd8(p + kPlrStage) != kArenaStage || rd8(p + kPlrArea) != kArenaArea) {
    last = -1;
    return;
  }
  const int phase = rd8(cedar_wram(kWrArenaPhase)), targets = rd8(cedar_wram(kWrArenaTargets));
  if (phase * 256 + targets == last) return;
  last = phase * 256 + targets;
  DebugPrint("bot: arena phase %d targets %d at %d\n", phase, targets, frame);
}

}  // namespace cedartest
