// DAMSON's data loaders: files read whole into fixed buffers (the positions
// of their parts are compiled into the program), the data-file table, file
// lists, the fighters' graphics and palettes per side and version, the stage
// files and the strip upload of image data into video memory. Files are
// named by the development paths of the earlier release; only the base name
// is looked up (portlayer/psx_files.h).
//
// A read never passes its destination's end: a longer file is refused and
// reported with its name and both sizes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/system/data_layout.h"

struct PlayerWork;

// A record of a file list (72 bytes, stored in the program's tables).
struct FileListRecord {
  char path[64];
  pf::Ptr32<uint8_t> destination;
  uint8_t flags;  // bit 7 the last record; bits 0-6 above 1: the second bank unless the bank mode is 1
  uint8_t zero[3];
};
static_assert(sizeof(FileListRecord) == 72);

// Opens, sizes, reads whole and closes; a file that cannot be opened ends
// the program with status 1 after naming it. The bytes read (-1 refused).
int32_t load_file_whole(const char* path, uint8_t* buffer);
// The same without ending the program: what the other loaders read through.
// A missing file the name table names, a short read or a file past the
// capacity is reported; names the table lacks stay quiet.
int32_t load_file_into(const char* path, uint8_t* buffer);

inline constexpr int kDataFileEntries = 12;
struct DataFileEntry {
  char path[48];
};
extern const DataFileEntry kDataFileTable[kDataFileEntries];
uint8_t* data_file_destination(int32_t n);
// Data file n (0-10) into its destination.
void load_data_file(int32_t n);
// Each record's file in order until the record with bit 7 has been read;
// the bytes of the last one read (-1 refused).
int32_t load_file_list(const FileListRecord* list);
// Where load_file_list puts a record's file: the second bank when its flag
// asks and the bank mode is not 1.
uint8_t* file_list_destination(const FileListRecord& record);
void files_debug_letters_load();
// The common graphics and patterns; the patterns' sprite banks attached.
void files_common_load();
void files_letters_load();
// The fixed lists (the common graphics, the letters: in the second data
// bank) where their pages are found after a load, and the bytes the last
// load of each list's first file read (-1 refused).
const FileListRecord* files_common_list();
const FileListRecord* files_letters_list();
int32_t files_common_graphics_bytes();
int32_t files_letters_bytes();

// The file last read whole to the start of a data bank: its name and
// bytes (-1: refused; an empty name: none yet). The stage data's check
// reads a bank's block only as far as its file.
struct DataBankFile {
  char path[64];
  int32_t bytes;
};
const DataBankFile& data_bank_file(int32_t bank);
void data_bank_file_set(int32_t bank, const char* path, int32_t bytes);

// Uploads `bytes` of 16-bit pixels as strips of 64 pixels from a texture
// page's line on.
void vram_load_strips(int32_t page, int32_t line, int32_t bytes, const uint8_t* data);

// ---- Fighters ----------------------------------------------------------------------------------

struct FighterChrPointers {
  pf::Ptr32<uint8_t> file_block2[3][2];  // {file start, block 2}: the extra file, side 0, side 1
  pf::Ptr32<uint8_t> block13[2][2];      // {block 1, block 3}: side 0, side 1
};
extern FighterChrPointers fighter_chr_pointers;

struct FighterLoadState {
  uint8_t loaded_chr[2];  // bit 7: none loaded yet
  uint8_t release_pending;
  int32_t file_bytes[2];  // the bytes of each side's loaded file
};
extern FighterLoadState fighter_load;

// The fighter palette file's buffer (plxx?.col) and the bytes the last load
// put there.
inline constexpr uint32_t kFighterPaletteBytes = 4096;  // 2048 colours
extern uint16_t fighter_palette_buffer[kFighterPaletteBytes / 2];
extern int32_t fighter_palette_bytes;
// A palette file into the buffer (a missing one ends the program).
void fighter_palette_load(const char* path);

// Mode 1 loads, 0 loads when the side's character changed, -1 loads
// nothing; every mode then sets the side's palette. The file is the side's
// version's (DAMSON's module) or the module record's by character, whose
// sub-block offsets the side's four pointers take.
void load_fighter_chr(int32_t player, uint8_t* buffer, int32_t mode);
void fighter_pal_setup(int32_t player, int32_t shadow_off);
void fighter_gfx_setup();
void stage_shadow_colour_set();

// ---- Stages ------------------------------------------------------------------------------------

// The stages' shadow colours.
extern const uint16_t kStageShadowColours[damson_layout::kStages];

struct StageAttributes {
  uint8_t block[damson_layout::kStageAttributeBytes];
  pf::Ptr32<uint8_t> published[3];  // the block, the first table, the second
};
extern StageAttributes stage_attributes;

void stage_load(int32_t list_index);
void stage_load_hook();
void chr_load_hook();
void copy_shorts(uint16_t* destination, const uint16_t* source, int32_t count);
