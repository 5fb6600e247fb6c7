// The type-73 boss's tables (boss_data.h): the game's numbers and masks,
// and the tables, scripts and shared frame table of ours.
#include <array>

#include "titles/cedar/data/boss_data.h"
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/family_art.h"
#include "titles/cedar/data/frame_table.h"
#include "titles/cedar/data/walk_data.h"

namespace cedar_boss {

const uint8_t cedar_boss73_part_variants[kParts] = {0, 0, 1, 1, 0, 0, 1, 1, 0};
// The index is the hand's pattern less its base, so pattern 10 gives entry 2, {-34, 22}. Only
// patterns 8-12 are hands; the last three entries repeat the first, filling the table to eight.
const Offset cedar_boss73_arm_offsets[kArmOffsets] = {{-24, 40}, {-30, 32}, {-34, 22}, {-30, 12}, {-24, 4},
                                                       {-24, 40}, {-24, 40}, {-24, 40}};

// Rows go by the current posture / 2, and the values are postures 0, 2, 4 or 6. No row holds its
// own posture, so a pick always changes it: row 1, for posture 2, has only 0, 4 and 6. Values must
// stay even and no higher than 6, because the script table below halves them to index kTo.
const uint8_t cedar_boss73_posture_next[4][16] = {
    {2, 6, 2, 4, 2, 4, 4, 2, 6, 4, 4, 2, 2, 2, 6, 2},
    {0, 4, 0, 4, 4, 0, 4, 0, 0, 4, 0, 4, 6, 0, 4, 6},
    {2, 6, 0, 6, 2, 6, 2, 6, 0, 2, 0, 2, 6, 0, 6, 2},
    {4, 0, 2, 4, 4, 4, 0, 0, 0, 0, 4, 4, 0, 2, 0, 4},
};
// Half the entries are 0 and the rest split evenly between -1 and 1, so an even draw favours
// neither side.
const int8_t cedar_boss73_aim_jitter[16] = {-1, -1, 0, 1, 0, 0, 0, 1, -1, 0, 1, 0, 0, 0, -1, 1};
// A word of 40 gives entry 5, a delay of 84. The delay shrinks with the word and stays at 45 from
// entry 13 on; the word must be below 128 to stay inside the table.
const uint8_t cedar_boss73_turret_delay[16] = {120, 112, 104, 96, 90, 84, 78, 72, 66, 60, 56, 52, 48, 45, 45, 45};
const Offset cedar_boss73_cannon_offsets[2][kCannonOffsets] = {{{-8, -16}, {-12, -12}, {-16, -6}, {-12, 0}},
                                                               {{8, -16}, {12, -12}, {16, -6}, {12, 0}}};

namespace {

// Left: aims 0-6 give slots 1-7 (7 also 7, 15 slot 1); right: aims 0-6
// give slots 12-6: the two meet in the middle slots.
constexpr std::array<uint8_t, 16> SlotRow(int side) {
  std::array<uint8_t, 16> r{};
  for (int a = 0; a < 16; ++a) {
    // Slots count from 1 so that 0 can mean none, which is what aims 8-14 get. Aim 15, one step
    // before 0, shares slot 1 with it.
    int s = a <= 7 ? a + 1 : a == 15 ? 1 : 0;
    // Mirrors the slot for the right side: aim 6 gives 7 on the left and 13 - 7 = 6 on the right.
    // Without the test for 0, an aim with no slot would become slot 13, past the twelve there are.
    if (side == 1 && s != 0) s = 13 - s;
    r[size_t(a)] = uint8_t(s);
  }
  return r;
}
constexpr auto kSlotL = SlotRow(0), kSlotR = SlotRow(1);
// A plain array cannot be initialized from a std::array, so the macro spells out the sixteen
// elements.
#define ROW(r) {r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12], r[13], r[14], r[15]}

}  // namespace

// All four posture rows of a side are the same, so the slot depends only on side and aim.
const uint8_t cedar_boss73_aim_slot[2][4][16] = {{ROW(kSlotL), ROW(kSlotL), ROW(kSlotL), ROW(kSlotL)},
                                                 {ROW(kSlotR), ROW(kSlotR), ROW(kSlotR), ROW(kSlotR)}};
#undef ROW

// ---- Volleys and debris ------------------------------------------------------------------------

const Volley kVolleyA{60, true, false, 0, false}, kVolleyB{50, false, true, 0, false}, kVolleyC{50, false, true, 3, true};
// A row's delays are one, two and three times its first number, which spaces the shots of a volley
// evenly.
const uint8_t cedar_boss73_shot_delays[5][3] = {{12, 24, 36}, {10, 20, 30}, {8, 16, 24}, {6, 12, 18}, {4, 8, 12}};

// Turns the rank into a row of cedar_boss73_shot_delays. Rank 40 gives 40 / 8 = 5, so row 2 with
// delays 8, 16, 24. From 88 up the answer is always 4, so no rank can leave the table.
uint8_t DelayTable(uint16_t rank) {
  const uint16_t g = rank / 8;
  return g <= 2 ? 0 : g <= 4 ? 1 : g <= 6 ? 2 : g <= 10 ? 3 : 4;
}

// Straight down, faster with the rank.
const int16_t cedar_boss73_speed_a[16] = {-384, -400, -416, -432, -448, -480, -512, -544,
                                          -576, -608, -640, -672, -704, -736, -768, -768};

namespace {

// Sixteen directions of radius 512, 0 along +y, 4 along +x.
constexpr int16_t kSin16[16] = {0, 196, 362, 473, 512, 473, 362, 196, 0, -196, -362, -473, -512, -473, -362, -196};
// Shots 0, 1 and 2 go one direction before the aim, along it and one after. Reading the sine table
// four entries on gives the cosine: aim 4, shot 1 is {512, 0}, straight along +x.
constexpr Speed Fan(int aim, int shot) {
  // The mask wraps both ends of the circle: aim 0 with shot 0 gives -1, which becomes direction
  // 15.
  const int d = (aim + shot - 1) & 15;
  return {kSin16[d], kSin16[(d + 4) & 15]};
}
#define FAN(a) {Fan(a, 0), Fan(a, 1), Fan(a, 2)}

}  // namespace

const Speed cedar_boss73_speed_aim[16][3] = {FAN(0), FAN(1), FAN(2),  FAN(3),  FAN(4),  FAN(5),  FAN(6),  FAN(7),
                                             FAN(8), FAN(9), FAN(10), FAN(11), FAN(12), FAN(13), FAN(14), FAN(15)};
#undef FAN

namespace {

constexpr std::array<Offset, 16> MuzzleRow(int side) {
  std::array<Offset, 16> r{};
  // A circle of radius 8 (512 / 64), its centre 4 pixels out from the cannon and x mirrored for
  // the left side. Aim 4 gives {12, 0} on the right and {-12, 0} on the left.
  for (int a = 0; a < 16; ++a) r[size_t(a)] = {int16_t((side ? 1 : -1) * (4 + kSin16[a] / 64)), int16_t(kSin16[(a + 4) & 15] / 64)};
  return r;
}
constexpr auto kMuzzleL = MuzzleRow(0), kMuzzleR = MuzzleRow(1);
#define ROW(r) {r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12], r[13], r[14], r[15]}

}  // namespace

const Offset cedar_boss73_muzzle[2][16] = {ROW(kMuzzleL), ROW(kMuzzleR)};
#undef ROW

namespace {

// Wave w's spots: over the boss's body from the core outward, the masks
// wider in the later waves.
constexpr std::array<DebrisSpot, kDebrisPerWave> Wave(int w) {
  std::array<DebrisSpot, kDebrisPerWave> r{};
  for (int k = 0; k < kDebrisPerWave; ++k) {
    // 7 and 19 share no factor, so the nineteen spots of a wave take each of the nineteen columns
    // exactly once; w only shifts the order.
    const int col = (k * 7 + w * 3) % 19;
    // Odd waves sit 4 pixels further right, between the columns of the even ones. For wave 1, spot
    // 2, the column is 17 and the row 21 % 13 = 8, which gives {452, 176} with mask 15.
    r[size_t(k)] = {int16_t(312 + col * 8 + (w & 1) * 4), int16_t(96 + ((k * 5 + w * 11) % 13) * 10),
                    uint16_t(w < 3 ? 15 : 31)};
  }
  return r;
}

}  // namespace

// Lists exactly kDebrisPerWave elements. If that constant grew, the spots not listed here would be
// all zero.
#define WAVE(w)                                                                                                     \
  {Wave(w)[0],  Wave(w)[1],  Wave(w)[2],  Wave(w)[3],  Wave(w)[4],  Wave(w)[5],  Wave(w)[6],  Wave(w)[7],  Wave(w)[8], \
   Wave(w)[9],  Wave(w)[10], Wave(w)[11], Wave(w)[12], Wave(w)[13], Wave(w)[14], Wave(w)[15], Wave(w)[16], Wave(w)[17], \
   Wave(w)[18]}
const DebrisSpot cedar_boss73_debris_lists[kDebrisWaves][kDebrisPerWave] = {WAVE(0), WAVE(1), WAVE(2), WAVE(3),
                                                                             WAVE(4), WAVE(5), WAVE(6)};
#undef WAVE

// ---- The shared frame table and the scripts ----------------------------------------------------

namespace {

namespace fa = cedar_family_art;
using cedar_frames::Attr;
using cedar_frames::Of;
using cedar_frames::Pattern;

constexpr cedar_frames::Tile At(fa::Cell c, int dx, int dy, int palette) {
  return {int8_t(dx), int8_t(dy), cedar_walk::SpriteCode(c.col, c.row), Attr(palette)};
}
// Four cells in a checkerboard, 32 pixels square, with a on one diagonal and b on the other.
// Patterns 4 and 5 swap the two, so alternating them makes the burst flicker.
constexpr Pattern Big(fa::Cell a, fa::Cell b, int palette) {
  return Of({At(a, -16, -16, palette), At(b, 0, -16, palette), At(b, -16, 0, palette), At(a, 0, 0, palette)});
}
constexpr Pattern One(fa::Cell c, int palette, int dx = -8, int dy = -8) { return Of({At(c, dx, dy, palette)}); }

// 0-5 the core (side, front, hurt twice, bursting twice), 8-12 the hands
// (8 low, 12 raised; 9 and 11 the striking frames), 13-16 the turrets by
// posture, 17 the arm, 18-33 the cannon by aim, 34-35 the muzzle, 36-38
// the shots, 39-41 the large debris, 42-43 the small.
constexpr std::array<Pattern, 44> Patterns() {
  // Patterns 6 and 7 are never assigned and keep their value-initialized state; no script here
  // shows them.
  std::array<Pattern, 44> p{};
  const auto core = [](int palette, int dy) {
    return Of({At(fa::kBossCoreLeft, -16, -8 + dy, palette), At(fa::kBossCoreRight, 0, -8 + dy, palette)});
  };
  p[0] = core(fa::kPalItem, 0);
  p[1] = core(fa::kPalItem, -1);
  p[2] = core(fa::kPalSoldierFlash, 0);
  p[3] = core(fa::kPalItem, 0);
  p[4] = Big(fa::kDebrisLarge, fa::kDebrisSmall, fa::kPalItem);
  p[5] = Big(fa::kDebrisSmall, fa::kDebrisLarge, fa::kPalItem);
  // Each hand pattern sits 3 pixels above the one before, so 12 is 12 pixels higher than 8, and
  // playing them in order raises the hand.
  for (int k = 0; k < 5; ++k) {
    const bool strike = k == 1 || k == 3;
    p[size_t(8 + k)] = One(fa::kBossHand, strike ? fa::kPalSoldierFlash : fa::kPalItem, -8, -8 - 3 * k);
  }
  for (int k = 0; k < 4; ++k) p[size_t(13 + k)] = One(fa::kBossTurret, fa::kPalItem, -8 + (k & 1), -8 - k);
  p[17] = One(fa::kBossArm, fa::kPalItem);
  // Every aim uses the same cell, moved sideways by -1, 0 or 1 pixel: aim 5 has 5 % 3 = 2 and so
  // starts at -7.
  for (int a = 0; a < 16; ++a) p[size_t(18 + a)] = One(fa::kBossCannon, fa::kPalItem, -8 + (a % 3) - 1, -8);
  p[34] = One(fa::kBossMuzzle, fa::kPalItem);
  p[35] = One(fa::kBossMuzzle, fa::kPalSoldierFlash);
  for (int k = 0; k < 3; ++k) p[size_t(36 + k)] = One(fa::kBossShot, fa::kPalItem);
  for (int k = 0; k < 3; ++k) p[size_t(39 + k)] = One(fa::kDebrisLarge, k == 1 ? fa::kPalSoldierFlash : fa::kPalItem, -8, -8 - k);
  for (int k = 0; k < 2; ++k) p[size_t(42 + k)] = One(fa::kDebrisSmall, fa::kPalItem, -8, -8 - k);
  return p;
}
constexpr auto kPatterns = Patterns();
CEDAR_FRAME_TABLE(kShared, kPatterns);

// Shows one pattern for good: the jump goes back over the eight bytes of the frame before it. A
// script can end in it, since nothing after it is reached.
#define HOLD(p) CEDAR_FRAME(60, p, 0, 0, 0, 15), CEDAR_JUMP(-8)

}  // namespace

const uint8_t* const cedar_boss73_shared = kShared.data();
const uint8_t cedar_boss73_hand_rest[] = {HOLD(8)};
// The strikes differ in where the hand starts and ends. This one goes from low to raised, and the
// fourth comes back down; the second rises and returns to low, the third dips and returns to
// raised. Each ends by holding 8 or 12, the position it leaves the hand in.
const uint8_t cedar_boss73_strike_a[] = {CEDAR_FRAME(12, 9, 0, 0, 0, 15), CEDAR_FRAME(12, 10, 0, 0, 0, 15),
                                         CEDAR_FRAME(12, 11, 0, 0, 0, 15), HOLD(12)};
const uint8_t cedar_boss73_strike_b[] = {CEDAR_FRAME(10, 9, 0, 0, 0, 15),  CEDAR_FRAME(10, 10, 0, 0, 0, 15),
                                         CEDAR_FRAME(20, 11, 0, 0, 0, 15), CEDAR_FRAME(10, 10, 0, 0, 0, 15),
                                         CEDAR_FRAME(10, 9, 0, 0, 0, 15),  HOLD(8)};
const uint8_t cedar_boss73_strike_c[] = {CEDAR_FRAME(10, 11, 0, 0, 0, 15), CEDAR_FRAME(10, 10, 0, 0, 0, 15),
                                         CEDAR_FRAME(20, 9, 0, 0, 0, 15),  CEDAR_FRAME(10, 10, 0, 0, 0, 15),
                                         CEDAR_FRAME(10, 11, 0, 0, 0, 15), HOLD(12)};
const uint8_t cedar_boss73_strike_d[] = {CEDAR_FRAME(12, 11, 0, 0, 0, 15), CEDAR_FRAME(12, 10, 0, 0, 0, 15),
                                         CEDAR_FRAME(12, 9, 0, 0, 0, 15), HOLD(8)};
const uint8_t cedar_boss73_arm_script[] = {HOLD(17)};
const uint8_t cedar_boss73_turret_rest[] = {HOLD(13)};
const uint8_t cedar_boss73_turret_wake[] = {CEDAR_FRAME(20, 14, 0, 0, 0, 15), HOLD(13)};
const uint8_t cedar_boss73_turret_second[] = {CEDAR_FRAME(20, 15, 0, 0, 0, 15), HOLD(14)};
namespace {
const uint8_t kToPosture0[] = {HOLD(13)}, kToPosture1[] = {HOLD(14)}, kToPosture2[] = {HOLD(15)},
              kToPosture3[] = {HOLD(16)};
// Indexed by posture / 2, so posture 6 leads to the script that holds pattern 16.
constexpr const uint8_t* kTo[4] = {kToPosture0, kToPosture1, kToPosture2, kToPosture3};
// Builds a row of scripts from cedar_boss73_posture_next itself, so the picture cannot disagree
// with the posture picked. Row 0, entry 1 is posture 6, hence kTo[3].
#define TO(r) kTo[cedar_boss73_posture_next[r][0] / 2], kTo[cedar_boss73_posture_next[r][1] / 2], \
  kTo[cedar_boss73_posture_next[r][2] / 2], kTo[cedar_boss73_posture_next[r][3] / 2],             \
  kTo[cedar_boss73_posture_next[r][4] / 2], kTo[cedar_boss73_posture_next[r][5] / 2],             \
  kTo[cedar_boss73_posture_next[r][6] / 2], kTo[cedar_boss73_posture_next[r][7] / 2],             \
  kTo[cedar_boss73_posture_next[r][8] / 2], kTo[cedar_boss73_posture_next[r][9] / 2],             \
  kTo[cedar_boss73_posture_next[r][10] / 2], kTo[cedar_boss73_posture_next[r][11] / 2],           \
  kTo[cedar_boss73_posture_next[r][12] / 2], kTo[cedar_boss73_posture_next[r][13] / 2],           \
  kTo[cedar_boss73_posture_next[r][14] / 2], kTo[cedar_boss73_posture_next[r][15] / 2]
}  // namespace
// The change from a posture to the next the nibble picks shows the next.
const uint8_t* const cedar_boss73_posture_scripts[4][16] = {{TO(0)}, {TO(1)}, {TO(2)}, {TO(3)}};
#undef TO
const uint8_t cedar_boss73_cannon_rest[] = {HOLD(18)};
const uint8_t cedar_boss73_cannon_ready[] = {HOLD(19)};
const uint8_t cedar_boss73_cannon_aim[] = {HOLD(20)};
const uint8_t cedar_boss73_cannon_fire[] = {CEDAR_FRAME(8, 24, 0, 0, 0, 15), HOLD(21)};
const uint8_t cedar_boss73_cannon_loop[] = {HOLD(22)};
namespace {
// The number is pasted into the name, so it must be a plain literal. Aim 5 makes kAim5, which
// shows pattern 23; the base 18 must match where Patterns() puts the cannon.
#define AIM(a) const uint8_t kAim##a[] = {CEDAR_FRAME(8, 18 + a, 0, 0, 0, 15), HOLD(18 + a)}
AIM(0); AIM(1); AIM(2); AIM(3); AIM(4); AIM(5); AIM(6); AIM(7);
AIM(8); AIM(9); AIM(10); AIM(11); AIM(12); AIM(13); AIM(14); AIM(15);
#undef AIM
}  // namespace
const uint8_t* const cedar_boss73_cannon_scripts[16] = {kAim0, kAim1, kAim2,  kAim3,  kAim4,  kAim5,  kAim6,  kAim7,
                                                        kAim8, kAim9, kAim10, kAim11, kAim12, kAim13, kAim14, kAim15};
// The core's hit box (100) reaches down to the hero's shots.
const uint8_t cedar_boss73_core_side[] = {CEDAR_FRAME(60, 0, 0, 100, 0, 15), CEDAR_JUMP(-8)};
const uint8_t cedar_boss73_core_front[] = {CEDAR_FRAME(60, 1, 0, 100, 0, 15), CEDAR_JUMP(-8)};
// Swaps the flashing and the normal core every 4 ticks and keeps hit box 100 on both frames,
// whereas the death script below has box 0.
const uint8_t cedar_boss73_core_hurt[] = {CEDAR_FRAME(4, 2, 0, 100, 0, 15), CEDAR_FRAME(4, 3, 0, 100, 0, 15),
                                          CEDAR_JUMP(-16)};
const uint8_t cedar_boss73_core_death[] = {CEDAR_FRAME(6, 4, 0, 0, 0, 15), CEDAR_FRAME(6, 5, 0, 0, 0, 15), CEDAR_JUMP(-16)};
const uint8_t cedar_boss73_muzzle_script[] = {CEDAR_FRAME(6, 34, 0, 0, 0, 15), CEDAR_FRAME(6, 35, 0, 0, 0, 15),
                                              CEDAR_JUMP(-16)};
// One pass takes 3 * 10 = 30 ticks, equal to kLargeLife. The jump of -24 spans all three frames
// and must grow if a frame is added.
const uint8_t cedar_boss73_debris_large[] = {CEDAR_FRAME(10, 39, 0, 0, 0, 15), CEDAR_FRAME(10, 40, 0, 0, 0, 15),
                                             CEDAR_FRAME(10, 41, 0, 0, 0, 15), CEDAR_JUMP(-24)};
// The uneven 8 and 7 ticks add up to 15, equal to kSmallLife.
const uint8_t cedar_boss73_debris_small[] = {CEDAR_FRAME(8, 42, 0, 0, 0, 15), CEDAR_FRAME(7, 43, 0, 0, 0, 15),
                                             CEDAR_JUMP(-16)};
namespace {
// The shots strike the hero on contact (box 136).
const uint8_t kShot0[] = {CEDAR_FRAME(60, 36, 0, 136, 0, 15), CEDAR_JUMP(-8)},
              kShot1[] = {CEDAR_FRAME(60, 37, 0, 136, 0, 15), CEDAR_JUMP(-8)},
              kShot2[] = {CEDAR_FRAME(60, 38, 0, 136, 0, 15), CEDAR_JUMP(-8)};
}  // namespace
const uint8_t* const cedar_boss73_shot_scripts[3] = {kShot0, kShot1, kShot2};
#undef HOLD

}  // namespace cedar_boss
