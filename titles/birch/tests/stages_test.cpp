// The stage code: the game's initialisations and DIP settings, the stage
// set-up with its route-map screen and wait, the background collision, the
// cameras with their streaming, walls and parallax, the game start with
// the difficulty levels and the players' lives, the 64-byte stage objects
// and the stage entry step of the flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "titles/birch/data/program_data.h"
#include "titles/birch/enemies/boss.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/tests/birch_test_support.h"
#include "tools/birch_data/birch_data.h"

namespace {

using namespace birch;
using namespace birchtest;

uint32_t Map2(uint32_t offset) { return BirchImageAddr(kScroll2Map) + offset; }
uint32_t Field() { return A5(kFieldCamera); }
uint32_t Far() { return A5(kFarCamera); }
uint32_t Small(uint32_t i) { return A5(kSmallObjects + i * kSmallObjectBytes); }
uint32_t PoolA(uint32_t i) { return A5(kPoolA + i * kObjectBytes); }

void Call(Routine r, uint32_t a0) {
  cpu.a0 = a0;
  r();
}

// A play board: full pools, stage and round, the cameras started.
void PlayBoard(uint32_t stage = 0, uint32_t round = 0, uint32_t players = 1) {
  FreshBoard();
  birch_obj_pools_init();
  wr8(A5(kStage), stage);
  wr8(A5(kRound), round);
  wr8(A5(kPlayerCount), players);
  wr8(A5(kPlayersIn), players == 1 ? 1 : 3);
  birch_scroll_regs_set();
}

// Pool A records taken until `free` are left.
void FillPoolA(uint32_t free) {
  while (rd8(A5(kPoolFreeCounts)) > free) {
    birch_obj_alloc_a();
    wr8(cpu.a1 + kObjActive, 1);
  }
}

// Every pool record back in its pool.
void FreePoolA() { birch_obj_pools_init(); }

// ---- Background collision -------------------------------------------------------------------

void SetClass(int32_t x, int32_t z, uint32_t cls) {
  const uint32_t X = uint32_t(x) & 0xFFFF, Z = uint32_t(z) & 0xFFFF;
  const uint32_t cell = (((Z << 4) & 0x3000) ^ 0x3000) + ((X & 0x3F0) << 2) + (((Z & 0xF0) ^ 0xF0) >> 2);
  wr16(Map2(cell + 2), cls << 10);
}

TEST(BirchCollision, ClassesPushAsTheirRulesSay) {
  struct Case {
    uint32_t cls;
    int32_t x, z;
    uint32_t d0;
    int32_t dx, dz;
  };
  const Case cases[] = {
      {1, 32, 0, 1, 0, 16},   // solid: to the next cell's near edge
      {16, 32, 15, 1, 0, -16},
      {2, 5, 6, 0, 0, 0},     // h = x = 5 < z
      {2, 5, 3, 1, 0, 3},     // z becomes 6
      {38, 32, 7, 1, 0, 1},
      {38, 32, 8, 0, 0, 0},
      {33, 13, 8, 0, 0, 0},   // e = 14
      {33, 14, 8, 1, -1, 0},
      {0, 40, 40, 0, 0, 0},
      {31, 40, 40, 0, 0, 0},
      {50, 40, 40, 0, 0, 0},
      {32, 37, 40, 1, -6, 0}, // the lock walls
      {35, 37, 40, 1, 11, 0},
  };
  for (const Case& c : cases) {
    FreshBoard();
    const uint32_t o = PoolA(0);
    wr16(o + kObjX, uint32_t(c.x));
    wr16(o + kObjZ, uint32_t(c.z));
    SetClass(c.x, c.z, c.cls);
    Call(birch_bg_collide, o);
    EXPECT_EQ(cpu.d0, c.d0) << c.cls << " " << c.x << " " << c.z;
    EXPECT_EQ(sx16(rd16(o + kObjX)), c.x + c.dx) << c.cls;
    EXPECT_EQ(sx16(rd16(o + kObjZ)), c.z + c.dz) << c.cls;
  }
}

TEST(BirchCollision, CellsAreFoundInBandThreeWithColumnsWrapping) {
  FreshBoard();
  const uint32_t o = PoolA(0);
  struct Case {
    int32_t x, z;
    uint32_t cell;
  };
  // Z 0-15 stands in row 15, Z 255 in row 0; X -8 in column 63.
  for (const Case& c : {Case{0, 0, 0x3000 + 15 * 4}, Case{0, 15, 0x3000 + 15 * 4}, Case{0, 255, 0x3000},
                        Case{-8, 0, 0x3000 + 63 * 64 + 15 * 4}}) {
    wr16(o + kObjX, uint32_t(c.x));
    wr16(o + kObjZ, uint32_t(c.z));
    Call(birch_bg_attr_check, o);
    EXPECT_EQ(cpu.d2, c.cell) << c.x << " " << c.z;
  }
}

TEST(BirchCollision, FacingClassesStopAfterSixteenChecks) {
  // Class 1 pushes far into class 16's cell, which pushes back near.
  FreshBoard();
  const uint32_t o = PoolA(0);
  SetClass(32, 8, 1);
  SetClass(32, 24, 16);
  wr16(o + kObjX, 32);
  wr16(o + kObjZ, 8);
  Call(birch_bg_collide, o);
  EXPECT_EQ(cpu.d0, 1u);
  const int32_t z = sx16(rd16(o + kObjZ));
  EXPECT_TRUE(z == 8 || z == 16 || z == 15) << z;
}

// ---- Cameras ----------------------------------------------------------------------------------

// A camera past its first step, at X `x`, with players at `xs`.
void Running(uint32_t x, std::initializer_list<uint32_t> xs) {
  uint32_t i = 0;
  for (uint32_t px : xs) {
    wr8(PlayerRecord(i), 1);
    wr16(PlayerRecord(i) + kObjX, px);
    ++i;
  }
  birch_objs_post_pass();
  wr16(Field() + kCamX + 2, x);
  for (uint32_t n = 0; n < 3; ++n) wr16(Field() + kCamPlayerX + 2 * n, rd16(PlayerRecord(n) + kObjX));
}

void Move(uint32_t player, int32_t dx) {
  wr16(PlayerRecord(player) + kObjX, rd16(PlayerRecord(player) + kObjX) + uint32_t(dx));
}

TEST(BirchCameras, TheFieldCameraAdvancesByPushOvershootAndRoom) {
  struct Case {
    uint32_t stage, players;
    std::vector<std::pair<uint32_t, int32_t>> start;  // X before, step this frame
    uint32_t advance;
  };
  // Camera at 100: trigger line 324, left edge 116.
  const Case cases[] = {
      {1, 1, {{330, 4}}, 7},                 // 4 a frame, 10 past the line: 4 + 3
      {1, 1, {{322, 4}}, 4},                 // 2 past the line
      {1, 1, {{330, 16}}, 0},                // a jump of 16 pushes nothing
      {1, 2, {{323, 6}, {118, 0}}, 2},       // min(6, 5, 2)
      {0, 2, {{330, 15}, {330, 15}}, 16},    // capped in stage 0 round 0
      {1, 2, {{330, 15}, {330, 15}}, 18},
      {0, 1, {{330, 15}}, 18},               // one player: no cap
  };
  for (const Case& c : cases) {
    PlayBoard(c.stage, 0, c.players);
    std::vector<uint32_t> xs;
    for (const auto& s : c.start) xs.push_back(s.first);
    Running(100, {});
    for (uint32_t i = 0; i < xs.size(); ++i) {
      wr8(PlayerRecord(i), 1);
      wr16(PlayerRecord(i) + kObjX, xs[i]);
      wr16(Field() + kCamPlayerX + 2 * i, xs[i]);
    }
    for (uint32_t i = 0; i < xs.size(); ++i) Move(i, c.start[i].second);
    birch_field_camera_step();
    EXPECT_EQ(rd16(A5(kCameraX)), 100 + c.advance) << c.start[0].first << " " << c.players;
    EXPECT_EQ(rd16(A5(kScroll2X)), 100 + c.advance);
  }
}

TEST(BirchCameras, AtTheLimitTheFieldLocksAndWallsAppear) {
  PlayBoard(0, 0);
  EXPECT_EQ(rd16(Field() + kCamLimit), 896u);
  Running(890, {1120});
  Move(0, 8);
  birch_field_camera_step();
  EXPECT_EQ(rd16(A5(kCameraX)), 896u);
  EXPECT_EQ(rd8(A5(kScreenLock)), 1u);
  for (uint32_t row = 0; row < 16; ++row) {
    EXPECT_EQ(rd16(Map2(0x3000 + 18 * 64 + 4 * row + 2)), 0x8000u);
    EXPECT_EQ(rd16(Map2(0x3000 + 54 * 64 + 4 * row + 2)), 0x8C00u);
  }
  // Locked, the field stands still and only clamps: a player past the
  // right bound comes back to X + 368.
  Move(0, 200);
  birch_field_camera_step();
  EXPECT_EQ(rd16(A5(kCameraX)), 896u);
  EXPECT_EQ(rd16(PlayerRecord(0) + kObjX), 896u + 368);
}

// Once the round has ended and every player in play has set out on his
// round-end walk, the right bound lets the walkers off the screen; before
// that, or while the round goes on, it holds them.
TEST(BirchCameras, TheRightBoundLetsTheRoundEndWalksOffTheScreen) {
  constexpr uint32_t kWalkStarted = 220;
  struct Case {
    uint32_t round_ended, started_p1, started_p2;
    uint32_t x_p1;
  };
  const Case cases[] = {
      {0, 1, 1, 896 + 368},        // the round goes on
      {1, 1, 0, 896 + 368},        // one walker still waits for the other
      {1, 1, 1, 896 + 368 + 40},   // both walking: off the edge
  };
  for (const Case& c : cases) {
    PlayBoard(0, 0, 2);
    Running(896, {1200, 1200});
    wr8(A5(kScreenLock), 1);
    wr8(A5(kRoundEnded), c.round_ended);
    wr8(PlayerRecord(0) + kWalkStarted, c.started_p1);
    wr8(PlayerRecord(1) + kWalkStarted, c.started_p2);
    wr16(PlayerRecord(0) + kObjX, 896 + 368 + 40);
    birch_field_camera_step();
    EXPECT_EQ(rd16(PlayerRecord(0) + kObjX), c.x_p1) << c.round_ended << c.started_p1 << c.started_p2;
  }
}

// Every block list the cameras stream from holds the sections their start
// draws: a screen narrower than that (the attract's, the ending's) goes on
// with its last block, and no start reads past its list.
TEST(BirchCameras, EveryBlockListHoldsTheSectionsTheStartDraws) {
  std::vector<birch_data::Page> pages(birch_data::kPages,
                                      birch_data::Page(size_t(birch_data::kPageSide) * birch_data::kPageSide, 15));
  birch_data::ProgramData program;
  std::string error;
  ASSERT_TRUE(birch_data::DrawScenery(pages, program, error)) << error;
  ASSERT_FALSE(program.scroll2_lists.empty());
  for (size_t i = 0; i < program.scroll2_lists.size(); ++i)
    EXPECT_GE(program.scroll2_lists[i].size(), kFieldStartSections) << "field list " << i;
  for (size_t i = 0; i < program.scroll3_lists.size(); ++i)
    EXPECT_GE(program.scroll3_lists[i].size(), kFarStartSections) << "far list " << i;
}

TEST(BirchCameras, ColumnsStreamInAheadAndTheFarLayerFollowsByParallax) {
  PlayBoard(1, 0);
  Running(0, {40});
  // The first step drew columns 0-35 and the left column 63.
  EXPECT_EQ(rd16(Map2(0x3000 + 63 * 64)), 0x8C00u);
  EXPECT_NE(rd16(Map2(0x3000 + 35 * 64)), 0u);
  EXPECT_EQ(rd16(Map2(0x3000 + 36 * 64)), 0u);
  for (uint32_t x : {16u, 32u, 48u}) {
    wr16(Field() + kCamX + 2, x);
    wr16(Field() + kCamNextColumn, 0);
    birch_field_camera_step();
    EXPECT_EQ(rd16(Field() + kCamNextColumn), x + 560) << x;
    EXPECT_NE(rd16(Map2(0x3000 + (36 + x / 16 - 1) * 64)), 0u) << x;
  }
  struct Mode {
    uint8_t mode;
    uint32_t added;
  };
  for (const Mode& m : {Mode{8, 0xB000}, Mode{2, 0x8000}, Mode{12, 0x10000}, Mode{14, 0x4000}, Mode{0, 0}}) {
    wr8(Far() + kCamMode, m.mode);
    wr32(Field() + kCamX, 0x200000);
    wr32(Field() + kCamXBefore, 0x1F0000);
    wr16(Far() + kCamThreshold, 0xFFFF);
    const uint32_t before = rd32(Far() + kCamX);
    birch_far_camera_step();
    EXPECT_EQ(rd32(Far() + kCamX) - before, m.added) << int(m.mode);
  }
}

// ---- Initialisation -----------------------------------------------------------------------

TEST(BirchGameInit, DipSwitchesBecomeTheGameSettings) {
  FreshBoard();
  wr8(A5(kDipA), 0x45);
  wr8(A5(kDipB), 0xC0);
  wr8(A5(kDipC), 0x03);
  birch_apply_dip_settings();
  for (uint32_t s = 0; s < 3; ++s) {
    EXPECT_EQ(rd8(A5(kCoinRecords + s * kCoinRecordBytes + 6)), 1u);
    EXPECT_EQ(rd8(A5(kCoinRecords + s * kCoinRecordBytes + 7)), 1u);
  }
  EXPECT_EQ(rd8(A5(kDoubleCost)), 1u);
  EXPECT_EQ(rd8(A5(kLivesPerCredit)), 2u);
  EXPECT_EQ(rd8(A5(kLevel1)), 0u);
  EXPECT_EQ(rd8(A5(kLevel2)), 0u);
  EXPECT_EQ(rd8(A5(kPlayType)), 1u);
  EXPECT_EQ(birch_dip_b6, 1u);
  birch_input_sources_set();
  for (uint32_t p = 0; p < 3; ++p) EXPECT_EQ(BirchHandleAddr(rd16(A5(kCreditHandles + 2 * p))), A5(kCredits));
  birch_dip_b6 = 0;
  wr8(A5(kDipA), 0x05);
  birch_apply_dip_settings();
  EXPECT_EQ(rd8(A5(kCoinRecords + 6)), 1u);
  EXPECT_EQ(rd8(A5(kCoinRecords + 7)), 2u);
  EXPECT_EQ(rd8(A5(kDoubleCost)), 0u);
}

TEST(BirchGameInit, EveryVariantLeavesThePoolsFullAndTheArraysIdle) {
  for (Routine init : {birch_game_init, birch_game_reinit, birch_game_reinit2, birch_ending_init}) {
    PlayBoard(1, 0);
    FillPoolA(3);
    wr8(Small(4), 1);
    wr8(A5(kScreenLock), 1);
    init();
    EXPECT_EQ(rd8(A5(kPoolFreeCounts)), 16u);
    EXPECT_EQ(rd8(A5(kPoolFreeCounts + 1)), 16u);
    EXPECT_EQ(rd8(A5(kPoolFreeCounts + 2)), 30u);
    EXPECT_EQ(rd8(Small(4)), 0u);
    EXPECT_EQ(rd8(A5(kScreenLock)), 0u);
  }
  EXPECT_EQ(birch_scene_cue, 2u);  // the ending's set-up keeps its cue
}

TEST(BirchGameInit, StageMusicAndTimeComeFromTheStageAndRound) {
  struct Case {
    uint32_t stage, round, music;
  };
  for (const Case& c : {Case{6, 1, 22}, Case{1, 1, 14}, Case{1, 0, 2}, Case{3, 1, 5}}) {
    PlayBoard(c.stage, c.round);
    wr8(A5(kGameKind), 2);
    birch_stage_music();
    ASSERT_EQ(rd16(A5(kSoundWrite)), 2u);
    EXPECT_EQ(rd16(A5(kSoundRing)), c.music) << c.stage << " " << c.round;
  }
  PlayBoard(2, 0);
  birch_stage_time_set();
  EXPECT_EQ(rd32(A5(kPlayTime)), 0x180100u);
  EXPECT_EQ(rd32(A5(kTimeLimit)), 64800u);
  PlayBoard(2, 2);
  birch_stage_time_set();
  EXPECT_EQ(rd32(A5(kTimeLimit)), 0u);
}

// ---- Stage set-up ----------------------------------------------------------------------------

TEST(BirchStageSetup, TheCaptionNamesTheStage) {
  for (uint32_t stage : {0u, 5u, 6u}) {
    PlayBoard(stage, 0);
    birch_stage_setup();
    const uint32_t digit = BirchImageAddr(kScroll1Map) + 34 * 128 + 8 * 4;
    if (stage == 6) {
      EXPECT_NE(rd16(digit), birch_big_digit_cell(7));
    } else {
      EXPECT_EQ(rd16(digit), birch_big_digit_cell(stage + 1)) << stage;
      EXPECT_EQ(rd16(digit + 2), 18u);
    }
  }
}

// The module data of the game flow's later steps: a stage starts with its
// boss unbeaten, and a game's initialisation puts it in play mode (2).
TEST(BirchStageSetup, AStageStartsWithItsBossUnbeatenAndTheGameInPlayMode) {
  PlayBoard(1, 0);
  birch_boss_defeated = 1;
  birch_play_mode = 1;
  birch_stage_setup();
  EXPECT_EQ(birch_boss_defeated, 0);
  birch_game_init();
  EXPECT_EQ(birch_play_mode, 2);
}

// The stage's first step loads the boss counter by the stage; the marks of
// the bosses it no longer counts are drawn beaten, and so is every one
// once the counter has gone below 0 (bosses counted down twice).
TEST(BirchStageSetup, TheBossCounterLoadsByStageAndMarksTheBossesBeaten) {
  for (uint32_t stage : {0u, 2u, 4u, 6u}) {
    PlayBoard(stage, 0);
    BirchRouteCounter = 0;
    wr16(A5(kFlowSubState), 0);
    birch_stage_intro_begin();
    EXPECT_EQ(BirchRouteCounter, int8_t(BirchRouteCountTable[stage])) << stage;
    EXPECT_EQ(birch_stage_boss_count, BirchRouteCounter) << "one counter under both names";
  }
  struct Case {
    int8_t counter;
    uint16_t boss_mark;
  };
  // Stage 1's marks: the goal first, then its boss at column 36, row 14.
  const uint32_t boss = BirchImageAddr(kScroll1Map) + 36 * 128 + 14 * 4;
  for (const Case& c : {Case{2, 0x94CE}, Case{1, 0x95EC}, Case{0, 0x95EC}, Case{-1, 0x95EC}, Case{-2, 0x95EC}}) {
    PlayBoard(0, 0);
    BirchRouteCounter = c.counter;
    birch_stage_setup();
    EXPECT_EQ(rd16(boss), c.boss_mark) << int(c.counter);
    EXPECT_EQ(rd16(boss + 2), 30u);
  }
}

TEST(BirchStageSetup, TheRouteWaitLastsTwoHundredFortyPassesOrOnePress) {
  struct Case {
    bool press;
    int passes;
  };
  for (const Case& c : {Case{false, 240}, Case{true, 1}}) {
    PlayBoard(1, 0);
    birch_route_marker_locate();
    wr16(A5(kFlowSubState), 4);
    wr16(A5(kStageSetupWait), 240);
    if (c.press) wr8(A5(kPlayerInputs), 0x10);
    int passes = 0;
    while (rd16(A5(kFlowSubState)) == 4 && passes < 300) {
      birch_flow_stage_entry();
      ++passes;
    }
    EXPECT_EQ(passes, c.passes);
    EXPECT_EQ(rd16(A5(kStageSetupWait)), 0u);
    EXPECT_EQ(rd16(A5(kFlowState)), 0u);
  }
}

TEST(BirchStageSetup, SaveAndRestoreGiveBackTheScrollState) {
  PlayBoard(1, 0);
  const uint16_t values[] = {0x1234, 0x2345, 0x3456, 0x4567, 0x5678, 0x6789, 0x789A, 0x89AB};
  for (uint32_t i = 0; i < 4; ++i) {
    wr16(A5(kScroll2X + 2 * i), values[i]);
    wr16(A5(kScroll3X + 2 * i), values[4 + i]);
  }
  wr16(A5(kLayerControlCopy), 0x12F0);
  wr32(Field() + kCamX, 0x01230004);
  wr32(Field() + kCamY, 0x00450006);
  wr32(Far() + kCamX, 0x00670008);
  wr32(Far() + kCamY, 0x0089000A);
  birch_scroll_state_save();
  EXPECT_EQ(rd16(A5(kLayerControlCopy)), 0x12F2u);
  EXPECT_EQ(rd16(A5(kScroll2Y)), 768u);
  EXPECT_EQ(rd16(A5(kScroll3YLatched)), 1792u);
  birch_scroll_state_restore();
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(rd16(A5(kScroll2X + 2 * i)), values[i]);
    EXPECT_EQ(rd16(A5(kScroll3X + 2 * i)), values[4 + i]);
  }
  EXPECT_EQ(rd16(A5(kLayerControlCopy)), 0x12F0u);
  EXPECT_EQ(rd32(Field() + kCamX), 0x01230004u);
  EXPECT_EQ(rd32(Field() + kCamY), 0x00450006u);
  EXPECT_EQ(rd32(Far() + kCamX), 0x00670008u);
  EXPECT_EQ(rd32(Far() + kCamY), 0x0089000Au);
}

