// The hit effects on pool B and the shots' bursts: the effect's place by
// the shot's direction (a direction past 3 leaves it unplaced), pool B
// empty, the script played to its end with the type count up and down,
// the burst at the front edge of the shot's own hit box.
#include <gtest/gtest.h>

#include "titles/cedar/data/hit_fx_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/boxes.h"
#include "titles/cedar/objects/hit_effects.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

namespace hf = cedar_hit_fx;
// Reads the word two bytes into the coordinate field as signed, so a stored 0xfff0 comes back as
// -16.
int16_t X(uint32_t o) { return int16_t(rd16(o + obj_x + 2)); }
int16_t Y(uint32_t o) { return int16_t(rd16(o + obj_y + 2)); }

// A target's hit-box entry: offsets 0, vertical extent 20, horizontal 12.
alignas(4) const int8_t kBox[8] = {0, 0, 20, 12, 0, 0, 0, 0};

// Keeps one pool F record as the shot; arguments and results pass through the shared cedar_cpu
// registers, so each call needs its own loaded first.
class CedarHitEffects : public cedartest::PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    cedar_obj_alloc_f();
    shot_ = cedar_cpu.a0;
    cedar_cpu.a1 = cedar_pool_object(kPoolA, 0);
  }
  // The shot of direction `dir` strikes at (100, 50) a target centred at
  // (300, 200); the new effect, or 0.
  uint32_t Hit(uint8_t dir, bool damage = false) {
    wr8(shot_ + obj_dir, dir);
    // Taken before the spawn: an unchanged count afterwards is how a refused spawn is told from a
    // new effect.
    const uint8_t free_before = rd8(cedar_wram(kCedarPools[kPoolB].free_count));
    cedar_cpu.a0 = shot_;
    cedar_cpu.a4 = Addr(kBox);
    // Positions travel packed, x in the upper 16 bits and y in the lower.
    cedar_cpu.d3 = 100u << 16 | 50u;
    cedar_cpu.d4 = 300u << 16 | 200u;
    damage ? cedar_hit_effect_spawn_dmg() : cedar_hit_effect_spawn();
    EXPECT_EQ(cedar_cpu.a0, shot_);
    EXPECT_EQ(cedar_cpu.a4, Addr(kBox));
    if (rd8(cedar_wram(kCedarPools[kPoolB].free_count)) == free_before) return 0;
    return cedar_pool_object(kPoolB, 0) == 0 ? 0 : Newest();
  }
  // The pool-B record taken last: the one the free stack's top left.
  static uint32_t Newest() {
    // Returns the lowest-indexed effect still at routine 0, so it is the latest only while no
    // other unstepped effect is live. Tests that hit repeatedly call SetUp before each hit.
    for (int k = 0; k < kCedarPools[kPoolB].count; ++k) {
      const uint32_t o = cedar_pool_object(kPoolB, k);
      if (rd32(o + obj_code) == cedar_routine_addr(cedar_hit_effect_step) && rd8(o + obj_routine) == 0) return o;
    }
    return 0;
  }
  uint32_t shot_ = 0;
};

TEST_F(CedarHitEffects, TheEffectLiesFourInsideTheEdgeTheShotCameThrough) {
  // With the target at (300, 200) and extents 20 and 12, direction 0 gives y = 200 - 20 + 4 = 184
  // and direction 3 gives x = 300 + 12 - 4 = 308; the other axis keeps the shot's own coordinate.
  // Directions 4 and 200 still spawn an active effect, left at 0, 0.
  struct Case {
    uint8_t dir;
    int16_t x, y;
  } cases[] = {{0, 100, 184}, {1, 100, 216}, {2, 292, 50}, {3, 308, 50}, {4, 0, 0}, {200, 0, 0}};
  for (const Case& k : cases) {
    SetUp();
    const uint32_t e = Hit(k.dir);
    ASSERT_NE(e, 0u) << int(k.dir);
    EXPECT_EQ(X(e), k.x) << int(k.dir);
    EXPECT_EQ(Y(e), k.y) << int(k.dir);
    EXPECT_EQ(rd8(e + obj_state), kObjActive);
    EXPECT_EQ(rd8(e + obj_plain), 1);
    EXPECT_EQ(rd32(e + obj_script), Addr(hf::hit_effect_script));
  }
  SetUp();
  EXPECT_EQ(rd32(Hit(0, true) + obj_script), Addr(hf::hit_damage_script));
}

TEST_F(CedarHitEffects, WithPoolBEmptyNothingIsSpawnedAndTheShotIsUnaffected) {
  while (rd8(cedar_wram(kCedarPools[kPoolB].free_count)) != 0) cedar_obj_alloc_b();
  // Recognisable values, so a stray write to the shot when the spawn fails would show.
  wr16(shot_ + obj_x + 2, 77);
  wr8(shot_ + obj_hp, 1);
  EXPECT_EQ(Hit(0), 0u);
  EXPECT_EQ(X(shot_), 77);
  EXPECT_EQ(rd8(shot_ + obj_hp), 1);
  EXPECT_EQ(rd8(shot_ + obj_dir), 0);
}

