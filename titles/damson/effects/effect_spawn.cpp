/*
 * Turns a spawn list into live works. spawn_records takes one work a record from the allocator it
 * is given and fills it, stopping at the record with kSpawnLast set, so a list must carry that
 * flag or reading runs past its end.
 */
#include "titles/damson/effects/effect_spawn.h"

namespace {

// The second kind's byte 2 starts the work's timer; the work begins at its
// first step, past its start.
void Fill2(WorkRecord& w, const EffectSpawnRecord& r) {
  eff_fill(w, r);
  // Must follow eff_fill, which has just put this same byte in sub_index.
  w.timer16 = r.sub_index;
  w.sub_index = 0;
  w.routine0 = 1;
}

}  // namespace

WorkRecord* spawn_records(const EffectSpawnRecord* list, WorkRecord* (*alloc)(), int32_t kind) {
  for (;; ++list) {
    WorkRecord* w = alloc();
    if (w == nullptr) return nullptr;
    if (kind == 2) Fill2(*w, *list);
    else eff_fill(*w, *list);
    if (list->flags & kSpawnLast) return w;
  }
}

void eff_fill(WorkRecord& w, const EffectSpawnRecord& r) {
  // Drops the end mark: flags 0x83 give kind 3.
  w.kind = r.flags & 0x7F;
  w.routine_no = r.routine_no;
  w.sub_index = r.sub_index;
  w.camera = r.camera;
  w.variant = r.variant;
  w.depth = r.depth;
  w.set_x_int(r.x);
  w.set_y_int(r.y);
  w.active = 1;
}

WorkRecord* eff_spawn_list(const EffectSpawnRecord* list) { return spawn_records(list, eff_alloc, 1); }
WorkRecord* eff_spawn_list2(const EffectSpawnRecord* list) { return spawn_records(list, eff_alloc, 2); }
WorkRecord* eff_spawn_list_front(const EffectSpawnRecord* list) { return spawn_records(list, eff_alloc_front, 2); }
