// The works' drawing as packets of the current draw area: frames of a small
// bank in each flip, grids plain and flipped, the fighters' palettes, the
// cell cache with the upload queue, the layers' depths and a turning quad.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "platform/ptr32.h"
#include "shell/system/debug_print.h"
#include "tools/damson_data/banks.h"
#include "portlayer/prim.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/draw/work_sprites.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

// A packet of the area's chain: its code and its bytes.
struct Packet {
  uint8_t code;
  const uint8_t* bytes;
};

// The packets linked at entry `depth` of the current area's table, in
// drawing order.
std::vector<Packet> Chain(int depth) {
  const DrawArea& a = CurrentDrawArea();
  const uint8_t* table_start = reinterpret_cast<const uint8_t*>(a.table);
  const uint8_t* table_end = table_start + sizeof a.table;
  std::vector<Packet> out;
  uint32_t link = a.table[depth];
  for (int i = 0; i < 2000 && link != kPrimEnd; ++i) {
    const auto* p = pf::FromAddr32<const uint8_t>(link);
    if (p >= table_start && p < table_end) break;
    out.push_back(Packet{p[7], p});
    uint32_t next;
    std::memcpy(&next, p, 4);
    link = next;
  }
  return out;
}

template <class P>
P As(const Packet& p) {
  P v;
  std::memcpy(&v, p.bytes, sizeof v);
  return v;
}

// A frame record: attribute, offsets, 2 x 2 cells of which `mask` says.
void PutFrame(uint8_t* r, uint8_t attribute, int16_t xo, int16_t yo, uint32_t mask, uint8_t height = 32) {
  std::memset(r, 0, 28);
  const uint32_t head = uint32_t(attribute) << 24;
  std::memcpy(r, &head, 4);
  std::memcpy(r + 4, &xo, 2);
  std::memcpy(r + 6, &yo, 2);
  r[8] = 2, r[9] = 2, r[10] = 16, r[11] = height;
  std::memcpy(r + 12, &mask, 4);
}

constexpr int kFrames = 0x5B + 1;
alignas(4) uint8_t frame_table[kFrames * 28];
alignas(4) uint8_t patterns[64] = {0, 0x80};  // an end mark: nothing to decode
FrameBank bank{patterns, sizeof patterns, frame_table, kFrames, nullptr, 0, nullptr, 0};

// One grid item of one cell: page code 0x1B, tile 0x21 (u 16, v 32).
alignas(4) uint8_t grid_items[12] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0};
alignas(4) uint8_t grid_masks[4] = {0, 0, 0, 0x80};
alignas(4) uint8_t grid_cells[2] = {0x1B, 0x21};

struct DrawingFixture : ::testing::Test {
  DrawingFixture() {
    sprite_banks_clear();
    Scratch() = ScratchWork{};
    draw_buffers_setup();
    draw_buffers_init();
    draw_buffer_select();
    vram_upload_queue.count = 0;
    obj_pools_init();
    for (int i = 0; i < kFrames; ++i) PutFrame(frame_table + 28 * i, 0, 5, 7, 0xF0000000u);
    sprite_banks.table[1] = &bank;
    sprite_banks.fighter[0] = sprite_banks.fighter[1] = bank;
    sprite_banks.fighter_ok[0] = sprite_banks.fighter_ok[1] = true;
    sprite_banks.grid[1] = GridBank{grid_items, 1, grid_masks, 1, grid_cells, 1};
    sprite_banks.grid_ok[1] = true;
  }
  ~DrawingFixture() override {
    sprite_banks_clear();
    obj_pools_init();
    vram_upload_queue.count = 0;
  }
  // A screen-fixed work at screen (100, 100).
  static WorkRecord& Work(WorkRecord& w, uint8_t bank_no, uint16_t pattern) {
    w.active = w.visible = 1;
    w.camera = 255;
    w.set_x_int(100);
    w.set_y_int(156);
    w.sprite_bank = bank_no;
    w.pattern = pattern;
    return w;
  }
};

