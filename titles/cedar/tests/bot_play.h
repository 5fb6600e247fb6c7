// What the test player of ours chooses in play, from work RAM alone: the
// player's record, the map ahead through the cells' collision words, the
// visible objects of pools A-E. The frame's choice is the program's input
// byte (bit 0 right, 1 left, 2 down, 3 up, 4 attack, 5 jump), which the
// pad source turns into buttons.
// - In stage 5's boss arena his own rules (bot_play_arena.h) come first:
//   on the arch he stands over the nearest open target (else the nearest)
//   and jumps again and again, firing down at it through the arch; a riser
//   within 40 of him he turns to and shoots; at the closing he walks to the
//   flying item.
// - The final stage's rules and mode 6's keeping next
//   (bot_play_endgame.h): on stage 9 he stands off the type-73 boss's
//   core and fires at it, and at its fall holds nothing; in mode 6 he
//   keeps away from mode items of other kinds, 0-5 (jumps over where a
//   jump traced frame by frame clears it, steps back where it would meet
//   it rising, walks up without jumping but where the way asks for a jump
//   and out of a push zone; in a jump over one behind him faces back, so that
//   a strike knocks him on; carried back by a push toward one, jumps on;
//   with one behind him within a strike's knock-back passes a slime only
//   while it sits; with an enemy at hand faces so that a strike's traced
//   knock-back carries him onto none and into no pit; where the traced
//   jump over one would meet another, stands and fires ahead).
// - Stage 0's own rules next (bot_play_stage0.h): the guardian's core
//   gone under when it fights near; in mode 6 fired at level where its
//   height lets a level shot meet it.
// - Airborne he holds the way he goes, firing at the one he faces.
// - Stage 1's lifts (bot_play_stages13.h), before the flyers' shots and
//   the enemies: riding one while it moves he stands; one ahead whose box
//   comes down within his jump before its travel ends he walks to (no
//   further than where no other lift's box reaches), waits under, firing
//   up, and jumps into once it is within his jump; one down at his height
//   before him he waits for to go.
// - A type-23 flyer's shot (types 47-49: a lob, a straight shot, a
//   volley's) ahead within 72 pixels and no more than 40 above his feet:
//   he jumps over it.
// - Riding stage 3's moving bridge, its head (a crush zone) within 40
//   ahead: he jumps on over it; a switch station 33-41 ahead (nearer it
//   holds him on foot): a jump on over it; a type-60 step within 12 of
//   him and 40 of his feet: a jump straight up onto it; riding their row
//   he walks on along it, and let off past its lead over a drop (deeper
//   than a step, no deeper than 64) he walks down off it.
// - The nearest visible enemy within reach (pools A-E, open to shots, not
//   a gunner's body, not below his feet; in mode 6 not one carrying a mode
//   item of another kind) in front or no more than 48 behind (in mode 6
//   not where a strike's knock-back, facing it, would carry him onto such
//   an item or into a pit): he faces it and attacks, up held when it is
//   above him; the attack is pressed every other frame (a press counts
//   once).
//   One within 12 pixels of him both ways (too close for his shots): he
//   jumps on past it (in mode 6 with a mode item of another kind within a
//   strike's knock-back behind him, or within a jump and a bounce ahead,
//   he walks on past it).
//   Firing roots him on the ground: one farther ahead than 48 he jumps
//   toward, firing in the air, unless a pit lies within 128 ahead (in
//   mode 6 with such an item behind him within a knock-back, no jump: he
//   walks on toward one farther than 72 and stands and fires at a nearer
//   one).
//   One whose hit points have not fallen in 120 frames of his attacks he
//   lets be for 600 frames (or until its record runs another routine);
//   a creature's joint he never lets be.
// - In stages 1 and 3 he passes by what never dies (stage 1's ring guards
//   and debris, a gunner's body, a lift) and what is behind him, further
//   than 40 ahead or 24 above (a type-23 flyer: 112 ahead, 96 above; a
//   type-76 rider: 48 behind, 160 ahead, 80 above); there he fires at one
//   far ahead or off his height walking on, and walks to under a rider
//   without firing to stand and fire up there.
// - Stage 5's first area's own rules (bot_play_stage5.h): a nearer reach
//   (he stands and fires within it; a creature's joint he takes as far as
//   elsewhere and jumps toward), no trigger zone or hazard box a target,
//   slimes jumped onto, push zones jumped out of, a dropped creature stood
//   before until its ring has met him, the cliff walked off and fallen
//   straight, a trigger zone on the path jumped over.
// - A rising hazard just ahead off its perch: he waits until it hangs
//   there again (it takes shots but never dies: not a target).
// - A segmented creature: he attacks its joints (its other segments take
//   no hits: not targets) and waits while a segment lies across his way
//   ahead (16-72 on, within 48 of his height), until it sways out of it;
//   one not yet out of the ground (not drawn) holds him not.
// - Riding a lift while it moves he stands (once it stays he walks on); a
//   lift just ahead whose top lies within a jump above him, he jumps onto.
// - A type-79 gunner's solid body just ahead (within 24 of its side) whose
//   top lies above a step and within 40 over his feet: he jumps onto it.
// - A pit ahead (no surface within 48 rows below the foot ahead) or a wall
//   higher than a step: a jump to the right.
// - A ladder cell at his foot whose ladder goes on above: up, once he
//   stands near its middle (where up grips), else a step toward it; in
//   stages 1 and 3 (their ladders lead to ledges over a path that goes on)
//   he walks past it.
// - Stage 7's own rules (bot_play_stage7.h), asked before the flyers'
//   shots: up its long ladders, enemies out of reach above left be, the
//   guardians' low cores fired at crouching (one his fire does not wound
//   walked nearer, in mode 6 at once), a waiting flying item walked to
//   (that on every stage).
// - Otherwise he walks right (onto the items in his way).
#pragma once

#include <cstdint>

namespace cedartest {

enum : uint8_t { kBotRight = 1, kBotLeft = 2, kBotDown = 4, kBotUp = 8, kBotAttack = 16, kBotJump = 32 };
inline constexpr int kBotReach = 160, kBotAbove = 32;

// The choice for this frame; `frame` paces the attack presses.
uint8_t CedarBotChoice(int frame);
// The plain course of a player who presses on: right, a jump every 40
// frames with two attacks in the air (they do not stop him), a ladder
// climbed as CedarBotChoice climbs it.
uint8_t CedarBotPressOn(int frame);
// The map's cell at (x, y) in world pixels: its collision word's surface
// (a probe inside a shape), and its graphics code.
bool CedarBotSolid(int x, int y);
// Whether the way just ahead of him asks for a jump: a wall higher than a
// step, a pit, a gunner's solid body to get onto.
bool CedarBotWayAsksJump(int x, int y);
uint16_t CedarBotCode(int x, int y);

}  // namespace cedartest
