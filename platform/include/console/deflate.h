// The deflate library: inflates raw deflate, zlib (RFC 1950) and gzip
// (RFC 1952) data into a buffer of a given size. Results: the number of bytes
// written, or an error; output that would not fit is an error, never an
// overrun.
#pragma once

#include "console/errors.h"
#include "console/types.h"

// `next` receives the address just past the compressed data.
int sceDeflateDecompress(void* dst, SceSize dstSize, const void* src, const void** next);
// `adler32` / `crc32` (may be null) receive the checksum of the output.
int sceZlibDecompress(void* dst, SceSize dstSize, const void* src, SceUInt32* adler32);
int sceGzipDecompress(void* dst, SceSize dstSize, const void* src, SceUInt32* crc32);

// The same calls bounded by the size of the source: data that ends early is
// an error rather than a read past the source. Callers that know the size of
// what they read should use these.
int sceDeflateDecompress(void* dst, SceSize dstSize, const void* src, const void** next, SceSize srcSize);
int sceZlibDecompress(void* dst, SceSize dstSize, const void* src, SceUInt32* adler32, SceSize srcSize);
int sceGzipDecompress(void* dst, SceSize dstSize, const void* src, SceUInt32* crc32, SceSize srcSize);

namespace sce_err {
// Corrupt, truncated or unknown data and checksum mismatches.
inline constexpr int32_t kDeflateInvalidData = E(0x80000108);
// The output does not fit the buffer.
inline constexpr int32_t kDeflateOutputTooSmall = E(0x80000104);
}  // namespace sce_err
