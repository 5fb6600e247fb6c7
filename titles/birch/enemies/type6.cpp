// Enemy types 6 and 21 on foot: one module for both colours (the kind byte
// +181 chooses the palette, type 21's fixed vitality and the tables of its
// choices). Ten entry modes, an approach that looks for a free mount, the
// decisions by distance, punches, combos, jump kicks and leaps, the guard
// and the block, four reactions, the jump onto a mount and the defeat. The
// award, drops, sweeps and release are the enemy frame's, over this type's
// description; the main pass, the hits and the defeat sequence are its own.
// This file holds the tables, the animations, the moves and decisions, the
// main pass and the set-up; type6_states.cpp the states the sub-state,
// reaction and defeat bytes run (type6_foot.h what the two share).
// (the animations first: the frame's names would shadow the chains' ends)
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/type6.h"
#include "titles/birch/enemies/type6_foot.h"

#include <array>
#include <initializer_list>

#include "shell/system/debug_print.h"
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/boss.h"
#include "titles/birch/enemies/enemy_moves.h"
#include "titles/birch/players/character.h"

namespace birch::en::t21 {

namespace {

using namespace birch::obj;
namespace sp = birch::sprites;

// ---- Tables built from counts -------------------------------------------------------------

using Row32 = std::array<uint8_t, 32>;
using Row16 = std::array<uint8_t, 16>;

// N is deduced from both arguments, so a row of the wrong length does not compile.
template <size_t N>
constexpr void Put(uint8_t (&to)[N], const std::array<uint8_t, N>& from) {
  for (size_t i = 0; i < N; ++i) to[i] = from[i];
}

// Second blocks (a target in frame 17 or 18): the same for both kinds.
constexpr Row32 kSecondNear[4] = {Runs<32>({{6, 0}, {1, 2}, {1, 6}, {4, 8}, {20, 10}}),
                                  Runs<32>({{4, 0}, {2, 2}, {1, 4}, {2, 6}, {5, 8}, {18, 10}}),
                                  Runs<32>({{2, 0}, {3, 2}, {2, 4}, {3, 6}, {6, 8}, {16, 10}}),
                                  Runs<32>({{4, 2}, {3, 4}, {4, 6}, {7, 8}, {14, 10}})};
// The rows go by aggression level, as in the tables below. These codes are read by FarMove, while
// those of kSecondNear are read by NearMove, where the same number can mean another move.
constexpr Row32 kSecondFar[4] = {Runs<32>({{3, 2}, {6, 4}, {8, 6}, {7, 8}, {8, 10}}),
                                 Runs<32>({{4, 2}, {6, 4}, {7, 6}, {6, 8}, {9, 10}}),
                                 Runs<32>({{1, 0}, {5, 2}, {5, 4}, {6, 6}, {5, 8}, {10, 10}}),
                                 Runs<32>({{1, 0}, {6, 2}, {5, 4}, {5, 6}, {4, 8}, {11, 10}})};
// Higher levels wait less: code 10, standing in stance, falls from 14 columns to 9, 6 and 3, while
// the punches (0, 4 and 6) grow from 10 columns to 21.
constexpr Row32 kNear6[4] = {Runs<32>({{3, 0}, {2, 2}, {7, 4}, {6, 8}, {14, 10}}),
                             Runs<32>({{4, 0}, {2, 2}, {10, 4}, {1, 6}, {6, 8}, {9, 10}}),
                             Runs<32>({{5, 0}, {2, 2}, {11, 4}, {2, 6}, {6, 8}, {6, 10}}),
                             Runs<32>({{6, 0}, {2, 2}, {12, 4}, {3, 6}, {6, 8}, {3, 10}})};
// The slow approach (8) shrinks from 23 columns to 8 as the level rises, and the high jump kick
// (14) grows from 2 to 8.
constexpr Row32 kFar6[4] = {Runs<32>({{2, 0}, {1, 2}, {3, 4}, {1, 6}, {23, 8}, {2, 14}}),
                            Runs<32>({{3, 0}, {2, 2}, {3, 4}, {2, 6}, {18, 8}, {4, 14}}),
                            Runs<32>({{4, 0}, {3, 2}, {3, 4}, {3, 6}, {13, 8}, {6, 14}}),
                            Runs<32>({{5, 0}, {4, 2}, {3, 4}, {4, 6}, {8, 8}, {8, 14}})};
constexpr Row32 kNear6Mounted[4] = {Runs<32>({{7, 0}, {10, 2}, {7, 4}, {2, 6}, {1, 8}, {5, 10}}),
                                    Runs<32>({{4, 0}, {12, 2}, {7, 4}, {3, 6}, {2, 8}, {4, 10}}),
                                    Runs<32>({{2, 0}, {13, 2}, {7, 4}, {4, 6}, {3, 8}, {3, 10}}),
                                    Runs<32>({{14, 2}, {7, 4}, {5, 6}, {4, 8}, {2, 10}})};
constexpr Row32 kFar6Mounted[4] = {Runs<32>({{4, 2}, {13, 8}, {4, 12}, {9, 14}, {2, 16}}),
                                   Runs<32>({{3, 2}, {1, 6}, {10, 8}, {5, 12}, {10, 14}, {3, 16}}),
                                   Runs<32>({{2, 2}, {2, 6}, {7, 8}, {6, 12}, {11, 14}, {4, 16}}),
                                   Runs<32>({{1, 2}, {3, 6}, {4, 8}, {7, 12}, {12, 14}, {5, 16}})};
// Code 14 is handled by the default of NearMove, a random walk along Z. At level 0 a roll of 24 is
// past 6 + 4 + 12 + 2 = 24 columns, so it gives 14.
constexpr Row32 kNear21[4] = {Runs<32>({{6, 4}, {4, 8}, {12, 10}, {2, 12}, {8, 14}}),
                              Runs<32>({{6, 4}, {5, 8}, {10, 10}, {3, 12}, {8, 14}}),
                              Runs<32>({{7, 4}, {5, 8}, {8, 10}, {4, 12}, {8, 14}}),
                              Runs<32>({{6, 4}, {7, 8}, {6, 10}, {5, 12}, {8, 14}})};
constexpr Row32 kFar21[4] = {Runs<32>({{3, 4}, {2, 6}, {17, 8}, {5, 16}, {2, 18}, {3, 20}}),
                             Runs<32>({{4, 4}, {3, 6}, {13, 8}, {5, 16}, {3, 18}, {4, 20}}),
                             Runs<32>({{5, 4}, {4, 6}, {9, 8}, {5, 16}, {4, 18}, {5, 20}}),
                             Runs<32>({{6, 4}, {5, 6}, {5, 8}, {5, 16}, {5, 18}, {6, 20}})};
constexpr Row32 kNear21Mounted[4] = {Runs<32>({{6, 4}, {4, 8}, {8, 10}, {2, 12}, {12, 14}}),
                                     Runs<32>({{6, 4}, {5, 8}, {7, 10}, {3, 12}, {11, 14}}),
                                     Runs<32>({{6, 4}, {6, 8}, {6, 10}, {4, 12}, {10, 14}}),
                                     Runs<32>({{6, 4}, {7, 8}, {5, 10}, {5, 12}, {9, 14}})};
// Code 20 is the big leap, through the default of FarMove. It has 8 to 11 columns here against 3
// to 6 for a target on foot, and the top level has no slow approach left.
constexpr Row32 kFar21Mounted[4] = {Runs<32>({{3, 4}, {2, 6}, {12, 8}, {5, 16}, {2, 18}, {8, 20}}),
                                    Runs<32>({{4, 4}, {3, 6}, {8, 8}, {5, 16}, {3, 18}, {9, 20}}),
                                    Runs<32>({{5, 4}, {4, 6}, {4, 8}, {5, 16}, {4, 18}, {10, 20}}),
                                    Runs<32>({{6, 4}, {5, 6}, {5, 16}, {5, 18}, {11, 20}})};

// Gathers the rows into one structure indexed by kind, then near (0) or far (1), then row. It runs
// at compile time, so a mistake such as an index outside an array stops the build.
constexpr ChoiceTables Build() {
  ChoiceTables t{};
  const Row32* near_first[2] = {kNear6, kNear21};
  const Row32* far_first[2] = {kFar6, kFar21};
  const Row32* near_mounted[2] = {kNear6Mounted, kNear21Mounted};
  const Row32* far_mounted[2] = {kFar6Mounted, kFar21Mounted};
  for (int k = 0; k < 2; ++k)
    for (int r = 0; r < 4; ++r) {
      Put(t.foot[k][0][r], near_first[k][r]);
      // Rows 4-7 answer a target in frame 17 or 18. AttackPick reaches them by adding 4 to the
      // level, so both blocks must keep the same order of levels.
      Put(t.foot[k][0][4 + r], kSecondNear[r]);
      Put(t.foot[k][1][r], far_first[k][r]);
      Put(t.foot[k][1][4 + r], kSecondFar[r]);
      Put(t.mounted[k][0][r], near_mounted[k][r]);
      Put(t.mounted[k][1][r], far_mounted[k][r]);
    }
  // Type 6's line moves are the same for any target: its mounted columns
  // repeat its own rows.
  Put(t.line[0][0], Runs<16>({{8, 0}, {2, 2}, {1, 4}, {5, 6}}));
  Put(t.line[0][1], Runs<16>({{8, 0}, {1, 2}, {1, 4}, {6, 6}}));
  Put(t.line[0][2], Runs<16>({{8, 0}, {2, 2}, {1, 4}, {5, 6}}));
  Put(t.line[0][3], Runs<16>({{8, 0}, {1, 2}, {1, 4}, {6, 6}}));
  // The second index is the variant plus 2 when the target rides. Here the sixteen columns are
  // nine quick approaches, four waits, two slow approaches and one big leap.
  Put(t.line[1][0], Runs<16>({{9, 0}, {4, 2}, {2, 6}, {1, 10}}));
  Put(t.line[1][1], Runs<16>({{8, 0}, {3, 2}, {2, 6}, {1, 8}, {2, 10}}));
  Put(t.line[1][2], Runs<16>({{8, 0}, {3, 2}, {2, 6}, {1, 8}, {2, 10}}));
  Put(t.line[1][3], Runs<16>({{6, 0}, {2, 2}, {3, 6}, {2, 8}, {3, 10}}));
  Put(t.wide[0][0], Runs<16>({{14, 0}, {2, 2}}));
  Put(t.wide[0][1], Runs<16>({{15, 0}, {1, 2}}));
  Put(t.wide[1][0], Runs<16>({{14, 0}, {1, 2}, {1, 4}}));
  Put(t.wide[1][1], Runs<16>({{13, 0}, {1, 2}, {2, 4}}));
  Put(t.get_up[0], Runs<16>({{1, 16}, {1, 32}, {8, 64}, {6, 128}}));
  Put(t.get_up[1], Runs<16>({{3, 16}, {4, 32}, {6, 64}, {3, 128}}));
  Put(t.launch[0], Runs<16>({{10, 0}, {6, 1}}));
  Put(t.launch[1], Runs<16>({{12, 0}, {4, 2}}));
  // Variant 1 blocks one hit in sixteen below 81 vitality (column 0).
  t.block[1][1][0] = 1;
  // The indices are vitality band, variant and column. All other entries stay zero, so variant 0
  // does not block by chance, nor does any enemy with 81 vitality or more.
  t.block[2][1][0] = 1;
  return t;
}

// The hit and stun rows of the blows (by the frame code's low five bits):
// punch A, punch B, the jump kick and the two leaps.
constexpr std::array<uint8_t, 32> Blows(uint8_t a, uint8_t b, uint8_t kick, uint8_t leap, uint8_t big) {
  // Codes without a blow keep zero. As the rows are built at compile time, a code of 32 or more
  // would fail to build and not write past the row.
  std::array<uint8_t, 32> r{};
  r[kCodePunchA] = a;
  r[kCodePunchB] = b;
  r[kCodeKick] = kick;
  r[kCodeLeap] = leap;
  r[kCodeBigLeap] = big;
  return r;
}
constexpr std::array<uint8_t, 32> kHitValues[2] = {Blows(6, 8, 10, 10, 12), Blows(8, 10, 12, 12, 14)};
constexpr std::array<uint8_t, 32> kStunValues[2] = {Blows(6, 10, 14, 12, 16), Blows(8, 12, 16, 14, 18)};
// Only columns 0-20 are copied and the rest are zero. A new blow with a code above 20 needs its
// column added here and in the stun rows, or it would do no damage.
constexpr uint8_t kHitRows[2][32] = {{kHitValues[0][0], kHitValues[0][1], kHitValues[0][2], kHitValues[0][3], kHitValues[0][4],
                                      kHitValues[0][5], kHitValues[0][6], kHitValues[0][7], kHitValues[0][8], kHitValues[0][9],
                                      kHitValues[0][10], kHitValues[0][11], kHitValues[0][12], kHitValues[0][13], kHitValues[0][14],
                                      kHitValues[0][15], kHitValues[0][16], kHitValues[0][17], kHitValues[0][18], kHitValues[0][19],
                                      kHitValues[0][20]},
                                     {kHitValues[1][0], kHitValues[1][1], kHitValues[1][2], kHitValues[1][3], kHitValues[1][4],
                                      kHitValues[1][5], kHitValues[1][6], kHitValues[1][7], kHitValues[1][8], kHitValues[1][9],
                                      kHitValues[1][10], kHitValues[1][11], kHitValues[1][12], kHitValues[1][13], kHitValues[1][14],
                                      kHitValues[1][15], kHitValues[1][16], kHitValues[1][17], kHitValues[1][18], kHitValues[1][19],
                                      kHitValues[1][20]}};
constexpr uint8_t kStunRows[2][32] = {{kStunValues[0][0], kStunValues[0][1], kStunValues[0][2], kStunValues[0][3],
                                       kStunValues[0][4], kStunValues[0][5], kStunValues[0][6], kStunValues[0][7],
                                       kStunValues[0][8], kStunValues[0][9], kStunValues[0][10], kStunValues[0][11],
                                       kStunValues[0][12], kStunValues[0][13], kStunValues[0][14], kStunValues[0][15],
                                       kStunValues[0][16], kStunValues[0][17], kStunValues[0][18], kStunValues[0][19],
                                       kStunValues[0][20]},
                                      {kStunValues[1][0], kStunValues[1][1], kStunValues[1][2], kStunValues[1][3],
                                       kStunValues[1][4], kStunValues[1][5], kStunValues[1][6], kStunValues[1][7],
                                       kStunValues[1][8], kStunValues[1][9], kStunValues[1][10], kStunValues[1][11],
                                       kStunValues[1][12], kStunValues[1][13], kStunValues[1][14], kStunValues[1][15],
                                       kStunValues[1][16], kStunValues[1][17], kStunValues[1][18], kStunValues[1][19],
                                       kStunValues[1][20]}};

// Negating an int16_t gives an int, hence the cast back.
constexpr int16_t Signed(const char* signs, int i, int16_t v) { return signs[i] == '+' ? v : int16_t(-v); }
// Each string needs sixteen signs, one for each column that Rand() & 15 can pick.
constexpr const char* kSigns[2] = {"+-+-+++--+-++-++", "+-+-+--+-+-+-++-"};
#define T21_ROW(v, s) \
  {Signed(s, 0, v), Signed(s, 1, v), Signed(s, 2, v), Signed(s, 3, v), Signed(s, 4, v), Signed(s, 5, v),        \
   Signed(s, 6, v), Signed(s, 7, v), Signed(s, 8, v), Signed(s, 9, v), Signed(s, 10, v), Signed(s, 11, v),      \
   Signed(s, 12, v), Signed(s, 13, v), Signed(s, 14, v), Signed(s, 15, v)}
constexpr int16_t kOffsetsX[2][16] = {T21_ROW(96, kSigns[0]), T21_ROW(96, kSigns[1])};
// Uses the same signs as the X table. With one column drawn for both, the two offsets share their
// sign: column 1 of variant 0 gives -96 and -48.
constexpr int16_t kOffsetsZ[2][16] = {T21_ROW(48, kSigns[0]), T21_ROW(48, kSigns[1])};
#undef T21_ROW

// Each word packs two bytes, the first in the high half: 7 << 8 | 0 is 0x0700 and 6 << 8 | 4 is
// 0x0604.
constexpr uint16_t kDropsLow[2][4] = {{7 << 8 | 0, 8 << 8 | 0, 0, 0}, {6 << 8 | 4, 8 << 8 | 2, 0, 0}};
constexpr uint16_t kDropsHigh[2][4] = {{8 << 8 | 0, 9 << 8 | 0, 0, 0}, {8 << 8 | 2, 9 << 8 | 2, 0, 0}};
constexpr uint16_t kSweepA[2] = {8 << 8 | 0, 8 << 8 | 2};
constexpr uint16_t kSweepB[2] = {6 << 8 | 4, 6 << 8 | 4};
constexpr uint8_t kScoreFirst[4][2] = {{84, 96}, {116, 140}, {124, 132}, {132, 208}};
constexpr uint8_t kScoreSecond[4][2] = {{48, 60}, {84, 96}, {104, 116}, {116, 140}};

}  // namespace

namespace foot {

namespace {

// ---- Animations (placeholder chains of ours) ----------------------------------------------


// Crouching take-off frames carry +39 = 14; the frames a get-up slides on
// carry bit 7 of +39; the last frame of a chain bit 7 of +38.
using Chains = std::array<uint32_t, kRoles>;

// Both kinds share poses, timings and codes; the kind changes just the palette and the page the
// tiles come from.
Chains BuildChains(uint32_t kind, uint8_t* area, size_t size) {
  ChainWriter w(area, size, EnemyFigureAttribute(kPalettes[kind]), kEnemyFigurePartList);
  const uint32_t page = kFootPages[kind];
  auto t = [page](uint32_t pose) { return sp::PageTile(page, pose); };
  constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
  constexpr uint8_t kCrouch = 14, kSlide = 0x80;
  Chains c{};
  // All four frames carry the walk code, which lets Walking see that the walk is already playing.
  c[kWalk] = w.Chain({{t(sp::kFoeWalkA), 7, 0, 0, kCodeWalk}, {t(sp::kFoeStand), 3, 0, 0, kCodeWalk},
                      {t(sp::kFoeWalkB), 7, 0, 0, kCodeWalk}, {t(sp::kFoeStandB), 3, 0, 0, kCodeWalk}},
                     kLooped, kMark38);
  c[kStance] = w.Chain({{t(sp::kFoeStand), 40, 0, 0, 33}, {t(sp::kFoeStandB), 40, 0, 0, 33}}, kLooped, kMark38);
  c[kReady] = w.Chain({{t(sp::kFoeStandB), 20, 0, 0, 34}, {t(sp::kFoeWindUp), 20, 0, 0, 34}}, kLooped, kMark38);
  c[kGuardUp] = w.Chain({{t(sp::kFoeCheer), 30, 0, 0, 35}}, kLooped, kMark38);
  c[kGuardPose] = w.Chain({{t(sp::kFoeCheer), 60, 0, 0, 35}}, kHeld, kMark38);
  // The wind-up has a code of its own. The blow's code, which picks the column in the hit and stun
  // rows, starts with the thrust, and the thrust alone sets the last flag.
  c[kPunchA] = w.Chain({{t(sp::kFoeWindUp), 5, 0, 0, 36}, {t(sp::kFoeThrust), 7, 0, 0, kCodePunchA, true},
                        {t(sp::kFoeStandB), 6, 0, 0, kCodePunchA}},
                       kHeld, kMark38);
  c[kPunchB] = w.Chain({{t(sp::kFoeWindUp), 7, 0, 0, 36}, {t(sp::kFoeStrike), 8, 0, 0, kCodePunchB, true},
                        {t(sp::kFoeStandB), 8, 0, 0, kCodePunchB}},
                       kHeld, kMark38);
  // The kick pose is far longer than the crouch and is held at its end, so that it can last until
  // the state finds the enemy back on the ground.
  c[kJumpKick] = w.Chain({{t(sp::kFoeCrouch), 6, 0, kCrouch, 37}, {t(sp::kFoeKick), 60, 0, 0, kCodeKick, true}}, kHeld,
                         kMark38);
  c[kKickLanding] = w.Chain({{t(sp::kFoeCrouch), 8, 0, 0, 37}, {t(sp::kFoeStand), 6, 0, 0, 37}}, kHeld, kMark38);
  c[kStumble] = w.Chain({{t(sp::kFoeHeavy), 6, 0, 0, 38}, {t(sp::kFoeFlinch), 30, 0, 0, 38}}, kHeld, kMark38);
  c[kLeap] = w.Chain({{t(sp::kFoeCrouch), 6, 0, kCrouch, 39}, {t(sp::kFoeKick), 60, 0, 0, kCodeLeap, true}}, kHeld,
                     kMark38);
  c[kBigLeap] = w.Chain({{t(sp::kFoeCrouch), 8, 0, kCrouch, 39}, {t(sp::kFoeThrust), 60, 0, 0, kCodeBigLeap, true}},
                        kHeld, kMark38);
  c[kBigLeapLanding] = w.Chain({{t(sp::kFoeCrouch), 10, 0, 0, 39}, {t(sp::kFoeStandB), 8, 0, 0, 39}}, kHeld, kMark38);
  c[kTaunt] = w.Chain({{t(sp::kFoeTaunt), 16, 0, 0, 40}, {t(sp::kFoeCheer), 16, 0, 0, 40}}, kLooped, kMark38);
  c[kBlock] = w.Chain({{t(sp::kFoeBackA), 8, 0, 0, 41}, {t(sp::kFoeBackB), 8, 0, 0, 41}}, kHeld, kMark38);
  c[kLightHold] = w.Chain({{t(sp::kFoeFlinch), 12, 0, 0, 42}}, kHeld, kMark38);
  c[kHeavyHold] = w.Chain({{t(sp::kFoeHeavy), 12, 0, 0, 42}, {t(sp::kFoeFlinch), 10, 0, 0, 42}}, kHeld, kMark38);
  c[kKnock] = w.Chain({{t(sp::kFoeLaunch), 60, 0, 0, 43}}, kHeld, kMark38);
  c[kLaunch] = w.Chain({{t(sp::kFoeLaunch), 60, 0, 0, 43}}, kHeld, kMark38);
  c[kHighLaunch] = w.Chain({{t(sp::kFoeHeavy), 8, 0, 0, 43}, {t(sp::kFoeLaunch), 60, 0, 0, 43}}, kHeld, kMark38);
  c[kStagger] = w.Chain({{t(sp::kFoeHeavy), 10, 0, 0, 44}, {t(sp::kFoeFlinch), 10, 0, 0, 44},
                         {t(sp::kFoeHeavy), 10, 0, 0, 44}},
                        kHeld, kMark38);
  // Lying, then getting up: the get-up's first frames slide on.
  c[kLie] = w.Chain({{t(sp::kFoeLie), 30, 0, kSlide, kCodeLying}, {t(sp::kFoeCrouch), 10, 0, 0, 45}}, kHeld, kMark38);
  c[kLieHigh] = w.Chain({{t(sp::kFoeLie), 40, 0, kSlide, kCodeLying}, {t(sp::kFoeCrouch), 10, 0, 0, 45}}, kHeld,
                        kMark38);
  c[kGetUp] = w.Chain({{t(sp::kFoeCrouch), 12, 0, kSlide, 45}, {t(sp::kFoeStandB), 8, 0, 0, 45}}, kHeld, kMark38);
  c[kStand] = w.Chain({{t(sp::kFoeStand), 30, 0, 0, 33}, {t(sp::kFoeStandB), 30, 0, 0, 33}}, kLooped, kMark38);
  c[kJumpOn] = w.Chain({{t(sp::kFoeKick), 60, 0, 0, 47}}, kHeld, kMark38);
  c[kDefeatFall] = w.Chain({{t(sp::kFoeLaunch), 60, 0, 0, 48}}, kHeld, kMark38);
  c[kDefeatLie] = w.Chain({{t(sp::kFoeLie), 90, 0, 0, 48}}, kHeld, kMark38);
  return c;
}

// Both kinds are built on the first call into static areas, as objects keep referring to the
// chains by address. A new frame has to fit the 2048 bytes of each kind.
const Chains& ChainsOf(uint32_t kind) {
  static uint8_t areas[2][2048];
  static const Chains chains[2] = {BuildChains(0, areas[0], sizeof areas[0]), BuildChains(1, areas[1], sizeof areas[1])};
  return chains[kind & 1];
}

}  // namespace

void Play(uint32_t o, Role r) { AnimStart(o, ChainsOf(rd8(o + kKind))[r]); }
// Starting the chain again on each new decision would keep the legs on the first frame, so a walk
// that is already playing goes on.
void Walking(uint32_t o) {
  if (rd8(o + kAttackId) != kCodeWalk) Play(o, kWalk);
}
bool LastFrame(uint32_t o) { return LastFrame38(o); }
// Ticks and then draws, while WalkPass draws and then ticks. Swapping the two shifts the frame on
// screen by one pass.
void Advance(uint32_t o) {
  AnimTick(o);
  Draw(o);
}

// ---- Small steps ---------------------------------------------------------------------------

uint32_t Variant(uint32_t o) { return rd8(o + kVariant) & 1; }
uint32_t Kind(uint32_t o) { return rd8(o + kKind) & 1; }

// Accepts the exact start of one of the two auxiliary records. An address inside a record is
// refused by the remainder, so a damaged handle cannot be read as a mount.
bool IsMountRecord(uint32_t addr) {
  const uint32_t first = A5() + kAuxObjects;
  return addr >= first && addr < first + 2 * kObjectBytes && (addr - first) % kObjectBytes == 0;
}
bool IsPlayer(uint32_t addr) {
  const uint32_t first = A5() + kPlayers;
  return addr >= first && addr < first + 3 * kPlayerBytes && (addr - first) % kPlayerBytes == 0;
}

// The target at +160 into a6: a player record or a mount; anything else is
// player 1's record.
uint32_t TargetOf(uint32_t o) {
  // Beyond returning the target this leaves it in a6, which the moves and decisions below read.
  // Whoever calls one of them must have run this, or another routine that sets a6, first.
  const uint32_t t = BirchHandleAddr(rd16(o + kTarget));
  cpu.a6 = IsPlayer(t) || IsMountRecord(t) ? t : A5() + kPlayers;
  return cpu.a6;
}
// The auxiliary array can hold other objects too, so the pool id is tested as well as the address.
bool TargetIsMount(uint32_t t) { return IsMountRecord(t) && rd8(t + kPoolId) == 3; }

void Swing(uint32_t o, uint32_t sound) {
  if (rd16(o + kAttackBox) != 0 && FrameEnds(o)) Sound(sound);
}
void RandomOffsets(uint32_t o) { Call(o, birch_enemy_random_offsets); }

void Retarget(uint32_t o) {
  TargetNearest(o);
  SetStepTable(o, 8);
  // A timer of 1 runs out at the next count, so the enemy decides again almost at once with its
  // new target.
  wr8(o + kWalkTimer, 1);
  AimOffset(o);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
}

// The end of a reaction: +99, +96, the word +4, +45, and the type's
// bytes listed.
void EndReaction(uint32_t o, std::initializer_list<uint32_t> fields) {
  wr8(o + kHitMark, 0);
  wr8(o + kReaction, 0);
  wr16(o + kStep4, 0);
  wr8(o + kInReaction, 0);
  for (uint32_t f : fields) wr8(o + f, 0);
}

bool TargetOnLine(uint32_t o) { return PlayerInReach(o, 112); }

void Decide(uint32_t o);
void AttackPick(uint32_t o);

void DecideNow(uint32_t o) {
  // Set before deciding, because a walk leaves the sub-state as it is while an attack writes its
  // own. The other way round, 2 would overwrite the attack just chosen.
  wr8(o + kSub, 2);
  Decide(o);
}

// After an attack: a knock-out starts the taunt, else a new decision.
bool KnockOut(uint32_t o) {
  const uint32_t h = BirchHandleAddr(rd16(o + kHitter));
  // All three are needed: the blow connected, the handle names a player, and that player's shown
  // vitality is zero. The byte is written either way, so an old knock-out does not linger.
  const bool out = rd8(o + kConnected) != 0 && IsPlayer(h) && rd16(h + kVitalityShown) == 0;
  wr8(o + kKnockOut, out ? 1 : 0);
  return out;
}
void AfterAttack(uint32_t o) {
  if (KnockOut(o)) return Taunt(o);
  DecideNow(o);
}

// ---- Walking moves ------------------------------------------------------------------------

void WalkPass(uint32_t o) {
  // On the pass where the timer runs out, the decision replaces the step. The walks set the timer
  // and come here in the same pass, so it must outlast one count: otherwise this and Decide would
  // call each other without a pass between.
  if (CountDown(o, kWalkTimer)) return Decide(o);
  FaceTarget(o);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  StepDir(o);
  Collide(o);
  Draw(o);
  AnimTick(o);
}

// A timed walk of the entry modes: true while its timer runs (a step).
bool Trudge(uint32_t o, uint32_t timer) {
  if (CountDown(o, timer)) return false;
  StepDir(o);
  Collide(o);
  Advance(o);
  return true;
}
// The walk animation, collision and draw of a walk's first pass.
void SetOff(uint32_t o) {
  Walking(o);
  Collide(o);
  Draw(o);
}

// Prepares a walk without moving. The caller still has to set a direction, and then calls WalkPass
// for the first step.
void Walk(uint32_t o, uint32_t quarters, uint32_t timer) {
  Walking(o);
  SetStepTable(o, quarters);
  wr8(o + kWalkTimer, timer);
}

void ApproachWalk(uint32_t o, uint32_t quarters, uint32_t timer) {
  Walk(o, quarters, timer);
  AimOffset(o);
  WalkPass(o);
}
// Aims by the second pair of offsets where ApproachWalk uses the first, and takes the slower step
// table 6.
void SlowApproach(uint32_t o, uint32_t timer) {
  Walk(o, 6, timer);
  AimOffset2(o);
  WalkPass(o);
}
void RandomZWalk(uint32_t o) {
  Walk(o, 8, 11);
  // Directions run from 0 to 31, so 0 and 16 are opposite; one random bit chooses between them.
  wr8(o + kDirection, (Rand() & 0x10) != 0 ? 16 : 0);
  WalkPass(o);
}
void BackOff(uint32_t o) {
  Walk(o, 8, 11);
  const uint32_t t = cpu.a6;
  // Flipping bit 4 turns the direction by half a circle: a target in direction 24 gives 8, one in
  // direction 4 gives 20.
  const uint32_t d = DirectionTo(o, rd16(t + kXi), rd16(t + kZi)) ^ 16;
  wr8(o + kDirection, d);
  // One extra pixel in X on top of the step. Adding 0xFFFF to a 16-bit word subtracts 1, so a
  // direction of 8 moves X down by one and 24 moves it up.
  wr16(o + kXi, rd16(o + kXi) + (d < 16 ? 0xFFFF : 1));
  WalkPass(o);
}
void Sidestep(uint32_t o) {
  Walk(o, 8, 15);
  // Both offsets change sign, so the enemy makes for the other side of its target. Offsets of 96
  // and 48 become -96 and -48, and Circle then aims 48 px to the left of the target.
  wr16(o + kApproachDx, uint32_t(-int16_t(rd16(o + kApproachDx))));
  wr16(o + kApproachDx2, uint32_t(-int16_t(rd16(o + kApproachDx2))));
  wr16(o + kCircleX, rd16(o + kApproachDx2));
  // Sends the next sixteen decisions about a target on foot to Circle, unless the target comes
  // onto the line before that.
  wr8(o + kCircling, 16);
  wr8(o + kDirection, int16_t(rd16(o + kZi)) < 56 ? 0 : 16);
  WalkPass(o);
}
void WalkAlongX(uint32_t o) {
  Walk(o, 7, 31);
  // Keeps the half of the circle the enemy is heading for and makes the direction level: 5 becomes
  // 8, and 21 becomes 24.
  wr8(o + kDirection, (rd8(o + kDirection) & 16) | 8);
  WalkPass(o);
}

// ---- Attacks -------------------------------------------------------------------------------

void StartState(uint32_t o, uint32_t sub, Role r) {
  // The step word is cleared together with the sub-state, so the new state starts at its first
  // step and not at one left by the state before.
  wr8(o + kSub, sub);
  wr16(o + kStep4, 0);
  Play(o, r);
  Draw(o);
}
void GuardWait(uint32_t o, uint32_t time, Role r) {
  wr8(o + kGuardWait, time);
  StartState(o, 14, r);
}
void GuardUp(uint32_t o) {
  // While this byte is not zero, Blocks stops a frontal blow without a roll. Hit clears it, so a
  // blow that lands ends the guard.
  wr8(o + kGuard, 136);
  GuardWait(o, 40, kGuardUp);
}
void JumpKick(uint32_t o, bool high) {
  // The hexadecimal speeds have 16 fraction bits: 0x52000 is 5.125 and 0x46000 is 4.375. Moved as
  // in birch_enemy21_air_step, the high kick stays up about 34 passes and covers 85 px, the low
  // one 32 passes and 32 px.
  SetMotion(o, Ahead(o, high ? Fx(2.5) : Fx(1.0)), high ? 0x52000 : 0x46000, high ? -Fx(0.3125) : -Fx(0.28125));
  StartState(o, 8, kJumpKick);
}
// The course is fixed at take-off from where the target stands now. The step table carries the
// leap over the ground, while the vertical speed and gravity shape the arc.
void Leap(uint32_t o, bool big, int32_t vy, uint32_t quarters) {
  Dust(o);
  const uint32_t t = cpu.a6;
  wr8(o + kDirection, DirectionTo(o, rd16(t + kXi), rd16(t + kZi)));
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  wr32(o + kVy, uint32_t(vy));
  wr32(o + kGravity, uint32_t(-Fx(0.34375)));
  SetStepTable(o, quarters);
  StartState(o, big ? 22 : 20, big ? kBigLeap : kLeap);
}

void NearMove(uint32_t o, uint32_t code) {
  const uint32_t t = cpu.a6;
  switch (code) {
    case 0: return StartState(o, 4, kPunchA);
    case 2: return JumpKick(o, false);
    // Codes 0, 4 and 6 open with the same punch; the sub-state (4, 10 or 12) decides how the
    // attack goes on.
    case 4: return StartState(o, 10, kPunchA);
    case 6: return StartState(o, 12, kPunchA);
    case 8:
      // A turned back is punched.
      if (rd8(t + kFacing) == rd8(o + kFacing)) return StartState(o, 4, kPunchA);
      return BackOff(o);
    case 10: return GuardWait(o, 40, kStance);
    case 12: return StartState(o, 6, kPunchB);
    default: return RandomZWalk(o);
  }
}

// The numbers are not those of NearMove: 2 is the guard here and a jump kick there. A code must go
// to the function that matches the table it was drawn from.
void FarMove(uint32_t o, uint32_t code) {
  switch (code) {
    case 0: return StartState(o, 4, kPunchA);
    case 2: return GuardUp(o);
    case 4: return RandomZWalk(o);
    case 6: return Sidestep(o);
    case 8: return SlowApproach(o, 23);
    case 10: return ApproachWalk(o, 8, 15);
    case 12: return StartState(o, 6, kPunchB);
    case 14: return JumpKick(o, true);
    case 16: return BackOff(o);
    case 18: return Leap(o, false, Fx(6.625), 8);
    default: return Leap(o, true, Fx(7.0), 10);
  }
}

// Two cases skip the tables: an enemy that is not visible sidesteps, and a target in the air is
// met with a walk along Z.
void AttackPick(uint32_t o) {
  if (rd8(o + kVisible) == 0) return Sidestep(o);
  const uint32_t t = cpu.a6;
  if (rd8(t + kAirborne) != 0) return RandomZWalk(o);
  Call(o, birch_obj_mirror_offsets);
  const bool near = Within(Dx(o, t), -80, 79);
  const uint32_t level = rd8(o + kLevel) & 3;
  const uint32_t column = Rand() & 31;
  uint32_t code;
  if (rd8(t + kCarrier) != 0) {
    code = kChoices.mounted[Kind(o)][near ? 0 : 1][level][column];
  } else {
    const uint32_t frame = rd8(t + kAttackId);
    const uint32_t block = frame == 17 || frame == 18 ? 4 : 0;
    // Example: a near target on foot in frame 17 at level 2 uses row 4 + 2 = 6, which is
    // kSecondNear[2]. A roll of 20 is past its first 16 columns and gives code 10, a wait of 40 in
    // stance.
    code = kChoices.foot[Kind(o)][near ? 0 : 1][block + level][column];
  }
  if (near) return NearMove(o, code);
  FarMove(o, code);
}

void LineMove(uint32_t o, uint32_t code) {
  switch (code) {
    case 0: return ApproachWalk(o, 8, 3);
    case 2: return GuardWait(o, 50, kStance);
    case 4: return BackOff(o);
    case 6: return SlowApproach(o, 15);
    case 8: return Leap(o, false, Fx(6.75), 9);
    default: return Leap(o, true, Fx(7.1875), 10);
  }
}

// New offsets are drawn when the target is on the line, so the next approach after the attack does
// not aim for the same side every time.
void LinePick(uint32_t o) {
  if (TargetOnLine(o)) {
    RandomOffsets(o);
    return AttackPick(o);
  }
  const bool mounted = rd8(cpu.a6 + kCarrier) != 0;
  LineMove(o, kChoices.line[Kind(o)][Variant(o) + (mounted ? 2 : 0)][Rand() & 15]);
}

void WidePick(uint32_t o) {
  if (TargetOnLine(o)) {
    RandomOffsets(o);
    return AttackPick(o);
  }
  if (rd8(o + kMountDelay) == 0) {
    // Written before the call, so the reaction is tried once for each run of the delay, which
    // Approach counts down. TargetOf then runs again, as the call may have changed the target or
    // a6.
    wr8(o + kMountDelay, 60);
    Call(o, birch_obj_random_reaction);
    TargetOf(o);
  }
  switch (kChoices.wide[Kind(o)][Variant(o)][Rand() & 15]) {
    case 0: return ApproachWalk(o, 6, 7);
    case 2: return GuardWait(o, 60, kStance);
    default: return Leap(o, true, Fx(7.25), 12);
  }
}

void Circle(uint32_t o) {
  if (TargetOnLine(o)) {
    wr8(o + kCircling, 0);
    RandomOffsets(o);
    return AttackPick(o);
  }
  Walking(o);
  // Cannot wrap below zero, as Decide comes here only with a count above zero. One is taken off
  // for each decision, not for each step.
  wr8(o + kCircling, rd8(o + kCircling) - 1);
  wr8(o + kWalkTimer, 7);
  const uint32_t t = cpu.a6;
  const uint32_t d = DirectionTo(o, rd16(t + kXi) + rd16(o + kCircleX), rd16(t + kZi));
  const uint32_t prev = rd8(o + kDirectionSaved) & 31;
  // Turns from the saved direction toward the wanted one and does not jump to it, which bends the
  // walk into an arc around the target.
  if (d != prev) wr8(o + kDirection, TurnToward(prev, d));
  WalkPass(o);
}

// Sorts the target by distance: far ones are approached, those within 120 px in X and 24 in Z go
// to the line choices, the rest to the wide ones. A mount as target comes first, so a circling
// count does not keep the enemy from reaching it.
void Decide(uint32_t o) {
  const uint32_t t = TargetOf(o);
  const int32_t dx = Dx(o, t), dz = Dz(o, t);
  if (TargetIsMount(t)) {
    FaceTarget(o);
    if (!Within(dx, -192, 191)) return ApproachWalk(o, 6, 7);
    if (Within(dx, -120, 119) && Within(dz, -24, 23)) return LinePick(o);
    return WidePick(o);
  }
  if (rd8(o + kCircling) != 0) return Circle(o);
  FaceTarget(o);
  if (!Within(dx, -144, 143)) return ApproachWalk(o, 6, 7);
  const bool line = Within(dx, -120, 119) && Within(dz, -24, 23);
  if (line && Within(dx, -112, 111)) {
    // Too close for a blow: within 32 px it backs off when level in Z, and otherwise walks along X
    // to make room.
    if (Within(dx, -32, 31)) {
      if (Within(dz, -8, 7)) return BackOff(o);
      return WalkAlongX(o);
    }
    // Example: at dx 50 and dz 3 the enemy attacks at once; at dx 50 and dz 15 it goes through
    // LinePick, which tests the line by PlayerInReach and may walk instead.
    if (Within(dz, -7, 8)) return AttackPick(o);
    return LinePick(o);
  }
  if (line) return LinePick(o);
  WidePick(o);
}

// ---- The approach and the mount search -----------------------------------------------------

bool MountInReach(uint32_t o, uint32_t m) {
  // Besides being close, the mount must have variant 0 and ride state 0. Both are tested on
  // arrival, as someone else may have taken it during the walk.
  return Within(Dx(o, m), -24, 23) && Within(Dz(o, m), -6, 5) && rd8(m + kVariant) == 0 &&
         rd8(m + birch::chr::kRideState) == 0;
}

// A free mount (active, seen, not ridden) becomes the target.
bool FindMount(uint32_t o) {
  Call(o, birch_pick_nearer_aux);
  if (cpu.d0 == 0) return false;
  const uint32_t m = cpu.a1;
  cpu.a6 = m;
  wr16(o + kTarget, BirchHandleOf(m));
  // Small offsets bring the enemy right up to the mount, inside the 24 px that MountInReach asks
  // for. They do not suit a player as target, so Approach draws random ones when it turns back to
  // one.
  wr16(o + kApproachDx, 8);
  wr16(o + kApproachDx2, 0);
  return true;
}

// New offsets are drawn only when the target changes, so a steady target is approached from a
// steady side.
void PlayerWalk(uint32_t o) {
  if (!TargetInPlay(o)) {
    TargetNearest(o);
    RandomOffsets(o);
  }
  WalkPass(o);
}

void Approach(const EnemyType&, uint32_t o) {
  if (rd8(o + kMountDelay) != 0) wr8(o + kMountDelay, rd8(o + kMountDelay) - 1);
  uint32_t t = TargetOf(o);
  if (TargetIsMount(t)) {
    // A mount that is no longer active is replaced by another if one is free; otherwise the enemy
    // goes back to the nearest player.
    if ((rd8(t + kStatus) & 1) == 0 && !FindMount(o)) {
      TargetNearest(o);
      RandomOffsets(o);
      return WalkPass(o);
    }
  } else if (rd8(o + kMountDelay) != 0 || !FindMount(o)) {
    return PlayerWalk(o);
  }
  // Read again because FindMount may have put a different mount into a6.
  t = cpu.a6;
  if (MountInReach(o, t)) return StartMount(o, t);
  WalkPass(o);
}

// ---- Main ----------------------------------------------------------------------------------

uint32_t BlockBand(uint32_t vitality) { return vitality >= 81 ? 0 : vitality >= 41 ? 1 : 2; }

// Equal facings mean a blow from behind, which is not blocked. The random roll comes last, so it
// is made only when nothing else has settled the matter.
bool Blocks(uint32_t o, uint32_t hitter) {
  if (hitter == 0 || rd8(hitter + kFacing) == rd8(o + kFacing)) return false;
  if (rd8(o + kAttackKind) == 11 || rd8(o + kAttackId) == kCodeLying) return false;
  if (rd8(o + kAirborne) != 0 || rd8(o + kBlockLock) != 0) return false;
  if (rd8(o + kGuard) != 0) return true;
  // Example: at 60 vitality the band is 1, where variant 1 blocks on column 0, one roll in
  // sixteen. Type 21 starts with 56 and so is in that band from the beginning.
  return kChoices.block[BlockBand(rd16(o + kVitality))][Variant(o)][Rand() & 15] != 0;
}

void Hit(uint32_t o, uint32_t hitter) {
  wr8(o + kGuard, 0);
  wr8(o + kBlockLock, 0);
  // Flipping bit 5 of the hitter's facing turns the enemy toward the blow; without a hitter it
  // takes facing 0.
  wr8(o + kFacing, hitter != 0 ? rd8(hitter + kFacing) ^ 0x20 : 0);
  Call(o, birch_obj_post_hit);
  wr16(o + kVitalityShown, rd16(o + kVitality));
  if (rd8(o + kEffect) != 7) {
    Spark(o, 0, 16, 36);
    Sound(59);
  }
  // Tested before the reaction, so a beaten enemy goes straight to its defeat and does not flinch
  // first.
  if (rd16(o + kVitality) == 0) return birch_enemy_defeat_start(kEnemy21, o);
  Sound(45);
  React(o);
}

void Main(const EnemyType& t, uint32_t o) {
  const uint32_t a5 = A5();
  // The sweeps come before all else, so neither a hit nor a state can hold them up.
  if (rd8(a5 + kSweepFlag) != 0) return Call(o, birch_enemy21_sweep_a);
  if (rd8(a5 + kSweepFlag2) != 0) return Call(o, birch_enemy21_sweep_b);
  TargetOf(o);
  Call(o, birch_obj_counter_step);
  // The counter step may change a6 or the target, and the states below rely on both.
  TargetOf(o);
  if (rd16(o + kVitality) == rd16(o + kVitalityShown)) {
    // During a hold the enemy is drawn, but neither its state nor its animation moves. A new hit
    // is not held up, as it makes the two vitality fields differ.
    if (rd8(o + kHold) != 0) {
      wr8(o + kHold, rd8(o + kHold) - 1);
      return Draw(o);
    }
    if (rd8(o + kInReaction) != 0) return React(o);
    if (Dispatch(t, o, rd8(o + kSub), kSubstates, 13, "sub-state")) Call(o, birch_obj_cull_far);
    return;
  }
  const uint32_t hitter = Hitter(o);
  cpu.a3 = hitter;
  if (!Blocks(o, hitter)) return Hit(o, hitter);
  // The hitter can be read here without a test for zero, as Blocks refuses a blow that has none.
  if (rd16(o + kVitality) == 0 && rd8(hitter + kPoolId) == 0) {
    // A killing blow blocked: the chain of the hitter's defeats breaks.
    wr8(hitter + kPlChain, 255);
    wr8(hitter + kPlScoreRow, 0);
  }
  // The damage is already taken off when this pass runs, so a block puts the shown value back. A
  // blow from 30 to 0 leaves 30, and the next pass sees no hit.
  wr16(o + kVitality, rd16(o + kVitalityShown));
  Call(o, birch_obj_post_hit);
  Sound(61);
  // Blocks refuses while this byte is not zero, so one block cannot lead straight into the next.
  wr8(o + kBlockLock, 88);
  Block(o);
}

void Init(const EnemyType& t, uint32_t o) {
  const uint32_t a5 = A5();
  if (rd8(o + kVariant) >= 2) {
    ++birch_enemy_diag.bad_dispatch;
    DebugPrint("BIRCH: enemy type %u at %04X: variant %u outside its tables; released\n", rd8(o + kType),
               BirchHandleOf(o), rd8(o + kVariant));
    return birch_enemy_release(t, o);
  }
  // A direction other than zero at the start asks for a mount. When one is attached (d0 = 0) the
  // rider's code takes over at once; otherwise the set-up goes on and the enemy fights on foot.
  if (rd8(o + kDirection) != 0) {
    Call(o, birch_spawn_aux_attached);
    if (cpu.d0 == 0) return Call(o, birch_rider6_update);
  }
  switch (rd8(o + kSubvariant)) {
    // Modes 9-11 carry conditions and become ordinary modes here: 9 needs more than one player, 10
    // an auxiliary record in use. The switch runs once, so a mode 11 turned into 9 does not meet
    // the test for 9.
    case 9:
      if (rd8(a5 + kPlayerCount) == 1) return birch_enemy_release(t, o);
      wr8(o + kSubvariant, 6);
      break;
    case 10: {
      const uint32_t aux = a5 + kAuxObjects;
      if (rd8(aux) == 0 && rd8(aux + kObjectBytes) == 0) return birch_enemy_release(t, o);
      wr8(o + kSubvariant, 0);
      break;
    }
    case 11: wr8(o + kSubvariant, 9); break;
    default: break;
  }
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  wr8(o + kSpriteState, 255);
  wr8(o + kInReaction, 0);
  wr8(o + kChanged, 0);
  wr16(o + kConnected, 0);
  wr8(o + kStun, 0);
  wr8(o + kGrab, 0);
  wr32(o + kY, 0);
  wr8(o + kAirborne, 0);
  wr8(o + kCarrier, 0);
  wr8(o + kGuardWait, 0);
  wr16(o + kZOffset, 0);
  wr8(o + kHold, 0);
  wr8(o + kKnockOut, 0);
  // Approach looks for no mount until this has been counted down, so a new enemy first goes for
  // the players.
  wr8(o + kMountDelay, 60);
  SetStepTable(o, 6);
  const uint32_t variant = rd8(o + kVariant);
  wr8(o + kLevel, variant);
  wr8(o + kLevelLimit, variant + 2);
  const uint32_t period = rd16(a5 + kAggressionPeriod);
  wr16(o + kLevelPeriod, period);
  wr16(o + kLevelCount, period);
  wr32(o + kLimitRow, Addr(kStunLimits[variant]));
  uint32_t vitality = kFootVitality[variant];
  wr8(o + kPalette, kPalettes[0]);
  wr8(o + kKind, 0);
  // Types 6 and 21 part here: the kind byte set now picks the animations and choice tables later.
  // Type 21 has 56 vitality whatever its variant.
  if (rd8(o + kType) != 6) {
    wr8(o + kPalette, kPalettes[1]);
    wr8(o + kKind, 1);
    vitality = 56;
  }
  wr16(o + kVitalityMax, vitality);
  wr16(o + kVitality, vitality);
  // Must equal the vitality, or the first pass of Main would treat the difference as a hit.
  wr16(o + kVitalityShown, vitality);
  RandomOffsets(o);
  Call(o, birch_enemy_load_variant_tables);
}

void DefeatStep(const EnemyType& t, uint32_t o) { birch_enemy_defeat_step(t, o); }
void Release(const EnemyType& t, uint32_t o) { birch_enemy_release(t, o); }

}  // namespace foot

using namespace foot;

// constinit makes the build fail if the tables could not be filled at compile time, so no other
// code can find them empty during start-up.
constinit const ChoiceTables kChoices = Build();
const uint8_t BirchEnemy21PatrolActs[16] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 1, 0, 0, 0, 2, 0, 0};