TEST(BirchStageEntry, TheFlowLeavesStateSixOnlyThroughItsLastStep) {
  FreshBoard();
  wr16(A5(kFlowState), 6);
  std::vector<uint32_t> steps;
  RunKernel(
      [&] {
        CreateBody<2>([&] {
          for (int pass = 0; pass < 300 && rd16(A5(kFlowState)) == 6; ++pass) {
            steps.push_back(rd16(A5(kFlowSubState)));
            birch_flow_stage_entry();
            birch_sleep(1);
          }
        });
      },
      600);
  EXPECT_EQ(rd16(A5(kFlowState)), 8u);
  EXPECT_EQ(rd16(A5(kFlowSubState)), 0u);
  EXPECT_EQ(rd16(A5(kStageSetupWait)), 0u);
  ASSERT_GE(steps.size(), 4u);
  EXPECT_EQ(steps.front(), 0u);
  EXPECT_EQ(steps.back(), 6u);
  EXPECT_EQ(rd16(A5(kLayerControlCopy)) & kLayersAll, kLayersAll);
}

// ---- Game start and levels ------------------------------------------------------------------

TEST(BirchLevels, TheSettingsGiveIntervalsStartsAndMaxima) {
  struct Case {
    uint32_t setting1, setting2, players, kind;
    uint32_t interval1, start1, max1, value1;
    uint32_t interval2, start2, max2;
    int32_t value2;
  };
  const Case cases[] = {
      {3, 0, 1, 2, 2000, 7, 11, 480, 7200, 7, 11, -0},
      {3, 0, 2, 2, 1800, 9, 15, 320, 6300, 7, 11, 0},
      {7, 4, 2, 2, 65535, 15, 15, 20, 8100, 15, 15, 14},
      {0, 4, 1, 2, 2600, 1, 5, 960, 65535, 15, 15, 14},
      {7, 7, 1, 0, 2200, 5, 9, 640, 7200, 7, 11, 0},  // the attract: 2 and 0
  };
  for (const Case& c : cases) {
    FreshBoard();
    wr8(A5(kLevel1), c.setting1);
    wr8(A5(kLevel2), c.setting2);
    wr8(A5(kPlayerCount), c.players);
    wr8(A5(kGameKind), c.kind);
    birch_levels_init();
    EXPECT_EQ(rd16(A5(kLevel1Reload)), c.interval1) << c.setting1;
    EXPECT_EQ(rd8(A5(kLevel1Now)), c.start1) << c.setting1;
    EXPECT_EQ(rd8(A5(kLevel1Max)), c.max1) << c.setting1;
    EXPECT_EQ(rd16(A5(kLevel1Value)), c.value1) << c.setting1;
    EXPECT_EQ(rd16(A5(kLevel2Reload)), c.interval2) << c.setting2;
    EXPECT_EQ(rd8(A5(kLevel2Now)), c.start2) << c.setting2;
    EXPECT_EQ(rd8(A5(kLevel2Max)), c.max2) << c.setting2;
    EXPECT_EQ(sx16(rd16(A5(kDamageAdjust))), c.value2) << c.setting2;
  }
}

