// KAURI's screen modes and frame render: the modes' set-up, presets and
// offsets, and frames drawn through KAURI's build: which layers each mode
// links, the layers' places per base mode, the text layers' limit, the cell
// map's empty cells and mode 4's fade, the sprite table's first word, and
// the same still scene from both frame buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "portlayer/kauri_build.h"
#include "portlayer/text_planes.h"
#include "portlayer/tests/port_support.h"
#include "shell/tests/support.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/port/graphics.h"
#include "titles/kauri/port/music.h"
#include "titles/kauri/port/pads.h"
#include "titles/kauri/port/render.h"
#include "titles/kauri/port/screen.h"

namespace {

using porttest::RunPort;

class KauriScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    UsePortBuild(kKauriBuild);
    Reset();
  }
  void TearDown() override {
    Reset();
    ResetOtDrawForTests();
    UsePortBuild(kCedarBuild);
  }
  // The tests' decode buffer holds no images: the set-up's complaint kept here.
  shelltest::Diagnostics diag_;
  static void Reset() {
    ResetKauriBuildForTests();
    ResetPortScreenForTests();
    ResetTextPlanesForTests();
    ResetKauriScreenForTests();
    ResetKauriPadsForTests();
    ResetKauriMusicForTests();
    std::memset(ArcadeRam, 0, sizeof ArcadeRam);
    port_screen().mode = 8;
  }
  // The screen set up as start-up leaves it, the colour tables loaded and
  // the text planes blank.
  static void StartScreen(int32_t mode) {
    kauri_files_bind();
    kauri_graphics_init();
    text_planes_clear(32);
    screen_fade_bind(screen_fade_apply, kauri_frame_render);
    set_screen_mode(mode);
    kauri_layer_setup(0);
    kauri_layer_setup(1);
  }
};

TEST_F(KauriScreen, ModesSetUpTheirBufferPresetAndCounters) {
  const struct {
    int32_t before, mode;
    int16_t width;
    int32_t preset_probe_x;  // a corner of the preset's frame on row 0, -1 none
  } cases[] = {
      {2, 3, 320, 53},  // after the upright mode, preset 4 (54 wide)
      {0, 3, 320, 55},  // after a turned one, preset 3 (56 wide)
      {1, 3, 320, 55},  {2, 4, 384, 39}, {0, 6, 320, 39}, {1, 7, 384, 47}, {2, 0, 320, -1},
  };
  for (const auto& c : cases) {
    Reset();
    set_screen_mode(c.before);
    std::memset(cell_map, 0, sizeof cell_map);
    set_screen_mode(c.mode);
    EXPECT_EQ(port_screen().width, c.width) << c.before << " -> " << c.mode;
    if (c.preset_probe_x >= 0) {
      EXPECT_EQ(cell_map[c.preset_probe_x] & 0xFFFF, 1u) << c.before << " -> " << c.mode;
      EXPECT_EQ(cell_map[c.preset_probe_x + 1] & 0xFFFF, 0u) << c.before << " -> " << c.mode;
    }
  }
  // Mode 4's count-down and fade; mode 5 sets nothing up; the current mode
  // recopies only rectangles and offsets.
  Reset();
  set_screen_mode(4);
  EXPECT_EQ(kauri_screen.counters[0], 300);
  EXPECT_EQ(port_screen().fade_level, -240);
  set_screen_mode(5);
  EXPECT_EQ(port_screen().width, 384);
  EXPECT_EQ(kauri_screen.frame_clip.x, 0);
  EXPECT_EQ(kauri_screen.cell_x, 0);
  set_screen_mode(1);
  cell_map[5] = 77;
  kauri_screen.game_x = 99;
  set_screen_mode(1);
  EXPECT_EQ(cell_map[5], 77u);
  EXPECT_EQ(kauri_screen.game_x, 16);
  EXPECT_EQ(port_screen().base_mode, 1);
  // Mode 8 keeps the offsets; a mode the settings could hold outside 0-8 changes nothing.
  set_screen_mode(8);
  EXPECT_EQ(kauri_screen.game_x, 16);
  shelltest::Diagnostics diag;
  for (int32_t bad : {-1, 9, 255}) {
    set_screen_mode(bad);
    EXPECT_EQ(port_screen().mode, 8) << bad;
  }
  EXPECT_TRUE(diag.Contains("no screen mode -1")) << diag.text();
  // The line table's offset from the settings byte.
  const struct {
    int8_t byte;
    int32_t d;
  } offsets[] = {{8, 7}, {-8, -7}, {-16, -14}, {0, 0}, {1, 0}};
  for (const auto& o : offsets) EXPECT_EQ(kauri_line_offset(o.byte), o.d) << int(o.byte);
  // Mode 0 builds the column map, the others put it out of force.
  set_screen_mode(0);
  EXPECT_EQ(column_map.set, 1);
  // Rows 7 lines apart, as the background's: an 8-line character reaches
  // the next row's first line only, and row 31 (the credits' row) ends
  // above the screen's foot.
  EXPECT_EQ(column_map.rows[2].line, 14);
  for (int32_t r = 1; r < 32; ++r) EXPECT_EQ(column_map.rows[r].line - column_map.rows[r - 1].line, 7) << r;
  EXPECT_LE(column_map.rows[31].line + 8, 240);
  set_screen_mode(2);
  EXPECT_EQ(column_map.set, 0);
}

