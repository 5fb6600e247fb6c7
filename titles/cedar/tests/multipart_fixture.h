// The fixture of the multi-part enemies' tests, on placed_fixture.h's:
// pools A and B with room, a game on, the view at the origin, the scores
// added in order, the unlockable that doubles them under the test's
// control, and a shot test that hits once each time the test asks.
#pragma once

#include <vector>

#include "titles/cedar/tests/enemy_fixture.h"
#include "titles/cedar/tests/placed_fixture.h"

namespace placedtest {

class MultiPart : public Placed {
 protected:
  void SetUp() override {
    Placed::SetUp();
    Set8(kCedarPools[kPoolA].free_count, 60);
    Set8(kCedarPools[kPoolB].free_count, 40);
    Set8(kWrInGame, 1);
    Camera(0, 0);
    cedartest::g_unlocked = false;
    cedar_enemy::UnlockableOn = cedartest::Unlocked;
    scores_.clear();
    hit_ = false;
    Hook("cedar_score_add", [this] { scores_.push_back(uint16_t(cedar_cpu.d0)); });
    Hook("cedar_obj_damage_by_shots", [this] {
      const uint32_t o = cedar_cpu.a1;
      if (!hit_) return set_w(cedar_cpu.d0, 1);
      hit_ = false;
      wr8(o + kObjHits, rd8(o + kObjHits) - 1u);
      set_w(cedar_cpu.d0, 0);
    });
  }
  // One frame of the object under test.
  virtual void Advance() = 0;
  // Frames until `done` holds (at most `limit`); -1 when it never does.
  template <typename F>
  int FramesUntil(F&& done, int limit = 3000) {
    for (int n = 1; n <= limit; ++n) {
      Advance();
      if (done()) return n;
    }
    return -1;
  }
  static uint8_t StateOf(uint32_t o) { return rd8(o + kObjStep); }
  static uint8_t SubOf(uint32_t o) { return rd8(o + kObjStep + 1); }

  bool hit_ = false;  // the next shot test hits
  std::vector<uint16_t> scores_;
};

}  // namespace placedtest
