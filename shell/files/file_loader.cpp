/*
 * Reads files from the disc through a small table of slots, each keeping its path and last good
 * position so that a failed call can be repeated on a fresh descriptor. OpenFileByPath picks a
 * slot and builds the path; the handle it returns is the slot's index, which the read, seek and
 * size calls take. When one of those fails, it runs OpenFile on the same slot and repeats the
 * request until it succeeds or the open is given up.
 */
#include "shell/files/file_loader.h"

#include <cstring>

#include "console/io.h"
#include "console/kernel.h"
#include "console/umd.h"
#include "shell/system/debug_print.h"
#include "shell/system/startup.h"

namespace {

struct SlotTable {
  FileLoaderSlot slot[kFileLoaderSlots];
  // Zeroed storage would not do: a descriptor of 0 counts as open, so the slots must start at -1.
  SlotTable() {
    for (FileLoaderSlot& s : slot) {
      s.descriptor = -1;
      s.position = 0;
      s.path[0] = 0;
    }
  }
};

// Made on first use.
SlotTable& Slots() {
  static SlotTable table;
  return table;
}

int32_t g_shut_down = 0;

char g_path[256];
char g_upper[256];

FileLoaderSlot* Slot(int handle) {
  if (handle < 0 || handle >= kFileLoaderSlots) {
    FileLoaderAssert(0, "INVALID_HANDLE!!");
    return nullptr;
  }
  return &Slots().slot[handle];
}

}  // namespace

const FileLoaderSlot& FileLoaderSlotState(int slot) { return Slots().slot[slot]; }

void ReplaceChar(char* destination, const char* source, char from, char to) {
  for (;; ++source, ++destination) {
    char c = *source;
    *destination = c == from ? to : c;
    if (c == 0) break;
  }
}

