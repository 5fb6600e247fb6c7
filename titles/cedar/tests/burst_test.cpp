// The bursts of large enemies on foe_fixture.h (pool A's limit, the sound
// ring, the frame counter set by the test): the fragments' tables, places
// and delays, a half burst's timing to the fragments' release, pool A
// running out; the burst lists read through their ends (one-shot, and
// cyclic back to their entry) with pool A empty retrying the entry; the
// guardians' burst effect following its owner for 40 frames, uncounted.
#include <map>

#include "titles/cedar/data/burst_data.h"
#include "titles/cedar/enemies/burst.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cb = cedar_burst;

// Fixture for the burst tests: owner_ is the dying enemy that fragments and bursts spawn from. The
// routines under test take their arguments in cedar_cpu registers, so the helpers load a1, d1 or
// a5 before each call and read a0 and d0 after it.
class Burst : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    Camera(900, 100);
    Player(1100, 150);
    // The hook replaces the real call and does just one thing: it marks the object in a0 active.
    // RunAll passes over objects whose state is 0.
    Hook("cedar_spawn_mark_new", [] { wr8(cedar_cpu.a0 + kObjState, kObjActive); });
    // Placed first, the owner holds slot 0 of pool A; tests that look bursts up by slot therefore
    // start at slot 1.
    owner_ = Place(kPoolA, nullptr, 1000, 200);
    wr8(owner_ + kObjType, 81);
  }
  // One frame of every live pool-A object running `r`.
  void RunAll(CedarRoutine r) {
    Copy();
    for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
      const uint32_t o = cedar_pool_object(kPoolA, k);
      // State and routine are read as each slot's turn comes, so an object freed earlier in the
      // pass is passed over.
      if (rd8(o + kObjState) == 0 || rd32(o + kObjRoutine) != RoutineAt(r)) continue;
      cedar_cpu.a1 = o;
      r();
    }
  }
  // Asks for fragments 0 to n-1 and returns those that were made. A zero low word in d0 means pool
  // A had no room, so the result can be shorter than n. a1 and d1 must survive the call, since a
  // caller's loop counts on them.
  std::vector<uint32_t> Fragments(int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) {
      cedar_cpu.a1 = owner_;
      cedar_cpu.d1 = uint32_t(i);
      cedar_spawn_kind84();
      EXPECT_EQ(cedar_cpu.d1, uint32_t(i));
      EXPECT_EQ(cedar_cpu.a1, owner_);
      if ((cedar_cpu.d0 & 0xffff) != 0) out.push_back(cedar_cpu.a0);
    }
    return out;
  }
  // Moving the read place up to the write place empties the ring without touching its entries.
  static void ClearSounds() { Set16(kWrRingRead, rd16(cedar_wram(kWrRingWrite))); }
  static int SoundsOf(uint16_t code) {
    int n = 0;
    for (uint16_t c : Sounds()) n += c == code;
    return n;
  }
  // A dying member's list: its countdown at +104 and pointer at +100.
  void List(const int16_t* list, uint8_t count = 1) {
    // With the default countdown of 1, the first Step already reaches the first entry.
    wr32(owner_ + 100, Addr(list));
    wr8(owner_ + 104, count);
  }

  uint32_t owner_ = 0;
};

TEST_F(Burst, TheFragmentTablesHoldTheGamesNumbersAndNeighboursShareAWord) {
  const int8_t delay[16] = {1, 20, 45, 51, 52, 56, 60, 9, 10, 31, 15, 37, 18, 21, 17, 30};
  const int16_t pairs[16][2] = {{0, 0},  {0, 40},  {40, -24}, {-24, 7}, {7, 8},   {8, -24}, {-24, 8}, {8, -56},
                                {-56, -40}, {-40, 0}, {0, 0},  {0, 24},  {24, -8}, {-8, 24}, {24, -8}, {-8, -88}};
  // Fragment i takes words i and i+1 as its x and y, so 16 pairs need only 17 words: pair 2 is
  // (40, -24) and pair 3 starts at that same -24.
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(cb::cedar_burst_delay[i], delay[i]);
    EXPECT_EQ(cb::cedar_burst_offset[i], pairs[i][0]) << i;
    EXPECT_EQ(cb::cedar_burst_offset[i + 1], pairs[i][1]) << i;
  }
  // The explosion: patterns 5-9 for 6 ticks each, then back to the last.
  const uint8_t* s = cb::cedar_script_burst;
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(s[8 * k], 6);
    EXPECT_EQ(s[8 * k + 1], 5 + k);
  }
  EXPECT_EQ(s[40], 254);
  // Counted from the 254 at byte 40, -8 leads to byte 32, the fifth entry.
  EXPECT_EQ(int32_t(rd32(Addr(s + 42))), -8);
}

