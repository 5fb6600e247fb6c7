// Stand-in for DAMSON's character select screens, which replaces this file.
#include "titles/damson/standins/select_screens.h"

ScreenStepRecord screen_steps;

void demo_steps_clear() {
  ScreenStepRecord& r = screen_steps;
  r.step = r.sub_step = 0;
  r.unused[0] = r.unused[1] = 0;
  r.countdown = 0;
  r.zero = r.join_mask = 0;
  r.wait = 0;
  r.pick = r.assist = r.start_delay = r.win_quote = 0;
}
