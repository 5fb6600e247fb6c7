// The type-73 boss on a work-RAM fixture with logging neighbours: pools
// A, B, C and E handed out in order (or short, as the test says), the
// random channels, the direction to the player, the shots' test and the
// score given by the test; frames run through the core's passes of pools
// A, B, C and E.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "titles/cedar/data/boss_data.h"
#include "titles/cedar/enemies/boss73.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/tests/enemy_fixture.h"
#include "titles/cedar/tests/fake_neighbours.h"

namespace {

namespace cb = cedar_boss;
using coretest::Hook;

uint8_t W8(uint32_t at) { return uint8_t(rd8(cedar_wram(at))); }
void Set8(uint32_t at, uint32_t v) { wr8(cedar_wram(at), v); }
int16_t X(uint32_t o) { return int16_t(rd16(o + kObjX + 2)); }
int16_t Y(uint32_t o) { return int16_t(rd16(o + kObjY + 2)); }

class Boss : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::Reset();
    scores_.clear();
    rand0_.clear();
    rand2_.clear();
    direction_ = 96;
    hit_ = false;
    shot_tests_ = type106_ = type107_ = 0;
    cedartest::g_unlocked = false;
    cedar_enemy::UnlockableOn = cedartest::Unlocked;
    p_ = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), p_);
    wr16(p_ + kObjX + 2, 384);
    wr16(p_ + kObjY + 2, 40);
    for (int k = 0; k < 5; ++k) {
      limit_[k] = 255;
      const CedarObjPool& pool = kCedarPools[k];
      for (int i = 0; i < pool.count; ++i) wr8(cedar_pool_object(k, i) + kObjPool, uint8_t(pool.letter));
      Set8(pool.free_count, uint32_t(pool.count));
    }
    Hook("cedar_obj_alloc_a", [this] { Take(kPoolA); });
    Hook("cedar_obj_alloc_b", [this] { Take(kPoolB); });
    Hook("cedar_obj_alloc_c", [this] { Take(kPoolC); });
    Hook("cedar_obj_alloc_e", [this] { Take(kPoolE); });
    for (const char* name : {"cedar_obj_free_a", "cedar_obj_free_b", "cedar_obj_free_c", "cedar_obj_free_e"}) {
      const int pool = name[15] - 'a';
      Hook(name, [pool] { Give(pool); });
    }
    Hook("cedar_spawn_mark_new", [] {
      CedarCpuState& c = cedar_cpu;
      wr8(c.a0 + kObjState, c.a0 >= c.a1 ? kObjNextPass : kObjActive);
    });
    Hook("cedar_rand_chan0", [this] { set_b(cedar_cpu.d0, Pop(rand0_)); });
    Hook("cedar_rand_chan2", [this] { set_b(cedar_cpu.d0, Pop(rand2_)); });
    Hook("cedar_obj_draw", [] { wr8(cedar_cpu.a1 + kObjVisible, 1); });
    Hook("cedar_obj_move", [] {
      const uint32_t o = cedar_cpu.a1;
      wr32(o + kObjX, rd32(o + kObjX) + uint32_t(int32_t(int16_t(rd16(o + kObjSpeedX))) * 256));
      wr32(o + kObjY, rd32(o + kObjY) + uint32_t(int32_t(int16_t(rd16(o + kObjSpeedY))) * 256));
    });
    Hook("cedar_anim2_restart", [] {
      const uint32_t o = cedar_cpu.a1;
      wr8(o + kObjFrame, rd8(rd32(o + kObjScript) + 1));
    });
    Hook("cedar_obj_dir_to_player", [this] { set_b(cedar_cpu.d6, direction_); });
    Hook("cedar_obj_damage_by_shots", [this] {
      ++shot_tests_;
      const uint32_t o = cedar_cpu.a1;
      if (!hit_) {
        set_w(cedar_cpu.d0, 1);
        return;
      }
      wr8(o + kObjHits, rd8(o + kObjHits) - 1u);
      set_w(cedar_cpu.d0, 0);
    });
    Hook("cedar_score_add", [this] { scores_.push_back(uint16_t(cedar_cpu.d0)); });
    Hook("cedar_spawn_type106", [this] { ++type106_; });
    Hook("cedar_spawn_type107", [this] { ++type107_; });
    wr8(cedar_wram(kWrInGame), 1);
  }
  void TearDown() override { cedar_enemy::UnlockableOn = cedartest::Unlocked; }

  void Take(int pool) {
    const CedarObjPool& p = kCedarPools[pool];
    if (W8(p.free_count) == 0 || W8(p.used_count) >= limit_[pool]) {
      set_w(cedar_cpu.d0, 0);
      return;
    }
    for (int i = 0; i < p.count; ++i) {
      const uint32_t o = cedar_pool_object(pool, i);
      if (rd8(o + kObjState) != 0 || rd8(o + kObjType) != 0) continue;
      std::memset(Mem(o), 0, kCedarObjectBytes);
      wr8(o + kObjPool, uint8_t(p.letter));
      wr8(o + kObjType, 0xff);  // taken; its routine writes its type
      Set8(p.free_count, W8(p.free_count) - 1u);
      Set8(p.used_count, W8(p.used_count) + 1u);
      cedar_cpu.a0 = o;
      set_w(cedar_cpu.d0, 1);
      return;
    }
    set_w(cedar_cpu.d0, 0);
  }
  static void Give(int pool) {
    const CedarObjPool& p = kCedarPools[pool];
    const uint32_t o = cedar_cpu.a1;
    if (rd8(o + kObjPool) != uint8_t(p.letter)) return;
    std::memset(Mem(o), 0, kCedarObjectBytes);
    wr8(o + kObjPool, uint8_t(p.letter));
    Set8(p.free_count, W8(p.free_count) + 1u);
    Set8(p.used_count, W8(p.used_count) - 1u);
  }
  static uint8_t Pop(std::deque<uint8_t>& q) {
    if (q.empty()) return 0;
    const uint8_t v = q.front();
    q.pop_front();
    return v;
  }
  // One frame: the player's copies, the counter, the passes of A, B, C and E.
  void Frame() {
    wr16(cedar_wram(kWrPlayerX), rd16(p_ + kObjX + 2));
    wr16(cedar_wram(kWrPlayerY), rd16(p_ + kObjY + 2));
    Set8(kWrFrameCounter, W8(kWrFrameCounter) + 1u);
    cedar_obj_run_a();
    cedar_obj_run_b();
    cedar_obj_run_c();
    cedar_obj_run_e();
  }
  // The controller in pool C, started by the stage event.
  uint32_t Start() {
    Take(kPoolC);
    const uint32_t o = cedar_cpu.a0;
    wr8(o + kObjType, 0);
    cedar_cpu.a1 = o;
    cedar_boss73_start();
    return o;
  }
  // The controller's two frames and the parts' set-up.
  uint32_t Built() {
    const uint32_t c = Start();
    Frame();
    Frame();
    Frame();
    return c;
  }
  static std::vector<uint32_t> OfType(int pool, uint8_t type) {
    std::vector<uint32_t> out;
    for (int i = 0; i < kCedarPools[pool].count; ++i) {
      const uint32_t o = cedar_pool_object(pool, i);
      if (rd8(o + kObjState) != 0 && rd8(o + kObjType) == type) out.push_back(o);
    }
    return out;
  }
  static CedarRoutine RoutineOf(uint32_t o) { return cedar_routine_at(rd32(o + kObjRoutine)); }
  static uint32_t Part(uint32_t at) { return rd32(cedar_wram(at)); }

  uint32_t p_ = 0;
  uint8_t limit_[5] = {};
  std::deque<uint8_t> rand0_, rand2_;
  uint8_t direction_ = 96;
  bool hit_ = false;
  int shot_tests_ = 0, type106_ = 0, type107_ = 0;
  std::vector<uint16_t> scores_;
};