TEST_F(DrawingFixture, EachFlipStartsAtItsCornerAndRunsItsWay) {
  struct Case {
    uint8_t attribute;
    std::vector<std::pair<int, int>> cells;
  };
  // x offset 5, y offset 7 at (100, 100).
  const Case cases[] = {{0, {{105, 107}, {121, 107}, {105, 123}, {121, 123}}},
                        {1, {{79, 107}, {63, 107}, {79, 123}, {63, 123}}},
                        {2, {{105, 77}, {121, 77}, {105, 61}, {121, 61}}},
                        {3, {{79, 77}, {63, 77}, {79, 61}, {63, 61}}}};
  for (const Case& c : cases) {
    draw_buffer_select();
    PutFrame(frame_table, c.attribute, 5, 7, 0xF0000000u);
    WorkRecord& w = Work(effect_slots.works[0], 1, 0);
    Scratch().ot_depth = 5;
    Scratch().draw_work = &w;
    work_frame_draw(&w, 0);
    const std::vector<Packet> chain = Chain(5);
    ASSERT_EQ(chain.size(), 5u) << int(c.attribute);
    EXPECT_EQ(chain[0].code, kPrimTexPage);
    std::vector<std::pair<int, int>> cells;
    for (size_t i = 1; i < chain.size(); ++i) {
      const auto s = As<PrimSprtFixed>(chain[i]);
      cells.emplace_back(s.x, s.y);
      EXPECT_EQ(s.u, (i - 1) * 16);
    }
    EXPECT_EQ(cells, c.cells) << "attribute " << int(c.attribute);
  }
}

TEST_F(DrawingFixture, WhatABankWorkDrawsFromByItsKindAndPattern) {
  PlayerWork& owner = player_works[1];
  owner.side = 1;
  struct Case {
    const char* what;
    uint8_t draw_kind, bank_no;
    uint16_t pattern;
    bool owned, drawn;
  };
  const Case cases[] = {{"an effect of bank 1", kDrawEffect, 1, 0, false, true},
                        {"a pattern past the frames", kDrawEffect, 1, kFrames, false, false},
                        {"a bank no file brought", kDrawEffect, 2, 0, false, false},
                        {"a shot of bank 0: its owner's", kDrawShot, 0, 0, true, true},
                        {"a shot of bank 0 without owner", kDrawShot, 0, 0, false, false},
                        {"a general work of bank 0", kDrawGeneral, 0, 0, true, false}};
  for (const Case& c : cases) {
    draw_buffer_select();
    WorkRecord& w = effect_slots.works[1];
    w = WorkRecord{};
    Work(w, c.bank_no, c.pattern);
    w.draw_kind = c.draw_kind;
    if (c.owned) w.owner = &owner.work;
    Scratch().ot_depth = 8;
    Scratch().draw_work = &w;
    work_frame_draw(&w, kShotListRule);
    EXPECT_EQ(!Chain(8).empty(), c.drawn) << c.what;
  }
}

TEST_F(DrawingFixture, AGridCellIsASpritePlainAndOneMirroredQuadFlipped) {
  for (uint8_t facing : {0, 1}) {
    draw_buffer_select();
    WorkRecord& w = Work(effect_slots.works[0], 1, 0);
    w.facing = facing;
    Scratch().draw_work = &w;
    Scratch().ot_depth = 3;
    cell_grid_draw();
    const std::vector<Packet> chain = Chain(3);
    if (facing == 0) {
      ASSERT_EQ(chain.size(), 2u);
      EXPECT_EQ(chain[0].code, kPrimTexPage);
      const auto s = As<PrimSprtFixed>(chain[1]);
      EXPECT_EQ(s.x, 100);
      EXPECT_EQ(s.y, 100);
      EXPECT_EQ(s.u, 16);
      EXPECT_EQ(s.v, 32);
    } else {
      ASSERT_EQ(chain.size(), 1u);
      EXPECT_EQ(sizeof(PrimPolyFT4), 40u);
      const auto q = As<PrimPolyFT4>(chain[0]);
      EXPECT_EQ(q.head.code & 0xFC, kPrimPolyFT4);
      EXPECT_EQ(q.x0, 84);
      EXPECT_EQ(q.u0, 31);
      EXPECT_EQ(q.u1, 16);
      EXPECT_EQ(q.v0, 32);
    }
  }
}