// Serves type 6 as well, so a change to the drops, scores or blows here affects both types. Where
// they differ, the code reads the kind byte.
const EnemyType kEnemy21 = {
    .type = 21, .variants = 2, .vitality = kFootVitality, .offsets_x = kOffsetsX, .offsets_z = kOffsetsZ,
    .hit_rows = kHitRows, .stun_rows = kStunRows, .limit_rows = kStunLimits,
    .spark_variant = 0, .spark_dx = 16, .spark_dy = 36, .spark_sound = 59, .defeat_sound = 53,
    .sound_after_award = false, .award_counts = false, .step_speed = 6, .short_main = false,
    .drop_table_low = 2, .drop_table_high = 3, .drops_low = kDropsLow, .drops_high = kDropsHigh,
    .sweep_a = kSweepA, .sweep_b = kSweepB, .score_first = kScoreFirst[0], .score_second = kScoreSecond[0],
    .substates = kSubstates, .substate_count = 13, .reactions = kReactions, .reaction_count = 4,
    .defeat = kDefeat, .defeat_count = 3,
    .model = {Fx(4.5), -Fx(0.2109375), Fx(1.5), 1, true, true, 4, kAnimDefeatLying},
    .defeat_anim = NoDefeatAnim, .init_own = nullptr, .init_after = nullptr, .per_pass = nullptr,
    .guard = nullptr,
};

