// Enemy type 5 in the saddle: it steers itself (the mount follows and plays
// the gait it asks for through +94 and +95), attacks and throws from the
// saddle, orders the mount's own strike, flinches in hurt frames or is
// knocked off, and calls reinforcements as its vitality falls. Knocked off
// or beaten, it frees the mount and hands the object back to the foot form.
// (the animations first: the frame's names would shadow the chains' ends)
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/mounted_frame.h"
#include "titles/birch/enemies/type5.h"

#include "shell/system/debug_print.h"
#include "titles/birch/data/char_sprites.h"
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/players/mount.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/character.h"

namespace birch::en {

namespace {

using namespace birch::obj;

using namespace birch::en::ride;

// ---- Tables (by variant) --------------------------------------------------------------------

// Full vitality with fewer than two players in play, then with more.
constexpr uint16_t kRiderVitality[2][2] = {{200, 280}, {240, 320}};
// Rows go by variant. Setup stores the address of the chosen row in the object and does not copy
// the values, so the table has to keep static storage.
constexpr uint8_t kKnockdown[2][3] = {{19, 16, 13}, {37, 25, 13}};
// Rows 14 and 15 of the shared tables (ours): the saddle blow (code 0).
constexpr uint8_t kRiderHits[2][32] = {{10}, {12}};
constexpr uint8_t kRiderStuns[2][32] = {{6}, {8}};

// The choices' rows, as runs of columns in column order.
constexpr std::array<Row32, 2> kOffLine = {Runs<32>({{19, 0}, {1, 2}, {1, 4}, {11, 0}}),
                                           Runs<32>({{19, 0}, {1, 2}, {1, 4}, {11, 0}})};
// Each pair is a column count and a code, and a row must add up to 32. For variant 0, 10 + 1 + 8 +
// 1 + 12 = 32: column 10 gives code 2 (wait), column 19 gives code 4 (the mount's strike) and the
// other 30 give 0 (go).
constexpr std::array<Row32, 2> kFar = {Runs<32>({{10, 0}, {1, 2}, {8, 0}, {1, 4}, {12, 0}}),
                                       Runs<32>({{12, 0}, {1, 2}, {9, 0}, {1, 4}, {9, 0}})};
constexpr std::array<Row32, 2> kNear = {Runs<32>({{12, 0}, {9, 2}, {7, 4}, {3, 6}, {1, 8}}),
                                        Runs<32>({{11, 0}, {12, 2}, {4, 4}, {4, 6}, {1, 8}})};
// Code 0, the throw, fills 12 of 32 columns for variant 0 and 16 for variant 1. Variant 0 traced:
// a roll of 22 is past 12 + 8 = 20 columns and inside the next six, so the code is 4 and
// MiddleChoice goes with kB16.
constexpr std::array<Row32, 2> kMiddle = {Runs<32>({{12, 0}, {8, 2}, {6, 4}, {4, 6}, {2, 8}}),
                                          Runs<32>({{16, 0}, {10, 2}, {3, 4}, {2, 6}, {1, 8}})};

// ---- Animations (placeholder chains of ours, drawn in the saddle) ---------------------------

enum RiderAnim5 : uint32_t { kAttack = kOwnRoles, kThrow, kRiderAnimCount };
// Pose codes (+40) and frame indices (+39) the states and the hurt map read.
constexpr uint32_t kCodeStand = 41, kCodeForward = 42, kCodeBackward = 43;

namespace sp = birch::sprites;

// Both variants' chains are written on the first call and kept. The writer fills a static area
// because the chains are later referred to by address, so that memory must outlive the call. A
// longer chain has to fit the 1536 bytes of its variant.
const std::array<std::array<uint32_t, kRiderAnimCount>, 2>& Anims() {
  static uint8_t area[2][1536];
  static const std::array<std::array<uint32_t, kRiderAnimCount>, 2> chains = [] {
    std::array<std::array<uint32_t, kRiderAnimCount>, 2> c{};
    for (uint32_t v = 0; v < 2; ++v) {
      ChainWriter w(area[v], sizeof area[v], EnemyFigureAttribute(sp::kCaptainPalettes[v]), sp::kPartListRider);
      auto P = [](uint32_t pose) { return sp::CaptainSaddleTile(pose); };
      constexpr auto kHeld = ChainEnd::kHold, kLooped = ChainEnd::kLoop;
      auto& a = c[v];
      // In each frame the fourth value is the frame index (+39) and the fifth the pose code (+40).
      // The states and the hurt map read both, so renumbering a frame here changes behaviour as
      // well as looks.
      a[kStand] = w.Chain({{P(sp::kSaddleSit), 60, 0, 23, kCodeStand}}, kLooped, kMark38);
      a[kForward] = w.Chain({{P(sp::kSaddleSit), 8, 0, 24, kCodeForward}, {P(sp::kSaddleLean), 8, 0, 25, kCodeForward}},
                            kLooped, kMark38);
      a[kBackward] = w.Chain({{P(sp::kSaddleSit), 10, 0, 26, kCodeBackward}, {P(sp::kSaddleLean), 10, 0, 27, kCodeBackward}},
                             kLooped, kMark38);
      a[kTurn] = w.Chain({{P(sp::kSaddleLean), 6, 0, 36, 44}, {P(sp::kSaddleSit), 6, 0, 36, 44}}, kHeld, kMark38);
      a[kMountAttack] = w.Chain({{P(sp::kSaddleLean), 24, 0, 38, 38}}, kHeld, kMark38);
      a[kSecondPhase] = w.Chain({{P(sp::kSaddleStrike), 20, 0, 39, 40}, {P(sp::kSaddleSit), 10, 0, 39, 40}}, kHeld,
                                kMark38);
      a[kAttack] = w.Chain({{P(sp::kSaddleLean), 6, 0, 35, 0}, {P(sp::kSaddleStrike), 10, 0, 40, 0, true},
                            {P(sp::kSaddleSit), 6, 0, 35, 0}},
                           kHeld, kMark38);
      a[kThrow] = w.Chain({{P(sp::kSaddleLean), 6, 0, 41, 16}, {P(sp::kSaddleThrow), 12, 0, 41, 16},
                           {P(sp::kSaddleSit), 6, 0, 41, 16}},
                          kHeld, kMark38);
      // The five hurt roles must stay consecutive in the enum, as they are reached by adding k to
      // kHurt0. Even k takes the hurt pose, odd k the leaning one.
      for (uint32_t k = 0; k < 5; ++k)
        a[kHurt0 + k] = w.Chain({{P(k % 2 == 0 ? sp::kSaddleHurt : sp::kSaddleLean), 1, 0, 0, 0}}, kHeld, kMark38);
    }
    return c;
  }();
  return chains;
}

uint32_t Variant(uint32_t o) { return rd8(o + kVariant) & 1; }
uint32_t RiderChain(uint32_t o, uint32_t role) { return Anims()[Variant(o)][role]; }

// Declared ahead of its definition because the two refer to each other: the choices pass kRider5
// to the shared routines, and its definition lists the choices.
extern const MountedType kRider5;

// ---- Moves and actions ------------------------------------------------------------------------

constexpr Approach kA8{8, 8, kApproachDx, false}, kA32{8, 32, kApproachDx, false};
// kA16 and kB16 differ in the offset field they approach by, kApproachDx or kApproachDx2. The
// object holds both fields, so the same distance can lead to two different spots.
constexpr Approach kA16{8, 16, kApproachDx, false}, kB16{8, 16, kApproachDx2, false};
constexpr Approach kS16{6, 16, kApproachDx2, false}, kT6{8, 6, kApproachDx, true};

void AttackOrApproach(uint32_t o) { AttackOr(kRider5, o, kAttack, 2); }

// The allocator answers 0 in d0 for success, with the new object in a1. When no object is free the
// saddle pose still plays, so the state goes on as usual without a missile.
void Throw(uint32_t o) {
  birch_obj_alloc_b();
  if (cpu.d0 == 0) {
    const uint32_t r = cpu.a1;
    wr8(r + kStatus, 1);
    wr8(r + kType, 10);
    wr8(r + kVariant, 3);
    // The missile takes the rider's facing and the whole-pixel part of its X and Z.
    wr8(r + kFacing, rd8(o + kFacing));
    wr16(r + kXi, rd16(o + kXi));
    wr16(r + kZi, rd16(o + kZi));
  }
  RiderAttack(kRider5, o, kThrow, 2);
}

void FollowUp(uint32_t o) {
  switch (rd8(o + kFollowUp)) {
    case 0: case 2: case 4: case 6: case 8: return Resume(kRider5, o);
    case 10: return AttackOrApproach(o);
    case 12:
      // Cleared before Edge is called, so that the edge movement starts from its first step.
      wr8(o + kWork93, 0);
      return Edge(kRider5, o);
    default:
      ++birch_enemy_diag.bad_dispatch;
      DebugPrint("BIRCH: enemy type 5 at %04X: follow-up %u outside its table\n", BirchHandleOf(o),
                 rd8(o + kFollowUp));
      // The bad code is replaced by 2 before the second call. Since 2 has a case above, the
      // recursion ends after one level, and later passes read a valid code.
      wr8(o + kFollowUp, 2);
      return FollowUp(o);
  }
}

// ---- Choices ------------------------------------------------------------------------------------

uint8_t Roll(const std::array<Row32, 2>& rows, uint32_t o) { return rows[Variant(o)][Rand() & 31]; }

// A target on the line within 120 px is attacked without a roll; the table counts just for the
// others.
void OffLineChoice(uint32_t o) {
  if (OnLineWithin(o, 120)) return AttackOrApproach(o);
  switch (Roll(kOffLine, o)) {
    case 0: return Go(kRider5, o, kA8);
    case 2: return Wait(kRider5, o, 40);
    case 4: return Go(kRider5, o, kA32);
    default: return Go(kRider5, o, kS16);
  }
}

// Reads the target from a6, so Target must have run in this pass.
void FarChoice(uint32_t o) {
  if (!FacesAway(o, cpu.a6) && OnLineWithin(o, 120)) return AttackOrApproach(o);
  if (CountDown(o, kReactClock)) {
    wr8(o + kReactClock, 180);
    Call(o, birch_obj_random_reaction);
    // The answer is saved before Target runs, because Target may reuse d0. Target itself runs
    // again since the reaction call may have changed the target or a6.
    const bool reacted = cpu.d0 != 0;
    Target(o);
    if (reacted) return FollowUp(o);
  }
  switch (Roll(kFar, o)) {
    case 0: return Go(kRider5, o, kT6);
    case 2: return Wait(kRider5, o, 60);
    default: return MountAttack(kRider5, o, 2);
  }
}

void NearChoice(uint32_t o) {
  switch (Roll(kNear, o)) {
    case 0: return AttackOrApproach(o);
    case 2: return Throw(o);
    case 4: return Go(kRider5, o, kA16);
    case 6: return Go(kRider5, o, kB16);
    default: return Wait(kRider5, o, 15);
  }
}

void MiddleChoice(uint32_t o) {
  switch (Roll(kMiddle, o)) {
    case 0: return Throw(o);
    case 2: case 12: return Go(kRider5, o, kA32);
    case 4: return Go(kRider5, o, kB16);
    case 6: return Wait(kRider5, o, 15);
    case 8: return MountAttack(kRider5, o, 2);
    default: return SideStep(kRider5, o, kB16);
  }
}

// Between decisions, a throw at a player on the line beyond 128 px, once a
// cooldown of 60 passes has run out.
bool ThrowBeyond(uint32_t o) {
  // While the cooldown runs the range is not even tested, and false lets the normal step go on.
  // True means that the throw has taken over this pass. With 60 stored, sixty calls count down and
  // the next one may throw.
  if (rd8(o + k5Cooldown) != 0) {
    wr8(o + k5Cooldown, rd8(o + k5Cooldown) - 1);
    return false;
  }
  if (FacesAway(o, cpu.a6) || !OnLineBeyond(o, 128)) return false;
  wr8(o + k5Cooldown, 60);
  Throw(o);
  return true;
}

// ---- Entries, states and reactions of its own ---------------------------------------------------

void EntryParked(uint32_t o) {
  // The timer starts at 300 in Setup and runs just while the camera stands at 384 or beyond, so a
  // player who hangs back does not use it up.
  if (rd16(A5() + kCameraX) >= 384) {
    const uint32_t left = (rd16(o + k5Timer) - 1) & 0xFFFF;
    wr16(o + k5Timer, left);
    if (left == 0) return MountAttack(kRider5, o, 2);
  }
  TargetNearest(o);
  // The difference is signed: a player 100 px to the left gives 100, one to the right gives a
  // negative number, and both wake the rider. Only a player more than 160 px to the left leaves it
  // parked.
  if (InPlay(cpu.a6) && OwnX(o) - sx16(rd16(cpu.a6 + kXi)) <= 160) return MountAttack(kRider5, o, 2);
  DrawStep(kRider5, o);
}

void Free(uint32_t o);

void BadEntry(uint32_t o) {
  ++birch_enemy_diag.bad_dispatch;
  DebugPrint("BIRCH: enemy type 5 at %04X: entry mode %u outside its table; released\n", BirchHandleOf(o),
             rd8(o + kSubvariant));
  Free(o);
}

void BadState(uint32_t o) {
  ++birch_enemy_diag.bad_dispatch;
  DebugPrint("BIRCH: enemy type 5 at %04X: riding state %u outside its table\n", BirchHandleOf(o), rd8(o + kSub));
  FollowUp(o);
}

// The order matters: the foot form's fields and offsets are set up first, then the launch writes
// its reaction and motion over them. The entry below uses the same three calls when the link is
// broken.
void LaunchedOff(uint32_t o) {
  Call(o, birch_enemy_reset_state);
  Call(o, birch_enemy_set_offsets);
  Call(o, birch_enemy_launch_back);
}

// Other kinds are not the rider's: they end as a flinch.
void OtherReaction(uint32_t o) {
  // The kind is counted as bad and set to 0 before the flinch, so that later passes find a kind
  // that the rider has.
  ++birch_enemy_diag.bad_dispatch;
  wr8(o + kReaction, 0);
  Flinch(kRider5, o);
}


// The mount is given as a function and not as an address, so the link can be checked again
// whenever the shared code needs the mount. The null entries are hooks for which this rider has
// nothing of its own.
const MountedType kRider5 = {
    .chain = RiderChain, .mount = Enemy5Mount, .own_palette = false, .retarget = true, .turn_clears_hold = false,
    .limitless_flinch = true, .after_wait = kB16, .far = FarChoice, .off_line = OffLineChoice, .near = NearChoice,
    .middle = MiddleChoice, .follow_up = FollowUp, .before_step = ThrowBeyond, .entry_one = EntryParked,
    .bad_entry = BadEntry, .own_state = nullptr, .bad_state = BadState, .mount_attack_done = nullptr,
    .knocked_off = LaunchedOff, .bad_reaction = OtherReaction, .after_reaction = Cull,
};

// ---- Routines of +2 -------------------------------------------------------------------------------

void FieldReset(uint32_t o) {
  // The qualified name is needed: this function hides the shared one of the same name. Vitality is
  // left alone, because the routine also runs when the captain mounts in the middle of a fight.
  ride::FieldReset(o, kRiderHits[Variant(o)], kRiderStuns[Variant(o)]);
  for (uint32_t f : {k5BoxTimer, k5Cooldown, uint32_t(kBannerTime), uint32_t(kBannerBlink), uint32_t(kBannerRoutine)})
    wr8(o + f, 0);
}

void Setup(uint32_t o) {
  const uint32_t a5 = A5();
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  wr8(o + kPoolId, 6);
  // The entry's link check asks for the value 1, so zero keeps it from judging a link that is not
  // made yet.
  wr8(o + k5Riding, 0);
  FieldReset(o);
  wr16(o + k5Timer, 300);
  const uint32_t v = Variant(o);
  wr8(o + kLevel, v);
  // Variant 0 starts at level 0 with a limit of 2, variant 1 at level 1 with a limit of 3.
  wr8(o + kLevelLimit, v + 2);
  wr16(o + kLevelPeriod, rd16(a5 + kAggressionPeriod));
  wr16(o + kLevelCount, rd16(a5 + kAggressionPeriod));
  wr32(o + kLimitRow, Addr(kKnockdown[v]));
  const uint32_t more = rd8(a5 + kPlayerCount) < 2 ? 0 : 1;
  wr16(o + kVitalityMax, kRiderVitality[v][more]);
  // The threshold rows are ordered by player count first and variant second, unlike the vitality
  // table. Variant 1 with two players takes row 2 * 1 + 1 = 3 and a vitality of 320.
  wr32(o + k5Threshold, Addr(&BirchEnemy5Thresholds[2 * more + v][0]));
  wr16(o + kVitality, kRiderVitality[v][more]);
  // Main takes any difference between the two vitality fields for a hit, so they have to start
  // equal.
  wr16(o + kVitalityShown, kRiderVitality[v][more]);
  Call(o, birch_spawn_type49_pair);
  Call(o, birch_enemy_bar_show);
  Call(o, birch_spawn_aux_attached);
  TargetNearest(o);
  StandCommand(kRider5, o);
}

void Main(uint32_t o) {
  const uint32_t a5 = A5();
  BossBannerRequest(o);
  Target(o);
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) {
    // Tested before the shown vitality catches up. One hit passes at most one threshold, however
    // much it takes off, so it raises one call for reinforcements.
    if (Enemy5ThresholdPassed(o)) wr8(a5 + kReinforce, 1);
    Call(o, birch_obj_post_hit);
    Call(o, birch_enemy_bar_refresh);
    // Without this the same hit would be handled again on every pass.
    wr16(o + kVitalityShown, rd16(o + kVitality));
    if (rd8(o + kEffect) != 7) {
      Spark(o, 0, 16, 36);
      Sound(59);
    }
    Sound(45);
    if (rd16(o + kVitality) == 0) {
      // The mount is let go first, since the defeat belongs to the foot form. A hit that leaves
      // some vitality goes on below, so its reaction starts in this same pass.
      ReleaseMount(kRider5, o);
      return Call(o, birch_enemy5_defeat_start);
    }
  }
  if (rd8(o + kInReaction) != 0) return HitReaction(kRider5, o);
  Behaviour(kRider5, o);
}

void Defeated(uint32_t o) {
  ReleaseMount(kRider5, o);
  Call(o, birch_enemy5_defeat_start);
}

void Free(uint32_t o) { FreeRider(kRider5, o); }

}  // namespace

