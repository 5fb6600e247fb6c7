// DEE files in memory: the plain and packed forms as the reader unpacks
// them (with our packer's files read back), the TIM described for its
// place, and every refusal with its message.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "titles/sequoia/files/dee.h"
#include "tools/sequoia_data/sequoia_data.h"
#include "tools/timwrite/timwrite.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Header(uint32_t size, int16_t packed) {
  Bytes b(12, 0xEE);  // the bytes the reader does not read
  for (int i = 0; i < 4; ++i) b[size_t(i)] = uint8_t(size >> (8 * i));
  b[8] = uint8_t(packed);
  b[9] = uint8_t(uint16_t(packed) >> 8);
  return b;
}

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Unpacks into a buffer of `capacity`; the bytes, or the refusal.
struct Unpacked {
  int32_t result;
  Bytes bytes;
};
Unpacked Unpack(const Bytes& dee, uint32_t capacity = kDeeUnpackBuffer) {
  std::vector<uint8_t> out(capacity, 0xAA);
  uint32_t n = 0;
  const int32_t r = dee_unpack(out.data(), capacity, dee.data(), uint32_t(dee.size()), &n);
  out.resize(r == kDeeOk ? n : 0);
  return {r, out};
}

TEST(SequoiaDee, APlainFileGivesExactlyItsSizeFromOffset12) {
  const Bytes data = {1, 2, 3, 4, 5, 6, 7};
  for (uint32_t n : {0u, 1u, 6u, 7u}) {
    const Unpacked u = Unpack(Cat(Header(n, 0), data));
    ASSERT_EQ(u.result, kDeeOk) << n;
    EXPECT_EQ(u.bytes, Bytes(data.begin(), data.begin() + n)) << n;
  }
}

TEST(SequoiaDee, PackedStreamsUnpackLiteralsAndReferencesByteByByte) {
  struct Case {
    const char* what;
    Bytes stream;
    std::string out;
  };
  const Case cases[] = {
      // The last group's other flag bits (set: "literals" past the stream)
      // are never looked at.
      {"a short last group", {0xE7, 'a', 'b', 'c'}, "abc"},
      {"distance 1, length 17", {0x01, 'A', 0x0F, 0x00}, std::string(18, 'A')},
      {"a length past its distance repeats", {0x03, 'A', 'B', 0x14, 0x00}, "ABABABAB"},
      {"a reference 4096 back", {}, ""},
      // A reference that passes the size counts only up to it.
      {"the size ends a reference", {0x01, 'z', 0x0F, 0x00}, "zzzz"},
      {"a second group", {0xFF, '0', '1', '2', '3', '4', '5', '6', '7', 0x01, '8'}, "012345678"},
  };
  for (const Case& c : cases) {
    Bytes stream = c.stream;
    std::string want = c.out;
    if (stream.empty()) {
      // 4096 literals, then a reference to the first of them.
      for (int g = 0; g < 512; ++g) {
        stream.push_back(0xFF);
        for (int i = 0; i < 8; ++i) stream.push_back(uint8_t('a' + (8 * g + i) % 26));
      }
      stream.insert(stream.end(), {0x00, 0xF1, 0xFF});  // length 3, distance 4096
      for (int i = 0; i < 4096; ++i) want += char('a' + i % 26);
      want += "abc";
    }
    const Unpacked u = Unpack(Cat(Header(uint32_t(want.size()), 1), stream));
    ASSERT_EQ(u.result, kDeeOk) << c.what;
    EXPECT_EQ(std::string(u.bytes.begin(), u.bytes.end()), want) << c.what;
  }
}

TEST(SequoiaDee, OurPackerWritesWhatTheReaderUnpacks) {
  using sequoia_data::Module;
  const std::vector<sequoia_data::DataFile> sequoia = sequoia_data::StartImages(false, Module::kSequoia);
  const std::vector<sequoia_data::DataFile> ginkgo = sequoia_data::StartImages(false, Module::kGinkgo);
  ASSERT_EQ(ginkgo.size(), sequoia.size());
  for (const auto* files : {&sequoia, &ginkgo}) {
    for (const sequoia_data::DataFile& f : *files) {
      ASSERT_LE(f.bytes.size(), kDeeFileBuffer) << f.path;
      const Unpacked u = Unpack(f.bytes);
      ASSERT_EQ(u.result, kDeeOk) << f.path;
      const bool packed = f.bytes[8] != 0;
      const Bytes plain = sequoia_data::DeeFile(u.bytes, false);
      EXPECT_EQ(Unpack(plain).bytes, u.bytes) << f.path;
      EXPECT_EQ(sequoia_data::DeeFile(u.bytes, packed), f.bytes) << f.path;
    }
  }
  // GINKGO's images lie in its folder and have a look of their own: its
  // craft sheet, terrain, sea, menu font and card differ from SEQUOIA's;
  // the title text's bank (CHAR) and the seven-pixel font are the same.
  for (size_t row = 0; row < ginkgo.size(); ++row) {
    EXPECT_EQ(ginkgo[row].path.rfind("PSP_GAME/USRDIR/GINKGO/PSX_DATA/", 0), 0u) << ginkgo[row].path;
    const bool own = row != 0 && row != 12;
    EXPECT_EQ(Unpack(ginkgo[row].bytes).bytes != Unpack(sequoia[row].bytes).bytes, own) << row;
  }
  // Runs, repeats and noise.
  Bytes raw;
  for (int i = 0; i < 20000; ++i) raw.push_back(uint8_t(i % 7 == 0 ? i * 37 : i < 5000 ? 0 : i / 300));
  EXPECT_EQ(Unpack(sequoia_data::DeeFile(raw, true)).bytes, raw);
}

