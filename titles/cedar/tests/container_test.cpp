// The breakable container and its drops on foe_fixture.h: its two
// set-ups and the spot the push-out refuses, the settling and its wake by
// script call 2, a hit absorbed and the break with the drop a frame
// later, the drop choice by index, stage, area and the player's state (the
// rows past the table drop nothing), items A and B taken, the pop items'
// sound with pool D empty.
#include "shell/system/debug_print.h"
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/items/items.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/objects/script.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cf = cedar_foes;

// The two hooks stand in for the random source and the push-out, so a test decides what each
// answers. A test that needs other answers changes nibble_ or hooks the push-out again.
class Container : public Foes {
 protected:
  // Tests with a table of cases call this again for each case, so whatever one case may change has
  // to be put back here.
  void SetUp() override {
    Foes::SetUp();
    Camera(500, 0);
    Player(2000, 40);
    nibble_ = 0;
    // The hook reads nibble_ when it is called, so a value written after SetUp still counts.
    Hook("cedar_rand_chan7", [this] { set_b(cedar_cpu.d0, nibble_); });
    // A non-zero low word of d0 accepts the spot; 0 refuses it.
    Hook("cedar_obj_bg_push_out", [] { set_w(cedar_cpu.d0, 1); });
  }
  // The spawn routines work through registers: the spawner in a1, x in d5, y in d6, the new object
  // back in a0. They must leave a1 as it was.
  uint32_t Spawn(CedarRoutine spawn, uint16_t drop_index = 0) {
    // The drop index travels in work RAM, not in a register, so it has to be written before the
    // routine runs; it ends up in the object's word 70.
    Set16(cf::kWrDropIndex, drop_index);
    const uint32_t spawner = Place(kPoolA, nullptr, 0, 0);
    cedar_cpu.a1 = spawner;
    set_w(cedar_cpu.d5, 700);
    set_w(cedar_cpu.d6, 40);
    spawn();
    EXPECT_EQ(cedar_cpu.a1, spawner);
    return cedar_cpu.a0;
  }
  // A container awake (state 2), its drop index n.
  uint32_t Awake(uint16_t n) {
    const uint32_t o = Spawn(cedar_spawn_c_at, n);
    // Writing the state directly skips the countdown and the script call that would otherwise wake
    // it.
    wr8(o + kObjStep, 2);
    return o;
  }
  // The object its drop made, by pool and type (0 none).
  static uint32_t Made(int pool, uint8_t type) {
    // The scan stops at the first match in slot order, so a second object of the same type would
    // go unnoticed.
    for (int k = 0; k < kCedarPools[pool].count; ++k)
      if (rd8(cedar_pool_object(pool, k) + kObjType) == type) return cedar_pool_object(pool, k);
    return 0;
  }
  // Bit 0x10 of the collide byte marks a hit and is or-ed in to keep the object's own bits. With
  // no hit points left, the first frame takes the hit and the second makes the drop, hence two
  // frames.
  void Break(uint32_t o) {
    wr8(o + kObjHits, 0);
    wr8(o + kObjCollide, rd8(o + kObjCollide) | 0x10);
    Frame(cedar_container_run, o);
    Frame(cedar_container_run, o);
  }
  uint8_t nibble_ = 0;
};

TEST_F(Container, ItsTwoSetUpsAndASpotThePushOutRefuses) {
  const uint32_t a = Spawn(cedar_spawn_c_at, 5);
  EXPECT_EQ(X(a), 700);
  EXPECT_EQ(rd8(a + kObjType), cf::kContainerType);
  EXPECT_EQ(rd8(a + kObjFlags), 97u);
  EXPECT_EQ(rd8(a + kObjCollide), 5u);
  EXPECT_EQ(rd8(a + kObjCountdown), 10u);
  EXPECT_EQ(rd16(a + 70), 5u);
  EXPECT_EQ(rd8(a + 72), 0u);
  EXPECT_EQ(rd16(a + kObjMotionWord), kMotionFall);
  EXPECT_EQ(CallsTo("cedar_obj_bg_push_out"), 1);
  // The routine lookup works on the object in a1, which Spawn left at the spawner.
  cedar_cpu.a1 = a;
  EXPECT_EQ(cedar_obj_routine(kObjRoutineOffset), cedar_container_run);
  const uint32_t b = Spawn(cedar_spawn_c_at2);
  EXPECT_EQ(rd8(b + kObjFlags), 100u);
  EXPECT_EQ(rd8(b + kObjCollide), 4u);
  EXPECT_EQ(rd8(b + 72), 1u);
  // The count covers the whole test and is still 1, so the second set-up placed its container
  // without asking the push-out.
  EXPECT_EQ(CallsTo("cedar_obj_bg_push_out"), 1);
  Hook("cedar_obj_bg_push_out", [] { set_w(cedar_cpu.d0, 0); });
  const uint32_t refused = Spawn(cedar_spawn_c_at);
  // A refusal still hands back an object: it starts in state 6 and frees itself on its first
  // frame.
  EXPECT_EQ(St(refused), 6u);
  Frame(cedar_container_run, refused);
  EXPECT_TRUE(Freed(refused));
}

