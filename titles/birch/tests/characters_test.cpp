// The character modules: the entries, the in-play frame, walking and the
// double tap, the attack chain, the guard, the special attack, the jumps,
// the reactions to hits, the mount and the knock-out, over animations of
// the test whose frames carry the tags and poses the states wait for.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "titles/birch/players/character.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::chr;
using namespace birchtest;
namespace o = birch::obj;

// ---- Animations of the test ------------------------------------------------------------------

struct F {
  // The order of the fields lets a frame be written as {tag, pose, ticks}. Animation() widens it
  // to a 14-byte record: tag at +6, pose at +8, ticks at +12.
  uint8_t tag, pose, time;
};

// Storage for all the frames of one set of animations. Nothing checks its end: a four-frame
// animation takes 4 * 14 + 4 = 60 bytes and a two-frame one 32, so more roles or longer animations
// must still fit.
alignas(4) uint8_t g_frames[32768];
// One table of five addresses, one per look, for each role of each character. BirchCharAnimTables
// is given the addresses of these tables, so they must outlive the Bench that uses them.
alignas(4) uint32_t g_tables[3 * kAnimCount][5];
uint32_t g_frames_used, g_tables_used;

// An animation of frames with no pieces; its last frame holds (or loops).
uint32_t Animation(std::initializer_list<F> frames, bool loop = false) {
  // The address of the first frame, kept because a looping animation links back to it and the look
  // table points at it.
  const uint32_t start = Addr(g_frames) + g_frames_used;
  size_t i = 0;
  for (const F& f : frames) {
    const uint32_t at = Addr(g_frames) + g_frames_used;
    // The counter is raised here, once per frame, so the comparison holds for the final frame of
    // the list.
    const bool last = ++i == frames.size();
    for (uint32_t b = 0; b < 14; ++b) wr8(at + b, 0);
    wr16(at + 2, 4);
    wr8(at + 6, f.tag);
    wr8(at + 8, f.pose);
    // Bit 15 of the time word marks the last frame: one of 4 ticks is stored as 0x8004.
    wr16(at + 12, last ? 0x8000u | f.time : f.time);
    g_frames_used += 14;
    if (last) {
      // The long after the last frame names the frame to go on with. Linking the frame to itself
      // makes it hold; linking to `start` makes the animation loop.
      wr32(at + 14, loop ? start : at);
      g_frames_used += 4;
    }
  }
  // The five looks share one animation, so a test may change the player's look without changing
  // which frames run.
  uint32_t* t = g_tables[g_tables_used++];
  for (uint32_t look = 0; look < 5; ++look) t[look] = start;
  return Addr(t);
}

// Every role: an opening (tag 0), a strike (1), a recovery (2) and a last
// frame, 4 ticks each, in the role's pose; standing and walking loop.
uint8_t PoseOf(uint32_t role, uint32_t c) {
  // The tests read the pose back as kAttackId to learn which animation runs, so these values are
  // matched by their expectations: 40 and 41, for example, tell the two staggers apart.
  switch (role) {
    case kAnimStand: return kPoseStand;
    case kAnimWalk: return kPoseWalk;
    case kAnimTurn: return kPoseTurn;
    case kAnimAttack1: return 0;
    case kAnimAttack2: return 1;
    case kAnimAttack3: return 2;
    case kAnimGuard: return kPoseGuard;
    case kAnimJumpAttack: return c == 0 ? 7 : 6;
    case kAnimStaggerA: return 40;
    case kAnimStaggerB: return 41;
    // Roles that no test looks up by pose get a number above the ones listed, such as 103 for role
    // 3.
    default: return uint8_t(100 + role);
  }
}

// Puts the test's animations in the game's tables for its own lifetime and gives the former ones
// back at the end. Two may be alive at once if they end in reverse order: each restores what it
// found, and the second one's rebuild writes the same bytes at the same places.
struct Animations {
  AnimTables saved[3];
  Animations() {
    for (uint32_t c = 0; c < 3; ++c) saved[c] = BirchCharAnimTables[c];
    // Starts the storage again from its beginning. Without this, the animations of successive
    // benches would pile up and run past the arrays.
    g_frames_used = g_tables_used = 0;
    for (uint32_t c = 0; c < 3; ++c)
      for (uint32_t role = 0; role < kAnimCount; ++role) {
        const uint8_t pose = PoseOf(role, c);
        const bool loop = role == kAnimStand || role == kAnimWalk;
        BirchCharAnimTables[c][role] =
            loop ? Animation({{1, pose, 4}, {0x80, pose, 4}}, true)
                 : Animation({{0, pose, 4}, {1, pose, 4}, {2, pose, 4}, {0x80, pose, 4}});
      }
  }
  // Other tests in the same program use these tables too, so the saved pointers go back even when
  // an ASSERT leaves the test early.
  ~Animations() {
    for (uint32_t c = 0; c < 3; ++c) BirchCharAnimTables[c] = saved[c];
  }
};

// ---- A player on the bench -------------------------------------------------------------------

uint32_t Sound(uint32_t i) { return rd16(A5(kSoundRing + 2 * i)); }
// The sound codes from the ring's start up to its write position. The position is in bytes and is
// taken within 128, so a value of 6 gives three codes; once it wraps, codes beyond it are no
// longer listed.
std::vector<uint32_t> Sounds() {
  std::vector<uint32_t> v;
  for (uint32_t i = 0; i < (rd16(A5(4118)) & 0x7F) / 2; ++i) v.push_back(Sound(i));
  return v;
}
// Looks through the codes since the board was made fresh, not just those of the last tick; a test
// that needs a new request must start from a new Bench.
bool Requested(uint32_t code) {
  for (uint32_t s : Sounds())
    if (s == code) return true;
  return false;
}

// A player in play on a fresh board, driven without the rest of the game. The members' order
// matters: `anims` is built first, so the tables are in place when the constructor restarts the
// player and selects standing.
struct Bench {
  Animations anims;
  uint32_t p, c, slot;
  // The buttons of the tick before. The player sees both bytes, so a button counts as newly
  // pressed when it is in `held` and not here.
  uint8_t prev = 0;
  uint32_t drawn = 0;  // records put on the draw list by the last tick

