// Where things lie in HAZEL's program data (entry 2 of PACKPS2.BIN, copied
// to program address 0 at every game start), which the module and the data
// builder share: the linking regions, the stage scripts' places, the blocks
// the game start patches, and the records of ours the builder writes.
#pragma once

#include <cstdint>

namespace hazel_program {

// The linking regions: A two bytes a step (the byte at kRegionASkip alone),
// B and C byte by byte; each end is not part of its region.
inline constexpr uint16_t kRegionAStart = 0x4041, kRegionAEnd = 0x62A7, kRegionASkip = 0x6232;
inline constexpr uint16_t kRegionBStart = 0x2CCD, kRegionBEnd = 0x9DE7;
inline constexpr uint16_t kRegionCStart = 0x9DE8, kRegionCEnd = 0xB93F;

// The 16 stage scripts in play order, and the attraction demo's.
inline constexpr uint16_t kStageScripts[16] = {0x4041, 0x422E, 0x4483, 0x4650, 0x4891, 0x4AC2, 0x4C73, 0x4EB4,
                                               0x511D, 0x5326, 0x5527, 0x57A4, 0x59F9, 0x5C3A, 0x5E2F, 0x5F55};
inline constexpr uint16_t kDemoScript = 0x6233;

// What the game start writes over the copy: 0x26EA into three words of the
// stage-clear table, and the blank tile over the 52 characters of the
// counter-stop box.
inline constexpr uint16_t kPatchedWords[3] = {0x267E, 0x269E, 0x26A6};
inline constexpr uint16_t kPatchedValue = 0x26EA;
inline constexpr uint16_t kStageClearTable = 0x266E;
inline constexpr uint16_t kCounterStopBox = 0x2370;
inline constexpr uint16_t kBlankedText = 0x2375;
inline constexpr uint16_t kBlankedBytes = 52;

// The play code's records: the direction table (8 octants of 4 steps), the
// bomb icons' 10 tile addresses, and the text boxes {tile address, cells a
// line, lines, colour, codes} of the panels, the bomb row and the two
// players' reserve rows.
inline constexpr uint16_t kDirectionTable = 0x058B;
inline constexpr uint16_t kBombIconTable = 0x0658;
inline constexpr uint16_t kPanelBox1 = 0x067B, kPanelBox2 = 0x0688, kBombBox = 0x0695;
inline constexpr uint16_t kLivesBox1 = 0x06A4, kLivesBox2 = 0x06AE;

// Ours: the text boxes the title and the play draw: the title's line, the
// high score, the ranking's heading, the credits (the count's cell at
// kCreditCell), the start's text and the boss's warning.
inline constexpr uint16_t kTitleBox = 0x0700;
inline constexpr uint16_t kScoreBox = 0x0760;
inline constexpr uint16_t kRankingBox = 0x0780;
inline constexpr uint16_t kCreditBox = 0x07A0;
inline constexpr uint16_t kCreditCell = 0xD000 + 32 * 23 + 3;
inline constexpr uint16_t kStartBox = 0x07C0;
inline constexpr uint16_t kBossBox = 0x07E0;
// The ranking panel's first row: its line, and the columns of the place,
// the score's first digit and the name.
inline constexpr int32_t kRankingLine = 15, kRankingPlaceRow = 3, kRankingScoreRow = 6, kRankingNameRow = 16;

// The player-loss task's records: per player the continue countdown's box
// (its two digits the box's codes, at kCountdownCell1 and 2), the game-over
// box, the entry record {ship x, ship y, colour} and the continue box; the
// seven debris of a lost ship, 6 bytes each {direction, aim direction,
// animation script, next routine}.
inline constexpr uint16_t kCountdownBox1 = 0x2EFE, kCountdownBox2 = 0x2F0D;
inline constexpr uint16_t kCountdownCell1 = kCountdownBox1 + 5, kCountdownCell2 = kCountdownBox2 + 5;
static_assert(kCountdownCell1 == 0x2F03 && kCountdownCell2 == 0x2F12);
inline constexpr uint16_t kEntryRecord1 = 0x2FA0, kEntryRecord2 = 0x2FA3;
inline constexpr uint16_t kContinueBox1 = 0x2FD0, kContinueBox2 = 0x2FFA;
inline constexpr uint16_t kGameOverBox1 = 0x2F20, kGameOverBox2 = 0x2F40;
inline constexpr uint16_t kExplosionTable1 = 0x2E00, kExplosionTable2 = 0x2E40;
inline constexpr int32_t kDebrisRecords = 7, kDebrisBytes = 6;

// Ours: the title logo, 24 columns of 8 cells (tile codes, the top cell
// first).
inline constexpr uint16_t kLogoMap = 0x3C00;
inline constexpr int32_t kLogoColumns = 24, kLogoCells = 8;

// The extend scores: four pointers, one per setting of the switch port's
// low two bits, into the threshold rows (8 digits each, in play order, each
// list ending in a row no score reaches).
inline constexpr uint16_t kExtendPointers = 0x3AA8;
inline constexpr uint16_t kExtendThresholds = 0x3AB0;
inline constexpr int32_t kExtendLists = 4, kExtendRowsPerList = 4;
inline constexpr uint16_t kExtendThresholdsEnd = kExtendThresholds + 8 * kExtendLists * kExtendRowsPerList;

inline constexpr uint32_t kProgramBytes = 0xC000;

}  // namespace hazel_program
