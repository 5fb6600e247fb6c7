// CEDAR's object set-up and retire routines on a work-RAM fixture: the
// pools as their build leaves them, a type-39 object set up, type-47
// objects retired to pool E, pool F's linked objects signalled, and the
// retires that would hand an object out twice.
#include <gtest/gtest.h>

#include <vector>

#include "platform/byte_order.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/stage/stage.h"
#include "titles/cedar/tests/cedar_support.h"

namespace {

constexpr uint32_t kCount39 = 0xb41b, kCount47 = 0xb423;
const CedarObjPool& kE = kCedarPools[kPoolE];

class CedarObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    cedartest::ResetMachine();
    cedar_obj_pools_init();
    cedar_obj_pools_init2();
  }
  // A pool-E object as a spawner leaves it, its every byte telling its
  // offset, then live with type `type` and variant `variant`.
  static uint32_t LiveE(uint8_t type, uint8_t variant) {
    cedar_obj_alloc_e();
    const uint32_t o = cedar_cpu.a0;
    for (uint32_t i = 0; i < kCedarObjectBytes; ++i) {
      if (i != kObjPool) wr8(o + i, 0x80 | i);
    }
    wr8(o + kObjState, kObjActive);
    wr8(o + kObjType, type);
    wr8(o + kObjVariant, variant);
    return o;
  }
  static uint8_t Wram(uint32_t at) { return uint8_t(rd8(cedar_wram(at))); }
  // Pool-F object k: state, type 3, variant and link.
  static uint32_t PoolF(int k, uint8_t state, uint8_t type, uint8_t variant, uint8_t link) {
    const uint32_t f = cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * uint32_t(k));
    wr8(f + kObjState, state);
    wr8(f + kObjType, type);
    wr8(f + kObjVariant, variant);
    wr8(f + kObjLink, link);
    return f;
  }
};

TEST_F(CedarObjects, TheSetUpGivesTheObjectItsTypeLookAndRoutineAndCountsItsType) {
  struct Case {
    uint8_t count_before, motion;
    uint8_t count_after;
  };
  for (const Case& c : {Case{3, 0, 4}, Case{255, 2, 0}, Case{0, 1, 1}}) {
    cedar_obj_alloc_a();
    const uint32_t o = cedar_cpu.a0;
    std::vector<uint8_t> before(kCedarObjectBytes);
    for (uint32_t i = 0; i < kCedarObjectBytes; ++i) {
      if (i != kObjPool) wr8(o + i, 0x40 + i);
      before[i] = uint8_t(rd8(o + i));
    }
    wr8(o + kObjState, 0);  // the object step cleared bit 2
    wr8(cedar_wram(kCount39), c.count_before);
    wr8(cedar_wram(kWrPlayerMotion), c.motion);
    cedar_cpu.a1 = o;
    const cedartest::Registers regs = cedartest::ReadRegisters();
    cedar_obj_setup39();
    EXPECT_EQ(cedartest::ReadRegisters(), regs);
    EXPECT_EQ(Wram(kCount39), c.count_after);
    const struct {
      uint32_t at;
      uint32_t value;
      int bytes;
    } fields[] = {
        {kObjState, 1, 1},   {kObjFlags, 0x62, 1},  {kObjType, 39, 1},     {kObjKind, 'A', 1},
        {kObjCountdown, 16, 1}, {kObjHits, 4, 1},   {kObjCollide, 8, 1},   {kObjSpeedX, 0, 2},
        {kObjSpeedY, 128, 2}, {kObjBox, 11, 1},     {kObjOwnRoutine, 1, 1}, {kObjRoutineOffset, 0, 2},
        {kObjSide, 0, 1},     {kObjMotion, c.motion, 1},
        {kObjScript, Addr(cedar_anim_obj39), 4},
        {kObjFrames, Addr(cedar_frames_obj39), 4},
        {kObjRoutine, cedar_routine_addr(cedar_catcher39), 4},
    };
    std::vector<bool> written(kCedarObjectBytes, false);
    for (const auto& f : fields) {
      const uint32_t v = f.bytes == 1 ? rd8(o + f.at) : f.bytes == 2 ? rd16(o + f.at) : rd32(o + f.at);
      EXPECT_EQ(v, f.value) << "+" << f.at;
      for (int b = 0; b < f.bytes; ++b) written[f.at + uint32_t(b)] = true;
    }
    // Position, variant, frame, timer, boxes, routine bytes: as they were.
    for (uint32_t i = 0; i < kCedarObjectBytes; ++i) {
      if (!written[i] && i != kObjState) {
        EXPECT_EQ(rd8(o + i), before[i]) << "+" << i;
      }
    }
  }
  // The animation loops frames 0, 1, 0, 2; the frame table's offsets.
  EXPECT_EQ(cedar_anim_obj39[32], 254);
  EXPECT_EQ(int32_t(pf::Le32(cedar_anim_obj39 + 34)), -32);
  const uint16_t offsets[8] = {16, 38, 56, 74, 82, 104, 132, 158};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cedar_frames_obj39[size_t(2 * i)] | cedar_frames_obj39[size_t(2 * i + 1)] << 8, offsets[i]);
}

