// The step stage's machinery on a work-RAM fixture with logging
// neighbours: the player record, the camera left at 0, pool E taken in
// order (or short, as the test says), pool F's slots and the flags the
// test sets; frames run through the core's pool-E pass. The carriers'
// ride, second rider, carried objects and release; the emitters' cycles
// and the steps' paths; the bridge; the suction catcher.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/stage/stage.h"
#include "titles/cedar/stage/stage_common.h"
#include "titles/cedar/tests/fake_neighbours.h"

namespace {

namespace cs = cedar_stage;
using coretest::Hook;

int16_t S16(uint32_t at) { return int16_t(rd16(at)); }
int16_t X(uint32_t o) { return S16(o + kObjX + 2); }
int16_t Y(uint32_t o) { return S16(o + kObjY + 2); }
uint8_t W8(uint32_t at) { return uint8_t(rd8(cedar_wram(at))); }
void Set8(uint32_t at, uint32_t v) { wr8(cedar_wram(at), v); }

class Stage : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::Reset();
    p_ = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), p_);
    limit_ = 60;
    Hook("cedar_obj_alloc_e", [this] { Take(); });
    Hook("cedar_obj_free_e", [] {
      const uint32_t o = cedar_cpu.a1;
      if (rd8(o + kObjPool) != 'E') return;
      std::memset(Mem(o), 0, kCedarObjectBytes);
      wr8(o + kObjPool, 'E');
      const uint32_t used = cedar_wram(kCedarPools[kPoolE].used_count);
      wr8(used, rd8(used) - 1u);
      set_w(cedar_cpu.d0, 0);
    });
    Hook("cedar_spawn_mark_new", [] {
      CedarCpuState& c = cedar_cpu;
      if (c.a0 >= c.a1) {
        wr8(c.a0 + kObjState, kObjNextPass);
        set_w(c.d7, c.d7 + 1);
      } else {
        wr8(c.a0 + kObjState, kObjActive);
      }
    });
    Hook("cedar_obj_move", [] {
      const uint32_t o = cedar_cpu.a1;
      cs::MoveObject(o, S16(o + kObjSpeedX), S16(o + kObjSpeedY));
    });
    Hook("cedar_spawn_set_72", [] { wr8(cedar_cpu.a0 + kObjMotion, 6); });
    Hook("cedar_spawn_init_kind_b", [] { wr8(cedar_cpu.a0 + kObjKind, 'B'); });
    Hook("cedar_obj_draw", [] { wr8(cedar_cpu.a1 + kObjVisible, 1); });
    Hook("cedar_anim_restart", [] { wr8(cedar_cpu.a1 + kObjFrame, rd8(rd32(cedar_cpu.a1 + kObjScript) + 1)); });
  }
  void Take() {
    const uint32_t used = cedar_wram(kCedarPools[kPoolE].used_count);
    if (rd8(used) >= limit_) {
      set_w(cedar_cpu.d0, 0);
      return;
    }
    for (int k = 0; k < kCedarPools[kPoolE].count; ++k) {
      const uint32_t o = cedar_pool_object(kPoolE, k);
      if (rd8(o + kObjPool) == 'E' && rd8(o + kObjState) != 0) continue;
      if (rd8(o + kObjType) != 0) continue;
      std::memset(Mem(o), 0, kCedarObjectBytes);
      wr8(o + kObjPool, 'E');
      wr8(o + kObjType, 0xff);  // taken: the routine writes its own type
      wr8(used, rd8(used) + 1u);
      cedar_cpu.a0 = o;
      set_w(cedar_cpu.d0, 1);
      return;
    }
    set_w(cedar_cpu.d0, 0);
  }
  // A pool-E object placed by the spawn step, set up by its entry routine.
  uint32_t Place(CedarRoutine entry, int16_t x, int16_t y, uint8_t variant = 0) {
    Take();
    const uint32_t o = cedar_cpu.a0;
    wr8(o + kObjType, 0);
    wr16(o + kObjX + 2, uint32_t(x));
    wr16(o + kObjY + 2, uint32_t(y));
    wr8(o + kObjVariant, variant);
    wr8(o + kObjState, kObjActive);
    cedar_cpu.a1 = o;
    entry();
    return o;
  }
  void Player(int16_t x, int16_t y, uint8_t air = 0) {
    wr16(p_ + kObjX + 2, uint32_t(x));
    wr16(p_ + kObjY + 2, uint32_t(y));
    wr8(cedar_wram(kWrPlayerMotion), air);
  }
  // The player's copies and the frame counter, as a frame begins.
  void Copy() {
    wr16(cedar_wram(kWrPlayerX), rd16(p_ + kObjX + 2));
    wr16(cedar_wram(kWrPlayerY), rd16(p_ + kObjY + 2));
    wr8(cedar_wram(kWrFrameCounter), W8(kWrFrameCounter) + 1u);
  }
  // One frame: the copies, then the pool-E pass.
  void Frame() {
    Copy();
    cedar_obj_run_e();
  }
  // The live pool-E objects of a type, in pool order.
  static std::vector<uint32_t> OfType(uint8_t type) {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolE].count; ++k) {
      const uint32_t o = cedar_pool_object(kPoolE, k);
      if (rd8(o + kObjState) != 0 && rd8(o + kObjType) == type) out.push_back(o);
    }
    return out;
  }
  static uint32_t PoolF(int slot, uint8_t sub, int16_t x, int16_t y, uint16_t word72 = 1) {
    const uint32_t f = cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * uint32_t(slot));
    wr8(f + kObjState, kObjActive);
    wr8(f + kObjType, 3);
    wr8(f + kObjVariant, sub);
    wr16(f + kObjMotion, word72);
    wr16(f + kObjX + 2, uint32_t(x));
    wr16(f + kObjY + 2, uint32_t(y));
    Set8(kCedarPoolFUsed, W8(kCedarPoolFUsed) + 1u);
    return f;
  }
  // A carrier of the type at (x, y) with index i and speeds (sx, sy).
  static uint32_t Carrier(int k, uint8_t type, uint8_t i, int16_t x, int16_t y, int16_t sx = 0, int16_t sy = 0) {
    const uint32_t o = cedar_pool_object(kPoolE, 40 + k);
    wr8(o + kObjType, type);
    wr8(o + kObjVariant, i);
    wr16(o + kObjX + 2, uint32_t(x));
    wr16(o + kObjY + 2, uint32_t(y));
    wr16(o + kObjSpeedX, uint32_t(sx));
    wr16(o + kObjSpeedY, uint32_t(sy));
    wr8(o + kObjPool, 'E');
    wr8(o + kObjState, kObjActive);
    return o;
  }
  static void Run(CedarRoutine r, uint32_t o) {
    cedar_cpu.a1 = o;
    r();
  }

  uint32_t p_ = 0;
  uint8_t limit_ = 60;
};

