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
// - A dropped creature (type 29) just ahead about his height: he stands
//   until it has spat its ring and the ring, flying at him, has met him
//   (its centre's hit done), then walks on past it.
// - A trigger zone (type 69 of pool C, whose catch ends his life) with its
//   rectangle's left edge 8-24 ahead about his height: he jumps over it.
// His notes (CedarBotStage5Note): the item container opened, the breakable
// container it drops broken, the dropped creature out, its ring out and
// met, a grabber's hold.
#include "titles/cedar/tests/bot_play_stage5.h"

#include <cstdlib>

#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/enemies/grabber94.h"
#include "titles/cedar/enemies/parts.h"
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
// A breakable container broken open (its routine), its drop out.
constexpr uint8_t kContainerBroken = 4;
constexpr uint32_t kRingOut = 66, kRingParent = 68;
constexpr int kCreatureFar = 112, kCreatureBand = 32;
constexpr uint8_t kRingMetControl = 41;
// A trigger zone's rectangle's x offset (its record's word +80).
constexpr uint32_t kZoneBoxX = 80;
constexpr int kZoneNear = 8, kZoneFar = 24, kZoneBand = 32;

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

// A container's dropped creature (type 29: other families share the
// number).
bool Creature(uint32_t o) { return rd32(o + obj_code) == cedar_routine_addr(cedar_drop_creature_run); }

// The ring centre (type 31 of pool E) of `parent`, or 0.
uint32_t RingOf(uint32_t parent) {
  for (int i = 0; i < kCedarPools[kPoolE].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolE, i);
    if ((rd8(o + obj_state) & kObjActive) && rd8(o + obj_family) == kRingType && rd32(o + kRingParent) == parent) return o;
  }
  return 0;
}

// A dropped creature just ahead whose ring has not yet met him: it has
// none out, or its centre still flies (open to the player's touch).
bool CreatureWaits(int x, int y) {
  for (int i = 0; i < kCedarPools[kPoolA].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolA, i);
    if (!(rd8(o + obj_state) & kObjActive) || !Creature(o)) continue;
    const int dx = S16(o + obj_x + 2) - x, dy = S16(o + obj_y + 2) - y;
    if (dx < 0 || dx > kCreatureFar || std::abs(dy) > kCreatureBand) continue;
    if (rd8(o + kRingOut) != 1) return true;
    const uint32_t ring = RingOf(o);
    if (ring != 0 && (rd8(ring + obj_hit_flags) & 2)) return true;
  }
  return false;
}

// What his notes watch, counted over the pools each frame.
enum Watch { kOpened, kBroken, kCreatureOut, kRingsOut, kRingsMet, kHeld, kWatches };
int g_seen[kWatches] = {};
uint32_t g_creature = 0, g_new_creature = 0;

void Count(int* now) {
  now[kOpened] = rd16(cedar_wram(kWrContainerCount));
  now[kHeld] = rd8(cedar_wram(kWrPlayerHeld));
  for (int k : {kPoolA, kPoolC, kPoolE})
    for (int i = 0; i < kCedarPools[k].count; ++i) {
      const uint32_t o = cedar_pool_object(k, i);
      if (!(rd8(o + obj_state) & kObjActive)) continue;
      const uint8_t type = rd8(o + obj_family);
      if (k == kPoolC && type == kContainer28Type && rd8(o + obj_routine) == kContainerBroken) ++now[kBroken];
      // A creature is noted once, its record's address kept (one far
      // behind comes and goes from the pool's pass).
      if (k == kPoolA && Creature(o) && o != g_creature) {
        g_new_creature = o;
        now[kCreatureOut] = g_seen[kCreatureOut] + 1;
      }
      // A centre's parent is no ring's satellite; a centre met has its
      // end's control.
      const uint32_t parent = rd32(o + kRingParent);
      if (k == kPoolE && type == kRingType && parent != 0 && rd8(parent + obj_family) != kRingType) {
        ++now[kRingsOut];
        if (rd8(o + obj_control) == kRingMetControl) ++now[kRingsMet];
      }
    }
}

// A trigger zone's catch (type 69 of pool C) about
// to take him: its rectangle's left edge just ahead of him on the ground.
bool ZoneAhead(int x, int y) {
  for (int i = 0; i < kCedarPools[kPoolC].count; ++i) {
    const uint32_t o = cedar_pool_object(kPoolC, i);
    if (!(rd8(o + obj_state) & kObjActive) || rd32(o + obj_code) != cedar_routine_addr(cedar_zone_run)) continue;
    const int left = S16(o + obj_x + 2) - S16(o + kZoneBoxX) - x, dy = S16(o + obj_y + 2) - y;
    if (left >= kZoneNear && left <= kZoneFar && std::abs(dy) <= kZoneBand) return true;
  }
  return false;
}

}  // namespace

const char* CedarBotStage5Note() {
  static const char* const kNotes[kWatches] = {"item container opened", "container broken", "dropped creature out",
                                               "ring out", "ring met", "held by a grabber"};
  int now[kWatches] = {};
  if (InArea()) {
    now[kCreatureOut] = g_seen[kCreatureOut];
    Count(now);
  } else {
    g_creature = 0;
  }
  // One rise a frame, the rest on the frames after; a fall is taken in
  // silently.
  for (int w = 0; w < kWatches; ++w) {
    if (now[w] == g_seen[w]) continue;
    const bool rose = now[w] > g_seen[w];
    g_seen[w] = now[w];
    if (!rose) continue;
    if (w == kCreatureOut) g_creature = g_new_creature;
    return kNotes[w];
  }
  return nullptr;
}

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
  if (CreatureWaits(x, y)) return 0;
  if (ZoneAhead(x, y)) return Jump(frame);
  // The cliff's edge is no pit to jump: he walks off it.
  if (x >= cedar_walk::kCliffX - kEdge && y >= cedar_walk::kHighGroundY - kBelowHigh) return kBotRight;
  return -1;
}

}  // namespace cedartest
