// SEQUOIA's object scripts and templates, placeholder data of ours: each
// sprite code names a frame of the second object sheet (attribute 0x40;
// data/README.md): the items 0x00-0x13, the ending's two objects
// 0x14-0x17, blasts 0x18-0x1F, targets and the special item 0x20-0x2F,
// the small enemy, bonuses and shots 0x30-0x3F; groups of 2 x 2 at
// 0x40-0x46 (the escort), 0x50-0x54 (the stage start's), 0x60-0x66 (their
// blasts), the ending group's sprite 0x70 and the squadron's 0x78-0x7B;
// big objects of 4 x 4 at 0x80, 0x84, 0xA0, 0xA4 (the big enemies), 0xC0
// (the stage start's), 0xC4 (the escort's final piece) and 0xE0, 0xE4
// (their blasts). Velocities are in 256ths of a pixel a frame; y grows up
// the screen.
#include <array>
#include <initializer_list>

#include "titles/sequoia/data/carrier_data.h"
#include "titles/sequoia/data/flier_data.h"
#include "titles/sequoia/data/formation_data.h"
#include "titles/sequoia/data/gun_data.h"
#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/plane_data.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/script_bytes.h"
#include "titles/sequoia/data/small_plane_data.h"
#include "titles/sequoia/objects/items.h"

