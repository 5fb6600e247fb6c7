// LARCH's stage bosses built so far (titles/larch/data/README.md): the
// stage 10 boss (kind 0x6A), the fort's cannon wagon, and its fan bullets;
// the stage 7 boss (kind 0x65), a gunslinger, and its bullet pairs; the
// stage 5 boss (kind 0x63), the mine's dynamiter, and its tracking shots;
// the stage 4 boss (kind 0x64), a knife thrower, and its knives; bosses E
// (kind 0x66, stage 8, a mountain man) and C (kind 0x62, stage 9, the
// bridge's gunner) with their volleys; bosses D (kind 0x69, stage 1, the
// town's marshal gone bad) and F (kind 0x6B, stage 6, the ghost town's
// phantom) with their shots and spreads; bosses A (kind 0x60, stage 2,
// the canyon's leaper) and B (kind 0x68, stage 3, the railway's pouncer);
// moves and lengths ours where the game names the programs by role.
#include <initializer_list>

#include "tools/larch_data/enemies.h"

namespace larchdata {

namespace {

// Fills two tables with plain data for ten bosses and their shots: motion programs in p and spawn
// templates in t. A program is a list of steps (frames, picture, colour, dx, dy, with positive dy
// upward) closed by marker steps, plus one link. kCall uses the link as a routine number, kChain
// uses it as the index of the next program, and kEnd closes the list. Templates name programs by
// absolute index, base plus offset, so both tables depend on the same constants. Slots are written
// in place and none is added, so both vectors must already be large enough.
constexpr Step kEnd = {254, 0, 0, 0, 0}, kChain = {255, 0, 0, 0, 0}, kCall = {0, 0, 0, 0, 0};

// The fan's three rows (aim up to 14, 15-17, above 17): five directions
// each, a pixel or two a frame.
constexpr int8_t kFans[3][5][2] = {
    {{2, -1}, {2, -2}, {1, -2}, {0, -2}, {-1, -2}},
    {{1, -2}, {1, -1}, {0, -2}, {-1, -1}, {-1, -2}},
    {{1, -2}, {0, -2}, {-1, -2}, {-2, -2}, {-2, -1}},
};

// The fall four bosses end with: three poses, four blinks, a long last pose.
void SetFallingSteps(Motion& m, uint8_t colour) {
  // Replaces the steps but leaves link as it was, which does no harm because neither kCall nor
  // kChain appears here. The whole fall lasts 30 + 4 * 6 + 40 = 94 frames, and its one moving step
  // lifts the figure 10 pixels.
  m.steps = {{10, 176, colour, 0, 0}, {10, 178, colour, 0, 1}, {10, 180, colour, 0, 0}};
  for (int n = 0; n < 4; ++n) {
    // The blank comes first in each pair, so the loop ends on picture 182 and runs into the long
    // hold without a gap.
    m.steps.push_back({3, 0, colour, 0, 0});
    m.steps.push_back({3, 182, colour, 0, 0});
  }
  m.steps.push_back({40, 182, colour, 0, 0});
  m.steps.push_back(kEnd);
}

}  // namespace

// Declared ahead because AddBossPrograms calls these before their definitions below.
void AddBoss65Programs(std::vector<Motion>& p);
void AddBoss63Programs(std::vector<Motion>& p);
void AddBoss64Programs(std::vector<Motion>& p);
void AddBossECPrograms(std::vector<Motion>& p);
void AddBossDFPrograms(std::vector<Motion>& p);
void AddBossABPrograms(std::vector<Motion>& p);

void AddBossPrograms(std::vector<Motion>& p) {
  AddBoss65Programs(p);
  AddBoss63Programs(p);
  AddBoss64Programs(p);
  AddBossECPrograms(p);
  AddBossDFPrograms(p);
  AddBossABPrograms(p);
  // Offsets from here on are relative to this boss's base. The pointer holds only while p is not
  // resized.
  Motion* b = &p[kProgBoss6a];
  constexpr uint8_t kLook = 98, kColour = 15;
  // 40 frames at -2 bring the boss down 80 pixels, from the template's y of 255 to 175.
  b[kBoss6aEntry] = {{{40, kLook, kColour, 0, -2}, kCall, kEnd}, kRoutineBoss6aFireA};
  // F1 and F2 undo each other: F1 moves 60 right and 30 down, F2 60 left and 30 up. Changing one
  // alone would make the boss drift across repeated passes.
  b[kBoss6aF1] = {{{30, kLook, kColour, 1, 0}, {30, kLook, kColour, 1, -1}, kCall, kEnd}, kRoutineBoss6aFireB};
  b[kBoss6aF2] = {{{30, kLook, kColour, -1, 0}, {30, kLook, kColour, -1, 1}, kCall, kEnd}, kRoutineBoss6aFireB};
  // G1 climbs 40 while moving 40 right and G2 comes straight back 40 left, so the pair together
  // gains 40 pixels of height.
  b[kBoss6aG1] = {{{40, kLook, uint8_t(kColour - 1), 1, 1}, kCall, kEnd}, kRoutineBoss6aFireA};
  b[kBoss6aG2] = {{{40, kLook, uint8_t(kColour - 1), -1, 0}, kCall, kEnd}, kRoutineBoss6aFireA};
  SetFallingSteps(b[kBoss6aFinal], kColour);
  // A death program has no pose of its own. It calls the hit routine at once, and no link here
  // leads to the final program, so that choice rests with the routine.
  b[kBoss6aDeath] = {{kCall, kEnd}, kRoutineBoss6aHit};
  for (int row = 0; row < 3; ++row) {
    for (int k = 0; k < 5; ++k) {
      // Rows are packed five to a row: row 2, k 3 lands at offset 13 from kBoss6aFan.
      const uint32_t n = kBoss6aFan + uint32_t(5 * row + k);
      // The link is the program's own absolute index, so the shot repeats its 200-frame step for
      // as long as it lives. The base must be added here, because n alone is only an offset from
      // b.
      b[n] = {{{200, 212, 2, kFans[row][k][0], kFans[row][k][1]}, kChain}, kProgBoss6a + n};
    }
  }
}

void AddBoss65Programs(std::vector<Motion>& p) {
  Motion* b = &p[kProgBoss65];
  constexpr uint8_t kLook = 100, kColour = 13;
  // Entries 0-7 by octant (0 up, 2 right, 4 down, 6 left); 8-10 rightward
  // and 11-13 leftward, shielded.
  constexpr int8_t kMoves[14][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0},
                                    {-1, 1}, {1, 1}, {2, 0}, {1, -1}, {-1, 1}, {-2, 0}, {-1, -1}};
  for (int e = 0; e < 14; ++e) {
    // Colour 12 instead of 13 is what sets the shielded entries 8-13 apart from the open ones.
    const uint8_t colour = uint8_t(e < 8 ? kColour : kColour - 1);
    // The picture changes halfway through the 24 frames while the speed stays the same. Entry 2
    // covers 24 pixels to the right, and entry 9, at two pixels a frame, covers 48.
    b[kBoss65Move + uint32_t(e)] = {{{12, kLook, colour, kMoves[e][0], kMoves[e][1]},
                                     {12, uint8_t(kLook + 16), colour, kMoves[e][0], kMoves[e][1]}, kCall, kEnd},
                                    kRoutineBoss65Decide};
  }
  for (int f = 0; f < 9; ++f) {
    // All nine programs hold the same still pose, so only the program's index tells one firing
    // direction from another. Merging them would lose that.
    b[kBoss65Firing + uint32_t(f)] = {{{16, uint8_t(kLook + 16), kColour, 0, 0}, kCall, kEnd}, kRoutineBoss65Exit};
  }
  // The two entries mirror each other, 80 pixels inward in 40 frames. The template's x of 0 suits
  // this one, which ends at x 80.
  b[kBoss65EntryLeft] = {{{40, kLook, kColour, 2, 0}, kCall, kEnd}, kRoutineBoss65Decide};
  b[kBoss65EntryRight] = {{{40, kLook, kColour, -2, 0}, kCall, kEnd}, kRoutineBoss65Decide};
  SetFallingSteps(b[kBoss65Final], kColour);
  b[kBoss65Death] = {{kCall, kEnd}, kRoutineBoss65Hit};
  // By direction from the right round to the left (entries 4 and 5 share).
  constexpr int8_t kShots[9][2] = {{2, 0}, {2, -1}, {2, -2}, {1, -2}, {0, -2}, {-1, -2}, {-2, -2}, {-2, -1}, {-2, 0}};
  for (int s = 0; s < 9; ++s) {
    // After 4 frames the bullet hands over to a routine instead of chaining to itself, so how long
    // it flies is decided there and not by this list.
    b[kBoss65Bullet + uint32_t(s)] = {{{4, 212, 2, kShots[s][0], kShots[s][1]}, kCall, kEnd}, kRoutineBulletLoop};
  }
  // With no kCall or kChain in the list, the link of 0 is not used.
  b[kBoss65Burst] = {{{2, 213, 2, 0, 0}, {2, 214, 2, 0, 0}, {2, 215, 2, 0, 0}, kEnd}, 0};
}

