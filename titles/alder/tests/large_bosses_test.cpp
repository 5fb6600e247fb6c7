// The large bosses of scenes 6 and 7 at work-RAM level: the creature (kind
// 7), the scene-6 boss (kind 18), the scene-7 boss's second form (kind 9)
// and the display sets (kind 20).
#include <algorithm>
#include <set>
#include <string>

#include "titles/alder/large_enemies/large_enemies.h"
#include "titles/alder/tests/large_enemy_world.h"

namespace {

using largetest::Large;
using largetest::SoundsSince;

// ---- Kind 7: the creature ---------------------------------------------------------------------------

uint32_t HeadOf(uint32_t body) { return kit::Link(body, 0x6e); }

// The creature placed at scroll position 4096, waiting for 4096 + 512.
uint32_t Creature() {
  wr16(cpu.a5 + kScene, 6);
  wr16(cpu.a5 + 0x8030, 4096);
  const uint32_t body = Large::B(7, 0, 448, 224);
  Large::Frames(1);
  EXPECT_EQ(Large::Live(kListB, 7).size(), 28u) << "body, head, five segments, 21 pods";
  return body;
}

TEST(AlderB7Creature, WalksInAtOnePixelWithSound69Every61FramesAndTimesOutWithoutPoints) {
  Large w;
  wr8(cpu.a5 + 0x82d9, 1);
  const uint32_t body = Creature();
  Large::Frames(3);
  EXPECT_EQ(Large::Sub(body), 2u) << "waits for the scroll";
  wr16(cpu.a5 + 0x8030, 4096 + 512);
  Large::Frames(1);
  ASSERT_EQ(Large::Sub(body), 4u);
  EXPECT_EQ(kit::Px(body), 496);
  std::vector<int> sounds;
  int frames = 0;
  for (; frames < 400 && Large::Sub(body) == 4; ++frames) {
    const int32_t x = kit::Px(body);
    const uint32_t from = alder_sound_write_offset;
    Large::Frames(1);
    EXPECT_EQ(kit::Px(body), x - 1);
    for (uint32_t c : SoundsSince(from))
      if (c == 69) sounds.push_back(frames);
  }
  EXPECT_EQ(frames, 240) << "496 to 256";
  ASSERT_GE(sounds.size(), 3u);
  for (size_t i = 1; i < sounds.size(); ++i) EXPECT_EQ(sounds[i] - sounds[i - 1], 61);
  ASSERT_GT(Large::FramesUntil([body] { return Large::State(body) == 2; }, 3000), 0) << "the pods gathered";
  EXPECT_EQ(rd16(cpu.a5 + kLoopSound), 116);
  const int left = Large::FramesUntil([body] { return Large::State(body) == 4; }, 11000);
  EXPECT_EQ(left, 10801);
  Large::Frames(130);
  EXPECT_EQ(Large::Score(0), 0u);
  EXPECT_TRUE(Large::Live(kListF, 3).empty()) << "no item";
  EXPECT_TRUE(Large::Live(kListB, 7).empty());
  EXPECT_EQ(rd16(cpu.a5 + kLoopSound), 0);
}

TEST(AlderB7Creature, TheHeadPullsAPlayer40PixelsAwayAt1Point5PixelsAFrame) {
  Large w;
  const uint32_t body = Creature();
  wr16(cpu.a5 + 0x8030, 4096 + 512);
  ASSERT_GT(Large::FramesUntil([body] { return rd8(body + 0x70) >= 2; }, 400), 0);
  const uint32_t head = HeadOf(body);
  Large::Frames(1);
  const uint32_t player = kit::Record(0);
  kit::Place(player, kit::Px(head), kit::Py(head) + 40);
  const uint32_t y = rd32(player + kObjY);
  Large::Frames(1);
  EXPECT_EQ(int32_t(y - rd32(player + kObjY)), 0x18000) << "up towards the head";
  kit::Place(player, kit::Px(head) - 300, kit::Py(head) + 200);
  const uint32_t y2 = rd32(player + kObjY);
  Large::Frames(1);
  EXPECT_GT(int32_t(y2 - rd32(player + kObjY)), 0);
  EXPECT_LE(int32_t(y2 - rd32(player + kObjY)), 0x4000) << "past 480 pixels only a quarter pixel";
}

TEST(AlderB7Creature, ALostSpineSegmentLowersTheHead16Pixels) {
  Large w;
  const uint32_t body = Creature();
  wr16(cpu.a5 + 0x8030, 4096 + 512);
  ASSERT_GT(Large::FramesUntil([body] { return Large::State(body) == 2; }, 3000), 0);
  const uint32_t head = HeadOf(body);
  EXPECT_EQ(rd16(head + 0x6c), 72u);
  for (uint32_t o : Large::Live(kListB, 7))
    if (rd8(o + kObjPart) == 4 && rd8(o + 0x52) == 1) Large::Kill(o);
  ASSERT_GT(Large::FramesUntil([body] { return rd8(body + 0x6b) == 4; }, 200), 0) << "segment 1 leaves the chain";
  Large::Frames(20);
  EXPECT_EQ(rd16(head + 0x6c), 56u);
  EXPECT_EQ(kit::Py(body) - kit::Py(head), 56);
  EXPECT_EQ(Large::Score(0), 0x1000u) << "two pods of 500";
}

// At level 15 the charge's rests come from a row of their own.
TEST(AlderB7Creature, TheTopLevelRestsAreRealRests) {
  Large w;
  Large::Level(15);
  const uint32_t body = Creature();
  wr16(cpu.a5 + 0x8030, 4096 + 512);
  ASSERT_GT(Large::FramesUntil([body] { return Large::State(body) == 2; }, 3000), 0);
  std::set<uint32_t> rests;
  for (int i = 0; i < 4000; ++i) {
    const uint32_t before = rd8(body + 0x5c);
    Large::Frames(1);
    if (Large::Sub(body) == 6 && before != 6 && rd8(body + 0x5c) == 6) rests.insert(rd8(body + 0x65));
  }
  ASSERT_FALSE(rests.empty());
  for (uint32_t r : rests) EXPECT_TRUE(r == 60 || r == 40 || r == 30 || r == 20) << r;
}

// ---- Kind 18: the scene-6 boss ------------------------------------------------------------------------

// The boss placed as stage 6's list places it, up to its fight (state 2
// with its core and parts).
uint32_t SceneSixBoss() {
  wr16(cpu.a5 + kScene, 6);
  const uint32_t body = Large::B(18, 0, 576, 128);
  EXPECT_GT(Large::FramesUntil([body] { return Large::State(body) == 2; }, 400), 0);
  Large::Frames(1);
  return body;
}

uint32_t CoreOf(uint32_t body) { return kit::Link(body, 0x36); }

TEST(AlderB18SceneSixBoss, TheCoreOpensAtItsDamageForTenThousand) {
  Large w;
  const uint32_t body = SceneSixBoss();
  const uint32_t core = CoreOf(body);
  ASSERT_NE(core, 0u);
  EXPECT_EQ(alder_boss_active, 1);
  EXPECT_EQ(Large::Live(kListB, 18).size(), 8u) << "body, core, two shields, four core parts";
  // Damage exactly at the level-0 opening mark (8000) opens it.
  wr16(core + kObjHitPoints, 32000 - 7999);
  Large::Frames(1);
  EXPECT_EQ(rd8(core + 0x62), 0);
  wr16(core + kObjHitPoints, 32000 - 8000);
  Large::Frames(1);
  EXPECT_EQ(rd8(core + 0x62), 1);
  EXPECT_EQ(Large::Score(0), 0x10000u);
  Large::Frames(1);
  EXPECT_EQ(rd8(body + 0x62), 1) << "the body's phase 2 starts with the core's opening";
  Large::Frames(280);
  EXPECT_EQ(rd8(core + 0x62), 2);
  EXPECT_EQ(Large::Hp(core), 10000) << "the open core's hit points";
}

TEST(AlderB18SceneSixBoss, APhaseTwoKillGives30000AndATimeOutNothing) {
  for (const bool timed_out : {false, true}) {
    Large w;
    const uint32_t body = SceneSixBoss();
    if (timed_out) {
      wr16(body + 0x50, 1);
    } else {
      wr16(body + kObjHitPoints, 32000 - 20000);  // the level-0 phase-1 limit
      Large::Frames(1);
      ASSERT_EQ(rd8(body + 0x62), 1);
      Large::Frames(2);
      EXPECT_EQ(Large::Score(0), 0x10000u) << "phase 2 opens the core";
      Large::Kill(body, 0);
    }
    const uint32_t before = Large::Score(0);
    Large::Frames(2);
    ASSERT_EQ(Large::State(body), 4u);
    EXPECT_EQ(Large::Score(0) - before, timed_out ? 0u : 0x30000u);
    EXPECT_EQ(rd8(kit::Record(0) + 0x78), 240);
    ASSERT_GT(Large::FramesUntil([] { return rd8(kit::Record(0)) == 18; }, 1000), 0);
    EXPECT_EQ(alder_boss_killer, timed_out ? 2 : 0);
    // Left: the body, waiting for a second player, and the core's parts
    // that never saw it open (the stage's end clears them).
    std::string live;
    for (uint32_t o : Large::Live(kListB, 18))
      if (rd8(o + kObjPart) == 0 || Large::State(o) != 0) live += std::to_string(rd8(o + kObjPart)) + " ";
    EXPECT_EQ(live, "0 ");
  }
}

// The body's random picks (its bounce counts and heights) mix the frame
// counter, its slot's place in the list walk and the high bytes of the
// scroll words +0x8030 and +0x8034: not whatever a register held before the
// walk, nor the words' low bytes.
TEST(AlderB18SceneSixBoss, ItsPicksMixTheFrameItsSlotAndTheScrollsPages) {
  struct Case {
    uint16_t x2, x3;
    uint32_t stale;  // a register's value before every frame's walk
  };
  const auto picks = [](const Case& c) {
    Large w;
    wr16(cpu.a5 + 0x8030, c.x2);
    wr16(cpu.a5 + 0x8034, c.x3);
    const uint32_t body = SceneSixBoss();
    std::string seen;
    uint32_t last = ~0u;
    for (int frame = 0; frame < 3000; ++frame) {
      cpu.d7 = c.stale;
      Large::Frames(1);
      const uint32_t pick = rd16(body + 0x5a);
      if (pick != last) seen += std::to_string(pick) + " ";
      last = pick;
    }
    return seen;
  };
  const std::string first = picks({0x1200, 0x3400, 0});
  EXPECT_EQ(picks({0x12ff, 0x3480, 0xdeadbe07}), first);
  EXPECT_NE(picks({0x1300, 0x3400, 0}), first);
}

// ---- Kind 9: the scene-7 boss's second form --------------------------------------------------------------

// The form as the first form leaves it, up to its fight.
uint32_t SceneSevenBoss() {
  wr16(cpu.a5 + kScene, 7);
  const uint32_t body = Large::B(9, 0, 0, 0, 0x83);
  EXPECT_GT(Large::FramesUntil([body] { return Large::State(body) == 2; }, 3000), 0);
  return body;
}

uint32_t NinePart(uint32_t part) { return Large::PartOf(9, part); }

// The body held still between the parts' orders: waiting for every done
// byte of a pattern that never comes.
void HoldBody(uint32_t body) {
  wr8(body + kObjSubState, 10);
  wr8(body + kObjStep, 4);
  for (uint32_t f = 0x5c; f <= 0x67; ++f) wr8(body + f, 0);
}

TEST(AlderB9SceneSevenBoss, AKillGives50000ToTheCoresLastHitterAndATimeOutNothing) {
  for (const bool timed_out : {false, true}) {
    Large w;
    Large::TwoPlayers();
    const uint32_t body = SceneSevenBoss();
    const uint32_t core = NinePart(2);
    EXPECT_EQ(Large::Hp(core), 24000) << "two players";
    if (timed_out) {
      wr16(body + 0x5a, 0);
    } else {
      Large::Kill(core, 1);
    }
    ASSERT_GT(Large::FramesUntil([body] { return Large::State(body) == 4; }, 5), 0);
    EXPECT_EQ(alder_boss_over, 1);
    ASSERT_GT(Large::FramesUntil([] { return rd8(kit::Record(0)) == 18; }, 2000), 0);
    EXPECT_EQ(Large::Score(1), timed_out ? 0u : 0x50000u);
    EXPECT_EQ(Large::Score(0), 0u);
    EXPECT_EQ(alder_boss_killer, timed_out ? 2 : 1);
    EXPECT_TRUE(Large::Live(kListB, 9).empty());
  }
}

TEST(AlderB9SceneSevenBoss, TheLevelZeroCoreBurstIsFiveMissiles13FramesApart) {
  Large w;
  const uint32_t body = SceneSevenBoss();
  HoldBody(body);
  wr8(body + 0x5c, 2);
  std::vector<int> at;
  std::vector<uint32_t> directions;
  for (int frame = 1; frame <= 400 && rd8(body + 0x5c) == 2; ++frame) {
    const auto before = Large::Live(kListC, 6);
    Large::Frames(1);
    for (uint32_t o : Large::Live(kListC, 6)) {
      if (std::find(before.begin(), before.end(), o) != before.end()) continue;
      at.push_back(frame);
      directions.push_back(rd8(o + kObjDirection));
    }
  }
  ASSERT_EQ(at.size(), 5u);
  for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 13);
  EXPECT_EQ(directions, (std::vector<uint32_t>{16, 14, 18, 16, 14}));
  EXPECT_EQ(rd8(body + 0x5d), 1) << "done reported";
}

