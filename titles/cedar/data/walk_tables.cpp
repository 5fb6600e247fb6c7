// The walk's stage and objects, ours, in the program's formats: its spawn
// records, trigger lists, areas and times, its objects' scripts (the
// script jump table's 26 entries) and frame tables, the palettes of stages
// 5 and 9 (which the walk's stage never loads), the background shape
// table, the messages, the program's points table of the score codes and the
// hit boxes.
#include <array>
#include <cstddef>

#include "titles/cedar/data/bg_shapes.h"
#include "titles/cedar/data/family_art.h"
#include "titles/cedar/data/frame_table.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/data/title_art.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/objects/script.h"

namespace {

namespace w = cedar_walk;

#define LE16(v) uint8_t((v) & 255), uint8_t(((v) >> 8) & 255)
#define LE32(v) uint8_t((v) & 255), uint8_t(((v) >> 8) & 255), uint8_t(((v) >> 16) & 255), uint8_t(((v) >> 24) & 255)
// Script entries: a frame {duration, pattern, dy, dx, box kind, hit box,
// second box, size class}, the end, a relative jump, a table jump, a call.
#define FR(d, p, dy, dx, hit, size) d, p, uint8_t(dy), uint8_t(dx), 0, hit, 0, size
#define END 240
#define JUMP(off) 254, 0, LE32(uint32_t(off))
#define TJUMP(n) 249, 0, LE32(uint32_t(n))
#define CALL(n) 255, 0, LE32(uint32_t(n))

// The slime sits, or hops: up and forward (x -1 a frame before its
// facing), one frame an entry; then it sits again.
alignas(2) const uint8_t kSlimeSit[] = {FR(60, 0, 0, 0, 1, 4), JUMP(-8)};
alignas(2) const uint8_t kSlimeHop[] = {
    CALL(29),
    FR(0, 1, 3, -1, 1, 4),  FR(0, 1, 3, -1, 1, 4),  FR(0, 1, 3, -1, 1, 4),  FR(0, 1, 2, -1, 1, 4),
    FR(0, 1, 2, -1, 1, 4),  FR(0, 1, 2, -1, 1, 4),  FR(0, 1, 2, -1, 1, 4),  FR(0, 1, 1, -1, 1, 4),
    FR(0, 1, 1, -1, 1, 4),  FR(0, 1, 1, -1, 1, 4),  FR(0, 1, 0, -1, 1, 4),  FR(0, 1, 0, -1, 1, 4),
    FR(0, 1, 0, -1, 1, 4),  FR(0, 1, 0, -1, 1, 4),  FR(0, 1, -1, -1, 1, 4), FR(0, 1, -1, -1, 1, 4),
    FR(0, 1, -1, -1, 1, 4), FR(0, 1, -2, -1, 1, 4), FR(0, 1, -2, -1, 1, 4), FR(0, 1, -2, -1, 1, 4),
    FR(0, 1, -2, -1, 1, 4), FR(0, 1, -3, -1, 1, 4), FR(0, 1, -3, -1, 1, 4), FR(0, 1, -3, -1, 1, 4),
    TJUMP(kScriptSlimeSit),
};
// A stomped creature's puff; the object retires at its end.
alignas(2) const uint8_t kPuff[] = {FR(5, 2, 0, 0, 0, 4), FR(5, 3, 0, 0, 0, 4), FR(5, 4, 0, 0, 0, 4), END};
// The bird flaps, bobbing a pixel up and down.
alignas(2) const uint8_t kBird[] = {FR(7, 0, 1, 0, 2, 0), FR(7, 1, 1, 0, 2, 0), FR(7, 0, -1, 0, 2, 0),
                                    FR(7, 1, -1, 0, 2, 0), JUMP(-32)};
alignas(2) const uint8_t kBeetle[] = {FR(7, 0, 0, 0, 1, 4), FR(7, 1, 0, 0, 1, 4), JUMP(-16)};
alignas(2) const uint8_t kFlag[] = {FR(15, 0, 0, 0, 0, 4), FR(15, 1, 0, 0, 0, 4), JUMP(-16)};
alignas(2) const uint8_t kStill[] = {FR(239, 0, 0, 0, 0, 0), JUMP(-8)};

// Frame tables (frame_table.h): one tile a pattern, or none, but for the
// walk's own objects.
using cedar_frames::Attr;
using cedar_frames::Of;
using cedar_frames::Pattern;
using cedar_frames::Tile;
constexpr uint16_t kTall = 0x1000, kSize48x32 = 0x1200, kTurned = cedar_frames::kTurned;
constexpr Pattern Cell(int col, int row, int palette, int8_t dy, uint16_t size = 0) {
  return Of({{-8, dy, w::SpriteCode(col, row), uint16_t(size | palette)}});
}
constexpr Pattern Hero(int col, bool left) {
  return Of({{-8, -32, w::SpriteCode(col, 0), uint16_t(kTall | (left ? kTurned : 0) | w::kPalHero)}});
}
// A creature's two poses and the puff's three.
constexpr std::array<Pattern, 5> Creature(int col, int palette, int8_t dy) {
  return {Cell(col, w::kCreatureRow, palette, dy), Cell(col + 1, w::kCreatureRow, palette, dy),
          Cell(0, w::kPoofRow, w::kPalPoof, dy), Cell(1, w::kPoofRow, w::kPalPoof, dy), Cell(2, w::kPoofRow, w::kPalPoof, dy)};
}

constexpr std::array<Pattern, 10> kHeroPatterns = {
    Hero(w::kHeroStand, false), Hero(w::kHeroWalk, false), Hero(w::kHeroWalk + 1, false), Hero(w::kHeroWalk + 2, false),
    Hero(w::kHeroJump, false),  Hero(w::kHeroStand, true),  Hero(w::kHeroWalk, true),      Hero(w::kHeroWalk + 1, true),
    Hero(w::kHeroWalk + 2, true), Hero(w::kHeroJump, true)};
constexpr auto kSlimePatterns = Creature(w::kSlime, w::kPalSlime, -16);
constexpr auto kBirdPatterns = Creature(w::kBird, w::kPalBird, -8);
constexpr auto kBeetlePatterns = Creature(w::kBeetle, w::kPalBeetle, -16);
constexpr std::array<Pattern, 2> kFlagPatterns = {Cell(w::kGoalFlag, 0, w::kPalPoof, -32, kTall),
                                                  Cell(w::kGoalFlag + 1, 0, w::kPalPoof, -32, kTall)};
constexpr std::array<Pattern, 2> kLanternPatterns = {Cell(0, w::kLanternRow, w::kPalLantern, -32, kTall),
                                                     Cell(1, w::kLanternRow, w::kPalLantern, -32, kTall)};
// Nothing (a milestone whose bank is not there yet), a milestone (bank B0),
// a rock (bank B1).
constexpr std::array<Pattern, 3> kStonePatterns = {
    Of({}), Of({{-24, -32, 0x100c, uint16_t(kSize48x32 | w::kPalStone)}}), Of({{-24, -30, 0x102c, uint16_t(kSize48x32 | w::kPalStone)}})};

namespace fa = cedar_family_art;
constexpr Tile Sprite(fa::Cell c, int dx, int dy, uint8_t palette) {
  return {int8_t(dx), int8_t(dy), w::SpriteCode(c.col, c.row), Attr(palette)};
}
constexpr Pattern Puff(int k) { return Cell(k, w::kPoofRow, w::kPalPoof, -16); }
// The fan thrower: standing, throwing, and its puff.
constexpr std::array<Pattern, 5> kThrowerPatterns = {
    Of({Sprite(fa::kThrowerTop, -8, -32, fa::kPalThrower), Sprite(fa::kThrowerBase, -8, -16, fa::kPalThrower)}),
    Of({Sprite(fa::kThrowerThrow, -8, -32, fa::kPalThrower), Sprite(fa::kThrowerBase, -8, -16, fa::kPalThrower)}),
    Puff(0), Puff(1), Puff(2)};
// The items by their look (kItemLook*): the mode items' orb with its kind
// in the 8 x 8 font, the coins, the heart, the flower, the banner, the
// sparkle of one collected.
constexpr Tile Digit(int k) {
  return {-4, -20, w::TextCode(char('0' + k)), uint16_t(cedar_frames::kSmall | 25)};
}
constexpr std::array<Pattern, 66> ItemPatterns() {
  std::array<Pattern, 66> p{};
  for (int k = 0; k < 7; ++k) p[size_t(k)] = Of({Digit(k), Sprite(fa::kOrb, -8, -16, fa::kPalItem)});
  for (int k = 0; k < 3; ++k) p[size_t(7 + k)] = Of({Sprite(fa::kCoin[k], -8, -16, fa::kPalItem)});
  p[10] = Of({Sprite(fa::kHeart, -8, -16, fa::kPalItem)});
  p[11] = Of({Sprite(fa::kFlower, -8, -16, fa::kPalItem)});
  p[12] = Of({Sprite(fa::kBannerTop, -8, -32, fa::kPalItem), Sprite(fa::kBannerPole, -8, -16, fa::kPalItem)});
  for (int k = 0; k < 3; ++k) p[size_t(13 + k)] = Puff(k);
  p[16] = Of({Sprite(fa::kOrb, -8, -16, fa::kPalItem)});  // a gem: the orb without a digit
  // The timed item (kind 6) of pool D: its heart pulsing over a 6, and
  // its blink.
  p[63] = Of({Digit(6), Sprite(fa::kHeart, -8, -16, fa::kPalItem)});
  p[64] = Of({Digit(6), Sprite(fa::kHeart, -8, -17, fa::kPalItem)});
  p[65] = Of({Sprite(fa::kFizzle, -8, -16, fa::kPalItem)});
  return p;
}
constexpr auto kItemPatterns = ItemPatterns();
// The hero's shot, and the spark of a timed spawn.
constexpr std::array<Pattern, 2> kSparkPatterns = {Of({Sprite(fa::kHeroShot, -8, -8, fa::kPalItem)}),
                                                   Of({Sprite(fa::kFizzle, -8, -16, fa::kPalItem)})};

CEDAR_FRAME_TABLE(kHeroTable, kHeroPatterns);
CEDAR_FRAME_TABLE(kSlimeTable, kSlimePatterns);
CEDAR_FRAME_TABLE(kBirdTable, kBirdPatterns);
CEDAR_FRAME_TABLE(kBeetleTable, kBeetlePatterns);
CEDAR_FRAME_TABLE(kFlagTable, kFlagPatterns);
CEDAR_FRAME_TABLE(kLanternTable, kLanternPatterns);
CEDAR_FRAME_TABLE(kStoneTable, kStonePatterns);
CEDAR_FRAME_TABLE(kThrowerTable, kThrowerPatterns);
CEDAR_FRAME_TABLE(kItemTable, kItemPatterns);
CEDAR_FRAME_TABLE(kSparkTable, kSparkPatterns);

// A palette of 16 colour words (brightness 15) ramping from dark to light
// in the hue (r, g, b), each component 0-15 at its brightest.
constexpr std::array<uint16_t, 16> Ramp(int r, int g, int b) {
  std::array<uint16_t, 16> p{};
  for (int i = 0; i < 16; ++i) p[size_t(i)] = uint16_t(0xf000 | (r * i / 15) << 8 | (g * i / 15) << 4 | (b * i / 15));
  return p;
}
// The final stage's: ramps of its own, but the ending picture's two, which
// its ending shows.
constexpr std::array<uint16_t, 31 * 16> Stage9() {
  namespace art = cedar_title_art;
  std::array<uint16_t, 31 * 16> t{};
  for (int k = 0; k < 31; ++k) {
    const auto p = Ramp(15 - k / 3, 6 + k % 10, 4 + k / 4);
    const int e = k - art::kEndingPalette;
    for (int i = 0; i < 16; ++i) {
      t[size_t(16 * k + i)] = e == 0 || e == 1 ? (i < art::kEndingColours[e] ? uint16_t(0xf000 | art::kEndingPalettes[e][i]) : 0)
                                              : p[size_t(i)];
    }
  }
  return t;
}
constexpr auto kStage9 = Stage9();

}  // namespace

