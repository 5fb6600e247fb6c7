// The copy step of the step files' layer areas (machine/stage_areas.h).
#include "titles/cedar/machine/stage_areas.h"

#include <cstdio>
#include <cstring>

#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/machine/program_ram.h"

// Indexed by area number. The places in the image touch one another (page map 2 at 0x1d5800 + 1024
// ends where page map 1 starts), so a record longer than its room would overwrite its neighbour.
const CedarStageAreaPlace cedar_stage_area_places[kCedarStageAreas] = {
    {0x1d5c00, 2048}, {0x1d5800, 1024}, {0x1d6400, 1024}, {0x1d7000, 0xf000},
    {0x1d6800, 0x800}, {0x1e6000, 0x2000}, {0, 63 * 8},
};
alignas(4) uint8_t cedar_stage_shapes[63 * 8];

namespace {

constexpr char kAreasMark[4] = {'L', 'A', 'Y', 'R'};

// Assembled byte by byte because a record may start at an unaligned place, after one of odd
// length.
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Walks the records; copies them when `copy`; the fault or null.
const char* Areas(const uint8_t* file, uint32_t bytes, bool copy) {
  uint32_t at = sizeof kAreasMark;
  for (;;) {
    // `at > bytes` comes first so that the unsigned difference cannot wrap. Even the end record
    // needs all 8 bytes.
    if (at > bytes || bytes - at < 8) return "its areas run past the file's end";
    const uint8_t area = file[at];
    if (area == kCedarStageAreaEnd) return nullptr;
    if (area >= kCedarStageAreas || file[at + 1] != 0 || file[at + 2] != 0 || file[at + 3] != 0)
      return "a record names no area";
    const uint32_t length = Le32(file + at + 4);
    at += 8;
    // Compared with what is left, since at + length could overflow.
    if (length > bytes - at) return "an area runs past the file's end";
    const CedarStageAreaPlace& place = cedar_stage_area_places[area];
    // A shorter record is accepted, and the rest of its place keeps its old bytes.
    if (length > place.bytes) return "an area is longer than its place";
    if (copy) {
      uint8_t* to = place.offset == 0 ? cedar_stage_shapes : cedar_image() + place.offset;
      std::memcpy(to, file + at, length);
      if (area == kAreaShapes) wr32(cedar_wram(kWrBgShapes), Addr(cedar_stage_shapes));
    }
    at += length;
  }
}

}  // namespace

bool cedar_stage_areas_present(const uint8_t* file, uint32_t bytes) {
  return bytes >= sizeof kAreasMark && std::memcmp(file, kAreasMark, sizeof kAreasMark) == 0;
}

const char* cedar_stage_areas_copy(const uint8_t* file, uint32_t bytes) {
  if (!cedar_stage_areas_present(file, bytes)) return "it has no areas' mark";
  // This pass copies nothing, so a fault in the last record is found before the first one is
  // copied.
  if (const char* why = Areas(file, bytes, false)) return why;
  return Areas(file, bytes, true);
}


void cedar_load_buffer_areas_copy(const char* name, uint32_t bytes) {
  if (const char* why = cedar_stage_areas_copy(cedar_load_buffer, bytes)) {
    char path[96], text[160];
    std::snprintf(path, sizeof path, "%s%s", kCedarDataDir, name);
    std::snprintf(text, sizeof text, "is damaged: %s", why);
    cedar_disc_fault(path, text);
  }
}
