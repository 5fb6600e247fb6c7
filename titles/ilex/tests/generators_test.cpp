// ILEX's map events and spawn generators over our data's ROM part: the
// event record's starts and its chain, a generator's waves and rests, its
// waits, the type-7 release, the once-only marks, the item carrier every
// sixth release and the item cycle's kinds; the bounded rest-script jumps
// and weapon stir.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "shell/system/debug_print.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/map/generators.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexgen;
using namespace ilexobj;
namespace rom = ilexrom;

std::vector<std::string> faults;
void Collect(const char* text) { faults.emplace_back(text); }

constexpr uint32_t kLists = 0x3E00;  // free work RAM for the tests' lists

class IlexGenerators : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ilextest::ResetRings();
    ilextest::LoadRom();
    ilex_pool_stack_fill(kIlexEnemyPool);
    for (uint32_t t = 0; t < 16; ++t) ilex_wr8(ilexmap::kTypeQuota + t, 10);
    for (uint32_t k = 0; k < kGenerators; ++k) ilex_wr8(GeneratorHandle(k) - 16 + kType, k);
    ilex_wr8(kSpawnBudget, 6);
    ilex_wr16(ilexmap::kScrollX, 0x0400);
    ilex_wr16(ilexmap::kScrollY, 0x0100);
    SelectRomBank(2);
    faults.clear();
    SetDiagnosticSink(Collect);
  }
  void TearDown() override { SetDiagnosticSink(nullptr); }
  // A byte of bank 2, in its store and in the window.
  static void Bank2(uint32_t at, uint8_t v) {
    ilex_ram.banks[2][at - kIlexWindow] = v;
    ilex_wr8(at, v);
  }
  // Event `id` with the given list bytes ({count, entries...}) at kLists.
  static void Event(uint8_t id, std::initializer_list<uint8_t> list, uint8_t argument = 0) {
    Bank2(rom::kEventTable + 2u * id, kLists >> 8);
    Bank2(rom::kEventTable + 2u * id + 1, kLists & 0xFF);
    uint32_t at = kLists;
    for (uint8_t b : list) ilex_wr8(at++, b);
    ilex_fill(kEventRecord, 18, 0);
    ilex_wr8(kEventRecord + kActive, 1);
    ilex_wr8(kEventHandle, id);
    ilex_wr8(kEventHandle + 1, argument);
  }
  static uint8_t E(uint32_t field) { return ilex_rd8(kEventRecord + field); }
  static uint8_t G(uint32_t k, uint32_t field) { return ilex_rd8(GeneratorHandle(k) - 16 + field); }
  // Generator k started by event `id`, with `flags`, list 0 (its type and
  // once-only marks kept).
  static uint32_t Generator(uint32_t k, uint8_t id, uint8_t flags = 0) {
    const uint32_t g = GeneratorHandle(k), r = g - 16;
    ilex_fill(r, kOnceBits, 0);
    ilex_fill(r + kLeft, kType - kLeft, 0);
    ilex_fill(r + kType + 1, 32 - kType - 1, 0);
    ilex_wr8(r + kActive, 1);
    ilex_wr8(r + kFlags, flags);
    ilex_wr8(r + kStartedBy, id);
    ilex_wr8(kEventHandle, id);
    return g;
  }
  static void Walk(int n) {
    for (int i = 0; i < n; ++i) ilex_generator_walk();
  }
  // The first live enemy record.
  static uint32_t FirstLive() {
    for (uint32_t k = 0; k < kIlexEnemyPool.records; ++k)
      if (ilex_rd8(kIlexEnemyPool.record(k)) != 0) return kIlexEnemyPool.handle(k);
    return 0;
  }
  static int LiveEnemies() {
    int n = 0;
    for (uint32_t k = 0; k < kIlexEnemyPool.records; ++k) n += ilex_rd8(kIlexEnemyPool.record(k)) != 0 ? 1 : 0;
    return n;
  }
};