// ---- The spot spawner's spots ------------------------------------------------------------

namespace {
const int16_t kSpots0[] = {2, 860, 40, 1300, 40};
const int16_t kSpots1[] = {1, 2950, 40};
const int16_t kSpots2[] = {1, 4250, 40};
}  // namespace
const int16_t* const cedar_walk_spots[3] = {kSpots0, kSpots1, kSpots2};

// ---- Trigger lists --------------------------------------------------------------------

namespace {
// An entry: the camera's rectangle, the leave check 0 (passed going
// right), the delay, the section word (which that leave check does not
// read), action kind 0 (a routine: value 4 the bird, or with the section
// word 1 + n the beetles of spot list n; 6 the hopper generator, 7 the
// walker generator), or kind 16 (the flyer generator) with value 20 (0,
// the normal form) or 5 (a routine reference, the variant).
#define TRIGGER_SPAN(left, width, top, height, delay, section, kind, value) \
  LE16(left), LE16(width), LE16(top), LE16(height), 0, delay, LE16(section), LE16(kind), LE32(value)
#define TRIGGER_IN(left, width, delay, section, kind, value) TRIGGER_SPAN(left, width, 0, 255, delay, section, kind, value)
#define TRIGGER(left, width, delay, kind, value) TRIGGER_IN(left, width, delay, 0, kind, value)
#define BIRDS(left, width, delay) TRIGGER(left, width, delay, 0, 4)
#define BEETLES(left, width, spots) TRIGGER_IN(left, width, 0, 1 + (spots), 0, 4)
// The soldiers' generators while the camera is in the first 1056 pixels.
#define SOLDIERS TRIGGER(0, 1056, 0, 0, 6), TRIGGER(0, 1056, 0, 0, 7)
#define FLYERS(left, width) TRIGGER(left, width, 0, 16, 20)
#define FLYERS_VARIANT(left, width) TRIGGER(left, width, 0, 16, 5)
// The walker troop's two generators (routines 0 and 1) while the camera
// is over a stretch.
#define TROOP(left, width) TRIGGER(left, width, 0, 0, 0), TRIGGER(left, width, 0, 0, 1)
// Blocks load as the placement's triggers pass (one every 384 pixels of
// the player's way, two blocks ahead): empty blocks keep each block of
// the camera's 1024 pixels coming as its stretch nears.
#define NO_BLOCK LE16(0xffff), LE16(0)
alignas(2) const uint8_t kWalkTriggers[] = {
    LE16(3), SOLDIERS, BIRDS(100, 400, 150), BEETLES(300, 400, 0), LE16(0),  // camera x 0-1023
    LE16(0), BIRDS(1300, 400, 180), LE16(0),                                  // 1024-2047
    NO_BLOCK, NO_BLOCK,
    LE16(3), BEETLES(2400, 300, 1), FLYERS(2500, 500), TROOP(2100, 800), LE16(0),  // 2048-3071
    NO_BLOCK, NO_BLOCK,
    LE16(2), BIRDS(3600, 600, 150), BEETLES(3700, 300, 2), FLYERS_VARIANT(3800, 500), LE16(0),  // 3072-4095
    NO_BLOCK,
    LE16(0), BIRDS(4500, 300, 200), LE16(1),                                  // the last
};
// The crawler zones: a (its cells cover the camera's first 352 pixels),
// b further on.
#define CRAWLER_ZONE(left, width, zone) TRIGGER(left, width, 60, 0, 16 + (zone))
// Stage 7's ground climbs (walk_data.h's HighGround): past its first
// ladder its events wait for the camera at the heights of its high
// grounds (1184 and 1584); the beetles' spots lie on the walk's ground, so
// its beetles come only while the view is down there.
#define HIGH1(left, width, delay, kind, value) TRIGGER_SPAN(left, width, 1000, 400, delay, 0, kind, value)
#define HIGH2(left, width, delay, kind, value) TRIGGER_SPAN(left, width, 1400, 400, delay, 0, kind, value)
alignas(2) const uint8_t kStage7Triggers[] = {
    LE16(3), SOLDIERS, CRAWLER_ZONE(0, 352, 0), CRAWLER_ZONE(700, 500, 1), LE16(0),  // camera x 0-1023
    LE16(1), HIGH1(1100, 500, 0, 16, 20), HIGH1(1500, 400, 180, 0, 4), LE16(0),      // 1024-2047
    NO_BLOCK, NO_BLOCK,
    LE16(0), BEETLES(2400, 300, 1), LE16(0),                                         // 2048-3071
    NO_BLOCK, NO_BLOCK,
    LE16(0), HIGH2(3200, 600, 0, 16, 5), LE16(0),                                    // 3072-4095
    NO_BLOCK,
    LE16(0), HIGH2(4300, 300, 200, 0, 4), LE16(1),                                   // the last
};
#undef HIGH1
#undef HIGH2
// The step stage's chain zones of variants 0 and 2 (the spots above its
// ground at y 1600), while the camera is over their stretch.
#define CHAIN_ZONE(variant) LE16(2500), LE16(900), LE16(1400), LE16(400), 0, 0, LE16(0), LE16(0), LE32(11 + (variant) / 2)
alignas(2) const uint8_t kStage3Triggers[] = {
    NO_BLOCK, NO_BLOCK, NO_BLOCK, NO_BLOCK, NO_BLOCK, NO_BLOCK,
    LE16(1), CHAIN_ZONE(0), CHAIN_ZONE(2), LE16(1),
};
// Its first section's rise: the lunger waves while the view passes their
// two columns (x 1012-1196, y 776-936), and the descenders while the camera
// is in its first 1024 pixels at any height; then the stretch's chain zones
// as in the second section.
#define LUNGERS LE16(640), LE16(512), LE16(480), LE16(456), 0, 0, LE16(0), LE16(0), LE32(19)
#define DESCENDERS LE16(0), LE16(1024), LE16(0), LE16(0xfff0), 0, 0, LE16(0), LE16(0), LE32(10)
alignas(2) const uint8_t kStage3RiseTriggers[] = {
    LE16(1), LUNGERS, DESCENDERS, LE16(0),
    NO_BLOCK, NO_BLOCK, NO_BLOCK, NO_BLOCK, NO_BLOCK,
    LE16(1), CHAIN_ZONE(0), CHAIN_ZONE(2), LE16(1),
};
#undef DESCENDERS
#undef LUNGERS
#undef CHAIN_ZONE
// Stage 1: side flyers while the camera crosses x 1300-1900; the quake
// and the debris fall from camera x 2300 (the quake settles once the view
// has passed 3312); loopers from their first and second place tables
// while the quake still shakes.
#define SIDE_FLYERS(left, width) TRIGGER(left, width, 0, 0, 8)
#define QUAKE(left, width) TRIGGER(left, width, 0, 0, 2)
#define DEBRIS(left, width) TRIGGER(left, width, 0, 0, 3)
#define LOOPERS(left, width, table) TRIGGER(left, width, 0, 12, 20 + (table))
alignas(2) const uint8_t kStage1Triggers[] = {
    NO_BLOCK,                                                          // camera x 0-1023
    LE16(0), SIDE_FLYERS(1300, 600), LE16(0),                          // 1024-2047
    NO_BLOCK, NO_BLOCK,
    LE16(1), QUAKE(2300, 300), DEBRIS(2300, 300), LE16(0),             // 2048-3071
    NO_BLOCK,
    LE16(1), LOOPERS(2700, 700, 0), LOOPERS(2950, 450, 1), LE16(1),    // the last
};
#undef LOOPERS
#undef DEBRIS
#undef QUAKE
#undef SIDE_FLYERS
// Stage 5: the walker troop over the ledges' stretch, at the height of
// its first area's view (walk_data.h); the segmented creature's generator
// (routine 5) while the camera is over its regions, below the cliff.
#define HIGH(left, width, value) \
  LE16(left), LE16(width), LE16(w::kHighCameraY - 108), LE16(255), 0, 0, LE16(0), LE16(0), LE32(value)
alignas(2) const uint8_t kStage5Triggers[] = {LE16(2), HIGH(1700, 800, 0), HIGH(1700, 800, 1), TRIGGER(3520, 900, 0, 0, 5),
                                              LE16(1)};
#undef HIGH
#undef TROOP
alignas(2) const uint8_t kNoTriggers[] = {LE16(0xffff), LE16(1)};
#undef CRAWLER_ZONE
#undef NO_BLOCK
#undef FLYERS_VARIANT
#undef FLYERS
#undef SOLDIERS
#undef BEETLES
#undef BIRDS
#undef TRIGGER
#undef TRIGGER_IN
#undef TRIGGER_SPAN
}  // namespace