// ---- Carriers ---------------------------------------------------------------------------------

constexpr uint8_t kKinds[6] = {56, 58, 60, 54, 47, 43};

TEST_F(Stage, ACarriedObjectMovesWithItsCarrierWhileItsIndexMatchesAndIsReleasedByKind) {
  struct Case {
    uint8_t type, carried, marker, index_field, dy;
  };
  for (const Case& c : {Case{56, 1, 8, 81, 2}, Case{58, 1, 10, 81, 8}, Case{60, 2, 12, 81, 2}, Case{54, 1, 6, 81, 6},
                        Case{47, 1, 10, 81, 8}, Case{43, 1, 4, 80, 2}}) {
    SetUp();
    const uint32_t k = Carrier(0, c.type, 5, 3000, 1600, 300, -100);
    const uint32_t on = PoolF(0, c.carried, 3008, 1596);
    const uint32_t other = PoolF(2, c.carried, 3008, 1596);
    wr8(other + c.index_field, 4);
    wr8(other + (c.index_field == 81 ? 80 : 81), c.marker);  // boarded on another carrier of the kind
    Run(cedar_step_carry, k);
    EXPECT_EQ(rd8(on + (c.index_field == 81 ? 80 : 81)), c.marker) << int(c.type);
    EXPECT_EQ(rd8(on + c.index_field), 5u) << int(c.type);
    EXPECT_EQ(rd8(on + kObjKind), uint32_t('B'));
    // Boarded at the carrier's y + the kind's offset, then moved by its speeds.
    EXPECT_EQ(rd32(on + kObjY), (uint32_t(1600 + c.dy) << 16) - 100 * 256) << int(c.type);
    EXPECT_EQ(rd32(on + kObjX), (3008u << 16) + 300 * 256);
    EXPECT_EQ(X(other), 3008) << "another index stays";
    Run(cedar_step_carry, k);
    EXPECT_EQ(rd32(on + kObjX), (3008u << 16) + 600 * 256);
    // A sub-kind 1 object on it (by index alone) is released when it retires.
    const uint32_t one = PoolF(3, 1, 0, 0);
    wr8(one + c.index_field, 5);
    wr8(one + kObjMotion, 0);
    Run(cedar_step_release, k);
    EXPECT_EQ(rd8(one + kObjMotion), 6u) << int(c.type);
    EXPECT_EQ(rd8(on + kObjMotion), c.carried == 1 ? 6u : 1u) << "kind 60 carries 2 and 3, releases only 1";
  }
}

TEST_F(Stage, PoolFObjectsAreStoppedBoardedOrPassedOverBySubKindWordAndWindow) {
  struct Case {
    uint8_t type, sub;
    int16_t dx, dy;
    uint16_t word72;
    bool stopped, boarded;
  };
  const Case cases[] = {
      {56, 0, 8, 0, 1, true, false},   {56, 0, 17, 0, 1, false, false}, {56, 0, -1, 0, 1, false, false},
      {56, 1, 16, -24, 1, false, true}, {56, 1, 16, -25, 1, false, false}, {56, 1, 0, 9, 1, false, false},
      {56, 1, 8, 0, 0, false, false},  {56, 2, 8, 0, 1, false, false},  {58, 1, -8, 8, 1, false, true},
      {60, 1, 0, 0, 1, true, false},   {60, 6, 0, 0, 1, true, false},   {60, 4, 0, 0, 1, false, false},
      {60, 3, 24, 0, 1, false, true},  {54, 9, 0, 0, 1, true, false},   {54, 2, 0, 0, 1, false, false},
      {47, 3, 0, 0, 1, true, false},   {43, 0, 16, 0, 1, true, false},  {43, 1, -8, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t k = Carrier(0, c.type, 0, 3000, 1600);
    const uint32_t f = PoolF(1, c.sub, int16_t(3000 + c.dx), int16_t(1600 + c.dy), c.word72);
    Run(cedar_step_carry, k);
    const auto& calls = coretest::CallsOf({"cedar_spawn_init_state", "cedar_spawn_init_kind_b"});
    const std::vector<std::string> want = c.stopped   ? std::vector<std::string>{"cedar_spawn_init_state"}
                                          : c.boarded ? std::vector<std::string>{"cedar_spawn_init_kind_b"}
                                                      : std::vector<std::string>{};
    EXPECT_EQ(calls, want) << int(c.type) << " sub " << int(c.sub) << " at " << c.dx << "," << c.dy;
    (void)f;
  }
}

TEST_F(Stage, TheScansCountUsedSlotsAndEndAfterPoolFsEighteenSlots) {
  // A used count above the array's size: the walk ends at its end and reads
  // nothing behind it.
  const uint32_t k = Carrier(0, 47, 7, 0, 0);
  for (int s = 0; s < 18; ++s) PoolF(s, 5, 100, 100);
  Set8(kCedarPoolFUsed, 40);
  const uint32_t behind = cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * 18);
  wr8(behind + kObjState, kObjActive);
  wr8(behind + kObjType, 3);
  wr8(behind + kObjVariant, 1);
  wr8(behind + 81, 7);
  Run(cedar_step_release, k);
  EXPECT_EQ(rd8(behind + kObjMotion), 0u);
  // Counted but not examined: a slot from the next pass or retiring.
  SetUp();
  const uint32_t c2 = Carrier(0, 47, 7, 0, 0);
  const uint32_t a = PoolF(0, 1, 0, 0);
  wr8(a + kObjState, kObjNextPass);
  wr8(a + 81, 7);
  const uint32_t b = PoolF(4, 1, 0, 0);
  wr8(b + 81, 7);
  wr8(b + kObjMotion, 0);
  Set8(kCedarPoolFUsed, 1);
  Run(cedar_step_release, c2);
  EXPECT_EQ(rd8(b + kObjMotion), 0u) << "the used count was spent on the slot of the next pass";
  Set8(kCedarPoolFUsed, 2);
  Run(cedar_step_release, c2);
  EXPECT_EQ(rd8(b + kObjMotion), 6u);
  EXPECT_EQ(rd8(a + kObjMotion), 1u);
}

