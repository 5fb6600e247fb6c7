// ALDER's small enemies (list C) at work-RAM level: the manager's list-wide
// rules and the worked examples of the kinds, in a zeroed world with two
// players in play, objects placed as their spawners place them.
#include "shell/system/debug_print.h"
#include "titles/alder/tests/enemy_test_support.h"

namespace {

using enemytest::World;

// Gives the work-RAM address of slot i: the base in cpu.a5, plus the list's offset to its first
// slot, plus i whole slots. The index is not checked against l.slots, so callers keep it below
// that count.
uint32_t Slot(const ObjectListGeometry& l, uint32_t i) { return cpu.a5 + l.first_slot + i * l.slot_bytes; }

// ---- The manager -----------------------------------------------------------------------------------

TEST(AlderSmallEnemyList, AHeldFrameRunsAndDrawsNothing) {
  // Each row raises one hold condition and leaves the other two at their playing values, so a hold
  // that stops working shows up in its own row. Game state 3 is the playing value; the last row
  // holds by state 4 alone.
  struct Case {
    uint16_t freeze_word;
    uint8_t freeze_byte;
    uint16_t game_state;
  };
  for (const Case& c : {Case{1, 0, 3}, Case{0, 1, 3}, Case{0, 0, 4}}) {
    World w;
    const uint32_t flyer = World::C(3, 0, 300, 100);
    const uint32_t shot = World::D(11, 0, 300, 60);
    // Direction 0 is straight down, which is why the shot is followed by its Y and the flyer by
    // its X.
    wr8(shot + kObjDirection, 0);
    kit::SetTable(shot, alder_step_table32(0x200));
    const uint32_t clock = World::A(79, 0, 0, 0);
    // Three frames take the objects past their set-up, so the positions read next belong to
    // objects already in motion.
    World::Frames(3);
    const uint32_t fx = rd32(flyer + kObjX), sy = rd32(shot + kObjY), count = rd16(clock + 0x20);
    alder_lists_stop_flag = c.freeze_word;
    alder_game_frozen = c.freeze_byte;
    wr16(cpu.a5 + kGameState, c.game_state);
    // Two held frames, not one: the count after release must be exactly one lower than before the
    // hold, so a clock that ran on unseen would come out up to three lower.
    World::Frames(2);
    EXPECT_EQ(rd32(flyer + kObjX), fx);
    EXPECT_EQ(rd32(shot + kObjY), sy);
    EXPECT_EQ(rd16(clock + 0x20), count);
    EXPECT_FALSE(World::Queued(flyer));
    EXPECT_FALSE(World::Queued(shot));
    EXPECT_EQ(alder_walk_flag, 1) << "the pass flag stays set after a held walk";
    // Released, everything goes on from where it stood.
    alder_lists_stop_flag = 0;
    alder_game_frozen = 0;
    wr16(cpu.a5 + kGameState, 3);
    World::Frames(1);
    EXPECT_NE(rd32(flyer + kObjX), fx);
    EXPECT_NE(rd32(shot + kObjY), sy);
    EXPECT_EQ(rd16(clock + 0x20), count - 1);
    EXPECT_TRUE(World::Queued(flyer));
    EXPECT_EQ(alder_walk_flag, 0);
  }
}

// A wipe is not the same as a kill by shots: both objects go to state 4, but the score separates
// them. Scores read as decimal digits in hex, so 0x100 is one hundred points, here the flyer's
// alone.
TEST(AlderSmallEnemyList, TheWipeDestroysEveryActiveObjectThatFrame) {
  World w;
  const uint32_t flyer = World::C(3, 0, 300, 100);
  const uint32_t dart = World::C(6, 4, 300, 160);
  wr8(dart + kObjDirection, 24);
  World::Frames(2);
  // Both objects must be in their running state 2 before the wipe byte is set; otherwise the test
  // would be looking at a wipe during set-up.
  ASSERT_EQ(World::State(flyer), 2u);
  ASSERT_EQ(World::State(dart), 2u);
  alder_kind2_state.wipe = 1;
  World::Frames(1);
  // Both ran their destroyed state in the frame of the wipe; only the
  // flyer scores while the wipe byte is set.
  EXPECT_EQ(World::State(flyer), 4u);
  // Sub-state 2 shows that the destroyed state has already run once. State 4 alone would also fit
  // an object that was marked in this frame and had its first destroyed run in the next.
  EXPECT_EQ(rd8(flyer + kObjSubState), 2u);
  EXPECT_EQ(rd8(flyer + kObjActive), 2u);
  EXPECT_EQ(World::State(dart), 4u);
  EXPECT_EQ(rd8(dart + kObjSubState), 2u);
  EXPECT_EQ(World::Score(0), 0x100u);
}

TEST(AlderSmallEnemyList, TheObjectClearFreesEverySlotInOrderUnrun) {
  World w;
  // Three lists get different numbers of objects, 5, 4 and 3, so the slot numbers expected from
  // the allocators further down can be told apart.
  for (uint32_t i = 0; i < 5; ++i) World::C(3, 0, 100 + 40 * i, 100);
  for (uint32_t i = 0; i < 4; ++i) World::A(79, 0, 0, 0);
  for (uint32_t i = 0; i < 3; ++i) kit::SetTable(World::D(11, 0, 100, 100), alder_step_table32(0x200));
  World::Frames(1);
  // The clear takes effect during the next frame. It has to free the slots without running the
  // objects, which the empty draw buckets at the end confirm.
  wr8(cpu.a5 + kObjectClear, 1);
  World::Frames(1);
  for (const ObjectListGeometry* l : {&kListA, &kListC, &kListD}) {
    EXPECT_EQ(rd8(cpu.a5 + l->free_count), l->slots);
    for (uint32_t i = 0; i < l->slots; ++i) EXPECT_EQ(rd8(Slot(*l, i) + kObjActive), 0u);
  }
  // List A frees in slot order: the last slot freed is taken first.
  wr8(cpu.a5 + kObjectClear, 0);
  // The allocator leaves the address of the slot it took in cpu.a4. Four list-A objects were
  // placed, so slot 3 was the last one freed and comes back first.
  alder_obj_alloc_a();
  EXPECT_EQ(cpu.a4, Slot(kListA, 3));
  alder_obj_alloc_c();
  // List C gives back slot 0 although five objects were placed in it. Its order after a clear is
  // therefore not list A's, and code that relies on slot order must treat the lists separately.
  EXPECT_EQ(cpu.a4, Slot(kListC, 0));
  // The 64 draw buckets lie 256 bytes apart and the first word of each is checked. A non-zero word
  // would mean that something was still queued for drawing in the frame of the clear.
  for (uint32_t b = 0; b < 64; ++b) EXPECT_EQ(rd16(WorkRamAddr(kDrawBuckets + 256 * b)), 0u) << b;
}

TEST(AlderSmallEnemyList, PastTheBossTimeEveryObjectHasNoHitPointsLeft) {
  World w;
  const uint32_t walker = World::C(22, 0, 300, 100);
  World::Frames(1);
  // Confirms that the walker has hit points after its set-up, so the zero at the end can come from
  // the timer and not from a walker that never received any.
  ASSERT_GT(World::Hp(walker), 0);
  wr16(cpu.a5 + kScene, 2);
  alder_kind2_state.timer_limit = 3600;
  // The limit itself is still inside the boss time: at 3600 of 3600 the walker keeps its hit
  // points, and at 3601 they are gone. The comparison is strictly greater than.
  alder_kind2_state.timer_elapsed = 3600;
  World::Frames(1);
  EXPECT_GT(World::Hp(walker), 0);
  alder_kind2_state.timer_elapsed = 3601;
  World::Frames(1);
  EXPECT_EQ(World::Hp(walker), 0);
}

std::string g_diagnostics;
// The sink receives just the text, so the messages are gathered in a global. They are appended,
// which is what lets the test count repeats; a test that uses it has to clear the string first.
void Capture(const char* text) { g_diagnostics += text; }

// A kind past a table leaves a list-A or list-C object idle and frees a
// list-D object, with one diagnostic each.
TEST(AlderSmallEnemyList, KindsPastTheTablesAreReportedOnce) {
  World w;
  const DiagnosticSink old = GetDiagnosticSink();
  SetDiagnosticSink(Capture);
  g_diagnostics.clear();
  const uint32_t c = World::C(200, 0, 300, 100);
  const uint32_t a = World::A(84, 0, 300, 100);
  const uint32_t d = World::D(33, 0, 300, 100);
  // Three frames give the objects left idle in lists A and C three chances to be reported, so a
  // message repeated every frame would be caught.
  World::Frames(3);
  // The former sink goes back before the checks, so nothing after this point adds to the captured
  // text.
  SetDiagnosticSink(old);
  EXPECT_EQ(rd8(c + kObjActive), 0x81u);
  EXPECT_EQ(World::State(c), 0u);
  EXPECT_EQ(rd8(a + kObjActive), 1u);
  EXPECT_EQ(rd8(d + kObjActive), 0u);
  EXPECT_EQ(rd8(cpu.a5 + kListD.free_count), kListD.slots);
  for (const char* what : {"list C has no kind 200", "list A has no kind 84", "list D has no kind 33"}) {
    // The second search starts one character after the first match and must find nothing. If the
    // text is missing altogether, at is npos and at + 1 wraps to 0; the second search then also
    // fails to find it, and just the first check reports.
    const size_t at = g_diagnostics.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    EXPECT_EQ(g_diagnostics.find(what, at + 1), std::string::npos) << what;
  }
}

TEST(AlderSmallEnemyList, ThePeriodicLatchActsEvery64thFrame) {
  World w;
  alder_c_vars.latch_count = 6;
  for (uint32_t frame = 0; frame < 256; ++frame) {
    // The latch is cleared before every call, so a 1 left by frame 0 cannot pass for a new one at
    // frame 1. The loop covers all 256 values of the byte counter; frames 0, 64, 128 and 192 arm
    // it.
    alder_c_vars.latch_armed = 0;
    wr8(cpu.a5 + kPlayFrame, frame);
    alder_periodic_spawn_check();
    EXPECT_EQ(alder_c_vars.latch_armed, frame % 64 == 0 ? 1 : 0) << frame;
  }
}

TEST(AlderSmallEnemyList, LinksResolveToLiveObjectsOnly) {
  World w;
  const uint32_t live = World::C(0, 0, 100, 100);
  const uint32_t freed = World::C(0, 0, 100, 100);
  // The free routine takes its object from cpu.a6. The slot stays a proper slot address
  // afterwards, so the zero expected for its link below depends on the slot being inactive, not on
  // the address being malformed.
  cpu.a6 = freed;
  alder_obj_free_c();
  struct Case {
    uint32_t link, resolved;
  };
  // A link resolves when it names the exact start of an active slot or a player record. Every
  // other row must give 0, which callers can test as "no object".
  const Case cases[] = {
      {0, 0},
      {alder_link_of(live), live},
      {alder_link_of(freed), 0},
      {alder_link_of(live + 4), 0},                   // inside a slot
      {alder_link_of(cpu.a5 + 0x100), 0},            // no list
      {alder_link_of(kit::Record(1)), kit::Record(1)},  // a player record
  };
  for (const Case& c : cases) EXPECT_EQ(alder_link_resolve(c.link), c.resolved) << std::hex << c.link;
}

// ---- Kinds 3, 5, 6 ------------------------------------------------------------------------------

// Kills the objects with shots at their positions (one frame), then lets
// the destroyed states run.
void ShootDown(const std::vector<uint32_t>& objects, int32_t damage = 1) {
  // All shots are placed before the frame runs, so several objects are hit in the same frame. Each
  // call costs two frames in total, which matters to tests that count frames around it.
  for (uint32_t o : objects) World::Shot(kit::Px(o), kit::Py(o), damage);
  World::Frames(1);
  // The shots go before the second frame. Left in place, they could strike whatever the destroyed
  // state leaves behind, such as the wreck of kind 7 with its fresh 10 hit points.
  World::ClearShots();
  World::Frames(1);
}

// The same three flyers are run twice, once all shot down and once with the third flying off. A
// member that leaves alive spoils the group's item but not the points for the others.
TEST(AlderGroupFlyers, TheLastOfAGroupDropsOneItemUnlessOneLeaves) {
  for (const bool one_leaves : {false, true}) {
    World w;
    std::vector<uint32_t> flyers;
    for (int32_t i = 0; i < 3; ++i) {
      flyers.push_back(World::C(3, 0, 200 + 60 * i, 100));
      // The word at +0x4e holds the number of members in its high byte and the group number in its
      // low byte: 0x0305 is group 5 with three members.
      wr16(flyers.back() + 0x4e, 0x0305);
    }
    World::Frames(1);
    EXPECT_EQ(alder_group_counter(5), 3);
    if (one_leaves) {
      // Moved to x 600 the flyer is off the screen and frees itself within two frames. It is then
      // dropped from the vector, so the loop below shoots the remaining two.
      kit::SetPx(flyers[2], 600);
      World::Frames(2);
      EXPECT_EQ(rd8(flyers[2] + kObjActive), 0u);
      flyers.pop_back();
    }
    for (uint32_t f : flyers) {
      ShootDown({f});
      // No item may appear before the last kill. The last flyer in the vector is exempt here
      // because the outcome after it differs between the two runs and is checked once the loop is
      // done.
      EXPECT_TRUE(World::Live(kListF, 3).empty() || f == flyers.back());
    }
    const std::vector<uint32_t> items = World::Live(kListF, 3);
    // Stops the test on a wrong count, so items[0] below is not read from an empty vector.
    ASSERT_EQ(items.size(), one_leaves ? 0u : 1u);
    if (!one_leaves) {
      EXPECT_EQ(rd8(items[0] + kObjSubKind), 0u);
    }
    EXPECT_EQ(World::Score(0), one_leaves ? 0x200u : 0x300u);
  }
}

// Every group number keeps its own count: a group of two numbered 26 drops
// its item when its second member goes down, whatever group 27 does.
TEST(AlderGroupFlyers, EveryGroupNumberKeepsItsOwnCount) {
  World w;
  std::vector<uint32_t> two, three;
  for (int32_t i = 0; i < 2; ++i) {
    two.push_back(World::C(3, 0, 200 + 60 * i, 100));
    // 0x021a is group 26 with two members, and 0x031b below is group 27 with three. Both numbers
    // lie beyond the 26 counters that the play reset clears.
    wr16(two.back() + 0x4e, 0x021a);
  }
  for (int32_t i = 0; i < 3; ++i) {
    three.push_back(World::C(3, 0, 200 + 60 * i, 160));
    wr16(three.back() + 0x4e, 0x031b);
  }
  World::Frames(1);
  EXPECT_EQ(alder_group_counter(26), 2);
  EXPECT_EQ(alder_group_counter(27), 3);
  // The kills alternate between the groups on purpose. With a shared count, the kills of group 27
  // and group 26 would add up and an item would fall too early.
  ShootDown({three[0]});
  EXPECT_TRUE(World::Live(kListF, 3).empty()) << "group 27's first kill drops nothing";
  ShootDown({two[0]});
  EXPECT_TRUE(World::Live(kListF, 3).empty());
  ShootDown({two[1]});
  EXPECT_EQ(World::Live(kListF, 3).size(), 1u) << "group 26 is complete";
  // Two members go down in the same frame and must both be counted. The first item is still live,
  // so the total becomes two.
  ShootDown({three[1], three[2]});
  EXPECT_EQ(World::Live(kListF, 3).size(), 2u) << "and so is group 27";
}

// The play reset clears the counters of groups 0-25 only.
TEST(AlderGroupFlyers, ThePlayResetClearsTheFirst26Counters) {
  World w;
  alder_group_counter(25) = 4;
  alder_group_counter(26) = 5;
  alder_c_shared_clear();
  EXPECT_EQ(alder_group_counter(25), 0);
  EXPECT_EQ(alder_group_counter(26), 5);
  // The clear leaves this counter at 5, so the test takes its own value out again by hand.
  alder_group_counter(26) = 0;
}

TEST(AlderHomingDarts, ASubKindZeroDartTakesNoDamageForThirteenFrames) {
  World w;
  const uint32_t dart = World::C(6, 0, 300, 100);
  wr8(dart + kObjDirection, 24);
  const uint32_t shot = World::Shot(300, 100, 1);
  int frame = 0;
  while (World::State(dart) == 0 || World::State(dart) == 2) {
    // The dart moves, so the shot is put back on it before every frame. A frame without damage is
    // then due to the dart's protection and not to a miss.
    kit::Place(shot, kit::Px(dart), kit::Py(dart));
    World::Frames(1);
    ++frame;
    // Bounds the loop: a dart that never takes damage fails the test here instead of running for
    // ever.
    ASSERT_LT(frame, 40);
  }
  // Thirteen frames pass without effect and the fourteenth kills. The points follow one frame
  // later, when the destroyed state first runs, hence the score of 0 just below.
  EXPECT_EQ(frame, 14);
  EXPECT_EQ(World::Score(0), 0u);
  World::Frames(1);
  EXPECT_EQ(World::Score(0), 0x100u);
}

TEST(AlderHomingDarts, ADartTurnsTheShortWayAndBackwardFromStraightOpposite) {
  struct Case {
    uint32_t direction;
    int32_t px, py;  // the target relative to the dart
    uint32_t after;
  };
  // A full turn has 32 directions: 0 down, 8 right, 16 up, 24 left. The distance is taken modulo
  // 32: from 24 to 0 it is 8, so the dart steps +1 to 25; from 8 to 24 it is exactly 16, and that
  // tie goes to -1, giving 7.
  const Case cases[] = {
      {24, 0, 100, 25},    // straight down from facing left: 8 steps round, +1
      {8, -100, 0, 7},     // straight left from facing right: opposite, -1
      {0, 100, 0, 1},      // right from down: +1
      {4, 100, 50, 5},     // already close: one step
  };
  for (const Case& c : cases) {
    World w;
    const uint32_t dart = World::C(6, 4, 240, 120);
    wr8(dart + kObjDirection, c.direction);
    // Both players stand on the same spot, so the result does not depend on which of them the dart
    // picks.
    World::Player(0, 240 + c.px, 120 + c.py);
    World::Player(1, 240 + c.px, 120 + c.py);
    World::Frames(1);  // set-up
    // The wait ends at the first change, so the check sees a single step. In each row the expected
    // direction differs from the starting one, so a dart that does not turn within 10 frames fails
    // as well.
    World::FramesUntil([&] { return rd8(dart + kObjDirection) != c.direction; }, 10);
    EXPECT_EQ(rd8(dart + kObjDirection), c.after) << c.direction;
  }
}

// ---- Kind 7 -----------------------------------------------------------------------------------------

TEST(AlderLargeGunship, TheFirstKillLeavesAWreckAndTheSecondAnItem) {
  World w;
  const uint32_t body = World::C(7, 0, 380, 100);
  World::Frames(1);
  ASSERT_EQ(World::Hp(body), 100);
  // The damage of 200 exceeds the body's 100 hit points, yet it does not carry over: the wreck
  // starts with its own 10, and the kill and the wreck score 0x400 each.
  ShootDown({body}, 200);
  EXPECT_EQ(World::Score(0), 0x400u);
  EXPECT_EQ(World::State(body), 4u);
  EXPECT_EQ(rd8(body + kObjSubState), 2u);
  EXPECT_EQ(World::Hp(body), 10);
  // The word at +0x60 is the wreck's time, 60 frames from here. The next test lets it run out.
  EXPECT_EQ(rd16(body + 0x60), 60u);
  EXPECT_TRUE(World::Live(kListF, 5).empty());
  // The wreck drifts left and sinks.
  const uint32_t x = rd32(body + kObjX), y = rd32(body + kObjY);
  World::Frames(10);
  // Positions carry 16 fraction bits: 0x8000 is half a pixel and 0x4000 a quarter. Ten frames move
  // the wreck 5 pixels left and 2.5 pixels down.
  EXPECT_EQ(rd32(body + kObjX), x - 10 * 0x8000);
  EXPECT_EQ(rd32(body + kObjY), y + 10 * 0x4000);
  ShootDown({body}, 200);
  EXPECT_EQ(World::Score(0), 0x800u);
  EXPECT_EQ(rd8(body + kObjSubState), 4u);
  EXPECT_EQ(World::Live(kListF, 5).size(), 1u);
}

TEST(AlderLargeGunship, AnUnshotWreckExplodesWithAnItemAndNoPoints) {
  World w;
  const uint32_t body = World::C(7, 0, 380, 100);
  World::Frames(1);
  ShootDown({body}, 200);
  // Sixty frames use up the wreck's time exactly. It goes to the same sub-state 4 with the same
  // item as a wreck that is shot, but the score stays at the first 0x400.
  World::Frames(60);
  EXPECT_EQ(World::Score(0), 0x400u);
  EXPECT_EQ(rd8(body + kObjSubState), 4u);
  EXPECT_EQ(World::Live(kListF, 5).size(), 1u);
  // The explosion holds its slot for a while after the item has dropped; the slot is free again
  // once these 51 frames have passed.
  World::Frames(51);
  EXPECT_EQ(rd8(body + kObjActive), 0u);
}

// ---- Kinds 8, 9, 10 ---------------------------------------------------------------------------------

TEST(AlderLauncherPod, OnlyThePodTheStateBlockNamesLosesHitPoints) {
  for (const uint32_t vulnerable : {1u, 2u}) {
    World w;
    alder_kind2_state.vulnerable_pod = uint8_t(vulnerable);
    const uint32_t pod = World::C(8, 0, 0, 0);
    // The byte at +0x6c is the pod's own number. It stays 1 in both runs while the state block
    // names pod 1 and then pod 2, so the same hit counts once and is ignored once.
    wr8(pod + 0x6c, 1);
    // The pod shows itself in its pause after the first burst.
    ASSERT_GT(World::FramesUntil([&] { return rd8(pod + kObjVisible) != 0; }, 200), 0);
    const int32_t hp = World::Hp(pod);
    ASSERT_GT(hp, 0);
    World::Shot(kit::Px(pod), kit::Py(pod), 5);
    World::Frames(1);
    EXPECT_EQ(World::Hp(pod), vulnerable == 1 ? hp - 5 : hp) << vulnerable;
    // The active byte follows the same rule: 0x81 for the pod that can be hurt and 0x83 for the
    // other.
    EXPECT_EQ(rd8(pod + kObjActive), vulnerable == 1 ? 0x81u : 0x83u);
  }
}

TEST(AlderLauncherPod, APodInListBFreesItsSlotThere) {
  World w;
  alder_kind2_state.vulnerable_pod = 1;
  const uint32_t pod = World::Spawn(alder_obj_alloc_b, 8, 0, 0, 0, 0x81);
  wr8(pod + 0x6c, 1);
  // The kind's routine is called directly and takes its object from cpu.a6. The loop sets the
  // register again before each call, so it does not rely on what the last call left there.
  cpu.a6 = pod;
  alder_kind_c8();  // the first run
  wr16(pod + kObjHitPoints, 0);
  // The limit of 400 calls ends the loop if the slot is never freed; the check after it then
  // fails.
  for (int i = 0; i < 400 && rd8(pod + kObjActive) != 0; ++i) {
    cpu.a6 = pod;
    alder_kind_c8();
    kit::SetPx(pod, kit::Px(pod) - 8);  // the wreck leaves to the left
  }
  EXPECT_EQ(rd8(pod + kObjActive), 0u);
  // Both free counts are checked because the routine serves a pod in either list. A slot returned
  // to the wrong one would leave list B one short and list C one over.
  EXPECT_EQ(rd8(cpu.a5 + kListB.free_count), kListB.slots);
  EXPECT_EQ(rd8(cpu.a5 + kListC.free_count), kListC.slots);
  EXPECT_EQ(World::Score(0), 0x1000u);
}

// A carried turret fires within directions 8-24: the shot leaves in the
// clamped direction from the muzzle of that direction.
TEST(AlderCarriedTurret, AShotLeavesTheMuzzleOfItsClampedDirection) {
  struct Case {
    uint32_t direction, shot_direction;
    int32_t dx, dy;
  };
  // Direction 2 is below the range and is raised to 8, so it shares that muzzle, 32 pixels right
  // and 4 up. Direction 30 is above it and is lowered to 24. Directions 8, 16 and 21 pass
  // unchanged.
  for (const Case c : {Case{2, 8, 32, -4}, Case{8, 8, 32, -4}, Case{16, 16, 0, -20}, Case{21, 21, -32, -16},
                       Case{30, 24, 0, 0}}) {
    World w;
    const uint32_t turret = World::C(9, 0, 250, 150);
    World::Frames(1);
    // Aimed and ready: no turning this frame, and the shot is due.
    wr8(turret + kObjDirection, c.direction);
    wr8(turret + 0x66, c.direction);
    wr8(turret + 0x65, 5);
    wr8(turret + 0x62, 1);
    wr8(turret + 0x67, 1);
    World::Frames(1);
    const std::vector<uint32_t> shots = World::Live(kListD, 1);
    ASSERT_EQ(shots.size(), 1u) << c.direction;
    EXPECT_EQ(rd8(shots[0] + kObjDirection), c.shot_direction) << c.direction;
    EXPECT_EQ(kit::Px(shots[0]) - 250, c.dx) << c.direction;
    EXPECT_EQ(kit::Py(shots[0]) - 150, c.dy) << c.direction;
  }
}

TEST(AlderFirstPlayerMissile, ATargetTwentyStepsClockwiseIsTurnedTowardTheLongWay) {
  World w;
  const uint32_t missile = World::C(10, 0, 200, 120);
  wr8(missile + kObjDirection, 0);
  // From direction 0, direction 20 is 20 steps away by +1 and 12 by -1; one step of -1 wraps to
  // 31. The second player stands down and to the right, where a step would give 1, so 31 also
  // shows that the missile follows the first player.
  World::Player(0, 100, 20);  // up-left: direction 20
  World::Player(1, 400, 200);
  World::Frames(1);
  World::FramesUntil([&] { return rd8(missile + kObjDirection) != 0; }, 10);
  EXPECT_EQ(rd8(missile + kObjDirection), 31u);
}

// ---- Kind 11 ------------------------------------------------------------------------------------------

uint32_t Rider(uint32_t walker) {
  // Walker and rider share kind 11, so the rider is told apart by sub-kind 4. The result is 0 when
  // there is none, which callers must check before using it as an address.
  for (uint32_t r : World::Live(kListC, 11)) {
    if (r != walker && rd8(r + kObjSubKind) == 4) return r;
  }
  return 0;
}

TEST(AlderWalker, EachRiderHitPushesTheWalkerBack24Pixels) {
  World w;
  const uint32_t walker = World::C(11, 0, 360, 120);
  World::Frames(22);  // set-up and the first walk
  const uint32_t rider = Rider(walker);
  ASSERT_NE(rider, 0u);
  // The second round shows that the walker accepts a new push after its rest, and that the
  // distance is the same again.
  for (int hit = 0; hit < 2; ++hit) {
    World::Shot(kit::Px(rider), kit::Py(rider), 1);
    World::Frames(1);
    World::ClearShots();
    World::Frames(1);  // the walker takes the request and walks one step
    // X is read after the frame in which the walker takes the request, so that frame's movement
    // stays out of the sum. The six frames that follow cover 24 pixels to the right, an average of
    // 4 a frame.
    const uint32_t x = rd32(walker + kObjX);
    World::Frames(6);
    EXPECT_EQ(int32_t(rd32(walker + kObjX) - x), 24 << 16) << hit;
    World::Frames(4);  // the rest after it
  }
}

TEST(AlderWalker, AWalkerPushedTo440IsPinnedAndWalksOnWithoutHits) {
  World w;
  const uint32_t walker = World::C(11, 0, 456, 120);
  World::Frames(22);
  const uint32_t rider = Rider(walker);
  World::Shot(kit::Px(rider), kit::Py(rider), 1);
  World::Frames(1);
  World::ClearShots();
  // Sub-state 6 is the pinned state. The walker starts at 456, already beyond the 440 limit, so a
  // single push is enough to reach it within 10 frames.
  const int frames = World::FramesUntil([&] { return rd8(walker + kObjSubState) == 6; }, 10);
  ASSERT_GT(frames, 0);
  EXPECT_GE(kit::Px(walker), 440);
  // The next frame it takes its pinned pose (26 pixels back) with the gauge
  // at 1, which runs out 6 frames later.
  World::Frames(1);
  EXPECT_EQ(rd8(walker + 0x5d), 1u);
  // Sub-state 0 is the ordinary walk: once the gauge has run out the walker goes on by itself,
  // with no further hit on its rider.
  EXPECT_EQ(World::FramesUntil([&] { return rd8(walker + kObjSubState) == 0; }, 20), 6);
}

// ---- Kinds 12-14 ---------------------------------------------------------------------------------

TEST(AlderCarriedParts, ClearingTheFrontBitEndsTheFrontPartForTheCarriersHitter) {
  World w;
  const uint32_t carrier = World::C(0, 0, 300, 120);
  wr8(carrier + kObjVisible, 1);
  // Two bits in the carrier's byte +0x58 keep the parts alive, 0x08 for the front and 0x04 for the
  // rear. Going from 0x0c to 0x04 below ends the front part and leaves the rear one running.
  wr8(carrier + 0x58, 0x0c);
  // The points go to the player recorded as the carrier's owner. Owner 1 is the second player, so
  // the 0x1000 must appear in Score(1) and not in Score(0).
  wr8(carrier + kObjOwner, 1);
  const uint32_t front = World::C(13, 0, 300, 120, 0x83);
  wr8(front + 0x3b, 2);
  wr16(front + kObjLink, alder_link_of(carrier));
  const uint32_t rear = World::C(13, 0, 300, 120, 0x83);
  wr8(rear + 0x3b, 4);
  wr16(rear + kObjLink, alder_link_of(carrier));
  World::Frames(3);
  EXPECT_EQ(World::State(front), 2u);
  wr8(carrier + 0x58, 0x04);
  World::Frames(3);
  EXPECT_EQ(World::State(front), 4u);
  EXPECT_EQ(World::State(rear), 2u);
  EXPECT_EQ(World::Score(1), 0x1000u);
  EXPECT_EQ(World::Score(0), 0u);
  // The part keeps a fixed offset from its carrier at 300, 120: 64 pixels to the right and 48 up.
  EXPECT_EQ(kit::Px(front), 364);
  EXPECT_EQ(kit::Py(front), 72);
}

// ---- Kinds 15-18 ----------------------------------------------------------------------------------

TEST(AlderHomingPod, AnUnshotPodEndsAfterItsTurnsInThreeDartsWithoutPoints) {
  World w;
  const uint32_t launcher = World::Spawn(alder_obj_alloc_b, 9, 0, 300, 60, 0x81);
  // The launcher's bytes +0x5b and +0x5e record the pod while it is out. The pod finds the
  // launcher through its link, and both bytes must be back at 0 when the pod's slot is freed.
  wr8(launcher + 0x5b, 1);
  wr8(launcher + 0x5e, 0x01);
  World::Player(0, 250, 140);
  World::Player(1, 250, 140);
  const uint32_t pod = World::C(15, 0, 300, 66);
  wr16(pod + kObjLink, alder_link_of(launcher));
  wr8(pod + 0x5e, 0);
  // 40 frames of launch, then a turn step every 10 frames: the 31st ends it.
  const int ended = World::FramesUntil([&] { return World::State(pod) == 4; }, 400);
  // One frame of set-up, 40 of launch and 31 turn steps of 10 frames each make 351.
  EXPECT_EQ(ended, 1 + 40 + 31 * 10);
  const uint32_t heading = rd8(pod + kObjDirection);
  World::Frames(1);
  const std::vector<uint32_t> darts = World::Live(kListC, 6);
  ASSERT_EQ(darts.size(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    // The pod's heading has 16 steps to the turn and a dart's direction 32, so the heading is
    // doubled and the three darts are spread by -4, 0 and +4. The mask wraps the result: heading 0
    // gives 28, 0 and 4.
    EXPECT_EQ(rd8(darts[i] + kObjDirection), (2 * heading - 4 + 4 * i) & 31);
    EXPECT_EQ(rd8(darts[i] + kObjSubKind), 0u);
  }
  EXPECT_EQ(World::Score(0) + World::Score(1), 0u);
  // It reports its end to its launcher.
  World::FramesUntil([&] { return rd8(pod + kObjActive) == 0; }, 100);
  EXPECT_EQ(rd8(launcher + 0x5b), 0u);
  EXPECT_EQ(rd8(launcher + 0x5e), 0u);
}

TEST(AlderHomingPod, APodHeadingLeftBurstsIntoDartsOf20_24_28) {
  World w;
  const uint32_t pod = World::C(15, 0, 300, 100);
  World::Frames(1);
  // Heading 12 of 16 is left. Doubled it is 24, so the darts leave at 20, 24 and 28, in that order
  // of slots.
  ASSERT_EQ(rd8(pod + kObjDirection), 12u);
  kit::Destroy(pod);
  World::Frames(1);
  const std::vector<uint32_t> darts = World::Live(kListC, 6);
  ASSERT_EQ(darts.size(), 3u);
  EXPECT_EQ(rd8(darts[0] + kObjDirection), 20u);
  EXPECT_EQ(rd8(darts[1] + kObjDirection), 24u);
  EXPECT_EQ(rd8(darts[2] + kObjDirection), 28u);
}

TEST(AlderLobbedBomb, ABombThrownAt0x400RisesFor16Frames) {
  World w;
  const uint32_t bomb = World::C(16, 0, 300, 200);
  // The word at +0x28 is the upward speed and +0x2c what it loses each frame: 0x400 / 0x40 = 16
  // frames until the speed is zero.
  wr16(bomb + 0x28, 0x400);
  wr16(bomb + 0x2c, 0x40);
  wr16(bomb + 0x2e, 0);
  World::Frames(1);
  // Y grows downward, so the smallest Y is the highest point of the flight. The last check needs
  // the bomb to be below that point again after 30 frames.
  int32_t lowest = kit::Py(bomb), turned_at = -1;
  for (int f = 1; f <= 30; ++f) {
    World::Frames(1);
    if (kit::Py(bomb) < lowest) lowest = kit::Py(bomb);
    if (turned_at < 0 && f > 1 && rd16(bomb + 0x28) == 0) turned_at = f;
  }
  EXPECT_EQ(turned_at, 16);
  EXPECT_GT(kit::Py(bomb), lowest);
}

// ---- Kinds 19, 20 ---------------------------------------------------------------------------------

TEST(AlderHoveringGunship, ShotInItsPatrolTurnItExplodesForTwoThousand) {
  struct Case {
    int32_t x;
    int frames_before;  // to reach its turn (or not)
    uint32_t points, sub_state;
    int32_t hp;
  };
  const Case cases[] = {
      {100, 10, 0x2000, 4, 0},  // turning at the left edge
      {300, 2, 0x1000, 2, 10},  // flying: it sinks with 10 hit points
  };
  for (const Case& c : cases) {
    World w;
    const uint32_t body = World::C(20, 0, c.x, 100);
    World::Frames(c.frames_before);
    // Checks the premise of each row: +0x6c reads 2 while the gunship turns and 0 while it flies.
    // Without this, a change in its timing would make both rows test the same situation.
    ASSERT_EQ(rd8(body + 0x6c), c.x == 100 ? 2u : 0u);
    ShootDown({body}, 1000);
    EXPECT_EQ(World::Score(0), c.points) << c.x;
    EXPECT_EQ(rd8(body + kObjSubState), c.sub_state) << c.x;
    EXPECT_EQ(World::Hp(body), c.hp) << c.x;
  }
}

TEST(AlderTurretVehicle, WithoutAFreeSlotForItsTurretTheVehicleNeverShows) {
  World w;
  // Fills all slots but one. The vehicle takes the last, finds none for its turret, and gives its
  // own slot back in its first frame without having been queued for drawing.
  for (uint32_t i = 0; i < kListC.slots - 1; ++i) World::C(0, 0, 100, 100);
  const uint32_t body = World::C(19, 0, 300, 200);
  World::Frames(1);
  EXPECT_EQ(rd8(body + kObjActive), 0u);
  EXPECT_FALSE(World::Queued(body));
}

// ---- Kinds 21-24: the pickers --------------------------------------------------------------------

TEST(AlderPlayerPickers, TheNearerPlayerComesFirstAndATieGoesToTheSecond) {
  struct Case {
    uint8_t players;
    int32_t x1, x2;
    uint8_t state2;  // the second player's state byte
    uint32_t a1, a2;  // 1 or 2
  };
  // The object stands at x 250 and both players at the same height, so X alone decides. In the
  // fourth row the second player is nearer but has not started. In the last he is 2 pixels away
  // against 150, but his state 4 rules him out.
  const Case cases[] = {
      {3, 200, 300, 14, 2, 1},  // tie at 50 pixels
      {3, 240, 300, 14, 1, 2},
      {3, 260, 200, 14, 1, 2},
      {1, 260, 250, 14, 1, 1},
      {2, 250, 100, 14, 2, 2},
      {3, 100, 252, 4, 1, 1},  // the second not eligible: both name the first
  };
  for (const Case& c : cases) {
    World w;
    // One bit for each started player: 1 the first, 2 the second, 3 both. With one player in play,
    // both results name that player, so neither register is left without a record.
    wr8(cpu.a5 + kPlayersStarted, c.players);
    World::Player(0, c.x1, 100);
    World::Player(1, c.x2, 100);
    wr8(kit::Record(1), c.state2);
    // The picker reads its object from cpu.a6 and answers in two registers, cpu.a1 for the
    // preferred player and cpu.a2 for the other.
    cpu.a6 = World::C(0, 0, 250, 120);
    alder_pick_player_a1();
    EXPECT_EQ(cpu.a1, kit::Record(c.a1 - 1)) << c.x1 << " " << c.x2;
    EXPECT_EQ(cpu.a2, kit::Record(c.a2 - 1)) << c.x1 << " " << c.x2;
  }
}

TEST(AlderPlayerPickers, APlayerIsCloseWithin48AcrossAnd24AboveTo23Below) {
  struct Case {
    int32_t dx, dy;  // the player from the object
    bool close;
  };
  // Each limit is tested on both sides. Across, 48 is in and 49 is out. The vertical range is not
  // symmetric: dy, the player's Y less the object's, is accepted from -23 to 24.
  const Case cases[] = {{48, 0, true}, {-48, 0, true}, {49, 0, false}, {0, 24, true},
                        {0, -23, true}, {0, -24, false}, {0, 25, false}};
  for (const Case& c : cases) {
    World w;
    World::Player(0, 250 + c.dx, 120 + c.dy);
    // The second player is put 200 pixels away, so the answer depends on the first one alone. It
    // comes back in the carry flag.
    World::Player(1, 50, 20);
    cpu.a6 = World::C(0, 0, 250, 120);
    alder_find_player_close();
    EXPECT_EQ(cpu.flag_c != 0, c.close) << c.dx << "," << c.dy;
  }
}

TEST(AlderSurfaceWalker, AnActionPastTheTableKeepsTheAnimation) {
  World w;
  const uint32_t walker = World::C(22, 1, 80, 100);
  wr16(cpu.a5 + kSurfaceLine, 230);
  // Its path ends on an entry with action 0x20.
  const int frames = World::FramesUntil([&] { return rd8(walker + 0x60) == 0x20; }, 400);
  ASSERT_GT(frames, 0);
  // Script and facing are noted in the frame in which action 0x20 first appears. Three more frames
  // with that action in place must leave both alone, since the action has no entry to choose an
  // animation from.
  const uint32_t script = rd32(walker + kObjScript), facing = rd8(walker + 0x62);
  World::Frames(3);
  EXPECT_EQ(rd32(walker + kObjScript), script);
  EXPECT_EQ(rd8(walker + 0x62), facing);
}

// ---- Kinds 25-28 ----------------------------------------------------------------------------------

// A gunner of sub-kind 7 or 8 drops from its ledge, walks on and, at its
// path's fire order, takes its stance on its walk's standing frame and
// fires.
TEST(AlderPathGunner, ADroppedGunnerFiresFromItsStance) {
  for (const uint32_t sub_kind : {7u, 8u}) {
    World w;
    const uint32_t gunner = World::C(26, sub_kind, 400, 60);
    ASSERT_GT(World::FramesUntil([&] { return rd8(gunner + 0x06) == 4; }, 400), 0) << "it lands";
    // This gunner's shot is a list-C object of kind 55, so waiting on list D would never see it.
    const int frames = World::FramesUntil([] { return !World::Live(kListC, 55).empty(); }, 400);
    EXPECT_GT(frames, 0) << sub_kind;
    EXPECT_EQ(rd16(gunner + kObjPatternNumber), kPatternSmallEnemy + 4 * 26) << "standing, facing left";
  }
}

TEST(AlderEscortPods, PodsExplodeWithoutPointsOnceTheirLauncherIsDown) {
  World w;
  // The launcher sits in list B and the pods in list C, tied by the link. The pods watch the
  // launcher's state through it, which is why writing state 4 there is enough to end them.
  const uint32_t launcher = World::Spawn(alder_obj_alloc_b, 30, 0, 300, 100, 0x81);
  wr16(launcher + 0x6a, 20000);
  std::vector<uint32_t> pods;
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t pod = World::C(25, 2 * i, 300, 100, 2);
    // The offset from the launcher is a signed word: -64, 0 and 64 are stored as 0xffc0, 0 and
    // 0x40.
    wr16(pod + 0x2a, uint32_t(-64 + 64 * int32_t(i)));
    wr16(pod + 0x28, uint32_t(-4));
    wr8(pod + kObjPriority, 16);
    wr16(pod + kObjLink, alder_link_of(launcher));
    pods.push_back(pod);
  }
  World::Frames(5);
  EXPECT_EQ(alder_c_vars.escort_pods, 3);
  // Attached, 64 pixels left of the launcher, drifting an eighth of a
  // pixel further each frame.
  EXPECT_EQ(kit::Px(pods[0]), 235);
  EXPECT_EQ(kit::Px(pods[1]), 300);
  wr8(launcher + kObjState, 4);
  World::Frames(1);
  for (uint32_t pod : pods) {
    EXPECT_EQ(World::State(pod), 4u);
    EXPECT_EQ(rd8(pod + kObjSubState), 4u);
  }
  World::Frames(60);
  for (uint32_t pod : pods) EXPECT_EQ(rd8(pod + kObjActive), 0u);
  // The shared count must return to 0, so each pod has to take itself off exactly once as it ends.
  EXPECT_EQ(alder_c_vars.escort_pods, 0);
  EXPECT_EQ(World::Score(0) + World::Score(1), 0u);
}

// ---- Kinds 29-31 ---------------------------------------------------------------------------------

TEST(AlderBurstTurretVehicle, TheTurretVanishesWithoutPointsAfterTheBody) {
  World w;
  const uint32_t body = World::C(29, 0, 300, 120);  // clear of the second player
  World::Frames(2);
  const std::vector<uint32_t> turrets = World::Live(kListC, 29);
  ASSERT_EQ(turrets.size(), 2u);
  // Body and turret are both of kind 29; the turret is whichever of the two is not the object
  // spawned here.
  const uint32_t turret = turrets[0] == body ? turrets[1] : turrets[0];
  ShootDown({body}, 500);
  EXPECT_EQ(World::State(body), 4u);
  // The turret's slot is already free after the two frames of ShootDown, and the score holds the
  // body's 0x200 alone.
  EXPECT_EQ(rd8(turret + kObjActive), 0u);
  EXPECT_EQ(World::Score(0), 0x200u);
}

TEST(AlderArmouredMech, EachPodAndTheGunGiveAThousandAndTheBodyAnother) {
  World w;
  World::C(30, 0, 400, 100);
  // The entry walks in and turns into the body, which takes its parts.
  ASSERT_GT(World::FramesUntil([&] { return World::Live(kListC, 30).size() == 5; }, 200), 0);
  World::Frames(1);
  uint32_t body = 0;
  for (uint32_t o : World::Live(kListC, 30)) {
    // The parts share the body's kind and are told apart by the byte at +0x3b, where 2 marks the
    // body. The object spawned first is not assumed to be it.
    if (rd8(o + 0x3b) == 2) body = o;
  }
  ASSERT_NE(body, 0u);
  // One blast that the pods (600) and the gun (740) do not survive, the
  // body (1500) does and the plate does not feel.
  ShootDown({body}, 800);
  EXPECT_EQ(World::Score(0), 0x3000u);
  EXPECT_EQ(World::State(body), 2u);
  // The first blast left the body 1500 - 800 = 700 hit points, so a second one of 800 finishes it.
  // Its own 0x1000 comes on top of the 0x3000 for the two pods and the gun.
  ShootDown({body}, 800);
  EXPECT_EQ(World::Score(0), 0x4000u);
  EXPECT_EQ(World::Live(kListF, 3).size(), 1u);
  World::Frames(60);
  EXPECT_TRUE(World::Live(kListC, 30).empty());
}

TEST(AlderUpwardBurstWalker, TheBurstLeaves70To114FramesAfterTheAction) {
  World w;
  const uint32_t walker = World::C(31, 0, 440, 200);
  const int armed = World::FramesUntil([&] { return rd8(walker + 0x61) == 5; }, 200);
  ASSERT_GT(armed, 0);
  std::vector<int> shots;
  // Frames are counted from the one in which +0x61 became 5, and each frame that raises the number
  // of live shots is noted. The five shots leave 11 frames apart: 70 + 4 * 11 = 114.
  for (int f = 1; f <= 120; ++f) {
    const size_t before = World::Live(kListD, 2).size();
    World::Frames(1);
    if (World::Live(kListD, 2).size() > before) shots.push_back(f);
  }
  EXPECT_EQ(shots, (std::vector<int>{70, 81, 92, 103, 114}));
}

// ---- Kinds 32-34 ---------------------------------------------------------------------------------

TEST(AlderSplashHopper, ItSplashesInsideItsWindowOnly) {
  struct Case {
    int32_t dy;  // from the surface line
    bool splash;
  };
  // The window runs from 8 pixels above the surface line to 7 below it, 16 positions in all. The
  // rows test the last position inside and the first outside at each end.
  for (const Case& c : {Case{-8, true}, Case{7, true}, Case{8, false}, Case{-9, false}}) {
    World w;
    wr16(cpu.a5 + kSurfaceLine, 150);
    World::C(33, 0, 300, 150 + c.dy);
    alder_list_c_update();  // set-up
    alder_list_c_update();
    const std::vector<uint32_t> splashes = World::Live(kListA, 51);
    EXPECT_EQ(splashes.size(), c.splash ? 1u : 0u) << c.dy;
    if (c.splash) {
      // The splash lies on the surface line itself and not at the hopper's height, which is 142 or
      // 157 in the two rows that make one.
      EXPECT_EQ(kit::Py(splashes[0]), 150);
    }
  }
}

TEST(AlderFanShotFlyer, NoFanWithAPlayerClose) {
  World w;
  wr16(cpu.a5 + kLevel, 15);
  const uint32_t flyer = World::C(34, 0, 380, 120);
  ASSERT_GT(World::FramesUntil([&] { return rd8(flyer + 0x06) == 2; }, 40), 0);
  // An offset of 30 across and 10 down is inside the range that counts as close. The player is
  // placed once +0x06 reads 2, just ahead of the decision; the flyer then goes on to 8 and no fan
  // shot appears.
  World::Player(0, kit::Px(flyer) + 30, kit::Py(flyer) + 10);  // close, not touching
  World::Player(1, 60, 30);
  World::FramesUntil([&] { return rd8(flyer + 0x06) != 2; }, 20);
  EXPECT_EQ(rd8(flyer + 0x06), 8u);
  World::Frames(30);
  EXPECT_TRUE(World::Live(kListD, 11).empty());
}

TEST(AlderFanShotFlyer, ASubKindPastTheTableRunsAsTheLast) {
  World w;
  const uint32_t flyer = World::C(34, 7, 380, 120);
  World::Frames(80);
  EXPECT_GE(rd8(flyer + 0x06), 8u);
}

TEST(AlderBankingGunship, ALeaderWithTwoFreeSlotsBringsTheFirstTwoMembers) {
  World w;
  // Three slots stay free: one for the leader and two for its members. The leader fills places in
  // order until the slots run out, so sub-kinds 6 and 7 appear, 64 and 32 pixels above it.
  for (uint32_t i = 0; i < kListC.slots - 3; ++i) World::C(0, 0, 100, 100);
  World::C(32, 5, 300, 120);
  World::Frames(1);
  const std::vector<uint32_t> ships = World::Live(kListC, 32);
  ASSERT_EQ(ships.size(), 3u);
  EXPECT_EQ(rd8(ships[1] + kObjSubKind), 6u);
  EXPECT_EQ(kit::Py(ships[1]), 120 - 64);
  EXPECT_EQ(rd8(ships[2] + kObjSubKind), 7u);
  EXPECT_EQ(kit::Py(ships[2]), 120 - 32);
}

}  // namespace

