// Basic types of the console's service calls, as our host platform declares them.
#pragma once

#include <cstddef>
#include <cstdint>

using SceUID = int32_t;
using SceSize = uint32_t;
using SceSSize = int32_t;
using SceUInt = uint32_t;
using SceInt32 = int32_t;
using SceUInt32 = uint32_t;
using SceInt64 = int64_t;
using SceUInt64 = uint64_t;
using SceOff = int64_t;
using SceMode = int32_t;
using SceUChar = uint8_t;
using SceUShort16 = uint16_t;
using SceBool = int32_t;

// Kernel clock value in microseconds, split in two 32-bit halves.
struct SceKernelSysClock {
  uint32_t low;
  uint32_t hi;
};