  // Sets the board up in the order the routines need: pools, then the player's identity and
  // palettes, then the restart, and only after it the values that tests rely on, so that the
  // restart cannot replace them.
  explicit Bench(uint32_t character, uint32_t s = 0) : c(character), slot(s) {
    FreshBoard();
    birch_obj_pools_init();
    p = PlayerRecord(slot);
    wr8(p + o::kStatus, 1);
    wr8(p + o::kVisible, 1);
    wr8(p + o::kType, slot);
    wr8(p + pl::kCharacter, c);
    // Body and weapon palettes by character. Later expectations use these numbers: character 2
    // shows in 3 when not blinking, and character 0 gets 2 and 5 back after a flash.
    constexpr uint8_t kBody[3] = {2, 1, 3}, kWeapon[3] = {5, 4, 6};
    wr8(p + pl::kBodyPalette, kBody[c]);
    wr8(p + pl::kPalette2, kWeapon[c]);
    wr32(p + 250, BirchImageAddr(kScroll1Map) + 0x408 + 0x800 * slot);
    // The translated routines take their arguments in the 68000's registers; a0 is the player's
    // record.
    cpu.a0 = p;
    birch_player_restart();
    // Top state 2 is play, so a bench begins there and skips the entry; the test of the walk-in
    // sets 0 again.
    wr8(p + kTopState, 2);
    // All three must agree. A vitality below the shown one would be taken as a hit on the first
    // tick.
    for (uint32_t at : {o::kVitalityMax, o::kVitality, o::kVitalityShown}) wr16(p + at, 80);
    // Positions are 16.16 fixed point, so the pixel goes in the upper half. X 200 and Z 50 are the
    // starting point for the distances expected below.
    wr32(p + o::kX, 200u << 16);
    wr32(p + o::kZ, 50u << 16);
    wr32(p + o::kStepTable, Addr(BirchWalkStepTable.data()));
    Select(kAnimStand);
  }
  void Select(Anim role) { SelectAnim(PlayerOf(p), role); }
  // One pass of the player with these buttons held.
  void Tick(uint8_t held) {
    // Empties the draw list before the pass, so the count read at the end belongs to this tick
    // alone.
    wr16(A5(kDisplayTop), BirchHandleOf(A5(20498)));
    wr8(A5(kDisplayCount), 0);
    // Each slot has two input bytes, the buttons held now and then those of the previous tick; a1
    // below points at the first.
    wr8(A5(kPlayerInputs + 2 * slot), held);
    wr8(A5(kPlayerInputs + 2 * slot + 1), prev);
    prev = held;
    cpu.a0 = p;
    cpu.a1 = A5(kPlayerInputs + 2 * slot);
    BirchPlayerModuleTable[c]();
    drawn = rd8(A5(kDisplayCount));
  }
  // Ticks with `held` until `done` (at most `limit` ticks); the ticks taken.
  int Until(const std::function<bool()>& done, uint8_t held = 0, int limit = 400) {
    // The condition is checked after a tick, never before the first one, so the smallest result is
    // 1 even if it held already. -1 means the limit was reached, which is why callers ask for more
    // than 0.
    for (int n = 1; n <= limit; ++n) {
      Tick(held);
      if (done()) return n;
    }
    return -1;
  }
  uint32_t B(uint32_t at) const { return rd8(p + at); }
  int32_t L(uint32_t at) const { return int32_t(rd32(p + at)); }
  uint32_t Sub() const { return B(kSubstate); }
};

// An object for the player to have been hit by or to ride.
uint32_t Other(uint32_t i) { return A5(kAuxObjects + i * kObjectBytes); }

// ---- Entries and the in-play frame ---------------------------------------------------------

TEST(BirchCharacters, TheWalkInReachesItsSlotsTargetExactlyWithoutOvershoot) {
  // The same number serves as slot and as character, so the three walk-ins cover both.
  for (uint32_t slot = 0; slot < 3; ++slot) {
    Bench b(slot, slot);
    // Top state 0 with substate 0 begins the walk-in, undoing the state of play that the bench
    // set.
    wr8(b.p + kTopState, 0);
    wr8(b.p + kSubstate, 0);
    // Slots 0, 1 and 2 stop at 128, 160 and 192.
    const uint32_t target = 128 + 32 * slot;
    int32_t furthest = -100;
    // The condition also records the furthest X on each tick, which catches a player who passes
    // the target and is then put back on it.
    ASSERT_GT(b.Until([&] {
      furthest = std::max<int32_t>(furthest, sx16(rd16(b.p + o::kXi)));
      return b.B(kStep) == 4;
    }), 0) << slot;
    // Compares the whole fixed-point value, so a leftover fraction of a pixel would fail too.
    EXPECT_EQ(b.L(o::kX), int32_t(target << 16)) << slot;
    EXPECT_LE(furthest, int32_t(target)) << slot;
    EXPECT_EQ(b.B(o::kStatus), 3u);
    // The pause, then play.
    EXPECT_GT(b.Until([&] { return b.B(kTopState) == 2; }), 100);
    EXPECT_EQ(b.B(o::kStatus), 1u);
  }
}

TEST(BirchCharacters, AVitalityDropSparksAndHurtsAndAtZeroKnocksOutInTheSameTick) {
  struct Case {
    uint16_t vitality;
    uint32_t top;
    bool sound35;
  };
  for (const Case& k : {Case{10, 2, true}, Case{0, 4, false}}) {
    Bench b(0);
    // Only the real vitality is lowered. The shown one still has 80, and that difference is what
    // the tick reacts to.
    wr16(b.p + o::kVitality, k.vitality);
    b.Tick(0);
    EXPECT_EQ(b.B(kTopState), k.top) << k.vitality;
    EXPECT_EQ(rd16(b.p + o::kVitalityShown), k.vitality);
    EXPECT_TRUE(Requested(60));  // the first look's voice
    EXPECT_EQ(Requested(35), k.sound35) << k.vitality;
    // Pool C has 30 records, so 29 free means that exactly one was taken.
    EXPECT_EQ(rd8(A5(kPoolFreeCounts + 2)), 29u) << "the spark";
  }
}