namespace {

// The sheet sits in the high bits of the attribute and the palette number is ORed into the low
// ones, so kGold is 0x40 | 4 = 0x44. Changing the sheet here moves every colour below with it.
constexpr uint8_t kSheet = 0x40;  // the second object sheet, palette 0
constexpr uint8_t kRed = kSheet | 1, kGreen = kSheet | 2, kGrey = kSheet | 3, kGold = kSheet | 4;

// ---- Directions ------------------------------------------------------------------------------

using sequoia_script::Sin;
// Direction 0 points up (y grows), 8 right.
using sequoia_script::Dx;
using sequoia_script::Dy;

// ---- Items ---------------------------------------------------------------------------------

// Each item drifts down the screen a half pixel a frame, its two frames
// alternating: item k's codes 2k and 2k + 1.
template <uint8_t kItem>
constexpr std::array<uint8_t, 17> ItemDrift() {
  // The two steps last 16 frames and lower the item by 8 pixels; the jump names the script's own
  // id, so it repeats without end. Item 3, for instance, shows codes 6 and 7 and jumps to
  // kScriptItemDrift + 3. The 17 bytes are two steps of 7 and a jump of 3.
  return {SEQ_STEP(8, 2 * kItem, kSheet, 0, -128), SEQ_STEP(8, 2 * kItem + 1, kSheet, 0, -128),
          SEQ_JUMP(kScriptItemDrift + kItem)};
}
// The item number is a template argument, so each of the ten is spelled out. The position in this
// array must equal that argument, because Page0 files entry k under kScriptItemDrift + k and
// ItemTemplate picks the start script by the same index.
constexpr std::array<uint8_t, 17> kItemDrift[10] = {ItemDrift<0>(), ItemDrift<1>(), ItemDrift<2>(), ItemDrift<3>(),
                                                    ItemDrift<4>(), ItemDrift<5>(), ItemDrift<6>(), ItemDrift<7>(),
                                                    ItemDrift<8>(), ItemDrift<9>()};
// An item shot away: the explosion's three frames, then the end.
constexpr uint8_t kItemExplode[] = {SEQ_STEP(4, 0x18, kSheet, 0, 0), SEQ_STEP(4, 0x19, kSheet, 0, 0),
                                    SEQ_STEP(4, 0x1A, kSheet, 0, 0), SEQ_END};
// The drop-1 item shot: two frames, then the morph into the next item.
constexpr uint8_t kItemMorph[] = {SEQ_STEP(3, 0x18, kSheet, 0, 0), SEQ_STEP(3, 0x19, kSheet, 0, 0), SEQ_CALL(3), SEQ_END};

// ---- Enemy explosions and the common flights -------------------------------------------------

constexpr uint8_t kExplode[] = {SEQ_STEP(4, 0x18, kSheet, 0, -64), SEQ_STEP(4, 0x19, kSheet, 0, -64),
                                SEQ_STEP(4, 0x1A, kSheet, 0, -64), SEQ_STEP(4, 0x1B, kSheet, 0, -64),
                                SEQ_STEP(4, 0x1C, kSheet, 0, -64), SEQ_STEP(4, 0x1D, kSheet, 0, -64), SEQ_END};
// Player 2's kills burn in the other colours.
constexpr uint8_t kExplode2[] = {SEQ_STEP(4, 0x18, kGold, 0, -64), SEQ_STEP(4, 0x1A, kGold, 0, -64),
                                 SEQ_STEP(4, 0x1C, kGold, 0, -64), SEQ_STEP(4, 0x1E, kGold, 0, -64), SEQ_END};
// 120 frames at 2 pixels a frame carry the object 240 pixels up before the script ends. It is also
// the start script of the escort's small objects and the fixed script of routines 12, 13 and 21.
constexpr uint8_t kFlee[] = {SEQ_STEP(120, 0x30, kRed, 0, 512), SEQ_END};
// The same climb for a 2 x 2 group, used by routines 16 and 17.
constexpr uint8_t kGroupFlee[] = {SEQ_STEP(120, 0x40, kRed, 0, 512), SEQ_END};
// Codes advance by 2 because each frame is a block two sprites wide. The whole blast takes 24
// frames and sinks 6 pixels.
constexpr uint8_t kGroupExplode[] = {SEQ_STEP(6, 0x60, kSheet, 0, -64), SEQ_STEP(6, 0x62, kSheet, 0, -64),
                                     SEQ_STEP(6, 0x64, kSheet, 0, -64), SEQ_STEP(6, 0x66, kSheet, 0, -64), SEQ_END};
// Two of the four frames in gold, 12 frames in all: the second entry of the death pairs of
// routines 14 and 15, which is player 2's.
constexpr uint8_t kGroupExplode2[] = {SEQ_STEP(6, 0x60, kGold, 0, -64), SEQ_STEP(6, 0x64, kGold, 0, -64), SEQ_END};
// There are just two 4 x 4 blast pictures, so they are shown twice over to fill 32 frames.
constexpr uint8_t kBigExplode[] = {SEQ_STEP(8, 0xE0, kSheet, 0, -64), SEQ_STEP(8, 0xE4, kSheet, 0, -64),
                                   SEQ_STEP(8, 0xE0, kSheet, 0, -64), SEQ_STEP(8, 0xE4, kSheet, 0, -64), SEQ_END};
// One pass over the two pictures, half as long as kBigExplode; it is player 2's entry in routine
// 18's death pair.
constexpr uint8_t kBigExplode2[] = {SEQ_STEP(8, 0xE0, kGold, 0, -64), SEQ_STEP(8, 0xE4, kGold, 0, -64), SEQ_END};

// ---- Stage-event objects ---------------------------------------------------------------------

// A buoy target turning on the sea, carried down by the ground.
constexpr uint8_t kTargetA[] = {SEQ_STEP(8, 0x20, kSheet, 0, -128), SEQ_STEP(8, 0x21, kSheet, 0, -128),
                                SEQ_STEP(8, 0x22, kSheet, 0, -128), SEQ_STEP(8, 0x23, kSheet, 0, -128),
                                SEQ_JUMP(kScriptTargetA)};
// The sideways speeds cancel: 20 frames right at 48/256 give 3.75 pixels, and 20 frames left take
// them back. Each 40-frame round therefore lowers the target by 25 pixels in the same column;
// changing one half alone would make it creep sideways.
constexpr uint8_t kTargetB[] = {SEQ_STEP(10, 0x24, kSheet, 48, -160), SEQ_STEP(10, 0x25, kSheet, 48, -160),
                                SEQ_STEP(10, 0x26, kSheet, -48, -160), SEQ_STEP(10, 0x27, kSheet, -48, -160),
                                SEQ_JUMP(kScriptTargetB)};
// A slower turn than kTargetA at the same fall: 48 frames and 24 pixels a round.
constexpr uint8_t kShotOnly[] = {SEQ_STEP(12, 0x28, kSheet, 0, -128), SEQ_STEP(12, 0x29, kSheet, 0, -128),
                                 SEQ_STEP(12, 0x2A, kSheet, 0, -128), SEQ_STEP(12, 0x2B, kSheet, 0, -128),
                                 SEQ_JUMP(kScriptShotOnly)};
// Falls 96/256 of a pixel a frame, so one 24-frame round covers 9 pixels, slower than the half
// pixel a frame of the ordinary items.
constexpr uint8_t kSpecial[] = {SEQ_STEP(6, 0x2C, kSheet, 0, -96), SEQ_STEP(6, 0x2D, kSheet, 0, -96),
                                SEQ_STEP(6, 0x2E, kSheet, 0, -96), SEQ_STEP(6, 0x2F, kSheet, 0, -96),
                                SEQ_JUMP(kScriptSpecial)};
// The small enemy crosses low over the sea from its side.
constexpr uint8_t kSmallEnemy[] = {SEQ_STEP(30, 0x31, kRed, 384, 64), SEQ_STEP(30, 0x32, kRed, 384, 0),
                                   SEQ_STEP(30, 0x33, kRed, 384, -64), SEQ_STEP(253, 0x32, kRed, 384, 0), SEQ_END};
constexpr uint8_t kCreditsBonus[] = {SEQ_STEP(10, 0x34, kGold, 0, -128), SEQ_STEP(10, 0x35, kGold, 0, -128),
                                     SEQ_JUMP(kScriptCreditsBonus)};
// One script serves routines 4 and 6 to 9: the data record at the end points all five of their
// fixed scripts here.
constexpr uint8_t kPointsItem[] = {SEQ_STEP(8, 0x36, kGold, 0, -128), SEQ_STEP(8, 0x37, kGold, 0, -128),
                                   SEQ_JUMP(kScriptPointsItem)};

// ---- Groups, big objects and formations -------------------------------------------------------

constexpr uint8_t kEscort[] = {SEQ_STEP(20, 0x40, kRed, 0, -256), SEQ_STEP(20, 0x42, kRed, 0, -256),
                               SEQ_STEP(20, 0x44, kRed, 0, -256), SEQ_STEP(20, 0x46, kRed, 0, -256),
                               SEQ_JUMP(kScriptEscort)};
// The step lasts a single frame before routine 0 is called, which lets the frame counts of the
// animation lists be counted one by one. A longer step here would stretch every entry that names
// this script. The climb is 1.5 pixels a frame.
constexpr uint8_t kGroupClimb[] = {SEQ_STEP(1, 0x50, kSheet, 0, 384), SEQ_CALL(0), SEQ_END};
// Banking left and banking right have opposite x speeds of one pixel a frame and the same climb,
// so equal numbers of frames of each bring a group back to its column.
constexpr uint8_t kGroupBankLeft[] = {SEQ_STEP(1, 0x52, kSheet, -256, 256), SEQ_CALL(0), SEQ_END};
constexpr uint8_t kGroupBankRight[] = {SEQ_STEP(1, 0x54, kSheet, 256, 256), SEQ_CALL(0), SEQ_END};
// The plane stands still for 60 frames, then climbs three quarters of a pixel a frame for 253
// frames, about 190 pixels. With the template's start at y 120 that takes it past 255.
constexpr uint8_t kBigClimb[] = {SEQ_STEP(60, 0xC0, kSheet, 0, 0), SEQ_STEP(253, 0xC0, kSheet, 0, 192), SEQ_END};
constexpr uint8_t kFormation[] = {SEQ_STEP(16, 0x80, kRed, 0, -192), SEQ_STEP(16, 0x84, kRed, 0, -192),
                                  SEQ_JUMP(kScriptFormation)};
// The picture stays the same and the palette alternates between grey and red every 40 frames,
// while the piece sinks 15 pixels a step.
constexpr uint8_t kFinalPiece[] = {SEQ_STEP(40, 0xC4, kGrey, 0, -96), SEQ_STEP(40, 0xC4, kRed, 0, -96),
                                   SEQ_JUMP(kScriptFinalPiece)};
// Routine 23's big object: off to the top from the upper half, else down.
constexpr uint8_t kBigHigh[] = {SEQ_STEP(253, 0xA0, kRed, 0, 256), SEQ_END};
// The mirror of kBigHigh: the same speed downwards, with the other picture.
constexpr uint8_t kBigLow[] = {SEQ_STEP(253, 0xA4, kRed, 0, -256), SEQ_END};

// ---- The page-0 routines' loops --------------------------------------------------------------

constexpr uint8_t kWander[] = {SEQ_STEP(12, 0x2C, kGold, 0, 0), SEQ_STEP(12, 0x2D, kGold, 0, 0), SEQ_CALL(5), SEQ_END};
// Leaves upwards at 1.5 pixels a frame. Unlike kWander, which hovers for 24 frames and then calls
// routine 5, this one calls nothing and runs to its end.
constexpr uint8_t kWanderLeave[] = {SEQ_STEP(253, 0x2E, kGold, 0, 384), SEQ_END};
// One pass is 8 frames and 2 pixels down, after which routine 19 is called; the countdown is thus
// counted in passes of 8 frames.
constexpr uint8_t kLoop[] = {SEQ_STEP(8, 0x30, kRed, 0, -64), SEQ_CALL(19), SEQ_END};
// The two end scripts differ in side: this one leaves up and to the right, kLoopEnd2 up and to the
// left, each a pixel a frame on both axes.
constexpr uint8_t kLoopEnd[] = {SEQ_STEP(253, 0x31, kRed, 256, 256), SEQ_END};
constexpr uint8_t kLoopEnd2[] = {SEQ_STEP(253, 0x33, kRed, -256, 256), SEQ_END};

// ---- The stage start -------------------------------------------------------------------------

constexpr uint8_t kTakeOff[] = {SEQ_STEP(20, 0x30, kSheet, 0, 128), SEQ_STEP(253, 0x30, kSheet, 0, 512), SEQ_END};
// The first 20 frames rise 12.5 pixels straight up; after that the pair also slides right by a
// quarter pixel a frame, which sets its path apart from the single fighter's.
constexpr uint8_t kTakeOffPair[] = {SEQ_STEP(20, 0x30, kGreen, 0, 160), SEQ_STEP(253, 0x30, kGreen, 64, 512),
                                    SEQ_END};
// Routine 0's animation lists {frames, group script id}: climb, bank one
// way and the other, then climb for ever.
constexpr uint8_t kAnimation0[] = {40, kScriptGroupClimb, 0, 30, kScriptGroupBankLeft, 0, 30, kScriptGroupBankRight, 0,
                                   255, kScriptGroupClimb, 0};
// The banks come in the opposite order to kAnimation0, so this group swings 30 pixels right first
// and then back. An entry takes three bytes: the frames, the script id and a 0; a list that drops
// the 0 would shift everything after it.
constexpr uint8_t kAnimation1[] = {50, kScriptGroupClimb, 0, 30, kScriptGroupBankRight, 0, 30, kScriptGroupBankLeft, 0,
                                   255, kScriptGroupClimb, 0};
// Indexed by the third number of each start_groups row, so {136, 60, 1} takes kAnimation1. A list
// added here also needs animation_count raised in the data record.
constexpr const uint8_t* kAnimations[2] = {kAnimation0, kAnimation1};

// ---- The ending ------------------------------------------------------------------------------

constexpr uint8_t kEndingA[] = {SEQ_STEP(253, 0x14, kSheet, 128, 0), SEQ_STEP(253, 0x15, kSheet, 128, 0), SEQ_END};
// Zero speed and a jump to itself: the object blinks between two frames at its template's place,
// 16 frames each.
constexpr uint8_t kEndingB[] = {SEQ_STEP(16, 0x16, kGold, 0, 0), SEQ_STEP(16, 0x17, kGold, 0, 0),
                                SEQ_JUMP(kScriptEndingB)};
// Rises 7.5 pixels in 30 frames and sinks the same in the next 30, so the group bobs around its
// starting height without drifting.
constexpr uint8_t kEndingGroup[] = {SEQ_STEP(30, 0x70, kSheet, 0, 64), SEQ_STEP(30, 0x71, kSheet, 0, -64),
                                    SEQ_JUMP(kScriptEndingGroup)};

// ---- Enemy shots ------------------------------------------------------------------------------

// A straight shot in direction d at `speed` (256ths of a pixel a frame):
// two long steps, then the end.
struct Straight {
  // Two steps of 7 bytes and the 1-byte end. The struct is there because a plain array can't be
  // returned from a constexpr function or copied into a std::array.
  uint8_t bytes[15];
};
// The code given is the first of two frames; the second step shows code + 1, so a caller must
// leave that sprite for the shot as well.
constexpr Straight StraightShot(int32_t d, int32_t speed, uint8_t code) {
  // The speed is split once for the direction and used in both steps, so the path has no kink
  // between them. Direction 16 at speed 320 gives dx 0 and dy -320, which is 1.25 pixels a frame
  // straight down.
  const int32_t dx = Dx(d, speed), dy = Dy(d, speed);
  return {{SEQ_STEP(253, code, kRed, dx, dy), SEQ_STEP(253, code + 1, kRed, dx, dy), SEQ_END}};
}
// A curving shot's phase: four frames in direction d, then routine 24 or
// 25 again.
struct Phase {
  // One step of 7 bytes, a call of 3 and the end of 1.
  uint8_t bytes[11];
};
// The routine is a parameter because the straight and the turning phases are otherwise identical;
// what the called routine does next decides the curve.
constexpr Phase CurvePhase(int32_t d, int32_t routine) {
  // At 384/256 the shot covers 6 pixels in the 4 frames between two calls, so a curve is made of
  // short straight pieces of that length.
  return {{SEQ_STEP(4, 0x3A, kRed, Dx(d, 384), Dy(d, 384)), SEQ_CALL(routine), SEQ_END}};
}

// Speed and sprite are template arguments, so each set is built at compile time and the scripts
// lie in constant storage that pointers can refer to.
template <int32_t kSpeed, uint8_t kCode>
constexpr std::array<Straight, 32> ShotSet() {
  std::array<Straight, 32> s{};
  // The index is the direction itself, so a script can be looked up by direction with no
  // conversion.
  for (int32_t d = 0; d < 32; ++d) s[size_t(d)] = StraightShot(d, kSpeed, kCode);
  return s;
}

// The sets step up in speed: 1.25, 1.625, 2 and 2.5 pixels a frame. All four share the sprites
// 0x38 and 0x39.
constexpr std::array<Straight, 32> kSet0 = ShotSet<320, 0x38>();
constexpr std::array<Straight, 32> kSet1 = ShotSet<416, 0x38>();
constexpr std::array<Straight, 32> kSet2 = ShotSet<512, 0x38>();
// The fastest set fills two places: the record's fourth and fifth shot sets both point to its
// table.
constexpr std::array<Straight, 32> kSet3 = ShotSet<640, 0x38>();
constexpr std::array<Straight, 16> GroupShots() {
  std::array<Straight, 16> s{};
  // Group shots have 16 directions, so entry k flies in direction 2k, and a direction has to be
  // halved to find its entry. Their speed is 448/256, or 1.75 pixels a frame.
  for (int32_t k = 0; k < 16; ++k) s[size_t(k)] = StraightShot(2 * k, 448, 0x3C);
  return s;
}
constexpr std::array<Straight, 16> kGroupShots = GroupShots();
// The 13 patterns: fans of slower and faster shots around straight down.
constexpr std::array<Straight, 13> Patterns() {
  std::array<Straight, 13> s{};
  // Direction and speed rise together. Pattern 0 flies in direction 10, well to the right, at 320;
  // pattern 6 goes straight down (16) at 464; pattern 12 goes to the left (22) at 608.
  for (int32_t k = 0; k < 13; ++k) s[size_t(k)] = StraightShot(16 + (k - 6), 320 + 24 * k, 0x3E);
  return s;
}
constexpr std::array<Straight, 13> kPatterns = Patterns();
constexpr std::array<Phase, 16> CurvePhases(int32_t routine) {
  std::array<Phase, 16> s{};
  // Entry k holds direction 2k, as in the group shots, so the three kinds can share one index in
  // the shot script table.
  for (int32_t k = 0; k < 16; ++k) s[size_t(k)] = CurvePhase(2 * k, routine);
  return s;
}
// Phases that call routine 24; kTurningPhases has the same steps but calls routine 25.
constexpr std::array<Phase, 16> kStraightPhases = CurvePhases(24);
constexpr std::array<Phase, 16> kTurningPhases = CurvePhases(25);
// Straight down at 1.75 pixels a frame. Besides ending a curve it is the start script of the three
// shot templates and fills entries 0 and 1 of the shot script table.
constexpr uint8_t kCurveFinal[] = {SEQ_STEP(253, 0x3B, kRed, 0, -448), SEQ_END};
constexpr uint8_t kShotBurst[] = {SEQ_STEP(3, 0x1E, kSheet, 0, 0), SEQ_STEP(3, 0x1F, kSheet, 0, 0), SEQ_END};

// The set is taken by reference on purpose: the pointers returned must refer to the static sets,
// and with a copy they would dangle once the function returned.
template <size_t N>
constexpr std::array<const uint8_t*, 32> Pointers(const std::array<Straight, N>& set) {
  std::array<const uint8_t*, 32> p{};
  // The remainder lets a set with fewer than 32 scripts repeat to fill the table; for the four
  // sets used here N is 32 and it changes nothing.
  for (size_t d = 0; d < 32; ++d) p[d] = set[d % N].bytes;
  return p;
}
constexpr std::array<const uint8_t*, 32> kSet0Table = Pointers(kSet0);
constexpr std::array<const uint8_t*, 32> kSet1Table = Pointers(kSet1);
constexpr std::array<const uint8_t*, 32> kSet2Table = Pointers(kSet2);
constexpr std::array<const uint8_t*, 32> kSet3Table = Pointers(kSet3);

// The ranges meet without gaps: 2 + 16 = 18, 18 + 16 = 34, 34 + 16 = 50 and 50 + 13 = 63, which is
// kSequoiaShotScripts. Resizing one group means moving every base after it and the constant.
constexpr std::array<const uint8_t*, kSequoiaShotScripts> ShotScriptTable() {
  std::array<const uint8_t*, kSequoiaShotScripts> t{};
  // The first two ids belong to no direction; pointing them at a real script leaves no null entry
  // in the table.
  t[0] = t[1] = kCurveFinal;
  for (size_t k = 0; k < 16; ++k) {
    // All three groups use direction / 2 as offset: direction 10 gives k 5 and so entry 7
    // straight, 23 turning and 39 as a group shot.
    t[2 + k] = kStraightPhases[k].bytes;
    t[18 + k] = kTurningPhases[k].bytes;
    t[34 + k] = kGroupShots[k].bytes;
  }
  for (size_t k = 0; k < 13; ++k) t[50 + k] = kPatterns[k].bytes;
  return t;
}
constexpr std::array<const uint8_t*, kSequoiaShotScripts> kShotScripts = ShotScriptTable();

// Muzzle offsets {dx, dy} by direction: 8 pixels out, or 16 from a large
// shooter (kind bit 4).
struct Muzzle {
  int8_t pairs[32][2];
};
// Reach is in pixels and has to stay within 127, since the offsets are stored as signed bytes.
constexpr Muzzle Muzzles(int32_t reach) {
  Muzzle m{};
  for (int32_t d = 0; d < 32; ++d) {
    // Sin gives 256ths, so the product is divided by 256. The division rounds toward zero, which
    // keeps opposite directions symmetric. Direction 8 with reach 8 gives {8, 0}: straight to the
    // right.
    m.pairs[d][0] = int8_t(Sin(d) * reach / 256);
    // Adding 8, a quarter turn, turns the sine into the cosine. The argument runs up to 39, so Sin
    // has to accept values past 31.
    m.pairs[d][1] = int8_t(Sin(d + 8) * reach / 256);
  }
  return m;
}
// The order in the record's muzzles matters: index 0 is the small reach, index 1 the large one
// chosen by the kind bit.
constexpr Muzzle kMuzzleSmall = Muzzles(8), kMuzzleLarge = Muzzles(16);

// ---- Templates ---------------------------------------------------------------------------------

struct Image {
  // Defaults for the fields a template leaves out: palette 0 of the second sheet, kind 1 and zero
  // elsewhere. Designated initializers have to follow the order of declaration, so moving a field
  // here can break the Make calls below.
  uint8_t code = 0, attr = kSheet, x = 0, y = 0;
  uint8_t class_index = 0, kind = 1, hit_flags = 0, item = 0, hp = 0, hit_w = 0, hit_h = 0;
  uint8_t drop = 0, points = 0;
  int32_t dx = 0, dy = 0;
};

// Packs an Image into the 28-byte record and hands it to sequoia_template with its two scripts.
// Death comes before start; both have the same type, so swapping them compiles without complaint.
SequoiaTemplate Make(const Image& m, const uint8_t* death, const uint8_t* start) {
  // Starting from zero matters: bytes 4-6, 14-20 and 22 are not written below and stay 0.
  uint8_t b[28] = {};
  b[0] = m.code, b[1] = m.attr, b[2] = m.x, b[3] = m.y;
  b[7] = m.class_index, b[8] = m.kind, b[9] = m.hit_flags, b[10] = m.item, b[11] = m.hp;
  b[12] = m.hit_w, b[13] = m.hit_h, b[21] = m.drop, b[23] = m.points;
  // Each 8.8 speed is stored as a whole byte followed by its fraction. No Image in this file sets
  // dx or dy, so these templates bring no speed of their own and the scripts supply it.
  b[24] = sequoia_script::Int(m.dx), b[25] = sequoia_script::Frac(m.dx);
  b[26] = sequoia_script::Int(m.dy), b[27] = sequoia_script::Frac(m.dy);
  return sequoia_template(b, death, start);
}

// Stage-event objects come in at the top of the screen.
const SequoiaTemplate kTargetATpl = Make({.code = 0x20, .y = 250, .hit_flags = 6, .hp = 11, .hit_w = 7, .hit_h = 7,
                                          .drop = 1, .points = 23},
                                         kExplode, kTargetA);
// Same strength, box and points as target A; what differs is the sprite, the script and the drop,
// 6 instead of 1.
const SequoiaTemplate kTargetBTpl = Make({.code = 0x24, .y = 250, .hit_flags = 6, .hp = 11, .hit_w = 7, .hit_h = 7,
                                          .drop = 6, .points = 23},
                                         kExplode, kTargetB);
const SequoiaTemplate kShotOnlyTpl =
    Make({.code = 0x28, .y = 250, .hit_flags = 2, .hp = 10, .hit_w = 7, .hit_h = 7, .drop = 3, .points = 31},
         kExplode, kShotOnly);
// Item 14 is the pickup nibble. Neither it nor the credits bonus's 2 is used by the drop items or
// the morph weapons, so the pickups stay distinguishable.
const SequoiaTemplate kSpecialTpl = Make({.code = 0x2C, .attr = kGold, .y = 250, .hit_flags = 5, .item = 14, .hp = 1,
                                          .hit_w = 8, .hit_h = 10, .points = 55},
                                         kExplode, kSpecial);
const SequoiaTemplate kSmallEnemyTpl =
    Make({.code = 0x30, .attr = kRed, .y = 16, .hit_flags = 3, .hp = 1, .hit_w = 6, .hit_h = 6, .points = 7},
         kExplode, kSmallEnemy);
const SequoiaTemplate kCreditsBonusTpl = Make({.code = 0x34, .attr = kGold, .x = 128, .y = 250, .hit_flags = 5,
                                               .item = 2, .hp = 1, .hit_w = 8, .hit_h = 10, .points = 23},
                                              kExplode, kCreditsBonus);

// The template names a single start script, straight down; the scripts by direction are kept apart
// in shot_sets and shot_scripts. Position is left at 0, as it isn't known here.
const SequoiaTemplate kShotTpl =
    Make({.code = 0x38, .attr = kRed, .hit_flags = 1, .hp = 1, .hit_w = 3, .hit_h = 3}, kShotBurst, kCurveFinal);
const SequoiaTemplate kCurvingShotTpl =
    Make({.code = 0x3A, .attr = kRed, .hit_flags = 1, .hp = 1, .hit_w = 3, .hit_h = 3}, kShotBurst, kCurveFinal);
// A larger box than the single shots, 4 against 3, and hit flags 3 instead of 1.
const SequoiaTemplate kGroupShotTpl =
    Make({.code = 0x3C, .attr = kRed, .hit_flags = 3, .hp = 1, .hit_w = 4, .hit_h = 4}, kShotBurst, kCurveFinal);

// The attribute here and in kEscort must agree on the palette, since the script names its own
// attribute at every step.
const SequoiaTemplate kEscortTpl = Make({.code = 0x40, .attr = kRed, .hit_flags = 3, .hp = 2, .hit_w = 12,
                                         .hit_h = 12, .points = 15},
                                        kGroupExplode, kEscort);
// One template for all four small objects. Its own start script flies up; the four downward paths
// come from escort_small_scripts.
const SequoiaTemplate kEscortSmallTpl =
    Make({.code = 0x30, .attr = kRed, .hit_flags = 3, .hp = 1, .hit_w = 6, .hit_h = 6, .points = 7}, kExplode, kFlee);
// The four paths form a fan that mirrors around the middle: 0 and 3 go wide, a pixel sideways for
// half a pixel down, and 1 and 2 go steeply, 0.375 sideways for a pixel down.
constexpr uint8_t kEscortSmall0[] = {SEQ_STEP(253, 0x31, kRed, -256, -128), SEQ_END};
constexpr uint8_t kEscortSmall1[] = {SEQ_STEP(253, 0x32, kRed, -96, -256), SEQ_END};
constexpr uint8_t kEscortSmall2[] = {SEQ_STEP(253, 0x32, kRed, 96, -256), SEQ_END};
constexpr uint8_t kEscortSmall3[] = {SEQ_STEP(253, 0x33, kRed, 256, -128), SEQ_END};
// The grey attribute matches the first step of kFinalPiece. With 40 hit points and a box of 28 by
// 28 it is far tougher than the escort's group, which has 2 and 12 by 12.
const SequoiaTemplate kFinalPieceTpl = Make({.code = 0xC4, .attr = kGrey, .kind = kBigAnchor, .hit_flags = 3,
                                             .hp = 40, .hit_w = 28, .hit_h = 28, .points = 47},
                                            kBigExplode, kFinalPiece);


// The stage start: a heavy plane climbing off the deck, three groups
// circling over it, then one fighter and a pair a frame taking off.
const SequoiaTemplate kStartBigTpl =
    Make({.code = 0xC0, .x = 160, .y = 120, .kind = kBigAnchor}, kBigExplode, kBigClimb);
// A group of the stage start waits its timer, then walks its animation
// list (routine 0).
constexpr uint8_t kGroupStart[] = {SEQ_CALL(0), SEQ_END};
// X stays 0 here because the column, timer and animation list of each group come from
// start_groups; the height of 96 is shared by all three.
const SequoiaTemplate kStartGroupTpl = Make({.code = 0x50, .y = 96}, kGroupExplode, kGroupStart);
const SequoiaTemplate kTakeOffTpl = Make({.code = 0x30}, kExplode, kTakeOff);
const SequoiaTemplate kTakeOffPairTpl = Make({.code = 0x30, .attr = kGreen}, kExplode, kTakeOffPair);
// The first byte of every list entry indexes this array: 0 in kStartSingles, 1 in kStartPairs.
// Reordering it swaps the planes, and start_template_count has to match its length.
const SequoiaTemplate* const kStartTemplates[2] = {&kTakeOffTpl, &kTakeOffPairTpl};
// {template, x, y, script id (0 none), timer}; a timer of 255 ends a list.
constexpr uint8_t kStartSingles[] = {0, 120, 40, 0, 10, 0, 120, 40, 0, 40, 0, 120, 40, 0, 70, 0, 0, 0, 0, 255};
// The end mark is a whole 5-byte entry, because the 255 sits in the timer, its last byte. The
// take-offs alternate between x 96 and x 144, with timers 30 apart.
constexpr uint8_t kStartPairs[] = {1, 96, 56, 0, 20, 1, 144, 56, 0, 50, 1, 96, 56, 0, 80, 1, 0, 0, 0, 255};

// It enters near the left edge and moves right at half a pixel a frame: two steps of 253 frames
// make 253 pixels, enough to cross the screen.
const SequoiaTemplate kEndingATpl = Make({.code = 0x14, .x = 16, .y = 200}, kExplode, kEndingA);
const SequoiaTemplate kEndingBTpl = Make({.code = 0x16, .attr = kGold, .x = 120, .y = 120}, kExplode, kEndingB);
const SequoiaTemplate kEndingGroupTpl = Make({.code = 0x70, .x = 120, .y = 176}, kExplode, kEndingGroup);

// The ending's picture: the squadron in five wedges flying up the screen.
struct EndingTable {
  uint8_t records[kSequoiaEndingRecords][4];
};
// Five wedges of 17 would make 85 records, three more than the table holds, so both loops also
// watch n. The first four wedges are complete (68 records) and the last gets 14.
constexpr EndingTable Ending() {
  EndingTable t{};
  int32_t n = 0;
  for (int32_t wedge = 0; wedge < 5 && n < kSequoiaEndingRecords; ++wedge) {
    // The wedges' tips stand 44 pixels apart, from x 40 to x 216, and every second one is 14
    // pixels lower so that neighbours don't line up.
    const int32_t cx = 40 + 44 * wedge, top = 200 - 14 * (wedge % 2);
    for (int32_t k = 0; k < 17 && n < kSequoiaEndingRecords; ++k) {
      // Plane 0 is the tip; after it the odd ones go left and the even ones right, in pairs a row.
      // In wedge 0, k 5 gives row 3 on the left: x 40 - 24 = 16 and y 200 - 36 = 164.
      const int32_t row = (k + 1) / 2, side = (k & 1) ? -1 : 1;
      const int32_t x = cx + side * 8 * row, y = top - 12 * row;
      // The outer wedges reach past the sides, and without the clamp the byte would wrap to the
      // other edge. Wedge 0's plane 15 would lie at 40 - 64 = -24 and is held at 8.
      t.records[n][0] = uint8_t(x < 8 ? 8 : x > 232 ? 232 : x);
      // The lowest plane is row 8 of a lowered wedge, 186 - 96 = 90, so y fits a byte without a
      // clamp.
      t.records[n][1] = uint8_t(y);
      t.records[n][2] = uint8_t(0x78 + (k & 3));
      t.records[n][3] = kSheet;
      ++n;
    }
  }
  return t;
}
constexpr EndingTable kEndingTable = Ending();

// The scroll script of flag 3: sway the terrain, then climb the clock (flags
// 1 and 2 sway until their counting steps pick the climb: small_plane_data.cpp).
constexpr uint8_t kScroll3[] = {30, 0x00, 0x01, 0x40, 0x00, 60, 0x00, 0xFF, 0x40, 0x00, 30, 0x00, 0x01, 0x40, 0x00,
                                160, 0, 0, 0x80, 0x01, 254};

// ---- Items' templates ----------------------------------------------------------------------------

// An item: x 128, y 255, kind 16, box 8 by 10; its code, pickup nibble,
// hit flags and hit points.
SequoiaTemplate ItemTemplate(uint8_t item, uint8_t nibble, uint8_t flags, uint8_t hp, const uint8_t* death) {
  // Code and start script both follow from the item number: item 9 shows code 18 first and runs
  // kItemDrift[9], so the number has to be 0 to 9. The cast is needed because a brace initializer
  // doesn't accept the narrowing from int.
  return Make({.code = uint8_t(2 * item), .x = 128, .y = 255, .kind = 16, .hit_flags = flags, .item = nibble,
               .hp = hp, .hit_w = 8, .hit_h = 10},
              death, kItemDrift[item].data());
}

// The scripts of page 0 by id.
constexpr std::array<const uint8_t*, kPage0Scripts> Page0() {
  // Ids not assigned below keep a null pointer, which sequoia_page0_script passes on to its
  // caller.
  std::array<const uint8_t*, kPage0Scripts> t{};
  // Takes ten consecutive ids from kScriptItemDrift on; another script id placed among them would
  // overwrite an item's entry or be overwritten.
  for (size_t k = 0; k < 10; ++k) t[kScriptItemDrift + k] = kItemDrift[k].data();
  t[kScriptItemExplode] = kItemExplode;
  t[kScriptItemMorph] = kItemMorph;
  t[kScriptExplode] = kExplode;
  // A script that loops jumps by id, so its entry here has to be the very script that holds the
  // jump. A mismatch would play one round and then carry on as another object.
  t[kScriptTargetA] = kTargetA;
  t[kScriptTargetB] = kTargetB;
  t[kScriptShotOnly] = kShotOnly;
  t[kScriptSpecial] = kSpecial;
  t[kScriptSmallEnemy] = kSmallEnemy;
  t[kScriptCreditsBonus] = kCreditsBonus;
  t[kScriptPointsItem] = kPointsItem;
  t[kScriptEscort] = kEscort;
  t[kScriptGroupExplode] = kGroupExplode;
  t[kScriptGroupClimb] = kGroupClimb;
  t[kScriptGroupBankLeft] = kGroupBankLeft;
  t[kScriptGroupBankRight] = kGroupBankRight;
  t[kScriptBigClimb] = kBigClimb;
  t[kScriptBigExplode] = kBigExplode;
  t[kScriptFormation] = kFormation;
  t[kScriptFinalPiece] = kFinalPiece;
  t[kScriptWander] = kWander;
  t[kScriptWanderLeave] = kWanderLeave;
  t[kScriptLoop] = kLoop;
  t[kScriptLoopEnd] = kLoopEnd;
  t[kScriptLoopEnd2] = kLoopEnd2;
  t[kScriptTakeOff] = kTakeOff;
  t[kScriptTakeOffPair] = kTakeOffPair;
  t[kScriptEndingA] = kEndingA;
  t[kScriptEndingB] = kEndingB;
  t[kScriptEndingGroup] = kEndingGroup;
  t[kScriptFlee] = kFlee;
  t[kScriptGroupFlee] = kGroupFlee;
  return t;
}
constexpr std::array<const uint8_t*, kPage0Scripts> kPage0 = Page0();

// Appends pointers into the set, so the set must outlive the list; the callers pass static
// constants. The count is advanced through the reference, which lets calls follow one another.
template <size_t N>
constexpr void Add(const uint8_t** out, size_t& n, const std::array<Straight, N>& set) {
  for (const Straight& s : set) out[n++] = s.bytes;
}

// Gathers the scripts that have no page-0 id, with the number of places in use. The places after
// count stay null.
struct OtherScripts {
  const uint8_t* list[256];
  size_t count;
};
constexpr OtherScripts Others() {
  OtherScripts o{};
  size_t& n = o.count;
  // Arrays of different lengths can stand in one list because each decays to a pointer to its
  // first byte.
  for (const uint8_t* s : {kExplode2, kGroupExplode2, kBigExplode2, kBigHigh, kBigLow, kCurveFinal, kShotBurst,
                           kGroupStart, kEscortSmall0, kEscortSmall1, kEscortSmall2, kEscortSmall3})
    o.list[n++] = s;
  // The total is 12 single scripts, 4 x 32 straight shots, 16 group shots, 13 patterns and 2 x 16
  // phases: 201 of the 256 places. As this is evaluated at compile time, writing past the list
  // would stop the build.
  Add(o.list, n, kSet0);
  Add(o.list, n, kSet1);
  Add(o.list, n, kSet2);
  Add(o.list, n, kSet3);
  Add(o.list, n, kGroupShots);
  Add(o.list, n, kPatterns);
  for (const Phase& p : kStraightPhases) o.list[n++] = p.bytes;
  for (const Phase& p : kTurningPhases) o.list[n++] = p.bytes;
  return o;
}
constexpr OtherScripts kOthers = Others();

}  // namespace

