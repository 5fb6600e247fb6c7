// The stages' layers from the builder's step files, as the renderer draws
// them: each stage's first three screens (layer 1's course, layer 3's sky,
// layer 2's sign) over the start-up image's tiles and the stages' first
// image, one contact sheet: the first screen (the sign), and two past
// where the stand-in hero walks (pits, raised floors, walls); STEP26's are
// the title's night scene. The stand-in's data file serves the stage
// palette block in a run, so the builder's block gives palette memory the
// entry's four groups here.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "golden.h"
#include "portlayer/display.h"
#include "portlayer/ot_draw.h"
#include "portlayer/tests/port_support.h"
#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/machine/disc_layout.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/renderer.h"
#include "titles/cedar/stage/layers.h"
#include "titles/cedar/tests/cedar_support.h"
#include "tools/cedar_data/cedar_data.h"

namespace {

constexpr int kScreenW = 384, kScreenH = 256, kScreens = 3;

// One screen of stage `stage` at layer 1's position (x, y): the layers set
// up there, their refresh words as the display's registers.
shelltest::Picture Screen(int stage, uint16_t x, uint16_t y, const std::vector<uint8_t>& block) {
  cedar_draw_buffers_init();
  cedar_prim_bufs_init();
  wr8(cedar_wram(kWrStage), uint8_t(stage));
  const uint16_t scroll[3][2] = {{x, y}, {x, 0}, {uint16_t(x / 2), 0}};
  for (int l = 0; l < 3; ++l) {
    wr16(cedar_wram(cedar_layers[l].scroll_x), scroll[l][0]);
    wr16(cedar_wram(cedar_layers[l].scroll_y), scroll[l][1]);
  }
  cedar_layers_setup();
  wr8(cedar_wram(kWrPlayFlag), 0);
  cedar_scroll_update();
  const uint32_t group[4] = {0x6e00, 0, 0x1600, 0x4200}, step[4] = {0x400, 0x200, 0x400, 0x400};
  for (uint32_t g = 0; g < 4; ++g)
    std::memcpy(cedar_image() + kCedarPaletteMemory + 0x400 * g, block.data() + group[g] + step[g] * uint32_t(stage), 0x400);
  wr16(cedar_io(kIoSpriteBase), 0x1d00);
  const uint32_t reg_x[3] = {kIoScroll2X, kIoScroll1X, kIoScroll3X}, reg_y[3] = {kIoScroll2Y, kIoScroll1Y, kIoScroll3Y};
  const uint32_t base[3] = {kIoMapBase2, kIoMapBase1, kIoMapBase3};
  for (int l = 0; l < 3; ++l) {
    wr16(cedar_io(reg_x[l]), rd16(cedar_wram(cedar_layers[l].refresh_x)));
    wr16(cedar_io(reg_y[l]), rd16(cedar_wram(cedar_layers[l].refresh_y)));
    wr16(cedar_io(base[l]), cedar_layers[l].tiles >> 8);
  }
  wr16(cedar_io(kIoLayerControl), rd16(cedar_wram(kWrLayerControl)));
  gfx_set_graph_size_cedar(kScreenW, 240, 4, 0, 0);
  gfx_def_disp_buff(0, 8, 0, 264);
  cedar_swap_draw_buffers();
  cedar_draw_sprite_table();
  gfx_put_envs();
  gfx_draw_ot(&cedar_current_draw_buffer().ot);
  return porttest::FramePicture(kScreenW, kScreenH);
}

TEST(CedarStageSheet, EachStagesFirstScreensComeFromItsStepFile) {
  testsupport::GoldenBook book(std::string(CEDAR_GOLDEN_DIR) + "/goldens.txt", "CEDAR",
                               "# Golden pictures of CEDAR's renderer on coordinate-coded pages: name hash frame\n");
  const int stages[] = {0, 1, 3, 5, 7, 9, 10};
  constexpr int kRows = sizeof stages / sizeof stages[0];
  std::vector<uint32_t> sheet(size_t(kScreens * kScreenW) * kRows * kScreenH, 0);
  porttest::ResetPort();
  ASSERT_TRUE(porttest::RunPort({}, [&] {
    cedartest::ResetMachine();
    // The walk's tiles (the start-up image) and the stages' first image with
    // the ladder's tiles.
    const std::vector<uint8_t> startup = cedardata::StartupImageFile(cedardata::Look::kGame);
    ASSERT_GE(cedar_vram_load_tims(startup.data(), 1, uint32_t(startup.size())), 0);
    const std::vector<uint8_t> first = cedardata::ScreenImagePixels(kPosScreenImageA, true);
    const int16_t rect[4] = {384, 0, 256, 512};
    cedar_vram_load_image(reinterpret_cast<const uint16_t*>(first.data()), rect);
    const std::vector<uint8_t> block = cedardata::StagePaletteBlock(cedardata::Look::kGame);
    for (int row = 0; row < kRows; ++row) {
      const int stage = stages[row];
      SCOPED_TRACE(stage);
      const std::vector<uint8_t> step = cedardata::StepFile(kCedarStepFile[stage == 10 ? 9 : stage]);
      ASSERT_EQ(cedar_stage_areas_copy(step.data(), uint32_t(step.size())), nullptr);
      const uint16_t y = stage == cedar_walk::kStepStage ? uint16_t(cedar_walk::kStepCameraY) : 0;
      for (int k = 0; k < kScreens; ++k) {
        const shelltest::Picture p = Screen(stage, uint16_t(k == 0 ? 0 : kScreenW * (15 + k)), y, block);
        for (int py = 0; py < kScreenH; ++py)
          std::memcpy(&sheet[(size_t(row * kScreenH + py) * kScreens + size_t(k)) * kScreenW], &p.rgba[size_t(py) * kScreenW],
                      kScreenW * sizeof(uint32_t));
      }
    }
  }));
  book.Check("stage_layers_sheet", "each stage's first screen and pages 16-17 from its step file: 0, 1, 3, 5, 7, 9, entry 10",
             kScreens * kScreenW, kRows * kScreenH, sheet);
}

}  // namespace