void AddBoss63Programs(std::vector<Motion>& p) {
  Motion* b = &p[kProgBoss63];
  constexpr uint8_t kLook = 134, kColour = 9;
  constexpr int8_t kMoves[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
  for (int e = 0; e < 8; ++e) {
    // Each move lasts 32 frames and so covers 32 pixels along each axis it uses. The template
    // borrows entry 4, straight down, as the boss's way in.
    b[kBoss63Move + uint32_t(e)] = {{{16, kLook, kColour, kMoves[e][0], kMoves[e][1]},
                                     {16, uint8_t(kLook + 16), kColour, kMoves[e][0], kMoves[e][1]}, kCall, kEnd},
                                    kRoutineBoss63Turn};
  }
  // The attack and the pose differ in picture and length, and above all in the routine they end
  // in: 20 frames lead to Fire, 16 to Throw. Both show colour 10 instead of the walking 9.
  b[kBoss63Attack] = {{{20, kLook, uint8_t(kColour + 1), 0, 0}, kCall, kEnd}, kRoutineBoss63Fire};
  b[kBoss63Pose] = {{{16, uint8_t(kLook + 16), uint8_t(kColour + 1), 0, 0}, kCall, kEnd}, kRoutineBoss63Throw};
  // Entries 0 and 1 go right and left on the level, 2 and 3 do the same while climbing. Each runs
  // 24 frames.
  constexpr int8_t kFollow[4][2] = {{1, 0}, {-1, 0}, {1, 1}, {-1, 1}};
  for (int f = 0; f < 4; ++f) {
    b[kBoss63Follow + uint32_t(f)] = {{{24, kLook, kColour, kFollow[f][0], kFollow[f][1]}, kCall, kEnd}, kRoutineBoss63Turn};
  }
  SetFallingSteps(b[kBoss63Final], kColour);
  b[kBoss63Death] = {{kCall, kEnd}, kRoutineBoss63Hit};
  // The tracking shots by index 0-8, from the right round to the left.
  constexpr int8_t kShots[9][2] = {{2, -1}, {2, -2}, {1, -2}, {1, -2}, {0, -2}, {-1, -2}, {-1, -2}, {-2, -2}, {-2, -1}};
  for (int s = 0; s < 9; ++s) {
    // Chains to itself by absolute index, so no routine steers the shot after launch. Indices 2
    // and 3 share a velocity, as do 5 and 6, so nine indices give seven different paths.
    b[kBoss63Bullet + uint32_t(s)] = {{{200, 212, 4, kShots[s][0], kShots[s][1]}, kChain}, kProgBoss63 + kBoss63Bullet + uint32_t(s)};
  }
  b[kBoss63Burst] = {{{2, 213, 4, 0, 0}, {2, 214, 4, 0, 0}, {2, 215, 4, 0, 0}, kEnd}, 0};
}

void AddBoss64Programs(std::vector<Motion>& p) {
  Motion* b = &p[kProgBoss64];
  constexpr uint8_t kLook = 132, kColour = 7;
  constexpr int8_t kMoves[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
  // For the shielded entries m picks the straight directions only: 9 gives 2 (right), 10 gives 4
  // (down), 11 gives 6 (left), and 13-15 repeat 9-11.
  for (int e = 0; e < 16; ++e) {
    // 8-15 shielded, 12 holding 8's move; the fifth (down) left out of the row.
    const int m = e < 8 ? e : e == 12 ? 0 : (2 * (e - 8)) % 8;
    const bool shielded = e >= 8;
    // Open moves go straight back to Decide. Shielded ones end in the Close routine instead, and
    // the closing pose below is the program that returns to Decide from the shielded colour.
    b[kBoss64Move + uint32_t(e)] = {{{20, kLook, uint8_t(shielded ? kColour - 1 : kColour), kMoves[m][0], kMoves[m][1]},
                                     kCall, kEnd},
                                    shielded ? kRoutineBoss64Close : kRoutineBoss64Decide};
  }
  b[kBoss64Fifth] = {{{20, kLook, kColour - 1, 0, -1}, kCall, kEnd}, kRoutineBoss64Close};
  b[kBoss64Closing] = {{{10, uint8_t(kLook + 16), kColour - 1, 0, 0}, kCall, kEnd}, kRoutineBoss64Decide};
  // The wind-up of 14 frames ends in the Throw routine, and the release pose of 10 frames then has
  // its own way back to Decide.
  b[kBoss64Throwing] = {{{14, uint8_t(kLook + 16), kColour, 0, 0}, kCall, kEnd}, kRoutineBoss64Throw};
  b[kBoss64Release] = {{{10, kLook, kColour, 0, 0}, kCall, kEnd}, kRoutineBoss64Decide};
  SetFallingSteps(b[kBoss64Final], kColour);
  b[kBoss64Death] = {{kCall, kEnd}, kRoutineBoss64Hit};
  // K0-K4 fly down, leaning from left to right.
  for (int k = 0; k < 5; ++k) {
    // k - 2 turns 0-4 into a sideways speed of -2 to 2, so knife 2 falls straight. The fly routine
    // gets control after 4 frames.
    b[kBoss64Knife + uint32_t(k)] = {{{4, 161, 3, int8_t(k - 2), -3}, kCall, kEnd}, kRoutineKnifeFly};
  }
  constexpr int8_t kTurns[4][2] = {{1, -1}, {-1, -1}, {2, 0}, {-2, 0}};
  for (int t = 0; t < 4; ++t) {
    // A turning knife drifts for 6 frames, down a diagonal or level to one side, before the aim
    // routine is called.
    b[kBoss64KnifeTurn + uint32_t(t)] = {{{6, 161, 3, kTurns[t][0], kTurns[t][1]}, kCall, kEnd}, kRoutineKnifeAim};
  }
  constexpr int8_t kAim[16][2] = {{0, 3}, {1, 3}, {2, 2}, {3, 1}, {3, 0}, {3, -1}, {2, -2}, {1, -3},
                                  {0, -3}, {-1, -3}, {-2, -2}, {-3, -1}, {-3, 0}, {-3, 1}, {-2, 2}, {-1, 3}};
  // Both tables hold the same 16 directions clockwise from straight up, so 4 is right, 8 down and
  // 12 left. An aimed knife's index is 16 * table + direction.
  for (int table = 0; table < 2; ++table) {
    for (int a = 0; a < 16; ++a) {
      const uint32_t n = kBoss64KnifeAimed + uint32_t(16 * table + a);
      const int8_t slow = table == 0 ? 1 : 0;  // the second knife a little slower
      // Table 0 takes one off the size of dx and leaves dy alone: {3, 1} becomes {2, 1} and {-1,
      // -3} becomes {0, -3}. The sign test keeps a dx of 0 at 0, so straight up and straight down
      // are equal in both tables.
      b[n] = {{{200, 161, 3, int8_t(kAim[a][0] - (kAim[a][0] > 0 ? slow : kAim[a][0] < 0 ? -slow : 0)), kAim[a][1]}, kChain},
              kProgBoss64 + n};
    }
  }
}

namespace {

// A final program: `lead` steps, then `blinks` steps in place alternating
// nothing and the wreck for 2 and 3 frames, the wreck `last` frames, end.
Motion Final(std::initializer_list<Step> lead, int blinks, uint8_t last, uint8_t colour) {
  Motion m{std::vector<Step>(lead), 0};
  // Even n shows nothing for 2 frames, odd n the wreck for 3. An odd count ends on a blank, so the
  // long last pose appears as one more blink: 7 blinks take 4 * 2 + 3 * 3 = 17 frames.
  for (int n = 0; n < blinks; ++n) m.steps.push_back({uint8_t(n % 2 == 0 ? 2 : 3), uint8_t(n % 2 == 0 ? 0 : 180), colour, 0, 0});
  m.steps.push_back({last, 180, colour, 0, 0});
  m.steps.push_back(kEnd);
  return m;
}

// Directions 0-7 as boss A's actions: up, up-right ... up-left.
constexpr int8_t kDirs[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

}  // namespace

void AddBossECPrograms(std::vector<Motion>& p) {
  Motion* e = &p[kProgBossE];
  constexpr uint8_t kLookE = 96, kColourE = 12;
  e[kBossEEntry] = {{{28, kLookE, kColourE, 0, -1}, kCall, kEnd}, kRoutineBossEDecide};
  for (int set = 0; set < 2; ++set) {
    for (int d = 0; d < 8; ++d) {
      // The two sets fly the same eight courses and differ only in picture, 96 against 112. Set 1,
      // direction 2 is offset 10.
      e[kBossECourse + uint32_t(8 * set + d)] = {
          {{28, uint8_t(kLookE + 16 * set), kColourE, kDirs[d][0], kDirs[d][1]}, kCall, kEnd}, kRoutineBossEDecide};
    }
  }
  e[kBossERecovery] = {{{12, kLookE, kColourE, 0, 1}, kCall, kEnd}, kRoutineBossEDecide};
  // The wreck rises 10 and then 20 pixels before it blinks. The program lasts 40 + 17 + 70 = 127
  // frames.
  e[kBossEFinal] = Final({{10, 176, kColourE, 0, 0}, {10, 178, kColourE, 0, 1}, {10, 178, kColourE, 0, 2},
                          {10, 180, kColourE, 0, 0}},
                         7, 70, kColourE);
  e[kBossEDeath] = {{kCall, kEnd}, kRoutineBossEHit};
  // The volleys' two bullets by aim band (<= 14, 15-17, >= 18): a loop of
  // two frames, a / b.
  constexpr int8_t kLoops[6][4] = {{2, -2, 2, -2}, {2, -3, 1, -3}, {0, -3, 0, -3},
                                   {0, -3, 0, -3}, {-2, -3, -1, -3}, {-2, -2, -2, -2}};
  for (int b = 0; b < 6; ++b) {
    const int8_t* v = kLoops[b];
    Motion& m = e[kBossEBullet + uint32_t(b)];
    // Both branches last 2 frames, so the loop routine is called at the same pace whichever one a
    // bullet uses.
    if (v[0] == v[2] && v[1] == v[3]) {
      m.steps = {{2, 212, 3, v[0], v[1]}};
    } else {
      // Alternating two speeds gives a fraction of a pixel that whole steps cannot: {2, -3} and
      // {1, -3} average 1.5 sideways and 3 down a frame.
      m.steps = {{1, 212, 3, v[0], v[1]}, {1, 212, 3, v[2], v[3]}};
    }
    m.steps.push_back(kCall);
    m.steps.push_back(kEnd);
    m.link = kRoutineBulletLoop;
  }
  e[kBossEFade] = {{{4, 213, 3, 0, 0}, {4, 214, 3, 0, 0}, {4, 215, 3, 0, 0}, kEnd}, 0};

  Motion* c = &p[kProgBossC];
  constexpr uint8_t kLookC = 100, kColourC = 11;
  // The boss descends 48 pixels smoothly, then 8 more in four jerks of 2 frames moving and 2
  // still, which takes it from y 255 to 199 in 64 frames. The jerks match the rhythm of the
  // courses below.
  c[kBossCEntry] = {{{48, kLookC, kColourC, 0, -1}, {2, kLookC, kColourC, 0, -1}, {2, kLookC, kColourC, 0, 0},
                     {2, kLookC, kColourC, 0, -1}, {2, kLookC, kColourC, 0, 0}, {2, kLookC, kColourC, 0, -1},
                     {2, kLookC, kColourC, 0, 0}, {2, kLookC, kColourC, 0, -1}, {2, kLookC, kColourC, 0, 0}, kCall, kEnd},
                    kRoutineBossCDecide};
  for (int pose = 0; pose < 3; ++pose) {
    for (int d = 0; d < 8; ++d) {
      // 2-frame steps of 1 pixel a frame (2 sideways) between 2 still frames.
      const int8_t dx = int8_t(2 * kDirs[d][0]), dy = kDirs[d][1];
      const uint8_t look = uint8_t(kLookC + 16 * (pose == 1 ? 1 : 0));
      // Steps are appended to the slot, not assigned, so the slot must be empty beforehand.
      // Filling the same table twice would double every course.
      Motion& m = c[kBossCCourse + uint32_t(8 * pose + d)];
      for (int n = 0; n < 4; ++n) {
        // Pose 1 changes the picture and pose 2 the colour byte, 11 | 0x10 = 27. In 16 frames a
        // course covers 16 pixels sideways but only 8 up or down.
        m.steps.push_back({2, look, uint8_t(kColourC | (pose == 2 ? 0x10 : 0)), dx, dy});
        m.steps.push_back({2, look, uint8_t(kColourC | (pose == 2 ? 0x10 : 0)), 0, 0});
      }
      m.steps.push_back(kCall);
      m.steps.push_back(kEnd);
      m.link = kRoutineBossCDecide;
    }
  }
  c[kBossCRecovery] = {{{12, kLookC, kColourC, 0, 1}, kCall, kEnd}, kRoutineBossCDecide};
  // This wreck sinks 30 pixels, where those of bosses D, E and F rise.
  c[kBossCFinal] = Final({{20, 176, kColourC, 0, 0}, {10, 178, kColourC, 0, -1}, {10, 178, kColourC, 0, -2}}, 7, 70, kColourC);
  c[kBossCDeath] = {{kCall, kEnd}, kRoutineBossCHit};
  // Its bullets by aim band, two each; the middle pair alternates frame by
  // frame, and all fly until they leave the field.
  c[kBossCBullet + 0] = {{{200, 212, 4, 3, -3}, kChain}, kProgBossC + kBossCBullet + 0};
  // Each of these links must name its own slot. A copied line with a stale number would make the
  // bullet change course when its step runs out.
  c[kBossCBullet + 1] = {{{200, 212, 4, 2, -4}, kChain}, kProgBossC + kBossCBullet + 1};
  // The one-frame steps alternate dx between 1 and 0, which averages half a pixel sideways a
  // frame, and the chain then starts the pair again.
  c[kBossCBullet + 2] = {{{1, 212, 4, 1, -4}, {1, 212, 4, 0, -4}, kChain}, kProgBossC + kBossCBullet + 2};
  c[kBossCBullet + 3] = {{{1, 212, 4, -1, -4}, {1, 212, 4, 0, -4}, kChain}, kProgBossC + kBossCBullet + 3};
  c[kBossCBullet + 4] = {{{200, 212, 4, -2, -4}, kChain}, kProgBossC + kBossCBullet + 4};
  c[kBossCBullet + 5] = {{{200, 212, 4, -3, -3}, kChain}, kProgBossC + kBossCBullet + 5};
}

void AddBossDFPrograms(std::vector<Motion>& p) {
  Motion* d = &p[kProgBossD];
  constexpr uint8_t kLookD = 128, kColourD = 6;
  d[kBossDEntry] = {{{96, kLookD, kColourD, 0, 0}, kCall, kEnd}, kRoutineBossDDecide};
  // The first 12 frames are still, and only the second 12 lift the boss, by 12 pixels.
  d[kBossDRise] = {{{12, kLookD, kColourD, 0, 0}, {12, kLookD, kColourD, 0, 1}, kCall, kEnd}, kRoutineBossDDecide};
  d[kBossDStand] = {{{17, uint8_t(kLookD + 16), kColourD, 0, 0}, kCall, kEnd}, kRoutineBossDDecide};
  for (int dir = 0; dir < 8; ++dir) {
    Motion& hop = d[kBossDHop + uint32_t(dir)];
    // Four jumps of 3 pixels in a single frame, each followed by 11 frames at rest: 48 frames to
    // cover 12 pixels along an axis.
    for (int n = 0; n < 4; ++n) {
      hop.steps.push_back({1, kLookD, kColourD, int8_t(3 * kDirs[dir][0]), int8_t(3 * kDirs[dir][1])});
      hop.steps.push_back({11, uint8_t(kLookD + 16), kColourD, 0, 0});
    }
    hop.steps.push_back(kCall);
    hop.steps.push_back(kEnd);
    hop.link = kRoutineBossDDecide;
    // The walk uses the same eight directions as the hop but moves steadily, 33 pixels in 33
    // frames.
    d[kBossDWalk + uint32_t(dir)] = {{{33, kLookD, kColourD, kDirs[dir][0], kDirs[dir][1]}, kCall, kEnd}, kRoutineBossDDecide};
  }
  // Up 24 pixels in 12 frames and down 24 in the next 24, so the boss is back at its starting
  // height when Decide is called.
  d[kBossDRecovery] = {{{12, kLookD, kColourD, 0, 2}, {24, kLookD, kColourD, 0, -1}, kCall, kEnd}, kRoutineBossDDecide};
  d[kBossDFinal] = Final({{24, 176, kColourD, 0, 0}, {10, 178, kColourD, 0, 1}, {10, 178, kColourD, 0, 2},
                          {10, 180, kColourD, 0, 0}},
                         7, 70, kColourD);
  d[kBossDDeath] = {{kCall, kEnd}, kRoutineBossDHit};
  constexpr int8_t kPhase1[5][2] = {{1, -2}, {1, -3}, {0, -3}, {-1, -3}, {-1, -2}};
  constexpr int8_t kPhase2[9][2] = {{2, -2}, {2, -3}, {1, -2}, {1, -3}, {0, -3}, {-1, -3}, {-1, -2}, {-2, -3}, {-2, -2}};
  for (int b = 0; b < 5; ++b) {
    // Five directions for the first set and nine for the second, each in its own run of slots. An
    // index valid in the second set can run past the end of the first.
    d[kBossDBullet1 + uint32_t(b)] = {{{10, 212, 5, kPhase1[b][0], kPhase1[b][1]}, kCall, kEnd}, kRoutineBulletLoop};
  }
  for (int b = 0; b < 9; ++b) {
    d[kBossDBullet2 + uint32_t(b)] = {{{10, 212, 5, kPhase2[b][0], kPhase2[b][1]}, kCall, kEnd}, kRoutineBulletLoop};
  }
  // Picture 215 is listed twice and so stays for 6 of the 12 frames.
  d[kBossDFade] = {{{3, 213, 5, 0, 0}, {3, 214, 5, 0, 0}, {3, 215, 5, 0, 0}, {3, 215, 5, 0, 0}, kEnd}, 0};

  Motion* f = &p[kProgBossF];
  constexpr uint8_t kLookF = 112, kColourF = 14;
  // Moves 70 pixels left and 70 down from the template's 120, 255 to 50, 185, then pauses for 7
  // frames. The right-hand entry mirrors it and ends at x 190.
  f[kBossFEntryLeft] = {{{35, kLookF, kColourF, -2, -2}, {7, kLookF, kColourF, 0, 0}, kCall, kEnd}, kRoutineBossFDecide};
  f[kBossFEntryRight] = {{{35, kLookF, kColourF, 2, -2}, {7, kLookF, kColourF, 0, 0}, kCall, kEnd}, kRoutineBossFDecide};
  // Stands end in the Action routine, while the actions below end in Decide, so the two kinds of
  // program hand over to different routines.
  f[kBossFStandLong] = {{{44, uint8_t(kLookF - 16), kColourF, 0, 0}, kCall, kEnd}, kRoutineBossFAction};
  f[kBossFStandShort] = {{{32, uint8_t(kLookF - 16), kColourF, 0, 0}, kCall, kEnd}, kRoutineBossFAction};
  struct Leg {
    uint8_t frames;
    int8_t dx, dy;
  };
  // Entries 0-7 are short dashes of 18 frames clockwise from up. Entries 8-15 take the same
  // directions further, with slower legs added at the start or end: entry 10 rises 15, runs 60
  // level and drops 15, for a net 90 to the right.
  const std::vector<std::vector<Leg>> actions = {
      {{18, 0, 2}},  {{18, 2, 2}},  {{18, 2, 0}},  {{18, 2, -2}}, {{18, 0, -2}}, {{18, -2, -2}}, {{18, -2, 0}}, {{18, -2, 2}},
      {{30, 0, 2}},  {{25, 2, 2}, {15, 1, -1}},  {{15, 1, 1}, {30, 2, 0}, {15, 1, -1}}, {{15, 1, 1}, {35, 2, -2}},
      {{15, 0, 1}, {40, 0, -2}}, {{15, -1, 1}, {35, -2, -2}}, {{15, -1, 1}, {30, -2, 0}, {15, -1, -1}},
      {{25, -2, 2}, {15, -1, -1}},
  };
  for (size_t a = 0; a < actions.size(); ++a) {
    Motion& m = f[kBossFAction + uint32_t(a)];
    // Every action is framed by 14 still frames before its legs and 7 after. As the steps are
    // appended, the slot has to start empty.
    m.steps.push_back({14, kLookF, kColourF, 0, 0});
    for (const Leg& l : actions[a]) m.steps.push_back({l.frames, kLookF, kColourF, l.dx, l.dy});
    m.steps.push_back({7, kLookF, kColourF, 0, 0});
    m.steps.push_back(kCall);
    m.steps.push_back(kEnd);
    m.link = kRoutineBossFDecide;
  }
  f[kBossFRecovery] = {{{26, kLookF, kColourF, 0, 1}, kCall, kEnd}, kRoutineBossFAction};
  f[kBossFFinal] = Final({{10, 176, kColourF, 0, 0}, {12, 178, kColourF, 0, 1}, {10, 178, kColourF, 0, 2},
                          {10, 180, kColourF, 0, 0}},
                         7, 100, kColourF);
  f[kBossFDeath] = {{kCall, kEnd}, kRoutineBossFHit};
  // Each entry has its own flight time, so the spread does not fade all at once. Entry 3 flies 35
  // frames, 70 pixels across and 140 down.
  constexpr Step kSpread[11] = {{39, 212, 6, 3, -2}, {37, 212, 6, 3, -3}, {39, 212, 6, 2, -3}, {35, 212, 6, 2, -4},
                                {39, 212, 6, 3, -2}, {38, 212, 6, 0, -4}, {41, 212, 6, -1, -3}, {35, 212, 6, -2, -4},
                                {39, 212, 6, -2, -3}, {37, 212, 6, -3, -3}, {37, 212, 6, -3, -2}};
  const std::vector<Step> fade = {{5, 213, 6, 0, 0}, {5, 214, 6, 0, 0}, {5, 215, 6, 0, 0}, {5, 215, 6, 0, 0}, kEnd};
  for (int e = 0; e < 11; ++e) {
    Motion& m = f[kBossFSpread + uint32_t(e)];
    m.steps = {kSpread[e]};
    // The fade is part of the flight program itself, so a shot that hits nothing burns out without
    // a routine or link. The same fade also stands alone as the template's death program.
    m.steps.insert(m.steps.end(), fade.begin(), fade.end());
  }
  f[kBossFFade] = {fade, 0};
}

namespace {

// One stretch of movement without picture or colour. Legs adds those, since they stay constant
// through a whole program.
struct Leg {
  uint8_t frames;
  int8_t dx, dy;
};
// Turns a list of legs into a full program with one picture and colour. The kCall must come before
// kEnd for the link to be used as a routine, and end_only leaves the call out so the program
// simply stops.
Motion Legs(uint8_t look, uint8_t colour, std::initializer_list<Leg> legs, uint32_t link, bool end_only = false) {
  Motion m;
  for (const Leg& l : legs) m.steps.push_back({l.frames, look, colour, l.dx, l.dy});
  if (!end_only) m.steps.push_back(kCall);
  m.steps.push_back(kEnd);
  m.link = link;
  return m;
}

}  // namespace

void AddBossABPrograms(std::vector<Motion>& p) {
  Motion* a = &p[kProgBossA];
  constexpr uint8_t kLookA = 130, kColourA = 7;
  // Falls 144 pixels in 48 frames, from y 255 to 111, and stands for 24 before the first decision.
  a[kBossAEntry] = Legs(kLookA, kColourA, {{48, 0, -3}, {24, 0, 0}}, kRoutineBossADecide);
  for (int d = 0; d < 8; ++d) a[kBossAMove + uint32_t(d)] = Legs(kLookA, kColourA, {{20, kDirs[d][0], kDirs[d][1]}}, kRoutineBossADecide);
  // The leaps by pair and side (X < 128, X >= 128): the boss's two legs
  // between stands of 24, and the shadow's path between 10 and 11 still.
  const std::vector<std::vector<Leg>> boss[2] = {
      {{{32, 1, 1}, {48, 1, -3}}, {{16, 1, 1}, {32, 2, -2}}, {{32, 0, 1}, {48, 0, -3}}, {{16, 0, 1}, {32, 0, -2}}},
      {{{32, -1, 1}, {48, -1, -3}}, {{16, -1, 1}, {32, -2, -2}}, {{32, 0, 1}, {48, 0, -3}}, {{16, 0, 1}, {32, 0, -2}}}};
  // Each shadow path must end where its leap lands. For side 0, pair 0 the boss moves 32 + 48 = 80
  // across and 32 - 144 = -112, and the shadow 48 + 16 + 16 = 80 and -96 - 16 = -112. Pair 2 comes
  // within one pixel, -111 against -112. Change a leap and its shadow together.
  const std::vector<std::vector<Leg>> shadow[2] = {
      {{{48, 1, -2}, {8, 2, -2}, {8, 2, 0}}, {{16, 2, -2}, {16, 2, -1}, {8, 2, 0}}, {{24, 1, -1}, {21, 0, -3}, {24, -1, -1}},
       {{16, 1, -1}, {12, 0, -2}, {8, -2, -1}}},
      {{{64, -1, -2}, {16, -1, 1}}, {{32, -2, -2}, {16, -1, 1}}, {{24, 1, -1}, {21, 0, -3}, {24, -1, -1}},
       {{16, 1, -1}, {12, 0, -2}, {8, -2, -1}}}};
  for (int side = 0; side < 2; ++side) {
    for (int pair = 0; pair < 4; ++pair) {
      // Leap and shadow use the same index, 4 * side + pair, so one number picks the matching two.
      // Both are appended to slots that must be empty.
      Motion& m = a[kBossALeap + uint32_t(4 * side + pair)];
      m.steps.push_back({24, kLookA, kColourA, 0, 0});
      for (const Leg& l : boss[side][size_t(pair)]) m.steps.push_back({l.frames, uint8_t(kLookA + 16), kColourA, l.dx, l.dy});
      m.steps.push_back({24, kLookA, kColourA, 0, 0});
      m.steps.push_back(kCall);
      m.steps.push_back(kEnd);
      m.link = kRoutineBossADecide;
      Motion& sh = a[kBossAShadow + uint32_t(4 * side + pair)];
      // The shadow has neither kCall nor kChain, so it ends by itself and does not report back to
      // the boss.
      sh.steps.push_back({10, 215, 0, 0, 0});
      for (const Leg& l : shadow[side][size_t(pair)]) sh.steps.push_back({l.frames, 215, 0, l.dx, l.dy});
      sh.steps.push_back({11, 215, 0, 0, 0});
      sh.steps.push_back(kEnd);
    }
  }
  // The climb adds up to 16 + 48 + 32 + 16 = 112 pixels, the same height that the longest leaps
  // lose.
  a[kBossAHigh] = Legs(kLookA, kColourA, {{24, 0, 0}, {16, 0, 1}, {16, 0, 3}, {16, 0, 2}, {16, 0, 1}, {24, 0, 0}},
                       kRoutineBossADecide);
  // Bows out to the right and back while rising 24 + 63 + 24 = 111 pixels, one short of the boss's
  // own climb.
  a[kBossAHighShadow] = {{{5, 215, 0, 0, 0}, {24, 215, 0, 1, 1}, {21, 215, 0, 0, 3}, {24, 215, 0, -1, 1}, {11, 215, 0, 0, 0}, kEnd}, 0};
  a[kBossAVolley] = Legs(kLookA, kColourA, {{20, 0, 0}}, kRoutineBossAVolley);
  a[kBossAAfter] = Legs(kLookA, kColourA, {{5, 0, 0}}, kRoutineBossADecide);
  a[kBossARecovery] = Legs(kLookA, kColourA, {{8, 0, 2}}, kRoutineBossARecover);
  // Its seven steps in place all last 3 frames.
  a[kBossAFinal] = Final({{10, 176, kColourA, 0, 0}, {10, 178, kColourA, 0, 1}, {20, 178, kColourA, 0, 3}}, 7, 70, kColourA);
  // Indices 3-9 are the seven blinks that follow the three lead steps. If the lead or the blink
  // count changes, this range must change with it. The blinking then takes 21 frames instead of
  // 17.
  for (size_t k = 3; k < 10; ++k) a[kBossAFinal].steps[k].duration = 3;
  a[kBossADeath] = {{kCall, kEnd}, kRoutineBossAHit};
  constexpr int8_t kShotDirs[9][2] = {{3, -3}, {3, -4}, {2, -4}, {1, -4}, {0, -4}, {-1, -4}, {-2, -4}, {-3, -4}, {-3, -3}};
  for (int i = 0; i < 9; ++i) {
    Motion& m = a[kBossAShot + uint32_t(i)];
    // Eight equal steps give 16 frames of unchanged flight before the loop routine is called.
    for (int n = 0; n < 8; ++n) m.steps.push_back({2, 212, 7, kShotDirs[i][0], kShotDirs[i][1]});
    m.steps.push_back(kCall);
    m.steps.push_back(kEnd);
    m.link = kRoutineBulletLoop;
  }

  Motion* b = &p[kProgBossB];
  constexpr uint8_t kLookB = 146, kColourB = 8;
  b[kBossBEntry] = Legs(kLookB, kColourB, {{49, 0, 0}}, kRoutineBossBDecide);
  // 0 and 4 both rise; 1 and 7 rise diagonally, 3 and 5 fall, 2 and 6 sideways.
  constexpr int8_t kMovesB[8][2] = {{0, 2}, {2, 2}, {2, 0}, {2, -2}, {0, 2}, {-2, -2}, {-2, 0}, {-2, 2}};
  for (int d = 0; d < 8; ++d) {
    // Five still frames on either side of 18 moving ones, so a move covers 36 pixels per axis in
    // 28 frames. It ends in the Vulnerable routine, not in Decide.
    b[kBossBMove + uint32_t(d)] = Legs(kLookB, kColourB, {{5, 0, 0}, {18, kMovesB[d][0], kMovesB[d][1]}, {5, 0, 0}},
                                      kRoutineBossBVulnerable);
  }
  // The straight fall has its own slot because entry 4 of the row above rises.
  b[kBossBDown] = Legs(kLookB, kColourB, {{5, 0, 0}, {18, 0, -2}, {5, 0, 0}}, kRoutineBossBVulnerable);
  b[kBossBOpen] = Legs(uint8_t(kLookB + 16), kColourB, {{12, 0, 0}}, kRoutineBossBDecide);
  for (int side = 0; side < 2; ++side) {
    const int8_t s = side == 0 ? -1 : 1;  // 'L' toward smaller x, 'R' larger
    // Side 0 mirrors side 1 through s. The pounce goes 24 + 8 + 16 = 48 pixels sideways and 32 up,
    // slowing as it goes, before Fire1 is called.
    b[kBossBPounce + uint32_t(side)] =
        Legs(kLookB, kColourB, {{6, 0, 0}, {12, int8_t(2 * s), 2}, {8, s, 1}, {16, s, 0}}, kRoutineBossBFire1);
    // A shorter second stage: 16 pixels further to the same side and 8 down, then Fire2.
    b[kBossBPounce2 + uint32_t(side)] = Legs(kLookB, kColourB, {{8, s, -1}, {8, s, 0}}, kRoutineBossBFire2);
    const uint8_t dives[3] = {48, 36, 24};
    for (int v = 0; v < 3; ++v) {
      // The three variants differ only in how long the slanting part lasts. Variant 0 goes 48
      // sideways and 96 + 16 = 112 down, variant 2 goes 24 sideways and 48 + 16 = 64 down. Side 1,
      // variant 2 is offset 5.
      b[kBossBDive + uint32_t(3 * side + v)] =
          Legs(kLookB, kColourB, {{dives[v], s, -2}, {8, 0, -2}, {12, 0, 0}}, kRoutineBossBVulnerable);
    }
  }
  // Climbs 70 pixels in all, 16 of them in a single frame just before the rest.
  b[kBossBHop] = Legs(kLookB, kColourB, {{8, 0, 0}, {10, 0, 1}, {10, 0, 2}, {12, 0, 2}, {1, 0, 16}, {24, 0, 0}},
                      kRoutineBossBVulnerable);
  b[kBossBRecovery] = Legs(kLookB, kColourB, {{69, 0, 0}}, kRoutineBossBTeleport);
  b[kBossBArrive] = Legs(kLookB, kColourB, {{49, 0, 0}}, kRoutineBossBDecide);
  // Nine blinks instead of seven take 5 * 2 + 4 * 3 = 22 frames, after the wreck has drifted 32
  // pixels right and up.
  b[kBossBFinal] = Final({{10, 176, kColourB, 0, 0}, {12, 178, kColourB, 1, 1}, {10, 178, kColourB, 2, 2}}, 9, 70, kColourB);
  b[kBossBDeath] = {{kCall, kEnd}, kRoutineBossBHit};
  for (int i = 0; i < 9; ++i) {
    Motion& m = b[kBossBShot + uint32_t(i)];
    // Uses boss A's shot directions, so an edit to that table changes both bosses. Here the loop
    // routine is called after 3 frames instead of 16.
    for (int n = 0; n < 3; ++n) m.steps.push_back({1, 212, 8, kShotDirs[i][0], kShotDirs[i][1]});
    m.steps.push_back(kCall);
    m.steps.push_back(kEnd);
    m.link = kRoutineBulletLoop;
  }
}

// Fills existing template slots field by field, and a field not set here keeps the value the slot
// already had. The program and death indices must match the offsets used when the programs were
// built.
void AddBossTemplates(std::vector<Template>& t) {
  Template& ta = t[kTplBossA];
  ta.kind = 0x60;
  ta.x = 120;
  ta.y = 255;
  ta.flags = 4;
  ta.hits = 3;
  ta.counter_a = 4;
  ta.score_index = 72;
  ta.shot_half_w = ta.shot_half_h = 10;
  ta.body_half_w = ta.body_half_h = 8;
  ta.state = 128;
  ta.step_timer = 1;
  ta.program = kProgBossA + kBossAEntry;
  ta.death = kProgBossA + kBossADeath;
  // The shots of A and B share everything but the counter and the program, so the loop keeps their
  // sizes, hits and score equal.
  for (const uint32_t shot : {uint32_t(kTplBossAShot), uint32_t(kTplBossBShot)}) {
    Template& s = t[shot];
    s.kind = 114;
    s.hits = 1;
    s.shot_half_w = s.shot_half_h = 4;
    s.body_half_w = s.body_half_h = 8;
    s.score_index = 8;
    // The templates whose programs end in kRoutineBulletLoop all set this counter. Those whose
    // shots chain to themselves leave it alone.
    s.counter_a = uint8_t(shot == kTplBossAShot ? 3 : 14);
    s.state = 128;
    s.step_timer = 1;
    s.program = int32_t(shot == kTplBossAShot ? kProgBossA + kBossAShot : kProgBossB + kBossBShot);
    s.death = kProgEnd;
  }
  Template& sh = t[kTplBossAShadow];
  sh.kind = 127;
  sh.flags = 3;
  sh.state = 128;
  // The delay equals the 24-frame stand that opens each leap, so a shadow started together with
  // its boss begins its program as the boss takes off.
  sh.step_timer = 25;  // a 24-frame start delay
  sh.program = kProgBossA + kBossAShadow;
  // No x or y is set for this boss, unlike the others here, so its position has to come from
  // elsewhere.
  Template& tb = t[kTplBossB];
  tb.kind = 0x68;
  tb.flags = 5;
  tb.hits = 3;
  tb.counter_a = 4;
  tb.score_index = 80;
  tb.shot_half_w = tb.shot_half_h = 10;
  tb.body_half_w = tb.body_half_h = 8;
  tb.state = 128;
  tb.step_timer = 1;
  tb.program = kProgBossB + kBossBEntry;
  tb.death = kProgBossB + kBossBDeath;
  Template& bd = t[kTplBossD];
  bd.kind = 0x69;
  bd.x = 120;
  bd.y = 255;
  bd.flags = 0x21;
  bd.hits = 3;
  bd.counter_a = 4;
  bd.counter_b = 2;
  bd.mode = 16;
  bd.score_index = 64;
  bd.shot_half_w = bd.shot_half_h = 10;
  bd.body_half_w = bd.body_half_h = 8;
  bd.state = 128;
  bd.step_timer = 1;
  bd.program = kProgBossD + kBossDEntry;
  bd.death = kProgBossD + kBossDDeath;
  Template& bdb = t[kTplBossDBullet];
  bdb.kind = 114;
  bdb.flags = 1;
  bdb.body_half_w = bdb.body_half_h = 8;
  bdb.counter_a = 4;
  bdb.state = 128;
  bdb.step_timer = 2;
  // Names the first slot of the five-way set. The other directions, and the nine-way set, are
  // reached by index.
  bdb.program = kProgBossD + kBossDBullet1;
  bdb.death = kProgBossD + kBossDFade;
  Template& bf = t[kTplBossF];
  bf.kind = 0x6B;
  bf.x = 120;
  bf.y = 255;
  bf.flags = 5;
  bf.hits = 3;
  bf.counter_a = 4;
  bf.score_index = 120;
  bf.shot_half_w = bf.shot_half_h = 10;
  bf.body_half_w = bf.body_half_h = 8;
  bf.state = 128;
  bf.step_timer = 1;
  // The default is the entry that drifts left from the middle of the field. The right-hand one can
  // start from the same x of 120.
  bf.program = kProgBossF + kBossFEntryLeft;
  bf.death = kProgBossF + kBossFDeath;
  Template& bfs = t[kTplBossFSpread];
  bfs.kind = 114;
  bfs.hits = 1;
  bfs.body_half_w = bfs.body_half_h = 8;
  bfs.counter_a = 1;
  bfs.state = 128;
  bfs.step_timer = 9;  // an 8-frame start delay
  // Points at entry 0 of eleven, and the rest follow in order, so the spread's slots must stay
  // contiguous.
  bfs.program = kProgBossF + kBossFSpread;
  bfs.death = kProgBossF + kBossFFade;
  Template& e = t[kTplBossE];
  e.kind = 0x66;
  e.x = 120;
  e.y = 255;
  e.hits = 2;
  e.counter_a = 6;
  e.counter_b = 2;
  e.mode = 4;
  e.score_index = 96;
  e.shot_half_w = e.shot_half_h = 10;
  e.body_half_w = e.body_half_h = 8;
  e.state = 128;
  e.step_timer = 1;
  e.program = kProgBossE + kBossEEntry;
  e.death = kProgBossE + kBossEDeath;
  Template& eb = t[kTplBossEBullet];
  eb.kind = 114;
  eb.flags = 1;
  eb.body_half_w = eb.body_half_h = 8;
  eb.counter_a = 20;
  eb.state = 128;
  eb.step_timer = 2;  // a frame's start delay
  eb.program = kProgBossE + kBossEBullet;
  eb.death = kProgBossE + kBossEFade;
  Template& gc = t[kTplBossC];
  gc.kind = 0x62;
  gc.x = 120;
  gc.y = 255;
  gc.flags = 1;
  gc.hits = 3;
  gc.counter_a = 4;
  gc.counter_b = 2;
  gc.mode = 4;
  gc.score_index = 104;
  gc.shot_half_w = gc.shot_half_h = 10;
  gc.body_half_w = gc.body_half_h = 8;
  gc.state = 128;
  gc.step_timer = 1;
  gc.program = kProgBossC + kBossCEntry;
  gc.death = kProgBossC + kBossCDeath;
  Template& gcb = t[kTplBossCBullet];
  gcb.kind = 114;
  gcb.flags = 1;
  gcb.body_half_w = gcb.body_half_h = 8;
  gcb.state = 128;
  gcb.step_timer = 1;
  // These bullets chain to themselves, so there is no counter to set, unlike boss E's.
  gcb.program = kProgBossC + kBossCBullet;
  gcb.death = kProgEnd;
  Template& d = t[kTplBoss64];
  d.kind = 0x64;
  d.hits = 3;
  d.counter_a = 5;
  d.x = 112;
  d.y = 255;
  d.flags = 1;
  d.score_index = 80;
  d.bank_request = 3;
  d.shot_half_w = d.shot_half_h = 14;
  d.body_half_w = d.body_half_h = 12;
  d.state = 128;
  d.step_timer = 1;
  d.program = kProgBoss64 + kBoss64Move + 8;
  d.death = kProgBoss64 + kBoss64Death;
  Template& k = t[kTplKnife];
  k.kind = 114;
  k.hits = 1;
  k.score_index = 8;
  k.shot_half_w = k.shot_half_h = 6;
  k.body_half_w = k.body_half_h = 6;
  k.state = 128;
  k.step_timer = 1;
  k.program = kProgBoss64 + kBoss64Knife;
  k.death = kProgEnd;
  Template& c = t[kTplBoss63];
  c.kind = 0x63;
  c.hits = 5;
  c.counter_a = 6;
  c.x = 112;
  c.y = 255;
  c.flags = 1;
  c.score_index = 88;
  c.bank_request = 2;
  c.shot_half_w = c.shot_half_h = 14;
  c.body_half_w = c.body_half_h = 12;
  c.state = 128;
  c.step_timer = 1;
  // Entry 4 of the ordinary moves, straight down, serves as the entrance: 32 frames from y 255 to
  // 223, then the Turn routine.
  c.program = kProgBoss63 + kBoss63Move + 4;
  c.death = kProgBoss63 + kBoss63Death;
  Template& cb = t[kTplBoss63Bullet];
  cb.kind = 127;
  cb.flags = 1;
  cb.body_half_w = cb.body_half_h = 6;
  cb.state = 128;
  cb.step_timer = 1;
  cb.program = kProgBoss63 + kBoss63Bullet;
  cb.death = kProgBoss63 + kBoss63Burst;
  Template& g = t[kTplBoss65];
  g.kind = 0x65;
  g.hits = 3;
  g.counter_a = 4;
  // Starts at the left edge to suit kBoss65EntryLeft. The right-hand entry moves the other way and
  // needs a different start.
  g.x = 0;
  g.y = 192;
  g.flags = 0x15;
  g.score_index = 88;
  g.bank_request = 3;
  g.shot_half_w = g.shot_half_h = 14;
  g.body_half_w = g.body_half_h = 12;
  g.state = 128;
  g.step_timer = 1;
  g.program = kProgBoss65 + kBoss65EntryLeft;
  g.death = kProgBoss65 + kBoss65Death;
  Template& gb = t[kTplBoss65Bullet];
  gb.kind = 114;
  gb.flags = 1;
  gb.counter_a = 16;
  gb.body_half_w = gb.body_half_h = 6;
  gb.state = 128;
  gb.step_timer = 1;
  gb.program = kProgBoss65 + kBoss65Bullet;
  // Bullets with a burst or fade of their own name it here, while the boss's own death index leads
  // to a program that only calls a routine.
  gb.death = kProgBoss65 + kBoss65Burst;

  Template& b = t[kTplBoss6a];
  b.kind = 0x6A;
  b.hits = 3;
  b.counter_a = 4;
  b.x = 120;
  b.y = 255;
  b.score_index = 120;
  b.bank_request = 4;
  b.shot_half_w = b.shot_half_h = 14;
  b.body_half_w = b.body_half_h = 12;
  b.state = 128;
  b.step_timer = 1;
  b.program = kProgBoss6a + kBoss6aEntry;
  b.death = kProgBoss6a + kBoss6aDeath;
  Template& f = t[kTplBoss6aFan];
  f.kind = 114;
  f.hits = 1;
  f.shot_half_w = f.shot_half_h = 6;
  f.body_half_w = f.body_half_h = 6;
  f.state = 128;
  f.step_timer = 1;
  // First of the fifteen fan slots. Row and direction are added as 5 * row + k, the layout used
  // when the programs were built.
  f.program = kProgBoss6a + kBoss6aFan;
  f.death = kProgEnd;
}

}  // namespace larchdata
