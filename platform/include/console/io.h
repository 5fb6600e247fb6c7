// File I/O over the console's devices.
//
//   disc0:, umd0:, host0:   the disc (read-only)
//   ms0:, fatms0:           the memory stick
//   bu00:, bu10:            the earlier console's memory cards: never present
//
// Our declarations, with the call names, records and results the modules use.
// Paths take `/` or `\`; names are matched without regard to case; a path
// that would leave its device's root is refused with "no such file".
//
// Asynchronous reads and writes finish on the virtual clock, a little later
// than they start (see platform/io/io.cpp for the rate); a poll that finds
// the operation still running lets the calling thread wait a short step, so
// a loop that polls without yielding still gets its answer.
#pragma once

#include <cstddef>

#include "console/errors.h"
#include "console/rtc.h"
#include "console/types.h"
#include "platform/ptr32.h"

// sceIoOpen flags.
enum : int {
  PSP_O_RDONLY = 0x0001,
  PSP_O_WRONLY = 0x0002,
  PSP_O_RDWR = 0x0003,
  PSP_O_NBLOCK = 0x0004,
  PSP_O_DIROPEN = 0x0008,
  PSP_O_APPEND = 0x0100,
  PSP_O_CREAT = 0x0200,
  PSP_O_TRUNC = 0x0400,
  PSP_O_EXCL = 0x0800,
  PSP_O_NOWAIT = 0x8000,
};

enum : int { PSP_SEEK_SET = 0, PSP_SEEK_CUR = 1, PSP_SEEK_END = 2 };

// SceIoStat::st_mode bits (with the usual 0777 permission bits).
enum : int {
  FIO_S_IFLNK = 0x4000,
  FIO_S_IFDIR = 0x1000,
  FIO_S_IFREG = 0x2000,
  FIO_S_IFMT = 0xF000,
};
// SceIoStat::st_attr bits (with 0x7 for read, write, execute).
enum : unsigned int {
  FIO_SO_IFLNK = 0x0008,
  FIO_SO_IFDIR = 0x0010,
  FIO_SO_IFREG = 0x0020,
  FIO_SO_IFMT = 0x0038,
};

// The host's <sys/stat.h> defines st_atime, st_ctime and st_mtime as macros;
// they are set aside here so this record keeps the console's field names. A
// source that uses both reads these fields with the macros undefined.
#pragma push_macro("st_atime")
#pragma push_macro("st_ctime")
#pragma push_macro("st_mtime")
#undef st_atime
#undef st_ctime
#undef st_mtime
struct SceIoStat {
  SceMode st_mode;
  unsigned int st_attr;
  SceOff st_size;
  ScePspDateTime st_ctime;
  ScePspDateTime st_atime;
  ScePspDateTime st_mtime;
  unsigned int st_private[6];
};
static_assert(sizeof(SceIoStat) == 88);
static_assert(offsetof(SceIoStat, st_size) == 8);
static_assert(offsetof(SceIoStat, st_mtime) == 48);
#pragma pop_macro("st_atime")
#pragma pop_macro("st_ctime")
#pragma pop_macro("st_mtime")

struct SceIoDirent {
  SceIoStat d_stat;
  char d_name[256];
  pf::Ptr32<void> d_private;
  int dummy;
};
static_assert(sizeof(SceIoDirent) == 352);
static_assert(offsetof(SceIoDirent, d_name) == 88);

// Device-control commands of the memory stick ("fatms0:", "ms0:").
enum : unsigned int {
  // out: 4 bytes, 1 inserted, 2 not inserted
  MS_DEVCTL_CHECK_INSERTED = 0x02425823,
  // in: 4 bytes, the callback id; the callback is notified with 1 (inserted)
  // or 2 (removed)
  MS_DEVCTL_REGISTER_CALLBACK = 0x02415821,
  MS_DEVCTL_UNREGISTER_CALLBACK = 0x02415822,
  // in: 4 bytes, the 32-bit address of a SceIoMsFreeSpace the call fills
  MS_DEVCTL_GET_FREE_SPACE = 0x02425818,
  // out: 4 bytes, 1 inserted, 0 not ("ms0:", "mscmhc0:")
  MS_DEVCTL_MEDIUM_INSERTED = 0x02025806,
};

struct SceIoMsFreeSpace {
  uint32_t maxClusters;
  uint32_t freeClusters;
  uint32_t maxSectors;       // per cluster, as the stick reports it
  uint32_t sectorSize;
  uint32_t sectorsPerCluster;
};
static_assert(sizeof(SceIoMsFreeSpace) == 20);

SceUID sceIoOpen(const char* file, int flags, SceMode mode);
int sceIoClose(SceUID fd);
int sceIoRead(SceUID fd, void* data, SceSize size);
int sceIoWrite(SceUID fd, const void* data, SceSize size);
SceOff sceIoLseek(SceUID fd, SceOff offset, int whence);
int sceIoLseek32(SceUID fd, int offset, int whence);

int sceIoGetstat(const char* file, SceIoStat* stat);
int sceIoRemove(const char* file);
int sceIoRename(const char* oldname, const char* newname);
int sceIoMkdir(const char* dir, SceMode mode);
int sceIoRmdir(const char* dir);

// Directory listing: "." and ".." (below the root), then the entries by name.
SceUID sceIoDopen(const char* dirname);
int sceIoDread(SceUID fd, SceIoDirent* dir);  // 1 an entry, 0 the end
int sceIoDclose(SceUID fd);

int sceIoDevctl(const char* dev, unsigned int cmd, void* indata, int inlen, void* outdata,
                int outlen);

// Asynchronous I/O: one operation at a time per descriptor. Start returns 0;
// the result (bytes moved, or an error) is collected by poll or wait. Other
// calls on a descriptor whose operation runs return kAsyncBusy.
int sceIoReadAsync(SceUID fd, void* data, SceSize size);
int sceIoWriteAsync(SceUID fd, const void* data, SceSize size);
int sceIoPollAsync(SceUID fd, SceInt64* res);    // 0 done (result taken), 1 still running
int sceIoWaitAsync(SceUID fd, SceInt64* res);    // 0 once done
int sceIoWaitAsyncCB(SceUID fd, SceInt64* res);  // the same, running callbacks
int sceIoGetAsyncStat(SceUID fd, int poll, SceInt64* res);  // poll != 0: as PollAsync
