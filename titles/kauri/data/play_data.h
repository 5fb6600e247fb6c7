// KAURI's play data, compiled in: the course (titles/kauri/data/
// course_layout.h gives its layout) with the section parameters, the
// restart and area-start tables, the speed tables and the walk figures. It
// is made by tools/kauri_data (kauri_play_data.inc), which checks it against
// the layout. The game reads the course through look-ups that answer
// nothing outside their tables: a read past the map gives block 0, a block
// number past the patterns pattern 0, and each such read is counted.
#pragma once

#include <cstdint>

#include "titles/kauri/data/course_layout.h"

namespace kauri {

// ---- The course ----------------------------------------------------------------------

extern const uint8_t kMapData[kauri_course::kMapBytes];
extern const int32_t kPatternCount;
extern const uint8_t kBlockPatterns[][kauri_course::kPatternBytes];
extern const uint8_t kTileClasses[kauri_course::kTileCodes];
extern const uint8_t kClassBitmaps[kauri_course::kClasses][kauri_course::kBitmapBytes];
// The ground targets' placements, 4 bytes each, the last the end entry.
extern const int32_t kPlacementCount;
extern const uint8_t kTargetPlacements[][kauri_course::kPlacementBytes];
// Per area: its gate picture, its end patterns (offsets into the blob, as
// many as the count), the 2 x 2 cells area 0 adds and the code word of the
// sprite areas 4 and 5 add, with its place.
extern const uint8_t kGatePictures[kauri_course::kAreas][2 * kauri_course::kGateTiles];
extern const uint8_t kEndPatternBlob[];
extern const int32_t kEndPatternBlobBytes;
extern const int16_t kEndPatterns[kauri_course::kAreas][kauri_course::kMaxEndPatterns];
extern const uint8_t kEndPatternCounts[kauri_course::kAreas];
extern const uint16_t kAreaZeroCells[4];
extern const uint16_t kExtraSprite;
extern const uint8_t kExtraSpritePlace[2];
// The continue countdown's digits 0-9.
extern const uint8_t kContinueDigits[10][kauri_course::kDigitBytes];

// ---- The play's tables -----------------------------------------------------------------

// Two tables of 32 records of 10 bytes: the sections with bit 6 of the
// scroll's high byte clear, then those with it set.
extern const uint8_t kSectionParams[2][32][10];
// 40 ascending map positions a lost life restarts at.
extern const uint16_t kRestartTable[40];
// The map position's high byte at each area's start.
extern const uint8_t kAreaStarts[kauri_course::kAreas];
// 14 tables of 32 speeds (1/256 pixel a frame) by the angle from an axis.
extern const int16_t kSpeedTables[14][32];
// The walk figures {layout, three tiles} by facing and frame, and each
// facing's attribute (8: mirrored).
extern const uint8_t kWalkFigures[kauri_course::kFacings][kauri_course::kWalkFrames][4];
extern const uint8_t kWalkAttributes[kauri_course::kFacings];

// ---- The look-ups ----------------------------------------------------------------------

uint8_t course_map_byte(int32_t offset);
const uint8_t* course_pattern(int32_t block);
uint8_t course_tile_class(int32_t code);
uint8_t course_bitmap_row(int32_t cls, int32_t row);
// A placement entry; past the list, its end entry (counted).
const uint8_t* course_placement(int32_t index);
// The end pattern k of an area, or null.
const uint8_t* course_end_pattern(int32_t area, int32_t k);
// The reads answered outside the tables since the start (or the reset).
int32_t course_misses();
void ResetCourseMissesForTests();

}  // namespace kauri
