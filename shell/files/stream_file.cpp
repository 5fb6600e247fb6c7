/*
 * Reads files through a fixed table of slots and hides drive trouble from the caller: a failing
 * call reopens the file and is repeated. A slot goes from free to reserved to holding a
 * descriptor, and is reserved again while Reopen works on it. Blocking reads pass through one
 * shared buffer under the disc semaphore, while asynchronous ones go straight to the caller's
 * buffer and have their count added to the position when polled or waited for.
 */
#include "shell/files/stream_file.h"

#include <cstring>

#include "console/errors.h"
#include "console/io.h"
#include "console/kernel.h"
#include "console/umd.h"
#include "shell/system/debug_print.h"
#include "shell/graphics/loading_screen.h"
#include "shell/system/startup.h"

namespace {

constexpr int kFree = -1;
constexpr int kReserved = -2;  // reserved, or being reopened
constexpr SceUInt kDriveWaitUs = 10000;

struct StreamSlot {
  SceUID descriptor = kFree;
  char path[kStreamFilePathBytes] = {};
  uint64_t position = 0;
};

StreamSlot g_slots[kStreamFileSlots];
int g_shut_down = 0;
// Reads go through here: the disc reads whole aligned blocks.
alignas(64) uint8_t g_bounce[kStreamFileChunk];

StreamSlot* Slot(int slot) { return slot >= 0 && slot < kStreamFileSlots ? &g_slots[slot] : nullptr; }

bool DriveReady() { return (sceUmdGetDriveStat() & PSP_UMD_READY) != 0; }

// Once stream files are shut down the module is handing over: a thread that
// comes here stops for good, giving the disc semaphore back if it holds it.
void CheckShutdown(bool holding_lock) {
  if (!g_shut_down) return;
  if (holding_lock) UmdIoUnlock();
  for (;;) sceKernelSleepThread();
}

// (Re)opens the slot's file at its stored position, waiting for the drive.
// Only a missing file is given back to the caller; the slot is free then.
int Reopen(StreamSlot& s) {
  CheckShutdown(false);
  uint64_t restore = 0;
  if (s.descriptor >= 0) {
    UmdIoLock();
    sceIoClose(s.descriptor);
    UmdIoUnlock();
    restore = s.position;
    // Not kFree: the loop below can sleep, and another thread's open would take a free slot
    // meanwhile.
    s.descriptor = kReserved;
  }
  for (;;) {
    if (DriveReady()) {
      UmdIoLock();
      CheckShutdown(true);
      SceUID fd = sceIoOpen(s.path, PSP_O_RDONLY, 0);
      if (fd >= 0) {
        s.descriptor = fd;
        if (restore != 0) {
          SceOff p = sceIoLseek(fd, SceOff(restore), PSP_SEEK_SET);
          if (p >= 0) s.position = uint64_t(p);
        }
        UmdIoUnlock();
        return fd;
      }
      // Any other error is tried again every 10 ms without limit, with the semaphore released in
      // between so that other threads can use the drive.
      if (fd == sce_err::kErrnoNotFound) {
        s.descriptor = kFree;
        UmdIoUnlock();
        return fd;
      }
      UmdIoUnlock();
    }
    sceKernelDelayThread(kDriveWaitUs);
  }
}

}  // namespace

int StreamFileOpen(const char* path, int, int) {
  // Files opened while the title loads keep the loading screen moving.
  LoadingScreenState loading = GetLoadingScreenState();
  if (loading.display_up && !loading.finished) DrawLoadingScreen();
  if (path == nullptr || (std::strncmp(path, "host0:", 6) != 0 && std::strncmp(path, "disc0:", 6) != 0)) return -1;
  // The path needs room for its NUL: one of kStreamFilePathBytes characters is refused, one
  // shorter by a character fits, and the copy below takes len + 1 bytes.
  size_t len = strnlen(path, kStreamFilePathBytes);
  if (len >= size_t(kStreamFilePathBytes)) {
    DebugLog(0, "StreamFileOpen: path too long\n");
    return -1;
  }
  CheckShutdown(false);
  for (int i = 0; i < kStreamFileSlots; ++i) {
    StreamSlot& s = g_slots[i];
    if (s.descriptor != kFree) continue;
    s.descriptor = kReserved;
    s.position = 0;
    std::memcpy(s.path, path, len + 1);
    int r = Reopen(s);
    // Reopen has already freed the slot when it returns a negative value.
    return r < 0 ? r : i;
  }
  return -1;
}