TEST(BirchCharacters, WalkingMovesByBothFullSpeedsAndTurnsTowardTheHeldSide) {
  for (uint32_t c = 0; c < 3; ++c) {
    Bench b(c);
    const int32_t x = b.L(o::kX), z = b.L(o::kZ);
    // Both directions at once give each axis its full speed: a diagonal is not slowed down.
    b.Tick(kRight | kDepthDown);
    EXPECT_EQ(b.L(o::kX) - x, BirchCharData[c].walk_x) << c;
    EXPECT_EQ(b.L(o::kZ) - z, BirchCharData[c].walk_z) << c;
  }
  // Facing left, right turns the player; an attack in the turn pose is the
  // turn attack.
  Bench b(1);
  // Facing is 0 for right and 0x20 for left.
  wr8(b.p + o::kFacing, 0x20);
  b.Tick(kRight);
  EXPECT_EQ(b.B(o::kFacing), 0u);
  EXPECT_EQ(b.B(o::kAttackId), kPoseTurn);
  b.Tick(kRight | kAttack);
  EXPECT_EQ(b.Sub(), 12u);
}

TEST(BirchCharacters, TheWalkSpeedsRiseAtCounts20And0) {
  Bench b(1);
  b.Tick(kRight);
  // The count starts from 40 and loses one per tick of walking, so 39 is left after the first.
  EXPECT_EQ(b.B(kWalkCount), 39u);
  b.Until([&] { return b.B(kWalkCount) == 20; }, kRight);
  EXPECT_EQ(b.L(kWalkSpeedX), Fx(2));
  // 0xC000 is three quarters of 65536, so the depth speed here is 0.75 pixel a tick; at count 0 it
  // becomes 1, while the X speed goes from 2 to 2.25.
  EXPECT_EQ(b.L(kWalkSpeedZ), Fx(0, 0xC000));
  b.Until([&] { return b.B(kWalkCount) == 0; }, kRight);
  EXPECT_EQ(b.L(kWalkSpeedX), Fx(2, 0x4000));
  EXPECT_EQ(b.L(kWalkSpeedZ), Fx(1));
}

TEST(BirchCharacters, WithTheFlashTimerThePlayerShowsInPalette0OneTickInFour) {
  Bench b(2);
  wr8(b.p + kFlashTimer, 200);
  for (uint32_t tick = 0; tick < 8; ++tick) {
    wr8(A5(kGameFrameCounter), tick);
    b.Tick(0);
    // The low five bits of the attribute are the palette. Ticks 0 and 4 show 0, the others
    // character 2's body palette, 3.
    EXPECT_EQ(rd16(b.p + o::kAttribute) & 31, (tick & 3) == 0 ? 0u : 3u) << tick;
  }
  EXPECT_EQ(b.B(kFlashTimer), 192u);
}

TEST(BirchCharacters, Character2sDoubleTapStartsTheSprint) {
  // Runs of 16 and 17 ticks, one on each side of the limit that applies both to the first press
  // and to the gap after it.
  const std::vector<uint8_t> r16(16, kRight), r17(17, kRight), z16(16, 0), z17(17, 0);
  auto join = [](std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> v;
    for (const auto& q : parts) v.insert(v.end(), q.begin(), q.end());
    return v;
  };
  struct Case {
    std::vector<uint8_t> held;
    bool sprint;
  };
  const Case cases[] = {
      {{kRight, 0, 0, kRight}, true},
      {join({r16, {0}, {kRight}}), true},
      {join({r17, {0}, {kRight}}), false},  // the first press held too long
      {join({{kRight}, z16, {kRight}}), true},
      {join({{kRight}, z17, {kRight}}), false},  // released too long
      {{kRight, 0, kLeft, 0, kRight}, false},    // another direction between
      {{kLeft, 0, kLeft}, true},
  };
  for (const Case& k : cases) {
    Bench b(2);
    for (uint8_t h : k.held) b.Tick(h);
    // Substate 20 is the sprint. It is checked after the last button of the list, so it must begin
    // on the very tick of the second press.
    EXPECT_EQ(b.Sub() == 20, k.sprint) << k.held.size();
  }
  // Characters 0 and 1 have no sprint.
  Bench b(0);
  for (uint32_t h : {kRight, 0u, kRight}) b.Tick(uint8_t(h));
  EXPECT_EQ(b.Sub(), 0u);
}

// ---- Ground attacks --------------------------------------------------------------------------

// The action states an attack chain goes through: attack pressed, a hit
// given or not each time, the facing direction held or not.
std::vector<uint32_t> Chain(uint32_t c, std::initializer_list<bool> hits, bool facing_held) {
  // Returns the substates in order, starting with the first attack (2) and ending with 0. For hits
  // {true, false} without the direction that is 2, 4, 0.
  Bench b(c);
  const uint8_t hold = facing_held ? kRight : 0;
  std::vector<uint32_t> seen;
  b.Tick(hold);  // a new press of the direction would choose another move
  b.Tick(hold | kAttack);
  seen.push_back(b.Sub());
  for (bool hit : hits) {
    // Stands in for the collision pass: the player's code reads this flag to learn whether the
    // blow landed.
    wr8(b.p + o::kHitGiven, hit ? 1 : 0);
    // A tick without attack comes first; otherwise the button would still be held from the last
    // press and would not count as a new one.
    b.Tick(hold);
    b.Tick(hold | kAttack);
    // The next attack may start some ticks after its press, so the state is noted here and the
    // loop waits for it to change.
    const uint32_t from = b.Sub();
    b.Until([&] { return b.Sub() != from; }, hold, 100);
    seen.push_back(b.Sub());
    // Back at 0 the chain is over, and a further press would begin a new one.
    if (b.Sub() == 0) break;
  }
  b.Until([&] { return b.Sub() == 0; }, hold, 100);
  // Adds the closing 0 unless the loop already recorded it, so that lists end the same way whether
  // the chain broke off or ran out.
  if (seen.back() != 0) seen.push_back(b.Sub());
  return seen;
}

