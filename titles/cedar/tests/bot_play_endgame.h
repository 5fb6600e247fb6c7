// The test player's rules for the game's end (bot_play.h and
// bot_player.cpp call them), from work RAM alone:
// - In mode 6 (the mode that opens the final stage after the second lap)
//   on the ground he keeps away from mode items of other kinds (modes
//   0-5; past them points, a life, a gem) at his height (or below him
//   within 48, standing on a height), the nearest first, a jump over it
//   traced frame by frame as his record runs it (his press reaching the
//   step two frames on, his speed till then, the form's jump, the push in
//   the air): where it clears every item's take and comes down past the
//   nearest he jumps; where it would meet the nearest rising he steps
//   back; where it would come down on it, within a jump's length (160), he
//   walks toward it without jumping (a jump toward an enemy would come
//   down on it), but where the way asks for a jump (a wall, a pit, a
//   gunner's body to get onto: the jump lands there; a wall higher than an
//   item's reach lifts him over it) and out of a push zone holding him
//   back with the item farther than 120. In a jump going right, one behind him within a
//   strike's knock-back (96; none ahead as near) he turns to face back,
//   flying on: a strike knocks him away from the side he faces, on past
//   it. Carried back on the ground (a push zone's push beating his walk),
//   one behind him within 48: he jumps on (the zone lets go of him in the
//   air).
// - In mode 6 on the ground, where a strike (its knock-back traced: 2 a
//   frame away from the side he faces, up and down its arc to the
//   ground) would carry him onto such an item or into a pit (no ground
//   met) were he to face left, he turns to no enemy behind him and fires
//   at none there; with an enemy at hand (40 to his side, 24 below to 56
//   over his feet; a slime only where no such item lies behind him, one
//   on top of him only once he faces left) and such an item or a pit
//   where a strike would knock him one way and not the other, he faces
//   so that it knocks him the safe way (standing, facing left). Where the
//   traced jump clears the nearest item ahead only to meet another's take,
//   he stands and fires ahead instead.
// - In mode 6 an enemy carrying such an item he lets be (killed, it lets
//   the item go, thrown up to come down about him).
// - In mode 6 with such an item behind him within a strike's knock-back
//   (96): he jumps toward no enemy (one farther than 72 he walks on to,
//   nearer he stands and fires), walks on past one on top of him (so too
//   with one ahead within a jump and a bounce, 240), and a slime just
//   ahead he jumps over only while it sits until he is past, walks up to
//   only while it sits long enough, and otherwise waits for where its hop
//   cannot reach him (stepping back, with room before the item).
// - On the final stage (9), once the type-73 boss's core is out he stands
//   off 160-176 to its left (his level shots reach it from there, over
//   the bridge), faces it and fires; at the boss's fall he holds nothing:
//   he stays on the carrier he stands on (a bridge link, a boss platform)
//   or, in the air, comes down onto what lies below and stands there.
// - In the ranking's name entry he reads the grid and the cursor on the
//   first plane and the record's column and row, moves the cursor one
//   press at a time (one frame in four) the short way round to the next
//   letter of his name, enters it with cross, and at the name's end
//   enters the end key.
#pragma once

#include <cstdint>

namespace cedartest {

// The name he enters.
inline constexpr char kBotName[] = "BOT";

// Mode 6's keeping, or -1: the other rules choose.
int CedarBotModeKeep(int frame, int x, int y);
// In mode 6, whether `o` carries a mode item of another kind (killed, it
// lets the item go, thrown up to come down about him): no target of his.
bool CedarBotModeKeepSpares(uint32_t o);
// In mode 6 on the ground, a mode item of another kind or a pit where a
// strike would knock him were he to face left (it knocks him right): he
// turns to no enemy behind him, nor fires at one there.
bool CedarBotModeKeepFacesNotBack(int x, int y);
// In mode 6, a mode item of another kind within a knock-back's reach
// behind him at his height: no jump toward an enemy.
bool CedarBotModeKeepStands(int x, int y);
// In mode 6, such an item behind him so, or ahead within a jump and a
// bounce off an enemy: no jump past an enemy on top of him.
bool CedarBotModeKeepWalksOn(int x, int y);
// The final stage's choice for this frame, or -1.
int CedarBotStage9Choice(int frame, int x, int y);
// Whether the name entry takes his input now, and its choice (the pad's
// program bits: directions and kBotJump for cross).
bool CedarBotInNameEntry();
uint8_t CedarBotNameEntryChoice(int frame);
// What of the game's end came about this frame, for his log (one note a
// frame), or null: after a stage's clear the next one's play begun (its
// opening over), the laps done counted up, the boss's core out and
// destroyed, the pad taken, a cast screen begun, the name entry begun,
// the ranking with the name entered.
const char* CedarBotEndgameNote();

}  // namespace cedartest
