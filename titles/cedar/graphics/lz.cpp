/*
 * Unpacks the two packed forms and picks single chunks out of a chunk file. cedar_chunk_unpack
 * checks the header, finds the chunk and hands the rest of the file to cedar_lz16_unpack. Both
 * unpackers test the size against the output first, then read through Stream, whose bound ends a
 * short block with a reason. A reason is a constant string, so no caller frees it, and what was
 * written before an early end stays in the output.
 */
#include "titles/cedar/graphics/lz.h"

#include "platform/byte_order.h"

namespace {

constexpr const char* kTooBig = "its size is more than its buffer holds";
constexpr const char* kRanOut = "its packed stream ends early";

// The stream after a block's 4-byte size: bytes or words, read with a bound.
struct Stream {
  const uint8_t* p;
  uint32_t left;
  bool Byte(uint32_t& v) {
    if (left < 1) return false;
    v = *p++;
    --left;
    return true;
  }
  bool Word(uint32_t& v) {
    if (left < 2) return false;
    v = pf::Le16(p);
    p += 2;
    left -= 2;
    return true;
  }
};

}  // namespace

uint32_t cedar_lz_size(const uint8_t* block, uint32_t extent) { return extent < 4 ? 0 : pf::Le32(block); }

uint32_t cedar_lz16_written(const uint8_t* block, uint32_t extent) {
  // Read as signed: a size with the top bit set counts as empty. Size 5 gives 6.
  const int32_t size = int32_t(cedar_lz_size(block, extent));
  return size <= 0 ? 0 : (uint32_t(size) + 1) & ~1u;
}

const char* cedar_lz_unpack(const uint8_t* block, uint32_t extent, uint8_t* out, uint32_t capacity) {
  if (extent < 4) return kRanOut;
  uint32_t n = pf::Le32(block);
  if (n > capacity) return kTooBig;
  Stream in{block + 4, extent - 4};
  uint32_t at = 0, flags = 0;
  while (n != 0) {
    flags >>= 1;
    if (!(flags & 0x100)) {
      uint32_t b;
      if (!in.Byte(b)) return kRanOut;
      // The ones above the flags count them: after eight shifts bit 8 is clear and the next byte
      // is fetched.
      flags = b | 0xff00;
    }
    uint32_t b0, b1;
    if (flags & 1) {
      if (!in.Byte(b0)) return kRanOut;
      out[at++] = uint8_t(b0);
      --n;
      continue;
    }
    if (!in.Byte(b0) || !in.Byte(b1)) return kRanOut;
    uint32_t length = (b0 & 31) + 3;
    // b0 = 0x45, b1 = 1 give 0x145: distance 10, length 5 + 3 = 8.
    const uint32_t distance = (b0 | b1 << 8) >> 5;
    // Cutting the length to what is left keeps every write inside the size checked above.
    if (length > n) length = n;
    n -= length;
    for (; length != 0; --length, ++at) out[at] = at >= distance ? out[at - distance] : 0;
  }
  return nullptr;
}

const char* cedar_lz16_unpack(const uint8_t* block, uint32_t extent, uint8_t* out, uint32_t capacity) {
  if (extent < 4) return kRanOut;
  int64_t size = int32_t(pf::Le32(block));
  if (size > 0 && cedar_lz16_written(block, extent) > capacity) return kTooBig;
  Stream in{block + 4, extent - 4};
  uint32_t at = 0, flags = 0;  // `at` counts words
  auto put = [&](uint32_t w) {
    out[2 * at] = uint8_t(w);
    out[2 * at + 1] = uint8_t(w >> 8);
    ++at;
    size -= 2;
  };
  while (size > 0) {
    flags >>= 1;
    if (!(flags & 0x100)) {
      uint32_t w;
      if (!in.Word(w)) return kRanOut;
      flags = (w & 0xff) | 0xff00;
    }
    uint32_t w;
    if (!in.Word(w)) return kRanOut;
    if (flags & 1) {
      put(w);
      continue;
    }
    const uint32_t distance = w >> 5;
    // The copy stops with the size, not at the end of its count.
    for (uint32_t count = (w & 31) + 2; count != 0 && size > 0; --count) {
      put(at >= distance ? uint32_t(out[2 * (at - distance)] | out[2 * (at - distance) + 1] << 8) : 0);
    }
  }
  return nullptr;
}

uint32_t cedar_chunk_offset(const uint8_t* file, int32_t i) { return pf::Le32(file + 4 * (int64_t(i) + 1)); }

const char* cedar_chunk_unpack(const uint8_t* file, uint32_t bytes, int32_t chunk, uint8_t* out, uint32_t capacity) {
  if (bytes < 4) return "the file is shorter than its header";
  const uint32_t count = file[2];
  const uint32_t header = 4 + 4 * count;
  if (header > bytes) return "its offsets run past the data read";
  if (chunk < 0 || uint32_t(chunk) >= count) return "it has no such chunk";
  // In 64 bits a huge offset cannot wrap round to a place inside the file. With 3 chunks the
  // header is 16 bytes, so offset 32 means byte 48.
  const uint64_t at = uint64_t(header) + cedar_chunk_offset(file, chunk);
  if (at >= bytes) return "the chunk lies past the data read";
  return cedar_lz16_unpack(file + at, uint32_t(bytes - at), out, capacity);
}