// ---- Construction, hands, arms and platforms ----------------------------------------------------

TEST_F(Boss, TheControllerBuildsOnItsSecondFrameAndRetiresOnItsThird) {
  // Pool A's lowest objects taken in a scattered order: the parts still run
  // in the table's order.
  const uint32_t c = Start();
  Frame();
  EXPECT_TRUE(OfType(kPoolA, 73).empty()) << "nothing in its first frame";
  Frame();
  const std::vector<uint32_t> parts = OfType(kPoolA, 73);
  ASSERT_EQ(parts.size(), 9u);
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(RoutineOf(parts[i]), cedar_boss73_part_routines[i]) << i;
    EXPECT_EQ(rd8(parts[i] + kObjVariant), cb::cedar_boss73_part_variants[i]) << i;
    EXPECT_EQ(rd32(parts[i] + kObjFrames), Addr(cb::cedar_boss73_shared));
  }
  const std::vector<uint32_t> platforms = OfType(kPoolC, 73);
  ASSERT_EQ(platforms.size(), 3u);  // the controller and the two platforms
  EXPECT_EQ(RoutineOf(platforms[1]), cedar_boss73_platform_l);
  EXPECT_EQ(RoutineOf(platforms[2]), cedar_boss73_platform_r);
  EXPECT_EQ(rd8(cedar_type_count(73)), 12u);
  Frame();
  EXPECT_EQ(rd8(c + kObjType), 0u) << "retired on its third frame";
  EXPECT_EQ(rd8(cedar_type_count(73)), 11u);
}