TEST_F(Stage, APlayerLandsOnlyWhileFallingAtTheKindsHeight) {
  struct Case {
    uint8_t type;
    int16_t low;
  };
  for (const Case& c : {Case{56, 22}, Case{58, 15}, Case{60, 9}, Case{54, 20}, Case{47, 15}}) {
    const cs::CarrierKind& kind = *cs::carrier_of(c.type);
    for (bool low : {false, true}) {
      for (uint8_t air : {0, 1, 2}) {
        SetUp();
        const uint32_t k = Carrier(0, c.type, 3, 3000, 1600);
        Player(int16_t(3000 + kind.land.hi), 1620, air);
        wr8(p_ + kObjState, 1);
        wr8(p_ + kObjHits, low ? 4 : 0);
        wr16(p_ + kObjSpeedY, uint32_t(-300));
        Copy();
        Run(cedar_step_ride, k);
        if (air != 2) {
          EXPECT_EQ(W8(kind.ride_state), 0u) << int(c.type) << " air " << int(air);
          EXPECT_EQ(Y(p_), 1620);
          continue;
        }
        EXPECT_EQ(W8(kind.ride_state), 1u) << int(c.type);
        EXPECT_EQ(W8(kind.ride_state + 1), 3u);
        EXPECT_EQ(Y(p_), 1600 + (low ? c.low : 28)) << int(c.type);
        EXPECT_EQ(rd8(p_ + kObjState), 0x10u);
        EXPECT_EQ(rd16(p_ + kObjSpeedY), 0u);
        EXPECT_EQ(W8(kWrPlayerMotion), 0u);
      }
    }
    // Outside the window, or more than 32 above the step: no landing.
    SetUp();
    const uint32_t k = Carrier(0, c.type, 0, 3000, 1600);
    Player(int16_t(3001 + kind.land.hi), 1620, 2);
    Copy();
    Run(cedar_step_ride, k);
    Player(3000, 1633, 2);
    Copy();
    Run(cedar_step_ride, k);
    EXPECT_EQ(W8(kind.ride_state), 0u) << int(c.type);
  }
}

TEST_F(Stage, ARiderIsCarriedHandedOnAndLeavesByJumpOrOverTheLead) {
  // Carried while on the ridden index; a jump ends the ride at once.
  const uint32_t k = Carrier(0, 58, 2, 3000, 1600, 256, 512);
  Set8(cs::kWrRide58, 1);
  Set8(cs::kWrRide58 + 1, 2);
  Player(3000, 1628);
  wr8(p_ + kObjState, 0x10);
  Copy();
  Run(cedar_step_ride, k);
  EXPECT_EQ(X(p_), 3001);
  EXPECT_EQ(Y(p_), 1630);
  wr8(cedar_wram(kWrPlayerMotion), 1);
  Run(cedar_step_ride, k);
  EXPECT_EQ(W8(cs::kWrRide58), 0u);
  EXPECT_EQ(rd8(p_ + kObjState), 0u);
  // On step 1 within 16 of the lead: handed to it; more than 16 left of it: the ride ends.
  for (int16_t px : {int16_t(2990), int16_t(2983)}) {
    SetUp();
    const uint32_t lead = Carrier(0, 58, 0, 3000, 1600);
    Set8(cs::kWrRide58, 1);
    Set8(cs::kWrRide58 + 1, 1);
    Player(px, 1628);
    Copy();
    Run(cedar_step_ride, lead);
    EXPECT_EQ(W8(cs::kWrRide58), px == 2990 ? 1u : 0u) << px;
    EXPECT_EQ(W8(cs::kWrRide58 + 1), px == 2990 ? 0u : 1u) << px;
  }
  // Over the lead of kind 60 landing stays blocked; of kind 54 for 10 frames.
  for (uint8_t type : {60, 54}) {
    SetUp();
    const cs::CarrierKind& kind = *cs::carrier_of(type);
    const uint32_t lead = Carrier(0, type, 0, 3000, 1600);
    Set8(kind.ride_state, 1);
    Player(3016, 1628);
    Copy();
    Run(cedar_step_ride, lead);
    EXPECT_EQ(W8(kind.ride_state), 2u);
    int frames = 0;
    for (; frames < 40 && W8(kind.ride_state) == 2; ++frames) {
      Player(3000, 1620, 2);
      Copy();
      Run(cedar_step_ride, lead);
    }
    EXPECT_EQ(frames, type == 60 ? 40 : 10) << int(type);
  }
}

TEST_F(Stage, TheSecondRiderBoardsOnRequestAndTheLaterCarrierInPoolOrderWins) {
  const uint32_t rider = cedar_pool_object(kPoolA, 3);
  wr32(cedar_wram(cs::kWrRider2), rider);
  Set8(cs::kWrRider2Flag, 1);
  wr16(rider + kObjX + 2, 3010);
  wr16(rider + kObjY + 2, 1610);
  const uint32_t a = Carrier(0, 56, 0, 3004, 1600, 100, 1);
  const uint32_t b = Carrier(1, 56, 1, 3012, 1600, 200, 2);
  Run(cedar_step_rider2, a);
  EXPECT_EQ(rd8(a + kObjMotion), 0u) << "no request";
  wr8(rider + 75, 1);
  Run(cedar_step_rider2, a);
  EXPECT_EQ(rd8(a + kObjMotion), 2u);
  EXPECT_EQ(rd8(rider + 75), 0u);
  wr8(rider + 75, 1);
  Run(cedar_step_rider2, b);
  Run(cedar_step_rider2, a);
  Run(cedar_step_rider2, b);
  EXPECT_EQ(S16(rider + kObjSpeedX), 200);
  EXPECT_EQ(S16(rider + kObjSpeedY), 2);
  Set8(cs::kWrRider2Flag, 0);
  wr16(rider + kObjSpeedX, 7);
  Run(cedar_step_rider2, a);
  EXPECT_EQ(rd8(a + kObjMotion), 0u);
  EXPECT_EQ(S16(rider + kObjSpeedX), 7);
}