// By the placement's list index (the stage's base + its section): both
// sections of stages 0 and 7, stage 1's first.
const uint8_t* const cedar_trigger_lists[kCedarTriggerLists] = {kWalkTriggers, kWalkTriggers,   kStage1Triggers, kNoTriggers,
                                                                kStage3RiseTriggers, kStage3Triggers, kStage5Triggers, kStage5Triggers,
                                                                kStage7Triggers, kStage7Triggers, kNoTriggers, kNoTriggers};
const uint8_t* const cedar_scene_trigger_lists[kCedarSceneTriggerLists] = {kNoTriggers, kNoTriggers, kNoTriggers,
                                                                           kNoTriggers};

// ---- Areas and times ----------------------------------------------------------------------

// By the camera, which keeps the hero 192 pixels into the view: half way
// (the hero at x 2550) a message and the bell, gone 200 pixels on; all in
// the stage's first area (stage 0's planks move it on to the next).
#define AREA(left, right, number, message, sound, c_speed)                                                     \
  LE16(left), LE16(right), LE16(0), LE16(1024), number, message, LE16(sound), 2, 0, LE16(0), LE16(0), 4, 0, 2, 0, \
      LE16(c_speed), LE16(0), 0, 0, 0, 0, 0, 0
const uint8_t cedar_walk_areas[2 + 3 * 32] = {
    LE16(3),
    AREA(0, 2358, 0, 0, 0xffff, 64),
    AREA(2358, 2558, 0, kMsgHalfWay, w::kSoundBell, 96),
    AREA(2558, 32767, 0, kMsgHalfWay + 128, 0xffff, 96),
};
#undef AREA