// For callers outside the foot code: it loads the target into a6 before the kick starts.
void JumpKickStart(uint32_t o, bool high) {
  TargetOf(o);
  JumpKick(o, high);
}

// No handle is a normal answer of 0, while a handle that leads nowhere useful is also counted as a
// bad link. With linked set, the mount must name this enemy in return.
uint32_t MountOf(uint32_t o, bool linked) {
  const uint32_t handle = rd16(o + kMount);
  if (handle == 0) return 0;
  const uint32_t m = BirchHandleAddr(handle);
  if (IsMountRecord(m) && rd8(m + kStatus) != 0 && (!linked || rd16(m + kLink) == BirchHandleOf(o))) return m;
  ++birch_enemy_diag.bad_links;
  return 0;
}

void AnimStart(uint32_t o, uint32_t record) {
  Anim(o, record);
  // The low five bits of the attribute word are the palette. They are put back after the chain has
  // set its own: 0x1234 with palette 10 becomes 0x122A.
  wr16(o + kAttribute, (rd16(o + kAttribute) & ~0x1Fu) | (rd8(o + kPalette) & 0x1F));
}
void AnimTick(uint32_t o) {
  Tick(o);
  // Repeated after each tick, as a new frame can bring its attribute with it.
  wr16(o + kAttribute, (rd16(o + kAttribute) & ~0x1Fu) | (rd8(o + kPalette) & 0x1F));
}

