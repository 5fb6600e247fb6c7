// The deflate library over zlib.
#include "console/deflate.h"

#include <zlib.h>

#include <algorithm>

#include "platform/module_memory.h"

namespace pf::deflate {
namespace {

// The public calls differ only in the window setting they pick and the bound they put on the
// source; Inflate does the rest in one zlib pass and keeps no state between calls. Success returns
// the count of bytes written, failure an sce_err code. A negative setting makes zlib expect bare
// deflate data, with no header or checksum.
constexpr int kRaw = -15;
constexpr int kZlib = 15;
constexpr int kGzip = 16 + 15;  // gzip only, no automatic detection

// `check` and `next` may be null, and are written only once the whole stream has inflated.
int Inflate(int window_bits, void* dst, SceSize dst_size, const void* src, size_t src_size, SceUInt32* check,
            const void** next) {
  // Only the first source byte is checked here; the callers' bound covers the rest.
  if (!dst || !pf::InModuleMemory(dst, dst_size) || !pf::InModuleMemory(src, 1)) return sce_err::kInvalidPointer;
  z_stream z{};
  z.next_in = static_cast<Bytef*>(const_cast<void*>(src));
  // avail_in is 32 bits wide: unclamped, a size of 0x100000000 would wrap to 0.
  z.avail_in = uInt(std::min<size_t>(src_size, 0xFFFFFFFFu));
  z.next_out = static_cast<Bytef*>(dst);
  z.avail_out = dst_size;
  if (inflateInit2(&z, window_bits) != Z_OK) return sce_err::kOutOfMemory;
  int r = inflate(&z, Z_FINISH);
  uLong out = z.total_out;
  uLong in = z.total_in;
  uLong sum = z.adler;  // Adler-32 for zlib data, CRC-32 for gzip
  inflateEnd(&z);
  switch (r) {
    case Z_STREAM_END:
      break;
    // With 100,000 bytes to write into 99,999, the output fills and the size is blamed; truncated
    // data that leaves room counts as invalid.
    case Z_BUF_ERROR:
      // Out of room before the end, or out of data.
      return z.avail_out == 0 && out == dst_size ? sce_err::kDeflateOutputTooSmall : sce_err::kDeflateInvalidData;
    case Z_MEM_ERROR:
      return sce_err::kOutOfMemory;
    default:
      return sce_err::kDeflateInvalidData;
  }
  if (check) *check = SceUInt32(sum);
  // zlib counts only the bytes it consumed, so this points just past the stream, at whatever
  // follows it.
  if (next) *next = static_cast<const uint8_t*>(src) + in;
  return int(out);
}

// The console's calls take no source size: reading stops at the end of the
// module memory that holds the source, at worst.
size_t SourceBound(const void* src) { return pf::ModuleBytesFrom(src); }

}  // namespace
}  // namespace pf::deflate

using pf::deflate::Inflate;
using pf::deflate::SourceBound;

int sceDeflateDecompress(void* dst, SceSize dstSize, const void* src, const void** next) {
  return Inflate(pf::deflate::kRaw, dst, dstSize, src, SourceBound(src), nullptr, next);
}
int sceZlibDecompress(void* dst, SceSize dstSize, const void* src, SceUInt32* adler32) {
  return Inflate(pf::deflate::kZlib, dst, dstSize, src, SourceBound(src), adler32, nullptr);
}
int sceGzipDecompress(void* dst, SceSize dstSize, const void* src, SceUInt32* crc32) {
  return Inflate(pf::deflate::kGzip, dst, dstSize, src, SourceBound(src), crc32, nullptr);
}

int sceDeflateDecompress(void* dst, SceSize dstSize, const void* src, const void** next, SceSize srcSize) {
  // The caller's size can only shorten the bound: 1,000 with 400 bytes left reads at most 400.
  return Inflate(pf::deflate::kRaw, dst, dstSize, src, std::min<size_t>(srcSize, SourceBound(src)), nullptr, next);
}
int sceZlibDecompress(void* dst, SceSize dstSize, const void* src, SceUInt32* adler32, SceSize srcSize) {
  return Inflate(pf::deflate::kZlib, dst, dstSize, src, std::min<size_t>(srcSize, SourceBound(src)), adler32,
                 nullptr);
}
int sceGzipDecompress(void* dst, SceSize dstSize, const void* src, SceUInt32* crc32, SceSize srcSize) {
  return Inflate(pf::deflate::kGzip, dst, dstSize, src, std::min<size_t>(srcSize, SourceBound(src)), crc32,
                 nullptr);
}
