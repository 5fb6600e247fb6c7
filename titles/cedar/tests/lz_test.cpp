// CEDAR's two LZ forms and the streamed graphics' chunk files: references
// that overlap, reach before the output or outrun the size; blocks refused
// for their buffer or their stream; the builder's packers read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "titles/cedar/graphics/lz.h"
#include "tools/cedar_data/lz_pack.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }
Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Words, little-endian.
Bytes Words(std::initializer_list<uint16_t> ws) {
  Bytes b;
  for (uint16_t w : ws) b.insert(b.end(), {uint8_t(w), uint8_t(w >> 8)});
  return b;
}

constexpr uint8_t kCanary = 0xcd;

struct Case {
  const char* what;
  Bytes block;
  uint32_t capacity;
  Bytes out;            // what the output starts with (the rest keeps the canary)
  const char* refused;  // a part of the reason, or null
};

template <class Unpack>
void RunCases(const std::vector<Case>& cases, Unpack unpack) {
  for (const Case& c : cases) {
    Bytes out(64, kCanary);
    const char* why = unpack(c.block.data(), uint32_t(c.block.size()), out.data(), c.capacity);
    if (c.refused == nullptr) {
      EXPECT_EQ(why, nullptr) << c.what << ": " << why;
    } else {
      ASSERT_NE(why, nullptr) << c.what;
      EXPECT_NE(std::string(why).find(c.refused), std::string::npos) << c.what << ": " << why;
    }
    Bytes expected = c.out;
    expected.resize(64, kCanary);
    EXPECT_EQ(out, expected) << c.what;
  }
}

TEST(CedarLz, ByteFormReferencesRepeatReachBeforeTheStartAndStopAtTheSize) {
  const Bytes a35(35, 'A');
  RunCases(
      {
          // flags 01: a literal, then length 34 at distance 1.
          {"distance 1, length 34", Cat(Le32(35), {0x01, 'A', 0x3f, 0x00}), 64, a35, nullptr},
          // two literals, then 3 from 4 back: two before the start.
          {"before the start", Cat(Le32(5), {0x03, 'A', 'B', 0x80, 0x00}), 64, {'A', 'B', 0, 0, 'A'}, nullptr},
          {"a length cut to what is left", Cat(Le32(4), {0x01, 'Z', 0x27, 0x00}), 64, {'Z', 'Z', 'Z', 'Z'}, nullptr},
          {"size 0", Le32(0), 64, {}, nullptr},
          {"larger than its buffer", Cat(Le32(10), {0xff, 1, 2, 3, 4, 5, 6, 7, 8, 0xff, 9, 10}), 9, {}, "buffer"},
          {"a stream that ends", Cat(Le32(10), {0xff, 1, 2}), 64, {1, 2}, "ends early"},
          {"a reference cut in two", Cat(Le32(10), {0x01, 1, 0x27}), 64, {1}, "ends early"},
          {"no size", {1, 2, 3}, 64, {}, "ends early"},
      },
      cedar_lz_unpack);
}

TEST(CedarLz, WordFormFlagsFromTheLowByteAndStopsAtTheSize) {
  RunCases(
      {
          // Eight flags a word, from its low byte: after eight literals the
          // next word holds flags again (a reference of 2 at distance 1).
          {"flags from the low byte", Cat(Le32(20), Words({0xffff, 1, 2, 3, 4, 5, 6, 7, 8, 0x0000, 0x0020})), 64,
           {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 8, 0, 8, 0}, nullptr},
          {"before the start", Cat(Le32(6), Words({0x0001, 0x1111, 0x0060})), 64, {0x11, 0x11, 0, 0, 0, 0}, nullptr},
          // A count of 5 stops with the size.
          {"the output reaches the size", Cat(Le32(4), Words({0x0001, 0xbeef, 0x0023})), 64, {0xef, 0xbe, 0xef, 0xbe}, nullptr},
          {"size 0", Cat(Le32(0), Words({0x0001, 0x1111})), 64, {}, nullptr},
          {"a negative size", Cat(Le32(0xfffffffe), Words({0x0001, 0x1111})), 64, {}, nullptr},
          // An odd size writes whole words.
          {"an odd size", Cat(Le32(3), Words({0x0003, 0x0102, 0x0304})), 64, {2, 1, 4, 3}, nullptr},
          {"larger than its buffer", Cat(Le32(8), Words({0x000f, 1, 2, 3, 4})), 7, {}, "buffer"},
          {"a stream that ends", Cat(Le32(8), Words({0x000f, 0x0101})), 64, {1, 1}, "ends early"},
      },
      cedar_lz16_unpack);
}

