// GINKGO's tick step: the forced tick of an idle scheduler takes effect on
// the next pass.
#include "titles/ginkgo/kernel/tick_step.h"

#include "titles/sequoia/kernel/tasks.h"

int32_t ginkgo_tick_step(int32_t* idle) {
  const int32_t on = sequoia_task_enabled, ticks = sequoia_task_ticks;
  if (on == 1 && ticks <= 0 && ++*idle == 2) {
    *idle = 0;
    ++sequoia_task_ticks;
  }
  return ticks;
}
