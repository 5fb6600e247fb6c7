// The system font over a small font library of the test's own: glyph boxes
// of known sizes, so that measures, layouts and the atlas can be checked.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/kernel.h"
#include "platform/kern.h"
#include "shell/graphics/aim.h"
#include "shell/netplay/lobby_panel.h"
#include "shell/text/message.h"
#include "shell/text/system_font.h"
#include "shell/tests/draw_support.h"
#include "shell/tests/support.h"
#include "tools/mestool/meswrite.h"

// ---- The test's font library -------------------------------------------------------
// Character c is a box (5 + c % 4) x 11 pixels, one pixel right of the pen,
// advancing 7 + c % 4. U+4E00 is too wide for any texture; U+7E00 fails.
namespace {
// Only the addresses of these two are used, as handles that are not null.
int g_lib_token, g_font_token;
// Opens minus closes, so a test can tell that exactly one font is held.
int g_open_fonts = 0;
unsigned g_alt_char = 0;
constexpr unsigned kTooWide = 0x4E00, kFails = 0x7E00;
}  // namespace

// From here on the test defines the font library's functions itself, so the system font calls
// these and its metrics are known in advance.
SceFontLibHandle sceFontNewLib(const SceFontNewLibParams*, SceInt32* errorCode) {
  *errorCode = 0;
  return reinterpret_cast<SceFontLibHandle>(&g_lib_token);
}
int sceFontDoneLib(SceFontLibHandle) { return 0; }
int sceFontFindOptimumFont(SceFontLibHandle, const SceFontStyle* style, SceInt32* errorCode) {
  *errorCode = style->fontH == 10.125f ? 0 : -1;
  return 0;
}
SceFontHandle sceFontOpen(SceFontLibHandle, int, int, SceInt32* errorCode) {
  *errorCode = 0;
  ++g_open_fonts;
  return reinterpret_cast<SceFontHandle>(&g_font_token);
}
int sceFontClose(SceFontHandle) {
  --g_open_fonts;
  return 0;
}
int sceFontGetFontInfo(SceFontHandle, SceFontInfo* info) {
  *info = SceFontInfo{};
  info->maxGlyphHeight = 16;
  // The library gives sizes in 26.6 fixed point, 64 units to a pixel, so this is an ascender of 12
  // pixels.
  info->maxGlyphAscenderI = 12 * 64;
  return 0;
}
int sceFontSetAltCharacterCode(SceFontLibHandle, unsigned int c) {
  g_alt_char = c;
  return 0;
}
// For 'A', code 65, the remainder is 1: the box is 6 pixels wide and the pen advances 8. The tests
// below choose letters by this remainder so that their widths add up by hand.
int sceFontGetCharInfo(SceFontHandle, unsigned int c, SceFontCharInfo* ci) {
  if (c == kFails) return -1;
  *ci = SceFontCharInfo{};
  ci->bitmapWidth = c == kTooWide ? 300 : 5 + c % 4;
  ci->bitmapHeight = 11;
  ci->bitmapLeft = 1;
  ci->bitmapTop = 11;
  ci->sfp26AdvanceH = int(7 + c % 4) * 64;
  return 0;
}
int sceFontGetCharGlyphImage(SceFontHandle, unsigned int c, const SceFontGlyphImage* img) {
  const int x0 = img->xPos64 / 64, y0 = img->yPos64 / 64;
  auto* px = static_cast<uint8_t*>(img->bufferPtr);
  for (int y = y0; y < y0 + 11; ++y) {
    for (int x = x0; x < x0 + int(5 + c % 4); ++x) {
      // Clipped on all four sides, so a glyph placed over an edge of the buffer does not write
      // outside it.
      if (x >= 0 && y >= 0 && x < img->bufWidth && y < img->bufHeight) px[y * img->bytesPerLine + x] = 0xff;
    }
  }
  return 0;
}

