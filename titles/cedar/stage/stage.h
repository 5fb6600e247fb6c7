// The step stage's machinery: the carriers' steps (riding, the second
// rider, carried pool-F objects and their release), the step emitters
// and their steps, the moving bridge and the suction catcher. Routines of
// the program over the registers and the image, the current object in a1.
#pragma once

#include "titles/cedar/machine/objects.h"

// ---- Carriers: the current object is a step (types 56, 58, 60, 54, 47) or
// a bridge link (43); the kind's constants follow its type ---------------------------

void cedar_step_ride();
void cedar_step_rider2();
void cedar_step_carry();
// The release scan of a retiring carrier.
void cedar_step_release();
// The release scan, type +8 := 8, the step type's counter - 1, back to pool E.
void cedar_step_retire();
// Kind 47's release scan, which the native cedar_obj_retire_e runs.
void cedar_step47_release();

// ---- Step emitters (entries of the step stage's set-up table) and steps -------------

void cedar_stepgen55();
void cedar_stepgen57();
void cedar_stepgen59();
void cedar_stepgen54();
void cedar_stepgen46();
void cedar_step56();
void cedar_step58();
void cedar_step60();
void cedar_step54();
void cedar_step47();

// ---- The moving bridge ------------------------------------------------------------------

void cedar_bridge43_setup();
void cedar_bridge43_head();
void cedar_bridge43_link();

// ---- The suction catcher (set up by the native cedar_obj_setup39) --------------------

void cedar_catcher39();
