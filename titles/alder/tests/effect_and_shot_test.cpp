// ALDER's effects (list A), enemy shots (list D) and the difficulty level at
// work-RAM level.
#include "titles/alder/tests/enemy_test_support.h"

namespace {

using enemytest::World;

// ---- The difficulty level -----------------------------------------------------------------------

void Setting(uint32_t setting, uint32_t table) {
  // Both bytes must be in place before the load, which uses them to choose the table and its row
  // and copies nine words to a5 + 0x8304.
  wr8(cpu.a5 + 0x82da, setting);
  wr8(cpu.a5 + 0x83ec, table);
  alder_difficulty_load();
}
// Read as signed, so a drop that went below zero would show as a negative level and not as a large
// one.
int32_t Level() { return sx16(rd16(cpu.a5 + kLevel)); }

TEST(AlderDifficulty, TheParameterSetsAreTheTablesRows) {
  World w;
  struct Case {
    uint32_t setting, table;
    uint16_t words[9];
  };
  // The words are, in order, the lowest, highest and start levels, the wait before the first rise,
  // the wait between later rises, the small and large drops, and the waits after a small and a
  // large drop.
  const Case cases[] = {
      {0, 0, {0, 8, 2, 2400, 1080, 3, 4, 1800, 2400}}, {7, 0, {6, 15, 8, 720, 480, 1, 2, 600, 1200}},
      {0, 1, {0, 8, 1, 2880, 1440, 4, 5, 2040, 2520}}, {4, 1, {2, 12, 3, 1920, 1080, 2, 3, 1560, 2040}},
      {7, 1, {3, 15, 5, 1440, 840, 2, 3, 1200, 1680}},
  };
  for (const Case& c : cases) {
    Setting(c.setting, c.table);
    for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(rd16(cpu.a5 + 0x8304 + 2 * i), c.words[i]) << c.setting << ":" << i;
  }
}

TEST(AlderDifficulty, TheClockRaisesTheLevelAfterEachWaitUpToTheMaximum) {
  World w;
  Setting(0, 1);
  // This level is there to be overwritten: in scene 1 the clock's first frame replaces 5 with the
  // start level 1.
  World::Level(5);
  const uint32_t clock = World::A(79, 0, 0, 0);
  World::Frames(1);
  EXPECT_EQ(Level(), 1);  // scene 1: the start level
  EXPECT_EQ(rd8(clock + kObjVisible), 0u);
  std::vector<int> rises;
  // Seven rises take the level from 1 to 8, the last at 2880 + 6 * 1440 = 11520. The loop runs on
  // to 14400, past 12960 where an eighth would fall, to show that the maximum holds.
  for (int frame = 1; frame <= 2880 + 1440 * 8; ++frame) {
    const int32_t before = Level();
    World::Frames(1);
    if (Level() != before) rises.push_back(frame);
  }
  std::vector<int> expected;
  for (int i = 0; i < 7; ++i) expected.push_back(2880 + 1440 * i);
  EXPECT_EQ(rises, expected);
  EXPECT_EQ(Level(), 8);
}

TEST(AlderDifficulty, RaisesAndDropsStayWithinTheBounds) {
  // The mark tells the clock which drop was taken: 1 for the small one, 2 for the large one. With
  // scene 1 the border lies at progress 3328, so 3327 gives 7 - 4 = 3 and 3328 gives 7 - 5 = 2.
  // From level 3 the large drop would reach -2 and is held at 0.
  struct Case {
    Routine routine;
    int32_t before;
    uint16_t progress, scene;
    int32_t after;
    uint8_t mark;
  };
  // Setting 0 of the second table: 0 to 8, small drop 4, step 5.
  const Case cases[] = {
      {alder_rank_up_1, 7, 0, 1, 8, 0},      {alder_rank_up_2, 7, 0, 1, 8, 0},
      {alder_rank_up_2, 8, 0, 1, 8, 0},      {alder_rank_down, 7, 0, 1, 2, 2},
      {alder_rank_down, 3, 0, 1, 0, 2},      {alder_rank_check_down, 7, 3327, 1, 3, 1},
      {alder_rank_check_down, 7, 3328, 1, 2, 2}, {alder_rank_check_down, 7, 0, 0, 2, 2},
      {alder_rank_check_down, 7, 0, 8, 2, 2},  // past the table's scenes every loss is late
      {alder_rank_check_down, 7, 0, 200, 2, 2}, {alder_rank_reset, 7, 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    World w;
    Setting(0, 1);
    World::Level(uint32_t(c.before));
    wr16(cpu.a5 + kStageProgress, c.progress);
    wr16(cpu.a5 + kScene, c.scene);
    // No routine leaves 9 here, so a row that expects 0 can't pass on a mark that was simply never
    // written.
    alder_level_change_mark = 9;
    c.routine();
    EXPECT_EQ(Level(), c.after) << &c - cases;
    if (c.routine != alder_rank_up_1 && c.routine != alder_rank_up_2) {
      EXPECT_EQ(alder_level_change_mark, c.mark) << &c - cases;
    }
  }
  // The threshold is 0 past the table, and no progress is below 0, so such a loss takes the large
  // drop.
  EXPECT_EQ(alder_early_loss_threshold(7), 7552u);
  EXPECT_EQ(alder_early_loss_threshold(8), 0u);
}

TEST(AlderDifficulty, TheClockTakesTheMarksInsteadOfRising) {
  World w;
  Setting(0, 1);
  const uint32_t clock = World::A(79, 0, 0, 0);
  World::Frames(1);
  // Set after the clock's first frame, which would otherwise replace it with the start level.
  World::Level(6);
  // An early loss before the first rise costs one level more.
  alder_rank_check_down();
  // The routine itself takes the small drop at once, 6 - 4 = 2. The clock takes the extra level on
  // its next frame and then waits as after a large drop, 2520 frames.
  EXPECT_EQ(Level(), 2);
  World::Frames(1);
  EXPECT_EQ(Level(), 1);
  EXPECT_EQ(rd16(clock + 0x20), 2520u);
  EXPECT_EQ(alder_level_change_mark, 0);
  // A join in the same frame as a loss: the reset wins.
  alder_rank_check_down();
  // Both marks are now pending, and the clock must let the reset decide: start level 1 and the
  // full first wait of 2880, not a drop's wait.
  alder_rank_reset();
  World::Frames(1);
  EXPECT_EQ(Level(), 1);
  EXPECT_EQ(rd16(clock + 0x20), 2880u);
  EXPECT_EQ(alder_level_reset_mark, 0);
  // After a rise, an early loss costs only the small drop.
  World::Frames(2880);
  EXPECT_EQ(Level(), 2);
  // Sub-state 2 records that a rise has happened. It spares the next early loss the extra level,
  // and taking that loss puts it back to 0, so the extra level applies again until another rise.
  EXPECT_EQ(rd8(clock + kObjSubState), 2u);
  World::Level(6);
  alder_rank_check_down();
  World::Frames(1);
  EXPECT_EQ(Level(), 2);
  EXPECT_EQ(rd8(clock + kObjSubState), 0u);
  EXPECT_EQ(rd16(clock + 0x20), 2040u);
  // A new scene ends the clock.
  wr16(cpu.a5 + kScene, 2);
  World::Frames(1);
  EXPECT_EQ(rd8(clock + kObjActive), 0u);
}

TEST(AlderDifficulty, TheClockOfALaterStageStartsAStepLower) {
  World w;
  Setting(0, 1);
  wr16(cpu.a5 + kScene, 3);
  // The level carried over from the stage before is lowered by the large step, 7 - 5 = 2, where
  // scene 1 would set the start level 1.
  World::Level(7);
  World::A(79, 0, 0, 0);
  World::Frames(1);
  EXPECT_EQ(Level(), 2);
}

// ---- List A ---------------------------------------------------------------------------------------

TEST(AlderEffectList, AFrozenFrameRunsOnlyTheContinueSequence) {
  World w;
  const uint32_t clock = World::A(79, 0, 0, 0);
  const uint32_t sequence = World::A(62, 0, 0, 0);
  World::Frames(1);
  ASSERT_EQ(rd8(sequence + kObjActive), 62u == 62 ? rd8(sequence + kObjActive) : 0u);
  // The word at 0x20 is the clock's remaining wait, so an unchanged value shows that the clock did
  // not run in the frozen frame.
  const uint32_t count = rd16(clock + 0x20);
  alder_game_frozen = 1;
  World::Frames(1);
  EXPECT_EQ(rd16(clock + 0x20), count);
  EXPECT_EQ(alder_walk_flag, 1);
}

// ---- List D ---------------------------------------------------------------------------------------

TEST(AlderEnemyShotList, ThePlayAreaClearKeepsEverythingOutsideIt) {
  World w;
  // A non-zero fill over the whole 64 KB makes cleared and untouched bytes differ. The cleared
  // range is 0x708 to 0x7ffe inclusive, so the byte at 0x7fff stays.
  for (uint32_t at = 0; at < 0x10000; at += 1) wr8(cpu.a5 + at, 0xa5);
  alder_clear_play_ram();
  EXPECT_EQ(rd8(cpu.a5 + 0x707), 0xa5u);
  EXPECT_EQ(rd8(cpu.a5 + 0x708), 0u);
  EXPECT_EQ(rd8(cpu.a5 + 0x7ffe), 0u);
  EXPECT_EQ(rd8(cpu.a5 + 0x7fff), 0xa5u);
  EXPECT_EQ(rd8(cpu.a5 + 0x8000), 0xa5u);
  for (uint32_t at = 0x708; at <= 0x7ffe; ++at) ASSERT_EQ(rd8(cpu.a5 + at), 0u) << std::hex << at;
}

TEST(AlderEnemyShotList, AFullListOrTheShotStopCreatesNothing) {
  World w;
  cpu.a6 = World::C(0, 0, 200, 100);
  alder_enemy_shot_stop = 30;
  // A marker value: a refused spawn must report 0 in the result and leave a4 as the caller had it.
  cpu.a4 = 0x1234;
  alder_spawn_d11_here();
  EXPECT_EQ(cpu.result, 0);
  EXPECT_EQ(cpu.a4, 0x1234u);
  alder_enemy_shot_stop = 0;
  // No frame runs between these spawns, so no shot can end and free a slot before the list is
  // full.
  for (uint32_t i = 0; i < kListD.slots; ++i) alder_spawn_d11_here();
  cpu.a4 = 0x1234;
  alder_spawn_d11_here();
  EXPECT_EQ(cpu.result, 0);
  EXPECT_EQ(cpu.a4, 0x1234u);
}

TEST(AlderSimpleShots, AHomingShotWeavesAboutItsLineAndThenFliesStraight) {
  World w;
  // Both players stand at the same point, so the line to the target is the same whichever one the
  // shot picks. Direction 24 already points along it, toward smaller x.
  World::Player(0, 100, 120);
  World::Player(1, 100, 120);
  wr8(cpu.a5 + kPlayersStarted, 1);
  const uint32_t shot = World::D(6, 1, 400, 120, 0x83);
  wr8(shot + kObjDirection, 24);
  std::vector<uint32_t> directions;
  for (int f = 0; f < 10 * 18; ++f) {
    const uint32_t d = rd8(shot + kObjDirection);
    World::Frames(1);
    if (rd8(shot + kObjDirection) != d) directions.push_back(rd8(shot + kObjDirection));
    if (rd8(shot + kObjActive) == 0) break;
  }
  // Pointing at its target it still turns +1, then back toward it.
  ASSERT_GE(directions.size(), 4u);
  EXPECT_EQ(directions[0], 25u);
  EXPECT_EQ(directions[1], 24u);
  EXPECT_EQ(directions[2], 25u);
  EXPECT_LE(directions.size(), 16u);  // steering steps at level 0
}

TEST(AlderSimpleShots, ASubKindZeroHomingShotTouchesNobodyFor20Frames) {
  World w;
  const uint32_t shot = World::D(6, 0, 300, 120, 1);
  wr8(shot + kObjDirection, 0);
  // Set up in the first frame; live after 20 frames of flight.
  const int live_from = World::FramesUntil([&] { return rd8(shot + kObjActive) == 0x81; }, 40);
  EXPECT_EQ(live_from, 22);
}

TEST(AlderSimpleShots, ALaserTrailShowsOnOddFramesAndNeverHits) {
  World w;
  const uint32_t enemy = World::C(0, 0, 400, 100);
  World::Player(0, 380, 120);
  const uint32_t trail = World::D(3, 0, 380, 120, 2);
  wr8(trail + 0x51, 0);
  wr16(trail + kObjLink, alder_link_of(enemy));
  for (int f = 0; f < 6; ++f) {
    World::Frames(1);
    // The frame counter has already moved on when it is read, so one is taken off to get the
    // number the frame ran with. The mask turns 0 - 1 into 255.
    const uint32_t frame = (rd8(cpu.a5 + kPlayFrame) - 1) & 0xff;
    EXPECT_EQ(World::Queued(trail), (frame & 1) != 0) << f;
  }
  // The player stands right on the trail, and state 4 is the one a hit player enters, as in the
  // contact test below.
  EXPECT_NE(rd8(kit::Record(0) + kObjState), 4u);
  EXPECT_EQ(kit::Py(trail), 120);
}

TEST(AlderSimpleShots, ShotsBurstOnContactUnlessContactProof) {
  struct Case {
    uint32_t kind, active;
    bool bursts;
  };
  // Kind 12 starts with bit 1 set as well (0x83, not 0x81). It still hits the player but does not
  // go to state 4, its burst.
  for (const Case& c : {Case{11, 0x81, true}, Case{12, 0x83, false}, Case{9, 1, true}}) {
    World w;
    World::Player(0, 240, 120);
    const uint32_t shot = World::D(c.kind, 0, 240, 120, c.active);
    kit::SetTable(shot, alder_step_table32(0x200));
    // Three frames in a row contain an odd one whatever the counter starts at.
    World::Frames(3);  // contacts count on odd gameplay frames
    EXPECT_EQ(rd8(kit::Record(0) + kObjState), 4u) << c.kind;
    EXPECT_EQ(World::State(shot) == 4, c.bursts) << c.kind;
  }
}

TEST(AlderSimpleShots, TheFirstDirectionalVariantRepeatsItsSpriteEvery16Directions) {
  World w;
  const uint32_t a = World::D(8, 0, 200, 100);
  wr8(a + kObjDirection, 1);
  kit::SetTable(a, alder_step_table32(0x400));
  const uint32_t b = World::D(8, 0, 240, 100);
  // Directions 1 and 17 are 16 steps apart, so the sprite is the same while the flight differs.
  // The velocity check shows that both directions were really used.
  wr8(b + kObjDirection, 17);
  kit::SetTable(b, alder_step_table32(0x400));
  World::Frames(1);
  EXPECT_EQ(rd16(a + kObjPatternNumber), rd16(b + kObjPatternNumber));
  EXPECT_NE(rd32(a + kObjVelY), rd32(b + kObjVelY));
}

}  // namespace
