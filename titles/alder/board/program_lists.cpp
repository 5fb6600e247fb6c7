// The program image's lists that work RAM points into (the spawn lists and
// the demo input lists): where each lies and how long it is, found once
// when the image is loaded, and the data tables that check the tokens the
// spawn schedule and the demo replay keep.
#include <cstdio>

#include "platform/byte_order.h"
#include "titles/alder/board/data_checks.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/players/players.h"
#include "titles/alder/board/references.h"

namespace {

constexpr uint32_t kDemoLists = alder::kDemoListsP1 + alder::kDemoListsP2;

struct Span {
  uint32_t first, bytes;  // native address (0: no list)
};
Span g_spawn[alder::kSpawnLists];
Span g_demo[kDemoLists];

char g_fault[160];

// The image offset of a 68000 address with `bytes` after it inside the image.
bool Inside(uint32_t address, uint32_t bytes, uint32_t& offset) {
  if (address < alder::kImageBase) return false;
  offset = address - alder::kImageBase;
  return offset <= alder::kImageBytes && bytes <= alder::kImageBytes - offset;
}

// The length of a spawn list up to and with its end word, or 0 when it runs
// past the image.
uint32_t SpawnListBytes(const uint8_t* im, uint32_t offset) {
  for (uint32_t at = offset; at + 2 <= alder::kImageBytes; at += alder::kSpawnEntryBytes) {
    if (pf::Be16(im + at) == 0xffff) return at - offset + 2;
    if (at + alder::kSpawnEntryBytes > alder::kImageBytes) break;
  }
  return 0;
}

// The length of a demo list with its end record, or 0.
uint32_t DemoListBytes(const uint8_t* im, uint32_t offset) {
  for (uint32_t at = offset; at + alder::kDemoRecordBytes <= alder::kImageBytes; at += alder::kDemoRecordBytes) {
    if (im[at + 3] == alder::kDemoEndFrames) return at - offset + alder::kDemoRecordBytes;
  }
  return 0;
}

// Walks the lists; fills the spans when `spawn` and `demo` are given.
const char* Walk(const uint8_t* im, Span* spawn, Span* demo) {
  uint32_t offset = 0;
  if (!Inside(pf::Be32(im + alder::kAimTableLong), alder::kAimTableBytes, offset))
    return "the aim table lies outside the image";
  uint32_t directory = 0, tables = 0;
  if (!Inside(pf::Be32(im + alder::kSpawnDirectoryLong), 4 * alder::kSpawnLists, directory)) {
    return "the spawn directory lies outside the image";
  }
  for (uint32_t n = 0; n < alder::kSpawnLists; ++n) {
    const uint32_t bytes = Inside(pf::Be32(im + directory + 4 * n), 2, offset) ? SpawnListBytes(im, offset) : 0;
    if (bytes == 0) {
      std::snprintf(g_fault, sizeof g_fault, "the spawn list of scene %u runs past the image", n);
      return g_fault;
    }
    if (spawn) spawn[n] = {Addr(im + offset), bytes};
  }
  if (!Inside(pf::Be32(im + alder::kDemoTablesLong), 4 * kDemoLists, tables)) return "the demo tables lie outside the image";
  for (uint32_t n = 0; n < kDemoLists; ++n) {
    const uint32_t address = pf::Be32(im + tables + 4 * n);
    if (address == 0) {
      if (demo) demo[n] = {0, 0};
      continue;
    }
    const uint32_t bytes = Inside(address, alder::kDemoRecordBytes, offset) ? DemoListBytes(im, offset) : 0;
    if (bytes == 0) {
      std::snprintf(g_fault, sizeof g_fault, "demo list %u runs past the image without its end record", n);
      return g_fault;
    }
    if (demo) demo[n] = {Addr(im + offset), bytes};
  }
  return nullptr;
}

bool SpawnSpan(uint32_t list, uint32_t& first, uint32_t& bytes) {
  first = g_spawn[list].first, bytes = g_spawn[list].bytes;
  return first != 0;
}
bool DemoSpan(uint32_t list, uint32_t& first, uint32_t& bytes) {
  first = g_demo[list].first, bytes = g_demo[list].bytes;
  return first != 0;
}

const AlderDataTable kSpawnTable{kSpawnListTag, "spawn lists", alder::kSpawnLists, alder::kSpawnEntryBytes, SpawnSpan};
const AlderDataTable kDemoTable{kDemoListTag, "demo input lists", kDemoLists, alder::kDemoRecordBytes, DemoSpan};

}  // namespace

const char* alder_program_lists_fault(const uint8_t* image) { return Walk(image, nullptr, nullptr); }

void alder_program_lists_index() {
  for (Span& s : g_spawn) s = {0, 0};
  for (Span& s : g_demo) s = {0, 0};
  if (const char* fault = Walk(alder_program_image, g_spawn, g_demo)) alder_data_fault("%s", fault);
  alder_register_data_table(&kSpawnTable);
  alder_register_data_table(&kDemoTable);
}