TEST_F(CedarHitEffects, TheEffectPlaysItsScriptWhileCountedThenGoes) {
  const uint32_t e = Hit(2, true);
  ASSERT_NE(e, 0u);
  const uint8_t free_after = rd8(cedar_wram(kCedarPools[kPoolB].free_count));
  int frames = 0, counted = 0;
  // The cap stops an effect that never frees itself from hanging the test; the length expected
  // below fits under it only while kFrameTime is at most 11.
  for (; frames < 40 && rd8(e + obj_state) != 0; ++frames) {
    cedar_cpu.a1 = e;
    cedar_hit_effect_step();
    counted += rd8(cedar_type_count(kCedarHitEffectType)) == 1;
    if (frames == 0) {
      EXPECT_EQ(rd8(e + obj_family), kCedarHitEffectType);
      EXPECT_EQ(rd8(e + obj_motion), 0x60);
      EXPECT_EQ(rd32(e + obj_frames), Addr(hf::cedar_frames_hit_effect));
      EXPECT_EQ(rd8(e + obj_pattern), 3);
    }
  }
  // Set-up, three pictures (each shown while its timer counts down from
  // kFrameTime to 0), the free.
  EXPECT_EQ(frames, 1 + 3 * (hf::kFrameTime + 1) + 1);
  // The count is read after each step, and the last step has already lowered it to 0, hence one
  // less than the frames.
  EXPECT_EQ(counted, frames - 1);
  EXPECT_EQ(rd8(cedar_type_count(kCedarHitEffectType)), 0);
  EXPECT_EQ(rd8(cedar_wram(kCedarPools[kPoolB].free_count)), free_after + 1);
}

TEST_F(CedarHitEffects, TheBurstStartsAtTheFrontEdgeOfTheShotsOwnBox) {
  // Skips boxes with a zero extent, for which opposite directions would expect the same point.
  int kind = 1;
  while (kind < kCedarBoxes && (cedar_hit_boxes[kind][2] == 0 || cedar_hit_boxes[kind][3] == 0)) ++kind;
  ASSERT_LT(kind, kCedarBoxes);
  const int8_t* b = cedar_hit_boxes[kind];
  // Direction 0 faces +y, 1 -y, 2 +x and 3 -x, so the offset from the box centre is the full
  // extent on that axis and 0 on the other.
  struct Case {
    uint8_t dir;
    int dx, dy;
  } cases[] = {{0, 0, b[2]}, {1, 0, -b[2]}, {2, b[3], 0}, {3, -b[3], 0}};
  for (const Case& k : cases) {
    SetUp();
    wr16(shot_ + obj_x + 2, 500);
    wr16(shot_ + obj_y + 2, 120);
    wr8(shot_ + obj_motion, 0x80);  // facing +x
    wr8(shot_ + obj_hitbox_kind, uint8_t(kind));
    wr8(shot_ + obj_dir, k.dir);
    // Non-zero beforehand, so the checks below prove the reset cleared them.
    wr8(shot_ + obj_family, 1);
    wr16(shot_ + obj_speed_x, 1536);
    wr8(shot_ + obj_hit_flags, 2);
    wr8(shot_ + obj_control, 0x12);
    // The centre must be taken before the reset, which moves the shot and its box with it.
    cedar_cpu.a1 = shot_;
    cedar_obj_hitbox_center();
    const int cx = int16_t(cedar_cpu.d6 >> 16), cy = int16_t(cedar_cpu.d6);
    cedar_cpu.a1 = shot_;
    // All ones, so a zero low word can only come from the reset.
    cedar_cpu.d0 = 0xffffffff;
    cedar_obj_hit_reset();
    EXPECT_EQ(cedar_cpu.d0 & 0xffff, 0u);
    EXPECT_EQ(X(shot_), cx + k.dx) << int(k.dir);
    EXPECT_EQ(Y(shot_), cy + k.dy) << int(k.dir);
    EXPECT_EQ(rd8(shot_ + obj_family), 0);
    EXPECT_EQ(rd16(shot_ + obj_speed_x), 0);
    EXPECT_EQ(rd8(shot_ + obj_hit_flags), 0);
    EXPECT_EQ(rd8(shot_ + obj_control) & 2, 0);
    EXPECT_EQ(rd32(shot_ + obj_frames), Addr(hf::cedar_frames_hit_effect));
    EXPECT_EQ(rd8(shot_ + obj_pattern), hf::hit_effect_script[1]);
    EXPECT_EQ(rd8(shot_ + obj_frame_timer), hf::kFrameTime);
    // The first script entry is already consumed: its byte 1 became the pattern and the pointer
    // stands 8 bytes on.
    EXPECT_EQ(rd32(shot_ + obj_script), Addr(hf::hit_effect_script) + 8);
  }
}

TEST_F(CedarHitEffects, ThePositionPair) {
  wr16(shot_ + obj_x + 2, 0x1234);
  // A negative y checks that its sign does not spill into the x half; adding it sign-extended
  // would give 0x1233fff0.
  wr16(shot_ + obj_y + 2, 0xfff0);
  cedar_cpu.a1 = shot_;
  cedar_obj_pos_to_d6();
  EXPECT_EQ(cedar_cpu.d6, 0x1234fff0u);
}

}  // namespace