// ---- Emitters and steps ---------------------------------------------------------------------

struct Member {
  CedarRoutine emitter;
  uint8_t emitter_type, step_type;
};
constexpr Member kMembers[5] = {{cedar_stepgen55, 55, 56}, {cedar_stepgen57, 57, 58}, {cedar_stepgen59, 59, 60},
                                {cedar_stepgen54, 54, 54}, {cedar_stepgen46, 46, 47}};

TEST_F(Stage, EachEmitterRunsItsCycleWithTheMembersCountsAndFlagWindows) {
  struct Case {
    int member;
    int16_t player_x;
    std::vector<int> emissions;  // frames of the first cycle's emissions
    int flag_on, flag_off;       // the cycle flag's window in the first cycle (-1 none)
    int retire;                  // the emitter's last frame (-1 it cycles on)
    int next;                    // the first emission of the second cycle (-1 none)
  };
  auto every = [](int first, int interval, int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(first + interval * i);
    return v;
  };
  const Case cases[] = {
      {0, 0, every(1, 8, 9), 1 + 64 + 1 + 120, 1 + 64 + 1 + 150, -1, 1 + 64 + 1 + 151},
      {1, 3000, every(1, 20, 11), 1 + 200 + 1 + 200, 1 + 200 + 1 + 230, -1, 1 + 200 + 1 + 230 + 256},
      {2, 0, every(1, 25, 7), -1, -1, 1 + 150 + 1 + 200, -1},
      {3, 2300, every(2, 32, 10), 2 + 288 + 1 + 408, -1, 2 + 288 + 1 + 528, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    limit_ = 255;
    const Member& m = kMembers[c.member];
    const cs::StepMember& rec = cs::kStepMembers_[c.member];
    const uint32_t e = Place(m.emitter, 500, 500);
    Player(c.player_x, 0);
    // The extension hold of type 59 is taken off as soon as it is raised.
    std::vector<int> emitted;
    int flag_on = -1, flag_off = -1, retire = -1, next = -1;
    uint8_t last = 0;
    for (int f = 1; f < 1200 && retire < 0; ++f) {
      Set8(cs::kWrExtensionHold, 0);
      Frame();
      if (rd8(e + kObjType) != m.emitter_type) {
        retire = f - 1;
        break;
      }
      const uint8_t n = rd8(e + 81);
      if (n != last && n != 0 && emitted.size() < rec.steps) emitted.push_back(f);
      if (n < last && next < 0) next = -2;
      if (next == -2 && n == 1) next = f;
      last = n;
      const bool flag = rec.cycle_flag != 0 && W8(rec.cycle_flag) != 0;
      if (flag && flag_on < 0) flag_on = f;
      if (!flag && flag_on >= 0 && flag_off < 0) flag_off = f;
      if (next > 0 && c.next > 0) break;
    }
    EXPECT_EQ(emitted, c.emissions) << int(m.emitter_type);
    EXPECT_EQ(flag_on, c.flag_on) << int(m.emitter_type);
    if (c.flag_off >= 0) {
      EXPECT_EQ(flag_off, c.flag_off) << int(m.emitter_type);
    }
    EXPECT_EQ(retire, c.retire) << int(m.emitter_type);
    EXPECT_EQ(next, c.next) << int(m.emitter_type);
  }
}

TEST_F(Stage, StepsMakeTheirMovesOutAndBackByKind) {
  // 56, 58 and 47: outward time - 1 moves out, back time moves back; 60
  // and 54: outward time - 1 each way.
  struct Case {
    CedarRoutine routine;
    uint8_t type, index;
    int out, back;
  };
  for (const Case& d : {Case{cedar_step56, 56, 0, 63, 64}, Case{cedar_step56, 56, 8, 0, 1},
                        Case{cedar_step58, 58, 0, 199, 160}, Case{cedar_step58, 58, 3, 139, 112},
                        Case{cedar_step60, 60, 0, 150, 150}, Case{cedar_step54, 54, 0, 287, 287},
                        Case{cedar_step47, 47, 0, 179, 180}}) {
    SetUp();
    const cs::StepMember& m = *cs::step_member_of(d.type);
    const uint32_t s = Carrier(0, d.type, d.index, 3000, 1600);
    Set8(cs::kWrBoarded47, 1);
    int out = 0, back = 0, frames = 0;
    for (uint32_t x = rd32(s + kObjX); frames < 1000 && rd8(s + kObjStep) < 4; ++frames) {
      Copy();
      Run(d.routine, s);
      const uint32_t nx = rd32(s + kObjX);
      if (nx != x) ++(rd8(s + 65) == 4 ? back : out);
      x = nx;
    }
    EXPECT_EQ(out, d.out) << int(d.type) << " step " << int(d.index);
    EXPECT_EQ(back, d.back) << int(d.type) << " step " << int(d.index);
    EXPECT_EQ(rd32(s + kObjX), (3000u << 16) + uint32_t((m.out.x * out + m.back.x * back) * 256)) << int(d.type);
    Copy();
    Run(d.routine, s);
    EXPECT_EQ(rd8(s + kObjType), 0u) << int(d.type) << " retires the frame after it is back";
  }
}


TEST_F(Stage, ARowWithAGapTheHoldTheStopAndTheEndFlags) {
  // Pool E short for the third step: a gap, the other indexes kept.
  limit_ = 3;
  Place(cedar_stepgen55, 0, 0);
  for (int f = 0; f < 20; ++f) Frame();
  limit_ = 60;
  for (int f = 0; f < 40; ++f) Frame();
  std::vector<uint32_t> indexes;
  for (uint32_t o : OfType(56)) indexes.push_back(rd8(o + kObjVariant));
  EXPECT_EQ(indexes, (std::vector<uint32_t>{0, 1, 3, 4, 5, 6, 7}));
  // The hold: the emitter and steps stand, the player's x speed is pinned.
  const std::vector<uint32_t> steps = OfType(56);
  const uint32_t x = rd32(steps[0] + kObjX), emitted = rd8(cedar_pool_object(kPoolE, 0) + 81);
  Set8(kWrHold, 1);
  for (int f = 0; f < 30; ++f) {
    wr16(p_ + kObjSpeedX, 300);
    Frame();
    EXPECT_EQ(rd16(p_ + kObjSpeedX), 0u);
  }
  EXPECT_EQ(rd32(steps[0] + kObjX), x);
  EXPECT_EQ(rd8(cedar_pool_object(kPoolE, 0) + 81), emitted);
  EXPECT_EQ(rd8(steps[0] + kObjVisible), 1u);
  Set8(kWrHold, 0);
  // The stop flag: the emitter and its steps go through the steps'
  // retirement, the step type's counter down for each, the emitter's kept.
  const uint8_t count55 = uint8_t(rd8(cedar_type_count(55)));
  Set8(cs::kWrStop55, 1);
  Frame();
  EXPECT_TRUE(OfType(56).empty());
  EXPECT_TRUE(OfType(55).empty());
  EXPECT_EQ(W8(cs::kWrCycle55), 1u);
  EXPECT_EQ(rd8(cedar_type_count(55)), count55);
  EXPECT_EQ(rd8(cedar_type_count(56)), uint32_t(uint8_t(-1)));
  // The end flag closes 57/58, 59/60 and 46/47 the next frame, not 55 or 54.
  for (const Member& m : kMembers) {
    SetUp();
    Player(m.emitter_type == 54 ? 2300 : 3000, 0);
    Place(m.emitter, 2300, 1600);
    for (int f = 0; f < 30; ++f) Frame();
    ASSERT_FALSE(OfType(m.step_type).empty()) << int(m.step_type);
    Set8(cs::kWrStepsEnd, 1);
    Frame();
    Frame();
    const bool closes = m.emitter_type == 57 || m.emitter_type == 59 || m.emitter_type == 46;
    EXPECT_EQ(OfType(m.step_type).empty(), closes) << int(m.step_type);
    EXPECT_EQ(OfType(m.emitter_type).empty(), closes) << int(m.emitter_type);
  }
}

TEST_F(Stage, TheTypeSixtyRowHoldsAtItsExtensionUntilThePlayerLands) {
  Player(0, 0);
  Place(cedar_stepgen59, 0, 0);
  int held = -1;
  for (int f = 0; f < 200 && held < 0; ++f) {
    Frame();
    if (W8(cs::kWrExtensionHold) != 0) held = f;
  }
  ASSERT_GT(held, 0);
  const std::vector<uint32_t> row = OfType(60);
  EXPECT_GE(X(row[0]), cs::kExtensionX);
  const uint32_t lead = rd32(row[0] + kObjX), emitted = rd8(cedar_pool_object(kPoolE, 0) + 81);
  for (int f = 0; f < 300; ++f) Frame();
  EXPECT_EQ(rd32(row[0] + kObjX), lead);
  EXPECT_EQ(rd8(cedar_pool_object(kPoolE, 0) + 81), emitted) << "the emitter is held too";
  // The player falls onto the second step: the hold goes, the row moves on.
  const uint32_t second = row[1];
  Player(int16_t(X(second)), int16_t(Y(second) + 20), 2);
  Frame();
  EXPECT_EQ(W8(cs::kWrExtensionHold), 0u);
  EXPECT_EQ(W8(cs::kWrRide60), 1u);
  Frame();
  EXPECT_NE(rd32(row[0] + kObjX), lead);
  for (int f = 0; f < 30; ++f) Frame();
  EXPECT_GT(rd8(cedar_pool_object(kPoolE, 0) + 81), emitted);
  EXPECT_EQ(rd8(row[0] + 83), 2u) << "the lead raises the hold once";
}

TEST_F(Stage, ATypeFortySevenRowWaitsExtendedUntilRiddenAndTheNextStarts300FramesLater) {
  Player(0, 0);
  const uint32_t e = Place(cedar_stepgen46, 0, 0);
  for (int f = 0; f < 500; ++f) Frame();
  std::vector<uint32_t> row = OfType(47);
  ASSERT_EQ(row.size(), 10u);
  const uint32_t x = rd32(row[0] + kObjX);
  for (int f = 0; f < 200; ++f) Frame();
  EXPECT_EQ(rd32(row[0] + kObjX), x) << "extended, waiting";
  EXPECT_EQ(rd8(e + 65), 4u);
  // The player rides the lead for a frame: the latch is set, the row
  // folds, and 300 frames after the emitter saw him the cycle starts again.
  Set8(cs::kWrRide47, 1);
  Frame();
  Set8(cs::kWrRide47, 0);
  EXPECT_EQ(W8(cs::kWrBoarded47), 1u);
  int restart = 0;
  for (int f = 1; f <= 400 && restart == 0; ++f) {
    Frame();
    if (rd8(e + 81) == 0 && rd8(e + 65) == 2) restart = f;
  }
  EXPECT_EQ(restart, 300);
  EXPECT_EQ(W8(cs::kWrBoarded47), 0u);
  EXPECT_EQ(rd8(e + 80), 200u);
  // A stop flag raises the cycle flag as it retires it, through the native
  // type-47 retire.
  Set8(cs::kWrStop46, 1);
  Frame();
  EXPECT_EQ(W8(cs::kWrCycle46), 1u);
  EXPECT_TRUE(OfType(46).empty());
}

TEST_F(Stage, AllStepsOfAKindChangeTheirLookTogetherEveryFourFrames) {
  Place(cedar_stepgen55, 0, 0);
  for (int f = 0; f < 40; ++f) Frame();
  std::vector<uint32_t> row = OfType(56);
  ASSERT_GE(row.size(), 4u);
  std::vector<int> changes;
  uint8_t look0 = uint8_t(rd8(row[0] + kObjFrame));
  for (int f = 0; f < 16; ++f) {
    Frame();
    const uint8_t phase = W8(cs::kWrPhase56);
    for (size_t i = 1; i < 4; ++i) {
      // A follower's look: the odd or even pair's pattern of the phase.
      const cs::StepLooks& looks = cs::kStepLooks[0];
      const uint8_t* want = (i & 1) ? looks.follower[phase] : looks.follower_even[phase];
      EXPECT_EQ(rd8(row[i] + kObjFrame), want[1]) << "step " << i << " frame " << f;
    }
    if (rd8(row[0] + kObjFrame) != look0) changes.push_back(f);
    look0 = uint8_t(rd8(row[0] + kObjFrame));
  }
  ASSERT_EQ(changes.size(), 4u);
  for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 4);
}

