/*
 * Each look-up tests its index against its table's bounds before reading; a failed test adds one
 * to a shared counter and answers a fixed fallback, except for end patterns, which give null
 * uncounted.
 */
#include "titles/kauri/data/play_data.h"

namespace kauri {

#include "kauri_play_data.inc"

namespace {
int32_t g_misses = 0;
}  // namespace

uint8_t course_map_byte(int32_t offset) {
  // Both halves form one range: offset 576 starts the second and 1151 is the last one read.
  if (offset < 0 || offset >= kauri_course::kMapBytes) {
    ++g_misses;
    return 0;
  }
  return kMapData[offset];
}

const uint8_t* course_pattern(int32_t block) {
  if (block < 0 || block >= kPatternCount) {
    ++g_misses;
    return kBlockPatterns[0];
  }
  return kBlockPatterns[block];
}

uint8_t course_tile_class(int32_t code) {
  if (code < 0 || code >= kauri_course::kTileCodes) {
    ++g_misses;
    return 0;
  }
  return kTileClasses[code];
}

uint8_t course_bitmap_row(int32_t cls, int32_t row) {
  if (cls < 0 || cls >= kauri_course::kClasses || row < 0 || row >= kauri_course::kBitmapBytes) {
    ++g_misses;
    return 0;
  }
  return kClassBitmaps[cls][row];
}

const uint8_t* course_placement(int32_t index) {
  if (index < 0 || index >= kPlacementCount) {
    ++g_misses;
    // The end entry's 255 stops a walk that overruns the list.
    return kTargetPlacements[kPlacementCount - 1];
  }
  return kTargetPlacements[index];
}

const uint8_t* course_end_pattern(int32_t area, int32_t k) {
  // The area must be tested before it indexes the counts.
  if (area < 0 || area >= kauri_course::kAreas || k < 0 || k >= kEndPatternCounts[area]) return nullptr;
  return kEndPatternBlob + kEndPatterns[area][k];
}

int32_t course_misses() { return g_misses; }
void ResetCourseMissesForTests() { g_misses = 0; }

}  // namespace kauri
