// The type-81 crawler's arms and limb chains on crawler81_fixture.h (a
// crawler record the test drives, or a real one): the arms' waits and
// turns, a chain's numbering by address, its unrolling into a straight
// chain with the first limb farthest out, the bob while the crawler walks
// (none for arm 2's short chain, whatever a record held), finished in a
// pause; arm 2's picks by its rows; the hold's sound and length; a chain
// cut short by pool B; the limbs' touch without damage; everything gone
// soon after the crawler's death.
#include <algorithm>

#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/tests/crawler81_fixture.h"

namespace {

using namespace crawlertest;

class Crawler81Arms : public Crawlers {
 protected:
  static std::vector<uint32_t> Limbs() { return OfType(cc::kLimbType); }
  static int16_t OffX(uint32_t l) { return S16(l + kT85OffsetX + 2); }
  static int16_t OffY(uint32_t l) { return S16(l + kT85OffsetY + 2); }
  static uint32_t Arm(uint32_t c, int k) { return rd32(c + (k == 0 ? kT81Arm1 : kT81Arm2)); }
};

TEST_F(Crawler81Arms, ArmOneWaits120FirstThen150Or240AndLashesOneFrameAfterItsWait) {
  const uint32_t c = Dummy(true);
  const uint32_t arm = Arm(c, 0);
  wr8(Arm(c, 1) + kObjStep, 4);  // arm 2 out of the way
  randoms_ = {0, 1};              // the hold's nibble, the chain's: 15 limbs
  World();
  EXPECT_EQ(rd8(arm + kObjCountdown), 120u);
  EXPECT_EQ(rd8(arm + kT86FirstPick), 0u);
  EXPECT_EQ(rd8(arm + kT86Hold), 80u);
  EXPECT_EQ(rd8(arm + kT86Chain), 0u);
  EXPECT_EQ(rd16(arm + kT86Limbs), 14u);
  EXPECT_EQ(WorldUntil([] { return !Limbs().empty(); }), 121);
  EXPECT_EQ(Limbs().size(), 15u);
  EXPECT_EQ(rd32(c + kObjScript), Addr(cc::cedar_script_t81_attack));
  EXPECT_TRUE(Sounded(96));
  // Later waits by a nibble's low bit; a set bit of 0x7575 the short chain.
  for (uint8_t nibble : {2, 3}) {
    randoms_ = {nibble, 0, 0};
    WorldUntil([arm] { return Sub(arm) == 2; }, 400);
    EXPECT_EQ(rd8(arm + kObjCountdown), nibble == 2 ? 150u : 240u);
    EXPECT_EQ(rd8(arm + kT86Chain), 2u);
    EXPECT_EQ(rd16(arm + kT86Limbs), 9u);
    WorldUntil([arm] { return Sub(arm) == 0; }, 600);
  }
}

TEST_F(Crawler81Arms, TheTwoArmsNeverLashTogether) {
  const uint32_t c = Dummy(false);
  for (int k = 0; k < 6000; ++k) randoms_.push_back(uint8_t((k * 7 + k / 16) & 15));
  int lashes[2] = {0, 0};
  bool was[2] = {false, false};
  for (int f = 0; f < 3000; ++f) {
    World();
    const bool now[2] = {rd8(c + kT81Arm1Lashing) != 0, rd8(c + kT81Arm2Lashing) != 0};
    ASSERT_FALSE(now[0] && now[1]) << f;
    for (int k = 0; k < 2; ++k) {
      lashes[k] += now[k] && !was[k];
      was[k] = now[k];
    }
    // Every limb out belongs to the arm whose turn it is (or has just been).
    for (uint32_t l : Limbs()) ASSERT_TRUE(rd32(l + kT85Arm) == Arm(c, 0) || rd32(l + kT85Arm) == Arm(c, 1));
  }
  EXPECT_GT(lashes[0], 2);
  EXPECT_GT(lashes[1], 2);
}

TEST_F(Crawler81Arms, ArmOnesLongChainIsNumberedByAddressAndEndsStraightWithLimbZeroFarthest) {
  for (bool right : {true, false}) {
    SetUp();
    // Pool B hands its records out from the top, so that the order taken
    // is not the order of the addresses.
    Hook("cedar_obj_alloc_b", [] {
      for (int k = kCedarPools[kPoolB].count - 1; k >= 0; --k) {
        const uint32_t o = cedar_pool_object(kPoolB, k);
        if (rd8(o + kObjState) != 0 || rd8(o + kObjType) != 0) continue;
        std::memset(Mem(o), 0, kCedarObjectBytes);
        wr8(o + kObjPool, 'B');
        wr8(o + kObjType, 0xff);
        cedar_cpu.a0 = o;
        return set_w(cedar_cpu.d0, 1);
      }
      set_w(cedar_cpu.d0, 0);
    });
    const uint32_t c = Dummy(right);
    const uint32_t arm = LashNow(c, 0, 0, 15, 180);
    World();
    std::vector<uint32_t> limbs = Limbs();
    ASSERT_EQ(limbs.size(), 15u);
    EXPECT_EQ(Count(85), 15u);
    for (int n = 0; n < 15; ++n) {
      EXPECT_EQ(rd8(limbs[size_t(n)] + kT85Number), uint32_t(n));
      EXPECT_EQ(rd32(cedar_wram(kWrChainSorted) + 4u * uint32_t(n)), limbs[size_t(n)]);
      // The list in the order taken: from the top down.
      EXPECT_EQ(rd32(cedar_wram(kWrChainList) + 4u * uint32_t(n)), limbs[size_t(14 - n)]);
    }
    WorldUntil([&] { return std::all_of(limbs.begin(), limbs.end(), [](uint32_t l) { return Sub(l) == 4; }); }, 200);
    const cc::LimbChain& chain = cc::cedar_t85_chains[0];
    for (int n = 0; n < 15; ++n) {
      const uint32_t l = limbs[size_t(n)];
      const int32_t steps = chain.extend[n] + (n == 0 ? 1 : 0);
      const int32_t x = (right ? 1 : -1) * steps * cc::kLimbSpeedX * 256, y = steps * cc::kLimbSpeedY1 * 256;
      EXPECT_EQ(OffX(l), int16_t(x >> 16)) << n;
      EXPECT_EQ(OffY(l), int16_t(y >> 16)) << n;
      EXPECT_EQ(X(l), X(arm) + OffX(l));
      // Out, it shows its pose by its number.
      EXPECT_EQ(rd32(l + kT85Pose), Addr(cc::cedar_script_t86a) + uint32_t(chain.pose[n])) << n;
      EXPECT_EQ(rd32(l + kObjScript), rd32(l + kT85Pose)) << n;
    }
    EXPECT_NEAR(std::abs(OffX(limbs[0])), 75 * 551 / 256, 3);
    EXPECT_EQ(X(arm), 1300 + (right ? 15 : -15));
    EXPECT_EQ(Y(arm), 1240 + 17);
    EXPECT_EQ(rd8(limbs[0] + kObjHitBox), 0u);
  }
}

TEST_F(Crawler81Arms, ArmTwosShortChainHasEightLimbsThatDoNotBobWhateverTheirRecordsHeld) {
  // Every record of pool B last held a limb's bob delay, which a take
  // leaves (the pools clear only the first fields on a return).
  for (int k = 0; k < kCedarPools[kPoolB].count; ++k) wr8(cedar_pool_object(kPoolB, k) + kT85BobDelay, 4);
  Hook("cedar_obj_alloc_b", [this] {
    std::vector<uint8_t> kept;
    for (int k = 0; k < kCedarPools[kPoolB].count; ++k) kept.push_back(rd8(cedar_pool_object(kPoolB, k) + kT85BobDelay));
    Take(kPoolB);
    for (int k = 0; k < kCedarPools[kPoolB].count; ++k) wr8(cedar_pool_object(kPoolB, k) + kT85BobDelay, kept[size_t(k)]);
  });
  const uint32_t c = Dummy(true);
  wr8(c + kT81Walking, 1);
  LashNow(c, 1, 4, 8, 180);
  World();
  const std::vector<uint32_t> limbs = Limbs();
  ASSERT_EQ(limbs.size(), 8u);
  for (uint32_t l : limbs) EXPECT_EQ(rd32(l + kT85Arm2), Arm(c, 1));
  for (int f = 0; f < 200 && !Limbs().empty(); ++f) {
    World();
    for (uint32_t l : Limbs()) ASSERT_EQ(OffY(l), 0) << f;
  }
  EXPECT_TRUE(Limbs().empty());
  EXPECT_EQ(Count(85), 0u);
}

TEST_F(Crawler81Arms, InAPauseALimbFinishesItsBobAndStaysLevel) {
  const uint32_t c = Dummy(true);
  wr8(c + kT81Walking, 1);
  LashNow(c, 1, 0, 15, 180);
  World();
  const uint32_t l = Limbs().at(10);  // bob delay (14 - 10) x 4
  EXPECT_EQ(rd8(l + kT85BobDelay), 16u);
  std::vector<int16_t> ys;
  for (int f = 0; f < 40; ++f) {
    World();
    ys.push_back(OffY(l));
  }
  // Up by 3 for 4 frames after its delay (a frame to start it, 16 to
  // count), then down, and again.
  const auto up = std::find(ys.begin(), ys.end(), 3);
  EXPECT_EQ(up - ys.begin(), 16);
  EXPECT_EQ(std::count(ys.begin(), ys.begin() + 21, 3), 4);
  EXPECT_EQ(std::count(ys.begin() + 21, ys.begin() + 37, 3), 0);
  EXPECT_EQ(ys[37], 3);
  // A pause as it is up: it comes down and stays.
  WorldUntil([l] { return OffY(l) == 3; }, 40);
  wr8(c + kT81Walking, 0);
  ys.clear();
  for (int f = 0; f < 60; ++f) {
    World();
    ys.push_back(OffY(l));
  }
  EXPECT_LE(std::count(ys.begin(), ys.end(), 3), 3);
  EXPECT_EQ(ys.back(), 0);
  EXPECT_EQ(std::count(ys.begin() + 4, ys.end(), 3), 0);
}

TEST_F(Crawler81Arms, LimbsTouchThePlayerOnCollisionFramesAndAreNeverDamaged) {
  const uint32_t c = Dummy(true);
  LashNow(c, 0, 2, 10, 180);
  World();
  for (int f = 0; f < 60; ++f) World();
  coretest::Calls().clear();
  hit_ = true;
  World(true);
  EXPECT_EQ(CallsTo("cedar_obj_touch_player"), 10);
  EXPECT_EQ(CallsTo("cedar_obj_damage_by_shots"), 0);
  EXPECT_EQ(CallsTo("cedar_obj_hit_by_shots"), 0);
  // The first limb, fully out, takes its large box.
  EXPECT_EQ(rd8(Limbs()[0] + kObjHitBox), 181u);
  EXPECT_TRUE(scores_.empty());
}

TEST_F(Crawler81Arms, WhenTheCrawlerDiesItsArmsAndLimbsGoWithinFourFramesUnscored) {
  Player(1500, 1240);
  const uint32_t c = Fighting(1300);
  World();
  World();  // the arms start
  wr8(c + kObjStep + 1, 4);  // pausing
  wr8(c + kObjCountdown, 0);
  LashNow(c, 1, 2, 12, 180);
  World();
  ASSERT_EQ(Limbs().size(), 12u);
  wr8(c + kObjHits, 1);
  hit_ = true;
  World(true);
  ASSERT_EQ(St(c), 4u);
  int frames = 0;
  while ((!Limbs().empty() || !OfType(cc::kArmType).empty()) && frames < 10) {
    World();
    ++frames;
  }
  EXPECT_LE(frames, 4);
  EXPECT_EQ(Count(85), 0u);
  EXPECT_EQ(Count(86), 0u);
  EXPECT_EQ(scores_, std::vector<uint16_t>{26});
}

TEST_F(Crawler81Arms, ArmTwoPicksItsWaitAndHoldByAlternatingRowsAndItsChainByOneNibble) {
  struct Case {
    uint8_t wait_row, hold_row, wait_nibble, hold_nibble, chain_nibble;
    uint8_t wait, hold, variant;
    uint16_t limbs;
  } const cases[] = {{0, 0, 5, 3, 6, 60, 180, 0, 14},
                     {1, 1, 1, 1, 1, 180, 180, 2, 11},
                     {0, 1, 2, 15, 0, 180, 80, 4, 7},
                     {1, 0, 0, 15, 12, 120, 180, 2, 11}};
  for (const Case& k : cases) {
    SetUp();
    const uint32_t c = Dummy(true);
    const uint32_t arm = Arm(c, 1);
    wr8(Arm(c, 0) + kObjStep, 4);  // arm 1 out of the way
    wr8(arm + kT86WaitRow, k.wait_row);
    wr8(arm + kT86HoldRow, k.hold_row);
    randoms_ = {k.wait_nibble, k.hold_nibble, k.chain_nibble};
    World();
    EXPECT_EQ(rd8(arm + kObjCountdown), k.wait);
    EXPECT_EQ(rd8(arm + kT86Hold), k.hold);
    EXPECT_EQ(rd8(arm + kT86Chain), k.variant);
    EXPECT_EQ(rd16(arm + kT86Limbs), k.limbs);
    EXPECT_EQ(rd8(arm + kT86WaitRow), k.wait_row ^ 1u);
    EXPECT_EQ(rd8(arm + kT86HoldRow), k.hold_row ^ 1u);
  }
}

TEST_F(Crawler81Arms, AHoldSoundsEveryEighthFrameWhileTheCrawlerIsSeenAndEndsAfterItsFrames) {
  for (bool seen : {true, false}) {
    SetUp();
    const uint32_t c = Dummy(true);
    wr8(c + kObjVisible, seen ? 1 : 0);
    const uint32_t arm = LashNow(c, 0, 2, 10, 80);
    Set16(kWrRingRead, rd16(cedar_wram(kWrRingWrite)));
    int frames = 0;
    while (rd8(c + kT81Arm1Lashing) != 0 && frames < 200) {
      World();
      ++frames;
    }
    // The lash frame, then 80 of the hold.
    EXPECT_EQ(frames, 1 + 80);
    EXPECT_EQ(rd8(arm + kT81Arm1Lashing), 0u);  // the arm's own flag, at the crawler's offset
    const std::vector<uint16_t> sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 96), seen ? 1 + 80 / 8 : 0);
    // The limbs go two frames after the flag.
    World();
    World();
    EXPECT_TRUE(Limbs().empty());
  }
}

TEST_F(Crawler81Arms, WithPoolBShortAChainIsShorterNumberedAllTheSame) {
  const uint32_t c = Dummy(false);
  limit_[kPoolB] = 5;
  const uint32_t arm = Arm(c, 0);
  wr8(arm + kT86Chain, 0);
  wr16(arm + kT86Limbs, 14);
  wr32(arm + kT86LimbRoutine, cedar_routine_addr(cedar_t85_limb1_run));
  cedar_cpu.a1 = arm;
  cedar_cpu.d2 = 0;
  cedar_t85_spawn_chain();
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 0u);
  EXPECT_EQ(cedar_cpu.a4, c);
  EXPECT_EQ(cedar_cpu.a1, arm);
  const std::vector<uint32_t> limbs = Limbs();
  ASSERT_EQ(limbs.size(), 5u);
  for (int n = 0; n < 5; ++n) EXPECT_EQ(rd8(limbs[size_t(n)] + kT85Number), uint32_t(n));
  EXPECT_EQ(Count(85), 5u);
}

}  // namespace
