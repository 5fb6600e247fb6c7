// The sprite patterns' decoder on hand-made streams (each item form, each
// refusal) and on every pattern the data builder encodes, plain and
// mirrored; the decode queue leaves a refused pattern unuploaded.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "titles/damson/draw/pattern_lz.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/system/data_layout.h"
#include "tools/damson_data/banks.h"
#include "tools/damson_data/pattern_pack.h"

namespace {

using Words = std::vector<uint16_t>;

std::vector<uint8_t> Bytes(const Words& w) {
  std::vector<uint8_t> b(w.size() * 2);
  for (size_t i = 0; i < w.size(); ++i) pf::PutLe16(&b[2 * i], w[i]);
  return b;
}

struct Decoded {
  // Null when the stream was accepted, otherwise the decoder's reason; the words written before a
  // refusal are still in out.
  const char* refused;
  Words out;
};

// The stream decoded into `capacity` words (all 0xEEEE before).
Decoded Decode(const Words& stream, uint32_t capacity, uint32_t mode, uint32_t extent_words = ~0u) {
  const std::vector<uint8_t> in = Bytes(stream);
  std::vector<uint8_t> out(size_t(capacity) * 2, 0xEE);
  uint32_t words = 0;
  // The extent is given in words and cut to the stream's length. The default ~0u wraps to
  // 0xFFFFFFFE when doubled, still more than any stream here, so it means the whole stream.
  const uint32_t extent = std::min<uint32_t>(uint32_t(in.size()), extent_words * 2);
  const char* r = pattern_lz_expand(in.data(), extent, out.data(), uint32_t(out.size()), mode, &words);
  Decoded d{r, {}};
  for (uint32_t i = 0; i < words; ++i) d.out.push_back(pf::Le16(&out[2 * size_t(i)]));
  return d;
}

// The 4-bit pixels of each 16-pixel group in reverse order.
Words PixelsMirrored(const Words& w) {
  // The length must be a multiple of four words, since a part group's pixels would land past the
  // end. Pixel 0 goes to place 15, so a group's first word 0x1234 ends up as its fourth, 0x4321.
  Words m(w.size());
  auto pixel = [&](size_t p) { return (w[p / 4] >> (4 * (p % 4))) & 15; };
  for (size_t p = 0; p < w.size() * 4; ++p) {
    const size_t q = p / 16 * 16 + 15 - p % 16;
    m[q / 4] = uint16_t(m[q / 4] | pixel(p) << (4 * (q % 4)));
  }
  return m;
}

Words Repeat(uint16_t w, size_t n) { return Words(n, w); }
Words Cat(Words a, const Words& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Sixteen different words, so one in the wrong place shows; as literals they use up all 16 bits of
// one flag word.
Words Sixteen() {
  Words w;
  for (uint16_t i = 0; i < 16; ++i) w.push_back(uint16_t(0x1234 + 0x1111 * i));
  return w;
}

TEST(PatternLz, EachItemFormDecodes) {
  // Flag bits are taken from the top, 0 for a literal and 1 for a reference. A reference word has
  // its length in the top 5 bits and its offset back, in words, in the low 11: 0x2002 copies 4
  // words from 2 back. Length 0 means the next word holds the length, offset 0 writes zeros, and
  // two zero words end the stream.
  const struct {
    const char* name;
    Words stream, want;
  } cases[] = {
      {"the end mark alone", {0x8000, 0, 0}, {}},
      {"sixteen literals, then a new flag word", Cat(Cat({0x0000}, Sixteen()), {0x8000, 0, 0}), Sixteen()},
      {"0x0801 repeats the previous word once", {0x6000, 0xABCD, 0x0801, 0, 0}, {0xABCD, 0xABCD}},
      {"0xf801 repeats it 31 times", {0x6000, 0xABCD, 0xF801, 0, 0}, Repeat(0xABCD, 32)},
      {"0x0800 writes one zero word", {0xC000, 0x0800, 0, 0}, {0}},
      {"the two-word form of offset 0 writes zeros", {0xC000, 0x0000, 0x0005, 0, 0}, Repeat(0, 5)},
      {"an overlapping reference repeats a pair", {0x3000, 1, 2, 0x2002, 0, 0}, {1, 2, 1, 2, 1, 2}},
      {"the two-word form past 31 words", {0x6000, 7, 0x0001, 40, 0, 0}, Repeat(7, 41)},
  };
  for (const auto& c : cases) {
    const Decoded d = Decode(c.stream, 64, 0);
    EXPECT_EQ(d.refused, nullptr) << c.name;
    EXPECT_EQ(d.out, c.want) << c.name;
  }
}

TEST(PatternLz, MirroredLiteralsAndReferencesReverseEachGroupsPixels) {
  const Decoded plain = Decode(Cat(Cat({0x0000}, Sixteen()), {0x8000, 0, 0}), 16, 0);
  const Decoded mirrored = Decode(Cat(Cat({0x0000}, Sixteen()), {0x8000, 0, 0}), 16, 1);
  ASSERT_EQ(mirrored.refused, nullptr);
  EXPECT_EQ(mirrored.out[3], 0x4321) << "word 0 of a group lands at word 3 reversed";
  EXPECT_EQ(mirrored.out, PixelsMirrored(plain.out));
  // A reference copies mirrored words, its offset counted unmirrored; bit 1
  // of the mode changes nothing.
  const Words stream = {0x1C00, 0x1234, 0x5678, 0x9ABC, 0x1803, 0x0000, 0x0006, 0, 0};
  // The flags 0x1C00 give three literals, then three references: 3 words from 3 back, 6 zeros and
  // the end. Mirrored, word 3 lands at place 0 and its source, word 0, lies at place 3, so the
  // copy must map both positions and not reverse the pixels a second time.
  const Decoded p = Decode(stream, 16, 0), m = Decode(stream, 16, 1);
  ASSERT_EQ(p.out, (Words{0x1234, 0x5678, 0x9ABC, 0x1234, 0x5678, 0x9ABC, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m.out, PixelsMirrored(p.out));
  EXPECT_EQ(Decode(stream, 16, 2).out, p.out);
  EXPECT_EQ(Decode(stream, 16, 3).out, m.out);
}

TEST(PatternLz, ABadStreamStopsWhereItShould) {
  const struct {
    const char* name;
    Words stream;
    uint32_t capacity, mode, extent;
    const char* reason;
    // How many words are out before the refusal. A run is checked whole before it is copied, so in
    // a buffer of 16 a literal and a run of 31 leave 1 word. Mirrored in a buffer of 6, the fifth
    // word would land at place 7, which leaves 4.
    size_t written;
  } cases[] = {
      {"no end mark", {0x0000, 1, 2, 3}, 64, 0, ~0u, "past its end", 3},
      {"a flag word and nothing else", {0x0000}, 64, 0, ~0u, "past its end", 0},
      {"a length word cut off", {0x4000, 5, 0x0003}, 64, 0, ~0u, "past its end", 1},
      {"the extent ends before the end mark", {0x6000, 5, 0xF801, 0, 0}, 64, 0, 3, "past its end", 32},
      {"a run past the buffer", {0x6000, 5, 0xF801, 0, 0}, 16, 0, ~0u, "past its buffer", 1},
      {"zeros past the buffer", {0xC000, 0, 17, 0, 0}, 16, 0, ~0u, "past its buffer", 0},
      {"a literal past the buffer", {0x0000, 1, 2, 3}, 2, 0, ~0u, "past its buffer", 2},
      {"mirrored, a part group at the end", {0x0000, 1, 2, 3, 4, 5}, 6, 1, ~0u, "past its buffer", 4},
      {"a reference before the start", {0x8000, 0x0801, 0, 0}, 64, 0, ~0u, "before the pattern's start", 0},
      {"a reference one word too far back", {0x6000, 9, 0x0802, 0, 0}, 64, 0, ~0u, "before the pattern's start", 1},
      {"a reference of no length", {0x8000, 0x0005, 0x0000, 0, 0}, 64, 0, ~0u, "no length", 0},
      {"a mode above 3", {0x0000, 1, 2, 3}, 64, 4, ~0u, "mode above 3", 0},
  };
  for (const auto& c : cases) {
    const Decoded d = Decode(c.stream, c.capacity, c.mode, c.extent);
    // This must stop the test on null, because the next line builds a std::string from the reason.
    ASSERT_NE(d.refused, nullptr) << c.name;
    EXPECT_NE(std::string(d.refused).find(c.reason), std::string::npos) << c.name << ": " << d.refused;
    EXPECT_EQ(d.out.size(), c.written) << c.name;
  }
  // A mode above 3 writes nothing at all.
  std::vector<uint8_t> out(8, 0xEE);
  const std::vector<uint8_t> in = Bytes({0x0000, 1, 2, 3, 4});
  // Called directly because Decode hands back only the words reported as written, while this looks
  // at the buffer's own bytes.
  pattern_lz_expand(in.data(), uint32_t(in.size()), out.data(), 8, 5);
  EXPECT_EQ(out, std::vector<uint8_t>(8, 0xEE));
}

// The encoder's streams of long zero runs, long repeats, repeats farther
// back than its window and plain noise decode back whole.
TEST(PatternLz, TheEncodersStreamsDecodeBack) {
  Words noise;
  uint32_t x = 12345;
  // A fixed seed and wrapping 32-bit arithmetic give the same noise on every run.
  for (int i = 0; i < 5000; ++i) noise.push_back(uint16_t((x = x * 1103515245u + 12345u) >> 16));
  // 70000 words are more than a 16-bit length can hold, so such a run needs a second reference.
  // The second copy of the noise lies 5000 words after the first, beyond the 2047 that an 11-bit
  // offset reaches.
  const Words cases[] = {
      {},
      {0},
      Repeat(0, 70000),
      Repeat(0x1111, 70000),
      Cat(Cat(Sixteen(), Repeat(0, 3000)), Sixteen()),
      Cat(Cat(noise, noise), Repeat(3, 40)),
  };
  for (const Words& w : cases) {
    const Words stream = damson_data::PatternStream(w);
    // The buffer is exactly as long as the input, so a stream that decodes to even one word too
    // many is refused.
    const Decoded d = Decode(stream, uint32_t(w.size()), 0);
    EXPECT_EQ(d.refused, nullptr) << w.size();
    EXPECT_EQ(d.out, w) << w.size();
  }
  // One flag word, two references of two words each and the two-word end mark make 7.
  EXPECT_LE(damson_data::PatternStream(Repeat(0, 70000)).size(), 8u) << "two references and the end";
}

// Every frame of the fighters' and the common frame bank, decoded from the
// bank as the queue does (into its height x 128 bytes), gives the builder's
// pixels, mirrored in mode 1.
TEST(PatternLz, EveryBuiltPatternDecodesBackInBothModes) {
  size_t raw = 0, packed = 0;
  for (int b = 0; b <= 12; ++b) {
    const std::vector<uint8_t> file = b < 12 ? damson_data::FighterBank(b) : damson_data::CommonPatternFile();
    // A fighter's file begins with its frame bank, while the common file, taken as number 12,
    // stores the bank's offset.
    const uint32_t at = b < 12 ? 0 : pf::Le32(&file[damson_layout::kCpFrameBank]);
    FrameBank bank{};
    ASSERT_TRUE(frame_bank_check(file.data(), uint32_t(file.size()), at, bank)) << b;
    const std::vector<Words> want = damson_data::FramePatterns(b);
    ASSERT_EQ(want.size(), bank.frame_count) << b;
    packed += bank.pattern_bytes / 2;
    for (uint32_t i = 0; i < bank.frame_count; ++i) {
      const FrameRecord f = frame_record(bank.frames + i * damson_layout::kFrameRecordBytes);
      // A row is 128 bytes, so 64 words.
      ASSERT_EQ(size_t(f.upload_height) * 64, want[i].size()) << b << " " << i;
      raw += want[i].size();
      // The extent reaches to the end of the bank's patterns, not of this one, so it is the end
      // mark that stops the decoder.
      const uint32_t extent = bank.pattern_bytes - f.pattern_offset;
      for (uint32_t mode : {0u, 1u}) {
        // Sized to the frame exactly, so a pattern that runs over its height is refused.
        std::vector<uint8_t> out(want[i].size() * 2);
        ASSERT_EQ(pattern_lz_expand(bank.patterns + f.pattern_offset, extent, out.data(), uint32_t(out.size()), mode),
                  nullptr)
            << b << " " << i;
        Words got(want[i].size());
        for (size_t k = 0; k < got.size(); ++k) got[k] = pf::Le16(&out[2 * k]);
        ASSERT_EQ(got, mode == 0 ? want[i] : PixelsMirrored(want[i])) << b << " " << i << " mode " << mode;
      }
    }
  }
  // Both sums are in words: pattern_bytes was halved when it was added.
  EXPECT_LT(packed * 4, raw) << "the placeholder patterns pack to under a quarter";
}

}  // namespace
