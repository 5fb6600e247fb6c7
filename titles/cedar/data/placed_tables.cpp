// The small placed objects' and shared effects' tables (placed_data.h):
// the game's numbers as given, then the frame lists and, ours, the frame
// tables made of the sprite bank's cells (family_art.h).
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/family_art.h"
#include "titles/cedar/data/frame_table.h"
#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/machine/machine.h"

namespace cedar_placed {

const BoxSize cedar_solid_sizes[kSolidSizes] = {
    {24, 48, 16, 32}, {32, 64, 16, 32}, {16, 32, 8, 16},  {16, 32, 16, 32},  {40, 80, 16, 32}, {8, 16, 64, 128},
    {8, 16, 32, 64},  {24, 48, 8, 16},  {32, 64, 24, 48}, {64, 128, 8, 16},  {48, 96, 16, 32}, {64, 128, 16, 32},
    {24, 48, 32, 64}, {32, 64, 8, 16},  {16, 32, 104, 208}, {8, 16, 8, 16}, {8, 16, 56, 112}, {64, 128, 8, 8},
};
const BoxSize cedar_ledge_sizes[kLedgeSizes] = {{24, 48, 16, 32}, {32, 64, 16, 32}, {16, 32, 8, 16}};
const int16_t cedar_tread_tops[kTreadTops] = {5, 3, 2};

// Bands 11-15 alike.
#define CEDAR_BAND_LAST 36, 37, 38, 39, 28, 29, 30, 31, 32, 33, 34, 35
const uint8_t cedar_floor_slots[kFloorBands * kFloorPieces] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  // 0
    12, 13, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  // 1
    12, 13, 14, 15, 16, 5,  6,  7,  8,  9,  10, 11,  // 2
    12, 13, 14, 15, 16, 17, 18, 7,  8,  9,  10, 11,  // 3
    12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 10, 11,  // 4
    24, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,  // 5
    24, 25, 26, 15, 16, 17, 18, 19, 20, 21, 22, 23,  // 6
    24, 25, 26, 27, 28, 29, 18, 19, 20, 21, 22, 23,  // 7
    24, 25, 26, 27, 28, 29, 30, 31, 32, 21, 22, 23,  // 8
    24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 23,  // 9
    36, 37, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,  // 10
    CEDAR_BAND_LAST, CEDAR_BAND_LAST, CEDAR_BAND_LAST, CEDAR_BAND_LAST, CEDAR_BAND_LAST,
};
#undef CEDAR_BAND_LAST

const ColumnStart cedar_column_starts[kColumnStarts] = {
    {0, 12, 832}, {0, 14, 672}, {0, 16, 496}, {1, 5, 304}, {1, 6, 240}, {1, 4, 144}, {1, 2, 96}, {0, 1, 64},
};

const uint8_t cedar_plank_delays[kPlanks] = {0, 1, 4, 8, 12, 16, 20, 24, 28, 32};
const uint8_t cedar_plank_sag[kPlanks][kPlanks] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 2, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 2, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 2, 1, 0, 0, 0},
    {0, 0, 0, 0, 0, 1, 2, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 1, 2, 1, 0}, {0, 0, 0, 0, 0, 0, 0, 1, 2, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
};

const BridgeLink cedar_bridge_links[kBridgeLinks] = {
    {32, 2, 1, 4}, {32, 2, 1, 3}, {32, 2, 1, 5}, {32, 2, 4, 1}, {16, 1, 5, 0},  {16, 1, 6, 0},  {16, 1, 7, 0},  {16, 1, 8, 0},
    {16, 1, 9, 0}, {16, 1, 10, 0}, {16, 1, 11, 0}, {16, 1, 12, 0}, {16, 1, 13, 0}, {16, 1, 14, 0}, {16, 2, 15, 0},
};

