// The segmented creature's tables (creature11_data.h). Its frame tables
// are ours: body rings in five turns (the joints' rings larger, the tip a
// spitting head), flashing in the soldiers' flash colours when hit and in
// the drifter's at the flash's half-way; the explosion a burst of debris,
// the landing effect a puff of dust.
#include "titles/cedar/data/creature11_data.h"
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"

namespace cedar_creature11 {

// Holds the constant data of the segmented creature, its explosion and its landing effect: numbers
// looked up by index or angle, then scripts, then the frame tables that pattern numbers select
// from. For a body segment, the angle gives a path offset and a pattern 0-4, and the table index
// gives the five-entry frame table that pattern is drawn from. Joints 2, 8 and 14 and the tip 18
// are written out separately in several tables, so moving one means changing them all. Of the
// eight sizes here, 13 fills four slots, 7 and 19 two each.
const uint8_t cedar_t11_sizes[8] = {13, 13, 19, 7, 13, 19, 7, 13};
// Sixteen steps of rank / 8 cover ranks 0-127: rank 20 gives 20 / 8 = 2 and adds 20, ranks 40-87
// change nothing, and 120 up takes off 25.
const int8_t cedar_t11_spawn_delay[16] = {40, 30, 20, 10, 10, 0, 0, 0, 0, 0, 0, -10, -10, -10, -20, -25};
const int16_t cedar_t11_x_offsets[8] = {-112, 112, -80, 50, -96, 96, -128, 128};
const uint8_t cedar_t11_hits[20] = {0, 0, 3, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};
// The delay falls as the index rises, by 4 down to 40 at index 15 and then by 8, so the tip at 18
// has the shortest, 16.
const uint8_t cedar_t11_emerge_delay[kLinks] = {100, 96, 92, 88, 84, 80, 76, 72, 68, 64,
                                                60,  56, 52, 48, 44, 40, 32, 24, 16};
// Each value indexes cedar_t11_paths and must stay within 0-3. Index 0 alone takes path 3, the
// widest: 1664 / 256 = 6.5 pixels.
const uint8_t cedar_t11_path_number[kLinks] = {3, 0, 2, 0, 2, 2, 2, 0, 2, 0, 2, 1, 2, 0, 1, 0, 1, 2, 0};

namespace {
constexpr auto kPath0 = cedar_dir_table_by_quarters<16>({{{0, 768}, {293, 708}, {542, 542}, {708, 293}}});
constexpr auto kPath1 = cedar_dir_table_by_quarters<16>({{{0, 1024}, {391, 945}, {723, 723}, {945, 391}}});
constexpr auto kPath2 = cedar_dir_table_by_quarters<16>({{{0, 1280}, {488, 1181}, {904, 904}, {1181, 488}}});
constexpr auto kPath3 = cedar_dir_table_by_quarters<16>({{{0, 1664}, {635, 1535}, {1176, 1176}, {1535, 635}}});
}  // namespace
const std::array<CedarDirVector, 16> cedar_t11_paths[4] = {kPath0, kPath1, kPath2, kPath3};

// Five turns serve sixteen angles: the pattern runs 0 to 4 and back twice, while the second byte
// tells apart angles that share a pattern. Angles 3 and 5 both use pattern 3, with 98 and 82.
const uint8_t cedar_t11_patterns[16][2] = {{0, 98},  {1, 98},  {2, 98},  {3, 98},  {4, 98},  {3, 82},
                                           {2, 82},  {1, 82},  {0, 82},  {1, 146}, {2, 146}, {3, 146},
                                           {4, 162}, {3, 162}, {2, 162}, {1, 162}};
// The normal table turned by half a circle: entry a equals the normal entry (a + 8) AND 15, so a
// change to one table needs the same change in the other.
const uint8_t cedar_t11_patterns_alt[16][2] = {{0, 82},  {1, 146}, {2, 146}, {3, 146}, {4, 162}, {3, 162},
                                               {2, 162}, {1, 162}, {0, 98},  {1, 98},  {2, 98},  {3, 98},
                                               {4, 98},  {3, 82},  {2, 82},  {1, 82}};
// These are the indices just before the joints 2, 8 and 14.
bool AltPatterns(uint8_t table_index) { return table_index == 1 || table_index == 7 || table_index == 13; }

// Aims 0-4 lie on the negative x side and 5-9 on the positive. The three rows keep the same order
// at growing reach (64, 96, 128 at aims 2 and 7), so one sequence works with any row.
const int16_t cedar_t11_aims[3][10][2] = {
    {{-16, -48}, {-48, -32}, {-64, 0}, {-48, 32}, {-16, 48}, {16, 48}, {40, 24}, {64, 0}, {40, -24}, {16, -48}},
    {{-32, -80}, {-80, -48}, {-96, 0}, {-80, 48}, {-32, 80}, {32, 80}, {72, 40}, {96, 0}, {72, -40}, {32, -80}},
    {{-48, -112}, {-120, -72}, {-128, 0}, {-120, 72}, {-48, 112}, {48, 112}, {104, 56}, {128, 0}, {104, -56},
     {48, -112}},
};
// Values are aim numbers 0-9. Row 1 is row 0 plus 5, modulo 10, which is roughly the opposite aim;
// row 3 is 9 minus row 2, roughly its mirror image in x.
const uint8_t cedar_t11_aim_sequences[4][18] = {
    {4, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1, 3, 5, 7, 5},
    {9, 8, 9, 0, 1, 2, 3, 2, 1, 0, 9, 8, 7, 6, 8, 0, 2, 0},
    {3, 4, 3, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 4},
    {6, 5, 6, 7, 6, 5, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 5},
};
const uint8_t cedar_t11_body_hold[8] = {12, 8, 12, 10, 10, 12, 10, 8};
// Differs from the holding table only in entry 0, 70 against 12.
const uint8_t cedar_t11_body_steps[8] = {70, 8, 12, 10, 10, 12, 10, 8};
const uint8_t cedar_t11_tip_steps[8] = {4, 6, 10, 8, 8, 10, 8, 6};
const uint8_t cedar_t11_phase_lengths[2] = {95, 127};
// Spans are sizes, not far edges. Neighbouring windows overlap by 32: the first ends at x 3712 +
// 224 = 3936, while the second starts at 3904.
const Window cedar_t11_windows[6] = {{3712, 224, 0, 208},   {3904, 272, 0, 272},   {3712, 224, 176, 256},
                                     {3904, 272, 240, 256}, {4144, 304, 0, 224}, {4144, 304, 192, 256}};

#define CEDAR_T10(d, p) CEDAR_FRAME(d, p, 0, 0, 0, 15)
// Four patterns of 4 frames each, 16 in all, then the end.
alignas(2) const uint8_t cedar_script_t10[] = {CEDAR_T10(4, 0), CEDAR_T10(4, 1), CEDAR_T10(4, 2), CEDAR_T10(4, 3),
                                               CEDAR_END};
// A frame entry takes 8 bytes, so -24 leads from the jump back to the first of the three; adding a
// frame means changing the offset too.
alignas(2) const uint8_t cedar_script_t12[] = {CEDAR_T10(8, 0), CEDAR_T10(8, 1), CEDAR_T10(8, 2), CEDAR_JUMP(-24)};
#undef CEDAR_T10

namespace {

namespace fa = cedar_family_art;
using cedar_frames::OneCell;
using cedar_frames::Pattern;
using cedar_frames::PoofCell;
using cedar_frames::TwoCells;

// Five turns of a ring: the drifter's three cells and the fan's, a joint's
// two wide.
constexpr std::array<Pattern, 5> RingP(bool joint, uint8_t pal) {
  std::array<Pattern, 5> p{};
  const fa::Cell cells[5] = {fa::kDrifter[0], fa::kDrifter[1], fa::kDrifter[2], fa::kFan[0], fa::kFan[1]};
  // A joint repeats the same cell side by side, so it turns through the same five patterns as a
  // body ring and can share its pattern numbers.
  for (int k = 0; k < 5; ++k)
    p[size_t(k)] = joint ? TwoCells(cells[k], cells[k], -8, pal) : OneCell(cells[k], -8, pal);
  return p;
}
constexpr std::array<Pattern, 5> TipP(uint8_t pal) {
  std::array<Pattern, 5> p{};
  // Both cells come in threes, so turns 3 and 4 repeat the looks of 0 and 1.
  for (int k = 0; k < 5; ++k) p[size_t(k)] = TwoCells(fa::kTopAim[k % 3], fa::kDrifter[k % 3], -8, pal);
  return p;
}
constexpr std::array<Pattern, 4> BlastP(bool big) {
  // The big variant differs only in its second pattern.
  return {OneCell(fa::kBurst[0], -8, fa::kPalSoldier), OneCell(big ? fa::kDebrisLarge : fa::kBurst[1], -8, fa::kPalItem),
          OneCell(fa::kBurst[2], -8, fa::kPalSoldier), OneCell(PoofCell(2), -8, fa::kPalSoldier)};
}
constexpr std::array<Pattern, 3> DustP(int first) {
  // The puffs wrap round modulo 3: a first of 1 gives 1, 2, 0.
  return {OneCell(PoofCell(first), -4, fa::kPalDrifter), OneCell(PoofCell((first + 1) % 3), -4, fa::kPalDrifter),
          OneCell(PoofCell((first + 2) % 3), -4, fa::kPalDrifter)};
}
constexpr auto kBodyP = RingP(false, fa::kPalDrifter), kJointP = RingP(true, fa::kPalDrifter);
// The hit and third sets change only the palette, so a segment can switch sets and keep its
// pattern number.
constexpr auto kBodyHitP = RingP(false, fa::kPalSoldierFlash), kJointHitP = RingP(true, fa::kPalSoldierFlash);
constexpr auto kBodyThirdP = RingP(false, fa::kPalThrower), kJointThirdP = RingP(true, fa::kPalThrower);
constexpr auto kTipP = TipP(fa::kPalDrifter), kTipHitP = TipP(fa::kPalSoldierFlash), kTipThirdP = TipP(fa::kPalThrower);
constexpr auto kBlast0P = BlastP(false), kBlast1P = BlastP(true);
constexpr auto kDust0P = DustP(0), kDust1P = DustP(1);
CEDAR_FRAME_TABLE(kBody, kBodyP);
CEDAR_FRAME_TABLE(kJoint, kJointP);
CEDAR_FRAME_TABLE(kBodyHit, kBodyHitP);
CEDAR_FRAME_TABLE(kJointHit, kJointHitP);
CEDAR_FRAME_TABLE(kBodyThird, kBodyThirdP);
CEDAR_FRAME_TABLE(kJointThird, kJointThirdP);
CEDAR_FRAME_TABLE(kTip, kTipP);
CEDAR_FRAME_TABLE(kTipHit, kTipHitP);
CEDAR_FRAME_TABLE(kTipThird, kTipThirdP);
CEDAR_FRAME_TABLE(kBlast0, kBlast0P);
CEDAR_FRAME_TABLE(kBlast1, kBlast1P);
CEDAR_FRAME_TABLE(kDust0, kDust0P);
CEDAR_FRAME_TABLE(kDust1, kDust1P);

// A set by the table index: the joints 2, 8, 14, the tip 18, the rest body.
#define CEDAR_T11_SET(b, j, t) \
  {b, b, j, b, b, b, b, b, j, b, b, b, b, b, j, b, b, b, t}

}  // namespace

// The first index is the set, the second the table index. Body segments share one table within a
// set, and so do the joints.
const uint8_t* const cedar_t11_frames[3][kLinks] = {
    CEDAR_T11_SET(kBody.data(), kJoint.data(), kTip.data()),
    CEDAR_T11_SET(kBodyHit.data(), kJointHit.data(), kTipHit.data()),
    CEDAR_T11_SET(kBodyThird.data(), kJointThird.data(), kTipThird.data()),
};
#undef CEDAR_T11_SET
// The same table as entry 18 of the normal set.
const uint8_t* const cedar_t11_tip_frames = kTip.data();
const uint8_t* const cedar_t10_frames[2] = {kBlast0.data(), kBlast1.data()};
const uint8_t* const cedar_t12_frames[2] = {kDust0.data(), kDust1.data()};

}  // namespace cedar_creature11
