// The type-71 boss of stage 7 on foe_fixture.h (the collision tests and
// the second stepper given by the test): the master's take of seven parts
// sorted by address, pending while pool A is short; part 0's set-up,
// appearance (never hit), guard with its 64-pixel turn, the hit handling
// every part shares (one life point a damaging hit), the hurt reaction
// that follows another part's hit, the attack and later states, the
// defeat's burst and the flying item, retried while pool D is empty.
#include <algorithm>

#include "titles/cedar/data/boss71_data.h"
#include "titles/cedar/enemies/boss71.h"
#include "titles/cedar/enemies/chain93.h"
#include "titles/cedar/tests/arena_fixture.h"

namespace {

using namespace arenatest;
namespace ct = cedar_t71;

// The fixture stands in for the two outside steps the parts call: a collision test that hits the
// one part a test names, and a script stepper that reports its end at once. The parts share their
// life, busy and hit-shot bytes in work RAM, so a test drives them with Pass, lowest address
// first, when the order of their writes matters, and with Frame when part 0 alone is enough.
class Boss71 : public ArenaFoes {
 protected:
  void SetUp() override {
    ArenaFoes::SetUp();
    Camera(2900, 0);
    Player(2900, 40);
    collided_.clear();
    hit_on_ = 0;
    damaging_ = true;
    Hook("cedar_obj_collide", [this] {
      const uint32_t o = cedar_cpu.a1;
      collided_.push_back(o);
      if (o != hit_on_) return;
      hit_on_ = 0;
      wr8(o + obj_motion, rd8(o + obj_motion) | 8);
      if (damaging_) {
        wr8(o + obj_hit_flags, rd8(o + obj_hit_flags) | 0x10);
        wr8(o + obj_hp, 0);  // a shot of any power
      }
      wr8(o + obj_serial, serial_);
    });
    // The scripts end at once.
    Hook("cedar_anim2_step", [] { set_w(cedar_cpu.d0, 1); });
    // Well above the seven objects the master needs, so its take succeeds at once unless a test
    // lowers the count.
    Set8(kCedarPools[kPoolA].free_count, 30);
  }
  // The master placed and run: the seven parts, part 0 first.
  std::vector<uint32_t> Boss() {
    master_ = Place(kPoolA, cedar_t71_master_setup, 3000, 100);
    std::vector<uint32_t> parts;
    for (uint32_t k = 0; k < ct::kParts; ++k) parts.push_back(rd32(cedar_wram(kWrGroupSorted + 4 * k)));
    return parts;
  }
  // The boss come in: every part set up, part 0 through its appearance.
  std::vector<uint32_t> Guarding() {
    const std::vector<uint32_t> parts = Boss();
    // One pass sets the parts up, two play part 0's appearance and the fourth brings it to the
    // guard.
    for (int k = 0; k < 4; ++k) Pass(parts);
    EXPECT_EQ(Sub(parts[0]), ct::kGuard);
    return parts;
  }
  // One frame of the parts, in order; the next frame a collision frame
  // when `collide`.
  void Pass(const std::vector<uint32_t>& parts, bool collide = false) {
    if (collide) BeatNext(0);
    Copy();
    for (uint32_t o : parts) {
      // A part can free itself in an earlier pass, and its address stays in the list; without this
      // check its cleared code would be called.
      if (rd8(o + obj_state) == 0 || rd32(o + obj_code) == 0) continue;
      cedar_cpu.a1 = o;
      cedar_cpu.d7 = 0;
      cedar_routine_at(rd32(o + obj_code))();
    }
  }
  static uint8_t Life() { return W8(ct::kWrLife); }

