// BIRCH's program data: the tables its routines read, compiled in. They are
// placeholder data of ours in the program's formats, made by tools/birch_data
// (birch_program_data.inc) from the sources of this folder.
#pragma once

#include <cstdint>

namespace birch {

inline constexpr int kTextMessages = 119;
inline constexpr int kBigTextMessages = 112;
inline constexpr int kStageNumbers = 12;  // stages 0-7 and the screens' 8-11
inline constexpr uint32_t kScroll2BlockBytes = 1024;
inline constexpr uint32_t kScroll3BlockBytes = 256;
// The columns a camera's start draws (the field's of 16 pixels, the far
// layer's of 32), and the 256-pixel sections of a block list they reach:
// every list holds at least that many.
inline constexpr uint32_t kFieldStartColumns = 36, kFarStartColumns = 16;
inline constexpr uint32_t kFieldStartSections = (kFieldStartColumns - 1) * 16 / 256 + 1;
inline constexpr uint32_t kFarStartSections = (kFarStartColumns - 1) * 32 / 256 + 1;
// The rounds of stages 0-7.
inline constexpr uint8_t kStageRounds[8] = {2, 2, 4, 2, 1, 2, 6, 1};
// The play field's right limit and the time limit (frames) of each round of
// stages 0-6.
inline constexpr uint16_t kStageRightLimits[7][6] = {
    {896, 640}, {2944, 384}, {640, 2176, 640, 1920}, {640, 640}, {3712}, {2688, 2688}, {640, 640, 1152, 640, 1152, 1664},
};
inline constexpr uint32_t kStageRoundTimes[7][6] = {
    {9000, 9000}, {19800, 14400}, {5400, 23400, 9000, 19800}, {7200, 10800}, {30600}, {25200, 21600},
    {9000, 9000, 10800, 3600, 14400, 23400},
};
// The rows of the wave table (objects/wave_table.cpp) that the stage events
// name: five a stage, the stage's waves taking its first four in turn and
// the closing wave of its last round, at the right limit, the fifth.
inline constexpr uint32_t kWaveRowsPerStage = 5, kWaveRows = 7 * kWaveRowsPerStage;
constexpr uint8_t StageWaveRow(uint32_t stage, uint32_t wave) {
  return uint8_t(stage * kWaveRowsPerStage + wave % (kWaveRowsPerStage - 1));
}
constexpr uint8_t StageClosingRow(uint32_t stage) { return uint8_t(stage * kWaveRowsPerStage + kWaveRowsPerStage - 1); }
// The demo plays' recorded input: pairs of {input byte, frames}, 512 bytes
// a script, three scripts (one per demo) a table; tables 0-2 for players
// 1-3 of the three-player layout, 3-4 for players 1-2 of the two-player
// layout, 5 for the guided demo's single player.
inline constexpr uint32_t kDemoScriptBytes = 512;
inline constexpr uint32_t kDemoTables = 6;
inline constexpr uint32_t kDemoSetA = 0, kDemoSetB = 3, kDemoSingle = 5;

// A stage number's colours and backgrounds: the object palette (512 colour
// words), per round a palette of scroll layers 2 and 3, and per round the
// block lists of the two background builders (one block number a 256-pixel
// step).
struct StageData {
  const uint16_t* object_palette;
  const uint16_t* const* scroll2_palettes;  // by round
  const uint16_t* const* scroll3_palettes;
  const uint8_t* const* scroll2_lists;
  const uint8_t* const* scroll3_lists;
  uint8_t rounds;
};

}  // namespace birch