// The entry's routines, for the tests' fixtures too.
void Entry21(uint32_t o) {
  static constexpr EnemyStep kRoutines[4] = {Init, Main, DefeatStep, Release};
  Dispatch(kEnemy21, o, rd8(o + kRoutine), kRoutines, 4, "routine byte");
}

}  // namespace birch::en::t21

using namespace birch::en;
using namespace birch::en::t21;
using namespace birch::obj;

void birch_enemy21_entry() {
  const uint32_t o = cpu.a0;
  // An enemy in the saddle is run by the rider's code, and the foot routines do not see it until
  // this byte changes.
  if (rd8(o + kCarrier) == 1) return birch_rider6_update();
  Entry21(o);
  cpu.a0 = o;
}
void birch_enemy6_entry() { birch_enemy21_entry(); }

void birch_enemy_random_offsets() {
  const uint32_t o = cpu.a0;
  // One column serves both tables, which keeps the two offsets on the same side of the target.
  const uint32_t c = Rand() & 15, v = rd8(o + kVariant) & 1;
  wr16(o + kApproachDx, uint32_t(kEnemy21.offsets_x[v][c]));
  wr16(o + kApproachDx2, uint32_t(kEnemy21.offsets_z[v][c]));
  cpu.a0 = o;
}

void birch_enemy_load_variant_tables() {
  const uint32_t o = cpu.a0, v = rd8(o + kVariant) & 1;
  wr8(o + kGuard, 0);
  wr8(o + kBlockLock, 0);
  wr8(o + kCircling, 0);
  // The object holds addresses of rows and not copies, so this has to run again whenever the
  // variant changes.
  wr32(o + kHitRow, Addr(kEnemy21.hit_rows[v]));
  wr32(o + kStunRow, Addr(kEnemy21.stun_rows[v]));
}

