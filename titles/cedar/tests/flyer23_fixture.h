// The type-23 flyers' tests' fixture on foe_fixture.h: channels 7 and 1
// from the test's lists, the object library's direction helpers answered
// by the test (a shot crossing near, off the screen, outside the band),
// the turn to the player, the wall probe with the x it looked at.
#pragma once

#include <deque>

#include "titles/cedar/data/flyer23_data.h"
#include "titles/cedar/enemies/flyer23.h"
#include "titles/cedar/enemies/flyer23_common.h"
#include "titles/cedar/enemies/flyer23_leap.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace flyertest {

using namespace foetest;
namespace cf = cedar_flyer23;

class Flyers : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    Camera(1000, 100);
    Stage(1);
    Player(700, 150);
    Copy();
    auto from = [](std::deque<uint8_t>& q) {
      return [&q] {
        uint8_t v = 0;
        if (!q.empty()) {
          v = q.front();
          q.pop_front();
        }
        set_b(cedar_cpu.d0, v);
      };
    };
    Hook("cedar_rand_chan7", from(r7_));
    Hook("cedar_rand_chan1", from(r1_));
    Hook("cedar_obj_dodge_pool_f", [this] {
      if (dodge_ < 0) return set_w(cedar_cpu.d0, 0);
      wr8(cedar_cpu.a1 + cf::kFDir, uint8_t(dodge_));
      set_w(cedar_cpu.d0, 1);
    });
    Hook("cedar_obj_screen_return_dir", [this] {
      if (back_ < 0) return set_w(cedar_cpu.d0, 0);
      wr8(cedar_cpu.a1 + cf::kFDir, uint8_t(back_));
      set_w(cedar_cpu.d0, 1);
    });
    Hook("cedar_obj_outside_band", [this] { set_w(cedar_cpu.d0, outside_ ? 1 : 0); });
    Hook("cedar_obj_face_player_x", [] {
      const uint32_t o = cedar_cpu.a1;
      wr8(o + cf::kFDir, S16(cedar_wram(kWrPlayerX)) < X(o) ? 3 : 1);
    });
    Hook("cedar_bg_blocked_at", [this] {
      probed_x_ = int16_t(cedar_cpu.d0 >> 16);
      set_w(cedar_cpu.d0, wall_ ? 1 : 0);
    });
  }
  void Stage(uint8_t s) { wr8(p_ + kPlStage, s); }
  // The player where he stands and his copies, as a frame begins.
  void PlayerAt(int16_t x, int16_t y) {
    Player(x, y);
    Copy();
  }
  // One pass of the state routine; its resume code.
  uint32_t Run(CedarRoutine r, uint32_t o) {
    cedar_cpu.resume = 0xffff;
    Frame(r, o);
    return cedar_cpu.resume;
  }
  static uint8_t Phase(uint32_t o) { return rd8(o + kObjStep + 1); }
  static uint8_t Mode(uint32_t o) { return rd8(o + kObjStep); }
  static int16_t Vx(uint32_t o) { return S16(o + kObjSpeedX); }
  static int16_t Vy(uint32_t o) { return S16(o + kObjSpeedY); }
  static int16_t Ay(uint32_t o) { return S16(o + kObjAccelY); }
  static uint8_t Count69(uint32_t o) { return rd8(o + cf::kFCount); }
  static uint32_t Table(uint32_t o) { return rd32(o + cf::kFSpeeds); }
  static uint32_t ScriptNow() { return cedar_cpu.a0; }
  // The pool-B objects of `type`.
  static int Shots(uint8_t type) {
    int n = 0;
    for (int k = 0; k < kCedarPools[kPoolB].count; ++k) n += rd8(cedar_pool_object(kPoolB, k) + kObjType) == type;
    return n;
  }
  // A flyer put in a mode and phase with its count.
  static void Put(uint32_t o, uint8_t mode, uint8_t phase, uint8_t count) {
    wr8(o + kObjStep, mode);
    wr8(o + kObjStep + 1, phase);
    wr8(o + cf::kFCount, count);
  }

  std::deque<uint8_t> r7_, r1_;
  int dodge_ = -1, back_ = -1;
  bool outside_ = false, wall_ = false;
  int16_t probed_x_ = 0;
};

}  // namespace flyertest