namespace {

using shelltest::LayerPrims;

// Widens one char at a time without decoding, so it is for ASCII text only.
std::u16string U(const char* s) {
  std::u16string out;
  while (*s) out.push_back(char16_t(*s++));
  return out;
}
// Points into the string it is given. With a temporary, as in P(U("AB")), the pointer is good only
// until the end of that statement.
const uint16_t* P(const std::u16string& s) { return reinterpret_cast<const uint16_t*>(s.c_str()); }

class SystemFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shelltest::ResetDrawing();
    font->Open();
    ASSERT_TRUE(font->IsOpen());
  }
  // The text is cleared while the font that prepared it is still open. Some tests have closed the
  // font themselves, so Close must bear a second call.
  void TearDown() override {
    font->ClearText(&text);
    font->Close();
    shelltest::ResetDrawing();
  }
  // Counts the entries in use in the whole manager, not just the font's, which works because the
  // drawing state is reset before each test.
  int UsedEntries() {
    SingletonUse<CAimManager> aim;
    int n = 0;
    for (int i = 0; i < CAimManager::kEntries; ++i) n += aim->InUse(i);
    return n;
  }
  SingletonUse<CSystemFont> font;
  SystemFontText text;
};

TEST_F(SystemFontTest, OpensTheFontAndKnowsTheSpaces) {
  EXPECT_EQ(g_alt_char, 0x25A1u);
  EXPECT_EQ(g_open_fonts, 1);
  EXPECT_EQ(font->MeasureChar(32, 16), 8);
  EXPECT_EQ(font->MeasureChar(0x3000, 16), 16);
  // At size 16 a space is 8 wide and U+3000 is 16, so the three add up to 8 + 16 + 8 = 32.
  font->PrepareText(&text, P(u" \u3000 "), 4, 0, 0);
  EXPECT_EQ(text.natural_width, 32);
  font->DrawText(&text);
  EXPECT_TRUE(LayerPrims(4).empty());
  EXPECT_EQ(UsedEntries(), 0);  // the spaces render nothing
}

TEST_F(SystemFontTest, MeasuresAndLaysOut) {
  font->PrepareText(&text, P(U("ABDE")), 4, 0, 0);
  // The advances are 8, 9, 7 and 8, or 32 at size 16, and three quarters of that, 24, at size 12.
  EXPECT_EQ(font->MeasureCached(P(U("ABDE"))), 32);
  EXPECT_EQ(font->MeasureText(P(U("ABDE")), 12), 24);
  // Measuring from the cache does not load glyphs: Z would be 9 wide, but until it is cached it
  // counts as 15.
  EXPECT_EQ(font->MeasureCached(P(U("AZ"))), 8 + 15);  // Z not cached yet

  // All eight letters leave remainder 1 and advance 8, giving 64. Size 12 scales that by 12 / 16
  // to 48, and centring it in 168 from x 157 gives 157 + (168 - 48) / 2 = 217.
  font->PrepareText(&text, P(U("AEIMQUYa")), 6, 157, 114);
  EXPECT_EQ(text.natural_width, 64);
  EXPECT_EQ(text.natural_height, 16);
  font->LayoutText(&text, 0x102, 168, 12);
  EXPECT_EQ(text.width, 48);
  EXPECT_EQ(text.draw_x, 217);
  EXPECT_EQ(text.draw_y, 114);
  EXPECT_FLOAT_EQ(text.scale, 0.75f);
  ASSERT_EQ(font->DrawText(&text), &text);
  const auto p = LayerPrims(6);
  ASSERT_EQ(p.size(), 8u);
  EXPECT_EQ(p[0].x, 217);
  EXPECT_EQ(p[0].h, 12);
  EXPECT_EQ(p[1].x, 217 + 6);  // 8 x 0.75

  int32_t out[2] = {-7, -9};
  ComputeAlignedPosition(out, 0x303, 0, 0, 100, 50, 20, 10);
  EXPECT_EQ(out[0], 80);
  EXPECT_EQ(out[1], 40);
  // With no alignment flags x is not written: the 80 is what the call before left in out.
  ComputeAlignedPosition(out, 0, 0, 0, 100, 50, 20, 10);
  EXPECT_EQ(out[0], 80);
}

