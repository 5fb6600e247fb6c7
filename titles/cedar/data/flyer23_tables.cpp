// The type-23 flyers' shots' tables (flyer23_data.h); the frame tables are
// ours, made of the sprite bank's cells (family_art.h): the volley a
// spinning orb that dims while it holds and bursts, the straight shot a
// dart, the lob a tumbling stone; stage 7's in the stage-7 flyers' colours.
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/flyer23_data.h"
#include "titles/cedar/data/frame_cells.h"

namespace cedar_flyer23 {

// The diagonals use 542 on both axes, a length of about 766, so a shot flies at nearly the same
// speed in all eight directions.
const CedarDirVector cedar_dir8_speeds[8] = {{0, 768},   {542, 542},   {768, 0},  {542, -542},
                                             {0, -768},  {-542, -542}, {-768, 0}, {-542, 542}};
const CedarDirVector cedar_dir8_speeds_t48[8] = {{0, 768},  {542, 542},   {768, 0},  {542, -542},
                                                 {0, -768}, {-542, -542}, {-768, 0}, {-542, 542}};
// Added to a direction, the offset can leave 0-7: direction 0 with shot 1 gives -1, which has to
// wrap to 7, {-542, 542}.
const int8_t cedar_volley_spread[3] = {1, -1, 0};
// Distance 100 gives index 3, a speed of -608. The sixteen entries cover distances 0-511; a larger
// index has to be held to 15. Every speed is towards -x.
const int16_t cedar_lob_speeds[kLobSpeeds] = {-224,  -320,  -416,  -608,  -736,  -832,  -928,  -1024,
                                              -1120, -1216, -1312, -1408, -1504, -1600, -1696, -1792};

namespace {
// Only the +y entry is given and the helper turns it through the other quarters: 208 gives {0,
// 208}, {208, 0}, {0, -208}, {-208, 0}.
constexpr std::array<CedarDirVector, 4> Four(int16_t v) { return cedar_dir_table_by_quarters<4>({{{0, v}}}); }
constexpr auto kSlow = Four(kSlowSpeed), kFast = Four(kFastSpeed), kCruise = Four(kCruiseSpeed),
               kFlee = Four(kFleeSpeed), kCharge = Four(kChargeSpeed);
}  // namespace
// Only this table has a fifth entry; direction 4 used with one of the four below would read past
// its end.
const CedarDirVector cedar_t23_slow[5] = {kSlow[0], kSlow[1], kSlow[2], kSlow[3], {0, 0}};
const CedarDirVector cedar_t23_fast[4] = {kFast[0], kFast[1], kFast[2], kFast[3]};
const CedarDirVector cedar_t23_cruise[4] = {kCruise[0], kCruise[1], kCruise[2], kCruise[3]};
const CedarDirVector cedar_t23_flee[4] = {kFlee[0], kFlee[1], kFlee[2], kFlee[3]};
const CedarDirVector cedar_t23_charge[4] = {kCharge[0], kCharge[1], kCharge[2], kCharge[3]};
// The masked number is a byte offset, twice the index: 0x0B AND 0x1E is 10, entry 5, a time of
// 128. Both times fill eight entries, so they are equally likely for an even random number.
const uint16_t cedar_t23_decision_times[16] = {64, 128, 64, 128, 64, 128, 64, 128, 128, 64, 128, 64, 128, 64, 128, 64};
// Seven entries of 128 and nine of 192, so the longer walk is slightly favoured.
const uint8_t cedar_t23_walk_times[16] = {128, 192, 192, 192, 128, 192, 128, 192,
                                          128, 192, 128, 192, 128, 192, 128, 192};
const uint8_t cedar_t23_short_steps[2] = {8, 12};
const uint8_t cedar_t23_pass_times[8] = {64, 96, 80, 96, 64, 96, 80, 96};
const uint8_t cedar_t23_hover_times[8] = {48, 80, 48, 80, 80, 80, 48, 80};
// The ones set the odds of each choice: three in eight here, four in eight for the fire choice
// (whenever bit 0 is clear) and five in eight for the swoop.
const uint8_t cedar_t23_mode4_choice[8] = {0, 1, 0, 0, 0, 1, 0, 1};
const uint8_t cedar_t23_fire_choice[8] = {1, 0, 1, 0, 1, 0, 1, 0};
const uint8_t cedar_t23_swoop_choice[8] = {1, 1, 0, 1, 0, 1, 0, 1};
const uint16_t cedar_t23_leap_curves[8] = {8, 16, 24, 32, 40, 48, 56, 64};
const uint8_t cedar_t23_zigzag_rise_times[2] = {23, 28};
// Each step below is a 32nd of its speed's size (512 / 16, 768 / 24), so changing one entry alone
// breaks the ratio the pairs share.
const int16_t cedar_t23_swoop_y_speeds[2] = {-512, -768};
const uint16_t cedar_t23_swoop_steps[2] = {16, 24};
// Direction 0 (+y) takes 160 and direction 2 (-y) takes -160, so the acceleration points the way
// the flyer is heading.
const int16_t cedar_t23_dodge_y_accels[2] = {160, -160};
// Row 0 always hovers. Row 1 never hovers and charges in half its entries, row 2 hovers in half
// and never takes off, and row 3 fires and charges equally often (six each) with four take-offs.
const uint8_t cedar_t23_ground_actions[4][16] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, 2, 4, 2, 4, 6, 4, 6, 4, 2, 6, 4, 2, 4, 4, 4},
    {4, 2, 0, 0, 2, 4, 0, 0, 0, 0, 2, 4, 0, 0, 2, 4},
    {2, 4, 6, 4, 2, 6, 2, 4, 2, 4, 6, 4, 2, 6, 2, 4},
};