TEST(BirchLevels, ALevelRisesOnceAnIntervalUpToItsMaximum) {
  FreshBoard();
  wr8(A5(kLevel1), 3);
  wr8(A5(kPlayerCount), 1);
  wr8(A5(kGameKind), 2);
  birch_levels_init();
  for (int i = 0; i < 1999; ++i) birch_levels_tick();
  EXPECT_EQ(rd8(A5(kLevel1Now)), 7u);
  birch_levels_tick();
  EXPECT_EQ(rd8(A5(kLevel1Now)), 8u);
  EXPECT_EQ(rd16(A5(kLevel1Value)), 400u);
  for (int i = 0; i < 20000; ++i) birch_levels_tick();
  EXPECT_EQ(rd8(A5(kLevel1Now)), 11u);
}

TEST(BirchGameStart, CreditsBecomeLivesAddedInBcd) {
  struct Case {
    uint32_t credits;
    uint8_t one_slot;  // DIP B bit 6: credits stay credits
    uint32_t lives, left;
  };
  for (const Case& c : {Case{2, 0, 0x08, 0}, Case{4, 0, 0x14, 0}, Case{0, 0, 0x02, 0}, Case{4, 1, 0x02, 4}}) {
    FreshBoard();
    birch_dip_b6 = c.one_slot;
    wr8(A5(kLivesPerCredit), 3);
    wr8(A5(kCredits), c.credits);
    cpu.a0 = PlayerRecord(0);
    cpu.a6 = A5(kCredits);
    birch_player_lives_from_credits();
    EXPECT_EQ(rd8(PlayerRecord(0) + kPlLives), c.lives) << c.credits;
    EXPECT_EQ(rd8(A5(kCredits)), c.left);
  }
  birch_dip_b6 = 0;
}

