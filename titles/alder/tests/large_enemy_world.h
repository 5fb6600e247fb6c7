// The world of the large enemies (list B) at work-RAM level: a zeroed
// machine with objects placed as the stage placement places them and the
// lists run frame by frame (B, then C, D and A, as the gameplay frame runs
// them).
#pragma once

#include <vector>

#include "titles/alder/large_enemies/large_enemies.h"
#include "titles/alder/adapters/sound_bridge.h"
#include "titles/alder/tests/enemy_test_support.h"

namespace largetest {

// One player in play unless a test says otherwise, the table-set flag as
// the start-up leaves it.
class Large : public enemytest::World {
 public:
  Large() {
    wr8(cpu.a5 + 0x83ec, 1);
    OnePlayer();
    alder_large_enemy_vars_clear();
    alder_kind2_state_clear();
    alder_scroll_frozen = 0;
    alder_scene_event_hold = 0;
  }
  static void OnePlayer() {
    wr8(cpu.a5 + kPlayersStarted, 1);
    wr8(kit::Record(1), 0);
  }
  static void TwoPlayers() {
    wr8(cpu.a5 + kPlayersStarted, 3);
    wr8(kit::Record(1), 14);
  }
  // An object as the stage placement leaves it.
  static uint32_t B(uint32_t kind, uint32_t sub_kind, int32_t x, int32_t y, uint32_t active = 0x81) {
    return Spawn(alder_obj_alloc_b, kind, sub_kind, x, y, active);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      alder_draw_buckets_clear();
      alder_list_b_update();
      alder_list_c_update();
      alder_list_d_update();
      alder_list_a_update();
      wr8(cpu.a5 + kPlayFrame, rd8(cpu.a5 + kPlayFrame) + 1);
    }
  }
  template <typename Done>
  static int FramesUntil(Done done, int limit) {
    return World::FramesUntil(Frames, done, limit);
  }
  // The list-B part of a kind with a part byte, or 0.
  static uint32_t PartOf(uint32_t kind, uint32_t part) {
    for (uint32_t o : Live(kListB, kind))
      if (rd8(o + kObjPart) == part) return o;
    return 0;
  }
  static uint32_t Sub(uint32_t obj) { return rd8(obj + kObjSubState); }
  static uint32_t Step(uint32_t obj) { return rd8(obj + kObjStep); }
  // What the hit check does when the hit points run out, for a player.
  static void Kill(uint32_t obj, uint32_t player = 0) {
    wr8(obj + kObjOwner, player);
    wr16(obj + kObjHitPoints, 0);
    kit::Destroy(obj);
  }
};

// The sound commands queued since `from` (the bridge's write offset).
inline std::vector<uint32_t> SoundsSince(uint32_t from) {
  std::vector<uint32_t> codes;
  for (uint32_t at = from; at != alder_sound_write_offset; at = (at + 16) & 0xff0) {
    codes.push_back(rd32(WorkRamAddr(0x37000) + at) & 0xffff);
  }
  return codes;
}

}  // namespace largetest
