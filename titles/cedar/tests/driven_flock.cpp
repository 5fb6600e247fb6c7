// The driver's count of the flyers, thrower pairs, creatures, gunners,
// blocks and riders by their routines (driven_flock.h).
#include "titles/cedar/tests/driven_flock.h"

#include <cstdio>

#include "titles/cedar/enemies/creature11.h"
#include "titles/cedar/enemies/flyer23.h"
#include "titles/cedar/enemies/gunner79.h"
#include "titles/cedar/enemies/rider76.h"
#include "titles/cedar/enemies/solid_blocks.h"
#include "titles/cedar/enemies/thrower74.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/objects/pools.h"

namespace {

// Takes a census of the enemies in play by walking the objects once and sorting them by the
// routine they are running, in places also by type or step. Count fills a fresh Flock on each
// call, PrintFlock writes its totals as one line for a frame, and FlockDue uses mostly the in-view
// counts to say whether a given kind of scene is on the screen.
struct Flock {
  int flyers = 0, flyers7 = 0, anchors = 0, partners = 0, segments = 0, gunners = 0, bodies = 0, blocks = 0,
      riders = 0, guards = 0, lobs = 0, volleys = 0, pair_shots = 0, gun_shots = 0;
  // In view.
  int flyers_seen = 0, flyers7_seen = 0, partners_seen = 0, segments_seen = 0, gunners_seen = 0, riding_seen = 0;
};

constexpr uint8_t kGunnerBody = 8, kRiderRiding = 2;

Flock Count() {
  Flock f;
  const auto is = [](uint32_t r, CedarRoutine fn) { return r == cedar_routine_addr(fn); };
  EachObjectInPlay([&](uint32_t o, int k, uint32_t r) {
    const int seen = rd8(o + kObjVisible) != 0;
    const uint8_t type = rd8(o + kObjType);
    // A hidden object raises only the total, a visible one both counts.
    const auto tally = [seen](bool yes, int& n, int& in_view) {
      n += yes;
      in_view += yes && seen;
    };
    tally(is(r, cedar_t23_init), f.flyers, f.flyers_seen);
    tally(is(r, cedar_t23b_init), f.flyers7, f.flyers7_seen);
    f.anchors += is(r, cedar_t74_anchor_run);
    tally(is(r, cedar_t74_partner_run), f.partners, f.partners_seen);
    tally(is(r, cedar_t11_run), f.segments, f.segments_seen);
    // Both the routine and the type must match. An object whose step byte is 8 counts as a body
    // and never as a gunner, even in view.
    if (is(r, cedar_t79_run) && type == 79) {
      const bool body = rd8(o + kObjStep + 1) == kGunnerBody;
      f.bodies += body;
      f.gunners += !body;
      f.gunners_seen += !body && seen;
    }
    if (is(r, cedar_t100_run)) f.blocks++;
    if (is(r, cedar_t76_run)) {
      f.riders++;
      f.riding_seen += seen && rd8(o + kObjStep + 1) == kRiderRiding;
    }
    if (is(r, cedar_t76_guard_run)) f.guards++;
    // Leaves only this object's visit, not the walk; the shot counts below take pool B objects
    // alone.
    if (k != kPoolB) return;
    f.lobs += type == 47;
    f.volleys += type == 48 || type == 49;
    f.pair_shots += is(r, cedar_t75_shot_run);
    f.gun_shots += is(r, cedar_t80_run);
  });
  return f;
}

}  // namespace

void PrintFlock(int frame) {
  const Flock f = Count();
  // The creature and passed figures are read from work RAM, not from the walk.
  std::printf("flock %d flyers=%d flyers7=%d anchors=%d partners=%d creatures=%d segments=%d gunners=%d bodies=%d "
              "blocks=%d riders=%d guards=%d lobs=%d volleys=%d pairshots=%d gunshots=%d passed=%d\n",
              frame, f.flyers, f.flyers7, f.anchors, f.partners, int(rd8(cedar_wram(kWrT11Live))), f.segments,
              f.gunners, f.bodies, f.blocks, f.riders, f.guards, f.lobs, f.volleys, f.pair_shots, f.gun_shots,
              int(rd8(cedar_wram(kWrAreaPassed))));
}

bool FlockDue(int kind) {
  const Flock f = Count();
  switch (kind) {
    case 13: return f.flyers_seen > 0;
    case 14: return f.flyers7_seen > 0;
    case 15: return f.partners_seen > 0;
    // Segments are summed over all creatures, so the five may belong to more than one.
    case 16: return f.segments_seen >= 5;
    // The shot need not be in view, only in play.
    case 17: return f.gunners_seen > 0 && f.gun_shots > 0;
    case 18: return f.riding_seen > 0;
    default: return false;
  }
}