TEST_F(Boss, WithFewerThanNineFreeInPoolANothingIsBuiltUntilThereAre) {
  Set8(kCedarPools[kPoolA].free_count, 8);
  const uint32_t c = Start();
  for (int f = 0; f < 5; ++f) Frame();
  EXPECT_TRUE(OfType(kPoolA, 73).empty());
  EXPECT_EQ(rd8(c + kObjStep), 2u);
  Set8(kCedarPools[kPoolA].free_count, 9);
  Frame();
  EXPECT_EQ(OfType(kPoolA, 73).size(), 9u);
  // Pool C without room for the platforms: none made, nothing written
  // (the controller, pool C's one, gone on its third frame).
  SetUp();
  limit_[kPoolC] = 1;
  Built();
  EXPECT_EQ(OfType(kPoolC, 73).size(), 0u);
  EXPECT_EQ(OfType(kPoolA, 73).size(), 9u);
}

TEST_F(Boss, TheHandsPauseAndStrikeInTurnUntilTheStrikesTargetPattern) {
  // Pauses by bit n of 0x4C92: n = 1 (set) 100 frames, n = 0 160.
  struct Case {
    uint8_t pause_nibble;
    int pause;
    uint8_t turn_nibble;  // 0x5555: bit set gives the right hand
    uint8_t turn;
  };
  for (const Case& c : {Case{1, 100, 0, 2}, Case{0, 160, 1, 1}}) {
    SetUp();
    rand0_ = {c.pause_nibble};
    rand2_ = {c.turn_nibble};
    Built();
    const uint32_t left = Part(cb::kWrHandL), right = Part(cb::kWrHandR);
    int turn_frame = 0;
    for (int f = 1; f <= 300 && turn_frame == 0; ++f) {
      rand0_.push_back(0);
      Frame();
      if (W8(cb::kWrTurn) != 0) turn_frame = f;
    }
    EXPECT_EQ(turn_frame, 1 + c.pause) << int(c.pause_nibble);
    EXPECT_EQ(W8(cb::kWrTurn), c.turn);
    const uint32_t striker = c.turn == 1 ? left : right;
    Frame();
    EXPECT_EQ(rd8(striker + 65), 2u);
    // Strike B (bit 0 of 0xA2A4 clear): target pattern 8, over once the
    // 100 frames are out and the hand shows it.
    EXPECT_EQ(rd8(striker + 71), 8u);
    int over = 0;
    for (int f = 1; f <= 200 && over == 0; ++f) {
      wr8(striker + kObjFrame, f < 150 ? 9 : 8);
      Frame();
      if (rd8(striker + 65) == 0) over = f;
    }
    EXPECT_EQ(over, 150) << "it waits for the pattern";
    EXPECT_EQ(W8(cb::kWrTurn), 0u);
    EXPECT_EQ(W8(cb::kWrHandCycle), 0u);
  }
  // The second turn alternates (the left hand's +69 set after the first).
  SetUp();
  Built();
  const uint32_t left = Part(cb::kWrHandL);
  EXPECT_EQ(rd8(left + 69), 0u);
  for (int f = 0; f < 161; ++f) Frame();
  EXPECT_EQ(W8(cb::kWrTurn), 2u);
  EXPECT_EQ(rd8(left + 69), 1u);
  Set8(cb::kWrTurn, 0);
  Set8(cb::kWrHandCycle, 0);
  wr8(Part(cb::kWrHandR) + 65, 0);
  for (int f = 0; f < 161; ++f) Frame();
  EXPECT_EQ(W8(cb::kWrTurn), 1u) << "the previous turn was 2";
}

