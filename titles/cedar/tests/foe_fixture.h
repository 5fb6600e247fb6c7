// The fixture of the single enemies' tests, over placed_fixture.h's: the
// frame lists of +119/+120 and the steps by the vectors of +124 as the
// object library has them, the scores in order with the unlockable under
// the test's control, the shots' hits given by the test, the sound ring,
// and a look at the shared generator's next numbers that leaves it as it
// was.
#pragma once

#include <cstring>
#include <deque>
#include <vector>

#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/tests/enemy_fixture.h"
#include "titles/cedar/tests/placed_fixture.h"

namespace foetest {

using namespace placedtest;

class Foes : public Placed {
 protected:
  void SetUp() override {
    Placed::SetUp();
    cedartest::g_unlocked = false;
    cedar_enemy::UnlockableOn = cedartest::Unlocked;
    Set8(kWrInGame, 1);
    scores_.clear();
    randoms_.clear();
    hit_ = false;
    kill_kind_ = 0;
    shot_ = Place(kPoolC, nullptr, 0, 0);
    Hook("cedar_score_add", [this] { scores_.push_back(uint16_t(cedar_cpu.d0)); });
    Hook("cedar_obj_frame_set", [] { SetEntry(cedar_cpu.a1, cedar_cpu.a0); });
    Hook("cedar_obj_frame_tick", [] {
      const uint32_t o = cedar_cpu.a1;
      wr8(o + 119, rd8(o + 119) - 1u);
      if (rd8(o + 119) != 0) return;
      uint32_t e = rd32(o + 120) + 2;
      if (rd8(e) & 0x80) e += rd32(e + 2);
      SetEntry(o, e);
    });
    Hook("cedar_obj_step_by_dir", [] { StepBy(rd8(cedar_cpu.a1 + kObjSide)); });
    Hook("cedar_obj_step_by_index", [] { StepBy(uint8_t(cedar_cpu.d0)); });
    // A hit of the test's takes one hit point; a2 the shot.
    Hook("cedar_obj_damage_by_shots", [this] {
      const uint32_t o = cedar_cpu.a1;
      if (!hit_) return set_w(cedar_cpu.d0, 1);
      hit_ = false;
      wr8(o + kObjHits, rd8(o + kObjHits) - 1u);
      wr8(shot_ + 37, kill_kind_);
      cedar_cpu.a2 = shot_;
      set_w(cedar_cpu.d0, 0);
    });
  }
  void TearDown() override { cedar_enemy::UnlockableOn = cedartest::Unlocked; }

  static void SetEntry(uint32_t o, uint32_t e) {
    wr8(o + 119, rd8(e));
    wr8(o + kObjFrame, rd8(e + 1));
    wr32(o + 120, e);
  }
  static void StepBy(uint8_t index) {
    const uint32_t o = cedar_cpu.a1, v = rd32(o + 124) + 4u * index;
    cedar_stage::MoveObject(o, int16_t(rd16(v)), int16_t(rd16(v + 2)));
  }
  // The shared generator's next n numbers; the generator left as it was.
  static std::vector<uint8_t> NextRandom(int n) {
    uint8_t saved[6];
    std::memcpy(saved, Mem(cedar_wram(kWrRandState)), sizeof saved);
    std::vector<uint8_t> out;
    for (int i = 0; i < n; ++i) {
      cedar_rand_next();
      out.push_back(uint8_t(cedar_cpu.d0));
    }
    std::memcpy(Mem(cedar_wram(kWrRandState)), saved, sizeof saved);
    return out;
  }
  // The named channel's numbers from randoms_ in turn (0 once it is empty).
  void RandomFrom(const char* channel) {
    Hook(channel, [this] {
      uint8_t v = 0;
      if (!randoms_.empty()) {
        v = randoms_.front();
        randoms_.pop_front();
      }
      set_b(cedar_cpu.d0, v);
    });
  }
  static uint16_t RandomState() { return rd16(cedar_wram(kWrRandState)); }
  static std::vector<uint16_t> Sounds() { return cedartest::SoundRing(); }
  static bool Sounded(uint16_t code) {
    for (uint16_t c : Sounds())
      if (c == code) return true;
    return false;
  }
  static void Rank(int16_t r) { wr16(cedar_game_record(kGrRank), uint16_t(r)); }
  static uint8_t Count(uint8_t type) { return rd8(cedar_type_count(type)); }
  static uint8_t St(uint32_t o) { return rd8(o + kObjStep); }
  static uint8_t Sub(uint32_t o) { return rd8(o + kObjStep + 1); }
  // Frames of r on o until `until` holds (at most `limit`); the frames run.
  template <typename F>
  int RunUntil(CedarRoutine r, uint32_t o, F until, int limit = 2000, uint32_t d7 = 0) {
    int n = 0;
    while (!until() && n < limit) {
      Frame(r, o, d7);
      ++n;
    }
    return n;
  }

  std::vector<uint16_t> scores_;
  std::deque<uint8_t> randoms_;
  bool hit_ = false;
  uint8_t kill_kind_ = 0;
  uint32_t shot_ = 0;
};

}  // namespace foetest