const uint8_t cedar_stage_times[10][2] = {{80, 80}, {99, 99}, {99, 99}, {99, 99}, {99, 99},
                                          {99, 99}, {99, 99}, {99, 99}, {99, 99}, {99, 99}};

const uint8_t cedar_score_points[kCedarScoreEntries][4] = {
    {0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x50}, {0x00, 0x00, 0x01, 0x00}, {0x00, 0x00, 0x01, 0x50},
    {0x00, 0x00, 0x02, 0x00}, {0x00, 0x00, 0x03, 0x00}, {0x00, 0x00, 0x05, 0x00}, {0x00, 0x00, 0x30, 0x00},
    {0x00, 0x00, 0x50, 0x00}, {0x00, 0x00, 0x80, 0x00}, {0x00, 0x01, 0x00, 0x00}, {0x00, 0x01, 0x20, 0x00},
    {0x00, 0x10, 0x00, 0x00}, {0x00, 0x00, 0x10, 0x00},
};

namespace {
constexpr std::array<std::array<int8_t, 4>, kCedarBoxes> HitBoxes() {
  std::array<std::array<int8_t, 4>, kCedarBoxes> b{};
  b[1] = {12, 7, 7, kBoxStomp};     // slime, beetle
  b[2] = {10, 8, 0, kBoxStomp};     // bird
  b[3] = {18, 18, 0, kBoxStomp};    // floater
  b[4] = {12, 12, 0, kBoxHarmless};  // gem: taken, not stomped
  b[5] = {8, 14, 16, kBoxHarmless};   // the fan thrower: its fans strike
  b[76] = {8, 8, 8, kBoxHarm};       // a type-22 flyer
  b[34] = {8, 14, 16, kBoxHarmless};  // a soldier (its shots strike), a gunner (its touch test strikes)
  b[86] = {10, 14, 16, kBoxHarmless};  // a soldier throwing
  b[98] = {8, 8, 8, kBoxHarm};      // a lunger
  b[123] = {8, 6, 8, kBoxHarm};     // a flyer
  b[136] = {5, 5, 8, kBoxHarm};     // a shot, a fan
  b[174] = {5, 5, 0, kBoxHarmless};     // a bomb (its own touch test strikes)
  b[100] = {24, 60, -100, kBoxHarmless};  // the type-73 boss's core: down to the hero's shots
  b[103] = {16, 8, 8, kBoxHarmless};  // the container (its shots break it), its items, the creature it drops
  b[116] = b[77] = {16, 48, 48, kBoxHarmless};  // the item container of the placement lists: a touch, even in a jump, opens it
  b[84] = {6, 6, 0, kBoxHarm};       // a column piece
  b[107] = {16, 8, 8, kBoxHarm};     // a guardian's core
  b[32] = {16, 16, 24, kBoxHarmless};  // the first-stage guardian's base (it holds the hero back)
  b[99] = {8, 8, 0, kBoxHarmless};   // the ring's centre (its hit changes the player)
  b[121] = {14, 8, 0, kBoxHarmless};  // a descender (its own touch test strikes the hero)
  b[124] = b[128] = {8, 8, 0, kBoxHarmless};  // the circler (so does its)
  b[31] = {16, 8, 8, kBoxHarmless};    // the pod walking: the mound two cells wide, one high (its touch test strikes)
  b[172] = {16, 15, 15, kBoxHarmless};  // the pod opening: its mouth up to 30 over its y
  b[81] = {16, 16, 0, kBoxHarmless};  // the type-81 crawler (its own touch test strikes the hero)
  b[85] = {8, 6, 0, kBoxHarm};        // a limb of its chains
  b[150] = {16, 12, 0, kBoxHarm};     // a part of the type-71 boss
  b[40] = {14, 14, 16, kBoxHarmless};  // the type-94 grabber, the type-79 gunner (their own tests take the hero)
  b[27] = {5, 5, 8, kBoxHarm};         // their shots, the type-23 flyer's
  // The player's shots: mode 0 level (67) and upright (66), mode 1 (42
  // level, 43 upright), the swing's poses (46, 47, 49, 50), mode 4's
  // rings (60-62) and mode 5's crawler and upright flight (45, 51).
  b[67] = {12, 4, 0, kBoxHarmless};
  b[66] = {4, 12, 0, kBoxHarmless};
  b[42] = {6, 4, 0, kBoxHarmless};
  b[43] = {4, 6, 0, kBoxHarmless};
  b[46] = {10, 10, 0, kBoxHarmless};
  b[47] = {16, 12, 0, kBoxHarmless};
  b[49] = {14, 14, 0, kBoxHarmless};
  b[50] = {18, 10, 0, kBoxHarmless};
  b[60] = b[61] = b[62] = {8, 8, 0, kBoxHarmless};
  b[45] = {8, 6, 6, kBoxHarmless};
  b[51] = {6, 8, 0, kBoxHarmless};
  // Stage 5's boss arena: an open target (and a launcher's frames, though
  // a launcher runs no test), from its eye to the height where a hero at
  // the arch's foot fires crouching; the chain creature's head, body, neck
  // and tail (they strike, stop shots and take no damage); a riser, running
  // (186) and rising (224), up to the height of a hero on the arch (who
  // stands 24 over the height table its run follows).
  b[179] = {16, 14, 8, kBoxHarmless};
  b[182] = {10, 10, 0, kBoxHarm};
  b[183] = {8, 8, 0, kBoxHarm};
  b[184] = {7, 7, 0, kBoxHarm};
  b[185] = {6, 6, 0, kBoxHarm};
  b[186] = b[224] = {8, 12, 20, kBoxHarm};
  return b;                         // the rest (a dying soldier's 35 too) none
}
constexpr auto kHitBoxes = HitBoxes();
}  // namespace

