// A stage's start: the route-map screen with the stage's caption, marks and
// the blinking marker, shown under two screen transitions with a wait that
// a press ends; the save and restore of the play field's scroll state
// around it (the continue screen shows the same map mid-stage).
#include <cstring>

#include "titles/birch/data/program_data.h"
#include "titles/birch/objects/stages.h"

// birch_stage_setup only reads this count and never reloads it, so drawing the map again mid-stage
// shows the marks as the count then stands.
int8_t BirchRouteCounter;

namespace {

using namespace birch;

uint32_t A5() { return BirchA5(); }
uint32_t Map1() { return BirchImageAddr(kScroll1Map); }
uint32_t Stage() { return rd8(A5() + kStage); }

// Route marks (goal first) and label places of each stage: ours.
struct Mark {
  int8_t column, row;
  uint16_t kind;
};
constexpr Mark kMarks[8][5] = {
    {{50, 10, 1}, {36, 14, 0}, {-1, 0, 0}},
    {{50, 12, 1}, {34, 16, 0}, {-1, 0, 0}},
    {{52, 10, 1}, {40, 12, 0}, {28, 16, 0}, {-1, 0, 0}},
    {{50, 14, 1}, {34, 12, 0}, {-1, 0, 0}},
    {{52, 12, 1}, {44, 16, 0}, {36, 10, 0}, {26, 14, 0}, {-1, 0, 0}},
    {{50, 10, 1}, {36, 16, 0}, {-1, 0, 0}},
    {{50, 12, 1}, {36, 12, 0}, {-1, 0, 0}},
    {{40, 12, 1}, {-1, 0, 0}},
};
constexpr uint8_t kLabels[8][4] = {{14, 22, 44, 22}, {14, 22, 44, 22}, {14, 22, 44, 22}, {14, 22, 44, 22},
                                   {14, 22, 44, 22}, {14, 22, 44, 22}, {14, 22, 44, 22}, {14, 22, 44, 22}};
// The stage number's big digit, after the caption as our message places it.
constexpr uint32_t kCaptionDigit = 34 * 128 + 8 * 4;
// The marker's cell by 256-pixel section: along the route, a round later
// further on.
constexpr uint32_t kMarkerSections = 16;

// There is one slot. birch_scroll_state_save fills it and then overwrites the live values with the
// map view, so a second save before the restore would record the map view and lose the play
// field's.
struct ScrollSave {
  uint16_t layers;
  uint32_t field_x, field_y, far_x, far_y;
  uint16_t scroll2[4], scroll3[4];
};
ScrollSave g_save;
// Address of the marker's top left cell, kept so that draw and erase hit the same cells; 0 until
// birch_route_marker_locate has run, and Marker does nothing while it is 0.
uint32_t g_marker_cell;

// A cell is two words, code then attribute. The next row is 4 bytes on and the next column 128.
void Cell(uint32_t at, uint32_t code, uint32_t attribute) {
  wr16(at, code);
  wr16(at + 2, attribute);
}

void Block2x2(uint32_t at, uint32_t k, uint32_t attribute) {
  Cell(at, k, attribute);
  Cell(at + 4, k + 16, attribute);
  Cell(at + 128, k + 1, attribute);
  Cell(at + 132, k + 17, attribute);
}

void Marker(bool draw) {
  const uint32_t at = g_marker_cell;
  if (at == 0) return;
  // The letters span columns -2 to +3 around the marker. For i of 0 and 1 the unsigned (i - 2) *
  // 128 wraps, and adding it to the address wraps back to the cell on the left.
  constexpr char kPlayerText[] = "PLAYER";
  for (uint32_t c = 0; c < 2; ++c)
    for (uint32_t r = 0; r < 4; ++r) {
      const uint32_t k = r < 2 ? 0x94CA : 0x8DAE;
      Cell(at + c * 128 + r * 4, draw ? k + (r & 1) * 16 + c : kPanelBlank, draw ? (r < 2 ? 16 : 3) : 0);
    }
  // "PLAYER" from two columns left of the marker, in row r + 4.
  for (uint32_t i = 0; i < 6; ++i)
    Cell(at + 16 + (i - 2) * 128, draw ? 0x8800 + uint8_t(kPlayerText[i]) : kPanelBlank, draw ? 9 : 0);
}

// Copies whole columns of cells; each run of per_block columns takes its block number from
// `sections`, which must hold columns / per_block entries. With 16 a block, column 17 is column 1
// of block sections[1]. A block number of block_count or more leaves its part of the map as it
// was.
void RouteFill(uint32_t map, uint32_t columns, uint32_t per_block, const uint8_t* sections, const uint16_t* blocks,
               uint32_t block_count, uint32_t block_bytes, uint32_t cells, uint32_t code_base) {
  const uint32_t column_bytes = cells * 4;
  for (uint32_t i = 0; i < columns; ++i) {
    const uint32_t block = sections[i / per_block];
    // Our placeholder data has no route pictures past its blocks.
    if (block >= block_count) continue;
    const uint32_t source = Addr(blocks) + block * block_bytes + (i % per_block) * column_bytes;
    const uint32_t dest = map + ((i / per_block) & (per_block == 16 ? 3 : 7)) * block_bytes + (i % per_block) * column_bytes;
    for (uint32_t k = 0; k < cells; ++k) {
      wr16(dest + 4 * k, rd16(source + 4 * k) + code_base);
      wr16(dest + 4 * k + 2, rd16(source + 4 * k + 2));
    }
  }
}

void SleepWhileBusy(uint32_t transition) { birch_fade_and_wait(transition); }

}  // namespace

