// ALDER's scene palette events at work-RAM level: the vertical blank's
// palette copies and tile patches, palette animations, tile-patch
// sequences, the stage chains, the players' effects and the checks of the
// scene data.
#include <string>
#include <vector>

#include "titles/alder/board/data_checks.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/flow/scene.h"
#include "titles/alder/flow/scene_events.h"
#include "titles/alder/tests/alder_test_support.h"
#include "tools/alder_data/alder_data.h"

namespace {

class AlderScene : public ::testing::Test {
 protected:
  void SetUp() override {
    aldertest::FreshMachine();
    std::string err;
    ASSERT_TRUE(alder_data::BuildProgramImage("0 0 000 111 222 333 444 555 666 777 888 999 aaa bbb ccc ddd eee\n",
                                              "", image_, err))
        << err;
    alder_program_image = image_.data();
    Bright();
    alder_boss_phase = 0;
    alder_scene_event_hold = 0;
    alder_title_event_go = 0;
  }
  // The palettes at full brightness (bank 2's first colour tells).
  void Bright() { wr16(WorkRamAddr(kWorkRamPalette + 0x800), 0xf123); }
  static uint32_t Bank(uint32_t bank, uint32_t palette) { return WorkRamAddr(kWorkRamPalette + 0x400 * bank + 32 * palette); }
  // The native address of a 68000 address of the image.
  uint32_t ImageAt(uint32_t header_long) {
    return Addr(alder_program_image) + image32(header_long) - alder::kImageBase;
  }
  std::vector<uint8_t> image_;
};

TEST_F(AlderScene, PaletteRequestsCopyAtFullBrightnessUnlessFaded) {
  std::vector<uint8_t> source(128);
  for (size_t i = 0; i < source.size(); i += 2) source[i + 1] = uint8_t(i / 2);  // big-endian 0, 1, 2...
  const uint32_t slot = alder_transfer_slot(3);
  wr16(slot + kSlotRequest, 0x0102);
  wr32(slot + kSlotSource, Addr(source.data()));
  wr32(slot + kSlotTarget, Bank(1, 4));
  // Faded: the request waits.
  wr16(WorkRamAddr(kWorkRamPalette + 0x800), 0xe123);
  alder_palette_dimmed();
  EXPECT_EQ(cpu.d0, 1u);
  alder_vblank_transfers();
  EXPECT_EQ(rd16(slot + kSlotRequest), 0x0102);
  EXPECT_EQ(rd16(Bank(1, 4)), 0);
  Bright();
  alder_vblank_transfers();
  EXPECT_EQ(rd16(slot + kSlotRequest), 0);
  for (uint32_t c = 0; c < 48; ++c) EXPECT_EQ(rd16(Bank(1, 4) + 2 * c), 0xf000 | c) << c;
  EXPECT_EQ(rd16(Bank(1, 7)), 0);
}

TEST_F(AlderScene, AnimationEntriesHoldSkipAndWrap) {
  const uint32_t slot = alder_transfer_slot(5);
  cpu.a4 = slot;
  // Delay 255: the same palette again on every call.
  const std::vector<uint16_t> hold = {1, 8, 255, 0};
  wr32(slot + kSlotTable, Addr(hold.data()));
  for (int i = 0; i < 3; ++i) {
    wr16(slot + kSlotRequest, 0);
    alder_anim_step_bank2();
    EXPECT_EQ(rd16(slot + kSlotRequest), 0x100);
    EXPECT_EQ(rd32(slot + kSlotSource), ImageAt(alder::kPaletteAnimBank2) + 32 * 8);
    EXPECT_EQ(rd32(slot + kSlotTarget), Bank(2, 8));
    EXPECT_EQ(rd16(slot + kSlotIndex), 0);
  }
  // Delay 0: never shown; a delay of 2 shows for three calls.
  alder_slot_clear();
  const std::vector<uint16_t> skip = {3, 42, 2, 0, 0, 11, 0, 0, 0, 12, 2, 0};
  wr32(slot + kSlotTable, Addr(skip.data()));
  std::vector<uint32_t> shown;
  for (int call = 0; call < 12; ++call) {
    wr16(slot + kSlotRequest, 0);
    alder_anim_step_bank0();
    if (rd16(slot + kSlotRequest) == 0) continue;
    shown.push_back((rd32(slot + kSlotSource) - ImageAt(alder::kPaletteAnimBank0)) / 32);
    EXPECT_EQ(rd32(slot + kSlotTarget), Bank(0, 42 & 31));
  }
  EXPECT_EQ(shown, (std::vector<uint32_t>{42, 12, 42, 12}));
  // No table: nothing.
  alder_slot_clear();
  alder_anim_step_bank3();
  EXPECT_EQ(rd16(slot + kSlotRequest), 0);
}

// A patch list of one block at `column`, row 2: (5, 3), then (6, 3) 64 bytes
// past the first run's end (a column on and a row down).
std::vector<uint16_t> OneBlock(uint16_t column) { return {2, 0, 1, column, 2, 5, 3, 1, 64, 6, 3, 0}; }

TEST_F(AlderScene, TilePatchBlocksAreWrittenOnlyNearTheScroll) {
  wr16(cpu.a5 + kScrollXWord, 0x0100);  // high byte 1
  struct Case {
    uint16_t column;
    bool written;
  };
  const Case cases[] = {{0x11, true}, {0x31, true}, {0x41, false}, {0x01, false}};
  for (const Case& c : cases) {
    for (uint32_t at = 0; at < 0x4000; at += 4) wr32(WorkRamAddr(kWorkRamScroll2 + at), 0x1000);
    const std::vector<uint16_t> list = OneBlock(c.column);
    const uint32_t slot = alder_transfer_slot(6);
    cpu.a4 = slot;
    alder_slot_clear();
    cpu.a1 = Addr(list.data());
    alder_patch_start_l2();
    EXPECT_EQ(rd16(slot + kSlotRequest), 0x8000);
    alder_vblank_transfers();
    EXPECT_EQ(rd16(slot + kSlotRequest), 0);
    EXPECT_EQ(rd32(slot + kSlotTarget), Addr(&list[12]));
    const uint32_t cell = WorkRamAddr(kWorkRamScroll2) + (c.column & 63) * 64 + 2 * 4;
    EXPECT_EQ(rd16(cell), c.written ? 0x1005 : 0x1000) << c.column;
    EXPECT_EQ(rd16(cell + 2), c.written ? 3 : 0);
    EXPECT_EQ(rd16(cell + 68), c.written ? 0x1006 : 0x1000);
  }
  // Layer 3 counts from the word at +0x8034, one unit further.
  wr16(cpu.a5 + kScroll3Word, 0x0400);
  const std::vector<uint16_t> list = OneBlock(0x38);
  cpu.a4 = alder_transfer_slot(7);
  cpu.a1 = Addr(list.data());
  alder_patch_start_l3();
  EXPECT_EQ(rd16(cpu.a4 + kSlotRequest), 0xc000);
  alder_vblank_transfers();
  EXPECT_EQ(rd16(WorkRamAddr(kWorkRamScroll3) + ((0x38 * 32) & 0x700) + 2 * 4), 0x1005);
}

TEST_F(AlderScene, PatchSequencesLoopAndWaitTheirDelay) {
  // Two blocks, steps 3: b1, b2, then the sequence starts over.
  const std::vector<uint16_t> list = {3, 0, 1, 0x10, 0, 1, 0, 0, 0, 1, 0x11, 0, 2, 0, 0};
  const uint32_t slot = alder_transfer_slot(0);
  std::vector<uint32_t> blocks;
  for (int frame = 0; frame < 4; ++frame) {
    cpu.a4 = slot;
    cpu.a1 = Addr(list.data());
    alder_patch_start_l2();
    blocks.push_back((rd32(slot + kSlotTarget) - Addr(list.data())) / 2);
    alder_vblank_transfers();
  }
  EXPECT_EQ(blocks, (std::vector<uint32_t>{1, 8, 1, 8}));
  // A first block's delay of 2: one request every third call; when the steps
  // run out the sequence restarts at once, which drops that call's request
  // and counts the delay down once more.
  const std::vector<uint16_t> slow = {3, 2, 1, 0x10, 0, 1, 0, 0, 0, 1, 0x11, 0, 2, 0, 0};
  cpu.a4 = alder_transfer_slot(1);
  std::vector<int> requested;
  for (int frame = 0; frame < 9; ++frame) {
    cpu.a4 = alder_transfer_slot(1);
    cpu.a1 = Addr(slow.data());
    alder_patch_start_l2();
    requested.push_back(rd16(cpu.a4 + kSlotRequest) != 0);
  }
  EXPECT_EQ(requested, (std::vector<int>{1, 0, 0, 1, 0, 0, 0, 0, 1}));
}

TEST_F(AlderScene, ChainsRunByStageAndStopWhileFaded) {
  const uint32_t timer = cpu.a5 + kSceneEventRecord + kTimer;
  auto slot_table = [](uint32_t k) { return rd32(alder_transfer_slot(k) + kSlotTable); };
  // Stage 8 has no chain.
  wr16(cpu.a5 + kGameState, 3);
  wr16(cpu.a5 + kScene, 8);
  alder_scene_events();
  EXPECT_EQ(rd16(timer), 0);
  for (uint32_t k = 0; k < 36; ++k) EXPECT_EQ(slot_table(k), 0u) << k;
  // Stage 6: its loop animates slots 0 to 10, re-armed every frame.
  wr16(cpu.a5 + kScene, 6);
  alder_scene_events();
  EXPECT_EQ(rd16(timer), 1);
  alder_scene_events();
  EXPECT_EQ(rd16(timer), 1);
  EXPECT_NE(slot_table(10), 0u);
  EXPECT_EQ(slot_table(11), 0u);
  alder_boss_phase = 1;
  alder_scene_events();
  EXPECT_NE(slot_table(11), 0u);
  // Faded: nothing runs, the timer stands.
  wr16(WorkRamAddr(kWorkRamPalette + 0x800), 0x8000);
  alder_scene_events();
  EXPECT_EQ(rd16(timer), 1);
  Bright();
  // The hold byte stops the chains but not the players' effects.
  alder_scene_event_hold = 1;
  wr16(cpu.a5 + kPlayer1 + 0x8c, 1);
  alder_scene_events();
  EXPECT_EQ(rd16(timer), 1);
  EXPECT_EQ(rd16(cpu.a5 + kPlayer1 + 0x8c), 0);
  EXPECT_EQ(rd16(alder_transfer_slot(38) + kSlotRequest), 0x100);
  alder_scene_event_hold = 0;
  // The demonstration chain waits for its flag, then runs every 4 frames.
  alder_scene_state_clear();
  wr16(cpu.a5 + kGameState, 8);
  alder_scene_events();
  alder_scene_events();
  EXPECT_EQ(slot_table(0), 0u);
  alder_title_event_go = 1;
  alder_scene_events();
  EXPECT_NE(slot_table(0), 0u);
  EXPECT_NE(slot_table(5), 0u);
  EXPECT_EQ(rd16(timer), 4);
}

TEST_F(AlderScene, PlayersEffectsPickTheirTables) {
  // The second player's request 0x8000 (the last stage cleared): table C.
  wr16(cpu.a5 + kPlayer2 + 0x84, 0x8000);
  const uint32_t slot = alder_transfer_slot(37);
  wr16(slot + kSlotIndex, 3);
  wr8(slot + kSlotDelay, 9);
  alder_player_palette_fx();
  EXPECT_EQ(rd16(cpu.a5 + kPlayer2 + 0x84), 0);
  EXPECT_EQ(rd16(slot + kSlotRequest), 0x100);
  EXPECT_EQ(rd32(slot + kSlotTarget), Bank(0, 2));
  EXPECT_EQ(rd16(slot + kSlotIndex), 1);
  const uint32_t table_c = rd32(slot + kSlotTable);
  // Another value: table B; a running slot keeps its table.
  wr16(cpu.a5 + kPlayer2 + 0x84, 1);
  alder_player_palette_fx();
  EXPECT_NE(rd32(slot + kSlotTable), table_c);
  const uint32_t table_b = rd32(slot + kSlotTable);
  alder_player_palette_fx();
  EXPECT_EQ(rd32(slot + kSlotTable), table_b);
  EXPECT_EQ(rd32(alder_transfer_slot(38) + kSlotTable), 0u);
}

TEST(AlderSceneData, TablesAndListsAreChecked) {
  EXPECT_EQ(alder_scene_data_fault(), nullptr);
  const std::vector<uint16_t> far = {2, 7, 4, 0, 0, 64, 4, 0};
  EXPECT_NE(std::string(alder_palette_anim_fault(far.data(), 8)).find("past its block"), std::string::npos);
  const std::vector<uint16_t> skipped = {2, 7, 4, 0, 0, 8, 0, 0};
  EXPECT_NE(std::string(alder_palette_anim_fault(skipped.data(), 8)).find("last entry is skipped"), std::string::npos);
  const std::vector<uint16_t> short_table = {3, 7, 4, 0, 0, 8, 4, 0};
  EXPECT_NE(alder_palette_anim_fault(short_table.data(), 8), nullptr);
  // An unseen block without further runs walks on to the next block: with
  // none in sight the first step walks past the list's end.
  const std::vector<uint16_t> walks = {3, 0, 1, 0x10, 0, 1, 0, 0, 0, 1, 0x11, 0, 2, 0, 0};
  EXPECT_NE(std::string(alder_tile_patch_fault(walks.data(), uint32_t(walks.size()), 2)).find("walk past its end"),
            std::string::npos);
  const std::vector<uint16_t> runs = {3, 0, 1, 0x10, 0, 1, 0, 1, 0, 7, 0, 0, 0, 1, 0x11, 0, 2, 0, 1, 0, 8, 0, 0};
  EXPECT_EQ(alder_tile_patch_fault(runs.data(), uint32_t(runs.size()), 2), nullptr);
  const std::vector<uint16_t> unended = {3, 0, 1, 0x10, 0, 1, 0, 1, 0, 7, 0, 0, 0, 1, 0x11, 0, 2, 0, 1, 0, 8, 0};
  EXPECT_NE(std::string(alder_tile_patch_fault(unended.data(), uint32_t(unended.size()), 2)).find("runs past its end"),
            std::string::npos);
  // A run past the map's end.
  const std::vector<uint16_t> wide = {2, 0, 3, 63, 0x3f, 1, 0, 2, 0, 3, 0, 0};
  EXPECT_NE(std::string(alder_tile_patch_fault(wide.data(), uint32_t(wide.size()), 2)).find("outside the layer-2 map"),
            std::string::npos);
  const std::vector<uint16_t> one_step = {1, 0, 1, 0x10, 0, 1, 0, 1, 64, 2, 0, 0};
  EXPECT_NE(alder_tile_patch_fault(one_step.data(), uint32_t(one_step.size()), 2), nullptr);
}

}  // namespace
