// ALDER's large enemies (list B) at work-RAM level: the manager, the list's
// services and the worked examples of the kinds, in a zeroed world with
// objects placed as the stage placement places them and the lists run
// frame by frame (B, then C, D and A, as the gameplay frame runs them).
#include "titles/alder/large_enemies/large_enemies.h"
#include "titles/alder/tests/enemy_test_support.h"
#include "titles/alder/texts.h"

namespace {

using enemytest::World;

// The world of the large enemies: one player in play unless a test says
// otherwise, the table-set flag as the start-up leaves it.
class Large : public World {
 public:
  Large() {
    wr8(cpu.a5 + 0x83ec, 1);
    OnePlayer();
    alder_large_enemy_vars_clear();
    alder_kind2_state_clear();
    alder_scroll_frozen = 0;
  }
  static void OnePlayer() {
    wr8(cpu.a5 + kPlayersStarted, 1);
    wr8(kit::Record(1), 0);
  }
  static void TwoPlayers() {
    wr8(cpu.a5 + kPlayersStarted, 3);
    wr8(kit::Record(1), 14);
  }
  // An object as the stage placement leaves it.
  static uint32_t B(uint32_t kind, uint32_t sub_kind, int32_t x, int32_t y, uint32_t active = 0x81) {
    return Spawn(alder_obj_alloc_b, kind, sub_kind, x, y, active);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      alder_draw_buckets_clear();
      alder_list_b_update();
      alder_list_c_update();
      alder_list_d_update();
      alder_list_a_update();
      wr8(cpu.a5 + kPlayFrame, rd8(cpu.a5 + kPlayFrame) + 1);
    }
  }
  template <typename Done>
  static int FramesUntil(Done done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (done()) return i;
    }
    return -1;
  }
  // The list-B part of a kind with a part byte, or 0.
  static uint32_t PartOf(uint32_t kind, uint32_t part) {
    for (uint32_t o : Live(kListB, kind))
      if (rd8(o + kObjPart) == part) return o;
    return 0;
  }
  static uint32_t Sub(uint32_t obj) { return rd8(obj + kObjSubState); }
  static uint32_t Step(uint32_t obj) { return rd8(obj + kObjStep); }
  // What the hit check does when the hit points run out, for a player.
  static void Kill(uint32_t obj, uint32_t player = 0) {
    wr8(obj + kObjOwner, player);
    wr16(obj + kObjHitPoints, 0);
    kit::Destroy(obj);
  }
};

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
    alder_play_freeze_word = c.freeze_word;
    alder_play_freeze_byte = c.freeze_byte;
    wr16(cpu.a5 + kGameState, c.game_state);
    Large::Frames(3);
    EXPECT_EQ(Large::State(body), 0u);
    EXPECT_FALSE(Large::Queued(body));
    alder_play_freeze_word = 0;
    alder_play_freeze_byte = 0;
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

// ---- Kind 11: the flame fortress ---------------------------------------------------------------------

TEST(AlderB11FlameFortress, SetUpFreezesTheScrollAndHoldsHitsUntilTheFight) {
  Large w;
  wr16(cpu.a5 + kScene, 2);
  wr16(cpu.a5 + kVideoControl, 0xffff);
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
