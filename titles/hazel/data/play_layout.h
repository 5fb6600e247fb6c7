// Where the play code finds its records in the program data, which the
// module and tools/hazel_data share: the tables, templates, motion scripts
// and text boxes the play code names by address. The addresses the game
// gave keep them; the records of ours (marked) lie where nothing of the
// game's is.
//
// A motion pointer a record holds (+30/+31) points at the entry before the
// first one read: the walk steps on by 5 when the entry's countdown runs
// out, and a new record's countdown is 1. A routine hands the entry to read
// next itself.
#pragma once

#include <cstdint>

namespace hazel_layout {

// ---- The stage flow -----------------------------------------------------------------------

// The boss table: 9 types of 8 bytes {scroll position's high byte, second
// scroll's high byte, 0, 0, the path's address, 0, 0}; paths of 3-byte
// entries {command 129-132, steps, pause}.
inline constexpr uint16_t kBossTable = 0x111A;
// The stage script the end of the script continues with (stage 8's).
inline constexpr uint16_t kLoopScript = 0x4EB4;
// The stage number is shown while this 8-digit value is greater than the
// counter.
inline constexpr uint16_t kStageLimit = 0x287C;
// The stage number's box (its last three cells take the number's digits at
// 0xD250, 0xD270 and 0xD290), the players' bonus labels and their bonus
// boxes (7 of 14 bytes each).
inline constexpr uint16_t kStageBox = 0x26B6, kBonusLabel1 = 0x26C4, kBonusLabel2 = 0x26CE;
inline constexpr uint16_t kBonusBoxes1 = 0x2780, kBonusBoxes2 = 0x27E2;
// Ours: the demo's recorded controls of each player, entries {controls,
// frames}; a count of 0 ends the stream.
inline constexpr uint16_t kDemoStreams[2] = {0x2D00, 0x2D80};

// ---- Ships ----------------------------------------------------------------------------------

// The halo's 8 offsets {dx, dy}, the shot's range by pose (8 bytes), the
// smart bomb's 8 bonus templates (words).
inline constexpr uint16_t kHaloOffsets = 0x17E7, kShotRanges = 0x18D6, kBonusTemplates = 0x1DFD;
// Animations {code, frames} (the first entry is passed over; a count of 0
// ends them): a ship's explosion, the explosion of a bomb or the boss's
// fall, a large object's burst and an item's.
inline constexpr uint16_t kShipBlast = 0x24F2, kObjectBlast = 0x2510, kLargeBurst = 0x252A, kLargeItemBurst = 0x2534;
// Item kinds (+10) and the bomb item's kind (+7).
inline constexpr uint8_t kItemWeapon = 16, kItemLife = 32, kItemSmartBomb = 64, kItemBomb = 1, kBombItemKind = 18;
// The shots' colour.
inline constexpr uint8_t kShotColour = 3;

// ---- The object walk ----------------------------------------------------------------------

// Explosion selectors: words of animation addresses (+13 a byte offset).
inline constexpr uint16_t kExplosionTable = 0x24E8;
// Awards: the 8 digits of index n end at kAwards + n, its pop-up's two
// sprite codes follow. Ours: the awards lie 10 bytes apart, index 10 k.
inline constexpr uint16_t kAwards = 0x243B;
inline constexpr uint16_t kAwardStride = 10;
// The wave table: the score index by the members left (+23).
inline constexpr uint16_t kWaveTable = 0x885A;
// The large object's template of the smart bomb.
inline constexpr uint16_t kLargeBombTemplate = 0xB911;

// ---- Scoring and the ranking --------------------------------------------------------------

inline constexpr uint16_t kCounterStopValue = 0x23B6;
inline constexpr uint16_t kHighScoreBox = 0x235B;
inline constexpr uint16_t kExtendMarkerTemplate = 0x92F6, kExtendMarkerScript = 0x9352;
// The name entry: the descriptors {cursor slot, player bit, input port,
// 4 bytes, name-field variable, typed name's tile, letters-left counter},
// the ranking's boxes, the default names (8 of 8 tiles; the second set with
// bit 0x20 of the switches).
inline constexpr uint16_t kNameDescriptor1 = 0x363F, kNameDescriptor2 = 0x364D;
inline constexpr uint16_t kRankingTitleBox = 0x365B, kLetterGridBox = 0x3668, kLetterGridAltBox = 0x3721,
                          kRankingNoteBox = 0x38A2, kNameBox1 = 0x38BE, kNameBox2 = 0x38C6;
inline constexpr uint16_t kDefaultNames = 0x38CE, kDefaultNamesAlt = 0x390E;
// The letters-left counters the descriptors name.
inline constexpr uint16_t kLettersLeft1 = 0xE108, kLettersLeft2 = 0xE10A;

// ---- Spawners, turrets and formations ---------------------------------------------------

inline constexpr uint16_t kSpecialX = 0x910D;
// Rows 57-61.
inline constexpr uint16_t kSpecialTemplates[5] = {0x9295, 0x914C, 0x917B, 0x91AA, 0x91D9};
inline constexpr uint16_t kDropAX = 0x8884, kDropATemplate = 0x8894, kDropBX = 0x88E0, kDropBTemplate = 0x88F0;
inline constexpr uint16_t kEnteringTemplate = 0x6E48, kEnteringTable = 0x6E68;
inline constexpr uint16_t kPlainTemplate = 0x720B;
inline constexpr uint16_t kHunterX = 0x7C2E, kHunterTemplate = 0x7D20, kHunterDash = 0x7CE0, kHunterChase = 0x7D00;
inline constexpr uint16_t kCountdownLoop = 0x7D40, kHunterWait = 0x7D59;
inline constexpr uint16_t kTurretFaces = 0x6D9B;
inline constexpr uint16_t kTurretBulletTemplate = 0x6487, kBulletMotions = 0x64AD;
inline constexpr uint16_t kLayouts = 0x6436, kLayoutsAlt = 0x6446, kLeavePath = 0x90D3;
struct FormationSet {
  uint16_t templ, counters, offsets, hold, dive, end_more, end_last;
};
inline constexpr FormationSet kFormationSets[3] = {
    {0x8D58, 0xE458, 0x8D78, 0x8D92, 0x8DAB, 0x8DCE, 0x8DE7},
    {0x8EC9, 0xE45A, 0x8EE9, 0x8F03, 0x8F1C, 0x8F3F, 0x8F58},
    {0x903A, 0xE45C, 0x905A, 0x9074, 0x908D, 0x90B0, 0x90C9},
};

// ---- Behaviour routines ------------------------------------------------------------------

inline constexpr uint16_t kFormationTemplate = 0x81F1, kFormationAltNext = 0x8252;
// Rows 92-95: {loop, done} of 92 and 94, the fire rows' next of 93 and 95.
inline constexpr uint16_t kCountdownNext[4][2] = {{0x8211, 0x821B}, {0x8239, 0x8239}, {0x8257, 0x8261}, {0x827F, 0x827F}};
inline constexpr uint16_t kSmallStepNext[4] = {0x841E, 0x842D, 0x843C, 0x845A};
inline constexpr uint16_t kAimedNext[2][4] = {{0x85FE, 0x85AE, 0x8568, 0x852C}, {0x8487, 0x84A5, 0x84C3, 0x84E6}};
inline constexpr uint16_t kGroupMemberLoop = 0x873B, kGroupMemberDone = 0x8850;
inline constexpr uint16_t kEntryLoop[2] = {0x3024, 0x30DD}, kEntryDone = 0x3196;
inline constexpr uint16_t kGroupWaveWords[2] = {0xE460, 0xE462};

// The large families: {first code, codes, template, animation tables (a
// table per code), velocities (16 directions of {dx, dy}), the mover's
// frames an animation step, the animation steps before the follow-up (0:
// the tables' words all, the last the follow-up)}.
struct LargeFamily {
  uint8_t first_code, codes;
  uint16_t templ;
  uint16_t tables[4];
  uint16_t velocities;
  uint8_t frames, steps;
};
inline constexpr LargeFamily kLargeFamilies[6] = {
    {192, 2, 0x9EC9, {0x9EE9, 0x9F7F, 0, 0}, 0x9EA9, 4, 3},
    {200, 4, 0xA2E3, {0xA2AB, 0xA2B1, 0xA2B7, 0xA2BD}, 0xA2C3, 2, 3},
    {208, 4, 0xA631, {0xA5D9, 0xA5E7, 0xA5F5, 0xA603}, 0xA611, 4, 7},
    {216, 4, 0xABC5, {0xAB0D, 0xAB33, 0xAB59, 0xAB7F}, 0xABA5, 4, 19},
    {224, 4, 0xB465, {0xB3D5, 0xB3ED, 0xB405, 0xB425}, 0xB445, 4, 12},
    {232, 4, 0xB77F, {0xB6EF, 0xB707, 0xB71F, 0xB737}, 0xB75F, 4, 12},
};
// The follow-up of the first two families' movers.
inline constexpr uint16_t kLargeFollowUp = 0xA0E2;
// The twelve steps' addresses (0xA1BE + 9 n).
constexpr uint16_t LargeStepAddress(int n) { return uint16_t(0xA1BE + 9 * n); }

// Ours: the single bullet, the large bullet, the large enemies' shot (kind
// 254), the timer's reload table (8 bytes by 0xE00B), the group members'
// velocities (16 directions), the groups' templates and x places (8
// each), the formation's x, y and attribute tables, the opening group's
// template, the scenery template, and each large family's charge entry.
inline constexpr uint16_t kBulletTemplate = 0x1200, kBigBulletTemplate = 0x1220, kLargeShotTemplate = 0x1240;
inline constexpr uint16_t kLargeTimerTable = 0x1260, kMemberVelocities = 0x1268;
inline constexpr uint16_t kGroupTemplates[2] = {0x1290, 0x12B0}, kGroupX = 0x12D0;
inline constexpr uint16_t kFormationX = 0x12D8, kFormationY = 0x12E0, kFormationAttr = 0x12E8;
inline constexpr uint16_t kOpeningTemplate = 0x12F0;
inline constexpr uint16_t kSceneryTemplate = 0x1310;
inline constexpr uint16_t kLargeCharge = 0x1330;  // 6 words, one a family
// Ours: the templates of the objects the stage scripts place: the saucer,
// the tank, the ground turret, the diver, the beetle and the boss's three
// parts.
enum class StageObject { kSaucer, kTank, kTurret, kDiver, kBeetle, kPart1, kPart2, kPart3 };
inline constexpr int kStageObjectKinds = 8;
constexpr uint16_t StageTemplate(StageObject o) { return uint16_t(0x1900 + 32 * int(o)); }

}  // namespace hazel_layout