// The rows above are {half width, half height, centre's height, touch};
// an entry repeats the box as its second one, both x offsets 0.
const int8_t cedar_hit_boxes[kCedarHitBoxKinds][kCedarHitBoxBytes] = {
#define B(i) {kHitBoxes[i][2], 0, kHitBoxes[i][1], kHitBoxes[i][0], 0, kHitBoxes[i][1], kHitBoxes[i][0], kHitBoxes[i][3]}
#define B8(i) B(i), B(i + 1), B(i + 2), B(i + 3), B(i + 4), B(i + 5), B(i + 6), B(i + 7)
    B8(0), B8(8), B8(16), B8(24), B8(32), B8(40), B8(48), B8(56), B8(64), B8(72), B8(80), B8(88),
    B8(96),  B8(104), B8(112), B8(120), B8(128), B8(136), B8(144), B8(152), B8(160), B8(168), B8(176),
    B8(184), B8(192), B8(200), B8(208), B8(216), B8(224),
#undef B8
#undef B
};

// ---- Scripts and frame tables ---------------------------------------------------------------

const uint8_t* const cedar_script_jump_table[kCedarScriptJumps] = {
    kSlimeSit, kSlimeHop, kPuff,   kBird,   kBeetle, kFlag,   kStill, kStill, kStill, kStill, kStill, kStill, kStill,
    kStill,    kStill,    kStill,  kStill,  kStill,  kStill,  kStill, kStill, kStill, kStill, kStill, kStill, kStill,
};

