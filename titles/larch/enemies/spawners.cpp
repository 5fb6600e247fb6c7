/*
 * Places a four-record group from a template and sets its lead's first program; callers must
 * expect null.
 */
#include "titles/larch/enemies/spawners.h"

LarchObject* larch_place_group(const LarchObject& templ, uint16_t position) {
  LarchWork& w = larch_work;
  if (w.fast_forward != 0) return nullptr;
  LarchObject* g = larch_find_free_group();
  if (g == nullptr) return nullptr;
  // Wipes all four records, the lead included, so it has to come before the template is copied.
  larch_clear_object_records(int32_t(g - w.objects), 4);
  larch_copy_object(templ, *g);
  for (int32_t k = 1; k < 4; ++k) g[k].state = 1;
  g->x = uint8_t(position >> 8);
  g->y = uint8_t(position);
  larch_register_group(*g);
  return g;
}

void larch_group_start(LarchObject& lead, const MotionProgram& program) {
  lead.program = &program;
  lead.step = nullptr;
  lead.step_timer = 1;
}
