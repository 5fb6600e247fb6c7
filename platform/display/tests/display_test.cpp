// The display's frame-buffer and mode calls, case by case as the console
// answers them, the time a mode change takes, and the shown picture's hash.
#include <gtest/gtest.h>
#include <xxhash.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "console/display.h"
#include "display/row_hash.h"
#include "platform/display_host.h"
#include "platform/memory_map.h"
#include "service_test.h"

namespace {

using svctest::RunOnThread;

void* Vram(uint32_t offset) { return pf::Vram() + offset; }

struct Shown {
  uintptr_t addr;
  int width;
  int format;
  bool operator==(const Shown&) const = default;
};

Shown Get(int sync) {
  void* addr = nullptr;
  Shown s{};
  sceDisplayGetFrameBuf(&addr, &s.width, &s.format, sync);
  s.addr = reinterpret_cast<uintptr_t>(addr);
  return s;
}

// Each case starts from the display the console starts from (8888, stride
// 512) showing video memory's start.
TEST(Display, SetFrameBufAnswersAsTheConsoleDoes) {
  alignas(16) static uint8_t module_buffer[16];
  struct Case {
    const char* what;
    void* addr;
    int width, format, sync;
    int want;
  };
  const Case cases[] = {
      {"immediate, unchanged", Vram(0), 512, 3, 0, 0},
      {"latched", Vram(0), 512, 3, 1, 0},
      {"sync -1", Vram(0), 512, 3, -1, sce_err::kInvalidMode},
      {"sync 2", Vram(0), 512, 3, 2, sce_err::kInvalidMode},
      {"format 4", Vram(0), 512, 4, 1, sce_err::kInvalidFormat},
      {"format -1", Vram(0), 512, -1, 1, sce_err::kInvalidFormat},
      {"immediate format change", Vram(0), 512, 0, 0, sce_err::kInvalidMode},
      {"latched format change", Vram(0), 512, 0, 1, 0},
      {"immediate stride change", Vram(0), 256, 3, 0, sce_err::kInvalidMode},
      {"latched stride 64", Vram(0), 64, 3, 1, 0},
      {"latched stride -64", Vram(0), -64, 3, 1, 0},
      {"latched stride 2048", Vram(0), 2048, 3, 1, 0},
      {"stride 0", Vram(0), 0, 3, 1, sce_err::kInvalidSize},
      {"stride 32", Vram(0), 32, 3, 1, sce_err::kInvalidSize},
      {"stride 96", Vram(0), 96, 3, 1, sce_err::kInvalidSize},
      {"stride 480", Vram(0), 480, 3, 1, sce_err::kInvalidSize},
      {"16-byte aligned", Vram(0x88010), 512, 3, 0, 0},
      {"misaligned", Vram(0x88004), 512, 3, 0, sce_err::kInvalidPointer},
      {"uncached video memory", reinterpret_cast<void*>(uintptr_t{0x44088000}), 512, 3, 0, 0},
      {"module memory", module_buffer, 512, 3, 0, 0},
      {"scratchpad", reinterpret_cast<void*>(uintptr_t{pf::kScratchpadBase}), 512, 3, 0, sce_err::kInvalidPointer},
      {"outside memory", reinterpret_cast<void*>(uintptr_t{0x06800000}), 512, 3, 0, sce_err::kInvalidPointer},
      {"off", nullptr, 512, 3, 0, 0},
      {"off, latched, stride 0", nullptr, 0, 3, 1, 0},
      {"off, immediate, stride 0 changes the stride", nullptr, 0, 3, 0, sce_err::kInvalidMode},
  };
  for (const Case& c : cases) {
    pf::display::ResetDisplay();
    ASSERT_EQ(sceDisplaySetFrameBuf(Vram(0), 512, 3, 0), 0);
    EXPECT_EQ(sceDisplaySetFrameBuf(c.addr, c.width, c.format, c.sync), c.want) << c.what;
    if (c.want != 0) {
      EXPECT_EQ(Get(1), (Shown{reinterpret_cast<uintptr_t>(Vram(0)), 512, 3})) << c.what;
    } else {
      EXPECT_EQ(Get(c.sync), (Shown{reinterpret_cast<uintptr_t>(c.addr), c.width, c.format})) << c.what;
    }
  }
  pf::display::ResetDisplay();
}

// A latched set changes the stride and the format at once, the address at
// the next vertical blank.
TEST(Display, ALatchedSetChangesTheAddressAtTheBlankOnly) {
  pf::display::ResetDisplay();
  ASSERT_EQ(sceDisplaySetFrameBuf(Vram(0), 512, 3, 0), 0);
  ASSERT_EQ(sceDisplaySetFrameBuf(Vram(0x88000), 256, 1, 1), 0);
  EXPECT_EQ(Get(0), (Shown{reinterpret_cast<uintptr_t>(Vram(0)), 256, 1}));
  EXPECT_EQ(Get(1), (Shown{reinterpret_cast<uintptr_t>(Vram(0x88000)), 256, 1}));
  EXPECT_EQ(sceDisplaySetFrameBuf(Vram(0), 256, 1, 0), 0);  // no change of them: immediate is fine
  pf::display::LatchAtVblank();
  EXPECT_EQ(Get(0), (Shown{reinterpret_cast<uintptr_t>(Vram(0)), 256, 1}));
  pf::display::ResetDisplay();
}

// Only the LCD's mode exists; the mode is checked before the size. A
// successful change blocks the caller a while: a ready thread of its
// priority runs meanwhile.
TEST(Display, SetModeTakesModeZeroAtTheScreenSizeAndBlocks) {
  struct Case {
    const char* what;
    int mode, width, height;
    int want;
  };
  const Case cases[] = {
      {"LCD", 0, 480, 272, 0},
      {"zero size", 0, 0, 0, sce_err::kInvalidSize},
      {"512 wide", 0, 512, 272, sce_err::kInvalidSize},
      {"mode 1", 1, 480, 272, sce_err::kInvalidMode},
      {"mode -1", -1, 480, 272, sce_err::kInvalidMode},
      {"mode 1 at another size", 1, 720, 480, sce_err::kInvalidMode},
  };
  for (const Case& c : cases) {
    static std::vector<std::string> log;
    static const Case* cur;
    cur = &c;
    log.clear();
    RunOnThread([] {
      svctest::Spawn("peer", 32, [] { log.push_back("peer"); });
      EXPECT_EQ(sceDisplaySetMode(cur->mode, cur->width, cur->height), cur->want) << cur->what;
      log.push_back("caller");
      int mode = -1, w = 0, h = 0;
      sceDisplayGetMode(&mode, &w, &h);
      EXPECT_EQ(mode, 0);
      EXPECT_EQ(w, 480);
      EXPECT_EQ(h, 272);
    });
    const std::vector<std::string> want =
        c.want == 0 ? std::vector<std::string>{"peer", "caller"} : std::vector<std::string>{"caller", "peer"};
    EXPECT_EQ(log, want) << c.what;
  }
}

// The shown picture's hash is XXH3's, seeded with the pixel format, of its
// 272 rows of 480 pixels one after another with the alpha bits cleared,
// whatever the stride and the bits in them (the library's value over a
// copy of the rows made so), with the widest vectors and with AVX2.
TEST(Display, TheShownPicturesHashIsXxh3OfItsRowsWithoutAlphaBits) {
  std::mt19937 random(7);
  uint8_t* fb = pf::Vram() + 0x10000;
  struct Case {
    int format, stride;
  };
  const Case cases[] = {{PSP_DISPLAY_PIXEL_FORMAT_565, 512},  {PSP_DISPLAY_PIXEL_FORMAT_5551, 512},
                        {PSP_DISPLAY_PIXEL_FORMAT_4444, 512}, {PSP_DISPLAY_PIXEL_FORMAT_8888, 512},
                        {PSP_DISPLAY_PIXEL_FORMAT_5551, 768}, {PSP_DISPLAY_PIXEL_FORMAT_8888, 640}};
  for (const Case& c : cases) {
    const int bpp = c.format == PSP_DISPLAY_PIXEL_FORMAT_8888 ? 4 : 2;
    for (int i = 0; i < c.stride * 272 * bpp; ++i) fb[i] = uint8_t(random());
    const uint32_t keep = c.format == PSP_DISPLAY_PIXEL_FORMAT_8888   ? 0x00FFFFFFu
                          : c.format == PSP_DISPLAY_PIXEL_FORMAT_5551 ? 0x7FFFu
                          : c.format == PSP_DISPLAY_PIXEL_FORMAT_4444 ? 0x0FFFu
                                                                      : 0xFFFFu;
    std::vector<uint8_t> rows(480 * 272 * bpp);
    for (int y = 0; y < 272; ++y) {
      for (int x = 0; x < 480; ++x) {
        uint32_t p = 0;
        std::memcpy(&p, fb + (y * c.stride + x) * bpp, bpp);
        p &= keep;
        std::memcpy(&rows[(y * 480 + x) * bpp], &p, bpp);
      }
    }
    pf::display::ResetDisplay();
    ASSERT_EQ(sceDisplaySetFrameBuf(fb, c.stride, c.format, PSP_DISPLAY_SETBUF_NEXTFRAME), 0);
    pf::display::LatchAtVblank();
    const uint64_t want = XXH3_64bits_withSeed(rows.data(), rows.size(), c.format);
    for (bool widest : {true, false}) {
      pf::display::MaskedRowsHashWidest(widest);
      EXPECT_EQ(pf::display::DisplayedFrameHash(), want)
          << "format " << c.format << ", stride " << c.stride << (widest ? "" : ", AVX2");
    }
    pf::display::MaskedRowsHashWidest(true);
  }
  pf::display::ResetDisplay();
  EXPECT_EQ(pf::display::DisplayedFrameHash(), XXH3_64bits_withSeed(nullptr, 0, 4)) << "no frame buffer";
}

// The rows' hash is the library's over the masked rows one after another
// for any number of 64-byte stripes past 240 bytes: a last block cut
// anywhere, whole blocks with the last stripe alone after them, one row or
// many, rows apart or touching.
TEST(Display, MaskedRowsHashIsXxh3OfTheRowsAtEverySizeOfLastBlock) {
  std::mt19937 random(3);
  std::vector<uint8_t> fb(64 * 1024);
  for (uint8_t& b : fb) b = uint8_t(random());
  struct Case {
    size_t stride, row_bytes;
    int rows;
  };
  const Case cases[] = {{64, 64, 4},     {128, 64, 17},   {128, 128, 8},    {256, 192, 11}, {320, 320, 7},
                        {1024, 960, 1},  {1024, 1024, 3}, {1088, 1024, 16}, {64, 64, 33},   {512, 448, 37},
                        {2048, 1920, 9}, {960, 960, 5}};
  const uint64_t keep = 0x7FFF7FFF7FFF7FFFull;
  for (const Case& c : cases) {
    std::vector<uint8_t> rows(c.row_bytes * size_t(c.rows));
    for (size_t y = 0; y < size_t(c.rows); ++y) {
      for (size_t x = 0; x < c.row_bytes; x += 8) {
        uint64_t w;
        std::memcpy(&w, &fb[y * c.stride + x], 8);
        w &= keep;
        std::memcpy(&rows[y * c.row_bytes + x], &w, 8);
      }
    }
    for (bool widest : {true, false}) {
      pf::display::MaskedRowsHashWidest(widest);
      EXPECT_EQ(pf::display::MaskedRowsHash(fb.data(), c.stride, c.row_bytes, c.rows, keep, 5),
                XXH3_64bits_withSeed(rows.data(), rows.size(), 5))
          << c.rows << " rows of " << c.row_bytes << " bytes, " << c.stride << " apart" << (widest ? "" : ", AVX2");
    }
  }
  pf::display::MaskedRowsHashWidest(true);
}

}  // namespace