TEST_F(DrawingFixture, AFightersFrame805AHasPalette9FromItsOwnBankAndKeepsItsPalette) {
  struct Case {
    uint16_t pattern;
    int palette;
  };
  for (const Case& c : {Case{0x0001, 3}, Case{0x0401, 15}, Case{0x805A, 9}, Case{0x805B, 9}}) {
    draw_buffer_select();
    PlayerWork& p = player_works[0];
    p.side = 0;
    Work(p.work, 0, c.pattern);
    p.work.palette = 3;
    Scratch().ot_depth = 6;
    plr_draw(&p);
    const std::vector<Packet> chain = Chain(6);
    ASSERT_GE(chain.size(), 2u) << std::hex << c.pattern;
    EXPECT_EQ(As<PrimSprtFixed>(chain[1]).clut, pal_clut_id(768, c.palette)) << std::hex << c.pattern;
    EXPECT_EQ(p.work.palette, 3);
  }
}

// The cell cache: a run while the queue has room, none while it is full
// (the frame waits with frame_changed kept, drawn with the last cell code).
TEST_F(DrawingFixture, ANinthDecodeWaitsForTheQueueAndTakesNoRun) {
  WorkRecord& w = Work(effect_slots.works[0], 1, 0);
  w.frame_changed = 1;
  Scratch().cell_code = 0x1234;
  vram_upload_queue.count = kVramUploadEntries;
  Scratch().ot_depth = 5;
  Scratch().draw_work = &w;
  work_frame_draw(&w, 0);
  EXPECT_EQ(w.frame_changed, 1);
  for (const PatternCacheEntry& e : pattern_cell_cache.entries) EXPECT_EQ(e.state, 0);
  ASSERT_EQ(Chain(5).size(), 5u);
  EXPECT_EQ(As<PrimSprtFixed>(Chain(5)[1]).v, 0x12) << "the last cell code";

  vram_upload_queue.count = 0;
  draw_buffer_select();
  Scratch().draw_work = &w;
  work_frame_draw(&w, 0);
  EXPECT_EQ(w.frame_changed, 0);
  EXPECT_EQ(vram_upload_queue.count, 1);
  EXPECT_EQ(pattern_cell_cache.entries[0].state, -2);
  EXPECT_EQ(Scratch().cell_code, pattern_cache_start_code(0));
  // Drawn again the next frame it is found; not drawn for a frame, its
  // cells are freed at the next ageing.
  pattern_cache_age();
  EXPECT_EQ(pattern_cache_find(), 0);
  pattern_cache_age();
  pattern_cache_age();
  EXPECT_EQ(pattern_cell_cache.entries[0].state, 0);
  EXPECT_EQ(pattern_cache_start_code(0), int16_t(0x001F));
  EXPECT_EQ(pattern_cache_start_code(17), int16_t(0x100F));
}

// A pattern whose stream has no end mark is not uploaded (reported), and its
// frame is not decoded again until it changes.
std::string faults;
TEST_F(DrawingFixture, APatternThatDoesNotDecodeIsNotUploaded) {
  patterns[1] = 0;  // a flag word of literals and no end mark
  faults.clear();
  const DiagnosticSink before = GetDiagnosticSink();
  SetDiagnosticSink([](const char* text) { faults += text; });
  WorkRecord& w = Work(effect_slots.works[0], 1, 0);
  w.frame_changed = 1;
  Scratch().ot_depth = 5;
  Scratch().draw_work = &w;
  work_frame_draw(&w, 0);
  SetDiagnosticSink(before);
  patterns[1] = 0x80;
  EXPECT_EQ(vram_upload_queue.count, 0);
  EXPECT_EQ(w.frame_changed, 0);
  EXPECT_NE(faults.find("not decoded: the stream runs past its end"), std::string::npos) << faults;
}

TEST_F(DrawingFixture, LayerDepthsFollowTheFrontSideAndStage13PutsGeneralList0Behind) {
  const uint8_t want[2][8] = {{9, 10, 1, 0, 7, 5, 3, 3}, {9, 10, 1, 0, 5, 7, 3, 3}};
  for (uint8_t front : {0, 1}) {
    game_state.front_side = front;
    for (int layer = 0; layer < 8; ++layer) EXPECT_EQ(eff_layer_depth(layer), want[front][layer]) << layer;
  }
  game_state.front_side = 0;
  for (int16_t stage : {13, 4}) {
    draw_buffer_select();
    draw_lists_clear();
    stage_state.stage = stage;
    WorkRecord& g = Work(general_works[0], 1, 0);
    g.draw_kind = kDrawGeneral;
    g.layer = 0;
    obj_cull_draw(&g);
    eff_layers_draw();
    EXPECT_EQ(Chain(3).size(), stage == 13 ? 2u : 0u) << stage;
    EXPECT_EQ(Chain(1).size(), stage == 13 ? 0u : 2u) << stage;
  }
  stage_state.stage = 0;
}