TEST(AlderB9SceneSevenBoss, TheArmsPoseAfterEachCommand) {
  Large w;
  const uint32_t body = SceneSevenBoss();
  HoldBody(body);
  const uint32_t arm = NinePart(6);
  ASSERT_NE(arm, 0u);
  EXPECT_EQ(rd8(arm + 0x5c), 1);
  struct Case {
    uint32_t command, pose;
  };
  for (const Case c : {Case{2, 0}, Case{4, 2}, Case{6, 1}, Case{8, 0}, Case{10, 0}, Case{12, 2}}) {
    wr8(body + 0x61, 0);
    wr8(body + 0x60, c.command);
    for (int frame = 0; frame < 2000 && rd8(body + 0x60) != 0; ++frame) {
      Large::Frames(1);
      if (c.command == 10 && rd8(body + 0x61) == 1 && rd8(arm + kObjSubState) >= 4) wr8(body + 0x61, 0);
      // The roar comes after the report and ends once the arm has hidden.
      if (c.command == 6 && rd8(arm + kObjSubState) == 6) wr8(body + 0x57, 1);
      if (c.command == 6 && rd8(arm + kObjSubState) == 8) wr8(body + 0x57, 0);
    }
    wr8(body + 0x57, 0);
    EXPECT_EQ(rd8(body + 0x60), 0u) << c.command;
    EXPECT_EQ(rd8(arm + 0x5c), c.pose) << "after command " << c.command;
  }
}