void birch_stage_intro_begin() {
  const uint32_t a5 = A5();
  wr16(a5 + kFlowSubState, rd16(a5 + kFlowSubState) + 2);
  birch_sound(27);
  // Must precede birch_stage_setup, which compares the marks with this count: stage 2 starts at 3,
  // enough to show both of its lesser marks as still ahead.
  BirchRouteCounter = int8_t(BirchRouteCountTable[Stage() & 7]);
  birch_stage_setup();
}

void birch_stage_intro_show() {
  const uint32_t a5 = A5();
  // Besides saving, this switches the cameras and registers to the map view, so it has to come
  // before the transition.
  birch_scroll_state_save();
  SleepWhileBusy(0);
  wr16(a5 + kFlowSubState, rd16(a5 + kFlowSubState) + 2);
  wr16(a5 + kStageSetupWait, 240);
}

void birch_stage_intro_wait() {
  const uint32_t a5 = A5();
  birch_pad_dir_edge();
  if (cpu.d0 == 0) {
    // The 240 set by birch_stage_intro_show returns early on 239 calls and ends the wait on the
    // 240th. A count of 0 would wrap to 65535, so it must be set first.
    const uint32_t left = (rd16(a5 + kStageSetupWait) - 1) & 0xFFFF;
    wr16(a5 + kStageSetupWait, left);
    if (left != 0) {
      birch_route_marker_blink();
      return;
    }
  }
  // The last blink may have erased the marker; this leaves it drawn for the closing transition.
  birch_route_marker_draw();
  wr16(a5 + kFlowSubState, rd16(a5 + kFlowSubState) + 2);
  wr16(a5 + kStageSetupWait, 0);
}

void birch_stage_intro_end() {
  const uint32_t a5 = A5();
  SleepWhileBusy(2);
  wr8(a5 + kInputFreeze, 0);
  birch_sleep(4);
  birch_clear_scroll1();
  birch_clear_scroll2();
  birch_clear_scroll3();
  wr16(a5 + kLayerControlCopy, rd16(a5 + kLayerControlCopy) | kLayersAll);
  birch_sys.shown_table = BirchImageAddr(kObjectTable0);
  // Zeroes each word up to and including kScroll3YLatched, which relies on these offsets lying in
  // one run. The intro ends with zeroed registers and does not call birch_scroll_state_restore.
  for (uint32_t at = kScroll2X; at <= kScroll3YLatched; at += 2) wr16(a5 + at, 0);
  wr16(a5 + kFlowState, rd16(a5 + kFlowState) + 2);
  wr16(a5 + kFlowSubState, 0);
  wr16(a5 + kStageSetupWait, 0);
}

void birch_stage_setup() {
  birch_boss_defeated = 0;
  const uint32_t stage = Stage() & 7;
  // Stage 6 has a caption without a number; the others show stage + 1, so stage 7 shows 8.
  if (stage != 6) {
    birch_print_big(18);
    cpu.d0 = stage + 1;
    cpu.a1 = Map1() + kCaptionDigit;
    cpu.d2 = 18;
    birch_draw_big_digit();
  } else {
    birch_print_big(77);
  }
  birch_print(84 + stage);
  birch_route_marker_locate();
  // Below 0 no boss is left ahead.
  const int n = BirchRouteCounter;
  // The goal is mark 0 and ignores the count; a later mark is still ahead while i < n. In stage 2
  // a count of 3 gives marks 1 and 2 the code 0x94CE, and a count of 2 turns mark 2 to 0x95EC.
  int i = 0;
  for (const Mark& m : kMarks[stage]) {
    if (m.column < 0) break;
    const uint32_t k = m.kind == 1 ? 0x94AE : i < n ? 0x94CE : 0x95EC;
    Block2x2(Map1() + uint32_t(m.column) * 128 + uint32_t(m.row) * 4, k, 30);
    ++i;
  }
  birch_route_marker_draw();
  if (stage != 7) {
    const uint8_t* l = kLabels[stage];
    for (uint32_t c = 0; c < 5; ++c) Cell(Map1() + (l[0] + c) * 128 + l[1] * 4, 0x9495 + c, 9);
    for (uint32_t c = 0; c < 4; ++c) Cell(Map1() + (l[2] + c) * 128 + l[3] * 4, 0x9491 + c, 13);
  }
  const uint8_t sections2[2] = {uint8_t(0x95 + 2 * stage), uint8_t(0x96 + 2 * stage)};
  const uint8_t sections3[2] = {0x56, 0x57};
  RouteFill(BirchImageAddr(kScroll2Map), 32, 16, sections2, kBirchScroll2Blocks[0], kBirchScroll2BlockCount,
            kScroll2BlockBytes, 16, kBlank2);
  RouteFill(BirchImageAddr(kScroll3Map), 16, 8, sections3, kBirchScroll3Blocks[0], kBirchScroll3BlockCount,
            kScroll3BlockBytes, 8, kBlank3);
}