TEST_F(Burst, AFullBurstsFragmentsLieAtTheirOffsetsWithTheirDelays) {
  // Starting from 3 rather than 0 shows that each spawn adds to the type's count: 3 + 16 = 19.
  wr8(cedar_type_count(cb::kFragmentType), 3);
  const std::vector<uint32_t> f = Fragments(16);
  ASSERT_EQ(f.size(), 16u);
  EXPECT_EQ(Count(cb::kFragmentType), 19u);
  for (int i = 0; i < 16; ++i) {
    const uint32_t o = f[size_t(i)];
    // Fragment 2, for example, lies at x 1000 + 40 = 1040 and y 200 - 24 = 176.
    EXPECT_EQ(X(o), 1000 + cb::cedar_burst_offset[i]) << i;
    EXPECT_EQ(Y(o), 200 + cb::cedar_burst_offset[i + 1]) << i;
    EXPECT_EQ(rd8(o + kObjCountdown), uint8_t(cb::cedar_burst_delay[i]));
    EXPECT_EQ(rd8(o + kObjType), cb::kFragmentType);
    EXPECT_EQ(rd8(o + kObjOwnRoutine), 1);
    EXPECT_EQ(rd8(o + kObjState), kObjActive);
  }
  // Indexes 0 and 10 at the caller's place, delays 1 and 15; 2 and 3 share
  // a word.
  EXPECT_EQ(std::make_pair(X(f[0]), Y(f[0])), std::make_pair(int16_t(1000), int16_t(200)));
  EXPECT_EQ(std::make_pair(X(f[10]), Y(f[10])), std::make_pair(int16_t(1000), int16_t(200)));
  EXPECT_EQ(rd8(f[10] + kObjCountdown), 15);
  EXPECT_EQ(std::make_pair(X(f[2]) - 1000, Y(f[2]) - 200), std::make_pair(40, -24));
  EXPECT_EQ(std::make_pair(X(f[3]) - 1000, Y(f[3]) - 200), std::make_pair(-24, 7));
}

TEST_F(Burst, AHalfBurstExplodesByItsDelaysAndGivesItsCountBack) {
  wr8(cedar_type_count(cb::kFragmentType), 2);
  const std::vector<uint32_t> f = Fragments(8);
  ASSERT_EQ(f.size(), 8u);
  // The frame each fragment reached a step; one never reached reads as 0 from the map and fails
  // the checks below.
  std::map<uint32_t, int> shown, ended, freed;
  ClearSounds();
  int sounds = 0;
  for (int frame = 1; frame <= 100; ++frame) {
    std::map<uint32_t, uint8_t> before;
    // St is the routine's own step, not the kObjState that RunAll tests: a waiting fragment has
    // step 0 and is still run. Steps go 0 waiting, 2 exploding, 4 and 6 on the way out, so the
    // value before the frame is needed to catch each change.
    for (uint32_t o : f) before[o] = St(o);
    const int draws = CallsTo("cedar_obj_draw");
    RunAll(cedar_burst_fragment_run);
    sounds += SoundsOf(87);
    // Emptied every frame, so that no sound is counted twice.
    ClearSounds();
    for (uint32_t o : f) {
      if (before[o] == 0 && St(o) == 2) shown[o] = frame;
      if (before[o] == 2 && St(o) == 4) ended[o] = frame;
      if (before[o] == 6 && Freed(o)) freed[o] = frame;
    }
    if (frame <= 1) {
      EXPECT_EQ(CallsTo("cedar_obj_draw"), draws);  // nothing drawn while waiting
    }
  }
  const int delays[8] = {1, 20, 45, 51, 52, 56, 60, 9};
  int last = 0;
  for (int i = 0; i < 8; ++i) {
    const uint32_t o = f[size_t(i)];
    EXPECT_EQ(shown[o], delays[i]) << i;
    // 30 frames are the script's five patterns of 6 ticks. The fragment with delay 60 shows at 60,
    // ends at 90 and is freed at 92, inside the 100 frames run.
    EXPECT_EQ(ended[o], delays[i] + 30) << i;
    EXPECT_EQ(freed[o], delays[i] + 32) << i;
    last = std::max(last, shown[o]);
  }
  EXPECT_EQ(last, 60);
  EXPECT_EQ(sounds, 8);
  // Back to the 2 set at the start: all eight gave their count back.
  EXPECT_EQ(Count(cb::kFragmentType), 2u);
  EXPECT_EQ(rd32(f[0] + kObjFrames), 0u);  // freed: cleared by the pool
}