TEST(AlderB9SceneSevenBoss, AStillBodySettlesTheSideGunInPoseThree) {
  Large w;
  const uint32_t body = SceneSevenBoss();
  HoldBody(body);
  const uint32_t gun = NinePart(10);
  wr8(gun + 0x68, 7);
  Large::Frames(2);
  EXPECT_EQ(rd8(body + 0x68), 0) << "the body stands still";
  ASSERT_GT(Large::FramesUntil([gun] { return rd8(gun + 0x68) == 3; }, 6 * 4 + 6), 0);
  const uint32_t script = rd32(gun + kObjScript);
  Large::Frames(30);
  EXPECT_EQ(rd8(gun + 0x68), 3);
  EXPECT_EQ(rd32(gun + kObjScript), script) << "its script is no longer restarted";
}

// Pattern numbers past the ends of the mount's and the arm's tables take
// their last entries.
TEST(AlderB9SceneSevenBoss, APatternPastTheTablesTakesTheirLastEntry) {
  Large w;
  const uint32_t body = SceneSevenBoss();
  HoldBody(body);
  const uint32_t mount = NinePart(4), arm = NinePart(6);
  wr16(body + kObjPatternNumber, 0x21ff);
  Large::Frames(2);
  EXPECT_EQ(rd16(mount + kObjPatternNumber), 0x21b2u);
  EXPECT_EQ(kit::Px(arm) - kit::Px(mount), 33);
  EXPECT_EQ(kit::Py(arm) - kit::Py(mount), 14);
}

