// The test player's rules of his own for stage 7 (bot_play.h calls them):
// - A ladder's foot at his feet: up (stage 7's climbs are longer than the
//   shared rule looks for the other end).
// - An enemy more than a jump's reach above him (the soldiers' and
//   hornets' flights over the path) he leaves be and walks on, but for
//   the type-71 boss's parts.
// - A stage-group-4 guardian's member 16-48 below his feet within reach
//   (the pairs' cores stand under his level shots): he faces it and fires
//   crouching, unless a type-81 crawler fights within reach. One whose
//   hit points have not fallen in 600 frames of his fire he walks to
//   within 100 of (from farther off his shots miss it), then fires again;
//   in mode 6 (two level shots out at most, each flying till it leaves
//   the view) he walks to within 100 of it at once.
// - He stands and fires at what he faces, at any distance.
// - A flying item waiting on the ground (the stage's end, where the
//   boss's item comes down): he walks to it, either way. The same on every
//   stage (stage 0's guardian's item can wait behind him).
#pragma once

#include <cstdint>

namespace cedartest {

// On stage 7, an enemy (object o, dy above his feet) he leaves be.
bool CedarBotStage7LeavesBe(uint32_t o, int dy);
// On stage 7 he stands and fires at what he faces rather than jump toward
// it (the crawlers fight in their arenas by the pairs' trenches, which a
// jump would carry him past).
bool CedarBotStage7StandsToFire();
// Stage 7's choice for this frame, or -1: the shared rules choose.
int CedarBotStage7Choice(int frame, int x, int y);
// On any stage, a flying item waiting on the ground: he walks to it (a
// wall on his way jumped), or -1 when none waits.
int CedarBotToFlyingItem(int frame, int x, int y);
// What of stage 7 came about this frame, for his log (one note a frame),
// or null: a guardians' pair fallen, their event, the crawlers' stretch
// passed, the type-71 boss dying, the flying item out and taken.
const char* CedarBotStage7Note();

}  // namespace cedartest
