// The file loader: three file slots on the disc that survive the drive's
// hiccups. A failed read, seek or status query reopens the file at its last
// position and tries again. Every disc call runs under the disc I/O
// semaphore.
#pragma once

#include <cstdint>

#include "console/types.h"

struct FileLoaderSlot {
  SceUID descriptor;  // -1 while closed (the slot is free)
  uint64_t position;  // after the last successful read or seek
  char path[256];
};

inline constexpr int kFileLoaderSlots = 3;
// An open that keeps failing while the drive is ready (a missing file) is
// given up after this many tries, 1 ms apart.
inline constexpr int kOpenFileTries = 100;

// Handle, or -1 when all slots are in use or the file cannot be opened.
int OpenFileByPath(const char* name);
// (Re)opens the slot's file; false when the open was given up.
bool OpenFile(int slot);
void CloseFile(int handle);
int ReadFile(int handle, void* buffer, uint32_t size);
int SeekFile(int handle, int32_t offset);
uint32_t GetFileSize(int handle);
int ReadFileAsync(int handle, void* buffer, uint32_t size);
int PollFileAsync(int handle, SceInt64* result);
void ShutDownFileLoader();
// Parks the calling thread for good once the loader is shut down. A caller
// that holds the disc I/O semaphore says so, and it is released first.
void FileLoaderCheckShutdown(bool holding_umd_lock);
int FileLoaderAllocSlot();
// The name upper-cased (a-z only), '\' turned into '/', with the disc's data
// folder in front when asked. A static buffer, valid until the next call.
const char* MakeDiscPath(const char* name, bool with_prefix);
void ReplaceChar(char* destination, const char* source, char from, char to);

// For tests.
const FileLoaderSlot& FileLoaderSlotState(int slot);
// For tests: back to running after ShutDownFileLoader.
void FileLoaderResetForTests();
