// The first-stage guardian as cedar_driven's "guardian" step and the test
// player's watch print it.
#pragma once

// Prints "guardian FRAME members=M core=R/S hp=H turret=R/S pattern=P
// base=R/S x=X mount=R/S fx=E bursts=B pieces=N flyer=F": the guardian's
// count, its members' routines and sub-states, the core's hit points, the
// turret's pattern, the base's x; the turret's effects, the burst effects
// and launched pieces alive; the flying items of pool D.
void cedar_driven_print_guardian(int frame);