TEST_F(KauriScreen, EachModeLinksItsLayers) {
  ASSERT_TRUE(RunPort({}, [] {
    for (int32_t mode = 0; mode <= 7; ++mode) {
      Reset();
      StartScreen(mode);
      port_screen().fade_level = 0;
      screen_fade_apply();
      text_put_cell(1, 1, 'A', 0, 0);
      text_put_cell(1, 1, 'A', 0, 1);
      text_planes_select(1);
      text_put_cell(2, 2, 'B', 0, 0);
      text_planes_select(0);
      cell_map_set(1, 1, 0x00000021);
      kauri_frame_render();
      if (mode == 4) {
        EXPECT_EQ(port_screen().fade_level, 0) << "the fade rises from full, clamped";
      }
      const KauriRenderCounts& n = kauri_render_counts();
      for (int32_t layer = 0; layer < 7; ++layer) {
        const bool linked = kKauriSlots[mode][layer] >= 0 && layer != 5;
        EXPECT_EQ(n.drawn[layer] > 0, linked) << "mode " << mode << " layer " << layer;
      }
    }
  }));
}

TEST_F(KauriScreen, Mode4DrawsTheCellMapAloneAndFadesItIn) {
  ASSERT_TRUE(RunPort({}, [] {
    StartScreen(2);
    set_screen_mode(4);
    text_put_cell(1, 1, 'A', 0, 0);
    cell_map_set(1, 1, 0x21);
    std::vector<int32_t> levels;
    for (int32_t k = 0; k < 3; ++k) {
      kauri_frame_render();
      levels.push_back(port_screen().fade_level);
      EXPECT_EQ(kauri_render_counts().drawn[kLayerTextA], 0);
    }
    EXPECT_EQ(levels, (std::vector<int32_t>{-236, -232, -228}));
    EXPECT_EQ(kauri_screen.brightness[kLayerCellMap], (256 - 228) / 2);
    EXPECT_GT(kauri_render_counts().drawn[kLayerCellMap], 0);
  }));
}