TEST_F(Boss, TheRightHandNeverStartsTheCycleAndTheArmsFollowTheirHands) {
  Built();
  const uint32_t right = Part(cb::kWrHandR), arm = Part(cb::kWrArmR), arm_l = Part(cb::kWrArmL);
  Set8(cb::kWrHandCycle, 4);  // a hand striking: the cycle waits
  for (int f = 0; f < 300; ++f) Frame();
  EXPECT_EQ(rd8(right + 65), 0u);
  EXPECT_EQ(W8(cb::kWrTurn), 0u);
  // Pattern 10 gives offset 2, mirrored on the right; the movement kept.
  wr8(right + kObjFrame, 10);
  const int16_t ax = X(arm), ay = Y(arm);
  Frame();
  const cb::Offset off = cb::cedar_boss73_arm_offsets[2];
  EXPECT_EQ(X(arm), X(right) - off.x);
  EXPECT_EQ(Y(arm), Y(right) + off.y);
  EXPECT_EQ(int16_t(rd16(cedar_wram(cb::kWrArmMoveR))), X(arm) - ax);
  EXPECT_EQ(int16_t(rd16(cedar_wram(cb::kWrArmMoveR + 2))), Y(arm) - ay);
  // A pattern outside the table leaves the arm where it was.
  const uint32_t left = Part(cb::kWrHandL);
  const int16_t lx = X(arm_l), ly = Y(arm_l);
  for (uint8_t p : {uint8_t(7), uint8_t(16), uint8_t(63), uint8_t(72)}) {
    wr8(left + kObjFrame, p);
    Frame();
    EXPECT_EQ(X(arm_l), lx) << int(p);
    EXPECT_EQ(Y(arm_l), ly) << int(p);
  }
}