// An event's list starts one generator a frame (its flags, list index,
// the event and the argument sign-extended); a list of 0 entries releases
// the record at once; the last entry releases it, or for event 0 chains it
// to the next map cell's event ten frames later.
TEST_F(IlexGenerators, TheEventRecordStartsItsGeneratorsOneAFrame) {
  Event(5, {0});
  StartMapEvent(kEventHandle);
  EXPECT_EQ(E(kActive), 0);

  Event(5, {2, 0x31, 0x24, 0x90, 0x05}, 0xFE);
  StartMapEvent(kEventHandle);
  EXPECT_EQ(E(kStep), 1);
  EXPECT_EQ(E(kEventLeft), 2);
  StartEventGenerators(kEventHandle);
  EXPECT_EQ(G(3, kActive), 1);
  EXPECT_EQ(G(3, kFlags), 2);
  EXPECT_EQ(G(3, kListIndex), 0x14);
  EXPECT_EQ(G(3, kStartedBy), 5);
  EXPECT_EQ(ilex_rd16(GeneratorHandle(3) - 16 + kArgument), 0xFFFEu);
  EXPECT_EQ(G(9, kActive), 0);
  EXPECT_EQ(E(kActive), 1);
  StartEventGenerators(kEventHandle);
  EXPECT_EQ(G(9, kActive), 1);
  EXPECT_EQ(G(9, kListIndex), 0x05);
  EXPECT_EQ(E(kActive), 0);

  // Event 0: chained to the event of the map cell after the cursor.
  Event(0, {1, 0x20, 0x00});
  ilex_wr16(ilexcam::kMapCursor, 0x0010);
  Bank2(ilexcam::kMapEvents + 4 * 0x11 + 3, 7);
  int frames = 0;
  while (frames++ < 20 && !(E(kState) == 0 && ilex_rd8(kEventHandle) == 7)) StageScriptsFrame();
  EXPECT_EQ(frames, 13);  // its start, its generator, 10 frames of the chain
  EXPECT_EQ(E(kActive), 1);
  EXPECT_EQ(E(kStep), 0);
  EXPECT_EQ(ilex_rd8(kEventHandle + 1), 1);
}

// A wave of our data's list: three enemies at the camera's place + the
// entries' offsets, 90 frames apart; then the rest of the rank's quarter;
// a new wave while the event is current, and the stop once it is not.
TEST_F(IlexGenerators, AGeneratorReleasesItsWaveRestsAndStopsWhenItsEventEnds) {
  Generator(1, 5);
  Walk(2);  // the set-up, the arm
  EXPECT_EQ(G(1, kState), 1);
  EXPECT_EQ(G(1, kLeft), 3);
  std::vector<int> released;
  uint32_t first = 0;
  for (int f = 0; f < 400 && G(1, kState) == 1; ++f) {
    const int before = LiveEnemies();
    Walk(1);
    if (LiveEnemies() > before) released.push_back(f);
    if (first == 0) first = FirstLive();
  }
  EXPECT_EQ(released, (std::vector<int>{0, 91, 182}));
  EXPECT_EQ(ilex_rd8(ilexmap::kTypeQuota + 1), 7);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(ilex_rd8(first - 16 + kType), 1);
  EXPECT_EQ(ilex_rd16(first - 16 + kX), 0x0400u + 272);
  EXPECT_EQ(ilex_rd16(first - 16 + kY), 0x0100u + 48);
  EXPECT_EQ(G(1, kState), 2);
  int rest = 0;
  while (G(1, kState) == 2 && rest++ < 500) Walk(1);
  EXPECT_EQ(rest, 241);
  EXPECT_EQ(G(1, kState), 1);
  EXPECT_EQ(G(1, kStep), 0);
  ilex_wr8(kEventHandle, 6);
  Walk(3);
  EXPECT_EQ(G(1, kActive), 0);
}

// With no free enemy record, or its type's quota used up, a generator
// waits in step 1 with its list where it was.
TEST_F(IlexGenerators, WithoutAFreeRecordOrQuotaAGeneratorWaitsInPlace) {
  for (bool quota : {false, true}) {
    SCOPED_TRACE(quota);
    ilex_pool_stack_fill(kIlexEnemyPool);
    Generator(2, 5);
    Walk(2);
    const uint32_t list = ilex_rd16(GeneratorHandle(2) - 16 + kListPointer);
    const uint8_t free_count = ilex_rd8(kEnemyFree);
    if (quota) ilex_wr8(ilexmap::kTypeQuota + 2, 0);
    else ilex_wr8(kEnemyFree, 0);
    Walk(20);
    EXPECT_EQ(G(2, kStep), 1);
    EXPECT_EQ(ilex_rd16(GeneratorHandle(2) - 16 + kListPointer), list);
    ilex_wr8(kEnemyFree, free_count);
    ilex_wr8(ilexmap::kTypeQuota + 2, 10);
    Walk(1);
    EXPECT_EQ(G(2, kStep), 2);
    EXPECT_EQ(ilex_rd16(GeneratorHandle(2) - 16 + kListPointer), list + 6);
  }
}

