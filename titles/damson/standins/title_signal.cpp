// Stand-in until the whole-module tests' scripts are timed to the title's
// build-up (DAMSON's title and attract screen works).
#include "titles/damson/standins/title_signal.h"

#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

void title_signal_standin() {
  WorkRecord* w = cur_effect();
  if (++w->timer16 == 60) stage_state.effects_signal |= int8_t(0x81);
}