TEST_F(Stage, TypeFiftyNineCrushesAndTypeFiftyFourGoesByThePlayersX) {
  struct Case {
    int16_t dx, dy;
    uint8_t flags;
    bool struck;
  };
  for (const Case& c : {Case{0, 0, 0, true}, Case{8, 32, 0, true}, Case{-8, -32, 0, true}, Case{9, 0, 0, false},
                        Case{0, 33, 0, false}, Case{0, 0, 8, false}}) {
    SetUp();
    Place(cedar_stepgen59, 0, 0);
    Player(int16_t(3640 - 24 + c.dx), int16_t(1608 + c.dy));
    wr8(p_ + kObjState, c.flags);
    Frame();
    EXPECT_EQ(rd32(cedar_game_record(kGrPlayerRoutine)) == cedar_routine_addr(cedar_players::cedar_player_die), c.struck)
        << c.dx << "," << c.dy;
  }
  // Type 54 waits for x 2208, its emitter goes at 2665 and its steps at 2761.
  SetUp();
  Player(2207, 0);
  const uint32_t e = Place(cedar_stepgen54, 2400, 1650);
  for (int f = 0; f < 50; ++f) Frame();
  EXPECT_TRUE(OfType(54).size() == 1 && rd8(e + 81) == 0);
  Player(2208, 0);
  for (int f = 0; f < 80; ++f) Frame();
  EXPECT_EQ(OfType(54).size(), 4u);
  EXPECT_EQ(X(OfType(54)[1]) - X(e) > 0, true);
  Player(2665, 0);
  Frame();
  EXPECT_EQ(rd8(e + kObjType), 0u);
  EXPECT_EQ(OfType(54).size(), 3u);
  Player(2761, 0);
  Frame();
  EXPECT_TRUE(OfType(54).empty());
}