  // An address of 0 in hit_on_ means that no part is to be hit.
  uint32_t master_ = 0, hit_on_ = 0;
  uint8_t serial_ = 0x21;
  bool damaging_ = true;
  std::vector<uint32_t> collided_;
};

TEST_F(Boss71, TheMasterWaitsForSevenFreeObjectsThenSortsThemAndGivesEachItsCode) {
  Set8(kCedarPools[kPoolA].free_count, 6);
  const uint32_t m = Place(kPoolA, cedar_t71_master_setup, 3000, 100);
  EXPECT_NE(rd8(m + obj_state) & kObjSetupPending, 0u) << "pending while pool A is short";
  // The take is all or nothing: with six objects free, not one part is made.
  EXPECT_EQ(OfType(kPoolA, ct::kType).size(), 0u);
  Set8(kCedarPools[kPoolA].free_count, 7);
  cedar_cpu.a1 = m;
  cedar_t71_master_setup();
  EXPECT_TRUE(Freed(m)) << "its work done";
  std::vector<uint32_t> parts;
  for (uint32_t k = 0; k < ct::kParts; ++k) parts.push_back(rd32(cedar_wram(kWrGroupSorted + 4 * k)));
  // The codes are handed out by place in the sorted list, so the part at the lowest address gets
  // part 0's code and runs first in a pass.
  EXPECT_TRUE(std::is_sorted(parts.begin(), parts.end()));
  for (size_t k = 0; k < parts.size(); ++k) {
    SCOPED_TRACE(k);
    const uint32_t o = parts[k];
    EXPECT_EQ(rd32(o + obj_code), RoutineAt(cedar_t71_codes[k]));
    EXPECT_EQ(rd8(o + obj_family), ct::kType);
    EXPECT_EQ(rd8(o + obj_plain), 1u);
    EXPECT_EQ(rd16(o + obj_state_offset), 0u);
    EXPECT_EQ(St(o), 0u);
  }
  EXPECT_EQ(rd32(parts[0] + obj_code), RoutineAt(cedar_t71_part0));
  EXPECT_EQ(rd16(parts[0] + obj_x + 2), 3000u) << "part 0 at the master's place";
}

TEST_F(Boss71, PartZeroSetsTheSharedStateUpAndComesInUnhitFacingThePlayer) {
  Player(3200, 40);
  const std::vector<uint32_t> parts = Boss();
  const uint32_t z = parts[0];
  // Stale values, so that the zeros checked below must have been written by part 0: the busy byte
  // by its set-up, the moved byte by the time its appearance script is set.
  Set8(ct::kWrBusy, 9);
  Set8(ct::kWrMoved, 9);
  Pass(parts);
  EXPECT_EQ(Count(ct::kType), 1u) << "part 0 alone counts";
  EXPECT_EQ(Life(), 14u);
  EXPECT_EQ(W8(ct::kWrMark), 255u);
  EXPECT_EQ(W8(ct::kWrBusy), 0u);
  EXPECT_EQ(rd8(z + obj_hp), 2u);
  EXPECT_EQ(rd8(z + obj_hit_flags), 6u);
  EXPECT_EQ(rd8(z + obj_kind), 'B');
  EXPECT_EQ(rd8(z + obj_variant), 1u);
  EXPECT_EQ(rd8(z + obj_pattern), 4u);
  EXPECT_EQ(rd32(z + obj_frames), Addr(ct::cedar_frames_t71));
  EXPECT_EQ(St(z), ct::kLive);
  // Collision frames on purpose: an empty log then comes from the appearance and not from the
  // beat.
  for (int k = 0; k < 2; ++k) Pass(parts, true);
  EXPECT_EQ(rd32(z + obj_script), Addr(ct::cedar_script_t71_appear));
  EXPECT_EQ(W8(ct::kWrMoved), 0u);
  EXPECT_EQ(rd8(z + obj_motion), ct::kFaceRight) << "the player right of it";
  EXPECT_TRUE(collided_.empty()) << "no part is hit while part 0 comes in";
  // Part 0 reaches the guard in this pass, before the others run, so only its own absence from the
  // log is checked.
  Pass(parts, true);
  EXPECT_EQ(Sub(z), ct::kGuard);
  EXPECT_EQ(rd8(z + ct::kPartSeen), 14u);
  EXPECT_EQ(std::count(collided_.begin(), collided_.end(), z), 0) << "its appearance's last step";
}

TEST_F(Boss71, EveryDamagingHitOnAnyPartCostsOneLifePointWhateverItsPower) {
  const std::vector<uint32_t> parts = Guarding();
  // Part 0 comes twice, the second time to show that the first hit rearmed it. The shared life
  // goes 14, 13, 12, 11, 10.
  for (size_t k : {size_t(0), size_t(3), size_t(6), size_t(0)}) {
    SCOPED_TRACE(k);
    const uint8_t before = Life();
    hit_on_ = parts[k];
    // A fresh serial for each hit keeps the hit-shot check from passing on the value left by the
    // one before.
    ++serial_;
    Pass(parts, true);
    EXPECT_EQ(Life(), before - 1);
    EXPECT_EQ(rd8(parts[k] + obj_hp), 2u) << "restored";
    EXPECT_EQ(rd8(parts[k] + obj_hit_flags), 6u) << "rearmed";
    EXPECT_EQ(rd8(parts[k] + obj_motion) & 8, 0u);
    EXPECT_EQ(W8(ct::kWrHitShot), serial_);
    EXPECT_EQ(rd32(parts[k] + obj_script), Addr(ct::cedar_script_t71_hurt));
  }
  // A hit without damage rearms and costs nothing.
  damaging_ = false;
  hit_on_ = parts[2];
  const uint8_t before = Life();
  Pass(parts, true);
  EXPECT_EQ(Life(), before);
}

TEST_F(Boss71, AnotherPartsHitMakesPartZeroPlayItsHurtScriptAndTakeTheShotSerial) {
  const std::vector<uint32_t> parts = Guarding();
  const uint32_t z = parts[0];
  hit_on_ = parts[4];
  serial_ = 0x5a;
  // Part 0 runs first: it sees the hit on its next frame.
  Pass(parts, true);
  EXPECT_EQ(rd8(z + ct::kPartSeen), 14u);
  EXPECT_NE(rd32(z + obj_script), Addr(ct::cedar_script_t71_hurt));
  Pass(parts);
  EXPECT_EQ(rd32(z + obj_script), Addr(ct::cedar_script_t71_hurt));
  EXPECT_EQ(rd8(z + obj_serial), 0x5a);
  EXPECT_EQ(rd8(z + ct::kPartSeen), 13u);
}

TEST_F(Boss71, TheFacingKeepsItsSideUntilThePlayerIs64Past) {
  // The part stands at 3000. Facing left, it holds with the player at 3063 and turns at 3064;
  // facing right, it holds at 2936 and turns only at 2935, so the two edges are one pixel apart.
  // In the last two rows the player is on the side already faced.
  struct Case {
    uint8_t facing;
    int16_t player;
    uint8_t after;
  } const cases[] = {
      {ct::kFaceLeft, 3063, ct::kFaceLeft},  {ct::kFaceLeft, 3064, ct::kFaceRight},
      {ct::kFaceRight, 2936, ct::kFaceRight}, {ct::kFaceRight, 2935, ct::kFaceLeft},
      {ct::kFaceRight, 3010, ct::kFaceRight}, {ct::kFaceLeft, 2990, ct::kFaceLeft},
  };
  const std::vector<uint32_t> parts = Guarding();
  const uint32_t z = parts[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    wr16(z + obj_x + 2, 3000);
    // Set again for each row, since an earlier row may have turned the part.
    wr8(z + obj_motion, c.facing);
    wr8(z + obj_substate2, 9);  // no attack step moving it
    Player(c.player, 40);
    BeatNext(0);
    Frame(cedar_t71_part0, z);
    EXPECT_EQ(rd8(z + obj_motion), c.after);
  }
}

TEST_F(Boss71, TheAttackMovesTowardThePlayerThenTheLaterStatesLeadBackToTheGuard) {
  Player(3300, 40);
  const std::vector<uint32_t> parts = Guarding();
  const uint32_t z = parts[0];
  wr8(z + obj_motion, ct::kFaceRight);
  Frame(cedar_t71_part0, z);
  EXPECT_EQ(W8(ct::kWrMoved), 1u);
  EXPECT_EQ(W8(ct::kWrBusy), 255u);
  const uint16_t x0 = rd16(z + obj_x + 2);
  const int moved = RunUntil(cedar_t71_part0, z, [&] { return Sub(z) == 4; }, 500);
  EXPECT_GT(rd16(z + obj_x + 2), x0) << "toward the player";
  EXPECT_LT(moved, 500);
  EXPECT_EQ(W8(ct::kWrBusy), 0u);
  // A sub-state is logged only when it differs from the last one logged, so one held for many
  // frames appears once.
  std::vector<uint8_t> states;
  RunUntil(cedar_t71_part0, z, [&] {
    if (states.empty() || states.back() != Sub(z)) states.push_back(Sub(z));
    return Sub(z) == ct::kGuard;
  }, 1000);
  EXPECT_EQ(states, (std::vector<uint8_t>{4, 6, 8, 10, 2}));
}

TEST_F(Boss71, TheDefeatBurstsThenDropsTheFlyingItemOnceAPoolDObjectIsFree) {
  const std::vector<uint32_t> parts = Guarding();
  const uint32_t z = parts[0];
  // Fourteen hits, two on each part, use up the fourteen life points.
  for (int k = 0; k < 14; ++k) {
    hit_on_ = parts[size_t(k % 7)];
    Pass(parts, true);
  }
  EXPECT_EQ(Life(), 0u);
  // The last hit falls on part 6, after part 0 has run in that pass, so part 0 finds the life at
  // zero only in this one.
  Pass(parts);
  EXPECT_EQ(St(z), ct::kDeath);
  for (size_t k = 1; k < parts.size(); ++k) EXPECT_TRUE(Freed(parts[k])) << k;
  limit_[kPoolD] = 0;
  const int n = RunUntil(cedar_t71_part0, z, [&] { return St(z) == ct::kDrop; }, 200);
  EXPECT_EQ(Count(84), 16u) << "the burst";
  EXPECT_LT(n, 200);
  // Two frames without an object show that the drop is tried again; the type count stays at 1
  // meanwhile.
  Frame(cedar_t71_part0, z);
  Frame(cedar_t71_part0, z);
  EXPECT_FALSE(Freed(z)) << "waits for pool D";
  EXPECT_EQ(Count(ct::kType), 1u);
  limit_.clear();
  // Read before the next frame, which frees part 0 as it drops the item.
  const int16_t x = int16_t(rd16(z + obj_x + 2)), y = int16_t(rd16(z + obj_y + 2));
  Frame(cedar_t71_part0, z);
  EXPECT_TRUE(Freed(z));
  EXPECT_EQ(Count(ct::kType), 0u);
  const std::vector<uint32_t> items = OfType(kPoolD, 3);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(int16_t(rd16(items[0] + obj_x + 2)), x);
  EXPECT_EQ(int16_t(rd16(items[0] + obj_y + 2)), y + 16);
  EXPECT_EQ(rd8(items[0] + obj_plain), 1u);
}

TEST_F(Boss71, APartComingInAfterTheDefeatGoesStraightToTheItemDrop) {
  const std::vector<uint32_t> parts = Boss();
  Pass(parts);
  // Cleared after the first pass because part 0's set-up writes 14 there and would undo an earlier
  // zero.
  Set8(ct::kWrLife, 0);
  Frame(cedar_t71_part0, parts[0]);
  EXPECT_EQ(St(parts[0]), ct::kDrop);
  Frame(cedar_t71_part0, parts[0]);
  EXPECT_TRUE(Freed(parts[0]));
  EXPECT_EQ(OfType(kPoolD, 3).size(), 1u);
}

TEST_F(Boss71, TheScriptsHoldTheirPatternsTicksAndLoopCounts) {
  // {script, byte, value}: frames are {ticks, pattern, 0, 0, box, hit box, box 2, size};
  // 251 n sets the loop count, 250 loops back, 240 ends.
  struct Case {
    const uint8_t* script;
    // The offsets follow the entry sizes: a frame takes eight bytes, a 251 entry two and a 250
    // entry six. The appearance thus has frames at 0, 10 and 18, its loop count at 8, the loop
    // back at 26 and the end at 32.
    int at;
    uint8_t value;
  } const cases[] = {
      {ct::cedar_script_t71_appear, 0, 20}, {ct::cedar_script_t71_appear, 1, 4},
      {ct::cedar_script_t71_appear, 5, 150}, {ct::cedar_script_t71_appear, 7, 51},
      {ct::cedar_script_t71_appear, 8, 251}, {ct::cedar_script_t71_appear, 9, 5},
      {ct::cedar_script_t71_appear, 10, 3}, {ct::cedar_script_t71_appear, 11, 2},
      {ct::cedar_script_t71_appear, 18, 3}, {ct::cedar_script_t71_appear, 19, 4},
      {ct::cedar_script_t71_appear, 26, 250}, {ct::cedar_script_t71_appear, 32, 240},
      {ct::cedar_script_t71_hurt, 0, 251}, {ct::cedar_script_t71_hurt, 1, 3},
      {ct::cedar_script_t71_hurt, 2, 3}, {ct::cedar_script_t71_hurt, 3, 3},
      {ct::cedar_script_t71_hurt, 10, 3}, {ct::cedar_script_t71_hurt, 11, 2},
      {ct::cedar_script_t71_hurt, 18, 250}, {ct::cedar_script_t71_hurt, 24, 240},
  };
  for (const Case& c : cases) EXPECT_EQ(c.script[c.at], c.value) << c.at;
}

}  // namespace
