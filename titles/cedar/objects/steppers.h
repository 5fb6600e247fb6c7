// The script steppers' one step over the one script reader, for the
// steppers' forms: the frame timer counts down (kFrame), or the script is
// read from +44 until it stops, a call going on at the place its routine
// leaves in a0 (with `calls_need_script_bit`, only while the routine left
// +18 bit 3 set; else kHeld). An operand outside its table, or a run of
// control entries past the reader's bound, ends the step (kFault, said by
// the reader).
#pragma once

#include "titles/cedar/objects/script.h"

CedarScriptStop cedar_script_step(const CedarScriptRules& rules, bool calls_need_script_bit);