TEST(BirchGameStart, TheRefreshTakesAPlayerByItsState) {
  PlayBoard(1, 0);
  const uint32_t p = PlayerRecord(0);
  wr8(p, 1);
  wr8(p + 2, 4);  // knocked out
  wr8(p + kPlLives, 0);
  birch_players_refresh();
  EXPECT_EQ(rd8(p), 2u);
  EXPECT_EQ(rd8(p + 2), 6u);
  EXPECT_EQ(rd8(p + kPlSlotState), 6u);
  // With a life left it comes back: one life less, entering at sub-state 4.
  wr8(p, 1);
  wr8(p + 2, 4);
  wr8(p + kPlLives, 0x10);
  birch_players_refresh();
  EXPECT_EQ(rd8(p + kPlLives), 0x09u);
  EXPECT_EQ(rd8(p + 2), 0u);
  EXPECT_EQ(rd8(p + 3), 4u);
  EXPECT_EQ(rd16(p + kPlVitality), 80u);
  // Stage 5 round 1 keeps the players where they stand, shifted by the
  // camera's X.
  PlayBoard(5, 1);
  wr8(p, 1);
  wr8(p + 2, 2);
  wr16(p + kObjX, 700);
  wr16(A5(kCameraX), 500);
  birch_players_refresh();
  EXPECT_EQ(rd16(p + kObjX), 200u);
  EXPECT_EQ(rd8(p + 3), 6u);
}

