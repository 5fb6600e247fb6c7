// The misc array's background animators (the five 64-byte records at
// a5+5088, entries 99-107 of the object type table): palette cycles,
// colour swaps and flashes in the scroll layers' palette banks, and tile
// frames written into the SCROLL 2 and SCROLL 3 maps, each while the play
// field scrolls past its stretch of the stage.
#pragma once

#include <cstdint>

#include "titles/birch/birch.h"

namespace birch::misc {

// BirchMiscObject fields every misc type shares.
inline constexpr uint32_t kStatus = 0, kRoutine = 2, kSubstate = 3, kWord4 = 4, kVariant = 12, kType = 15;

// A palette cycle's parameter record (misc types 0 and 1): the scroll X
// that starts and ends it, the frames' period, the palette of its bank, the
// frames (16 colours each) and the frame list, which ends with 0xFF.
struct PaletteCycle {
  uint16_t start, end, period, palette;
  const uint16_t* frames;
  uint32_t frame_count;
  const uint8_t* list;
};

// A tile shape: columns - 1, rows - 1 and its frames, each rows x columns
// codes row by row (codes relative to the layer's blank).
struct TileShape {
  uint16_t columns1, rows1;
  const uint16_t* const* frames;
  uint32_t frame_count;
};
// A group of a list (sorted by X) and a tile animator's parameters (misc
// types 3 and 7).
struct TileGroup {
  int16_t x, y;
  const TileShape* shape;
};
struct TileGroups {
  const TileGroup* groups;
  uint16_t start, end, group_count, frame_count, period;
};
// Misc type 4's block and its parameters.
struct TileBlock {
  uint16_t x, y, columns1, rows1;
  const uint16_t* const* frames;
  uint32_t frame_count;
};
struct TileBlockParams {
  const TileBlock* block;
  uint16_t frame_count, start, end, period;
};
// Misc type 8's schedule: descriptors of show frames (14 columns of 4
// cells {code, attribute}, column by column).
inline constexpr uint32_t kShowCells = 14 * 4;
struct ShowDescriptor {
  const uint16_t* frames;  // 2 x kShowCells words a frame
  uint16_t steps, period;
};

// The parameter records by variant.
extern const PaletteCycle BirchMisc0Params[4];
extern const PaletteCycle BirchMisc1Params[4];
extern const TileGroups BirchMisc3Params[3];
extern const TileBlockParams BirchMisc4Params[3];
extern const TileGroups BirchMisc7Params[2];
// Misc type 2's frames: four for each of the seven palettes, palette by
// palette; its sequence and palettes.
extern const uint16_t* const BirchMisc2Frames;  // 16 colours a frame
extern const uint8_t BirchMisc2Sequence[7];
extern const uint8_t BirchMisc2Palettes[7];
// Misc type 5's palettes and colours.
extern const uint8_t BirchMisc5Palettes[6];
inline constexpr uint16_t kMisc5ColourA = 0xF8BD, kMisc5ColourB = 0xF6AC;
// Misc type 6's frames of palettes 16 and 17, its sequences and waits.
extern const uint16_t* const BirchMisc6Frames;
extern const uint8_t BirchMisc6SequenceA[10];
extern const uint8_t BirchMisc6SequenceB[12];
extern const uint16_t BirchMisc6Waits[4];
// Misc type 8's descriptors, schedule, pauses and palette sets.
extern const ShowDescriptor BirchMisc8Descriptors[4];
extern const uint8_t BirchMisc8Schedule[16][2];  // descriptor, palette flag
extern const uint16_t BirchMisc8Pauses[8];
extern const uint8_t BirchMisc8Palettes[14];
// The two sets: for each of the 14 palettes its first and second.
extern const uint16_t* const BirchMisc8PaletteSets;

}  // namespace birch::misc

// What the animators refused: records freed for a variant past their
// type's parameter records, or for a reference that names none of them.
struct BirchMiscDiagnostics {
  uint32_t bad_variants;
  uint32_t bad_references;
};
extern BirchMiscDiagnostics birch_misc_diag;

// The nine misc types (a0 = the record).
void birch_misc0_pal_cycle();
void birch_misc1_pal_cycle();
void birch_misc2_pal_wave();
void birch_misc3_tile_groups();
void birch_misc4_tile_block();
void birch_misc5_colour_swap();
void birch_misc6_flash();
void birch_misc7_tile_groups();
void birch_misc8_tile_show();
// Writes a frame of `rows` x `columns` codes (row by row, relative to the
// layer's blank) at the cell of (x, y) in the play field's band of scroll
// layer 2 or 3; the attributes stay.
void BirchMiscWriteFrame(uint32_t layer, uint32_t x, uint32_t y, uint32_t columns, uint32_t rows,
                         const uint16_t* codes);
// Registers them in an object type table (entries 99-107).
void BirchSetMiscAnimators(BirchTypeTable& table);