// The drop routines' items, drop 1 to 8, and the morph's two weapons.
const SequoiaTemplate sequoia_drop_items[8] = {
    ItemTemplate(0, 1, 7, 2, kItemMorph),     ItemTemplate(1, 4, 5, 255, kItemExplode),
    ItemTemplate(2, 3, 5, 255, kItemExplode), ItemTemplate(3, 5, 7, 2, kItemExplode),
    ItemTemplate(4, 8, 7, 2, kItemExplode),   ItemTemplate(5, 9, 7, 2, kItemExplode),
    ItemTemplate(6, 7, 7, 2, kItemExplode),   ItemTemplate(7, 15, 1, 11, kItemExplode),
};
// Items 8 and 9 lie outside sequoia_drop_items, so no drop number leads to them through
// sequoia_item_templates.
const SequoiaTemplate sequoia_morph_weapon16 = ItemTemplate(8, 10, 7, 2, kItemExplode);
const SequoiaTemplate sequoia_morph_weapon2 = ItemTemplate(9, 6, 7, 2, kItemExplode);
// Place 0 is null so that a drop number can index the table directly: drop 6, which target B
// carries, gives sequoia_drop_items[5].
const SequoiaTemplate* const sequoia_item_templates[9] = {
    nullptr,
    &sequoia_drop_items[0],
    &sequoia_drop_items[1],
    &sequoia_drop_items[2],
    &sequoia_drop_items[3],
    &sequoia_drop_items[4],
    &sequoia_drop_items[5],
    &sequoia_drop_items[6],
    &sequoia_drop_items[7],
};