TEST_F(Boss, APlayerOnAPlatformMovesWithTheArmAndIsStruckByItsHand) {
  Built();
  const uint32_t platform = OfType(kPoolC, 73)[0], hand = Part(cb::kWrHandL);
  ASSERT_EQ(RoutineOf(platform), cedar_boss73_platform_l);
  Frame();
  // The player's box: 8 high, 6 wide about his place.
  wr8(p_ + 28, 8);
  wr8(p_ + 29, 0);
  wr8(p_ + 30, 8);
  wr8(p_ + 31, 6);
  wr16(p_ + kObjX + 2, uint32_t(X(platform)));
  wr16(p_ + kObjY + 2, uint32_t(Y(platform) + 4));
  wr8(cedar_wram(kWrPlayerMotion), 2);
  Frame();
  EXPECT_EQ(rd8(platform + 65), 2u);
  EXPECT_EQ(rd8(p_ + kObjState) & 0x10u, 0x10u);
  wr8(cedar_wram(kWrPlayerMotion), 0);
  // The hand's pattern moves the arm: the player with it.
  const int16_t px = X(p_), py = Y(p_);
  wr8(hand + kObjFrame, 12);
  Frame();
  const int16_t mx = int16_t(rd16(cedar_wram(cb::kWrArmMoveL))), my = int16_t(rd16(cedar_wram(cb::kWrArmMoveL + 2)));
  EXPECT_TRUE(mx != 0 || my != 0);
  EXPECT_EQ(X(p_), px + mx);
  EXPECT_EQ(Y(p_), py + my);
  // A striking frame while he stands on it strikes him.
  wr8(hand + kObjFrame, 11);
  Frame();
  EXPECT_EQ(rd32(cedar_game_record(kGrPlayerRoutine)), cedar_routine_addr(cedar_players::cedar_player_die));
}

// ---- Turrets, cannons and core ------------------------------------------------------------------

TEST_F(Boss, TheTurretsWakeAndEachSignalLetsItsCannonActOnce) {
  // Outside a game the left wakes at once; in one, once +53259 is set.
  for (bool game : {false, true}) {
    SetUp();
    wr8(cedar_wram(kWrInGame), game ? 1 : 0);
    Built();
    Frame();
    EXPECT_EQ(W8(cb::kWrAwakeL), game ? 0u : 1u);
    Set8(kWrOpeningDone, 1);
    Frame();
    EXPECT_EQ(W8(cb::kWrAwakeL), 1u);
  }
  // The right after its start delay (rank 0: 120 frames).
  SetUp();
  Set8(kWrOpeningDone, 1);
  Built();
  int awake = 0;
  for (int f = 1; f < 200 && awake == 0; ++f) {
    Frame();
    if (W8(cb::kWrAwakeR) != 0) awake = f;
  }
  EXPECT_EQ(awake, cb::cedar_boss73_turret_delay[0]);
  // The left cannon's wake-up: two volleys C at its first two signals.
  SetUp();
  Set8(kWrOpeningDone, 1);
  Built();
  const uint32_t cannon = Part(cb::kWrCannonL);
  std::vector<uint8_t> volleys;  // the aim of each volley the left cannon fires
  for (int f = 1; f < 400 && volleys.size() < 2; ++f) {
    const uint8_t before = uint8_t(rd8(cannon + 65));
    Frame();
    if ((before == 4 || before == 8) && rd8(cannon + 65) == before + 2u) volleys.push_back(uint8_t(rd8(cannon + 68)));
  }
  EXPECT_EQ(volleys, (std::vector<uint8_t>{6, 5}));
  EXPECT_EQ(W8(cb::kWrSlotReport), 1u);
  EXPECT_EQ(W8(cb::kWrSlotReport2), 64u) << "the second volley's report";
}

TEST_F(Boss, TheShotLevelRisesEveryFiveSignalsUpToThree) {
  Built();
  const uint32_t cannon = Part(cb::kWrCannonL);
  direction_ = 0;  // straight up: no valid aim, the volleys B never fire
  int rises = 0;
  for (int s = 0; s < 40; ++s) {
    wr8(cannon + 65, 10);
    Set8(cb::kWrSignalL, 1);
    const uint8_t before = W8(cb::kWrShotLevel);
    Frame();
    if (W8(cb::kWrShotLevel) > before) ++rises;
    wr8(cannon + kObjCountdown, 1);
    wr8(cannon + 66, 0);
  }
  EXPECT_EQ(W8(cb::kWrShotLevel), 3u);
  EXPECT_EQ(rises, 3);
  // A signal acts once: without another, the cannon waits in sub-state 10.
  wr8(cannon + 65, 10);
  Frame();
  Frame();
  EXPECT_EQ(rd8(cannon + 65), 10u);
}