namespace {

// The bridge's tile blocks (ours): three columns of the strip object's
// tiles, whole, cracked, broken, gone. A link draws as many columns as its
// +82 says.
namespace fa = cedar_family_art;
constexpr uint16_t kC0 = fa::kStripCobbles[0], kC1 = fa::kStripCobbles[1], kTop = fa::kStripFrameTop,
                   kFoot = fa::kStripFrameFoot;
alignas(2) const uint16_t kWhole[] = {0, kC0, kC1, kC1, kC0, kC0, kC1};
alignas(2) const uint16_t kCracked[] = {0, kC0, kTop, kTop, kC0, kC0, kFoot};
alignas(2) const uint16_t kBroken[] = {0, kTop, kFoot, 0, kFoot, kTop, 0};
alignas(2) const uint16_t kGone[] = {0, 0, 0, 0, 0, 0, 0};
const uint32_t kSeqA[] = {Addr(kWhole), Addr(kCracked), Addr(kBroken), Addr(kGone), 0};
const uint32_t kSeqB[] = {Addr(kWhole), Addr(kCracked), Addr(kCracked), Addr(kBroken), Addr(kGone), 0};
const uint32_t kSeqC[] = {Addr(kWhole), Addr(kBroken), Addr(kGone), 0};

}  // namespace

const uint32_t* const cedar_bridge_sequences[kBridgeSequences] = {kSeqA, kSeqB, kSeqA, kSeqC, kSeqB, kSeqC};

const uint8_t cedar_spark_dir_sets[8][4] = {{0, 2, 4, 6}, {1, 3, 5, 7}, {1, 2, 3, 4}, {5, 6, 7, 0},
                                            {3, 4, 5, 6}, {7, 0, 1, 2}, {3, 5, 0, 1}, {7, 4, 2, 1}};
#define CEDAR_SPARK_CYCLE(p0, f0, p1, f1) {{p0, f0}, {6, 0}, {p1, f1}, {6, 0}}
const uint8_t cedar_spark_pictures[8][4][2] = {
    CEDAR_SPARK_CYCLE(0, 96, 1, 160), CEDAR_SPARK_CYCLE(2, 80, 3, 160), CEDAR_SPARK_CYCLE(4, 96, 5, 80),
    CEDAR_SPARK_CYCLE(2, 96, 3, 144), CEDAR_SPARK_CYCLE(0, 80, 1, 144), CEDAR_SPARK_CYCLE(2, 80, 3, 160),
    CEDAR_SPARK_CYCLE(4, 160, 5, 144), CEDAR_SPARK_CYCLE(2, 96, 3, 144),
};
#undef CEDAR_SPARK_CYCLE

const uint8_t cedar_lunger_waves[kLungerWaves][6] = {
    {2, 8, 12, 44}, {2, 0, 16, 36}, {1, 4, 20}, {2, 24, 28, 40}, {1, 0, 12}, {4, 4, 16, 20, 24, 40}, {1, 16, 28},
    {2, 20, 32, 44},
};
const CedarDirVector cedar_lunger_points[kLungerPoints] = {
    {1028, 936}, {1012, 904}, {1028, 872}, {1012, 840}, {1012, 808}, {1012, 776},
    {1180, 936}, {1196, 904}, {1180, 872}, {1196, 840}, {1196, 808}, {1196, 776},
};
const uint8_t cedar_sinker_delays[kSinkers] = {0, 5, 10, 15, 20};
const uint8_t cedar_sinker_sag[kSinkers][10] = {
    {0}, {0, 1, 1}, {0, 1, 2, 1}, {0, 0, 1, 2, 1}, {0, 0, 0, 1, 1, 1},
};

// ---- Frame lists ----------------------------------------------------------------------------

// A jump back over n entries; CEDAR_STAY repeats the entry before it.
#define CEDAR_BACK(n) CEDAR_JUMP(-2 * (n))
#define CEDAR_STAY CEDAR_BACK(1)