TEST(BirchCharacters, TheAttackChainGoesOnOnlyAfterHits) {
  using V = std::vector<uint32_t>;
  for (uint32_t c = 0; c < 3; ++c) {
    EXPECT_EQ(Chain(c, {true, true, true}, false), (V{2, 4, 6, 8, 0})) << c;
    // Holding the facing direction, the finisher follows attack 1.
    EXPECT_EQ(Chain(c, {true, true, true}, true), (V{2, 8, 0})) << c;
    EXPECT_EQ(Chain(c, {false}, false), (V{2, 0})) << c;
    EXPECT_EQ(Chain(c, {true, false}, false), (V{2, 4, 0})) << c;
  }
}

TEST(BirchCharacters, TheOpeningAllowsTheSpecialOnlyWithVitalityAndNeverTheJump) {
  struct Case {
    uint16_t vitality;
    uint32_t state;
  };
  // The jump button comes while attack 1 is in its opening. With 1 point the attack goes on (2);
  // with 2 points the special takes over (22). Neither gives the jump's substate, 14.
  for (const Case& k : {Case{1, 2}, Case{2, 22}}) {
    Bench b(0);
    b.Tick(kAttack);
    wr16(b.p + o::kVitality, k.vitality);
    // Written together with the vitality, so that the change is not taken for a hit.
    wr16(b.p + o::kVitalityShown, k.vitality);
    b.Tick(kJump);
    EXPECT_EQ(b.Sub(), k.state) << k.vitality;
  }
}

TEST(BirchCharacters, TheSpecialAttackCostsTwelveOnlyWhenItHitsAndLeavesAtLeast1) {
  struct Case {
    uint16_t vitality;
    bool hit;
    uint16_t after;
    uint8_t flash;
  };
  // 40 - 12 leaves 28. From 12 the result would be 0 and from 5 below it, and both end at 1. A
  // special that hits nothing costs nothing and gives no blinking.
  for (const Case& k : {Case{40, true, 28, 59}, Case{12, true, 1, 59}, Case{5, true, 1, 59}, Case{40, false, 40, 0}}) {
    Bench b(1);
    wr16(b.p + o::kVitality, k.vitality);
    wr16(b.p + o::kVitalityShown, k.vitality);
    b.Tick(kSpecial);
    ASSERT_EQ(b.Sub(), 22u);
    EXPECT_EQ(b.B(o::kStatus), 3u);
    EXPECT_EQ(rd8(A5(kAttachedObjects) + o::kStatus), 3u) << "the ground effect";
    // Set after the first tick, once the special has begun, because it reports a hit of this
    // attack and not of an earlier one.
    wr8(b.p + o::kHitGiven, k.hit ? 1 : 0);
    b.Until([&] { return b.Sub() == 0; });
    EXPECT_EQ(rd16(b.p + o::kVitality), k.after) << k.vitality;
    EXPECT_EQ(b.B(kFlashTimer), k.flash) << k.vitality;
    EXPECT_EQ(b.B(o::kStatus), 1u);
  }
  // With 1 point the idle's special does not start.
  Bench b(1);
  wr16(b.p + o::kVitality, 1);
  wr16(b.p + o::kVitalityShown, 1);
  b.Tick(kSpecial);
  EXPECT_EQ(b.Sub(), 0u);
}

TEST(BirchCharacters, TheGuardEndsWhenReleasedAndItsRecoveryAfter80Ticks) {
  Bench b(0);
  // The player faces right, so left is the back direction, which together with attack raises the
  // guard.
  b.Tick(kAttack | kLeft);  // away from the facing
  ASSERT_EQ(b.Sub(), 16u);
  b.Tick(kAttack);
  EXPECT_EQ(b.Sub(), 0u) << "the back direction released";
  // Lets go of attack, so that the next tick counts as a new press.
  b.Tick(0);
  b.Tick(kAttack | kLeft);
  ASSERT_EQ(b.Sub(), 16u);
  // Here the buttons stay down, so the guard ends by itself and passes to its recovery, 24,
  // instead of going straight to 0.
  ASSERT_GT(b.Until([&] { return b.Sub() != 16; }, kAttack | kLeft), 0);
  EXPECT_EQ(b.Sub(), 24u);
  EXPECT_EQ(b.Until([&] { return b.Sub() != 24; }), 80);
  EXPECT_EQ(b.Sub(), 0u);
}

TEST(BirchCharacters, TheSprintStopsAtTheScreensEdges) {
  struct Case {
    uint8_t dir;
    int32_t from;  // from scroll X
    int ticks;
  };
  for (const Case& k : {Case{kRight, 350, 4}, Case{kLeft, 34, 4}}) {
    Bench b(2);
    // A camera away from 0 shows that the edges are measured on the screen and not in the level.
    wr16(A5(kCameraX), 100);
    wr32(b.p + o::kX, uint32_t(100 + k.from) << 16);
    for (uint8_t h : {k.dir, uint8_t(0), k.dir}) b.Tick(h);
    ASSERT_EQ(b.Sub(), 20u);
    // The taps have already moved the player, so he is put back for the count of ticks to start
    // from a known place.
    wr32(b.p + o::kX, uint32_t(100 + k.from) << 16);
    EXPECT_EQ(b.Until([&] { return b.Sub() != 20; }, k.dir), k.ticks);
  }
}

// ---- Jumps ---------------------------------------------------------------------------------

TEST(BirchCharacters, AStraightJumpKeepsTheFirstDirectionHeld) {
  for (uint32_t c = 0; c < 3; ++c) {
    Bench b(c);
    b.Tick(kJump);
    ASSERT_EQ(b.Sub(), 14u);
    EXPECT_EQ(b.L(o::kVx), 0);
    b.Tick(0);
    // The jump began without a direction, so the first one held in the air sets the speed; left,
    // two lines on, no longer changes it.
    b.Tick(kRight);
    EXPECT_EQ(b.L(o::kVx), BirchCharData[c].jump_x[1]) << c;
    b.Tick(kLeft);
    EXPECT_EQ(b.L(o::kVx), BirchCharData[c].jump_x[1]) << c;
    EXPECT_GT(b.Until([&] { return b.Sub() == 0; }), 10) << c;
    EXPECT_EQ(b.L(o::kY), 0);
    EXPECT_EQ(b.B(o::kExtraDraw), 0u);
  }
}