TEST_F(Boss, TheAimBySectorAndTheSlots) {
  Built();
  const uint32_t cannon = Part(cb::kWrCannonL), right = Part(cb::kWrCannonR);
  struct Case {
    uint8_t direction, random;
    int aim;  // -1 none
  };
  // Sector s = ((d / 4 + 1) / 4) - 5; the nibble of +4864 picks the edges' aims and the jitter.
  for (const Case& c : {Case{0, 0, -1}, Case{75, 0, -1}, Case{76, 1, 1}, Case{76, 0, 0}, Case{176, 2, 5},
                        Case{176, 0, 6}, Case{188, 0, -1}, Case{100, 3, 2}, Case{100, 0, 0}}) {
    direction_ = c.direction;
    Set8(kWrRandom, c.random);
    wr8(cannon + 68, 99);
    wr8(cannon + 65, 12);
    wr8(cannon + 66, 0);
    wr8(cannon + kObjCountdown, 1);
    Frame();
    EXPECT_EQ(c.aim < 0 ? 99 : c.aim, int(rd8(cannon + 68))) << int(c.direction);
  }
  // Two cannons on neighbouring slots: the second finds its slot taken and
  // fires volley B instead (its shot level down, its counter at 4).
  for (int k = 0; k < cb::kAimSlots; ++k) Set8(cb::kWrAimSlots + uint32_t(k), 0);
  Set8(cb::kWrShotLevel, 2);
  direction_ = 160;  // sector 5, aim 5: the left's slot 6, the right's 7
  Set8(kWrRandom, 4);
  for (uint32_t o : {cannon, right}) {
    wr8(o + 65, 12);
    wr8(o + 66, 2);
    wr8(o + kObjCountdown, 1);
  }
  Frame();
  EXPECT_EQ(rd8(cannon + 72), 6u);
  EXPECT_EQ(W8(cb::kWrAimSlots + 4), 1u);
  EXPECT_EQ(W8(cb::kWrAimSlots + 5), 1u);
  EXPECT_EQ(W8(cb::kWrAimSlots + 6), 1u);
  EXPECT_EQ(rd8(right + 72), 0u);
  EXPECT_EQ(W8(cb::kWrShotLevel), 1u);
  EXPECT_EQ(W8(cb::kWrShotCounter), 4u);
  // The slots at the ends (the left's aim 0 on slot 1, the right's on 12):
  // a neighbour outside the twelve bytes is not written.
  for (int k = -1; k <= cb::kAimSlots; ++k) Set8(uint32_t(int(cb::kWrAimSlots) + k), 0);
  direction_ = 76;  // sector 0, aim 0 with the nibble 0
  Set8(kWrRandom, 0);
  for (uint32_t o : {cannon, right}) {
    wr8(o + 65, 12);
    wr8(o + 66, 2);
    wr8(o + kObjCountdown, 1);
  }
  Frame();
  EXPECT_EQ(rd8(cannon + 72), 1u);
  EXPECT_EQ(rd8(right + 72), 12u);
  std::vector<uint8_t> slots;
  for (int k = -1; k <= cb::kAimSlots; ++k) slots.push_back(W8(uint32_t(int(cb::kWrAimSlots) + k)));
  EXPECT_EQ(slots, (std::vector<uint8_t>{0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0}));
}

TEST_F(Boss, ACannonOffsetIndexOutsideItsTableLeavesTheCannonWhereItWas) {
  Built();
  const uint32_t turret = Part(cb::kWrTurretL), cannon = Part(cb::kWrCannonL);
  for (uint8_t pattern : {uint8_t(12), uint8_t(17), uint8_t(200)}) {
    const int16_t x = X(cannon), y = Y(cannon);
    wr8(turret + kObjFrame, pattern);
    Frame();
    wr8(turret + kObjFrame, pattern);
    EXPECT_EQ(X(cannon), x) << int(pattern);
    EXPECT_EQ(Y(cannon), y) << int(pattern);
  }
  wr8(turret + kObjFrame, 14);
  Frame();
  EXPECT_EQ(X(cannon), X(turret) + cb::cedar_boss73_cannon_offsets[0][1].x);
}

