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

}  // namespace