// ---- The 64-byte stage objects ----------------------------------------------------------------

uint32_t Enemies() { return 16 - rd8(A5(kPoolFreeCounts)); }

// Two waves of ours: the first of three groups (two enemies; one, then two
// for more players; none), the second of two (three, then three more for
// more players; one, then three).
#define ENEMY(type) 0, type, 0, 3, 24, 32, 160, 1, 60, 0
constexpr uint8_t kGroupA[] = {ENEMY(16), ENEMY(16), 0xFF, 0xFF};
constexpr uint8_t kGroupB[] = {ENEMY(16), 0xFF, 0x00, ENEMY(2), ENEMY(3), 0xFF, 0xFF};
constexpr uint8_t kGroupC[] = {0xFF, 0xFF};
constexpr uint8_t kGroupD[] = {ENEMY(16), ENEMY(16), ENEMY(9), 0xFF, 0x00, ENEMY(4), ENEMY(0), ENEMY(1), 0xFF, 0xFF};
constexpr uint8_t kGroupE[] = {ENEMY(16), 0xFF, 0x00, ENEMY(10), ENEMY(0), ENEMY(1), 0xFF, 0xFF};
#undef ENEMY
const uint32_t kWaveA[] = {Addr(kGroupA), Addr(kGroupB), Addr(kGroupC)};
const uint32_t kWaveB[] = {Addr(kGroupD), Addr(kGroupE)};
const BirchWaveRow kWaveRowsOfOurs[] = {{Addr(kWaveA), 0, 3}, {Addr(kWaveB), 0, 2}};

// A table of ours (waves, guard lists, pairs) in place of the stages' while
// a test lasts.
template <typename T>
struct OurTable {
  T*& table;
  uint32_t& rows;
  T* const kept;
  const uint32_t kept_rows;
  template <size_t N>
  OurTable(T*& t, uint32_t& r, T (&ours)[N]) : table(t), rows(r), kept(t), kept_rows(r) {
    t = ours;
    r = N;
  }
  ~OurTable() {
    table = kept;
    rows = kept_rows;
  }
};

uint32_t Wave(uint32_t variant) {
  const uint32_t o = Small(0);
  wr8(o, 1);
  wr8(o + kObjType, 2);
  wr8(o + kObjVariant, variant);
  wr16(o + kObjX, 0);
  return o;
}