// ---- The moving bridge ------------------------------------------------------------------------

TEST_F(Stage, TheBridgeBuildsItsLinksFifteenApartAndSwapsTheLeader) {
  const uint32_t head = Place(cedar_bridge43_setup, 2816, 1700);
  std::vector<uint32_t> links = OfType(43);
  ASSERT_EQ(links.size(), 25u);
  links.erase(links.begin());  // the head, taken first
  for (int k = 0; k < 24; ++k) {
    const uint32_t l = links[size_t(k)];
    const int16_t want = k == 0 ? 2455 : k == 23 ? 2800 : int16_t(2800 - 15 * k);
    EXPECT_EQ(X(l), want) << k;
    EXPECT_EQ(rd8(l + kObjVariant), uint32_t(uint8_t(240 - 15 * k))) << k;
    EXPECT_EQ(rd8(l + 81), k == 0 ? 1u : 0u);
    EXPECT_EQ(Y(l), 1700);
  }
  EXPECT_EQ(rd8(links[0] + kObjFrame), 1u);
  EXPECT_EQ(rd8(links[23] + kObjFrame), 3u) << "the leader's former pattern";
  EXPECT_EQ(rd32(links[0] + kObjScript), Addr(cs::cedar_bridge43_leader));
  EXPECT_EQ(rd8(head + kObjSize), 17u);
  EXPECT_EQ(rd8(cedar_type_count(43)), 25u);
  EXPECT_EQ(cedar_family_routine(rd32(head + kObjRoutine), uint16_t(rd16(head + kObjRoutineOffset))), cedar_bridge43_head);
  EXPECT_EQ(cedar_family_routine(rd32(links[3] + kObjRoutine), uint16_t(rd16(links[3] + kObjRoutineOffset))),
            cedar_bridge43_link);
}

TEST_F(Stage, WithPoolEShortTheBridgeHasFewerLinksAndNothingIsWrittenThroughAMissingOne) {
  struct Case {
    uint8_t free;  // objects pool E has for the links
    size_t links;
  };
  for (const Case& c : {Case{5, 5}, Case{1, 1}, Case{0, 0}}) {
    SetUp();
    limit_ = uint8_t(1 + c.free);
    const uint32_t head = Place(cedar_bridge43_setup, 2816, 1700);
    std::vector<uint32_t> links = OfType(43);
    links.erase(links.begin());
    EXPECT_EQ(links.size(), c.links);
    EXPECT_EQ(rd8(cedar_type_count(43)), 1u + c.links);
    EXPECT_EQ(rd8(head + kObjSize), c.links == 0 ? 21u : 17u) << "with none the head stays alone";
    if (c.links == 0) continue;
    // The leader is the lowest link, at the place of the last one made.
    EXPECT_EQ(rd8(links[0] + 81), 1u);
    EXPECT_EQ(X(links[0]), int16_t(2800 - 15 * (c.links - 1)));
    // The pool's objects behind the bridge's are untouched.
    const uint32_t next = cedar_pool_object(kPoolE, int(1 + c.links));
    for (uint32_t i = 0; i < kCedarObjectBytes; ++i) EXPECT_EQ(rd8(next + i), 0u);
  }
}

