// Spawn lists: the records from which screens and rounds start their
// animated pieces as effect works, one record a work, the last flagged.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/damson/work/object_pools.h"

// 12 bytes. Flags: bit 7 the last record, bits 0-6 the work's kind. In the
// second kind `sub_index` is the start of the work's timer instead (its
// index 0, its first routine byte 1).
struct EffectSpawnRecord {
  uint8_t flags;
  uint8_t routine_no;
  uint8_t sub_index;
  uint8_t camera;
  int8_t variant;
  uint8_t unused;
  int16_t depth;
  int16_t x, y;
};
static_assert(sizeof(EffectSpawnRecord) == 12);
static_assert(offsetof(EffectSpawnRecord, depth) == 6 && offsetof(EffectSpawnRecord, y) == 10);
inline constexpr uint8_t kSpawnLast = 0x80;

// A work filled from a record of the first kind, made active.
void eff_fill(WorkRecord& work, const EffectSpawnRecord& record);
// A list read with an allocator, records of the first (1) or second kind.
WorkRecord* spawn_records(const EffectSpawnRecord* list, WorkRecord* (*alloc)(), int32_t kind);
// Each returns the work of the last record, or null when the pool ran out
// (the works spawned before stay).
WorkRecord* eff_spawn_list(const EffectSpawnRecord* list);
WorkRecord* eff_spawn_list2(const EffectSpawnRecord* list);
WorkRecord* eff_spawn_list_front(const EffectSpawnRecord* list);