// The default palette: 32 palettes of 16 colours; page 1 (the text layer)
// takes it whole.
extern const uint16_t kBirchDefaultPalette[512];
// Small-font messages: column, row, attribute, characters; '/' starts the
// next record, 0 ends the message.
extern const uint8_t* const kBirchTextTable[birch::kTextMessages];
// Big-font messages: column, row, 16-bit attribute, 16-bit character codes;
// a negative code starts the next record, 0 ends the message.
extern const uint16_t* const kBirchBigTextTable[birch::kBigTextMessages];
// Frame templates (codes relative to 0x8800): the player windows' left and
// right sides (18 cells), the box frame's left, right (24), top and bottom
// (14) runs.
extern const uint16_t kBirchWindowLeft[18];
extern const uint16_t kBirchWindowRight[18];
extern const uint16_t kBirchBoxLeft[24];
extern const uint16_t kBirchBoxRight[24];
extern const uint16_t kBirchBoxTop[14];
extern const uint16_t kBirchBoxBottom[14];
// The panel pictures (16 x 7 words), the banners (48 x 4 words, row by
// row) and the logo's attributes (16 x 7).
extern const uint16_t kBirchPictures[3][112];
extern const uint16_t kBirchBanners[4][192];
extern const uint16_t kBirchLogoAttributes[112];
// The ranking's tables (codes relative to 0x8800): the big-font character
// of each name code / 2 (A-Z, '!', '.', blank, END, delete), and the level
// pictures of levels 0-15 (6 upper, then 6 lower cells).
extern const uint16_t kBirchNameGlyphs[31];
extern const uint16_t kBirchLevelPictures[16][12];
// The ending's crawl: the narration (lines of an attribute byte and
// characters, '/' after each, 0 at the end) and the staff list (lines of an
// attribute word and big-font codes, a negative word after each, 0 at the
// end; a negative attribute is an empty line); the closing caption's three
// big-font codes.
extern const uint8_t kBirchEndingNarration[];
extern const uint16_t kBirchStaffList[];
extern const uint16_t kBirchClosingCaption[3];
// Blocks of the background builders: scroll layer 2 (16 x 16 cells, codes
// relative to 0x4C00) and scroll layer 3 (8 x 8 cells, relative to 0x1A00),
// column by column, each cell {code, attribute}.
extern const uint16_t kBirchScroll2Blocks[][birch::kScroll2BlockBytes / 2];
extern const uint16_t kBirchScroll3Blocks[][birch::kScroll3BlockBytes / 2];
extern const uint32_t kBirchScroll2BlockCount;
extern const uint32_t kBirchScroll3BlockCount;
extern const birch::StageData kBirchStages[birch::kStageNumbers];
// Stage events (12-byte records, a negative threshold ends a list): per
// stage 0-7 and round; and the guided demo plays' lists of stages 0-2.
extern const uint8_t* const* const kBirchStageEvents[8];
// The far camera's events of stages 0-7 by round: a count word (first byte
// high), then 6-byte records {parallax mode, lock, layer word, threshold}.
extern const uint8_t* const* const kBirchFarEvents[8];
extern const uint8_t* const* const kBirchDemoEvents[3];
// The object library's part lists: {dx, dy} pairs (or {dx, dy, attribute}
// triples), reached through this table by a byte offset (4 bytes an entry,
// as the program's 32-bit pointers were).
extern const int16_t* const kBirchPartListTable[];
extern const uint32_t kBirchPartListCount;
// The background animators' tile frames and palette frames
// (data/animator_art.h).
extern const uint16_t kBirchAnimatorTiles[];
extern const uint16_t kBirchAnimatorPalettes[];
// The demo plays' scripts.
extern const uint8_t kBirchDemoScripts[birch::kDemoTables][3][birch::kDemoScriptBytes];
// The credit display's pictures (16 x 2 words, codes relative to 0x8800).
extern const uint16_t kBirchCreditPicture[32];
extern const uint16_t kBirchFreePlayPicture[32];
// The player panels' pictures (16 x 4 words) and big-font texts (two lines
// of 8 characters).
extern const uint16_t kBirchNoCreditPicture[64];
extern const uint16_t kBirchPanelGameOverPicture[64];
extern const uint16_t kBirchShortCreditText[16];
extern const uint16_t kBirchStartPromptText[16];
extern const uint16_t kBirchBlankText[16];
// Scroll layer 3's pictures of the continue countdown (two runs of four
// cells), the game over (runs of 5, 4, 3 and 3) and its two blinking
// pictures (two runs of six): {code, attribute} a cell.
extern const uint16_t kBirchContinueCells[16];
extern const uint16_t kBirchGameOverCells[30];
extern const uint16_t kBirchGameOverBlinkA[24];
extern const uint16_t kBirchGameOverBlinkB[24];
