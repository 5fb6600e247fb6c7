// LARCH's data files and stage banks: the file table (the sound file at the
// data area's start, the character file 18,464 bytes on, over the sound
// file's tail), the bank table of the character file's packed stage banks,
// and the unpacking of a bank or a fixed block into the work buffer with the
// upload of its TIM images onto texture pages.
//
// The character file comes from the disc: an entry whose packed bytes pass
// what was loaded is not unpacked, the unpacking stops at the work buffer's
// end, and the TIM run is walked against the bytes it unpacked to, each
// image against its page (a bad one stops the run, reported).
#pragma once

#include <cstdint>

#include "portlayer/sld_files.h"
#include "titles/larch/data/disc_layout.h"

extern uint8_t larch_data_area[larchdisc::kDataAreaBytes];
extern uint8_t larch_work_buffer[larchdisc::kWorkBytes];

// The two entries, bound to the port layer's table.
FileTableEntry* larch_file_table();
void larch_files_bind();
// The whole file at `path` into `buffer` when it fits `capacity`; its size,
// 0 when it cannot be read (reported).
int32_t larch_read_file(const char* path, uint8_t* buffer, int32_t capacity);

// The number of the stage bank loaded last (starts at 0).
extern int16_t larch_loaded_bank;
// Bank 0 every time: pages 22 on; another only when it is not the loaded
// one: pages 24 on; both at offset (2, 8). A bank outside 0-10 loads
// nothing (reported).
void larch_load_stage_bank(int32_t n);
// Unpacks one entry of the character file and uploads its images from
// `page` at (dx, dy); the images uploaded.
int32_t larch_unpack_entry(const larchdisc::PackedEntry& entry, int32_t page, int32_t dx, int32_t dy,
                           const char* what);

// Counts of what was unpacked and uploaded (tests).
struct LarchFileCounts {
  int32_t unpacked, uploaded;
};
const LarchFileCounts& larch_file_counts();

void ResetLarchFilesForTests();