const uint8_t* const cedar_frames_hero = kHeroTable.data();
const uint8_t* const cedar_frames_slime = kSlimeTable.data();
const uint8_t* const cedar_frames_bird = kBirdTable.data();
const uint8_t* const cedar_frames_beetle = kBeetleTable.data();
const uint8_t* const cedar_frames_flag = kFlagTable.data();
const uint8_t* const cedar_frames_lantern = kLanternTable.data();
const uint8_t* const cedar_frames_stone = kStoneTable.data();
const uint8_t* const cedar_frames_thrower = kThrowerTable.data();
const uint8_t* const cedar_frames_item = kItemTable.data();
const uint8_t* const cedar_frames_spark = kSparkTable.data();

// ---- Palettes of stages 5 and 9, background shapes ------------------------------------------

namespace {
constexpr auto kDusk = Ramp(15, 9, 4), kMoss = Ramp(6, 13, 5), kLake = Ramp(4, 9, 15), kRose = Ramp(15, 6, 10);
}  // namespace
const uint16_t cedar_stage5_palettes[4 * 16] = {
#define P(a, i) a[i]
#define P16(a) P(a, 0), P(a, 1), P(a, 2), P(a, 3), P(a, 4), P(a, 5), P(a, 6), P(a, 7), P(a, 8), P(a, 9), P(a, 10), \
                   P(a, 11), P(a, 12), P(a, 13), P(a, 14), P(a, 15)
    P16(kDusk), P16(kMoss), P16(kLake), P16(kRose),
};
const uint16_t cedar_stage9_palettes[31 * 16] = {
#define S16(k) P(kStage9, 16 * (k) + 0), P(kStage9, 16 * (k) + 1), P(kStage9, 16 * (k) + 2), P(kStage9, 16 * (k) + 3), \
               P(kStage9, 16 * (k) + 4), P(kStage9, 16 * (k) + 5), P(kStage9, 16 * (k) + 6), P(kStage9, 16 * (k) + 7), \
               P(kStage9, 16 * (k) + 8), P(kStage9, 16 * (k) + 9), P(kStage9, 16 * (k) + 10), P(kStage9, 16 * (k) + 11), \
               P(kStage9, 16 * (k) + 12), P(kStage9, 16 * (k) + 13), P(kStage9, 16 * (k) + 14), P(kStage9, 16 * (k) + 15)
    S16(0),  S16(1),  S16(2),  S16(3),  S16(4),  S16(5),  S16(6),  S16(7),  S16(8),  S16(9),  S16(10),
    S16(11), S16(12), S16(13), S16(14), S16(15), S16(16), S16(17), S16(18), S16(19), S16(20), S16(21),
    S16(22), S16(23), S16(24), S16(25), S16(26), S16(27), S16(28), S16(29), S16(30),
#undef S16
#undef P16
#undef P
};

