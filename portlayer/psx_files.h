// The port titles' data files: the program opens a file by a name that may
// carry a path of the developers' machine ("host0:damson\prog\bin\gamet.bin")
// or only the file's name. Only the base name counts: it is upper-cased and
// looked up in the title's name table, whose entry gives the file's path
// below the title's data root. Open, read, seek and close go through the
// shell's stream files.
#pragma once

#include <cstdint>

// A title's data files: its name table (relative paths, folders separated
// by backslashes, base names upper case and each once) and the data root
// the paths lie under ("disc0:/PSP_GAME/USRDIR/KVX/PSX_DATA/").
struct PsxDataFiles {
  const char* const* paths;
  int32_t count;
  const char* root;
};

// The table of the earlier release's disc that DAMSON and ASPEN share.
extern const PsxDataFiles kPsxDataNameTable;

// The table psx_file_open looks names up in (null: none; every open fails).
void psx_files_bind(const PsxDataFiles* files);

// A stream-file handle; -1 for a name that is not in the table, does not
// fit the path buffers or is empty, and with `no_open` set; the stream
// file's negative result when the open fails (reported with the path).
int32_t psx_file_open(const char* name, int32_t no_open, int32_t unused = 0);
// The later port titles' open of a full path ("disc0:/PSP_GAME/..."): with
// `probe` set -1 at once, the disc untouched; -1 for a null path or one
// longer than the stream files' path buffer; else the stream file's handle,
// or its negative result when the open fails (reported with the path).
int32_t psx_file_open_path(const char* path, int32_t probe);
// -1 for a negative handle; else the bytes read (a failure is reported).
int32_t psx_file_read(int32_t handle, void* destination, int32_t count);
// Whence 0 (start), 1 (current), 2 (end): the new position. Other values: 0.
int32_t psx_file_seek(int32_t handle, int32_t offset, int32_t whence);
int32_t psx_file_close(int32_t handle);
// The part after the last backslash or slash.
const char* psx_base_name(const char* path);