TEST_F(CedarObjects, RetiringAPoolEObjectFreesItForTheNextTakeAndCountsTypeFortySevenDown) {
  struct Case {
    uint8_t type;
    uint8_t count47_before, count47_after;
    uint8_t own_before;  // the object's own type's count, unchanged
  };
  for (const Case& c : {Case{47, 5, 4, 9}, Case{46, 5, 4, 9}, Case{47, 0, 255, 0}}) {
    const uint32_t o = LiveE(c.type, 3);
    wr8(cedar_wram(kCount47), c.count47_before);
    if (c.type != 47) wr8(cedar_type_count(c.type), c.own_before);
    const uint8_t free_before = Wram(kE.free_count), used_before = Wram(kE.used_count);
    std::vector<uint8_t> before(kCedarObjectBytes);
    for (uint32_t i = 0; i < kCedarObjectBytes; ++i) before[i] = uint8_t(rd8(o + i));
    cedar_cpu.a1 = o;
    cedar_obj_retire_e();
    EXPECT_EQ(rd8(o + kObjState), 0u);
    EXPECT_EQ(rd8(o + kObjPool), uint32_t('E'));
    EXPECT_EQ(cedar_cpu.d0, 0u);
    EXPECT_EQ(Wram(kCount47), c.count47_after) << int(c.type);
    if (c.type != 47) {
      EXPECT_EQ(rd8(cedar_type_count(c.type)), c.own_before);
    }
    EXPECT_EQ(Wram(kE.free_count), free_before + 1);
    EXPECT_EQ(Wram(kE.used_count), used_before - 1);
    // Cleared: the routine bytes, speeds, boxes, state, type, kind, frame, own-routine byte.
    for (uint32_t i : {64u, 65u, 66u, 67u, 20u, 22u, 24u, 26u, 32u, 34u, 18u, 19u, 8u, 9u, 10u, 11u, 28u, 30u, 14u, 15u, 13u,
                       36u, 38u}) {
      EXPECT_EQ(rd8(o + i), 0u) << "+" << i;
    }
    for (uint32_t i : {0u, 7u, 12u, 16u, 17u, 44u, 50u, 63u, 68u, 72u, 127u}) EXPECT_EQ(rd8(o + i), before[i]) << "+" << i;
    cedar_obj_alloc_e();
    EXPECT_EQ(cedar_cpu.a0, o);
  }
}