TEST_F(Stage, TheLeaderCatchesThePlayerAndTheLinksTravelToTheirEnd) {
  Place(cedar_bridge43_setup, 2304, 1700);
  std::vector<uint32_t> links = OfType(43);
  const uint32_t head = links[0], leader = links[1];
  links.erase(links.begin());
  const int16_t lx = X(leader);
  Frame();  // the links made after the head start in the next frame
  // Not falling, right of the leader, 27 above it: caught and stood on it.
  Player(int16_t(lx + 4), 1700 + 27);
  Frame();
  EXPECT_EQ(rd8(leader + 65), 2u);
  EXPECT_EQ(W8(cs::kWrBridgeMoving), 1u);
  EXPECT_EQ(rd8(p_ + kObjState) & 0x10u, 0x10u);
  // While the play-stop flag is set the bridge stands.
  Set8(cs::kWrPlayStop, 1);
  const uint32_t x = rd32(leader + kObjX);
  Frame();
  EXPECT_EQ(rd32(leader + kObjX), x);
  // A rider jumping off while it is set: the leader moves one step.
  wr8(cedar_wram(kWrPlayerMotion), 2);
  Frame();
  EXPECT_EQ(rd32(leader + kObjX), x + 204 * 256);
  EXPECT_EQ(rd8(leader + 65), 0u);
  Set8(cs::kWrPlayStop, 0);
  wr8(cedar_wram(kWrPlayerMotion), 0);
  Player(0, 0);
  // The player gone, the links travel on and go one by one at x 2344.
  size_t left = links.size();
  for (int f = 0; f < 2000 && left > 0; ++f) {
    Frame();
    size_t n = 0;
    for (uint32_t l : links) {
      if (rd8(l + kObjType) == 43) {
        ++n;
        EXPECT_LT(X(l), 2344 + 1);
      }
    }
    EXPECT_LE(n, left);
    EXPECT_GE(n + 1, left) << "one at a time";
    left = n;
  }
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(W8(cs::kWrBridgeMoving), 1u) << "never cleared";
  EXPECT_EQ(rd8(head + kObjType), 43u);
}

TEST_F(Stage, TheHeadStrikesAPlayerInItsZoneEvenOnTheBridge) {
  struct Case {
    int16_t dx, dy;
    uint8_t flags;
    bool struck;
  };
  for (const Case& c : {Case{24, 32, 0x10, true}, Case{-24, -32, 0, true}, Case{25, 0, 0, false}, Case{0, 33, 0, false},
                        Case{0, 0, 0x18, false}}) {
    SetUp();
    const uint32_t head = Place(cedar_bridge43_setup, 2816, 1700);
    Player(int16_t(2816 + c.dx), int16_t(1700 + c.dy));
    wr8(p_ + kObjState, c.flags);
    Run(cedar_bridge43_head, head);
    EXPECT_EQ(rd32(cedar_game_record(kGrPlayerRoutine)) == cedar_routine_addr(cedar_players::cedar_player_die), c.struck)
        << c.dx << "," << c.dy;
  }
}

// ---- The suction catcher ----------------------------------------------------------------------

class Catcher : public Stage {
 protected:
  void SetUp() override {
    Stage::SetUp();
    Hook("cedar_dir32_to_point", [] {
      // Straight along the axes for these tests: the direction to the home.
      CedarCpuState& c = cedar_cpu;
      const int dx = int16_t(c.d0) - int16_t(c.d4), dy = int16_t(c.d1) - int16_t(c.d5);
      set_w(c.d0, dy > 0 ? 0 : dx > 0 ? 8 : dy < 0 ? 16 : 24);
    });
    o_ = cedar_pool_object(kPoolA, 2);
    wr8(o_ + kObjPool, 'A');
  }
  // A catcher of the variant at (x, y), set up by the native set-up.
  void Make(uint8_t variant, int16_t x, int16_t y) {
    std::memset(Mem(o_), 0, kCedarObjectBytes);
    wr8(o_ + kObjPool, 'A');
    wr16(o_ + kObjX + 2, uint32_t(x));
    wr16(o_ + kObjY + 2, uint32_t(y));
    wr8(o_ + kObjVariant, variant);
    cedar_cpu.a1 = o_;
    cedar_obj_setup39();
  }
  void Step() {
    Copy();
    Run(cedar_catcher39, o_);
  }
  static int16_t Drift() { return S16(cedar_game_record(kGrSpeedWords)); }
  uint32_t o_ = 0;
};

TEST_F(Catcher, HoversInACycleOf159FramesDrifting128Up) {
  Make(0, 1000, 1000);
  Player(0, 0);
  Step();
  const uint32_t y0 = rd32(o_ + kObjY);
  std::vector<uint8_t> subs;
  for (int f = 1; f <= 159 * 3; ++f) {
    Step();
    if (f % 159 == 0) {
      EXPECT_EQ(int32_t(rd32(o_ + kObjY) - y0), -128 * 256 * (f / 159)) << f;
    }
  }
  // The sub-states' lengths within a cycle: 16, 16, 127.
  int lengths[3] = {0, 0, 0};
  for (int f = 0; f < 159; ++f) {
    Step();
    ++lengths[rd8(o_ + 65) / 2];
  }
  EXPECT_EQ(lengths[0], 16);
  EXPECT_EQ(lengths[1], 16);
  EXPECT_EQ(lengths[2], 127);
}

