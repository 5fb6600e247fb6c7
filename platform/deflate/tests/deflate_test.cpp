// The deflate library: gzip, zlib and raw data inflate; too small an output
// buffer, corrupt and truncated data are errors that touch nothing outside
// the buffers.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/deflate.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Compress(const Bytes& in, int window_bits) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  Bytes out(deflateBound(&z, uLong(in.size())) + 32);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = uInt(in.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

Bytes Text(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t("graphics data image "[i % 20] + (i / 997) % 3);
  return b;
}

// Module memory holding `b` exactly.
uint8_t* Place(const Bytes& b) {
  auto* p = new uint8_t[b.size()];
  std::memcpy(p, b.data(), b.size());
  return p;
}

// An output buffer with guard bytes after its `size` usable ones.
struct Out {
  explicit Out(size_t usable) : size(usable), p(new uint8_t[usable + 64]) { std::memset(p, 0xEE, usable + 64); }
  bool GuardIntact() const {
    for (size_t i = 0; i < 64; ++i) {
      if (p[size + i] != 0xEE) return false;
    }
    return true;
  }
  size_t size;
  uint8_t* p;
};

TEST(Deflate, AGzipFileInflatesWithItsChecksum) {
  Bytes plain = Text(300000);
  Bytes gz = Compress(plain, 16 + 15);
  uint8_t* src = Place(gz);
  Out out(0x400000);
  SceUInt32 crc = 0;
  ASSERT_EQ(sceGzipDecompress(out.p, SceSize(out.size), src, &crc, SceSize(gz.size())), int(plain.size()));
  EXPECT_EQ(std::memcmp(out.p, plain.data(), plain.size()), 0);
  EXPECT_EQ(crc, crc32(0, plain.data(), uInt(plain.size())));
  // The console's form, without the source size, reads the same.
  EXPECT_EQ(sceGzipDecompress(out.p, SceSize(out.size), src, nullptr), int(plain.size()));
}

TEST(Deflate, ZlibAndRawDataInflateAndSayWhereTheyEnd) {
  Bytes plain = Text(5000);
  Bytes zl = Compress(plain, 15);
  Out out(5000);
  SceUInt32 adler = 0;
  EXPECT_EQ(sceZlibDecompress(out.p, 5000, Place(zl), &adler, SceSize(zl.size())), 5000);
  EXPECT_EQ(adler, adler32(1, plain.data(), 5000));
  Bytes raw = Compress(plain, -15);
  raw.push_back(0x42);  // what follows the data
  uint8_t* src = Place(raw);
  const void* next = nullptr;
  EXPECT_EQ(sceDeflateDecompress(out.p, 5000, src, &next, SceSize(raw.size())), 5000);
  EXPECT_EQ(next, src + raw.size() - 1);
  EXPECT_EQ(std::memcmp(out.p, plain.data(), 5000), 0);
}

TEST(Deflate, TooSmallAnOutputCorruptAndTruncatedDataAreErrors) {
  Bytes plain = Text(100000);
  Bytes gz = Compress(plain, 16 + 15);
  // Output one byte short: an error, and nothing written past the buffer.
  Out small(plain.size() - 1);
  EXPECT_EQ(sceGzipDecompress(small.p, SceSize(small.size), Place(gz), nullptr, SceSize(gz.size())),
            sce_err::kDeflateOutputTooSmall);
  EXPECT_TRUE(small.GuardIntact());

  Out out(plain.size());
  struct Case {
    const char* what;
    size_t at;  // byte to change; npos: cut the data in half instead
    uint8_t value;
  };
  const Case cases[] = {
      {"not gzip", 0, 0x00},
      {"unknown method", 2, 0x07},
      {"bad block type", 10, 0xFF},
      {"checksum", gz.size() - 6, 0x00},
      {"truncated", std::string::npos, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bad = gz;
    if (c.at == std::string::npos) {
      bad.resize(bad.size() / 2);
    } else {
      bad[c.at] ^= c.value ? c.value : 0xFF;
    }
    EXPECT_EQ(sceGzipDecompress(out.p, SceSize(out.size), Place(bad), nullptr, SceSize(bad.size())),
              sce_err::kDeflateInvalidData);
    EXPECT_TRUE(out.GuardIntact());
  }
  // Buffers outside module memory are refused.
  uint8_t local[16];
  EXPECT_EQ(sceGzipDecompress(local, 16, Place(gz), nullptr), sce_err::kInvalidPointer);
  EXPECT_EQ(sceGzipDecompress(out.p, 16, local, nullptr), sce_err::kInvalidPointer);
}

}  // namespace