TEST_F(CedarObjects, RetiringSignalsOnlyActiveLinkedPoolFObjects) {
  struct Case {
    const char* what;
    uint8_t state, type, variant, link;
    uint8_t used;
    bool signalled;
  };
  const Case cases[] = {
      {"active, linked", 1, 3, 1, 7, 1, true},
      {"active from the next pass", 16, 3, 1, 7, 1, false},
      {"another link", 1, 3, 1, 6, 1, false},
      {"another variant", 1, 3, 2, 7, 1, false},
      {"another type", 1, 4, 1, 7, 1, false},
      {"used count 0", 1, 3, 1, 7, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t f = PoolF(2, c.state, c.type, c.variant, c.link);
    wr8(cedar_wram(kCedarPoolFUsed), c.used);
    cedar_cpu.a1 = LiveE(47, 7);
    cedar_obj_retire_e();
    EXPECT_EQ(rd8(f + kObjMotion), c.signalled ? 6u : 0u) << c.what;
  }
  // The walk counts the used ones and skips free slots: a match behind two
  // counted objects and a free slot is reached with a used count of 3, not
  // with 2.
  for (uint8_t used : {2, 3}) {
    SetUp();
    PoolF(0, 16, 0, 0, 0);
    PoolF(2, 8, 0, 0, 0);
    const uint32_t f = PoolF(3, 1, 3, 1, 7);
    wr8(cedar_wram(kCedarPoolFUsed), used);
    cedar_cpu.a1 = LiveE(47, 7);
    cedar_obj_retire_e();
    EXPECT_EQ(rd8(f + kObjMotion), used == 3 ? 6u : 0u) << int(used);
  }
}

TEST_F(CedarObjects, AnObjectOfAnotherPoolStaysRetiringAndPoolEIsUntouched) {
  cedar_obj_alloc_a();
  const uint32_t o = cedar_cpu.a0;
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjVariant, 7);
  wr8(o + kObjType, 39);
  const uint32_t f = PoolF(0, 1, 3, 1, 7);
  wr8(cedar_wram(kCedarPoolFUsed), 1);
  wr8(cedar_wram(kCount47), 2);
  const uint32_t pointer = rd32(cedar_wram(kE.pointer));
  cedar_cpu.a1 = o;
  cedar_obj_retire_e();
  EXPECT_EQ(rd8(o + kObjState), uint32_t(kObjRetiring));
  EXPECT_EQ(rd8(o + kObjType), 39u);
  EXPECT_EQ(Wram(kCount47), 1);
  EXPECT_EQ(rd8(f + kObjMotion), 6u);
  EXPECT_EQ(rd32(cedar_wram(kE.pointer)), pointer);
  EXPECT_EQ(Wram(kE.free_count), 60);
}

TEST_F(CedarObjects, ARetireOfAFreeObjectOrIntoAFullPoolDoesNothing) {
  // Retired twice: the second would push it again and hand it out twice.
  const uint32_t o = LiveE(47, 1);
  wr8(cedar_wram(kCount47), 4);
  cedar_cpu.a1 = o;
  cedar_obj_retire_e();
  const uint32_t pointer = rd32(cedar_wram(kE.pointer));
  cedar_obj_retire_e();
  EXPECT_EQ(rd32(cedar_wram(kE.pointer)), pointer);
  EXPECT_EQ(Wram(kE.free_count), 60);
  EXPECT_EQ(Wram(kCount47), 3);
  cedar_obj_alloc_e();
  const uint32_t first = cedar_cpu.a0;
  cedar_obj_alloc_e();
  EXPECT_NE(cedar_cpu.a0, first);
  // A live object claiming pool E while the pool is full keeps its state.
  SetUp();
  const uint32_t stray = cedar_pool_object(kPoolE, 5);
  wr8(stray + kObjState, kObjActive);
  wr8(stray + kObjType, 47);
  cedar_cpu.a1 = stray;
  cedar_obj_retire_e();
  EXPECT_EQ(rd8(stray + kObjState), uint32_t(kObjActive));
  EXPECT_EQ(Wram(kE.free_count), 60);
  EXPECT_EQ(rd32(cedar_wram(kE.pointer)), cedar_wram(kE.stack_low));
}

}  // namespace