TEST_F(Burst, WithPoolAShortABurstHasFewerFragments) {
  limit_[kPoolA] = 5;  // the owner and four fragments
  EXPECT_EQ(Fragments(16).size(), 4u);
  // Refused spawns leave the count alone.
  EXPECT_EQ(Count(cb::kFragmentType), 4u);
  cedar_cpu.a1 = owner_;
  cedar_cpu.d1 = 4;
  cedar_spawn_kind84();
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 0u);
}

TEST_F(Burst, AOneShotListBurstsEachEntryAfterTheLastOnesDelayThenEnds) {
  Hook("cedar_anim_script_step", [] {});
  List(cb::cedar_gd_burst_core);
  std::vector<std::pair<int, std::pair<int16_t, int16_t>>> made;
  int end = 0;
  for (int frame = 1; frame <= 60 && end == 0; ++frame) {
    // The pointer moves on only when an entry's burst was made, so a change in it marks a burst.
    const uint32_t at = rd32(owner_ + 100);
    if (cb::Step(owner_, 104, 100, cb::Form::kOneShot)) end = frame;
    if (rd32(owner_ + 100) != at) {
      const uint32_t b = cedar_pool_object(kPoolA, int(made.size()) + 1);
      // A burst keeps its offset from the owner in its speed fields.
      made.push_back({frame, {S16(b + kObjSpeedX), S16(b + kObjSpeedY)}});
      EXPECT_EQ(rd32(b + kBurstOwner), owner_);
    }
  }
  // An entry's delay is the wait after it: 8, 8, 4, 4 and 4 frames lead from frame 1 to 29. The
  // end is reported on the last burst's own frame.
  const std::vector<std::pair<int, std::pair<int16_t, int16_t>>> want = {
      {1, {0, -16}}, {9, {4, -8}}, {17, {16, 8}}, {21, {24, 0}}, {25, {16, -24}}, {29, {20, -8}}};
  EXPECT_EQ(made, want);
  EXPECT_EQ(end, 29);
  EXPECT_TRUE(cb::Ended(owner_, 100));
  // The base's list of 17 ends after its 17th burst.
  List(cb::cedar_gd_burst_base);
  int bursts = 0;
  for (int frame = 0; frame < 200; ++frame) {
    const uint32_t at = rd32(owner_ + 100);
    const bool ended = cb::Step(owner_, 104, 100, cb::Form::kOneShot);
    // Counted before the break, because the last burst and the end come in the same step.
    bursts += rd32(owner_ + 100) != at;
    if (ended) break;
  }
  EXPECT_EQ(bursts, 17);
}