TEST(BirchCharacters, TheFallIsHeldAtMinus8) {
  struct Case {
    int32_t vy, gravity, after;
  };
  // Fx adds its second value as a fraction, so Fx(-1, 0xB800) is -0.28125. From -8 that would give
  // -8.28125, which is held at -8; from -7.5 it gives -7.78125, or Fx(-8, 0x3800), which is left
  // alone.
  for (const Case& k : {Case{Fx(-8) - 0x4000, 0, Fx(-8)}, Case{Fx(-8), 0, Fx(-8)},
                        Case{Fx(-8), Fx(-1, 0xB800), Fx(-8)}, Case{Fx(-8, 0x8000), Fx(-1, 0xB800), Fx(-8, 0x3800)}}) {
    Bench b(0);
    wr32(b.p + o::kY, uint32_t(Fx(100)));
    wr32(b.p + o::kVy, uint32_t(k.vy));
    wr32(b.p + o::kGravity, uint32_t(k.gravity));
    EXPECT_TRUE(Fall(b.p));
    EXPECT_EQ(b.L(o::kVy), k.after) << k.vy;
  }
}

TEST(BirchCharacters, AJumpMountsARideObjectOnlyWhenItIsFree) {
  struct Case {
    uint8_t variant, state;
    uint32_t link;  // the ride object, or another record
    bool mounts;
  };
  // One mount that works, then three that differ from it in a single point: the variant, the ride
  // state, or a link to a record of pool A, which is not a ride object.
  for (const Case& k : {Case{0, 0, 0, true}, Case{1, 0, 0, false}, Case{0, 5, 0, false}, Case{0, 0, 1, false}}) {
    Bench b(1);
    const uint32_t r = k.link == 0 ? Other(0) : A5(kPoolA);
    wr8(r + o::kStatus, 1);
    wr8(r + o::kVariant, k.variant);
    wr8(r + kRideState, k.state);
    wr16(b.p + kRideLink, BirchHandleOf(r));
    // The link alone is not enough for the bench: this flag is set with it wherever a test has the
    // player mount.
    wr8(b.p + o::kWork103, 1);
    b.Tick(kJump);
    // Carrier 2 is the leap onto the ride object and 1 is riding it. A refused mount must become
    // an ordinary jump, substate 14.
    EXPECT_EQ(b.B(o::kCarrier) == 2, k.mounts) << int(k.variant) << " " << int(k.state) << " " << k.link;
    EXPECT_EQ(b.Sub() == 14, !k.mounts);
    if (k.mounts) {
      EXPECT_EQ(rd8(r + o::kVariant), 2u);
      EXPECT_EQ(b.B(o::kReaction), 6u);
    }
  }
}

TEST(BirchCharacters, MountingFromTheRightFacesLeftAndLandsBelowHeight48) {
  for (uint32_t c = 0; c < 3; ++c) {
    Bench b(c);
    const uint32_t r = Other(1);
    wr8(r + o::kStatus, 1);
    // The player stands at 200, so the ride object at 120 is to his left.
    wr32(r + o::kX, 120u << 16);
    wr32(r + o::kZ, 50u << 16);
    wr8(r + o::kFacing, 0x20);
    wr16(b.p + kRideLink, BirchHandleOf(r));
    wr8(b.p + o::kWork103, 1);
    b.Tick(kJump);
    EXPECT_EQ(b.B(o::kFacing), 0x20u);
    // A quarter of a pixel per tick, to the left.
    EXPECT_EQ(b.L(o::kVx), -0x4000);
    int32_t last_y = 0;
    bool rose_above_48 = false;
    ASSERT_GT(b.Until([&] {
      // Returns before noting the height, so last_y keeps the value of the tick before the
      // landing; the checks after the loop depend on that.
      if (b.B(o::kCarrier) == 1) return true;
      last_y = b.L(o::kY);
      rose_above_48 |= last_y >= Fx(48);
      return false;
    }), 0) << c;
    EXPECT_TRUE(rose_above_48);
    // Landed in the tick its height fell below 48, onto the ride object.
    EXPECT_GE(last_y, Fx(48));
    // The speed still holds the last fall, so adding it to last_y gives the height that triggered
    // the landing.
    EXPECT_LT(last_y + b.L(o::kVy), Fx(48));
    // The landing puts the player exactly on the ride object's X, wherever the leap had brought
    // him.
    EXPECT_EQ(b.L(o::kX), int32_t(120u << 16));
    EXPECT_EQ(rd16(r + kRideLink), BirchHandleOf(b.p));
    EXPECT_EQ(rd8(r + o::kVariant), 1u);
    EXPECT_EQ(rd8(r + kRideState), 5u);
    EXPECT_EQ(b.B(kFlashTimer), 60u);
    EXPECT_EQ(b.B(o::kStatus), 1u);
  }
}

// ---- Reactions -----------------------------------------------------------------------------

void React(Bench& b, uint32_t kind, uint32_t impact) {
  // Puts the player at the start of a reaction, as a hit would. The kinds used here are 0 for a
  // stagger, 2 for a knock-back, 4 for a knock-down and 8 for a guard block.
  wr8(b.p + o::kInReaction, 1);
  wr8(b.p + o::kReaction, kind);
  wr8(b.p + kStep2, 0);
  wr8(b.p + o::kImpact, impact);
}

TEST(BirchCharacters, TheImpactBandsChooseTheReaction) {
  // Character 0's class 0 thresholds: 7, 9, 12.
  struct Case {
    uint8_t impact;
    uint32_t knock;     // what a knock-back hit becomes: 2 back, 4 down
    uint32_t stagger;   // the stagger's animation's pose
  };
  // The bands alternate: 0 to 6 is light, 7 and 8 heavy, 9 to 11 light again, 12 and up heavy. The
  // cases sit on both sides of each threshold.
  for (const Case& k : {Case{0, 2, 40}, Case{6, 2, 40}, Case{7, 4, 41}, Case{8, 4, 41}, Case{9, 2, 40},
                        Case{11, 2, 40}, Case{12, 4, 41}, Case{30, 4, 41}}) {
    Bench b(0);
    React(b, 2, k.impact);
    b.Tick(0);
    EXPECT_EQ(b.B(o::kReaction), k.knock) << int(k.impact);
    // A second bench while the first is still alive. It makes the board fresh again, so `b` must
    // not be ticked after this.
    Bench s(0);
    React(s, 0, k.impact);
    s.Tick(0);
    EXPECT_EQ(s.B(o::kAttackId), k.stagger) << int(k.impact);
  }
}

