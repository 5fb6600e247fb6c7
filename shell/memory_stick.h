// The memory stick and savedata utility: the calls of start-up into it.
//
// Minimal form until the memory-stick service is built.
#pragma once

// Resets the utility's state at start-up.
void MemoryStickInit();
// Registers the memory-card callback on the calling (callback-watch) thread.
void RegisterMemoryStickCallback();
