// The run loops of the three 96-byte stores (cedar_obj_run_f, _g and _96
// are neighbours.h's): each walks its store in address order for its used
// count (and never past the store's end), calls each object's routines
// through +52 and its offset words, draws it and retires it.
//
// Pool F: a plain object (+38) has its base routine called and nothing
// else; any other runs its one-shot call (+9 bit 3), the retire request,
// the delayed call or wake (+18 bits 1, 2; +15), the timed call (+18 bit
// 6; +31), its script (the third stepper's frames; 240 the end, 241 one
// user of slot 2 fewer, 242-249 and 253 +19's edit), its motion, the
// contact step (+19 bit 0), the draw and the retire when unseen (+18 bit
// 0). A routine it calls goes on by its resume code: 0 ends the whole
// pass, cedar_resume_f_anim(2) the animation step, cedar_resume_f_script
// the script at a0.
#pragma once

// The release of bank slot 2 once nothing uses it: no family-7 object
// left, the player not in mode 6 and no user counted: its request and the
// hold byte +0x962 := 0.
void cedar_slot2_release_test();