TEST(BirchCharacters, AStaggerInTheAirKnocksDownFacingTheAttacker) {
  for (uint8_t attacker : {0x00, 0x20}) {
    Bench b(2);
    const uint32_t e = A5(kPoolA);
    wr8(e + o::kFacing, attacker);
    wr16(b.p + o::kPartner, BirchHandleOf(e));
    // This flag is what makes the player count as being in the air; landing clears it.
    wr8(b.p + o::kExtraDraw, 1);
    React(b, 0, 0);
    b.Tick(0);
    EXPECT_EQ(b.B(o::kReaction), 4u);
    // Flipping 0x20 turns him against the attacker's facing, whichever way he looked before.
    EXPECT_EQ(b.B(o::kFacing), attacker ^ 0x20u);
    EXPECT_EQ(b.B(kStep2), 2u);
  }
}

TEST(BirchCharacters, TheKnockDownLiesForItsCharactersTimeByLook) {
  // {character, look, random & 15, ticks}.
  struct Case {
    uint32_t c, look, r, ticks;
  };
  for (const Case& k : {Case{0, 0, 15, 20}, Case{0, 0, 4, 12}, Case{1, 4, 14, 12}, Case{2, 0, 6, 16},
                        Case{2, 1, 7, 12}, Case{1, 3, 0, 8}}) {
    Bench b(k.c);
    wr8(b.p + pl::kLook, k.look);
    React(b, 4, 0);
    b.Tick(0);
    // Stops at the step before the lying time is drawn, so that the random index set below is
    // still the one used.
    ASSERT_GT(b.Until([&] { return b.B(kStep2) == 4; }), 0);
    // The next random byte gives the wanted column.
    const uint8_t* random = birch_random_table();
    // The generator steps its index before reading, so the search looks at entry i + 1. It relies
    // on the table having each wanted low nibble.
    uint32_t i = 0;
    while ((random[(i + 1) & 255] & 15) != k.r) ++i;
    birch_sys.random_index = uint8_t(i);
    ASSERT_GT(b.Until([&] { return b.B(kStep2) == 6; }), 0);
    EXPECT_EQ(b.B(o::kTimer), k.ticks) << k.c << " " << k.look << " " << k.r;
    // The timer read above and the ticks really spent lying must agree.
    EXPECT_EQ(b.Until([&] { return b.B(kStep2) != 6; }), int(k.ticks));
  }
}

TEST(BirchCharacters, TheKnockDownEndsStandingWithSixtyTicksOfBlinking) {
  for (uint32_t c = 0; c < 3; ++c) {
    Bench b(c);
    React(b, 4, 20);
    b.Tick(0);
    // The impact is used up on the first tick, so it cannot weigh on a later hit.
    EXPECT_EQ(b.B(o::kImpact), 0u);
    ASSERT_GT(b.Until([&] { return b.B(o::kInReaction) == 0; }), 20) << c;
    EXPECT_EQ(b.B(kFlashTimer), 60u) << c;
    EXPECT_EQ(b.B(o::kStatus), 1u);
    EXPECT_EQ(b.L(o::kY), 0);
    EXPECT_EQ(b.B(o::kExtraDraw), 0u);
  }
}

TEST(BirchCharacters, AGuardBlockPushesThirtyFivePixelsAndBlinks80) {
  for (uint8_t facing : {0x00, 0x20}) {
    Bench b(1);
    wr8(b.p + o::kFacing, facing);
    React(b, 8, 0);
    EXPECT_EQ(b.Until([&] { return b.B(o::kInReaction) == 0; }), 8);
    // The push goes against the facing: 200 - 35 = 165 when facing right, 200 + 35 = 235 when
    // facing left.
    EXPECT_EQ(sx16(rd16(b.p + o::kXi)), facing == 0 ? 165 : 235);
    EXPECT_EQ(b.B(kFlashTimer), 80u);
    EXPECT_EQ(b.Sub(), 0u);
    EXPECT_TRUE(Requested(61));
  }
}

// ---- Knock-out -------------------------------------------------------------------------------

TEST(BirchCharacters, AKnockOutWithALifeLeftDropsInAndWithoutOneLeavesPlay) {
  Bench b(0);
  wr8(b.p + kLives, 1);
  wr16(b.p + o::kVitality, 0);
  b.Tick(0);
  ASSERT_EQ(b.B(kTopState), 4u);
  EXPECT_TRUE(Requested(38));
  // The last 20 ticks blink with bit 1 of the frame counter.
  ASSERT_GT(b.Until([&] { return b.B(kSubstate) == 8; }), 0);
  int blinks = 0;
  // The test sets the frame counter itself, so the pattern is known: drawn on ticks 0 and 1,
  // hidden on 2 and 3, and so on.
  for (uint32_t tick = 0; b.B(kTopState) == 4; ++tick) {
    wr8(A5(kGameFrameCounter), tick);
    b.Tick(0);
    // The tick that leaves the knock-out is not counted, hence 19 below and not 20.
    if (b.B(kTopState) != 4) break;
    EXPECT_EQ(b.drawn, (tick & 2) == 0 ? 1u : 0u) << tick;
    ++blinks;
  }
  EXPECT_EQ(blinks, 19);
  EXPECT_EQ(b.B(kTopState), 0u);
  EXPECT_EQ(b.B(kSubstate), 2u) << "a drop-in";
  EXPECT_EQ(b.B(kLives), 0u);
  EXPECT_EQ(rd16(b.p + o::kStatus), 2u);
  // The drop-in lands and plays; the next knock-out leaves play.
  ASSERT_GT(b.Until([&] { return b.B(kTopState) == 2 && b.Sub() == 0; }), 0);
  EXPECT_EQ(rd16(b.p + o::kVitality), 80u);
  // The life was spent on the drop-in, so this second knock-out finds none left.
  wr16(b.p + o::kVitality, 0);
  // Waits through play (2) and the knock-out (4) for whatever follows.
  ASSERT_GT(b.Until([&] { return b.B(kTopState) != 4 && b.B(kTopState) != 2; }), 0);
  EXPECT_EQ(b.B(kTopState), 6u);
  EXPECT_EQ(b.B(kPanelState), 6u);
  EXPECT_EQ(b.B(o::kStatus), 2u);
}