alignas(2) const uint8_t cedar_anim_deco_frames[] = {15, 0, 15, 1, 15, 2, 15, 3, 15, 4, 15, 5, CEDAR_BACK(6)};
alignas(2) const uint8_t cedar_puff_frames[] = {15, 0, 15, 1, 15, 2, 15, 3, 15, 4, CEDAR_STAY};
alignas(2) const uint8_t cedar_flash_frames[] = {5, 6, 5, 7, 5, 8, 5, 9, 5, 10, 5, 11, 10, 20, 10, 21, 10, 22, CEDAR_STAY};
alignas(2) const uint8_t cedar_burst_frames[] = {8, 4, 8, 3, 8, 2, 8, 1, 8, 0, CEDAR_STAY};
alignas(2) const uint8_t cedar_debris_frames[] = {5, 0, 5, 1, 5, 2, 5, 1, 5, 2, 5, 1, 5, 2, 5, 3, CEDAR_STAY};
// The head's lists: idle (20 x 6, then 7, 8, 7 for 15 repeating), and
// after the pull-in 8, 9 three times, 8, 7, then the idle list.
alignas(2) const uint8_t kColumnHead[] = {20, 6, 15, 7, 15, 8, 15, 7, CEDAR_BACK(3),
                                          10, 8, 10, 9, 10, 8, 10, 9, 10, 8, 10, 9, 10, 8, 10, 7, CEDAR_JUMP(-30)};
const uint8_t* const cedar_column_idle = kColumnHead;
const uint8_t* const cedar_column_pull = kColumnHead + 14;
alignas(2) const uint8_t cedar_column_top[] = {10, 0, 10, 1, CEDAR_BACK(2)};
alignas(2) const uint8_t kStacked0[] = {10, 2, 10, 3, CEDAR_BACK(2)};
alignas(2) const uint8_t kStacked1[] = {10, 4, 10, 5, CEDAR_BACK(2)};
const uint8_t* const cedar_column_stacked[4] = {kStacked0, kStacked1, kStacked0 + 2, kStacked1 + 2};

alignas(2) const uint8_t cedar_ashot_frames[] = {9, 0, 9, 1, 9, 2, CEDAR_BACK(3)};
alignas(2) const uint8_t cedar_lunger_out_frames[] = {5, 0, 5, 1, 5, 2, 5, 3, 5, 4, 5, 5, CEDAR_STAY};
alignas(2) const uint8_t cedar_lunger_back_frames[] = {3, 5, 3, 4, 3, 3, 3, 2, 4, 1, 4, 0, CEDAR_STAY};
alignas(2) const uint8_t cedar_sinker_vanish_frames[] = {10, 1, 10, 2, 10, 3, 10, 4, CEDAR_STAY};
alignas(2) const uint8_t cedar_platform_script[] = {CEDAR_FRAME(16, 0, 0, 0, 0, 17), CEDAR_FRAME(16, 1, 0, 0, 0, 17),
                                                    CEDAR_JUMP(-16)};
alignas(2) const uint8_t cedar_scroll_prop_script[] = {CEDAR_FRAME(12, 0, 0, 0, 0, 21), CEDAR_FRAME(12, 1, 0, 0, 0, 21),
                                                       CEDAR_JUMP(-16)};
const uint8_t cedar_station_facing[kStations] = {0xA0, 0xA0, 0x60, 0x60};
// The station idle (0), then working (1, 2); its companion's lamp dark
// (3), then blinking (4, 3).
alignas(2) const uint8_t kStationScript[] = {CEDAR_FRAME(8, 0, 0, 0, 0, 21), CEDAR_FRAME(6, 1, 0, 0, 0, 21),
                                             CEDAR_FRAME(6, 2, 0, 0, 0, 21), CEDAR_JUMP(-16)};
alignas(2) const uint8_t kMarkerScript[] = {CEDAR_FRAME(8, 3, 0, 0, 0, 21), CEDAR_FRAME(10, 4, 0, 0, 0, 21),
                                            CEDAR_FRAME(10, 3, 0, 0, 0, 21), CEDAR_JUMP(-16)};
const uint8_t* const cedar_station_scripts[kStations] = {kStationScript, kStationScript, kStationScript,
                                                         kStationScript};
