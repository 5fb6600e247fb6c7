// Stream files: eight slots of disc files read under the disc I/O semaphore,
// with positions that survive a reopen, so that a read or seek that fails
// while the disc is out of reach is retried once the drive is ready again.
// The music thread, the effect engine, the title's data loader and the port
// layers read through them.
#pragma once

#include <cstdint>

#include "console/types.h"

inline constexpr int kStreamFileSlots = 8;
inline constexpr int kStreamFilePathBytes = 260;  // with the NUL
inline constexpr uint32_t kStreamFileChunk = 204800;

// A slot 0-7; -1 for a path outside "host0:" and "disc0:", an over-long path
// or no free slot; the open's negative error (a missing file gives
// 0x80010002 and leaves the slot free). Mode and flags are not used.
int StreamFileOpen(const char* path, int mode, int flags);
int StreamFileClose(int slot);
// Bytes read; 0 for a slot that is not open.
int StreamFileRead(int slot, void* buffer, uint32_t length);
// The new position; -1 for a bad or closed slot; a reopen's error.
SceOff StreamFileSeek(int slot, SceOff offset, int whence);
// 0 once started (and for a slot that is not open), or a reopen's error.
int StreamFileReadAsync(int slot, void* buffer, uint32_t length);
// 0 when the read has finished (result = bytes read), 1 while it runs and
// for a slot that is not open, or the console's error.
int StreamFilePollAsync(int slot, SceInt64* result);
int StreamFileWaitAsync(int slot, SceInt64* result);
// Closes every slot; from then on a thread that enters a stream-file
// operation stops there for good.
void StreamFileShutdown();