TEST_F(Container, ItWaits10FramesRunsItsScriptAndCall2WakesIt) {
  const uint32_t o = Spawn(cedar_spawn_c_at);
  // The countdown starts at 10, so ten frames pass without a script step and the eleventh makes
  // the first.
  for (int f = 0; f < 10; ++f) Frame(cedar_container_run, o);
  EXPECT_EQ(CallsTo("cedar_anim_script_step"), 0);
  Frame(cedar_container_run, o);
  EXPECT_EQ(CallsTo("cedar_anim_script_step"), 1);
  EXPECT_EQ(cedar_script_call_table[2], cedar_acall_wake);
  cedar_cpu.a1 = o;
  cedar_acall_wake();
  EXPECT_EQ(St(o), 2u);
  // The wake answers in registers: the script to go on with in a0 and the code that continues it
  // in resume.
  EXPECT_EQ(cedar_cpu.a0, Addr(cf::cedar_container_idle_script));
  EXPECT_EQ(cedar_cpu.resume, cedar_resume_script_continue);
  Frame(cedar_container_run, o);
  EXPECT_EQ(CallsTo("cedar_obj_collide"), 1);
  EXPECT_EQ(CallsTo("cedar_obj_carry_player"), 1);
}

TEST_F(Container, AHitWithHitPointsLeftIsAbsorbedAndTheBreakDropsOnTheNextFrame) {
  const uint32_t o = Awake(0);
  // Byte 68 of the container and bit 0x10 of the player's state are both set here so that the
  // break can be seen to clear them.
  wr8(o + 68, 1);
  wr8(p_ + kObjState, 0x10);
  wr8(o + kObjCollide, rd8(o + kObjCollide) | 0x10);
  Frame(cedar_container_run, o);
  EXPECT_EQ(rd8(o + kObjCollide) & 0x10, 0u);
  EXPECT_EQ(St(o), 2u);
  wr8(o + kObjHits, 0);
  // The absorbed hit cleared the bit, so it must be raised again for the second one.
  wr8(o + kObjCollide, rd8(o + kObjCollide) | 0x10);
  Frame(cedar_container_run, o);
  EXPECT_EQ(rd8(o + kObjFrame), 6u);
  // The frame that takes the breaking hit moves the hit points from 0 back to 1.
  EXPECT_EQ(rd8(o + kObjHits), 1u);
  EXPECT_EQ(Made(kPoolA, cf::kCreatureType), 0u) << "the drop follows next frame";
  Frame(cedar_container_run, o);
  EXPECT_NE(Made(kPoolA, cf::kCreatureType), 0u);
  EXPECT_EQ(St(o), 4u);
  EXPECT_EQ(rd32(o + kObjScript), Addr(cf::cedar_container_break_script));
  EXPECT_EQ(rd8(o + kObjControl) & 0x29, 0x29);
  EXPECT_EQ(rd8(o + 68), 0u);
  EXPECT_EQ(rd8(p_ + kObjState) & 0x10, 0u) << "the player let go";
}

// Rows sharing an index show what else decides. Index 6 gives the creature in area 0 and pop item
// 0 in area 1; index 3 gives item A with bits 1 and pop item 0 with bits 0; index 8 at stage 9,
// area 1 gives nothing, though index 4 there gives the creature.
TEST_F(Container, TheDropByIndexStageAreaAndThePlayersState) {
  enum Drop { kNone, kCreatureDrop, kA, kB, kPop0, kPop6 };
  struct Case {
    uint16_t n;
    uint8_t stage, area, level, bits, second, mode, nibble;
    Drop drop;
  } cases[] = {
      {12, 0, 0, 0, 0, 0, 0, 0, kNone},      {6, 0, 0, 0, 0, 0, 0, 0, kCreatureDrop}, {6, 0, 1, 0, 0, 0, 0, 0, kPop0},
      {1, 0, 0, 1, 0, 0, 0, 0, kCreatureDrop}, {3, 0, 0, 0, 1, 0, 0, 0, kA},       {3, 0, 0, 0, 0, 0, 0, 0, kPop0},
      {7, 0, 0, 3, 0, 1, 0, 0, kPop6},        {2, 0, 0, 3, 0, 1, 6, 0, kPop0},       {2, 0, 0, 3, 0, 1, 0, 5, kPop6},
      {5, 0, 0, 2, 2, 0, 0, 0, kPop0},        {8, 9, 1, 0, 0, 0, 0, 0, kNone},       {4, 9, 1, 0, 0, 0, 0, 0, kCreatureDrop},
  };
  for (const Case& c : cases) {
    SetUp();
    wr8(p_ + kPlStage, c.stage);
    wr8(p_ + kPlArea, c.area);
    wr8(p_ + 18, c.level);
    wr8(p_ + 17, c.bits);
    wr8(p_ + 59, c.second);
    wr8(p_ + kPlMode, c.mode);
    // This has to follow SetUp, which sets the nibble back to 0.
    nibble_ = c.nibble;
    const uint32_t o = Awake(c.n);
    Break(o);
    // Items A and B share a pool and a type, and only the hit routine number tells them apart (1
    // is A). The pop items are type 5, told apart by their variant.
    const uint32_t item = Made(kPoolD, cf::kItemType), pop = Made(kPoolD, 5);
    Drop got = kNone;
    if (Made(kPoolA, cf::kCreatureType)) got = kCreatureDrop;
    else if (item) got = rd16(item + kObjHitRoutine) == 1 ? kA : kB;
    else if (pop) got = rd8(pop + kObjVariant) == 6 ? kPop6 : kPop0;
    EXPECT_EQ(got, c.drop) << c.n << " stage " << int(c.stage) << " area " << int(c.area);
    if (got == kPop0 || got == kPop6) {
      // The pop item appears 16 above the container's height of 40.
      EXPECT_EQ(Y(pop), 40 + 16);
      EXPECT_TRUE(Sounded(101));
    }
  }
}