// A quad turning about the vertical axis narrows to its edge, then shows
// its back at half brightness; a packet past the general space is dropped.
TEST_F(DrawingFixture, ATurningQuadNarrowsToItsEdgeThenShowsItsBackAndTheSpaceIsBounded) {
  alignas(4) static const uint8_t quads[8] = {0x1B, 3, 32, 0, 32, 0, 0, 0};
  sprite_banks.quads = quads;
  sprite_banks.quad_count = 1;
  struct Case {
    int16_t angle;
    int min_width, max_width;
    bool back;
  };
  const Case cases[] = {{0, 32, 32, false}, {512, 16, 28, false}, {1024, 0, 1, false}, {1536, 16, 28, true}};
  for (const Case& c : cases) {
    draw_buffer_select();
    WorkRecord& w = Work(effect_slots.works[0], 68, 0);
    w.variant = 0x20;
    w.angle = c.angle;
    Scratch().draw_work = &w;
    Scratch().ot_depth = 7;
    rot_quad_draw();
    const std::vector<Packet> chain = Chain(7);
    ASSERT_EQ(chain.size(), 1u) << c.angle;
    const auto q = As<PrimPolyFT4>(chain[0]);
    const int width = std::abs(q.x1 - q.x0);
    EXPECT_GE(width, c.min_width) << c.angle;
    EXPECT_LE(width, c.max_width) << c.angle;
    EXPECT_EQ(q.x1 < q.x0, c.back) << c.angle;
    EXPECT_EQ(q.head.r, c.back ? 64 : 128) << c.angle;
    EXPECT_EQ((q.head.code & kPrimRawTexture) != 0, !c.back) << c.angle;
  }
  draw_buffer_select();
  const uint32_t dropped = draw_packets_dropped;
  Scratch().prim_cursor = CurrentDrawArea().packets + kAreaPrimitives + kAreaPrimitiveBytes - 20;
  rot_quad_draw();
  EXPECT_EQ(draw_packets_dropped, dropped + 1);
  EXPECT_TRUE(Chain(7).empty());
  sprite_banks.quads = nullptr;
  sprite_banks.quad_count = 0;
}

// The builder's banks pass their checks; a damaged one is refused whole,
// reported with its file's name.
TEST(DamsonSpriteBanks, TheBuildersBanksPassAndADamagedOneIsRefusedWhole) {
  std::vector<std::string> reports;
  static std::vector<std::string>* sink = nullptr;
  sink = &reports;
  SetDiagnosticSink([](const char* text) { sink->emplace_back(text); });
  static std::vector<uint8_t> fighter;
  fighter.assign(256, 0);
  const std::vector<uint8_t> built = damson_data::FighterBank(2);
  fighter.insert(fighter.end(), built.begin(), built.end());
  fighter_bank_attach(1, fighter.data(), uint32_t(fighter.size()), "CHR2.BIN");
  EXPECT_NE(fighter_bank(1), nullptr);
  EXPECT_GE(fighter_bank(1)->frame_count, 6u);
  static std::vector<uint8_t> common;
  common = damson_data::CommonPatternFile();
  common_banks_attach(common.data(), uint32_t(common.size()), "T_KYOTU.PAT");
  EXPECT_NE(grid_bank(1), nullptr);
  EXPECT_NE(grid_bank(2), nullptr);
  EXPECT_GT(sprite_banks.quad_count, 0u);
  EXPECT_TRUE(reports.empty()) << reports.front();
  struct Damage {
    size_t at;  // in the bank's header or its first frame record
    uint32_t value;
  };
  const uint32_t table = pf::Le32(&fighter[256 + 8]);
  for (const Damage& d : {Damage{8, 0x7FFFFFF0u}, Damage{16, 0x7FFFFFF0u}, Damage{table, 0x00FFFFFFu}}) {
    std::vector<uint8_t> bad(fighter);
    pf::PutLe32(&bad[256 + d.at], d.value);
    reports.clear();
    fighter_bank_attach(1, bad.data(), uint32_t(bad.size()), "CHR2.BIN");
    EXPECT_EQ(fighter_bank(1), nullptr) << d.at;
    ASSERT_EQ(reports.size(), 1u) << d.at;
    EXPECT_NE(reports[0].find("CHR2.BIN"), std::string::npos) << reports[0];
  }
  SetDiagnosticSink(nullptr);
  sprite_banks_clear();
}