TEST_F(Boss, TheCoreTakesShotsOneFrameInFourAndAnswersByPhase) {
  Built();
  const uint32_t core = Part(cb::kWrCore);
  std::vector<int> volleys, tests;
  for (int f = 0; f < 1000 && rd8(core + kObjHits) > 0; ++f) {
    // A shot hits whenever the core is not hurt.
    hit_ = rd8(core + 65) == 0;
    const uint8_t phase = uint8_t(rd8(core + 69));
    const int tested = shot_tests_;
    Frame();
    if (shot_tests_ > tested) tests.push_back(f);
    // Each answer: the next phase, the hurt look and a volley A's muzzle over the core.
    if (rd8(core + 69) != phase) {
      volleys.push_back(rd8(core + kObjHits));
      const std::vector<uint32_t> muzzles = OfType(kPoolB, 102);
      EXPECT_TRUE(std::any_of(muzzles.begin(), muzzles.end(), [core](uint32_t m) {
        return X(m) == X(core) && Y(m) == Y(core) + 16 && rd8(m + kObjCountdown) >= 59;
      }));
      EXPECT_EQ(rd8(core + kObjFrame), 2u);
    }
  }
  for (size_t i = 1; i < tests.size(); ++i) EXPECT_EQ(tests[i] - tests[i - 1], 4) << "one frame in four";
  // Below 9 in phase 0, below 3 in phases 2 and 4.
  EXPECT_EQ(volleys, (std::vector<int>{8, 2, 1}));
  EXPECT_EQ(rd8(core + 69), 6u);
}

TEST_F(Boss, TheCoresDestructionScoresEndsTheBossAndStartsSevenWavesOfDebris) {
  for (bool unlocked : {false, true}) {
    SetUp();
    cedartest::g_unlocked = unlocked;
    Built();
    const uint32_t core = Part(cb::kWrCore);
    wr8(core + kObjHits, 1);
    hit_ = true;
    int destroyed = 0;
    for (int f = 1; f < 10 && destroyed == 0; ++f) {
      Frame();
      if (W8(cb::kWrDestroyed)) destroyed = f;
    }
    ASSERT_GT(destroyed, 0);
    hit_ = false;
    EXPECT_EQ(scores_, std::vector<uint16_t>(unlocked ? 2 : 1, 20));
    EXPECT_EQ(type107_, 1);
    EXPECT_EQ(rd8(Part(cb::kWrArmL) + kObjKind), uint32_t('B'));
    EXPECT_EQ(rd8(Part(cb::kWrCannonR) + kObjKind), uint32_t('B'));
    // Seven waves of 19, ten frames apart; the type-106 object 84 frames on.
    std::vector<int> waves;
    int t106 = 0;
    size_t debris = 0;
    for (int f = 1; f <= 120; ++f) {
      Frame();
      const size_t n = OfType(kPoolA, 105).size() + OfType(kPoolB, 105).size() + OfType(kPoolC, 105).size() +
                       OfType(kPoolE, 105).size();
      if (n > debris) {
        EXPECT_EQ(n - debris, 19u);
        waves.push_back(f);
      }
      debris = n;
      if (type106_ != 0 && t106 == 0) t106 = f;
    }
    ASSERT_EQ(waves.size(), 7u);
    for (size_t i = 1; i < waves.size(); ++i) EXPECT_EQ(waves[i] - waves[i - 1], 10);
    EXPECT_EQ(t106, 84);
    EXPECT_EQ(rd8(cedar_type_count(105)), 7u * 19u);
    // Every part and debris goes once the boss is finished.
    Set8(cb::kWrFinished, 1);
    for (int f = 0; f < 4; ++f) Frame();
    for (int pool : {kPoolA, kPoolB, kPoolC, kPoolE}) {
      EXPECT_TRUE(OfType(pool, 73).empty()) << pool;
      EXPECT_TRUE(OfType(pool, 105).empty()) << pool;
    }
    EXPECT_EQ(rd8(cedar_type_count(105)), 0u);
  }
  // A retiring player: no sound 47 and no type-107 object.
  SetUp();
  Built();
  wr8(Part(cb::kWrCore) + kObjHits, 1);
  wr8(p_ + kObjState, 8);
  hit_ = true;
  for (int f = 0; f < 6; ++f) Frame();
  EXPECT_EQ(type107_, 0);
  EXPECT_EQ(rd8(Part(cb::kWrCore) + kObjCountdown) > 84, true);
}

