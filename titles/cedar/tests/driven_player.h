// The driver's steps for the player's whole-module runs (driven_module.cpp
// names them with the others):
//   hero        prints "hero FRAME x=X y=Y hook=H input=I state=S posture=P
//               form=F frame=N hidden=D untouchable=U pieces=A companion=C
//               lives=L stage=S" (his place, the routines his player and
//               input hooks hold by name, his state, posture, form and
//               frame bytes, the hidden and untouchable bytes, the armour
//               pieces out, the aura companion's routine: - none, i idle,
//               a the first aura, b the second)
//   hook H R    the player hook (H = 0) or the input hook (1) := routine R
//               (0 the weakening's start, 1 the morph's, 2 the form gain,
//               3 the stage-end item's start, 4 the item pose's start,
//               5 the death a striking object brings)
//   special M   his mode := M and his special action asked for
//   aura R F    the aura request and the full aura bytes := R and F
//   strike      struck as the families strike him (unless he is hit,
//               dying or untouchable), whatever guards him from them
#pragma once

#include "tests/support/module_driver.h"

namespace cedartest {

// Takes the step when it is one of the above.
bool PlayerDriverStep(const moduledriver::Step& s, int frame);

}  // namespace cedartest
