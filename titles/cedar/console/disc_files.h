// CEDAR's disc files: the program names a file by the disc position of its
// row in a fixed table and reads it by sectors of 2048 bytes; the big packed
// data area lies in numbered files, kept in a cache of sixteen slots. Reads
// finish when the call returns.
//
// A data file that is missing, or shorter than what the program reads of it,
// is a damaged disc: it is reported with the file and the reason and the run
// ends. Only the graphics preloads' early load of a numbered file stays
// quiet; the later read of the same file reports.
//
// The image loads put TIM chains and image rectangles into the emulated
// video memory; a chain comes from the disc, so each of its blocks is
// checked against the data the loader read and each rectangle against the
// grid and the colour-table cache before anything of it is uploaded.
#pragma once

#include <cstdint>

inline constexpr uint32_t kCdSectorBytes = 2048;

// One row of the disc-position table.
struct CedarDiscRow {
  uint8_t position[4];  // BCD minute, second, sector, 0
  const char* name;     // under PSX_DATA
  bool buffered;        // the row has a cache buffer
};
inline constexpr int kCedarDiscRows = 38;
inline constexpr int kCedarNumberedRow = 20;  // the packed area, in numbered files
extern const CedarDiscRow kCedarDiscNameTable[kCedarDiscRows];
// The row whose four position bytes equal those at `position`; -1 for none.
int cedar_disc_row(const uint8_t* position);

inline constexpr int kCedarNumberedSlots = 16;
inline constexpr uint32_t kCedarSlotSectors = 155;
inline constexpr uint32_t kCedarSlotBytes = kCedarSlotSectors * kCdSectorBytes;
inline constexpr const char* kCedarDataDir = "disc0:/PSP_GAME/USRDIR/cedar/PSX_DATA/";
// The path of numbered file `number` (buffer of at least 64 bytes).
void cedar_numbered_path(char* out, uint32_t size, int32_t number);

// Empties every numbered-file slot (the request queue's start-up).
void cedar_disc_slots_reset();
// Also forgets the row buffers, which otherwise stay loaded for the run
// (tests).
void cedar_disc_reset();
// The file number slot `slot` holds, -1 when empty; what the next load
// replaces.
int32_t cedar_disc_slot_number(int slot);
int cedar_disc_next_slot();

// Reads `count` sectors from the start of a row's file. -1 for a count of 0
// or less, or a row without a cache buffer; a null or unknown position
// copies nothing. Otherwise the request queue's write index.
int cedar_disc_read_file(uint8_t* destination, int32_t count, const uint8_t* position);
// Reads `count` sectors from sector `sector` of a row's file; for the
// numbered-file row, from the start of numbered file `sector`.
int cedar_disc_read_sectors(uint8_t* destination, int32_t count, const uint8_t* position, int32_t sector);
// The stage loaders' read of numbered file `number`: `count` sectors, those
// past the file's end as zeros (where the other readers report a short
// file); the bytes of them the file holds, which is what an unpack or an
// image load of them may use. A count of 0 or less reads nothing; a
// missing file is a damaged disc.
uint32_t cedar_disc_read_numbered_filled(uint8_t* destination, int32_t count, int32_t number);
// Loads numbered file `number` into the cache ahead of use; quiet when the
// file is missing.
void cedar_disc_prefetch(int32_t number, int32_t sectors);

// Data files under PSX_DATA (a name holding "disc0:/" is taken as a path).
int cedar_data_file_open(const char* name, int32_t mode);  // a stream-file handle or -1
int cedar_data_file_read(int handle, void* destination, uint32_t length);  // bytes read
int64_t cedar_data_file_seek(int handle, int32_t offset, int32_t whence);  // the new position
int cedar_data_file_close(int handle);  // 0

// The name of the disc file whose last read filled the byte at `p` (the
// reports of the image loads name it), or null.
const char* cedar_disc_source(const void* p);

// Reports a damaged disc file and ends the run.
[[noreturn]] void cedar_disc_fault(const char* path, const char* reason);

// Images, uploaded into the port layer's emulated video memory. `length` is
// how many bytes of the chain the loader read.
int cedar_vram_load_tims(const uint8_t* data, int32_t count, uint32_t length);  // the write index, or -1
int cedar_vram_load_image(const uint16_t* pixels, const int16_t* rectangle);  // the write index
// The last upload's result; stops at the first element that is not a TIM
// and, with a report, at the first damaged one.
int cedar_tim_chain_load(const uint8_t* data, int32_t count, uint32_t length);
