// Stand-in until the closing fight pages and the cast roll are built: both
// finales end at once, and the ending goes on to its end.
#include "titles/damson/standins/ending_finale.h"

#include "titles/damson/demo/ending_flow.h"

namespace {
void FinaleEnd() {
  ++flow_step();
  flow_sub() = 0;
}
}  // namespace

void ending_fight_run() { FinaleEnd(); }
void cast_roll_run() { FinaleEnd(); }