TEST_F(KauriScreen, TextCellsCellsAndSpritesThatAreNotDrawn) {
  ASSERT_TRUE(RunPort({}, [] {
    StartScreen(2);
    // A full plane: its first 512 cells.
    for (uint32_t& c : text_planes.cells[0][0]) c = 'X';
    text_planes.cells[0][0][0] = 32;
    // Cells of 0 and cells whose palette has no id are left out.
    cell_map_set(0, 0, 0x21);
    cell_map_set(1, 0, 0x00070021);  // palette index 7: none
    cell_map_set(2, 0, 0x00030000);  // character 0
    set_screen_mode(6);
    cell_map_preset(0);
    cell_map_set(0, 0, 0x21);
    cell_map_set(1, 0, 0x00070021);
    cell_map_set(2, 0, 0x00030000);
    kauri_frame_render();
    const KauriRenderCounts& n = kauri_render_counts();
    EXPECT_EQ(n.drawn[kLayerTextA], 512);
    const KauriFrameBuffer& f = kauri_frame_buffer();
    // The last quad drawn is cell 512 of the plane (the first is a space).
    const PrimPolyFT4& last = f.text[0][511];
    EXPECT_EQ(last.x0, 8 * (512 % 40) - kauri_screen.game_x);
    EXPECT_EQ(last.y0, 8 * (512 / 40) - kauri_screen.game_y);
    EXPECT_EQ(n.drawn[kLayerCellMap], 1);
    // The sprite table: 127 words from 0xFFFC down; 0xFE00's is never drawn.
    EXPECT_EQ(n.drawn[kLayerSprites], 127);
    arcade_byte(0xFE02) = 200;
    kauri_frame_render();
    for (const PrimPolyFT4& q : kauri_frame_buffer().sprites) EXPECT_NE(q.y0, 200 - kauri_screen.game_y);
  }));
}

TEST_F(KauriScreen, LayersTakeTheirPlacesPerBaseMode) {
  ASSERT_TRUE(RunPort({}, [] {
    const struct {
      int32_t mode;
      int16_t bg_x, bg_y, bg_w;
      int16_t spr_x, spr_y;
    } cases[] = {
        // Background tile (0, 0) at scroll 0; the sprite at 0xFFFC with x 40, y 30.
        {0, 42, 247, 14, 77, 217},
        {1, -16, 231, 16, 24, 201},
        {2, 0, -8, 16, 30, 32},
    };
    for (const auto& c : cases) {
      Reset();
      StartScreen(c.mode);
      arcade_byte(0xFFFE) = 40;
      arcade_byte(0xFFFF) = 30;
      kauri_frame_render();
      const KauriFrameBuffer& f = kauri_frame_buffer();
      EXPECT_EQ(f.background[0].x0, c.bg_x) << c.mode;
      EXPECT_EQ(f.background[0].y0, c.bg_y) << c.mode;
      EXPECT_EQ(f.background[0].x1 - f.background[0].x0, c.bg_w) << c.mode;
      EXPECT_EQ(f.sprites[0].x0, c.spr_x) << c.mode;
      EXPECT_EQ(f.sprites[0].y0, c.spr_y) << c.mode;
    }
    // Mode 0's text rows follow the column map, squeezed where its flag is negative.
    Reset();
    StartScreen(0);
    text_planes.cells[0][0][2 * 40 + 0] = 'R';
    kauri_frame_render();
    const PrimPolyFT4& q = kauri_frame_buffer().text[0][0];
    EXPECT_EQ(q.y0, 14 - (-8) * 14 / 16);
    EXPECT_EQ(q.x0, (0 - (-48)) * 14 / 16);
  }));
}

// Page 27's characters and the text palettes: a still scene of text.
TEST_F(KauriScreen, AStillSceneIsTheSameFromBothBuffers) {
  ASSERT_TRUE(RunPort({}, [] {
    StartScreen(2);
    std::vector<uint16_t> texels(64 * 256);
    for (size_t k = 0; k < texels.size(); ++k) texels[k] = uint16_t(0x1111 * ((k / 64 + k) % 7 + 1));
    const VramRect page{int16_t(11 * 64), 256, 64, 256};
    vram_load_image(&page, texels.data());
    for (int32_t k = 0; k < 10; ++k) text_put_cell(3 + k, 4, 'A' + k, 0, 0);
    kauri_frame_render();
    const shelltest::Picture a = porttest::FramePicture(256, 240);
    kauri_frame_render();
    const shelltest::Picture b = porttest::FramePicture(256, 240);
    EXPECT_EQ(a.rgba, b.rgba);
    // Mode 2's game offset lifts text layer A by 8 lines.
    EXPECT_NE(porttest::FramePixel(3 * 8 + 2, 4 * 8 - 8 + 2), 0);
    EXPECT_EQ(porttest::FramePixel(3 * 8 + 2, 4 * 8 + 2), 0);
  }));
}

}  // namespace