const uint8_t* const cedar_station_marker_scripts[kStations] = {kMarkerScript, kMarkerScript, kMarkerScript,
                                                                kMarkerScript};
alignas(2) const uint8_t cedar_plank_leave_frames[] = {10, 1, 10, 2, 10, 3, 10, 4, CEDAR_STAY};

#undef CEDAR_STAY
#undef CEDAR_BACK

// ---- Frame tables of ours ------------------------------------------------------------------------

namespace {

namespace fa = cedar_family_art;
using cedar_frames::Attr;
using cedar_frames::Of;
using cedar_frames::Pattern;
using cedar_frames::Tile;

constexpr Tile At(fa::Cell c, int dx, int dy, uint8_t palette = fa::kPalItem) {
  return {int8_t(dx), int8_t(dy), cedar_walk::SpriteCode(c.col, c.row), Attr(palette)};
}
constexpr Pattern Cell(fa::Cell c, int dy = -16, uint8_t palette = fa::kPalItem) { return Of({At(c, -8, dy, palette)}); }
// A slab of n cells side by side centred on x, its top `dy` above y.
constexpr Pattern Slab(int n, int dy = -16, fa::Cell c = fa::kStepSlab) {
  Pattern p;
  for (int i = 0; i < n && i < cedar_frames::kMaxTiles; ++i) p.tiles[p.count++] = At(c, -8 * n + 16 * i, dy);
  return p;
}
// A block of 2 x 2 cells centred on the object's place.
constexpr Pattern Block(fa::Cell a, fa::Cell b, fa::Cell c, fa::Cell d) {
  return Of({At(a, -16, -16), At(b, 0, -16), At(c, -16, 0), At(d, 0, 0)});
}
constexpr fa::Cell kLantern[2] = {{0, cedar_walk::kLanternRow}, {1, cedar_walk::kLanternRow}};
constexpr fa::Cell Poof(int k) { return {k, cedar_walk::kPoofRow}; }

// The stack: whole, struck, cracking, crumbled; broken above, below, both.
constexpr fa::Cell kSl = fa::kStepSlab, kDl = fa::kDebrisLarge, kDs = fa::kDebrisSmall;
constexpr std::array<Pattern, 7> kStackP = {
    Block(kSl, kSl, kSl, kSl), Block(kSl, kDs, kSl, kSl), Block(kDs, kSl, kSl, kDs), Block(kDs, kDs, kDl, kDl),
    Block(kDs, kDs, kSl, kSl), Block(kSl, kSl, kDs, kDs), Block(kDs, kDs, kDs, kDs)};
// The animated scenery: a lantern flickering; the still scenery's eight
// looks.
constexpr std::array<Pattern, 6> kAnimDecoP = {Cell(kLantern[0], -32), Cell(kLantern[1], -32), Cell(kLantern[1], -32),
                                               Cell(kLantern[0], -32), Cell(kLantern[1], -32), Cell(kLantern[0], -32)};
constexpr std::array<Pattern, 8> kDecoP = {Cell(fa::kFlower), Cell(kLantern[0], -32), Cell(fa::kBannerPole),
                                           Cell(fa::kBannerTop), Cell(fa::kOrb), Cell(fa::kHeart),
                                           Slab(2), Slab(3)};
// The cue: a spark growing into a burst.
constexpr std::array<Pattern, 7> kCueP = {Cell(Poof(0)), Cell(Poof(1)), Cell(Poof(2)), Cell(fa::kBurst[0]),
                                          Cell(fa::kBurst[1]), Cell(fa::kBurst[2]), Cell(fa::kFizzle)};
// The tread platforms: subtypes 0, 2 and 4 three, two and one cells wide,
// each a pixel lower once stepped on.
constexpr std::array<Pattern, 6> kTreadP = {Slab(3, -5), Slab(3, -4), Slab(2, -3), Slab(2, -2), Slab(1, -2), Slab(1, -1)};
constexpr std::array<Pattern, 5> kPuffP = {Cell(Poof(0)), Cell(Poof(1)), Cell(Poof(2)), Cell(fa::kFizzle), Of({})};
// The floor's pieces: even and odd, then their alternate looks; their
// tops where the player stands, 39 above their place.
constexpr std::array<Pattern, 4> kFloorP = {Slab(3, -39), Slab(3, -39, fa::kBridgeLink), Slab(3, -39, fa::kDebrisLarge),
                                            Slab(3, -39, fa::kBridgeLeader)};
// The column: the top block (0, 1), the stacked blocks (2-5), the head
// (6-9) and the top block come to rest (10).
constexpr std::array<Pattern, 11> kColumnP = {
    Slab(2, -24), Slab(2, -25), Slab(2, -16, fa::kBridgeLink), Slab(2, -17, fa::kBridgeLink),
    Slab(2, -16, fa::kBridgeLeader), Slab(2, -17, fa::kBridgeLeader), Cell(fa::kMachine), Cell(fa::kMachine, -17),
    Cell(fa::kMachine, -18), Cell(fa::kBossTurret), Slab(2, -24, fa::kDebrisLarge)};
// The flash: patterns 6-11 and 20-22 (a burst fading to a spark).
constexpr std::array<Pattern, 23> FlashP(uint8_t palette) {
  std::array<Pattern, 23> p{};
  for (int k = 0; k < 6; ++k) p[6 + k] = Cell(fa::kBurst[k % 3], -8, palette);
  p[20] = Cell(fa::kFizzle, -8, palette);
  p[21] = Cell(Poof(1), -8, palette);
  p[22] = Cell(Poof(0), -8, palette);
  return p;
}
constexpr auto kFlashAP = FlashP(fa::kPalItem), kFlashBP = FlashP(fa::kPalFlyer);
constexpr std::array<Pattern, 5> kBurstP = {Cell(Poof(0), -8), Cell(Poof(1), -8), Cell(fa::kBurst[0], -8),
                                            Cell(fa::kBurst[1], -8), Cell(fa::kBurst[2], -8)};
constexpr std::array<Pattern, 4> DebrisP(uint8_t palette) {
  return {Cell(kDl, -8, palette), Cell(kDs, -8, palette), Cell(kDl, -9, palette), Cell(kDs, -4, palette)};
}
constexpr auto kDebris7P = DebrisP(fa::kPalFlyer7), kDebrisP = DebrisP(fa::kPalItem);

// A plank: whole (0), then breaking up as it leaves (1-4).
constexpr std::array<Pattern, 5> kPlankP = {Slab(1, -8, fa::kBridgeLink), Slab(1, -8, fa::kBridgeLeader),
                                            Cell(kDl, -8), Cell(kDs, -8), Of({})};
CEDAR_FRAME_TABLE(kPlank, kPlankP);
// The shots: a dropping shot's two looks (0 stage 3's first section), the
// aimed shot's three spins; the sparks' six pictures and an empty seventh.
constexpr std::array<Pattern, 3> kShotP = {Cell(fa::kShot[0], -8), Cell(fa::kShot[1], -8), Cell(fa::kShot[2], -8)};
constexpr std::array<Pattern, 7> SparkP(uint8_t palette) {
  return {Cell(Poof(0), -8, palette), Cell(Poof(1), -8, palette), Cell(Poof(2), -8, palette),
          Cell(fa::kFizzle, -8, palette), Cell(fa::kBurst[0], -8, palette), Cell(fa::kBurst[1], -8, palette), Of({})};
}
constexpr auto kSpark7P = SparkP(fa::kPalFlyer7), kSparkP = SparkP(fa::kPalFlyer);
CEDAR_FRAME_TABLE(kShot, kShotP);
CEDAR_FRAME_TABLE(kSpark7, kSpark7P);
CEDAR_FRAME_TABLE(kSpark, kSparkP);
// A lunger stretching out of the wall (0-5); a sinking platform whole (0)
// and breaking up as it sinks away (1-4), its top where the player stands
// on it, 27 above its place.
constexpr std::array<Pattern, 6> kLungerP = {Cell(fa::kTopDuck), Cell(fa::kTopStand), Cell(fa::kTopHold),
                                             Cell(fa::kTopLeap), Cell(fa::kTopThrowBack), Cell(fa::kTopThrowUp)};
constexpr std::array<Pattern, 5> kSinkerP = {Slab(1, -27), Slab(1, -27, fa::kBridgeLink), Cell(kDl, -27), Cell(kDs, -27),
                                             Of({})};
CEDAR_FRAME_TABLE(kLunger, kLungerP);
CEDAR_FRAME_TABLE(kSinker, kSinkerP);
// A platform: a slab three cells wide, a pixel lower in its second
// frame; the prop: a banner waving.
constexpr std::array<Pattern, 2> kPlatformP = {Slab(3, 0, fa::kStepSlab), Slab(3, 1, fa::kStepSlab)};
constexpr std::array<Pattern, 2> kPropP = {Of({At(fa::kBannerTop, -8, -32), At(fa::kBannerPole, -8, -16)}),
                                           Of({At(fa::kBannerTop, -7, -32), At(fa::kBannerPole, -8, -16)})};
CEDAR_FRAME_TABLE(kPlatform, kPlatformP);
CEDAR_FRAME_TABLE(kProp, kPropP);
// A station: a machine at rest, then working; its companion's lamp.
constexpr std::array<Pattern, 5> kStationP = {Cell(fa::kMachine), Cell(fa::kMachine, -17), Cell(fa::kBossTurret),
                                              Cell(fa::kOrb, -32), Cell(fa::kCoin[2], -32)};
CEDAR_FRAME_TABLE(kStation, kStationP);
CEDAR_FRAME_TABLE(kStack, kStackP);
CEDAR_FRAME_TABLE(kAnimDeco, kAnimDecoP);
CEDAR_FRAME_TABLE(kDeco, kDecoP);
CEDAR_FRAME_TABLE(kCue, kCueP);
CEDAR_FRAME_TABLE(kTread, kTreadP);
CEDAR_FRAME_TABLE(kPuff, kPuffP);
CEDAR_FRAME_TABLE(kFloor, kFloorP);
CEDAR_FRAME_TABLE(kColumn, kColumnP);
CEDAR_FRAME_TABLE(kFlashA, kFlashAP);
CEDAR_FRAME_TABLE(kFlashB, kFlashBP);
CEDAR_FRAME_TABLE(kBurst, kBurstP);
CEDAR_FRAME_TABLE(kDebris7, kDebris7P);
CEDAR_FRAME_TABLE(kDebris, kDebrisP);

}  // namespace