TEST(CedarLz, TheBuildersPackedBlocksUnpackToTheirBytes) {
  std::vector<Bytes> raws = {{}, {7}, Bytes(5000, 0), Bytes(3, 9)};
  Bytes mixed(4096);
  for (size_t i = 0; i < mixed.size(); ++i) mixed[i] = uint8_t((i * 2654435761u >> 13) % 7 == 0 ? i * 31 : i / 64);
  raws.push_back(mixed);
  for (const Bytes& raw : raws) {
    Bytes out(raw.size() + 2, kCanary);
    const Bytes bytes = cedardata::PackBytes(raw);
    EXPECT_EQ(cedar_lz_unpack(bytes.data(), uint32_t(bytes.size()), out.data(), uint32_t(raw.size())), nullptr);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + long(raw.size())), raw) << raw.size();
    const Bytes words = cedardata::PackWords(raw);
    EXPECT_EQ(cedar_lz16_unpack(words.data(), uint32_t(words.size()), out.data(), uint32_t(raw.size() + 1)), nullptr);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + long(raw.size())), raw) << raw.size();
  }
}

TEST(CedarLz, ChunksAreTakenOnlyFromInsideTheBytesRead) {
  // Count 2 (the count word's high byte is not read): chunk 0 at 0, chunk 1 at 10.
  const Bytes chunk0 = Cat(Le32(2), Words({0x0001, 0x4444}));
  const Bytes chunk1 = Cat(Le32(2), Words({0x0001, 0x5555}));
  const Bytes file = Cat(Cat(Cat(Cat({0, 0, 2, 0x7f}, Le32(0)), Le32(10)), Cat(chunk0, {0, 0})), chunk1);
  struct ChunkCase {
    const char* what;
    Bytes file;
    int32_t chunk;
    const char* refused;
    uint8_t first;
  };
  Bytes far = file;
  far[8] = 0xff;  // chunk 1 far away
  const ChunkCase cases[] = {
      {"chunk 0", file, 0, nullptr, 0x44},
      {"chunk 1", file, 1, nullptr, 0x55},
      {"past the count", file, 2, "no such chunk", kCanary},
      {"a negative chunk", file, -1, "no such chunk", kCanary},
      {"offsets past the data", Bytes(file.begin(), file.begin() + 10), 0, "offsets", kCanary},
      {"an offset past the data", far, 1, "past the data read", kCanary},
      {"a chunk cut short", Bytes(file.begin(), file.end() - 1), 1, "ends early", kCanary},
      {"no header", {0, 0}, 0, "shorter than its header", kCanary},
  };
  for (const ChunkCase& c : cases) {
    Bytes out(8, kCanary);
    const char* why = cedar_chunk_unpack(c.file.data(), uint32_t(c.file.size()), c.chunk, out.data(), 8);
    if (c.refused == nullptr) EXPECT_EQ(why, nullptr) << c.what << ": " << why;
    else EXPECT_NE(std::string(why == nullptr ? "" : why).find(c.refused), std::string::npos) << c.what;
    EXPECT_EQ(out[0], c.first) << c.what;
  }
  EXPECT_EQ(cedar_chunk_offset(file.data(), 1), 10u);
}

}  // namespace