TEST(BirchStageObjects, AWaveSpawnsGroupByGroupAsPoolARecordsFreeUp) {
  const OurTable waves(birch_wave_table, birch_wave_rows, kWaveRowsOfOurs);
  PlayBoard(1, 0, 1);
  wr8(A5(kScreenLock), 1);
  const uint32_t o = Wave(0);
  Call(birch_stage_obj_wave, o);
  EXPECT_EQ(Enemies(), 2u);  // group 0
  FillPoolA(13);
  Call(birch_stage_obj_wave, o);
  EXPECT_EQ(Enemies(), 3u);  // 13 free: group 1 waits until 14 are free
  FreePoolA();
  Call(birch_stage_obj_wave, o);
  EXPECT_EQ(Enemies(), 1u);  // one player: nothing after 0xFF 0x00
  Call(birch_stage_obj_wave, o);  // the empty group, the last
  EXPECT_EQ(Enemies(), 1u);
  EXPECT_EQ(rd8(o + 38), 136u);
  Call(birch_stage_obj_wave, o);
  EXPECT_EQ(rd8(o), 1u);  // the last group's enemy is still about
  FreePoolA();
  Call(birch_stage_obj_wave, o);
  EXPECT_EQ(rd8(o), 0u);
  EXPECT_EQ(rd8(A5(kScreenLock)), 0u);
  // With two players the records after the marker come too.
  PlayBoard(1, 0, 2);
  wr8(A5(kScreenLock), 1);
  const uint32_t w = Wave(0);
  Call(birch_stage_obj_wave, w);
  FreePoolA();
  Call(birch_stage_obj_wave, w);
  EXPECT_EQ(Enemies(), 3u);
}

TEST(BirchStageObjects, AWaveShortOfRecordsDropsTheRestOfItsGroup) {
  const OurTable waves(birch_wave_table, birch_wave_rows, kWaveRowsOfOurs);
  PlayBoard(1, 0, 2);
  wr8(A5(kScreenLock), 1);
  const uint32_t o = Wave(0);
  Call(birch_stage_obj_wave, o);
  FreePoolA();
  FillPoolA(14);  // two in use: group 1's third record would be the sixth object
  for (uint32_t i = 0; i < 2; ++i) wr8(A5(kAuxObjects + i * kObjectBytes), 1);
  Call(birch_stage_obj_wave, o);
  EXPECT_EQ(Enemies(), 4u);  // two of its three, the rest dropped
  EXPECT_EQ(rd8(o + 36), 2u);
}

TEST(BirchStageObjects, AWaveThatTimesOutEndsAtThirteenFree) {
  const OurTable waves(birch_wave_table, birch_wave_rows, kWaveRowsOfOurs);
  PlayBoard(1, 0, 1);
  wr8(A5(kScreenLock), 1);
  const uint32_t o = Wave(1);
  Call(birch_stage_obj_wave, o);
  wr16(o + 40, 1);
  FillPoolA(12);
  Call(birch_stage_obj_wave, o);  // the last frame of its time
  Call(birch_stage_obj_wave, o);
  EXPECT_EQ(rd8(o), 1u);
  FreePoolA();
  FillPoolA(13);
  ASSERT_EQ(rd8(A5(kPoolFreeCounts)), 13u);
  Call(birch_stage_obj_wave, o);
  EXPECT_EQ(rd8(o), 0u);
}

TEST(BirchStageObjects, TheRoundEndControllerWaitsForFiveFramesWithoutEnemies) {
  PlayBoard(0, 0, 1);
  wr8(A5(kScreenLock), 1);
  const uint32_t o = Small(1);
  wr8(o, 1);
  wr8(o + kObjType, 3);
  Call(birch_stage_obj_round_end, o);
  FillPoolA(15);
  for (int i = 0; i < 10; ++i) Call(birch_stage_obj_round_end, o);
  EXPECT_EQ(rd8(o + 3), 0u);
  FreePoolA();
  for (int i = 0; i < 4; ++i) Call(birch_stage_obj_round_end, o);
  EXPECT_EQ(rd8(o + 3), 0u);
  Call(birch_stage_obj_round_end, o);
  EXPECT_EQ(rd8(o + 3), 2u);
  EXPECT_EQ(rd8(A5(kClockStop)), 1u);
  // No pool C object about: the exit flag, then the walks, then the round.
  Call(birch_stage_obj_round_end, o);
  EXPECT_EQ(rd8(A5(kRoundEnded)), 1u);
  const uint32_t p = PlayerRecord(0);
  wr8(p, 1);
  Call(birch_stage_obj_round_end, o);
  EXPECT_EQ(rd8(o + 3), 4u);  // the player has not started its walk
  wr8(p + 220, 1);
  Call(birch_stage_obj_round_end, o);
  EXPECT_EQ(rd8(A5(kScreenLock)), 0u);
  Call(birch_stage_obj_round_end, o);
  EXPECT_EQ(rd8(o), 1u);  // nor finished it
  wr8(p + 221, 1);
  Call(birch_stage_obj_round_end, o);
  EXPECT_EQ(rd8(o), 0u);
  EXPECT_EQ(rd16(A5(kFlowState)), 14u);
  EXPECT_EQ(rd8(A5(kRound)), 1u);
}

TEST(BirchStageObjects, TheTimeLimitSendsHurryUpEnemiesEveryTwelveHundredFrames) {
  PlayBoard(1, 0, 2);
  const uint32_t o = Small(2);
  wr8(o, 1);
  wr8(o + kObjType, 12);
  wr16(o + kObjX, 100);
  wr16(o + kObjZ, 0);
  Call(birch_stage_obj_time_limit, o);
  for (int i = 0; i < 99; ++i) Call(birch_stage_obj_time_limit, o);
  EXPECT_EQ(Enemies(), 0u);
  Call(birch_stage_obj_time_limit, o);
  EXPECT_EQ(Enemies(), 3u);
  FreePoolA();
  for (int i = 0; i < 1199; ++i) Call(birch_stage_obj_time_limit, o);
  EXPECT_EQ(Enemies(), 0u);
  Call(birch_stage_obj_time_limit, o);
  EXPECT_EQ(Enemies(), 3u);
  // A player down restarts the count from half the round's time.
  wr8(PlayerRecord(0), 1);
  wr8(PlayerRecord(0) + 2, 4);
  Call(birch_stage_obj_time_limit, o);
  EXPECT_EQ(rd32(o + 32), 50u);
  EXPECT_EQ(rd8(o + 3), 0u);
  wr8(A5(kClockStop), 1);
  Call(birch_stage_obj_time_limit, o);
  EXPECT_EQ(rd8(o), 0u);
}

TEST(BirchStageObjects, AProcessionFigureSkippedForAFullPoolWaitsSixteenFrames) {
  PlayBoard(3, 1, 1);
  const uint32_t o = Small(3);
  wr8(o, 1);
  wr8(o + kObjType, 6);
  Call(birch_stage_obj_procession, o);
  FillPoolA(0);
  Call(birch_stage_obj_procession, o);  // the first figure: no record
  EXPECT_EQ(rd8(o + 37), 7u);
  EXPECT_EQ(rd16(o + 38), 16u);
  FreePoolA();
  for (int i = 0; i < 15; ++i) Call(birch_stage_obj_procession, o);
  EXPECT_EQ(Enemies(), 0u);
  Call(birch_stage_obj_procession, o);
  EXPECT_EQ(Enemies(), 1u);
  EXPECT_EQ(rd8(o + 37), 6u);
}