// Type 7 releases one enemy where the block's hit count ran out, 16
// above, and stops; it counts towards no item carrier.
TEST_F(IlexGenerators, ATypeSevenGeneratorReleasesOneEnemyAtTheBlockAndStops) {
  const uint32_t g = Generator(7, 5);
  ilex_wr16(g - 16 + kBlockX, 0x0456);
  ilex_wr16(g - 16 + kBlockY, 0x0123);
  Walk(3);
  EXPECT_EQ(G(7, kActive), 0);
  EXPECT_EQ(LiveEnemies(), 1);
  const uint32_t e = FirstLive();
  EXPECT_EQ(ilex_rd8(e - 16 + kType), 7);
  EXPECT_EQ(ilex_rd16(e - 16 + kX), 0x0456u);
  EXPECT_EQ(ilex_rd16(e - 16 + kY), 0x0133u);
  EXPECT_EQ(ilex_rd8(ilexmap::kTypeQuota + 7), 9);
  EXPECT_EQ(ilex_rd8(kSpawnBudget), 6);
}

// A once-only generator of a marking type runs the first time its event
// starts it; an event more than 31 past the stage's first is not marked
// (it runs each time), reported once.
TEST_F(IlexGenerators, AOnceOnlyGeneratorRunsOnlyTheFirstTime) {
  ilex_wr8(ilexmap::kStage, 1);
  const uint8_t first = ilex_rd8(rom::kFirstEvents + 1);
  struct Case {
    uint8_t past_first;
    bool second_runs;
  };
  for (const Case& c : {Case{3, false}, Case{31, false}, Case{32, true}}) {
    SCOPED_TRACE(int(c.past_first));
    const uint8_t id = uint8_t(first + c.past_first);
    for (int time = 0; time < 2; ++time) {
      Generator(6, id, kOnceOnly);
      Walk(2);
      EXPECT_EQ(G(6, kActive), time == 0 || c.second_runs ? 1 : 0) << time;
    }
    ilex_fill(GeneratorHandle(6) - 16 + kOnceBits, 4, 0);
  }
  EXPECT_LE(faults.size(), 1u);
}

// Every sixth release starts the item carrier, linked to that enemy, with
// the kind the item cycle picks; while it is active the budget starts again
// at 6 and no other carrier starts.
TEST_F(IlexGenerators, TheSixthReleaseLaunchesTheItemCarrierOnce) {
  const uint32_t g = Generator(3, 5);
  std::vector<uint32_t> enemies;
  for (int n = 0; n < 12; ++n) {
    uint32_t e = 0;
    ASSERT_EQ(ilex_pool_pop_enemy(&e), 0);
    enemies.push_back(e);
    SpawnGeneratorEnemy(uint8_t(n), g, e);
    if (n == 5) {
      EXPECT_EQ(ilex_rd8(kCarrier + kActive), 1);
      EXPECT_EQ(ilex_rd16(kCarrier + kCarrierLink), e);
      EXPECT_EQ(ilex_rd8(kCarrier + kVariant), 6);  // the cycle's 1: stage 0's bonus
    }
  }
  EXPECT_EQ(ilex_rd8(kSpawnBudget), 6);
  EXPECT_EQ(ilex_rd16(kCarrier + kCarrierLink), enemies[5]);
  EXPECT_EQ(ilex_rd8(kItemCycle), 1);
  EXPECT_EQ(ilex_rd8(enemies[11] - 16 + kVariant), 11);
  EXPECT_EQ(ilex_rd8(enemies[11] - 16 + kType), 3);
  EXPECT_EQ(ilex_rd8(ilexmap::kTypeQuota + 3), uint8_t(10 - 12));
}

// The item cycle: 1, 3 and 5 a bonus (the stage's, or 12 once the bonus
// step passed 234), 2 and 6 a weapon other than the one held, 4 the
// stage's score item, 7 kind 7; 0 leaves the kind.
TEST_F(IlexGenerators, TheItemCyclesKinds) {
  ilex_wr8(ilexmap::kStage, 2);
  ilex_wr8(ilexmap::kWeaponNow, 1);
  const uint32_t g = Generator(3, 5);
  std::vector<uint8_t> kinds;
  for (int n = 0; n < 8; ++n) {
    ilex_wr8(kCarrier + kActive, 0);
    ilex_wr8(kCarrier + kVariant, 99);
    ilex_wr8(kSpawnBudget, 1);
    uint32_t e = 0;
    ASSERT_EQ(ilex_pool_pop_enemy(&e), 0);
    SpawnGeneratorEnemy(0, g, e);
    kinds.push_back(ilex_rd8(kCarrier + kVariant));
  }
  for (int n : {1, 5}) {
    EXPECT_GE(kinds[size_t(n)], 1);
    EXPECT_LE(kinds[size_t(n)], 5);
    EXPECT_NE(kinds[size_t(n)], 2);  // weapon 1 held
    kinds[size_t(n)] = 0;
  }
  EXPECT_EQ(kinds, (std::vector<uint8_t>{8, 0, 8, 15, 8, 0, 7, 99}));
  uint8_t kind = 0;
  ilex_wr8(kBonusStep, 234);
  NextBonusKind(&kind);
  EXPECT_EQ(kind, 8);
  EXPECT_EQ(ilex_rd8(kBonusStep), 255);
  NextBonusKind(&kind);
  EXPECT_EQ(kind, 12);
  EXPECT_EQ(ilex_rd8(kBonusStep), 20);
}

