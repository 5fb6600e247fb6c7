// A work-RAM world for the enemy and effect lists: a zeroed machine with
// every list's free stack filled, the program image with the enemies'
// sprites, two players in play, and helpers to place objects as spawners
// place them and to run the lists for a number of frames.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "titles/alder/effects/effects.h"
#include "titles/alder/enemy_shots/enemy_shots.h"
#include "titles/alder/objects/list_b_services.h"
#include "titles/alder/small_enemies/small_enemies.h"
#include "titles/alder/adapters/sound_bridge.h"
#include "titles/alder/tests/alder_test_support.h"
#include "tools/alder_data/alder_data.h"

namespace enemytest {

inline constexpr int32_t kP1X = 200, kP2X = 300, kPlayerY = 200;

class World {
 public:
  World() {
    aldertest::FreshMachine();
    static std::vector<uint8_t> image;
    if (image.empty()) {
      std::string error;
      EXPECT_TRUE(alder_data::BuildProgramImage("0 0 000 111 222 333 444 555 666 777 888 999 aaa bbb ccc ddd eee\n",
                                                alder_data::EnemyPatternsText() + alder_data::EffectPatternsText(), image,
                                                error))
          << error;
    }
    alder_program_image = image.data();
    alder_object_lists_reset();
    alder_clear_game_natives();
    alder_walk_flag = 0;
    alder_lists_stop_flag = 0;
    alder_game_frozen = 0;
    alder_enemy_shot_stop = 0;
    alder_level_change_mark = alder_level_reset_mark = 0;
    alder_watch1[0] = alder_watch1[1] = 0;
    alder_scroll_frozen = 0;
    // Sound requests are dropped (the demonstration's rule).
    wr8(cpu.a5 + 0x82d9, 0);
    wr8(cpu.a5 + kAttractFlag, 1);
    wr16(cpu.a5 + kGameState, 3);
    wr16(cpu.a5 + kScene, 1);
    wr16(cpu.a5 + kRandomSeed, 0x1234);
    Player(0, kP1X, kPlayerY);
    Player(1, kP2X, kPlayerY);
    wr8(cpu.a5 + kPlayersStarted, 3);
  }

  // A player in play at a position, with a hit box.
  static uint32_t Player(uint32_t second, int32_t x, int32_t y) {
    const uint32_t r = kit::Record(second);
    wr8(r + kObjActive, 14);
    wr8(r + 4, 2);
    wr8(r + kObjVisible, 1);
    wr8(r + kObjOwner, second);
    kit::Place(r, x, y);
    wr16(r + 0x12, uint32_t(-6));
    wr16(r + 0x14, uint32_t(-6));
    wr16(r + 0x16, 12);
    wr16(r + 0x18, 12);
    wr16(r + kObjHitPoints, 1);
    return r;
  }
  static void Level(uint32_t level) { wr16(cpu.a5 + kLevel, level); }

  // An object as a spawner leaves it: the slot taken, active, kind,
  // sub-kind and the whole-pixel position written, state 0.
  static uint32_t Spawn(Routine alloc, uint32_t kind, uint32_t sub_kind, int32_t x, int32_t y, uint32_t active) {
    const uint32_t a6 = cpu.a6;
    alloc();
    EXPECT_NE(cpu.result, 0) << "the list is full";
    cpu.a6 = a6;
    const uint32_t slot = cpu.a4;
    wr8(slot + kObjActive, active);
    wr8(slot + kObjKind, kind);
    wr8(slot + kObjSubKind, sub_kind);
    kit::Place(slot, x, y);
    return slot;
  }
  static uint32_t C(uint32_t kind, uint32_t sub_kind, int32_t x, int32_t y, uint32_t active = 0x81) {
    return Spawn(alder_obj_alloc_c, kind, sub_kind, x, y, active);
  }
  static uint32_t D(uint32_t kind, uint32_t sub_kind, int32_t x, int32_t y, uint32_t active = 0x81) {
    return Spawn(alder_obj_alloc_d, kind, sub_kind, x, y, active);
  }
  static uint32_t A(uint32_t kind, uint32_t sub_kind, int32_t x, int32_t y, uint32_t active = 1) {
    return Spawn(alder_obj_alloc_a, kind, sub_kind, x, y, active);
  }