// Shots load probe box 0 and hit box 27; only the last value differs, 21 for the lob and 17 for
// the others.
#define CEDAR_SHOT(d, p, size) CEDAR_FRAME(d, p, 0, 27, 0, size)
// The volley's four scripts share one table and each plays its own run of it: 0-4, 5-7, 8-10 and
// 11-14. Moving a pattern in VolleyP means renumbering here.
alignas(2) const uint8_t cedar_script_t49_fly[] = {CEDAR_SHOT(3, 0, 17), CEDAR_SHOT(3, 1, 17), CEDAR_SHOT(3, 2, 17),
                                                   CEDAR_SHOT(3, 3, 17), CEDAR_SHOT(3, 4, 17), CEDAR_JUMP(-40)};
alignas(2) const uint8_t cedar_script_t49_hold[] = {CEDAR_SHOT(4, 5, 17), CEDAR_SHOT(4, 6, 17), CEDAR_SHOT(4, 7, 17),
                                                    CEDAR_JUMP(-24)};
alignas(2) const uint8_t cedar_script_t49_go[] = {CEDAR_SHOT(4, 8, 17), CEDAR_SHOT(4, 9, 17), CEDAR_SHOT(4, 10, 17),
                                                  CEDAR_JUMP(-24)};
alignas(2) const uint8_t cedar_script_t49_burst[] = {CEDAR_SHOT(4, 11, 17), CEDAR_SHOT(4, 12, 17),
                                                     CEDAR_SHOT(4, 13, 17), CEDAR_SHOT(4, 14, 17), CEDAR_END};
alignas(2) const uint8_t cedar_script_t48[] = {CEDAR_SHOT(4, 0, 17), CEDAR_SHOT(4, 1, 17), CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_script_t47[] = {CEDAR_SHOT(4, 0, 21), CEDAR_SHOT(4, 1, 21), CEDAR_SHOT(4, 2, 21),
                                               CEDAR_SHOT(4, 3, 21), CEDAR_JUMP(-32)};
#undef CEDAR_SHOT

namespace {

namespace fa = cedar_family_art;
using cedar_frames::OneCell;
using cedar_frames::Pattern;
using cedar_frames::PoofCell;

constexpr std::array<Pattern, 15> VolleyP(uint8_t pal) {
  std::array<Pattern, 15> p{};
  for (int k = 0; k < 5; ++k) p[size_t(k)] = OneCell(fa::kShot[k % 3], -8, pal);
  for (int k = 0; k < 3; ++k) p[size_t(5 + k)] = OneCell(fa::kGunnerShot[k & 1], -8, pal);
  // Going on shows the flight's three cells in reverse order, 2 1 0.
  for (int k = 0; k < 3; ++k) p[size_t(8 + k)] = OneCell(fa::kShot[2 - k], -8, pal);
  for (int k = 0; k < 3; ++k) p[size_t(11 + k)] = OneCell(fa::kBurst[k], -8, pal);
  p[14] = OneCell(PoofCell(0), -8, pal);
  return p;
}
constexpr std::array<Pattern, 2> StraightP(uint8_t pal) {
  return {OneCell(fa::kGunnerShot[0], -8, pal), OneCell(fa::kGunnerShot[1], -8, pal)};
}
// The last two patterns repeat the first two cells at -9 instead of -8, so the stone shifts by one
// unit as it tumbles.
constexpr std::array<Pattern, 4> LobP(uint8_t pal) {
  return {OneCell(fa::kDebrisSmall, -8, pal), OneCell(fa::kDebrisLarge, -8, pal), OneCell(fa::kDebrisSmall, -9, pal),
          OneCell(fa::kDebrisLarge, -9, pal)};
}
constexpr auto kVolley7P = VolleyP(fa::kPalFlyer7);
constexpr auto kVolleyP = VolleyP(fa::kPalFlyer);
constexpr auto kStraight7P = StraightP(fa::kPalFlyer7);
constexpr auto kStraightP = StraightP(fa::kPalFlyer);
constexpr auto kLob7P = LobP(fa::kPalFlyer7);
constexpr auto kLobP = LobP(fa::kPalFlyer);
CEDAR_FRAME_TABLE(kVolley7, kVolley7P);
CEDAR_FRAME_TABLE(kVolley, kVolleyP);
CEDAR_FRAME_TABLE(kStraight7, kStraight7P);
CEDAR_FRAME_TABLE(kStraight, kStraightP);
CEDAR_FRAME_TABLE(kLob7, kLob7P);
CEDAR_FRAME_TABLE(kLob, kLobP);

}  // namespace

// The three shots' pairs keep the same order as cedar_t23_gfx, so one look index serves the flyer
// and its shots. For the shots the two looks differ only in palette.
const uint8_t* const cedar_t49_gfx[2] = {kVolley7.data(), kVolley.data()};
const uint8_t* const cedar_t48_gfx[2] = {kStraight7.data(), kStraight.data()};
const uint8_t* const cedar_t47_gfx[2] = {kLob7.data(), kLob.data()};

}  // namespace cedar_flyer23
