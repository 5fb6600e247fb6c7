// DAMSON's one-player game on its records: the spawn lists, the scores and
// the HUD's timer, the flow steps and the fight frame's input and speed,
// the select screens.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "titles/damson/effect_spawn.h"
#include "titles/damson/standins/effect_pool.h"

namespace {

constexpr EffectSpawnRecord Rec(uint8_t flags, uint8_t routine, uint8_t index, int16_t x, int16_t y) {
  return EffectSpawnRecord{flags, routine, index, 3, -2, 0, 7, x, y};
}

void FillPool(int free_slots) {
  obj_pools_init();
  for (int i = 0; i < kEffectWorks - free_slots; ++i) effect_slots.works[i].active = 1;
  effect_slots.free_count = uint8_t(free_slots);
}

TEST(DamsonSpawnLists, ListsTakeSlotsUntilTheLastRecordOrTheEnd) {
  const EffectSpawnRecord one[] = {Rec(0x81, 159, 6, 112, 96)};
  const EffectSpawnRecord two[] = {Rec(0x02, 27, 1, 272, -4), Rec(0x80, 28, 2, 10, 20)};
  // One record: one work, returned, filled (type without the last bit).
  FillPool(kEffectWorks);
  EffectWork* w = eff_spawn_list(one);
  ASSERT_EQ(w, &effect_slots.works[kEffectWorks - 1]);
  EXPECT_EQ(w->active, 1);
  EXPECT_EQ(w->type, 1);
  EXPECT_EQ(w->routine, 159);
  EXPECT_EQ(w->anim_index, 6);
  EXPECT_EQ(w->layer, 3);
  EXPECT_EQ(w->priority, -2);
  EXPECT_EQ(w->depth, 7);
  EXPECT_EQ(w->x >> 16, 112);
  EXPECT_EQ(w->y >> 16, 96);
  EXPECT_EQ(effect_slots.free_count, kEffectWorks - 1);
  // The second kind: the index starts the timer, animation 0, step 1.
  FillPool(kEffectWorks);
  w = eff_spawn_list2(one);
  EXPECT_EQ(w->timer, 6);
  EXPECT_EQ(w->anim_index, 0);
  EXPECT_EQ(w->step, 1);
  // No free slot: null, nothing written.
  FillPool(0);
  std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(&effect_slots), reinterpret_cast<uint8_t*>(&effect_slots + 1));
  EXPECT_EQ(eff_spawn_list(one), nullptr);
  EXPECT_EQ(eff_spawn_list_front(one), nullptr);
  EXPECT_EQ(0, std::memcmp(before.data(), &effect_slots, before.size()));
  // One free slot and two records: the first spawned, null returned.
  FillPool(1);
  EXPECT_EQ(eff_spawn_list(two), nullptr);
  const EffectWork& first = effect_slots.works[kEffectWorks - 1];
  EXPECT_EQ(first.active, 1);
  EXPECT_EQ(first.routine, 27);
  EXPECT_EQ(first.y >> 16, -4);
  EXPECT_EQ(effect_slots.free_count, 0);
}

TEST(DamsonSpawnLists, TheFrontSearchTakesTheLowestSlotTheAllocatorTheHighest) {
  obj_pools_init();
  effect_slots.works[0].active = 1;
  effect_slots.works[kEffectWorks - 1].active = 1;
  EXPECT_EQ(eff_alloc_front(), &effect_slots.works[1]);
  EXPECT_EQ(eff_alloc(), &effect_slots.works[kEffectWorks - 2]);
  EXPECT_EQ(effect_slots.free_count, kEffectWorks - 2);
  // Neither marks the slot: the same slot comes again.
  EXPECT_EQ(eff_alloc_front(), &effect_slots.works[1]);
  const EffectSpawnRecord front[] = {Rec(0x00, 159, 0, 112, 96), Rec(0x80, 29, 6, 112, 96)};
  EXPECT_EQ(eff_spawn_list_front(front), &effect_slots.works[2]);
  EXPECT_EQ(effect_slots.works[1].routine, 159);
}

}  // namespace
