// The player's mode actions' tables (player_data.h): the game's numbers;
// the scripts and frame tables are ours, drawn with the families'
// pictures, each action in its own look: the burst's spinning shots, the
// column's and the pairs' fans around a burst, the thrown stone and its
// sparks, the homing birds with their trail, the two flashes.
#include "titles/cedar/data/player_data.h"

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/family_art.h"
#include "titles/cedar/data/frame_table.h"
#include "titles/cedar/data/walk_data.h"

namespace cedar_players {

// ---- Mode 2 ------------------------------------------------------------------------------

const std::array<CedarDirVector, 32> cedar_m2_steps = cedar_dir_table_by_quarters<32>(
    {{{0, 2304}, {448, 2257}, {879, 2126}, {1278, 1914}, {1628, 1628}, {1914, 1278}, {2126, 879}, {2257, 448}}});

// Directions stay below 32, so a 255 in a direction slot can only be the end mark. The 26 pairs
// add up to 85 frames, which is 765 pixels of track at 9 a frame. The extern declaration in the
// header gives this const array external linkage, so type and size must agree in both places.
const uint8_t cedar_m2_path_a[53] = {4,  1, 6,  5, 8, 2, 12, 2, 16, 2, 18, 5, 22, 1, 24, 1, 26, 1,
                                     30, 2, 2,  2, 4, 8, 6,  5, 8,  3, 12, 3, 16, 2, 18, 5, 20, 6,
                                     22, 1, 24, 1, 28, 1, 0, 2, 2,  7, 4,  8, 6,  6, 8,  3, 255};
// Pair for pair, the frames equal a's and the direction is (32 - d) mod 32: a's 4 becomes 28, 18
// becomes 14, while 0 and 16 stay as they are. A change to one path needs the same change in the
// other.
const uint8_t cedar_m2_path_b[53] = {28, 1, 26, 5, 24, 2, 20, 2, 16, 2, 14, 5, 10, 1, 8,  1, 6,  1,
                                     2,  2, 30, 2, 28, 8, 26, 5, 24, 3, 20, 3, 16, 2, 14, 5, 12, 6,
                                     10, 1, 8,  1, 4,  1, 0,  2, 30, 7, 28, 8, 26, 6, 24, 3, 255};
// The entry is ((d + 2) / 4) mod 8, so each script covers four neighbouring directions. Directions
// 30, 31, 0 and 1 give script 0, and 2 to 5 give script 1.
const uint8_t cedar_m2_dir_scripts[32] = {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4,
                                          4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7, 0, 0};

namespace {

namespace fa = cedar_family_art;
namespace w = cedar_walk;
using cedar_frames::Attr;
using cedar_frames::Of;
using cedar_frames::Pattern;

// The offsets are narrowed to int8_t, so dx and dy must stay within -128 to 127; the cast would
// wrap a larger one without a warning.
constexpr cedar_frames::Tile At(fa::Cell c, int dx, int dy, int palette) {
  return {int8_t(dx), int8_t(dy), w::SpriteCode(c.col, c.row), Attr(palette)};
}
// A cell centred on the object's place.
constexpr Pattern Centred(fa::Cell c, int palette) { return Of({At(c, -8, -8, palette)}); }

// 0-2 the first generation's spin, 3-10 nothing (the emitter is never
// drawn), 11-18 the split flyers by direction.
constexpr std::array<Pattern, 19> M2Patterns() {
  // Value-initialising the array leaves patterns 3-10 empty, and the emitter's script relies on
  // that to stay invisible.
  std::array<Pattern, 19> p{};
  for (int k = 0; k < 3; ++k) p[k] = Centred(fa::kShot[k], fa::kPalFlyer);
  // Three shot cells serve eight looks, so k % 3 repeats them: patterns 11, 14 and 17 are the same
  // picture.
  for (int k = 0; k < 8; ++k) p[11 + k] = Centred(fa::kShot[k % 3], fa::kPalGunner);
  return p;
}
constexpr auto kM2P = M2Patterns();
CEDAR_FRAME_TABLE(kM2Frames, kM2P);

// A frame takes eight bytes: steps, pattern, probe box, hit box and two more fields. A jump counts
// back from its own entry, so -8 repeats the single frame before it. The fourth field, 11, is the
// hit box, the same number the first flyers carry.
#define M2_DIR(n) const uint8_t kM2Dir##n[] = {CEDAR_FRAME(4, 11 + n, 0, 11, 0, 0), CEDAR_JUMP(-8)}
M2_DIR(0);
M2_DIR(1);
M2_DIR(2);
M2_DIR(3);
M2_DIR(4);
M2_DIR(5);
M2_DIR(6);
M2_DIR(7);
#undef M2_DIR

}  // namespace

// Indexed by the values in cedar_m2_dir_scripts, so the order here must follow that table:
// direction 9 gives 2, and so kM2Dir2 with pattern 13.
const uint8_t* const cedar_m2_dir_script_table[8] = {kM2Dir0, kM2Dir1, kM2Dir2, kM2Dir3,
                                                     kM2Dir4, kM2Dir5, kM2Dir6, kM2Dir7};
// Four empty patterns of 5 steps make 20, the value of kM2EmitterFrames. The jump then repeats the
// 200-step frame alone, so the first four are not played again.
const uint8_t cedar_m2_emitter_script[] = {CEDAR_FRAME(5, 7, 0, 0, 0, 0),  CEDAR_FRAME(5, 8, 0, 0, 0, 0),
                                           CEDAR_FRAME(5, 9, 0, 0, 0, 0),  CEDAR_FRAME(5, 10, 0, 0, 0, 0),
                                           CEDAR_FRAME(200, 10, 0, 0, 0, 0), CEDAR_JUMP(-8)};
const uint8_t cedar_m2_hold_script[] = {CEDAR_FRAME(99, 0, 0, 0, 0, 0), CEDAR_JUMP(-8)};
// The jump of -24 goes back over three frames, making a spin of 12 steps. Adding a frame means
// lengthening the jump by 8.
const uint8_t cedar_m2_flyer_script[] = {CEDAR_FRAME(4, 0, 0, 11, 0, 0), CEDAR_FRAME(4, 1, 0, 11, 0, 0),
                                         CEDAR_FRAME(4, 2, 0, 11, 0, 0), CEDAR_JUMP(-24)};
const uint8_t* const cedar_m2_sprites = kM2Frames.data();

// ---- Mode 0 ------------------------------------------------------------------------------

namespace {

// 0-2 the column's fans, 3-5 the right-hand pairs', 6-8 the left-hand
// pairs', 9-11 the centre's burst.
constexpr std::array<Pattern, 12> M0Patterns() {
  std::array<Pattern, 12> p{};
  // The order is column, right, left, the reverse of the variants' left, right, column. With 3 * v
  // as the base, the left pair's fans therefore begin at pattern 6 and the column's at 0.
  const uint8_t palettes[3] = {fa::kPalDrifter, fa::kPalThrower, fa::kPalSoldier};
  for (int v = 0; v < 3; ++v) {
    for (int k = 0; k < 3; ++k) p[3 * v + k] = Centred(fa::kFan[k], palettes[v]);
  }
  for (int k = 0; k < 3; ++k) p[9 + k] = Centred(fa::kBurst[k], fa::kPalItem);
  return p;
}
constexpr auto kM0P = M0Patterns();
CEDAR_FRAME_TABLE(kM0Frames, kM0P);

// A three-frame loop of patterns first..first + 2, 3 steps each, whose
// phase k enters at frame k.
#define M0_LOOP(name, first, hit)                                                                  \
  const uint8_t name[] = {CEDAR_FRAME(3, first, 0, hit, 0, 0), CEDAR_FRAME(3, first + 1, 0, hit, 0, 0), \
                          CEDAR_FRAME(3, first + 2, 0, hit, 0, 0), CEDAR_JUMP(-24)}
// The hit box given here is repeated in the hit_box field of cedar_m0_variants, so the two must
// change together.
M0_LOOP(kM0Left, 6, 114);
M0_LOOP(kM0Right, 3, 114);
M0_LOOP(kM0ColumnScript, 0, 113);
#undef M0_LOOP
// Two steps a frame instead of three, so the burst turns over in 6 steps where the fans take 9.
const uint8_t kM0Centre[] = {CEDAR_FRAME(2, 9, 0, 61, 0, 0), CEDAR_FRAME(2, 10, 0, 61, 0, 0),
                             CEDAR_FRAME(2, 11, 0, 61, 0, 0), CEDAR_JUMP(-24)};

}  // namespace

// Adding 8 * k bytes enters the shared loop at frame k, so pieces of different phases show
// different fans at the same moment: the left pair's phase 1 plays 7, 8, 6. The jump still lands
// on frame 0, as it counts from its own entry. The centre repeats one pointer so that an index by
// phase stays valid.
const M0Variant cedar_m0_variants[4] = {
    {'B', 3, 114, 24, {kM0Left, kM0Left + 8, kM0Left + 16}},
    {'B', 2, 114, 24, {kM0Right, kM0Right + 8, kM0Right + 16}},
    {'B', 1, 113, 38, {kM0ColumnScript, kM0ColumnScript + 8, kM0ColumnScript + 16}},
    {'A', 0, 61, 24, {kM0Centre, kM0Centre, kM0Centre}},
};
// Pattern 0 is the column's first fan, whichever variant is held, and the hit field is 0.
const uint8_t cedar_m0_hold_script[] = {CEDAR_FRAME(99, 0, 0, 0, 0, 0), CEDAR_JUMP(-8)};
const uint8_t* const cedar_m0_sprites = kM0Frames.data();
// The pieces share the table above, so a pattern number means the same picture through either
// pointer.
const uint8_t* const cedar_m0_piece_sprites = kM0Frames.data();

// ---- Mode 5 ------------------------------------------------------------------------------

namespace {

// 0-1 the stone turning, 2 its fading, 3 its breaking, 4-5 the mark's
// sparks.
constexpr std::array<Pattern, 6> kM5P = {
    Centred(fa::kDebrisLarge, fa::kPalItem), Centred(fa::kDebrisSmall, fa::kPalItem),
    Centred(fa::kDebrisLarge, fa::kPalSoldierFlash), Centred(fa::kFizzle, fa::kPalItem),
    Centred(fa::kBurst[0], fa::kPalGunner), Centred(fa::kBurst[1], fa::kPalGunner)};
CEDAR_FRAME_TABLE(kM5Frames, kM5P);

}  // namespace

// The 107 in the third field is kM5ProbeBox, written out again; a change of the box has to reach
// the scripts as well as the constant.
const uint8_t cedar_m5_throw_script[] = {CEDAR_FRAME(3, 0, 107, 0, 0, 0), CEDAR_FRAME(3, 1, 107, 0, 0, 0),
                                         CEDAR_JUMP(-16)};
// The same two pictures as the throw at 6 steps each, so the stone turns at half the speed.
const uint8_t cedar_m5_fall_script[] = {CEDAR_FRAME(6, 0, 107, 0, 0, 0), CEDAR_FRAME(6, 1, 107, 0, 0, 0),
                                        CEDAR_JUMP(-16)};
// Patterns 2 and 0 are one cell in two palettes, so alternating them makes the stone flash in
// place and not turn.
const uint8_t cedar_m5_timeout_script[] = {CEDAR_FRAME(4, 2, 107, 0, 0, 0), CEDAR_FRAME(4, 0, 107, 0, 0, 0),
                                           CEDAR_JUMP(-16)};
// The script repeats its one frame and has no end of its own; the 8 steps do not limit how long it
// shows.
const uint8_t cedar_m5_spent_script[] = {CEDAR_FRAME(8, 3, 107, 0, 0, 0), CEDAR_JUMP(-8)};
const uint8_t cedar_m5_mark_script[] = {CEDAR_FRAME(2, 4, 0, 0, 0, 0), CEDAR_FRAME(2, 5, 0, 0, 0, 0),
                                        CEDAR_JUMP(-16)};
const uint8_t* const cedar_m5_sprites = kM5Frames.data();

// ---- Mode 3 ------------------------------------------------------------------------------

const std::array<CedarDirVector, 8> cedar_m3_speeds = cedar_dir_table_by_quarters<8>({{{0, 1536}, {1085, 1085}}});

namespace {

// 0-2 the heads by look (level, slanting, upright), 3-5 the followers',
// 6-7 the head's return.
constexpr std::array<Pattern, 8> kM3P = {
    Centred(fa::kFlyer[0], fa::kPalFlyer7),  Centred(fa::kFlyer[1], fa::kPalFlyer7),
    Centred(fa::kFlyer7[0], fa::kPalFlyer7), Centred(fa::kGunnerShot[0], fa::kPalFlyer7),
    Centred(fa::kGunnerShot[1], fa::kPalFlyer7), Centred(fa::kGunnerShot[0], fa::kPalFlyer),
    Centred(fa::kBurst[1], fa::kPalFlyer7),  Centred(fa::kBurst[2], fa::kPalFlyer7)};
CEDAR_FRAME_TABLE(kM3Frames, kM3P);

// 125 is kM3HitBox. Heads and followers have the same box and timing, and differ just in the
// pattern.
#define M3_SCRIPT(name, p) const uint8_t name[] = {CEDAR_FRAME(6, p, 0, 125, 0, 0), CEDAR_JUMP(-8)}
M3_SCRIPT(kM3Head0, 0);
M3_SCRIPT(kM3Head1, 1);
M3_SCRIPT(kM3Head2, 2);
M3_SCRIPT(kM3Follow0, 3);
M3_SCRIPT(kM3Follow1, 4);
M3_SCRIPT(kM3Follow2, 5);
#undef M3_SCRIPT

}  // namespace

// The index is the second number of cedar_m3_looks: 0 for level flight (directions 2 and 6), 1 for
// the four slanting ones, 2 for upright (0 and 4). The followers' table keeps the same order, so
// one look serves both.
const uint8_t* const cedar_m3_head_scripts[3] = {kM3Head0, kM3Head1, kM3Head2};
const uint8_t* const cedar_m3_follower_scripts[3] = {kM3Follow0, kM3Follow1, kM3Follow2};
// The frames last 2 + 3 = 5 steps, matching kM3ReturnFrames. The jump goes back one frame only, so
// a longer stay would hold the last burst and not replay the first.
const uint8_t cedar_m3_return_script[] = {CEDAR_FRAME(2, 6, 0, 0, 0, 0), CEDAR_FRAME(3, 7, 0, 0, 0, 0),
                                          CEDAR_JUMP(-8)};
const uint8_t* const cedar_m3_sprites = kM3Frames.data();

// ---- Mode 4 ------------------------------------------------------------------------------

namespace {

// 0-2 the first flash, 3-5 the second (larger: two cells).
constexpr std::array<Pattern, 6> M4Patterns() {
  std::array<Pattern, 6> p{};
  // The first flash returns to its opening cell, so patterns 0 and 2 are identical and the loop
  // shows that cell for 6 steps out of 9.
  const fa::Cell first[3] = {fa::kBossMuzzle, fa::kBurst[0], fa::kBossMuzzle};
  for (int k = 0; k < 3; ++k) {
    p[k] = Of({At(first[k], -8, -16, fa::kPalItem)});
    // The right-hand cell runs through the burst backwards: k = 0 pairs cells 0 and 2, k = 1 shows
    // cell 1 twice, k = 2 pairs 2 and 0. At x -16 and 0 the two meet at the object's place.
    p[3 + k] = Of({At(fa::kBurst[k], -16, -16, fa::kPalSoldierFlash), At(fa::kBurst[2 - k], 0, -16, fa::kPalSoldierFlash)});
  }
  return p;
}
constexpr auto kM4P = M4Patterns();
CEDAR_FRAME_TABLE(kM4Frames, kM4P);

}  // namespace

const uint8_t cedar_m4_first_script[] = {CEDAR_FRAME(3, 0, 0, 0, 0, 0), CEDAR_FRAME(3, 1, 0, 0, 0, 0),
                                         CEDAR_FRAME(3, 2, 0, 0, 0, 0), CEDAR_JUMP(-24)};
const uint8_t cedar_m4_second_script[] = {CEDAR_FRAME(3, 3, 0, 0, 0, 0), CEDAR_FRAME(3, 4, 0, 0, 0, 0),
                                          CEDAR_FRAME(3, 5, 0, 0, 0, 0), CEDAR_JUMP(-24)};
const uint8_t* const cedar_m4_sprites = kM4Frames.data();

}  // namespace cedar_players