// With list B full the body, the core and the mount make their parts as
// slots come free, so the entry still ends.
TEST(AlderB9SceneSevenBoss, AFullListDelaysThePartsButTheFightStillComes) {
  Large w;
  wr16(cpu.a5 + kScene, 7);
  const uint32_t body = Large::B(9, 0, 0, 0, 0x83);
  std::vector<uint32_t> fillers;
  for (;;) {
    alder_obj_alloc_b();
    if (cpu.result == 0) break;
    wr8(cpu.a4 + kObjActive, 0x81);
    wr8(cpu.a4 + kObjKind, 8);
    fillers.push_back(cpu.a4);
  }
  Large::Frames(100);
  EXPECT_EQ(Large::Live(kListB, 9).size(), 1u);
  for (int i = 0; i < 8; ++i) {
    kit::CallOn(fillers.back(), alder_obj_free_b);
    fillers.pop_back();
    Large::Frames(30);
  }
  EXPECT_NE(NinePart(6), 0u) << "the arm";
  EXPECT_GT(Large::FramesUntil([body] { return Large::State(body) == 2; }, 3000), 0) << "the cover came";
}

// ---- Kind 20: the display sets ------------------------------------------------------------------------------

TEST(AlderB20DisplaySets, SubKindSixBuildsAllSixSets) {
  Large w;
  Large::B(20, 6, 0, 0, 0x83);
  Large::Frames(2);
  // Parents (part 0) of sub-kinds 0-5, and each set's children in lists B
  // (kind 20) and C (kind 61).
  std::vector<int> parents(6), in_b(6), in_c(6);
  for (uint32_t o : Large::Live(kListB, 20)) {
    const uint32_t sub_kind = rd8(o + kObjSubKind);
    ASSERT_LT(sub_kind, 6u);
    std::vector<int>& counts = rd8(o + kObjPart) == 0 ? parents : in_b;
    counts[sub_kind]++;
  }
  for (uint32_t o : Large::Live(kListC, 61)) in_c[rd8(o + kObjSubKind) % 6]++;
  EXPECT_EQ(parents, (std::vector<int>{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(in_b, (std::vector<int>{3, 5, 4, 2, 4, 0}));
  EXPECT_EQ(in_c, (std::vector<int>{1, 6, 8, 1, 4, 8}));
  EXPECT_EQ(alder_b20_present, 1);
}

}  // namespace