int StreamFileClose(int slot) {
  StreamSlot* s = Slot(slot);
  if (s == nullptr) return -1;
  CheckShutdown(false);
  if (s->descriptor >= 0) {
    UmdIoLock();
    sceIoClose(s->descriptor);
    UmdIoUnlock();
  }
  s->descriptor = kFree;
  return 0;
}

// A request of two and a half chunks makes three disc reads when none comes back short. An error
// repeats only the current chunk from the stored position; an empty read ends the loop. If the
// file has gone missing, the count gathered so far is returned.
int StreamFileRead(int slot, void* buffer, uint32_t length) {
  StreamSlot* s = Slot(slot);
  if (s == nullptr) return -1;
  CheckShutdown(false);
  if (s->descriptor < 0) return 0;
  auto* out = static_cast<uint8_t*>(buffer);
  uint32_t total = 0;
  while (length > 0) {
    uint32_t chunk = length < kStreamFileChunk ? length : kStreamFileChunk;
    UmdIoLock();
    CheckShutdown(true);
    int n = sceIoRead(s->descriptor, g_bounce, chunk);
    if (n < 0) {
      UmdIoUnlock();
      if (Reopen(*s) < 0) break;
      continue;
    }
    // Copied out before the semaphore is released, since the next reader overwrites g_bounce.
    std::memcpy(out, g_bounce, size_t(n));
    UmdIoUnlock();
    s->position += uint64_t(n);
    out += n;
    length -= uint32_t(n);
    total += uint32_t(n);
    if (n == 0) break;
  }
  return int(total);
}

SceOff StreamFileSeek(int slot, SceOff offset, int whence) {
  StreamSlot* s = Slot(slot);
  if (s == nullptr) return -1;
  CheckShutdown(false);
  if (s->descriptor < 0) return -1;
  for (;;) {
    UmdIoLock();
    CheckShutdown(true);
    // Reopen seeks back to the stored position, so a relative seek is repeated from the same base:
    // at 800, moving by 200 gives 1000 on either try.
    SceOff r = sceIoLseek(s->descriptor, offset, whence);
    if (r >= 0) {
      s->position = uint64_t(r);
      UmdIoUnlock();
      return r;
    }
    UmdIoUnlock();
    int e = Reopen(*s);
    if (e < 0) return e;
  }
}

int StreamFileReadAsync(int slot, void* buffer, uint32_t length) {
  StreamSlot* s = Slot(slot);
  if (s == nullptr) return -1;
  CheckShutdown(false);
  if (s->descriptor < 0) return 0;
  for (;;) {
    if (!DriveReady()) {
      sceKernelDelayThread(kDriveWaitUs);
      continue;
    }
    if (sceIoReadAsync(s->descriptor, buffer, length) >= 0) return 0;
    int e = Reopen(*s);
    if (e < 0) return e;
  }
}

namespace {

int FinishAsync(int slot, SceInt64* result, bool wait) {
  StreamSlot* s = Slot(slot);
  if (s == nullptr) return -1;
  CheckShutdown(false);
  if (s->descriptor < 0) return 1;
  SceInt64 got = 0;
  int r = wait ? sceIoWaitAsync(s->descriptor, &got) : sceIoPollAsync(s->descriptor, &got);
  // A poll that finds the request still running adds nothing, so the bytes are counted when it has
  // finished.
  if (r == 0 && got > 0) s->position += uint64_t(got);
  if (result != nullptr) *result = got;
  return r;
}

}  // namespace

int StreamFilePollAsync(int slot, SceInt64* result) { return FinishAsync(slot, result, false); }
int StreamFileWaitAsync(int slot, SceInt64* result) { return FinishAsync(slot, result, true); }

void StreamFileShutdown() {
  g_shut_down = 1;
  // The files are closed here directly because StreamFileClose tests the flag just set and would
  // put this thread to sleep.
  for (StreamSlot& s : g_slots) {
    if (s.descriptor >= 0) {
      UmdIoLock();
      sceIoClose(s.descriptor);
      UmdIoUnlock();
    }
    s.descriptor = kFree;
  }
}
