/*
 * Turns the start offsets of the stage scripts into pointers into the one shared event array, the
 * demonstration's script coming after the numbered ones.
 */
#include "titles/larch/data/programs.h"

#include "larch_programs.inc"

const StageEvent* const kLarchScriptTable[kLarchScripts] = {
    &kLarchScriptEvents[kLarchScriptStarts[0]],  &kLarchScriptEvents[kLarchScriptStarts[1]],
    &kLarchScriptEvents[kLarchScriptStarts[2]],  &kLarchScriptEvents[kLarchScriptStarts[3]],
    &kLarchScriptEvents[kLarchScriptStarts[4]],  &kLarchScriptEvents[kLarchScriptStarts[5]],
    &kLarchScriptEvents[kLarchScriptStarts[6]],  &kLarchScriptEvents[kLarchScriptStarts[7]],
    &kLarchScriptEvents[kLarchScriptStarts[8]],  &kLarchScriptEvents[kLarchScriptStarts[9]],
    &kLarchScriptEvents[kLarchScriptStarts[10]], &kLarchScriptEvents[kLarchScriptStarts[11]],
};
const StageEvent* const kLarchDemoScript = &kLarchScriptEvents[kLarchScriptStarts[kLarchScripts]];

// Valid for k from 0 to kLarchScripts, since the starts hold one closing entry past the
// demonstration's.
size_t larch_script_length(int32_t k) { return kLarchScriptStarts[k + 1] - kLarchScriptStarts[k]; }