TEST(BirchCharacters, AKnockOutWhileRidingFreesTheRideObject) {
  struct Case {
    uint8_t state, after;
  };
  // Ride state 2 is changed to 4 when the rider is lost; state 3 stays as it is.
  for (const Case& k : {Case{2, 4}, Case{3, 3}}) {
    Bench b(2);
    const uint32_t r = Other(0);
    wr8(r + o::kStatus, 1);
    wr8(r + o::kVariant, 1);
    wr8(r + kRideState, k.state);
    wr16(b.p + kRideLink, BirchHandleOf(r));
    wr8(b.p + o::kCarrier, 2);
    wr16(b.p + o::kVitality, 0);
    b.Tick(0);
    EXPECT_EQ(rd8(r + o::kVariant), 0u);
    EXPECT_EQ(rd8(r + kRideState), k.after);
    EXPECT_EQ(b.B(o::kCarrier), 0u);
    EXPECT_EQ(rd16(b.p + kRideLink), 0u);
    // Fx(-2, 0x8000) is -2 + 0.5 = -1.5 pixels a tick; the player faces right, so a negative speed
    // is backwards.
    EXPECT_EQ(b.L(o::kVx), Fx(-2, 0x8000)) << "flying backwards";
  }
}

// ---- The attached objects ------------------------------------------------------------------

uint32_t Weapon(uint32_t slot) { return A5(kCharacterObjects + slot * kObjectBytes); }
uint32_t Effect(uint32_t slot) { return A5(kAttachedObjects + slot * kObjectBytes); }

// One pass of an attached object's routine, with the draw list emptied as in Bench::Tick. It
// leaves a0 changed, so a caller must load a0 again before calling a player routine.
void RunObject(Routine r, uint32_t at) {
  wr16(A5(kDisplayTop), BirchHandleOf(A5(20498)));
  wr8(A5(kDisplayCount), 0);
  cpu.a0 = at;
  r();
}

TEST(BirchCharacters, TheWeaponFollowsItsPlayerInItsPosesPaletteAndGoesWithIt) {
  // {character, owner's pose, flash timer, frame counter, palette}.
  struct Case {
    uint32_t c, pose, flash, tick, palette;
  };
  constexpr Routine kWeapons[3] = {birch_weapon_c0, birch_weapon_c1, birch_weapon_c2};
  // The plain weapon palettes are 5, 4 and 6. Poses 34 and 35 replace them for some characters,
  // and a running flash timer gives 0 when the frame counter is a multiple of 4.
  for (const Case& k : {Case{0, 0, 0, 0, 5}, Case{1, 34, 0, 0, 23}, Case{2, 34, 0, 0, 23}, Case{1, 35, 0, 0, 11},
                        Case{0, 35, 0, 0, 5}, Case{2, 35, 0, 0, 6}, Case{2, 1, 9, 4, 0}, Case{2, 1, 9, 5, 6}}) {
    Bench b(k.c);
    cpu.a0 = b.p;
    birch_player_attach_obj();
    const uint32_t w = Weapon(0);
    EXPECT_EQ(rd16(b.p + kWeapon), BirchHandleOf(w));
    wr8(b.p + o::kAttackId, k.pose);
    wr8(b.p + kFlashTimer, k.flash);
    wr8(A5(kGameFrameCounter), k.tick);
    // A pattern with both halves filled, so that copying just the whole pixels would show.
    wr32(b.p + o::kX, 0x12345678);
    RunObject(kWeapons[k.c], w);
    EXPECT_EQ(rd32(w + o::kX), 0x12345678u);
    EXPECT_EQ(rd16(w + o::kAttribute) & 31, k.palette) << k.c << " " << k.pose;
    EXPECT_EQ(b.drawn, 0u) << "drawn with its player";
    // A record with status 0 is free; the weapon must notice that its player has gone and free
    // itself.
    wr8(b.p + o::kStatus, 0);
    RunObject(kWeapons[k.c], w);
    EXPECT_EQ(rd8(w + o::kStatus), 0u);
  }
}

TEST(BirchCharacters, TheGroundEffectFacesAwayButForCharacter1) {
  for (uint32_t c = 0; c < 3; ++c) {
    Bench b(c);
    wr8(b.p + o::kFacing, 0x20);
    cpu.a0 = b.p;
    cpu.d1 = 1;
    birch_player_attached_start();
    const uint32_t e = Effect(0);
    EXPECT_EQ(rd8(e + o::kType), 0u);
    RunObject(birch_special_fx, e);
    EXPECT_EQ(rd8(e + o::kFacing), c == 1 ? 0x20u : 0u) << c;
    // 257 is 0x101: the status byte and the one beside it are both 1.
    EXPECT_EQ(rd16(e + o::kStatus), 257u);
  }
}

TEST(BirchCharacters, ALevelUpFlashBlanksThePalettesForItsTimeAndGivesThemBack) {
  struct Case {
    uint8_t carrier;
    int wait, blank;
  };
  // The wait before the blanking depends on the carrier: 31 passes when riding and 45 on foot. The
  // blank itself lasts 4 either way.
  for (const Case& k : {Case{1, 31, 4}, Case{0, 45, 4}}) {
    Bench b(0);
    wr8(b.p + o::kCarrier, k.carrier);
    cpu.a0 = b.p;
    birch_player_attached_v2();
    const uint32_t e = Effect(0);
    // The first pass is run outside the count, so on foot the palettes go blank on pass 46 in all
    // and return on pass 50.
    RunObject(birch_levelup_flash, e);
    int passes = 0;
    while (rd8(b.p + pl::kBodyPalette) != 0 && passes < 100) RunObject(birch_levelup_flash, e), ++passes;
    EXPECT_EQ(passes, k.wait);
    EXPECT_EQ(rd8(b.p + pl::kPalette2), 0u);
    passes = 0;
    while (rd8(b.p + pl::kBodyPalette) == 0 && passes < 100) RunObject(birch_levelup_flash, e), ++passes;
    EXPECT_EQ(passes, k.blank);
    EXPECT_EQ(rd8(b.p + pl::kBodyPalette), 2u);
    EXPECT_EQ(rd8(b.p + pl::kPalette2), 5u);
    EXPECT_EQ(rd8(e + o::kStatus), 0u);
  }
}

