// Stand-in until DAMSON's title flow and ending sequence (subsystem 17)
// replace it.
#include "titles/damson/standins/ending_flow.h"

#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"

void eff_sweep_and_draw() {
  screen_layers_reset();
  eff_run_selected_routines();
  screen_layers_emit();
}

void stage_pal_setup() { pal_tables_default(); }