// Runs of the cell cache: by frame and attribute, never across a group's
// end, none for a frame of no cell; with none free the
// work is drawn with the last cell code. The sprite run ends at the 40th
// texture-page packet and the 671st sprite.
TEST_F(DrawingFixture, CacheRunsAndTheAreasLastPackets) {
  const auto take = [](uint8_t frame, int8_t attr) {
    Scratch().cur_frame = frame_table + 28 * frame;
    Scratch().attr = attr;
    return pattern_cache_alloc();
  };
  PutFrame(frame_table + 28 * 1, 0, 0, 0, 0xF0000000u, 48);  // three cells
  PutFrame(frame_table + 28 * 2, 0, 0, 0, 0, 0);             // none
  EXPECT_TRUE(take(0, 0));
  EXPECT_TRUE(take(0, 1)) << "the same frame flipped takes a run of its own";
  EXPECT_EQ(pattern_cell_cache.entries[0].state, -2);
  EXPECT_EQ(pattern_cell_cache.entries[2].state, -2);
  EXPECT_FALSE(take(2, 0));
  // Group 1 filled up to entry 13: a run of three starts in group 2.
  for (int i = 4; i < 14; ++i) pattern_cell_cache.entries[i].state = 1;
  EXPECT_TRUE(take(1, 0));
  EXPECT_EQ(pattern_cell_cache.entries[16].state, -3);
  EXPECT_EQ(pattern_cell_cache.entries[14].state, 0);
  EXPECT_EQ(Scratch().cell_code, pattern_cache_start_code(16));
  // No run free: drawn with the last cell code.
  for (PatternCacheEntry& e : pattern_cell_cache.entries) e.state = 1;
  WorkRecord& w = Work(effect_slots.works[0], 1, 4);
  w.frame_changed = 1;
  Scratch().cell_code = 0x3412;
  Scratch().draw_work = &w;
  Scratch().ot_depth = 5;
  work_frame_draw(&w, 0);
  ASSERT_EQ(Chain(5).size(), 5u);
  EXPECT_EQ(As<PrimSprtFixed>(Chain(5)[1]).v, 0x34);
  EXPECT_EQ(w.frame_changed, 1);
  // The area's last packets.
  ScratchWork& r = Scratch();
  draw_buffer_select();
  r.sprite_cursor = r.sprite_limit.get() - 2 * sizeof(PrimSprtFixed);
  work_frame_draw(&w, 0);
  EXPECT_EQ(Chain(5).size(), 3u) << "cut short at the 671st sprite";
  draw_buffer_select();
  r.head_cursor = r.head_limit.get() + sizeof(PrimDrawMode);
  work_frame_draw(&w, 0);
  EXPECT_TRUE(Chain(5).empty()) << "no 41st run";
}

// A cell turned about its centre: a quarter turn takes the cell right of
// the origin above it;
// low nibbles 1-6 take the fine pairs, 7-15 the coarse direction.
TEST_F(DrawingFixture, CellsTurnByTheCoarseDirectionOrAFinePair) {
  WorkRecord& w = Work(effect_slots.works[0], 1, 0);
  Scratch().draw_work = &w;
  Scratch().scr_x = 100;
  Scratch().scr_y = 100;
  const auto at = [&](int16_t angle) {
    w.angle = angle;
    cell_rotate(108, 100);
    return std::pair<int, int>(Scratch().rot_x, Scratch().rot_y);
  };
  EXPECT_EQ(at(0x40), (std::pair<int, int>{100, 76}));
  for (int16_t a : {0x47, 0x4A, 0x4F}) EXPECT_EQ(at(a), at(0x40)) << a;
  EXPECT_EQ(kRotationTable[16].cos, 248);
  const auto fine = at(0x41);
  const int x = 100 + (16 * 248 >> 8) + (8 * -61 >> 8) - 8, y = 100 - (16 * -61 >> 8) + (8 * 248 >> 8) - 8;
  EXPECT_EQ(fine, (std::pair<int, int>{x, y}));
}

}  // namespace