TEST_F(Burst, ACyclicListGoesOnAtItsEntryAfterItsEnd) {
  struct Case {
    const int16_t* list;
    int entries, again;  // entries before the end, the entry it goes on at
  } const cases[] = {{cb::cedar_gd_burst_turret, 6, 0},
                     {cb::cedar_gd_burst_mount, 20, 12},
                     {cb::cedar_gd_burst_mount_part, 8, 0},
                     {cb::cedar_gd_turret_fx_list, 35, 23}};
  for (const Case& k : cases) {
    // Each reading takes a pool-A object, so every list starts with a fresh pool.
    SetUp();
    wr32(owner_ + 82, Addr(k.list));
    std::vector<int16_t> seen;
    // The callback captures nothing and reaches this list's vector through a static pointer, set
    // anew for each case.
    static std::vector<int16_t>* s_seen;
    s_seen = &seen;
    for (int n = 0; n < k.entries + 5; ++n) {
      const int16_t first = cb::ReadEntry(owner_, 82, cb::Form::kCyclic, [] {
        // An entry is three words: the first comes in d0, and a5 points at the other two.
        s_seen->push_back(int16_t(cedar_cpu.d0));
        s_seen->push_back(int16_t(rd16(cedar_cpu.a5)));
        s_seen->push_back(int16_t(rd16(cedar_cpu.a5 + 2)));
        EXPECT_EQ(rd8(cedar_cpu.a0 + kObjPool), 'A');
      });
      EXPECT_EQ(first, seen[seen.size() - 3]);
      EXPECT_EQ(cedar_cpu.a1, owner_);
    }
    for (int n = 0; n < k.entries + 5; ++n) {
      // Past the end, readings go on from `again`: for the mount's list, reading 20 gives entry 12
      // and reading 24 entry 16.
      const int e = n < k.entries ? n : k.again + (n - k.entries);
      for (int w = 0; w < 3; ++w) EXPECT_EQ(seen[size_t(3 * n + w)], k.list[3 * e + w]) << n;
    }
  }
  // The effect list's kinds: entries 0-7 falling, 8-22 still, 23-34 falling.
  EXPECT_EQ(cb::cedar_gd_turret_fx_list[3 * 7], 0);
  EXPECT_EQ(cb::cedar_gd_turret_fx_list[3 * 8], 1);
  EXPECT_EQ(cb::cedar_gd_turret_fx_list[3 * 22], 1);
  // Entry 23 is where this list goes on after its end.
  EXPECT_EQ(cb::cedar_gd_turret_fx_list[3 * 23 + 1], 40);
}

TEST_F(Burst, WithPoolAEmptyAnEntryIsTriedAgainAfterItsDelay) {
  List(cb::cedar_gd_burst_core);
  limit_[kPoolA] = 1;  // the owner alone
  EXPECT_FALSE(cb::Step(owner_, 104, 100, cb::Form::kOneShot));
  EXPECT_EQ(rd32(owner_ + 100), Addr(cb::cedar_gd_burst_core));
  // The failed try reloads the entry's own delay, 8, but leaves the pointer. Seven steps then only
  // count down, and the eighth makes the burst and moves on by three words.
  EXPECT_EQ(rd8(owner_ + 104), 8);
  limit_.clear();
  for (int k = 0; k < 7; ++k) EXPECT_FALSE(cb::Step(owner_, 104, 100, cb::Form::kOneShot));
  EXPECT_EQ(rd32(owner_ + 100), Addr(cb::cedar_gd_burst_core));
  cb::Step(owner_, 104, 100, cb::Form::kOneShot);
  EXPECT_EQ(rd32(owner_ + 100), Addr(cb::cedar_gd_burst_core + 3));
  const uint32_t b = cedar_pool_object(kPoolA, 1);
  EXPECT_EQ(std::make_pair(S16(b + kObjSpeedX), S16(b + kObjSpeedY)), std::make_pair(int16_t(0), int16_t(-16)));
}