// ---- Volleys and debris -------------------------------------------------------------------------

TEST_F(Boss, VolleyAWantsThreeFreeInPoolBAndTheRankPicksTheStartDelays) {
  struct Case {
    uint8_t room;  // pool B objects left after the muzzle
    size_t shots;
  };
  for (const Case& c : {Case{3, 3}, Case{2, 0}}) {
    SetUp();
    const uint32_t core = cedar_pool_object(kPoolA, 0);
    wr8(core + kObjState, kObjActive);
    wr16(core + kObjX + 2, 384);
    wr16(core + kObjY + 2, 208);
    cedar_cpu.a1 = core;
    cedar_boss73_volley_a();
    const uint32_t muzzle = OfType(kPoolB, 102)[0];
    EXPECT_EQ(Y(muzzle), 224);
    Set8(kCedarPools[kPoolB].free_count, c.room);
    for (int f = 0; f < 62; ++f) Frame();
    EXPECT_EQ(OfType(kPoolB, 102).size() - (rd8(muzzle + kObjType) == 102 ? 1 : 0), c.shots) << int(c.room);
  }
  // Volleys B and C release as many as pool B allows.
  SetUp();
  const uint32_t cannon = cedar_pool_object(kPoolA, 0);
  wr8(cannon + kObjState, kObjActive);
  cedar_cpu.a1 = cannon;
  cedar_boss73_volley_b();
  limit_[kPoolB] = 3;  // the muzzle and two shots
  for (int f = 0; f < 52; ++f) Frame();
  EXPECT_EQ(OfType(kPoolB, 102).size(), 2u) << "the muzzle gone, its two shots out";
  // The rank's table for every shot: ranks 0, 24, 40, 56, 88.
  for (uint16_t rank : {0, 23, 24, 39, 40, 55, 56, 87, 88, 120}) {
    EXPECT_EQ(cb::DelayTable(rank), rank < 24 ? 0 : rank < 40 ? 1 : rank < 56 ? 2 : rank < 88 ? 3 : 4) << rank;
  }
}

TEST_F(Boss, DebrisBurstsAgainAndAgainWithItsRumblesAndSound) {
  const uint32_t d = cedar_pool_object(kPoolA, 0);
  wr8(d + kObjState, kObjActive);
  wr8(d + kObjOwnRoutine, 1);
  wr8(d + kObjType, 105);
  wr32(d + kObjRoutine, cedar_routine_addr(cedar_boss73_debris));
  wr16(d + 80, 380);
  wr16(d + 82, 150);
  wr16(d + 84, 15);
  Set8(kCedarPools[kPoolA].used_count, 1);
  int bursts = 0;
  for (int f = 0; f < 2000; ++f) {
    wr16(cedar_wram(kWrRingWrite), 0);
    wr16(cedar_wram(kWrRingRead), 0);
    Frame();
    if (rd16(cedar_wram(kWrRingWrite)) != 0 && rd16(cedar_wram(kWrRing)) == 87) ++bursts;
    if (X(d) == 0) continue;  // before its first burst
    EXPECT_LE(std::abs(X(d) - 380), 8);
    EXPECT_LE(std::abs(Y(d) - 150), 8);
  }
  EXPECT_GT(bursts, 5);
}

}  // namespace