// A stir whose sums never carry gives up after 256 tries: the first
// weapon the mask allows, reported once.
TEST_F(IlexGenerators, AWeaponStirThatNeverCarriesGivesTheFirstWeaponAllowed) {
  ilex_wr8(ilexmap::kStage, 0);
  const uint32_t table = ilex_rd16(rom::kStirTables);
  ilex_fill(table - 5, 5, 0);
  ilex_fill(kItemRandom, 5, 0);
  for (const auto& [held, kind] : {std::pair{0, 2}, std::pair{3, 1}}) {
    ilex_wr8(ilexmap::kWeaponNow, held);
    uint8_t got = 0;
    RandomWeaponKind(&got);
    EXPECT_EQ(got, kind);
  }
  EXPECT_LE(faults.size(), 1u);
}

// Our climbs' stirs: a carrier's weapon there is the axe for one who lacks
// it (the second climb's last guardian yields to nothing else), nearly
// always; for one who holds it, weapon 4; never the weapon held, never a
// stir that gives up. The other stages' stirs give other weapons too.
TEST_F(IlexGenerators, TheClimbsCarriersBringTheAxeToOneWhoLacksIt) {
  struct Case {
    uint8_t stage, held;
    int axes_at_least, axes_at_most;
  } cases[] = {{4, 1, 250, 256}, {5, 0, 250, 256}, {5, 3, 0, 0}, {1, 1, 0, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.stage) * 10 + c.held);
    ilex_wr8(ilexmap::kStage, c.stage);
    ilex_wr8(ilexmap::kWeaponNow, c.held);
    ilex_fill(kItemRandom, 5, 0);
    int axes = 0, others = 0;
    for (int n = 0; n < 256; ++n) {
      uint8_t kind = 0;
      RandomWeaponKind(&kind);
      ASSERT_TRUE(kind >= 1 && kind <= 5);
      EXPECT_NE(kind, c.held + 1);
      axes += kind == 4;
      others += kind != 4 && kind != 5;
    }
    EXPECT_GE(axes, c.axes_at_least);
    EXPECT_LE(axes, c.axes_at_most);
    if (c.stage == 1) {
      EXPECT_GT(others, 0);
    }
  }
  EXPECT_TRUE(faults.empty());
}

// A rest script's 0 jumps to the address after it; 16 jumps in a row are
// followed, a longer chain reads as a count of 1 (so the rest ends at once
// and the next read goes on from where the chain was left), reported once.
TEST_F(IlexGenerators, ARestScriptFollowsAtMostSixteenJumps) {
  struct Case {
    int jumps;
    uint8_t rest, step;
  };
  for (const Case& c : {Case{16, 76, 1}, Case{17, 77, 2}}) {
    const int jumps = c.jumps;
    SCOPED_TRACE(jumps);
    for (int j = 0; j < jumps; ++j) {
      const uint32_t at = kLists + 3u * uint32_t(j);
      ilex_wr8(at, 0);
      ilex_wr16(at + 1, at + 3);
    }
    ilex_wr8(kLists + 3u * uint32_t(jumps), 77);
    const uint32_t g = Generator(4, 5);
    ilex_wr8(g - 16 + kState, 2);
    ilex_wr16(g - 16 + kRestScript, kLists);
    StartRest(g);
    EXPECT_EQ(G(4, kRest), c.rest);
    EXPECT_EQ(G(4, kStep), c.step);
  }
  EXPECT_LE(faults.size(), 1u);
}

// The leaves do nothing with their step past their last.
TEST_F(IlexGenerators, StepsPastTheLastDoNothing) {
  for (const auto& [state, step] : {std::pair{1, 3}, std::pair{2, 3}, std::pair{3, 0}}) {
    const uint32_t g = Generator(1, 5);
    ilex_wr8(g - 16 + kState, state);
    ilex_wr8(g - 16 + kStep, step);
    std::vector<uint8_t> before(ilex_ram.image + g - 16, ilex_ram.image + g + 16);
    Walk(3);
    EXPECT_EQ(std::vector<uint8_t>(ilex_ram.image + g - 16, ilex_ram.image + g + 16), before);
  }
  Event(5, {1, 0x10, 0x00});
  ilex_wr8(kEventRecord + kStep, 2);
  StageScriptsFrame();
  EXPECT_EQ(E(kActive), 1);
  EXPECT_EQ(E(kStep), 2);
}

}  // namespace