const uint8_t* const cedar_plank_gfx = kPlank.data();
const uint8_t* const cedar_shot_gfx = kShot.data();
const uint8_t* const cedar_spark_gfx[2] = {kSpark7.data(), kSpark.data()};
const uint8_t* const cedar_lunger_gfx = kLunger.data();
const uint8_t* const cedar_sinker_gfx = kSinker.data();
const uint8_t* const cedar_platform_gfx = kPlatform.data();
const uint8_t* const cedar_scroll_prop_gfx = kProp.data();
const uint8_t* const cedar_station_gfx = kStation.data();
const uint8_t* const cedar_stack_gfx = kStack.data();
const uint8_t* const cedar_anim_deco_gfx = kAnimDeco.data();
const uint8_t* const cedar_deco_gfx = kDeco.data();
const uint8_t* const cedar_cue_gfx = kCue.data();
const uint8_t* const cedar_tread_gfx = kTread.data();
const uint8_t* const cedar_puff_gfx = kPuff.data();
const uint8_t* const cedar_floor_gfx = kFloor.data();
const uint8_t* const cedar_column_gfx = kColumn.data();
const uint8_t* const cedar_flash_gfx[2] = {kFlashA.data(), kFlashB.data()};
const uint8_t* const cedar_burst_gfx = kBurst.data();
const uint8_t* const cedar_debris_gfx[2] = {kDebris7.data(), kDebris.data()};

}  // namespace cedar_placed