// At level 3 the item is taken even with bits 0. At level 1 it is refused with bits 4, while bits
// 1 start the form-up routine, or lead straight to level 3 when hurt and look are set.
TEST_F(Container, ItemATakenByTheLevelsAndItemBsScoreOrReset) {
  struct Case {
    uint8_t level, bits, hurt, look;
    bool given, level2, level3;
  } cases[] = {{3, 0, 0, 0, true, false, false}, {0, 0, 0, 0, false, false, false}, {1, 4, 0, 0, false, false, false},
               {1, 1, 0, 0, true, true, false},  {2, 1, 0, 0, true, false, false},  {1, 1, 1, 1, true, false, true}};
  for (const Case& c : cases) {
    SetUp();
    wr8(p_ + 18, c.level);
    wr8(p_ + 17, c.bits);
    wr8(p_ + 16, c.hurt);
    const uint32_t o = Awake(3);
    cedar_cpu.a1 = o;
    cedar_drop_item_a();
    const uint32_t item = Made(kPoolD, cf::kItemType);
    ASSERT_NE(item, 0u);
    EXPECT_EQ(Y(item), 48) << "8 up, thrown";
    EXPECT_EQ(rd16(item + kObjSpeedY), 1280u);
    wr8(item + 64, c.look);
    // The drop ran on the container and the take runs on the item, so a1 has to change in between.
    cedar_cpu.a1 = item;
    cedar_item_a_take();
    EXPECT_EQ((rd8(item + kObjState) & kObjRetiring) != 0, c.given) << int(c.level) << " " << int(c.bits);
    EXPECT_EQ(PlayerRoutine() == RoutineAt(cedar_players::cedar_player_form_up), c.level2) << int(c.level);
    // The row that starts at level 3 is left out, since ending at 3 is no change there.
    EXPECT_EQ(rd8(p_ + 18) == 3 && c.level != 3, c.level3) << int(c.level);
    EXPECT_EQ(cedar_cpu.resume, cedar_resume_script);
  }
  for (uint8_t bits : {4, 1}) {
    SetUp();
    wr8(p_ + 17, bits);
    // A non-zero start value makes the reset visible: bits 4 score 20 and keep the 77, bits 1
    // score nothing and clear it.
    Set16(cf::kWrItemWord, 77);
    const uint32_t o = Awake(3);
    cedar_cpu.a1 = o;
    cedar_drop_item_b();
    const uint32_t item = Made(kPoolD, cf::kItemType);
    cedar_cpu.a1 = item;
    cedar_item_b_take();
    EXPECT_EQ(scores_, bits == 4 ? std::vector<uint16_t>{20} : std::vector<uint16_t>{});
    EXPECT_EQ(rd16(cedar_wram(cf::kWrItemWord)), bits == 4 ? 77u : 0u);
    EXPECT_TRUE(Sounded(101));
    EXPECT_NE(rd8(item + kObjState) & kObjRetiring, 0u);
    // Landing.
    cedar_cpu.a1 = item;
    cedar_item_land();
    EXPECT_EQ(rd8(item + kObjFrame), 1u);
    EXPECT_EQ(rd16(item + kObjSpeedY), 0u);
  }
}

TEST_F(Container, ThePopItemsSound101WithPoolDEmpty) {
  const uint32_t o = Awake(3);
  // With a limit of 0 pool D hands out no record, so neither drop can make its object.
  limit_[kPoolD] = 0;
  cedar_cpu.a1 = o;
  cedar_drop_item_c();
  cedar_cpu.a1 = o;
  cedar_drop_item_d();
  EXPECT_EQ(Made(kPoolD, 5), 0u);
  int n = 0;
  // Counting, rather than asking whether 101 sounded at all, shows that each of the two drops made
  // the sound once.
  for (uint16_t s : Sounds()) n += s == 101;
  EXPECT_EQ(n, 2);
}

}  // namespace