// The name goes into g_upper before g_path is touched, so a name that already lies in g_path is
// still read whole. The prefix takes 23 of the 255 characters, so a name longer than 232 is cut.
// For example, "data\a.bin" with the prefix gives "disc0:/PSP_GAME/USRDIR/DATA/A.BIN".
const char* MakeDiscPath(const char* name, bool with_prefix) {
  size_t i = 0;
  for (; name[i] != 0 && i + 1 < sizeof g_upper; ++i) {
    char c = name[i];
    g_upper[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
  }
  g_upper[i] = 0;
  const char* prefix = with_prefix ? "disc0:/PSP_GAME/USRDIR/" : "";
  size_t n = 0;
  for (; prefix[n] != 0; ++n) g_path[n] = prefix[n];
  for (size_t k = 0; g_upper[k] != 0 && n + 1 < sizeof g_path; ++k) g_path[n++] = g_upper[k];
  g_path[n] = 0;
  ReplaceChar(g_path, g_path, '\\', '/');
  return g_path;
}

// The slot is found but not marked; it counts as taken once OpenFile stores a descriptor in it.
int FileLoaderAllocSlot() {
  for (int i = 0; i < kFileLoaderSlots; ++i) {
    if (Slots().slot[i].descriptor == -1) return i;
  }
  return -1;
}

void FileLoaderCheckShutdown(bool holding_umd_lock) {
  if (g_shut_down != 1) return;
  DebugPrint("Already ShutDown FileLoader!!\n");
  // Only the holder gives the semaphore back: a stray signal would let a
  // second thread into the disc calls.
  if (holding_umd_lock) UmdIoUnlock();
  for (;;) sceKernelSleepThread();
}

// An open slot is closed first and its position kept for the new descriptor: a file that stood at
// 5000 is sought back to 5000. A closed slot starts at 0.
bool OpenFile(int slot) {
  FileLoaderSlot* s = Slot(slot);
  if (s == nullptr) return false;
  FileLoaderCheckShutdown(false);
  uint64_t restore = 0;
  if (s->descriptor >= 0) {
    UmdIoLock();
    sceIoClose(s->descriptor);
    UmdIoUnlock();
    restore = s->position;
    s->descriptor = -1;
  }
  int failures = 0;
  int last_error = 0;
  for (;;) {
    if (sceUmdGetDriveStat() & PSP_UMD_READY) {
      UmdIoLock();
      // The flag may have been set while this thread waited for the semaphore, so it is tested
      // again.
      FileLoaderCheckShutdown(true);
      SceUID fd = sceIoOpen(s->path, PSP_O_RDONLY, 0);
      if (fd >= 0 && restore != 0) {
        SceOff pos = sceIoLseek(fd, SceOff(restore), PSP_SEEK_SET);
        if (pos < 0) {
          // Not where the caller left off: try the whole open again.
          sceIoClose(fd);
          last_error = int(pos);
          fd = -1;
        } else {
          s->position = uint64_t(pos);
        }
      } else if (fd >= 0) {
        s->position = 0;
      } else {
        last_error = fd;
      }
      s->descriptor = fd >= 0 ? fd : -1;
      UmdIoUnlock();
      // Tries count only while the drive reports ready; with no disc in place the loop waits
      // without limit.
      if (fd < 0 && ++failures >= kOpenFileTries) {
        DebugPrint("OpenFile Failed!! ErrorID:0x%x\n", unsigned(last_error));
        return false;
      }
    }
    sceKernelDelayThread(1000);
    if (s->descriptor >= 0) break;
  }
  DebugPrint("OpenFile : %s\n", s->path);
  return true;
}

int OpenFileByPath(const char* name) {
  int slot = FileLoaderAllocSlot();
  if (slot < 0) {
    FileLoaderAssert(0, "INVALID_HANDLE!!");
    return -1;
  }
  FileLoaderSlot& s = Slots().slot[slot];
  std::strncpy(s.path, MakeDiscPath(name, true), sizeof s.path - 1);
  s.path[sizeof s.path - 1] = 0;
  s.position = 0;
  if (!OpenFile(slot)) return -1;  // the slot stays free
  return slot;
}

void CloseFile(int handle) {
  FileLoaderSlot* s = Slot(handle);
  if (s == nullptr) return;
  if (s->descriptor >= 0) {
    UmdIoLock();
    sceIoClose(s->descriptor);
    UmdIoUnlock();
  }
  s->descriptor = -1;
  DebugPrint("CloseFile : %s\n", s->path);
}

// A failed read leaves the position as it was, so the reopened file stands where this read began
// and the whole request is repeated. A short read is returned as it is; 0 can mean the end of the
// file, a closed slot or an open given up.
int ReadFile(int handle, void* buffer, uint32_t size) {
  FileLoaderSlot* s = Slot(handle);
  if (s == nullptr) return 0;
  FileLoaderCheckShutdown(false);
  if (s->descriptor < 0) return 0;
  for (;;) {
    UmdIoLock();
    int n = sceIoRead(s->descriptor, buffer, size);
    if (n >= 0) s->position += uint64_t(n);
    UmdIoUnlock();
    if (n >= 0) return n;
    if (!OpenFile(handle)) return 0;
  }
}

int SeekFile(int handle, int32_t offset) {
  FileLoaderSlot* s = Slot(handle);
  if (s == nullptr) return -1;
  FileLoaderCheckShutdown(false);
  if (s->descriptor < 0) return -1;
  for (;;) {
    UmdIoLock();
    SceOff pos = sceIoLseek(s->descriptor, SceOff(offset), PSP_SEEK_SET);
    if (pos >= 0) s->position = uint64_t(pos);
    UmdIoUnlock();
    if (pos >= 0) return int(uint32_t(pos));
    if (!OpenFile(handle)) return -1;
  }
}

uint32_t GetFileSize(int handle) {
  FileLoaderSlot* s = Slot(handle);
  if (s == nullptr) return 0;
  FileLoaderCheckShutdown(false);
  if (s->descriptor < 0) return 0;
  SceIoStat st;
  while (sceIoGetstat(s->path, &st) < 0) {
    if (!OpenFile(handle)) return 0;
  }
  return uint32_t(st.st_size);
}

int ReadFileAsync(int handle, void* buffer, uint32_t size) {
  FileLoaderSlot* s = Slot(handle);
  if (s == nullptr) return 0;
  FileLoaderCheckShutdown(false);
  if (s->descriptor < 0) return 0;
  while (sceIoReadAsync(s->descriptor, buffer, size) != 0) {
    if (!OpenFile(handle)) return 0;
  }
  return 1;
}

// A request still running and one that failed both give 0; only a finished one gives 1.
int PollFileAsync(int handle, SceInt64* result) {
  FileLoaderSlot* s = Slot(handle);
  if (s == nullptr || s->descriptor < 0) return 0;
  return sceIoPollAsync(s->descriptor, result) == 0 ? 1 : 0;
}

void ShutDownFileLoader() {
  DebugPrint("Begin ShutDownFileLoader\n");
  // Set before the closing, so that threads coming later park instead of using a slot. CloseFile
  // does not test the flag, or this thread would park itself here.
  g_shut_down = 1;
  for (int i = 0; i < kFileLoaderSlots; ++i) CloseFile(i);
  DebugPrint("End ShutDownFileLoader\n");
}

void FileLoaderResetForTests() { g_shut_down = 0; }
