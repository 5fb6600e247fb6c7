// A fixture of the player's shots: the player on the floor fixture's
// ground, the shot table's entry by form and mode fired with a direction,
// the shots of a family, the sounds since the last look, pool F's pass.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "titles/cedar/data/shot_data.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/players/shots.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/tests/player_fixture.h"

namespace cedartest {

class Shots : public PlayerOnFloor {
 protected:
  void SetUp() override {
    PlayerOnFloor::SetUp();
    Heard();
  }
  // The entry of (form, mode) with a1 = the player, d0 = the direction;
  // its answer.
  uint32_t Fire(int form, int mode, int dir) {
    wr8(p_ + kPlrForm, uint8_t(form));
    wr8(p_ + kPlrMode, uint8_t(mode));
    cedar_cpu.a1 = p_;
    cedar_cpu.d0 = uint32_t(dir);
    cedar_shot_mode_table[8 * form + mode]();
    return cedar_cpu.d0 & 0xffff;
  }
  // The active shots of a family, in pool order.
  static std::vector<uint32_t> OfFamily(uint8_t family) {
    std::vector<uint32_t> out;
    for (int i = 0; i < kCedarPools[kPoolF].count; ++i) {
      const uint32_t o = cedar_pool_object(kPoolF, i);
      if (rd8(o + obj_state) != 0 && rd8(o + obj_family) == family) out.push_back(o);
    }
    return out;
  }
  static uint8_t Counter(uint8_t family) { return rd8(cedar_wram(0x992u + family - 1u)); }
  static void SetCounter(uint8_t family, uint8_t n) { wr8(cedar_wram(0x992u + family - 1u), n); }
  // The sound codes asked for since the last call.
  static std::vector<uint16_t> Heard() {
    const std::vector<uint16_t> codes = SoundRing();
    wr16(cedar_wram(kWrRingRead), rd16(cedar_wram(kWrRingWrite)));
    return codes;
  }
  static void RunF(int passes = 1) {
    for (int k = 0; k < passes; ++k) cedar_obj_run_f();
  }
  static int16_t SX(uint32_t o) { return int16_t(rd16(o + obj_x + 2)); }
  static int16_t SY(uint32_t o) { return int16_t(rd16(o + obj_y + 2)); }
  static int16_t Speed(uint32_t o, uint32_t f) { return int16_t(rd16(o + f)); }
  void FaceLeft() { wr8(p_ + kPlrMotion, 0x41); }
  // A wall 44 pixels ahead of the player, four cells high above the floor.
  static void Wall() {
    for (uint32_t r : {240u, 224u, 208u, 192u}) Cell(144, r, kSolid);
  }
  // Passes of pool F while the shot keeps its family (at most 20): a wall
  // or a hit ends it.
  static int PassesWhileOut(uint32_t s) {
    int passes = 0;
    for (; rd8(s + obj_family) != 0 && passes < 20; ++passes) RunF();
    return passes;
  }
};

using Sounds = std::vector<uint16_t>;

}  // namespace cedartest