TEST(BirchStageObjects, LeapersKeepTheAnchorUnlessSentTowardAPlayer) {
  PlayBoard(3, 1, 1);
  const uint32_t o = Small(3);
  wr8(o, 1);
  wr8(o + kObjType, 6);
  wr8(o + 2, 2);
  wr8(o + 3, 6);  // leaper rain
  wr8(o + 34, 3);
  wr8(PlayerRecord(0), 1);
  wr16(PlayerRecord(0) + kObjX, 200);
  wr16(o + 38, 113);
  Call(birch_stage_obj_procession, o);  // 112: toward the player, and a random one
  std::vector<uint32_t> anchors, subs;
  for (uint32_t i = 0; i < 30; ++i) {
    const uint32_t c = A5(kPoolC + i * kObjectBytes);
    if (rd8(c) == 0) continue;
    anchors.push_back(rd16(c + 188));
    subs.push_back(rd8(c + kObjVariant2));
  }
  ASSERT_EQ(anchors.size(), 2u);
  for (size_t i = 0; i < anchors.size(); ++i)
    EXPECT_EQ(anchors[i], subs[i] == 1 ? 0u : BirchHandleOf(o) + 48) << i;
}

TEST(BirchStageObjects, TheSideSpawnerComparesWithAClearedSide) {
  PlayBoard(5, 1, 1);
  const uint32_t o = Small(4);
  wr8(o, 1);
  wr8(o + kObjType, 9);
  wr16(o + 58, 0x5555);  // left by an earlier object
  Call(birch_stage_obj_side_spawner, o);
  EXPECT_EQ(rd16(o + 58), 0u);
  Call(birch_stage_obj_side_spawner, o);
  Call(birch_stage_obj_side_spawner, o);
  EXPECT_EQ(Enemies(), 1u);
  EXPECT_EQ(rd16(o + 56), 9u);
}

// Our guard groups: three bird men, each byte telling its place in the
// list, and a list that ends at once.
#define GUARD(i) uint8_t(i), uint8_t(3 + i), uint8_t(0x40 + i), uint8_t(32 * (i & 1)), uint8_t(100 + 20 * i), 1, \
                 uint8_t(40 + 10 * i), 0
constexpr uint8_t kGuards[] = {GUARD(0), GUARD(1), GUARD(2), 0xFF, 0xFF};
#undef GUARD
constexpr uint8_t kNoGuards[] = {0x00, 0x80};
const uint32_t kGuardListsOfOurs[] = {Addr(kGuards), Addr(kNoGuards)};

uint32_t StageObject(uint32_t type, uint32_t variant) {
  const uint32_t o = Small(5);
  wr8(o, 1);
  wr8(o + kObjType, type);
  wr8(o + kObjVariant, variant);
  return o;
}

TEST(BirchStageObjects, AGuardGroupSendsItsListsBirdMenWhilePoolAHasRoom) {
  const OurTable guards(birch_guard_lists, birch_guard_list_count, kGuardListsOfOurs);
  struct Case {
    uint32_t variant, free, sent;
  };
  const Case cases[] = {{0, 16, 3}, {0, 2, 2}, {1, 16, 0}, {2, 16, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.variant << ", " << c.free << " free");
    PlayBoard(6, 0, 1);
    wr16(A5(kCameraX), 300);
    FillPoolA(c.free);
    const uint32_t o = StageObject(4, c.variant);
    Call(birch_stage_obj_guard_group, o);
    EXPECT_EQ(16 - c.free + c.sent, Enemies());
    EXPECT_EQ(rd8(o), c.variant < 2 ? 1u : 0u) << "a list we do not have ends the group";
    if (c.variant >= 2) continue;
    ASSERT_EQ(rd8(o + 42), c.sent);
    for (uint32_t i = 0; i < c.sent; ++i) {
      const uint32_t e = BirchHandleAddr(rd16(o + 44 + 2 * i));
      EXPECT_EQ(rd8(e), 1u);
      EXPECT_EQ(rd8(e + kObjType), 16u);
      EXPECT_EQ(rd8(e + kObjVariant), i);
      EXPECT_EQ(rd8(e + kObjVariant2), 3 + i);
      EXPECT_EQ(rd8(e + 43), 0x40 + i);
      EXPECT_EQ(rd8(e + kObjFacing), 32 * (i & 1));
      EXPECT_EQ(rd16(e + kObjX), 300 + 356 + 20 * i);
      EXPECT_EQ(rd16(e + kObjZ), 40 + 10 * i);
    }
  }
}