// ---- The player's overlay (type 6) ----------------------------------------------------------

namespace cedar_players {

namespace {

// 0-41 a glint at the player's hand by pose, in the items' palette (the
// double's companion's in the flyers' palette): orbs, hearts and sparks.
constexpr std::array<Pattern, kOverlayPatterns> OverlayPatterns(int palette) {
  std::array<Pattern, kOverlayPatterns> p{};
  const fa::Cell cells[6] = {fa::kOrb, fa::kHeart, fa::kFlower, fa::kBurst[0], fa::kBurst[1], fa::kBurst[2]};
  // The cell changes with each pattern and the height with each six, from -28 to -26, so the
  // pictures repeat after 18. Pattern 20 is the flower at -28, just like pattern 2.
  for (int k = 0; k < kOverlayPatterns; ++k) p[k] = Of({At(cells[k % 6], -8, -28 + (k / 6) % 3, palette)});
  return p;
}
constexpr auto kOverlayP = OverlayPatterns(fa::kPalItem);
// The same layout in another palette, so the overlay's pattern numbers fit this table unchanged.
constexpr auto kCompanionP = OverlayPatterns(fa::kPalFlyer7);
CEDAR_FRAME_TABLE(kOverlayFrames, kOverlayP);
CEDAR_FRAME_TABLE(kCompanionFrames, kCompanionP);

// Held for ever: 1, 7, 13, 14, 35, 36 and 37; the stands' second forms
// (2, 8) show patterns of 21 and more; 3, 4, 5 and 9 go on to a stand by
// their calls; the rest loop.
#define OV_HELD(n, p) const uint8_t kOv##n[] = {CEDAR_OV_FRAME(255, 0, 4, p)}
// Overlay frames take four bytes, not eight, so -8 here spans both frames. The second sits one
// pixel lower, which gives the bob. A hold must stay below 253, as 253 and 254 in that byte mark a
// call and a jump.
#define OV_LOOP(n, p, q, hold) \
  const uint8_t kOv##n[] = {CEDAR_OV_FRAME(hold, 0, 4, p), CEDAR_OV_FRAME(hold, 1, 4, q), CEDAR_OV_JUMP(-8)}
OV_HELD(1, 0);
OV_LOOP(2, 21, 22, 8);
const uint8_t kOv3[] = {CEDAR_OV_FRAME(3, 0, 4, 1), CEDAR_OV_CALL(0)};
// The offset of -2 is stored as the byte 254. It is not taken for a jump because that mark counts
// only in an entry's first byte.
const uint8_t kOv4[] = {CEDAR_OV_FRAME(4, -2, 4, 2), CEDAR_OV_CALL(0)};
const uint8_t kOv5[] = {CEDAR_OV_FRAME(4, -2, 6, 3), CEDAR_OV_CALL(0)};
OV_LOOP(6, 4, 5, 4);
OV_HELD(7, 6);
OV_LOOP(8, 27, 28, 8);
// This one ends in call 1, where scripts 3, 4 and 5 end in call 0.
const uint8_t kOv9[] = {CEDAR_OV_FRAME(3, -4, 4, 7), CEDAR_OV_CALL(1)};
OV_LOOP(10, 29, 30, 4);
OV_LOOP(11, 31, 32, 4);
OV_LOOP(12, 33, 34, 4);
OV_HELD(13, 8);
OV_HELD(14, 9);
OV_LOOP(15, 10, 11, 4);
OV_LOOP(16, 12, 13, 4);
OV_LOOP(17, 14, 15, 4);
OV_LOOP(18, 16, 17, 3);
OV_LOOP(19, 18, 19, 3);
OV_LOOP(20, 20, 0, 2);
OV_LOOP(21, 35, 36, 2);
OV_LOOP(22, 1, 2, 2);
OV_LOOP(23, 3, 4, 2);
OV_LOOP(24, 5, 6, 2);
OV_LOOP(25, 7, 8, 2);
OV_LOOP(26, 9, 10, 2);
OV_LOOP(27, 37, 38, 2);
OV_LOOP(28, 11, 12, 2);
OV_LOOP(29, 39, 40, 2);
OV_LOOP(30, 13, 14, 2);
OV_LOOP(31, 15, 16, 2);
OV_LOOP(32, 17, 18, 2);
OV_LOOP(33, 19, 20, 2);
OV_LOOP(34, 41, 0, 2);
OV_HELD(35, 1);
OV_HELD(36, 2);
OV_HELD(37, 3);
OV_LOOP(38, 23, 24, 6);
#undef OV_HELD
#undef OV_LOOP

}  // namespace

// Indexed by the script number itself; the null in slot 0 keeps kOv1 at index 1, and number 0 must
// not be followed.
const uint8_t* const cedar_overlay_scripts[kOverlayScripts + 1] = {
    nullptr, kOv1,  kOv2,  kOv3,  kOv4,  kOv5,  kOv6,  kOv7,  kOv8,  kOv9,  kOv10, kOv11, kOv12,
    kOv13,   kOv14, kOv15, kOv16, kOv17, kOv18, kOv19, kOv20, kOv21, kOv22, kOv23, kOv24, kOv25,
    kOv26,   kOv27, kOv28, kOv29, kOv30, kOv31, kOv32, kOv33, kOv34, kOv35, kOv36, kOv37, kOv38,
};
const uint8_t* const cedar_overlay_frames = kOverlayFrames.data();
const uint8_t* const cedar_double_companion_sprites = kCompanionFrames.data();

}  // namespace cedar_players

