#include "titles/damson/effects/effect_spawn.h"

namespace {

void Fill2(EffectWork& w, const EffectSpawnRecord& r) {
  eff_fill(w, r);
  w.timer = r.index;
  w.anim_index = 0;
  w.step = 1;
}

}  // namespace

EffectWork* spawn_records(const EffectSpawnRecord* list, EffectWork* (*alloc)(), int32_t kind) {
  for (;; ++list) {
    EffectWork* w = alloc();
    if (w == nullptr) return nullptr;
    if (kind == 2) Fill2(*w, *list);
    else eff_fill(*w, *list);
    if (list->flags & kSpawnLast) return w;
  }
}

void eff_fill(EffectWork& w, const EffectSpawnRecord& r) {
  w.type = r.flags & 0x7F;
  w.routine = r.routine;
  w.anim_index = r.index;
  w.layer = r.layer;
  w.priority = r.priority;
  w.depth = r.depth;
  w.x = int32_t(uint32_t(uint16_t(r.x)) << 16);
  w.y = int32_t(uint32_t(uint16_t(r.y)) << 16);
  w.active = 1;
}

EffectWork* eff_alloc_front() {
  for (EffectWork& w : effect_slots.works) {
    if (w.active == 0) {
      --effect_slots.free_count;
      return &w;
    }
  }
  return nullptr;
}

EffectWork* eff_spawn_list(const EffectSpawnRecord* list) { return spawn_records(list, eff_alloc, 1); }
EffectWork* eff_spawn_list2(const EffectSpawnRecord* list) { return spawn_records(list, eff_alloc, 2); }
EffectWork* eff_spawn_list_front(const EffectSpawnRecord* list) { return spawn_records(list, eff_alloc_front, 2); }