void birch_route_marker_locate() {
  const uint32_t stage = Stage() & 7, round = rd8(A5() + kRound) & 7;
  // Byte 3 of the 16.16 X is the pixel position divided by 256: pixel 832 is section 3, and in
  // stage 1, round 1 the marker stands at column 16 + 6 + 1 = 23, row 15. birch_scroll_state_save
  // zeroes this X, so the marker must be located before it to show the field's position.
  uint32_t section = rd8(A5() + kFieldCamera + kCamX + 3);
  if (section >= kMarkerSections) section = kMarkerSections - 1;
  const uint32_t column = 16 + 2 * section + (stage & 1), row = 14 + (round & 3);
  g_marker_cell = Map1() + column * 128 + row * 4;
}

void birch_route_marker_draw() { Marker(true); }
void birch_route_marker_erase() { Marker(false); }
void birch_route_marker_blink() {
  if (rd8(A5() + kGameFrameCounter) & 0x10) return birch_route_marker_draw();
  birch_route_marker_erase();
}

void birch_scroll_state_save() {
  const uint32_t a5 = A5(), field = a5 + kFieldCamera, far = a5 + kFarCamera;
  g_save.layers = uint16_t(rd16(a5 + kLayerControlCopy));
  g_save.field_x = rd32(field + kCamX);
  g_save.field_y = rd32(field + kCamY);
  g_save.far_x = rd32(far + kCamX);
  g_save.far_y = rd32(far + kCamY);
  for (uint32_t i = 0; i < 4; ++i) {
    g_save.scroll2[i] = uint16_t(rd16(a5 + kScroll2X + 2 * i));
    g_save.scroll3[i] = uint16_t(rd16(a5 + kScroll3X + 2 * i));
  }
  // The route screen's registers and colours.
  for (uint32_t i = 0; i < 4; ++i) wr16(a5 + kPriorityMasks + 2 * i, 0);
  // A stage number out of range takes stage 0's palettes. Palette pages 2 and 3 and the priority
  // masks are not part of g_save, so birch_scroll_state_restore leaves them as set here.
  const StageData& s = kBirchStages[Stage() < uint32_t(kStageNumbers) ? Stage() : 0];
  std::memcpy(BirchWorkRam + kPalette + 2 * kPalettePageBytes, s.scroll2_palettes[0], kPalettePageBytes);
  std::memcpy(BirchWorkRam + kPalette + 3 * kPalettePageBytes, s.scroll3_palettes[0], kPalettePageBytes);
  // The map view: band 0 of both layers.
  wr16(a5 + kLayerControlCopy, 0x12F2);
  wr32(field + kCamX, 0);
  // The cameras hold 16.16 pixels and the registers whole ones; both get the same Y, 768 here and
  // 1792 for the far layer, so that they agree.
  wr32(field + kCamY, 768u << 16);
  wr32(far + kCamX, 0);
  wr32(far + kCamY, 1792u << 16);
  wr16(a5 + kScroll2X, 0);
  wr16(a5 + kScroll2XLatched, 0);
  wr16(a5 + kScroll2Y, 768);
  wr16(a5 + kScroll2YLatched, 768);
  wr16(a5 + kScroll3X, 0);
  wr16(a5 + kScroll3XLatched, 0);
  wr16(a5 + kScroll3Y, 1792);
  wr16(a5 + kScroll3YLatched, 1792);
}

void birch_scroll_state_restore() {
  const uint32_t a5 = A5(), field = a5 + kFieldCamera, far = a5 + kFarCamera;
  // Needs a save before it: g_save starts as zeros, and those would be written.
  wr16(a5 + kLayerControlCopy, g_save.layers);
  wr32(field + kCamX, g_save.field_x);
  wr32(field + kCamY, g_save.field_y);
  wr32(far + kCamX, g_save.far_x);
  wr32(far + kCamY, g_save.far_y);
  for (uint32_t i = 0; i < 4; ++i) {
    wr16(a5 + kScroll2X + 2 * i, g_save.scroll2[i]);
    wr16(a5 + kScroll3X + 2 * i, g_save.scroll3[i]);
  }
}

void birch_clear_text_area() {
  for (uint32_t column = 14; column < 50; ++column)
    for (uint32_t row = 10; row < 24; ++row) Cell(Map1() + column * 128 + row * 4, kPanelBlank, 0);
}

// The panel prompt ("PRESS START") in the text layer; its blink follows bit
// 4 of the frame counter.
void birch_prompt_draw() { birch_print(2); }
// Bit 7 added to the message number turns the print into an erase of the same message.
void birch_prompt_erase() { birch_print(0x80 | 2); }
void birch_prompt_blink() { rd8(A5() + kGameFrameCounter) & 0x10 ? birch_prompt_draw() : birch_prompt_erase(); }