TEST_F(SystemFontTest, AFullTextureStartsANewOneAndCachedGlyphsKeepTheirs) {
  std::u16string many;
  // Enough different glyphs to fill one texture and go on in a second, so the first and last must
  // be on different ones.
  for (char16_t c = 0x100; c < 0x100 + 500; ++c) many.push_back(c);
  font->PrepareText(&text, P(many), 1, 0, 0);
  ASSERT_EQ(font->atlas->textures.size(), 2u);
  const int first = font->cache->Find(0x100)->texture;
  const int last = font->cache->Find(0x100 + 499)->texture;
  EXPECT_NE(first, last);
  EXPECT_EQ(first, font->atlas->textures[0]);
  // Another prepare after the switch must not move a glyph that is already cached, as its texture
  // is what later draws refer to.
  font->PrepareText(&text, P(U("A")), 1, 0, 0);
  EXPECT_EQ(font->cache->Find(0x100)->texture, first);
  font->Close();  // the atlas releases its textures
  EXPECT_EQ(UsedEntries(), 0);
}

TEST_F(SystemFontTest, GlyphsThatCannotBePlacedAreLeftOutWithoutTextures) {
  const std::u16string s = {u'A', char16_t(kTooWide), char16_t(kFails), u'B'};
  font->PrepareText(&text, P(s), 1, 10, 10);
  const int used = UsedEntries();
  EXPECT_EQ(used, 1);
  // Glyphs that fail are not cached, so each prepare tries them again. The number of textures must
  // stay at 1, or a text prepared every frame would use them all up.
  for (int i = 0; i < 5; ++i) font->PrepareText(&text, P(s), 1, 10, 10);
  EXPECT_EQ(UsedEntries(), used);
  EXPECT_EQ(font->cache->Find(kTooWide), nullptr);
  EXPECT_EQ(font->cache->Find(kFails), nullptr);
  // The two that failed count 15 each, between the 8 of A and the 9 of B. They take up the same
  // room when drawn, which puts B at 10 + 8 + 15 + 15 = 48.
  EXPECT_EQ(text.natural_width, 8 + 15 + 15 + 9);
  font->DrawText(&text);
  const auto p = LayerPrims(1);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1].x, 10 + 8 + 15 + 15);  // the missing ones advance as blanks
}

TEST_F(SystemFontTest, ANicknameStandsInForThePlaceholder) {
  std::vector<meswrite::Codes> m(1);
  std::string err;
  ASSERT_TRUE(meswrite::ParseLine("[libfont] JOINED", m[0], err));
  const auto bytes = meswrite::Encode(m);
  SingletonUse<CMessageManager> mes;
  // The message file can be read only while the pack is in place, so the load runs inside the
  // callback.
  ASSERT_TRUE(shelltest::WithPack({{"MESSAGE/USA/LOBBY.MES", bytes}}, [&] { mes->FixLoad(0, "LOBBY.MES"); }));
  font->PrepareText(&text, P(U("AEIMQ")), 7, 0, 0);  // 40 pixels
  ASSERT_EQ(text.natural_width, 40);
  mes->SetSystemFontText(&text);
  int glyphs = 0, marker = mes->MeasureFormat("[libfont]");
  mes->Measure(0, 0, &glyphs, nullptr, 1);
  mes->Draw(0, 0, 240, 100, 7, 0xffffffffu, -1, 1);
  const auto p = LayerPrims(7);
  // The measured width includes the placeholder, so its own width is taken out and the nickname's
  // 40 pixels put in. The line is then centred on 240 with that sum; centred on the raw measure,
  // it would sit off to one side.
  const int width = glyphs + 40 - marker;
  const int left = 240 - width / 2;
  // Message glyphs first ("JOINED" after the space), then the nickname's 5.
  ASSERT_EQ(p.size(), 6u + 5u);
  EXPECT_EQ(text.draw_x, left);
  EXPECT_EQ(text.draw_y, 100);
  // The message's first visible glyph comes after the nickname's 40 pixels and a space of 8.
  EXPECT_EQ(p[0].x, left + 40 + 8);
  EXPECT_EQ(p[6].x, left);
  EXPECT_EQ(p[6].texture, font->cache->Find('A')->texture);
}

