// The type-81 crawler's tests' fixture, over foe_fixture.h's: the moves by
// the speeds, the draw's visibility and channel 0 given by the test, and
// whole frames of pools A and B (in address order, A first, as the passes
// run them) with the collision frames of the test's choosing.
#pragma once

#include <vector>

#include "titles/cedar/data/crawler81_data.h"
#include "titles/cedar/enemies/crawler81.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace crawlertest {

using namespace foetest;
namespace cc = cedar_crawler81;

class Crawlers : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    Camera(1100, 1150);
    Player(1200, 1240);
    Copy();
    visible_ = true;
    RandomFrom("cedar_rand_chan0");
    Hook("cedar_obj_draw", [this] { wr8(cedar_cpu.a1 + kObjVisible, visible_ ? 1 : 0); });
    // As the passes have it: a record the pass has still to reach waits
    // for the next.
    Hook("cedar_spawn_mark_new", [] {
      wr8(cedar_cpu.a0 + kObjState, cedar_cpu.a0 >= cedar_cpu.a1 ? kObjNextPass : kObjActive);
    });
    Hook("cedar_obj_move", [] {
      const uint32_t o = cedar_cpu.a1;
      wr32(o + kObjX, rd32(o + kObjX) + uint32_t(int32_t(S16(o + kObjSpeedX)) * 256));
      wr32(o + kObjY, rd32(o + kObjY) + uint32_t(int32_t(S16(o + kObjSpeedY)) * 256));
    });
  }
  // A placed crawler of `variant` at (x, 1240), its start routine run.
  uint32_t Crawler(uint8_t variant, int16_t x) { return Place(kPoolA, cedar_t81_init, x, 1240, variant); }
  // One frame of every live object of pools A and B; `collide` picks
  // whether it is a collision frame for all of them.
  void World(bool collide = false) {
    BeatNext(collide ? 0 : 1);
    Copy();
    for (int pool : {kPoolA, kPoolB})
      for (int k = 0; k < kCedarPools[pool].count; ++k) {
        const uint32_t o = cedar_pool_object(pool, k);
        const uint8_t state = rd8(o + kObjState);
        if (state & kObjNextPass) {
          wr8(o + kObjState, kObjActive);
        } else if ((state & kObjActive) && rd8(o + kObjOwnRoutine) != 0 && rd32(o + kObjRoutine) != 0) {
          cedar_cpu.a1 = o;
          cedar_cpu.d7 = 0;
          cedar_routine_at(rd32(o + kObjRoutine))();
        }
      }
  }
  template <typename F>
  int WorldUntil(F until, int limit = 2000) {
    int n = 0;
    while (!until() && n < limit) {
      World();
      ++n;
    }
    return n;
  }
  static std::vector<uint32_t> OfType(uint8_t type) {
    std::vector<uint32_t> out;
    for (int pool : {kPoolA, kPoolB})
      for (int k = 0; k < kCedarPools[pool].count; ++k) {
        const uint32_t o = cedar_pool_object(pool, k);
        if (rd8(o + kObjState) != 0 && rd8(o + kObjType) == type) out.push_back(o);
      }
    return out;
  }
  // A crawler of variant 0 at x fighting: its entry run through (the
  // player above y 960 from the start), its arms made.
  uint32_t Fighting(int16_t x) {
    const uint32_t c = Crawler(0, x);
    WorldUntil([c] { return St(c) == 2; });
    return c;
  }

  // A crawler record the test drives (no routine of its own), facing
  // +x or -x, fighting and on screen, with its two arms made.
  uint32_t Dummy(bool right) {
    const uint32_t c = Place(kPoolA, nullptr, 1300, 1240);
    wr8(c + kObjType, cc::kCrawlerType);
    wr8(c + kObjState, kObjActive);
    wr8(c + kObjFlags, right ? 160 : 96);
    wr8(c + kObjStep, 2);
    wr8(c + kObjVisible, 1);
    cedar_cpu.a1 = c;
    cedar_t81_spawn_arms();
    World();  // the arms wait for this pass
    World();  // and start
    return c;
  }
  // Arm k (0 or 1) of crawler c set to lash now: its chain's variant and
  // count, the hold, the turn taken.
  static uint32_t LashNow(uint32_t c, int k, uint8_t variant, uint16_t limbs, uint8_t hold) {
    const uint32_t arm = rd32(c + (k == 0 ? kT81Arm1 : kT81Arm2));
    const uint32_t flag = k == 0 ? kT81Arm1Lashing : kT81Arm2Lashing;
    wr8(arm + kObjStep + 1, 6);
    wr8(arm + kT86Chain, variant);
    wr16(arm + kT86Limbs, uint16_t(limbs - 1));
    wr8(arm + kT86Hold, hold);
    wr8(arm + flag, 1);
    wr8(c + flag, 1);
    return arm;
  }

  bool visible_ = true;
};

}  // namespace crawlertest
