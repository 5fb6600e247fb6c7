// The layer areas a stage's step file carries and the copy step that puts
// them in place (the stage loads and the start-up's row file run it).
#pragma once

#include <cstdint>

// The areas a stage's step file carries, each at its fixed place: the
// three page maps, the three page-graphics areas (image offsets) and the
// shape table (the module's, which +0x06B4 names once a file brought one).
enum CedarStageArea : uint8_t {
  kAreaPageMap1, kAreaPageMap2, kAreaPageMap3, kAreaPages1, kAreaPages2, kAreaPages3, kAreaShapes, kCedarStageAreas,
};
inline constexpr uint32_t kCedarStageAreaEnd = 255;  // the record that ends the areas
struct CedarStageAreaPlace {
  uint32_t offset, bytes;  // image offset (0 for the shape table), room
};
extern const CedarStageAreaPlace cedar_stage_area_places[kCedarStageAreas];
extern uint8_t cedar_stage_shapes[63 * 8];
// Whether the step file begins with its areas' mark ("LAYR").
bool cedar_stage_areas_present(const uint8_t* file, uint32_t bytes);
// The copy step of the stage load: after the mark, records {area byte, 3
// bytes 0, 32-bit length, the bytes} up to the end record (area 255, its
// 8-byte head only), each checked
// against the file's bytes and its area's room before it is copied; an
// area the file leaves out keeps what it held. The fault (an unknown area,
// a record running past the file or its area, no end record), or null;
// nothing is copied from a damaged file. The stage loads run it once the
// stage bank, whose place in work RAM the areas take, is open
// (flow/stage_load.h).
const char* cedar_stage_areas_copy(const uint8_t* file, uint32_t bytes);
// The copy step over the load buffer, which holds `bytes` of the data
// folder's file `name`: a damaged file is reported with its path and the
// run ends.
void cedar_load_buffer_areas_copy(const char* name, uint32_t bytes);