// A TIM of w x h 16-bit pixels with `colours` colours (none for 0).
Bytes Tim(int16_t w, int16_t h, int colours) {
  timwrite::Image t;
  t.mode = 0;
  t.rect = {512, 0, w, h};
  t.pixels.assign(size_t(w) * size_t(h), 0x1234);
  t.has_clut = colours > 0;
  if (t.has_clut) {
    t.clut_rect = {0, 485, int16_t(colours), 1};
    for (int i = 0; i < colours; ++i) t.colours.push_back(uint16_t(0x8000 | i));
  }
  return timwrite::Encode(t);
}

struct Opened {
  int32_t result;
  std::string message;
  DeeImage image{};
  Bytes buffer;  // what the image points into
};
Opened Open(const Bytes& dee, DeePlace place, int32_t clut_row, uint32_t capacity = kDeeUnpackBuffer) {
  Opened o;
  o.buffer.resize(capacity);
  DeeDetail detail;
  o.result =
      dee_open_image(dee.data(), uint32_t(dee.size()), o.buffer.data(), capacity, place, clut_row, &o.image, &detail);
  char text[160];
  dee_refusal_text(o.result, detail, text, sizeof text);
  o.message = text;
  return o;
}

TEST(SequoiaDee, EachRefusalNamesItsReason) {
  const Bytes tim = Tim(8, 4, 256);
  Bytes before_start = Cat(Header(8, 1), {0x00, 0x10, 0x00});  // distance 2 at the first byte
  struct Case {
    const char* what;
    Bytes dee;
    DeePlace place;
    int32_t clut_row;
    uint32_t capacity;
    int32_t result;
    const char* message;
  };
  const Case cases[] = {
      {"no header", {1, 2, 3}, {512, 0, 8, 4}, -1, kDeeUnpackBuffer, kDeeNoHeader,
       "3 bytes, shorter than its 12-byte header"},
      {"too large", Cat(Header(262145, 0), tim), {512, 0, 8, 4}, -1, kDeeUnpackBuffer, kDeeTooLarge,
       "unpacks to 262145 bytes, more than the 262144 of the unpack buffer"},
      {"plain and short", Cat(Header(uint32_t(tim.size() + 1), 0), tim), {512, 0, 8, 4}, -1, kDeeUnpackBuffer,
       kDeePlainShort, "shorter than its header and the"},
      {"a stream that ends", Cat(Header(10, 1), {0xFF, 'a', 'b'}), {512, 0, 8, 4}, -1, kDeeUnpackBuffer,
       kDeeStreamEnds, "its packed data ends before the 10 bytes it unpacks to"},
      {"a reference cut short", Cat(Header(10, 1), {0x01, 'a', 0x10}), {512, 0, 8, 4}, -1, kDeeUnpackBuffer,
       kDeeStreamEnds, "ends before"},
      {"a reference before the start", before_start, {512, 0, 8, 4}, -1, kDeeUnpackBuffer, kDeeBeforeStart,
       "refers to bytes before the start of the image"},
      {"not a TIM", Cat(Header(8, 0), Bytes(8, 0)), {512, 0, 8, 4}, -1, kDeeUnpackBuffer, kDeeNotTim,
       "not a TIM image whose blocks fit its 8 bytes"},
      {"a TIM cut short", sequoia_data::DeeFile(Bytes(tim.begin(), tim.end() - 2), true), {512, 0, 8, 4}, -1,
       kDeeUnpackBuffer, kDeeNotTim, "not a TIM image"},
      {"too few texels", sequoia_data::DeeFile(tim, true), {512, 0, 8, 5}, -1, kDeeUnpackBuffer, kDeeFewTexels,
       "its picture holds 128 texels, fewer than the 160 of its place"},
      {"too few colours", sequoia_data::DeeFile(Tim(8, 4, 16), false), {512, 0, 8, 4}, 485, kDeeUnpackBuffer,
       kDeeFewColours, "its colour table holds 16 colours, fewer than the 256 of a palette row"},
      {"no colours", sequoia_data::DeeFile(Tim(8, 4, 0), false), {512, 0, 8, 4}, 485, kDeeUnpackBuffer,
       kDeeFewColours, "holds 0 colours"},
  };
  for (const Case& c : cases) {
    const Opened o = Open(c.dee, c.place, c.clut_row, c.capacity);
    EXPECT_EQ(o.result, c.result) << c.what;
    EXPECT_NE(o.message.find(c.message), std::string::npos) << c.what << ": " << o.message;
  }
  // Without a palette row the colours are not asked for; a smaller place
  // takes what it needs.
  EXPECT_EQ(Open(sequoia_data::DeeFile(Tim(8, 4, 16), false), {512, 0, 8, 4}, -1).result, kDeeOk);
  EXPECT_EQ(Open(sequoia_data::DeeFile(tim, false), {512, 0, 4, 4}, 485).result, kDeeOk);
}

TEST(SequoiaDee, APaletteRowsColoursLoseTheirSemiTransparencyBitInTheImage) {
  const std::vector<sequoia_data::DataFile> files = sequoia_data::StartImages(true);
  for (int row : {10, 11}) {
    const SequoiaStartImage& start = sequoia_start_images[row];
    ASSERT_NE(start.clut_row, -1);
    const Opened o = Open(files[size_t(row)].bytes, start.place, start.clut_row);
    ASSERT_EQ(o.result, kDeeOk) << row;
    for (int k = 0; k < 256; ++k) {
      const uint16_t c = uint16_t(o.image.colours[2 * k] | o.image.colours[2 * k + 1] << 8);
      EXPECT_EQ(c, sequoia_data::CoordinateColour(row, k) & 0x7FFF) << row << " colour " << k;
    }
  }
}

}  // namespace