namespace {
constexpr auto kBgShapes = cedar_bg_shapes();
static_assert(kCedarBgShapeCount == kCedarBgShapes);
}  // namespace

const uint8_t cedar_bg_shape_table[kCedarBgShapes * 8] = {
#define S(i) kBgShapes[i]
#define S8(i) S(i), S(i + 1), S(i + 2), S(i + 3), S(i + 4), S(i + 5), S(i + 6), S(i + 7)
#define S64(i) S8(i), S8(i + 8), S8(i + 16), S8(i + 24), S8(i + 32), S8(i + 40), S8(i + 48), S8(i + 56)
    S64(0), S64(64), S64(128), S64(192), S64(256), S64(320), S64(384),
    S8(448), S8(456), S8(464), S8(472), S8(480), S8(488), S8(496),
#undef S64
#undef S8
#undef S
};

// ---- Messages ----------------------------------------------------------------------------

const CedarMessage cedar_messages[kCedarMessages] = {
    {0, 0, 0, 0, ""},
    {19, 7, w::kPalTitle, 1, "CEDAR"},
    {18, 11, w::kPalTextYellow, 0, "A SHORT WALK"},
    {12, 25, w::kPalText, 0, "ARROWS WALK, CROSS JUMPS"},
    {15, 20, w::kPalText, 0, "PUSH START BUTTON"},
    {19, 10, w::kPalTextYellow, 0, "HALF WAY!"},
    {14, 10, w::kPalTitle, 1, "WELL DONE!"},
    {15, 27, w::kPalText, 0, "THANKS FOR WALKING"},
    {18, 14, w::kPalTextYellow, 0, "A SECRET WAY!"},
    {19, 10, w::kPalTextYellow, 0, "TIME OVER"},
    {15, 10, w::kPalTitle, 1, "GAME OVER"},
    {20, 12, w::kPalTextYellow, 0, "PLAYER 1"}, {20, 12, w::kPalTextYellow, 0, "PLAYER 2"},
    {14, 10, w::kPalTitle, 1, "STAGE CLEAR"}, {0, 0, 0, 0, ""}, {0, 0, 0, 0, ""},
    {0, 0, 0, 0, ""}, {0, 0, 0, 0, ""}, {0, 0, 0, 0, ""},
    {19, 12, w::kPalTextYellow, 0, "GET READY!"},
    {0, 0, 0, 0, ""},
    {17, 12, w::kPalTextYellow, 0, "CATCH THE PRIZE"},
    {17, 12, w::kPalTextYellow, 0, "CATCH THE PRIZE"},
    {0, 0, 0, 0, ""},
    {15, 19, w::kPalTextYellow, 0, "PRESS START BUTTON"},
    {0, 0, 0, 0, ""}, {17, 14, w::kPalTextYellow, 0, "NICE CATCH !!"},
    {11, 14, w::kPalTitle, 1, "BEST  RANKING"},
    {0, 0, 0, 0, ""}, {0, 0, 0, 0, ""}, {0, 0, 0, 0, ""}, {0, 0, 0, 0, ""},
    {0, 0, 0, 0, ""},
    {18, 14, w::kPalTextYellow, 0, "THE PRIZE FLIES"},
    {18, 14, w::kPalTextYellow, 0, "               "},
};