TEST(BirchCharacters, ANewEffectReplacingAFlashGivesTheBlankedPalettesBack) {
  // Each way of starting an effect in the slot that the flash occupies. The last one needs d1 as
  // well, so it is wrapped.
  const Routine starts[] = {birch_player_attached_v0, birch_player_attached_v1, birch_player_attached_v2,
                            [] {
                              cpu.d1 = 1;
                              birch_player_attached_start();
                            }};
  for (Routine replace : starts) {
    Bench b(0);
    cpu.a0 = b.p;
    birch_player_attached_v2();
    const uint32_t e = Effect(0);
    // On foot the palettes are blank after passes 46 to 49, so 47 stops inside that time, when the
    // flash still owes them back.
    for (int i = 0; i < 47; ++i) RunObject(birch_levelup_flash, e);
    ASSERT_EQ(rd8(b.p + pl::kBodyPalette), 0u);
    cpu.a0 = b.p;
    replace();
    EXPECT_EQ(rd8(b.p + pl::kBodyPalette), 2u);
    EXPECT_EQ(rd8(b.p + pl::kPalette2), 5u);
  }
}

// ---- Spark and ride spawns -----------------------------------------------------------------

TEST(BirchCharacters, TheSparksOffsetIsMirroredAndItsScatterIsNot) {
  for (uint8_t facing : {0x00, 0x20}) {
    Bench b(0);
    wr8(b.p + o::kFacing, facing);
    // With index 0 the next draw reads entry 1, which lets the test work out the scatter itself.
    birch_sys.random_index = 0;
    const uint8_t r = birch_random_table()[1] & 15;
    cpu.a0 = b.p;
    // d1 is the spark's type, d2 its distance ahead of the player and d3 its height; the new
    // record comes back in a1.
    cpu.d1 = 2;
    cpu.d2 = 10;
    cpu.d3 = 41;
    birch_spawn_spark();
    const uint32_t s = cpu.a1;
    EXPECT_EQ(rd8(s + o::kType), 2u);
    // Facing left turns the 10 into -10, while the table's scatter is added with the same sign
    // both ways.
    EXPECT_EQ(sx16(rd16(s + o::kXi)), 200 + (facing ? -10 : 10) + BirchSparkOffsetTable[r][0]);
    EXPECT_EQ(sx16(rd16(s + o::kYi)), 41 + BirchSparkOffsetTable[r][1]);
  }
}

TEST(BirchCharacters, ARideObjectComesByItsKindAndAKindPastTheTableIsClamped) {
  // {kind +29, type, second variant}.
  struct Case {
    uint8_t kind, type, variant;
    uint32_t clamps;
  };
  // Kind 11 is the last entry. 12 and 255 give the same object as 11, and each adds one to the
  // clamp counter.
  for (const Case& k : {Case{0, 0, 0, 0}, Case{1, 0, 0, 0}, Case{7, 0, 6, 0}, Case{11, 1, 3, 0}, Case{12, 1, 3, 1},
                        Case{255, 1, 3, 1}}) {
    FreshBoard();
    birch_obj_pools_init();
    birch_ride_kind_clamps = 0;
    const uint32_t enemy = A5(kPoolA);
    wr8(enemy + o::kDirection, k.kind);
    cpu.a0 = enemy;
    birch_spawn_aux_attached();
    ASSERT_EQ(cpu.d0, 0u);
    const uint32_t r = BirchHandleAddr(rd16(enemy + o::kLink));
    // The link goes both ways: enemy to ride object and back.
    EXPECT_EQ(rd16(r + o::kLink), BirchHandleOf(enemy));
    EXPECT_EQ(rd8(r + o::kType), k.type) << int(k.kind);
    EXPECT_EQ(rd8(r + o::kSubvariant), k.variant) << int(k.kind);
    EXPECT_EQ(birch_ride_kind_clamps, k.clamps);
  }
  // Both ride objects in use: nothing changes.
  FreshBoard();
  birch_obj_pools_init();
  for (uint32_t i = 0; i < 2; ++i) {
    cpu.a0 = A5(kPoolA + i * kObjectBytes);
    birch_spawn_aux_attached();
  }
  cpu.a0 = A5(kPoolA + 2 * kObjectBytes);
  birch_spawn_aux_attached();
  // d0 reports the result: 0 when a ride object was given, 1 when there was none.
  EXPECT_EQ(cpu.d0, 1u);
  EXPECT_EQ(rd16(A5(kPoolA + 2 * kObjectBytes) + o::kLink), 0u);
}

TEST(BirchCharacters, TheTypeFortyNinePairStopsWhenPoolCIsEmpty) {
  FreshBoard();
  birch_obj_pools_init();
  // Leaves one record of pool C, enough for the first of the pair but not for the second.
  for (int i = 0; i < 29; ++i) birch_obj_alloc_c();
  wr8(A5(kStage), 5);
  cpu.a0 = A5(kPoolA);
  birch_spawn_type49_pair();
  EXPECT_EQ(rd8(A5(kPoolFreeCounts + 2)), 0u);
  // a1 still points at the one record that was made, so its fields show that it was filled in
  // before the routine stopped.
  EXPECT_EQ(rd8(cpu.a1 + o::kType), 49u);
  EXPECT_EQ(rd8(cpu.a1 + o::kVariant), 1u);
  EXPECT_EQ(rd8(cpu.a1 + o::kSubvariant), 5u);
}

}  // namespace
