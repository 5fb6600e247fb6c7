// Minimal form until the memory-stick service is built (see memory_stick.h).
#include "shell/memory_stick.h"

void MemoryStickInit() {}

void RegisterMemoryStickCallback() {}
