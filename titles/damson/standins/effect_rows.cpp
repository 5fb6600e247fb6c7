// Stand-in until DAMSON's round flow, objects and effects replace it (the
// effect rows and stage rows still to come).
#include "titles/damson/standins/effect_rows.h"

#include "titles/damson/effects/bank_items.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"

namespace {

// A work shown as the marker of its row: the screen works' bank's picture.
void Marker(WorkRecord* w, uint16_t item) {
  w->sprite_bank = bank_items::kScreenBank;
  w->pattern = item;
  w->palette_override = 0;
  obj_cull_draw(w);
}

}  // namespace

void eff_row_standin() {
  WorkRecord* w = cur_effect();
  Marker(w, uint16_t(bank_items::kEffectRowMarker + w->routine_no));
}

