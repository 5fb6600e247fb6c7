// Board glue benchmark: frames of the emulated board (three full scroll
// layers, 900 object cells, palettes changing from cell to cell) drawn,
// presented and shown through the graphics engine on the virtual clock.
// Prints frames per second and the display-list bytes a frame takes.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "no_options.h"
#include "console/gu.h"
#include "platform/kern.h"
#include "shell/graphics/display_frame.h"
#include "shell/sound/sound_config.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "translate68k/board/board_video.h"
#include "translate68k/tests/test_board.h"

const TitleConfig kTitleConfig = {kTitleAlder, nullptr, 0, nullptr, nullptr};
const TitleSoundConfig kTitleSoundConfig = {};

namespace {

using namespace testboard;

constexpr int kPages = 8;
TilePage g_pages[kPages];

// Each call writes the same registers and table entries whatever the flag, so nothing of the
// previous scene carries over. The flag changes only the first layer's blanks and the palette
// numbers of cells and objects.
void BuildScene(bool busy) {
  // Each byte packs two 4-bit texels of 0 to 14, so 15 never occurs: on page 0, byte 1 is 7 | 3 <<
  // 4 = 0x37.
  for (int p = 0; p < kPages; ++p)
    for (int i = 0; i < 0x8000; ++i) g_pages[p].texels[i] = uint8_t((i * 7 + p) % 15 | ((i * 3 + p) % 15) << 4);
  ObjectPages = {g_pages, kPages};
  ScrollPages = {g_pages, kPages};
  // The codes written below stop at 4095, so 0x1000 never turns up in a layer's table; 0x20 does,
  // for the first layer's blanks.
  board_set_blank_tiles(0x20, 0x1000, 0x1000);
  wr32(Reg(kObjectBase), Ram(kObjectTable));
  wr32(Reg(kScrollBase), Ram(kScroll[0]));
  wr32(Reg(kScrollBase + 4), Ram(kScroll[1]));
  wr32(Reg(kScrollBase + 8), Ram(kScroll[2]));
  wr32(Reg(kPaletteBase), Ram(kPalette));
  wr16(Reg(kLayerControl), 0x12C2 | 0x0E);
  for (uint32_t i = 0; i < 0x1800; i += 2) wr16(Ram(kPalette + i), 0xF000 | ((i * 37) & 0xFFF));
  const uint32_t bases[3] = {kScroll[0], kScroll[1], kScroll[2]};
  // A page holds 1 << shift codes: 512, 256 and 64, so the eight pages give 4096, 2048 and 512
  // codes before they repeat.
  const uint32_t shifts[3] = {9, 8, 6};
  for (int k = 0; k < 3; ++k) {
    for (uint32_t e = 0; e < 0x4000; e += 4) {
      // The quiet scene keeps a text layer a quarter full and one palette a layer.
      const bool blank = k == 0 && !busy && (e / 4) % 4 != 0;
      const uint32_t code = blank ? 0x20 : ((e / 4) % (uint32_t(kPages) << shifts[k]));
      // A cell meant to be drawn must not get the blank code by chance: entry 32 works out to 0x20
      // and is written as 0x21.
      wr16(Ram(bases[k] + e), code == 0x20 && !blank ? 0x21 : code);
      wr16(Ram(bases[k] + e + 2), busy ? (e / 4) % 31 : 1);
    }
  }
  for (int i = 0; i < 225; ++i) {  // 225 blocks of 2 x 2 cells: 900 records
    const uint32_t o = Ram(kObjectTable + uint32_t(i) * 8);
    // The position runs from 64 to 447 and so stays clear of the field at bit 13: record 10 gives
    // 434 | 2 << 13.
    wr16(o, uint32_t(64 + (i * 37) % 384) | uint32_t(i % 8) << 13);
    wr16(o + 2, uint32_t(16 + (i * 53) % 224));
    wr16(o + 4, uint32_t(i % kPages) << 8 | uint32_t(i % 256));
    wr16(o + 6, 0x1100 | uint32_t(busy ? i % 32 : 3));
  }
}

int g_list_bytes = 0;

int Main(SceSize, void*) {
  InitDisplay();
  for (bool busy : {false, true}) {
    BuildScene(busy);
    g_list_bytes = 0;
    // The clock starts after the scene is built, so filling the tables is not timed.
    auto t0 = std::chrono::steady_clock::now();
    const int frames = 300;
    for (int f = 0; f < frames; ++f) {
      wr16(Reg(kScrollPosition + 4), uint32_t(f));  // keep the picture moving
      board_read_layer_order();
      board_begin_frame();
      board_upload_palettes();
      board_build_sprites();
      const uint16_t lc = rd16(Reg(kLayerControl));
      // Two bits per position, from bit 6 up, pick the layer: 0x12CE gives 3, 2, 0, 1, so each of
      // the four entries runs once a frame.
      for (int p = 0; p < 4; ++p) board_glue.layers[(lc >> (6 + 2 * p)) & 3](p);
      board_flush_cells();
      // Keeps the scene's largest list, read once the cells are flushed and before the picture is
      // presented.
      if (sceGuCheckList() > g_list_bytes) g_list_bytes = sceGuCheckList();
      board_present_screen(kPictureWidth, kPictureHeight);
      board_end_frame();
    }
    std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    std::printf("board frame (%s): %.0f frames/s (%.1fx real time), list %d of %d bytes\n",
                busy ? "every cell drawn, palettes change per cell" : "game-like: a quarter of the text layer",
                frames / d.count(), frames / d.count() / 59.94, g_list_bytes, kDisplayListBytes);
  }
  pf::kern::StopRun(0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Draws a busy frame through the board glue, in rounds, and says how fast.";
  if (int status; !bench::NoOptions(argc, argv, "bench_board", kSummary, status)) return status;
  return pf::kern::Run({}, Main, nullptr, 0);
}