// Once one member has left its entry, every member still a living bird man
// that has left its own takes the group's wake (16) and the group ends; a
// record freed, taken by another type or falling is left alone.
TEST(BirchStageObjects, AGuardGroupWakesItsMembersOnceOneLeavesItsEntry) {
  const OurTable guards(birch_guard_lists, birch_guard_list_count, kGuardListsOfOurs);
  struct Member {
    uint32_t status, type, routine, sub, want;
  };
  struct Case {
    const char* what;
    Member m[3];
    bool ends;
  };
  const Case cases[] = {
      {"all on patrol", {{1, 16, 2, 0, 0}, {1, 16, 2, 0, 0}, {1, 16, 2, 0, 0}}, false},
      {"one walks", {{1, 16, 2, 2, 16}, {1, 16, 2, 0, 0}, {3, 16, 2, 10, 16}}, true},
      {"freed, another type, falling", {{0, 16, 0, 0, 0}, {1, 1, 2, 2, 2}, {1, 16, 4, 2, 2}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayBoard(6, 0, 1);
    const uint32_t o = StageObject(4, 0);
    Call(birch_stage_obj_guard_group, o);
    ASSERT_EQ(rd8(o + 42), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
      const uint32_t e = BirchHandleAddr(rd16(o + 44 + 2 * i));
      wr8(e, c.m[i].status);
      wr8(e + kObjType, c.m[i].type);
      wr8(e + 2, c.m[i].routine);
      wr8(e + 3, c.m[i].sub);
    }
    Call(birch_stage_obj_guard_group, o);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(rd8(BirchHandleAddr(rd16(o + 44 + 2 * i)) + 3), c.m[i].want) << i;
    EXPECT_EQ(rd8(o), c.ends ? 0u : 1u);
  }
}

// Ours: a footman at the left edge, a brawler at the right.
const BirchPairRow kPairsOfOurs[] = {{{2, 0, 4, 52}, {3, 1, 2, 80}}};

// A pair every 32 frames from the frame after its start, five times, at
// both edges facing in; a pair short of records still counts.
TEST(BirchStageObjects, APairSpawnerSendsFivePairsAtBothEdges) {
  const OurTable pairs(birch_pair_table, birch_pair_rows, kPairsOfOurs);
  struct Case {
    uint32_t free;
    std::vector<int> sent_at;
  };
  const Case cases[] = {{16, {1, 1, 33, 33, 65, 65, 97, 97, 129, 129}}, {1, {1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.free << " free");
    PlayBoard(6, 0, 1);
    wr16(A5(kCameraX), 200);
    FillPoolA(c.free);
    const uint32_t o = StageObject(11, 0);
    Call(birch_stage_obj_pair_spawner, o);
    std::vector<int> sent_at;
    int frame = 0;
    while (rd8(o) != 0 && ++frame <= 300) {
      const uint32_t before = Enemies();
      Call(birch_stage_obj_pair_spawner, o);
      sent_at.insert(sent_at.end(), Enemies() - before, frame);
    }
    EXPECT_EQ(frame, 129) << "ends with the fifth pair";
    EXPECT_EQ(sent_at, c.sent_at);
  }
  // The first pair's places.
  PlayBoard(6, 0, 1);
  wr16(A5(kCameraX), 200);
  const uint32_t o = StageObject(11, 0);
  Call(birch_stage_obj_pair_spawner, o);
  Call(birch_stage_obj_pair_spawner, o);
  std::vector<std::vector<uint32_t>> pair;
  for (uint32_t i = 0; i < 16; ++i) {
    const uint32_t e = PoolA(i);
    if (rd8(e) == 0) continue;
    pair.push_back({rd8(e + kObjType), rd8(e + kObjVariant), rd8(e + kObjVariant2), rd8(e + kObjFacing),
                    rd16(e + kObjX), rd16(e + kObjZ)});
  }
  std::sort(pair.begin(), pair.end());
  EXPECT_EQ(pair, (std::vector<std::vector<uint32_t>>{{2, 0, 4, 0, 168, 52}, {3, 1, 2, 32, 600, 80}}));
}

}  // namespace

// ---- The stages' waves --------------------------------------------------------------------------

namespace {

// The enemy types of a wave row's groups: for one player (up to the more
// players' marker) or all of them.
std::set<uint32_t> WaveTypes(uint32_t row, bool one_player) {
  std::set<uint32_t> types;
  const BirchWaveRow& r = birch_wave_table[row];
  for (uint32_t g = r.first; g < r.first + r.count; ++g) {
    for (uint32_t at = rd32(r.groups + 4 * g);; at += 10) {
      if (rd8(at) == 0xFF && rd8(at + 1) == 0xFF) break;
      if (rd8(at) == 0xFF) {
        if (one_player) break;
        at -= 8;  // the two marker bytes
        continue;
      }
      types.insert(rd8(at + 1));
    }
  }
  return types;
}

}  // namespace

// Each stage's waves name its own rows of the wave table, the closing wave
// of its last round at the right limit its fifth; a one-player game meets
// the built foot fighters in the first stages and more players the riders
// too.
TEST(BirchStageWaves, EachStageTakesItsOwnRowsAndItsLastRoundItsClosingRow) {
  ASSERT_EQ(birch_wave_rows, kWaveRows);
  for (uint32_t stage = 0; stage < 7; ++stage) {
    for (uint32_t round = 0; round < kStageRounds[stage]; ++round) {
      std::vector<uint32_t> rows;
      // A round closed by a boss of its own events (type 8 or 15) has no
      // waves and no round-end controller: the boss, made before it shows,
      // would hold a wave's end, which waits for pool A to empty.
      bool boss_closes = false;
      int round_ends = 0;
      for (const uint8_t* e = kBirchStageEvents[stage][round]; sx16(e[0] | e[1] << 8) >= 0; e += 12) {
        if (e[2] == 2 && e[3] == 2) rows.push_back(e[4]);
        if (e[2] == 2 && e[3] == 3) ++round_ends;
        if (e[2] == 0 && (e[3] == 8 || e[3] == 15)) boss_closes = true;
      }
      if (boss_closes) {
        EXPECT_TRUE(rows.empty()) << stage << "," << round;
        EXPECT_EQ(round_ends, 0) << stage << "," << round;
        continue;
      }
      ASSERT_FALSE(rows.empty()) << stage << "," << round;
      for (uint32_t row : rows) {
        EXPECT_EQ(row / kWaveRowsPerStage, stage) << "round " << round << " row " << row;
        EXPECT_LT(row, kWaveRows);
      }
      const bool last = round + 1 == kStageRounds[stage];
      EXPECT_EQ(std::count(rows.begin(), rows.end(), StageClosingRow(stage)), last ? 1 : 0) << stage << "," << round;
    }
  }
  std::set<uint32_t> one, more;
  for (uint32_t row = StageWaveRow(0, 0); row < StageClosingRow(1); ++row) {
    if (row == StageClosingRow(0)) continue;
    for (uint32_t t : WaveTypes(row, true)) one.insert(t);
    for (uint32_t t : WaveTypes(row, false)) more.insert(t);
  }
  EXPECT_EQ(one, (std::set<uint32_t>{0, 1, 2, 4, 10})) << "stages 1 and 2 for one player";
  EXPECT_EQ(more, (std::set<uint32_t>{0, 1, 2, 3, 4, 10}));
  std::set<uint32_t> riders;
  for (uint32_t row = StageWaveRow(2, 0); row < kWaveRows; ++row)
    for (uint32_t t : WaveTypes(row, false)) riders.insert(t);
  EXPECT_TRUE(riders.count(6) && riders.count(21)) << "lancers and riders from stage 3";
}
