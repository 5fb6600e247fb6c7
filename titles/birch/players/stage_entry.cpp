// Game-flow state 6, the entry into a stage: the four steps of the stage's
// route-map screen, one a pass, by the flow's sub-state word.
#include "titles/birch/objects/stages.h"

namespace {
const Routine BirchStageEntryTable[4] = {birch_stage_intro_begin, birch_stage_intro_show, birch_stage_intro_wait,
                                         birch_stage_intro_end};
}  // namespace

void birch_flow_stage_entry() {
  const uint32_t step = rd16(BirchA5() + birch::kFlowSubState) / 2;
  // Only the steps themselves write the sub-state: 0, 2, 4 or 6.
  if (step < 4) BirchStageEntryTable[step]();
}