// Id 0 and ids outside the table give null, and the range is tested before the cast so that a
// negative id can't turn into a huge index. An unassigned id within the range gives null too, so
// callers must expect it.
const uint8_t* sequoia_page0_script(int32_t id) { return id > 0 && id < kPage0Scripts ? kPage0[size_t(id)] : nullptr; }
const uint8_t* const* const sequoia_other_scripts = kOthers.list;
const int32_t sequoia_other_script_count = int32_t(kOthers.count);

// Every template, for the data check.
const SequoiaTemplate* const sequoia_object_templates[] = {
    &sequoia_drop_items[0], &sequoia_drop_items[1], &sequoia_drop_items[2], &sequoia_drop_items[3],
    &sequoia_drop_items[4], &sequoia_drop_items[5], &sequoia_drop_items[6], &sequoia_drop_items[7],
    &sequoia_morph_weapon16, &sequoia_morph_weapon2, &kTargetATpl, &kTargetBTpl, &kShotOnlyTpl, &kSpecialTpl,
    &kSmallEnemyTpl, &kCreditsBonusTpl, &kShotTpl, &kCurvingShotTpl, &kGroupShotTpl, &kEscortTpl,
    &kEscortSmallTpl, &kFinalPieceTpl, &kStartBigTpl, &kStartGroupTpl, &kTakeOffTpl, &kTakeOffPairTpl, &kEndingATpl,
    &kEndingBTpl, &kEndingGroupTpl, &sequoia_ship_cores[0], &sequoia_ship_cores[1], &sequoia_ship_cores[2],
    &sequoia_ship_cores[3], &sequoia_ship_cores[4], &sequoia_ship_cores[5], &sequoia_ship_cores[6],
    &sequoia_ship_cores[7], &sequoia_burst_debris[0], &sequoia_burst_debris[1], &sequoia_burst_debris[2],
    &sequoia_burst_debris[3], &sequoia_burst_bonus, &sequoia_flier_single, &sequoia_flier_plane,
    sequoia_plane_templates[0], sequoia_plane_templates[1], sequoia_plane_templates[2], sequoia_plane_templates[3],
    sequoia_plane_templates[4], sequoia_plane_templates[5], sequoia_plane_templates[6], sequoia_plane_templates[7],
    sequoia_plane_templates[8], sequoia_plane_templates[9], sequoia_plane_templates[10], sequoia_plane_templates[11],
    sequoia_plane_templates[12], sequoia_plane_templates[13], sequoia_plane_templates[14],
    sequoia_gun_templates[0], sequoia_gun_templates[1], sequoia_gun_templates[2], sequoia_gun_templates[3],
    sequoia_gun_templates[4], sequoia_gun_templates[5], sequoia_gun_templates[6], sequoia_gun_templates[7],
    sequoia_gun_templates[8], sequoia_gun_templates[9], sequoia_gun_templates[10], sequoia_gun_templates[11],
    sequoia_gun_templates[12], sequoia_gun_templates[13], sequoia_gun_templates[14], sequoia_gun_templates[15],
    sequoia_gun_templates[16], sequoia_gun_templates[17], sequoia_gun_templates[18], sequoia_formation_templates[0],
    sequoia_formation_templates[1], sequoia_formation_templates[2], sequoia_formation_templates[3],
    sequoia_formation_templates[4], sequoia_formation_templates[5], sequoia_formation_templates[6],
    sequoia_formation_templates[7], sequoia_formation_templates[8], sequoia_formation_templates[9],
    sequoia_formation_templates[10], sequoia_formation_templates[11], sequoia_formation_templates[12],
    sequoia_carrier_templates[0], sequoia_carrier_templates[1], sequoia_carrier_templates[2],
    sequoia_carrier_templates[3], sequoia_carrier_templates[4], sequoia_carrier_templates[5],
    sequoia_carrier_templates[6], sequoia_small_plane_templates[0], sequoia_small_plane_templates[1],
    sequoia_small_plane_templates[2], sequoia_small_plane_templates[3], sequoia_small_plane_templates[4],
    sequoia_small_plane_templates[5], sequoia_small_plane_templates[6], sequoia_small_plane_templates[7],
    sequoia_small_plane_templates[8], sequoia_small_plane_templates[9], sequoia_small_plane_templates[10],
    sequoia_small_plane_templates[11], sequoia_small_plane_templates[12], sequoia_small_plane_templates[13],
};
// Taken from the array's size, so a template added to the list is counted without a change here.
const int32_t sequoia_object_template_count = int32_t(sizeof sequoia_object_templates / sizeof sequoia_object_templates[0]);


