/*
 * Opens, reads, seeks and closes a title's data files through the shell's stream files. A
 * requested name is cut to its base name, upper-cased and searched for in the table bound last;
 * the entry found is joined to the data root and opened. Full paths skip the table and go straight
 * to the open. The bound table is the only state kept here, so it has to be bound before a name
 * can be opened.
 */
#include "portlayer/psx_files.h"

#include <cstdio>
#include <cstring>

#include "console/io.h"
#include "shell/files/stream_file.h"
#include "shell/system/debug_print.h"

namespace {

constexpr const char* kDamsonPaths[] = {
#include "psx_data_names.inc"
};

// Names and paths are built in buffers of this size, the NUL included.
constexpr size_t kPathBytes = 256;

// Borrowed, not copied: the bound table and its strings must outlive their use here.
const PsxDataFiles* g_files = nullptr;

int32_t OpenPath(const char* path) {
  const int32_t handle = StreamFileOpen(path, PSP_O_RDONLY, 0);
  if (handle < 0) FaultPrint("%s: cannot be opened (0x%08x)\n", path, unsigned(handle));
  return handle;
}

}  // namespace

const PsxDataFiles kPsxDataNameTable = {kDamsonPaths, int32_t(sizeof kDamsonPaths / sizeof kDamsonPaths[0]),
                                        "disc0:/PSP_GAME/USRDIR/KVX/PSX_DATA/"};

void psx_files_bind(const PsxDataFiles* files) { g_files = files; }

// A colon is no separator, so "host0:A.BIN" stays whole; a path ending in a separator gives an
// empty name.
const char* psx_base_name(const char* path) {
  const char* base = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') base = p + 1;
  }
  return base;
}

int32_t psx_file_open(const char* name, int32_t no_open, int32_t) {
  if (g_files == nullptr || name == nullptr) return -1;
  const char* given = psx_base_name(name);
  const size_t length = std::strlen(given);
  if (length == 0 || length >= kPathBytes) return -1;
  char base[kPathBytes];
  // Runs to i == length so that the NUL is copied too. The table's side is compared as it stands,
  // so an entry with lower-case letters in its base name would never match.
  for (size_t i = 0; i <= length; ++i) {
    const char c = given[i];
    base[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  }
  const char* relative = nullptr;
  for (int32_t i = 0; i < g_files->count && relative == nullptr; ++i) {
    if (std::strcmp(psx_base_name(g_files->paths[i]), base) == 0) relative = g_files->paths[i];
  }
  if (relative == nullptr) return -1;
  char path[kPathBytes];
  // An entry that already holds "disc0:/" is a full path and gets no root in front.
  const int n = std::strstr(relative, "disc0:/") != nullptr
                    ? std::snprintf(path, sizeof path, "%s", relative)
                    : std::snprintf(path, sizeof path, "%s%s", g_files->root, relative);
  // snprintf returns the length it wanted, so 256 or more means a path cut short.
  if (n < 0 || size_t(n) >= sizeof path) return -1;
  for (char* p = path; *p != '\0'; ++p) {
    if (*p == '\\') *p = '/';
  }
  if (no_open != 0) return -1;
  return OpenPath(path);
}

int32_t psx_file_open_path(const char* path, int32_t probe) {
  if (probe != 0 || path == nullptr) return -1;
  // The NUL must fit as well: the longest path accepted is kStreamFilePathBytes - 1 characters.
  if (strnlen(path, kStreamFilePathBytes) >= size_t(kStreamFilePathBytes)) {
    FaultPrint("a data file's path of %zu bytes is longer than a stream file takes; not opened\n",
               std::strlen(path));
    return -1;
  }
  return OpenPath(path);
}

// A short read is not reported; the caller must compare the result with count.
int32_t psx_file_read(int32_t handle, void* destination, int32_t count) {
  if (handle < 0) return -1;
  const int32_t result = StreamFileRead(handle, destination, uint32_t(count));
  if (result != count && result < 0) FaultPrint("data file %d: a read failed (0x%08x)\n", int(handle), unsigned(result));
  return result;
}

int32_t psx_file_seek(int32_t handle, int32_t offset, int32_t whence) {
  if (whence < 0 || whence > 2) return 0;
  return int32_t(StreamFileSeek(handle, SceOff(offset), int(whence)));
}

int32_t psx_file_close(int32_t handle) {
  if (handle != -1) StreamFileClose(handle);
  return 0;
}