TEST_F(Catcher, DriftsThePlayerTowardsItsHomeOverItsOwnStretch) {
  struct Case {
    uint8_t variant;
    int16_t home, x, y;
    int16_t drift;  // 999: left as it was
  };
  const Case cases[] = {
      {0, 1900, 1600, 100, 128},  {0, 1900, 2000, 100, -224}, {0, 1900, 2100, 300, -224}, {0, 1900, 1600, 268, 0},
      {0, 1900, 2100, 333, 0},    {2, 2400, 2300, 100, 224},  {2, 2400, 2500, 100, -224}, {2, 2400, 2600, 348, -224},
      {2, 2400, 1600, 100, 999},  {0, 1900, 2300, 100, 999},  {0, 1900, 1500, 100, 0},    {2, 2400, 2700, 100, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Make(c.variant, c.home, 2000);
    Player(c.x, c.y);
    wr16(cedar_game_record(kGrSpeedWords), 77);
    wr16(cedar_game_record(kGrSpeedWords + 2), 5);
    Step();
    EXPECT_EQ(Drift(), c.drift == 999 ? 77 : c.drift) << int(c.variant) << " at " << c.x << "," << c.y;
    EXPECT_EQ(rd16(cedar_game_record(kGrSpeedWords + 2)), c.drift == 999 ? 5u : 0u);
  }
  // Sound 85 every 32 frames inside the stretch, even out of the heights.
  SetUp();
  Make(0, 1900, 2000);
  Player(1600, 900);
  wr8(cedar_wram(kWrInGame), 1);
  int sounds = 0;
  for (int f = 0; f < 128; ++f) {
    wr16(cedar_wram(kWrRingWrite), 0);
    wr16(cedar_wram(kWrRingRead), 0);
    Step();
    if (rd16(cedar_wram(kWrRingWrite)) != 0 && rd16(cedar_wram(kWrRing)) == 85) ++sounds;
  }
  EXPECT_EQ(sounds, 4);
}

TEST_F(Catcher, AJumpBegunInsideTheStretchBecomesTheFastJump) {
  struct Case {
    int16_t x;
    uint8_t facing, before;
    int16_t speed_x;  // 0: the jump left alone
  };
  for (const Case& c : {Case{1600, 0, 0, 256}, Case{1600, 1, 2, -288}, Case{1600, 2, 0, 512}, Case{2000, 0, 0, -256},
                        Case{2000, 1, 0, -512}, Case{2000, 2, 0, 288}, Case{1600, 0, 1, 0}, Case{1400, 0, 0, 0}}) {
    SetUp();
    Make(0, 1900, 2000);
    Player(c.x, 100, 1);
    wr8(o_ + 72, c.before);
    wr8(cedar_wram(kWrPlayerFacing), c.facing);
    wr16(p_ + kObjSpeedX, 0);
    wr16(p_ + kObjSpeedY, 0);
    cedar_cpu.a1 = o_;
    wr8(o_ + kObjStep, 2);
    wr16(o_ + 76, 1900);
    wr16(o_ + 78, 2000);
    Step();
    EXPECT_EQ(S16(p_ + kObjSpeedX), c.speed_x) << c.x << " facing " << int(c.facing);
    EXPECT_EQ(S16(p_ + kObjSpeedY), c.speed_x == 0 ? 0 : 768);
  }
}

TEST_F(Catcher, ASeizePullsTwelveFramesHoldsAndEndsTheLifeEvery256Frames) {
  for (bool reaching : {false, true}) {
    SetUp();
    Make(0, 1900, 1000);
    Player(1900, 960);
    Step();  // set up; seized at once, 40 below the home
    if (reaching) {
      // A seize during a reach: its timer and pull are set as any other's.
      Make(0, 1900, 1000);
      Player(0, 0);
      Step();
      wr8(o_ + 84, 1);
      wr8(o_ + kObjCountdown, 99);
      wr16(o_ + 70, 1);
      Player(1900, 960);
      Step();
    }
    EXPECT_EQ(rd32(cedar_game_record(kGrPlayerRoutine)), cedar_routine_addr(cedar_players::cedar_player_sink_start));
    EXPECT_EQ(rd8(o_ + kObjStep), 4u);
    EXPECT_EQ(rd8(o_ + kObjCountdown), 13u) << reaching;
    EXPECT_EQ(S16(o_ + 70), 0);
    EXPECT_EQ(S16(o_ + 74), 768) << "pulled up to the home";
    const uint32_t y0 = rd32(p_ + kObjY);
    int pulls = 0, frames = 0;
    for (; frames < 200 && rd8(cedar_game_record(kGrLifeLost)) == 0; ++frames) {
      const uint32_t y = rd32(p_ + kObjY);
      Step();
      if (rd32(p_ + kObjY) != y) ++pulls;
    }
    EXPECT_EQ(pulls, 12);
    EXPECT_EQ(rd32(p_ + kObjY), y0 + 12 * 768 * 256);
    // 12 frames of pulling, the frame that turns to holding, 127 held.
    EXPECT_EQ(frames, 12 + 1 + 127);
    EXPECT_EQ(rd8(cedar_game_record(kGrLifeLost)), 1u);
    EXPECT_EQ(rd8(cedar_game_record(164)), 0u);
    // Held on, the life-lost flag comes again 256 frames later.
    wr8(cedar_game_record(kGrLifeLost), 0);
    int again = 0;
    for (int f = 1; f <= 300 && again == 0; ++f) {
      Step();
      if (rd8(cedar_game_record(kGrLifeLost)) != 0) again = f;
    }
    EXPECT_EQ(again, 256);
  }
}

TEST_F(Catcher, ReachesOutHurtingOnContactUnlessThePlayersActionIsFive) {
  for (uint16_t action : {0, 5}) {
    SetUp();
    Make(0, 1900, 1000);
    wr16(cedar_game_record(kGrActionCode), action);
    Player(1900 - 150, 1050);  // within the reach, not the seize
    bool reached = false, hurt_out = false;
    for (int f = 0; f < 160; ++f) {
      Step();
      if (rd8(o_ + 65) == 6) reached = true;
      if (rd8(o_ + 84) == 1 && (rd8(o_ + kObjCollide) & 2)) hurt_out = true;
    }
    EXPECT_EQ(reached, action != 5);
    EXPECT_EQ(hurt_out, action != 5);
    if (action == 5) continue;
    // The reach goes out reach x from home, comes back and snaps home.
    for (int f = 0; f < 400 && rd8(o_ + 65) == 6; ++f) Step();
    EXPECT_EQ(X(o_), 1900);
    EXPECT_EQ(rd8(o_ + kObjCollide) & 2u, 0u);
    EXPECT_EQ(rd8(o_ + kObjFlags), 96u) << "it reached to the left";
  }
}

}  // namespace