namespace {

// What a freed slot keeps of its last occupant (everything but the bytes
// the free clears) must not change what a new object of a kind does; only
// the position's fractions carry over, as the spawners leave them.
void FillFreedSlots(uint8_t fill) {
  for (uint32_t i = 0; i < kListC.slots; ++i) {
    const uint32_t slot = Slot(kListC, i);
    // The whole slot is filled first, and the bytes that a free clears are then set back to 0. The
    // list of offsets has to agree with the free routine: an offset too many would hide a field
    // that a kind forgets to set.
    for (uint32_t at = 0; at < kListC.slot_bytes; ++at) wr8(slot + at, fill);
    for (uint32_t at : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 0xcu, 0xdu, 0x11u, 0x1cu, 0x1du, 0x1eu, 0x1fu, 0x3au,
                        0x3bu, 0x3cu, 0x3du}) {
      wr8(slot + at, 0);
    }
  }
}

struct Trace {
  std::vector<uint32_t> words;
  // The comparison covers the length and every word, so two runs are equal when they match in each
  // recorded frame.
  bool operator==(const Trace&) const = default;
};

Trace RunKind(uint32_t kind, uint32_t sub_kind, uint8_t fill) {
  World w;
  World::Level(9);
  wr16(cpu.a5 + kSurfaceLine, 160);
  // The fill must come before the spawn, because it overwrites every slot of list C, including the
  // one the new object is about to take.
  FillFreedSlots(fill);
  // The spawn schedule writes the whole pixels and the parameters +0x3d
  // and +0x4e.
  const uint32_t obj = World::C(kind, sub_kind, 360, 120);
  wr8(obj + 0x3d, 0);
  wr16(obj + 0x4e, 0);
  // What the other spawners give their kinds.
  if (kind == 12) {
    // These writes belong to the spawner and not to the kind. Without them the fields would hold
    // the fill byte, and the two runs would differ through no fault of the kind's own set-up.
    wr16(obj + 0x70, 200);
    wr16(obj + 0x72, 120);
  }
  if (kind == 16) {
    wr16(obj + 0x28, 0x400);
    wr16(obj + 0x2c, 0x40);
    wr16(obj + 0x2e, uint32_t(-2));
  }
  if (kind == 23) wr16(obj + 0x52, alder_link_of(kit::Record(0)));
  if (kind == 24) wr8(obj + 0x63, 0);
  if (kind == 25) {
    wr16(obj + 0x2a, uint32_t(-64));
    wr16(obj + 0x28, uint32_t(-4));
  }
  if (kind == 41) {
    wr8(obj + kObjDirection, 24);
    kit::SetTable(obj, alder_step_table32(0x280));
    wr16(obj + 0x28, 0x260);
    wr16(obj + 0x2c, 0x20);
    wr16(obj + 0x2e, 0x40);
  }
  if (kind == 52) {
    wr8(obj + 0x21, 30);
    wr16(obj + kObjHitPoints, 20);
  }
  if (kind == 55) wr8(obj + 0x50, 1);
  // This replaces the 0 written to +0x4e above for all kinds, so it has to come after that write.
  if (kind == 62) wr16(obj + 0x4e, 400);
  Trace t;
  for (int f = 0; f < 90; ++f) {
    World::Frames(1);
    // Only whole pixels are recorded, as the fractions may carry over from the last occupant. The
    // two long reads that follow each take in four neighbouring bytes, so sub-states are compared
    // along with the states.
    t.words.push_back(rd16(obj + kObjXInt));
    t.words.push_back(rd16(obj + kObjYInt));
    t.words.push_back(rd32(obj + kObjActive));
    t.words.push_back(rd32(obj + kObjState));
    // The column controller and the wheel have no hit points.
    if (kind != 5 && kind != 13) t.words.push_back(rd16(obj + kObjHitPoints));
  }
  // The free counts catch differences that the object's own fields do not show, such as one more
  // shot or child in one of the runs.
  t.words.push_back(rd8(cpu.a5 + kListD.free_count));
  t.words.push_back(rd8(cpu.a5 + kListC.free_count));
  return t;
}

}  // namespace