// Ties the tables above and those of the other data files into one record. The initializers must
// keep the struct's order. In the death pairs player 1's script comes first. A start_groups row
// such as {72, 30, 0} means x 72, timer 30 and animation list 0. The record holds pointers to most
// of its data, so the tables have to stay static.
const SequoiaObjectData sequoia_object_data_of_program = {
    .formations = {&sequoia_big_formation_templates[0], &sequoia_big_formation_templates[1],
                   &sequoia_big_formation_templates[2], &sequoia_big_formation_templates[3]},
    .escort = &kEscortTpl,
    .escort_small = &kEscortSmallTpl,
    .escort_small_scripts = {kEscortSmall0, kEscortSmall1, kEscortSmall2, kEscortSmall3},
    .escort_final = &kFinalPieceTpl,
    .fixed4 = kPointsItem,
    .fixed6 = kPointsItem,
    .fixed7 = kPointsItem,
    .fixed8 = kPointsItem,
    .fixed9 = kPointsItem,
    .wander = kWander,
    .wander_leave = kWanderLeave,
    .wander_positions = {{40, 200}, {200, 180}, {120, 160}, {64, 140}, {176, 210}, {96, 190}, {152, 150},
                         {32, 170}, {216, 160}, {128, 220}, {80, 170}, {168, 190}, {48, 150}, {208, 200},
                         {112, 180}, {144, 210}},
    .death10 = {kExplode, kExplode2},
    .death11 = {kExplode, kExplode2},
    .death14 = {kGroupExplode, kGroupExplode2},
    .death15 = {kGroupExplode, kGroupExplode2},
    .death18 = {kBigExplode, kBigExplode2},
    .fixed12 = kFlee,
    .fixed13 = kFlee,
    .fixed16 = kGroupFlee,
    .fixed17 = kGroupFlee,
    .fixed21 = kFlee,
    .loop = kLoop,
    .loop_end = kLoopEnd,
    .loop_end2 = kLoopEnd2,
    .big_high = kBigHigh,
    .big_low = kBigLow,
    .curve_final = kCurveFinal,
    .target_a = &kTargetATpl,
    .target_b = &kTargetBTpl,
    .target_shot_only = &kShotOnlyTpl,
    .special_item = &kSpecialTpl,
    .small_enemy = &kSmallEnemyTpl,
    .credits_bonus = &kCreditsBonusTpl,
    .shot = &kShotTpl,
    .curving_shot = &kCurvingShotTpl,
    .group_shot = &kGroupShotTpl,
    .shot_sets = {kSet0Table.data(), kSet1Table.data(), kSet2Table.data(), kSet3Table.data(), kSet3Table.data()},
    .shot_scripts = kShotScripts.data(),
    .muzzles = {kMuzzleSmall.pairs, kMuzzleLarge.pairs},
    .start_big = &kStartBigTpl,
    .start_group = &kStartGroupTpl,
    .start_groups = {{72, 30, 0}, {136, 60, 1}, {200, 90, 0}},
    .start_singles = kStartSingles,
    .start_pairs = kStartPairs,
    .start_templates = kStartTemplates,
    .start_template_count = 2,
    .animations = kAnimations,
    .animation_count = 2,
    .ending_a = &kEndingATpl,
    .ending_b = &kEndingBTpl,
    .ending_group = &kEndingGroupTpl,
    .ending_table = kEndingTable.records,
    .scroll_scripts = {sequoia_scroll_sway290, sequoia_scroll_sway291, kScroll3},
    .ships = &sequoia_ship_data_of_program,
    .bonus_target = &sequoia_bonus_target_data_of_program,
    .markers = &sequoia_marker_data_of_program,
};