TEST_F(Burst, TheBurstEffectFollowsItsOwnerForFortyFramesUncounted) {
  for (uint8_t stage : {0, 7}) {
    SetUp();
    wr8(p_ + kPlayerStage, stage);
    // The effect shares type 14's count but must leave it at 6, both when set up and when freed.
    wr8(cedar_type_count(14), 6);
    static const int16_t entry[2] = {24, -8};
    Take(kPoolA);
    const uint32_t b = cedar_cpu.a0;
    cedar_cpu.a1 = owner_;
    cedar_cpu.a5 = Addr(entry);
    cedar_burst_setup();
    // Setup reads the x and y offsets and leaves a5 past them.
    EXPECT_EQ(cedar_cpu.a5, Addr(entry) + 4);
    EXPECT_EQ(rd32(b + kBurstOwner), owner_);
    EXPECT_EQ(rd8(b + kObjType), 14);
    EXPECT_EQ(rd8(b + kObjCollide), 0);  // no collisions
    EXPECT_EQ(rd8(b + kObjFlags), 98);
    EXPECT_EQ(rd8(b + kObjHits), 4);
    EXPECT_EQ(rd8(b + kObjOwnRoutine), 1);
    EXPECT_EQ(rd32(b + kObjFrames),
              Addr(stage == 7 ? cb::cedar_frames_guard_death7 : cb::cedar_frames_guard_death));
    EXPECT_EQ(Count(14), 6u);
    // Sound 87 only on a frame whose counter is a multiple of 8.
    BeatNext(stage == 7 ? 8 : 9);
    ClearSounds();
    // This first frame comes before the 40 counted below; with the two after them, the burst is
    // freed on its 43rd frame.
    Frame(cedar_burst_run, b);
    EXPECT_EQ(SoundsOf(87), stage == 7 ? 1 : 0);
    int drawn = 0;
    for (int k = 0; k < 40; ++k) {
      // The owner moves before the burst runs, and the burst is at the new place in the same
      // frame: at k = 5, x is 1005 + 24 = 1029.
      wr16(owner_ + kObjX + 2, uint16_t(1000 + k));
      const int d = CallsTo("cedar_obj_draw");
      Frame(cedar_burst_run, b);
      drawn += CallsTo("cedar_obj_draw") - d;
      EXPECT_EQ(X(b), 1000 + k + 24);
      EXPECT_EQ(Y(b), 200 - 8);
    }
    EXPECT_EQ(drawn, 40);
    EXPECT_EQ(St(b), 4);
    Frame(cedar_burst_run, b);
    EXPECT_FALSE(Freed(b));
    Frame(cedar_burst_run, b);
    EXPECT_TRUE(Freed(b));
    EXPECT_EQ(Count(14), 6u);
  }
}

// Let go by its owner (the guardians' release), a burst stays where it
// was for the rest of its life while the freed record moves; another
// owner's burst follows its own.
TEST_F(Burst, ABurstLetGoByItsOwnerStaysWhereItWas) {
  static const int16_t entry[2] = {24, -8};
  const uint32_t other = Place(kPoolA, nullptr, 500, 300);
  std::vector<uint32_t> bursts;
  for (uint32_t owner : {owner_, other}) {
    Take(kPoolA);
    bursts.push_back(cedar_cpu.a0);
    cedar_cpu.a1 = owner;
    cedar_cpu.a5 = Addr(entry);
    cedar_burst_setup();
  }
  for (int k = 0; k < 5; ++k)
    for (uint32_t b : bursts) Frame(cedar_burst_run, b);
  // 1000 + 24 and 200 - 8.
  EXPECT_EQ(std::make_pair(int(X(bursts[0])), int(Y(bursts[0]))), std::make_pair(1024, 192));
  cb::LetGo(owner_);
  // A zero owner is what keeps a burst in place; only bursts holding the given owner are cleared.
  EXPECT_EQ(rd32(bursts[0] + kBurstOwner), 0u);
  EXPECT_EQ(rd32(bursts[1] + kBurstOwner), other);
  for (int k = 0; k < 30; ++k) {
    wr16(owner_ + kObjX + 2, uint16_t(2000 + k));
    wr16(other + kObjX + 2, uint16_t(600 + k));
    for (uint32_t b : bursts) Frame(cedar_burst_run, b);
    EXPECT_EQ(std::make_pair(int(X(bursts[0])), int(Y(bursts[0]))), std::make_pair(1024, 192)) << k;
    EXPECT_EQ(X(bursts[1]), 600 + k + 24) << k;
  }
  // Its life runs out as before.
  for (int k = 0; k < 7; ++k) Frame(cedar_burst_run, bursts[0]);
  EXPECT_FALSE(Freed(bursts[0]));
  Frame(cedar_burst_run, bursts[0]);
  EXPECT_TRUE(Freed(bursts[0]));
}

}  // namespace