// The link has to hold in both directions: the rider's handle must lead to an active record of the
// mount pool with an odd variant, and that record's own link must name this rider. A reused record
// fails one of these tests and gives 0.
uint32_t Enemy5Mount(uint32_t o) {
  const uint32_t m = MountRecord(rd16(o + k5Mount));
  if (m == 0 || (rd8(m + kStatus) & 1) == 0 || rd8(m + kPoolId) != kPoolIdMount) return 0;
  if ((rd8(m + kVariant) & 1) == 0 || rd16(m + kLink) != BirchHandleOf(o)) return 0;
  return m;
}

}  // namespace birch::en

using namespace birch;
using namespace birch::en;
using namespace birch::obj;

// Called by the foot form once it sits on a mount. Vitality, level and thresholds carry over, as
// this resets the riding fields and enters the riding state without going through Setup.
void birch_enemy5_mounted_setup() {
  const uint32_t o = cpu.a0;
  FieldReset(o);
  Entry(kRider5, o);
  cpu.a0 = o;
}

void birch_enemy5_mounted_entry() {
  const uint32_t o = cpu.a0;
  // Tested before anything else, because Variant keeps just the lowest bit: a variant of 2 would
  // otherwise pass as 0 and use the wrong rows.
  if (rd8(o + kVariant) > 1) {
    ++birch_enemy_diag.bad_dispatch;
    DebugPrint("BIRCH: enemy type 5 at %04X: variant %u outside its tables; released\n", BirchHandleOf(o),
               rd8(o + kVariant));
    return Free(o);
  }
  const uint32_t routine = rd8(o + kRoutine);
  // Riding on a link that no longer leads to this rider's mount: the ride
  // is over, on foot, as if knocked off (the mount is left as it is).
  if (routine == 2 && rd8(o + k5Riding) == 1 && Enemy5Mount(o) == 0) {
    ++birch_enemy_diag.bad_links;
    // The handle and the riding byte are cleared before the foot routines run, so that the next
    // pass does not find the same broken link again.
    wr16(o + k5Mount, 0);
    wr8(o + k5Riding, 0);
    Call(o, birch_enemy_reset_state);
    Call(o, birch_enemy_set_offsets);
    Call(o, birch_enemy_launch_back);
    return;
  }
  switch (routine) {
    case 0: Setup(o); break;
    case 2: Main(o); break;
    case 4: Defeated(o); break;
    case 6: Free(o); break;
    default:
      ++birch_enemy_diag.bad_dispatch;
      DebugPrint("BIRCH: enemy type 5 at %04X: routine byte %u outside its table; released\n", BirchHandleOf(o),
                 routine);
      Free(o);
  }
  cpu.a0 = o;
}