// ---- The double of modes 1 and 6 ----------------------------------------------------------

namespace cedar_players {

namespace {

// The sequences' frames, as given; size class 0 throughout.
#define DF(d, p, k) uint8_t(d), uint8_t(p), uint8_t(k), 0
// 240 has bit 7 set, which makes it an end mark, so a real duration has to stay below 128.
#define DF_END 240, 0, 0, 0
const uint8_t kSeq0[] = {DF(0, 23, 108)};
const uint8_t kSeq1[] = {DF(0, 0, 108)};
// A looping sequence carries no end mark; its last index alone bounds it. The six frames make a
// cycle of 18 steps.
const uint8_t kSeq2[] = {DF(3, 1, 108), DF(3, 2, 108), DF(3, 3, 108), DF(3, 4, 108), DF(3, 5, 108), DF(3, 6, 108)};
const uint8_t kSeq3[] = {DF(0, 7, 112)};
const uint8_t kSeq4[] = {DF(0, 8, 108)};
const uint8_t kSeq5[] = {DF(0, 9, 108)};
const uint8_t kSeq6[] = {DF(3, 13, 109), DF(3, 14, 110), DF_END};
// Played backwards, this gives patterns 10, 12, 11, 10 and then starts again at 10, so the pose at
// the seam lasts 8 steps.
const uint8_t kSeq7[] = {DF(4, 10, 111), DF(4, 11, 111), DF(4, 12, 111), DF(4, 10, 111)};
// Sequence 6 with its two frames exchanged, which lets the reverse movement run forward in mode
// 'A'.
const uint8_t kSeq8[] = {DF(3, 14, 110), DF(3, 13, 109), DF_END};
// The four firing sequences share one timing, 4 steps and then 17, 21 in all.
const uint8_t kSeq9[] = {DF(4, 15, 108), DF(17, 16, 108), DF_END};
const uint8_t kSeq10[] = {DF(4, 17, 108), DF(17, 18, 108), DF_END};
const uint8_t kSeq11[] = {DF(4, 19, 108), DF(17, 20, 108), DF_END};
const uint8_t kSeq12[] = {DF(4, 21, 112), DF(17, 22, 112), DF_END};
const uint8_t kSeq13[] = {DF(3, 24, 108), DF(3, 25, 108), DF(3, 26, 108), DF(3, 27, 108), DF(3, 28, 108), DF_END};
const uint8_t kSeq14[] = {DF(0, 29, 108)};
#undef DF
#undef DF_END

// 0 and 29 standing, 1-6 walking, 7 crouching, 8 and 9 jumping, 10-14 on
// a climb, 15-22 firing (up, forward, down, crouched), 23 appearing, 24-28
// leaving: the hero's cells in the flyers' colours.
constexpr std::array<Pattern, 30> DoublePatterns() {
  std::array<Pattern, 30> p{};
  const auto hero = [](int col, int dy) {
    // Two cells stacked from -32 to 0 put the feet on the object's place.
    return Of({{-8, int8_t(-32 + dy), w::SpriteCode(col, 0), Attr(fa::kPalFlyer)},
               {-8, int8_t(-16 + dy), w::SpriteCode(col, 1), Attr(fa::kPalFlyer)}});
  };
  const int cols[30] = {0, 1, 2, 3, 1, 2, 3, 0, 4, 4, 0, 1, 2, 0, 1, 4, 4, 0, 0, 4, 4, 0, 0, 4, 0, 1, 2, 3, 4, 0};
  // The conditional applies to the whole or-chain, so just the crouched patterns 7, 21 and 22 are
  // lowered, by 8 pixels.
  for (int k = 0; k < 30; ++k) p[k] = hero(cols[k], k == 7 || k == 21 || k == 22 ? 8 : 0);
  return p;
}
constexpr auto kDoubleP = DoublePatterns();
CEDAR_FRAME_TABLE(kDoubleFrames, kDoubleP);

}  // namespace

// The last index counts the end mark where there is one: kSeq6 has two frames and a mark, giving
// 2, while kSeq2 has six frames and no mark, giving 5. Adding or removing a frame means changing
// this number too.
const DoubleSeq cedar_double_seqs[kDoubleSeqs] = {
    {kSeq0, 0, 'A'},  {kSeq1, 0, 'A'},  {kSeq2, 5, 'B'},  {kSeq3, 0, 'A'},  {kSeq4, 0, 'A'},
    {kSeq5, 0, 'A'},  {kSeq6, 2, 'A'},  {kSeq7, 3, 'C'},  {kSeq8, 2, 'A'},  {kSeq9, 2, 'A'},
    {kSeq10, 2, 'A'}, {kSeq11, 2, 'A'}, {kSeq12, 2, 'A'}, {kSeq13, 5, 'A'}, {kSeq14, 0, 'A'},
};
const uint8_t* const cedar_double_sprites = kDoubleFrames.data();

}  // namespace cedar_players
