// The fixture of the arena's tests, over foe_fixture.h's: the move step
// by the speeds, the state,
// sub-state and sub-step bytes set and read, the script, and the live
// objects of a family in a pool.
#pragma once

#include <vector>

#include "titles/cedar/tests/foe_fixture.h"

namespace arenatest {

using namespace foetest;

class ArenaFoes : public Foes {
 protected:
  // The move step: x and y by the speeds (1/256 pixel a frame).
  static void MoveBySpeeds() {
    Hook("cedar_obj_move", [] {
      const uint32_t o = cedar_cpu.a1;
      wr32(o + obj_x, rd32(o + obj_x) + uint32_t(int32_t(int16_t(rd16(o + obj_speed_x))) * 256));
      wr32(o + obj_y, rd32(o + obj_y) + uint32_t(int32_t(int16_t(rd16(o + obj_speed_y))) * 256));
    });
  }
  static void SetSt(uint32_t o, uint8_t v) { wr8(o + obj_routine, v); }
  static void SetSub(uint32_t o, uint8_t v) { wr8(o + obj_substate, v); }
  static void SetStep(uint32_t o, uint8_t v) { wr8(o + obj_substate2, v); }
  static uint8_t Step(uint32_t o) { return rd8(o + obj_substate2); }
  static uint32_t Script(uint32_t o) { return rd32(o + obj_script); }
  static std::vector<uint32_t> OfType(int pool, uint8_t type) {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[pool].count; ++k) {
      const uint32_t o = cedar_pool_object(pool, k);
      if (rd8(o + obj_family) == type && rd8(o + obj_state) != 0) out.push_back(o);
    }
    return out;
  }
  // The live objects of a pool, in its order.
  static std::vector<uint32_t> LiveIn(int pool) {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[pool].count; ++k)
      if (rd8(cedar_pool_object(pool, k) + obj_state) != 0) out.push_back(cedar_pool_object(pool, k));
    return out;
  }
  // One frame of every live object of a pool, in its order, as the pool's
  // pass runs them (d7 given).
  void PassOf(int pool, uint32_t d7 = 1) {
    Copy();
    for (uint32_t o : LiveIn(pool)) {
      if (rd32(o + obj_code) == 0) continue;  // the fixture's spent shot
      cedar_cpu.a1 = o;
      cedar_cpu.d7 = d7;
      cedar_routine_at(rd32(o + obj_code))();
    }
  }
};

}  // namespace arenatest