TEST(SystemFontShutdown, NoThreadEntersTheLibraryAfterShutdown) {
  bool returned = false;
  ASSERT_EQ(shelltest::RunInKernel([&] {
              SingletonUse<CSystemFont> font;
              font->Open();
              font->Shutdown();
              EXPECT_FALSE(font->IsOpen());
              // A thread of its own, because the call is meant never to return and would otherwise
              // stop the test itself.
              const int t = shelltest::SpawnThread("late_caller", 20, [&] {
                SingletonUse<CSystemFont> f;
                f->Open();  // would reach the library: parks for good
                returned = true;
              });
              sceKernelDelayThread(100000);
              EXPECT_FALSE(returned);
              // The parked thread cannot end by itself, so it is removed before the run finishes
              // and before shut_down is cleared.
              sceKernelTerminateDeleteThread(t);
              font->shut_down = 0;  // for the other tests only
              font->Close();
            }),
            0);
  EXPECT_FALSE(returned);
}

}  // namespace

// ---- Nicknames for the lobby ---------------------------------------------------------

namespace {

// Reads up to the ending zero, so the text passed in must have one.
std::u16string Text(const uint16_t* s) { return std::u16string(reinterpret_cast<const char16_t*>(s)); }

// A nickname is cut with "..." at the character where its width at size 12
// first reaches 116 pixels; a narrower one stays whole.
TEST_F(SystemFontTest, ANicknameIsCutWhereItReaches116Pixels) {
  // An 'i' is 6 wide at size 12: 19 of them make 114 and the twentieth 120, so 20 are kept before
  // the dots. The character that reaches the limit stays in, which means a cut name is wider than
  // 116 pixels. "Ann" never gets there and stays whole.
  for (const std::string& name : {std::string(40, 'i'), std::string(40, 'W'), std::string("Ann")}) {
    const std::u16string out = Text(PrepareNicknameText(name.c_str()));
    int width = 0;
    size_t kept = 0;
    while (kept < name.size() && width < 116) width += font->MeasureChar(uint16_t(name[kept++]), 12);
    if (width < 116) {
      EXPECT_EQ(out, std::u16string(name.begin(), name.end())) << name;
    } else {
      EXPECT_EQ(out, std::u16string(kept, char16_t(name[0])) + u"...") << name;
      EXPECT_LT(width - font->MeasureChar(uint16_t(name[0]), 12), 116);
    }
  }
}

// Bounded to 128 bytes in (the buffer need not be terminated) and invalid
// UTF-8 replaced, never read past.
TEST_F(SystemFontTest, ANicknameIsReadBoundedAndInvalidSequencesAreReplaced) {
  // A heap block of exactly 128 bytes with no zero in it, so a read past the end leaves the
  // allocation and a memory checker can catch it.
  char* raw = new char[128];
  std::memset(raw, 'i', 128);
  const std::u16string cut = Text(PrepareNicknameText(raw));
  EXPECT_EQ(cut.substr(0, 3), u"iii");
  EXPECT_EQ(cut.substr(cut.size() - 3), u"...");
  delete[] raw;
  struct Case {
    const char* in;
    std::u16string out;
  };
  for (const Case& c : {Case{"A\xC3(", u"A?("}, Case{"\xE2\x82", u"??"}, Case{"\xC0\xAF!", u"??" u"!"},
                        Case{"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"}, Case{"\xED\xA0\x80", u"???"},
                        Case{"\xF0\x9F\x98\x80", u"????"}}) {
    EXPECT_EQ(Text(PrepareNicknameText(c.in)), c.out) << c.in;
  }
}

}  // namespace