TEST(AlderSmallEnemyList, ANewObjectDoesNotDependOnTheSlotsLastOccupant) {
  struct Case {
    uint32_t kind, sub_kind;
  };
  const Case cases[] = {{3, 0},  {5, 0},  {6, 4},  {7, 0},  {7, 1},  {7, 2},  {9, 0},  {10, 0}, {11, 0},
                        {11, 2}, {13, 0}, {14, 0}, {15, 0}, {17, 0}, {18, 0}, {19, 0}, {20, 0}, {21, 0},
                        {12, 0}, {12, 1}, {12, 2}, {16, 0}, {23, 0}, {25, 0},
                        {22, 0}, {22, 1}, {24, 0}, {26, 0}, {26, 6}, {26, 7}, {27, 0}, {28, 0}, {29, 0},
                        {30, 0}, {30, 1}, {31, 0}, {32, 0}, {32, 5}, {33, 0}, {34, 0}, {34, 1}, {34, 2},
                        {35, 0}, {35, 1}, {37, 1}, {39, 0}, {40, 0}, {40, 1}, {41, 0}, {41, 2}, {42, 0}, {42, 2},
                        {42, 5}, {43, 0}, {43, 1}, {43, 2}, {43, 3}, {44, 0}, {44, 2}, {45, 0}, {45, 1}, {49, 0},
                        {50, 0}, {51, 0}, {52, 0}, {52, 2}, {54, 0}, {54, 1}, {54, 3}, {54, 5}, {55, 0}, {56, 0},
                        {56, 1}, {57, 0}, {62, 0}, {62, 3}, {63, 0}, {63, 2}, {64, 0}, {64, 3}, {65, 0}, {66, 0},
                        {67, 0}, {67, 3}};
  for (const Case& c : cases) {
    // The same kind runs once on zeroed slots and once on slots full of 0xa5. A field that is read
    // before it is set is then 0 in one run and non-zero in the other, and the traces part if it
    // affects anything recorded.
    EXPECT_TRUE(RunKind(c.kind, c.sub_kind, 0x00) == RunKind(c.kind, c.sub_kind, 0xa5)) << c.kind << "/" << c.sub_kind;
  }
}

TEST(AlderSmallEnemyList, A16DirectionTableTakesTheLow4BitsOfTheDirection) {
  World w;
  cpu.a6 = World::C(0, 0, 200, 100);
  kit::SetTable(alder_step_table16(0x400));
  // 20 & 15 is 4, a quarter turn from down in a table of 16, which is right. The speed of 1170 *
  // 256 is about 4.57 pixels a frame with 16 fraction bits, all of it in X.
  wr8(cpu.a6 + kObjDirection, 20);
  alder_obj_velocity_from_dir();
  EXPECT_EQ(int32_t(rd32(cpu.a6 + kObjVelX)), 1170 * 256);  // direction 4: right
  EXPECT_EQ(int32_t(rd32(cpu.a6 + kObjVelY)), 0);
}
