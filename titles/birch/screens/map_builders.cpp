// Tile maps in bulk: the window frames of the text layer, the builders
// that lay a stage's background out of 256-pixel blocks into scroll layers
// 2 and 3, the set-ups of the attract's title and story screens, and the
// title's scroll-in.
#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"

namespace {

using namespace birch;

constexpr uint32_t kColumn = 128, kRow = 4;
constexpr uint32_t kFrameAttribute = 9;

// A run of cells down (step kRow) or across (step kColumn) from a template.
void Run(uint32_t column, uint32_t row, const uint16_t* codes, uint32_t n, uint32_t step) {
  uint32_t at = BirchImageAddr(kScroll1Map) + column * kColumn + row * kRow;
  for (uint32_t i = 0; i < n; ++i, at += step) {
    wr16(at, 0x8800 + codes[i]);
    wr16(at + 2, kFrameAttribute);
  }
}

// One map column of a builder record: `cells` cells from the block the
// record's list names for its position.
void BuildColumn(uint32_t record, uint32_t block_bytes, uint32_t shift_mask, uint32_t blocks_in_map,
                 uint32_t cells, const uint16_t* blocks, uint32_t block_count, uint32_t code_base) {
  const uint32_t x = rd16(record + kBuilderX);
  const uint32_t list = rd32(record + kBuilderList);
  if (list == 0) return;
  const uint32_t block = rd8(list + (x >> 8));
  if (block >= block_count) return;
  const uint32_t in_block = (x & shift_mask) * (block_bytes / 256);
  const uint32_t source = Addr(blocks) + block * block_bytes + in_block;
  const uint32_t dest = cpu.a2 + ((x >> 8) & (blocks_in_map - 1)) * block_bytes + in_block;
  for (uint32_t i = 0; i < cells; ++i) {
    wr16(dest + 4 * i, rd16(source + 4 * i) + code_base);
    wr16(dest + 4 * i + 2, rd16(source + 4 * i + 2));
  }
}

void BuildColumns(void (*column)(), uint32_t record, uint32_t count, uint32_t step) {
  for (uint32_t i = 0; i < count; ++i) {
    column();
    wr16(record + kBuilderX, rd16(record + kBuilderX) + step);
  }
}

// 512 pixels of a layer's background from X = its record's position into
// map + `offset`.
void Build2(int32_t offset) {
  cpu.a2 = BirchImageAddr(kScroll2Map) + uint32_t(offset);
  birch_scroll2_build_columns();
}
void Build3(int32_t offset) {
  cpu.a2 = BirchImageAddr(kScroll3Map) + uint32_t(offset);
  birch_scroll3_build_columns();
}

void SetStage(uint32_t stage, uint32_t round) {
  wr8(cpu.a5 + kStage, stage);
  wr8(cpu.a5 + kRound, round);
}

void ScrollWord(uint32_t place, int32_t add) { wr16(cpu.a5 + place, rd16(cpu.a5 + place) + uint32_t(add)); }

void Shake(int32_t move, int32_t shake, uint32_t rest) {
  ScrollWord(kScroll3Y, move);
  wr16(cpu.a5 + kScroll3Shake, uint32_t(shake));
  birch_sleep(1);
  wr16(cpu.a5 + kScroll3Shake, 0);
  birch_sleep(rest);
}

int32_t Scroll2Y() { return sx16(rd16(cpu.a5 + kScroll2Y)); }

}  // namespace

void birch_layer_maps_fill() {
  for (uint32_t column : {8u, 24u, 40u}) Run(column, 4, kBirchWindowLeft, 18, kRow);
  for (uint32_t column : {23u, 39u, 55u}) Run(column, 4, kBirchWindowRight, 18, kRow);
}

void birch_draw_box_frame() {
  Run(9, 3, kBirchBoxLeft, 24, kRow);
  Run(24, 3, kBirchBoxRight, 24, kRow);
  Run(10, 3, kBirchBoxTop, 14, kColumn);
  Run(10, 26, kBirchBoxBottom, 14, kColumn);
}

void birch_scroll2_build_column() {
  BuildColumn(cpu.a5 + kScroll2Builder, kScroll2BlockBytes, 0xF0, 4, 16, kBirchScroll2Blocks[0],
              kBirchScroll2BlockCount, kBlank2);
}

void birch_scroll3_build_column() {
  BuildColumn(cpu.a5 + kScroll3Builder, kScroll3BlockBytes, 0xE0, 8, 8, kBirchScroll3Blocks[0],
              kBirchScroll3BlockCount, kBlank3);
}

void birch_scroll2_build_columns() { BuildColumns(birch_scroll2_build_column, cpu.a5 + kScroll2Builder, 32, 16); }
void birch_scroll3_build_columns() { BuildColumns(birch_scroll3_build_column, cpu.a5 + kScroll3Builder, 16, 32); }

void birch_scroll2_build_start() {
  wr16(cpu.a5 + kScroll2Builder + kBuilderX, 0);
  Build2(0x3000);
}

void birch_scroll3_build_start() {
  wr16(cpu.a5 + kScroll3Builder + kBuilderX, 0);
  Build3(0x3800);
}

void birch_story_screen_setup() {
  SetStage(8, 1);
  birch_load_stage_palettes();
  birch_clear_actors();
  birch_misc_objs_clear();
  birch_scroll_regs_set();
  birch_scroll2_build_start();
  // Scroll 3's two pieces land in rows 56-63 and 48-55.
  wr16(cpu.a5 + kScroll3Builder + kBuilderX, 0);
  Build3(0x3800);
  Build3(0x2E00);
}

void birch_title_screen_setup() {
  SetStage(8, 2);
  birch_scroll_regs_set();
  birch_load_stage_palettes();
  // 2048 pixels of scroll 2 stacked upwards: rows 48-63, 32-47, 16-31, 0-15.
  wr16(cpu.a5 + kScroll2Builder + kBuilderX, 0);
  for (int32_t offset : {0x3000, 0x1800, 0x1000, -0x800}) Build2(offset);
  wr16(cpu.a5 + kScroll3Builder + kBuilderX, 0);
  Build3(0x3800);
  Build3(0x2E00);
  birch_obj_pools_init();
  birch_misc_objs_clear();
}

void birch_title_scroll_in() {
  while (Scroll2Y() < 80) {
    ScrollWord(kScroll2Y, 8);
    birch_sleep(1);
  }
  birch_sound(107);
  birch_sleep(1);
  birch_sound(100);
  Shake(4, -4, 3);
  Shake(-4, 4, 3);
  Shake(2, -2, 3);
  Shake(-2, 2, 7);
  while (Scroll2Y() < 288) {
    ScrollWord(kScroll2Y, 3);
    wr16(cpu.a5 + kScroll2X, rd16(cpu.a5 + kScroll2X) ^ 1);  // a one-pixel shudder
    birch_sleep(1);
  }
  wr16(cpu.a5 + kScroll2X, 0);
  birch_sound(242);
  birch_sleep(90);
  birch_sound(100);
  while (Scroll2Y() < 768) {
    ScrollWord(kScroll2Y, 4);
    ScrollWord(kScroll3Y, 2);
    wr16(cpu.a5 + kScroll3Shake, uint32_t(-2));
    birch_sleep(1);
  }
  birch_sound(242);
}
