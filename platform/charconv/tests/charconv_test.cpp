// Character-code conversion between UTF-8, UTF-16 and Shift-JIS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/charconv.h"

namespace {

// "Aあ日本" in each code.
const char kUtf8[] = "A\xE3\x81\x82\xE6\x97\xA5\xE6\x9C\xAC";
const uint16_t kUtf16[] = {'A', 0x3042, 0x65E5, 0x672C, 0};
// The last trail byte, 0x7B, is also ASCII '{', so the count of 4 holds only if a trail byte is
// consumed with its lead.
const char kSjis[] = "A\x82\xA0\x93\xFA\x96\x7B";

TEST(Charconv, ConvertsBetweenTheThreeCodes) {
  uint16_t u16[16];
  char u8[32];
  char sj[32];
  EXPECT_EQ(sceCccUTF8toUTF16(u16, sizeof u16, kUtf8), 4);
  // Five units are compared, so the terminator is checked as well.
  EXPECT_EQ(std::vector<uint16_t>(u16, u16 + 5), std::vector<uint16_t>(kUtf16, kUtf16 + 5));
  EXPECT_EQ(sceCccUTF16toUTF8(u8, sizeof u8, kUtf16), 4);
  EXPECT_STREQ(u8, kUtf8);
  EXPECT_EQ(sceCccUTF8toSJIS(sj, sizeof sj, kUtf8), 4);
  EXPECT_STREQ(sj, kSjis);
  EXPECT_EQ(sceCccSJIStoUTF8(u8, sizeof u8, kSjis), 4);
  EXPECT_STREQ(u8, kUtf8);
  EXPECT_EQ(sceCccSJIStoUTF16(u16, sizeof u16, kSjis), 4);
  EXPECT_EQ(u16[3], 0x672C);
  EXPECT_EQ(sceCccUTF16toSJIS(sj, sizeof sj, kUtf16), 4);
  EXPECT_STREQ(sj, kSjis);
  EXPECT_EQ(sceCccStrlenUTF8(kUtf8), 4);
  EXPECT_EQ(sceCccStrlenUTF16(kUtf16), 4);
  EXPECT_EQ(sceCccStrlenSJIS(kSjis), 4);
}

TEST(Charconv, StopsWholeCharactersShortOfTheEndAndMarksBadOnes) {
  // Six bytes: four for text and two for the NUL.
  uint16_t u16[3];
  EXPECT_EQ(sceCccUTF8toUTF16(u16, sizeof u16, kUtf8), 2);  // two and the NUL
  EXPECT_EQ(u16[2], 0);
  char u8[5];
  EXPECT_EQ(sceCccUTF16toUTF8(u8, sizeof u8, kUtf16), 2);  // 'A' and 3 bytes; no room for 3 more
  EXPECT_STREQ(u8, "A\xE3\x81\x82");
  char out[16];
  EXPECT_EQ(sceCccUTF8toUTF16(u16, 0, kUtf8), 0);
  // A broken sequence, and a character Shift-JIS does not have.
  EXPECT_EQ(sceCccUTF8toSJIS(out, sizeof out, "a\xFF" "b\xF0\x9F\x98\x80"), 4);
  // 0xFF fits no lead pattern and fails in the decoder; the four-byte character decodes, but the
  // encoder refuses it. Each costs one '?'.
  EXPECT_STREQ(out, "a?b?");
  EXPECT_EQ(sceCccSetErrorCharSJIS('#'), '?');
  // The lead byte wants a continuation and meets the NUL, which stays in place and ends the text
  // after one '#'.
  EXPECT_EQ(sceCccUTF8toSJIS(out, sizeof out, "\xC3"), 1);
  EXPECT_STREQ(out, "#");
  // The error character outlives the test, so the default is put back.
  sceCccSetErrorCharSJIS('?');
  EXPECT_EQ(sceCccUTF8toUTF16(nullptr, 4, "x"), sce_err::kInvalidPointer);
}

}  // namespace
