// ALDER's large enemies (list B) at work-RAM level: the manager, the list's
// services and the worked examples of the kinds, in a zeroed world with
// objects placed as the stage placement places them and the lists run
// frame by frame (B, then C, D and A, as the gameplay frame runs them).
#include "titles/alder/large_enemies/armoured_crawler.h"
#include "titles/alder/large_enemies/large_enemies.h"
#include "titles/alder/adapters/sound_bridge.h"
#include "titles/alder/tests/large_enemy_world.h"
#include "titles/alder/text/texts.h"

#include <algorithm>
#include <set>

namespace {

using enemytest::World;
using largetest::Large;
using largetest::SoundsSince;

// ---- The manager -------------------------------------------------------------------------------------

TEST(AlderLargeEnemyList, AHeldFrameRunsNothingAndDrawsNothing) {
  struct Case {
    uint16_t freeze_word;
    uint8_t freeze_byte;
    uint16_t game_state;
  };
  for (const Case& c : {Case{1, 0, 3}, Case{0, 1, 3}, Case{0, 0, 4}}) {
    Large w;
    const uint32_t body = Large::B(14, 0, 448, 128);
    alder_lists_stop_flag = c.freeze_word;
    alder_game_frozen = c.freeze_byte;
    wr16(cpu.a5 + kGameState, c.game_state);
    Large::Frames(3);
    EXPECT_EQ(Large::State(body), 0u);
    EXPECT_FALSE(Large::Queued(body));
    alder_lists_stop_flag = 0;
    alder_game_frozen = 0;
    wr16(cpu.a5 + kGameState, 3);
    Large::Frames(1);
    EXPECT_EQ(Large::State(body), 2u);
    EXPECT_TRUE(Large::Queued(body)) << "queued in the frame its set-up made it visible";
  }
}

TEST(AlderLargeEnemyList, KindsRunByTheirTableAndTheListWideRules) {
  Large w;
  // An empty kind stays as it is and is drawn when visible; a kind the
  // program does not describe is freed.
  const uint32_t empty = Large::B(8, 0, 100, 100);
  wr8(empty + kObjVisible, 1);
  wr8(empty + kObjPriority, 68);
  const uint32_t unknown = Large::B(40, 0, 100, 100);
  Large::Frames(1);
  EXPECT_EQ(rd8(empty + kObjActive), 0x81);
  EXPECT_TRUE(Large::Queued(empty)) << "a priority past the buckets lands in one of them";
  EXPECT_EQ(rd8(unknown + kObjActive), 0);
  // The first eight auxiliary slots run through the same table, undrawn.
  alder_obj_alloc_aux();
  const uint32_t aux = cpu.a4;
  ASSERT_EQ(aux, cpu.a5 + kListAux.first_slot);
  wr8(aux + kObjActive, 0x83);
  wr8(aux + kObjKind, 40);
  const uint32_t free_aux = rd8(cpu.a5 + kListAux.free_count);
  Large::Frames(1);
  EXPECT_EQ(rd8(aux + kObjActive), 0);
  EXPECT_EQ(rd8(cpu.a5 + kListB.free_count), uint32_t(kListB.slots - 1));
  EXPECT_EQ(free_aux, uint32_t(kListAux.slots - 1));
  // Scene 2 with the boss timer past its limit: every slot's hit points
  // go to 0 before its handler runs.
  wr16(cpu.a5 + kScene, 2);
  wr16(empty + kObjHitPoints, 500);
  alder_kind2_state.timer_limit = 10;
  alder_kind2_state.timer_elapsed = 11;
  Large::Frames(1);
  EXPECT_EQ(rd16(empty + kObjHitPoints), 0);
  // The object clear frees every slot unrun.
  wr8(cpu.a5 + kObjectClear, 1);
  Large::Frames(1);
  EXPECT_EQ(rd8(empty + kObjActive), 0);
  EXPECT_EQ(rd8(cpu.a5 + kListB.free_count), kListB.slots);
}

// ---- Services ------------------------------------------------------------------------------------------

TEST(AlderLargeEnemyServices, TheSecondFormOfTheSceneSevenBossIsNeverLost) {
  Large w;
  wr16(cpu.a5 + kScene, 7);
  const uint32_t form = Large::B(40, 0, 300, 100);  // the first form, whatever it is
  wr8(form + kObjState, 2);
  const uint32_t leftover = Large::B(5, 0, 300, 100, 0x81);
  wr8(leftover + kObjPart, 38);
  wr16(leftover + kObjLink, alder_link_of(form));
  wr8(form + kObjKind, 8);  // an empty kind keeps it waiting
  // Every other slot taken: the successor waits for one.
  std::vector<uint32_t> fillers;
  while (rd8(cpu.a5 + kListB.free_count) != 0) fillers.push_back(Large::B(8, 0, 0, 0));
  Large::Frames(2);
  EXPECT_EQ(Large::State(leftover), 0u) << "it waits while its first form stands";
  wr8(form + kObjState, 0);
  Large::Frames(3);
  EXPECT_EQ(Large::State(leftover), 4u) << "no slot: it tries again next frame";
  cpu.a6 = fillers.back();
  alder_obj_free_b();
  cpu.a6 = leftover;
  alder_kind_b5();
  EXPECT_EQ(Large::State(leftover), 6u);
  const std::vector<uint32_t> nines = Large::Live(kListB, 9);
  ASSERT_EQ(nines.size(), 1u);
  EXPECT_EQ(nines[0], fillers.back());
  EXPECT_EQ(rd8(nines[0] + kObjActive), 0x83);
  EXPECT_EQ(rd32(nines[0] + kObjState), 0u);
  // Outside scene 7 it only goes.
  Large w2;
  const uint32_t other = Large::B(5, 0, 300, 100);
  wr8(other + kObjPart, 38);
  wr8(other + kObjState, 4);
  Large::Frames(1);
  EXPECT_EQ(Large::State(other), 6u);
  EXPECT_TRUE(Large::Live(kListB, 9).empty());
}

// Kind 5's guardian flies in and holds the scroll; shot down or out of
// time it lets the scroll go and, by scene and sub-kind, ends the stage,
// leaves the part that brings the scene-7 boss's second form, or only goes.
TEST(AlderLargeEnemyServices, TheGuardiansHoldTheViewThenEndTheStageOrLetItGo) {
  struct Case {
    uint32_t scene, sub_kind;
    bool killed, ends_stage, brings_second_form;
  };
  for (const Case& c : {Case{1, 0, true, true, false}, Case{4, 0, false, true, false}, Case{7, 1, true, false, false},
                        Case{7, 0, true, false, true}}) {
    SCOPED_TRACE(testing::Message() << "scene " << c.scene << " sub-kind " << c.sub_kind << " killed " << c.killed);
    Large w;
    wr16(cpu.a5 + kScene, c.scene);
    wr8(kit::Record(0), 14);
    alder_boss_over = 0;
    const uint32_t guard = Large::B(5, c.sub_kind, 448, 120);
    EXPECT_GT(Large::FramesUntil([] { return alder_scroll_frozen != 0; }, 200), 90);
    EXPECT_EQ(Large::State(guard), 2u);
    if (c.killed) {
      Large::Kill(guard);
    } else {
      EXPECT_GT(Large::FramesUntil([&] { return Large::State(guard) == 4; }, 3700), 3500);
    }
    EXPECT_GT(Large::FramesUntil([&] { return rd8(guard + kObjActive) == 0 || rd8(guard + kObjKind) != 5; }, 200), 0);
    EXPECT_EQ(alder_scroll_frozen, 0);
    EXPECT_EQ(rd8(kit::Record(0)), c.ends_stage ? 18u : 14u);
    EXPECT_EQ(alder_boss_over, c.ends_stage ? 1u : 0u);
    if (c.ends_stage) {
      EXPECT_EQ(alder_boss_killer, c.killed ? 0u : 2u);
    }
    EXPECT_EQ(World::Score(0) != 0, c.killed);
    Large::Frames(3);
    EXPECT_EQ(Large::PartOf(9, 0) != 0, c.brings_second_form);
  }
}

TEST(AlderLargeEnemyServices, TheBestTargetIsTheHighestPriorityTheWalkConfirms) {
  Large w;
  const uint32_t shot = World::Spawn(alder_obj_alloc_e, 0, 0, 100, 100, 0x81);
  wr8(shot + kObjOwner, 1);
  auto target = [&] {
    cpu.a6 = shot;
    alder_find_best_target();
    return cpu.a4;
  };
  EXPECT_EQ(target(), kit::Record(1)) << "nothing live: the shot's player";
  const uint32_t low = Large::C(3, 0, 50, 50), high = Large::C(3, 0, 60, 60);
  wr8(low + kObjTargetPriority, 3);
  wr8(high + kObjTargetPriority, 9);
  const uint32_t effect = Large::A(14, 0, 0, 0, 0x81);
  EXPECT_EQ(target(), high);
  // A lone target found at the walk's last live slot is not confirmed.
  wr8(effect + kObjActive, 1);
  wr8(low + kObjActive, 1);
  EXPECT_EQ(target(), kit::Record(1));
}

TEST(AlderLargeEnemyServices, PatternDataLiesBehindTheRecordsHeader) {
  Large w;
  const uint32_t obj = Large::B(8, 0, 0, 0);
  struct Case {
    uint8_t format;
    uint32_t header;
  };
  for (const Case& c : {Case{0, 20}, Case{1, 18}, Case{2, 18}, Case{5, 18}}) {
    std::vector<uint8_t> record(40);
    record[3] = c.format;
    const uint32_t address = alder::kImageBase + 0x50000;
    std::vector<uint8_t> saved(alder_program_image + 0x50000, alder_program_image + 0x50028);
    std::copy(record.begin(), record.end(), alder_program_image + 0x50000);
    wr32be(obj + kObjPattern, address);
    cpu.a6 = obj;
    alder_pattern_data();
    EXPECT_EQ(cpu.a0, Addr(alder_program_image) + 0x50000 + c.header) << int(c.format);
    cpu.a4 = obj;
    alder_pattern_data_a4();
    EXPECT_EQ(cpu.a0, Addr(alder_program_image) + 0x50000 + c.header);
    alder_pattern_data_a1();
    EXPECT_EQ(cpu.a1, Addr(alder_program_image) + 0x50000 + c.header);
    std::copy(saved.begin(), saved.end(), alder_program_image + 0x50000);
  }
}

// ---- Kind 14: the hovering gunship -------------------------------------------------------------------

TEST(AlderB14HoveringGunship, SceneOneEncounterAtLevelZero) {
  Large w;
  const uint32_t body = Large::B(14, 0, 448, 128);
  Large::Frames(1);
  EXPECT_EQ(Large::Hp(body), 2800);
  EXPECT_EQ(rd16(body + 0x64), 1400u);
  EXPECT_EQ(alder_scroll_frozen, 1);
  EXPECT_EQ(Large::Live(kListB, 14).size(), 6u);
  // In from the right: 112 frames to x 336, then the hover.
  Large::Frames(111);
  EXPECT_EQ(kit::Px(body), 337);
  Large::Frames(1);
  EXPECT_EQ(kit::Px(body), 336);
  EXPECT_EQ(Large::Step(body), 0u);
  // Damaged below 1400, not at it.
  wr16(body + kObjHitPoints, 1400);
  Large::Frames(1);
  EXPECT_EQ(rd8(body + 0x6a), 0);
  wr16(body + kObjHitPoints, 1399);
  Large::Frames(1);
  EXPECT_EQ(rd8(body + 0x6a), 1);
  EXPECT_EQ(rd8(body + kObjStep2), 2);
  // Two players at level 15 in a late scene: the late table.
  Large w2;
  Large::TwoPlayers();
  World::Level(15);
  wr16(cpu.a5 + kScene, 6);
  const uint32_t late = Large::B(14, 0, 448, 128);
  Large::Frames(1);
  EXPECT_EQ(Large::Hp(late), 8160);
  EXPECT_EQ(rd16(late + 0x64), 8160u - 4 * 1020);
}

TEST(AlderB14HoveringGunship, PartsFallWithTheBodyWithoutPoints) {
  Large w;
  const uint32_t body = Large::B(14, 0, 448, 128);
  Large::Frames(2);
  const uint32_t nose = Large::PartOf(14, 2), engine = Large::PartOf(14, 8);
  ASSERT_NE(nose, 0u);
  ASSERT_NE(engine, 0u);
  EXPECT_EQ(Large::Hp(nose), 600);
  // A part shot down gives its points to its hitter.
  Large::Kill(nose);
  Large::Frames(1);
  EXPECT_EQ(World::Score(0), 0x300u);
  // At 500 hit points the body forces the engine out, without points.
  wr16(body + kObjHitPoints, 500);
  Large::Frames(1);
  EXPECT_EQ(Large::State(engine), 4u);
  EXPECT_EQ(rd8(engine + 0x60), 1);
  EXPECT_EQ(World::Score(0), 0x300u);
  // Destroyed: 2000 points, an item, then the wreck and the removal that
  // lets the scroll go.
  Large::Kill(body);
  Large::Frames(1);
  EXPECT_EQ(World::Score(0), 0x2300u);
  EXPECT_EQ(World::Live(kListF, 3).size(), 1u);
  const int frames = Large::FramesUntil([&] { return rd8(body + kObjActive) == 0; }, 200);
  EXPECT_EQ(frames, 40 + 60 + 1);
  EXPECT_EQ(alder_scroll_frozen, 0);
  Large::Frames(2);
  EXPECT_TRUE(Large::Live(kListB, 14).empty());
  EXPECT_EQ(World::Score(0), 0x2300u);
}

TEST(AlderB14HoveringGunship, TheTimeLimitSendsItAway) {
  Large w;
  const uint32_t body = Large::B(14, 0, 448, 128);
  Large::Frames(120);
  wr16(body + 0x66, 1);
  Large::Frames(1);
  EXPECT_EQ(Large::Sub(body), 10u);
  const int frames = Large::FramesUntil([&] { return rd8(body + kObjActive) == 0; }, 600);
  EXPECT_GT(frames, 0);
  EXPECT_EQ(alder_scroll_frozen, 0);
  Large::Frames(2);
  EXPECT_TRUE(Large::Live(kListB, 14).empty());
  EXPECT_EQ(World::Score(0), 0u);
}

TEST(AlderB14HoveringGunship, ARepositionWithNoPlayerInPlayGoesByTheEntry) {
  Large w;
  // A target left in the slot by an earlier object would send it low.
  wr16(cpu.a5 + kListB.first_slot + 0x54, 300);
  const uint32_t body = Large::B(14, 0, 448, 128);
  Large::Frames(113);
  ASSERT_EQ(Large::Step(body), 0u);
  wr8(kit::Record(0), 0);
  wr8(body + kObjSubState, 2);
  wr8(body + kObjStep, 0);
  Large::Frames(1);
  EXPECT_EQ(rd8(body + 0x56), 2) << "from the entry's height (128) the upper level";
}

TEST(AlderB14HoveringGunship, ALongChargeKeepsItsFastestSpeed) {
  Large w;
  const uint32_t body = Large::B(14, 0, 448, 128);
  Large::Frames(113);
  // A charge from far right: more speed steps than the run has tables.
  wr8(body + kObjSubState, 6);
  wr8(body + kObjStep, 6);
  wr8(body + 0x5d, 28);
  wr8(body + 0x5c, 1);
  wr8(body + kObjDirection, 24);
  kit::SetPx(body, 400);
  Large::Frames(1);
  EXPECT_EQ(rd32(body + kObjStepTable), alder_step_table32(0x340));
  wr8(body + 0x5c, 1);
  Large::Frames(1);
  EXPECT_EQ(rd32(body + kObjStepTable), alder_step_table32(0x340));
  EXPECT_EQ(rd8(body + 0x5d), 32);
}

// ---- Kind 11: the flame fortress ---------------------------------------------------------------------

TEST(AlderB11FlameFortress, SetUpFreezesTheScrollAndHoldsHitsUntilTheFight) {
  Large w;
  wr16(cpu.a5 + kScene, 2);
  wr16(cpu.a5 + kVideoControl, 0xffff);
  // Slots that held other objects: a threshold left in them would pass a
  // damage stage at once.
  for (uint32_t i = 0; i < kListB.slots; ++i) wr16(cpu.a5 + kListB.first_slot + i * kListB.slot_bytes + 0x64, 0xffff);
  const uint32_t body = Large::B(11, 0, 480, 176);
  Large::Frames(1);
  EXPECT_EQ(alder_scroll_frozen, 1);
  EXPECT_EQ(rd16(cpu.a5 + kVideoControl), 0xffceu);
  uint32_t children = 0;
  for (uint32_t o : Large::Live(kListB, 11)) children += kit::Link(o, kObjLink) == body;
  EXPECT_EQ(children, 8u);
  EXPECT_EQ(Large::Live(kListB, 11).size(), 14u) << "with the overlays and height parts of its parts";
  EXPECT_EQ(rd16(body + 0x64), 0u) << "no damage stage passes before the fight";
  Large::Frames(2);
  const uint32_t hatch = Large::PartOf(11, 4);
  ASSERT_NE(hatch, 0u);
  EXPECT_EQ(rd8(body + 0x55), 0);
  EXPECT_EQ(rd8(hatch + 0x05), 0);
  EXPECT_EQ(rd8(Large::PartOf(11, 16) + 0x06), 0) << "the flame gun's stage";
  EXPECT_EQ(rd8(Large::PartOf(11, 22) + 0x05), 0) << "the block's stage";
  // Damage during the entrance is undone.
  wr16(hatch + kObjHitPoints, 100);
  Large::Frames(1);
  EXPECT_EQ(Large::Hp(hatch), 32000);
  const int frames = Large::FramesUntil([&] { return rd8(body + 0x5d) == 0 && Large::Hp(body) != 32000; }, 400);
  ASSERT_GT(frames, 0);
  EXPECT_EQ(Large::Hp(body), 4000);
  EXPECT_EQ(rd16(body + 0x64), 3000u);
  Large::Frames(1);
  EXPECT_EQ(Large::Hp(hatch), 1200);
  EXPECT_EQ(rd16(hatch + 0x64), 1200u - 2 * 150);
  EXPECT_EQ(rd8(body + kObjStep2), 6) << "the first attack is the spray";
}

TEST(AlderB11FlameFortress, AKillGivesPointsAnItemAndLetsTheScrollGo) {
  Large w;
  wr16(cpu.a5 + kScene, 2);
  const uint32_t body = Large::B(11, 0, 480, 176);
  Large::Frames(5);
  Large::Kill(body);
  Large::Frames(1);
  EXPECT_EQ(World::Score(0), 0x3000u);
  EXPECT_EQ(World::Live(kListF, 3).size(), 1u);
  EXPECT_EQ(alder_scroll_frozen, 0);
  EXPECT_EQ(rd16(cpu.a5 + kVideoControl) & 1, 1);
  // Every target goes down with it, with its explosion and no points.
  Large::Frames(3);
  EXPECT_EQ(World::Score(0), 0x3000u);
  for (uint32_t part : {4u, 8u, 16u, 22u}) EXPECT_EQ(Large::PartOf(11, part), 0u) << part;
}

// While the fortress stands still for an attack, scene 2's scenery drifts
// up and down instead of sideways.
TEST(AlderB11FlameFortress, ItsPausesTurnTheScenerysDriftVertical) {
  Large w;
  wr16(cpu.a5 + kScene, 2);
  wr16(cpu.a5 + kStageProgress, 1376);
  const uint32_t scenery = World::A(33, 0, 0, 0);
  const uint32_t body = Large::B(11, 0, 480, 176);
  Large::Frames(2);
  ASSERT_EQ(alder_scroll_frozen, 1);
  ASSERT_GT(Large::FramesUntil([] { return alder_b11_move_pause != 0; }, 600), 0) << "the spray's pause";
  const int32_t x = kit::Px(scenery), y = kit::Py(scenery);
  Large::Frames(40);
  ASSERT_NE(alder_b11_move_pause, 0);
  EXPECT_EQ(kit::Px(scenery), x);
  EXPECT_NE(kit::Py(scenery), y);
  (void)body;
}

TEST(AlderB11FlameFortress, ADestroyedHatchReleasesPodsEvery48Frames) {
  Large w;
  wr16(cpu.a5 + kScene, 2);
  Large::B(11, 0, 480, 176);
  Large::Frames(3);
  const uint32_t hatch = Large::PartOf(11, 4);
  alder_b11_pod_count = 20;  // the undestroyed hatch's limit does not hold
  Large::Kill(hatch);
  Large::Frames(1);
  EXPECT_EQ(World::Score(0), 0x1000u);
  EXPECT_EQ(alder_b11_pod_count, 20);
  Large::Frames(47);
  EXPECT_EQ(alder_b11_pod_count, 20);
  Large::Frames(1);
  EXPECT_EQ(alder_b11_pod_count, 21);
  Large::Frames(48);
  EXPECT_EQ(alder_b11_pod_count, 22);
}

}  // namespace