void birch_enemy21_air_step() {
  const uint32_t o = cpu.a0;
  wr32(o + kY, rd32(o + kY) + rd32(o + kVy));
  // Landing is tested only while falling; otherwise a jump that starts at height 0 would end on
  // its first pass.
  if (int32_t(rd32(o + kVy)) < 0 && int16_t(rd16(o + kYi)) <= 0) {
    wr32(o + kY, 0);
    cpu.d0 = 0;
    return;
  }
  int32_t v = int32_t(rd32(o + kVy)) + int32_t(rd32(o + kGravity));
  // The fall is capped at 8 px a pass. The height has already moved by the old speed, so the new
  // one counts from the next pass; d0 is 1 in the air and 0 on landing.
  if (v < -Fx(8.0)) v = -Fx(8.0);
  wr32(o + kVy, uint32_t(v));
  cpu.d0 = 1;
}

void birch_enemy21_launch_back() {
  const uint32_t o = cpu.a0;
  wr8(o + kReaction, 4);
  wr8(o + kStun, 0);
  wr8(o + kAirborne, 1);
  wr8(o + kStep5, 2);
  // Speed 5 against this gravity brings an enemy launched from the ground down on about the 25th
  // pass of the air step, some 75 px back.
  SetMotion(o, Behind(o, Fx(3.0)), Fx(5.0), -Fx(0.4140625));
  Play(o, kLaunch);
  Draw(o);
  cpu.a0 = o;
}

void birch_enemy21_defeat_start() { birch_enemy_defeat_start(kEnemy21, cpu.a0); }
void birch_enemy21_sweep_a() {
  const uint32_t o = cpu.a0;
  // Comes before the sweep, while the enemy still holds its link: a mount it had claimed would
  // otherwise stay claimed by an enemy that is gone.
  FreeClaimedMount(o);
  birch_enemy_sweep_a(kEnemy21, o);
}
void birch_enemy21_sweep_b() {
  const uint32_t o = cpu.a0;
  FreeClaimedMount(o);
  birch_enemy_sweep_b(kEnemy21, o);
}
