// The shown picture's hash taken ahead, as a buffer is set for the next
// frame: the vertical blank that shows it takes that hash only while
// nothing the display hears of has written into the buffer since, and the
// value is always the picture's hash as it is shown.
#include <gtest/gtest.h>

#include <functional>

#include "console/display.h"
#include "console/kernel.h"
#include "ge/tests/ge_scene.h"
#include "platform/display_host.h"

namespace {

using namespace getest;

constexpr uint32_t kA = kFb, kB = 0x44000, kAfterB = 0x88000;  // B's 272 rows end where the next buffer starts

void DrawInto(uint32_t off, int x0, int y0, int x1, int y1, uint32_t color) {
  sceGuStart(GU_DIRECT, g_list);
  sceGuDrawBufferList(GU_PSM_5551, VramOff(off), kStride);
  FlatRect(x0, y0, x1, y1, color);
  End();
}

int SetNext(uint32_t off, int format = PSP_DISPLAY_PIXEL_FORMAT_5551) {
  return sceDisplaySetFrameBuf(pf::Vram() + off, kStride, format, PSP_DISPLAY_SETBUF_NEXTFRAME);
}

TEST(GeLists, APictureHashedAsItIsSetServesTheBlankThatShowsItOnlyIfNothingWroteIntoIt) {
  struct Case {
    const char* what;
    std::function<void()> between;  // after B is set for the next frame, before the blank
    bool taken;                     // the blank takes the hash made as B was set
  };
  const Case cases[] = {
      {"nothing", [] {}, true},
      {"a draw into the shown buffer", [] { DrawInto(kA, 0, 0, 480, 272, 0xFF0000FFu); }, true},
      {"a draw into the buffer after B", [] { DrawInto(kAfterB, 0, 0, 480, 8, 0xFF0000FFu); }, true},
      {"a draw into B", [] { DrawInto(kB, 200, 100, 210, 110, 0xFF00FF00u); }, false},
      {"B's last pixel stored and written back",
       [] {
         uint8_t* last = pf::Vram() + kB + 2 * (kStride * 271 + 479);
         last[0] ^= 0x1F;
         sceKernelDcacheWritebackRange(last, 2);
       },
       false},
      {"the pixel after B's last row written back",
       [] { sceKernelDcacheWritebackRange(pf::Vram() + kAfterB, 2); }, true},
      {"a copy into B",
       [] {
         sceGuStart(GU_DIRECT, g_list);
         sceGuCopyImage(GU_PSM_5551, 0, 0, 32, 32, kStride, pf::Vram() + kA, 16, 16, kStride, pf::Vram() + kB);
         End();
       },
       false},
      {"a row of B stored and written back",
       [] {
         uint8_t* row = pf::Vram() + kB + 2 * kStride * 150;
         row[40] ^= 0x1F;
         sceKernelDcacheWritebackRange(row, 2 * kStride);
       },
       false},
      {"a store into B and the whole cache written back",
       [] {
         pf::Vram()[kB + 2 * kStride * 20 + 6] ^= 0x1F;
         sceKernelDcacheWritebackAll();
       },
       false},
      {"B set again in another format, then drawn into A", [] {
         ASSERT_EQ(SetNext(kB, PSP_DISPLAY_PIXEL_FORMAT_565), 0);
         DrawInto(kA, 0, 0, 64, 64, 0xFFFF0000u);
       },
       true},
      {"A set for the next frame instead", [] { ASSERT_EQ(SetNext(kA), 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Begin(GU_PSM_5551, 0xFF102030u);
    FlatRect(0, 0, 240, 136, 0xFF405060u);
    End();
    DrawInto(kB, 100, 50, 300, 200, 0xFF807060u);
    pf::display::ResetDisplay();
    pf::display::HashAhead(true);
    ASSERT_EQ(SetNext(kA), 0);
    pf::display::LatchAtVblank();
    (void)pf::display::ShownPictureHash();
    ASSERT_EQ(SetNext(kB), 0);
    const pf::display::HashesAhead before = pf::display::HashesAheadSoFar();
    c.between();
    pf::display::LatchAtVblank();
    const uint64_t shown = pf::display::ShownPictureHash();
    EXPECT_EQ(shown, pf::display::DisplayedFrameHash()) << "the hash of the picture as it is shown";
    EXPECT_EQ(pf::display::HashesAheadSoFar().used - before.used, c.taken ? 1u : 0u);
  }
  // A buffer set without hashing ahead is hashed when it is shown.
  pf::display::ResetDisplay();
  pf::display::HashAhead(false);
  const pf::display::HashesAhead before = pf::display::HashesAheadSoFar();
  ASSERT_EQ(SetNext(kB), 0);
  pf::display::LatchAtVblank();
  EXPECT_EQ(pf::display::ShownPictureHash(), pf::display::DisplayedFrameHash());
  EXPECT_EQ(pf::display::HashesAheadSoFar().taken, before.taken);
  pf::display::ResetDisplay();
}

}  // namespace