namespace {

// ---- Kind 13: the armoured boss ----------------------------------------------------------------------

TEST(AlderB13ArmouredBoss, OnePlayerAtLevelZeroAndTheGunsFirstWait) {
  Large w;
  wr16(cpu.a5 + kScene, 3);
  for (uint32_t i = 0; i < kListB.slots; ++i) wr8(cpu.a5 + kListB.first_slot + i * kListB.slot_bytes + 0x64, 3);
  const uint32_t body = Large::B(13, 0, 544, 104);
  // A shot on the body while it flies in is spent without damage.
  Large::Frames(1);
  EXPECT_EQ(Large::Hp(body), 4800);
  EXPECT_EQ(rd16(rd32(body + 0x60)), 3000u) << "the first stage falls at 3000";
  EXPECT_EQ(rd16(body + 0x56), alder_link_of(kit::Record(0))) << "a target before any is chosen";
  EXPECT_EQ(Large::Live(kListB, 13).size(), 16u) << "the body, fourteen parts and part 12's turret";
  // Part 12 keeps no players mask of its own: its turret takes the
  // one-player column whatever its slot held.
  for (uint32_t o : Large::Live(kListB, 13)) {
    if (rd8(o + kObjPart) == 28) {
      EXPECT_EQ(Large::Hp(o), 480) << "turret " << int(rd8(o + kObjSubKind));
    }
  }
  const uint32_t shot = World::Shot(kit::Px(body), kit::Py(body), 50);
  Large::Frames(1);
  EXPECT_EQ(Large::State(shot), 4u);
  EXPECT_EQ(Large::Hp(body), 4800);
  World::ClearShots();
  // The gun waits 140 frames before its first choice.
  const uint32_t gun = Large::PartOf(13, 6);
  ASSERT_NE(gun, 0u);
  Large::Frames(139);
  EXPECT_EQ(Large::Sub(gun), 0u);
  Large::Frames(1);
  EXPECT_NE(Large::Sub(gun), 0u);
  // Both players: 6000 hit points, the first stage at 3750.
  Large w2;
  Large::TwoPlayers();
  const uint32_t both = Large::B(13, 0, 544, 104);
  Large::Frames(1);
  EXPECT_EQ(Large::Hp(both), 6000);
  EXPECT_EQ(rd16(rd32(both + 0x60)), 3750u);
  const uint32_t turret = Large::PartOf(13, 28);
  EXPECT_EQ(Large::Hp(turret), 600) << "the body's turrets take the two-player column";
}

TEST(AlderB13ArmouredBoss, DamageStagesBlowOffTheirArmourSilently) {
  Large w;
  wr16(cpu.a5 + kScene, 3);
  const uint32_t body = Large::B(13, 0, 336, 176);
  Large::Frames(2);
  ASSERT_EQ(Large::State(body), 2u);
  const uint32_t top = Large::PartOf(13, 2), plate = Large::PartOf(13, 4);
  wr16(body + kObjHitPoints, 3000);
  Large::Frames(1);
  EXPECT_EQ(rd8(body + 0x51), 0x01);
  EXPECT_EQ(Large::State(top), 4u);
  EXPECT_EQ(rd8(top + 0x65), 1);
  // A part shot down gives its points.
  Large::Kill(plate);
  Large::Frames(2);
  EXPECT_EQ(World::Score(0), 0x1000u);
}

TEST(AlderB13ArmouredBoss, OutOfTimeItRetreatsAndPart12ClosesTheScene) {
  Large w;
  wr16(cpu.a5 + kScene, 3);
  const uint32_t body = Large::B(13, 0, 336, 176);
  Large::Frames(2);
  alder_scroll_frozen = 1;
  wr16(body + 0x20, 1);
  Large::Frames(1);
  EXPECT_EQ(Large::State(body), 4u);
  EXPECT_EQ(rd8(body + 0x51), 0x3f);
  wr16(cpu.a5 + kPosY2, 3328);
  const uint32_t closer = Large::PartOf(13, 24);
  ASSERT_NE(closer, 0u);
  const int frames = Large::FramesUntil([&] { return rd8(closer + kObjActive) == 0; }, 3000);
  EXPECT_GT(frames, 0);
  EXPECT_EQ(World::Score(0), 0u) << "a time-out gives no points";
  EXPECT_EQ(alder_scroll_frozen, 0);
  EXPECT_EQ(rd8(cpu.a5 + kListAux.free_count), kListAux.slots) << "every auxiliary object went back";
}

// ---- Kinds 3 and 21: the gun carrier and its guns --------------------------------------------------

TEST(AlderB21MountedGuns, TwoVolleysAPhaseAndStaggeredExplosions) {
  Large w;
  const uint32_t carrier = Large::B(3, 0, 240, 120);
  Large::Frames(2);
  std::vector<uint32_t> guns = Large::Live(kListB, 21);
  ASSERT_EQ(guns.size(), 3u);
  EXPECT_EQ(rd8(guns[0] + kObjActive), 2) << "never hit";
  EXPECT_EQ(kit::Px(guns[0]), 240 - 40);
  // In the firing phase each gun fires a diagonal volley, then a straight
  // one; the middle gun is watched alone.
  wr8(guns[0] + kObjKind, 8);
  wr8(guns[2] + kObjKind, 8);
  wr8(carrier + 0x59, 2);
  wr8(carrier + 0x50, 250);
  std::vector<uint32_t> directions;
  std::set<uint32_t> seen;
  for (int i = 0; i < 200 && directions.size() < 8; ++i) {
    Large::Frames(1);
    std::set<uint32_t> live;
    for (uint32_t s : World::Live(kListD, 11)) {
      live.insert(s);
      if (seen.insert(s).second) directions.push_back(rd8(s + kObjDirection));
    }
    seen = live;
  }
  ASSERT_EQ(directions.size(), 8u);
  std::sort(directions.begin(), directions.begin() + 4);
  std::sort(directions.begin() + 4, directions.end());
  EXPECT_EQ(directions, (std::vector<uint32_t>{4, 12, 20, 28, 0, 8, 16, 24}));
  wr8(guns[0] + kObjKind, 21);
  wr8(guns[2] + kObjKind, 21);
  // Destroyed: the guns count 2, 10 and 18 frames, then explode.
  Large::Kill(carrier);
  Large::Frames(2);
  for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(rd8(guns[k] + kObjTimer), 8 * k + 2) << k;
  std::vector<int> exploded;
  for (int f = 1; f <= 20; ++f) {
    Large::Frames(1);
    for (uint32_t k = 0; k < 3; ++k)
      if (Large::State(guns[k]) == 6 && exploded.size() == k) exploded.push_back(f);
  }
  EXPECT_EQ(exploded, (std::vector<int>{2, 10, 18}));
}

// ---- Kind 6: the pooled hull ----------------------------------------------------------------------------

TEST(AlderB6PooledHull, SubKindZeroDriftsAndItsGroupsWreckAtTheLimitsWithoutPoints) {
  Large w;
  wr16(cpu.a5 + kScene, 4);
  wr16(cpu.a5 + kStageProgress, 4500);
  const uint32_t body = Large::B(6, 0, 0, 228);
  Large::Frames(1);
  EXPECT_EQ(Large::Live(kListB, 6).size(), 14u);
  EXPECT_EQ(Large::Hp(body), 32000);
  const uint32_t p16 = Large::PartOf(6, 16), p22 = Large::PartOf(6, 22), p20 = Large::PartOf(6, 20),
                 p24 = Large::PartOf(6, 24);
  // Past each pool's limit its group goes, pool 1 first.
  // (The parts test the position they took the frame before.)
  const int first = Large::FramesUntil([&] { return Large::State(p16) != 2; }, 40);
  EXPECT_EQ(first, 10);
  EXPECT_EQ(kit::Px(body), 50) << "4500 + 45 passes pool 1's 4544";
  EXPECT_EQ(Large::State(p22), 2u);
  Large::FramesUntil([&] { return Large::State(p22) != 2; }, 10);
  EXPECT_EQ(kit::Px(body), 70);
  EXPECT_EQ(Large::State(p20), 2u);
  Large::FramesUntil([&] { return Large::State(p20) != 2; }, 10);
  EXPECT_EQ(kit::Px(body), 85);
  Large::FramesUntil([&] { return Large::State(body) != 2; }, 10);
  EXPECT_EQ(kit::Px(body), 95);
  Large::Frames(60);
  EXPECT_EQ(World::Score(0), 0u);
  EXPECT_TRUE(World::Live(kListD, 11).empty()) << "sub-kind 0 fires nothing";
  EXPECT_TRUE(World::Live(kListC, 16).empty());
  (void)p24;
}

TEST(AlderB6PooledHull, DamageGoesIntoThePoolAndItsMembersFlashTogether) {
  Large w;
  wr16(cpu.a5 + kScene, 4);
  Large::B(6, 2, 200, 228);
  Large::Frames(2);
  const uint32_t p16 = Large::PartOf(6, 16), p18 = Large::PartOf(6, 18), p26 = Large::PartOf(6, 26),
                 p2 = Large::PartOf(6, 2);
  EXPECT_EQ(Large::Hp(p16), 1920);
  wr16(p16 + kObjHitPoints, 1820);
  Large::Frames(1);
  EXPECT_EQ(rd16(p16 + 0x52), 1820u);
  for (uint32_t part : {p18, p26}) EXPECT_EQ(rd16(part + 0x54), 1820u) << "they saw the pool change";
  for (uint32_t part : {p16, p18, p26}) EXPECT_EQ(rd16(part + kObjPalette), 8u);
  EXPECT_EQ(rd16(p2 + kObjPalette), 0u);
  Large::Frames(12);
  // The pool under zero takes the whole group, with its 200 points once.
  wr16(p26 + kObjHitPoints, rd16(p26 + kObjHitPoints) - 1900);
  Large::Frames(3);
  for (uint32_t part : {p16, p18, p26}) EXPECT_EQ(Large::State(part), 4u);
  EXPECT_EQ(World::Score(0), 0x200u);
}

// ---- Kind 15: the train ------------------------------------------------------------------------------------

TEST(AlderB15Train, TheEngineRunsInWithItsCarsAndItsSound) {
  Large w;
  wr8(cpu.a5 + 0x82d9, 1);
  wr16(cpu.a5 + kScene, 4);
  wr16(cpu.a5 + kStageProgress, 102);
  const uint32_t engine = Large::B(15, 0, 0, 227);
  Large::Frames(1);
  EXPECT_EQ(Large::Live(kListB, 15).size(), 7u);
  EXPECT_EQ(alder_b15_budget, 8);
  EXPECT_EQ(alder_scene_event_hold, 1);
  Large::Frames(300);
  const uint32_t from = alder_sound_write_offset;
  Large::Frames(1);
  EXPECT_EQ(SoundsSince(from), std::vector<uint32_t>{215}) << "on its 301st frame of running";
  Large::Frames(78);
  EXPECT_EQ(kit::Px(engine), 1895);
  EXPECT_EQ(Large::Sub(engine), 2u);
  Large::Frames(1);
  EXPECT_EQ(kit::Px(engine), 1900);
  EXPECT_EQ(Large::Sub(engine), 4u);
  EXPECT_EQ(alder_scene_event_hold, 0);
}

// The train's turrets wait 512 frames, then fire counted shots (list D
// kind 24) at the players while the train is in view: the engine's set-up
// starts their count, and every shot that ends adds one to it.
TEST(AlderB15Train, ItsTurretsFireOnceTheyHaveWaited) {
  Large w;
  wr16(cpu.a5 + kScene, 4);
  wr16(cpu.a5 + kStageProgress, 1650);  // the engine holds in view, at x 246
  Large::B(15, 0, 0, 227);
  Large::Frames(1);
  ASSERT_EQ(Large::Live(kListA, 57).size(), 28u) << "four turrets on the engine and on each car";
  const uint32_t budget = alder_b15_budget;
  EXPECT_EQ(budget, 8u);
  const int frames = Large::FramesUntil([] { return !Large::Live(kListD, 24).empty(); }, 1500);
  ASSERT_GT(frames, 511) << "a turret fires after its wait";
  const uint32_t shot = Large::Live(kListD, 24)[0];
  ASSERT_GT(Large::FramesUntil([&] { return rd8(shot + kObjActive) == 0; }, 400), 0);
  EXPECT_GT(alder_b15_budget, budget);
}

TEST(AlderB15Train, StrippedLastCarsAreDroppedUntilTwoAreLeft) {
  Large w;
  wr16(cpu.a5 + kScene, 4);
  const uint32_t engine = Large::B(15, 0, 900, 227);
  Large::Frames(1);
  // Straight to the fight, the last cars on screen.
  wr8(engine + kObjState, 2);
  wr8(engine + kObjSubState, 0);
  wr8(engine + 0x06, 4);
  wr8(engine + 0x6f, 0);
  std::vector<uint32_t> cars;
  for (uint32_t o : Large::Live(kListB, 15))
    if (o != engine) cars.push_back(o);
  ASSERT_EQ(cars.size(), 6u);
  for (uint32_t c : cars) {
    wr8(c + kObjState, 2);
    wr8(c + kObjSubState, 0);
    wr8(c + 0x58, 0);
  }
  int dropped = 0;
  for (int round = 0; round < 6; ++round) {
    Large::Frames(1);
    for (uint32_t c : cars)
      if (Large::State(c) == 4) ++dropped, wr8(c + kObjState, 6);
    wr8(engine + 0x6f, 0);
    wr8(engine + 0x5a, 0);
  }
  EXPECT_EQ(dropped, 4);
  EXPECT_EQ(rd8(engine + 0x59), 2);
}

TEST(AlderB15Train, DamageStagesStopAfterTheFourth) {
  Large w;
  wr16(cpu.a5 + kScene, 4);
  const uint32_t engine = Large::B(15, 0, 200, 200);
  Large::Frames(1);
  // Settled with its last car far behind: the fight's hit points and stages.
  wr8(engine + kObjSubState, 8);
  Large::FramesUntil([&] { return Large::State(engine) == 2; }, 3);
  ASSERT_EQ(Large::State(engine), 2u);
  ASSERT_EQ(Large::Hp(engine), 2040);
  wr8(engine + 0x58, 15);
  std::vector<uint32_t> bits;
  for (int hit = 0; hit < 6; ++hit) {
    World::ClearShots();
    World::Shot(kit::Px(engine), kit::Py(engine), 600);
    Large::Frames(1);
    bits.push_back(rd8(engine + 0x58));
  }
  // 1440, 840, 240 and below 0: each passes a stage; stripped, it takes no
  // more and no stage past the fourth is read.
  EXPECT_EQ(bits, (std::vector<uint32_t>{11, 3, 2, 0, 0, 0}));
  EXPECT_EQ(rd8(engine + 0x6e), 8);
  EXPECT_EQ(rd8(engine + kObjActive), 0x83);
  EXPECT_EQ(Large::State(engine), 2u) << "stripped, it carries on";
}

// ---- Kind 12: the armoured crawler ----------------------------------------------------------------------

// A crawler that has arrived and frozen the scroll, at a level.
uint32_t ArrivedCrawler(uint32_t level) {
  World::Level(level);
  wr16(cpu.a5 + kScene, 5);
  const uint32_t body = Large::B(12, 0, 512, 224);
  Large::Frames(1);
  kit::SetPx(body, 336);
  Large::FramesUntil([&] { return Large::Sub(body) == 0; }, 200);
  return body;
}

TEST(AlderB12ArmouredCrawler, APhaseEntryOf300LastsFortyFourFrames) {
  Large w;
  const uint32_t body = ArrivedCrawler(7);
  EXPECT_EQ(alder_scroll_frozen, 1);
  alder_b12_pod_lost = 1;  // no drop attack: the sweep (300 at level 7) comes first
  Large::Frames(1);
  ASSERT_EQ(Large::Sub(body), 2u);
  const int frames = Large::FramesUntil([&] { return Large::Step(body) == 4; }, 100);
  EXPECT_EQ(frames, 44);
}

TEST(AlderB12ArmouredCrawler, ThePodsDropShakesTheScroll) {
  Large w;
  ArrivedCrawler(0);
  const int frames = Large::FramesUntil([] { return alder_b12_shaking != 0; }, 400);
  ASSERT_GT(frames, 0);
  ASSERT_EQ(rd16(cpu.a5 + 0x8032), 5120u);
  std::vector<int32_t> deltas, positions;
  for (int i = 0; i < 6; ++i) {
    Large::Frames(1);
    deltas.push_back(sx16(rd16(cpu.a5 + 0x83fa)));
    positions.push_back(rd16(cpu.a5 + 0x8032));
  }
  EXPECT_EQ(deltas, (std::vector<int32_t>{-2, 0, 2, 0, -2, 0}));
  EXPECT_EQ(positions, (std::vector<int32_t>{5118, 5118, 5120, 5120, 5118, 5118}));
}

TEST(AlderB12ArmouredCrawler, TheBeamLeftOfTheMiddleTakesItsOwnReach) {
  Large w;
  const uint32_t body = ArrivedCrawler(0);
  kit::SetPx(body, 200);
  alder_b12_beam_reach = 0;
  alder_b12_beam_fire = 1;
  Large::Frames(14);
  const uint32_t beam = Large::PartOf(12, 20);
  ASSERT_LT(kit::Px(beam), 256);
  EXPECT_GE(alder_b12_beam_reach, 32u);
  EXPECT_LE(alder_b12_beam_reach, 96u);
}

TEST(AlderB12ArmouredCrawler, AKillGives8000AndItsPartsGoWithoutPoints) {
  Large w;
  const uint32_t body = ArrivedCrawler(0);
  Large::Kill(body);
  Large::Frames(80);
  EXPECT_EQ(World::Score(0), 0x8000u);
  EXPECT_EQ(alder_scroll_frozen, 0);
  for (uint32_t part : {10u, 12u, 16u, 18u, 22u, 24u}) EXPECT_EQ(Large::PartOf(12, part), 0u) << part;
}

TEST(AlderB12ArmouredCrawler, WithEveryWeaponGoneItLeavesOnce) {
  Large w;
  const uint32_t body = ArrivedCrawler(0);
  alder_b12_pod_lost = alder_b12_launcher_lost = alder_b12_hatch_lost = 1;
  alder_b12_sweep_gun_lost = alder_b12_top_gun_lost = 1;
  Large::Frames(1);
  EXPECT_EQ(Large::Sub(body), 10u);
  Large::Frames(2);
  EXPECT_EQ(Large::Step(body), 2u) << "the leave goes on to its cull";
  EXPECT_EQ(alder_scroll_frozen, 0);
}

}  // namespace
