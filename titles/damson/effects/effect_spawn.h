// Spawn lists: the records from which screens and rounds start their
// animated pieces as effect works, one record a work, the last flagged.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/damson/standins/effect_pool.h"

// 12 bytes. Flags: bit 7 the last record, bits 0-6 the type. In the second
// kind `index` is the start of the work's timer instead (its animation
// index 0, step 1).
struct EffectSpawnRecord {
  uint8_t flags;
  uint8_t routine;
  uint8_t index;
  uint8_t layer;
  int8_t priority;
  uint8_t unused;
  int16_t depth;
  int16_t x, y;
};
static_assert(sizeof(EffectSpawnRecord) == 12);
static_assert(offsetof(EffectSpawnRecord, depth) == 6 && offsetof(EffectSpawnRecord, y) == 10);
inline constexpr uint8_t kSpawnLast = 0x80;

// A work filled from a record of the first kind, made active.
void eff_fill(EffectWork& work, const EffectSpawnRecord& record);
// The first inactive work from slot 0 up (null when none), the free count
// lowered; not marked.
EffectWork* eff_alloc_front();
// A list read with an allocator, records of the first (1) or second kind.
EffectWork* spawn_records(const EffectSpawnRecord* list, EffectWork* (*alloc)(), int32_t kind);
// Each returns the work of the last record, or null when the pool ran out
// (the works spawned before stay).
EffectWork* eff_spawn_list(const EffectSpawnRecord* list);
EffectWork* eff_spawn_list2(const EffectSpawnRecord* list);
EffectWork* eff_spawn_list_front(const EffectSpawnRecord* list);