  // A player's shot on the hit list, at a position, with a damage.
  static uint32_t Shot(int32_t x, int32_t y, int32_t damage, uint32_t player = 0) {
    const uint32_t shot = Spawn(alder_obj_alloc_e, 0, 0, x, y, 0x81);
    wr16(shot + 0x12, uint32_t(-4));
    wr16(shot + 0x14, uint32_t(-4));
    wr16(shot + 0x16, 8);
    wr16(shot + 0x18, 8);
    wr16(shot + kObjHitPoints, uint32_t(damage));
    wr8(shot + kObjOwner, player);
    const uint32_t count = rd16(cpu.a5 + kHitList);
    wr32(cpu.a5 + kHitList + 2 + 4 * count, shot);
    wr16(cpu.a5 + kHitList, count + 1);
    return shot;
  }
  static void ClearShots() { wr16(cpu.a5 + kHitList, 0); }

  // The gameplay frame's lists: C, D, then A (the frame count first, whose
  // odd values let player contacts count).
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      alder_game_natives.frame_counter++;
      alder_draw_buckets_clear();
      alder_list_c_update();
      alder_list_d_update();
      alder_list_a_update();
      wr8(cpu.a5 + kPlayFrame, rd8(cpu.a5 + kPlayFrame) + 1);
    }
  }
  // Frames until `done` holds (at most `limit`); how many ran.
  template <typename Done>
  static int FramesUntil(Done done, int limit) {
    return FramesUntil(Frames, done, limit);
  }
  // The same with a fixture's own frame.
  template <typename Done>
  static int FramesUntil(void (*frames)(int), Done done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (done()) return i;
    }
    return -1;
  }

  // Frames until an object is freed (at most `limit`); how many ran.
  static int FramesUntilFreed(uint32_t obj, int limit) {
    return FramesUntil([&] { return rd8(obj + kObjActive) == 0; }, limit);
  }

  // Objects of a kind live in a list.
  static std::vector<uint32_t> Live(const ObjectListGeometry& list, uint32_t kind) {
    std::vector<uint32_t> found;
    for (uint32_t i = 0; i < list.slots; ++i) {
      const uint32_t slot = cpu.a5 + list.first_slot + i * list.slot_bytes;
      if (rd8(slot + kObjActive) != 0 && rd8(slot + kObjKind) == kind) found.push_back(slot);
    }
    return found;
  }
  static uint32_t Score(uint32_t second) { return rd32(kit::Record(second) + kScoreField); }
  static uint32_t State(uint32_t obj) { return rd8(obj + kObjState); }
  static int32_t Hp(uint32_t obj) { return sx16(rd16(obj + kObjHitPoints)); }
  // The draw bucket of an object's priority holds it.
  static bool Queued(uint32_t obj) {
    const uint32_t bucket = WorkRamAddr(kDrawBuckets + 256 * (rd8(obj + kObjPriority) & 0x3f));
    for (uint32_t i = 1; i <= rd16(bucket); ++i) {
      if (alder_object_at(rd16(bucket + 2 * i)) == obj) return true;
    }
    return false;
  }
};

// The objects that appear from one look at a list to the next.
class Arrivals {
 public:
  std::vector<uint32_t> Of(const std::vector<uint32_t>& now) {
    std::vector<uint32_t> fresh;
    for (uint32_t obj : now)
      if (std::find(before_.begin(), before_.end(), obj) == before_.end()) fresh.push_back(obj);
    before_ = now;
    return fresh;
  }

 private:
  std::vector<uint32_t> before_;
};

// Sound requests reach the bridge, whose queue records their codes.
inline void HearSounds() {
  wr8(cpu.a5 + 0x82d9, 1);
  alder_sound_write_offset = 0;
}
inline std::vector<uint32_t> Heard() {
  std::vector<uint32_t> codes;
  for (uint32_t i = 0; i < alder_sound_write_offset / 16u; ++i) codes.push_back(aldertest::Queued(i).command);
  return codes;
}

}  // namespace enemytest
